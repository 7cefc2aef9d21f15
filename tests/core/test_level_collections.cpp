// Every shipped sudoku, one test per level (ctest runs the nine side by side): whole
// records, a unique solution equal to the stored one, no best time yet, and the rating of
// its level by the generator's ladder and by the checker's. A level is rated once the step
// table holds a built technique of it (Outlaw always is); the others are provisional: they
// hold sudokus the present ladder finishes with one guess. And every record is a sudoku of
// its own: no two of the nine collections have the same givens, share a solution grid or
// have grids that are one another relabelled, turned, mirrored or with lines swapped.
// Nor is any one a near-copy of another: a famous sudoku with a given or two moved has a
// solution grid that differs in a few cells only and givens that differ in two or four.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/grid_symmetry.h"
#include "core/records.h"
#include "core/unique_count.h"
#include "solver/step_table.h"
#include "tools/level_rating.h"

using namespace kvr;

namespace {

struct LevelRule {
    int level;
    int minimum;
    bool rated;  // false: provisional level
};

// Rated levels hold at least 100, provisional ones at least 20, Outlaw at least 5.
std::vector<LevelRule> levelRules() {
    std::vector<LevelRule> rules;
    for (int l = 1; l <= 9; ++l) {
        const bool rated = l == 9 || levelIsRated(l);
        const int minimum = l == 9 ? 5 : rated ? 100 : 20;
        rules.push_back({l, minimum, rated});
    }
    return rules;
}
// The level a provisional level borrows its sudokus from: the lowest rated level above it.
int borrowedLevel(int level) {
    int l = level + 1;
    while (l < 8 && !levelIsRated(l)) ++l;
    return l;
}

class ShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevel, EveryRecordIsSoundAndRatedAtItsLevel) {
    const LevelRule rule = levelRules()[size_t(GetParam() - 1)];
    const auto path = std::filesystem::path(KVR_SOURCE_DIR) / "assets" / files::collectionName(rule.level);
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
        std::array<uint8_t, 81> sol{};
        ASSERT_EQ(countSolutions(r.Givens.data(), 2, sol.data()), 1);
        EXPECT_EQ(sol, r.Solution);
        const int lvl = levels::rateByGenerator(r);
        if (rule.rated)
            EXPECT_EQ(lvl, rule.level);
        else
            EXPECT_EQ(lvl, borrowedLevel(rule.level))
                << "provisional levels hold sudokus of the next rated level until their techniques exist";
        // Check and Check All rate it alike, so that they leave it where it is.
        EXPECT_EQ(levels::rateByChecker(r), lvl) << "the checker's ladder rates it elsewhere";
    }
}

INSTANTIATE_TEST_SUITE_P(LevelCollections, ShippedLevel, ::testing::Range(1, 10),
                         [](const ::testing::TestParamInfo<int>& info) { return files::levelName(info.param); });

TEST(LevelCollections, EveryShippedRecordIsADifferentSudoku) {
    const std::filesystem::path assets = std::filesystem::path(KVR_SOURCE_DIR) / "assets";
    const int counts[10] = {0, 100, 100, 100, 100, 100, 120, 120, 120, 40};
    std::map<Grid, std::string> byGrid;                  // each solution grid and its first record
    std::map<GridInvariant, std::vector<Grid>> byPrint;  // the distinct grids by fingerprint
    std::map<std::array<uint8_t, 81>, std::string> byGivens;  // each record's givens and where they stand
    std::vector<std::string> same;
    for (int level = 1; level <= 9; ++level) {
        const std::string name = files::collectionName(level);
        std::vector<PuzzleRecord> recs;
        ASSERT_TRUE(RecordFile<PuzzleRecord>(assets / name).readAll(recs)) << name;
        EXPECT_EQ(int(recs.size()), counts[level]) << name;
        for (size_t i = 0; i < recs.size(); ++i) {
            const std::string where = name + " #" + std::to_string(i + 1);
            if (const auto [it, isNew] = byGivens.emplace(recs[i].Givens, where); !isNew) {
                same.push_back(where + " has the givens of " + it->second);
                continue;
            }
            const auto [it, isNew] = byGrid.emplace(recs[i].Solution, where);
            if (!isNew) {
                same.push_back(where + " has the solution grid of " + it->second);
                continue;
            }
            byPrint[gridInvariant(recs[i].Solution)].push_back(recs[i].Solution);
        }
    }
    // Grids of different fingerprints are different sudokus; only equal ones need the
    // canonical form.
    for (const auto& [print, grids] : byPrint) {
        if (grids.size() < 2) continue;
        std::vector<Grid> forms;
        for (const Grid& g : grids) forms.push_back(minlexGrid(g));
        for (size_t a = 0; a < grids.size(); ++a)
            for (size_t b = a + 1; b < grids.size(); ++b)
                if (forms[a] == forms[b]) same.push_back(byGrid[grids[b]] + " is " + byGrid[grids[a]] + " transformed");
    }
    std::string shown;
    for (size_t i = 0; i < same.size() && i < 10; ++i) shown += "\n  " + same[i];
    EXPECT_TRUE(same.empty()) << same.size() << " records repeat another one's sudoku, among them:" << shown;
}

// Every pair of shipped records, compared cell by cell as stored: solution grids that differ
// in at least 20 cells and givens (digit and place) that differ in at least 8.
TEST(LevelCollections, NoShippedRecordIsANearCopyOfAnother) {
    constexpr int kSolutionCells = 20, kGivenCells = 8;
    const std::filesystem::path assets = std::filesystem::path(KVR_SOURCE_DIR) / "assets";
    std::vector<std::pair<std::string, PuzzleRecord>> all;
    for (int level = 1; level <= 9; ++level) {
        const std::string name = files::collectionName(level);
        std::vector<PuzzleRecord> recs;
        ASSERT_TRUE(RecordFile<PuzzleRecord>(assets / name).readAll(recs)) << name;
        for (size_t i = 0; i < recs.size(); ++i) all.emplace_back(name + " #" + std::to_string(i + 1), recs[i]);
    }
    auto cellsApart = [](const std::array<uint8_t, 81>& a, const std::array<uint8_t, 81>& b) {
        int d = 0;
        for (size_t c = 0; c < 81; ++c) d += a[c] != b[c];
        return d;
    };
    std::vector<std::string> near;
    for (size_t a = 0; a < all.size(); ++a)
        for (size_t b = a + 1; b < all.size(); ++b) {
            const int solution = cellsApart(all[a].second.Solution, all[b].second.Solution);
            const int givens = cellsApart(all[a].second.Givens, all[b].second.Givens);
            if (solution < kSolutionCells || givens < kGivenCells)
                near.push_back(all[b].first + " and " + all[a].first + ": solutions " + std::to_string(solution) +
                               " cells apart, givens " + std::to_string(givens));
        }
    std::string shown;
    for (size_t i = 0; i < near.size() && i < 10; ++i) shown += "\n  " + near[i];
    EXPECT_TRUE(near.empty()) << near.size() << " pairs of records are near-copies, among them:" << shown;
}

}  // namespace
