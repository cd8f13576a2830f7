// The clock entries as logic: the function button's letters, the sort of
// a page with everything of an entry moving along, the row slots and which
// pastes the row menu offers after each of its entries.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "timeprograms/clockclipboard.h"
#include "timeprograms/clockentries.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::timeprograms;

// Lets the enum travel through the QVariant cells of a data table, which the addColumn and QFETCH
// calls of pasteOffers need. It has to stand at global scope with the full name, before the first
// use of the type as a column.
Q_DECLARE_METATYPE(qov::timeprograms::ClockRowCommand)

class TestClockEntries : public QObject {
    Q_OBJECT
private slots:
    void init();

    void summary_data();
    void summary();
    void timeOrder_data();
    void timeOrder();
    void sortMovesEverythingOfAnEntry();
    void sortOfEmptyTimesChangesNothing();
    void pageEntries();
    void rowSlotRoundTrip();
    void unfilledSlotPastesATickedEmptyRow();
    void pasteOffers_data();
    void pasteOffers();

private:
    std::unique_ptr<ProjectData> m_d;
};

// Qt Test calls this before each test function and again for each data row, so the cells one
// summary row sets are gone before the next row counts its letters.
void TestClockEntries::init()
{
    m_d = std::make_unique<ProjectData>();
    ResetProjectData(*m_d);
}

void TestClockEntries::summary_data()
{
    QTest::addColumn<QStringList>("cells");  // "matrix:target:plane:value"
    QTest::addColumn<QString>("letters");
    QTest::newRow("switch and audio") << QStringList{"Switch:8:0:1", "Upnp:3:0:5"} << "OA";
    // The letters keep a fixed order and don't follow the order of the cells: Timer is set first
    // here, yet D comes before T.
    QTest::newRow("timer and dimmer") << QStringList{"Timer:2:0:1", "Dimmer:4:2:30"} << "DT";
    // A TASwitch action counts as switching too and gives the same O as Switch.
    QTest::newRow("decentral only") << QStringList{"TASwitch:100:0:2"} << "O";
    QTest::newRow("switch, dimmer, audio") << QStringList{"Switch:0:0:1", "Dimmer:0:0:1", "Upnp:0:0:1"} << "ODA";
    QTest::newRow("function module") << QStringList{"Template:63:0:1"} << "F";
    // A letter needs a value above zero in plane 0. Here planes 1 and 2 hold 1 and 3 and the
    // button stays blank; the next row does the same with -1 in plane 0.
    QTest::newRow("plane 1 alone") << QStringList{"Switch:8:1:1", "TASwitch:8:2:3"} << "";
    QTest::newRow("negative dimmer") << QStringList{"Dimmer:5:0:-1"} << "";
    // A volume belongs to an audio action and earns no letter of its own, however large the
    // number.
    QTest::newRow("volume alone") << QStringList{"volume:5:0:260"} << "";
}

void TestClockEntries::summary()
{
    QFETCH(QStringList, cells);
    QFETCH(QString, letters);
    const int entry = 200;
    for (const QString &cell : cells) {
        // "Upnp:3:0:5" becomes at(200, 3, 0) = 5 in the matrix named Upnp. The matrix is looked up
        // by name at run time and the result is dereferenced at once, so a data row has to use an
        // existing name.
        const QStringList p = cell.split(QLatin1Char(':'));
        m_d->matrix(u"Schaltuhren", p[0])->at(entry, p[1].toInt(), p[2].toInt()) = std::int16_t(p[3].toInt());
    }
    QCOMPARE(clockEntrySummary(*m_d, entry), letters);
    // Entry 199 must stay blank, which shows that the summary reads just the entry asked for.
    QCOMPARE(clockEntrySummary(*m_d, entry - 1), QString());
}

void TestClockEntries::timeOrder_data()
{
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<bool>("after");
    // True means that the upper row has to move below the lower one.
    QTest::newRow("later time") << "12.00.00" << "06.30.00" << true;
    QTest::newRow("earlier time") << "06.30.00" << "12.00.00" << false;
    QTest::newRow("equal") << "06.30.00" << "06.30.00" << false;
    // The texts are compared character by character, so a text that merely continues another comes
    // after it. The same comparison puts "Aufgang" behind "23.59.59", as letters have higher codes
    // than digits.
    QTest::newRow("random after plain") << "06.30.00 mit Zufall" << "06.30.00" << true;
    QTest::newRow("sunrise after times") << "Aufgang" << "23.59.59" << true;
    QTest::newRow("sunset after sunrise") << "Untergang" << "Aufgang + Zufall" << true;
    // A plain text comparison would put the empty text first, so empty times need a rule of their
    // own: a filled row passes them, and they pass nothing.
    QTest::newRow("empty moves down") << "" << "Untergang" << true;
    QTest::newRow("nothing passes an empty row") << "Untergang" << "" << false;
    QTest::newRow("two empty rows stay") << "" << "" << false;
    // Small 'a' has a higher code than capital 'U'. Ignoring case would turn the answer into
    // false.
    QTest::newRow("no case folding") << "aufgang" << "Untergang" << true;
}

void TestClockEntries::timeOrder()
{
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    QFETCH(bool, after);
    QCOMPARE(clockTimeGoesAfter(upper, lower), after);
}

void TestClockEntries::sortMovesEverythingOfAnEntry()
{
    // S2, Wednesday: entries 128 + 32 .. 128 + 47.
    const int base = clockPageBase(1, 2);
    QCOMPARE(base, 160);
    std::array<ClockRowValues, kClockRows> rows;
    rows[0] = {"Mittag", "12.00.00", true};
    // This row starts between filled ones and must sink past both later times. Rows 4 to 15 keep
    // their defaults, empty texts with the tick set.
    rows[1] = {"ohne Zeit", "", false};
    rows[2] = {"Morgen", "06.30.00", true};
    rows[3] = {"Sonne", "Aufgang", true};
    // The values below are spread over different matrices and per-entry arrays and over all four
    // rows. A container left out of the swap then fails its own comparison further down.
    m_d->array_matrix_Schaltuhren_Switch.at(base + 0, 10, 0) = 12;
    m_d->array_matrix_Schaltuhren_Dimmer.at(base + 2, 3, 3) = 6;
    m_d->array_volume_Schaltuhren_Upnp.at(base + 3, 7) = 300;
    m_d->array_matrix_Schaltuhren_Timer.at(base + 1, 9) = 1;
    m_d->array_ClockEntryAstroMode[base + 3] = 1;
    m_d->array_ClockEntryOffset[base + 3] = QStringLiteral("00.15.00");
    m_d->array_ClockEntryLateAction[base + 2] = 2;
    m_d->array_ClockEntryRandomLater[base + 0] = QStringLiteral("00.05.00");
    int swaps = 0;
    sortClockPage(*m_d, base, rows, [&](int) { ++swaps; });
    // The callback reports swaps, but their number is left open, so the sort may change its steps
    // as long as the result holds.
    QVERIFY(swaps > 0);
    QCOMPARE(rows[0].time, QStringLiteral("06.30.00"));
    QCOMPARE(rows[1].time, QStringLiteral("12.00.00"));
    QCOMPARE(rows[2].time, QStringLiteral("Aufgang"));
    QCOMPARE(rows[3], (ClockRowValues{"ohne Zeit", "", false}));
    QCOMPARE(rows[4], (ClockRowValues{"", "", true}));
    // Morning moved from row 2 to 0, noon from 0 to 1, sunrise from 3 to 2,
    // the row without time from 1 to 3.
    QCOMPARE(int(m_d->array_matrix_Schaltuhren_Dimmer.at(base + 0, 3, 3)), 6);
    QCOMPARE(int(m_d->array_ClockEntryLateAction[base + 0]), 2);
    QCOMPARE(int(m_d->array_matrix_Schaltuhren_Switch.at(base + 1, 10, 0)), 12);
    QCOMPARE(m_d->array_ClockEntryRandomLater[base + 1], QStringLiteral("00.05.00"));
    QCOMPARE(int(m_d->array_volume_Schaltuhren_Upnp.at(base + 2, 7)), 300);
    QCOMPARE(int(m_d->array_ClockEntryAstroMode[base + 2]), 1);
    QCOMPARE(m_d->array_ClockEntryOffset[base + 2], QStringLiteral("00.15.00"));
    QCOMPARE(int(m_d->array_matrix_Schaltuhren_Timer.at(base + 3, 9)), 1);
    // Noon's 12 stood here before. Morning had no switch action, so a zero proves that the values
    // were exchanged and not just copied down. The mode and offset checks below do the same for
    // sunrise's old place.
    QCOMPARE(int(m_d->array_matrix_Schaltuhren_Switch.at(base + 0, 10, 0)), 0);
    QCOMPARE(int(m_d->array_ClockEntryAstroMode[base + 0]), 0);
    QCOMPARE(m_d->array_ClockEntryOffset[base + 3], QString());
    // The page's neighbours are untouched.
    QCOMPARE(clockEntrySummary(*m_d, base - 1), QString());
    QCOMPARE(clockEntrySummary(*m_d, base + 16), QString());
}

void TestClockEntries::sortOfEmptyTimesChangesNothing()
{
    std::array<ClockRowValues, kClockRows> rows;
    // Names and ticks differ between neighbours although the times are equal, so a needless move
    // would show in the comparison of the rows.
    for (int r = 0; r < kClockRows; ++r)
        rows[std::size_t(r)] = {QString::number(r), QString(), r % 2 == 0};
    const auto before = rows;
    int swaps = 0;
    sortClockPage(*m_d, 0, rows, [&](int) { ++swaps; });
    QCOMPARE(swaps, 0);
    QVERIFY(rows == before);
}

void TestClockEntries::pageEntries()
{
    // A bank spans 128 entries and a day page 16, so day 6 of the first clock starts at 6 * 16 =
    // 96.
    QCOMPARE(clockPageBase(clockBank(0), clockPageDay(0, 6)), 96);
    // A daily clock ignores the day passed in. Clock 2 gets 7 * 16 = 112, the page behind the
    // seven weekdays of clock 0 in the same bank; clock 3 likewise gets 128 + 112 = 240.
    QCOMPARE(clockPageBase(clockBank(2), clockPageDay(2, 3)), 112);
    QCOMPARE(clockPageBase(clockBank(1), clockPageDay(1, 0)), 128);
    QCOMPARE(clockPageBase(clockBank(3), clockPageDay(3, 5)), 240);
    QCOMPARE(clockCaption(3), QStringLiteral("S4: Tagesschaltuhr"));
}

void TestClockEntries::rowSlotRoundTrip()
{
    m_d->array_matrix_Schaltuhren_TASwitch.at(5, 511, 2) = -3;
    m_d->array_matrix_Schaltuhren_Template.at(5, 1) = 4;
    m_d->array_ClockEntryEarliest[5] = QStringLiteral("06.00.00");
    m_d->array_ClockEntryOffsetKind[5] = 2;
    const ClockRowSlot slot = copyClockRow(*m_d, 5, ClockRowValues{"Licht", "Untergang", false});
    QCOMPARE(slot.enabled, QStringLiteral("0"));
    // Emptying the source before pasting proves that the slot holds its own copy of the actions
    // and time parameters.
    clearClockEntry(*m_d, 5);
    QCOMPARE(int(m_d->array_matrix_Schaltuhren_TASwitch.at(5, 511, 2)), 0);
    QCOMPARE(m_d->array_ClockEntryEarliest[5], QString());
    // A target the slot has no action for loses the one it had.
    m_d->array_matrix_Schaltuhren_Upnp.at(250, 0) = 9;
    pasteClockRowData(*m_d, 250, slot);
    QCOMPARE(int(m_d->array_matrix_Schaltuhren_Upnp.at(250, 0)), 0);
    QCOMPARE(int(m_d->array_matrix_Schaltuhren_TASwitch.at(250, 511, 2)), -3);
    QCOMPARE(int(m_d->array_matrix_Schaltuhren_Template.at(250, 1)), 4);
    QCOMPARE(clockTimeParameters(*m_d, 250), slot.parameters);
    QCOMPARE(pastedRowValues(slot), (ClockRowValues{"Licht", "Untergang", false}));
}

void TestClockEntries::unfilledSlotPastesATickedEmptyRow()
{
    m_d->array_matrix_Schaltuhren_Switch.at(7, 1, 0) = 1;
    const ClockRowSlot never;
    // A slot that was never filled gives the same values as a default row: empty texts, but
    // ticked.
    QCOMPARE(pastedRowValues(never), ClockRowValues{});
    // Pasting it still overwrites the entry, so the switch action set above disappears.
    pasteClockRowData(*m_d, 7, never);
    QCOMPARE(clockEntrySummary(*m_d, 7), QString());
}

void TestClockEntries::pasteOffers_data()
{
    QTest::addColumn<bool>("rowBefore");
    QTest::addColumn<bool>("dayBefore");
    QTest::addColumn<ClockRowCommand>("command");
    QTest::addColumn<bool>("rowAfter");
    QTest::addColumn<bool>("dayAfter");
    using C = ClockRowCommand;
    // A row command that fills the clipboard offers the row paste and withdraws the day paste; the
    // day commands below mirror this. Delete and sort withdraw both.
    QTest::newRow("cut row") << false << true << C::CutRow << true << false;
    QTest::newRow("copy row") << false << false << C::CopyRow << true << false;
    // Pasting keeps its own offer open, so the same row can be pasted repeatedly, while the other
    // kind is withdrawn.
    QTest::newRow("paste row keeps row") << true << true << C::PasteRow << true << false;
    QTest::newRow("delete row") << true << true << C::DeleteRow << false << false;
    QTest::newRow("sort") << true << true << C::SortRows << false << false;
    QTest::newRow("cut day") << true << false << C::CutDay << false << true;
    QTest::newRow("copy day") << true << false << C::CopyDay << false << true;
    QTest::newRow("paste day keeps day") << true << true << C::PasteDay << false << true;
    QTest::newRow("delete day") << true << true << C::DeleteDay << false << false;
}

void TestClockEntries::pasteOffers()
{
    QFETCH(bool, rowBefore);
    QFETCH(bool, dayBefore);
    QFETCH(ClockRowCommand, command);
    QFETCH(bool, rowAfter);
    QFETCH(bool, dayAfter);
    ClockPasteState state;
    state.row = rowBefore;
    state.day = dayBefore;
    // The function paste is set beforehand because none of these commands may touch it.
    state.function = true;
    state.afterRowCommand(command);
    QCOMPARE(state.row, rowAfter);
    QCOMPARE(state.day, dayAfter);
    QVERIFY(state.function);
}

// No application object is created, which is enough for pure logic. A test that needs widgets or
// an event loop can't run under this macro.
QTEST_APPLESS_MAIN(TestClockEntries)
#include "tst_clockentries.moc"
