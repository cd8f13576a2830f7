/*
 * Keeps the diagnostic log and the hooks through which core code reaches the main window. The
 * CLogger constructor decides once whether the log is open, and Log drops its text when it is not.
 * ShowAndLogError joins the parts: it logs an error, puts its description into the message text
 * and shows a box. The message text, its viewer and the status bar updater sit in function-local
 * statics, so they can be used before a window registers.
 */
#include "core/logger.h"

#include "core/errors.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/settings.h"

#include <QDir>
#include <QFileInfo>

namespace qov {

namespace {

constexpr qint64 kMaxLogSize = 1048576;

struct MessageTextState {
    QString text;
    std::function<void(const QString &)> viewer;
};

MessageTextState &messageState()
{
    static MessageTextState state;
    return state;
}

}  // namespace

// Goes through setText so that the viewer is told; the newest text ends up on top.
void MessageText::prepend(const QString &text) { setText(text + messageState().text); }

QString MessageText::text() { return messageState().text; }

void MessageText::setText(const QString &text)
{
    // Stored before the viewer runs, so a viewer that calls text() already gets the new value.
    messageState().text = text;
    if (messageState().viewer)
        messageState().viewer(text);
}

void MessageText::setViewer(std::function<void(const QString &)> viewer)
{
    messageState().viewer = std::move(viewer);
}

namespace {

std::function<void()> &statusBarUpdater()
{
    static std::function<void()> updater;
    return updater;
}

}  // namespace

void MainStatusBar::update()
{
    if (statusBarUpdater())
        statusBarUpdater()();
}

void MainStatusBar::setUpdater(std::function<void()> updater) { statusBarUpdater() = std::move(updater); }

QString supportMailAddress()
{
    return platform::settings().value(QStringLiteral("SupportMail"), QStringLiteral("support@teravin.example"));
}

CLogger::CLogger(const QString &folder) : m_path(QDir(folder).filePath(QStringLiteral("log.txt")))
{
    m_file.setFileName(m_path);
    QFileInfo info(m_path);
    if (!info.exists() || !info.isFile())
        return;  // no log.txt: the log stays closed for the whole run
    // A larger file moves to the first free number: with log1.txt and log2.txt present it becomes
    // log3.txt. A file of exactly kMaxLogSize bytes is still continued.
    if (info.size() > kMaxLogSize) {
        QDir dir(folder);
        int n = 1;
        while (dir.exists(QStringLiteral("log%1.txt").arg(n)))
            ++n;
        if (!QFile::rename(m_path, dir.filePath(QStringLiteral("log%1.txt").arg(n))))
            return;  // the program goes on without a log
        // The new empty file makes the size test below see 0 and write the byte-order mark. It
        // also lets the next run find a log.txt.
        QFile fresh(m_path);
        if (!fresh.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
    }
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    // An empty file supplied by the installer gets the mark here as well; a file with content
    // already is continued without a second one.
    if (m_file.size() == 0)
        m_file.write("\xFF\xFE", 2);  // UTF-16LE text starts with its byte-order mark
    LogInfo(QStringLiteral("Logger Start"));
}

CLogger::~CLogger()
{
    if (m_file.isOpen()) {
        // Must precede close(), because Log ignores messages once the file is closed.
        LogInfo(QStringLiteral("Logger Close"));
        m_file.close();
    }
}

QString CLogger::GetLogLevelName(int level)
{
    switch (level) {
    case 1: return QStringLiteral("Error");
    case 2: return QStringLiteral("Warning");
    case 3: return QStringLiteral("Info");
    case 4: return QStringLiteral("Debug");
    default: return QStringLiteral("Unknown");
    }
}

QString CLogger::FormatLogLine(int level, const QString &message) const
{
    const QString stamp = platform::clock().now().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    return stamp + QLatin1Char(' ') + GetLogLevelName(level) + QStringLiteral(": ") + message +
           QStringLiteral("\r\n");
}

void CLogger::Log(int level, const QString &message)
{
    if (!m_file.isOpen())
        return;
    const QString line = FormatLogLine(level, message);
    QByteArray bytes;
    bytes.reserve(line.size() * 2);
    // Each UTF-16 unit goes out low byte first, matching the mark: "ö" (U+00F6) becomes F6 00. A
    // character outside the basic plane is simply its two units in turn.
    for (QChar c : line) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    m_file.write(bytes);
    // Flushed per line, so earlier entries do not sit in the file object's buffer if the program
    // ends abruptly.
    m_file.flush();
}

void CLogger::ShowAndLogError(int e_logLevel, const QovError &oError)
{
    QString text = QString::number(oError.number()) + QStringLiteral(" - ") + oError.source() +
                   QStringLiteral(" - ") + oError.description();
    // Logged before the advice is added, which keeps the support text out of the log.
    Log(e_logLevel, text);
    if (e_logLevel == 1 || e_logLevel == 2) {
        text += QStringLiteral("\r\n\r\nDie Konfiguration unbedingt unter neuem Namen abspeichern\r\n") +
                QStringLiteral("und zusammen mit einem Screenshot an ") + supportMailAddress() +
                QStringLiteral(" senden\r\n") +
                QStringLiteral("Nicht ohne Rücksprache mit dem Support auf die Anlage spielen!");
    }
    platform::MsgIcon icon;
    switch (e_logLevel) {
    case 1: icon = platform::MsgIcon::Critical; break;
    case 2: icon = platform::MsgIcon::Exclamation; break;
    case 3: icon = platform::MsgIcon::Information; break;
    // Other levels end here, with a log entry but no message text and no box.
    default: return;
    }
    // The message text takes the bare description, without number, source or advice.
    MessageText::prepend(oError.description() + QStringLiteral("\r\n"));
    platform::showMessage(text, platform::MsgButtons::Ok, icon, GetLogLevelName(e_logLevel));
}

}  // namespace qov
