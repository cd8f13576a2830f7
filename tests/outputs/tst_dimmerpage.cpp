// The dimmer module page without its window: technologies and their
// lists, the restart level's box, the rule between the limits, the
// technology change, the "S" reset and the value sent live.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "outputs/dimmerpage.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::outputs;

// Two groups of tests share this class. Most rules are plain functions of numbers and are checked
// from data tables alone. Stored limits, technology change and channel reset work on m_d, where
// each module owns four consecutive entries, and there the tests also check what must stay
// untouched.
class TestDimmerPage : public QObject {
    Q_OBJECT
private slots:
    void init();

    void technologies_data();
    void technologies();
    void levelBox_data();
    void levelBox();
    void lowerLimitSteps_data();
    void lowerLimitSteps();
    void upperLimitSteps_data();
    void upperLimitSteps();
    void storedNumbers_data();
    void storedNumbers();
    void technologyChangeResetsModeAndCurve();
    void resetOneChannel();
    void sendValue_data();
    void sendValue();

private:
    std::unique_ptr<ProjectData> m_d;
};

// Builds a fresh project with default values before each test function and each data row, so the
// changes of one test cannot leak into another.
void TestDimmerPage::init()
{
    m_d = std::make_unique<ProjectData>();
    ResetProjectData(*m_d);
}

// The code alone decides the lists and the picture. Codes 20, 21 and 26 offer the two phase modes,
// the other dimmer codes a single mode, and 22 is the one with a second curve. Any code that is no
// dimmer must give empty lists and the picture -1.
void TestDimmerPage::technologies_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("modes");
    QTest::addColumn<QStringList>("curves");
    QTest::addColumn<int>("picture");
    const QStringList phase{"Anschnitt", "Abschnitt"};
    const QStringList normal{"Normal"};
    QTest::newRow("300 VA") << 20 << phase << normal << 3;
    QTest::newRow("600 VA") << 21 << phase << normal << 3;
    QTest::newRow("DALI Broadcast") << 22 << QStringList{"Broadcast"} << QStringList{"Normal", "Linear"} << 5;
    QTest::newRow("DALI Gateway") << 23 << QStringList{"Gateway"} << normal << 5;
    QTest::newRow("1-10 Volt") << 24 << QStringList{"1-10 Volt"} << normal << 4;
    QTest::newRow("PWM") << 25 << QStringList{"PWM"} << normal << 10;
    QTest::newRow("0207.3") << 26 << phase << normal << 6;
    QTest::newRow("no dimmer") << 5 << QStringList{} << QStringList{} << -1;
    QTest::newRow("no code") << -1 << QStringList{} << QStringList{} << -1;
}

void TestDimmerPage::technologies()
{
    QFETCH(int, code);
    QFETCH(QStringList, modes);
    QFETCH(QStringList, curves);
    QFETCH(int, picture);
    QCOMPARE(dimmerModes(code), modes);
    QCOMPARE(dimmerCurves(code), curves);
    QCOMPARE(dimmerPictureIndex(code), picture);
}

// The levels 0 and 1 are special values with their own text, not percentages, so they never turn
// the box red even when the lower limit is 10. From there on the limits are inclusive: 10 and 90
// are fine between 10 and 90, while 5 and 95 are outside.
void TestDimmerPage::levelBox_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("red");
    QTest::newRow("off") << 0 << 10 << 90 << "Aus" << 41 << false;
    // The longer text needs the wider box, 73 instead of 41.
    QTest::newRow("as before") << 1 << 10 << 90 << "Wie vorher" << 73 << false;
    QTest::newRow("5 below 10") << 5 << 10 << 90 << "5 %" << 41 << true;
    QTest::newRow("10 at lower") << 10 << 10 << 90 << "10 %" << 41 << false;
    QTest::newRow("50 inside") << 50 << 10 << 90 << "50 %" << 41 << false;
    QTest::newRow("90 at upper") << 90 << 10 << 90 << "90 %" << 41 << false;
    QTest::newRow("95 above 90") << 95 << 10 << 90 << "95 %" << 41 << true;
    // Raising a limit later can turn an unchanged level red, so the colour has to be worked out
    // again whenever a limit moves.
    QTest::newRow("50 below raised lower 60") << 50 << 60 << 90 << "50 %" << 41 << true;
    QTest::newRow("55") << 55 << 2 << 100 << "55 %" << 41 << false;
    // The text stops at 100 % for a stored value beyond the range, but the box still turns red
    // against the upper limit of 90.
    QTest::newRow("stored 150 shown at the end") << 150 << 2 << 90 << "100 %" << 41 << true;
}

void TestDimmerPage::levelBox()
{
    QFETCH(int, level);
    QFETCH(int, lower);
    QFETCH(int, upper);
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(bool, red);
    QCOMPARE(restartLevelText(level), text);
    QCOMPARE(restartLevelBoxWidth(level), width);
    QCOMPARE(restartLevelOutsideLimits(level, lower, upper), red);
    // The colour must agree with the limit check above: light red outside the limits, grey
    // otherwise.
    QCOMPARE(restartLevelBoxColour(level, lower, upper), red ? rgbColour(255, 128, 128) : rgbColour(224, 224, 224));
}

// The lower limit has to stay at least 2 below the upper one. With an upper limit of 40 a request
// for 38 passes, and 39 is taken back to 38.
void TestDimmerPage::lowerLimitSteps_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("accepted");
    QTest::newRow("free step") << 30 << 40 << 30;
    QTest::newRow("38 below 40") << 38 << 40 << 38;
    QTest::newRow("39 taken back") << 39 << 40 << 38;
    QTest::newRow("2 with 4") << 2 << 4 << 2;
    // Here the distance to 100 is large enough, so it is the fixed maximum of 80 that cuts the 81.
    QTest::newRow("range end") << 81 << 100 << 80;
}

void TestDimmerPage::lowerLimitSteps()
{
    QFETCH(int, requested);
    QFETCH(int, upper);
    QFETCH(int, accepted);
    QCOMPARE(acceptedLowerLimit(requested, upper), accepted);
}

// The mirror image of the lower limit: at least 2 above it, so 21 over a lower limit of 20 becomes
// 22. Independently of that the value stays within 20 and 100.
void TestDimmerPage::upperLimitSteps_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("accepted");
    QTest::newRow("free step") << 50 << 20 << 50;
    QTest::newRow("22 above 20") << 22 << 20 << 22;
    QTest::newRow("21 taken back") << 21 << 20 << 22;
    // The distance rule alone would allow 19 above a lower limit of 2. The fixed minimum of 20
    // raises it.
    QTest::newRow("range end") << 19 << 2 << 20;
    QTest::newRow("top") << 101 << 2 << 100;
}

void TestDimmerPage::upperLimitSteps()
{
    QFETCH(int, requested);
    QFETCH(int, lower);
    QFETCH(int, accepted);
    QCOMPARE(acceptedUpperLimit(requested, lower), accepted);
}

// Limits are stored as text and read leniently: leading blanks are skipped, reading stops at the
// first character that is no digit, and a text without a number counts as 0 and not as an error.
void TestDimmerPage::storedNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "40" << 40;
    QTest::newRow("leading number") << "40abc" << 40;
    QTest::newRow("no number") << "abc" << 0;
    QTest::newRow("blank first") << " 12" << 12;
}

void TestDimmerPage::storedNumbers()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    // Both limits get the same text, so one expected value checks the two reading functions.
    m_d->array_iniDim_maxWert[5] = text;
    m_d->array_iniDim_minWert[5] = text;
    QCOMPARE(dimmerUpperLimit(*m_d, 5), value);
    QCOMPARE(dimmerLowerLimit(*m_d, 5), value);
}

void TestDimmerPage::technologyChangeResetsModeAndCurve()
{
    ProjectData &d = *m_d;
    d.array_DimmerModuleTechnology[3] = QStringLiteral("20Licht 4 x 300 VA");
    // Module 3 owns the entries 3 * 4 = 12 to 15. Mode and curve get values other than the
    // defaults, so their reset can be seen.
    for (int i = 0; i < 4; ++i) {
        d.array_iniDim_Betriebsart[12 + i] = 1;
        d.array_iniDim_Kurve[12 + i] = QStringLiteral("1");
        d.array_iniDim_minWert[12 + i] = QStringLiteral("10");
        d.array_DimmerRestartLevel[12 + i] = 55;
    }
    // Entry 16 is the first channel of module 4 and catches a loop that runs one step too far.
    d.array_iniDim_Betriebsart[16] = 1;
    changeDimmerTechnology(d, 3, 21, QStringLiteral("Licht 4 x 600 VA"));
    // The entry joins the two-digit code and the name without a separator, and the code is read
    // back from the front of that text.
    QCOMPARE(d.array_DimmerModuleTechnology[3], QStringLiteral("21Licht 4 x 600 VA"));
    QCOMPARE(dimmerTechnologyCode(d, 3), 21);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(d.array_iniDim_Betriebsart[12 + i], std::int16_t(0));
        QCOMPARE(d.array_iniDim_Kurve[12 + i], QStringLiteral("0"));
        // The limits and the restart level do not depend on the change and must survive it. Just
        // the mode and the curve go back to 0.
        QCOMPARE(d.array_iniDim_minWert[12 + i], QStringLiteral("10"));
        QCOMPARE(d.array_DimmerRestartLevel[12 + i], std::int16_t(55));
    }
    QCOMPARE(d.array_iniDim_Betriebsart[16], std::int16_t(1));  // the next module
}

void TestDimmerPage::resetOneChannel()
{
    ProjectData &d = *m_d;
    // Channels 4 and 5 belong to the same module and get the same values, so a reset that covers
    // the whole module instead of one channel is noticed on channel 4.
    for (int n : {4, 5}) {
        d.array_iniDim_Betriebsart[n] = 1;
        d.array_iniDim_Kurve[n] = QStringLiteral("1");
        d.array_iniDim_minWert[n] = QStringLiteral("30");
        d.array_iniDim_maxWert[n] = QStringLiteral("60");
        d.array_iniDim_dimSpeed[n] = QStringLiteral("9");
    }
    resetDimmerChannel(d, 5);
    QCOMPARE(d.array_iniDim_Betriebsart[5], std::int16_t(0));
    QCOMPARE(d.array_iniDim_Kurve[5], QStringLiteral("0"));
    // The defaults open the full range, 2 to 100, which are also the outer ends the limit rules
    // accept.
    QCOMPARE(d.array_iniDim_minWert[5], QStringLiteral("2"));
    QCOMPARE(d.array_iniDim_maxWert[5], QStringLiteral("100"));
    QCOMPARE(d.array_iniDim_dimSpeed[5], QStringLiteral("1"));
    QCOMPARE(d.array_iniDim_dimSpeed[4], QStringLiteral("9"));
}

// A slider at 1 means as before, which is no brightness the module could be set to, so nothing is
// sent. A 0 is a real value and does send.
void TestDimmerPage::sendValue_data()
{
    QTest::addColumn<int>("slider");
    QTest::addColumn<bool>("sends");
    QTest::addColumn<QString>("value");
    QTest::newRow("off") << 0 << true << "0";
    QTest::newRow("as before") << 1 << false << "";
    QTest::newRow("55") << 55 << true << "55";
    QTest::newRow("100") << 100 << true << "100";
}

void TestDimmerPage::sendValue()
{
    QFETCH(int, slider);
    QFETCH(bool, sends);
    QFETCH(QString, value);
    const auto sent = dimmerSendValue(slider);
    QCOMPARE(sent.has_value(), sends);
    // The value may be read just when there is one, since dereferencing an empty optional is
    // undefined behaviour.
    if (sends)
        QCOMPARE(*sent, value);
}

QTEST_GUILESS_MAIN(TestDimmerPage)
#include "tst_dimmerpage.moc"
