// The open dispatcher: the version table with its boundaries, the header
// values a reader is handed, the refusals, the cancelled dialog, files that
// cannot be opened, readers that stop early, and the repairs after every
// open.

#include "core/areas.h"
#include "core/datastore.h"
#include "core/factory.h"
#include "core/logger.h"
#include "projectfile/opendispatch.h"
#include "projectfile/projectcommands.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/version.h"
#include "platform/ansi.h"
#include "projectfile/projectfile.h"
#include "projectfile/reader_11_12.h"
#include "support/projectbuilder.h"
#include "support/scriptedprompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <sys/stat.h>
#include <memory>

using namespace qov;
using platform::MsgAnswer;

Q_DECLARE_METATYPE(qov::FileReader)
Q_DECLARE_METATYPE(qov::OpenOutcome)

namespace {

// What the last fake reader was handed.
struct ReaderCall {
    int calls = 0;
    QString path;
    QString extension;
    QString versionText;
    QString etb;
    QString versionNumber;
    float windFactor = 0.0f;
    OpenOutcome answer = OpenOutcome::Loaded;
    QString stopExtension;  // the extension a stopping reader names the untitled project with
};
ReaderCall g_call;

OpenOutcome fakeReader(ProjectData &pd)
{
    ++g_call.calls;
    g_call.path = pd.ProjectPath;
    g_call.extension = pd.ProjectExtension;
    g_call.versionText = pd.FileVersionText;
    g_call.etb = pd.EtbMarker;
    g_call.versionNumber = pd.FileVersionNumber;
    g_call.windFactor = pd.WindSpeedFactor;
    if (g_call.answer == OpenOutcome::Loaded) {
        pd.ProjectNotes = QStringLiteral("gelesen");
        pd.FileVersionText = GetFactory().AppVersion().toString();
    } else if (!g_call.stopExtension.isEmpty()) {
        // As the readers name the untitled project when they stop.
        pd.ProjectPath = QStringLiteral("Namenlos");
        pd.ProjectExtension = g_call.stopExtension;
    }
    return g_call.answer;
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A file that is only a header (the fake readers read nothing else).
void writeHeader(const QString &path, const QString &line2, const QString &line4)
{
    writeBytes(path, platform::toAnsi(QStringLiteral("<<TERAVIN Setup Rondell 9.999>>\r\n") + line2
                                      + QStringLiteral("\r\nETB\r\n") + line4 + QStringLiteral("\r\nabc\r\n\r\n")));
}

// The first bytes of a picture file: its signature, then one long "line" of
// binary data with NUL bytes, as a PNG renamed to .qovnet holds.
QByteArray pictureBytes()
{
    QByteArray bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    for (int i = 0; i < 14556; ++i)
        bytes.append(char(i % 38 == 0 ? 0 : 0x20 + (i * 7) % 200));
    bytes.append("\r\n\0\0IEND\r\n", 10);
    return bytes;
}

// A file made of `bytes` written `repeat` times, built as it is written so
// that a file of tens of MiB never stands whole in memory.
void writeRepeated(const QString &path, const QByteArray &bytes, int repeat)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (int i = 0; i < repeat; ++i)
        QCOMPARE(f.write(bytes), bytes.size());
}

// A loaded project with values that any reset or repair would change, as
// the file window's Open leaves it before open_file: its name in
// PreviousProjectPath, the chosen file in ProjectPath.
void makeOpenProject(ProjectData &pd, const QString &name, const QString &chosen)
{
    pd.ProjectPath = name;
    pd.ProjectExtension = QStringLiteral(".qov");
    pd.ProjectNotes = QStringLiteral("bleibt");
    pd.FileVersionText = QStringLiteral("14.001");
    pd.FileVersionNumber = QStringLiteral("14001");
    pd.ProjectLoaded = 1;
    pd.array_ThermoHyst[5] = QStringLiteral("0,5");
    pd.array_WebAppElement[9].Visibility = QStringLiteral("1");
    pd.array_SwitchOutputName[3] = QStringLiteral("Küche");
    pd.PreviousProjectPath = pd.ProjectPath;
    pd.ProjectPath = chosen;
}

// The project of makeOpenProject, untouched.
void checkOpenProjectKept(const ProjectData &pd, const QString &name)
{
    QCOMPARE(pd.ProjectPath, name);
    QCOMPARE(pd.ProjectExtension, QStringLiteral(".qov"));
    QCOMPARE(pd.ProjectNotes, QStringLiteral("bleibt"));
    QCOMPARE(pd.FileVersionText, QStringLiteral("14.001"));
    QCOMPARE(pd.FileVersionNumber, QStringLiteral("14001"));
    QCOMPARE(pd.ProjectLoaded, std::int16_t(1));
    QCOMPARE(pd.array_SwitchOutputName[3], QStringLiteral("Küche"));
    QCOMPARE(pd.array_ThermoHyst[5], QStringLiteral("0,5"));
    QVERIFY(pd.array_WebAppElement[9].ElementGuid.isEmpty());
    QVERIFY(MessageText::text().isEmpty());
}

}  // namespace

class TestOpenDispatch : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void dispatchTable_data();
    void dispatchTable();
    void windSpeedFactor_data();
    void windSpeedFactor();

    void readerGetsHeaderAndSplitName_data();
    void readerGetsHeaderAndSplitName();
    void chosenNameIsTheFileOpened_data();
    void chosenNameIsTheFileOpened();
    void versionWithoutReaderIsRefusedByName_data();
    void versionWithoutReaderIsRefusedByName();
    void refusals_data();
    void refusals();
    void readerThatStopsLeavesNothingLoaded_data();
    void readerThatStopsLeavesNothingLoaded();
    void cancelledDialogKeepsProject_data();
    void cancelledDialogKeepsProject();
    void unopenableFile_data();
    void unopenableFile();
    void headerLinesEndOnlyAtCrLf_data();
    void headerLinesEndOnlyAtCrLf();
    void noProjectFileLeavesProjectAsItWas_data();
    void noProjectFileLeavesProjectAsItWas();
    void namedPipeOrDeviceIsNoProjectFile_data();
    void namedPipeOrDeviceIsNoProjectFile();
    void messagesQuoteOnlyAnExcerpt_data();
    void messagesQuoteOnlyAnExcerpt();

    void repairDecimalComma_data();
    void repairDecimalComma();
    void repairsEveryThermostatTable();
    void shownWebAppElementsGetIdentifiers();
    void motorCheck_data();
    void motorCheck();
    void repairsRunAfterEveryRead();

    void currentFileRoundTripKeepsIdentifiers();
    void olderCurrentFileAsksAndCancelLeavesUntitled();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<test::TempSettings> m_settings;
    std::unique_ptr<ProjectData> m_pd;
    QString file(const QString &name) const { return m_dir->filePath(name); }
    void checkRefusedAsNoProjectFile(ProjectData &pd, const QString &chosen);
};

void TestOpenDispatch::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_settings = std::make_unique<test::TempSettings>();
    m_pd = std::make_unique<ProjectData>();
    ResetProjectData(*m_pd);
    m_pd->ProjectExtension = QStringLiteral(".qovnet");
    MessageText::setText(QString());
    g_call = ReaderCall();
    for (FileReader r : {FileReader::V12, FileReader::V11, FileReader::V10, FileReader::V8to920})
        setFileReader(r, nullptr);
    setFileReader(FileReader::V14, &open_14_00);
    setFileReader(FileReader::V13, &open_13_00);
}

void TestOpenDispatch::cleanup()
{
    init();
    m_pd.reset();
    m_settings.reset();
    m_dir.reset();
}

void TestOpenDispatch::dispatchTable_data()
{
    QTest::addColumn<QString>("line4");
    QTest::addColumn<QString>("line2");
    QTest::addColumn<FileReader>("reader");

    const QString other = QStringLiteral("13.050");
    QTest::newRow("32767") << "32767" << other << FileReader::TooNew;
    QTest::newRow("14200") << "14200" << other << FileReader::TooNew;
    QTest::newRow("14199") << "14199" << other << FileReader::TooNew;
    QTest::newRow("14150") << "14150" << "920" << FileReader::TooNew;
    QTest::newRow("14120") << "14120" << other << FileReader::TooNew;
    QTest::newRow("14119") << "14119" << other << FileReader::V14;
    QTest::newRow("14001") << "14001" << other << FileReader::V14;
    QTest::newRow("14000") << "14000" << other << FileReader::V14;
    QTest::newRow("13999") << "13999" << other << FileReader::TooOld;
    QTest::newRow("13500 other line 2") << "13500" << other << FileReader::TooOld;
    QTest::newRow("13500 line 2 920") << "13500" << "920" << FileReader::V8to920;
    QTest::newRow("13120") << "13120" << other << FileReader::TooOld;
    QTest::newRow("13119") << "13119" << other << FileReader::V13;
    QTest::newRow("13050") << "13050" << other << FileReader::V13;
    QTest::newRow("13000") << "13000" << other << FileReader::V13;
    QTest::newRow("12999") << "12999" << other << FileReader::TooOld;
    QTest::newRow("12200") << "12200" << other << FileReader::TooOld;
    QTest::newRow("12199") << "12199" << other << FileReader::V12;
    QTest::newRow("11200") << "11200" << other << FileReader::V12;
    QTest::newRow("11199") << "11199" << other << FileReader::V11;
    QTest::newRow("11000") << "11000" << other << FileReader::V11;
    QTest::newRow("10999") << "10999" << other << FileReader::TooOld;
    QTest::newRow("10600") << "10600" << other << FileReader::TooOld;
    QTest::newRow("10599") << "10599" << other << FileReader::V10;
    QTest::newRow("10000") << "10000" << other << FileReader::V10;
    QTest::newRow("9999") << "9999" << other << FileReader::TooOld;
    for (const char *code : {"800", "900", "910", "911", "920"})
        QTest::newRow(qPrintable(QStringLiteral("empty, line 2 %1").arg(QLatin1String(code))))
            << "" << code << FileReader::V8to920;
    QTest::newRow("empty, line 2 921") << "" << "921" << FileReader::TooOld;
    QTest::newRow("empty, line 2 ' 920'") << "" << " 920" << FileReader::TooOld;
    QTest::newRow("not a number, 920") << "abc" << "920" << FileReader::V8to920;
    QTest::newRow("out of range, other") << "70000" << other << FileReader::TooOld;
    QTest::newRow("negative") << "-14001" << other << FileReader::TooOld;
}

void TestOpenDispatch::dispatchTable()
{
    QFETCH(QString, line4);
    QFETCH(QString, line2);
    QFETCH(FileReader, reader);
    QCOMPARE(readerFor(fileVersionNumberOf(line4), line2), reader);
}

void TestOpenDispatch::windSpeedFactor_data()
{
    QTest::addColumn<QString>("line4");
    QTest::addColumn<float>("factor");
    QTest::newRow("empty") << "" << 3.6f;
    QTest::newRow("0") << "0" << 3.6f;
    QTest::newRow("10000") << "10000" << 3.6f;
    QTest::newRow("10201") << "10201" << 3.6f;
    QTest::newRow("10202") << "10202" << 1.0f;
    QTest::newRow("14001") << "14001" << 1.0f;
    QTest::newRow("not a number") << "abc" << 1.0f;
    QTest::newRow("beyond 16 bits") << "70000" << 1.0f;
}

void TestOpenDispatch::windSpeedFactor()
{
    QFETCH(QString, line4);
    QFETCH(float, factor);
    QCOMPARE(windSpeedFactorOf(line4), factor);
}

void TestOpenDispatch::readerGetsHeaderAndSplitName_data()
{
    QTest::addColumn<FileReader>("reader");
    QTest::addColumn<QString>("line2");
    QTest::addColumn<QString>("line4");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<float>("factor");

    QTest::newRow("14001 .qovnet") << FileReader::V14 << "14.001" << "14001" << "p.qovnet" << ".qovnet" << 1.0f;
    QTest::newRow("13050 .qov") << FileReader::V13 << "13.050" << "13050" << "p.qov" << ".qov" << 1.0f;
    QTest::newRow("12199 .qovxxx") << FileReader::V12 << "12.199" << "12199" << "p.qovxxx" << ".qovxxx" << 1.0f;
    QTest::newRow("11199") << FileReader::V11 << "11.199" << "11199" << "p.qov" << ".qov" << 1.0f;
    QTest::newRow("10599") << FileReader::V10 << "10.599" << "10599" << "p.qov" << ".qov" << 1.0f;
    QTest::newRow("10201") << FileReader::V10 << "10.201" << "10201" << "p.qov" << ".qov" << 3.6f;
    QTest::newRow("920") << FileReader::V8to920 << "920" << "" << "p.qov" << ".qov" << 3.6f;
    QTest::newRow("800") << FileReader::V8to920 << "800" << "" << "p.qov" << ".qov" << 3.6f;
}

void TestOpenDispatch::readerGetsHeaderAndSplitName()
{
    QFETCH(FileReader, reader);
    QFETCH(QString, line2);
    QFETCH(QString, line4);
    QFETCH(QString, name);
    QFETCH(QString, extension);
    QFETCH(float, factor);

    test::ScriptedPrompts prompts;
    setFileReader(reader, &fakeReader);
    writeHeader(file(name), line2, line4);
    m_pd->ProjectPath = file(name);
    m_pd->ProjectExtension.clear();

    QCOMPARE(open_file(*m_pd), OpenResult::Loaded);
    QCOMPARE(g_call.calls, 1);
    QCOMPARE(g_call.path + g_call.extension, file(name));
    QCOMPARE(g_call.extension, extension);
    QCOMPARE(g_call.versionText, line2);
    QCOMPARE(g_call.etb, QStringLiteral("ETB"));
    QCOMPARE(g_call.versionNumber, line4);
    QCOMPARE(g_call.windFactor, factor);
    QCOMPARE(m_pd->ProjectLoaded, std::int16_t(1));
    QCOMPARE(m_pd->ProjectNotes, QStringLiteral("gelesen"));
    QCOMPARE(prompts.shown().size(), 0);
}

// The file opened is the one the name chosen or typed stands for, and the
// split name writes that same file again.
void TestOpenDispatch::chosenNameIsTheFileOpened_data()
{
    QTest::addColumn<QStringList>("onDisk");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");

    QTest::newRow("project extension") << QStringList{"p.qovnet"} << "p.qovnet" << ".qov" << "p" << ".qovnet";
    QTest::newRow("in capitals") << QStringList{"HAUS2.QOVNET"} << "HAUS2.QOVNET" << ".qovnet" << "HAUS2"
                                 << ".QOVNET";
    QTest::newRow("old extension, mixed case") << QStringList{"p.Qov"} << "p.Qov" << ".qovnet" << "p" << ".Qov";
    QTest::newRow("backup in capitals") << QStringList{"p.QOVXXX"} << "p.QOVXXX" << ".qovnet" << "p" << ".QOVXXX";
    QTest::newRow("another extension") << QStringList{"haus.qovnet.bak"} << "haus.qovnet.bak" << ".qovnet"
                                       << "haus.qovnet.bak" << "";
    QTest::newRow("no extension") << QStringList{"haus"} << "haus" << ".qovnet" << "haus" << "";
    QTest::newRow("no extension, there as chosen and with the current one")
        << QStringList{"haus", "haus.qovnet"} << "haus" << ".qovnet" << "haus" << "";
    QTest::newRow("not there as chosen") << QStringList{"haus.qov"} << "haus" << ".qov" << "haus" << ".qov";
}

void TestOpenDispatch::chosenNameIsTheFileOpened()
{
    QFETCH(QStringList, onDisk);
    QFETCH(QString, chosen);
    QFETCH(QString, current);
    QFETCH(QString, name);
    QFETCH(QString, extension);

    test::ScriptedPrompts prompts;
    setFileReader(FileReader::V14, &fakeReader);
    for (const QString &f : onDisk)
        writeHeader(file(f), QStringLiteral("14.001"), QStringLiteral("14001"));
    m_pd->ProjectPath = file(chosen);
    m_pd->ProjectExtension = current;

    QCOMPARE(open_file(*m_pd), OpenResult::Loaded);
    QCOMPARE(prompts.shown().size(), 0);
    QCOMPARE(g_call.path, file(name));
    QCOMPARE(g_call.extension, extension);
    QCOMPARE(m_pd->ProjectPath, file(name));
    QCOMPARE(m_pd->ProjectExtension, extension);
    QVERIFY(QFileInfo(m_pd->ProjectPath + m_pd->ProjectExtension).isFile());
}

void TestOpenDispatch::versionWithoutReaderIsRefusedByName_data()
{
    QTest::addColumn<QString>("line2");
    QTest::addColumn<QString>("line4");
    QTest::addColumn<QString>("named");
    QTest::newRow("12050") << "12.050" << "12050" << "12050";
    QTest::newRow("11000") << "11.000" << "11000" << "11000";
    QTest::newRow("10000") << "10.000" << "10000" << "10000";
    QTest::newRow("911") << "911" << "" << "911";
}

void TestOpenDispatch::versionWithoutReaderIsRefusedByName()
{
    QFETCH(QString, line2);
    QFETCH(QString, line4);
    QFETCH(QString, named);

    test::ScriptedPrompts prompts;
    prompts.queueAnswer(MsgAnswer::Ok);
    writeHeader(file(QStringLiteral("alt.qov")), line2, line4);
    m_pd->ProjectPath = file(QStringLiteral("alt.qov"));

    QCOMPARE(open_file(*m_pd), OpenResult::NotReadable);
    QCOMPARE(prompts.shown().size(), 1);
    QVERIFY2(prompts.shown().first().text.contains(QStringLiteral("Version ") + named + QLatin1Char(' ')),
             qPrintable(prompts.shown().first().text));
    QCOMPARE(m_pd->ProjectPath, QStringLiteral("Namenlos"));
    QCOMPARE(m_pd->ProjectExtension, QStringLiteral(".qovnet"));
    QCOMPARE(m_pd->FileVersionText, GetFactory().AppVersion().toString());
    QCOMPARE(m_pd->ProjectLoaded, std::int16_t(0));
}

void TestOpenDispatch::refusals_data()
{
    QTest::addColumn<QString>("line2");
    QTest::addColumn<QString>("line4");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");

    const QString tooNew = QStringLiteral(
        "Öffnen nicht möglich: diese Datei wurde mit einer neueren Version <<TERAVIN Setup Rondell (%1)>> erstellt "
        "und gespeichert.\r\nInstallieren Sie die Version <<TERAVIN Setup Rondell (%1)>>\r\n");
    const QString tooOld = QStringLiteral(
        "Öffnen nicht möglich: diese Datei wurde mit einer alten Version <<TERAVIN Setup Rondell (%1)>> erstellt "
        "und gespeichert.\r\nKonvertieren Sie die Datei zuerst auf <<TERAVIN Setup Rondell 9.200>>\r\n");
    QTest::newRow("14200") << "14.200" << "14200" << int(OpenResult::TooNew) << tooNew.arg(QLatin1String("14200"));
    QTest::newRow("14150") << "14.150" << "14150" << int(OpenResult::TooNew) << tooNew.arg(QLatin1String("14150"));
    QTest::newRow("13500") << "13.500" << "13500" << int(OpenResult::TooOld) << tooOld.arg(QLatin1String("13500"));
    QTest::newRow("line 4 0") << "Datei" << "0" << int(OpenResult::TooOld) << tooOld.arg(QLatin1String("0"));
}

void TestOpenDispatch::refusals()
{
    QFETCH(QString, line2);
    QFETCH(QString, line4);
    QFETCH(int, result);
    QFETCH(QString, text);

    test::ScriptedPrompts prompts;
    prompts.queueAnswer(MsgAnswer::Ok);
    writeHeader(file(QStringLiteral("f.qovnet")), line2, line4);
    m_pd->ProjectPath = file(QStringLiteral("f.qovnet"));

    QCOMPARE(int(open_file(*m_pd)), result);
    QCOMPARE(prompts.shown().size(), 1);
    QCOMPARE(prompts.shown().first().title, QStringLiteral("Information"));
    QCOMPARE(prompts.shown().first().icon, platform::MsgIcon::Information);
    QCOMPARE(prompts.shown().first().text, text);
    QCOMPARE(prompts.beeps(), 1);
    QCOMPARE(m_pd->ProjectPath, QStringLiteral("Namenlos"));
    QCOMPARE(m_pd->ProjectExtension, QStringLiteral(".qovnet"));
    QCOMPARE(m_pd->FileVersionText, GetFactory().AppVersion().toString());
    QCOMPARE(m_pd->ProjectLoaded, std::int16_t(0));
}

// The extension is the one the stopped reader chose: a failed backup keeps
// the old file's own, so a later save does not turn it into ".qovnet".
void TestOpenDispatch::readerThatStopsLeavesNothingLoaded_data()
{
    QTest::addColumn<OpenOutcome>("outcome");
    QTest::addColumn<QString>("extension");
    QTest::newRow("cancelled") << OpenOutcome::Cancelled << ".qovnet";
    QTest::newRow("backup failed") << OpenOutcome::CopyFailed << ".qov";
    QTest::newRow("read failed") << OpenOutcome::OpenFailed << ".qov";
    QTest::newRow("too new") << OpenOutcome::TooNew << ".qovnet";
    QTest::newRow("damaged") << OpenOutcome::Damaged << ".qovnet";
}

void TestOpenDispatch::readerThatStopsLeavesNothingLoaded()
{
    QFETCH(OpenOutcome, outcome);
    QFETCH(QString, extension);
    test::ScriptedPrompts prompts;
    setFileReader(FileReader::V12, &fakeReader);
    g_call.answer = outcome;
    g_call.stopExtension = extension;
    writeHeader(file(QStringLiteral("s.qov")), QStringLiteral("12.100"), QStringLiteral("12100"));
    m_pd->ProjectPath = file(QStringLiteral("s.qov"));

    QCOMPARE(open_file(*m_pd), OpenResult::ReaderStopped);
    QCOMPARE(g_call.calls, 1);
    QCOMPARE(m_pd->ProjectLoaded, std::int16_t(0));
    QCOMPARE(m_pd->ProjectPath, QStringLiteral("Namenlos"));
    QCOMPARE(m_pd->ProjectExtension, extension);
    QCOMPARE(m_pd->FileVersionText, GetFactory().AppVersion().toString());
    QVERIFY(MessageText::text().contains(QStringLiteral("wurde nicht geladen")));
}

void TestOpenDispatch::cancelledDialogKeepsProject_data()
{
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("expected");
    QTest::newRow("previous project") << "/daten/haus" << "/daten/haus";
    QTest::newRow("no previous project") << "" << "Namenlos.qovnet";
}

void TestOpenDispatch::cancelledDialogKeepsProject()
{
    QFETCH(QString, previous);
    QFETCH(QString, expected);
    test::ScriptedPrompts prompts;
    m_pd->ProjectPath.clear();
    m_pd->PreviousProjectPath = previous;
    m_pd->ProjectNotes = QStringLiteral("bleibt");
    m_pd->ProjectReadOnly = 1;
    m_pd->ProjectModified = 1;

    QCOMPARE(open_file(*m_pd), OpenResult::DialogCancelled);
    QCOMPARE(prompts.beeps(), 1);
    QCOMPARE(prompts.shown().size(), 0);
    QCOMPARE(m_pd->ProjectPath, expected);
    QCOMPARE(m_pd->ProjectExtension, QStringLiteral(".qovnet"));
    QCOMPARE(m_pd->ProjectNotes, QStringLiteral("bleibt"));
    QCOMPARE(m_pd->ProjectReadOnly, std::int16_t(1));
    QCOMPARE(m_pd->ProjectModified, std::int16_t(1));
}

// A name that cannot be opened is named as chosen or typed, and the open
// project stays as a file that is no project file leaves it.
void TestOpenDispatch::unopenableFile_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("named");
    QTest::addColumn<int>("number");
    QTest::newRow("missing") << "" << "fehlt.qovnet" << "fehlt.qovnet" << 53;
    QTest::newRow("missing, typed without extension") << "" << "fehlt" << "fehlt" << 53;
    QTest::newRow("missing, in capitals") << "" << "B.QOVNET" << "B.QOVNET" << 53;
    QTest::newRow("a folder") << "ordner.qovnet/" << "ordner.qovnet" << "ordner.qovnet" << 75;
    QTest::newRow("a folder without extension") << "ordner/" << "ordner" << "ordner" << 75;
    // The open project's extension is ".qov".
    QTest::newRow("typed without extension, a folder with it") << "ordner.qov/" << "ordner" << "ordner.qov" << 75;
}

void TestOpenDispatch::unopenableFile()
{
    QFETCH(QString, existing);
    QFETCH(QString, chosen);
    QFETCH(QString, named);
    QFETCH(int, number);

    if (existing.endsWith(QLatin1Char('/')))
        QVERIFY(QDir(m_dir->path()).mkdir(existing.chopped(1)));
    else if (!existing.isEmpty())
        writeHeader(file(existing), QStringLiteral("14.001"), QStringLiteral("14001"));
    test::ScriptedPrompts prompts;
    prompts.queueAnswer(MsgAnswer::Ok);
    makeOpenProject(*m_pd, file(QStringLiteral("haus")), file(chosen));

    QCOMPARE(open_file(*m_pd), OpenResult::NotOpened);
    QCOMPARE(prompts.shown().size(), 1);
    const platform::MessageRequest &box = prompts.shown().first();
    QCOMPARE(box.title, QStringLiteral("open_file: Fehler %1").arg(number));
    QCOMPARE(box.icon, platform::MsgIcon::Critical);
    QCOMPARE(box.helpFile, QStringLiteral("DEMO.HLP"));
    QCOMPARE(box.helpContext, 1000);
    QCOMPARE(box.text, number == 53 ? QStringLiteral("Datei nicht gefunden: ") + file(named)
                                    : QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden (%2)")
                                          .arg(file(named), platform::systemErrorText(EISDIR)));
    QCOMPARE(prompts.beeps(), 1);
    checkOpenProjectKept(*m_pd, file(QStringLiteral("haus")));
}

// Lines end only at CR LF; lines missing at the end read as empty, and six
// lines are read wherever they end within the header's bound.
void TestOpenDispatch::headerLinesEndOnlyAtCrLf_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("line2");
    QTest::addColumn<QString>("etb");
    // Two lines only: lines 3 to 6 read as empty, so the version number is
    // 0 and line 2 decides.
    QTest::newRow("two lines only") << QByteArray("Titel\r\n920") << "920" << "";
    QTest::newRow("lone CR and LF inside a line") << QByteArray("Ti\rtel\n\r\n920\r\nE\rTB\r\n\r\n\r\n\r\n")
                                                  << "920" << "E\rTB";
    QTest::newRow("first line of 60000 bytes")
        << QByteArray(60000, 'x') + QByteArray("\r\n920\r\nETB\r\n\r\n\r\n\r\nNotiz\r\n") << "920" << "ETB";
}

void TestOpenDispatch::headerLinesEndOnlyAtCrLf()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, line2);
    QFETCH(QString, etb);
    test::ScriptedPrompts prompts;
    setFileReader(FileReader::V8to920, &fakeReader);
    writeBytes(file(QStringLiteral("kurz.qov")), bytes);
    m_pd->ProjectPath = file(QStringLiteral("kurz.qov"));
    QCOMPARE(open_file(*m_pd), OpenResult::Loaded);
    QCOMPARE(g_call.versionText, line2);
    QCOMPARE(g_call.etb, etb);
    QCOMPARE(g_call.versionNumber, QString());
    QCOMPARE(g_call.windFactor, 3.6f);
}

// A file that starts with no header of any version is refused by name
// before anything is read or reset: the open project, its name and its
// state stay, and no repair touches it.
void TestOpenDispatch::noProjectFileLeavesProjectAsItWas_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("repeat");
    QTest::newRow("empty") << QByteArray() << 1;
    QTest::newRow("picture") << pictureBytes() << 1;
    QTest::newRow("text file") << QByteArray("Einkaufsliste\r\nBrot\r\nMilch\r\nKäse\r\n") << 1;
    QTest::newRow("NUL bytes") << QByteArray(5000, '\0') << 1;
    QTest::newRow("one line without end") << QByteArray(20000, 'x') << 1;
    QTest::newRow("header lines of no version")
        << platform::toAnsi(QStringLiteral("<<TERAVIN Setup Rondell 9.999>>\r\nDatei\r\nETB\r\n\r\nabc\r\n\r\n")) << 1;
    QTest::newRow("line 2 near an old code") << platform::toAnsi(QStringLiteral("QOV\r\n 920\r\n\r\n\r\n\r\n\r\n")) << 1;
    // Six lines that end only past the header's bound are no header, even
    // where they would name a version.
    const QByteArray oldHeader("\r\n920\r\n\r\n\r\n\r\n\r\nNotiz\r\n");
    QTest::newRow("a header after 70000 bytes") << QByteArray(70000, 'x') + oldHeader << 1;
    QByteArray loneEnds;
    while (loneEnds.size() < 70000)
        loneEnds += "\r-\n\r";
    QTest::newRow("a header after 70000 bytes of lone CR and LF") << loneEnds + oldHeader << 1;
    QTest::newRow("40 MiB without CR LF") << QByteArray(1 << 20, 'x') << 40;
    QTest::newRow("40 MiB of NUL bytes") << QByteArray(1 << 20, '\0') << 40;
}

void TestOpenDispatch::noProjectFileLeavesProjectAsItWas()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, repeat);
    const QString chosen = file(QStringLiteral("bild.qovnet"));
    writeRepeated(chosen, bytes, repeat);
    ProjectData &pd = *m_pd;
    makeOpenProject(pd, file(QStringLiteral("haus")), chosen);

    checkRefusedAsNoProjectFile(pd, chosen);
}

void TestOpenDispatch::checkRefusedAsNoProjectFile(ProjectData &pd, const QString &chosen)
{
    test::ScriptedPrompts prompts;
    prompts.queueAnswer(MsgAnswer::Ok);
    QCOMPARE(open_file(pd), OpenResult::NotAProjectFile);
    QCOMPARE(prompts.shown().size(), 1);
    const platform::MessageRequest &box = prompts.shown().first();
    QCOMPARE(box.title, QStringLiteral("Information"));
    QCOMPARE(box.icon, platform::MsgIcon::Information);
    QCOMPARE(box.buttons, platform::MsgButtons::Ok);
    QCOMPARE(box.text, QStringLiteral("Öffnen nicht möglich: die Datei \"") + chosen
                           + QStringLiteral("\" ist keine Projektdatei von TERAVIN Setup Rondell.\r\n"
                                            "Bitte wählen Sie eine Projektdatei (*.qovnet, *.qov).\r\n"));
    QCOMPARE(prompts.beeps(), 1);
    checkOpenProjectKept(pd, file(QStringLiteral("haus")));
}

void TestOpenDispatch::namedPipeOrDeviceIsNoProjectFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a named pipe") << "fifo";
    QTest::newRow("a device") << "device";
    QTest::newRow("a link to a device, with the project extension") << "link";
}

// What the open dialog lists besides files and folders is no project file
// either, and is never read: a pipe would wait for a writer for ever, a
// device give bytes without end.
void TestOpenDispatch::namedPipeOrDeviceIsNoProjectFile()
{
    QFETCH(QString, kind);
    QString chosen = file(QStringLiteral("rohr.qovnet"));
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(chosen).constData(), 0600), 0);
    else if (kind == QLatin1String("device"))
        chosen = QStringLiteral("/dev/zero");
    else
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), chosen));
    makeOpenProject(*m_pd, file(QStringLiteral("haus")), chosen);
    checkRefusedAsNoProjectFile(*m_pd, chosen);
}

// Whatever a file holds where its version stands, a message quotes at most
// a short printable excerpt of it.
void TestOpenDispatch::messagesQuoteOnlyAnExcerpt_data()
{
    QTest::addColumn<QString>("line2");
    QTest::addColumn<QString>("line4");
    QTest::addColumn<FileReader>("reader");
    QTest::addColumn<QString>("quoted");

    const QString zeros(20000, QLatin1Char('0'));
    QTest::newRow("too old") << "13.500" << QStringLiteral("13500.") + zeros << FileReader::TooOld
                             << QStringLiteral("(13500.") + QString(34, QLatin1Char('0')) + QStringLiteral("...)");
    QTest::newRow("too new") << "14.200" << QStringLiteral("14200.") + zeros << FileReader::TooNew
                             << QStringLiteral("(14200.") + QString(34, QLatin1Char('0')) + QStringLiteral("...)");
    QString binary;
    for (int i = 0; i < 14556; ++i)
        binary.append(QChar(char16_t(i % 3 == 0 ? 0 : 0x41 + i % 26)));
    QString printable;
    for (int i = 0; printable.size() < 40; ++i)
        if (i % 3 != 0)
            printable.append(QChar(char16_t(0x41 + i % 26)));
    QTest::newRow("conversion question")
        << binary << "12100" << FileReader::V12
        << QStringLiteral("TERAVIN Setup ") + printable + QStringLiteral("... erstellt");
}

void TestOpenDispatch::messagesQuoteOnlyAnExcerpt()
{
    QFETCH(QString, line2);
    QFETCH(QString, line4);
    QFETCH(FileReader, reader);
    QFETCH(QString, quoted);
    setFileReader(FileReader::V12, &open_12_00);
    writeHeader(file(QStringLiteral("lang.qov")), line2, line4);
    m_pd->ProjectPath = file(QStringLiteral("lang.qov"));
    QCOMPARE(readerFor(fileVersionNumberOf(line4), line2), reader);

    test::ScriptedPrompts prompts;
    prompts.queueAnswer(reader == FileReader::V12 ? MsgAnswer::Cancel : MsgAnswer::Ok);
    open_file(*m_pd);
    QCOMPARE(prompts.shown().size(), 1);
    const QString text = prompts.shown().first().text;
    QVERIFY2(text.contains(quoted), qPrintable(text));
    QVERIFY2(text.size() < 600, qPrintable(QString::number(text.size())));
    for (const QChar c : text)
        QVERIFY(c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.unicode() >= 0x20);
}

void TestOpenDispatch::repairDecimalComma_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("repaired");
    QTest::addColumn<bool>("noted");
    QTest::newRow("21,5") << "21,5" << "21.5" << true;
    QTest::newRow("1,2,3") << "1,2,3" << "1.2,3" << true;
    QTest::newRow("21.5") << "21.5" << "21.5" << false;
    QTest::newRow("empty") << "" << "" << false;
}

void TestOpenDispatch::repairDecimalComma()
{
    QFETCH(QString, value);
    QFETCH(QString, repaired);
    QFETCH(bool, noted);
    MessageText::setText(QStringLiteral("alt\r\n"));
    QCOMPARE(RepairDecimalComma(value), repaired);
    const QString line = QStringLiteral("Datei öffnen: Die Datei enthält das Dezimaltrennzeichen «Komma» (unüblich), "
                                        "wird ersetzt mit «Punkt».\r\n");
    QCOMPARE(MessageText::text(), noted ? line + QStringLiteral("alt\r\n") : QStringLiteral("alt\r\n"));
}

void TestOpenDispatch::repairsEveryThermostatTable()
{
    test::ScriptedPrompts prompts;
    ProjectData &pd = *m_pd;
    using Column = FixedTable<QString, model::Thermostats>;
    const QList<Column *> repaired = {&pd.array_ThermoHyst,     &pd.array_ThermoFactor,   &pd.array_ThermoAlarmUnten,
                                      &pd.array_ThermoAlarmOben, &pd.array_ThermoSetTemp0, &pd.array_ThermoSetTemp9};
    for (Column *c : repaired)
        (*c)[127] = QStringLiteral("2,5");
    pd.array_ThermoSetTemp4[0] = QStringLiteral("19,0");
    // Tables outside the fourteen keep their commas.
    pd.array_ThermoTitle[3] = QStringLiteral("Bad, oben");

    repairAfterOpen(pd, 14001);
    for (Column *c : repaired)
        QCOMPARE((*c)[127], QStringLiteral("2.5"));
    QCOMPARE(pd.array_ThermoSetTemp4[0], QStringLiteral("19.0"));
    QCOMPARE(pd.array_ThermoTitle[3], QStringLiteral("Bad, oben"));
    QCOMPARE(MessageText::text().count(QStringLiteral("«Komma»")), repaired.size() + 1);
}

void TestOpenDispatch::shownWebAppElementsGetIdentifiers()
{
    test::ScriptedPrompts prompts;
    ProjectData &pd = *m_pd;
    pd.array_WebAppElement[0].Visibility = QStringLiteral("1");
    pd.array_WebAppElement[1].Visibility = QStringLiteral("2");
    pd.array_WebAppElement[1].ElementGuid = QStringLiteral("FEST");
    pd.array_WebAppElement[2].Visibility = QStringLiteral("0");
    pd.array_WebAppElement[3].Visibility = QStringLiteral("x");
    pd.array_WebAppElement[1023].Visibility = QStringLiteral("1");

    repairAfterOpen(pd, 14001);
    static const QRegularExpression guid(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    QVERIFY(guid.match(pd.array_WebAppElement[0].ElementGuid).hasMatch());
    QVERIFY(guid.match(pd.array_WebAppElement[1023].ElementGuid).hasMatch());
    QVERIFY(pd.array_WebAppElement[0].ElementGuid != pd.array_WebAppElement[1023].ElementGuid);
    QCOMPARE(pd.array_WebAppElement[1].ElementGuid, QStringLiteral("FEST"));
    QCOMPARE(pd.array_WebAppElement[2].ElementGuid, QString());
    QCOMPARE(pd.array_WebAppElement[3].ElementGuid, QString());
}

void TestOpenDispatch::motorCheck_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QStringList>("reports");
    const QStringList both = {QStringLiteral("Überprüfe die Parameter von Motor i3-2"),
                              QStringLiteral("Überprüfe die Parameter von Motor i255-0")};
    QTest::newRow("11999") << 11999 << QStringList();
    QTest::newRow("12000") << 12000 << both;
    QTest::newRow("12050") << 12050 << both;
    QTest::newRow("12100") << 12100 << both;
    QTest::newRow("12101") << 12101 << QStringList();
    QTest::newRow("14001") << 14001 << QStringList();
}

void TestOpenDispatch::motorCheck()
{
    QFETCH(int, version);
    QFETCH(QStringList, reports);
    test::ScriptedPrompts prompts;
    for (int i = 0; i < reports.size(); ++i)
        prompts.queueAnswer(MsgAnswer::Ok);
    ProjectData &pd = *m_pd;
    pd.array_MotDez_virtWettersperre[7] = QStringLiteral("1");
    pd.array_MotDez_virtSoftOben[510] = QStringLiteral("1 ein");
    pd.array_MotDez_virtAussperrsperre[4] = QStringLiteral("0");
    pd.array_MotDez_virtReinigungssperre[5] = QStringLiteral("aus");

    repairAfterOpen(pd, std::int16_t(version));
    QCOMPARE(prompts.shown().size(), reports.size());
    for (int i = 0; i < reports.size(); ++i) {
        QCOMPARE(prompts.shown().at(i).title, QStringLiteral("Info"));
        QCOMPARE(prompts.shown().at(i).icon, platform::MsgIcon::Information);
        QCOMPARE(prompts.shown().at(i).text, QStringLiteral("42 - open_file - ") + reports.at(i));
    }
}

void TestOpenDispatch::repairsRunAfterEveryRead()
{
    // The reader leaves a comma and a shown element without identifier; the
    // dispatcher repairs both and brings the area codes in line.
    struct Local {
        static OpenOutcome reader(ProjectData &pd)
        {
            pd.array_ThermoHyst[5] = QStringLiteral("0,5");
            pd.array_WebAppElement[9].Visibility = QStringLiteral("1");
            return OpenOutcome::Loaded;
        }
    };
    test::ScriptedPrompts prompts;
    setFileReader(FileReader::V11, &Local::reader);
    writeHeader(file(QStringLiteral("r.qov")), QStringLiteral("11.100"), QStringLiteral("11100"));
    m_pd->ProjectPath = file(QStringLiteral("r.qov"));
    QCOMPARE(open_file(*m_pd), OpenResult::Loaded);
    QCOMPARE(m_pd->array_ThermoHyst[5], QStringLiteral("0.5"));
    QCOMPARE(m_pd->array_WebAppElement[9].ElementGuid.size(), 36);
}

void TestOpenDispatch::currentFileRoundTripKeepsIdentifiers()
{
    // A project written by this program is read by the built-in reader and
    // completed: a shown element gets its identifier once and keeps it
    // through a save and a second open, and the app data store comes back
    // with its tree, links and device identifiers as they were saved.
    test::ScriptedPrompts prompts;
    ProjectData &pd = *m_pd;
    test::buildProject(pd, test::ProjectShape::small(), 7);
    pd.array_WebAppElement[40].Visibility = QStringLiteral("1");
    pd.array_WebAppElement[40].ElementGuid.clear();
    pd.ProjectNotes = QStringLiteral("Erste Zeile\r\nZweite Zeile");
    // The app data store goes into the same file: a tree linked to a
    // combination, and the device identifiers of the reset before.
    CDataStore &store = GetFactory().DataStore();
    AreaPtr area = store.RootArea()->AddNew(QStringLiteral("EG"), -1, QString());
    AreaPtr room = area->AddNew(QStringLiteral("Küche"), -1, QString());
    auto linked = std::make_shared<CCombination>();
    linked->SetArea(room->AddNew(QStringLiteral("Licht"), -1, QString()));
    store.Combinations().SetCombination(0, linked);
    const QString storeLine = store.Serialize();
    pd.ProjectPath = file(QStringLiteral("haus"));
    pd.ProjectExtension = QStringLiteral(".qovnet");
    QCOMPARE(SaveProjectFile(pd), SaveOutcome::Written);
    const QString combination = pd.array_Kombination[0];

    pd.ProjectPath = file(QStringLiteral("haus.qovnet"));
    QCOMPARE(open_file(pd), OpenResult::Loaded);
    QCOMPARE(pd.ProjectPath, file(QStringLiteral("haus")));
    QCOMPARE(pd.ProjectNotes, QStringLiteral("Erste Zeile\r\nZweite Zeile"));
    QCOMPARE(pd.array_Kombination[0], combination);
    // Reset and read back: the same configuration, tree and device identifiers.
    QCOMPARE(store.Serialize(), storeLine);
    QCOMPARE(pd.array_Code[0], QStringLiteral("a1b1c1"));
    const QString first = pd.array_WebAppElement[40].ElementGuid;
    QCOMPARE(first.size(), 36);

    QCOMPARE(SaveProjectFile(pd), SaveOutcome::Written);
    pd.ProjectPath = file(QStringLiteral("haus.qovnet"));
    QCOMPARE(open_file(pd), OpenResult::Loaded);
    QCOMPARE(pd.array_WebAppElement[40].ElementGuid, first);
    QCOMPARE(pd.ProjectLoaded, std::int16_t(1));
    QCOMPARE(prompts.shown().size(), 0);
}

void TestOpenDispatch::olderCurrentFileAsksAndCancelLeavesUntitled()
{
    test::ScriptedPrompts prompts;
    ProjectData &pd = *m_pd;
    pd.ProjectNotes = QStringLiteral("alt");
    pd.ProjectPath = file(QStringLiteral("v13"));
    QCOMPARE(SaveProjectFile(pd), SaveOutcome::Written);
    // Make it a 13.050 file.
    QFile f(file(QStringLiteral("v13.qovnet")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    QList<QByteArray> lines = bytes.split('\n');
    lines[1] = "13.050\r";
    lines[3] = "13050\r";
    writeBytes(file(QStringLiteral("v13.qovnet")), lines.join('\n'));

    prompts.queueAnswer(MsgAnswer::Cancel);
    pd.ProjectPath = file(QStringLiteral("v13.qovnet"));
    QCOMPARE(open_file(pd), OpenResult::ReaderStopped);
    QCOMPARE(pd.ProjectLoaded, std::int16_t(1));  // from the save before; the failed open changes nothing
    QCOMPARE(pd.ProjectNotes, QString());
    QCOMPARE(pd.ProjectPath, QStringLiteral("Namenlos"));

    pd.ProjectLoaded = 0;
    prompts.queueAnswer(MsgAnswer::No);
    pd.ProjectPath = file(QStringLiteral("v13.qovnet"));
    QCOMPARE(open_file(pd), OpenResult::Loaded);
    QCOMPARE(pd.ProjectNotes, QStringLiteral("alt"));
    QCOMPARE(pd.FileVersionText, GetFactory().AppVersion().toString());
    QCOMPARE(pd.ProjectLoaded, std::int16_t(1));
    QCOMPARE(prompts.shown().size(), 2);
}

QTEST_GUILESS_MAIN(TestOpenDispatch)
#include "tst_opendispatch.moc"
