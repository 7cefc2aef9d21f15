/*
 * Finds a Sue de Coq where a box meets one of its rows or columns, then either records it as a
 * hint or removes the candidates it implies and logs them. SueDeCoq walks the boxes, the row form
 * before the column form, and the three lines of each. For each line a LineSearch gathers the
 * intersection's candidate union, collects companion cells on the line side and the box side whose
 * candidates lie inside that union, prunes or trims those sides, and marks the remaining empty
 * cells as targets. LineSearch only reads the board. record and apply read its accessors once run
 * has returned Found.
 */
#include "techniques/suedecoq/suedecoq.h"

#include <array>
#include <string>

#include "core/check_board.h"
#include "core/gen_board.h"
#include "core/geometry.h"
#include "core/main_board.h"
#include "core/solve_log.h"
#include "techniques/common/log_line.h"

namespace kvr {

namespace {

constexpr int kLevel = 6;

int count(int mask) { return BitCount[size_t(mask & 511)]; }

// One side of the pattern: up to six companion cells, which is every cell a line or a box has
// outside the three intersection cells.
struct Side {
    std::array<int, 6> cells{};
    int n = 0;
    int un = 0;  // union of the companions' masks
};

// Next moves on to the following line of the same box and orientation; Quit abandons the remaining
// lines of that box in that orientation; Found ends the search.
enum class Outcome { Next, Quit, Found };

template <SolverBoard B> class LineSearch {
public:
    LineSearch(const B& board, int box, bool rowForm, int x) : b_(board), box_(box), row_(rowForm), x_(x) {}

    // Position j of the full row or column through the box's x-th row or column; the box side uses
    // box positions 0..8 instead.
    int lineCell(int j) const {
        return row_ ? 9 * (BoxFirstRow[box_] + x_) + j : 9 * j + BoxFirstCol[box_] + x_;
    }
    int boxCell(int p) const { return BoxPosCell[box_][p]; }

    Outcome run() {
        lineTarget_.fill(true);
        boxTarget_.fill(true);
        int nI = 0;
        for (int i = 0; i < 3; ++i) {
            // Box positions are row-major, so row form x = 1 takes positions 3, 4, 5 and column
            // form x = 1 takes 1, 4, 7.
            const int p = row_ ? 3 * x_ + i : x_ + 3 * i;
            const int cell = boxCell(p);
            if (b_.value(cell) == 0) {
                ++nI;
                u_ |= b_.mask(cell);
            }
            // Intersection cells are cleared as targets, which also keeps collect from taking them
            // as companions.
            lineTarget_[size_t(row_ ? CellCol[cell] : CellRow[cell])] = false;
            boxTarget_[size_t(p)] = false;
        }
        nI_ = nI;
        const int nU = count(u_);
        // The intersection needs at least two empty cells and at least two more digits than empty
        // cells: two cells holding four digits go on, two cells holding three quit.
        if (nI < 2 || nU <= nI + 1) return Outcome::Quit;

        for (int j = 0; j < 9; ++j) {
            // A cell joins a side only while it is still a target and empty, and only if its
            // candidates lie within the intersection union; a companion stops being a target.
            collect(lineCell(j), lineTarget_[size_t(j)], line_);
            collect(boxCell(j), boxTarget_[size_t(j)], box_side_);
        }
        // Each side needs a companion, and the companions must cover every intersection digit
        // beyond the cell count; too few cells quit here, while surplus cells are pruned below.
        if (line_.n == 0 || box_side_.n == 0 || nU > nI + line_.n + box_side_.n) return Outcome::Quit;

        if (nU < nI + line_.n + box_side_.n) {
            // With several companions on both sides, digits common to every line companion strike
            // the box companions that hold them, and the other way round.
            if (line_.n > 1 && box_side_.n > 1) {
                int al = 511;
                for (int k = 0; k < line_.n; ++k) al &= b_.mask(line_.cells[size_t(k)]);
                if (al && !drop(box_side_, al)) return Outcome::Quit;
                int ab = 511;
                for (int k = 0; k < box_side_.n; ++k) ab &= b_.mask(box_side_.cells[size_t(k)]);
                if (ab && !drop(line_, ab)) return Outcome::Quit;
            }
            // A lone companion claims all its digits, so companions on the other side holding any
            // of them are dropped.
            if (line_.n == 1 && !drop(box_side_, line_.un)) return Outcome::Quit;
            if (box_side_.n == 1 && !drop(line_, box_side_.un)) return Outcome::Quit;
            if (nU > nI + line_.n + box_side_.n) return Outcome::Quit;
        }

        // Each side's union must hold one digit more than its cells, and the two unions must share
        // none. For example, intersection {1,2,3,4} in two cells, line companion {1,2} and box
        // companion {3,4} pass.
        if (nU == nI + line_.n + box_side_.n) {
            if (count(line_.un) != line_.n + 1 || count(box_side_.un) != box_side_.n + 1 || (line_.un & box_side_.un))
                return Outcome::Quit;
            return eliminates(line_.un, box_side_.un) ? Outcome::Found : Outcome::Next;
        }
        // s counts the surplus companions; only a side facing a single two-digit companion is
        // trimmed, by leaving s of its cells out.
        const int s = nI + line_.n + box_side_.n - nU;
        if (line_.n > 1 && box_side_.n > 1) return Outcome::Next;
        if (line_.n == 1) {
            if (count(line_.un) != 2) return Outcome::Quit;
            return reduce(box_side_, s, false) ? Outcome::Found : Outcome::Next;
        }
        if (count(box_side_.un) != 2) return Outcome::Quit;
        return reduce(line_, s, true) ? Outcome::Found : Outcome::Next;
    }

    // The find: what the removals and the record read.
    const Side& lineSide() const { return line_; }
    const Side& boxSide() const { return box_side_; }
    int intersection() const { return u_; }
    bool lineTarget(int j) const { return lineTarget_[size_t(j)]; }
    bool boxTarget(int p) const { return boxTarget_[size_t(p)]; }

private:
    void collect(int cell, bool& target, Side& side) {
        if (target && b_.value(cell) == 0) {
            const int m = b_.mask(cell);
            if ((m | u_) == u_) {
                side.cells[size_t(side.n++)] = cell;
                side.un |= m;
                target = false;
            }
        } else {
            target = false;
        }
    }

    // Drops the companions sharing a digit with s (the last one moves into the gap);
    // false when none is left.
    bool drop(Side& side, int s) {
        // The last companion moves into the gap without advancing k, so the moved cell is tested
        // too; the side's order changes.
        for (int k = 0; k < side.n;) {
            if (b_.mask(side.cells[size_t(k)]) & s)
                side.cells[size_t(k)] = side.cells[size_t(--side.n)];
            else
                ++k;
        }
        // The union is rebuilt from the cells left; dropped cells stay non-targets because collect
        // already cleared their flags.
        side.un = 0;
        if (side.n == 0) return false;
        for (int k = 0; k < side.n; ++k) side.un |= b_.mask(side.cells[size_t(k)]);
        return true;
    }

    // Whether some target cell would lose a candidate with these side unions.
    bool eliminates(int ul, int ub) const {
        for (int j = 0; j < 9; ++j) {
            // Line targets lose intersection digits the box side does not hold, and box targets
            // lose those the line side does not hold: intersection {1,2,3,4} with box union {3,4}
            // lets line targets lose 1 and 2.
            if (lineTarget_[size_t(j)] && (b_.mask(lineCell(j)) & u_ & ~ub)) return true;
            if (boxTarget_[size_t(j)] && (b_.mask(boxCell(j)) & u_ & ~ul)) return true;
        }
        return false;
    }

    // Leaves s companions of a side out, in lexicographic order of the positions left out;
    // the first passing trial becomes the side.
    bool reduce(Side& side, int s, bool isLine) {
        const int n = side.n;
        const int other = isLine ? box_side_.un : line_.un;
        std::array<int, 6> out{};
        // out starts at positions 0..s-1 and advances like an odometer: n = 4, s = 2 tries {0,1},
        // {0,2}, {0,3}, {1,2}, {1,3}, {2,3}.
        for (int k = 0; k < s; ++k) out[size_t(k)] = k;
        for (;;) {
            Side trial;
            for (int k = 0, o = 0; k < n; ++k) {
                if (o < s && out[size_t(o)] == k) {
                    ++o;
                    continue;
                }
                trial.cells[size_t(trial.n++)] = side.cells[size_t(k)];
                trial.un |= b_.mask(side.cells[size_t(k)]);
            }
            // A trial passes when its n-s cells hold exactly one digit more than their count,
            // share no digit with the other side, and still remove something.
            if (count(trial.un) == n - s + 1 && !(trial.un & other) &&
                eliminates(isLine ? trial.un : line_.un, isLine ? box_side_.un : trial.un)) {
                side = trial;
                return true;
            }
            // Next combination of s positions out of n.
            int k = s - 1;
            while (k >= 0 && out[size_t(k)] == n - s + k) --k;
            // Every combination has been tried without a pass, so this line gives no find.
            if (k < 0) return false;
            ++out[size_t(k)];
            for (int m = k + 1; m < s; ++m) out[size_t(m)] = out[size_t(m - 1)] + 1;
        }
    }

    const B& b_;
    int box_;
    bool row_;
    int x_;
    int nI_ = 0;
    int u_ = 0;
    std::array<bool, 9> lineTarget_{}, boxTarget_{};
    Side line_, box_side_;
};

template <SolverBoard B> void record(B& b, const LineSearch<B>& s, int box, bool rowForm, int x) {
    if constexpr (B::kHasHintMode) {
        HintRecord& h = b.hint;
        const Side& l = s.lineSide();
        const Side& bx = s.boxSide();
        // Both lists are 1-based. After the companions, slot n+1 holds that side's union and slot
        // n+2 holds the intersection union.
        h.HintCountA = l.n;
        for (int k = 0; k < l.n; ++k) h.HintListA[size_t(k + 1)] = l.cells[size_t(k)];
        h.HintCountB = bx.n;
        for (int k = 0; k < bx.n; ++k) h.HintListB[size_t(k + 1)] = bx.cells[size_t(k)];
        h.HintTechnique = 27;
        // Only one of HintRow and HintCol names the line; the other is -1.
        h.HintRow = rowForm ? BoxFirstRow[box] + x : -1;
        h.HintCol = rowForm ? -1 : BoxFirstCol[box] + x;
        h.HintKind = box;
        h.HintListA[size_t(l.n + 1)] = l.un;
        h.HintListB[size_t(bx.n + 1)] = bx.un;
        h.HintListA[size_t(l.n + 2)] = s.intersection();
        h.HintListB[size_t(bx.n + 2)] = s.intersection();
    }
}

template <SolverBoard B> void apply(B& b, const LineSearch<B>& s, int box, bool rowForm, int x) {
    const int u = s.intersection(), ul = s.lineSide().un, ub = s.boxSide().un;
    bool logs = false;
    if constexpr (B::kWritesLog) logs = b.logging();
    LogLine line;
    if (logs) {
        line.add("Sue-De-Coq: Box=").digit(box);
        if (rowForm)
            line.add(" Row=").row(BoxFirstRow[box] + x).add(" =>");
        else
            line.add(" Column=").col(BoxFirstCol[box] + x).add(" =>");
    }
    // Boards with kSueDeCoqRowLogClosesNoGroup leave the " ;" off each digit's group in the row
    // form only.
    const bool closeGroups = !(B::kSueDeCoqRowLogClosesNoGroup && rowForm);
    std::array<int, 81> masks{};
    // Every test below reads this copy, taken before the first removal, so each cell is tested on
    // the candidates the find saw.
    for (int c = 0; c < 81; ++c) masks[size_t(c)] = b.mask(c);
    // Removals go by ascending digit, and within a digit by position j with the line cell before
    // the box cell; the log names the cells in the same order.
    for (int d = 1; d <= 9; ++d) {
        const int bit = 1 << (d - 1);
        bool any = false;
        const auto take = [&](int cell) {
            if (logs) {
                // The group header is written once per digit, before its first cell.
                if (!any) line.add(" Removed candidate ").digit(d).add(" from cell(s)");
                line.add(' ').cell(cell);
            }
            any = true;
            b.removeCandidate(d, cell);
        };
        for (int j = 0; j < 9; ++j) {
            const int lc = s.lineCell(j), bc = s.boxCell(j);
            if (s.lineTarget(j) && (masks[size_t(lc)] & u & ~ub & bit)) take(lc);
            if (s.boxTarget(j) && (masks[size_t(bc)] & u & ~ul & bit)) take(bc);
        }
        if (any && logs && closeGroups) line.add(" ;");
    }
    if (logs) {
        line.crlf();
        b.AddText(line.view());
    }
    // The level is raised to 6 whether or not the board logs.
    b.raiseLevel(kLevel);
}

}  // namespace

template <SolverBoard B> bool SueDeCoq(B& b) {
    for (int box = 0; box < 9; ++box)
        for (const bool rowForm : {true, false})
            for (int x = 0; x < 3; ++x) {
                LineSearch<B> s(b, box, rowForm, x);
                const Outcome o = s.run();
                // Quit leaves the x loop, which skips this box's later lines in the current
                // orientation; Next tries the next line.
                if (o == Outcome::Quit) break;
                if (o == Outcome::Next) continue;
                if constexpr (B::kHasHintMode) {
                    // In hint mode the find is only recorded and the board is left as it was.
                    if (b.hintMode()) {
                        record(b, s, box, rowForm, x);
                        return true;
                    }
                }
                apply(b, s, box, rowForm, x);
                return true;
            }
    return false;
}

template bool SueDeCoq<MainBoard>(MainBoard&);
template bool SueDeCoq<CheckBoard>(CheckBoard&);
template bool SueDeCoq<GenBoard>(GenBoard&);

}  // namespace kvr
