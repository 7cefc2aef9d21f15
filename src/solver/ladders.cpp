/*
 * Rates a sudoku on each of the three boards by climbing the shared ladder, starting again at its
 * first rung after every find, until the grid fills or a pass finds nothing. The main and checker
 * boards copy the givens into their working grid and count the empty cells. countingPass then
 * subtracts what each find placed, and success needs that count to reach zero. The generator board
 * instead tests b.full() before each pass and takes its level from the rungs it entered. A host,
 * when present, gets hint text, labels, progress, a beep and a closing message chosen by the
 * reached level.
 */
#include "solver/ladders.h"

#include <string>

#include "solver/ladder.h"
#include "solver/step_table.h"

namespace kvr {

namespace {

// Indexed by the reached level 1..8; slot 0 is never shown because both callers check the range
// first.
const char* const kClosing[9] = {"",
                                 "Sudoku solved and rated as Easy",
                                 "Sudoku solved and rated as Medium",
                                 "Sudoku solved and rated as Hard",
                                 "Sudoku solved and rated as Crazy",
                                 "Sudoku solved and rated as Insane",
                                 "Sudoku solved and rated as Kamikaze",
                                 "Sudoku solved and rated as Extreme",
                                 "Sudoku solved and rated as Mayhem"};

// One pass of a counting rating ladder: climbs until a find, subtracts the digits it
// placed and tells whether the pass found anything and whether the grid is now full.
// Only a single is followed at once by the test for a full grid; after the other
// placing steps the next pass (which finds nothing) ends the run.
template <SolverBoard B, class Announce>
bool countingPass(B& b, LadderOrder order, const TechniqueSettings* t, int& count, bool& solved, Announce announce) {
    // Reset on every pass so that a pass ending without a find never reports the previous pass's
    // result.
    solved = false;
    // The bifurcation step is always passed, so every counting pass may end on it as the last
    // rung.
    return climb<B>(order, t, &bifurcationStep<B>, [&](const Rung<B>& r) {
        announce(r);
        const Outcome o = r.fn(b);
        if (!o.found) return false;
        count -= o.placed;
        // Example: one empty cell left, a Naked Single places 1, count becomes 0 and the run stops
        // at once; a counted chain step placing the last digits leaves solved false.
        solved = r.isSingle() && count == 0;
        return true;
    });
}

}  // namespace

bool SolveSudoku(MainBoard& b) {
    // Saved before the validating text replaces it, and put back on every exit.
    const std::string remembered = b.host ? b.host->textHint() : std::string();
    if (b.host && b.ValidateBusy)
        b.host->setTextHint(kValidatingText);
    b.LevelReached = 0;
    int count = 0;
    // The working values start as the givens and count holds the empty cells, e.g. 30 givens leave
    // 51.
    for (int c = 0; c < 81; ++c) {
        b.CellValues[c] = b.Givens[c];
        count += b.Givens[c] == 0;
    }
    for (;;) {
        b.yield();
        // Checked before each pass; when it reports true, validation fails with no rating message.
        if (b.EmptyCell()) {
            if (b.host) b.host->setTextHint(remembered);
            return false;
        }
        bool solved = false;
        if (!countingPass(b, LadderOrder::Index, nullptr, count, solved, [](const Rung<MainBoard>&) {}) || solved)
            break;
    }
    if (b.host) b.host->setTextHint(remembered);
    // Reached when the loop stopped because a pass found nothing while cells were still empty.
    if (count != 0) return false;
    if (b.host) {
        b.host->beep();
        if (b.LevelReached >= 1 && b.LevelReached <= 8) b.host->message(kClosing[b.LevelReached], "Sudoku solved");
    }
    return true;
}

bool SolveSudoku(CheckBoard& b, const TechniqueSettings& t) {
    b.CheckRatedLevel = 0;
    int start = 0;
    for (int c = 0; c < 81; ++c) {
        b.CheckWorkGrid[c] = b.CheckRecord.Givens[c];
        start += b.CheckRecord.Givens[c] == 0;
    }
    int count = start;
    if (b.host) b.host->setProgressMax(start);
    if (b.log) b.log->StartSolving();

    const bool labelled = (b.Importing || b.Checking) && b.host;
    std::string base;
    for (;;) {
        // Progress is the number of digits placed so far, e.g. start 50 and count 30 show 20.
        if (b.host) b.host->setProgressValue(start - count);
        if (b.CheckBusy) b.yield();
        if (b.EmptyCell()) return false;
        if (labelled) {
            const int lvl = b.CheckRatedLevel;
            if (lvl >= 1 && lvl <= 8)
                b.host->setLabelSolvingLevel(std::string(b.Importing ? "Solving Imported Sudoku : Rated "
                                                                     : "Solving Sudoku : Rated ") +
                                             std::string(LevelNames[size_t(lvl)]) + " or higher");
            // Read back after the rewrite, so while the rating is still 0 the base is whatever
            // label the host already shows.
            base = b.host->labelSolvingLevel();
        }
        bool solved = false;
        const auto announce = [&](const Rung<CheckBoard>& r) {
            // Each rung tried replaces the suffix, e.g. base + " - Scanning for X-Wing".
            if (labelled) b.host->setLabelSolvingLevel(base + std::string(r.checkerScan()));
        };
        if (!countingPass(b, LadderOrder::Manager, &t, count, solved, announce) || solved) break;
    }
    if (count != 0) return false;
    if (!b.Importing && b.host) {
        b.host->beep();
        // During a check the closing message is replaced by a short pause; an import gets neither.
        if (b.Checking)
            b.host->pause(300);
        else if (b.CheckRatedLevel >= 1 && b.CheckRatedLevel <= 8)
            b.host->message(kClosing[b.CheckRatedLevel], "Sudoku solved");
    }
    return true;
}

int SolveSudoku(GenBoard& b, const std::array<int16_t, 81>& puzzle) {
    b.load(puzzle);
    int level = 1;
    for (;;) {
        // Tested before each climb, so a full grid returns the level already reached without
        // entering more rungs.
        if (b.full()) return level;
        b.yield();
        if (b.halted()) return 0;
        // The level is the highest rung entered; a rung is entered only when every
        // step below it found nothing in this pass.
        const bool found = climb<GenBoard>(LadderOrder::Index, nullptr, &bifurcationStep<GenBoard>,
                                           [&](const Rung<GenBoard>& r) {
                                               // Entering a rung is enough to raise the level, even
                                               // when its finder then finds nothing.
                                               if (level < r.level()) level = r.level();
                                               return r.fn(b).found;
                                           });
        // A pass that finds nothing leaves the grid unfinished, and the level gathered so far is
        // dropped.
        if (!found) return 9;
    }
}

}  // namespace kvr
