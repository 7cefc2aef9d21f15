#pragma once
// The wings: XY-Wing, XYZ-Wing and WXYZ-Wing, one search each for all three boards,
// defined and instantiated for them in wings.cpp.
//
// Every search works on one snapshot of the candidates taken at the start of the
// call (bit d-1 per digit); every pattern test is an exact mask comparison, so a
// cell with a further candidate never qualifies. A pivot's (hinge's) houses are
// scanned row (left to right), column (top to bottom), box (row by row), each
// including the pivot itself.
//
// XYWing     triples d1 < d2 < d3, pivot 0..80, pivot forms {d1,d2}, {d1,d3}, {d2,d3};
//            pincers by geometry 1..6 (row/column, row/box, column/row, column/box,
//            box/row, box/column), both geometries of one Y1 before the next Y1.
//            Removal through the common-peer eliminator (kind 1).
// XYZWing    triples, pivot 0..80 holding exactly the three, role lists (a,b,c),
//            (b,a,c), (c,a,b); first pincer row/column/box, second pincer in the two
//            other houses. The digit leaves cells seeing all three.
// WXYZWing   quadruples w < x < y < z; four-candidate hinges (common digit w, x, y, z
//            in turn; the digit leaves cells seeing all four) and three-candidate hinges
//            (the common digit is the one the hinge lacks; it leaves cells seeing the
//            three wings); wings in the 24 house-kind cases (W1, W2, W3 not all of one
//            kind). Main and generator boards run all four-candidate hinges of all
//            quadruples first; the checker goes quadruple by quadruple, four-candidate
//            hinges then hinges lacking w, x, y, z, each over all cells.
//
// The main board records the find in hint mode; otherwise the eliminator logs (main
// board outside hint mode, checker) and the finder raises the level.
#include "core/board.h"

namespace kvr {

template <SolverBoard B> bool XYWing(B& b);
template <SolverBoard B> bool XYZWing(B& b);
template <SolverBoard B> bool WXYZWing(B& b);

// The wing eliminators: remove `digit` from every cell, other than the given cells,
// that shares a house with each counted cell, and write the wing's log line.
//   XYZ-Wing   counted X, Y, Z
//   WXYZ-Wing  counted W, X, Y, Z (allFour) or X, Y, Z only; W, X, Y, Z are kept
template <SolverBoard B> bool RemoveXYZWingPeers(B& b, int x, int y, int z, int digit);
template <SolverBoard B> bool RemoveWXYZWingPeers(B& b, bool allFour, int w, int x, int y, int z, int digit);

// The explanation writers of this family's hint technique numbers, defined in
// hints/model/explain_wings.cpp and named in the family's rows of the step table.
namespace explain {
class Writer;
void writeXYWing(Writer& w);  // 10
void writeXYZWing(Writer& w);  // 11
void writeWXYZWing(Writer& w);  // 14
}  // namespace explain

}  // namespace kvr
