#pragma once
// The operating-parameter rows of the second-generation 4-input module,
// as far as the key panel needs them: finding a module's row, adding one
// with the defaults, and whether the module reports edges.

#include <QString>

namespace qov {
class ProjectData;
}

namespace qov::inputs {

// The first row whose address equals the address text; -1 when the address
// is empty or has no row.
int FindInputModuleParameterRow(const ProjectData &pd, const QString &address);

// Takes the first free row for the address with the defaults ("Flanke",
// "Lang = 8ms", "Aus", "Wird nicht benötigt", "Aus") and gives its number;
// -1 when the address is empty or all rows are taken. Does not check
// whether the address already has a row.
int AddInputModuleParameterRow(ProjectData &pd, const QString &address);

// Whether the module at the address reports edges (two keys per input,
// two addresses): when the address has no row, or its row's mode is
// neither empty nor "Statisch". The layout, the key texts, the marking and
// the highlight all follow this one rule.
bool inputModuleUsesEdges(const ProjectData &pd, const QString &address);

}  // namespace qov::inputs
