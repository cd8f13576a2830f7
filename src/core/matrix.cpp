/*
 * Stores each matrix in one heap block and does copying and clearing as block operations on it.
 * Cells are ordered by source, then target, then plane: with 4 targets and 3 planes, cell [2, 1,
 * 2] is at (2 × 4 + 1) × 3 + 2 = 29. The checked functions test each index separately, since a
 * target that is too large could otherwise land inside a later source's row.
 */
#include "core/matrix.h"

#include "core/tables.h"

#include <algorithm>
#include <cstring>

namespace qov {

// The closing () sets the new cells to 0. The name is kept as a pointer, so its text must outlive
// the matrix and its copies.
ActionMatrix::ActionMatrix(const char *name, int sources, int targets, int planes)
    : m_name(name), m_sources(sources), m_targets(targets), m_planes(planes),
      m_cells(new std::int16_t[std::size_t(sources) * std::size_t(targets) * std::size_t(planes)]())
{
}

// The cells are left unset at first because the copy fills the whole block.
ActionMatrix::ActionMatrix(const ActionMatrix &other)
    : m_name(other.m_name), m_sources(other.m_sources), m_targets(other.m_targets), m_planes(other.m_planes),
      m_cells(new std::int16_t[other.cellCount()])
{
    std::memcpy(m_cells.get(), other.m_cells.get(), byteCount());
}

ActionMatrix &ActionMatrix::operator=(const ActionMatrix &other)
{
    if (this == &other)
        return *this;
    // A block of the same cell count is reused, so pointers from row() or data() stay valid then
    // and dangle otherwise. The allocation comes before the other members change, so if it throws,
    // this matrix is still as it was.
    if (cellCount() != other.cellCount())
        m_cells.reset(new std::int16_t[other.cellCount()]);
    m_name = other.m_name;
    m_sources = other.m_sources;
    m_targets = other.m_targets;
    m_planes = other.m_planes;
    std::memcpy(m_cells.get(), other.m_cells.get(), byteCount());
    return *this;
}

std::size_t ActionMatrix::checkedOffset(int source, int target, int plane) const
{
    checkedIndex(m_name, source, 0, m_sources - 1);
    checkedIndex(m_name, target, 0, m_targets - 1);
    checkedIndex(m_name, plane, 0, m_planes - 1);
    return offset(source, target, plane);
}

std::int16_t *ActionMatrix::row(int source)
{
    return m_cells.get() + std::size_t(checkedIndex(m_name, source, 0, m_sources - 1)) * rowSize();
}

const std::int16_t *ActionMatrix::row(int source) const
{
    return m_cells.get() + std::size_t(checkedIndex(m_name, source, 0, m_sources - 1)) * rowSize();
}

void ActionMatrix::clear() { std::memset(m_cells.get(), 0, byteCount()); }

void ActionMatrix::clearRows(int first, int last)
{
    if (!checkedRange(m_name, first, last, 0, m_sources - 1))
        return;
    std::memset(m_cells.get() + std::size_t(first) * rowSize(), 0,
                std::size_t(last - first + 1) * rowSize() * sizeof(std::int16_t));
}

void clearSwitchMatrix(std::int16_t lastSource, std::int16_t lastModule, ActionMatrix &matrix,
                       std::int16_t channelsPerModule)
{
    if (lastSource < 0 || lastModule < 0 || channelsPerModule <= 0)
        return;
    // Plane 2, the last source and the last target are checked before the loop, so a range that
    // does not fit raises its error with no cell cleared.
    checkedIndex(matrix.name(), 2, 0, matrix.planes() - 1);
    checkedIndex(matrix.name(), lastSource, 0, matrix.sources() - 1);
    // Computed in int, as the product can exceed 16 bits. Module 3 with 8 channels gives (3 + 1) ×
    // 8 - 1 = 31.
    const int lastTarget = (int(lastModule) + 1) * channelsPerModule - 1;
    checkedIndex(matrix.name(), lastTarget, 0, matrix.targets() - 1);
    // Modules 0 to lastModule with all their channels are the targets 0 to
    // lastTarget, one contiguous block at the start of every row; only
    // planes 0 to 2 are cleared, so a matrix with more planes keeps the rest.
    for (int source = 0; source <= lastSource; ++source) {
        std::int16_t *row = matrix.data() + std::size_t(source) * matrix.rowSize();
        // With three planes the cells to clear have no gaps and one memset does. With four, target
        // 5 starts at cell 20 of the row: 20 to 22 are cleared and 23 is kept.
        if (matrix.planes() == 3) {
            std::memset(row, 0, std::size_t(lastTarget + 1) * 3 * sizeof(std::int16_t));
        } else {
            for (int target = 0; target <= lastTarget; ++target)
                std::fill_n(row + std::size_t(target) * matrix.planes(), 3, std::int16_t(0));
        }
    }
}

}  // namespace qov
