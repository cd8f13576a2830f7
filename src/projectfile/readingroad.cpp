/*
 * Carries out the opening of a project file from the conversion question to the finished model,
 * while the reading of the sections is left to a body function passed in. runReader asks if the
 * run wants it, makes the backup on Yes, loads the whole file as text and gives the body a
 * ProjectFileReader over it. A body that throws a QovError or runs out of memory ends in
 * reportDamage, which puts the empty untitled project in place. After a complete read the notes on
 * tolerated damage are written and the model takes the program's own version. The remaining
 * functions are steps that the version readers call from inside their bodies.
 */
#include "projectfile/readingroad.h"

#include "core/constants.h"
#include "core/areacodes.h"
#include "core/areas.h"
#include "core/datastore.h"
#include "core/errors.h"
#include "core/factory.h"
#include "core/files.h"
#include "core/logger.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/textroutines.h"
#include "core/version.h"
#include "platform/ansi.h"
#include "projectfile/recentfiles.h"

#include <QFileInfo>
#include <new>

namespace qov::projectfile {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Shown for std::bad_alloc, which brings no error number of its own as a QovError does.
constexpr int kOutOfMemory = 7;

// The backup beside the file, written through a temporary file. A file
// opened under the backup's own name is never copied onto itself: that
// would leave no backup at all.
platform::FileResult copyForBackup(const QString &source, const QString &target)
{
    // Canonical paths resolve links and relative parts, so two spellings of one file compare
    // equal. Qt returns an empty path for a file that does not exist, hence the isEmpty test: two
    // missing files must not count as the same one.
    const QString from = QFileInfo(source).canonicalFilePath();
    if (!from.isEmpty() && from == QFileInfo(target).canonicalFilePath())
        return {false, QStringLiteral("Die geöffnete Datei ist selbst die Sicherungsdatei \"%1\" und kann nicht "
                                      "auf sich selbst kopiert werden")
                           .arg(target)};
    // A write-protected backup is the installer's to keep: replacing it
    // through a temporary file would pass over its protection.
    if (isReadOnlyFile(QFileInfo(target).absoluteFilePath()))
        return {false, QStringLiteral("Die Sicherungsdatei \"%1\" ist schreibgeschützt").arg(target)};
    // The source is read completely before the target is touched, so a read error leaves an
    // earlier backup as it was.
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

// With Stop the outcome has been set and runReader returns it at once; with Read it is left
// untouched.
enum class Answered { Read, Stop };

// The answer to the question: Cancel leaves the untitled project, Yes makes
// the backup first, No reads at once.
Answered actOnAnswer(ProjectData &pd, platform::MsgAnswer answer, const QString &path, OpenOutcome &outcome)
{
    switch (answer) {
    case platform::MsgAnswer::Yes: {
        // ProjectPath has no extension, so the backup's extension takes the place of the file's
        // own: "house" plus the project extension is copied to "house" plus kBackupExtension.
        const platform::FileResult copy = copyForBackup(path, pd.ProjectPath + kBackupExtension);
        if (copy.ok)
            return Answered::Read;
        showFileErrorBox(QStringLiteral("FileCopy"), errnum::FileAccessError,
                         copy.error + QStringLiteral(". Es wurden keine Daten geladen.") + kCrLf + kCrLf
                             + QStringLiteral("Möglicherweise existiert die Sicherungsdatei .qovxxx bereits ")
                             + QStringLiteral("und ist schreibgeschützt. Heben Sie bitte den Schreibschutz auf "
                                              "oder sichern ")
                             + QStringLiteral("Sie die Datei manuell."));
        pd.ProjectPath = kUntitledProjectName;
        outcome = OpenOutcome::CopyFailed;
        return Answered::Stop;
    }
    case platform::MsgAnswer::No:
        return Answered::Read;
    // Takes Cancel and whatever else the box may return, so that only an explicit Yes or No leads
    // to reading.
    default:
        pd.ProjectPath = kUntitledProjectName;
        pd.ProjectExtension = kProjectExtension;
        outcome = OpenOutcome::Cancelled;
        return Answered::Stop;
    }
}

bool readText(ProjectData &pd, const QString &reader, const QString &path, QString &text)
{
    const platform::FileResult read = platform::readAnsiFile(path, text);
    if (read.ok)
        return true;
    // Looked up only after the read has failed, to choose between the two error numbers and texts.
    // A file that exists but cannot be read is reported as an access error.
    const bool missing = !QFileInfo::exists(path);
    showFileErrorBox(reader, missing ? errnum::FileNotFound : errnum::FileAccessError,
                     missing ? QStringLiteral("Datei nicht gefunden: %1").arg(path)
                             : QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden (%2)").arg(path, read.error));
    pd.ProjectPath = kUntitledProjectName;
    pd.ProjectExtension = kOldProjectExtension;
    return false;
}

QString whereOf(const ProjectFileReader &r)
{
    // Outside a section, as in the header lines, there is no section number to give, so only the
    // place and the line are named.
    if (r.inSection())
        return QStringLiteral("Abschnitt %1 \"%2\", Zeile %3")
            .arg(r.currentSection())
            .arg(r.place())
            .arg(r.lineNumber());
    return QStringLiteral("%1, Zeile %2").arg(r.place()).arg(r.lineNumber());
}

void reportDamage(ProjectData &pd, const ProjectFileReader &r, const ReaderRun &run, const QString &path,
                  int number, const QString &description)
{
    const QString &reader = r.readerName();
    // The position is taken from the reader as it stood when the error was thrown; log and message
    // box both use this text.
    const QString where = whereOf(r);
    QString text;
    if (run.damageNamesLastTitle)
        text = QStringLiteral("Fehler beim Öffnen \"") + reader + QStringLiteral("\": ")
               + messageExcerpt(r.lastTitle()) + kCrLf + kCrLf;
    text += QStringLiteral("Die Projektdatei \"%1\" ist beschädigt und kann nicht geladen werden.").arg(path)
            + kCrLf + kCrLf + where + QStringLiteral(": ") + description + kCrLf + kCrLf
            + QStringLiteral("Es wurden keine Daten geladen; das leere Projekt \"Namenlos\" ist geöffnet.");
    GetLogger().LogError(QStringLiteral("%1 - %2 - %3: %4").arg(reader, path, where, description));
    showFileErrorBox(reader, number, text);

    // Nothing half read may stay: it could later be saved over the file.
    ResetProjectData(pd);
    pd.ProjectPath = kUntitledProjectName;
    pd.ProjectExtension = kProjectExtension;
    pd.ProjectModified = 0;
}

// One line before the main window's message text for one kind of damage
// read past: `one` for a single case, `many` for more, each up to the
// place of the first case, which the line then names.
void prependNote(const ReadTally &tally, const QString &one, const QString &many)
{
    if (tally.count == 0)
        return;
    // The two arg calls belong to the last literal alone. The counts and lengths in the texts
    // passed in have been filled in by the caller, so their markers cannot get mixed up with the
    // line and place here.
    MessageText::prepend((tally.count == 1 ? one : many)
                         + QStringLiteral(" in Zeile %1 (%2).").arg(tally.firstLine).arg(tally.firstPlace) + kCrLf);
}

// The notes of what the reader read past: characters no text may hold,
// items after the last of a list line, texts cut, values skipped.
void noteReadDamage(const ProjectFileReader &r)
{
    // Each note goes in front of those before it, so the order on screen is the reverse of the
    // order here: skipped values stand at the top, then cut texts, extra items and removed
    // characters.
    prependNote(r.droppedCharacters(),
                QStringLiteral("Datei öffnen: 1 Zeichen, das kein Text enthalten darf (ein Steuerzeichen oder ein in "
                               "Windows-1252 nicht belegtes Byte), wurde entfernt; es steht"),
                QStringLiteral("Datei öffnen: %1 Zeichen, die kein Text enthalten darf (Steuerzeichen oder in "
                               "Windows-1252 nicht belegte Bytes), wurden entfernt; das erste")
                    .arg(r.droppedCharacters().count));
    prependNote(r.extraItems(),
                QStringLiteral("Datei öffnen: 1 überzähliger Eintrag am Ende einer Tabellenzeile wurde übergangen; "
                               "er steht"),
                QStringLiteral("Datei öffnen: %1 überzählige Einträge am Ende von Tabellenzeilen wurden übergangen; "
                               "der erste")
                    .arg(r.extraItems().count));
    prependNote(r.cut(),
                QStringLiteral("Datei öffnen: 1 Text war länger als %1 Zeichen und wurde gekürzt; er steht")
                    .arg(kLongestText),
                QStringLiteral("Datei öffnen: %1 Texte waren länger als %2 Zeichen und wurden gekürzt; der erste")
                    .arg(r.cut().count)
                    .arg(kLongestText));
    prependNote(r.skipped(),
                QStringLiteral("Datei öffnen: 1 Wert war nicht lesbar und hat seinen Standardwert behalten; er steht"),
                QStringLiteral("Datei öffnen: %1 Werte waren nicht lesbar und haben ihren Standardwert behalten; der "
                               "erste")
                    .arg(r.skipped().count));
}

}  // namespace

QString programTitle(const ProjectData &pd)
{
    if (!pd.ProgramTitle.isEmpty())
        return pd.ProgramTitle;
    return QStringLiteral("<<TERAVIN Setup Rondell ") + GetFactory().AppVersion().toString() + QStringLiteral(">>");
}

platform::MsgAnswer askConversion(const ProjectData &pd, const QString &extraParagraph)
{
    const CAppVersion &version = GetFactory().AppVersion();
    const QString para = kCrLf + kCrLf;
    // Must be built before the reading ends, because runReader then overwrites FileVersionText
    // with the program's version.
    QString text = QStringLiteral("Diese Datei wurde mit TERAVIN Setup ") + messageExcerpt(pd.FileVersionText)
               + QStringLiteral(" erstellt und wird jetzt auf Version ") + programTitle(pd)
               + QStringLiteral(" konvertiert.") + para;
    if (!extraParagraph.isEmpty())
        text += extraParagraph + para;
    text += QStringLiteral("ACHTUNG: Die Firmware-Version des TERAVIN Zuraza 3 muss ")
                + version.CompatibleMasterVersion().toString() + QStringLiteral(" oder höher sein.") + para
                + QStringLiteral("Wählen Sie nach dem Laden 'Speichern unter' und geben Sie der Datei einen neuen "
                                 "Namen.")
                + para
                + QStringLiteral("'Ja': Empfohlen - es wird vor dem Laden eine Kopie mit der Erweiterung .qovxxx "
                                 "gespeichert.")
                + para + QStringLiteral("'Nein': Laden ohne eine Kopie zu erstellen.") + para;
    return platform::beepAndAsk(QStringLiteral("Datei sichern mit Erweiterung .qovxxx?"), text,
                                platform::MsgIcon::Exclamation, platform::MsgButtons::YesNoCancel, 3);
}

// On true the message has been shown, and the body has to return ReadEnd::TooNew without reading
// on.
bool refuseNewerFile(ProjectData &pd, const ProjectFileReader &r, const QString &line4)
{
    // An empty line counts as not newer and never reaches toInteger. An equal number is accepted:
    // a program numbered 12000 reads a file with 12000 and refuses one with 12001.
    if (line4.isEmpty() || GetFactory().AppVersion().toInt() >= r.toInteger(line4))
        return false;
    ShowFileTooNewMessage(pd, line4);
    return true;
}

OpenOutcome runReader(ProjectData &pd, const ReaderRun &run, const ReadBody &body)
{
    // Kept as a copy from the start, since the steps below overwrite ProjectPath and
    // ProjectExtension when they fail, while the messages and the recent files list need the
    // file's real name.
    const QString path = pd.ProjectPath + pd.ProjectExtension;

    bool skipMode = false;
    if (run.ask) {
        OpenOutcome stopped = OpenOutcome::Cancelled;
        if (actOnAnswer(pd, askConversion(pd, run.extraParagraph), path, stopped) == Answered::Stop)
            return stopped;
        // Only a run that has asked can pass over damaged values; without the question skipMode
        // stays false, whatever skipAfterQuestion says.
        skipMode = run.skipAfterQuestion;
    }

    QString text;
    if (!readText(pd, run.plan.reader, path, text))
        return OpenOutcome::OpenFailed;

    // Progress shows in the start window (0) or the main window (1).
    const bool progress = pd.ShowLoadProgress == 0 || pd.ShowLoadProgress == 1;
    // The text is moved into the reader and must not be used after this.
    ProjectFileReader r(std::move(text), progress, run.plan);
    r.setSkipMode(skipMode);
    // Every return below calls this once. The start window's bar is filled only after a complete
    // read, and only if the run wants it; otherwise it stays where the reading stopped.
    auto endProgress = [&](bool complete) {
        if (!progress)
            return;
        if (complete && pd.ShowLoadProgress == 0 && run.fillStartBarAtEnd)
            platform::prompts().progress(QString(), run.plan.progressMaximum, run.plan.progressMaximum);
        platform::prompts().progressDone();
    };

    ReadEnd end;
    try {
        end = body(r, pd);
    } catch (const QovError &e) {
        // The progress display is closed before reportDamage opens its message box.
        endProgress(false);
        reportDamage(pd, r, run, path, e.number(), e.description());
        return OpenOutcome::Damaged;
    } catch (const std::bad_alloc &) {
        endProgress(false);
        reportDamage(pd, r, run, path, kOutOfMemory, QStringLiteral("Zu wenig Speicher"));
        return OpenOutcome::Damaged;
    }
    if (end == ReadEnd::TooNew) {
        endProgress(false);
        return OpenOutcome::TooNew;
    }

    endProgress(true);
    noteReadDamage(r);
    pd.FileVersionText = GetFactory().AppVersion().toString();
    UpdateRecentFiles(path);
    // Cleared last, so that a mark set while reading or converting does not make a freshly loaded
    // project count as changed.
    pd.ProjectModified = 0;
    return OpenOutcome::Loaded;
}

void readDataStore(ProjectFileReader &r, CDataStore &store)
{
    // The whole data store stands on a single line of the file.
    store.Deserialize(r.rawLine());
    // A std::function, because the lambda calls itself for the children and an auto variable
    // cannot be named in its own initializer. A title of exactly kLongestText characters stays as
    // it is; only longer ones go through fieldText.
    const std::function<void(CArea &)> cutTitles = [&](CArea &area) {
        if (area.Title().size() > kLongestText)
            area.SetTitle(r.fieldText(area.Title()));
        for (const AreaPtr &child : area.Children())
            cutTitles(*child);
    };
    if (const AreaPtr root = store.RootArea())
        cutTitles(*root);
}

// Callers put the area tree into the store first, through readDataStore or SetRootArea, and pass
// the returned list to SetCombinations themselves.
CCombinationList combinationsFromTreeKeys(ProjectFileReader &r, const ProjectData &pd, const CDataStore &store)
{
    r.setBlock(QStringLiteral("Kombinationen aus den Baumschlüsseln"));
    // The callback gets an index counted from 0, while the note counts from 1: index 0 is reported
    // as "Kombination 1" with the key from array_Code[0].
    return Open_11_00_GetCombinationsFromOldArrays(pd, store, [&](int combination, const QString &description) {
        r.noteSkipped(QStringLiteral("Die Kombination %1 (Schlüssel \"%2\") wird weggelassen: %3")
                          .arg(combination + 1)
                          .arg(pd.array_Code[combination], description));
    });
}

}  // namespace qov::projectfile
