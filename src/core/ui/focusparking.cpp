#include "core/ui/focusparking.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QScrollArea>
#include <QWidget>

namespace qov::ui {

namespace {

// Whether the focus can no longer stay with the control.
bool isGreyedOrHidden(const QWidget *control)
{
    return !control->isEnabled() || !control->isVisible();
}

QWidget *deepestFocusProxy(QWidget *widget)
{
    QWidget *proxy = widget->focusProxy();
    while (proxy != nullptr && proxy->focusProxy() != nullptr)
        proxy = proxy->focusProxy();
    return proxy;
}

// Whether Tab (next) or Backtab stops at w in window, by the rules of Qt's
// own walk along the chain: a control that takes the focus by Tab, shown
// and enabled, and not the outer part of a compound control whose inner
// part comes next in that direction.
bool takesTabFocus(QWidget *window, QWidget *w, bool next)
{
    if (w == window || w->window() != window || !w->isVisibleTo(window) || !w->isEnabled())
        return false;
    QWidget *proxy = deepestFocusProxy(w);
    if (((proxy != nullptr ? proxy : w)->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
        return false;
    return proxy == nullptr || !(next ? proxy->isAncestorOf(w) : w->isAncestorOf(proxy));
}

// The control after (next) or before `from` in the window's chain that Tab
// would stop at.
QWidget *neighbourInChain(QWidget *window, QWidget *from, bool next)
{
    const auto step = [next](QWidget *w) { return next ? w->nextInFocusChain() : w->previousInFocusChain(); };
    for (QWidget *w = step(from); w != nullptr && w != from; w = step(w)) {
        if (takesTabFocus(window, w, next))
            return w;
    }
    return nullptr;
}

}  // namespace

FocusParking::FocusParking(QApplication &app) : m_app(app)
{
    m_app.installEventFilter(this);
    connect(&m_app, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { forgetOnFocusElsewhere(now); });
}

FocusParking::~FocusParking()
{
    m_app.removeEventFilter(this);
}

bool FocusParking::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::FocusOut: {
        // Qt's hand-over along the chain comes as a Tab from a control that
        // greyed or hid; the focus already names the next control, which
        // has not yet been told.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && !widget->isWindow() &&
            isGreyedOrHidden(widget))
            park(widget);
        return false;
    }
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (widget != parkedIn() || QApplication::focusWidget() != widget ||
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        if (key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier)))
            return tabOn(widget, false);
        if (key->key() == Qt::Key_Tab)
            return tabOn(widget, true);
        return false;
    }
    case QEvent::EnabledChange:
    case QEvent::Show:
        if (widget == m_greyed && !isGreyedOrHidden(widget) && QApplication::focusWidget() == widget->window()) {
            m_greyed = nullptr;
            widget->setFocus(Qt::OtherFocusReason);
        }
        return false;
    default:
        return false;
    }
}

void FocusParking::park(QWidget *greyed)
{
    QWidget *window = greyed->window();
    QWidget *next = QApplication::focusWidget();
    if (next == nullptr || next == greyed || next->window() != window)
        return;
    m_greyed = greyed;
    // Without a reason: the next control, not yet told it has the focus,
    // is told nothing, so it neither selects its text nor checks it; nor
    // does a scroll area move to it.
    window->setFocus(Qt::NoFocusReason);
}

bool FocusParking::tabOn(QWidget *window, bool next)
{
    QWidget *to = neighbourInChain(window, m_greyed, next);
    if (to == nullptr)
        return false;
    m_greyed = nullptr;
    to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // As a scroll area brings the control Tab moves to into view.
    for (QWidget *p = to->parentWidget(); p != nullptr && p != window; p = p->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(p))
            area->ensureWidgetVisible(to);
    }
    return true;
}

void FocusParking::forgetOnFocusElsewhere(QWidget *now)
{
    // Another window taking the focus for a while (a box, the login) leaves
    // the place kept; a control of this window taking it ends it.
    QWidget *window = parkedIn();
    if (now != nullptr && now != window && now->window() == window)
        m_greyed = nullptr;
}

QWidget *FocusParking::parkedIn() const
{
    return m_greyed.isNull() ? nullptr : m_greyed->window();
}

}  // namespace qov::ui
