#pragma once
// Progress of reading and writing the project shows in the progress bar of
// the window the installer works in: the start window's while a file opens
// from there, the main window's otherwise. Everything else the prompt
// service does passes through unchanged.

#include "platform/prompts.h"

#include <QPointer>

#include <QProgressBar>

namespace qov::ui {

class ProgressBarPrompts final : public platform::Prompts {
public:
    explicit ProgressBarPrompts(platform::Prompts &inner) : m_inner(inner) {}

    platform::MsgAnswer message(const platform::MessageRequest &request) override;
    void beep() override;
    QString openFileName(const platform::FileRequest &request) override;
    QString saveFileName(const platform::FileRequest &request) override;
    // To the bar of the innermost ProgressBarScope whose window is shown;
    // to the inner service when there is none.
    void progress(const QString &label, int value, int maximum) override;
    void progressDone() override;
    std::optional<std::int32_t> chooseColour(std::int32_t preset) override { return m_inner.chooseColour(preset); }

private:
    platform::Prompts &m_inner;
};

// While it lives, progress goes to this bar. The bar is shown while
// progress runs and hidden at its end when hideWhenDone is set.
class ProgressBarScope {
public:
    ProgressBarScope(QProgressBar *bar, bool hideWhenDone);
    ~ProgressBarScope();
    ProgressBarScope(const ProgressBarScope &) = delete;
    ProgressBarScope &operator=(const ProgressBarScope &) = delete;

    QProgressBar *bar() const { return m_bar; }
    bool hideWhenDone() const { return m_hideWhenDone; }

private:
    QPointer<QProgressBar> m_bar;
    bool m_hideWhenDone;
    ProgressBarScope *m_outer;
};

}  // namespace qov::ui
