// The device options of the key panel: the push-button generation change
// with and without the built-in actuator, detaching a temperature sensor,
// the virtual-thermostat conversion, the temperature-sensor button, the
// heating coefficient and the operating-parameter button.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "fakekeypanelhost.h"
#include "inputs/deviceoptions.h"
#include "inputs/keypanel/keypanelengine.h"
#include "support/commalocale.h"
#include "support/scriptedprompts.h"

#include <QTest>
#include <functional>
#include <memory>

using namespace qov;
using namespace qov::inputs;
using platform::MsgAnswer;

namespace {

// Records what the options asked of the window; openWindow runs a hook so
// a test can act as the editor that opens.
class RecordingView final : public DeviceOptionsView {
public:
    // Texts and names are kept in call order and the rest is counted, so a test can check how
    // often the window was asked as well as what it was asked. init() builds a new view before
    // each run, so the counts start at zero.
    QStringList shownReferences;
    int hidden = 0;
    int ledFills = 0;
    int draws = 0;
    int renders = 0;
    QStringList windows;
    QList<QPair<int, int>> parameterDialogs;
    // Empty unless a test sets it, which is why openWindow() checks it first. It runs inside the
    // openWindow() call, so what it writes is in the project data before the option handler
    // carries on after the window.
    std::function<void(const QString &)> onWindow;

    void showReferences(const QString &text) override { shownReferences << text; }
    void hideReferences() override { ++hidden; }
    void fillLedFeedbackLists() override { ++ledFills; }
    void drawCombination() override { ++draws; }
    void render() override { ++renders; }
    void openWindow(const QString &name) override
    {
        windows << name;
        if (onWindow)
            onWindow(name);
    }
    // Stored as {row, thermostat}, the order parametersButton() compares against.
    void openInputModuleParameters(int row, int thermostat) override { parameterDialogs.append({row, thermostat}); }
};

// Every test works on this one place. Neither the combination nor the slot is 0, so an index that
// leaves out one of the two parts lands on a different entry.
constexpr int Combination = 3;
constexpr int Slot = 2;
constexpr int Address = 12;
// The project data holds addresses as text, while the switching matrices are indexed by the
// number, so both forms are needed and must name the same address.
const QString AddressText = QStringLiteral("12");
const QString CrLf = QStringLiteral("\r\n");

}  // namespace

// Qt Test calls each private slot as a test, and a slot ending in _data supplies the rows for the
// test of the same name. Q_OBJECT in a .cpp file is why the generated .moc is included at the very
// end.
class tst_DeviceOptions : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before every test and again before every data row, so nothing a row
    // changes reaches the next one.
    void init();

    void generationChange_data();
    void generationChange();
    void generationWithoutAddress();
    void detachNamesAndSeparatesWeatherFunctions();
    void detachWithoutWeatherFunctions();
    void virtualThermostat();
    void virtualThermostatRefused_data();
    void virtualThermostatRefused();
    void tempsensorFirstUse_data();
    void tempsensorFirstUse();
    void tempsensorWithAllRowsTaken();
    void tempsensorOfInputModule_data();
    void tempsensorOfInputModule();
    void heatingCoefficientShown_data();
    void heatingCoefficientShown();
    void heatingCoefficientStoredWithPoint();
    void parametersButton();
    void parametersButtonWithoutFreeRow();
    void actuatorProperties();

private:
    // A device in slot 2 of combination 3 at address 12, shown.
    void place(int type, int generation, const QString &address = AddressText);
    // 16 slots per combination: 3 * 16 + 2 = 50 for the device under test.
    int slotIndex() const { return Combination * 16 + Slot; }
    // 8 keys per slot, so 128 entries per combination: 3 * 128 + 2 * 8 = 400, and the device's
    // keys take entries 400 to 407.
    int keyEntry(int key) const { return Combination * 128 + Slot * 8 + key; }
    // Thermostat set t bound to the address and marked used.
    void useThermostat(int t, const QString &address = AddressText);
    // An action and an LED on each output of the built-in actuator.
    void linkActuator();

    // Members are destroyed in reverse order of declaration. The options go first, then the view,
    // panel and host, and the project data they were built on goes after them, so keep this order
    // when adding a member.
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
    std::unique_ptr<test::RecordingDesktop> m_desktop;
    std::unique_ptr<ProjectData> m_pd;
    std::unique_ptr<test::FakeKeyPanelHost> m_host;
    std::unique_ptr<KeyPanelEngine> m_panel;
    std::unique_ptr<RecordingView> m_view;
    std::unique_ptr<DeviceOptions> m_options;
};

void tst_DeviceOptions::init()
{
    // The old services go before their successors install themselves.
    m_options.reset();
    // Assigning a new object straight to the pointer would construct the successor first and
    // destroy the old one afterwards, so the old one would be torn down after the new one had
    // installed itself. The explicit reset turns that round.
    m_prompts.reset();
    m_desktop.reset();
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    m_desktop = std::make_unique<test::RecordingDesktop>();
    m_pd = std::make_unique<ProjectData>();
    ResetProjectData(*m_pd);
    m_pd->array_Code[Combination] = QStringLiteral("a1b1c4");
    // These three texts are the parts of the location the tests expect later, "EG // Küche //
    // Tür".
    m_pd->array_EGOGText[Combination] = QStringLiteral("EG");
    m_pd->array_ZimmerText[Combination] = QStringLiteral("Küche");
    m_pd->array_Kombination[Combination] = QStringLiteral("Tür");
    m_pd->array_KombiArt[Combination] = 15;
    m_pd->CurrentCombination = Combination;
    m_host = std::make_unique<test::FakeKeyPanelHost>();
    m_panel = std::make_unique<KeyPanelEngine>(*m_pd, *m_host);
    m_view = std::make_unique<RecordingView>();
    // Comes last because it takes the project data, the panel and the view by reference. A test
    // must therefore change *m_pd in place and not put another object into the pointer.
    m_options = std::make_unique<DeviceOptions>(*m_pd, *m_panel, *m_view);
}

void tst_DeviceOptions::place(int type, int generation, const QString &address)
{
    m_pd->array_TasterTyp[slotIndex()] = std::int16_t(type);
    m_pd->array_TasterAdresse[slotIndex()] = address;
    // The address count goes with the address: "1" for a device that has one, empty for a device
    // without.
    m_pd->array_AnzahlAdresse[slotIndex()] = address.isEmpty() ? QString() : QStringLiteral("1");
    m_pd->array_KeyGeneration[slotIndex()] = std::int16_t(generation);
    // The device data has to be complete before this call, since the panel state is derived from
    // it. Data a test adds after place() reaches the panel only through another show or lookup.
    m_panel->ShowDeviceKeyPanel(Slot);
    // Cleared last so that a later check of the flag sees only what the option under test did, not
    // the setup or the showing.
    m_pd->ProjectModified = 0;
}

void tst_DeviceOptions::useThermostat(int t, const QString &address)
{
    m_pd->array_ThermoAddress[t] = address;
    m_pd->array_ThermoUsed[t] = QStringLiteral("1");
    m_pd->array_ThermoTitle[t] = QStringLiteral("Küche");
    // For address 12 this gives "Thermo-Adresse i12: EG // Küche // Tür". The part up to the colon
    // is what ties a weather function's indoor sensor to the address.
    m_pd->array_ThermoSens1[t] = QStringLiteral("Thermo-Adresse i") + address + QStringLiteral(": EG // Küche // Tür");
}

void tst_DeviceOptions::linkActuator()
{
    // Key 1 of address 30 switches output A * 2, key 2 output A * 2 + 1;
    // the LEDs of two keys of another slot show them.
    const int other = Combination * 16 + 5;
    m_pd->array_TasterTyp[other] = 5;
    m_pd->array_TasterAdresse[other] = QStringLiteral("30");
    m_pd->array_AnzahlAdresse[other] = QStringLiteral("1");
    // Rows hold four keys per address, so 121 is 30 * 4 + 1 and 122 is 30 * 4 + 2. Columns hold
    // two outputs per address, so the actuator at 12 owns 24 and 25. The two values differ so that
    // a mix-up would show.
    m_pd->array_matrix_Tasten_TASwitch.at(121, Address * 2, 0) = 1;
    m_pd->array_matrix_Tasten_TASwitch.at(122, Address * 2 + 1, 0) = 2;
    // An LED shows an output through 1344 plus the output number, here 1368 and 1369 for outputs
    // 24 and 25.
    m_pd->array_LedFeedback[5] = std::int16_t(1344 + Address * 2);
    m_pd->array_LedFeedback[6] = std::int16_t(1344 + Address * 2 + 1);
    m_pd->array_DezOutputName[Address * 2] = QStringLiteral("Deckenlicht");
    m_pd->array_DezModuleTechnology[Address] = m_pd->array_ModuleTechnologyNames[41];
    // A marker text: if it is still there afterwards, the location was neither rewritten nor
    // cleared.
    m_pd->array_DezModuleLocation[Address] = QStringLiteral("alt");
    // The keys' own RGB settings, which only the change to generation 0
    // resets.
    for (int k = 0; k < 8; ++k) {
        // Values that differ from the reset state (palette entry 2, "0&0&0&", index 2), so that
        // both a reset and a missing reset can be told apart.
        m_pd->array_RgbOnColour[keyEntry(k)] = 0x123456;
        m_pd->array_RgbOnText[keyEntry(k)] = QStringLiteral("1&2&3&");
        m_pd->array_RgbOnIndex[keyEntry(k)] = 7;
    }
}

// question: 0 none, 1 the RGB question, 2 the actuator question.
void tst_DeviceOptions::generationChange_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("question");
    QTest::addColumn<MsgAnswer>("answer");

    // The rows cover the three paths: no question when neither generation 3 is left nor 0 is
    // entered, the RGB question from 1 or 2 down to 0, and the actuator question when 3 is left
    // for a lower one. Leaving 3 for 0 asks only the actuator question, whose text then mentions
    // the thermostat too.
    QTest::newRow("0 to 3: no question, actuator located") << 0 << 3 << 0 << MsgAnswer::Ok;
    QTest::newRow("1 to 2: only the generation") << 1 << 2 << 0 << MsgAnswer::Ok;
    QTest::newRow("3 to 3: located again") << 3 << 3 << 0 << MsgAnswer::Ok;
    QTest::newRow("2 to 0 yes") << 2 << 0 << 1 << MsgAnswer::Yes;
    QTest::newRow("1 to 0 no") << 1 << 0 << 1 << MsgAnswer::No;
    QTest::newRow("2 to 0 cancel") << 2 << 0 << 1 << MsgAnswer::Cancel;
    QTest::newRow("3 to 2 yes") << 3 << 2 << 2 << MsgAnswer::Yes;
    QTest::newRow("3 to 1 no") << 3 << 1 << 2 << MsgAnswer::No;
    QTest::newRow("3 to 0 yes") << 3 << 0 << 2 << MsgAnswer::Yes;
    QTest::newRow("3 to 0 cancel") << 3 << 0 << 2 << MsgAnswer::Cancel;
}

void tst_DeviceOptions::generationChange()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, question);
    QFETCH(MsgAnswer, answer);

    place(5, from);
    linkActuator();
    useThermostat(4);
    // The thermostat was bound after place() had shown the panel, so the panel has to look up the
    // slot's set again before the change can release it.
    m_panel->FindThermostatOfSlot();
    // An answer is queued only where a box is expected; the count of shown boxes below confirms
    // that the other rows ask nothing.
    if (question != 0)
        m_prompts->queueAnswer(answer);

    m_options->Combo5Click(to);

    // No and Cancel are treated alike: only Yes carries the change out.
    const bool accepted = question == 0 || answer == MsgAnswer::Yes;
    // Expected to be 1 even when the question was refused, so this flag does not tell whether the
    // generation changed.
    QCOMPARE(m_pd->ProjectModified, 1);
    QCOMPARE(m_prompts->shown().size(), question == 0 ? 0 : 1);
    if (question != 0) {
        const platform::MessageRequest &box = m_prompts->shown().first();
        QCOMPARE(box.title, QStringLiteral("Tastertyp konvertieren"));
        QCOMPARE(box.icon, platform::MsgIcon::Exclamation);
        QCOMPARE(box.buttons, platform::MsgButtons::YesNoCancel);
        // The third of Yes, No and Cancel, so confirming the box without choosing does not start a
        // conversion that cannot be undone.
        QCOMPARE(box.defaultButton, 3);
        const QString tail = QStringLiteral("Der Vorgang kann nicht rückgängig gemacht werden!") + CrLf + CrLf +
                             QStringLiteral("Wenn Sie die Konvertierung ausführen möchten, wählen Sie \"Ja\".");
        if (question == 1) {
            QCOMPARE(box.text, QStringLiteral("ACHTUNG: Ihre Auswahl löscht die RGB-LEDs und einen allenfalls "
                                              "verwendeten Thermostaten!") +
                                   CrLf + CrLf + tail + CrLf + CrLf);
        } else {
            QCOMPARE(box.text,
                     QStringLiteral("ACHTUNG: Ihre Auswahl entfernt den Aktor des Tasters und löscht sämtliche "
                                    "Verknüpfungen mit diesem (siehe eingeblendete Liste)!") +
                         CrLf + CrLf +
                         (to == 0 ? QStringLiteral("Die LED-Rückmeldungen und ein allenfalls verwendeter Thermostat "
                                                   "werden ebenfalls gelöscht!")
                                  : QStringLiteral("Die LED-Rückmeldungen werden ebenfalls gelöscht!")) +
                         CrLf + CrLf + tail);
        }
    }

    // The actuator's references were shown and copied before the question,
    // and stay on the clipboard whatever the answer.
    if (question == 2) {
        QCOMPARE(m_view->shownReferences.size(), 1);
        const QString references = m_view->shownReferences.first();
        QVERIFY(references.contains(QStringLiteral("Deckenlicht")));
        QVERIFY(references.contains(QStringLiteral("aktive Verknüpfungen = ja")));
        QCOMPARE(m_desktop->clipboardText(), references);
        // The list is taken down once the question is answered, also when the answer was No or
        // Cancel.
        QCOMPARE(m_view->hidden, 1);
    } else {
        QVERIFY(m_view->shownReferences.isEmpty());
        QVERIFY(m_desktop->clipboardText().isEmpty());
    }

    const int stored = m_pd->array_KeyGeneration[slotIndex()];
    QCOMPARE(stored, accepted ? to : from);
    // The selection is compared by the code of the chosen item, not by its position. After a
    // refusal it has to point at the old generation again, although the installer had already
    // picked another.
    QCOMPARE(m_panel->state().Combo5Items.value(m_panel->state().Combo5Index).code, stored);
    const bool actuatorGone = accepted && question == 2;
    // Removing the actuator has to clear every key action on its two outputs, including those of
    // devices at other addresses, here address 30.
    QCOMPARE(m_pd->array_matrix_Tasten_TASwitch.at(121, Address * 2, 0), std::int16_t(actuatorGone ? 0 : 1));
    QCOMPARE(m_pd->array_matrix_Tasten_TASwitch.at(122, Address * 2 + 1, 0), std::int16_t(actuatorGone ? 0 : 2));
    // LEDs that showed outputs 24 and 25 are expected to hold 1856 after the removal.
    QCOMPARE(m_pd->array_LedFeedback[5], std::int16_t(actuatorGone ? 1856 : 1344 + Address * 2));
    QCOMPARE(m_pd->array_LedFeedback[6], std::int16_t(actuatorGone ? 1856 : 1344 + Address * 2 + 1));
    QCOMPARE(m_pd->array_DezModuleTechnology[Address],
             actuatorGone ? QStringLiteral("40Schaltaktor DEZ S/S") : QStringLiteral("41Schaltaktor DEZ M/M"));
    // Three outcomes: empty once the actuator is gone, the combination's location when generation
    // 3 was accepted, and the marker from linkActuator() otherwise. Going from 3 to 3 also writes
    // the location anew, while 1 to 2 leaves it alone.
    const QString location = actuatorGone          ? QString()
                             : accepted && to == 3 ? QStringLiteral("EG // Küche // Tür")
                                                   : QStringLiteral("alt");
    QCOMPARE(m_pd->array_DezModuleLocation[Address], location);
    QCOMPARE(m_panel->state().Command27Visible, stored == 3);

    // Only an accepted change down to 0 resets the colours and frees the thermostat set. Going
    // from 3 to 2 removes the actuator but keeps both.
    const bool rgbReset = accepted && to == 0 && from != 0;
    // Text is checked on the last key and colour on the first, so a reset that stops short of
    // either end is noticed.
    QCOMPARE(m_pd->array_RgbOnText[keyEntry(7)], rgbReset ? QStringLiteral("0&0&0&") : QStringLiteral("1&2&3&"));
    QCOMPARE(m_pd->array_RgbOnColour[keyEntry(0)], rgbReset ? m_pd->array_RgbPalette[2] : 0x123456);
    QCOMPARE(m_pd->array_ThermoAddress[4], rgbReset ? QString() : AddressText);

    // An accepted change redraws; a refused one only resets the selection.
    QCOMPARE(m_view->draws, accepted ? 1 : 0);
    QCOMPARE(m_view->ledFills, accepted ? 1 : 0);
    // Has an effect only for a refused change, which must ask for the focus to be closed at least
    // once; for an accepted one any count passes.
    QVERIFY(m_host->closeFocusRequests >= (accepted ? 0 : 1));
}

void tst_DeviceOptions::generationWithoutAddress()
{
    place(5, 0, QString());
    // Read back after showing the device instead of assuming 0, so the comparison below covers the
    // click alone.
    const std::int16_t before = m_pd->array_KeyGeneration[slotIndex()];
    m_prompts->queueAnswer(MsgAnswer::Ok);
    m_options->Combo5Click(3);
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().first().text, QStringLiteral("Bitte Adresse auswählen"));
    QCOMPARE(m_pd->array_KeyGeneration[slotIndex()], before);
    QCOMPARE(m_host->closeFocusRequests, 1);

    // An address outside 0 to 255 counts as none.
    place(5, 0, QStringLiteral("300"));
    m_prompts->queueAnswer(MsgAnswer::Ok);
    m_options->Combo5GotFocus();
    QCOMPARE(m_prompts->shown().size(), 2);
    // 300 - 256 = 44: an address cut down to a byte would have written its location to entry 44,
    // so that entry must stay empty.
    QCOMPARE(m_pd->array_DezModuleLocation[44], QString());
}

void tst_DeviceOptions::detachNamesAndSeparatesWeatherFunctions()
{
    place(5, 2);
    useThermostat(6);
    m_pd->array_ThermoAddress[9] = AddressText;  // a second set on the address
    // The named functions sit at 3 and 7 with others between them, so the message has to use each
    // function's own index and not a running count.
    m_pd->array_WeatherText[3] = QStringLiteral("Beschattung Süd");
    m_pd->array_WeatherText[7] = QStringLiteral("Lüften");
    // Both forms belong to address 12: the bare prefix and the prefix followed by a location.
    // Entry 8 differs only in the address and has to survive.
    m_pd->array_WeatherIndoorSensor[3] = QStringLiteral("Thermo-Adresse i12:");
    m_pd->array_WeatherIndoorSensor[7] = QStringLiteral("Thermo-Adresse i12: EG // Küche // Tür");
    m_pd->array_WeatherIndoorSensor[8] = QStringLiteral("Thermo-Adresse i13:");
    // The sets were bound after place(), so the panel is shown again to make set 6 the current
    // one. The detach message takes its sensor text and title from that set.
    m_panel->ShowDeviceKeyPanel(Slot);
    QCOMPARE(m_pd->CurrentThermostat, std::int16_t(6));
    // Two boxes follow each other: Yes accepts the RGB question, Ok closes the list of separated
    // weather functions.
    m_prompts->queueAnswer(MsgAnswer::Yes);
    m_prompts->queueAnswer(MsgAnswer::Ok);

    m_options->Combo5Click(0);

    QCOMPARE(m_prompts->shown().size(), 2);
    const platform::MessageRequest &box = m_prompts->shown().at(1);
    QCOMPARE(box.title, QStringLiteral("Löschen"));
    QCOMPARE(box.icon, platform::MsgIcon::Exclamation);
    QCOMPARE(box.text, QStringLiteral("Der Temperatursensor \"Thermo-Adresse i12: EG // Küche // Tür (Küche)\" wird "
                                      "jetzt von folgenden Wetterfunktionen getrennt:") +
                           CrLf + CrLf + QStringLiteral("Wetterfunktion 3: Beschattung Süd") + CrLf +
                           QStringLiteral("Wetterfunktion 7: Lüften") + CrLf);
    // Every set on the address is released, not just the current one. Set 9 was never marked used
    // and still has to lose its address.
    for (int t : {6, 9}) {
        QCOMPARE(m_pd->array_ThermoAddress[t], QString());
        QCOMPARE(m_pd->array_ThermoUsed[t], QStringLiteral("0"));
    }
    QCOMPARE(m_pd->array_WeatherIndoorSensor[3], QStringLiteral("---"));
    QCOMPARE(m_pd->array_WeatherIndoorSensor[7], QStringLiteral("---"));
    QCOMPARE(m_pd->array_WeatherIndoorSensor[8], QStringLiteral("Thermo-Adresse i13:"));
    for (int k = 0; k < 8; ++k) {
        QCOMPARE(m_pd->array_RgbOnColour[keyEntry(k)], m_pd->array_RgbPalette[2]);
        QCOMPARE(m_pd->array_RgbOffColour[keyEntry(k)], m_pd->array_RgbPalette[2]);
        QCOMPARE(m_pd->array_RgbOffText[keyEntry(k)], QStringLiteral("0&0&0&"));
        QCOMPARE(m_pd->array_RgbOnIndex[keyEntry(k)], std::int16_t(2));
        QCOMPARE(m_pd->array_RgbOffIndex[keyEntry(k)], std::int16_t(2));
    }
    QCOMPARE(m_pd->array_KeyGeneration[slotIndex()], std::int16_t(0));
}

void tst_DeviceOptions::detachWithoutWeatherFunctions()
{
    // A set not in use is reset without naming anyone, and the 4-input
    // module's sensor is no longer needed; other addresses keep their sets.
    place(139, 0);
    m_pd->array_ThermoAddress[2] = AddressText;
    // "120" begins with "12", so this set would be lost if addresses were compared by their
    // beginning and not as a whole.
    m_pd->array_ThermoAddress[3] = QStringLiteral("120");
    m_pd->array_InModuleAddress[5] = AddressText;
    m_pd->array_InModuleSensorType[5] = QStringLiteral("NTC 10kOhm");
    m_pd->array_WeatherIndoorSensor[0] = QString();
    // Set by hand because the detach is called directly, without a panel lookup that would find
    // the set first.
    m_pd->CurrentThermostat = 2;
    DetachTemperatureSensor(*m_pd);
    QVERIFY(m_prompts->shown().isEmpty());
    QCOMPARE(m_pd->array_ThermoAddress[2], QString());
    QCOMPARE(m_pd->array_ThermoAddress[3], QStringLiteral("120"));
    QCOMPARE(m_pd->array_InModuleSensorType[5], QStringLiteral("Wird nicht benötigt"));
}

void tst_DeviceOptions::virtualThermostat()
{
    place(39, 0);
    // Occupies set 0, so the conversion has to search on and take set 1.
    m_pd->array_ThermoAddress[0] = QStringLiteral("7");
    // The first of the four keys of address 12: 12 * 4 = 48.
    const int key0 = Address * 4;
    auto &keys = m_pd->array_matrix_Tasten_Switch;
    // Action 7 on outputs 5 and 9 is what the conversion should move to the thermostat. Action 3
    // on output 6 and the action of the neighbouring key are there to prove that nothing else
    // moves.
    keys.at(key0, 5, 0) = 7;
    keys.at(key0, 9, 0) = 7;
    keys.at(key0, 6, 0) = 3;
    keys.at(key0 + 1, 10, 0) = 7;  // key 1 is not the thermostat's
    // Plays the editor: marking the set as used keeps it in use after the window closes. A failing
    // QCOMPARE in here leaves only the lambda; the test is marked failed, but the code that opened
    // the window continues.
    m_view->onWindow = [this](const QString &) {
        QCOMPARE(m_pd->ThermoOpenMode, std::int16_t(2));
        m_pd->array_ThermoUsed[1] = QStringLiteral("1");
        m_pd->array_ThermoTitle[1] = QStringLiteral("Bad");
    };
    m_prompts->queueAnswer(MsgAnswer::Ok);

    m_options->Command36Click();

    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().first().buttons, platform::MsgButtons::OkCancel);
    QCOMPARE(m_view->windows, QStringList{QStringLiteral("Thermologik")});
    QCOMPARE(m_pd->array_TasterTyp[slotIndex()], std::int16_t(95));
    QCOMPARE(m_pd->CurrentThermostat, std::int16_t(1));
    QCOMPARE(m_pd->array_ThermoAddress[1], AddressText);
    const auto &valve = m_pd->array_matrix_Thermo_Switch;
    // The key's actions on 5 and 9 have become entries of set 1 in the thermostat matrix, with
    // value 1 in place of 7, and the key's own entries are cleared so that the outputs are not
    // driven twice.
    QCOMPARE(valve.at(2, 5), std::int16_t(1));
    QCOMPARE(valve.at(2, 9), std::int16_t(1));
    QCOMPARE(valve.at(2, 6), std::int16_t(0));
    QCOMPARE(valve.at(2, 10), std::int16_t(0));
    QCOMPARE(keys.at(key0, 5, 0), std::int16_t(0));
    QCOMPARE(keys.at(key0, 9, 0), std::int16_t(0));
    QCOMPARE(keys.at(key0, 6, 0), std::int16_t(3));
    QCOMPARE(keys.at(key0 + 1, 10, 0), std::int16_t(7));
    QCOMPARE(m_pd->ProjectModified, 1);
    // The panel now shows the virtual thermostat with its used sensor.
    QCOMPARE(m_panel->state().tempsensorCaption, QStringLiteral("TH1: Bad"));
    QCOMPARE(m_view->draws, 1);
}

void tst_DeviceOptions::virtualThermostatRefused_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("allSetsTaken");
    QTest::addColumn<MsgAnswer>("answer");
    QTest::addColumn<QString>("refusal");

    // The refusal column is empty where Cancel ends the conversion at the first box. In the other
    // rows that box is accepted and a second one gives the reason.
    QTest::newRow("cancelled") << AddressText << false << MsgAnswer::Cancel << QString();
    QTest::newRow("no address") << QString() << false << MsgAnswer::Ok
                                << QStringLiteral("Ohne Zuweisung einer Adresse kann der Thermostat nicht konvertiert "
                                                  "werden. Bitte weisen Sie eine Adresse zu.");
    QTest::newRow("no free set") << AddressText << true << MsgAnswer::Ok
                                 << QStringLiteral("Es ist kein freier Thermostat mehr vorhanden.");
}

void tst_DeviceOptions::virtualThermostatRefused()
{
    QFETCH(QString, address);
    QFETCH(bool, allSetsTaken);
    QFETCH(MsgAnswer, answer);
    QFETCH(QString, refusal);

    place(39, 0, address);
    // Gives each set an address from 100 upwards, so none is free and none belongs to the device's
    // address 12. In the other rows the first test of the condition skips the loop.
    for (int t = 0; allSetsTaken && t < model::Thermostats; ++t)
        m_pd->array_ThermoAddress[t] = QString::number(100 + t);
    m_pd->array_matrix_Tasten_Switch.at(Address * 4, 5, 0) = 7;
    m_prompts->queueAnswer(answer);
    if (!refusal.isEmpty())
        m_prompts->queueAnswer(MsgAnswer::Ok);

    m_options->Command36Click();

    QCOMPARE(m_prompts->shown().size(), refusal.isEmpty() ? 1 : 2);
    if (!refusal.isEmpty()) {
        QCOMPARE(m_prompts->shown().at(1).text, refusal);
        QCOMPARE(m_prompts->shown().at(1).title, QStringLiteral("Information"));
    }
    QCOMPARE(m_pd->array_TasterTyp[slotIndex()], std::int16_t(39));
    // A refusal must come before anything is moved: type, key action and the modified flag are all
    // as they were before the click.
    QCOMPARE(m_pd->array_matrix_Tasten_Switch.at(Address * 4, 5, 0), std::int16_t(7));
    QVERIFY(m_view->windows.isEmpty());
    QCOMPARE(m_pd->ProjectModified, 0);
}

void tst_DeviceOptions::tempsensorFirstUse_data()
{
    QTest::addColumn<MsgAnswer>("answer");
    QTest::addColumn<bool>("markedUsed");

    // After Cancel the window does not open, so the hook never runs and the set cannot become
    // used.
    QTest::newRow("cancel") << MsgAnswer::Cancel << false;
    QTest::newRow("used in the editor") << MsgAnswer::Ok << true;
    QTest::newRow("editor closed unused") << MsgAnswer::Ok << false;
}

void tst_DeviceOptions::tempsensorFirstUse()
{
    QFETCH(MsgAnswer, answer);
    QFETCH(bool, markedUsed);

    place(5, 2);
    // With set 0 taken, the first free one is set 1, which the hook expects to be current already
    // when the window opens.
    m_pd->array_ThermoAddress[0] = QStringLiteral("7");
    m_pd->array_ThermoTitle[1] = QStringLiteral("bleibt");
    m_view->onWindow = [this, markedUsed](const QString &) {
        QCOMPARE(m_pd->ThermoOpenMode, std::int16_t(0));
        QCOMPARE(m_pd->CurrentThermostat, std::int16_t(1));
        if (markedUsed)
            m_pd->array_ThermoUsed[1] = QStringLiteral("1");
    };
    m_prompts->queueAnswer(answer);

    m_options->TempsensorClick();

    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().first().text, QStringLiteral("Beim ersten Verwenden werden Standardwerte eingesetzt!"));
    const bool opened = answer == MsgAnswer::Ok;
    QCOMPARE(m_view->windows.size(), opened ? 1 : 0);
    // The address is kept when the window closes, even if the set was not marked used; it is given
    // back only at the next showing.
    QCOMPARE(m_pd->array_ThermoAddress[1], opened ? AddressText : QString());
    // The row keeps what it held.
    QCOMPARE(m_pd->array_ThermoTitle[1], QStringLiteral("bleibt"));
    QCOMPARE(m_panel->state().tempsensorBack, markedUsed ? TempsensorOrange : SystemColourButtonFace);
    QCOMPARE(m_panel->state().coefficientVisible, markedUsed);

    // Shown again, a row never marked used is released.
    m_panel->ShowDeviceKeyPanel(Slot);
    QCOMPARE(m_pd->array_ThermoAddress[1], markedUsed ? AddressText : QString());
}

void tst_DeviceOptions::tempsensorWithAllRowsTaken()
{
    place(5, 2);
    for (int t = 0; t < model::Thermostats; ++t)
        m_pd->array_ThermoAddress[t] = QString::number(100 + t);
    // Answers the message that no set is free. It is the only box, so the search for a free set
    // comes before the question about default values.
    m_prompts->queueAnswer(MsgAnswer::Ok);
    m_options->TempsensorClick();
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().first().text, QStringLiteral("Es ist kein freier Thermostat mehr vorhanden."));
    QVERIFY(m_view->windows.isEmpty());
    // -1 stands for no current set, so nothing after the failed search can write to another
    // device's thermostat.
    QCOMPARE(m_pd->CurrentThermostat, std::int16_t(-1));
}

void tst_DeviceOptions::tempsensorOfInputModule_data()
{
    QTest::addColumn<QString>("storedType");
    QTest::addColumn<bool>("markedUsed");
    QTest::addColumn<QString>("expectedType");

    // The sensor type follows the state the window leaves behind: unused gives "not needed", used
    // replaces "not needed" or an empty type by the 5 kOhm one, and any other type stays.
    QTest::newRow("unused thermostat") << QStringLiteral("NTC 10kOhm") << false << QStringLiteral("Wird nicht benötigt");
    QTest::newRow("used, not needed before") << QStringLiteral("Wird nicht benötigt") << true
                                             << QStringLiteral("NTC 5kOhm");
    QTest::newRow("used, empty") << QString() << true << QStringLiteral("NTC 5kOhm");
    QTest::newRow("used, type kept") << QStringLiteral("Generisch") << true << QStringLiteral("Generisch");
}

void tst_DeviceOptions::tempsensorOfInputModule()
{
    QFETCH(QString, storedType);
    QFETCH(bool, markedUsed);
    QFETCH(QString, expectedType);

    place(139, 0);
    const int row = 3;
    m_pd->array_InModuleAddress[row] = AddressText;
    m_pd->array_InModuleSensorType[row] = storedType;
    // The set already carries the device's address, so this is not a first use and no answer needs
    // to be queued.
    m_pd->array_ThermoAddress[0] = AddressText;
    m_view->onWindow = [this, markedUsed](const QString &) {
        // Written in both cases, because the sensor type depends on the mark as it stands once the
        // window has closed.
        m_pd->array_ThermoUsed[0] = markedUsed ? QStringLiteral("1") : QStringLiteral("0");
    };
    m_options->TempsensorClick();
    QCOMPARE(m_view->windows, QStringList{QStringLiteral("Thermologik")});
    QCOMPARE(m_pd->array_InModuleSensorType[row], expectedType);
}

void tst_DeviceOptions::heatingCoefficientShown_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("slider");
    QTest::addColumn<QString>("afterShowing");

    // The slider counts thousandths from 0 to 1200. A value in range is rewritten with three
    // decimals, 0.5 to "0.500". One outside is only limited on the slider, 1.5 to 1200, and the
    // stored text stays.
    QTest::newRow("in range, stored formatted") << QStringLiteral("0.5") << 500 << QStringLiteral("0.500");
    QTest::newRow("largest") << QStringLiteral("1.2") << 1200 << QStringLiteral("1.200");
    QTest::newRow("above the range") << QStringLiteral("1.5") << 1200 << QStringLiteral("1.5");
    QTest::newRow("below the range") << QStringLiteral("-0.2") << 0 << QStringLiteral("-0.2");
    QTest::newRow("not a number") << QStringLiteral("abc") << 0 << QStringLiteral("abc");
    // Only a decimal point is understood: "0,7" is handled like text that is no number and puts
    // the slider at 0.
    QTest::newRow("comma") << QStringLiteral("0,7") << 0 << QStringLiteral("0,7");
}

void tst_DeviceOptions::heatingCoefficientShown()
{
    QFETCH(QString, stored);
    QFETCH(int, slider);
    QFETCH(QString, afterShowing);

    // Bound before place() here, unlike in most tests, because the showing inside place() is what
    // reads and reformats the coefficient.
    useThermostat(0);
    m_pd->array_ThermoSelfHeatingCompensation[0] = stored;
    place(5, 3);
    QVERIFY(m_panel->state().coefficientVisible);
    QCOMPARE(m_panel->state().coefficientValue, slider);
    QCOMPARE(m_pd->array_ThermoSelfHeatingCompensation[0], afterShowing);
    // Only the installer's move stores such a value.
    m_options->StoreHeatingCoefficient(slider / 1000.0);
    QCOMPARE(m_pd->array_ThermoSelfHeatingCompensation[0], QString::number(slider / 1000.0, 'f', 3));
    QCOMPARE(m_pd->ProjectModified, 1);
}

void tst_DeviceOptions::heatingCoefficientStoredWithPoint()
{
    test::CommaDecimalLocale comma;
    // The test depends on a comma locale being installed, so it is skipped and not failed on
    // machines without one.
    if (!comma.active())
        QSKIP("no locale with a decimal comma here");
    useThermostat(0);
    place(5, 2);
    m_options->StoreHeatingCoefficient(1.0);
    // The stored text is project data and must read the same on every machine, so the locale's
    // comma must not get into it.
    QCOMPARE(m_pd->array_ThermoSelfHeatingCompensation[0], QStringLiteral("1.000"));
    m_options->StoreHeatingCoefficient(0.236);
    QCOMPARE(m_pd->array_ThermoSelfHeatingCompensation[0], QStringLiteral("0.236"));
}

void tst_DeviceOptions::parametersButton()
{
    place(139, 0);
    m_pd->array_InModuleAddress[0] = QStringLiteral("99");
    m_pd->array_InModuleAddress[4] = AddressText;
    // One value is filled in beforehand and the other columns are left empty: the click has to
    // supply defaults for the empty ones and keep this one.
    m_pd->array_InModuleInputMode[4] = QStringLiteral("Statisch");
    useThermostat(8);
    m_options->BetriebsparameterClick();
    QCOMPARE(m_view->parameterDialogs, (QList<QPair<int, int>>{{4, 8}}));
    QCOMPARE(m_pd->array_InModuleInputMode[4], QStringLiteral("Statisch"));
    QCOMPARE(m_pd->array_InModuleFilter[4], QStringLiteral("Lang = 8ms"));
    QCOMPARE(m_pd->array_InModuleRepeat[4], QStringLiteral("Aus"));
    QCOMPARE(m_pd->array_InModuleSensorType[4], QStringLiteral("Wird nicht benötigt"));
    QCOMPARE(m_pd->array_InModuleLedTest[4], QStringLiteral("Aus"));

    // A module without a row gets one with the defaults.
    m_pd->array_InModuleAddress[4].clear();
    m_options->BetriebsparameterClick();
    QCOMPARE(m_view->parameterDialogs.last(), (QPair<int, int>{1, 8}));
    QCOMPARE(m_pd->array_InModuleInputMode[1], QStringLiteral("Flanke"));
}

void tst_DeviceOptions::parametersButtonWithoutFreeRow()
{
    place(139, 0);
    for (int r = 0; r < model::InModuleSets; ++r) {
        // Addresses from 100 upwards fill every row without matching 12, so there is neither a row
        // of the device nor a free one.
        m_pd->array_InModuleAddress[r] = QString::number(r + 100);
        m_pd->array_InModuleInputMode[r] = QStringLiteral("Statisch");
    }
    m_prompts->queueAnswer(MsgAnswer::Ok);
    m_options->BetriebsparameterClick();
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().first().text, QStringLiteral("Es ist kein freier Parametersatz mehr vorhanden."));
    QVERIFY(m_view->parameterDialogs.isEmpty());
    // The failed search must not fall back to row 0 and overwrite another module's parameters with
    // defaults.
    QCOMPARE(m_pd->array_InModuleInputMode[0], QStringLiteral("Statisch"));
}

void tst_DeviceOptions::actuatorProperties()
{
    place(5, 3);
    // Gives the combinations before this one the codes a1b1c1 to a1b1c3, so that together with
    // a1b1c4 from init() there is no gap in front of it.
    for (int c = 0; c < Combination; ++c)
        m_pd->array_Code[c] = QStringLiteral("a1b1c%1").arg(c + 1);
    // A second generation 3 device in the next slot, at address 20. The click is made for address
    // 12, so finding 20 located shows that more than the current device is handled.
    m_pd->array_TasterAdresse[slotIndex() + 1] = QStringLiteral("20");
    m_pd->array_KeyGeneration[slotIndex() + 1] = 3;
    m_view->onWindow = [this](const QString &name) {
        QCOMPARE(name, QStringLiteral("Actmask_init"));
        QCOMPARE(m_pd->PreselectedDezAddress, AddressText);
        // Every built-in actuator is located before the window reads them.
        QCOMPARE(m_pd->array_DezModuleLocation[20], QStringLiteral("EG // Küche // Tür"));
        // Acts as a window that moves the current slot while open; the click is expected to put
        // slot 2 back afterwards.
        m_pd->CurrentSlot = 0;
    };
    m_options->Command27Click();
    QCOMPARE(m_view->windows.size(), 1);
    QCOMPARE(m_view->ledFills, 1);
    QCOMPARE(m_pd->CurrentSlot, std::int16_t(Slot));
    QCOMPARE(m_pd->ProjectModified, 1);
}

// Starts without a GUI application, which suffices because the view, the prompts and the desktop
// are all test doubles.
QTEST_GUILESS_MAIN(tst_DeviceOptions)
#include "tst_deviceoptions.moc"
