/*
 * Finds single-digit fish and their multi-digit variants. Each search is a template over the
 * solver board kinds, instantiated for the main, checker and generator boards at the end. Each
 * search takes its candidate masks, counts or placed values once at the start and scans its
 * patterns in a fixed order. It acts on the first pattern that removes something: it fills the
 * hint through hintModeExit, or else logs the removals and raises the board's level. Line fish
 * pick their cover lines from the LineSets tables, and MultiFish takes its four-digit sets from
 * the same table. Every search returns true after its first find and false when no pattern removes
 * anything.
 */
#include "techniques/fish/fish.h"

#include <array>
#include <bit>
#include <utility>

#include "core/check_board.h"
#include "core/gen_board.h"
#include "core/geometry.h"
#include "core/main_board.h"
#include "core/solve_log.h"
#include "techniques/common/finder.h"

namespace kvr {

namespace {

// ---------------------------------------------------------------------------
// Shared pieces

// The n-sets of 0..8 as lists, in the order of nested ascending loops.
struct LineSets {
    // One entry per set: sets[i] lists the members ascending in its first n slots and masks[i] has
    // bit m for member m. 126 = C(9,4) is the largest count needed; C(9,2) = 36 and C(9,3) = 84
    // fill fewer entries.
    std::array<std::array<int8_t, 4>, 126> sets{};
    std::array<uint16_t, 126> masks{};
    int count = 0;
};
// Walks the n-sets in lexicographic order: it records the current indices, then bumps the
// rightmost index that can still grow and resets those after it to consecutive values. For n = 2
// this gives {0,1}, {0,2}, ..., {0,8}, {1,2}, ..., {7,8}. Only n from 2 to 4 is used, which the
// four-slot idx holds.
constexpr LineSets makeLineSets(int n) {
    LineSets t;
    std::array<int, 4> idx{0, 1, 2, 3};
    for (int k = 0; k < n; ++k) idx[size_t(k)] = k;
    while (true) {
        uint16_t m = 0;
        for (int k = 0; k < n; ++k) {
            t.sets[size_t(t.count)][size_t(k)] = int8_t(idx[size_t(k)]);
            m = uint16_t(m | (1u << idx[size_t(k)]));
        }
        t.masks[size_t(t.count)] = m;
        ++t.count;
        int k = n - 1;
        while (k >= 0 && idx[size_t(k)] == 9 - n + k) --k;
        if (k < 0) break;
        ++idx[size_t(k)];
        for (int j = k + 1; j < n; ++j) idx[size_t(j)] = idx[size_t(j - 1)] + 1;
    }
    return t;
}
// Indexed by fish size; entries 0 and 1 stay empty and are never read.
constexpr std::array<LineSets, 5> kLineSets = {LineSets{}, LineSets{}, makeLineSets(2), makeLineSets(3),
                                               makeLineSets(4)};

// ---------------------------------------------------------------------------
// Line fish

struct LineFishKind {
    // Number of base lines, which is also the number of cover lines.
    int size;
    // Value written to HintTechnique on a find.
    int technique;
    // Level passed to raiseLevel after a logged find.
    int level;
    const char* name;  // as the log spells it
    bool exact;        // X-Wing: a base line's mask equals the cover set
};
// X-Wing alone demands exact masks; SwordFish and JellyFish accept base lines with fewer positions
// than their size.
constexpr LineFishKind kXWing{2, 6, 4, "X-Wing", true};
constexpr LineFishKind kSwordFish{3, 7, 4, "SwordFish", false};
constexpr LineFishKind kJellyFish{4, 13, 6, "JellyFish", false};

// The cell where line `line` meets cross line `cross`: rows when byColumns is false.
constexpr int crossing(bool byColumns, int line, int cross) { return byColumns ? 9 * cross + line : 9 * line + cross; }

// Removes d wherever a cover line crosses a line that is not a base line, recording each cell that
// actually lost it: at most (9 - size) * size cells. When anything was removed, it logs the base
// lines, each 0-based index written as one character, then the cleared cells, and returns true.
// Otherwise it writes nothing and returns false, so the caller tries the next cover set.
template <SolverBoard B>
bool removeLineFish(B& b, const LineFishKind& k, bool byColumns, const std::array<int, 4>& base,
                    const std::array<int8_t, 4>& cover, int d) {
    std::array<int, 81> removed{};
    int nRemoved = 0;
    for (int line = 0; line < 9; ++line) {
        bool isBase = false;
        for (int i = 0; i < k.size; ++i) isBase = isBase || base[size_t(i)] == line;
        if (isBase) continue;
        for (int i = 0; i < k.size; ++i) {
            const int cell = crossing(byColumns, line, cover[size_t(i)]);
            if (b.removeCandidate(d, cell)) removed[size_t(nRemoved++)] = cell;
        }
    }
    if (nRemoved == 0) return false;
    logLine(b, [&](LogLine& l) {
        l.add(k.name).add(byColumns ? " in Columns: " : " in Rows: ");
        for (int i = 0; i < k.size; ++i) {
            if (i) l.add(' ');
            l.add(byColumns ? "Column" : "Row").add(char('1' + i)).add('=').add(char('0' + base[size_t(i)]));
        }
        l.add(" => Removed candidate ").digit(d).add(" from cell(s)");
        for (int i = 0; i < nRemoved; ++i) l.add(' ').cell(removed[size_t(i)]);
        l.crlf();
    });
    return true;
}

// Searches rows first, then columns, and digits 1..9 within each. For a digit, each eligible line
// gives its position mask; for every cover set of size cross lines, the lines whose positions fit
// inside it (equal it, for X-Wing) are counted, and exactly size of them form the fish. Example,
// X-Wing on 5: rows 1 and 4 hold 5 only at columns 2 and 7, so cover {2,7} gathers exactly two
// base lines and 5 leaves columns 2 and 7 of the other rows.
template <SolverBoard B> bool lineFish(B& b, const LineFishKind& k) {
    const LineSets& sets = kLineSets[size_t(k.size)];
    std::array<int, 81> cand{};  // candidates per cell, bit d-1, read once
    // The snapshot is never refreshed; every path that removes anything returns right after.
    for (int cell = 0; cell < 81; ++cell) cand[size_t(cell)] = b.mask(cell) & 511;
    for (const bool byColumns : {false, true}) {
        for (int d = 1; d <= 9; ++d) {
            // Only lines with 1..n positions (X-Wing: exactly 2) can qualify for any cover set.
            std::array<int, 9> lines{}, masks{};
            int eligible = 0;
            for (int line = 0; line < 9; ++line) {
                int m = 0;
                // Bit x of m is set when the crossing of this line with cross line x holds d.
                for (int x = 0; x < 9; ++x) m |= ((cand[size_t(crossing(byColumns, line, x))] >> (d - 1)) & 1) << x;
                const int n = BitCount[size_t(m)];
                if (n == 0 || n > k.size || (k.exact && n != k.size)) continue;
                lines[size_t(eligible)] = line;
                masks[size_t(eligible++)] = m;
            }
            // Fewer eligible lines than the size cannot fill any cover set.
            if (eligible < k.size) continue;
            for (int s = 0; s < sets.count; ++s) {
                const int cover = sets.masks[size_t(s)];
                std::array<int, 4> base{};
                int count = 0;
                for (int e = 0; e < eligible; ++e) {
                    const int m = masks[size_t(e)];
                    // A line with positions outside the cover set cannot be a base line for it.
                    if (k.exact ? m != cover : (m & ~cover) != 0) continue;
                    // Lines past the size are still counted, so a cover set matched by too many
                    // lines is rejected below.
                    if (count < k.size) base[size_t(count)] = lines[size_t(e)];
                    ++count;
                }
                // Only exactly size base lines qualify; more or fewer skips this cover set.
                if (count != k.size) continue;
                const auto& coverLines = sets.sets[size_t(s)];
                if (!removeLineFish(b, k, byColumns, base, coverLines, d)) continue;
                // The hint lists the size * size corners of the fish, 1-based: base line i by
                // cover line j sits at index size * i + j + 1. Kind is 1 for rows, 2 for columns.
                if (hintModeExit(b, [&](HintRecord& h) {
                        h.HintKind = byColumns ? 2 : 1;
                        h.HintNumber = d;
                        h.HintTechnique = k.technique;
                        h.HintCountA = k.size * k.size;
                        for (int i = 0; i < k.size; ++i)
                            for (int j = 0; j < k.size; ++j)
                                h.HintListA[size_t(k.size * i + j + 1)] =
                                    crossing(byColumns, base[size_t(i)], coverLines[size_t(j)]);
                    }))
                    return true;
                // Reached only when hintModeExit declines, so the level rises only for a logged
                // find.
                b.raiseLevel(k.level);
                return true;
            }
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// Multi-value X-Wing

// House kind: 0 rows, 1 columns, 2 boxes; HouseCells[9 * kind + house] in scan order.
constexpr int houseOf(int kind, int cell) {
    // Boxes are numbered across each band: cell 40 (row 4, column 4) is in box 3 * 1 + 1 = 4.
    return kind == 0 ? cell / 9 : kind == 1 ? cell % 9 : 3 * (cell / 27) + (cell % 9) / 3;
}

// `literal` = true finds the two holders of each digit by scanning both houses for every
// pair of digits, as the technique is written (the reference the tests hold the other
// form to); false looks them up in a table made once per pass, and skips a first digit
// whose two holders are not both bi-value before pairing it.
template <SolverBoard B, bool literal = false> bool MultiXWingImpl(B& b) {
    // Finds two houses of one kind, each holding its own digit in exactly two bi-value cells,
    // whose four cells pair up along two cover houses of another kind as {d1,d3}, {d1,d4} in x1
    // and {d2,d3}, {d2,d4} in x2. Whichever cell of x1 takes d1, d3 then lands in p0 or p2 and d4
    // in p1 or p3. So d3 leaves the rest of cover house X and d4 the rest of Y.
    std::array<int, 81> masks{};  // bit d-1
    // counts[kind][house][d] is how many cells of the house have d as a candidate; kind follows
    // houseOf.
    std::array<std::array<std::array<int8_t, 10>, 9>, 3> counts{};  // [kind][house][digit]
    for (int cell = 0; cell < 81; ++cell) {
        const int mk = b.mask(cell) & 511;
        masks[size_t(cell)] = mk;
        for (int d = 1; d <= 9; ++d)
            if ((mk >> (d - 1)) & 1)
                for (int kind = 0; kind < 3; ++kind) ++counts[size_t(kind)][size_t(houseOf(kind, cell))][size_t(d)];
    }
    auto bivalue = [&](int cell) { return BitCount[size_t(masks[size_t(cell)])] == 2; };
    auto bit = [](int d) { return 1 << (d - 1); };
    auto stack = [](int cell) { return (cell % 9) / 3; };
    auto band = [](int cell) { return cell / 27; };
    auto row = [](int cell) { return cell / 9; };
    auto col = [](int cell) { return cell % 9; };
    auto box = [](int cell) { return 3 * (cell / 27) + (cell % 9) / 3; };

    // Pass 0 pairs rows, 1 columns, 2 boxes; each pass tries two forms, numbered 2 * pass + f + 1.
    for (int pass = 0; pass < 3; ++pass) {
        // The digits held by exactly two cells of each house, ascending.
        std::array<std::array<int8_t, 9>, 9> twice{};
        std::array<int, 9> nTwice{};
        for (int x = 0; x < 9; ++x)
            for (int d = 1; d <= 9; ++d)
                if (counts[size_t(pass)][size_t(x)][size_t(d)] == 2) twice[size_t(x)][size_t(nTwice[size_t(x)]++)] = int8_t(d);
        // holders[x][d]: the two cells of house x holding d (in house order) when it
        // holds d exactly twice.
        std::array<std::array<std::array<int8_t, 2>, 10>, 9> holders{};
        // The literal form leaves this table empty and scans both houses for each digit pair
        // instead.
        if (!literal)
            for (int x = 0; x < 9; ++x)
                for (int i = 0; i < nTwice[size_t(x)]; ++i) {
                    const int d = twice[size_t(x)][size_t(i)];
                    int n = 0;
                    for (const int cell : HouseCells[size_t(9 * pass + x)])
                        if (masks[size_t(cell)] & bit(d)) holders[size_t(x)][size_t(d)][size_t(n++)] = int8_t(cell);
                }
        for (int x1 = 0; x1 < 8; ++x1)
            for (int x2 = x1 + 1; x2 < 9; ++x2)
                for (int i1 = 0; i1 < nTwice[size_t(x1)]; ++i1) {
                    if (!literal) {
                        const auto& h1 = holders[size_t(x1)][size_t(twice[size_t(x1)][size_t(i1)])];
                        // A first digit whose holders are not both bi-value fails the four-cell
                        // check below for every d2, so it is skipped once here.
                        if (!bivalue(h1[0]) || !bivalue(h1[1])) continue;
                    }
                    for (int i2 = 0; i2 < nTwice[size_t(x2)]; ++i2) {
                        const int d1 = twice[size_t(x1)][size_t(i1)], d2 = twice[size_t(x2)][size_t(i2)];
                        // The pattern needs two different digits in its two houses.
                        if (d2 == d1) continue;
                        std::array<int, 4> p{-1, -1, -1, -1};
                        if (literal) {
                            for (const int cell : HouseCells[size_t(9 * pass + x1)])
                                if (masks[size_t(cell)] & bit(d1)) p[p[0] < 0 ? 0 : 1] = cell;
                            for (const int cell : HouseCells[size_t(9 * pass + x2)])
                                if (masks[size_t(cell)] & bit(d2)) p[p[2] < 0 ? 2 : 3] = cell;
                        } else {
                            const auto& h1 = holders[size_t(x1)][size_t(d1)];
                            const auto& h2 = holders[size_t(x2)][size_t(d2)];
                            p = {h1[0], h1[1], h2[0], h2[1]};
                        }
                        if (!bivalue(p[0]) || !bivalue(p[1]) || !bivalue(p[2]) || !bivalue(p[3])) continue;

                        for (int f = 0; f < 2; ++f) {
                            const int form = 2 * pass + f + 1;
                            int coverKind = 0;  // kind of the cover houses X and Y
                            bool fits = false;
                            switch (form) {
                                // Rows whose holders share columns pairwise; the cover houses X
                                // and Y are those two columns.
                                case 1:
                                    fits = col(p[0]) == col(p[2]) && col(p[1]) == col(p[3]);
                                    coverKind = 1;
                                    break;
                                // Rows of one band whose holders share stacks pairwise, in two
                                // different stacks; the cover houses are the boxes holding p0 with
                                // p2 and p1 with p3.
                                case 2:
                                    fits = x1 / 3 == x2 / 3 && stack(p[0]) == stack(p[2]) && stack(p[1]) == stack(p[3]) &&
                                           stack(p[0]) != stack(p[1]);
                                    coverKind = 2;
                                    break;
                                // Columns whose holders share rows pairwise; the cover houses are
                                // those two rows.
                                case 3:
                                    fits = row(p[0]) == row(p[2]) && row(p[1]) == row(p[3]);
                                    coverKind = 0;
                                    break;
                                // Columns of one stack whose holders share bands pairwise, in two
                                // different bands; the cover houses are the two boxes.
                                case 4:
                                    fits = x1 / 3 == x2 / 3 && band(p[0]) == band(p[2]) && band(p[1]) == band(p[3]) &&
                                           band(p[0]) != band(p[1]);
                                    coverKind = 2;
                                    break;
                                // Boxes whose holders share rows pairwise, in two different rows;
                                // the cover houses are those rows.
                                case 5:
                                    fits = row(p[0]) == row(p[2]) && row(p[1]) == row(p[3]) && row(p[0]) != row(p[1]);
                                    coverKind = 0;
                                    break;
                                default:  // 6
                                    // Two holders in one column give nothing to pair on. Each pair
                                    // is then sorted by column, which also reorders p for the hint
                                    // and the removals below; this is the last form, so no later
                                    // form sees the swap.
                                    if (col(p[0]) == col(p[1]) || col(p[2]) == col(p[3])) break;
                                    if (col(p[0]) > col(p[1])) std::swap(p[0], p[1]);
                                    if (col(p[2]) > col(p[3])) std::swap(p[2], p[3]);
                                    fits = col(p[0]) == col(p[2]) && col(p[1]) == col(p[3]);
                                    coverKind = 1;
                                    break;
                            }
                            if (!fits) continue;
                            // The masks fix d3 (with d1 in p1, d2 in p3) and d4 (with d1 in p2, d2 in p4).
                            const int m3 = masks[size_t(p[0])] & ~bit(d1), m4 = masks[size_t(p[1])] & ~bit(d1);
                            // Each p is bi-value, so m3 and m4 are single bits once d1 is taken
                            // out; d3 and d4 must differ and be neither d1 nor d2.
                            if (BitCount[size_t(m3)] != 1 || BitCount[size_t(m4)] != 1 || m3 == m4) continue;
                            if ((m3 | m4) & (bit(d1) | bit(d2))) continue;
                            // p2 must be exactly {d2, d3} and p3 exactly {d2, d4}.
                            if (masks[size_t(p[2])] != (bit(d2) | m3) || masks[size_t(p[3])] != (bit(d2) | m4)) continue;
                            const int d3 = std::countr_zero(unsigned(m3)) + 1, d4 = std::countr_zero(unsigned(m4)) + 1;
                            const int hx = houseOf(coverKind, p[0]), hy = houseOf(coverKind, p[1]);
                            // Each cover house already holds its digit in the two kept cells, so a
                            // count of 2 leaves nothing to clear. With d3 counted 2 in X and d4
                            // counted 3 in Y, only one cell of Y loses d4.
                            if (counts[size_t(coverKind)][size_t(hx)][size_t(d3)] <= 2 &&
                                counts[size_t(coverKind)][size_t(hy)][size_t(d4)] <= 2)
                                continue;

                            // The hint is filled before any removal. Forms 2 and 4 name the two
                            // cover boxes and forms 5 and 6 the two base boxes; forms 1 and 3
                            // leave HintRow and HintCol untouched.
                            if (hintModeExit(b, [&](HintRecord& h) {
                                    h.HintTechnique = 8;
                                    h.HintKind = form;
                                    h.HintCountB = 4;
                                    h.HintListB[1] = d1;
                                    h.HintListB[2] = d2;
                                    h.HintListB[3] = d3;
                                    h.HintListB[4] = d4;
                                    h.HintCountA = 4;
                                    for (int i = 0; i < 4; ++i) h.HintListA[size_t(i + 1)] = p[size_t(i)];
                                    if (form == 2 || form == 4) {
                                        h.HintRow = box(p[0]);
                                        h.HintCol = box(p[1]);
                                    } else if (form == 5 || form == 6) {
                                        h.HintRow = x1;
                                        h.HintCol = x2;
                                    }
                                }))
                                return true;
                            // The cells cleared of d3 in house X and of d4 in house Y.
                            std::array<std::array<int, 9>, 2> cleared{};
                            std::array<int, 2> nCleared{};
                            // Records and removes d in every cell of the cover house except the
                            // two kept ones; part 0 is house X with d3, part 1 is house Y with d4.
                            auto clear = [&](int part, int house, int d, int keepA, int keepB) {
                                for (const int cell : HouseCells[size_t(9 * coverKind + house)]) {
                                    if (cell == keepA || cell == keepB || !b.hasCandidate(d, cell)) continue;
                                    cleared[size_t(part)][size_t(nCleared[size_t(part)]++)] = cell;
                                    (void)b.removeCandidate(d, cell);  // the result is not used
                                }
                            };
                            clear(0, hx, d3, p[0], p[2]);
                            clear(1, hy, d4, p[1], p[3]);
                            // A part with nothing cleared is left out, but the " ;" separator
                            // follows part 0 even when part 1 is empty.
                            logLine(b, [&](LogLine& l) {
                                if (pass == 0)
                                    l.add("MultiValue X-Wing in rows: Row1=").row(x1).add(" Row2=").row(x2);
                                else if (pass == 1)
                                    l.add("MultiValue X-Wing in columns: Column1=").col(x1).add(" Column2=").col(x2);
                                else
                                    l.add("MultiValue X-Wing in boxes: Box1=").number(x1).add(" Box2=").number(x2);
                                l.add(" =>");
                                for (int part = 0; part < 2; ++part) {
                                    if (nCleared[size_t(part)] == 0) continue;
                                    l.add(" Removed candidate ").digit(part == 0 ? d3 : d4).add(" from cell(s)");
                                    for (int i = 0; i < nCleared[size_t(part)]; ++i) l.add(' ').cell(cleared[size_t(part)][size_t(i)]);
                                    if (part == 0) l.add(" ;");
                                }
                                l.crlf();
                            });
                            b.raiseLevel(4);
                            return true;
                        }
                    }
                }
    }
    return false;
}

// ---------------------------------------------------------------------------
// Finned X-Wing

template <SolverBoard B> bool FinnedXWingImpl(B& b) {
    // Counts per line and digit; lines are rows in the row search, columns in the column search.
    std::array<std::array<int8_t, 10>, 9> rowCount{}, colCount{};
    // Looks for a line l1 with d in exactly two cells c1, c2 in different boxes, and a line l2 of
    // another band holding d at c1 and c2 plus one or two fins, all in the box of c1 or all in the
    // box of c2. That fin box then loses d on the cover line through it, except on l2. Counts per
    // row and column are taken once here; cells are still read live.
    for (int d = 1; d <= 9; ++d)
        for (int cell = 0; cell < 81; ++cell)
            if (b.hasCandidate(d, cell)) {
                ++rowCount[size_t(cell / 9)][size_t(d)];
                ++colCount[size_t(cell % 9)][size_t(d)];
            }

    for (const bool byColumns : {false, true}) {
        const auto& count = byColumns ? colCount : rowCount;
        // (line, cross) -> cell; band of a line = line / 3 either way.
        auto at = [byColumns](int line, int cross) { return byColumns ? 9 * cross + line : 9 * line + cross; };
        auto boxAt = [&](int line, int cross) {
            const int cell = at(line, cross);
            return 3 * (cell / 27) + (cell % 9) / 3;
        };
        for (int d = 1; d <= 9; ++d)
            for (int l1 = 0; l1 < 9; ++l1) {
                // l1 must hold d exactly twice, and those two must be at c1 and c2.
                if (count[size_t(l1)][size_t(d)] != 2) continue;
                for (int c1 = 0; c1 < 8; ++c1)
                    for (int c2 = c1 + 1; c2 < 9; ++c2) {
                        if (c1 / 3 == c2 / 3 || !b.hasCandidate(d, at(l1, c1)) || !b.hasCandidate(d, at(l1, c2))) continue;
                        for (int l2 = 0; l2 < 9; ++l2) {
                            const int n = count[size_t(l2)][size_t(d)];
                            // l2 holds d three or four times, including c1 and c2, and lies in
                            // another band than l1.
                            if (n < 3 || n > 4 || !b.hasCandidate(d, at(l2, c1)) || !b.hasCandidate(d, at(l2, c2)) || l2 / 3 == l1 / 3)
                                continue;
                            const int box1 = boxAt(l2, c1), box2 = boxAt(l2, c2);

                            // Clears the fin box along cover line `cover`; positions in box order.
                            std::array<bool, 9> removed{};
                            // finBox and targets are set by clearBox and read by report; removed
                            // marks, by position 3 * i + j in the box, the cells that lost d.
                            int targets = 0, finBox = -1;
                            // Removes d from the three cells of box bx on cross line cover,
                            // skipping the one on l2, so targets stays at most 2. In hint mode
                            // those cells go straight into HintListA[1..targets], with the cover
                            // line in HintRow (columns search) or HintCol (rows search). Returns
                            // whether any cell lost d.
                            auto clearBox = [&](int bx, int cover) {
                                targets = 0;
                                finBox = bx;
                                bool any = false;
                                const int s = BoxFirstCell[size_t(bx)];
                                for (int i = 0; i < 3; ++i)
                                    for (int j = 0; j < 3; ++j) {
                                        const int p = 3 * i + j, cell = s + 9 * i + j;
                                        removed[size_t(p)] = false;
                                        const int cellCross = byColumns ? cell / 9 : cell % 9;
                                        const int cellLine = byColumns ? cell % 9 : cell / 9;
                                        if (cellCross != cover || cellLine == l2) continue;
                                        if (!b.removeCandidate(d, cell)) continue;
                                        removed[size_t(p)] = true;
                                        ++targets;
                                        if constexpr (B::kHasHintMode) {
                                            b.hint.HintListA[size_t(targets)] = cell;
                                            (byColumns ? b.hint.HintRow : b.hint.HintCol) = cover;
                                        }
                                        any = true;
                                    }
                                return any;
                            };
                            // Writes hint entries 3..6, the four corners, after clearBox has
                            // filled entries 1 and 2, so the two never overlap. The candidates are
                            // already gone when hintModeExit runs.
                            auto report = [&]() {
                                if (hintModeExit(b, [&](HintRecord& h) {
                                        h.HintTechnique = 15;
                                        h.HintKind = byColumns ? 2 : 1;
                                        h.HintNumber = d;
                                        (byColumns ? h.HintCol : h.HintRow) = l1;
                                        h.HintCountA = targets;
                                        h.HintListA[3] = at(l1, c1);
                                        h.HintListA[4] = at(l1, c2);
                                        h.HintListA[5] = at(l2, c1);
                                        h.HintListA[6] = at(l2, c2);
                                    }))
                                    return;
                                logLine(b, [&](LogLine& l) {
                                    if (byColumns)
                                        l.add("Finned X-Wing: Column1=").col(l1).add(" Column2=").col(l2);
                                    else
                                        l.add("Finned X-Wing: Row1=").row(l1).add(" Row2=").row(l2);
                                    l.add(" FinBox=").number(finBox);
                                    l.add(" => Removed candidate ").digit(d).add(" from cell(s)");
                                    const int s = BoxFirstCell[size_t(finBox)];
                                    for (int p = 0; p < 9; ++p)
                                        if (removed[size_t(p)]) l.add(' ').cell(s + 9 * (p / 3) + p % 3);
                                    l.crlf();
                                });
                                b.raiseLevel(6);
                            };

                            // With three positions the single fin must share a box with c1 or c2;
                            // with four, both fins must lie together in one of those boxes.
                            // Example, rows search, d = 7: row 1 holds 7 at columns 0 and 4, and
                            // row 6 at 0, 4 and 5. The fin at column 5 is in box 7 with column 4,
                            // so clearBox(7, 4) removes 7 from cells (7,4) and (8,4).
                            if (n == 3) {
                                for (int f = 0; f < 9; ++f) {
                                    if (f == c1 || f == c2 || !b.hasCandidate(d, at(l2, f))) continue;
                                    const int fb = boxAt(l2, f);
                                    bool found = false;
                                    if (fb == box1)
                                        found = clearBox(box1, c1);
                                    else if (fb == box2)
                                        found = clearBox(box2, c2);
                                    else
                                        continue;
                                    if (found) {
                                        report();
                                        return true;
                                    }
                                }
                            } else {
                                for (int f1 = 0; f1 < 8; ++f1)
                                    for (int f2 = f1 + 1; f2 < 9; ++f2) {
                                        if (f1 == c1 || f1 == c2 || f2 == c1 || f2 == c2) continue;
                                        if (!b.hasCandidate(d, at(l2, f1)) || !b.hasCandidate(d, at(l2, f2))) continue;
                                        const int b1 = boxAt(l2, f1), b2 = boxAt(l2, f2);
                                        if (!((b1 == box2 && b2 == box2) || (b1 == box1 && b2 == box1))) continue;
                                        const bool found = b1 == box1 ? clearBox(box1, c1) : clearBox(box2, c2);
                                        if (found) {
                                            report();
                                            return true;
                                        }
                                    }
                            }
                        }
                    }
            }
    }
    return false;
}

// ---------------------------------------------------------------------------
// MultiFish

// Writes a list as the log writes it: "a.", "a and b.", "a, b and c." + CR LF;
// item(l, k) writes the k-th entry.
template <class Item> void addLogList(LogLine& l, int n, Item item) {
    // The separator before the last entry is " and ", before any other ", "; with n = 0 only the
    // period and line end are written.
    for (int k = 0; k < n; ++k) {
        if (k > 0) l.add(k == n - 1 ? " and " : ", ");
        item(l, k);
    }
    l.add('.').crlf();
}

// For each set of four digits, truth rows are the rows where none of the four is placed and free
// columns the columns where none is placed; only 3 to 5 truth rows are tried. Each truth row
// counts four truths. Links are the empty cells where truth rows meet free columns, plus, for each
// other column, the number of the four not yet placed there. When links equal truths, area cells
// lose the four digits and link cells lose every other digit.
template <SolverBoard B> bool MultiFishImpl(B& b) {
    // Placed-digit tables: a line holds a digit when exactly one of its cells has it placed.
    // Bit d of rowHas[r] (colHas[c]): digit d is placed in exactly one cell of the line.
    std::array<int, 9> rowHas{}, colHas{};
    // A digit placed twice in a line sets no bit, so that line counts as not holding it.
    for (int d = 1; d <= 9; ++d)
        for (int line = 0; line < 9; ++line) {
            int inRow = 0, inCol = 0;
            for (int x = 0; x < 9; ++x) {
                inRow += b.value(9 * line + x) == d;
                inCol += b.value(9 * x + line) == d;
            }
            if (inRow == 1) rowHas[size_t(line)] |= 1 << d;
            if (inCol == 1) colHas[size_t(line)] |= 1 << d;
        }

    const LineSets& quads = kLineSets[4];
    for (int q = 0; q < quads.count; ++q) {
        std::array<int, 4> ds{};
        for (int k = 0; k < 4; ++k) ds[size_t(k)] = quads.sets[size_t(q)][size_t(k)] + 1;
        // quads lists four of 0..8; adding one gives the digits, and shifting the mask left puts
        // digit d at bit d to match rowHas and colHas.
        const int four = quads.masks[size_t(q)] << 1;  // bit d of the four digits
        std::array<bool, 9> truth{}, free{};
        int truthRows = 0, freeColumns = 0;
        for (int line = 0; line < 9; ++line) {
            const bool anyRow = (rowHas[size_t(line)] & four) != 0, anyCol = (colHas[size_t(line)] & four) != 0;
            truth[size_t(line)] = !anyRow;
            free[size_t(line)] = !anyCol;
            truthRows += !anyRow;
            freeColumns += !anyCol;
        }
        if (truthRows < 3 || truthRows > 5) continue;

        // Cell links: as many as there are, so the list never overruns.
        std::array<int, 81> links{};
        int cellLinks = 0;
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c)
                if (truth[size_t(r)] && free[size_t(c)] && b.value(9 * r + c) == 0) links[size_t(cellLinks++)] = 9 * r + c;
        int columnLinks = 0;
        for (int c = 0; c < 9; ++c)
            if (!free[size_t(c)])
                columnLinks += 4 - BitCount[size_t((colHas[size_t(c)] & four) >> 1)];
        // Example: 3 truth rows give 12 truths, matched by 6 link cells and 6 missing digits over
        // the other columns.
        if (4 * truthRows != cellLinks + columnLinks) continue;

        // Area cells lie in rows that hold a placed digit of the four and in columns that hold
        // one.
        auto inArea = [&](int cell) { return !truth[size_t(cell / 9)] && !free[size_t(cell % 9)]; };
        // The find needs at least one candidate to remove in the area or on a link cell.
        bool removes = false;
        for (int cell = 0; cell < 81 && !removes; ++cell)
            if (inArea(cell))
                for (const int d : ds) removes = removes || b.hasCandidate(d, cell);
        for (int i = 0; i < cellLinks && !removes; ++i)
            for (int d = 1; d <= 9; ++d)
                if (!((four >> d) & 1)) removes = removes || b.hasCandidate(d, links[size_t(i)]);
        if (!removes) continue;

        // HintListA first takes the link cells, then the empty area cells as far as push lets them
        // fit. HintCell keeps the full count of empty area cells, and HintCountA is reset to the
        // link count. HintListB holds the digits at 1..4, a flag per row at 5..13 (set for truth
        // rows) and a flag per column at 14..22 (set for free columns).
        if (hintModeExit(b, [&](HintRecord& h) {
                h.HintTechnique = 37;
                h.HintKind = 1;
                h.HintNumber = columnLinks;
                h.HintRow = truthRows;
                h.HintCol = freeColumns;
                h.HintCountA = 0;
                for (int i = 0; i < cellLinks; ++i) HintRecord::push(h.HintListA, h.HintCountA, links[size_t(i)]);
                int empty = 0;
                for (int cell = 0; cell < 81; ++cell)
                    if (inArea(cell) && b.value(cell) == 0) {
                        ++empty;
                        HintRecord::push(h.HintListA, h.HintCountA, cell);  // keeps what fits in the 50
                    }
                h.HintCell = empty;
                h.HintCountA = cellLinks;
                h.HintCountB = 4;
                for (int k = 0; k < 4; ++k) h.HintListB[size_t(k + 1)] = ds[size_t(k)];
                for (int r = 0; r < 9; ++r) h.HintListB[size_t(r + 5)] = truth[size_t(r)] ? 1 : 0;
                for (int c = 0; c < 9; ++c) h.HintListB[size_t(c + 14)] = free[size_t(c)] ? 1 : 0;
            }))
            return true;

        // Logs one line per removal before removing. The log runs: header, truths, column links,
        // area removals, link cells, link-cell removals.
        auto removeWithLine = [&](int d, int cell) {
            logLine(b, [&](LogLine& l) { l.add("Removed candidate ").digit(d).add(" from cell ").cell(cell).add('.').crlf(); });
            (void)b.removeCandidate(d, cell);  // the result is not used
        };
        logLine(b, [&](LogLine& l) {
            l.add("Multifish with candidates ").digit(ds[0]).add(", ").digit(ds[1]).add(", ").digit(ds[2]);
            l.add(" and ").digit(ds[3]).add(". ").crlf();
            std::array<int, 9> rows{}, cols{};
            int nr = 0, nc = 0;
            for (int i = 0; i < 9; ++i) {
                if (truth[size_t(i)]) rows[size_t(nr++)] = i;
                if (!free[size_t(i)]) cols[size_t(nc++)] = i;
            }
            l.number(4 * truthRows).add(" Truths are found in Rows ");
            addLogList(l, nr, [&](LogLine& x, int k) { x.row(rows[size_t(k)]); });
            l.number(columnLinks).add(" Links are found in Columns ");
            addLogList(l, nc, [&](LogLine& x, int k) { x.col(cols[size_t(k)]); });
        });
        for (int cell = 0; cell < 81; ++cell)
            if (inArea(cell))
                for (const int d : ds)
                    if (b.hasCandidate(d, cell)) removeWithLine(d, cell);
        logLine(b, [&](LogLine& l) {
            l.number(cellLinks).add(" Links are found in Cells ");
            if (cellLinks > 0)
                addLogList(l, cellLinks, [&](LogLine& x, int k) { x.cell(links[size_t(k)]); });
            else
                l.crlf();  // an empty list still ends its line
        });
        // Link cells keep only the four digits.
        for (int i = 0; i < cellLinks; ++i)
            for (int d = 1; d <= 9; ++d)
                if (!((four >> d) & 1) && b.hasCandidate(d, links[size_t(i)])) removeWithLine(d, links[size_t(i)]);
        b.raiseLevel(7);
        return true;
    }
    return false;
}

}  // namespace

// Thin wrappers that choose the fish kind or the literal flag; these are the entry points
// instantiated below.
template <SolverBoard B> bool XWing(B& b) { return lineFish(b, kXWing); }
template <SolverBoard B> bool SwordFish(B& b) { return lineFish(b, kSwordFish); }
template <SolverBoard B> bool JellyFish(B& b) { return lineFish(b, kJellyFish); }
template <SolverBoard B> bool MultiXWing(B& b) { return MultiXWingImpl(b); }
template <SolverBoard B> bool MultiXWingLiteral(B& b) { return MultiXWingImpl<B, true>(b); }
template <SolverBoard B> bool FinnedXWing(B& b) { return FinnedXWingImpl(b); }
template <SolverBoard B> bool MultiFish(B& b) { return MultiFishImpl(b); }

// Explicitly instantiates all seven searches for one board type; it is used for the main, checker
// and generator boards, then undefined.
#define KVR_FISH_FOR(Board)                          \
    template bool XWing<Board>(Board&);              \
    template bool SwordFish<Board>(Board&);          \
    template bool JellyFish<Board>(Board&);          \
    template bool MultiXWing<Board>(Board&);         \
    template bool MultiXWingLiteral<Board>(Board&);  \
    template bool FinnedXWing<Board>(Board&);        \
    template bool MultiFish<Board>(Board&);
KVR_FISH_FOR(MainBoard)
KVR_FISH_FOR(CheckBoard)
KVR_FISH_FOR(GenBoard)
#undef KVR_FISH_FOR

}  // namespace kvr
