// The choices of the event search without its window: the fine lists of
// every kind, the entry a caller's preselection picks and the report of a
// chosen entry.

#include "backrefs/eventsearch.h"
#include "backrefs/reports.h"
#include "core/projectdata.h"
#include "core/projectreset.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::backrefs;

// Exercises the event search as a chain: targetKinds gives the kinds, fineEntries lists the
// entries of one kind, preselectedPosition finds the row for a caller's item, and targetReport
// turns a chosen row into its report. The main concern is the difference between a row's position
// in the list and the item number it stands for, because the two agree for some kinds and not for
// others. Tests write names and module technologies straight into the project arrays and compare
// the resulting lists exactly.
class TestEventSearch : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void kinds();
    void newProject();
    void switchOutputs();
    void dezOutputs();
    void otherKinds_data();
    void otherKinds();
    void preselection_data();
    void preselection();
    void reports();

private:
    std::unique_ptr<ProjectData> m_pd;
};

// Runs before each test function and each data row, so names and modules set by one case never
// reach the next.
void TestEventSearch::init()
{
    m_pd = std::make_unique<ProjectData>();
    ResetProjectData(*m_pd);
}

void TestEventSearch::cleanup() { m_pd.reset(); }

void TestEventSearch::kinds()
{
    QStringList texts;
    QList<int> codes;
    for (const KindEntry &kind : targetKinds()) {
        texts << kind.text;
        codes << kind.kind;
    }
    QCOMPARE(texts, (QStringList{"Schaltausgänge REG", "Schaltausgänge DEZ", "Dimmerausgänge REG", "Timer",
                                 "Funktionsmodule", "Audiogeräte", "Temperatursensoren", "Schaltuhren"}));
    // The codes do not follow the list order: the second row has kind 8, so a row number must not
    // be used as a kind.
    QCOMPARE(codes, (QList<int>{1, 8, 2, 3, 4, 5, 6, 7}));
}

void TestEventSearch::newProject()
{
    const QList<FineEntry> reg = fineEntries(*m_pd, targetkind::SwitchOutputs);
    // A reset project lists 64 modules with 8 outputs each; the item is module * 8 + channel, so
    // o63-7 is 63 * 8 + 7 = 511.
    QCOMPARE(reg.size(), 512);
    QCOMPARE(reg.first(), (FineEntry{"o00-0: ", 0}));
    QCOMPARE(reg.last(), (FineEntry{"o63-7: ", 511}));
    const QList<FineEntry> dez = fineEntries(*m_pd, targetkind::DezOutputs);
    // Modules 64 to 127 give two entries each, but their items still step by 8 per module: o064-0
    // is 512 and o127-1 is 127 * 8 + 1 = 1017. Position and item therefore drift apart from the
    // third row on.
    QCOMPARE(dez.size(), 128);
    QCOMPARE(dez[0], (FineEntry{"o064-0: ", 512}));
    QCOMPARE(dez[1], (FineEntry{"o064-1: ", 513}));
    QCOMPARE(dez.last(), (FineEntry{"o127-1: ", 1017}));
    QVERIFY(fineEntries(*m_pd, targetkind::TemperatureSensors).isEmpty());
    // An unknown kind gives an empty list, not an error.
    QVERIFY(fineEntries(*m_pd, 9).isEmpty());
}

void TestEventSearch::switchOutputs()
{
    ProjectData &pd = *m_pd;
    // Gives every module a technology that yields no entries, so that only the modules set below
    // can appear in the list.
    for (int m = 0; m < 128; ++m)
        pd.array_SwitchModuleTechnology[m] = QStringLiteral("99Unbekannt");
    pd.array_SwitchModuleTechnology[2] = QStringLiteral("05Antrieb 4 x 230 VAC Mk2");
    pd.array_SwitchModuleTechnology[3] = QStringLiteral("07Relais 8 Mk2");
    pd.array_SwitchModuleTechnology[4] = QStringLiteral("40Schaltaktor DEZ S/S");
    pd.array_SwitchModuleTechnology[5] = QStringLiteral("xRelais");
    pd.array_SwitchOutputName[16] = QStringLiteral("Rollo");
    pd.array_SwitchOutputName[19] = QStringLiteral("Markise");
    pd.array_SwitchOutputName[31] = QStringLiteral("Licht");
    const QList<FineEntry> list = fineEntries(pd, targetkind::SwitchOutputs);
    // Module 2 adds four motor entries and module 3 adds eight relay outputs; module 4, with code
    // 40, and module 5, whose text has no leading number, add none.
    QCOMPARE(list.size(), 12);
    QCOMPARE(list[0], (FineEntry{"o02-0/1: Rollo (Klemmen «Auf/Ab»)", 16}));
    QCOMPARE(list[1], (FineEntry{"o02-2/3:  (Klemmen «Auf/Ab)", 17}));
    // A motor's item counts motors, while its label shows the pair of channels: motor 3 of module
    // 2 is item 2 * 8 + 3 = 19, labelled 6/7, and takes its name from index 19.
    QCOMPARE(list[3], (FineEntry{"o02-6/7: Markise (Klemmen «Auf/Ab)", 19}));
    QCOMPARE(list[11], (FineEntry{"o03-7: Licht", 31}));
    // Channels 4 to 7 of a motor module are no entries: their preselection
    // leaves the first entry.
    QCOMPARE(preselectedPosition(targetkind::SwitchOutputs, 20, QString(), list), 0);
    // The search goes by item, not by position: items 16, 17, 18 stand at 0, 1, 2.
    QCOMPARE(preselectedPosition(targetkind::SwitchOutputs, 18, QString(), list), 2);
}

void TestEventSearch::dezOutputs()
{
    ProjectData &pd = *m_pd;
    // A reset project lists these modules as DEZ outputs; another technology removes their 128
    // entries, leaving only the ones built here.
    for (int m = 64; m < 128; ++m)
        pd.array_SwitchModuleTechnology[m] = QStringLiteral("00Relais 8");
    pd.array_SwitchModuleTechnology[1] = QStringLiteral("41Schaltaktor DEZ M/M");
    pd.array_SwitchOutputName[8] = QStringLiteral("Tor");
    auto place = [&](int slot, const QString &address, int generation) {
        pd.array_TasterAdresse[slot] = address;
        pd.array_KeyGeneration[slot] = std::int16_t(generation);
    };
    // Slots 17 and 300 share address 4, and the list below keeps the entries of that address
    // twice.
    place(17, QStringLiteral("4"), 3);
    place(300, QStringLiteral("4"), 3);
    place(5, QStringLiteral("2"), 3);
    // Address 3 has generation 2 and must not appear in the list.
    place(6, QStringLiteral("3"), 2);
    pd.array_DezModuleTechnology[2] = QStringLiteral("42Schaltaktor DEZ S/M");
    pd.array_DezModuleTechnology[4] = QStringLiteral("41Schaltaktor DEZ M/M");
    pd.array_DezOutputName[9] = QStringLiteral("Rollo");
    const QList<FineEntry> list = fineEntries(pd, targetkind::DezOutputs);
    // Items of "i" entries count two per address, so address 4 gives 8 and 9; items of "o" entries
    // count eight per module, so module 1 also gives 8 and 9. An item is therefore only unique
    // together with its letter, and each letter reads its own name array. Code 42 mixes both
    // forms: a single output first, then a motor on 2/3.
    QCOMPARE(list, (QList<FineEntry>{{"i002-0: ", 4},
                                     {"i002-2/3:  (Klemmen «Auf/Ab)", 5},
                                     {"i004-0/1:  (Klemmen «Auf/Ab»)", 8},
                                     {"i004-2/3: Rollo (Klemmen «Auf/Ab)", 9},
                                     {"i004-0/1:  (Klemmen «Auf/Ab»)", 8},
                                     {"i004-2/3: Rollo (Klemmen «Auf/Ab)", 9},
                                     {"o001-0/1: Tor (Klemmen «Auf/Ab)", 8},
                                     {"o001-2/3:  (Klemmen «Auf/Ab)", 9}}));
    // Item 9 with prefix "o" passes over i004-2/3.
    QCOMPARE(preselectedPosition(targetkind::DezOutputs, 9, QStringLiteral("o"), list), 7);
    // Item 9 with "i" stands at positions 3 and 5; the first match wins.
    QCOMPARE(preselectedPosition(targetkind::DezOutputs, 9, QStringLiteral("i"), list), 3);
    QCOMPARE(preselectedPosition(targetkind::DezOutputs, 77, QStringLiteral("o"), list), 0);
}

void TestEventSearch::otherKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");

    // Dimmer labels count four channels per module: item 22 is 5 * 4 + 2, hence d05-2.
    QTest::newRow("dimmers") << 2 << 128 << 22 << "d05-2: Flur";
    QTest::newRow("timers") << 3 << 64 << 63 << "T63: Treppe";
    QTest::newRow("function modules") << 4 << 64 << 9 << "F09: Szene";
    QTest::newRow("audio devices") << 5 << 32 << 0 << "A00: ";
    // Only one thermostat gets a sensor text, so index 2 of the array becomes position 0 of the
    // list.
    QTest::newRow("sensors, free thermostats left out") << 6 << 1 << 0 << "Thermo-Adresse i12: EG";
    // Clock labels count from 1: index 2 is shown as S3.
    QTest::newRow("clock selections") << 7 << 4 << 2 << "S3 Tagesschaltuhr: Ferien";
}

void TestEventSearch::otherKinds()
{
    QFETCH(int, kind);
    QFETCH(int, count);
    QFETCH(int, position);
    QFETCH(QString, text);
    ProjectData &pd = *m_pd;
    // All names are set for every row, so a list that read a neighbouring kind's array would show
    // the wrong text.
    pd.array_DimmerOutputName[22] = QStringLiteral("Flur");
    pd.array_TimerText[63] = QStringLiteral("Treppe");
    pd.array_TemplateText[9] = QStringLiteral("Szene");
    pd.array_ThermoSens1[2] = QStringLiteral("Thermo-Adresse i12: EG");
    pd.array_ClockName[2] = QStringLiteral("Ferien");
    const QList<FineEntry> list = fineEntries(pd, kind);
    QCOMPARE(list.size(), count);
    QCOMPARE(list[position].text, text);
    // Sensor entries must carry their thermostat index because free thermostats are skipped; for
    // the other kinds in these rows the position already is the item.
    QCOMPARE(list[position].data.has_value(), kind == targetkind::TemperatureSensors);
}

void TestEventSearch::preselection_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("position");

    QTest::newRow("kind 1 item 43") << 1 << 43 << 43;
    // An item that is not found falls back to the first entry, as long as the list has one.
    QTest::newRow("kind 1 no match") << 1 << 900 << 0;
    QTest::newRow("kind 3 position") << 3 << 17 << 17;
    // For this kind the item is taken as a position, and 64 is one past the last of the 64 timers.
    QTest::newRow("kind 3 outside") << 3 << 64 << 0;
    QTest::newRow("kind 2 negative") << 2 << -1 << 0;
    // Position -1 means that there is nothing to select: unknown kinds and the sensor list of a
    // new project are both empty.
    QTest::newRow("kind 0") << 0 << 0 << -1;
    QTest::newRow("kind 9") << 9 << 0 << -1;
    QTest::newRow("empty list") << 6 << 0 << -1;
}

void TestEventSearch::preselection()
{
    QFETCH(int, kind);
    QFETCH(int, item);
    QFETCH(int, position);
    QCOMPARE(preselectedPosition(kind, item, QString(), fineEntries(*m_pd, kind)), position);
}

void TestEventSearch::reports()
{
    ProjectData &pd = *m_pd;
    pd.array_ThermoSens1[7] = QStringLiteral("Thermo-Adresse i12: EG");
    pd.array_DezModuleTechnology[2] = QStringLiteral("40Schaltaktor DEZ S/S");
    const QList<FineEntry> sensors = fineEntries(pd, targetkind::TemperatureSensors);
    // The chosen row is 0 but the report must be that of thermostat 7, so the index has to come
    // from the entry's data.
    QCOMPARE(targetReport(pd, targetkind::TemperatureSensors, 0, sensors[0]), listTemperatureSensorReferences(pd, 7));
    const QList<FineEntry> reg = fineEntries(pd, targetkind::SwitchOutputs);
    QCOMPARE(targetReport(pd, targetkind::SwitchOutputs, 43, reg[43]), listSwitchOutputReferences(pd, 43));
    // Dimmers need no entry: the position alone names the output, and an empty entry is enough.
    QCOMPARE(targetReport(pd, targetkind::DimmerOutputs, 5, {}), listDimmerOutputReferences(pd, 5));
    // The position passed is 0, yet the report must name the output of the entry: item 5 is
    // channel 1 of module 2, as 2 * 2 + 1.
    QVERIFY(targetReport(pd, targetkind::DezOutputs, 0, {"i002-1: ", 5})
                .startsWith(QStringLiteral("Schaltausgang i002-1: «»")));
    QVERIFY(targetReport(pd, targetkind::DezOutputs, 0, {"o064-1: ", 513})
                .startsWith(QStringLiteral("Schaltausgang o064-1: «»")));
    QCOMPARE(targetReport(pd, 0, 0, {}), QString());
}

QTEST_GUILESS_MAIN(TestEventSearch)
#include "tst_eventsearch.moc"
