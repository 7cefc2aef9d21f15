// Explanations of the chains and loops (XY-Chain 18, double implication chain 19,
// Nice Loops 28, alternating inference chains 31, forcing chains 35 and 36) and of the
// one guess (bifurcation 20): their texts and final pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hints/model/explain.h"

using namespace kvr;

namespace {

constexpr HintPalette kPalette = {0x0000A0, 0x0000A1, 0x0000A2, 0x0000A3, 0x0000A4,
                                  0x0000A5, 0x0000A6, 0x0000A7, 0x0000A8};
constexpr LabelBack role(HintRole r) { return {true, kPalette[size_t(r)]}; }
constexpr LabelBack kRest{};

int cell(std::string_view name) { return 9 * (name[0] == 'J' ? 8 : name[0] - 'A') + (name[1] - '1'); }

struct Board {
    std::array<uint8_t, 81> values{};
    std::array<uint16_t, 81> masks{};
    Board() { masks.fill(511); }
    HintBoardView view() const { return HintBoardView(values, masks); }
};

Explanation explainOn(const HintRecord& h, const Board& b = Board()) {
    std::optional<Explanation> e = writeExplanation(h, b.view(), "Scanning for Something - Please be patient");
    EXPECT_TRUE(e.has_value()) << "technique " << h.HintTechnique;
    return e.value_or(Explanation{});
}

HighlightState picture(const Explanation& e, const Board& b = Board()) {
    HighlightState s;
    s.cells[0] = {true, 0x999999};  // the player's paint, cleared by every writer
    applyHighlights(s, e.ops, kPalette, b.masks);
    return s;
}

// A chain record: cells (by name) in list A, digits in list B.
HintRecord chain(int technique, int kind, int number, std::vector<std::string_view> cells, std::vector<int> digits = {}) {
    HintRecord h;
    h.HintTechnique = technique;
    h.HintKind = kind;
    h.HintNumber = number;
    h.HintCountA = int(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) h.HintListA[i + 1] = cell(cells[i]);
    h.HintCountB = int(digits.size());
    for (size_t i = 0; i < digits.size(); ++i) h.HintListB[i + 1] = digits[i];
    return h;
}

HintRecord forcingFromCell(std::string_view source, std::string_view target, int digit, int outcome) {
    HintRecord h;
    h.HintTechnique = 35;
    h.HintCell = cell(source);
    h.HintCountA = cell(target);
    h.HintNumber = digit;
    h.HintKind = outcome;
    return h;
}
HintRecord forcingFromUnit(int kind, int unit, int unitDigit, std::string_view target, int digit, int outcome) {
    HintRecord h;
    h.HintTechnique = 36;
    h.HintKind = kind;
    (kind == 2 ? h.HintCol : h.HintRow) = unit;
    h.HintCountA = unitDigit;
    h.HintCell = cell(target);
    h.HintNumber = digit;
    h.HintCountB = outcome;
    return h;
}

}  // namespace

TEST(ExplainChains, Texts) {
    struct Case {
        HintRecord h;
        std::string text;
    };
    const std::vector<Case> cases = {
        {chain(28, 2, 7, {"A1", "A5", "D5", "D1", "A1"}),
         "NICE LOOPS: Strong Discontinuity in X-Cycle on candidate 7 => Loop starts at cell A1 through cells A5 D5 D1 "
         "and back to cell A1 who must have the candidate as solution."},
        {chain(28, 3, 3, {"A5", "D5", "D1", "A1"}),
         "NICE LOOPS: Weak Discontinuity in X-Cycle on candidate 3 => Loop starts at cell A1 through cells A5 D5 D1 and "
         "back to cell A1 who looses the candidate as solution."},
        {chain(28, 1, 5, {"A1", "A5", "D5", "D1", "A1"}),
         "NICE LOOPS: Alternating X-Cycle on candidate 5 => Loop starts at cell A1 through cells A5 D5 D1 and back to "
         "cell A1. All cells holding the candidate under examination, not belonging to the X-Cycle, and sharing the "
         "same houses of the weak links, will loose that candidate."},
        {chain(28, 1, 5, {"A1", "A1"}), "NICE LOOPS: Alternating X-Cycle on candidate 5 => Loop starts at cell A1 through "
                                        "cells and back to cell A1. All cells holding the candidate under examination, not "
                                        "belonging to the X-Cycle, and sharing the same houses of the weak links, will "
                                        "loose that candidate."},
        {chain(28, 4, 5, {"A1", "A5"}), "NICE LOOPS: "},
        {chain(31, 2, 0, {"A1", "A6", "C4", "C1"}, {5, 5, 5, 5}),
         "AIC: Strong Discontinuity on candidate 5 => Loop starts at cell A1 through cells/candidates A6/5 C4/5 and back "
         "to cell A1 who must have candidate 5 as solution."},
        {chain(31, 3, 0, {"B2", "B7", "E7", "E2"}, {4, 4, 4, 4}),
         "AIC: Weak Discontinuity on candidate 4 => Loop starts at cell E2 through cells/candidates B2/4 B7/4 E7/4 and "
         "back to cell E2 who looses candidate 4 as solution."},
        {chain(31, 1, 0, {"A1", "A1", "J9", "J9", "A1"}, {3, 8, 8, 1, 3}),
         "AIC: Cycle starting with candidate 3 in cell A1 through cells/candidates A1/8 J9/8 J9/1 and back to cell A1. "
         "Candidate(s) not participating to any weak link inside a cell, and for any weak link between 2 cells, that "
         "same candidate in other cells sharing that same house, can be removed."},
        {chain(31, 0, 0, {"A1", "A6"}, {5, 5}), "AIC: "},
        {chain(31, 4, 0, {"A1", "A6"}, {5, 5}), "AIC: "},
        {chain(18, 0, 5, {"B2", "E2", "E7"}, {3, 8, 5}),
         "XY-CHAIN: If number 5 would be truth for cell B2, this would force a chain through cell(s)  and E2 to cell E7 "
         "who would not longer have number 5 as a candidate.  If, on the other hand, number 5 would be truth for cell E7 "
         "this would erase that number as a candidate for cell B2, so either cell B2 or cell E7 must have number 5 as "
         "the right value, so any other cell they both can see, can't have that value as a candidate."},
        {chain(18, 0, 2, {"A1", "A4", "C5", "J5"}, {7, 8, 9, 2}),
         "XY-CHAIN: If number 2 would be truth for cell A1, this would force a chain through cell(s) A4,  and C5 to cell "
         "J5 who would not longer have number 2 as a candidate.  If, on the other hand, number 2 would be truth for cell "
         "J5 this would erase that number as a candidate for cell A1, so either cell A1 or cell J5 must have number 2 as "
         "the right value, so any other cell they both can see, can't have that value as a candidate."},
        {chain(19, 0, 4, {"A1", "A4", "C5", "J5"}, {7, 8, 9, 2}),
         "XY-CHAIN (Double Implication Chain): If number 4 would be truth for cell A1, this would force a chain through "
         "cell(s) A4,  and C5 to cell J5 who would also have number 4 as it's solution.  Since each number can be only "
         "once in each row, column or box, this is a forbidden situation, so number 4 in both chain ends and all numbers "
         "in the chained cells having that same color are invalid."},
        {forcingFromCell("C2", "E8", 7, -2),
         "Forcing Chain : Whatever candidate is true for cell C2, candidate 7 will allways be false for cell E8. Therefore "
         "that candidate can be removed from that cell."},
        {forcingFromCell("C2", "E8", 7, 3),
         "Forcing Chain : Whatever candidate is true for cell C2, candidate 7 will allways be true for cell E8. Therefore "
         "all other candidates can be removed from that cell."},
        {forcingFromCell("C2", "E8", 7, 0), "Forcing Chain : Whatever candidate is true for cell C2, candidate 7"},
        {forcingFromUnit(3, 4, 6, "J5", 9, 2),
         "Forcing Chain : Whatever candidate 6 is true for box 4, candidate 9 will allways be true for cell J5. Therefore "
         "all other candidates can be removed from that cell."},
        {forcingFromUnit(1, 8, 6, "J5", 9, -3),
         "Forcing Chain : Whatever candidate 6 is true for row J, candidate 9 will allways be false for cell J5. "
         "Therefore that candidate can be removed from that cell."},
        {forcingFromUnit(2, 0, 1, "A1", 2, -2),
         "Forcing Chain : Whatever candidate 1 is true for column 1, candidate 2 will allways be false for cell A1. "
         "Therefore that candidate can be removed from that cell."},
        {forcingFromUnit(3, 0, 1, "A1", 2, 2),
         "Forcing Chain : Whatever candidate 1 is true for box 0, candidate 2 will allways be true for cell A1. Therefore "
         "all other candidates can be removed from that cell."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        EXPECT_EQ(explainOn(k.h).text, k.text);
    }
    // The bifurcation names its guess.
    HintRecord b;
    b.HintTechnique = 20;
    b.HintCell = cell("D7");
    b.HintNumber = 4;
    EXPECT_EQ(explainOn(b).text, "BIFURCATION: Single guessing that number 4 would be truth for cell D7 will lead to the "
                                 "solution of this sudoku using only the implemented techniques.");
}

TEST(ExplainChains, UnknownKindsKeepTheTextOrTheOpening) {
    // A unit forcing chain of an unknown kind clears the highlights and leaves the text alone.
    for (int kind : {0, 4}) {
        const Explanation e = explainOn(forcingFromUnit(kind, 0, 1, "A1", 2, 2));
        EXPECT_EQ(e.text, "Scanning for Something - Please be patient");
        EXPECT_TRUE(picture(e).atRest());
    }
    EXPECT_TRUE(picture(explainOn(chain(28, 0, 5, {"A1", "A5"}))).atRest());
    EXPECT_TRUE(picture(explainOn(chain(31, 4, 0, {"A1", "A6"}, {5, 5}))).atRest());
}

TEST(ExplainChains, NiceLoopPictures) {
    // Kind 2: the loop in the crosswise colours, the discontinuity cell swapped.
    {
        const HighlightState s = picture(explainOn(chain(28, 2, 7, {"A1", "A5", "D5", "D1", "A1"})));
        EXPECT_EQ(s.cells[size_t(cell("A1"))], role(HintRole::AttackingCell));
        EXPECT_EQ(s.mark(cell("A1"), 7), role(HintRole::AttackingCandidates));
        for (auto n : {"A5", "D5", "D1"}) {
            EXPECT_EQ(s.cells[size_t(cell(n))], role(HintRole::AttackingCandidates)) << n;
            EXPECT_EQ(s.mark(cell(n), 7), role(HintRole::AttackingCell)) << n;
        }
    }
    // Kind 1: columns 5 and 1 (weak links A5-D5 and D1-A1) in the pattern colour, the 5s
    // of those columns attacked, the loop cells last.
    {
        const HighlightState s = picture(explainOn(chain(28, 1, 5, {"A1", "A5", "D5", "D1", "A1"})));
        EXPECT_EQ(s.cells[size_t(cell("B5"))], role(HintRole::AttackedCell));
        EXPECT_EQ(s.mark(cell("B5"), 5), role(HintRole::AttackedCandidates));
        EXPECT_EQ(s.mark(cell("J1"), 5), role(HintRole::AttackedCandidates));
        EXPECT_EQ(s.mark(cell("B4"), 5), kRest);  // row B is no link's house
        EXPECT_EQ(s.cells[size_t(cell("D5"))], role(HintRole::AttackingCandidates));
        EXPECT_EQ(s.mark(cell("D5"), 5), role(HintRole::AttackingCell));
        EXPECT_EQ(s.cells[size_t(cell("A9"))], kRest);  // the strong link's row A is not coloured
    }
    // Kind 3: the discontinuity cell ends attacked.
    {
        const HighlightState s = picture(explainOn(chain(28, 3, 3, {"A5", "D5", "D1", "A1"})));
        EXPECT_EQ(s.cells[size_t(cell("A1"))], role(HintRole::AttackedCell));
        EXPECT_EQ(s.mark(cell("A1"), 3), role(HintRole::AttackedCandidates));
    }
}

TEST(ExplainChains, AicPictures) {
    // A cycle J9/1 A1/3 A1/8 A9/8 back to J9/1: its weak links are the one inside A1 (3 and
    // 8), which marks A1's other shown candidates, and A9-J9 on 8; the chain colours come last.
    Board b;
    b.masks[size_t(cell("A1"))] = 0b010000101;  // 1, 3, 8
    const HighlightState s = picture(explainOn(chain(31, 1, 0, {"J9", "A1", "A1", "A9", "J9"}, {1, 3, 8, 8, 1}), b), b);
    EXPECT_EQ(s.mark(cell("A1"), 1), role(HintRole::AttackedCandidates));
    EXPECT_EQ(s.mark(cell("A1"), 2), kRest);  // not shown
    EXPECT_EQ(s.cells[size_t(cell("A1"))], role(HintRole::AttackingCandidates));
    EXPECT_EQ(s.mark(cell("A1"), 3), role(HintRole::AttackingCell));
    // Weak discontinuity: the start cell ends attacked.
    const HighlightState w = picture(explainOn(chain(31, 3, 0, {"B2", "B7", "E7", "E2"}, {4, 4, 4, 4})));
    EXPECT_EQ(w.cells[size_t(cell("E2"))], role(HintRole::AttackedCell));
    EXPECT_EQ(w.mark(cell("E2"), 4), role(HintRole::AttackedCandidates));
    EXPECT_EQ(w.cells[size_t(cell("B7"))], role(HintRole::AttackingCandidates));
}

TEST(ExplainChains, XYChainPictures) {
    // B2 {3,5}, E2 {3,8}, E7 {5,8}: B7 is the victim; the ends attack, E2 is a chain cell.
    Board b;
    b.masks[size_t(cell("B2"))] = (1 << 2) | (1 << 4);
    b.masks[size_t(cell("E2"))] = (1 << 2) | (1 << 7);
    b.masks[size_t(cell("E7"))] = (1 << 4) | (1 << 7);
    const HighlightState s = picture(explainOn(chain(18, 0, 5, {"B2", "E2", "E7"}, {3, 8, 5}), b), b);
    EXPECT_EQ(s.cells[size_t(cell("B7"))], role(HintRole::AttackedCell));
    EXPECT_EQ(s.mark(cell("B7"), 5), role(HintRole::AttackedCandidates));
    EXPECT_EQ(s.cells[size_t(cell("E2"))], role(HintRole::ChainCell));
    EXPECT_EQ(s.mark(cell("E2"), 3), role(HintRole::BaseCandidates));
    EXPECT_EQ(s.mark(cell("E2"), 8), role(HintRole::ChainCandidates));
    EXPECT_EQ(s.cells[size_t(cell("B2"))], role(HintRole::AttackingCell));
    EXPECT_EQ(s.mark(cell("B2"), 5), role(HintRole::AttackingCandidates));
    EXPECT_EQ(s.mark(cell("E7"), 5), role(HintRole::AttackingCandidates));
    EXPECT_EQ(s.mark(cell("E7"), 8), role(HintRole::ChainCandidates));
    EXPECT_EQ(s.cells[0], kRest);
}

TEST(ExplainChains, ForcingPictures) {
    Board b;
    b.masks[size_t(cell("C2"))] = (1 << 0) | (1 << 6);   // 1, 7
    b.masks[size_t(cell("E8"))] = (1 << 6) | (1 << 8);   // 7, 9
    const HighlightState f = picture(explainOn(forcingFromCell("C2", "E8", 7, -2), b), b);
    EXPECT_EQ(f.cells[size_t(cell("C2"))], role(HintRole::AttackingCell));
    EXPECT_EQ(f.mark(cell("C2"), 7), role(HintRole::AttackingCandidates));
    EXPECT_EQ(f.cells[size_t(cell("E8"))], role(HintRole::AttackedCell));
    EXPECT_EQ(f.mark(cell("E8"), 7), role(HintRole::AttackedCandidates));
    EXPECT_EQ(f.mark(cell("E8"), 9), kRest);
    const HighlightState t = picture(explainOn(forcingFromCell("C2", "E8", 7, 2), b), b);
    EXPECT_EQ(t.mark(cell("E8"), 9), role(HintRole::AttackedCandidates));
    EXPECT_EQ(t.mark(cell("E8"), 7), kRest);
    // Box form: the box in the pattern colour, the unit digit's shown places attacking.
    const HighlightState u = picture(explainOn(forcingFromUnit(3, 8, 6, "A1", 2, -2)));
    EXPECT_EQ(u.cells[size_t(cell("J9"))], role(HintRole::PatternCell));
    EXPECT_EQ(u.mark(cell("H8"), 6), role(HintRole::AttackingCandidates));
    EXPECT_EQ(u.mark(cell("H8"), 5), kRest);
}

TEST(ExplainChains, FieldsOutsideTheBoardAreNeitherNamedNorColoured) {
    // The forcing chains keep a cell and a digit in their counts: a value off the board
    // names nothing and colours nothing.
    HintRecord h = forcingFromCell("C2", "E8", 7, -2);
    h.HintCountA = 200;
    const Explanation e = explainOn(h);
    EXPECT_EQ(e.text, "Forcing Chain : Whatever candidate is true for cell C2, candidate 7 will allways be false for "
                      "cell . Therefore that candidate can be removed from that cell.");
    HintRecord u = forcingFromUnit(3, 4, 6, "J5", 9, 2);
    u.HintCell = -5;
    u.HintCountA = 12;
    EXPECT_NO_FATAL_FAILURE(picture(explainOn(u)));
    HintRecord n = chain(28, 1, 5, {"A1", "A5"});
    n.HintCountA = 900;  // counts beyond the lists read as 50
    EXPECT_FALSE(explainOn(n).text.empty());
}

TEST(ExplainChains, EveryChainTechniqueHasAWriter) {
    for (int t : {18, 19, 20, 28, 31, 35, 36}) EXPECT_TRUE(hasHintWriter(t)) << t;
}

TEST(ExplainChains, AicDiscontinuityAndLinkPictures) {
    // Strong discontinuity A1/5 A6/5 C4/5 C1/5: the fourth node, never named, takes the chain
    // colours with the others; A1 ends with the two colours swapped.
    {
        const HighlightState s = picture(explainOn(chain(31, 2, 0, {"A1", "A6", "C4", "C1"}, {5, 5, 5, 5})));
        for (auto n : {"A6", "C4", "C1"}) {
            EXPECT_EQ(s.cells[size_t(cell(n))], role(HintRole::AttackingCandidates)) << n;
            EXPECT_EQ(s.mark(cell(n), 5), role(HintRole::AttackingCell)) << n;
        }
        EXPECT_EQ(s.cells[size_t(cell("A1"))], role(HintRole::AttackingCell));
        EXPECT_EQ(s.mark(cell("A1"), 5), role(HintRole::AttackingCandidates));
    }
    // A cycle of four nodes examines the link from node 2 to node 3 only (A1-A3 on 6): row A
    // and box 1 in the pattern colour, the 6 of every empty cell seeing both attacked; not
    // the filled A2, not the link from node 4 back to node 1 (row J stays bare).
    {
        Board b;
        b.values[size_t(cell("A2"))] = 5;
        b.masks[size_t(cell("A2"))] = 0;
        const HighlightState s = picture(explainOn(chain(31, 1, 0, {"J1", "A1", "A3", "J3"}, {6, 6, 6, 6}), b), b);
        for (auto n : {"A5", "A9", "B2", "C3"}) {
            EXPECT_EQ(s.cells[size_t(cell(n))], role(HintRole::AttackedCell)) << n;
            EXPECT_EQ(s.mark(cell(n), 6), role(HintRole::AttackedCandidates)) << n;
        }
        EXPECT_EQ(s.cells[size_t(cell("A2"))], role(HintRole::PatternCell));
        EXPECT_EQ(s.mark(cell("B5"), 6), kRest);  // row B is no house of the link
        EXPECT_EQ(s.cells[size_t(cell("J5"))], kRest);
        EXPECT_EQ(s.cells[size_t(cell("A1"))], role(HintRole::AttackingCandidates));
        EXPECT_EQ(s.mark(cell("A3"), 6), role(HintRole::AttackingCell));
    }
}

TEST(ExplainChains, XYChainEndsSharingAHouse) {
    // Ends A1 and A9 share row A; the inner A5 sees both and shows the chain digit 1.
    const HighlightState s = picture(explainOn(chain(18, 0, 1, {"A1", "A5", "C6", "A9"}, {2, 1, 3, 1})));
    // The ends were victims first and end attacking, the digit attacking.
    for (auto n : {"A1", "A9"}) {
        EXPECT_EQ(s.cells[size_t(cell(n))], role(HintRole::AttackingCell)) << n;
        EXPECT_EQ(s.mark(cell(n), 1), role(HintRole::AttackingCandidates)) << n;
    }
    EXPECT_EQ(s.mark(cell("A1"), 2), role(HintRole::ChainCandidates));
    EXPECT_EQ(s.mark(cell("A9"), 3), role(HintRole::ChainCandidates));
    // The inner cell both ends see ends attacked on the digit; its other chain candidate
    // keeps its colour.
    EXPECT_EQ(s.cells[size_t(cell("A5"))], role(HintRole::AttackedCell));
    EXPECT_EQ(s.mark(cell("A5"), 1), role(HintRole::AttackedCandidates));
    EXPECT_EQ(s.mark(cell("A5"), 2), role(HintRole::BaseCandidates));
    // An inner cell that sees neither end keeps the chain colours.
    EXPECT_EQ(s.cells[size_t(cell("C6"))], role(HintRole::ChainCell));
    EXPECT_EQ(s.mark(cell("C6"), 1), role(HintRole::BaseCandidates));
    EXPECT_EQ(s.mark(cell("C6"), 3), role(HintRole::ChainCandidates));
    EXPECT_EQ(s.mark(cell("A4"), 1), role(HintRole::AttackedCandidates));
}

TEST(ExplainChains, BifurcationAndTrueOutcomePictures) {
    // The guess: its cell as the base cell, its digit as a base candidate; the player's
    // paint is gone.
    HintRecord g;
    g.HintTechnique = 20;
    g.HintCell = cell("D7");
    g.HintNumber = 4;
    const HighlightState s = picture(explainOn(g));
    EXPECT_EQ(s.cells[size_t(cell("D7"))], role(HintRole::BaseCell));
    EXPECT_EQ(s.mark(cell("D7"), 4), role(HintRole::BaseCandidates));
    EXPECT_EQ(s.mark(cell("D7"), 5), kRest);
    EXPECT_EQ(s.cells[0], kRest);
    // A true outcome on a target that shows nothing but the digit: the sentence stands,
    // nothing is attacked, the target keeps the pattern colour.
    Board b;
    b.masks[size_t(cell("E8"))] = 1 << 6;  // 7 only
    const Explanation e = explainOn(forcingFromCell("C2", "E8", 7, 2), b);
    EXPECT_EQ(e.text, "Forcing Chain : Whatever candidate is true for cell C2, candidate 7 will allways be true for cell "
                      "E8. Therefore all other candidates can be removed from that cell.");
    const HighlightState t = picture(e, b);
    EXPECT_EQ(t.cells[size_t(cell("E8"))], role(HintRole::PatternCell));
    EXPECT_EQ(t.mark(cell("E8"), 7), kRest);
}
