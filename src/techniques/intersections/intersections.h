#pragma once
// Intersections of a box and a line, one template per routine for all three boards.
//
// Pointing pair/triple: every candidate of a digit inside a box lies on one line
// of the box, so the digit leaves that line outside the box.
//   box first cell F   top-left cell of the box (0, 3, 6, 27, 30, 33, 54, 57, 60)
//   line code 0..2     the box's top, middle, bottom row  (board row F/9 + code)
//   line code 3..5     the box's left, middle, right column (board column F%9 + code-3)
// The finder runs digit 1..9 outermost, then the boxes in reading order, then
// the line codes 0..5; the first pattern that removes something is the find.
//
// Box-line reduction: every candidate of a digit in a row (or a column) lies in
// one box, so the digit leaves the rest of that box.
//   line kind 1 row, 2 column; line index 0..8; segment 0..2, the third of the
//   line inside one box (row R: cells 9R+3s..+2; column C: cells 27s+C, +9, +18)
// The finder runs every row pattern (digit outermost, then row) before any
// column pattern.
//
// The removers write the log line after their removals:
//   "Pointing Pair: Row A => Removed candidate 5 from cell(s) " + " A5" + " A9" + CR LF
// The header ends with a blank and each cell piece begins with one.
//
// Compiled in intersections.cpp for the three boards.
#include "core/board.h"

namespace kvr {

template <SolverBoard B> bool PointingPair(B& b);
template <SolverBoard B> bool BoxLine(B& b);

// Removes digit d from the line `lineCode` of the box at first cell `boxFirstCell`,
// outside the box. True when a candidate went (in hint mode: would go).
template <SolverBoard B> bool removePointing(B& b, int d, int boxFirstCell, int lineCode);

// Removes digit d from the box of segment `segment` of line `lineIndex`
// (kind 1 row, 2 column), outside the line. True when a candidate went
// (in hint mode: would go).
template <SolverBoard B> bool removeBoxLine(B& b, int d, int lineIndex, int segment, int kind);

// The explanation writers of this family's hint technique numbers, defined in
// hints/model/explain_intersections.cpp and named in the family's rows of the step table.
namespace explain {
class Writer;
void writePointingPair(Writer& w);  // 3
void writeBoxLine(Writer& w);       // 4
}  // namespace explain

}  // namespace kvr
