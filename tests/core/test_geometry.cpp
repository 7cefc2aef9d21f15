/*
 * Checks the board's lookup tables and cell names, first against spot values, then for all 81
 * cells against the row, column and box formulas.
 */
#include <gtest/gtest.h>

#include "core/geometry.h"

using namespace kvr;

TEST(Geometry, NamesAndTables) {
    EXPECT_EQ(cellName(0), "A1");
    EXPECT_EQ(cellName(8), "A9");
    EXPECT_EQ(cellName(40), "E5");
    EXPECT_EQ(cellName(72), "J1");
    EXPECT_EQ(cellName(80), "J9");
    EXPECT_EQ(RowLetter[7], 'H');
    EXPECT_EQ(RowLetter[8], 'J');
    EXPECT_EQ(BitCount[0], 0);
    EXPECT_EQ(BitCount[511], 9);
    EXPECT_EQ(BitCount[256], 1);
    EXPECT_EQ(BitCount[341], 5);
    EXPECT_EQ(CellBox[80], 8);
    EXPECT_EQ(CellBoxFirstCell[80], 60);
    EXPECT_EQ(BoxFirstCell[4], 30);
    EXPECT_EQ(BoxPosCell[4][8], 50);
    EXPECT_EQ(RowColBox[4][7], 5);
    EXPECT_EQ(BoxRowByFirstCell[30], 3);
    EXPECT_EQ(BoxColByFirstCell[30], 3);
    EXPECT_EQ(BoxRowByFirstCell[31], 0);
}

TEST(Geometry, TablesAgreeWithFormulas) {
    for (int c = 0; c < 81; ++c) {
        EXPECT_EQ(CellRow[c], c / 9);
        EXPECT_EQ(CellCol[c], c % 9);
        EXPECT_EQ(RowColCell[c / 9][c % 9], c);
        // 3 * (row within band) + (column within stack) gives a cell's position inside its box;
        // for cell 50 that is 3*2+2 = 8 of box 4.
        EXPECT_EQ(BoxPosCell[CellBox[c]][3 * ((c / 9) % 3) + c % 3], c);
        int n = 0;
        for (int x = 0; x < 81; ++x) n += seesEachOther(c, x);
        // Twenty peers each: 8 in the row, 8 in the column and 4 more in the box, with the cell
        // itself not counted.
        EXPECT_EQ(n, 20);
    }
}
