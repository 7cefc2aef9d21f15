#pragma once
// The checker's brute-force solver: a pre-solve with the simple techniques, then the
// open-cell search of core/unique_search.h on the checker's own candidate masks and
// CheckWorkGrid.
#include <filesystem>

#include "core/check_board.h"
#include "core/unique_search.h"

namespace kvr {

// True when the givens of CheckRecord have exactly one solution; CheckWorkGrid and
// BruteSolution then hold it. Runs the pre-solve first (its log lines and level rise included).
bool BruteForceSolve(CheckBoard& b);

// The steps of BruteForceSolve, for the checker window's own validity test:
// set-up from the givens (returns the number of empty cells; -1 with CheckContradiction
// set when the givens repeat a digit in a house), ...
int BruteSetup(CheckBoard& b);
// ... the simple techniques until none applies (emptyCount lowered per single placed;
// returns solved; sets CheckContradiction at an empty cell without candidates), ...
bool PreSolve(CheckBoard& b, int& emptyCount);
// ... the open-cell lists (false with CheckContradiction set when a cell has no candidate), ...
bool BruteBuildLists(CheckBoard& b);
// ... and the search: the solution count 0, 1 or 2. One solution: in BruteSolution (not yet in
// CheckWorkGrid). Two: the second in CheckWorkGrid. BruteSolution is left as the search left it.
int BruteSearch(CheckBoard& b);

// The search's steps by themselves (positions of BruteEmptyCells).
void RemoveCandidates(CheckBoard& b, int cell, int digit, int remaining);
void Undo(CheckBoard& b, int position);
// The k-th (1-based) candidate of a listed cell, ascending; 0 beyond its count.
int BruteCandidateList(const CheckBoard& b, int cell, int k);

// Copies CheckWorkGrid into the solution of CheckRecord, clears CheckWorkGrid and writes
// the record at checkNumber of the level's collection file in dataPath. The record must
// exist already: the file is never extended. False when it does not or the write fails.
bool WriteBruteForceSolution(CheckBoard& b, const std::filesystem::path& dataPath, int checkLevel, int checkNumber);

}  // namespace kvr
