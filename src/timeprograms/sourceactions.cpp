/*
 * Reads, overwrites, clears or swaps one source's row in each of a family's seven tables. The
 * tables are looked up by name through familyMatrix, and the position of a name in its list is
 * also the index into SourceActions::rows. A set should go back to the family it was read from,
 * because index 3 is Timer in one list and Template in the other.
 */
#include "timeprograms/sourceactions.h"

#include "core/projectdata.h"

#include <algorithm>
#include <QStringView>

namespace qov::timeprograms {

namespace {

constexpr std::array<const char16_t *, 7> kClockTargets = {u"Switch",   u"TASwitch", u"Dimmer", u"Timer",
                                                           u"Template", u"Upnp",     u"volume"};
constexpr std::array<const char16_t *, 7> kTimerTargets = {u"Switch", u"TASwitch", u"Dimmer", u"Template",
                                                           u"Upnp",   u"volume",   u"MSA"};

// The callers dereference the result at once, so both name lists must match matrices the project
// has.
const ActionMatrix *familyMatrix(const ProjectData &data, ActionFamily family, std::size_t i)
{
    return family == ActionFamily::Clock ? data.matrix(u"Schaltuhren", kClockTargets[i])
                                         : data.matrix(u"Timer", kTimerTargets[i]);
}

ActionMatrix &familyMatrix(ProjectData &data, ActionFamily family, std::size_t i)
{
    // The cast removes only the const that as_const added for sharing the lookup; the project
    // itself arrived writable.
    return *const_cast<ActionMatrix *>(familyMatrix(std::as_const(data), family, i));
}

}  // namespace

SourceActions sourceActions(const ProjectData &data, ActionFamily family, int source)
{
    SourceActions actions;
    for (std::size_t i = 0; i < actions.rows.size(); ++i) {
        const ActionMatrix &m = *familyMatrix(data, family, i);
        const std::int16_t *row = m.row(source);
        actions.rows[i].assign(row, row + m.rowSize());
    }
    return actions;
}

void setSourceActions(ProjectData &data, ActionFamily family, int source, const SourceActions &actions)
{
    for (std::size_t i = 0; i < actions.rows.size(); ++i) {
        ActionMatrix &m = familyMatrix(data, family, i);
        std::int16_t *row = m.row(source);
        const std::vector<std::int16_t> &values = actions.rows[i];
        // The table decides the length: three values for a row of eight leave five zeros, surplus
        // values are dropped, and a default-made set zeroes the whole row.
        for (std::size_t k = 0; k < m.rowSize(); ++k)
            row[k] = k < values.size() ? values[k] : std::int16_t(0);
    }
}

void clearSourceActions(ProjectData &data, ActionFamily family, int source)
{
    // This count serves both families, as both name lists hold seven entries.
    for (std::size_t i = 0; i < kClockTargets.size(); ++i)
        familyMatrix(data, family, i).clearRow(source);
}

void swapSourceActions(ProjectData &data, ActionFamily family, int a, int b)
{
    for (std::size_t i = 0; i < kClockTargets.size(); ++i) {
        ActionMatrix &m = familyMatrix(data, family, i);
        std::swap_ranges(m.row(a), m.row(a) + m.rowSize(), m.row(b));
    }
}

}  // namespace qov::timeprograms
