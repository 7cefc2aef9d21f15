// Every shipped sudoku: whole records, a unique solution equal to the stored one, no
// best time yet, and the rating of its level by the generator's ladder. Kamikaze and
// Extreme are provisional until the ladder has their techniques: they hold sudokus the
// present ladder finishes with one guess.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

#include "solver/ladders.h"
#include "core/records.h"
#include "solver/step_table.h"
#include "core/unique_count.h"
#include "solver/ladder.h"

using namespace kvr;

namespace {

struct LevelRule {
    int level;
    int minimum;
    bool rated;  // false: provisional level
};
// Levels 4..7 are rated once the ladder has a technique of that level, else provisional.
bool ladderReaches(int level) {
    for (const auto& s : LogicSteps<GenBoard>())
        if (s.index != 35 && Techniques[size_t(s.index)].level == level) return true;  // MultiFish alone: see make-levels
    return false;
}
const LevelRule kRules[] = {{1, 100, true},
                            {2, 100, true},
                            {3, 100, true},
                            {4, 100, ladderReaches(4)},
                            {5, 100, ladderReaches(5)},
                            {6, 20, ladderReaches(6)},
                            {7, 20, ladderReaches(7)},
                            {8, 100, true},
                            {9, 5, true}};

TEST(LevelCollections, EveryShippedRecordIsSoundAndRatedAtItsLevel) {
    const std::filesystem::path assets = std::filesystem::path(KVR_SOURCE_DIR) / "assets";
    std::set<std::string> all;
    for (const auto& rule : kRules) {
        SCOPED_TRACE(files::collectionName(rule.level));
        const auto path = assets / files::collectionName(rule.level);
        ASSERT_TRUE(std::filesystem::exists(path));
        ASSERT_EQ(std::filesystem::file_size(path) % PuzzleRecord::kSize, 0u);
        std::vector<PuzzleRecord> recs;
        ASSERT_TRUE(RecordFile<PuzzleRecord>(path).readAll(recs));
        EXPECT_GE(int(recs.size()), rule.minimum);
        for (size_t i = 0; i < recs.size(); ++i) {
            const PuzzleRecord& r = recs[i];
            SCOPED_TRACE("record " + std::to_string(i + 1));
            ASSERT_TRUE(r.valid());
            EXPECT_EQ(r.BestMinutes, 0);
            EXPECT_EQ(r.BestSeconds, 0);
            EXPECT_TRUE(all.insert(std::string(r.Givens.begin(), r.Givens.end())).second) << "duplicate";
            std::array<uint8_t, 81> sol{};
            ASSERT_EQ(countSolutions(r.Givens.data(), 2, sol.data()), 1);
            EXPECT_EQ(sol, r.Solution);
            std::array<int16_t, 81> p{};
            for (int c = 0; c < 81; ++c) p[size_t(c)] = r.Givens[size_t(c)];
            GenBoard g;
            const int lvl = SolveSudoku(g, p);
            if (rule.rated)  // a rated level holds exactly its sudokus
                EXPECT_EQ(lvl, rule.level);
            else
                EXPECT_EQ(lvl, 8) << "provisional levels hold one-guess sudokus until their techniques exist";
        }
    }
}

}  // namespace
