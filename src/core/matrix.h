#pragma once
// Action matrices: dense 16-bit tables, first index the event source,
// second the target, third the value plane. A cell is one direct index into
// one heap block; a source's row (all its targets and planes) is contiguous,
// which is what the action editor copies and the reset clears.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace qov {

class ActionMatrix {
public:
    // sources: the declared rows (some matrices declare more rows than
    // their family has sources); planes: 1 for matrices without planes.
    ActionMatrix(const char *name, int sources, int targets, int planes = 1);
    ActionMatrix(const ActionMatrix &other);
    ActionMatrix &operator=(const ActionMatrix &other);

    const char *name() const { return m_name; }
    int sources() const { return m_sources; }
    int targets() const { return m_targets; }
    int planes() const { return m_planes; }
    // Cells of one source row: targets × planes.
    std::size_t rowSize() const { return std::size_t(m_targets) * std::size_t(m_planes); }
    std::size_t cellCount() const { return std::size_t(m_sources) * rowSize(); }
    std::size_t byteCount() const { return cellCount() * sizeof(std::int16_t); }

    // Checked access: raises error 9 naming the matrix for any index
    // outside its bounds.
    std::int16_t &at(int source, int target, int plane = 0) { return m_cells[checkedOffset(source, target, plane)]; }
    std::int16_t at(int source, int target, int plane = 0) const { return m_cells[checkedOffset(source, target, plane)]; }

    // Unchecked access for loops that keep to sources(), targets() and
    // planes() themselves.
    std::int16_t &cell(int source, int target, int plane = 0) { return m_cells[offset(source, target, plane)]; }
    std::int16_t cell(int source, int target, int plane = 0) const { return m_cells[offset(source, target, plane)]; }
    std::size_t offset(int source, int target, int plane = 0) const
    {
        return (std::size_t(source) * std::size_t(m_targets) + std::size_t(target)) * std::size_t(m_planes) +
               std::size_t(plane);
    }

    // The row of one source (checked): rowSize() cells, target-major.
    std::int16_t *row(int source);
    const std::int16_t *row(int source) const;
    std::int16_t *data() { return m_cells.get(); }
    const std::int16_t *data() const { return m_cells.get(); }

    // Every cell of every plane := 0.
    void clear();
    // Every cell of the sources first to last := 0 (checked; nothing when
    // first > last).
    void clearRows(int first, int last);
    void clearRow(int source) { clearRows(source, source); }

private:
    std::size_t checkedOffset(int source, int target, int plane) const;

    const char *m_name;
    int m_sources;
    int m_targets;
    int m_planes;
    std::unique_ptr<std::int16_t[]> m_cells;
};

// Sets planes 0, 1 and 2 of every cell [source, module × channelsPerModule
// + channel] to 0 for sources 0 to lastSource, modules 0 to lastModule and
// channels 0 to channelsPerModule - 1. The matrix must be a switch matrix
// (three planes) large enough for the range, else error 9.
void clearSwitchMatrix(std::int16_t lastSource, std::int16_t lastModule, ActionMatrix &matrix,
                       std::int16_t channelsPerModule);

}  // namespace qov
