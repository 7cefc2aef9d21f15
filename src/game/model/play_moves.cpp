/*
 * Applies the player's placements, removals and cell resets to the MainBoard, recording each as a
 * MoveStep whose kind and masks hold just enough to reverse it, and walks that history back and
 * forth. undo reads the step at StepNumber and then lowers it, while redo raises StepNumber and
 * then reads, so both meet the same entry for one move. rebuildAutoPencilmarks, showAllCandidates
 * and matchesSolution rework or test the whole board at once.
 */
#include "game/model/play_moves.h"

#include "core/geometry.h"

namespace kvr::play {

namespace {

// The board is 81 cells numbered row by row (cell = 9 * row + column); undo and redo skip a step
// whose cell falls outside 0..80.
bool validCell(int cell) { return cell >= 0 && cell < 81; }

// The step entry n, or a step that changes nothing when the lists do not hold it
// (a history rebuilt from damaged input must not reach outside the lists).
MoveStep entry(const MoveHistory& h, int n) {
    if (n < 1 || size_t(n) >= h.steps.size()) return MoveStep{};
    return h.at(n);
}

// Shows (show = true) or hides candidate d of the peers named by a placement's masks.
void replayPeers(MainBoard& b, const MoveStep& s, int d, bool show) {
    forEachMaskedPeer(s, [&](int x) {
        if (show)
            b.showCandidate(d, x);
        else
            b.hideCandidate(d, x);
    });
}

// Shows or hides the candidates of the step's own cell named by UndoCellMask.
void replayCell(MainBoard& b, const MoveStep& s, bool show) {
    // Bit e-1 stands for digit e, so a mask of 0b10010 names digits 2 and 5.
    for (int e = 1; e <= 9; ++e)
        if (s.UndoCellMask >> (e - 1) & 1) {
            if (show)
                b.showCandidate(e, s.UndoCell);
            else
                b.hideCandidate(e, s.UndoCell);
        }
}

void setValue(MainBoard& b, int cell, int digit) {
    b.CellValues[size_t(cell)] = uint8_t(digit);
    b.setCaption(cell, digit);
}

}  // namespace

void assign(MainBoard& b, int digit, int cell, bool strikePeers) {
    // This path records nothing here and leaves all of the work to placeDigitRecorded.
    if (strikePeers) {
        b.placeDigitRecorded(digit, cell);
        return;
    }
    MoveStep& s = b.history.record(digit, cell);
    // The cell's candidates are kept before they are cleared, so that undo can show exactly those
    // again; no peer changes on this path.
    s.UndoCellMask = b.CandidateMask[size_t(cell)];
    b.CandidateMask[size_t(cell)] = 0;
    setValue(b, cell, digit);
    b.historyChanged();
}

void discard(MainBoard& b, int digit, int cell) {
    MoveStep& s = b.history.record(-digit, cell);
    // Undo uses the kind -digit itself: discarding 6 records kind -6, and undo shows candidate 6
    // again.
    s.UndoCellMask = 1 << (digit - 1);
    b.hideCandidate(digit, cell);
    b.historyChanged();
}

void resetCell(MainBoard& b, int cell) {
    // The kind carries the digit the cell held: resetting a cell that holds 7 records 17, and an
    // empty cell records 10.
    MoveStep& s = b.history.record(kResetKind + b.CellValues[size_t(cell)], cell);
    // Keeps only the candidates the reset turns on: a cell showing 1 and 3 stores the other seven
    // bits, so undo hides just those and 1 and 3 stay shown.
    s.UndoCellMask = MainBoard::kAll & ~b.CandidateMask[size_t(cell)];
    b.CandidateMask[size_t(cell)] = MainBoard::kAll;
    setValue(b, cell, 0);
    b.historyChanged();
}

void undo(MainBoard& b) {
    MoveHistory& h = b.history;
    // After any undo, the step taken back still lies in the list above StepNumber.
    h.commands.redo = true;
    const MoveStep s = entry(h, h.StepNumber);
    const int k = s.UndoAction;
    if (validCell(s.UndoCell)) {
        if (k <= -1 && k >= -9) {
            // A removal is reversed by showing the digit again; the cell's value is left
            // untouched.
            b.showCandidate(-k, s.UndoCell);
        } else if (k >= 1 && k <= 9) {
            // A placement empties the cell, then shows its former candidates and shows the digit
            // in every peer it struck.
            setValue(b, s.UndoCell, 0);
            replayCell(b, s, true);
            replayPeers(b, s, k, true);
        } else if (k >= kResetKind && k <= kResetKind + 9) {
            // A reset hides the candidates it showed; kind 10 + v puts back digit v, while kind 10
            // had an empty cell and places nothing.
            replayCell(b, s, false);
            if (k > kResetKind) setValue(b, s.UndoCell, k - kResetKind);
        }
    }
    // StepNumber drops even when the entry was skipped for an out-of-range cell.
    --h.StepNumber;
    if (h.StepNumber == 0) h.commands.restart = h.commands.undo = false;
    b.historyChanged();
}

void redo(MainBoard& b) {
    MoveHistory& h = b.history;
    h.commands.restart = h.commands.undo = true;
    // Raised first, so the step redone is the one just above the last step in effect.
    ++h.StepNumber;
    const MoveStep s = entry(h, h.StepNumber);
    const int k = s.UndoAction;
    if (validCell(s.UndoCell)) {
        if (k <= -1 && k >= -9) {
            b.hideCandidate(-k, s.UndoCell);
        } else if (k >= 1 && k <= 9) {
            // Mirrors undo's placement branch: the digit is set, then the saved candidates and the
            // digit in the masked peers are hidden.
            setValue(b, s.UndoCell, k);
            replayCell(b, s, false);
            replayPeers(b, s, k, false);
        } else if (k >= kResetKind && k <= kResetKind + 9) {
            // The caption and the value are emptied around showing the candidates the reset had
            // turned on.
            b.setCaption(s.UndoCell, 0);
            replayCell(b, s, true);
            b.CellValues[size_t(s.UndoCell)] = 0;
        }
    }
    // At LastStep nothing is left above to redo.
    if (h.StepNumber == h.LastStep) h.commands.redo = false;
    b.historyChanged();
}

void rebuildAutoPencilmarks(MainBoard& b) {
    for (int cell = 0; cell < 81; ++cell) {
        const int v = b.CellValues[size_t(cell)];
        if (v < 1 || v > 9) continue;
        // first comes from the CellBoxFirstCell table, and the box walk below steps 9 per row and
        // 1 per column from it.
        const int r = cell / 9, c = cell % 9, first = CellBoxFirstCell[size_t(cell)];
        // The placed cell itself ends up showing no candidate.
        for (int e = 1; e <= 9; ++e)
            if (b.hasCandidate(e, cell)) b.hideCandidate(e, cell);
        auto strike = [&](int x) {
            // Only shown candidates are hidden, so each hideCandidate call changes something; the
            // placed cell is visited again but already shows none.
            if (b.hasCandidate(v, x)) b.hideCandidate(v, x);
        };
        for (int j = 0; j < 9; ++j) {
            strike(9 * j + c);
            strike(9 * r + j);
        }
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) strike(first + 9 * j + k);
    }
}

void showAllCandidates(MainBoard& b) {
    // Filled cells are skipped, and candidates already shown are left alone.
    for (int cell = 0; cell < 81; ++cell)
        if (b.CellValues[size_t(cell)] == 0)
            for (int e = 1; e <= 9; ++e)
                if (!b.hasCandidate(e, cell)) b.showCandidate(e, cell);
}

bool matchesSolution(const MainBoard& b, const std::array<uint8_t, 81>& solution) {
    for (int cell = 0; cell < 81; ++cell) {
        const int v = b.CellValues[size_t(cell)];
        // An empty cell fails at once, so a board with any gap never matches, even when every
        // placed digit is right.
        if (v == 0 || v != solution[size_t(cell)]) return false;
    }
    return true;
}

}  // namespace kvr::play
