#pragma once
// Fixed-size tables of the project model. Every table keeps its bounds for
// the whole run; an index outside them raises error 9 with the table's name
// as source, as the old arrays did, instead of touching foreign memory.

#include <algorithm>
#include <cstddef>
#include <memory>

namespace qov {

// Raises error 9 (subscript out of range) naming the table or helper, the
// index and the valid range.
[[noreturn]] void raiseSubscriptError(const char *source, long long index, long long first, long long last);

// Checks first <= index <= last and returns index.
inline int checkedIndex(const char *source, long long index, long long first, long long last)
{
    if (index < first || index > last)
        raiseSubscriptError(source, index, first, last);
    return int(index);
}

// Checks a first-to-last range, both ends included, before anything in it
// is changed: false for an empty range (first > last), error 9 naming the
// source when an end lies outside firstValid to lastValid.
inline bool checkedRange(const char *source, long long first, long long last, long long firstValid,
                         long long lastValid)
{
    if (first > last)
        return false;
    checkedIndex(source, first, firstValid, lastValid);
    checkedIndex(source, last, firstValid, lastValid);
    return true;
}

// A one-dimensional table of N elements, indices 0 to N - 1. The elements
// live on the heap so the model stays small enough for any stack, and
// start value-initialised (empty texts, zeros).
template <typename T, int N>
class FixedTable {
    static_assert(N > 0);

public:
    using value_type = T;

    explicit FixedTable(const char *name) : m_name(name), m_data(new T[N]()) {}
    FixedTable(const FixedTable &other) : m_name(other.m_name), m_data(new T[N])
    {
        std::copy(other.begin(), other.end(), m_data.get());
    }
    FixedTable &operator=(const FixedTable &other)
    {
        if (this != &other)
            std::copy(other.begin(), other.end(), m_data.get());
        return *this;
    }

    static constexpr int size() { return N; }
    static constexpr int upperBound() { return N - 1; }
    const char *name() const { return m_name; }

    // Checked access: an index outside 0 to N - 1 raises error 9.
    T &operator[](long long i) { return m_data[check(i)]; }
    const T &operator[](long long i) const { return m_data[check(i)]; }
    T &at(long long i) { return m_data[check(i)]; }
    const T &at(long long i) const { return m_data[check(i)]; }

    // Unchecked access for loops whose bounds come from size().
    T *data() { return m_data.get(); }
    const T *data() const { return m_data.get(); }
    T *begin() { return m_data.get(); }
    T *end() { return m_data.get() + N; }
    const T *begin() const { return m_data.get(); }
    const T *end() const { return m_data.get() + N; }

    void fill(const T &value) { std::fill(begin(), end(), value); }
    // Fills first to last, both included; nothing when first > last.
    void fill(long long first, long long last, const T &value)
    {
        if (first > last)
            return;
        check(first);
        check(last);
        std::fill(m_data.get() + first, m_data.get() + last + 1, value);
    }

private:
    std::size_t check(long long i) const
    {
        if (i < 0 || i >= N)
            raiseSubscriptError(m_name, i, 0, N - 1);
        return std::size_t(i);
    }

    const char *m_name;
    std::unique_ptr<T[]> m_data;
};

// A two-dimensional table, rows R0 to R0 + R - 1 by columns C0 to
// C0 + C - 1 (the astro year tables count months and days from 1).
template <typename T, int R, int C, int R0 = 0, int C0 = 0>
class FixedGrid {
    static_assert(R > 0 && C > 0);

public:
    using value_type = T;

    explicit FixedGrid(const char *name) : m_name(name), m_data(new T[R * C]()) {}
    FixedGrid(const FixedGrid &other) : m_name(other.m_name), m_data(new T[R * C])
    {
        std::copy(other.m_data.get(), other.m_data.get() + R * C, m_data.get());
    }
    FixedGrid &operator=(const FixedGrid &other)
    {
        if (this != &other)
            std::copy(other.m_data.get(), other.m_data.get() + R * C, m_data.get());
        return *this;
    }

    static constexpr int rows() { return R; }
    static constexpr int columns() { return C; }
    static constexpr int firstRow() { return R0; }
    static constexpr int lastRow() { return R0 + R - 1; }
    static constexpr int firstColumn() { return C0; }
    static constexpr int lastColumn() { return C0 + C - 1; }
    const char *name() const { return m_name; }

    T &operator()(long long row, long long column) { return m_data[check(row, column)]; }
    const T &operator()(long long row, long long column) const { return m_data[check(row, column)]; }
    T &at(long long row, long long column) { return m_data[check(row, column)]; }
    const T &at(long long row, long long column) const { return m_data[check(row, column)]; }

    void fill(const T &value) { std::fill(m_data.get(), m_data.get() + R * C, value); }

private:
    std::size_t check(long long row, long long column) const
    {
        if (row < R0 || row >= R0 + R)
            raiseSubscriptError(m_name, row, R0, R0 + R - 1);
        if (column < C0 || column >= C0 + C)
            raiseSubscriptError(m_name, column, C0, C0 + C - 1);
        return std::size_t((row - R0) * C + (column - C0));
    }

    const char *m_name;
    std::unique_ptr<T[]> m_data;
};

}  // namespace qov
