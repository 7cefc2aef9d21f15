// Bifurcation: the bodies, instantiated for the three boards (see bifurcation.h).
#include "solver/bifurcation.h"

#include <array>
#include <cstdint>

#include "core/geometry.h"
#include "techniques/common/finder.h"

namespace kvr {

namespace {

template <SolverBoard B> int countEmpty(const B& b) {
    int n = 0;
    for (int c = 0; c < 81; ++c) n += b.value(c) == 0;
    return n;
}

template <SolverBoard B> bool isFull(const B& b) {
    for (int c = 0; c < 81; ++c)
        if (b.value(c) == 0) return false;
    return true;
}

template <SolverBoard B> void logTrialFailure(B& b, std::string_view why) {
    logLine(b, [&](LogLine& l) {
        l.add(B::kBifurcationLogsCurrentAttempt ? "Current Bifurcation attempt failed" : "Bifurcation failed");
        l.add(why).crlf();
    });
}

// The trial ladder of the boards that count placements, from a board with the guess placed.
template <SolverBoard B> bool runCountingTrial(B& b) {
    int count = countEmpty(b);
    for (;;) {
        b.yield();
        if (b.EmptyCell()) {
            logTrialFailure(b, " due to empty cell");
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
            logTrialFailure(b, ": more than one Bifurcation needed");
            return false;
        }
    }
}

// The generator's trial ladder: climbs until the grid is full or nothing applies.
template <SolverBoard B> bool runFullTrial(B& b) {
    for (;;) {
        if (isFull(b)) return true;
        if (b.halted()) return false;
        b.yield();
        const bool any = climb<B>(LadderOrder::Index, nullptr, nullptr, [&](const Rung<B>& r) { return r.fn(b).found; });
        if (!any) return false;
    }
}

}  // namespace

template <SolverBoard B> bool BIFSolveSudoku(B& b, int digit, int cell) {
    b.placeDigit(digit, cell);
    if constexpr (B::kCountsPlacements)
        return runCountingTrial(b);
    else
        return runFullTrial(b);
}

template <SolverBoard B> bool Bifurcation(B& b) {
    // Bi-value cells, taken once before any trial.
    std::array<bool, 81> bivalue{};
    for (int c = 0; c < 81; ++c) bivalue[size_t(c)] = BitCount[size_t(b.mask(c) & 511)] == 2;

    // A caller in hint mode must also set NoUndoMode; one that forgets would have its
    // trials run in hint mode and never end, so hint mode implies it here. The trials
    // themselves run outside hint mode.
    bool noUndo = false;
    if constexpr (B::kHasHintMode) {
        noUndo = b.NoUndoMode || b.HintMode;
        if (noUndo) b.HintMode = false;
    }
    auto endHintRun = [&] {
        if constexpr (B::kHasHintMode)
            if (noUndo) b.HintMode = true;
    };

    for (int d = 1; d <= 9; ++d)
        for (int c = 0; c < 81; ++c) {
            if constexpr (B::kYieldsEveryGuess) b.yield();
            if (!bivalue[size_t(c)] || !b.hasCandidate(d, c)) {
                if constexpr (B::kKeepsSolvedTrial)
                    if (b.halted()) return false;
                continue;
            }
            logLine(b, [&](LogLine& l) {
                l.add("\r\nBifurcation attempt: placed candidate ").digit(d).add(" at cell ").cell(c).crlf();
            });
            const typename B::Snapshot before = b.snapshot();
            const bool ok = BIFSolveSudoku(b, d, c);
            if constexpr (B::kKeepsSolvedTrial) {
                // The solved trial board stays; a failed trial goes back, unless the
                // rating is being abandoned.
                if (ok) {
                    b.placeDigit(d, c);
                    return true;
                }
                if (b.halted()) return false;
                b.restore(before);
                continue;
            } else {
                b.restore(before);
            }
            if (!ok) continue;
            endHintRun();
            if (hintModeExit(b, [&](HintRecord& h) {
                    h.setTechnique(HintTech::Bifurcation);
                    h.HintNumber = d;
                    h.HintCell = c;
                }))
                return true;
            logLine(b, [&](LogLine& l) {
                l.add("Bifurcation placed candidate ").digit(d).add(" at cell ").cell(c).crlf();
            });
            b.placeFound(d, c);
            b.raiseLevel(8);
            return true;
        }
    endHintRun();
    return false;
}

#define KVR_INSTANTIATE(B)                                        \
    template bool BIFSolveSudoku<B>(B & b, int digit, int cell); \
    template bool Bifurcation<B>(B & b);
KVR_INSTANTIATE(MainBoard)
KVR_INSTANTIATE(CheckBoard)
KVR_INSTANTIATE(GenBoard)
#undef KVR_INSTANTIATE

}  // namespace kvr
