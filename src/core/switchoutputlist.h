#pragma once
// The switch outputs that lists of contacts offer: every REG output that a
// lock, a feedback or a logic input may follow, with its code module * 8 +
// channel. Motor modules and decentral motor actuators switch nothing and
// offer no entry.

#include "core/projectdata.h"

#include <QList>
#include <QString>

namespace qov {

struct CodedEntry {
    QString text;
    int code = 0;
    friend bool operator==(const CodedEntry &, const CodedEntry &) = default;
};

// For modules 0 to 127 and channels 0 to 7 ascending: "o05-3: <name>",
// code module * 8 + channel. Unnamed outputs only with includeUnnamed.
// Technologies 01, 02, 05, 06 and 41 offer nothing, 40 channels 0 and 1,
// 42 channel 0, every other (an empty one included) all eight.
QList<CodedEntry> switchOutputEntries(const ProjectData &data, bool includeUnnamed);

}  // namespace qov
