#pragma once
// A game in the save record and back (layout: core/records.h, ProgressRecord).
//
//   CellValues      the board's digits, givens included
//   SavedMarks      per empty cell the candidates shown, bit d for digit d (the board's
//                   CandidateMask shifted up by one); 0 for a filled cell
//   SavedMinutes/SavedSeconds  the clock (0:00 when the timer option is off)
//   SavedStepCount  the steps in effect, 1..100; the six lists hold steps 1..100
//
// The record has room for 100 steps. A game of more than 100 steps is saved with its
// board, its clock and its first 100 steps in the lists, but with SavedStepCount 0:
// it continues with exactly that board and an empty move history, so that Undo can
// never walk into steps that were not saved. A slot holds no game when its board is
// empty (all CellValues 0), which is what a cleared slot and an all-zero record hold.
#include "core/main_board.h"
#include "core/records.h"

namespace kvr {

// Copies board, candidates, move history and clock into the save record. Entries of
// the step lists beyond the steps copied keep what they hold.
void fillSaveRecord(ProgressRecord& p, const MainBoard& board, int elapsedSeconds);

// A collection record that can be played: digits in range, a complete solution, and
// every given equal to its solution digit.
bool playablePuzzle(const PuzzleRecord& puzzle);

enum class SavedGame {
    None,     // the slot holds no game
    Damaged,  // values out of range or not belonging to this sudoku
    Game,     // can be continued
};

// Checks a save record against its sudoku before anything is rebuilt: the record's
// ranges (digits, clock, step count, the steps in effect), every given in place, and the
// steps in effect taken back one by one from the saved board: none may touch a given or
// find its cell other than it left it.
SavedGame checkSavedGame(const ProgressRecord& p, const PuzzleRecord& puzzle);

// Rebuilds the board from a checked save record: givens and placed digits, then each
// empty cell with exactly the candidates saved, and the move history of the saved
// steps (Restart and Undo on while steps are in effect, Redo off). Records nothing.
void restoreSavedGame(MainBoard& board, const ProgressRecord& p, const PuzzleRecord& puzzle);

// The saved clock in seconds.
inline int savedSeconds(const ProgressRecord& p) { return p.SavedMinutes * 60 + p.SavedSeconds; }

}  // namespace kvr
