// Chains and loops on the three boards: worked positions with their log lines, hint
// records and eliminations, and a walk through the shared puzzles in which every
// chain find recorded in hint mode is exactly the one applied outside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <regex>
#include <string>

#include "board_fixture.h"
#include "finder_cases.h"
#include "core/technique_settings.h"
#include "literal_reference.h"
#include "puzzle_files.h"
#include "techniques/chains/chain_common.h"
#include "techniques/chains/chains.h"
#include "techniques/singles/singles.h"
#include "solver/ladder.h"
#include "solver/step_table.h"

using namespace kvr;
using namespace kvrtest;

namespace {

int cell(std::string_view name) { return 9 * (name[0] == 'J' ? 8 : name[0] - 'A') + (name[1] - '1'); }

// Every cell holds every digit but `d`, which only the listed cells hold.
Position oneDigit(int d, std::initializer_list<std::string_view> holders) {
    Position p;
    p.masks.fill(uint16_t(511 & ~(1u << (d - 1))));
    for (auto n : holders) p.masks[size_t(cell(n))] |= uint16_t(1u << (d - 1));
    return p;
}

// --- XY-Chain ------------------------------------------------------------------------

// B2 {3,5}, E2 {3,8}, E7 {5,8}; B2 and E2 the only 3s of column 2, E2 and E7 the only 8s of
// row E. Start digit 5: B2, E2, E7, whose common peers are B7 and E2; B7 loses its 5.
Position xyChainExample() {
    Position p;
    p.masks.fill(511);
    for (int r = 0; r < 9; ++r)
        if (r != 1 && r != 4) p.without(3, 9 * r + 1);
    for (int c = 0; c < 9; ++c)
        if (c != 1 && c != 6) p.without(8, 36 + c);
    p.only(cell("B2"), "35").only(cell("E2"), "38").only(cell("E7"), "58");
    return p;
}

TEST(XYChain, ExampleOnEveryBoard) {
    ThreeBoards tb(xyChainExample());
    ASSERT_TRUE(XYChain(tb.main));
    ASSERT_TRUE(XYChain(tb.check));
    ASSERT_TRUE(XYChain(tb.gen));
    const std::string line = "XY-Chain: X=B2 Y=E7 => Candidate 5 removed from cell(s) B7\r\n";
    EXPECT_EQ(tb.mainLog.text(), line);
    EXPECT_EQ(tb.checkLog.text(), line);
    EXPECT_FALSE(tb.main.hasCandidate(5, cell("B7")));
    EXPECT_TRUE(tb.sameState());
    EXPECT_EQ(tb.main.LevelReached, 7);
    EXPECT_EQ(tb.check.CheckRatedLevel, 7);
    EXPECT_EQ(tb.main.history.StepNumber, 1);  // one recorded removal
}

TEST(XYChain, HintModeRecordsTheChainAndChangesNothing) {
    MainBoard b;
    SolveLog log;
    b.log = &log;
    load(b, xyChainExample());
    b.hint.HintKind = 77;  // fields the finder does not write keep their values
    b.hint.HintCountB = 66;
    const auto masks = b.CandidateMask;
    b.HintMode = true;
    ASSERT_TRUE(XYChain(b));
    EXPECT_EQ(b.CandidateMask, masks);
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(b.LevelReached, 0);
    EXPECT_EQ(b.hint.HintTechnique, 18);
    EXPECT_EQ(b.hint.HintNumber, 5);
    ASSERT_EQ(b.hint.HintCountA, 3);
    EXPECT_EQ(b.hint.HintListA[1], cell("B2"));
    EXPECT_EQ(b.hint.HintListA[2], cell("E2"));
    EXPECT_EQ(b.hint.HintListA[3], cell("E7"));
    EXPECT_EQ(b.hint.HintListB[1], 3);
    EXPECT_EQ(b.hint.HintListB[2], 8);
    EXPECT_EQ(b.hint.HintListB[3], 5);
    EXPECT_EQ(b.hint.HintKind, 77);
    EXPECT_EQ(b.hint.HintCountB, 66);
}

TEST(XYChain, EndsWithoutACommonPeerHoldingTheDigitAreNoFind) {
    Position p = xyChainExample();
    p.without(5, cell("B7"));
    ThreeBoards tb(p);
    EXPECT_FALSE(XYChain(tb.main));
    EXPECT_FALSE(XYChain(tb.check));
    EXPECT_FALSE(XYChain(tb.gen));
    EXPECT_EQ(tb.checkLog.text(), "");
    EXPECT_EQ(tb.check.CheckRatedLevel, 0);
}

TEST(XYChain, TheBoxJoinsOnlyCellsInAnotherRowAndColumn) {
    // A1 and B2 {1,2}, box 1's only 2s: joined through the box; B2 leaves by 1, so the seven
    // other cells of the box lose their 1.
    Position p;
    p.masks.fill(511);
    for (auto n : {"A2", "A3", "B1", "B3", "C1", "C2", "C3"}) p.without(2, cell(n));
    p.only(cell("A1"), "12").only(cell("B2"), "12");
    ThreeBoards tb(p);
    ASSERT_TRUE(XYChain(tb.check));
    EXPECT_EQ(tb.checkLog.text(), "XY-Chain: X=A1 Y=B2 => Candidate 1 removed from cell(s) A2 A3 B1 B3 C1 C2 C3\r\n");

    // A1 and A2 {1,2}, box 1's only 2s but one row, whose 2 occurs more than twice: not joined.
    Position q;
    q.masks.fill(511);
    for (auto n : {"A3", "B1", "B2", "B3", "C1", "C2", "C3"}) q.without(2, cell(n));
    q.only(cell("A1"), "12").only(cell("A2"), "12");
    ThreeBoards tq(q);
    EXPECT_FALSE(XYChain(tq.main));
    EXPECT_FALSE(XYChain(tq.check));
    EXPECT_FALSE(XYChain(tq.gen));
}

// --- Nice Loops ----------------------------------------------------------------------

// Digit 1 in A1, A5, D1, D5 and G5: rows A and D and column 1 strong, column 5 weak.
// From A1: A5 (strong), D5 (weak), D1 (strong), back to A1; the weak link A5-D5 lies in a
// weak house, so G5 loses its 1.
TEST(NiceLoops, ContinuousLoopOnEveryBoard) {
    for (int level : {6, 7}) {
        ThreeBoards tb(oneDigit(1, {"A1", "A5", "D1", "D5", "G5"}));
        EXPECT_EQ(NiceLoops(tb.main, level), 1);
        EXPECT_EQ(NiceLoops(tb.check, level), 1);
        EXPECT_EQ(NiceLoops(tb.gen, level), 1);
        const std::string line =
            "Nice Loops: Rule 1 => X-cycle on candidate 1 from cell A1 through cells A5 D5 D1 and back to cell A1. "
            "Candidate 1 removed from cell(s) G5\r\n";
        EXPECT_EQ(tb.mainLog.text(), line);
        EXPECT_EQ(tb.checkLog.text(), line);
        EXPECT_TRUE(tb.sameState());
        EXPECT_FALSE(tb.gen.hasCandidate(1, cell("G5")));
        EXPECT_EQ(tb.main.LevelReached, level);
        EXPECT_EQ(tb.check.CheckRatedLevel, level);
    }
}

TEST(NiceLoops, LoopsWhoseWeakLinksAllLieInStrongHousesAreNotApplied) {
    // A rectangle of two strong rows and two strong columns removes nothing.
    ThreeBoards tb(oneDigit(1, {"A1", "A5", "D1", "D5"}));
    EXPECT_EQ(NiceLoops(tb.main, 7), 0);
    EXPECT_EQ(NiceLoops(tb.check, 7), 0);
    EXPECT_EQ(NiceLoops(tb.gen, 7), 0);
    EXPECT_EQ(tb.checkLog.text(), "");
    EXPECT_EQ(tb.check.CheckRatedLevel, 0);
}

TEST(NiceLoops, HintModeRecordsTheLoopAndChangesNothing) {
    MainBoard b;
    SolveLog log;
    b.log = &log;
    load(b, oneDigit(1, {"A1", "A5", "D1", "D5", "G5"}));
    const auto masks = b.CandidateMask;
    b.HintMode = true;
    ASSERT_EQ(NiceLoops(b, 6), 1);
    EXPECT_EQ(b.CandidateMask, masks);
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(b.LevelReached, 0);
    EXPECT_EQ(b.hint.HintTechnique, 28);
    EXPECT_EQ(b.hint.HintKind, 1);
    EXPECT_EQ(b.hint.HintNumber, 1);
    ASSERT_EQ(b.hint.HintCountA, 5);
    const int expected[] = {cell("A1"), cell("A5"), cell("D5"), cell("D1"), cell("A1")};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(b.hint.HintListA[size_t(i + 1)], expected[i]) << i;
}

TEST(NiceLoops, DiscontinuitiesOnEveryBoard) {
    struct Case {
        const char* name;
        Position pos;
        int rule;
        const char* log;
        const char* changed;  // the cell that takes or loses the 1
    };
    const Case cases[] = {
        // A1=A2 (row A), A2-C1 (box 1, a weak house: it also holds B3), C1=A1 (column 1):
        // two strong links meet at A1, which takes the 1.
        {"strong", oneDigit(1, {"A1", "A2", "B3", "C1"}), 2,
         "Nice Loops: Rule 2 => X-cycle on candidate 1 from cell A1 through cells A2 C1 and back to cell A1 where the "
         "candidate can be placed.\r\n",
         "A1"},
        // A1=A5 (row A), A5-E5 (column 5), E5=F6 (box 5): F1 sees the start (column 1) and
        // the end (row F), so it loses the 1. Column 1 and row F hold a third 1 each.
        {"weak", oneDigit(1, {"A1", "A5", "E5", "F6", "F1", "J1", "F9"}), 3,
         "Nice Loops: Rule 3 => X-cycle on candidate 1 from cell F1 through cells A1 A5 E5 F6 and back to cell F1 who "
         "looses the candidate as solution.\r\n",
         "F1"},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        for (const bool autosolve : {false, true}) {
            ThreeBoards t(tc.pos);
            t.main.AutoSolveUsed = autosolve;
            t.check.CheckRatedLevel = 7;
            EXPECT_EQ(NiceLoops(t.main, 6), tc.rule);
            EXPECT_EQ(NiceLoops(t.check, 6), tc.rule);
            EXPECT_EQ(NiceLoops(t.gen, 6), tc.rule);
            EXPECT_EQ(t.mainLog.text(), tc.log);
            EXPECT_EQ(t.checkLog.text(), tc.log);
            EXPECT_TRUE(t.sameState());
            const int c = cell(tc.changed);
            if (tc.rule == 2) {
                EXPECT_EQ(t.main.CellValues[size_t(c)], 1);
                EXPECT_EQ(t.check.CheckWorkGrid[size_t(c)], 1);
                EXPECT_EQ(t.gen.SolverValue[size_t(c)], 1);
                // A placement is a move only once the autosolver touched the sudoku.
                EXPECT_EQ(t.main.history.StepNumber, autosolve ? 1 : 0);
            } else {
                EXPECT_FALSE(t.gen.hasCandidate(1, c));
                EXPECT_EQ(t.main.history.StepNumber, 1);
            }
            EXPECT_EQ(t.main.LevelReached, 6);
            EXPECT_EQ(t.check.CheckRatedLevel, 7);  // a higher level stays
        }
    }
}

TEST(NiceLoops, ALoopClosingBeyondPositionTenIsALongLoop) {
    // Twelve conjugate cells of 1 in a ring, each sharing one strong house with the next
    // and none with any other; row F also holds F9, so the link F2-F5 lies in a weak house.
    // From A3 the loop closes at position 12: short loops never get there.
    const Position ring =
        oneDigit(1, {"A3", "H3", "J2", "F2", "F5", "E6", "C6", "C4", "G4", "G7", "B7", "A8", "F9"});
    ThreeBoards shortLoops(ring);
    EXPECT_EQ(NiceLoops(shortLoops.main, 6), 0);
    EXPECT_EQ(NiceLoops(shortLoops.check, 6), 0);
    EXPECT_EQ(NiceLoops(shortLoops.gen, 6), 0);
    EXPECT_EQ(shortLoops.checkLog.text(), "");
    EXPECT_EQ(shortLoops.check.CheckRatedLevel, 0);
    ThreeBoards longLoops(ring);
    EXPECT_EQ(NiceLoops(longLoops.main, 7), 1);
    EXPECT_EQ(NiceLoops(longLoops.check, 7), 1);
    EXPECT_EQ(NiceLoops(longLoops.gen, 7), 1);
    const std::string line =
        "Nice Loops: Rule 1 => X-cycle on candidate 1 from cell A3 through cells H3 J2 F2 F5 E6 C6 C4 G4 G7 B7 A8 and "
        "back to cell A3. Candidate 1 removed from cell(s) F9\r\n";
    EXPECT_EQ(longLoops.mainLog.text(), line);
    EXPECT_EQ(longLoops.checkLog.text(), line);
    EXPECT_TRUE(longLoops.sameState());
    EXPECT_FALSE(longLoops.gen.hasCandidate(1, cell("F9")));
    EXPECT_EQ(longLoops.main.LevelReached, 7);
    EXPECT_EQ(longLoops.check.CheckRatedLevel, 7);
    // The literal search agrees, and the hint records the closing entry as the thirteenth.
    ThreeBoards literal(ring);
    EXPECT_EQ(NiceLoopsLiteral(literal.main, 6), 0);
    EXPECT_EQ(NiceLoopsLiteral(literal.main, 7), 1);
    EXPECT_EQ(literal.mainLog.text(), line);
    MainBoard hint;
    load(hint, ring);
    hint.HintMode = true;
    ASSERT_EQ(NiceLoops(hint, 7), 1);
    EXPECT_EQ(hint.hint.HintCountA, 13);
    EXPECT_EQ(hint.hint.HintListA[12], cell("A8"));
    EXPECT_EQ(hint.hint.HintListA[13], cell("A3"));
}

TEST(NiceLoops, ABoxWhoseTwoHoldersShareARowMakesNoConjugateCells) {
    // Box 1 holds 1 in A1 and A2 only (one row); row A holds four 1s and every column
    // one: the box is strong, yet there is no conjugate cell, hence no start.
    ThreeBoards tb(oneDigit(1, {"A1", "A2", "A5", "A8"}));
    EXPECT_EQ(NiceLoops(tb.main, 7), 0);
}

// --- alternating inference chains ----------------------------------------------------

TEST(AIC, CycleAndStrongDiscontinuityOnEveryBoard) {
    // The Nice Loops example as candidates: A1/1 =row A= A5/1 -column 5- D5/1 =row D= D1/1,
    // back to A1 through column 1. Column 5 also holds G5, so its weak link removes G5's 1.
    for (const int maxLen : {10, 20, 30}) {
        ThreeBoards t(oneDigit(1, {"A1", "A5", "D1", "D5", "G5"}));
        EXPECT_EQ(AIC(t.main, maxLen, 7), 1);
        EXPECT_EQ(AIC(t.check, maxLen, 7), 1);
        EXPECT_EQ(AIC(t.gen, maxLen, 7), 1);
        const std::string line =
            "AIC: Cycle starting with candidate 1 in cell A1 through cells/candidates A5/1 D5/1 D1/1 and back to cell "
            "A1. Removed candidate(s): 1 from cell G5;\r\n";
        EXPECT_EQ(t.mainLog.text(), line);
        EXPECT_EQ(t.checkLog.text(), line);
        EXPECT_TRUE(t.sameState());
        EXPECT_FALSE(t.gen.hasCandidate(1, cell("G5")));
        EXPECT_EQ(t.main.LevelReached, 7);
        EXPECT_EQ(t.check.CheckRatedLevel, 7);
    }
    // A1/1 =row A= A2/1 -box 1- C1/1 =column 1= A1/1: A1 takes the 1, a recorded move only
    // once the autosolver ran.
    for (const bool autosolve : {false, true}) {
        ThreeBoards t(oneDigit(1, {"A1", "A2", "B3", "C1"}));
        t.main.AutoSolveUsed = autosolve;
        EXPECT_EQ(AIC(t.main, 10, 6), 2);
        EXPECT_EQ(AIC(t.check, 10, 6), 2);
        EXPECT_EQ(AIC(t.gen, 10, 6), 2);
        const std::string line =
            "AIC: Strong discontinuity on candidate 1 in cell A1. Chain through cells/candidates A2/1 C1/1 and back to "
            "cell A1 where candidate 1 can be placed.\r\n";
        EXPECT_EQ(t.mainLog.text(), line);
        EXPECT_EQ(t.checkLog.text(), line);
        EXPECT_TRUE(t.sameState());
        EXPECT_EQ(t.main.CellValues[0], 1);
        EXPECT_EQ(t.check.CheckWorkGrid[0], 1);
        EXPECT_EQ(t.gen.SolverValue[0], 1);
        EXPECT_EQ(t.main.history.StepNumber, autosolve ? 1 : 0);
        EXPECT_EQ(t.main.LevelReached, 6);
    }
}

TEST(AIC, WeakDiscontinuityTargetsLieInTheStartCellsRowOnly) {
    // A1=A5 (row A), A5-E5 (column 5), E5=E2 (row E): C2 sees both ends, but through box 1
    // from A1 and through column 2 from E2, so no start has it as a target. Nice Loops,
    // whose targets are the start's peers, takes it.
    const Position columnOnly = oneDigit(1, {"A1", "A5", "E5", "E2", "C2", "B3", "J2"});
    ThreeBoards t(columnOnly);
    for (const int maxLen : {10, 20, 30}) {
        EXPECT_EQ(AIC(t.main, maxLen, 6), 0) << maxLen;
        EXPECT_EQ(AIC(t.check, maxLen, 6), 0) << maxLen;
        EXPECT_EQ(AIC(t.gen, maxLen, 6), 0) << maxLen;
        EXPECT_EQ(AicLiteral(t.main, maxLen, 6), 0) << maxLen;
    }
    EXPECT_EQ(t.checkLog.text(), "");
    EXPECT_EQ(t.check.CheckRatedLevel, 0);
    EXPECT_EQ(NiceLoops(t.main, 6), 3);
    EXPECT_FALSE(t.main.hasCandidate(1, cell("C2")));

    // The same shape transposed: B3 lies in the row of the start B5 (A1 has no row target),
    // so B5/1 E5/1 E1/1 A1/1 removes its 1.
    const Position inRow = oneDigit(1, {"A1", "E1", "E5", "B5", "B3", "C2", "B9"});
    const std::string line =
        "AIC: Weak discontinuity on candidate 1 in cell B3. Chain through cells/candidates B5/1 E5/1 E1/1 A1/1 and back "
        "to cell B3 who looses candidate 1 as solution.\r\n";
    ThreeBoards r(inRow);
    r.check.CheckRatedLevel = 8;
    EXPECT_EQ(AIC(r.main, 10, 6), 3);
    EXPECT_EQ(AIC(r.check, 10, 6), 3);
    EXPECT_EQ(AIC(r.gen, 10, 6), 3);
    EXPECT_EQ(r.mainLog.text(), line);
    EXPECT_EQ(r.checkLog.text(), line);
    EXPECT_TRUE(r.sameState());
    EXPECT_FALSE(r.gen.hasCandidate(1, cell("B3")));
    EXPECT_EQ(r.main.history.StepNumber, 1);
    EXPECT_EQ(r.main.LevelReached, 6);
    EXPECT_EQ(r.check.CheckRatedLevel, 8);
    MainBoard hint;
    load(hint, inRow);
    hint.HintMode = true;
    ASSERT_EQ(AIC(hint, 10, 6), 3);
    EXPECT_EQ(hint.hint.HintTechnique, 31);
    EXPECT_EQ(hint.hint.HintKind, 3);
    ASSERT_EQ(hint.hint.HintCountA, 5);
    EXPECT_EQ(hint.hint.HintCountB, 5);
    const int cells[] = {cell("B5"), cell("E5"), cell("E1"), cell("A1"), cell("B3")};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(hint.hint.HintListA[size_t(i + 1)], cells[i]) << i;
        EXPECT_EQ(hint.hint.HintListB[size_t(i + 1)], 1) << i;
    }
    EXPECT_EQ(masksOf(hint), inRow.masks);
    EXPECT_EQ(hint.LevelReached, 0);

    // On the main and the checker's boards a given is no bi-value or multi-valued cell, even
    // with no digit in it and candidates shown: B5 is no start, and nothing else finds. The
    // generator asks its placed digit only.
    ThreeBoards g(inRow);
    g.main.Givens[size_t(cell("B5"))] = 7;
    g.check.CheckRecord.Givens[size_t(cell("B5"))] = 7;
    g.gen.SolverGivens[size_t(cell("B5"))] = 7;
    EXPECT_EQ(AIC(g.main, 10, 6), 0);
    EXPECT_EQ(AicLiteral(g.main, 10, 6), 0);
    EXPECT_EQ(AIC(g.check, 10, 6), 0);
    EXPECT_EQ(g.checkLog.text(), "");
    EXPECT_EQ(AIC(g.gen, 10, 6), 3);
    EXPECT_FALSE(g.gen.hasCandidate(1, cell("B3")));
}

// --- Forcing chains -------------------------------------------------------------------

TEST(Forcing, HintModeRaisesTheLevelAndChangesNothing) {
    // A position of the shared lists whose first step beyond subsets is a forcing chain.
    const auto puzzles = readPuzzles("hard-300.txt");
    int checked = 0;
    for (const auto& p : puzzles) {
        MainBoard b;
        b.layOut(parseGrid(p.puzzle));
        for (int step = 0; step < 200 && checked < 3; ++step) {
            MainBoard probe = b;
            probe.HintMode = true;
            if (Forcing(probe)) {
                EXPECT_EQ(probe.CandidateMask, b.CandidateMask);
                EXPECT_EQ(probe.history.StepNumber, b.history.StepNumber);
                EXPECT_EQ(probe.LevelReached, 7);
                EXPECT_TRUE(probe.hint.HintTechnique == 35 || probe.hint.HintTechnique == 36);
                ++checked;
                break;
            }
            bool any = climb<MainBoard>(LadderOrder::Index, nullptr, nullptr,
                                        [&](const Rung<MainBoard>& r) { return r.fn(b).found; });
            if (!any) break;
        }
        if (checked >= 3) break;
    }
    EXPECT_EQ(checked, 3);
}

// Worked forcing chains on an otherwise open board (a cell or a unit with many
// alternatives agrees on nothing): the line, the removals on the three boards, the level,
// and the hint record with the board left alone.
TEST(Forcing, WorkedFindsOnEveryBoard) {
    struct Case {
        const char* name;
        Position pos;
        const char* removed;  // cell:digit, ascending
        const char* log;
        HintExpect hint;
    };
    // A1 {1,2}, B2 {1,5}, C1 {2,5}: either way 5 lands in B2 or C1, so C3 loses its 5.
    // The rest of box 1 holds none of 1, 2, 5 (they would agree earlier).
    Position fromCell = blank();
    fromCell.only(cellAt("A1"), "12").only(cellAt("B2"), "15").only(cellAt("C1"), "25");
    drop(fromCell, 1, "A2 A3 B1 B3 C2 C3");
    drop(fromCell, 2, "A2 A3 B1 B3 C2 C3");
    drop(fromCell, 5, "A2 A3 B1 B3 C2");
    // B5 and C5 {2,3}: 2 leaves A5 either way (directly, or after C5 takes it), so A1 is
    // row A's last 2 and keeps nothing else.
    Position placed = blank();
    placed.only(cellAt("A1"), "279").only(cellAt("B5"), "23").only(cellAt("C5"), "23");
    drop(placed, 2, "A2 A3 A4 A6 A7 A8 A9");
    // Row A holds 1 in A1 and A2 only: either way box 1's B3 loses it.
    Position inRow = blank();
    drop(inRow, 1, "A3 A4 A5 A6 A7 A8 A9 B1 B2 C1 C2");
    // Box 5 holds 4 in E4 and E5 only and row E in E4, E5, E8: whichever cell of column 4
    // takes the 4, E8 loses it (E4 directly, otherwise through E5, box 5's last 4).
    Position inColumn = blank();
    drop(inColumn, 4, "D4 D5 D6 E6 F4 F5 F6 E1 E2 E3 E7 E9");
    const Case cases[] = {
        {"from a cell, false in every branch", fromCell, "C3:5",
         "Forcing Chain from cell A1. Removed candidate 5 from cell C3.\r\n",
         HintExpect(35, -2, 5, -1, -1, cellAt("A1"), cellAt("C3"), {})},
        {"from a cell, true in every branch", placed, "A1:7 A1:9",
         "Forcing Chain from cell B5. Removed candidate(s) 7, 9 from cell A1.\r\n",
         HintExpect(35, 2, 2, -1, -1, cellAt("B5"), cellAt("A1"), {})},
        {"from a row", inRow, "B3:1", "Forcing Chain from candidate 1 in row A. Removed candidate 1 from cell B3.\r\n",
         HintExpect(36, 1, 1, 0, -1, cellAt("B3"), 1, {}, -2)},
        {"from a column", inColumn, "E8:4",
         "Forcing Chain from candidate 4 in column 4. Removed candidate 4 from cell E8.\r\n",
         HintExpect(36, 2, 4, -1, 3, cellAt("E8"), 4, {}, -7)},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        ThreeBoards t(tc.pos);
        const ThreeBoards before(tc.pos);
        t.check.CheckRatedLevel = 6;
        ASSERT_TRUE(Forcing(t.main));
        ASSERT_TRUE(Forcing(t.check));
        ASSERT_TRUE(Forcing(t.gen));
        EXPECT_EQ(removedBetween(before.main, t.main), tc.removed);
        EXPECT_TRUE(t.sameState());
        EXPECT_EQ(valuesOf(t.main), valuesOf(before.main));  // nothing is placed
        EXPECT_EQ(t.mainLog.text(), tc.log);
        EXPECT_EQ(t.checkLog.text(), tc.log);
        EXPECT_EQ(t.main.LevelReached, 7);
        EXPECT_EQ(t.check.CheckRatedLevel, 7);
        EXPECT_EQ(t.main.history.StepNumber, int(std::count(tc.removed, tc.removed + strlen(tc.removed), ':')));

        ThreeBoards hint(tc.pos);
        hint.main.HintMode = true;
        hint.main.hint.HintListA[1] = 77;  // lists are not written
        ASSERT_TRUE(Forcing(hint.main));
        expectHint(hint.main.hint, tc.hint);
        EXPECT_EQ(hint.main.hint.HintListA[1], 77);
        EXPECT_EQ(masksOf(hint.main), masksOf(before.main));
        EXPECT_EQ(hint.mainLog.text(), "");
        EXPECT_EQ(hint.main.LevelReached, 7);
        EXPECT_EQ(hint.main.history.StepNumber, 0);
    }
}

// --- hint lists -----------------------------------------------------------------------

TEST(ChainHintLists, APathLongerThanTheListKeepsItsFirstEntriesAndItsEnd) {
    HintRecord h;
    chains::recordPath(h.HintListA, h.HintCountA, 60, [](int i) { return i; });
    EXPECT_EQ(h.HintCountA, 50);
    EXPECT_EQ(h.HintListA[49], 48);
    EXPECT_EQ(h.HintListA[50], 59);
    chains::recordPath(h.HintListB, h.HintCountB, 3, [](int i) { return 10 + i; });
    EXPECT_EQ(h.HintCountB, 3);
    EXPECT_EQ(h.HintListB[3], 12);
}

// --- hint mode and the applied find agree ------------------------------------------------

std::string names(const HintRecord& h, int from, int to, bool withDigits) {
    std::string s;
    for (int i = from; i <= to; ++i) {
        s += " " + cellName(h.HintListA[size_t(i)]);
        if (withDigits) s += "/" + digitText(h.HintListB[size_t(i)]);
    }
    return s;
}

// The line a find applied outside hint mode must start with, from its hint record.
std::string expectedLine(const HintRecord& h) {
    const int n = h.HintCountA;
    switch (h.HintTechnique) {
        case 18:
            return "XY-Chain: X=" + cellName(h.HintListA[1]) + " Y=" + cellName(h.HintListA[size_t(n)]) +
                   " => Candidate " + digitText(h.HintNumber) + " removed from cell(s) ";
        case 28: {
            const int start = h.HintKind == 3 ? h.HintListA[size_t(n)] : h.HintListA[1];
            std::string s = "Nice Loops: Rule " + digitText(h.HintKind) + " => X-cycle on candidate " +
                            digitText(h.HintNumber) + " from cell " + cellName(start) + " through cells";
            s += h.HintKind == 3 ? names(h, 1, n - 1, false) : names(h, 2, n - 1, false);
            s += " and back to cell " + cellName(start);
            if (h.HintKind == 1) return s + ". Candidate " + digitText(h.HintNumber) + " removed from cell(s) ";
            if (h.HintKind == 2) return s + " where the candidate can be placed.\r\n";
            return s + " who looses the candidate as solution.\r\n";
        }
        case 31: {
            const int S = h.HintListA[1], d = h.HintListB[1];
            if (h.HintKind == 1)
                return "AIC: Cycle starting with candidate " + digitText(d) + " in cell " + cellName(S) +
                       " through cells/candidates" + names(h, 2, n - 1, true) + " and back to cell " + cellName(S) +
                       ". Removed candidate(s): ";
            if (h.HintKind == 2)
                return "AIC: Strong discontinuity on candidate " + digitText(d) + " in cell " + cellName(S) +
                       ". Chain through cells/candidates" + names(h, 2, n - 1, true) + " and back to cell " +
                       cellName(S) + " where candidate " + digitText(d) + " can be placed.\r\n";
            const int T = h.HintListA[size_t(n)], t = h.HintListB[size_t(n)];
            return "AIC: Weak discontinuity on candidate " + digitText(t) + " in cell " + cellName(T) +
                   ". Chain through cells/candidates" + names(h, 1, n - 1, true) + " and back to cell " + cellName(T) +
                   " who looses candidate " + digitText(t) + " as solution.\r\n";
        }
        case 35:
            return "Forcing Chain from cell " + cellName(h.HintCell) + ". Removed " +
                   (h.HintKind < 0 ? "candidate " + digitText(h.HintNumber) + " from cell " + cellName(h.HintCountA) + ".\r\n"
                                   : std::string("candidate(s) "));
        case 36: {
            std::string unit = h.HintKind == 1   ? std::string(" in row ") + rowLetter(h.HintRow)
                               : h.HintKind == 2 ? " in column " + digitText(h.HintCol + 1)
                                                 : " in box " + digitText(h.HintRow + 1);
            return "Forcing Chain from candidate " + digitText(h.HintCountA) + unit + ". Removed " +
                   (h.HintCountB < 0 ? "candidate " + digitText(h.HintNumber) + " from cell " + cellName(h.HintCell) + ".\r\n"
                                     : std::string("candidate(s) "));
        }
        default:
            return "?";
    }
}

TEST(Chains, HintRecordsMatchTheAppliedFinds) {
    // Walk the shared puzzles with the index-order ladder; wherever a chain technique is the
    // first find, its hint record predicts the line the applied find writes, the removed
    // target and the rating, and the three boards apply it alike.
    std::map<int, int> seen;  // technique number -> finds
    auto puzzles = readPuzzles("hard-300.txt");
    puzzles.resize(120);
    for (const auto& p : puzzles) {
        SCOPED_TRACE(p.puzzle);
        ThreeBoards tb(Position::fromGivens(p.puzzle));
        for (int step = 0; step < 400; ++step) {
            // Singles to their closure on each board (the checker may take them in another order).
            while (HiddenSingle(tb.main) || NakedSingle(tb.main)) {
            }
            while (HiddenSingle(tb.check) || NakedSingle(tb.check)) {
            }
            while (HiddenSingle(tb.gen) || NakedSingle(tb.gen)) {
            }
            ASSERT_TRUE(tb.sameState());
            const auto& sm = LogicSteps<MainBoard>();
            const auto& sc = LogicSteps<CheckBoard>();
            const auto& sg = LogicSteps<GenBoard>();
            size_t i = 0;
            MainBoard probe = tb.main;
            probe.HintMode = true;
            probe.log = nullptr;
            for (; i < sm.size(); ++i)
                if (sm[i].index > 4 && sm[i].fn(probe).found) break;
            if (i == sm.size()) break;
            const int tn = probe.hint.HintTechnique;
            const bool chain = tn == 18 || tn == 28 || tn == 31 || tn == 35 || tn == 36;
            const size_t before = tb.mainLog.text().size();
            ASSERT_TRUE(sm[i].fn(tb.main).found);
            ASSERT_TRUE(sc[i].fn(tb.check).found);
            ASSERT_TRUE(sg[i].fn(tb.gen).found);
            ASSERT_TRUE(tb.sameState()) << "step index " << sm[i].index;
            if (!chain) continue;
            const HintRecord& h = probe.hint;
            ++seen[tn];
            const std::string line = tb.mainLog.text().substr(before);
            const std::string want = expectedLine(h);
            EXPECT_EQ(line.substr(0, want.size()), want) << "index " << sm[i].index;
            EXPECT_EQ(line.substr(line.size() - 2), "\r\n");
            EXPECT_GE(tb.main.LevelReached, techniqueRow(sm[i].index).level);
        }
    }
    // (XY-Chains are met on these walks only when nothing before them finds; the worked
    // positions above cover them.)
    for (int t : {28, 31, 35})
        EXPECT_GT(seen[t], 0) << "no find of technique number " << t;
    EXPECT_EQ(seen.count(19), 0u);
}

}  // namespace

namespace {

// --- the fast alternating inference chain search against the literal one ----------------

// Positions where the ladder has nothing below the chains: the shared puzzles walked with
// the index-order ladder, every position whose first find is a chain technique or none.
std::vector<Position> chainPositions(const char* file, size_t puzzleCount) {
    std::vector<Position> out;
    auto puzzles = readPuzzles(file);
    if (puzzles.size() > puzzleCount) puzzles.resize(puzzleCount);
    for (const auto& p : puzzles) {
        MainBoard b;
        b.layOut(parseGrid(p.puzzle));
        for (int step = 0; step < 400; ++step) {
            bool taken = false;
            const bool any = climb<MainBoard>(LadderOrder::Index, nullptr, nullptr, [&](const Rung<MainBoard>& r) {
                if (r.index >= 28 && !taken) {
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

TEST(AicSearch, TheFastSearchMakesTheLiteralFindOnEveryBoard) {
    std::vector<Position> positions = chainPositions("hard-300.txt", 40);
    const std::vector<Position> hardest = chainPositions("hardest.txt", 14);
    positions.insert(positions.end(), hardest.begin(), hardest.end());
    ASSERT_GE(positions.size(), 200u) << positions.size();
    struct Counts {
        int kinds[4] = {};
    } counts;
    RecordProperty("positions", int(positions.size()));
    struct CountingHost : MainHost {
        int yields = 0;
        void yield() override { ++yields; }
    };
    for (size_t k = 0; k < positions.size(); ++k) {
        SCOPED_TRACE("position " + std::to_string(k));
        for (const auto& [maxLen, level] : {std::pair{10, 6}, {20, 7}, {30, 8}}) {
            // Main board in hint mode: the same record after the same passes.
            MainBoard hl, hf;
            CountingHost cl, cf;
            load(hl, positions[k]);
            load(hf, positions[k]);
            hl.host = &cl;
            hf.host = &cf;
            hl.HintMode = hf.HintMode = true;
            const int rl = AicLiteral(hl, maxLen, level);
            ASSERT_EQ(AIC(hf, maxLen, level), rl) << maxLen;
            ASSERT_EQ(hf.hint, hl.hint) << maxLen;
            ASSERT_EQ(cf.yields, cl.yields) << "one yield per pass";
            ++counts.kinds[rl];
            if (rl == 0) continue;
            // A find applied on the three boards: the same changes and log lines.
            ThreeBoards a(positions[k]), f(positions[k]);
            ASSERT_EQ(AicLiteral(a.main, maxLen, level), rl);
            ASSERT_EQ(AIC(f.main, maxLen, level), rl);
            ASSERT_EQ(AicLiteral(a.check, maxLen, level), rl);
            ASSERT_EQ(AIC(f.check, maxLen, level), rl);
            ASSERT_EQ(AicLiteral(a.gen, maxLen, level), rl);
            ASSERT_EQ(AIC(f.gen, maxLen, level), rl);
            ASSERT_EQ(f.mainLog.text(), a.mainLog.text());
            ASSERT_EQ(f.checkLog.text(), a.checkLog.text());
            ASSERT_TRUE(f.sameState());
            ASSERT_EQ(masksOf(f.main), masksOf(a.main));
            ASSERT_EQ(valuesOf(f.main), valuesOf(a.main));
            ASSERT_EQ(f.main.history.StepNumber, a.main.history.StepNumber);
        }
    }
    // The positions hold every kind of find and positions without one.
    for (int kind = 0; kind <= 3; ++kind) EXPECT_GT(counts.kinds[kind], 0) << "kind " << kind;
}

}  // namespace

namespace {

// --- the fast Nice Loops search against the literal one ----------------------------------

TEST(NiceLoopsSearch, TheFastSearchMakesTheLiteralFindOnEveryBoard) {
    std::vector<Position> positions = hardPositionsReaching(40, int(TechniqueIndex::ShortNiceLoops));
    ASSERT_GE(positions.size(), 200u) << positions.size();
    // The ladder's positions hold no placement (rule 2): the 1s of row A (A1 A2) and of
    // column 1 (A1 C1) are strong, box 1 weak, so A1 A2 C1 closes on A1 by two strong links.
    positions.push_back(oneDigit(1, {"A1", "A2", "B3", "C1"}));
    // With the fish before them they meet no continuous loop (rule 1) either: the loop
    // A1 A5 D5 D1 of the worked example.
    positions.push_back(oneDigit(1, {"A1", "A5", "D1", "D5", "G5"}));
    RecordProperty("positions", int(positions.size()));
    int rules[2][4] = {};
    for (size_t k = 0; k < positions.size(); ++k) {
        SCOPED_TRACE("position " + std::to_string(k));
        for (const int level : {6, 7}) {
            const int rule = expectSameFind(
                positions[k], [&](auto& b) { return NiceLoopsLiteral(b, level); },
                [&](auto& b) { return NiceLoops(b, level); });
            ++rules[level - 6][rule];
        }
        if (HasFailure()) return;
    }
    // Short and long loops: every rule is met, and positions without a loop.
    for (int level = 0; level < 2; ++level)
        for (int rule = 0; rule <= 3; ++rule) EXPECT_GT(rules[level][rule], 0) << "level " << level + 6 << " rule " << rule;
}

}  // namespace
