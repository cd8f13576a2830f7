// The logic modules as the logic window stores them: a new project's
// records, the truth table's columns, the input lists' entries, the store
// of what the window shows, the result buttons' captions, the closing
// check and the delete.

#include "climate/logicmodules.h"
#include "core/matrix.h"
#include "core/projectdata.h"
#include "core/projectreset.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::climate;

using Columns = QList<int>;  // the columns whose result is «1»

// Qt Test runs the private slots as test functions, in the order they are declared. A slot whose
// name ends in _data is not run as a test itself; it fills the table for the slot with the same
// name, which then runs once per row. Renaming one of the pair without the other breaks that link.
class TestLogicModules : public QObject {
    Q_OBJECT
private slots:
    // A name reserved by Qt Test: it runs before each test function and before each data row, so
    // no test sees values left by an earlier one.
    void init();

    void newProjectRecords();
    void truthTable_data();
    void truthTable();
    void inputValuesFollowTheColumnBits();
    void inputEntries();
    void storedInputSelects_data();
    void storedInputSelects();
    void storeKeepsWhatNoControlShows();
    void resultSummary_data();
    void resultSummary();
    void closingCheckNamesTheFirstModule();
    void deleteClearsBothRowsOfEveryMatrix();

private:
    // Replaced as a whole by init(); assigning the new object frees the previous one, so a pointer
    // or reference into the project must not be kept from one test to the next.
    std::unique_ptr<ProjectData> m_d;
};

void TestLogicModules::init()
{
    m_d = std::make_unique<ProjectData>();
    ResetProjectData(*m_d);
}

// Checks the start values for each module index, then the numbering helpers with fixed indices.
// The texts compared here are the ones deleteLogicModule() has to restore as well.
void TestLogicModules::newProjectRecords()
{
    for (int m = 0; m < model::LogicModules; ++m) {
        QCOMPARE(m_d->array_LogicActive[m], QStringLiteral("0"));
        QCOMPARE(m_d->array_LogicText[m], QString());
        // Option 0 means one input, as usedInputs(0) == 1 shows further down; the option is one
        // less than the number of inputs.
        QCOMPARE(inputCountOption(m_d->array_LogicInputCount[m]), 0);
        QCOMPARE(m_d->array_LogicInput0[m], QStringLiteral("0"));
        QCOMPARE(m_d->array_LogicInput2[m], QStringLiteral("0"));
        QCOMPARE(m_d->array_LogicTruthTable[m], QStringLiteral("00000100"));
        QCOMPARE(m_d->array_LogicRiseDelay[m], QStringLiteral("nicht warten"));
        QCOMPARE(m_d->array_LogicFallDelay[m], QStringLiteral("nicht warten"));
        QCOMPARE(m_d->array_LogicRepeat1[m], QStringLiteral("nicht wiederholen"));
        QCOMPARE(m_d->array_LogicRepeat0[m], QStringLiteral("nicht wiederholen"));
    }
    QCOMPARE(logicModuleLine(7, QStringLiteral("Licht")), QStringLiteral("07: Licht"));
    QCOMPARE(logicModuleTitle(31), QStringLiteral("Logikmodul L31"));
    // Each module owns two neighbouring rows in the action matrices: twice the module index for
    // the result «1» and the one after it for «0». Module 31 therefore gets 2 * 31 = 62 and 63.
    QCOMPARE(logicEventIndex(31, ResultTrue), 62);
    QCOMPARE(logicEventIndex(31, ResultFalse), 63);
}

// The stored text has the highest column first: the character at position p belongs to column 7 -
// p. In "00000100" the «1» stands at position 5, which is column 2. The option limits what is
// written back, not what is read, so the results column always describes the full stored text.
void TestLogicModules::truthTable_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("option");
    QTest::addColumn<Columns>("results");  // of the stored text
    QTest::addColumn<QString>("storedBack");

    // One input uses columns 0 and 1 only, so the default's «1» in column 2 is read but lost when
    // the text is written back.
    QTest::newRow("default, 1 input") << QStringLiteral("00000100") << 0 << Columns{2} << QStringLiteral("00000000");
    QTest::newRow("default, 2 inputs") << QStringLiteral("00000100") << 1 << Columns{2} << QStringLiteral("00000100");
    QTest::newRow("all three set") << QStringLiteral("10000000") << 2 << Columns{7} << QStringLiteral("10000000");
    QTest::newRow("3 inputs down to 1") << QStringLiteral("11111111") << 0 << Columns{0, 1, 2, 3, 4, 5, 6, 7}
                                        << QStringLiteral("00000011");
    // The text sets columns 7, 5, 3 and 1. Two inputs use columns 0 to 3, so only 3 and 1 survive,
    // giving "00001010".
    QTest::newRow("3 inputs down to 2") << QStringLiteral("10101010") << 1 << Columns{1, 3, 5, 7}
                                        << QStringLiteral("00001010");
    // Characters are counted from the left, so a lone «1» is column 7 and the missing positions
    // read as 0. Writing back always fills up to eight characters.
    QTest::newRow("short damaged text") << QStringLiteral("1") << 2 << Columns{7} << QStringLiteral("10000000");
    // The «1» characters at positions 1, 3, 5 and 7 give columns 6, 4, 2 and 0. A foreign
    // character keeps its place as a 0 rather than being skipped, otherwise the later columns
    // would shift.
    QTest::newRow("foreign characters are 0") << QStringLiteral("x1?1 1-1") << 2 << Columns{0, 2, 4, 6}
                                              << QStringLiteral("01010101");
    // Option -1 stands for a count that matches no choice. All eight columns then count as used,
    // so nothing is cleared by a mere store.
    QTest::newRow("damaged count keeps all") << QStringLiteral("11000001") << -1 << Columns{0, 6, 7}
                                             << QStringLiteral("11000001");
}

void TestLogicModules::truthTable()
{
    QFETCH(QString, stored);
    QFETCH(int, option);
    QFETCH(Columns, results);
    QFETCH(QString, storedBack);
    const auto read = readTruthTable(stored);
    // The whole table is compared column by column, with the column number as the failure message,
    // so a wrong bit order shows up at once.
    for (int k = 0; k < TruthColumns; ++k)
        QVERIFY2(read[std::size_t(k)] == results.contains(k), qPrintable(QString::number(k)));
    QCOMPARE(truthTableText(read, option), storedBack);
    // Switching back shows the cleared columns as «0».
    const auto again = readTruthTable(storedBack);
    // The loop starts at the first column the option leaves unused: 2 for option 0, 4 for option
    // 1. With 8 for options 2 and -1 it has no pass.
    for (int k = usedTruthColumns(option); k < TruthColumns; ++k)
        QVERIFY(!again[std::size_t(k)]);
}

// Input i has the value of bit i of the column number, counted from 0. Column 6 is binary 110, so
// the first input is 0 and the other two are 1; column 1 sets the first input alone. With option
// -1 all three inputs count as used, in step with the truth table keeping all its columns.
void TestLogicModules::inputValuesFollowTheColumnBits()
{
    // Column 6: input 1 = 0, input 2 = 1, input 3 = 1.
    QVERIFY(!inputValueInColumn(0, 6));
    QVERIFY(inputValueInColumn(1, 6));
    QVERIFY(inputValueInColumn(2, 6));
    QVERIFY(inputValueInColumn(0, 1) && !inputValueInColumn(1, 1) && !inputValueInColumn(2, 1));
    QCOMPARE(usedInputs(0), 1);
    QCOMPARE(usedInputs(2), 3);
    QCOMPARE(usedInputs(-1), 3);
}

// Builds named outputs of several kinds, some of which must be left out, and compares the complete
// list, so an extra entry, a missing one or a changed order fails. The array index carries the
// address: eight outputs per switch module (40 = 5 * 8 + 0), two per decentral address (15 = 7 * 2
// + 1) and four per dimmer (127 = 31 * 4 + 3).
void TestLogicModules::inputEntries()
{
    ProjectData &d = *m_d;
    // A new project names the weather functions' flags; none here.
    for (int output = 0; output < model::RegOutputs; ++output)
        d.array_SwitchOutputName[output].clear();
    d.array_SwitchOutputName[3] = QStringLiteral("Flur");  // o00-3
    d.array_SwitchModuleTechnology[1] = QStringLiteral("01Jalousie");
    d.array_SwitchOutputName[8] = QStringLiteral("Motor");  // motor module: none
    d.array_SwitchModuleTechnology[2] = QStringLiteral("41Dezentral M/M");
    d.array_SwitchOutputName[16] = QStringLiteral("MM");  // 41: none
    d.array_SwitchModuleTechnology[5] = QStringLiteral("42Dezentral 1fach");
    d.array_SwitchOutputName[40] = QStringLiteral("Eins");
    d.array_SwitchOutputName[41] = QStringLiteral("Zwei");  // 42: channel 0 only
    d.array_SwitchOutputName[64 * 8 + 1] = QStringLiteral("Koppler");  // 40: channels 0 and 1
    d.array_SwitchOutputName[64 * 8 + 2] = QStringLiteral("Weg");
    // Address 7 in two generation-3 slots, address 9 with technology 41.
    for (int slot : {4, 40}) {
        d.array_TasterAdresse[slot] = QStringLiteral("7");
        d.array_KeyGeneration[slot] = 3;
    }
    d.array_TasterAdresse[41] = QStringLiteral("9");
    d.array_KeyGeneration[41] = 3;
    d.array_DezModuleTechnology[7] = QStringLiteral("40Taster mit Schaltaktor");
    d.array_DezModuleTechnology[9] = QStringLiteral("41Taster M/M");
    d.array_DezOutputName[15] = QStringLiteral("Taster Licht");  // i007-1
    d.array_DezOutputName[18] = QStringLiteral("Nie");           // i009-0
    d.array_DimmerOutputName[127] = QStringLiteral("Bad");       // d31-3

    // A code is the array index plus an offset for the kind: none for switch outputs, 1344 for
    // decentral ones, 1024 for dimmers. The entries are grouped by kind and not sorted by code,
    // which is why 1359 stands before 1151.
    const QList<CodedEntry> expected = {
        {QStringLiteral("o00-3: Flur"), 3},
        {QStringLiteral("o05-0: Eins"), 40},
        {QStringLiteral("o64-1: Koppler"), 513},
        {QStringLiteral("i007-1: Taster Licht"), 1344 + 15},
        {QStringLiteral("d31-3: Bad"), 1024 + 127},
    };
    QCOMPARE(logicInputEntries(d), expected);
}

// Index -1 means that no entry is selected. A code without an entry, such as that of an output no
// longer named, gives the same result as text that is no number, so the caller can't tell them
// apart.
void TestLogicModules::storedInputSelects_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("index");
    QTest::newRow("a listed code") << QStringLiteral("1151") << 2;
    QTest::newRow("first of two equal codes") << QStringLiteral("3") << 0;
    QTest::newRow("a code not listed") << QStringLiteral("1856") << -1;
    QTest::newRow("not a number") << QStringLiteral("o00-3") << -1;
    QTest::newRow("empty") << QString() << -1;
}

void TestLogicModules::storedInputSelects()
{
    QFETCH(QString, stored);
    QFETCH(int, index);
    const QList<CodedEntry> entries = {{QStringLiteral("o00-3: A"), 3},
                                       {QStringLiteral("o00-3: A"), 3},
                                       {QStringLiteral("d31-3: Bad"), 1151}};
    QCOMPARE(logicInputIndex(entries, stored), index);
}

// Stores the same edit twice, first with an option of -1 and then with a real one. Values the
// window can't show, here the count "7" and the input text "abc", must survive the first store
// unchanged.
void TestLogicModules::storeKeepsWhatNoControlShows()
{
    ProjectData &d = *m_d;
    d.array_LogicInputCount[4] = QStringLiteral("7");
    d.array_LogicInput0[4] = QStringLiteral("abc");
    d.array_LogicInput2[4] = QStringLiteral("1344");
    LogicModuleEdit edit;
    edit.active = true;
    edit.description = QStringLiteral("Nacht");
    edit.option = -1;
    // An empty optional leaves the stored input as it is, even when that text is damaged; only the
    // middle input is overwritten, with 1151.
    edit.inputs = {std::nullopt, 1151, std::nullopt};
    edit.results[7] = true;
    // The times alternate between the two results: delay and repeat for «1», then delay and repeat
    // for «0». They are handed over in the form shown on screen and stored with dots, so 00h00m05s
    // becomes 00.00.05; the two word forms are stored unchanged.
    edit.times = {QStringLiteral("00h00m05s"), QStringLiteral("nicht wiederholen"), QStringLiteral("nicht warten"),
                  QStringLiteral("01h59m59s")};
    storeLogicModule(d, 4, edit);
    QCOMPARE(d.array_LogicActive[4], QStringLiteral("1"));
    QCOMPARE(d.array_LogicText[4], QStringLiteral("Nacht"));
    QCOMPARE(d.array_LogicInputCount[4], QStringLiteral("7"));
    QCOMPARE(d.array_LogicInput0[4], QStringLiteral("abc"));
    QCOMPARE(d.array_LogicInput1[4], QStringLiteral("1151"));
    QCOMPARE(d.array_LogicInput2[4], QStringLiteral("1344"));
    QCOMPARE(d.array_LogicTruthTable[4], QStringLiteral("10000000"));
    QCOMPARE(d.array_LogicRiseDelay[4], QStringLiteral("00.00.05"));
    QCOMPARE(d.array_LogicRepeat1[4], QStringLiteral("nicht wiederholen"));
    QCOMPARE(d.array_LogicFallDelay[4], QStringLiteral("nicht warten"));
    QCOMPARE(d.array_LogicRepeat0[4], QStringLiteral("01.59.59"));

    // A chosen option replaces the count and clears the unused columns.
    edit.option = 0;
    edit.active = false;
    storeLogicModule(d, 4, edit);
    QCOMPARE(d.array_LogicActive[4], QStringLiteral("0"));
    QCOMPARE(d.array_LogicInputCount[4], QStringLiteral("0"));
    QCOMPARE(d.array_LogicTruthTable[4], QStringLiteral("00000000"));
    QCOMPARE(d.array_LogicText[5], QString());  // nothing else touched
}

// Each row fills one cell, or one in each of two matrices, and names the caption expected. Switch
// and TASwitch share the letter O, and two matrices in use give two letters in one caption. A
// volume alone and a value in plane 1 of Switch do not count as use, while a dimmer level in plane
// 2 does.
void TestLogicModules::resultSummary_data()
{
    QTest::addColumn<QString>("matrix");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("plane");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("second");  // another table of the same row, or empty
    QTest::addColumn<QString>("caption");

    QTest::newRow("nothing") << QString() << 0 << 0 << 0 << QString() << QStringLiteral("Funktion leer");
    QTest::newRow("an audio volume alone") << QStringLiteral("volume") << 3 << 0 << 256 << QString()
                                           << QStringLiteral("Funktion leer");
    QTest::newRow("one REG output") << QStringLiteral("Switch") << 17 << 0 << 1 << QString()
                                    << QStringLiteral("Verwendet: O");
    QTest::newRow("a parameter plane only") << QStringLiteral("Switch") << 17 << 1 << 5 << QString()
                                            << QStringLiteral("Funktion leer");
    QTest::newRow("a decentral output") << QStringLiteral("TASwitch") << 511 << 0 << 2 << QString()
                                        << QStringLiteral("Verwendet: O");
    QTest::newRow("a dimmer level") << QStringLiteral("Dimmer") << 4 << 2 << 50 << QString()
                                    << QStringLiteral("Verwendet: D");
    QTest::newRow("timer and clock selection") << QStringLiteral("MSA") << 3 << 0 << 1 << QStringLiteral("Timer")
                                               << QStringLiteral("Verwendet: TU");
    QTest::newRow("function module and audio") << QStringLiteral("Upnp") << 31 << 0 << 4
                                               << QStringLiteral("Template") << QStringLiteral("Verwendet: FA");
}

void TestLogicModules::resultSummary()
{
    QFETCH(QString, matrix);
    QFETCH(int, target);
    QFETCH(int, plane);
    QFETCH(int, value);
    QFETCH(QString, second);
    QFETCH(QString, caption);
    // Module 6 with result «0» is row 2 * 6 + 1 = 13. Row 12, set below, belongs to the same
    // module's result «1» and row 14 to module 7, so the row "nothing" also proves that neither
    // leaks into the caption.
    const int row = logicEventIndex(6, ResultFalse);
    if (!matrix.isEmpty())
        m_d->matrix(u"Logic", matrix)->at(row, target, plane) = std::int16_t(value);
    if (!second.isEmpty())
        m_d->matrix(u"Logic", second)->at(row, 0) = 1;
    // The neighbouring rows are not looked at.
    m_d->array_matrix_Logic_Switch.at(row - 1, 0) = 1;
    m_d->array_matrix_Logic_Switch.at(row + 1, 0) = 1;
    const ResultSummary summary = logicResultSummary(*m_d, 6, ResultFalse);
    QCOMPARE(summary.text, caption);
    QCOMPARE(summary.used, caption != QStringLiteral("Funktion leer"));
    QCOMPARE(logicEditorCaption(QStringLiteral("Nacht"), ResultTrue),
             QStringLiteral("Funktionen, wenn Verknüpfungsergebnis für «Nacht» = «1» ist"));
    QCOMPARE(logicEditorCaption(QStringLiteral("Nacht"), ResultFalse),
             QStringLiteral("Funktionen, wenn Verknüpfungsergebnis für «Nacht» = «0» ist"));
}

// The lowest module index wins, not the order of activation: module 9 is switched on before module
// 3, yet 3 is reported. Modules that are not active are passed over, and -1 means there is nothing
// to complain about.
void TestLogicModules::closingCheckNamesTheFirstModule()
{
    QCOMPARE(firstActiveLogicWithoutText(*m_d), -1);
    m_d->array_LogicText[1] = QStringLiteral("");
    m_d->array_LogicActive[9] = QStringLiteral("1");
    m_d->array_LogicActive[3] = QStringLiteral("1");
    m_d->array_LogicActive[2] = QStringLiteral("1");
    m_d->array_LogicText[2] = QStringLiteral("Licht");
    QCOMPARE(firstActiveLogicWithoutText(*m_d), 3);
    QCOMPARE(missingLogicTextMessage(3), QStringLiteral("Logikmodul L03: Das Feld «Beschreibung:» darf nicht leer sein!"));
    // A single blank already counts as a description, because the text is not trimmed; the search
    // then moves on to module 9.
    m_d->array_LogicText[3] = QStringLiteral(" ");
    QCOMPARE(firstActiveLogicWithoutText(*m_d), 9);
}

// Module 4 owns rows 8 and 9; rows 7 and 10 belong to modules 3 and 5 and have to keep their
// values.
void TestLogicModules::deleteClearsBothRowsOfEveryMatrix()
{
    ProjectData &d = *m_d;
    const QList<ActionMatrix *> matrices = {&d.array_matrix_Logic_Switch,   &d.array_matrix_Logic_TASwitch,
                                            &d.array_matrix_Logic_Dimmer,   &d.array_matrix_Logic_Timer,
                                            &d.array_matrix_Logic_Template, &d.array_matrix_Logic_Upnp,
                                            &d.array_volume_Logic_Upnp,     &d.array_matrix_Logic_MSA};
    // The last target in the last plane is used, so a delete that stops short of the end of a row,
    // or clears plane 0 only, is caught. The sizes come from each matrix, as they need not be
    // equal.
    for (ActionMatrix *m : matrices)
        for (int row : {7, 8, 9, 10})
            m->at(row, m->targets() - 1, m->planes() - 1) = 3;
    d.array_LogicActive[4] = QStringLiteral("1");
    d.array_LogicText[4] = QStringLiteral("Alt");
    d.array_LogicTruthTable[4] = QStringLiteral("11110000");
    d.array_LogicRiseDelay[4] = QStringLiteral("00.00.01");
    d.array_LogicText[5] = QStringLiteral("Nachbar");

    deleteLogicModule(d, 4);
    for (ActionMatrix *m : matrices) {
        QVERIFY2(m->at(8, m->targets() - 1, m->planes() - 1) == 0, m->name());
        QVERIFY2(m->at(9, m->targets() - 1, m->planes() - 1) == 0, m->name());
        QVERIFY2(m->at(7, m->targets() - 1, m->planes() - 1) == 3, m->name());
        QVERIFY2(m->at(10, m->targets() - 1, m->planes() - 1) == 3, m->name());
    }
    QCOMPARE(d.array_LogicActive[4], QStringLiteral("0"));
    QCOMPARE(d.array_LogicText[4], QString());
    // Deleting returns the fields to their new-project values instead of blanking them: the truth
    // table gets its default «1» in column 2 back and the delay its words.
    QCOMPARE(d.array_LogicTruthTable[4], QStringLiteral("00000100"));
    QCOMPARE(d.array_LogicRiseDelay[4], QStringLiteral("nicht warten"));
    QCOMPARE(d.array_LogicText[5], QStringLiteral("Nachbar"));
}

// Starts the tests with a QCoreApplication, so nothing here may need a window. The .moc file is
// included after the class because a Q_OBJECT class defined in a .cpp file needs its generated
// code in the same source.
QTEST_GUILESS_MAIN(TestLogicModules)
#include "tst_logicmodules.moc"
