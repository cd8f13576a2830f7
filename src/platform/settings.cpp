#include "platform/settings.h"

#include <QSettings>

namespace qov::platform {

namespace {
const char *const kGroup = "Startup";
SettingsStore *g_settings = nullptr;

// The user's own store, organisation and application "QOVlink". Earlier
// builds named no organisation, so their file lies under Qt's stand-in
// name; a store that is still empty takes that file's values over once.
std::unique_ptr<QSettings> nativeStore()
{
    const QString name = QStringLiteral("QOVlink");
    auto store = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, name, name);
    if (store->allKeys().isEmpty()) {
        const QSettings old(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Unknown Organization"),
                            name);
        const QStringList keys = old.allKeys();
        for (const QString &key : keys)
            store->setValue(key, old.value(key));
        if (!keys.isEmpty())
            store->sync();
    }
    return store;
}

}  // namespace

QSettingsStore::QSettingsStore(const QString &iniFile)
    : m_settings(iniFile.isEmpty() ? nativeStore() : std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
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
