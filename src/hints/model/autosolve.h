#pragma once
// The auto-solver's run on the main board, without a window.
//
// A run is a series of passes over the hint ladder (the ten opening steps, then the
// positions 8..39 in the technique manager's order, switched-off techniques skipped),
// climbed through the one ladder engine. In each pass the first step that finds
// something ends the pass; what it found is applied by the finder itself (candidates
// removed and digits placed with move records, its line in the solve log). The run
// ends when a whole pass finds nothing, or when a technique marked to halt finds
// something: that find is made in hint mode, so it fills the hint record and changes
// nothing, and the window shows it as a hint.
//
//   per step:  scanning text -> HintMode := Halt[halt index] == 1
//              (bifurcation: NoUndoMode := HintMode) -> finder -> find?
//   halt index: the technique index of the step; the six subset steps share index 7
//
// The caller has passed the board checks and set AutoSolveUsed (so placements are
// recorded moves) before it starts a run.
#include <functional>
#include <string_view>

#include "core/main_board.h"
#include "core/technique_settings.h"

namespace kvr {

struct AutoSolveHooks {
    // The step about to be tried: its scanning text goes into the hint text box, shown at once.
    std::function<void(std::string_view)> scanning;
    // The start of every pass, the first included: the window redraws the wells (when
    // that option is on) and yields once to the message loop.
    std::function<void()> passStart;
};

enum class AutoSolveEnd {
    Solved,     // a pass found nothing and all 81 cells hold a digit
    NotSolved,  // a pass found nothing on an unfinished board
    Halted,     // a technique marked to halt found something (in hint mode)
};

struct AutoSolveResult {
    AutoSolveEnd end = AutoSolveEnd::NotSolved;
    int haltIndex = 0;         // Halted: technique index of the step that found
    bool bifurcation = false;  // Halted: the step was bifurcation
    int passes = 0;            // passes started
};

// The auto-solver's scanning text of a ladder step (technique index, subset step 1..6
// or 0). It is the hint command's text except for the two colouring techniques.
std::string_view AutoSolveScanText(int index, int sub);

// One whole run: replaces the solve log with "Start Solving", then passes until an end.
//
// Solved / NotSolved: "SUDOKU SOLVED" or "SUDOKU NOT SOLVED" appended to the log (no
// line break), HintMode and NoUndoMode false.
// Halted: the hint record holds the find; HintMode is still true (and NoUndoMode
// too after bifurcation), so that the caller presents the hint and then clears them.
AutoSolveResult AutoSolveRun(MainBoard& b, const TechniqueSettings& t, const AutoSolveHooks& hooks);

}  // namespace kvr
