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
    bool CheckBusy = false;
    bool Checking = false;
    bool Importing = false;
    SolveLog* log = nullptr;
    CheckerHost* host = nullptr;

    bool hasCandidate(int digit, int cell) const { return unsigned(digit - 1) < 9u && (cand[cell] >> (digit - 1)) & 1; }

    void SetupCandidates();
    void placeDigit(int digit, int cell);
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

    // --- technique-side access ---
    static constexpr bool kWritesLog = true;
    static constexpr bool kHasHintMode = false;
    static constexpr bool kHiddenSingleNeedsMulti = false;
    static constexpr bool kIsChecker = true;
    static constexpr bool kIsGenerator = false;
    int mask(int c) const { return cand[c]; }
    int value(int c) const { return CheckWorkGrid[c]; }
    bool hintMode() const { return false; }
    bool logging() const { return log != nullptr; }
    void raiseLevel(int lvl) {
        if (CheckRatedLevel < lvl) CheckRatedLevel = lvl;
    }
    void placeFound(int d, int c) {
        placeDigit(d, c);
        CheckWorkGrid[c] = uint8_t(d);
    }
};

}  // namespace kvr
