/*
 * Moves a game between the MainBoard and a ProgressRecord slot, and checks a slot before it is
 * used. fillSaveRecord copies the board out. checkSavedGame tests a record against its
 * PuzzleRecord by taking the saved steps back on a copy of the digits, and restoreSavedGame relies
 * on that check having passed to rebuild digits, candidates and history. playablePuzzle tests the
 * collection record itself.
 */
#include "game/model/save_record.h"

#include <algorithm>

#include "game/model/play_moves.h"

namespace kvr {

void fillSaveRecord(ProgressRecord& p, const MainBoard& board, int elapsedSeconds) {
    const MoveHistory& h = board.history;
    // With StepNumber 130 and kSteps 100, steps is 100 and SavedStepCount is 0; with 40, both are
    // 40.
    const int steps = std::min(h.StepNumber, ProgressRecord::kSteps);
    p.SavedStepCount = h.StepNumber <= ProgressRecord::kSteps ? h.StepNumber : 0;
    for (int k = 1; k <= steps; ++k) {
        // Step k of the history goes to index k - 1 of each list, because the history holds no
        // step at index 0.
        const MoveStep& s = h.at(k);
        const size_t i = size_t(k - 1);
        p.SavedAction[i] = s.UndoAction;
        p.SavedCell[i] = s.UndoCell;
        p.SavedCellMask[i] = s.UndoCellMask;
        p.SavedColumnMask[i] = s.UndoColumnMask;
        p.SavedRowMask[i] = s.UndoRowMask;
        p.SavedBoxMask[i] = s.UndoBoxMask;
    }
    for (int c = 0; c < 81; ++c) {
        p.CellValues[size_t(c)] = board.CellValues[size_t(c)];
        // Candidates move up one bit: a cell showing 1 and 3 (mask 0b101) saves 0b1010, and a
        // filled cell saves 0 whatever its mask.
        p.SavedMarks[size_t(c)] = board.CellValues[size_t(c)] == 0 ? (board.CandidateMask[size_t(c)] & MainBoard::kAll) << 1 : 0;
    }
    // A negative clock is saved as 0:00; 125 seconds become 2 minutes 5 seconds.
    const int e = std::max(0, elapsedSeconds);
    p.SavedMinutes = e / 60;
    p.SavedSeconds = e % 60;
}

bool playablePuzzle(const PuzzleRecord& puzzle) {
    if (!puzzle.valid()) return false;
    for (int c = 0; c < 81; ++c) {
        const int s = puzzle.Solution[size_t(c)], g = puzzle.Givens[size_t(c)];
        // Every solution digit must be 1..9; a given of 0 marks an open cell, and any other given
        // must match the solution.
        if (s < 1 || s > 9 || (g != 0 && g != s)) return false;
    }
    return true;
}

namespace {

// Takes the steps in effect back from the saved board, last first, as Undo would: every
// step must change a cell that is not a given and find that cell as the step left it (a
// placement its digit there, a removal or a reset an empty cell), and the peers a placement
// struck must be empty, since Undo shows the digit among their candidates again.
bool stepsFitTheBoard(const ProgressRecord& p, const PuzzleRecord& puzzle) {
    // Only this copy changes; after each step is taken back, it holds the board as it stood before
    // that step.
    std::array<uint8_t, 81> values = p.CellValues;
    for (int k = p.SavedStepCount; k >= 1; --k) {
        const size_t i = size_t(k - 1);
        const MoveStep s{p.SavedAction[i], p.SavedCell[i], p.SavedCellMask[i],
                         p.SavedColumnMask[i], p.SavedRowMask[i], p.SavedBoxMask[i]};
        const size_t cell = size_t(s.UndoCell);
        // A step that names a given's cell fails, whatever its kind.
        if (puzzle.Givens[cell] != 0) return false;
        if (s.UndoAction >= 1 && s.UndoAction <= 9) {
            if (values[cell] != s.UndoAction) return false;
            values[cell] = 0;
            bool peersEmpty = true;
            // This runs after the cell itself is emptied: a placement of 4 whose masks name a peer
            // still holding a digit fails, because Undo would show 4 there.
            play::forEachMaskedPeer(s, [&](int x) { peersEmpty = peersEmpty && values[size_t(x)] == 0; });
            if (!peersEmpty) return false;
        } else {
            // Every kind outside 1..9 lands here and needs an empty cell; a reset of kind 17 then
            // puts back 7, and kind 10 leaves the cell empty.
            if (values[cell] != 0) return false;
            if (s.UndoAction >= play::kResetKind) values[cell] = uint8_t(s.UndoAction - play::kResetKind);
        }
    }
    return true;
}

}  // namespace

SavedGame checkSavedGame(const ProgressRecord& p, const PuzzleRecord& puzzle) {
    // An all-zero board answers None before any range check, so a cleared slot is never called
    // Damaged.
    if (std::all_of(p.CellValues.begin(), p.CellValues.end(), [](uint8_t v) { return v == 0; })) return SavedGame::None;
    if (!p.valid()) return SavedGame::Damaged;
    for (int c = 0; c < 81; ++c) {
        const int g = puzzle.Givens[size_t(c)];
        if (g != 0 && p.CellValues[size_t(c)] != g) return SavedGame::Damaged;
    }
    if (!stepsFitTheBoard(p, puzzle)) return SavedGame::Damaged;
    return SavedGame::Game;
}

void restoreSavedGame(MainBoard& board, const ProgressRecord& p, const PuzzleRecord& puzzle) {
    board.Givens = puzzle.Givens;
    for (int c = 0; c < 81; ++c) {
        const int v = p.CellValues[size_t(c)];
        board.CellValues[size_t(c)] = uint8_t(v);
        // Digits go in through placeDigit; an empty cell only loses a caption it still shows.
        if (v != 0)
            board.placeDigit(v, c);
        else if (board.Caption[size_t(c)] != 0)
            board.setCaption(c, 0);
    }
    // The candidates exactly as saved, also where a placed digit's peers kept one.
    for (int c = 0; c < 81; ++c) {
        if (p.CellValues[size_t(c)] != 0) continue;
        // Shifted back down: a saved 0b1010 shows 1 and 3 and hides the other seven, overriding
        // whatever the placements left.
        const int marks = p.SavedMarks[size_t(c)] >> 1;
        for (int d = 1; d <= 9; ++d) {
            if ((marks >> (d - 1)) & 1)
                board.showCandidate(d, c);
            else
                board.hideCandidate(d, c);
        }
    }

    MoveHistory& h = board.history;
    // Clamped here as well, so the lists are never read past kSteps.
    const int n = std::clamp(p.SavedStepCount, 0, ProgressRecord::kSteps);
    // n + 1 entries: index 0 is a blank entry and step k sits at index k.
    h.steps.assign(size_t(n) + 1, MoveStep{});
    for (int k = 1; k <= n; ++k) {
        const size_t i = size_t(k - 1);
        h.at(k) = MoveStep{p.SavedAction[i], p.SavedCell[i],      p.SavedCellMask[i],
                           p.SavedColumnMask[i], p.SavedRowMask[i], p.SavedBoxMask[i]};
    }
    // StepNumber equals LastStep, so no saved step waits for Redo.
    h.StepNumber = h.LastStep = n;
    h.commands = HistoryCommands{true, n > 0, false};
    board.historyChanged();
}

}  // namespace kvr
