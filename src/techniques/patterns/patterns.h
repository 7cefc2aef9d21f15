#pragma once
// The single-digit patterns: Empty Rectangle, Two-String Kite and Skyscraper, one
// search each for all three boards, defined and instantiated in patterns.cpp.
//
// EmptyRectangle   digits 1..9, boxes 0..8. A box whose cells holding the digit lie on
//                  one of its rows or one of its columns (the crossing, one or two of
//                  them, classified by how many cells hold the digit) is joined to a
//                  conjugate pair: a row scan along the crossing row outside the box,
//                  then a column scan along the crossing column. The far end's line
//                  meets the other crossing line in the target. Removes through the
//                  board's remover and writes its own line.
// TwoStringKite    digits 1..9; row strings i (a row with the digit in exactly two
//                  cells, in two boxes) and column strings j likewise; one end of each
//                  in one box (the kite); the outer ends go to the common-peer
//                  eliminator (kind 2, the kite box).
// Skyscraper       digits 1..9; line numbers i < j, the row pair before the column pair;
//                  two conjugate lines with one end each on a common cross line and the
//                  free ends on different cross lines; the free ends go to the
//                  common-peer eliminator (kind 3; extra 0 rows, 1 columns).
//
// A line's conjugate ends are taken in line order. The main board records the find in
// hint mode; otherwise the eliminator (or Empty Rectangle itself) logs and the finder
// raises the level (4 Empty Rectangle, 5 the others).
#include "core/board.h"

namespace kvr {

template <SolverBoard B> bool EmptyRectangle(B& b);
template <SolverBoard B> bool TwoStringKite(B& b);
template <SolverBoard B> bool Skyscraper(B& b);

// The explanation writers of this family's hint technique numbers, defined in
// hints/model/explain_wings.cpp and named in the family's rows of the step table.
namespace explain {
class Writer;
void writeEmptyRectangle(Writer& w);  // 9
void writeTwoStringKite(Writer& w);  // 25
void writeSkyscraper(Writer& w);  // 26
}  // namespace explain

}  // namespace kvr
