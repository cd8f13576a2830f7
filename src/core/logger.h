#pragma once
// The diagnostic log "log.txt" beside the program. It is written only when
// the installer has put such a file there.

#include <QFile>
#include <QString>
#include <functional>

namespace qov {

class QovError;

class CLogger {
public:
    // folder: where "log.txt" lives (the program's folder for the run).
    explicit CLogger(const QString &folder);
    ~CLogger();
    CLogger(const CLogger &) = delete;
    CLogger &operator=(const CLogger &) = delete;

    bool isOpen() const { return m_file.isOpen(); }
    QString logPath() const { return m_path; }

    void Log(int level, const QString &message);
    void LogError(const QString &message) { Log(1, message); }
    void LogWarning(const QString &message) { Log(2, message); }
    void LogInfo(const QString &message) { Log(3, message); }
    void LogDebug(const QString &message) { Log(4, message); }

    // Logs the error; for levels 1 to 3 also puts its description in front
    // of the main window's message text and shows it in a box.
    void ShowAndLogError(int e_logLevel, const QovError &oError);

    static QString GetLogLevelName(int level);

private:
    QString FormatLogLine(int level, const QString &message) const;

    QString m_path;
    QFile m_file;
};

// The main window's message text box. The main window installs the real
// one; until then the text is kept here so nothing is lost.
class MessageText {
public:
    static void prepend(const QString &text);
    static QString text();
    static void setText(const QString &text);
    // The main window shows the text; it is called after every change.
    static void setViewer(std::function<void(const QString &)> viewer);
};

// The main window's status bar (Master address, the manual clock
// selection's modules, file version). The main window installs its
// refresh; without it an update does nothing.
class MainStatusBar {
public:
    static void update();
    static void setUpdater(std::function<void()> updater);
};

// The support address named in the advice of serious error reports.
QString supportMailAddress();

}  // namespace qov
