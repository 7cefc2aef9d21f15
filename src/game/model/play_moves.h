#pragma once
// The player's moves on the main board and the walk through the move history.
//
// Everything here works on the MainBoard alone (candidate masks, captions, CellValues,
// move history); the window observes the board and redraws. Sounds, wells, the Show Me
// state and the command states that are not part of MoveHistory are the window's.
//
// A placement step (kind d) records:
//   UndoCellMask    the candidates the cell showed before (bit e-1 for digit e)
//   UndoColumnMask  bit r: the cell of row r in the cell's column lost candidate d
//   UndoRowMask     bit c: the cell of column c in the cell's row lost candidate d
//   UndoBoxMask     bit 3*i + j: the cell at column offset i, row offset j in the box
//                   lost candidate d (the box is numbered column by column)
// The passes run column, row, box, so each peer is recorded once, in the first mask
// whose house holds it. A removal (kind -d) records bit d-1 in UndoCellMask only; a
// cell reset (kind 10 + v, v the digit it held or 0) the candidates it showed again.
#include <array>
#include <cstdint>

#include "core/main_board.h"

namespace kvr::play {

inline constexpr int kResetKind = 10;  // kinds 10..19: a cell reset that held kind - 10

// Calls f(cell) for every peer a placement step's masks name (column, row, box passes).
template <class F> void forEachMaskedPeer(const MoveStep& s, F f) {
    const int c0 = s.UndoCell % 9, r0 = s.UndoCell / 9;
    const int first = 27 * (r0 / 3) + 3 * (c0 / 3);
    for (int r = 0; r < 9; ++r)
        if (s.UndoColumnMask >> r & 1) f(9 * r + c0);
    for (int c = 0; c < 9; ++c)
        if (s.UndoRowMask >> c & 1) f(9 * r0 + c);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (s.UndoBoxMask >> (3 * i + j) & 1) f(first + i + 9 * j);
}

// Left release on candidate `digit` of `cell`: places the digit as a recorded step.
// With `strikePeers` the digit leaves the candidates of the cell's column, row and box
// (automatic pencilmarks, pencilmarks not off); otherwise only the cell changes.
void assign(MainBoard& b, int digit, int cell, bool strikePeers);

// Right release: removes candidate `digit` from `cell` as a recorded step.
void discard(MainBoard& b, int digit, int cell);

// Reset Cell: empties `cell` and shows its nine candidates, as a recorded step.
void resetCell(MainBoard& b, int cell);

// Takes back the step at StepNumber (needs StepNumber >= 1) and lowers StepNumber.
// Command states: Redo on; Restart and Undo off once StepNumber reaches 0.
void undo(MainBoard& b);

// Brings back the step at StepNumber + 1 (needs StepNumber < LastStep).
// Command states: Restart and Undo on; Redo off once StepNumber reaches LastStep.
void redo(MainBoard& b);

// Every placed digit leaves the candidates of its column, row and box at once; no step
// is recorded. Empty cells start from the candidates they show.
void rebuildAutoPencilmarks(MainBoard& b);

// Every empty cell shows all nine candidates (the pencilmark-free layouts).
void showAllCandidates(MainBoard& b);

// The board equals the solution: every cell holds the solution's digit.
bool matchesSolution(const MainBoard& b, const std::array<uint8_t, 81>& solution);

}  // namespace kvr::play
