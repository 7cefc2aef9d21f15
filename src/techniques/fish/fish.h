#pragma once
// The fish: one search per technique for all three boards, defined and
// instantiated for them in fish.cpp.
//
// Line fish (XWing, SwordFish, JellyFish; n = 2, 3, 4 base lines)
//   Base rows for digits 1..9, then base columns for digits 1..9. Per digit one
//   9-bit position mask per line (bit x = the digit is a candidate where the line
//   meets cross line x). The n-sets of cover lines are tried in lexicographic order;
//   a line qualifies when its mask is a non-empty subset of the cover set (X-Wing:
//   equal to it). Exactly n qualifying lines make a pattern; the digit goes from the
//   cover lines outside the base lines, line by line, within a line in cover order.
//   Pattern list (hint list A): base line by base line, the n crossings in cover order.
//
// MultiXWing: two digits reserved for four bivalue cells in two houses of one kind.
//   Passes rows (forms 1, 2), columns (3, 4), boxes (5, 6); per pass the base houses
//   x1 < x2, then d1, d2 (both orders). The remover's result is never used.
//
// FinnedXWing: a base line holding the digit twice (in two stacks or bands) and a
//   finned base line in another band or stack with one or two fins in the box of one
//   of its cover-line cells; the digit goes from that box along the cover line. On
//   the main board the targets go to HintListA and the cover line to HintCol (base
//   rows) or HintRow (base columns) in and out of hint mode.
//
// MultiFish: four digits d1 < d2 < d3 < d4 (lexicographic); truths are the rows where
//   none of the four is placed, links the free columns' empty crossing cells and the
//   missing digits of the other columns. Equal counts remove the four from the link
//   columns outside the truth rows and every other digit from the cell links. The
//   remover's result is never used.
//
// Per board: the main board logs outside hint mode and fills the hint record in it;
// the checker logs every find; the generator writes nothing. Level raises go through
// raiseLevel (a no-op on the generator's board).
#include "core/board.h"

namespace kvr {

template <SolverBoard B> bool XWing(B& b);
template <SolverBoard B> bool SwordFish(B& b);
template <SolverBoard B> bool JellyFish(B& b);
template <SolverBoard B> bool MultiXWing(B& b);
// The same search scanning both houses for the holders of every pair of digits; kept as
// the reference the tests hold MultiXWing to.
template <SolverBoard B> bool MultiXWingLiteral(B& b);
template <SolverBoard B> bool FinnedXWing(B& b);
template <SolverBoard B> bool MultiFish(B& b);

// The explanation writers of this family's hint technique numbers, defined in
// hints/model/explain_fish.cpp and named in the family's rows of the step table.
namespace explain {
class Writer;
void writeXWing(Writer& w);  // 6
void writeSwordfish(Writer& w);  // 7
void writeMultiValueXWing(Writer& w);  // 8
void writeJellyfish(Writer& w);  // 13
void writeFinnedXWing(Writer& w);  // 15
void writeMultiFish(Writer& w);  // 37
}  // namespace explain

}  // namespace kvr
