// The clock sequencer's time events: whether a clock as a whole runs,
// permanently, on dates, by hand, or by dates and by hand. They stand in
// the clock's own module, before its entries.

#include "core/errors.h"
#include "core/projectdata.h"
#include "core/textroutines.h"
#include "master/descriptor/logicsections.h"
#include "master/descriptor/xmlbytes.h"

#include <array>
#include <utility>

namespace qov::descriptor {

namespace {

constexpr int MaskBytes = 46;  // 368 bits, of which 366 name a day
// February has 29 days here, so 29.02. is accepted whatever the year, and a date from March on
// keeps the same number in every year: 01.03. is 31 + 29 = 60, counted from 0.
constexpr int DaysInMonth[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Both tails also finish the markup they stand in: commentTail ends the XML comment and nameTail
// carries the closing tag of timeEventName. A new text must do the same.
struct ModeTexts {
    const char *commentTail;
    const char *nameTail;
};

// The stored sequencer mode is the index, so the order of the rows is fixed: off, on, dates only,
// by hand only, dates and by hand.
constexpr ModeTexts Modes[5] = {
    {" - Dauernd aus ************************************ -->", " - Dauernd aus</timeEventName>"},
    {" Dauernd ein ************************************ -->", " - Dauernd ein</timeEventName>"},
    {" - Nur Datum ************************************ -->", " ab Datum dd.mm.yyyy</timeEventName>"},
    {" - Nur manuell ************************************ -->", " - Nur manuell</timeEventName>"},
    {" - Datum und manuell ************************************ -->", " - Datum und manuell</timeEventName>"},
};

// Indexed by the stored number: 0 leaves the state, 1 disables, 2 enables. Every index passes
// offered() with the bounds 0 and 2 first.
constexpr const char *StateWords[3] = {"asBefore", "disabled", "enabled"};

// The attribute values of one timeEvent, ready to print. appendTimeEvent writes them unescaped, so
// project text has to be encoded before it is stored here.
struct TimeEvent {
    QByteArray periodicity;
    QByteArray date;
    const char *state;
    const char *stateChange;
    const char *atMidnight;
    const char *atStartup;
    // A single digit without a terminator, which is why it is printed through a view of length 1.
    char catchUp;
};

// Writes one complete event: comment line, start tag with all seven attributes, name and end tag.
// The clock index counts from 0 but is shown from 1, so index 2 reads S3.
void appendTimeEvent(QByteArray &out, int clockIndex, const ModeTexts &texts, const TimeEvent &e)
{
    out.append(indent(3));
    out.append("<!-- *** SEQUENZER: Schaltuhr S");
    appendNumber(out, clockIndex + 1);
    out.append(texts.commentTail);
    out.append("\r\n");
    out.append(indent(3));
    out.append("<timeEvent affect=\"module\"");
    // The views point into e and into literals, so nothing is copied; e outlives the loop. The
    // attributes appear in the order of this table.
    const std::pair<const char *, QByteArrayView> attributes[] = {
        {"periodicity", e.periodicity},    {"date", e.date},
        {"state", e.state},                {"stateChange", e.stateChange},
        {"fallbackAtMidnight", e.atMidnight}, {"fallbackAtStartup", e.atStartup},
        {"catchUp", QByteArrayView(&e.catchUp, 1)},
    };
    for (const auto &[name, value] : attributes) {
        out.append(' ');
        out.append(name);
        out.append("=\"", 2);
        out.append(value);
        out.append('"');
    }
    out.append(">\r\n");
    out.append(indent(4));
    out.append("<timeEventName>Schaltuhr S");
    appendNumber(out, clockIndex + 1);
    // No closing tag follows, because nameTail already contains it.
    out.append(texts.nameTail);
    out.append("\r\n");
    appendLine(out, 3, "</timeEvent>");
}

// The sequencer editor offers each of these values from a short list.
std::int16_t offered(DescriptorRun &run, const char *table, int index, std::int16_t value, std::int16_t lowest,
                     std::int16_t highest)
{
    return offeredValue(run, "generateTimeEvents", table, index, value, lowest, highest);
}

// Periodicity and date of a dated row: once on the stored date, or every
// year on the day and month, as a bit of the annual day mask.
void setRowDate(TimeEvent &e, DescriptorRun &run, int row)
{
    const ProjectData &d = run.data();
    const QString &date = d.array_SequencerDate[row];
    // 0 means the date counts once: periodicity "no" together with the encoded date. Otherwise the
    // year is dropped and only the day mask remains.
    if (offered(run, "array_SequencerEveryYear", row, d.array_SequencerEveryYear[row], 0, 1) == 0) {
        e.periodicity = "no";
        e.date = EncodeXmlText(date);
        return;
    }
    // An unreadable date is reported but does not stop the event: the mask for no day is all
    // zeros.
    const std::optional<int> day = dayOfLeapYear(date);
    if (!day)
        run.reportDamage(QStringLiteral("array_SequencerDate"),
                         QovError(errnum::BadArgument, QStringLiteral("generateTimeEvents"),
                                  QStringLiteral("generateTimeEvents: the date of sequencer row %1 (\"%2\") names no "
                                                 "day of the year; its yearly event names no day")
                                      .arg(row)
                                      .arg(date)));
    e.periodicity = "annually;" + annualDayMask(day);
    // The row was copied from a template whose date is "reset"; a yearly event must carry an empty
    // date instead.
    e.date.clear();
}

}  // namespace

// Reads "dd.mm." by position and ignores whatever follows, so the year is not checked. The result
// counts from 0: 01.01. gives 0 and 31.12. gives 365.
std::optional<int> dayOfLeapYear(const QString &dateText)
{
    // The six characters cover positions 0 to 5, which are read below without further checks.
    if (dateText.size() < 6)
        return std::nullopt;
    auto digit = [&dateText](int i) -> int {
        const QChar c = dateText.at(i);
        // Only ASCII digits are accepted, since subtracting '0' gives the right value for them
        // alone.
        return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : -1;
    };
    const int d1 = digit(0), d2 = digit(1), m1 = digit(3), m2 = digit(4);
    if (d1 < 0 || d2 < 0 || m1 < 0 || m2 < 0 || dateText.at(2) != QLatin1Char('.') ||
        dateText.at(5) != QLatin1Char('.'))
        return std::nullopt;
    const int day = d1 * 10 + d2;
    const int month = m1 * 10 + m2;
    // The month is tested before the day because it indexes DaysInMonth; the short circuit keeps a
    // month such as 13 or 0 out of the table.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth[month - 1])
        return std::nullopt;
    int n = day - 1;
    for (int m = 0; m < month - 1; ++m)
        n += DaysInMonth[m];
    return n;
}

// Gives 92 hex digits, highest byte first, with at most one bit set. Day 60 sets bit 4 of byte 7,
// so the text ends in "10" followed by 14 zeros.
QByteArray annualDayMask(std::optional<int> day)
{
    std::array<std::uint8_t, MaskBytes> bytes{};
    // No day, or one outside the mask, leaves every byte zero instead of writing past the array.
    if (day && *day >= 0 && *day < MaskBytes * 8)
        bytes[std::size_t(*day / 8)] = std::uint8_t(1u << (*day % 8));
    static constexpr char Hex[] = "0123456789ABCDEF";
    QByteArray text;
    text.reserve(2 * MaskBytes);
    for (int i = MaskBytes - 1; i >= 0; --i) {
        text.append(Hex[bytes[std::size_t(i)] >> 4]);
        text.append(Hex[bytes[std::size_t(i)] & 0xF]);
    }
    return text;
}

// Modes 0, 1 and 3 write exactly one event for clock k. Modes 2 and 4 write one per usable row,
// and so none when no row qualifies.
void generateTimeEvents(QByteArray &out, DescriptorRun &run, int k)
{
    const ProjectData &d = run.data();
    const std::int16_t mode = d.array_SequencerMode[k];
    // The mode indexes Modes below, so an unknown value has to leave here.
    if (mode < 0 || mode > 4) {
        run.reportDamage(QStringLiteral("array_SequencerMode"),
                         QovError(errnum::BadArgument, QStringLiteral("generateTimeEvents"),
                                  QStringLiteral("generateTimeEvents: clock S%1 has the unknown sequencer mode %2; "
                                                 "no sequencer event is written")
                                      .arg(k + 1)
                                      .arg(mode)));
        return;
    }
    const ModeTexts &texts = Modes[mode];
    // The two choices add up: switches alone give 2, dimmers alone 4, both 6. A stored value other
    // than 1 counts as not chosen, and the sum stays a single digit.
    const int catchUpSum = (d.array_SequencerCatchUpSwitch[k] == 1 ? 2 : 0) +
                           (d.array_SequencerCatchUpDimmer[k] == 1 ? 4 : 0);
    const char catchUp = char('0' + catchUpSum);

    // These are the values of mode 0 as they stand; the other modes overwrite what differs.
    TimeEvent e{"no", "reset", "disabled", "notAllowed", "unused", "unused", '0'};
    switch (mode) {
    case 0:
        appendTimeEvent(out, k, texts, e);
        return;
    case 1:
        e.state = "enabled";
        e.catchUp = catchUp;
        appendTimeEvent(out, k, texts, e);
        return;
    case 3:
        e.state = "asBefore";
        e.stateChange = "allowed";
        e.atMidnight = StateWords[offered(run, "array_SequencerAtMidnight", k, d.array_SequencerAtMidnight[k], 0, 2)];
        e.atStartup = StateWords[offered(run, "array_SequencerAtRestart", k, d.array_SequencerAtRestart[k], 0, 2)];
        e.catchUp = catchUp;
        appendTimeEvent(out, k, texts, e);
        return;
    default: break;
    }

    // Modes 2 and 4: one event per dated row.
    for (int r = 0; r < model::SequencerRows; ++r) {
        if (d.array_SequencerDate[r].isEmpty())
            continue;
        // Date and yearly flag belong to the row and are shared by all clocks; only the state is
        // stored per row and clock.
        const std::int16_t stored = d.array_SequencerRowState(r, k);
        // With dates only, a row whose state is 0 has nothing to do for this clock. In mode 4 such
        // a row is still written, as "asBefore".
        if (mode == 2 && stored <= 0)
            continue;
        const std::int16_t state = offered(run, "array_SequencerRowState", r, stored, 0, 2);
        // A fresh copy per row keeps the date and state of one row out of the next.
        TimeEvent row = e;
        setRowDate(row, run, r);
        row.state = StateWords[state];
        row.catchUp = catchUp;
        if (mode == 4) {
            row.stateChange = "allowed";
            // The tables mean something else than in mode 3: here 1 repeats the state of the row
            // at midnight or restart and 0 leaves it as it was, hence the upper bound 1 instead of
            // 2.
            const bool midnightLastDate =
                offered(run, "array_SequencerAtMidnight", k, d.array_SequencerAtMidnight[k], 0, 1) == 1;
            const bool restartLastDate =
                offered(run, "array_SequencerAtRestart", k, d.array_SequencerAtRestart[k], 0, 1) == 1;
            row.atMidnight = midnightLastDate ? row.state : "asBefore";
            row.atStartup = restartLastDate ? row.state : "asBefore";
        }
        appendTimeEvent(out, k, texts, row);
    }
}

}  // namespace qov::descriptor
