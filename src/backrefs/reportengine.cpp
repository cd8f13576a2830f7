/*
 * Builds the German text report on one target: which events control it and, if the plan asks for
 * it, which modules it acts on. A caller fills a ReportPlan, with useTargetMatrices supplying the
 * eight key matrices, and passes it to buildReport or appendReportBody. The latter checks the
 * target against each matrix given, then lets a Builder write the sections in a fixed order. The
 * first part searches the matrices for set cells; the second compares the reference code with the
 * inputs stored in the project data. The project data is only read.
 */
#include "backrefs/reportengine.h"

#include "core/matrix.h"
#include "core/numbers.h"
#include "core/projectdata.h"
#include "core/tables.h"
#include "core/textroutines.h"

#include <vector>

namespace qov::backrefs {

namespace {

using model::Combinations;
using model::InputIds;
using model::KeyEntries;
using model::SlotsPerCombination;

QString plain(int n) { return QString::number(n); }
QString pad2(int n) { return PadToTwoDigits(std::int16_t(n)); }
QString pad3(int n) { return PadToThreeDigits(std::int16_t(n)); }

// A number read from a project text; a damaged text that is no number
// gives nothing, so its source gives no line. Texts of digits alone, the
// form the editors write, are read here directly: a report reads several
// thousand of them.
std::optional<int> numberOf(QStringView text)
{
    // Nine digits are the limit of the direct path because 999999999 still fits an int. Longer
    // texts, signs and other forms go to tryInt32 below.
    if (!text.isEmpty() && text.size() <= 9) {
        int value = 0;
        bool digits = true;
        for (QChar c : text) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                digits = false;
                break;
            }
            value = value * 10 + (c.unicode() - u'0');
        }
        if (digits)
            return value;
    }
    const auto value = tryInt32(text.toString());
    if (!value)
        return std::nullopt;
    return int(*value);
}

// Compares as numbers, so "07" matches code 7. A text that is no number matches no code.
bool codeMatches(QStringView text, int code)
{
    const auto value = numberOf(text);
    return value && *value == code;
}

// A motor lock names the code after its in-use flag "1".
bool lockMatches(const QString &text, int code)
{
    // The flag is cut off before the comparison: "145" matches code 45, while "045" is a lock not
    // in use and matches nothing.
    return text.startsWith(QLatin1Char('1')) && codeMatches(QStringView(text).mid(1), code);
}

// The two-digit code at the start of a technology text.
int technologyCode(const QString &text)
{
    // isDigit also accepts digits of other scripts, for which the subtraction of '0' would give a
    // wrong value; the tests against 128 keep those out of the quick path.
    if (text.size() >= 2 && text[0].isDigit() && text[1].isDigit() && text[0].unicode() < 128 &&
        text[1].unicode() < 128)
        return (text[0].unicode() - u'0') * 10 + (text[1].unicode() - u'0');
    return GetLeadingCode(text);
}

// A device placed in a slot, its first address read once per report.
struct PlacedDevice {
    // Combination and slot are the two parts of the device's index in the slot tables; together
    // they locate its texts and LED entries.
    int combination;
    int slot;
    int address;
    int type;
    // Empty when the stored count is no number. The general inputs and the key LEDs then skip the
    // device, while types with a fixed terminal layout are still reported.
    std::optional<int> addressCount;
};

// Keeps slot order, which becomes the order of the report lines. An address found in two slots
// gives two devices, and so lines for both places.
std::vector<PlacedDevice> placedDevices(const ProjectData &pd)
{
    std::vector<PlacedDevice> devices;
    const QString *addresses = pd.array_TasterAdresse.data();
    for (int e = 0; e < model::DeviceSlots; ++e) {
        if (addresses[e].isEmpty())
            continue;
        const auto address = numberOf(addresses[e]);
        if (!address)
            continue;
        devices.push_back({e / SlotsPerCombination, e % SlotsPerCombination, *address,
                           pd.array_TasterTyp.data()[e], numberOf(pd.array_AnzahlAdresse.data()[e])});
    }
    return devices;
}

// Writes one report into the caller's text. It holds references to the data, the plan and the
// text, so all three must outlive it; appendReportBody uses it as a temporary for a single run.
class Builder {
public:
    Builder(const ProjectData &pd, const ReportPlan &plan, QString &text) : pd(pd), plan(plan), text(text) {}

    bool run()
    {
        // The heading and the restart line go through line(), not reference(), so a report with
        // nothing else still counts as having no reference.
        line(headerLine(plan.label, plan.name));
        if (!plan.restartLine.isEmpty())
            line(plan.restartLine);
        // The device list costs a pass over the slots and serves only the key inputs and the key
        // LEDs, so it is read once, and only if one of them is wanted. It must be ready before
        // keyInputs and keyLeds run.
        const bool needDevices = plan.keys || plan.referenceCode;
        if (needDevices)
            devices = placedDevices(pd);
        if (plan.keys)
            keyInputs(*plan.keys);
        if (plan.weather)
            weatherLines(*plan.weather);
        if (plan.clocks)
            clockLines(*plan.clocks);
        if (plan.timers)
            timerLines(*plan.timers);
        if (plan.thermostats)
            thermostatLines(*plan.thermostats);
        if (plan.functionModules)
            functionModuleLines(*plan.functionModules);
        if (plan.cameras)
            cameraLines(*plan.cameras);
        if (plan.logic)
            logicLines(*plan.logic);
        // The empty line and the second heading appear even when no line follows them. Matches
        // below count towards the same found result as the events above.
        if (plan.referenceCode) {
            text += CrLf;
            line(actsOnHeading(plan.label, plan.name));
            const int code = *plan.referenceCode;
            keyLeds(code);
            weatherEnables(code);
            logicInputs(code);
            functionModuleInputs(code);
            thermostatInputs(code);
            motorLocks(code);
        }
        return found;
    }

private:
    void line(const QString &l)
    {
        text += l;
        text += CrLf;
    }
    // Each line that names a reference has to pass through here, because this is the only place
    // that sets found.
    void reference(const QString &l)
    {
        found = true;
        line(l);
    }

    // Tells whether a source has a set cell for the plan's target. A source outside the matrix
    // counts as not acting, which also covers negative ids from a damaged address. The target is
    // not tested here; appendReportBody has checked it beforehand.
    bool acts(const ActionMatrix &m, int source) const
    {
        if (source < 0 || source >= m.sources())
            return false;
        // With PlaneZero, a cell set only in a higher plane does not count; otherwise a set cell
        // in one plane is enough.
        if (plan.cellTest == CellTest::PlaneZero)
            return m.cell(source, plan.target, 0) != 0;
        for (int plane = 0; plane < m.planes(); ++plane)
            if (m.cell(source, plan.target, plane) != 0)
                return true;
        return false;
    }
    bool inputActs(const ActionMatrix &m, int inputId) const { return inputId < InputIds && acts(m, inputId); }

    // A key entry past the end of the key table has no text.
    QString keyText(int combination, int slot, int key) const
    {
        // Each combination has 128 key entries, eight to a slot: combination 2, slot 3, key 1 is
        // entry 256 + 24 + 1 = 281. The LED feedback table uses the same numbering.
        const int entry = combination * 128 + slot * 8 + key;
        return entry >= 0 && entry < KeyEntries ? pd.array_TasterText.data()[entry] : QString();
    }
    QString tail(const PlacedDevice &d, int key) const
    {
        return QStringLiteral(": ") + pd.array_EGOGText.data()[d.combination] + QStringLiteral(" - ") +
               pd.array_ZimmerText.data()[d.combination] + QStringLiteral(" - ") +
               pd.array_Kombination.data()[d.combination] + QStringLiteral(" - ") + keyText(d.combination, d.slot, key);
    }

    // Writes the line for one input id if that id acts on the target. Key picks the stored text
    // and counts from 0; number is what the reader sees, which some device types count from 1.
    void edgeLine(const ActionMatrix &m, const PlacedDevice &d, int inputId, int key, const QString &what, int number,
                  const QString &edge)
    {
        if (inputActs(m, inputId))
            reference(QStringLiteral("- Eingang i") + pad3(d.address) + tail(d, key) + what + plain(number) + edge);
    }

    void keyInputs(const ActionMatrix &m)
    {
        static const QString positive = QStringLiteral(": positive Flanke)");
        static const QString negative = QStringLiteral(": negative Flanke)");
        static const QString steady = QStringLiteral(": statisch)");
        for (const PlacedDevice &d : devices) {
            // An address stands for four input ids, so address 10 starts at id 40. The ids after
            // it are used differently by each device type.
            const int base = d.address * 4;
            switch (d.type) {
            case 45:
            case 89:
            case 103:
            case 118:
                // Each function has two ids, the positive edge before the negative one. At address
                // 10, function 2 has ids 42 and 43.
                for (int n = 0; n < 2; ++n) {
                    edgeLine(m, d, base + 2 * n, n, QStringLiteral(" (Funktion "), n + 1, positive);
                    edgeLine(m, d, base + 2 * n + 1, n, QStringLiteral(" (Funktion "), n + 1, negative);
                }
                break;
            case 69:
                for (int n = 0; n < 4; ++n) {
                    edgeLine(m, d, base + 2 * n, n, QStringLiteral(" (Klemme T"), n + 1, positive);
                    edgeLine(m, d, base + 2 * n + 1, n, QStringLiteral(" (Klemme T"), n + 1, negative);
                }
                break;
            case 72:
            case 76:
            case 94:
                // The edges of the eight terminals fill the first 16 ids and the steady states the
                // next eight. At address 10, terminal 3 has 46 and 47 for its edges and 40 + 16 +
                // 3 = 59 for the steady state. Terminals are printed from 0 here, unlike the types
                // above.
                for (int n = 0; n < 8; ++n) {
                    edgeLine(m, d, base + 2 * n, n, QStringLiteral(" (Klemme "), n, positive);
                    edgeLine(m, d, base + 2 * n + 1, n, QStringLiteral(" (Klemme "), n, negative);
                    edgeLine(m, d, base + 16 + n, n, QStringLiteral(" (Klemme "), n, steady);
                }
                break;
            default:
                generalInputs(m, d);
                break;
            }
        }
    }

    // Handles device types without a layout of their own: one line for each acting input, four
    // inputs for each address the device takes.
    void generalInputs(const ActionMatrix &m, const PlacedDevice &d)
    {
        if (!d.addressCount)
            return;
        const int inputs = 4 * *d.addressCount;
        for (int n = 1; n <= inputs; ++n) {
            // Input numbers are printed from 1 but ids and key texts count from 0: input 3 at
            // address 10 is id 42 and key 2.
            const int inputId = d.address * 4 + n - 1;
            // The ids only rise from here, so the first one past the table ends the device.
            if (inputId >= InputIds)
                break;
            if (!acts(m, inputId))
                continue;
            QString l = QStringLiteral("- Eingang i") + pad3(d.address) + QLatin1Char('-') + plain(n) + tail(d, n - 1);
            // Type 75 uses its inputs in pairs, one pair for each weather function: inputs 5 and 6
            // both belong to W02, 5 for the condition met and 6 for not met.
            if (d.type == 75 && plan.weatherStationSuffix)
                l += QStringLiteral(" Wetterfunktion W") + pad2((n - 1) / 2) + fulfilled((n - 1) % 2 == 0);
            reference(l);
        }
    }

    static QString fulfilled(bool yes)
    {
        return yes ? QStringLiteral(" - Prüfbedingung erfüllt") : QStringLiteral(" - Prüfbedingung nicht erfüllt");
    }

    void weatherLines(const ActionMatrix &m)
    {
        // The source is 2 * w for the condition met and 2 * w + 1 for not met, so W03 has 6 and 7.
        // Functions not marked "1" give no line, even if their cells are set.
        for (int w = 0; w < model::WeatherFunctions; ++w) {
            if (pd.array_WeatherActive.data()[w] != QLatin1String("1"))
                continue;
            for (int state = 0; state < 2; ++state)
                if (acts(m, 2 * w + state))
                    reference(QStringLiteral("- Wetterfunktion W") + pad2(w) + QStringLiteral(": ") +
                              pd.array_WeatherText.data()[w] + fulfilled(state == 0));
        }
    }

    // Reports the rows of one day in one bank. Day 7 means daily and belongs to clocks of its own:
    // bank 0 holds S1 for the weekdays and S3 for daily, bank 1 holds S2 and S4.
    void clockLine(const ActionMatrix &m, int bank, int day)
    {
        static const char16_t *const dayNames[] = {u"Montag",  u"Dienstag", u"Mittwoch", u"Donnerstag",
                                                   u"Freitag", u"Samstag",  u"Sonntag",  u"Täglich"};
        const int clock = day == 7 ? bank + 3 : bank + 1;
        for (int row = 0; row < model::ClockRows; ++row) {
            // Sixteen rows make a day and 128 entries a bank: bank 1, day 2, row 5 is 5 + 32 + 128
            // = 165, printed as S2, Mittwoch, U05.
            const int entry = row + 16 * day + 128 * bank;
            if (acts(m, entry))
                reference(QStringLiteral("- Schaltuhr S") + plain(clock) + QStringLiteral(", ") +
                          QString::fromUtf16(dayNames[day]) + QStringLiteral(", Zeit U") + pad2(row) +
                          QStringLiteral(": ") + pd.array_ClockEntryText.data()[entry] + QStringLiteral(" - ") +
                          pd.array_ClockEntryTime.data()[entry]);
        }
    }

    void clockLines(const ActionMatrix &m)
    {
        // ByBank finishes one bank before it starts the next. The other order puts the daily rows
        // of the banks after the weekdays of all of them, so with two banks the lines run S1, S2,
        // S3, S4.
        if (plan.clockOrder == ClockOrder::ByBank) {
            for (int bank = 0; bank < model::ClockBanks; ++bank)
                for (int day = 0; day < model::ClockDays; ++day)
                    clockLine(m, bank, day);
            return;
        }
        for (int bank = 0; bank < model::ClockBanks; ++bank)
            for (int day = 0; day < 7; ++day)
                clockLine(m, bank, day);
        for (int bank = 0; bank < model::ClockBanks; ++bank)
            clockLine(m, bank, 7);
    }

    void timerLines(const ActionMatrix &m)
    {
        // firstTimerStep shifts only the printed number, not the source. Timer 3, step 2 is source
        // 17 and prints as T03-3 when the plan starts counting at 1.
        for (int t = 0; t < model::Timers; ++t)
            for (int step = 0; step < model::TimerSteps; ++step)
                if (acts(m, t * 5 + step))
                    reference(QStringLiteral("- Timer T") + pad2(t) + QLatin1Char('-') + plain(step + plan.firstTimerStep) +
                              QStringLiteral(": ") + pd.array_TimerText.data()[t]);
    }

    void thermostatLines(const ActionMatrix &m)
    {
        // Two sources for each thermostat, valve first and alarm second: TH004 has 8 and 9,
        // printed as -1 and -2.
        for (int h = 0; h < model::Thermostats; ++h)
            for (int signal = 0; signal < 2; ++signal)
                if (acts(m, 2 * h + signal))
                    reference(QStringLiteral("- TH") + pad3(h) + QLatin1Char('-') + plain(signal + 1) +
                              (signal == 0 ? QStringLiteral(" Ventilausgang: ") : QStringLiteral(" Alarmausgang: ")) +
                              pd.array_ThermoTitle.data()[h]);
    }

    void functionModuleLines(const ActionMatrix &m)
    {
        // Seven sources for each module: F02-3 is source 17. The active flag is not asked here,
        // whereas functionModuleInputs does ask it.
        for (int module = 0; module < model::FunctionModules; ++module)
            for (int f = 0; f < 7; ++f)
                if (acts(m, 7 * module + f))
                    reference(QStringLiteral("- Funktionsmodul F") + pad2(module) + QLatin1Char('-') + plain(f) +
                              QStringLiteral(": ") + pd.array_TemplateText.data()[module]);
    }

    void cameraLines(const ActionMatrix &m)
    {
        // Sources are spaced eight to a camera, so event 3 of camera 1 is source 11. Cameras not
        // marked "1" are left out.
        for (int cam = 0; cam < model::WebAppCameras; ++cam) {
            if (pd.array_CamActive.data()[cam] != QLatin1String("1"))
                continue;
            for (int event = 0; event < model::CameraEventsPerCamera; ++event)
                if (acts(m, 8 * cam + event))
                    reference(QStringLiteral("- Web-Cam ") + plain(cam) + QStringLiteral(": ") +
                              pd.array_CamName.data()[cam] + QStringLiteral(", Funktion: ") + plain(event));
        }
    }

    void logicLines(const ActionMatrix &m)
    {
        for (int l = 0; l < model::LogicModules; ++l) {
            const QString &description = pd.array_LogicText.data()[l];
            // An empty description excludes the module here, while logicInputs goes by the active
            // flag. The same module can therefore appear in one part of the report and not in the
            // other.
            if (description.isEmpty())
                continue;
            for (int result = 0; result < 2; ++result)
                if (acts(m, 2 * l + result))
                    reference(QStringLiteral("- Logikmodul L") + pad2(l) + QStringLiteral(": ") + description +
                              fulfilled(result == 0));
        }
    }

    // Finds the keys whose LED shows the target's state, by comparing the stored feedback number
    // with the code. Input numbers are printed from 1, as in generalInputs.
    void keyLeds(int code)
    {
        const std::int16_t *feedback = pd.array_LedFeedback.data();
        for (const PlacedDevice &d : devices) {
            if (!d.addressCount)
                continue;
            const int keys = 4 * *d.addressCount;
            for (int n = 0; n < keys; ++n) {
                const int entry = d.combination * 128 + d.slot * 8 + n;
                // Entries rise with n, so nothing after the first one past the table can be valid.
                // The test must stand before the table is read.
                if (entry >= KeyEntries)
                    break;
                if (feedback[entry] != code)
                    continue;
                reference(QStringLiteral("- Tasten-LED i") + pad3(d.address) + QLatin1Char('-') + plain(n + 1) +
                          QStringLiteral(": ") + pd.array_EGOGText.data()[d.combination] + QStringLiteral(" - ") +
                          pd.array_ZimmerText.data()[d.combination] + QStringLiteral(" - ") +
                          pd.array_Kombination.data()[d.combination] + QStringLiteral(" - ") +
                          pd.array_TasterText.data()[entry]);
            }
        }
    }

    void weatherEnables(int code)
    {
        for (int w = 0; w < model::WeatherFunctions; ++w) {
            if (pd.array_WeatherActive.data()[w] != QLatin1String("1"))
                continue;
            // The link decides how many enable outputs are in use: 1 means A alone, 2 and 3 mean A
            // and B, and other values mean none. Output B is ignored under link 1, so an old value
            // there gives no line.
            const int link = pd.array_WeatherEnableLink.data()[w];
            if (link < 1 || link > 3)
                continue;
            const QString head = QStringLiteral("- Wetterfunktion W") + pad2(w) + QStringLiteral(" - ") +
                                 pd.array_WeatherText.data()[w];
            // A and B are tested separately; if both name the code, the function gets two lines.
            if (pd.array_WeatherEnableOutputA.data()[w] == code)
                reference(head + QStringLiteral(": Freigabeeingang 0"));
            if (link != 1 && pd.array_WeatherEnableOutputB.data()[w] == code)
                reference(head + QStringLiteral(": Freigabeeingang 1"));
        }
    }

    void logicInputs(int code)
    {
        const FixedTable<QString, model::LogicModules> *inputs[] = {&pd.array_LogicInput0, &pd.array_LogicInput1,
                                                                   &pd.array_LogicInput2};
        for (int l = 0; l < model::LogicModules; ++l) {
            if (pd.array_LogicActive.data()[l] != QLatin1String("1"))
                continue;
            const QString &count = pd.array_LogicInputCount.data()[l];
            // The stored count is one less than the number of inputs: "0" stands for one input and
            // "2" for three. Another text tests none, and inputs beyond the count are ignored even
            // if they hold the code.
            int tested = 0;
            if (count == QLatin1String("0"))
                tested = 1;
            else if (count == QLatin1String("1"))
                tested = 2;
            else if (count == QLatin1String("2"))
                tested = 3;
            for (int i = 0; i < tested; ++i)
                if (codeMatches(inputs[i]->data()[l], code))
                    reference(QStringLiteral("- Logikmodul L") + pad2(l) + QStringLiteral(" - ") +
                              pd.array_LogicText.data()[l] + QStringLiteral(": Logikeingang ") + plain(i));
        }
    }

    void functionModuleInputs(int code)
    {
        for (int m = 0; m < model::FunctionModules; ++m) {
            if (pd.array_TemplateActive.data()[m] != QLatin1String("1"))
                continue;
            const QString head = QStringLiteral("- Funktionsmodul F") + pad2(m) + QStringLiteral(" - ") +
                                 pd.array_TemplateText.data()[m];
            const QString &mode = pd.array_TemplateEnableMode.data()[m];
            // Mode "1" uses the first enable only, "2" and "3" use both. Under other modes the
            // stored enables are not looked at.
            const bool twoEnables = mode == QLatin1String("2") || mode == QLatin1String("3");
            if (mode == QLatin1String("1") || twoEnables) {
                if (codeMatches(pd.array_TemplateEnable0.data()[m], code))
                    reference(head + QStringLiteral(": Freigabeeingang 0"));
                if (twoEnables && codeMatches(pd.array_TemplateEnable1.data()[m], code))
                    reference(head + QStringLiteral(": Freigabeeingang 1"));
            }
            const QString &type = pd.array_TemplateType.data()[m];
            // Only types "15" and "16" have select inputs. They are tested whatever the enable
            // mode is, so this block must stay outside the one above.
            if (type == QLatin1String("15") || type == QLatin1String("16")) {
                if (codeMatches(pd.array_TemplateSelect0.data()[m], code))
                    reference(head + QStringLiteral(": Selecteingang 0"));
                if (codeMatches(pd.array_TemplateSelect1.data()[m], code))
                    reference(head + QStringLiteral(": Selecteingang 1"));
            }
        }
    }

    void thermostatInputs(int code)
    {
        // The tables and the suffixes below are paired by position, so a new input needs an entry
        // in both at the same place and a higher loop limit.
        const FixedTable<QString, model::Thermostats> *const inputs[] = {
            &pd.array_ThermoHeizKuehl, &pd.array_ThermoAbsenkNacht, &pd.array_ThermoAbsenkAbwes,
            &pd.array_ThermoKomfortHeiz, &pd.array_ThermoBoost, &pd.array_ThermoFenster, &pd.array_ThermoVentiltest};
        static const char16_t *const suffixes[] = {u": Heizen/Kühlen",    u": Nachtabsenkung", u": Abwesenheitsabsenkung",
                                                   u": Komfortaufheizen", u": Boost",          u": Fensterkontakt",
                                                   u": Ventiltest"};
        for (int h = 0; h < model::Thermostats; ++h)
            for (int i = 0; i < 7; ++i)
                if (codeMatches(inputs[i]->data()[h], code))
                    reference(QStringLiteral("- Thermostatenmodul TH") + pad3(h) + QStringLiteral(" - ") +
                              pd.array_ThermoTitle.data()[h] + QString::fromUtf16(suffixes[i]));
    }

    // The lock lines of one motor; owner gives the motor's label and name,
    // made only when a lock matches.
    template <typename Table, typename Owner>
    void lockLines(const Table *const (&locks)[4], int index, int code, Owner owner)
    {
        // The order must match that of regLocks and dezLocks in motorLocks, since the position
        // alone ties a lock table to its label.
        static const char16_t *const suffixes[] = {u": Fahrwegbegrenzung", u": Reinigungsperre", u": Wettersperre",
                                                   u": Aussperrschutz"};
        for (int i = 0; i < 4; ++i)
            if (lockMatches(locks[i]->data()[index], code))
                reference(owner() + QString::fromUtf16(suffixes[i]));
    }

    void motorLocks(int code)
    {
        using RegTable = FixedTable<QString, model::RegOutputs>;
        using DezTable = FixedTable<QString, model::DezOutputs>;
        const RegTable *const regLocks[4] = {&pd.array_Mot_virtSoftUnten, &pd.array_Mot_virtReinigungssperre,
                                             &pd.array_Mot_virtWettersperre, &pd.array_Mot_virtAussperrsperre};
        const DezTable *const dezLocks[4] = {&pd.array_MotDez_virtSoftUnten, &pd.array_MotDez_virtReinigungssperre,
                                             &pd.array_MotDez_virtWettersperre, &pd.array_MotDez_virtAussperrsperre};
        // Turns a motor number into its two terminals: motor 2 gives "4/5 ". The space at the end
        // separates them from the output name.
        auto pair = [](int q) { return plain(2 * q) + QLatin1Char('/') + plain(2 * q + 1) + QLatin1Char(' '); };
        for (int module = 0; module < model::RegModules; ++module) {
            const QString &technology = pd.array_SwitchModuleTechnology.data()[module];
            const int tech = technologyCode(technology);
            // Only modules with codes 5 and 6 drive motors; lock texts stored for other modules
            // are passed over.
            if (tech != 5 && tech != 6)
                continue;
            // Locks and names are stored under module * 8 + q, not under a terminal number: motor
            // 2 of module 3 is index 26 and prints as o03-4/5.
            for (int q = 0; q < 4; ++q)
                lockLines(regLocks, module * 8 + q, code, [&] {
                    // mid(2) drops the two-digit code, so the line starts with the readable part
                    // of the technology text.
                    return QStringLiteral("- ") + technology.mid(2) + QStringLiteral(" o") + pad2(module) +
                           QLatin1Char('-') + pair(q) + pd.array_SwitchOutputName.data()[module * 8 + q];
                });
        }
        for (int address = 0; address < model::DezActuators; ++address) {
            const QString &technology = pd.array_DezModuleTechnology.data()[address];
            const int tech = technologyCode(technology);
            if (tech < 40 || tech > 42)
                continue;
            // A decentral actuator has two outputs at address * 2 + q: output 1 of address 12 is
            // index 25 and prints as i012-2/3.
            for (int q = 0; q < 2; ++q)
                lockLines(dezLocks, address * 2 + q, code, [&] {
                    return QStringLiteral("- ") + technology.mid(2) + QStringLiteral(" i") + pad3(address) +
                           QLatin1Char('-') + pair(q) + pd.array_DezOutputName.data()[address * 2 + q];
                });
        }
    }

    const ProjectData &pd;
    const ReportPlan &plan;
    QString &text;
    std::vector<PlacedDevice> devices;
    bool found = false;
};

// A null matrix means that its section is left out, so there is nothing to check.
void checkTarget(const ActionMatrix *m, int target)
{
    if (m)
        checkedIndex(m->name(), target, 0, m->targets() - 1);
}

}  // namespace

// Picks the matrix of each of the eight event sources for one kind of target and overwrites those
// eight fields of the plan. The same word is used throughout, so that plan.target means the same
// target in each matrix. Label, name, target and the other settings remain the caller's task.
void useTargetMatrices(ReportPlan &plan, const ProjectData &pd, QStringView targetWord)
{
    const ProjectData &model = pd;
    plan.keys = model.matrix(u"Tasten", targetWord);
    plan.weather = model.matrix(u"Wetter", targetWord);
    plan.clocks = model.matrix(u"Schaltuhren", targetWord);
    plan.timers = model.matrix(u"Timer", targetWord);
    plan.thermostats = model.matrix(u"Thermo", targetWord);
    plan.functionModules = model.matrix(u"Template", targetWord);
    plan.cameras = model.matrix(u"WebCam", targetWord);
    plan.logic = model.matrix(u"Logic", targetWord);
}

QString headerLine(const QString &label, const QString &name)
{
    return label + QStringLiteral(": «") + name + QStringLiteral("» wird von folgenden Ereignissen gesteuert:");
}

// A state other than 0 to 2 gives an empty text; used as the plan's restartLine, that makes the
// Builder write no restart line.
QString switchRestartLine(std::int16_t state)
{
    switch (state) {
    case 0:
        return QStringLiteral("- Zustand bei Neustart: Ausschalten");
    case 1:
        return QStringLiteral("- Zustand bei Neustart: Einschalten");
    case 2:
        return QStringLiteral("- Zustand bei Neustart: Wie vorher");
    default:
        return {};
    }
}

QString actsOnHeading(const QString &label, const QString &name)
{
    return label + QStringLiteral(": «") + name + QStringLiteral("» wirkt auf folgende aktiven Module:");
}

// The line is 96 characters long, 20 for the text before the dashes and 76 dashes, and has no line
// break of its own.
QString endLine() { return QStringLiteral("-------- Listenende ") + QString(76, QLatin1Char('-')); }

// Adds the report without its end line and returns whether a reference was found. The text is
// extended, not cleared, so a caller can put something before or after it.
bool appendReportBody(const ProjectData &pd, const ReportPlan &plan, QString &text)
{
    // Done before the Builder writes or reads a cell, because acts() tests only the source against
    // the matrix size.
    for (const ActionMatrix *m : {plan.keys, plan.weather, plan.clocks, plan.timers, plan.thermostats,
                                  plan.functionModules, plan.cameras, plan.logic})
        checkTarget(m, plan.target);
    return Builder(pd, plan, text).run();
}

QString buildReport(const ProjectData &pd, const ReportPlan &plan)
{
    QString text;
    appendReportBody(pd, plan, text);
    // The body already ends with a line break, so this one makes an empty line before the end
    // line.
    text += CrLf;
    text += endLine();
    return text;
}

}  // namespace qov::backrefs
