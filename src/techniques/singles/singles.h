#pragma once
// Hidden and naked singles, one template per technique for all three boards.
//
// HiddenSingle scans the 27 houses boxes first (0..8), then rows, then columns,
// and takes the smallest digit with exactly one place in the first house that
// has one. Per house it folds the nine candidate masks (bit d-1) into
//   seen   digits that are a candidate somewhere in the house
//   twice  digits that are a candidate in two or more cells
// so seen & ~twice are the digits with a single place. Boards whose hidden
// single leaves one-candidate cells to the naked single (kHiddenSingleNeedsMulti)
// drop the digits of such cells from that set.
//
// NakedSingle takes the first cell 0..80 with exactly one candidate; the checker
// looks only at cells without a placed digit.
//
// On the main board in hint mode both fill the hint record and change nothing
// else; otherwise they write one log line, place the digit and raise the level to 1.
#include <bit>

#include "core/board.h"
#include "core/geometry.h"
#include "techniques/singles/log_line.h"

namespace kvr {

namespace singles_detail {

// House order of the hidden single: boxes, rows, columns, with the hint kind
// (3 box, 1 row, 2 column) and the log line's middle piece.
struct Phase {
    int firstHouse;  // index into HouseCells
    int kind;
    const char* where;
};
inline constexpr Phase kPhases[3] = {
    {18, 3, " in box at cell "},
    {0, 1, " in row at cell "},
    {9, 2, " in column at cell "},
};

// Logs, places and rates a single outside hint mode.
template <SolverBoard B>
void applySingle(B& b, int d, int cell, std::string_view header, std::string_view middle) {
    if constexpr (B::kWritesLog) {
        if (b.logging()) {
            LogLine line;
            line.add(header).digit(d).add(middle).cell(cell).crlf();
            b.AddText(line.view());
        }
    }
    b.placeFound(d, cell);
    b.raiseLevel(1);
}

}  // namespace singles_detail

template <SolverBoard B> bool HiddenSingle(B& b) {
    using namespace singles_detail;
    for (const Phase& phase : kPhases) {
        for (int h = 0; h < 9; ++h) {
            const auto& cells = HouseCells[size_t(phase.firstHouse + h)];
            int seen = 0, twice = 0;
            for (int k = 0; k < 9; ++k) {
                const int m = b.mask(cells[size_t(k)]);
                twice |= seen & m;
                seen |= m;
            }
            int single = seen & ~twice;
            if constexpr (B::kHiddenSingleNeedsMulti) {
                for (int k = 0; k < 9 && single; ++k) {
                    const int m = b.mask(cells[size_t(k)]);
                    if (BitCount[size_t(m & 511)] == 1) single &= ~m;
                }
            }
            if (!single) continue;
            const int d = std::countr_zero(unsigned(single)) + 1;
            int cell = cells[0];
            for (int k = 0; k < 9; ++k)
                if (b.hasCandidate(d, cells[size_t(k)])) cell = cells[size_t(k)];

            if constexpr (B::kHasHintMode) {
                if (b.hintMode()) {
                    b.hint.HintTechnique = 2;
                    b.hint.HintRow = cell / 9;
                    b.hint.HintCol = cell % 9;
                    b.hint.HintNumber = d;
                    b.hint.HintKind = phase.kind;
                    return true;
                }
            }
            applySingle(b, d, cell, "Hidden Single ", phase.where);
            return true;
        }
    }
    return false;
}

template <SolverBoard B> bool NakedSingle(B& b) {
    using namespace singles_detail;
    for (int cell = 0; cell < 81; ++cell) {
        if constexpr (B::kIsChecker) {
            if (b.value(cell) != 0) continue;
        }
        const int m = b.mask(cell) & 511;
        if (BitCount[size_t(m)] != 1) continue;
        const int d = std::countr_zero(unsigned(m)) + 1;

        if constexpr (B::kHasHintMode) {
            if (b.hintMode()) {
                b.hint.HintTechnique = 1;
                b.hint.HintRow = cell / 9;
                b.hint.HintCol = cell % 9;
                b.hint.HintCell = cell;
                b.hint.HintNumber = d;
                return true;
            }
        }
        applySingle(b, d, cell, "Naked Single ", " at cell ");
        return true;
    }
    return false;
}

}  // namespace kvr
