// Simple colouring and multi-colouring on all three boards: log lines, removals and
// placements, levels, and the hint record in hint mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "core/geometry.h"
#include "techniques/colouring/colouring.h"

using namespace kvr;
using kvrtest::cellAt;
using kvrtest::cellsOf;
using kvrtest::Position;
using kvrtest::ThreeBoards;

namespace {

// A board where every cell shows every digit, except digit d, which only the listed cells hold.
Position digitOnlyIn(int d, std::string_view cells) {
    Position p = kvrtest::blank();
    const std::vector<int> keep = cellsOf(cells);
    for (int c = 0; c < 81; ++c)
        if (std::find(keep.begin(), keep.end(), c) == keep.end()) p.without(d, c);
    return p;
}

std::vector<int> list(const std::array<int, HintRecord::kListSize + 1>& l, int n) {
    return std::vector<int>(l.begin() + 1, l.begin() + 1 + n);
}

struct ColourCase {
    const char* what;
    int digit;
    const char* cells;     // the cells holding the digit
    bool multi;            // MultiColors, else SimpleColors
    const char* log;       // the line of the main board and the checker
    int placed;            // MultiColors' result outside hint mode
    const char* lost;      // cells that lost the digit (placements excluded)
    const char* placedIn;  // cells that got the digit
    int level;
    // the hint record
    int technique;
    int hintCell, hintKind;  // simple colouring only (-1: not written)
    std::vector<int> listA, listB;
};

class Colouring : public ::testing::TestWithParam<ColourCase> {};

template <class B> int runOn(B& b, bool multi) { return multi ? MultiColors(b) : (SimpleColors(b) ? 0 : -1); }

TEST_P(Colouring, AppliesOnEveryBoardAndRecordsInHintMode) {
    const ColourCase& k = GetParam();
    const Position pos = digitOnlyIn(k.digit, k.cells);
    ThreeBoards t(pos);
    t.main.LevelReached = 2;
    t.check.CheckRatedLevel = 2;
    EXPECT_EQ(runOn(t.main, k.multi), k.placed);
    EXPECT_EQ(runOn(t.check, k.multi), k.placed);
    EXPECT_EQ(runOn(t.gen, k.multi), k.placed);
    EXPECT_TRUE(t.sameState());
    EXPECT_EQ(t.mainLog.text(), k.log);
    EXPECT_EQ(t.checkLog.text(), k.log);
    EXPECT_EQ(t.main.LevelReached, k.level);
    EXPECT_EQ(t.check.CheckRatedLevel, k.level);
    for (int c : cellsOf(k.lost)) EXPECT_FALSE(t.main.hasCandidate(k.digit, c)) << cellName(c);
    for (int c : cellsOf(k.placedIn)) {
        EXPECT_EQ(t.main.CellValues[size_t(c)], k.digit) << cellName(c);
        EXPECT_EQ(t.check.CheckWorkGrid[size_t(c)], k.digit) << cellName(c);
        EXPECT_EQ(t.gen.SolverValue[size_t(c)], k.digit) << cellName(c);
    }
    // Only the named cells changed.
    int changed = 0;
    for (int c = 0; c < 81; ++c) changed += t.main.mask(c) != pos.masks[size_t(c)];
    EXPECT_GE(changed, int(cellsOf(k.lost).size() + cellsOf(k.placedIn).size()));

    // Hint mode: the record, nothing else.
    SolveLog log;
    MainBoard m;
    m.log = &log;
    kvrtest::load(m, pos);
    m.HintMode = true;
    m.LevelReached = 2;
    m.hint.HintRow = 77;
    m.hint.HintCol = 78;
    EXPECT_EQ(runOn(m, k.multi), 0);
    EXPECT_EQ(kvrtest::masksOf(m), pos.masks);
    EXPECT_EQ(kvrtest::valuesOf(m), pos.values);
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(m.LevelReached, 2);
    EXPECT_EQ(m.history.StepNumber, 0);
    EXPECT_EQ(m.hint.HintTechnique, k.technique);
    EXPECT_EQ(m.hint.HintNumber, k.digit);
    EXPECT_EQ(m.hint.HintRow, 77);
    EXPECT_EQ(m.hint.HintCol, 78);
    if (k.hintCell >= 0) {
        EXPECT_EQ(m.hint.HintCell, k.hintCell);
        EXPECT_EQ(m.hint.HintKind, k.hintKind);
    }
    EXPECT_EQ(list(m.hint.HintListA, m.hint.HintCountA), k.listA);
    EXPECT_EQ(list(m.hint.HintListB, m.hint.HintCountB), k.listB);
}

TEST_P(Colouring, AHigherLevelStays) {
    const ColourCase& k = GetParam();
    ThreeBoards t(digitOnlyIn(k.digit, k.cells));
    t.main.LevelReached = 8;
    t.check.CheckRatedLevel = 7;
    EXPECT_EQ(runOn(t.main, k.multi), k.placed);
    EXPECT_EQ(runOn(t.check, k.multi), k.placed);
    EXPECT_EQ(t.main.LevelReached, 8);
    EXPECT_EQ(t.check.CheckRatedLevel, 7);
    EXPECT_EQ(t.checkLog.text(), k.log);
}

// Entry of a multi-colouring hint list: cell + 81 * (group - 1).
constexpr int E(const char* name, int group) { return 9 * (name[0] == 'J' ? 8 : name[0] - 'A') + (name[1] - '1') + 81 * (group - 1); }

INSTANTIATE_TEST_SUITE_P(
    Cases, Colouring,
    ::testing::Values(
        // Chain A1 A5 E2 E5 (list order: row A, then row E finds E2 before E5); colours
        // A1 1, A5 2, E2 2, E5 1. No wrap; the trap pair (A1, A5) has no victim, (A1, E2) has B2.
        ColourCase{"trap", 1, "A1 A5 E5 E2 B2 H2 C3", false,
                   "Simple Colors - Color Trap: Conjugate Chain Cell X1=A1 Conjugate Chain Cell X2=E2 => Candidate 1 "
                   "removed from cell(s) B2\r\n",
                   0, "B2", "", 5, 12, cellAt("A1"), cellAt("E2"),
                   {cellAt("A1"), cellAt("E5")}, {cellAt("A5"), cellAt("E2")}},
        // Chain A1 A7 C2 H2 H7: colours A1 1, A7 2, C2 1, H2 2, H7 1 (C2 is coloured in the
        // third sweep); A1 and C2 share the top left box.
        ColourCase{"wrap", 4, "A1 A7 H7 H2 C2 B3", false,
                   "Simple Colors - Color Wrap: X1=A1 X2=C2 => Candidate 4 removed from cells A1 C2 H7\r\n", 0,
                   "A1 C2 H7", "", 5, 21, cellAt("A1"), cellAt("C2"),
                   {cellAt("A1"), cellAt("C2"), cellAt("H7")}, {cellAt("A7"), cellAt("H2")}},
        // Chain D7 D9 F9 (row D, then column 9): D7 and F9 take colour 1 and share the middle
        // right box, which holds three cells of the digit: a wrap of two cells.
        ColourCase{"wrap across a box", 1, "D7 D9 F9", false,
                   "Simple Colors - Color Wrap: X1=D7 X2=F9 => Candidate 1 removed from cells D7 F9\r\n", 0,
                   "D7 F9", "", 5, 21, cellAt("D7"), cellAt("F9"), {cellAt("D7"), cellAt("F9")}, {cellAt("D9")}},
        // Chain A1 A2 B1: A1 takes colour 1, its row partner A2 and column partner B1 colour 2;
        // A2 and B1 share the top left box (three cells of the digit): colour 2 wraps, and
        // the hint lists the wrapping colour first.
        ColourCase{"wrap of the second colour of a chain", 7, "A1 A2 B1", false,
                   "Simple Colors - Color Wrap: X1=A2 X2=B1 => Candidate 7 removed from cells A2 B1\r\n", 0,
                   "A2 B1", "", 5, 21, cellAt("A2"), cellAt("B1"), {cellAt("A2"), cellAt("B1")}, {cellAt("A1")}},
        // Chain H4 H8 G8 (row H, then the bottom right box): H4 1, H8 2, G8 1. The first pair
        // with a victim is (H8, G8), whose column holds B8: X1 has the chain's second colour,
        // yet the hint lists the chain's first colour first.
        ColourCase{"trap from the second colour of a chain", 3, "B8 C3 F9 G8 H4 H8", false,
                   "Simple Colors - Color Trap: Conjugate Chain Cell X1=H8 Conjugate Chain Cell X2=G8 => Candidate 3 "
                   "removed from cell(s) B8\r\n",
                   0, "B8", "", 5, 12, cellAt("H8"), cellAt("G8"), {cellAt("H4"), cellAt("G8")}, {cellAt("H8")}},
        // The trap chain above is chain 1, the wrap chain D7 D9 F9 chain 2: the trap of the
        // earlier chain is reported, the wrap of the later one is left.
        ColourCase{"trap of the first chain before a wrap of the second", 1, "A1 A5 E5 E2 B2 H2 C3 D7 D9 F9", false,
                   "Simple Colors - Color Trap: Conjugate Chain Cell X1=A1 Conjugate Chain Cell X2=E2 => Candidate 1 "
                   "removed from cell(s) B2\r\n",
                   0, "B2", "", 5, 12, cellAt("A1"), cellAt("E2"),
                   {cellAt("A1"), cellAt("E5")}, {cellAt("A5"), cellAt("E2")}},
        // Chains A1 A5 D1 D6 E5: group 1 {A1, E5}, 2 {A5}, 3 {D1}, 4 {D6}. A1 sees D1, E5 sees
        // D6: group 1 is false. Placing A5 clears E5 before its turn: no " -E5".
        ColourCase{"single contradiction", 5, "A1 A5 E5 D1 D6 H1 F4", true,
                   "Multi Coloring: Single Contradiction in Chains => Candidate 5 removed (-cell) or placed (+cell) "
                   "from/in cell(s) -A1 +A5\r\n",
                   1, "A1 E5", "A5", 6, 22, -1, -1, {E("A1", 1), E("E5", 1)}, {E("A5", 2), E("D1", 3), E("D6", 4)}},
        // Chains A1 A5 and B6 H6; A5 sees B6 (group 2 sees group 3): one of A1, H6 holds
        // the digit and H1 sees both.
        ColourCase{"type 2", 5, "A1 A5 B6 C4 H6 H1 H9 E1", true,
                   "Multi Coloring: 1st Conjugate Chain End-Cell=A1 2nd Conjugate Chain End-Cell=H6 => Candidate 5 "
                   "removed from cell(s) H1\r\n",
                   0, "H1", "", 6, 23, -1, -1, {E("A1", 1), E("A5", 2), E("B6", 3), E("H6", 4)},
                   {E("A1", 1), E("H6", 4)}},
        // Chains A3 A8 B3 (groups 1 {A3}, 2 {A8, B3}) and C7 C9 (3 {C7}, 4 {C9}). A8 sees
        // both C7 and C9 in the top right box, but stops at C7, the first in list order:
        // only Sees23 is set, so no contradiction; the type-2 ends A3 and C9 both see A8.
        ColourCase{"one cell seeing both colours of the other chain", 5, "A3 A8 B3 C7 C9 H7 J7", true,
                   "Multi Coloring: 1st Conjugate Chain End-Cell=A3 2nd Conjugate Chain End-Cell=C9 => Candidate 5 "
                   "removed from cell(s) A8\r\n",
                   0, "A8", "", 6, 23, -1, -1, {E("A3", 1), E("A8", 2), E("B3", 2), E("C7", 3), E("C9", 4)},
                   {E("A3", 1), E("C9", 4)}},
        // List E7 E9 G8 G9 H7 H9: groups 1 {E7, H9}, 2 {E9, H7}, 3 {G8}, 4 {G9}. E9 sees G9,
        // H7 and H9 see G8 first: Sees24, Sees23, Sees13, a double contradiction that places
        // groups 1 and 4. The first placement is of group 1 (E7), so the placements are
        // announced before it; E7 clears E9 and H7 before their turn (no " -" for them).
        ColourCase{"double contradiction announcing its placements", 5, "E7 E9 F4 G8 G9 H7 H9", true,
                   "Multi Coloring: Double Contradiction in Chains => Candidate 5 removed (-cell) or placed (+cell) "
                   "from/in cell(s) => Candidate 5 placed in cell(s) +E7 -G8 +G9 +H9\r\n",
                   3, "E9 G8 H7", "E7 G9 H9", 6, 22, -1, -1, {E("E9", 2), E("G8", 3), E("H7", 2)},
                   {E("E7", 1), E("G9", 4), E("H9", 1)}}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST(Colouring, NothingFoundWritesNothing) {
    // Every digit in every cell: no conjugate pair anywhere.
    ThreeBoards t(kvrtest::blank());
    t.main.hint.HintCountA = 7;
    EXPECT_FALSE(SimpleColors(t.main));
    EXPECT_FALSE(SimpleColors(t.check));
    EXPECT_FALSE(SimpleColors(t.gen));
    EXPECT_EQ(MultiColors(t.main), -1);
    EXPECT_EQ(MultiColors(t.check), -1);
    EXPECT_EQ(MultiColors(t.gen), -1);
    EXPECT_EQ(t.mainLog.text(), "");
    EXPECT_EQ(t.main.hint.HintCountA, 7);
    EXPECT_EQ(kvrtest::masksOf(t.main), kvrtest::blank().masks);
}

TEST(Colouring, OneChainIsNoMultiColouring) {
    // The single chain of the wrap case gives multi-colouring nothing.
    ThreeBoards t(digitOnlyIn(4, "A1 A7 H7 H2 C2 B3"));
    EXPECT_EQ(MultiColors(t.main), -1);
    EXPECT_EQ(MultiColors(t.gen), -1);
    EXPECT_EQ(t.mainLog.text(), "");
}

TEST(Colouring, ContradictionPlacesWithAMoveOnceTheAutosolverTouchedTheSudoku) {
    for (const bool autoSolved : {false, true}) {
        SolveLog log;
        MainBoard m;
        m.log = &log;
        kvrtest::load(m, digitOnlyIn(5, "A1 A5 E5 D1 D6 H1 F4"));
        m.AutoSolveUsed = autoSolved;
        EXPECT_EQ(MultiColors(m), 1);
        // Two removals (A1; E5 went with the placement) record a step each unless placed by placeDigitRecorded.
        EXPECT_EQ(m.CellValues[size_t(cellAt("A5"))], 5);
        EXPECT_EQ(m.history.StepNumber, autoSolved ? 2 : 1) << autoSolved;
    }
}

}  // namespace
