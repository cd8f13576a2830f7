#pragma once
// The marker field of an output row: the output's marking colour as
// background, its info text as text and tool tip. A press hands the
// marking to the marking dialog ("Markierung", opened through the window
// registry); the editors that show output rows share this field and the
// rules of a press.

#include "core/projectdata.h"

#include <QLineEdit>
#include <optional>

class QMouseEvent;

namespace qov::ui {

// The colour to paint for a stored colour value (0x00BBGGRR or a system
// colour reference, resolved against the widget's palette).
QColor paintColourOf(Colour colour, const QWidget *widget);

class MarkerField : public QLineEdit {
    Q_OBJECT
public:
    explicit MarkerField(QWidget *parent = nullptr);

    void setMarking(Colour colour, const QString &tag);
    Colour colour() const { return m_colour; }
    QString tag() const { return text(); }

signals:
    // Every mouse press, whatever the button.
    void pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    Colour m_colour = SystemColourWindowBackground;
};

// "Keine Funktion, bitte die andere Maustaste benutzen."
QString markerRightButtonHint();
// A press on row 0 with Ctrl held and neither Shift nor Alt copies row 0's
// marking to the other rows instead of opening the dialog.
bool isMarkerCopyPress(int row, Qt::KeyboardModifiers modifiers);

struct Marking {
    Colour colour = 0;
    QString tag;
};

// Opens the marking dialog in mode (1 switched, 2 dimmed outputs) with
// preset as its starting marking (none: the dialog starts from whatever the
// hand-over values held). The chosen marking, or nullopt when the dialog
// was cancelled (MarkingMode -1) or is not there.
std::optional<Marking> chooseMarking(ProjectData &data, QWidget *owner, int mode,
                                     const std::optional<Marking> &preset);

}  // namespace qov::ui
