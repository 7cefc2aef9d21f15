/*
 * Replays highlight ops through applyHighlights and checks which cell and candidate labels end up
 * opaque, and in which palette colour. Each palette entry differs only in its low byte, so a wrong
 * role-to-entry mapping shows as a wrong colour. The `shown` masks decide whether an attacked op
 * paints anything, while plain candidate ops paint regardless.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "hints/model/highlight.h"

using namespace kvr;

namespace {

// One colour per role, easy to tell apart.
constexpr HintPalette kPalette = {0x0000A0, 0x0000A1, 0x0000A2, 0x0000A3, 0x0000A4,
                                  0x0000A5, 0x0000A6, 0x0000A7, 0x0000A8};

// Mask 511 sets bits 0..8, so every digit 1..9 counts as shown in every cell.
std::array<uint16_t, 81> allShown() {
    std::array<uint16_t, 81> m;
    m.fill(511);
    return m;
}

// `start` is taken by value, so the caller's state stays as it was and the painted copy is
// returned.
HighlightState replay(const HighlightList& ops, const std::array<uint16_t, 81>& shown = allShown(),
                      HighlightState start = {}) {
    applyHighlights(start, ops, kPalette, shown);
    return start;
}

std::set<int> opaqueCells(const HighlightState& s) {
    std::set<int> out;
    for (int c = 0; c < 81; ++c)
        if (s.cells[size_t(c)].opaque) out.insert(c);
    return out;
}

}  // namespace

TEST(Highlight, HousesAndCellsColourTheirCellLabels) {
    struct Case {
        HighlightOp op;
        std::set<int> cells;
    };
    const HighlightColour col = HintRole::PatternCell;
    // A box op takes the box's top-left cell, not a box number: box(30) is the centre box, cells
    // 30..32, 39..41 and 48..50.
    const std::vector<Case> cases = {
        {HighlightOp::box(30, col), {30, 31, 32, 39, 40, 41, 48, 49, 50}},
        {HighlightOp::box(0, col), {0, 1, 2, 9, 10, 11, 18, 19, 20}},
        {HighlightOp::column(2, col), {2, 11, 20, 29, 38, 47, 56, 65, 74}},
        {HighlightOp::row(8, col), {72, 73, 74, 75, 76, 77, 78, 79, 80}},
        {HighlightOp::cell(17, col), {17}},
    };
    for (const Case& k : cases) {
        const HighlightState s = replay({k.op});
        EXPECT_EQ(opaqueCells(s), k.cells) << "target " << k.op.target;
        for (int c : k.cells) EXPECT_EQ(s.cells[size_t(c)].colour, kPalette[4]);
        // Houses and cells never touch a candidate label.
        EXPECT_TRUE(std::all_of(s.marks.begin(), s.marks.end(), [](const LabelBack& l) { return l == LabelBack{}; }));
    }
}

TEST(Highlight, CandidateLabelIsColouredShownOrNotAndOnlyForDigitsOneToNine) {
    std::array<uint16_t, 81> shown = allShown();
    shown[40] = 0;  // nothing shown in E5
    // The op on E5's 6 paints although E5 shows nothing; digits 0 and 10 lie outside 1..9 and are
    // dropped.
    const HighlightState s = replay({HighlightOp::candidate(40, 6, HintRole::BaseCandidates),
                                     HighlightOp::candidate(41, 0, HintRole::BaseCandidates),
                                     HighlightOp::candidate(41, 10, HintRole::BaseCandidates)},
                                    shown);
    EXPECT_EQ(s.mark(40, 6), (LabelBack{true, kPalette[0]}));
    HighlightState expected;
    expected.mark(40, 6) = {true, kPalette[0]};
    EXPECT_EQ(s, expected);  // digits 0 and 10 changed nothing, the cell label neither
}

TEST(Highlight, LastCallDecides) {
    const HighlightState s = replay({HighlightOp::row(3, HintRole::PatternCell),
                                     HighlightOp::cell(30, HintRole::AttackingCell),
                                     HighlightOp::candidate(30, 2, HintRole::AttackedCandidates),
                                     HighlightOp::candidate(30, 2, HintRole::AttackingCandidates)});
    // The row op paints D1..D9 with entry 4, then the cell op repaints D4 (cell 30) with entry 7;
    // of the two ops on D4's 2, the second sets its colour.
    for (int c = 27; c < 36; ++c)
        EXPECT_EQ(s.cells[size_t(c)].colour, c == 30 ? kPalette[7] : kPalette[4]) << c;
    EXPECT_EQ(s.mark(30, 2).colour, kPalette[2]);
}

TEST(Highlight, ClearAllResetsEveryLabelHiddenCandidatesIncluded) {
    // With nothing shown, the clear below must also reach marks that are hidden.
    std::array<uint16_t, 81> shown{};  // no candidate shown at all
    HighlightList ops;
    for (int c = 0; c < 81; ++c) {
        ops.push_back(HighlightOp::cell(c, HighlightColour::fixed(0x123456)));
        for (int d = 1; d <= 9; ++d) ops.push_back(HighlightOp::candidate(c, d, HintRole::ChainCandidates));
    }
    HighlightState painted = replay(ops, shown);
    EXPECT_EQ(painted.mark(80, 9), (LabelBack{true, kPalette[1]}));
    ASSERT_FALSE(painted.atRest());

    const HighlightState cleared = replay({HighlightOp::clearAll()}, shown, painted);
    EXPECT_TRUE(cleared.atRest());
    // Clearing sets every label, cells and marks alike, to one non-opaque value.
    for (const LabelBack& l : cleared.cells) EXPECT_EQ(l, (LabelBack{false, 0x80000005u}));
    for (const LabelBack& l : cleared.marks) EXPECT_EQ(l, (LabelBack{false, 0x80000005u}));

    // Clearing a board at rest leaves it at rest; colours after a clear survive.
    EXPECT_TRUE(replay({HighlightOp::clearAll()}).atRest());
    // clearAll wipes the painted board first, and the cell op after it still applies, so only cell
    // 5 stays opaque.
    const HighlightState after = replay({HighlightOp::clearAll(), HighlightOp::cell(5, HintRole::BaseCell)}, shown, painted);
    EXPECT_EQ(opaqueCells(after), std::set<int>{5});
}

TEST(Highlight, AttackedCellOnlyWhenTheCandidateIsShown) {
    std::array<uint16_t, 81> shown = allShown();
    // Bit d-1 stands for digit d, so clearing bit 4 hides 5 in B4 (cell 12).
    shown[12] = uint16_t(511 & ~(1u << 4));  // 5 no longer shown in B4
    HighlightState start;
    start.cells[12] = {true, 0x777777};  // earlier colour of B4

    // attacked(12, 5) finds 5 hidden and changes nothing; attacked(13, 5) paints the cell with
    // entry 8 and its 5 with entry 3.
    const HighlightState s =
        replay({HighlightOp::attacked(12, 5), HighlightOp::attacked(13, 5)}, shown, start);
    EXPECT_EQ(s.cells[12], (LabelBack{true, 0x777777}));  // untouched, cell colour included
    EXPECT_EQ(s.mark(12, 5), LabelBack{});
    EXPECT_EQ(s.cells[13], (LabelBack{true, kPalette[8]}));
    EXPECT_EQ(s.mark(13, 5), (LabelBack{true, kPalette[3]}));
    for (int d = 1; d <= 9; ++d)
        if (d != 5) {
            EXPECT_EQ(s.mark(13, d), LabelBack{});
        }
}

// Roles are looked up in the palette given to applyHighlights, so changing entry 4 recolours cell
// 0, while a fixed colour keeps its value.
TEST(Highlight, RolesResolveAgainstThePaletteAtReplayExplicitColoursDoNot) {
    const HighlightList ops = {HighlightOp::cell(0, HintRole::PatternCell),
                               HighlightOp::cell(1, HighlightColour::fixed(8421376))};
    HintPalette other = kPalette;
    other[4] = 0x00FF00;
    HighlightState s;
    applyHighlights(s, ops, other, allShown());
    EXPECT_EQ(s.cells[0].colour, 0x00FF00u);
    EXPECT_EQ(s.cells[1].colour, 8421376u);
}

TEST(Highlight, ArgumentsOutsideTheBoardAreIgnored) {
    const HighlightColour col = HintRole::PatternCell;
    // Cells outside 0..80, row 9, column -1 and digit 12 each paint nothing.
    const HighlightState s = replay({HighlightOp::cell(81, col), HighlightOp::cell(-1, col), HighlightOp::row(9, col),
                                     HighlightOp::column(-1, col), HighlightOp::candidate(81, 3, col),
                                     HighlightOp::attacked(-5, 3), HighlightOp::attacked(4, 12)});
    EXPECT_TRUE(s.atRest());
    // A box whose nine cells run past the last row keeps the ones on the board.
    EXPECT_EQ(opaqueCells(replay({HighlightOp::box(70, col)})), (std::set<int>{70, 71, 72, 79, 80}));
}
