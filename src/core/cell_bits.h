#pragma once
// Sets of cells as 81 bits, for searches that scan cells in ascending order: the lowest
// member of a set is the cell an ascending scan over 0..80 would meet first.
//
//   CellBits   lo bit c: cell c (0..63); hi bit c - 64: cell c (64..80)
//   PeerBits[c]   the 20 peers of c (c itself not included)
//   HouseBits[h]  the cells of house h (0-8 rows, 9-17 columns, 18-26 boxes)
//   FromBits[c]   the cells c..80 (FromBits[81] is empty)
#include <array>
#include <bit>
#include <cstdint>

#include "core/geometry.h"

namespace kvr {

struct CellBits {
    uint64_t lo = 0, hi = 0;

    static constexpr CellBits cell(int c);
    // (Written as selects rather than branches: searches call these on every step with
    // cells and sets the branch predictor cannot foresee.)
    constexpr bool has(int c) const { return ((c < 64 ? lo : hi) >> (c & 63)) & 1; }
    constexpr bool empty() const { return (lo | hi) == 0; }
    // The lowest cell of the set; 81 when it is empty.
    constexpr int first() const {
        const int low = std::countr_zero(lo), high = 64 + std::countr_zero(hi);
        return lo ? low : high < 81 ? high : 81;
    }
    constexpr int count() const { return std::popcount(lo) + std::popcount(hi); }
    constexpr void add(int c) { *this |= cell(c); }
    constexpr void remove(int c) { *this = andNot(*this, cell(c)); }

    constexpr CellBits operator&(const CellBits& o) const { return {lo & o.lo, hi & o.hi}; }
    constexpr CellBits operator|(const CellBits& o) const { return {lo | o.lo, hi | o.hi}; }
    constexpr CellBits& operator&=(const CellBits& o) {
        lo &= o.lo;
        hi &= o.hi;
        return *this;
    }
    constexpr CellBits& operator|=(const CellBits& o) {
        lo |= o.lo;
        hi |= o.hi;
        return *this;
    }
    // a without the cells of b
    static constexpr CellBits andNot(const CellBits& a, const CellBits& b) { return {a.lo & ~b.lo, a.hi & ~b.hi}; }
    bool operator==(const CellBits&) const = default;

    // Calls f(cell) for each member, ascending.
    template <class F> constexpr void forEach(F&& f) const {
        for (uint64_t w = lo; w; w &= w - 1) f(std::countr_zero(w));
        for (uint64_t w = hi; w; w &= w - 1) f(64 + std::countr_zero(w));
    }
};

namespace detail {
constexpr std::array<CellBits, 81> makeSingleBits() {
    std::array<CellBits, 81> t{};
    for (int c = 0; c < 81; ++c) t[size_t(c)] = c < 64 ? CellBits{uint64_t(1) << c, 0} : CellBits{0, uint64_t(1) << (c - 64)};
    return t;
}
inline constexpr std::array<CellBits, 81> SingleBits = makeSingleBits();
}  // namespace detail

constexpr CellBits CellBits::cell(int c) { return detail::SingleBits[size_t(c)]; }

namespace detail {
constexpr std::array<CellBits, 81> makePeerBits() {
    std::array<CellBits, 81> t{};
    for (int c = 0; c < 81; ++c)
        for (const int x : Peers[size_t(c)]) t[size_t(c)].add(x);
    return t;
}
constexpr std::array<CellBits, 27> makeHouseBits() {
    std::array<CellBits, 27> t{};
    for (int h = 0; h < 27; ++h)
        for (const int x : HouseCells[size_t(h)]) t[size_t(h)].add(x);
    return t;
}
constexpr std::array<CellBits, 82> makeFromBits() {
    std::array<CellBits, 82> t{};
    for (int c = 0; c <= 81; ++c)
        for (int x = c; x < 81; ++x) t[size_t(c)].add(x);
    return t;
}
}  // namespace detail

inline constexpr std::array<CellBits, 81> PeerBits = detail::makePeerBits();
inline constexpr std::array<CellBits, 27> HouseBits = detail::makeHouseBits();
inline constexpr std::array<CellBits, 82> FromBits = detail::makeFromBits();

}  // namespace kvr
