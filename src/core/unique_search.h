#pragma once
// The exhaustive searches that tell whether a sudoku has exactly one solution:
// the main window's UniqueSud (on CellValues) and the checker's BruteForceSolve (on
// CheckCandidate / CheckWorkGrid, after a pre-solve with the simple techniques).
//
// Both run the same depth-first search over a list of open cells:
//
//   EmptyCells[0..last]  the open cells, ascending at first. The search walks a position
//                        pos down from last: cells below pos are open, cells above hold trial
//                        digits (most recent at pos+1), the cell at pos gets its first/next digit.
//   posOf[cell]          position of a listed cell in EmptyCells, kUnlisted otherwise
//   Count[cell]          candidates left in a listed cell (popcount of its 9-bit mask)
//   TryIndex[cell]       0 = open; k = holds its k-th candidate (ascending digits)
//   Undo[1..UndoDepth]   one frame per placement in effect: cell, digit and which open
//                        peers lost the digit (row mask bit = column of the peer, column
//                        mask bit = its row, box mask bit 3*i + j = row offset i, column
//                        offset j in the box; a peer is recorded in the first of row,
//                        column, box that holds it)
//
// A new position takes the open cell with the fewest candidates: for k = 0..pos-1 a cell with
// strictly fewer candidates than the one at pos is swapped into pos (so on a tie the cell at
// pos stays, otherwise the first cell in list order with the fewest comes up). Digits are
// tried ascending; a placement strikes its digit from the open cells of its houses at once,
// and one that leaves an open cell without candidates is replaced by the next digit without
// going deeper. The search stops at the second solution.
//
// Candidates are 9-bit masks (bit d-1 = digit d); the documented list of a cell's candidates
// is its mask read in ascending order, which is why a cell's own mask never changes while it
// holds a trial digit.
//
// Givens that repeat a digit in a row, column or box have no solution.
#include <array>
#include <cstdint>
#include <filesystem>

#include "core/run_hooks.h"

namespace kvr {

class MainBoard;
class CheckBoard;

struct SearchFrame {
    int16_t cell = 0;
    int16_t digit = 0;
    int16_t colMask = 0;
    int16_t rowMask = 0;
    int16_t boxMask = 0;
};

struct OpenCellSearch {
    static constexpr int8_t kUnlisted = 127;
    std::array<int16_t, 81> EmptyCells{};
    std::array<int8_t, 81> posOf{};
    std::array<int16_t, 81> Count{};
    std::array<int16_t, 81> TryIndex{};
    std::array<SearchFrame, 82> Undo{};  // 1-based
    int UndoDepth = 0;
    int last = -1;

    // Lists the cells with values[c] == 0 in ascending order and counts their candidates.
    // False when one of them has none.
    bool list(const uint16_t* cand, const uint8_t* values);
    // The cell choice at a new position (the swap rule above).
    void choose(int pos);
    // Pushes a frame and strikes the digit from the listed cells at positions 0..remaining
    // that share a house with the cell. True when one of them has no candidate left.
    bool strike(uint16_t* cand, int cell, int digit, int remaining);
    // Pops the top frame: empties its cell in values and gives the digit back.
    void undo(uint16_t* cand, uint8_t* values);
    // Runs the search from pos = last; the first solution goes to `first`.
    // Returns the solutions found: 0, 1 or 2 (it stops at 2, the second left in values).
    // Yields through `hooks` (when given) every kYieldSteps steps: the walk can take seconds.
    static constexpr int kYieldSteps = 1024;
    int run(uint16_t* cand, uint8_t* values, uint8_t* first, const RunHooks* hooks = nullptr);
    // The same result and end state, faster: the solutions are counted first with
    // countSolutions, and only a grid with two or more is walked in the order above (which
    // second solution it reaches, and the state it stops in, show). Otherwise the search would
    // have undone every trial: that end state is set directly.
    int solve(uint16_t* cand, uint8_t* values, uint8_t* first, const RunHooks* hooks = nullptr);
};

// The main window's tables (they keep their last state; nothing else reads them).
struct UniqueSearchState {
    OpenCellSearch search;
    std::array<uint16_t, 81> options{};  // the flag table during the search, as masks
    std::array<uint8_t, 81> UniqueValues{};
    std::array<uint8_t, 81> UniqueSolution{};
};

// The checker's brute-force lists; BruteSolution is the first solution found, 0 otherwise.
struct BruteSearchState {
    OpenCellSearch search;
    std::array<int16_t, 81> BruteSolution{};
    int solutions = 0;  // solutions the last search found (0..2)
};

// True when the filled cells repeat a digit in a row, column or box, or hold a value above 9.
bool givensConflict(const uint8_t* values);

// ---- main window

// True when CellValues has exactly one completion, which is then written into CellValues
// (givens included). False otherwise, CellValues unchanged. Rewrites SpecialCandidates.
// With `hooks` the search yields through them now and then, so that the window stays
// responsive on clue sets whose second solution takes long to reach.
bool UniqueSud(MainBoard& b, const RunHooks* hooks = nullptr);

// ---- checker: BruteForceSolve and its steps are in solver/brute_force.h (it pre-solves
// with the simple techniques).

}  // namespace kvr
