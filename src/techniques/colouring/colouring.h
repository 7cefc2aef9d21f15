#pragma once
// Simple colouring (technique index 16) and multi-colouring (index 19), one
// template each for the three boards, defined and instantiated in colouring.cpp.
//
// Both work one digit at a time on the conjugate pairs of that digit (a row,
// column or box holding the digit exactly twice):
//
//   census      houses visited row 0, column 0, box 0, row 1, ...; the two cells of a
//               pair in the house's own order; each new cell appended once to the
//               chain list (at most 54 cells)
//   colouring   entry 0 takes colour 1; sweeps from entry 1 give each uncoloured entry
//               the opposite colour of its first coloured partner (row, column, box);
//               when a sweep colours nothing, chain g starts at the first uncoloured
//               entry with colour 2g - 1. Chain g uses colours 2g - 1 and 2g.
//
// SimpleColors, per digit 1..9 and chain g: the wrap test (two entries a < b of one
// colour sharing a house: that colour loses the digit, log "Simple Colors - Color
// Wrap: ..."; hint technique 21) before the trap test (entries a < b of opposite
// colours handed to the common-peer eliminator, kind 4; hint technique 12). Level 5.
//
// MultiColors, per digit and pair of chains g1 < g2 (groups 1, 2 = colours of g1;
// 3, 4 = colours of g2): four sight flags, each entry of g1 setting at most the flag
// of the first entry of g2 (list order) it sees. All four flags: no further g2 for
// this g1. Three flags: double contradiction; two flags that share a group: single
// contradiction (false groups lose the digit, true groups get it placed, hint 22);
// anything else: type-2 attempts through the eliminator, kind 5 (hint 23). Level 6.
// Result -1 nothing, 0 a removal (or any find in hint mode), n > 0 digits placed.
//
// Hint lists code a multi-colouring entry as cell + 81 * (group - 1). The main board
// writes the multi-colouring hint lists in every mode (its readers look only after
// a find); the other boards keep no hint record. Neither technique yields.
#include "core/board.h"

namespace kvr {

template <SolverBoard B> bool SimpleColors(B& b);
template <SolverBoard B> int MultiColors(B& b);

// The explanation writers of this family's hint technique numbers, defined in
// hints/model/explain_colouring.cpp and named in the family's rows of the step table.
namespace explain {
class Writer;
void writeColourTrap(Writer& w);                // 12
void writeColourWrap(Writer& w);                // 21
void writeMultiColourContradiction(Writer& w);  // 22
void writeMultiColourType2(Writer& w);          // 23
}  // namespace explain

}  // namespace kvr
