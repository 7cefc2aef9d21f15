#pragma once
// Naked and hidden subsets (technique number 5, level 3), one search for all three boards.
//
//   naked  n = 2..5: n empty cells of a unit whose candidates all lie within n digits;
//                    the digits go from the unit's other cells (through eliminateFromHouse,
//                    which also writes the line)
//   hidden n = 2, 3: n digits of a unit shown in exactly n of its cells; every other
//                    candidate goes from those cells (removed and logged here)
//
// Units in search order: rows 0..8, columns 0..8, boxes 0..8 (HouseCells 0..26, whose
// cells are already in visiting order). For every unit, the digit sets d1 < ... < dn are
// tried in lexicographic order; the first set that removes something is the find.
//
// Digit sets are bit masks (bit d-1 for digit d); a table lists them per size in
// enumeration order. Compiled in subsets.cpp for the three boards; the six ladder steps
// (naked pair, naked triple, hidden pair, naked quad, hidden triple, naked quint) are
// the six functions below.
#include "core/board.h"

namespace kvr {

template <SolverBoard B> bool NakedHidden(B& b, bool naked, int size);
// The same search trying every digit set of every unit; NakedHidden skips the units and
// sets that cannot hold a subset. Kept as the reference the tests hold it to.
template <SolverBoard B> bool NakedHiddenLiteral(B& b, bool naked, int size);

template <SolverBoard B> bool NakedPair(B& b);
template <SolverBoard B> bool NakedTriple(B& b);
template <SolverBoard B> bool HiddenPair(B& b);
template <SolverBoard B> bool NakedQuad(B& b);
template <SolverBoard B> bool HiddenTriple(B& b);
template <SolverBoard B> bool NakedQuint(B& b);

// Does the cell show no candidate outside the first `size` digits? A size outside 2..5
// tests nothing; an empty cell without candidates passes for every set.
template <SolverBoard B>
bool candidatesWithin(const B& b, int d1, int d2, int d3, int d4, int d5, int size, int cell);

// The explanation writers of this family's hint technique numbers, defined in
// hints/model/explain_subsets.cpp and named in the family's rows of the step table.
namespace explain {
class Writer;
void writeSubset(Writer& w);  // 5
}  // namespace explain

}  // namespace kvr
