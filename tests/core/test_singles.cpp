// Hidden and naked singles on the three boards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/geometry.h"
#include "board_fixture.h"
#include "techniques/singles/singles.h"

using namespace kvr;
using kvrtest::Position;
using kvrtest::ThreeBoards;

namespace {

constexpr auto at = kvrtest::cellAt;
using kvrtest::blank;
using kvrtest::drop;

// What a ladder does with singles: the hidden single first, the naked single next.
// Returns 'H', 'N' or '-' for the finder that found.
template <class B> char firstSingle(B& b) {
    if (HiddenSingle(b)) return 'H';
    if (NakedSingle(b)) return 'N';
    return '-';
}

template <class B> std::vector<int> placedCells(const B& before, const B& after) {
    std::vector<int> cells;
    for (int c = 0; c < 81; ++c)
        if (before.value(c) != after.value(c)) cells.push_back(c);
    return cells;
}

struct SingleCase {
    const char* name;
    Position pos;
    const char* cell;
    int digit;
    char mainFinder;  // on the main and the generator's boards
    char checkFinder;
    const char* mainLine;
    const char* checkLine;  // nullptr: the same as mainLine
};

std::vector<SingleCase> singleCases() {
    std::vector<SingleCase> cases;
    {
        // E5 holds only 7 and is the only place of 7 in its box.
        Position p = blank();
        p.only(at("E5"), "7");
        drop(p, 7, "D4 D5 D6 E4 E6 F4 F5 F6");
        cases.push_back({"one candidate, only place in box", p, "E5", 7, 'N', 'H',
                         "Naked Single 7 at cell E5\r\n", "Hidden Single 7 in box at cell E5\r\n"});
    }
    {
        // 3 only at J9 in the bottom right box, 2 only at A1 in row A: the box comes first.
        Position p = blank();
        drop(p, 3, "G7 G8 G9 H7 H8 H9 J7 J8");
        drop(p, 2, "A2 A3 A4 A5 A6 A7 A8 A9");
        cases.push_back({"box before row", p, "J9", 3, 'H', 'H', "Hidden Single 3 in box at cell J9\r\n", nullptr});
    }
    {
        // In the top left box 6 has its only place at A1 and 4 at C3: the smaller digit wins.
        Position p = blank();
        drop(p, 6, "A2 A3 B1 B2 B3 C1 C2 C3");
        drop(p, 4, "A1 A2 A3 B1 B2 B3 C1 C2");
        cases.push_back({"smallest digit of the house", p, "C3", 4, 'H', 'H',
                         "Hidden Single 4 in box at cell C3\r\n", nullptr});
    }
    {
        Position p = blank();
        drop(p, 2, "A2 A3 A4 A5 A6 A7 A8 A9");
        cases.push_back({"row", p, "A1", 2, 'H', 'H', "Hidden Single 2 in row at cell A1\r\n", nullptr});
    }
    {
        Position p = blank();
        drop(p, 9, "A5 B5 C5 D5 E5 F5 G5 H5");
        cases.push_back({"column", p, "J5", 9, 'H', 'H', "Hidden Single 9 in column at cell J5\r\n", nullptr});
    }
    {
        // Two naked singles that are no hidden singles: the first cell is taken.
        Position p = blank();
        p.only(at("H8"), "1");
        p.only(at("B2"), "5");
        cases.push_back({"first naked single", p, "B2", 5, 'N', 'N', "Naked Single 5 at cell B2\r\n", nullptr});
    }
    return cases;
}

TEST(Singles, ThreeBoardsPlaceTheSameDigitAndLogTheirLine) {
    for (const SingleCase& tc : singleCases()) {
        SCOPED_TRACE(tc.name);
        ThreeBoards t(tc.pos);
        const ThreeBoards before(tc.pos);

        EXPECT_EQ(firstSingle(t.main), tc.mainFinder);
        EXPECT_EQ(firstSingle(t.gen), tc.mainFinder);
        EXPECT_EQ(firstSingle(t.check), tc.checkFinder);

        const std::vector<int> one{at(tc.cell)};
        EXPECT_EQ(placedCells(before.main, t.main), one);
        EXPECT_EQ(t.main.CellValues[size_t(at(tc.cell))], tc.digit);
        EXPECT_EQ(t.main.Caption[size_t(at(tc.cell))], tc.digit);
        EXPECT_TRUE(t.sameState()) << "the boards differ after the single";

        EXPECT_EQ(t.mainLog.text(), tc.mainLine);
        EXPECT_EQ(t.checkLog.text(), tc.checkLine ? tc.checkLine : tc.mainLine);
        EXPECT_EQ(t.main.LevelReached, 1);
        EXPECT_EQ(t.check.CheckRatedLevel, 1);
        EXPECT_EQ(t.main.history.StepNumber, 0);  // placeDigit outside the autosolver
    }
}

TEST(Singles, OneSinglePerCallInScanOrder) {
    // A box single (J9) and a row single (A1): the first call takes the box, the next the row.
    Position p = blank();
    drop(p, 3, "G7 G8 G9 H7 H8 H9 J7 J8");
    drop(p, 2, "A2 A3 A4 A5 A6 A7 A8 A9");
    ThreeBoards t(p);
    for (int call = 0; call < 2; ++call) {
        EXPECT_EQ(firstSingle(t.main), 'H');
        EXPECT_EQ(firstSingle(t.check), 'H');
        EXPECT_EQ(firstSingle(t.gen), 'H');
        EXPECT_TRUE(t.sameState());
    }
    const std::string lines = "Hidden Single 3 in box at cell J9\r\nHidden Single 2 in row at cell A1\r\n";
    EXPECT_EQ(t.mainLog.text(), lines);
    EXPECT_EQ(t.checkLog.text(), lines);
    EXPECT_EQ(t.main.CellValues[80], 3);
    EXPECT_EQ(t.main.CellValues[0], 2);
    // The placements struck their digits from the peers.
    EXPECT_FALSE(t.main.hasCandidate(3, at("J1")));
    EXPECT_FALSE(t.main.hasCandidate(2, at("J1")));
    EXPECT_FALSE(t.gen.hasCandidate(2, at("C3")));
}

TEST(Singles, NothingFoundChangesNothing) {
    // A blank board, and one with a filled row.
    Position full = Position::fromGivens("123456789" + std::string(72, '.'));
    for (const Position& p : {blank(), full}) {
        ThreeBoards t(p);
        const ThreeBoards before(p);
        EXPECT_FALSE(HiddenSingle(t.main));
        EXPECT_FALSE(NakedSingle(t.main));
        EXPECT_FALSE(HiddenSingle(t.check));
        EXPECT_FALSE(NakedSingle(t.check));
        EXPECT_FALSE(HiddenSingle(t.gen));
        EXPECT_FALSE(NakedSingle(t.gen));
        EXPECT_EQ(kvrtest::masksOf(t.main), kvrtest::masksOf(before.main));
        EXPECT_EQ(kvrtest::valuesOf(t.main), kvrtest::valuesOf(before.main));
        EXPECT_TRUE(t.sameState());
        EXPECT_EQ(t.mainLog.text(), "");
        EXPECT_EQ(t.checkLog.text(), "");
        EXPECT_EQ(t.main.LevelReached, 0);
        EXPECT_EQ(t.check.CheckRatedLevel, 0);
    }
}

TEST(Singles, CheckerSkipsCellsWithAPlacedDigit) {
    // A placed cell that still carries a stray flag is no naked single on the checker.
    Position p = blank();
    p.only(at("H8"), "1");
    ThreeBoards t(p);
    t.check.CheckWorkGrid[size_t(at("B2"))] = 5;
    t.check.cand[size_t(at("B2"))] = 1u << 4;
    EXPECT_TRUE(NakedSingle(t.check));
    EXPECT_EQ(t.checkLog.text(), "Naked Single 1 at cell H8\r\n");
}

// A record full of leftovers from an earlier hint.
HintRecord usedRecord() {
    HintRecord h;
    h.HintRow = h.HintCol = h.HintCell = h.HintKind = h.HintNumber = h.HintTechnique = 77;
    for (int i = 1; i <= 5; ++i) {
        HintRecord::push(h.HintListA, h.HintCountA, 10 + i);
        HintRecord::push(h.HintListB, h.HintCountB, i);
    }
    return h;
}

TEST(Singles, HintModeFillsTheRecordAndChangesNothingElse) {
    struct HintCase {
        const char* name;
        Position pos;
        bool hidden;
        int technique, row, col, cell, kind, number;  // expected record fields
    };
    std::vector<SingleCase> sc = singleCases();
    const HintCase cases[] = {
        // name, position, finder, HintTechnique, HintRow, HintCol, HintCell (77 kept), HintKind (77 kept), HintNumber
        {"hidden in box", sc[2].pos, true, 2, 2, 2, 77, 3, 4},
        {"hidden in row", sc[3].pos, true, 2, 0, 0, 77, 1, 2},
        {"hidden in column", sc[4].pos, true, 2, 8, 4, 77, 2, 9},
        {"naked", sc[0].pos, false, 1, 4, 4, 40, 77, 7},
    };
    for (const HintCase& tc : cases) {
        SCOPED_TRACE(tc.name);
        ThreeBoards t(tc.pos);
        MainBoard& b = t.main;
        b.hint = usedRecord();
        b.HintMode = true;
        b.AutoSolveUsed = true;  // would record a step outside hint mode
        b.LevelReached = 0;
        const auto masks = b.CandidateMask;
        const auto values = b.CellValues;
        const auto captions = b.Caption;

        EXPECT_TRUE(tc.hidden ? HiddenSingle(b) : NakedSingle(b));

        HintRecord want = usedRecord();
        want.HintTechnique = tc.technique;
        want.HintRow = tc.row;
        want.HintCol = tc.col;
        want.HintCell = tc.cell;
        want.HintKind = tc.kind;
        want.HintNumber = tc.number;
        EXPECT_EQ(b.hint, want);
        EXPECT_EQ(b.CandidateMask, masks);
        EXPECT_EQ(b.CellValues, values);
        EXPECT_EQ(b.Caption, captions);
        EXPECT_EQ(b.history.StepNumber, 0);
        EXPECT_EQ(t.mainLog.text(), "");
        EXPECT_EQ(b.LevelReached, 0);
    }
}

TEST(Singles, MainBoardPlacesWithAMoveRecordOnlyForTheAutosolverOutsideTrials) {
    struct PlaceCase {
        bool autoSolveUsed, noUndoMode;
        int levelBefore;
        int steps, levelAfter;
    };
    const PlaceCase cases[] = {
        {true, false, 0, 1, 1},   // placeDigitRecorded: one move step
        {true, true, 0, 0, 1},    // trial: placeDigit even though the autosolver is on
        {false, false, 5, 0, 5},  // validation: placeDigit; a higher level stays
    };
    Position p = blank();
    drop(p, 2, "A2 A3 A4 A5 A6 A7 A8 A9");  // hidden single 2 at A1
    ThreeBoards ref(p);
    ASSERT_TRUE(HiddenSingle(ref.gen));
    for (const PlaceCase& tc : cases) {
        SCOPED_TRACE(testing::Message() << "AutoSolveUsed " << tc.autoSolveUsed << " NoUndoMode " << tc.noUndoMode);
        ThreeBoards t(p);
        MainBoard& b = t.main;
        b.AutoSolveUsed = tc.autoSolveUsed;
        b.NoUndoMode = tc.noUndoMode;
        b.LevelReached = tc.levelBefore;
        EXPECT_TRUE(HiddenSingle(b));
        EXPECT_EQ(b.history.StepNumber, tc.steps);
        if (tc.steps == 1) {
            EXPECT_EQ(b.history.at(1).UndoAction, 2);
            EXPECT_EQ(b.history.at(1).UndoCell, 0);
        }
        EXPECT_EQ(b.CellValues[0], 2);
        EXPECT_EQ(kvrtest::masksOf(b), kvrtest::masksOf(ref.gen));
        EXPECT_EQ(kvrtest::valuesOf(b), kvrtest::valuesOf(ref.gen));
        EXPECT_EQ(b.LevelReached, tc.levelAfter);
        EXPECT_EQ(t.mainLog.text(), "Hidden Single 2 in row at cell A1\r\n");
    }
}

}  // namespace
