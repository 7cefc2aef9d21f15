#pragma once
// Bifurcation: one guess. A candidate of a cell with exactly two candidates is
// placed on trial and every other technique (the trial ladder) runs on the board;
// if the trial fills the board, the guess is the find. The trial never guesses
// again, so a sudoku needing two guesses stays unsolved.
//
// Guess order: digit 1..9 outer, cell 0..80 inner, bi-value cells only (as they
// were when the call started). Main window and checker undo a failed trial by
// re-showing exactly the candidates the trial's cells had; the generator copies
// its snapshot back. A trial never leaves steps in the move history.
#include <array>
#include <cstdint>
#include <string>

#include "core/check_board.h"
#include "core/gen_board.h"
#include "core/geometry.h"
#include "core/main_board.h"
#include "techniques/registry.h"

namespace kvr {

namespace detail {

template <SolverBoard B> int countEmpty(const B& b) {
    int n = 0;
    for (int c = 0; c < 81; ++c) n += b.value(c) == 0;
    return n;
}

// The trial ladder of the main window and the checker, from a board with the guess placed.
template <SolverBoard B> bool runCountingTrial(B& b) {
    constexpr bool checker = B::kIsChecker;
    int count = countEmpty(b);
    for (;;) {
        b.yield();
        if (b.EmptyCell()) {
            b.AddText(checker ? "Bifurcation failed due to empty cell\r\n"
                              : "Current Bifurcation attempt failed due to empty cell\r\n");
            return false;
        }
        bool solved = false;
        const bool any = climb<B>(LadderOrder::Index, nullptr, nullptr, [&](const Rung<B>& r) {
            const Outcome o = r.fn(b);
            if (!o.found) return false;
            count -= o.placed;
            solved = o.placed > 0 && count <= 0;
            return true;
        });
        if (solved) return true;
        if (!any) {
            b.AddText(checker ? "Bifurcation failed: more than one Bifurcation needed\r\n"
                              : "Current Bifurcation attempt failed: more than one Bifurcation needed\r\n");
            return false;
        }
    }
}

}  // namespace detail

// The trial of one guess; true when it filled the board.
inline bool BIFSolveSudoku(MainBoard& b, int digit, int cell) {
    b.placeDigit(digit, cell);
    b.CellValues[cell] = uint8_t(digit);
    return detail::runCountingTrial(b);
}
inline bool BIFSolveSudoku(CheckBoard& b, int digit, int cell) {
    b.placeDigit(digit, cell);
    b.CheckWorkGrid[cell] = uint8_t(digit);
    return detail::runCountingTrial(b);
}
inline bool BIFSolveSudoku(GenBoard& b, int digit, int cell) {
    b.snapshot();
    b.placeDigit(digit, cell);
    for (;;) {
        if (b.full()) return true;
        if (b.halted()) return false;  // the rating is being abandoned: no restore
        b.yield();
        const bool any = climb<GenBoard>(LadderOrder::Index, nullptr, nullptr,
                                         [&](const Rung<GenBoard>& r) { return r.fn(b).found; });
        if (!any) {
            b.restore();
            return false;
        }
    }
}

template <SolverBoard B> bool Bifurcation(B& b) {
    // Candidate bits (bit d, not d-1) and bi-value flags, taken once before any trial.
    std::array<uint16_t, 81> bits{};
    std::array<bool, 81> bivalue{};
    for (int c = 0; c < 81; ++c) {
        bits[c] = uint16_t(b.mask(c) << 1);
        bivalue[c] = BitCount[b.mask(c)] == 2;
    }
    if constexpr (B::kIsGenerator) {
        for (int d = 1; d <= 9; ++d)
            for (int c = 0; c < 81; ++c) {
                if (bivalue[c] && b.hasCandidate(d, c) && BIFSolveSudoku(b, d, c)) {
                    b.placeDigit(d, c);
                    return true;
                }
                if (b.halted()) return false;
            }
        return false;
    } else {
        constexpr bool main = B::kHasHintMode;
        bool noUndo = false;
        if constexpr (main) {
            // A caller in hint mode must also set NoUndoMode; one that forgets would have
            // its trials run in hint mode and never end, so hint mode implies it here.
            noUndo = b.NoUndoMode || b.HintMode;
            if (noUndo) b.HintMode = false;
        }
        auto restore = [&] {
            for (int x = 0; x < 81; ++x) {
                if (!bits[x]) continue;
                if constexpr (main) {
                    b.Caption[x] = 0;
                    b.CellValues[x] = 0;
                    b.CandidateMask[x] = uint16_t(b.CandidateMask[x] | (bits[x] >> 1));
                    if (b.observer) b.observer->cellChanged(x);
                } else {
                    b.cand[x] = uint16_t(b.cand[x] | (bits[x] >> 1));
                    b.CheckWorkGrid[x] = 0;
                    b.setLabel2(x, 0);
                }
            }
        };
        for (int d = 1; d <= 9; ++d)
            for (int c = 0; c < 81; ++c) {
                if constexpr (!main) b.yield();
                if (!bivalue[c] || !b.hasCandidate(d, c)) continue;
                b.AddText("\r\nBifurcation attempt: placed candidate " + digitText(d) + " at cell " + cellName(c) +
                          "\r\n");
                bool ok;
                if constexpr (main) {
                    const MoveHistory::Mark saved = b.history.mark();
                    ok = BIFSolveSudoku(b, d, c);
                    restore();
                    if (b.history.rewind(saved)) b.historyChanged();
                } else {
                    ok = BIFSolveSudoku(b, d, c);
                    restore();
                }
                if (!ok) continue;
                if constexpr (main) {
                    if (noUndo) b.HintMode = true;
                    if (b.HintMode) {
                        b.hint.HintTechnique = 20;
                        b.hint.HintNumber = d;
                        b.hint.HintCell = c;
                        return true;
                    }
                    b.AddText("Bifurcation placed candidate " + digitText(d) + " at cell " + cellName(c) + "\r\n");
                    if (b.AutoSolveUsed)
                        b.placeDigitRecorded(d, c);
                    else
                        b.placeDigit(d, c);
                    b.CellValues[c] = uint8_t(d);
                } else {
                    b.AddText("Bifurcation placed candidate " + digitText(d) + " at cell " + cellName(c) + "\r\n");
                    b.placeDigit(d, c);
                    b.CheckWorkGrid[c] = uint8_t(d);
                }
                b.raiseLevel(8);
                return true;
            }
        if constexpr (main)
            if (noUndo) b.HintMode = true;
        return false;
    }
}

}  // namespace kvr
