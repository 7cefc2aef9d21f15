// Explanations of the colour trap and wrap, multi-colouring, and the aligned pair and
// triple exclusions: texts and final pictures, from hint records as the finders write
// them.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "hints/model/explain.h"

using namespace kvr;

namespace {

// Nine distinct colours, one per HintRole, so each assertion can tell which role painted a cell or
// mark. The values mean nothing beyond being different.
constexpr HintPalette kPalette = {0x0000B0, 0x0000B1, 0x0000B2, 0x0000B3, 0x0000B4,
                                  0x0000B5, 0x0000B6, 0x0000B7, 0x0000B8};
// The background a role should end with: opaque, in the palette colour at the role's index.
// applyHighlights is checked against this using kPalette.
constexpr LabelBack role(HintRole r) { return {true, kPalette[size_t(r)]}; }
// The default background, used to assert that a cell or candidate mark ends unpainted.
constexpr LabelBack kRest{};

int cellOf(const char* n) { return 9 * (n[0] == 'J' ? 8 : n[0] - 'A') + (n[1] - '1'); }

// The board as the player sees it: no values placed and every mask 511, so each cell shows all
// nine candidates unless a test clears bits. Bit d-1 stands for digit d, as 0b111101111 hides only
// 5.
struct Board {
    std::array<uint8_t, 81> values{};
    std::array<uint16_t, 81> masks{};
    Board() { masks.fill(511); }
    // The view goes to writeExplanation, while the masks go separately to applyHighlights.
    HintBoardView view() const { return HintBoardView(values, masks); }
};

// Raw builder: the ints go into the lists through HintRecord::push in the order given, so they may
// be cell indices, digits or tagged cells alike.
HintRecord record(int technique, int number, std::initializer_list<int> a, std::initializer_list<int> b) {
    HintRecord h;
    h.HintTechnique = technique;
    h.HintNumber = number;
    for (int x : a) HintRecord::push(h.HintListA, h.HintCountA, x);
    for (int x : b) HintRecord::push(h.HintListB, h.HintCountB, x);
    return h;
}
// Like record, but cell names are turned into indices by cellOf. Both lists start empty and are
// filled in order.
HintRecord cells(int technique, int number, std::initializer_list<const char*> a, std::initializer_list<const char*> b) {
    HintRecord h = record(technique, number, {}, {});
    for (const char* x : a) HintRecord::push(h.HintListA, h.HintCountA, cellOf(x));
    for (const char* x : b) HintRecord::push(h.HintListB, h.HintCountB, cellOf(x));
    return h;
}
// Sets the two named cells of a trap or wrap. Here HintCell and HintKind both hold cell indices.
// The texts name those two cells whatever the lists hold, as the one-cell wrap case shows with C2
// absent from both lists.
HintRecord withCellKind(HintRecord h, const char* cell, const char* kindCell) {
    h.HintCell = cellOf(cell);
    h.HintKind = cellOf(kindCell);
    return h;
}
// Record for the pair (16) and triple (17) exclusions: HintNumber stays 0, list A holds the
// pattern cells and then any further cells, and list B holds the raw removal codes. In the cases
// below a pair code is +d for the first cell and -d for the second. A triple code is d, 10+d or
// 100+d for the first, second or third cell. For the row forms HintRow is the row and HintCol the
// box column, so 4, 2 gives row E and the right centre block.
HintRecord exclusion(int technique, int kind, int row, int col, std::initializer_list<const char*> a,
                     std::initializer_list<int> b) {
    HintRecord h = cells(technique, 0, a, {});
    h.HintKind = kind;
    h.HintRow = row;
    h.HintCol = col;
    for (int x : b) HintRecord::push(h.HintListB, h.HintCountB, x);
    return h;
}
// Multi-colouring entries pack a group tag above the cell index. tagged("D6", 3) is 32 + 81*3 =
// 275, and the 85 used below is A5 (cell 4) with tag 1.
int tagged(const char* cell, int tag) { return cellOf(cell) + 81 * tag; }

// A missing value fails the test with the technique number. An empty Explanation is still
// returned, so the remaining checks run and report their own mismatches.
Explanation explain(const HintRecord& h, const Board& b = Board()) {
    std::optional<Explanation> e = writeExplanation(h, b.view(), "Scanning for Something - Please be patient");
    EXPECT_TRUE(e.has_value()) << h.HintTechnique;
    return e.value_or(Explanation{});
}
// Cell 40 (E5) is painted first so a test can see whether the writer's ops clear the player's own
// colours. The same board supplies both the explanation and the masks that applyHighlights reads.
HighlightState picture(const HintRecord& h, const Board& b = Board()) {
    HighlightState s;
    s.cells[40] = {true, 0x999999};  // the player's paint, cleared by every writer
    applyHighlights(s, explain(h, b).ops, kPalette, b.masks);
    return s;
}

// Fixed parts of the trap text around the digit and the two cell lists. Comparisons are exact, so
// every character here, spelling included, must match what the writer emits. The end names A1 and
// D4, which are the HintCell and HintKind of every trap case.
const std::string kTrapStart = "SIMPLE COLORS - Color Trap: In the chain/cluster of adjacent cells, all holding candidate ";
const std::string kTrapEnd =
    "must have the candidate as value. Since either cell A1 OR cell D4 must contain the candidate, any other cell "
    "seen by both those cells will loose this candidate.";
// The same split for the wrap, whose end names A1 and C2 from HintCell and HintKind.
const std::string kWrapStart = "SIMPLE COLORS - Color Wrap: In the chain/cluster of adjacent cells, all holding candidate ";
const std::string kWrapEnd =
    "must have the candidate as value. Since cell A1 AND cell C2 both belong to the same adjacent group AND both "
    "those cells are sharing the same house, that whole adjacent group of cells will loose this candidate.";
// Only the digit follows this prefix. The two multi-colouring cases then differ by technique, 22
// or 23.
const std::string kMulti = "MULTI COLORING: From two seperated chains of adjacent cells, all holding candidate ";

// Each case builds a record as a finder would and compares the whole text. The list cases show the
// joining rule: a single cell stands alone and two or more end with "and". An empty first list
// drops its clause and "OR", while an empty second list leaves "OR cells " with nothing after it.
TEST(ExplainColourAndExclusion, Texts) {
    // The what field labels the failing case in the test output.
    struct Case {
        const char* what;
        HintRecord hint;
        std::string text;
    };
    // In the exclusion cases only the first two (pair) or three (triple) cells of list A are
    // named, as the four- and six-cell lists show. Removals are grouped per cell in cell order,
    // digits joined with "and". A cell with no code is left out, as A3 is in "triple, second and
    // third".
    const std::vector<Case> cases = {
        {"trap", withCellKind(cells(12, 5, {"A1", "B2", "C3"}, {"D4", "E5"}), "A1", "D4"),
         kTrapStart + "5, either cells A1, B2 and C3 OR cells D4 and E5 " + kTrapEnd},
        {"trap, one cell each", withCellKind(cells(12, 5, {"A1"}, {"D4"}), "A1", "D4"),
         kTrapStart + "5, either cells A1 OR cells D4 " + kTrapEnd},
        {"trap, four cells", withCellKind(cells(12, 2, {"A1", "B2", "C3", "H8"}, {"D4", "E5"}), "A1", "D4"),
         kTrapStart + "2, either cells A1, B2, C3 and H8 OR cells D4 and E5 " + kTrapEnd},
        {"wrap", withCellKind(cells(21, 4, {"A1", "D5", "C2"}, {"D2", "E7"}), "A1", "C2"),
         kWrapStart + "4, either cells A1, D5 and C2 OR cells D2 and E7 " + kWrapEnd},
        {"wrap, one cell each", withCellKind(cells(21, 4, {"A1"}, {"D2"}), "A1", "C2"),
         kWrapStart + "4, either cells A1 OR cells D2 " + kWrapEnd},
        {"wrap, empty first list", withCellKind(cells(21, 4, {}, {"D2", "E7"}), "A1", "C2"),
         kWrapStart + "4, either cells D2 and E7 " + kWrapEnd},
        {"wrap, empty second list", withCellKind(cells(21, 4, {"A1", "C2"}, {}), "A1", "C2"),
         kWrapStart + "4, either cells A1 and C2 OR cells " + kWrapEnd},
        {"multi-colouring type 1", record(22, 7, {0}, {85}),
         kMulti + "7, where the adjacent cells from each chain form two groups of alternating candidates, at least one "
                  "chain has a group of alternating candidates that can be removed, because the joint candidates of "
                  "that group can see at least one member of both groups of alternating candidates from the other "
                  "chain."},
        {"multi-colouring type 2", record(23, 3, {0}, {0, 300}),
         kMulti + "3, where the adjacent cells from each chain form two groups of alternating candidates, both chains "
                  "have a group where at least one member of the alternating candidates are seeing each other. As "
                  "result of that, at least one of the other groups of each chain will eventually contain the "
                  "candidate as solution. So, any other cell not belonging to one of the chains, holding the "
                  "candidate, will loose that candidate if it can be seen by a member of both of those groups."},
        {"pair, no shared house", exclusion(16, 0, 5, 5, {"A1", "B4", "A4", "B2"}, {1}),
         "PAIR EXCLUSION: All possible combinations between cell A1 and cell B4 can be reduced by any 2-candidate "
         "cell they both can see, as a result of that, number(s) 1 can be eliminated as candidate(s) for cell A1"},
        {"pair in a row and a box", exclusion(16, 1, 0, 0, {"A1", "A2"}, {1, -4, 2, 3}),
         "ALIGNED PAIR EXCLUSION: All possible combinations between cell A1 and cell A2, who both share row A and the "
         "top left block, can be reduced by any 2-candidate cell they both can see, as a result of that, number(s) 1, "
         "2 and 3 can be eliminated as candidate(s) for cell A1 and number(s) 4 can be eliminated as candidate(s) "
         "for cell A2"},
        {"pair in a column and a box, second cell only", exclusion(16, 2, 57, 4, {"H5", "J5"}, {-6, -9}),
         "ALIGNED PAIR EXCLUSION: All possible combinations between cell H5 and cell J5, who both share column 5 and "
         "the bottom middle block, can be reduced by any 2-candidate cell they both can see, as a result of that, "
         "number(s) 6 and 9 can be eliminated as candidate(s) for cell J5"},
        {"extended pair in a row", exclusion(16, 3, 4, 2, {"E7", "E9", "D8"}, {5}),
         "EXTENDED ALIGNED PAIR EXCLUSION: All possible combinations between cell E7 and cell E9, who both share row "
         "E and the right centre block, can be reduced by any 2-candidate cell they both can see, or any 2 "
         "candidate-combination out of two cells they both can see who have no more than 3 candidates in common, as "
         "a result of that, number(s) 5 can be eliminated as candidate(s) for cell E7"},
        {"extended pair in a column", exclusion(16, 4, 1, 4, {"D5", "E5", "J5"}, {1, 2}),
         "EXTENDED ALIGNED PAIR EXCLUSION: All possible combinations between cell D5 and cell E5, who both share "
         "column 5 and the centre block, can be reduced by any 2-candidate cell they both can see, or any 2 "
         "candidate-combination out of two cells they both can see who have no more than 3 candidates in common, as "
         "a result of that, number(s) 1 and 2 can be eliminated as candidate(s) for cell D5"},
        {"triple, all three cells", exclusion(17, 1, 0, 0, {"A1", "A2", "A3", "A5"}, {101, 2, 12, 102, 105}),
         "ALIGNED TRIPLE EXCLUSION: All possible combinations between cell A1, cell A2 and cell A3, who all share row "
         "A and the top left block, can be reduced by any 2-candidate (+wildcard) cell and 3-candidate cell they all "
         "can see, as a result of that, number(s) 2 can be eliminated as candidate(s) for cell A1, number(s) 2 can "
         "be eliminated as candidate(s) for cell A2 and number(s) 1, 2 and 5 can be eliminated as candidate(s) for "
         "cell A3"},
        {"triple, second and third", exclusion(17, 2, 0, 2, {"A3", "B3", "C3"}, {13, 101, 102}),
         "ALIGNED TRIPLE EXCLUSION: All possible combinations between cell A3, cell B3 and cell C3, who all share "
         "column 3 and the top left block, can be reduced by any 2-candidate (+wildcard) cell and 3-candidate cell "
         "they all can see, as a result of that, number(s) 3 can be eliminated as candidate(s) for cell B3 and "
         "number(s) 1 and 2 can be eliminated as candidate(s) for cell C3"},
        {"triple, first and second", exclusion(17, 1, 8, 2, {"J7", "J8", "J9"}, {4, 14}),
         "ALIGNED TRIPLE EXCLUSION: All possible combinations between cell J7, cell J8 and cell J9, who all share row "
         "J and the bottom right block, can be reduced by any 2-candidate (+wildcard) cell and 3-candidate cell they "
         "all can see, as a result of that, number(s) 4 can be eliminated as candidate(s) for cell J7 and number(s) "
         "4 can be eliminated as candidate(s) for cell J8"},
        {"extended triple, first and third", exclusion(17, 4, 2, 8, {"G9", "H9", "J9"}, {3, 107}),
         "EXTENDED ALIGNED TRIPLE EXCLUSION: All possible combinations between cell G9, cell H9 and cell J9, who all "
         "share column 9 and the bottom right block, can be reduced by any 2-candidate (+wildcard) cell and "
         "3-candidate cell they all can see, or any combination of three cells who have no more than 5 candidates in "
         "common (+wildcards), as a result of that, number(s) 3 can be eliminated as candidate(s) for cell G9 and "
         "number(s) 7 can be eliminated as candidate(s) for cell J9"},
        {"extended triple in a row", exclusion(17, 3, 0, 0, {"A1", "A2", "A3", "A6", "A4", "A5"}, {104}),
         "EXTENDED ALIGNED TRIPLE EXCLUSION: All possible combinations between cell A1, cell A2 and cell A3, who all "
         "share row A and the top left block, can be reduced by any 2-candidate (+wildcard) cell and 3-candidate "
         "cell they all can see, or any combination of three cells who have no more than 5 candidates in common "
         "(+wildcards), as a result of that, number(s) 4 can be eliminated as candidate(s) for cell A3"},
    };
    // Each mismatch reports the case label, so one run shows every failing case.
    for (const Case& c : cases) EXPECT_EQ(explain(c.hint).text, c.text) << c.what;
}

// List A (A1 B2 C3) and list B (D4 E5) get ChainCell. The two trap cells A1 and D4 are then raised
// to AttackingCell, while their marks keep their list's colour: BaseCandidates for A and
// ChainCandidates for B.
TEST(ExplainColourAndExclusion, TrapPicture) {
    Board b;
    // Clearing bit 4 removes only digit 5 from what D1 shows.
    b.masks[size_t(cellOf("D1"))] = 0b111101111;  // D1 does not show 5: not attacked
    const HighlightState s = picture(withCellKind(cells(12, 5, {"A1", "B2", "C3"}, {"D4", "E5"}), "A1", "D4"), b);
    // E5 is cell 40 and stands in list B, so its chain colour replaces the pre-painted player
    // colour.
    EXPECT_EQ(s.cells[40], role(HintRole::ChainCell));  // E5 over the player's paint
    for (const char* x : {"B2", "C3", "E5"}) EXPECT_EQ(s.cells[size_t(cellOf(x))], role(HintRole::ChainCell)) << x;
    for (const char* x : {"A1", "D4"}) EXPECT_EQ(s.cells[size_t(cellOf(x))], role(HintRole::AttackingCell)) << x;
    for (const char* x : {"A1", "B2", "C3"}) EXPECT_EQ(s.mark(cellOf(x), 5), role(HintRole::BaseCandidates)) << x;
    for (const char* x : {"D4", "E5"}) EXPECT_EQ(s.mark(cellOf(x), 5), role(HintRole::ChainCandidates)) << x;
    // A4 sees A1 and D4; D1 too but does not show the digit.
    EXPECT_EQ(s.cells[size_t(cellOf("A4"))], role(HintRole::AttackedCell));
    EXPECT_EQ(s.mark(cellOf("A4"), 5), role(HintRole::AttackedCandidates));
    // D1 shares column 1 with A1 and row D with D4, but its mask lacks 5, so neither its cell nor
    // its mark is painted.
    EXPECT_EQ(s.cells[size_t(cellOf("D1"))], kRest);
    int painted = 0;
    for (const auto& c : s.cells) painted += c.opaque;
    // Six is the five chain cells plus A4. A4 and D1 are the only cells seeing both A1 and D4, so
    // nothing else is painted. The count also shows no extra colour survives on cell 40.
    EXPECT_EQ(painted, 6);
}

TEST(ExplainColourAndExclusion, TrapSparesChainCellsThatSeeBothTrapCells) {
    // B1 sees A1 and B4 but stands in the second list.
    const HighlightState s = picture(withCellKind(cells(12, 5, {"A1"}, {"B4", "B1"}), "A1", "B4"));
    // B1 shares the top left box with A1 and row B with B4. List membership wins over being a
    // common peer, so it keeps ChainCell.
    EXPECT_EQ(s.cells[size_t(cellOf("B1"))], role(HintRole::ChainCell));
    // B2 sees A1 through the box and B4 through row B, shows 5 on the full board and is in neither
    // list, so it is attacked.
    EXPECT_EQ(s.cells[size_t(cellOf("B2"))], role(HintRole::AttackedCell));
}

// Both wrap cells get AttackingCell with AttackedCandidates marks, while list B keeps the plain
// chain colours.
TEST(ExplainColourAndExclusion, WrapPicture) {
    Board b;
    b.masks[size_t(cellOf("D5"))] = 0;  // D5 does not show 4: keeps its colours
    const HighlightState s = picture(withCellKind(cells(21, 4, {"A1", "D5", "C2"}, {"D2", "E7"}), "A1", "C2"), b);
    EXPECT_EQ(s.cells[size_t(cellOf("A1"))], role(HintRole::AttackingCell));
    EXPECT_EQ(s.cells[size_t(cellOf("C2"))], role(HintRole::AttackingCell));
    EXPECT_EQ(s.mark(cellOf("A1"), 4), role(HintRole::AttackedCandidates));
    EXPECT_EQ(s.mark(cellOf("C2"), 4), role(HintRole::AttackedCandidates));
    // D5 is in list A but shows no candidates (mask 0), and its cell ends unpainted.
    EXPECT_EQ(s.cells[size_t(cellOf("D5"))], kRest);
    for (const char* x : {"D2", "E7"}) {
        EXPECT_EQ(s.cells[size_t(cellOf(x))], role(HintRole::ChainCell)) << x;
        EXPECT_EQ(s.mark(cellOf(x), 4), role(HintRole::ChainCandidates)) << x;
    }
}

// Type 1 colours by tag: tags 0 and 1 give ChainCell, and 2 and 3 give BaseCell. List A entries
// get AttackedCandidates marks, while list B entries keep their group's candidate colour.
TEST(ExplainColourAndExclusion, MultiColouringPictures) {
    // Type 1: group 0 of the first chain and group 3 of the second lose the digit.
    HighlightState s = picture(record(22, 5, {tagged("A1", 0), tagged("D6", 3)},
                                      {tagged("A5", 1), tagged("D1", 2), tagged("J9", 7)}));
    EXPECT_EQ(s.cells[size_t(cellOf("A1"))], role(HintRole::ChainCell));
    EXPECT_EQ(s.cells[size_t(cellOf("D6"))], role(HintRole::BaseCell));
    EXPECT_EQ(s.mark(cellOf("A1"), 5), role(HintRole::AttackedCandidates));
    EXPECT_EQ(s.mark(cellOf("D6"), 5), role(HintRole::AttackedCandidates));
    EXPECT_EQ(s.cells[size_t(cellOf("A5"))], role(HintRole::ChainCell));
    EXPECT_EQ(s.mark(cellOf("A5"), 5), role(HintRole::ChainCandidates));
    EXPECT_EQ(s.cells[size_t(cellOf("D1"))], role(HintRole::BaseCell));
    EXPECT_EQ(s.mark(cellOf("D1"), 5), role(HintRole::BaseCandidates));
    // tagged("J9", 7) is 80 + 567 = 647.
    EXPECT_EQ(s.cells[size_t(cellOf("J9"))], kRest);  // a tag outside 0..3 paints nothing

    // Type 2: chains coloured by group, the end cells A1 (tag 0) and H6 (tag 3) attacking,
    // H1 and A6 (both see A1 and H6) attacked; the chain cell B6 sees neither.
    s = picture(record(23, 5, {tagged("A1", 0), tagged("A5", 1), tagged("B6", 2), tagged("H6", 3)},
                       {tagged("A1", 0), tagged("H6", 3)}));
    // In type 2 the tags map differently: 0 and 2 give base colours, and 1 and 3 give chain
    // colours. The list B end cells raise their cell colour to AttackingCell, but A1's mark stays
    // BaseCandidates and H6's stays ChainCandidates.
    EXPECT_EQ(s.cells[size_t(cellOf("A1"))], role(HintRole::AttackingCell));
    EXPECT_EQ(s.cells[size_t(cellOf("H6"))], role(HintRole::AttackingCell));
    EXPECT_EQ(s.mark(cellOf("A1"), 5), role(HintRole::BaseCandidates));
    EXPECT_EQ(s.mark(cellOf("H6"), 5), role(HintRole::ChainCandidates));
    EXPECT_EQ(s.cells[size_t(cellOf("A5"))], role(HintRole::ChainCell));
    // B6 shares column 6 with H6 but no house with A1, so it is not a common peer and keeps its
    // tag-2 base colours.
    EXPECT_EQ(s.cells[size_t(cellOf("B6"))], role(HintRole::BaseCell));
    EXPECT_EQ(s.mark(cellOf("B6"), 5), role(HintRole::BaseCandidates));
    // H1 meets A1 in column 1 and H6 in row H. A6 meets A1 in row A and H6 in column 6.
    for (const char* x : {"H1", "A6"}) {
        EXPECT_EQ(s.cells[size_t(cellOf(x))], role(HintRole::AttackedCell)) << x;
        EXPECT_EQ(s.mark(cellOf(x), 5), role(HintRole::AttackedCandidates)) << x;
    }

    // Type 2: a chain cell that sees both end cells ends attacked, since the common peers
    // are marked after the chains are coloured.
    s = picture(record(23, 5, {tagged("A1", 0), tagged("A6", 2), tagged("H6", 3)}, {tagged("A1", 0), tagged("H6", 3)}));
    // A6 has tag 2 and sees both end cells, and the attacked colours replace its group colours.
    EXPECT_EQ(s.cells[size_t(cellOf("A6"))], role(HintRole::AttackedCell));
    EXPECT_EQ(s.mark(cellOf("A6"), 5), role(HintRole::AttackedCandidates));

    // Type 2 with both end cells the same: every empty cell sharing a house with it.
    s = picture(record(23, 5, {}, {tagged("E5", 0), tagged("E5", 2)}));
    // With both ends at E5, the common peers are E5's 20 peers (8 in the row, 8 in the column, 4
    // more in the box), all showing 5 on the full board.
    int attacked = 0;
    for (int c = 0; c < 81; ++c) attacked += s.cells[size_t(c)] == role(HintRole::AttackedCell);
    EXPECT_EQ(attacked, 20);
}

// The pair's shared houses become PatternCell, the pair cells AttackedCell and the further cell B2
// ChainCell.
TEST(ExplainColourAndExclusion, ExclusionPictures) {
    // Pair A1, A2 in row A and the top left block, with B2 a further cell; A1 loses 3.
    Board b;
    // Bits 1 and 2 are set, so B2 shows only 2 and 3.
    b.masks[size_t(cellOf("B2"))] = 0b000000110;  // B2 shows 2 and 3
    HighlightState s = picture(exclusion(16, 1, 0, 0, {"A1", "A2", "B2"}, {3}), b);
    // A5 in row A and C3 in the top left block show both shared houses are painted. J1 below shows
    // column 1 is not.
    EXPECT_EQ(s.cells[size_t(cellOf("A5"))], role(HintRole::PatternCell));
    EXPECT_EQ(s.cells[size_t(cellOf("C3"))], role(HintRole::PatternCell));
    EXPECT_EQ(s.cells[size_t(cellOf("A1"))], role(HintRole::AttackedCell));
    EXPECT_EQ(s.cells[size_t(cellOf("A2"))], role(HintRole::AttackedCell));
    EXPECT_EQ(s.cells[size_t(cellOf("B2"))], role(HintRole::ChainCell));
    EXPECT_EQ(s.mark(cellOf("A1"), 3), role(HintRole::AttackedCandidates));
    EXPECT_EQ(s.mark(cellOf("A1"), 4), kRest);
    // In the further cell the removed digit 3 takes AttackingCandidates and the other digits take
    // ChainCandidates, including 9, which B2's mask hides.
    EXPECT_EQ(s.mark(cellOf("B2"), 3), role(HintRole::AttackingCandidates));
    EXPECT_EQ(s.mark(cellOf("B2"), 2), role(HintRole::ChainCandidates));
    EXPECT_EQ(s.mark(cellOf("B2"), 9), role(HintRole::ChainCandidates));  // coloured though hidden
    EXPECT_EQ(s.cells[size_t(cellOf("J1"))], kRest);

    // A pair of kind 0 names and colours no house.
    s = picture(exclusion(16, 0, 0, 0, {"A1", "B4"}, {-7}));
    int painted = 0;
    for (const auto& c : s.cells) painted += c.opaque;
    EXPECT_EQ(painted, 2);
    EXPECT_EQ(s.mark(cellOf("B4"), 7), role(HintRole::AttackedCandidates));

    // Column triple G9 H9 J9 (band 2): column 9 and the bottom right block; J9 loses 7.
    s = picture(exclusion(17, 4, 2, 8, {"G9", "H9", "J9", "G7"}, {3, 107}));
    EXPECT_EQ(s.cells[size_t(cellOf("A9"))], role(HintRole::PatternCell));
    EXPECT_EQ(s.cells[size_t(cellOf("H7"))], role(HintRole::PatternCell));
    EXPECT_EQ(s.cells[size_t(cellOf("G7"))], role(HintRole::ChainCell));
    for (const char* x : {"G9", "H9", "J9"}) EXPECT_EQ(s.cells[size_t(cellOf(x))], role(HintRole::AttackedCell)) << x;
    EXPECT_EQ(s.mark(cellOf("G9"), 3), role(HintRole::AttackedCandidates));
    EXPECT_EQ(s.mark(cellOf("J9"), 7), role(HintRole::AttackedCandidates));
    // No code removes 7 from the second cell, so H9's 7 stays unmarked.
    EXPECT_EQ(s.mark(cellOf("H9"), 7), kRest);
    // 7 is a removed digit, so G7's 7 takes AttackingCandidates, while 1 is not removed and takes
    // ChainCandidates.
    EXPECT_EQ(s.mark(cellOf("G7"), 7), role(HintRole::AttackingCandidates));
    EXPECT_EQ(s.mark(cellOf("G7"), 1), role(HintRole::ChainCandidates));
    // A8 lies in neither column 9 nor the bottom right block.
    EXPECT_EQ(s.cells[size_t(cellOf("A8"))], kRest);
}

}  // namespace
