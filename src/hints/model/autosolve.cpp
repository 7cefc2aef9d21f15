/*
 * Runs the auto-solver on the main board. Each pass climbs the ladder once, with a callback that
 * sets hint mode per step from that technique's Halt setting and stops the climb at the first step
 * that finds something. A find made in hint mode ends the whole run as Halted. A pass with no find
 * ends the run, and the result depends on whether all 81 cells are filled.
 */
#include "hints/model/autosolve.h"

#include "solver/ladder.h"
#include "solver/step_table.h"

namespace kvr {

std::string_view AutoSolveScanText(int index, int sub) {
    const StepRow* row = stepRow(index, sub);
    // A technique index with no step row gives an empty text.
    return row ? row->autosolveText() : std::string_view{};
}

AutoSolveResult AutoSolveRun(MainBoard& b, const TechniqueSettings& t, const AutoSolveHooks& hooks) {
    AutoSolveResult result;
    if (b.log) b.log->StartSolving();
    for (;;) {
        ++result.passes;
        if (hooks.passStart) hooks.passStart();
        bool halted = false;
        const bool found = climb<MainBoard>(
            LadderOrder::Manager, &t, &bifurcationStep<MainBoard>, [&](const Rung<MainBoard>& r) {
                if (hooks.scanning) hooks.scanning(AutoSolveScanText(r.index, r.sub));
                b.HintMode = t.Halt[size_t(r.index)] == 1;
                // NoUndoMode follows HintMode only on the bifurcation step; every other step
                // leaves it as it was.
                if (r.isBifurcation()) b.NoUndoMode = b.HintMode;
                // Returning true ends the climb, so each pass stops at its first finding step.
                if (!r.fn(b).found) return false;
                if (b.HintMode) {
                    halted = true;
                    result.haltIndex = r.index;
                    result.bifurcation = r.isBifurcation();
                }
                return true;
            });
        if (halted) {
            result.end = AutoSolveEnd::Halted;
            return result;
        }
        // A pass that found something without halting is followed by another pass.
        if (!found) break;
    }
    bool full = true;
    for (int c = 0; c < 81; ++c) full = full && b.CellValues[size_t(c)] != 0;
    b.AddText(full ? "SUDOKU SOLVED" : "SUDOKU NOT SOLVED");
    b.HintMode = false;
    b.NoUndoMode = false;
    result.end = full ? AutoSolveEnd::Solved : AutoSolveEnd::NotSolved;
    return result;
}

}  // namespace kvr
