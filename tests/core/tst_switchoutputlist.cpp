// The switch outputs a contact list offers: which channels each module
// technology gives, unnamed outputs left out or kept, and the entry texts
// and codes, also through the combo box filler.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/switchoutputlist.h"
#include "core/ui/listcontrols.h"

#include <QComboBox>
#include <QTest>

using namespace qov;

class TestSwitchOutputList : public QObject {
    Q_OBJECT
private slots:
    void channelsByTechnology_data();
    void channelsByTechnology();
    void unnamedOutputs();
    void comboFillerAppends();
};

void TestSwitchOutputList::channelsByTechnology_data()
{
    QTest::addColumn<QString>("technology");
    QTest::addColumn<QList<int>>("codes");
    // Module 5 holds outputs 5 * 8 = 40 up to 47, so the codes in each row are output numbers, not
    // channel numbers.
    const QList<int> all = {40, 41, 42, 43, 44, 45, 46, 47};
    QTest::newRow("relay") << "00Relais 8" << all;
    QTest::newRow("old motor 230") << "01Antrieb 4 x 230 VAC" << QList<int>{};
    QTest::newRow("old motor 24") << "02Antrieb 4 x 24 VDC" << QList<int>{};
    QTest::newRow("mk2 motor 230") << "05Antrieb 4 x 230 VAC Mk2" << QList<int>{};
    QTest::newRow("mk2 motor 24") << "06Antrieb 4 x 24 VDC Mk2" << QList<int>{};
    // An S/S module offers its first two channels and an S/M module only the first; an M/M module
    // offers none.
    QTest::newRow("decentral S/S") << "40Schaltaktor DEZ S/S" << QList<int>{40, 41};
    QTest::newRow("decentral M/M") << "41Schaltaktor DEZ M/M" << QList<int>{};
    QTest::newRow("decentral S/M") << "42Schaltaktor DEZ S/M" << QList<int>{40};
    // A technology text that is empty or has no leading code gives the same eight channels as a
    // relay module.
    QTest::newRow("empty technology") << "" << all;
    QTest::newRow("no code") << "Relais" << all;
}

void TestSwitchOutputList::channelsByTechnology()
{
    QFETCH(QString, technology);
    QFETCH(QList<int>, codes);
    ProjectData d;
    ResetProjectData(d);
    // The reset names some outputs itself; clearing every name leaves the eight outputs of module
    // 5 as the only candidates.
    for (int o = 0; o < model::RegOutputs; ++o)
        d.array_SwitchOutputName[o].clear();
    d.array_SwitchModuleTechnology[5] = technology;
    // All eight channels get a name, so one that is missing from the result was dropped for its
    // technology.
    for (int c = 0; c < 8; ++c)
        d.array_SwitchOutputName[40 + c] = QStringLiteral("Licht %1").arg(c);
    QList<int> got;
    for (const CodedEntry &e : switchOutputEntries(d, false))
        got << e.code;
    QCOMPARE(got, codes);
}

void TestSwitchOutputList::unnamedOutputs()
{
    ProjectData d;
    ResetProjectData(d);
    d.array_SwitchOutputName[9] = QStringLiteral("Flur");
    const QList<CodedEntry> named = switchOutputEntries(d, false);
    // Output 9 and the weather flags 328 to 359 that the reset names.
    QCOMPARE(named.size(), 33);
    // Output 9 is 1 * 8 + 1, hence o01-1; in the same way 328 is 41 * 8 + 0 and reads o41-0.
    QCOMPARE(named.first(), (CodedEntry{QStringLiteral("o01-1: Flur"), 9}));
    QCOMPARE(named.at(1).text, QStringLiteral("o41-0: Flag Wetterfunktion 0"));

    const QList<CodedEntry> every = switchOutputEntries(d, true);
    // 64 relay modules of eight, 64 decentral S/S modules of two.
    QCOMPARE(every.size(), 64 * 8 + 64 * 2);
    QCOMPARE(every.first(), (CodedEntry{QStringLiteral("o00-0: "), 0}));
    // Module numbers are padded to two digits but never cut, so the last one reads o127; its code
    // is 1017.
    QCOMPARE(every.last(), (CodedEntry{QStringLiteral("o127-1: "), 127 * 8 + 1}));
}

void TestSwitchOutputList::comboFillerAppends()
{
    ProjectData d;
    ResetProjectData(d);
    d.array_SwitchOutputName[17] = QStringLiteral("Küche");
    QComboBox box;
    // An entry already in the box must stay in front and stay selected; the filler adds behind it.
    box.addItem(QStringLiteral("vorher"));
    box.setCurrentIndex(0);
    qov::ui::FillSwitchOutputComboBox(box, d, false);
    QCOMPARE(box.itemText(1), QStringLiteral("o02-1: Küche"));
    QCOMPARE(box.itemData(1).toInt(), 17);
    QCOMPARE(box.count(), 1 + 33);
    QCOMPARE(box.currentIndex(), 0);
}

// A full application is needed because one test builds a QComboBox.
QTEST_MAIN(TestSwitchOutputList)
#include "tst_switchoutputlist.moc"
