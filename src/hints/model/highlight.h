#pragma once
// Board highlighting as data: the operations that colour the board's labels, and
// one replay of them onto a plain label state.
//
// Every explanation writer, consistency check and paint command expresses its
// highlighting as an ordered list of HighlightOp. The window replays the list onto
// its labels and the tests onto a HighlightState; both go through replayHighlights,
// so there is one meaning of each operation:
//
//   ClearAll      every cell label and candidate label back to rest (clearHighlights)
//   Cell          cell label `target` opaque in the colour            (highlightCell)
//   Candidate     candidate label `number` of cell `target`            (highlightCandidate)
//                 opaque in the colour, shown or not; nothing unless number is 1..9
//   Row, Column   the nine cell labels of row/column `target`          (highlightRow, highlightColumn)
//   Box           the nine cell labels first + 9 r + c, r, c 0..2,     (highlightBox)
//                 `target` being the box's first cell
//   AttackedCell  when candidate `number` of cell `target` is shown:   (highlightAttacked)
//                 the cell in HintColors[8], then the candidate in HintColors[3];
//                 otherwise nothing
//
// A later operation on a label replaces what an earlier one gave it: the last call
// decides. Labels outside the board (a cell outside 0..80, a row or column outside
// 0..8) are left alone.
//
// Colours are named by HintColors role (0..8), resolved against the palette at
// replay time, or given explicitly (the player's paint, fixed colours of a writer).
// Colour values are 0x00BBGGRR; the rest state uses the system colour for the
// window background, 0x80000005.
//
// Label state layout (HighlightState):
//   cells[c]               Grid(c),          c = 0..80
//   marks[9 * c + d - 1]   Mark<d>(c),       c = 0..80, d = 1..9
//   each: opaque flag + colour
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace kvr {

// The HintColors roles.
enum class HintRole : int8_t {
    BaseCandidates = 0,
    ChainCandidates = 1,
    AttackingCandidates = 2,
    AttackedCandidates = 3,
    PatternCell = 4,
    BaseCell = 5,
    ChainCell = 6,
    AttackingCell = 7,
    AttackedCell = 8,
};

// The nine HintColors, indexed by role.
using HintPalette = std::array<uint32_t, 9>;

inline constexpr uint32_t kRestBackColour = 0x80000005u;  // system colour: window background

// A colour as an operation carries it: a HintColors role or an explicit value.
struct HighlightColour {
    int8_t role = -1;     // 0..8, or -1 for the explicit value
    uint32_t value = 0;   // used when role is -1

    constexpr HighlightColour() = default;
    constexpr HighlightColour(HintRole r) : role(int8_t(r)) {}  // NOLINT: a role is a colour
    static constexpr HighlightColour fixed(uint32_t colour) {
        HighlightColour c;
        c.value = colour;
        return c;
    }
    constexpr uint32_t resolve(const HintPalette& palette) const {
        return role >= 0 && role < 9 ? palette[size_t(role)] : value;
    }
    bool operator==(const HighlightColour&) const = default;
};

enum class HighlightKind : uint8_t { ClearAll, Cell, Candidate, Row, Column, Box, AttackedCell };

struct HighlightOp {
    HighlightKind kind = HighlightKind::ClearAll;
    int target = 0;  // cell, row, column or the box's first cell
    int number = 0;  // digit of Candidate and AttackedCell
    HighlightColour colour{};  // unused by ClearAll and AttackedCell

    static constexpr HighlightOp clearAll() { return {HighlightKind::ClearAll, 0, 0, {}}; }
    static constexpr HighlightOp cell(int c, HighlightColour col) { return {HighlightKind::Cell, c, 0, col}; }
    static constexpr HighlightOp candidate(int c, int d, HighlightColour col) {
        return {HighlightKind::Candidate, c, d, col};
    }
    static constexpr HighlightOp row(int r, HighlightColour col) { return {HighlightKind::Row, r, 0, col}; }
    static constexpr HighlightOp column(int c, HighlightColour col) { return {HighlightKind::Column, c, 0, col}; }
    static constexpr HighlightOp box(int first, HighlightColour col) { return {HighlightKind::Box, first, 0, col}; }
    static constexpr HighlightOp attacked(int c, int d) { return {HighlightKind::AttackedCell, c, d, {}}; }

    bool operator==(const HighlightOp&) const = default;
};

using HighlightList = std::vector<HighlightOp>;

// Background of one label.
struct LabelBack {
    bool opaque = false;
    uint32_t colour = kRestBackColour;
    bool operator==(const LabelBack&) const = default;
};

// The backgrounds of the board's 81 cell labels and 729 candidate labels.
struct HighlightState {
    std::array<LabelBack, 81> cells{};
    std::array<LabelBack, 729> marks{};

    LabelBack& mark(int cell, int digit) { return marks[size_t(9 * cell + digit - 1)]; }
    const LabelBack& mark(int cell, int digit) const { return marks[size_t(9 * cell + digit - 1)]; }
    bool atRest() const { return *this == HighlightState{}; }
    bool operator==(const HighlightState&) const = default;

    // The sink interface of replayHighlights.
    void clearAll() { *this = HighlightState{}; }
    void paintCell(int c, uint32_t colour) { cells[size_t(c)] = {true, colour}; }
    void paintCandidate(int c, int d, uint32_t colour) { mark(c, d) = {true, colour}; }
};

// Replays operations in order onto a sink with
//   clearAll()                     every label to rest
//   paintCell(cell, colour)        cell label opaque in the colour
//   paintCandidate(cell, d, col)   candidate label opaque in the colour
// `shown` holds the shown candidates of each cell (bit d-1), for AttackedCell.
// Arguments outside the board never reach the sink.
template <class Sink>
void replayHighlights(std::span<const HighlightOp> ops, const HintPalette& palette,
                      std::span<const uint16_t, 81> shown, Sink& sink) {
    auto cellOk = [](int c) { return c >= 0 && c < 81; };
    auto paint = [&](int c, uint32_t colour) {
        if (cellOk(c)) sink.paintCell(c, colour);
    };
    for (const HighlightOp& op : ops) {
        const uint32_t colour = op.colour.resolve(palette);
        switch (op.kind) {
            case HighlightKind::ClearAll:
                sink.clearAll();
                break;
            case HighlightKind::Cell:
                paint(op.target, colour);
                break;
            case HighlightKind::Candidate:
                if (cellOk(op.target) && op.number >= 1 && op.number <= 9)
                    sink.paintCandidate(op.target, op.number, colour);
                break;
            case HighlightKind::Row:
                if (op.target >= 0 && op.target < 9)
                    for (int c = 0; c < 9; ++c) paint(9 * op.target + c, colour);
                break;
            case HighlightKind::Column:
                if (op.target >= 0 && op.target < 9)
                    for (int r = 0; r < 9; ++r) paint(op.target + 9 * r, colour);
                break;
            case HighlightKind::Box:
                for (int r = 0; r < 3; ++r)
                    for (int c = 0; c < 3; ++c) paint(op.target + 9 * r + c, colour);
                break;
            case HighlightKind::AttackedCell:
                if (cellOk(op.target) && op.number >= 1 && op.number <= 9 &&
                    (shown[size_t(op.target)] >> (op.number - 1) & 1)) {
                    sink.paintCell(op.target, palette[size_t(HintRole::AttackedCell)]);
                    sink.paintCandidate(op.target, op.number, palette[size_t(HintRole::AttackedCandidates)]);
                }
                break;
        }
    }
}

// Replays operations onto a plain label state.
void applyHighlights(HighlightState& state, std::span<const HighlightOp> ops, const HintPalette& palette,
                     std::span<const uint16_t, 81> shown);

}  // namespace kvr
