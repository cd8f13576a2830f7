#pragma once
// What the tests that look at windows on a laptop's screen ask of a
// control: which widgets count as controls, the part of one the installer
// sees, and scrolling a fitted window until a control is in view.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>
#include <optional>

namespace qov::test {

inline bool isControl(const QWidget *w)
{
    if (qobject_cast<const QScrollBar *>(w))
        return false;
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w) ||
           qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
           qobject_cast<const QAbstractSlider *>(w) || qobject_cast<const QAbstractItemView *>(w) ||
           qobject_cast<const QTabBar *>(w) || qobject_cast<const QPlainTextEdit *>(w) ||
           qobject_cast<const QTextEdit *>(w);
}

// A control inside another control (a spin box's text field, a button in
// a list) is reached through that one.
inline bool partOfAnother(const QWidget *w, const QWidget *window, const QScrollArea *area)
{
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (p != area && (isControl(p) || qobject_cast<const QAbstractScrollArea *>(p)))
            return true;
    return false;
}

// The part of w the installer sees: w clipped by every widget it lies in,
// in global coordinates.
inline QRect shownPart(const QWidget *w, const QWidget *window)
{
    QRect shown(w->mapToGlobal(QPoint(0, 0)), w->size());
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        shown &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
        if (p == window)
            break;
    }
    return shown;
}

// Scrolls as an installer would until the whole control is in view, or
// its top left part when it is larger than the view.
inline void scrollTo(QScrollArea *area, const QWidget *w)
{
    const QRect at(w->mapTo(area->widget(), QPoint(0, 0)), w->size());
    const QSize view = area->viewport()->size();
    const auto scroll = [](QScrollBar *bar, int start, int length, int viewLength) {
        if (start < bar->value() || length > viewLength)
            bar->setValue(start);
        else if (start + length > bar->value() + viewLength)
            bar->setValue(start + length - viewLength);
    };
    scroll(area->horizontalScrollBar(), at.x(), at.width(), view.width());
    scroll(area->verticalScrollBar(), at.y(), at.height(), view.height());
}

// Scrolls the control into view as an installer would; the part of it then
// seen on the screen when that falls short of the whole control (or of the
// view, for a control larger than the view), else nothing.
inline std::optional<QRect> cutOffOnScreen(QWidget *w, QWidget *window, QScrollArea *area, const QRect &screen)
{
    if (area)
        scrollTo(area, w);
    const QWidget *view = area ? area->viewport() : window;
    const QSize whole = w->size().boundedTo(view->size());
    const QRect seen = shownPart(w, window) & screen;
    if (seen.width() < whole.width() || seen.height() < whole.height())
        return seen;
    return std::nullopt;
}

inline QString seenText(const QRect &seen)
{
    return QStringLiteral("seen %1,%2 %3x%4").arg(seen.x()).arg(seen.y()).arg(seen.width()).arg(seen.height());
}

inline QString describe(const QWidget *w)
{
    const QRect g(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    return QStringLiteral("%1 %2 at %3,%4 %5x%6")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height());
}

}  // namespace qov::test
