/*
 * Runs the solving ladders of the three boards. On the main and check boards each pass tries logic
 * steps in order, applies the first that finds something and starts over. When no step finds
 * anything, bifurcation is tried; the run ends once a pass finds nothing or a single fills the
 * grid. A counter of empty cells, lowered by each step's reported placements, decides success. The
 * check board runs its fixed opening steps and then the techniques by their position in
 * TechniqueSettings, updating progress and scan labels, while the generator's ladder only returns
 * a level.
 */
#include "core/ladders.h"

#include <string>

#include "core/bifurcation.h"
#include "core/technique_table.h"
#include "techniques/registry.h"

namespace kvr {

namespace {

// Closing messages indexed by the level reached, 1 to 8; entry 0 is never shown.
const char* const kClosing[9] = {"",
                                 "Sudoku solved and rated as Easy",
                                 "Sudoku solved and rated as Medium",
                                 "Sudoku solved and rated as Hard",
                                 "Sudoku solved and rated as Crazy",
                                 "Sudoku solved and rated as Insane",
                                 "Sudoku solved and rated as Kamikaze",
                                 "Sudoku solved and rated as Extreme",
                                 "Sudoku solved and rated as Mayhem"};

// Singles are the only steps after which the counting rating ladders test for a full grid at once.
bool isSingle(int index) { return index == 3 || index == 4; }

}  // namespace

bool SolveSudoku(MainBoard& b) {
    // Saved so that both exits can put back the hint text the validation message replaces.
    const std::string remembered = b.host ? b.host->textHint() : std::string();
    if (b.host && b.ValidateBusy)
        b.host->setTextHint("Validating User Made Sudoku. Please be patient, this may take a while...");
    b.LevelReached = 0;
    int count = 0;
    for (int c = 0; c < 81; ++c) {
        // Only CellValues are reset to the givens; candidate masks stay as they are. count starts
        // at the number of empty givens.
        b.CellValues[c] = b.Givens[c];
        count += b.Givens[c] == 0;
    }
    bool result = false;
    for (bool again = true; again;) {
        b.yield();
        // An empty cell with no candidate is a contradiction, so the run fails at once.
        if (b.EmptyCell()) {
            if (b.host) b.host->setTextHint(remembered);
            return false;
        }
        again = false;
        bool done = false;
        for (const auto& s : LogicSteps<MainBoard>()) {
            Outcome o = s.fn(b);
            if (!o.found) continue;
            count -= o.placed;
            // Only after a single does an empty counter end the run at once; a find by any other
            // step just restarts the step list.
            if (isSingle(s.index) && count == 0) {
                result = true;
                done = true;
            }
            again = !done;
            break;
        }
        if (done || again) continue;
        // Reached only when no logic step found anything. A successful bifurcation counts as one
        // placement and restarts the steps; a failed one ends the loop.
        if (Bifurcation(b)) {
            count -= 1;
            again = true;
        }
    }
    if (b.host) b.host->setTextHint(remembered);
    // The loop also ends when nothing more is found, so success is decided by the counter rather
    // than by result.
    if (count != 0) return false;
    (void)result;
    if (b.host) {
        b.host->beep();
        // Levels outside 1..8 end after the beep, with no message.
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
    // The progress bar runs from 0 to the number of empty givens and is moved to start - count on
    // each pass.
    if (b.host) b.host->setProgressMax(start);
    if (b.log) b.log->StartSolving();

    const bool labelled = b.Importing || b.Checking;
    std::string base;
    auto announce = [&](std::string_view scan) {
        if (labelled && b.host) b.host->setLabelSolvingLevel(base + std::string(scan));
    };
    const auto& steps = LogicSteps<CheckBoard>();

    bool stopped = false;  // ended in a single that filled the grid
    for (bool again = true; again && !stopped;) {
        again = false;
        if (b.host) b.host->setProgressValue(start - count);
        // Yields only while CheckBusy; on a contradiction the next line returns false without
        // restoring any label.
        if (b.CheckBusy) b.yield();
        if (b.EmptyCell()) return false;
        if (labelled && b.host) {
            const int lvl = b.CheckRatedLevel;
            if (lvl >= 1 && lvl <= 8)
                b.host->setLabelSolvingLevel(std::string(b.Importing ? "Solving Imported Sudoku : Rated "
                                                                     : "Solving Sudoku : Rated ") +
                                             std::string(LevelNames[lvl]) + " or higher");
            // base is read back from the label, so announce appends each scan's name to whatever
            // the label shows, level text or not.
            base = b.host->labelSolvingLevel();
        }
        // The fixed opening steps: index 3 to 7.
        for (const auto& s : steps) {
            // Stops at the first step beyond index 7, so the opening steps must come first in
            // LogicSteps.
            if (s.index > 7) break;
            // A subset step announces its own scan name from SubsetSteps instead of its
            // technique's name.
            announce(s.sub ? SubsetSteps[s.sub - 1].checkerScan : Techniques[s.index].checkerScan);
            Outcome o = s.fn(b);
            if (!o.found) continue;
            count -= o.placed;
            if (isSingle(s.index) && count == 0) stopped = true;
            again = true;
            break;
        }
        if (again || stopped) continue;
        // The ordered steps: positions 8 to 39 as the technique manager holds them.
        for (int p = 8; p <= 39 && !again; ++p) {
            // A negative index means no technique at this position; only techniques whose OnOff is
            // 1 run.
            const int idx = t.indexAt(p);
            if (idx < 0 || t.OnOff[idx] != 1) continue;
            // Bifurcation runs directly here rather than through the step list, and counts as one
            // placement.
            if (idx == kBifurcationIndex) {
                announce(Techniques[idx].checkerScan);
                if (Bifurcation(b)) {
                    count -= 1;
                    again = true;
                }
                continue;
            }
            // Runs the first step with this index. The p loop stops at the first find, so the next
            // pass starts again from the opening steps.
            for (const auto& s : steps) {
                if (s.index != idx) continue;
                announce(Techniques[idx].checkerScan);
                Outcome o = s.fn(b);
                if (o.found) {
                    count -= o.placed;
                    again = true;
                }
                break;
            }
        }
    }
    if (count != 0) return false;
    if (!b.Importing && b.host) {
        b.host->beep();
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
        // A full grid returns the highest rung reached so far.
        if (b.full()) return level;
        b.yield();
        if (b.halted()) return 0;
        bool any = false;
        for (const auto& s : LogicSteps<GenBoard>()) {
            // The level rises to the rung of every step tried, not only the one that finds. If
            // steps of level 1, 1 and 3 are tried and the third one finds, the level becomes 3.
            const int rung = Techniques[s.index].level;
            if (level < rung) level = rung;
            if (s.fn(b).found) {
                any = true;
                break;
            }
        }
        if (any) continue;
        // When logic stalls the level becomes at least 8. A failed bifurcation returns 9, and a
        // halt returns 0.
        if (level < 8) level = 8;
        if (Bifurcation(b)) continue;
        return 9;
    }
}

}  // namespace kvr
