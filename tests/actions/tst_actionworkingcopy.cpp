// The action editor's working copy: which matrices each source kind loads
// and writes back, the values taken apart for editing (play at once, key
// dimmer options, thermostat partner signals), the thermostat check of OK,
// and the link summary that picks the first tab.

#include "actions/targets.h"
#include "actions/workingcopy.h"
#include "core/projectreset.h"

#include <QTest>
#include <algorithm>
#include <memory>

using namespace qov;
using namespace qov::actions;

// Moves rows of project data through LoadWorkingCopy and StoreWorkingCopy and checks what arrives
// in the editing copy and what returns to the matrices. Tests seed m_data, load a source, change
// or empty the copy, store it and then read the matrices again. Several overwrite the seeded cell
// between load and store, so that a store which writes nothing cannot pass. Rows outside the
// source, other matrices and untouched targets are compared as well, since a store must leave them
// alone. The tab tests need no project data: they fill a copy directly and look at its link
// summary.
class TestActionWorkingCopy : public QObject {
    Q_OBJECT
private slots:
    void init();
    void modeWordsExact_data();
    void modeWordsExact();
    void matricesOfKind_data();
    void matricesOfKind();
    void unseenTargetsKeepTheirActions();
    void indexOutsideRangeLoadsAndStoresNoRows();
    void volumeAndPlayAtOnce_data();
    void volumeAndPlayAtOnce();
    void keyDimmerOptions_data();
    void keyDimmerOptions();
    void thermoPartnerColumns_data();
    void thermoPartnerColumns();
    void thermoConflict_data();
    void thermoConflict();
    void namesAreCopiesUntilStored();
    void firstTab_data();
    void firstTab();

private:
    std::unique_ptr<ProjectData> m_data;
};

// Qt Test calls this before each test function and again before each data row, so no row sees what
// an earlier one stored.
void TestActionWorkingCopy::init()
{
    m_data = std::make_unique<ProjectData>();
    ResetProjectData(*m_data);
}

void TestActionWorkingCopy::modeWordsExact_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("kind");
    QTest::newRow("tasten") << "tasten" << int(SourceKind::Keys);
    QTest::newRow("uhr") << "uhr" << int(SourceKind::Clock);
    QTest::newRow("thermo") << "thermo" << int(SourceKind::Thermo);
    // The words are matched exactly: neither case nor surrounding blanks are forgiven, and
    // whatever does not match becomes Unknown instead of a nearby kind.
    QTest::newRow("capital letter") << "Tasten" << int(SourceKind::Unknown);
    QTest::newRow("trailing blank") << "uhr " << int(SourceKind::Unknown);
    QTest::newRow("empty") << "" << int(SourceKind::Unknown);
}

void TestActionWorkingCopy::modeWordsExact()
{
    QFETCH(QString, word);
    QFETCH(int, kind);
    QCOMPARE(int(sourceKindOf(word)), kind);
}

// Every row of the source is filled in every matrix that has it; a store of
// an emptied working copy then clears exactly the matrices of the kind.
void TestActionWorkingCopy::matricesOfKind_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("source");
    QTest::addColumn<QStringList>("written");
    const QStringList allTargets{"Switch", "TASwitch", "Dimmer", "Timer", "Template", "Upnp", "volume", "MSA"};
    // Builds the expected matrix names for one source word and leaves out the targets that the
    // kind does not have. The volume matrix breaks the pattern: for Timer it is
    // array_volume_Timer_Upnp, whereas the dimmer matrix is array_matrix_Timer_Dimmer.
    auto names = [&](const QString &sourceWord, const QStringList &without) {
        QStringList list;
        for (const QString &t : allTargets) {
            if (without.contains(t))
                continue;
            list << (t == "volume" ? QStringLiteral("array_volume_%1_Upnp").arg(sourceWord)
                                   : QStringLiteral("array_matrix_%1_%2").arg(sourceWord, t));
        }
        return list;
    };
    // The row number is also a filter, because matrices with too few rows are skipped. Row 1000
    // exists only in matrices with more than 1000 sources, while row 5 of the logic case reaches
    // far more of them and so tests harder that foreign matrices stay as they are.
    QTest::newRow("tasten") << "tasten" << 1000 << names("Tasten", {});
    QTest::newRow("uhr") << "uhr" << 200 << names("Schaltuhren", {"MSA"});
    QTest::newRow("timer") << "timer" << 300 << names("Timer", {"Timer"});
    QTest::newRow("template") << "template" << 440 << names("Template", {"Template"});
    QTest::newRow("wetter") << "wetter" << 63 << names("Wetter", {});
    QTest::newRow("logic") << "logic" << 5 << names("Logic", {});
    QTest::newRow("webcam") << "webcam" << 63 << names("WebCam", {"MSA"});
    // A thermostat source has only the two switching matrices, so the expected list is written out
    // instead of being built by leaving nearly everything out.
    QTest::newRow("thermo") << "thermo" << 7
                            << QStringList{"array_matrix_Thermo_Switch", "array_matrix_Thermo_TASwitch"};
    // The capital letter makes the kind Unknown. Load must then leave the copy at 0 and store must
    // clear nothing, hence the empty list.
    QTest::newRow("unknown word") << "Uhr" << 3 << QStringList{};
}

// Marks the source row in every matrix, loads it, empties the copy and stores it. The matrices
// whose mark has gone are the ones the store wrote, and their names must equal the expected list.
void TestActionWorkingCopy::matricesOfKind()
{
    QFETCH(QString, word);
    QFETCH(int, source);
    QFETCH(QStringList, written);
    const SourceKind kind = sourceKindOf(word);
    for (ActionMatrix *m : m_data->allMatrices()) {
        if (source < m->sources()) {
            m->at(source, 0, 0) = 1;
            // The last target in the last plane is marked too. Together with the first cell it
            // shows whether a store covers the full width and depth of the row or only its
            // beginning.
            m->at(source, m->targets() - 1, m->planes() - 1) = 1;
        }
        if (source + 1 < m->sources())
            m->at(source + 1, 0, 0) = 1;  // a neighbour row, never touched
    }
    WorkingCopy copy;
    LoadWorkingCopy(*m_data, kind, source, copy);
    // The load is checked here for keys and thermostats. Without it, a load that did nothing would
    // go unnoticed, because the copy is emptied next anyway.
    if (written.contains("array_matrix_Tasten_Switch") || written.contains("array_matrix_Thermo_Switch"))
        QCOMPARE(copy.reg(0, 0).value, 1);
    if (kind == SourceKind::Unknown)
        QCOMPARE(copy.reg(0, 0).value, 0);
    // The copy is emptied after the load, since a load would fill it again. DimmerUmEdit and
    // DimmerMemEdit are not touched: the stored 1 is a plain dimmer value and sets no option, as
    // the row "key 1 up" below shows.
    copy.SwitchRowEdit.fill({});
    copy.DezRowEdit.fill({});
    copy.DimmerRowEdit.fill(0);
    copy.TimerRowEdit.fill(0);
    copy.TemplateRowEdit.fill(0);
    copy.AudioRowEdit.fill(0);
    copy.VolumeRowEdit.fill(0);
    copy.PlayAtOnceEdit.fill(0);
    copy.MsaRowEdit.fill(0);
    StoreWorkingCopy(*m_data, kind, source, copy);
    QStringList cleared;
    for (ActionMatrix *m : m_data->allMatrices()) {
        // Cells still holding 1 were not written. Once the first cell is 0, the matrix counts as
        // stored, and its last cell has to be 0 as well.
        if (source < m->sources() && m->at(source, 0, 0) == 0) {
            cleared << QString::fromLatin1(m->name());
            QCOMPARE(m->at(source, m->targets() - 1, m->planes() - 1), 0);
        }
        if (source + 1 < m->sources())
            QCOMPARE(m->at(source + 1, 0, 0), 1);
    }
    // Both lists are sorted because allMatrices() and the expected names need not come in the same
    // order; only the set of names matters.
    cleared.sort();
    written.sort();
    QCOMPARE(cleared, written);
}

// A store writes the row back as a whole, so actions on targets that the user never looked at must
// have been loaded too. One edit on target 0 is stored, and cells at the far end of three matrices
// have to come through unchanged.
void TestActionWorkingCopy::unseenTargetsKeepTheirActions()
{
    // Module 63, channel 7 gives target 63 * 8 + 7 = 511, here with a value in plane 2 only. The
    // zero in plane 0 must not make the load or the store drop it.
    m_data->array_matrix_Logic_Switch.at(9, 63 * 8 + 7, 2) = 730;
    m_data->array_matrix_Logic_Dimmer.at(9, 127, 3) = 6;
    m_data->array_matrix_Logic_MSA.at(9, 3) = 2;
    WorkingCopy copy;
    LoadWorkingCopy(*m_data, SourceKind::Logic, 9, copy);
    copy.reg(0, 0).value = 2;
    StoreWorkingCopy(*m_data, SourceKind::Logic, 9, copy);
    QCOMPARE(m_data->array_matrix_Logic_Switch.at(9, 63 * 8 + 7, 2), 730);
    QCOMPARE(m_data->array_matrix_Logic_Switch.at(9, 0, 0), 2);
    QCOMPARE(m_data->array_matrix_Logic_Dimmer.at(9, 127, 3), 6);
    QCOMPARE(m_data->array_matrix_Logic_MSA.at(9, 3), 2);
}

// An index just past the end or below zero must neither read nor write a row. The last valid rows
// are seeded because they would show a clamped index: 64 cut back to 63 would load the 3 and later
// overwrite it.
void TestActionWorkingCopy::indexOutsideRangeLoadsAndStoresNoRows()
{
    m_data->array_matrix_Tasten_Switch.at(1023, 0, 0) = 3;
    WorkingCopy copy;
    m_data->array_matrix_Wetter_Switch.at(63, 0, 0) = 3;
    LoadWorkingCopy(*m_data, SourceKind::Weather, 64, copy);
    QCOMPARE(copy.reg(0, 0).value, 0);
    // Gives the copy a value that differs from the seeded 3, so a store that wrongly reached row
    // 63 or row 1023 would be seen.
    copy.reg(0, 0).value = 1;
    StoreWorkingCopy(*m_data, SourceKind::Weather, 64, copy);
    StoreWorkingCopy(*m_data, SourceKind::Keys, -1, copy);
    QCOMPARE(m_data->array_matrix_Wetter_Switch.at(63, 0, 0), 3);
    QCOMPARE(m_data->array_matrix_Tasten_Switch.at(1023, 0, 0), 3);
    // The limit depends on the kind: keys run from 0 to 1023, thermostat columns from 0 to 255,
    // two for each of the thermostats 0 to 127.
    QVERIFY(!sourceIndexValid(SourceKind::Keys, 1024));
    QVERIFY(sourceIndexValid(SourceKind::Keys, 1023));
    QVERIFY(!sourceIndexValid(SourceKind::Thermo, 256));
}

void TestActionWorkingCopy::volumeAndPlayAtOnce_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("play");
    // Play at once is kept as 256 added to the volume, so 300 loads as volume 44 with the flag
    // set. 256 itself is volume 0 with the flag, and 255 is the largest value without it.
    QTest::newRow("300") << 300 << 44 << 1;
    QTest::newRow("256") << 256 << 0 << 1;
    QTest::newRow("255") << 255 << 255 << 0;
    QTest::newRow("0") << 0 << 0 << 0;
    // The 256 is taken off a single time: 600 gives 344 and one flag, not 88. A remainder by 256
    // would lose the difference, and the store could not get back to 600.
    QTest::newRow("taken off once") << 600 << 344 << 1;
}

void TestActionWorkingCopy::volumeAndPlayAtOnce()
{
    QFETCH(int, stored);
    QFETCH(int, volume);
    QFETCH(int, play);
    m_data->array_volume_Timer_Upnp.at(12, 31) = std::int16_t(stored);
    WorkingCopy copy;
    LoadWorkingCopy(*m_data, SourceKind::Timer, 12, copy);
    QCOMPARE(int(copy.VolumeRowEdit[31]), volume);
    QCOMPARE(int(copy.PlayAtOnceEdit[31]), play);
    // Overwrites the cell, so that the final comparison proves the store put the value together
    // again, for example 344 + 256 = 600.
    m_data->array_volume_Timer_Upnp.at(12, 31) = 1;
    StoreWorkingCopy(*m_data, SourceKind::Timer, 12, copy);
    QCOMPARE(int(m_data->array_volume_Timer_Upnp.at(12, 31)), stored);
}

void TestActionWorkingCopy::keyDimmerOptions_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("plane");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("edited");
    QTest::addColumn<int>("option");
    // Key sources carry an option as 16 added to the dimmer value. In plane 0 both 16 and 17 are
    // taken apart, into 0 and 1 with the option set; in plane 1 the 17 is taken apart but 18 stays
    // whole.
    QTest::newRow("key 16 up") << "tasten" << 0 << 16 << 0 << 1;
    QTest::newRow("key 17 up") << "tasten" << 0 << 17 << 1 << 1;
    QTest::newRow("key 2 up") << "tasten" << 0 << 2 << 2 << 0;
    QTest::newRow("key 1 up") << "tasten" << 0 << 1 << 1 << 0;
    QTest::newRow("key 17 down") << "tasten" << 1 << 17 << 1 << 1;
    QTest::newRow("key 18 down") << "tasten" << 1 << 18 << 18 << 0;
    // Other kinds have no such option, so their 16 and 17 must reach the copy as they are.
    QTest::newRow("clock 16") << "uhr" << 0 << 16 << 16 << 0;
    QTest::newRow("logic 17") << "logic" << 1 << 17 << 17 << 0;
}

void TestActionWorkingCopy::keyDimmerOptions()
{
    QFETCH(QString, word);
    QFETCH(int, plane);
    QFETCH(int, stored);
    QFETCH(int, edited);
    QFETCH(int, option);
    const SourceKind kind = sourceKindOf(word);
    ActionMatrix *dimmer = matrixOf(*m_data, kind, Target::Dimmer);
    QVERIFY(dimmer);
    dimmer->at(40, 77, plane) = std::int16_t(stored);
    WorkingCopy copy;
    LoadWorkingCopy(*m_data, kind, 40, copy);
    QCOMPARE(int(copy.dimmer(77, plane)), edited);
    // Each plane has its own option array: plane 0 uses DimmerUmEdit and plane 1 uses
    // DimmerMemEdit. The check after this one makes sure the option did not land in the other
    // array.
    const auto &options = plane == 0 ? copy.DimmerUmEdit : copy.DimmerMemEdit;
    QCOMPARE(int(options[77]), option);
    QCOMPARE(int((plane == 0 ? copy.DimmerMemEdit : copy.DimmerUmEdit)[77]), 0);
    // With the cell at 0, only a store that adds the option back can pass: an edited 1 with option
    // 1 has to become 17 again.
    dimmer->at(40, 77, plane) = 0;
    StoreWorkingCopy(*m_data, kind, 40, copy);
    QCOMPARE(int(dimmer->at(40, 77, plane)), stored);
}

void TestActionWorkingCopy::thermoPartnerColumns_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("partner");
    // Columns go in pairs, the valve of thermostat n at 2n and its alarm at 2n + 1. The partner is
    // therefore the next column for an even source and the previous one for an odd source: 10 goes
    // with 11, and 255 with 254.
    QTest::newRow("valve of 5") << 10 << 11;
    QTest::newRow("alarm of 5") << 11 << 10;
    QTest::newRow("valve of 0") << 0 << 1;
    QTest::newRow("alarm of 127") << 255 << 254;
}

// A thermostat copy holds two columns at once: value belongs to the source itself and partner to
// the other signal of the same thermostat. The test changes both sides and checks that each
// returns to its own column.
void TestActionWorkingCopy::thermoPartnerColumns()
{
    QFETCH(int, source);
    QFETCH(int, partner);
    m_data->array_matrix_Thermo_Switch.at(source, 300) = 1;
    m_data->array_matrix_Thermo_Switch.at(partner, 301) = 1;
    m_data->array_matrix_Thermo_TASwitch.at(partner, 511) = 1;
    // The key matrix has a row with the same number. It must show up neither in the load nor in
    // the store of a thermostat source.
    m_data->array_matrix_Tasten_Switch.at(source, 5, 0) = 4;
    WorkingCopy copy;
    LoadWorkingCopy(*m_data, SourceKind::Thermo, source, copy);
    QCOMPARE(copy.reg(300, 0).value, 1);
    QCOMPARE(copy.reg(300, 0).partner, 0);
    QCOMPARE(copy.reg(301, 0).partner, 1);
    QCOMPARE(copy.dez(511, 0).partner, 1);
    QCOMPARE(copy.reg(5, 0).value, 0);
    // Three edits in different directions: the own signal goes off at 300, the partner goes on at
    // 302 and goes off at 511. Output 301 is left alone and must keep its partner signal.
    copy.reg(300, 0).value = 0;
    copy.reg(302, 0).partner = 1;
    copy.dez(511, 0).partner = 0;
    StoreWorkingCopy(*m_data, SourceKind::Thermo, source, copy);
    QCOMPARE(m_data->array_matrix_Thermo_Switch.at(source, 300), 0);
    QCOMPARE(m_data->array_matrix_Thermo_Switch.at(partner, 301), 1);
    QCOMPARE(m_data->array_matrix_Thermo_Switch.at(partner, 302), 1);
    QCOMPARE(m_data->array_matrix_Thermo_TASwitch.at(partner, 511), 0);
    QCOMPARE(m_data->array_matrix_Tasten_Switch.at(source, 5, 0), 4);
}

void TestActionWorkingCopy::thermoConflict_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("heldColumn");
    QTest::addColumn<bool>("dez");
    QTest::addColumn<int>("expected");
    QTest::newRow("valve 3 against valve 9") << 6 << 18 << false << 18;
    // The two signals of one thermostat also exclude each other: column 7 may not take an output
    // held by column 6. Only the edited column itself is left out of the search, which is why the
    // next row expects -1.
    QTest::newRow("alarm 3 against valve 3") << 7 << 6 << false << 6;
    QTest::newRow("own column is not tested") << 6 << 6 << false << -1;
    QTest::newRow("dez output") << 6 << 255 << true << 255;
}

void TestActionWorkingCopy::thermoConflict()
{
    QFETCH(int, source);
    QFETCH(int, heldColumn);
    QFETCH(bool, dez);
    QFETCH(int, expected);
    // The title contains markup on purpose, because the message has to repeat it literally.
    m_data->array_ThermoTitle[heldColumn / 2] = QStringLiteral("Bad <b>oben</b>");
    if (dez)
        m_data->array_matrix_Thermo_TASwitch.at(heldColumn, 17) = 1;
    else
        m_data->array_matrix_Thermo_Switch.at(heldColumn, 17) = 1;
    WorkingCopy copy;
    LoadWorkingCopy(*m_data, SourceKind::Thermo, source, copy);
    // Nothing has been newly assigned yet, so an output held by another column is no conflict in
    // itself. It becomes one when the copy claims the same output.
    QCOMPARE(thermoConflictColumn(*m_data, source, copy), -1);
    (dez ? copy.dez(17, 0) : copy.reg(17, 0)).value = 1;
    QCOMPARE(thermoConflictColumn(*m_data, source, copy), expected);
    // The result is a column, but the message names a thermostat, hence the division by two:
    // column 18 is thermostat 9.
    if (expected >= 0)
        QCOMPARE(thermoConflictText(*m_data, expected),
                 QStringLiteral("Dieser Ausgang wurde schon zugewiesen an Thermostat: %1 (Bad <b>oben</b>)")
                     .arg(expected / 2));
}

// Names are edited in two places: output names in the Edit arrays of the project data, timer texts
// in the working copy. Load has to fill both, and the stored names may change only with the store.
void TestActionWorkingCopy::namesAreCopiesUntilStored()
{
    m_data->array_SwitchOutputName[12] = "Küche";
    m_data->array_DimmerOutputTag[3] = "Licht";
    m_data->array_TimerText[63] = "Treppe";
    WorkingCopy copy;
    LoadWorkingCopy(*m_data, SourceKind::Keys, 0, copy);
    QCOMPARE(m_data->array_SwitchOutputNameEdit[12], QStringLiteral("Küche"));
    QCOMPARE(copy.TimerTextEdit[63], QStringLiteral("Treppe"));
    m_data->array_SwitchOutputNameEdit[12] = "Bad";
    copy.TimerTextEdit[63] = "Keller";
    QCOMPARE(m_data->array_SwitchOutputName[12], QStringLiteral("Küche"));
    QCOMPARE(m_data->array_TimerText[63], QStringLiteral("Treppe"));
    StoreWorkingCopy(*m_data, SourceKind::Keys, 0, copy);
    QCOMPARE(m_data->array_SwitchOutputName[12], QStringLiteral("Bad"));
    QCOMPARE(m_data->array_DimmerOutputTag[3], QStringLiteral("Licht"));
    QCOMPARE(m_data->array_TimerText[63], QStringLiteral("Keller"));
}

// What the opening tab and filter are for a source with a single action.
void TestActionWorkingCopy::firstTab_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("family");
    QTest::addColumn<bool>("filter");
    QTest::addColumn<QList<int>>("marked");
    QTest::newRow("none") << "" << int(Family::RegSwitch) << false << QList<int>{};
    // Plane 0 decides whether a target counts as linked. A 500 left in plane 1 marks no tab and
    // leaves the default one, without the filter.
    QTest::newRow("REG plane 1 only") << "reg1" << int(Family::RegSwitch) << false << QList<int>{};
    QTest::newRow("REG module 40") << "reg0" << int(Family::RegSwitch) << true << QList<int>{1};
    QTest::newRow("dimmer plane 3") << "dim3" << int(Family::Dimmer) << true << QList<int>{2};
    // Switch modules from 64 upwards share the array with the lower ones but belong to the
    // decentral tab, so the same kind of cell marks Dez here and RegSwitch for module 40.
    QTest::newRow("bus coupler 64 channel 1") << "bus" << int(Family::Dez) << true << QList<int>{7};
    QTest::newRow("push-button actuator") << "dez" << int(Family::Dez) << true << QList<int>{7};
    // A volume without an audio command is no link. With a command the audio tab opens, yet the
    // filter stays off.
    QTest::newRow("audio volume only") << "vol" << int(Family::RegSwitch) << false << QList<int>{};
    QTest::newRow("audio command") << "audio" << int(Family::Audio) << false << QList<int>{5};
    QTest::newRow("clock selection") << "msa" << int(Family::ClockSelection) << false << QList<int>{6};
    // Both families are marked, but only one tab can open first, and the timer wins over the
    // function module.
    QTest::newRow("timer and function module") << "timer+template" << int(Family::Timer) << true
                                                << QList<int>{3, 4};
}

void TestActionWorkingCopy::firstTab()
{
    QFETCH(QString, action);
    QFETCH(int, family);
    QFETCH(bool, filter);
    QFETCH(QList<int>, marked);
    WorkingCopy copy;
    // Each action name sets just the cells of its own case, and the empty name sets none. Targets
    // are built from module and channel, for example 40 * 8 + 3 = 323 for the switch and 9 * 4 + 2
    // = 38 for the dimmer.
    if (action == "reg1")
        copy.reg(40 * 8 + 3, 1).value = 500;
    if (action == "reg0")
        copy.reg(40 * 8 + 3, 0).value = 2;
    if (action == "dim3")
        copy.dimmer(9 * 4 + 2, 3) = 3;
    if (action == "bus")
        copy.reg(64 * 8 + 1, 0).value = 1;
    if (action == "dez")
        copy.dez(2 * 200 + 1, 0).value = 11;
    if (action == "vol")
        copy.VolumeRowEdit[4] = 40;
    if (action == "audio")
        copy.AudioRowEdit[4] = 2;
    if (action == "msa")
        copy.MsaRowEdit[3] = 1;
    if (action == "timer+template") {
        copy.TimerRowEdit[20] = 1;
        copy.TemplateRowEdit[5] = 2;
    }
    const LinkSummary links = summariseLinks(copy);
    QCOMPARE(int(firstTabFamily(links)), family);
    QCOMPARE(filterForFirstTab(links), filter);
    QList<int> lit;
    for (Family f : tabOrder)
        if (links.marked(f))
            lit << int(f);
    // Marks are collected in tab order but expected in ascending enum order, so they are sorted
    // before the comparison.
    std::sort(lit.begin(), lit.end());
    QCOMPARE(lit, marked);
    if (action == "reg0")
        QCOMPARE(links.firstRegModule, 40);
    if (action == "dim3")
        QCOMPARE(links.firstDimmerModule, 9);
    if (action == "timer+template") {
        QCOMPARE(links.firstTimer, 20);
        QCOMPARE(links.firstFunctionModule, 5);
    }
}

// These tests open no windows, so a main without a GUI application is enough.
QTEST_GUILESS_MAIN(TestActionWorkingCopy)
#include "tst_actionworkingcopy.moc"
