#pragma once
// The operating-parameter rows of the second-generation 4-input module as
// a device moves, is copied or removed: each routine works on the first row
// whose address equals the given address text; an empty address has no row.

#include <QString>

namespace qov {
class ProjectData;
}

namespace qov::inputs {

// When the source has a row, the first free row gets the target address
// and a copy of the five values; the new row, else -1 (also when every row
// is taken).
int CopyInputModuleParameterRow(ProjectData &pd, const QString &source, const QString &target);
// Empties all six fields of the address's row.
void RemoveInputModuleParameterRow(ProjectData &pd, const QString &address);
// Old address empty: a new row for the new address, its number as result.
// Otherwise, when the two differ and the old address has a row, that row
// takes the new address; result -1.
int MoveInputModuleParameterRow(ProjectData &pd, const QString &oldAddress, const QString &newAddress);
// The mode of the address's row, when it has one.
void SetInputModuleMode(ProjectData &pd, const QString &address, const QString &mode);

}  // namespace qov::inputs
