// The shape of the project model: index schemes, table bounds, the action
// matrices that exist and their cell access.

#include "core/errors.h"
#include "core/projectdata.h"

#include <QTest>
#include <functional>
#include <memory>

using namespace qov;

namespace {

// Runs f and returns the error it raised (number -1 when none).
QovError raised(const std::function<void()> &f)
{
    // Catches QovError and nothing else, so an exception of another type leaves this helper. A
    // call that raises nothing yields number -1 and an empty source, which cannot match a row that
    // names its source.
    try {
        f();
    } catch (const QovError &e) {
        return e;
    }
    return QovError(-1, QString(), QString());
}

}  // namespace

// Qt Test runs a slot X once for each row that X_data() adds, in the order the slots are declared
// here. Tests that need a ProjectData build a new one on the heap; at two bytes a cell its
// matrices alone come to about 24.5 MB. The exception is oneModelPerRun(), which works on the
// shared instance.
class TestProjectData : public QObject {
    Q_OBJECT
private slots:
    void indexHelpers_data();
    void indexHelpers();
    void indexHelpersRefuse_data();
    void indexHelpersRefuse();
    void clockOfEntry_data();
    void clockOfEntry();
    void tablesRefuseOutOfRange_data();
    void tablesRefuseOutOfRange();
    void freshModelIsEmpty();
    void webAppElementFieldOrder();
    void matrixExistence_data();
    void matrixExistence();
    void matrixShapes_data();
    void matrixShapes();
    void matrixCellAccess();
    void matrixRowsAndClear();
    void clearSwitchMatrixKeepsOutsideRange();
    void clearSwitchMatrixRefusesWrongMatrix();
    void oneModelPerRun();
};

// The helpers are called while the rows are built, so indexHelpers() itself just compares two
// numbers. Many rows pass the highest valid arguments, where a wrong stride shifts the result
// furthest: slot 15 of combination 255 is 255 * 16 + 15 = 4095.
void TestProjectData::indexHelpers_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("slot first") << slotIndex(0, 0) << 0;
    QTest::newRow("slot last") << slotIndex(255, 15) << 4095;
    // Combination, slot and key have the strides 128, 8 and 1: 384 + 40 + 7 = 431.
    QTest::newRow("key entry") << keyEntryIndex(3, 5, 7) << 3 * 128 + 5 * 8 + 7;
    QTest::newRow("key entry last") << keyEntryIndex(255, 15, 7) << 32767;
    // A device key may run past 7 into the following slots. 14 * 8 + 13 = 125 is also slot 15, key
    // 5, so the result 381 still lies inside combination 2, which ends at 383.
    QTest::newRow("device key spills into next slots") << deviceKeyEntryIndex(2, 14, 13) << 2 * 128 + 14 * 8 + 13;
    QTest::newRow("input id") << inputId(10, 3) << 43;
    QTest::newRow("input id last") << inputId(255, 3) << 1023;
    QTest::newRow("reg output") << regOutputIndex(41, 0) << 328;
    QTest::newRow("reg output last") << regOutputIndex(127, 7) << 1023;
    QTest::newRow("dez output") << dezOutputIndex(255, 1) << 511;
    QTest::newRow("dimmer channel") << dimmerChannelIndex(31, 3) << 127;
    // The row is added to 16 per day and 128 per bank: 6 * 16 + 15 = 111. Day 7 of bank 1
    // therefore starts at 128 + 112 = 240.
    QTest::newRow("clock entry") << clockEntryIndex(15, 6, 0) << 111;
    QTest::newRow("clock entry bank") << clockEntryIndex(0, 7, 1) << 240;
    QTest::newRow("clock entry last") << clockEntryIndex(15, 7, 1) << 255;
    // Timer events have stride 5 and timer times stride 4, so the two indexes cannot be exchanged:
    // timer 63 ends at 63 * 5 + 4 = 319 here and at 63 * 4 + 3 = 255 in the next row.
    QTest::newRow("timer event") << timerEventIndex(63, 4) << 319;
    QTest::newRow("timer time") << timerTimeIndex(63, 3) << 255;
    QTest::newRow("camera event") << camEventIndex(7, 7) << 63;
    QTest::newRow("weather event") << weatherEventIndex(31, 1) << 63;
    QTest::newRow("logic event") << logicEventIndex(31, 1) << 63;
    QTest::newRow("function-module event") << templateEventIndex(63, 6) << 447;
    QTest::newRow("thermostat event") << thermoEventIndex(127, 1) << 255;
}

void TestProjectData::indexHelpers()
{
    QFETCH(int, value);
    QFETCH(int, expected);
    QCOMPARE(value, expected);
}

// The lambdas are wrapped explicitly because Qt Test requires the streamed type to be exactly the
// column's type. String literals are the exception, since it converts them for a QString column.
void TestProjectData::indexHelpersRefuse_data()
{
    QTest::addColumn<std::function<void()>>("call");
    QTest::addColumn<QString>("source");
    QTest::newRow("combination 256") << std::function<void()>([] { keyEntryIndex(256, 0, 0); }) << "keyEntryIndex";
    // Without a check of the key itself this would give index 8, which is valid but belongs to
    // slot 1, key 0. A bounds check in the table could not notice that.
    QTest::newRow("key 8") << std::function<void()>([] { keyEntryIndex(0, 0, 8); }) << "keyEntryIndex";
    QTest::newRow("negative slot") << std::function<void()>([] { keyEntryIndex(0, -1, 0); }) << "keyEntryIndex";
    // Spilling into later slots ends at the combination: 15 * 8 + 8 = 128 would be the first entry
    // of combination 1.
    QTest::newRow("device key beyond its combination")
        << std::function<void()>([] { deviceKeyEntryIndex(0, 15, 8); }) << "deviceKeyEntryIndex";
    QTest::newRow("slot 16") << std::function<void()>([] { slotIndex(0, 16); }) << "slotIndex";
    QTest::newRow("input key 4") << std::function<void()>([] { inputId(0, 4); }) << "inputId";
    QTest::newRow("input address 256") << std::function<void()>([] { inputId(256, 0); }) << "inputId";
    QTest::newRow("reg module 128") << std::function<void()>([] { regOutputIndex(128, 0); }) << "regOutputIndex";
    QTest::newRow("reg channel 8") << std::function<void()>([] { regOutputIndex(0, 8); }) << "regOutputIndex";
    QTest::newRow("dez channel 2") << std::function<void()>([] { dezOutputIndex(0, 2); }) << "dezOutputIndex";
    QTest::newRow("dimmer module 32") << std::function<void()>([] { dimmerChannelIndex(32, 0); })
                                      << "dimmerChannelIndex";
    // Row 16 would give the same index as row 0 of day 1, so the arguments have to be checked one
    // by one, not the sum.
    QTest::newRow("clock row 16") << std::function<void()>([] { clockEntryIndex(16, 0, 0); }) << "clockEntryIndex";
    QTest::newRow("clock day 8") << std::function<void()>([] { clockEntryIndex(0, 8, 0); }) << "clockEntryIndex";
    QTest::newRow("clock bank 2") << std::function<void()>([] { clockEntryIndex(0, 0, 2); }) << "clockEntryIndex";
    QTest::newRow("timer step 5") << std::function<void()>([] { timerEventIndex(0, 5); }) << "timerEventIndex";
    QTest::newRow("function 7") << std::function<void()>([] { templateEventIndex(0, 7); }) << "templateEventIndex";
    QTest::newRow("thermostat 128") << std::function<void()>([] { thermoEventIndex(128, 0); })
                                    << "thermoEventIndex";
}

// The source must name the helper that was called. If deviceKeyEntryIndex() passed its check on to
// keyEntryIndex() and let that name through, the row for the device key would fail here.
void TestProjectData::indexHelpersRefuse()
{
    QFETCH(std::function<void()>, call);
    QFETCH(QString, source);
    const QovError e = raised(call);
    QCOMPARE(e.number(), errnum::SubscriptOutOfRange);
    QCOMPARE(e.source(), source);
}

// The rows sit on both sides of each change of clock. Days 0 to 6 of a bank belong to clock 0 or
// 1, and day 7 belongs to clock 2 or 3. Entry 112 is day 7, row 0 of bank 0 and so gives clock 2;
// entry 240 is the same place in bank 1 and gives clock 3.
void TestProjectData::clockOfEntry_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("clock");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("111") << 111 << 0;
    QTest::newRow("112") << 112 << 2;
    QTest::newRow("127") << 127 << 2;
    QTest::newRow("128") << 128 << 1;
    QTest::newRow("239") << 239 << 1;
    QTest::newRow("240") << 240 << 3;
    QTest::newRow("255") << 255 << 3;
}

void TestProjectData::clockOfEntry()
{
    QFETCH(int, entry);
    QFETCH(int, clock);
    // The qualifier is needed: inside the class the plain name finds the test slot, which hides
    // the free function.
    QCOMPARE(qov::clockOfEntry(entry), clock);
}

// Each row makes one access just outside a table, as a read or a write, and expects the error to
// carry the table's own name. The (void) casts mark reads whose result is dropped.
void TestProjectData::tablesRefuseOutOfRange_data()
{
    QTest::addColumn<std::function<void(ProjectData &)>>("access");
    QTest::addColumn<QString>("source");
    using Access = std::function<void(ProjectData &)>;
    QTest::newRow("slot table 4096") << Access([](ProjectData &d) { d.array_TasterTyp[4096] = 1; })
                                     << "array_TasterTyp";
    QTest::newRow("key table -1") << Access([](ProjectData &d) { (void)d.array_TasterText[-1]; })
                                  << "array_TasterText";
    QTest::newRow("motor DEZ 512") << Access([](ProjectData &d) { (void)d.array_MotDez_Tastenfunktion.at(512); })
                                   << "array_MotDez_Tastenfunktion";
    QTest::newRow("sequencer clock 4") << Access([](ProjectData &d) { d.array_SequencerRowState(0, 4) = 1; })
                                       << "array_SequencerRowState";
    // Month and day count from 1 in this table, so month 0 is refused even though day 1 is valid.
    QTest::newRow("sunrise month 0") << Access([](ProjectData &d) { (void)d.array_SunriseTable(0, 1); })
                                     << "array_SunriseTable";
    QTest::newRow("sunrise day 32") << Access([](ProjectData &d) { (void)d.array_SunriseTable(12, 32); })
                                    << "array_SunriseTable";
    // The start, 60, is a valid timer, so the refusal must come from checking the end of the range
    // as well.
    QTest::newRow("fill beyond the end") << Access([](ProjectData &d) { d.array_TimerText.fill(60, 64, "x"); })
                                         << "array_TimerText";
    QTest::newRow("matrix source") << Access([](ProjectData &d) { d.array_matrix_Tasten_Switch.at(1024, 0, 0) = 1; })
                                   << "array_matrix_Tasten_Switch";
    QTest::newRow("matrix plane") << Access([](ProjectData &d) { d.array_matrix_Tasten_Dimmer.at(0, 0, 4) = 1; })
                                  << "array_matrix_Tasten_Dimmer";
    // Every dimension needs its own check. The matrix has 512 targets and one plane, so target 512
    // of source 0 would fall on target 0 of source 1 and still lie inside the storage.
    QTest::newRow("matrix target") << Access([](ProjectData &d) { (void)d.array_matrix_Thermo_TASwitch.at(0, 512); })
                                   << "array_matrix_Thermo_TASwitch";
    QTest::newRow("matrix row") << Access([](ProjectData &d) { (void)d.array_matrix_Logic_MSA.row(320); })
                                << "array_matrix_Logic_MSA";
    // The fields are numbered 0 to 21, and the error names the element type, not
    // array_WebAppElement.
    QTest::newRow("web-app field 22") << Access([](ProjectData &d) { (void)d.array_WebAppElement[0].field(22); })
                                      << "WebAppElement";
}

// A new model for each row keeps a write that was wrongly accepted from reaching the next row.
void TestProjectData::tablesRefuseOutOfRange()
{
    QFETCH(std::function<void(ProjectData &)>, access);
    QFETCH(QString, source);
    auto data = std::make_unique<ProjectData>();
    const QovError e = raised([&] { access(*data); });
    QCOMPARE(e.number(), errnum::SubscriptOutOfRange);
    QCOMPARE(e.source(), source);
}

// Looks at sample entries of the plain tables, the last one where an upper bound matters, but at
// each cell of the matrices. A failure message gives the name of the matrix concerned.
void TestProjectData::freshModelIsEmpty()
{
    auto d = std::make_unique<ProjectData>();
    QCOMPARE(d->array_TasterTyp[4095], std::int16_t(0));
    QVERIFY(d->array_TasterText[32767].isEmpty());
    QCOMPARE(d->array_SwitchOutputColour[0], Colour(0));
    QCOMPARE(d->MasterPort, 0);
    QVERIFY(d->DigestEnabled.isEmpty());
    for (ActionMatrix *m : d->allMatrices())
        QVERIFY2(std::all_of(m->data(), m->data() + m->cellCount(), [](std::int16_t c) { return c == 0; }),
                 m->name());
}

// Compares addresses, not contents: the fields of a new element are all empty, so comparing values
// would pass for any order.
void TestProjectData::webAppElementFieldOrder()
{
    WebAppElement e;
    QCOMPARE(&e.field(0), &e.Visibility);
    QCOMPARE(&e.field(7), &e.ElementText);
    QCOMPARE(&e.field(10), &e.FeedbackText);
    QCOMPARE(&e.field(11), &e.FeedbackCode);
    QCOMPARE(&e.field(19), &e.Invert);
    QCOMPARE(&e.field(20), &e.ElementGuid);
    QCOMPARE(&e.field(21), &e.SpareText2);
    // The size leaves no room for a member beyond the 22 strings. Adding one, or changing the type
    // of one, breaks this line even if the field numbers checked above still hold.
    QCOMPARE(sizeof(WebAppElement), 22 * sizeof(QString));
}

// Character i of a pattern stands for targets[i] in matrixExistence(), so the two orders must be
// changed together. For example, the 0 at position 3 of the Timer row says that there is no matrix
// from Timer to Timer.
void TestProjectData::matrixExistence_data()
{
    QTest::addColumn<QString>("source");
    // Which of Switch, TASwitch, Dimmer, Timer, Template, Upnp, volume, MSA exist.
    QTest::addColumn<QString>("pattern");
    QTest::newRow("Tasten") << "Tasten" << "11111111";
    QTest::newRow("Timer") << "Timer" << "11101111";
    QTest::newRow("Schaltuhren") << "Schaltuhren" << "11111110";
    QTest::newRow("WebCam") << "WebCam" << "11111110";
    QTest::newRow("Wetter") << "Wetter" << "11111111";
    QTest::newRow("Logic") << "Logic" << "11111111";
    QTest::newRow("Template") << "Template" << "11110111";
    QTest::newRow("Thermo") << "Thermo" << "11000000";
}

void TestProjectData::matrixExistence()
{
    QFETCH(QString, source);
    QFETCH(QString, pattern);
    const QString targets[] = {"Switch", "TASwitch", "Dimmer", "Timer", "Template", "Upnp", "volume", "MSA"};
    auto d = std::make_unique<ProjectData>();
    for (int i = 0; i < 8; ++i) {
        // A pair without a matrix gives a null pointer rather than an error, so callers have to
        // test the result.
        ActionMatrix *m = d->matrix(source, targets[i]);
        QVERIFY2((m != nullptr) == (pattern[i] == u'1'), qPrintable(source + " x " + targets[i]));
    }
    // TASwitch exists as a target but not as a source, and such a name is answered with null too.
    QVERIFY(!d->matrix(u"TASwitch", u"Dimmer"));
}

// The sizes follow from the index helpers: 64 timers with 5 events make 320 sources, 64 functions
// with 7 make 448, and 128 modules with 8 channels make 1024 output targets. The plane count
// depends on the pair: the thermostat matrices have one plane where the key and timer ones have
// three.
void TestProjectData::matrixShapes_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("sources");
    QTest::addColumn<int>("targets");
    QTest::addColumn<int>("planes");
    QTest::newRow("keys to outputs") << "Tasten" << "Switch" << 1024 << 1024 << 3;
    QTest::newRow("timers to DEZ") << "Timer" << "TASwitch" << 320 << 512 << 3;
    QTest::newRow("clocks to dimmers") << "Schaltuhren" << "Dimmer" << 256 << 128 << 4;
    QTest::newRow("cameras to timers") << "WebCam" << "Timer" << 64 << 64 << 1;
    // The row count here does not follow from weatherEventIndex(), whose highest result is 63. The
    // logic selection below likewise has 320 rows, while logicEventIndex() ends at 63.
    QTest::newRow("weather clock selection") << "Wetter" << "MSA" << 1024 << 4 << 1;
    QTest::newRow("logic clock selection") << "Logic" << "MSA" << 320 << 4 << 1;
    QTest::newRow("functions to audio volume") << "Template" << "volume" << 448 << 32 << 1;
    QTest::newRow("thermostats to outputs") << "Thermo" << "Switch" << 256 << 1024 << 1;
    QTest::newRow("thermostats to DEZ") << "Thermo" << "TASwitch" << 256 << 512 << 1;
}

void TestProjectData::matrixShapes()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(int, sources);
    QFETCH(int, targets);
    QFETCH(int, planes);
    auto d = std::make_unique<ProjectData>();
    ActionMatrix *m = d->matrix(source, target);
    // Ends the test before a null pointer is used in the lines below.
    QVERIFY(m);
    QCOMPARE(m->sources(), sources);
    QCOMPARE(m->targets(), targets);
    QCOMPARE(m->planes(), planes);
}

// Pins the storage order: planes lie next to each other within a target, targets within a source.
// Code that walks row() or data() directly depends on it.
void TestProjectData::matrixCellAccess()
{
    auto d = std::make_unique<ProjectData>();
    ActionMatrix &m = d->array_matrix_Tasten_Switch;
    m.at(5, 9, 2) = 1000;
    QCOMPARE(m.cell(5, 9, 2), std::int16_t(1000));
    // The offset in a row is target * planes + plane, here 9 * 3 + 2 = 29. The three checks that
    // follow make sure that the neighbouring plane, target and source were left alone.
    QCOMPARE(m.row(5)[9 * 3 + 2], std::int16_t(1000));
    QCOMPARE(m.at(5, 9, 1), std::int16_t(0));
    QCOMPARE(m.at(5, 10, 2), std::int16_t(0));
    QCOMPARE(m.at(6, 9, 2), std::int16_t(0));
    // The highest source, target and plane must land on the last cell, offset 1024 * 1024 * 3 - 1
    // = 3145727.
    m.cell(1023, 1023, 2) = -7;
    QCOMPARE(m.data()[m.cellCount() - 1], std::int16_t(-7));

    // Together the matrices hold about 12.3 million cells.
    std::size_t cells = 0;
    // matrixShapes() samples nine pairs; this sum also notices a changed size in the others, or a
    // matrix left out of allMatrices().
    for (ActionMatrix *x : d->allMatrices())
        cells += x->cellCount();
    QCOMPARE(cells, std::size_t(12255488));
}

// Source s is marked with s + 1 in its last target and plane, so a row cleared short of its end
// would show. Both bounds of clearRows() are inclusive: clearing 2 to 3 leaves the 2 in source 1
// and the 5 in source 4.
void TestProjectData::matrixRowsAndClear()
{
    auto d = std::make_unique<ProjectData>();
    ActionMatrix &m = d->array_matrix_Logic_Dimmer;
    for (int s = 0; s < m.sources(); ++s)
        m.at(s, 127, 3) = std::int16_t(s + 1);
    m.clearRows(2, 3);
    QCOMPARE(m.at(1, 127, 3), std::int16_t(2));
    QCOMPARE(m.at(2, 127, 3), std::int16_t(0));
    QCOMPARE(m.at(3, 127, 3), std::int16_t(0));
    QCOMPARE(m.at(4, 127, 3), std::int16_t(5));
    m.clearRows(5, 4);  // empty range
    QCOMPARE(m.at(4, 127, 3), std::int16_t(5));
    m.clear();
    QCOMPARE(m.at(63, 127, 3), std::int16_t(0));
}

// The first two arguments of clearSwitchMatrix() are the last source and last module to clear, not
// counts. With 2 channels, module 4 ends at target 4 * 2 + 1 = 9.
void TestProjectData::clearSwitchMatrixKeepsOutsideRange()
{
    auto d = std::make_unique<ProjectData>();
    ActionMatrix &m = d->array_matrix_Timer_TASwitch;
    // The marks lie on both sides of each limit: source 10 and target 9 are the last to be
    // cleared, source 11 and target 10 the first to stay.
    for (int s : {0, 10, 11})
        for (int t : {0, 9, 10, 511})
            for (int p = 0; p < 3; ++p)
                m.at(s, t, p) = 1;
    // Sources 0 to 10, modules 0 to 4 with 2 channels: targets 0 to 9.
    clearSwitchMatrix(10, 4, m, 2);
    for (int p = 0; p < 3; ++p) {
        QCOMPARE(m.at(0, 0, p), std::int16_t(0));
        QCOMPARE(m.at(10, 9, p), std::int16_t(0));
        QCOMPARE(m.at(10, 10, p), std::int16_t(1));
        QCOMPARE(m.at(0, 511, p), std::int16_t(1));
        QCOMPARE(m.at(11, 0, p), std::int16_t(1));
    }
}

// In the first case source 0 and targets 0 to 7 are within bounds, so the plane count alone can
// cause the refusal.
void TestProjectData::clearSwitchMatrixRefusesWrongMatrix()
{
    auto d = std::make_unique<ProjectData>();
    // A matrix with one plane cannot be a switch matrix.
    QCOMPARE(raised([&] { clearSwitchMatrix(0, 0, d->array_matrix_Thermo_Switch, 8); }).number(),
             errnum::SubscriptOutOfRange);
    // REG modules up to 127 with 8 channels fit; 128 modules do not.
    QCOMPARE(raised([&] { clearSwitchMatrix(1023, 128, d->array_matrix_Tasten_Switch, 8); }).number(),
             errnum::SubscriptOutOfRange);
    // The module limit is valid here, as 127 * 8 + 7 = 1023. It is source 320 that is out of
    // range, because the timer matrices end at 319.
    QCOMPARE(raised([&] { clearSwitchMatrix(320, 127, d->array_matrix_Timer_Switch, 8); }).number(),
             errnum::SubscriptOutOfRange);
}

// The value set here stays in the shared model for the rest of the process. Keep this slot last,
// or reset the value, if a later test should read the shared model.
void TestProjectData::oneModelPerRun()
{
    ProjectData &a = projectData();
    a.CurrentCombination = 17;
    QCOMPARE(&projectData(), &a);
    QCOMPARE(projectData().CurrentCombination, std::int16_t(17));
}

QTEST_GUILESS_MAIN(TestProjectData)
#include "tst_projectdata.moc"
