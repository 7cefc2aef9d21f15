// The single-digit patterns and the wings on the three boards: Empty Rectangle,
// Two-String Kite, Skyscraper, XY-Wing, XYZ-Wing, WXYZ-Wing (with the checker's
// own order of WXYZ-Wing searches).
#include <gtest/gtest.h>

#include "finder_cases.h"
#include "techniques/patterns/patterns.h"
#include "techniques/wings/wings.h"

using namespace kvr;
using namespace kvrtest;

namespace {

constexpr int A = 0, B = 1, C = 2, D = 3, E = 4, F = 5, G = 6, H = 7, J = 8;
constexpr auto at = kvrtest::cellAt;

TEST(SingleDigitPatterns, EmptyRectangle) {
    {
        // Box 1 holds 3 only in A5, A6 and B5 (row A, column 5); row A's A8 pairs with G8.
        Position p = blank();
        drop(p, 3, "A4 B4 B6 C4 C5 C6 B8 C8 D8 E8 F8 H8 J8");
        expectFind({"row scan", p, "G5:3", "Empty Rectangle: Removed candidate 3 from cell G5\r\n", 4,
                    {9, 3, 3, 0, 4, at("G5"), -1, {at("A8")}}},
                   KVR_FINDERS(EmptyRectangle));
    }
    {
        // Two diagonal cells A4 and B5 in box 1: the first crossing is row A with column 5.
        // Its row scan finds no conjugate pair; its column scan meets J5, whose row holds
        // 4 only in J2 besides: A2 goes.
        Position p = blank();
        drop(p, 4, "A5 A6 B4 B6 C4 C5 C6");
        keepInRow(p, 4, J, {2, 5});
        expectFind({"diagonal, column scan", p, "A2:4", "Empty Rectangle: Removed candidate 4 from cell A2\r\n", 4,
                    {9, 3, 4, 0, 4, at("A2"), -1, {at("J5")}}},
                   KVR_FINDERS(EmptyRectangle));
    }
    {
        // Box 5 holds 4 only in D7, E8 and F7 (column 7 with row E); row E's E2 pairs with
        // B2 in column 2, so B7 loses 4.
        Position p = blank();
        keepInCol(p, 4, 2, {B, E});
        drop(p, 4, "D8 D9 E7 E9 F8 F9");
        expectFind({"row B, column 7", p, "B7:4", "Empty Rectangle: Removed candidate 4 from cell B7\r\n", 4,
                    {9, 33, 4, E, 6, at("B7"), -1, {at("E2")}}},
                   KVR_FINDERS(EmptyRectangle));
    }
    {
        // Three cells in three rows and three columns of the box, and a 2 x 2 square: nothing.
        Position p = blank();
        drop(p, 3, "A5 A6 B4 B6 C4 C5");
        expectNothing("diagonal of three", p, KVR_FINDERS(EmptyRectangle));
        Position q = blank();
        drop(q, 3, "A6 B6 C4 C5 C6");
        for (int b = 0; b < 9; ++b)
            if (b != 1) {
                const int f = 27 * (b / 3) + 3 * (b % 3);
                for (int k = 0; k < 9; ++k) q.without(3, f + 9 * (k / 3) + k % 3);
            }
        expectNothing("square", q, KVR_FINDERS(EmptyRectangle));
    }
}

// A row string in `row` between two columns and a column string in `col` between two rows.
Position kite(int row, std::initializer_list<int> rowCols, int col, std::initializer_list<int> colRows) {
    Position p = blank();
    keepInRow(p, 7, row, rowCols);
    keepInCol(p, 7, col, colRows);
    return p;
}

TEST(SingleDigitPatterns, TwoStringKite) {
    // The kite box is logged as its number 0 to 8.
    const FinderCase cases[] = {
        {"kite in box 1", kite(C, {4, 8}, 5, {A, G}), "G8:7",
         "Two String Kite: Base Box=1 Y1=C8 Y2=G5 => Candidate 7 removed from cell G8\r\n", 5,
         {25, 1, 7, C, 4, -1, 4, {at("C4"), at("A5"), at("C8"), at("G5")}}},
        {"kite in the top left box", kite(A, {2, 7}, 1, {B, G}), "G7:7",
         "Two String Kite: Base Box=0 Y1=A7 Y2=G1 => Candidate 7 removed from cell G7\r\n", 5,
         {25, 0, 7, A, 0, -1, 4, {at("A2"), at("B1"), at("A7"), at("G1")}}},
        {"kite in the bottom right box", kite(J, {2, 8}, 9, {C, H}), "C2:7",
         "Two String Kite: Base Box=8 Y1=J2 Y2=C9 => Candidate 7 removed from cell C2\r\n", 5,
         {25, 8, 7, J, 8, -1, 4, {at("J8"), at("H9"), at("J2"), at("C9")}}},
    };
    for (const FinderCase& tc : cases) expectFind(tc, KVR_FINDERS(TwoStringKite));
    // The target without the digit: passed over.
    Position p = kite(C, {4, 8}, 5, {A, G});
    p.without(7, at("G8"));
    expectNothing("target empty", p, KVR_FINDERS(TwoStringKite));
}

TEST(SingleDigitPatterns, Skyscraper) {
    {
        Position p = blank();
        keepInRow(p, 2, B, {1, 5});
        keepInRow(p, 2, G, {1, 6});
        expectFind({"rows", p, "A6:2 C6:2 H5:2 J5:2",
                    "Skyscraper: Conjugate Row 1=B Conjugate Row 2=G => Candidate 2 removed from cell(s) A6 C6 H5 J5\r\n",
                    5, {26, 1, 2, B, G, -1, 4, {at("B1"), at("G1"), at("B5"), at("G6")}}},
                   KVR_FINDERS(Skyscraper));
    }
    {
        Position p = blank();
        keepInCol(p, 6, 2, {A, E});
        keepInCol(p, 6, 8, {A, F});
        expectFind({"columns", p, "E7:6 E9:6 F1:6 F3:6",
                    "Skyscraper: Conjugate Column 1=2 Conjugate Column 2=8 => Candidate 6 removed from cell(s) E7 E9 "
                    "F1 F3\r\n",
                    5, {26, 2, 6, 1, 7, -1, 4, {at("A2"), at("A8"), at("E2"), at("F8")}}},
                   KVR_FINDERS(Skyscraper));
    }
    {
        // An X-Wing is no Skyscraper.
        Position p = blank();
        keepInRow(p, 2, B, {1, 5});
        keepInRow(p, 2, G, {1, 5});
        expectNothing("x-wing", p, KVR_FINDERS(Skyscraper));
    }
}

TEST(Wings, XYWing) {
    Position p = blank();
    p.only(at("B2"), "12").only(at("B7"), "15").only(at("E2"), "25");
    expectFind({"row and column", p, "E7:5", "XY-Wing: X=B2 Y1=B7 Y2=E2 => Candidate 5 removed from cell(s) E7\r\n", 5,
                {10, 1, 5, -1, -1, -1, 3, {at("B2"), at("B7"), at("E2")}}},
               KVR_FINDERS(XYWing));
    // Pivot {2,5}: form 3 reports the pincer holding the larger digit of the pivot as Y1.
    Position q = blank();
    q.only(at("B2"), "25").only(at("B7"), "15").only(at("E2"), "12");
    expectFind({"form 3", q, "E7:1", "XY-Wing: X=B2 Y1=B7 Y2=E2 => Candidate 1 removed from cell(s) E7\r\n", 5,
                {10, 1, 1, -1, -1, -1, 3, {at("B2"), at("B7"), at("E2")}}},
               KVR_FINDERS(XYWing));
    q.without(1, at("E7"));
    expectNothing("no common peer holds the digit", q, KVR_FINDERS(XYWing));
}

TEST(Wings, XYZWing) {
    Position p = blank();
    p.only(at("B5"), "147").only(at("B2"), "14").only(at("C6"), "47");
    expectFind({"row and box", p, "B4:4 B6:4", "XYZ-Wing: X=B5 Y=B2 Z=C6 => Candidate 4 removed from cell(s) B4 B6\r\n",
                5, {11, -1, 4, -1, -1, -1, 3, {at("B5"), at("B2"), at("C6")}}},
               KVR_FINDERS(XYZWing));
    // Pincers in the pivot's row and column, both outside its box: no cell sees all three.
    Position q = blank();
    q.only(at("B5"), "147").only(at("B2"), "14").only(at("H5"), "47");
    expectNothing("no common peer", q, KVR_FINDERS(XYZWing));
}

TEST(Wings, WXYZWing) {
    {
        Position p = blank();
        p.only(at("E5"), "1234").only(at("E2"), "14").only(at("E8"), "24").only(at("D4"), "34");
        expectFind({"four-candidate hinge", p, "E4:4 E6:4",
                    "WXYZ-Wing: W=E5 X=E2 Y=E8 Z=D4 => Candidate 4 removed from cell(s) E4 E6\r\n", 6,
                    {14, 1, 4, -1, -1, -1, 4, {at("E5"), at("E2"), at("E8"), at("D4")}}},
                   KVR_FINDERS(WXYZWing));
    }
    {
        Position p = blank();
        p.only(at("E5"), "234").only(at("E2"), "12").only(at("E8"), "13").only(at("D4"), "14");
        expectFind({"three-candidate hinge", p, "E4:1 E6:1",
                    "WXYZ-Wing: W=E5 X=E2 Y=E8 Z=D4 => Candidate 1 removed from cell(s) E4 E6\r\n", 6,
                    {14, 2, 1, -1, -1, -1, 4, {at("E5"), at("E2"), at("E8"), at("D4")}}},
                   KVR_FINDERS(WXYZWing));
    }
    {
        // Three wings in the hinge's row and none in its box: not a case.
        Position p = blank();
        p.only(at("E5"), "1234").only(at("E1"), "14").only(at("E2"), "24").only(at("E8"), "34");
        expectNothing("row, row, row", p, KVR_FINDERS(WXYZWing));
    }
}

// The checker takes the WXYZ-Wings quadruple by quadruple and, within one, the hinges by
// the digit they lack; the main window and the generator take every four-candidate hinge
// first and then the three-candidate hinges cell by cell.
TEST(Wings, WXYZWingCheckerOrder) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> cells;  // cell, its candidates
        const char* mainLog;
        const char* checkLog;
        HintExpect hint;  // the main window's hint
    };
    const Case cases[] = {
        // A three-candidate hinge in quadruple (1,2,3,4) and a four-candidate one in (1,2,3,5).
        {"four-candidate hinges first",
         {{"E5", "234"}, {"E2", "12"}, {"E8", "13"}, {"D4", "14"}, {"B5", "1235"}, {"B2", "15"}, {"B8", "25"}, {"A4", "35"}},
         "WXYZ-Wing: W=B5 X=B2 Y=B8 Z=A4 => Candidate 5 removed from cell(s) B4 B6\r\n",
         "WXYZ-Wing: W=E5 X=E2 Y=E8 Z=D4 => Candidate 1 removed from cell(s) E4 E6\r\n",
         {14, 1, 5, -1, -1, -1, 4, {at("B5"), at("B2"), at("B8"), at("A4")}}},
        // One quadruple, two three-candidate hinges: A1 lacks 4, J9 lacks 3. The checker runs
        // the hinges lacking 3 over the whole grid before those lacking 4.
        {"cells before missing digits",
         {{"A1", "123"}, {"A2", "14"}, {"A3", "24"}, {"B1", "34"}, {"J9", "124"}, {"J8", "13"}, {"J7", "23"}, {"H9", "34"}},
         "WXYZ-Wing: W=A1 X=A2 Y=A3 Z=B1 => Candidate 4 removed from cell(s) B2 B3 C1 C2 C3\r\n",
         "WXYZ-Wing: W=J9 X=J8 Y=J7 Z=H9 => Candidate 3 removed from cell(s) G7 G8 G9 H7 H8\r\n",
         {14, 2, 4, -1, -1, -1, 4, {at("A1"), at("A2"), at("A3"), at("B1")}}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        Position p = blank();
        for (const auto& [cell, digits] : tc.cells) p.only(at(cell), digits);
        ThreeBoards t(p);
        ASSERT_TRUE(WXYZWing(t.main));
        ASSERT_TRUE(WXYZWing(t.check));
        ASSERT_TRUE(WXYZWing(t.gen));
        EXPECT_EQ(t.mainLog.text(), tc.mainLog);
        EXPECT_EQ(t.checkLog.text(), tc.checkLog);
        EXPECT_EQ(masksOf(t.main), masksOf(t.gen));
        EXPECT_EQ(t.check.CheckRatedLevel, 6);

        ThreeBoards hint(p);
        hint.main.HintMode = true;
        ASSERT_TRUE(WXYZWing(hint.main));
        expectHint(hint.main.hint, tc.hint);
    }
}

TEST(Wings, EliminatorsCountTheirCells) {
    // Three counted cells in one box, not on one line: only the rest of that box.
    Position p = blank();
    ThreeBoards t(p);
    ASSERT_TRUE(RemoveXYZWingPeers(t.main, at("A1"), at("B2"), at("C3"), 6));
    EXPECT_EQ(removedBetween(ThreeBoards(p).main, t.main), "A2:6 A3:6 B1:6 B3:6 C1:6 C2:6");
    EXPECT_EQ(t.mainLog.text(), "XYZ-Wing: X=A1 Y=B2 Z=C3 => Candidate 6 removed from cell(s) A2 A3 B1 B3 C1 C2\r\n");
    // Three cells counted: W keeps the digit; cells that see X, Y and Z but not W lose it.
    ThreeBoards u(p);
    ASSERT_TRUE(RemoveWXYZWingPeers(u.check, false, at("J9"), at("A1"), at("A2"), at("B3"), 2));
    EXPECT_EQ(removedBetween(ThreeBoards(p).check, u.check), "A3:2 B1:2 B2:2 C1:2 C2:2 C3:2");
    ThreeBoards v(p);
    ASSERT_FALSE(RemoveWXYZWingPeers(v.gen, true, at("J9"), at("A1"), at("A2"), at("B3"), 2));
    // Hint mode: a report, nothing else.
    ThreeBoards w(p);
    w.main.HintMode = true;
    EXPECT_TRUE(RemoveXYZWingPeers(w.main, at("A1"), at("B2"), at("C3"), 6));
    EXPECT_EQ(masksOf(w.main), p.masks);
    EXPECT_EQ(w.mainLog.text(), "");
    EXPECT_EQ(w.main.history.StepNumber, 0);
}

}  // namespace
