// The checker's brute-force solver: pre-solve with the simple techniques, then the
// open-cell search of unique_search.h on the checker's own candidate masks and CheckWorkGrid.
#include <algorithm>
#include <bit>

#include "solver/brute_force.h"

#include "core/check_board.h"
#include "core/geometry.h"
#include "core/records.h"
#include "core/unique_search.h"
#include "techniques/intersections/intersections.h"
#include "techniques/singles/singles.h"
#include "techniques/subsets/subsets.h"

namespace kvr {


// Resets all search state and builds the candidate masks from the givens alone. The result is the
// number of cells with given 0, or -1 on conflicting givens. For example, 30 givens and 51 zeros
// return 51. A given above 9 is neither counted nor struck, and givensConflict rejects it.
int BruteSetup(CheckBoard& b) {
    BruteSearchState& s = b.brute;
    b.CheckContradiction = false;
    s.solutions = 0;
    s.BruteSolution.fill(0);
    // 511 is all nine digit bits set, so every cell starts with every candidate.
    b.cand.fill(511);
    s.search.Count.fill(0);
    s.search.TryIndex.fill(0);
    s.search.UndoDepth = 0;
    int empty = 0;
    for (int cell = 0; cell < 81; ++cell) {
        const int g = b.CheckRecord.Givens[cell];
        b.CheckWorkGrid[cell] = uint8_t(g);
        if (g >= 1 && g <= 9) {
            b.cand[cell] = 0;
            strikePeers(b.cand, g, cell);
        } else if (g == 0) {
            ++empty;
        }
    }
    // Givens that repeat a digit in a house (or a damaged given above 9) admit no solution.
    if (givensConflict(b.CheckWorkGrid.data())) {
        b.CheckContradiction = true;
        return -1;
    }
    return empty;
}

bool PreSolve(CheckBoard& b, int& emptyCount) {
    // Subsets are tried in this order: naked pair, naked triple, hidden pair, naked quad, hidden
    // triple, naked quint.
    static constexpr struct {
        bool naked;
        int size;
    } kSubsets[] = {{true, 2}, {true, 3}, {false, 2}, {true, 4}, {false, 3}, {true, 5}};
    for (;;) {
        if (b.EmptyCell()) {
            b.CheckContradiction = true;
            return false;
        }
        if (HiddenSingle(b) || NakedSingle(b)) {
            // emptyCount is the caller's counter, so it leaves here reduced by each single found,
            // and true means the last empty cell was filled.
            if (--emptyCount == 0) return true;
            continue;
        }
        // Only the first technique that finds something is applied each pass, and the loop then
        // starts again with singles.
        bool found = PointingPair(b) || BoxLine(b);
        for (const auto& k : kSubsets) {
            if (found) break;
            found = NakedHidden(b, k.naked, k.size);
        }
        // When nothing applies, the result is false without setting CheckContradiction, so the
        // caller goes on to the search.
        if (!found) return false;
    }
}

bool BruteBuildLists(CheckBoard& b) {
    if (!b.brute.search.list(b.cand.data(), b.CheckWorkGrid.data())) {
        b.CheckContradiction = true;
        return false;
    }
    return true;
}

// The first solution found is copied into BruteSolution only when there is at least one; the count
// is kept in solutions either way.
int BruteSearch(CheckBoard& b) {
    BruteSearchState& s = b.brute;
    std::array<uint8_t, 81> first{};
    s.solutions = s.search.solve(b.cand.data(), b.CheckWorkGrid.data(), first.data());
    if (s.solutions >= 1)
        for (int c = 0; c < 81; ++c) s.BruteSolution[c] = first[c];
    return s.solutions;
}

bool BruteForceSolve(CheckBoard& b) {
    int empty = BruteSetup(b);
    if (empty < 0) return false;
    const bool solved = PreSolve(b, empty);
    BruteSearchState& s = b.brute;
    if (solved) {
        for (int c = 0; c < 81; ++c) s.BruteSolution[c] = b.CheckWorkGrid[c];
        s.solutions = 1;
        return true;
    }
    // A pre-solve contradiction ends here with solutions still 0.
    if (b.CheckContradiction || !BruteBuildLists(b)) return false;
    // The work grid is filled only for exactly one solution; none or several clear BruteSolution
    // below and return false.
    if (BruteSearch(b) == 1) {
        for (int c = 0; c < 81; ++c) b.CheckWorkGrid[c] = uint8_t(s.BruteSolution[c]);
        return true;
    }
    s.BruteSolution.fill(0);
    return false;
}

void RemoveCandidates(CheckBoard& b, int cell, int digit, int remaining) {
    if (cell < 0 || cell > 80 || digit < 1 || digit > 9) return;
    // The undo stack holds at most 81 frames, so further strikes are dropped.
    if (b.brute.search.UndoDepth >= 81) return;  // one frame per open cell at most
    b.brute.search.strike(b.cand.data(), cell, digit, remaining);
}

void Undo(CheckBoard& b, int /*position*/) {
    // The counts of the open cells are kept in step with their masks, so giving back
    // the recorded candidates is all the rebuilding there is to do.
    if (b.brute.search.UndoDepth > 0) b.brute.search.undo(b.cand.data(), b.CheckWorkGrid.data());
}

// Returns the k-th candidate (1-based) in ascending digit order, or 0. For mask 18 (digits 2 and
// 5), k=1 gives 2, k=2 gives 5, and k=3 gives 0.
int BruteCandidateList(const CheckBoard& b, int cell, int k) {
    if (cell < 0 || cell > 80) return 0;
    unsigned m = b.cand[cell] & 511u;
    for (int i = 1; m; ++i, m &= m - 1)
        if (i == k) return std::countr_zero(m) + 1;
    return 0;
}

// The work grid is copied into the record's solution and zeroed before the name is looked up, so
// it is cleared even when the function returns false.
bool WriteBruteForceSolution(CheckBoard& b, const std::filesystem::path& dataPath, int checkLevel, int checkNumber) {
    for (int c = 0; c < 81; ++c) {
        b.CheckRecord.Solution[c] = b.CheckWorkGrid[c];
        b.CheckWorkGrid[c] = 0;
    }
    const std::string name = files::collectionName(checkLevel);
    if (name.empty()) return false;
    return PuzzleFile(dataPath / name).overwrite(checkNumber, b.CheckRecord);
}

}  // namespace kvr
