// Technology change of REG switch and motor modules: the decision, the
// boxes, the conversion of action-code rows, and the whole upgrade and
// downgrade on a project.

#include "core/factory.h"
#include "core/logger.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/version.h"
#include "outputs/technologychange.h"
#include "projectfile/projectfile.h"
#include "support/scriptedprompts.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::outputs;
using platform::MsgAnswer;

// QTest columns and QFETCH pass values through QVariant, which needs these types registered. The
// macro has to stand at global scope, before the first use of the types as a column.
Q_DECLARE_METATYPE(qov::outputs::ActionCodeRow)
Q_DECLARE_METATYPE(qov::outputs::TechChange)
Q_DECLARE_METATYPE(qov::outputs::TechChangeOutcome)

namespace {

// Codes fill the row from index 0 and the rest stays 0, so row({11, 11, 11, 11}) also describes
// zeros on outputs 4 to 7. The list must not be longer than a row, since the loop writes without
// checking the index.
ActionCodeRow row(std::initializer_list<int> codes)
{
    ActionCodeRow r{};
    int i = 0;
    for (int c : codes)
        r[i++] = std::int16_t(c);
    return r;
}

// The seven matrices a conversion walks, and one it must leave alone.
QList<ActionMatrix *> switchMatrices(ProjectData &d)
{
    // The order must match the row names in upgradeConvertsEverySource_data, which select a matrix
    // by its position here. The pointers lead into d and are valid only as long as d lives.
    return {&d.array_matrix_Tasten_Switch,  &d.array_matrix_Schaltuhren_Switch, &d.array_matrix_Timer_Switch,
            &d.array_matrix_Wetter_Switch,  &d.array_matrix_WebCam_Switch,      &d.array_matrix_Logic_Switch,
            &d.array_matrix_Template_Switch};
}

}  // namespace

// The tests climb in layers: first the row conversion, the decision and the rounding as plain
// functions, then changeSwitchModuleTechnology with queued answers to its boxes, and last a save
// and reload of a converted project.
class TestTechnologyChange : public QObject {
    Q_OBJECT
private slots:
    void init();

    void upgradeRow_data();
    void upgradeRow();
    void downgradeRow_data();
    void downgradeRow();
    void decision_data();
    void decision();
    void roundToTen_data();
    void roundToTen();

    void storeOnly_data();
    void storeOnly();
    void refusals_data();
    void refusals();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void upgradeConvertsEverySource_data();
    void upgradeConvertsEverySource();
    void upgradeNamesRestartAndTimings();
    void upgradeTimingsFromGlobalTips_data();
    void upgradeTimingsFromGlobalTips();
    void downgradeConvertsEverySource_data();
    void downgradeConvertsEverySource();
    void downgradeNamesRestartAndDefaults();
    void motorDefaultsByFamily();
    void conversionIsKeptInTheSavedFile();

private:
    std::unique_ptr<ProjectData> m_d;
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
};

// Runs before each data row as well, so every row gets a project with default values and an empty
// list of shown boxes.
void TestTechnologyChange::init()
{
    m_prompts.reset();  // the old service uninstalls itself first
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    m_d = std::make_unique<ProjectData>();
    ResetProjectData(*m_d);
}

// An upgrade folds each pair of outputs into one channel: outputs 2c and 2c+1 become the code of
// channel c, and outputs 4 to 7 end at 0. In "mixed channels" the pair 5/0 gives 12 on channel 0,
// 0/5 gives 13 on channel 1, 6/6 gives 11 on channel 2, and 0/0 leaves channel 3 at 0.
void TestTechnologyChange::upgradeRow_data()
{
    QTest::addColumn<ActionCodeRow>("before");
    QTest::addColumn<ActionCodeRow>("after");
    QTest::newRow("up 5 / down 0 -> 12") << row({5, 0, 5, 0, 5, 0, 5, 0}) << row({12, 12, 12, 12, 0, 0, 0, 0});
    QTest::newRow("up 0 / down 5 -> 13") << row({0, 5, 0, 5, 0, 5, 0, 5}) << row({13, 13, 13, 13, 0, 0, 0, 0});
    QTest::newRow("6 / 6 -> 11") << row({6, 6, 6, 6, 6, 6, 6, 6}) << row({11, 11, 11, 11, 0, 0, 0, 0});
    QTest::newRow("5 / 5 -> 13") << row({5, 5, 5, 5, 5, 5, 5, 5}) << row({13, 13, 13, 13, 0, 0, 0, 0});
    QTest::newRow("5 / 6 -> 11") << row({5, 6, 5, 6, 5, 6, 5, 6}) << row({11, 11, 11, 11, 0, 0, 0, 0});
    QTest::newRow("mixed channels") << row({5, 0, 0, 5, 6, 6, 0, 0}) << row({12, 13, 11, 0, 0, 0, 0, 0});
    // Channel 0 starts from 0 like the others: a lone code of output 0
    // that no test replaces does not stay behind on the channel.
    QTest::newRow("lone 6 on up output 0") << row({6, 0, 6, 0, 0, 0, 0, 0}) << row({0, 0, 0, 0, 0, 0, 0, 0});
    // Codes without a counterpart are dropped, not carried over: none of the pairs 1/2, 3/4, 7/1
    // and 2/3 yields a channel code.
    QTest::newRow("lone codes 1 to 4 and 7") << row({1, 2, 3, 4, 7, 1, 2, 3}) << row({0, 0, 0, 0, 0, 0, 0, 0});
    QTest::newRow("nothing") << row({}) << row({});
}

void TestTechnologyChange::upgradeRow()
{
    QFETCH(ActionCodeRow, before);
    QFETCH(ActionCodeRow, after);
    // The conversion works in place, so the fetched copy "before" holds the result afterwards.
    UpgradeMotorActionCodes(before);
    QCOMPARE(before, after);
}

// The reverse of the upgrade: the code of channel c is spread over outputs 2c and 2c+1. It loses
// information, since 12 and 17 both become 5/0, 13 and 18 both become 0/5, and 14 to 16 vanish.
void TestTechnologyChange::downgradeRow_data()
{
    QTest::addColumn<ActionCodeRow>("before");
    QTest::addColumn<ActionCodeRow>("after");
    QTest::newRow("11 -> 6/6") << row({11, 11, 11, 11}) << row({6, 6, 6, 6, 6, 6, 6, 6});
    QTest::newRow("12 and 17 -> 5/0") << row({12, 17, 12, 17}) << row({5, 0, 5, 0, 5, 0, 5, 0});
    QTest::newRow("13 and 18 -> 0/5") << row({13, 18, 13, 18}) << row({0, 5, 0, 5, 0, 5, 0, 5});
    QTest::newRow("14 to 16 -> 0/0") << row({14, 15, 16, 0}) << row({});
    // Channel 3 is read before output 3 is written, and so on down.
    QTest::newRow("each channel its own") << row({11, 12, 13, 17}) << row({6, 6, 5, 0, 0, 5, 5, 0});
    // Outputs 4 to 7 are no channels of the new technology. They are overwritten by the pairs of
    // channels 2 and 3, which are 0 here, so the old codes 5, 6, 1 and 2 must not survive.
    QTest::newRow("leftovers on 4 to 7 dropped") << row({0, 0, 0, 0, 5, 6, 1, 2}) << row({});
}

void TestTechnologyChange::downgradeRow()
{
    QFETCH(ActionCodeRow, before);
    QFETCH(ActionCodeRow, after);
    DowngradeMotorActionCodes(before);
    QCOMPARE(before, after);
}

// In these rows codes 1 and 2 are the old motor modules, 5 and 6 the Mk2 ones, and the rest count
// as switch modules. Existing names decide the result only on the way from a switch module to Mk2:
// 0 to 5 without names is stored, 7 to 6 with names is refused.
void TestTechnologyChange::decision_data()
{
    QTest::addColumn<int>("oldCode");
    QTest::addColumn<int>("newCode");
    QTest::addColumn<bool>("names");
    QTest::addColumn<TechChange>("kind");
    QTest::newRow("switch -> Mk2 without names") << 0 << 5 << false << TechChange::StoreOnly;
    QTest::newRow("switch -> Mk2 with names") << 7 << 6 << true << TechChange::RefuseNamedToMk2;
    QTest::newRow("switch -> old motor with names") << 0 << 1 << true << TechChange::StoreOnly;
    QTest::newRow("switch -> switch") << 3 << 4 << true << TechChange::StoreOnly;
    QTest::newRow("old -> Mk2") << 1 << 5 << true << TechChange::AskUpgrade;
    QTest::newRow("old -> Mk2 24 V") << 2 << 6 << false << TechChange::AskUpgrade;
    QTest::newRow("old -> old") << 1 << 2 << true << TechChange::StoreOnly;
    QTest::newRow("old -> switch") << 2 << 0 << true << TechChange::StoreOnly;
    QTest::newRow("Mk2 -> switch") << 5 << 0 << false << TechChange::RefuseMk2ToSwitch;
    QTest::newRow("Mk2 -> Relais 8 Mk2") << 6 << 7 << false << TechChange::RefuseMk2ToSwitch;
    QTest::newRow("Mk2 -> old") << 5 << 2 << false << TechChange::AskDowngrade;
    QTest::newRow("Mk2 -> Mk2") << 5 << 6 << true << TechChange::StoreOnly;
    QTest::newRow("same technology") << 5 << 5 << true << TechChange::StoreOnly;
    // A damaged technology text counts as a switch module.
    QTest::newRow("damaged -> Mk2 with names") << -1 << 5 << true << TechChange::RefuseNamedToMk2;
    QTest::newRow("damaged -> Relais 8") << -1 << 0 << true << TechChange::StoreOnly;
}

void TestTechnologyChange::decision()
{
    QFETCH(int, oldCode);
    QFETCH(int, newCode);
    QFETCH(bool, names);
    QFETCH(TechChange, kind);
    QCOMPARE(technologyChangeKind(oldCode, newCode, names), kind);
}

// Halves go to the even ten, so two neighbouring halves can meet: 115 is 11.5 tens and rises to
// 120, while 125 is 12.5 tens and falls to 120. A plain round-half-up would give 130 for the
// latter.
void TestTechnologyChange::roundToTen_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<int>("rounded");
    QTest::newRow("110") << 110 << 110;
    QTest::newRow("115 half to even") << 115 << 120;
    QTest::newRow("125 half to even") << 125 << 120;
    QTest::newRow("105 half to even") << 105 << 100;
    QTest::newRow("134") << 134 << 130;
    QTest::newRow("136") << 136 << 140;
    QTest::newRow("0") << 0 << 0;
}

void TestTechnologyChange::roundToTen()
{
    QFETCH(int, ms);
    QFETCH(int, rounded);
    QCOMPARE(roundToTenMs(ms), rounded);
}

// A stored technology is a two-digit code followed directly by the module name. The first row
// works only while the module has no output names; with one, the same change would be refused.
void TestTechnologyChange::storeOnly_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("newCode");
    QTest::addColumn<QString>("newName");
    QTest::newRow("unnamed switch -> Mk2") << "00Relais 8" << 5 << "Antrieb 4 x 230 VAC Mk2";
    QTest::newRow("Mk2 -> Mk2") << "05Antrieb 4 x 230 VAC Mk2" << 6 << "Antrieb 4 x 24 VDC Mk2";
    QTest::newRow("old -> old") << "01Antrieb 4 x 230 VAC" << 2 << "Antrieb 4 x 24 VDC";
    QTest::newRow("again the same") << "01Antrieb 4 x 230 VAC" << 1 << "Antrieb 4 x 230 VAC";
}

// Storing only: the technology changes, names, restart states, motor
// parameters and action codes stay as they were.
void TestTechnologyChange::storeOnly()
{
    QFETCH(QString, stored);
    QFETCH(int, newCode);
    QFETCH(QString, newName);
    // Module m owns the outputs m * 8 to m * 8 + 7, here 72 to 79. The same layout holds for
    // names, restart states, motor parameters and the output index of the matrices.
    const int m = 9;
    m_d->array_SwitchModuleTechnology[m] = stored;
    // The switch module must stay unnamed to reach the storing path. The motor modules get a name
    // to show that it does not matter for them.
    if (!stored.startsWith(QLatin1String("00")))
        m_d->array_SwitchOutputName[m * 8 + 2] = QStringLiteral("Name");
    m_d->array_SwitchOutputRestart[m * 8 + 1] = 2;
    m_d->array_Mot_tGesamt[m * 8] = QStringLiteral("00m10s.000");
    // The indices are source, output and plane; plane 0 holds the action code that a conversion
    // would rewrite.
    m_d->array_matrix_Tasten_Switch.at(4, m * 8 + 1, 0) = 5;

    QCOMPARE(changeSwitchModuleTechnology(*m_d, m, newCode, newName), TechChangeOutcome::Stored);
    // The code is padded to two digits with a zero, so code 5 is stored as "05" followed by the
    // name.
    QCOMPARE(m_d->array_SwitchModuleTechnology[m], QStringLiteral("%1%2").arg(newCode, 2, 10, QLatin1Char('0')).arg(newName));
    QCOMPARE(m_d->array_SwitchOutputRestart[m * 8 + 1], std::int16_t(2));
    QCOMPARE(m_d->array_Mot_tGesamt[m * 8], QStringLiteral("00m10s.000"));
    QCOMPARE(m_d->array_matrix_Tasten_Switch.at(4, m * 8 + 1, 0), std::int16_t(5));
    // No answer was queued, and none may be needed: storing has to pass without a box.
    QVERIFY(m_prompts->shown().isEmpty());
}

void TestTechnologyChange::refusals_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("newCode");
    QTest::addColumn<QString>("text");
    QTest::newRow("A: named switch module to Mk2")
        << "00Relais 8" << 5
        << QStringLiteral("Diese Baugruppe enthält schon Ausgangsbezeichnungen und kann deshalb nicht direkt in eine "
                          "Motorenbaugruppe mit der neuen Mk2-Technologie konvertiert werden.\r\n\r\nTipp: Zuerst die "
                          "alte Motoren-Technologie auswählen und anschliessend gleich die neue.\r\n\r\n");
    QTest::newRow("C: Mk2 to switch")
        << "06Antrieb 4 x 24 VDC Mk2" << 0
        << QStringLiteral("Diese Motorenbaugruppe mit der neuen Mk2-Technologie kann nicht in diese Baugruppe "
                          "konvertiert werden.");
}

void TestTechnologyChange::refusals()
{
    QFETCH(QString, stored);
    QFETCH(int, newCode);
    QFETCH(QString, text);
    m_d->array_SwitchModuleTechnology[2] = stored;
    // The name sits on the last of the module's eight outputs, so a check for names that stops
    // early would miss it and let the first row through.
    m_d->array_SwitchOutputName[2 * 8 + 7] = QStringLiteral("Licht");
    m_prompts->queueAnswer(MsgAnswer::Ok);

    QCOMPARE(changeSwitchModuleTechnology(*m_d, 2, newCode, QStringLiteral("x")), TechChangeOutcome::Refused);
    // After a refusal the old text has to stand. The new name "x" must not appear, not even in
    // part.
    QCOMPARE(m_d->array_SwitchModuleTechnology[2], stored);
    QCOMPARE(m_prompts->shown().size(), 1);
    const auto &box = m_prompts->shown().first();
    QCOMPARE(box.text, text);
    QCOMPARE(box.title, QStringLiteral("Information"));
    QCOMPARE(box.icon, platform::MsgIcon::Information);
    QCOMPARE(box.buttons, platform::MsgButtons::Ok);
}

void TestTechnologyChange::cancelChangesNothing_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("newCode");
    QTest::addColumn<QString>("text");
    QTest::newRow("B: upgrade")
        << "01Antrieb 4 x 230 VAC" << 5
        << QStringLiteral("Diese Baugruppe wird in die neue Mk2-Technologie konvertiert, bitte Ausgangsbezeichnungen "
                          "falls nötig anpassen (auf/ab entfernen).\r\n\r\nDie Konvertierung kann nicht verlustfrei "
                          "rückgängig gemacht werden!\r\n\r\n");
    QTest::newRow("D: downgrade")
        << "05Antrieb 4 x 230 VAC Mk2" << 2
        << QStringLiteral("Bei der Rückkonvertierung in die alte Technologie werden nur Auf-/Ab-Befehle übernommen, "
                          "alle anderen Funktionen gehen verloren!");
}

// Fills what a conversion would rewrite, such as names, restart states, action codes and a motor
// time, with values that differ from its results. After Cancel all of them must read the same,
// which shows that the question comes before the first write.
void TestTechnologyChange::cancelChangesNothing()
{
    QFETCH(QString, stored);
    QFETCH(int, newCode);
    QFETCH(QString, text);
    const int m = 4;
    m_d->array_SwitchModuleTechnology[m] = stored;
    for (int k = 0; k < 8; ++k) {
        m_d->array_SwitchOutputName[m * 8 + k] = QString(QChar('A' + k));
        m_d->array_SwitchOutputRestart[m * 8 + k] = 1;
        // Code 5 on all eight outputs would change in either direction: an upgrade would make it
        // 13 on four channels, and a downgrade would clear it because 5 is no channel code.
        m_d->array_matrix_Logic_Switch.at(3, m * 8 + k, 0) = 5;
    }
    m_d->array_Mot_tGesamt[m * 8] = QStringLiteral("00m07s.000");
    m_prompts->queueAnswer(MsgAnswer::Cancel);

    QCOMPARE(changeSwitchModuleTechnology(*m_d, m, newCode, QStringLiteral("x")), TechChangeOutcome::Cancelled);
    QCOMPARE(m_prompts->shown().size(), 1);
    const auto &box = m_prompts->shown().first();
    QCOMPARE(box.text, text);
    QCOMPARE(box.title, QStringLiteral("Achtung"));
    QCOMPARE(box.icon, platform::MsgIcon::Critical);
    QCOMPARE(box.buttons, platform::MsgButtons::OkCancel);
    QCOMPARE(box.defaultButton, 2);
    QCOMPARE(m_d->array_SwitchModuleTechnology[m], stored);
    QCOMPARE(m_d->array_Mot_tGesamt[m * 8], QStringLiteral("00m07s.000"));
    for (int k = 0; k < 8; ++k) {
        QCOMPARE(m_d->array_SwitchOutputName[m * 8 + k], QString(QChar('A' + k)));
        QCOMPARE(m_d->array_SwitchOutputRestart[m * 8 + k], std::int16_t(1));
        QCOMPARE(m_d->array_matrix_Logic_Switch.at(3, m * 8 + k, 0), std::int16_t(5));
    }
}

// The rows carry an index and not a pointer to the matrix. This function runs once for all rows,
// while init() replaces the project before each of them, so a pointer taken here would dangle.
void TestTechnologyChange::upgradeConvertsEverySource_data()
{
    QTest::addColumn<int>("matrix");
    const char *names[] = {"keys", "clock entries", "timers", "weather", "cameras", "logic", "function modules"};
    for (int i = 0; i < 7; ++i)
        QTest::newRow(names[i]) << i;
}

// Each matrix: the first and the last source converted, planes 1 and 2,
// the neighbouring modules and the thermostat matrix untouched.
void TestTechnologyChange::upgradeConvertsEverySource()
{
    QFETCH(int, matrix);
    const int m = 6;
    // The list is a temporary, but the matrix it points to is a member of *m_d, so the reference
    // stays valid for the whole test.
    ActionMatrix &mx = *switchMatrices(*m_d)[matrix];
    // The number of sources is asked from the matrix, as it is not assumed to be the same for all
    // seven. Together with source 0 this covers both ends of the conversion loop.
    const int last = mx.sources() - 1;
    m_d->array_SwitchModuleTechnology[m] = QStringLiteral("01Antrieb 4 x 230 VAC");
    // Four different pairs, one for each channel: 5/0 gives 12, 0/5 gives 13, 6/6 gives 11 and 5/5
    // gives 13.
    const ActionCodeRow pairs = row({5, 0, 0, 5, 6, 6, 5, 5});
    for (int k = 0; k < 8; ++k) {
        mx.at(0, m * 8 + k, 0) = pairs[k];
        mx.at(last, m * 8 + k, 0) = pairs[k];
        mx.at(last, m * 8 + k, 1) = std::int16_t(100 + k);
        mx.at(last, m * 8 + k, 2) = std::int16_t(200 + k);
        m_d->array_matrix_Thermo_Switch.at(1, m * 8 + k, 0) = 7;
    }
    // These are outputs 47 and 56, directly before and after the module's range 48 to 55. An index
    // that is off by one on either side would change one of them.
    mx.at(0, m * 8 - 1, 0) = 5;  // module 5, output 7
    mx.at(0, m * 8 + 8, 0) = 5;  // module 7, output 0
    m_prompts->queueAnswer(MsgAnswer::Ok);

    QCOMPARE(changeSwitchModuleTechnology(*m_d, m, 5, QStringLiteral("Antrieb 4 x 230 VAC Mk2")),
             TechChangeOutcome::Upgraded);
    const ActionCodeRow expected = row({12, 13, 11, 13, 0, 0, 0, 0});
    for (int k = 0; k < 8; ++k) {
        QCOMPARE(mx.at(0, m * 8 + k, 0), expected[k]);
        QCOMPARE(mx.at(last, m * 8 + k, 0), expected[k]);
        QCOMPARE(mx.at(last, m * 8 + k, 1), std::int16_t(100 + k));
        QCOMPARE(mx.at(last, m * 8 + k, 2), std::int16_t(200 + k));
        QCOMPARE(m_d->array_matrix_Thermo_Switch.at(1, m * 8 + k, 0), std::int16_t(7));
    }
    QCOMPARE(mx.at(0, m * 8 - 1, 0), std::int16_t(5));
    QCOMPARE(mx.at(0, m * 8 + 8, 0), std::int16_t(5));
}

// Starts with different names and restart states on all eight outputs and with the default global
// blind parameters, then checks what the upgrade makes of them on each output.
void TestTechnologyChange::upgradeNamesRestartAndTimings()
{
    const int m = 2;
    m_d->array_SwitchModuleTechnology[m] = QStringLiteral("02Antrieb 4 x 24 VDC");
    for (int k = 0; k < 8; ++k) {
        m_d->array_SwitchOutputName[m * 8 + k] = QString(QChar('A' + k));
        // Gives the states 0, 1 and 2 in turn; the upgrade must bring all of them to 0.
        m_d->array_SwitchOutputRestart[m * 8 + k] = std::int16_t(k % 3);
        m_d->array_Mot_tLamverstell[m * 8 + k] = QStringLiteral("00m09s.000");
    }
    m_prompts->queueAnswer(MsgAnswer::Ok);

    QCOMPARE(changeSwitchModuleTechnology(*m_d, m, 6, QStringLiteral("Antrieb 4 x 24 VDC Mk2")),
             TechChangeOutcome::Upgraded);
    QCOMPARE(m_d->array_SwitchModuleTechnology[m], QStringLiteral("06Antrieb 4 x 24 VDC Mk2"));
    // Channel c takes the name of output 2c, the first of its pair. B, D, F and H are lost, and
    // outputs 4 to 7 become nameless.
    const QStringList names = {"A", "C", "E", "G", "", "", "", ""};
    for (int k = 0; k < 8; ++k) {
        const int o = m * 8 + k;
        QCOMPARE(m_d->array_SwitchOutputName[o], names[k]);
        QCOMPARE(m_d->array_SwitchOutputRestart[o], std::int16_t(0));
        // The timings come from the global blind parameters and are written to all eight records,
        // not only to the four channels: 120 s becomes "02m00s.000" and 110 ms becomes
        // "00m00s.110".
        QCOMPARE(m_d->array_Mot_tGesamt[o], QStringLiteral("02m00s.000"));
        QCOMPARE(m_d->array_Mot_nWippen[o], QStringLiteral("6"));
        QCOMPARE(m_d->array_Mot_tWippenAuf[o], QStringLiteral("00m00s.110"));
        QCOMPARE(m_d->array_Mot_tWippenAb[o], QStringLiteral("00m00s.110"));
        QCOMPARE(m_d->array_Mot_tWippenPause[o], QStringLiteral("00m00s.300"));
        // The other parameters keep their values.
        QCOMPARE(m_d->array_Mot_tLamverstell[o], QStringLiteral("00m09s.000"));
    }
    // The first output of the next module keeps its reset values. The tip time tells the two
    // apart: its default is 300 ms, whereas the upgrade would have written 110 ms. The total time
    // reads the same either way.
    QCOMPARE(m_d->array_Mot_tGesamt[m * 8 + 8], QStringLiteral("02m00s.000"));
    QCOMPARE(m_d->array_Mot_tWippenAuf[m * 8 + 8], QStringLiteral("00m00s.300"));
}

// The global times are rounded to tens before they are written as text. 1999 shows that the carry
// reaches the seconds: 199.9 tens become 200, which is 2000 ms or "00m02s.000".
void TestTechnologyChange::upgradeTimingsFromGlobalTips_data()
{
    QTest::addColumn<int>("tip");
    QTest::addColumn<QString>("text");
    QTest::newRow("115") << 115 << "00m00s.120";
    QTest::newRow("125") << 125 << "00m00s.120";
    QTest::newRow("1999") << 1999 << "00m02s.000";
}

void TestTechnologyChange::upgradeTimingsFromGlobalTips()
{
    QFETCH(int, tip);
    QFETCH(QString, text);
    m_d->BlindTipUpTime = std::int16_t(tip);
    m_d->BlindTipDownTime = std::int16_t(tip);
    m_d->BlindTipPause = std::int16_t(tip);
    // Seconds are split into minutes and seconds: 75 is written as "01m15s.000".
    m_d->BlindRunTime = 75;
    m_d->BlindTipCount = 3;
    // Called directly, so no question is asked and no answer is queued. Unlike
    // changeSwitchModuleTechnology, it takes the complete technology text with the code in front.
    upgradeToMk2(*m_d, 0, QStringLiteral("05Antrieb 4 x 230 VAC Mk2"));
    // Different outputs of the module are sampled, from 0 to 7, since each of the eight gets the
    // same timings.
    QCOMPARE(m_d->array_Mot_tWippenAuf[7], text);
    QCOMPARE(m_d->array_Mot_tWippenAb[0], text);
    QCOMPARE(m_d->array_Mot_tWippenPause[3], text);
    QCOMPARE(m_d->array_Mot_tGesamt[5], QStringLiteral("01m15s.000"));
    QCOMPARE(m_d->array_Mot_nWippen[5], QStringLiteral("3"));
}

// Uses the same seven rows, because both directions walk the same matrices in the order of
// switchMatrices.
void TestTechnologyChange::downgradeConvertsEverySource_data() { upgradeConvertsEverySource_data(); }

void TestTechnologyChange::downgradeConvertsEverySource()
{
    QFETCH(int, matrix);
    // Module 63 owns the outputs 504 to 511, which tests the index calculation at a high module
    // number.
    const int m = 63;
    ActionMatrix &mx = *switchMatrices(*m_d)[matrix];
    const int last = mx.sources() - 1;
    m_d->array_SwitchModuleTechnology[m] = QStringLiteral("05Antrieb 4 x 230 VAC Mk2");
    // Channel codes 11, 17, 18 and 15 turn into the pairs 6/6, 5/0, 0/5 and 0/0. The 9s on outputs
    // 4 to 7 are leftovers that the pairs of channels 2 and 3 must overwrite.
    const ActionCodeRow channels = row({11, 17, 18, 15, 9, 9, 9, 9});
    for (int k = 0; k < 8; ++k) {
        mx.at(last, m * 8 + k, 0) = channels[k];
        mx.at(last, m * 8 + k, 2) = std::int16_t(50 + k);
    }
    m_prompts->queueAnswer(MsgAnswer::Ok);

    QCOMPARE(changeSwitchModuleTechnology(*m_d, m, 1, QStringLiteral("Antrieb 4 x 230 VAC")),
             TechChangeOutcome::Downgraded);
    const ActionCodeRow expected = row({6, 6, 5, 0, 0, 5, 0, 0});
    for (int k = 0; k < 8; ++k) {
        QCOMPARE(mx.at(last, m * 8 + k, 0), expected[k]);
        // Only plane 0 is converted; the values in plane 2 stay with their output and do not move
        // along with the channel.
        QCOMPARE(mx.at(last, m * 8 + k, 2), std::int16_t(50 + k));
    }
}

// The way back doubles each channel: its name goes to output 2c, and output 2c+1 gets the same
// name with " ab" added. The names lost in an earlier upgrade are not restored.
void TestTechnologyChange::downgradeNamesRestartAndDefaults()
{
    const int m = 1;
    m_d->array_SwitchModuleTechnology[m] = QStringLiteral("06Antrieb 4 x 24 VDC Mk2");
    const QStringList channelNames = {"W", "X", "Y", "Z"};
    for (int c = 0; c < 4; ++c) {
        m_d->array_SwitchOutputName[m * 8 + c] = channelNames[c];
        m_d->array_Mot_Typ[m * 8 + c] = QStringLiteral("02Rolladen");
        m_d->array_Mot_tGesamt[m * 8 + c] = QStringLiteral("00m30s.000");
    }
    // A fifth record with the same changed time as the channels, to show where the reset to
    // defaults stops.
    m_d->array_Mot_tGesamt[m * 8 + 4] = QStringLiteral("00m30s.000");
    // Output 5 lies outside the four channels, so its return to 0 shows that restart states are
    // cleared for all eight outputs, unlike the motor records.
    m_d->array_SwitchOutputRestart[m * 8 + 5] = 2;
    m_prompts->queueAnswer(MsgAnswer::Ok);

    QCOMPARE(changeSwitchModuleTechnology(*m_d, m, 2, QStringLiteral("Antrieb 4 x 24 VDC")),
             TechChangeOutcome::Downgraded);
    QCOMPARE(m_d->array_SwitchModuleTechnology[m], QStringLiteral("02Antrieb 4 x 24 VDC"));
    const QStringList names = {"W", "W ab", "X", "X ab", "Y", "Y ab", "Z", "Z ab"};
    for (int k = 0; k < 8; ++k) {
        QCOMPARE(m_d->array_SwitchOutputName[m * 8 + k], names[k]);
        QCOMPARE(m_d->array_SwitchOutputRestart[m * 8 + k], std::int16_t(0));
    }
    for (int c = 0; c < 4; ++c) {
        QCOMPARE(m_d->array_Mot_Typ[m * 8 + c], QStringLiteral("00Lamellenstore 90°/0°"));
        QCOMPARE(m_d->array_Mot_tGesamt[m * 8 + c], QStringLiteral("02m00s.000"));
    }
    // Only the four channel records return to their defaults.
    QCOMPARE(m_d->array_Mot_tGesamt[m * 8 + 4], QStringLiteral("00m30s.000"));
}

// The text "x" is no motor time, so any write is visible. None must touch neither array, Dez only
// the array_MotDez fields and Reg only the array_Mot fields. Dez is tried before Reg, while
// array_Mot still holds the "x" that proves it was left alone. With 10 given for both ends of the
// range, record 10 is written, so the last index is included.
void TestTechnologyChange::motorDefaultsByFamily()
{
    m_d->array_Mot_tGesamt[10] = QStringLiteral("x");
    m_d->array_MotDez_tGesamt[10] = QStringLiteral("x");
    SetMotorDefaults(*m_d, MotorFamily::None, 10, 10);
    QCOMPARE(m_d->array_Mot_tGesamt[10], QStringLiteral("x"));
    QCOMPARE(m_d->array_MotDez_tGesamt[10], QStringLiteral("x"));
    SetMotorDefaults(*m_d, MotorFamily::Dez, 10, 10);
    QCOMPARE(m_d->array_Mot_tGesamt[10], QStringLiteral("x"));
    QCOMPARE(m_d->array_MotDez_tGesamt[10], QStringLiteral("02m00s.000"));
    SetMotorDefaults(*m_d, MotorFamily::Reg, 10, 10);
    QCOMPARE(m_d->array_Mot_tGesamt[10], QStringLiteral("02m00s.000"));
}

// What an upgrade wrote survives a save and an open of the project file.
void TestTechnologyChange::conversionIsKeptInTheSavedFile()
{
    // The folder is deleted with this object at the end of the test, so it has to outlive the
    // writing and the reading below.
    QTemporaryDir dir;
    SetLoggerFolder(dir.path());
    test::TempSettings settings;
    const int m = 11;
    m_d->array_SwitchModuleTechnology[m] = QStringLiteral("02Antrieb 4 x 24 VDC");
    for (int k = 0; k < 8; ++k) {
        m_d->array_SwitchOutputName[m * 8 + k] = QString(QChar('A' + k));
        m_d->array_SwitchOutputRestart[m * 8 + k] = 1;
    }
    // Output 6 is the first of channel 3's pair, so the code 5 with 0 beside it must turn up as 12
    // on output 3. The 33 in plane 1 is no action code and must stay on output 6.
    m_d->array_matrix_Timer_Switch.at(319, m * 8 + 6, 0) = 5;
    m_d->array_matrix_Timer_Switch.at(319, m * 8 + 6, 1) = 33;
    // Only the tip up time is changed. It is rounded to 120 ms while tip down stays at 110 ms, so
    // swapped fields in the file would show.
    m_d->BlindTipUpTime = 125;
    upgradeToMk2(*m_d, m, QStringLiteral("06Antrieb 4 x 24 VDC Mk2"));
    // Has to run after the upgrade and before the write, because the file is written from
    // ProjectFileText.
    QVERIFY(generate_SetupFile_2(*m_d));

    const QString base = dir.filePath(QStringLiteral("projekt"));
    QVERIFY(writeProjectFile(base + QStringLiteral(".qovnet"), m_d->ProjectFileText).ok);
    // A second project with default values takes the loaded data, so nothing can leak over from
    // *m_d. Its default tip time is 300 ms, so the 120 ms checked below must have come from the
    // file.
    ProjectData read;
    ResetProjectData(read);
    // Path and extension are held apart: base has no ".qovnet", although the file was written with
    // it. As open_14_00 is called directly, the path, the version and the wind factor are set by
    // hand first.
    read.ProjectPath = base;
    read.ProjectExtension = QStringLiteral(".qovnet");
    read.FileVersionNumber = QString::number(GetFactory().AppVersion().toInt());
    read.FileVersionText = GetFactory().AppVersion().toString();
    read.WindSpeedFactor = 1.0f;
    QCOMPARE(open_14_00(read), OpenOutcome::Loaded);

    QCOMPARE(read.array_SwitchModuleTechnology[m], QStringLiteral("06Antrieb 4 x 24 VDC Mk2"));
    const QStringList names = {"A", "C", "E", "G", "", "", "", ""};
    for (int k = 0; k < 8; ++k) {
        const int o = m * 8 + k;
        QCOMPARE(read.array_SwitchOutputName[o], names[k]);
        QCOMPARE(read.array_SwitchOutputRestart[o], std::int16_t(0));
        // The file keeps the parameters of the four channels a module can have.
        if (k >= 4)
            continue;
        QCOMPARE(read.array_Mot_tGesamt[o], QStringLiteral("02m00s.000"));
        QCOMPARE(read.array_Mot_nWippen[o], QStringLiteral("6"));
        QCOMPARE(read.array_Mot_tWippenAuf[o], QStringLiteral("00m00s.120"));
        QCOMPARE(read.array_Mot_tWippenAb[o], QStringLiteral("00m00s.110"));
        QCOMPARE(read.array_Mot_tWippenPause[o], QStringLiteral("00m00s.300"));
    }
    // Outputs 3 and 6 together show that the code moved to its channel and was not merely copied,
    // and that both the new 12 and the cleared 0 were read back.
    QCOMPARE(read.array_matrix_Timer_Switch.at(319, m * 8 + 3, 0), std::int16_t(12));
    QCOMPARE(read.array_matrix_Timer_Switch.at(319, m * 8 + 6, 0), std::int16_t(0));
    QCOMPARE(read.array_matrix_Timer_Switch.at(319, m * 8 + 6, 1), std::int16_t(33));
}

// No widgets are created here, so an application object without a GUI is enough; the boxes are
// answered by ScriptedPrompts. The .moc include is needed because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_GUILESS_MAIN(TestTechnologyChange)
#include "tst_technologychange.moc"
