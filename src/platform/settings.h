#pragma once
// The per-user settings store: application "QOVlink", section "Startup".
// Tests install a store backed by a temporary file.

#include <QString>
#include <memory>

class QSettings;

namespace qov::platform {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual QString value(const QString &key, const QString &defaultValue) const = 0;
    virtual void setValue(const QString &key, const QString &value) = 0;
};

// QSettings-backed store. With an empty file name it uses the user's native
// store, organisation and application "QOVlink" (~/.config/QOVlink/QOVlink.conf),
// which takes over the values of an earlier build's file once; otherwise an
// INI file at that path.
class QSettingsStore final : public SettingsStore {
public:
    explicit QSettingsStore(const QString &iniFile = QString());
    ~QSettingsStore() override;
    QString value(const QString &key, const QString &defaultValue) const override;
    void setValue(const QString &key, const QString &value) override;

private:
    std::unique_ptr<QSettings> m_settings;
};

SettingsStore &settings();
void setSettings(SettingsStore *s);  // not owned; nullptr restores the default store

}  // namespace qov::platform
