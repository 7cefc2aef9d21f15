#pragma once
// The rating ladders of the three boards. Every ladder tries the steps from the
// top and starts again at the top after every find; a sudoku is rated by the
// highest technique level it had to apply (Outlaw = not finished).
//
//   validation (main window)  index order, every technique, counts empty cells
//   checker rating            fixed opening steps, then the technique manager's
//                             order and switches, counts empty cells
//   generator rating          index order grouped into eight rungs; the level
//                             is the highest rung entered
#include <array>
#include <cstdint>

#include "core/check_board.h"
#include "core/gen_board.h"
#include "core/main_board.h"
#include "core/technique_settings.h"

namespace kvr {

// What the hint box shows while a user-made sudoku is validated.
inline constexpr const char* kValidatingText = "Validating User Made Sudoku. Please be patient, this may take a while...";

// Validation of a user-made sudoku on the main board: solves from the givens in
// `b.Givens` (the board must show them with exactly the candidates they leave).
// True when solved; LevelReached holds the rating.
bool SolveSudoku(MainBoard& b);

// The checker's rating of CheckRecord (the board set up with SetupCandidates).
// True when solved; CheckRatedLevel holds the rating.
bool SolveSudoku(CheckBoard& b, const TechniqueSettings& t);

// The generator's rating of a puzzle: 1..8 solved at that level, 9 not solved,
// 0 halted.
int SolveSudoku(GenBoard& b, const std::array<int16_t, 81>& puzzle);

}  // namespace kvr
