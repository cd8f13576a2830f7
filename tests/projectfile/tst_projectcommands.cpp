// The file window's commands without the window: save and save as with
// their extension rules and refusals, new and open with the unsaved-data
// question, the recent-files list through saves and opens, the app-export
// gate, the two files written for other windows, and the attribute query.

#include "core/factory.h"
#include "projectfile/opendispatch.h"
#include "projectfile/projectcommands.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/version.h"
#include "platform/ansi.h"
#include "projectfile/recentfiles.h"
#include "support/projectbuilder.h"
#include "support/filesizelimit.h"
#include "support/scriptedprompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace qov;
using platform::MsgAnswer;

// Lets the type travel through a QVariant, which addColumn and QFETCH need in
// newDeclinedKeepsProject. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(qov::platform::MsgAnswer)

namespace {

// Answers from a scripted service and keeps the file requests, so a test
// can see the folder and filter a dialog was opened with.
class FileRequestRecorder final : public platform::Prompts {
public:
    // Takes the place of the scripted service for as long as the object lives. Declare it after
    // the ScriptedPrompts it wraps, so that it is destroyed first and the reference stays valid.
    explicit FileRequestRecorder(test::ScriptedPrompts &inner) : m_inner(inner) { platform::setPrompts(this); }
    // Puts the wrapped service back, not whatever was installed before. Two recorders over the
    // same service would therefore not unwind as a stack.
    ~FileRequestRecorder() override { platform::setPrompts(&m_inner); }
    platform::MsgAnswer message(const platform::MessageRequest &r) override { return m_inner.message(r); }
    void beep() override { m_inner.beep(); }
    QString openFileName(const platform::FileRequest &r) override
    {
        // Kept before the call is passed on, so a request is recorded even when the scripted reply
        // is a cancelled dialog.
        requests.append(r);
        return m_inner.openFileName(r);
    }
    QString saveFileName(const platform::FileRequest &r) override
    {
        requests.append(r);
        return m_inner.saveFileName(r);
    }
    void progress(const QString &label, int value, int maximum) override { m_inner.progress(label, value, maximum); }
    void progressDone() override { m_inner.progressDone(); }

    // Open and save requests share this list, in the order the dialogs were asked for.
    QList<platform::FileRequest> requests;

private:
    // Not owned. It gives the actual answers and must outlive this object.
    test::ScriptedPrompts &m_inner;
};

// A file that cannot be opened gives the same empty array as an empty file, so callers compare
// with content that is not empty. No text mode is used, which keeps the "\r\n" line ends visible
// to the checks.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Comparing the whole list checks the number, the order and the kind of the boxes in one go; an
// unexpected extra box makes the comparison fail as well.
QStringList titles(const test::ScriptedPrompts &prompts)
{
    QStringList list;
    for (const platform::MessageRequest &r : prompts.shown())
        list.append(r.title);
    return list;
}

}  // namespace

// QtTest runs init() before and cleanup() after each test function, and for a test with a _data
// slot around each of its rows. No row therefore sees the files or the project of another, and the
// rows can use the same file names.
class TestProjectCommands : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void saveAsNameAndExtension_data();
    void saveAsNameAndExtension();
    void saveAsDialog();
    void saveAsCancelledChangesNothing();
    void saveAsRefusesSpecialCharacters();
    void saveReadOnlyWarnsAndWritesNothing();
    void saveUntitledAsksForName();
    void saveKeepsOldExtension();
    void saveThatCannotWriteLeavesUntitled_data();
    void saveThatCannotWriteLeavesUntitled();
    void readOnlyFileIsNeverReplaced_data();
    void readOnlyFileIsNeverReplaced();
    void storedFileEndsWithMarkerAndBlankLine();

    void newEditedSavedReopenedKeepsData();
    void newOnReadOnlyProjectWithCancelledDialog();
    void newDeclinedKeepsProject_data();
    void newDeclinedKeepsProject();
    void unsavedQuestionRepeatsUntilSaved();

    void openCancelInQuestionKeepsWindow();
    void openDialogCancelledKeepsProject();
    void openReadOnlyFile();
    void openFileInCapitalsSavesTheSameFile();
    void openWhatIsNoProjectKeepsProject_data();
    void openWhatIsNoProjectKeepsProject();
    void dialogsStartInTheStoredFolderOrTheProjects_data();
    void dialogsStartInTheStoredFolderOrTheProjects();
    void recentFilesFollowSavesAndOpens();

    void appExportGate_data();
    void appExportGate();
    void descriptorAndTransferFiles();
    void fileForOtherWindowsThatCannotBeWritten();
    void fileAttributes();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<test::TempSettings> m_settings;
    std::unique_ptr<ProjectData> m_pd;
    // Only joins the path and creates nothing. It needs m_dir, so it can be called only between
    // init() and cleanup().
    QString file(const QString &name) const { return m_dir->filePath(name); }
};

void TestProjectCommands::init()
{
    // A new empty folder for each row. Several tests list the whole folder to prove that nothing,
    // or exactly one file, was written, which works only from an empty start.
    m_dir = std::make_unique<QTemporaryDir>();
    m_settings = std::make_unique<test::TempSettings>();
    m_pd = std::make_unique<ProjectData>();
    ResetProjectData(*m_pd);
    // This name marks the untitled project: cmdSaveProject asks for a file name when it finds it.
    // Tests that need a project with a place on disk overwrite ProjectPath first.
    m_pd->ProjectPath = QStringLiteral("Namenlos");
    m_pd->ProjectExtension = QStringLiteral(".qovnet");
    m_pd->DefaultFolder = m_dir->path();
}

void TestProjectCommands::cleanup()
{
    // Released in the reverse order of init(), here and not at the next init(), so that the folder
    // is gone after the last row too.
    m_pd.reset();
    m_settings.reset();
    m_dir.reset();
}

void TestProjectCommands::saveAsNameAndExtension_data()
{
    // "extension" is what the project has before the command and "typed" what the dialog returns.
    // "path" and "newExtension" are the two parts expected afterwards; put together they are the
    // name on disk.
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("newExtension");
    QTest::newRow("no extension") << ".qovnet" << "X" << "X" << ".qovnet";
    QTest::newRow(".qov") << ".qovnet" << "X.qov" << "X" << ".qov";
    QTest::newRow(".qovnet") << ".qov" << "X.qovnet" << "X" << ".qovnet";
    // The capital form is not taken as an extension when the project itself has ".qovnet". It
    // stays part of the name, and the file on disk becomes "X.QOVNET.qovnet".
    QTest::newRow("upper case") << ".qovnet" << "X.QOVNET" << "X.QOVNET" << ".qovnet";
    QTest::newRow("no extension, .qov project") << ".qov" << "X" << "X" << ".qov";
    // A project opened from a file in capitals writes that file again.
    QTest::newRow("upper case, project in upper case") << ".QOVNET" << "X.QOVNET" << "X" << ".QOVNET";
    QTest::newRow("no extension, project in upper case") << ".QOVNET" << "X" << "X" << ".QOVNET";
    // The project's own extension is taken off the typed name as well, so the file is "X.qovxxx"
    // and not "X.qovxxx.qovxxx".
    QTest::newRow("backup, project opened from a backup") << ".qovxxx" << "X.qovxxx" << "X" << ".qovxxx";
}

void TestProjectCommands::saveAsNameAndExtension()
{
    QFETCH(QString, extension);
    QFETCH(QString, typed);
    QFETCH(QString, path);
    QFETCH(QString, newExtension);

    test::ScriptedPrompts prompts;
    m_pd->ProjectExtension = extension;
    // Both marks start at 1 so that the zeros checked below can only come from the save. The
    // read-only mark does not stop Save as, while it does stop Save.
    m_pd->ProjectModified = 1;
    m_pd->ProjectReadOnly = 1;
    prompts.queueSaveFile(file(typed));

    const SaveAsResult result = cmdSaveProjectAs(*m_pd);
    QVERIFY(result.written);
    QCOMPARE(result.after, FileWindowAfter::Close);
    QCOMPARE(m_pd->ProjectPath, file(path));
    QCOMPARE(m_pd->ProjectExtension, newExtension);
    QVERIFY(QFileInfo::exists(file(path + newExtension)));
    QCOMPARE(m_pd->ProjectModified, std::int16_t(0));
    QCOMPARE(m_pd->ProjectReadOnly, std::int16_t(0));
    QCOMPARE(m_pd->ProjectLoaded, std::int16_t(1));
    QCOMPARE(prompts.shown().size(), 0);
}

void TestProjectCommands::saveAsDialog()
{
    test::ScriptedPrompts prompts;
    FileRequestRecorder recorder(prompts);
    m_pd->ProjectPath = file(QStringLiteral("vorschlag"));
    // An empty name is how the script plays a cancelled dialog. That is enough here, since only
    // the request is looked at.
    prompts.queueSaveFile(QString());
    cmdSaveProjectAs(*m_pd);
    QCOMPARE(recorder.requests.size(), 1);
    QCOMPARE(recorder.requests.first().directory, m_dir->path());
    // The suggested name is the full path without an extension, while the directory beside it is
    // the default folder set in init().
    QCOMPARE(recorder.requests.first().fileName, file(QStringLiteral("vorschlag")));
    // Built from the program's own version, so the test need not change when the version does.
    QCOMPARE(recorder.requests.first().filter,
             QStringLiteral("Setup ") + GetFactory().AppVersion().toString() + QStringLiteral(" (*.qovnet)"));
    // The dialog is not asked to add an extension. The command does that itself, as the "no
    // extension" rows of saveAsNameAndExtension show: a typed "X" ends up as "X.qovnet".
    QCOMPARE(recorder.requests.first().defaultSuffix, QString());
}

void TestProjectCommands::saveAsCancelledChangesNothing()
{
    test::ScriptedPrompts prompts;
    m_pd->ProjectPath = file(QStringLiteral("bisher"));
    m_pd->ProjectModified = 1;
    m_pd->ProjectReadOnly = 1;
    prompts.queueSaveFile(QString());
    const SaveAsResult result = cmdSaveProjectAs(*m_pd);
    QVERIFY(!result.written);
    // A cancelled dialog closes the window just as a successful save does. A caller that must know
    // whether a file exists has to look at "written".
    QCOMPARE(result.after, FileWindowAfter::Close);
    QCOMPARE(m_pd->ProjectPath, file(QStringLiteral("bisher")));
    QCOMPARE(m_pd->ProjectModified, std::int16_t(1));
    QCOMPARE(m_pd->ProjectReadOnly, std::int16_t(1));
    // Lists the whole folder, so a file left under any name would be noticed, not just one called
    // "bisher".
    QVERIFY(QDir(m_dir->path()).entryList(QDir::Files).isEmpty());
}

void TestProjectCommands::saveAsRefusesSpecialCharacters()
{
    test::ScriptedPrompts prompts;
    // The "ü" in the file name is what gets refused. Such letters are fine inside the project
    // data, as newEditedSavedReopenedKeepsData shows.
    prompts.queueSaveFile(file(QStringLiteral("Küche.qovnet")));
    prompts.queueAnswer(MsgAnswer::Ok);
    const SaveAsResult result = cmdSaveProjectAs(*m_pd);
    QVERIFY(!result.written);
    // Unlike a cancelled dialog, a refused name keeps the window open.
    QCOMPARE(result.after, FileWindowAfter::StayOpen);
    // The new name stays, nothing is written.
    QCOMPARE(m_pd->ProjectPath, file(QStringLiteral("Küche")));
    QCOMPARE(titles(prompts), QStringList{QStringLiteral("Information")});
    QVERIFY(QDir(m_dir->path()).entryList(QDir::Files).isEmpty());
}

void TestProjectCommands::saveReadOnlyWarnsAndWritesNothing()
{
    test::ScriptedPrompts prompts;
    m_pd->ProjectPath = file(QStringLiteral("geschuetzt"));
    // No file of this name exists, so the refusal comes from the mark in the project alone and not
    // from a look at the disk.
    m_pd->ProjectReadOnly = 1;
    m_pd->ProjectModified = 1;
    prompts.queueAnswer(MsgAnswer::Ok);
    QCOMPARE(cmdSaveProject(*m_pd), FileWindowAfter::StayOpen);
    QCOMPARE(prompts.shown().size(), 1);
    QCOMPARE(prompts.shown().first().title, QStringLiteral("Achtung"));
    QCOMPARE(prompts.shown().first().icon, platform::MsgIcon::Exclamation);
    QCOMPARE(prompts.shown().first().text,
             QStringLiteral("Diese Datei ist schreibgeschützt. Bitte speichern Sie sie unter anderem Namen mit "
                            "'Projekt speichern unter...'."));
    QVERIFY(!QFileInfo::exists(file(QStringLiteral("geschuetzt.qovnet"))));
    // The mark has to survive the refusal, otherwise the edits would no longer lead to the
    // unsaved-data question on New or Open.
    QCOMPARE(m_pd->ProjectModified, std::int16_t(1));
}

void TestProjectCommands::saveUntitledAsksForName()
{
    test::ScriptedPrompts prompts;
    m_pd->ProjectModified = 1;
    // One call of cmdSaveProject uses both replies: first the box that says the place is
    // incomplete, then the Save as dialog. The result is that of the dialog's save, here Close.
    prompts.queueAnswer(MsgAnswer::Ok);
    prompts.queueSaveFile(file(QStringLiteral("neu")));
    QCOMPARE(cmdSaveProject(*m_pd), FileWindowAfter::Close);
    QCOMPARE(prompts.shown().size(), 1);
    const platform::MessageRequest &box = prompts.shown().first();
    QCOMPARE(box.title, QStringLiteral("Unvollständige Dateiinformation"));
    QCOMPARE(box.icon, platform::MsgIcon::Information);
    QCOMPARE(box.text, QStringLiteral("Der Speicherort ist unvollständig. Speichern Sie diese Datei bitte mit "
                                      "'Projekt speichern unter...'."));
    QCOMPARE(prompts.beeps(), 1);
    QCOMPARE(m_pd->SaveDoneFlag, std::int16_t(1));
    QVERIFY(QFileInfo::exists(file(QStringLiteral("neu.qovnet"))));
    QCOMPARE(m_pd->ProjectModified, std::int16_t(0));
}

void TestProjectCommands::saveKeepsOldExtension()
{
    // An older project keeps its ".qov" name but is written in the current
    // format.
    test::ScriptedPrompts prompts;
    m_pd->ProjectPath = file(QStringLiteral("alt"));
    m_pd->ProjectExtension = QStringLiteral(".qov");
    m_pd->ProjectModified = 1;
    QCOMPARE(cmdSaveProject(*m_pd), FileWindowAfter::Close);
    // Splitting at '\n' leaves the '\r' at the end of each line, which is why the expected version
    // line below ends with one.
    const QList<QByteArray> lines = readBytes(file(QStringLiteral("alt.qov"))).split('\n');
    // Guards the index access below, since at() must not be called beyond the end of the list.
    QVERIFY(lines.size() > 4);
    // Index 3 is the fourth line. It holds the version as a plain integer, and the number is the
    // current program's although the file keeps the older extension.
    QCOMPARE(lines.at(3), QByteArray::number(GetFactory().AppVersion().toInt()) + '\r');
    QCOMPARE(m_pd->ProjectModified, std::int16_t(0));
    // The list stores the path with its extension, whereas ProjectPath holds it without.
    QCOMPARE(recentFiles().first(), file(QStringLiteral("alt.qov")));
}

void TestProjectCommands::saveThatCannotWriteLeavesUntitled_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("sizeLimit");  // bytes the process may write; 0: no limit
    QTest::addColumn<QString>("cause");
    // The folder "fehlt" is never made, so the file cannot be created. "haus.qov" in the test's
    // folder is a different file here and must simply stay as it was.
    QTest::newRow("missing folder") << "fehlt/haus" << 0 << "Datei oder Ordner nicht gefunden";
    // Here the target exists and the write runs out of room. The 13 old bytes must still be there
    // afterwards, so a save may not give up the old file before the new content is complete.
    QTest::newRow("existing file, no room") << "haus" << 2048 << "Die Datei ist für den Datenträger zu groß";
}

void TestProjectCommands::saveThatCannotWriteLeavesUntitled()
{
    QFETCH(QString, name);
    QFETCH(int, sizeLimit);
    QFETCH(QString, cause);
    test::ScriptedPrompts prompts;
    const QByteArray before("alter Stand\r\n");
    {
        QFile old(file(QStringLiteral("haus.qov")));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(before);
    }
    m_pd->ProjectPath = file(name);
    m_pd->ProjectExtension = QStringLiteral(".qov");
    m_pd->ProjectModified = 1;
    prompts.queueAnswer(MsgAnswer::Ok);
    {
        // Lives only in this block, so the limit covers the save and not the checks or the test's
        // own output, which the same process writes.
        std::unique_ptr<test::FileSizeLimit> limit;
        if (sizeLimit > 0)
            limit = std::make_unique<test::FileSizeLimit>(rlim_t(sizeLimit));
        // Called directly and not through cmdSaveProject, because the outcome Failed is to be seen
        // itself and not the window's reaction to it.
        QCOMPARE(SaveProjectFile(*m_pd), SaveOutcome::Failed);
    }
    QCOMPARE(prompts.shown().size(), 1);
    const platform::MessageRequest &box = prompts.shown().first();
    QCOMPARE(box.title, QStringLiteral("SaveProjectFile: Fehler 75"));
    QCOMPARE(box.icon, platform::MsgIcon::Critical);
    // The box title is the same for both rows; only the start of the text, taken from the "cause"
    // column, tells them apart.
    QCOMPARE(box.text, cause + QStringLiteral(". Die Datei mit diesem Namen ist möglicherweise schreibgeschützt. "
                                              "Speichern Sie sie mit 'Projekt speichern unter...' mit einem anderen "
                                              "Namen oder in einen anderen Ordner."));
    QCOMPARE(readBytes(file(QStringLiteral("haus.qov"))), before);
    // After a failed write the project falls back to untitled with the default extension, so the
    // next Save asks for a name again. The data stays marked as unsaved, because it is on no disk
    // yet.
    QCOMPARE(m_pd->ProjectPath, QStringLiteral("Namenlos"));
    QCOMPARE(m_pd->ProjectExtension, QStringLiteral(".qovnet"));
    QCOMPARE(m_pd->ProjectModified, std::int16_t(1));
    QCOMPARE(m_pd->ProjectLoaded, std::int16_t(0));
    // "---" stands for an empty place in the list. A path that could not be written must not get
    // in.
    QCOMPARE(recentFiles().first(), QStringLiteral("---"));
}

void TestProjectCommands::readOnlyFileIsNeverReplaced_data()
{
    QTest::addColumn<bool>("saveAs");
    // Save on a project opened writable whose file was made read-only since.
    QTest::newRow("save") << false;
    // Save as choosing the read-only file: refused, then the dialog again.
    QTest::newRow("save as") << true;
}

void TestProjectCommands::readOnlyFileIsNeverReplaced()
{
    QFETCH(bool, saveAs);
    test::ScriptedPrompts prompts;
    const QString locked = file(QStringLiteral("fest.qovnet"));
    const QByteArray before("gesperrt\r\n");
    {
        QFile f(locked);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    // The permission is taken away only after the content is written, since the file could not be
    // opened for writing afterwards.
    QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // For Save the project is the locked file itself. For Save as it has another name, so that the
    // check below can tell a kept name from one taken over from the refused choice.
    m_pd->ProjectPath = saveAs ? file(QStringLiteral("anders")) : file(QStringLiteral("fest"));
    m_pd->ProjectModified = 1;

    prompts.queueAnswer(MsgAnswer::Ok);
    if (saveAs) {
        prompts.queueSaveFile(locked);
        prompts.queueSaveFile(QString());  // cancelled after the refusal
        // The first dialog reply leads to the warning, the second, empty one ends the command. The
        // project keeps "anders": a read-only target is not taken over as the new name, while a
        // name refused for its characters is.
        QCOMPARE(cmdSaveProjectAs(*m_pd).written, false);
        QCOMPARE(m_pd->ProjectPath, file(QStringLiteral("anders")));
    } else {
        // This refusal closes the window, because the read-only state is found only during the
        // save. With the mark already set, cmdSaveProject returns StayOpen, as in
        // saveReadOnlyWarnsAndWritesNothing.
        QCOMPARE(cmdSaveProject(*m_pd), FileWindowAfter::Close);
        QCOMPARE(m_pd->ProjectPath, file(QStringLiteral("fest")));
        // From now on the caption says so and Save refuses at once.
        QCOMPARE(m_pd->ProjectReadOnly, std::int16_t(1));
    }
    QCOMPARE(titles(prompts), QStringList{QStringLiteral("Achtung")});
    QCOMPARE(prompts.shown().first().text,
             QStringLiteral("Diese Datei ist schreibgeschützt. Bitte speichern Sie sie unter anderem Namen mit "
                            "'Projekt speichern unter...'."));
    QCOMPARE(prompts.pendingAnswers(), 0);
    QCOMPARE(m_pd->ProjectModified, std::int16_t(1));
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Compares the content and not only the existence, since a replaced file would have the same
    // name.
    QCOMPARE(readBytes(locked), before);
    QCOMPARE(recentFiles().first(), QStringLiteral("---"));
}

void TestProjectCommands::storedFileEndsWithMarkerAndBlankLine()
{
    test::ScriptedPrompts prompts;
    m_pd->ProjectPath = file(QStringLiteral("ende"));
    QCOMPARE(SaveProjectFile(*m_pd), SaveOutcome::Written);
    const QByteArray bytes = readBytes(file(QStringLiteral("ende.qovnet")));
    // The two checks together fix the end exactly: the first demands the marker line and an empty
    // line after it, the second rules out a further empty line.
    QVERIFY(bytes.endsWith("-----\r\n\r\n"));
    QVERIFY(!bytes.endsWith("\r\n\r\n\r\n"));
}

void TestProjectCommands::newEditedSavedReopenedKeepsData()
{
    test::ScriptedPrompts prompts;
    ProjectData &pd = *m_pd;
    // New: no unsaved data, Yes to the new project, then its name.
    prompts.queueAnswer(MsgAnswer::Yes);
    // Yes to the new project leads straight to its save dialog, so one cmdNewProject call uses
    // both replies and leaves a saved file behind. The unsaved question does not appear, as
    // nothing has been modified.
    prompts.queueSaveFile(file(QStringLiteral("villa")));
    QCOMPARE(cmdNewProject(pd), FileWindowAfter::Close);
    QCOMPARE(pd.ProjectPath, file(QStringLiteral("villa")));
    QCOMPARE(pd.ProjectModified, std::int16_t(0));
    QCOMPARE(titles(prompts), QStringList{QStringLiteral("Information")});
    QCOMPARE(prompts.shown().first().defaultButton, 2);

    // Edits as the editors make them.
    pd.ProjectNotes = QStringLiteral("Erdgeschoss fertig\r\nOG offen");
    // Compared as text further down, so the leading zeros have to survive the round trip too.
    pd.MasterAddress = QStringLiteral("192.168.001.020");
    pd.MasterPort = 8080;
    // The array values sit at different places, 0, 17 and 3, so an entry that is written or read
    // one place off shows up below. The second one also carries an umlaut through the file's
    // encoding.
    pd.array_EGOGText[0] = QStringLiteral("Erdgeschoss");
    pd.array_SwitchOutputName[17] = QStringLiteral("Küche Decke");
    pd.array_TimerText[3] = QStringLiteral("Treppenhaus");
    pd.ProjectModified = 1;
    QCOMPARE(cmdSaveProject(pd), FileWindowAfter::Close);
    QCOMPARE(pd.ProjectModified, std::int16_t(0));

    // Something else in between, then open it again.
    ResetProjectData(pd);
    pd.ProjectPath = QStringLiteral("Namenlos");
    prompts.queueOpenFile(file(QStringLiteral("villa.qovnet")));
    QCOMPARE(cmdOpenProject(pd), FileWindowAfter::Close);
    QCOMPARE(pd.ProjectPath, file(QStringLiteral("villa")));
    QCOMPARE(pd.ProjectExtension, QStringLiteral(".qovnet"));
    QCOMPARE(pd.ProjectNotes, QStringLiteral("Erdgeschoss fertig\r\nOG offen"));
    QCOMPARE(pd.MasterAddress, QStringLiteral("192.168.001.020"));
    QCOMPARE(pd.MasterPort, 8080);
    QCOMPARE(pd.array_EGOGText[0], QStringLiteral("Erdgeschoss"));
    QCOMPARE(pd.array_SwitchOutputName[17], QStringLiteral("Küche Decke"));
    QCOMPARE(pd.array_TimerText[3], QStringLiteral("Treppenhaus"));
    QCOMPARE(pd.ShowLoadProgress, std::int16_t(1));
    QCOMPARE(pd.ProjectReadOnly, std::int16_t(0));
    QCOMPARE(pd.ProjectLoaded, std::int16_t(1));
    // Still only the question from cmdNewProject: neither the save nor the open showed a box.
    QCOMPARE(prompts.shown().size(), 1);
}

void TestProjectCommands::newOnReadOnlyProjectWithCancelledDialog()
{
    test::ScriptedPrompts prompts;
    m_pd->ProjectPath = file(QStringLiteral("schreibgeschuetzt"));
    m_pd->ProjectReadOnly = 1;
    // Differs from the program's version, so that the check below can see it replaced.
    m_pd->FileVersionText = QStringLiteral("13.050");
    prompts.queueAnswer(MsgAnswer::Yes);
    prompts.queueSaveFile(QString());
    // The project is already replaced when the name is asked for. Cancelling the dialog therefore
    // does not bring the old one back; what remains is an untitled project.
    QCOMPARE(cmdNewProject(*m_pd), FileWindowAfter::Close);
    QCOMPARE(m_pd->ProjectPath, QStringLiteral("Namenlos"));
    // The read-only mark is carried over from the old project. cmdSaveProject looks at it before
    // it looks at the missing name, so it answers with the warning and not with the name dialog.
    QCOMPARE(m_pd->ProjectReadOnly, std::int16_t(1));
    QCOMPARE(m_pd->FileVersionText, GetFactory().AppVersion().toString());
    // Save refuses until Save as succeeds.
    prompts.queueAnswer(MsgAnswer::Ok);
    QCOMPARE(cmdSaveProject(*m_pd), FileWindowAfter::StayOpen);
    QCOMPARE(prompts.shown().last().title, QStringLiteral("Achtung"));
}

void TestProjectCommands::newDeclinedKeepsProject_data()
{
    QTest::addColumn<MsgAnswer>("answer");
    QTest::newRow("No") << MsgAnswer::No;
    QTest::newRow("Cancel") << MsgAnswer::Cancel;
}

void TestProjectCommands::newDeclinedKeepsProject()
{
    QFETCH(MsgAnswer, answer);
    test::ScriptedPrompts prompts;
    m_pd->ProjectNotes = QStringLiteral("bleibt");
    m_pd->FileVersionText = QStringLiteral("13.050");
    m_pd->ProjectModified = 1;
    // The order of the queue matters: the first reply belongs to the question about saving, the
    // second to the one about the new project.
    prompts.queueAnswer(MsgAnswer::No);  // do not save
    prompts.queueAnswer(answer);
    QCOMPARE(cmdNewProject(*m_pd), FileWindowAfter::Close);
    QCOMPARE(titles(prompts), (QStringList{QStringLiteral("Noch speichern?"), QStringLiteral("Information")}));
    // New offers no Cancel in this question. Open and the call with true in
    // unsavedQuestionRepeatsUntilSaved do.
    QCOMPARE(prompts.shown().first().buttons, platform::MsgButtons::YesNo);
    QCOMPARE(m_pd->ProjectNotes, QStringLiteral("bleibt"));
    // Answering No to saving clears the mark at once, even though the new project is then declined
    // and the old one stays open.
    QCOMPARE(m_pd->ProjectModified, std::int16_t(0));
    // The version text is the program's even when the installer declines.
    QCOMPARE(m_pd->FileVersionText, GetFactory().AppVersion().toString());
}

void TestProjectCommands::unsavedQuestionRepeatsUntilSaved()
{
    test::ScriptedPrompts prompts;
    m_pd->ProjectModified = 1;
    prompts.queueAnswer(MsgAnswer::Yes);
    // A Yes whose save dialog is cancelled does not count as an answer. The loop asks again, so
    // two boxes are shown for the two Yes replies.
    prompts.queueSaveFile(QString());  // cancelled: asked again
    prompts.queueAnswer(MsgAnswer::Yes);
    prompts.queueSaveFile(file(QStringLiteral("gesichert")));
    // The second argument adds the Cancel button, and the result true means that the caller may go
    // on. For an untitled project a Yes goes directly to the save dialog, without the box about
    // the incomplete place that cmdSaveProject shows.
    QVERIFY(askToSaveUnsavedData(*m_pd, true));
    QCOMPARE(prompts.shown().size(), 2);
    QCOMPARE(prompts.shown().first().text,
             QStringLiteral("Es existieren möglicherweise ungespeicherte Projektdaten!\r\n\r\n\r\nMöchten Sie das "
                            "aktuelle Projekt noch speichern?\r\n\r\n"));
    QCOMPARE(prompts.shown().first().buttons, platform::MsgButtons::YesNoCancel);
    QVERIFY(QFileInfo::exists(file(QStringLiteral("gesichert.qovnet"))));
    QCOMPARE(m_pd->ProjectModified, std::int16_t(0));
}

void TestProjectCommands::openCancelInQuestionKeepsWindow()
{
    test::ScriptedPrompts prompts;
    m_pd->ProjectPath = file(QStringLiteral("aktuell"));
    m_pd->ProjectModified = 1;
    // No file name is queued, because Cancel ends the command before the open dialog. The modified
    // mark stays at 1, unlike after a No.
    prompts.queueAnswer(MsgAnswer::Cancel);
    QCOMPARE(cmdOpenProject(*m_pd), FileWindowAfter::StayOpen);
    QCOMPARE(m_pd->ProjectPath, file(QStringLiteral("aktuell")));
    QCOMPARE(m_pd->ProjectModified, std::int16_t(1));
}

void TestProjectCommands::openDialogCancelledKeepsProject()
{
    test::ScriptedPrompts prompts;
    m_pd->ProjectPath = file(QStringLiteral("aktuell"));
    m_pd->ProjectNotes = QStringLiteral("bleibt");
    m_pd->ProjectReadOnly = 1;
    m_pd->ProjectModified = 1;
    // No drops the modified mark, and the cancelled dialog after it does not set it again.
    // Everything else about the project, its read-only mark included, is left alone.
    prompts.queueAnswer(MsgAnswer::No);
    prompts.queueOpenFile(QString());
    QCOMPARE(cmdOpenProject(*m_pd), FileWindowAfter::Close);
    QCOMPARE(prompts.beeps(), 2);  // the question's and the cancelled open's
    QCOMPARE(m_pd->ProjectPath, file(QStringLiteral("aktuell")));
    QCOMPARE(m_pd->ProjectExtension, QStringLiteral(".qovnet"));
    QCOMPARE(m_pd->ProjectNotes, QStringLiteral("bleibt"));
    QCOMPARE(m_pd->ProjectReadOnly, std::int16_t(1));
    QCOMPARE(m_pd->ProjectModified, std::int16_t(0));
}

void TestProjectCommands::openReadOnlyFile()
{
    test::ScriptedPrompts prompts;
    m_pd->ProjectPath = file(QStringLiteral("fest"));
    QCOMPARE(SaveProjectFile(*m_pd), SaveOutcome::Written);
    // Taken away only after the save above, which has to write the file first.
    QFile::setPermissions(file(QStringLiteral("fest.qovnet")), QFileDevice::ReadOwner | QFileDevice::ReadGroup);

    prompts.queueOpenFile(file(QStringLiteral("fest.qovnet")));
    QCOMPARE(cmdOpenProject(*m_pd), FileWindowAfter::Close);
    // Opening sets this mark from the state of the file. The save below is then refused through
    // the mark, with the window kept open.
    QCOMPARE(m_pd->ProjectReadOnly, std::int16_t(1));
    QCOMPARE(m_pd->ProjectLoaded, std::int16_t(1));
    prompts.queueAnswer(MsgAnswer::Ok);
    QCOMPARE(cmdSaveProject(*m_pd), FileWindowAfter::StayOpen);
    QCOMPARE(prompts.shown().last().title, QStringLiteral("Achtung"));
}

// A copy of the example whose extension is in capitals, as copied from
// another system, is opened whole under its own name; the list names it so,
// and Save and Save as write that file again, no second one beside it.
void TestProjectCommands::openFileInCapitalsSavesTheSameFile()
{
    test::ScriptedPrompts prompts;
    const QString copy = file(QStringLiteral("HAUS2.QOVNET"));
    QVERIFY(QFile::copy(QStringLiteral(QOV_TEST_DATA_DIR "/../../examples/Haus.qovnet"), copy));
    // QFile::copy takes the permissions over from the source. If the example is write-protected,
    // the copy would be too, and Save would refuse it.
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray original = readBytes(copy);
    // Line 5 names the build that wrote the file.
    auto withoutBuild = [](const QByteArray &bytes) {
        // The build line is taken out of both sides before they are compared, because a save
        // writes the running program's own there. A file with fewer than five lines is left whole.
        QList<QByteArray> lines = bytes.split('\n');
        if (lines.size() > 4)
            lines.removeAt(4);
        return lines;
    };

    prompts.queueOpenFile(copy);
    QCOMPARE(cmdOpenProject(*m_pd), FileWindowAfter::Close);
    QCOMPARE(prompts.shown().size(), 0);
    QCOMPARE(m_pd->ProjectLoaded, std::int16_t(1));
    QCOMPARE(m_pd->ProjectPath, file(QStringLiteral("HAUS2")));
    QCOMPARE(m_pd->ProjectExtension, QStringLiteral(".QOVNET"));
    QCOMPARE(recentFiles().value(0), copy);

    QCOMPARE(cmdSaveProject(*m_pd), FileWindowAfter::Close);
    // Apart from the build line the saved file must match byte for byte, so a field that is lost,
    // reordered or given other line ends on its way through load and save is noticed.
    QVERIFY(withoutBuild(readBytes(copy)) == withoutBuild(original));

    prompts.queueSaveFile(copy);
    QVERIFY(cmdSaveProjectAs(*m_pd).written);
    QCOMPARE(m_pd->ProjectPath + m_pd->ProjectExtension, copy);
    QVERIFY(withoutBuild(readBytes(copy)) == withoutBuild(original));
    // A save that wrote the extension in small letters would leave a second entry in this list
    // where the file system tells the two names apart.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("HAUS2.QOVNET")});
    QCOMPARE(prompts.shown().size(), 0);
}

// What is picked but is no project file or cannot be opened at all (a
// picture through "Alles (*.*)", a file gone, a folder) is named as picked,
// and the open project stays: its name, content and its own read-only mark.
void TestProjectCommands::openWhatIsNoProjectKeepsProject_data()
{
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("projectReadOnly");
    // The project's own mark is the opposite of what the picked file would give. Here the file is
    // protected and the project is not, in the picture row it is the other way round, so a mark
    // taken over from the pick is seen in both.
    QTest::newRow("empty write-protected file") << "leer.qovnet" << "Information" << false;
    QTest::newRow("picture") << "bild.png" << "Information" << true;
    QTest::newRow("missing") << "fehlt.qovnet" << "open_file: Fehler 53" << true;
    // Without an extension the message must still name the path as picked, not with ".qovnet"
    // added.
    QTest::newRow("missing, without extension") << "fehlt" << "open_file: Fehler 53" << false;
    QTest::newRow("write-protected folder") << "ordner/" << "open_file: Fehler 75" << false;
}

void TestProjectCommands::openWhatIsNoProjectKeepsProject()
{
    QFETCH(QString, picked);
    QFETCH(QString, title);
    QFETCH(bool, projectReadOnly);
    test::ScriptedPrompts prompts;
    m_pd->ProjectPath = file(QStringLiteral("haus"));
    m_pd->ProjectNotes = QStringLiteral("Erdgeschoss fertig");
    // Saved and then opened, so that the project to be kept is a loaded one and heads the
    // recent-files list before the bad pick.
    QCOMPARE(SaveProjectFile(*m_pd), SaveOutcome::Written);
    prompts.queueOpenFile(file(QStringLiteral("haus.qovnet")));
    QCOMPARE(cmdOpenProject(*m_pd), FileWindowAfter::Close);
    // Exists in memory only. If the failed open reset the project, or read "haus.qovnet" again,
    // this text would be gone.
    m_pd->array_TimerText[3] = QStringLiteral("Treppenhaus");
    m_pd->ProjectReadOnly = projectReadOnly ? 1 : 0;

    // The name in the row decides what is made: a trailing slash a folder, "bild.png" a few bytes
    // of a picture, a name starting with "fehlt" nothing, and any other an empty file. The slash
    // itself is cut off, so "ordner/" gives the path of "ordner".
    const QString path = file(picked.endsWith(QLatin1Char('/')) ? picked.chopped(1) : picked);
    if (picked.endsWith(QLatin1Char('/'))) {
        QVERIFY(QDir().mkdir(path));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    } else if (picked == QLatin1String("bild.png")) {
        QFile png(path);
        QVERIFY(png.open(QIODevice::WriteOnly));
        // The length is given because the data contains zero bytes; without it the array would end
        // at the first of them.
        png.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0", 29));
    } else if (!picked.startsWith(QLatin1String("fehlt"))) {
        QFile empty(path);
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    }
    prompts.queueOpenFile(path);
    prompts.queueAnswer(MsgAnswer::Ok);
    QCOMPARE(cmdOpenProject(*m_pd), FileWindowAfter::Close);

    QCOMPARE(titles(prompts), QStringList{title});
    const QString text = prompts.shown().first().text;
    // For "fehlt" the text must contain the path but not "fehlt.qovnet"; for "leer.qovnet" the
    // second part rules out a doubled extension.
    QVERIFY2(text.contains(path) && !text.contains(path + QStringLiteral(".qovnet")), qPrintable(text));
    if (title == QLatin1String("Information"))
        QVERIFY2(text.contains(QStringLiteral("\"") + path + QStringLiteral("\" ist keine Projektdatei")),
                 qPrintable(text));
    QCOMPARE(m_pd->ProjectPath, file(QStringLiteral("haus")));
    QCOMPARE(m_pd->ProjectExtension, QStringLiteral(".qovnet"));
    QCOMPARE(m_pd->ProjectNotes, QStringLiteral("Erdgeschoss fertig"));
    QCOMPARE(m_pd->array_TimerText[3], QStringLiteral("Treppenhaus"));
    QCOMPARE(m_pd->ProjectReadOnly, std::int16_t(projectReadOnly ? 1 : 0));
    QCOMPARE(m_pd->ProjectLoaded, std::int16_t(1));
    QCOMPARE(recentFiles().value(0), file(QStringLiteral("haus.qovnet")));
    // Gives the write permission back. In the rows where nothing was created the call just fails,
    // and its result is not looked at.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void TestProjectCommands::dialogsStartInTheStoredFolderOrTheProjects_data()
{
    // Folders: "stored" and "project" are made in the test's folder,
    // "gone" is a project folder removed after the save; "C:" is the value
    // a new installation stores.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("project");
    // The folder the dialogs are expected to start in, by the same short names; "home" stands for
    // the user's home folder and is not created.
    QTest::addColumn<QString>("start");
    QTest::newRow("stored folder there") << "stored" << "project" << "stored";
    QTest::newRow("stored folder there, untitled project") << "stored" << "" << "stored";
    QTest::newRow("new installation, saved project") << "C:" << "project" << "project";
    QTest::newRow("no stored folder, saved project") << "" << "project" << "project";
    QTest::newRow("new installation, untitled project") << "C:" << "" << "home";
    QTest::newRow("new installation, project folder gone") << "C:" << "gone" << "home";
}

// Open, save-as and the new project's save dialog ask for the stored
// default folder where it is there, else for the open project's folder,
// else for the home folder; the stored value stays as it was.
void TestProjectCommands::dialogsStartInTheStoredFolderOrTheProjects()
{
    QFETCH(QString, stored);
    QFETCH(QString, project);
    QFETCH(QString, start);
    // Makes the folder and returns its full path, but passes an empty name and "C:" through
    // unchanged, so these reach the project as they are and no folder is made for them.
    auto folder = [this](const QString &name) {
        if (name.isEmpty() || name == QLatin1String("C:"))
            return name;
        const QString path = file(name);
        QDir().mkpath(path);
        return path;
    };
    const QString storedFolder = folder(stored);
    // The setting gets the short name and DefaultFolder the full path. As the two differ, the
    // checks at the end notice if either is overwritten, be it with the other or with the folder a
    // dialog fell back to.
    m_settings->store().setValue(QStringLiteral("standarddir"), stored);
    m_pd->DefaultFolder = storedFolder;
    if (!project.isEmpty()) {
        m_pd->ProjectPath = QDir(folder(project)).filePath(QStringLiteral("Haus"));
        // The save needs the folder, so "gone" is removed only afterwards. The project then has a
        // valid name in a place that no longer exists.
        QCOMPARE(SaveProjectFile(*m_pd), SaveOutcome::Written);
        if (project == QLatin1String("gone"))
            QVERIFY(QDir(file(project)).removeRecursively());
    }
    const QString expected = start == QLatin1String("home") ? QDir::homePath() : file(start);

    // Created after the preparing save, so only the three dialogs below are counted.
    test::ScriptedPrompts prompts;
    prompts.queueOpenFile(QString());
    cmdOpenProject(*m_pd);
    prompts.queueSaveFile(QString());
    cmdSaveProjectAs(*m_pd);
    // The new project is untitled by the time its name is asked for; the
    // folder is still the one the project it replaces was in.
    prompts.queueAnswer(MsgAnswer::Yes);
    prompts.queueSaveFile(QString());
    cmdNewProject(*m_pd);
    QCOMPARE(m_pd->ProjectPath, QStringLiteral("Namenlos"));
    // Checked before the loop, which would pass without comparing anything if no dialog had been
    // opened.
    QCOMPARE(prompts.fileRequests().size(), 3);
    for (const platform::FileRequest &request : prompts.fileRequests())
        QCOMPARE(request.directory, expected);
    QCOMPARE(prompts.fileRequests().first().filter, QStringLiteral("Setup (*.qov*);;Alles (*.*)"));
    QCOMPARE(m_pd->DefaultFolder, storedFolder);
    QCOMPARE(m_settings->store().value(QStringLiteral("standarddir"), QString()), stored);
}

void TestProjectCommands::recentFilesFollowSavesAndOpens()
{
    test::ScriptedPrompts prompts;
    ProjectData &pd = *m_pd;
    // Saved from D to A because the newest entry comes first: after the four saves the list reads
    // A, B, C, D.
    for (const char *name : {"D", "C", "B", "A"}) {
        prompts.queueSaveFile(file(QString::fromLatin1(name)));
        QVERIFY(cmdSaveProjectAs(pd).written);
    }
    const QString a = file(QStringLiteral("A.qovnet"));
    const QString b = file(QStringLiteral("B.qovnet"));
    const QString c = file(QStringLiteral("C.qovnet"));
    const QString d = file(QStringLiteral("D.qovnet"));
    QCOMPARE(recentFiles(), (QStringList{a, b, c, d}));

    prompts.queueOpenFile(c);
    cmdOpenProject(pd);
    // An entry that is already listed moves to the front and is not added twice: A, B, C, D
    // becomes C, A, B, D.
    QCOMPARE(recentFiles(), (QStringList{c, a, b, d}));

    // Opening the first entry changes nothing; a new file drops the oldest.
    prompts.queueOpenFile(c);
    cmdOpenProject(pd);
    QCOMPARE(recentFiles(), (QStringList{c, a, b, d}));
    prompts.queueSaveFile(file(QStringLiteral("F")));
    QVERIFY(cmdSaveProjectAs(pd).written);
    // The list holds four entries. F comes in at the front and the others move back by one, so D,
    // the last, drops out.
    QCOMPARE(recentFiles(), (QStringList{file(QStringLiteral("F.qovnet")), c, a, b}));

    // A failed open does not reach the list.
    prompts.queueOpenFile(file(QStringLiteral("fehlt.qovnet")));
    prompts.queueAnswer(MsgAnswer::Ok);
    cmdOpenProject(pd);
    QCOMPARE(recentFiles().first(), file(QStringLiteral("F.qovnet")));
}

void TestProjectCommands::appExportGate_data()
{
    // The text is what the project file gave as its version. The limit lies above 911 and not
    // above 920.
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("800") << "800" << false;
    QTest::newRow("900") << "900" << false;
    QTest::newRow("910") << "910" << false;
    QTest::newRow("911") << "911" << false;
    QTest::newRow("920") << "920" << true;
    // The dotted form must count as newer than "920"; read as a plain 14 it would be refused.
    QTest::newRow("14.001") << "14.001" << true;
}

void TestProjectCommands::appExportGate()
{
    QFETCH(QString, version);
    QFETCH(bool, allowed);
    test::ScriptedPrompts prompts;
    // The title is set here because the refusal quotes it word for word.
    m_pd->ProgramTitle = QStringLiteral("<<TERAVIN Setup Rondell 14.001>>");
    m_pd->FileVersionText = version;
    // A reply is queued only where a box is expected. The count below makes sure that an allowed
    // export shows none.
    if (!allowed)
        prompts.queueAnswer(MsgAnswer::Ok);
    QCOMPARE(appExportAllowed(*m_pd), allowed);
    QCOMPARE(prompts.shown().size(), allowed ? 0 : 1);
    if (!allowed) {
        QCOMPARE(prompts.shown().first().title, QStringLiteral("Information"));
        QCOMPARE(prompts.shown().first().text,
                 QStringLiteral("Wenn Sie die neuen Funktionen von <<TERAVIN Setup Rondell 14.001>> nutzen möchten, "
                                "wählen Sie 'Speichern unter' und den neusten Dateityp. Achtung: Das Betriebssystem "
                                "des Masters muss auf die Version 9.2 aufgerüstet werden."));
    }
}

void TestProjectCommands::descriptorAndTransferFiles()
{
    test::ScriptedPrompts prompts;
    m_pd->DescriptorFilePath = file(QStringLiteral("app.xml"));
    // Contains a lone 0xE4 byte, which is not valid UTF-8. The file must hold it unchanged, so the
    // bytes may not pass through a UTF-8 conversion on the way.
    m_pd->DescriptorXmlText = QByteArray("<?xml version=\"1.0\"?>\r\n<a>\xe4</a>");
    QVERIFY(WriteAppDescriptorFile(*m_pd));
    QCOMPARE(readBytes(file(QStringLiteral("app.xml"))), m_pd->DescriptorXmlText);

    m_pd->MasterFileSavePath = file(QStringLiteral("vom_master.qovnet"));
    // Text is written with one byte for the "ä", and a line end is added after the last line.
    // WriteAppDescriptorFile above adds nothing.
    QVERIFY(WriteTransferFile(*m_pd, QStringLiteral("Zeile ä\r\nEnde")));
    QCOMPARE(readBytes(file(QStringLiteral("vom_master.qovnet"))), QByteArray("Zeile \xe4\r\nEnde\r\n"));
    // The same function given bytes leaves them as they are, but still adds the closing line end.
    QVERIFY(WriteTransferFile(*m_pd, m_pd->DescriptorXmlText));
    QCOMPARE(readBytes(file(QStringLiteral("vom_master.qovnet"))), m_pd->DescriptorXmlText + "\r\n");
    QCOMPARE(prompts.shown().size(), 0);
}

void TestProjectCommands::fileForOtherWindowsThatCannotBeWritten()
{
    test::ScriptedPrompts prompts;
    m_pd->ProjectPath = file(QStringLiteral("bleibt"));
    // The folder "fehlt" is never made, so neither file can be created. Each call shows its own
    // box, with its own function name in the title.
    m_pd->DescriptorFilePath = file(QStringLiteral("fehlt/app.xml"));
    m_pd->MasterFileSavePath = file(QStringLiteral("fehlt/setup.qovnet"));
    prompts.queueAnswer(MsgAnswer::Ok);
    prompts.queueAnswer(MsgAnswer::Ok);
    QVERIFY(!WriteAppDescriptorFile(*m_pd));
    QVERIFY(!WriteTransferFile(*m_pd, QStringLiteral("x")));
    QCOMPARE(titles(prompts), (QStringList{QStringLiteral("WriteAppDescriptorFile: Fehler 75"),
                                           QStringLiteral("WriteTransferFile: Fehler 75")}));
    // The ending leaves out the hint at 'Projekt speichern unter...' that a failed project save
    // gives, since these files are not the project.
    QVERIFY(prompts.shown().first().text.endsWith(
        QStringLiteral(". Die Datei mit diesem Namen ist möglicherweise schreibgeschützt. Speichern Sie sie mit "
                       "einem anderen Namen oder in einen anderen Ordner.")));
    // A failure here does not touch the project's name. A failed SaveProjectFile, in contrast,
    // makes the project untitled.
    QCOMPARE(m_pd->ProjectPath, file(QStringLiteral("bleibt")));
}

void TestProjectCommands::fileAttributes()
{
    const QString normal = file(QStringLiteral("normal.txt"));
    const QString locked = file(QStringLiteral("gesperrt.txt"));
    // Opening for writing is enough to create an empty file, and the QFile closes it at the end of
    // each pass, before the permissions are changed.
    for (const QString &p : {normal, locked}) {
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QFile::setPermissions(locked, QFileDevice::ReadOwner);
    QCOMPARE(GetFileAttributesOfPath(normal), AttributeNormal);
    QCOMPARE(GetFileAttributesOfPath(locked), AttributeReadOnly);
    QCOMPARE(GetFileAttributesOfPath(m_dir->path()), AttributeDirectory);
    QCOMPARE(GetFileAttributesOfPath(file(QStringLiteral("fehlt"))), AttributesFailed);
    // A bare name is not looked up in the test's folder, so the query fails although "normal.txt"
    // exists there.
    QCOMPARE(GetFileAttributesOfPath(QStringLiteral("normal.txt")), AttributesFailed);
    QVERIFY(isReadOnlyFile(locked));
    QVERIFY(!isReadOnlyFile(normal));
    // A path that is not there must not count as read-only: the failed query is a result of its
    // own and not a set of attributes.
    QVERIFY(!isReadOnlyFile(file(QStringLiteral("fehlt"))));
    QVERIFY(!IsNtPlatform());
}

// Runs with a QCoreApplication and needs no display, which is possible because the commands put
// their questions to the scripted service and open no real dialogs.
QTEST_GUILESS_MAIN(TestProjectCommands)
#include "tst_projectcommands.moc"
