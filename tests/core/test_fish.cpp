// The fish on the three boards: worked cases of X-Wing, Swordfish, Jellyfish,
// Multi-value X-Wing, Finned X-Wing and MultiFish.
#include <gtest/gtest.h>

#include "finder_cases.h"
#include "literal_reference.h"
#include "techniques/fish/fish.h"

using namespace kvr;
using namespace kvrtest;

namespace {

constexpr int A = 0, B = 1, C = 2, D = 3, E = 4, F = 5, G = 6, H = 7, J = 8;
constexpr auto at = kvrtest::cellAt;

TEST(Fish, XWing) {
    {
        // Digit 4 in rows B and F only in columns 3 and 8; also in A3 and H8 of those columns.
        Position p = blank();
        keepInRow(p, 4, B, {3, 8});
        keepInRow(p, 4, F, {3, 8});
        keepInCol(p, 4, 3, {A, B, F});
        keepInCol(p, 4, 8, {B, F, H});
        expectFind({"rows", p, "A3:4 H8:4", "X-Wing in Rows: Row1=1 Row2=5 => Removed candidate 4 from cell(s) A3 H8\r\n",
                    4, {6, 1, 4, -1, -1, -1, 4, {at("B3"), at("B8"), at("F3"), at("F8")}}},
                   KVR_FINDERS(XWing));
    }
    {
        // Digit 5 in columns 2 and 8 only in rows C and G: the rest of both rows loses it,
        // column by column from the left, the upper row first.
        Position p = blank();
        keepInCol(p, 5, 2, {C, G});
        keepInCol(p, 5, 8, {C, G});
        expectFind({"columns", p, "C1:5 C3:5 C4:5 C5:5 C6:5 C7:5 C9:5 G1:5 G3:5 G4:5 G5:5 G6:5 G7:5 G9:5",
                    "X-Wing in Columns: Column1=1 Column2=7 => Removed candidate 5 from cell(s) C1 G1 C3 G3 C4 G4 C5 "
                    "G5 C6 G6 C7 G7 C9 G9\r\n",
                    4, {6, 2, 5, -1, -1, -1, 4, {at("C2"), at("G2"), at("C8"), at("G8")}}},
                   KVR_FINDERS(XWing));
    }
    {
        // Every digit in base rows before any digit in base columns: the row X-Wing of 9
        // comes before the column X-Wing of 1.
        Position p = blank();
        keepInRow(p, 9, B, {3, 8});
        keepInRow(p, 9, F, {3, 8});
        keepInCol(p, 9, 3, {A, B, F});
        keepInCol(p, 9, 8, {B, F, H});
        keepInCol(p, 1, 2, {C, G});
        keepInCol(p, 1, 8, {C, G});
        expectFind({"rows before columns", p, "A3:9 H8:9",
                    "X-Wing in Rows: Row1=1 Row2=5 => Removed candidate 9 from cell(s) A3 H8\r\n", 4,
                    {6, 1, 9, -1, -1, -1, 4, {at("B3"), at("B8"), at("F3"), at("F8")}}},
                   KVR_FINDERS(XWing));
    }
    {
        // A row with a single position in a cover column does not count for an X-Wing.
        Position p = blank();
        keepInRow(p, 4, B, {3, 8});
        keepInRow(p, 4, F, {3});
        keepInCol(p, 4, 3, {B, F});
        keepInCol(p, 4, 8, {B});
        expectNothing("single position", p, KVR_FINDERS(XWing));
        // Two rows on the same pair with nothing else in the columns: nothing to remove.
        Position q = blank();
        keepInRow(q, 4, B, {3, 8});
        keepInRow(q, 4, F, {3, 8});
        keepInCol(q, 4, 3, {B, F});
        keepInCol(q, 4, 8, {B, F});
        expectNothing("nothing to remove", q, KVR_FINDERS(XWing));
    }
}

TEST(Fish, SwordfishAndJellyfish) {
    {
        Position p = blank();
        for (int r : {B, E, H}) keepInRow(p, 5, r, {3, 6, 9});
        keepInCol(p, 5, 3, {A, B, E, H});
        keepInCol(p, 5, 6, {B, E, H});
        keepInCol(p, 5, 9, {B, E, H, J});
        expectFind({"swordfish rows", p, "A3:5 J9:5",
                    "SwordFish in Rows: Row1=1 Row2=4 Row3=7 => Removed candidate 5 from cell(s) A3 J9\r\n", 4,
                    {7, 1, 5, -1, -1, -1, 9,
                     {at("B3"), at("B6"), at("B9"), at("E3"), at("E6"), at("E9"), at("H3"), at("H6"), at("H9")}}},
                   KVR_FINDERS(SwordFish));
    }
    {
        // A base line may hold only one of the cover positions.
        Position p = blank();
        keepInCol(p, 1, 1, {A, D});
        keepInCol(p, 1, 5, {D, H});
        keepInCol(p, 1, 9, {A, H});
        keepInRow(p, 1, A, {1, 7, 9});
        keepInRow(p, 1, D, {1, 5});
        keepInRow(p, 1, H, {5, 9});
        expectFind({"swordfish columns", p, "A7:1",
                    "SwordFish in Columns: Column1=0 Column2=4 Column3=8 => Removed candidate 1 from cell(s) A7\r\n", 4,
                    {7, 2, 1, -1, -1, -1, 9,
                     {at("A1"), at("D1"), at("H1"), at("A5"), at("D5"), at("H5"), at("A9"), at("D9"), at("H9")}}},
                   KVR_FINDERS(SwordFish));
    }
    {
        Position p = blank();
        for (int r : {B, D, F, H}) keepInRow(p, 7, r, {2, 4, 6, 8});
        keepInCol(p, 7, 2, {A, B, D, F, H});
        for (int c : {4, 6}) keepInCol(p, 7, c, {B, D, F, H});
        keepInCol(p, 7, 8, {B, D, F, H, J});
        std::vector<int> cells;
        for (int r : {B, D, F, H})
            for (int c : {1, 3, 5, 7}) cells.push_back(9 * r + c);
        expectFind({"jellyfish rows", p, "A2:7 J8:7",
                    "JellyFish in Rows: Row1=1 Row2=3 Row3=5 Row4=7 => Removed candidate 7 from cell(s) A2 J8\r\n", 6,
                    {13, 1, 7, -1, -1, -1, 16, cells}},
                   KVR_FINDERS(JellyFish));
    }
    {
        // Five rows confined to the same four columns are no Jellyfish.
        Position p = blank();
        for (int r : {A, B, D, F, H}) keepInRow(p, 7, r, {2, 4, 6, 8});
        expectNothing("five base rows", p, KVR_FINDERS(JellyFish));
    }
}

TEST(Fish, MultiValueXWing) {
    {
        Position p = blank();
        p.only(at("B3"), "25").only(at("B7"), "28").only(at("F3"), "56").only(at("F7"), "68");
        keepInRow(p, 2, B, {3, 7});
        keepInRow(p, 6, F, {3, 7});
        keepInCol(p, 5, 3, {B, D, F, J});
        keepInCol(p, 8, 7, {A, B, F});
        expectFind({"form 1", p, "A7:8 D3:5 J3:5",
                    "MultiValue X-Wing in rows: Row1=B Row2=F => Removed candidate 5 from cell(s) D3 J3 ; Removed "
                    "candidate 8 from cell(s) A7\r\n",
                    4, {8, 1, -1, -1, -1, -1, 4, {11, 15, 47, 51}, 4, {2, 6, 5, 8}}},
                   KVR_FINDERS(MultiXWing));
    }
    {
        // Only the second cover house has something to remove: no " ;".
        Position p = blank();
        p.only(at("B3"), "25").only(at("B7"), "28").only(at("F3"), "56").only(at("F7"), "68");
        keepInRow(p, 2, B, {3, 7});
        keepInRow(p, 6, F, {3, 7});
        keepInCol(p, 5, 3, {B, F});
        keepInCol(p, 8, 7, {A, B, F});
        expectFind({"only d4", p, "A7:8",
                    "MultiValue X-Wing in rows: Row1=B Row2=F => Removed candidate 8 from cell(s) A7\r\n", 4,
                    {8, 1, -1, -1, -1, -1, 4, {11, 15, 47, 51}, 4, {2, 6, 5, 8}}},
                   KVR_FINDERS(MultiXWing));
    }
    {
        // Rows B and C of one band whose pattern cells line up in columns 3 and 7 and in boxes
        // 0 and 2: the columns hold 5 and 8 only in the pattern, so the boxes give form 2.
        Position p = blank();
        p.only(at("B3"), "25").only(at("B7"), "28").only(at("C3"), "56").only(at("C7"), "68");
        keepInRow(p, 2, B, {3, 7});
        keepInRow(p, 6, C, {3, 7});
        keepInCol(p, 5, 3, {B, C});
        keepInCol(p, 8, 7, {B, C});
        expectFind({"form 2 after form 1", p, "A1:5 A2:5 A8:8 A9:8 B1:5 B2:5 B8:8 B9:8 C1:5 C2:5 C8:8 C9:8",
                    "MultiValue X-Wing in rows: Row1=B Row2=C => Removed candidate 5 from cell(s) A1 A2 B1 B2 C1 C2 ; "
                    "Removed candidate 8 from cell(s) A8 A9 B8 B9 C8 C9\r\n",
                    4, {8, 2, -1, 0, 2, -1, 4, {at("B3"), at("B7"), at("C3"), at("C7")}, 4, {2, 6, 5, 8}}},
                   KVR_FINDERS(MultiXWing));
    }
    {
        // Form 6: two boxes, d1 in A1 and A2, d2 in D1 and D2; d3 goes from G1.
        Position p = blank();
        p.only(at("A1"), "13").only(at("A2"), "14").only(at("D1"), "23").only(at("D2"), "24");
        for (const char* c : {"A3", "B1", "B2", "B3", "C1", "C2", "C3"}) p.without(1, at(c));
        for (const char* c : {"D3", "E1", "E2", "E3", "F1", "F2", "F3"}) p.without(2, at(c));
        keepInCol(p, 3, 1, {A, D, G});
        keepInCol(p, 4, 2, {A, D});
        // Keep rows A and D from pairing in columns or boxes first.
        for (int c = 3; c <= 9; ++c) p.without(3, 9 * A + c - 1).without(3, 9 * D + c - 1);
        Position q = p;
        ThreeBoards probe(q);
        probe.main.HintMode = true;
        ASSERT_TRUE(MultiXWing(probe.main));
        EXPECT_EQ(probe.main.hint.HintKind, 6);
        expectFind({"form 6", p, "G1:3",
                    "MultiValue X-Wing in boxes: Box1=0 Box2=3 => Removed candidate 3 from cell(s) G1 ;\r\n", 4,
                    {8, 6, -1, 0, 3, -1, 4, {at("A1"), at("A2"), at("D1"), at("D2")}, 4, {1, 2, 3, 4}}},
                   KVR_FINDERS(MultiXWing));
    }
    {
        // The cover houses hold the digits only in the pattern cells.
        Position p = blank();
        p.only(at("B3"), "25").only(at("B7"), "28").only(at("F3"), "56").only(at("F7"), "68");
        keepInRow(p, 2, B, {3, 7});
        keepInRow(p, 6, F, {3, 7});
        keepInCol(p, 5, 3, {B, F});
        keepInCol(p, 8, 7, {B, F});
        for (int c : {1, 2, 4, 5, 6, 8, 9}) p.without(5, 9 * B + c - 1).without(8, 9 * B + c - 1);
        for (int c : {1, 2, 4, 5, 6, 8, 9}) p.without(5, 9 * F + c - 1).without(8, 9 * F + c - 1);
        expectNothing("nothing to remove", p, KVR_FINDERS(MultiXWing));
    }
}

TEST(Fish, FinnedXWing) {
    {
        Position p = blank();
        keepInRow(p, 7, B, {3, 7});
        keepInRow(p, 7, F, {3, 7, 8});
        expectFind({"one fin", p, "D7:7 E7:7",
                    "Finned X-Wing: Row1=B Row2=F FinBox=5 => Removed candidate 7 from cell(s) D7 E7\r\n", 6,
                    {15, 1, 7, 1, 6, -1, 2, {33, 42, 11, 15, 47, 51}}},
                   KVR_FINDERS(FinnedXWing));
    }
    {
        // Two fins in the box of F7; the first base row below the finned row.
        Position p = blank();
        keepInRow(p, 7, H, {3, 7});
        keepInRow(p, 7, C, {3, 7, 8, 9});
        expectFind({"two fins", p, "A7:7 B7:7",
                    "Finned X-Wing: Row1=H Row2=C FinBox=2 => Removed candidate 7 from cell(s) A7 B7\r\n", 6,
                    {15, 1, 7, H, 6, -1, 2, {at("A7"), at("B7"), at("H3"), at("H7"), at("C3"), at("C7")}}},
                   KVR_FINDERS(FinnedXWing));
    }
    {
        // Columns: column 2 holds 9 only in B2 and H2; column 6 in B6, H6 and J6.
        Position p = blank();
        keepInCol(p, 9, 2, {B, H});
        keepInCol(p, 9, 6, {B, H, J});
        expectFind({"columns", p, "H4:9 H5:9",
                    "Finned X-Wing: Column1=2 Column2=6 FinBox=7 => Removed candidate 9 from cell(s) H4 H5\r\n", 6,
                    {15, 2, 9, H, 1, -1, 2, {at("H4"), at("H5"), at("B2"), at("H2"), at("B6"), at("H6")}}},
                   KVR_FINDERS(FinnedXWing));
    }
    {
        // Fins split between the two boxes, or a finned row in the first row's band: no pattern.
        Position p = blank();
        keepInRow(p, 7, B, {3, 7});
        keepInRow(p, 7, F, {1, 3, 7, 8});
        expectNothing("split fins", p, KVR_FINDERS(FinnedXWing));
        Position q = blank();
        keepInRow(q, 7, B, {3, 7});
        keepInRow(q, 7, C, {3, 7, 8});
        for (int r = 0; r < 9; ++r)
            if (r != B && r != C) keepInRow(q, 7, r, {1, 2, 4, 5, 6, 9});
        expectNothing("same band", q, KVR_FINDERS(FinnedXWing));
    }
}

// On the main board the finned X-Wing leaves its targets in HintListA and the cover line
// through the fin box in HintCol (base rows) or HintRow (base columns) also when it
// applies the find; no other field of the record changes.
TEST(Fish, FinnedXWingLeavesItsTargetsInTheHintRecord) {
    struct Case {
        const char* name;
        Position pos;
        std::vector<int> targets;
        int row, col;  // HintRow and HintCol afterwards
    };
    constexpr int kUntouched = 77;
    Position rows = blank(), columns = blank();
    keepInRow(rows, 7, B, {3, 7});
    keepInRow(rows, 7, F, {3, 7, 8});
    keepInCol(columns, 9, 2, {B, H});
    keepInCol(columns, 9, 6, {B, H, J});
    const Case cases[] = {
        {"base rows", rows, {at("D7"), at("E7")}, kUntouched, 6},
        {"base columns", columns, {at("H4"), at("H5")}, H, kUntouched},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        ThreeBoards t(tc.pos);
        HintRecord& h = t.main.hint;
        h.HintRow = h.HintCol = h.HintCell = h.HintKind = h.HintNumber = h.HintTechnique = kUntouched;
        h.HintCountA = h.HintCountB = kUntouched;
        for (int k = 1; k <= 6; ++k) h.HintListA[size_t(k)] = kUntouched;
        ASSERT_TRUE(FinnedXWing(t.main));
        EXPECT_EQ(h.HintListA[1], tc.targets[0]);
        EXPECT_EQ(h.HintListA[2], tc.targets[1]);
        for (int k = 3; k <= 6; ++k) EXPECT_EQ(h.HintListA[size_t(k)], kUntouched) << k;
        EXPECT_EQ(h.HintRow, tc.row);
        EXPECT_EQ(h.HintCol, tc.col);
        for (const int field : {h.HintCell, h.HintKind, h.HintNumber, h.HintTechnique, h.HintCountA, h.HintCountB})
            EXPECT_EQ(field, kUntouched);
        EXPECT_FALSE(t.mainLog.text().empty());
    }
}

// Truth rows A, D, H; the four digits 1, 2, 5, 7 placed in the other rows.
Position multiFishPosition(bool withCellLinks) {
    Position p = blank();
    auto put = [&](const char* cell, int d) { p.values[size_t(at(cell))] = uint8_t(d); };
    if (withCellLinks) {
        // Link columns 2, 3, 5, 8, 9 with eight column links; cell links A1, D4, H6, H7.
        for (const char* c : {"B2", "C3", "E5", "F8"}) put(c, 1);
        for (const char* c : {"B3", "C2", "E8", "F9"}) put(c, 2);
        for (const char* c : {"G2", "J3"}) put(c, 5);
        for (const char* c : {"G5", "J8"}) put(c, 7);
        put("A4", 3), put("A6", 4), put("A7", 6), put("D1", 4), put("D6", 3), put("D7", 8), put("H1", 6), put("H4", 8);
    } else {
        // Column 1 is the only free column and its truth-row cells are filled: no cell links.
        const char* ones[] = {"B2", "C3", "E4", "F5", "G6"};
        const char* twos[] = {"B3", "C4", "E5", "F6", "G7"};
        const char* fives[] = {"B4", "C5", "E6", "F7", "G8"};
        const char* sevens[] = {"B5", "C6", "E7", "F8", "J9"};
        for (const char* c : ones) put(c, 1);
        for (const char* c : twos) put(c, 2);
        for (const char* c : fives) put(c, 5);
        for (const char* c : sevens) put(c, 7);
        put("A1", 3), put("D1", 4), put("H1", 6);
    }
    for (int c = 0; c < 81; ++c)
        if (p.values[size_t(c)]) p.masks[size_t(c)] = 0;
    return p;
}

TEST(Fish, MultiFish) {
    {
        const Position p = multiFishPosition(true);
        ThreeBoards t(p);
        ASSERT_TRUE(MultiFish(t.main));
        ASSERT_TRUE(MultiFish(t.check));
        ASSERT_TRUE(MultiFish(t.gen));
        EXPECT_TRUE(t.sameState());
        const std::string& log = t.mainLog.text();
        EXPECT_EQ(log, t.checkLog.text());
        EXPECT_EQ(log.rfind("Multifish with candidates 1, 2, 5 and 7. \r\n12 Truths are found in Rows A, D and H.\r\n8 "
                            "Links are found in Columns 2, 3, 5, 8 and 9.\r\n",
                            0),
                  0u)
            << log;
        EXPECT_NE(log.find("Removed candidate 1 from cell B5.\r\n"), std::string::npos);
        EXPECT_NE(log.find("\r\n4 Links are found in Cells A1, D4, H6 and H7.\r\nRemoved candidate 3 from cell A1.\r\n"),
                  std::string::npos);
        EXPECT_EQ(t.main.LevelReached, 7);
        EXPECT_EQ(t.check.CheckRatedLevel, 7);
        // The link columns lose the four outside the truth rows; the cell links keep only the four.
        EXPECT_EQ(t.main.mask(at("B5")) & 0b1010011, 0);
        EXPECT_EQ(t.main.mask(at("D4")), 0b1010011);
        EXPECT_EQ(t.main.mask(at("C1")), 511);  // a free column outside the truth rows keeps everything

        ThreeBoards hint(p);
        hint.main.HintMode = true;
        ASSERT_TRUE(MultiFish(hint.main));
        const HintRecord& h = hint.main.hint;
        EXPECT_EQ(h.HintTechnique, 37);
        EXPECT_EQ(h.HintKind, 1);
        EXPECT_EQ(h.HintNumber, 8);
        EXPECT_EQ(h.HintRow, 3);
        EXPECT_EQ(h.HintCol, 4);
        EXPECT_EQ(h.HintCountA, 4);
        EXPECT_EQ(h.HintListA[1], at("A1"));
        EXPECT_EQ(h.HintListA[4], at("H7"));
        EXPECT_EQ(h.HintCell, 30 - 12);  // six rows by five link columns, less the twelve placed
        EXPECT_EQ(h.HintListA[5], at("B5"));
        EXPECT_EQ(h.HintCountB, 4);
        const std::vector<int> flags(h.HintListB.begin() + 1, h.HintListB.begin() + 23);
        EXPECT_EQ(flags, (std::vector<int>{1, 2, 5, 7, 1, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0, 1, 1, 0, 0}));
        EXPECT_EQ(masksOf(hint.main), p.masks);
        EXPECT_EQ(hint.mainLog.text(), "");
    }
    {
        // No cell links: the empty list still ends its line.
        const Position p = multiFishPosition(false);
        ThreeBoards t(p);
        ASSERT_TRUE(MultiFish(t.main));
        ASSERT_TRUE(MultiFish(t.check));
        ASSERT_TRUE(MultiFish(t.gen));
        EXPECT_TRUE(t.sameState());
        EXPECT_EQ(t.mainLog.text(), t.checkLog.text());
        const std::string& log = t.mainLog.text();
        EXPECT_EQ(log.rfind("Multifish with candidates 1, 2, 5 and 7. \r\n", 0), 0u) << log;
        EXPECT_NE(log.find("12 Links are found in Columns 2, 3, 4, 5, 6, 7, 8 and 9.\r\n"), std::string::npos) << log;
        const std::string end = "0 Links are found in Cells \r\n";
        EXPECT_EQ(log.substr(log.size() - end.size()), end) << log;
    }
}

// Digits 1, 2, 5 and 7 placed once in each of the given rows, in other columns from row
// to row, with every candidate still shown. With three rows (six truth rows) or seven
// (two) the columns are all link columns and the counts match: 24 truths against 36 - 12
// column links, or 8 against 36 - 28.
Position fourDigitsPlacedIn(std::initializer_list<int> rows) {
    Position p = blank();
    const int digits[4] = {1, 2, 5, 7};
    int i = 0;
    for (const int r : rows) {
        for (int k = 0; k < 4; ++k) {
            const int c = 9 * r + (4 * i + k) % 9;
            p.values[size_t(c)] = uint8_t(digits[k]);
            p.masks[size_t(c)] = 0;
        }
        ++i;
    }
    return p;
}

TEST(Fish, MultiFishTakesThreeToFiveTruthRowsOnly) {
    expectNothing("six truth rows", fourDigitsPlacedIn({B, C, E}), KVR_FINDERS(MultiFish));
    expectNothing("two truth rows", fourDigitsPlacedIn({A, B, C, D, E, F, G}), KVR_FINDERS(MultiFish));
}

}  // namespace

namespace {

// --- the holder table of the multi-value X-Wing against the literal house scans --------

TEST(MultiXWingSearch, TheHolderTableKeepsTheLiteralFindOnEveryBoard) {
    const std::vector<Position> positions = hardPositionsReaching(60, int(TechniqueIndex::MultiValueXWing));
    ASSERT_GE(positions.size(), 200u) << positions.size();
    RecordProperty("positions", int(positions.size()));
    const int finds = expectSameFinds(
        positions, [](auto& b) { return MultiXWingLiteral(b); }, [](auto& b) { return MultiXWing(b); });
    if (HasFailure()) return;
    EXPECT_GT(finds, 0);
    EXPECT_LT(finds, int(positions.size()));
}

}  // namespace
