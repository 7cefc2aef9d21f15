#include "techniques/medusa/medusa.h"

#include <cstdlib>
#include <string>
#include <type_traits>

#include "core/check_board.h"
#include "core/gen_board.h"
#include "core/geometry.h"
#include "core/main_board.h"
#include "core/solve_log.h"
#include "techniques/common/log_line.h"

namespace kvr {

namespace medusa {

namespace {

constexpr int kLevel = 6;
constexpr int kTechniqueNumber = 34;

// The colour digits of an absolute code value (colourDigits without the sign).
constexpr ColourDigits digitsOfCode(int v) {
    if (v >= 1 && v <= 9) return {v, 0};
    if (v >= 10 && v <= 18) return {0, v - 9};
    if (v >= 19 && v <= 27) return {v - 18, 0};
    if (v >= 28 && v <= 36) return {0, v - 27};
    if (v >= 37 && v <= 360) {
        const int m = (v - 37) % 81;
        return {m % 9 + 1, m / 9 + 1};
    }
    return {};
}

// digitsOfCode of every value 0..360: bits 0-3 the first digit, 4-7 the second, 8-9 a
// pair code's spread flags.
constexpr std::array<uint16_t, 361> makeCodeDigits() {
    std::array<uint16_t, 361> t{};
    for (int v = 0; v <= 360; ++v) {
        const ColourDigits cd = digitsOfCode(v);
        const int spreadFlags = v >= 37 ? (v - 37) / 81 : 0;
        t[size_t(v)] = uint16_t(cd.first | cd.second << 4 | spreadFlags << 8);
    }
    return t;
}
constexpr std::array<uint16_t, 361> kCodeDigits = makeCodeDigits();

// colourDigits(code) read from the table (a code off the table colours nothing).
inline ColourDigits decode(int code) {
    const int v = code < 0 ? -code : code;
    if (v > 360) return {};
    const int e = kCodeDigits[size_t(v)];
    return {e & 15, e >> 4 & 15};
}
// A pair code's (37..360) colour-1 digit a, colour-2 digit b and spread flags k.
struct PairParts {
    int a, b, k;
};
inline PairParts pairParts(int v) {
    const int e = kCodeDigits[size_t(v)];
    return {e & 15, e >> 4 & 15, e >> 8};
}

int colourDigit(int code, int colour) {
    const ColourDigits cd = decode(code);
    return colour == 1 ? cd.first : cd.second;
}

// The colour (1 or 2) of `digit` in a code, 0 when the code does not colour it.
int colourOf(int code, int digit) {
    const ColourDigits cd = decode(code);
    if (cd.first == digit) return 1;
    if (cd.second == digit) return 2;
    return 0;
}

// Writes an absolute code value with the cell's sign.
void setCode(Tables& t, int cell, int absValue) {
    t.code[size_t(cell)] = int16_t(t.biValue[size_t(cell)] ? -absValue : absValue);
    t.coloured.add(cell);
}

// Adds a spread mark, keeping the sign.
void addMark(Tables& t, int cell, int mark) {
    int16_t& c = t.code[size_t(cell)];
    c = int16_t(c < 0 ? c - mark : c + mark);
}

bool sees(int a, int b) { return seesEachOther(a, b); }

// Where the rule tests look for the cells that see a cell: every cell of the grid in
// ascending order, each tested for sight (the reference search), or the cell's peer
// list, which holds exactly those cells in the same order. `f(cell)` returns true to
// stop; the scan returns whether something stopped it.
// Likewise the scans over cells that only a member of a set can pass (a coloured cell, a
// coloured bi-value cell): next(set, x) is the next cell from x on to look at, 81 at the
// end; every cell for the reference, the next member for the fast search.
// anyPeerIn(cell, set, f) looks only at the peers in `set` (the fast search), where only
// a member of the set can pass f's tests; the reference looks at every peer.
struct GridScan {
    template <class F> static bool anyPeer(int cell, F&& f) {
        for (int i = 0; i < 81; ++i)
            if (sees(i, cell) && f(i)) return true;
        return false;
    }
    template <class F> static bool anyPeerIn(int cell, const CellBits&, F&& f) { return anyPeer(cell, f); }
    static int next(const CellBits&, int x) { return x; }
};
struct PeerScan {
    template <class F> static bool anyPeer(int cell, F&& f) {
        for (const int i : Peers[size_t(cell)])
            if (f(i)) return true;
        return false;
    }
    template <class F> static bool anyPeerIn(int cell, const CellBits& set, F&& f) {
        const CellBits s = PeerBits[size_t(cell)] & set;
        for (int i = s.first(); i < 81; i = (s & FromBits[size_t(i + 1)]).first())
            if (f(i)) return true;
        return false;
    }
    static int next(const CellBits& set, int x) { return (set & FromBits[size_t(x)]).first(); }
};

// Whether a cell other than c1 and c2 that sees both holds the digit.
template <class Scan, SolverBoard B> bool hit(const B& b, int c1, int c2, int digit) {
    return Scan::anyPeer(c1, [&](int x) { return x != c2 && sees(x, c2) && b.hasCandidate(digit, x); });
}
// The same with the holders of the digit at hand: PeerScan tests the three sets at once.
template <class Scan, SolverBoard B> bool hit(const B& b, const Tables& t, int c1, int c2, int digit) {
    if constexpr (std::is_same_v<Scan, GridScan>)
        return hit<Scan>(b, c1, c2, digit);
    else
        return !(PeerBits[size_t(c1)] & PeerBits[size_t(c2)] & t.holders[size_t(digit)]).empty();
}

// House kinds in spreading order: box, row, column.
int houseOf(int kind, int cell) { return kind == 0 ? CellBox[cell] : kind == 1 ? CellRow[cell] : CellCol[cell]; }

// The three houses of a cell in the order box, row, column, as cell lists in their scan order.
const std::array<int8_t, 9>& houseCells(int kind, int cell) {
    const int base = kind == 0 ? 18 : kind == 1 ? 0 : 9;
    return HouseCells[size_t(base + houseOf(kind, cell))];
}

// Rule 4 around the newly coloured `digit` in `cell`: the digit in the `other` colour
// elsewhere, with a common peer holding it.
template <class Scan, SolverBoard B> int rule4(const B& b, const Tables& t, Link& l, int cell, int digit, int other) {
    for (int i = Scan::next(t.coloured, 0); i < 81; i = Scan::next(t.coloured, i + 1)) {
        if (t.code[size_t(i)] == 0 || i == cell) continue;
        if (colourDigit(t.code[size_t(i)], other) == digit && hit<Scan>(b, t, cell, i, digit)) {
            l.x1 = cell;
            l.x2 = i;
            return 4;
        }
    }
    return 0;
}

// Rule 6 around `cell` whose `digit` has colour `own`.
template <class Scan, SolverBoard B> int rule6(const B& b, const Tables& t, Link& l, int cell, int digit, int own) {
    const CellBits open = CellBits::andNot(t.biValueCells & t.holders[size_t(digit)], t.coloured);
    const bool found = Scan::anyPeerIn(cell, open, [&](int i) {
        if (!t.biValue[size_t(i)] || t.code[size_t(i)] != 0 || !b.hasCandidate(digit, i)) return false;
        return Scan::anyPeerIn(i, t.coloured, [&](int j) {
            if (t.code[size_t(j)] == 0 || j == cell) return false;
            const int f = colourDigit(t.code[size_t(j)], own);
            if (f == 0 || f == digit || !b.hasCandidate(f, i)) return false;
            l.x1 = cell;
            l.x2 = j;
            l.x3 = i;
            return true;
        });
    });
    return found ? 6 : 0;
}

template <class Scan, SolverBoard B> int inCellLink(const B& b, Tables& t, Link& l) {
    const int cell = l.cell1, d = l.digit;
    const int code = t.code[size_t(cell)];
    int eColour = 0;
    if (code == -(d + 18))
        eColour = 2;
    else if (code == -(d + 27))
        eColour = 1;
    else
        return 0;
    int e = 0;
    for (int x = 1; x <= 9 && !e; ++x)
        if (x != d && b.hasCandidate(x, cell)) e = x;
    if (!e) return 0;
    t.code[size_t(cell)] = int16_t(eColour == 2 ? -(118 + 9 * (e - 1) + (d - 1)) : -(199 + 9 * (d - 1) + (e - 1)));
    const int other = 3 - eColour;

    // Rules 2 and 5 in the houses of the cell: box, row, column.
    for (int kind = 0; kind < 3; ++kind) {
        const auto& cells = houseCells(kind, cell);
        int holding = 0;
        for (int k = 0; k < 9; ++k)
            if (cells[size_t(k)] != cell && b.hasCandidate(e, cells[size_t(k)])) ++holding;
        if (holding < 3) continue;
        for (int k = 0; k < 9; ++k) {
            const int x = cells[size_t(k)];
            if (x == cell || t.code[size_t(x)] == 0) continue;
            const ColourDigits cd = decode(t.code[size_t(x)]);
            const int same = eColour == 1 ? cd.first : cd.second;
            const int opp = eColour == 1 ? cd.second : cd.first;
            if (same == e) {
                l.cell2 = x;
                l.digit = e;
                return 2;
            }
            if (b.hasCandidate(e, x) && same == 0 && opp != e) {
                l.x1 = cell;
                l.x2 = x;
                l.digit = e;
                return 5;
            }
        }
    }
    if (rule4<Scan>(b, t, l, cell, e, other)) {
        l.digit = e;
        return 4;
    }
    if (rule6<Scan>(b, t, l, cell, e, eColour)) {
        l.digit = e;
        return 6;
    }
    return 0;
}

template <class Scan, SolverBoard B> int houseLink(const B& b, Tables& t, Link& l) {
    const int c2 = l.cell2, d = l.digit;
    const int first = colourOf(t.code[size_t(l.cell1)], d);
    if (first == 0) return 0;  // the digit is not coloured in cell1: nothing to spread
    const int second = 3 - first;

    if (t.code[size_t(c2)] != 0) {
        const int code = std::abs(int(t.code[size_t(c2)]));
        const int inSecond = colourDigit(code, second), inFirst = colourDigit(code, first);
        if (inSecond == d) return 0;
        if (inFirst == d) return 2;
        if (inSecond != 0) return 1;
        if (t.biValue[size_t(c2)]) return 0;
        const int f = inFirst;
        int value = 0;
        if (second == 2)
            value = code <= 9 ? 37 + 9 * (d - 1) + (f - 1) : 118 + 9 * (d - 1) + (f - 1);
        else
            value = code <= 18 ? 37 + 9 * (f - 1) + (d - 1) : 199 + 9 * (f - 1) + (d - 1);
        t.code[size_t(c2)] = int16_t(value);
        l.changed = true;
        return 3;
    }

    setCode(t, c2, second == 1 ? d : d + 9);
    l.changed = true;
    l.x3 = 0;
    if (int r = rule4<Scan>(b, t, l, c2, d, first)) return r;
    // Rule 5, first test: an uncoloured d beside the first colour, seeing d in the second.
    const bool uncolouredBeside = Scan::anyPeerIn(c2, t.coloured & t.holders[size_t(d)], [&](int i) {
        if (t.code[size_t(i)] == 0 || !b.hasCandidate(d, i)) return false;
        const ColourDigits cd = decode(t.code[size_t(i)]);
        const int inSecond = second == 1 ? cd.first : cd.second;
        const int inFirst = second == 1 ? cd.second : cd.first;
        if (inSecond != 0 || inFirst == d) return false;
        l.x1 = c2;
        l.x2 = i;
        return true;
    });
    if (uncolouredBeside) return 5;
    if (rule6<Scan>(b, t, l, c2, d, second)) return 6;
    // Rule 5, second test: an uncoloured e of cell2 seeing e in the first colour.
    for (int e = 1; e <= 9; ++e) {
        if (e == d || !b.hasCandidate(e, c2)) continue;
        const bool seen = Scan::anyPeerIn(c2, t.coloured, [&](int i) {
            if (t.code[size_t(i)] == 0 || colourDigit(t.code[size_t(i)], first) != e) return false;
            l.x1 = i;
            l.x2 = c2;
            l.digit = e;
            return true;
        });
        if (seen) return 5;
    }
    return 0;
}

// What the search leaves for the removal step.
struct Find {
    int rule = 0;
    int startDigit = 0, startCell = 0;
    Link link;
};

template <class Scan, SolverBoard B> int check(const B& b, Tables& t, Link& link) {
    return link.cell1 == link.cell2 ? inCellLink<Scan>(b, t, link) : houseLink<Scan>(b, t, link);
}

// Spreads `digit` of cell x over the house pairs of its box, row and column.
template <class Scan, SolverBoard B> int spread(const B& b, Tables& t, Link& l, int x, int digit) {
    for (int kind = 0; kind < 3; ++kind) {
        const auto& p = t.pair[size_t(kind)][size_t(houseOf(kind, x))][size_t(digit)];
        if (p[0] < 0) continue;
        l.cell1 = x;
        l.cell2 = p[0] == x ? p[1] : p[0];
        l.digit = digit;
        if (int r = check<Scan>(b, t, l)) return r;
    }
    return 0;
}

// Step A's classification: the spread mark of a code for the current digit, 0 for none.
int stepAMark(int code, int current) {
    const int v = std::abs(code);
    if (v == current || v == current + 9) return 18;
    if (v < 37 || v > 360) return 0;
    const auto [a, bd, k] = pairParts(v);
    if (k == 0 && a == current) return 81;
    if (k == 0 && bd == current) return 162;
    if (k == 1 && bd == current) return 162;
    if (k == 2 && a == current) return 81;
    return 0;
}

template <class Scan, SolverBoard B> int colourFrom(const B& b, Tables& t, Link& l, int startDigit, int startCell) {
    t.code.fill(0);
    t.code[size_t(startCell)] = int16_t(-startDigit);
    t.coloured = CellBits::cell(startCell);
    int current = startDigit;
    l.changed = true;
    for (;;) {
        // Step A.
        while (l.changed) {
            l.changed = false;
            // (A new colour ends the scan, so the set it walks never grows under it.)
            for (int x = Scan::next(t.coloured, 0); x < 81; x = Scan::next(t.coloured, x + 1)) {
                const int mark = stepAMark(t.code[size_t(x)], current);
                if (!mark) continue;
                if (int r = spread<Scan>(b, t, l, x, current)) return r;
                addMark(t, x, mark);
                if (l.changed) break;
            }
        }
        // Step B.
        // (Only a coloured bi-value cell has an in-cell link to follow; nothing here
        // colours a new cell.)
        const CellBits colouredPairs = t.coloured & t.biValueCells;
        for (int x = Scan::next(colouredPairs, 0); x < 81; x = Scan::next(colouredPairs, x + 1)) {
            if (!t.biValue[size_t(x)]) continue;
            l.cell1 = l.cell2 = x;
            l.digit = current;
            if (int r = check<Scan>(b, t, l)) return r;
        }
        // Step C.
        bool moved = false;
        for (int x = Scan::next(t.coloured, 0); x < 81 && !moved; x = Scan::next(t.coloured, x + 1)) {
            const int v = std::abs(int(t.code[size_t(x)]));
            if (v < 37 || v > 360) continue;
            const auto [a, bd, k] = pairParts(v);
            int next = 0, mark = 0;
            if (k == 1 && a == current) {
                next = bd;
                mark = 162;
            } else if (k == 2 && bd == current) {
                next = a;
                mark = 81;
            } else {
                continue;
            }
            if (int r = spread<Scan>(b, t, l, x, next)) return r;
            addMark(t, x, mark);
            if (l.changed) {
                current = next;
                moved = true;
            }
        }
        if (!moved) return 0;
    }
}

// The digits a colour list removes, cell by cell: the digit of `colour` in each
// coloured cell.
template <SolverBoard B> void removeColour(B& b, const Tables& t, int colour, LogLine& line) {
    bool firstItem = true;
    for (int x = 0; x < 81; ++x) {
        if (t.code[size_t(x)] == 0) continue;
        const int d = colourDigit(t.code[size_t(x)], colour);
        if (!d) continue;
        if (!firstItem) line.add(" / ");
        firstItem = false;
        line.digit(d).add(" from ").cell(x);
        b.removeCandidate(d, x);
    }
}

// Rule 2's reading of a colour: the colour of `digit` in a code, either sign.
int colourForRule2(int code, int digit) {
    const int v = std::abs(code);
    if (v == digit || v == digit + 18) return 1;
    if (v == digit + 9 || v == digit + 27) return 2;
    if (v >= 37 && v <= 360) {
        const ColourDigits cd = colourDigits(v);
        if (cd.first == digit) return 1;
        if (cd.second == digit) return 2;
    }
    return 0;
}

template <SolverBoard B> void applyFind(B& b, const Tables& t, const Find& f) {
    const Link& l = f.link;
    LogLine line;
    line.add("3D Medusa Rule ").digit(f.rule).add(" : Removed candidate(s) => ");
    switch (f.rule) {
        case 1: {
            const int code = t.code[size_t(l.cell2)];
            int colour = 0;
            if ((code >= 1 && code <= 9) || (code >= 19 && code <= 27)) colour = 1;
            if ((code >= 10 && code <= 18) || (code >= 28 && code <= 36)) colour = 2;
            if (colour) removeColour(b, t, colour, line);
            line.add(" / ").digit(l.digit).add(" from ").cell(l.cell2).add(".");
            b.removeCandidate(l.digit, l.cell2);
            break;
        }
        case 2: {
            const int colour = colourForRule2(t.code[size_t(l.cell2)], l.digit);
            if (colour) removeColour(b, t, colour, line);
            line.add(" / ").digit(l.digit).add(" from ").cell(l.cell2).add(".");
            b.removeCandidate(l.digit, l.cell2);
            break;
        }
        case 3: {
            const ColourDigits cd = colourDigits(t.code[size_t(l.cell2)]);
            bool firstItem = true;
            for (int d = 1; d <= 9; ++d) {
                if (d == cd.first || d == cd.second || !b.hasCandidate(d, l.cell2)) continue;
                if (!firstItem) line.add(", ");
                firstItem = false;
                line.digit(d);
                b.removeCandidate(d, l.cell2);
            }
            line.add(" from ").cell(l.cell2).add(".");
            break;
        }
        case 4: {
            bool firstItem = true;
            for (int x = 0; x < 81; ++x) {
                if (x == l.x1 || x == l.x2 || !sees(x, l.x1) || !sees(x, l.x2) || !b.hasCandidate(l.digit, x)) continue;
                b.removeCandidate(l.digit, x);
                if (!firstItem) line.add(", ");
                firstItem = false;
                line.digit(l.digit).add(" from ").cell(x);
            }
            line.add(".");
            break;
        }
        case 5:
            b.removeCandidate(l.digit, l.x2);
            line.digit(l.digit).add(" from ").cell(l.x2).add(".");
            break;
        case 6: {
            const int colour = colourForRule2(t.code[size_t(l.x1)], l.digit);
            if (colour) removeColour(b, t, colour, line);
            line.add(".");
            break;
        }
        default:
            break;
    }
    line.crlf();
    if constexpr (B::kWritesLog) {
        if (b.logging()) b.AddText(line.view());
    }
}

template <SolverBoard B> void recordFind(B& b, const Tables& t, const Find& f) {
    HintRecord& h = b.hint;
    const Link& l = f.link;
    h.HintTechnique = kTechniqueNumber;
    h.HintKind = f.rule;
    h.HintRow = f.rule <= 3 ? l.cell1 : l.x1;
    h.HintCol = f.rule <= 3 ? l.cell2 : l.x2;
    h.HintCell = 81 * (f.startDigit - 1) + f.startCell;
    h.HintNumber = l.digit;
    h.HintCountB = l.x3;
    // The lists hold 50 cells; a larger colouring is recorded up to its 50th cell.
    h.HintCountA = 0;
    int n = 0;
    for (int x = 0; x < 81 && n < HintRecord::kListSize; ++x) {
        if (t.code[size_t(x)] == 0) continue;
        ++n;
        h.HintListA[size_t(n)] = x;
        h.HintListB[size_t(n)] = t.code[size_t(x)];
    }
    h.HintCountA = n;
}

}  // namespace

ColourDigits colourDigits(int code) { return digitsOfCode(std::abs(code)); }

template <SolverBoard B> bool MedusaHit(const B& b, int c1, int c2, int digit) { return hit<PeerScan>(b, c1, c2, digit); }

template <SolverBoard B> int MedusaCheck(const B& b, Tables& t, Link& link) {
    t.coloured = {};
    t.biValueCells = {};
    t.holders.fill({});
    for (int c = 0; c < 81; ++c) {
        if (t.code[size_t(c)] != 0) t.coloured.add(c);
        if (t.biValue[size_t(c)]) t.biValueCells.add(c);
        for (int d = 1; d <= 9; ++d)
            if (b.hasCandidate(d, c)) t.holders[size_t(d)].add(c);
    }
    return check<PeerScan>(b, t, link);
}

template <SolverBoard B> void buildTables(const B& b, Tables& t) {
    t.biValueCells = {};
    t.holders.fill({});
    for (int c = 0; c < 81; ++c) {
        for (int d = 1; d <= 9; ++d)
            if (b.hasCandidate(d, c)) t.holders[size_t(d)].add(c);
        int n = 0;
        for (int d = 1; d <= 9; ++d) n += b.hasCandidate(d, c) ? 1 : 0;
        t.biValue[size_t(c)] = n == 2;
        if (n == 2) t.biValueCells.add(c);
    }
    for (int d = 1; d <= 9; ++d)
        for (int kind = 0; kind < 3; ++kind) {
            const int base = kind == 0 ? 18 : kind == 1 ? 0 : 9;
            for (int h = 0; h < 9; ++h) {
                const auto& cells = HouseCells[size_t(base + h)];
                int n = 0, firstTwo[2] = {-1, -1};
                for (int k = 0; k < 9; ++k) {
                    if (!b.hasCandidate(d, cells[size_t(k)])) continue;
                    if (n < 2) firstTwo[n] = cells[size_t(k)];
                    ++n;
                }
                auto& p = t.pair[size_t(kind)][size_t(h)][size_t(d)];
                const bool linked = n == 2 && (kind == 0 || CellBox[firstTwo[0]] != CellBox[firstTwo[1]]);
                p[0] = int8_t(linked ? firstTwo[0] : -1);
                p[1] = int8_t(linked ? firstTwo[1] : -1);
            }
        }
}

}  // namespace medusa

namespace medusa {
namespace {

template <class Scan, SolverBoard B> bool run(B& b) {
    Tables t;
    buildTables(b, t);
    Find f;
    for (int sd = 1; sd <= 9 && !f.rule; ++sd)
        for (int sc = 0; sc < 81 && !f.rule; ++sc) {
            if (!t.biValue[size_t(sc)] || !b.hasCandidate(sd, sc)) continue;
            f.link = Link{};
            f.rule = colourFrom<Scan>(b, t, f.link, sd, sc);
            f.startDigit = sd;
            f.startCell = sc;
        }
    if (!f.rule) return false;
    if constexpr (B::kHasHintMode) {
        if (b.hintMode()) {
            recordFind(b, t, f);
            b.raiseLevel(kLevel);
            return true;
        }
    }
    applyFind(b, t, f);
    b.raiseLevel(kLevel);
    return true;
}

}  // namespace
}  // namespace medusa

template <SolverBoard B> bool Medusa(B& b) { return medusa::run<medusa::PeerScan>(b); }
template <SolverBoard B> bool MedusaLiteral(B& b) { return medusa::run<medusa::GridScan>(b); }

#define KVR_MEDUSA_FOR(B)                                                        \
    template bool Medusa<B>(B&);                                                 \
    template bool MedusaLiteral<B>(B&);                                          \
    template int medusa::MedusaCheck<B>(const B&, medusa::Tables&, medusa::Link&); \
    template bool medusa::MedusaHit<B>(const B&, int, int, int);                 \
    template void medusa::buildTables<B>(const B&, medusa::Tables&);
KVR_MEDUSA_FOR(MainBoard)
KVR_MEDUSA_FOR(CheckBoard)
KVR_MEDUSA_FOR(GenBoard)
#undef KVR_MEDUSA_FOR

}  // namespace kvr
