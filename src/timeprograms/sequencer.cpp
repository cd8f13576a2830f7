/*
 * Carries the sequencer settings from the project into working copies, reshapes them while they
 * are edited and writes them back once confirmed. openSequencer fills the copy,
 * applySequencerModeChange and sortSequencerRows alter only that copy, and confirmSequencer ends
 * the path by checking it and calling writeSequencerWork and storeMsa. Sorting must precede
 * confirming, because the date check looks at row 0 alone. sequencerDate is the one reader of date
 * texts, so sorting and checking agree on which dates count as valid.
 */
#include "timeprograms/sequencer.h"

#include "core/projectdata.h"
#include "platform/prompts.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace qov::timeprograms {

namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

const QString kCrLf = QStringLiteral("\r\n");

// The caller must make sure that from + count stays within the text, since at() does not accept a
// position past the end. isDigit also accepts digits of other scripts, so the test against 127
// narrows it to 0 to 9.
bool digitsAt(const QString &text, int from, int count)
{
    for (int i = from; i < from + count; ++i) {
        if (!text.at(i).isDigit() || text.at(i).unicode() > 127)
            return false;
    }
    return true;
}

// Where a row goes in the sort: dated rows by date, then unreadable dates,
// then empty rows.
qint64 sortKey(const QString &text)
{
    // Both markers lie far above the key of a real date, and the empty one is the larger, which
    // puts empty rows last.
    constexpr qint64 unreadable = std::numeric_limits<qint64>::max() - 1;
    constexpr qint64 empty = std::numeric_limits<qint64>::max();
    if (text.isEmpty())
        return empty;
    const QDate date = sequencerDate(text);
    if (!date.isValid())
        return unreadable;
    // A year takes 12 × 31 = 372 slots, so keys rise with the date although some slots stay
    // unused. 29.02.2024 gives 752928 + 31 + 28 = 752987 and 01.03.2024 gives 752928 + 62 =
    // 752990; only their order matters.
    return qint64(date.year()) * 372 + (date.month() - 1) * 31 + (date.day() - 1);
}

}  // namespace

SequencerWork openSequencer(ProjectData &data)
{
    data.ProjectModified = 1;
    SequencerWork work;
    for (int c = 0; c < kSequencerClocks; ++c) {
        const auto i = std::size_t(c);
        work.mode[i] = data.array_SequencerMode[c];
        for (int r = 0; r < kSequencerRows; ++r)
            work.rowState[std::size_t(r)][i] = data.array_SequencerRowState(r, c);
        work.atMidnight[i] = data.array_SequencerAtMidnight[c];
        work.atRestart[i] = data.array_SequencerAtRestart[c];
        work.catchUpSwitch[i] = data.array_SequencerCatchUpSwitch[c];
        work.catchUpDimmer[i] = data.array_SequencerCatchUpDimmer[c];
        // Zeroed in the copy as well as in the project: writeSequencerWork copies this field back,
        // and an old value kept here would return on confirming.
        work.catchUpTimer[i] = 0;
        data.array_SequencerCatchUpTimer[c] = 0;
    }
    for (int r = 0; r < kSequencerRows; ++r) {
        work.date[std::size_t(r)] = data.array_SequencerDate[r];
        work.everyYear[std::size_t(r)] = data.array_SequencerEveryYear[r];
    }
    return work;
}

void writeSequencerWork(ProjectData &data, const SequencerWork &work)
{
    for (int r = 0; r < kSequencerRows; ++r) {
        data.array_SequencerDate[r] = work.date[std::size_t(r)];
        data.array_SequencerEveryYear[r] = work.everyYear[std::size_t(r)];
    }
    for (int c = 0; c < kSequencerClocks; ++c) {
        const auto i = std::size_t(c);
        data.array_SequencerMode[c] = work.mode[i];
        for (int r = 0; r < kSequencerRows; ++r)
            data.array_SequencerRowState(r, c) = work.rowState[std::size_t(r)][i];
        data.array_SequencerAtMidnight[c] = work.atMidnight[i];
        data.array_SequencerAtRestart[c] = work.atRestart[i];
        data.array_SequencerCatchUpSwitch[c] = work.catchUpSwitch[i];
        data.array_SequencerCatchUpDimmer[c] = work.catchUpDimmer[i];
        data.array_SequencerCatchUpTimer[c] = work.catchUpTimer[i];
    }
}

QStringList sequencerModeEntries()
{
    return {QStringLiteral("Dauernd aus"), QStringLiteral("Dauernd ein"), QStringLiteral("Nur Datum"),
            QStringLiteral("Nur manuell"), QStringLiteral("Datum + manuell")};
}

QStringList sequencerRowEntries() { return {QStringLiteral("---"), QStringLiteral("Aus"), QStringLiteral("Ein")}; }

QStringList sequencerMidnightEntries(int mode)
{
    // The same position means different things in the two lists: 1 is "Aus" here but "Letztes
    // Datum" for DatesAndManual. A code chosen under one mode therefore cannot be carried over to
    // the other.
    if (mode == ManualOnly)
        return {QStringLiteral("Manuell belassen"), QStringLiteral("Aus"), QStringLiteral("Ein")};
    if (mode == DatesAndManual)
        return {QStringLiteral("Manuell belassen"), QStringLiteral("Letztes Datum")};
    return {};
}

SequencerModeView sequencerModeView(int mode)
{
    SequencerModeView view;
    view.rows = mode == DatesOnly || mode == DatesAndManual;
    view.midnightRestart = mode == ManualOnly || mode == DatesAndManual;
    // Relies on the modes from AlwaysOn to DatesAndManual being consecutive numbers; AlwaysOff and
    // numbers outside the enum show no catch-up boxes.
    view.catchUp = mode >= AlwaysOn && mode <= DatesAndManual;
    return view;
}

// The view of the new mode alone decides what is reset; the old mode is not consulted. Going from
// DatesAndManual to AlwaysOn zeroes the catch-up codes but keeps the row, midnight and restart
// codes, while picking DatesAndManual again then zeroes them all for this clock. The dates and
// every-year flags are shared by the clocks and stay untouched.
void applySequencerModeChange(SequencerWork &work, int clock, int mode)
{
    const auto c = std::size_t(clock);
    work.mode[c] = std::int16_t(mode);
    const SequencerModeView view = sequencerModeView(mode);
    if (view.rows) {
        for (auto &row : work.rowState)
            row[c] = 0;
    }
    if (view.midnightRestart) {
        work.atMidnight[c] = 0;
        work.atRestart[c] = 0;
    }
    if (view.catchUp) {
        work.catchUpSwitch[c] = 0;
        work.catchUpDimmer[c] = 0;
        work.catchUpTimer[c] = 0;
    }
}

QDate sequencerDate(const QString &text)
{
    // The length test comes first because digitsAt needs the positions to exist. Only the digit
    // positions are tested, not the separators at 2 and 5.
    if (text.size() != 8 && text.size() != 10)
        return {};
    if (!digitsAt(text, 0, 2) || !digitsAt(text, 3, 2) || !digitsAt(text, 6, int(text.size()) - 6))
        return {};
    const int day = text.mid(0, 2).toInt();
    const int month = text.mid(3, 2).toInt();
    int year = text.mid(6).toInt();
    if (text.size() == 8)
        year += 2000;
    // Impossible days such as 31.02.2024 pass the digit tests and become an invalid QDate here, so
    // callers have to ask isValid.
    return QDate(year, month, day);
}

// Sorts row numbers by precomputed keys instead of moving the rows, then rebuilds the rows from a
// snapshot. With "", "05.01.25", "01.01.25" and nine empty rows the order becomes 2, 1, 0, 3 and
// so on; the stable sort keeps the empty rows in their former sequence.
void sortSequencerRows(SequencerWork &work)
{
    std::array<int, kSequencerRows> order{};
    std::iota(order.begin(), order.end(), 0);
    std::array<qint64, kSequencerRows> keys{};
    for (int r = 0; r < kSequencerRows; ++r)
        keys[std::size_t(r)] = sortKey(work.date[std::size_t(r)]);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return keys[std::size_t(a)] < keys[std::size_t(b)]; });
    // Rows are overwritten in place, so reading from work itself would pick up rows already
    // replaced.
    const SequencerWork before = work;
    for (int r = 0; r < kSequencerRows; ++r) {
        const auto from = std::size_t(order[std::size_t(r)]);
        work.date[std::size_t(r)] = before.date[from];
        work.everyYear[std::size_t(r)] = before.everyYear[from];
        work.rowState[std::size_t(r)] = before.rowState[from];
    }
}

// Works on positions where 0 leaves the manual state alone. The pair 0/1 reaches branch A, 1/0
// branch B, 1/2 branch C and 1/1 branch D; 0/0 and positions outside 0 to 2 give no warning. The
// order of the tests matters: C and D may assume that neither value is 0.
QString midnightRestartWarning(int m, int n)
{
    if (m < 0 || n < 0 || m > 2 || n > 2 || (m == 0 && n == 0))
        return {};
    const QString limited = QStringLiteral("Diese Kombination ist nur bedingt sinnvoll:");
    const QString simulationAfterFailure =
        QStringLiteral("Dadurch könnte zum Beispiel eine Anwesenheitssimulation, die manuell aktiviert wurde, nach "
                       "einem Stromausfall deaktiviert bleiben, was sicher unerwünscht ist.");
    QStringList parts;
    if (m == 0) {  // A
        parts = {limited,
                 QStringLiteral("Die Schaltuhr nimmt nach einem Neustart oder Stromausfall einen definierten Zustand "
                                "an, ein manuell gewählter Zustand wird dadurch aufgehoben."),
                 simulationAfterFailure};
    } else if (n == 0) {  // B
        parts = {QStringLiteral("Die Schaltuhr nimmt um Mitternacht einen definierten Zustand an, ein manuell "
                                "gewählter Zustand wird dadurch aufgehoben."),
                 QStringLiteral("Das kann sinnvoll sein, zum Beispiel wenn das Reinigungspersonal am Abend die Uhr "
                                "manuell abschaltet und dann vergisst, diese wieder einzuschalten."),
                 QStringLiteral("Dadurch könnte aber auch eine Anwesenheitssimulation, die manuell aktiviert wurde, "
                                "um Mitternacht deaktiviert werden, was sicher unerwünscht ist.")};
    } else if (m != n) {  // C
        parts = {limited,
                 QStringLiteral("Die Schaltuhr verhält sich bei einem Neustart oder Stromausfall anders als um "
                                "Mitternacht."),
                 QStringLiteral("Dadurch könnte eine Anwesenheitssimulation nach einem Neustart oder Stromausfall für "
                                "den Rest des Tages deaktiviert bleiben und würde erst um Mitternacht wieder "
                                "aktiviert, was sicher unerwünscht ist.")};
    } else {  // D
        parts = {limited,
                 QStringLiteral("Die Schaltuhr nimmt nach einem Neustart oder Stromausfall sowie um Mitternacht einen "
                                "definierten Zustand an, ein manuell gewählter Zustand wird dadurch aufgehoben."),
                 simulationAfterFailure};
    }
    return parts.join(kCrLf + kCrLf);
}

bool confirmSequencer(ProjectData &data, const SequencerWork &work, const MsaWork &msa, const QDate &today)
{
    const bool datesAndManual =
        std::any_of(work.mode.begin(), work.mode.end(), [](std::int16_t m) { return m == DatesAndManual; });
    if (datesAndManual) {
        // A first date that does not read counts as no date: the Master
        // could not start such a clock.
        const QDate first = sequencerDate(work.date[0]);
        // In sorted rows a readable date always precedes unreadable and empty ones, so an invalid
        // row 0 means that no row has a usable date. A valid one is the earliest, which is why
        // comparing it with today is enough; today itself raises no question.
        if (!first.isValid()) {
            platform::showMessage(QStringLiteral("Im obersten Feld muss ein gültiges Datum stehen."),
                                  MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Information"));
            return false;
        }
        if (first > today) {
            const QString text =
                QStringLiteral("Schaltuhren in der Betriebsart 'Datum + manuell' werden erst aktiv und können auch "
                               "erst erst manuell bedient werden, wenn das zukünftige Datum erreicht wird.") +
                kCrLf + kCrLf +
                QStringLiteral("Soll die manuelle Bedienung ab sofort funktionieren, muss das Datum in einer Zeile auf "
                               "das heutige oder ein früheres Datum gesetzt werden.") +
                kCrLf + kCrLf + QStringLiteral("Wenn Sie die Eingabe anpassen möchten, wählen Sie jetzt 'Ja'") + kCrLf;
            // Only No goes on to the remaining checks; another answer returns with the project's
            // tables as they were.
            if (platform::showMessage(text, MsgButtons::YesNoCancel, MsgIcon::Question,
                                      QStringLiteral("Verhalten überprüfen"), 1) != MsgAnswer::No)
                return false;
        }
    }
    // Asked before the first write, so a refusal cannot leave the sequencer tables stored without
    // the clock selection.
    const QString refusal = msaRefusal(data, msa);
    if (!refusal.isEmpty()) {
        platform::showMessage(refusal, MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Information"));
        return false;
    }
    writeSequencerWork(data, work);
    storeMsa(data, msa);
    return true;
}

}  // namespace qov::timeprograms
