#pragma once
// Hand painting on the board's labels: the cell and candidate operations that the
// palette, the cell labels and the candidate labels use. Rows, columns and boxes are
// painted with the highlight procedures (hints/highlight_apply.h), which do the same
// to cell labels.
//
// A label carries paint in two properties of BoardModel: its back style (opaque or
// transparent) and its back colour, which shows only while it is opaque. At rest a
// label is transparent with the window-background colour (kWindowBackground). Hint
// highlighting works on the same two properties, so paint and highlight overwrite
// each other.
#include "game/board_model.h"

namespace kvr::paint {

// colourCell: the cell label opaque in `colour`, and every transparent candidate label of
// the cell (shown or hidden) too; candidate labels that are opaque keep their colour.
void colourCell(BoardModel& m, int cell, OleColor colour);

// Takes the cell paint `colour` off: the cell label turns transparent (its colour value
// stays) and each candidate label opaque in exactly that colour goes back to rest.
void unpaintCell(BoardModel& m, int cell, OleColor colour);

// Paints the cell, or takes the paint off when the cell label is opaque in `colour`.
void toggleCell(BoardModel& m, int cell, OleColor colour);

// One candidate label: opaque in `colour`, or back to rest when it has that colour already.
void toggleCandidate(BoardModel& m, int digit, int cell, OleColor colour);

}  // namespace kvr::paint
