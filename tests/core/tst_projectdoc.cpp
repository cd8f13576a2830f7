/*
 * Checks the text documentation of a project, first as a string and then as the file written
 * through the save dialog. init() gives each test a reset project and an empty temporary folder;
 * fillSmallProject() adds the entries that small.txt expects. The text is compared with fixture
 * files in the ANSI encoding, byte for byte. The printing tests queue the answers to the dialogs
 * before they call PrintProjectDocumentation(), then check its outcome, the file, the message
 * shown and the fields of the project that must stay unchanged.
 */
#include "core/projectdata.h"
#include "core/projectdoc.h"
#include "core/projectreset.h"
#include "platform/ansi.h"
#include "support/scriptedprompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace qov;
using platform::MsgAnswer;

namespace {

const QString kTitle = QStringLiteral("<<TERAVIN Setup Rondell 14.001>>");

// The file is read without the Text flag, so its CRLF line ends stay as they are. A file that
// cannot be opened gives an empty array, which documentMatchesFixture() rules out before it
// compares. QOV_TEST_DATA_DIR must expand to a string literal, since it is joined to the path by
// the preprocessor's literal concatenation.
QByteArray fixture(const QString &name)
{
    QFile f(QStringLiteral(QOV_TEST_DATA_DIR "/projectdoc/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Forwards to the scripted prompts and keeps the last file request, so a
// test can see what the save dialog was asked to propose.
class RecordingFilePrompts final : public platform::Prompts {
public:
    // Takes the place of the current prompts for its lifetime. The inner prompts must outlive it,
    // so a test declares them first; the destructor then puts them back while they still exist.
    explicit RecordingFilePrompts(test::ScriptedPrompts &inner) : m_inner(inner) { platform::setPrompts(this); }
    ~RecordingFilePrompts() override { platform::setPrompts(&m_inner); }

    platform::MsgAnswer message(const platform::MessageRequest &r) override { return m_inner.message(r); }
    void beep() override { m_inner.beep(); }
    QString openFileName(const platform::FileRequest &r) override { return m_inner.openFileName(r); }
    QString saveFileName(const platform::FileRequest &r) override
    {
        // Keeps a copy, because the request is a reference that need not outlive the call.
        last = r;
        ++saveDialogs;
        return m_inner.saveFileName(r);
    }
    void progress(const QString &label, int value, int maximum) override { m_inner.progress(label, value, maximum); }
    void progressDone() override { m_inner.progressDone(); }

    platform::FileRequest last;
    int saveDialogs = 0;

private:
    test::ScriptedPrompts &m_inner;
};

}  // namespace

class TestProjectDoc : public QObject {
    Q_OBJECT
private slots:
    void init();

    void documentMatchesFixture_data();
    void documentMatchesFixture();
    void notes_data();
    void notes();

    void printWritesTheFile();
    void printReplacesAnExistingFile();
    void cancelWritesNothing();
    void failedWriteKeepsTheProject();

private:
    void fillSmallProject();

    std::unique_ptr<ProjectData> m_pd;
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Qt Test calls this before each test and each data row, so no row sees the changes of another.
// Replacing m_dir also deletes the previous temporary folder with its files.
void TestProjectDoc::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // Declared ahead of ResetProjectData() so that it is in place during the reset; it goes out of
    // scope when init() ends.
    test::FixedRandom random;
    m_pd = std::make_unique<ProjectData>();
    ResetProjectData(*m_pd);
    // These fields are set after the reset so that it cannot overwrite them.
    m_pd->ProjectPath = QStringLiteral("Namenlos");
    m_pd->ProjectExtension = QStringLiteral(".qovnet");
    m_pd->ProgramTitle = kTitle;
    m_pd->DefaultFolder = m_dir->path();
}

// The values belong to small.txt, so a change here needs the same change in that fixture. Entries
// are spread over the first, an inner and the last index of a table where possible, such as dimmer
// channels 0, 9 and 127.
void TestProjectDoc::fillSmallProject()
{
    ProjectData &d = *m_pd;
    d.ProjectPath = QStringLiteral("/home/installateur/Projekte/Villa Sonnenhang");
    d.array_TimerText[3] = QStringLiteral("Treppenhaus");
    d.array_TimerText[63] = QStringLiteral("Garage Tor");
    // Module 5, channel 3 is entry 5 * 8 + 3 = 43.
    d.array_SwitchOutputName[regOutputIndex(5, 3)] = QStringLiteral("Küche");
    d.array_SwitchOutputRestart[regOutputIndex(5, 3)] = 1;
    d.array_SwitchOutputName[0] = QStringLiteral("Flur");
    d.array_SwitchOutputRestart[0] = 2;
    d.array_SwitchOutputName[9] = QStringLiteral("Bad");
    d.array_SwitchOutputRestart[9] = 7;
    d.array_DimmerOutputName[dimmerChannelIndex(2, 1)] = QStringLiteral("Esszimmer");
    d.array_iniDim_Betriebsart[dimmerChannelIndex(2, 1)] = 1;
    d.array_DimmerRestartLevel[dimmerChannelIndex(2, 1)] = 40;
    d.array_DimmerOutputName[0] = QStringLiteral("Wohnen");
    d.array_DimmerOutputName[127] = QStringLiteral("Terrasse");
    d.array_iniDim_Betriebsart[127] = 5;
    d.array_DimmerRestartLevel[127] = 1;
    d.array_ClockEntryText[0] = QStringLiteral("Morgen");
    d.array_ClockEntryTime[0] = QStringLiteral("06.15.00");
    d.array_ClockEntryText[clockEntryIndex(15, 7, 1)] = QStringLiteral("Nacht");
    d.array_ClockEntryTime[clockEntryIndex(15, 7, 1)] = QStringLiteral("22.30.00");
    d.array_SequencerDate[2] = QStringLiteral("01.04.");
    d.array_LegacySequencerRowKind[2] = 1;
    d.array_LegacySequencerRowFlagA[2] = 1;
    // The line break checks that notes go into the text unchanged, and the umlaut that it is
    // encoded as ANSI.
    d.ProjectNotes = QStringLiteral("Zeile 1\r\nZeile 2 mit Ä");
}

void TestProjectDoc::documentMatchesFixture_data()
{
    QTest::addColumn<bool>("small");
    QTest::addColumn<QString>("file");
    QTest::newRow("untitled empty project") << false << QStringLiteral("untitled_empty.txt");
    QTest::newRow("small project") << true << QStringLiteral("small.txt");
}

// Compares in three steps, from the most readable failure to the strictest: line by line with the
// line number, then the number of lines, then the encoded bytes.
void TestProjectDoc::documentMatchesFixture()
{
    QFETCH(bool, small);
    QFETCH(QString, file);
    if (small)
        fillSmallProject();
    const QByteArray expected = fixture(file);
    QVERIFY(!expected.isEmpty());

    const QString text = ProjectDocumentationText(*m_pd);

    const QStringList want = platform::fromAnsi(expected).split(QStringLiteral("\r\n"));
    const QStringList got = text.split(QStringLiteral("\r\n"));
    // Stops at the shorter list so that neither index runs out of range; surplus lines are caught
    // by the size comparison after the loop.
    for (int i = 0; i < std::min(want.size(), got.size()); ++i)
        QVERIFY2(got[i] == want[i], qPrintable(QStringLiteral("line %1: \"%2\" instead of \"%3\"")
                                                   .arg(i + 1)
                                                   .arg(got[i], want[i])));
    QCOMPARE(got.size(), want.size());
    QCOMPARE(platform::toAnsi(text), expected);
}

// The notes follow the heading as they are, then come two line breaks and the closing line. Empty
// notes therefore leave three line breaks in a row after the heading.
void TestProjectDoc::notes_data()
{
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("tail");
    const QString end = QStringLiteral("ENDE *** ").repeated(8) + QStringLiteral("\r\n\r\n");
    QTest::newRow("empty notes") << QString() << QStringLiteral("NOTIZEN\r\n\r\n\r\n") + end;
    QTest::newRow("notes with line breaks") << QStringLiteral("a\r\n\r\nb")
                                            << QStringLiteral("NOTIZEN\r\na\r\n\r\nb\r\n\r\n") + end;
}

void TestProjectDoc::notes()
{
    QFETCH(QString, notes);
    QFETCH(QString, tail);
    m_pd->ProjectNotes = notes;
    const QString text = ProjectDocumentationText(*m_pd);
    // Also pins what precedes the heading: the last table row of the empty project, its line end
    // and four blank lines.
    QVERIFY(text.endsWith(QStringLiteral("\t0\t0\t0\r\n\r\n\r\n\r\n\r\n") + tail));
    // endsWith() alone would still pass if the heading appeared a second time further up.
    QCOMPARE(text.count(QStringLiteral("NOTIZEN")), 1);
}

// Writing the documentation is not saving the project: the chosen path goes to
// DocumentationFilePath, while ProjectPath and the modified mark stay as they were. The dialog
// proposes the project's path as file name but opens in DefaultFolder.
void TestProjectDoc::printWritesTheFile()
{
    test::ScriptedPrompts prompts;
    RecordingFilePrompts files(prompts);
    fillSmallProject();
    m_pd->ProjectModified = 1;
    const QString target = m_dir->filePath(QStringLiteral("doku.txt"));
    prompts.queueSaveFile(target);
    prompts.queueAnswer(MsgAnswer::Ok);

    QCOMPARE(PrintProjectDocumentation(*m_pd), DocumentationOutcome::Written);

    QCOMPARE(fileBytes(target), fixture(QStringLiteral("small.txt")));
    QCOMPARE(files.last.fileName, QStringLiteral("/home/installateur/Projekte/Villa Sonnenhang"));
    QCOMPARE(files.last.directory, m_dir->path());
    QCOMPARE(files.last.filter, QStringLiteral("Setup (*.txt)"));
    QCOMPARE(files.last.defaultSuffix, QStringLiteral("txt"));
    QCOMPARE(m_pd->DocumentationFilePath, target);
    QCOMPARE(m_pd->ProjectPath, QStringLiteral("/home/installateur/Projekte/Villa Sonnenhang"));
    QCOMPARE(m_pd->ProjectModified, std::int16_t(1));
    QCOMPARE(prompts.beeps(), 1);
    // Must come before first(), which needs a list that is not empty.
    QCOMPARE(prompts.shown().size(), 1);
    const platform::MessageRequest &box = prompts.shown().first();
    QCOMPARE(box.title, QStringLiteral("Information"));
    QCOMPARE(box.icon, platform::MsgIcon::Information);
    QCOMPARE(box.text, QStringLiteral("Die TXT-Datei kann nun in Excel oder Word geöffnet werden. Die Daten sind "
                                      "getrennt durch Tabulatoren: dies müssen Sie beim Öffnen eventuell angeben."));
}

void TestProjectDoc::printReplacesAnExistingFile()
{
    test::ScriptedPrompts prompts;
    const QString target = m_dir->filePath(QStringLiteral("alt.txt"));
    {
        // The inner block closes the file, so its 100000 bytes are on disk before the call. If the
        // file were overwritten without being cut, the old x characters would remain after the new
        // text.
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, 'x'));
    }
    prompts.queueSaveFile(target);
    prompts.queueAnswer(MsgAnswer::Ok);

    QCOMPARE(PrintProjectDocumentation(*m_pd), DocumentationOutcome::Written);

    QCOMPARE(fileBytes(target), fixture(QStringLiteral("untitled_empty.txt")));
}

// An empty path from the dialog means cancelled: no message, no beep, no file. The earlier choice
// in DocumentationFilePath is still lost, because the field ends up holding the project path set
// in init().
void TestProjectDoc::cancelWritesNothing()
{
    test::ScriptedPrompts prompts;
    m_pd->DocumentationFilePath = QStringLiteral("/früher/gewählt.txt");
    prompts.queueSaveFile(QString());

    QCOMPARE(PrintProjectDocumentation(*m_pd), DocumentationOutcome::Cancelled);

    QVERIFY(prompts.shown().isEmpty());
    QCOMPARE(prompts.beeps(), 0);
    QCOMPARE(m_pd->DocumentationFilePath, QStringLiteral("Namenlos"));
    QVERIFY(QDir(m_dir->path()).entryList(QDir::Files).isEmpty());
}

// After a failed write the project's path, extension and marks must be untouched, yet
// DocumentationFilePath keeps the path that failed. The user gets one beep and one critical
// message.
void TestProjectDoc::failedWriteKeepsTheProject()
{
    test::ScriptedPrompts prompts;
    m_pd->ProjectPath = QStringLiteral("/home/installateur/Projekte/Villa");
    m_pd->ProjectModified = 1;
    m_pd->ProjectLoaded = 1;
    // A folder stands where the file should go, so nothing can replace it.
    const QString target = m_dir->filePath(QStringLiteral("ordner.txt"));
    QVERIFY(QDir().mkdir(target));
    prompts.queueSaveFile(target);
    prompts.queueAnswer(MsgAnswer::Ok);

    QCOMPARE(PrintProjectDocumentation(*m_pd), DocumentationOutcome::Failed);

    QCOMPARE(m_pd->ProjectPath, QStringLiteral("/home/installateur/Projekte/Villa"));
    QCOMPARE(m_pd->ProjectExtension, QStringLiteral(".qovnet"));
    QCOMPARE(m_pd->ProjectModified, std::int16_t(1));
    QCOMPARE(m_pd->ProjectLoaded, std::int16_t(1));
    QCOMPARE(m_pd->DocumentationFilePath, target);
    QVERIFY(QFileInfo(target).isDir());
    QCOMPARE(prompts.beeps(), 1);
    QCOMPARE(prompts.shown().size(), 1);
    const platform::MessageRequest &box = prompts.shown().first();
    QCOMPARE(box.title, QStringLiteral("Drucken_Click: Fehler 75"));
    QCOMPARE(box.icon, platform::MsgIcon::Critical);
    QCOMPARE(box.buttons, platform::MsgButtons::Ok);
    QCOMPARE(box.helpFile, QStringLiteral("DEMO.HLP"));
    QCOMPARE(box.helpContext, 1000);
    // The message begins with a description that depends on the system, so the fixed end is
    // compared and not the whole text.
    QVERIFY(box.text.endsWith(QStringLiteral(". Die Datei mit diesem Namen ist möglicherweise schreibgeschützt. "
                                             "Speichern Sie anschliessend die Datei mit 'Speichern unter' unter "
                                             "einem anderen Namen oder in einen anderen Ordner.")));
    QVERIFY(!box.text.startsWith(QLatin1Char('.')));  // the system's description comes first
}

QTEST_GUILESS_MAIN(TestProjectDoc)
#include "tst_projectdoc.moc"
