#pragma once
// Hidden and naked singles, one template per technique for all three boards.
//
// HiddenSingle scans the 27 houses boxes first (0..8), then rows, then columns,
// and takes the smallest digit with exactly one place in the first house that
// has one. Per house it folds the nine candidate masks (bit d-1) into
//   seen   digits that are a candidate somewhere in the house
//   twice  digits that are a candidate in two or more cells
// so seen & ~twice are the digits with a single place. Boards whose hidden
// single leaves one-candidate cells to the naked single (kHiddenSingleNeedsMulti)
// drop the digits of such cells from that set.
//
// NakedSingle takes the first cell 0..80 with exactly one candidate; the checker
// looks only at cells without a placed digit.
//
// On the main board in hint mode both fill the hint record and change nothing
// else; otherwise they write one log line, place the digit and raise the level to 1.
#include "core/board.h"

namespace kvr {

template <SolverBoard B> bool HiddenSingle(B& b);
template <SolverBoard B> bool NakedSingle(B& b);

// The explanation writers of this family's hint technique numbers, defined in
// hints/model/explain_singles.cpp and named in the family's rows of the step table.
namespace explain {
class Writer;
void writeNakedSingle(Writer& w);   // 1
void writeHiddenSingle(Writer& w);  // 2
}  // namespace explain

}  // namespace kvr
