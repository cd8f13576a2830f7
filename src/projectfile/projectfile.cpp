/*
 * Turns the project model into the text of a project file and fills the model from such a file.
 * Writer and reader walk the same order, six header lines, sections 1 to 106, then the data store,
 * so a change of order on one side must be made on the other. The text is built wholly in memory
 * by generate_SetupFile_2, and writeProjectFile stores it as a separate step. For reading,
 * open_14_00 gives readFile and its run settings to runReader.
 */
#include "projectfile/projectfile.h"

#include "core/constants.h"
#include "core/datastore.h"
#include "core/errors.h"
#include "core/factory.h"
#include "core/logger.h"
#include "core/numbers.h"
#include "projectfile/projectcommands.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/textroutines.h"
#include "core/version.h"
#include "platform/prompts.h"
#include "projectfile/frame.h"
#include "projectfile/readingroad.h"
#include "projectfile/sections.h"

#include <new>

namespace qov {

using namespace projectfile;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Section at which a test makes writing fail; the value holds over later calls until it is set
// back to -1.
int g_failWritingAt = -1;

// ---------------------------------------------------------------- writer

void writeFile(ProjectFileWriter &w, const ProjectData &pd)
{
    // The header is written without beginSection, so 0 is handled here; generate_SetupFile_2
    // passes only values above 0 to the writer.
    if (g_failWritingAt == 0)
        raiseError(errnum::BadArgument, QStringLiteral("generate_SetupFile_2"), QStringLiteral("Testfehler"));
    const CAppVersion &version = GetFactory().AppVersion();
    w.appendLine(programTitle(pd));
    w.appendLine(pd.FileVersionText);
    w.appendRawLine(u"ETB");
    w.appendLine(version.toInt());
    w.appendLine(version.CommitHash());
    // The empty sixth line completes the header. Without it readFile would take the first line of
    // the sections as a header line.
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

ReadEnd readFile(ProjectFileReader &r, ProjectData &pd)
{
    QString header[6];
    for (QString &line : header)
        line = r.headerLine();
    // Comes before the sections, so a newer file is refused while none of them has been read into
    // the model.
    if (refuseNewerFile(pd, r, header[3]))
        return ReadEnd::TooNew;

    readSections01to24(r, pd);
    readSections25to45(r, pd);
    readSections46to106(r, pd);

    r.beginSection(kDataStoreSection);
    readDataStore(r, GetFactory().DataStore());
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
        // Without a section number above 0 the box names no section; the log line still carries
        // the number and the cause.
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

ReaderParts projectfile::readerParts_14_00(const ProjectData &pd)
{
    ReaderParts parts;
    parts.run.plan = ReadPlan::current();
    // True only for an older file: with the program at 14000, a file numbered 13050 gives true and
    // one numbered 14000 false. A number that does not convert counts as 0.
    parts.run.ask = tryInt16(pd.FileVersionNumber).value_or(0) < GetFactory().AppVersion().toInt();
    parts.body = readFile;
    return parts;
}

OpenOutcome open_14_00(ProjectData &pd)
{
    const ReaderParts parts = readerParts_14_00(pd);
    return runReader(pd, parts.run, parts.body);
}

void ShowFileTooNewMessage(ProjectData &pd, const QString &version)
{
    const QString named =
        QStringLiteral("<<TERAVIN Setup Rondell (") + messageExcerpt(version) + QStringLiteral(")>>");
    platform::beepAndAsk(QStringLiteral("Information"),
                         QStringLiteral("Öffnen nicht möglich: diese Datei wurde mit einer neueren Version ") + named
                             + QStringLiteral(" erstellt und gespeichert.") + kCrLf
                             + QStringLiteral("Installieren Sie die Version ") + named + kCrLf,
                         platform::MsgIcon::Information);
    pd.ProjectPath = kUntitledProjectName;
    pd.ProjectExtension = kProjectExtension;
    pd.FileVersionText = GetFactory().AppVersion().toString();
}

void projectfile::testing::failWritingAt(int section) { g_failWritingAt = section; }

}  // namespace qov
