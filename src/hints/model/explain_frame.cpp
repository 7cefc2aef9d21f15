/*
 * Builds the names, box phrases and list joiners used in explanation text, and the common-peer
 * marking used to find cells that see several given cells. Each naming function returns an empty
 * string for an index outside the board. commonPeerMarks applies its stages in order over each
 * stage cell's row, column and box; commonPeerCells and Writer::highlightAttackedPeers keep only
 * the cells that reach the final mark. addCellsA and addDigitsB pass the record's lists A and B
 * through Writer::addList.
 */
#include "hints/model/explain_frame.h"

#include "core/geometry.h"
#include "core/main_board.h"

namespace kvr {

// Keeps views of the board's value and candidate arrays and a pointer into its givens, so the view
// must not outlive the board it was made from.
HintBoardView::HintBoardView(const MainBoard& b)
    : CellValues(b.CellValues), CandidateMask(b.CandidateMask), Givens(b.Givens.data()) {}

namespace explain {

std::string rowName(int row) {
    if (row < 0 || row > 8) return {};
    // The row letter comes from the RowLetter table, not from arithmetic on 'A'.
    return std::string(1, char(RowLetter[size_t(row)]));
}

std::string columnName(int col) {
    if (col < 0 || col > 8) return {};
    return std::string(1, char('1' + col));
}

// For example, row 4 and column 4 give the row's letter followed by "5", because columns are named
// from '1'.
std::string cellName(int row, int col) {
    if (row < 0 || row > 8 || col < 0 || col > 8) return {};
    return rowName(row) + columnName(col);
}

std::string cellName(int cell) {
    if (cell < 0 || cell > 80) return {};
    // Cell 40 splits into row 40/9 = 4 and column 40%9 = 4.
    return cellName(cell / 9, cell % 9);
}

std::string digitName(int digit) { return std::to_string(digit); }

namespace {

using Family = std::array<std::string_view, 9>;

// Indexed by BoxPhrase, then by box 0..8.
constexpr std::array<Family, 7> kBoxPhrases = {{
    {" in the top left block", " in the top middle block", " in the top right block",
     " in the left centre block", " in the center block", " in the right centre block",
     " in the bottom left block", " in the bottom middle block", " in the bottom right block"},
    {" in the top left block appears only in ", " in the top middle block appears only in ",
     " in the top right block appears only in ", " in the left centre block appears only in ",
     " in the centre block appears only in ", " in the right centre block appears only in ",
     " in the bottom left block appears only in ", " in the bottom middle block appears only in ",
     " in the bottom right block appears only in "},
    {" in the top left block,  this number can't be anywhere else in that block",
     " in the top middle block, this number can't be anywhere else in that block",
     " in the top right block, this number can't be anywhere else in that block",
     " in the left centre block, this number can't be anywhere else in that block",
     " in the centre block, this number can't be anywhere else in that block",
     " in the right centre block, this number can't be anywhere else in that block",
     " in the bottom left block, this number can't be anywhere else in that block",
     " in the bottom middle block, this number can't be anywhere else in that block",
     " in the bottom right block, this number can't be anywhere else in that block"},
    {" in the top left block contains only the candidates ", " in the top middle block contains only the candidates ",
     " in the top right block contains only the candidates ", " in the left centre block contains only the candidates ",
     " in the centre block contains only the candidates ", " in the right centre block contains only the candidates ",
     " in the bottom left block contains only the candidates ",
     " in the bottom middle block contains only the candidates ",
     " in the bottom right block contains only the candidates "},
    {" in the top left block only occurs in cells ", " in the top middle block only occurs in cells ",
     " in the top right block only occurs in cells ", " in the left centre block only occurs in cells ",
     " in the centre block only occurs in cells ", " in the right centre block only occurs in cells ",
     " in the bottom left block only occurs in cells ", " in the bottom middle block only occurs in cells ",
     " in the bottom right block only occurs in cells "},
    {"the top left block", "the top middle block", "the top right block", "the left centre block", "the centre block",
     "the right centre block", "the bottom left block", "the bottom middle block", "the bottom right block"},
    {"top left block, ", "top middle block, ", "top right block, ", "left centre block, ", "centre block, ",
     "right centre block, ", "bottom left block, ", "bottom middle block, ", "bottom right block, "},
}};

}  // namespace

std::string_view boxPhrase(BoxPhrase family, int box) {
    // Only the box is range-checked; the family is trusted to be one of the seven enumerators.
    if (box < 0 || box > 8) return {};
    return kBoxPhrases[size_t(family)][size_t(box)];
}

int boxOfFirstCell(int first) {
    // Searches linearly, so any cell that is not the first cell of a box falls through to -1.
    for (int b = 0; b < 9; ++b)
        if (BoxFirstCell[size_t(b)] == first) return b;
    return -1;
}

int boxOfRowCol(int row, int col) {
    if (row < 0 || row > 8 || col < 0 || col > 8) return -1;
    // Row 4 and column 7 give 3*(4/3) + 7/3 = 3 + 2 = 5, the right centre box.
    return 3 * (row / 3) + col / 3;
}

// With n = 3, k = 1 gives ", ", k = 2 gives " and " and k = 3 gives the closing piece, which
// yields "a, b and c".
std::string_view listJoiner(int k, int n, std::string_view closing) {
    if (k == n - 1) return " and ";
    if (k == n) return closing;
    return ", ";
}

std::array<int, 81> commonPeerMarks(std::span<const PeerStage> stages) {
    // Every cell starts at mark 0, so a first stage needs from = 0 to raise anything.
    std::array<int, 81> mark{};
    auto raise = [&](int x, const PeerStage& s) {
        // A cell moves only when it still holds the stage's `from` mark, so it is raised once per
        // stage even though it may be reached through its row, its box and its column.
        if (mark[size_t(x)] == s.from) mark[size_t(x)] = s.to;
    };
    for (const PeerStage& s : stages) {
        // A stage whose cell is off the board is skipped, and the cells it would have raised keep
        // their previous mark.
        if (s.cell < 0 || s.cell > 80) continue;
        // b is used as the top-left cell of a 3x3 block, walked by the b + 9i + j loop below.
        const int r = s.cell / 9, c = s.cell % 9, b = CellBoxFirstCell[size_t(s.cell)];
        for (int i = 0; i < 9; ++i) {
            raise(9 * r + i, s);
            raise(9 * i + c, s);
        }
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) raise(b + 9 * i + j, s);
    }
    return mark;
}

std::vector<int> commonPeerCells(std::span<const PeerStage> stages, const HintBoardView& board) {
    std::vector<int> cells;
    if (stages.empty()) return cells;
    const std::array<int, 81> mark = commonPeerMarks(stages);
    // Only cells that reached the last stage's `to` have passed through every stage, provided the
    // stages chain each `to` into the next stage's `from`.
    const int last = stages.back().to;
    for (int x = 0; x < 81; ++x)
        if (mark[size_t(x)] == last && board.CellValues[size_t(x)] == 0) cells.push_back(x);
    return cells;
}

void Writer::highlightAttackedPeers(int x, int y, int digit) {
    // Stage one raises x's peers from 0 to 1, and stage two raises y's peers from 1 to 2, so mark
    // 2 means the cell sees both x and y.
    const PeerStage stages[2] = {{x, 0, 1}, {y, 1, 2}};
    const std::array<int, 81> mark = commonPeerMarks(stages);
    for (int k = 0; k < 81; ++k)
        if (k != x && k != y && mark[size_t(k)] == 2 && board.CellValues[size_t(k)] == 0) highlightAttacked(k, digit);
}

Writer& Writer::addCellsA(int n, std::string_view closing) {
    // Items 1..countA() are named, while n decides where " and " and the closing piece fall.
    return addList(countA(), n, [this](int k) { return cellName(listA(k)); }, closing);
}

Writer& Writer::addDigitsB(int n, std::string_view closing) {
    return addList(countB(), n, [this](int k) { return digitName(listB(k)); }, closing);
}

}  // namespace explain
}  // namespace kvr
