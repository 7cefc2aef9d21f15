// The auto-solver's run on the main board: passes, halts, the log and the move history.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "puzzle_files.h"
#include "core/main_board.h"
#include "solver/step_table.h"
#include "hints/model/autosolve.h"
#include "hints/model/autosolve_scan.h"
#include "puzzle_files.h"

using namespace kvr;
using namespace kvrtest;

namespace {

const char* const kEasy = "....13....3.....4.1.2..863.6.....514.5.....7.278.....6.671..2.9.2.....6....82....";
const char* const kMedium = "....34..7..9..51.6..8.....3....8.....53...67.....1....9.....3..8.42..5..2..45....";
const char* const kHard = "..7..461.42..6..7.........9.....79..1..5.9..3..54.....7.........5..9..61.916..8..";
// Needs Nice Loops (rule 3) and alternating inference chains (both discontinuities).
const char* const kChains = "..3...7.56..2.....27..1......948...7..4...1..5...938......7..94.....2..14.2...3..";
// Needs ALS-XZ, both kinds: a bi-value cell with an ALS, then two ALSs.
const char* const kAlsXz = "..3...7.56..2.....27..1......948...7..4...1..5...938......7..94.....2..14.2...3..";
// The two-guess sudoku with one more given: one guess finishes it.
const char* const kOneGuess = ".254.37.........32........4.4.2...7.8...5.........1...5.....9...3.9....7..1..86..";
const char* const kTwoGuesses = ".2.4.37.........32........4.4.2...7.8...5.........1...5.....9...3.9....7..1..86..";

// Every step on except simple and multi-colouring and the aligned exclusions.
TechniqueSettings withoutColouringAndExclusions() {
    TechniqueSettings t;
    for (int i : {16, 19, 23, 26, 31, 37}) t.OnOff[size_t(i)] = 0;
    return t;
}

// The fish, single-digit patterns and wings.
constexpr int kFishPatternsAndWings[] = {8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 20, 35};

// Every step on except the fish, single-digit patterns and wings.
TechniqueSettings withoutFishPatternsAndWings() {
    TechniqueSettings t;
    for (int i : kFishPatternsAndWings) t.OnOff[size_t(i)] = 0;
    return t;
}

// Neither the fish, patterns and wings nor the colouring and exclusion steps.
TechniqueSettings withoutFishColouringAndExclusions() {
    TechniqueSettings t = withoutColouringAndExclusions();
    for (int i : kFishPatternsAndWings) t.OnOff[size_t(i)] = 0;
    return t;
}

// Every step on except the chains (Nice Loops, AICs, XY-Chain and the forcing chain).
TechniqueSettings withoutChains() {
    TechniqueSettings t;
    for (int i : {28, 29, 30, 32, 33, 36, 38}) t.OnOff[size_t(i)] = 0;
    return t;
}

// Neither those nor the colouring and exclusion steps nor the chains before ALS-XZ
// (indexes 28 to 33).
TechniqueSettings withoutEarlierSteps() {
    TechniqueSettings t = withoutFishColouringAndExclusions();
    for (int i = 28; i <= 33; ++i) t.OnOff[size_t(i)] = 0;
    return t;
}

struct Snapshot {
    std::array<uint16_t, 81> masks{};
    std::array<uint8_t, 81> captions{}, values{};
    explicit Snapshot(const MainBoard& b) : masks(b.CandidateMask), captions(b.Caption), values(b.CellValues) {}
    bool operator==(const Snapshot&) const = default;
};

// Takes every recorded step back, newest first, from the masks the step recorded.
void undoAll(MainBoard& b) {
    for (int n = b.history.StepNumber; n >= 1; --n) {
        const MoveStep& s = b.history.at(n);
        const int cell = s.UndoCell;
        if (s.UndoAction < 0) {
            b.CandidateMask[cell] |= uint16_t(s.UndoCellMask);
            continue;
        }
        ASSERT_GE(s.UndoAction, 1);
        ASSERT_LE(s.UndoAction, 9);
        const uint16_t bit = uint16_t(1u << (s.UndoAction - 1));
        const int row = cell / 9, col = cell % 9, first = 27 * (row / 3) + 3 * (col / 3);
        b.CellValues[cell] = 0;
        b.Caption[cell] = 0;
        b.CandidateMask[cell] = uint16_t(s.UndoCellMask);
        for (int r = 0; r < 9; ++r)
            if (s.UndoColumnMask >> r & 1) b.CandidateMask[9 * r + col] |= bit;
        for (int c = 0; c < 9; ++c)
            if (s.UndoRowMask >> c & 1) b.CandidateMask[9 * row + c] |= bit;
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r)
                if (s.UndoBoxMask >> (3 * c + r) & 1) b.CandidateMask[first + c + 9 * r] |= bit;
    }
    b.history.StepNumber = 0;
}

// A run on a freshly laid-out sudoku, recording the hooks.
struct SolveRun {
    SolveLog log;
    MainBoard b;
    std::vector<std::string> scans;
    std::vector<Snapshot> passStarts;
    AutoSolveResult result;

    explicit SolveRun(const char* givens) {
        b.log = &log;
        b.layOut(parseGrid(givens));
        b.AutoSolveUsed = true;  // as the command sets it before the run
    }
    void go(const TechniqueSettings& t = {}) {
        AutoSolveHooks hooks;
        hooks.scanning = [this](std::string_view s) { scans.emplace_back(s); };
        hooks.passStart = [this] { passStarts.emplace_back(b); };
        result = AutoSolveRun(b, t, hooks);
    }
};

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

TEST(AutoSolve, SolvesWithEveryStepARecordedMove) {
    for (const char* puzzle : {kEasy, kMedium, kHard, kChains, kAlsXz, kOneGuess}) {
        SCOPED_TRACE(puzzle);
        SolveRun run(puzzle);
        const Snapshot opening(run.b);
        run.go();

        EXPECT_EQ(run.result.end, AutoSolveEnd::Solved);
        EXPECT_EQ(run.log.text().rfind("Start Solving\r\n", 0), 0u);
        EXPECT_TRUE(endsWith(run.log.text(), "\r\nSUDOKU SOLVED"));  // the last technique line ends before it
        EXPECT_FALSE(run.b.HintMode);
        EXPECT_FALSE(run.b.NoUndoMode);
        EXPECT_EQ(int(run.passStarts.size()), run.result.passes);

        // Every placement is a move; taking them all back gives the opening board exactly.
        int empty = 0, placed = 0;
        for (int c = 0; c < 81; ++c) empty += opening.values[size_t(c)] == 0;
        for (int n = 1; n <= run.b.history.StepNumber; ++n) placed += run.b.history.at(n).UndoAction > 0;
        EXPECT_EQ(placed, empty);
        EXPECT_EQ(run.b.history.LastStep, run.b.history.StepNumber);
        undoAll(run.b);
        EXPECT_TRUE(Snapshot(run.b) == opening);
    }
    // The chains are applied and logged (on a ladder without the fish, patterns and wings
    // and the colouring and exclusion steps, which would take this sudoku another way).
    SolveRun chains(kChains);
    chains.go(withoutFishColouringAndExclusions());
    EXPECT_EQ(chains.result.end, AutoSolveEnd::Solved);
    EXPECT_NE(chains.log.text().find("\r\nNice Loops: Rule 3 => X-cycle on candidate "), std::string::npos);
    EXPECT_NE(chains.log.text().find("\r\nAIC: Strong discontinuity on candidate "), std::string::npos);
    EXPECT_NE(chains.log.text().find("\r\nAIC: Weak discontinuity on candidate "), std::string::npos);
    // The guess of the one-guess sudoku is placed by bifurcation, its trials left no moves.
    SolveRun guess(kOneGuess);
    guess.go();
    EXPECT_NE(guess.log.text().find("Bifurcation placed candidate "), std::string::npos);
    // ALS-XZ applies its finds and logs their lines; no guess is needed (on a ladder
    // without the fish, patterns and wings, the colouring and exclusion steps and the
    // chains before it, which would take this sudoku another way).
    SolveRun als(kAlsXz);
    als.go(withoutEarlierSteps());
    EXPECT_EQ(als.result.end, AutoSolveEnd::Solved);
    EXPECT_NE(als.log.text().find("\r\nBi-Value type ALSxz: Bi-Value cell="), std::string::npos);
    EXPECT_NE(als.log.text().find("\r\nALSxz: ALS1 cells="), std::string::npos);
    EXPECT_EQ(als.log.text().find("Bifurcation"), std::string::npos);
}

// Autosolves shared sudokus until one writes `piece` to the log: that solve ends solved
// with the right digits, at `minLevel` or above, and every step of it can be taken back.
void expectASolveWrites(const std::string& piece, int minLevel, const TechniqueSettings& t = TechniqueSettings()) {
    SCOPED_TRACE(piece);
    int tried = 0;
    for (const char* file : {"random-2000.txt", "hard-300.txt"}) {
        for (const PuzzleLine& p : readPuzzles(file)) {
            if (++tried > 1500) break;
            SolveRun run(p.puzzle.c_str());
            run.go(t);
            if (run.log.text().find(piece) == std::string::npos) continue;
            EXPECT_EQ(run.result.end, AutoSolveEnd::Solved) << p.puzzle;
            EXPECT_EQ(run.b.CellValues, p.solution) << p.puzzle;
            EXPECT_GE(run.b.LevelReached, minLevel) << p.puzzle;
            MainBoard fresh;
            fresh.layOut(parseGrid(p.puzzle));
            undoAll(run.b);
            EXPECT_TRUE(Snapshot(run.b) == Snapshot(fresh)) << p.puzzle;
            return;
        }
    }
    ADD_FAILURE() << "no shared sudoku's solve writes " << piece;
}

TEST(AutoSolve, AppliesColouringAndExclusionsWithTheirLines) {
    expectASolveWrites("\r\nSimple Colors - Color Trap: Conjugate Chain Cell X1=", 5);
    expectASolveWrites("\r\nSimple Colors - Color Wrap: X1=", 5);
    expectASolveWrites("\r\nMulti Coloring: Single Contradiction in Chains => Candidate ", 6);
    expectASolveWrites("\r\nMulti Coloring: 1st Conjugate Chain End-Cell=", 6);
    // The fish, patterns and wings take the sudokus that need the pair exclusion another way.
    expectASolveWrites("\r\nPair Exclusion: Candidates removed from cell ", 6, withoutFishPatternsAndWings());
    expectASolveWrites("\r\nExtended Aligned Pair Exclusion: Candidates removed from cell ", 6);
    // The chains before it take the sudokus that need the aligned triple exclusion another way.
    expectASolveWrites("\r\nAligned Triple Exclusion: Candidates removed from cell ", 7, withoutChains());
}

// Autosolve applies the fish, the single-digit patterns and the wings, each with its log line.
TEST(AutoSolve, AppliesFishPatternsAndWingsWithTheirLines) {
    struct Case {
        const char* puzzle;
        const char* line;  // the start of the technique's log line
    };
    const Case cases[] = {
        {".......1..63.54..7...7..3......18..5.714.368.6..57......4..7...8..39.24..9.......", "\r\nX-Wing in "},
        {"9..2..67..6...4...5.4....2...6.8..4..49...56..7..5.8...2....4.6...6...9..98..3..2",
         "\r\nTwo String Kite: Base Box="},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.line);
        SolveRun run(tc.puzzle);
        run.go();
        EXPECT_EQ(run.result.end, AutoSolveEnd::Solved);
        EXPECT_NE(run.log.text().find(tc.line), std::string::npos) << run.log.text();
    }
}

TEST(AutoSolve, HaltingTechniqueStopsWithItsFindUnapplied) {
    struct Case {
        const char* puzzle;
        int halt;       // technique index marked to halt
        int technique;  // HintTechnique of the find shown
    };
    const Case cases[] = {
        {kEasy, 3, 2},        // the very first hidden single
        {kHard, 7, 5},        // any of the six subset steps halts on index 7
        {kChains, 28, 28},    // the short Nice Loop
        {kAlsXz, 34, 32},     // ALS-XZ, first with a bi-value cell
        {kOneGuess, 39, 20},  // the guess, found on trial boards that leave no trace
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.halt);
        SolveRun run(tc.puzzle);
        // The Nice Loop's and ALS-XZ's sudoku is taken another way by the steps before them.
        TechniqueSettings t = tc.halt == 34   ? withoutColouringAndExclusions()
                              : tc.halt == 28 ? withoutFishColouringAndExclusions()
                                              : TechniqueSettings();
        t.Halt[size_t(tc.halt)] = 1;
        if (tc.halt == 34)  // the chains before ALS-XZ would find first
            for (int i = 28; i <= 33; ++i) t.OnOff[size_t(i)] = 0;
        run.go(t);

        ASSERT_EQ(run.result.end, AutoSolveEnd::Halted);
        EXPECT_EQ(run.result.haltIndex, tc.halt);
        EXPECT_EQ(run.result.bifurcation, tc.halt == kBifurcationIndex);
        EXPECT_EQ(run.b.hint.HintTechnique, tc.technique);
        EXPECT_TRUE(run.b.HintMode);
        EXPECT_EQ(run.b.NoUndoMode, tc.halt == kBifurcationIndex);
        // The halting pass changed nothing; the passes before it stay applied.
        ASSERT_FALSE(run.passStarts.empty());
        EXPECT_TRUE(Snapshot(run.b) == run.passStarts.back());
        EXPECT_EQ(run.b.history.StepNumber > 0, tc.halt != 3);
        EXPECT_EQ(run.b.history.LastStep, run.b.history.StepNumber);
        EXPECT_FALSE(endsWith(run.log.text(), "SOLVED"));
    }
}

TEST(AutoSolve, UnfinishedBoardEndsNotSolved) {
    SolveRun two(kTwoGuesses);
    two.go();
    EXPECT_EQ(two.result.end, AutoSolveEnd::NotSolved);
    EXPECT_TRUE(endsWith(two.log.text(), "\r\nSUDOKU NOT SOLVED"));
    EXPECT_FALSE(two.b.HintMode);
    EXPECT_FALSE(two.b.NoUndoMode);

    // Every technique from index 8 on switched off: only the ten opening steps are tried,
    // in their fixed order, and a sudoku that needs a guess stays unsolved.
    SolveRun off(kOneGuess);
    TechniqueSettings t;
    for (int i = 8; i <= kBifurcationIndex; ++i) t.OnOff[size_t(i)] = 0;
    off.go(t);
    EXPECT_EQ(off.result.end, AutoSolveEnd::NotSolved);
    const std::vector<std::string> opening = {
        "Scanning for Hidden Single - Please be patient",  "Scanning for Naked Single - Please be patient",
        "Scanning for Pointing Pair - Please be patient",  "Scanning for Box Line Reduction - Please be patient",
        "Scanning for Naked Pair - Please be patient",     "Scanning for Naked Triple - Please be patient",
        "Scanning for Hidden Pair - Please be patient",    "Scanning for Naked Quad - Please be patient",
        "Scanning for Hidden Triple - Please be patient",  "Scanning for Naked Quint - Please be patient",
    };
    ASSERT_GE(off.scans.size(), opening.size());
    EXPECT_EQ(std::vector<std::string>(off.scans.end() - 10, off.scans.end()), opening);
    for (const std::string& s : off.scans) EXPECT_EQ(s.find("Bifurcation"), std::string::npos);
}

TEST(AutoSolve, ScanningTexts) {
    struct Case {
        int index, sub;
        const char* text;
    };
    const Case cases[] = {
        {3, 0, "Scanning for Hidden Single - Please be patient"},
        {7, 3, "Scanning for Hidden Pair - Please be patient"},
        {7, 6, "Scanning for Naked Quint - Please be patient"},
        {16, 0, "Scanning for Simple Coloring - Please be patient"},
        {19, 0, "Scanning for Multi Coloring - Please be patient"},
        {29, 0, "Scanning for Alternating Inference Chains - Please be patient"},
        {39, 0, "Scanning for Bifurcation - Please be patient"},
    };
    for (const Case& c : cases) EXPECT_EQ(AutoSolveScanText(c.index, c.sub), c.text) << c.index << "/" << c.sub;
}

TEST(ScanAnswers, LeadingNumberRoundedHalfToEven) {
    struct Case {
        const char* answer;
        std::optional<int> number;
    };
    const Case cases[] = {
        {"3.5", 4},   {"2.5", 2},     {"7", 7},         {"  9", 9},  {"12abc", 12}, {"abc", 0},
        {"-3", -3},   {"+4", 4},      {".5", 0},        {"1.5e1", 15}, {"2E", 2},   {"-", 0},
        {"32767", 32767}, {"32767.5", std::nullopt}, {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ScanAnswerNumber(c.answer), c.number) << c.answer;

    int v = -1;
    EXPECT_TRUE(ScanAnswerInRange("4.5", 1, 6, v));
    EXPECT_EQ(v, 4);
    for (const char* refused : {"0", "7", "letters", "1e9"}) EXPECT_FALSE(ScanAnswerInRange(refused, 1, 6, v)) << refused;
}

// --- 3D Medusa, Sue-de-Coq and the uniqueness techniques ------------------------------

TEST(AutoSolve, AppliesTheKamikazeStepsWithTheirLines) {
    // Solves of shared sudokus that pass through 3D Medusa, Sue-de-Coq, the unique
    // rectangle and the avoidable rectangle.
    for (const char* head : {"\r\n3D Medusa Rule ", "\r\nSue-De-Coq: Box=", "\r\nUnique Rectangle: ",
                             "\r\nAvoidable Rectangle: "})
        expectASolveWrites(head, 6);
}

TEST(AutoSolve, HaltsOnThreeDMedusaAsAHint) {
    const auto puzzles = kvrtest::readPuzzles("hard-300.txt");
    SolveRun run(puzzles[0].puzzle.c_str());
    // The fish, patterns and wings would take this sudoku another way: off here.
    TechniqueSettings t = withoutFishPatternsAndWings();
    t.Halt[21] = 1;
    run.go(t);
    ASSERT_EQ(run.result.end, AutoSolveEnd::Halted);
    EXPECT_EQ(run.result.haltIndex, 21);
    EXPECT_EQ(run.b.hint.HintTechnique, 34);
    EXPECT_TRUE(Snapshot(run.b) == run.passStarts.back());
}
