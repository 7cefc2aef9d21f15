/*
 * Runs the three board checks and builds their reports. The two checks against the solution share
 * cellReport, which sets the error sound, highlights only the reported cell and moves the
 * indicators. The exclusion check builds a longer highlight list around the placed digit, using
 * Exclude to look for the digit among the other cells of the same row, column and box. Each check
 * walks cells 0..80 and returns at its first hit.
 */
#include "hints/model/consistency.h"

#include "core/geometry.h"

#include "core/main_board.h"
#include "hints/model/explain_frame.h"

namespace kvr {

namespace {

constexpr int kSoundError = 8;
constexpr int kSoundGiggle = 9;

// The report of a cell that holds a wrong digit or lacks its own: the cell in the
// attacked-cell colour, the indicators on it.
ConsistencyReport cellReport(int cell, std::string text) {
    ConsistencyReport r;
    r.sound = kSoundError;
    r.cell = cell;
    r.selectsCell = true;
    r.text = std::move(text);
    // The list starts with clearAll, so replaying it wipes any colours from an earlier hint.
    r.ops = {HighlightOp::clearAll(), HighlightOp::cell(cell, HintRole::AttackedCell)};
    return r;
}

}  // namespace

std::optional<ConsistencyReport> CheckBadSolvedCell(const MainBoard& b, std::span<const uint8_t, 81> solution) {
    for (int c = 0; c < 81; ++c) {
        const int placed = b.CellValues[size_t(c)], solved = solution[size_t(c)];
        // Only a filled cell whose solution digit is known can be wrong; a placed 4 where the
        // solution holds 7, for example, is reported.
        if (placed == 0 || solved == 0 || placed == solved) continue;
        return cellReport(c, "Incorrect number (" + explain::digitName(placed) + ") at cell " + explain::cellName(c) +
                                 " - Use [Undo] or [Reset Cell]");
    }
    return std::nullopt;
}

std::optional<ConsistencyReport> CheckMissingCandidate(const MainBoard& b, std::span<const uint8_t, 81> solution) {
    for (int c = 0; c < 81; ++c) {
        const int solved = solution[size_t(c)];
        // Filled cells are skipped, because only an empty cell can lose its correct candidate.
        if (b.CellValues[size_t(c)] != 0 || solved == 0 || b.hasCandidate(solved, c)) continue;
        return cellReport(c, "The correct number is no longer shown as a possibility at cell " + explain::cellName(c) +
                                 " - Use [Undo] or [Reset Cell]");
    }
    return std::nullopt;
}

bool Exclude(const MainBoard& b, int digit, int cell) {
    const int row = cell / 9, col = cell % 9, first = CellBoxFirstCell[size_t(cell)];
    // The cell's own candidate is ignored, so a placed digit still shown on its own cell does not
    // count.
    auto shownElsewhere = [&](int x) { return x != cell && b.hasCandidate(digit, x); };
    for (int k = 0; k < 9; ++k)
        if (shownElsewhere(9 * row + k) || shownElsewhere(9 * k + col)) return true;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (shownElsewhere(first + 9 * r + c)) return true;
    return false;
}

std::optional<ConsistencyReport> CheckSolvedCellExclusion(const MainBoard& b) {
    for (int cell = 0; cell < 81; ++cell) {
        const int d = b.CellValues[size_t(cell)];
        if (d == 0 || !Exclude(b, d, cell)) continue;
        const int row = cell / 9, col = cell % 9, first = CellBoxFirstCell[size_t(cell)];
        ConsistencyReport r;
        // Unlike the other two checks, this report leaves selectsCell false, so the indicators
        // stay where they are.
        r.sound = kSoundGiggle;
        r.cell = cell;
        r.text = "Since number " + explain::digitName(d) + " is located at cell " + explain::cellName(cell) +
                 ", this number cannot longer be a candidate in that same row, column or block";
        HighlightList& ops = r.ops;
        ops.push_back(HighlightOp::clearAll());
        ops.push_back(HighlightOp::row(row, HintRole::PatternCell));
        ops.push_back(HighlightOp::column(col, HintRole::PatternCell));
        ops.push_back(HighlightOp::box(first, HintRole::PatternCell));
        ops.push_back(HighlightOp::cell(cell, HintRole::AttackingCell));
        ops.push_back(HighlightOp::candidate(cell, d, HintRole::AttackingCandidates));
        // Attacked operations are queued for every cell of the row, column and box, including the
        // placed cell; which of them get painted is decided at replay from the candidates shown at
        // that point.
        for (int j = 0; j < 9; ++j) {
            ops.push_back(HighlightOp::attacked(9 * row + j, d));
            ops.push_back(HighlightOp::attacked(9 * j + col, d));
        }
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) ops.push_back(HighlightOp::attacked(first + 9 * i + j, d));
        // Only the first offending placed digit in cell order is reported.
        return r;
    }
    return std::nullopt;
}

}  // namespace kvr
