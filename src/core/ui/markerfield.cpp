#include "core/ui/markerfield.h"

#include "core/ui/windowcommands.h"
#include "core/ui/windowhelpers.h"

#include <QMouseEvent>

namespace qov::ui {

QColor paintColourOf(Colour colour, const QWidget *widget)
{
    if (colour < 0) {
        // A system colour reference: only the window background is used for
        // markers; it follows the palette.
        return widget ? widget->palette().color(QPalette::Base) : QColor(Qt::white);
    }
    const auto bgr = std::uint32_t(colour);
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

MarkerField::MarkerField(QWidget *parent) : QLineEdit(parent)
{
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void MarkerField::setMarking(Colour colour, const QString &tag)
{
    m_colour = colour;
    setText(tag);
    setToolTip(tag);
    setCursorPosition(0);
    if (colour < 0)
        paintField(this);
    else
        paintField(this, paintColourOf(colour, this));
}

void MarkerField::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit pressed(event->button(), event->modifiers());
}

QString markerRightButtonHint() { return QStringLiteral("Keine Funktion, bitte die andere Maustaste benutzen."); }

bool isMarkerCopyPress(int row, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers held = modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    return row == 0 && held == Qt::ControlModifier;
}

std::optional<Marking> chooseMarking(ProjectData &data, QWidget *owner, int mode,
                                     const std::optional<Marking> &preset)
{
    const WindowOpener open = registeredWindow(QStringLiteral("Markierung"));
    if (!open)
        return std::nullopt;
    if (preset) {
        data.MarkingColour = preset->colour;
        data.MarkingTag = preset->tag;
    }
    data.MarkingMode = std::int16_t(mode);
    open(owner);
    if (data.MarkingMode == -1)
        return std::nullopt;
    return Marking{data.MarkingColour, data.MarkingTag};
}

}  // namespace qov::ui
