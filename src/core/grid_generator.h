#pragma once
// The generator's grids: a random complete grid (GenerateSolutionGrid), point-symmetric
// digging while the solution stays unique (DigHoles), and the uniqueness test it uses
// (HasUniqueSolution). All work on the hand-over data of GeneratorState.
//
// The grid's backtracking search:
//
//   order[0..80]    cells to fill, shuffled; filled from position 80 downwards (p counts down)
//   used[unit]      bit d-1 set while digit d stands in row r (0-8), column c (9-17), box b (18-26)
//   W               the working grid, GeneratedSolution itself
//
// Each step yields, polls HaltGenerator, and then: on entering a position afresh picks the
// position q in p, p-1, .., 0 whose cell has strictly the fewest allowed digits (ties go to
// the position nearest p) and swaps it to p; tries the digits above the cell's current one in
// ascending order; after a placement checks that every open cell keeps an allowed digit.
// The grid it makes depends on that order, so the order is kept exactly.
//
// The uniqueness test only answers yes or no, so it counts solutions with the fast counter
// of unique_count.h (yielding and polling at every node of that search instead).
//
// Givens that repeat a digit in a row, column or box are not unique (no solution).
#include <array>
#include <cstdint>

#include "core/gen_board.h"
#include "core/rng.h"
#include "core/run_hooks.h"

namespace kvr {

// Makes GeneratedSolution a random complete grid; returns early, partly filled (0 where
// not filled), when HaltGenerator is set. Reseeds `rng` first.
void GenerateSolutionGrid(GeneratorState& g, Random& rng, const RunHooks* hooks = nullptr);

// Digs GeneratedSolution into GeneratedPuzzle: the 40 point-symmetric pairs and the centre
// cell, in random order, each removed when the solution stays unique. Reseeds `rng` first.
// On a halt it returns after restoring the pair in hand.
void DigHoles(GeneratorState& g, Random& rng, const RunHooks* hooks = nullptr);

// False as soon as a second solution of GeneratedPuzzle turns up or HaltGenerator is set;
// true when the search ends without a second one. GeneratedPuzzle is not changed.
bool HasUniqueSolution(GeneratorState& g, const RunHooks* hooks = nullptr);

}  // namespace kvr
