#pragma once
// 3D Medusa (technique index 21, hint technique number 34, level 6), one search for
// the three boards.
//
// Candidates of several digits are coloured in two colours along strong links:
//   - a conjugate pair in a house: a digit with exactly two places in a box, row or
//     column (a row or column pair only when its two cells lie in different boxes;
//     two cells sharing a box are linked once, as the box's pair);
//   - the two candidates of a bi-value cell.
// Six rules are tested at every link; the first find ends the search.
//
// Colour code, one signed value per cell (0 = nothing coloured); its absolute value:
//     1.. 9   digit v, colour 1, not spread     19..27  digit v-18, colour 1, spread
//    10..18   digit v-9, colour 2, not spread   28..36  digit v-27, colour 2, spread
//    37..360  pair: v = 37 + 81 k + 9 (b-1) + (a-1); a has colour 1, b colour 2,
//             k = spread flags (1 = a spread, 2 = b spread)
// The code is negative exactly when the cell is bi-value. Spreading adds 18, 81 or
// 162 to the absolute value and keeps the sign.
//
// Search order: start candidates digit 1..9, then cell 0..80 (bi-value cells only).
// From a start: step A spreads the current digit over its house pairs, the scan
// restarting at cell 0 after every new colour; step B follows the in-cell link of every
// bi-value cell; step C moves to the other digit of a pair code whose current digit is
// spread, and makes that digit current as soon as it colours anything.
//
// Per board: candidates come from the board's candidate test; the main board in hint
// mode fills the hint record (the first 50 coloured cells) instead of removing; the main
// board and the checker write the same log line; the level goes to 6 in hint mode too
// (the generator's level is its ladder's rung).
#include <array>
#include <cstdint>

#include "core/board.h"
#include "core/cell_bits.h"

namespace kvr {

namespace medusa {

// The tables of one call.
struct Tables {
    std::array<bool, 81> biValue{};
    // pair[kind][house][digit] = the two cells in scan order, or -1 when the house has
    // no pair of the digit; kind 0 box, 1 row, 2 column.
    std::array<std::array<std::array<std::array<int8_t, 2>, 10>, 9>, 3> pair{};
    std::array<int16_t, 81> code{};
    // The search's own: the cells whose code is not 0, the bi-value cells and the
    // holders of each digit (1..9).
    CellBits coloured, biValueCells;
    std::array<CellBits, 10> holders{};
};

// The colour-1 and colour-2 digits of a code (0 where it has none); the sign is ignored.
struct ColourDigits {
    int first = 0;
    int second = 0;
};
ColourDigits colourDigits(int code);
// A pair code: colour-1 digit a, colour-2 digit b, spread flags k.
constexpr int pairCode(int a, int b, int k) { return 37 + 81 * k + 9 * (b - 1) + (a - 1); }

// One link's rule tests. Arguments and results as the search passes them:
//   cell1 == cell2: the in-cell link of the bi-value cell cell1
//   otherwise: a house link from the coloured digit in cell1 to its partner cell2
// Returns 0 or the rule 1..6; outputs are written only as the rules define.
struct Link {
    int cell1 = 0, cell2 = 0, x1 = 0, x2 = 0, x3 = 0, digit = 0;
    bool changed = false;
};
template <SolverBoard B> int MedusaCheck(const B& b, Tables& t, Link& link);
// Whether a cell other than c1 and c2 that sees both holds the digit.
template <SolverBoard B> bool MedusaHit(const B& b, int c1, int c2, int digit);
// Builds the bi-value flags and the pair tables from the board.
template <SolverBoard B> void buildTables(const B& b, Tables& t);

}  // namespace medusa

template <SolverBoard B> bool Medusa(B& b);
// The same search with every sight scan over all 81 cells, as the rules are written;
// Medusa looks at the peer lists instead and makes the same find. Kept as the reference
// the tests hold Medusa to.
template <SolverBoard B> bool MedusaLiteral(B& b);

// The explanation writers of this family's hint technique numbers, defined in
// hints/model/explain_medusa.cpp and named in the family's rows of the step table.
namespace explain {
class Writer;
void writeMedusa(Writer& w);  // 34
}  // namespace explain

}  // namespace kvr
