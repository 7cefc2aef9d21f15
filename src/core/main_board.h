#pragma once
// The main window's board: the model the player plays on and on which hints,
// Autosolve, Scan and validation run. The window observes it.
//
//   CandidateMask[c]  bit d-1 set <=> candidate d of cell c is shown (511 all nine, 0 filled)
//   Caption[c]        digit shown in the cell label (0 = empty caption)
//   CellValues[c]     digit of the cell (0 = empty); written by every placement
//
// A consistent board: a filled cell has mask 0, its digit as caption and in CellValues;
// an empty cell has caption 0, CellValues 0 and shows exactly its candidates.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/hint_record.h"
#include "core/move_history.h"
#include "core/run_hooks.h"
#include "core/solve_log.h"
#include "core/unique_search.h"

namespace kvr {

// What the board tells its window. Every method has an empty default.
class MainBoardObserver {
public:
    virtual ~MainBoardObserver() = default;
    virtual void cellChanged(int /*cell*/) {}        // caption or candidates of a cell changed
    virtual void historyChanged() {}                 // StepNumber or command states changed
};

// The window services the ladders of the main board use (hint text box, beep, message box).
class MainHost {
public:
    virtual ~MainHost() = default;
    virtual std::string textHint() const { return hint_; }
    virtual void setTextHint(const std::string& t) { hint_ = t; }
    virtual void beep() {}
    virtual void message(const std::string& /*text*/, const std::string& /*title*/) {}
    virtual void yield() {}

private:
    std::string hint_;
};

class MainBoard {
public:
    static constexpr int kAll = 511;

    std::array<uint16_t, 81> CandidateMask{};
    std::array<uint8_t, 81> Caption{};
    std::array<uint8_t, 81> CellValues{};
    std::array<uint8_t, 81> Givens{};  // givens of the current PuzzleRecord
    // Scratch candidate flags, index cell + 81 * (digit - 1), -1 = possible: the special hint's
    // store, and rewritten by the uniqueness search.
    std::array<int16_t, 729> SpecialCandidates{};
    UniqueSearchState unique;  // the uniqueness search's tables (UniqueSud)

    bool HintMode = false;
    bool NoUndoMode = false;
    bool AutoSolveUsed = false;
    bool ValidateBusy = false;
    bool AutoSolveBusy = false;
    bool ScanBusy = false;
    int LevelReached = 0;

    HintRecord hint;
    MoveHistory history;
    SolveLog* log = nullptr;
    MainBoardObserver* observer = nullptr;
    MainHost* host = nullptr;

    // --- primitives ---
    bool hasCandidate(int digit, int cell) const {
        return unsigned(digit - 1) < 9u && (CandidateMask[cell] >> (digit - 1)) & 1;
    }
    bool removeCandidate(int digit, int cell);            // remove with a move record (report only in HintMode)
    bool removeCandidateUnrecorded(int digit, int cell);  // remove without a record
    void placeDigit(int digit, int cell);                 // place (CellValues too), clear the digit from the peers
    void placeCaption(int digit, int cell);               // the same, CellValues left to the caller
    void placeDigitRecorded(int digit, int cell);         // place like a left click, with a move record
    bool EmptyCell() const;                               // some empty cell has no candidate left

    // --- helpers for layouts and views ---
    // Shows or hides one candidate, keeping mask and observer in step (no record).
    void showCandidate(int digit, int cell);
    void hideCandidate(int digit, int cell);
    void setCaption(int cell, int digit);
    // Lays the givens out: every empty cell shows all nine, each given placed with placeDigit.
    void layOut(const std::array<uint8_t, 81>& givens);
    void AddText(std::string_view text) {
        if (log) log->AddText(text);
    }
    void historyChanged() {
        if (observer) observer->historyChanged();
    }
    void yield() {
        if (host) host->yield();
    }

    // --- the board contract (core/board.h) ---
    static constexpr bool kWritesLog = true;
    static constexpr bool kHasHintMode = true;
    static constexpr bool kHiddenSingleNeedsMulti = true;
    static constexpr bool kNakedSingleSkipsPlaced = false;
    static constexpr bool kCountsPlacements = true;
    static constexpr bool kKeepsSolvedTrial = false;
    static constexpr bool kYieldsEveryGuess = false;
    static constexpr bool kBifurcationLogsCurrentAttempt = true;
    static constexpr bool kSueDeCoqRowLogClosesNoGroup = false;
    static constexpr bool kNamesRowInUniqueRectangle3Log = false;
    static constexpr int kExtendedPairExclusionLevel = 6;
    static constexpr int kExtendedTripleTableYields = 1;
    static constexpr bool kWXYZWingQuadrupleByQuadruple = false;
    static constexpr bool kChainSearchYields = true;
    static constexpr bool kChainEmptyCellNotGiven = true;
    int mask(int c) const { return CandidateMask[c]; }
    int value(int c) const { return CellValues[c]; }
    bool isGiven(int c) const { return Givens[c] != 0; }
    bool hintMode() const { return HintMode; }
    HintRecord& tipRecord() { return hint; }  // where a two-set ALS-XZ find travels
    bool logging() const { return !HintMode && log; }
    bool halted() const { return false; }
    void raiseLevel(int lvl) {
        if (LevelReached < lvl) LevelReached = lvl;
    }
    // A finder's placement: with a move record once the autosolver touched the sudoku.
    void placeFound(int d, int c) {
        if (AutoSolveUsed && !NoUndoMode)
            placeDigitRecorded(d, c);
        else
            placeDigit(d, c);
    }
    // The candidates, digits and captions, and the move history's length. restore puts
    // them back (telling the observer about every cell that was empty or changed) and
    // drops the moves made since, so a trial never stays in the history.
    struct Snapshot {
        std::array<uint16_t, 81> masks{};
        std::array<uint8_t, 81> values{};
        std::array<uint8_t, 81> captions{};
        MoveHistory::Mark history;
    };
    Snapshot snapshot() const { return {CandidateMask, CellValues, Caption, history.mark()}; }
    void restore(const Snapshot& s);

private:
    void changed(int cell) {
        if (observer) observer->cellChanged(cell);
    }
};

}  // namespace kvr
