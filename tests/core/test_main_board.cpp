// The main board's candidate primitives: hasCandidate, removeCandidate, removeCandidateUnrecorded, placeCaption,
// placeDigit and EmptyCell.
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "core/geometry.h"
#include "core/main_board.h"
#include "game/model/play_moves.h"

using namespace kvr;
using kvrtest::Position;

namespace {

MainBoard allShown() {
    MainBoard b;
    kvrtest::load(b, Position::fromGivens(std::string(81, '.')));
    return b;
}

struct Seen {
    std::array<uint16_t, 81> masks;
    int steps, last;
    HistoryCommands commands;
    bool operator==(const Seen&) const = default;
};
Seen seen(const MainBoard& b) { return {b.CandidateMask, b.history.StepNumber, b.history.LastStep, b.history.commands}; }

}  // namespace

TEST(MainBoard, RemoversByMode) {
    struct Case {
        const char* name;
        bool hintMode, noUndoMode, wis;
        int digit;
        bool shown;     // is the candidate shown before the call
        bool result;    // the call's result
        bool hidden;    // is it hidden afterwards
        bool recorded;  // did it record a move step
    } cases[] = {
        {"remove", false, false, false, 4, true, true, true, true},
        {"remove, not shown", false, false, false, 4, false, false, true, false},
        {"remove in hint mode", true, false, false, 4, true, true, false, false},
        {"remove in a trial", false, true, false, 4, true, true, true, false},
        {"remove digit 0", false, false, false, 0, true, false, false, false},
        {"remove digit 10", false, false, false, 10, true, false, false, false},
        {"wipe", false, false, true, 4, true, true, true, false},
        {"wipe in hint mode", true, false, true, 4, true, true, false, false},
        {"wipe, not shown", false, false, true, 4, false, false, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        MainBoard b = allShown();
        if (!k.shown) b.hideCandidate(4, 30);
        b.HintMode = k.hintMode;
        b.NoUndoMode = k.noUndoMode;
        const Seen before = seen(b);
        const bool r = k.wis ? b.removeCandidateUnrecorded(k.digit, 30) : b.removeCandidate(k.digit, 30);
        EXPECT_EQ(r, k.result);
        EXPECT_EQ(b.hasCandidate(4, 30), !k.hidden);
        EXPECT_EQ(b.CandidateMask[30] & 8, k.hidden ? 0 : 8);
        for (int c = 0; c < 81; ++c) {
            if (c != 30) {
            EXPECT_EQ(b.CandidateMask[c], 511);
        }
        }
        if (k.recorded) {
            EXPECT_EQ(b.history.StepNumber, 1);
            EXPECT_EQ(b.history.at(1), (MoveStep{-4, 30, 8, 0, 0, 0}));
            EXPECT_EQ(b.history.commands, (HistoryCommands{true, true, false}));
        } else {
            EXPECT_EQ(b.history.StepNumber, before.steps);
            EXPECT_EQ(b.history.commands, before.commands);
        }
    }
    MainBoard b = allShown();
    EXPECT_FALSE(b.hasCandidate(0, 0));
    EXPECT_FALSE(b.hasCandidate(10, 0));
}

TEST(MainBoard, RemovalAfterTwoUndosDropsTheRedoTail) {
    MainBoard b = allShown();
    for (int d = 1; d <= 4; ++d) ASSERT_TRUE(b.removeCandidate(d, 0));
    play::undo(b);
    play::undo(b);
    ASSERT_EQ(b.history.StepNumber, 2);
    ASSERT_EQ(b.history.LastStep, 4);
    ASSERT_TRUE(b.history.commands.redo);
    ASSERT_TRUE(b.removeCandidate(9, 0));
    EXPECT_EQ(b.history.StepNumber, 3);
    EXPECT_EQ(b.history.LastStep, 3);
    EXPECT_EQ(b.history.at(3), (MoveStep{-9, 0, 256, 0, 0, 0}));
    EXPECT_EQ(b.history.commands, (HistoryCommands{true, true, false}));
}

TEST(MainBoard, PlaceCaptionAndEmptyCell) {
    // placeCaption places without a record and strikes the digit from the 20 peers only.
    MainBoard b = allShown();
    b.placeCaption(6, 40);
    EXPECT_EQ(b.Caption[40], 6);
    EXPECT_EQ(b.CandidateMask[40], 0);
    EXPECT_EQ(b.CellValues[40], 0);  // written by the caller
    EXPECT_EQ(b.history.StepNumber, 0);
    for (int c = 0; c < 81; ++c) {
        if (c != 40) {
            EXPECT_EQ(b.hasCandidate(6, c), !seesEachOther(c, 40)) << cellName(c);
        }
    }
    // ... which leaves a placed cell without its CellValues an empty cell without candidates.
    EXPECT_TRUE(b.EmptyCell());
    b.CellValues[40] = 6;
    EXPECT_FALSE(b.EmptyCell());

    // A digit no peer shows changes no peer; hidden labels still get the caption.
    MainBoard q = allShown();
    for (const int x : Peers[80]) q.hideCandidate(2, x);
    const auto masks = q.CandidateMask;
    q.placeCaption(2, 80);
    for (int x = 0; x < 80; ++x) EXPECT_EQ(q.CandidateMask[x], masks[x]) << cellName(x);
    for (int d = 1; d <= 9; ++d) q.hideCandidate(d, 10);
    q.placeCaption(3, 10);
    EXPECT_EQ(q.Caption[10], 3);
    EXPECT_EQ(q.CandidateMask[10], 0);
    // A digit outside 1..9 empties the cell's candidates and touches no peer.
    MainBoard z = allShown();
    z.placeCaption(0, 5);
    EXPECT_EQ(z.CandidateMask[5], 0);
    for (int x = 0; x < 81; ++x) {
        if (x != 5) {
            EXPECT_EQ(z.CandidateMask[x], 511);
        }
    }

    // A full board has no empty cell without candidates.
    MainBoard full;
    full.CellValues.fill(1);
    EXPECT_FALSE(full.EmptyCell());
}
