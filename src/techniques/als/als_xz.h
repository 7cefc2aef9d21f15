#pragma once
// ALS-XZ (technique index 34, level 7), one template over the three boards.
//
// An almost locked set (ALS) is N = 2..7 unsolved cells of one house whose candidates
// together are exactly N + 1 digits. The restricted digit x links two sides (a bi-value
// cell and an ALS, or two ALSs): every side cell holding x sees every other-side cell
// holding x. Digit z is another digit of both sides; it leaves every cell that sees all
// z-holders of both sides. When z is restricted too (double linked), x leaves every
// cell that sees all x-holders, and every further digit of a set leaves every cell that
// sees all of that set's holders of it.
//
// One call makes at most one find:
//   1. the bi-value search (hint technique 32): bi-value cells X in cell order; for each
//      its partners P (unsolved peers, cell order), each tried twice with the two digits
//      of X exchanged between the two passes (the exchange carries over to the next
//      partner); groups 1 (P's column, P in X's row), 2 (P's row, P in X's column),
//      3 (P's box, P outside X's box); N = 2..7; combinations in lexicographic order of
//      the pool; tests z, then x, then the other digits ascending (the last two only
//      when double linked);
//   2. only when 1 found nothing, the pair search (hint technique 33): first sets by
//      base cell, candidate x of the base cell, house row/column/box, N, combination;
//      for each, second sets by base cell (holding x), house (where a pool rule lets
//      its x-holders see all of the first set's), N, combination; then z ascending with
//      the z test, the x test and the other digits (first set before second) in turn.
//
// Search data:
//   Snapshot.masks[c]      candidates of c (bit d-1), taken once per call; 0 for a filled cell
//   Snapshot.holders[d]    the cells holding d, as an 81-bit CellSet
//   Snapshot.holderPos[d][h]  the house positions (0..8) of d's holders in house h
//   Peers of a cell        an 81-bit CellSet; the common-sight test is the AND of the
//                          holders' peer sets with the holders of the digit
//   AlsList[cell][house]   the ALSs that start at `cell` in its row/column/box, in
//                          enumeration order (N ascending, then combination); the pair
//                          search walks these lists instead of forming every
//                          combination, and skips a set with an excluded cell, which
//                          keeps the order of the literal search (filtering a pool keeps
//                          the order of its combinations)
//
// The board does not change while a search runs (the hint busy flag refuses board
// changes during its yields), so the searches read the snapshot only.
//
// Board differences (traits):
//   main       in hint mode a bi-value find fills the hint record (technique 32) and a
//              pair find is left in it (technique 33); otherwise the find is applied,
//              logged in one line and the level raised to 7.
//   checker    every find applied and logged; level CheckRatedLevel.
//   generator  every find applied, no log.
// A pair find travels through the board's tip record (tipRecord(): the main window's
// hint record, the checker's CheckTipRecord, the generator's AlsTip), written in every
// mode and applied from there.
// Removal groups that find no holder of their digit remove nothing.
#include <array>
#include <cstdint>

#include "core/board.h"
#include "core/hint_record.h"

namespace kvr {

namespace als {

// An 81-bit cell set: cells 0..63 in lo, 64..80 in hi.
struct CellSet {
    uint64_t lo = 0, hi = 0;
    constexpr void add(int c) {
        if (c < 64)
            lo |= uint64_t(1) << c;
        else
            hi |= uint64_t(1) << (c - 64);
    }
    constexpr bool has(int c) const { return c < 64 ? (lo >> c) & 1 : (hi >> (c - 64)) & 1; }
    constexpr bool empty() const { return (lo | hi) == 0; }
    constexpr CellSet operator&(const CellSet& o) const { return {lo & o.lo, hi & o.hi}; }
    constexpr CellSet& operator&=(const CellSet& o) {
        lo &= o.lo;
        hi &= o.hi;
        return *this;
    }
    static constexpr CellSet all() { return {~uint64_t(0), (uint64_t(1) << 17) - 1}; }
    bool operator==(const CellSet&) const = default;
};

struct Snapshot {
    std::array<uint16_t, 81> masks{};
    std::array<CellSet, 10> holders{};  // index 1..9
    std::array<std::array<uint16_t, 27>, 10> holderPos{};  // [d][house]: house positions of d's holders
    explicit Snapshot(const std::array<uint16_t, 81>& m);
    bool has(int d, int c) const { return (masks[size_t(c)] >> (d - 1)) & 1; }
};

// The board's yield hook, called inside the search loops.
struct Yield {
    void (*fn)(void*) = nullptr;
    void* ctx = nullptr;
    void operator()() const {
        if (fn) fn(ctx);
    }
};

// A bi-value find, with the digits in their roles at the moment of the find.
struct BiValueFind {
    int cell = -1, x = 0, z = 0;
    int alsSize = 0, alsUnion = 0;
    std::array<int8_t, 7> als{};
    int zCount = 0;
    std::array<int8_t, 8> zCells{};  // the bi-value cell, then the ALS cells holding z
    bool doubleLinked = false;
    int xCount = 0;
    std::array<int8_t, 8> xCells{};  // double linked: the bi-value cell, then the ALS cells holding x
    int otherCount = 0;
    std::array<int8_t, 7> others{};  // double linked: the ALS's digits besides x and z, ascending
    bool operator==(const BiValueFind&) const = default;
};

// A pair find, as the tip record takes it.
struct PairFind {
    int n1 = 0, n2 = 0;
    std::array<int8_t, 7> cells1{}, cells2{};
    int x = 0, z = 0, cands1 = 0, cands2 = 0;
    bool doubleLinked = false;
    bool operator==(const PairFind&) const = default;
};

// Common-sight test: some cell outside the list holds d and sees every listed holder of d.
// A list without a holder of d answers false.
bool commonSight(const Snapshot& s, const int8_t* cells, int n, int d);

bool findBiValue(const Snapshot& s, Yield yield, BiValueFind& find);
// The pair search as the combinations come: every first and second set formed in turn.
bool findPairLiteral(const Snapshot& s, Yield yield, PairFind& find);
// The same first find from prepared ALS lists; yields once per first set.
bool findPair(const Snapshot& s, Yield yield, PairFind& find);

// Writes a pair find into a tip record (the main window's hint record, the checker's
// tip record, the generator's AlsTip); entries never past the list size.
void prepareTip(HintRecord& record, const PairFind& find);

}  // namespace als

// The finder of index 34: true when a find was made (recorded or applied).
template <SolverBoard B> bool AlsXz(B& b);

// Applies the pair find held in the board's tip record (hint record, checker's tip
// record, AlsTip): removals, log line, level. The last step of a pair find.
template <SolverBoard B> void applyAlsPair(B& b);

namespace explain {
class Writer;
void writeBiValueAlsXz(Writer& w);  // 32
void writeAlsXz(Writer& w);         // 33
}  // namespace explain

}  // namespace kvr
