// The LED rows of the key panel: selecting stored codes, storing choices at
// the row's key entry, typed text, the LED-list popup, the key popup's LED
// entries and the proposal with its list of further feedbacks.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "fakekeypanelhost.h"
#include "inputs/keypanel/keypanelengine.h"
#include "inputs/leds/keyleds.h"
#include "support/scriptedprompts.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::inputs;
using platform::MsgAnswer;

// Drives the LED rows of the key panel: a stored feedback code is looked up in a list to display
// it, and a choice, typed text, jump or proposal is written back as a code at the row's entry. The
// panel asks KeyLeds for list positions through a callback, and both work on the same panel state.
// Most tests place a device with show, select the target through popupKey or popupLedRow, trigger
// a handler and compare the stored code with the displayed row. LedFamily is made a meta type
// because jumps_data passes it as a column.
Q_DECLARE_METATYPE(qov::inputs::LedFamily)

class tst_KeyLeds : public QObject {
    Q_OBJECT

private slots:
    void init();

    void rowShowsStoredCodeOrFirstEntry();
    void filterKeepsStoredCode();
    void choiceStoresAtRowEntry_data();
    void choiceStoresAtRowEntry();
    void displayingStoresNothing();
    void typedText_data();
    void typedText();
    void jumps_data();
    void jumps();
    void keyPopupFixedEntries_data();
    void keyPopupFixedEntries();
    void rowsBeyondTheLastEntryStoreNothing();

    void proposalNeedsAValidAddress_data();
    void proposalNeedsAValidAddress();
    void proposalShowsFurtherFeedbacks_data();
    void proposalShowsFurtherFeedbacks();
    void proposalReplacesAlwaysOn();
    void extraListChoiceStores();
    void extraListClosesWithoutStoring();
    void proposalOfTheThirdAddress();

private:
    // Places a device into slot of combination and shows it.
    void show(int combination, int slot, int type, const QString &address = QStringLiteral("10"));

    test::ScriptedPrompts m_prompts;
    std::unique_ptr<ProjectData> m_pd;
    std::unique_ptr<test::FakeKeyPanelHost> m_host;
    std::unique_ptr<KeyPanelEngine> m_panel;
    std::unique_ptr<KeyLeds> m_leds;
};

void tst_KeyLeds::init()
{
    m_prompts.clear();
    m_pd = std::make_unique<ProjectData>();
    ResetProjectData(*m_pd);
    m_host = std::make_unique<test::FakeKeyPanelHost>();
    m_panel = std::make_unique<KeyPanelEngine>(*m_pd, *m_host);
    m_leds = std::make_unique<KeyLeds>(*m_pd, *m_panel, m_panel->state());
    // The panel is built before KeyLeds, so the lookup can only be connected afterwards. It has to
    // be in place before a device is shown, or the panel could not ask where a stored code stands
    // in the list.
    m_panel->ledListIndexOfCode = [this](int code) { return m_leds->ledListIndexOfCode(code); };
    // The lists must be filled before the first lookup. A test that changes names or the filter
    // later has to fill them again.
    m_leds->FillLedFeedbackLists();
}

void tst_KeyLeds::show(int combination, int slot, int type, const QString &address)
{
    m_pd->CurrentCombination = std::int16_t(combination);
    const int index = combination * 16 + slot;
    m_pd->array_TasterTyp[index] = std::int16_t(type);
    m_pd->array_TasterAdresse[index] = address;
    m_pd->array_AnzahlAdresse[index] = QStringLiteral("1");
    // The showing comes last because it works from the type and address just written at
    // combination * 16 + slot.
    m_panel->ShowDeviceKeyPanel(slot);
}

void tst_KeyLeds::rowShowsStoredCodeOrFirstEntry()
{
    // A switch code is its module times 8 plus the output: 41 * 8 + 2 = 330. Code 1857 is list
    // entry 1, the fixed "on". Code 4000 matches nothing, so row 2 falls back to entry 0 for
    // display while the array keeps 4000.
    m_pd->array_LedFeedback[3 * 8 + 0] = 330;   // o41-2: Flag Wetterfunktion 2
    m_pd->array_LedFeedback[3 * 8 + 1] = 1857;
    m_pd->array_LedFeedback[3 * 8 + 2] = 4000;  // outside every family
    show(0, 3, 1);
    const auto &rows = m_panel->state().Combo_LED;
    QCOMPARE(m_leds->entries()[rows[0].listIndex].text, QStringLiteral("o41-2: Flag Wetterfunktion 2"));
    QCOMPARE(rows[1].listIndex, 1);
    QCOMPARE(rows[2].listIndex, 0);
    QCOMPARE(m_pd->array_LedFeedback[3 * 8 + 2], 4000);
}

void tst_KeyLeds::filterKeepsStoredCode()
{
    m_pd->array_LedFeedback[3 * 8 + 0] = 43;  // unnamed
    show(0, 3, 1);
    // 43 is 5 * 8 + 3, an output without a name, which the default filter leaves out, so the row
    // shows entry 0. Once the filter is off and the device is shown again, the same stored code is
    // found: filtering must not cost the user a setting.
    QCOMPARE(m_panel->state().Combo_LED[0].listIndex, 0);
    m_leds->mnuNurSinnvolle_Click();
    QVERIFY(!m_leds->onlyNamedEntries);
    m_panel->ShowDeviceKeyPanel(3);
    const int index = m_panel->state().Combo_LED[0].listIndex;
    QCOMPARE(m_leds->entries()[index], (AppFeedbackEntry{QStringLiteral("o05-3: "), 43}));
    QCOMPARE(m_pd->array_LedFeedback[3 * 8 + 0], 43);
}

void tst_KeyLeds::choiceStoresAtRowEntry_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("entry");
    // Row 2 of slot 3 is normally entry 3 * 8 + 2 = 26. Types 40 and 78 use the entries of the
    // following slot, 34, and both the list choice and the popup must apply that shift.
    QTest::newRow("push button, row 2") << 1 << 3 * 8 + 2;
    QTest::newRow("Thermo Anzeige, row 2") << 40 << 3 * 8 + 8 + 2;
    QTest::newRow("touch-panel thermostat, row 2") << 78 << 3 * 8 + 8 + 2;
}

void tst_KeyLeds::choiceStoresAtRowEntry()
{
    QFETCH(int, type);
    QFETCH(int, entry);
    show(0, 3, type);
    m_leds->chooseEntry(2, 5);
    QCOMPARE(int(m_pd->array_LedFeedback[entry]), m_leds->entries()[5].code);
    // The menu handler takes its target from popupKey, so this has to be set before the click.
    m_leds->popupKey = 2;
    m_leds->mnuLEDdauerndein_Click();
    QCOMPARE(m_pd->array_LedFeedback[entry], 1857);
    QCOMPARE(m_panel->state().Combo_LED[2].listIndex, 1);
    QCOMPARE(m_pd->ProjectModified, 1);  // the showing marks it, not the choice
}

void tst_KeyLeds::displayingStoresNothing()
{
    show(0, 3, 1);
    m_pd->ProjectModified = 0;
    // With this flag up, setting a row only moves the display: 330 is found in the list, yet the
    // entry keeps its reset code 1856. Without it, the same call is a choice and stores.
    m_leds->ledListFilling() = 1;
    m_leds->combo_led_Setzen(0, 330);
    m_leds->ledListFilling() = 0;
    QCOMPARE(m_pd->array_LedFeedback[3 * 8], 1856);
    QVERIFY(m_leds->ledCodeFound);
    m_leds->combo_led_Setzen(0, 43);  // not in the filtered list: stores "aus"
    QVERIFY(!m_leds->ledCodeFound);
    QCOMPARE(m_pd->array_LedFeedback[3 * 8], 1856);
    QCOMPARE(m_pd->ProjectModified, 0);
}

void tst_KeyLeds::typedText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("stored");
    // Typed text must equal a list entry exactly; another letter case or a trailing blank is
    // enough for a refusal.
    QTest::newRow("exact fixed entry") << "LED dauernd aus" << true << 1856;
    QTest::newRow("other letter case") << "led dauernd aus" << false << 1234;
    QTest::newRow("exact output") << "o41-0: Flag Wetterfunktion 0" << true << 328;
    QTest::newRow("trailing blank") << "LED dauernd ein " << false << 1234;
}

void tst_KeyLeds::typedText()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(int, stored);
    show(0, 3, 1);
    // 1234 is written after the showing as a mark: a refused text has to leave it alone, an
    // accepted one has to replace it.
    m_pd->array_LedFeedback[3 * 8 + 4] = 1234;
    if (!accepted)
        m_prompts.queueAnswer(MsgAnswer::Ok);
    QCOMPARE(m_leds->Combo_LED_Validate(4, typed), accepted);
    QCOMPARE(int(m_pd->array_LedFeedback[3 * 8 + 4]), stored);
    QCOMPARE(m_leds->listBack(4), accepted ? LedListBlue : LedListYellow);
    if (!accepted) {
        QCOMPARE(m_prompts.shown().size(), 1);
        QCOMPARE(m_prompts.shown()[0].text, QStringLiteral("Bitte Eingabe korrigieren."));
        QCOMPARE(m_prompts.shown()[0].title, QStringLiteral("Information"));
    }
}

void tst_KeyLeds::jumps_data()
{
    QTest::addColumn<bool>("onlyNamed");
    QTest::addColumn<LedFamily>("family");
    QTest::addColumn<int>("stored");
    // A jump stores the first listed entry of the family. With the filter on, the first switch is
    // the named 41 * 8 + 0 = 328, without it 0; the only named dimmer is 1024 + 9 = 1033. A family
    // with nothing listed falls back to 1856, the fixed "off", instead of leaving the row as it
    // was.
    QTest::newRow("switch, filter on") << true << LedFamily::SwitchOutputs << 328;
    QTest::newRow("switch, filter off") << false << LedFamily::SwitchOutputs << 0;
    QTest::newRow("dimmer, filter on") << true << LedFamily::Dimmers << 1033;
    QTest::newRow("audio, none listed") << true << LedFamily::Audio << 1856;
    QTest::newRow("audio, filter off") << false << LedFamily::Audio << 1152;
    QTest::newRow("decentral, none listed") << true << LedFamily::DezOutputs << 1856;
}

void tst_KeyLeds::jumps()
{
    QFETCH(bool, onlyNamed);
    QFETCH(LedFamily, family);
    QFETCH(int, stored);
    m_pd->array_DimmerOutputName[9] = QStringLiteral("Esstisch");
    m_leds->onlyNamedEntries = onlyNamed;
    // init filled the lists before the dimmer had its name and with the default filter, so they
    // are filled again here.
    m_leds->FillLedFeedbackLists();
    show(0, 3, 1);
    // Starting from 1857 makes the fallback to 1856 visible; the reset value is 1856 already.
    m_pd->array_LedFeedback[3 * 8 + 6] = 1857;
    m_leds->popupLedRow = 6;
    m_leds->jumpToFirst(family);
    QCOMPARE(int(m_pd->array_LedFeedback[3 * 8 + 6]), stored);
    QCOMPARE(m_leds->entries()[m_panel->state().Combo_LED[6].listIndex].code, stored);
}

void tst_KeyLeds::keyPopupFixedEntries_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("stores");
    QTest::newRow("key 0") << 0 << true;
    QTest::newRow("key 7") << 7 << true;
    QTest::newRow("key 12 has no LED row") << 12 << false;
}

void tst_KeyLeds::keyPopupFixedEntries()
{
    QFETCH(int, key);
    QFETCH(bool, stores);
    show(0, 3, 72);
    // The whole table is copied so that a key without a row is proved to write nowhere, not just
    // to spare its own slot.
    const QList<std::int16_t> before{m_pd->array_LedFeedback.begin(), m_pd->array_LedFeedback.end()};
    m_leds->popupKey = key;
    m_leds->mnuLEDdauerndein_Click();
    if (stores)
        QCOMPARE(m_pd->array_LedFeedback[3 * 8 + key], 1857);
    else
        QVERIFY(std::equal(before.begin(), before.end(), m_pd->array_LedFeedback.begin()));
}

void tst_KeyLeds::rowsBeyondTheLastEntryStoreNothing()
{
    // The shift of type 40 leads past the table here: 255 * 128 + 15 * 8 + 8 = 32768, one beyond
    // the last entry 32767. The row is disabled, choices are dropped without a message, and the
    // proposal is refused even though the address itself is valid.
    show(255, 15, 40);
    QVERIFY(!m_panel->state().Combo_LED[0].enabled);
    m_leds->chooseEntry(0, 1);
    m_leds->popupKey = 0;
    m_leds->mnuLEDdauerndein_Click();
    m_prompts.queueAnswer(MsgAnswer::Ok);
    m_leds->mnuRucksuch_Click();
    QCOMPARE(m_prompts.shown().last().text, QStringLiteral("Diese Taste hat keine gültige Eingangsadresse"));
    QCOMPARE(m_pd->array_LedFeedback[32767], 1856);
}

void tst_KeyLeds::proposalNeedsAValidAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("message");
    QTest::newRow("no address") << "" << 1 << "Bitte Adresse auswählen";
    // 256 * 4 + 1 = 1025 is beyond the last input id. An address that is no number gets the same
    // text, whereas an empty one has its own.
    QTest::newRow("input id beyond 1023") << "256" << 1 << "Diese Taste hat keine gültige Eingangsadresse";
    QTest::newRow("address no number") << "x" << 1 << "Diese Taste hat keine gültige Eingangsadresse";
    // A key without an LED row is dropped before any message appears. In each of these rows the
    // stored 1857 has to survive.
    QTest::newRow("key above 7") << "10" << 9 << "";
}

void tst_KeyLeds::proposalNeedsAValidAddress()
{
    QFETCH(QString, address);
    QFETCH(int, key);
    QFETCH(QString, message);
    show(0, 3, 72, address);
    m_pd->array_LedFeedback[3 * 8 + 1] = 1857;
    if (!message.isEmpty())
        m_prompts.queueAnswer(MsgAnswer::Ok);
    m_leds->popupKey = key;
    m_leds->mnuRucksuch_Click();
    QCOMPARE(m_prompts.shown().size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(m_prompts.shown()[0].text, message);
    QCOMPARE(m_pd->array_LedFeedback[3 * 8 + 1], 1857);
}

void tst_KeyLeds::proposalShowsFurtherFeedbacks_data()
{
    QTest::addColumn<QStringList>("actions");  // "kind:target"
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("note");
    // The further list stays closed only when exactly one feedback fits. With none, 1856 is stored
    // and the list opens to carry the note. With two, the stored proposal need not be the first
    // listed: the dimmer's 1024 is stored though the decentral output heads the list.
    QTest::newRow("nothing") << QStringList{} << 1856 << true
                             << "Keine Funktion gefunden, die sich mit einer Tasten-LED verknüpfen lässt";
    QTest::newRow("one candidate") << QStringList{"a:2"} << 1165 << false << "";
    QTest::newRow("decentral listed first, dimmer stored") << QStringList{"t:4", "d:0"} << 1024 << true
                                                          << "2 LED-Rückmeldungen gefunden";
}

void tst_KeyLeds::proposalShowsFurtherFeedbacks()
{
    QFETCH(QStringList, actions);
    QFETCH(int, stored);
    QFETCH(bool, shown);
    QFETCH(QString, note);
    show(0, 3, 72, QStringLiteral("10"));
    for (const QString &a : actions) {
        const QStringList p = a.split(QLatin1Char(':'));
        if (p[0] == QLatin1String("a"))
            m_pd->array_matrix_Tasten_Upnp.at(41, p[1].toInt(), 0) = 3;
        else if (p[0] == QLatin1String("d"))
            m_pd->array_matrix_Tasten_Dimmer.at(41, p[1].toInt(), 2) = 50;
        else
            m_pd->array_matrix_Tasten_TASwitch.at(41, p[1].toInt(), 0) = 2;
    }
    // This popup knows the LED row rather than the key, so the handler has to copy popupLedRow
    // into popupKey, which is checked after the click. Key 1 at address 10 is input 10 * 4 + 1 =
    // 41, the one filled above.
    m_leds->popupLedRow = 1;
    m_leds->mnuRucksuch2_Click();
    QCOMPARE(m_leds->popupKey, 1);
    QCOMPARE(int(m_pd->array_LedFeedback[3 * 8 + 1]), stored);
    QCOMPARE(m_leds->proposedLedCode, stored);
    QCOMPARE(m_panel->state().Combo4Visible, shown);
    QCOMPARE(m_panel->state().Text36Visible, shown);
    if (shown) {
        QCOMPARE(m_leds->extraNote(), note);
        QCOMPARE(m_leds->extraIndex(), 0);
        QVERIFY(m_leds->extraWantsFocus());
        const Twips at = m_panel->state().Combo_LED[1].at;
        QCOMPARE(m_leds->extraAt(), (Twips{std::int16_t(at.left + 120), std::int16_t(at.top + 500)}));
    }
}

void tst_KeyLeds::proposalReplacesAlwaysOn()
{
    show(0, 3, 72, QStringLiteral("10"));
    m_pd->array_LedFeedback[3 * 8 + 3] = 1857;
    // This cell belongs to input 43, but it gives no usable feedback. Unlike a refused address,
    // which keeps the old code, a search that finds nothing overwrites 1857 with 1856.
    m_pd->array_matrix_Tasten_Switch.at(43, 5, 0) = 13;  // a blind only
    m_leds->popupKey = 3;
    m_leds->mnuRucksuch_Click();
    QCOMPARE(m_pd->array_LedFeedback[3 * 8 + 3], 1856);
    QCOMPARE(m_panel->state().Combo_LED[3].listIndex, 0);
}

void tst_KeyLeds::extraListChoiceStores()
{
    show(0, 3, 72, QStringLiteral("10"));
    m_pd->array_matrix_Tasten_TASwitch.at(40, 4, 0) = 2;
    m_pd->array_matrix_Tasten_Dimmer.at(40, 0, 2) = 50;
    m_leds->popupKey = 0;
    m_leds->mnuRucksuch_Click();
    QCOMPARE(m_pd->array_LedFeedback[3 * 8], 1024);
    // Entry 0 of the list is decentral output 4, code 1348, although dimmer 0 with code 1024 was
    // proposed. Choosing it replaces the stored code and the remembered proposal, then closes and
    // empties the list.
    m_leds->Combo4_Click(0);
    QCOMPARE(m_pd->array_LedFeedback[3 * 8], 1348);
    QCOMPARE(m_leds->proposedLedCode, 1348);
    QVERIFY(!m_panel->state().Combo4Visible);
    QVERIFY(!m_panel->state().Text36Visible);
    QVERIFY(m_leds->extraEntries().isEmpty());
}

void tst_KeyLeds::extraListClosesWithoutStoring()
{
    show(0, 3, 72, QStringLiteral("10"));
    m_leds->popupKey = 0;
    m_leds->mnuRucksuch_Click();
    QVERIFY(m_panel->state().Combo4Visible);
    m_leds->closeExtraList();
    QVERIFY(!m_panel->state().Combo4Visible);
    QCOMPARE(m_pd->array_LedFeedback[3 * 8], 1856);
    // Closing also withdraws the choices, so a late click on the list has to be ignored, even with
    // an index that would have been valid in a longer list.
    m_leds->Combo4_Click(1);  // nothing left to choose
    QCOMPARE(m_pd->array_LedFeedback[3 * 8], 1856);
}

void tst_KeyLeds::proposalOfTheThirdAddress()
{
    show(0, 3, 40, QStringLiteral("10"));
    // The shift applies to the input as well: row 2 of type 40 is input 10 * 4 + 8 + 2 = 50, with
    // switch 17. Input 42 gets switch 18 as a decoy, which would be proposed if the extra 8 were
    // forgotten. The result goes to entry 34, and entry 26 keeps 1856.
    m_pd->array_matrix_Tasten_Switch.at(10 * 4 + 8 + 2, 17, 0) = 2;
    m_pd->array_matrix_Tasten_Switch.at(10 * 4 + 2, 18, 0) = 2;
    m_leds->popupKey = 2;
    m_leds->mnuRucksuch_Click();
    QCOMPARE(m_pd->array_LedFeedback[3 * 8 + 8 + 2], 17);
    QCOMPARE(m_pd->array_LedFeedback[3 * 8 + 2], 1856);
}

QTEST_GUILESS_MAIN(tst_KeyLeds)
#include "tst_keyleds.moc"
