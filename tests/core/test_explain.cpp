/*
 * Unit tests pin the exact text and highlight operations that the hint explainer produces for
 * naked and hidden singles, pointing pairs, box line reductions and naked or hidden subsets. Small
 * helpers build HintRecord values by hand for technique numbers 1 to 5 and run them through
 * writeExplanation on a board view. The resulting text or HighlightList is compared in full, and
 * picture() replays the ops through applyHighlights to check the final colour of each cell and
 * candidate mark. The frame tests cover the shared naming, list-joining, box-phrase and peer
 * helpers the writers are built from. The last group loads positions into a MainBoard, runs the
 * real finders, and checks that the records they leave read the same as the hand-built ones.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "board_fixture.h"
#include "core/main_board.h"
#include "hints/model/explain.h"
#include "techniques/intersections/intersections.h"
#include "techniques/singles/singles.h"
#include "techniques/subsets/subsets.h"

using namespace kvr;
using explain::BoxPhrase;
using kvrtest::Position;

namespace kvr {
// Readable highlight operations in failure messages.
static void PrintTo(const HighlightOp& op, std::ostream* os) {
    // Names are looked up by the integer value of op.kind, so this array's order has to follow the
    // order of the kinds; the role is printed as a plain number.
    static const char* const kinds[] = {"ClearAll", "Cell", "Candidate", "Row", "Column", "Box", "AttackedCell"};
    *os << kinds[int(op.kind)] << "(" << op.target << "," << op.number << ",role " << int(op.colour.role) << ")";
}
}  // namespace kvr

namespace {

// Nine distinct test colours indexed by the integer value of a HintRole, so each role paints a
// value that can be told apart from the others in the final state.
constexpr HintPalette kPalette = {0x0000A0, 0x0000A1, 0x0000A2, 0x0000A3, 0x0000A4,
                                  0x0000A5, 0x0000A6, 0x0000A7, 0x0000A8};
// The back expected on a cell or mark painted in role r: switched on, with that role's palette
// colour. kRest is the default back, which an unpainted or cleared cell compares equal to.
constexpr LabelBack role(HintRole r) { return {true, kPalette[size_t(r)]}; }
constexpr LabelBack kRest{};

// A board with every candidate shown in every cell, or the given position.
struct Board {
    // A value of 0 means the cell is empty.
    std::array<uint8_t, 81> values{};
    std::array<uint16_t, 81> masks{};
    // 511 sets the nine low bits, one per digit, so every cell shows every candidate.
    Board() { masks.fill(511); }
    // Filled cells get mask 0, so a placed value never also shows candidates.
    explicit Board(const Position& p) : values(p.values), masks(p.masks) {
        for (int c = 0; c < 81; ++c)
            if (values[size_t(c)]) masks[size_t(c)] = 0;
    }
    HintBoardView view() const { return HintBoardView(values, masks); }
};

// Runs the dispatcher with a fixed scanning message. When no explanation comes back, the test
// records a failure and returns an empty Explanation, so later comparisons fail on content instead
// of aborting.
Explanation explainOn(const HintRecord& h, const Board& b = Board()) {
    std::optional<Explanation> e = writeExplanation(h, b.view(), "Scanning for Something - Please be patient");
    EXPECT_TRUE(e.has_value()) << "technique " << h.HintTechnique;
    return e.value_or(Explanation{});
}

HighlightState picture(const Explanation& e, const Board& b = Board()) {
    HighlightState s;
    s.cells[0] = {true, 0x999999};  // the player's paint, cleared by every writer
    // The board's masks are passed so that ops depending on shown candidates, such as attacked
    // ops, only colour cells that hold the digit, as the picture tests below rely on.
    applyHighlights(s, e.ops, kPalette, b.masks);
    return s;
}

HintRecord record(int technique, int number) {
    HintRecord h;
    h.HintTechnique = technique;
    h.HintNumber = number;
    return h;
}
// HintCell is derived as 9 * row + col; for example, row 1, col 6 gives 15 (B7). For hidden
// singles, kind picks the house as the Texts cases show: 1 row, 2 column, 3 box, anything else no
// house.
HintRecord single(int technique, int row, int col, int number, int kind = 0) {
    HintRecord h = record(technique, number);
    h.HintRow = row;
    h.HintCol = col;
    h.HintCell = 9 * row + col;
    h.HintKind = kind;
    return h;
}
// HintCell holds the box's first cell and kind picks the line: 0 to 2 are row offsets and 3 to 5
// are column offsets from that cell. For example, pointing(60, 5, 2) starts at G7, so kind 5 gives
// column 7 + 2 = column 9.
HintRecord pointing(int first, int kind, int number) {
    HintRecord h = record(3, number);
    h.HintCell = first;
    h.HintKind = kind;
    return h;
}
// Any kind other than 1 stores the line in HintCol. The segment is the third of the line that
// holds the box; for example, boxLine(2, 4, 1, 3) is column 5, segment 1, which is the centre
// block.
HintRecord boxLine(int kind, int line, int segment, int number) {
    HintRecord h = record(4, number);
    h.HintKind = kind;
    (kind == 1 ? h.HintRow : h.HintCol) = line;
    h.HintCell = segment;
    return h;
}
// kind 1/-1 row, 2/-2 column, 3/-3 box (house = row, column or first cell).
HintRecord subset(int kind, int house, std::vector<int> cells, std::vector<int> digits) {
    // HintNumber stays 0 because subsets carry their digits in HintListB. A positive kind reads as
    // naked and a negative kind as hidden in the Texts cases.
    HintRecord h = record(5, 0);
    h.HintKind = kind;
    if (std::abs(kind) == 1) h.HintRow = house;
    if (std::abs(kind) == 2) h.HintCol = house;
    if (std::abs(kind) == 3) h.HintCell = house;
    h.HintCountA = int(cells.size());
    h.HintCountB = int(digits.size());
    // Both lists are filled from index 1 onwards; index 0 is left untouched.
    for (size_t k = 0; k < cells.size(); ++k) h.HintListA[k + 1] = cells[k];
    for (size_t k = 0; k < digits.size(); ++k) h.HintListB[k + 1] = digits[k];
    return h;
}

}  // namespace

// --- the frame -------------------------------------------------------------------

TEST(ExplainFrame, NamesOfRowsColumnsCellsAndDigits) {
    // Row letters skip I, so index 8 is J.
    EXPECT_EQ(explain::rowName(0), "A");
    EXPECT_EQ(explain::rowName(7), "H");
    EXPECT_EQ(explain::rowName(8), "J");
    EXPECT_EQ(explain::columnName(0), "1");
    EXPECT_EQ(explain::columnName(8), "9");
    EXPECT_EQ(explain::cellName(0), "A1");
    // 40 = 4 * 9 + 4, which gives row E, column 5.
    EXPECT_EQ(explain::cellName(40), "E5");
    EXPECT_EQ(explain::cellName(8, 4), "J5");
    EXPECT_EQ(explain::digitName(7), "7");
    // Checks every cell: no name contains I, and the one-argument form matches the row and column
    // form with c / 9 and c % 9.
    for (int c = 0; c < 81; ++c) {
        EXPECT_EQ(explain::cellName(c).find('I'), std::string::npos);
        EXPECT_EQ(explain::cellName(c), explain::cellName(c / 9, c % 9));
    }
    // Values outside the board name as nothing.
    EXPECT_EQ(explain::rowName(9), "");
    EXPECT_EQ(explain::columnName(-1), "");
    EXPECT_EQ(explain::cellName(81), "");
    EXPECT_EQ(explain::cellName(2, 9), "");
}

TEST(ExplainFrame, ListJoining) {
    const std::vector<std::string> items = {"A1", "B2", "C3", "D4", "E5"};
    struct Case {
        int n;
        std::string closing;
        std::string text;
    };
    // listJoiner(i, n, closing) gives the text after item i of n: ", " before the penultimate
    // item, " and " after it, and the closing after the last item. For n = 3 this builds A1 + ", "
    // + B2 + " and " + C3.
    const std::vector<Case> cases = {
        {1, "", "A1"},
        {2, "", "A1 and B2"},
        {3, "", "A1, B2 and C3"},
        {5, "", "A1, B2, C3, D4 and E5"},
        {2, "; end", "A1 and B2; end"},
    };
    for (const Case& k : cases) {
        std::string out;
        for (int i = 1; i <= k.n; ++i) out += items[size_t(i - 1)] + std::string(explain::listJoiner(i, k.n, k.closing));
        EXPECT_EQ(out, k.text) << k.n;
    }
}

TEST(ExplainFrame, BoxPhraseFamilies) {
    struct Case {
        BoxPhrase family;
        int box;
        std::string_view phrase;
    };
    // Each family's phrase for a box index 0 to 8 is compared exactly; indices outside that range
    // give an empty phrase.
    const std::vector<Case> cases = {
        {BoxPhrase::Location, 4, " in the center block"},
        {BoxPhrase::Location, 3, " in the left centre block"},
        {BoxPhrase::Location, 5, " in the right centre block"},
        {BoxPhrase::Pointing, 4, " in the centre block appears only in "},
        {BoxPhrase::Reduction, 0, " in the top left block,  this number can't be anywhere else in that block"},
        {BoxPhrase::Reduction, 1, " in the top middle block, this number can't be anywhere else in that block"},
        {BoxPhrase::Contents, 4, " in the centre block contains only the candidates "},
        {BoxPhrase::Occurrence, 8, " in the bottom right block only occurs in cells "},
        {BoxPhrase::Name, 7, "the bottom middle block"},
        {BoxPhrase::NameComma, 2, "top right block, "},
        {BoxPhrase::Name, 9, ""},
        {BoxPhrase::Pointing, -1, ""},
    };
    for (const Case& k : cases) EXPECT_EQ(explain::boxPhrase(k.family, k.box), k.phrase) << int(k.family) << "/" << k.box;
    // Only the location family spells the middle box "center".
    for (BoxPhrase f : {BoxPhrase::Pointing, BoxPhrase::Reduction, BoxPhrase::Contents, BoxPhrase::Occurrence,
                        BoxPhrase::Name, BoxPhrase::NameComma})
        for (int b = 0; b < 9; ++b) EXPECT_EQ(explain::boxPhrase(f, b).find("center"), std::string_view::npos);

    // The top left cell of box b is 27 * (b / 3) + 3 * (b % 3); for example, box 5 gives 27 + 6 =
    // 33.
    const int firsts[9] = {0, 3, 6, 27, 30, 33, 54, 57, 60};
    for (int b = 0; b < 9; ++b) {
        EXPECT_EQ(explain::boxOfFirstCell(firsts[b]), b);
        // Row 3 * (b / 3) + 2 and column 3 * (b % 3) + 1 is the bottom middle cell of box b; for
        // example, box 5 gives row 5, column 7 (F8).
        EXPECT_EQ(explain::boxOfRowCol(3 * (b / 3) + 2, 3 * (b % 3) + 1), b);
    }
    // Cells that are not the first cell of a box, and rows outside the board, map to -1.
    EXPECT_EQ(explain::boxOfFirstCell(1), -1);
    EXPECT_EQ(explain::boxOfFirstCell(80), -1);
    EXPECT_EQ(explain::boxOfRowCol(9, 0), -1);
}

TEST(ExplainFrame, CommonPeerMarkingFindsTheEmptyCellsThatSeeBothStageCells) {
    // A1 and C8 share no house; the cells seeing both are A7, A8, A9 (row A, box of C8)
    // and C1, C2, C3 (box of A1, row C).
    const explain::PeerStage stages[] = {{0, 0, 1}, {25, 1, 2}};
    Board b;
    b.values[7] = 5;  // A8 filled: not a victim
    // The result comes out in ascending order and leaves out the filled A8 as well as both stage
    // cells.
    EXPECT_EQ(explain::commonPeerCells(stages, b.view()), (std::vector<int>{6, 8, 18, 19, 20}));
    const std::array<int, 81> marks = explain::commonPeerMarks(stages);
    EXPECT_EQ(marks[1], 1);   // row and box of A1: raised once
    EXPECT_EQ(marks[7], 2);   // row A, and column and box of C8: raised once per stage
    EXPECT_EQ(marks[0], 1);   // a stage cell that does not see the other
    EXPECT_EQ(marks[26], 0);  // sees C8 only: never raised from 0 to 2
}

// highlightAttackedPeers: A1 and J9 attack A9 and J1 together; two cells of one row attack
// the rest of the row and of a box they share; the pair itself and filled cells are never
// passed on.
TEST(ExplainFrame, AttackedPeersAreTheEmptyCellsThatSeeBothCells) {
    struct Case {
        int x, y;
        std::vector<int> filled;
        std::vector<int> attacked;
    } cases[] = {
        {0, 80, {}, {8, 72}},
        {0, 80, {72}, {8}},
        {0, 2, {5}, {1, 3, 4, 6, 7, 8, 9, 10, 11, 18, 19, 20}},
        {40, 40, {}, {4, 13, 22, 30, 31, 32, 36, 37, 38, 39, 41, 42, 43, 44, 48, 49, 50, 58, 67, 76}},
    };
    // Cells given value 1 count as filled. In the third case, cell 1 lies in both row A and box 0
    // but is listed once. The E5 paired with itself case yields all twenty peers of E5 in
    // ascending order, without E5 itself.
    for (const Case& k : cases) {
        Board b;
        for (int c : k.filled) b.values[size_t(c)] = 1;
        const HintBoardView view = b.view();
        HintRecord h;
        // The writer is built on an empty record with no text; only the ops it collects are read.
        explain::Writer w(h, view, "");
        w.highlightAttackedPeers(k.x, k.y, 4);
        std::vector<int> got;
        for (const HighlightOp& op : w.ops()) {
            // Every op must be an attacked op for digit 4 on its own target cell.
            EXPECT_EQ(op, HighlightOp::attacked(op.target, 4));
            got.push_back(op.target);
        }
        EXPECT_EQ(got, k.attacked) << k.x << "/" << k.y;
    }
}

TEST(ExplainFrame, BoardViewTellsTheGivens) {
    Board b;
    std::array<uint8_t, 81> givens{};
    givens[3] = 7;
    // The givens array goes in as the third argument; only a nonzero entry marks a given.
    const HintBoardView with(b.values, b.masks, givens.data());
    EXPECT_TRUE(with.isGiven(3));
    EXPECT_FALSE(with.isGiven(4));
    // A cell index outside the board is never a given.
    EXPECT_FALSE(with.isGiven(81));
    EXPECT_FALSE(b.view().isGiven(3));  // a view without givens has none
}

// --- the dispatcher ----------------------------------------------------------------

TEST(Explain, TechniquesWithoutAWriterWriteNothing) {
    // Techniques 1 to 5 have writers.
    for (int t : {1, 2, 3, 4, 5}) EXPECT_TRUE(hasHintWriter(t)) << t;
    // For any other number there is no writer, and writeExplanation returns no value rather than
    // text.
    for (int t : {0, -1, 38, 1000}) {
        HintRecord h = single(t, 0, 0, 1);
        EXPECT_FALSE(hasHintWriter(t));
        EXPECT_FALSE(writeExplanation(h, Board().view(), "Scanning").has_value()) << t;
    }
}

// --- texts -------------------------------------------------------------------------

TEST(Explain, Texts) {
    struct Case {
        const char* what;
        HintRecord hint;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"naked single", single(1, 1, 6, 4),
         "NAKED SINGLE: Since number 4 at cell B7 is the only one possible, it must be there"},
        {"naked single row J", single(1, 8, 0, 9),
         "NAKED SINGLE: Since number 9 at cell J1 is the only one possible, it must be there"},
        {"hidden single box 4", single(2, 4, 4, 6, 3),
         "HIDDEN SINGLE: Since number 6 in the center block appears only at cell E5, it must be there"},
        {"hidden single box 3", single(2, 5, 0, 1, 3),
         "HIDDEN SINGLE: Since number 1 in the left centre block appears only at cell F1, it must be there"},
        {"hidden single box 5", single(2, 3, 8, 2, 3),
         "HIDDEN SINGLE: Since number 2 in the right centre block appears only at cell D9, it must be there"},
        {"hidden single box 7", single(2, 7, 5, 2, 3),
         "HIDDEN SINGLE: Since number 2 in the bottom middle block appears only at cell H6, it must be there"},
        {"hidden single row J", single(2, 8, 3, 5, 1),
         "HIDDEN SINGLE: Since number 5 in row J appears only at cell J4, it must be there"},
        {"hidden single column", single(2, 0, 6, 8, 2),
         "HIDDEN SINGLE: Since number 8 in column 7 appears only at cell A7, it must be there"},
        {"hidden single other kind", single(2, 2, 2, 3, 0),
         "HIDDEN SINGLE: Since number 3 appears only at cell C3, it must be there"},
        {"pointing pair row", pointing(0, 2, 7),
         "POINTING PAIR: Since number 7 in the top left block appears only in row C, this number can't be in any "
         "other block of that same row"},
        {"pointing pair centre", pointing(30, 0, 1),
         "POINTING PAIR: Since number 1 in the centre block appears only in row D, this number can't be in any "
         "other block of that same row"},
        {"pointing pair column", pointing(60, 5, 2),
         "POINTING PAIR: Since number 2 in the bottom right block appears only in column 9, this number can't be in "
         "any other block of that same column"},
        {"pointing pair top middle", pointing(3, 3, 5),
         "POINTING PAIR: Since number 5 in the top middle block appears only in column 4, this number can't be in "
         "any other block of that same column"},
        {"pointing pair not a first cell", pointing(4, 1, 5),
         "POINTING PAIR: Since number 5row B, this number can't be in any other block of that same row"},
        {"pointing pair other kind", pointing(27, 6, 5),
         "POINTING PAIR: Since number 5 in the left centre block appears only in "},
        {"box line column", boxLine(2, 4, 1, 3),
         "BOX LINE REDUCTION: Since number 3 in column 5 appears only in the centre block, this number can't be "
         "anywhere else in that block"},
        {"box line top left", boxLine(1, 0, 0, 3),
         "BOX LINE REDUCTION: Since number 3 in row A appears only in the top left block,  this number can't be "
         "anywhere else in that block"},
        {"box line row J", boxLine(1, 8, 0, 4),
         "BOX LINE REDUCTION: Since number 4 in row J appears only in the bottom left block, this number can't be "
         "anywhere else in that block"},
        {"box line column 9 bottom", boxLine(2, 8, 2, 6),
         "BOX LINE REDUCTION: Since number 6 in column 9 appears only in the bottom right block, this number can't "
         "be anywhere else in that block"},
        {"naked pair row", subset(1, 3, {28, 34}, {4, 9}),
         "NAKED PAIR: Since cells D2 and D8 in row D contains only the candidates 4 and 9, those candidates can't "
         "appear anywhere else in that row"},
        {"naked triple column", subset(2, 4, {4, 22, 76}, {1, 5, 8}),
         "NAKED TRIPLE: Since cells A5, C5 and J5 in column 5 contains only the candidates 1, 5 and 8, those "
         "candidates can't appear anywhere else in that column"},
        {"naked quad box 4", subset(3, 30, {30, 32, 40, 50}, {2, 3, 6, 7}),
         "NAKED QUAD: Since cells D4, D6, E5 and F6 in the centre block contains only the candidates 2, 3, 6 and 7, "
         "those candidates can't appear anywhere else in that block"},
        {"naked quint box 0", subset(3, 0, {0, 1, 9, 10, 20}, {1, 2, 3, 4, 5}),
         "NAKED QUINT: Since cells A1, A2, B1, B2 and C3 in the top left block contains only the candidates 1, 2, 3, "
         "4 and 5, those candidates can't appear anywhere else in that block"},
        {"hidden pair column", subset(-2, 3, {12, 66}, {2, 6}),
         "HIDDEN PAIR: Since candidates 2 and 6 in column 4 only occurs in cells B4 and H4, all other candidates can "
         "be discarded from those cells."},
        {"hidden triple row", subset(-1, 8, {72, 75, 80}, {3, 4, 9}),
         "HIDDEN TRIPLE: Since candidates 3, 4 and 9 in row J only occurs in cells J1, J4 and J9, all other "
         "candidates can be discarded from those cells."},
        {"hidden triple box 8", subset(-3, 60, {60, 70, 80}, {1, 2, 3}),
         "HIDDEN TRIPLE: Since candidates 1, 2 and 3 in the bottom right block only occurs in cells G7, H8 and J9, "
         "all other candidates can be discarded from those cells."},
        {"hidden pair kind 0", subset(0, 0, {5, 7}, {2, 8}),
         "HIDDEN PAIR: Since candidates 2 and 8A6 and A8, all other candidates can be discarded from those cells."},
        // A size without a title writes none: the pieces follow what the text box held.
        {"naked subset of one cell", subset(1, 3, {28}, {4}),
         "Scanning for Something - Please be patientD2 in row D contains only the candidates 4, those candidates "
         "can't appear anywhere else in that row"},
        {"hidden quad", subset(-1, 0, {0, 1, 2, 3}, {1, 2, 3, 4}),
         "Scanning for Something - Please be patient1, 2, 3 and 4 in row A only occurs in cells A1, A2, A3 and A4, "
         "all other candidates can be discarded from those cells."},
    };
    // Each case's full text must match character for character, with the scanning message as the
    // starting text.
    for (const Case& k : cases) EXPECT_EQ(explainOn(k.hint).text, k.text) << k.what;
}

TEST(Explain, TextReplacesTheScanningMessage) {
    const std::optional<Explanation> e = writeExplanation(single(1, 0, 0, 1), Board().view(), "previous text");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->text.find("previous"), std::string::npos);
    // rfind with position 0 only matches at the start, so this checks that the text begins with
    // the title.
    EXPECT_EQ(e->text.rfind("NAKED SINGLE: ", 0), 0u);
}

// --- highlight sequences --------------------------------------------------------------

TEST(Explain, SinglesHighlightTheirHouseThenTheCell) {
    using Op = HighlightOp;
    // Hidden single of 6 in box 4 at E5 (cell 40).
    EXPECT_EQ(explainOn(single(2, 4, 4, 6, 3)).ops,
              (HighlightList{Op::clearAll(), Op::box(30, HintRole::PatternCell), Op::cell(40, HintRole::BaseCell),
                             Op::candidate(40, 6, HintRole::BaseCandidates)}));
    // Row and column forms; the hidden single takes its cell from row and column, not HintCell.
    HintRecord h = single(2, 8, 3, 5, 1);
    // This cell (J6) disagrees with row 8, column 3 (cell 75), so the expected ops show that the
    // row and column decide the cell.
    h.HintCell = 77;
    EXPECT_EQ(explainOn(h).ops,
              (HighlightList{Op::clearAll(), Op::row(8, HintRole::PatternCell), Op::cell(75, HintRole::BaseCell),
                             Op::candidate(75, 5, HintRole::BaseCandidates)}));
    EXPECT_EQ(explainOn(single(2, 0, 6, 8, 2)).ops[1], Op::column(6, HintRole::PatternCell));
    // Kind 0 adds no house op before the cell.
    EXPECT_EQ(explainOn(single(2, 2, 2, 3, 0)).ops,
              (HighlightList{Op::clearAll(), Op::cell(20, HintRole::BaseCell),
                             Op::candidate(20, 3, HintRole::BaseCandidates)}));
    // Naked single: the cell of HintCell.
    EXPECT_EQ(explainOn(single(1, 1, 6, 4)).ops,
              (HighlightList{Op::clearAll(), Op::cell(15, HintRole::BaseCell),
                             Op::candidate(15, 4, HintRole::BaseCandidates)}));

    // Cell 41 lies in the box and keeps PatternCell, while cell 40 ends as BaseCell because its
    // cell op comes after the box op.
    const HighlightState s = picture(explainOn(single(2, 4, 4, 6, 3)));
    EXPECT_EQ(s.cells[0], kRest);  // earlier paint cleared
    EXPECT_EQ(s.cells[40], role(HintRole::BaseCell));
    EXPECT_EQ(s.cells[41], role(HintRole::PatternCell));
    EXPECT_EQ(s.mark(40, 6), role(HintRole::BaseCandidates));
}

TEST(Explain, PointingPairColumnInTheLastBox) {
    using Op = HighlightOp;
    // The expected order is: clear, then the box, then the column, then every column cell attacked
    // for digit 2, then the intersection painted attacking.
    HighlightList expected = {Op::clearAll(), Op::box(60, HintRole::PatternCell),
                              Op::column(8, HintRole::PatternCell)};
    // 9 * i + 8 walks column 9 from A9 to J9.
    for (int i = 0; i < 9; ++i) expected.push_back(Op::attacked(9 * i + 8, 2));
    // G9, H9 and J9 are where box 8 meets column 9.
    for (int cell : {62, 71, 80}) {
        expected.push_back(Op::cell(cell, HintRole::AttackingCell));
        expected.push_back(Op::candidate(cell, 2, HintRole::AttackingCandidates));
    }
    const Explanation e = explainOn(pointing(60, 5, 2));
    EXPECT_EQ(e.ops, expected);

    // 2 shown in column 9 at A9 and D9 outside the box and at G9 and J9 inside it.
    Position p;
    p.masks.fill(0);
    // Bit d - 1 stands for digit d, matching 511 for all nine digits, so 1u << 1 shows only a 2.
    for (int cell : {8, 35, 62, 80}) p.masks[size_t(cell)] = 1u << 1;
    const HighlightState s = picture(e, Board(p));
    EXPECT_EQ(s.cells[8], role(HintRole::AttackedCell));
    EXPECT_EQ(s.mark(8, 2), role(HintRole::AttackedCandidates));
    EXPECT_EQ(s.cells[35], role(HintRole::AttackedCell));
    EXPECT_EQ(s.cells[17], role(HintRole::PatternCell));  // no 2 there
    for (int cell : {62, 71, 80}) {                       // the intersection, with or without a 2
        EXPECT_EQ(s.cells[size_t(cell)], role(HintRole::AttackingCell)) << cell;
        EXPECT_EQ(s.mark(cell, 2), role(HintRole::AttackingCandidates)) << cell;
    }
    // G7 lies in the box but off the column, so it keeps the box's pattern colour.
    EXPECT_EQ(s.cells[60], role(HintRole::PatternCell));
}

TEST(Explain, PointingPairOddRecords) {
    // Not a first cell: no box phrase, but the rest of the highlights.
    const Explanation e = explainOn(pointing(4, 1, 5));
    EXPECT_EQ(e.ops[1], HighlightOp::box(4, HintRole::PatternCell));
    EXPECT_EQ(e.ops[2], HighlightOp::row(1, HintRole::PatternCell));
    // Any other kind: only the box.
    EXPECT_EQ(explainOn(pointing(27, 6, 5)).ops,
              (HighlightList{HighlightOp::clearAll(), HighlightOp::box(27, HintRole::PatternCell)}));
}

TEST(Explain, BoxLineReductionRowJ) {
    using Op = HighlightOp;
    // The row comes before the box here, the reverse of the pointing order.
    HighlightList expected = {Op::clearAll(), Op::row(8, HintRole::PatternCell), Op::box(54, HintRole::PatternCell)};
    // All nine cells of the bottom left box are attacked for 4 before row J's three cells in it
    // are painted attacking.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) expected.push_back(Op::attacked(54 + 9 * i + j, 4));
    for (int cell : {72, 73, 74}) {
        expected.push_back(Op::cell(cell, HintRole::AttackingCell));
        expected.push_back(Op::candidate(cell, 4, HintRole::AttackingCandidates));
    }
    EXPECT_EQ(explainOn(boxLine(1, 8, 0, 4)).ops, expected);

    // Column form: column 5 in the centre box.
    const Explanation col = explainOn(boxLine(2, 4, 1, 3));
    EXPECT_EQ(col.ops[1], Op::column(4, HintRole::PatternCell));
    EXPECT_EQ(col.ops[2], Op::box(30, HintRole::PatternCell));
    // Column 5 crosses the centre box at 31, 40 and 49, so the last op is the candidate on 49.
    EXPECT_EQ(col.ops.back(), Op::candidate(49, 3, HintRole::AttackingCandidates));

    // Final picture: a box cell outside the line holding the digit is attacked,
    // one without it keeps the pattern colour.
    Position p;
    p.masks.fill(511);
    p.without(3, 39);  // E4 has no 3; D4 (30) keeps it
    const HighlightState s = picture(col, Board(p));
    // D4 lies in the box, off the column, and still shows 3, so it ends attacked.
    EXPECT_EQ(s.cells[30], role(HintRole::AttackedCell));
    EXPECT_EQ(s.mark(30, 3), role(HintRole::AttackedCandidates));
    EXPECT_EQ(s.cells[39], role(HintRole::PatternCell));
    EXPECT_EQ(s.cells[40], role(HintRole::AttackingCell));
    EXPECT_EQ(s.cells[4], role(HintRole::PatternCell));  // the column outside the box
}

TEST(Explain, BoxLineReductionWithoutALineKindNamesNothingMore) {
    // Kind 0 is neither row nor column, so the text stops after the number and only the clear op
    // is written.
    const Explanation e = explainOn(boxLine(0, 0, 0, 3));
    EXPECT_EQ(e.text, "BOX LINE REDUCTION: Since number 3");
    EXPECT_EQ(e.ops, HighlightList{HighlightOp::clearAll()});
}

TEST(Explain, NakedSubsetSequenceAndPicture) {
    using Op = HighlightOp;
    const HintRecord h = subset(1, 3, {28, 34}, {4, 9});
    HighlightList expected = {Op::clearAll(), Op::row(3, HintRole::PatternCell)};
    // Each of row D's nine cells (27 to 35) is attacked for both digits, the subset cells
    // included; those cells are repainted attacking afterwards.
    for (int i = 0; i < 9; ++i)
        for (int d : {4, 9}) expected.push_back(Op::attacked(27 + i, d));
    for (int cell : {28, 34}) {
        expected.push_back(Op::cell(cell, HintRole::AttackingCell));
        for (int d : {4, 9}) expected.push_back(Op::candidate(cell, d, HintRole::AttackingCandidates));
    }
    const Explanation e = explainOn(h);
    EXPECT_EQ(e.ops, expected);

    Position p;
    p.masks.fill(511);
    p.only(28, "49").only(34, "49").only(30, "12");  // D4 shows neither digit
    const HighlightState s = picture(e, Board(p));
    EXPECT_EQ(s.cells[28], role(HintRole::AttackingCell));  // in the house, and attacked, but attacking last
    EXPECT_EQ(s.mark(28, 4), role(HintRole::AttackingCandidates));
    EXPECT_EQ(s.cells[27], role(HintRole::AttackedCell));
    EXPECT_EQ(s.mark(27, 9), role(HintRole::AttackedCandidates));
    // 5 is not a subset digit, so its mark on D1 is never touched.
    EXPECT_EQ(s.mark(27, 5), kRest);
    EXPECT_EQ(s.cells[30], role(HintRole::PatternCell));
}

TEST(Explain, NakedQuintInABox) {
    // These are five cells of the centre box, whose first cell is 30, which leaves 40, 48, 49 and
    // 50 as the rest of the box.
    const std::vector<int> cells = {30, 31, 32, 39, 41};
    const Explanation e = explainOn(subset(3, 30, cells, {1, 2, 3, 4, 5}));
    const HighlightState s = picture(e);  // every candidate shown
    for (int cell : {40, 48, 49, 50}) {
        EXPECT_EQ(s.cells[size_t(cell)], role(HintRole::AttackedCell)) << cell;
        for (int d = 1; d <= 5; ++d) EXPECT_EQ(s.mark(cell, d), role(HintRole::AttackedCandidates));
        EXPECT_EQ(s.mark(cell, 6), kRest);
    }
    for (int cell : cells) {
        EXPECT_EQ(s.cells[size_t(cell)], role(HintRole::AttackingCell)) << cell;
        for (int d = 1; d <= 5; ++d) EXPECT_EQ(s.mark(cell, d), role(HintRole::AttackingCandidates));
    }
    // D3 lies outside the box and gets no paint.
    EXPECT_EQ(s.cells[29], kRest);
}

TEST(Explain, HiddenSubsetCellsStayAttacked) {
    const HintRecord h = subset(-2, 3, {12, 66}, {2, 6});
    const Explanation e = explainOn(h);
    // Per subset cell: the nine digits attacked, then the subset digits attacking.
    ASSERT_EQ(e.ops.size(), 2u + 2 * (9 + 2));
    EXPECT_EQ(e.ops[1], HighlightOp::column(3, HintRole::PatternCell));
    // Indices 2 to 10 are cell 12's digits 1 to 9 attacked; indices 11 and 12 are its subset
    // digits.
    EXPECT_EQ(e.ops[2], HighlightOp::attacked(12, 1));
    EXPECT_EQ(e.ops[11], HighlightOp::candidate(12, 2, HintRole::AttackingCandidates));
    EXPECT_EQ(e.ops[12], HighlightOp::candidate(12, 6, HintRole::AttackingCandidates));

    Position p;
    p.masks.fill(511);
    p.only(12, "267").only(66, "26");
    const HighlightState s = picture(e, Board(p));
    // No cell op repaints a hidden subset cell as attacking, so B4 stays AttackedCell. Its 7 is
    // attacked, and its 1 stays at rest because it is not shown.
    EXPECT_EQ(s.cells[12], role(HintRole::AttackedCell));
    EXPECT_EQ(s.mark(12, 7), role(HintRole::AttackedCandidates));
    EXPECT_EQ(s.mark(12, 2), role(HintRole::AttackingCandidates));
    EXPECT_EQ(s.mark(12, 6), role(HintRole::AttackingCandidates));
    EXPECT_EQ(s.mark(12, 1), kRest);
    EXPECT_EQ(s.cells[66], role(HintRole::AttackedCell));
    EXPECT_EQ(s.cells[3], role(HintRole::PatternCell));

    // Kind 0: no house highlighted.
    const Explanation none = explainOn(subset(0, 0, {5, 7}, {2, 8}));
    // With no house, the first op after the clear is already an attacked digit.
    EXPECT_EQ(none.ops[1], HighlightOp::attacked(5, 1));
}

// --- with the finders ------------------------------------------------------------------

namespace {
// Wraps a MainBoard loaded from a position, with HintMode set before any finder runs.
struct HintBoard {
    MainBoard board;
    explicit HintBoard(const Position& p) {
        kvrtest::load(board, p);
        board.HintMode = true;
    }
    std::string explanation() {
        // Explains the board's own hint record through a view of the whole board; the placeholder
        // string shows up in the failure message when nothing is written.
        std::optional<Explanation> e = writeExplanation(board.hint, HintBoardView(board), "Scanning");
        return e ? e->text : "(nothing written)";
    }
};
// An empty grid with every candidate shown in every cell.
Position open() {
    Position p;
    p.masks.fill(511);
    return p;
}
}  // namespace

TEST(ExplainFinds, SinglesFromTheFinders) {
    // Cell 16 is B8, left with a 4 as its only candidate.
    HintBoard naked(open().only(16, "4"));
    ASSERT_TRUE(NakedSingle(naked.board));
    EXPECT_EQ(naked.explanation(), "NAKED SINGLE: Since number 4 at cell B8 is the only one possible, it must be there");

    Position p = open();
    // Removes 6 from every centre box cell except 40, leaving E5 as its only place in the box.
    for (int cell : {30, 31, 32, 39, 41, 48, 49, 50}) p.without(6, cell);
    HintBoard hidden(p);
    ASSERT_TRUE(HiddenSingle(hidden.board));
    EXPECT_EQ(hidden.explanation(),
              "HIDDEN SINGLE: Since number 6 in the center block appears only at cell E5, it must be there");
}

TEST(ExplainFinds, IntersectionsFromTheFinders) {
    Position pp = open();
    // Removes 7 from rows A and B of the top left box, so in that box the 7 stays only in row C.
    for (int cell : {0, 1, 2, 9, 10, 11}) pp.without(7, cell);
    HintBoard pointingBoard(pp);
    ASSERT_TRUE(PointingPair(pointingBoard.board));
    EXPECT_EQ(pointingBoard.explanation(),
              "POINTING PAIR: Since number 7 in the top left block appears only in row C, this number can't be in any "
              "other block of that same row");

    Position bl = open();
    // 9 * r + 4 is column 5 in row r; clearing rows A to C and G to J leaves the 3 only in rows D
    // to F, which lie in the centre block.
    for (int r : {0, 1, 2, 6, 7, 8}) bl.without(3, 9 * r + 4);
    HintBoard boxLineBoard(bl);
    ASSERT_TRUE(BoxLine(boxLineBoard.board));
    EXPECT_EQ(boxLineBoard.explanation(),
              "BOX LINE REDUCTION: Since number 3 in column 5 appears only in the centre block, this number can't be "
              "anywhere else in that block");
}

TEST(ExplainFinds, SubsetsFromTheFinders) {
    HintBoard nakedBoard(open().only(28, "49").only(34, "49"));
    // With true and 2, the finder yields the naked pair here; with false and 2 below, it yields
    // the hidden pair.
    ASSERT_TRUE(NakedHidden(nakedBoard.board, true, 2));
    EXPECT_EQ(nakedBoard.explanation(),
              "NAKED PAIR: Since cells D2 and D8 in row D contains only the candidates 4 and 9, those candidates "
              "can't appear anywhere else in that row");

    Position p = open();
    for (int r = 0; r < 9; ++r)
        if (r != 1 && r != 7) p.without(2, 9 * r + 3).without(6, 9 * r + 3);
    HintBoard hiddenBoard(p);
    ASSERT_TRUE(NakedHidden(hiddenBoard.board, false, 2));
    EXPECT_EQ(hiddenBoard.explanation(),
              "HIDDEN PAIR: Since candidates 2 and 6 in column 4 only occurs in cells B4 and H4, all other "
              "candidates can be discarded from those cells.");
}
