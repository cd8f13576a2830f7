#pragma once
// The small drawings beside the motor sliders: the position sketch (three
// rectangles) and the slat sketch (three lines), drawn from the twip
// geometry of core/motorsketch.h.

#include "core/motorsketch.h"

#include <QWidget>
#include <optional>

namespace qov::actions::ui {

class MotorSketchView : public QWidget {
public:
    enum class Kind { Position, Slats };
    MotorSketchView(Kind kind, QWidget *parent);

    // Position: the heights (nothing drawn for none); slats: the percent.
    void setPosition(const std::optional<PositionSketch> &sketch);
    void setSlats(int percent);
    std::optional<PositionSketch> position() const { return m_position; }
    int slats() const { return m_slats; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
    std::optional<PositionSketch> m_position;
    int m_slats = 0;
};

}  // namespace qov::actions::ui
