// Sue-de-Coq on the three boards and its explanation (technique number 27).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_fixture.h"
#include "explain_fixture.h"
#include "finder_cases.h"
#include "hints/model/explain.h"
#include "ladder_stops.h"
#include "techniques/suedecoq/suedecoq.h"

using namespace kvr;
using namespace kvrtest;

namespace {

// Every cell filled except those listed with their candidates.
Position filledBut(std::initializer_list<std::pair<const char*, const char*>> empty) {
    Position p;
    p.values.fill(1);
    for (const auto& [name, digits] : empty) {
        const int c = cellAt(name);
        p.values[size_t(c)] = 0;
        p.only(c, digits);
    }
    return p;
}

// Box 4, row E: the intersection E5 {3,7,8} and E6 {3,7,9} holds 3, 7, 8, 9; E2 {3,8} in
// the row and F5 {7,9} in the box lock them. Row D of the box comes first and finds
// nothing: its pattern (D1 {4,7}, F4 {1,2}) removes nothing.
const std::initializer_list<std::pair<const char*, const char*>> kRowE = {
    {"D1", "47"}, {"E1", "35"}, {"E2", "38"}, {"E9", "36"}, {"D4", "124"},
    {"D5", "17"}, {"E5", "378"}, {"E6", "379"}, {"F4", "12"}, {"F5", "79"},
};

Position transposed(const Position& p) {
    Position t;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            t.values[size_t(9 * c + r)] = p.values[size_t(9 * r + c)];
            t.masks[size_t(9 * c + r)] = p.masks[size_t(9 * r + c)];
        }
    return t;
}

TEST(SueDeCoq, RowFormOnTheThreeBoards) {
    const Position p = filledBut(kRowE);
    ThreeBoards tb(p);
    tb.check.CheckRatedLevel = 4;
    tb.main.LevelReached = 7;
    EXPECT_TRUE(SueDeCoq(tb.main));
    EXPECT_TRUE(SueDeCoq(tb.check));
    EXPECT_TRUE(SueDeCoq(tb.gen));
    EXPECT_TRUE(tb.sameState());
    EXPECT_EQ(tb.mainLog.text(),
              "Sue-De-Coq: Box=4 Row=E => Removed candidate 3 from cell(s) E1 E9 ; Removed candidate 7 from cell(s) "
              "D5 ;\r\n");
    EXPECT_EQ(tb.checkLog.text(),
              "Sue-De-Coq: Box=4 Row=E => Removed candidate 3 from cell(s) E1 E9 Removed candidate 7 from cell(s) "
              "D5\r\n");
    EXPECT_EQ(tb.main.mask(cellAt("E1")), 16);
    EXPECT_EQ(tb.main.mask(cellAt("E9")), 32);
    EXPECT_EQ(tb.main.mask(cellAt("D5")), 1);
    EXPECT_EQ(tb.main.LevelReached, 7);
    EXPECT_EQ(tb.check.CheckRatedLevel, 6);
    // Nothing is left to find.
    EXPECT_FALSE(SueDeCoq(tb.main));
    EXPECT_FALSE(SueDeCoq(tb.check));
    EXPECT_FALSE(SueDeCoq(tb.gen));
}

TEST(SueDeCoq, ColumnFormClosesEveryGroupOnBothBoards) {
    ThreeBoards tb(transposed(filledBut(kRowE)));
    EXPECT_TRUE(SueDeCoq(tb.main));
    EXPECT_TRUE(SueDeCoq(tb.check));
    EXPECT_TRUE(SueDeCoq(tb.gen));
    EXPECT_TRUE(tb.sameState());
    const std::string line =
        "Sue-De-Coq: Box=4 Column=5 => Removed candidate 3 from cell(s) A5 J5 ; Removed candidate 7 from cell(s) E4 "
        ";\r\n";
    EXPECT_EQ(tb.mainLog.text(), line);
    EXPECT_EQ(tb.checkLog.text(), line);
}

TEST(SueDeCoq, HintModeRecordsBothSidesAndTheirUnions) {
    ThreeBoards tb(filledBut(kRowE));
    tb.main.HintMode = true;
    tb.main.hint.HintCell = 77;
    ASSERT_TRUE(SueDeCoq(tb.main));
    EXPECT_TRUE(tb.sameState());
    EXPECT_EQ(tb.mainLog.text(), "");
    EXPECT_EQ(tb.main.LevelReached, 0);
    const HintRecord& h = tb.main.hint;
    EXPECT_EQ(h.HintTechnique, 27);
    EXPECT_EQ(h.HintKind, 4);
    EXPECT_EQ(h.HintRow, 4);
    EXPECT_EQ(h.HintCol, -1);
    EXPECT_EQ(h.HintCell, 77);
    const int ul = 4 | 128, ub = 64 | 256, u = 4 | 64 | 128 | 256;
    EXPECT_EQ((std::vector<int>{h.HintCountA, h.HintListA[1], h.HintListA[2], h.HintListA[3]}),
              (std::vector<int>{1, cellAt("E2"), ul, u}));
    EXPECT_EQ((std::vector<int>{h.HintCountB, h.HintListB[1], h.HintListB[2], h.HintListB[3]}),
              (std::vector<int>{1, cellAt("F5"), ub, u}));
}

TEST(SueDeCoq, ASurplusKeepsTheFirstPassingTrialAndSparesTheDroppedCompanion) {
    // Box 0, row A: A1 {1,2,3} and A2 {3,4,5} hold five digits; A5 {1,2} is the line's
    // companion, B1 {4,5}, B2 {3,4} and B3 {3,4} the box's: one cell too many. Leaving B1
    // out keeps {3,4} only and fails; leaving B2 out keeps B1 and B3 with {3,4,5}. A7 loses
    // 1 and C1 loses 3; B2, dropped, keeps its candidates.
    const Position p = filledBut({{"A1", "123"}, {"A2", "345"}, {"A5", "12"}, {"A7", "16"},
                                  {"B1", "45"}, {"B2", "34"}, {"B3", "34"}, {"C1", "37"}});
    {
        ThreeBoards tb(p);
        tb.main.HintMode = true;
        ASSERT_TRUE(SueDeCoq(tb.main));
        EXPECT_TRUE(tb.sameState());
        const HintRecord& h = tb.main.hint;
        EXPECT_EQ((std::vector<int>{h.HintKind, h.HintRow, h.HintCol}), (std::vector<int>{0, 0, -1}));
        const int ul = 1 | 2, ub = 4 | 8 | 16, u = 31;
        EXPECT_EQ((std::vector<int>{h.HintCountA, h.HintListA[1], h.HintListA[2], h.HintListA[3]}),
                  (std::vector<int>{1, cellAt("A5"), ul, u}));
        EXPECT_EQ((std::vector<int>{h.HintCountB, h.HintListB[1], h.HintListB[2], h.HintListB[3], h.HintListB[4]}),
                  (std::vector<int>{2, cellAt("B1"), cellAt("B3"), ub, u}));
    }
    ThreeBoards tb(p);
    EXPECT_TRUE(SueDeCoq(tb.main));
    EXPECT_TRUE(SueDeCoq(tb.check));
    EXPECT_TRUE(SueDeCoq(tb.gen));
    EXPECT_TRUE(tb.sameState());
    EXPECT_EQ(tb.mainLog.text(),
              "Sue-De-Coq: Box=0 Row=A => Removed candidate 1 from cell(s) A7 ; Removed candidate 3 from cell(s) C1 ;\r\n");
    EXPECT_EQ(tb.checkLog.text(),
              "Sue-De-Coq: Box=0 Row=A => Removed candidate 1 from cell(s) A7 Removed candidate 3 from cell(s) C1\r\n");
    EXPECT_EQ(tb.main.mask(cellAt("A7")), 32);
    EXPECT_EQ(tb.main.mask(cellAt("C1")), 64);
    EXPECT_EQ(tb.main.mask(cellAt("B2")), 4 | 8);
}

TEST(SueDeCoq, ARowThatQuitsSkipsTheLaterRowsOfItsBox) {
    // With D4 filled, row D of box 4 has a single empty intersection cell: the row form
    // of the box ends there and row E is never examined; the columns find nothing.
    Position p = filledBut(kRowE);
    p.values[size_t(cellAt("D4"))] = 1;
    p.masks[size_t(cellAt("D4"))] = 0;
    ThreeBoards tb(p);
    EXPECT_FALSE(SueDeCoq(tb.main));
    EXPECT_FALSE(SueDeCoq(tb.check));
    EXPECT_FALSE(SueDeCoq(tb.gen));
    EXPECT_TRUE(tb.sameState());
    EXPECT_EQ(tb.mainLog.text(), "");
}

TEST(SueDeCoq, AnIntersectionWithOneDigitMoreThanItsCellsQuitsTheForm) {
    // Row D of box 4 holds one digit more than it has empty intersection cells, with the
    // line companion D1 {2,7} and a box companion F4 within the digits. The row form of
    // the box ends at row D, so the Sue-de-Coq of row E is not found; examined further,
    // row D would find no passing trial and hand over to row E. The columns quit at once.
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> changed;
    };
    const Case cases[] = {
        {"two cells, D4 {1,2} and D5 {1,7}", {{"D1", "27"}, {"D4", "12"}, {"F4", "1"}}},
        {"three cells, D4 {1,2}, D5 {1,7} and D6 {2,4}", {{"D1", "27"}, {"D4", "12"}, {"D6", "24"}, {"F4", "14"}}},
    };
    for (const Case& k : cases) {
        Position p = filledBut(kRowE);
        for (const auto& [name, digits] : k.changed) {
            p.values[size_t(cellAt(name))] = 0;
            p.only(cellAt(name), digits);
        }
        expectNothing(k.what, p, KVR_FINDERS(SueDeCoq));
    }
}

TEST(SueDeCoq, FindsOnTheSharedListsAgreeOnTheThreeBoards) {
    const auto stops = stopsAt("random-2000.txt", 22, 20, true);
    ASSERT_FALSE(stops.empty());
    for (const Stop& s : stops) {
        SCOPED_TRACE(s.puzzle);
        ThreeBoards tb(s.position);
        EXPECT_TRUE(SueDeCoq(tb.main));
        EXPECT_TRUE(SueDeCoq(tb.check));
        EXPECT_TRUE(SueDeCoq(tb.gen));
        EXPECT_TRUE(tb.sameState());
        std::string m = tb.mainLog.text();
        if (m.find(" Row=") != std::string::npos)
            for (size_t at; (at = m.find(" ;")) != std::string::npos;) m.erase(at, 2);
        EXPECT_EQ(m, tb.checkLog.text());
    }
}

// --- the explanation ----------------------------------------------------------------

HintRecord sdcRecord(int box, int row, int col, std::vector<const char*> line, int lineMask,
                     std::vector<const char*> inBox, int boxMask, int u) {
    HintRecord h;
    h.HintTechnique = 27;
    h.HintKind = box;
    h.HintRow = row;
    h.HintCol = col;
    h.HintCountA = int(line.size());
    for (size_t i = 0; i < line.size(); ++i) h.HintListA[i + 1] = cellAt(line[i]);
    h.HintCountB = int(inBox.size());
    for (size_t i = 0; i < inBox.size(); ++i) h.HintListB[i + 1] = cellAt(inBox[i]);
    h.HintListA[line.size() + 1] = lineMask;
    h.HintListA[line.size() + 2] = u;
    h.HintListB[inBox.size() + 1] = boxMask;
    h.HintListB[inBox.size() + 2] = u;
    return h;
}

TEST(SueDeCoqExplain, RowFormText) {
    const HintRecord h = sdcRecord(0, 0, -1, {"A5"}, 1 | 2, {"B1", "C2"}, 4 | 8 | 16, 31);
    EXPECT_EQ(explainOn(h).text,
              "SUE-DE-COQ: Only one of the candidates from cell A5 can appear in the unsolved cells from the "
              "intersection between row A and the top left block as solution. Therefore any other cell sharing that "
              "same row cannot have one of those candidates as solution. Only one of the candidates common to cells B1 "
              "and C2 can appear in the unsolved cells from the intersection between row A and the top left block as "
              "solution. Therefore any other cell sharing that same box cannot have one of those candidates as "
              "solution. All candidates from the intersection cells, not common to any cell listed in both previous "
              "statements, are exclusive to the intersection cells. Therefore any other cell sharing that same row or "
              "box cannot have one of those candidates as solution.");
}

TEST(SueDeCoqExplain, ListsColumnFormAndTheNinthRow) {
    const HintRecord col = sdcRecord(4, -1, 3, {"A4", "B4", "H4", "J4"}, 15, {"E5", "F6", "E6"}, 16 | 32 | 64, 511);
    const std::string t = explainOn(col).text;
    EXPECT_NE(t.find("Only one of the candidates common to cells A4, B4, H4 and J4 can appear in the unsolved cells "
                     "from the intersection between column 4 and the centre block as solution. Therefore any other "
                     "cell sharing that same column cannot"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("common to cells E5, F6 and E6 can appear in the unsolved cells from the intersection between "
                     "column 4 and the centre block"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("that same column or box cannot"), std::string::npos);

    const HintRecord j = sdcRecord(8, 8, -1, {"J1", "J2"}, 3, {"G8"}, 4, 15);
    EXPECT_NE(explainOn(j).text.find("between row J and the bottom right block"), std::string::npos);

    const HintRecord neither = sdcRecord(2, -1, -1, {"A1"}, 3, {"B8"}, 4, 15);
    const Explanation e = explainOn(neither);
    EXPECT_EQ(e.text, "SUE-DE-COQ: Only one of the candidates ");
    EXPECT_EQ(e.ops, (HighlightList{HighlightOp::clearAll(), HighlightOp::box(6, HintRole::PatternCell)}));
}

TEST(SueDeCoqExplain, Highlights) {
    // Row A, box 0: intersection A1 (empty), A2 (filled), A3 (empty); U = 1..5.
    ShownBoard b;
    b.values[1] = 9;
    b.masks[1] = 0;
    b.values[size_t(cellAt("A9"))] = 8;  // a filled cell of the line is never attacked
    const HintRecord h = sdcRecord(0, 0, -1, {"A5"}, 1 | 2, {"B1", "C2"}, 4 | 8, 31);
    const Explanation e = explainOn(h, b);
    HighlightState s;
    applyHighlights(s, e.ops, HintPalette{0, 1, 2, 3, 4, 5, 6, 7, 8}, b.masks);
    EXPECT_EQ(s.cells[0].colour, 5u);              // A1 base cell
    EXPECT_EQ(s.cells[1].colour, 4u);              // A2 filled: pattern only
    EXPECT_EQ(s.mark(0, 5).colour, 0u);            // rest digit 5: base candidate
    EXPECT_EQ(s.mark(0, 1).colour, 1u);            // line digit: chain candidate
    EXPECT_EQ(s.mark(0, 3).colour, 1u);            // box digit: chain candidate
    EXPECT_EQ(s.cells[size_t(cellAt("A5"))].colour, 6u);
    EXPECT_EQ(s.cells[size_t(cellAt("B1"))].colour, 7u);
    EXPECT_EQ(s.cells[size_t(cellAt("A7"))].colour, 8u);  // attacked: rest of the row
    EXPECT_EQ(s.mark(cellAt("A7"), 1).colour, 3u);
    EXPECT_FALSE(s.mark(cellAt("A7"), 3).opaque);         // a box digit stays in the row
    EXPECT_EQ(s.cells[size_t(cellAt("A9"))].colour, 4u);
    EXPECT_EQ(s.cells[size_t(cellAt("B3"))].colour, 8u);  // attacked: rest of the box
    EXPECT_EQ(s.mark(cellAt("B3"), 3).colour, 3u);
    EXPECT_FALSE(s.mark(cellAt("B3"), 1).opaque);
}

}  // namespace
