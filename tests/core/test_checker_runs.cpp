// Check All and Check m to n: the counts and reports, the rebuilt collection, the
// prompts, Abort, and failed writes undoing what the run had moved.
#include <map>

#include "checker_fixture.h"

using namespace kvr;
using namespace kvrtest;

namespace {

using B = CheckerModel;

struct Pool {
    std::map<int, std::vector<PuzzleRecord>> byLevel;  // 0 = unsolved
    Pool() {
        const TechniqueSettings t = openingOnly();
        const auto lines = readPuzzles("random-2000.txt");
        for (size_t i = 0; i < 200; ++i) {
            PuzzleRecord r = recordOf(lines[i]);
            r.BestMinutes = int(i);
            byLevel[checkerRating(r, t)].push_back(r);
        }
        for (const auto& h : readPuzzles("hardest.txt")) {
            PuzzleRecord r = recordOf(h);
            if (checkerRating(r, t) == 0) byLevel[0].push_back(r);
        }
    }
    // The level other than Easy with the most puzzles.
    int busiest() const {
        int best = 2;
        for (const auto& [l, v] : byLevel)
            if (l >= 2 && v.size() > byLevel.at(best).size()) best = l;
        return best;
    }
};
const Pool& pool() {
    static const Pool p;
    return p;
}
std::vector<PuzzleRecord> take(int level, size_t n, size_t from = 0) {
    const auto& v = pool().byLevel.at(level);
    EXPECT_GE(v.size(), from + n);
    return {v.begin() + long(from), v.begin() + long(std::min(v.size(), from + n))};
}

struct CheckerRuns : CheckerFixture {
    CheckerRuns() { techniques = openingOnly(); }
};

}  // namespace

TEST_F(CheckerRuns, MixedFileKeepsItsOwnInOrderAndReportsAllThree) {
    const int L = pool().busiest();
    const auto own = take(L, 5), easy = take(1, 3), hard = take(0, 2);
    const std::vector<PuzzleRecord> file = {own[0], easy[0], own[1], hard[0], own[2], easy[1], own[3], hard[1], easy[2], own[4]};
    writeLevel(L, file);
    open(L, 9);
    model.checkAll();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"8 sudokus solved, 3 rerated, 5 not rerated. 2 unsolved and "
                                                           "rated as Outlaw! | Sudoku solve report"});
    const auto kept = records(L);
    ASSERT_EQ(kept.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(kept[i].Givens, own[i].Givens);
        EXPECT_EQ(kept[i].BestMinutes, own[i].BestMinutes);
        EXPECT_NE(kept[i].Solution[0], 0);  // solved and rewritten
    }
    const auto e = records(1);
    ASSERT_EQ(e.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(e[i].Givens, easy[i].Givens);
    const auto o = records(9);
    ASSERT_EQ(o.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(o[i].Givens, hard[i].Givens);
        std::array<uint8_t, 81> full{};
        ASSERT_EQ(countSolutions(hard[i].Givens.data(), 2, full.data()), 1);
        EXPECT_EQ(o[i].Solution, full);  // the whole solution, never a partial grid
    }
    EXPECT_EQ(model.CheckLevelCount, 5);
    EXPECT_EQ(model.CheckNumber[size_t(L)], 5);  // 9 lowered to the new count
    EXPECT_EQ(model.CheckNumber[1], 3);
    EXPECT_EQ(model.CheckNumber[9], 2);
    EXPECT_FALSE(model.CheckBusy);
    EXPECT_FALSE(model.Checking);
    EXPECT_FALSE(model.panelVisible);
    EXPECT_EQ(model.labelImportProgress, "Checking Sudoku : 10 of 10 from " + files::levelName(L) + " sudokus");
    EXPECT_EQ(model.label4, "Checking :");
    EXPECT_EQ(dialogs.pauses, 0);  // no pacing by default
}

TEST_F(CheckerRuns, ReportsByOutcome) {
    const int L = pool().busiest();
    struct Case {
        std::vector<PuzzleRecord> file;
        int level;
        std::string report;
        bool fileLeft;
    };
    const std::vector<Case> cases = {
        {take(L, 3), L, "All sudokus solved, but none of them could be rerated ! | sudoku solve report", true},
        {take(1, 3), L, "All sudokus solved and rerated ! | Sudoku solve report", false},
        {take(0, 2), L, "No sudokus solved, all rerated as Outlaw ! | Sudoku solve report", false},
        {{take(1, 1)[0], take(0, 1)[0]}, L, "1 sudokus solved and rerated. 1 unsolved and rated as Outlaw! | Sudoku solve report", false},
        {{take(1, 1)[0], take(L, 1)[0]}, L, "All sudokus solved, 1 rerated, 1 not rerated. | Sudoku solve report", true},
        {{take(L, 1)[0], take(0, 1)[0]}, L, "1 sudokus solved, but none of them could be rerated. 1 unsolved and rated as Outlaw! | Sudoku solve report", true},
        {take(0, 2), 9, "Not one sudoku was solved by the program ! | Sudoku solve report", true},
        {{take(0, 1)[0], take(1, 1)[0], take(0, 1, 1)[0]}, 9, "1 sudokus solved and rerated. | Sudoku solve report", true},
        {{take(L, 1)[0], take(0, 1)[0], take(0, 1, 1)[0]}, 9, "1 sudokus solved and rerated. | Sudoku solve report", true},
    };
    for (const auto& c : cases) {
        for (int l = 1; l <= 9; ++l) fs::remove(dir.path / files::collectionName(l));
        writeLevel(c.level, c.file);
        const auto before = fileBytes(dir.path / files::collectionName(c.level));
        open(c.level, 1);
        model.checkAll();
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{c.report}) << c.report;
        EXPECT_EQ(fs::exists(dir.path / files::collectionName(c.level)), c.fileLeft) << c.report;
        if (!c.fileLeft) {
            EXPECT_EQ(model.CheckLevelCount, 0);
            EXPECT_EQ(model.label1[0], "0");
            EXPECT_FALSE(model.enabled[B::Solve]);
        }
        if (c.report.rfind("Not one", 0) == 0) {
            EXPECT_EQ(fileBytes(dir.path / files::collectionName(9)), before);
        }
    }
}

TEST_F(CheckerRuns, CheckSomeAsksTheRangeAndLeavesTheRest) {
    const int L = pool().busiest();
    auto file = take(L, 4);
    file.insert(file.begin() + 2, take(1, 1)[0]);
    file.push_back(take(1, 1, 1)[0]);  // outside the range: stays
    writeLevel(L, file);
    open(L, 1);
    dialogs.inputs = {"0", "2.5", "1", "3.5"};
    model.checkSome();
    std::vector<std::string> prompts;
    for (const auto& c : dialogs.calls)
        if (c.kind == "input") prompts.push_back(c.text + " " + c.title);
    EXPECT_EQ(prompts, (std::vector<std::string>{"Enter a value between 1 and 6 [1] Check 'from' number",
                                                 "Enter a value between 1 and 6 [1] Check 'from' number",
                                                 "Enter a value between 2 and 6 [2] Check 'to' number",
                                                 "Enter a value between 2 and 6 [2] Check 'to' number"}));
    EXPECT_EQ(model.progress1Max, 3);
    EXPECT_EQ(model.labelImportProgress, "Checking Sudoku 4 from " + files::levelName(L) + " sudokus");
    EXPECT_EQ(dialogs.messages().back(), "All sudokus solved, 1 rerated, 2 not rerated. | Sudoku solve report");
    auto left = records(L);
    ASSERT_EQ(left.size(), 5u);
    EXPECT_EQ(left[4].Givens, file[5].Givens);
    EXPECT_EQ(left[4].Solution, file[5].Solution);  // untouched
    // Cancel at the second prompt changes nothing.
    dialogs.calls.clear();
    dialogs.inputs = {"2"};
    const auto before = fileBytes(dir.path / files::collectionName(L));
    model.checkSome();
    EXPECT_EQ(fileBytes(dir.path / files::collectionName(L)), before);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(CheckerRuns, AbortStopsAfterTheRecordInHand) {
    const auto easy = take(1, 6);
    writeLevel(2, easy);
    open(2, 1);
    model.pacing = true;
    int seen = 0;
    dialogs.onYield = [&] {
        EXPECT_TRUE(model.CheckBusy);
        model.first();  // ignored while busy
        if (model.labelImportProgress == "Checking Sudoku : 2 of 6 from Medium sudokus" && ++seen == 1) model.abort();
    };
    model.checkAll();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"2 sudokus solved and rerated. | Sudoku solve report"});
    EXPECT_EQ(records(1).size(), 2u);
    const auto left = records(2);
    ASSERT_EQ(left.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(left[i], easy[i + 2]);
    EXPECT_EQ(dialogs.pauses, 2);  // the pacing pause after each solved sudoku
}

TEST_F(CheckerRuns, FailedRebuildTakesTheMovedRecordsBack) {
    const int L = pool().busiest();
    PuzzleRecord own = take(L, 1)[0];
    countSolutions(own.Givens.data(), 2, own.Solution.data());  // its in-place write changes no byte
    writeLevel(L, {take(1, 1)[0], own, take(1, 1, 1)[0]});
    writeLevel(1, take(1, 1, 5));
    fs::create_directory(dir.path / ("2" + files::collectionName(L)));
    const fs::path source = dir.path / files::collectionName(L);
    const auto medium = fileBytes(source), easy = fileBytes(dir.path / "Sudoku_Easy.sds");
    open(L, 1);
    model.checkAll();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0],
              "The file " + source.string() + " could not be rewritten; it is left as it was. | File Error");
    EXPECT_EQ(fileBytes(source), medium);
    EXPECT_EQ(fileBytes(dir.path / "Sudoku_Easy.sds"), easy);
    EXPECT_EQ(model.CheckLevelCount, 3);
    EXPECT_FALSE(model.CheckBusy);
}

TEST_F(CheckerRuns, FailedAppendEndsTheRunAndKeepsTheRecord) {
    const int L = pool().busiest();
    writeLevel(L, {take(1, 1)[0], take(0, 1)[0], take(1, 1, 1)[0]});
    fs::create_directory(dir.path / "Sudoku_Outlaw.sds");
    open(L, 1);
    model.checkAll();
    const auto msgs = dialogs.messages();
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_EQ(msgs[0], "The sudoku could not be added to " + (dir.path / "Sudoku_Outlaw.sds").string() +
                           "; it stays where it is. | File Error");
    EXPECT_EQ(msgs[1], "1 sudokus solved and rerated. | Sudoku solve report");
    const auto left = records(L);
    ASSERT_EQ(left.size(), 2u);  // the unsolved one and the unchecked one stay
    EXPECT_EQ(left[0].Givens, take(0, 1)[0].Givens);
}

TEST_F(CheckerRuns, LockedLevelIsNotRun) {
    writeLevel(2, take(1, 2));
    model.lockedLevel = 2;
    open(2, 1);
    const auto before = fileBytes(dir.path / "Sudoku_Medium.sds");
    model.checkAll();
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(fileBytes(dir.path / "Sudoku_Medium.sds"), before);
}
