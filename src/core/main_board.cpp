/*
 * Implements the main board's edits: candidate removals, digit placements with or without a move
 * record, snapshot restore, layout and the contradiction check. Each change to a cell's mask,
 * caption or value is followed by changed(cell) so the observer can repaint it, and recorded edits
 * call historyChanged. placeDigitRecorded fills the undo masks in the layout of move_history.h.
 * The order of its column, row and box passes decides which mask a struck peer lands in.
 */
#include "core/main_board.h"

#include "core/geometry.h"

namespace kvr {

bool MainBoard::removeCandidate(int digit, int cell) {
    if (digit < 1 || digit > 9) return false;
    if (!hasCandidate(digit, cell)) return false;
    // In hint mode a removal is only reported as possible; nothing changes and nothing is
    // recorded.
    if (HintMode) return true;
    CandidateMask[cell] &= uint16_t(~(1u << (digit - 1)));
    changed(cell);
    if (!NoUndoMode) {
        // A removal is recorded with kind -digit, and the removed candidate's bit becomes the cell
        // mask.
        MoveStep& s = history.record(-digit, cell);
        s.UndoCellMask = 1 << (digit - 1);
        historyChanged();
    }
    return true;
}

bool MainBoard::removeCandidateUnrecorded(int digit, int cell) {
    if (digit < 1 || digit > 9) return false;
    if (!hasCandidate(digit, cell)) return false;
    if (HintMode) return true;
    CandidateMask[cell] &= uint16_t(~(1u << (digit - 1)));
    changed(cell);
    return true;
}

void MainBoard::placeDigit(int digit, int cell) {
    // Digits outside 1..9 leave the cell empty and strike no peers.
    CellValues[cell] = uint8_t(digit >= 1 && digit <= 9 ? digit : 0);
    placeCaption(digit, cell);
}

void MainBoard::placeCaption(int digit, int cell) {
    CandidateMask[cell] = 0;
    Caption[cell] = uint8_t(digit >= 1 && digit <= 9 ? digit : 0);
    changed(cell);
    if (digit < 1 || digit > 9) return;
    // b is the top-left cell of the box; b + i + 9 * j walks column offset i and row offset j.
    const int c = cell % 9, r = cell / 9, b = CellBoxFirstCell[size_t(cell)];
    const uint16_t keep = uint16_t(~(1u << (digit - 1)));
    auto strike = [&](int x) {
        // Only peers that still show the digit are changed and reported.
        if (CandidateMask[x] & ~keep) {
            CandidateMask[x] &= keep;
            changed(x);
        }
    };
    for (int i = 0; i < 9; ++i) strike(c + 9 * i);
    for (int i = 0; i < 9; ++i) strike(9 * r + i);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) strike(b + i + 9 * j);
}

void MainBoard::placeDigitRecorded(int digit, int cell) {
    // The step is recorded first, so UndoCellMask can take the cell's candidates before they are
    // cleared.
    MoveStep& s = history.record(digit, cell);
    // Unlike placeDigit, the digit is stored here without a range check.
    CellValues[cell] = uint8_t(digit);
    Caption[cell] = uint8_t(digit);
    s.UndoCellMask = CandidateMask[cell];
    CandidateMask[cell] = 0;
    changed(cell);
    if (digit >= 1 && digit <= 9) {
        const int col = cell % 9, row = cell / 9;
        const uint16_t bit = uint16_t(1u << (digit - 1));
        auto strike = [&](int x) {
            if (!(CandidateMask[x] & bit)) return false;
            CandidateMask[x] &= uint16_t(~bit);
            changed(x);
            return true;
        };
        // A peer shared by the column and the row or box is struck by the first pass that reaches
        // it, so each struck cell is noted in exactly one mask. The placed cell's own mask is
        // already 0.
        for (int r = 0; r < 9; ++r)
            if (strike(9 * r + col)) s.UndoColumnMask |= 1 << r;
        for (int c = 0; c < 9; ++c)
            if (strike(9 * row + c)) s.UndoRowMask |= 1 << c;
        const int first = CellBoxFirstCell[size_t(cell)];
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r)
                if (strike(first + c + 9 * r)) s.UndoBoxMask |= 1 << (3 * c + r);
    }
    historyChanged();
}

void MainBoard::restore(const Snapshot& s) {
    for (int x = 0; x < 81; ++x) {
        const bool differs = CandidateMask[x] != s.masks[x] || CellValues[x] != s.values[x] || Caption[x] != s.captions[x];
        // Cells whose snapshot mask is 0 are always rewritten and reported, even when unchanged;
        // other cells only when they differ.
        if (!differs && s.masks[x] == 0) continue;
        CandidateMask[x] = s.masks[x];
        CellValues[x] = s.values[x];
        Caption[x] = s.captions[x];
        changed(x);
    }
    // The observer hears of the history only when rewind had to change something.
    if (history.rewind(s.history)) historyChanged();
}

bool MainBoard::EmptyCell() const {
    for (int c = 0; c < 81; ++c)
        if (CellValues[c] == 0 && (CandidateMask[c] & kAll) == 0) return true;
    return false;
}

void MainBoard::showCandidate(int digit, int cell) {
    // digit must be 1..9; no range check is made here.
    CandidateMask[cell] |= uint16_t(1u << (digit - 1));
    changed(cell);
}

void MainBoard::hideCandidate(int digit, int cell) {
    CandidateMask[cell] &= uint16_t(~(1u << (digit - 1)));
    changed(cell);
}

void MainBoard::setCaption(int cell, int digit) {
    Caption[cell] = uint8_t(digit);
    changed(cell);
}

void MainBoard::layOut(const std::array<uint8_t, 81>& givens) {
    Givens = givens;
    for (int c = 0; c < 81; ++c) {
        CandidateMask[c] = kAll;
        Caption[c] = 0;
        CellValues[c] = 0;
    }
    // placeDigit strikes each given from its peers' full masks, so empty cells end up showing only
    // the digits no given rules out.
    for (int c = 0; c < 81; ++c)
        if (givens[c] >= 1 && givens[c] <= 9) placeDigit(givens[c], c);
    // Every cell is reported once more, including those placeDigit already reported.
    for (int c = 0; c < 81; ++c) changed(c);
}

}  // namespace kvr
