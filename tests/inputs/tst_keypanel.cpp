// The key panel's showing of one slot: the preamble, the tail, the address
// boxes, the marking of keys with actions, the highlight and the LED rows.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "fakekeypanelhost.h"
#include "inputs/catalogue/inputmodulerows.h"
#include "inputs/keypanel/keypanelengine.h"
#include "support/scriptedprompts.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::inputs;

// Checks the key panel engine without any widgets: a test writes device data into the project
// arrays, lets the engine show one slot, and reads the result from the engine's state and from a
// fake host. Layout, captions, marking and LED rows are found in KeyPanelState, while address,
// count and lux texts arrive at the host. Showing also writes back to the project, for instance
// the address count, so several tests check the arrays afterwards. The state lives on from one
// showing to the next, and some tests depend on what an earlier device left in it.
class tst_KeyPanel : public QObject {
    Q_OBJECT

private slots:
    void init();

    void slotAddress_data();
    void slotAddress();
    void pushButtonWithoutAddress();
    void socketCoverDisablesTheSearchEntries();
    void ledRowsOfTheThirdAddress_data();
    void ledRowsOfTheThirdAddress();
    void ledRowSettingsAreLoaded();
    void manyKeysInTheLastSlot();
    void groupCaptions_data();
    void groupCaptions();
    void brightnessThreshold_data();
    void brightnessThreshold();
    void inputModuleLayoutByMode_data();
    void inputModuleLayoutByMode();
    void inputModuleWithAllRowsTaken();
    void marking_data();
    void marking();
    void markingAddsTheModuleRow();
    void highlight_data();
    void highlight();
    void highlightMovesTheFocus();
    void receiverText_data();
    void receiverText();
    void typeOutsideTheCatalogue();
    void preambleKeepsWhatRowsSet();
    void actuatorCaption();
    void temperatureSensorOption_data();
    void temperatureSensorOption();
    void thermostatOfTheSlot();
    void paletteOpen();
    void edgeAndStaticTooltips();

private:
    // Places a device into slot s of combination 3 and shows it.
    KeyPanelState &show(int slot, int type, const QString &address = QString(), const QString &count = QString());
    // A combination has 16 slots, so slot 6 of combination 3 is index 54. The value must agree
    // with CurrentCombination as set in init().
    int slotIndex(int slot) const { return 3 * 16 + slot; }

    test::ScriptedPrompts m_prompts;
    std::unique_ptr<ProjectData> m_pd;
    std::unique_ptr<test::FakeKeyPanelHost> m_host;
    // Built on the project data and the host, and declared after them: members are destroyed in
    // reverse order, so the engine goes first.
    std::unique_ptr<KeyPanelEngine> m_panel;
};

// Qt Test calls this before each data row as well, so no row sees the arrays or the panel state of
// another. The engine is made last because it is given the new data and the new host.
void tst_KeyPanel::init()
{
    m_pd = std::make_unique<ProjectData>();
    ResetProjectData(*m_pd);
    m_pd->CurrentCombination = 3;
    m_host = std::make_unique<test::FakeKeyPanelHost>();
    m_panel = std::make_unique<KeyPanelEngine>(*m_pd, *m_host);
}

// Generation, thermostat and matrix entries must be set before the call, since the engine reads
// them while showing. The returned reference is to the engine's live state: a later call changes
// what an earlier reference shows, so checks on one device come before the next is shown.
KeyPanelState &tst_KeyPanel::show(int slot, int type, const QString &address, const QString &count)
{
    const int index = slotIndex(slot);
    m_pd->array_TasterTyp[index] = std::int16_t(type);
    m_pd->array_TasterAdresse[index] = address;
    m_pd->array_AnzahlAdresse[index] = count;
    m_panel->ShowDeviceKeyPanel(slot);
    return m_panel->state();
}

// The range runs from the address to address + count - 1, so address 0 with count 6 gives 0...5,
// and a count of 1 gives the bare number.
void tst_KeyPanel::slotAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("range");
    QTest::newRow("two addresses") << "12" << "2" << "12...13";
    QTest::newRow("one address") << "12" << "1" << "12";
    QTest::newRow("six from zero") << "0" << "6" << "0...5";
    QTest::newRow("no address") << "" << "2" << "";
    QTest::newRow("no count") << "12" << "" << "";
    // An address above 255 is treated like a missing one, and the range stays empty although a
    // count is given.
    QTest::newRow("address beyond 255 counts as none") << "300" << "2" << "";
    QTest::newRow("address that is no number") << "x1" << "1" << "";
}

void tst_KeyPanel::slotAddress()
{
    QFETCH(QString, address);
    QFETCH(QString, count);
    QFETCH(QString, range);
    m_pd->array_TasterAdresse[slotIndex(2)] = address;
    m_pd->array_AnzahlAdresse[slotIndex(2)] = count;
    m_panel->ShowSlotAddress(slotIndex(2));
    QCOMPARE(m_host->Text4, range);
    // The count is passed on as it is stored, even when no range can be formed from it.
    QCOMPARE(m_host->Text5, count);
}

void tst_KeyPanel::pushButtonWithoutAddress()
{
    // Without an address the showing raises generation 0 to 2, enters a count of 1 and marks the
    // project as modified. With an address generation 0 stays, as the rows of
    // temperatureSensorOption() show.
    m_pd->array_KeyGeneration[slotIndex(6)] = 0;
    const KeyPanelState &s = show(6, 2);
    QCOMPARE(m_pd->array_KeyGeneration[slotIndex(6)], std::int16_t(2));
    QCOMPARE(m_pd->array_AnzahlAdresse[slotIndex(6)], QStringLiteral("1"));
    QCOMPARE(m_pd->ProjectModified, std::int16_t(1));
    const QList<GenerationItem> four = {{QStringLiteral("Taster-Generation Mk1 mit blauen LED"), 0},
                                        {QStringLiteral("Taster-Generation Mk1 mit RGB-LED"), 1},
                                        {QStringLiteral("Taster-Generation Mk2 mit RGB-LED"), 2},
                                        {QStringLiteral("Taster-Generation Mk2 mit RGB-LED und eingebautem Schaltaktor"), 3}};
    QCOMPARE(s.Combo5Items, four);
    QCOMPARE(s.Combo5Index, 2);
    QVERIFY(s.Combo5Visible && s.generationCompareVisible);
    QVERIFY(s.tempsensorVisible);
    QVERIFY(!s.Command27Visible);
    // The caption is set even though the button is hidden for generation 2.
    QCOMPARE(s.Command27Caption, QStringLiteral("Eigenschaften Schaltaktor"));
    QCOMPARE(s.TTxt[2].at, (Twips{360, 2760}));
    // The LED list stands 360 twips below the text box of the same key, at 2760 + 360 = 3120.
    QCOMPARE(s.Combo_LED[2].at, (Twips{360, 3120}));
    QCOMPARE(s.invertPicture, 1);
    QCOMPARE(m_host->slotMarker, QPoint(1800, 960));
    QCOMPARE(m_host->Text4, QString());
    QCOMPARE(m_host->Label3, m_host->toolTip);
}

void tst_KeyPanel::socketCoverDisablesTheSearchEntries()
{
    // A device with search entries is shown first, so that the disabled entries further down are
    // the work of the cover and not a starting value.
    show(0, 30, QStringLiteral("7"), QStringLiteral("2"));
    QVERIFY(m_panel->state().mnuRucksuchEnabled);
    const KeyPanelState &s = show(1, 33, QStringLiteral("9"), QStringLiteral("1"));
    // The count passed in was 1. The cover has no keys, so the showing overwrites it with 0.
    QCOMPARE(m_pd->array_AnzahlAdresse[slotIndex(1)], QStringLiteral("0"));
    QVERIFY(!s.mnuRucksuchEnabled);
    QVERIFY(!s.mnuTXTsuchEnabled);
    QVERIFY(!s.Combo5Visible);
    for (const KeyTextBox &t : s.TTxt)
        QVERIFY(!t.visible);
    // The empty slot leaves the entry as the cover left it.
    show(2, 80);
    QVERIFY(!m_panel->state().mnuRucksuchEnabled);
    QCOMPARE(m_host->Label3, QStringLiteral("Leer"));
    QCOMPARE(m_pd->array_AnzahlAdresse[slotIndex(2)], QStringLiteral("0"));
}

// There are 8 LED entries to a slot and 128 to a combination. Types 40 and 78 skip the slot's own
// eight: slot 3 of combination 3 begins at 408, so row 2 is 418 for them and 410 for type 39.
void tst_KeyPanel::ledRowsOfTheThirdAddress_data()
{
    QTest::addColumn<int>("combination");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("entryOfRow2");  // -1: no entry, the row is disabled
    QTest::newRow("40 in slot 3") << 3 << 3 << 40 << 3 * 128 + 3 * 8 + 10;
    QTest::newRow("78 in slot 3") << 3 << 3 << 78 << 3 * 128 + 3 * 8 + 10;
    QTest::newRow("39 uses its own entries") << 3 << 3 << 39 << 3 * 128 + 3 * 8 + 2;
    // 3 * 128 + 15 * 8 + 10 is 514, which is already row 2 of slot 0 in combination 4.
    QTest::newRow("40 in slot 15 reaches the next combination") << 3 << 15 << 40 << 4 * 128 + 2;
    // 255 * 128 + 15 * 8 + 10 is 32770, past the last entry 32767. The row then has entry -1 and
    // is disabled but stays visible. The push button in the next line still fits with 32762.
    QTest::newRow("40 in the very last slot") << 255 << 15 << 40 << -1;
    QTest::newRow("push button in the very last slot") << 255 << 15 << 6 << 32767 - 5;
}

void tst_KeyPanel::ledRowsOfTheThirdAddress()
{
    QFETCH(int, combination);
    QFETCH(int, slot);
    QFETCH(int, type);
    QFETCH(int, entryOfRow2);
    m_pd->CurrentCombination = std::int16_t(combination);
    const int index = combination * 16 + slot;
    m_pd->array_TasterTyp[index] = std::int16_t(type);
    m_pd->array_TasterAdresse[index] = QStringLiteral("20");
    m_panel->ShowDeviceKeyPanel(slot);
    const KeyPanelState &s = m_panel->state();
    const LedRow &row = s.Combo_LED[2];
    QVERIFY(row.visible);
    QCOMPARE(row.entry, entryOfRow2);
    QCOMPARE(m_panel->ledRowEntry(2), entryOfRow2);
    QCOMPARE(row.enabled, entryOfRow2 >= 0);
    // Only these two types get the count of 4 and the extra key 8 for the heating valve, whatever
    // the count was before.
    if (type == 40 || type == 78) {
        QCOMPARE(m_pd->array_AnzahlAdresse[index], QStringLiteral("4"));
        QVERIFY(s.Command15[8].visible);
        QCOMPARE(s.Command15[8].caption, QStringLiteral("Heizventil verknüpfen"));
        QCOMPARE(s.Label[0].caption, QStringLiteral("Absenkung: Aus = Nein, Ein = Ja"));
        QCOMPARE(row.at, (Twips{9960, 720}));
    }
}

void tst_KeyPanel::ledRowSettingsAreLoaded()
{
    // Slot 4 begins at entry 416. Type 40 reads row 1 from 425 and type 14 reads it from 417, so
    // the two sets of values below belong to different devices in the same slot.
    const int base = 3 * 128 + 4 * 8;
    m_pd->array_LedFeedback[base + 8 + 1] = LedAlwaysOn;
    m_pd->array_LedInvert[base + 8 + 1] = 1;
    m_pd->array_LedBlinkOn[base + 8 + 1] = 1;
    m_pd->array_LedBrightOn[base + 8 + 1] = 7;
    m_pd->array_LedFeedback[base + 1] = 2000;  // not in the read-only list
    m_pd->array_LedBlinkOff[base + 1] = 1;

    const LedRow &thermo = show(4, 40, QStringLiteral("20")).Combo_LED[1];
    QCOMPARE(thermo.listIndex, 1);
    QCOMPARE(thermo.invertBack, InvertedGrey);
    // The blink flag decides the fill: the on bar, with its flag set, gets 4, and the off bar,
    // without it, gets 1. For the second device it is the off bar that blinks.
    QCOMPARE(thermo.barOnFill, 4);
    QCOMPARE(thermo.barOffFill, 1);
    QCOMPARE(thermo.brightOn, std::int16_t(7));
    // The invert button begins exactly at the right edge of the LED list.
    QCOMPARE(thermo.invertAt, (Twips{9960 + LedListWidth, 2400}));

    // This showing overwrites the row that thermo refers to, so the checks on thermo have to be
    // finished by now.
    const LedRow &button = show(4, 14, QStringLiteral("20")).Combo_LED[1];
    // A code that is not in the list keeps its value, and only the displayed index falls back to
    // 0.
    QCOMPARE(button.feedbackCode, std::int16_t(2000));
    QCOMPARE(button.listIndex, 0);
    QCOMPARE(button.invertBack, SystemColourButtonFace);
    QCOMPARE(button.barOffFill, 4);
}

void tst_KeyPanel::manyKeysInTheLastSlot()
{
    // A 24-key device where it cannot stand: its keys past the last key
    // entry have no text and nothing to store into.
    m_pd->CurrentCombination = 255;
    // 255 * 16 + 15 is 4095, the last device index. With eight texts to a slot its key 7 has entry
    // 4095 * 8 + 7 = 32767, and key 8 would need 32768.
    m_pd->array_TasterTyp[4095] = 70;
    m_pd->array_TasterText[32767] = QStringLiteral("last");
    m_panel->ShowDeviceKeyPanel(15);
    const KeyPanelState &s = m_panel->state();
    QCOMPARE(s.TTxt[7].entry, 32767);
    QCOMPARE(s.TTxt[7].text, QStringLiteral("last"));
    QCOMPARE(s.TTxt[8].entry, -1);
    QCOMPARE(s.TTxt[23].text, QString());
    // Keys without an entry are still drawn. Code that stores a text has to look at the entry
    // first and must not go by visibility.
    QVERIFY(s.TTxt[23].visible);
}

// The caption is address * 4 + key in two hexadecimal digits. Address 12 starts at 48, which is
// 30, and its key 23 gives 71, which is 47.
void tst_KeyPanel::groupCaptions_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("captions");
    QStringList at12;
    for (const char *c : {"30", "31", "32", "33", "34", "35", "36", "37", "38", "39", "3A", "3B", "3C", "3D", "3E",
                          "3F", "40", "41", "42", "43", "44", "45", "46", "47"})
        at12 << QStringLiteral("GR ") + QLatin1String(c);
    QStringList at0;
    for (const char *c : {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "0A", "0B", "0C", "0D", "0E",
                          "0F", "10", "11", "12", "13", "14", "15", "16", "17"})
        at0 << QStringLiteral("GR ") + QLatin1String(c);
    QStringList none;
    // Without an address there is no group to compute, so the caption is the plain key number.
    for (int k = 0; k < 24; ++k)
        none << QString::number(k);
    QTest::newRow("address 12") << "12" << at12;
    QTest::newRow("address 0") << "0" << at0;
    QTest::newRow("no address") << "" << none;
}

void tst_KeyPanel::groupCaptions()
{
    QFETCH(QString, address);
    QFETCH(QStringList, captions);
    // Address 0 is a real address and must not be taken for a missing one, which is why both have
    // a data row.
    const KeyPanelState &s = show(0, 79, address);
    QStringList shown;
    for (const KeyButton &b : s.Command15) {
        QVERIFY(b.visible);
        shown << b.caption;
    }
    QCOMPARE(shown, captions);
    QVERIFY(s.mnuRucksuchEnabled);
}

// The lux value is the threshold times 8 for types 89 and 103 and times 2 for type 118, so 100
// becomes 800 or 200.
void tst_KeyPanel::brightnessThreshold_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("threshold");
    QTest::addColumn<QString>("lux");
    QTest::addColumn<bool>("shown");
    QTest::newRow("89 at 100") << 89 << 100 << "800" << true;
    QTest::newRow("118 at 100") << 118 << 100 << "200" << true;
    QTest::newRow("89 at 255") << 89 << 255 << "2040" << true;
    QTest::newRow("118 at 255") << 118 << 255 << "510" << true;
    QTest::newRow("103 at 10") << 103 << 10 << "80" << true;
    // For other types the text box keeps what it held and the threshold controls stay hidden, but
    // the slider still receives the stored value.
    QTest::newRow("other types leave the lux box") << 88 << 10 << "(untouched)" << false;
}

void tst_KeyPanel::brightnessThreshold()
{
    QFETCH(int, type);
    QFETCH(int, threshold);
    QFETCH(QString, lux);
    QFETCH(bool, shown);
    m_pd->array_RadioLuxThreshold[slotIndex(1)] = std::int16_t(threshold);
    show(1, type, QStringLiteral("30"));
    QCOMPARE(m_host->Text20, lux);
    QCOMPARE(m_host->Slider20, threshold);
    QCOMPARE(m_host->thresholdVisible, shown);
    QVERIFY(m_host->radioFieldsVisible);
    if (shown) {
        QCOMPARE(m_host->sliderAt, QPoint(9960, 800));
        QCOMPARE(m_host->thresholdTextAt, QPoint(12840, 800));
    }
}

// The mode comes from the parameter row whose address matches the device. Static and empty modes
// give 4 buttons and one address. Other modes, and a module with no row, give the edge layout with
// 8 buttons and two addresses. An empty mode is thus not the same as a missing row.
void tst_KeyPanel::inputModuleLayoutByMode_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("mode");  // "-": no row
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("range");
    QTest::addColumn<int>("buttons");
    QTest::newRow("no address") << "" << "-" << "2" << "" << 8;
    QTest::newRow("address without row") << "12" << "-" << "2" << "12...13" << 8;
    QTest::newRow("empty mode") << "12" << "" << "1" << "12" << 4;
    QTest::newRow("static") << "12" << "Statisch" << "1" << "12" << 4;
    QTest::newRow("edges") << "12" << "Flanke" << "2" << "12...13" << 8;
    QTest::newRow("any other mode") << "12" << "x" << "2" << "12...13" << 8;
}

void tst_KeyPanel::inputModuleLayoutByMode()
{
    QFETCH(QString, address);
    QFETCH(QString, mode);
    QFETCH(QString, count);
    QFETCH(QString, range);
    QFETCH(int, buttons);
    if (mode != QStringLiteral("-")) {
        // Row 5 has no relation to slot 0, so the engine can find it only by the address.
        m_pd->array_InModuleAddress[5] = address;
        m_pd->array_InModuleInputMode[5] = mode;
    }
    // The count of 1 passed in is just a starting value; the layout replaces it with 1 or 2
    // according to the mode.
    const KeyPanelState &s = show(0, 139, address, QStringLiteral("1"));
    QCOMPARE(m_pd->array_AnzahlAdresse[slotIndex(0)], count);
    QCOMPARE(m_host->Text4, range);
    int shown = 0;
    for (const KeyButton &b : s.Command15)
        shown += b.visible ? 1 : 0;
    QCOMPARE(shown, buttons);
    QVERIFY(s.parametersVisible && s.tempsensorVisible);
    QVERIFY(s.parametersEnabled);
    QCOMPARE(s.mnuRucksuchEnabled, buttons == 4);
    QCOMPARE(s.Label[0].caption, QStringLiteral("Rückmeldung über LED-Ausgang"));
    // Showing creates no row.
    QCOMPARE(FindInputModuleParameterRow(*m_pd, address) >= 0, mode != QStringLiteral("-"));
}

void tst_KeyPanel::inputModuleWithAllRowsTaken()
{
    // The addresses begin at 100, so every row is taken and none belongs to address 12.
    for (int r = 0; r < model::InModuleSets; ++r)
        m_pd->array_InModuleAddress[r] = QStringLiteral("%1").arg(100 + r);
    // Key 3 of address 12 is input 51. A key with an action would normally get its module a row,
    // but here no free one is left. Marking must still work, with the edge layout: button 3 and
    // text box 3 / 2 = 1.
    m_pd->array_matrix_Tasten_Timer.at(12 * 4 + 3, 0) = 1;
    const KeyPanelState &s = show(0, 139, QStringLiteral("12"), QStringLiteral("2"));
    QCOMPARE(FindInputModuleParameterRow(*m_pd, QStringLiteral("12")), -1);
    QVERIFY(s.Command15[3].bold);
    QVERIFY(s.TTxt[1].bold);
    QVERIFY(!s.TTxt[3].bold);
    QCOMPARE(m_host->Text5, QStringLiteral("2"));
}

// One matrix entry is set for each row, and the two last columns name the button and the text box
// that must turn bold. Plain push buttons mark the text only, while modules with an input button
// for the key mark both.
void tst_KeyPanel::marking_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("matrix");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("plane");
    QTest::addColumn<int>("boldButton");  // -1 none
    QTest::addColumn<int>("boldText");    // -1 none
    QTest::newRow("push button, switch plane 0") << 2 << "10" << "1" << "switch" << 2 << 0 << -1 << 2;
    // Only plane 0 of the switch matrix marks a key. Planes 1 and 2, like a volume alone, must
    // leave it unmarked, whereas plane 3 of the dimmer matrix is enough by itself.
    QTest::newRow("switch plane 1 alone") << 2 << "10" << "1" << "switch" << 2 << 1 << -1 << -1;
    QTest::newRow("switch plane 2 alone") << 2 << "10" << "1" << "switch" << 2 << 2 << -1 << -1;
    QTest::newRow("decentral plane 1 alone") << 2 << "10" << "1" << "dez" << 2 << 1 << -1 << -1;
    QTest::newRow("volume alone") << 2 << "10" << "1" << "volume" << 2 << 0 << -1 << -1;
    QTest::newRow("dimmer plane 3") << 2 << "10" << "1" << "dimmer" << 2 << 3 << -1 << 2;
    QTest::newRow("clock selection") << 14 << "10" << "1" << "msa" << 0 << 0 << -1 << 0;
    QTest::newRow("audio") << 14 << "10" << "1" << "upnp" << 1 << 0 << -1 << 1;
    QTest::newRow("function module") << 14 << "10" << "1" << "template" << 3 << 0 << -1 << 3;
    // On the 8-input module two edge keys share one text box, so key 5 marks box 5 / 2 = 2. Static
    // keys count from 16, so key 17 marks box 1.
    QTest::newRow("8-input module edge key") << 72 << "10" << "6" << "switch" << 5 << 0 << 5 << 2;
    QTest::newRow("8-input module static key") << 72 << "10" << "6" << "switch" << 17 << 0 << 17 << 1;
    QTest::newRow("8-in-8-out static key") << 94 << "10" << "6" << "timer" << 21 << 0 << 21 << 5;
    QTest::newRow("motion detector falling edge") << 45 << "10" << "2" << "switch" << 3 << 0 << 3 << 1;
    QTest::newRow("room sensor valve key") << 40 << "10" << "4" << "switch" << 8 << 0 << 8 << 8;
    QTest::newRow("camera key") << 110 << "10" << "1" << "switch" << 2 << 0 << 2 << 2;
    QTest::newRow("second address of a 6-fold") << 26 << "10" << "2" << "switch" << 6 << 0 << -1 << 6;
    // With count 1 the device covers the inputs 40 to 43. Key 5 is input 45, which belongs to
    // address 11, so nothing may be marked.
    QTest::newRow("beyond the address count") << 2 << "10" << "1" << "switch" << 5 << 0 << -1 << -1;
    QTest::newRow("without address") << 2 << "" << "1" << "switch" << 2 << 0 << -1 << -1;
    // 255 * 4 + 3 is input 1023. The count of 2 would lead on to address 256, and the marking has
    // to stop before it.
    QTest::newRow("last input id") << 26 << "255" << "2" << "switch" << 3 << 0 << -1 << 3;
}

void tst_KeyPanel::marking()
{
    QFETCH(int, type);
    QFETCH(QString, address);
    QFETCH(QString, count);
    QFETCH(QString, matrix);
    QFETCH(int, key);
    QFETCH(int, plane);
    QFETCH(int, boldButton);
    QFETCH(int, boldText);
    // For the row without an address the action is placed at address 10, so that the matrix is not
    // empty and the missing address alone keeps the key unmarked.
    const int id = (address.isEmpty() ? 10 : address.toInt()) * 4 + key;
    ProjectData &pd = *m_pd;
    if (matrix == QStringLiteral("switch"))
        pd.array_matrix_Tasten_Switch.at(id, 700, plane) = 1;
    else if (matrix == QStringLiteral("dez"))
        pd.array_matrix_Tasten_TASwitch.at(id, 300, plane) = 1;
    else if (matrix == QStringLiteral("volume"))
        pd.array_volume_Tasten_Upnp.at(id, 4) = 50;
    else if (matrix == QStringLiteral("dimmer"))
        pd.array_matrix_Tasten_Dimmer.at(id, 127, plane) = 1;
    else if (matrix == QStringLiteral("msa"))
        pd.array_matrix_Tasten_MSA.at(id, 3) = 1;
    else if (matrix == QStringLiteral("upnp"))
        pd.array_matrix_Tasten_Upnp.at(id, 31) = 1;
    else if (matrix == QStringLiteral("template"))
        pd.array_matrix_Tasten_Template.at(id, 63) = 1;
    else if (matrix == QStringLiteral("timer"))
        pd.array_matrix_Tasten_Timer.at(id, 0) = 1;
    const KeyPanelState &s = show(0, type, address, count);
    // Going through all 24 places also catches a second key that is marked by mistake.
    for (int i = 0; i < 24; ++i) {
        QCOMPARE(s.Command15[i].bold, i == boldButton);
        QCOMPARE(s.TTxt[i].bold, i == boldText);
    }
}

// Here the showing does write a row: key 3 of address 12 (input 51) has an action and the module
// has no parameters yet, so a row with default texts is created. Without any action no row
// appears, as inputModuleLayoutByMode() checks.
void tst_KeyPanel::markingAddsTheModuleRow()
{
    m_pd->array_matrix_Tasten_Switch.at(12 * 4 + 3, 0, 0) = 1;
    const KeyPanelState &s = show(0, 139, QStringLiteral("12"), QStringLiteral("1"));
    const int row = FindInputModuleParameterRow(*m_pd, QStringLiteral("12"));
    QVERIFY(row >= 0);
    QCOMPARE(m_pd->array_InModuleInputMode[row], QStringLiteral("Flanke"));
    QCOMPARE(m_pd->array_InModuleFilter[row], QStringLiteral("Lang = 8ms"));
    QCOMPARE(m_pd->array_InModuleSensorType[row], QStringLiteral("Wird nicht benötigt"));
    QVERIFY(s.Command15[3].bold);
    QVERIFY(s.TTxt[1].bold);

    // The same input now marks another box: box 1 in the edge layout, where keys 2 and 3 share it,
    // and box 3 in the static layout, where each key has its own.
    m_pd->array_InModuleInputMode[row] = QStringLiteral("Statisch");
    const KeyPanelState &again = show(0, 139, QStringLiteral("12"), QStringLiteral("1"));
    QVERIFY(again.TTxt[3].bold);
    QVERIFY(!again.TTxt[1].bold);
}

// Keys map to text boxes as in the marking: key 5 of type 72 goes to box 2, and static key 21 to
// 21 - 16 = 5. Key numbers from 24 on are outside the panel and change nothing.
void tst_KeyPanel::highlight_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("box");  // -1: the highlight stays as it was
    QTest::newRow("push button") << 30 << 5 << 5;
    QTest::newRow("motion detector") << 45 << 3 << 1;
    QTest::newRow("8-input falling edge") << 72 << 5 << 2;
    QTest::newRow("8-input static") << 72 << 21 << 5;
    QTest::newRow("module without row takes edges") << 139 << 5 << 2;
    QTest::newRow("no key") << 30 << 255 << -1;
    QTest::newRow("key 24") << 30 << 24 << -1;
}

void tst_KeyPanel::highlight()
{
    QFETCH(int, type);
    QFETCH(int, key);
    QFETCH(int, box);
    show(0, type, QStringLiteral("10"));
    // Key 7 is highlighted first so that the next call has something to move, or to leave alone
    // when its key is not valid.
    m_panel->HighlightSelectedKey(7);
    m_panel->HighlightSelectedKey(key);
    const int expected = box >= 0 ? box : m_panel->textBoxOfKey(7);
    // Exactly one box may be yellow, so a new highlight has to clear the one before.
    for (int i = 0; i < 24; ++i)
        QCOMPARE(m_panel->state().TTxt[i].back, i == expected ? HighlightYellow : SystemColourWindowBackground);
    m_panel->ResetKeyPanelSelection(0);
    for (const KeyTextBox &t : m_panel->state().TTxt)
        QCOMPARE(t.back, SystemColourWindowBackground);
}

// The focus goes to the text box of the key. If the key has no box, the host is asked to focus its
// close button instead, so one of the two happens.
void tst_KeyPanel::highlightMovesTheFocus()
{
    show(0, 2, QStringLiteral("10"));
    m_panel->HighlightSelectedKey(2);
    QCOMPARE(m_panel->state().focusText, 2);
    QCOMPARE(m_host->closeFocusRequests, 0);
    // Set back by hand; otherwise the 2 from the first call would hide whether the next call
    // touches the focus.
    m_panel->state().focusText = -1;
    m_panel->HighlightSelectedKey(0);  // key 0 has no text box on a 1-fold button
    QCOMPARE(m_panel->state().focusText, -1);
    QCOMPARE(m_host->closeFocusRequests, 1);
    // With the app properties open a highlight must neither take the focus nor ask for the close
    // button.
    m_host->appProperties = true;
    m_panel->HighlightSelectedKey(2);
    QCOMPARE(m_panel->state().focusText, -1);
    QCOMPARE(m_host->closeFocusRequests, 1);
    // Resetting the selection with -1 asks for the close button even while the app properties are
    // open, so the counter goes to 2.
    m_panel->ResetKeyPanelSelection(-1);
    QCOMPARE(m_host->closeFocusRequests, 2);
}

// The text depends on the receiver number and its flag. Flag 1 and flag 0 give the two wordings,
// any other flag leaves the box alone, and receiver 255 means none and empties it.
void tst_KeyPanel::receiverText_data()
{
    QTest::addColumn<int>("receiver");
    QTest::addColumn<int>("flag");
    QTest::addColumn<QString>("text");
    QTest::newRow("enabled") << 3 << 1 << "Zephyr 3: Keller - AKTIVIERT";
    QTest::newRow("not enabled") << 3 << 0 << "Zephyr 3: Keller - NICHT AKTIVIERT";
    QTest::newRow("other flag keeps the box") << 3 << 2 << "before";
    QTest::newRow("no receiver empties the box") << 255 << 1 << "";
}

void tst_KeyPanel::receiverText()
{
    QFETCH(int, receiver);
    QFETCH(int, flag);
    QFETCH(QString, text);
    m_pd->array_RadioReceiverName[3] = QStringLiteral("Keller");
    m_pd->array_RadioReceiverEnabled[3] = std::uint8_t(flag);
    m_pd->array_RadioReceiver[slotIndex(4)] = std::int16_t(receiver);
    m_pd->array_RadioSenderId[slotIndex(4)] = QStringLiteral("0081A2B3");
    // A known old text makes it possible to tell an untouched box from an emptied one.
    m_host->Text9 = QStringLiteral("before");
    show(4, 84, QStringLiteral("40"));
    QCOMPARE(m_host->Text9, text);
    // The sender id is loaded in every case, also when there is no receiver.
    QCOMPARE(m_host->Text8, QStringLiteral("0081A2B3"));
}

// An unknown type is drawn as the empty slot, type 80, but its data is left alone: count 4 stays
// and address 9 still shows 9...12. A real type 80 would have its count set to 0.
void tst_KeyPanel::typeOutsideTheCatalogue()
{
    show(0, 30, QStringLiteral("7"), QStringLiteral("2"));
    const KeyPanelState &s = show(1, 200, QStringLiteral("9"), QStringLiteral("4"));
    QCOMPARE(s.pictureType, 80);
    QCOMPARE(m_host->Label3, QStringLiteral("Leer"));
    QCOMPARE(m_pd->array_AnzahlAdresse[slotIndex(1)], QStringLiteral("4"));
    QCOMPARE(m_host->Text4, QStringLiteral("9...12"));
    // Still enabled from the type 30 device shown before, because an unknown type does not set
    // this entry.
    QVERIFY(s.mnuRucksuchEnabled);
    for (const KeyTextBox &t : s.TTxt)
        QVERIFY(!t.visible);
    QCOMPARE(s.DeviceCapabilities, QString());
}

// The engine does not reset everything between devices. Sizes and texts that the new device does
// not set stay as they were, so code reading the state should look at visibility first.
void tst_KeyPanel::preambleKeepsWhatRowsSet()
{
    show(0, 45, QStringLiteral("10"));
    const KeyPanelState &s = show(1, 41, QStringLiteral("11"));
    QCOMPARE(s.Command15[0].width, std::int16_t(2775));
    QCOMPARE(s.Command15[1].width, std::int16_t(2775));
    QVERIFY(!s.Command15[2].visible && !s.Command15[3].visible);
    // Buttons that a row does not touch keep the size of the earlier one.
    QCOMPARE(s.Command15[3].width, std::int16_t(1360));
    show(2, 39, QStringLiteral("12"));
    QCOMPARE(s.Command15[0].caption, QStringLiteral("Heizventil verknüpfen"));
    QCOMPARE(s.Command15[0].toolTip, QStringLiteral("Ereignis  solange Eingang aktiv"));
    // Texts of keys 8 and later stay from the device that loaded them.
    m_pd->array_TasterText[3 * 128 + 9] = QStringLiteral("Taste 9");
    // Key 9 of slot 0 reads entry 3 * 128 + 9, which is also key 1 of slot 1, because a 24-key
    // device runs on over the entries of the following slots.
    show(0, 70, QStringLiteral("10"));
    QCOMPARE(s.TTxt[9].text, QStringLiteral("Taste 9"));
    m_pd->array_TasterText[3 * 128 + 9] = QStringLiteral("changed");
    // A small push button does not reload text 9. The hidden box therefore still holds the old
    // words although the project data has changed.
    show(0, 2, QStringLiteral("10"));
    QCOMPARE(s.TTxt[9].text, QStringLiteral("Taste 9"));
    QVERIFY(!s.TTxt[9].visible);
}

// The technology text is looked up by the device address, here 12. Its first two characters are
// dropped and the rest follows the line break in the caption.
void tst_KeyPanel::actuatorCaption()
{
    m_pd->array_DezModuleTechnology[12] = QStringLiteral("41Schaltaktor DEZ mit langem Namen");
    m_pd->array_KeyGeneration[slotIndex(0)] = 3;
    const KeyPanelState &s = show(0, 6, QStringLiteral("12"), QStringLiteral("1"));
    QCOMPARE(s.Command27Caption, QStringLiteral("Eigenschaften\r\nSchaltaktor DEZ mit langem Namen"));
    QVERIFY(s.Command27Visible);
    QCOMPARE(s.Combo5Index, 3);
    // Generation 3 is the one with the built-in actuator. After the change to generation 1 the
    // button has to disappear again.
    m_pd->array_KeyGeneration[slotIndex(0)] = 1;
    show(0, 6, QStringLiteral("12"), QStringLiteral("1"));
    QVERIFY(!s.Command27Visible);
}

// A choice count of 0 means that the generation list is hidden and the sensor option does not
// follow the generation, as with types 120 and 68. For types 6 and 96 the sensor option needs
// generation 1 or higher.
void tst_KeyPanel::temperatureSensorOption_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("generation");
    QTest::addColumn<bool>("sensor");
    QTest::addColumn<bool>("convert");
    QTest::addColumn<int>("choices");
    QTest::newRow("push button generation 0") << 6 << 0 << false << false << 4;
    QTest::newRow("push button generation 1") << 6 << 1 << true << false << 4;
    QTest::newRow("F50 whatever the generation") << 120 << 0 << true << false << 0;
    QTest::newRow("first-generation module") << 68 << 0 << true << false << 0;
    QTest::newRow("Arteor generation 0") << 96 << 0 << false << false << 2;
    QTest::newRow("Arteor generation 1") << 96 << 1 << true << false << 2;
    QTest::newRow("virtual thermostat") << 95 << 0 << true << false << 0;
    QTest::newRow("room sensor converts") << 39 << 0 << false << true << 0;
    QTest::newRow("Velour has no option") << 91 << 2 << false << false << 0;
}

void tst_KeyPanel::temperatureSensorOption()
{
    QFETCH(int, type);
    QFETCH(int, generation);
    QFETCH(bool, sensor);
    QFETCH(bool, convert);
    QFETCH(int, choices);
    m_pd->array_KeyGeneration[slotIndex(3)] = std::int16_t(generation);
    const KeyPanelState &s = show(3, type, QStringLiteral("14"), QStringLiteral("1"));
    QCOMPARE(s.tempsensorVisible, sensor);
    QCOMPARE(s.Command36Visible, convert);
    QCOMPARE(s.Combo5Visible, choices > 0);
    if (choices > 0) {
        QCOMPARE(s.Combo5Items.size(), choices);
        QCOMPARE(s.Combo5Index, generation);
    }
    // The invert picture depends on the generation alone, even for types that offer no generation
    // list.
    QCOMPARE(s.invertPicture, generation == 0 ? 0 : 1);
}

// Two thermostat sets name address 14, and the lower one is marked as not used. The first showing
// stops at set 4, frees it and offers the sensor as unused; only the second showing gets through
// to set 6.
void tst_KeyPanel::thermostatOfTheSlot()
{
    m_pd->array_ThermoAddress[4] = QStringLiteral("14");
    m_pd->array_ThermoUsed[4] = QStringLiteral("0");
    m_pd->array_ThermoSens1[4] = QStringLiteral("Thermo-Adresse 14: Wohnen");
    m_pd->array_ThermoAddress[6] = QStringLiteral("14");
    m_pd->array_ThermoUsed[6] = QStringLiteral("1");
    m_pd->array_ThermoTitle[6] = QStringLiteral("Wohnen");
    m_pd->array_ThermoSelfHeatingCompensation[6] = QStringLiteral("0.5");
    m_pd->array_KeyGeneration[slotIndex(3)] = 2;

    // The lower set names the address but is not in use: it is freed.
    KeyPanelState &s = show(3, 6, QStringLiteral("14"), QStringLiteral("1"));
    QCOMPARE(m_pd->CurrentThermostat, std::int16_t(4));
    QCOMPARE(m_pd->array_ThermoAddress[4], QString());
    QCOMPARE(m_pd->array_ThermoSens1[4], QString());
    QCOMPARE(s.tempsensorBack, SystemColourButtonFace);
    QVERIFY(s.tempsensorCaption.startsWith(QStringLiteral("Temperatursensor verwenden\r\n")));
    // Freeing a set changes what the slot picture has to show, so a redraw must have been
    // requested.
    QVERIFY(m_host->slotPictureRedraws > 0);

    // Next time the set in use is found.
    show(3, 6, QStringLiteral("14"), QStringLiteral("1"));
    QCOMPARE(m_pd->CurrentThermostat, std::int16_t(6));
    QCOMPARE(s.tempsensorBack, TempsensorOrange);
    QCOMPARE(s.tempsensorCaption, QStringLiteral("TH6: Wohnen"));
    QVERIFY(s.coefficientVisible);
    // The coefficient is handled in thousandths: "0.5" becomes 500, and the text is written back
    // with three decimals as "0.500".
    QCOMPARE(s.coefficientValue, 500);
    QCOMPARE(m_pd->array_ThermoSelfHeatingCompensation[6], QStringLiteral("0.500"));

    // The coefficient is shown for generation 2 but not for generation 1, although the same
    // thermostat set is still in use.
    m_pd->array_KeyGeneration[slotIndex(3)] = 1;
    show(3, 6, QStringLiteral("14"), QStringLiteral("1"));
    QVERIFY(!s.coefficientVisible);
}

// While the palette is open the key frames are hidden and the device's type is marked in the
// palette. With the palette closed the frames return and nothing is marked.
void tst_KeyPanel::paletteOpen()
{
    m_host->palette = true;
    const KeyPanelState &s = show(5, 104, QStringLiteral("3"));
    QVERIFY(!s.framesVisible);
    QCOMPARE(m_host->markedPaletteType, 104);
    QCOMPARE(m_host->paletteCaptions, (QStringList{QStringLiteral("Favoriten"), QStringLiteral("Zephyr (Funk)"),
                                                   QStringLiteral("Diverses aktuell"),
                                                   QStringLiteral("Teile von früher")}));
    m_host->palette = false;
    // Cleared by hand, because the 104 from the first showing would otherwise look like a new
    // marking.
    m_host->markedPaletteType = -1;
    show(5, 104, QStringLiteral("3"));
    QVERIFY(s.framesVisible);
    QCOMPARE(m_host->markedPaletteType, -1);
}

// The texts are compared letter by letter, including the double space in some of them, so they
// must stay as they are in the device rows. Each comparison uses its result before the next show()
// changes the shared state.
void tst_KeyPanel::edgeAndStaticTooltips()
{
    const QString rising2 = QStringLiteral("Ereignis  bei positiver Flanke");
    QCOMPARE(show(0, 45, QStringLiteral("1")).Command15[0].toolTip, rising2);
    QCOMPARE(show(0, 69, QStringLiteral("1")).Command15[2].toolTip, rising2);
    QCOMPARE(show(0, 72, QStringLiteral("1")).Command15[4].toolTip, rising2);
    // Buttons from 16 on are the static inputs of this module and carry another text than the edge
    // buttons before them.
    QCOMPARE(show(0, 72, QStringLiteral("1")).Command15[16].toolTip, QStringLiteral("Verhalten wie bei Elektroniktaster"));
    QCOMPARE(show(0, 89, QStringLiteral("1")).Command15[0].toolTip, QStringLiteral("Ereignis bei positiver Flanke"));
    const KeyPanelState &s = show(0, 68, QStringLiteral("1"));
    // On this module the first button has a wording of its own, different from that of buttons 1
    // and 3.
    QCOMPARE(s.Command15[0].toolTip, QStringLiteral("Ereignis  bei einem Tastendruck"));
    QCOMPARE(s.Command15[1].toolTip, QStringLiteral("Ereignis einem Tastendruck"));
    QCOMPARE(s.Command15[3].toolTip, QStringLiteral("Ereignis einem Tastendruck"));
    // The 8-input module's lines end at its terminals on the picture.
    const KeyPanelState &m = show(0, 72, QStringLiteral("1"));
    QCOMPARE(m.Line1[0].x1, std::int16_t(4455));
    QCOMPARE(m.Line1[0].x2, std::int16_t(5280 + 465));
    QCOMPARE(m.Line1[7].y1, std::int16_t(600));
    QCOMPARE(m.Line1[7].x1, std::int16_t(9960));
    // The last static button stands 1920 twips to the right of the column at 9960, where the line
    // of input 7 begins.
    QCOMPARE(m.Command15[23].at, (Twips{9960 + 1920, 840}));
}

// The engine works without widgets, so a plain QCoreApplication is enough and the test needs no
// display.
QTEST_GUILESS_MAIN(tst_KeyPanel)
#include "tst_keypanel.moc"
