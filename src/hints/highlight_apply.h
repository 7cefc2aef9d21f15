#pragma once
// Highlighting on the main window's board labels: the highlight operations (see
// hints/model/highlight.h) played onto BoardModel, and the board's own procedures
// by their names. They change only the back style and back colour of the cell and
// candidate labels: no caption, visibility or text colour.
//
//   clearHighlights       every cell and candidate label transparent, window background
//   highlightCell       Grid(cell) opaque in the colour
//   highlightCandidate    Mark<digit>(cell) opaque in the colour, shown or not; digit 1..9 only
//   highlightRow/Kolom/Blok   the nine cell labels of a row, column or box (first cell)
//   highlightAttacked  when candidate `digit` of the cell is shown: the cell in HintColors 8,
//                    the candidate in HintColors 3
//
// The hint colours are passed in (settings().HintColors for the window).
#include <span>

#include "game/board_model.h"
#include "hints/model/highlight.h"

namespace kvr {

void clearHighlights(BoardModel& m);
void highlightCell(BoardModel& m, int cell, OleColor colour);
void highlightCandidate(BoardModel& m, int cell, int digit, OleColor colour);
void highlightRow(BoardModel& m, int row, OleColor colour);
void highlightColumn(BoardModel& m, int col, OleColor colour);
void highlightBox(BoardModel& m, int first, OleColor colour);
void highlightAttacked(BoardModel& m, int cell, int digit, const HintPalette& palette);

// Plays the operations in order onto the labels; AttackedCell looks at the candidates
// the board shows at that moment.
void applyHighlights(BoardModel& m, std::span<const HighlightOp> ops, const HintPalette& palette);

}  // namespace kvr
