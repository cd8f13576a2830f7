/*
 * Puts test doubles in place of the platform's prompts, settings, clock, random source and
 * desktop. Their constructors register the new object with the platform and their destructors
 * register a null pointer, so two of one kind must not overlap: the end of either leaves none
 * installed. The prompt double records a request first, then takes the answer from a queue; an
 * empty queue fails the running test and returns a cancel or an empty value.
 */
#include "support/scriptedprompts.h"

#include <QFile>
#include <QTest>

namespace qov::test {

using namespace qov::platform;

ScriptedPrompts::ScriptedPrompts() { setPrompts(this); }

ScriptedPrompts::~ScriptedPrompts()
{
    setPrompts(nullptr);
}

void ScriptedPrompts::clear()
{
    m_answers.clear();
    m_files.clear();
    m_shown.clear();
    m_fileRequests.clear();
    m_progressLabels.clear();
    m_beeps = 0;
}

MsgAnswer ScriptedPrompts::message(const MessageRequest &request)
{
    m_shown.append(request);
    if (m_answers.isEmpty()) {
        const QByteArray what = ("unexpected message box: " + request.title + " / " + request.text).toUtf8();
        QTest::qFail(what.constData(), __FILE__, __LINE__);
        return MsgAnswer::Cancel;
    }
    // The hook runs with the answer still queued, so it must not empty the queue before takeFirst.
    if (m_whileShown)
        m_whileShown();
    return m_answers.takeFirst();
}

std::optional<std::int32_t> ScriptedPrompts::chooseColour(std::int32_t)
{
    if (m_colours.isEmpty()) {
        QTest::qFail("unexpected colour dialog", __FILE__, __LINE__);
        return std::nullopt;
    }
    return m_colours.takeFirst();
}

QString ScriptedPrompts::openFileName(const FileRequest &request)
{
    m_fileRequests.append(request);
    if (m_files.isEmpty()) {
        const QByteArray what = ("unexpected file chooser: " + request.title).toUtf8();
        QTest::qFail(what.constData(), __FILE__, __LINE__);
        return {};
    }
    return m_files.takeFirst();
}

// Open and save draw on one queue, so paths must be queued in the order the choosers appear.
QString ScriptedPrompts::saveFileName(const FileRequest &request) { return openFileName(request); }

void ScriptedPrompts::progress(const QString &label, int value, int maximum)
{
    // Labels a, a, b, a are kept as a, b, a; an empty label changes only the numbers.
    if (!label.isEmpty() && (m_progressLabels.isEmpty() || m_progressLabels.last() != label))
        m_progressLabels.append(label);
    m_lastValue = value;
    m_lastMaximum = maximum;
}

// m_dir is declared before m_store, so the folder exists when the store's path is formed.
TempSettings::TempSettings()
    : m_store(std::make_unique<QSettingsStore>(m_dir.filePath(QStringLiteral("settings.ini"))))
{
    setSettings(m_store.get());
}

TempSettings::~TempSettings() { setSettings(nullptr); }

QString TempSettings::path() const { return m_dir.filePath(QStringLiteral("settings.ini")); }

FixedClock::FixedClock(const QDateTime &at) : m_at(at) { setClock(this); }
FixedClock::~FixedClock() { setClock(nullptr); }

FixedRandom::FixedRandom(std::uint64_t seed) : m_inner(seed) { setRandom(this); }
FixedRandom::~FixedRandom() { setRandom(nullptr); }

RecordingDesktop::RecordingDesktop() { setDesktop(this); }
RecordingDesktop::~RecordingDesktop() { setDesktop(nullptr); }

QString readLogFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xFF\xFE"))
        bytes.remove(0, 2);
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2);
}

}  // namespace qov::test
