/*
 * Hands out the shared objects, building each one when it is first asked for.
 */
#include "core/factory.h"

#include "core/logger.h"
#include "core/version.h"

#include <QCoreApplication>

namespace qov {

namespace {
QString &loggerFolder()
{
    static QString folder;
    return folder;
}
}  // namespace

CFactory::CFactory() = default;
CFactory::~CFactory() = default;

CAppVersion &CFactory::AppVersion()
{
    if (!m_appVersion)
        m_appVersion = std::make_unique<CAppVersion>();
    return *m_appVersion;
}

CVersion CFactory::MakeVersion(const QString &aVersionString) const
{
    CVersion version;
    if (!aVersionString.isEmpty())
        version.InitWithString(aVersionString);
    return version;
}

CFactory &GetFactory()
{
    static CFactory factory;
    return factory;
}

void SetLoggerFolder(const QString &folder) { loggerFolder() = folder; }

CLogger &GetLogger()
{
    // The folder is read during the first call alone, so SetLoggerFolder has no effect afterwards.
    // Without a folder set, the application object must already exist, because applicationDirPath
    // depends on it.
    static CLogger logger(loggerFolder().isEmpty() ? QCoreApplication::applicationDirPath() : loggerFolder());
    return logger;
}

}  // namespace qov
