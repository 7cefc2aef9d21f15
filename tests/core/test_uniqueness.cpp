// Unique rectangle, avoidable rectangle and the bivalue universal grave on the three
// boards, and their explanations (technique numbers 24, 29, 30).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "board_fixture.h"
#include "explain_fixture.h"
#include "hints/model/explain.h"
#include "ladder_stops.h"
#include "techniques/uniqueness/uniqueness.h"

using namespace kvr;
using namespace kvrtest;

namespace {

// Marks cells filled while solving: they stay filled but are no givens on any board.
void solvedNotGiven(ThreeBoards& tb, std::initializer_list<const char*> cells) {
    // Clears the cell on each board's own givens array (the main window's Givens, the checker's
    // CheckRecord.Givens and the generator's SolverGivens) while the position keeps its value, so
    // the cell counts as placed by solving; the avoidable rectangle test below shows a given
    // corner blocks the find.
    for (const char* name : cells) {
        const int c = cellAt(name);
        tb.main.Givens[size_t(c)] = 0;
        tb.check.CheckRecord.Givens[size_t(c)] = 0;
        tb.gen.SolverGivens[size_t(c)] = 0;
    }
}

// Starts from a blank position and restricts all 81 cells to the same digits, so allPairs("12")
// yields a board of {1,2} cells; callers then narrow or widen single cells to shape a pattern.
Position allPairs(std::string_view digits) {
    Position p = blank();
    for (int c = 0; c < 81; ++c) p.only(c, digits);
    return p;
}

// Runs a finder on the three boards: all find, remove alike, and the two logs agree.
template <class F> void onThreeBoards(ThreeBoards& tb, F finder, bool found) {
    // Every board must return the same result, and the boards must end in the same state; only the
    // checker's log is compared with the main log, the generator's is not read here.
    EXPECT_EQ(finder(tb.main), found);
    EXPECT_EQ(finder(tb.check), found);
    EXPECT_EQ(finder(tb.gen), found);
    EXPECT_TRUE(tb.sameState());
    EXPECT_EQ(tb.mainLog.text(), tb.checkLog.text());
}

// --- unique rectangle --------------------------------------------------------------

TEST(UniqueRectangle, ABoardWithMoreThanSixtyFourPairCellsIsSearchedWhole) {
    // No digit placed: 80 cells hold exactly {1, 2}, J9 holds {1, 2, 3}. The first type 1
    // is the floor A7 A9 with the third corner J7, the 79th cell of the list.
    Position p = allPairs("12");
    // J9 becomes the only cell with a third digit, so A7 A9 J7 J9 has three pure pair corners and
    // J9 loses 1 and 2, keeping {3}: mask 4, since digit d sits on bit d-1.
    p.only(cellAt("J9"), "123");
    {
        ThreeBoards tb(p);
        // In hint mode the finder fills the hint record only: no log line, no removal and
        // LevelReached left at 0.
        tb.main.HintMode = true;
        ASSERT_TRUE(UniqueRectangle(tb.main));
        const HintRecord& h = tb.main.hint;
        EXPECT_EQ(h.HintTechnique, 29);
        EXPECT_EQ(h.HintKind, 1);
        ASSERT_EQ(h.HintCountA, 4);
        // The hint lists are read from index 1; the corners come floor first (A7 A9), then the
        // roof (J7 J9).
        EXPECT_EQ((std::vector<int>{h.HintListA[1], h.HintListA[2], h.HintListA[3], h.HintListA[4]}),
                  (std::vector<int>{cellAt("A7"), cellAt("A9"), cellAt("J7"), cellAt("J9")}));
        ASSERT_EQ(h.HintCountB, 2);
        EXPECT_EQ(h.HintListB[1], 1);
        EXPECT_EQ(h.HintListB[2], 2);
        EXPECT_EQ(tb.main.LevelReached, 0);
        EXPECT_EQ(tb.mainLog.text(), "");
    }
    ThreeBoards tb(p);
    // Preset levels show how a find rates: the checker's 4 rises to 6, while the main window's 7
    // is not lowered.
    tb.check.CheckRatedLevel = 4;
    tb.main.LevelReached = 7;
    onThreeBoards(tb, [](auto& b) { return UniqueRectangle(b); }, true);
    EXPECT_EQ(tb.mainLog.text(), "Unique Rectangle: Type 1 => Removed candidates 1 and 2 from cell J9\r\n");
    EXPECT_EQ(tb.main.mask(cellAt("J9")), 4);
    EXPECT_EQ(tb.check.CheckRatedLevel, 6);
    EXPECT_EQ(tb.main.LevelReached, 7);
}

TEST(UniqueRectangle, EachFormWithItsLineRecordAndRemovals) {
    // The floor A1 A2 {1,2} shares box 0; the roof stands in row D (or, for the hidden
    // form, the corners A1 B1 A4 B4 with 1 twice in row B and column 4).
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> cells;  // cells restricted to digits
        std::vector<std::pair<int, const char*>> drops;          // digit taken out of cells
        int kind;
        int number;  // HintNumber, 0 where the form leaves it
        std::vector<const char*> corners;
        // Type 3 reports 6 here although only five corners are listed and checked.
        int countA;
        std::vector<int> digits;
        std::string mainLine, checkerLine;
        std::vector<std::pair<int, const char*>> gone;  // digit no longer in the cells
    };
    const std::vector<Case> cases = {
        {"type 2: both roof cells hold the same third digit",
         {{"A1", "12"}, {"A2", "12"}, {"D1", "123"}, {"D2", "123"}},
         {{3, "D3 D4 D5 D6 D7 D8 D9 E1 E2 F1 F2"}},
         2, 3, {"A1", "A2", "D1", "D2"}, 4, {1, 2},
         "Unique Rectangle: Type 2 => Removed candidate 3 from cell(s) E3 F3\r\n", "",
         {{3, "E3 F3"}}},
        {"type 3: the roof row's partner frees nothing, the roof box's does",
         {{"A1", "12"}, {"A2", "12"}, {"D1", "123"}, {"D2", "124"}, {"D5", "34"}, {"E3", "34"}},
         {{3, "D3 D4 D6 D7 D8 D9"}, {4, "D3 D4 D6 D7 D8 D9"}},
         3, 0, {"A1", "A2", "D1", "D2", "E3"}, 6, {1, 2, 3, 4},
         "Unique Rectangle: Type 3 => Removed candidates 3 and/or 4 from cells E1 E2 F1 F2 F3\r\n",
         "Unique Rectangle: Type 3 => D => Removed candidates 3 and/or 4 from cells E1 E2 F1 F2 F3\r\n",
         {{3, "E1 E2 F1 F2 F3"}, {4, "E1 E2 F1 F2 F3"}}},
        {"type 4: neither pair digit elsewhere in the roof row, so 2 goes (1 is asked first)",
         {{"A1", "12"}, {"A2", "12"}, {"D1", "123"}, {"D2", "124"}},
         {{1, "D3 D4 D5 D6 D7 D8 D9"}, {2, "D3 D4 D5 D6 D7 D8 D9"}},
         4, 2, {"A1", "A2", "D1", "D2"}, 4, {1, 2},
         "Unique Rectangle: Type 4 => Removed candidate 2 from cells D1 and D2\r\n", "",
         {{2, "D1 D2"}}},
        {"hidden: 1 twice in row B and in column 4; A4 and B1 are tried first and fail",
         {{"A1", "12"}},
         {{1, "B2 B3 B5 B6 B7 B8 B9 C4 D4 E4 F4 G4 H4 J4"}},
         5, 2, {"A1", "B1", "A4", "B4"}, 4, {1, 2},
         "Hidden Unique Rectangle: Removed candidate 2 from cell B4\r\n", "",
         {{2, "B4"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Position p = blank();
        for (const auto& [cell, digits] : c.cells) p.only(cellAt(cell), digits);
        // Each listed digit is taken out of the listed cells, which leaves the pair digits or the
        // extra digits where the form needs them.
        for (const auto& [d, list] : c.drops) drop(p, d, list);
        {
            ThreeBoards tb(p);
            tb.main.HintMode = true;
            // HintNumber is preset to 9 so that forms which leave it alone (number 0 in the table)
            // still show 9 afterwards.
            tb.main.hint.HintNumber = 9;
            ASSERT_TRUE(UniqueRectangle(tb.main));
            const HintRecord& h = tb.main.hint;
            EXPECT_EQ(h.HintTechnique, 29);
            EXPECT_EQ(h.HintKind, c.kind);
            EXPECT_EQ(h.HintNumber, c.number ? c.number : 9);
            EXPECT_EQ(h.HintCountA, c.countA);
            for (size_t i = 0; i < c.corners.size(); ++i) EXPECT_EQ(h.HintListA[i + 1], cellAt(c.corners[i])) << i;
            ASSERT_EQ(h.HintCountB, int(c.digits.size()));
            for (size_t i = 0; i < c.digits.size(); ++i) EXPECT_EQ(h.HintListB[i + 1], c.digits[i]) << i;
            EXPECT_TRUE(tb.sameState());
            EXPECT_EQ(tb.mainLog.text(), "");
            EXPECT_EQ(tb.main.LevelReached, 0);
        }
        ThreeBoards tb(p);
        tb.check.CheckRatedLevel = 4;
        // Without hint mode each board applies the removal; main starts at level 0 and ends at 6.
        EXPECT_TRUE(UniqueRectangle(tb.main));
        EXPECT_TRUE(UniqueRectangle(tb.check));
        EXPECT_TRUE(UniqueRectangle(tb.gen));
        EXPECT_TRUE(tb.sameState());
        EXPECT_EQ(tb.mainLog.text(), c.mainLine);
        // The checker's line matches the main line unless the case gives its own; only type 3
        // differs, adding the roof row letter.
        EXPECT_EQ(tb.checkLog.text(), c.checkerLine.empty() ? c.mainLine : c.checkerLine);
        EXPECT_EQ(tb.main.LevelReached, 6);
        EXPECT_EQ(tb.check.CheckRatedLevel, 6);
        // Counts the expected removals. Each one is checked absent, and the total is compared with
        // the candidates lost over the whole grid, so no other candidate may go. For type 4, D1
        // and D2 each lose 2: removed 2, lost 2.
        int removed = 0;
        for (const auto& [d, list] : c.gone)
            for (int cell : cellsOf(list)) {
                EXPECT_FALSE(tb.main.hasCandidate(d, cell)) << d << " in " << cellName(cell);
                ++removed;
            }
        // Nothing else changed.
        const auto after = masksOf(tb.main);
        int lost = 0;
        for (int cell = 0; cell < 81; ++cell)
            lost += BitCount[size_t(p.masks[size_t(cell)])] - BitCount[size_t(after[size_t(cell)])];
        EXPECT_EQ(lost, removed);
    }
}

// With every cell {1,2}, each rectangle has four identical pair corners and no extra digit, so
// there is no find and the checker's level stays 4.
TEST(UniqueRectangle, FourEqualCornersAreNoFind) {
    ThreeBoards tb(allPairs("12"));
    tb.check.CheckRatedLevel = 4;
    onThreeBoards(tb, [](auto& b) { return UniqueRectangle(b); }, false);
    EXPECT_EQ(tb.mainLog.text(), "");
    EXPECT_EQ(tb.check.CheckRatedLevel, 4);
}

TEST(UniqueRectangle, FindsOnTheSharedListsAgreeOnTheThreeBoards) {
    // Each returned stop gives a puzzle name for the trace and a position on which UniqueRectangle
    // must find something.
    const auto stops = stopsAt("hard-300.txt", 24, 25);
    ASSERT_FALSE(stops.empty());
    std::set<int> kinds;
    for (const Stop& s : stops) {
        SCOPED_TRACE(s.puzzle);
        ThreeBoards tb(s.position);
        tb.main.HintMode = true;
        ASSERT_TRUE(UniqueRectangle(tb.main));
        EXPECT_TRUE(tb.sameState());
        // Copied so the kind and corners read below come from the hint-mode call and not from the
        // board's record after the later calls.
        const HintRecord h = tb.main.hint;
        kinds.insert(h.HintKind);
        EXPECT_EQ(h.HintTechnique, 29);
        // Four corners are required except for type 3, whose count is compared with itself and so
        // is left unchecked.
        EXPECT_EQ(h.HintCountA, h.HintKind == 3 ? h.HintCountA : 4);
        tb.main.HintMode = false;
        // The log length before the applying call lets only the newly written line be compared.
        const size_t mainBefore = tb.mainLog.text().size();
        EXPECT_TRUE(UniqueRectangle(tb.main));
        EXPECT_TRUE(UniqueRectangle(tb.check));
        EXPECT_TRUE(UniqueRectangle(tb.gen));
        EXPECT_TRUE(tb.sameState());
        const std::string line = tb.mainLog.text().substr(mainBefore);
        const std::string checkerLine = tb.checkLog.text();
        if (h.HintKind == 3) {
            // The checker names the row of the roof cell X in its type 3 line.
            const std::string head = "Unique Rectangle: Type 3 => ";
            ASSERT_EQ(checkerLine.rfind(head, 0), 0u);
            // The checker inserts the row letter of the third corner (cell / 9 gives the row),
            // followed by " => ": five characters, as in "D => ". Cutting them out must give the
            // main line.
            EXPECT_EQ(checkerLine[head.size()], rowLetter(h.HintListA[3] / 9));
            EXPECT_EQ(checkerLine.substr(0, head.size()) + checkerLine.substr(head.size() + 5), line);
        } else {
            EXPECT_EQ(checkerLine, line);
        }
        // Indexed by HintKind 1 to 5; entry 0 is never used by the kinds found here.
        const char* heads[] = {"", "Unique Rectangle: Type 1 => ", "Unique Rectangle: Type 2 => ",
                               "Unique Rectangle: Type 3 => ", "Unique Rectangle: Type 4 => ",
                               "Hidden Unique Rectangle: Removed candidate "};
        EXPECT_EQ(line.rfind(heads[h.HintKind], 0), 0u) << line;
    }
    // The stops must cover at least two different rectangle kinds.
    EXPECT_GE(kinds.size(), 2u);
}

// --- avoidable rectangle --------------------------------------------------------------

TEST(AvoidableRectangle, SingleCellForm) {
    // A1 and B4 hold 5, A4 holds 7, all placed while solving: B1 cannot be 7.
    Position p = blank();
    // Values are set on a blank position without touching candidates, so B1 still holds 7 for the
    // rectangle A1 B4 A4 B1.
    p.values[size_t(cellAt("A1"))] = 5;
    p.values[size_t(cellAt("B4"))] = 5;
    p.values[size_t(cellAt("A4"))] = 7;
    {
        ThreeBoards tb(p);
        solvedNotGiven(tb, {"A1", "B4", "A4"});
        tb.main.HintMode = true;
        ASSERT_TRUE(AvoidableRectangle(tb.main));
        const HintRecord& h = tb.main.hint;
        EXPECT_EQ(h.HintTechnique, 30);
        // HintNumber is the digit removed. List A holds the three solved corners and then the
        // target B1; list B holds the two rectangle digits.
        EXPECT_EQ(h.HintNumber, 7);
        EXPECT_EQ((std::vector<int>{h.HintCountA, h.HintListA[1], h.HintListA[2], h.HintListA[3], h.HintListA[4]}),
                  (std::vector<int>{4, cellAt("A1"), cellAt("B4"), cellAt("A4"), cellAt("B1")}));
        EXPECT_EQ((std::vector<int>{h.HintCountB, h.HintListB[1], h.HintListB[2]}), (std::vector<int>{2, 5, 7}));
        EXPECT_TRUE(tb.sameState());
    }
    ThreeBoards tb(p);
    solvedNotGiven(tb, {"A1", "B4", "A4"});
    onThreeBoards(tb, [](auto& b) { return AvoidableRectangle(b); }, true);
    EXPECT_EQ(tb.mainLog.text(), "Avoidable Rectangle: Removed candidate 7 from cell B1\r\n");
    EXPECT_FALSE(tb.main.hasCandidate(7, cellAt("B1")));
    EXPECT_EQ(tb.main.LevelReached, 6);
    EXPECT_EQ(tb.check.CheckRatedLevel, 6);

    // Any given corner, or a fourth corner without 7, is no find.
    for (const char* given : {"A1", "B4", "A4"}) {
        ThreeBoards g(p);
        solvedNotGiven(g, {"A1", "B4", "A4"});
        const int c = cellAt(given);
        // Writes the corner's value into all three givens arrays, turning that one corner into a
        // given.
        g.main.Givens[size_t(c)] = g.check.CheckRecord.Givens[size_t(c)] = g.gen.SolverGivens[size_t(c)] =
            p.values[size_t(c)];
        onThreeBoards(g, [](auto& b) { return AvoidableRectangle(b); }, false);
    }
    Position q = p;
    // Without 7 in B1 the rectangle has nothing to remove.
    q.without(7, cellAt("B1"));
    ThreeBoards none(q);
    solvedNotGiven(none, {"A1", "B4", "A4"});
    onThreeBoards(none, [](auto& b) { return AvoidableRectangle(b); }, false);
}

TEST(AvoidableRectangle, HouseFormReadsABiValueListOfMoreThanSixtyFourCells) {
    // A1 = 1 and A5 = 2 were placed while solving; B1 {2,3} and B5 {1,3} would make the
    // rectangle 1/2 without their 3s, so 3 leaves the cells that see both: B9.
    // 75 further cells hold exactly {1, 2}: B1 stands 77th in the bi-value list.
    Position p = allPairs("12");
    p.values[size_t(cellAt("A1"))] = 1;
    p.values[size_t(cellAt("A5"))] = 2;
    // B9 is the only cell of row B outside B1 and B5 holding 3, so it is the one cell that sees
    // both and has the digit.
    p.only(cellAt("B1"), "23").only(cellAt("B5"), "13").only(cellAt("B9"), "34").only(cellAt("C1"), "456");
    {
        ThreeBoards tb(p);
        solvedNotGiven(tb, {"A1", "A5"});
        tb.main.HintMode = true;
        ASSERT_TRUE(AvoidableRectangle(tb.main));
        const HintRecord& h = tb.main.hint;
        EXPECT_EQ(h.HintNumber, 3);
        EXPECT_EQ((std::vector<int>{h.HintListA[1], h.HintListA[2], h.HintListA[3], h.HintListA[4]}),
                  (std::vector<int>{cellAt("A1"), cellAt("A5"), cellAt("B5"), cellAt("B1")}));
        EXPECT_EQ((std::vector<int>{h.HintCountB, h.HintListB[1], h.HintListB[2], h.HintListB[3]}),
                  (std::vector<int>{3, 1, 2, 3}));
        EXPECT_EQ(tb.mainLog.text(), "");
        // Hint mode leaves the removal undone: B9 still holds 3.
        EXPECT_TRUE(tb.main.hasCandidate(3, cellAt("B9")));
    }
    ThreeBoards tb(p);
    solvedNotGiven(tb, {"A1", "A5"});
    onThreeBoards(tb, [](auto& b) { return AvoidableRectangle(b); }, true);
    EXPECT_EQ(tb.mainLog.text(), "Avoidable Rectangle: Removed candidate 3 from cell(s) B9\r\n");
    // B9 keeps only 4: mask 8, bit 3.
    EXPECT_EQ(tb.main.mask(cellAt("B9")), 8);
}

// --- bivalue universal grave ----------------------------------------------------------

TEST(BivalueUniversalGrave, FindsOnTheSharedListsLeaveTheOddCellItsThirdDigit) {
    const auto stops = stopsAt("random-2000.txt", 27, 10, true);
    ASSERT_FALSE(stops.empty());
    for (const Stop& s : stops) {
        SCOPED_TRACE(s.puzzle);
        ThreeBoards tb(s.position);
        tb.main.HintMode = true;
        // Preset to 7 so the check below proves the finder wrote a count of 2.
        tb.main.hint.HintCountB = 7;
        ASSERT_TRUE(BivalueUniversalGrave(tb.main));
        const HintRecord h = tb.main.hint;
        EXPECT_EQ(h.HintTechnique, 24);
        const int odd = h.HintCell;
        // Before removal the odd cell holds three candidates; after the apply it holds one, having
        // lost the two digits from list B.
        EXPECT_EQ(BitCount[size_t(tb.main.mask(odd))], 3);
        ASSERT_EQ(h.HintCountB, 2);
        EXPECT_TRUE(tb.sameState());
        EXPECT_EQ(tb.main.LevelReached, 0);

        tb.main.HintMode = false;
        onThreeBoards(tb, [](auto& b) { return BivalueUniversalGrave(b); }, true);
        // The line names the odd cell and then the two removed digits in list B order.
        EXPECT_EQ(tb.mainLog.text(), "BUG: Removed candidates from cell " + cellName(odd) + " : " +
                                         std::to_string(h.HintListB[1]) + " " + std::to_string(h.HintListB[2]) +
                                         "\r\n");
        EXPECT_EQ(BitCount[size_t(tb.main.mask(odd))], 1);
        EXPECT_EQ(tb.main.LevelReached, 6);
    }
}

TEST(BivalueUniversalGrave, TheOddCellLosesTheDigitsThatStandTwiceInOneOfItsHouses) {
    // Every unsolved cell holds two digits, each digit twice in every house, but C5 holds
    // 4, 6 and 7: its 6 stands three times in row C (C1 C2), column 5 (H5 J5) and box 1
    // (A4 B4). 4 and 7 stand twice in each of C5's houses, so both leave C5.
    const std::vector<std::pair<const char*, const char*>> cells = {
        {"C5", "467"}, {"C4", "47"}, {"G4", "47"}, {"G5", "47"}, {"C1", "69"}, {"C2", "69"},
        {"E1", "69"},  {"E2", "69"}, {"H5", "69"}, {"J5", "69"}, {"H9", "69"}, {"J9", "69"},
        {"A4", "69"},  {"B4", "69"}, {"A7", "69"}, {"B7", "69"}};
    // Starts from a full grid; the listed cells are then emptied and given their candidate sets.
    Position p = Position::fromGivens(
        "586413927739265148142978635693782514451639872278541396367154289825397461914826753");
    for (const auto& [name, digits] : cells) {
        p.values[size_t(cellAt(name))] = 0;
        p.only(cellAt(name), digits);
    }
    const int c5 = cellAt("C5");
    {
        ThreeBoards tb(p);
        tb.main.HintMode = true;
        // LevelReached 3 survives hint mode and rises to 6 when applied; the checker's preset 7 is
        // left at 7.
        tb.main.LevelReached = 3;
        ASSERT_TRUE(BivalueUniversalGrave(tb.main));
        const HintRecord& h = tb.main.hint;
        EXPECT_EQ(h.HintTechnique, 24);
        // C5 is row 2, column 4: 2 * 9 + 4 = 22.
        EXPECT_EQ(h.HintCell, 22);
        EXPECT_EQ((std::vector<int>{h.HintCountB, h.HintListB[1], h.HintListB[2]}), (std::vector<int>{2, 4, 7}));
        EXPECT_TRUE(tb.sameState());
        EXPECT_EQ(tb.mainLog.text(), "");
        EXPECT_EQ(tb.main.LevelReached, 3);
    }
    ThreeBoards tb(p);
    tb.main.LevelReached = 3;
    tb.check.CheckRatedLevel = 7;
    onThreeBoards(tb, [](auto& b) { return BivalueUniversalGrave(b); }, true);
    EXPECT_EQ(tb.mainLog.text(), "BUG: Removed candidates from cell C5 : 4 7\r\n");
    // Mask 32 is bit 5, digit 6, the digit that stands three times in C5's houses.
    EXPECT_EQ(tb.main.mask(c5), 32);
    EXPECT_EQ(tb.main.LevelReached, 6);
    EXPECT_EQ(tb.check.CheckRatedLevel, 7);
}

TEST(BivalueUniversalGrave, CellCountsAloneProveNothing) {
    // Out of ladder order: A1 {5,8} and A2 {5,8,9} are the only unsolved cells. The cell
    // counts fit the pattern, but 9 does not stand three times in A2's houses, so nothing
    // is proved and nothing changes (A2's solution is 8, which the counts alone would take).
    const Position solved = Position::fromGivens(
        "586413927739265148142978635693782514451639872278541396367154289825397461914826753");
    Position p = solved;
    // Cells 0 and 1 are A1 and A2, the only cells emptied.
    p.values[0] = p.values[1] = 0;
    p.only(0, "58").only(1, "589");
    ThreeBoards tb(p);
    // Preset to 3; it reads 0 afterwards, so the finder clears the count even when it finds
    // nothing.
    tb.main.hint.HintCountB = 3;
    onThreeBoards(tb, [](auto& b) { return BivalueUniversalGrave(b); }, false);
    // A2 keeps 5, 8 and 9 (bits 4, 7 and 8): nothing was removed.
    EXPECT_EQ(tb.main.mask(1), 16 | 128 | 256);
    EXPECT_EQ(tb.main.hint.HintCountB, 0);
}

TEST(BivalueUniversalGrave, PatternBreakers) {
    // No unsolved cell; two cells with three candidates; an odd cell with four.
    Position full = Position::fromGivens(
        "586413927739265148142978635693782514451639872278541396367154289825397461914826753");
    // A full grid has no unsolved cell, so there is no find.
    ThreeBoards none(full);
    onThreeBoards(none, [](auto& b) { return BivalueUniversalGrave(b); }, false);
    Position two = full;
    two.values[0] = two.values[1] = 0;
    // Two cells each with three candidates: there is no single odd cell, so no find.
    two.only(0, "589").only(1, "589");
    ThreeBoards tb(two);
    onThreeBoards(tb, [](auto& b) { return BivalueUniversalGrave(b); }, false);
}

// --- explanations ---------------------------------------------------------------------

struct Record {
    HintRecord h;
    Record(int technique, int kind, int number) {
        h.HintTechnique = technique;
        h.HintKind = kind;
        h.HintNumber = number;
    }
    // Fills list A from index 1 in the given order; an explicit count then overrides the number of
    // cells, which the type 3 cases use to pick the house wording.
    Record& a(std::initializer_list<const char*> cells, int count = -1) {
        h.HintCountA = 0;
        for (const char* c : cells) h.HintListA[size_t(++h.HintCountA)] = cellAt(c);
        if (count >= 0) h.HintCountA = count;
        return *this;
    }
    // Fills list B from index 1; an empty list leaves the count at 0.
    Record& b(std::initializer_list<int> values) {
        h.HintCountB = 0;
        for (int v : values) h.HintListB[size_t(++h.HintCountB)] = v;
        return *this;
    }
};

TEST(UniquenessExplain, Texts) {
    struct Case {
        HintRecord hint;
        std::string text;
    };
    // Type 3 picks row or column wording from the cells after the floor; in the box wording case
    // the count decides it: 6 names the box, and 4 leaves the house word empty. Kinds 0 and 6 give
    // only the title.
    const std::vector<Case> cases = {
        {Record(29, 1, 0).a({"E2", "E3", "F2", "E6"}).b({2, 7}).h,
         "UNIQUE RECTANGLE: Type 1 => Candidates 2 and 7 can be removed from cell E6"},
        {Record(29, 2, 8).a({"D2", "D8", "F2", "F8"}).b({1, 4}).h,
         "UNIQUE RECTANGLE: Type 2 => All cells holding candidate 8 sharing the same house with cells F2 and F8 will "
         "loose that candidate as a solution."},
        {Record(29, 3, 0).a({"A2", "A7", "B2", "B7", "B9"}).b({1, 6, 4, 9}).h,
         "UNIQUE RECTANGLE: Type 3 => Candidates 4 and/or 9 can be removed from cells sharing the same row with cells "
         "B2 B7 B9"},
        {Record(29, 3, 0).a({"A2", "H2", "B2", "E2", "C2"}).b({1, 6, 4, 9}).h,
         "UNIQUE RECTANGLE: Type 3 => Candidates 4 and/or 9 can be removed from cells sharing the same column with "
         "cells B2 E2 C2"},
        {Record(29, 3, 0).a({"A2", "A3", "B2", "B3", "C1"}, 6).b({1, 6, 4, 9}).h,
         "UNIQUE RECTANGLE: Type 3 => Candidates 4 and/or 9 can be removed from cells sharing the same box with cells "
         "B2 B3 C1"},
        {Record(29, 3, 0).a({"A2", "A3", "B2", "B3", "C1"}, 4).b({1, 6, 4, 9}).h,
         "UNIQUE RECTANGLE: Type 3 => Candidates 4 and/or 9 can be removed from cells sharing the same  B2 B3 C1"},
        {Record(29, 4, 3).a({"C1", "H1", "C4", "H4"}).b({3, 5}).h,
         "UNIQUE RECTANGLE: Type 4 => Candidate 3 can be removed from cells C4 and H4"},
        {Record(29, 5, 6).a({"C1", "C4", "H1", "H4"}).b({5, 6}).h,
         "HIDDEN UNIQUE RECTANGLE: Candidate 6 can be removed from cell H4"},
        {Record(29, 0, 6).a({"C1", "C4", "H1", "H4"}).b({5, 6}).h, "UNIQUE RECTANGLE: "},
        {Record(29, 6, 6).a({"C1", "C4", "H1", "H4"}).b({5, 6}).h, "UNIQUE RECTANGLE: "},
        {Record(30, 0, 5).a({"A1", "B4", "A4", "C4"}).b({3, 5}).h,
         "AVOIDABLE RECTANGLE: Candidate 5 can be removed from cell C4"},
        {Record(30, 0, 8).a({"D2", "D8", "F2", "F8"}).b({3, 5, 8}).h,
         "AVOIDABLE RECTANGLE: All cells holding candidate 8 sharing the same house with cells F2 and F8 will loose "
         "that candidate as a solution."},
        {Record(24, 0, 0).b({4, 7}).h,
         "BIVALUE UNIVERSAL GRAVE: The only unsolved cell that is not a bi-value cell cannot contain candidates that "
         "only occurs twice in the row, column and box this cell belongs to."},
    };
    // Each record is explained without a shown board and only the text is compared.
    for (const Case& c : cases) EXPECT_EQ(explainOn(c.hint).text, c.text);
}

TEST(UniquenessExplain, TypeTwoMarksTheEmptyCommonPeersAfterTheCorners) {
    ShownBoard b;
    b.values[size_t(cellAt("F5"))] = 3;  // a filled cell of row F is passed over
    const HintRecord h = Record(29, 2, 8).a({"D2", "D8", "F2", "F8"}).b({1, 4}).h;
    // The shown board supplies cell values, so filled cells can be left out of the marked peers.
    const Explanation e = explainOn(h, b);
    HighlightList attacked;
    // Only attacked-cell operations are kept: row F without the corners F2 and F8 and without the
    // filled F5.
    for (const HighlightOp& op : e.ops)
        if (op.kind == HighlightKind::AttackedCell) attacked.push_back(op);
    HighlightList expected;
    // Each expected mark carries the extra digit 8 from HintNumber.
    for (const char* c : {"F1", "F3", "F4", "F6", "F7", "F9"}) expected.push_back(HighlightOp::attacked(cellAt(c), 8));
    EXPECT_EQ(attacked, expected);
    // The corners in colour 2 with the pair in colour 7, the extra digit last.
    EXPECT_EQ(e.ops[e.ops.size() - 3], HighlightOp::candidate(cellAt("F8"), 4, HintRole::AttackingCell));
    EXPECT_EQ(e.ops.back(), HighlightOp::candidate(cellAt("F8"), 8, HintRole::AttackingCell));
}

TEST(UniquenessExplain, BugColoursTheCellAndItsDigits) {
    Record r(24, 0, 0);
    // HintCell is the only cell field the BUG explanation reads here; C5 is cell 22.
    r.h.HintCell = cellAt("C5");
    const Explanation e = explainOn(r.b({4, 7}).h);
    // Expected order: clear all, the cell as chain cell, then one candidate mark per digit of list
    // B.
    const HighlightList expected = {HighlightOp::clearAll(), HighlightOp::cell(22, HintRole::ChainCell),
                                    HighlightOp::candidate(22, 4, HintRole::AttackedCandidates),
                                    HighlightOp::candidate(22, 7, HintRole::AttackedCandidates)};
    EXPECT_EQ(e.ops, expected);
    // With an empty list B only the clear and the cell marks remain.
    const Explanation none = explainOn(r.b({}).h);
    EXPECT_EQ(none.ops.size(), 2u);
}

}  // namespace
