/*
 * Colours the board's cell and candidate labels through BoardModel. Painting makes a label opaque
 * and sets its back colour, while clearing resets every label to the window background and makes
 * it transparent. applyHighlights replays a list of operations through LabelSink, which routes
 * each one back to the single-label functions here; the board's candidate masks are passed along
 * for operations that depend on shown candidates.
 */
#include "hints/highlight_apply.h"

namespace kvr {

namespace {

// The sink of replayHighlights over the board's labels.
struct LabelSink {
    BoardModel& m;
    void clearAll() { clearHighlights(m); }
    void paintCell(int c, uint32_t colour) { highlightCell(m, c, colour); }
    void paintCandidate(int c, int d, uint32_t colour) { highlightCandidate(m, c, d, colour); }
};

void paint(BoardModel& m, const LabelRef& l, OleColor colour) {
    m.setOpaque(l, true);
    m.setBackColor(l, colour);
}

}  // namespace

void clearHighlights(BoardModel& m) {
    m.beginUpdate();
    for (int c = 0; c < 81; ++c) {
        // Each cell has ten labels, nine candidate marks and its grid label, and all of them are
        // reset.
        for (int d = 1; d <= 9; ++d) m.setBackColor(LabelRef::mark(d, c), kWindowBackground);
        m.setBackColor(LabelRef::grid(c), kWindowBackground);
        for (int d = 1; d <= 9; ++d) m.setOpaque(LabelRef::mark(d, c), false);
        m.setOpaque(LabelRef::grid(c), false);
    }
    m.endUpdate();
}

void highlightCell(BoardModel& m, int cell, OleColor colour) {
    // Cells outside 0..80 are ignored, which is also what keeps the row, column and box loops from
    // painting past the board.
    if (cell >= 0 && cell < 81) paint(m, LabelRef::grid(cell), colour);
}

void highlightCandidate(BoardModel& m, int cell, int digit, OleColor colour) {
    if (cell >= 0 && cell < 81 && digit >= 1 && digit <= 9) paint(m, LabelRef::mark(digit, cell), colour);
}

void highlightRow(BoardModel& m, int row, OleColor colour) {
    if (row < 0 || row > 8) return;
    // Row r covers cells 9r..9r+8; row 2, for example, is cells 18..26.
    for (int c = 0; c < 9; ++c) highlightCell(m, 9 * row + c, colour);
}

void highlightColumn(BoardModel& m, int col, OleColor colour) {
    if (col < 0 || col > 8) return;
    // Column col covers col, col+9, ..., col+72; column 4, for example, is 4, 13, ..., 76.
    for (int r = 0; r < 9; ++r) highlightCell(m, col + 9 * r, colour);
}

// first is the box's top-left cell and is not range-checked; first 60, for example, paints 60..62,
// 69..71 and 78..80.
void highlightBox(BoardModel& m, int first, OleColor colour) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) highlightCell(m, first + 9 * r + c, colour);
}

void highlightAttacked(BoardModel& m, int cell, int digit, const HintPalette& palette) {
    // Nothing is painted unless the cell currently shows the digit as a candidate.
    if (cell < 0 || cell > 80 || !m.board().hasCandidate(digit, cell)) return;
    highlightCell(m, cell, palette[size_t(HintRole::AttackedCell)]);
    highlightCandidate(m, cell, digit, palette[size_t(HintRole::AttackedCandidates)]);
}

void applyHighlights(BoardModel& m, std::span<const HighlightOp> ops, const HintPalette& palette) {
    LabelSink sink{m};
    m.beginUpdate();
    // The masks are read as the board holds them now, inside the update bracket, so AttackedCell
    // operations follow the candidates shown at replay.
    replayHighlights(ops, palette, std::span<const uint16_t, 81>(m.board().CandidateMask), sink);
    m.endUpdate();
}

}  // namespace kvr
