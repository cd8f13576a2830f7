/*
 * Sends progress to the bar of the innermost living scope, or to the wrapped prompt service when
 * that scope has no bar in a visible window. Scopes form a stack through g_innermost: each
 * remembers the one before it and puts it back on destruction, so they must end in reverse order
 * of creation.
 */
#include "core/ui/progressbars.h"

#include <QProgressBar>

namespace qov::ui {

namespace {

ProgressBarScope *g_innermost = nullptr;

ProgressBarScope *visibleScope()
{
    ProgressBarScope *s = g_innermost;
    // The scope's guarded pointer turns null once the bar is destroyed. The window's visibility is
    // tested, not the bar's, because the bar itself may be hidden between runs.
    return s && s->bar() && s->bar()->window()->isVisible() ? s : nullptr;
}

}  // namespace

ProgressBarScope::ProgressBarScope(QProgressBar *bar, bool hideWhenDone)
    : m_bar(bar), m_hideWhenDone(hideWhenDone), m_outer(g_innermost)
{
    g_innermost = this;
}

ProgressBarScope::~ProgressBarScope() { g_innermost = m_outer; }

platform::MsgAnswer ProgressBarPrompts::message(const platform::MessageRequest &request)
{
    return m_inner.message(request);
}

void ProgressBarPrompts::beep() { m_inner.beep(); }

QString ProgressBarPrompts::openFileName(const platform::FileRequest &request) { return m_inner.openFileName(request); }

QString ProgressBarPrompts::saveFileName(const platform::FileRequest &request) { return m_inner.saveFileName(request); }

void ProgressBarPrompts::progress(const QString &label, int value, int maximum)
{
    ProgressBarScope *scope = visibleScope();
    if (!scope) {
        m_inner.progress(label, value, maximum);
        return;
    }
    QProgressBar *bar = scope->bar();
    bar->setRange(0, maximum);
    bar->setValue(value);
    bar->show();
    // The work runs on this thread: paint the new value now, without
    // letting other events in.
    bar->repaint();
}

void ProgressBarPrompts::progressDone()
{
    ProgressBarScope *scope = visibleScope();
    if (!scope) {
        m_inner.progressDone();
        return;
    }
    if (scope->hideWhenDone())
        scope->bar()->hide();
}

}  // namespace qov::ui
