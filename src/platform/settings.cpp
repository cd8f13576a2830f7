#include "platform/settings.h"

#include <QSettings>

namespace qov::platform {

namespace {
const char *const kGroup = "Startup";
SettingsStore *g_settings = nullptr;
}

QSettingsStore::QSettingsStore(const QString &iniFile)
    : m_settings(iniFile.isEmpty() ? std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                                 QString(), QStringLiteral("QOVlink"))
                                   : std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{
}

QSettingsStore::~QSettingsStore() = default;

QString QSettingsStore::value(const QString &key, const QString &defaultValue) const
{
    return m_settings->value(QLatin1String(kGroup) + QLatin1Char('/') + key, defaultValue).toString();
}

void QSettingsStore::setValue(const QString &key, const QString &value)
{
    m_settings->setValue(QLatin1String(kGroup) + QLatin1Char('/') + key, value);
    m_settings->sync();
}

SettingsStore &settings()
{
    if (g_settings)
        return *g_settings;
    static QSettingsStore native;
    return native;
}

void setSettings(SettingsStore *s) { g_settings = s; }

}  // namespace qov::platform
