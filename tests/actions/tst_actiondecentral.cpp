// The decentral actuators of the action editor without a window: entry
// keys, the bus-coupler list, what a row shows and how a row is stored.

#include "actions/decentral.h"
#include "core/projectreset.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::actions;

// Checks the decentral functions directly on a project and a working copy. Qt Test runs init()
// before each test function and again before each row of its table, so a row never sees cells
// written by an earlier one. A method ending in _data fills the table for the method of the same
// name, which reads its columns back by name with QFETCH.
class TestActionDecentral : public QObject {
    Q_OBJECT
private slots:
    void init();
    void keys_data();
    void keys();
    void busCouplerList();
    void rowView_data();
    void rowView();
    void storedCodeWithoutEntry();
    void store_data();
    void store();

private:
    // Owned here and replaced in init(); a reference into the old objects must not outlive one
    // test row.
    std::unique_ptr<ProjectData> m_data;
    std::unique_ptr<WorkingCopy> m_copy;
};

void TestActionDecentral::init()
{
    m_data = std::make_unique<ProjectData>();
    ResetProjectData(*m_data);
    m_copy = std::make_unique<WorkingCopy>();
}

void TestActionDecentral::keys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("output1");
    // A push button has two outputs per address, so output 1 of address 12 is 12 * 2 + 1 = 25. A
    // bus-coupler slot has eight, so output 1 of slot 64 is 64 * 8 + 1 = 513.
    QTest::newRow("push button 12") << "i012" << true << 25;
    QTest::newRow("push button 255") << "i255" << true << 511;
    QTest::newRow("slot 64") << "o064" << true << 513;
    QTest::newRow("slot 127") << "o127" << true << 1017;
    // Slots below 64 and addresses above 255 are refused, as are keys without three digits or with
    // another letter. The 0 for output1 is only a filler, since keys() returns before comparing
    // it.
    QTest::newRow("REG slot 63") << "o063" << false << 0;
    QTest::newRow("address 256") << "i256" << false << 0;
    QTest::newRow("letters") << "i0x2" << false << 0;
    QTest::newRow("dimmer key") << "d012" << false << 0;
    QTest::newRow("short") << "i12" << false << 0;
}

void TestActionDecentral::keys()
{
    QFETCH(QString, key);
    QFETCH(bool, valid);
    QFETCH(int, output1);
    const auto actuator = DecentralActuator::fromKey(key);
    QCOMPARE(actuator.has_value(), valid);
    // An invalid key gives an empty optional, which must not be dereferenced below.
    if (!valid)
        return;
    QCOMPARE(actuator->key(), key);
    QCOMPARE(actuator->output(1), output1);
}

void TestActionDecentral::busCouplerList()
{
    m_data->array_SwitchModuleLocation[70] = QStringLiteral("Keller");
    m_data->array_SwitchModuleTechnology[70] = QStringLiteral("41Schaltaktor DEZ M/M");
    // Register 561 is channel 1 of slot 70, so this code makes the slot count as linked.
    m_copy->reg(70 * 8 + 1).value = 14;
    m_copy->reg(71 * 8 + 2).value = 1;  // channels 2 to 7 are not used
    const QList<TargetEntry> all = busCouplerEntries(*m_data, *m_copy, false);
    // Without the filter, slots 64 to 127 are listed whether linked or not, with the highest slot
    // first.
    QCOMPARE(all.size(), 64);
    QCOMPARE(all.first().key, QStringLiteral("o127"));
    QCOMPARE(all.last().key, QStringLiteral("o064"));
    const QList<TargetEntry> linked = busCouplerEntries(*m_data, *m_copy, true);
    // Slot 71 also holds a code, but on channel 2, so it must not pass the filter.
    QCOMPARE(linked.size(), 1);
    QCOMPARE(linked.first().text, QStringLiteral("070"));
    QCOMPARE(linked.first().sub1, QStringLiteral("Keller"));
    // The two leading digits of the stored technology are its number and are cut off for display.
    QCOMPARE(linked.first().sub2, QStringLiteral("Schaltaktor DEZ M/M"));
    QCOMPARE(linked.first().mark, EntryMark::Linked);
}

void TestActionDecentral::rowView_data()
{
    QTest::addColumn<QString>("technology");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("channelKind");
    // In channelKind 1 is a switch, 2 a motor and 0 no channel. The caption names both contacts of
    // a motor row, for example 2/3 for row 1 of S/M.
    QTest::newRow("S/S row 1") << "40Schaltaktor DEZ S/S" << 1 << "i017-1" << 1;
    QTest::newRow("M/M row 0") << "41Schaltaktor DEZ M/M" << 0 << "i017-0/1" << 2;
    QTest::newRow("S/M row 0") << "42Schaltaktor DEZ S/M" << 0 << "i017-0" << 1;
    QTest::newRow("S/M row 1") << "42Schaltaktor DEZ S/M" << 1 << "i017-2/3" << 2;
    QTest::newRow("no technology") << "" << 1 << "i017-1" << 0;
}

void TestActionDecentral::rowView()
{
    QFETCH(QString, technology);
    QFETCH(int, row);
    QFETCH(QString, caption);
    QFETCH(int, channelKind);
    m_data->array_DezModuleTechnology[17] = technology;
    // Address 17 has two rows, so its cells are 17 * 2 + row, that is 34 and 35.
    m_data->array_MotDez_Typ[34 + row] = QStringLiteral("02Rolladen");
    m_data->array_MotDez_virtWettersperre[34 + row] = QStringLiteral("112");
    m_copy->dez(34 + row, 1).value = 375;  // half to even: 38
    const DecentralActuator actuator{true, 17};
    const DecentralRowView view = decentralRowView(*m_data, *m_copy, SourceKind::Keys, actuator, row);
    QCOMPARE(view.caption, caption);
    QCOMPARE(view.channelKind, channelKind);
    QCOMPARE(view.functions.isEmpty(), channelKind == 0);
    // Only plane 1 was written. The row stays unticked because its code is still 0, yet its
    // position is shown.
    QVERIFY(!view.ticked);
    QCOMPARE(view.position, 38);
    QCOMPARE(view.info, QStringLiteral("Rolladen\r\n- Wettersperre ist verknüpft"));
    QCOMPARE(decentralPageCaption(*m_data, actuator), QStringLiteral("Baugruppe i017, Standort: "));
}

void TestActionDecentral::storedCodeWithoutEntry()
{
    m_data->array_DezModuleTechnology[17] = QStringLiteral("40Schaltaktor DEZ S/S");
    m_copy->dez(34).value = 15;  // a motor code on a switch row
    const DecentralActuator actuator{true, 17};
    const DecentralRowView view = decentralRowView(*m_data, *m_copy, SourceKind::Keys, actuator, 0);
    // The tick follows the stored code, not the list. Code 15 is not offered for a switch row, so
    // nothing is selected.
    QVERIFY(view.ticked);
    QCOMPARE(view.selected, -1);
    // A store by a rename keeps the code.
    storeDecentralCells(*m_copy, actuator, 0, true, std::nullopt, view.functions.first().code, 0, 0);
    // The first list code replaces a missing code only; with 15 already stored and nothing
    // selected, 15 stays.
    QCOMPARE(m_copy->dez(34).value, 15);
}

void TestActionDecentral::store_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("selected");  // -1 for none
    QTest::addColumn<int>("first");     // -1 for an empty list
    QTest::addColumn<QList<int>>("planes");
    // planes 1 and 2 start at 500 and 600
    QTest::newRow("unticked keeps positions") << false << 16 << 16 << 11 << QList<int>{0, 500, 600};
    // With no selection and no stored code, the first code of the list is taken, and the positions
    // stay as they were.
    QTest::newRow("ticked, nothing selected") << true << 0 << -1 << 11 << QList<int>{11, 500, 600};
    // A selection also stores both sliders in tenths of a percent: 37 becomes 370 and 30 becomes
    // 300.
    QTest::newRow("ticked, selected") << true << 0 << 16 << 11 << QList<int>{16, 370, 300};
    QTest::newRow("selected while sliders hidden") << true << 12 << 12 << 11 << QList<int>{12, 370, 300};
    QTest::newRow("row without list") << true << 0 << -1 << -1 << QList<int>{0, 500, 600};
    QTest::newRow("row without list keeps a stored code") << true << 11 << -1 << -1 << QList<int>{11, 500, 600};
    // Removing the tick clears the code even where there is no list to choose from.
    QTest::newRow("row without list unticked") << false << 11 << -1 << -1 << QList<int>{0, 500, 600};
}

void TestActionDecentral::store()
{
    QFETCH(bool, ticked);
    QFETCH(int, stored);
    QFETCH(int, selected);
    QFETCH(int, first);
    QFETCH(QList<int>, planes);
    // The value false picks a bus coupler; slot 70, row 1 is register 70 * 8 + 1 = 561.
    const DecentralActuator actuator{false, 70};
    m_copy->reg(561, 0).value = std::int16_t(stored);
    m_copy->reg(561, 1).value = 500;
    m_copy->reg(561, 2).value = 600;
    storeDecentralCells(*m_copy, actuator, 1, ticked, selected < 0 ? std::nullopt : std::optional<int>(selected),
                        first < 0 ? std::nullopt : std::optional<int>(first), 37, 30);
    for (int plane = 0; plane < 3; ++plane)
        QCOMPARE(int(m_copy->reg(561, plane).value), planes[plane]);
}

// Starts a QCoreApplication only, so nothing called from here may need a window or a widget.
QTEST_GUILESS_MAIN(TestActionDecentral)
#include "tst_actiondecentral.moc"
