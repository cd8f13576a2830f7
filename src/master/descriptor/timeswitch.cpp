// The TimeSwitch section: one masterTimeSwitchModule per clock with an
// active entry, in the order S1, S3, S2, S4 (the order of their entries),
// each with the feedback of the manual clock selection, the sequencer's
// time events and one timeEvent per active entry.

#include "core/numbers.h"
#include "core/projectdata.h"
#include "core/textroutines.h"
#include "master/descriptor/assignments.h"
#include "master/descriptor/logicsections.h"
#include "master/descriptor/sections.h"
#include "master/descriptor/xmlbytes.h"

#include <array>

namespace qov::descriptor {

namespace {

// Both entry bounds are inclusive. moduleIndex is the clock's number from 0 and serves as module
// index, index of its name and index of its sequencer data, while the order in the table follows
// the entries.
struct Clock {
    int firstEntry;
    int lastEntry;
    int moduleIndex;
    const char *moduleName;
    const char *feedbackMask;
    bool weekly;
};

// In entry order; the weekly clocks have one block of 16 entries per day.
constexpr Clock Clocks[] = {
    {0, 111, 0, "S1: Wochenschaltuhr", "00000007", true},
    {112, 127, 2, "S3: Tagesschaltuhr", "00000700", false},
    {128, 239, 1, "S2: Wochenschaltuhr", "00000070", true},
    {240, 255, 3, "S4: Tagesschaltuhr", "00007000", false},
};

// Seven days of 16 entries make the 112 of a weekly clock, as in 0 to 111. A daily clock has a
// single block of 16.
constexpr int EntriesPerDay = 16;
constexpr const char *Weekdays[7] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};

// Takes the first clock whose last entry is not below e, which works only while the table stays
// sorted by lastEntry. Entry 130 passes 111 and 127 and ends at 239, which is S2.
const Clock &clockOf(int e)
{
    for (const Clock &c : Clocks)
        if (e <= c.lastEntry)
            return c;
    return Clocks[3];
}

// "hh.mm.ss" as "hh:mm:ss". A damaged text cannot break the document: its
// characters pass the XML encoding like any other project text.
QByteArray xmlTime(const QString &stored)
{
    // The parts are cut out by position, so the separators themselves do not matter: "06.30.00"
    // becomes "06:30:00". A text that is too short gives empty parts, and the colons remain.
    QByteArray t = EncodeXmlText(stored.mid(0, 2));
    t.append(':');
    t.append(EncodeXmlText(stored.mid(3, 2)));
    t.append(':');
    t.append(EncodeXmlText(stored.mid(6, 2)));
    return t;
}

// The clock editor offers kinds of time 0 to 5 and offset kinds 0 to 2.
std::int16_t offeredKind(DescriptorRun &run, const char *table, int e, std::int16_t value, std::int16_t highest)
{
    return offeredValue(run, "generateTimeSwitchModules", table, e, value, 0, highest);
}

// Writes one half of the limit attribute. An earliest time "05.30.00" with action 0 gives
// "observe/before/05:30:00"; without a time, or with an action other than 0 and 1, the half is
// "no".
void appendLimit(QByteArray &out, const QString &time, std::int16_t action, const char *observe, const char *ignore)
{
    if (time.isEmpty() || (action != 0 && action != 1)) {
        out.append("no");
        return;
    }
    out.append(action == 0 ? observe : ignore);
    out.append(xmlTime(time));
}

// The attributes of an entry's timeEvent after affect and periodicity:
// time, offset, random shift and limits, each by the entry's kind of time.
void appendEntryTime(QByteArray &out, DescriptorRun &run, int e)
{
    const ProjectData &d = run.data();
    const std::int16_t kind = offeredKind(run, "array_ClockEntryAstroMode", e, d.array_ClockEntryAstroMode[e], 5);
    // The kind combines two choices: 0 and 1 are a clock time, 2 and 3 sunrise, 4 and 5 sundown,
    // and the odd one of each pair adds a random shift. Kind 3 is sunrise with a random shift.
    const bool astro = kind >= 2;
    const bool random = kind % 2 == 1;
    if (!astro) {
        out.append(" time=\"");
        out.append(xmlTime(d.array_ClockEntryTime[e]));
        out.append('"');
    } else {
        out.append(kind <= 3 ? " time=\"sunrise\"" : " time=\"sundown\"");
        const std::int16_t offsetKind =
            offeredKind(run, "array_ClockEntryOffsetKind", e, d.array_ClockEntryOffsetKind[e], 2);
        if (offsetKind == 0) {
            out.append(" offset=\"00:00:00\"");
        } else {
            // The stored offset has no sign of its own; kind 1 puts the minus in front. "00.30.00"
            // becomes "-00:30:00" with kind 1 and "00:30:00" with kind 2.
            out.append(offsetKind == 1 ? " offset=\"-" : " offset=\"");
            out.append(xmlTime(d.array_ClockEntryOffset[e]));
            out.append('"');
        }
    }
    if (random) {
        const QString &earlier = d.array_ClockEntryRandomEarlier[e];
        const QString &later = d.array_ClockEntryRandomLater[e];
        // Both halves are always written, the earlier one with a minus. Ten minutes earlier and
        // nothing later gives "-00:10:00;00:00:00".
        out.append(" random=\"-");
        out.append(earlier.isEmpty() ? QByteArray("00:00:00") : xmlTime(earlier));
        out.append(';');
        out.append(later.isEmpty() ? QByteArray("00:00:00") : xmlTime(later));
        out.append('"');
    }
    // Only sunrise and sundown move over the year, so only they take limits: earliest first, then
    // latest. With neither set the attribute reads "no;no".
    if (astro) {
        out.append(" limit=\"");
        appendLimit(out, d.array_ClockEntryEarliest[e], d.array_ClockEntryEarlyAction[e], "observe/before/",
                    "ignore/before/");
        out.append(';');
        appendLimit(out, d.array_ClockEntryLatest[e], d.array_ClockEntryLateAction[e], "observe/after/",
                    "ignore/after/");
        out.append('"');
    }
}

// The entry number is directly the row in every clock matrix, so no conversion is needed.
void appendEntryAssignments(QByteArray &out, DescriptorRun &run, int e)
{
    const ProjectData &d = run.data();
    AssignmentList list(out, 4);
    appendOutModuleAssignments(list, run, sourcekind::ClockEntries, d.array_matrix_Schaltuhren_Switch, e, 1, 6);
    appendOutModuleAssignments(list, run, sourcekind::ClockEntries, d.array_matrix_Schaltuhren_TASwitch, e, 0, 6);
    appendDimmerCommands(list, d.array_matrix_Schaltuhren_Dimmer, e, DimForm::ValueOnly, 5);
    appendMaskAssignments(list, d.array_matrix_Schaltuhren_Timer, e, MaskTarget::Timer, 5);
    // The function-module and audio actions of a clock entry stand one level
    // less deep than its other actions; when one of them opens the list, its
    // start tag does too.
    if (rowHasValue(d.array_matrix_Schaltuhren_Template, e)) {
        list.openAt(3);
        appendMaskAssignments(list, d.array_matrix_Schaltuhren_Template, e, MaskTarget::Template, 4);
    }
    appendAudioAssignments(list, d.array_matrix_Schaltuhren_Upnp, d.array_volume_Schaltuhren_Upnp, e, 0, 3);
    list.close();
}

void appendEntry(QByteArray &out, DescriptorRun &run, const Clock &clock, int e)
{
    const ProjectData &d = run.data();
    // The block inside the clock's range is the weekday, Monday being 0. Entry 150 belongs to S2,
    // and (150 - 128) / 16 = 1 is Tuesday. For a daily clock this is 0 and is not used.
    const int day = (e - clock.firstEntry) / EntriesPerDay;
    out.append(indent(3));
    out.append("<!-- *** ");
    out.append(clock.moduleName);
    if (clock.weekly) {
        out.append(", ");
        out.append(Weekdays[day]);
    }
    out.append(" ************************************ -->\r\n");

    out.append(indent(3));
    out.append("<timeEvent affect=\"system\"");
    if (clock.weekly) {
        // One bit per weekday with Monday lowest, in hex; the order must match Weekdays.
        static constexpr const char *DayBits[7] = {"01", "02", "04", "08", "10", "20", "40"};
        out.append(" periodicity=\"weekly;");
        out.append(DayBits[day]);
        out.append('"');
    } else {
        out.append(" periodicity=\"daily\"");
    }
    appendEntryTime(out, run, e);
    out.append(">\r\n");
    appendTextElement(out, 4, "timeEventName", {}, d.array_ClockEntryText[e]);
    appendEntryAssignments(out, run, e);
    appendLine(out, 3, "</timeEvent>");
}

// Writes what stands before the first entry of a clock and leaves the module element open.
// generateTimeSwitchModules calls it once per clock and closes the module itself.
void appendModuleOpening(QByteArray &out, DescriptorRun &run, const Clock &clock)
{
    const ProjectData &d = run.data();
    out.append("<!-- ");
    out.append(QByteArray(111, '+'));
    out.append(" -->\r\n");
    appendModuleStart(out, "masterTimeSwitchModule", clock.moduleIndex, "E1000");
    appendTextElement(out, 3, "moduleName", {}, QString::fromLatin1(clock.moduleName));
    appendTextElement(out, 3, "moduleDescription", {}, d.array_ClockName[clock.moduleIndex]);
    appendLine(out, 3, "<signal index=\"0\">");
    appendLine(out, 4, "<assignmentList>");
    // A module number of -1 means that none is set, and no assignment is written for it. The
    // surrounding list is written in either case.
    auto feedback = [&](const char *moduleClass, std::int32_t module) {
        if (module != -1)
            appendMaskAssignment(out, 5, moduleClass, module, clock.feedbackMask);
    };
    feedback("masterInModule", d.MsaKeyModule1);
    feedback("masterInModule", d.MsaKeyModule2);
    feedback("masterOutModule", d.MsaFeedbackModule);
    appendLine(out, 4, "</assignmentList>");
    appendLine(out, 3, "</signal>");
    // The sequencer tables are indexed by the clock's number and not by its place in the entries,
    // so S3 passes 2 although its entries come second.
    generateTimeEvents(out, run, clock.moduleIndex);
}

}  // namespace

// One pass over all entries. A clock's module is opened at its first active entry, so a clock
// without any gets no module and none of its sequencer events either.
SectionText generateTimeSwitchModules(DescriptorRun &run)
{
    const ProjectData &d = run.data();
    QByteArray out;
    appendSectionStart(out, Section::TimeSwitch);
    std::array<bool, model::Clocks> open{};
    for (int e = 0; e < model::ClockEntries; ++e) {
        const Clock &clock = clockOf(e);
        bool &moduleOpen = open[std::size_t(clock.moduleIndex)];
        // An entry needs a time, a text and the enabled mark 1. The time is required even for
        // sunrise and sundown entries, which do not write it.
        const bool active = !d.array_ClockEntryTime[e].isEmpty() && !d.array_ClockEntryText[e].isEmpty() &&
                            leadingNumber(d.array_ClockEntryEnabled[e]) == 1.0;
        if (active) {
            // Called for each active entry, not once per module.
            run.markModule();
            if (!moduleOpen) {
                appendModuleOpening(out, run, clock);
                moduleOpen = true;
            }
            appendEntry(out, run, clock, e);
        }
        // Stands outside the test for active entries, because the last entry of a clock may be
        // unused while its module is still open. As the entry ranges do not overlap, each module
        // closes before the next one opens.
        if (e == clock.lastEntry && moduleOpen)
            appendModuleEnd(out);
    }
    appendModuleListEnd(out);
    return out;
}

}  // namespace qov::descriptor
