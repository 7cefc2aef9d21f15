#pragma once
// What every explanation writer shares: the board it reads, the naming of rows,
// columns, cells, digits and boxes in the texts, the joining of lists, and a Writer
// that collects the text and the highlight operations of one explanation.
//
// A writer follows one recipe:
//   1. clearHighlights() first, so nothing of an earlier hint or of the player's paint survives;
//   2. assign() the first piece (a title in capitals, a colon and a blank, and the
//      start of the sentence), which replaces whatever the hint text box held;
//   3. add() every further piece in order;
//   4. highlight in the order that gives the final picture: the pattern's houses
//      (pattern cell), then the victims (highlightAttacked), then the cells causing the
//      removal (attacking cell with their digits as attacking candidates).
//
// Names never fail: a row, column, cell or box outside the board names as nothing.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/hint_record.h"
#include "hints/model/highlight.h"

namespace kvr {

class MainBoard;

// What a writer reads of the main board: placed digits, shown candidates (bit d-1) and
// the givens (none when the view was made without them).
struct HintBoardView {
    std::span<const uint8_t, 81> CellValues;
    std::span<const uint16_t, 81> CandidateMask;
    const uint8_t* Givens = nullptr;

    HintBoardView(std::span<const uint8_t, 81> values, std::span<const uint16_t, 81> masks,
                  const uint8_t* givens = nullptr)
        : CellValues(values), CandidateMask(masks), Givens(givens) {}
    explicit HintBoardView(const MainBoard& board);

    bool isGiven(int cell) const { return Givens && cell >= 0 && cell < 81 && Givens[cell] != 0; }

    bool hasCandidate(int digit, int cell) const {
        return digit >= 1 && digit <= 9 && cell >= 0 && cell < 81 && (CandidateMask[size_t(cell)] >> (digit - 1) & 1);
    }
};

namespace explain {

// --- names ---------------------------------------------------------------------

std::string rowName(int row);              // "A".."H", "J"
std::string columnName(int col);           // "1".."9"
std::string cellName(int cell);            // "A1".."J9"
std::string cellName(int row, int col);
std::string digitName(int digit);          // decimal

// --- boxes ---------------------------------------------------------------------
//
//   box  first cell  words
//    0       0       top left        3   27  left centre    6   54  bottom left
//    1       3       top middle      4   30  centre         7   57  bottom middle
//    2       6       top right       5   33  right centre   8   60  bottom right

// The seven families of box phrases; the technique and the place in its sentence
// choose the family, the box chooses the member.
enum class BoxPhrase : uint8_t {
    Location,    // " in the top left block"  (the middle box reads " in the center block")
    Pointing,    // " in the top left block appears only in "
    Reduction,   // " in the top left block,  this number can't be anywhere else in that block"
    Contents,    // " in the top left block contains only the candidates "
    Occurrence,  // " in the top left block only occurs in cells "
    Name,        // "the top left block"
    NameComma,   // "top left block, "
};

// The member of a family for box 0..8; "" for any other value.
std::string_view boxPhrase(BoxPhrase family, int box);
// Box number 0..8 of a box's first cell; -1 for any cell that is not one.
int boxOfFirstCell(int first);
// Box number 0..8 of a row and a column (by column band, then row band); -1 outside the board.
int boxOfRowCol(int row, int col);
// First cell of the box holding a cell (27 (x div 27) + 3 ((x mod 9) div 3)).
constexpr int boxFirstCellOf(int cell) { return 27 * (cell / 27) + 3 * ((cell % 9) / 3); }
constexpr bool validCell(int cell) { return cell >= 0 && cell < 81; }

// --- lists ---------------------------------------------------------------------

// What follows item k (1-based) of a list compared against n: " and " when
// k = n - 1, the closing piece when k = n, ", " otherwise. One item stands alone,
// two read "a and b", three "a, b and c".
std::string_view listJoiner(int k, int n, std::string_view closing = {});

// --- common-peer marking ---------------------------------------------------------

// One stage: a cell, and the mark its peers are raised from and to.
struct PeerStage {
    int cell;
    int from;
    int to;
};
// Marks of the 81 cells after the stages: each stage raises the mark of every cell
// in its cell's row, column and box (the cell itself included) from `from` to `to`.
std::array<int, 81> commonPeerMarks(std::span<const PeerStage> stages);
// The empty cells whose mark ends at the last stage's `to` value, ascending: the
// cells that see every stage cell.
std::vector<int> commonPeerCells(std::span<const PeerStage> stages, const HintBoardView& board);

// --- the writer ------------------------------------------------------------------

class Writer {
public:
    Writer(const HintRecord& record, const HintBoardView& view, std::string_view currentText)
        : hint(record), board(view), text_(currentText) {}

    const HintRecord& hint;
    const HintBoardView& board;

    // Record lists read safely: entries 1..50, counts clamped to 0..50.
    int listA(int k) const { return k >= 1 && k <= HintRecord::kListSize ? hint.HintListA[size_t(k)] : 0; }
    int listB(int k) const { return k >= 1 && k <= HintRecord::kListSize ? hint.HintListB[size_t(k)] : 0; }
    int countA() const { return clampCount(hint.HintCountA); }
    int countB() const { return clampCount(hint.HintCountB); }
    // A record field that holds a cell or a digit where its name says otherwise (the
    // forcing chains keep their target cell and unit digit in the counts): -1 for a value
    // that is no cell, 0 for one that is no digit, so nothing is named or coloured by it.
    int cellField(int v) const { return validCell(v) ? v : -1; }
    int digitField(int v) const { return v >= 1 && v <= 9 ? v : 0; }

    // --- text ---
    const std::string& text() const { return text_; }
    Writer& assign(std::string_view first) {
        text_.assign(first);
        return *this;
    }
    Writer& add(std::string_view piece) {
        text_.append(piece);
        return *this;
    }
    Writer& addDigit(int d) { return add(digitName(d)); }
    Writer& addRow(int row) { return add(rowName(row)); }
    Writer& addColumn(int col) { return add(columnName(col)); }
    Writer& addCell(int cell) { return add(cellName(cell)); }
    Writer& addCell(int row, int col) { return add(cellName(row, col)); }
    Writer& addBox(BoxPhrase family, int box) { return add(boxPhrase(family, box)); }
    // Items 1..count, each followed by listJoiner(k, n, closing).
    template <class ItemName>
    Writer& addList(int count, int n, ItemName item, std::string_view closing = {}) {
        for (int k = 1; k <= count; ++k) add(item(k)).add(listJoiner(k, n, closing));
        return *this;
    }
    Writer& addCellsA(int n, std::string_view closing = {});   // HintListA(1..CountA) as cell names
    Writer& addDigitsB(int n, std::string_view closing = {});  // HintListB(1..CountB) as digits

    // --- highlights, named after the board's procedures ---
    const HighlightList& ops() const { return ops_; }
    void clearHighlights() { ops_.push_back(HighlightOp::clearAll()); }
    void highlightRow(int row, HighlightColour c) { ops_.push_back(HighlightOp::row(row, c)); }
    void highlightColumn(int col, HighlightColour c) { ops_.push_back(HighlightOp::column(col, c)); }
    void highlightBox(int first, HighlightColour c) { ops_.push_back(HighlightOp::box(first, c)); }
    void highlightCell(int cell, HighlightColour c) { ops_.push_back(HighlightOp::cell(cell, c)); }
    void highlightCandidate(int cell, int digit, HighlightColour c) {
        ops_.push_back(HighlightOp::candidate(cell, digit, c));
    }
    void highlightAttacked(int cell, int digit) { ops_.push_back(HighlightOp::attacked(cell, digit)); }
    // The common-peer marking: every empty cell other than x and y that shares a house
    // with x and one with y, ascending, as highlightAttacked(cell, digit).
    void highlightAttackedPeers(int x, int y, int digit);

    std::string takeText() { return std::move(text_); }
    HighlightList takeOps() { return std::move(ops_); }

private:
    static int clampCount(int n) { return n < 0 ? 0 : n > HintRecord::kListSize ? HintRecord::kListSize : n; }

    std::string text_;
    HighlightList ops_;
};

}  // namespace explain
}  // namespace kvr
