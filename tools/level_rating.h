#pragma once
// How make-levels rates a candidate record, and which records it keeps: a sudoku is
// shipped only at a level both rating ladders give it, so that Check All leaves every
// shipped record where it is.
#include <functional>

#include "core/records.h"

namespace kvr::levels {

// The generator's ladder (SolveSudoku on a GenBoard): 1..8 solved at that level,
// 9 not solved, 0 halted.
int rateByGenerator(const PuzzleRecord& r);
// The level Check and Check All file the sudoku at: the checker's ladder with the default
// technique settings (9 when it does not finish).
int rateByChecker(const PuzzleRecord& r);
// The sudoku's level when both ladders agree on it, 0 when they differ: a record the
// checker would rate elsewhere would be moved out of its level by Check All.
int rate(const PuzzleRecord& r);
// The same for a run that only wants some levels: 0 as well when `wanted` refuses the
// generator's level, and the checker's ladder is then not run.
int rate(const PuzzleRecord& r, const std::function<bool(int level)>& wanted);

}  // namespace kvr::levels
