// Nice Loops: single-digit loops of conjugate cells, strong and weak links alternating.
//
// Per digit d (tables rebuilt for every digit):
//   holds[c]                  d is a candidate of c
//   conj[c]                   c is a conjugate cell of d
//   strongRow/Col/Box[h]      the house holds d exactly twice
//   weakRow/Col/Box[h]        not strong, but holds two or more conjugate cells
// The path:
//   node[p]    the cell at position p (0 the start)
//   cursor[p]  the next cell to examine at p; 81 = nothing left there
//   used[c]    c is on the path
//   target[c]  c holds d and shares a house with the start cell (the start included)
// The link into an odd position is strong, into an even one weak.
#include <array>
#include <string>

#include "techniques/chains/chain_common.h"
#include "techniques/chains/chains.h"
#include "techniques/common/common_peer.h"

namespace kvr {

namespace {

// Link tables of one digit, filled by buildLinks. A value-initialised instance starts all false,
// and buildLinks relies on that because it only ever sets entries to true.
struct DigitLinks {
    std::array<bool, 81> holds{}, conj{};
    std::array<bool, 9> strongRow{}, strongCol{}, strongBox{};
    std::array<bool, 9> weakRow{}, weakCol{}, weakBox{};

    // True when a and b share at least one house that holds the digit exactly twice. Any one
    // strong house is enough, so two cells sharing a box and a row qualify if either of those
    // houses is strong.
    bool strongLink(int a, int b) const {
        return (chains::sameRow(a, b) && strongRow[size_t(CellRow[a])]) ||
               (chains::sameCol(a, b) && strongCol[size_t(CellCol[a])]) ||
               (chains::sameBox(a, b) && strongBox[size_t(CellBox[a])]);
    }
    // True when a and b share a weak house. Rule 1 uses it to see whether a weak link of the loop
    // runs through a house with more than two holders.
    bool weakHouseLink(int a, int b) const {
        return (chains::sameRow(a, b) && weakRow[size_t(CellRow[a])]) ||
               (chains::sameCol(a, b) && weakCol[size_t(CellCol[a])]) ||
               (chains::sameBox(a, b) && weakBox[size_t(CellBox[a])]);
    }
    // The extension test for even positions: a and b share a house that is strong or weak, so a
    // strong house can also carry a weak link.
    bool anyLink(int a, int b) const {
        return (chains::sameRow(a, b) && (strongRow[size_t(CellRow[a])] || weakRow[size_t(CellRow[a])])) ||
               (chains::sameCol(a, b) && (strongCol[size_t(CellCol[a])] || weakCol[size_t(CellCol[a])])) ||
               (chains::sameBox(a, b) && (strongBox[size_t(CellBox[a])] || weakBox[size_t(CellBox[a])]));
    }
};

// Fills t for digit d in order: holder counts per house, then strong houses and their conjugate
// cells, then weak houses found from pairs of conjugate cells.
template <SolverBoard B> void buildLinks(const B& b, int d, DigitLinks& t) {
    int rowCount[9] = {}, colCount[9] = {}, boxCount[9] = {};
    for (int c = 0; c < 81; ++c) {
        t.holds[size_t(c)] = b.hasCandidate(d, c);
        if (!t.holds[size_t(c)]) continue;
        ++rowCount[CellRow[c]];
        ++colCount[CellCol[c]];
        ++boxCount[CellBox[c]];
    }
    for (int r = 0; r < 9; ++r) {
        if (rowCount[r] != 2) continue;
        t.strongRow[size_t(r)] = true;
        for (int k = 0; k < 9; ++k)
            if (t.holds[size_t(9 * r + k)]) t.conj[size_t(9 * r + k)] = true;
    }
    for (int c = 0; c < 9; ++c) {
        if (colCount[c] != 2) continue;
        t.strongCol[size_t(c)] = true;
        for (int k = 0; k < 9; ++k)
            if (t.holds[size_t(c + 9 * k)]) t.conj[size_t(c + 9 * k)] = true;
    }
    // A strong box marks its two holders conjugate only when they differ in both row and column.
    // Two holders on one line stay unmarked here, but the box still counts as strong for links
    // between cells made conjugate by another house.
    for (int bx = 0; bx < 9; ++bx) {
        if (boxCount[bx] != 2) continue;
        t.strongBox[size_t(bx)] = true;
        int first = -1, second = -1;
        // BoxPosCell walks the box's positions. With exactly two holders, first and second both
        // end up set.
        for (int q = 0; q < 9; ++q) {
            const int c = BoxPosCell[size_t(bx)][size_t(q)];
            if (!t.holds[size_t(c)]) continue;
            if (first < 0)
                first = c;
            else if (second < 0)
                second = c;
        }
        if (!chains::sameRow(first, second) && !chains::sameCol(first, second))
            t.conj[size_t(first)] = t.conj[size_t(second)] = true;
    }
    // Each pair of conjugate cells is checked once (a below c), and a shared house that is not
    // strong becomes weak. Example: a row holding the digit four times, two of them conjugate
    // through their columns, becomes weak.
    for (int a = 0; a < 80; ++a) {
        if (!t.conj[size_t(a)]) continue;
        for (int c = a + 1; c < 81; ++c) {
            if (!t.conj[size_t(c)]) continue;
            if (chains::sameRow(a, c) && !t.strongRow[size_t(CellRow[a])]) t.weakRow[size_t(CellRow[a])] = true;
            if (chains::sameCol(a, c) && !t.strongCol[size_t(CellCol[a])]) t.weakCol[size_t(CellCol[a])] = true;
            if (chains::sameBox(a, c) && !t.strongBox[size_t(CellBox[a])]) t.weakBox[size_t(CellBox[a])] = true;
        }
    }
}

// Writes only on boards that have a log, and only while logging is on. Other boards drop the text.
template <SolverBoard B> void writeLine(B& b, const std::string& line) {
    if constexpr (B::kWritesLog) {
        if (b.logging()) b.AddText(line);
    }
}

std::string header(int rule, int d, int cell) {
    return "Nice Loops: Rule " + digitText(rule) + " => X-cycle on candidate " + digitText(d) + " from cell " +
           cellName(cell) + " through cells";
}

}  // namespace

// A depth-first search per digit with an explicit stack. node and cursor are kept per position,
// and used keeps each cell off the path a second time. The function stops at the first find, after
// applying or recording it.
template <SolverBoard B> int NiceLoops(B& b, int level) {
    // Only level 6 takes the length cut; any other level, such as 7, searches without one.
    const bool shortLoops = level == 6;
    std::array<int, 82> node{}, cursor{};
    std::array<bool, 81> used{}, target{};

    for (int d = 1; d <= 9; ++d) {
        DigitLinks t;
        buildLinks(b, d, t);
        // Each digit starts with an empty path and cleared cursor and used arrays, so nothing
        // carries over from the previous digit.
        int p = 0;
        cursor.fill(0);
        used.fill(false);
        int rule = 0;
        // Ends when the start cursor is exhausted, which drops p to -1, or when a rule is found.
        while (p != -1 && rule == 0) {
            if (p == 0) {
                while (cursor[0] < 81 && !(t.conj[size_t(cursor[0])] && !used[size_t(cursor[0])])) ++cursor[0];
                if (cursor[0] < 81) {
                    const int X = cursor[0];
                    used[size_t(X)] = true;
                    node[0] = X;
                    for (int c = 0; c < 81; ++c) target[size_t(c)] = t.holds[size_t(c)] && chains::sharesHouse(c, X);
                }
            } else {
                // Under the cut, positions above 10 are marked exhausted at once and the advance
                // step backtracks, so the longest path is node[0..10].
                if (shortLoops && p > 10) cursor[size_t(p)] = 81;
                const int E = node[size_t(p - 1)], S = node[0];
                const bool odd = p % 2 == 1;
                while (cursor[size_t(p)] < 81) {
                    const int X = cursor[size_t(p)];
                    if (odd) {
                        // Rule 2 needs p of at least 3, e.g. S, a (strong), b (weak), then a
                        // strong link from b back to S. S is used, so this test is the only way to
                        // reach it at an odd position.
                        if (p > 1 && X == S && t.strongLink(E, X)) {
                            node[size_t(p)] = X;
                            rule = 2;
                            break;
                        }
                        if (t.conj[size_t(X)] && !used[size_t(X)] && t.strongLink(E, X)) {
                            used[size_t(X)] = true;
                            node[size_t(p)] = X;
                            break;
                        }
                    } else {
                        // The closing tests start at p 4, the shortest even loop: S, a, b, c and
                        // back.
                        if (p > 2) {
                            // Rule 3: X holds the digit, sees the start and shares a house with
                            // the last cell, so both ends of the chain see X. It is tried before
                            // the loop test.
                            if (target[size_t(X)] && !used[size_t(X)] && chains::sharesHouse(X, E)) {
                                node[size_t(p)] = X;
                                rule = 3;
                                break;
                            }
                            if (X == S && chains::sharesHouse(X, E)) {
                                node[size_t(p)] = X;
                                // The links into positions 2, 4, ..., p are the weak ones, and
                                // rule 1 needs at least one of them to run through a weak house.
                                // Otherwise the case falls through, and S, being used, fails the
                                // extension test.
                                for (int i = 1; i <= p - 1 && rule == 0; i += 2)
                                    if (t.weakHouseLink(node[size_t(i)], node[size_t(i + 1)])) rule = 1;
                                if (rule) break;
                            }
                        }
                        if (t.conj[size_t(X)] && !used[size_t(X)] && t.anyLink(E, X)) {
                            used[size_t(X)] = true;
                            node[size_t(p)] = X;
                            break;
                        }
                    }
                    // The cursor moves on only when X was rejected. On a break it stays on the
                    // chosen cell, so backtracking resumes just after it.
                    ++cursor[size_t(p)];
                }
            }
            if (rule) break;
            // Advance.
            if (cursor[size_t(p)] != 81) {
                ++p;
                cursor[size_t(p)] = 0;
            } else {
                cursor[size_t(p)] = 0;
                --p;
                if (p >= 0) {
                    used[size_t(node[size_t(p)])] = false;
                    ++cursor[size_t(p)];
                }
            }
        }
        if (!rule) continue;

        // In hint mode the board is not changed and the level is not raised. Only the digit, the
        // rule and the p+1 path cells are recorded.
        if constexpr (B::kHasHintMode) {
            if (b.hintMode()) {
                HintRecord& h = b.hint;
                h.HintNumber = d;
                h.HintKind = rule;
                h.HintTechnique = 28;
                chains::recordPath(h.HintListA, h.HintCountA, p + 1, [&](int i) { return node[size_t(i)]; });
                return rule;
            }
        }
        // For rule 2, node[p] is the start again, so the listing stops at p-1 before naming the
        // way back.
        if (rule == 2) {
            const int S = node[0];
            std::string line = header(2, d, S);
            for (int i = 1; i <= p - 1; ++i) line += " " + cellName(node[size_t(i)]);
            line += " and back to cell " + cellName(S) + " where the candidate can be placed.";
            line += CRLF;
            writeLine(b, line);
            b.placeFound(d, S);
        } else if (rule == 3) {
            // For rule 3, the end cell node[p] is not on the loop; it is named in the header and
            // loses the digit.
            const int X = node[size_t(p)];
            std::string line = header(3, d, X);
            for (int i = 0; i <= p - 1; ++i) line += " " + cellName(node[size_t(i)]);
            line += " and back to cell " + cellName(X) + " who looses the candidate as solution.";
            line += CRLF;
            writeLine(b, line);
            b.removeCandidate(d, X);
        } else {
            const int S = node[0];
            std::string line = header(1, d, S);
            for (int i = 1; i <= p - 1; ++i) line += " " + cellName(node[size_t(i)]);
            line += " and back to cell " + cellName(S) + ".";
            line += " Candidate " + digitText(d) + " removed from cell(s)";
            writeLine(b, line);
            // Each weak link of the loop removes the digit from the cells that see both of its
            // ends. The pairs are (1,2), (3,4) and so on up to (p-1,p), where node[p] is the
            // start.
            for (int i = 1; i <= p - 1; i += 2) eliminateCommonPeers(b, d, node[size_t(i)], node[size_t(i + 1)], PeerLogForm::CellsOnly, noHeader);
            writeLine(b, std::string(CRLF));
        }
        // Only applied finds raise the level, and they raise it to the level the caller passed in.
        b.raiseLevel(level);
        return rule;
    }
    return 0;
}

#define KVR_NICELOOPS(BOARD) template int NiceLoops<BOARD>(BOARD&, int);
KVR_CHAINS_INSTANTIATE(KVR_NICELOOPS)

}  // namespace kvr
