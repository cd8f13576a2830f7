#pragma once
// The large installation as a project file of the current version, written
// once into a throw-away folder, and what the open dispatcher sets on the
// reset model before it hands that file to the reader. The recent-files
// list, which every open and save updates, goes to a throw-away store.

#include "core/factory.h"
#include "core/projectdata.h"
#include "core/version.h"
#include "platform/settings.h"
#include "projectfile/projectfile.h"
#include "support/projectbuilder.h"

#include <QTemporaryDir>
#include <memory>

namespace qov::bench {

struct LargeProjectFile {
    QTemporaryDir dir;
    std::unique_ptr<platform::QSettingsStore> settings;
    std::unique_ptr<ProjectData> pd = std::make_unique<ProjectData>();  // the installation written
    QString path;

    LargeProjectFile()
    {
        settings = std::make_unique<platform::QSettingsStore>(dir.filePath(QStringLiteral("s.ini")));
        platform::setSettings(settings.get());
        test::buildProject(*pd, test::ProjectShape::large(), 1);
        path = dir.filePath(QStringLiteral("large.qovnet"));
        if (!generate_SetupFile_2(*pd))
            qFatal("the large installation could not be built");
        writeProjectFile(path, pd->ProjectFileText);
    }
    ~LargeProjectFile() { platform::setSettings(nullptr); }
    LargeProjectFile(const LargeProjectFile &) = delete;
    LargeProjectFile &operator=(const LargeProjectFile &) = delete;

    // On a model just reset: the file's name and version, as the dispatcher
    // sets them, and no progress.
    void prepareOpen(ProjectData &target) const
    {
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        target.ProjectPath = path.left(dot);
        target.ProjectExtension = path.mid(dot);
        target.FileVersionNumber = QString::number(GetFactory().AppVersion().toInt());
        target.WindSpeedFactor = 1.0f;
        target.ShowLoadProgress = 2;
    }
};

}  // namespace qov::bench
