// The module lists of the output setup window: rows, keys and order per
// page, row marks, the filter, the push-button actuators, the tab marker
// bars and the fixed texts.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "outputs/modulelists.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::outputs;

// Checks how the module lists are derived from the project arrays. Each test starts from a reset
// project, writes a few restart states, locations or actuator addresses, and compares the rows,
// marks or texts computed from them. Outputs lie in flat arrays with eight entries per switch
// module, four per dimmer and two per decentral actuator, so most cases sit on the first or last
// entry of a module. Switch modules 0 to 63 have their own page, while 64 to 127 are bus-coupler
// actuators in a separate list. RowMark is a metatype because marks uses it as a data column.
Q_DECLARE_METATYPE(qov::outputs::RowMark)

namespace {

// A slot counts as a push-button actuator when its generation is 3 and its address is usable, so
// both arrays are filled. The address is text and may be given empty or damaged on purpose.
void placePushButtonActuator(ProjectData &d, int slot, const QString &address)
{
    d.array_KeyGeneration[slot] = 3;
    d.array_TasterAdresse[slot] = address;
}

// Reduces rows to their texts, so a single comparison covers both which modules are listed and
// their order.
QStringList texts(const QList<ModuleRow> &rows)
{
    QStringList out;
    for (const ModuleRow &r : rows)
        out << r.text;
    return out;
}

}  // namespace

// The tests share nothing but m_d, which init replaces before each test and each data row.
class TestModuleLists : public QObject {
    Q_OBJECT
private slots:
    void init();

    void rowTexts_data();
    void rowTexts();
    void busCouplerRowsDescend();
    void pushButtonAddresses();
    void marks_data();
    void marks();
    void filterKeepsModulesWithState_data();
    void filterKeepsModulesWithState();
    void stateChecksOfFillAndMarking();
    void tabMarks_data();
    void tabMarks();
    void fixedTexts();

private:
    std::unique_ptr<ProjectData> m_d;
};

void TestModuleLists::init()
{
    m_d = std::make_unique<ProjectData>();
    // The tests write only the entries they need and rely on all others having no state.
    ResetProjectData(*m_d);
}

void TestModuleLists::rowTexts_data()
{
    QTest::addColumn<int>("pageMode");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("technology");
    QTest::newRow("switch module 5") << 1 << 64 << 5 << "05" << "Z 05" << "Relais 8";
    QTest::newRow("switch module 63") << 1 << 64 << 63 << "63" << "Z 63" << "Relais 8";
    QTest::newRow("dimmer module 12") << 2 << 32 << 12 << "12" << "Z 12" << "Licht 4 x 300 VA";
    // The row count is 2 because this page lists only the actuators placed by the test, whereas
    // the two REG pages list every module, with state or without.
    QTest::newRow("push-button actuator 5") << 3 << 2 << 0 << "005" << "i005" << "Schaltaktor DEZ S/S";
    QTest::newRow("push-button actuator 17") << 3 << 2 << 1 << "017" << "i017" << "Schaltaktor DEZ S/S";
}

void TestModuleLists::rowTexts()
{
    QFETCH(int, pageMode);
    QFETCH(int, rowCount);
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(QString, technology);
    placePushButtonActuator(*m_d, 40, QStringLiteral("17"));
    placePushButtonActuator(*m_d, 3, QStringLiteral("5"));
    // Each page reads its location from an array of its own. The decentral one is indexed by the
    // actuator's address 17, not by its slot 40.
    m_d->array_SwitchModuleLocation[5] = QStringLiteral("Keller");
    m_d->array_DimmerModuleLocation[12] = QStringLiteral("Wohnen");
    m_d->array_DezModuleLocation[17] = QStringLiteral("Bad");

    const QList<ModuleRow> rows = moduleListRows(*m_d, pageMode, false);
    QCOMPARE(rows.size(), rowCount);
    const ModuleRow &r = rows[index];
    QCOMPARE(r.text, text);
    QCOMPARE(r.key, key);
    QCOMPARE(r.technology, technology);
    // toInt reads in base 10, so the leading zeros do no harm: "017" gives 17.
    QCOMPARE(r.number, text.toInt());
    const QString location = pageMode == 1 ? m_d->array_SwitchModuleLocation[r.number]
                             : pageMode == 2 ? m_d->array_DimmerModuleLocation[r.number]
                                             : m_d->array_DezModuleLocation[r.number];
    QCOMPARE(r.location, location);
    QCOMPARE(moduleListHeads(pageMode).columns.size(), 3);
}

void TestModuleLists::busCouplerRowsDescend()
{
    // Bus couplers use the switch module arrays beyond the REG modules. Index 64 is the lowest of
    // them and so the last row of the descending list.
    m_d->array_SwitchModuleLocation[64] = QStringLiteral("Garage");
    const QList<ModuleRow> rows = busCouplerRows(*m_d, false);
    QCOMPARE(rows.size(), 64);
    QCOMPARE(rows.first().text, QStringLiteral("127"));
    QCOMPARE(rows.last().text, QStringLiteral("064"));
    QCOMPARE(rows.last().key, QStringLiteral("o064"));
    QCOMPARE(rows.last().location, QStringLiteral("Garage"));
    QCOMPARE(rows.last().technology, QStringLiteral("Schaltaktor DEZ S/S"));

    // Only outputs 0 and 1 of a bus-coupler actuator count.
    m_d->array_SwitchOutputRestart[70 * 8 + 2] = 1;
    // Output 1 of module 100 is entry 801 and counts. Entry 562 above is output 2 of module 70, so
    // 70 stays out of the filtered list.
    m_d->array_SwitchOutputRestart[100 * 8 + 1] = 2;
    const QList<ModuleRow> filtered = busCouplerRows(*m_d, true);
    QCOMPARE(texts(filtered), QStringList{"100"});
    QCOMPARE(filtered.first().mark, RowMark::State);
}

void TestModuleLists::pushButtonAddresses()
{
    // Slot 4095 has to be searched as well, and 200 is a valid address, while 256 below is
    // refused.
    placePushButtonActuator(*m_d, 4095, QStringLiteral("200"));
    placePushButtonActuator(*m_d, 0, QStringLiteral("7"));
    placePushButtonActuator(*m_d, 17, QStringLiteral("7"));   // same address twice
    placePushButtonActuator(*m_d, 18, QString());              // no address
    placePushButtonActuator(*m_d, 19, QStringLiteral("abc"));  // damaged
    placePushButtonActuator(*m_d, 20, QStringLiteral("256"));  // out of range
    m_d->array_KeyGeneration[21] = 2;                          // generation 2: no actuator
    m_d->array_TasterAdresse[21] = QStringLiteral("9");
    // Of the seven filled slots only 7 and 200 remain. The double address appears once, and the
    // unusable entries are left out without ending the search.
    QCOMPARE(pushButtonActuatorAddresses(*m_d), (QList<int>{7, 200}));
    QCOMPARE(texts(moduleListRows(*m_d, page::SwitchDez, false)), (QStringList{"007", "200"}));
}

void TestModuleLists::marks_data()
{
    QTest::addColumn<int>("pageMode");
    QTest::addColumn<int>("module");
    QTest::addColumn<int>("msaModule");
    QTest::addColumn<RowMark>("mark");
    QTest::newRow("switch with state") << 1 << 3 << -1 << RowMark::State;
    QTest::newRow("switch without state") << 1 << 4 << -1 << RowMark::NoState;
    // Module 3 has a saved state and is the MSA module too; the MSA mark takes precedence.
    QTest::newRow("MSA module wins over state") << 1 << 3 << 3 << RowMark::Msa;
    QTest::newRow("MSA module without state") << 1 << 4 << 4 << RowMark::Msa;
    // 68 is 64 + 4, so a number wrapped round or cut to six bits would wrongly mark module 4.
    QTest::newRow("MSA beyond 63 marks nothing") << 1 << 4 << 68 << RowMark::NoState;
    QTest::newRow("negative MSA marks nothing") << 1 << 3 << -5 << RowMark::State;
    // The MSA module is a switch module. The same number on the dimmer page therefore does not
    // alter the mark.
    QTest::newRow("dimmer never MSA") << 2 << 3 << 3 << RowMark::State;
    QTest::newRow("dimmer without state") << 2 << 4 << -1 << RowMark::NoState;
    QTest::newRow("decentral with state") << 3 << 3 << -1 << RowMark::State;
    QTest::newRow("decentral without state") << 3 << 4 << -1 << RowMark::NoState;
}

void TestModuleLists::marks()
{
    QFETCH(int, pageMode);
    QFETCH(int, module);
    QFETCH(int, msaModule);
    QFETCH(RowMark, mark);
    m_d->MsaFeedbackModule = msaModule;
    // The states sit on the last output of module 3: 3 * 8 + 7 = 31 for switches, 15 for dimmers
    // and 7 for decentral actuators.
    m_d->array_SwitchOutputRestart[3 * 8 + 7] = 1;
    m_d->array_DimmerRestartLevel[3 * 4 + 3] = 40;
    m_d->array_DezOutputRestart[3 * 2 + 1] = 2;
    // The neighbours' outputs belong to them, not to module 4.
    m_d->array_SwitchOutputRestart[5 * 8] = 1;
    m_d->array_DimmerRestartLevel[5 * 4] = 1;
    m_d->array_DezOutputRestart[5 * 2] = 1;
    QCOMPARE(moduleRowMark(*m_d, pageMode, module), mark);
}

void TestModuleLists::filterKeepsModulesWithState_data()
{
    QTest::addColumn<int>("pageMode");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("switch") << 1 << QStringList{"02", "63"};
    QTest::newRow("dimmer") << 2 << QStringList{"31"};
    // Addresses 9 and 10 are both actuators, but only 9 has a state, so the filter has to drop
    // "010".
    QTest::newRow("decentral") << 3 << QStringList{"009"};
}

void TestModuleLists::filterKeepsModulesWithState()
{
    QFETCH(int, pageMode);
    QFETCH(QStringList, listed);
    placePushButtonActuator(*m_d, 1, QStringLiteral("9"));
    placePushButtonActuator(*m_d, 2, QStringLiteral("10"));
    m_d->array_SwitchOutputRestart[2 * 8 + 4] = 2;
    // Entry 504 is the first output of module 63, the last one on this page; 512 below already
    // belongs to module 64.
    m_d->array_SwitchOutputRestart[63 * 8] = 1;
    m_d->array_SwitchOutputRestart[64 * 8] = 1;  // a bus-coupler actuator, not listed here
    // Entry 127 is the last channel of the last dimmer, 31 * 4 + 3.
    m_d->array_DimmerRestartLevel[31 * 4 + 3] = 100;
    m_d->array_DezOutputRestart[9 * 2 + 1] = 1;
    QCOMPARE(texts(moduleListRows(*m_d, pageMode, true)), listed);
}

void TestModuleLists::stateChecksOfFillAndMarking()
{
    // A bus-coupler output alone: the switch list fill sees no state among
    // modules 0 to 63, the switch marking sees one among all REG outputs.
    m_d->array_SwitchOutputRestart[90 * 8 + 5] = 1;
    QVERIFY(!listedModulesHaveState(*m_d, page::SwitchReg));
    QVERIFY(pageHasAnyState(*m_d, page::SwitchReg));
    // Output 5 of a bus coupler does not count on the decentral page.
    QVERIFY(!pageHasAnyState(*m_d, page::SwitchDez));
    // Output 1 of the same bus coupler does count for the decentral page, though it is kept in the
    // switch array.
    m_d->array_SwitchOutputRestart[90 * 8 + 1] = 1;
    QVERIFY(pageHasAnyState(*m_d, page::SwitchDez));
    // The switch states set so far must not reach the dimmer page.
    QVERIFY(!pageHasAnyState(*m_d, page::DimmerReg));
    // Entry 127 is channel 3 of dimmer 31, and even a level as low as 3 counts as a state.
    m_d->array_DimmerRestartLevel[127] = 3;
    QVERIFY(pageHasAnyState(*m_d, page::DimmerReg));
    QVERIFY(listedModulesHaveState(*m_d, page::DimmerReg));
}

void TestModuleLists::tabMarks_data()
{
    QTest::addColumn<int>("switchOutput");
    QTest::addColumn<int>("dimmerChannel");
    QTest::addColumn<int>("dezOutput");
    QTest::addColumn<bool>("generation3");
    // The order is REG switches, decentral actuators, dimmers. It differs from the page numbers,
    // where dimmers are 2 and decentral actuators 3.
    QTest::addColumn<QList<bool>>("marks");
    QTest::newRow("nothing") << -1 << -1 << -1 << true << QList<bool>{false, false, false};
    // 511 is 63 * 8 + 7, the last REG output. The next entry, 512, is output 0 of module 64 and
    // marks the decentral tab instead.
    QTest::newRow("REG module 63") << 511 << -1 << -1 << false << QList<bool>{true, false, false};
    QTest::newRow("bus coupler 64 marks the decentral tab") << 512 << -1 << -1 << false
                                                            << QList<bool>{false, true, false};
    QTest::newRow("bus coupler 127") << 1023 << -1 << -1 << false << QList<bool>{false, true, false};
    QTest::newRow("dimmer") << -1 << 0 << -1 << false << QList<bool>{false, false, true};
    // Entry 511 is output 1 of actuator 255. It marks the tab only if some slot has generation 3,
    // as the next row shows.
    QTest::newRow("decentral output with generation 3") << -1 << -1 << 511 << true
                                                         << QList<bool>{false, true, false};
    QTest::newRow("decentral output without generation 3") << -1 << -1 << 511 << false
                                                            << QList<bool>{false, false, false};
}

void TestModuleLists::tabMarks()
{
    QFETCH(int, switchOutput);
    QFETCH(int, dimmerChannel);
    QFETCH(int, dezOutput);
    QFETCH(bool, generation3);
    QFETCH(QList<bool>, marks);
    // -1 means that the array is left without a state.
    if (switchOutput >= 0)
        m_d->array_SwitchOutputRestart[switchOutput] = 2;
    if (dimmerChannel >= 0)
        m_d->array_DimmerRestartLevel[dimmerChannel] = 50;
    if (dezOutput >= 0)
        m_d->array_DezOutputRestart[dezOutput] = 1;
    // The generation-3 slot need not carry an address.
    if (generation3)
        m_d->array_KeyGeneration[4095] = 3;
    // The qualifier is needed: inside the class the plain name finds this test function, not the
    // one under test.
    const auto got = outputs::tabMarks(*m_d);
    QCOMPARE((QList<bool>{got[0], got[1], got[2]}), marks);
}

void TestModuleLists::fixedTexts()
{
    // The key goes into the text as it stands, with its leading letter and zeros.
    QCOMPARE(moduleRowInfoLine(QStringLiteral("i017")),
             QStringLiteral("Dieser Aktor ist auf einen Taster aufgeschnappt und teilt sich mit dem Taster die "
                            "Eingangs-Adresse i017\nEr belegt keine separate Ausgangs-Adresse"));
    QCOMPARE(busCouplerRowInfoLine(QStringLiteral("o064")),
             QStringLiteral("Dieser Aktor ist auf einen Buskoppler ohne Tastenfunktion aufgeschnappt und belegt die "
                            "Ausgangs-Adresse o064"));
    QCOMPARE(msaLineText(12), QStringLiteral("Der TERAVIN Relais mit der Adresse 12 ist für Rückmeldung MSA besetzt"));
    // Only the beginning is compared, so the rest of this text can change without failing the
    // test.
    QVERIFY(noPushButtonActuatorInfo().startsWith(QStringLiteral("Bei keinem Taster wurde der Schaltaktor aktiviert\n\n")));
    QCOMPARE(moduleListHeads(page::SwitchReg).caption, QStringLiteral("Schaltaktoren REG, Adressen: oxx"));
    QCOMPARE(moduleListHeads(page::SwitchDez).columns[1], QStringLiteral("Standort (Aktor an Taster)"));
    QCOMPARE(busCouplerListHeads().columns[0], QStringLiteral("oxxx"));
}

// The lists are computed without widgets, so a main without GUI is enough.
QTEST_GUILESS_MAIN(TestModuleLists)
#include "tst_modulelists.moc"
