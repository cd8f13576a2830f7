/*
 * Paints a two-coloured scale with an arrow and passes mouse presses and moves on as twips. It
 * computes no threshold: onMouse hands the position to its owner, which answers through
 * setPosition, and update() then schedules the repaint. Positions are stored in twips and become
 * pixels only while painting.
 */
#include "weather/ui/thresholdslider.h"

#include "core/ui/twips.h"
#include "weather/thresholdsliders.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

namespace qov::weather::ui {

ThresholdSlider::ThresholdSlider(bool upward, QWidget *parent) : QWidget(parent), m_upward(upward)
{
    setFixedSize(SliderTrackWidth / kTwipsPerPixel, 22);
    setCursor(Qt::PointingHandCursor);
}

void ThresholdSlider::setPosition(int arrowLeftTwips, double splitTwips)
{
    m_arrowLeft = arrowLeftTwips;
    m_split = splitTwips;
    update();
}

void ThresholdSlider::setColours(const QColor &left, const QColor &right)
{
    m_left = left;
    m_right = right;
    update();
}

void ThresholdSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double split = m_split / kTwipsPerPixel;
    // The upward arrow hangs below a line near the top edge, the downward one stands above a line
    // near the bottom edge.
    const double lineY = m_upward ? 4 : height() - 5;
    painter.setPen(QPen(m_left, 3));
    painter.drawLine(QPointF(0, lineY), QPointF(split, lineY));
    painter.setPen(QPen(m_right, 3));
    painter.drawLine(QPointF(split, lineY), QPointF(width(), lineY));
    // The arrow is 100 twips wide; its tip marks the value.
    const double left = double(m_arrowLeft) / kTwipsPerPixel;
    // The tip is derived from the arrow's edge, not from m_split, so the two can differ at the
    // ends where the edge is limited.
    const double tip = left + 50.0 / kTwipsPerPixel;
    QPolygonF arrow;
    if (m_upward)
        arrow << QPointF(tip, lineY + 1) << QPointF(left - 3, height() - 2.0) << QPointF(left + 9.7, height() - 2.0);
    else
        arrow << QPointF(tip, lineY - 1) << QPointF(left - 3, 2.0) << QPointF(left + 9.7, 2.0);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(0, 0, 128));
    painter.drawPolygon(arrow);
}

void ThresholdSlider::report(QMouseEvent *event)
{
    // The old toolkit's button state: 1 left, 2 right, 4 middle, summed.
    int button = 0;
    // buttons() gives the buttons held down, which a move event needs as well; button() would
    // report none there.
    if (event->buttons() & Qt::LeftButton)
        button |= 1;
    if (event->buttons() & Qt::RightButton)
        button |= 2;
    if (event->buttons() & Qt::MiddleButton)
        button |= 4;
    // Without a handler the event is dropped. During a drag x can lie outside the widget, so the
    // receiver has to limit it.
    if (onMouse)
        onMouse(button, float(event->position().x() * kTwipsPerPixel));
}

void ThresholdSlider::mousePressEvent(QMouseEvent *event) { report(event); }

void ThresholdSlider::mouseMoveEvent(QMouseEvent *event) { report(event); }

}  // namespace qov::weather::ui
