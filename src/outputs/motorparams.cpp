/*
 * Moves motor parameters between the stored texts and the values an editor works with, and checks
 * them on the way. motorField is the single access to a record, and the record copy goes through
 * it. The readers turn unusable text into a default instead of failing, and the matching writers
 * produce text that the readers understand. checkMotorClose and timeEntryRefusal change nothing:
 * they return a verdict or a message for the caller to show. The five global timings of older
 * modules are separate from the records and travel as an array in one fixed order.
 */
#include "outputs/motorparams.h"

#include "core/numbers.h"
#include "core/outputlookups.h"
#include "core/textroutines.h"

#include <algorithm>

namespace qov::outputs {

// The record loops index the column lists with every MotorField value, so the enum and the tables
// must grow together; this stops the build if they do not.
static_assert(MotorFieldCount == model::MotorParameterCount);

// The field picks the column and the index picks the row in it; neither is checked. The result
// refers into the project data, so assigning to it changes the project at once.
QString &motorField(ProjectData &data, MotorFamily family, int index, int field)
{
    if (family == MotorFamily::Dez)
        return (*data.motorColumnsDez()[size_t(field)])[index];
    return (*data.motorColumnsReg()[size_t(field)])[index];
}

const QString &motorField(const ProjectData &data, MotorFamily family, int index, int field)
{
    if (family == MotorFamily::Dez)
        return (*data.motorColumnsDez()[size_t(field)])[index];
    return (*data.motorColumnsReg()[size_t(field)])[index];
}

MotorRecord readMotorRecord(const ProjectData &data, MotorFamily family, int index)
{
    MotorRecord record;
    for (int f = 0; f < MotorFieldCount; ++f)
        record[size_t(f)] = motorField(data, family, index, f);
    return record;
}

void writeMotorRecord(ProjectData &data, MotorFamily family, int index, const MotorRecord &record)
{
    for (int f = 0; f < MotorFieldCount; ++f)
        motorField(data, family, index, f) = record[size_t(f)];
}

QList<CodedEntry> driveTypeEntries(const ProjectData &data)
{
    QList<CodedEntry> entries;
    for (const QString &row : data.array_BlindDriveTypeNames)
        entries.append({row.mid(2), GetLeadingCode(row)});
    // The row "07Kuppel" becomes the text "Kuppel" with code 7, and driveTypeText joins the two
    // again.
    return entries;
}

int driveTypePosition(const QList<CodedEntry> &entries, const QString &typ)
{
    const int code = GetLeadingCode(typ);
    // A negative code never matches, so an unreadable type cannot select an entry whose own code
    // is unreadable. The fallback 0 is also returned for an empty list, where it is no valid
    // position.
    for (int i = 0; i < entries.size(); ++i)
        if (code >= 0 && entries[i].code == code)
            return i;
    return 0;
}

QString driveTypeText(const CodedEntry &entry)
{
    return PadToTwoDigits(std::int16_t(entry.code)) + entry.text;
}

QStringList buttonFunctionEntries()
{
    return {QStringLiteral("Kurz fährt, lang wippt"), QStringLiteral("[ Kurz wippt, lang fährt ]"),
            QStringLiteral("Drücken = fahren")};
}

QStringList cleaningOptionEntries()
{
    return {QStringLiteral("-"), QStringLiteral("Sperren"), QStringLiteral("Sperren, manuell übersteuerbar"),
            QStringLiteral("Sperren, manuell übersteuerbar, dann vorherige Position")};
}

QStringList weatherOptionEntries()
{
    return {QStringLiteral("-"), QStringLiteral("Sperren"), QStringLiteral("Sperren, dann vorherige Position")};
}

QString refusedButtonFunctionText()
{
    return QStringLiteral("Diese Tastenfunktion steht im Moment noch nicht zur Verfügung");
}

namespace {

// A whole decimal number without sign, as this program writes counts,
// flags and codes; nullopt for anything else.
std::optional<int> plainNumber(const QString &text)
{
    // Nine digits at most keep toInt within range, since 999999999 still fits a 32-bit int. Signs,
    // blanks and decimal points are refused by the character test below.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return text.toInt();
}

}  // namespace

int storedListPosition(const QString &text, int count)
{
    const std::optional<int> n = plainNumber(text);
    // plainNumber yields no negative values, so the upper bound is enough. With a count of 3, "2"
    // gives 2 while "3" and "-1" give 0.
    return n && *n < count ? *n : 0;
}

int storedJogCount(const QString &text)
{
    const std::optional<int> n = plainNumber(text);
    return n && *n <= MaxJogCount ? *n : 0;
}

int positionToPercent(const QString &text)
{
    const std::optional<double> value = parseNumber(text);
    if (!value)
        return 0;
    // The inner clamp keeps the conversion to int in range for very large numbers; the outer one
    // sets the slider limits. For example "125" gives 12.5 and rounds to 12, "135" gives 13.5 and
    // rounds to 14, and "5000" ends at 100.
    return std::clamp(int(roundHalfEven(std::clamp(*value, -10000.0, 10000.0) / 10.0)), 0, 100);
}

// Only whole percents come back, so 125 read as 12 percent is written as "120". Writing a position
// that nobody moved can thus change it.
QString percentToPosition(int percent) { return QString::number(percent * 10); }

// The first character is the flag and the rest is the code: "11038" is ticked with contact 1038,
// "0512" is unticked but keeps contact 512, and "00" is unticked without contact. "10" counts as
// bound to contact 0, because code 0 is dropped only when the lock is unticked.
LockBinding readLockField(const QString &text)
{
    LockBinding binding;
    binding.ticked = text.startsWith(QLatin1Char('1'));
    const std::optional<int> code = plainNumber(text.mid(1));
    if (code && !(*code == 0 && !binding.ticked))
        binding.code = code;
    return binding;
}

QString lockFieldText(const LockBinding &binding)
{
    // A ticked lock without contact becomes "10", which reads back as bound to contact 0.
    // checkMotorClose refuses that state, so it has to pass before the text is stored.
    return QLatin1String(binding.ticked ? "1" : "0") + QString::number(binding.code.value_or(0));
}

// The code of an entry is what a lock field stores, so the bases 1024 and 1344 and the order of
// channels must not change, or saved locks would point to other contacts. Outputs without a name
// are left out, but their codes stay reserved because each code is computed from the position and
// not counted.
QList<CodedEntry> motorLockContactEntries(const ProjectData &data)
{
    QList<CodedEntry> entries = switchOutputEntries(data, false);

    // One pass over the device slots marks the addresses with a built-in
    // actuator; each such address offers its outputs once.
    std::array<bool, model::InputAddresses> actuator{};
    for (int slot = 0; slot < model::DeviceSlots; ++slot) {
        if (data.array_KeyGeneration[slot] != 3)
            continue;
        // Blanks around the address are removed first, since plainNumber would refuse them.
        const std::optional<int> address = plainNumber(data.array_TasterAdresse[slot].trimmed());
        if (address && *address < model::InputAddresses)
            actuator[size_t(*address)] = true;
    }
    for (int address = 0; address < model::InputAddresses; ++address) {
        if (!actuator[size_t(address)])
            continue;
        const int code = GetLeadingCode(data.array_DezModuleTechnology[address]);
        // An actuator with any other technology code offers no contact, even if its outputs have
        // names.
        const int channels = code == 40 ? 2 : code == 42 ? 1 : 0;
        for (int channel = 0; channel < channels; ++channel) {
            const QString &name = data.array_DezOutputName[address * 2 + channel];
            if (!name.isEmpty())
                entries.append({QLatin1Char('i') + PadToThreeDigits(std::int16_t(address)) + QLatin1Char('-') +
                                    QString::number(channel) + QStringLiteral(": ") + name,
                                1344 + address * 2 + channel});
        }
    }

    for (int module = 0; module < model::DimmerChannels / 4; ++module) {
        for (int channel = 0; channel < 4; ++channel) {
            const QString &name = data.array_DimmerOutputName[module * 4 + channel];
            if (!name.isEmpty())
                entries.append({QLatin1Char('d') + PadToTwoDigits(std::int16_t(module)) + QLatin1Char('-') +
                                    QString::number(channel) + QStringLiteral(": ") + name,
                                1024 + module * 4 + channel});
        }
    }
    return entries;
}

// Stops at the first failing check, so a verdict carries one message and the lists that belong to
// it. The stages build on each other: contacts present, contacts distinct, then behaviour chosen.
MotorCloseVerdict checkMotorClose(const MotorLockState &state)
{
    MotorCloseVerdict verdict;
    // A ticked lock without contact, in this order.
    const std::array<std::pair<int, int>, 5> missing = {{{LockSoftEnd, ListSoftEnd},
                                                         {LockTravelLimit, ListTravelLimit},
                                                         {LockCleaning, ListCleaning},
                                                         {LockWeather, ListWeather},
                                                         {LockLockout, ListLockout}}};
    for (const auto &[lock, list] : missing) {
        // The test asks whether a contact is present, not whether its code is nonzero: code 0 is a
        // valid contact.
        if (state.ticked[size_t(lock)] && !state.code[size_t(lock)]) {
            verdict.warned = {list};
            verdict.message = QStringLiteral("Bitte Eingabe korrigieren.");
            verdict.informationBox = true;
            return verdict;
        }
    }
    // Set before the pair checks, so a verdict that fails further down still carries it. A caller
    // has to clear the old warning colours before it colours the lists in warned, as the same
    // lists can be in both.
    verdict.contactsChecked = true;

    // Two locks may not follow the same contact; the soft end and the travel
    // limit may share one with anything.
    struct Pair {
        int a, b;
        int listA, listB;
        const char *text;
    };
    const std::array<Pair, 3> pairs = {{
        {LockCleaning, LockWeather, ListCleaning, ListWeather,
         "Gleicher Ausgang für Reinigungssperre und Wettersperre ist nicht zulässig!"},
        {LockCleaning, LockLockout, ListCleaning, ListLockout,
         "Gleicher Ausgang für Reinigungssperre und Aussperrschutz ist nicht zulässig!"},
        {LockWeather, LockLockout, ListWeather, ListLockout,
         "Gleicher Ausgang für Wettersperre und Aussperrschutz ist nicht zulässig!"},
    }};
    for (const Pair &p : pairs) {
        // Both ticked locks have a contact by now, so two empty codes cannot compare as equal. An
        // unticked lock may keep the same code as another without being refused.
        if (state.ticked[size_t(p.a)] && state.ticked[size_t(p.b)] &&
            state.code[size_t(p.a)] == state.code[size_t(p.b)]) {
            verdict.warned = {p.listA, p.listB};
            verdict.message = QString::fromUtf8(p.text);
            return verdict;
        }
    }
    const QString behaviour = QStringLiteral("Das Verhalten der Sperre muss angegeben werden!");
    // Option 0 is the "-" entry, which means that no behaviour has been chosen.
    if (state.ticked[LockCleaning] && state.cleaningOption == 0) {
        verdict.warned = {ListCleaningOption};
        verdict.message = behaviour;
        return verdict;
    }
    if (state.ticked[LockWeather] && state.weatherOption == 0) {
        verdict.warned = {ListWeatherOption};
        verdict.message = behaviour;
        return verdict;
    }
    verdict.passed = true;
    return verdict;
}

// "02m30s.500" splits into 2, 30 and 500. One bad part zeroes the whole entry, so "02m75s.500"
// gives 0, 0, 0 and not two minutes.
TimeParts readTimeEntry(const QString &text)
{
    const qsizetype m = text.indexOf(QLatin1Char('m'));
    const qsizetype s = m < 0 ? -1 : text.indexOf(QLatin1Char('s'), m + 1);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (m < 0 || s < 0 || dot < 0)
        return {};
    const std::optional<int> minutes = plainNumber(text.left(m));
    const std::optional<int> seconds = plainNumber(text.mid(m + 1, s - m - 1));
    // The digits after the dot are read as a plain count of milliseconds, not as a fraction:
    // "00m05s.50" means 50 ms. Anything after the third digit is ignored.
    const std::optional<int> millis = plainNumber(text.mid(dot + 1, 3));
    if (!minutes || !seconds || !millis || *minutes > 59 || *seconds > 59 || *millis > 990)
        return {};
    return {*minutes, *seconds, *millis};
}

QString timeEntryText(const TimeParts &parts)
{
    return PadToTwoDigits(std::int16_t(parts.minutes)) + QLatin1Char('m') + PadToTwoDigits(std::int16_t(parts.seconds)) +
           QStringLiteral("s.") + PadToThreeDigits(std::int16_t(parts.millis));
}

// 2 minutes, 30 seconds and 500 ms give 120000 + 30000 + 500 = 150500. The largest entry that
// readTimeEntry returns, 3599990, fits an int easily.
int timeEntryMs(const TimeParts &parts) { return parts.minutes * 60000 + parts.seconds * 1000 + parts.millis; }

std::optional<QString> timeEntryRefusal(int box, int ms)
{
    struct Limit {
        int box, low, high;
        const char *tooHigh;
        const char *tooLow;
    };
    // Both limits are themselves accepted: box 0 takes 1000 and 600000 but refuses 999 and 600001.
    // Box 2 holds a count and not a time, so it has no row and is accepted unchecked.
    static const Limit limits[] = {
        {0, 1000, 600000, "Wert zu hoch, maximal 10 Minuten!", "Wert zu klein, minimal 1 Sekunde!"},
        {1, 100, 60000, "Wert zu hoch, maximal 60 Sekunden!", "Wert zu klein, minimal 100 Millisekunden!"},
        {3, 30, 1000, "Wert zu hoch, maximal 1 Sekunde!", "Wert zu klein, minimal 30 Millisekunden!"},
        {4, 30, 1000, "Wert zu hoch, maximal 1 Sekunde!", "Wert zu klein, minimal 30 Millisekunden!"},
        {5, 30, 2000, "Wert zu hoch, maximal 2 Sekunden!", "Wert zu klein, minimal 30 Millisekunden!"},
        {6, 200, 4000, "Wert zu hoch, maximal 4 Sekunden!", "Wert zu klein, minimal 200 Millisekunden!"},
        {7, 0, 4000, "Wert zu hoch, maximal 4 Sekunden!", "Wert zu klein, minimal 0 Millisekunden!"},
        {8, 0, 4000, "Wert zu hoch, maximal 4 Sekunden!", "Wert zu klein, minimal 0 Millisekunden!"},
        {9, 0, 4000, "Wert zu hoch, maximal 4 Sekunden!", "Wert zu klein, minimal 0 Millisekunden!"},
    };
    for (const Limit &l : limits) {
        if (l.box != box)
            continue;
        if (ms > l.high)
            return QString::fromUtf8(l.tooHigh);
        if (ms < l.low)
            return QString::fromUtf8(l.tooLow);
        return std::nullopt;
    }
    return std::nullopt;
}

// Relies on the order of MotorField: counted from zero, box 0 is MotGesamt (1), box 2 is MotWippen
// (3) and box 9 is MotTuchstraffung (10).
int timeBoxField(int box)
{
    // Boxes 0 to 9 edit fields 2 to 11 (the count is box 2).
    return MotGesamt + box;
}

// The rows follow the order of blindTimings: run time in seconds, tip up, tip down and pause in
// milliseconds, then the tip count. The position is the only link between them, so a change of
// order must be made in all the timing functions.
const std::array<BlindTimingRange, 5> &blindTimingRanges()
{
    static const std::array<BlindTimingRange, 5> ranges = {{
        {1, 600, 1, 60, 120},
        {30, 300, 10, 10, 110},
        {30, 300, 10, 10, 110},
        {300, 1000, 10, 100, 300},
        {0, 16, 1, 1, 6},
    }};
    return ranges;
}

std::array<int, 5> blindTimings(const ProjectData &data)
{
    return {int(data.BlindRunTime), data.BlindTipUpTime, data.BlindTipDownTime, data.BlindTipPause,
            data.BlindTipCount};
}

// The values are stored without a range check, and the last four are narrowed to 16 bits. Values
// within blindTimingRanges fit, since the highest of those four limits is 1000.
void setBlindTimings(ProjectData &data, const std::array<int, 5> &values)
{
    data.BlindRunTime = values[0];
    data.BlindTipUpTime = std::int16_t(values[1]);
    data.BlindTipDownTime = std::int16_t(values[2]);
    data.BlindTipPause = std::int16_t(values[3]);
    data.BlindTipCount = std::int16_t(values[4]);
}

QString blindTimingCaption(int slider, int value)
{
    switch (slider) {
    case 0: {
        if (value < 60)
            return QString::number(value) + QStringLiteral("  Sekunden");
        int minutes = 0;
        // Takes off one minute per turn: 119 leaves 59 after one turn, and 600 ends as 10 minutes
        // and 0 seconds. After ten turns any excess stays in the seconds, so 700 would read 10
        // minutes and 100 seconds.
        for (int i = 0; i < 10; ++i) {
            value -= 60;
            ++minutes;
            if (value < 60)
                break;
        }
        return QString::number(minutes) + QStringLiteral("  Minuten, ") + QString::number(value) +
               QStringLiteral("  Sekunden");
    }
    case 1:
    case 2:
    case 3:
        // Rounds the shown number to tens, halves to the even ten: 125 is shown as 120 and 135 as
        // 140. The stored timing is not touched.
        return QString::number(int(roundHalfEven(value / 10.0)) * 10) + QStringLiteral("  Millisekunden");
    case 4:
        return value == 0 ? QStringLiteral("Kein Wippen") : QString::number(value) + QStringLiteral("  Wippungen");
    default:
        return {};
    }
}

}  // namespace qov::outputs
