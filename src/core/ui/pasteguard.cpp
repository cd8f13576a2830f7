#include "core/ui/pasteguard.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <optional>

namespace qov::ui {

namespace {

bool isTextBoxItself(const QObject *o)
{
    return qobject_cast<const QPlainTextEdit *>(o) || qobject_cast<const QTextEdit *>(o);
}

// Whether a key event or a click on its viewport is meant for a text box of
// several lines.
bool isTextBox(const QObject *watched)
{
    return watched && watched->isWidgetType() && (isTextBoxItself(watched) || isTextBoxItself(watched->parent()));
}

bool holdsNothing(QClipboard::Mode mode)
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData(mode);
    return data == nullptr || data->formats().isEmpty();
}

// The clipboard a paste by this event would take from, or none.
std::optional<QClipboard::Mode> pasteFrom(const QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        if (static_cast<const QKeyEvent *>(event)->matches(QKeySequence::Paste))
            return QClipboard::Clipboard;
        return std::nullopt;
    }
    // The middle button pastes the selection where the system has one.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<const QMouseEvent *>(event)->button() == Qt::MiddleButton &&
        QGuiApplication::clipboard()->supportsSelection())
        return QClipboard::Selection;
    return std::nullopt;
}

}  // namespace

PasteGuard::PasteGuard(QApplication &app) : m_app(app) { m_app.installEventFilter(this); }

PasteGuard::~PasteGuard() { m_app.removeEventFilter(this); }

bool PasteGuard::eventFilter(QObject *watched, QEvent *event)
{
    const std::optional<QClipboard::Mode> mode = pasteFrom(event);
    if (!mode || !isTextBox(watched) || !holdsNothing(*mode))
        return false;
    // Taken as handled: nothing around the box pastes in its place.
    event->accept();
    return true;
}

}  // namespace qov::ui
