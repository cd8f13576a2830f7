#pragma once
// A prompt service for tests: answers come from a queue filled beforehand,
// every box shown is recorded, and a box nobody queued an answer for fails
// the running test at once instead of waiting for a click.

#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/prompts.h"
#include "platform/settings.h"

#include <QList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace qov::test {

class ScriptedPrompts final : public platform::Prompts {
public:
    ScriptedPrompts();   // installs itself
    ~ScriptedPrompts() override;  // uninstalls itself

    void queueAnswer(platform::MsgAnswer answer) { m_answers.append(answer); }
    // Runs while each box is up, before it is answered: where a test needs
    // what the installer's box does meanwhile (it runs an event loop of its
    // own), the hook runs one.
    void setWhileShown(std::function<void()> hook) { m_whileShown = std::move(hook); }
    void queueOpenFile(const QString &path) { m_files.append(path); }
    void queueSaveFile(const QString &path) { m_files.append(path); }
    // The colour dialog's next answer; no value is a cancel.
    void queueColour(std::optional<std::int32_t> colour) { m_colours.append(colour); }

    const QList<platform::MessageRequest> &shown() const { return m_shown; }
    // Every file chooser asked for, open and save alike.
    const QList<platform::FileRequest> &fileRequests() const { return m_fileRequests; }
    int beeps() const { return m_beeps; }
    int pendingAnswers() const { return int(m_answers.size()); }
    QList<QString> progressLabels() const { return m_progressLabels; }
    int lastProgressValue() const { return m_lastValue; }
    int lastProgressMaximum() const { return m_lastMaximum; }
    void clear();

    platform::MsgAnswer message(const platform::MessageRequest &request) override;
    void beep() override { ++m_beeps; }
    QString openFileName(const platform::FileRequest &request) override;
    QString saveFileName(const platform::FileRequest &request) override;
    void progress(const QString &label, int value, int maximum) override;
    void progressDone() override {}
    std::optional<std::int32_t> chooseColour(std::int32_t preset) override;

private:
    QList<platform::MsgAnswer> m_answers;
    std::function<void()> m_whileShown;
    QList<QString> m_files;
    QList<std::optional<std::int32_t>> m_colours;
    QList<platform::MessageRequest> m_shown;
    QList<platform::FileRequest> m_fileRequests;
    QList<QString> m_progressLabels;
    int m_beeps = 0;
    int m_lastValue = 0;
    int m_lastMaximum = 0;
};

// A settings store in a temporary INI file; installs itself.
class TempSettings final {
public:
    TempSettings();
    ~TempSettings();
    platform::SettingsStore &store() { return *m_store; }
    QString path() const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<platform::QSettingsStore> m_store;
};

// A clock that stands still until told otherwise; installs itself.
class FixedClock final : public platform::Clock {
public:
    explicit FixedClock(const QDateTime &at);
    ~FixedClock() override;
    QDateTime now() const override { return m_at; }
    void set(const QDateTime &at) { m_at = at; }

private:
    QDateTime m_at;
};

// A generator with a fixed seed; installs itself.
class FixedRandom final : public platform::RandomSource {
public:
    explicit FixedRandom(std::uint64_t seed = 1);
    ~FixedRandom() override;
    std::uint32_t next32() override { return m_inner.next32(); }

private:
    platform::SeededRandom m_inner;
};

// Records clipboard texts and opened URLs; installs itself.
class RecordingDesktop final : public platform::Desktop {
public:
    RecordingDesktop();
    ~RecordingDesktop() override;
    void setClipboardText(const QString &text) override { m_clipboard = text; }
    QString clipboardText() const override { return m_clipboard; }
    bool openUrl(const QString &url) override
    {
        m_urls.append(url);
        return m_opens;
    }
    QList<QString> urls() const { return m_urls; }
    // A desktop where no browser opens: every address is refused.
    void setOpens(bool opens) { m_opens = opens; }

private:
    QString m_clipboard;
    QList<QString> m_urls;
    bool m_opens = true;
};

// The text of a log file the program wrote (UTF-16 after its byte-order
// mark); empty when it cannot be read.
QString readLogFile(const QString &path);

}  // namespace qov::test
