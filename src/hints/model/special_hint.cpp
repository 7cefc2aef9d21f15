/*
 * Finds a hint from the placed digits alone. buildSpecialStore derives a candidate store, then
 * runSpecialHint alternates the two single scanners with the elimination scanners until a single
 * appears or nothing more can be cleared. The elimination scanners narrow the shared store in
 * place through CandidateRemoved, which reports each entry it turns from -1 to 0; the single
 * scanners only read the store. Units are walked with unitCell and subsets are enumerated with
 * forEachCombination. Each scanner returns at its first success, so the loop restarts from the
 * singles after every elimination.
 */
#include "hints/model/special_hint.h"

#include "core/geometry.h"

#include "core/main_board.h"

namespace kvr {

namespace {

// Index of a store entry; for example, cell 10 and digit 3 give 10 + 162 = 172.
constexpr int at(int cell, int digit) { return cell + 81 * (digit - 1); }
// Entries are only ever -1 or 0, so any nonzero entry means the digit is still a candidate.
bool holds(const SpecialStore& s, int cell, int digit) { return s[size_t(at(cell, digit))] != 0; }

// Cell k (0..8) of unit u: rows 0..8, columns 9..17, boxes 18..26.
constexpr int unitCell(int u, int k) {
    // For rows, u 2 and k 4 give cell 22; for columns, u 12 and k 4 give 3 + 36 = 39; boxes step
    // through three cells in each of three rows, starting at the box's first cell.
    if (u < 9) return 9 * u + k;
    if (u < 18) return (u - 9) + 9 * k;
    const int b = u - 18, f = BoxFirstCell[size_t(b)];
    return f + 9 * (k / 3) + k % 3;
}

// Calls f(combination) for every `size`-subset of `pool` (ascending) in
// lexicographic order until f returns true.
template <class F> bool forEachCombination(const std::array<int, 9>& pool, int n, int size, F&& f) {
    std::array<int, 5> idx{};
    for (int i = 0; i < size; ++i) idx[size_t(i)] = i;
    // With fewer pool entries than the subset size there is no combination, and f is never called.
    if (size > n) return false;
    for (;;) {
        std::array<int, 5> combo{};
        for (int i = 0; i < size; ++i) combo[size_t(i)] = pool[size_t(idx[size_t(i)])];
        if (f(combo)) return true;
        // Find the rightmost index not yet at its highest value n - size + i, advance it, and
        // reset the indices after it; n 4 and size 2 yield {0,1}, {0,2}, {0,3}, {1,2}, {1,3},
        // {2,3}.
        int i = size - 1;
        while (i >= 0 && idx[size_t(i)] == n - size + i) --i;
        if (i < 0) return false;
        ++idx[size_t(i)];
        for (int j = i + 1; j < size; ++j) idx[size_t(j)] = idx[size_t(j - 1)] + 1;
    }
}

bool among(const std::array<int, 5>& list, int size, int v) {
    for (int i = 0; i < size; ++i)
        if (list[size_t(i)] == v) return true;
    return false;
}

}  // namespace

void buildSpecialStore(SpecialStore& s, const std::array<uint8_t, 81>& values) {
    // Start with every digit a candidate of every cell.
    s.fill(-1);
    for (int c = 0; c < 81; ++c) {
        const int v = values[size_t(c)];
        if (v == 0) continue;
        for (int d = 1; d <= 9; ++d) s[size_t(at(c, d))] = 0;
        // A filled cell loses all its own entries; a value above 9 stops there and clears nothing
        // in its peers.
        if (v > 9) continue;
        const int col = c % 9, row = c / 9, first = CellBoxFirstCell[size_t(c)];
        for (int i = 0; i < 9; ++i) {
            s[size_t(at(col + 9 * i, v))] = 0;
            s[size_t(at(i + 9 * row, v))] = 0;
        }
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) s[size_t(at(first + i + 9 * j, v))] = 0;
    }
}

bool CandidateRemoved(SpecialStore& s, int digit, int cell) {
    if (digit < 1 || digit > 9 || cell < 0 || cell > 80) return false;
    int16_t& e = s[size_t(at(cell, digit))];
    // Only a live candidate counts as a removal, so an entry that is already cleared returns false
    // and never makes a scanner report progress.
    if (e != -1) return false;
    e = 0;
    return true;
}

bool SpHiddenSingle(const SpecialStore& s, HintRecord& hint) {
    // Units are tried rows, then columns, then boxes; the first digit with exactly one holding
    // cell, in the earliest such unit, wins.
    for (int u = 0; u < 27; ++u) {
        std::array<int, 10> count{}, last{};
        for (int d = 1; d <= 9; ++d)
            for (int k = 0; k < 9; ++k) {
                const int c = unitCell(u, k);
                if (holds(s, c, d)) {
                    ++count[size_t(d)];
                    last[size_t(d)] = c;
                }
            }
        for (int d = 1; d <= 9; ++d)
            if (count[size_t(d)] == 1) {
                hint.HintCell = last[size_t(d)];
                hint.HintNumber = d;
                return true;
            }
    }
    return false;
}

bool SpNakedSingle(const SpecialStore& s, const std::array<uint8_t, 81>& values, HintRecord& hint) {
    for (int c = 0; c < 81; ++c) {
        // Filled cells are skipped; an open cell with exactly one remaining entry is the single.
        if (values[size_t(c)] != 0) continue;
        int n = 0, last = 0;
        for (int d = 1; d <= 9; ++d)
            if (s[size_t(at(c, d))] == -1) {
                ++n;
                last = d;
            }
        if (n == 1) {
            hint.HintCell = c;
            hint.HintNumber = last;
            return true;
        }
    }
    return false;
}

bool DiscardPP(SpecialStore& s, int digit, int f, int k) {
    bool removed = false;
    // Codes 0..2 name the box's rows: the digit is cleared from the six cells of that board row
    // that lie outside the box.
    if (k >= 0 && k <= 2) {
        const int first = f + 9 * k, row = first / 9;
        for (int i = 0; i < 9; ++i) {
            const int c = 9 * row + i;
            if (c == first || c == first + 1 || c == first + 2) continue;
            removed |= CandidateRemoved(s, digit, c);
        }
    } else if (k >= 3 && k <= 5) {
        // Codes 3..5 name the box's columns; top is the column's cell in the box's top row, so the
        // skipped cells are top, top + 9 and top + 18.
        const int top = f + (k - 3), col = (f % 9) + (k - 3);
        for (int i = 0; i < 9; ++i) {
            const int c = col + 9 * i;
            if (c == top || c == top + 9 || c == top + 18) continue;
            removed |= CandidateRemoved(s, digit, c);
        }
    }
    return removed;
}

bool SpPointingPair(SpecialStore& s) {
    for (int d = 1; d <= 9; ++d)
        for (int b = 0; b < 9; ++b) {
            const int f = BoxFirstCell[size_t(b)];
            std::array<int, 6> line{};
            int n = 0;
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    if (holds(s, f + 9 * i + j, d)) {
                        ++n;
                        // line[i] counts box row i and line[3 + j] counts box column j, so a line
                        // whose count equals n holds every occurrence of the digit in the box.
                        ++line[size_t(i)];
                        ++line[size_t(3 + j)];
                    }
            // More than three cells cannot fit in one line of the box.
            if (n < 1 || n > 3) continue;
            // Rows are tried before columns, and a discard that clears nothing lets the search go
            // on, so a lone cell can still act through its column.
            for (int k = 0; k < 6; ++k)
                if (line[size_t(k)] == n && DiscardPP(s, d, f, k)) return true;
        }
    return false;
}

bool DiscardBL(SpecialStore& s, int digit, int line, int seg, int kind) {
    std::array<int, 3> part{};
    int first = 0;
    if (line < 0 || line > 8 || seg < 0 || seg > 2) return false;
    if (kind == 1) {
        // A row segment seg covers columns 3 seg..3 seg + 2, and its box lies in band line / 3 at
        // stack seg.
        part = {9 * line + 3 * seg, 9 * line + 3 * seg + 1, 9 * line + 3 * seg + 2};
        first = BoxFirstCell[size_t(3 * (line / 3) + seg)];
    } else if (kind == 2) {
        part = {line + 27 * seg, line + 27 * seg + 9, line + 27 * seg + 18};
        first = BoxFirstCell[size_t(line / 3 + 3 * seg)];
    } else {
        return false;
    }
    bool removed = false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const int c = first + 9 * i + j;
            if (c == part[0] || c == part[1] || c == part[2]) continue;
            removed |= CandidateRemoved(s, digit, c);
        }
    return removed;
}

bool SpBoxLine(SpecialStore& s) {
    for (int kind = 1; kind <= 2; ++kind)
        for (int d = 1; d <= 9; ++d)
            for (int line = 0; line < 9; ++line) {
                std::array<int, 3> seg{};
                for (int g = 0; g < 3; ++g)
                    for (int j = 0; j < 3; ++j) {
                        const int c = kind == 1 ? 9 * line + 3 * g + j : line + 27 * g + 9 * j;
                        if (holds(s, c, d)) ++seg[size_t(g)];
                    }
                const int n = seg[0] + seg[1] + seg[2];
                // Only a digit confined to a single segment of one to three cells can be cleared
                // from the rest of that box.
                if (n < 1 || n > 3) continue;
                for (int g = 0; g < 3; ++g)
                    if (seg[size_t(g)] == n && DiscardBL(s, d, line, g, kind)) return true;
            }
    return false;
}

bool Excluse(const SpecialStore& s, const std::array<int, 5>& digits, int size, int cell) {
    if (size < 2 || size > 5 || cell < 0 || cell > 80) return true;  // a cell off the board holds nothing
    // True when every remaining candidate of the cell is among the given digits.
    for (int d = 1; d <= 9; ++d)
        if (!among(digits, size, d) && s[size_t(at(cell, d))] == -1) return false;
    return true;
}

bool Remove(SpecialStore& s, const std::array<int, 5>& digits, int size, const std::array<int, 5>& cells, int kind) {
    if (size < 2 || size > 5 || kind < 1 || kind > 3) return false;
    const int c1 = cells[0];
    if (c1 < 0 || c1 > 80) return false;
    const int col = c1 % 9, row = (c1 - col) / 9;
    // The unit comes from the first listed cell; for example, cell 40 gives row 4, unit 9 + 4 = 13
    // for its column, and box unit 18 + 3 + 1 = 22.
    const int unit = kind == 1 ? row : kind == 2 ? 9 + col : 18 + 3 * (row / 3) + col / 3;
    bool removed = false;
    for (int k = 0; k < 9; ++k) {
        const int c = unitCell(unit, k);
        // The subset's own cells keep their digits, and every other cell of the unit loses all of
        // them.
        if (among(cells, size, c)) continue;
        for (int d = 1; d <= 9; ++d)
            if (among(digits, size, d)) removed |= CandidateRemoved(s, d, c);
    }
    return removed;
}

bool SpNakedHidden(SpecialStore& s, const std::array<uint8_t, 81>& values, bool naked, int size) {
    if (naked ? (size < 2 || size > 5) : (size < 2 || size > 3)) return false;
    for (int u = 0; u < 27; ++u) {
        // The digits the combinations are made of: open (naked) or present (hidden).
        std::array<int, 9> pool{};
        int n = 0;
        for (int d = 1; d <= 9; ++d) {
            bool placed = false, present = false;
            for (int k = 0; k < 9; ++k) {
                const int c = unitCell(u, k);
                placed = placed || values[size_t(c)] == d;
                present = present || s[size_t(at(c, d))] == -1;
            }
            // Naked subsets draw on digits not yet placed in the unit; hidden subsets draw on
            // digits that are still a candidate somewhere in it.
            if (naked ? !placed : present) pool[size_t(n++)] = d;
        }
        const int kind = u < 9 ? 1 : u < 18 ? 2 : 3;
        const bool found = forEachCombination(pool, n, size, [&](const std::array<int, 5>& combo) {
            std::array<int, 5> cells{};
            int count = 0;
            for (int k = 0; k < 9; ++k) {
                const int c = unitCell(u, k);
                bool member;
                if (naked) {
                    // A naked member is an open cell whose candidates all lie within the
                    // combination.
                    member = values[size_t(c)] == 0 && Excluse(s, combo, size, c);
                } else {
                    member = false;
                    // A hidden member is any cell that still holds one of the combination's
                    // digits.
                    for (int i = 0; i < size; ++i) member = member || s[size_t(at(c, combo[size_t(i)]))] == -1;
                }
                if (!member) continue;
                // Only five cells are recorded, but counting goes on, so too many members rejects
                // the combination.
                if (count < 5) cells[size_t(count)] = c;
                ++count;
            }
            // There must be exactly size members; for example, a hidden pair {3, 7} found in only
            // two cells of a row clears every other digit from those two cells.
            if (count != size) return false;
            if (naked) return Remove(s, combo, size, cells, kind);
            bool removed = false;
            for (int i = 0; i < size; ++i)
                for (int d = 1; d <= 9; ++d)
                    if (!among(combo, size, d)) removed |= CandidateRemoved(s, d, cells[size_t(i)]);
            // A combination that clears nothing returns false, so the enumeration moves on to the
            // next one.
            return removed;
        });
        if (found) return true;
    }
    return false;
}

SpecialHintResult runSpecialHint(MainBoard& b, const std::function<void(std::string_view)>& scanning) {
    SpecialStore& s = b.SpecialCandidates;
    buildSpecialStore(s, b.CellValues);
    SpecialHintResult r;
    struct Elimination {
        bool naked;
        int size;  // 0 = pointing pair, 1 = box-line reduction
        int penalty;
    };
    // These are tried in this order each round; the first one that clears something ends the
    // round.
    static constexpr std::array<Elimination, 8> kEliminations = {{
        {false, 0, 15},
        {false, 1, 15},
        {true, 2, 15},
        {true, 3, 20},
        {false, 2, 25},
        {true, 4, 30},
        {false, 3, 35},
        {true, 5, 40},
    }};
    // Every round that continues has cleared at least one of the 729 entries, and entries never
    // return to -1, so the loop ends.
    for (;;) {
        if (scanning) scanning("Scanning for Hidden Single - Please be patient");
        bool single = SpHiddenSingle(s, b.hint);
        if (!single) {
            if (scanning) scanning("Scanning for Naked Single - Please be patient");
            single = SpNakedSingle(s, b.CellValues, b.hint);
        }
        if (single) {
            r.found = true;
            r.cell = b.hint.HintCell;
            r.digit = b.hint.HintNumber;
            return r;
        }
        bool applied = false;
        for (const Elimination& e : kEliminations) {
            if (e.size == 0)
                applied = SpPointingPair(s);
            else if (e.size == 1)
                applied = SpBoxLine(s);
            else
                applied = SpNakedHidden(s, b.CellValues, e.naked, e.size);
            if (applied) {
                // The penalty keeps the maximum: a naked pair (15) followed by a hidden triple
                // (35) leaves 35.
                if (r.penalty < e.penalty) r.penalty = e.penalty;
                break;
            }
        }
        // With no single and no elimination, found stays false and the penalty reached so far is
        // returned.
        if (!applied) return r;
    }
}

}  // namespace kvr
