// Explanations of the fish, the single-digit patterns and the wings: the worked
// texts, and the final picture of the highlights where it matters.
#include <gtest/gtest.h>

#include <string>

#include "board_fixture.h"
#include "finder_cases.h"
#include "hints/model/explain.h"
#include "techniques/fish/fish.h"
#include "techniques/patterns/patterns.h"
#include "techniques/wings/wings.h"

using namespace kvr;
using namespace kvrtest;

namespace {

constexpr int A = 0, B = 1, C = 2, E = 4, F = 5, G = 6, H = 7, J = 8;
// Turns a cell name into the index used for both cells and candidate marks.
constexpr auto at = kvrtest::cellAt;

// A distinct colour per role, giving the values role() expects.
constexpr HintPalette kPalette = {0x0000A0, 0x0000A1, 0x0000A2, 0x0000A3, 0x0000A4,
                                  0x0000A5, 0x0000A6, 0x0000A7, 0x0000A8};
constexpr LabelBack role(HintRole r) { return {true, kPalette[size_t(r)]}; }

// The board shown to the writer. By default it is empty with every candidate shown. The Position
// constructor takes the values and masks the finder worked on, so text and picture match the
// finder's board.
struct Shown {
    std::array<uint8_t, 81> values{};
    std::array<uint16_t, 81> masks{};
    Shown() { masks.fill(511); }
    explicit Shown(const Position& p) : values(p.values), masks(p.masks) {}
    HintBoardView view() const { return HintBoardView(values, masks); }
};

// A missing value fails the test with the technique number, and an empty Explanation is returned
// so later checks still run. The skyscraper kind 3 case shows the writer returning this waiting
// string as its text.
Explanation explainOn(const HintRecord& h, const Shown& b = Shown()) {
    std::optional<Explanation> e = writeExplanation(h, b.view(), "Scanning - Please be patient");
    EXPECT_TRUE(e.has_value()) << "technique " << h.HintTechnique;
    return e.value_or(Explanation{});
}
// The state starts empty, so anything painted comes from e's ops. Pass the board the explanation
// was written on, since applyHighlights reads its masks.
HighlightState picture(const Explanation& e, const Shown& b = Shown()) {
    HighlightState s;
    applyHighlights(s, e.ops, kPalette, b.masks);
    return s;
}

// The hint record a finder leaves on a position in hint mode.
template <class Finder> HintRecord hintOf(const Position& p, Finder finder) {
    // HintMode is set before the finder runs and m.hint is read after it. A finder returning false
    // fails the test, but the record is returned anyway.
    MainBoard m;
    load(m, p);
    m.HintMode = true;
    EXPECT_TRUE(finder(m));
    return m.hint;
}

// Fish record: HintKind picks the form (2 with the base lines as columns, 1 as rows in these
// cases), and list A holds the pattern cells.
HintRecord lineFish(int technique, int kind, int digit, std::initializer_list<int> cells) {
    HintRecord h;
    h.HintTechnique = technique;
    h.HintKind = kind;
    h.HintNumber = digit;
    for (int c : cells) HintRecord::push(h.HintListA, h.HintCountA, c);
    return h;
}

// The text names base columns 2 and 8 and cover rows C and G. In the picture, the cover rows
// outside the corners are what change.
TEST(ExplainFish, LineFishTexts) {
    // Column form: digit 5 in columns 2 and 8, rows C and G.
    const HintRecord x = lineFish(6, 2, 5, {at("C2"), at("G2"), at("C8"), at("G8")});
    const Explanation ex = explainOn(x);
    EXPECT_EQ(ex.text,
              "X-WING: Since number 5 appears only twice in both column 2 and 8, and this number appears in the same "
              "two rows C and G, this number can't appear anywhere else in these rows");
    Shown s;
    // C5 lies in cover row C but lacks 5, so it gets PatternCell. C4 holds 5 and is attacked, and
    // corner G8 is attacking.
    s.masks[size_t(at("C5"))] = 0;  // a cross-line cell without the digit keeps the pattern colour
    const HighlightState ps = picture(explainOn(x, s), s);
    EXPECT_EQ(ps.cells[size_t(at("C5"))], role(HintRole::PatternCell));
    EXPECT_EQ(ps.cells[size_t(at("C4"))], role(HintRole::AttackedCell));
    EXPECT_EQ(ps.mark(at("C4"), 5), role(HintRole::AttackedCandidates));
    EXPECT_EQ(ps.cells[size_t(at("G8"))], role(HintRole::AttackingCell));
    EXPECT_EQ(ps.mark(at("G8"), 5), role(HintRole::AttackingCandidates));

    // Nine crossings of rows A, D and H with columns 3, 6 and 9.
    const HintRecord sw = lineFish(7, 1, 1,
                                   {at("A3"), at("A6"), at("A9"), at("D3"), at("D6"), at("D9"), at("H3"), at("H6"), at("H9")});
    EXPECT_EQ(explainOn(sw).text,
              "SWORDFISH: Since number 1 appears maximum three times in each row A, D and H, and this number appears "
              "in the same three columns 3, 6 and 9, this number can't appear anywhere else in these columns");

    std::vector<int> cells;
    // Sixteen crossings of rows A C E G with zero-based columns 0 3 5 8. For example, E with 5
    // gives 9*4+5 = 41, which is E6. The text counts columns from 1, naming 1, 4, 6 and 9.
    for (int r : {A, C, E, G})
        for (int c : {0, 3, 5, 8}) cells.push_back(9 * r + c);
    // The list is pushed afterwards because the cells were first gathered in a vector.
    HintRecord j = lineFish(13, 1, 8, {});
    for (int c : cells) HintRecord::push(j.HintListA, j.HintCountA, c);
    EXPECT_EQ(explainOn(j).text,
              "JELLYFISH: Since number 8 appears maximum four times in each row A, C, E and G, and this number appears "
              "in the same four columns 1, 4, 6 and 9, this number can't appear anywhere else in these columns");
    // A crossing without the digit still ends as an attacking cell; a cross-line cell outside
    // the base rows that holds the digit ends attacked.
    Shown js;
    // A1 is one of the crossings and is set to show no candidates at all.
    js.masks[size_t(at("A1"))] = 0;
    const HighlightState pj = picture(explainOn(j, js), js);
    EXPECT_EQ(pj.cells[size_t(at("A1"))], role(HintRole::AttackingCell));
    EXPECT_EQ(pj.mark(at("A1"), 8), role(HintRole::AttackingCandidates));
    EXPECT_EQ(pj.cells[size_t(at("B1"))], role(HintRole::AttackedCell));
    EXPECT_EQ(pj.mark(at("B1"), 8), role(HintRole::AttackedCandidates));
}

// Multi-value X-Wing record: technique 8, four cells in list A, and list B digits 3, 7, 4, 6. In
// the texts, 3 and 7 are reserved in the first and second house, and 4 and 6 are forced into the
// first and second cross house. The first two cells belong to house one and the last two to house
// two.
HintRecord multiValue(int kind, std::initializer_list<int> cells, int row = 0, int col = 0) {
    HintRecord h;
    h.HintTechnique = 8;
    h.HintKind = kind;
    h.HintRow = row;
    h.HintCol = col;
    for (int c : cells) HintRecord::push(h.HintListA, h.HintCountA, c);
    for (int d : {3, 7, 4, 6}) HintRecord::push(h.HintListB, h.HintCountB, d);
    return h;
}

TEST(ExplainFish, MultiValueXWingForms) {
    // Kind 1 uses rows A and C crossed by columns 1 and 5, and 4 goes to the first cell of each
    // pair, A1 or C1.
    EXPECT_EQ(explainOn(multiValue(1, {at("A1"), at("A5"), at("C1"), at("C5")})).text,
              "MULTI-VALUE X-WING: Since number 3 in row A is reserved for either cell A1 or cell A5 and number 7 in row "
              "C is reserved for either cell C1 or cell C5, but both cannot occur in the same column, because that would "
              "leave either number 4 as the only solution in two cells from column 1, or number 6 as the only solution "
              "in two cells from column 5. This means that number 4 is forced to either cell A1 or cell C1, and cannot "
              "occur elsewhere in column 1, and it also means that number 6 is forced to either cell A5 or cell C5, and "
              "cannot occur elsewhere in column 5");
    // Kind 2 uses rows and blocks. HintRow 0 and HintCol 1 match the two blocks named, top left
    // and top middle.
    EXPECT_EQ(explainOn(multiValue(2, {at("A1"), at("A5"), at("C2"), at("C6")}, 0, 1)).text,
              "MULTI-VALUE X-WING: Since number 3 in row A is reserved for either cell A1 or cell A5 and number 7 in row "
              "C is reserved for either cell C2 or cell C6, but both cannot occur in the same block, because that would "
              "leave either number 4 as the only solution in two cells from the top left block, or number 6 as the only "
              "solution in two cells from the top middle block. This means that number 4 is forced to either cell A1 or "
              "cell C2, and cannot occur elsewhere in that block, and it also means that number 6 is forced to either "
              "cell A5 or cell C6, and cannot occur elsewhere in that block");
    // Kind 5 swaps the houses: the reserving houses are blocks, and the cross houses are rows A
    // and B.
    const HintRecord form5 = multiValue(5, {at("A1"), at("B2"), at("A5"), at("B4")}, 0, 1);
    EXPECT_EQ(explainOn(form5).text,
              "MULTI-VALUE X-WING: Since number 3 in the top left block is reserved for either cell A1 or cell B2 and "
              "number 7 in the top middle block is reserved for either cell A5 or cell B4, but both cannot occur in the "
              "same row, because that would leave either number 4 as the only solution in two cells from row A, or "
              "number 6 as the only solution in two cells from row B. This means that number 4 is forced to either cell "
              "A1 or cell A5, and cannot occur elsewhere in that row, and it also means that number 6 is forced to "
              "either cell B2 or cell B4, and cannot occur elsewhere in that row");
    const HighlightState ps = picture(explainOn(form5));
    // Corner A1 is attacking, with its forced digit 4 attacking and its reserved digit 3 base. A9
    // along row A is attacked, as is 6 in B9 along row B. C3 sits in the top left block but
    // outside the pattern and gets PatternCell.
    EXPECT_EQ(ps.cells[size_t(at("A1"))], role(HintRole::AttackingCell));
    EXPECT_EQ(ps.mark(at("A1"), 4), role(HintRole::AttackingCandidates));
    EXPECT_EQ(ps.mark(at("A1"), 3), role(HintRole::BaseCandidates));
    EXPECT_EQ(ps.cells[size_t(at("A9"))], role(HintRole::AttackedCell));
    EXPECT_EQ(ps.mark(at("B9"), 6), role(HintRole::AttackedCandidates));
    EXPECT_EQ(ps.cells[size_t(at("C3"))], role(HintRole::PatternCell));

    // Kind 7 matches none of the forms shown. The text stops after the header and no op paints
    // anything.
    HintRecord bad = multiValue(7, {at("A1"), at("A5"), at("C1"), at("C5")});
    const Explanation e = explainOn(bad);
    EXPECT_EQ(e.text, "MULTI-VALUE X-WING: ");
    EXPECT_TRUE(picture(e).atRest());
}

TEST(ExplainFish, FinnedXWingFromTheFinder) {
    // Digit 7 is kept in row B at columns 3 and 7, and in row F at 3, 7 and 8, where 8 is the fin
    // in F7's box. Columns are given from 1 and rows by the constants, as the texts show.
    Position p = blank();
    keepInRow(p, 7, B, {3, 7});
    keepInRow(p, 7, F, {3, 7, 8});
    const HintRecord h = hintOf(p, [](MainBoard& m) { return FinnedXWing(m); });
    const Explanation e = explainOn(h, Shown(p));
    // The victims D7 and E7 are the column 7 cells of F7's box outside row F.
    EXPECT_EQ(e.text,
              "FINNED X-WING: Since number 7 appears only twice in row B and that same number appears in the same "
              "columns 3 and 7 at row F, this almost forming a regular X-Wing. However, one or two additional cells, "
              "holding that candidate, in row F are sharing a box with an almost X-Wing cell. We call these additional "
              "cells THE FIN. It turns out that no matter which cell in row B will eventually holds the candidate as "
              "solution, this number can't appear in cells D7 and E7.");
    const HighlightState ps = picture(e, Shown(p));
    EXPECT_EQ(ps.cells[size_t(at("F8"))], role(HintRole::AttackingCell));  // the fin
    EXPECT_EQ(ps.cells[size_t(at("F9"))], role(HintRole::AttackingCell));  // the fin segment, without the digit
    EXPECT_EQ(ps.cells[size_t(at("F7"))], role(HintRole::BaseCell));       // a corner in the segment
    EXPECT_EQ(ps.mark(at("F7"), 7), role(HintRole::BaseCandidates));
    // D7 is a victim, so it is attacked.
    EXPECT_EQ(ps.cells[size_t(at("D7"))], role(HintRole::AttackedCell));

    // The column form says "formed"; a single victim is named after "cell".
    struct TextCase {
        const char* name;
        Position pos;
        const char* text;
    };
    // In the column form, digit 9 sits in column 2 at rows B and H and in column 6 at B, H and J.
    // The victims H4 and H5 are the row H cells of J6's box outside column 6. oneVictim drops 7
    // from D7, leaving only E7.
    Position columns = blank(), oneVictim = p;
    keepInCol(columns, 9, 2, {B, H});
    keepInCol(columns, 9, 6, {B, H, J});
    oneVictim.without(7, at("D7"));
    const TextCase cases[] = {
        {"column form", columns,
         "FINNED X-WING: Since number 9 appears only twice in column 2 and that same number appears in the same rows "
         "B and H at column 6, this almost formed a regular X-Wing. However, one or two additional cells, holding that "
         "candidate, in column 6 are sharing a box with an almost X-Wing cell. We call these additional cells THE FIN. "
         "It turns out that no matter which cell in column 2 will eventually holds the candidate as solution, this "
         "number can't appear in cells H4 and H5."},
        {"one victim", oneVictim,
         "FINNED X-WING: Since number 7 appears only twice in row B and that same number appears in the same columns 3 "
         "and 7 at row F, this almost forming a regular X-Wing. However, one or two additional cells, holding that "
         "candidate, in row F are sharing a box with an almost X-Wing cell. We call these additional cells THE FIN. It "
         "turns out that no matter which cell in row B will eventually holds the candidate as solution, this number "
         "can't appear in cell E7."},
    };
    // SCOPED_TRACE labels each finder run with its case name.
    for (const TextCase& tc : cases) {
        SCOPED_TRACE(tc.name);
        const HintRecord r = hintOf(tc.pos, [](MainBoard& m) { return FinnedXWing(m); });
        EXPECT_EQ(explainOn(r, Shown(tc.pos)).text, tc.text);
    }
}

TEST(ExplainFish, MultiFishText) {
    // Digits 2, 3, 6, 8; truth rows A, D, H; link columns 1, 4, 5, 9 with 10 links; cell links A2, D7.
    HintRecord h;
    // HintNumber 10 appears as the link count in the text.
    h.HintTechnique = 37;
    h.HintKind = 1;
    h.HintNumber = 10;
    h.HintRow = 3;
    h.HintCol = 5;
    for (int d : {2, 3, 6, 8}) HintRecord::push(h.HintListB, h.HintCountB, d);
    // Row flags sit at HintListB[5+r], and 1 marks a truth row: A, D and H.
    for (int r = 0; r < 9; ++r) h.HintListB[size_t(5 + r)] = (r == A || r == 3 || r == H) ? 1 : 0;
    // Column flags sit at HintListB[14+c], and here 0 marks the link columns the text names: 1, 4,
    // 5 and 9.
    for (int c = 0; c < 9; ++c) h.HintListB[size_t(14 + c)] = (c == 0 || c == 3 || c == 4 || c == 8) ? 0 : 1;
    HintRecord::push(h.HintListA, h.HintCountA, at("A2"));
    HintRecord::push(h.HintListA, h.HintCountA, at("D7"));
    // Masks are zero except in four cells, so only their candidates can be removed. B4 and G1 lie
    // in link columns outside the truth rows.
    Shown s;
    s.masks.fill(0);
    s.masks[size_t(at("B4"))] = (1 << 2) | (1 << 7);  // 3 and 8
    s.masks[size_t(at("G1"))] = 1 << 5;               // 6
    s.masks[size_t(at("A2"))] = (1 << 1) | (1 << 4);  // 2 and 5
    s.masks[size_t(at("D7"))] = 1 << 2;               // 3
    const Explanation e = explainOn(h, s);
    // 12 truths equals three rows times four digits. D7 shows only 3, a fish digit, so it loses
    // nothing, while A2 loses its 5.
    EXPECT_EQ(e.text,
              "MultiFish with candidates 2, 3, 6 and 8. 12 Truths are found in Rows A, D and H. 10 Links are found in "
              "Columns 1, 4, 5 and 9. Any unsolved cell in these columns not belonging to the Rows of the Thruths, will "
              "loose the MultiFish candidates as possibility. You can remove 3 from B4, 8 from B4, 6 from G1. 2 Links "
              "are found in Cells A2 and D7. These cells can only keep the Multifish candidates as possibilities, and "
              "therefore will loose any other candidates. You can remove 5 from A2.");
    const HighlightState ps = picture(e, s);
    // Truth-row cells are attacked. The cell link A2 keeps fish digit 2 as a chain mark while its
    // foreign 5 is attacked.
    EXPECT_EQ(ps.cells[size_t(at("A1"))], role(HintRole::AttackedCell));  // truth row
    EXPECT_EQ(ps.cells[size_t(at("A2"))], role(HintRole::AttackingCell));  // cell link
    EXPECT_EQ(ps.mark(at("A2"), 2), role(HintRole::ChainCandidates));
    EXPECT_EQ(ps.mark(at("A2"), 5), role(HintRole::AttackedCandidates));
    EXPECT_EQ(ps.cells[size_t(at("B4"))], role(HintRole::BaseCell));
}

TEST(ExplainPatterns, EmptyRectangleKiteSkyscraper) {
    // HintCell G5 is the victim and HintListA[1] is set directly to A8. HintRow 0 and HintCol 4
    // give row A and column 5, which cross in the top middle block named in the text.
    HintRecord er;
    er.HintTechnique = 9;
    er.HintNumber = 3;
    er.HintCell = at("G5");
    er.HintListA[1] = at("A8");
    er.HintKind = 3;
    er.HintRow = 0;
    er.HintCol = 4;
    const Explanation e = explainOn(er);
    EXPECT_EQ(e.text,
              "EMPTY RECTANGLE: If value 3 would be true for cell G5, this would force that value to cell A8, and that "
              "would remove that value as a candidate in all the cells from the top middle block, this means that cell "
              "G5 can't have that value as a candidate");
    const HighlightState ps = picture(e);
    // G8 shares row G with G5 and column 8 with A8.
    EXPECT_EQ(ps.cells[size_t(at("G8"))], role(HintRole::AttackingCell));  // the link cell
    for (const char* base : {"A4", "A5", "A6", "B5", "C5"}) {  // the box's row and column
        EXPECT_EQ(ps.cells[size_t(at(base))], role(HintRole::BaseCell)) << base;
        EXPECT_EQ(ps.mark(at(base), 3), role(HintRole::BaseCandidates)) << base;
    }
    EXPECT_EQ(ps.cells[size_t(at("G5"))], role(HintRole::AttackedCell));
    EXPECT_EQ(ps.cells[size_t(at("A8"))], role(HintRole::ChainCell));

    // HintRow C and zero-based HintCol 4 give Row C and Column 5, and HintKind 1 gives the top
    // middle box. List A holds C4 and A5 inside the box, then the outer cells C8 and G5.
    HintRecord kite;
    kite.HintTechnique = 25;
    kite.HintNumber = 7;
    kite.HintRow = C;
    kite.HintCol = 4;
    kite.HintKind = 1;
    for (const char* c : {"C4", "A5", "C8", "G5"}) HintRecord::push(kite.HintListA, kite.HintCountA, at(c));
    const Explanation k = explainOn(kite);
    EXPECT_EQ(k.text,
              "TWO-STRING KITE: Candidate 7 conjugates in Two Strings, with a mutual Kite. The Row String is Row C, the "
              "Column String is Column 5, and the Kite is the top middle box. Since not both of the conjugate cells in "
              "the Kite can be true, at least one of the conjugate cells in the Two Strings outside the Kite must be "
              "true. Therefore, any cell that can see both those conjugate cells outside the Kite, cannot hold number 7 "
              "as a candidate.");
    const HighlightState pk = picture(k);
    // G8 sees C8 through column 8 and G5 through row G.
    EXPECT_EQ(pk.cells[size_t(at("G8"))], role(HintRole::AttackedCell));
    EXPECT_EQ(pk.cells[size_t(at("C4"))], role(HintRole::AttackingCell));

    // Kind 2 is the column form. HintRow 1 and HintCol 7 match the zero-based columns 2 and 8. A2
    // and A8 share row A, and E2 and F8 are the other ends.
    HintRecord sky;
    sky.HintTechnique = 26;
    sky.HintKind = 2;
    sky.HintNumber = 6;
    sky.HintRow = 1;
    sky.HintCol = 7;
    for (const char* c : {"A2", "A8", "E2", "F8"}) HintRecord::push(sky.HintListA, sky.HintCountA, at(c));
    const Explanation s = explainOn(sky);
    EXPECT_EQ(s.text,
              "SKYSCRAPER: In both of 2 columns, each with 2 adjacent cells holding candidate 6, one of these cells are "
              "sharing the same row. Since not both those cells will hold the candidate as solution, at least one of "
              "the other adjacent cells must. So any cell seen by both of those adjacent cells will loose that "
              "candidate as solution.");
    const HighlightState pss = picture(s);
    EXPECT_EQ(pss.cells[size_t(at("A8"))], role(HintRole::ChainCell));
    // A8's mark takes the PatternCell colour although its cell is ChainCell.
    EXPECT_EQ(pss.mark(at("A8"), 6), role(HintRole::PatternCell));
    // E7 sees E2 along row E and F8 in the right centre box.
    EXPECT_EQ(pss.cells[size_t(at("E7"))], role(HintRole::AttackedCell));
    sky.HintKind = 3;  // no text, the cells all the same
    const Explanation s3 = explainOn(sky);
    // The result is the waiting string explainOn passed in.
    EXPECT_EQ(s3.text, "Scanning - Please be patient");
}

// A kite in each of the nine boxes, from the finder's own record: the text names the
// box, and the box is painted up to its far corner and no further. The row string runs
// along the box's top row and the column string down its left column, each leaving the
// box for the next band.
TEST(ExplainPatterns, KiteInEveryBox) {
    // The name that ends each box's text, full stop included, in box order.
    const char* const phrases[9] = {
        "the top left box.",    "the top middle box.", "the top right box.",     "the left centre box.",
        "the centre box.",      "the right centre box.", "the bottom left box.", "the bottom middle box.",
        "the bottom right box."};
    constexpr auto cell = [](int row, int col) { return 9 * row + col; };
    // For each box, a kite for 7 is built with the row string on the box's top row and the column
    // string on its left column.
    for (int box = 0; box < 9; ++box) {
        SCOPED_TRACE(phrases[box]);
        // The box's top row and left column, zero-based.
        const int top = 3 * (box / 3), left = 3 * (box % 3);
        // The outer places wrap, so box 8's are row A and column 1.
        const int outRow = (top + 3) % 9, outCol = (left + 3) % 9;  // the strings' outer places
        Position p = blank();
        // Columns are counted from 1, so left+2 is zero-based left+1 inside the box, and outCol+1
        // is zero-based outCol.
        keepInRow(p, 7, top, {left + 2, outCol + 1});
        // Column left+1, counted from 1, is zero-based column left, holding 7 at rows top+1 and
        // outRow.
        keepInCol(p, 7, left + 1, {top + 1, outRow});
        const HintRecord h = hintOf(p, [](MainBoard& m) { return TwoStringKite(m); });
        // The finder stores the box index in HintKind.
        ASSERT_EQ(h.HintKind, box);
        const Explanation e = explainOn(h, Shown(p));
        // Searching for the phrase together with its neighbours checks that the box name closes
        // the kite clause.
        EXPECT_NE(e.text.find(std::string(", and the Kite is ") + phrases[box] + " Since not both"), std::string::npos)
            << e.text;
        const HighlightState ps = picture(e, Shown(p));
        EXPECT_EQ(ps.cells[size_t(cell(top + 2, left + 2))], role(HintRole::PatternCell));  // the box's far corner
        EXPECT_EQ(ps.cells[size_t(cell(top + 2, outCol))], LabelBack{});                 // beside the box
        EXPECT_EQ(ps.cells[size_t(cell((top + 5) % 9, left + 2))], LabelBack{});         // below the box
        EXPECT_EQ(ps.cells[size_t(cell(top, left + 1))], role(HintRole::AttackingCell));  // a kite end
        // (outRow, outCol) sees the row string's outer cell (top, outCol) by column and the column
        // string's outer cell (outRow, left) by row.
        EXPECT_EQ(ps.cells[size_t(cell(outRow, outCol))], role(HintRole::AttackedCell));  // sees both outer places
    }
    // The bottom right box in full: row J, column 7.
    Position p = blank();
    // Row J holds 7 at columns 8 and 3, and column 7 holds it at rows H and C. J8 and H7 are the
    // kite ends inside the box.
    keepInRow(p, 7, J, {8, 3});
    keepInCol(p, 7, 7, {H, C});
    const Explanation e = explainOn(hintOf(p, [](MainBoard& m) { return TwoStringKite(m); }), Shown(p));
    EXPECT_EQ(e.text,
              "TWO-STRING KITE: Candidate 7 conjugates in Two Strings, with a mutual Kite. The Row String is Row J, the "
              "Column String is Column 7, and the Kite is the bottom right box. Since not both of the conjugate cells "
              "in the Kite can be true, at least one of the conjugate cells in the Two Strings outside the Kite must "
              "be true. Therefore, any cell that can see both those conjugate cells outside the Kite, cannot hold "
              "number 7 as a candidate.");
    const HighlightState ps = picture(e, Shown(p));
    // The box's cells that are not kite ends get PatternCell.
    for (const char* c : {"G9", "H9", "G8"}) EXPECT_EQ(ps.cells[size_t(at(c))], role(HintRole::PatternCell)) << c;
    for (const char* c : {"J8", "H7", "J3", "C7"}) {
        EXPECT_EQ(ps.cells[size_t(at(c))], role(HintRole::AttackingCell)) << c;
        EXPECT_EQ(ps.mark(at(c), 7), role(HintRole::AttackingCandidates)) << c;
    }
    // C3 sees J3 in column 3 and C7 in row C. F6 shares nothing with the pattern.
    EXPECT_EQ(ps.cells[size_t(at("C3"))], role(HintRole::AttackedCell));
    EXPECT_EQ(ps.cells[size_t(at("F6"))], LabelBack{});
}

TEST(ExplainWings, Texts) {
    // B2 is the pivot and B7 and E2 are the wings. E7 sees both wings.
    HintRecord xy;
    xy.HintTechnique = 10;
    xy.HintNumber = 5;
    for (const char* c : {"B2", "B7", "E2"}) HintRecord::push(xy.HintListA, xy.HintCountA, at(c));
    Shown s;
    // Clearing bit 4 hides 5 in E7.
    s.masks[size_t(at("E7"))] &= uint16_t(~(1 << 4));  // a common peer without 5: the fixed colour
    const Explanation e = explainOn(xy, s);
    EXPECT_EQ(e.text,
              "XY-WING: Any value for cell B2 forces number 5 to either cell B7 or cell E2, so any cell in the row, "
              "column or block that both of these cells can see, can't have that number as a candidate");
    const HighlightState ps = picture(e, s);
    // This common peer gets a fixed colour that does not come from kPalette.
    EXPECT_EQ(ps.cells[size_t(at("E7"))], (LabelBack{true, 0x808000}));
    EXPECT_EQ(ps.cells[size_t(at("B2"))], role(HintRole::BaseCell));

    HintRecord xyz;
    xyz.HintTechnique = 11;
    xyz.HintNumber = 4;
    // B4 sees B5 and B2 along row B and C6 in the top middle box.
    for (const char* c : {"B5", "B2", "C6"}) HintRecord::push(xyz.HintListA, xyz.HintCountA, at(c));
    EXPECT_EQ(explainOn(xyz).text,
              "XYZ-WING: Any other value for cell B5 then number 4 forces this number to either cell B2 or cell C6, so "
              "any cell in the row, column or block that those three cells can see, can't have that number as a "
              "candidate");
    const HighlightState pz = picture(explainOn(xyz));
    EXPECT_EQ(pz.cells[size_t(at("B4"))], role(HintRole::AttackedCell));

    HintRecord w;
    w.HintTechnique = 14;
    w.HintNumber = 1;
    w.HintKind = 2;
    // With kind 2, E4 sees E5, E2 and E8 along row E and D4 in the centre box.
    for (const char* c : {"E5", "E2", "E8", "D4"}) HintRecord::push(w.HintListA, w.HintCountA, at(c));
    EXPECT_EQ(explainOn(w).text,
              "WXYZ-WING: Any value for cell E5 will force number 1 to either cell E2, cell E8 or cell D4, so any cell "
              "in the row, column or block that those three cells can see, can't have that number as a candidate");
    const HighlightState pw = picture(explainOn(w));
    EXPECT_EQ(pw.cells[size_t(at("E4"))], role(HintRole::AttackedCell));
    EXPECT_EQ(pw.cells[size_t(at("E5"))], role(HintRole::BaseCell));
    // Kind 1 switches the text to the "other value" form naming four cells, and turns E5 from base
    // to attacking.
    w.HintKind = 1;
    EXPECT_EQ(explainOn(w).text,
              "WXYZ-WING: Any other value for cell E5 then number 1 forces this number to either cell E2, cell E8 or "
              "cell D4, so any cell in the row, column or block that those four cells can see, can't have that number "
              "as a candidate");
    EXPECT_EQ(picture(explainOn(w)).cells[size_t(at("E5"))], role(HintRole::AttackingCell));
}

}  // namespace
