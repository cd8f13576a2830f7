#pragma once
// Bringing a model back to a saved state after a fuzz input. A full reset
// costs more than reading a file, and a reader of one section changes a few
// tables of a model of some forty megabytes: each table is compared in
// blocks with the saved model and only the blocks that differ are copied
// back. The two models share their texts after the first restore, so an
// untouched text compares equal byte for byte.
//
// The members come from core/projectdata.h through a list generated at
// configure time (projectmembers.inc), so a new member of the model is
// restored without anyone adding it here.

#include "core/matrix.h"
#include "core/projectdata.h"
#include "core/tables.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace qov::fuzz {

namespace detail {

// Whether n elements at a and b hold the same bytes.
template <class T>
bool sameBytes(const T *a, const T *b, std::size_t n)
{
    return std::memcmp(static_cast<const void *>(a), static_cast<const void *>(b), n * sizeof(T)) == 0;
}

template <class T>
void restoreBlocks(T *to, const T *from, std::size_t count)
{
    constexpr std::size_t kBlock = 512;
    for (std::size_t at = 0; at < count; at += kBlock) {
        const std::size_t n = std::min(kBlock, count - at);
        if (sameBytes(to + at, from + at, n))
            continue;
        if constexpr (std::is_trivially_copyable_v<T>)
            std::memcpy(static_cast<void *>(to + at), static_cast<const void *>(from + at), n * sizeof(T));
        else
            std::copy_n(from + at, n, to + at);
    }
}

}  // namespace detail

// Which members a restore covers: the matrices, or everything else.
struct Parts {
    bool tables = true;
    bool matrices = true;
};

template <class T>
void restoreMember(T &to, const T &from, Parts parts)
{
    if (parts.tables)
        to = from;
}

template <class T, int N>
void restoreMember(FixedTable<T, N> &to, const FixedTable<T, N> &from, Parts parts)
{
    if (parts.tables)
        detail::restoreBlocks(to.data(), from.data(), std::size_t(N));
}

inline void restoreMember(ActionMatrix &to, const ActionMatrix &from, Parts parts)
{
    if (parts.matrices)
        detail::restoreBlocks(to.data(), from.data(), from.cellCount());
}

template <class T>
bool sameMember(const T &a, const T &b)
{
    return a == b;
}

template <class T, int N>
bool sameMember(const FixedTable<T, N> &a, const FixedTable<T, N> &b)
{
    return std::equal(a.begin(), a.end(), b.begin());
}

template <class T, int R, int C, int R0, int C0>
bool sameMember(const FixedGrid<T, R, C, R0, C0> &a, const FixedGrid<T, R, C, R0, C0> &b)
{
    for (int r = a.firstRow(); r <= a.lastRow(); ++r)
        for (int c = a.firstColumn(); c <= a.lastColumn(); ++c)
            if (!(a(r, c) == b(r, c)))
                return false;
    return true;
}

inline bool sameMember(const ActionMatrix &a, const ActionMatrix &b)
{
    return detail::sameBytes(a.data(), b.data(), a.cellCount());
}

// The members of the model that `parts` names to what `from` holds.
inline void restoreModel(ProjectData &to, const ProjectData &from, Parts parts = {})
{
#define QOV_MODEL_MEMBER(name) restoreMember(to.name, from.name, parts);
#include "projectmembers.inc"
#undef QOV_MODEL_MEMBER
}

// The first member in which the models differ, or nullptr.
inline const char *firstDifference(const ProjectData &a, const ProjectData &b)
{
#define QOV_MODEL_MEMBER(name)                                                                                         \
    if (!sameMember(a.name, b.name))                                                                                    \
        return #name;
#include "projectmembers.inc"
#undef QOV_MODEL_MEMBER
    return nullptr;
}

}  // namespace qov::fuzz
