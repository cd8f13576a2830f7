/*
 * Carries receiver names and enabled flags from the project data into a working copy and back, and
 * flags receivers whose senders changed. The copy is filled by load, altered by the setters and
 * written by store, so dropping it leaves the project as it was. The flagging works apart from
 * that copy: it compares the slot tables with their snapshots, which must have been taken
 * beforehand.
 */
#include "inputs/radio/receivers.h"

#include "core/projectdata.h"
#include "core/tables.h"

namespace qov::inputs {

namespace {

// Keeps the limits 0 to 7 in one place for the getters and setters, which index their
// eight-element arrays with the result.
int checkedReceiver(int receiver)
{
    return checkedIndex("ReceiverEdits", receiver, 0, UsedRadioReceivers - 1);
}

void markReceiver(ProjectData &data, int receiver)
{
    if (receiver >= 0 && receiver < model::RadioReceivers)
        data.array_RadioReceiverChanged[receiver] = 1;
}

// The receiver number is left out on purpose: MarkChangedReceivers compares it separately, because
// a move concerns two receivers and not one.
bool radioFieldsChanged(const ProjectData &d, int s)
{
    return d.array_RadioSenderId[s] != d.array_RadioSenderIdSnapshot[s] ||
           d.array_RadioSenderKey[s] != d.array_RadioSenderKeySnapshot[s] ||
           d.array_RadioSenderExtra[s] != d.array_RadioSenderExtraSnapshot[s] ||
           d.array_RadioKind[s] != d.array_RadioKindSnapshot[s] ||
           d.array_RadioLuxThreshold[s] != d.array_RadioLuxThresholdSnapshot[s] ||
           d.array_RadioParam1[s] != d.array_RadioParam1Snapshot[s] ||
           d.array_RadioParam2[s] != d.array_RadioParam2Snapshot[s] ||
           d.array_TasterAdresse[s] != d.array_TasterAdresseSnapshot[s];
}

}  // namespace

QString receiverCaption(int receiver, const QString &location, bool enabled)
{
    // arg() runs before the location is joined on, so a location containing "%1" stays as typed.
    return QStringLiteral("Zephyr %1: ").arg(receiver) + location +
           (enabled ? QStringLiteral(" - AKTIVIERT") : QStringLiteral(" - NICHT AKTIVIERT"));
}

QString receiverCaption(const ProjectData &data, int receiver)
{
    return receiverCaption(receiver, data.array_RadioReceiverName[receiver],
                           data.array_RadioReceiverEnabled[receiver] == 1);
}

ReceiverEdits ReceiverEdits::load(const ProjectData &data)
{
    ReceiverEdits edits;
    for (int i = 0; i < UsedRadioReceivers; ++i) {
        edits.m_locations[size_t(i)] = data.array_RadioReceiverName[i];
        edits.m_enabled[size_t(i)] = data.array_RadioReceiverEnabled[i];
    }
    return edits;
}

const QString &ReceiverEdits::location(int receiver) const { return m_locations[size_t(checkedReceiver(receiver))]; }

bool ReceiverEdits::enabled(int receiver) const { return m_enabled[size_t(checkedReceiver(receiver))] == 1; }

void ReceiverEdits::setLocation(int receiver, const QString &text)
{
    m_locations[size_t(checkedReceiver(receiver))] = text;
    m_changed = true;
}

void ReceiverEdits::setEnabled(int receiver, bool enabled)
{
    m_enabled[size_t(checkedReceiver(receiver))] = enabled ? 1 : 0;
    m_changed = true;
}

bool ReceiverEdits::store(ProjectData &data) const
{
    // Without this test, closing an unedited dialog would mark the project modified. The flag is
    // not reset here, so a second store on the same copy writes again.
    if (!m_changed)
        return false;
    data.ProjectModified = 1;
    // The sender dialog's "Wichtig!" hint comes back after a receiver change.
    data.RadioListChanged = 0;
    for (int i = 0; i < UsedRadioReceivers; ++i) {
        data.array_RadioReceiverName[i] = m_locations[size_t(i)];
        data.array_RadioReceiverEnabled[i] = m_enabled[size_t(i)];
    }
    return true;
}

void MarkChangedReceivers(ProjectData &data)
{
    for (int s = 0; s < model::DeviceSlots; ++s) {
        const int receiver = data.array_RadioReceiver[s];
        // A slot without a receiver holds 255 and fails the range test, so its field changes mark
        // nothing.
        if (receiver >= 0 && receiver < model::RadioReceivers && radioFieldsChanged(data, s))
            markReceiver(data, receiver);
        const int before = data.array_RadioReceiverSnapshot[s];
        // A slot moved from 2 to 5 marks both; one going from 3 to 255 marks only 3, and one going
        // from 255 to 3 likewise.
        if (receiver != before) {
            if (before != NoRadioReceiver)
                markReceiver(data, before);
            if (receiver != NoRadioReceiver)
                markReceiver(data, receiver);
        }
    }
}

}  // namespace qov::inputs
