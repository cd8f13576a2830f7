/*
 * Maintains a table of six parallel columns in which one index is one row and the address text is
 * its key. The routines look the row up again on each call instead of keeping its number, and an
 * address without a row leaves the table as it is, except that a move from an empty address adds
 * one.
 */
#include "inputs/slots/inputmoduleparameters.h"

#include "core/projectdata.h"
#include "inputs/catalogue/inputmodulerows.h"

namespace qov::inputs {

int CopyInputModuleParameterRow(ProjectData &pd, const QString &source, const QString &target)
{
    const int from = FindInputModuleParameterRow(pd, source);
    if (from < 0)
        return -1;
    // Taken only after the source was found, so a missing source does not use up a free row.
    const int to = AddInputModuleParameterRow(pd, target);
    if (to < 0)
        return -1;
    pd.array_InModuleInputMode[to] = pd.array_InModuleInputMode[from];
    pd.array_InModuleFilter[to] = pd.array_InModuleFilter[from];
    pd.array_InModuleRepeat[to] = pd.array_InModuleRepeat[from];
    pd.array_InModuleSensorType[to] = pd.array_InModuleSensorType[from];
    pd.array_InModuleLedTest[to] = pd.array_InModuleLedTest[from];
    return to;
}

void RemoveInputModuleParameterRow(ProjectData &pd, const QString &address)
{
    const int row = FindInputModuleParameterRow(pd, address);
    if (row < 0)
        return;
    // The address is cleared with the values, so this row no longer answers to it.
    for (auto *table : {&pd.array_InModuleAddress, &pd.array_InModuleInputMode, &pd.array_InModuleFilter,
                        &pd.array_InModuleRepeat, &pd.array_InModuleSensorType, &pd.array_InModuleLedTest})
        (*table)[row].clear();
}

int MoveInputModuleParameterRow(ProjectData &pd, const QString &oldAddress, const QString &newAddress)
{
    if (oldAddress.isEmpty())
        return AddInputModuleParameterRow(pd, newAddress);
    if (oldAddress != newAddress) {
        const int row = FindInputModuleParameterRow(pd, oldAddress);
        // Only the key changes; the five values stay at their index and need no copying.
        if (row >= 0)
            pd.array_InModuleAddress[row] = newAddress;
    }
    return -1;
}

void SetInputModuleMode(ProjectData &pd, const QString &address, const QString &mode)
{
    const int row = FindInputModuleParameterRow(pd, address);
    if (row >= 0)
        pd.array_InModuleInputMode[row] = mode;
}

}  // namespace qov::inputs
