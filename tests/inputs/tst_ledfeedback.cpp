// The entries of the key-LED lists and the app feedback list, and the LED
// feedback a key's actions suggest.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "inputs/leds/ledfeedbacklists.h"
#include "inputs/leds/ledproposal.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::inputs;

// Tests the lists of feedback sources offered for key LEDs and for the app, and the source
// proposed from a key's actions. The codes pinned here are 8 per switch module from 0, 4 per
// dimmer module from 1024, 6 per audio slot from 1152 and 2 per built-in actuator address from
// 1344; 1856 and 1857 are the LED always off and always on. Each test starts from a reset project,
// changes a few arrays and compares the resulting texts and codes.
Q_DECLARE_METATYPE(QList<qov::inputs::AppFeedbackEntry>)

namespace {

int codeOf(const QList<AppFeedbackEntry> &entries, const QString &text)
{
    // The search returns a position, negative when the text is absent. That becomes -1, so a data
    // row can state absence in its code column.
    const int i = findFeedbackText(entries, text);
    return i < 0 ? -1 : entries[i].code;
}

// A push button with built-in actuator (generation 3) at address.
void placeBuiltInActuator(ProjectData &pd, int slot, int address, const QString &technology)
{
    // The slot is an index over all combinations, so 40 means combination 2, slot 8.
    pd.array_TasterTyp[slot] = 1;
    pd.array_TasterAdresse[slot] = QString::number(address);
    pd.array_KeyGeneration[slot] = 3;
    // Filed under the address and not the slot, so two devices with the same address share one
    // technology.
    pd.array_DezModuleTechnology[address] = technology;
}

}  // namespace

class tst_LedFeedback : public QObject {
    Q_OBJECT

private slots:
    void init();

    void newProject_data();
    void newProject();
    void namedSources();
    void entriesByFilter_data();
    void entriesByFilter();
    void addressHeldTwiceGivesItsEntriesOnce();
    void appListHasNoAudio();

    void proposal_data();
    void proposal();
    void proposalListsEveryCandidate();

private:
    std::unique_ptr<ProjectData> m_pd;
};

void tst_LedFeedback::init()
{
    m_pd = std::make_unique<ProjectData>();
    ResetProjectData(*m_pd);
}

void tst_LedFeedback::newProject_data()
{
    QTest::addColumn<bool>("onlyNamed");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("third");
    QTest::addColumn<QString>("last");
    // 34 is the two fixed entries and the 32 weather flags, modules 41 to 44 with 8 channels each.
    // Nothing else has a name in a new project.
    QTest::newRow("filter on") << true << 34 << "o41-0: Flag Wetterfunktion 0" << "o44-7: Flag Wetterfunktion 31";
    // 962 is the two fixed entries, 192 audio entries (32 slots of 6) and 768 others. The last
    // one, A31-5, is code 1152 + 31 * 6 + 5 = 1343.
    QTest::newRow("filter off") << false << 962 << "o00-0: " << "A31-5: ";
}

void tst_LedFeedback::newProject()
{
    QFETCH(bool, onlyNamed);
    QFETCH(int, count);
    QFETCH(QString, third);
    QFETCH(QString, last);
    const QList<AppFeedbackEntry> entries = ledFeedbackEntries(*m_pd, onlyNamed);
    QCOMPARE(entries.size(), count);
    QCOMPARE(entries[0], (AppFeedbackEntry{QStringLiteral("LED dauernd aus"), 1856}));
    QCOMPARE(entries[1], (AppFeedbackEntry{QStringLiteral("LED dauernd ein"), 1857}));
    QCOMPARE(entries[2].text, third);
    QCOMPARE(entries.last().text, last);
}

void tst_LedFeedback::namedSources()
{
    // Output 43 is module 5, channel 3, because 5 * 8 + 3 = 43; hence the label o05-3.
    m_pd->array_SwitchOutputName[43] = QStringLiteral("Licht Küche");
    m_pd->array_DimmerOutputName[9] = QStringLiteral("Esstisch");
    m_pd->array_UpnpName[3] = QStringLiteral("Wohnzimmer");
    // Two outputs belong to each address: 24 is address 12, channel 0, and its code is 1344 + 24 =
    // 1368.
    m_pd->array_DezOutputName[24] = QStringLiteral("Spots");
    placeBuiltInActuator(*m_pd, 20, 12, QStringLiteral("40Schaltaktor DEZ S/S"));
    m_pd->array_SwitchModuleTechnology[100] = QStringLiteral("00Relais 8");
    m_pd->array_SwitchOutputName[803] = QStringLiteral("Garten");
    const QList<AppFeedbackEntry> entries = ledFeedbackEntries(*m_pd, true);
    QCOMPARE(codeOf(entries, QStringLiteral("o05-3: Licht Küche")), 43);
    QCOMPARE(codeOf(entries, QStringLiteral("d02-1: Esstisch")), 1033);
    QCOMPARE(codeOf(entries, QStringLiteral("i012-0: Spots")), 1368);
    // Slot 3, function 1: 1152 + 3 * 6 + 1 = 1171. The one name given to the slot serves all of
    // its functions.
    QCOMPARE(codeOf(entries, QStringLiteral("A03-1: Wohnzimmer = Transport")), 1171);
    QCOMPARE(codeOf(entries, QStringLiteral("A03-5: Wohnzimmer = Lädt Favorit")), 1175);
    QCOMPARE(codeOf(entries, QStringLiteral("o100-3: Garten")), 803);
    // The families follow each other: switch, built-in actuators, dimmers, audio.
    QVERIFY(findFeedbackEntry(entries, 803) < findFeedbackEntry(entries, 1368));
    // The list is not sorted by code: the actuators come before the dimmers although 1368 is
    // greater than 1033.
    QVERIFY(findFeedbackEntry(entries, 1368) < findFeedbackEntry(entries, 1033));
    QVERIFY(findFeedbackEntry(entries, 1033) < findFeedbackEntry(entries, 1170));
}

// Each case changes the new project, then looks for one text with the
// filter on or off: its code, or -1 when the list must not hold it.
void tst_LedFeedback::entriesByFilter_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("onlyNamed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::newRow("module without technology lists channel 7") << "noTech" << false << "o03-7: " << 31;
    // A motor module has no outputs to report, so it stays out even with the filter off.
    QTest::newRow("motor module lists nothing") << "motor" << false << "o03-0: " << -1;
    QTest::newRow("bus coupler 42 lists channel 0") << "coupler42" << false << "o70-0: " << 560;
    // Technology 42 has only its first channel usable as a switch. A module simply omits the other
    // one, whereas a push button lists it as unusable while the filter is off.
    QTest::newRow("bus coupler 42 has no channel 1") << "coupler42" << false << "o70-1: " << -1;
    QTest::newRow("push button 42, filter off: channel 1 unusable") << "button42" << false << "i005-1: Nicht verwendbar!" << 1355;
    QTest::newRow("push button 42, filter on: no channel 1") << "button42" << true << "i005-1: Nicht verwendbar!" << -1;
    // Address 5 owns output names 10 and 11, so the name at index 10 belongs to channel 0, code
    // 1344 + 10 = 1354.
    QTest::newRow("push button 42, named channel 0") << "button42" << true << "i005-0: Decke" << 1354;
    QTest::newRow("push button 41, filter off") << "button41" << false << "i005-0: Nicht verwendbar!" << 1354;
    QTest::newRow("push button 41, filter on") << "button41" << true << "i005-0: Nicht verwendbar!" << -1;
    QTest::newRow("push button without technology") << "buttonNone" << false << "i005-0: " << -1;
    QTest::newRow("generation 2 adds no actuator") << "generation2" << false << "i005-0: " << -1;
    // The function name follows only a slot that has a name; 1152 + 7 * 6 + 2 = 1196.
    QTest::newRow("unnamed audio slot ends after the colon") << "none" << false << "A07-2: " << 1196;
    QTest::newRow("unnamed audio slot absent with filter") << "none" << true << "A07-2: " << -1;
    QTest::newRow("unnamed dimmer absent with filter") << "none" << true << "d00-0: " << -1;
}

void tst_LedFeedback::entriesByFilter()
{
    QFETCH(QString, setup);
    QFETCH(bool, onlyNamed);
    QFETCH(QString, text);
    QFETCH(int, code);
    ProjectData &pd = *m_pd;
    // The setup "none" matches no branch and leaves the project as reset.
    if (setup == QLatin1String("noTech"))
        pd.array_SwitchModuleTechnology[3] = QString();
    else if (setup == QLatin1String("motor"))
        pd.array_SwitchModuleTechnology[3] = QStringLiteral("05Antrieb 4 x 230 VAC Mk2");
    else if (setup == QLatin1String("coupler42"))
        pd.array_SwitchModuleTechnology[70] = QStringLiteral("42Schaltaktor DEZ S/M");
    else if (setup == QLatin1String("button42")) {
        placeBuiltInActuator(pd, 40, 5, QStringLiteral("42Schaltaktor DEZ S/M"));
        pd.array_DezOutputName[10] = QStringLiteral("Decke");
    } else if (setup == QLatin1String("button41"))
        placeBuiltInActuator(pd, 40, 5, QStringLiteral("41Schaltaktor DEZ M/M"));
    else if (setup == QLatin1String("buttonNone"))
        placeBuiltInActuator(pd, 40, 5, QString());
    else if (setup == QLatin1String("generation2")) {
        placeBuiltInActuator(pd, 40, 5, QStringLiteral("40Schaltaktor DEZ S/S"));
        // Has to come after the helper, which sets generation 3. Everything else stays valid, so
        // the generation alone must keep the actuator out.
        pd.array_KeyGeneration[40] = 2;
    }
    QCOMPARE(codeOf(ledFeedbackEntries(pd, onlyNamed), text), code);
}

void tst_LedFeedback::addressHeldTwiceGivesItsEntriesOnce()
{
    placeBuiltInActuator(*m_pd, 40, 5, QStringLiteral("40Schaltaktor DEZ S/S"));
    // Slots 40 and 300 lie in different combinations, where the same address may be used again.
    placeBuiltInActuator(*m_pd, 300, 5, QStringLiteral("40Schaltaktor DEZ S/S"));
    const QList<AppFeedbackEntry> entries = ledFeedbackEntries(*m_pd, false);
    // One actuator adds its two channels; without merging by address the list would grow by four.
    QCOMPARE(entries.size(), 962 + 2);
    QCOMPARE(std::count(entries.cbegin(), entries.cend(), AppFeedbackEntry{QStringLiteral("i005-0: "), 1354}), 1);
}

void tst_LedFeedback::appListHasNoAudio()
{
    m_pd->array_UpnpName[0] = QStringLiteral("Küche");
    const QList<AppFeedbackEntry> app = appFeedbackEntries(*m_pd, false);
    QCOMPARE(app.size(), 962 - 192);
    // Audio codes run from 1152 to 1343, 192 in all. None of them may appear, even though slot 0
    // has been given a name.
    for (const AppFeedbackEntry &e : app)
        QVERIFY2(e.code < 1152 || e.code > 1343, qPrintable(e.text));
    // Audio closes the LED list, so the app list must equal that list cut off before it, in the
    // same order.
    QCOMPARE(app, ledFeedbackEntries(*m_pd, false).mid(0, 962 - 192));
}

// Actions of input id 9, as "kind:target:value" items; the proposal's code
// and the number of candidates.
void tst_LedFeedback::proposal_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("candidates");
    // Both sources are candidates, but a switch output wins over a dimmer. The two fixed entries
    // are not counted.
    QTest::newRow("output and dimmer: the output") << QStringList{"s:10:2", "d:5:50"} << 10 << 2;
    // The value decides whether a switch action has a state to show. With 12 or 7 there is none,
    // and the proposal falls back to always off.
    QTest::newRow("blind only") << QStringList{"s:10:12"} << 1856 << 0;
    QTest::newRow("thermostat switching is none") << QStringList{"s:10:7"} << 1856 << 0;
    // Play and pause both map to function 1 of the slot: 1152 + 2 * 6 + 1 = 1165.
    QTest::newRow("play/pause on slot 2") << QStringList{"a:2:3"} << 1165 << 1;
    QTest::newRow("play") << QStringList{"a:2:2"} << 1165 << 1;
    // The lowest slot wins, not the action entered first: slot 0 mute gives 1152 + 2, although
    // slot 1 is set before it.
    QTest::newRow("mute on slot 0 before skip on slot 1") << QStringList{"a:1:5", "a:0:9"} << 1154 << 2;
    QTest::newRow("skip back") << QStringList{"a:0:6"} << 1155 << 1;
    QTest::newRow("skip forward") << QStringList{"a:0:5"} << 1156 << 1;
    QTest::newRow("stop is none") << QStringList{"a:0:4"} << 1856 << 0;
    QTest::newRow("volume is none") << QStringList{"a:0:10"} << 1856 << 0;
    QTest::newRow("dimmer before decentral") << QStringList{"t:4:2", "d:0:50"} << 1024 << 2;
    QTest::newRow("dimmer without change is none") << QStringList{"d:0:0"} << 1856 << 0;
    // Value 1 switches the dimmer off and still counts, unlike 0, which means no change.
    QTest::newRow("dimmer off counts") << QStringList{"d:3:1"} << 1027 << 1;
    QTest::newRow("decentral alone") << QStringList{"t:4:4"} << 1348 << 1;
    // Slot 31 starts at 186 (31 * 6), and mute is function 2.
    QTest::newRow("audio before decentral") << QStringList{"t:0:1", "a:31:7"} << 1152 + 186 + 2 << 2;
}

void tst_LedFeedback::proposal()
{
    QFETCH(QStringList, actions);
    QFETCH(int, code);
    QFETCH(int, candidates);
    for (const QString &a : actions) {
        // "d:5:50" becomes target 5 with value 50. The letter picks the matrix, and for dimmers
        // the value goes into the third layer, not the first.
        const QStringList p = a.split(QLatin1Char(':'));
        const int target = p[1].toInt();
        const auto value = std::int16_t(p[2].toInt());
        if (p[0] == QLatin1String("s"))
            m_pd->array_matrix_Tasten_Switch.at(9, target, 0) = value;
        else if (p[0] == QLatin1String("d"))
            m_pd->array_matrix_Tasten_Dimmer.at(9, target, 2) = value;
        else if (p[0] == QLatin1String("a"))
            m_pd->array_matrix_Tasten_Upnp.at(9, target, 0) = value;
        else
            m_pd->array_matrix_Tasten_TASwitch.at(9, target, 0) = value;
    }
    const LedProposal p = proposeLedFeedback(*m_pd, 9);
    QCOMPARE(p.code, code);
    QCOMPARE(p.candidateCount(), candidates);
    // The fixed entries close the candidate list even when the key has no usable action, so last()
    // always finds one here.
    QCOMPARE(p.candidates.last().code, 1857);
    // Another key's actions do not count.
    QCOMPARE(proposeLedFeedback(*m_pd, 10).code, 1856);
}

void tst_LedFeedback::proposalListsEveryCandidate()
{
    // The actions are entered in a different order from the expected list, which shows that the
    // result follows the source families and not the order of entry.
    m_pd->array_matrix_Tasten_Upnp.at(9, 3, 0) = 2;
    m_pd->array_matrix_Tasten_Dimmer.at(9, 5, 2) = 50;
    m_pd->array_matrix_Tasten_TASwitch.at(9, 4, 0) = 2;
    // Output 1000 is module 125, channel 0, and is proposed because switch outputs come first.
    m_pd->array_matrix_Tasten_Switch.at(9, 1000, 0) = 1;
    m_pd->array_SwitchModuleTechnology[125] = QStringLiteral("01Antrieb 4 x 230 VAC");  // no filter here
    m_pd->array_DimmerOutputName[5] = QStringLiteral("Esstisch");
    const LedProposal p = proposeLedFeedback(*m_pd, 9);
    QCOMPARE(p.code, 1000);
    // The actuator is listed ahead of the dimmer, yet the case "dimmer before decentral" proposes
    // the dimmer. The proposal is therefore not just the first entry of this list. Sources without
    // a name are listed too.
    const QList<AppFeedbackEntry> expected{{QStringLiteral("o125-0: "), 1000},
                                           {QStringLiteral("i002-0: "), 1348},
                                           {QStringLiteral("d01-1: Esstisch"), 1029},
                                           {QStringLiteral("A03-1:  = Transport"), 1171},
                                           {QStringLiteral("LED dauernd aus"), 1856},
                                           {QStringLiteral("LED dauernd ein"), 1857}};
    QCOMPARE(p.candidates, expected);
}

QTEST_GUILESS_MAIN(tst_LedFeedback)
#include "tst_ledfeedback.moc"
