// Naked and hidden subsets and the subset eliminator: the bodies, instantiated for the
// three boards (the search order is drawn in subsets.h, the eliminator's layout in
// subset_eliminator.h).
#include "techniques/subsets/subsets.h"

#include <array>
#include <bit>

#include "core/check_board.h"
#include "core/gen_board.h"
#include "core/geometry.h"
#include "core/main_board.h"
#include "techniques/common/finder.h"
#include "techniques/subsets/subset_eliminator.h"

namespace kvr {

namespace {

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

constexpr std::array<SetTable, 6> kSubsetSets = {SetTable{}, SetTable{}, makeSets(2),
                                                        makeSets(3), makeSets(4), makeSets(5)};

// The digits of a set, ascending, 0 in the positions beyond its size.
std::array<int, 5> setDigits(unsigned set) {
    std::array<int, 5> d{};
    int k = 0;
    for (int digit = 1; digit <= 9; ++digit)
        if (set >> (digit - 1) & 1) d[k++] = digit;
    return d;
}

const char* hiddenLabel(int size) { return size == 2 ? "Hidden Pair: " : "Hidden Triple: "; }

const char* nakedLabel(int size) {
    switch (size) {
        case 2: return "Naked Pair: ";
        case 3: return "Naked Triple: ";
        case 4: return "Naked Quad: ";
        default: return "Naked Quint: ";
    }
}

const char* houseWord(HouseKind kind) {
    return kind == HouseKind::Row ? "Row " : kind == HouseKind::Column ? "Column " : "Box ";
}

// The name a subset line gives its house: row letter, column 1..9, box number 0..8.
void addHouseName(LogLine& l, HouseKind kind, int cell) {
    if (kind == HouseKind::Row)
        l.row(CellRow[size_t(cell)]);
    else if (kind == HouseKind::Column)
        l.col(CellCol[size_t(cell)]);
    else
        l.number(CellBox[size_t(cell)]);
}

// The member test on a digit mask: no candidate of the cell lies outside the set.
template <SolverBoard B> bool exclusiveOf(const B& b, unsigned set, int cell) {
    return (unsigned(b.mask(cell)) & 511u & ~set) == 0;
}

}  // namespace

namespace subset_log {

void nakedSubset(LogLine& l, int size, HouseKind kind, int houseCell, DigitMask digits) {
    l.add(nakedLabel(size)).add(houseWord(kind));
    addHouseName(l, kind, houseCell);
    l.add(" => Removed candidates ").digitList(digits.bits).add(" from cells");
}

void uniqueRectangle3(LogLine& l, bool namesRow, int houseCell, int d1, int d2) {
    l.add("Unique Rectangle: Type 3 => ");
    if (namesRow) l.row(houseCell / 9).add(" => ");
    l.add("Removed candidates ").number(d1).add(" and/or ").number(d2).add(" from cells");
}

}  // namespace subset_log

template <SolverBoard B>
int removeFromHouse(B& b, HouseKind kind, int houseCell, DigitMask digits, CellSet spared, std::array<int, 9>& lost) {
    if (houseCell < 0 || houseCell > 80) return 0;
    const int unit = int(kind);
    if (unit < 1 || unit > 3) return 0;
    const int r = houseCell / 9, c = houseCell % 9;
    const auto& cells = HouseCells[size_t(unit == 1 ? r : unit == 2 ? 9 + c : 18 + CellBox[size_t(houseCell)])];
    int n = 0;
    for (int i = 0; i < 9; ++i) {
        const int cell = cells[size_t(i)];
        if (spared.has(cell)) continue;
        bool any = false;
        for (int d = 1; d <= 9; ++d)
            if (digits.has(d)) any |= bool(b.removeCandidate(d, cell));
        if (any) lost[size_t(n++)] = cell;
    }
    return n;
}

template <SolverBoard B>
bool candidatesWithin(const B& b, int d1, int d2, int d3, int d4, int d5, int size, int cell) {
    if (size < 2 || size > 5) return true;
    const int digits[5] = {d1, d2, d3, d4, d5};
    unsigned set = 0;
    for (int k = 0; k < size; ++k)
        if (digits[k] >= 1 && digits[k] <= 9) set |= 1u << (digits[k] - 1);
    return exclusiveOf(b, set, cell);
}

namespace {

// The search with its kind and size fixed at compile time (one instance per step).
// `literal` = false skips the units and sets that cannot have `size` members; true tries
// every set as the technique is written (the reference the tests hold the other to).
template <bool naked, int size, SolverBoard B, bool literal = false> bool searchSubsets(B& b) {
    const SetTable& table = kSubsetSets[size];

    for (int u = 0; u < 27; ++u) {
        const auto& unit = HouseCells[size_t(u)];
        const HouseKind kind = HouseKind(u / 9 + 1);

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

        // Cells that can be members at all: naked, the empty cells with at most `size`
        // candidates (a member's candidates lie within the set); hidden, every cell, but
        // only digits shown in 1..size cells can be in a set (a digit shown in more cells
        // makes more members than the set has digits). Fewer than `size` of them: no set
        // of the unit has `size` members.
        //   masks[i]   the candidates of the unit's cell i
        //   shownAt[d] the unit positions showing digit d (bit i: cell i)
        std::array<unsigned, 9> masks{};
        std::array<unsigned, 10> shownAt{};
        for (int i = 0; i < 9; ++i) {
            masks[size_t(i)] = unsigned(b.mask(unit[i])) & 511u;
            if (!naked)
                for (unsigned w = masks[size_t(i)]; w; w &= w - 1) shownAt[size_t(std::countr_zero(w) + 1)] |= 1u << i;
        }
        unsigned possible = 0;  // naked: unit positions; hidden: digits
        if (naked) {
            for (int i = 0; i < 9; ++i)
                if (b.value(unit[i]) == 0 && BitCount[masks[size_t(i)]] <= size) possible |= 1u << i;
        } else {
            for (int digit = 1; digit <= 9; ++digit) {
                const int shown = BitCount[shownAt[size_t(digit)]];
                if (shown >= 1 && shown <= size) possible |= 1u << (digit - 1);
            }
        }
        if (literal) possible = naked ? 511u : usable;
        if (BitCount[possible] < size) continue;

        for (int s = 0; s < table.count; ++s) {
            const unsigned set = table.sets[s];
            if (set & ~usable) continue;
            if (!naked && (set & ~possible)) continue;

            // The member positions: naked, the possible empty cells within the set; hidden,
            // the cells showing a digit of the set.
            unsigned at = 0;
            if (naked) {
                for (unsigned w = possible; w; w &= w - 1) {
                    const int i = std::countr_zero(w);
                    if (b.value(unit[i]) == 0 && (masks[size_t(i)] & ~set) == 0) at |= 1u << i;
                }
            } else {
                for (unsigned w = set; w; w &= w - 1) at |= shownAt[size_t(std::countr_zero(w) + 1)];
            }
            if (BitCount[at] != size) continue;
            std::array<int, 9> members{};
            int n = 0;
            for (unsigned w = at; w; w &= w - 1) members[size_t(n++)] = unit[std::countr_zero(w)];
            if (n != size) continue;

            const std::array<int, 5> d = setDigits(set);
            bool found = false;
            if (naked) {
                CellSet spared;
                for (int k = 0; k < size; ++k) spared.add(members[size_t(k)]);
                const DigitMask digits{uint16_t(set)};
                found = eliminateFromHouse(b, kind, members[0], digits, spared, [&](LogLine& l) {
                    subset_log::nakedSubset(l, size, kind, members[0], digits);
                });
            } else {
                for (int k = 0; k < size; ++k)
                    for (int digit = 1; digit <= 9; ++digit)
                        if (!(set >> (digit - 1) & 1)) found |= bool(b.removeCandidate(digit, members[k]));
            }
            if (!found) continue;

            if (hintModeExit(b, [&](HintRecord& h) {
                    h.setTechnique(HintTech::Subset);
                    h.HintKind = naked ? int(kind) : -int(kind);
                    if (kind == HouseKind::Row) h.HintRow = unit[0] / 9;
                    if (kind == HouseKind::Column) h.HintCol = unit[0] % 9;
                    if (kind == HouseKind::Box) h.HintCell = unit[0];
                    h.HintCountA = size;
                    h.HintCountB = size;
                    for (int k = 0; k < size; ++k) {
                        h.HintListA[size_t(k + 1)] = members[size_t(k)];
                        h.HintListB[size_t(k + 1)] = d[size_t(k)];
                    }
                }))
                return true;
            if (!naked)
                logLine(b, [&](LogLine& l) {
                    l.add(hiddenLabel(size)).add(houseWord(kind));
                    addHouseName(l, kind, unit[0]);
                    l.add(" => Kept candidates ").digitList(set).add(" in cells");
                    for (int k = 0; k < size; ++k) l.add(' ').cell(members[size_t(k)]);
                    l.crlf();
                });
            b.raiseLevel(3);
            return true;
        }
    }
    return false;
}

}  // namespace

template <SolverBoard B> bool NakedHidden(B& b, bool naked, int size) {
    if (naked) {
        switch (size) {
            case 2: return searchSubsets<true, 2>(b);
            case 3: return searchSubsets<true, 3>(b);
            case 4: return searchSubsets<true, 4>(b);
            case 5: return searchSubsets<true, 5>(b);
            default: return false;
        }
    }
    switch (size) {
        case 2: return searchSubsets<false, 2>(b);
        case 3: return searchSubsets<false, 3>(b);
        default: return false;
    }
}

template <SolverBoard B> bool NakedHiddenLiteral(B& b, bool naked, int size) {
    if (naked) {
        switch (size) {
            case 2: return searchSubsets<true, 2, B, true>(b);
            case 3: return searchSubsets<true, 3, B, true>(b);
            case 4: return searchSubsets<true, 4, B, true>(b);
            case 5: return searchSubsets<true, 5, B, true>(b);
            default: return false;
        }
    }
    switch (size) {
        case 2: return searchSubsets<false, 2, B, true>(b);
        case 3: return searchSubsets<false, 3, B, true>(b);
        default: return false;
    }
}

template <SolverBoard B> bool NakedPair(B& b) { return searchSubsets<true, 2>(b); }
template <SolverBoard B> bool NakedTriple(B& b) { return searchSubsets<true, 3>(b); }
template <SolverBoard B> bool HiddenPair(B& b) { return searchSubsets<false, 2>(b); }
template <SolverBoard B> bool NakedQuad(B& b) { return searchSubsets<true, 4>(b); }
template <SolverBoard B> bool HiddenTriple(B& b) { return searchSubsets<false, 3>(b); }
template <SolverBoard B> bool NakedQuint(B& b) { return searchSubsets<true, 5>(b); }

#define KVR_INSTANTIATE(B)                                                                                  \
    template bool NakedHidden<B>(B & b, bool naked, int size);                                              \
    template bool NakedHiddenLiteral<B>(B & b, bool naked, int size);                                       \
    template bool NakedPair<B>(B & b);                                                                      \
    template bool NakedTriple<B>(B & b);                                                                    \
    template bool HiddenPair<B>(B & b);                                                                     \
    template bool NakedQuad<B>(B & b);                                                                      \
    template bool HiddenTriple<B>(B & b);                                                                   \
    template bool NakedQuint<B>(B & b);                                                                     \
    template bool candidatesWithin<B>(const B& b, int d1, int d2, int d3, int d4, int d5, int size, int cell); \
    template int removeFromHouse<B>(B & b, HouseKind kind, int houseCell, DigitMask digits, CellSet spared,  \
                                    std::array<int, 9>& lost);
KVR_INSTANTIATE(MainBoard)
KVR_INSTANTIATE(CheckBoard)
KVR_INSTANTIATE(GenBoard)
#undef KVR_INSTANTIATE

}  // namespace kvr
