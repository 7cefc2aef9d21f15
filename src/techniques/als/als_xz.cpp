#include "techniques/als/als_xz.h"

#include <algorithm>
#include <bit>
#include <string>
#include <utility>
#include <vector>

#include "core/check_board.h"
#include "core/gen_board.h"
#include "core/geometry.h"
#include "core/main_board.h"
#include "solver/step_table.h"
#include "techniques/common/finder.h"
#include "techniques/common/log_line.h"

namespace kvr {

namespace als {

namespace {

constexpr std::array<CellSet, 81> makePeerSets() {
    std::array<CellSet, 81> p{};
    for (int c = 0; c < 81; ++c)
        for (int x = 0; x < 81; ++x)
            if (x != c && (x / 9 == c / 9 || x % 9 == c % 9 || (x / 27 == c / 27 && (x % 9) / 3 == (c % 9) / 3)))
                p[size_t(c)].add(x);
    return p;
}
constexpr std::array<CellSet, 81> PeerSets = makePeerSets();

inline bool sees(int a, int b) { return PeerSets[size_t(a)].has(b); }

// Visits the cells of a set in ascending order.
template <class F> void forEachCell(CellSet s, F&& f) {
    for (uint64_t w = s.lo; w; w &= w - 1) f(std::countr_zero(w));
    for (uint64_t w = s.hi; w; w &= w - 1) f(64 + std::countr_zero(w));
}

// House of a cell by kind (1 row, 2 column, 3 box) as an index into HouseCells, and the
// cell's position in it.
inline int houseOf(int cell, int kind) {
    return kind == 1 ? CellRow[cell] : kind == 2 ? 9 + CellCol[cell] : 18 + CellBox[cell];
}
inline int positionIn(int cell, int kind) {
    return kind == 1 ? CellCol[cell] : kind == 2 ? CellRow[cell] : 3 * (CellRow[cell] % 3) + CellCol[cell] % 3;
}

// Every choice of k = N - 1 entries of pool[1..n-1] with strictly increasing positions,
// in lexicographic order, after pool[0]; `f(cells, N)` returning true stops the walk.
template <class F> bool forEachCombination(const int8_t* pool, int n, int N, F&& f) {
    const int k = N - 1;
    if (k < 1 || k > n - 1) return false;
    std::array<int, 7> idx{};
    std::array<int8_t, 7> cells{};
    cells[0] = pool[0];
    for (int i = 0; i < k; ++i) idx[size_t(i)] = 1 + i;
    for (;;) {
        for (int i = 0; i < k; ++i) cells[size_t(i + 1)] = pool[idx[size_t(i)]];
        if (f(cells, N)) return true;
        int i = k - 1;
        while (i >= 0 && idx[size_t(i)] == n - k + i) --i;
        if (i < 0) return false;
        ++idx[size_t(i)];
        for (int j = i + 1; j < k; ++j) idx[size_t(j)] = idx[size_t(j - 1)] + 1;
    }
}

int unionOf(const Snapshot& s, const int8_t* cells, int n) {
    int u = 0;
    for (int i = 0; i < n; ++i) u |= s.masks[size_t(cells[i])];
    return u;
}

// ---- the bi-value search --------------------------------------------------------

// Tests one combination drawn for the bi-value cell; fills `f` on a find.
bool testBiValueAls(const Snapshot& s, int X, int x, int z, const std::array<int8_t, 7>& als, int N, BiValueFind& f) {
    const int u = unionOf(s, als.data(), N);
    if (BitCount[size_t(u)] != N + 1) return false;
    BiValueFind t;
    t.cell = X;
    t.x = x;
    t.z = z;
    t.alsSize = N;
    t.alsUnion = u;
    t.als = als;
    t.zCells[size_t(t.zCount++)] = int8_t(X);
    for (int j = 0; j < N; ++j)
        if (s.has(z, als[size_t(j)])) t.zCells[size_t(t.zCount++)] = als[size_t(j)];
    if (t.zCount == 1) return false;
    t.doubleLinked = true;
    for (int j = 0; j < N; ++j)
        if (s.has(z, als[size_t(j)]) && !sees(X, als[size_t(j)])) t.doubleLinked = false;
    if (t.doubleLinked) {
        t.xCells[size_t(t.xCount++)] = int8_t(X);
        for (int j = 0; j < N; ++j)
            if (s.has(x, als[size_t(j)]) && sees(X, als[size_t(j)])) t.xCells[size_t(t.xCount++)] = als[size_t(j)];
        for (int d = 1; d <= 9; ++d)
            if (d != x && d != z && (u >> (d - 1)) & 1) t.others[size_t(t.otherCount++)] = int8_t(d);
    }
    bool hit = commonSight(s, t.zCells.data(), t.zCount, z);
    if (!hit && t.doubleLinked) {
        hit = commonSight(s, t.xCells.data(), t.xCount, x);
        for (int k = 0; !hit && k < t.otherCount; ++k) hit = commonSight(s, t.als.data(), N, t.others[size_t(k)]);
    }
    if (hit) f = t;
    return hit;
}

// Groups 1..3 of a partner P of X: the house walked and which x-holders may join.
bool partnerGroups(const Snapshot& s, Yield& yield, int X, int P, int x, int z, BiValueFind& f) {
    for (int group = 1; group <= 3; ++group) {
        int kind = 0;
        if (group == 1 && CellRow[P] == CellRow[X]) kind = 2;       // P's column
        if (group == 2 && CellCol[P] == CellCol[X]) kind = 1;       // P's row
        if (group == 3 && CellBox[P] != CellBox[X]) kind = 3;       // P's box
        if (!kind) continue;
        std::array<int8_t, 9> pool{};
        int n = 0;
        pool[size_t(n++)] = int8_t(P);
        for (int c : HouseCells[size_t(houseOf(P, kind))]) {
            if (s.masks[size_t(c)] == 0 || c == P) continue;
            const bool admitted =
                group == 3 ? (CellRow[c] == CellRow[X] || CellCol[c] == CellCol[X]) : CellBox[c] == CellBox[X];
            if (!s.has(x, c) || admitted) pool[size_t(n++)] = int8_t(c);
        }
        for (int N = 2; N <= n && N <= 7; ++N) {
            const bool found = forEachCombination(pool.data(), n, N, [&](const std::array<int8_t, 7>& als, int size) {
                yield();
                return testBiValueAls(s, X, x, z, als, size, f);
            });
            if (found) return true;
        }
    }
    return false;
}

// ---- the pair search ------------------------------------------------------------

// Which house of the second base cell may hold the second set (0: none), from the
// houses of both sets and how the first set's x-holders lie around its base cell.
struct FirstSet {
    const int8_t* cells;
    int n;
    int x, base, cands, kind;
    int r0, c0, b0;
    bool spreadRow = false, spreadCol = false, spreadBox = false;
    CellSet members, xHolders;
};

FirstSet firstSet(const int8_t* cells, int n, int x, int base, int cands, int kind) {
    FirstSet a{};
    a.cells = cells;
    a.n = n;
    a.x = x;
    a.base = base;
    a.cands = cands;
    a.kind = kind;
    return a;
}

int linkCase(const FirstSet& a, int kind2, int ri, int ci, int bi) {
    const bool r = ri == a.r0, c = ci == a.c0, b = bi == a.b0;
    switch (a.kind) {
        case 1:
            if (kind2 == 1) {
                if (!r && !a.spreadBox) {
                    if (b) return 1;
                    if (!a.spreadCol && c) return 2;
                }
                return 0;
            }
            if (kind2 == 2) {
                if (a.spreadBox) return r ? 4 : 0;
                if (a.spreadCol) return b ? 3 : r ? 4 : 0;
                return c ? 5 : b ? 3 : r ? 4 : 0;
            }
            if (a.spreadBox) return r ? 7 : 0;
            if (a.spreadCol) return b ? 6 : r ? 7 : 0;
            return b ? 6 : r ? 7 : c ? 8 : 0;
        case 2:
            if (kind2 == 1) return 0;
            if (kind2 == 2) {
                if (!c && !a.spreadBox) {
                    if (b) return 3;
                    if (!a.spreadRow && r) return 4;
                }
                return 0;
            }
            if (a.spreadBox) return c ? 8 : 0;
            if (a.spreadRow) return b ? 6 : c ? 8 : 0;
            return b ? 6 : c ? 8 : r ? 7 : 0;
        default:
            if (kind2 != 3 || b) return 0;
            if (a.spreadCol) return r ? 7 : 0;
            if (a.spreadRow) return c ? 8 : 0;
            return r ? 7 : c ? 8 : 0;
    }
}

// May a cell holding x other than the second base cell join the second set's pool?
bool admitsX(const FirstSet& a, int rule, int cell) {
    switch (rule) {
        case 1:
        case 3: return CellBox[cell] == a.b0;
        case 5:
        case 6: return true;
        case 7: return CellRow[cell] == a.r0;
        case 8: return CellCol[cell] == a.c0;
        default: return false;
    }
}

// House positions, within house h2, of the cells of house h.
constexpr std::array<std::array<uint16_t, 27>, 27> makeHousePositions() {
    std::array<std::array<uint16_t, 27>, 27> t{};
    for (int h2 = 0; h2 < 27; ++h2)
        for (int p = 0; p < 9; ++p) {
            const int c = HouseCells[size_t(h2)][size_t(p)];
            t[size_t(h2)][size_t(c / 9)] |= uint16_t(1u << p);
            t[size_t(h2)][size_t(9 + c % 9)] |= uint16_t(1u << p);
            t[size_t(h2)][size_t(18 + 3 * (c / 27) + (c % 9) / 3)] |= uint16_t(1u << p);
        }
    return t;
}
constexpr std::array<std::array<uint16_t, 27>, 27> HousePositions = makeHousePositions();

// admitsX as a mask: the positions of house h2 whose x-holders the pool rule admits.
uint16_t admittedPositions(const FirstSet& a, int rule, int h2) {
    switch (rule) {
        case 1:
        case 3: return HousePositions[size_t(h2)][size_t(18 + a.b0)];
        case 5:
        case 6: return 511;
        case 7: return HousePositions[size_t(h2)][size_t(a.r0)];
        case 8: return HousePositions[size_t(h2)][size_t(9 + a.c0)];
        default: return 0;
    }
}

bool prepareFirst(const Snapshot& s, FirstSet& a) {
    a.r0 = CellRow[a.base];
    a.c0 = CellCol[a.base];
    a.b0 = CellBox[a.base];
    a.xHolders.add(a.base);
    for (int i = 0; i < a.n; ++i) a.members.add(a.cells[i]);
    for (int i = 1; i < a.n; ++i) {
        const int c = a.cells[i];
        if (!s.has(a.x, c)) continue;
        a.xHolders.add(c);
        a.spreadRow |= CellRow[c] != a.r0;
        a.spreadCol |= CellCol[c] != a.c0;
        a.spreadBox |= CellBox[c] != a.b0;
    }
    return !(a.kind == 3 && a.spreadRow && a.spreadCol);
}

// The tests of one pair of sets, z ascending; fills `f` on a find.
bool testPair(const Snapshot& s, const FirstSet& a, const int8_t* cells2, int n2, int cands2, PairFind& f) {
    const int x = a.x;
    int common = a.cands & cands2 & ~(1 << (x - 1));
    if (!common) return false;
    std::array<int8_t, 14> pair{};
    const int np = a.n + n2;
    for (int i = 0; i < a.n; ++i) pair[size_t(i)] = a.cells[i];
    for (int i = 0; i < n2; ++i) pair[size_t(a.n + i)] = cells2[i];
    bool inRow = true, inCol = true, inBox = true;
    for (int i = 0; i < np; ++i) {
        inRow &= CellRow[pair[size_t(i)]] == a.r0;
        inCol &= CellCol[pair[size_t(i)]] == a.c0;
        inBox &= CellBox[pair[size_t(i)]] == a.b0;
    }
    if (inRow || inCol || inBox) return false;  // two sets in part of one house
    for (; common; common &= common - 1) {
        const int z = std::countr_zero(unsigned(common)) + 1;
        std::array<int8_t, 14> zc{};
        int nz = 0;
        for (int i = 0; i < np; ++i)
            if (s.has(z, pair[size_t(i)])) zc[size_t(nz++)] = pair[size_t(i)];
        bool dl = true;
        for (int i = 0; i < nz && dl; ++i)
            for (int j = i + 1; j < nz && dl; ++j)
                if (!sees(zc[size_t(i)], zc[size_t(j)])) dl = false;
        bool hit = commonSight(s, zc.data(), nz, z);
        if (!hit && dl) {
            std::array<int8_t, 14> xc{};
            int nx = 0;
            for (int i = 0; i < np; ++i)
                if (s.has(x, pair[size_t(i)])) xc[size_t(nx++)] = pair[size_t(i)];
            hit = commonSight(s, xc.data(), nx, x);
            for (int d = 1; d <= 9 && !hit; ++d) {
                if (d == x || d == z) continue;
                if ((a.cands >> (d - 1)) & 1) hit = commonSight(s, a.cells, a.n, d);
                if (!hit && (cands2 >> (d - 1)) & 1) hit = commonSight(s, cells2, n2, d);
            }
        }
        if (hit) {
            f = PairFind{};
            f.n1 = a.n;
            f.n2 = n2;
            for (int i = 0; i < a.n; ++i) f.cells1[size_t(i)] = a.cells[i];
            for (int i = 0; i < n2; ++i) f.cells2[size_t(i)] = cells2[i];
            f.x = x;
            f.z = z;
            f.cands1 = a.cands;
            f.cands2 = cands2;
            f.doubleLinked = dl;
            return true;
        }
    }
    return false;
}

// The second set's base cells: unsolved, holding x, not an x-holder of the first set.
template <class PerHouse> bool forEachSecondHouse(const Snapshot& s, const FirstSet& a, PerHouse&& perHouse) {
    bool found = false;
    const CellSet bases = s.holders[size_t(a.x)];
    forEachCell(bases, [&](int base2) {
        if (found || a.xHolders.has(base2)) return;
        for (int kind2 = 1; kind2 <= 3 && !found; ++kind2) {
            const int rule = linkCase(a, kind2, CellRow[base2], CellCol[base2], CellBox[base2]);
            if (rule) found = perHouse(base2, kind2, rule);
        }
    });
    return found;
}

// ALSxz_3 as the combinations come.
bool secondSetLiteral(const Snapshot& s, Yield& yield, FirstSet& a, PairFind& f) {
    if (!prepareFirst(s, a)) return false;
    return forEachSecondHouse(s, a, [&](int base2, int kind2, int rule) {
        std::array<int8_t, 9> pool{};
        int n = 0;
        pool[size_t(n++)] = int8_t(base2);
        for (int c : HouseCells[size_t(houseOf(base2, kind2))]) {
            if (s.masks[size_t(c)] == 0 || c == base2 || a.members.has(c)) continue;
            if (!s.has(a.x, c) || admitsX(a, rule, c)) pool[size_t(n++)] = int8_t(c);
        }
        for (int N = 2; N <= n && N <= 7; ++N) {
            const bool found = forEachCombination(pool.data(), n, N, [&](const std::array<int8_t, 7>& cells2, int n2) {
                yield();
                const int u = unionOf(s, cells2.data(), n2);
                return BitCount[size_t(u)] == n2 + 1 && testPair(s, a, cells2.data(), n2, u, f);
            });
            if (found) return true;
        }
        return false;
    });
}

// ---- prepared ALS lists -----------------------------------------------------------

// What the tests of a pair need of one set, from the snapshot:
//   set          its cells
//   sight[d]     the cells that see every holder of d in the set (holders excluded)
//   selfHit      digits d for which some cell holding d lies in sight[d]: the set alone
//                removes d (the test of a further digit of a double-linked pair)
//   inRow/Col/Box  the set lies in one row, column, box (used against the first base cell)
struct SetSight {
    CellSet set;
    std::array<CellSet, 10> sight{};
    uint16_t selfHit = 0;

    void build(const Snapshot& s, const int8_t* cells, int n, int cands) {
        for (int i = 0; i < n; ++i) set.add(cells[i]);
        for (int m = cands; m; m &= m - 1) {
            const int d = std::countr_zero(unsigned(m)) + 1;
            CellSet seen = CellSet::all();
            for (int i = 0; i < n; ++i)
                if (s.has(d, cells[i])) seen &= PeerSets[size_t(cells[i])];
            sight[size_t(d)] = seen;
            if (!(seen & s.holders[size_t(d)]).empty()) selfHit |= uint16_t(1u << (d - 1));
        }
    }
};

constexpr std::array<CellSet, 27> makeHouseSets() {
    std::array<CellSet, 27> h{};
    for (int c = 0; c < 81; ++c) {
        h[size_t(c / 9)].add(c);
        h[size_t(9 + c % 9)].add(c);
        h[size_t(18 + 3 * (c / 27) + (c % 9) / 3)].add(c);
    }
    return h;
}
constexpr std::array<CellSet, 27> HouseSets = makeHouseSets();

inline bool within(const CellSet& a, const CellSet& house) { return (a & house) == a; }

struct AlsEntry {
    uint16_t others;  // house positions of the cells after the base cell
    uint16_t cands;
    int8_t n;
    std::array<int8_t, 7> cells;  // the base cell, then the others in house order
    int sight;                    // index into AlsLists::sights, shared by the set's entries
};

// The ALSs that start at each cell in each of its houses, in enumeration order (size, then
// the lexicographic order of the other cells' house positions). Each house's sets are
// found once from the unions of all subsets of its unsolved cells.
struct AlsLists {
    std::vector<SetSight> sights;
    std::vector<AlsEntry> entries;
    std::array<std::array<std::pair<int, int>, 3>, 81> range{};  // [cell][kind-1] = [begin, end)

    // Rebuilds the lists for a snapshot; the storage is kept from call to call.
    void build(const Snapshot& s) {
        sights.clear();
        entries.clear();
        range = {};
        struct HouseSet {
            uint16_t subset, cands;
            int n;
            int sight;  // index into sights
            int key;    // enumeration order
        };
        std::array<uint16_t, 512> unions{};
        thread_local std::vector<HouseSet> sets;
        for (int h = 0; h < 27; ++h) {
            const auto& house = HouseCells[size_t(h)];
            const int kind = h / 9 + 1;
            int open = 0;
            for (int p = 0; p < 9; ++p)
                if (s.masks[size_t(house[size_t(p)])]) open |= 1 << p;
            sets.clear();
            // Subsets of the open cells in ascending order, each union from the one without
            // its lowest cell.
            unions[0] = 0;
            for (int sub = -open & open; sub; sub = (sub - open) & open) {
                const int low = std::countr_zero(unsigned(sub));
                unions[size_t(sub)] = uint16_t(unions[size_t(sub & (sub - 1))] | s.masks[size_t(house[size_t(low)])]);
                const int n = std::popcount(unsigned(sub));
                if (n < 2 || n > 7 || BitCount[unions[size_t(sub)]] != n + 1) continue;
                std::array<int8_t, 7> cells{};
                int k = 0;
                for (int p = 0; p < 9; ++p)
                    if ((sub >> p) & 1) cells[size_t(k++)] = house[size_t(p)];
                sights.emplace_back().build(s, cells.data(), n, unions[size_t(sub)]);
                // Enumeration order: size, then the lexicographic order of the position
                // lists, which is the descending order of the bit-reversed masks. Removing
                // a base cell common to two sets keeps their order.
                int reversed = 0;
                for (int q = 0; q < 9; ++q)
                    if ((sub >> q) & 1) reversed |= 1 << (8 - q);
                sets.push_back({uint16_t(sub), unions[size_t(sub)], n, int(sights.size()) - 1, n * 512 + (511 - reversed)});
            }
            std::sort(sets.begin(), sets.end(), [](const HouseSet& a, const HouseSet& b) { return a.key < b.key; });
            for (int p = 0; p < 9; ++p) {
                const int cell = house[size_t(p)];
                if (!((open >> p) & 1)) continue;
                const int begin = int(entries.size());
                for (const HouseSet& hs : sets) {
                    if (!((hs.subset >> p) & 1)) continue;
                    AlsEntry& e = entries.emplace_back();
                    e.others = uint16_t(hs.subset & ~(1 << p));
                    e.cands = hs.cands;
                    e.n = int8_t(hs.n);
                    e.cells = {};
                    int k = 0;
                    e.cells[size_t(k++)] = int8_t(cell);
                    for (int q = 0; q < 9; ++q)
                        if ((e.others >> q) & 1) e.cells[size_t(k++)] = house[size_t(q)];
                    e.sight = hs.sight;
                }
                range[size_t(cell)][size_t(kind - 1)] = {begin, int(entries.size())};
            }
        }
    }
};

// The tests of one pair from the sight sets: z ascending; for each z the z test, and when
// double linked the x test and the further digits. Which test answers does not matter
// to the find, so the further digits are one mask test.
bool testPairFast(const Snapshot& s, const FirstSet& a, const SetSight& one, bool oneInRow, bool oneInCol,
                  bool oneInBox, const AlsEntry& e, const SetSight& two, PairFind& f) {
    const int x = a.x, xbit = 1 << (x - 1);
    int common = a.cands & e.cands & ~xbit;
    if (!common) return false;
    if ((oneInRow && within(two.set, HouseSets[size_t(a.r0)])) ||
        (oneInCol && within(two.set, HouseSets[size_t(9 + a.c0)])) ||
        (oneInBox && within(two.set, HouseSets[size_t(18 + a.b0)])))
        return false;
    const int selfHits = ((one.selfHit & a.cands) | (two.selfHit & e.cands)) & ~xbit;
    for (; common; common &= common - 1) {
        const int z = std::countr_zero(unsigned(common)) + 1;
        const CellSet& sz1 = one.sight[size_t(z)];
        const CellSet zHolders2 = two.set & s.holders[size_t(z)];
        const bool dl = within(zHolders2, sz1);
        bool hit = !(sz1 & two.sight[size_t(z)] & s.holders[size_t(z)]).empty();
        if (!hit && dl)
            hit = !(one.sight[size_t(x)] & two.sight[size_t(x)] & s.holders[size_t(x)]).empty() ||
                  (selfHits & ~(1 << (z - 1))) != 0;
        if (hit) {
            f = PairFind{};
            f.n1 = a.n;
            f.n2 = e.n;
            for (int i = 0; i < a.n; ++i) f.cells1[size_t(i)] = a.cells[i];
            f.cells2 = e.cells;
            for (int i = e.n; i < 7; ++i) f.cells2[size_t(i)] = 0;
            f.x = x;
            f.z = z;
            f.cands1 = a.cands;
            f.cands2 = e.cands;
            f.doubleLinked = dl;
            return true;
        }
    }
    return false;
}

// ALSxz_3 over the prepared lists: a second set is a listed ALS of its base cell's house
// none of whose cells the pool would leave out. Every link case needs the second base
// cell to share a house with the first, so only its peers are tried.
bool secondSetFast(const Snapshot& s, const AlsLists& lists, const AlsEntry& first, FirstSet& a, PairFind& f) {
    if (!prepareFirst(s, a)) return false;
    const int others1 = a.cands & ~(1 << (a.x - 1));
    const SetSight& one = lists.sights[size_t(first.sight)];
    const bool inRow = within(one.set, HouseSets[size_t(a.r0)]);
    const bool inCol = within(one.set, HouseSets[size_t(9 + a.c0)]);
    const bool inBox = within(one.set, HouseSets[size_t(18 + a.b0)]);
    bool found = false;
    forEachCell(PeerSets[size_t(a.base)] & s.holders[size_t(a.x)], [&](int base2) {
        if (found || a.xHolders.has(base2)) return;
        for (int kind2 = 1; kind2 <= 3 && !found; ++kind2) {
            const int rule = linkCase(a, kind2, CellRow[base2], CellCol[base2], CellBox[base2]);
            if (!rule) continue;
            const auto [begin, end] = lists.range[size_t(base2)][size_t(kind2 - 1)];
            if (begin == end) continue;
            const int h2 = houseOf(base2, kind2);
            uint16_t members = 0;
            for (int k = 0; k < a.n; ++k)
                if (houseOf(a.cells[k], kind2) == h2) members |= uint16_t(1u << positionIn(a.cells[k], kind2));
            const uint16_t excluded =
                uint16_t((members | (s.holderPos[size_t(a.x)][size_t(h2)] & ~admittedPositions(a, rule, h2))) &
                         ~(1u << positionIn(base2, kind2)));
            for (int i = begin; i < end && !found; ++i) {
                const AlsEntry& e = lists.entries[size_t(i)];
                if ((e.others & excluded) || !(e.cands & others1)) continue;
                found = testPairFast(s, a, one, inRow, inCol, inBox, e, lists.sights[size_t(e.sight)], f);
            }
        }
    });
    return found;
}

}  // namespace

Snapshot::Snapshot(const std::array<uint16_t, 81>& m) : masks(m) {
    for (int c = 0; c < 81; ++c) {
        masks[size_t(c)] &= 511;
        for (int d = 1; d <= 9; ++d)
            if (has(d, c)) {
                holders[size_t(d)].add(c);
                holderPos[size_t(d)][size_t(CellRow[c])] |= uint16_t(1u << CellCol[c]);
                holderPos[size_t(d)][size_t(9 + CellCol[c])] |= uint16_t(1u << CellRow[c]);
                holderPos[size_t(d)][size_t(18 + CellBox[c])] |= uint16_t(1u << (3 * (CellRow[c] % 3) + CellCol[c] % 3));
            }
    }
}

bool commonSight(const Snapshot& s, const int8_t* cells, int n, int d) {
    CellSet seen = CellSet::all();
    int count = 0;
    for (int k = 0; k < n; ++k)
        if (s.has(d, cells[k])) {
            seen &= PeerSets[size_t(cells[k])];
            ++count;
        }
    return count > 0 && !(seen & s.holders[size_t(d)]).empty();
}

bool findBiValue(const Snapshot& s, Yield yield, BiValueFind& f) {
    for (int X = 0; X < 81; ++X) {
        const int m = s.masks[size_t(X)];
        if (BitCount[size_t(m)] != 2) continue;
        int x = std::countr_zero(unsigned(m)) + 1;
        int z = std::countr_zero(unsigned(m & (m - 1))) + 1;
        for (int P = 0; P < 81; ++P) {
            int swapped = 0;
            for (;;) {
                yield();
                if (P == X || !sees(P, X) || s.masks[size_t(P)] == 0) break;
                yield();
                if (s.has(x, P) && partnerGroups(s, yield, X, P, x, z, f)) return true;
                if (swapped) break;
                swapped = x;
                std::swap(x, z);
            }
        }
    }
    return false;
}

namespace {

// The first sets in enumeration order: base cell, its candidates x ascending, row,
// column, box; `perSet(FirstSet&)` returning true stops.
template <class PerSet> bool forEachFirstSetLiteral(const Snapshot& s, Yield& yield, PerSet&& perSet) {
    for (int base = 0; base < 81; ++base) {
        const int m = s.masks[size_t(base)];
        if (m == 0) continue;
        for (int x = 1; x <= 9; ++x) {
            if (!((m >> (x - 1)) & 1)) continue;
            for (int kind = 1; kind <= 3; ++kind) {
                std::array<int8_t, 9> pool{};
                int n = 0;
                pool[size_t(n++)] = int8_t(base);
                for (int c : HouseCells[size_t(houseOf(base, kind))])
                    if (s.masks[size_t(c)] != 0 && c != base) pool[size_t(n++)] = int8_t(c);
                for (int N = 2; N <= n && N <= 7; ++N) {
                    const bool found = forEachCombination(pool.data(), n, N, [&](const std::array<int8_t, 7>& cells, int size) {
                        yield();
                        const int u = unionOf(s, cells.data(), size);
                        if (BitCount[size_t(u)] != size + 1) return false;
                        FirstSet a = firstSet(cells.data(), size, x, base, u, kind);
                        return perSet(a);
                    });
                    if (found) return true;
                }
            }
        }
    }
    return false;
}

}  // namespace

bool findPairLiteral(const Snapshot& s, Yield yield, PairFind& f) {
    return forEachFirstSetLiteral(s, yield, [&](FirstSet& a) { return secondSetLiteral(s, yield, a, f); });
}

bool findPair(const Snapshot& s, Yield yield, PairFind& f) {
    thread_local AlsLists lists;
    lists.build(s);
    for (int base = 0; base < 81; ++base) {
        const int m = s.masks[size_t(base)];
        if (m == 0) continue;
        for (int x = 1; x <= 9; ++x) {
            if (!((m >> (x - 1)) & 1)) continue;
            for (int kind = 1; kind <= 3; ++kind) {
                const auto [begin, end] = lists.range[size_t(base)][size_t(kind - 1)];
                for (int i = begin; i < end; ++i) {
                    const AlsEntry& e = lists.entries[size_t(i)];
                    yield();
                    FirstSet a = firstSet(e.cells.data(), e.n, x, base, e.cands, kind);
                    if (secondSetFast(s, lists, e, a, f)) return true;
                }
            }
        }
    }
    return false;
}

void prepareTip(HintRecord& r, const PairFind& f) {
    r.setTechnique(HintTech::ALSXZ);
    r.HintNumber = f.x;
    r.HintKind = f.z;
    r.HintRow = f.doubleLinked ? f.cands1 : 0;
    r.HintCol = f.doubleLinked ? f.cands2 : 0;
    r.HintCountA = 0;
    for (int i = 0; i < f.n1; ++i) HintRecord::push(r.HintListA, r.HintCountA, f.cells1[size_t(i)]);
    r.HintCountB = 0;
    for (int i = 0; i < f.n2; ++i) HintRecord::push(r.HintListB, r.HintCountB, f.cells2[size_t(i)]);
}

}  // namespace als

namespace {

// One removal group: digit d leaves every cell that holds it, is not a listed holder and
// sees every listed holder, in cell order. A list without a holder of d removes nothing.
// Returns the cells it removed d from.
template <SolverBoard B, class List> als::CellSet removalGroup(B& b, int d, const List& cells, int n) {
    als::CellSet seen = als::CellSet::all(), removed;
    int holders = 0;
    for (int k = 0; k < n; ++k) {
        const int c = cells[size_t(k)];
        if (b.hasCandidate(d, c)) {
            seen &= als::PeerSets[size_t(c)];
            ++holders;
        }
    }
    if (holders == 0) return removed;
    als::forEachCell(seen, [&](int t) {
        if (b.removeCandidate(d, t)) removed.add(t);
    });
    return removed;
}

// The removals of one find, group by group, for its log line: " ; Candidate d removed
// from cell(s)" and the cells, for every group that removed something.
struct Removals {
    std::array<std::pair<int, als::CellSet>, 20> groups{};
    int count = 0;
    template <SolverBoard B, class List> void group(B& b, int d, const List& cells, int n) {
        const als::CellSet removed = removalGroup(b, d, cells, n);
        if (!removed.empty() && count < int(groups.size())) groups[size_t(count++)] = {d, removed};
    }
    void write(LogLine& l) const {
        for (int g = 0; g < count; ++g) {
            l.add(" ; Candidate ").digit(groups[size_t(g)].first).add(" removed from cell(s)");
            als::forEachCell(groups[size_t(g)].second, [&](int t) { l.add(" ").cell(t); });
        }
    }
};

template <class List> void addCells(LogLine& l, const List& cells, int n) {
    for (int i = 0; i < n; ++i) {
        l.cell(cells[size_t(i)]);
        if (i + 1 < n) l.add("/");
    }
}

template <SolverBoard B> void applyBiValue(B& b, const als::BiValueFind& f) {
    Removals r;
    r.group(b, f.z, f.zCells, f.zCount);
    if (f.doubleLinked) {
        r.group(b, f.x, f.xCells, f.xCount);
        for (int k = 0; k < f.otherCount; ++k) r.group(b, f.others[size_t(k)], f.als, f.alsSize);
    }
    logLine(b, [&](LogLine& l) {
        l.add(f.doubleLinked ? "Double Linked Bi-Value type ALSxz: Bi-Value cell=" : "Bi-Value type ALSxz: Bi-Value cell=")
            .cell(f.cell)
            .add(" ; ALS cells=");
        addCells(l, f.als, f.alsSize);
        l.add(" ; Restricted candidate=").digit(f.x);
        r.write(l);
        l.crlf();
    });
    b.raiseLevel(techniqueRow(int(TechniqueIndex::ALSXZ)).level);
}

void recordBiValue(HintRecord& r, const als::BiValueFind& f) {
    r.setTechnique(HintTech::BivalueALSXZ);
    r.HintCell = f.cell;
    r.HintNumber = f.x;
    r.HintKind = f.z;
    r.HintRow = f.doubleLinked ? f.alsUnion : 0;
    r.HintCountA = 0;
    for (int i = 0; i < f.alsSize; ++i) HintRecord::push(r.HintListA, r.HintCountA, f.als[size_t(i)]);
    r.HintCountB = 0;
    for (int i = 0; i < f.zCount; ++i) HintRecord::push(r.HintListB, r.HintCountB, f.zCells[size_t(i)]);
}

int clampCount(int n) { return n < 0 ? 0 : n > HintRecord::kListSize ? HintRecord::kListSize : n; }

}  // namespace

template <SolverBoard B> void applyAlsPair(B& b) {
    const HintRecord& rec = b.tipRecord();
    const int x = rec.HintNumber, z = rec.HintKind;
    const int nA = clampCount(rec.HintCountA), nB = clampCount(rec.HintCountB);
    std::array<int, 2 * HintRecord::kListSize> both{};
    for (int i = 0; i < nA; ++i) both[size_t(i)] = rec.HintListA[size_t(i + 1)];
    for (int i = 0; i < nB; ++i) both[size_t(nA + i)] = rec.HintListB[size_t(i + 1)];
    const int* listA = &rec.HintListA[1];
    const int* listB = &rec.HintListB[1];
    Removals r;
    r.group(b, z, both, nA + nB);
    if (rec.HintRow != 0) {
        r.group(b, x, both, nA + nB);
        for (int d = 1; d <= 9; ++d) {
            if (d == x || d == z) continue;
            if ((rec.HintRow >> (d - 1)) & 1) r.group(b, d, listA, nA);
            if ((rec.HintCol >> (d - 1)) & 1) r.group(b, d, listB, nB);
        }
    }
    logLine(b, [&](LogLine& l) {
        l.add(rec.HintRow != 0 ? "Double Linked ALSxz: ALS1 cells=" : "ALSxz: ALS1 cells=");
        addCells(l, listA, nA);
        l.add(" ; ALS2 cells=");
        addCells(l, listB, nB);
        l.add(" ; Restricted candidate=").digit(x);
        r.write(l);
        l.crlf();
    });
    b.raiseLevel(techniqueRow(int(TechniqueIndex::ALSXZ)).level);
}

template <SolverBoard B> bool AlsXz(B& b) {
    std::array<uint16_t, 81> masks{};
    for (int c = 0; c < 81; ++c) masks[size_t(c)] = uint16_t(b.mask(c));
    const als::Snapshot s(masks);
    const als::Yield yield{[](void* p) { static_cast<B*>(p)->yield(); }, &b};

    als::BiValueFind bf;
    if (als::findBiValue(s, yield, bf)) {
        if (hintModeExit(b, [&](HintRecord& h) { recordBiValue(h, bf); })) return true;
        applyBiValue(b, bf);
        return true;
    }
    als::PairFind pf;
    if (!als::findPair(s, yield, pf)) return false;
    // The pair find is written into the board's tip record in every mode, and applied
    // from there.
    als::prepareTip(b.tipRecord(), pf);
    if (hintModeExit(b, [](HintRecord&) {})) return true;
    applyAlsPair(b);
    return true;
}

#define KVR_INSTANTIATE(B)          \
    template bool AlsXz<B>(B & b); \
    template void applyAlsPair<B>(B & b);
KVR_INSTANTIATE(MainBoard)
KVR_INSTANTIATE(CheckBoard)
KVR_INSTANTIATE(GenBoard)

}  // namespace kvr
