/*
 * Aligned and extended pair and triple exclusion for the three boards. Each finder snapshots the
 * candidates, walks pairs or aligned triples of empty cells in a fixed order and fills a table of
 * the digit combinations those cells could take. Cells with few candidates that see them strike
 * combinations, and any candidate that no surviving combination uses is removed. The first group
 * that loses something ends the call: in hint mode its Find fills the hint lists, otherwise one
 * line per examined cell is logged and the level raised.
 */
#include "techniques/exclusions/exclusions.h"

#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/check_board.h"
#include "core/gen_board.h"
#include "core/geometry.h"
#include "core/main_board.h"
#include "core/solve_log.h"

namespace kvr {

namespace exclusion_detail {

// Numbers the 84 ascending triples a < b < c of digits 1..9 in lexicographic order: (1,2,3) is 0,
// (1,2,9) is 6, (1,3,4) is 7, (2,3,4) is 28, (7,8,9) is 83. Other entries stay 0, so only sorted
// distinct digits give a meaningful index.
int setIndex(int a, int b, int c) {
    // Sets in lexicographic order of (a, b, c).
    static const std::array<std::array<std::array<int8_t, 10>, 10>, 10> index = [] {
        std::array<std::array<std::array<int8_t, 10>, 10>, 10> t{};
        int n = 0;
        for (int x = 1; x <= 9; ++x)
            for (int y = x + 1; y <= 9; ++y)
                for (int z = y + 1; z <= 9; ++z) t[size_t(x)][size_t(y)][size_t(z)] = int8_t(n++);
        return t;
    }();
    return index[size_t(a)][size_t(b)][size_t(c)];
}

// Indexed by a union of candidates shifted one place, so digit d sits at bit d. Each nondecreasing
// multiset of four or five digits whose power sum (the sum of 2^d) stays below 1024 sets match4 or
// match5 at that sum, plus one bit per three-different-digit subset; multisets that meet on one
// entry add their bits together. Example: {1,2,3,4} sums to 2+4+8+16 = 30 and marks (1,2,3),
// (1,2,4), (1,3,4) and (2,3,4), which are bits 0, 1, 7 and 28.
const UnionStrikes& strikesOfUnion(int unionBits) {
    static const std::array<UnionStrikes, 1024> table = [] {
        std::array<UnionStrikes, 1024> t{};
        // Every multiset of k digits (nondecreasing), its power sum, and its
        // three-element sub-multisets of different digits.
        auto add = [&t](const int* m, int k) {
            int sum = 0;
            for (int i = 0; i < k; ++i) sum += 1 << m[i];
            if (sum >= 1024) return;
            UnionStrikes& u = t[size_t(sum)];
            (k == 4 ? u.match4 : u.match5) = true;
            unsigned long long* sets = k == 4 ? u.sets4 : u.sets5;
            for (int i = 0; i < k; ++i)
                for (int j = i + 1; j < k; ++j)
                    for (int l = j + 1; l < k; ++l) {
                        if (m[i] == m[j] || m[j] == m[l]) continue;  // nondecreasing: distinct iff strictly rising
                        const int s = setIndex(m[i], m[j], m[l]);
                        // The 84 sets fill two 64-bit words: set s is bit s % 64 of word s / 64.
                        sets[s / 64] |= 1ull << (s % 64);
                    }
        };
        int m[5];
        for (m[0] = 1; m[0] <= 9; ++m[0])
            for (m[1] = m[0]; m[1] <= 9; ++m[1])
                for (m[2] = m[1]; m[2] <= 9; ++m[2])
                    for (m[3] = m[2]; m[3] <= 9; ++m[3]) {
                        add(m, 4);
                        for (m[4] = m[3]; m[4] <= 9; ++m[4]) add(m, 5);
                    }
        return t;
    }();
    return table[size_t(unionBits & 1023)];
}

}  // namespace exclusion_detail

namespace {

using namespace exclusion_detail;

// Whether the extended triple yields while building the table of a row or column triple.
template <SolverBoard B> constexpr bool extendedTableYields(bool rowTriple) {
    // A value of 2 means both orientations, 1 means only row triples, and any other value means
    // neither.
    return B::kExtendedTripleTableYields == 2 || (B::kExtendedTripleTableYields == 1 && rowTriple);
}

// The candidates of every cell (bit d-1) and their count, taken once per call.
struct Snapshot {
    std::array<uint16_t, 81> set{};
    std::array<uint8_t, 81> count{};
    // Read once at entry; every finder returns at its first removal, so no snapshot read follows a
    // removal made by the same call.
    template <SolverBoard B> explicit Snapshot(const B& b) {
        for (int c = 0; c < 81; ++c) {
            set[size_t(c)] = uint16_t(b.mask(c) & 511);
            count[size_t(c)] = BitCount[set[size_t(c)]];
        }
    }
};

// The find under construction: ExclusionCells and RemovalCodes.
struct Find {
    std::array<int, 20> cells{};
    int nCells = 0;
    // A pair codes +d for the first cell and -d for the second; a triple codes d, 10 + d or 100 +
    // d by cell. The 27 slots hold nine digits for each of three cells; later codes, like cells
    // past the 20th, are dropped.
    std::array<int, 27> codes{};
    int nCodes = 0;

    // Resets both lists; the examined cells open hint list A.
    void start(std::initializer_list<int> examined) {
        nCells = 0;
        nCodes = 0;
        for (int c : examined) cells[size_t(nCells++)] = c;
    }
    bool listed(int c) const {
        for (int i = 0; i < nCells; ++i)
            if (cells[size_t(i)] == c) return true;
        return false;
    }
    void list(int c) {
        if (!listed(c) && nCells < int(cells.size())) cells[size_t(nCells++)] = c;
    }
    void code(int v) {
        if (nCodes < int(codes.size())) codes[size_t(nCodes++)] = v;
    }
};

// The hint lists of a find (main board, hint mode).
void recordLists(HintRecord& h, const Find& f) {
    h.HintCountA = 0;
    for (int i = 0; i < f.nCells; ++i) HintRecord::push(h.HintListA, h.HintCountA, f.cells[size_t(i)]);
    h.HintCountB = 0;
    for (int i = 0; i < f.nCodes; ++i) HintRecord::push(h.HintListB, h.HintCountB, f.codes[size_t(i)]);
}

// One log line per examined cell: header, cell name, ": ", its digits each followed by " ".
template <SolverBoard B, class DigitOf>
void logCellLine(B& b, std::string_view header, int cell, const Find& f, DigitOf digitOf) {
    // digitOf turns a code into this cell's digit, or into 0 or less for a code of another cell,
    // which is then skipped: for the third cell of a triple, code 104 gives 4 and code 14 gives 0.
    std::string line(header);
    line += cellName(cell);
    line += ": ";
    for (int i = 0; i < f.nCodes; ++i) {
        const int d = digitOf(f.codes[size_t(i)]);
        if (d > 0) line += digitText(d) + " ";
    }
    line += CRLF;
    b.AddText(line);
}

// --- pairs -----------------------------------------------------------------------

// allowed[a] holds bit b-1 while (a, b) can stand (first cell a, second cell b).
struct PairTable {
    // Rows are nonzero only for digits of the first cell, so settlePair reads the first cell's
    // kept digits from the nonzero rows and the second cell's from their union.
    std::array<uint16_t, 10> allowed{};

    // noEqual removes (a, a), since two cells of one house cannot share a digit. Every row is
    // rewritten, so no strike from the previous pair survives.
    void build(int set1, int set2, bool noEqual) {
        for (int a = 1; a <= 9; ++a) {
            uint16_t row = (set1 >> (a - 1)) & 1 ? uint16_t(set2) : uint16_t(0);
            if (noEqual) row &= uint16_t(~(1u << (a - 1)));
            allowed[size_t(a)] = row;
        }
    }
    void strike(int x, int y) { allowed[size_t(x)] &= uint16_t(~(1u << (y - 1))); }
    // Every combination of two different digits of a set.
    void strikeWithin(int set) {
        for (int x = 1; x <= 9; ++x) {
            if (!((set >> (x - 1)) & 1)) continue;
            allowed[size_t(x)] &= uint16_t(~(set & ~(1 << (x - 1))));
        }
    }
};

// Kept flags, removals and the report of a pair; true when something was removed.
template <SolverBoard B>
bool settlePair(B& b, const Snapshot& s, Find& f, const PairTable& t, std::string_view header, int level,
                int kind, int hintRow, int hintCol) {
    const int c1 = f.cells[0], c2 = f.cells[1];
    // Example: two cells {1,2} in one house, struck by a common peer {1,2}. build leaves
    // allowed[1] = {2} and allowed[2] = {1}, the strike clears both, nothing is kept, and both
    // cells lose 1 and 2.
    int kept1 = 0, kept2 = 0;
    for (int a = 1; a <= 9; ++a)
        if (t.allowed[size_t(a)]) {
            kept1 |= 1 << (a - 1);
            kept2 |= t.allowed[size_t(a)];
        }
    const int lose1 = s.set[size_t(c1)] & ~kept1, lose2 = s.set[size_t(c2)] & ~kept2;
    // Nothing to remove: the next start discards this Find.
    if (!lose1 && !lose2) return false;
    // Codes run by ascending digit, with the first cell's code before the second's.
    for (int d = 1; d <= 9; ++d) {
        if ((lose1 >> (d - 1)) & 1) {
            f.code(d);
            b.removeCandidate(d, c1);
        }
        if ((lose2 >> (d - 1)) & 1) {
            f.code(-d);
            b.removeCandidate(d, c2);
        }
    }
    // The hint exit follows the removal calls and comes before logging and raiseLevel, so in hint
    // mode neither the log nor the level changes here.
    if constexpr (B::kHasHintMode) {
        if (b.hintMode()) {
            HintRecord& h = b.hint;
            h.HintTechnique = 16;
            h.HintKind = kind;
            if (kind != 0) {
                h.HintRow = hintRow;
                h.HintCol = hintCol;
            }
            recordLists(h, f);
            return true;
        }
    }
    if constexpr (B::kWritesLog) {
        if (b.logging()) {
            logCellLine(b, header, c1, f, [](int code) { return code; });
            logCellLine(b, header, c2, f, [](int code) { return -code; });
        }
    }
    b.raiseLevel(level);
    return true;
}

bool sameHouse(int x, int y) {
    return CellRow[size_t(x)] == CellRow[size_t(y)] || CellCol[size_t(x)] == CellCol[size_t(y)] ||
           CellBox[size_t(x)] == CellBox[size_t(y)];
}

// Peers of each cell as two words (cells 0..63, 64..80).
struct PeerBits {
    // Bit c of lo holds cells 0..63; bit c - 64 of hi holds cells 64..80.
    uint64_t lo = 0, hi = 0;
    PeerBits operator&(const PeerBits& o) const { return {lo & o.lo, hi & o.hi}; }
    PeerBits operator|(const PeerBits& o) const { return {lo | o.lo, hi | o.hi}; }
    void add(int c) { (c < 64 ? lo : hi) |= 1ull << (c % 64); }
    // The lowest member from `from` on, 81 when there is none.
    int next(int from) const {
        // Example: with cells 3 and 70 present, next(4) finds nothing in lo and returns 64 + 6 =
        // 70, and next(71) returns 81. Callers pass at most 81.
        const uint64_t l = from < 64 ? lo & (~0ull << from) : 0;
        if (l) return std::countr_zero(l);
        const uint64_t h = from <= 64 ? hi : hi & (~0ull << (from - 64));
        return h ? 64 + std::countr_zero(h) : 81;
    }
    template <class F> void each(F f) const {
        for (uint64_t w = lo; w; w &= w - 1) f(std::countr_zero(w));
        for (uint64_t w = hi; w; w &= w - 1) f(64 + std::countr_zero(w));
    }
};
const std::array<PeerBits, 81>& peerSets() {
    static const std::array<PeerBits, 81> sets = [] {
        std::array<PeerBits, 81> t{};
        for (int c = 0; c < 81; ++c)
            for (const int8_t p : Peers[size_t(c)]) {
                if (p < 64)
                    t[size_t(c)].lo |= 1ull << p;
                else
                    t[size_t(c)].hi |= 1ull << (p - 64);
            }
        return t;
    }();
    return sets;
}

// The nine cells of the line and of the box of a segment.
struct SegmentHouses {
    std::array<int, 9> line{};
    std::array<int, 9> box{};
};
// Row 4, segment 2: the box starts at 27 + 6 = 33 and holds 33..35, 42..44 and 51..53, with the
// segment 42..44 among them.
SegmentHouses rowSegmentHouses(int r, int s) {
    SegmentHouses h;
    const int first = 27 * (r / 3) + 3 * s;
    for (int z = 0; z < 9; ++z) h.line[size_t(z)] = 9 * r + z;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) h.box[size_t(3 * i + j)] = first + 9 * i + j;
    return h;
}
SegmentHouses columnSegmentHouses(int c, int s) {
    SegmentHouses h;
    // Column 5, segment 1: the box starts at 27 + 3 = 30 and holds 30..32, 39..41 and 48..50, with
    // the segment 32, 41, 50 among them.
    const int first = 27 * s + 3 * (c / 3);
    for (int z = 0; z < 9; ++z) h.line[size_t(z)] = c + 9 * z;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) h.box[size_t(3 * i + j)] = first + 9 * i + j;
    return h;
}

// --- triples ---------------------------------------------------------------------

// allowed[x1][x2] holds bit x3-1 while (x1, x2, x3) can stand.
struct TripleTable {
    std::array<std::array<uint16_t, 10>, 10> allowed{};

    // Two of the three positions hold p and q, whatever the third.
    void strikePair(int p, int q) {
        // (p, q, x) and (q, p, x) go whole; the loop clears (p, x, q), (q, x, p), (x, p, q) and
        // (x, q, p) for every x, so no two positions can hold p and q.
        const uint16_t bp = uint16_t(1u << (p - 1)), bq = uint16_t(1u << (q - 1));
        allowed[size_t(p)][size_t(q)] = 0;
        allowed[size_t(q)][size_t(p)] = 0;
        for (int x = 1; x <= 9; ++x) {
            allowed[size_t(p)][size_t(x)] &= uint16_t(~bq);
            allowed[size_t(q)][size_t(x)] &= uint16_t(~bp);
            allowed[size_t(x)][size_t(p)] &= uint16_t(~bq);
            allowed[size_t(x)][size_t(q)] &= uint16_t(~bp);
        }
    }
    // The six orderings of three different digits.
    void strikeSet(int a, int b, int c) {
        const auto clear = [this](int x, int y, int z) { allowed[size_t(x)][size_t(y)] &= uint16_t(~(1u << (z - 1))); };
        clear(a, b, c);
        clear(a, c, b);
        clear(b, a, c);
        clear(b, c, a);
        clear(c, a, b);
        clear(c, b, a);
    }
    void strikeSets(const unsigned long long sets[2]) {
        // n follows setIndex's order, so bit n names the set that setIndex numbered n.
        int n = 0;
        for (int a = 1; a <= 9; ++a)
            for (int b = a + 1; b <= 9; ++b)
                for (int c = b + 1; c <= 9; ++c, ++n)
                    if ((sets[n / 64] >> (n % 64)) & 1) strikeSet(a, b, c);
    }
};

// A single excluding cell (two or three candidates) of a triple.
void strikeByCell(TripleTable& t, int set, int count) {
    // count must be the set's size; callers pass s.count and s.set of the same cell.
    int d[3], n = 0;
    for (int x = 1; x <= 9 && n < 3; ++x)
        if ((set >> (x - 1)) & 1) d[n++] = x;
    if (count == 2)
        t.strikePair(d[0], d[1]);
    else
        t.strikeSet(d[0], d[1], d[2]);
}

template <SolverBoard B, bool Extended> bool tripleExclusion(B& b) {
    const Snapshot s(b);
    constexpr std::string_view header = Extended ? "Extended Aligned Triple Exclusion: Candidates removed from cell "
                                                 : "Aligned Triple Exclusion: Candidates removed from cell ";
    Find f;
    TripleTable t;
    // Rows come first, then columns; outer is the row or column and seg selects three consecutive
    // cells inside one box, e.g. row 2, seg 1 gives cells 21, 22 and 23.
    for (int phase = 0; phase < 2; ++phase) {
        const bool rows = phase == 0;
        for (int outer = 0; outer < 9; ++outer) {
            for (int seg = 0; seg < 3; ++seg) {
                b.yield();
                int cells[3];
                for (int k = 0; k < 3; ++k)
                    cells[k] = rows ? 9 * outer + 3 * seg + k : 27 * seg + outer + 9 * k;
                if (b.value(cells[0]) || b.value(cells[1]) || b.value(cells[2])) continue;
                f.start({cells[0], cells[1], cells[2]});

                // The combination table, with its yields.
                bool tableYields = true;
                // This is a fixed number of yield calls, independent of the candidates; the
                // aligned form always makes them, and the extended form makes them as
                // extendedTableYields says.
                if constexpr (Extended) tableYields = extendedTableYields<B>(rows);
                if (tableYields)
                    for (int k = 0; k < 729; ++k) b.yield();
                const int s1 = s.set[size_t(cells[0])], s2 = s.set[size_t(cells[1])], s3 = s.set[size_t(cells[2])];
                // Every entry is rewritten for each triple, so earlier strikes never carry over;
                // x1, x2 and the third digit must all differ, as the cells share a line and a box.
                for (int x1 = 1; x1 <= 9; ++x1)
                    for (int x2 = 1; x2 <= 9; ++x2) {
                        uint16_t row = 0;
                        if (x1 != x2 && ((s1 >> (x1 - 1)) & 1) && ((s2 >> (x2 - 1)) & 1))
                            row = uint16_t(s3 & ~(1 << (x1 - 1)) & ~(1 << (x2 - 1)));
                        t.allowed[size_t(x1)][size_t(x2)] = row;
                    }

                const SegmentHouses houses = rows ? rowSegmentHouses(outer, seg) : columnSegmentHouses(outer, seg);
                // The line's and the box's cells outside the triple, in order.
                std::array<int, 6> lineOthers{}, boxOthers{};
                // The triple lies in both houses, so each list gets exactly six cells and the two
                // lists share none.
                int nl = 0, nb = 0;
                for (const int c : houses.line)
                    if (c != cells[0] && c != cells[1] && c != cells[2]) lineOthers[size_t(nl++)] = c;
                for (const int c : houses.box)
                    if (c != cells[0] && c != cells[1] && c != cells[2]) boxOthers[size_t(nb++)] = c;

                // Plain rule: two- and three-candidate cells of the line, then the box.
                for (const auto* group : {&lineOthers, &boxOthers})
                    for (const int p : *group) {
                        // Such a cell sees all three triple cells; strikeByCell removes every
                        // triple that uses all of its digits.
                        const int n = s.count[size_t(p)];
                        if (n != 2 && n != 3) continue;
                        f.list(p);
                        strikeByCell(t, s.set[size_t(p)], n);
                    }

                if constexpr (Extended) {
                    // Groups of three cells of the line, then of the box, each met once in
                    // the order of its first ordered visit (ascending positions).
                    for (const auto* group : {&lineOthers, &boxOthers}) {
                        const auto& g = *group;
                        for (int i = 0; i < 6; ++i) {
                            // Each unordered trio of the six cells, each cell holding two to five
                            // candidates; that gives at most 20 trios.
                            const int pi = g[size_t(i)], ni = s.count[size_t(pi)];
                            if (ni < 2 || ni > 5) continue;
                            for (int j = i + 1; j < 6; ++j) {
                                const int pj = g[size_t(j)], nj = s.count[size_t(pj)];
                                if (nj < 2 || nj > 5) continue;
                                for (int k = j + 1; k < 6; ++k) {
                                    const int pk = g[size_t(k)], nk = s.count[size_t(pk)];
                                    if (nk < 2 || nk > 5) continue;
                                    // Shifted so digit d sits at bit d, as strikesOfUnion's power
                                    // sums expect.
                                    const int u = (s.set[size_t(pi)] | s.set[size_t(pj)] | s.set[size_t(pk)]) << 1;
                                    const UnionStrikes& us = strikesOfUnion(u);
                                    b.yield();
                                    if (us.match4) {
                                        // Lists only the trio's four-candidate cells here and its
                                        // five-candidate cells below; smaller cells may already be
                                        // listed by the plain rule.
                                        for (const int p : {pi, pj, pk})
                                            if (s.count[size_t(p)] == 4) f.list(p);
                                        t.strikeSets(us.sets4);
                                    }
                                    b.yield();
                                    if (us.match5) {
                                        for (const int p : {pi, pj, pk})
                                            if (s.count[size_t(p)] == 5) f.list(p);
                                        t.strikeSets(us.sets5);
                                    }
                                }
                            }
                        }
                    }
                }

                // Support and removal.
                int kept[3] = {0, 0, 0};
                // A digit survives where some allowed combination places it: x1 in the first cell,
                // x2 in the second, and any digit of the entry in the third.
                for (int x1 = 1; x1 <= 9; ++x1)
                    for (int x2 = 1; x2 <= 9; ++x2) {
                        const int row = t.allowed[size_t(x1)][size_t(x2)];
                        if (!row) continue;
                        kept[0] |= 1 << (x1 - 1);
                        kept[1] |= 1 << (x2 - 1);
                        kept[2] |= row;
                    }
                const int lose[3] = {s1 & ~kept[0], s2 & ~kept[1], s3 & ~kept[2]};
                if (!lose[0] && !lose[1] && !lose[2]) continue;
                static constexpr int kCodeBase[3] = {0, 10, 100};
                for (int d = 1; d <= 9; ++d)
                    for (int k = 0; k < 3; ++k)
                        if ((lose[k] >> (d - 1)) & 1) {
                            // Example: 5 lost from the second cell is coded 15; codes run by
                            // digit, then by cell.
                            f.code(kCodeBase[k] + d);
                            b.removeCandidate(d, cells[k]);
                        }

                // Hint kind is 1 or 2 for aligned row or column triples and 3 or 4 for extended
                // ones; row and column hold (outer, seg) for rows and (seg, outer) for columns.
                if constexpr (B::kHasHintMode) {
                    if (b.hintMode()) {
                        HintRecord& h = b.hint;
                        h.HintTechnique = 17;
                        h.HintKind = (Extended ? 3 : 1) + (rows ? 0 : 1);
                        h.HintRow = rows ? outer : seg;
                        h.HintCol = rows ? seg : outer;
                        recordLists(h, f);
                        return true;
                    }
                }
                if constexpr (B::kWritesLog) {
                    if (b.logging()) {
                        // Each line keeps only its own cell's codes: those below 10, between 10
                        // and 100, and above 100.
                        logCellLine(b, header, cells[0], f, [](int code) { return code < 10 ? code : 0; });
                        logCellLine(b, header, cells[1], f,
                                    [](int code) { return code > 10 && code < 100 ? code - 10 : 0; });
                        logCellLine(b, header, cells[2], f, [](int code) { return code > 100 ? code - 100 : 0; });
                    }
                }
                b.raiseLevel(Extended ? 8 : 7);
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// `literal` = true settles every pair of empty cells, as the technique is written (the
// reference the tests hold the other form to); false passes over the pairs that cannot
// lose a candidate: two cells in no common house, each with candidates, and no
// two-candidate cell seeing both leave every combination standing (the second cells
// are taken from a set that leaves out only such pairs).
namespace {
template <SolverBoard B, bool literal = false> bool alignedPairs(B& b) {
    const Snapshot s(b);
    const auto& peers = peerSets();
    PeerBits twoCandidate, noCandidate, everyCell;
    // noCandidate holds unsolved cells with an empty mask; everyCell is the set used when nothing
    // is skipped.
    for (int c = 0; c < 81; ++c) {
        if (s.count[size_t(c)] == 2) twoCandidate.add(c);
        if (!b.value(c) && s.set[size_t(c)] == 0) noCandidate.add(c);
        everyCell.add(c);
    }
    Find f;
    PairTable t;
    for (int c1 = 0; c1 < 80; ++c1) {
        if (b.value(c1)) continue;
        // The second cells worth settling: c1's peers, the peers of the two-candidate
        // cells c1 sees, and cells without candidates (every cell when c1 has none).
        PeerBits worth = everyCell;
        // Outside worth, an unsolved c2 shares no house with c1, has no two-candidate common peer
        // and has candidates. That is exactly what the test below passes over, so the filter
        // changes no result. Empty cells stay in because an empty partner empties every row, and
        // c1 then loses all its candidates.
        if (!literal && s.set[size_t(c1)] != 0) {
            worth = peers[size_t(c1)] | noCandidate;
            (peers[size_t(c1)] & twoCandidate).each([&](int p) { worth = worth | peers[size_t(p)]; });
        }
        // Runs in ascending order above c1, so each unordered pair is met once.
        for (int c2 = worth.next(c1 + 1); c2 < 81; c2 = worth.next(c2 + 1)) {
            if (b.value(c2)) continue;
            const bool shared = sameHouse(c1, c2);
            const PeerBits striking = peers[size_t(c1)] & peers[size_t(c2)] & twoCandidate;
            if (!literal && !shared && (striking.lo | striking.hi) == 0 && s.set[size_t(c1)] && s.set[size_t(c2)])
                continue;
            f.start({c1, c2});
            t.build(s.set[size_t(c1)], s.set[size_t(c2)], shared);
            striking.each([&](int p) {
                f.list(p);
                t.strikeWithin(s.set[size_t(p)]);
            });
            int kind = 0, row = 0, col = 0;
            // Kind 1 records c1's row and CellBoxFirstCell[c1]; kind 2 records
            // CellBoxFirstCell[c1] and c1's column. Any other pair keeps kind 0 and gets no row or
            // column.
            if (CellBox[size_t(c1)] == CellBox[size_t(c2)]) {
                const int first = CellBoxFirstCell[size_t(c1)];
                if (CellRow[size_t(c1)] == CellRow[size_t(c2)]) {
                    kind = 1;
                    row = CellRow[size_t(c1)];
                    col = first;
                } else if (CellCol[size_t(c1)] == CellCol[size_t(c2)]) {
                    kind = 2;
                    row = first;
                    col = CellCol[size_t(c1)];
                }
            }
            if (settlePair(b, s, f, t, "Pair Exclusion: Candidates removed from cell ", 6, kind, row, col))
                return true;
        }
    }
    return false;
}

}  // namespace

template <SolverBoard B> bool AlignedPairExclusion(B& b) { return alignedPairs(b); }
template <SolverBoard B> bool AlignedPairExclusionLiteral(B& b) { return alignedPairs<B, true>(b); }

// `literal` = true pairs every two cells of a group and tests them, as the technique is
// written (the reference the tests hold the other form to); false pairs only the cells
// that take part with two or three candidates, in the same order.
template <SolverBoard B, bool literal = false> bool extendedPairs(B& b) {
    const Snapshot s(b);
    static constexpr int kPairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    Find f;
    PairTable t;
    for (int phase = 0; phase < 2; ++phase) {
        const bool rows = phase == 0;
        for (int line = 0; line < 9; ++line) {
            for (int seg = 0; seg < 3; ++seg) {
                const SegmentHouses houses = rows ? rowSegmentHouses(line, seg) : columnSegmentHouses(line, seg);
                for (const auto& ij : kPairs) {
                    // Row 3, segment 1, pair (0, 2) gives cells 30 and 32; column 3 with the same
                    // segment and pair gives 30 and 48.
                    const int c1 = rows ? 9 * line + 3 * seg + ij[0] : 27 * seg + 9 * ij[0] + line;
                    const int c2 = rows ? 9 * line + 3 * seg + ij[1] : 27 * seg + 9 * ij[1] + line;
                    if (b.value(c1) || b.value(c2)) continue;
                    f.start({c1, c2});
                    t.build(s.set[size_t(c1)], s.set[size_t(c2)], true);
                    const auto takesPart = [&](int p) { return p != c1 && p != c2; };
                    // Two-candidate cells of the line, then of the box.
                    for (const auto* group : {&houses.line, &houses.box})
                        for (const int p : *group) {
                            // The segment's third cell lies in both the line and the box and is
                            // met twice; list ignores the repeat, and the second strike changes
                            // nothing.
                            if (!takesPart(p) || s.count[size_t(p)] != 2) continue;
                            f.list(p);
                            t.strikeWithin(s.set[size_t(p)]);
                        }
                    // Two cells of the line, then of the box, with three digits between them
                    // (each pair of the cells with two or three candidates, in group order).
                    for (const auto* group : {&houses.line, &houses.box}) {
                        std::array<int, 9> small{};
                        int nSmall = 0;
                        const auto fits = [&](int c) {
                            const int n = s.count[size_t(c)];
                            return takesPart(c) && (n == 2 || n == 3);
                        };
                        for (const int p : *group)
                            if (literal || fits(p)) small[size_t(nSmall++)] = p;
                        for (int i = 0; i < nSmall; ++i)
                            for (int j = 0; j < nSmall; ++j) {
                                const int p = small[size_t(i)], q = small[size_t(j)];
                                if (q == p || !fits(p) || !fits(q)) continue;
                                const int u = s.set[size_t(p)] | s.set[size_t(q)];
                                // Only a union of exactly three digits strikes: {1,2} with {2,3}
                                // gives {1,2,3}, and every ordered pair of two different digits
                                // from it leaves the pair's table.
                                if (BitCount[size_t(u)] != 3) continue;
                                if (s.count[size_t(p)] == 3) f.list(p);
                                if (s.count[size_t(q)] == 3) f.list(q);
                                t.strikeWithin(u);
                            }
                    }
                    // Kind 3 for row segments and 4 for columns; the level comes from the board
                    // type.
                    const int kind = rows ? 3 : 4;
                    if (settlePair(b, s, f, t, "Extended Aligned Pair Exclusion: Candidates removed from cell ",
                                   B::kExtendedPairExclusionLevel, kind, rows ? line : seg,
                                   rows ? seg : line))
                        return true;
                }
            }
        }
    }
    return false;
}

template <SolverBoard B> bool ExtendedPairExclusion(B& b) { return extendedPairs(b); }
template <SolverBoard B> bool ExtendedPairExclusionLiteral(B& b) { return extendedPairs<B, true>(b); }

// One body serves both forms; Extended adds the trio rule, its own header, hint kinds 3 and 4, and
// level 8.
template <SolverBoard B> bool AlignedTripleExclusion(B& b) { return tripleExclusion<B, false>(b); }
template <SolverBoard B> bool ExtendedTripleExclusion(B& b) { return tripleExclusion<B, true>(b); }

// Explicit instantiations of the six finders for each board type, so callers elsewhere link
// against these bodies.
#define KVR_INSTANTIATE_EXCLUSIONS(Board)                         \
    template bool AlignedPairExclusion<Board>(Board&);           \
    template bool AlignedPairExclusionLiteral<Board>(Board&);    \
    template bool ExtendedPairExclusion<Board>(Board&);          \
    template bool ExtendedPairExclusionLiteral<Board>(Board&);   \
    template bool AlignedTripleExclusion<Board>(Board&);         \
    template bool ExtendedTripleExclusion<Board>(Board&);
KVR_INSTANTIATE_EXCLUSIONS(MainBoard)
KVR_INSTANTIATE_EXCLUSIONS(CheckBoard)
KVR_INSTANTIATE_EXCLUSIONS(GenBoard)
#undef KVR_INSTANTIATE_EXCLUSIONS

}  // namespace kvr
