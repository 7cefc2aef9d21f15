// Hidden and naked singles: the bodies, instantiated for the three boards (the scan
// order and the per-board differences are drawn in singles.h).
#include "techniques/singles/singles.h"

#include <bit>

#include "core/check_board.h"
#include "core/gen_board.h"
#include "core/geometry.h"
#include "core/main_board.h"
#include "techniques/common/finder.h"

namespace kvr {

namespace {

// House order of the hidden single: boxes, rows, columns, with the hint kind and the
// log line's middle piece.
struct Phase {
    int firstHouse;  // index into HouseCells
    HouseKind kind;
    const char* where;
};
// The hidden-single scan walks these in order, so a box single wins over a row or column single;
// firstHouse is where each kind starts in HouseCells: rows at 0, columns at 9, boxes at 18.
constexpr Phase kPhases[3] = {
    {18, HouseKind::Box, " in box at cell "},
    {0, HouseKind::Row, " in row at cell "},
    {9, HouseKind::Column, " in column at cell "},
};

// Logs, places and rates a single outside hint mode.
template <SolverBoard B>
void applySingle(B& b, int d, int cell, std::string_view header, std::string_view middle) {
    // The line is header, digit, middle piece, then the cell as a row letter and a column digit;
    // digit 4 at cell 20 in a box reads "Hidden Single 4 in box at cell " followed by row 2's
    // letter and column 2's digit.
    logLine(b, [&](LogLine& l) { l.add(header).digit(d).add(middle).cell(cell).crlf(); });
    b.placeFound(d, cell);
    b.raiseLevel(1);
}

}  // namespace

template <SolverBoard B> bool HiddenSingle(B& b) {
    for (const Phase& phase : kPhases) {
        for (int h = 0; h < 9; ++h) {
            const auto& cells = HouseCells[size_t(phase.firstHouse + h)];
            int seen = 0, twice = 0;
            for (int k = 0; k < 9; ++k) {
                const int m = b.mask(cells[size_t(k)]);
                // twice collects each digit already seen in an earlier cell: masks 0b101 then
                // 0b100 give seen 0b101 and twice 0b100, so single is 0b001 and digit 1 has one
                // place.
                twice |= seen & m;
                seen |= m;
            }
            int single = seen & ~twice;
            if constexpr (B::kHiddenSingleNeedsMulti) {
                for (int k = 0; k < 9 && single; ++k) {
                    const int m = b.mask(cells[size_t(k)]);
                    // The digit of a one-candidate cell is taken out of the set and left to
                    // NakedSingle; m & 511 keeps the BitCount index within the nine digit bits.
                    if (BitCount[size_t(m & 511)] == 1) single &= ~m;
                }
            }
            if (!single) continue;
            // The lowest set bit wins, so the smallest single digit is taken: single 0b10100 gives
            // d = 3.
            const int d = std::countr_zero(unsigned(single)) + 1;
            // The digit shows in only one cell's mask, so the loop lands on that cell; cells[0] is
            // only the starting value.
            int cell = cells[0];
            for (int k = 0; k < 9; ++k)
                if (b.hasCandidate(d, cells[size_t(k)])) cell = cells[size_t(k)];

            // In hint mode the record names the cell, the digit and the kind of house, and the
            // board is left unchanged.
            if (hintModeExit(b, [&](HintRecord& r) {
                    r.setTechnique(HintTech::HiddenSingle);
                    r.HintRow = cell / 9;
                    r.HintCol = cell % 9;
                    r.HintNumber = d;
                    r.HintKind = int(phase.kind);
                }))
                return true;
            applySingle(b, d, cell, "Hidden Single ", phase.where);
            return true;
        }
    }
    return false;
}

template <SolverBoard B> bool NakedSingle(B& b) {
    for (int cell = 0; cell < 81; ++cell) {
        // Boards with kNakedSingleSkipsPlaced pass over cells that already hold a digit; the other
        // boards test every cell's mask.
        if constexpr (B::kNakedSingleSkipsPlaced) {
            if (b.value(cell) != 0) continue;
        }
        // The mask is cut to nine bits before it indexes BitCount; d comes from its only set bit,
        // so mask 0b1000 gives 4.
        const int m = b.mask(cell) & 511;
        if (BitCount[size_t(m)] != 1) continue;
        const int d = std::countr_zero(unsigned(m)) + 1;

        if (hintModeExit(b, [&](HintRecord& r) {
                r.setTechnique(HintTech::NakedSingle);
                r.HintRow = cell / 9;
                r.HintCol = cell % 9;
                r.HintCell = cell;
                r.HintNumber = d;
            }))
            return true;
        applySingle(b, d, cell, "Naked Single ", " at cell ");
        return true;
    }
    return false;
}

#define KVR_INSTANTIATE(B)                  \
    template bool HiddenSingle<B>(B & b); \
    template bool NakedSingle<B>(B & b);
// One explicit instance per board type, so the header only needs to declare the templates.
KVR_INSTANTIATE(MainBoard)
KVR_INSTANTIATE(CheckBoard)
KVR_INSTANTIATE(GenBoard)
#undef KVR_INSTANTIATE

}  // namespace kvr
