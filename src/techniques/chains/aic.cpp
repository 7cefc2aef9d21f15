// Alternating inference chains: chains of candidates (nodes), strong and weak links
// alternating, the first link strong.
//
//   bivalue[c], multi[c]       the cell is empty with two / any other number of candidates
//   biCand[c][k]               k is a candidate of a bi-value cell
//   link1/link2 Row/Col/Box[h][k]  kind 1: the house holds k exactly twice; kind 2: not kind 1
//                              but holds two or more conjugate candidates of k
//   conj[c][k]                 (c, k) ends a conjugate pair of a row, a column, or a box whose
//                              two cells differ in row and column; multiConj: and c is multi-valued
//   targetCell[c], targetCand[c][k]  candidates weakly linked to the start node
//   nodeCell/nodeDigit[p]      the node at position p (0 the start)
//   cellCursor[p]              next cell for a link between cells; -1 not started, 81 exhausted
//   digitCursor[p]             next digit for a link inside the cell; 10 exhausted
//   used[c]                    c may not be entered by a link between cells
// The link into an odd position is strong, into an even one weak. Positions beyond
// maxLen are cut (their pattern tests still run); cuts count over the whole call.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>

#include "core/cell_bits.h"
#include "techniques/chains/chain_common.h"
#include "techniques/chains/chains.h"
#include "techniques/common/common_peer.h"

namespace kvr {

namespace {

constexpr int kMaxPositions = 82;

struct AicTables {
    std::array<bool, 81> bivalue{}, multi{};
    bool biCand[81][10] = {};
    bool conj[81][10] = {};
    bool multiConj[81][10] = {};
    bool link1Row[9][10] = {}, link1Col[9][10] = {}, link1Box[9][10] = {};
    bool link2Row[9][10] = {}, link2Col[9][10] = {}, link2Box[9][10] = {};

    bool strongBetween(int a, int b, int k) const {
        return (chains::sameRow(a, b) && link1Row[CellRow[a]][k]) || (chains::sameCol(a, b) && link1Col[CellCol[a]][k]) ||
               (chains::sameBox(a, b) && link1Box[CellBox[a]][k]);
    }
    bool kind2Between(int a, int b, int k) const {
        return (chains::sameRow(a, b) && link2Row[CellRow[a]][k]) || (chains::sameCol(a, b) && link2Col[CellCol[a]][k]) ||
               (chains::sameBox(a, b) && link2Box[CellBox[a]][k]);
    }
    bool eitherBetween(int a, int b, int k) const {
        return (chains::sameRow(a, b) && (link1Row[CellRow[a]][k] || link2Row[CellRow[a]][k])) ||
               (chains::sameCol(a, b) && (link1Col[CellCol[a]][k] || link2Col[CellCol[a]][k])) ||
               (chains::sameBox(a, b) && (link1Box[CellBox[a]][k] || link2Box[CellBox[a]][k]));
    }
};

template <SolverBoard B> void buildTables(const B& b, AicTables& t) {
    for (int c = 0; c < 81; ++c) {
        if (b.value(c) != 0) continue;
        const int n = BitCount[size_t(b.mask(c) & 511)];
        t.bivalue[size_t(c)] = n == 2;
        t.multi[size_t(c)] = n != 2;
        for (int k = 1; k <= 9; ++k) t.biCand[c][k] = t.bivalue[size_t(c)] && b.hasCandidate(k, c);
    }
    for (int d = 1; d <= 9; ++d) {
        std::array<bool, 81> holds{};
        int rowCount[9] = {}, colCount[9] = {}, boxCount[9] = {};
        for (int c = 0; c < 81; ++c) {
            if (!b.hasCandidate(d, c)) continue;
            holds[size_t(c)] = true;
            ++rowCount[CellRow[c]];
            ++colCount[CellCol[c]];
            ++boxCount[CellBox[c]];
        }
        auto mark = [&](int c) {
            t.conj[c][d] = true;
            if (t.multi[size_t(c)]) t.multiConj[c][d] = true;
        };
        for (int r = 0; r < 9; ++r) {
            if (rowCount[r] != 2) continue;
            t.link1Row[r][d] = true;
            for (int k = 0; k < 9; ++k)
                if (holds[size_t(9 * r + k)]) mark(9 * r + k);
        }
        for (int col = 0; col < 9; ++col) {
            if (colCount[col] != 2) continue;
            t.link1Col[col][d] = true;
            for (int k = 0; k < 9; ++k)
                if (holds[size_t(col + 9 * k)]) mark(col + 9 * k);
        }
        for (int bx = 0; bx < 9; ++bx) {
            if (boxCount[bx] != 2) continue;
            t.link1Box[bx][d] = true;
            int first = -1, second = -1;
            for (int q = 0; q < 9; ++q) {
                const int c = BoxPosCell[size_t(bx)][size_t(q)];
                if (!holds[size_t(c)]) continue;
                if (first < 0)
                    first = c;
                else if (second < 0)
                    second = c;
            }
            if (first < second && !chains::sameRow(first, second) && !chains::sameCol(first, second)) {
                mark(first);
                mark(second);
            }
        }
        for (int i = 0; i < 80; ++i) {
            if (!t.conj[i][d]) continue;
            for (int j = i + 1; j < 81; ++j) {
                if (!t.conj[j][d]) continue;
                if (chains::sameRow(i, j) && !t.link1Row[CellRow[i]][d]) t.link2Row[CellRow[i]][d] = true;
                if (chains::sameCol(i, j) && !t.link1Col[CellCol[i]][d]) t.link2Col[CellCol[i]][d] = true;
                if (chains::sameBox(i, j) && !t.link1Box[CellBox[i]][d]) t.link2Box[CellBox[i]][d] = true;
            }
        }
    }
}

template <SolverBoard B> void writeText(B& b, const std::string& text) {
    if constexpr (B::kWritesLog) {
        if (b.logging()) b.AddText(text);
    }
}



// What a search hands to the apply step: the kind of find (0 none or gave up) and the
// nodes 0..p (p the closing node).
struct AicFind {
    int kind = 0;
    int p = 0;
    std::array<int, kMaxPositions> nodeCell{}, nodeDigit{};
};

// The search exactly as the technique is defined: one pass per turn of the loop, every
// scan over the cells 0..80. The reference the fast search is held to.
template <SolverBoard B> void literalSearch(B& b, const AicTables& t, int maxLen, AicFind& f) {
    auto& nodeCell = f.nodeCell;
    auto& nodeDigit = f.nodeDigit;
    std::array<int, kMaxPositions> cellCursor{}, digitCursor{};
    std::array<bool, 81> used{}, targetCell{};
    bool targetCand[81][10] = {};
    long cutCount = 0;

    for (int d = 1; d <= 9; ++d) {
        used.fill(false);
        cellCursor.fill(-1);
        digitCursor.fill(1);
        nodeDigit.fill(0);
        cellCursor[0] = 0;
        int p = 0;
        int kind = 0;  // 1 cycle, 2 strong discontinuity, 3 weak discontinuity
        while (p != -1) {
            chains::searchYield(b);
            if (p == 0) {
                int Y = cellCursor[0];
                while (Y < 81 && !(t.biCand[Y][d] || t.multiConj[Y][d])) ++Y;
                cellCursor[0] = Y;
                if (Y < 81) {
                    nodeCell[0] = Y;
                    nodeDigit[0] = d;
                    used[size_t(Y)] = t.multi[size_t(Y)];
                    targetCell.fill(false);
                    for (auto& row : targetCand)
                        for (bool& x : row) x = false;
                    if (t.multi[size_t(Y)]) {
                        for (int k = 1; k <= 9; ++k)
                            if (k != d && b.hasCandidate(k, Y)) {
                                targetCell[size_t(Y)] = true;
                                targetCand[Y][k] = true;
                            }
                    }
                    const int r = CellRow[Y];
                    if (!t.link1Row[r][d])
                        for (int k = 0; k < 9; ++k) {
                            const int Z = 9 * r + k;
                            if (Z != Y && b.hasCandidate(d, Z)) {
                                targetCell[size_t(Z)] = true;
                                targetCand[Z][d] = true;
                            }
                        }
                }
            } else {
                const int X = nodeCell[size_t(p - 1)], e = nodeDigit[size_t(p - 1)], S = nodeCell[0];
                if (p > maxLen) {
                    cellCursor[size_t(p)] = 81;
                    if (++cutCount >= kAicCutLimit) return;
                }
                if (p % 2 == 1) {
                    if (p >= 3 && e == d && t.strongBetween(X, S, d)) {
                        nodeCell[size_t(p)] = S;
                        nodeDigit[size_t(p)] = d;
                        kind = 2;
                    }
                } else if (p >= 4) {
                    if (e == d && chains::sharesHouse(X, S)) {
                        nodeCell[size_t(p)] = S;
                        nodeDigit[size_t(p)] = d;
                        for (int i = 1; i <= p - 1 && !kind; i += 2) {
                            const int a = nodeCell[size_t(i)], c = nodeCell[size_t(i + 1)];
                            if (a == c ? t.multi[size_t(a)] : t.kind2Between(a, c, nodeDigit[size_t(i)])) kind = 1;
                        }
                        if (!kind) nodeCell[size_t(p)] = 0;
                    }
                    if (!kind) {
                        for (int Y = 0; Y < 81; ++Y) {
                            if (!targetCell[size_t(Y)]) continue;
                            if (Y != S) {
                                bool onChain = false;
                                for (int i = 0; i < p && !onChain; ++i) onChain = nodeCell[size_t(i)] == Y;
                                if (onChain) continue;
                            }
                            if (!targetCand[Y][e] || !chains::sharesHouse(X, Y)) continue;
                            nodeCell[size_t(p)] = Y;
                            nodeDigit[size_t(p)] = e;
                            kind = 3;
                            break;
                        }
                    }
                }
                if (kind) {
                    f.kind = kind;
                    f.p = p;
                    return;
                }
                // Extension.
                if (used[size_t(X)] && cellCursor[size_t(p)] == -1) cellCursor[size_t(p)] = 0;
                const bool strong = p % 2 == 1;
                if (cellCursor[size_t(p)] == -1) {
                    int k = digitCursor[size_t(p)];
                    for (; k <= 9; ++k) {
                        if (k == e) continue;
                        const bool ok = strong ? t.biCand[X][k] : (t.bivalue[size_t(X)] ? t.biCand[X][k] : t.multiConj[X][k]);
                        if (ok) break;
                    }
                    digitCursor[size_t(p)] = k;
                    if (k <= 9) {
                        nodeCell[size_t(p)] = X;
                        nodeDigit[size_t(p)] = k;
                        used[size_t(X)] = true;
                    }
                } else {
                    int Y = cellCursor[size_t(p)];
                    for (; Y < 81; ++Y) {
                        if (used[size_t(Y)]) continue;
                        if (strong) {
                            if (t.conj[Y][e] && t.strongBetween(X, Y, e)) break;
                        } else {
                            if (t.conj[Y][e] && t.eitherBetween(X, Y, e)) break;
                            if (t.biCand[Y][e] && chains::sharesHouse(X, Y)) break;
                        }
                    }
                    cellCursor[size_t(p)] = Y;
                    if (Y < 81) {
                        nodeCell[size_t(p)] = Y;
                        nodeDigit[size_t(p)] = e;
                        if (!strong && !t.bivalue[size_t(Y)]) used[size_t(Y)] = true;
                    }
                }
            }
            // End of the pass.
            if (cellCursor[size_t(p)] == 81) {
                cellCursor[size_t(p)] = -1;
                --p;
                if (p >= 0) {
                    used[size_t(nodeCell[size_t(p)])] = false;
                    if (cellCursor[size_t(p)] == -1)
                        ++digitCursor[size_t(p)];
                    else
                        ++cellCursor[size_t(p)];
                }
            } else if (cellCursor[size_t(p)] != -1 || digitCursor[size_t(p)] != 10) {
                ++p;
            } else {
                used[size_t(nodeCell[size_t(p - 1)])] = true;
                digitCursor[size_t(p)] = 1;
                cellCursor[size_t(p)] = 0;
            }
        }
    }
}

// Per cell and digit, the cells a link between cells may go to from it: those that a
// strong link reaches (conjugate partners on the digit) and those that a weak link
// reaches (conjugate cells of a linked house, or bi-value holders of the digit among its
// peers). Every cell the full scan would accept is in the set, so the lowest unused
// member from the cursor on is the node the scan over cells 0..80 would take.
struct AicReach {
    CellBits strong[81][10];
    CellBits weak[81][10];
    // Per cell, bit k: k may follow a link inside the cell, after a weak link into the
    // cell (strongDigits: the other candidate of a bi-value cell) or after a strong one
    // (weakDigits: in a bi-value cell its other candidate, else a conjugate candidate).
    std::array<uint16_t, 81> strongDigits{}, weakDigits{};
    CellBits multiCells;  // the cells that are not bi-value

    explicit AicReach(const AicTables& t) {
        std::array<CellBits, 10> conjOf{}, biOf{};
        for (int c = 0; c < 81; ++c)
            for (int k = 1; k <= 9; ++k) {
                if (t.conj[c][k]) conjOf[size_t(k)].add(c);
                if (t.biCand[c][k]) biOf[size_t(k)].add(c);
            }
        for (int c = 0; c < 81; ++c) {
            const int r = CellRow[c], col = CellCol[c], bx = CellBox[c];
            const CellBits self = CellBits::cell(c);
            if (!t.bivalue[size_t(c)]) multiCells |= self;
            for (int k = 1; k <= 9; ++k) {
                // Every node of a chain is a conjugate or bi-value candidate: the sets of
                // the other candidates are never read and stay empty.
                if (!t.conj[c][k] && !t.biCand[c][k]) continue;
                if (t.biCand[c][k]) strongDigits[size_t(c)] |= uint16_t(1u << k);
                if (t.bivalue[size_t(c)] ? t.biCand[c][k] : t.multiConj[c][k]) weakDigits[size_t(c)] |= uint16_t(1u << k);
                CellBits strongHouses, linkedHouses;
                if (t.link1Row[r][k]) strongHouses |= HouseBits[size_t(r)];
                if (t.link1Col[col][k]) strongHouses |= HouseBits[size_t(9 + col)];
                if (t.link1Box[bx][k]) strongHouses |= HouseBits[size_t(18 + bx)];
                linkedHouses = strongHouses;
                if (t.link2Row[r][k]) linkedHouses |= HouseBits[size_t(r)];
                if (t.link2Col[col][k]) linkedHouses |= HouseBits[size_t(9 + col)];
                if (t.link2Box[bx][k]) linkedHouses |= HouseBits[size_t(18 + bx)];
                strong[c][k] = CellBits::andNot(strongHouses & conjOf[size_t(k)], self);
                weak[c][k] = CellBits::andNot((linkedHouses & conjOf[size_t(k)]) | (biOf[size_t(k)] & PeerBits[size_t(c)]), self);
            }
        }
    }
};

// The same search, pass for pass (the same yields, cuts and nodes), with the scans over
// all 81 cells replaced by set operations:
//   used             the cells a link between cells may not enter
//   chainBefore[p]   the cells of nodes 0..p-1, made when the search steps up to p (nodes
//                    below p cannot change while the search is at p or deeper)
//   targets[k]       the cells whose candidate k is weakly linked to the start node
// A weak discontinuity at p is the lowest target of the digit that shares a house with
// the last node and is not on the chain (the start cell excepted).
template <SolverBoard B> void fastSearch(B& b, const AicTables& t, int maxLen, AicFind& f) {
    const AicReach reach(t);
    auto& nodeCell = f.nodeCell;
    auto& nodeDigit = f.nodeDigit;
    std::array<int, kMaxPositions> cellCursor{}, digitCursor{};
    std::array<CellBits, kMaxPositions> chainBefore{};
    std::array<CellBits, 10> targets{};
    unsigned targetDigits = 0;  // bit k: targets[k] is not empty
    CellBits used;
    long cutCount = 0;

    for (int d = 1; d <= 9; ++d) {
        used = {};
        cellCursor.fill(-1);
        digitCursor.fill(1);
        nodeDigit.fill(0);
        cellCursor[0] = 0;
        int p = 0;
        int kind = 0;
        bool fresh = false;  // the pass is the first at p since the node at p - 1 was taken
        while (p != -1) {
            chains::searchYield(b);
            if (p == 0) {
                int Y = cellCursor[0];
                while (Y < 81 && !(t.biCand[Y][d] || t.multiConj[Y][d])) ++Y;
                cellCursor[0] = Y;
                if (Y < 81) {
                    nodeCell[0] = Y;
                    nodeDigit[0] = d;
                    if (t.multi[size_t(Y)])
                        used.add(Y);
                    else
                        used.remove(Y);
                    targets.fill({});
                    targetDigits = 0;
                    if (t.multi[size_t(Y)])
                        for (int k = 1; k <= 9; ++k)
                            if (k != d && b.hasCandidate(k, Y)) {
                                targets[size_t(k)].add(Y);
                                targetDigits |= 1u << k;
                            }
                    const int r = CellRow[Y];
                    if (!t.link1Row[r][d])
                        for (int k = 0; k < 9; ++k) {
                            const int Z = 9 * r + k;
                            if (Z != Y && b.hasCandidate(d, Z)) {
                                targets[size_t(d)].add(Z);
                                targetDigits |= 1u << d;
                            }
                        }
                }
            } else {
                const int X = nodeCell[size_t(p - 1)], e = nodeDigit[size_t(p - 1)], S = nodeCell[0];
                if (p > maxLen) {
                    cellCursor[size_t(p)] = 81;
                    if (++cutCount >= kAicCutLimit) return;
                }
                if (!fresh) {
                    // Back at p after a deeper pass or after the switch to links between
                    // cells: nodes 0..p-1 are those its tests already passed over.
                } else if (p % 2 == 1) {
                    if (p >= 3 && e == d && t.strongBetween(X, S, d)) {
                        nodeCell[size_t(p)] = S;
                        nodeDigit[size_t(p)] = d;
                        kind = 2;
                    }
                } else if (p >= 4) {
                    if (e == d && chains::sharesHouse(X, S)) {
                        for (int i = 1; i <= p - 1 && !kind; i += 2) {
                            const int a = nodeCell[size_t(i)];
                            const int c = i + 1 < p ? nodeCell[size_t(i + 1)] : S;
                            if (a == c ? t.multi[size_t(a)] : t.kind2Between(a, c, nodeDigit[size_t(i)])) kind = 1;
                        }
                        if (kind) {
                            nodeCell[size_t(p)] = S;
                            nodeDigit[size_t(p)] = d;
                        }
                    }
                    if (!kind && (targetDigits >> e & 1)) {
                        const CellBits seen = targets[size_t(e)] & (PeerBits[size_t(X)] | CellBits::cell(X));
                        const int Y = CellBits::andNot(seen, CellBits::andNot(chainBefore[size_t(p)], CellBits::cell(S))).first();
                        if (Y < 81) {
                            nodeCell[size_t(p)] = Y;
                            nodeDigit[size_t(p)] = e;
                            kind = 3;
                        }
                    }
                }
                if (kind) {
                    f.kind = kind;
                    f.p = p;
                    return;
                }
                const bool strong = p % 2 == 1;
                if (p > maxLen) {
                    // A cut position: its cursor is at the end, nothing is taken.
                } else if (cellCursor[size_t(p)] == -1 && !used.has(X)) {
                    const unsigned open = (strong ? reach.strongDigits[size_t(X)] : reach.weakDigits[size_t(X)]) &
                                          ~(1u << e) & (~0u << digitCursor[size_t(p)]);
                    const int k = std::countr_zero(open | 1u << 10);  // 10: no digit left
                    digitCursor[size_t(p)] = k;
                    if (k <= 9) {
                        nodeCell[size_t(p)] = X;
                        nodeDigit[size_t(p)] = k;
                        used.add(X);
                    }
                } else {
                    // Links between cells, from the cursor on (a used cell's cursor -1 starts at 0).
                    const CellBits& links = strong ? reach.strong[X][e] : reach.weak[X][e];
                    const int from = std::max(cellCursor[size_t(p)], 0);
                    const int Y = CellBits::andNot(links & FromBits[size_t(from)], used).first();
                    cellCursor[size_t(p)] = Y;
                    if (Y < 81) {
                        nodeCell[size_t(p)] = Y;
                        nodeDigit[size_t(p)] = e;
                        if (!strong) used |= CellBits::cell(Y) & reach.multiCells;
                    }
                }
            }
            if (cellCursor[size_t(p)] == 81) {
                cellCursor[size_t(p)] = -1;
                --p;
                if (p >= 0) {
                    used.remove(nodeCell[size_t(p)]);
                    // The next digit inside the cell, or the next cell.
                    const int inCell = cellCursor[size_t(p)] == -1;
                    digitCursor[size_t(p)] += inCell;
                    cellCursor[size_t(p)] += 1 - inCell;
                }
            } else if (cellCursor[size_t(p)] != -1 || digitCursor[size_t(p)] != 10) {
                chainBefore[size_t(p + 1)] = chainBefore[size_t(p)] | CellBits::cell(nodeCell[size_t(p)]);
                ++p;
                fresh = true;
                continue;
            } else {
                used.add(nodeCell[size_t(p - 1)]);
                digitCursor[size_t(p)] = 1;
                cellCursor[size_t(p)] = 0;
            }
            fresh = false;
        }
    }
}

// Applies (or in hint mode records) a find; returns its kind.
template <SolverBoard B> int applyFind(B& b, const AicTables& t, const AicFind& f, int level) {
    const int kind = f.kind, p = f.p, d = f.nodeDigit[0];
    const auto& nodeCell = f.nodeCell;
    const auto& nodeDigit = f.nodeDigit;
    if constexpr (B::kHasHintMode) {
        if (b.hintMode()) {
            HintRecord& h = b.hint;
            h.HintTechnique = 31;
            h.HintKind = kind;
            chains::recordPath(h.HintListA, h.HintCountA, p + 1, [&](int i) { return nodeCell[size_t(i)]; });
            chains::recordPath(h.HintListB, h.HintCountB, p + 1, [&](int i) { return nodeDigit[size_t(i)]; });
            return kind;
        }
    }
    const int S = nodeCell[0];
    auto nodes = [&](int from, int to) {
        std::string s;
        for (int i = from; i <= to; ++i) s += " " + cellName(nodeCell[size_t(i)]) + "/" + digitText(nodeDigit[size_t(i)]);
        return s;
    };
    if (kind == 2) {
        writeText(b, "AIC: Strong discontinuity on candidate " + digitText(d) + " in cell " + cellName(S) +
                         ". Chain through cells/candidates" + nodes(1, p - 1) + " and back to cell " + cellName(S) +
                         " where candidate " + digitText(d) + " can be placed." + std::string(CRLF));
        b.placeFound(d, S);
    } else if (kind == 1) {
        writeText(b, "AIC: Cycle starting with candidate " + digitText(d) + " in cell " + cellName(S) +
                         " through cells/candidates" + nodes(1, p - 1) + " and back to cell " + cellName(S) + "." +
                         " Removed candidate(s):");
        for (int i = 1; i <= p - 1; i += 2) {
            const int a = nodeCell[size_t(i)], c = nodeCell[size_t(i + 1)];
            if (a == c) {
                if (!t.multi[size_t(a)]) continue;
                for (int k = 1; k <= 9; ++k) {
                    if (k == nodeDigit[size_t(i)] || k == nodeDigit[size_t(i + 1)]) continue;
                    if (b.removeCandidate(k, a)) writeText(b, " " + digitText(k) + " from cell " + cellName(a) + ";");
                }
            } else {
                eliminateCommonPeers(b, nodeDigit[size_t(i)], a, c, PeerLogForm::PerRemoval, noHeader);
            }
        }
        writeText(b, std::string(CRLF));
    } else {
        const int T = nodeCell[size_t(p)], tk = nodeDigit[size_t(p)];
        writeText(b, "AIC: Weak discontinuity on candidate " + digitText(tk) + " in cell " + cellName(T) +
                         ". Chain through cells/candidates" + nodes(0, p - 1) + " and back to cell " + cellName(T) +
                         " who looses candidate " + digitText(tk) + " as solution." + std::string(CRLF));
        b.removeCandidate(tk, T);
    }
    b.raiseLevel(level);
    return kind;
}

}  // namespace

template <SolverBoard B> int AicLiteral(B& b, int maxLen, int level) {
    AicTables t;
    buildTables(b, t);
    // Positions never pass maxLen + 1; the node arrays hold what the board allows.
    maxLen = std::min(maxLen, kMaxPositions - 3);
    AicFind f;
    literalSearch(b, t, maxLen, f);
    return f.kind ? applyFind(b, t, f, level) : 0;
}

template <SolverBoard B> int AIC(B& b, int maxLen, int level) {
    AicTables t;
    buildTables(b, t);
    maxLen = std::min(maxLen, kMaxPositions - 3);
    AicFind f;
    fastSearch(b, t, maxLen, f);
    return f.kind ? applyFind(b, t, f, level) : 0;
}

#define KVR_AIC(BOARD)                                  \
    template int AIC<BOARD>(BOARD&, int, int); \
    template int AicLiteral<BOARD>(BOARD&, int, int);
KVR_CHAINS_INSTANTIATE(KVR_AIC)

}  // namespace kvr
