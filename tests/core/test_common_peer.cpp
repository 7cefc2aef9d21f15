// The common-peer eliminator on all three boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "core/geometry.h"
#include "techniques/common/common_peer.h"

using namespace kvr;
using kvrtest::Position;
using kvrtest::ThreeBoards;

namespace {

// Cell indexes run row by row, nine to a row: A1 is 0, A9 is 8, J1 is 72 and J9 is 80, which the
// raw numbers in the tests below rely on.
constexpr auto cellOf = kvrtest::cellAt;
using kvrtest::cellsOf;

// The callers of the eliminator by their log kind (1 XY-Wing, 2 Two-String Kite,
// 3 Skyscraper, 4 colour trap, 5 Multi Coloring, 6 XY-Chain, 7 nice loops, 8 unique
// rectangle type 2, 9 Avoidable Rectangle, 10 alternating inference chains; any
// other kind logs nothing), each passing its header writer.
template <class B> bool eliminateAs(B& b, int kind, int extra, int a, int c, int d) {
    // Every kind removes the same cells for the same digit; only the log form and the header
    // writer differ. The eliminator takes the digit before the two cells, while this helper takes
    // it last.
    switch (kind) {
        case 1:
            // For XY-Wing, extra is the X cell. For the kite it is the base box number, and for
            // the skyscraper it picks the header form.
            return eliminateCommonPeers(b, d, a, c, PeerLogForm::Line,
                                        [&](LogLine& l) { peer_log::xyWing(l, extra, a, c, d); });
        case 2:
            return eliminateCommonPeers(b, d, a, c, PeerLogForm::Line,
                                        [&](LogLine& l) { peer_log::twoStringKite(l, extra, a, c, d); });
        // extra 0 names conjugate rows, 1 names conjugate columns, and 2 writes no header, so only
        // the removal text is logged.
        case 3:
            return eliminateCommonPeers(b, d, a, c, PeerLogForm::Line,
                                        [&](LogLine& l) { peer_log::skyscraper(l, extra, a, c, d); });
        case 4:
            return eliminateCommonPeers(b, d, a, c, PeerLogForm::Line,
                                        [&](LogLine& l) { peer_log::colorTrap(l, a, c, d); });
        case 5:
            return eliminateCommonPeers(b, d, a, c, PeerLogForm::Line,
                                        [&](LogLine& l) { peer_log::multiColoring(l, a, c, d); });
        case 6:
            return eliminateCommonPeers(b, d, a, c, PeerLogForm::Line, [&](LogLine& l) { peer_log::xyChain(l, a, c, d); });
        // Nice loops log only the removed cell names, each with a leading space and no line end,
        // as in " B2 F7".
        case 7: return eliminateCommonPeers(b, d, a, c, PeerLogForm::CellsOnly, noHeader);
        case 8:
            return eliminateCommonPeers(b, d, a, c, PeerLogForm::Line,
                                        [&](LogLine& l) { peer_log::uniqueRectangle2(l, d); });
        case 9:
            return eliminateCommonPeers(b, d, a, c, PeerLogForm::Line,
                                        [&](LogLine& l) { peer_log::avoidableRectangle(l, d); });
        // Alternating inference chains log one " 4 from cell B2;" piece for each removal instead
        // of a line.
        case 10: return eliminateCommonPeers(b, d, a, c, PeerLogForm::PerRemoval, noHeader);
        // Kinds outside 1..10 still remove the candidates but log nothing, so kinds 0 and 11
        // return true with an empty log.
        default: return eliminateCommonPeers(b, d, a, c, PeerLogForm::Silent, noHeader);
    }
}

}  // namespace

// Which cells are common peers: every board removes exactly them, in ascending order.
TEST(CommonPeer, RemovesFromExactlyTheCommonPeers) {
    struct Case {
        const char* a;
        const char* b;
        const char* peers;
    } cases[] = {
        {"A1", "B4", "A4 A5 A6 B1 B2 B3"},
        {"A1", "A2", "A3 A4 A5 A6 A7 A8 A9 B1 B2 B3 C1 C2 C3"},
        {"A1", "J9", "A9 J1"},
        {"A1", "A5", "A2 A3 A4 A6 A7 A8 A9"},
        {"E5", "E5", "A5 B5 C5 D4 D5 D6 E1 E2 E3 E4 E6 E7 E8 E9 F4 F5 F6 G5 H5 J5"},
    };
    // On a blank board every cell shows digit 5, so each common peer of the pair is a victim. For
    // A1/B4, row A meets box 2 at A4 A5 A6 and row B meets box 1 at B1 B2 B3.
    const int digit = 5;
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.a) + "/" + k.b);
        // Each case gets fresh boards, so removals and history steps from one pair cannot leak
        // into the next.
        ThreeBoards t(kvrtest::blank());
        const int a = cellOf(k.a), b = cellOf(k.b);
        // Kind 6 is used because the XY-Chain header is fixed, which lets the expected line be
        // built from the case at 492.
        EXPECT_TRUE(eliminateAs(t.main, 6, 0, a, b, digit));
        EXPECT_TRUE(eliminateAs(t.check, 6, 0, a, b, digit));
        EXPECT_TRUE(eliminateAs(t.gen, 6, 0, a, b, digit));
        // The main board, the checker and the generator must end with the same candidates and
        // values.
        EXPECT_TRUE(t.sameState());

        const std::vector<int> peers = cellsOf(k.peers);
        for (int c = 0; c < 81; ++c) {
            const bool peer = std::find(peers.begin(), peers.end(), c) != peers.end();
            EXPECT_EQ(t.main.hasCandidate(digit, c), !peer) << cellName(c);
        }
        const std::string line = "XY-Chain: X=" + std::string(k.a) + " Y=" + k.b +
                                 " => Candidate 5 removed from cell(s) " + k.peers + "\r\n";
        EXPECT_EQ(t.mainLog.text(), line);
        EXPECT_EQ(t.checkLog.text(), line);

        // One move step per removal, in ascending cell order.
        ASSERT_EQ(t.main.history.StepNumber, int(peers.size()));
        for (size_t i = 0; i < peers.size(); ++i) {
            EXPECT_EQ(t.main.history.at(int(i) + 1).UndoAction, -digit);
            EXPECT_EQ(t.main.history.at(int(i) + 1).UndoCell, peers[i]);
        }
    }
}

TEST(CommonPeer, SkipsFilledCellsAndCellsWithoutTheDigit) {
    // A1 and J9 share only A9 and J1 as peers. Filling A9 and taking 7 from J1 leaves no common
    // peer with the digit.
    Position p = kvrtest::blank();
    p.values[8] = 3;  // A9 filled
    p.masks[8] = 0;
    p.without(7, 72);  // J1 lost 7
    ThreeBoards t(p);
    // No kind may write a header or step when nothing is removed, and the shared boards must stay
    // untouched across all ten kinds.
    for (int kind = 1; kind <= 10; ++kind) {
        EXPECT_FALSE(eliminateAs(t.main, kind, 0, 0, 80, 7));
        EXPECT_FALSE(eliminateAs(t.check, kind, 0, 0, 80, 7));
        EXPECT_FALSE(eliminateAs(t.gen, kind, 0, 0, 80, 7));
    }
    EXPECT_TRUE(t.sameState());
    EXPECT_EQ(t.mainLog.text(), "");
    EXPECT_EQ(t.checkLog.text(), "");
    EXPECT_EQ(t.main.history.StepNumber, 0);
}

// Cells off the board or a digit outside 1..9 (a finder's slip) remove nothing on any board.
TEST(CommonPeer, ArgumentsOffTheBoardAreNoFind) {
    // Cells outside 0..80 and digits outside 1..9 must return false on every board without
    // touching masks or the log.
    struct Bad {
        int a, b, digit;
    } bad[] = {{-1, 80, 4}, {0, 81, 4}, {0, 80, 0}, {0, 80, 10}};
    for (const auto& k : bad) {
        SCOPED_TRACE(testing::Message() << k.a << "/" << k.b << " digit " << k.digit);
        ThreeBoards t(kvrtest::blank());
        const auto before = kvrtest::masksOf(t.main);
        EXPECT_FALSE(eliminateAs(t.main, 1, 0, k.a, k.b, k.digit));
        EXPECT_FALSE(eliminateAs(t.check, 1, 0, k.a, k.b, k.digit));
        EXPECT_FALSE(eliminateAs(t.gen, 1, 0, k.a, k.b, k.digit));
        EXPECT_EQ(kvrtest::masksOf(t.main), before);
        EXPECT_TRUE(t.sameState());
        EXPECT_EQ(t.mainLog.text(), "");
        EXPECT_EQ(t.checkLog.text(), "");
    }
}

// Pincers B7 and F2 see B2 and F7 in common; digit 4 goes from both.
TEST(CommonPeer, LogLineOfEveryKind) {
    struct Case {
        int kind, extra;
        const char* log;
    } cases[] = {
        {1, cellOf("B2"), "XY-Wing: X=B2 Y1=B7 Y2=F2 => Candidate 4 removed from cell(s) B2 F7\r\n"},
        {2, 4, "Two String Kite: Base Box=4 Y1=B7 Y2=F2 => Candidate 4 removed from cell B2 F7\r\n"},
        {3, 0, "Skyscraper: Conjugate Row 1=B Conjugate Row 2=F => Candidate 4 removed from cell(s) B2 F7\r\n"},
        {3, 1, "Skyscraper: Conjugate Column 1=7 Conjugate Column 2=2 => Candidate 4 removed from cell(s) B2 F7\r\n"},
        {3, 2, " => Candidate 4 removed from cell(s) B2 F7\r\n"},
        {4, 0,
         "Simple Colors - Color Trap: Conjugate Chain Cell X1=B7 Conjugate Chain Cell X2=F2 => Candidate 4 removed "
         "from cell(s) B2 F7\r\n"},
        {5, 0,
         "Multi Coloring: 1st Conjugate Chain End-Cell=B7 2nd Conjugate Chain End-Cell=F2 => Candidate 4 removed from "
         "cell(s) B2 F7\r\n"},
        {6, 0, "XY-Chain: X=B7 Y=F2 => Candidate 4 removed from cell(s) B2 F7\r\n"},
        {7, 0, " B2 F7"},
        {8, 0, "Unique Rectangle: Type 2 => Removed candidate 4 from cell(s) B2 F7\r\n"},
        {9, 0, "Avoidable Rectangle: Removed candidate 4 from cell(s) B2 F7\r\n"},
        {10, 0, " 4 from cell B2; 4 from cell F7;"},
        {0, 0, ""},
        {11, 0, ""},
    };
    // B7 and F2 see each other's row and column crossings, so their common peers are B2 and F7.
    const int a = cellOf("B7"), b = cellOf("F2");
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << k.kind << " extra " << k.extra);
        ThreeBoards t(kvrtest::blank());
        EXPECT_TRUE(eliminateAs(t.main, k.kind, k.extra, a, b, 4));
        EXPECT_TRUE(eliminateAs(t.check, k.kind, k.extra, a, b, 4));
        EXPECT_TRUE(eliminateAs(t.gen, k.kind, k.extra, a, b, 4));
        EXPECT_TRUE(t.sameState());
        EXPECT_FALSE(t.main.hasCandidate(4, cellOf("B2")));
        EXPECT_FALSE(t.main.hasCandidate(4, cellOf("F7")));
        EXPECT_EQ(t.mainLog.text(), k.log);
        EXPECT_EQ(t.checkLog.text(), k.log);
    }
}

TEST(CommonPeer, HintModeOnlyReports) {
    // In hint mode the return value only says whether a removal exists: masks, history and log
    // stay as they were.
    const int a = cellOf("B7"), b = cellOf("F2");
    for (int kind : {1, 3, 6, 9}) {
        SCOPED_TRACE(kind);
        Position p = kvrtest::blank();
        p.without(4, cellOf("B2"));  // F7 is the one common peer showing 4
        // The position is edited in place, so the false pass runs after the true one with both B2
        // and F7 lacking 4.
        for (bool shown : {true, false}) {
            if (!shown) p.without(4, cellOf("F7"));
            ThreeBoards t(p);
            t.main.HintMode = true;
            EXPECT_EQ(eliminateAs(t.main, kind, 0, a, b, 4), shown);
            EXPECT_EQ(kvrtest::masksOf(t.main), p.masks);
            EXPECT_EQ(t.main.history.StepNumber, 0);
            EXPECT_EQ(t.mainLog.text(), "");
        }
    }
}
