/*
 * Keeps the link between a module's address and its parameter row. A row is free as long as its
 * address is empty, and both the search and the adding of rows rest on that.
 */
#include "inputs/catalogue/inputmodulerows.h"

#include "core/projectdata.h"

namespace qov::inputs {

int FindInputModuleParameterRow(const ProjectData &pd, const QString &address)
{
    // Without this test an empty address would match the first free row.
    if (address.isEmpty())
        return -1;
    for (int row = 0; row < model::InModuleSets; ++row) {
        if (pd.array_InModuleAddress[row] == address)
            return row;
    }
    return -1;
}

int AddInputModuleParameterRow(ProjectData &pd, const QString &address)
{
    if (address.isEmpty())
        return -1;
    for (int row = 0; row < model::InModuleSets; ++row) {
        if (!pd.array_InModuleAddress[row].isEmpty())
            continue;
        // Storing the address is what marks the row as taken.
        pd.array_InModuleAddress[row] = address;
        pd.array_InModuleInputMode[row] = QStringLiteral("Flanke");
        pd.array_InModuleFilter[row] = QStringLiteral("Lang = 8ms");
        pd.array_InModuleRepeat[row] = QStringLiteral("Aus");
        pd.array_InModuleSensorType[row] = QStringLiteral("Wird nicht benötigt");
        pd.array_InModuleLedTest[row] = QStringLiteral("Aus");
        return row;
    }
    return -1;
}

bool inputModuleUsesEdges(const ProjectData &pd, const QString &address)
{
    const int row = FindInputModuleParameterRow(pd, address);
    // A missing row counts like the default "Flanke", so adding a row with the defaults does not
    // change the answer.
    if (row < 0)
        return true;
    const QString &mode = pd.array_InModuleInputMode[row];
    return !mode.isEmpty() && mode != QStringLiteral("Statisch");
}

}  // namespace qov::inputs
