// Check All and Check m to n: the counts and reports, the rebuilt collection, the
// prompts, Abort, and failed writes undoing what the run had moved.
#include <map>

#include "checker_fixture.h"

using namespace kvr;
using namespace kvrtest;

namespace {

using B = CheckerModel;

// Sorts the first 200 puzzles of the shared list into levels by their rating with the opening
// steps only, the same techniques the fixture gives the model, so a record's key predicts how a
// run will rate it. Key 0 holds the ones the ladder cannot finish, topped up with those of the
// hardest list that it also cannot finish.
struct Pool {
    std::map<int, std::vector<PuzzleRecord>> byLevel;  // 0 = unsolved
    Pool() {
        const TechniqueSettings t = openingOnly();
        const auto lines = readPuzzles("random-2000.txt");
        for (size_t i = 0; i < 200; ++i) {
            PuzzleRecord r = recordOf(lines[i]);
            // Each record's BestMinutes is its index, so a record that is rewritten in place can
            // be told apart and checked for keeping its own value.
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
        // Starts at Medium and takes a level only when it is strictly larger, so on a tie the
        // lower level wins; levels below 2 (Easy and the unsolved key 0) are never chosen.
        int best = 2;
        for (const auto& [l, v] : byLevel)
            if (l >= 2 && v.size() > byLevel.at(best).size()) best = l;
        return best;
    }
};
// Built once, on the first call, and shared by every test of this file, so the rating of the 200
// puzzles runs once.
const Pool& pool() {
    static const Pool p;
    return p;
}
// Returns n records of a level starting at index from; take(1, 1) and take(1, 1, 1) give two
// different Easy records. A pool too small is reported as a test failure and the result is cut
// short at the end of the level's list.
std::vector<PuzzleRecord> take(int level, size_t n, size_t from = 0) {
    const auto& v = pool().byLevel.at(level);
    EXPECT_GE(v.size(), from + n);
    return {v.begin() + long(from), v.begin() + long(std::min(v.size(), from + n))};
}

// The opening steps only, as in the pool, so each taken record is rated at its pool level during
// the run.
struct CheckerRuns : CheckerFixture {
    CheckerRuns() { techniques = openingOnly(); }
};

}  // namespace

TEST_F(CheckerRuns, MixedFileKeepsItsOwnInOrderAndReportsAllThree) {
    const int L = pool().busiest();
    const auto own = take(L, 5), easy = take(1, 3), hard = take(0, 2);
    // Ten records, five of the file's level, three Easy and two the ladder cannot finish,
    // interleaved so that the order of the five kept ones is tested.
    const std::vector<PuzzleRecord> file = {own[0], easy[0], own[1], hard[0], own[2], easy[1], own[3], hard[1], easy[2], own[4]};
    writeLevel(L, file);
    // Record 9 is shown before the run; after it the level holds five, so its shown number must
    // come down to 5.
    open(L, 9);
    model.checkAll();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"8 sudokus solved, 3 rerated, 5 not rerated. 2 unsolved and "
                                                           "rated as Outlaw! | Sudoku solve report"});
    const auto kept = records(L);
    ASSERT_EQ(kept.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(kept[i].Givens, own[i].Givens);
        EXPECT_EQ(kept[i].BestMinutes, own[i].BestMinutes);
        // The file's own records are written back solved with their BestMinutes kept; Easy ones
        // move to the Easy file and the unfinished ones to Outlaw.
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
        // The Outlaw records are compared with the unique solution found by search, since the
        // ladder left them part-solved.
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
        // Every collection is removed first so no record moved by an earlier case lands in this
        // case's files.
        for (int l = 1; l <= 9; ++l) fs::remove(dir.path / files::collectionName(l));
        writeLevel(c.level, c.file);
        const auto before = fileBytes(dir.path / files::collectionName(c.level));
        open(c.level, 1);
        model.checkAll();
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{c.report}) << c.report;
        // When every record moves out, the level file is gone, the count is 0, the grid shows "0"
        // and Solve is off.
        EXPECT_EQ(fs::exists(dir.path / files::collectionName(c.level)), c.fileLeft) << c.report;
        if (!c.fileLeft) {
            EXPECT_EQ(model.CheckLevelCount, 0);
            EXPECT_EQ(model.label1[0], "0");
            EXPECT_FALSE(model.enabled[B::Solve]);
        }
        // Only for the case reported as "Not one", in the Outlaw file nothing was solved or moved,
        // so the file is byte for byte as written.
        if (c.report.rfind("Not one", 0) == 0) {
            EXPECT_EQ(fileBytes(dir.path / files::collectionName(9)), before);
        }
    }
}

TEST_F(CheckerRuns, CheckSomeAsksTheRangeAndLeavesTheRest) {
    const int L = pool().busiest();
    auto file = take(L, 4);
    // Six records: four of the level with Easy ones at positions 3 and 6.
    file.insert(file.begin() + 2, take(1, 1)[0]);
    file.push_back(take(1, 1, 1)[0]);  // outside the range: stays
    writeLevel(L, file);
    open(L, 1);
    // "0" is refused at the 'from' prompt and "2.5" taken as 2, which sets the 'to' range to 2..6;
    // "1" is refused there and "3.5" taken as 4, since records 2 to 4 make the three the progress
    // maximum shows.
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
    // Of records 2, 3 and 4, the Easy one at 3 is rerated and moved, the two of the level are not.
    EXPECT_EQ(dialogs.messages().back(), "All sudokus solved, 1 rerated, 2 not rerated. | Sudoku solve report");
    auto left = records(L);
    ASSERT_EQ(left.size(), 5u);
    EXPECT_EQ(left[4].Givens, file[5].Givens);
    EXPECT_EQ(left[4].Solution, file[5].Solution);  // untouched
    // Cancel at the second prompt changes nothing.
    dialogs.calls.clear();
    // One answer only: the 'to' prompt finds no answer and is cancelled, and the file stays
    // unchanged.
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
    // Turns on the pause after each solved sudoku, counted by dialogs.pauses.
    model.pacing = true;
    int seen = 0;
    dialogs.onYield = [&] {
        EXPECT_TRUE(model.CheckBusy);
        model.first();  // ignored while busy
        // The yield hook fires several times per record with the same label, so seen makes Abort
        // happen once, during record 2; record 2 is still finished, giving two moved.
        if (model.labelImportProgress == "Checking Sudoku : 2 of 6 from Medium sudokus" && ++seen == 1) model.abort();
    };
    model.checkAll();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"2 sudokus solved and rerated. | Sudoku solve report"});
    EXPECT_EQ(records(1).size(), 2u);
    const auto left = records(2);
    ASSERT_EQ(left.size(), 4u);
    // The four unchecked records stay whole and in their order.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(left[i], easy[i + 2]);
    EXPECT_EQ(dialogs.pauses, 2);  // the pacing pause after each solved sudoku
}

TEST_F(CheckerRuns, FailedRebuildTakesTheMovedRecordsBack) {
    const int L = pool().busiest();
    PuzzleRecord own = take(L, 1)[0];
    // The record of the level already carries its solution, so its write back leaves its bytes as
    // they were.
    countSolutions(own.Givens.data(), 2, own.Solution.data());  // its in-place write changes no byte
    writeLevel(L, {take(1, 1)[0], own, take(1, 1, 1)[0]});
    writeLevel(1, take(1, 1, 5));
    // A folder at this name makes the rewrite of the level file fail, as the expected report
    // shows.
    fs::create_directory(dir.path / ("2" + files::collectionName(L)));
    const fs::path source = dir.path / files::collectionName(L);
    const auto medium = fileBytes(source), easy = fileBytes(dir.path / "Sudoku_Easy.sds");
    open(L, 1);
    model.checkAll();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0],
              "The file " + source.string() + " could not be rewritten; it is left as it was. | File Error");
    // Both the level file and the Easy file, which had received the two Easy records, are back to
    // their bytes before the run, and the count stays 3.
    EXPECT_EQ(fileBytes(source), medium);
    EXPECT_EQ(fileBytes(dir.path / "Sudoku_Easy.sds"), easy);
    EXPECT_EQ(model.CheckLevelCount, 3);
    EXPECT_FALSE(model.CheckBusy);
}

TEST_F(CheckerRuns, FailedAppendEndsTheRunAndKeepsTheRecord) {
    const int L = pool().busiest();
    writeLevel(L, {take(1, 1)[0], take(0, 1)[0], take(1, 1, 1)[0]});
    // A folder named as the Outlaw file makes the append of the unsolved record fail.
    fs::create_directory(dir.path / "Sudoku_Outlaw.sds");
    open(L, 1);
    model.checkAll();
    const auto msgs = dialogs.messages();
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_EQ(msgs[0], "The sudoku could not be added to " + (dir.path / "Sudoku_Outlaw.sds").string() +
                           "; it stays where it is. | File Error");
    // The first Easy record was already moved before the failure and is counted; the run stops at
    // the unsolved one.
    EXPECT_EQ(msgs[1], "1 sudokus solved and rerated. | Sudoku solve report");
    const auto left = records(L);
    ASSERT_EQ(left.size(), 2u);  // the unsolved one and the unchecked one stay
    EXPECT_EQ(left[0].Givens, take(0, 1)[0].Givens);
}

TEST_F(CheckerRuns, LockedLevelIsNotRun) {
    writeLevel(2, take(1, 2));
    // The level opened is the locked one: the run shows one message and the file keeps its bytes.
    model.lockedLevel = 2;
    open(2, 1);
    const auto before = fileBytes(dir.path / "Sudoku_Medium.sds");
    model.checkAll();
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(fileBytes(dir.path / "Sudoku_Medium.sds"), before);
}

// Records that have no unique solution to file (several solutions, none, damaged givens,
// a full grid) stay where they are, as they were, and every report counts them; a report
// never says all were solved when one was left. With the default techniques the ladder
// finishes the record of two solutions (as Kamikaze) and leaves the hardest ones.
TEST(CheckerLeftRecords, ReportsCountTheRecordsLeftInPlace) {
    const auto hardest = readPuzzles("hardest.txt");
    // Records 0 and 2 of the hardest list must stay unfinished with the default techniques, since
    // the 'h' cases rely on it.
    for (size_t h : {0, 2}) ASSERT_EQ(checkerRating(recordOf(hardest[h]), TechniqueSettings{}), 0) << h;
    const PuzzleRecord two = twoSolutionsRatedKamikaze();
    const PuzzleRecord none = noSolution(oneOf(1, 9));
    PuzzleRecord damaged = oneOf(1, 8), full = oneOf(2, 8);
    // Two equal givens in the same row give the damaged record no solution.
    damaged.Givens[0] = damaged.Givens[1] = 5;
    std::array<uint8_t, 81> solution{};
    ASSERT_EQ(countSolutions(full.Givens.data(), 2, solution.data()), 1);
    // Givens replaced by the whole solution: a grid with no empty cell.
    full.Givens = solution;
    // o: one of the file's own level (Hard, or Outlaw), e: rated Easy, h: left unsolved by
    // the ladder, 2: two solutions, n: no solution, d: damaged givens, f: a full grid.
    const std::string leftKinds = "2ndf";
    struct Case {
        int level;
        std::string kinds;
        int m, n;  // Check m to n; 0, 0 for Check All
        std::string report;
    };
    const std::string solve = " | Sudoku solve report";
    const std::vector<Case> cases = {
        {3, "ooo2", 0, 0,
         "3 sudokus solved, but none of them could be rerated. 1 sudokus left in place: no unique solution!"},
        {3, "o2no", 2, 3, "2 sudokus left in place: no unique solution!"},
        {3, "e2eo", 1, 3, "2 sudokus solved and rerated. 1 sudokus left in place: no unique solution!"},
        {3, "eo2", 0, 0, "2 sudokus solved, 1 rerated, 1 not rerated. 1 sudokus left in place: no unique solution!"},
        {3, "eoh2n", 0, 0,
         "2 sudokus solved, 1 rerated, 1 not rerated. 1 unsolved and rated as Outlaw! 2 sudokus left in place: no "
         "unique solution!"},
        {3, "he2", 0, 0,
         "1 sudokus solved and rerated. 1 unsolved and rated as Outlaw! 1 sudokus left in place: no unique solution!"},
        {3, "oh2", 0, 0,
         "1 sudokus solved, but none of them could be rerated. 1 unsolved and rated as Outlaw! 1 sudokus left in "
         "place: no unique solution!"},
        {3, "hn", 0, 0, "1 unsolved and rated as Outlaw! 1 sudokus left in place: no unique solution!"},
        {3, "dfo", 0, 0,
         "1 sudokus solved, but none of them could be rerated. 2 sudokus left in place: no unique solution!"},
        {9, "h2", 0, 0, "Not one sudoku was solved by the program ! 1 sudokus left in place: no unique solution!"},
        {9, "2de", 0, 0, "1 sudokus solved and rerated. 2 sudokus left in place: no unique solution!"},
        // In the Outlaw file a record the ladder leaves is not looked at further.
        {9, "hn", 0, 0, "Not one sudoku was solved by the program !"},
    };
    for (const Case& k : cases) {
        const std::string what = std::to_string(k.level) + " " + k.kinds;
        // A fresh folder, dialog recorder and model per case, with the default techniques.
        TempFolder dir;
        RecordingDialogs dialogs;
        const TechniqueSettings techniques;
        CheckerModel model{dialogs, dir.path, techniques};
        size_t own = 0, easy = 0, unsolved = 0;
        std::vector<PuzzleRecord> file;
        for (const char kind : k.kinds) {
            switch (kind) {
            case 'o': file.push_back(oneOf(k.level, own++)); break;
            case 'e': file.push_back(oneOf(1, easy++)); break;
            // The first 'h' takes hardest record 0, the next record 2, so two 'h' records are
            // distinct.
            case 'h': file.push_back(recordOf(hardest[unsolved++ == 0 ? 0 : 2])); break;
            case '2': file.push_back(two); break;
            case 'n': file.push_back(none); break;
            case 'd': file.push_back(damaged); break;
            case 'f': file.push_back(full); break;
            }
        }
        const fs::path path = dir.path / files::collectionName(k.level);
        ASSERT_TRUE(rebuildRecords<PuzzleRecord>(path, file)) << what;
        // An answer of 1 is queued for openLevel, and its calls are cleared so only the run's
        // report is compared.
        dialogs.inputs = {"1"};
        model.openLevel(k.level);
        dialogs.calls.clear();
        if (k.m == 0) {
            model.checkAll();
        } else {
            dialogs.inputs = {std::to_string(k.m), std::to_string(k.n)};
            model.checkSome();
        }
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{k.report + solve}) << what;

        // What stays, in order: the records outside the range, the file's own (solved in
        // place), those the Outlaw file's ladder leaves, and the records left, untouched.
        std::vector<PuzzleRecord> after;
        PuzzleFile(path).readAll(after);
        size_t at = 0;
        // Walks the written file in order and steps through what is left; for "e2eo" checked 1 to
        // 3, both Easy records go out, leaving the '2' record and the fourth 'o' untouched, so at
        // ends at 2.
        for (size_t i = 0; i < file.size(); ++i) {
            const char kind = k.kinds[i];
            const bool inRange = k.m == 0 || (int(i) + 1 >= k.m && int(i) + 1 <= k.n);
            const bool untouched = !inRange || leftKinds.find(kind) != std::string::npos || kind == 'h';
            // Easy records in range move to the Easy file, and 'h' records leave any file but
            // Outlaw, so neither has a place here.
            if (kind == 'e' && inRange) continue;
            if (kind == 'h' && k.level != 9) continue;
            ASSERT_LT(at, after.size()) << what << " " << i;
            // Records left alone are compared whole; the file's own, solved in place, only by
            // givens since their solution is rewritten.
            if (untouched)
                EXPECT_EQ(after[at], file[i]) << what << " " << i;
            else
                EXPECT_EQ(after[at].Givens, file[i].Givens) << what << " " << i;
            ++at;
        }
        EXPECT_EQ(at, after.size()) << what;
        // The model's count must agree with what was really left in the file.
        EXPECT_EQ(model.CheckLevelCount, int(after.size())) << what;
        // Nothing was filed at the ladder's rating of the record of two solutions.
        EXPECT_FALSE(fs::exists(dir.path / files::collectionName(6))) << what;
    }
}
