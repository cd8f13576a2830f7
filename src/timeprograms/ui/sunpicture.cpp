/*
 * Builds the picture from vector shapes measured as fractions of the target box, so it scales with
 * the box, either on a caller's painter or on a new transparent square pixmap.
 */
#include "timeprograms/ui/sunpicture.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace qov::timeprograms::ui {

void paintSunPicture(QPainter &painter, const QRectF &box, bool rising)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = box.width();
    const double h = box.height();
    const double horizon = box.top() + h * 0.62;
    // Sun: the upper half of a disc resting on the water line.
    const double r = w * 0.26;
    const QPointF centre(box.left() + w * 0.42, horizon);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 170, 0));
    // Qt counts pie angles in sixteenths of a degree, counter-clockwise from three o'clock, so 0
    // to 180 * 16 fills the half above the horizon.
    painter.drawPie(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 0, 180 * 16);
    // Water: two wave lines below.
    painter.setPen(QPen(QColor(0, 90, 200), std::max(1.0, h / 16)));
    for (int i = 0; i < 2; ++i) {
        // With the horizon at 0.62 of the height, the two lines lie at 0.72 and 0.88.
        const double y = horizon + h * (0.1 + 0.16 * i);
        QPainterPath wave(QPointF(box.left() + w * 0.05, y));
        wave.cubicTo(QPointF(box.left() + w * 0.25, y - h * 0.06), QPointF(box.left() + w * 0.45, y + h * 0.06),
                     QPointF(box.left() + w * 0.78, y));
        // Without this the sun's orange brush would fill the area under the curve.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(wave);
    }
    // Arrow at the right: up for sunrise, down for sunset.
    const double ax = box.left() + w * 0.86;
    const double top = box.top() + h * 0.1;
    const double bottom = box.top() + h * 0.6;
    painter.setPen(QPen(QColor(200, 0, 0), std::max(1.0, w / 18)));
    painter.drawLine(QPointF(ax, top), QPointF(ax, bottom));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 0, 0));
    // In a box 100 high the rising arrow has its tip at 6 and base at 24, the setting one at 64
    // and 46.
    const double tip = rising ? top - h * 0.04 : bottom + h * 0.04;
    const double base = rising ? top + h * 0.14 : bottom - h * 0.14;
    painter.drawPolygon(QPolygonF({QPointF(ax, tip), QPointF(ax - w * 0.1, base), QPointF(ax + w * 0.1, base)}));
    painter.restore();
}

QPixmap sunPicture(int size, bool rising)
{
    QPixmap pixmap(size, size);
    // A new QPixmap starts with undefined pixels.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintSunPicture(painter, QRectF(0, 0, size, size), rising);
    return pixmap;
}

}  // namespace qov::timeprograms::ui
