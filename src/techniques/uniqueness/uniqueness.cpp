/*
 * Runs the uniqueness techniques on any SolverBoard: unique rectangle types 1 to 4 for each digit
 * pair and then the hidden rectangle, the avoidable rectangle in its single-cell form and then its
 * house form, and the bivalue universal grave. Each search first builds working cell lists from
 * the candidate masks, then stops at its first find. A find in hint mode fills the hint record and
 * returns; otherwise it logs, removes candidates and raises the level to 6. Unique rectangle types
 * 2 and 3 and the avoidable rectangle's house form hand removal to shared eliminators, and they
 * count only when the eliminator reports a change. The three public templates are instantiated for
 * the main, checker and generator boards at the end.
 */
#include "techniques/uniqueness/uniqueness.h"

#include <array>
#include <initializer_list>
#include <string>

#include "core/check_board.h"
#include "core/gen_board.h"
#include "core/geometry.h"
#include "core/main_board.h"
#include "core/solve_log.h"
#include "techniques/common/common_peer.h"
#include "techniques/common/finder.h"
#include "techniques/subsets/subset_eliminator.h"

namespace kvr {

namespace {

// The level every find raises the board to outside hint mode.
constexpr int kLevel = 6;

// A list of cells in ascending order with membership flags; room for the whole board.
struct CellList {
    std::array<int8_t, 81> cells{};
    std::array<bool, 81> member{};
    int count = 0;
    void add(int c) {
        cells[size_t(count++)] = int8_t(c);
        member[size_t(c)] = true;
    }
    int operator[](int k) const { return cells[size_t(k)]; }
};

// Digit 1..9 to its mask bit; for example, bit(3) is 4.
int bit(int d) { return 1 << (d - 1); }
// Only the low nine bits are kept, so the BitCount index stays within 0..511.
int count(int mask) { return BitCount[size_t(mask & 511)]; }
// The lowest digit of a mask, 0 for none.
int lowest(int mask) {
    // Returns the first digit whose bit is set; for example, mask 0b10100 gives 3.
    for (int d = 1; d <= 9; ++d)
        if (mask & bit(d)) return d;
    return 0;
}

// The given digit of a cell, 0 where the puzzle has none.
template <SolverBoard B> int givenOf(const B& b, int c) { return b.isGiven(c) ? b.value(c) : 0; }

// Always false for boards built without hint mode, so callers may test it on every board type.
template <SolverBoard B> bool inHintMode(const B& b) {
    if constexpr (B::kHasHintMode)
        return b.hintMode();
    else
        return false;
}


// Fills the main board's hint record lists.
template <SolverBoard B> void setList(B& b, bool listA, std::initializer_list<int> values, int countValue) {
    // Lists are filled from index 1, and index 0 is left as it was. The count is written from
    // countValue, not from the length of values.
    if constexpr (B::kHasHintMode) {
        auto& list = listA ? b.hint.HintListA : b.hint.HintListB;
        int k = 0;
        for (int v : values) list[size_t(++k)] = v;
        (listA ? b.hint.HintCountA : b.hint.HintCountB) = countValue;
    }
}

// ---- unique rectangle ------------------------------------------------------------

struct Floor {
    // The two floor cells in list order, so f1 comes before f2.
    int f1, f2;
    bool rowFloor;  // else a column floor
    // True when both floor cells lie in one box. Type 1 needs this, and so does the box house of
    // type 3.
    bool oneBox;
    int cross1, cross2;  // the cross columns (row floor) or rows (column floor)
};

// Whether X stands on a cross line outside the floor (two-box floor: in a floor box); its
// partner Y on the other cross line.
bool roofCell(const Floor& f, int x, int& y) {
    // For a row floor the roof line is X's row and the cross line is its column; for a column
    // floor the two are swapped.
    const int line = f.rowFloor ? CellRow[x] : CellCol[x];       // X's roof line
    const int cross = f.rowFloor ? CellCol[x] : CellRow[x];      // X's cross line
    const int floorLine = f.rowFloor ? CellRow[f.f1] : CellCol[f.f1];
    // X may not lie on the floor line, and it must lie on one of the two cross lines.
    if (line == floorLine || (cross != f.cross1 && cross != f.cross2)) return false;
    // On a two-box floor the roof must stay in the floor's boxes, so that the rectangle covers
    // exactly two boxes.
    if (!f.oneBox && CellBox[x] != CellBox[f.f1] && CellBox[x] != CellBox[f.f2]) return false;
    const int other = cross == f.cross1 ? f.cross2 : f.cross1;
    // Y lies where X's roof line meets the other cross line. For example, a row floor r2c1/r2c5
    // with X at r7c5 gives Y = r7c1.
    y = f.rowFloor ? RowColCell[line][other] : RowColCell[other][line];
    return true;
}

// Cell at position p (0..8) of X's roof line.
int roofLineCell(const Floor& f, int x, int p) { return f.rowFloor ? RowColCell[CellRow[x]][p] : RowColCell[p][CellCol[x]]; }

struct URFind {
    int kind = 0;  // 1..5
};

// HintNumber is written only when number is nonzero, so types 1 and 3 leave its earlier value in
// place.
template <SolverBoard B> void recordUR(B& b, int kind, int number, std::initializer_list<int> listA, int countA,
                                      std::initializer_list<int> listB) {
    if constexpr (B::kHasHintMode) {
        HintRecord& h = b.hint;
        h.HintTechnique = 29;
        h.HintKind = kind;
        if (number) h.HintNumber = number;
        setList(b, true, listA, countA);
        setList(b, false, listB, int(listB.size()));
    }
}

// Types 1 to 4 for one digit pair; true on a find (applied or recorded).
template <SolverBoard B> bool rectangleTypes(B& b, int d1, int d2) {
    // A cell with three candidates goes into both tri and triQuad, and one with four goes into
    // triQuad and multi. The lists stay ascending because cells are scanned 0..80.
    CellList pair, tri, triQuad, multi;
    const int both = bit(d1) | bit(d2);
    for (int c = 0; c < 81; ++c) {
        if (!b.hasCandidate(d1, c) || !b.hasCandidate(d2, c)) continue;
        const int n = count(b.mask(c));
        if (n == 2) pair.add(c);
        if (n == 3) tri.add(c);
        if (n == 3 || n == 4) triQuad.add(c);
        if (n > 3) multi.add(c);
    }
    // At least two pair cells are needed to form a floor.
    if (pair.count < 2) return false;
    const bool hint = inHintMode(b);
    for (int i = 0; i < pair.count - 1; ++i)
        for (int j = i + 1; j < pair.count; ++j) {
            // Starts as a column floor; the row-floor fields are set if the cells share a row.
            // Pairs that share neither a row nor a column are skipped.
            Floor f{pair[i], pair[j], false, false, 0, 0};
            if (CellRow[f.f1] == CellRow[f.f2]) {
                f.rowFloor = true;
                f.cross1 = CellCol[f.f1];
                f.cross2 = CellCol[f.f2];
            } else if (CellCol[f.f1] == CellCol[f.f2]) {
                f.cross1 = CellRow[f.f1];
                f.cross2 = CellRow[f.f2];
            } else {
                continue;
            }
            f.oneBox = CellBox[f.f1] == CellBox[f.f2];

            // Type 1: a third pair corner T and a fourth corner D with more candidates.
            if (f.oneBox) {
                // Type 1: a third pair cell t on a cross line closes three corners. Its diagonal
                // corner d must hold a third digit, or else the four corners could swap d1 and d2,
                // so d loses both.
                for (int k = 0; k < pair.count; ++k) {
                    if (k == i || k == j) continue;
                    const int t = pair[k];
                    const int cross = f.rowFloor ? CellCol[t] : CellRow[t];
                    if (cross != f.cross1 && cross != f.cross2) continue;
                    const int other = cross == f.cross1 ? f.cross2 : f.cross1;
                    // d is the cell on t's roof line at the other cross line.
                    const int d = f.rowFloor ? RowColCell[CellRow[t]][other] : RowColCell[other][CellCol[t]];
                    // d must hold both digits plus at least one more, so it must be in tri or
                    // multi.
                    if (!tri.member[size_t(d)] && !multi.member[size_t(d)]) continue;
                    if (hint) {
                        recordUR(b, 1, 0, {f.f1, f.f2, t, d}, 4, {d1, d2});
                        return true;
                    }
                    logLine(b, [&](LogLine& l) {
                        l.add("Unique Rectangle: Type 1 => Removed candidates ").digit(d1).add(" and ").digit(d2);
                        l.add(" from cell ").cell(d).crlf();
                    });
                    b.removeCandidate(d1, d);
                    b.removeCandidate(d2, d);
                    b.raiseLevel(kLevel);
                    return true;
                }
            }
            // Type 2: both roof cells hold the same third digit; it leaves their common peers.
            if (tri.count >= 2) {
                for (int k = 0; k < tri.count; ++k) {
                    const int x = tri[k];
                    int y = 0;
                    if (!roofCell(f, x, y) || b.mask(y) != b.mask(x)) continue;
                    // f1 holds exactly {d1, d2}, so this leaves X's single extra digit.
                    const int extra = lowest(b.mask(x) & ~b.mask(f.f1));
                    // When no common peer of X and Y loses the extra digit, the next roof cell is
                    // tried instead of returning.
                    if (!eliminateCommonPeers(b, extra, x, y, PeerLogForm::Line,
                                              [&](LogLine& l) { peer_log::uniqueRectangle2(l, extra); }))
                        continue;
                    if (hint) {
                        recordUR(b, 2, extra, {f.f1, f.f2, x, y}, 4, {d1, d2});
                        return true;
                    }
                    b.raiseLevel(kLevel);
                    return true;
                }
            }
            // Type 3: the roof's two extra digits form a naked pair with a cell P of a house.
            if (triQuad.count >= 2) {
                for (int k = 0; k < triQuad.count; ++k) {
                    const int x = triQuad[k];
                    int y = 0;
                    // Y must also hold three or four digits, and X and Y together must hold
                    // exactly four: d1, d2 and two extras.
                    if (!roofCell(f, x, y) || !triQuad.member[size_t(y)] || count(b.mask(x) | b.mask(y)) != 4) continue;
                    int e1 = 0, e2 = 0;
                    // Both cells are tri, so each gives one extra; Y's extra is taken with e1
                    // excluded. Otherwise the four-digit cell holds both extras: with pair 1,2, X
                    // = {1,2,5} and Y = {1,2,5,7} give m = {5,7}, e1 = 5 and e2 = 7.
                    if (tri.member[size_t(x)] && tri.member[size_t(y)]) {
                        e1 = lowest(b.mask(x) & ~both);
                        e2 = lowest(b.mask(y) & ~both & ~bit(e1));
                    } else {
                        const int m = (tri.member[size_t(x)] ? b.mask(y) : b.mask(x)) & ~both;
                        e1 = lowest(m);
                        e2 = lowest(m & ~bit(e1));
                    }
                    const int extras = bit(e1) | bit(e2);
                    // The unit numbers handed to HouseKind here are 1 for a row, 2 for a column
                    // and 3 for a box.
                    const int unitLine = f.rowFloor ? 1 : 2;
                    for (int house = 0; house < 2; ++house) {
                        // The box house is tried only for a one-box floor. On a two-box floor the
                        // roof cells lie in different boxes, so no box holds both.
                        if (house == 1 && !f.oneBox) break;
                        int p = -1;
                        // P is the first cell of X's roof line, or of X's box, whose mask is
                        // exactly the two extras.
                        for (int q = 0; q < 9 && p < 0; ++q) {
                            const int c = house == 0 ? roofLineCell(f, x, q) : BoxPosCell[CellBox[x]][q];
                            if (b.mask(c) == extras) p = c;
                        }
                        if (p < 0) continue;
                        const int unit = house == 0 ? unitLine : 3;
                        // HintKind is written before the eliminator runs, even when that
                        // eliminator then removes nothing.
                        if constexpr (B::kHasHintMode) b.hint.HintKind = unit;
                        const DigitMask remove = DigitMask::of({e1, e2});
                        // The extras leave the chosen house, except for X, Y and P.
                        if (!eliminateFromHouse(b, HouseKind(unit), x, remove, CellSet::of({x, y, p}), [&](LogLine& l) {
                                subset_log::uniqueRectangle3(l, B::kNamesRowInUniqueRectangle3Log, x, e1, e2);
                            }))
                            continue;
                        if (hint) {
                            // The count is 5 for a line house and 6 for the box house, whatever
                            // the length of listA.
                            recordUR(b, 3, 0, {f.f1, f.f2, x, y, p}, house == 0 ? 5 : 6, {d1, d2, e1, e2});
                            return true;
                        }
                        b.raiseLevel(kLevel);
                        return true;
                    }
                }
            }
            // Type 4: one pair digit only in the roof cells along the roof line; the other goes.
            for (const CellList* list : {&tri, &multi}) {
                for (int k = 0; k < list->count; ++k) {
                    const int x = (*list)[k];
                    int y = 0;
                    if (!roofCell(f, x, y)) continue;
                    if (!b.hasCandidate(d1, y) || !b.hasCandidate(d2, y) || count(b.mask(y)) < 3) continue;
                    bool hasD1 = false, hasD2 = false;
                    // If d1 appears nowhere else on the roof line, one roof cell must take d1. d2
                    // in both roof cells would then complete the deadly pattern, so d2 goes.
                    for (int q = 0; q < 9; ++q) {
                        const int c = roofLineCell(f, x, q);
                        if (c == x || c == y) continue;
                        hasD1 = hasD1 || b.hasCandidate(d1, c);
                        hasD2 = hasD2 || b.hasCandidate(d2, c);
                    }
                    // d2 is chosen when d1 is locked to the roof cells, and d1 when only d2 is
                    // locked. When both appear elsewhere there is no find.
                    const int gone = !hasD1 ? d2 : !hasD2 ? d1 : 0;
                    if (!gone) continue;
                    if (hint) {
                        recordUR(b, 4, gone, {f.f1, f.f2, x, y}, 4, {d1, d2});
                        return true;
                    }
                    logLine(b, [&](LogLine& l) {
                        l.add("Unique Rectangle: Type 4 => Removed candidate ").digit(gone).add(" from cells ");
                        l.cell(x).add(" and ").cell(y).crlf();
                    });
                    b.removeCandidate(gone, x);
                    b.removeCandidate(gone, y);
                    b.raiseLevel(kLevel);
                    return true;
                }
            }
        }
    return false;
}

// The hidden unique rectangle over all digit pairs.
template <SolverBoard B> bool hiddenRectangle(B& b) {
    // Per digit, the counts per row and column. A count of exactly two marks that row or column as
    // conjugate and flags both of its cells in conjCell.
    std::array<std::array<int, 10>, 9> rowCount{}, colCount{};
    std::array<std::array<bool, 10>, 9> rowConj{}, colConj{};
    std::array<std::array<bool, 10>, 81> conjCell{};
    for (int d = 1; d <= 9; ++d) {
        for (int c = 0; c < 81; ++c)
            if (b.hasCandidate(d, c)) {
                ++rowCount[size_t(c / 9)][size_t(d)];
                ++colCount[size_t(c % 9)][size_t(d)];
            }
        for (int r = 0; r < 9; ++r)
            if (rowCount[size_t(r)][size_t(d)] == 2) {
                rowConj[size_t(r)][size_t(d)] = true;
                for (int k = 0; k < 9; ++k)
                    if (b.hasCandidate(d, 9 * r + k)) conjCell[size_t(9 * r + k)][size_t(d)] = true;
            }
        for (int k = 0; k < 9; ++k)
            if (colCount[size_t(k)][size_t(d)] == 2) {
                colConj[size_t(k)][size_t(d)] = true;
                for (int r = 0; r < 9; ++r)
                    if (b.hasCandidate(d, 9 * r + k)) conjCell[size_t(9 * r + k)][size_t(d)] = true;
            }
    }
    // Diagonal corners: different row, different column and different box.
    const auto apart = [](int x, int y) {
        return CellRow[x] != CellRow[y] && CellCol[x] != CellCol[y] && CellBox[x] != CellBox[y];
    };
    for (int d1 = 1; d1 <= 8; ++d1)
        for (int d2 = d1 + 1; d2 <= 9; ++d2) {
            CellList pair, wide;
            for (int c = 0; c < 81; ++c) {
                if (!b.hasCandidate(d1, c) || !b.hasCandidate(d2, c)) continue;
                if (count(b.mask(c)) == 2)
                    pair.add(c);
                else
                    wide.add(c);
            }
            // At least one bi-value corner is needed, and four cells holding both digits.
            if (pair.count < 1 || pair.count + wide.count < 4) continue;
            for (int i = 0; i < pair.count; ++i)
                for (int j = 0; j < wide.count; ++j) {
                    const int x = pair[i], y = wide[j];
                    int strong = 0, gone = 0;
                    // y must be a conjugate cell for one of the pair digits; d1 is tried before
                    // d2. That digit is the strong one, and the other is the one removed.
                    if (conjCell[size_t(y)][size_t(d1)] && apart(x, y)) {
                        strong = d1;
                        gone = d2;
                    } else if (conjCell[size_t(y)][size_t(d2)] && apart(x, y)) {
                        strong = d2;
                        gone = d1;
                    } else {
                        continue;
                    }
                    // b1 sits on x's row and y's column, b2 on y's row and x's column.
                    const int b1 = RowColCell[CellRow[x]][CellCol[y]], b2 = RowColCell[CellRow[y]][CellCol[x]];
                    const auto holds = [&](int c) { return pair.member[size_t(c)] || wide.member[size_t(c)]; };
                    // The strong digit must be conjugate in both y's row and y's column. Both
                    // other corners must hold both digits and be conjugate cells. One of them must
                    // share x's box, so the rectangle spans two boxes.
                    if (!colConj[size_t(CellCol[y])][size_t(strong)] || !rowConj[size_t(CellRow[y])][size_t(strong)] ||
                        !holds(b1) || !holds(b2) || !conjCell[size_t(b1)][size_t(strong)] ||
                        !conjCell[size_t(b2)][size_t(strong)] ||
                        (CellBox[b1] != CellBox[x] && CellBox[b2] != CellBox[x]))
                        continue;
                    if (inHintMode(b)) {
                        // Corners are recorded in the order x, b2, b1, y.
                        recordUR(b, 5, gone, {x, b2, b1, y}, 4, {d1, d2});
                        return true;
                    }
                    logLine(b, [&](LogLine& l) {
                        l.add("Hidden Unique Rectangle: Removed candidate ").digit(gone).add(" from cell ").cell(y).crlf();
                    });
                    b.removeCandidate(gone, y);
                    b.raiseLevel(kLevel);
                    return true;
                }
        }
    return false;
}

// ---- avoidable rectangle -----------------------------------------------------------

template <SolverBoard B> void recordAR(B& b, int number, std::initializer_list<int> corners,
                                      std::initializer_list<int> digits) {
    if constexpr (B::kHasHintMode) {
        b.hint.HintTechnique = 30;
        b.hint.HintNumber = number;
        setList(b, true, corners, 4);
        setList(b, false, digits, int(digits.size()));
    }
}

template <SolverBoard B> bool singleCellForm(B& b) {
    // A corner counts only if d was placed during solving and is not a given.
    const auto solved = [&](int c, int d) { return b.value(c) == d && givenOf(b, c) == 0; };
    for (int d = 1; d <= 9; ++d)
        for (int c1 = 0; c1 < 80; ++c1) {
            if (!solved(c1, d)) continue;
            for (int c2 = c1 + 1; c2 < 81; ++c2) {
                if (!solved(c2, d)) continue;
                // c3 and c4 are the other two corners of the rectangle c1, c2 span.
                const int c3 = RowColCell[CellRow[c1]][CellCol[c2]], c4 = RowColCell[CellRow[c2]][CellCol[c1]];
                if (givenOf(b, c3) || givenOf(b, c4)) continue;
                // c1 must share a box with one of the other corners, so the rectangle covers
                // exactly two boxes.
                if (CellBox[c1] != CellBox[c3] && CellBox[c1] != CellBox[c4]) continue;
                const bool f3 = b.value(c3) > 0, f4 = b.value(c4) > 0;
                // Exactly one of c3 and c4 must be filled. If the empty target took that cell's
                // value e, the filled corners could swap d and e, so e leaves target.
                if (f3 == f4) continue;
                const int third = f3 ? c3 : c4, target = f3 ? c4 : c3;
                const int e = b.value(third);
                if (!b.hasCandidate(e, target)) continue;
                if (inHintMode(b)) {
                    recordAR(b, e, {c1, c2, third, target}, {d, e});
                    return true;
                }
                logLine(b, [&](LogLine& l) {
                    l.add("Avoidable Rectangle: Removed candidate ").digit(e).add(" from cell ").cell(target).crlf();
                });
                b.removeCandidate(e, target);
                b.raiseLevel(kLevel);
                return true;
            }
        }
    return false;
}

template <SolverBoard B> bool houseForm(B& b) {
    // Each cell's mask matches at most one digit pair, so no cell is added twice. The order is
    // lower digit, then higher digit, then cell.
    CellList biValue;
    for (int d1 = 1; d1 <= 8; ++d1)
        for (int d2 = d1 + 1; d2 <= 9; ++d2)
            for (int c = 0; c < 81; ++c)
                if (b.mask(c) == (bit(d1) | bit(d2))) biValue.add(c);
    const auto solved = [&](int c) { return b.value(c) > 0 && givenOf(b, c) == 0; };
    for (int c1 = 0; c1 < 80; ++c1) {
        if (!solved(c1)) continue;
        const int d = b.value(c1);
        for (int c2 = c1 + 1; c2 < 81; ++c2) {
            // c2 holds a different placed digit e and shares a row or a column with c1.
            if (!solved(c2) || b.value(c2) == d) continue;
            const int e = b.value(c2);
            const bool rowCase = CellRow[c1] == CellRow[c2];
            if (!rowCase && CellCol[c1] != CellCol[c2]) continue;
            for (int n = 0; n < biValue.count; ++n) {
                const int c3 = biValue[n];
                if (!b.hasCandidate(e, c3)) continue;
                // c3 is bi-value with e and lies on c1's column for a row pair, or on c1's row for
                // a column pair. c4 closes the rectangle.
                if (rowCase ? CellCol[c3] != CellCol[c1] : CellRow[c3] != CellRow[c1]) continue;
                const int c4 = rowCase ? RowColCell[CellRow[c3]][CellCol[c2]] : RowColCell[CellRow[c2]][CellCol[c3]];
                // f is c3's other digit. c4 must be exactly {d, f}; c3 = e with c4 = d would make
                // the rectangle swappable, so one of them is f.
                const int f = lowest(b.mask(c3) & ~bit(e));
                if (!biValue.member[size_t(c4)] || !b.hasCandidate(d, c4) || !b.hasCandidate(f, c4)) continue;
                // The rectangle must span two boxes.
                if (CellBox[c1] != CellBox[c2] && CellBox[c1] != CellBox[c3]) continue;
                // f leaves every common peer of c3 and c4; the candidate pair is skipped when
                // nothing goes.
                if (!eliminateCommonPeers(b, f, c3, c4, PeerLogForm::Line,
                                          [&](LogLine& l) { peer_log::avoidableRectangle(l, f); }))
                    continue;
                if (inHintMode(b)) {
                    // Corners are recorded in the order c1, c2, c4, c3.
                    recordAR(b, f, {c1, c2, c4, c3}, {d, e, f});
                    return true;
                }
                b.raiseLevel(kLevel);
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// Pairs run in lexicographic order. The hidden rectangle is searched only when no pair gives types
// 1 to 4.
template <SolverBoard B> bool UniqueRectangle(B& b) {
    for (int d1 = 1; d1 <= 8; ++d1)
        for (int d2 = d1 + 1; d2 <= 9; ++d2)
            if (rectangleTypes(b, d1, d2)) return true;
    return hiddenRectangle(b);
}

// The house form runs only when the single-cell form finds nothing.
template <SolverBoard B> bool AvoidableRectangle(B& b) { return singleCellForm(b) || houseForm(b); }

template <SolverBoard B> bool BivalueUniversalGrave(B& b) {
    // Candidate masks and digit counts per house are rebuilt from hasCandidate.
    std::array<int, 81> mask{};
    std::array<std::array<int, 10>, 27> houseCount{};  // rows 0..8, columns 9..17, boxes 18..26
    for (int d = 1; d <= 9; ++d)
        for (int c = 0; c < 81; ++c)
            if (b.hasCandidate(d, c)) {
                mask[size_t(c)] |= bit(d);
                ++houseCount[size_t(CellRow[c])][size_t(d)];
                ++houseCount[size_t(9 + CellCol[c])][size_t(d)];
                ++houseCount[size_t(18 + CellBox[c])][size_t(d)];
            }
    // odd keeps the last unsolved cell that is not bi-value.
    int unsolved = 0, biValue = 0, odd = -1;
    for (int c = 0; c < 81; ++c) {
        const int n = count(mask[size_t(c)]);
        if (n == 0) continue;
        ++unsolved;
        if (n == 2)
            ++biValue;
        else
            odd = c;
    }
    // This runs before any early return, so every call clears the list count.
    if constexpr (B::kHasHintMode) b.hint.HintCountB = 0;
    // There must be exactly one unsolved cell that is not bi-value, and it must hold three
    // candidates.
    if (odd < 0 || unsolved != biValue + 1 || count(mask[size_t(odd)]) != 3) return false;

    const int oddHouses[3] = {CellRow[odd], 9 + CellCol[odd], 18 + CellBox[odd]};
    int qualifying = 0;
    // A digit qualifies when it stands exactly twice in one of the odd cell's houses. For example,
    // odd {2,5,8} with digit 2 twice in its row gives bit(2).
    for (int d = 1; d <= 9; ++d) {
        if (!(mask[size_t(odd)] & bit(d))) continue;
        for (int h : oddHouses)
            if (houseCount[size_t(h)][size_t(d)] == 2) qualifying |= bit(d);
    }
    if (!qualifying) return false;

    // The whole pattern: every digit of every house twice (or not at all), except one
    // candidate of the odd cell, three times in each of its houses.
    int extra = 0;
    // extra is the odd-cell digit that stands three times in each of its houses; if several do,
    // the last one is taken.
    for (int d = 1; d <= 9; ++d)
        if ((mask[size_t(odd)] & bit(d)) && houseCount[size_t(oddHouses[0])][size_t(d)] == 3 &&
            houseCount[size_t(oddHouses[1])][size_t(d)] == 3 && houseCount[size_t(oddHouses[2])][size_t(d)] == 3)
            extra = d;
    if (!extra) return false;
    // Any other count apart from 0 and 2 breaks the pattern, and then nothing is removed.
    for (int h = 0; h < 27; ++h)
        for (int d = 1; d <= 9; ++d) {
            const int n = houseCount[size_t(h)][size_t(d)];
            const bool oddHouse = h == oddHouses[0] || h == oddHouses[1] || h == oddHouses[2];
            if (n != 0 && n != 2 && !(oddHouse && d == extra)) return false;
        }

    const bool hint = inHintMode(b);
    LogLine line;
    // The line is built as removals happen, and it is written only outside hint mode.
    line.add("BUG: Removed candidates from cell ").cell(odd).add(" :");
    if constexpr (B::kHasHintMode) b.hint.HintCell = odd;
    for (int d = 1; d <= 9; ++d) {
        if (!(qualifying & bit(d))) continue;
        line.add(' ').digit(d);
        if constexpr (B::kHasHintMode) HintRecord::push(b.hint.HintListB, b.hint.HintCountB, d);
        // Removal happens before the hint-mode check, so it runs in hint mode too.
        b.removeCandidate(d, odd);
    }
    if (hint) {
        // In hint mode the search returns here, without logging or raising the level.
        if constexpr (B::kHasHintMode) b.hint.HintTechnique = 24;
        return true;
    }
    line.crlf();
    logLine(b, [&](LogLine& l) { l.add(line.view()); });
    b.raiseLevel(kLevel);
    return true;
}

// Explicit instantiations of the three techniques for each board type.
#define KVR_UNIQUENESS_FOR(B)                     \
    template bool UniqueRectangle<B>(B&);         \
    template bool AvoidableRectangle<B>(B&);      \
    template bool BivalueUniversalGrave<B>(B&);
KVR_UNIQUENESS_FOR(MainBoard)
KVR_UNIQUENESS_FOR(CheckBoard)
KVR_UNIQUENESS_FOR(GenBoard)
#undef KVR_UNIQUENESS_FOR

}  // namespace kvr
