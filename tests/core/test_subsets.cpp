// Naked and hidden subsets and the subset eliminator, on all three boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "literal_reference.h"
#include "core/geometry.h"
#include "techniques/subsets/subset_eliminator.h"
#include "techniques/subsets/subsets.h"

using namespace kvr;
using kvrtest::Position;
using kvrtest::ThreeBoards;

namespace {

constexpr auto cellOf = kvrtest::cellAt;
using kvrtest::cellsOf;

uint16_t bits(std::string_view digits) {
    uint16_t m = 0;
    for (char ch : digits) m |= uint16_t(1u << (ch - '1'));
    return m;
}

// Runs the same call on the three boards and checks they end in the same state.
template <class F> void onAll(ThreeBoards& t, F call, bool expected) {
    EXPECT_EQ(call(t.main), expected);
    EXPECT_EQ(call(t.check), expected);
    EXPECT_EQ(call(t.gen), expected);
    EXPECT_TRUE(t.sameState());
}

// The eliminator's callers by the positional form of the naked-subset search and unique
// rectangle type 3: digits d1..d5 and spared cells c1..c5 of which the first `size` count
// (size 6: unique rectangle type 3, three of each, d1 and d2 named), the house of c1 of
// kind unitKind (1 row, 2 column, 3 box). Other sizes are no call at all.
template <class B>
bool eliminateBySize(B& b, int d1, int d2, int d3, int d4, int d5, int size, int c1, int c2, int c3, int c4, int c5,
                     int unitKind) {
    if (size < 2 || size > 6) return false;
    const int n = size == 6 ? 3 : size;
    const int digits[5] = {d1, d2, d3, d4, d5}, cells[5] = {c1, c2, c3, c4, c5};
    DigitMask remove;
    CellSet spared;
    for (int k = 0; k < n; ++k) {
        remove.add(digits[k]);
        spared.add(cells[k]);
    }
    const HouseKind kind = HouseKind(unitKind);
    if (size == 6)
        return eliminateFromHouse(b, kind, c1, remove, spared, [&](LogLine& l) {
            subset_log::uniqueRectangle3(l, std::decay_t<B>::kNamesRowInUniqueRectangle3Log, c1, d1, d2);
        });
    return eliminateFromHouse(b, kind, c1, remove, spared,
                              [&](LogLine& l) { subset_log::nakedSubset(l, size, kind, c1, remove); });
}

}  // namespace

// ---------------------------------------------------------------- subset eliminator

struct EliminatorCase {
    const char* what;
    int d[5];
    int size;
    int c[5];
    int unitKind;
    const char* header;         // the main window's header
    const char* checkerHeader;  // the checker's, when it differs
    const char* lost;           // the cell list
};

// On a board where every cell shows all nine digits, each call clears its house.
TEST(SubsetEliminator, LinesAndRemovalsOnAllBoards) {
    const EliminatorCase cases[] = {
        {"pair in a row", {3, 7, 0, 0, 0}, 2, {19, 25, 0, 0, 0}, 1,
         "Naked Pair: Row C => Removed candidates 3 and 7 from cells", nullptr, " C1 C3 C4 C5 C6 C7 C9"},
        {"the 0 in c3..c5 spares no A1", {1, 2, 0, 0, 0}, 2, {1, 2, 0, 0, 0}, 1,
         "Naked Pair: Row A => Removed candidates 1 and 2 from cells", nullptr, " A1 A4 A5 A6 A7 A8 A9"},
        {"triple in the top left box, box order", {1, 5, 8, 0, 0}, 3, {0, 10, 20, 0, 0}, 3,
         "Naked Triple: Box 0 => Removed candidates 1, 5 and 8 from cells", nullptr, " A2 A3 B1 B3 C1 C2"},
        {"quad in the first column", {2, 4, 6, 8, 0}, 4, {0, 9, 18, 27, 0}, 2,
         "Naked Quad: Column 1 => Removed candidates 2, 4, 6 and 8 from cells", nullptr, " E1 F1 G1 H1 J1"},
        {"quint in the last row", {1, 2, 3, 4, 5}, 5, {72, 73, 74, 75, 76}, 1,
         "Naked Quint: Row J => Removed candidates 1, 2, 3, 4 and 5 from cells", nullptr, " J6 J7 J8 J9"},
        {"pair in the bottom right box", {6, 9, 0, 0, 0}, 2, {70, 80, 0, 0, 0}, 3,
         "Naked Pair: Box 8 => Removed candidates 6 and 9 from cells", nullptr, " G7 G8 G9 H7 H9 J7 J8"},
        {"unique rectangle type 3 in a column", {4, 6, 0, 0, 0}, 6, {13, 49, 31, 0, 0}, 2,
         "Unique Rectangle: Type 3 => Removed candidates 4 and/or 6 from cells",
         "Unique Rectangle: Type 3 => B => Removed candidates 4 and/or 6 from cells", " A5 C5 E5 G5 H5 J5"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        ThreeBoards t(kvrtest::blank());
        const auto before = kvrtest::masksOf(t.main);
        onAll(
            t,
            [&](auto& b) {
                return eliminateBySize(b, k.d[0], k.d[1], k.d[2], k.d[3], k.d[4], k.size, k.c[0], k.c[1], k.c[2], k.c[3],
                                   k.c[4], k.unitKind);
            },
            true);
        EXPECT_EQ(t.mainLog.text(), std::string(k.header) + k.lost + "\r\n");
        EXPECT_EQ(t.checkLog.text(), std::string(k.checkerHeader ? k.checkerHeader : k.header) + k.lost + "\r\n");

        // Exactly the listed cells lost exactly the removed digits (d3 = 0 of size 6 removes nothing).
        uint16_t removed = 0;
        for (int i = 0; i < (k.size == 6 ? 3 : k.size); ++i)
            if (k.d[i]) removed |= uint16_t(1u << (k.d[i] - 1));
        auto expected = before;
        for (int cell : cellsOf(k.lost)) expected[cell] &= uint16_t(~removed);
        EXPECT_EQ(kvrtest::masksOf(t.gen), expected);
    }
}

// Row C: C2 and C8 hold the pair 3 7; C4 shows both digits, C9 only 7, C5 is filled.
TEST(SubsetEliminator, NamesACellOnceAndRecordsEachRemovalInOrder) {
    Position p = kvrtest::blank();
    const char* row[9] = {"12", "37", "45", "378", "", "69", "14", "37", "79"};
    for (int i = 0; i < 9; ++i) p.only(18 + i, row[i]);
    p.values[22] = 5;
    ThreeBoards t(p);

    auto pair = [](auto& b) { return eliminateBySize(b, 3, 7, 0, 0, 0, 2, 19, 25, 0, 0, 0, 1); };
    onAll(t, pair, true);
    const std::string line = "Naked Pair: Row C => Removed candidates 3 and 7 from cells C4 C9\r\n";
    EXPECT_EQ(t.mainLog.text(), line);
    EXPECT_EQ(t.checkLog.text(), line);
    EXPECT_EQ(t.main.mask(21), bits("8"));
    EXPECT_EQ(t.main.mask(26), bits("9"));
    EXPECT_EQ(t.main.mask(19), bits("37"));  // spared cells keep the set's digits
    EXPECT_EQ(t.main.mask(25), bits("37"));

    const auto& h = t.main.history;
    ASSERT_EQ(h.StepNumber, 3);
    EXPECT_EQ(h.at(1).UndoAction, -3);
    EXPECT_EQ(h.at(1).UndoCell, 21);
    EXPECT_EQ(h.at(2).UndoAction, -7);
    EXPECT_EQ(h.at(2).UndoCell, 21);
    EXPECT_EQ(h.at(3).UndoAction, -7);
    EXPECT_EQ(h.at(3).UndoCell, 26);

    // Nothing left to remove: no find and no line, on every board.
    onAll(t, pair, false);
    EXPECT_EQ(t.mainLog.text(), line);
    EXPECT_EQ(t.checkLog.text(), line);
}

TEST(SubsetEliminator, RefusesUnknownUnitKindsAndSizes) {
    struct Bad {
        int size, unitKind;
    } bad[] = {{2, 0}, {2, 4}, {1, 1}, {7, 1}, {0, 3}};
    for (const auto& k : bad) {
        SCOPED_TRACE(testing::Message() << "size " << k.size << " unit kind " << k.unitKind);
        ThreeBoards t(kvrtest::blank());
        const auto before = kvrtest::masksOf(t.main);
        onAll(t, [&](auto& b) { return eliminateBySize(b, 1, 2, 3, 4, 5, k.size, 0, 1, 2, 3, 4, k.unitKind); }, false);
        EXPECT_EQ(kvrtest::masksOf(t.main), before);
        EXPECT_EQ(t.mainLog.text(), "");
        EXPECT_EQ(t.checkLog.text(), "");
    }
}

TEST(SubsetEliminator, RefusesAHouseCellOffTheBoard) {
    for (int c1 : {-1, 81, 200}) {
        SCOPED_TRACE(c1);
        ThreeBoards t(kvrtest::blank());
        const auto before = kvrtest::masksOf(t.main);
        onAll(t, [&](auto& b) { return eliminateBySize(b, 1, 2, 0, 0, 0, 2, c1, 1, 0, 0, 0, 1); }, false);
        EXPECT_EQ(kvrtest::masksOf(t.main), before);
        EXPECT_EQ(t.mainLog.text(), "");
    }
}

// ---------------------------------------------------------------- member test

TEST(CandidatesWithin, MemberTestOnAllBoards) {
    struct Case {
        const char* shown;
        int d[5];
        int size;
        bool expected;
    } cases[] = {
        {"12", {1, 2, 3, 0, 0}, 3, true},       // fewer candidates than the set
        {"14", {1, 2, 0, 0, 0}, 2, false},      // 4 lies outside
        {"", {1, 2, 0, 0, 0}, 2, true},         // an empty cell without candidates passes
        {"123", {1, 2, 3, 0, 0}, 2, false},     // digits beyond the size are not read
        {"123456789", {1, 2, 0, 0, 0}, 6, true},  // a size outside 2..5 tests nothing
        {"13579", {1, 3, 5, 7, 9}, 5, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.shown);
        Position p = kvrtest::blank();
        p.only(40, k.shown);
        ThreeBoards t(p);
        auto test = [&](const auto& b) { return candidatesWithin(b, k.d[0], k.d[1], k.d[2], k.d[3], k.d[4], k.size, 40); };
        EXPECT_EQ(test(t.main), k.expected);
        EXPECT_EQ(test(t.check), k.expected);
        EXPECT_EQ(test(t.gen), k.expected);
    }
}

// ---------------------------------------------------------------- the search

struct SearchCase {
    const char* what;
    std::vector<std::pair<int, const char*>> cells;  // cells whose candidates are set
    bool naked;
    int size;
    const char* line;  // the whole log after the call; "" when nothing is found
};

using Cells = std::vector<std::pair<int, const char*>>;

// Every other cell shows all nine digits, so only the listed cells can form a subset.
Position build(const Cells& cells) {
    Position p = kvrtest::blank();
    for (const auto& [cell, digits] : cells) p.only(cell, digits);
    return p;
}

// Row A: A1 and A2 show 1 2, the rest of the row none of them, so the pair removes nothing
// there; the box holds the same pair and the rest of the box shows all nine.
Cells nakedPairInBox0() {
    Cells cells = {{0, "12"}, {1, "12"}};
    for (int c = 2; c < 9; ++c) cells.push_back({c, "3456789"});
    return cells;
}

// Column 1: 2 and 5 only in A1 and C1; C1 already shows only them.
Cells hiddenPairInColumn1() {
    Cells cells = {{0, "123456789"}, {18, "25"}};
    for (int r : {1, 3, 4, 5, 6, 7, 8}) cells.push_back({9 * r, "1346789"});
    return cells;
}

TEST(NakedHidden, FindsTheFirstSubsetInSearchOrder) {
    // Box 0 without 1, 2 and 3 except in A1, B2 and C3.
    std::vector<std::pair<int, const char*>> hiddenBox0 = {{0, "123456789"}, {10, "12345"}, {20, "3789"}};
    for (int c : {1, 2, 9, 11, 18, 19}) hiddenBox0.push_back({c, "456789"});
    // Row J without 8 and 9 except in J4 and J6.
    std::vector<std::pair<int, const char*>> hiddenRowJ = {{75, "189"}, {77, "239"}};
    for (int c : {72, 73, 74, 76, 78, 79, 80}) hiddenRowJ.push_back({c, "1234567"});

    const SearchCase cases[] = {
        {"a member may show fewer digits",
         {{0, "12"}, {1, "1"}, {4, "125"}},
         true, 2,
         "Naked Pair: Row A => Removed candidates 1 and 2 from cells A3 A4 A5 A6 A7 A8 A9\r\n"},
        {"an empty cell without candidates counts as a member",
         {{0, ""}, {1, "12"}},
         true, 2,
         "Naked Pair: Row A => Removed candidates 1 and 2 from cells A3 A4 A5 A6 A7 A8 A9\r\n"},
        {"sets go in digit order, not mask order",
         {{0, "23"}, {1, "23"}, {2, "19"}, {3, "19"}},
         true, 2,
         "Naked Pair: Row A => Removed candidates 1 and 9 from cells A5 A6 A7 A8 A9\r\n"},
        {"a pair that removes nothing is passed over", nakedPairInBox0(), true, 2,
         "Naked Pair: Box 0 => Removed candidates 1 and 2 from cells B1 B2 B3 C1 C2 C3\r\n"},
        {"rows before columns, whatever the digits",
         {{0, "12"}, {9, "12"}, {76, "89"}, {77, "89"}},
         true, 2,
         "Naked Pair: Row J => Removed candidates 8 and 9 from cells J1 J2 J3 J4 J7 J8 J9\r\n"},
        {"three cells with two digits are no pair",
         {{0, "12"}, {1, "12"}, {2, "12"}},
         true, 2,
         ""},
        {"naked triple",
         {{30, "12"}, {40, "23"}, {50, "13"}},
         true, 3,
         "Naked Triple: Box 4 => Removed candidates 1, 2 and 3 from cells D5 D6 E4 E6 F4 F5\r\n"},
        {"hidden pair in the first column names every cell",
         hiddenPairInColumn1(), false, 2,
         "Hidden Pair: Column 1 => Kept candidates 2 and 5 in cells A1 C1\r\n"},
        {"hidden triple in the top left box",
         hiddenBox0, false, 3,
         "Hidden Triple: Box 0 => Kept candidates 1, 2 and 3 in cells A1 B2 C3\r\n"},
        {"hidden pair in the last row",
         hiddenRowJ, false, 2,
         "Hidden Pair: Row J => Kept candidates 8 and 9 in cells J4 J6\r\n"},
        {"a hidden pair whose cells show nothing else removes nothing",
         {{0, "25"}, {18, "25"}, {9, "1346789"}, {27, "1346789"}, {36, "1346789"}, {45, "1346789"}, {54, "1346789"},
          {63, "1346789"}, {72, "1346789"}},
         false, 2,
         ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        ThreeBoards t(build(k.cells));
        const auto before = kvrtest::masksOf(t.main);
        const bool found = *k.line != 0;
        onAll(t, [&](auto& b) { return NakedHidden(b, k.naked, k.size); }, found);
        EXPECT_EQ(t.mainLog.text(), k.line);
        EXPECT_EQ(t.checkLog.text(), k.line);
        if (!found) {
            EXPECT_EQ(kvrtest::masksOf(t.main), before);
        }
        EXPECT_EQ(t.main.LevelReached, found ? 3 : 0);
        EXPECT_EQ(t.check.CheckRatedLevel, found ? 3 : 0);
    }
}

TEST(NakedHidden, HiddenRemovalsLeaveOnlyTheSet) {
    ThreeBoards t(build(hiddenPairInColumn1()));
    onAll(t, [](auto& b) { return NakedHidden(b, false, 2); }, true);
    EXPECT_EQ(t.main.mask(0), bits("25"));
    EXPECT_EQ(t.main.mask(18), bits("25"));
    EXPECT_EQ(t.main.history.StepNumber, 7);  // A1 lost 1, 3, 4, 6, 7, 8, 9
}

TEST(NakedHidden, HintModeRecordsAndChangesNothing) {
    struct Case {
        const char* what;
        Cells board;
        bool naked;
        int size;
        int kind, row, col, cell;
        std::vector<int> cells, digits;
    };
    const Case cases[] = {
        {"naked pair in a box", nakedPairInBox0(), true, 2, 3, -7, -7, 0, {0, 1}, {1, 2}},
        {"hidden pair in a column", hiddenPairInColumn1(), false, 2, -2, -7, 0, -7, {0, 18}, {2, 5}},
        {"naked triple in a row", {{36, "12"}, {37, "23"}, {44, "13"}}, true, 3, 1, 4, -7, -7, {36, 37, 44}, {1, 2, 3}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        ThreeBoards t(build(k.board));
        MainBoard& m = t.main;
        m.HintMode = true;
        m.LevelReached = 2;
        // Leftovers of an earlier find that this one must not touch.
        m.hint.HintRow = m.hint.HintCol = m.hint.HintCell = -7;
        m.hint.HintNumber = 9;
        m.hint.HintListA.fill(99);
        m.hint.HintListB.fill(99);
        const auto before = kvrtest::masksOf(m);

        EXPECT_TRUE(NakedHidden(m, k.naked, k.size));
        EXPECT_EQ(kvrtest::masksOf(m), before);
        EXPECT_EQ(m.history.StepNumber, 0);
        EXPECT_EQ(t.mainLog.text(), "");
        EXPECT_EQ(m.LevelReached, 2);

        const HintRecord& h = m.hint;
        EXPECT_EQ(h.HintTechnique, 5);
        EXPECT_EQ(h.HintKind, k.kind);
        EXPECT_EQ(h.HintRow, k.row);
        EXPECT_EQ(h.HintCol, k.col);
        EXPECT_EQ(h.HintCell, k.cell);
        EXPECT_EQ(h.HintNumber, 9);
        const int n = int(k.cells.size());
        ASSERT_EQ(h.HintCountA, n);
        ASSERT_EQ(h.HintCountB, n);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(h.HintListA[i + 1], k.cells[i]);
            EXPECT_EQ(h.HintListB[i + 1], k.digits[i]);
        }
        EXPECT_EQ(h.HintListA[n + 1], 99);
        EXPECT_EQ(h.HintListB[n + 1], 99);
    }
}

TEST(NakedHidden, RaisesTheLevelToThreeOnly) {
    for (int start : {0, 1, 3, 5}) {
        SCOPED_TRACE(start);
        ThreeBoards t(build({{0, "12"}, {1, "12"}}));
        t.main.LevelReached = start;
        t.check.CheckRatedLevel = start;
        onAll(t, [](auto& b) { return NakedHidden(b, true, 2); }, true);
        EXPECT_EQ(t.main.LevelReached, std::max(start, 3));
        EXPECT_EQ(t.check.CheckRatedLevel, std::max(start, 3));
    }
}

TEST(NakedHidden, SizesOutsideTheSearchTouchNothing) {
    // A board full of subsets of every size.
    ThreeBoards t(build({{0, "12"}, {1, "12"}, {2, "123"}, {3, "1234"}, {4, "12345"}}));
    const auto before = kvrtest::masksOf(t.main);
    struct Case {
        bool naked;
        int size;
    } cases[] = {{true, 1}, {true, 6}, {false, 1}, {false, 4}, {false, 5}, {true, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << (k.naked ? "naked " : "hidden ") << k.size);
        onAll(t, [&](auto& b) { return NakedHidden(b, k.naked, k.size); }, false);
    }
    EXPECT_EQ(kvrtest::masksOf(t.main), before);
    EXPECT_EQ(t.mainLog.text(), "");
    EXPECT_EQ(t.checkLog.text(), "");
    EXPECT_EQ(t.main.LevelReached, 0);
}

// Over real sudokus: the six steps in ladder order, run to exhaustion from the givens, make the
// same changes on all three boards, the checker writes the main window's lines, and no step ever
// removes a digit of the solution.
TEST(NakedHidden, ThreeBoardsAgreeAndStaySound) {
    std::ifstream in(std::string(KVR_DATA_DIR) + "/random-2000.txt");
    ASSERT_TRUE(in) << "missing random-2000.txt";
    const std::pair<bool, int> steps[] = {{true, 2}, {true, 3}, {false, 2}, {true, 4}, {false, 3}, {true, 5}};
    int finds = 0;
    std::string puzzle, solution;
    for (int n = 0; n < 100 && in >> puzzle >> solution; ++n) {
        ThreeBoards t(Position::fromGivens(puzzle));
        const auto sol = kvrtest::parseGrid(solution);
        for (bool again = true; again;) {
            again = false;
            for (const auto& [naked, size] : steps) {
                const bool m = NakedHidden(t.main, naked, size);
                ASSERT_EQ(NakedHidden(t.check, naked, size), m) << puzzle;
                ASSERT_EQ(NakedHidden(t.gen, naked, size), m) << puzzle;
                ASSERT_TRUE(t.sameState()) << puzzle;
                if (!m) continue;
                ++finds;
                for (int c = 0; c < 81; ++c) {
                    if (!t.main.value(c)) {
                        ASSERT_TRUE(t.main.hasCandidate(sol[c], c)) << puzzle << " cell " << c;
                    }
                }
                again = true;
                break;
            }
        }
        ASSERT_EQ(t.mainLog.text(), t.checkLog.text()) << puzzle;
    }
    EXPECT_GT(finds, 0);
}

namespace {

// --- the search that skips impossible units and sets against the literal one ----------

TEST(SubsetSearch, SkippingUnitsAndSetsKeepsTheLiteralFindOnEveryBoard) {
    const std::vector<kvrtest::Position> positions =
        kvrtest::hardPositionsReaching(60, int(kvr::TechniqueIndex::Subset));
    ASSERT_GE(positions.size(), 200u) << positions.size();
    RecordProperty("positions", int(positions.size()));
    const std::pair<bool, int> kinds[] = {{true, 2}, {true, 3}, {true, 4}, {true, 5}, {false, 2}, {false, 3}};
    int finds[6] = {};
    for (size_t k = 0; k < positions.size(); ++k) {
        SCOPED_TRACE("position " + std::to_string(k));
        for (int i = 0; i < 6; ++i) {
            const auto [naked, size] = kinds[i];
            finds[i] += kvrtest::expectSameFind(
                positions[k], [&](auto& b) { return kvr::NakedHiddenLiteral(b, naked, size); },
                [&](auto& b) { return kvr::NakedHidden(b, naked, size); });
        }
        if (HasFailure()) return;
    }
    // Every kind and size is found somewhere, and not everywhere.
    for (int i = 0; i < 6; ++i) {
        EXPECT_GT(finds[i], 0) << "kind " << i;
        EXPECT_LT(finds[i], int(positions.size())) << "kind " << i;
    }
}

}  // namespace
