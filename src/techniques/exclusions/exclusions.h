#pragma once
// Aligned pair and triple exclusions, one template each for the three boards,
// defined and instantiated in exclusions.cpp. Each takes the candidates once at the
// start of the call, examines its cells in a fixed order, strikes the value
// combinations that other cells make impossible, removes every candidate of the
// examined cells that no surviving combination uses, and acts on the first cells
// that lose something.
//
//   technique                 index  cells examined, in order                    hint (16/17)  level
//   AlignedPairExclusion      23     any two empty cells (c1 < c2), c1 outer      kind 0, 1, 2  6
//   ExtendedPairExclusion     26     two cells of a row segment (rows r, segment  kind 3, 4     6; checker 7
//                                    s, pairs (0,1) (0,2) (1,2)), then columns
//   AlignedTripleExclusion    31     row triples (row, box column), then column   kind 1, 2     7
//                                    triples (column, box row)
//   ExtendedTripleExclusion   37     the same triples                             kind 3, 4     8
//
// Striking: a two-candidate cell that sees all examined cells strikes every
// combination using both its digits; a three-candidate cell (triples) strikes the
// orderings of its three digits. The extended pair rule adds two cells of the line
// or of the box whose union is three digits; the extended triple rule adds three
// cells of the line or of the box, each with two to five candidates, whose union U
// is matched by a sum of four (five) powers 2^t (repetitions allowed, so 2^t + 2^t
// carries into 2^(t+1)): every ordering of three different digits of a matching
// multiset is struck. The matching multisets depend only on U; they are tabled once
// per union instead of enumerating 9^4 and 9^5 tuples per group of cells.
//
// Removal codes: a pair d / -d (first / second cell), a triple d / 10 + d / 100 + d,
// digit by digit. A find holds every removal it makes (up to 18 for a pair, 27 for
// a triple, only on a board without a solution). ExclusionCells: the examined
// cells, then each cell that took part, once, in the order met (at most 15).
//
// Yields (through the board's hook, which the application time-slices): the triple
// exclusions at the start of every triple and per entry of the combination table
// (the extended triple: on the main board for row triples only, never on the
// checker); the extended triple once per union test of a group of cells. The pair
// exclusions never yield.
#include "core/board.h"

namespace kvr {

template <SolverBoard B> bool AlignedPairExclusion(B& b);
// The same search settling every pair of empty cells; AlignedPairExclusion passes over
// the pairs that cannot lose a candidate. Kept as the reference the tests hold it to.
template <SolverBoard B> bool AlignedPairExclusionLiteral(B& b);
template <SolverBoard B> bool ExtendedPairExclusion(B& b);
// The same search pairing every two cells of a line or box; ExtendedPairExclusion pairs
// only the cells that can strike. Kept as the reference the tests hold it to.
template <SolverBoard B> bool ExtendedPairExclusionLiteral(B& b);
template <SolverBoard B> bool AlignedTripleExclusion(B& b);
template <SolverBoard B> bool ExtendedTripleExclusion(B& b);

namespace exclusion_detail {

// Per union U (bit d for digit d, 0..1022): whether a multiset of four (five)
// digits 1..9 has the power sum U, and the three-digit sets {a < b < c} of different
// digits that such multisets hold, as bits of setIndex(a, b, c) (84 sets).
struct UnionStrikes {
    bool match4 = false, match5 = false;
    unsigned long long sets4[2] = {0, 0};
    unsigned long long sets5[2] = {0, 0};
};
const UnionStrikes& strikesOfUnion(int unionBits);
int setIndex(int a, int b, int c);  // 0..83 for 1 <= a < b < c <= 9

}  // namespace exclusion_detail

// The explanation writers of this family's hint technique numbers, defined in
// hints/model/explain_exclusions.cpp and named in the family's rows of the step table.
namespace explain {
class Writer;
void writePairExclusion(Writer& w);    // 16
void writeTripleExclusion(Writer& w);  // 17
}  // namespace explain

}  // namespace kvr
