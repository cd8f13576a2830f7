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

// The text box a key event or a click on its viewport is meant for.
QWidget *textBoxOf(QObject *watched)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (widget == nullptr)
        return nullptr;
    if (qobject_cast<QPlainTextEdit *>(widget) || qobject_cast<QTextEdit *>(widget))
        return widget;
    QWidget *parent = widget->parentWidget();
    if (parent && (qobject_cast<QPlainTextEdit *>(parent) || qobject_cast<QTextEdit *>(parent)))
        return parent;
    return nullptr;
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
    if (!mode || textBoxOf(watched) == nullptr || !holdsNothing(*mode))
        return false;
    // Taken as handled: nothing around the box pastes in its place.
    event->accept();
    return true;
}

}  // namespace qov::ui
