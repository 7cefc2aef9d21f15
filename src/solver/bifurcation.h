#pragma once
// Bifurcation: one guess. A candidate of a cell with exactly two candidates is
// placed on trial and every other technique (the trial ladder) runs on the board;
// if the trial fills the board, the guess is the find. The trial never guesses
// again, so a sudoku needing two guesses stays unsolved.
//
// Guess order: digit 1..9 outer, cell 0..80 inner, bi-value cells only (as they
// were when the call started). A trial starts from the board's snapshot() and ends
// with its restore(), so it never leaves steps in the move history; the generator
// (kKeepsSolvedTrial) keeps a successful trial's solved board instead.
//
// Trial ladders: main window and checker (kCountsPlacements) count the empty cells
// down and give up at an empty cell without candidates, logging why; the generator
// climbs until the grid is full or nothing applies.
//
// Compiled in bifurcation.cpp for the three boards.
#include "core/board.h"
#include "solver/ladder.h"

namespace kvr {

// The trial of one guess; true when it filled the board.
template <SolverBoard B> bool BIFSolveSudoku(B& b, int digit, int cell);

template <SolverBoard B> bool Bifurcation(B& b);

}  // namespace kvr
