/*
 * Paints stored marker colours on label fields and carries a press on a field through to the
 * page's tables. Caller and marking dialog talk through MarkingMode, MarkingColour and MarkingTag
 * of the project data: press and markAll set the mode, run the dialog and, on a choice, read
 * colour and tag back. Both write through mark, which keeps field and table in step. Until
 * setFields has supplied the fields, press ignores every row.
 */
#include "core/ui/markerfield.h"

#include "core/ui/windowcommands.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPalette>

namespace qov::ui {

namespace {
constexpr std::int16_t kCancelled = -1;
}

QColor markerDisplayColour(Colour colour)
{
    // The low byte of a negative code picks the palette role: 0x8000000F gives 15, the button
    // face.
    if (colour < 0) {
        const QPalette palette = QApplication::palette();
        switch (colour & 0xFF) {
        case 15:  // button face
            return palette.color(QPalette::Button);
        case 17:  // grey text
            return palette.color(QPalette::Disabled, QPalette::Text);
        default:  // window background and the rest
            return palette.color(QPalette::Base);
        }
    }
    // Red sits in the lowest byte, so 0x0000FF is pure red and 0xFF0000 pure blue.
    const auto bgr = std::uint32_t(colour);
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

MarkerField::MarkerField(QWidget *parent) : QLabel(parent)
{
    setAutoFillBackground(true);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setTextFormat(Qt::PlainText);
    showMarker(SystemColourWindowBackground, QStringLiteral("-"));
    // A row's layout must not squeeze the colour away: room for a short
    // tag such as "#46" at least.
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("#000")) + 2 * frameWidth() + 12);
}

void MarkerField::showMarker(Colour colour, const QString &tag)
{
    m_colour = colour;
    QPalette p = palette();
    p.setColor(QPalette::Window, markerDisplayColour(colour));
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
    setText(tag);
    setToolTip(tag);
}

void MarkerField::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit pressed(event->button(), event->modifiers());
}

bool runMarkingDialog(QWidget *owner, ProjectData &data)
{
    const WindowOpener open = registeredWindow(QStringLiteral("Markierung"));
    if (!open)
        return false;
    open(owner);
    // The mode is read as soon as the opener returns, so the opener has to block until the dialog
    // has ended.
    return data.MarkingMode != kCancelled;
}

MarkerRows::MarkerRows(ProjectData &data, std::int16_t markingMode, bool copyFirstRow, Hooks hooks)
    : m_data(data), m_mode(markingMode), m_copyFirstRow(copyFirstRow), m_hooks(std::move(hooks))
{
}

void MarkerRows::mark(int row, Colour colour, const QString &tag)
{
    m_fields[row]->showMarker(colour, tag);
    m_hooks.store(row, colour, tag);
}

void MarkerRows::press(QWidget *owner, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    if (row < 0 || row >= m_fields.size())
        return;
    if (button == Qt::RightButton) {
        platform::showMessage(QStringLiteral("Keine Funktion, bitte die andere Maustaste benutzen."),
                              platform::MsgButtons::Ok, platform::MsgIcon::Information, QStringLiteral("Information"));
        return;
    }
    // The modifiers are compared exactly: Ctrl together with Shift goes on to the dialog instead.
    if (m_copyFirstRow && row == 0 && modifiers == Qt::ControlModifier) {
        const Colour colour = m_fields[0]->markerColour();
        const QString tag = m_fields[0]->markerTag();
        for (int k = 1; k < m_fields.size(); ++k)
            mark(k, colour, tag);
        m_hooks.clearHighlight();
        return;
    }
    m_hooks.selectRow(row);
    m_data.MarkingColour = m_fields[row]->markerColour();
    m_data.MarkingTag = m_fields[row]->markerTag();
    m_data.MarkingMode = m_mode;
    // On cancel the field and its stored marker stay as they were, while the row keeps the
    // selection made above.
    if (!runMarkingDialog(owner, m_data))
        return;
    mark(row, m_data.MarkingColour, m_data.MarkingTag);
}

void MarkerRows::markAll(QWidget *owner)
{
    // Set anew before each run, since a -1 left from a cancelled one would read as cancelled
    // again.
    m_data.MarkingMode = m_mode;
    if (!runMarkingDialog(owner, m_data))
        return;
    for (int k = 0; k < m_fields.size(); ++k)
        mark(k, m_data.MarkingColour, m_data.MarkingTag);
    m_hooks.clearHighlight();
}

}  // namespace qov::ui
