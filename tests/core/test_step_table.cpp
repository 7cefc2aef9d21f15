// The one step table: what the ladders, the hint driver and the level collections read.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "core/hint_record.h"
#include "solver/ladder.h"
#include "solver/step_table.h"

using namespace kvr;

// Each technique index has its rows; the built rows are exactly the ladder's steps, in
// the ladder's order; the technique manager's caption of index 7 names the subsets.
TEST(StepTable, RowsMakeTheLadders) {
    std::set<int> indexes;
    for (const StepRow& r : stepRows()) indexes.insert(int(r.index));
    EXPECT_EQ(indexes.size(), size_t(kTechniqueCount));
    EXPECT_EQ(techniqueRow(7).caption, "Naked/Hidden Subset");
    EXPECT_EQ(techniqueRow(39).caption, "Bifurcation");
    EXPECT_EQ(stepRow(7, 4)->hintScan, "Scanning for Naked Quad - Please be patient");
    EXPECT_EQ(stepRow(7, 4)->penalty, 30);
    EXPECT_EQ(stepRow(7, 0), nullptr);

    const auto& steps = LogicSteps<GenBoard>();
    size_t k = 0;
    for (const StepRow& r : stepRows()) {
        if (!r.built() || int(r.index) < 3 || int(r.index) == kBifurcationIndex) continue;
        ASSERT_LT(k, steps.size());
        EXPECT_EQ(steps[k].row, &r);
        ++k;
    }
    EXPECT_EQ(k, steps.size());
}

// A level is rated once a built row has it; the one guess (Mayhem) always is.
TEST(StepTable, RatedLevelsFollowTheBuiltRows) {
    for (int level = 1; level <= 8; ++level) {
        bool built = false;
        for (const StepRow& r : stepRows()) built = built || (r.built() && r.level == level);
        EXPECT_EQ(levelIsRated(level), built) << level;
    }
    // Every level up to Mayhem has built techniques of its own now.
    for (int level = 1; level <= 8; ++level) EXPECT_TRUE(levelIsRated(level)) << level;
    EXPECT_FALSE(levelIsRated(0));
    EXPECT_FALSE(levelIsRated(9));
}

// Every hint technique number 1..37 has its name in some row; the writers are exactly
// where a family registered one.
TEST(StepTable, HintNumbersHaveNamesAndWriters) {
    HintRecord h;
    for (int t = 1; t <= 37; ++t) {
        h.HintTechnique = t;
        h.HintKind = 1;
        h.HintCountA = 2;
        EXPECT_FALSE(hintName(h).empty()) << t;
    }
    for (int t : {1, 2, 3, 4, 5}) EXPECT_NE(hintWriter(t), nullptr) << t;
    for (int t : {0, 38, -1}) EXPECT_EQ(hintWriter(t), nullptr) << t;
}

// The hint technique numbers each row's finder writes: XY-Chain owns both chain numbers
// (the double implication chain is never written, but it is XY-Chain's), the forcing
// chains their cell and unit forms.
TEST(StepTable, ChainRowsNameTheNumbersTheirFindersWrite) {
    const std::vector<std::pair<TechniqueIndex, std::vector<int>>> rows = {
        {TechniqueIndex::ShortNiceLoops, {28}}, {TechniqueIndex::ShortAIC, {31}},
        {TechniqueIndex::XYChain, {18, 19}},    {TechniqueIndex::LongNiceLoops, {28}},
        {TechniqueIndex::MediumAIC, {31}},      {TechniqueIndex::ForcingChain, {35, 36}},
        {TechniqueIndex::LongAIC, {31}},        {TechniqueIndex::Bifurcation, {20}},
    };
    for (const auto& [index, numbers] : rows) {
        std::vector<int> named;
        for (const HintEntry& e : techniqueRow(int(index)).hints)
            if (e.number != HintTech::None) named.push_back(int(e.number));
        EXPECT_EQ(named, numbers) << int(index);
    }
}
