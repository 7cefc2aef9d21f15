/*
 * Rates a puzzle record twice, once by solving a copy of its givens on a generator board and once
 * on a checker board with default technique settings; a level counts only when both ladders agree
 * on it.
 */
#include "tools/level_rating.h"

#include <array>
#include <cstdint>

#include "core/check_board.h"
#include "core/gen_board.h"
#include "core/technique_settings.h"
#include "solver/ladders.h"

namespace kvr::levels {

int rateByGenerator(const PuzzleRecord& r) {
    std::array<int16_t, 81> puzzle{};
    for (size_t i = 0; i < 81; ++i) puzzle[i] = r.Givens[i];
    GenBoard b;
    return SolveSudoku(b, puzzle);
}

int rateByChecker(const PuzzleRecord& r) {
    CheckBoard b;
    b.CheckRecord.Givens = r.Givens;
    b.SetupCandidates();
    // A solve that fails rates the record 9.
    return SolveSudoku(b, TechniqueSettings{}) ? b.CheckRatedLevel : 9;
}

int rate(const PuzzleRecord& r) {
    return rate(r, [](int) { return true; });
}

int rate(const PuzzleRecord& r, const std::function<bool(int)>& wanted) {
    const int level = rateByGenerator(r);
    // Any level outside 1..9, or one `wanted` refuses, returns 0 without running the checker.
    if (level < 1 || level > 9 || !wanted(level)) return 0;
    return rateByChecker(r) == level ? level : 0;
}

}  // namespace kvr::levels
