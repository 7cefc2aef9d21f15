// Forcing chains: every alternative of a source (the candidates of a cell, or the
// places of a digit in a row, column or box) is assumed in turn in a private state
// grid and followed by singles; what all branches agree on is the find.
//
//   board[c]       the cell's candidates at entry (bit d-1); the board is not changed
//                  during the search
//   placed[c]      state of one branch: digits placed (state 1) in c
//   removed[c]     digits removed (state -1); a digit in neither is open (state 0)
//   sum[c][d-1]    the branch states of one source added up; +-n over n branches is
//                  agreement
// A branch's propagation, pass by pass until nothing changes: hidden singles of the
// focus digit (rows, then columns, then boxes, skipping the branch's source cell),
// else the first naked single (skipping the source cell and cells without candidates),
// which becomes the focus digit. Contradictions are not looked for.
#include <array>
#include <bit>
#include <cstdint>
#include <string>

#include "techniques/chains/chain_common.h"
#include "techniques/chains/chains.h"

namespace kvr {

namespace {

struct Branches {
    std::array<uint16_t, 81> board{};
    std::array<uint16_t, 81> placed{}, removed{};
    int8_t sum[81][9] = {};

    uint16_t open(int c) const { return uint16_t(board[size_t(c)] & ~placed[size_t(c)] & ~removed[size_t(c)]); }

    // One assumed placement: the digit placed, the cell's other open candidates and the
    // digit's open places among the cell's peers removed.
    void applyForce(int cell, int digit) {
        const uint16_t bit = uint16_t(1u << (digit - 1));
        placed[size_t(cell)] |= bit;
        removed[size_t(cell)] |= open(cell);
        for (const int x : Peers[size_t(cell)])
            if (open(x) & bit) removed[size_t(x)] |= bit;
    }

    void propagate(int source, int digit) {
        int focus = digit;
        for (;;) {
            const uint16_t bit = uint16_t(1u << (focus - 1));
            int single = -1;
            for (int r = 0; r < 9 && single < 0; ++r) {
                int count = 0, last = -1;
                for (int k = 0; k < 9; ++k) {
                    const int c = 9 * r + k;
                    if (c != source && (open(c) & bit)) ++count, last = c;
                }
                if (count == 1) single = last;
            }
            for (int col = 0; col < 9 && single < 0; ++col) {
                int count = 0, last = -1;
                for (int k = 0; k < 9; ++k) {
                    const int c = col + 9 * k;
                    if (c != source && (open(c) & bit)) ++count, last = c;
                }
                if (count == 1) single = last;
            }
            for (int bx = 0; bx < 9 && single < 0; ++bx) {
                int count = 0, last = -1;
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j) {
                        const int c = BoxFirstCell[size_t(bx)] + 9 * i + j;
                        if (c != source && (open(c) & bit)) ++count, last = c;
                    }
                if (count == 1) single = last;
            }
            if (single >= 0) {
                applyForce(single, focus);
                continue;
            }
            int nakedCell = -1;
            for (int c = 0; c < 81; ++c) {
                if (c == source || board[size_t(c)] == 0) continue;
                const uint16_t o = open(c);
                if (o && (o & (o - 1)) == 0) {
                    nakedCell = c;
                    break;
                }
            }
            if (nakedCell < 0) return;
            focus = std::countr_zero(unsigned(open(nakedCell))) + 1;
            applyForce(nakedCell, focus);
        }
    }

    void clearSum() {
        for (auto& row : sum)
            for (int8_t& v : row) v = 0;
    }
    // One branch: assume digit in cell, propagate, add the states into the sum.
    void branch(int cell, int digit) {
        placed.fill(0);
        removed.fill(0);
        applyForce(cell, digit);
        propagate(cell, digit);
        for (int c = 0; c < 81; ++c) {
            const uint16_t pl = placed[size_t(c)], rm = removed[size_t(c)];
            if (!(pl | rm)) continue;
            for (int k = 0; k < 9; ++k) sum[c][k] = int8_t(sum[c][k] + ((pl >> k) & 1) - ((rm >> k) & 1));
        }
    }
    // The first agreeing entry (cell ascending, digit ascending), or false.
    bool agreement(int n, int& cell, int& digit) const {
        if (n <= 1) return false;
        for (int c = 0; c < 81; ++c)
            for (int k = 0; k < 9; ++k)
                if (sum[c][k] == n || sum[c][k] == -n) {
                    cell = c;
                    digit = k + 1;
                    return true;
                }
        return false;
    }
};

// Cell of position p (1..9) of a unit: 0..8 rows, 9..17 columns, 18..26 boxes.
int unitCell(int unit, int p) {
    const int i = p - 1;
    if (unit < 9) return 9 * unit + i;
    if (unit < 18) return (unit - 9) + 9 * i;
    return BoxFirstCell[size_t(unit - 18)] + 9 * (i / 3) + i % 3;
}

template <SolverBoard B> void applyFind(B& b, const std::string& header, int t, int e, int s) {
    const bool log = [&] {
        if constexpr (B::kWritesLog) return b.logging();
        return false;
    }();
    if (log) b.AddText(header);
    if (s < 0) {
        if (log) b.AddText("candidate " + digitText(e) + " from cell " + cellName(t) + "." + std::string(CRLF));
        b.removeCandidate(e, t);
    } else {
        if (log) b.AddText("candidate(s) ");
        bool first = true;
        for (int f = 1; f <= 9; ++f) {
            if (f == e || !b.hasCandidate(f, t)) continue;
            if (log) b.AddText(first ? digitText(f) : ", " + digitText(f));
            first = false;
            b.removeCandidate(f, t);
        }
        if (log) b.AddText(" from cell " + cellName(t) + "." + std::string(CRLF));
    }
}

}  // namespace

template <SolverBoard B> bool Forcing(B& b) {
    Branches s;
    for (int c = 0; c < 81; ++c) s.board[size_t(c)] = uint16_t(b.mask(c) & 511);

    int t = -1, e = 0;
    // From a cell.
    for (int x = 0; x < 81; ++x) {
        s.clearSum();
        const int n = BitCount[s.board[size_t(x)]];
        for (int d = 1; d <= 9; ++d)
            if (s.board[size_t(x)] >> (d - 1) & 1) s.branch(x, d);
        if (!s.agreement(n, t, e)) continue;
        const int sum = s.sum[t][e - 1];
        if constexpr (B::kHasHintMode) {
            if (b.hintMode()) {
                HintRecord& h = b.hint;
                h.HintCell = x;
                h.HintKind = sum;
                h.HintCountA = t;
                h.HintNumber = e;
                h.HintTechnique = 35;
                b.raiseLevel(7);
                return true;
            }
        }
        applyFind(b, "Forcing Chain from cell " + cellName(x) + ". Removed ", t, e, sum);
        b.raiseLevel(7);
        return true;
    }
    // From a unit: digit 1..9, then rows, columns, boxes.
    for (int d = 1; d <= 9; ++d) {
        const uint16_t bit = uint16_t(1u << (d - 1));
        for (int unit = 0; unit < 27; ++unit) {
            s.clearSum();
            int n = 0;
            for (int p = 1; p <= 9; ++p) n += (s.board[size_t(unitCell(unit, p))] & bit) != 0;
            for (int p = 1; p <= 9; ++p) {
                const int cell = unitCell(unit, p);
                if (s.board[size_t(cell)] & bit) s.branch(cell, d);
            }
            if (!s.agreement(n, t, e)) continue;
            const int sum = s.sum[t][e - 1];
            const int kind = unit / 9 + 1, index = unit % 9;
            if constexpr (B::kHasHintMode) {
                if (b.hintMode()) {
                    HintRecord& h = b.hint;
                    h.HintKind = kind;
                    if (kind == 2)
                        h.HintCol = index;
                    else
                        h.HintRow = index;
                    h.HintCell = t;
                    h.HintNumber = e;
                    h.HintCountA = d;
                    h.HintCountB = sum;
                    h.HintTechnique = 36;
                    b.raiseLevel(7);
                    return true;
                }
            }
            std::string header = "Forcing Chain from candidate " + digitText(d);
            if (kind == 1)
                header += std::string(" in row ") + rowLetter(index);
            else if (kind == 2)
                header += " in column " + digitText(index + 1);
            else
                header += " in box " + digitText(index + 1);
            applyFind(b, header + ". Removed ", t, e, sum);
            b.raiseLevel(7);
            return true;
        }
    }
    return false;
}

#define KVR_FORCING(BOARD) template bool Forcing<BOARD>(BOARD&);
KVR_CHAINS_INSTANTIATE(KVR_FORCING)

}  // namespace kvr
