#pragma once
// The checker's board: solves, rates and brute-force checks stored and imported
// sudokus without touching the game. No hint mode, no move history.
//
//   cand[c]         bit d-1 set <=> the CheckCandidate flag of (c, d) is set
//   CheckWorkGrid   digit placed in each cell, 0 = empty
//   Label2          the solution-grid captions of the checker window (digit, 0 shows "0")
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/hint_record.h"
#include "core/records.h"
#include "core/solve_log.h"
#include "core/unique_search.h"

namespace kvr {

// Window services of the checker's rating ladder. Every method has a no-op default.
class CheckerHost {
public:
    virtual ~CheckerHost() = default;
    virtual void setLabelSolvingLevel(const std::string& t) { label_ = t; }
    virtual std::string labelSolvingLevel() const { return label_; }
    virtual void setProgressMax(int) {}
    virtual void setProgressValue(int) {}
    virtual void label2Changed(int /*cell*/) {}
    virtual void beep() {}
    virtual void message(const std::string& /*text*/, const std::string& /*title*/) {}
    virtual void pause(int /*ms*/) {}  // waits while yielding
    virtual void yield() {}

private:
    std::string label_;
};

class CheckBoard {
public:
    std::array<uint16_t, 81> cand{};
    std::array<uint8_t, 81> CheckWorkGrid{};
    std::array<uint8_t, 81> Label2{};
    PuzzleRecord CheckRecord{};
    int CheckRatedLevel = 0;
    bool CheckContradiction = false;  // an empty cell without candidates was met
    BruteSearchState brute;           // the brute-force solver's lists (BruteForceSolve)
    HintRecord CheckTipRecord;        // hands a two-ALS find from its search to the ALS-XZ driver
    bool CheckBusy = false;
    bool Checking = false;
    bool Importing = false;
    SolveLog* log = nullptr;
    CheckerHost* host = nullptr;

    bool hasCandidate(int digit, int cell) const { return unsigned(digit - 1) < 9u && (cand[cell] >> (digit - 1)) & 1; }

    void SetupCandidates();
    // Places a digit: CheckWorkGrid and Label2 hold it, the cell's candidates and the
    // digit in its peers go. placeCaption leaves CheckWorkGrid to the caller.
    void placeDigit(int digit, int cell) {
        CheckWorkGrid[cell] = uint8_t(digit >= 1 && digit <= 9 ? digit : 0);
        placeCaption(digit, cell);
    }
    void placeCaption(int digit, int cell);
    bool removeCandidate(int digit, int cell) {
        if (unsigned(digit - 1) >= 9u) return false;
        const uint16_t bit = uint16_t(1u << (digit - 1));
        if (!(cand[cell] & bit)) return false;
        cand[cell] &= uint16_t(~bit);
        return true;
    }
    bool EmptyCell() const {
        for (int c = 0; c < 81; ++c)
            if (CheckWorkGrid[c] == 0 && (cand[c] & 511) == 0) return true;
        return false;
    }
    void AddText(std::string_view t) {
        if (log) log->AddText(t);
    }
    void setLabel2(int cell, int digit) {
        Label2[cell] = uint8_t(digit);
        if (host) host->label2Changed(cell);
    }
    void yield() {
        if (host) host->yield();
    }

    // --- the board contract (core/board.h) ---
    static constexpr bool kWritesLog = true;
    static constexpr bool kHasHintMode = false;
    static constexpr bool kHiddenSingleNeedsMulti = false;
    static constexpr bool kNakedSingleSkipsPlaced = true;
    static constexpr bool kCountsPlacements = true;
    static constexpr bool kKeepsSolvedTrial = false;
    static constexpr bool kYieldsEveryGuess = true;
    static constexpr bool kBifurcationLogsCurrentAttempt = false;
    static constexpr bool kSueDeCoqRowLogClosesNoGroup = true;
    static constexpr bool kNamesRowInUniqueRectangle3Log = true;
    static constexpr int kExtendedPairExclusionLevel = 7;
    static constexpr int kExtendedTripleTableYields = 0;
    static constexpr bool kWXYZWingQuadrupleByQuadruple = true;
    static constexpr bool kChainSearchYields = false;
    static constexpr bool kChainEmptyCellNotGiven = true;
    int mask(int c) const { return cand[c]; }
    int value(int c) const { return CheckWorkGrid[c]; }
    bool isGiven(int c) const { return CheckRecord.Givens[c] != 0; }
    bool hintMode() const { return false; }
    HintRecord& tipRecord() { return CheckTipRecord; }  // where a two-set ALS-XZ find travels
    bool logging() const { return log != nullptr; }
    bool halted() const { return false; }
    void raiseLevel(int lvl) {
        if (CheckRatedLevel < lvl) CheckRatedLevel = lvl;
    }
    void placeFound(int d, int c) { placeDigit(d, c); }
    // Candidates and digits; restore puts them back and shows the solution-grid caption
    // of every cell that was empty as empty again.
    struct Snapshot {
        std::array<uint16_t, 81> masks{};
        std::array<uint8_t, 81> values{};
    };
    Snapshot snapshot() const { return {cand, CheckWorkGrid}; }
    void restore(const Snapshot& s) {
        for (int x = 0; x < 81; ++x) {
            if (s.masks[x] == 0 && cand[x] == 0 && CheckWorkGrid[x] == s.values[x]) continue;
            cand[x] = s.masks[x];
            CheckWorkGrid[x] = s.values[x];
            setLabel2(x, s.values[x]);
        }
    }
};

}  // namespace kvr
