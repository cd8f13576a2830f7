// The start and end of the program without windows: the command line, the
// title, caption and status texts, the notes counter, the two settings, the
// shut-down questions, the log-out, the web addresses and the scroll-bar
// layout.

#include "shell/commandline.h"
#include "core/factory.h"
#include "core/files.h"
#include "projectfile/opendispatch.h"
#include "projectfile/projectcommands.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "shell/startup.h"
#include "core/version.h"
#include "core/logger.h"
#include "projectfile/projectfile.h"
#include "projectfile/recentfiles.h"
#include "support/oldfilebuilder.h"
#include "support/oldfilebuilder10.h"
#include "support/oldfilebuilder8.h"
#include "support/scriptedprompts.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace qov;
using platform::MsgAnswer;

using Options = QMap<QString, QString>;
// QTest keeps table values in QVariant, which needs both types declared here. The alias Options is
// required as well: the comma in QMap<QString, QString> would split the macro's argument in two.
Q_DECLARE_METATYPE(Options)
Q_DECLARE_METATYPE(qov::platform::MsgAnswer)

namespace {

// Answers as an installer who keeps no backup and reads on: No to the
// conversion question, Ok to every other box; the open dialog gives the
// one file. Records every box.
class ReadingOnPrompts final : public platform::Prompts {
public:
    // Construction registers the object as the prompts in use and destruction leaves none
    // registered. Two of them must therefore not overlap: when the inner one died, the outer one
    // would no longer be asked.
    explicit ReadingOnPrompts(QString file) : m_file(std::move(file)) { platform::setPrompts(this); }
    ~ReadingOnPrompts() override { platform::setPrompts(nullptr); }
    QStringList shown;

    MsgAnswer message(const platform::MessageRequest &r) override
    {
        // Title and text go into one string, so two runs can be compared as plain lists, order of
        // the boxes included, and a box can be recognised by how its string begins.
        shown.append(r.title + QStringLiteral(" | ") + r.text);
        // The conversion question is told apart by its buttons, not by its text. Another box with
        // Yes, No and Cancel would get the answer No as well.
        return r.buttons == platform::MsgButtons::YesNoCancel ? MsgAnswer::No : MsgAnswer::Ok;
    }
    void beep() override {}
    QString openFileName(const platform::FileRequest &) override { return m_file; }
    QString saveFileName(const platform::FileRequest &) override { return QString(); }
    void progress(const QString &, int, int) override {}
    void progressDone() override {}

private:
    QString m_file;
};

// What an open left: the boxes, the project's state and its whole content
// as the program would store it.
struct OpenedState {
    // Plain copies, so they outlive the model and the prompts they were taken from.
    QStringList boxes;
    // The order is fixed by openedState: path, extension, file version, modified, loaded, message
    // text. The test reads entries 0, 1 and 4 by position, so a new entry belongs at the end.
    QStringList state;
    QString content;
};

// Takes the snapshot that bothRoadsOpenFilesAlike compares. It has to run before the next model is
// prepared, because that empties the shared message text.
OpenedState openedState(ProjectData &pd, const ReadingOnPrompts &prompts)
{
    OpenedState s;
    s.boxes = prompts.shown;
    s.state = {pd.ProjectPath, pd.ProjectExtension, pd.FileVersionText, QString::number(pd.ProjectModified),
               QString::number(pd.ProjectLoaded), MessageText::text()};
    // Generating comes last, so nothing it changes or shows can slip into the boxes and state
    // copied above. If it fails, the content stays empty.
    if (generate_SetupFile_2(pd))
        s.content = pd.ProjectFileText;
    return s;
}

}  // namespace

// The private slots share one fixture: a temporary folder, a settings store and a freshly reset
// model. QTest calls init and cleanup around each data row, so rows don't see one another's files,
// settings or model changes.
class TestShellStartup : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void commandLine_data();
    void commandLine();
    void commandLineOpensExistingFile();
    void commandLineWithMissingFileFallsBack_data();
    void commandLineWithMissingFileFallsBack();
    void relativeNamesBecomeAbsolute();
    void bothRoadsOpenFilesAlike_data();
    void bothRoadsOpenFilesAlike();
    void noProjectFileAtStartLeavesTheEmptyProject_data();
    void noProjectFileAtStartLeavesTheEmptyProject();

    void titleCaptionAndStatus();
    void msaPanels_data();
    void msaPanels();
    void notesCounter_data();
    void notesCounter();

    void settings_data();
    void settings();
    void clockSetValues();

    void shutdownQuestions_data();
    void shutdownQuestions();
    void logOut_data();
    void logOut();
    void weatherStation();

    void masterAddress_data();
    void masterAddress();
    void onlyWebAddressesOpen_data();
    void onlyWebAddressesOpen();

    void scrollLayout_data();
    void scrollLayout();

    void startWindowChoices();

private:
    // Held by pointer so that init can build new ones for each row and cleanup can drop them at a
    // chosen moment.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<test::TempSettings> m_settings;
    std::unique_ptr<ProjectData> m_pd;
    // Stores the model with these notes under name + ".qovnet" in the
    // temporary folder, then resets it.
    void saveAndReset(const QString &name, const QString &notes);
};

// Gives a test a file on disk that was written by the program's own saving, together with a model
// that no longer holds its content. Notes found in the model later must therefore have been read
// from the file. The saved file also becomes the first of the recent files, which
// startWindowChoices relies on.
void TestShellStartup::saveAndReset(const QString &name, const QString &notes)
{
    ProjectData &pd = *m_pd;
    // The model keeps path and extension apart, so the name goes in without ".qovnet"; with it,
    // the file would carry the extension twice.
    pd.ProjectPath = m_dir->filePath(name);
    pd.ProjectExtension = QStringLiteral(".qovnet");
    pd.ProjectNotes = notes;
    QCOMPARE(SaveProjectFile(pd), SaveOutcome::Written);
    ResetProjectData(pd);
}

// The temporary settings are in place before the model is built and reset, so whatever those steps
// read comes from the test's own store. Tests that set no values of their own, such as
// titleCaptionAndStatus, check the defaults left here.
void TestShellStartup::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_settings = std::make_unique<test::TempSettings>();
    m_pd = std::make_unique<ProjectData>();
    ResetProjectData(*m_pd);
}

// Takes things down in the reverse order of init: the model first, then the settings, and the
// folder with its files last.
void TestShellStartup::cleanup()
{
    m_pd.reset();
    m_settings.reset();
    m_dir.reset();
}

// The value of -o is the whole next argument, as file names may hold blanks and minus signs. The
// value of another option ends at the first blank or minus. Keys are stored without their minus.
void TestShellStartup::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Options>("options");

    QTest::newRow("none") << QStringList() << Options();
    QTest::newRow("-o file") << QStringList{"-o", "/p/haus.qovnet"} << Options{{"o", "/p/haus.qovnet"}};
    QTest::newRow("-o with blank and minus") << QStringList{"-o", "/p/Haus Nord-Ost.qovnet"}
                                             << Options{{"o", "/p/Haus Nord-Ost.qovnet"}};
    QTest::newRow("-o without blank is no option") << QStringList{"-o/p/haus.qovnet"} << Options();
    // With no argument after it, -o leaves no entry at all, not an entry with an empty value.
    QTest::newRow("-o as the last argument") << QStringList{"-o"} << Options();
    QTest::newRow("other option") << QStringList{"-log", "3"} << Options{{"log", "3"}};
    // "a b" is cut at the blank, leaving "a"; the rest "b" does not turn into an option or a
    // second value.
    QTest::newRow("other option cut at blank") << QStringList{"-x", "a b"} << Options{{"x", "a"}};
    QTest::newRow("other option cut at minus") << QStringList{"-x", "a-b"} << Options{{"x", "a"}};
    // The next argument starts with a minus, so the value of x ends before its first character and
    // is stored empty. The same argument then counts as the option -o with the value "f".
    QTest::newRow("empty value before next option") << QStringList{"-x", "-o", "f"} << Options{{"x", ""}, {"o", "f"}};
    // The value "-f-" begins with a minus and is still taken whole, since it follows -o. Reading
    // goes on after it, so -v is found as usual.
    QTest::newRow("option after the file") << QStringList{"-o", "-f-", "-v", "2"} << Options{{"o", "-f-"}, {"v", "2"}};
    QTest::newRow("keys keep their case") << QStringList{"-O", "x"} << Options{{"O", "x"}};
    // A later repeat does not overwrite: v stays "1" though "2" follows. The row below shows the
    // same for -o, whose value is read by its own rule.
    QTest::newRow("first of a repeat counts") << QStringList{"-v", "1", "-v", "2"} << Options{{"v", "1"}};
    QTest::newRow("-o repeated") << QStringList{"-o", "erste", "-o", "zweite"} << Options{{"o", "erste"}};
}

void TestShellStartup::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(Options, options);
    QCOMPARE(parseCommandLine(arguments), options);
}

// The file name has a blank and a minus, so the whole way is covered: parsing must keep the name
// in one piece for the opening to find the file.
void TestShellStartup::commandLineOpensExistingFile()
{
    test::ScriptedPrompts prompts;
    ProjectData &pd = *m_pd;
    saveAndReset(QStringLiteral("Haus Nord-Ost"), QStringLiteral("vom Befehl"));
    // Emptied so that the extension compared below must come from the opening and not from what
    // the reset left.
    pd.ProjectExtension.clear();

    const QString path = m_dir->filePath(QStringLiteral("Haus Nord-Ost.qovnet"));
    QVERIFY(openFromCommandLine(pd, {QStringLiteral("-o"), path}));
    QCOMPARE(pd.CommandLineOptions.value(QStringLiteral("o")), path);
    // Opening from the command line switches the load progress on; openRecentFile leaves it at 0,
    // as startWindowChoices checks.
    QCOMPARE(pd.ShowLoadProgress, std::int16_t(1));
    QCOMPARE(pd.ProjectNotes, QStringLiteral("vom Befehl"));
    QCOMPARE(pd.ProjectPath + pd.ProjectExtension, path);
    QCOMPARE(pd.ProjectLoaded, std::int16_t(1));
}

void TestShellStartup::commandLineWithMissingFileFallsBack_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Options>("left");
    // The option o is dropped when its file does not exist, while the other options stay in the
    // model.
    QTest::newRow("missing file") << QStringList{"-o", "/nirgends/haus.qovnet", "-v", "1"} << Options{{"v", "1"}};
    QTest::newRow("no option o") << QStringList{"-v", "1"} << Options{{"v", "1"}};
}

// A false result tells the caller that there was nothing to open. This happens without a box, both
// for a file that does not exist and for arguments without -o.
void TestShellStartup::commandLineWithMissingFileFallsBack()
{
    QFETCH(QStringList, arguments);
    QFETCH(Options, left);
    test::ScriptedPrompts prompts;
    m_pd->ProjectPath = QStringLiteral("vorher");
    const bool hasO = arguments.contains(QStringLiteral("-o"));
    QVERIFY(!openFromCommandLine(*m_pd, arguments));
    QCOMPARE(m_pd->CommandLineOptions, left);
    // An -o whose file does not exist has emptied the path, whereas without -o the path is not
    // touched. The value "vorher" set above makes the two cases distinguishable.
    QCOMPARE(m_pd->ProjectPath, hasO ? QString() : QStringLiteral("vorher"));
    QCOMPARE(prompts.shown().size(), 0);
}

// The command line and the file window's Open read a file the same way:
// the same question, the same boxes, the same model; a file that is read
// keeps its name as chosen and leads the recent files under it.
void TestShellStartup::bothRoadsOpenFilesAlike_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    // Says whether the first box must be the conversion question. For rows with false, other boxes
    // may still appear.
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("refusal");  // the refusal's words after the file's name

    test::OldFile8::Options o8;
    o8.used = {0};
    o8.version = QStringLiteral("800");
    test::OldFile8 v800(o8);
    // The index 4 * 9 + 2 is 38. The letter put there must not stop the loading: this row still
    // expects the file to be loaded, and both roads to show the same boxes.
    v800.lines(test::OldFile8::ClockParams)[4 * 9 + 2] = QStringLiteral("x");
    QTest::newRow("800, a value it cannot use") << "Alt.qov" << v800.bytes() << true << true << QString();
    o8.version = QStringLiteral("920");
    QTest::newRow("920") << "Alt.qov" << test::OldFile8(o8).bytes() << true << true << QString();

    test::OldFile10::Options o10;
    o10.used = {0};
    o10.version = 10532;
    test::OldFile10 v10(o10);
    v10.lines(test::OldFile10::General)[1] = QStringLiteral("x");
    QTest::newRow("10532, a value it cannot use") << "Alt.qov" << v10.bytes() << true << true << QString();
    o10.version = 10599;
    // Same damage as in the row for 10532, but here the file is neither asked about nor loaded.
    // The refusal text is left empty, so the number and wording of the boxes are not pinned down;
    // the two roads must still agree on boxes, state and content.
    test::OldFile10 v10late(o10);
    v10late.lines(test::OldFile10::General)[1] = QStringLiteral("x");
    QTest::newRow("10599, a value it cannot use") << "Alt.qov" << v10late.bytes() << false << false << QString();

    test::OldFile v11(11150);
    v11.lines(3)[1] = QStringLiteral("abc");
    QTest::newRow("11150, a value it cannot use") << "Alt.qov" << v11.bytes() << true << true << QString();
    QTest::newRow("11102") << "Alt.qov" << test::OldFile(11102).bytes() << true << true << QString();
    QTest::newRow("12109") << "Alt.qov" << test::OldFile(12109).bytes() << true << true << QString();

    QFile example(QStringLiteral(QOV_TEST_DATA_DIR "/../../examples/Haus.qovnet"));
    QVERIFY(example.open(QIODevice::ReadOnly));
    // The capitals check that the extension is accepted in either case and that the name is kept
    // as written, since the path is later compared exactly.
    QTest::newRow("the example in capitals") << "HAUS2.QOVNET" << example.readAll() << false << true << QString();
    // The length 16 is given because the bytes hold NULs: 8 bytes of signature, 4 with three NULs,
    // and 4 letters. Without it the array would end at the first NUL, after 8 bytes.
    QTest::newRow("a picture") << "bild.png" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << false << false
                               << "\" ist keine Projektdatei";
}

// Opens the same file twice, first through the file window's command and then through the command
// line. Each run has its own prompts and its own model, so the second cannot profit from the
// first; the snapshots are compared after both have finished.
void TestShellStartup::bothRoadsOpenFilesAlike()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, asked);
    QFETCH(bool, loaded);
    QFETCH(QString, refusal);
    const QString path = m_dir->filePath(name);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();

    // Builds the same starting point for both roads. The message text does not belong to the
    // model, so it is emptied here too; otherwise the second run would start with the messages of
    // the first.
    auto freshModel = [this] {
        auto pd = std::make_unique<ProjectData>();
        ResetProjectData(*pd);
        SetProgramTitle(*pd);
        pd->DefaultFolder = m_dir->path();
        MessageText::setText(QString());
        return pd;
    };

    OpenedState fromWindow;
    {
        // Both blocks use the seed 7, so identifiers drawn while opening come out alike and the
        // contents can be compared. It stands before the model is built, so that whatever the
        // reset draws is covered as well.
        const test::FixedRandom guids(7);
        ReadingOnPrompts prompts(path);
        const std::unique_ptr<ProjectData> pd = freshModel();
        // The window road starts with the untitled project already named. The command line road
        // gets no such name, yet path and extension must be equal afterwards, also for a file that
        // is not loaded.
        pd->ProjectPath = QStringLiteral("Namenlos");
        pd->ProjectExtension = QStringLiteral(".qovnet");
        // The file window closes for each row, whether the file was loaded or refused.
        QCOMPARE(cmdOpenProject(*pd), FileWindowAfter::Close);
        fromWindow = openedState(*pd, prompts);
    }
    OpenedState fromCommandLine;
    {
        const test::FixedRandom guids(7);
        ReadingOnPrompts prompts(path);
        const std::unique_ptr<ProjectData> pd = freshModel();
        // True is expected for refused files too: the result says that a file was there to open,
        // not that it was loaded.
        QVERIFY(openFromCommandLine(*pd, {QStringLiteral("-o"), path}));
        fromCommandLine = openedState(*pd, prompts);
    }

    QCOMPARE(fromCommandLine.boxes, fromWindow.boxes);
    QCOMPARE(fromCommandLine.state, fromWindow.state);
    // A refused file leaves each road's own fresh model, whose project
    // identifier differs from the one issued just before it.
    QVERIFY(!refusal.isEmpty() || fromCommandLine.content == fromWindow.content);
    // Reads as an implication: if the question is expected, there must be at least one box.
    QVERIFY(!fromWindow.boxes.isEmpty() || !asked);
    // Works in both directions: the first box is the backup question exactly when the row says so.
    // The recorded strings begin with the box's title, hence the check on the start.
    QCOMPARE(!fromWindow.boxes.isEmpty() && fromWindow.boxes.first().startsWith(QStringLiteral("Datei sichern")),
             asked);
    // Entry 4 is ProjectLoaded, stored as text.
    QCOMPARE(fromWindow.state.at(4), loaded ? QStringLiteral("1") : QStringLiteral("0"));
    if (loaded) {
        QCOMPARE(fromWindow.state.at(0) + fromWindow.state.at(1), path);
        // value(0) gives an empty string for an empty list, so the comparison fails cleanly
        // instead of reading past the end.
        QCOMPARE(recentFiles().value(0), path);
    }
    if (!refusal.isEmpty()) {
        QCOMPARE(fromWindow.boxes.size(), 1);
        // The refusal text in the table starts with the closing quotation mark, so this looks for
        // the full path in quotation marks followed directly by the expected words.
        QVERIFY2(fromWindow.boxes.first().contains(QLatin1Char('"') + path + refusal),
                 qPrintable(fromWindow.boxes.first()));
    }
}

// At start-up an empty, write-protected file named on the command line or
// in the recent files is refused by name, and so is a write-protected
// folder that cannot be opened at all; the program goes on with the empty
// untitled project, not marked read-only.
void TestShellStartup::noProjectFileAtStartLeavesTheEmptyProject_data()
{
    // The two columns cross both ways of opening at start-up with both kinds of entry, a file and
    // a folder, which gives the four rows.
    QTest::addColumn<bool>("commandLine");
    QTest::addColumn<bool>("folder");
    QTest::newRow("command line") << true << false;
    QTest::newRow("recent files") << false << false;
    QTest::newRow("command line, a folder") << true << true;
    QTest::newRow("recent files, a folder") << false << true;
}

void TestShellStartup::noProjectFileAtStartLeavesTheEmptyProject()
{
    QFETCH(bool, commandLine);
    QFETCH(bool, folder);
    const QString path = m_dir->filePath(QStringLiteral("leer.qovnet"));
    if (folder) {
        QVERIFY(QDir().mkdir(path));
        // The owner keeps the right to read and enter the folder but not to write. The project
        // name thus belongs to something that exists and is write-protected, yet is no file.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    } else {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    }
    // Checks the setup: if the entry did not count as write-protected, finding ProjectReadOnly at
    // 0 below would prove nothing.
    QVERIFY(isReadOnlyFile(path));

    test::ScriptedPrompts prompts;
    prompts.queueAnswer(MsgAnswer::Ok);
    ProjectData &pd = *m_pd;
    if (commandLine) {
        // The result is true because something exists under that name, unlike in
        // commandLineWithMissingFileFallsBack, where nothing does.
        QVERIFY(openFromCommandLine(pd, {QStringLiteral("-o"), path}));
    } else {
        m_settings->store().setValue(QStringLiteral("last_file_0"), path);
        // The results differ by how far the opening got: a folder cannot be opened as a file,
        // while the empty file opens but holds no project.
        QCOMPARE(openRecentFile(pd, 0), folder ? OpenResult::NotOpened : OpenResult::NotAProjectFile);
    }
    QCOMPARE(prompts.shown().size(), 1);
    const platform::MessageRequest &box = prompts.shown().first();
    // The folder fails inside open_file and is reported as error 75; the empty file gets an
    // ordinary information box. Both texts must name the path in quotation marks.
    QCOMPARE(box.title, folder ? QStringLiteral("open_file: Fehler 75") : QStringLiteral("Information"));
    QVERIFY2(box.text.contains(QStringLiteral("\"") + path + QStringLiteral("\"")), qPrintable(box.text));
    QCOMPARE(pd.ProjectPath, QStringLiteral("Namenlos"));
    QCOMPARE(pd.ProjectExtension, QStringLiteral(".qovnet"));
    QCOMPARE(pd.ProjectReadOnly, std::int16_t(0));
    QCOMPARE(pd.ProjectLoaded, std::int16_t(0));
    // Gives the write permission back, so that cleanup does not have to delete a write-protected
    // entry.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The working folder belongs to the whole process. The test moves it twice into its temporary
// folder and out again, and in the end puts back the one it found.
void TestShellStartup::relativeNamesBecomeAbsolute()
{
    test::ScriptedPrompts prompts;
    ProjectData &pd = *m_pd;
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("examples")));
    saveAndReset(QStringLiteral("examples/Haus"), QStringLiteral("relativ"));
    const QString absolute = QDir(m_dir->path()).filePath(QStringLiteral("examples/Haus.qovnet"));
    pd.ProjectExtension.clear();

    const QString started = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    // The result is kept and checked after the working folder has moved on. A failing check would
    // otherwise leave the process inside a folder that cleanup deletes.
    const bool opened = openFromCommandLine(pd, {QStringLiteral("-o"), QStringLiteral("examples/Haus.qovnet")});
    // The file window later moves the working folder elsewhere.
    QVERIFY(QDir::setCurrent(QDir::tempPath()));
    QVERIFY(opened);
    QCOMPARE(pd.ProjectPath + pd.ProjectExtension, absolute);
    QCOMPARE(recentFiles().at(0), absolute);
    QCOMPARE(pd.ProjectNotes, QStringLiteral("relativ"));
    // The working folder is now a different one. Had the model kept the relative name, saving
    // would have aimed at "examples" below the system's temporary folder; the next check makes
    // sure that nothing appeared there.
    QCOMPARE(SaveProjectFile(pd), SaveOutcome::Written);
    QVERIFY(!QFileInfo::exists(QDir::temp().filePath(QStringLiteral("examples/Haus.qovnet"))));

    // A relative entry of the list is taken against the working folder of
    // the moment it is chosen, and stored absolute from then on.
    m_settings->store().setValue(QStringLiteral("last_file_1"), QStringLiteral("examples/Haus.qovnet"));
    QVERIFY(QDir::setCurrent(m_dir->path()));
    // Again just stored, until the old working folder is back; only then is it compared.
    const OpenResult fromList = openRecentFile(pd, 1);
    QVERIFY(QDir::setCurrent(started));
    QCOMPARE(fromList, OpenResult::Loaded);
    QCOMPARE(pd.ProjectPath + pd.ProjectExtension, absolute);
    // The absolute name leads the list, while the relative text put into the settings still stands
    // in second place.
    QCOMPARE(recentFiles().mid(0, 2), QStringList({absolute, QStringLiteral("examples/Haus.qovnet")}));
    QCOMPARE(prompts.shown().size(), 0);
}

// Checks the texts on a freshly reset model: the caption with and without the read-only suffix,
// then the five status panels. The blanks at the end of the first and last panel belong to the
// texts.
void TestShellStartup::titleCaptionAndStatus()
{
    ProjectData &pd = *m_pd;
    SetProgramTitle(pd);
    QCOMPARE(pd.ProgramTitle, QStringLiteral("<<TERAVIN Setup Rondell 14.001>>"));
    pd.ProjectPath = QStringLiteral("Namenlos");
    pd.ProjectExtension = QStringLiteral(".qovnet");
    QCOMPARE(mainWindowCaption(pd), QStringLiteral("<<TERAVIN Setup Rondell 14.001>>  -  Hauptmenu  -  Namenlos.qovnet"));
    pd.ProjectReadOnly = 1;
    QCOMPARE(mainWindowCaption(pd),
             QStringLiteral("<<TERAVIN Setup Rondell 14.001>>  -  Hauptmenu  -  Namenlos.qovnet (Schreibgeschützt)"));

    // The address appears with its leading zeros here and in the tool tip; masterWebAppAddress is
    // the one that strips them. The extra parentheses keep the commas inside the braces from
    // splitting the macro's arguments.
    QCOMPARE(statusPanelTexts(pd), (QStringList{QStringLiteral("Ethernet, 192.168.000.000:5001  "),
                                                QStringLiteral("MSA-Klon 1: ---"), QStringLiteral("MSA-Klon 2: ---"),
                                                QStringLiteral("MSA-Switch: ---"),
                                                QStringLiteral("Dateiversion: 14.001  ")}));
    QCOMPARE(masterLinkToolTip(pd), QStringLiteral("192.168.000.000:5001"));
}

void TestShellStartup::msaPanels_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    // -1 stands for no module and is shown as dashes. 0 is an ordinary number and must not be
    // taken for "none".
    QTest::newRow("none") << -1 << "---";
    QTest::newRow("0") << 0 << "0";
    QTest::newRow("5") << 5 << "5";
    QTest::newRow("127") << 127 << "127";
}

void TestShellStartup::msaPanels()
{
    QFETCH(int, value);
    QFETCH(QString, shown);
    // The three fields get the same value, so one row covers panels 1 to 3. Panels 0 and 4 hold
    // the connection and the file version.
    m_pd->MsaKeyModule1 = value;
    m_pd->MsaKeyModule2 = value;
    m_pd->MsaFeedbackModule = value;
    const QStringList panels = statusPanelTexts(*m_pd);
    QCOMPARE(panels.at(1), QStringLiteral("MSA-Klon 1: ") + shown);
    QCOMPARE(panels.at(2), QStringLiteral("MSA-Klon 2: ") + shown);
    QCOMPARE(panels.at(3), QStringLiteral("MSA-Switch: ") + shown);
}

// The caption counts down from 50000. The gauge is the length as a percentage, that is length /
// 500, with halves rounded to the even neighbour: 250 gives 0.5 and becomes 0, 750 gives 1.5 and
// becomes 2, while 251 gives 0.502 and becomes 1.
void TestShellStartup::notesCounter_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("gauge");
    QTest::newRow("empty") << 0 << "Notizen (noch 50000 Zeichen frei)" << 0;
    QTest::newRow("one") << 1 << "Notizen (noch 49999 Zeichen frei)" << 0;
    QTest::newRow("half of a percent") << 250 << "Notizen (noch 49750 Zeichen frei)" << 0;
    QTest::newRow("one and a half") << 750 << "Notizen (noch 49250 Zeichen frei)" << 2;
    QTest::newRow("just over half") << 251 << "Notizen (noch 49749 Zeichen frei)" << 1;
    QTest::newRow("full") << 50000 << "Notizen (noch 0 Zeichen frei)" << 100;
}

void TestShellStartup::notesCounter()
{
    QFETCH(int, length);
    QFETCH(QString, caption);
    QFETCH(int, gauge);
    QCOMPARE(notesFrameCaption(length), caption);
    QCOMPARE(notesGaugeValue(length), gauge);
    QCOMPARE(notesToolTip(), QStringLiteral("Feld für Notizen zu dieser Datei (maximal 50000 Zeichen)"));
}

// The first two columns are what the store holds, the last two what must be read from it. A null
// string means that the entry is not written at all.
void TestShellStartup::settings_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("eventSperr");
    QTest::addColumn<QString>("readFolder");
    QTest::addColumn<int>("readEventSperr");
    // Without stored entries the folder falls back to "C:" and the number to 0.
    QTest::newRow("absent") << QString() << QString() << "C:" << 0;
    QTest::newRow("stored") << "/home/inst/projekte" << "7" << "/home/inst/projekte" << 7;
    QTest::newRow("negative") << "/p" << "-3" << "/p" << -3;
    QTest::newRow("not a number") << "/p" << "ja" << "/p" << 0;
    // 40000 is above 32767, the largest signed 16-bit value. It must be read as 0 and not wrap
    // round to -25536.
    QTest::newRow("beyond 16 bits") << "/p" << "40000" << "/p" << 0;
}

void TestShellStartup::settings()
{
    QFETCH(QString, folder);
    QFETCH(QString, eventSperr);
    QFETCH(QString, readFolder);
    QFETCH(int, readEventSperr);
    platform::SettingsStore &store = m_settings->store();
    // Asks for null, not for empty: an entry with an empty value would be something other than no
    // entry.
    if (!folder.isNull())
        store.setValue(QStringLiteral("standarddir"), folder);
    if (!eventSperr.isNull())
        store.setValue(QStringLiteral("EventSperr"), eventSperr);

    readStartupSettings(*m_pd);
    QCOMPARE(m_pd->DefaultFolder, readFolder);
    QCOMPARE(int(m_pd->EventSperr), readEventSperr);

    // Writing stores what the model holds, not the text that was read. After this an unusable "ja"
    // has become "0", and an absent folder is stored as "C:".
    writeShutdownSettings(*m_pd);
    QCOMPARE(store.value(QStringLiteral("standarddir"), QString()), readFolder);
    QCOMPARE(store.value(QStringLiteral("EventSperr"), QString()), QString::number(readEventSperr));
}

void TestShellStartup::clockSetValues()
{
    // The clock stands still while this object lives. One-digit hours, minutes, seconds, day and
    // month show the padding, and the 5th of March shows that the day comes before the month.
    test::FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(7, 4, 9)));
    setClockSetValues(*m_pd);
    QCOMPARE(m_pd->ClockSetTime, QStringLiteral("07:04:09"));
    QCOMPARE(m_pd->ClockSetDate, QStringLiteral("05.03.2024"));
}

// Yes means "back to the main menu" in both boxes and saves nothing by itself. The first box leads
// to the second only on No, and the program ends only after No twice.
void TestShellStartup::shutdownQuestions_data()
{
    QTest::addColumn<QList<MsgAnswer>>("answers");
    QTest::addColumn<bool>("ends");
    QTest::newRow("Yes") << QList<MsgAnswer>{MsgAnswer::Yes} << false;
    QTest::newRow("Cancel") << QList<MsgAnswer>{MsgAnswer::Cancel} << false;
    QTest::newRow("No, Yes") << QList<MsgAnswer>{MsgAnswer::No, MsgAnswer::Yes} << false;
    QTest::newRow("No, No") << QList<MsgAnswer>{MsgAnswer::No, MsgAnswer::No} << true;
}

void TestShellStartup::shutdownQuestions()
{
    QFETCH(QList<MsgAnswer>, answers);
    QFETCH(bool, ends);
    test::ScriptedPrompts prompts;
    for (MsgAnswer a : answers)
        prompts.queueAnswer(a);
    m_pd->ProjectModified = 1;
    QCOMPARE(confirmShutdown(*m_pd), ends);
    // Ending gives the changes up, so the flag is cleared and a further call would not ask again.
    // In the other cases it stays at 1, and the project still counts as unsaved.
    QCOMPARE(m_pd->ProjectModified, std::int16_t(ends ? 0 : 1));
    // As many boxes as answers: after Yes or Cancel in the first box the second must not appear.
    QCOMPARE(prompts.shown().size(), answers.size());
    // One beep for the whole dialogue, even when two boxes are shown.
    QCOMPARE(prompts.beeps(), 1);
    const platform::MessageRequest &first = prompts.shown().first();
    QCOMPARE(first.title, QStringLiteral("Setup-Datei"));
    QCOMPARE(first.icon, platform::MsgIcon::Question);
    QCOMPARE(first.buttons, platform::MsgButtons::YesNoCancel);
    QCOMPARE(first.text, QStringLiteral("Es existieren ungespeicherte Projektdaten! Speichern?\r\n\r\nMit 'Ja' gelangen "
                                        "Sie zurück ins Hauptmenu und können die Datei wie gewohnt speichern.\r\n\r\n"));
    // Entry 1 exists only in the rows with two answers. The second box has the critical icon and
    // offers no Cancel.
    if (answers.size() > 1) {
        const platform::MessageRequest &second = prompts.shown().at(1);
        QCOMPARE(second.title, QStringLiteral("Setup-Datei"));
        QCOMPARE(second.icon, platform::MsgIcon::Critical);
        QCOMPARE(second.buttons, platform::MsgButtons::YesNo);
        QCOMPARE(second.text, QStringLiteral("Wirklich nicht speichern? Mit 'Ja' gelangen Sie zurück ins Hauptmenu und "
                                             "können die Datei wie gewohnt speichern."));
    }

    // Unmodified: nothing is asked.
    prompts.clear();
    // Reuses the emptied prompts without queueing an answer, since no box is expected.
    m_pd->ProjectModified = 0;
    QVERIFY(confirmShutdown(*m_pd));
    QCOMPARE(prompts.shown().size(), 0);
}

// Only Yes forgets the login. No and Cancel have the same effect and leave the three fields as
// they were.
void TestShellStartup::logOut_data()
{
    QTest::addColumn<MsgAnswer>("answer");
    QTest::addColumn<bool>("forgets");
    QTest::newRow("Yes") << MsgAnswer::Yes << true;
    QTest::newRow("No") << MsgAnswer::No << false;
    QTest::newRow("Cancel") << MsgAnswer::Cancel << false;
}

void TestShellStartup::logOut()
{
    QFETCH(MsgAnswer, answer);
    QFETCH(bool, forgets);
    test::ScriptedPrompts prompts;
    prompts.queueAnswer(answer);
    // Values that differ from the forgotten state, so that clearing and keeping can be told apart.
    m_pd->MasterUser = QStringLiteral("admin");
    m_pd->MasterPassword = QStringLiteral("geheim");
    m_pd->MasterVersionState = 2;
    askLogOut(*m_pd);
    const platform::MessageRequest &box = prompts.shown().first();
    QCOMPARE(box.title, QStringLiteral("Löschen"));
    QCOMPARE(box.defaultButton, 2);
    QCOMPARE(box.buttons, platform::MsgButtons::YesNoCancel);
    QCOMPARE(box.icon, platform::MsgIcon::Question);
    QCOMPARE(m_pd->MasterUser, forgets ? QString() : QStringLiteral("admin"));
    QCOMPARE(m_pd->MasterPassword, forgets ? QString() : QStringLiteral("geheim"));
    // The version state goes back to 0 together with user and password, so nothing of the old
    // login stays behind in the model.
    QCOMPARE(m_pd->MasterVersionState, std::int16_t(forgets ? 0 : 2));
}

// Type 2 means that no weather station is defined: the call says so in a box and returns false.
// Type 0 returns true, and the count of one box at the end shows that it asked nothing more.
void TestShellStartup::weatherStation()
{
    test::ScriptedPrompts prompts;
    m_pd->WeatherStationType = 2;
    prompts.queueAnswer(MsgAnswer::Ok);
    QVERIFY(!weatherStationAvailable(*m_pd));
    QCOMPARE(prompts.shown().first().text, QStringLiteral("In den Optionen ist keine Wetterstation definiert"));
    QCOMPARE(prompts.shown().first().title, QStringLiteral("Information"));
    m_pd->WeatherStationType = 0;
    QVERIFY(weatherStationAvailable(*m_pd));
    QCOMPARE(prompts.shown().size(), 1);
}

// An empty result stands for an address that must not be used. Blanks and slashes are refused
// outright, not cut off, and so are ports outside 1 to 65535. The port is written out even when it
// is 80, the default for http.
void TestShellStartup::masterAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("url");
    QTest::newRow("default") << "192.168.000.000" << 5001 << "http://192.168.0.0:5001";
    // Zero-led parts stay decimal: 010 is ten, not eight.
    QTest::newRow("zero-led") << "192.168.010.008" << 80 << "http://192.168.10.8:80";
    // The zeros are stripped from numeric parts; a host name goes through unchanged.
    QTest::newRow("host name") << "master.local" << 5001 << "http://master.local:5001";
    QTest::newRow("blank in address") << "192.168.1.1 ; rm" << 5001 << "";
    QTest::newRow("path in address") << "evil.example/x?y" << 5001 << "";
    QTest::newRow("port 0") << "192.168.1.1" << 0 << "";
    QTest::newRow("port beyond range") << "192.168.1.1" << 70000 << "";
}

void TestShellStartup::masterAddress()
{
    QFETCH(QString, address);
    QFETCH(int, port);
    QFETCH(QString, url);
    m_pd->MasterAddress = address;
    m_pd->MasterPort = port;
    QCOMPARE(masterWebAppAddress(*m_pd), url);
}

// An empty second column means refused. Only http and https with a host get through; other schemes
// and plain commands do not reach the desktop.
void TestShellStartup::onlyWebAddressesOpen_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("opened");
    QTest::newRow("http") << "http://192.168.0.0:5001" << "http://192.168.0.0:5001";
    QTest::newRow("https") << "https://www.teravin.example" << "https://www.teravin.example";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("file") << "file:///etc/passwd" << "";
    // The scheme is right here, but there is nothing between the slashes and the port, so this row
    // covers the check for the host alone.
    QTest::newRow("no host") << "http://:5001" << "";
    QTest::newRow("command") << "cmd /k ipconfig" << "";
    QTest::newRow("javascript") << "javascript:alert(1)" << "";
}

void TestShellStartup::onlyWebAddressesOpen()
{
    QFETCH(QString, address);
    QFETCH(QString, opened);
    // Takes the place of the desktop while the test runs and records the addresses handed to it.
    test::RecordingDesktop desktop;
    QCOMPARE(openWebAddress(address), !opened.isEmpty());
    // Looks at what was really passed on, not just at the result: a refused address must leave the
    // list empty, an accepted one must arrive once and unchanged.
    QCOMPARE(desktop.urls(), opened.isEmpty() ? QList<QString>() : QList<QString>{opened});
}

// A bar's maximum is how far the frame exceeds the inner size; its small step is a hundredth and
// its large step a tenth of that, rounded and at least 1. For "narrow" this gives 1580 - 1000 =
// 580, then 5.8 rounded to 6, and 58.
void TestShellStartup::scrollLayout_data()
{
    QTest::addColumn<QList<int>>("sizes");  // frame w, h, inner w, h, status, hbar, vbar
    QTest::addColumn<QList<int>>("horizontal");  // visible, max, small, large
    QTest::addColumn<QList<int>>("vertical");
    // A hidden bar has the maximum 0 but still steps of 1.
    QTest::newRow("fits") << QList<int>{800, 600, 1000, 700, 20, 16, 16} << QList<int>{0, 0, 1, 1}
                          << QList<int>{0, 0, 1, 1};
    QTest::newRow("narrow") << QList<int>{1580, 600, 1000, 700, 20, 16, 16} << QList<int>{1, 580, 6, 58}
                            << QList<int>{0, 0, 1, 1};
    QTest::newRow("low") << QList<int>{800, 800, 1000, 700, 20, 16, 16} << QList<int>{0, 0, 1, 1}
                         << QList<int>{1, 100, 1, 10};
    // The maximum 10 gives a small step of 0.1, which rounds to 0 and is raised to 1. The status
    // bar and scroll bar sizes do not enter the maxima: 711 - 700 is 11.
    QTest::newRow("small maxima") << QList<int>{1010, 711, 1000, 700, 20, 16, 16} << QList<int>{1, 10, 1, 1}
                                  << QList<int>{1, 11, 1, 1};
    // Halves go to the even neighbour: 250 / 100 = 2.5 gives 2, 25 / 10
    // gives 2.
    QTest::newRow("halves") << QList<int>{1250, 725, 1000, 700, 20, 16, 16} << QList<int>{1, 250, 2, 25}
                            << QList<int>{1, 25, 1, 2};
    // The frame is far larger than the window, yet no bars are expected: the width 10 is less than
    // a bar's 16, and the height 30 is less than the 20 + 16 for status bar and horizontal bar.
    QTest::newRow("no room for the bars") << QList<int>{2000, 2000, 10, 30, 20, 16, 16} << QList<int>{0, 0, 1, 1}
                                          << QList<int>{0, 0, 1, 1};
}

void TestShellStartup::scrollLayout()
{
    QFETCH(QList<int>, sizes);
    QFETCH(QList<int>, horizontal);
    QFETCH(QList<int>, vertical);
    // The sizes are passed by position, so the order named beside the "sizes" column must match
    // the parameters of computeScrollLayout.
    const ScrollLayout l = computeScrollLayout(sizes[0], sizes[1], sizes[2], sizes[3], sizes[4], sizes[5], sizes[6]);
    // The extra parentheses are needed because the macro would take the commas inside the braces
    // for separators between its arguments.
    QCOMPARE((QList<int>{l.horizontal.visible, l.horizontal.maximum, l.horizontal.smallStep, l.horizontal.largeStep}),
             horizontal);
    QCOMPARE((QList<int>{l.vertical.visible, l.vertical.maximum, l.vertical.smallStep, l.vertical.largeStep}),
             vertical);
}

// Goes through the choices one after another on the same model: a recent file that exists, an
// empty entry, then a start without a file. Each step builds on the state left by the one before,
// so their order matters.
void TestShellStartup::startWindowChoices()
{
    test::ScriptedPrompts prompts;
    ProjectData &pd = *m_pd;
    saveAndReset(QStringLiteral("zuletzt"), QStringLiteral("aus der Liste"));
    // Clears the traces of saving and reset, so that path and loaded flag below can only come from
    // the recent file.
    pd.ProjectPath.clear();
    pd.ProjectLoaded = 0;

    // The settings store was empty at the start, so the file just saved is entry 0.
    QCOMPARE(openRecentFile(pd, 0), OpenResult::Loaded);
    QCOMPARE(pd.ProjectNotes, QStringLiteral("aus der Liste"));
    QCOMPARE(pd.ShowLoadProgress, std::int16_t(0));
    QCOMPARE(pd.ProjectReadOnly, std::int16_t(0));

    // An empty entry opens "Namenlos", which is not there: the project
    // open before stays.
    prompts.queueAnswer(MsgAnswer::Ok);
    QCOMPARE(openRecentFile(pd, 3), OpenResult::NotOpened);
    // value(0) yields an empty request if no box was shown, so the check fails with a message
    // instead of reading past the end.
    QVERIFY2(prompts.shown().value(0).text.startsWith(QStringLiteral("Datei nicht gefunden: ")),
             qPrintable(prompts.shown().value(0).text));
    QCOMPARE(pd.ProjectPath + pd.ProjectExtension, m_dir->filePath(QStringLiteral("zuletzt.qovnet")));
    QCOMPARE(pd.ProjectNotes, QStringLiteral("aus der Liste"));
    QCOMPARE(pd.ProjectLoaded, std::int16_t(1));

    // Unlike the failed opening above, this does replace the project: the notes are gone, the
    // untitled name is set and nothing counts as loaded.
    startWithoutFile(pd);
    QCOMPARE(pd.ProjectPath, QStringLiteral("Namenlos"));
    QCOMPARE(pd.ProjectExtension, QStringLiteral(".qovnet"));
    QCOMPARE(pd.ProjectLoaded, std::int16_t(0));
    QCOMPARE(pd.ProjectNotes, QString());
}

// Runs with a QCoreApplication, so no display is needed; a test that creates widgets does not
// belong in this class.
QTEST_GUILESS_MAIN(TestShellStartup)
#include "tst_shell_startup.moc"
