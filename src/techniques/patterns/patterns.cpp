/*
 * Searches the board's candidates for three single-digit eliminations and stops at the first one
 * that removes something. Empty Rectangle reduces each box's cells for a digit to one or two
 * crossings of a box row and a box column, then joins each crossing to a conjugate line outside
 * the box. Two-String Kite and Skyscraper both read one digit's conjugate rows and columns from
 * conjugatesOf and hand two end cells to the shared common-peer eliminator. Each search passes a
 * hint-record filler to hintModeExit and raises the level itself only when that returns false: to
 * 4 for Empty Rectangle, to 5 for the others.
 */
#include "techniques/patterns/patterns.h"

#include <array>

#include "core/check_board.h"
#include "core/gen_board.h"
#include "core/geometry.h"
#include "core/main_board.h"
#include "core/solve_log.h"
#include "techniques/common/finder.h"
#include "techniques/common/common_peer.h"

namespace kvr {

namespace {

// ---------------------------------------------------------------------------
// Empty Rectangle

struct Crossing {
    // Empty Rectangle stores box-relative values 0..2 here; they become grid rows and columns only
    // where the box's top and left are added.
    int row;  // absolute 0..8
    int col;
};

// For each digit and box, counts the box's holders per relative row and column and keeps the first
// five in scan order. Only counts 2 to 5 get a crossing, each shape in its own way; the first
// successful removal returns true.
template <SolverBoard B> bool EmptyRectangleImpl(B& b) {
    for (int d = 1; d <= 9; ++d)
        for (int bx = 0; bx < 9; ++bx) {
            const int first = BoxFirstCell[size_t(bx)];
            const int top = first / 9, left = first % 9;
            std::array<int, 3> rowN{}, colN{};
            // Five entries are enough because any n above five is rejected, while n itself still
            // counts every holder.
            std::array<int, 5> list{};
            int n = 0;
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) {
                    const int cell = first + 9 * r + c;
                    if (!b.hasCandidate(d, cell)) continue;
                    ++rowN[size_t(r)];
                    ++colN[size_t(c)];
                    if (n < 5) list[size_t(n)] = cell;
                    ++n;
                }
            // Crossings in box-relative rows and columns.
            std::array<Crossing, 2> cross{};
            int nCross = 0;
            auto relRow = [&](int cell) { return cell / 9 - top; };
            auto relCol = [&](int cell) { return cell % 9 - left; };
            auto lineWith = [&](const std::array<int, 3>& counts, int v) {
                for (int i = 0; i < 3; ++i)
                    if (counts[size_t(i)] == v) return i;
                return -1;
            };
            // Two cells on a diagonal can be covered by either corner pairing, so both crossings
            // are tried; cells at relative (0,0) and (2,1) give crossings (0,1) and (2,0).
            if (n == 2) {
                const int a = list[0], c = list[1];
                if (relRow(a) == relRow(c) || relCol(a) == relCol(c)) continue;
                cross[0] = {relRow(a), relCol(c)};
                cross[1] = {relRow(c), relCol(a)};
                nCross = 2;
            } else if (n == 3) {
                // Skips three cells on one line, and three cells that sit in three distinct rows
                // and columns, where every count is non-zero and the product is too.
                if (lineWith(rowN, 3) >= 0 || lineWith(colN, 3) >= 0) continue;
                if (rowN[0] * rowN[1] * rowN[2] * colN[0] * colN[1] * colN[2] != 0) continue;
                // The row with two holders is the crossing row, and the column of the remaining
                // cell is the crossing column; cells (0,0), (0,1), (2,2) give crossing (0,2). When
                // no row has two, the diagonal test above guarantees that a column does.
                const int r2 = lineWith(rowN, 2);
                if (r2 >= 0) {
                    int other = -1;
                    for (int i = 0; i < 3; ++i)
                        if (relRow(list[size_t(i)]) != r2) other = list[size_t(i)];
                    cross[0] = {r2, relCol(other)};
                } else {
                    const int c2 = lineWith(colN, 2);
                    int other = -1;
                    for (int i = 0; i < 3; ++i)
                        if (relCol(list[size_t(i)]) != c2) other = list[size_t(i)];
                    cross[0] = {relRow(other), c2};
                }
                nCross = 1;
            } else if (n == 4) {
                const int r3 = lineWith(rowN, 3), c3 = lineWith(colN, 3);
                // With three in a row, the fourth cell's column is the only column with count two,
                // so that row and column cover all four; three in a column works the same way.
                if (r3 >= 0) {
                    cross[0] = {r3, lineWith(colN, 2)};
                } else if (c3 >= 0) {
                    cross[0] = {lineWith(rowN, 2), c3};
                } else {
                    // Otherwise exactly one row and one column of count two must exist, and their
                    // meeting cell must not hold the digit, or the two lines would cover only
                    // three of the four cells.
                    int twos = 0;
                    for (int i = 0; i < 3; ++i) twos += (rowN[size_t(i)] == 2) + (colN[size_t(i)] == 2);
                    if (twos != 2) continue;
                    const int r2 = lineWith(rowN, 2), c2 = lineWith(colN, 2);
                    if (r2 < 0 || c2 < 0 || b.hasCandidate(d, first + 9 * r2 + c2)) continue;  // the crossing is one of the four
                    cross[0] = {r2, c2};
                }
                nCross = 1;
            } else if (n == 5) {
                // Two lines of three among five cells must be one row and one column sharing a
                // cell, since two parallel lines of three would need six cells.
                int threes = 0;
                for (int i = 0; i < 3; ++i) threes += (rowN[size_t(i)] == 3) + (colN[size_t(i)] == 3);
                if (threes != 2) continue;
                cross[0] = {lineWith(rowN, 3), lineWith(colN, 3)};
                nCross = 1;
            } else {
                continue;
            }

            auto inBoxRows = [&](int r) { return r >= top && r < top + 3; };
            auto inBoxCols = [&](int c) { return c >= left && c < left + 3; };
            for (int k = 0; k < nCross; ++k) {
                // The box's holders of d all lie on grid row R or grid column C.
                const int R = top + cross[size_t(k)].row, C = left + cross[size_t(k)].col;
                // Called only after removeCandidate has succeeded. It records technique 9 with the
                // box's first cell and X as the near cell; when hintModeExit declines, it writes
                // the log line and raises the level to 4.
                auto find = [&](int near, int target) {
                    if (hintModeExit(b, [&](HintRecord& h) {
                            h.HintTechnique = 9;
                            h.HintNumber = d;
                            h.HintRow = R;
                            h.HintCol = C;
                            h.HintKind = first;
                            h.HintCell = target;
                            h.HintListA[1] = near;
                        }))
                        return;
                    logLine(b, [&](LogLine& l) {
                        l.add("Empty Rectangle: Removed candidate ").digit(d).add(" from cell ").cell(target).crlf();
                    });
                    b.raiseLevel(4);
                };
                // Row scan along R.
                for (int x = 0; x < 9; ++x) {
                    if (inBoxCols(x)) continue;
                    const int X = 9 * R + x;
                    if (!b.hasCandidate(d, X)) continue;
                    // Column x must hold d in exactly one other cell, outside the box's rows. If X
                    // holds d, the box's d lies in column C; if not, the partner in row y does.
                    // Either way T at row y, column C loses d.
                    int count = 0, y = -1;
                    for (int r = 0; r < 9; ++r) {
                        const int cell = 9 * r + x;
                        if (cell == X || !b.hasCandidate(d, cell)) continue;
                        if (count++ == 0) y = r;
                    }
                    if (count != 1 || inBoxRows(y)) continue;
                    const int T = 9 * y + C;
                    // A target without the digit makes removeCandidate return false, and the scan
                    // moves on.
                    if (!b.removeCandidate(d, T)) continue;
                    find(X, T);
                    return true;
                }
                // Column scan along C.
                for (int y = 0; y < 9; ++y) {
                    // Mirror of the row scan: X lies on column C outside the box, row y has one
                    // other holder at column x outside the box's columns, and the target is at row
                    // R, column x.
                    if (inBoxRows(y)) continue;
                    const int X = 9 * y + C;
                    if (!b.hasCandidate(d, X)) continue;
                    int count = 0, x = -1;
                    for (int c = 0; c < 9; ++c) {
                        const int cell = 9 * y + c;
                        if (cell == X || !b.hasCandidate(d, cell)) continue;
                        if (count++ == 0) x = c;
                    }
                    if (count != 1 || inBoxCols(x)) continue;
                    const int T = 9 * R + x;
                    if (!b.removeCandidate(d, T)) continue;
                    find(X, T);
                    return true;
                }
            }
        }
    return false;
}

// ---------------------------------------------------------------------------
// Conjugate lines of one digit

struct Conjugates {
    std::array<bool, 9> row{}, col{};
    std::array<std::array<int, 2>, 9> rowEnds{}, colEnds{};  // ascending
};

// One pass counts the digit per row and column. A second pass stores, for each line with exactly
// two holders, both cells in ascending order and sets the line's flag; all other lines keep a
// false flag and zero ends.
template <SolverBoard B> Conjugates conjugatesOf(const B& b, int d) {
    std::array<int, 9> rowN{}, colN{};
    std::array<bool, 81> holds{};
    for (int cell = 0; cell < 81; ++cell)
        if (b.hasCandidate(d, cell)) {
            holds[size_t(cell)] = true;
            ++rowN[size_t(cell / 9)];
            ++colN[size_t(cell % 9)];
        }
    Conjugates c;
    for (int k = 0; k < 9; ++k) {
        if (rowN[size_t(k)] == 2) {
            int e = 0;
            for (int x = 0; x < 9; ++x)
                if (holds[size_t(9 * k + x)]) c.rowEnds[size_t(k)][size_t(e++)] = 9 * k + x;
            c.row[size_t(k)] = true;
        }
        if (colN[size_t(k)] == 2) {
            int e = 0;
            for (int r = 0; r < 9; ++r)
                if (holds[size_t(9 * r + k)]) c.colEnds[size_t(k)][size_t(e++)] = 9 * r + k;
            c.col[size_t(k)] = true;
        }
    }
    return c;
}

template <SolverBoard B> bool TwoStringKiteImpl(B& b) {
    // Kite ends (row end, column end) and outer ends (Y1, Y2) as end indexes, in test order.
    constexpr std::array<std::array<int, 4>, 4> kCombos = {{{0, 0, 1, 1}, {0, 1, 1, 0}, {1, 0, 0, 1}, {1, 1, 0, 0}}};
    for (int d = 1; d <= 9; ++d) {
        const Conjugates cj = conjugatesOf(b, d);
        for (int i = 0; i < 9; ++i) {
            const auto& re = cj.rowEnds[size_t(i)];
            // A row string whose ends share a box is skipped; column strings are checked the same
            // way below.
            if (!cj.row[size_t(i)] || CellBox[re[0]] == CellBox[re[1]]) continue;
            for (int j = 0; j < 9; ++j) {
                const auto& ce = cj.colEnds[size_t(j)];
                if (!cj.col[size_t(j)] || CellBox[ce[0]] == CellBox[ce[1]]) continue;
                for (const auto& k : kCombos) {
                    const int rk = re[size_t(k[0])], ck = ce[size_t(k[1])];
                    if (rk == ck || CellBox[rk] != CellBox[ck]) continue;
                    // rk or y1 holds d, and ck or y2 does; since rk and ck share a box, at most
                    // one of them can, so y1 or y2 holds d and their common peers lose it.
                    const int y1 = re[size_t(k[2])], y2 = ce[size_t(k[3])], kite = CellBox[rk];
                    if (eliminateCommonPeers(b, d, y1, y2, PeerLogForm::Line,
                                             [&](LogLine& l) { peer_log::twoStringKite(l, kite, y1, y2, d); })) {
                        if (!hintModeExit(b, [&](HintRecord& h) {
                                h.HintTechnique = 25;
                                h.HintRow = i;
                                h.HintCol = j;
                                h.HintNumber = d;
                                h.HintKind = kite;
                                h.HintCountA = 4;
                                h.HintListA[1] = rk;
                                h.HintListA[2] = ck;
                                h.HintListA[3] = y1;
                                h.HintListA[4] = y2;
                            }))
                            b.raiseLevel(5);
                        return true;
                    }
                    // A row string and a column string can only meet in the box lying in both the
                    // row's band and the column's stack, and each string has one end there. After
                    // the first same-box combination no other can pass, so the loop stops even
                    // when nothing was removed.
                    break;  // only one combination can fit
                }
            }
        }
    }
    return false;
}

template <SolverBoard B> bool SkyscraperImpl(B& b) {
    // Base ends and free ends (line i, line j) as end indexes, in test order.
    constexpr std::array<std::array<int, 4>, 4> kCases = {{{0, 0, 1, 1}, {0, 1, 1, 0}, {1, 0, 0, 1}, {1, 1, 0, 0}}};
    for (int d = 1; d <= 9; ++d) {
        const Conjugates cj = conjugatesOf(b, d);
        for (int i = 0; i < 8; ++i)
            for (int j = i + 1; j < 9; ++j)
                for (const bool columns : {false, true}) {
                    const auto& has = columns ? cj.col : cj.row;
                    if (!has[size_t(i)] || !has[size_t(j)]) continue;
                    const auto& ei = (columns ? cj.colEnds : cj.rowEnds)[size_t(i)];
                    const auto& ej = (columns ? cj.colEnds : cj.rowEnds)[size_t(j)];
                    // Gives the line a cell lies on across the pair: its column when the pair is
                    // rows, its row when the pair is columns.
                    auto cross = [columns](int cell) { return columns ? cell / 9 : cell % 9; };
                    for (const auto& k : kCases) {
                        const int bi = ei[size_t(k[0])], bj = ej[size_t(k[1])];
                        const int fi = ei[size_t(k[2])], fj = ej[size_t(k[3])];
                        // Base ends must share a cross line and free ends must not. For rows 1 and
                        // 4 with ends in columns 2,6 and 2,7, case {0,0,1,1} keeps cells 15 and 43
                        // as free ends.
                        if (cross(bi) != cross(bj) || cross(fi) == cross(fj)) continue;
                        if (!eliminateCommonPeers(b, d, fi, fj, PeerLogForm::Line, [&](LogLine& l) {
                                peer_log::skyscraper(l, columns ? 1 : 0, fi, fj, d);
                            }))
                            continue;
                        if (!hintModeExit(b, [&](HintRecord& h) {
                                h.HintTechnique = 26;
                                // Kind 1 marks a row pair and kind 2 a column pair.
                                h.HintKind = columns ? 2 : 1;
                                h.HintRow = i;
                                h.HintCol = j;
                                h.HintNumber = d;
                                h.HintCountA = 4;
                                h.HintListA[1] = bi;
                                h.HintListA[2] = bj;
                                h.HintListA[3] = fi;
                                h.HintListA[4] = fj;
                            }))
                            b.raiseLevel(5);
                        return true;
                    }
                }
    }
    return false;
}

}  // namespace

// The public entry points forward to the searches in the anonymous namespace.
template <SolverBoard B> bool EmptyRectangle(B& b) { return EmptyRectangleImpl(b); }
template <SolverBoard B> bool TwoStringKite(B& b) { return TwoStringKiteImpl(b); }
template <SolverBoard B> bool Skyscraper(B& b) { return SkyscraperImpl(b); }

// Explicit instantiations for the three board types let the templates stay defined in this file.
#define KVR_PATTERNS_FOR(Board)                     \
    template bool EmptyRectangle<Board>(Board&);    \
    template bool TwoStringKite<Board>(Board&);     \
    template bool Skyscraper<Board>(Board&);
KVR_PATTERNS_FOR(MainBoard)
KVR_PATTERNS_FOR(CheckBoard)
KVR_PATTERNS_FOR(GenBoard)
#undef KVR_PATTERNS_FOR

}  // namespace kvr
