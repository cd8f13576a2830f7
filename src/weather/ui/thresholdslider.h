#pragma once
// One threshold slider of the weather test panel: a scale of 6135 twips
// with an arrow, the segment left of the arrow in one colour and the one
// right of it in another. It draws what the window tells it and reports
// the mouse in twips from its left edge with the button state of the old
// toolkit (1 = the left button alone).

#include <QColor>
#include <QWidget>
#include <functional>

namespace qov::weather::ui {

class ThresholdSlider final : public QWidget {
    Q_OBJECT
public:
    // upward: the arrow points up (the ">=" slider) or down ("<=").
    ThresholdSlider(bool upward, QWidget *parent = nullptr);

    // The arrow's left edge and the segments' meeting point, in twips.
    void setPosition(int arrowLeftTwips, double splitTwips);
    void setColours(const QColor &left, const QColor &right);
    int arrowLeft() const { return m_arrowLeft; }
    double split() const { return m_split; }
    QColor leftColour() const { return m_left; }
    QColor rightColour() const { return m_right; }

    // Called on a press and on every move: (button state, x in twips).
    std::function<void(int, float)> onMouse;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void report(QMouseEvent *event);

    bool m_upward;
    int m_arrowLeft = 0;
    double m_split = 0;
    QColor m_left = QColor(0, 255, 0);
    QColor m_right = QColor(255, 0, 0);
};

}  // namespace qov::weather::ui
