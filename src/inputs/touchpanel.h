#pragma once
// The touch-panel address report: the group numbers under which a touch
// panel reaches every key and input of the project (walked through the
// area tree) and the state of every named switch output and dimmer channel.

#include <QString>

namespace qov {
class CDataStore;
class ProjectData;
}  // namespace qov

namespace qov::inputs {

// "GR", n div 16 in decimal, then n mod 16 as one upper-case hexadecimal
// digit: 37 gives "GR25", 1039 "GR64F".
QString TouchpanelGroupText(int n);

struct TouchpanelReference {
    QString inputs;   // keys and inputs, combination by combination
    QString outputs;  // switch outputs, then dimmer channels
};

// Builds both reports; every line ends with CR LF. Puts every children
// list of the data store's area tree into SortOrder first, the one lasting
// change.
TouchpanelReference BuildTouchpanelReference(const ProjectData &data, CDataStore &store);

}  // namespace qov::inputs
