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
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <vector>
#include <type_traits>
#include <unordered_map>

namespace qov::fuzz {

namespace detail {

// Whether two regions hold the same bytes. Not through memcmp: under the
// address sanitizer its interceptor checks the shadow of both regions on
// every call, which cost more than the comparison, and coverage of this
// loop would only add noise to the fuzzer's feedback. The models are plain
// memory of their own, never poisoned.
#if defined(__clang__)
__attribute__((no_sanitize("address", "undefined", "coverage")))
#endif
inline bool sameRaw(const unsigned char *a, const unsigned char *b, std::size_t bytes)
{
    std::uint64_t differ = 0;
    std::size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        std::uint64_t x;
        std::uint64_t y;
        __builtin_memcpy(&x, a + i, 8);
        __builtin_memcpy(&y, b + i, 8);
        differ |= x ^ y;
    }
    for (; i < bytes; ++i)
        differ |= std::uint64_t(a[i] ^ b[i]);
    return differ == 0;
}

// Whether a region holds only zero bytes; uninstrumented like sameRaw.
#if defined(__clang__)
__attribute__((no_sanitize("address", "undefined", "coverage")))
#endif
inline bool zeroRaw(const unsigned char *a, std::size_t bytes)
{
    std::uint64_t set = 0;
    std::size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        std::uint64_t x;
        __builtin_memcpy(&x, a + i, 8);
        set |= x;
    }
    for (; i < bytes; ++i)
        set |= a[i];
    return set == 0;
}

// Whether n elements at a and b hold the same bytes.
template <class T>
bool sameBytes(const T *a, const T *b, std::size_t n)
{
    return sameRaw(reinterpret_cast<const unsigned char *>(a), reinterpret_cast<const unsigned char *>(b),
                   n * sizeof(T));
}

template <class T>
bool zeroBytes(const T *a, std::size_t n)
{
    return zeroRaw(reinterpret_cast<const unsigned char *>(a), n * sizeof(T));
}

constexpr std::size_t kBlock = 512;

// Which blocks of count elements at from hold only zero bytes.
template <class T>
std::vector<bool> zeroBlocksOf(const T *from, std::size_t count)
{
    std::vector<bool> zero;
    for (std::size_t at = 0; at < count; at += kBlock)
        zero.push_back(zeroBytes(from + at, std::min(kBlock, count - at)));
    return zero;
}

// Cells begin to end back to the saved state, compared in the blocks of
// kBlock cells that they fall in. A block of the saved model that holds
// only zero bytes (most blocks of the matrices) is compared with zero,
// which reads half the memory. Of a block that differs only the elements
// that differ are copied back: for texts, copying the others would only
// touch reference counts.
template <class T>
void restoreRange(T *to, const T *from, std::size_t begin, std::size_t end, const std::vector<bool> *zero)
{
    for (std::size_t at = begin; at < end;) {
        const std::size_t block = at / kBlock;
        const std::size_t n = std::min((block + 1) * kBlock, end) - at;
        if (!(zero && (*zero)[block] ? zeroBytes(to + at, n) : sameBytes(to + at, from + at, n))) {
            if constexpr (std::is_trivially_copyable_v<T>) {
                std::memcpy(static_cast<void *>(to + at), static_cast<const void *>(from + at), n * sizeof(T));
            } else {
                for (std::size_t i = at; i < at + n; ++i)
                    if (!sameBytes(to + i, from + i, 1))
                        to[i] = from[i];
            }
        }
        at += n;
    }
}

template <class T>
void restoreBlocks(T *to, const T *from, std::size_t count, const std::vector<bool> *zero)
{
    restoreRange(to, from, 0, count, zero);
}

}  // namespace detail

// The model's members by name, in the order of projectmembers.inc.
inline const std::vector<std::string_view> &memberNames()
{
    static const std::vector<std::string_view> names = {
#define QOV_MODEL_MEMBER(name) #name,
#include "projectmembers.inc"
#undef QOV_MODEL_MEMBER
    };
    return names;
}

// A member's place in that order; a name the model does not have stops
// the run, so a renamed member cannot silently drop out of a list.
inline std::size_t memberIndex(std::string_view name)
{
    const std::vector<std::string_view> &all = memberNames();
    const auto at = std::find(all.begin(), all.end(), name);
    if (at == all.end()) {
        std::fprintf(stderr, "fuzz harness: the model has no member %.*s\n", int(name.size()), name.data());
        std::abort();
    }
    return std::size_t(at - all.begin());
}

// A set of members, by their place in that order.
using MemberSet = std::vector<bool>;

inline MemberSet memberSet(std::span<const std::string_view> names)
{
    MemberSet set(memberNames().size(), false);
    for (std::string_view name : names)
        set[memberIndex(name)] = true;
    return set;
}

// Where a reader can store into a member: the first `limit` of these rows
// and, of a matrix, in each row only the cells of the first `targets`
// targets (a row is target-major, so they lead it). A table's rows are its
// elements.
struct Reach {
    std::vector<int> rows;
    int targets = 0;
    std::size_t limit = SIZE_MAX;

    std::span<const int> taken() const { return std::span<const int>(rows).first(std::min(limit, rows.size())); }
};

// The reach of some members, by their place in the list; a member without
// one is restored whole.
using ReachSet = std::vector<std::optional<Reach>>;

// Which blocks of each member of a saved model hold only zero bytes, by
// the member's place in the list (empty for members not kept in blocks),
// and for each matrix of that model.
struct ZeroBlocks {
    std::vector<std::vector<bool>> byIndex;
    std::unordered_map<const std::int16_t *, std::size_t> indexOfMatrix;

    const std::vector<bool> *of(const ActionMatrix &saved) const
    {
        const auto at = indexOfMatrix.find(saved.data());
        return at == indexOfMatrix.end() ? nullptr : &byIndex[at->second];
    }
};

// Which members a restore covers: the matrices, or everything else, and of
// those only the given ones. Given the saved model's zero blocks, the
// restore compares those with zero.
struct Parts {
    bool tables = true;
    bool matrices = true;
    const MemberSet *only = nullptr;
    const ZeroBlocks *zeros = nullptr;
    const ReachSet *reach = nullptr;
};

template <class T>
void restoreMember(T &to, const T &from, Parts parts, const std::vector<bool> * = nullptr, const Reach * = nullptr)
{
    if (parts.tables)
        to = from;
}

template <class T, int N>
void restoreMember(FixedTable<T, N> &to, const FixedTable<T, N> &from, Parts parts,
                   const std::vector<bool> *zero = nullptr, const Reach *reach = nullptr)
{
    if (!parts.tables)
        return;
    if (!reach) {
        detail::restoreBlocks(to.data(), from.data(), std::size_t(N), zero);
        return;
    }
    for (int element : reach->taken())
        detail::restoreRange(to.data(), from.data(), std::size_t(element), std::size_t(element) + 1, zero);
}

inline void restoreMember(ActionMatrix &to, const ActionMatrix &from, Parts parts,
                          const std::vector<bool> *zero = nullptr, const Reach *reach = nullptr)
{
    if (!parts.matrices)
        return;
    if (!reach) {
        detail::restoreBlocks(to.data(), from.data(), from.cellCount(), zero);
        return;
    }
    const std::size_t cells = std::min(std::size_t(reach->targets), std::size_t(from.targets())) * from.planes();
    for (int row : reach->taken()) {
        const std::size_t begin = std::size_t(row) * from.rowSize();
        detail::restoreRange(to.data(), from.data(), begin, begin + cells, zero);
    }
}

template <class T>
void addZeroBlocks(ZeroBlocks &zeros, const T &)
{
    zeros.byIndex.emplace_back();
}

template <class T, int N>
void addZeroBlocks(ZeroBlocks &zeros, const FixedTable<T, N> &m)
{
    zeros.byIndex.push_back(detail::zeroBlocksOf(m.data(), std::size_t(N)));
}

inline void addZeroBlocks(ZeroBlocks &zeros, const ActionMatrix &m)
{
    zeros.indexOfMatrix[m.data()] = zeros.byIndex.size();
    zeros.byIndex.push_back(detail::zeroBlocksOf(m.data(), m.cellCount()));
}

// The zero blocks of a model that is only read from from now on.
inline ZeroBlocks zeroBlocks(const ProjectData &saved)
{
    ZeroBlocks zeros;
#define QOV_MODEL_MEMBER(name) addZeroBlocks(zeros, saved.name);
#include "projectmembers.inc"
#undef QOV_MODEL_MEMBER
    return zeros;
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
    std::size_t index = 0;
    const auto reachAt = [&parts](std::size_t at) -> const Reach * {
        return parts.reach && (*parts.reach)[at] ? &*(*parts.reach)[at] : nullptr;
    };
#define QOV_MODEL_MEMBER(name)                                                                                         \
    if (!parts.only || (*parts.only)[index])                                                                           \
        restoreMember(to.name, from.name, parts, parts.zeros ? &parts.zeros->byIndex[index] : nullptr,                 \
                      reachAt(index));                                                                                 \
    ++index;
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
