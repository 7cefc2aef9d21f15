#pragma once
// Naked and hidden subsets (technique number 5, level 3), one search for all three boards.
//
//   naked  n = 2..5: n empty cells of a unit whose candidates all lie within n digits;
//                    the digits go from the unit's other cells (through eliminateFromHouse,
//                    which also writes the line)
//   hidden n = 2, 3: n digits of a unit shown in exactly n of its cells; every other
//                    candidate goes from those cells (removed and logged here)
//
// Units in search order: rows 0..8, columns 0..8, boxes 0..8 (HouseCells 0..26, whose
// cells are already in visiting order). For every unit, the digit sets d1 < ... < dn are
// tried in lexicographic order; the first set that removes something is the find.
//
// Digit sets are bit masks (bit d-1 for digit d); kSubsetSets lists them per size in
// enumeration order.
#include <array>
#include <string>

#include "core/board.h"
#include "core/geometry.h"
#include "core/hint_record.h"
#include "core/solve_log.h"
#include "techniques/subsets/subset_eliminator.h"

namespace kvr {

namespace subsets_detail {

struct SetTable {
    std::array<uint16_t, 126> sets{};
    int count = 0;
};

// All n-digit sets of 1..9 in the order of nested ascending loops.
constexpr SetTable makeSets(int n) {
    SetTable t;
    for (int m = 0; m < 512; ++m) {
        int bits = 0;
        for (int v = m; v; v >>= 1) bits += v & 1;
        if (bits == n) t.sets[t.count++] = uint16_t(m);
    }
    // Lexicographic order of the digit lists: compare the lowest differing digit.
    for (int i = 1; i < t.count; ++i)
        for (int j = i; j > 0; --j) {
            const int a = t.sets[j - 1], b = t.sets[j];
            const int low = (a ^ b) & -(a ^ b);  // lowest digit in which they differ
            if (b & low) {                        // b holds the smaller digit there: b first
                t.sets[j - 1] = uint16_t(b);
                t.sets[j] = uint16_t(a);
            } else {
                break;
            }
        }
    return t;
}

inline constexpr std::array<SetTable, 6> kSubsetSets = {SetTable{}, SetTable{}, makeSets(2),
                                                        makeSets(3), makeSets(4), makeSets(5)};

// The digits of a set, ascending, 0 in the positions beyond its size.
inline std::array<int, 5> setDigits(unsigned set) {
    std::array<int, 5> d{};
    int k = 0;
    for (int digit = 1; digit <= 9; ++digit)
        if (set >> (digit - 1) & 1) d[k++] = digit;
    return d;
}

inline const char* hiddenLabel(int size) { return size == 2 ? "Hidden Pair: " : "Hidden Triple: "; }

// The member test on a digit mask: no candidate of the cell lies outside the set.
template <SolverBoard B> bool exclusiveOf(const B& b, unsigned set, int cell) {
    return (unsigned(b.mask(cell)) & 511u & ~set) == 0;
}

}  // namespace subsets_detail

// Does the cell show no candidate outside the first `size` digits? A size outside 2..5
// tests nothing; an empty cell without candidates passes for every set.
template <SolverBoard B>
bool candidatesWithin(const B& b, int d1, int d2, int d3, int d4, int d5, int size, int cell) {
    if (size < 2 || size > 5) return true;
    const int digits[5] = {d1, d2, d3, d4, d5};
    unsigned set = 0;
    for (int k = 0; k < size; ++k)
        if (digits[k] >= 1 && digits[k] <= 9) set |= 1u << (digits[k] - 1);
    return subsets_detail::exclusiveOf(b, set, cell);
}

template <SolverBoard B>
bool NakedHidden(B& b, bool naked, int size) {
    using namespace subsets_detail;
    if (naked ? (size < 2 || size > 5) : (size < 2 || size > 3)) return false;
    const SetTable& table = kSubsetSets[size];

    for (int u = 0; u < 27; ++u) {
        const auto& unit = HouseCells[u];
        const int unitKind = u / 9 + 1;

        // Open digits (naked: not placed in the unit) or present ones (hidden: shown somewhere).
        unsigned usable = 0;
        if (naked) {
            usable = 511;
            for (int i = 0; i < 9; ++i) {
                const int v = b.value(unit[i]);
                if (v >= 1 && v <= 9) usable &= ~(1u << (v - 1));
            }
        } else {
            for (int i = 0; i < 9; ++i) usable |= unsigned(b.mask(unit[i]));
            usable &= 511;
        }

        for (int s = 0; s < table.count; ++s) {
            const unsigned set = table.sets[s];
            if (set & ~usable) continue;

            std::array<int, 9> members{};
            int n = 0;
            for (int i = 0; i < 9; ++i) {
                const int cell = unit[i];
                const bool member = naked ? b.value(cell) == 0 && exclusiveOf(b, set, cell)
                                          : (unsigned(b.mask(cell)) & set) != 0;
                if (member) members[n++] = cell;
            }
            if (n != size) continue;

            const std::array<int, 5> d = setDigits(set);
            bool found = false;
            if (naked) {
                std::array<int, 5> c{};
                for (int k = 0; k < size; ++k) c[k] = members[k];
                found = eliminateFromHouse(b, d[0], d[1], d[2], d[3], d[4], size, c[0], c[1], c[2], c[3], c[4], unitKind);
            } else {
                for (int k = 0; k < size; ++k)
                    for (int digit = 1; digit <= 9; ++digit)
                        if (!(set >> (digit - 1) & 1)) found |= bool(b.removeCandidate(digit, members[k]));
            }
            if (!found) continue;

            if constexpr (B::kHasHintMode) {
                if (b.hintMode()) {
                    HintRecord& h = b.hint;
                    h.HintTechnique = 5;
                    h.HintKind = naked ? unitKind : -unitKind;
                    if (unitKind == 1) h.HintRow = unit[0] / 9;
                    if (unitKind == 2) h.HintCol = unit[0] % 9;
                    if (unitKind == 3) h.HintCell = unit[0];
                    h.HintCountA = size;
                    h.HintCountB = size;
                    for (int k = 0; k < size; ++k) {
                        h.HintListA[k + 1] = members[k];
                        h.HintListB[k + 1] = d[k];
                    }
                    return true;
                }
            }
            if constexpr (B::kWritesLog) {
                if (!naked && b.logging()) {
                    const int first = unit[0];
                    b.AddText(std::string(hiddenLabel(size)) + unitWord(unitKind) +
                              houseName(unitKind, first / 9, first % 9, CellBox[first]) + " => Kept candidates " +
                              digitList(d.data(), size) + " in cells");
                    for (int k = 0; k < size; ++k) b.AddText(" " + cellName(members[k]));
                    b.AddText(CRLF);
                }
            }
            b.raiseLevel(3);
            return true;
        }
    }
    return false;
}

}  // namespace kvr
