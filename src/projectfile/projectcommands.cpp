/*
 * Runs the new, open, save and save-as commands of the file window on one ProjectData. Save as
 * puts the chosen name into ProjectPath and ProjectExtension and calls SaveProjectFile, which
 * builds and writes the text; New, once confirmed, resets the model and takes the same way, while
 * Open hands the chosen path to open_file. ProjectModified decides whether New and Open first ask
 * about unsaved data, ProjectReadOnly blocks a plain save, and SaveDoneFlag carries the untitled
 * case back to cmdSaveProject. The returned FileWindowAfter says whether the window closes, not
 * whether the command succeeded.
 */
#include "projectfile/projectcommands.h"

#include "core/errors.h"
#include "core/constants.h"
#include "core/factory.h"
#include "core/logger.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/textroutines.h"
#include "core/version.h"
#include "platform/ansi.h"
#include "platform/prompts.h"
#include "projectfile/opendispatch.h"
#include "projectfile/projectfile.h"
#include "projectfile/recentfiles.h"

#include <utility>


namespace qov {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString appVersionText() { return GetFactory().AppVersion().toString(); }

const QString kMaybeWriteProtected = QStringLiteral(". Die Datei mit diesem Namen ist möglicherweise schreibgeschützt. ");

// Only shows the box; the callers decide what follows: SaveProjectFile fails, cmdSaveProject keeps
// the window open, saveProjectAsFrom asks for another name.
void warnReadOnly()
{
    platform::showMessage(QStringLiteral("Diese Datei ist schreibgeschützt. Bitte speichern Sie sie unter anderem "
                                         "Namen mit 'Projekt speichern unter...'."),
                          platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QStringLiteral("Achtung"));
}

// The name and extension a chosen file name gives: a name ending in one of
// the two project extensions takes it, and so does a name ending in the
// project's own extension as its file spells it (".QOVNET", ".qovxxx"), so
// the file it was opened from is written again and not a second one with
// the extension doubled; any other name keeps the current extension.
std::pair<QString, QString> splitChosenName(const QString &chosen, const QString &currentExtension)
{
    const QString path = absoluteProjectPath(chosen);
    // The comparison is case-sensitive, so ".QOVNET" gets past this loop and is split off below
    // only when it is the current extension.
    for (const QLatin1String ext : {kOldProjectExtension, kProjectExtension}) {
        if (path.endsWith(ext))
            return {path.chopped(ext.size()), QString(ext)};
    }
    if (!currentExtension.isEmpty() && path.endsWith(currentExtension))
        return {path.chopped(currentExtension.size()), currentExtension};
    return {path, currentExtension};
}

}  // namespace

// ---- Files -------------------------------------------------------------------

SaveOutcome SaveProjectFile(ProjectData &pd)
{
    if (pd.ProjectPath == kUntitledProjectName) {
        platform::beepAndAsk(QStringLiteral("Unvollständige Dateiinformation"),
                             QStringLiteral("Der Speicherort ist unvollständig. Speichern Sie diese Datei bitte mit "
                                            "'Projekt speichern unter...'."),
                             platform::MsgIcon::Information);
        // cmdSaveProject looks at this flag, not at the outcome, to go on to the save-as dialog.
        pd.SaveDoneFlag = 1;
        return SaveOutcome::Untitled;
    }

    const QString path = pd.ProjectPath + pd.ProjectExtension;
    // The system would let root replace it; the file's own mark decides.
    if (isReadOnlyFile(absoluteProjectPath(path))) {
        warnReadOnly();
        // With the mark set, the next cmdSaveProject refuses at once, before any text is built.
        pd.ProjectReadOnly = 1;
        return SaveOutcome::Failed;
    }

    // The text is complete before the file is touched: a failure while it
    // is built leaves the stored file and the project's name as they were.
    if (!generate_SetupFile_2(pd))
        return SaveOutcome::Failed;

    const platform::FileResult written = writeProjectFile(path, pd.ProjectFileText);
    if (!written.ok) {
        GetLogger().LogError(QStringLiteral("SaveProjectFile - %1 - %2").arg(path, written.error));
        showFileErrorBox(QStringLiteral("SaveProjectFile"), errnum::FileAccessError,
                         written.error + kMaybeWriteProtected
                             + QStringLiteral("Speichern Sie sie mit 'Projekt speichern unter...' mit einem anderen ")
                             + QStringLiteral("Namen oder in einen anderen Ordner."));
        // SaveProjectFile then answers a later plain save with Untitled, which leads to the
        // save-as dialog instead of the same path again. ProjectModified is left alone, so unsaved
        // data still counts as unsaved.
        pd.ProjectPath = kUntitledProjectName;
        pd.ProjectExtension = kProjectExtension;
        return SaveOutcome::Failed;
    }
    UpdateRecentFiles(path);
    pd.ProjectLoaded = 1;
    return SaveOutcome::Written;
}

// ---- Commands ----------------------------------------------------------------

bool askToSaveUnsavedData(ProjectData &pd, bool withCancel)
{
    // saveProjectAsFrom clears ProjectModified only after a written save, so a cancelled dialog or
    // a failed write leaves it at 1 and the loop goes round again.
    while (pd.ProjectModified == 1) {
        platform::prompts().beep();
        platform::MessageRequest box;
        box.title = QStringLiteral("Noch speichern?");
        box.text = QStringLiteral("Es existieren möglicherweise ungespeicherte Projektdaten!") + kCrLf + kCrLf + kCrLf
                   + QStringLiteral("Möchten Sie das aktuelle Projekt noch speichern?") + kCrLf + kCrLf;
        box.icon = platform::MsgIcon::Question;
        box.buttons = withCancel ? platform::MsgButtons::YesNoCancel : platform::MsgButtons::YesNo;
        switch (platform::prompts().message(box)) {
        case platform::MsgAnswer::Yes:
            // Until it is saved the question comes again.
            cmdSaveProjectAs(pd);
            break;
        case platform::MsgAnswer::No:
            pd.ProjectModified = 0;
            break;
        default:
            // An answer other than Yes and No stops the caller with ProjectModified still 1; where
            // no cancel is offered it counts as No.
            if (withCancel)
                return false;
            pd.ProjectModified = 0;
            break;
        }
    }
    return true;
}

FileWindowAfter cmdNewProject(ProjectData &pd)
{
    pd.FileVersionText = appVersionText();
    askToSaveUnsavedData(pd, false);

    platform::MessageRequest box;
    box.title = QStringLiteral("Information");
    box.text = QStringLiteral("Neues Projekt erstellen (Setzt alle Eingaben und Daten auf Standardwerte zurück)?");
    box.icon = platform::MsgIcon::Critical;
    box.buttons = platform::MsgButtons::YesNoCancel;
    box.defaultButton = 2;
    box.helpFile = QString::fromLatin1(platform::kBoxHelpFile);
    box.helpContext = platform::kBoxHelpContext;
    if (platform::prompts().message(box) == platform::MsgAnswer::Yes) {
        // The untitled project has no folder of its own: its name is asked
        // for where the project it replaces lies.
        const QString folder = dialogStartFolder(pd);
        ResetProjectData(pd);
        // Set before the dialog, because saveProjectAsFrom changes the name only once one is
        // chosen: after a cancel the project stays untitled.
        pd.ProjectPath = kUntitledProjectName;
        pd.ProjectExtension = kProjectExtension;
        saveProjectAsFrom(pd, folder);
        // Cleared even when the dialog was cancelled, so a project holding only reset values
        // raises no unsaved-data question.
        pd.ProjectModified = 0;
    }
    return FileWindowAfter::Close;
}

FileWindowAfter cmdOpenProject(ProjectData &pd)
{
    pd.PreviousProjectPath = pd.ProjectPath;
    if (!askToSaveUnsavedData(pd, true))
        return FileWindowAfter::StayOpen;

    platform::FileRequest request;
    request.title = QStringLiteral("Bestehendes Projekt öffnen");
    request.directory = dialogStartFolder(pd);
    request.filter = QStringLiteral("Setup (*.qov*);;Alles (*.*)");
    const QString chosen = platform::prompts().openFileName(request);
    // Taken before the mark is overwritten for the chosen file, because open_file may refuse that
    // file and leave the open project in place.
    const std::int16_t readOnlyBefore = pd.ProjectReadOnly;
    if (!chosen.isEmpty()) {
        pd.ProjectPath = chosen;
        pd.ProjectReadOnly = isReadOnlyFile(chosen) ? 1 : 0;
    } else {
        // The empty path is how open_file learns that the dialog was cancelled.
        pd.ProjectPath.clear();
    }
    pd.ShowLoadProgress = 1;
    // The mark set above describes the chosen file. Without this step a refused read-only file
    // would block saving the writable project that stays open.
    if (keepsOpenProject(open_file(pd)))
        pd.ProjectReadOnly = readOnlyBefore;
    return FileWindowAfter::Close;
}

SaveAsResult cmdSaveProjectAs(ProjectData &pd) { return saveProjectAsFrom(pd, dialogStartFolder(pd)); }

// Nothing in the project changes until a name is accepted, so a cancelled dialog returns with
// path, extension and marks as they were. After that the former name is replaced, even if the
// write then fails.
SaveAsResult saveProjectAsFrom(ProjectData &pd, const QString &folder)
{
    platform::FileRequest request;
    request.title = QStringLiteral("Projekt speichern unter");
    request.directory = folder;
    request.fileName = pd.ProjectPath;
    request.filter = QStringLiteral("Setup ") + appVersionText() + QStringLiteral(" (*.qovnet)");
    std::pair<QString, QString> name;
    for (;;) {
        const QString chosen = platform::prompts().saveFileName(request);
        if (chosen.isEmpty())
            return {false, FileWindowAfter::Close};
        // The name is tested as it will be written, extension included: "Haus" may be free while
        // "Haus.qovnet" is read-only.
        name = splitChosenName(chosen, pd.ProjectExtension);
        // The dialog refuses a read-only file and asks again.
        if (!isReadOnlyFile(name.first + name.second))
            break;
        warnReadOnly();
        request.fileName = chosen;
    }
    pd.ProjectPath = name.first;
    pd.ProjectExtension = name.second;
    if (CheckFileName(pd.ProjectPath) == QLatin1String("error"))
        return {false, FileWindowAfter::StayOpen};

    bool written = false;
    {
        BusyPointer busy;
        written = SaveProjectFile(pd) == SaveOutcome::Written;
    }
    if (written)
        pd.ProjectModified = 0;
    // The mark belonged to the file under its former name; the new one has just passed the
    // read-only test in the loop.
    pd.ProjectReadOnly = 0;
    return {written, FileWindowAfter::Close};
}

FileWindowAfter cmdSaveProject(ProjectData &pd)
{
    // This reads the stored mark, not the file. SaveProjectFile tests the file itself and so
    // catches one made read-only after it was opened.
    if (pd.ProjectReadOnly == 1) {
        warnReadOnly();
        return FileWindowAfter::StayOpen;
    }
    // A 1 left from an earlier untitled save would open the save-as dialog below although this
    // save had gone through.
    pd.SaveDoneFlag = 0;
    if (CheckFileName(pd.ProjectPath) == QLatin1String("error"))
        return FileWindowAfter::StayOpen;

    SaveOutcome outcome;
    {
        // The inner block destroys the pointer object before the save-as dialog below can open.
        BusyPointer busy;
        outcome = SaveProjectFile(pd);
    }
    if (pd.SaveDoneFlag == 1)
        return cmdSaveProjectAs(pd).after;
    if (outcome == SaveOutcome::Written)
        pd.ProjectModified = 0;
    return FileWindowAfter::Close;
}

bool appExportAllowed(const ProjectData &pd)
{
    static const QStringList oldest = {QStringLiteral("800"), QStringLiteral("900"), QStringLiteral("910"),
                                       QStringLiteral("911")};
    // Whole texts are compared: "911" is held back, while "920", which goes to the same oldest
    // reader, is let through.
    if (!oldest.contains(pd.FileVersionText))
        return true;
    platform::showMessage(QStringLiteral("Wenn Sie") + QStringLiteral(" die neuen Funktionen von ") + pd.ProgramTitle
                              + QStringLiteral(" nutzen möchten, wählen Sie 'Speichern unter' und den neusten "
                                               "Dateityp.")
                              + QStringLiteral(" Achtung: Das Betriebssystem des Masters muss auf die Version 9.2 "
                                               "aufgerüstet werden."),
                          platform::MsgButtons::Ok, platform::MsgIcon::Information, QStringLiteral("Information"));
    return false;
}

}  // namespace qov
