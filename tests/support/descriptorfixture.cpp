/*
 * Fills a ProjectData with one fixed, small house project for tests, in which keys, outputs,
 * timers, clocks, weather rules, logic, thermostats and cameras refer to one another.
 * buildDescriptorFixture() hands the caller's object to a temporary FixtureBuilder, whose build()
 * resets it and then runs one method per subject area. The methods share nothing but that object
 * and link their rows by index, address or numeric state code, so an output described in one
 * method is switched, shown or tested in several others. Beside working rows stand inactive,
 * half-filled and unreferenced ones, which a reader of the data has to tell apart. The remaining
 * functions give the project's name and the paths of two stored files.
 */
#include "support/descriptorfixture.h"

#include "core/projectdata.h"
#include "core/projectreset.h"

namespace qov::test {

namespace {

// The state codes the outputs show to key LEDs and followers.
constexpr int DimmerCode = 1024;  // + dimmer channel
// Slot 0 in state 2 gives 1154. The block ends where the decentral codes begin, so it has room for
// 192 codes, or 32 slots of 6 states; a larger slot number would run into DezCode.
constexpr int AudioCode = 1152;   // + 6 × slot + state
// Has room for 512 decentral outputs before LedOff. Rack outputs carry no offset: their
// regOutputIndex() value is used as the code itself, so it has to stay below 1024.
constexpr int DezCode = 1344;     // + decentral output
// The two fixed LED settings lie behind the output codes and name no output, which is why key()
// keeps them out of the per-input table.
constexpr int LedOff = 1856;
constexpr int LedOn = 1857;

// Holds only a reference, so the ProjectData must outlive the builder. The methods write just the
// cells their example needs and rely on the reset in build() for the rest.
class FixtureBuilder {
public:
    explicit FixtureBuilder(ProjectData &pd) : d(pd) {}

    // The reset has to come first, because it would wipe whatever was written before it and
    // because unset cells count on its values. The area methods after it write separate fields and
    // none reads what another wrote, so their order among themselves is free.
    void build()
    {
        ResetProjectData(d);
        // Taken from the public function, so a test that asks for the name gets the same text as
        // the project holds.
        d.ProjectPath = descriptorFixtureProjectPath();
        d.ProjectExtension = QStringLiteral(".qovnet");
        general();
        inputs();
        outputs();
        timers();
        clocks();
        weather();
        logic();
        functionModules();
        thermostats();
        radioAndAudio();
        cameras();
    }

private:
    // A device in slot s of combination c at `address`, one address unless
    // told otherwise.
    int device(int c, int s, int type, int address, int generation, int addresses = 1)
    {
        // The slot is returned so that the caller can add settings kept per slot, such as blink
        // times or a radio sender. The address and the number of addresses are stored as text,
        // type and generation as 16-bit numbers.
        const int slot = slotIndex(c, s);
        d.array_TasterTyp[slot] = std::int16_t(type);
        d.array_TasterAdresse[slot] = QString::number(address);
        d.array_AnzahlAdresse[slot] = QString::number(addresses);
        d.array_KeyGeneration[slot] = std::int16_t(generation);
        return slot;
    }
    // The label of key entry e and, when the LED shows a state, the same
    // code in the per-input table the followers are found by.
    void key(int c, int s, int deviceKey, int address, const QString &label, int led = LedOff)
    {
        // The label goes by the key's position within the device, the follower entry by bus
        // address. The address argument therefore matters only when led is a state code, and must
        // then be the one this key belongs to.
        const int e = deviceKeyEntryIndex(c, s, deviceKey);
        d.array_TasterText[e] = label;
        d.array_LedFeedback[e] = std::int16_t(led);
        // An address has four inputs, so the remainder picks the input: device key 5 is input 1 of
        // the second address. A led of 0 is not "off" but an output code, and it is entered here
        // too.
        if (led != LedOff && led != LedOn)
            d.array_InputLedFeedback[inputId(address, deviceKey % 4)] = std::int16_t(led);
    }
    // Writes the four parameter cells of one dimmer action. All four are written, zeros included,
    // so an earlier action in the same cells leaves nothing behind.
    static void dim(ActionMatrix &m, int source, int channel, int p0, int p1, int p2, int p3)
    {
        m.at(source, channel, 0) = std::int16_t(p0);
        m.at(source, channel, 1) = std::int16_t(p1);
        m.at(source, channel, 2) = std::int16_t(p2);
        m.at(source, channel, 3) = std::int16_t(p3);
    }
    // Writes a blind action as code, position and tilt and leaves the fourth parameter cell alone.
    // Position and tilt fall back to 0 for codes that are given without a target.
    static void move(ActionMatrix &m, int source, int output, int code, int position = 0, int tilt = 0)
    {
        m.at(source, output, 0) = std::int16_t(code);
        m.at(source, output, 1) = std::int16_t(position);
        m.at(source, output, 2) = std::int16_t(tilt);
    }

    void general()
    {
        d.ClockSyncMode = 1;
        d.WeatherStationType = 0;
        d.BlindRunTime = 120;
        d.BlindTipUpTime = 110;
        d.BlindTipDownTime = 110;
        d.BlindTipPause = 300;
        d.BlindTipCount = 6;
        // The address of the two-address device that inputs() places in slot 0 of combination 1;
        // change both together. The second module is given as -1.
        d.MsaKeyModule1 = 20;
        d.MsaKeyModule2 = -1;
        d.MsaFeedbackModule = 0;
    }

    // Places the devices of three combinations and the actions of their keys. Device type, slot,
    // address and key are independent numbers, so an action is found through inputId() of the
    // address and not through the slot.
    void inputs()
    {
        d.array_EGOGText[0] = QStringLiteral("EG");
        d.array_ZimmerText[0] = QStringLiteral("Küche");
        d.array_Kombination[0] = QStringLiteral("Eingang");
        d.array_EGOGText[1] = QStringLiteral("OG");
        d.array_ZimmerText[1] = QStringLiteral("Bad");
        d.array_Kombination[1] = QStringLiteral("Waschtisch");
        // No area: nothing of this combination is written.
        d.array_ZimmerText[2] = QStringLiteral("Keller");
        device(2, 0, 1, 30, 0);
        key(2, 0, 0, 30, QStringLiteral("Kellerlicht"), LedOn);

        // Blue-LED push-button at 4: one key per target family.
        device(0, 0, 1, 4, 0);
        // The LED argument 0 is the code of a rack output, not LedOff, which is 1856. This key
        // therefore gets an entry in the per-input table, while the next two keys with the default
        // do not.
        key(0, 0, 0, 4, QStringLiteral("Licht ein"), 0);
        key(0, 0, 1, 4, QStringLiteral("Jalousie Süd"));
        key(0, 0, 2, 4, QStringLiteral("Flur <DEZ>"));
        key(0, 0, 3, 4, QStringLiteral("Szene & Musik"), DimmerCode + 0);
        d.array_LedInvert[keyEntryIndex(0, 0, 1)] = 1;
        d.array_LedBrightOn[keyEntryIndex(0, 0, 2)] = 8;
        d.array_LedBlinkOn[keyEntryIndex(0, 0, 3)] = 1;
        // The four inputs of address 4. The actions below must use the same address as device()
        // and key() above, or the labels and the actions would belong to different keys.
        const int k0 = inputId(4, 0), k1 = inputId(4, 1), k2 = inputId(4, 2), k3 = inputId(4, 3);
        d.array_matrix_Tasten_Switch.at(k0, regOutputIndex(0, 0), 0) = 2;
        d.array_matrix_Tasten_Switch.at(k0, regOutputIndex(0, 2), 0) = 4;
        move(d.array_matrix_Tasten_Switch, k1, regOutputIndex(1, 0), 12);
        // Gives position and tilt as well, while the action on the neighbouring output has a code
        // alone and so gets zeros in both cells.
        move(d.array_matrix_Tasten_Switch, k1, regOutputIndex(1, 1), 16, 500, 200);
        // From here the key acts on decentral outputs, which live in a matrix of their own. The 7
        // is the bus address of the push-button with the built-in actuator, placed further down.
        d.array_matrix_Tasten_TASwitch.at(k2, dezOutputIndex(7, 0), 0) = 4;
        move(d.array_matrix_Tasten_TASwitch, k2, dezOutputIndex(7, 1), 14, 300);
        // This one key fills five action tables, so whatever collects the actions of an input has
        // to look in all of them and not stop at the first hit.
        dim(d.array_matrix_Tasten_Dimmer, k3, dimmerChannelIndex(0, 0), 1, 1, 0, 0);
        d.array_matrix_Tasten_Timer.at(k3, 0) = 1;
        d.array_matrix_Tasten_Template.at(k3, 0) = 1;
        d.array_matrix_Tasten_Upnp.at(k3, 0) = 3;
        d.array_matrix_Tasten_MSA.at(k3, 1) = 2;

        // RGB push-button Mk1 at 5, its LED showing the mute state of slot 0.
        const int rgb1 = device(0, 1, 3, 5, 1);
        d.array_LedBlinkOnTime[rgb1] = 400;
        d.array_LedBlinkOffTime[rgb1] = 600;
        // The code is 1152 + 2 = 1154, and key() stores it for the key entry and for input 0 of
        // address 5.
        key(0, 1, 0, 5, QStringLiteral("Garage Licht"), AudioCode + 2);
        key(0, 1, 1, 5, QStringLiteral("Garagentor"));
        const int e10 = keyEntryIndex(0, 1, 0);
        // The colours and brightness go by key entry, while the blink times above go by device
        // slot, hence the two different indexes.
        d.array_RgbOnColour[e10] = rgbColour(0, 200, 0);
        d.array_RgbOnText[e10] = QStringLiteral("10&20&30&");
        d.array_LedBrightOff[e10] = 5;
        d.array_RgbOffColour[e10] = rgbColour(90, 0, 0);
        d.array_matrix_Tasten_Switch.at(inputId(5, 0), regOutputIndex(64, 0), 0) = 2;
        d.array_matrix_Tasten_Switch.at(inputId(5, 1), regOutputIndex(64, 1), 0) = 13;

        // RGB push-button Mk2 at 6, its LED showing the decentral light.
        device(0, 2, 3, 6, 2);
        // The same decentral output is shown by the key at address 7 below, so a search for its
        // followers in the per-input table finds two inputs.
        key(0, 2, 0, 6, QStringLiteral("Treppenlicht"), DezCode + dezOutputIndex(7, 0));
        d.array_matrix_Tasten_Timer.at(inputId(6, 0), 0) = 6;

        // RGB push-button Mk2 at 7 with a built-in S/M actuator.
        device(0, 3, 3, 7, 3);
        // Decentral modules are numbered by the address of the device they sit in, so the 7 here,
        // in device() and in dezOutputIndex(7, …) has to stay the same number.
        d.array_DezModuleTechnology[7] = d.array_ModuleTechnologyNames[42];
        key(0, 3, 0, 7, QStringLiteral("Flurlicht"), DezCode + dezOutputIndex(7, 0));
        d.array_matrix_Tasten_TASwitch.at(inputId(7, 0), dezOutputIndex(7, 0), 0) = 2;

        // Ein 04 KS Mk2 at 8 with its parameter set.
        device(0, 4, 139, 8, 0);
        key(0, 4, 0, 8, QStringLiteral("Fensterkontakt"), LedOn);
        // This row belongs to the device through the address written in it, not through its row
        // number or slot: row 0 serves slot 4 because both say 8.
        d.array_InModuleAddress[0] = QStringLiteral("8");
        d.array_InModuleInputMode[0] = QStringLiteral("Flanke");
        d.array_InModuleFilter[0] = QStringLiteral("Kurz = 4ms");
        d.array_InModuleRepeat[0] = QStringLiteral("Aus");
        d.array_InModuleSensorType[0] = QStringLiteral("NTC 10kOhm");
        d.array_InModuleLedTest[0] = QStringLiteral("Ein");

        // Room sensor at 9, measuring for thermostat 0; key 0 heats.
        device(0, 5, 39, 9, 0);
        key(0, 5, 0, 9, QStringLiteral("Heizen"));
        // Acts on the heating output that thermostat 0 also drives in thermostats(), so this
        // output has two kinds of source.
        d.array_matrix_Tasten_Switch.at(inputId(9, 0), regOutputIndex(0, 2), 0) = 7;

        // Motion detector at 10: two channels per label.
        device(0, 6, 45, 10, 0);
        key(0, 6, 0, 10, QStringLiteral("Bewegung"));
        // LedOn is a fixed setting, so it is stored with the key but makes this input no follower
        // of an output.
        key(0, 6, 1, 10, QStringLiteral("Helligkeit"), LedOn);
        d.array_matrix_Tasten_Switch.at(inputId(10, 0), regOutputIndex(0, 1), 0) = 3;

        // Radio motion detector at 11, taught to receiver 0.
        const int radio = device(0, 7, 103, 11, 0);
        // The sender settings go by device slot. Receiver 0 is the one that radioAndAudio()
        // enables and names, so the two have to agree.
        d.array_RadioSenderId[radio] = QStringLiteral("0180A1B2");
        d.array_RadioReceiver[radio] = 0;
        d.array_RadioLuxThreshold[radio] = 100;
        key(0, 7, 0, 11, QStringLiteral("Funk Bewegung"));
        d.array_matrix_Tasten_Switch.at(inputId(11, 0), regOutputIndex(0, 3), 0) = 1;

        // The weather station ends the scan of its combination: the device
        // behind it is not written although its key acts.
        device(0, 8, 75, 12, 0);
        device(0, 9, 1, 40, 0);
        key(0, 9, 0, 40, QStringLiteral("Hinter der Wetterstation"));
        d.array_matrix_Tasten_Switch.at(inputId(40, 0), regOutputIndex(0, 0), 0) = 2;

        // Ein 04 KS with edge inputs at 20 and 21, the first the clock
        // selection's key module.
        device(1, 0, 69, 20, 0, 2);
        key(1, 0, 0, 20, QStringLiteral("Uhr S1"));
        key(1, 0, 1, 20, QStringLiteral("Uhr S2"));
        // Two channels per label: the labels of keys 2 and 3 name the
        // channels of the second address.
        key(1, 0, 2, 20, QStringLiteral("Spiegellicht"));
        key(1, 0, 3, 20, QStringLiteral("Spiegelheizung"));
        key(1, 0, 5, 21, QStringLiteral("Taste 6"));
        // Input 1 of address 21 is the device's channel 4 + 1 = 5, counted from 0. With two
        // channels to a label it falls under label 5 / 2 = 2, the mirror light.
        d.array_matrix_Tasten_Switch.at(inputId(21, 1), regOutputIndex(0, 1), 0) = 2;
        // JUNG F40 at 22 that nothing refers to: counted, not written.
        device(1, 1, 114, 22, 0);
        key(1, 1, 0, 22, QStringLiteral("Unbenutzt"));
    }

    // Names and configures the outputs that the other methods act on. Fields left out keep their
    // reset values, so within a module some outputs have settings of their own and others have
    // none.
    void outputs()
    {
        d.array_SwitchModuleLocation[0] = QStringLiteral("Verteiler EG");
        d.array_SwitchModuleTechnology[0] = d.array_ModuleTechnologyNames[0];
        d.array_SwitchOutputName[regOutputIndex(0, 0)] = QStringLiteral("Licht Küche");
        // Outputs 0 and 1 get different restart settings, while outputs 2 and 3 are left as the
        // reset made them.
        d.array_SwitchOutputRestart[regOutputIndex(0, 0)] = 1;
        d.array_SwitchOutputName[regOutputIndex(0, 1)] = QStringLiteral("Steckdose Küche");
        d.array_SwitchOutputRestart[regOutputIndex(0, 1)] = 2;
        d.array_SwitchOutputName[regOutputIndex(0, 2)] = QStringLiteral("Heizkreis Küche");
        d.array_SwitchOutputName[regOutputIndex(0, 3)] = QStringLiteral("Außenlicht");

        // Mk2 motor module 1.
        d.array_SwitchModuleLocation[1] = QStringLiteral("Verteiler EG");
        d.array_SwitchModuleTechnology[1] = d.array_ModuleTechnologyNames[5];
        // The two blinds of this module set different fields: this one leaves the drive type at
        // its reset value, the next one names it. Many of the motor settings are text even where
        // they hold a number.
        const int south = regOutputIndex(1, 0);
        d.array_SwitchOutputName[south] = QStringLiteral("Jalousie Süd");
        d.array_Mot_virtSoftUnten[south] = QStringLiteral("13");
        d.array_Mot_tSoftEndAb[south] = QStringLiteral("350");
        d.array_Mot_ReinigungOption[south] = QStringLiteral("2");
        d.array_Mot_WetterOption[south] = QStringLiteral("1");
        const int west = regOutputIndex(1, 1);
        d.array_SwitchOutputName[west] = QStringLiteral("Rollladen West");
        d.array_Mot_Typ[west] = d.array_BlindDriveTypeNames[2];
        d.array_Mot_Tastenfunktion[west] = QStringLiteral("2");
        d.array_Mot_tGesamt[west] = QStringLiteral("00m45s.500");
        // The two texts are joined, not added: a 1 followed by the digits of the output's code. If
        // the code were 1400, the field would read 11400.
        d.array_Mot_virtWettersperre[west] = QStringLiteral("1") + QString::number(DezCode + dezOutputIndex(7, 0));

        // Relay Mk2 module 2.
        d.array_SwitchModuleLocation[2] = QStringLiteral("Technik");
        d.array_SwitchModuleTechnology[2] = d.array_ModuleTechnologyNames[7];
        d.array_SwitchOutputName[regOutputIndex(2, 0)] = QStringLiteral("Pumpe");

        // S/M actuator on a bus coupler (REG module 64).
        d.array_SwitchModuleLocation[64] = QStringLiteral("Garage");
        d.array_SwitchModuleTechnology[64] = d.array_ModuleTechnologyNames[42];
        d.array_SwitchOutputName[regOutputIndex(64, 0)] = QStringLiteral("Licht Garage");
        d.array_SwitchOutputRelayEco[regOutputIndex(64, 0)] = QStringLiteral("1");
        // The gate is a motor output next to a plain light on the same module, so the kind of
        // output is set per output and not per module.
        const int gate = regOutputIndex(64, 1);
        d.array_SwitchOutputName[gate] = QStringLiteral("Garagentor");
        d.array_Mot_Typ[gate] = d.array_BlindDriveTypeNames[9];
        d.array_Mot_Tastenfunktion[gate] = QStringLiteral("1");

        // The actuator built into the push-button at 7.
        const int light = dezOutputIndex(7, 0);
        d.array_DezOutputName[light] = QStringLiteral("Licht Flur");
        d.array_DezOutputRestart[light] = 1;
        d.array_DezOutputRelayEco[light] = QStringLiteral("0");
        const int blind = dezOutputIndex(7, 1);
        d.array_DezOutputName[blind] = QStringLiteral("Jalousie Flur");
        d.array_MotDez_Typ[blind] = d.array_BlindDriveTypeNames[1];
        d.array_MotDez_virtSoftUnten[blind] = QStringLiteral("0");
        d.array_MotDez_ReinigungOption[blind] = QStringLiteral("3");
        d.array_MotDez_WetterOption[blind] = QStringLiteral("2");

        d.array_DimmerModuleLocation[0] = QStringLiteral("Dimmerschrank");
        d.array_DimmerModuleTechnology[0] = d.array_ModuleTechnologyNames[21];
        d.array_DimmerOutputName[dimmerChannelIndex(0, 0)] = QStringLiteral("Deckenlicht");
        d.array_DimmerRestartLevel[dimmerChannelIndex(0, 0)] = 1;
        // Channel 1 has its own operating mode, curve, limits and speed, while channel 0 above
        // leaves them at the reset values.
        const int reading = dimmerChannelIndex(0, 1);
        d.array_DimmerOutputName[reading] = QStringLiteral("Leseleuchte");
        d.array_DimmerRestartLevel[reading] = 60;
        d.array_iniDim_Betriebsart[reading] = 1;
        d.array_iniDim_Kurve[reading] = QStringLiteral("1");
        d.array_iniDim_minWert[reading] = QStringLiteral("5");
        d.array_iniDim_maxWert[reading] = QStringLiteral("90");
        d.array_iniDim_dimSpeed[reading] = QStringLiteral("3");
    }

    // Sets up one timer with actions on three of its events and a second that has only a name.
    // Times and events have separate index functions, because a timer's events and its times are
    // kept in different tables.
    void timers()
    {
        d.array_TimerText[0] = QStringLiteral("Treppenlicht Flur");
        d.array_TimerTimes[timerTimeIndex(0, 0)] = QStringLiteral("00h01m30s.5");
        d.array_TimerTimes[timerTimeIndex(0, 1)] = QStringLiteral("00h00m10s.0");
        const int start = timerEventIndex(0, 0);
        d.array_matrix_Timer_Switch.at(start, regOutputIndex(0, 0), 0) = 2;
        d.array_matrix_Timer_TASwitch.at(start, dezOutputIndex(7, 0), 0) = 2;
        const int step1 = timerEventIndex(0, 1);
        // Only the last two of the four parameters are used here; the key action on the other
        // dimmer channel uses the first two.
        dim(d.array_matrix_Timer_Dimmer, step1, dimmerChannelIndex(0, 1), 0, 0, 50, 2);
        d.array_matrix_Timer_Template.at(step1, 1) = 2;
        d.array_matrix_Timer_MSA.at(step1, 0) = 1;
        d.array_matrix_Timer_Upnp.at(step1, 0) = 4;
        // Switches the same output as the start event but with another code, so the two events
        // must not be merged.
        d.array_matrix_Timer_Switch.at(timerEventIndex(0, 4), regOutputIndex(0, 0), 0) = 1;
        d.array_TimerText[1] = QStringLiteral("Nachlauf Lüftung");
    }

    void clocks()
    {
        d.array_ClockName[0] = QStringLiteral("Wohnbereich");
        d.array_ClockName[1] = QStringLiteral("Büro & Praxis");
        d.array_ClockName[2] = QStringLiteral("Garten");
        d.array_ClockName[3] = QStringLiteral("Nacht");

        // Sets only the text, time and mode of an entry; offsets, limits and the enabled flag are
        // added after the call where needed. The text is read as UTF-8 because it can hold
        // umlauts, while the times are plain ASCII.
        auto entry = [this](int e, const char *text, const char *time, int kind) {
            d.array_ClockEntryText[e] = QString::fromUtf8(text);
            d.array_ClockEntryTime[e] = QString::fromLatin1(time);
            d.array_ClockEntryAstroMode[e] = std::int16_t(kind);
        };
        // S1, Monday and Tuesday.
        entry(0, "Licht morgens", "06.30.00", 0);
        // The first coordinate of the clock matrices is the entry number itself, so an entry and
        // its actions must carry the same number.
        d.array_matrix_Schaltuhren_Switch.at(0, regOutputIndex(0, 0), 0) = 2;
        entry(17, "Jalousie auf", "07.00.00", 2);
        d.array_ClockEntryOffsetKind[17] = 1;
        d.array_ClockEntryOffset[17] = QStringLiteral("00.15.00");
        d.array_ClockEntryEarliest[17] = QStringLiteral("06.00.00");
        d.array_ClockEntryEarlyAction[17] = 0;
        move(d.array_matrix_Schaltuhren_Switch, 17, regOutputIndex(1, 0), 13);
        entry(18, "Abgeschaltet", "08.00.00", 0);
        d.array_ClockEntryEnabled[18] = QStringLiteral("0");
        // The action equals that of entry 0. Only the enabled flag above sets this entry apart, so
        // ignoring the flag would show up as a second switching of the same output.
        d.array_matrix_Schaltuhren_Switch.at(18, regOutputIndex(0, 0), 0) = 2;
        // S3.
        entry(112, "Gartenlicht", "20.00.00", 5);
        d.array_ClockEntryOffsetKind[112] = 2;
        d.array_ClockEntryOffset[112] = QStringLiteral("00.10.00");
        d.array_ClockEntryRandomEarlier[112] = QStringLiteral("00.05.00");
        d.array_ClockEntryLatest[112] = QStringLiteral("23.00.00");
        d.array_ClockEntryLateAction[112] = 1;
        dim(d.array_matrix_Schaltuhren_Dimmer, 112, dimmerChannelIndex(0, 0), 1, 0, 80, 4);
        // S2, Monday.
        entry(130, "Rollläden & Licht", "21.05.30", 0);
        d.array_matrix_Schaltuhren_Timer.at(130, 0) = 4;
        d.array_matrix_Schaltuhren_TASwitch.at(130, dezOutputIndex(7, 1), 0) = 11;
        // S4.
        entry(240, "Nachtabsenkung", "22.00.00", 1);
        d.array_ClockEntryRandomEarlier[240] = QStringLiteral("00.10.00");
        d.array_ClockEntryRandomLater[240] = QStringLiteral("00.05.00");
        d.array_matrix_Schaltuhren_Template.at(240, 0) = 2;
        d.array_matrix_Schaltuhren_Upnp.at(240, 0) = 10;
        // The volume sits in a second table at the same coordinates as the audio action, so both
        // lines have to move together.
        d.array_volume_Schaltuhren_Upnp.at(240, 0) = 20;

        // Sequencer: S1 always on, S2 by dates, S3 by hand, S4 by dates and
        // by hand.
        d.array_SequencerMode[0] = 1;
        d.array_SequencerCatchUpSwitch[0] = 1;
        d.array_SequencerMode[1] = 2;
        d.array_SequencerMode[2] = 3;
        d.array_SequencerAtMidnight[2] = 2;
        d.array_SequencerAtRestart[2] = 0;
        d.array_SequencerMode[3] = 4;
        d.array_SequencerAtMidnight[3] = 1;
        d.array_SequencerAtRestart[3] = 0;
        d.array_SequencerCatchUpDimmer[3] = 1;
        d.array_SequencerDate[0] = QStringLiteral("24.12.2024");
        // A date that exists only in leap years, and it is set to recur every year, so yearly
        // handling meets a year without that day.
        d.array_SequencerDate[1] = QStringLiteral("29.02.2024");
        d.array_SequencerEveryYear[1] = 1;
        d.array_SequencerDate[2] = QStringLiteral("01.05.2025");
        // The first index is the date row, the second the clock. Only S2 and S4 go by dates, so
        // only columns 1 and 3 are filled; they mirror each other with 2, 1, 0 and 0, 1, 2.
        d.array_SequencerRowState(0, 1) = 2;
        d.array_SequencerRowState(1, 1) = 1;
        d.array_SequencerRowState(2, 1) = 0;
        d.array_SequencerRowState(0, 3) = 0;
        d.array_SequencerRowState(1, 3) = 1;
        d.array_SequencerRowState(2, 3) = 2;
    }

    // Sets up two rules in use and, between them, one that is not, so rule numbers have a gap when
    // only active rules are counted.
    void weather()
    {
        d.array_WeatherActive[0] = QStringLiteral("1");
        d.array_WeatherText[0] = QStringLiteral("Beschattung Süd");
        d.array_WeatherTestSunSouth[0] = 1;
        d.array_WeatherUpperSunSouth[0] = QStringLiteral("30");
        d.array_WeatherLowerSunSouth[0] = QStringLiteral("20");
        d.array_WeatherTestWind[0] = 2;
        d.array_WeatherUpperWind[0] = QStringLiteral("36");
        d.array_WeatherLowerWind[0] = QStringLiteral("18");
        d.array_WeatherLink[0] = 0;
        d.array_WeatherOnDataError[0] = 2;
        d.array_WeatherEnableLink[0] = 1;
        // A rack output is given by its bare index. The enabling outputs of rule 2 below carry the
        // decentral and dimmer offsets, so the number alone tells which family is meant.
        d.array_WeatherEnableOutputA[0] = std::int16_t(regOutputIndex(0, 1));
        d.array_WeatherStartMode[0] = 1;
        d.array_WeatherWaitFulfilled[0] = QStringLiteral("00.02.00");
        d.array_WeatherRepeatNotFulfilled[0] = QStringLiteral("00.30.00");
        // Both events of the rule move the same blind, with different codes, and only the first
        // gives a position.
        move(d.array_matrix_Wetter_Switch, weatherEventIndex(0, 0), regOutputIndex(1, 0), 14, 800);
        move(d.array_matrix_Wetter_Switch, weatherEventIndex(0, 1), regOutputIndex(1, 0), 12);

        // In the table, not in use.
        d.array_WeatherText[1] = QStringLiteral("Frostschutz");
        d.array_WeatherTestOutdoorTemp[1] = 1;

        d.array_WeatherActive[2] = QStringLiteral("1");
        d.array_WeatherText[2] = QStringLiteral("Frost & Regen");
        d.array_WeatherTestOutdoorTemp[2] = 1;
        // In both temperature tests of this rule the upper value is the smaller one, 5 against 10
        // and 20 against 22, whereas rule 0 has 30 over 20. Code that sorts the pair would change
        // the data.
        d.array_WeatherUpperOutdoorTemp[2] = QStringLiteral("5");
        d.array_WeatherLowerOutdoorTemp[2] = QStringLiteral("10");
        d.array_WeatherTestIndoorTemp[2] = 2;
        d.array_WeatherUpperIndoorTemp[2] = QStringLiteral("20");
        d.array_WeatherLowerIndoorTemp[2] = QStringLiteral("22");
        // This text repeats the first sensor text of thermostat 0 letter for letter, and contains
        // that thermostat's address and title. Change it together with thermostats().
        d.array_WeatherIndoorSensor[2] = QStringLiteral("Thermo-Adresse i9: Raumregler Küche");
        d.array_WeatherTestPrecipitation[2] = 1;
        d.array_WeatherLink[2] = 1;
        d.array_WeatherOnDataError[2] = 1;
        d.array_WeatherEnableLink[2] = 3;
        d.array_WeatherEnableOutputA[2] = std::int16_t(DezCode + dezOutputIndex(7, 0));
        d.array_WeatherEnableOutputB[2] = std::int16_t(DimmerCode + 0);
        d.array_WeatherStartMode[2] = 0;
        const int fulfilled = weatherEventIndex(2, 0);
        dim(d.array_matrix_Wetter_Dimmer, fulfilled, dimmerChannelIndex(0, 0), 17, 0, 60, 5);
        d.array_matrix_Wetter_Timer.at(fulfilled, 1) = 1;
        const int notFulfilled = weatherEventIndex(2, 1);
        d.array_matrix_Wetter_Upnp.at(notFulfilled, 0) = 2;
        d.array_matrix_Wetter_MSA.at(notFulfilled, 3) = 3;
    }

    void logic()
    {
        d.array_LogicActive[0] = QStringLiteral("1");
        d.array_LogicText[0] = QStringLiteral("Flur & Bad");
        // The stored number is the index of the last input used, not the count: this row holds 1
        // and fills inputs 0 and 1, and row 31 holds 2 and fills inputs 0 to 2.
        d.array_LogicInputCount[0] = QStringLiteral("1");
        d.array_LogicInput0[0] = QString::number(regOutputIndex(0, 0));
        d.array_LogicInput1[0] = QString::number(DezCode + dezOutputIndex(7, 0));
        // Eight digits, one for each of the 2 × 2 × 2 states of three inputs, although this row
        // fills only two.
        d.array_LogicTruthTable[0] = QStringLiteral("10001000");
        d.array_LogicRiseDelay[0] = QStringLiteral("00.00.05");
        d.array_LogicRepeat0[0] = QStringLiteral("00.10.00");
        d.array_matrix_Logic_Switch.at(logicEventIndex(0, 0), regOutputIndex(0, 3), 0) = 2;
        d.array_matrix_Logic_Upnp.at(logicEventIndex(0, 1), 0) = 7;

        // Described but not in use: written, but no output wires its input.
        d.array_LogicText[1] = QStringLiteral("Reserve");
        d.array_LogicInput0[1] = QString::number(regOutputIndex(0, 0));

        // The rows between 1 and 31 stay as the reset left them, so a reader that stops at the
        // first empty row would miss this one.
        d.array_LogicActive[31] = QStringLiteral("1");
        d.array_LogicText[31] = QStringLiteral("Letzte");
        d.array_LogicInputCount[31] = QStringLiteral("2");
        d.array_LogicInput0[31] = QString::number(DimmerCode + 0);
        d.array_LogicInput1[31] = QString::number(regOutputIndex(0, 1));
        d.array_LogicInput2[31] = QString::number(regOutputIndex(0, 2));
    }

    void functionModules()
    {
        d.array_TemplateActive[0] = QStringLiteral("1");
        d.array_TemplateText[0] = QStringLiteral("Szene Abend");
        d.array_TemplateType[0] = QStringLiteral("4");
        d.array_TemplateEnableMode[0] = QStringLiteral("2");
        d.array_TemplateEnable0[0] = QString::number(regOutputIndex(0, 3));
        // Dimmer channel 1 as a state code, 1024 + 1 = 1025. The codes are stored as text in these
        // fields but as numbers in the weather rules.
        d.array_TemplateEnable1[0] = QString::number(DimmerCode + 1);
        const int f0 = templateEventIndex(0, 0);
        d.array_matrix_Template_Switch.at(f0, regOutputIndex(0, 0), 0) = 2;
        dim(d.array_matrix_Template_Dimmer, f0, dimmerChannelIndex(0, 1), 0, 0, 30, 1);
        const int f4 = templateEventIndex(0, 4);
        d.array_matrix_Template_Timer.at(f4, 0) = 5;
        d.array_matrix_Template_MSA.at(f4, 2) = 1;

        d.array_TemplateActive[1] = QStringLiteral("1");
        d.array_TemplateText[1] = QStringLiteral("Auswahl");
        d.array_TemplateType[1] = QStringLiteral("15");
        d.array_TemplateEnableMode[1] = QStringLiteral("1");
        d.array_TemplateEnable0[1] = QString::number(regOutputIndex(0, 2));
        d.array_TemplateSelect0[1] = QString::number(regOutputIndex(0, 0));
        d.array_TemplateSelect1[1] = QString::number(DezCode + dezOutputIndex(7, 0));

        // Has a name and an enabling output but no active flag, so its reference to the output
        // comes from a module that is not in use.
        d.array_TemplateText[2] = QStringLiteral("Inaktiv");
        d.array_TemplateEnable0[2] = QString::number(regOutputIndex(0, 0));
    }

    void thermostats()
    {
        // The address of the room sensor placed by inputs(), stored as text. Both texts that
        // mention i9 depend on it as well.
        d.array_ThermoAddress[0] = QStringLiteral("9");
        d.array_ThermoTitle[0] = QStringLiteral("Raumregler Küche");
        d.array_ThermoSens1[0] = QStringLiteral("Thermo-Adresse i9: Raumregler Küche");
        d.array_ThermoTyp[0] = QStringLiteral("Stromlos offen");
        d.array_ThermoSperr[0] = QStringLiteral("5");
        d.array_ThermoSelfHeatingCompensation[0] = QStringLiteral("0.800");
        d.array_ThermoFenster[0] = QString::number(regOutputIndex(0, 3));
        d.array_ThermoBoost[0] = QString::number(DezCode + dezOutputIndex(7, 0));
        // The thermostat matrices take only event and output: a cell holds a single value, without
        // the parameter index of the other switch matrices.
        d.array_matrix_Thermo_Switch.at(thermoEventIndex(0, 0), regOutputIndex(0, 2)) = 1;
        d.array_matrix_Thermo_TASwitch.at(thermoEventIndex(0, 1), dezOutputIndex(7, 0)) = 1;

        // Thermostat 1 at the Mk2 push-button, second sensor at 9.
        d.array_ThermoAddress[1] = QStringLiteral("6");
        d.array_ThermoTitle[1] = QStringLiteral("Raumregler Flur");
        d.array_ThermoSens2[1] = QStringLiteral("i9:Küche");
        // Rows 0 and 1 mostly set different fields, so many settings appear once with a value of
        // their own and once as the reset leaves them.
        d.array_ThermoHyst[1] = QStringLiteral("1");
        d.array_ThermoFactor[1] = QStringLiteral("0.7");
        d.array_ThermoFailState[1] = QStringLiteral("Geschlossen");
        d.array_ThermoPeriodicOpen[1] = QStringLiteral("--");
        d.array_ThermoSperr[1] = QStringLiteral("63");
        d.array_matrix_Thermo_Switch.at(thermoEventIndex(1, 0), regOutputIndex(64, 0)) = 1;
    }

    void radioAndAudio()
    {
        d.array_RadioReceiverEnabled[0] = 1;
        d.array_RadioReceiverName[0] = QStringLiteral("Garage");
        d.array_RadioReceiverEnabled[3] = 1;
        d.array_RadioReceiverName[3] = QStringLiteral("Wohnzimmer");
        d.array_RadioReceiverEnabled[9] = 1;  // beyond the receivers offered

        // Slot 0 is the only audio column the actions in this project use, and the slot whose
        // state a key LED shows. Slot 1 has a name but no identifier.
        d.array_UpnpName[0] = QStringLiteral("Musik Küche");
        d.array_UpnpUuid[0] = QStringLiteral("uuid:5f1c0a2e-0000-4000-8000-000000000001");
        d.array_UpnpName[1] = QStringLiteral("Ohne Gerät");
    }

    void cameras()
    {
        // Active and nothing else: name, type and address stay as the reset left them, so this
        // camera tests the defaults.
        d.array_CamActive[0] = QStringLiteral("1");

        d.array_CamActive[1] = QStringLiteral("1");
        d.array_CamType[1] = QStringLiteral("1");
        d.array_CamName[1] = QStringLiteral("Haustür");
        d.array_CamIpAddress[1] = QStringLiteral("192.168.001.120");
        d.array_CamPort[1] = QStringLiteral("8080");
        // The user name holds a quotation mark and an umlaut, the password characters with a
        // meaning in XML. Written unescaped, they would break an XML document.
        d.array_CamUser[1] = QStringLiteral("tür\"öffner");
        d.array_CamPassword[1] = QStringLiteral("p&ss<w>rd");
        d.array_CamLifetime[1] = QStringLiteral("600");
        dim(d.array_matrix_WebCam_Dimmer, camEventIndex(1, 0), dimmerChannelIndex(0, 0), 17, 16, 0, 0);
        const int bell = camEventIndex(1, 3);
        d.array_matrix_WebCam_Switch.at(bell, regOutputIndex(0, 3), 0) = 2;
        d.array_matrix_WebCam_Upnp.at(bell, 0) = 15;
        // The stored value is 286, which does not fit into one byte: 30 in the low byte and one
        // bit above it. Narrowing it to 8 bits would lose that bit and leave 30.
        d.array_volume_WebCam_Upnp.at(bell, 0) = 256 + 30;
        d.array_matrix_WebCam_Template.at(camEventIndex(1, 6), 0) = 1;

        d.array_CamActive[2] = QStringLiteral("1");
        d.array_CamType[2] = QStringLiteral("4");
        d.array_CamName[2] = QStringLiteral("Garten");

        // Not active: its actions are not written.
        d.array_CamName[3] = QStringLiteral("Alt");
        d.array_matrix_WebCam_Timer.at(camEventIndex(3, 0), 0) = 1;
    }

    ProjectData &d;
};

}  // namespace

// The builder lives only for this call. Whatever the object held before is replaced, so make
// changes of your own after calling it.
void buildDescriptorFixture(ProjectData &pd) { FixtureBuilder(pd).build(); }

// The umlaut and the ampersand take the project name through both character encoding and XML
// escaping.
QString descriptorFixtureProjectPath() { return QStringLiteral("Musterhaus Süd & Co"); }

// QOV_TEST_DATA_DIR must be defined as a string literal by the build, since it is joined to the
// rest of the path at compile time.
QString descriptorFixtureFile() { return QStringLiteral(QOV_TEST_DATA_DIR "/descriptor/complete.qovnet"); }

// Shares folder and base name with the project file above and differs only in its ending, so the
// two belong together.
QString descriptorGoldenFile() { return QStringLiteral(QOV_TEST_DATA_DIR "/descriptor/complete.xml"); }

}  // namespace qov::test
