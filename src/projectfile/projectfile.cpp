#include "projectfile/projectfile.h"

#include "core/datastore.h"
#include "core/errors.h"
#include "core/factory.h"
#include "core/logger.h"
#include "core/numbers.h"
#include "projectfile/projectcommands.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/version.h"
#include "platform/prompts.h"
#include "projectfile/frame.h"
#include "projectfile/recentfiles.h"
#include "projectfile/sections.h"

#include <QFileInfo>
#include <new>

namespace qov {

using namespace projectfile;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kUntitled = QStringLiteral("Namenlos");
const QString kHelpFile = QStringLiteral("DEMO.HLP");
constexpr int kHelpContext = 1000;
constexpr int kFileAccessError = 75;
constexpr int kOutOfMemory = 7;

int g_failWritingAt = -1;

QString programTitle(const ProjectData &pd)
{
    if (!pd.ProgramTitle.isEmpty())
        return pd.ProgramTitle;
    return QStringLiteral("<<TERAVIN Setup Rondell ") + GetFactory().AppVersion().toString() + QStringLiteral(">>");
}

// ---------------------------------------------------------------- writer

void writeFile(ProjectFileWriter &w, const ProjectData &pd)
{
    if (g_failWritingAt == 0)
        raiseError(errnum::BadArgument, QStringLiteral("generate_SetupFile_2"), QStringLiteral("Testfehler"));
    const CAppVersion &version = GetFactory().AppVersion();
    w.appendLine(programTitle(pd));
    w.appendLine(pd.FileVersionText);
    w.appendRawLine(u"ETB");
    w.appendLine(version.toInt());
    w.appendLine(version.CommitHash());
    w.appendRawLine(QString());

    writeSections01to24(w, pd);
    writeSections25to45(w, pd);
    writeSections46to106(w, pd);

    w.beginSection(kDataStoreSection);
    w.appendLine(GetFactory().DataStore().Serialize());
    w.step();
    w.beginSection(kEndSection);
}

// ---------------------------------------------------------------- reader

platform::MsgAnswer askConversion(const ProjectData &pd)
{
    const CAppVersion &version = GetFactory().AppVersion();
    const QString para = kCrLf + kCrLf;
    platform::MessageRequest box;
    box.title = QStringLiteral("Datei sichern mit Erweiterung .qovxxx?");
    box.text = QStringLiteral("Diese Datei wurde mit TERAVIN Setup ") + pd.FileVersionText
               + QStringLiteral(" erstellt und wird jetzt auf Version ") + programTitle(pd)
               + QStringLiteral(" konvertiert.") + para
               + QStringLiteral("ACHTUNG: Die Firmware-Version des TERAVIN Zuraza 3 muss ")
               + version.CompatibleMasterVersion().toString() + QStringLiteral(" oder höher sein.") + para
               + QStringLiteral("Wählen Sie nach dem Laden 'Speichern unter' und geben Sie der Datei einen neuen "
                                "Namen.")
               + para
               + QStringLiteral("'Ja': Empfohlen - es wird vor dem Laden eine Kopie mit der Erweiterung .qovxxx "
                                "gespeichert.")
               + para + QStringLiteral("'Nein': Laden ohne eine Kopie zu erstellen.") + para;
    box.icon = platform::MsgIcon::Exclamation;
    box.buttons = platform::MsgButtons::YesNoCancel;
    box.defaultButton = 3;
    box.helpFile = kHelpFile;
    box.helpContext = kHelpContext;
    platform::prompts().beep();
    return platform::prompts().message(box);
}

// The backup beside the file, written through a temporary file. A file
// opened under the backup's own name is never copied onto itself: that
// would leave no backup at all.
platform::FileResult copyForBackup(const QString &source, const QString &target)
{
    const QString from = QFileInfo(source).canonicalFilePath();
    if (!from.isEmpty() && from == QFileInfo(target).canonicalFilePath())
        return {false, QStringLiteral("Die geöffnete Datei ist selbst die Sicherungsdatei \"%1\" und kann nicht "
                                      "auf sich selbst kopiert werden")
                           .arg(target)};
    QByteArray bytes;
    platform::FileResult r = platform::readBinaryFile(source, bytes);
    if (!r.ok)
        return {false, QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden (%2)").arg(source, r.error)};
    r = platform::writeFileAtomic(target, bytes);
    if (!r.ok)
        return {false, QStringLiteral("Die Sicherungsdatei \"%1\" kann nicht geschrieben werden (%2)")
                           .arg(target, r.error)};
    return r;
}

void reportDamage(ProjectData &pd, const ProjectFileReader &r, const QString &path, int number,
                  const QString &description)
{
    const int section = r.currentSection();
    const QString where = section > 0
                              ? QStringLiteral("Abschnitt %1 \"%2\", Zeile %3")
                                    .arg(section)
                                    .arg(sectionTitle(section))
                                    .arg(r.lineNumber())
                              : QStringLiteral("Kopfzeilen, Zeile %1").arg(r.lineNumber());
    const QString text = QStringLiteral("Die Projektdatei \"%1\" ist beschädigt und kann nicht geladen werden.")
                             .arg(path)
                         + kCrLf + kCrLf + where + QStringLiteral(": ") + description + kCrLf + kCrLf
                         + QStringLiteral("Es wurden keine Daten geladen; das leere Projekt \"Namenlos\" ist "
                                          "geöffnet.");
    GetLogger().LogError(QStringLiteral("open_14_00 - %1 - %2: %3").arg(path, where, description));
    showFileErrorBox(QStringLiteral("open_14_00"), number, text);

    // Nothing half read may stay: it could later be saved over the file.
    ResetProjectData(pd);
    pd.ProjectPath = kUntitled;
    pd.ProjectExtension = QStringLiteral(".qovnet");
    pd.ProjectModified = 0;
}

enum class ReadEnd { Complete, TooNew };

ReadEnd readFile(ProjectFileReader &r, ProjectData &pd)
{
    QString header[6];
    for (QString &line : header)
        line = r.headerLine();
    const QString &fileVersion = header[3];
    if (!fileVersion.isEmpty() && GetFactory().AppVersion().toInt() < convertInteger(fileVersion)) {
        ShowFileTooNewMessage(pd, fileVersion);
        return ReadEnd::TooNew;
    }

    readSections01to24(r, pd);
    readSections25to45(r, pd);
    readSections46to106(r, pd);

    r.beginSection(kDataStoreSection);
    GetFactory().DataStore().Deserialize(r.rawLine());
    r.step();
    return ReadEnd::Complete;
}

}  // namespace

bool generate_SetupFile_2(ProjectData &pd)
{
    pd.ProjectFileText.clear();
    ProjectFileWriter w;
    if (g_failWritingAt > 0)
        w.failAt(g_failWritingAt);
    QString failure;
    try {
        writeFile(w, pd);
    } catch (const QovError &e) {
        failure = e.description();
    } catch (const std::bad_alloc &) {
        failure = QStringLiteral("Zu wenig Speicher");
    }
    if (!failure.isNull()) {
        const int section = w.currentSection();
        GetLogger().LogError(QStringLiteral("generate_SetupFile_2 - Abschnitt %1 - %2").arg(section).arg(failure));
        pd.ProjectFileText = w.takeText();
        platform::MessageRequest box;
        box.text = QStringLiteral("Fehler beim Generieren der Daten für die Speicherung \"generate_SetupFile_2\": ")
                   + (section > 0 ? sectionTitleLine(section) : QString());
        platform::prompts().message(box);
        return false;
    }
    platform::prompts().progress(QString(), kProgressMaximum, kProgressMaximum);
    platform::prompts().progressDone();
    pd.ProjectFileText = w.takeText();
    return true;
}

platform::FileResult writeProjectFile(const QString &path, const QString &fileText)
{
    QByteArray bytes = platform::toAnsi(fileText);
    bytes.append("\r\n");
    return platform::writeFileAtomic(path, bytes);
}

OpenOutcome open_14_00(ProjectData &pd)
{
    const QString path = pd.ProjectPath + pd.ProjectExtension;

    if (tryInt16(pd.FileVersionNumber).value_or(0) < GetFactory().AppVersion().toInt()) {
        switch (askConversion(pd)) {
        case platform::MsgAnswer::Yes: {
            const platform::FileResult copy = copyForBackup(path, pd.ProjectPath + QStringLiteral(".qovxxx"));
            if (!copy.ok) {
                showFileErrorBox(QStringLiteral("FileCopy"), kFileAccessError,
                             copy.error + QStringLiteral(". Es wurden keine Daten geladen.") + kCrLf + kCrLf
                                 + QStringLiteral("Möglicherweise existiert die Sicherungsdatei .qovxxx bereits ")
                                 + QStringLiteral("und ist schreibgeschützt. Heben Sie bitte den Schreibschutz auf "
                                                  "oder sichern ")
                                 + QStringLiteral("Sie die Datei manuell."));
                pd.ProjectPath = kUntitled;
                return OpenOutcome::CopyFailed;
            }
            break;
        }
        case platform::MsgAnswer::No:
            break;
        default:
            pd.ProjectPath = kUntitled;
            pd.ProjectExtension = QStringLiteral(".qovnet");
            return OpenOutcome::Cancelled;
        }
    }

    QString text;
    const platform::FileResult read = platform::readAnsiFile(path, text);
    if (!read.ok) {
        const bool missing = !QFileInfo::exists(path);
        showFileErrorBox(QStringLiteral("open_14_00"), missing ? errnum::FileNotFound : kFileAccessError,
                     missing ? QStringLiteral("Datei nicht gefunden: %1").arg(path)
                             : QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden (%2)").arg(path, read.error));
        pd.ProjectPath = kUntitled;
        pd.ProjectExtension = QStringLiteral(".qov");
        return OpenOutcome::OpenFailed;
    }

    // Progress shows in the start window (0) or the main window (1).
    const bool progress = pd.ShowLoadProgress == 0 || pd.ShowLoadProgress == 1;
    ProjectFileReader r(std::move(text), progress);
    auto endProgress = [&](bool complete) {
        if (!progress)
            return;
        if (complete && pd.ShowLoadProgress == 0)
            platform::prompts().progress(QString(), kProgressMaximum, kProgressMaximum);
        platform::prompts().progressDone();
    };

    ReadEnd end;
    try {
        end = readFile(r, pd);
    } catch (const QovError &e) {
        endProgress(false);
        reportDamage(pd, r, path, e.number(), e.description());
        return OpenOutcome::Damaged;
    } catch (const std::bad_alloc &) {
        endProgress(false);
        reportDamage(pd, r, path, kOutOfMemory, QStringLiteral("Zu wenig Speicher"));
        return OpenOutcome::Damaged;
    }
    if (end == ReadEnd::TooNew) {
        endProgress(false);
        return OpenOutcome::TooNew;
    }

    endProgress(true);
    pd.FileVersionText = GetFactory().AppVersion().toString();
    UpdateRecentFiles(path);
    pd.ProjectModified = 0;
    return OpenOutcome::Loaded;
}

void ShowFileTooNewMessage(ProjectData &pd, const QString &version)
{
    const QString named = QStringLiteral("<<TERAVIN Setup Rondell (") + version + QStringLiteral(")>>");
    platform::prompts().beep();
    platform::MessageRequest box;
    box.title = QStringLiteral("Information");
    box.text = QStringLiteral("Öffnen nicht möglich: diese Datei wurde mit einer neueren Version ") + named
               + QStringLiteral(" erstellt und gespeichert.") + kCrLf + QStringLiteral("Installieren Sie die Version ")
               + named + kCrLf;
    box.icon = platform::MsgIcon::Information;
    box.buttons = platform::MsgButtons::Ok;
    box.helpFile = kHelpFile;
    box.helpContext = kHelpContext;
    platform::prompts().message(box);
    pd.ProjectPath = kUntitled;
    pd.ProjectExtension = QStringLiteral(".qovnet");
    pd.FileVersionText = GetFactory().AppVersion().toString();
}

void projectfile::testing::failWritingAt(int section) { g_failWritingAt = section; }

}  // namespace qov
