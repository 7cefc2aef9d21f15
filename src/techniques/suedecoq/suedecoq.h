#pragma once
// Sue-de-Coq (technique index 22, hint technique number 27, level 6), one search for
// the three boards.
//
// Where box b meets one of its rows or columns (the line, offset x 0..2 in the box), the
// two or three empty intersection cells hold the digits U (at least two more than the
// cells). Companions are empty cells of the line outside the box (L, union UL) and of the
// box outside the line (B, union UB) whose candidates lie within U. When the cells
// I + L + B hold exactly as many digits as U, each side one digit more than it has cells
// and the sides share no digit, the rest of the line loses U without UB and the rest of
// the box loses U without UL.
//
// Scan order: box 0..8; per box the row form x = 0, 1, 2, then the column form x = 0, 1, 2.
// A line either goes on to the next line, quits the rest of its form in this box (a row
// that quits skips the box's later rows), or finds. Positions j = 0..8 are taken along
// the line (its column for a row, its row for a column) and inside the box (row by row),
// the line cell of a position before the box cell of the same position.
//
// Working state of one line: a target flag per line position and per box position (set:
// the cell may lose candidates), the companion lists (at most six each) and the unions.
//
// Per board: the main board in hint mode fills the hint record (both companion lists, the
// two side unions and U behind them) and changes nothing; the log line closes every
// digit's group with " ;" except on the checker's board in the row form.
#include "core/board.h"

namespace kvr {

template <SolverBoard B> bool SueDeCoq(B& b);

// The explanation writers of this family's hint technique numbers, defined in
// hints/model/explain_suedecoq.cpp and named in the family's rows of the step table.
namespace explain {
class Writer;
void writeSueDeCoq(Writer& w);  // 27
}  // namespace explain

}  // namespace kvr
