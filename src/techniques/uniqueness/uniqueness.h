#pragma once
// The techniques that rest on the sudoku having one solution, one search each for the
// three boards:
//
// UniqueRectangle (index 24, hint technique 29, level 6)
//   Digit pairs d1 < d2 in lexicographic order. Per pair the cells holding both digits
//   are sorted into working lists, ascending by cell:
//     pair      exactly {d1, d2}        tri     d1, d2 and one more
//     triQuad   three or four digits    multi   four or more
//   A floor is two pair cells (list order i < j) sharing a row (a row floor) or a column
//   (a column floor); a one-box floor tries types 1, 2, 3, 4, a two-box floor 2, 3, 4.
//   Roof cells X (in list order) stand on the floor's cross lines outside the floor (for
//   a two-box floor in the boxes of the floor); Y is X's partner on the other cross line.
//   When no pair gives types 1 to 4, the hidden unique rectangle is searched over the
//   pairs again. Types 2 and 3 count only when their eliminator removes something (in
//   hint mode: would remove).
//
// AvoidableRectangle (index 25, hint technique 30, level 6)
//   Corners filled while solving (never givens). Single-cell form first, for digits
//   1..9 and corner pairs in cell order; then the house form over the filled corner
//   pairs and the list of bi-value cells (ordered by lower digit, higher digit, cell).
//
// BivalueUniversalGrave (index 27, hint technique 24, level 6)
//   Every unsolved cell bi-value but one with three candidates: the odd cell loses the
//   candidates that stand twice in its row, column or box.
//
// Working lists hold every cell of the board, so boards with few filled cells (more
// than 64 cells in a list) are searched whole. BUG acts only when the whole pattern is
// there (every digit twice in every house, the odd cell's third digit three times in
// each of its houses): the ladders call it after the singles, where the cell counts
// alone imply that, but a call out of ladder order removes nothing it cannot prove.
//
// Per board: the main board in hint mode fills the hint record and changes nothing,
// and then leaves the level alone; the unique rectangle's type 3 line of the checker
// names the row of X (in the subset eliminator); the main board's unique rectangle keeps
// the type 3 house in HintKind; BUG sets the main board's HintCountB to 0 on every call.
#include "core/board.h"

namespace kvr {

template <SolverBoard B> bool UniqueRectangle(B& b);
template <SolverBoard B> bool AvoidableRectangle(B& b);
template <SolverBoard B> bool BivalueUniversalGrave(B& b);

// The explanation writers of this family's hint technique numbers, defined in
// hints/model/explain_uniqueness.cpp and named in the family's rows of the step table.
namespace explain {
class Writer;
void writeBivalueUniversalGrave(Writer& w);  // 24
void writeUniqueRectangle(Writer& w);        // 29
void writeAvoidableRectangle(Writer& w);     // 30
}  // namespace explain

}  // namespace kvr
