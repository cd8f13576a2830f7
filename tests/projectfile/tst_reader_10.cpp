// The reader of version-10 files on files built from that version's
// layout: the question and the two reading modes, the blocks from the
// notes to reserve line 15 with their conversions and the line counts that
// depend on the area texts and row flags, the area tree at the end, and
// damaged files.

#include "core/areas.h"
#include "core/datastore.h"
#include "core/factory.h"
#include "core/logger.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/version.h"
#include "projectfile/opendispatch.h"
#include "projectfile/reader_10.h"
#include "projectfile/recentfiles.h"
#include "support/oldfilebuilder.h"
#include "support/oldfilebuilder10.h"
#include "support/resave.h"
#include "support/scriptedprompts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <map>
#include <memory>

using namespace qov;
using platform::MsgAnswer;
using test::OldFile10;
using Block = OldFile10::Block;

Q_DECLARE_METATYPE(qov::OpenOutcome)

namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr int kFeedbackCodeField = 11;
constexpr int kEventItems = 64 * 512 + 64 * 512 + 64 * 64 + 64 * 64;

OldFile10::Options usedCombinations(const QList<int> &used, int version = 10532)
{
    OldFile10::Options o;
    o.version = version;
    o.used = used;
    return o;
}

QString items(int count, const QString &item = QString()) { return test::itemLine(QStringList(count, item)); }

// Items 1, 2, 3, ...: item n (counting from 1) holds n.
QStringList numbered(int count)
{
    QStringList list;
    list.reserve(count);
    for (int i = 1; i <= count; ++i)
        list << QString::number(i);
    return list;
}

constexpr int kLine23Items = 64 * 5 * (512 * 3 + 128 * 4 + 64 + 64);

// Reserve line 16 with the given technology texts of the 64 switch and
// 32 dimmer modules.
QString moduleSetupLine(const QStringList &switchTechnologies, const QStringList &dimmerTechnologies)
{
    QStringList line;
    for (int m = 0; m < 64; ++m)
        line << QStringLiteral("Ort%1").arg(m) << switchTechnologies.at(m);
    for (int m = 0; m < 32; ++m)
        line << QStringLiteral("DOrt%1").arg(m) << dimmerTechnologies.at(m);
    for (int c = 0; c < 128; ++c)
        line << QStringLiteral("K%1").arg(c) << QStringLiteral("5") << QStringLiteral("95") << QStringLiteral("S%1").arg(c);
    return test::itemLine(line);
}

// Reserve line 24: outputs 0 to 255 from the builder, one item of one
// output replaced, then the function modules.
QString motorLine(int firstOutput, int output, int field, const QString &text, bool functionModules)
{
    QStringList line;
    for (int o = firstOutput; o < firstOutput + 256; ++o) {
        QStringList motor = OldFile10::motorItems(o);
        if (o == output)
            motor[field] = text;
        line << motor;
    }
    if (functionModules)
        for (int m = 0; m < 64; ++m)
            line << QStringLiteral("1") << QStringLiteral("F%1").arg(m) << (m == 0 ? QString() : QStringLiteral("700"))
                 << QStringLiteral("5") << QStringLiteral("640") << QStringLiteral("x") << QStringLiteral("0")
                 << QStringLiteral("2") << QStringLiteral("t") << QStringLiteral("s1") << QStringLiteral("s2")
                 << QStringLiteral("s3");
    return test::itemLine(line);
}

}  // namespace

class TestReader10 : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
    std::unique_ptr<test::TempSettings> m_settings;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ProjectData> m_pd;
    std::unique_ptr<ProjectData> m_reset;

    QString base() const { return m_dir->filePath(QStringLiteral("Alt")); }
    ProjectData &pd() { return *m_pd; }
    const ProjectData &reset() const { return *m_reset; }

    // What the dispatcher leaves before it calls the reader.
    OpenOutcome open(const OldFile10 &file, const QByteArray &bytes, bool optionO = false, int progress = 0)
    {
        {
            QFile f(base() + QStringLiteral(".qov"));
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                qFatal("cannot write the test file");
            f.write(bytes);
        }
        ResetProjectData(pd());
        pd().ProjectPath = base();
        pd().ProjectExtension = QStringLiteral(".qov");
        pd().FileVersionText = file.lines(Block::Header).at(1);
        pd().EtbMarker = file.lines(Block::Header).at(2);
        pd().FileVersionNumber = file.lines(Block::Header).at(3);
        pd().WindSpeedFactor = file.options().version < 10202 ? 3.6f : 1.0f;
        pd().ShowLoadProgress = std::int16_t(progress);
        if (optionO)
            pd().CommandLineOptions.insert(QStringLiteral("o"), base() + QStringLiteral(".qov"));
        return open_10_00(pd());
    }

    // Read in skip mode, after answering the question with No.
    OpenOutcome openSkipping(const OldFile10 &file) { return openSkipping(file, file.bytes()); }
    OpenOutcome openSkipping(const OldFile10 &file, const QByteArray &bytes, int progress = 0)
    {
        m_prompts->queueAnswer(MsgAnswer::No);
        return open(file, bytes, false, progress);
    }
    // Read in strict mode, without the question.
    OpenOutcome openStrict(const OldFile10 &file)
    {
        m_prompts->queueAnswer(MsgAnswer::Ok);
        return open(file, file.bytes(), true);
    }

    QString lastBoxText() const { return m_prompts->shown().isEmpty() ? QString() : m_prompts->shown().last().text; }

    void verifyUntitled()
    {
        QCOMPARE(pd().ProjectPath, QStringLiteral("Namenlos"));
        QCOMPARE(pd().ProjectExtension, QStringLiteral(".qovnet"));
        QVERIFY(pd().ProjectNotes.isEmpty());
        QVERIFY(pd().array_EGOGText[0].isEmpty());
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<OpenOutcome>();
        m_reset = std::make_unique<ProjectData>();
        ResetProjectData(*m_reset);
    }

    void init()
    {
        m_prompts = std::make_unique<test::ScriptedPrompts>();
        m_settings = std::make_unique<test::TempSettings>();
        m_dir = std::make_unique<QTemporaryDir>();
        m_pd = std::make_unique<ProjectData>();
        MessageText::setText(QString());
    }
    void cleanup()
    {
        m_pd.reset();
        m_dir.reset();
        m_settings.reset();
        m_prompts.reset();
    }

    // ---- the question and the reading modes

    void questionDecidesTheMode_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("optionO");
        QTest::addColumn<bool>("asked");
        QTest::newRow("10532 asks") << 10532 << false << true;
        QTest::newRow("10000 asks") << 10000 << false << true;
        QTest::newRow("10532 with o") << 10532 << true << false;
        QTest::newRow("10533 never asks") << 10533 << false << false;
        QTest::newRow("10599 never asks") << 10599 << false << false;
    }
    void questionDecidesTheMode()
    {
        QFETCH(int, version);
        QFETCH(bool, optionO);
        QFETCH(bool, asked);
        // A catch-up switch that is no number: passed over after the
        // question, damage without it.
        OldFile10 file(usedCombinations({0}, version));
        file.lines(Block::General)[1] = QStringLiteral("x");
        if (asked)
            m_prompts->queueAnswer(MsgAnswer::No);
        m_prompts->queueAnswer(MsgAnswer::Ok);
        const OpenOutcome outcome = open(file, file.bytes(), optionO);
        QCOMPARE(m_prompts->shown().isEmpty() ? QString() : m_prompts->shown().first().title,
                 asked ? QStringLiteral("Datei sichern mit Erweiterung .qovxxx?") : QStringLiteral("open_10_00: Fehler 13"));
        if (asked) {
            QCOMPARE(outcome, OpenOutcome::Loaded);
            QCOMPARE(pd().LegacyCatchUpSwitch, std::int16_t(1));
            QCOMPARE(pd().LegacyCatchUpDimmer, std::int16_t(1));
            QVERIFY2(MessageText::text().contains(QStringLiteral("Zeile %1").arg(file.lineOf(Block::General, 1))),
                     qPrintable(MessageText::text()));
            QCOMPARE(pd().FileVersionText, GetFactory().AppVersion().toString());
            QCOMPARE(pd().ProjectModified, std::int16_t(0));
            QCOMPARE(recentFiles().value(0), base() + QStringLiteral(".qov"));
        } else {
            QCOMPARE(outcome, OpenOutcome::Damaged);
            QVERIFY2(lastBoxText().contains(
                         QStringLiteral("Allgemeine Werte, Zeile %1").arg(file.lineOf(Block::General, 1))),
                     qPrintable(lastBoxText()));
            verifyUntitled();
        }
    }

    void cancelReadsNothing()
    {
        OldFile10 file(usedCombinations({0}));
        m_prompts->queueAnswer(MsgAnswer::Cancel);
        QCOMPARE(open(file, file.bytes()), OpenOutcome::Cancelled);
        verifyUntitled();
        QCOMPARE(pd().LegacyReserveLines[0], QStringLiteral("X"));
    }

    void fileEndingEarlyIsDamage_data()
    {
        QTest::addColumn<bool>("optionO");
        QTest::newRow("after the question") << false;
        QTest::newRow("strict") << true;
    }
    void fileEndingEarlyIsDamage()
    {
        QFETCH(bool, optionO);
        OldFile10 file(usedCombinations({0}));
        const QByteArray cut = file.bytesBeforeLine(file.lineOf(Block::Weather, 100));
        if (!optionO)
            m_prompts->queueAnswer(MsgAnswer::No);
        m_prompts->queueAnswer(MsgAnswer::Ok);
        QCOMPARE(open(file, cut, optionO), OpenOutcome::Damaged);
        QVERIFY2(lastBoxText().contains(QStringLiteral("Wetterfunktionen")), qPrintable(lastBoxText()));
        verifyUntitled();
        QVERIFY(pd().array_WeatherText[0].isEmpty());
    }

    void unreadableDeviceTypeIsDamage_data()
    {
        QTest::addColumn<bool>("optionO");
        QTest::newRow("after the question") << false;
        QTest::newRow("strict") << true;
    }
    void unreadableDeviceTypeIsDamage()
    {
        QFETCH(bool, optionO);
        OldFile10 file(usedCombinations({0}));
        file.lines(Block::Combinations)[3 + 3 * 2] = QStringLiteral("Taster");
        if (!optionO)
            m_prompts->queueAnswer(MsgAnswer::No);
        m_prompts->queueAnswer(MsgAnswer::Ok);
        QCOMPARE(open(file, file.bytes(), optionO), OpenOutcome::Damaged);
        QVERIFY2(lastBoxText().contains(
                     QStringLiteral("Kombinationen, Zeile %1").arg(file.lineOf(Block::Combinations, 9))),
                 qPrintable(lastBoxText()));
        verifyUntitled();
    }

    // ---- the blocks in file order

    void completeFileLandsInPlace()
    {
        OldFile10::Options o = usedCombinations({0, 3});
        o.keys = {5, 1000};
        o.clocks = {2};
        o.timerEvents = {7};
        OldFile10 file(o);
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QVERIFY2(MessageText::text().isEmpty(), qPrintable(MessageText::text()));
        QCOMPARE(pd().ProjectNotes, QStringLiteral("Notiz"));
        QCOMPARE(pd().ProjectId, QStringLiteral("P-10"));
        QCOMPARE(pd().array_WeatherText[31], OldFile10::weatherText(31, 2));
        QCOMPARE(pd().array_WeatherRepeatNotFulfilled[31], OldFile10::weatherText(31, 16));
        QCOMPARE(pd().array_WeatherUpperWind[4], QStringLiteral("5"));
        QCOMPARE(pd().array_WeatherLink[0], std::int16_t(17));
        QCOMPARE(pd().array_WeatherStartMode[31], std::int16_t(31 * 29 + 29));
        QCOMPARE(pd().array_Kombination[3], QStringLiteral("Zimmer3"));
        QCOMPARE(pd().array_TasterText[3 * 128 + 127], QStringLiteral("T3.127"));
        QCOMPARE(pd().array_LedFeedback[3 * 128 + 100], std::int16_t(100));
        QCOMPARE(pd().array_TasterTyp[3 * 16 + 1], std::int16_t(80));
        QCOMPARE(pd().array_LegacyText1024[1023], QStringLiteral("L1024.1023"));
        QCOMPARE(pd().array_ClockEntryRandomLater[255], QStringLiteral("U255.4"));
        QCOMPARE(pd().array_SequencerCatchUpTimer[3], std::int16_t(0));
        QCOMPARE(pd().array_SequencerRowState(11, 3), std::int16_t(2));
        QCOMPARE(pd().array_LegacyByte1024[1000], std::uint8_t(1));
        QCOMPARE(pd().array_LegacyTimerWord[7], std::int16_t(1));
        QCOMPARE(pd().array_DimmerOutputName[127], QStringLiteral("Dim127"));
        QCOMPARE(pd().array_ClockEntryTime[255], QStringLiteral("Z255"));
        // Matrix rows only for the flagged sources, each in its own order.
        QCOMPARE(pd().array_matrix_Tasten_Switch.at(1000, 511, 0), OldFile10::matrixValue(1000, 511).toShort());
        QCOMPARE(pd().array_matrix_Tasten_Dimmer.at(5, 127, 3), OldFile10::matrixValue(5, 511).toShort());
        QCOMPARE(pd().array_matrix_Tasten_Timer.at(1000, 63), OldFile10::matrixValue(1000, 63).toShort());
        QCOMPARE(pd().array_matrix_Tasten_Switch.at(6, 0, 0), std::int16_t(0));
        QCOMPARE(pd().array_matrix_Schaltuhren_Timer.at(2, 1), OldFile10::matrixValue(2, 1).toShort());
        QCOMPARE(pd().array_TimerTimes[255], QStringLiteral("TZ255"));
        QCOMPARE(pd().array_matrix_Timer_Switch.at(7, 7, 0), OldFile10::matrixValue(7, 7).toShort());
        QCOMPARE(pd().array_matrix_Timer_Switch.at(7, 7, 1), std::int16_t(0));
        QCOMPARE(pd().array_matrix_Timer_Dimmer.at(7, 1, 2), OldFile10::matrixValue(7, 6).toShort());
        // The restart values to the element line.
        QCOMPARE(pd().array_SwitchOutputRestart[511], std::int16_t(511 % 3));
        QCOMPARE(pd().array_SwitchOutputRestart[512], std::int16_t(0));
        QCOMPARE(pd().array_InputLedFeedback[1023], std::int16_t(511));
        QCOMPARE(pd().array_LegacyTable8x3(7, 2), std::int16_t(24));
        QCOMPARE(pd().array_matrix_Schaltuhren_Switch.at(2, 511, 0), OldFile10::matrixValue(2, 511).toShort());
        QCOMPARE(pd().array_matrix_Schaltuhren_Dimmer.at(2, 127, 3), OldFile10::matrixValue(2, 511).toShort());
        QCOMPARE(pd().array_DimmerRestartLevel[99], std::int16_t(99));
        QCOMPARE(pd().array_LegacyWord256[255], std::int16_t(5));
        QCOMPARE(pd().LegacySequencerAtMidnight, std::int16_t(0));
        QCOMPARE(pd().BlindRunTime, 200);
        QCOMPARE(pd().BlindTipCount, std::int16_t(7));
        QCOMPARE(pd().array_RadioSenderExtra[3 * 16 + 15], QStringLiteral("X63"));
        QCOMPARE(pd().array_RadioParam2[3 * 16 + 15], std::int16_t(4));
        QCOMPARE(pd().array_RadioReceiverName[15], QStringLiteral("Empf15"));
        QCOMPARE(pd().WebAppSpare9, QStringLiteral("S9"));
        QCOMPARE(pd().array_WebAppElement[1023].SpareText2, OldFile10::elementItem(1023, 21));
        QCOMPARE(pd().array_WebAppElement[600].FeedbackCode, QStringLiteral("88"));
        // All reserve lines absent.
        QCOMPARE(pd().LegacyReserveLines[99], QStringLiteral("X"));
        QCOMPARE(pd().array_ClockEntryEnabled[255], QStringLiteral("1"));
        QCOMPARE(pd().array_OldCamActive[3], QStringLiteral("0"));
        QCOMPARE(pd().array_CamIpAddress[7], QStringLiteral("192.168.000.000"));
        QCOMPARE(pd().array_LogicTruthTable[31], QStringLiteral("00000100"));
        QCOMPARE(pd().array_matrix_WebCam_Switch.at(0, 0, 0), std::int16_t(0));
    }

    void minimalFileKeepsTheDefaults()
    {
        // No combination in use, no flagged row, every reserve line absent.
        OldFile10 file{OldFile10::Options()};
        QCOMPARE(file.lineCount(), 84726);
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QVERIFY2(MessageText::text().isEmpty(), qPrintable(MessageText::text()));
        QCOMPARE(pd().array_TasterTyp[0], reset().array_TasterTyp[0]);
        QCOMPARE(pd().array_RadioReceiver[0], reset().array_RadioReceiver[0]);
        QCOMPARE(pd().array_WebAppElement[1023].SpareText2, OldFile10::elementItem(1023, 21));
        QCOMPARE(pd().LegacyReserveLines[0], QStringLiteral("X"));
        QCOMPARE(pd().array_OldCamTitle[0], QString());
        QCOMPARE(pd().array_CamLifetime[0], QStringLiteral("120"));
        QCOMPARE(pd().array_LogicRepeat0[0], QStringLiteral("nicht wiederholen"));
        QCOMPARE(GetFactory().DataStore().Combinations().Count(), 0);
    }

    void notesKeepTheirLineBreaks()
    {
        OldFile10 file(usedCombinations({0}));
        file.lines(Block::Notes)[0] = QStringLiteral("ab") + QChar(253) + QChar(250) + QStringLiteral("cd");
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QCOMPARE(pd().ProjectNotes, QStringLiteral("ab\r\ncd"));
    }

    void windThresholds_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("stored");
        QTest::newRow("m/s before 10202") << 10201 << "10" << "36";
        QTest::newRow("km/h from 10202") << 10202 << "10" << "10";
        QTest::newRow("5 m/s") << 10201 << "5" << "18";
        QTest::newRow("no number kept") << 10201 << "abc" << "abc";
    }
    void windThresholds()
    {
        QFETCH(int, version);
        QFETCH(QString, line);
        QFETCH(QString, stored);
        OldFile10 file(usedCombinations({0}, version));
        file.lines(Block::Weather)[29 * 2 + 8] = line;
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_WeatherUpperWind[2], stored);
        QCOMPARE(pd().array_WeatherWindDirectionText[2], OldFile10::weatherText(2, 10));
    }

    void keyLedCodes_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("code");
        QTest::newRow("first dimmer") << "512" << 1024;
        QTest::newRow("always off") << "640" << 1856;
        QTest::newRow("empty") << "" << 1856;
        QTest::newRow("switch output") << "12" << 12;
        QTest::newRow("last decentral") << "1345" << 1855;
    }
    void keyLedCodes()
    {
        QFETCH(QString, line);
        QFETCH(int, code);
        // Combination 255 alone: its lines follow the area texts directly.
        OldFile10 file(usedCombinations({255}));
        file.lines(Block::Combinations)[3 + 16 * 3 + 2 * 7 + 1] = line;
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_LedFeedback[255 * 128 + 7], std::int16_t(code));
        QCOMPARE(pd().array_TasterTyp[4080], std::int16_t(1));
        QCOMPARE(pd().array_TasterTyp[4079], reset().array_TasterTyp[4079]);
        QCOMPARE(pd().array_TasterText[32640], QStringLiteral("T255.0"));
        QVERIFY(pd().array_TasterText[32639].isEmpty());
        QCOMPARE(pd().array_LedFeedback[32639], reset().array_LedFeedback[32639]);
    }

    void rowFlags()
    {
        OldFile10::Options o = usedCombinations({0});
        o.keys = {4};
        OldFile10 file(o);
        // Key 4's switch row all empty; key 9 flagged 2 and key 10 "abc":
        // neither has lines.
        for (int i = 0; i < 512; ++i)
            file.lines(Block::KeySwitch)[i] = QString();
        file.lines(Block::Flags)[9] = QStringLiteral("2");
        file.lines(Block::Flags)[10] = QStringLiteral("abc");
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        for (int out = 0; out < 512; out += 97)
            QCOMPARE(pd().array_matrix_Tasten_Switch.at(4, out, 0), std::int16_t(0));
        // The empty lines were consumed: the dimmer row starts right after.
        QCOMPARE(pd().array_matrix_Tasten_Dimmer.at(4, 0, 0), OldFile10::matrixValue(4, 0).toShort());
        QCOMPARE(pd().array_LegacyByte1024[9], std::uint8_t(2));
        QCOMPARE(pd().array_LegacyByte1024[10], std::uint8_t(0));
        QCOMPARE(pd().array_TimerText[0], QStringLiteral("TT0"));
        QCOMPARE(pd().array_WebAppElement[0].ElementText, OldFile10::elementItem(0, 7));
        QVERIFY2(MessageText::text().contains(QStringLiteral("Zeile %1").arg(file.lineOf(Block::Flags, 10))),
                 qPrintable(MessageText::text()));
    }

    void nameLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("colour");
        QTest::addColumn<QString>("tag");
        const int none = reset().array_SwitchOutputColour[0];
        QTest::newRow("name colour tag") << QStringLiteral("Küche\r255\rrot\r") << "Küche" << 255 << "rot";
        QTest::newRow("name only") << "Flur" << "Flur" << none << "-";
        QTest::newRow("no third CR") << "A\r12\r" << "A" << 12 << "-";
        QTest::newRow("colour no number") << "B\rgelb\rT\r" << "B" << none << "T";
    }
    void nameLines()
    {
        QFETCH(QString, line);
        QFETCH(QString, name);
        QFETCH(int, colour);
        QFETCH(QString, tag);
        OldFile10 file(usedCombinations({0}));
        file.lines(Block::Names)[500] = line;
        file.lines(Block::Names)[512 + 1] = line;
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_SwitchOutputName[500], name);
        QCOMPARE(pd().array_SwitchOutputColour[500], colour);
        QCOMPARE(pd().array_SwitchOutputTag[500], tag);
        QCOMPARE(pd().array_DimmerOutputName[1], name);
        QCOMPARE(pd().array_DimmerOutputColour[1], colour);
        QCOMPARE(pd().array_DimmerOutputTag[1], tag);
        QCOMPARE(pd().array_SwitchOutputName[501], QStringLiteral("S501"));
    }

    void restartStretchValueForms_data()
    {
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("expected");
        const int general = 18 + 128 + 256;
        QTest::newRow("old 256 empty is 0") << int(Block::RowsToGeneral) << 18 + 128 + 3 << "" << "LegacyWord256" << 3 << 0;
        QTest::newRow("switch only 1") << int(Block::RowsToGeneral) << general << " 1" << "SequencerMode" << 0 << 0;
        QTest::newRow("switch -1") << int(Block::RowsToGeneral) << general << "-1" << "SequencerMode" << 0 << 0;
        QTest::newRow("run time empty") << int(Block::RowsToGeneral) << general + 3 << "" << "BlindRunTime" << 0 << 120;
        QTest::newRow("run time 0") << int(Block::RowsToGeneral) << general + 3 << "0" << "BlindRunTime" << 0 << 0;
        QTest::newRow("tip count empty") << int(Block::RowsToGeneral) << general + 7 << "" << "BlindTipCount" << 0 << 6;
        QTest::newRow("LED 700") << int(Block::OutputsAndKinds) << 1024 + 8 << "700" << "InputLed" << 8 << 1210;
        QTest::newRow("LED empty") << int(Block::OutputsAndKinds) << 1024 + 8 << "" << "InputLed" << 8 << 1856;
        QTest::newRow("LED negative") << int(Block::OutputsAndKinds) << 1024 + 8 << "-3" << "InputLed" << 8 << 1856;
        QTest::newRow("receiver empty") << int(Block::Radio) << 3 << "" << "RadioReceiver" << 3200 << 255;
    }
    void restartStretchValueForms()
    {
        QFETCH(int, block);
        QFETCH(int, line);
        QFETCH(QString, text);
        QFETCH(QString, table);
        QFETCH(int, index);
        QFETCH(int, expected);
        // Combination 200 alone: its radio lines are the first of the block.
        OldFile10 file(usedCombinations({200}));
        file.lines(Block(block))[line] = text;
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        const std::map<QString, std::function<int()>> values = {
            {QStringLiteral("LegacyWord256"), [&] { return pd().array_LegacyWord256[index]; }},
            {QStringLiteral("SequencerMode"), [&] { return pd().LegacySequencerMode; }},
            {QStringLiteral("BlindRunTime"), [&] { return pd().BlindRunTime; }},
            {QStringLiteral("BlindTipCount"), [&] { return pd().BlindTipCount; }},
            {QStringLiteral("InputLed"), [&] { return pd().array_InputLedFeedback[index]; }},
            {QStringLiteral("RadioReceiver"), [&] { return pd().array_RadioReceiver[index]; }},
        };
        QCOMPARE(values.at(table)(), expected);
        QCOMPARE(pd().array_RadioSenderId[3200], QStringLiteral("R3200"));
        QCOMPARE(pd().array_RadioKind[3200], std::int16_t(1));
        QCOMPARE(pd().array_RadioSenderId[3215], QStringLiteral("R3215"));
        QVERIFY(pd().array_RadioSenderId[3216].isEmpty());
        QCOMPARE(pd().WebAppTitle, QStringLiteral("Titel"));
    }

    void elementLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("lastElementText");
        QTest::addColumn<QString>("lastSpare");
        QTest::addColumn<QString>("lastFeedback");
        QTest::newRow("CRs only") << items(1024 * 22) << "" << "" << "1856";
        QTest::newRow("one CR short") << items(1024 * 22 - 1, QStringLiteral("a")) + QStringLiteral("b") << "a"
                                      << "" << "1856";
    }
    void elementLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, lastElementText);
        QFETCH(QString, lastSpare);
        QFETCH(QString, lastFeedback);
        OldFile10 file(usedCombinations({0}));
        file.lines(Block::Elements)[0] = line;
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        const WebAppElement &last = pd().array_WebAppElement[1023];
        QCOMPARE(last.ElementText, lastElementText);
        QCOMPARE(last.SpareText2, lastSpare);
        QCOMPARE(last.FeedbackCode, lastFeedback);
        QCOMPARE(pd().array_WebAppElement[0].Confirm1Ok, last.ElementText);
        QCOMPARE(pd().LegacyReserveLines[0], QStringLiteral("X"));
    }

    void elementLineOneCrShortIsDamageWhenStrict()
    {
        OldFile10 file(usedCombinations({0}));
        file.lines(Block::Elements)[0].chop(1);
        QCOMPARE(openStrict(file), OpenOutcome::Damaged);
        QVERIFY2(lastBoxText().contains(QStringLiteral("Web-App-Elemente")), qPrintable(lastBoxText()));
        verifyUntitled();
    }

    // ---- the reserve table

    void eventMatricesFromReserveLine12()
    {
        OldFile10 file(usedCombinations({0}));
        QStringList line12(kEventItems, QStringLiteral("0"));
        line12[0] = QStringLiteral("11");
        line12[16 * 512 + 3] = QStringLiteral("12");
        line12[32768] = QStringLiteral("13");
        line12[65536] = QStringLiteral("14");
        line12[65536 + 4096] = QStringLiteral("15");
        line12[65536 + 4096 + 1] = QStringLiteral("16");
        line12[kEventItems - 1] = QStringLiteral("17");
        file.lines(Block::Reserve)[12] = test::itemLine(line12);
        // Camera 2 absent: its rows are cleared before line 12 fills them.
        file.lines(Block::Reserve)[4] = QStringLiteral("1@01#Tor@02#1@03#10.0.0.9@04#8080@05#u@06#geheim@07#60@08#");
        file.lines(Block::Reserve)[14] = test::itemLine(QStringList(32 * 11, QStringLiteral("520")));
        QStringList line15(256, QStringLiteral("1"));
        line15[200] = QStringLiteral("0");
        file.lines(Block::Reserve)[15] = test::itemLine(line15);
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_matrix_WebCam_Switch.at(0, 0, 0), std::int16_t(11));
        QCOMPARE(pd().array_matrix_WebCam_Switch.at(16, 3, 0), std::int16_t(12));
        QCOMPARE(pd().array_matrix_WebCam_Dimmer.at(0, 0, 0), std::int16_t(13));
        QCOMPARE(pd().array_matrix_WebCam_Timer.at(0, 0), std::int16_t(14));
        QCOMPARE(pd().array_matrix_WebCam_Upnp.at(0, 0), std::int16_t(15));
        QCOMPARE(pd().array_volume_WebCam_Upnp.at(0, 0), std::int16_t(16));
        QCOMPARE(pd().array_volume_WebCam_Upnp.at(63, 31), std::int16_t(17));
        QCOMPARE(pd().array_CamName[0], QStringLiteral("Tor"));
        QCOMPARE(pd().array_CamPassword[0], QStringLiteral("geheim"));
        QCOMPARE(pd().array_LogicInput0[31], QStringLiteral("1032"));
        QCOMPARE(pd().array_LogicInput2[0], QStringLiteral("1032"));
        QCOMPARE(pd().array_LogicActive[0], QStringLiteral("520"));
        QCOMPARE(pd().array_ClockEntryEnabled[200], QStringLiteral("0"));
        QCOMPARE(pd().array_ClockEntryEnabled[201], QStringLiteral("1"));
        QCOMPARE(pd().LegacyReserveLines[4], file.lines(Block::Reserve)[4]);
        QVERIFY(!MessageText::text().contains(QStringLiteral("geheim")));
    }

    void cameraLineWithoutMarkerStopsTheCameras()
    {
        OldFile10 file(usedCombinations({0}));
        file.lines(Block::Reserve)[0] = QStringLiteral("@01#Garten@02#ip@03#@04#@05#@06#@07#@08#1@09#@10#@11#@12#@13#@14#");
        file.lines(Block::Reserve)[5] = QStringLiteral("1@01#Einfahrt@02#2@04#");
        file.lines(Block::Reserve)[6] = QStringLiteral("1@01#Hof@02#1@03#10.0.0.2@04#80@05#u@06#p@07#60@08#");
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_OldCamTitle[0], QString());
        QCOMPARE(pd().array_OldCamSubtitle[0], QStringLiteral("Garten"));
        QCOMPARE(pd().array_OldCamActive[0], QStringLiteral("1"));
        // Camera 1 lacks "@03#": it keeps its later settings, and camera 2
        // is not read.
        QCOMPARE(pd().array_CamName[1], QStringLiteral("Einfahrt"));
        QCOMPARE(pd().array_CamType[1], reset().array_CamType[1]);
        QCOMPARE(pd().array_CamName[2], reset().array_CamName[2]);
        QCOMPARE(pd().LegacyReserveLines[6], file.lines(Block::Reserve)[6]);
        // The reading goes on after the cameras.
        QCOMPARE(pd().array_ClockEntryEnabled[0], QStringLiteral("1"));
        QVERIFY2(MessageText::text().isEmpty(), qPrintable(MessageText::text()));
    }

    void damagedReserveItems_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kept");
        QTest::addColumn<int>("read");
        // Line 13 with "99999" as its first item: only that cell keeps 0.
        QStringList big(kEventItems, QStringLiteral("3"));
        big[0] = QStringLiteral("99999");
        QTest::newRow("out of range") << 13 << test::itemLine(big) << 0 << 3;
        // An empty line 12 or a lower-case "x" is data that breaks off at
        // its first item: every cell keeps 0.
        QTest::newRow("empty line 12") << 12 << QString() << 0 << 0;
        QTest::newRow("lower-case x") << 12 << QStringLiteral("x") << 0 << 0;
    }
    void damagedReserveItems()
    {
        QFETCH(int, line);
        QFETCH(QString, text);
        QFETCH(int, kept);
        QFETCH(int, read);
        OldFile10 file(usedCombinations({0}));
        file.lines(Block::Reserve)[line] = text;
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        const ActionMatrix &m = line == 12 ? pd().array_matrix_WebCam_Switch : pd().array_matrix_Logic_Switch;
        QCOMPARE(int(m.at(0, 0, 0)), kept);
        QCOMPARE(int(m.at(0, 1, 0)), read);
        QVERIFY2(MessageText::text().contains(QStringLiteral("Reservezeile %1").arg(line)),
                 qPrintable(MessageText::text()));
    }

    void outOfRangeReserveItemIsDamageWhenStrict()
    {
        OldFile10 file(usedCombinations({0}));
        QStringList big(kEventItems, QStringLiteral("3"));
        big[5] = QStringLiteral("99999");
        file.lines(Block::Reserve)[13] = test::itemLine(big);
        QCOMPARE(openStrict(file), OpenOutcome::Damaged);
        QVERIFY2(lastBoxText().contains(QStringLiteral("Reservezeile 13")), qPrintable(lastBoxText()));
        verifyUntitled();
    }


    // ---- reserve lines 16 to 26

    void motorPlanesAndBareCodes_data()
    {
        QTest::addColumn<QStringList>("switchTechnologies");
        QTest::addColumn<QStringList>("dimmerTechnologies");
        QTest::addColumn<int>("motorModule");
        QStringList bare(64, QStringLiteral("0"));
        bare[2] = QStringLiteral("5");
        QStringList bareDimmers(32, QStringLiteral("0"));
        bareDimmers[0] = QStringLiteral("3");
        QTest::newRow("bare codes") << bare << bareDimmers << 2;
        // A full text in module 0: nothing is expanded, and module 1's
        // bare code still makes it a Motor-Mk2 module.
        QStringList full(64, QStringLiteral("01 Schalt"));
        full[1] = QStringLiteral("6");
        QTest::newRow("full text in module 0") << full << QStringList(32, QStringLiteral("21 Dimmer")) << 1;
    }
    void motorPlanesAndBareCodes()
    {
        QFETCH(QStringList, switchTechnologies);
        QFETCH(QStringList, dimmerTechnologies);
        QFETCH(int, motorModule);
        OldFile10::Options o = usedCombinations({0});
        o.keys = {4};
        OldFile10 file(o);
        file.lines(Block::Flags)[9] = QStringLiteral("2");
        file.lines(Block::Reserve)[16] = moduleSetupLine(switchTechnologies, dimmerTechnologies);
        // Key 4 is taken, key 9 with flag 2 not: 16 items for the one
        // Motor-Mk2 module.
        file.lines(Block::Reserve)[17] = test::itemLine(numbered(16));
        // Weather events are always taken: 64 x 16 items.
        file.lines(Block::Reserve)[20] = test::itemLine(numbered(64 * 16));
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QVERIFY2(MessageText::text().isEmpty(), qPrintable(MessageText::text()));
        const int out0 = motorModule * 8;
        QCOMPARE(pd().array_matrix_Tasten_Switch.at(4, out0, 1), std::int16_t(1));
        QCOMPARE(pd().array_matrix_Tasten_Switch.at(4, out0, 2), std::int16_t(2));
        QCOMPARE(pd().array_matrix_Tasten_Switch.at(4, out0 + 7, 2), std::int16_t(16));
        QCOMPARE(pd().array_matrix_Tasten_Switch.at(4, out0 + 8, 1), std::int16_t(0));
        QCOMPARE(pd().array_matrix_Tasten_Switch.at(9, out0, 1), std::int16_t(0));
        QCOMPARE(pd().array_matrix_Wetter_Switch.at(1, out0, 1), std::int16_t(17));
        QCOMPARE(pd().array_matrix_Wetter_Switch.at(63, out0 + 7, 2), std::int16_t(64 * 16));
        // Plane 0 comes from the key matrix block.
        QCOMPARE(pd().array_matrix_Tasten_Switch.at(4, out0, 0), OldFile10::matrixValue(4, out0).toShort());
        QCOMPARE(pd().array_SwitchModuleLocation[63], QStringLiteral("Ort63"));
        QCOMPARE(pd().array_iniDim_dimSpeed[127], QStringLiteral("S127"));
        if (switchTechnologies[0].size() == 1) {
            QCOMPARE(pd().array_SwitchModuleTechnology[2], reset().array_ModuleTechnologyNames[5]);
            QCOMPARE(pd().array_SwitchModuleTechnology[3], reset().array_ModuleTechnologyNames[0]);
            QCOMPARE(pd().array_DimmerModuleTechnology[0], reset().array_ModuleTechnologyNames[23]);
            QCOMPARE(pd().array_DimmerModuleTechnology[1], reset().array_ModuleTechnologyNames[20]);
        } else {
            QCOMPARE(pd().array_SwitchModuleTechnology[motorModule], switchTechnologies[motorModule]);
            QCOMPARE(pd().array_DimmerModuleTechnology[0], dimmerTechnologies[0]);
        }
    }

    void bareCodeOutsideTheTable_data()
    {
        QTest::addColumn<bool>("optionO");
        QTest::newRow("after the question") << false;
        QTest::newRow("strict") << true;
    }
    void bareCodeOutsideTheTable()
    {
        QFETCH(bool, optionO);
        QStringList bare(64, QStringLiteral("0"));
        bare[3] = QStringLiteral("60");
        OldFile10 file(usedCombinations({0}));
        file.lines(Block::Reserve)[16] = moduleSetupLine(bare, QStringList(32, QStringLiteral("1")));
        if (!optionO) {
            QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
            QCOMPARE(pd().array_SwitchModuleTechnology[3], QStringLiteral("60"));
            QCOMPARE(pd().array_SwitchModuleTechnology[4], reset().array_ModuleTechnologyNames[0]);
            QCOMPARE(pd().array_DimmerModuleTechnology[31], reset().array_ModuleTechnologyNames[21]);
            QVERIFY2(MessageText::text().contains(QStringLiteral("Technologie")), qPrintable(MessageText::text()));
        } else {
            QCOMPARE(openStrict(file), OpenOutcome::Damaged);
            QVERIFY2(lastBoxText().contains(QStringLiteral("\"60\"")), qPrintable(lastBoxText()));
            verifyUntitled();
        }
    }

    void functionModuleMatrices_data()
    {
        QTest::addColumn<int>("cutAt");  // items kept; -1 the whole line
        QTest::addColumn<bool>("optionO");
        QTest::newRow("whole line") << -1 << false;
        QTest::newRow("cut in the dimmer run, skipping") << 500000 << false;
        QTest::newRow("cut in the dimmer run, strict") << 500000 << true;
    }
    void functionModuleMatrices()
    {
        QFETCH(int, cutAt);
        QFETCH(bool, optionO);
        OldFile10 file(usedCombinations({0}));
        QStringList line(kLine23Items, QStringLiteral("2"));
        line[0] = QStringLiteral("11");
        line[5 * 512 * 3] = QStringLiteral("12");             // module 1, function 0
        line[491520] = QStringLiteral("13");                  // first dimmer item
        line[491520 + 163840] = QStringLiteral("14");         // first timer item
        line[491520 + 163840 + 20480 + 1] = QStringLiteral("15");  // first volume
        line[kLine23Items - 1] = QStringLiteral("16");
        // A cut line ends inside an item, without its CR.
        file.lines(Block::Reserve)[23] =
            cutAt < 0 ? test::itemLine(line) : test::itemLine(line.mid(0, cutAt)) + QStringLiteral("2");
        if (optionO) {
            QCOMPARE(openStrict(file), OpenOutcome::Damaged);
            QVERIFY2(lastBoxText().contains(QStringLiteral("Reservezeile 23 (Zeile %1 der Datei)")
                                                .arg(file.lineOf(Block::Reserve, 23))),
                     qPrintable(lastBoxText()));
            verifyUntitled();
            return;
        }
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_matrix_Template_Switch.at(0, 0, 0), std::int16_t(11));
        QCOMPARE(pd().array_matrix_Template_Switch.at(7, 0, 0), std::int16_t(12));
        QCOMPARE(pd().array_matrix_Template_Switch.at(7 * 63 + 4, 511, 2), std::int16_t(2));
        QCOMPARE(pd().array_matrix_Template_Dimmer.at(0, 0, 0), std::int16_t(13));
        const bool whole = cutAt < 0;
        QCOMPARE(pd().array_matrix_Template_Timer.at(0, 0), std::int16_t(whole ? 14 : 0));
        QCOMPARE(pd().array_volume_Template_Upnp.at(0, 0), std::int16_t(whole ? 15 : 0));
        QCOMPARE(pd().array_volume_Template_Upnp.at(7 * 63 + 4, 31), std::int16_t(whole ? 16 : 0));
        QCOMPARE(pd().array_matrix_Template_Upnp.at(7 * 63 + 4, 31), std::int16_t(whole ? 2 : 0));
        // Functions 5 and 6 have no items.
        for (int m : {0, 31, 63})
            for (int f : {5, 6}) {
                const int source = 7 * m + f;
                QCOMPARE(pd().array_matrix_Template_Switch.at(source, 100, 1), std::int16_t(0));
                QCOMPARE(pd().array_matrix_Template_Dimmer.at(source, 3, 3), std::int16_t(0));
                QCOMPARE(pd().array_matrix_Template_Timer.at(source, 63), std::int16_t(0));
                QCOMPARE(pd().array_matrix_Template_Upnp.at(source, 0), std::int16_t(0));
                QCOMPARE(pd().array_volume_Template_Upnp.at(source, 31), std::int16_t(0));
            }
        QCOMPARE(MessageText::text().contains(QStringLiteral("Reservezeile 23")), !whole);
        // The reading goes on after the line.
        QCOMPARE(pd().array_ClockName[3], QStringLiteral("Uhr3"));
    }

    void motorItems_data()
    {
        QTest::addColumn<int>("field");  // 0-based item of the output
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("option");  // cleaning or weather option; empty: not a lock
        QTest::newRow("soft end with point") << 11 << "00m02s.500" << "0" << "";
        QTest::newRow("soft end 250") << 11 << "250" << "250" << "";
        QTest::newRow("travel limit 1.5") << 12 << "1.5" << "1000" << "";
        QTest::newRow("travel limit 900") << 12 << "900" << "900" << "";
        QTest::newRow("contact 1520") << 13 << "1520" << "11032" << "";
        QTest::newRow("contact 0005") << 14 << "0005" << "05" << "";
        QTest::newRow("contact flag only") << 16 << "0" << "01856" << "";
        QTest::newRow("cleaning lock 3005") << 15 << "3005" << "15" << "3";
        QTest::newRow("cleaning lock 0045") << 15 << "0045" << "045" << "0";
        QTest::newRow("weather lock 0640") << 17 << "0640" << "01856" << "0";
        QTest::newRow("weather lock 2037") << 17 << "2037" << "137" << "2";
        QTest::newRow("weather lock no digit") << 17 << "x12" << "x12" << "0";
    }
    void motorItems()
    {
        QFETCH(int, field);
        QFETCH(QString, item);
        QFETCH(QString, stored);
        QFETCH(QString, option);
        // Output 7 of line 24 and output 300 of line 26 get the item.
        OldFile10 file(usedCombinations({0}, 10520));
        file.lines(Block::Reserve)[24] = motorLine(0, 7, field, item, true);
        file.lines(Block::Reserve)[26] = motorLine(256, 300, field, item, false);
        QCOMPARE(openStrict(file), OpenOutcome::Loaded);
        const auto columns = pd().motorColumnsReg();
        for (int o : {7, 300}) {
            QCOMPARE((*columns[field])[o], stored);
            if (field == 15)
                QCOMPARE(pd().array_Mot_ReinigungOption[o], option);
            if (field == 17)
                QCOMPARE(pd().array_Mot_WetterOption[o], option);
        }
        QCOMPARE(pd().array_Mot_Typ[511], QStringLiteral("Typ511"));
        QCOMPARE(pd().array_Mot_Typ[512], reset().array_Mot_Typ[512]);
        QCOMPARE(pd().array_Mot_tSoftEndAuf[3], QStringLiteral("0"));
        QCOMPARE(pd().array_Mot_tSoftEndAb[3], QStringLiteral("1000"));
        // Output 6's locks "2037" and "0520"; output 7's cleaning lock has
        // option 3, which its weather lock never takes over.
        QCOMPARE(pd().array_Mot_virtReinigungssperre[6], QStringLiteral("137"));
        QCOMPARE(pd().array_Mot_ReinigungOption[6], QStringLiteral("2"));
        QCOMPARE(pd().array_Mot_virtWettersperre[6], QStringLiteral("01032"));
        QCOMPARE(pd().array_Mot_WetterOption[6], QStringLiteral("0"));
        // Function modules: an empty select is always off, 700 a decentral
        // output.
        QCOMPARE(pd().array_TemplateSelect0[0], QStringLiteral("1856"));
        QCOMPARE(pd().array_TemplateSelect0[1], QStringLiteral("1210"));
        QCOMPARE(pd().array_TemplateEnable1[63], QStringLiteral("1856"));
        QCOMPARE(pd().array_TemplateSpare3[63], QStringLiteral("s3"));
    }

    void functionModuleActions_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("10519 leaves line 26") << 10519;
        QTest::newRow("10520 reads line 26") << 10520;
    }
    void functionModuleActions()
    {
        QFETCH(int, version);
        OldFile10::Options o = usedCombinations({0}, version);
        o.keys = {5, 17, 300};
        OldFile10 file(o);
        file.lines(Block::Reserve)[25] = test::itemLine(numbered(3 * 64 + 3 * 4096));
        file.lines(Block::Reserve)[26] = motorLine(256, -1, 0, QString(), false);
        QCOMPARE(openStrict(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_matrix_Tasten_Template.at(5, 0), std::int16_t(1));
        QCOMPARE(pd().array_matrix_Tasten_Template.at(17, 0), std::int16_t(65));
        QCOMPARE(pd().array_matrix_Tasten_Template.at(300, 63), std::int16_t(192));
        QCOMPARE(pd().array_matrix_Tasten_Template.at(6, 0), std::int16_t(0));
        QCOMPARE(pd().array_matrix_WebCam_Template.at(0, 0), std::int16_t(193));
        QCOMPARE(pd().array_matrix_Wetter_Template.at(0, 0), std::int16_t(193 + 4096));
        QCOMPARE(pd().array_matrix_Logic_Template.at(63, 63), std::int16_t(192 + 3 * 4096));
        QCOMPARE(pd().array_Mot_Typ[256], version >= 10520 ? QStringLiteral("Typ256") : reset().array_Mot_Typ[256]);
        QCOMPARE(pd().array_Mot_Reserve4[300],
                 version >= 10520 ? QStringLiteral("R4.300") : reset().array_Mot_Reserve4[300]);
    }

    // ---- the blocks after the reserve lines

    void weatherMatrixAndClockSelections()
    {
        OldFile10 file(usedCombinations({0}));
        file.lines(Block::WeatherSwitch)[2577] = QStringLiteral("3");
        file.lines(Block::WeatherSwitch)[2578] = QString();
        file.lines(Block::OtherMsa)[0] = test::itemLine(numbered(3072));
        QCOMPARE(openStrict(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_matrix_Wetter_Switch.at(5, 17, 0), std::int16_t(3));
        QCOMPARE(pd().array_matrix_Wetter_Switch.at(5, 18, 0), std::int16_t(0));
        QCOMPARE(pd().array_matrix_Wetter_Switch.at(5, 17, 1), std::int16_t(0));
        QCOMPARE(pd().array_matrix_Wetter_Dimmer.at(63, 127, 3), OldFile10::matrixValue(63, 511).toShort());
        QCOMPARE(pd().array_matrix_Wetter_MSA.at(0, 0), std::int16_t(1));
        QCOMPARE(pd().array_matrix_Logic_MSA.at(0, 0), std::int16_t(257));
        QCOMPARE(pd().array_matrix_Timer_MSA.at(319, 3), std::int16_t(1792));
        QCOMPARE(pd().array_matrix_Template_MSA.at(0, 0), std::int16_t(1793));
        QCOMPARE(pd().array_matrix_Template_MSA.at(7, 0), std::int16_t(1813));
        QCOMPARE(pd().array_matrix_Template_MSA.at(7 * 63 + 4, 3), std::int16_t(3072));
        for (int s = 0; s < 4; ++s) {
            QCOMPARE(pd().array_matrix_Template_MSA.at(5, s), std::int16_t(0));
            QCOMPARE(pd().array_matrix_Template_MSA.at(7 * 63 + 6, s), std::int16_t(0));
        }
        QCOMPARE(pd().MsaKeyModule2, 4);
        QCOMPARE(pd().ClockSyncMode, std::int16_t(1));
        QCOMPARE(pd().array_ReserveText[3], QStringLiteral("RT3"));
        QCOMPARE(pd().array_ReserveText[13], QStringLiteral("RT13"));
        QCOMPARE(pd().array_UpnpReserve5[31], QStringLiteral("A31.34"));
        QCOMPARE(pd().array_UpnpHasVolumeDown[0], QStringLiteral("A0.29"));
        QCOMPARE(pd().array_RgbPalette[11], 11 * 65793);
        QCOMPARE(pd().array_matrix_Tasten_MSA.at(1023, 3), std::int16_t((1023 * 4 + 3) % 3));
        QCOMPARE(pd().array_LedBlinkOffTime[15], std::int16_t(515));
        QCOMPARE(pd().array_LedBlinkOff[127], std::int16_t(0));
    }

    void audioLineBreakingOff_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("lastReserve");
        QTest::addColumn<QString>("lastVolumeStep");
        QTest::addColumn<bool>("noted");
        QTest::newRow("all empty") << items(1120) << "" << "" << false;
        QTest::newRow("1119 CRs") << items(1119, QStringLiteral("a")) << "" << "a" << true;
    }
    void audioLineBreakingOff()
    {
        QFETCH(QString, line);
        QFETCH(QString, lastReserve);
        QFETCH(QString, lastVolumeStep);
        QFETCH(bool, noted);
        OldFile10 file(usedCombinations({0}));
        file.lines(Block::AudioSlots)[0] = line;
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_UpnpReserve5[31], lastReserve);
        QCOMPARE(pd().array_UpnpVolumeStep[31], lastVolumeStep);
        QCOMPARE(pd().array_UpnpName[0], noted ? QStringLiteral("a") : QString());
        QCOMPARE(MessageText::text().contains(QStringLiteral("Audiogeräte")), noted);
        QCOMPARE(pd().array_RgbPalette[1], 65793);
    }

    void keyColours_data()
    {
        QTest::addColumn<QString>("generation");
        QTest::addColumn<bool>("coloured");
        QTest::newRow("generation 1") << "1" << true;
        QTest::newRow("generation 2") << "2" << false;
        QTest::newRow("generation 0") << "0" << false;
    }
    void keyColours()
    {
        QFETCH(QString, generation);
        QFETCH(bool, coloured);
        // Combinations 0 and 1 in use, slot 0 occupied in each.
        OldFile10 file(usedCombinations({0, 1}));
        QStringList line{generation};
        if (coloured)
            for (int k = 0; k < 8; ++k)
                line << QString::number(100 + k) << QStringLiteral("7") << QStringLiteral("1&2&3&")
                     << QStringLiteral("4&5&6&") << QStringLiteral("5") << QStringLiteral("6");
        line << QStringLiteral("1");
        for (int k = 0; k < 8; ++k)
            line << QStringLiteral("9") << QStringLiteral("9") << QStringLiteral("9&9&9&")
                 << QStringLiteral("9&9&9&") << QStringLiteral("9") << QStringLiteral("9");
        file.lines(Block::KeyColours)[0] = test::itemLine(line);
        QCOMPARE(openStrict(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_KeyGeneration[0], std::int16_t(generation.toShort()));
        QCOMPARE(pd().array_RgbOnColour[7], coloured ? 107 : reset().array_RgbOnColour[7]);
        QCOMPARE(pd().array_RgbOffText[0], coloured ? QStringLiteral("4&5&6&") : reset().array_RgbOffText[0]);
        QCOMPARE(pd().array_RgbOffIndex[7], std::int16_t(coloured ? 6 : reset().array_RgbOffIndex[7]));
        // Combination 1's slot 0 follows right after.
        QCOMPARE(pd().array_KeyGeneration[16], std::int16_t(1));
        QCOMPARE(pd().array_RgbOnColour[128 + 7], 9);
        QCOMPARE(pd().array_KeyGeneration[1], reset().array_KeyGeneration[1]);
    }

    // Empty key-colour and thermostat lines keep their defaults and take no
    // progress step; filled, they take one per combination and two per
    // thermostat.
    void emptyLinesTakeNoProgress()
    {
        OldFile10 filled(usedCombinations({0}));
        filled.fillAdditions();
        QCOMPARE(openSkipping(filled, filled.bytes(), 1), OpenOutcome::Loaded);
        const int filledSteps = m_prompts->lastProgressValue();
        QVERIFY(!pd().array_ThermoAddress[0].isEmpty());

        OldFile10 empty(usedCombinations({0}));
        empty.fillAdditions();
        empty.lines(Block::Palette)[0] = QString();
        empty.lines(Block::KeyColours)[0] = QString();
        empty.lines(Block::Thermostats)[0] = QString();
        QCOMPARE(openSkipping(empty, empty.bytes(), 1), OpenOutcome::Loaded);
        QCOMPARE(filledSteps - m_prompts->lastProgressValue(), 256 + 2 * 128);
        QCOMPARE(pd().array_RgbPalette[0], reset().array_RgbPalette[0]);
        QCOMPARE(pd().array_KeyGeneration[0], reset().array_KeyGeneration[0]);
        QCOMPARE(pd().array_ThermoAddress[0], reset().array_ThermoAddress[0]);
        QCOMPARE(pd().array_ThermoHyst[0], reset().array_ThermoHyst[0]);
        QVERIFY2(MessageText::text().isEmpty(), qPrintable(MessageText::text()));
    }

    void thermostats_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("valve");  // output 0
        QTest::addColumn<int>("alarm");
        QTest::addColumn<int>("lastValve");  // output 511
        QTest::addColumn<bool>("noted");
        const QString zeros(1022, QLatin1Char('0'));
        QTest::newRow("21") << QStringLiteral("21") + zeros << 2 << 1 << 0 << false;
        QTest::newRow("12") << QStringLiteral("12") + QString(1020, QLatin1Char('0')) + QStringLiteral("30") << 1
                            << 1 << 3 << false;
        QTest::newRow("2x") << QStringLiteral("2x") + zeros << 2 << 0 << 0 << true;
        QTest::newRow("1000 characters") << QString(1000, QLatin1Char('1')) << 1 << 1 << 0 << true;
    }
    void thermostats()
    {
        QFETCH(QString, row);
        QFETCH(int, valve);
        QFETCH(int, alarm);
        QFETCH(int, lastValve);
        QFETCH(bool, noted);
        OldFile10 file(usedCombinations({0}));
        // Thermostats 0 and 2 have an address, 1 is free.
        QStringList line;
        for (int t = 0; t < 128; ++t) {
            if (t != 0 && t != 2) {
                line << QString();
                continue;
            }
            line << QStringLiteral("A%1").arg(t) << QStringLiteral("1") << QStringLiteral("1") << QStringLiteral("0")
                 << QStringLiteral("Titel") << QStringLiteral("S1") << QStringLiteral("S2");
            line << QStringLiteral("9999") << QString() << QStringLiteral("600") << QStringLiteral("641")
                 << QStringLiteral("5") << QStringLiteral("700") << QStringLiteral("640");
            for (int i = 0; i < 19; ++i)
                line << QStringLiteral("P%1").arg(i);
        }
        line << row << QString(1024, QLatin1Char('3'));
        file.lines(Block::Thermostats)[0] = test::itemLine(line);
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QCOMPARE(int(pd().array_matrix_Thermo_Switch.at(0, 0)), valve);
        QCOMPARE(int(pd().array_matrix_Thermo_Switch.at(1, 0)), alarm);
        QCOMPARE(int(pd().array_matrix_Thermo_Switch.at(0, 511)), lastValve);
        // Thermostat 2's row follows; its alarm 3 stays 3, and the outputs
        // past 511 get nothing.
        QCOMPARE(pd().array_matrix_Thermo_Switch.at(4, 511), std::int16_t(3));
        QCOMPARE(pd().array_matrix_Thermo_Switch.at(5, 0), std::int16_t(3));
        QCOMPARE(pd().array_matrix_Thermo_Switch.at(4, 512), std::int16_t(0));
        QCOMPARE(pd().array_matrix_Thermo_Switch.at(2, 0), std::int16_t(0));
        QCOMPARE(MessageText::text().contains(QStringLiteral("Thermostat")), noted);
        QCOMPARE(pd().array_ThermoHeizKuehl[0], QStringLiteral("1856"));
        QCOMPARE(pd().array_ThermoAbsenkNacht[2], QStringLiteral("1856"));
        QCOMPARE(pd().array_ThermoAbsenkAbwes[0], QStringLiteral("1112"));
        QCOMPARE(pd().array_ThermoKomfortHeiz[0], QStringLiteral("1857"));
        QCOMPARE(pd().array_ThermoBoost[0], QStringLiteral("5"));
        QCOMPARE(pd().array_ThermoFenster[0], QStringLiteral("1210"));
        QCOMPARE(pd().array_ThermoSperr[2], QStringLiteral("0"));
        QCOMPARE(pd().array_ThermoHyst[2], QStringLiteral("P0"));
        QCOMPARE(pd().array_ThermoSetTemp9[2], QStringLiteral("P18"));
        QCOMPARE(pd().array_ThermoAddress[1], QString());
        QCOMPARE(pd().array_ThermoHyst[1], reset().array_ThermoHyst[1]);
        QCOMPARE(pd().array_ThermoSelfHeatingCompensation[0], reset().array_ThermoSelfHeatingCompensation[0]);
    }

    void lowerLimits_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("upperItem");  // 0-based item of weather function 1; -1 none
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("limitsLine");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("lower");
        QTest::newRow("sun east 1") << 10532 << 2 << "1" << QString() << "SunEast" << "0";
        QTest::newRow("daylight 0") << 10532 << 5 << "0" << QString() << "Daylight" << "0";
        QTest::newRow("sun south 2.5") << 10532 << 3 << "2.5" << QString() << "SunSouth" << "1.5";
        QTest::newRow("outdoor -19") << 10532 << 6 << "-19" << QString() << "Outdoor" << "-20";
        QTest::newRow("outdoor -20") << 10532 << 6 << "-20" << QString() << "Outdoor" << "0";
        QTest::newRow("indoor not derived") << 10532 << 7 << "25" << QString() << "Indoor" << "0";
        QTest::newRow("wind 12") << 10532 << 8 << "12" << QString() << "Wind" << "11";
        QStringList limits(32 * 16, QStringLiteral("7"));
        limits[16 + 6] = QStringLiteral("3");
        QTest::newRow("wind 3 m/s") << 10201 << -1 << "" << test::itemLine(limits) << "Wind" << "11";
        limits[16 + 6] = QStringLiteral("10");
        QTest::newRow("wind 10 m/s") << 10201 << -1 << "" << test::itemLine(limits) << "Wind" << "36";
        QTest::newRow("wind 10 km/h") << 10202 << -1 << "" << test::itemLine(limits) << "Wind" << "10";
        limits[16 + 6] = QStringLiteral("x");
        QTest::newRow("wind no number") << 10202 << -1 << "" << test::itemLine(limits) << "Wind" << "x";
    }
    void lowerLimits()
    {
        QFETCH(int, version);
        QFETCH(int, upperItem);
        QFETCH(QString, upper);
        QFETCH(QString, limitsLine);
        QFETCH(QString, table);
        QFETCH(QString, lower);
        OldFile10 file(usedCombinations({0}, version));
        if (upperItem >= 0)
            file.lines(Block::Weather)[29 + upperItem] = upper;
        file.lines(Block::LowerLimits)[0] = limitsLine;
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        const std::map<QString, const FixedTable<QString, 32> *> tables = {
            {QStringLiteral("SunEast"), &pd().array_WeatherLowerSunEast},
            {QStringLiteral("SunSouth"), &pd().array_WeatherLowerSunSouth},
            {QStringLiteral("Daylight"), &pd().array_WeatherLowerDaylight},
            {QStringLiteral("Outdoor"), &pd().array_WeatherLowerOutdoorTemp},
            {QStringLiteral("Indoor"), &pd().array_WeatherLowerIndoorTemp},
            {QStringLiteral("Wind"), &pd().array_WeatherLowerWind},
        };
        QCOMPARE((*tables.at(table))[1], lower);
        if (limitsLine.isEmpty()) {
            QCOMPARE(pd().array_WeatherIndoorSensor[1], QStringLiteral("---"));
        } else {
            QCOMPARE(pd().array_WeatherIndoorSensor[1], QStringLiteral("7"));
            QCOMPARE(pd().array_WeatherLowerSunEast[2], QStringLiteral("7"));
        }
    }

    void weatherEnabling_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<int>>("function0");  // A, B, link
        QTest::addColumn<QList<int>>("function1");
        QTest::addColumn<QList<int>>("function31");
        QString whole = QStringLiteral("@12@13@3@600@0@1@");
        for (int f = 2; f < 32; ++f)
            whole += QStringLiteral("640@641@2@");
        // Spare words: 600 for function 0, the builder's 57 for function 1,
        // 927 (a decentral output) for function 31.
        QTest::newRow("whole records") << whole << QList<int>{12, 13, 3} << QList<int>{1112, 0, 1}
                                       << QList<int>{1856, 1857, 2};
        QTest::newRow("empty") << QString() << QList<int>{1112, 1112, 1} << QList<int>{57, 57, 1}
                               << QList<int>{1437, 1437, 1};
        QTest::newRow("@12@13") << QStringLiteral("@12@13") << QList<int>{1112, 1112, 1} << QList<int>{57, 57, 1}
                                << QList<int>{1437, 1437, 1};
        QTest::newRow("one record") << QStringLiteral("@12@@1@") << QList<int>{12, 1856, 1} << QList<int>{57, 57, 1}
                                    << QList<int>{1437, 1437, 1};
    }
    void weatherEnabling()
    {
        QFETCH(QString, line);
        QFETCH(QList<int>, function0);
        QFETCH(QList<int>, function1);
        QFETCH(QList<int>, function31);
        OldFile10 file(usedCombinations({0}));
        file.lines(Block::Weather)[27] = QStringLiteral("600");
        file.lines(Block::WeatherEnabling)[0] = line;
        QCOMPARE(openStrict(file), OpenOutcome::Loaded);
        auto enabling = [&](int f) {
            return QList<int>{pd().array_WeatherEnableOutputA[f], pd().array_WeatherEnableOutputB[f],
                              pd().array_WeatherEnableLink[f]};
        };
        QCOMPARE(enabling(0), function0);
        QCOMPARE(enabling(1), function1);
        QCOMPARE(enabling(31), function31);
    }

    void stationType_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("type");
        QTest::newRow("3") << "3" << 3;
        QTest::newRow("empty keeps no station") << "" << 2;
    }
    void stationType()
    {
        QFETCH(QString, line);
        QFETCH(int, type);
        OldFile10::Options o = usedCombinations({0});
        o.keys = {3};
        o.timerEvents = {319};
        o.clocks = {0};
        OldFile10 file(o);
        file.lines(Block::StationType)[0] = line;
        file.lines(Block::KeyAudio)[63] = QStringLiteral("300");
        file.lines(Block::WeatherAudio)[4095] = QString();
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QCOMPARE(int(pd().WeatherStationType), type);
        QCOMPARE(MessageText::text().contains(QStringLiteral("Wetterstation")), line.isEmpty());
        // Each flagged source takes 64 lines, command and volume per slot.
        QCOMPARE(pd().array_volume_Tasten_Upnp.at(3, 31), std::int16_t(300));
        QCOMPARE(pd().array_matrix_Tasten_Upnp.at(3, 31), OldFile10::matrixValue(3, 62).toShort());
        QCOMPARE(pd().array_matrix_Tasten_Upnp.at(4, 0), std::int16_t(0));
        QCOMPARE(pd().array_volume_Timer_Upnp.at(319, 0), OldFile10::matrixValue(319, 1).toShort());
        QCOMPARE(pd().array_matrix_Schaltuhren_Upnp.at(0, 31), OldFile10::matrixValue(0, 62).toShort());
        QCOMPARE(pd().array_volume_Wetter_Upnp.at(63, 31), std::int16_t(0));
        QCOMPARE(pd().array_matrix_Wetter_Upnp.at(63, 31), OldFile10::matrixValue(63, 62).toShort());
        QCOMPARE(pd().array_matrix_WebCam_Upnp.at(0, 0), std::int16_t(0));
    }

    void treeCodesKeepTheNames()
    {
        // Combination 0 unused: its code is empty, the others have theirs.
        OldFile10 file(usedCombinations({1, 2}));
        QStringList codes(512);
        codes[1] = QStringLiteral("a1b1c1");
        codes[2] = QStringLiteral("a1b1c2");
        codes[256 + 1] = QStringLiteral("Küche");
        codes[256 + 2] = QStringLiteral("Bad");
        file.lines(Block::Codes)[0] = test::itemLine(codes);
        QCOMPARE(openStrict(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_Code[1], QStringLiteral("a1b1c1"));
        QCOMPARE(pd().array_Kombination[1], QStringLiteral("Küche"));
        QCOMPARE(pd().array_Kombination[2], QStringLiteral("Bad"));
        QCOMPARE(pd().array_ZimmerText[1], QStringLiteral("Zimmer1"));
        QCOMPARE(pd().array_ZimmerText[2], QStringLiteral("Zimmer2"));
        QCOMPARE(GetFactory().DataStore().Combinations().Count(), 2);
    }

    // ---- through the dispatcher

    void savedTextsAgree_data()
    {
        QTest::addColumn<int>("version");
        for (int version : {10201, 10202, 10519, 10520, 10533})
            QTest::newRow(QByteArray::number(version)) << version;
    }
    void savedTextsAgree()
    {
        QFETCH(int, version);
        OldFile10::Options o = usedCombinations({0, 3, 200}, version);
        o.keys = {5, 1000};
        o.clocks = {2};
        o.timerEvents = {7};
        OldFile10 file(o);
        file.fillAdditions();
        if (version <= 10532)
            m_prompts->queueAnswer(MsgAnswer::No);
        QVERIFY(file.write(base() + QStringLiteral(".qov")));
        pd().ProjectPath = base() + QStringLiteral(".qov");
        pd().ShowLoadProgress = 2;
        QCOMPARE(open_file(pd()), OpenResult::Loaded);
        QVERIFY2(MessageText::text().isEmpty(), qPrintable(MessageText::text()));
        QCOMPARE(pd().ProjectLoaded, std::int16_t(1));
        QCOMPARE(pd().array_Mot_Typ[5], QStringLiteral("Typ5"));
        QCOMPARE(pd().array_ThermoAddress[2], QStringLiteral("T2"));
        QCOMPARE(pd().array_WeatherEnableLink[3], std::int16_t(3));
        const test::Resaved saved = test::saveOpenAndSaveAgain(pd(), m_dir->filePath(QStringLiteral("neu.qovnet")));
        QVERIFY(saved.ok);
        QCOMPARE(saved.second, saved.first);
    }

    // ---- the area tree

    void treeFromAreaTexts()
    {
        // Areas A, B, A in the three combinations in use.
        OldFile10 file(usedCombinations({0, 1, 3}));
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_ZimmerText[0], QStringLiteral("Raum 0"));
        QCOMPARE(pd().array_ZimmerText[1], QStringLiteral("Raum 1"));
        QCOMPARE(pd().array_ZimmerText[3], QStringLiteral("Raum 0"));
        QCOMPARE(pd().array_Kombination[3], QStringLiteral("Zimmer3"));
        QCOMPARE(pd().array_Code[0], QStringLiteral("a1b1c1"));
        QCOMPARE(pd().array_Code[3], QStringLiteral("a1b1c2"));
        const CDataStore &store = GetFactory().DataStore();
        QCOMPARE(store.RootArea()->Children().Count(), 2);
        QCOMPARE(store.Combinations().Count(), 3);
    }
};

QTEST_GUILESS_MAIN(TestReader10)
#include "tst_reader_10.moc"
