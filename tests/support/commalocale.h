#pragma once
// Switches the C library's number formatting to a locale with a decimal
// comma (German) while the object lives, as an installer's desktop does
// through the application object. A machine without that locale gets one
// built with localedef into a temporary folder; where that fails too,
// active() says so and the caller skips.

#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <clocale>
#include <memory>

namespace qov::test {

class CommaDecimalLocale {
public:
    CommaDecimalLocale() : m_previous(std::setlocale(LC_NUMERIC, nullptr))
    {
        if (trySet())
            return;
        const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
        if (localedef.isEmpty())
            return;
        m_dir = std::make_unique<QTemporaryDir>();
        if (!m_dir->isValid())
            return;
        const QString target = m_dir->filePath(QStringLiteral("de_DE.UTF-8"));
        QProcess build;
        build.start(localedef, {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                                QStringLiteral("UTF-8"), target});
        // localedef can end with a warning status and still have written
        // the locale: its folder is what counts.
        if (!build.waitForFinished(120000) || !QDir(target).exists())
            return;
        m_hadLocPath = qEnvironmentVariableIsSet("LOCPATH");
        m_oldLocPath = qgetenv("LOCPATH");
        qputenv("LOCPATH", QFile::encodeName(m_dir->path()));
        m_locPathSet = true;
        trySet();
    }
    ~CommaDecimalLocale()
    {
        std::setlocale(LC_NUMERIC, m_previous.constData());
        if (m_locPathSet) {
            if (m_hadLocPath)
                qputenv("LOCPATH", m_oldLocPath);
            else
                qunsetenv("LOCPATH");
        }
    }
    CommaDecimalLocale(const CommaDecimalLocale &) = delete;
    CommaDecimalLocale &operator=(const CommaDecimalLocale &) = delete;

    bool active() const { return m_active; }

private:
    bool trySet()
    {
        m_active = (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE.utf8")) &&
                   std::localeconv()->decimal_point[0] == ',';
        return m_active;
    }

    QByteArray m_previous;
    std::unique_ptr<QTemporaryDir> m_dir;
    bool m_active = false;
    bool m_locPathSet = false;
    bool m_hadLocPath = false;
    QByteArray m_oldLocPath;
};

}  // namespace qov::test
