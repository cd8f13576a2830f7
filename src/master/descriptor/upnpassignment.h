#pragma once
// The descriptor element of one audio action: what an event source does to
// one audio slot of the Master.

#include <QByteArray>
#include <cstdint>

namespace qov {

// The assignment of one audio slot for the action code `command` (0 to 23)
// and the volume cell (256 added = play at once): complete lines ended by
// CR LF, the assignment lines at level 4 and its children at level 5; the
// empty text for code 0 and every code without an audio action.
QByteArray GetUpnpAssignment(std::int16_t command, std::int16_t slot, std::int16_t volume);

namespace descriptor {
// The same element appended to out, every line `extraLevels` levels deeper.
void appendUpnpAssignment(QByteArray &out, std::int16_t command, std::int16_t slot, std::int16_t volume,
                          int extraLevels = 0);
}  // namespace descriptor

}  // namespace qov
