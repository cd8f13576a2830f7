#pragma once
// The single instances of the run, created on first use.

#include <QString>
#include <memory>

namespace qov {

class CAppVersion;
class CVersion;
class CLogger;
class CDataStore;

class CFactory {
public:
    CFactory();
    ~CFactory();
    CAppVersion &AppVersion();
    // The one app data store of the run; it is reset or refilled, never replaced.
    CDataStore &DataStore();
    // A new version object on every call; an empty text leaves it at 0.0.0.
    CVersion MakeVersion(const QString &aVersionString) const;

private:
    std::unique_ptr<CAppVersion> m_appVersion;
};

CFactory &GetFactory();
CLogger &GetLogger();
// Tests and the program may point the logger at another folder before its
// first use; the default is the program's folder.
void SetLoggerFolder(const QString &folder);

}  // namespace qov
