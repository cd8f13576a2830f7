// Output lookups: module technologies, the push-button behaviour of motor
// channels and how its damage is reported, blind command attributes, motor
// parameter defaults and the logic look-up tables.

#include "core/errors.h"
#include "core/factory.h"
#include "core/logger.h"
#include "core/outputlookups.h"
#include "core/projectreset.h"
#include "support/scriptedprompts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace qov;

// Each row works on a freshly reset project and its own scripted prompts, whereas the log file and
// the flag for reported motor damage outlive the rows.
class TestOutputLookups : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void technology_data();
    void technology();
    void technologyErrors_data();
    void technologyErrors();
    void dezTechnology_data();
    void dezTechnology();
    void motorFunction_data();
    void motorFunction();
    void motorFunctionDamage_data();
    void motorFunctionDamage();
    void motorFunctionDamageShownOncePerRun();
    void blindCommand_data();
    void blindCommand();
    void motorDefaultsFollowDriveTable();
    void motorDefaultsRange();
    void copyMotorParamsDez();
    void maskTables_data();
    void maskTables();

private:
    // One folder for the whole run, so log lines from earlier rows are still in the file; counts
    // have to be taken as differences.
    QTemporaryDir m_logDir;
    QString m_logPath;
    std::unique_ptr<ProjectData> m_data;
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
};

void TestOutputLookups::initTestCase()
{
    // An existing log.txt switches the log on.
    m_logPath = m_logDir.filePath("log.txt");
    QFile f(m_logPath);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // Comes after the file is created, as the logger needs log.txt to be there when it opens.
    SetLoggerFolder(m_logDir.path());
    QVERIFY(GetLogger().isOpen());
}

void TestOutputLookups::init()
{
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    m_data = std::make_unique<ProjectData>();
    ResetProjectData(*m_data);
    // The flag that a damage was already shown is not part of the project data. Left set by an
    // earlier row, it would suppress the box the next row waits for.
    resetMotorFunctionReports();
}

void TestOutputLookups::cleanup()
{
    // An answer left over means that a box the test expected was not opened.
    QCOMPARE(m_prompts->pendingAnswers(), 0);
    m_prompts.reset();
}

void TestOutputLookups::technology_data()
{
    QTest::addColumn<int>("moduleClass");
    QTest::addColumn<int>("address");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    // The two leading digits of the text are the code, so "07Relais 8 Mk2" gives 7.
    QTest::newRow("REG module 5, 07") << 1 << 5 << "07Relais 8 Mk2" << 7;
    QTest::newRow("class 3 like class 1") << 3 << 127 << "05Antrieb 4 x 230 VAC Mk2" << 5;
    // An empty text means no technology is set and gives -1, not an error.
    QTest::newRow("REG without technology") << 1 << 5 << "" << -1;
    QTest::newRow("DEZ 255") << 0 << 255 << "41Schaltaktor DEZ M/M" << 41;
    QTest::newRow("DEZ without technology") << 0 << 0 << "" << -1;
}

void TestOutputLookups::technology()
{
    QFETCH(int, moduleClass);
    QFETCH(int, address);
    QFETCH(QString, text);
    QFETCH(int, code);
    // Class 0 reads the DEZ table and classes 1 and 3 share the other one, so the text has to go
    // where the lookup will search.
    if (moduleClass == 0)
        m_data->array_DezModuleTechnology[address] = text;
    else
        m_data->array_SwitchModuleTechnology[address] = text;
    QCOMPARE(GetTechnologieFromActor(*m_data, moduleClass, address), std::int16_t(code));
}

void TestOutputLookups::technologyErrors_data()
{
    QTest::addColumn<int>("moduleClass");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("description");
    // 128 and 256 are the first addresses past the tables; the last valid ones, 127 and 255, are
    // covered by technology_data().
    QTest::newRow("REG 128") << 1 << 128 << 42 << "GetTechnologieFromActor failed. ModuleAddress out of Bounds";
    QTest::newRow("DEZ 256") << 0 << 256 << 42 << "GetTechnologieFromActor failed. TA ModuleAddress out of Bounds";
    QTest::newRow("class 2") << 2 << 0 << 42 << "GetTechnologieFromActor failed. Unsupported ModuleClass";
    // A negative address raises number 9 instead of 42. The empty description is not compared for
    // this row.
    QTest::newRow("negative address") << 1 << -1 << 9 << "";
}

void TestOutputLookups::technologyErrors()
{
    QFETCH(int, moduleClass);
    QFETCH(int, address);
    QFETCH(int, number);
    QFETCH(QString, description);
    try {
        GetTechnologieFromActor(*m_data, moduleClass, address);
        QFAIL("no error raised");
    } catch (const QovError &e) {
        QCOMPARE(e.number(), number);
        if (number == 42) {
            QCOMPARE(e.source(), QString("GetTechnologieFromActor"));
            QCOMPARE(e.description(), description);
        }
    }
}

void TestOutputLookups::dezTechnology_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("dez");
    // 39 and 43 are the neighbours of the accepted range 40 to 42, and -1 is what the lookup
    // returns for a module without technology.
    for (int code : {-1, 0, 7, 39, 43})
        QTest::addRow("%d", code) << code << false;
    for (int code : {40, 41, 42})
        QTest::addRow("%d", code) << code << true;
}

void TestOutputLookups::dezTechnology()
{
    QFETCH(int, code);
    QFETCH(bool, dez);
    QCOMPARE(IsDezTechnology(code), dez);
}

void TestOutputLookups::motorFunction_data()
{
    QTest::addColumn<int>("moduleClass");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    // 1023 and 511 are the last channels of the two tables; one more is treated as damage.
    QTest::newRow("REG 2") << 1 << 1023 << "2" << 2;
    QTest::newRow("class 3") << 3 << 0 << "1" << 1;
    QTest::newRow("DEZ 511") << 0 << 511 << "3" << 3;
    QTest::newRow("default") << 1 << 17 << "0" << 0;
}

void TestOutputLookups::motorFunction()
{
    QFETCH(int, moduleClass);
    QFETCH(int, channel);
    QFETCH(QString, text);
    QFETCH(int, result);
    if (moduleClass == 0)
        m_data->array_MotDez_Tastenfunktion[channel] = text;
    else
        m_data->array_Mot_Tastenfunktion[channel] = text;
    QCOMPARE(GetMotorTastenfunktion(*m_data, moduleClass, channel), std::int16_t(result));
    // A readable value must not open a box.
    QCOMPARE(m_prompts->shown().size(), 0);
}

void TestOutputLookups::motorFunctionDamage_data()
{
    QTest::addColumn<int>("moduleClass");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("description");
    QTest::newRow("REG 1024") << 3 << 1024 << "" << "GetMotorTastenfunktion failed. ChannelIndex out of Bounds";
    QTest::newRow("DEZ 512") << 0 << 512 << "" << "GetMotorTastenfunktion failed. TA ChannelIndex out of Bounds";
    // Channel 4 is valid in both tables, so these rows fail on the text: empty or not numeric is a
    // type mismatch, and 40000 exceeds the 16-bit maximum of 32767.
    QTest::newRow("empty text") << 1 << 4 << "" << "Type mismatch";
    QTest::newRow("not a number") << 0 << 4 << "Auf" << "Type mismatch";
    QTest::newRow("too large") << 1 << 4 << "40000" << "Overflow";
    // With an empty description only the source name in the box is checked, not the wording after
    // it.
    QTest::newRow("negative channel") << 1 << -1 << "" << "";
    QTest::newRow("unknown class") << 2 << 0 << "" << "";
}

void TestOutputLookups::motorFunctionDamage()
{
    QFETCH(int, moduleClass);
    QFETCH(int, channel);
    QFETCH(QString, text);
    QFETCH(QString, description);
    // Writes only to channels that both tables have. Rows with an index out of bounds must not
    // touch the arrays here, as the lookup itself is to report them.
    if (channel >= 0 && channel < 512) {
        if (moduleClass == 0)
            m_data->array_MotDez_Tastenfunktion[channel] = text;
        else
            m_data->array_Mot_Tastenfunktion[channel] = text;
    }
    m_prompts->queueAnswer(platform::MsgAnswer::Ok);
    // Damage is reported but not thrown; the caller goes on with 0 as the function of the channel.
    QCOMPARE(GetMotorTastenfunktion(*m_data, moduleClass, channel), std::int16_t(0));
    QCOMPARE(m_prompts->shown().size(), 1);
    const platform::MessageRequest &box = m_prompts->shown().first();
    QCOMPARE(box.title, QString("Warning"));
    QCOMPARE(box.icon, platform::MsgIcon::Exclamation);
    QVERIFY(box.text.contains(" - GetMotorTastenfunktion - " + description));
}

void TestOutputLookups::motorFunctionDamageShownOncePerRun()
{
    // A damaged project asks about many channels in one run: one box, and
    // every occurrence in the log.
    const int before = test::readLogFile(m_logPath).count(" - GetMotorTastenfunktion - ");
    m_data->array_Mot_Tastenfunktion.fill(QStringLiteral("kaputt"));
    m_prompts->queueAnswer(platform::MsgAnswer::Ok);
    {
        // Marks one run. The first damage inside it opens the box, and later ones go to the log
        // alone.
        MotorFunctionReportGuard run;
        for (int channel = 0; channel < 8; ++channel)
            QCOMPARE(GetMotorTastenfunktion(*m_data, 1, channel), std::int16_t(0));
        {
            MotorFunctionReportGuard nested;  // part of the same run
            QCOMPARE(GetMotorTastenfunktion(*m_data, 1, 8), std::int16_t(0));
        }
        // Comes after the inner guard has ended, to show that neither its start nor its end makes
        // the outer run report again. Another class and another kind of damage make no difference
        // either.
        QCOMPARE(GetMotorTastenfunktion(*m_data, 0, 512), std::int16_t(0));
    }
    QCOMPARE(m_prompts->shown().size(), 1);
    // Eight channels in the loop, one under the inner guard and one out of bounds make 10 log
    // entries for a single box.
    QCOMPARE(test::readLogFile(m_logPath).count(" - GetMotorTastenfunktion - ") - before, 10);

    // The next run shows its first damage again.
    m_prompts->queueAnswer(platform::MsgAnswer::Ok);
    {
        // Starting an outermost guard clears the flag, so the first call opens the second box and
        // the next one stays silent.
        MotorFunctionReportGuard run;
        GetMotorTastenfunktion(*m_data, 1, 0);
        GetMotorTastenfunktion(*m_data, 1, 1);
    }
    QCOMPARE(m_prompts->shown().size(), 2);

    // Without a guard the flag holds until reset.
    GetMotorTastenfunktion(*m_data, 1, 0);
    // The count is still 2 although the guard has ended: leaving a run does not clear the flag,
    // only a new run or an explicit reset does.
    QCOMPARE(m_prompts->shown().size(), 2);
    resetMotorFunctionReports();
    m_prompts->queueAnswer(platform::MsgAnswer::Ok);
    GetMotorTastenfunktion(*m_data, 1, 0);
    QCOMPARE(m_prompts->shown().size(), 3);
}

void TestOutputLookups::blindCommand_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("tilt");
    QTest::addColumn<QByteArray>("text");
    // Codes 11 to 13 ignore the given position and tilt; the 5s are passed to show that they do
    // not appear in the text.
    QTest::newRow("11") << 11 << 5 << 5 << QByteArray("command=\"halt\" relativePosition=\"-1\" relativeTilt=\"-1\" ");
    QTest::newRow("12") << 12 << 5 << 5
                        << QByteArray("command=\"autoPositionAndTilt\" relativePosition=\"0\" relativeTilt=\"1000\" ");
    QTest::newRow("13") << 13 << 5 << 5
                        << QByteArray("command=\"autoPositionAndTilt\" relativePosition=\"1000\" relativeTilt=\"0\" ");
    // Code 14 uses the position only and writes -1 for the tilt; code 15 does the reverse.
    QTest::newRow("14") << 14 << 250 << 0
                        << QByteArray("command=\"autoPosition\" relativePosition=\"250\" relativeTilt=\"-1\" ");
    // Codes 15 and 16 end without the trailing blank that 11 to 14 have. The comparison is exact,
    // so this difference must be kept.
    QTest::newRow("15") << 15 << 250 << 700
                        << QByteArray("command=\"autoTilt\" relativePosition=\"-1\" relativeTilt=\"700\"");
    QTest::newRow("16") << 16 << 500 << 300
                        << QByteArray("command=\"autoPositionAndTilt\" relativePosition=\"500\" relativeTilt=\"300\"");
    // Negative values are passed through as they are, not raised to 0.
    QTest::newRow("16 negative") << 16 << -5 << 0
                                 << QByteArray("command=\"autoPositionAndTilt\" relativePosition=\"-5\" relativeTilt=\"0\"");
    // 10 and 17 lie just outside the known codes and give an empty text.
    QTest::newRow("10") << 10 << 0 << 0 << QByteArray();
    QTest::newRow("17") << 17 << 0 << 0 << QByteArray();
}

void TestOutputLookups::blindCommand()
{
    QFETCH(int, code);
    QFETCH(int, position);
    QFETCH(int, tilt);
    QFETCH(QByteArray, text);
    QCOMPARE(blindCommandAttributes(code, position, tilt), text);
}

void TestOutputLookups::motorDefaultsFollowDriveTable()
{
    // The drive type is read from the table at the time of the call.
    m_data->array_BlindDriveTypeNames[0] = QStringLiteral("00Anders");
    m_data->array_Mot_tGesamt[10] = "05m00s.000";
    m_data->array_Mot_tGesamt[11] = "05m00s.000";
    // Both bounds are inclusive, so 10 to 10 sets exactly one channel.
    setDefaultMotorMk2ParamsReg(*m_data, 10, 10);
    QCOMPARE(m_data->array_Mot_Typ[10], QString("00Anders"));
    // Channel 11 keeps the name it got from the reset, because changing the table does not alter
    // channels already filled.
    QCOMPARE(m_data->array_Mot_Typ[11], QString("00Lamellenstore 90°/0°"));
    QCOMPARE(m_data->array_Mot_tGesamt[10], QString("02m00s.000"));
    QCOMPARE(m_data->array_Mot_tGesamt[11], QString("05m00s.000"));
    setDefaultMotorMk2ParamsReg(*m_data, 11, 10);  // first > last: nothing
    QCOMPARE(m_data->array_Mot_tGesamt[11], QString("05m00s.000"));
}

void TestOutputLookups::motorDefaultsRange()
{
    // Differs from the default time, so that a write to channel 511 would show afterwards.
    m_data->array_MotDez_tGesamt[511] = "05m00s.000";
    try {
        setDefaultMotorMk2ParamsDez(*m_data, 511, 512);
        QFAIL("no error raised");
    } catch (const QovError &e) {
        QCOMPARE(e.number(), errnum::SubscriptOutOfRange);
    }
    // 511 is valid and 512 is not. The first channel is still unchanged, so the whole range is
    // checked before anything is written.
    QCOMPARE(m_data->array_MotDez_tGesamt[511], QString("05m00s.000"));
    QVERIFY_THROWS_EXCEPTION(QovError, setDefaultMotorMk2ParamsReg(*m_data, -1, 0));
    QVERIFY_THROWS_EXCEPTION(QovError, copyMotorMk2ParamsDez(*m_data, 0, 512));
}

void TestOutputLookups::copyMotorParamsDez()
{
    // The entries point into the project's own arrays, so the same list serves to fill the channel
    // before the copy and to read both channels after it.
    const auto columns = m_data->motorColumnsDez();
    // Each parameter gets its own text, p0, p1 and so on, so that a swapped or skipped column is
    // noticed.
    for (int i = 0; i < model::MotorParameterCount; ++i)
        (*columns[i])[4] = QStringLiteral("p%1").arg(i);
    copyMotorMk2ParamsDez(*m_data, 4, 10);
    // A second, untouched project supplies the defaults to compare with.
    auto defaults = std::make_unique<ProjectData>();
    ResetProjectData(*defaults);
    const auto defaultColumns = defaults->motorColumnsDez();
    for (int i = 0; i < model::MotorParameterCount; ++i) {
        QCOMPARE((*columns[i])[10], QStringLiteral("p%1").arg(i));
        // The source channel is back at its defaults, so the call moves the parameters rather than
        // duplicating them.
        QCOMPARE((*columns[i])[4], (*defaultColumns[i])[4]);
    }
}

void TestOutputLookups::maskTables_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("orTerms");
    QTest::addColumn<QString>("andTerms");
    // With mask 0 no value has a bit in common with it, so the OR table is all zeros; the AND
    // condition holds for each value, so that table is all ones.
    QTest::newRow("0") << 0 << QString(64, u'0') << QString(64, u'F');
    QTest::newRow("1") << 1 << QString("AA").repeated(32) << QString("AA").repeated(32);
    // The 64 hex digits hold one bit per value, with value 0 in the lowest bit of the last digit.
    // For mask 3, values 1, 2 and 3 of each four meet OR, giving 1110 or E; only 3 meets AND,
    // giving 1000 or 8.
    QTest::newRow("3") << 3 << QString("EE").repeated(32) << QString("88").repeated(32);
    // Only value 0 fails OR, which clears the lowest bit at the end (FE). Only 255 meets AND,
    // which sets the highest bit at the front (80).
    QTest::newRow("255") << 255 << QString("FF").repeated(31) + "FE" << "80" + QString(62, u'0');
}

void TestOutputLookups::maskTables()
{
    QFETCH(int, mask);
    QFETCH(QString, orTerms);
    QFETCH(QString, andTerms);
    BuildMaskLookupTables(*m_data, std::uint8_t(mask));
    QCOMPARE(m_data->LutOrTerms, orTerms);
    QCOMPARE(m_data->LutAndTerms, andTerms);
    // Checks the single entries against the definition, independently of the bit order in the hex
    // texts: OR needs at least one bit of the mask, AND needs all of them.
    for (int v = 0; v < 256; ++v) {
        QCOMPARE(m_data->array_LutOrTerms[v].toInt(), (v & mask) != 0 ? 1 : 0);
        QCOMPARE(m_data->array_LutAndTerms[v].toInt(), (v & mask) == mask ? 1 : 0);
    }
}

QTEST_GUILESS_MAIN(TestOutputLookups)
#include "tst_outputlookups.moc"
