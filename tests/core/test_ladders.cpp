// The rating ladders of the three boards and bifurcation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/geometry.h"
#include "board_fixture.h"
#include "solver/bifurcation.h"
#include "solver/ladders.h"
#include "solver/step_table.h"
#include <algorithm>

using namespace kvr;
using namespace kvrtest;

namespace {

struct RecordingMainHost : MainHost {
    std::vector<std::string> messages, hintTexts;
    int beeps = 0;
    void setTextHint(const std::string& t) override {
        hintTexts.push_back(t);
        MainHost::setTextHint(t);
    }
    void beep() override { ++beeps; }
    void message(const std::string& text, const std::string& title) override { messages.push_back(title + "|" + text); }
};

struct RecordingCheckerHost : CheckerHost {
    std::vector<std::string> labels, messages;
    int beeps = 0, pauses = 0, progressMax = -1, progressValue = -1;
    void setLabelSolvingLevel(const std::string& t) override {
        labels.push_back(t);
        CheckerHost::setLabelSolvingLevel(t);
    }
    void setProgressMax(int m) override { progressMax = m; }
    void setProgressValue(int v) override { progressValue = v; }
    void beep() override { ++beeps; }
    void pause(int ms) override { pauses += ms; }
    void message(const std::string& text, const std::string& title) override { messages.push_back(title + "|" + text); }
};

// Puzzles of the shared lists, by the hardest step they need.
const char* const kEasy = "....13....3.....4.1.2..863.6.....514.5.....7.278.....6.671..2.9.2.....6....82....";
const char* const kMedium = "....34..7..9..51.6..8.....3....8.....53...67.....1....9.....3..8.42..5..2..45....";
const char* const kHard = "..7..461.42..6..7.........9.....79..1..5.9..3..54.....7.........5..9..61.916..8..";
// The two-guess sudoku with one more given: one guess finishes it.
const char* const kOneGuess = ".254.37.........32........4.4.2...7.8...5.........1...5.....9...3.9....7..1..86..";
const char* const kTwoGuesses = ".2.4.37.........32........4.4.2...7.8...5.........1...5.....9...3.9....7..1..86..";

struct RatingCase {
    const char* puzzle;
    int level;  // 9: not solved
    const char* closing;
};
const RatingCase kRatings[] = {
    {kEasy, 1, "Sudoku solved|Sudoku solved and rated as Easy"},
    {kMedium, 2, "Sudoku solved|Sudoku solved and rated as Medium"},
    {kHard, 3, "Sudoku solved|Sudoku solved and rated as Hard"},
    {kOneGuess, 8, "Sudoku solved|Sudoku solved and rated as Mayhem"},
    {kTwoGuesses, 9, nullptr},
};

TEST(Ladders, ThreeLaddersRateAlike) {
    for (const auto& rc : kRatings) {
        SCOPED_TRACE(rc.puzzle);
        const Position pos = Position::fromGivens(rc.puzzle);

        SolveLog log;
        RecordingMainHost mh;
        mh.setTextHint("before");
        mh.hintTexts.clear();
        MainBoard m;
        m.log = &log;
        m.host = &mh;
        m.ValidateBusy = true;
        load(m, pos);
        EXPECT_EQ(SolveSudoku(m), rc.level < 9);
        EXPECT_EQ(mh.textHint(), "before");
        EXPECT_EQ(mh.hintTexts.front(), "Validating User Made Sudoku. Please be patient, this may take a while...");
        if (rc.level < 9) {
            EXPECT_EQ(m.LevelReached, rc.level);
            ASSERT_EQ(mh.messages.size(), 1u);
            EXPECT_EQ(mh.messages[0], rc.closing);
            EXPECT_EQ(mh.beeps, 1);
        } else {
            EXPECT_TRUE(mh.messages.empty());
            EXPECT_EQ(mh.beeps, 0);
        }

        SolveLog clog;
        RecordingCheckerHost ch;
        CheckBoard c;
        c.log = &clog;
        c.host = &ch;
        c.CheckRecord.Givens = pos.values;
        c.SetupCandidates();
        EXPECT_EQ(SolveSudoku(c, TechniqueSettings{}), rc.level < 9);
        EXPECT_EQ(clog.text().rfind("Start Solving\r\n", 0), 0u);
        if (rc.level < 9) {
            EXPECT_EQ(c.CheckRatedLevel, rc.level);
            ASSERT_EQ(ch.messages.size(), 1u);
            EXPECT_EQ(ch.messages[0], rc.closing);
            EXPECT_EQ(c.CheckWorkGrid, m.CellValues);
        }
        EXPECT_TRUE(ch.labels.empty());  // a single Check leaves the label alone

        GenBoard g;
        EXPECT_EQ(SolveSudoku(g, toPuzzle(pos.values)), rc.level);
    }
}

TEST(Ladders, GeneratorReturnsZeroWhenHalted) {
    struct Ctx {
        bool halt = false;
        int yields = 0;
    } ctx;
    GenBoard g;
    g.halt = &ctx.halt;
    g.yieldCtx = &ctx;
    g.yieldFn = [](void* p) {
        auto* c = static_cast<Ctx*>(p);
        ++c->yields;
        if (c->yields == 3) c->halt = true;  // the Halt button pressed during the third pass
    };
    EXPECT_EQ(SolveSudoku(g, toPuzzle(parseGrid(kEasy))), 0);
    EXPECT_EQ(ctx.yields, 3);
    // A puzzle without empty cells is rated Easy at once.
    std::array<int16_t, 81> full{};
    const char* sol = "586413927739265148142978635693782514451639872278541396367154289825397461914826753";
    for (int i = 0; i < 81; ++i) full[size_t(i)] = int16_t(sol[i] - '0');
    ctx = {};
    EXPECT_EQ(SolveSudoku(g, full), 1);
    EXPECT_EQ(ctx.yields, 0);
}

TEST(Ladders, CheckerFollowsTheTechniqueManager) {
    const Position pos = Position::fromGivens(kOneGuess);
    auto rate = [&](const TechniqueSettings& t, RecordingCheckerHost& h, bool checking, bool importing) {
        CheckBoard c;
        SolveLog log;
        c.log = &log;
        c.host = &h;
        c.Checking = checking;
        c.Importing = importing;
        c.CheckRecord.Givens = pos.values;
        c.SetupCandidates();
        return std::pair(SolveSudoku(c, t), c.CheckRatedLevel);
    };
    TechniqueSettings off;
    off.OnOff[kBifurcationIndex] = 0;
    RecordingCheckerHost h1;
    EXPECT_FALSE(rate(off, h1, false, false).first);  // bifurcation switched off: unsolved, silent
    EXPECT_TRUE(h1.messages.empty());
    EXPECT_EQ(h1.beeps, 0);

    // Validation ignores the switches.
    MainBoard m;
    load(m, pos);
    EXPECT_TRUE(SolveSudoku(m));
    EXPECT_EQ(m.LevelReached, 8);

    // During Check All: label texts and a pause instead of the message.
    RecordingCheckerHost h2;
    h2.setLabelSolvingLevel("previous");
    h2.labels.clear();
    EXPECT_EQ(rate(TechniqueSettings{}, h2, true, false), std::pair(true, 8));
    EXPECT_EQ(h2.labels.front(), "previous - Scanning for Hidden Single");
    EXPECT_NE(std::find(h2.labels.begin(), h2.labels.end(),
                        "Solving Sudoku : Rated Easy or higher - Scanning for Naked Single"),
              h2.labels.end());
    EXPECT_NE(std::find_if(h2.labels.begin(), h2.labels.end(),
                           [](const std::string& l) {
                               return l.rfind("Solving Sudoku : Rated ", 0) == 0 &&
                                      l.find(" or higher - Scanning for Bifurcation") != std::string::npos;
                           }),
              h2.labels.end());
    EXPECT_EQ(h2.pauses, 300);
    EXPECT_EQ(h2.beeps, 1);
    EXPECT_TRUE(h2.messages.empty());
    int empty = 0;
    for (auto v : pos.values) empty += v == 0;
    EXPECT_EQ(h2.progressMax, empty);
    EXPECT_GT(h2.progressValue, 0);

    // During an import: its own label texts, no beep, no message.
    RecordingCheckerHost h3;
    EXPECT_TRUE(rate(TechniqueSettings{}, h3, false, true).first);
    EXPECT_NE(std::find(h3.labels.begin(), h3.labels.end(),
                        "Solving Imported Sudoku : Rated Easy or higher - Scanning for Pointing Pair"),
              h3.labels.end());
    EXPECT_EQ(h3.beeps, 0);
    EXPECT_TRUE(h3.messages.empty());
}

TEST(Ladders, ContradictionEndsValidationAtOnce) {
    Position pos = Position::fromGivens(kEasy);
    pos.masks[0] = 0;  // A1 empty without candidates
    RecordingMainHost mh;
    mh.setTextHint("kept");
    MainBoard m;
    m.host = &mh;
    load(m, pos);
    EXPECT_FALSE(SolveSudoku(m));
    EXPECT_EQ(mh.textHint(), "kept");
    EXPECT_TRUE(mh.messages.empty());
    EXPECT_EQ(mh.beeps, 0);
}

// A board with two bi-value cells, A1 {4,7} and J9 {2,4}, and nothing else that
// leads anywhere: every trial gets stuck.
Position twoBivalueCells() {
    Position p;
    p.masks.fill(511);
    p.only(0, "47").only(80, "24");
    return p;
}

TEST(Bifurcation, GuessOrderIsDigitThenCell) {
    SolveLog log;
    MainBoard m;
    m.log = &log;
    load(m, twoBivalueCells());
    EXPECT_FALSE(Bifurcation(m));
    std::vector<std::string> attempts;
    const std::string& t = log.text();
    for (size_t at = t.find("Bifurcation attempt: "); at != std::string::npos;
         at = t.find("Bifurcation attempt: ", at + 1))
        attempts.push_back(t.substr(at, t.find("\r\n", at) - at));
    EXPECT_EQ(attempts, (std::vector<std::string>{"Bifurcation attempt: placed candidate 2 at cell J9",
                                                  "Bifurcation attempt: placed candidate 4 at cell A1",
                                                  "Bifurcation attempt: placed candidate 4 at cell J9",
                                                  "Bifurcation attempt: placed candidate 7 at cell A1"}));
    EXPECT_EQ(t.find("\r\nBifurcation attempt: placed candidate 2 at cell J9\r\n"), 0u);
    EXPECT_NE(t.find("Current Bifurcation attempt failed: more than one Bifurcation needed\r\n"), std::string::npos);

    SolveLog clog;
    CheckBoard c;
    c.log = &clog;
    load(c, twoBivalueCells());
    EXPECT_FALSE(Bifurcation(c));
    EXPECT_NE(clog.text().find("Bifurcation failed: more than one Bifurcation needed\r\n"), std::string::npos);
    EXPECT_EQ(masksOf(c), masksOf(m));
}

TEST(Bifurcation, FailedTrialsLeaveBoardAndHistoryAsBefore) {
    // The autosolver's board: placements are recorded, but no trial step may remain.
    MainBoard m;
    load(m, twoBivalueCells());
    m.AutoSolveUsed = true;
    m.placeDigitRecorded(5, 40);  // one real step before the guess
    const MainBoard before = m;
    EXPECT_FALSE(Bifurcation(m));
    EXPECT_EQ(m.CandidateMask, before.CandidateMask);
    EXPECT_EQ(m.CellValues, before.CellValues);
    EXPECT_EQ(m.Caption, before.Caption);
    EXPECT_TRUE(m.history == before.history);

    CheckBoard c;
    load(c, twoBivalueCells());
    const CheckBoard cb = c;
    EXPECT_FALSE(Bifurcation(c));
    EXPECT_EQ(c.cand, cb.cand);
    EXPECT_EQ(c.CheckWorkGrid, cb.CheckWorkGrid);

    GenBoard g;
    load(g, twoBivalueCells());
    const GenBoard gb = g;
    EXPECT_FALSE(Bifurcation(g));
    EXPECT_EQ(g.SolverMask, gb.SolverMask);
    EXPECT_EQ(g.SolverValue, gb.SolverValue);
}

// Runs the logic steps on a board until only a guess is left; returns the finds made.
template <class B> int solveUntilGuess(B& b) {
    int finds = 0;
    for (bool again = true; again;) {
        again = false;
        for (const auto& s : LogicSteps<B>())
            if (s.fn(b).found) {
                again = true;
                ++finds;
                break;
            }
    }
    return finds;
}

// A yield hook of the generator's board that counts and sets HaltGenerator at one yield.
struct HaltAtYield {
    bool halt = false;
    int yields = 0, haltAt = 0;
    void attach(GenBoard& g) {
        g.halt = &halt;
        g.yieldCtx = this;
        g.yieldFn = [](void* p) {
            auto* h = static_cast<HaltAtYield*>(p);
            if (++h->yields == h->haltAt) h->halt = true;
        };
    }
};

// The yields of the finders that search inside the first pass of the first trial of a
// generator's board that needs a guess (the alternating inference chains yield once per
// pass of their search): the guess order of bifurcation, one ladder pass.
int finderYieldsOfFirstTrialPass(GenBoard g) {
    for (int d = 1; d <= 9; ++d)
        for (int c = 0; c < 81; ++c)
            if (BitCount[g.SolverMask[size_t(c)]] == 2 && g.hasCandidate(d, c)) {
                HaltAtYield count;
                count.attach(g);
                g.placeDigit(d, c);
                climb<GenBoard>(LadderOrder::Index, nullptr, nullptr,
                                [&](const Rung<GenBoard>& r) { return r.fn(g).found; });
                return count.yields;
            }
    return 0;
}

struct CountingCheckerHost : CheckerHost {
    int yields = 0;
    void yield() override { ++yields; }
};

TEST(Bifurcation, EachBoardYieldsAndRestoresItsOwnWay) {
    // Without a bi-value cell nothing is tried; only the checker's guess loop yields,
    // once for every digit and cell it visits.
    const Position none = Position::fromGivens(std::string(81, '.'));
    CountingCheckerHost counting;
    SolveLog clog;
    CheckBoard c;
    c.log = &clog;
    c.host = &counting;
    load(c, none);
    EXPECT_FALSE(Bifurcation(c));
    EXPECT_EQ(counting.yields, 9 * 81);
    EXPECT_EQ(clog.text(), "");
    struct CountingMainHost : MainHost {
        int yields = 0;
        void yield() override { ++yields; }
    } mainHost;
    MainBoard m;
    m.host = &mainHost;
    load(m, none);
    EXPECT_FALSE(Bifurcation(m));
    EXPECT_EQ(mainHost.yields, 0);

    // The checker's restore shows every cell it empties as "0" again.
    CheckBoard two;
    two.log = &clog;
    load(two, twoBivalueCells());
    EXPECT_FALSE(Bifurcation(two));
    EXPECT_EQ(two.Label2, (std::array<uint8_t, 81>{}));
    EXPECT_EQ(two.CheckWorkGrid, (std::array<uint8_t, 81>{}));

    // A halt seen by the generator's trial gives up at once, leaving the trial board as it is.
    GenBoard g;
    load(g, Position::fromGivens(kOneGuess));
    solveUntilGuess(g);
    const GenBoard stuck = g;
    HaltAtYield h;
    h.haltAt = 1;  // during the first pass of the first trial
    h.attach(g);
    EXPECT_FALSE(Bifurcation(g));
    // No further pass and no further guess: the trial's own yield and those of its first pass.
    EXPECT_EQ(h.yields, 1 + finderYieldsOfFirstTrialPass(stuck));
    EXPECT_NE(g.SolverValue, stuck.SolverValue);  // not restored
}

TEST(Ladders, GeneratorRatesOutlawWhenTheHaltComesInsideBifurcation) {
    // The ladder yields once per pass: `finds` passes that find, one that reaches the guess;
    // the finders that search yield inside those passes as well.
    GenBoard probe;
    probe.load(toPuzzle(parseGrid(kOneGuess)));
    HaltAtYield counting;
    counting.attach(probe);
    const int finds = solveUntilGuess(probe);
    const int finderYields = counting.yields;
    GenBoard g;
    HaltAtYield h;
    h.haltAt = finds + finderYields + 2;  // the first yield of the first trial
    h.attach(g);
    EXPECT_EQ(SolveSudoku(g, toPuzzle(parseGrid(kOneGuess))), 9);
    EXPECT_EQ(h.yields, h.haltAt + finderYieldsOfFirstTrialPass(probe));
}

TEST(Bifurcation, SuccessPlacesTheGuessOnlyAndKeepsOneStep) {
    SolveLog log;
    MainBoard m;
    m.log = &log;
    load(m, Position::fromGivens(kOneGuess));
    solveUntilGuess(m);
    m.AutoSolveUsed = true;
    const MainBoard before = m;
    const size_t logBefore = log.text().size();
    ASSERT_TRUE(Bifurcation(m));
    EXPECT_EQ(m.LevelReached, 8);
    // Exactly one cell more than before, placed with one recorded step.
    int added = 0, cell = -1;
    for (int c = 0; c < 81; ++c)
        if (m.CellValues[c] != before.CellValues[c]) ++added, cell = c;
    ASSERT_EQ(added, 1);
    EXPECT_EQ(m.history.StepNumber, before.history.StepNumber + 1);
    EXPECT_EQ(m.history.at(m.history.StepNumber).UndoCell, cell);
    const std::string tail = log.text().substr(logBefore);
    EXPECT_NE(tail.find("Bifurcation placed candidate " + std::to_string(m.CellValues[cell]) + " at cell " +
                        cellName(cell) + "\r\n"),
              std::string::npos);
}

TEST(Bifurcation, HintModeRecordsTheGuessAndChangesNothing) {
    SolveLog log;
    MainBoard m;
    m.log = &log;
    load(m, Position::fromGivens(kOneGuess));
    solveUntilGuess(m);
    m.hint.HintKind = 77;
    m.HintMode = m.NoUndoMode = true;
    const MainBoard before = m;
    const size_t logBefore = log.text().size();
    ASSERT_TRUE(Bifurcation(m));
    EXPECT_TRUE(m.HintMode);
    EXPECT_EQ(m.CandidateMask, before.CandidateMask);
    EXPECT_EQ(m.CellValues, before.CellValues);
    EXPECT_TRUE(m.history == before.history);
    EXPECT_EQ(m.hint.HintTechnique, 20);
    EXPECT_EQ(m.hint.HintKind, 77);
    EXPECT_GE(m.hint.HintNumber, 1);
    EXPECT_EQ(m.CandidateMask[m.hint.HintCell] >> (m.hint.HintNumber - 1) & 1, 1);
    EXPECT_GT(log.text().size(), logBefore);  // the trials' lines stay in the log
    EXPECT_EQ(log.text().find("Bifurcation placed", logBefore), std::string::npos);
}

}  // namespace

namespace {

TEST(Bifurcation, HintModeAloneStillEndsAndChangesNothing) {
    // A caller that sets hint mode but forgets NoUndoMode gets the hint, not an endless trial.
    MainBoard m;
    load(m, Position::fromGivens(kOneGuess));
    solveUntilGuess(m);
    m.HintMode = true;
    const MainBoard before = m;
    ASSERT_TRUE(Bifurcation(m));
    EXPECT_TRUE(m.HintMode);
    EXPECT_FALSE(m.NoUndoMode);
    EXPECT_EQ(m.CandidateMask, before.CandidateMask);
    EXPECT_EQ(m.CellValues, before.CellValues);
    EXPECT_TRUE(m.history == before.history);
    EXPECT_EQ(m.hint.HintTechnique, 20);
}

}  // namespace

namespace {

TEST(Bifurcation, FailedTrialsKeepTheRedoTail) {
    // Two recorded steps, the second undone: its redo entry must survive the trials.
    MainBoard m;
    load(m, twoBivalueCells());
    m.placeDigitRecorded(5, 40);
    m.placeDigitRecorded(6, 30);
    m.history.StepNumber = 1;
    m.history.commands.redo = true;
    m.AutoSolveUsed = true;
    const MoveHistory before = m.history;
    EXPECT_FALSE(Bifurcation(m));
    EXPECT_TRUE(m.history == before);
    EXPECT_EQ(m.history.at(2), before.at(2));
}

}  // namespace
