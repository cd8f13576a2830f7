/*
 * Works on thermostat sets in ProjectData and on the texts of their fields. Times and lock masks
 * come in pairs, one function reading the stored form and one writing it, and each pair must
 * change together. For times the link is the character position: readTimeEntry cuts the text at
 * fixed places that timeEntryText has to hit. Inputs are stored as codes, which inputEntryIndex
 * looks up in the list from thermostatInputEntries.
 */
#include "climate/thermostats.h"

#include "core/numbers.h"
#include "core/textroutines.h"

#include <utility>

namespace qov::climate {

namespace {

const char *const kWeekdays[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So", "--"};

// A fixed-position part of a time text (1-based first character) as a
// whole number in 0..maximum.
std::optional<int> part(const QString &text, int first, int length, int maximum)
{
    const std::optional<std::int16_t> value = tryInt16(text.mid(first - 1, length));
    if (!value || *value < 0 || *value > maximum)
        return std::nullopt;
    return int(*value);
}

void exchangeRows(ActionMatrix &m, int a, int b)
{
    std::int16_t *ra = m.row(a);
    std::int16_t *rb = m.row(b);
    for (std::size_t i = 0; i < m.rowSize(); ++i)
        std::swap(ra[i], rb[i]);
}

}  // namespace

// From set 5 with offset 1, rows 12 and 10 change places, then 13 and 11. Columns and rows must
// move together, or a set would end up with the links of its neighbour. A field missing from
// thermoColumns would stay behind.
void MoveThermostat(ProjectData &pd, int offset)
{
    const int t = pd.CurrentThermostat;
    const int u = t + offset;
    for (FixedTable<QString, model::Thermostats> *column : pd.thermoColumns())
        std::swap((*column)[u], (*column)[t]);
    for (ActionMatrix *m : {&pd.array_matrix_Thermo_Switch, &pd.array_matrix_Thermo_TASwitch}) {
        exchangeRows(*m, 2 * u, 2 * t);
        exchangeRows(*m, 2 * u + 1, 2 * t + 1);
    }
}

int composeLockMask(const std::array<bool, LockBoxes> &ticked)
{
    int mask = 0;
    for (int k = 0; k < LockBoxes; ++k)
        if (ticked[std::size_t(k)])
            mask += 1 << k;
    return mask;
}

// Goes from the highest box down, taking off each value found. 37 gives 37 / 32 = 1, leaving 5,
// then 5 / 4 = 1, leaving 1, so boxes 5, 2 and 0 are ticked. From 64 up each quotient is at least
// 2, and below zero none is 1, so nothing is ticked.
std::array<bool, LockBoxes> decomposeLockMask(int mask)
{
    std::array<bool, LockBoxes> ticked{};
    for (int k = LockBoxes - 1; k >= 0; --k) {
        if (mask / (1 << k) == 1) {
            ticked[std::size_t(k)] = true;
            mask -= 1 << k;
        }
    }
    return ticked;
}

QString weekdayName(int day)
{
    return day >= 0 && day <= WeekdayOff ? QString::fromLatin1(kWeekdays[day]) : QString();
}

TimeEntry readTimeEntry(int kind, const QString &text)
{
    TimeEntry time;
    std::optional<int> hours, minutes, seconds;
    if (kind == 0) {
        const QString name = text.left(2);
        for (int d = 0; d <= WeekdayOff; ++d)
            if (name == QLatin1String(kWeekdays[d]))
                time.day = d;
        hours = part(text, 4, 2, 23);
        minutes = part(text, 7, 2, 59);
        seconds = part(text, 10, 2, 59);
    } else {
        // The day is a single digit, so these two characters are the digit and the blank after it.
        // The hours then start at character 8, the minutes at 16 and the seconds at 24.
        const std::optional<int> days = part(text, 1, 2, 6);
        if (!days)
            return {};
        time.day = *days;
        hours = part(text, 8, 2, 23);
        minutes = part(text, 16, 2, 59);
        seconds = part(text, 24, 2, 59);
    }
    // One unreadable part discards the whole entry, including a day already read.
    if (!hours || !minutes || !seconds)
        return {};
    time.hours = *hours;
    time.minutes = *minutes;
    time.seconds = *seconds;
    return time;
}

QString timeEntryText(int kind, const TimeEntry &time)
{
    const QString h = PadToTwoDigits(std::int16_t(time.hours));
    const QString m = PadToTwoDigits(std::int16_t(time.minutes));
    const QString s = PadToTwoDigits(std::int16_t(time.seconds));
    if (kind == 0)
        return weekdayName(time.day) + QLatin1Char(' ') + h + QLatin1Char(':') + m + QLatin1Char(':') + s +
               QStringLiteral(" Uhr");
    // The day is not padded; it must stay within 0 to 6, since a second digit would shift every
    // later position.
    return QString::number(time.day) + QStringLiteral(" Tag, ") + h + QStringLiteral(" Std, ") + m +
           QStringLiteral(" Min, ") + s + QStringLiteral(" Sek");
}

QList<CodedEntry> thermostatInputEntries(const ProjectData &pd)
{
    // The unused entry must stay first, because inputEntryIndex returns 0 for a text that is no
    // number.
    QList<CodedEntry> entries{{QStringLiteral("Nicht verwendet ------"), NoInput}};
    entries += namedOutputEntries(pd);
    return entries;
}

int inputEntryIndex(const QList<CodedEntry> &entries, const QString &stored)
{
    const std::optional<std::int32_t> code = tryInt32(stored);
    if (!code)
        return entries.isEmpty() ? -1 : 0;
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].code == *code)
            return i;
    return -1;
}

int validateInputText(const QStringList &entries, const QString &typed)
{
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i] == typed)
            return i;
    return -1;
}

QString thermostatLinkText(const ProjectData &pd, int row)
{
    int count = 0;
    QString one;
    for (int c = 0; c < model::RegChannelsPerModule; ++c) {
        for (int m = 0; m < model::RegModules; ++m) {
            // The increment stands behind the && and so counts linked cells only. The name is
            // taken at the first link and shown only if the total over both matrices stays 1.
            if (pd.array_matrix_Thermo_Switch.at(row, m * model::RegChannelsPerModule + c) != 0 && ++count == 1)
                one = QStringLiteral("o") + PadToTwoDigits(std::int16_t(m)) + QLatin1Char('-') + QString::number(c);
        }
    }
    for (int c = 0; c < model::DezChannelsPerActuator; ++c) {
        for (int a = 0; a < model::InputAddresses; ++a) {
            if (pd.array_matrix_Thermo_TASwitch.at(row, a * model::DezChannelsPerActuator + c) != 0 && ++count == 1)
                one = QStringLiteral("i") + PadToThreeDigits(std::int16_t(a)) + QLatin1Char('-') + QString::number(c);
        }
    }
    if (count == 0)
        return QStringLiteral("---");
    return count == 1 ? one : QStringLiteral("Mehrere ...");
}

QString spinnerText(int value) { return doubleText(value / 10.0); }

QString complementText(int value) { return doubleText(1.0 - value / 10.0); }

}  // namespace qov::climate
