#pragma once
// The generator's board (the rating module): rates every generated sudoku.
// No labels, no log, no hint mode, no move history; the level is the ladder's rung.
//
//   SolverMask[c]    bit d-1 set <=> hasCandidate(d, c) (one store for both views)
//   SolverValue[c]   digit placed (givens and solved cells), 0 = empty
//   SolverGivens[c]  the givens of the sudoku being rated
#include <array>
#include <cstdint>
#include <string_view>

#include "core/geometry.h"
#include "core/hint_record.h"

namespace kvr {

// Hand-over between the generator window, the digging and the rating ladder.
struct GeneratorState {
    std::array<int16_t, 81> GeneratedSolution{};
    std::array<int16_t, 81> GeneratedPuzzle{};
    bool HaltGenerator = false;
    bool Generating = false;
};

class GenBoard {
public:
    std::array<uint16_t, 81> SolverMask{};
    std::array<uint8_t, 81> SolverValue{};
    std::array<uint8_t, 81> SolverGivens{};
    HintRecord AlsTip;  // hands a two-ALS find from its search to the ALS-XZ driver

    const bool* halt = nullptr;            // HaltGenerator
    void (*yieldFn)(void*) = nullptr;      // the message-loop yield, if any
    void* yieldCtx = nullptr;

    bool hasCandidate(int digit, int cell) const { return unsigned(digit - 1) < 9u && (SolverMask[cell] >> (digit - 1)) & 1; }

    void load(const std::array<int16_t, 81>& puzzle) {
        for (int c = 0; c < 81; ++c) {
            SolverGivens[c] = uint8_t(puzzle[c]);
            SolverValue[c] = 0;
            SolverMask[c] = 511;
        }
        for (int c = 0; c < 81; ++c)
            if (puzzle[c] > 0) placeDigit(puzzle[c], c);
    }
    void placeDigit(int digit, int cell) {
        SolverValue[cell] = uint8_t(digit);
        SolverMask[cell] = 0;
        strikePeers(SolverMask, digit, cell);
    }
    bool removeCandidate(int digit, int cell) {
        if (unsigned(digit - 1) >= 9u) return false;
        const uint16_t bit = uint16_t(1u << (digit - 1));
        if (!(SolverMask[cell] & bit)) return false;
        SolverMask[cell] &= uint16_t(~bit);
        return true;
    }
    bool halted() const { return halt && *halt; }
    void yield() {
        if (yieldFn) yieldFn(yieldCtx);
    }
    bool EmptyCell() const {
        for (int c = 0; c < 81; ++c)
            if (SolverValue[c] == 0 && SolverMask[c] == 0) return true;
        return false;
    }
    bool full() const {
        for (int c = 0; c < 81; ++c)
            if (SolverValue[c] == 0) return false;
        return true;
    }

    // --- the board contract (core/board.h) ---
    static constexpr bool kWritesLog = false;
    static constexpr bool kHasHintMode = false;
    static constexpr bool kHiddenSingleNeedsMulti = true;
    static constexpr bool kNakedSingleSkipsPlaced = false;
    static constexpr bool kCountsPlacements = false;
    static constexpr bool kKeepsSolvedTrial = true;
    static constexpr bool kYieldsEveryGuess = false;
    static constexpr bool kBifurcationLogsCurrentAttempt = false;
    static constexpr bool kSueDeCoqRowLogClosesNoGroup = false;
    static constexpr bool kNamesRowInUniqueRectangle3Log = false;
    static constexpr int kExtendedPairExclusionLevel = 6;
    static constexpr int kExtendedTripleTableYields = 2;
    static constexpr bool kWXYZWingQuadrupleByQuadruple = false;
    static constexpr bool kChainSearchYields = true;
    static constexpr bool kChainEmptyCellNotGiven = false;
    int mask(int c) const { return SolverMask[c]; }
    int value(int c) const { return SolverValue[c]; }
    bool isGiven(int c) const { return SolverGivens[c] != 0; }
    bool hintMode() const { return false; }
    HintRecord& tipRecord() { return AlsTip; }  // where a two-set ALS-XZ find travels
    bool logging() const { return false; }
    void AddText(std::string_view) {}
    void raiseLevel(int) {}
    void placeFound(int d, int c) { placeDigit(d, c); }
    // The snapshot taken before a bifurcation trial: candidates and digits.
    struct Snapshot {
        std::array<uint16_t, 81> masks{};
        std::array<uint8_t, 81> values{};
    };
    Snapshot snapshot() const { return {SolverMask, SolverValue}; }
    void restore(const Snapshot& s) {
        SolverMask = s.masks;
        SolverValue = s.values;
    }
};

}  // namespace kvr
