#pragma once
// Holding a fast search to the literal one it replaces: the positions of the shared
// puzzles at which a ladder reaches a finder, and one check that runs both searches on a
// position, in hint mode and applied on the three boards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_fixture.h"
#include "puzzle_files.h"
#include "solver/ladder.h"
#include "solver/step_table.h"

namespace kvrtest {

// The shared puzzles walked step by step with the index-order ladder: every position at
// which the ladder calls a finder of index `index` or higher (the position that finder
// and the ones after it see, whatever they find).
inline std::vector<Position> positionsReaching(const char* file, size_t puzzleCount, int index) {
    std::vector<Position> out;
    auto puzzles = readPuzzles(file);
    if (puzzles.size() > puzzleCount) puzzles.resize(puzzleCount);
    for (const auto& p : puzzles) {
        kvr::MainBoard b;
        b.layOut(parseGrid(p.puzzle));
        for (int step = 0; step < 400; ++step) {
            bool taken = false;
            const bool any =
                kvr::climb<kvr::MainBoard>(kvr::LadderOrder::Index, nullptr, nullptr, [&](const kvr::Rung<kvr::MainBoard>& r) {
                    if (r.index >= index && !taken) {
                        Position pos;
                        pos.values = b.CellValues;
                        pos.masks = b.CandidateMask;
                        out.push_back(pos);
                        taken = true;
                    }
                    return r.fn(b).found;
                });
            if (!any) break;
        }
    }
    return out;
}

// The positions of both hard lists (the first `hardCount` puzzles of hard-300 and all of
// hardest) at which the ladder reaches a finder of index `index` or higher.
inline std::vector<Position> hardPositionsReaching(size_t hardCount, int index) {
    std::vector<Position> positions = positionsReaching("hard-300.txt", hardCount, index);
    const std::vector<Position> hardest = positionsReaching("hardest.txt", 14, index);
    positions.insert(positions.end(), hardest.begin(), hardest.end());
    return positions;
}

// A main-board host that counts the search's yields.
struct YieldCountingHost : kvr::MainHost {
    int yields = 0;
    void yield() override { ++yields; }
};

// Runs `literal` and `fast` (callables taking any of the three boards and returning the
// finder's result) on one position: on the main board in hint mode they must give the
// same result and hint record after the same number of yields; applied, on each board,
// the same result, log lines, candidates, digits and moves. Returns the result as an int.
template <class Literal, class Fast> int expectSameFind(const Position& p, Literal literal, Fast fast) {
    kvr::MainBoard hl, hf;
    YieldCountingHost cl, cf;
    load(hl, p);
    load(hf, p);
    hl.host = &cl;
    hf.host = &cf;
    hl.HintMode = hf.HintMode = true;
    const int result = int(literal(hl));
    EXPECT_EQ(int(fast(hf)), result);
    EXPECT_EQ(hf.hint, hl.hint);
    EXPECT_EQ(hf.LevelReached, hl.LevelReached);
    EXPECT_EQ(cf.yields, cl.yields);
    EXPECT_EQ(masksOf(hf), masksOf(hl));
    if (result == 0) return 0;
    ThreeBoards a(p), f(p);
    EXPECT_EQ(int(literal(a.main)), result);
    EXPECT_EQ(int(fast(f.main)), result);
    EXPECT_EQ(int(literal(a.check)), result);
    EXPECT_EQ(int(fast(f.check)), result);
    EXPECT_EQ(int(literal(a.gen)), result);
    EXPECT_EQ(int(fast(f.gen)), result);
    EXPECT_EQ(f.mainLog.text(), a.mainLog.text());
    EXPECT_EQ(f.checkLog.text(), a.checkLog.text());
    EXPECT_EQ(f.check.CheckRatedLevel, a.check.CheckRatedLevel);
    EXPECT_EQ(masksOf(f.main), masksOf(a.main));
    EXPECT_EQ(valuesOf(f.main), valuesOf(a.main));
    EXPECT_EQ(masksOf(f.check), masksOf(a.check));
    EXPECT_EQ(valuesOf(f.check), valuesOf(a.check));
    EXPECT_EQ(masksOf(f.gen), masksOf(a.gen));
    EXPECT_EQ(valuesOf(f.gen), valuesOf(a.gen));
    EXPECT_EQ(f.main.history.StepNumber, a.main.history.StepNumber);
    return result;
}

// expectSameFind on every position, stopping at the first position that fails; returns
// the sum of the results.
template <class Literal, class Fast>
int expectSameFinds(const std::vector<Position>& positions, Literal literal, Fast fast) {
    int finds = 0;
    for (size_t k = 0; k < positions.size(); ++k) {
        SCOPED_TRACE("position " + std::to_string(k));
        finds += expectSameFind(positions[k], literal, fast);
        if (::testing::Test::HasFailure()) break;
    }
    return finds;
}

}  // namespace kvrtest
