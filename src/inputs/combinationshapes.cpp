/*
 * Describes which slots of the 4 x 4 grid a combination of a given shape covers, and answers the
 * questions the slot pictures raise. A shape is just its number of rows and columns; the tests
 * derive a slot's row and column from its number and compare. The functions read the project data
 * and change nothing.
 */
#include "inputs/combinationshapes.h"

#include "core/projectdata.h"
#include "inputs/areatree.h"

namespace qov::inputs {

namespace {

// The position in this table is the shape number, so entries must not be reordered.
const CombinationShape kShapes[kShapeCount] = {
    {"Grösse 1", 1, 1},
    {"Grösse 1-1 senkrecht", 2, 1},
    {"Grösse 3 senkrecht", 3, 1},
    {"Grösse 4 senkrecht", 4, 1},
    {"Grösse 2-2 quadratisch", 2, 2},
    {"Grösse 3-2 senkrecht", 3, 2},
    {"Grösse 4-2 senkrecht", 4, 2},
    {"Grösse 3-3 quadratisch", 3, 3},
    {"Grösse 4-3 senkrecht", 4, 3},
    {"Grösse 1-2 waagrecht", 1, 2},
    {"Grösse 1-3 waagrecht", 1, 3},
    {"Grösse 1-4 waagrecht", 1, 4},
    {"Grösse 2-3 waagrecht", 2, 3},
    {"Grösse 2-4 waagrecht", 2, 4},
    {"Grösse 3-4 waagrecht", 3, 4},
    {"Grösse 4-4 quadratisch (nicht Standard!)", 4, 4},
    {"Fernbedienungen, Wettersensor, TERAVIN Ein usw.", 1, 1},
};

constexpr int kFirstCameraType = 106;
constexpr int kLastCameraType = 113;

}  // namespace

const CombinationShape &ShapeOf(int shape)
{
    // An unknown shape becomes the single slot instead of an index outside the table.
    return kShapes[shape >= 0 && shape < kShapeCount ? shape : 0];
}

QString ShapeName(int shape)
{
    return QString::fromUtf8(ShapeOf(shape).name);
}

bool SlotInShape(int shape, int slot)
{
    if (slot < 0 || slot >= model::SlotsPerCombination)
        return false;
    const CombinationShape &s = ShapeOf(shape);
    // For shape 5, with 3 rows and 2 columns, slot 9 lies in row 2, column 1 and is inside; slot
    // 10 lies in column 2 and is outside.
    return slot / kSlotsPerRow < s.rows && slot % kSlotsPerRow < s.columns;
}

bool ShapeFitsDevices(const ProjectData &pd, int combination, int shape)
{
    // Only the type counts here, not the address: a device without an address also blocks a shape
    // that would leave it outside.
    for (int s = 0; s < model::SlotsPerCombination; ++s) {
        if (!SlotInShape(shape, s) &&
            pd.array_TasterTyp[combination * model::SlotsPerCombination + s] != kEmptySlotType)
            return false;
    }
    return true;
}

QString SlotToolTip(const ProjectData &pd, const QString &typeName, int type)
{
    if (type < kFirstCameraType || type > kLastCameraType)
        return typeName;
    // The camera names are counted from 0, so type 108 takes the name at index 2.
    return typeName + QStringLiteral(": \"") + pd.array_CamName[type - kFirstCameraType] + QLatin1Char('"');
}

bool SlotHasThermostat(const ProjectData &pd, int combination, int slot)
{
    const QString &address = pd.array_TasterAdresse[combination * model::SlotsPerCombination + slot];
    // Free thermostat sets have an empty address too, so an empty slot address must not be
    // compared with them.
    if (address.isEmpty())
        return false;
    for (const QString &sensor : pd.array_ThermoAddress) {
        if (!sensor.isEmpty() && sensor == address)
            return true;
    }
    return false;
}

}  // namespace qov::inputs
