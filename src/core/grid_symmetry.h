#pragma once
// When two solution grids are the same sudoku to a player: one turns into the other by
// relabelling the digits, transposing (with the rotations and reflections this gives),
// permuting the rows inside a band, the columns inside a stack, the bands and the stacks.
//
//   Grid            81 digits 1..9, row by row (a complete, valid grid)
//   minlexGrid      the canonical form: of all the grids equivalent to `g`, the one whose 81
//                   digits read row by row are smallest. Equal forms = equivalent grids.
//                   Its first row is always 123456789, so the search runs over what makes
//                   the first row (transposed or not, which row: 18 choices) and the column
//                   order (stack order and the order inside each stack: 1296); the
//                   relabelling is then fixed by the first row, and the best order of the
//                   other rows is sorting (rows of a grid never repeat). Candidates whose
//                   first band already reads larger than the best one are dropped before
//                   the other two bands are built. About a millisecond a grid.
//   GridInvariant   a cheap fingerprint, equal for equivalent grids: for every pair of digits
//                   a, b the permutation "row of b in the column of a in row r" (its cycle
//                   type, and how many rows it keeps inside their band; the same by columns
//                   and stacks, both counts taken as an unordered pair since a transpose
//                   swaps them), gathered per digit (its eight pairs sorted) and over the
//                   digits (sorted). Different fingerprints prove different sudokus; equal
//                   ones need minlexGrid to decide.
#include <array>
#include <cstdint>

namespace kvr {

using Grid = std::array<uint8_t, 81>;
using GridInvariant = std::array<std::array<uint16_t, 8>, 9>;

Grid minlexGrid(const Grid& g);
GridInvariant gridInvariant(const Grid& g);
// True when one grid is the other under the sudoku symmetries (both valid complete grids).
bool equivalentGrids(const Grid& a, const Grid& b);

}  // namespace kvr
