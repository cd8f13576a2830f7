#pragma once
// The choices of the event search: the kinds of target, the targets of
// each kind (the fine list, text and item data per entry), the entry a
// caller's preselection picks and the report of a chosen entry.

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace qov {
class ProjectData;
}

namespace qov::backrefs {

// Kind codes, as the coarse list carries them.
namespace targetkind {
constexpr int SwitchOutputs = 1;
constexpr int DimmerOutputs = 2;
constexpr int Timers = 3;
constexpr int FunctionModules = 4;
constexpr int AudioDevices = 5;
constexpr int TemperatureSensors = 6;
constexpr int ClockSelections = 7;
constexpr int DezOutputs = 8;
}  // namespace targetkind

struct KindEntry {
    QString text;
    int kind;
};
// The coarse list in its order.
QList<KindEntry> targetKinds();

struct FineEntry {
    QString text;
    std::optional<int> data;  // the output or thermostat number, where the kind has one
    friend bool operator==(const FineEntry &, const FineEntry &) = default;
};
// The targets of a kind; an unknown kind has none.
QList<FineEntry> fineEntries(const ProjectData &pd, int kind);

// The position the preselection picks in a fine list: kind 1 the first entry
// whose data equals item; kinds 2 to 7 the position item; kind 8 the first
// entry whose data equals item and whose text begins with prefix. The first
// entry when nothing matches or the position lies outside; -1 for an empty
// list or a kind outside 1 to 8.
int preselectedPosition(int kind, int item, const QString &prefix, const QList<FineEntry> &entries);

// The report of the fine entry at a position of a kind's list.
QString targetReport(ProjectData &pd, int kind, int position, const FineEntry &entry);

}  // namespace qov::backrefs
