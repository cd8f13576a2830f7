// The In section: one masterInModule per input address of a device placed
// in a combination in use, when anything in the project refers to it.

#include "core/constants.h"
#include "core/logger.h"
#include "core/factory.h"
#include "core/numbers.h"
#include "core/projectdata.h"
#include "core/textroutines.h"
#include "master/descriptor/assignments.h"
#include "master/descriptor/inputs.h"
#include "master/descriptor/sections.h"
#include "master/descriptor/xmlbytes.h"

#include <QHash>
#include <algorithm>
#include <array>

namespace qov::descriptor {

namespace {

// These two feedback values fix an LED instead of following a state. writeChannel turns them into
// presets, and inUse treats any value other than LedAlwaysOff as a reason to write the module.
constexpr std::int16_t LedAlwaysOff = 1856;
constexpr std::int16_t LedAlwaysOn = 1857;

// What the device type and the push-button generation make of a module.
struct ModuleKind {
    // A view that owns nothing: it may only be set to text that outlives the ModuleKind, as the
    // literals and the static table in moduleKind do.
    QByteArrayView typeCode;
    QString description;
    bool inModuleMk2 = false;     // module setup and temperature sensor
    bool selfHeating = false;     // RGB push-buttons of the second generation
    // Indexed by the actuator's channel, 0 or 1. Filled only for generation 3 and empty otherwise.
    QByteArrayView actuatorKinds[2];
};

// False for the combinations the editors never store (a generation above 3,
// or an actuator technology other than 40 to 42).
bool moduleKind(int generation, int deviceType, int actuatorCode, ModuleKind &kind)
{
    // The generation decides first. The device type matters only in generation 0 and the actuator
    // code only in generation 3.
    switch (generation) {
    case 0:
        if (deviceType == 68 || deviceType == 69) {
            kind.typeCode = "30050";
            kind.description = QStringLiteral("TERAVIN Ein 04 KS");
        } else if (deviceType >= 114 && deviceType <= 117) {
            kind.typeCode = "33000";
            kind.description = QStringLiteral("JUNG Serie F40");
        } else if (deviceType >= 119 && deviceType <= 122) {
            kind.typeCode = "33010";
            kind.description = QStringLiteral("JUNG Serie F50");
        } else if (deviceType == 139) {
            kind.typeCode = "30051";
            kind.description = QStringLiteral("TERAVIN Ein 04 KS Mk2");
            kind.inModuleMk2 = true;
        } else {
            // Generation 0 never fails: device types not named above get the general type code and
            // description.
            kind.typeCode = "30000";
            kind.description = QStringLiteral("Diverse Eingänge nicht näher spezifiziert");
        }
        return true;
    case 1:
        kind.typeCode = "30060";
        kind.description = QStringLiteral("TERAVIN Taster RGB Mk1");
        return true;
    case 2:
        kind.typeCode = "30070";
        kind.description = QStringLiteral("TERAVIN Taster RGB Mk2");
        kind.selfHeating = true;
        return true;
    case 3: {
        // The push-button's built-in actuator: technology, type code suffix,
        // description suffix and the kinds of its two channels.
        struct Actuator {
            int code;
            const char *typeCode;
            const char *name;
            const char *kinds[2];
        };
        static constexpr Actuator Actuators[] = {
            {40, "30070:43000", "S/S", {"switch", "switch"}},
            {41, "30070:43010", "M/M", {"blind", "blind"}},
            {42, "30070:43020", "S/M", {"switch", "blind"}},
        };
        // The output parameter is changed only on a match; an unknown actuator code leaves it
        // untouched and returns false.
        for (const Actuator &a : Actuators) {
            if (a.code != actuatorCode)
                continue;
            kind.selfHeating = true;
            kind.typeCode = a.typeCode;
            kind.description = QStringLiteral("TERAVIN Taster RGB Mk2 mit Aktor DEZ ") + QLatin1String(a.name);
            kind.actuatorKinds[0] = a.kinds[0];
            kind.actuatorKinds[1] = a.kinds[1];
            return true;
        }
        return false;
    }
    default: return false;
    }
}

// A stored address or count read as a whole number (halves to even).
double storedWholeNumber(const QString &text) { return roundHalfEven(leadingNumber(text)); }

// No input address: a free thermostat set, or a second-sensor text that
// names none.
constexpr double NoAddress = -1.0;

// An empty text is singled out before it is read as a number. NoAddress can match no module,
// because writeDevice lets only addresses from 0 upwards through.
double thermostatAddress(const QString &stored) { return stored.isEmpty() ? NoAddress : leadingNumber(stored); }

// The address in a second-sensor text "i<address>:...".
double secondSensorAddress(const QString &text)
{
    // Takes what stands between the first "i", in either case, and the first colon: "i25:..." has
    // them at 0 and 3 and gives 25. A missing "i", a colon before it or nothing in between gives
    // NoAddress, and so does text that is not a number.
    const qsizetype p = text.indexOf(QLatin1Char('i'), 0, Qt::CaseInsensitive);
    const qsizetype q = text.indexOf(QLatin1Char(':'));
    if (p < 0 || q <= p + 1)
        return NoAddress;
    return parseNumber(text.mid(p + 1, q - p - 1)).value_or(NoAddress);
}

// The corrections an RGB key's colour text adds to red, green and blue: its
// three fields read as whole numbers.
using RgbCorrection = std::array<double, 3>;

// The three fields go into the array in the order red, green, blue; appendIntensity relies on
// these positions 0, 1 and 2.
RgbCorrection rgbCorrection(const QString &colourText)
{
    return {roundHalfEven(leadingNumber(GetRedFromRgbText(colourText))),
            roundHalfEven(leadingNumber(GetGreenFromRgbText(colourText))),
            roundHalfEven(leadingNumber(GetBlueFromRgbText(colourText)))};
}

// One colour component of an RGB key: the correction of the colour text
// plus the part of the colour value, scaled by the brightness. A correction
// can push the sum past the byte range; the LED takes 0 to 255.
int colourComponent(double factor, double correction, int colourPart)
{
    // The correction may be negative: -30 on a colour part of 10 gives -20 and ends as 0, while 20
    // on 250 gives 270 and, at factor 1, ends as 255. Clamping comes before the conversion to int,
    // so the value always fits.
    const double sum = correction + colourPart;
    return int(std::clamp(roundHalfEven(sum * factor), 0.0, 255.0));
}

// Shared by appendIntensity and writeChannel, so that a colour text is read exactly when its
// correction will be used.
bool hasRgbLeds(int generation) { return generation >= 1 && generation <= 3; }

// correction is read only for the RGB generations.
void appendIntensity(QByteArray &out, QByteArrayView state, int generation, std::int16_t brightness, Colour colour,
                     const RgbCorrection &correction, std::int16_t blink)
{
    put(out, indent(3));
    put(out, "<channelLEDIntensity state=\"");
    put(out, state);
    put(out, "\" ");
    // Generation 0 has a single value, scaled in steps of 16: brightness 15 gives 240. It is
    // widened to int before the multiplication.
    if (generation == 0) {
        put(out, "b=\"");
        appendNumber(out, 16 * int(brightness));
        put(out, "\" ");
    } else if (hasRgbLeds(generation)) {
        const double b = brightness;
        // The curve rises faster at higher brightness and reaches 1 at 15 (0.5 + 0.5). At 10 it is
        // 1/3 + 2/9 = 5/9, so a colour part of 180 without correction becomes 100.
        const double factor = b / 30.0 + b * b / 450.0;
        put(out, "r=\"");
        appendNumber(out, colourComponent(factor, correction[0], GetRedOfColour(colour)));
        put(out, "\" g=\"");
        appendNumber(out, colourComponent(factor, correction[1], GetGreenOfColour(colour)));
        put(out, "\" b=\"");
        appendNumber(out, colourComponent(factor, correction[2], GetBlueOfColour(colour)));
        put(out, "\" ");
    }
    // A blink value other than 0 and 1 leaves the flashing attribute out.
    if (blink == 0)
        put(out, "flashing=\"no\" ");
    else if (blink == 1)
        put(out, "flashing=\"yes\" ");
    put(out, "/>\r\n");
}

// The key entry whose label a channel shows. Multi-input devices label
// their channels in pairs or in their own order; -1 for a channel without a
// label line.
int labelEntry(int deviceType, int slotBase, int j, int keyEntry)
{
    // Here j counts the channels through the whole device, four per address. In the first group
    // two neighbours share a label: j = 5 gives slotBase + 2, and from j = 8 on there is none. In
    // the second group j = 0 to 15 are paired in the same way, and 16 to 23 take the same eight
    // labels again one by one, so j = 17 gives slotBase + 1.
    switch (deviceType) {
    case 45:
    case 69:
    case 89:
    case 103:
    case 118: return j <= 7 ? slotBase + j / 2 : -1;
    case 72:
    case 76:
    case 94:
        if (j <= 15)
            return slotBase + j / 2;
        return j <= 23 ? slotBase + j - 16 : -1;
    default: return keyEntry;
    }
}

// Builds the whole section in m_out, going from combination to slot to address to key. The lookup
// tables are filled once in the constructor, so the project data must not change before write() is
// done. write() appends to m_out without emptying it, so one object serves one call.
class InSectionWriter {
public:
    explicit InSectionWriter(DescriptorRun &run) : m_run(run), m_d(run.data())
    {
        // Every address asks for its thermostats; read their addresses once.
        for (int t = 0; t < model::Thermostats; ++t) {
            // Both tables keep the thermostat number as their index, since that number is later
            // written as the index of the assigned module.
            m_thermostatAddress[std::size_t(t)] = thermostatAddress(m_d.array_ThermoAddress[t]);
            m_secondSensorAddress[std::size_t(t)] = secondSensorAddress(m_d.array_ThermoSens2[t]);
        }
        // Every address with a thermostat asks for the weather functions
        // that test an indoor sensor.
        for (int w = 0; w < model::WeatherFunctions; ++w)
            m_indoorSensorTested[std::size_t(w)] =
                leadingNumber(m_d.array_WeatherActive[w]) == 1.0 && m_d.array_WeatherTestIndoorTemp[w] > 0;
    }

    // Combinations with an empty array_EGOGText are passed over. Their slots are not looked at,
    // and nothing is logged.
    QByteArray write()
    {
        appendBanner(m_out, Section::In);
        appendModuleListStart(m_out, moduleClassOf(Section::In), 0);
        for (int c = 0; c < model::Combinations; ++c) {
            if (m_d.array_EGOGText[c].isEmpty())
                continue;
            // Reset per combination and not per device: once a self-heating push-button has been
            // written, thermostat signals of later slots in the same combination carry the
            // compensation too.
            m_selfHeating = false;
            for (int s = 0; s < model::SlotsPerCombination; ++s) {
                const int slot = slotIndex(c, s);
                // An empty slot is only skipped, as used slots may follow it. A weather station
                // below ends the whole combination instead.
                if (m_d.array_TasterAdresse[slot].isEmpty())
                    continue;
                if (m_d.array_TasterTyp[slot] == devicetype::WeatherStation)
                    break;
                writeDevice(c, s, slot);
            }
        }
        appendModuleListEnd(m_out, 0);
        return m_out;
    }

private:
    // Goes through the consecutive input addresses of one device and checks each against the table
    // limits, so that writeAddress can index without further tests.
    void writeDevice(int c, int s, int slot)
    {
        const double first = storedWholeNumber(m_d.array_TasterAdresse[slot]);
        const double count = leadingNumber(m_d.array_AnzahlAdresse[slot]);
        // A count of 2 gives n = 0 and 1, and a count below 1 gives no pass at all. The second
        // condition bounds the loop when the stored count is absurdly large.
        for (int n = 0; n <= count - 1 && n < model::InputAddresses; ++n) {
            const double address = first + n;
            if (address < 0 || address >= model::InputAddresses) {
                // An input id beyond the tables would point into foreign
                // rows; the module is left out and the place logged.
                GetLogger().LogWarning(
                    QStringLiteral("generateInModules: combination %1, slot %2: address %3 + %4 is outside 0 to 255, "
                                   "input module left out")
                        .arg(c)
                        .arg(s)
                        .arg(m_d.array_TasterAdresse[slot])
                        .arg(n));
                // Addresses only rise with n, so past the upper end all later ones are outside
                // too. A negative one is merely skipped, because later ones may reach the valid
                // range: -1 with a count of 2 still writes address 0.
                if (address >= model::InputAddresses)
                    return;
                continue;
            }
            // The key tables hold 128 entries per combination, 8 per slot and 4 per address:
            // combination 1, slot 2, n = 1 starts at 128 + 16 + 4 = 148. From n = 2 on, a device
            // runs into the entries counted for the following slots, so the end of the tables has
            // to be checked for each address.
            const int firstEntry = c * 128 + s * 8 + 4 * n;
            if (firstEntry + 3 >= model::KeyEntries) {
                GetLogger().LogWarning(
                    QStringLiteral("generateInModules: combination %1, slot %2: the keys of address %3 lie past the "
                                   "key tables, input module left out")
                        .arg(c)
                        .arg(s)
                        .arg(int(address)));
                // Later addresses of the device lie still further on, so there is nothing left to
                // write for it.
                return;
            }
            writeAddress(c, s, slot, n, int(address), int(first));
        }
    }

    bool isMsaKeyModule(int address) const
    {
        return address == m_d.MsaKeyModule1 || address == m_d.MsaKeyModule2;
    }

    // Any one reason is enough: an LED that is not fixed to off, a key with an action, one of the
    // two Msa key modules, a thermostat at this address, or the built-in actuator. The order of
    // the tests affects only the speed.
    bool inUse(int slot, int n, int address, int firstEntry) const
    {
        for (int k = 0; k < model::KeysPerAddress; ++k)
            if (m_d.array_LedFeedback[firstEntry + k] != LedAlwaysOff)
                return true;
        for (int k = 0; k < model::KeysPerAddress; ++k)
            if (keyHasAction(m_d, inputId(address, k)))
                return true;
        if (isMsaKeyModule(address))
            return true;
        // Only a thermostat's main address counts. An address used solely as a second sensor does
        // not bring its module into the section by this test.
        for (int t = 0; t < model::Thermostats; ++t)
            if (m_thermostatAddress[std::size_t(t)] == address)
                return true;
        // The first address of a generation 3 push-button is always written, since the channels of
        // its actuator stand inside that module.
        return n == 0 && m_d.array_KeyGeneration[slot] == 3;
    }

    // Decides everything that can reject the module before the first byte goes to m_out, so a
    // return on the way never leaves an open element.
    void writeAddress(int c, int s, int slot, int n, int address, int firstAddress)
    {
        const int firstEntry = c * 128 + s * 8 + 4 * n;
        const bool used = inUse(slot, n, address, firstEntry);
        // Called before the use check, so addresses left out as unused or unknown are reported to
        // the run as well.
        m_run.moduleWritten();
        if (!used)
            return;

        const int generation = m_d.array_KeyGeneration[slot];
        const int deviceType = m_d.array_TasterTyp[slot];
        ModuleKind kind;
        // The technology is looked up only for generation 3. In all other cases -1 is passed,
        // which moduleKind does not read.
        const int actuatorCode = generation == 3 ? m_run.technology(0, address) : -1;
        if (!moduleKind(generation, deviceType, actuatorCode, kind)) {
            GetLogger().LogWarning(QStringLiteral("generateInModules: address %1: generation %2 with actuator "
                                                  "technology %3 is unknown, input module left out")
                                       .arg(address)
                                       .arg(generation)
                                       .arg(actuatorCode));
            return;
        }
        // Has to be set before writeThermostatSignals runs below, since that method reads it for
        // this very module.
        if (kind.selfHeating)
            m_selfHeating = true;
        // Only the first address of the push-button carries its actuator.
        const bool withActuator = generation == 3 && n == 0;
        // The channels are gathered in a text of their own and written only after the key
        // channels. Unnamed outputs add nothing, but the surrounding list is still written for the
        // first address, even when it is empty.
        QByteArray actuatorChannels;
        if (withActuator) {
            actuatorChannels = generateDezActorChannels(m_run, address, 0, kind.actuatorKinds[0]);
            put(actuatorChannels, generateDezActorChannels(m_run, address, 1, kind.actuatorKinds[1]));
        }

        appendModuleStart(m_out, moduleClassOf(Section::In), address, kind.typeCode, 1);
        appendTextElement(m_out, 2, "moduleName", {},
                          m_d.array_EGOGText[c] + QStringLiteral(" - ") + m_d.array_ZimmerText[c] +
                              QStringLiteral(" - ") + m_d.array_Kombination[c]);
        appendTextElement(m_out, 2, "moduleDescription", {}, kind.description);
        if (kind.inModuleMk2) {
            // The setup line comes before the temperature input. Either may be empty and is then
            // skipped together with its indentation, so no blank line appears.
            for (const QByteArray &line :
                 {getInModuleSetup(m_d, address, firstAddress), getTemperatureInput(m_d, address, firstAddress)}) {
                if (!line.isEmpty()) {
                    put(m_out, indent(2));
                    put(m_out, line);
                }
            }
        }
        writeThermostatSignals(slot, address);
        put(m_out, indent(2));
        put(m_out, "<channelLEDFlashing");
        // The flashing times are stored per slot, so all addresses of one device get the same
        // pair.
        appendAttribute(m_out, "onStateTime", m_d.array_LedBlinkOnTime[slot]);
        appendAttribute(m_out, "offStateTime", m_d.array_LedBlinkOffTime[slot]);
        put(m_out, " />\r\n");

        // Settled once per address, because it holds for all four keys of the module.
        const bool msa = isMsaKeyModule(address);
        for (int k = 0; k < model::KeysPerAddress; ++k)
            writeChannel(c, s, n, k, address, generation, deviceType, msa);

        if (withActuator) {
            appendLine(m_out, 2, "<physicalOutputChannelList>");
            put(m_out, actuatorChannels);
            appendLine(m_out, 2, "</physicalOutputChannelList>");
        }
        appendModuleEnd(m_out, 1);
    }

    void writeThermostatSignals(int slot, int address)
    {
        // A weather function names its indoor sensor by the device's first
        // address; the key ends with the colon so that address 2 does not
        // match a sensor at 25.
        const QString sensorKey =
            QStringLiteral("Thermo-Adresse i") + m_d.array_TasterAdresse[slot] + QLatin1Char(':');
        for (int t = 0; t < model::Thermostats; ++t) {
            // Addresses are compared as double. A free set holds -1 and a stored 2.5 equals no
            // whole address, so neither matches here. Each thermostat that does match gets a
            // signal element of its own.
            if (m_thermostatAddress[std::size_t(t)] != address)
                continue;
            if (m_selfHeating) {
                put(m_out, indent(2));
                put(m_out, "<selfHeatingCompensation");
                appendTextAttribute(m_out, "applicationSpecificWeight", m_d.array_ThermoSelfHeatingCompensation[t]);
                put(m_out, " />\r\n");
            }
            appendLine(m_out, 2, "<signal index=\"0\">");
            appendTextElement(m_out, 3, "signalName", {}, m_d.array_ThermoTitle[t]);
            appendLine(m_out, 3, "<assignmentList>");
            appendMaskAssignment(m_out, 4, "masterRoomClimateModule", t, "00000008");
            // Thermostats that use this address as their second sensor are added to the signal of
            // the thermostat found here. Without such a main thermostat nothing is written for
            // them.
            for (int u = 0; u < model::Thermostats; ++u)
                if (m_secondSensorAddress[std::size_t(u)] == address)
                    appendMaskAssignment(m_out, 4, "masterRoomClimateModule", u, "00000080");
            for (int w = 0; w < model::WeatherFunctions; ++w) {
                // The table filled in the constructor rules out most of the work before the text
                // comparison, which would otherwise run for every thermostat and weather function.
                if (!m_indoorSensorTested[std::size_t(w)])
                    continue;
                if (!m_d.array_WeatherIndoorSensor[w].startsWith(sensorKey))
                    continue;
                appendMaskAssignment(m_out, 4, "masterLogicModule", w, "00800000000");
            }
            appendLine(m_out, 3, "</assignmentList>");
            appendLine(m_out, 2, "</signal>");
        }
    }

    // The row of an input holds planes() values for each target, so o * planes() is the first
    // plane of target o: with 3 planes, target 2 is at position 6. Only that first plane is
    // searched for the value 7.
    bool switchesThermo(int inputId) const
    {
        const ActionMatrix &m = m_d.array_matrix_Tasten_Switch;
        const std::int16_t *row = m.row(inputId);
        for (int o = 0; o < m.targets(); ++o)
            if (row[o * m.planes()] == 7)
                return true;
        return false;
    }

    void writeChannel(int c, int s, int n, int k, int address, int generation, int deviceType, bool msa)
    {
        // Two different numbers for the same key: e is its place in the tables ordered by
        // combination and slot, i is the input id made from address and key and selects the matrix
        // row. They must not be exchanged.
        const int e = c * 128 + s * 8 + 4 * n + k;
        const int i = inputId(address, k);
        const bool roomSensor = deviceType == 39 || deviceType == 40 || deviceType == 78;
        // Only key 0 of the three device types above can be marked, and only if one of its switch
        // actions has the value 7. The matrix row is searched only when the first two conditions
        // hold.
        const bool thermo = roomSensor && k == 0 && switchesThermo(i);
        put(m_out, indent(2));
        put(m_out, "<channel");
        appendAttribute(m_out, "index", k);
        put(m_out, thermo ? " thermo=\"yes\" >\r\n" : " thermo=\"no\" >\r\n");

        // The label position counts through the whole device: for type 45, key 2 of the second
        // address is 4 + 2 = 6 and takes the label at slotBase + 3.
        const int label = labelEntry(deviceType, c * 128 + s * 8, 4 * n + k, e);
        // A negative entry must not be used as an index; such a channel goes without a channelName
        // element.
        if (label >= 0)
            appendTextElement(m_out, 3, "channelName", {}, m_d.array_TasterText[label]);

        put(m_out, indent(3));
        put(m_out, "<channelLED ");
        const std::int16_t feedback = m_d.array_LedFeedback[e];
        // The fixed presets do not apply to an Msa key module. There even an LED set to always off
        // or always on is written as "no".
        if (feedback == LedAlwaysOff && !msa)
            put(m_out, "preset=\"off\" ");
        else if (feedback == LedAlwaysOn && !msa)
            put(m_out, "preset=\"on\" ");
        else
            put(m_out, "preset=\"no\" ");
        // A stored value other than 0 and 1 leaves the polarity attribute out.
        if (m_d.array_LedInvert[e] == 0)
            put(m_out, "polarity=\"normal\" ");
        else if (m_d.array_LedInvert[e] == 1)
            put(m_out, "polarity=\"inverse\" ");
        put(m_out, "/>\r\n");

        const bool rgb = hasRgbLeds(generation);
        // Brightness, colour, correction and blinking exist separately for the on and off states.
        // Without RGB LEDs the colour text is not read, and the zero correction stands in for it.
        appendIntensity(m_out, "on", generation, m_d.array_LedBrightOn[e], m_d.array_RgbOnColour[e],
                        rgb ? correctionOf(m_d.array_RgbOnText[e]) : NoCorrection, m_d.array_LedBlinkOn[e]);
        appendIntensity(m_out, "off", generation, m_d.array_LedBrightOff[e], m_d.array_RgbOffColour[e],
                        rgb ? correctionOf(m_d.array_RgbOffText[e]) : NoCorrection, m_d.array_LedBlinkOff[e]);
        appendKeyAssignmentList(m_out, m_run, address, k, msa);
        appendLine(m_out, 2, "</channel>");
    }

    // Most keys share a handful of colour texts: each is read once.
    const RgbCorrection &correctionOf(const QString &colourText)
    {
        // Returns a reference into the hash, which a later insertion may move. It is valid here
        // because each reference is used up within one appendIntensity call before the next text
        // is looked up.
        auto it = m_corrections.constFind(colourText);
        if (it == m_corrections.constEnd())
            it = m_corrections.insert(colourText, rgbCorrection(colourText));
        return *it;
    }

    // Three zeros. As a static member it can be returned by reference, just like a cached entry,
    // so choosing between the two copies nothing.
    static constexpr RgbCorrection NoCorrection{};

    DescriptorRun &m_run;
    // Read access only: the writer never changes the project, and the reference must stay valid as
    // long as the writer exists.
    const ProjectData &m_d;
    QByteArray m_out;
    // Keyed by the complete colour text. On and off texts share it, since the same text always
    // gives the same correction.
    QHash<QString, RgbCorrection> m_corrections;
    std::array<bool, model::WeatherFunctions> m_indoorSensorTested{};
    bool m_selfHeating = false;
    // Kept as double, as read from the stored text, and not rounded; storedWholeNumber is used
    // only for the device addresses they are compared with.
    std::array<double, model::Thermostats> m_thermostatAddress{};
    std::array<double, model::Thermostats> m_secondSensorAddress{};
};

}  // namespace

// Uses a fresh writer for each run, so no text or cached value is carried over from an earlier
// one. A text is always returned: without any module it consists of the banner and an empty module
// list.
SectionText generateInModules(DescriptorRun &run) { return InSectionWriter(run).write(); }

}  // namespace qov::descriptor
