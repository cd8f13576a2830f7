#pragma once
// A file opened into a model is saved, the saved file opened again through
// the open dispatcher and saved once more: nothing is lost or changed on the
// way when the two saved texts agree.

#include "core/projectdata.h"
#include "projectfile/opendispatch.h"
#include "projectfile/projectfile.h"

#include <QString>
#include <memory>

namespace qov::test {

struct Resaved {
    bool ok = false;  // both saves and the second open succeeded
    QString first;
    QString second;
    std::unique_ptr<ProjectData> reopened;  // the model of the second open
};

// Saves pd to savedPath, opens that file into a new model and saves it.
inline Resaved saveOpenAndSaveAgain(ProjectData &pd, const QString &savedPath)
{
    Resaved r;
    if (!generate_SetupFile_2(pd))
        return r;
    r.first = pd.ProjectFileText;
    if (!writeProjectFile(savedPath, r.first).ok)
        return r;
    r.reopened = std::make_unique<ProjectData>();
    ProjectData &again = *r.reopened;
    again.ProjectPath = savedPath;
    again.ShowLoadProgress = pd.ShowLoadProgress;
    if (open_file(again) != OpenResult::Loaded || !generate_SetupFile_2(again))
        return r;
    r.second = again.ProjectFileText;
    r.ok = true;
    return r;
}

}  // namespace qov::test
