// The checker's and the generator's boards: set-up from givens and their two primitives.
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "core/check_board.h"
#include "core/gen_board.h"
#include "core/geometry.h"

using namespace kvr;
using kvrtest::parseGrid;

namespace {

// Row A holds 5 twice (A1 and A9); E5 holds 3.
const char* const kRepeated = "5.......5" "........." "........." "........." "....3...." "........." "........."
                              "........." ".........";

}  // namespace

TEST(RatingBoards, SetupFromGivens) {
    // No givens: every flag set, every caption "0", nothing placed.
    CheckBoard c;
    c.CheckWorkGrid.fill(7);
    c.Label2.fill(7);
    c.SetupCandidates();
    for (int x = 0; x < 81; ++x) {
        EXPECT_EQ(c.cand[x], 511);
        EXPECT_EQ(c.Label2[x], 0);
        EXPECT_EQ(c.CheckWorkGrid[x], 0);
    }

    // Repeated givens are both placed, keep no flags, and the digit leaves every cell of
    // their houses; nothing is reported. The generator loads them the same way.
    c.CheckRecord.Givens = parseGrid(kRepeated);
    c.SetupCandidates();
    GenBoard g;
    g.load(kvrtest::toPuzzle(parseGrid(kRepeated)));
    for (const int x : {0, 8, 40}) {
        EXPECT_EQ(c.cand[x], 0);
        EXPECT_EQ(g.SolverMask[x], 0);
        EXPECT_EQ(c.Label2[x], c.CheckRecord.Givens[x]);
        EXPECT_EQ(g.SolverValue[x], c.CheckRecord.Givens[x]);
    }
    for (int x = 0; x < 81; ++x) {
        const bool filled = x == 0 || x == 8 || x == 40;
        if (filled) continue;
        const bool sees5 = seesEachOther(x, 0) || seesEachOther(x, 8);
        const bool sees3 = seesEachOther(x, 40);
        const int want = 511 & ~(sees5 ? 16 : 0) & ~(sees3 ? 4 : 0);
        EXPECT_EQ(c.cand[x], want) << cellName(x);
        EXPECT_EQ(g.SolverMask[x], want) << cellName(x);
        EXPECT_EQ(g.SolverValue[x], 0);
    }
    EXPECT_EQ(g.SolverGivens[8], 5);
}

TEST(RatingBoards, RemoverAndPlacement) {
    CheckBoard c;
    c.SetupCandidates();
    GenBoard g;
    g.load(std::array<int16_t, 81>{});
    // A removal reports once; the second call finds the flag already clear.
    EXPECT_TRUE(c.removeCandidate(6, 12));
    EXPECT_FALSE(c.removeCandidate(6, 12));
    EXPECT_TRUE(g.removeCandidate(6, 12));
    EXPECT_FALSE(g.removeCandidate(6, 12));
    EXPECT_EQ(c.cand[12], 511 & ~32);
    EXPECT_EQ(g.SolverMask[12], 511 & ~32);

    // Placing a digit the cell no longer holds still empties the cell and strikes the digit
    // from all 20 peers.
    c.placeCaption(6, 12);
    g.placeDigit(6, 12);
    EXPECT_EQ(c.Label2[12], 6);
    EXPECT_EQ(g.SolverValue[12], 6);
    EXPECT_EQ(c.cand[12], 0);
    EXPECT_EQ(g.SolverMask[12], 0);
    for (int x = 0; x < 81; ++x) {
        if (x == 12) continue;
        EXPECT_EQ(c.hasCandidate(6, x), !seesEachOther(x, 12)) << cellName(x);
        EXPECT_EQ(g.hasCandidate(6, x), !seesEachOther(x, 12)) << cellName(x);
    }
    // The checker's placement leaves CheckWorkGrid to its caller: until it is written the
    // cell counts as empty without candidates.
    EXPECT_EQ(c.CheckWorkGrid[12], 0);
    EXPECT_TRUE(c.EmptyCell());
    c.CheckWorkGrid[12] = 6;
    EXPECT_FALSE(c.EmptyCell());
    EXPECT_FALSE(g.EmptyCell());
}

// The board contract on all three boards: placeDigit stores the digit, isGiven tells the
// givens, and restore puts back exactly the state snapshot took (the main board's move
// history included), whatever happened in between.
TEST(BoardContract, PlacementStoresTheDigitAndRestoreUndoesATrial) {
    kvrtest::Position p = kvrtest::Position::fromGivens(
        "1...............................................................................9");
    p.without(5, 40);
    kvrtest::ThreeBoards t(p);
    t.main.NoUndoMode = false;
    auto check = [&](auto& b) {
        SCOPED_TRACE(typeid(b).name());
        EXPECT_TRUE(b.isGiven(0));
        EXPECT_TRUE(b.isGiven(80));
        EXPECT_FALSE(b.isGiven(40));
        const auto before = b.snapshot();
        const auto masks = kvrtest::masksOf(b);
        const auto values = kvrtest::valuesOf(b);
        b.placeDigit(7, 40);
        EXPECT_EQ(b.value(40), 7);
        EXPECT_EQ(b.mask(40), 0);
        EXPECT_FALSE(b.hasCandidate(7, 41));
        EXPECT_TRUE(b.removeCandidate(3, 10));
        b.restore(before);
        EXPECT_EQ(kvrtest::masksOf(b), masks);
        EXPECT_EQ(kvrtest::valuesOf(b), values);
        EXPECT_FALSE(b.hasCandidate(5, 40));
        EXPECT_TRUE(b.hasCandidate(7, 41));
    };
    check(t.main);
    check(t.check);
    check(t.gen);
    EXPECT_EQ(t.main.Caption[40], 0);
    EXPECT_EQ(t.check.Label2[40], 0);
    EXPECT_EQ(t.main.history.StepNumber, 0);  // the recorded removal went with the restore
    EXPECT_TRUE(t.main.history.commands == HistoryCommands{});
}
