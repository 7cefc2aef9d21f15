/*
 * Implements OpenCellSearch and the main window's uniqueness check. list builds the open-cell
 * list. run walks that list iteratively, using choose for the next cell, strike to push a frame
 * and remove a digit from open peers, and undo to pop the frame; Count, Undo and UndoDepth are
 * shared by these three. solve takes its answer from countSolutions and calls run only for grids
 * with two or more solutions. UniqueSud prepares candidate masks in options with givensConflict
 * and strikeGivens, runs list and solve, and publishes the masks into SpecialCandidates on every
 * return.
 */
#include "core/unique_search.h"

#include "core/geometry.h"

#include <algorithm>
#include <bit>

#include "core/main_board.h"
#include "core/unique_count.h"

namespace kvr {

namespace {

// The 20 peers of a cell with the frame slot each one is recorded in:
// kind 0 row mask, 1 column mask, 2 box mask; bit = its bit in that mask.
struct PeerSlot {
    int8_t cell;
    int8_t kind;
    int8_t bit;
};

// Builds each cell's 20 peers at compile time: row peers first, then column peers, then the four
// box peers that share neither. Each peer therefore fills one slot, in the first house that holds
// it.
constexpr std::array<std::array<PeerSlot, 20>, 81> makePeerSlots() {
    std::array<std::array<PeerSlot, 20>, 81> t{};
    for (int cell = 0; cell < 81; ++cell) {
        const int r = cell / 9, c = cell % 9, b = CellBoxFirstCell[size_t(cell)];
        int n = 0;
        for (int x = 0; x < 81; ++x) {
            if (x == cell) continue;
            // For a box peer, the bit is 3i + j, taken from the offset to the box's first cell:
            // for b = 30 and x = 41, x - b = 11 gives i = 1, j = 2, bit 5.
            const int bx = CellBoxFirstCell[size_t(x)];
            if (x / 9 == r)
                t[cell][n++] = {int8_t(x), 0, int8_t(x % 9)};
            else if (x % 9 == c)
                t[cell][n++] = {int8_t(x), 1, int8_t(x / 9)};
            else if (bx == b)
                t[cell][n++] = {int8_t(x), 2, int8_t(3 * ((x - b) / 9) + (x - b) % 9)};
        }
    }
    return t;
}
constexpr auto kPeerSlots = makePeerSlots();

}  // namespace

// ------------------------------------------------------------------ the search

bool OpenCellSearch::list(const uint16_t* cand, const uint8_t* values) {
    // kUnlisted (127) exceeds every position, so strike's posOf test also skips filled cells.
    posOf.fill(kUnlisted);
    last = -1;
    UndoDepth = 0;
    bool ok = true;
    for (int c = 0; c < 81; ++c) {
        if (values[c] != 0) continue;
        // Pre-increment leaves last at the number of open cells minus one, or -1 for a full grid.
        EmptyCells[++last] = int16_t(c);
        posOf[c] = int8_t(last);
        // Bits above digit 9 are ignored.
        Count[c] = int16_t(std::popcount(unsigned(cand[c] & 511)));
        // Listing continues after a cell with no candidates, so the list stays complete even when
        // false is returned.
        if (Count[c] == 0) ok = false;
    }
    return ok;
}

void OpenCellSearch::choose(int pos) {
    // Each comparison uses the cell currently at pos, so pos ends up with the first cell of least
    // count: counts 3, 2, 4 at positions 0..2 with pos 2 are swapped to 4, 3, 2.
    for (int k = 0; k < pos; ++k) {
        const int x = EmptyCells[k], y = EmptyCells[pos];
        if (Count[x] < Count[y]) {
            EmptyCells[k] = int16_t(y);
            EmptyCells[pos] = int16_t(x);
            posOf[y] = int8_t(k);
            posOf[x] = int8_t(pos);
        }
    }
}

bool OpenCellSearch::strike(uint16_t* cand, int cell, int digit, int remaining) {
    // Frames are 1-based; Undo has 82 entries, one per possible placement plus slot 0.
    SearchFrame& f = Undo[++UndoDepth];
    f = SearchFrame{int16_t(cell), int16_t(digit), 0, 0, 0};
    const uint16_t bit = uint16_t(1u << (digit - 1));
    int16_t masks[3] = {0, 0, 0};  // row, column, box
    bool dead = false;
    for (const PeerSlot& p : kPeerSlots[cell]) {
        // Only open cells below the placed one (positions 0..remaining) lose the digit; trial
        // cells above it and unlisted cells keep their masks.
        if (posOf[p.cell] > remaining || !(cand[p.cell] & bit)) continue;
        masks[p.kind] |= int16_t(1 << p.bit);
        cand[p.cell] &= uint16_t(~bit);
        // Striking continues after a cell dies, so the frame records every change undo must
        // reverse.
        if (--Count[p.cell] == 0) dead = true;
    }
    f.rowMask = masks[0];
    f.colMask = masks[1];
    f.boxMask = masks[2];
    // A dead placement is still pushed; run undoes it before trying the next digit.
    return dead;
}

void OpenCellSearch::undo(uint16_t* cand, uint8_t* values) {
    // Frames come off in reverse order of placement, which is the order in which run gives cells
    // up.
    const SearchFrame& f = Undo[UndoDepth--];
    values[f.cell] = 0;
    const uint16_t bit = uint16_t(1u << (f.digit - 1));
    const int r = f.cell / 9, c = f.cell % 9, b = CellBoxFirstCell[size_t(f.cell)];
    auto give = [&](int x) {
        cand[x] |= bit;
        ++Count[x];
    };
    for (unsigned m = uint16_t(f.rowMask); m; m &= m - 1) give(9 * r + std::countr_zero(m));
    for (unsigned m = uint16_t(f.colMask); m; m &= m - 1) give(9 * std::countr_zero(m) + c);
    for (unsigned m = uint16_t(f.boxMask); m; m &= m - 1) {
        const int k = std::countr_zero(m);
        give(b + 9 * (k / 3) + k % 3);
    }
}

int OpenCellSearch::run(uint16_t* cand, uint8_t* values, uint8_t* first, const RunHooks* hooks) {
    // Filling starts at the end of the list and moves toward position 0.
    int pos = last, found = 0;
    UndoDepth = 0;
    int steps = 0;
    for (;;) {
        // Yields once every kYieldSteps turns of the loop.
        if (hooks && ++steps == kYieldSteps) {
            steps = 0;
            hooks->doYield();
        }
        // pos climbs past last only once the cell at last has run out of digits.
        if (pos > last) break;  // every choice at every position tried
        if (pos == -1) {        // every open cell holds a digit: a solution
            if (++found == 2) break;
            std::copy(values, values + 81, first);
            // Position 0 holds the cell filled last, so the next turn moves on to its next digit
            // or gives it up.
            pos = 0;  // back into the cell filled last, for its next digit
            continue;
        }
        int cell = EmptyCells[pos];
        const int t = TryIndex[cell];
        int digit;
        // TryIndex 0 marks a newly reached position: its cell is chosen now and gets its lowest
        // candidate.
        if (t == 0) {
            choose(pos);
            cell = EmptyCells[pos];
            TryIndex[cell] = 1;
            digit = std::countr_zero(unsigned(cand[cell])) + 1;
        } else if (t == Count[cell]) {
            undo(cand, values);  // every candidate tried: give the cell up
            TryIndex[cell] = 0;
            ++pos;
            continue;
        } else {
            const int prev = values[cell];
            undo(cand, values);
            TryIndex[cell] = int16_t(t + 1);
            // ~0u << prev clears the bits for digits 1..prev, giving the next higher candidate:
            // for a mask of 2, 5, 7 and prev 5, this yields 7.
            digit = std::countr_zero(unsigned(cand[cell]) & (~0u << prev)) + 1;
        }
        values[cell] = uint8_t(digit);
        const bool dead = strike(cand, cell, digit, pos - 1);
        --pos;
        // A dead placement keeps pos at this cell, so the next turn tries its following digit or
        // gives it up.
        if (pos >= 0 && dead) ++pos;  // dead end: next digit of the same cell
    }
    return found;
}

int OpenCellSearch::solve(uint16_t* cand, uint8_t* values, uint8_t* first, const RunHooks* hooks) {
    std::array<uint8_t, 81> solution{};
    // Limit 2 suffices, since fewer than two solutions need no walk at all.
    const int n = countSolutions(values, 2, solution.data(), hooks);
    if (n >= 2) return run(cand, values, first, hooks);
    UndoDepth = 0;
    // Sets the state run would leave after undoing every trial: no frames, and every listed cell
    // open.
    for (int k = 0; k <= last; ++k) TryIndex[EmptyCells[k]] = 0;
    // With no solution, first is left as it was.
    if (n == 1) std::copy(solution.begin(), solution.end(), first);
    return n;
}

bool givensConflict(const uint8_t* values) {
    uint16_t row[9] = {}, col[9] = {}, box[9] = {};
    for (int c = 0; c < 81; ++c) {
        const int v = values[c];
        if (v == 0) continue;
        // Values above 9 count as a conflict.
        if (v > 9) return true;
        const uint16_t bit = uint16_t(1u << (v - 1));
        // b numbers the boxes 0..8, row by row.
        const int r = c / 9, k = c % 9, b = 3 * (r / 3) + k / 3;
        if ((row[r] | col[k] | box[b]) & bit) return true;
        row[r] |= bit;
        col[k] |= bit;
        box[b] |= bit;
    }
    return false;
}

// Clears every candidate of the filled cells and each filled digit from its houses.
static void strikeGivens(uint16_t* cand, const uint8_t* values) {
    for (int c = 0; c < 81; ++c) {
        const int v = values[c];
        // Empty cells and values outside 1..9 are skipped.
        if (v < 1 || v > 9) continue;
        cand[c] = 0;
        const uint16_t keep = uint16_t(~(1u << (v - 1)));
        for (const PeerSlot& p : kPeerSlots[c]) cand[p.cell] &= keep;
    }
}

// ------------------------------------------------------------------ main window

bool UniqueSud(MainBoard& b, const RunHooks* hooks) {
    UniqueSearchState& u = b.unique;
    OpenCellSearch& s = u.search;
    u.UniqueSolution.fill(0);
    // Every cell starts with all nine candidates before the givens are struck.
    u.options.fill(511);
    s.Count.fill(0);
    s.TryIndex.fill(0);
    u.UniqueValues = b.CellValues;

    auto publish = [&] {
        for (int d = 0; d < 9; ++d)
            for (int c = 0; c < 81; ++c) b.SpecialCandidates[c + 81 * d] = int16_t((u.options[c] >> d) & 1 ? -1 : 0);
    };
    // Conflicting givens return before any strike, so every digit is published as present.
    if (givensConflict(u.UniqueValues.data())) {
        publish();
        return false;
    }
    strikeGivens(u.options.data(), u.UniqueValues.data());
    const bool ok = s.list(u.options.data(), u.UniqueValues.data());
    if (!ok) {
        publish();
        return false;
    }
    const int found = s.solve(u.options.data(), u.UniqueValues.data(), u.UniqueSolution.data(), hooks);
    publish();
    // CellValues changes only when there is exactly one solution; after two, UniqueValues and
    // options hold the state run stopped in.
    if (found != 1) return false;
    b.CellValues = u.UniqueSolution;
    return true;
}

}  // namespace kvr
