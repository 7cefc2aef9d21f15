// Pointing pairs and box-line reduction on the three boards, and the four
// level 1-2 techniques together over real puzzles.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "board_fixture.h"
#include "techniques/intersections/intersections.h"
#include "techniques/singles/singles.h"

using namespace kvr;
using kvrtest::Position;
using kvrtest::ThreeBoards;

namespace {

constexpr auto at = kvrtest::cellAt;
using kvrtest::blank;
using kvrtest::drop;

struct RemovalCase {
    const char* name;
    Position pos;
    int digit;
    const char* removed;  // cells that lose the digit, ascending
    const char* line;     // the solve-log line of the main and the checker's boards
};

// Runs one finder on the three boards and checks that each removes exactly the
// expected candidates, logs the line (main and checker) and rates level 2.
template <class Finder> void expectRemovals(const RemovalCase& tc, Finder finder) {
    SCOPED_TRACE(tc.name);
    ThreeBoards t(tc.pos);
    const ThreeBoards before(tc.pos);
    EXPECT_TRUE(finder(t.main));
    EXPECT_TRUE(finder(t.check));
    EXPECT_TRUE(finder(t.gen));

    std::string lost;
    std::vector<int> lostCells;
    for (int c = 0; c < 81; ++c) {
        const int gone = before.main.CandidateMask[size_t(c)] & ~t.main.CandidateMask[size_t(c)];
        if (!gone) continue;
        EXPECT_EQ(gone, 1 << (tc.digit - 1)) << "cell " << cellName(c);
        if (!lost.empty()) lost += ' ';
        lost += cellName(c);
        lostCells.push_back(c);
    }
    EXPECT_EQ(lost, tc.removed);
    EXPECT_EQ(kvrtest::valuesOf(t.main), kvrtest::valuesOf(before.main));
    EXPECT_TRUE(t.sameState()) << "the boards differ";

    EXPECT_EQ(t.mainLog.text(), tc.line);
    EXPECT_EQ(t.checkLog.text(), tc.line);
    EXPECT_EQ(t.main.LevelReached, 2);
    EXPECT_EQ(t.check.CheckRatedLevel, 2);

    // Each removal on the main board is its own move step, in ascending cell order.
    ASSERT_EQ(t.main.history.StepNumber, int(lostCells.size()));
    for (size_t i = 0; i < lostCells.size(); ++i) {
        const MoveStep& s = t.main.history.at(int(i) + 1);
        EXPECT_EQ(s.UndoAction, -tc.digit);
        EXPECT_EQ(s.UndoCell, lostCells[i]);
        EXPECT_EQ(s.UndoCellMask, 1 << (tc.digit - 1));
    }
}

std::vector<RemovalCase> pointingCases() {
    std::vector<RemovalCase> cases;
    {
        Position p = blank();
        drop(p, 3, "D4 D5 D6 F4 F5 F6 E2 E3 E7 E8");
        cases.push_back({"middle row of the centre box", p, 3, "E1 E9",
                         "Pointing Pair: Row E => Removed candidate 3 from cell(s)  E1 E9\r\n"});
    }
    {
        Position p = blank();
        drop(p, 7, "A7 A8 B7 B8 C7 C8 E9 F9 H9");
        cases.push_back({"right column of the top right box", p, 7, "D9 G9 J9",
                         "Pointing Pair: Column 9 => Removed candidate 7 from cell(s)  D9 G9 J9\r\n"});
    }
    {
        // One candidate cell, C2: its row is tried first.
        Position p = blank();
        drop(p, 6, "A1 A2 A3 B1 B2 B3 C1 C3");
        cases.push_back({"single cell, by its row", p, 6, "C4 C5 C6 C7 C8 C9",
                         "Pointing Pair: Row C => Removed candidate 6 from cell(s)  C4 C5 C6 C7 C8 C9\r\n"});
        // Row C outside the box is already free of 6: its column takes over.
        drop(p, 6, "C4 C5 C6 C7 C8 C9");
        cases.push_back({"single cell, by its column", p, 6, "D2 E2 F2 G2 H2 J2",
                         "Pointing Pair: Column 2 => Removed candidate 6 from cell(s)  D2 E2 F2 G2 H2 J2\r\n"});
    }
    {
        // Digit 2 in row J of box 8 and digit 1 in row E of box 4: the smaller digit goes first.
        Position p = blank();
        drop(p, 2, "G7 G8 G9 H7 H8 H9");
        drop(p, 1, "D4 D5 D6 F4 F5 F6");
        cases.push_back({"digit order before box order", p, 1, "E1 E2 E3 E7 E8 E9",
                         "Pointing Pair: Row E => Removed candidate 1 from cell(s)  E1 E2 E3 E7 E8 E9\r\n"});
    }
    return cases;
}

std::vector<RemovalCase> boxLineCases() {
    std::vector<RemovalCase> cases;
    {
        Position p = blank();
        drop(p, 4, "B1 B2 B3 B4 B5 B6 B8 A7 A9 C7 C8");
        cases.push_back({"row B in the top right box", p, 4, "A8 C9",
                         "Box Line Reduction: Row B => Removed candidate 4 from cell(s)  A8 C9\r\n"});
    }
    {
        Position p = blank();
        drop(p, 6, "A5 B5 C5 E5 G5 H5 J5 D4 D6 F4 F6");
        cases.push_back({"column 5 in the centre box", p, 6, "E4 E6",
                         "Box Line Reduction: Column 5 => Removed candidate 6 from cell(s)  E4 E6\r\n"});
    }
    {
        // Column 1 holds 1 only in A1 and B1; row J holds 9 only in J1 and J2: rows go first.
        Position p = blank();
        drop(p, 1, "C1 D1 E1 F1 G1 H1 J1");
        drop(p, 9, "J3 J4 J5 J6 J7 J8 J9");
        cases.push_back({"row pattern before column pattern", p, 9, "G1 G2 G3 H1 H2 H3",
                         "Box Line Reduction: Row J => Removed candidate 9 from cell(s)  G1 G2 G3 H1 H2 H3\r\n"});
    }
    {
        Position p = blank();
        drop(p, 8, "A1 A2 A3 A4 A6 A7 A8 A9");
        cases.push_back({"single cell in a row", p, 8, "B4 B5 B6 C4 C5 C6",
                         "Box Line Reduction: Row A => Removed candidate 8 from cell(s)  B4 B5 B6 C4 C5 C6\r\n"});
    }
    return cases;
}

TEST(PointingPair, ThreeBoardsRemoveTheSameCandidatesAndLogTheSameLine) {
    for (const RemovalCase& tc : pointingCases()) expectRemovals(tc, [](auto& b) { return PointingPair(b); });
}

TEST(BoxLine, ThreeBoardsRemoveTheSameCandidatesAndLogTheSameLine) {
    for (const RemovalCase& tc : boxLineCases()) expectRemovals(tc, [](auto& b) { return BoxLine(b); });
}

TEST(Intersections, PatternsWithNothingToRemoveAreNoFind) {
    // Digit 5 of the top left box lies only in row A, and row A holds no other 5:
    // a pointing pair and a box-line pattern at once, both with nothing to remove.
    Position idle = blank();
    drop(idle, 5, "B1 B2 B3 C1 C2 C3 A4 A5 A6 A7 A8 A9");
    for (const Position& p : {blank(), idle}) {
        ThreeBoards t(p);
        const ThreeBoards before(p);
        EXPECT_FALSE(PointingPair(t.main));
        EXPECT_FALSE(BoxLine(t.main));
        EXPECT_FALSE(PointingPair(t.check));
        EXPECT_FALSE(BoxLine(t.check));
        EXPECT_FALSE(PointingPair(t.gen));
        EXPECT_FALSE(BoxLine(t.gen));
        EXPECT_EQ(kvrtest::masksOf(t.main), kvrtest::masksOf(before.main));
        EXPECT_TRUE(t.sameState());
        EXPECT_EQ(t.mainLog.text(), "");
        EXPECT_EQ(t.checkLog.text(), "");
        EXPECT_EQ(t.main.history.StepNumber, 0);
        EXPECT_EQ(t.main.LevelReached, 0);
        EXPECT_EQ(t.check.CheckRatedLevel, 0);
    }
}

TEST(Intersections, RemoversRejectArgumentsOutsideTheirRange) {
    ThreeBoards t(blank());
    EXPECT_FALSE(removePointing(t.main, 5, 0, 6));
    EXPECT_FALSE(removePointing(t.main, 5, 0, -1));
    EXPECT_FALSE(removePointing(t.main, 5, 1, 0));  // not the first cell of a box
    EXPECT_FALSE(removePointing(t.check, 0, 0, 0));
    EXPECT_FALSE(removeBoxLine(t.main, 5, 0, 0, 3));
    EXPECT_FALSE(removeBoxLine(t.main, 5, 9, 0, 1));
    EXPECT_FALSE(removeBoxLine(t.gen, 5, 0, 3, 2));
    EXPECT_TRUE(t.sameState());
    EXPECT_EQ(kvrtest::masksOf(t.main), kvrtest::masksOf(ThreeBoards(blank()).main));
    EXPECT_EQ(t.mainLog.text(), "");
}

TEST(Intersections, HintModeFillsTheRecordAndChangesNothingElse) {
    struct HintCase {
        const char* name;
        Position pos;
        bool pointing;
        int row, col, cell, kind, number, technique;  // expected record; 77 = kept from before
    };
    const std::vector<RemovalCase> pp = pointingCases(), bl = boxLineCases();
    const HintCase cases[] = {
        {"pointing, row", pp[0].pos, true, 77, 77, 30, 1, 3, 3},
        {"pointing, column", pp[1].pos, true, 77, 77, 6, 5, 7, 3},
        {"pointing, first pattern that removes", pp[3].pos, true, 77, 77, 0, 4, 6, 3},
        {"box-line, row", bl[0].pos, false, 1, 77, 2, 1, 4, 4},
        {"box-line, column", bl[1].pos, false, 77, 4, 1, 2, 6, 4},
    };
    for (const HintCase& tc : cases) {
        SCOPED_TRACE(tc.name);
        ThreeBoards t(tc.pos);
        MainBoard& b = t.main;
        HintRecord old;
        old.HintRow = old.HintCol = old.HintCell = old.HintKind = old.HintNumber = old.HintTechnique = 77;
        HintRecord::push(old.HintListA, old.HintCountA, 12);
        HintRecord::push(old.HintListB, old.HintCountB, 3);
        b.hint = old;
        b.HintMode = true;
        b.LevelReached = 1;
        const auto masks = b.CandidateMask;

        EXPECT_TRUE(tc.pointing ? PointingPair(b) : BoxLine(b));

        HintRecord want = old;
        want.HintRow = tc.row;
        want.HintCol = tc.col;
        want.HintCell = tc.cell;
        want.HintKind = tc.kind;
        want.HintNumber = tc.number;
        want.HintTechnique = tc.technique;
        EXPECT_EQ(b.hint, want);
        EXPECT_EQ(b.CandidateMask, masks);
        EXPECT_EQ(b.history.StepNumber, 0);
        EXPECT_EQ(t.mainLog.text(), "");
        EXPECT_EQ(b.LevelReached, 1);
    }
}

// --- the four techniques as a ladder, over real puzzles ---

// Hidden single, naked single, pointing pair, box-line reduction; the number of the rung that found, 0 for none.
template <class B> int ladderStep(B& b) {
    if (HiddenSingle(b)) return 1;
    if (NakedSingle(b)) return 2;
    if (PointingPair(b)) return 3;
    if (BoxLine(b)) return 4;
    return 0;
}

// Every placed digit is the solution's, every empty cell still has its solution digit as a candidate.
template <class B> ::testing::AssertionResult sound(const B& b, const std::array<uint8_t, 81>& solution) {
    for (int c = 0; c < 81; ++c) {
        const int v = b.value(c), s = solution[size_t(c)];
        if (v != 0 && v != s) return ::testing::AssertionFailure() << cellName(c) << " holds " << v;
        if (v == 0 && !b.hasCandidate(s, c)) return ::testing::AssertionFailure() << cellName(c) << " lost " << s;
    }
    return ::testing::AssertionSuccess();
}

TEST(Intersections, LadderOverRealPuzzlesIsSoundAndTheBoardsAgree) {
    std::ifstream in(std::string(KVR_DATA_DIR) + "/random-2000.txt");
    ASSERT_TRUE(in) << "random-2000.txt not found";
    std::string puzzle, answer;
    int puzzles = 0, solved = 0, intersectionSteps = 0;
    while (in >> puzzle >> answer) {
        ++puzzles;
        SCOPED_TRACE(puzzle);
        const auto solution = kvrtest::parseGrid(answer);
        ThreeBoards t(Position::fromGivens(puzzle));

        // The main and the generator's boards move in lockstep.
        for (int steps = 0; steps < 1000; ++steps) {
            const int rung = ladderStep(t.main);
            ASSERT_EQ(ladderStep(t.gen), rung);
            ASSERT_EQ(kvrtest::masksOf(t.main), kvrtest::masksOf(t.gen));
            ASSERT_EQ(kvrtest::valuesOf(t.main), kvrtest::valuesOf(t.gen));
            ASSERT_TRUE(sound(t.main, solution));
            if (rung == 0) break;
            if (rung >= 3) ++intersectionSteps;
        }
        // The checker may take its singles in another order but reaches the same board.
        for (int steps = 0; steps < 1000; ++steps) {
            const int rung = ladderStep(t.check);
            ASSERT_TRUE(sound(t.check, solution));
            if (rung == 0) break;
        }
        ASSERT_TRUE(t.sameState());
        if (kvrtest::valuesOf(t.main) == solution) ++solved;
    }
    EXPECT_EQ(puzzles, 2000);
    EXPECT_GT(solved, 0);
    EXPECT_GT(intersectionSteps, 0);
}

}  // namespace
