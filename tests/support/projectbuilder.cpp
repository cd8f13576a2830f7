/*
 * Fills a ProjectData with made-up but plausible building data, in amounts set by a ProjectShape
 * and with values drawn from a seeded generator. A local builder resets the data and then fills
 * one area after another, finishing with the action matrices that link sources to outputs. With
 * editorForms set, extra steps replace some of the plain random values by forms the editors write,
 * and the area tree goes into the factory's data store as well. The draws share one stream, so an
 * added or removed draw changes the values that follow it.
 */
#include "support/projectbuilder.h"

#include "core/areacodes.h"
#include "core/datastore.h"
#include "core/factory.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "platform/clock.h"

#include <QStringList>
#include <algorithm>
#include <vector>

namespace qov::test {

namespace {

// word() draws from these lists and needs them non-empty. Their order matters too:
// editorCombinations() picks floors and the first four rooms by index, so reordering them renames
// its areas.
const QStringList kFloors = {QStringLiteral("UG"), QStringLiteral("EG"), QStringLiteral("OG"),
                             QStringLiteral("DG"), QStringLiteral("Außenbereich")};
const QStringList kRooms = {QStringLiteral("Küche"),   QStringLiteral("Wohnzimmer"), QStringLiteral("Büro"),
                            QStringLiteral("Bad"),     QStringLiteral("Schlafzimmer"), QStringLiteral("Flur"),
                            QStringLiteral("Garage"),  QStringLiteral("Kinderzimmer Süd"), QStringLiteral("Gäste-WC"),
                            QStringLiteral("Terrasse")};
const QStringList kLoads = {QStringLiteral("Licht Decke"),   QStringLiteral("Wandlampe"), QStringLiteral("Steckdose"),
                            QStringLiteral("Jalousie"),      QStringLiteral("Rollladen"), QStringLiteral("Lüftung"),
                            QStringLiteral("Spots Ø 8 cm"),  QStringLiteral("Außenlicht"), QStringLiteral("Heizkreis"),
                            QStringLiteral("Markise \"Süd\"")};

// Meant for a single build(): the generator keeps its state and builtInActuators is not cleared,
// so a second run would draw other values and add to the old list.
class Builder {
public:
    Builder(ProjectData &pd, const ProjectShape &shape, std::uint64_t seed) : pd(pd), s(shape), rnd(seed) {}

    // The order is part of the result. The reset comes first because the steps set only what the
    // shape asks for. editorModules() needs the actuator list from editorCombinations() and
    // overwrites technologies that outputs() has set; editorThermostats() needs the addresses from
    // thermostats() and the area texts of the combinations. areaTree() converts the finished
    // arrays, so changes to them belong before it.
    void build()
    {
        ResetProjectData(pd);
        general();
        if (s.editorForms)
            editorCombinations();
        else
            combinations();
        outputs();
        if (s.editorForms)
            editorModules();
        clocksAndTimers();
        weather();
        thermostats();
        if (s.editorForms)
            editorThermostats();
        functions();
        webApp();
        actions();
        if (s.editorForms)
            areaTree();
    }

private:
    // Returns 0 to n - 1. For n of 1 or less it returns 0 without taking a number from the
    // generator, so a change of a limit from 1 to 2 also shifts the later draws.
    int pick(int n) { return n <= 1 ? 0 : int(rnd.next32() % std::uint32_t(n)); }
    // pick(100) gives 0 to 99, so 0 percent is never true and 100 percent is always true. Both
    // still use up a draw.
    bool chance(int percent) { return pick(100) < percent; }
    QString word(const QStringList &list) { return list[pick(int(list.size()))]; }
    QString num(int v) const { return QString::number(v); }
    QString time(int h, int m, int sec = 0) const
    {
        // Clock, wait and limit times are dotted: "hh.mm.ss".
        return QStringLiteral("%1.%2.%3")
            .arg(h, 2, 10, QLatin1Char('0'))
            .arg(m, 2, 10, QLatin1Char('0'))
            .arg(sec, 2, 10, QLatin1Char('0'));
    }

    // Timer steps carry their unit letters and tenths: "0h2m5s.3".
    QString timerTime(int h, int m, int sec, int tenths) const
    {
        return QStringLiteral("%1h%2m%3s.%4").arg(h).arg(m).arg(sec).arg(tenths);
    }
    Colour colour() { return rgbColour(pick(256), pick(256), pick(256)); }

    void general()
    {
        // A shape without combinations keeps the general values as the reset left them, whatever
        // else the shape contains. webApp() has the same guard.
        if (s.combinations == 0)
            return;
        pd.MasterAddress = QStringLiteral("zuraza3.haus.local");
        pd.MasterIp = QStringLiteral("192.168.178.%1").arg(2 + pick(250));
        // Gives port 80 or 8080.
        pd.MasterPort = 80 + pick(2) * 8000;
        pd.ProjectNotes = QStringLiteral("Übergabe an den Bauherrn am 12.03.\r\nSchlüssel beim Nachbarn.\r\n\r\n"
                                         "Änderungen: Rollläden OG getauscht (€ 1.250,–)");
        pd.LegacyCatchUpSwitch = std::int16_t(pick(2));
        pd.LegacyCatchUpDimmer = std::int16_t(pick(2));
        pd.LegacyCatchUpTimer = std::int16_t(pick(2));
        pd.LegacySequencerMode = std::int16_t(pick(2));
        pd.BlindRunTime = 90 + pick(60);
        pd.BlindTipUpTime = std::int16_t(100 + pick(50));
        pd.BlindTipCount = std::int16_t(3 + pick(5));
        pd.WeatherStationType = std::int16_t(pick(4));
        pd.MsaKeyModule1 = pick(256);
        pd.MsaKeyModule2 = pick(256);
        pd.MsaFeedbackModule = chance(50) ? -1 : pick(128);
        pd.ClockSyncMode = std::int16_t(pick(3));
        for (int i = 0; i < 12; ++i)
            pd.array_RgbPalette[i] = colour();
    }

    void combinations()
    {
        const int count = std::min(s.combinations, model::Combinations);
        // Zero slots are allowed here: the combinations then have texts and a code but no devices,
        // and the address counter stays at 0. The editor variant raises the number to at least 1.
        const int slotCount = std::clamp(s.slotsPerCombination, 0, model::SlotsPerCombination);
        int address = 0;
        for (int c = 0; c < count; ++c) {
            // Spread the combinations over the index range, as an installer
            // who deletes and adds combinations leaves them.
            const int comb = c * 7 % model::Combinations;
            // The index moves on by 7 and wraps at the end of the table: 0, 7, 14 and so on. It
            // hits no combination twice as long as the table size is not a multiple of 7, so a
            // change of either number needs a look at the other.
            pd.array_EGOGText[comb] = word(kFloors);
            pd.array_ZimmerText[comb] = word(kRooms) + QLatin1Char(' ') + num(c);
            pd.array_Kombination[comb] = QStringLiteral("Kombination %1").arg(c + 1);
            // Splits the index into groups of 64 and 8: combination 75 becomes 75 / 64 = 1, 75 / 8
            // % 8 = 1 and 75 % 8 = 3, so "a1b1c3".
            pd.array_Code[comb] = QStringLiteral("a%1b%2c%3").arg(comb / 64).arg(comb / 8 % 8).arg(comb % 8);
            pd.array_KombiNummer[comb] = 1;
            pd.array_KombiArt[comb] = std::int16_t(pick(12));
            for (int slot = 0; slot < slotCount; ++slot) {
                const int si = slotIndex(comb, slot);
                const int addresses = 1 + pick(2);
                pd.array_TasterTyp[si] = std::int16_t(1 + pick(20));
                // The counter runs on without a limit and is wrapped only here, so a big shape
                // gives the same address to several devices. editorCombinations() skips a device
                // instead.
                pd.array_TasterAdresse[si] = num(address % model::InputAddresses);
                pd.array_AnzahlAdresse[si] = num(addresses);
                pd.array_KeyGeneration[si] = std::int16_t(pick(3));
                pd.array_LedBlinkOnTime[si] = std::int16_t(pick(20));
                pd.array_LedBlinkOffTime[si] = std::int16_t(pick(20));
                // About one slot in ten is also a radio device. The sender id is a full 32-bit
                // number as eight upper-case hex digits, with leading zeros kept.
                if (chance(10)) {
                    pd.array_RadioSenderId[si] = QStringLiteral("%1").arg(rnd.next32(), 8, 16, QLatin1Char('0')).toUpper();
                    pd.array_RadioSenderKey[si] = num(pick(4));
                    pd.array_RadioReceiver[si] = std::int16_t(pick(model::RadioReceivers));
                    pd.array_RadioKind[si] = std::int16_t(1 + pick(3));
                    pd.array_RadioLuxThreshold[si] = std::int16_t(pick(1000));
                }
                address += addresses;
                for (int key = 0; key < model::KeysPerSlot; ++key) {
                    const int k = keyEntryIndex(comb, slot, key);
                    pd.array_TasterText[k] = word(kLoads) + (key % 2 ? QStringLiteral(" aus") : QStringLiteral(" ein"));
                    // Roughly a third of the keys get the fixed code 1856, the others a number
                    // from 0 to 1023. ledCode() covers more ranges but serves the editor variant
                    // alone.
                    pd.array_LedFeedback[k] = std::int16_t(chance(30) ? 1856 : pick(1024));
                    pd.array_LedInvert[k] = std::int16_t(pick(2));
                    pd.array_LedBrightOn[k] = std::int16_t(pick(101));
                    pd.array_LedBrightOff[k] = std::int16_t(pick(101));
                    pd.array_LedBlinkOn[k] = std::int16_t(pick(2));
                    pd.array_RgbOnColour[k] = colour();
                    pd.array_RgbOffColour[k] = colour();
                    pd.array_RgbOnIndex[k] = std::int16_t(pick(12));
                    pd.array_RgbOffIndex[k] = std::int16_t(pick(12));
                }
            }
        }
        // The counter may have passed the end of the table, hence the limit. The flag is 1 for
        // about one address in ten.
        for (int a = 0; a < std::min(address, model::InputAddresses); ++a)
            pd.array_InputAddressKind[a] = std::int16_t(chance(10));
        // Four input ids belong to one address, so 10 addresses in use give feedback codes to ids
        // 0 to 39.
        for (int id = 0; id < std::min(4 * address, model::InputIds); ++id)
            pd.array_InputLedFeedback[id] = std::int16_t(pick(1024));
        // The test for count keeps receivers out of a shape without combinations.
        for (int r = 0; r < model::RadioReceivers && count > 0; ++r) {
            pd.array_RadioReceiverEnabled[r] = std::uint8_t(pick(2));
            pd.array_RadioReceiverName[r] = QStringLiteral("Empfänger ") + word(kRooms);
        }
        // One input module set for four combinations, rounded down: small() with 6 combinations
        // gets one set, and 3 combinations get none.
        for (int e = 0; e < std::min(count / 4, model::InModuleSets); ++e) {
            pd.array_InModuleAddress[e] = num(100 + e);
            pd.array_InModuleInputMode[e] = num(pick(3));
            pd.array_InModuleFilter[e] = num(pick(10));
            pd.array_InModuleRepeat[e] = num(pick(2));
            pd.array_InModuleSensorType[e] = num(pick(4));
            pd.array_InModuleLedTest[e] = num(pick(2));
        }
    }

    // A feedback code as the key editor offers it: always off, a switch
    // output, a dimmer channel or a decentral output.
    std::int16_t ledCode()
    {
        // Two of the five cases give 1856, so about 40 percent of the keys have that code, and 20
        // percent go to each of the three output ranges. A range starts at its base and is as long
        // as its output count, so a larger count could run into the next base.
        switch (pick(5)) {
        case 0:
        case 1:
            return 1856;
        case 2:
            return std::int16_t(1024 + pick(model::DimmerChannels));
        case 3:
            return std::int16_t(1344 + pick(model::DezOutputs));
        default:
            return std::int16_t(pick(model::RegOutputs));
        }
    }

    void editorCombinations()
    {
        const int count = std::min(s.combinations, model::Combinations);
        // Every eighth combination is a "Diverse" one (shape 16, slot 0
        // only) holding a terminal device or the weather station; the others
        // are 4 x 4 (shape 15) with push buttons and detectors.
        const int specials[] = {75, 72, 69, 76, 94, 69};
        int special = 0;
        int address = 0;
        for (int c = 0; c < count; ++c) {
            // Three combinations make a room and four rooms an area. Combination 20 is area 20 /
            // 12 = 1, room 8 / 3 = 2 and number 2, which gives the code "a2b3c3", floor "EG" and
            // room "Büro". Floors repeat from the sixth area on.
            const int area = c / 12, room = c % 12 / 3, number = c % 3;
            pd.array_KombiNummer[c] = 1;
            pd.array_Code[c] = QStringLiteral("a%1b%2c%3").arg(area + 1).arg(room + 1).arg(number + 1);
            pd.array_EGOGText[c] = kFloors[area % kFloors.size()];
            pd.array_ZimmerText[c] = kRooms[room];
            pd.array_Kombination[c] = QStringLiteral("Kombination %1").arg(number + 1);
            const bool diverse = c % 8 == 7;
            pd.array_KombiArt[c] = std::int16_t(diverse ? 16 : 15);
            const int devices = diverse ? 1 : std::clamp(s.slotsPerCombination, 1, model::SlotsPerCombination);
            for (int slot = 0; slot < devices; ++slot) {
                int type, addresses, generation = 0;
                if (diverse) {
                    // The counter runs across combinations, so the types come in the order of the
                    // table and start again after six. One round takes 4 + 6 + 2 + 6 + 6 + 2 = 26
                    // addresses.
                    type = specials[special++ % std::size(specials)];
                    addresses = type == 75 ? 4 : type == 69 ? 2 : 6;
                } else if (slot == 1) {
                    // Slot 1 is kept for a detector with a single address and generation 0. With
                    // slots 0, 2 and 3 at 1, 2 and 1 addresses, a combination of four devices
                    // takes five addresses, which makes 210 for the 42 plain ones of
                    // largeEditor().
                    const int detectors[] = {45, 89, 103, 118};
                    type = detectors[pick(4)];
                    addresses = 1;
                } else {
                    type = 1 + pick(32);
                    addresses = 1 + (slot == 2);
                    generation = slot == 0 ? 3 : 2;
                }
                // A device that does not fit is left out whole, so no address is given twice. The
                // loop goes on because a smaller device in a later slot may still fit: with one
                // address left, slot 2 is skipped and slot 3 gets its place.
                if (address + addresses > model::InputAddresses)
                    continue;
                const int si = slotIndex(c, slot);
                pd.array_TasterTyp[si] = std::int16_t(type);
                pd.array_TasterAdresse[si] = num(address);
                pd.array_AnzahlAdresse[si] = num(addresses);
                pd.array_KeyGeneration[si] = std::int16_t(generation);
                // Generation 3 occurs in slot 0 of the plain combinations. editorModules() later
                // reads these addresses as indexes of decentral actuators.
                if (generation == 3)
                    builtInActuators.push_back(address);
                // A device has four keys per address, so one with six addresses has 24, more than
                // a single slot row of the plain variant is used for. That is why the index comes
                // from deviceKeyEntryIndex() and not from keyEntryIndex().
                for (int key = 0; key < 4 * addresses; ++key) {
                    const int k = deviceKeyEntryIndex(c, slot, key);
                    pd.array_TasterText[k] = word(kLoads) + (key % 2 ? QStringLiteral(" aus") : QStringLiteral(" ein"));
                    pd.array_LedFeedback[k] = ledCode();
                }
                address += addresses;
            }
        }
    }

    // Second-generation motor modules with their locks in use, bus-coupler
    // actuators in modules 64 to 127; the actuators built into push buttons
    // of every decentral technology, the other addresses as the reset left
    // them.
    void editorModules()
    {
        // Replaces the technologies that outputs() stored as plain numbers, for the whole table
        // and not just for the actuators in the shape.
        pd.array_DezModuleTechnology.fill(pd.array_ModuleTechnologyNames[40]);
        // The input address of the push button serves as the number of its actuator, so both
        // tables have to cover the same addresses. The technology is one of entries 40 to 42, and
        // the channel names from outputs() are overwritten.
        for (int address : builtInActuators) {
            pd.array_DezModuleTechnology[address] = pd.array_ModuleTechnologyNames[40 + pick(3)];
            for (int ch = 0; ch < model::DezChannelsPerActuator; ++ch)
                pd.array_DezOutputName[dezOutputIndex(address, ch)] = word(kLoads) + QLatin1Char(' ') + num(address);
        }
        const int kinds[] = {0, 5, 6, 7, 0};
        // Runs over the whole module table, whatever regModules says. Below 64 the five kinds
        // repeat, so module 7 gets kinds[2] = 6; from 64 on, entries 40 to 42 alternate, so module
        // 64 gets 40 + 64 % 3 = 41.
        for (int m = 0; m < model::RegModules; ++m) {
            const int tech = m < 64 ? kinds[m % std::size(kinds)] : 40 + m % 3;
            pd.array_SwitchModuleTechnology[m] = pd.array_ModuleTechnologyNames[tech];
            if (tech != 5 && tech != 6)
                continue;
            // The locks belong to the first four outputs of the module, the same channels that
            // outputs() gives motor values.
            for (int motor = 0; motor < 4; ++motor) {
                const int o = regOutputIndex(m, motor);
                // Half of the locks hold a "1" followed directly by an output number, so output 57
                // is written as "157"; the others hold "00".
                for (auto *lock : {&pd.array_Mot_virtSoftUnten, &pd.array_Mot_virtReinigungssperre,
                                   &pd.array_Mot_virtWettersperre, &pd.array_Mot_virtAussperrsperre})
                    (*lock)[o] = chance(50) ? QStringLiteral("1") + num(pick(model::RegOutputs)) : QStringLiteral("00");
            }
        }
    }

    // Sensor texts as the thermostat editor writes them, inputs as codes
    // or "9999".
    void editorThermostats()
    {
        for (int t = 0; t < model::Thermostats; ++t) {
            // The address decides whether a thermostat is in use. thermostats() leaves gaps
            // between them, so the whole table has to be searched.
            if (pd.array_ThermoAddress[t].isEmpty())
                continue;
            // Takes a combination that editorCombinations() has filled, as those lie at the start
            // of the table without gaps. The lower bound of 1 avoids a division by zero in a shape
            // without combinations.
            const int c = t % std::max(1, std::min(s.combinations, model::Combinations));
            const QString sensor = QStringLiteral("Thermo-Adresse i%1: ").arg(20 + t) + pd.array_EGOGText[c] +
                                   QStringLiteral(" // ") + pd.array_ZimmerText[c] + QStringLiteral(" // ") +
                                   pd.array_Kombination[c];
            // With six or more combinations, thermostat 5 gets "Thermo-Adresse i25: UG //
            // Wohnzimmer // Kombination 3".
            pd.array_ThermoSens1[t] = sensor;
            // The second sensor is either empty or the first text cut after its colon, for example
            // "Thermo-Adresse i25:", so it has an address without an area.
            pd.array_ThermoSens2[t] = chance(30) ? sensor.left(sensor.indexOf(QLatin1Char(':')) + 1) : QString();
            pd.array_ThermoUsed[t] = QStringLiteral("1");
            for (auto *input : pd.thermoInputColumns())
                (*input)[t] = chance(20) ? num(pick(model::RegOutputs)) : QStringLiteral("9999");
        }
    }

    void areaTree()
    {
        // This store belongs to the factory and not to pd, so building a second project in editor
        // form replaces the tree of the first, while a plain build leaves the store as it was. The
        // root area is set before the combinations, whose conversion is given the store.
        CDataStore &store = GetFactory().DataStore();
        store.Reset();
        store.SetRootArea(GetAreasFromOldArrays(pd));
        store.SetCombinations(Open_11_00_GetCombinationsFromOldArrays(pd, store));
    }

    // Writes one value into the same channel of every motor column. The flag chooses between the
    // columns of the central and the decentral outputs; the values are made in the same way for
    // both.
    void motor(int channel, bool reg)
    {
        const auto columnsReg = pd.motorColumnsReg();
        const auto columnsDez = pd.motorColumnsDez();
        // The position in this list is the column number, so the entries must stay in the order of
        // the motor columns and there must be at least MotorParameterCount of them. Entries made
        // of two numbers are joined as text: 1 and 57 give "157".
        const QStringList values = {
            QStringLiteral("0%1").arg(pick(10)) + QStringLiteral("Raffstore"),
            QStringLiteral("01m%1s.000").arg(10 + pick(50)),
            QStringLiteral("00m0%1s.500").arg(pick(10)),
            num(pick(10)),
            QStringLiteral("00m00s.300"),
            QStringLiteral("00m00s.250"),
            QStringLiteral("00m00s.300"),
            QStringLiteral("00m00s.500"),
            QStringLiteral("00m00s.100"),
            QStringLiteral("00m00s.120"),
            QStringLiteral("00m02s.000"),
            num(pick(1001)),
            num(pick(1001)),
            num(pick(2)) + num(pick(300)),
            QStringLiteral("00"),
            num(pick(2)) + num(pick(300)),
            QStringLiteral("00"),
            num(pick(2)) + num(pick(300)),
            num(pick(3)),
            num(pick(2)),
            num(pick(2)),
            QStringLiteral("0"),
            QStringLiteral("0"),
        };
        for (int col = 0; col < model::MotorParameterCount; ++col) {
            if (reg)
                (*columnsReg[col])[channel] = values[col];
            else
                (*columnsDez[col])[channel] = values[col];
        }
    }

    void outputs()
    {
        for (int m = 0; m < std::min(s.regModules, model::RegModules); ++m) {
            pd.array_SwitchModuleLocation[m] = QStringLiteral("Verteiler ") + word(kFloors);
            // Stored as a bare number from 0 to 9 here; editorModules() puts a name from the
            // technology table in its place.
            pd.array_SwitchModuleTechnology[m] = num(pick(10));
            for (int c = 0; c < model::RegChannelsPerModule; ++c) {
                const int o = regOutputIndex(m, c);
                pd.array_SwitchOutputName[o] = word(kRooms) + QStringLiteral(" – ") + word(kLoads);
                pd.array_SwitchOutputColour[o] = colour();
                pd.array_SwitchOutputTag[o] = chance(20) ? QStringLiteral("#") + num(pick(100)) : QString();
                pd.array_SwitchOutputRestart[o] = std::int16_t(pick(3));
                // Modules 3, 7, 11 and so on drive motors on their first four channels, so large()
                // with 128 modules has 128 motors of this kind.
                if (c < 4 && m % 4 == 3)
                    motor(o, true);
            }
        }
        for (int a = 0; a < std::min(s.dezActuators, model::DezActuators); ++a) {
            pd.array_DezModuleLocation[a] = word(kRooms);
            pd.array_DezModuleTechnology[a] = num(pick(10));
            for (int c = 0; c < model::DezChannelsPerActuator; ++c) {
                const int o = dezOutputIndex(a, c);
                pd.array_DezOutputName[o] = word(kLoads) + QLatin1Char(' ') + num(a);
                pd.array_DezOutputColour[o] = colour();
                pd.array_DezOutputTag[o] = chance(10) ? QStringLiteral("Tag") : QString();
                pd.array_DezOutputRelayEco[o] = num(pick(2));
                pd.array_DezOutputRestart[o] = std::int16_t(pick(3));
                // Actuators 0, 5, 10 and so on get motor values on every channel, unlike the
                // modules above, where only the first four have them.
                if (a % 5 == 0)
                    motor(o, false);
            }
        }
        for (int m = 0; m < std::min(s.dimmerModules, model::DimmerModules); ++m) {
            pd.array_DimmerModuleLocation[m] = QStringLiteral("Dimmerschrank");
            pd.array_DimmerModuleTechnology[m] = pd.array_ModuleTechnologyNames[20 + pick(7)];
            for (int c = 0; c < model::DimmerChannelsPerModule; ++c) {
                const int o = dimmerChannelIndex(m, c);
                pd.array_DimmerOutputName[o] = QStringLiteral("Dimmer ") + word(kRooms);
                pd.array_DimmerOutputColour[o] = colour();
                pd.array_DimmerRestartLevel[o] = std::int16_t(pick(101));
                pd.array_iniDim_Betriebsart[o] = std::int16_t(pick(3));
                pd.array_iniDim_Kurve[o] = num(pick(4));
                // The minimum is 0 to 29 and the maximum below 70 to 100, so the two cannot cross.
                pd.array_iniDim_minWert[o] = num(pick(30));
                pd.array_iniDim_maxWert[o] = num(70 + pick(31));
                pd.array_iniDim_dimSpeed[o] = num(1 + pick(9));
            }
        }
    }

    void clocksAndTimers()
    {
        // The clocks are named as a whole table as soon as the shape has one entry, since an entry
        // may belong to any of them. The sequencer rows below depend on the same condition.
        if (s.clockEntries > 0)
            for (int k = 0; k < model::Clocks; ++k)
                pd.array_ClockName[k] = QStringLiteral("Schaltuhr S%1 ").arg(k + 1) + word(kFloors);
        for (int e = 0; e < std::min(s.clockEntries, model::ClockEntries); ++e) {
            pd.array_ClockEntryText[e] = word(kLoads) + QStringLiteral(" morgens");
            pd.array_ClockEntryTime[e] = time(pick(24), pick(60));
            pd.array_ClockEntryEnabled[e] = num(pick(2));
            pd.array_ClockEntryAstroMode[e] = std::int16_t(pick(3));
            pd.array_ClockEntryOffsetKind[e] = std::int16_t(pick(3));
            pd.array_ClockEntryOffset[e] = time(0, pick(60));
            // The limits lie in the hours 5 and 22, so the earliest time stays before the latest
            // in each entry.
            pd.array_ClockEntryEarliest[e] = time(5, pick(60));
            pd.array_ClockEntryLatest[e] = time(22, pick(60));
            pd.array_ClockEntryEarlyAction[e] = std::int16_t(pick(2));
            pd.array_ClockEntryLateAction[e] = std::int16_t(pick(2));
        }
        for (int r = 0; r < (s.clockEntries > 0 ? model::SequencerRows : 0); ++r) {
            // Days stop at 28, so day and month form a valid date in each month.
            pd.array_SequencerDate[r] = QStringLiteral("%1.%2.2026")
                                            .arg(1 + pick(28), 2, 10, QLatin1Char('0'))
                                            .arg(1 + pick(12), 2, 10, QLatin1Char('0'));
            pd.array_SequencerEveryYear[r] = std::int16_t(pick(2));
            for (int k = 0; k < model::Clocks; ++k)
                pd.array_SequencerRowState(r, k) = std::int16_t(pick(3));
        }
        for (int t = 0; t < std::min(s.timers, model::Timers); ++t) {
            pd.array_TimerText[t] = QStringLiteral("Treppenlicht ") + word(kRooms);
            // Four times per timer with the hour fixed at 0, for example "0h4m30s.7". The form
            // differs from the dotted clock times, so time() cannot be used here.
            for (int k = 0; k < 4; ++k)
                pd.array_TimerTimes[timerTimeIndex(t, k)] = timerTime(0, pick(60), pick(60), pick(10));
        }
    }

    void weather()
    {
        // Fills the functions from index 0 on without gaps. The waiting times are whole minutes,
        // up to 14 when the condition is met and up to 29 when it is not.
        for (int f = 0; f < std::min(s.weatherFunctions, model::WeatherFunctions); ++f) {
            pd.array_WeatherActive[f] = QStringLiteral("1");
            pd.array_WeatherText[f] = QStringLiteral("Beschattung ") + word(kRooms);
            pd.array_WeatherUpperSunSouth[f] = num(pick(100000));
            pd.array_WeatherUpperOutdoorTemp[f] = num(pick(40));
            // Wind thresholds are whole numbers.
            pd.array_WeatherUpperWind[f] = num(pick(30));
            pd.array_WeatherLowerWind[f] = num(pick(10));
            pd.array_WeatherLowerDaylight[f] = num(pick(500));
            pd.array_WeatherTestSunSouth[f] = std::int16_t(pick(2));
            pd.array_WeatherTestWind[f] = std::int16_t(pick(2));
            pd.array_WeatherWaitFulfilled[f] = time(0, pick(15));
            pd.array_WeatherWaitNotFulfilled[f] = time(0, pick(30));
            pd.array_WeatherRepeatFulfilled[f] = QStringLiteral("nicht wiederholen");
            pd.array_WeatherLink[f] = std::int16_t(pick(2));
            pd.array_WeatherEnableOutputA[f] = std::int16_t(pick(model::RegOutputs));
            pd.array_WeatherEnableLink[f] = std::int16_t(pick(3));
        }
    }

    void thermostats()
    {
        const auto columns = pd.thermoColumns();
        // When twice the number fits the table, thermostat i goes to 2 * i, or one further if i is
        // a multiple of 3: 1, 2, 4, 7, 8, 10. The pairs 2 * i and 2 * i + 1 do not overlap, so no
        // index comes up twice. Otherwise the indexes run on from 0.
        for (int i = 0; i < std::min(s.thermostats, model::Thermostats); ++i) {
            // Every other thermostat stays free between the used ones.
            const int t = s.thermostats * 2 <= model::Thermostats ? 2 * i + (i % 3 == 0) : i;
            // Gives the listed columns a digit first. The lines after it set fields with a form of
            // their own and have to follow it, or a digit could replace their texts.
            for (auto *column : columns)
                (*column)[t] = num(pick(10));
            pd.array_ThermoAddress[t] = num(20 + i);
            pd.array_ThermoTitle[t] = QStringLiteral("Raumregler ") + word(kRooms);
            pd.array_ThermoHyst[t] = QStringLiteral("0.%1").arg(1 + pick(9));
            pd.array_ThermoTyp[t] = chance(50) ? QStringLiteral("Stromlos geschlossen") : QStringLiteral("Stromlos offen");
            pd.array_ThermoSetTemp0[t] = QStringLiteral("%1.5").arg(18 + pick(5));
            // Each output follows one thermostat signal at most.
            for (int k = 0; k < 3; ++k) {
                // Eight central outputs are reserved per thermostat and 0, 3 and 6 of them used.
                // Thermostat 5 has outputs 40 and 43 on its event 0 and 46 on its event 1; its
                // decentral outputs 20, 21 and 22 all follow event 0. The remainder keeps the
                // index in the table, but the outputs stay separate only while it does not wrap.
                const int reg = (t * 8 + k * 3) % model::RegOutputs;
                pd.array_matrix_Thermo_Switch.at(thermoEventIndex(t, k == 2), reg) = 1;
                pd.array_matrix_Thermo_TASwitch.at(thermoEventIndex(t, 0), (t * 4 + k) % model::DezOutputs) = 1;
            }
        }
    }

    void functions()
    {
        for (int m = 0; m < std::min(s.logicModules, model::LogicModules); ++m) {
            pd.array_LogicActive[m] = QStringLiteral("1");
            pd.array_LogicText[m] = QStringLiteral("Verknüpfung ") + num(m);
            pd.array_LogicInputCount[m] = num(pick(3));
            pd.array_LogicInput0[m] = num(pick(1024));
            pd.array_LogicInput1[m] = num(pick(1024));
            QString table;
            // The table is a text of eight digits, 0 or 1, drawn one at a time.
            for (int i = 0; i < 8; ++i)
                table += QLatin1Char(chance(50) ? '1' : '0');
            pd.array_LogicTruthTable[m] = table;
            // The delay is either this fixed text or a dotted time below one minute, so a reader
            // meets both forms in the column.
            pd.array_LogicRiseDelay[m] = chance(50) ? QStringLiteral("nicht warten") : time(0, 0, pick(60));
        }
        for (int m = 0; m < std::min(s.functionModules, model::FunctionModules); ++m) {
            pd.array_TemplateActive[m] = QStringLiteral("1");
            pd.array_TemplateText[m] = QStringLiteral("Szene ") + word(kRooms);
            pd.array_TemplateSelect0[m] = num(pick(1024));
            pd.array_TemplateEnableMode[m] = num(pick(4));
            pd.array_TemplateType[m] = num(pick(17));
            pd.array_TemplateLongPressTime[m] = num(1 + pick(9));
        }
        for (int a = 0; a < std::min(s.audioSlots, model::AudioSlots); ++a) {
            pd.array_UpnpName[a] = QStringLiteral("Musik ") + word(kRooms);
            pd.array_UpnpVolumeStep[a] = num(1 + pick(10));
            const auto attributes = pd.upnpSlotAttributeColumns();
            // Attributes from index 13 on are truth values written as words. The ones before name
            // their attribute and slot: attribute 5 of slot 2 is "attr5-2", so a swapped column or
            // row shows in the text.
            for (int i = 0; i < model::UpnpAttributeCount; ++i)
                (*attributes[i])[a] = i >= 13 ? (chance(50) ? QStringLiteral("true") : QStringLiteral("false"))
                                              : QStringLiteral("attr%1-%2").arg(i).arg(a);
        }
    }

    void webApp()
    {
        // The cameras are behind this guard too: a shape with cameras but no combinations gets
        // none.
        if (s.combinations == 0)
            return;
        pd.WebAppTitle = QStringLiteral("Villa Sonnenhang");
        // The step is 1 to 3, so element 0 is filled and gaps of up to two untouched elements
        // follow, about half of the table being used.
        for (int id = 0; id < model::InputIds; id += 1 + pick(3)) {
            WebAppElement &e = pd.array_WebAppElement[id];
            e.Visibility = num(pick(4));
            e.KeyScope = num(pick(3));
            e.OwnText = num(pick(2));
            e.ElementText = word(kLoads);
            e.IconNumber = num(pick(26));
            e.IconName = QStringLiteral("icon_%1").arg(pick(26));
            e.FeedbackCode = num(chance(50) ? 1856 : pick(1024));
            e.ConfirmMode = num(pick(4));
            e.Confirm1Text = QStringLiteral("Wirklich schalten?");
            // The last group is the element's id in twelve decimal digits, so the values stay
            // distinct even if the random first group repeats. Id 37 ends in "000000000037".
            e.ElementGuid = QStringLiteral("%1-0000-4000-8000-%2")
                                .arg(rnd.next32(), 8, 16, QLatin1Char('0'))
                                .arg(id, 12, 10, QLatin1Char('0'))
                                .toUpper();
        }
        for (int c = 0; c < std::min(s.cameras, model::WebAppCameras); ++c) {
            pd.array_CamActive[c] = QStringLiteral("1");
            pd.array_CamName[c] = QStringLiteral("Kamera ") + word(kRooms);
            pd.array_CamType[c] = chance(50) ? QStringLiteral("1") : QStringLiteral("4");
            pd.array_CamIpAddress[c] = QStringLiteral("192.168.001.%1").arg(100 + c);
            pd.array_CamUser[c] = QStringLiteral("admin");
            // The text begins and ends with a blank, which a step that trims its texts would lose.
            pd.array_CamPassword[c] = QStringLiteral(" geheim %1 ").arg(c);
            // The lifetime lies between 120 and 3600.
            pd.array_CamLifetime[c] = num(120 + pick(3481));
        }
        // The older camera fields are separate arrays, and their first entry is filled as soon as
        // the shape has a camera.
        if (s.cameras > 0) {
            pd.array_OldCamTitle[0] = QStringLiteral("Eingang");
            pd.array_OldCamIpAddress[0] = QStringLiteral("192.168.1.50");
            pd.array_OldCamActive[0] = QStringLiteral("1");
        }
    }

    // One row of a switch matrix: modules with plane-0 codes, motor modules
    // with positions in planes 1 and 2.
    void switchRow(ActionMatrix &m, int source, int channels, int modules, bool dense)
    {
        // A dense row sets one random channel in each module. Otherwise one to four targets are
        // drawn, and the same one can come up twice, so the number of entries may be lower than
        // count.
        const int count = dense ? modules : 1 + pick(4);
        for (int i = 0; i < count; ++i) {
            const int module = dense ? i : pick(modules);
            const int channel = pick(channels);
            // Targets are numbered module by module: with 8 channels, channel 3 of module 5 is 43.
            const int target = module * channels + channel;
            // One entry in five is a motor position. Code 14 uses plane 1, code 15 plane 2 and
            // code 16 both; a plane the code does not use is set to 0.
            if (chance(20)) {
                const int code = 14 + pick(3);
                m.at(source, target, 0) = std::int16_t(code);
                m.at(source, target, 1) = std::int16_t(code != 15 ? pick(1001) : 0);
                m.at(source, target, 2) = std::int16_t(code != 14 ? pick(1001) : 0);
            } else {
                m.at(source, target, 0) = std::int16_t(1 + pick(7));
            }
        }
    }

    void dimmerRow(ActionMatrix &m, int source, bool dense)
    {
        const int count = dense ? model::DimmerChannels : 1 + pick(3);
        for (int i = 0; i < count; ++i) {
            const int channel = dense ? i : pick(model::DimmerChannels);
            // Any plane alone makes a module worth writing.
            const int plane = pick(model::DimmerPlanes);
            // Planes other than 2 get at least 1, so the entry is not empty. Plane 2 takes a value
            // from 0 to 100 and may be 0.
            m.at(source, channel, plane) = std::int16_t(plane == 2 ? pick(101) : 1 + pick(20));
        }
    }

    // Sets one to three codes from 1 to maxCode. targets must be at least 1, which the callers
    // ensure by testing their counts first; with a single target the row has exactly one code.
    void targetRow(ActionMatrix &m, int source, int targets, int maxCode)
    {
        const int count = 1 + pick(std::min(targets, 3));
        for (int i = 0; i < count; ++i)
            m.at(source, pick(targets)) = std::int16_t(1 + pick(maxCode));
    }

    void actions()
    {
        // One kind of source with the matrices its events act on. A null pointer means that the
        // family has no such matrix; actions() tests for it on timer, tmpl and msa, so the other
        // pointers must be set.
        struct FamilyMatrices {
            int sources;
            ActionMatrix *sw, *dez, *dim, *timer, *tmpl, *upnp, *volume, *msa;
        };
        const FamilyMatrices families[] = {
            {model::InputIds, &pd.array_matrix_Tasten_Switch, &pd.array_matrix_Tasten_TASwitch,
             &pd.array_matrix_Tasten_Dimmer, &pd.array_matrix_Tasten_Timer, &pd.array_matrix_Tasten_Template,
             &pd.array_matrix_Tasten_Upnp, &pd.array_volume_Tasten_Upnp, &pd.array_matrix_Tasten_MSA},
            {model::TimerEvents, &pd.array_matrix_Timer_Switch, &pd.array_matrix_Timer_TASwitch,
             &pd.array_matrix_Timer_Dimmer, nullptr, &pd.array_matrix_Timer_Template, &pd.array_matrix_Timer_Upnp,
             &pd.array_volume_Timer_Upnp, &pd.array_matrix_Timer_MSA},
            {model::ClockEntries, &pd.array_matrix_Schaltuhren_Switch, &pd.array_matrix_Schaltuhren_TASwitch,
             &pd.array_matrix_Schaltuhren_Dimmer, &pd.array_matrix_Schaltuhren_Timer,
             &pd.array_matrix_Schaltuhren_Template, &pd.array_matrix_Schaltuhren_Upnp,
             &pd.array_volume_Schaltuhren_Upnp, nullptr},
            {model::CamEvents, &pd.array_matrix_WebCam_Switch, &pd.array_matrix_WebCam_TASwitch,
             &pd.array_matrix_WebCam_Dimmer, &pd.array_matrix_WebCam_Timer, &pd.array_matrix_WebCam_Template,
             &pd.array_matrix_WebCam_Upnp, &pd.array_volume_WebCam_Upnp, nullptr},
            {model::WeatherEvents, &pd.array_matrix_Wetter_Switch, &pd.array_matrix_Wetter_TASwitch,
             &pd.array_matrix_Wetter_Dimmer, &pd.array_matrix_Wetter_Timer, &pd.array_matrix_Wetter_Template,
             &pd.array_matrix_Wetter_Upnp, &pd.array_volume_Wetter_Upnp, &pd.array_matrix_Wetter_MSA},
            {model::LogicEvents, &pd.array_matrix_Logic_Switch, &pd.array_matrix_Logic_TASwitch,
             &pd.array_matrix_Logic_Dimmer, &pd.array_matrix_Logic_Timer, &pd.array_matrix_Logic_Template,
             &pd.array_matrix_Logic_Upnp, &pd.array_volume_Logic_Upnp, &pd.array_matrix_Logic_MSA},
            {model::TemplateEvents, &pd.array_matrix_Template_Switch, &pd.array_matrix_Template_TASwitch,
             &pd.array_matrix_Template_Dimmer, &pd.array_matrix_Template_Timer, nullptr,
             &pd.array_matrix_Template_Upnp, &pd.array_volume_Template_Upnp, &pd.array_matrix_Template_MSA},
        };
        // The shape may ask for more modules than the tables hold, so the numbers are cut to the
        // table sizes before they become row widths.
        const int regModules = std::clamp(s.regModules, 1, model::RegModules);
        const int dezActuators = std::clamp(s.dezActuators, 1, model::DezActuators);
        for (const FamilyMatrices &f : families) {
            // The quota of dense rows starts afresh for each family, so large() allows six of them
            // per family and not six in all.
            int dense = s.denseRows;
            for (int src = 0; src < f.sources; ++src) {
                if (!chance(s.actionPercent))
                    continue;
                // A row becomes dense with a chance of one in ten while the quota lasts, so a
                // family with few active sources may stay below it. Once the quota is used up the
                // second test is skipped and no number is drawn.
                const bool denseRow = dense > 0 && chance(10);
                dense -= denseRow;
                // A dense row fills the switch, decentral and dimmer matrices together, without
                // the chances 80, 40 and 30 that decide for the others. Kinds of output the shape
                // does not have are left out in both cases.
                if (s.regModules > 0 && (denseRow || chance(80)))
                    switchRow(*f.sw, src, model::RegChannelsPerModule, regModules, denseRow);
                if (s.dezActuators > 0 && (denseRow || chance(40)))
                    switchRow(*f.dez, src, model::DezChannelsPerActuator, dezActuators, denseRow);
                if (s.dimmerModules > 0 && (denseRow || chance(30)))
                    dimmerRow(*f.dim, src, denseRow);
                if (f.timer && s.timers > 0 && chance(15))
                    targetRow(*f.timer, src, std::min(s.timers, model::Timers), 6);
                if (f.tmpl && s.functionModules > 0 && chance(15))
                    targetRow(*f.tmpl, src, std::min(s.functionModules, model::FunctionModules), 2);
                if (s.audioSlots > 0 && chance(10)) {
                    // Command and volume go to the same source and slot, so the pair belongs
                    // together. A volume of 80 with the mark is stored as 80 + 256 = 336.
                    const int slot = pick(std::min(s.audioSlots, model::AudioSlots));
                    f.upnp->at(src, slot) = std::int16_t(1 + pick(23));
                    // A volume with the play-at-once mark now and then.
                    f.volume->at(src, slot) = std::int16_t(pick(101) + (chance(30) ? 256 : 0));
                }
                if (f.msa && chance(10))
                    targetRow(*f.msa, src, model::ClockSelections, 30);
            }
        }
    }

    ProjectData &pd;
    // Held by reference, so the shape has to outlive the builder. buildProject() uses both within
    // one statement.
    const ProjectShape &s;
    platform::SeededRandom rnd;
    // Input addresses of the generation 3 push buttons, collected by editorCombinations() and used
    // by editorModules(). It stays empty in a plain build.
    std::vector<int> builtInActuators;
};

}  // namespace

ProjectShape ProjectShape::empty() { return {}; }

ProjectShape ProjectShape::small()
{
    // Counts not set here keep their defaults, and so does editorForms. The three thermostats are
    // few enough to be spread and land on indexes 1, 2 and 4.
    ProjectShape s;
    s.combinations = 6;
    s.slotsPerCombination = 2;
    s.regModules = 4;
    s.dezActuators = 6;
    s.dimmerModules = 1;
    s.clockEntries = 8;
    s.timers = 3;
    s.weatherFunctions = 2;
    s.thermostats = 3;
    s.logicModules = 1;
    s.functionModules = 2;
    s.cameras = 1;
    s.audioSlots = 1;
    s.actionPercent = 20;
    s.denseRows = 1;
    return s;
}

ProjectShape ProjectShape::large()
{
    ProjectShape s;
    s.combinations = 200;
    // 200 combinations with 6 slots make 1200 devices with one or two addresses each, far more
    // than the input addresses, so this shape has shared addresses.
    s.slotsPerCombination = 6;
    s.regModules = 128;
    s.dezActuators = 256;
    s.dimmerModules = 32;
    s.clockEntries = 256;
    s.timers = 64;
    s.weatherFunctions = 32;
    s.thermostats = 96;
    s.logicModules = 32;
    s.functionModules = 64;
    s.cameras = 8;
    s.audioSlots = 32;
    s.actionPercent = 70;
    s.denseRows = 6;
    return s;
}

ProjectShape ProjectShape::largeEditor()
{
    ProjectShape s = large();
    // 42 combinations of push buttons and detectors and six "Diverse" ones
    // fill 236 of the 256 input addresses.
    s.combinations = 48;
    // More slots or combinations would use up the address range, and editorCombinations() would
    // then drop devices without a message.
    s.slotsPerCombination = 4;
    s.editorForms = true;
    return s;
}

ProjectShape ProjectShape::random(std::uint64_t seed)
{
    // This generator is separate from the one in the builder, so the seed of a shape and the seed
    // of the project can be varied independently. The fields are drawn in the order of the lines
    // below, and moving one changes the shapes that known seeds give.
    platform::SeededRandom r(seed);
    // Includes both ends: upTo(8) gives 0 to 8. Empty parts therefore come up as well as full
    // ones, for example combinations without slots.
    auto upTo = [&r](int n) { return int(r.next32() % std::uint32_t(n + 1)); };
    ProjectShape s;
    s.combinations = upTo(256);
    s.slotsPerCombination = upTo(16);
    s.regModules = upTo(128);
    s.dezActuators = upTo(256);
    s.dimmerModules = upTo(32);
    s.clockEntries = upTo(256);
    s.timers = upTo(64);
    s.weatherFunctions = upTo(32);
    s.thermostats = upTo(128);
    s.logicModules = upTo(32);
    s.functionModules = upTo(64);
    s.cameras = upTo(8);
    s.audioSlots = upTo(32);
    s.actionPercent = upTo(100);
    s.denseRows = upTo(4);
    return s;
}

void buildProject(ProjectData &pd, const ProjectShape &shape, std::uint64_t seed)
{
    // Whatever pd held before is lost, as build() starts with a reset.
    Builder(pd, shape, seed).build();
}

}  // namespace qov::test
