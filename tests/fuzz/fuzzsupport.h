#pragma once
// What every fuzz target sets up once: a prompt service that answers the
// conversion question with No (so the older readers read on) and every
// other box with its first button, and settings in a temporary file.

#include "platform/prompts.h"
#include "platform/settings.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

namespace qov::fuzz {

class QuietPrompts final : public platform::Prompts {
public:
    platform::MsgAnswer message(const platform::MessageRequest &request) override
    {
        return request.buttons == platform::MsgButtons::YesNoCancel ? platform::MsgAnswer::No
                                                                    : platform::MsgAnswer::Ok;
    }
    void beep() override {}
    QString openFileName(const platform::FileRequest &) override { return QString(); }
    QString saveFileName(const platform::FileRequest &) override { return QString(); }
    void progress(const QString &, int, int) override {}
    void progressDone() override {}
};

struct Environment {
    Environment()
    {
        static int argc = 1;
        static char name[] = "fuzz";
        static char *argv[] = {name, nullptr};
        app = std::make_unique<QCoreApplication>(argc, argv);
        platform::setPrompts(&prompts);
        settings = std::make_unique<platform::QSettingsStore>(dir.filePath(QStringLiteral("settings.ini")));
        platform::setSettings(settings.get());
    }

    std::unique_ptr<QCoreApplication> app;
    QuietPrompts prompts;
    QTemporaryDir dir;
    std::unique_ptr<platform::QSettingsStore> settings;
};

inline Environment &environment()
{
    static Environment e;
    return e;
}

}  // namespace qov::fuzz
