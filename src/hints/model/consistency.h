#pragma once
// The checks a hint and an automatic solve run before they look for a technique:
// no wrong digit placed, the correct digit of every empty cell still a candidate, no
// placed digit still shown as a candidate of a cell that sees it.
//
// Each check looks for the first problem in cell order and returns its report (the
// sound, the text for the hint text box, the highlighting and whether the row and
// column indicators move to the cell), or nothing when the board passes. The checks
// change nothing themselves; the window plays the report.
//
// The solution is the second half of the puzzle record: one digit per cell, 0 where
// the record holds none (such a cell is never reported as wrong or missing).
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "hints/model/highlight.h"

namespace kvr {

class MainBoard;

struct ConsistencyReport {
    int sound = 0;             // SoundSlot: 8 error (wrong or missing), 9 giggle (exclusion)
    int cell = 0;              // the cell reported
    bool selectsCell = false;  // the row and column indicators turn red at the cell
    std::string text;          // the whole new text of the hint text box
    HighlightList ops;         // the highlighting; the first operation clears the board
};

// A placed digit that differs from the solution.
std::optional<ConsistencyReport> CheckBadSolvedCell(const MainBoard& b, std::span<const uint8_t, 81> solution);
// An empty cell whose solution digit is no longer shown as a candidate.
std::optional<ConsistencyReport> CheckMissingCandidate(const MainBoard& b, std::span<const uint8_t, 81> solution);
// A placed digit that some cell of its row, column or box still shows as a candidate.
std::optional<ConsistencyReport> CheckSolvedCellExclusion(const MainBoard& b);

// Whether the digit is shown as a candidate by another cell of the cell's row,
// column or box.
bool Exclude(const MainBoard& b, int digit, int cell);

}  // namespace kvr
