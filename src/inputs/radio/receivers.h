#pragma once
// The radio receivers: up to eight connected to the Master, each with a
// location text and an enabled flag. Holds the receiver dialog's working
// copies and the marking of receivers whose senders changed while the
// input window was open.

#include <QString>
#include <array>
#include <cstdint>

namespace qov {
class ProjectData;
}

namespace qov::inputs {

// The receivers the dialogs show and the teach-in polls (0 to 7); the table
// holds 16.
constexpr int UsedRadioReceivers = 8;
// The receiver of a slot without radio assignment.
constexpr std::int16_t NoRadioReceiver = 255;

// "Zephyr i: location - AKTIVIERT", or " - NICHT AKTIVIERT" at the end when
// the receiver is not enabled.
QString receiverCaption(int receiver, const QString &location, bool enabled);
// The same for receiver 0 to 7 as the receiver table holds it.
QString receiverCaption(const ProjectData &data, int receiver);

// What the receiver dialog edits: copies of the eight location texts and
// enabled flags, and whether the installer changed any of them.
class ReceiverEdits {
public:
    // Copies of the table; nothing changed yet.
    static ReceiverEdits load(const ProjectData &data);

    const QString &location(int receiver) const;
    bool enabled(int receiver) const;
    bool changed() const { return m_changed; }

    // Each edit counts as a change, also one that restores the old value.
    void setLocation(int receiver, const QString &text);
    void setEnabled(int receiver, bool enabled);

    // Writes the copies into the receiver table when something changed,
    // marks the project modified and lets the sender dialog show its hint
    // again. False (nothing written) when nothing changed.
    bool store(ProjectData &data) const;

private:
    std::array<QString, UsedRadioReceivers> m_locations;
    std::array<std::uint8_t, UsedRadioReceivers> m_enabled{};
    bool m_changed = false;
};

// Marks every receiver whose assigned senders differ from the snapshot the
// input window took when it opened: a slot whose radio fields or input
// address changed marks its receiver; a slot that moved to another
// receiver marks both. Flags already set stay set.
void MarkChangedReceivers(ProjectData &data);

}  // namespace qov::inputs
