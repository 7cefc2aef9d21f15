// The player's moves on the main board and the walk through the move history.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "board_fixture.h"
#include "game/model/play_moves.h"

using namespace kvr;
using kvrtest::Position;

namespace {

// The first puzzle of the shared list and its solution.
constexpr const char* kGivens =
    "....13....3.....4.1.2..863.6.....514.5.....7.278.....6.671..2.9.2.....6....82....";
constexpr const char* kSolution =
    "586413927739265148142978635693782514451639872278541396367154289825397461914826753";

// What the board holds that a move can change.
struct Snapshot {
    std::array<uint16_t, 81> masks{};
    std::array<uint8_t, 81> captions{}, values{};
    bool operator==(const Snapshot&) const = default;
};
Snapshot snap(const MainBoard& b) { return {b.CandidateMask, b.Caption, b.CellValues}; }

// The board with every candidate shown and no digit.
MainBoard emptyBoard() {
    MainBoard b;
    b.CandidateMask.fill(MainBoard::kAll);
    return b;
}

MainBoard boardOf(const char* givens) {
    MainBoard b;
    kvrtest::load(b, Position::fromGivens(givens));
    return b;
}

bool peers(int a, int b) {
    return a != b && (a / 9 == b / 9 || a % 9 == b % 9 || (a / 27 == b / 27 && (a % 9) / 3 == (b % 9) / 3));
}

}  // namespace

TEST(PlayMoves, PlacementMasksOnAFullBoard) {
    MainBoard b = emptyBoard();
    play::assign(b, 5, 40, true);
    const MoveStep& s = b.history.at(1);
    EXPECT_EQ(s, (MoveStep{5, 40, 511, 495, 495, 325}));  // box: the four corners, column by column
    for (int x = 0; x < 81; ++x) {
        if (x == 40) continue;
        EXPECT_EQ(b.hasCandidate(5, x), !peers(x, 40)) << x;
        EXPECT_EQ(b.CandidateMask[x] | 16, 511) << x;
    }
    EXPECT_EQ(b.CellValues[40], 5);
    EXPECT_EQ(b.Caption[40], 5);
    EXPECT_EQ(b.CandidateMask[40], 0);
}

// Which mask records a peer: the first of column, row and box that holds it; the box
// counts column by column.
TEST(PlayMoves, EachPeerInTheFirstMaskThatHoldsIt) {
    struct Case {
        int cell, digit;
        std::vector<int> shownPeers;
        MoveStep expected;
    };
    const std::vector<Case> cases = {
        {40, 4, {32}, {4, 40, 0, 0, 0, 64}},             // D6: box column 2, row 0 -> bit 6
        {40, 4, {48}, {4, 40, 0, 0, 0, 4}},              // F4: box column 0, row 2 -> bit 2
        {40, 4, {39}, {4, 40, 0, 0, 8, 0}},              // E4: row and box -> row mask only
        {40, 4, {31}, {4, 40, 0, 8, 0, 0}},              // D5: column and box -> column mask only
        {40, 4, {4, 76}, {4, 40, 0, 257, 0, 0}},         // A5 and J5
        {0, 6, {11}, {6, 0, 0, 0, 0, 128}},              // B3 from A1: bit 7
        {0, 6, {}, {6, 0, 0, 0, 0, 0}},                  // no peer shows the digit
    };
    for (const Case& c : cases) {
        MainBoard b = emptyBoard();
        for (int x = 0; x < 81; ++x)
            if (x != c.cell) b.CandidateMask[x] &= uint16_t(~(1u << (c.digit - 1)));
        for (int x : c.shownPeers) b.CandidateMask[x] |= uint16_t(1u << (c.digit - 1));
        b.CandidateMask[c.cell] = 0b000100110;  // 2, 3, 6 shown in the cell itself
        MoveStep expected = c.expected;
        expected.UndoCellMask = 0b000100110;
        play::assign(b, c.digit, c.cell, true);
        EXPECT_EQ(b.history.at(1), expected) << c.cell << "/" << c.digit;
        for (int x : c.shownPeers) EXPECT_FALSE(b.hasCandidate(c.digit, x));
        play::undo(b);
        for (int x : c.shownPeers) EXPECT_TRUE(b.hasCandidate(c.digit, x));
        for (int x = 0; x < 81; ++x)
            if (x != c.cell && std::find(c.shownPeers.begin(), c.shownPeers.end(), x) == c.shownPeers.end())
                EXPECT_FALSE(b.hasCandidate(c.digit, x)) << "peer " << x << " was hidden before and stays hidden";
    }
}

TEST(PlayMoves, PlacementWithoutPeersTouchesOnlyItsCell) {
    MainBoard b = emptyBoard();
    play::assign(b, 7, 10, false);
    EXPECT_EQ(b.history.at(1), (MoveStep{7, 10, 511, 0, 0, 0}));
    for (int x = 0; x < 81; ++x)
        if (x != 10) EXPECT_EQ(b.CandidateMask[x], 511);
    play::undo(b);
    EXPECT_EQ(snap(b), snap(emptyBoard()));
}

TEST(PlayMoves, DiscardAndResetSteps) {
    MainBoard b = boardOf(kGivens);
    play::discard(b, 2, 0);
    EXPECT_EQ(b.history.at(1), (MoveStep{-2, 0, 2, 0, 0, 0}));
    EXPECT_FALSE(b.hasCandidate(2, 0));

    // Reset of an empty cell shows what was hidden (given exclusions and the discard alike).
    const int before = b.CandidateMask[0];
    play::resetCell(b, 0);
    EXPECT_EQ(b.history.at(2), (MoveStep{10, 0, 511 & ~before, 0, 0, 0}));
    EXPECT_EQ(b.CandidateMask[0], 511);

    // Reset of a cell holding 7 with no candidate shown: kind 17, all nine shown again,
    // and the peers keep what the placement took from them.
    play::assign(b, 7, 2, true);
    const Snapshot placed = snap(b);
    play::resetCell(b, 2);
    EXPECT_EQ(b.history.at(4), (MoveStep{17, 2, 511, 0, 0, 0}));
    EXPECT_EQ(b.CellValues[2], 0);
    EXPECT_EQ(b.Caption[2], 0);
    EXPECT_EQ(b.CandidateMask[2], 511);
    for (int x = 0; x < 81; ++x)
        if (peers(x, 2)) EXPECT_FALSE(b.hasCandidate(7, x)) << x;

    // A cell already showing all nine: a step of kind 10 with mask 0 that changes nothing.
    const Snapshot afterReset = snap(b);
    play::resetCell(b, 2);
    EXPECT_EQ(b.history.at(5), (MoveStep{10, 2, 0, 0, 0, 0}));
    EXPECT_EQ(snap(b), afterReset);

    play::undo(b);
    EXPECT_EQ(snap(b), afterReset);
    play::undo(b);  // the reset of the 7 comes back as a 7
    EXPECT_EQ(snap(b), placed);
    play::redo(b);
    EXPECT_EQ(snap(b), afterReset);
}

TEST(PlayMoves, CommandStatesAndTheRedoTail) {
    MainBoard b = emptyBoard();
    for (int i = 0; i < 5; ++i) play::discard(b, 1 + i, 10 * i);
    EXPECT_EQ(b.history.commands, (HistoryCommands{true, true, false}));
    play::undo(b);
    play::undo(b);
    EXPECT_EQ(b.history.StepNumber, 3);
    EXPECT_EQ(b.history.LastStep, 5);
    EXPECT_EQ(b.history.commands, (HistoryCommands{true, true, true}));

    play::assign(b, 9, 80, true);  // overwrites step 4, drops step 5
    EXPECT_EQ(b.history.StepNumber, 4);
    EXPECT_EQ(b.history.LastStep, 4);
    EXPECT_EQ(b.history.at(4).UndoAction, 9);
    EXPECT_EQ(b.history.at(4).UndoCell, 80);
    EXPECT_EQ(b.history.commands, (HistoryCommands{true, true, false}));

    for (int i = 0; i < 4; ++i) play::undo(b);
    EXPECT_EQ(b.history.commands, (HistoryCommands{false, false, true}));
    play::redo(b);
    EXPECT_EQ(b.history.commands, (HistoryCommands{true, true, true}));
    for (int i = 0; i < 3; ++i) play::redo(b);
    EXPECT_EQ(b.history.commands, (HistoryCommands{true, true, false}));
    EXPECT_EQ(b.history.StepNumber, 4);
}

// A step of an unknown kind, or one naming a cell outside the board, walks the counters only.
TEST(PlayMoves, StepsThatChangeNothing) {
    for (MoveStep odd : {MoveStep{0, 3, 511, 511, 511, 511}, MoveStep{20, 3, 511, 0, 0, 0},
                         MoveStep{-10, 3, 511, 0, 0, 0}, MoveStep{5, 81, 511, 511, 511, 511},
                         MoveStep{-5, -1, 16, 0, 0, 0}}) {
        MainBoard b = boardOf(kGivens);
        const Snapshot start = snap(b);
        b.history.record(0, 0) = odd;
        play::undo(b);
        EXPECT_EQ(snap(b), start);
        EXPECT_EQ(b.history.StepNumber, 0);
        play::redo(b);
        EXPECT_EQ(snap(b), start);
        EXPECT_EQ(b.history.StepNumber, 1);
    }
}

// Random play with placements (right and wrong, with and without peers), discards and
// resets: every forward move does exactly what its rule says, and walking the whole
// history back and forth passes through the very same boards.
TEST(PlayMoves, UndoAndRedoRetraceRandomGames) {
    const auto solution = kvrtest::parseGrid(kSolution);
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 rng(seed);
        MainBoard b = boardOf(kGivens);
        std::vector<Snapshot> boards{snap(b)};
        for (int move = 0; move < 60; ++move) {
            const Snapshot before = snap(b);
            const int cell = int(rng() % 81);
            const int kind = int(rng() % 4);
            if (b.Givens[cell]) continue;
            if (kind <= 1 && b.CellValues[cell] == 0 && b.CandidateMask[cell]) {
                int d = 1 + int(rng() % 9);
                if (rng() % 2) d = solution[cell];
                const bool strike = kind == 0;
                play::assign(b, d, cell, strike);
                for (int x = 0; x < 81; ++x) {
                    uint16_t want = before.masks[x];
                    if (x == cell) want = 0;
                    else if (strike && peers(x, cell)) want &= uint16_t(~(1u << (d - 1)));
                    ASSERT_EQ(b.CandidateMask[x], want) << seed << "/" << move << " cell " << x;
                }
                ASSERT_EQ(b.CellValues[cell], d);
            } else if (kind == 2 && b.CandidateMask[cell]) {
                int d = 1;
                while (!b.hasCandidate(d, cell)) ++d;
                play::discard(b, d, cell);
                Snapshot want = before;
                want.masks[cell] &= uint16_t(~(1u << (d - 1)));
                ASSERT_EQ(snap(b), want);
            } else if (kind == 3) {
                play::resetCell(b, cell);
                Snapshot want = before;
                want.masks[cell] = 511;
                want.values[cell] = want.captions[cell] = 0;
                ASSERT_EQ(snap(b), want);
            } else {
                continue;
            }
            boards.push_back(snap(b));
            ASSERT_EQ(b.history.StepNumber, int(boards.size()) - 1);
        }
        const int steps = b.history.LastStep;
        for (int n = steps - 1; n >= 0; --n) {
            play::undo(b);
            ASSERT_EQ(snap(b), boards[size_t(n)]) << "seed " << seed << " undo to " << n;
        }
        for (int n = 1; n <= steps; ++n) {
            play::redo(b);
            ASSERT_EQ(snap(b), boards[size_t(n)]) << "seed " << seed << " redo to " << n;
        }
    }
}

TEST(PlayMoves, RebuildAutoPencilmarks) {
    // Manual play from the givens with every candidate shown, one candidate discarded by hand.
    MainBoard b = boardOf(kGivens);
    play::showAllCandidates(b);
    for (int c = 0; c < 81; ++c) EXPECT_EQ(b.CandidateMask[c], b.CellValues[c] ? 0 : 511);
    play::assign(b, 5, 0, false);
    play::discard(b, 9, 80);
    const MoveHistory history = b.history;

    play::rebuildAutoPencilmarks(b);
    std::string placed = kGivens;
    placed[0] = '5';
    Position want = Position::fromGivens(placed);
    want.without(9, 80);  // the hand-removed candidate stays removed
    EXPECT_EQ(b.CandidateMask, want.masks);
    EXPECT_TRUE(b.history == history) << "the rebuild records nothing";
}

TEST(PlayMoves, SolvedOnlyWhenEveryCellMatches) {
    const auto solution = kvrtest::parseGrid(kSolution);
    MainBoard b = boardOf(kSolution);
    EXPECT_TRUE(play::matchesSolution(b, solution));
    b.CellValues[80] = 0;
    EXPECT_FALSE(play::matchesSolution(b, solution));
    b.CellValues[80] = solution[80];
    b.CellValues[79] = uint8_t(solution[79] % 9 + 1);  // complete but one wrong digit
    EXPECT_FALSE(play::matchesSolution(b, solution));
    EXPECT_FALSE(play::matchesSolution(boardOf(kSolution), std::array<uint8_t, 81>{}));  // no solution stored
}
