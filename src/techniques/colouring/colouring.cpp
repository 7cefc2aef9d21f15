/*
 * Finds simple-colouring and multi-colouring eliminations one digit at a time. census takes a
 * snapshot of the candidate masks. buildChains turns that snapshot into a list of cells in
 * conjugate pairs and two-colours each connected chain. SimpleColors then tests each chain for a
 * wrap and then a trap. MultiColors sets sight flags between two chains and chooses either a
 * contradiction row from kContradictions or type-2 attempts. One Chains object is reused for every
 * digit, so buildChains must reset all of its state before filling it.
 */
#include "techniques/colouring/colouring.h"

#include <array>
#include <cstdint>
#include <string>

#include "core/check_board.h"
#include "core/gen_board.h"
#include "core/geometry.h"
#include "core/main_board.h"
#include "core/solve_log.h"
#include "techniques/common/common_peer.h"

namespace kvr {

namespace {

// The conjugate pairs and the coloured chain list of one digit.
struct Chains {
    // int8_t is wide enough because cells run 0..80 and the list holds at most 54 entries.
    std::array<int8_t, 81> cell{};    // list position -> cell
    std::array<int8_t, 81> colour{};  // list position -> colour, 0 = none
    std::array<int8_t, 81> pos{};     // cell -> list position, -1 = not listed
    // Stays -1 when the digit has no conjugate pair, which makes every loop over 0..last run zero
    // times.
    int last = -1;                    // last used position
    int chainCount = 0;

    // Pair of house h (0..8 rows, 9..17 columns, 18..26 boxes); -1 when none.
    std::array<std::array<int8_t, 2>, 27> pair{};

    // Callers pass a listed cell of that house. Because that cell holds the digit, it is one of
    // the pair's two cells whenever the house has a pair, so the other cell is returned.
    int partner(int house, int c) const {
        const auto& p = pair[size_t(house)];
        if (p[0] < 0) return -1;
        return p[0] == c ? p[1] : p[0];
    }
};

// Builds the chain list of digit d from candidate masks (bit d-1) and colours it.
// Returns false when the digit has no conjugate pair.
bool buildChains(const std::array<uint16_t, 81>& masks, int d, Chains& ch) {
    // The masks use bit d-1, so digit 1 is bit 0 and digit 9 is bit 8.
    const uint16_t bit = uint16_t(1u << (d - 1));
    ch.pos.fill(-1);
    ch.colour.fill(0);
    ch.last = -1;
    ch.chainCount = 0;
    // Houses in the order row 0, column 0, box 0, row 1, ...
    for (int i = 0; i < 9; ++i) {
        for (const int house : {i, 9 + i, 18 + i}) {
            auto& p = ch.pair[size_t(house)];
            // Cleared for every house on every call, so a pair left from the previous digit can
            // never be read by partner().
            p = {-1, -1};
            int n = 0;
            for (const int8_t c : HouseCells[size_t(house)])
                if (masks[size_t(c)] & bit) ++n;
            if (n != 2) continue;
            int k = 0;
            for (const int8_t c : HouseCells[size_t(house)]) {
                if (!(masks[size_t(c)] & bit)) continue;
                p[size_t(k++)] = c;
                // A cell that sits in a row pair and also a box pair is appended only once, so
                // pos[] maps each cell to a single entry.
                if (ch.pos[size_t(c)] < 0) {
                    ch.cell[size_t(++ch.last)] = c;
                    ch.pos[size_t(c)] = int8_t(ch.last);
                }
            }
        }
    }
    if (ch.last < 0) return false;

    ch.colour[0] = 1;
    ch.chainCount = 1;
    // The list has last+1 entries and entry 0 is already coloured, so last entries are still
    // uncoloured.
    int uncoloured = ch.last;
    while (uncoloured > 0) {
        bool changed = false;
        for (int i = 1; i <= ch.last; ++i) {
            if (ch.colour[size_t(i)] != 0) continue;
            const int c = ch.cell[size_t(i)];
            for (const int house : {int(CellRow[size_t(c)]), 9 + CellCol[size_t(c)], 18 + CellBox[size_t(c)]}) {
                const int q = ch.partner(house, c);
                if (q < 0) continue;
                const int j = ch.pos[size_t(q)];
                const int cj = ch.colour[size_t(j)];
                if (cj <= 0) continue;
                // Gives the partner's opposite colour within the same chain, for example 3 becomes
                // 4 and 4 becomes 3.
                ch.colour[size_t(i)] = int8_t(cj % 2 ? cj + 1 : cj - 1);
                changed = true;
                --uncoloured;
                // Only the first coloured partner, in the order row, column, box, sets the colour.
                break;
            }
        }
        // Sweeps repeat while colour keeps spreading. A new chain is seeded only after a sweep
        // that coloured nothing.
        if (changed || uncoloured == 0) continue;
        ++ch.chainCount;
        --uncoloured;
        for (int j = 0; j <= ch.last; ++j)
            if (ch.colour[size_t(j)] == 0) {
                // Seeds the first uncoloured entry with an odd colour. For example, a third chain
                // gets colour 5 and its partners get 6.
                ch.colour[size_t(j)] = int8_t(2 * ch.chainCount - 1);
                break;
            }
    }
    return true;
}

// Snapshot taken before any search, so removals made during this call do not change the chains
// being examined.
template <SolverBoard B> std::array<uint16_t, 81> census(const B& b) {
    std::array<uint16_t, 81> m{};
    for (int c = 0; c < 81; ++c) m[size_t(c)] = uint16_t(b.mask(c) & 511);
    return m;
}

bool shareHouse(int x, int y) {
    return CellRow[size_t(x)] == CellRow[size_t(y)] || CellCol[size_t(x)] == CellCol[size_t(y)] ||
           CellBox[size_t(x)] == CellBox[size_t(y)];
}

// Lists the entries of chain g into the hint lists: colour `colourA` into list A,
// the chain's other colour into list B.
void listChain(HintRecord& h, const Chains& ch, int g, int colourA) {
    // Picks the other colour of chain g, for example g=2 with colourA=3 gives colourB=4.
    const int colourB = colourA == 2 * g - 1 ? 2 * g : 2 * g - 1;
    h.HintCountA = 0;
    h.HintCountB = 0;
    for (int k = 0; k <= ch.last; ++k) {
        if (ch.colour[size_t(k)] == colourA)
            HintRecord::push(h.HintListA, h.HintCountA, ch.cell[size_t(k)]);
        else if (ch.colour[size_t(k)] == colourB)
            HintRecord::push(h.HintListB, h.HintCountB, ch.cell[size_t(k)]);
    }
}

// In hint mode this only fills the hint record and returns. Otherwise it removes d from every
// entry of the wrapped colour.
template <SolverBoard B> void applyWrap(B& b, const Chains& ch, int d, int g, int colour, int x1, int x2) {
    if constexpr (B::kHasHintMode) {
        if (b.hintMode()) {
            HintRecord& h = b.hint;
            listChain(h, ch, g, colour);
            h.HintTechnique = 21;
            h.HintNumber = d;
            h.HintCell = x1;
            h.HintKind = x2;
            return;
        }
    }
    bool logs = false;
    if constexpr (B::kWritesLog) logs = b.logging();
    std::string line;
    if (logs) {
        line = "Simple Colors - Color Wrap: X1=" + cellName(x1) + " X2=" + cellName(x2) + " => Candidate " +
               digitText(d) + " removed from cells";
    }
    for (int k = 0; k <= ch.last; ++k) {
        if (ch.colour[size_t(k)] != colour) continue;
        const int c = ch.cell[size_t(k)];
        // Uses the result of removeCandidate, so only cells that actually lost the digit are named
        // in the log.
        if (b.removeCandidate(d, c) && logs) line += " " + cellName(c);
    }
    if (logs) {
        line += CRLF;
        b.AddText(line);
    }
    b.raiseLevel(5);
}

// --- multi-colouring -------------------------------------------------------------

// The row of the decision table that applies to a set of flags (bit 0 Sees13,
// bit 1 Sees14, bit 2 Sees23, bit 3 Sees24).
struct Contradiction {
    // Bit layout: bit 0 Sees13, bit 1 Sees14, bit 2 Sees23, bit 3 Sees24.
    int flags;          // the flags the row needs
    bool isDouble;
    int role[4];        // per group 1..4: 0 false (removed), 1 true (placed), 2 only listed
};
constexpr int kF = 0, kT = 1, kL = 2;
// The first row whose flags are all present is used, and the three-flag rows come first. So a set
// such as 0b0111 takes double row 0 and not the single row 0b0011.
constexpr Contradiction kContradictions[8] = {
    {0b0111, true, {kF, kT, kF, kT}},   // 13 14 23
    {0b1011, true, {kF, kT, kT, kF}},   // 13 14 24
    {0b1101, true, {kT, kF, kF, kT}},   // 13 23 24
    {0b1110, true, {kT, kF, kT, kF}},   // 14 23 24
    {0b0011, false, {kF, kT, kL, kL}},  // 13 14
    {0b1100, false, {kT, kF, kL, kL}},  // 23 24
    {0b0101, false, {kL, kL, kF, kT}},  // 13 23
    {0b1010, false, {kL, kL, kT, kF}},  // 14 24
};

// Group 1..4 of a list entry for the chain pair (g1, g2); 0 for another chain.
int groupOf(int colour, int g1, int g2) {
    // For example, with g1=1 and g2=3, colours 1 and 2 give groups 1 and 2, colours 5 and 6 give
    // groups 3 and 4, and colour 3 gives 0.
    if (colour == 2 * g1 - 1) return 1;
    if (colour == 2 * g1) return 2;
    if (colour == 2 * g2 - 1) return 3;
    if (colour == 2 * g2) return 4;
    return 0;
}

template <SolverBoard B> int applyContradiction(B& b, const Chains& ch, int d, int g1, int g2, const Contradiction& row) {
    const bool hint = b.hintMode();
    bool logs = false;
    if constexpr (B::kWritesLog) logs = !hint && b.logging();
    std::string line;
    if (logs) {
        line = row.isDouble ? "Multi Coloring: Double Contradiction in Chains"
                            : "Multi Coloring: Single Contradiction in Chains";
        line += " => Candidate " + digitText(d) + " removed (-cell) or placed (+cell) from/in cell(s)";
    }
    HintRecord* h = nullptr;
    if constexpr (B::kHasHintMode) {
        h = &b.hint;
        h->HintCountA = 0;
        h->HintCountB = 0;
    }
    // The row Sees13, Sees23, Sees24 announces its placements before the first group-1 cell.
    const bool announce = row.flags == 0b1101;
    int placed = 0;
    for (int x = 0; x <= ch.last; ++x) {
        const int grp = groupOf(ch.colour[size_t(x)], g1, g2);
        if (grp == 0) continue;
        const int c = ch.cell[size_t(x)];
        // Codes the group into the hint entry, for example cell 10 in group 3 becomes 10 + 162 =
        // 172.
        const int entry = c + 81 * (grp - 1);
        switch (row.role[grp - 1]) {
            case kF:
                if (b.removeCandidate(d, c) && logs) line += " -" + cellName(c);
                if (h) HintRecord::push(h->HintListA, h->HintCountA, entry);
                break;
            case kT:
                // Placements happen only outside hint mode. The entry is still listed in B in
                // either mode.
                if (!hint) {
                    if (logs && announce && grp == 1 && placed == 0)
                        line += " => Candidate " + digitText(d) + " placed in cell(s)";
                    ++placed;
                    b.placeFound(d, c);
                    if (logs) line += " +" + cellName(c);
                }
                if (h) HintRecord::push(h->HintListB, h->HintCountB, entry);
                break;
            default:
                if (h) HintRecord::push(h->HintListB, h->HintCountB, entry);
                break;
        }
    }
    // Hint mode reports a find with 0, whatever was placed.
    if (hint) {
        if constexpr (B::kHasHintMode) {
            b.hint.HintTechnique = 22;
            b.hint.HintNumber = d;
        }
        return 0;
    }
    if (logs) {
        line += CRLF;
        b.AddText(line);
    }
    b.raiseLevel(6);
    // The caller gets the count of placeFound calls, which is greater than 0 whenever a true group
    // was placed.
    return placed;
}

// The type-2 attempts of one flag; true on a find.
template <SolverBoard B> bool typeTwo(B& b, const Chains& ch, int d, int g1, int g2, int firstEnd, int secondEnd) {
    // List A receives every entry of both chains. Slots 1 and 2 of list B are rewritten with the
    // ends of each pair tried.
    HintRecord* h = nullptr;
    if constexpr (B::kHasHintMode) {
        h = &b.hint;
        h->HintCountA = 0;
        h->HintCountB = 2;
        for (int k = 0; k <= ch.last; ++k) {
            const int grp = groupOf(ch.colour[size_t(k)], g1, g2);
            if (grp) HintRecord::push(h->HintListA, h->HintCountA, ch.cell[size_t(k)] + 81 * (grp - 1));
        }
    }
    // Tries every firstEnd entry against every secondEnd entry in list order. The first pair whose
    // common peers lose the digit ends the search.
    for (int x = 0; x <= ch.last; ++x) {
        if (groupOf(ch.colour[size_t(x)], g1, g2) != firstEnd) continue;
        const int cx = ch.cell[size_t(x)];
        if (h) h->HintListB[1] = cx + 81 * (firstEnd - 1);
        for (int y = 0; y <= ch.last; ++y) {
            if (groupOf(ch.colour[size_t(y)], g1, g2) != secondEnd) continue;
            const int cy = ch.cell[size_t(y)];
            if (h) h->HintListB[2] = cy + 81 * (secondEnd - 1);
            if (!eliminateCommonPeers(b, d, cx, cy, PeerLogForm::Line,
                                      [&](LogLine& l) { peer_log::multiColoring(l, cx, cy, d); }))
                continue;
            if (b.hintMode()) {
                if constexpr (B::kHasHintMode) {
                    b.hint.HintTechnique = 23;
                    b.hint.HintNumber = d;
                }
            } else {
                b.raiseLevel(6);
            }
            return true;
        }
    }
    return false;
}

}  // namespace

// Returns true after the first wrap or trap found, looking at digits 1..9 and chains in order.
template <SolverBoard B> bool SimpleColors(B& b) {
    const auto masks = census(b);
    Chains ch;
    for (int d = 1; d <= 9; ++d) {
        if (!buildChains(masks, d, ch)) continue;
        for (int g = 1; g <= ch.chainCount; ++g) {
            const int odd = 2 * g - 1, even = 2 * g;
            // Wrap: two entries of one colour sharing a house.
            for (int a = 0; a < ch.last; ++a) {
                const int ca = ch.colour[size_t(a)];
                if (ca != odd && ca != even) continue;
                for (int bb = a + 1; bb <= ch.last; ++bb) {
                    if (ch.colour[size_t(bb)] != ca) continue;
                    if (!shareHouse(ch.cell[size_t(a)], ch.cell[size_t(bb)])) continue;
                    applyWrap(b, ch, d, g, ca, ch.cell[size_t(a)], ch.cell[size_t(bb)]);
                    return true;
                }
            }
            // Trap: entries of opposite colours, handed to the eliminator.
            for (int a = 0; a < ch.last; ++a) {
                const int ca = ch.colour[size_t(a)];
                if (ca != odd && ca != even) continue;
                // The trap pairs each entry with later entries of the same chain's opposite
                // colour.
                const int other = ca == odd ? even : odd;
                for (int bb = a + 1; bb <= ch.last; ++bb) {
                    if (ch.colour[size_t(bb)] != other) continue;
                    const int x1 = ch.cell[size_t(a)], x2 = ch.cell[size_t(bb)];
                    if (!eliminateCommonPeers(b, d, x1, x2, PeerLogForm::Line,
                                              [&](LogLine& l) { peer_log::colorTrap(l, x1, x2, d); }))
                        continue;
                    if constexpr (B::kHasHintMode) {
                        if (b.hintMode()) {
                            // The trap hint always puts the odd colour in list A, whichever colour
                            // a has.
                            listChain(b.hint, ch, g, odd);
                            b.hint.HintTechnique = 12;
                            b.hint.HintNumber = d;
                            b.hint.HintCell = x1;
                            b.hint.HintKind = x2;
                            return true;
                        }
                    }
                    b.raiseLevel(5);
                    return true;
                }
            }
        }
    }
    return false;
}

// Returns -1 when nothing is found, 0 after a type-2 find, or otherwise the result of
// applyContradiction.
template <SolverBoard B> int MultiColors(B& b) {
    const auto masks = census(b);
    Chains ch;
    // Type-2 attempts by flag: the end groups (first chain, second chain).
    static constexpr int kEnds[4][2] = {{2, 4}, {2, 3}, {1, 4}, {1, 3}};
    for (int d = 1; d <= 9; ++d) {
        if (!buildChains(masks, d, ch) || ch.chainCount < 2) continue;
        for (int g1 = 1; g1 < ch.chainCount; ++g1) {
            for (int g2 = g1 + 1; g2 <= ch.chainCount; ++g2) {
                int flags = 0;
                for (int x = 0; x <= ch.last; ++x) {
                    const int gx = groupOf(ch.colour[size_t(x)], g1, g2);
                    if (gx != 1 && gx != 2) continue;
                    for (int y = 0; y <= ch.last; ++y) {
                        if (y == x || !shareHouse(ch.cell[size_t(x)], ch.cell[size_t(y)])) continue;
                        const int gy = groupOf(ch.colour[size_t(y)], g1, g2);
                        if (gy != 3 && gy != 4) continue;
                        // Bit index 2*(gx-1)+(gy-3): groups 1,3 give 0, 1,4 give 1, 2,3 give 2,
                        // and 2,4 give 3.
                        flags |= 1 << (2 * (gx - 1) + (gy - 3));
                        // Only the first g2 entry in list order that x sees sets a flag.
                        break;
                    }
                }
                if (flags == 0) continue;
                // With all four flags set, no row or type-2 attempt is tried, and the loop moves
                // on to the next g1.
                if (flags == 0b1111) break;
                for (const Contradiction& row : kContradictions)
                    if ((flags & row.flags) == row.flags) return applyContradiction(b, ch, d, g1, g2, row);
                for (int f = 0; f < 4; ++f) {
                    if (!(flags & (1 << f))) continue;
                    // Type-2 attempts follow flag-bit order, and a find returns 0 at once.
                    if (typeTwo(b, ch, d, g1, g2, kEnds[f][0], kEnds[f][1])) return 0;
                }
            }
        }
    }
    return -1;
}

// Explicit instantiations for the three board types, matching the declarations in colouring.h.
template bool SimpleColors<MainBoard>(MainBoard&);
template bool SimpleColors<CheckBoard>(CheckBoard&);
template bool SimpleColors<GenBoard>(GenBoard&);
template int MultiColors<MainBoard>(MainBoard&);
template int MultiColors<CheckBoard>(CheckBoard&);
template int MultiColors<GenBoard>(GenBoard&);

}  // namespace kvr
