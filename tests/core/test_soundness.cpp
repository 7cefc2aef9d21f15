// Soundness of every technique on every board over the shared puzzle lists: no
// step removes a solution digit or places a wrong one, and the three boards make
// the same changes in the same order (the main window and the checker writing the
// same log lines). Then each board's own ladder runs to the end and the three
// agree on the rating.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/geometry.h"
#include "board_fixture.h"
#include "solver/bifurcation.h"
#include "solver/ladders.h"
#include "techniques/singles/singles.h"
#include "puzzle_files.h"

using namespace kvr;
using namespace kvrtest;

namespace {

// Every empty cell still holds its solution digit, every filled cell holds it.
template <class B> bool consistent(const B& b, const std::array<uint8_t, 81>& sol, std::string& why) {
    for (int c = 0; c < 81; ++c) {
        const int v = b.value(c);
        if (v != 0 && v != sol[size_t(c)]) {
            why = "wrong digit " + std::to_string(v) + " at " + cellName(c);
            return false;
        }
        if (v == 0 && !b.hasCandidate(sol[size_t(c)], c)) {
            why = "solution digit " + std::to_string(sol[size_t(c)]) + " removed from " + cellName(c);
            return false;
        }
    }
    return true;
}

std::string tail(const SolveLog& log, size_t from) { return log.text().substr(from); }

// A log line as both boards write it: the checker's unique rectangle type 3 names the
// row of its roof cell after "Type 3 => ", and its Sue-de-Coq row form closes no digit
// group with " ;"; the main window's lines have neither.
std::string commonForm(std::string line, bool checker) {
    const std::string type3 = "Unique Rectangle: Type 3 => ";
    if (checker && line.rfind(type3, 0) == 0 && line.size() > type3.size() + 5 &&
        line.compare(type3.size() + 1, 4, " => ") == 0)
        line.erase(type3.size(), 5);
    if (line.rfind("Sue-De-Coq: Box=", 0) == 0 && line.find(" Row=") != std::string::npos)
        for (size_t at; (at = line.find(" ;")) != std::string::npos;) line.erase(at, 2);
    return line;
}

struct Stats {
    int puzzles = 0, steps = 0, bifurcations = 0;
};

// Applies singles until none is left; returns the number placed. The checker's
// hidden single may take them in another order, but the closure is the same.
template <class B> int singlesClosure(B& b, const std::array<uint8_t, 81>& sol, std::string& why, bool& ok) {
    int n = 0;
    while (HiddenSingle(b) || NakedSingle(b)) {
        ++n;
        if (!consistent(b, sol, why)) {
            ok = false;
            return n;
        }
    }
    return n;
}

// Lockstep run of the steps on the three boards: singles to their closure on each
// board, then every other step on all three at once.
void lockstep(const PuzzleLine& p, Stats& st) {
    ThreeBoards tb(Position::fromGivens(p.puzzle));
    const auto& sm = LogicSteps<MainBoard>();
    const auto& sc = LogicSteps<CheckBoard>();
    const auto& sg = LogicSteps<GenBoard>();
    ASSERT_EQ(sm.size(), sc.size());
    ASSERT_EQ(sm.size(), sg.size());
    std::string why;
    for (int pass = 0; pass < 2000; ++pass) {
        bool ok = true;
        const int nm = singlesClosure(tb.main, p.solution, why, ok);
        ASSERT_TRUE(ok) << p.puzzle << ": " << why << " by a single (main)";
        const int nc = singlesClosure(tb.check, p.solution, why, ok);
        ASSERT_TRUE(ok) << p.puzzle << ": " << why << " by a single (checker)";
        const int ng = singlesClosure(tb.gen, p.solution, why, ok);
        ASSERT_TRUE(ok) << p.puzzle << ": " << why << " by a single (generator)";
        ASSERT_EQ(nm, nc);
        ASSERT_EQ(nm, ng);
        ASSERT_TRUE(tb.sameState()) << p.puzzle << " after singles";
        st.steps += nm;
        bool any = false;
        for (size_t i = 0; i < sm.size(); ++i) {
            if (sm[i].index == 3 || sm[i].index == 4) continue;
            const size_t lm = tb.mainLog.text().size(), lc = tb.checkLog.text().size();
            Outcome om = sm[i].fn(tb.main);
            Outcome oc = sc[i].fn(tb.check);
            Outcome og = sg[i].fn(tb.gen);
            ASSERT_EQ(om.found, oc.found) << p.puzzle << " step " << sm[i].index << "/" << sm[i].sub;
            ASSERT_EQ(om.found, og.found) << p.puzzle << " step " << sm[i].index << "/" << sm[i].sub;
            if (!om.found) continue;
            ++st.steps;
            ASSERT_EQ(om.placed, oc.placed);
            ASSERT_EQ(om.placed, og.placed);
            ASSERT_TRUE(tb.sameState()) << p.puzzle << " step " << sm[i].index;
            ASSERT_EQ(commonForm(tail(tb.mainLog, lm), false), commonForm(tail(tb.checkLog, lc), true));
            ASSERT_TRUE(consistent(tb.main, p.solution, why)) << p.puzzle << ": " << why << " by step "
                                                              << sm[i].index << "/" << sm[i].sub << "\n"
                                                              << tail(tb.mainLog, lm);
            any = true;
            break;
        }
        if (any) continue;
        bool full = true;
        for (int c = 0; c < 81; ++c) full = full && tb.main.value(c) != 0;
        if (full) {
            EXPECT_EQ(valuesOf(tb.main), p.solution);
            break;
        }
        // Nothing else: one guess on the main window and the checker; the generator's
        // copy keeps the whole solved trial board, so compare it with the solution.
        GenBoard g2 = tb.gen;
        const bool fm = Bifurcation(tb.main);
        const bool fc = Bifurcation(tb.check);
        const bool fg = Bifurcation(g2);
        ASSERT_EQ(fm, fc) << p.puzzle;
        ASSERT_EQ(fm, fg) << p.puzzle;
        if (!fm) break;
        ++st.bifurcations;
        ASSERT_EQ(masksOf(tb.main), masksOf(tb.check));
        ASSERT_EQ(valuesOf(tb.main), valuesOf(tb.check));
        ASSERT_TRUE(consistent(tb.main, p.solution, why)) << p.puzzle << ": " << why << " by bifurcation";
        ASSERT_TRUE(g2.full());
        ASSERT_EQ(valuesOf(g2), p.solution);
        // Carry the main board's state over to the generator's, keeping its givens (the
        // avoidable rectangle tells givens from solved cells).
        const auto givens = tb.gen.SolverGivens;
        load(tb.gen, Position{valuesOf(tb.main), masksOf(tb.main)});
        tb.gen.SolverGivens = givens;
    }
}

// Each board's own ladder to the end; the three ratings agree.
void ladders(const PuzzleLine& p) {
    const Position pos = Position::fromGivens(p.puzzle);
    SolveLog mainLog, checkLog;
    MainBoard m;
    m.log = &mainLog;
    load(m, pos);
    const bool solvedMain = SolveSudoku(m);

    CheckBoard c;
    c.log = &checkLog;
    c.CheckRecord.Givens = pos.values;
    c.SetupCandidates();
    const bool solvedCheck = SolveSudoku(c, TechniqueSettings{});

    GenBoard g;
    const int genLevel = SolveSudoku(g, toPuzzle(pos.values));

    ASSERT_EQ(solvedMain, solvedCheck) << p.puzzle;
    std::string why;
    EXPECT_TRUE(consistent(m, p.solution, why)) << p.puzzle << ": " << why;
    EXPECT_TRUE(consistent(c, p.solution, why)) << p.puzzle << ": " << why;
    if (solvedMain) {
        EXPECT_EQ(valuesOf(m), p.solution);
        EXPECT_EQ(valuesOf(c), p.solution);
        // The checker rates the extended aligned pair exclusion one level higher (7).
        int checkerLevel = m.LevelReached;
        if (checkLog.text().find("Extended Aligned Pair Exclusion: ") != std::string::npos)
            checkerLevel = std::max(checkerLevel, 7);
        EXPECT_EQ(c.CheckRatedLevel, checkerLevel) << p.puzzle;
        EXPECT_EQ(genLevel, m.LevelReached) << p.puzzle;
    } else {
        EXPECT_EQ(genLevel, 9) << p.puzzle;
        EXPECT_TRUE(consistent(g, p.solution, why)) << p.puzzle << ": " << why;
    }
}

class Soundness : public ::testing::TestWithParam<const char*> {};

TEST_P(Soundness, EveryStepOnEveryBoard) {
    const auto puzzles = readPuzzles(GetParam());
    ASSERT_FALSE(puzzles.empty());
    Stats st;
    for (const auto& p : puzzles) {
        ++st.puzzles;
        lockstep(p, st);
        if (HasFatalFailure()) return;
        ladders(p);
        if (HasFatalFailure()) return;
    }
    RecordProperty("steps", st.steps);
    RecordProperty("bifurcations", st.bifurcations);
}

INSTANTIATE_TEST_SUITE_P(SharedData, Soundness,
                         ::testing::Values("random-2000.txt", "hard-300.txt", "hardest.txt"),
                         [](const auto& info) {
                             std::string n = info.param;
                             return n.substr(0, n.find('-') == std::string::npos ? n.find('.') : n.find('-'));
                         });

}  // namespace
