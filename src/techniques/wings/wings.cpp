/*
 * Runs the XY-, XYZ- and WXYZ-Wing searches on any SolverBoard. Each search snapshots the
 * candidate masks first and matches patterns against that snapshot while scanning digit sets,
 * pivots and house kinds in a fixed order. Removals go through eliminateCommonPeers for the
 * XY-Wing and through removeCommonPeers behind the exported RemoveXYZWingPeers and
 * RemoveWXYZWingPeers for the others. The first call that removes something ends the search. The
 * hint record is filled through hintModeExit, and the level is raised (5 for XY and XYZ, 6 for
 * WXYZ) only when that call returns false.
 */
#include "techniques/wings/wings.h"

#include <algorithm>
#include <array>
#include <span>

#include "core/check_board.h"
#include "core/gen_board.h"
#include "core/geometry.h"
#include "core/main_board.h"
#include "core/solve_log.h"
#include "techniques/common/finder.h"
#include "techniques/common/common_peer.h"

namespace kvr {

namespace {

using Masks = std::array<int, 81>;  // bit d-1 per candidate digit

// Masks are cut to nine bits, so later BitCount lookups stay within 0..511.
template <SolverBoard B> Masks snapshotMasks(const B& b) {
    Masks m{};
    for (int cell = 0; cell < 81; ++cell) m[size_t(cell)] = b.mask(cell) & 511;
    return m;
}

constexpr int bit(int d) { return 1 << (d - 1); }

// The houses of a cell in scan order: 0 row, 1 column, 2 box.
inline const std::array<int8_t, 9>& houseOf(int kind, int cell) {
    // House index: rows 0..8, columns 9..17, boxes 18..26. For example, cell 40 (row 4, column 4)
    // has box 18 + 3 + 1 = 22.
    const int house = kind == 0 ? cell / 9 : kind == 1 ? 9 + cell % 9 : 18 + 3 * (cell / 27) + (cell % 9) / 3;
    return HouseCells[size_t(house)];
}

// Also true when a == b, so the counted cells match themselves; `kept` is what keeps them out.
inline bool sharesHouse(int a, int b) {
    return CellRow[a] == CellRow[b] || CellCol[a] == CellCol[b] || CellBox[a] == CellBox[b];
}

// Removes `digit` from every cell outside `kept` that shares a house with each of
// `counted`, ascending; writes the log line, header(l) writing the pieces before
// " => Candidate ", when something went and the board logs.
template <SolverBoard B, size_t NC, size_t NK, class Header>
bool removeCommonPeers(B& b, const std::array<int, NC>& counted, const std::array<int, NK>& kept, int digit,
                       Header header) {
    std::array<int, 81> removed{};
    int nRemoved = 0;
    for (int cell = 0; cell < 81; ++cell) {
        bool all = true;
        // A cell qualifies only when it shares a house with every counted cell.
        for (const int c : counted) all = all && sharesHouse(cell, c);
        if (!all) continue;
        bool isKept = false;
        for (const int c : kept) isKept = isKept || c == cell;
        // A cell is logged only when removeCandidate returns true.
        if (isKept || !b.removeCandidate(digit, cell)) continue;
        removed[size_t(nRemoved++)] = cell;
    }
    if (nRemoved == 0) return false;
    logLine(b, [&](LogLine& l) {
        header(l);
        l.add(" => Candidate ").digit(digit).add(" removed from cell(s)");
        for (int i = 0; i < nRemoved; ++i) l.add(' ').cell(removed[size_t(i)]);
        l.crlf();
    });
    return true;
}

// ---------------------------------------------------------------------------

template <SolverBoard B> bool XYWingImpl(B& b) {
    // For each digit triple the pivot holds two of the digits, and each pincer pairs one of them
    // with the third, which is removed. For example, triple 2,5,7 with pivot {2,5} gives pincers
    // {2,7} and {5,7}, and 7 is removed.
    const Masks m = snapshotMasks(b);
    // Geometries in scan order: Y1's house kind, Y2's house kind.
    constexpr std::array<std::array<int, 2>, 6> kGeometry = {{{0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}}};
    std::array<int, 81> pivots{};  // the cells with two candidates, ascending
    int nPivots = 0;
    for (int cell = 0; cell < 81; ++cell)
        if (BitCount[size_t(m[size_t(cell)])] == 2) pivots[size_t(nPivots++)] = cell;
    for (int d1 = 1; d1 <= 7; ++d1)
        for (int d2 = d1 + 1; d2 <= 8; ++d2)
            for (int d3 = d2 + 1; d3 <= 9; ++d3)
                for (int i = 0; i < nPivots; ++i) {
                    const int x = pivots[size_t(i)];
                    const int mx = m[size_t(x)];
                    int pair1 = 0, pair2 = 0, removed = 0;
                    if (mx == (bit(d1) | bit(d2))) {
                        pair1 = bit(d1) | bit(d3), pair2 = bit(d2) | bit(d3), removed = d3;
                    } else if (mx == (bit(d1) | bit(d3))) {
                        pair1 = bit(d1) | bit(d2), pair2 = bit(d2) | bit(d3), removed = d2;
                    } else if (mx == (bit(d2) | bit(d3))) {
                        pair1 = bit(d1) | bit(d3), pair2 = bit(d1) | bit(d2), removed = d1;
                    } else {
                        continue;
                    }
                    // Y1 comes from house kind h1; g runs over the two geometries that start with
                    // h1, so Y2 comes from each of the other two kinds.
                    for (int h1 = 0; h1 < 3; ++h1)
                        for (const int y1 : houseOf(h1, x)) {
                            if (m[size_t(y1)] != pair1) continue;
                            for (int g = 2 * h1; g < 2 * h1 + 2; ++g)
                                for (const int y2 : houseOf(kGeometry[size_t(g)][1], x)) {
                                    if (m[size_t(y2)] != pair2) continue;
                                    // The removed digit leaves cells that see both pincers. A
                                    // pattern that removes nothing is passed over.
                                    if (!eliminateCommonPeers(b, removed, y1, y2, PeerLogForm::Line, [&](LogLine& l) {
                                            peer_log::xyWing(l, x, y1, y2, removed);
                                        }))
                                        continue;
                                    if (!hintModeExit(b, [&](HintRecord& h) {
                                            h.HintTechnique = 10;
                                            h.HintNumber = removed;
                                            // HintKind is the geometry number, 1..6.
                                            h.HintKind = g + 1;
                                            h.HintListA[1] = x;
                                            h.HintListA[2] = y1;
                                            h.HintListA[3] = y2;
                                            h.HintCountA = 3;
                                        }))
                                        b.raiseLevel(5);
                                    return true;
                                }
                        }
                }
    return false;
}

template <SolverBoard B> bool XYZWingImpl(B& b) {
    const Masks m = snapshotMasks(b);
    // Second pincer's houses for the first pincer's house.
    constexpr std::array<std::array<int, 2>, 3> kPairing = {{{1, 2}, {0, 2}, {0, 1}}};
    // roles makes each digit of the triple the common digit p0 in turn. The two pincers pair p0
    // with each of the other digits; for example, role {6,3,8} gives {6,3} and {6,8}.
    std::array<int, 81> pivots{};  // the cells with three candidates, ascending
    int nPivots = 0;
    for (int cell = 0; cell < 81; ++cell)
        if (BitCount[size_t(m[size_t(cell)])] == 3) pivots[size_t(nPivots++)] = cell;
    for (int a = 1; a <= 7; ++a)
        for (int bb = a + 1; bb <= 8; ++bb)
            for (int c = bb + 1; c <= 9; ++c) {
                const int pivotMask = bit(a) | bit(bb) | bit(c);
                const std::array<std::array<int, 3>, 3> roles = {{{a, bb, c}, {bb, a, c}, {c, a, bb}}};
                for (int i = 0; i < nPivots; ++i) {
                    const int p = pivots[size_t(i)];
                    if (m[size_t(p)] != pivotMask) continue;
                    for (const auto& role : roles) {
                        const int p0 = role[0], first = bit(p0) | bit(role[1]), second = bit(p0) | bit(role[2]);
                        for (int h1 = 0; h1 < 3; ++h1)
                            for (const int y : houseOf(h1, p)) {
                                if (m[size_t(y)] != first) continue;
                                // The second pincer comes from a house kind different from the
                                // first's, as kPairing lists.
                                for (const int h2 : kPairing[size_t(h1)])
                                    for (const int z : houseOf(h2, p)) {
                                        if (m[size_t(z)] != second) continue;
                                        // p0 leaves only cells that see the pivot and both
                                        // pincers.
                                        if (!RemoveXYZWingPeers(b, p, y, z, p0)) continue;
                                        if (!hintModeExit(b, [&](HintRecord& h) {
                                                h.HintTechnique = 11;
                                                h.HintNumber = p0;
                                                h.HintCountA = 3;
                                                h.HintListA[1] = p;
                                                h.HintListA[2] = y;
                                                h.HintListA[3] = z;
                                            }))
                                            b.raiseLevel(5);
                                        return true;
                                    }
                            }
                    }
                }
            }
    return false;
}

// The 24 wing cases for one hinge and arrangement A(1..4); true when an eliminator removed.
template <SolverBoard B>
bool wxyzCases(B& b, const Masks& m, int hinge, const std::array<int, 4>& a, bool fourCandidateHinge,
               std::array<int, 3>& wings) {
    // Each wing pairs the common digit a[0] with one of the other three digits.
    const int m1 = bit(a[1]) | bit(a[0]), m2 = bit(a[2]) | bit(a[0]), m3 = bit(a[3]) | bit(a[0]);
    for (int k1 = 0; k1 < 3; ++k1)
        for (const int w1 : houseOf(k1, hinge)) {
            if (m[size_t(w1)] != m1) continue;
            for (int k2 = 0; k2 < 3; ++k2)
                for (const int w2 : houseOf(k2, hinge)) {
                    if (m[size_t(w2)] != m2) continue;
                    for (int k3 = 0; k3 < 3; ++k3) {
                        // The three wings may not all come from the same house kind.
                        if (k1 == k2 && k3 == k1) continue;
                        for (const int w3 : houseOf(k3, hinge)) {
                            if (m[size_t(w3)] != m3) continue;
                            // With a four-candidate hinge, removal also requires seeing the hinge.
                            // Otherwise only the wings are counted.
                            if (!RemoveWXYZWingPeers(b, fourCandidateHinge, hinge, w1, w2, w3, a[0])) continue;
                            wings = {w1, w2, w3};
                            return true;
                        }
                    }
                }
        }
    return false;
}

template <SolverBoard B> bool WXYZWingImpl(B& b) {
    const Masks m = snapshotMasks(b);
    int hinge = -1, kind = 0;
    std::array<int, 4> arrangement{};
    std::array<int, 3> wings{};

    // Every (quadruple, hinge) pair the search meets, as one event: a cell with four
    // candidates is a hinge of its own quadruple (pass 0); a cell with three is a hinge of
    // the six quadruples made of its digits and one more, which is the common digit
    // (pass 1..4: the rank of that digit in the quadruple). Quadruples are keyed so that
    // key order is their lexicographic order.
    struct Event {
        int key;
        int pass;
        int cell;
        std::array<int, 4> arrangement;  // A(1) common digit, then the other three ascending
    };
    // A three-candidate cell gives six events, one per missing digit, and a four-candidate cell
    // gives one, so 6 * 81 is the bound.
    std::array<Event, 6 * 81> events{};
    int nEvents = 0;
    auto digitsOf = [](int mask, std::array<int, 4>& out) {
        int n = 0;
        for (int d = 1; d <= 9; ++d)
            if (mask & bit(d)) out[size_t(n++)] = d;
        return n;
    };
    // Digits are 1..9, so each takes one decimal place and key order matches lexicographic order;
    // for example, {1,3,4,7} gives 1347.
    auto keyOf = [](const std::array<int, 4>& q) { return ((q[0] * 10 + q[1]) * 10 + q[2]) * 10 + q[3]; };
    for (int cell = 0; cell < 81; ++cell) {
        const int mask = m[size_t(cell)];
        const int n = BitCount[size_t(mask)];
        std::array<int, 4> q{};
        if (n == 4) {
            digitsOf(mask, q);
            events[size_t(nEvents++)] = {keyOf(q), 0, cell, q};
        } else if (n == 3) {
            for (int d = 1; d <= 9; ++d) {
                if (mask & bit(d)) continue;
                digitsOf(mask | bit(d), q);
                int rank = 0;
                while (q[size_t(rank)] != d) ++rank;
                std::array<int, 4> a{d, 0, 0, 0};
                for (int i = 0, k = 1; i < 4; ++i)
                    if (i != rank) a[size_t(k++)] = q[size_t(i)];
                events[size_t(nEvents++)] = {keyOf(q), rank + 1, cell, a};
            }
        }
    }
    const std::span<Event> all(events.data(), size_t(nEvents));
    // Main and generator: every four-candidate hinge first; the checker quadruple by quadruple.
    std::sort(all.begin(), all.end(), [](const Event& x, const Event& y) {
        // Quadruple-by-quadruple boards compare the pass itself. The others only split
        // four-candidate hinges (0) from three-candidate ones (1), and sort on that split first.
        const int px = B::kWXYZWingQuadrupleByQuadruple ? x.pass : x.pass > 0, py = B::kWXYZWingQuadrupleByQuadruple ? y.pass : y.pass > 0;
        if (!B::kWXYZWingQuadrupleByQuadruple && px != py) return px < py;
        if (x.key != y.key) return x.key < y.key;
        if (B::kWXYZWingQuadrupleByQuadruple && px != py) return px < py;
        return x.cell < y.cell;
    });

    bool found = false;
    for (const Event& e : all) {
        if (e.pass == 0) {
            const auto& q = e.arrangement;
            // A four-candidate hinge tries each of its digits as the common digit, with the
            // remaining three kept ascending.
            const std::array<std::array<int, 4>, 4> arrangements = {
                {{q[0], q[1], q[2], q[3]}, {q[1], q[0], q[2], q[3]}, {q[2], q[0], q[1], q[3]}, {q[3], q[0], q[1], q[2]}}};
            for (const auto& a : arrangements)
                if (wxyzCases(b, m, e.cell, a, true, wings)) {
                    hinge = e.cell, kind = 1, arrangement = a, found = true;
                    break;
                }
        } else if (wxyzCases(b, m, e.cell, e.arrangement, false, wings)) {
            hinge = e.cell, kind = 2, arrangement = e.arrangement, found = true;
        }
        if (found) break;
    }
    if (!found) return false;
    // HintKind 1 marks a four-candidate hinge and 2 a three-candidate hinge. The hinge and its
    // three wings fill list positions 1..4.
    if (!hintModeExit(b, [&](HintRecord& h) {
            h.HintTechnique = 14;
            h.HintKind = kind;
            h.HintNumber = arrangement[0];
            h.HintCountA = 4;
            h.HintListA[1] = hinge;
            for (int i = 0; i < 3; ++i) h.HintListA[size_t(i + 2)] = wings[size_t(i)];
        }))
        b.raiseLevel(6);
    return true;
}

}  // namespace

// The three cells are both counted and kept: cells that see all three lose the digit, and the
// three themselves stay.
template <SolverBoard B> bool RemoveXYZWingPeers(B& b, int x, int y, int z, int digit) {
    auto header = [&](LogLine& l) { l.add("XYZ-Wing: X=").cell(x).add(" Y=").cell(y).add(" Z=").cell(z); };
    return removeCommonPeers(b, std::array<int, 3>{x, y, z}, std::array<int, 3>{x, y, z}, digit, header);
}

template <SolverBoard B> bool RemoveWXYZWingPeers(B& b, bool allFour, int w, int x, int y, int z, int digit) {
    auto header = [&](LogLine& l) {
        l.add("WXYZ-Wing: W=").cell(w).add(" X=").cell(x).add(" Y=").cell(y).add(" Z=").cell(z);
    };
    const std::array<int, 4> kept{w, x, y, z};
    // A four-candidate hinge also holds the digit, so it is counted along with the wings.
    // Otherwise only the wings are counted and the hinge is only kept.
    if (allFour) return removeCommonPeers(b, kept, kept, digit, header);
    return removeCommonPeers(b, std::array<int, 3>{x, y, z}, kept, digit, header);
}

// The exported techniques forward to the searches above.
template <SolverBoard B> bool XYWing(B& b) { return XYWingImpl(b); }
template <SolverBoard B> bool XYZWing(B& b) { return XYZWingImpl(b); }
template <SolverBoard B> bool WXYZWing(B& b) { return WXYZWingImpl(b); }

// Explicit instantiations for each board type, including the removal helpers used by other code.
#define KVR_WINGS_FOR(Board)                                                                  \
    template bool XYWing<Board>(Board&);                                                      \
    template bool XYZWing<Board>(Board&);                                                     \
    template bool WXYZWing<Board>(Board&);                                                    \
    template bool RemoveXYZWingPeers<Board>(Board&, int, int, int, int);                      \
    template bool RemoveWXYZWingPeers<Board>(Board&, bool, int, int, int, int, int);
KVR_WINGS_FOR(MainBoard)
KVR_WINGS_FOR(CheckBoard)
KVR_WINGS_FOR(GenBoard)
#undef KVR_WINGS_FOR

}  // namespace kvr
