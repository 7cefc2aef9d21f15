// Checking one sudoku: written back in place, moved to the file of its level, filed as
// Outlaw with its whole solution, and every failed write leaving the files as they were.
#include <functional>

#include "checker_fixture.h"

using namespace kvr;
using namespace kvrtest;

namespace {

using B = CheckerModel;

std::array<uint8_t, 81> solutionOf(const PuzzleRecord& r) {
    std::array<uint8_t, 81> s{};
    countSolutions(r.Givens.data(), 2, s.data());
    return s;
}

}  // namespace

using CheckerCheck = CheckerFixture;

TEST_F(CheckerCheck, RatedAtItsOwnLevelIsWrittenBackInPlace) {
    const std::vector<PuzzleRecord> hard = {oneOf(2, 0), oneOf(2, 1), oneOf(2, 2)};
    writeLevel(2, hard);
    open(2, 2);
    model.checkOne();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Sudoku solved and rated as Medium | Sudoku solved"});
    auto after = records(2);
    ASSERT_EQ(after.size(), 3u);
    PuzzleRecord expected = hard[1];
    expected.Solution = solutionOf(hard[1]);
    EXPECT_EQ(after[1], expected);  // best time kept, givens kept
    EXPECT_EQ(after[0], hard[0]);
    EXPECT_EQ(model.CheckLevelCount, 3);
    EXPECT_EQ(model.caption, "KVR Sudoku files - Medium - 2");
    EXPECT_EQ(model.label2[0], std::to_string(expected.Solution[0]));
    EXPECT_EQ(log.text().rfind("Start Solving\r\n", 0), 0u);
}

TEST_F(CheckerCheck, RatedElsewhereMovesToTheEndOfThatLevel) {
    // A Hard file holding an Easy sudoku in the middle.
    const std::vector<PuzzleRecord> hard = {oneOf(3, 0), oneOf(1, 0), oneOf(3, 1), oneOf(3, 2)};
    const std::vector<PuzzleRecord> easy = {oneOf(1, 1), oneOf(1, 2)};
    writeLevel(3, hard);
    writeLevel(1, easy);
    open(3, 2);
    model.checkOne();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Sudoku solved and rated as Easy | Sudoku solved"});
    auto e = records(1);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[2].Givens, hard[1].Givens);
    EXPECT_EQ(e[2].Solution, solutionOf(hard[1]));
    EXPECT_EQ(e[2].BestSeconds, hard[1].BestSeconds);
    EXPECT_EQ(records(3), (std::vector<PuzzleRecord>{hard[0], hard[2], hard[3]}));
    EXPECT_EQ(model.CheckNumber[1], 3);
    EXPECT_EQ(model.CheckLevelCount, 3);
    EXPECT_EQ(model.CheckNumber[3], 2);
    EXPECT_EQ(model.CheckRecord, hard[2]);  // the following record now carries the number
    EXPECT_TRUE(model.enabled[B::Next]);
    EXPECT_FALSE(fs::exists(dir.path / "2Sudoku_Hard.sds"));
}

TEST_F(CheckerCheck, MovingTheLastRecordShowsTheNewLast) {
    writeLevel(3, {oneOf(3, 0), oneOf(3, 1), oneOf(2, 0)});
    open(3, 3);
    model.checkOne();
    EXPECT_EQ(model.CheckNumber[3], 2);
    EXPECT_EQ(model.caption, "KVR Sudoku files - Hard - 2");
    EXPECT_FALSE(model.enabled[B::Next]);
    EXPECT_FALSE(model.enabled[B::Last]);
    EXPECT_TRUE(model.enabled[B::First]);
    // Now two records: moving one leaves one, and navigation is off.
    writeLevel(5, {oneOf(3, 2), oneOf(1, 0)});
    open(5, 1);
    model.checkOne();
    EXPECT_EQ(model.CheckLevelCount, 1);
    for (auto b : {B::First, B::Previous, B::Next, B::Last}) EXPECT_FALSE(model.enabled[b]);
    EXPECT_EQ(model.CheckRecord, oneOf(1, 0));
    // A missing target file is made with the record as its record 1.
    EXPECT_EQ(records(3).size(), 3u);
}

TEST_F(CheckerCheck, MovingTheOnlyRecordEmptiesTheLevel) {
    writeLevel(6, {oneOf(1, 0)});
    model.openLevel(6);
    model.checkOne();
    EXPECT_FALSE(fs::exists(dir.path / files::collectionName(6)));
    EXPECT_EQ(records(1).size(), 1u);
    EXPECT_EQ(model.CheckLevelCount, 0);
    EXPECT_EQ(model.label1[10], "0");
    EXPECT_EQ(model.label2[10], "0");
    for (auto b : {B::Solve, B::CheckAll, B::CheckSome, B::Delete, B::First, B::Previous, B::Next, B::Last})
        EXPECT_FALSE(model.enabled[b]);
    EXPECT_EQ(model.caption, "KVR Sudoku files - Kamikaze - 1");
    dialogs.calls.clear();
    model.openLevel(6);
    EXPECT_EQ(dialogs.messages()[0], "No Kamikaze sudokus found to open | Can't open sudoko");
}

TEST_F(CheckerCheck, UnsolvedIsFiledAsOutlawWithItsWholeSolution) {
    // With only the opening steps, the hardest puzzles stay unsolved.
    for (int t = 8; t < 40; ++t) techniques.OnOff[size_t(t)] = 0;
    const auto hardest = readPuzzles("hardest.txt");
    const PuzzleRecord h = recordOf(hardest[0]);
    writeLevel(1, {oneOf(1, 0), h, oneOf(1, 1)});
    writeLevel(9, {oneOf(1, 2)});
    open(1, 2);
    model.checkOne();
    EXPECT_EQ(dialogs.messages(),
              std::vector<std::string>{"This Sudoku could not be solved by the program and is rated as Outlaw! | "
                                       "Sudoku solve report"});
    const auto outlaw = records(9);
    ASSERT_EQ(outlaw.size(), 2u);
    EXPECT_EQ(outlaw[1].Givens, h.Givens);
    EXPECT_EQ(outlaw[1].Solution, hardest[0].solution);
    EXPECT_EQ(records(1).size(), 2u);
    EXPECT_EQ(model.CheckRecord, oneOf(1, 1));

    // In the Outlaw file it stays as it is.
    dialogs.calls.clear();
    open(9, 2);
    const auto before = fileBytes(dir.path / "Sudoku_Outlaw.sds");
    model.checkOne();
    EXPECT_EQ(dialogs.messages(),
              std::vector<std::string>{"This Sudoku could not be solved by the program! | Sudoku solve report"});
    EXPECT_EQ(fileBytes(dir.path / "Sudoku_Outlaw.sds"), before);
}

TEST_F(CheckerCheck, NoSudokuIsRefusedAndNothingWritten) {
    for (int t = 8; t < 40; ++t) techniques.OnOff[size_t(t)] = 0;
    PuzzleRecord full = oneOf(1, 0);
    full.Givens = solutionOf(full);
    PuzzleRecord twoSolutions = recordOf(readPuzzles("hardest.txt")[1]);
    for (size_t c = 0; c < 81; ++c)
        if (twoSolutions.Givens[c]) {
            twoSolutions.Givens[c] = 0;  // fewer givens: more than one solution
            if (countSolutions(twoSolutions.Givens.data(), 2, nullptr) == 2) break;
        }
    PuzzleRecord clash = oneOf(1, 1);
    clash.Givens[0] = clash.Givens[1] = 5;
    writeLevel(2, {full, twoSolutions, clash});
    const auto before = fileBytes(dir.path / "Sudoku_Medium.sds");
    const std::vector<std::string> expected = {
        "This grid has no empty cell: it is not a sudoku. | Sudoku solve report",
        "This Sudoku has no unique solution and is not filed as Outlaw! | Sudoku solve report",
        "The givens of this record are damaged: it is not a sudoku. | Sudoku solve report"};
    for (int n = 1; n <= 3; ++n) {
        open(2, n);
        model.checkOne();
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{expected[size_t(n - 1)]});
    }
    EXPECT_EQ(fileBytes(dir.path / "Sudoku_Medium.sds"), before);
    EXPECT_FALSE(fs::exists(dir.path / "Sudoku_Outlaw.sds"));
}

TEST_F(CheckerCheck, FailedAppendKeepsTheRecordWhereItIs) {
    writeLevel(3, {oneOf(3, 0), oneOf(1, 0)});
    fs::create_directory(dir.path / "Sudoku_Easy.sds");  // the target cannot be written
    const auto before = fileBytes(dir.path / "Sudoku_Hard.sds");
    open(3, 2);
    model.checkOne();
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[1], "The sudoku could not be added to " + (dir.path / "Sudoku_Easy.sds").string() +
                                         "; it stays where it is. | File Error");
    EXPECT_EQ(fileBytes(dir.path / "Sudoku_Hard.sds"), before);
    EXPECT_EQ(model.CheckLevelCount, 2);
}

TEST_F(CheckerCheck, FailedRebuildLeavesBothFilesAsTheyWere) {
    writeLevel(3, {oneOf(3, 0), oneOf(1, 0), oneOf(3, 1)});
    writeLevel(1, {oneOf(1, 1)});
    fs::create_directory(dir.path / "2Sudoku_Hard.sds");  // the temporary file cannot be written
    const auto hard = fileBytes(dir.path / "Sudoku_Hard.sds");
    const auto easy = fileBytes(dir.path / "Sudoku_Easy.sds");
    open(3, 2);
    model.checkOne();
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[1], "The file " + (dir.path / "Sudoku_Hard.sds").string() +
                                         " could not be rewritten; it is left as it was. | File Error");
    EXPECT_EQ(fileBytes(dir.path / "Sudoku_Hard.sds"), hard);
    EXPECT_EQ(fileBytes(dir.path / "Sudoku_Easy.sds"), easy);
    EXPECT_EQ(model.CheckLevelCount, 3);
}

TEST_F(CheckerCheck, FailedWriteInPlaceIsReported) {
    writeLevel(2, {oneOf(2, 0)});
    model.openLevel(2);
    // The file is replaced by a folder of that name: the write fails.
    fs::remove(dir.path / "Sudoku_Medium.sds");
    fs::create_directory(dir.path / "Sudoku_Medium.sds");
    model.checkOne();
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[1],
              "The sudoku could not be written to " + (dir.path / "Sudoku_Medium.sds").string() + ". | File Error");
}

TEST_F(CheckerCheck, TheLevelOfAGameInProgressIsNotRebuilt) {
    writeLevel(3, {oneOf(3, 0), oneOf(1, 0)});
    const auto before = fileBytes(dir.path / "Sudoku_Hard.sds");
    model.lockedLevel = 3;
    open(3, 2);
    model.checkOne();
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[1], "The Hard sudokus are in use by the game in progress and can't be removed or "
                                     "moved now. | Sudoku in use");
    EXPECT_EQ(fileBytes(dir.path / "Sudoku_Hard.sds"), before);
    EXPECT_FALSE(fs::exists(dir.path / "Sudoku_Easy.sds"));
}

// Every command that would remove or move records of the game's level says so under a
// title of its own, and leaves the file alone.
TEST_F(CheckerCheck, RefusalsOnTheLevelOfTheGameAreTitledAsSuch) {
    const std::vector<PuzzleRecord> hard = {oneOf(3, 0), oneOf(1, 0), oneOf(3, 1), oneOf(1, 0)};
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"Delete", [&] { model.deleteShown(); }},
        {"Remove Duplicates", [&] { model.removeDuplicates(); }},
        {"a filter", [&] { model.filter(7); }},
        {"Check All", [&] { model.checkAll(); }},
        {"Check, moving", [&] { model.checkOne(); }},
    };
    for (const auto& [what, command] : commands) {
        writeLevel(3, hard);
        model.lockedLevel = 3;
        open(3, 2);
        const auto before = fileBytes(dir.path / "Sudoku_Hard.sds");
        command();
        ASSERT_FALSE(dialogs.messages().empty()) << what;
        EXPECT_EQ(dialogs.messages().back(), "The Hard sudokus are in use by the game in progress and can't be removed "
                                             "or moved now. | Sudoku in use")
            << what;
        EXPECT_EQ(fileBytes(dir.path / "Sudoku_Hard.sds"), before) << what;
    }
}

// A solution that does not solve its givens is shown as nothing; a best time out of range
// is no time, so a record that Check or Check All moves carries 0:00.
TEST_F(CheckerCheck, DamagedSolutionsShowEmptyAndDamagedTimesAreNoTime) {
    const PuzzleRecord good = [] {
        PuzzleRecord r = oneOf(2, 0);
        r.Solution = solutionOf(r);
        return r;
    }();
    struct Shown {
        const char* what;
        std::function<void(PuzzleRecord&)> damage;
        bool shown;
    };
    const Shown shown[] = {
        {"whole", [](PuzzleRecord&) {}, true},
        {"all zeros", [](PuzzleRecord& r) { r.Solution.fill(0); }, false},
        {"two 8s in a row", [](PuzzleRecord& r) { r.Solution[1] = r.Solution[0] = 8; }, false},
        {"against a given", [](PuzzleRecord& r) {
             for (size_t c = 0; c < 81; ++c)
                 if (r.Givens[c]) r.Givens[c] = uint8_t(r.Givens[c] % 9 + 1);
         }, false},
    };
    for (const Shown& k : shown) {
        PuzzleRecord r = good;
        k.damage(r);
        writeLevel(2, {r});
        model.openLevel(2);
        EXPECT_EQ(model.label2[40], k.shown ? std::to_string(r.Solution[40]) : "") << k.what;
        EXPECT_EQ(model.label2 == kNothing, !k.shown) << k.what;
    }

    struct Moved {
        int minutes, seconds;
        bool all;
    };
    for (const Moved& k : {Moved{1, -5, false}, Moved{0, 99, true}, Moved{-2, 10, false}}) {
        PuzzleRecord easy = oneOf(1, 0);
        easy.BestMinutes = k.minutes;
        easy.BestSeconds = k.seconds;
        fs::remove(dir.path / "Sudoku_Easy.sds");
        writeLevel(3, {oneOf(3, 0), easy});
        open(3, 2);
        if (k.all)
            model.checkAll();
        else
            model.checkOne();
        const auto moved = records(1);
        ASSERT_EQ(moved.size(), 1u) << k.minutes << ":" << k.seconds;
        EXPECT_EQ(moved[0].Givens, easy.Givens);
        EXPECT_EQ(moved[0].BestMinutes, 0) << k.minutes << ":" << k.seconds;
        EXPECT_EQ(moved[0].BestSeconds, 0) << k.minutes << ":" << k.seconds;
    }
}

namespace {
// One edit of the store, committed at once; 0 / false when nothing was changed.
bool keepRecords(const CollectionStore& store, int level, const std::vector<bool>& keep) {
    CollectionEdit edit(store);
    return edit.keep(level, keep) && edit.commit() == FileChange::Result::Done;
}
int append(const CollectionStore& store, int level, const PuzzleRecord& r) {
    CollectionEdit edit(store);
    const int n = edit.append(level, r);
    return n != 0 && edit.commit() == FileChange::Result::Done ? n : 0;
}
}  // namespace

// The store keeps the save file and the level log in step with a rebuilt collection.
TEST(CollectionStore, SaveFileAndLevelLogFollowTheKeptRecords) {
    TempFolder dir;
    CollectionStore store(dir.path);
    const auto lines = readPuzzles("random-2000.txt");
    std::vector<PuzzleRecord> puzzles;
    std::vector<ProgressRecord> saves;
    for (int i = 0; i < 5; ++i) {
        puzzles.push_back(recordOf(lines[size_t(i)]));
        ProgressRecord p;
        p.SavedMinutes = i + 1;
        saves.push_back(p);
    }
    ASSERT_TRUE(rebuildRecords<PuzzleRecord>(store.collectionPath(4), puzzles));
    ASSERT_TRUE(rebuildRecords<ProgressRecord>(store.savePath(4), saves));
    const LevelLogFile logFile(store.levelLogPath());
    for (int level = 1; level <= 9; ++level) {
        LevelRecord lr;
        lr.LastNumber = 4;
        lr.SavedFlag = -1;
        ASSERT_TRUE(logFile.write(level, lr));
    }
    // Keep 1, 3, 4: the saved game of sudoku 4 is now slot 3.
    ASSERT_TRUE(keepRecords(store, 4, {true, false, true, true, false}));
    std::vector<ProgressRecord> s;
    ASSERT_TRUE(ProgressFile(store.savePath(4)).readAll(s));
    EXPECT_EQ(s, (std::vector<ProgressRecord>{saves[0], saves[2], saves[3]}));
    LevelRecord lr;
    logFile.read(4, lr);
    EXPECT_EQ(lr.LastNumber, 3);
    EXPECT_EQ(lr.SavedFlag, -1);
    logFile.read(5, lr);
    EXPECT_EQ(lr.LastNumber, 4);  // other levels untouched
    // Removing the sudoku of the saved game: the flag goes, Next continues where it was.
    ASSERT_TRUE(keepRecords(store, 4, {true, true, false}));
    logFile.read(4, lr);
    EXPECT_EQ(lr.LastNumber, 2);
    EXPECT_EQ(lr.SavedFlag, 0);

    // An append clears a stale slot at the new number.
    ASSERT_TRUE(ProgressFile(store.savePath(4)).write(3, saves[4]));
    ASSERT_EQ(append(store, 4, puzzles[4]), 3);
    ASSERT_TRUE(ProgressFile(store.savePath(4)).readAll(s));
    ASSERT_EQ(s.size(), 3u);
    EXPECT_TRUE(s[2].empty());
    // ... and when that slot cannot be cleared, nothing is appended.
    ASSERT_TRUE(ProgressFile(store.savePath(4)).write(4, saves[4]));
    fs::permissions(store.savePath(4), fs::perms::none);
    if (std::FILE* probe = std::fopen(store.savePath(4).c_str(), "r+b")) {
        std::fclose(probe);  // privileged: the slot stays writable, nothing to test here
    } else {
        EXPECT_EQ(append(store, 4, puzzles[4]), 0);
        EXPECT_EQ(store.count(4), 3);
    }
    fs::permissions(store.savePath(4), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(rebuildRecords<ProgressRecord>(store.savePath(4), std::vector<ProgressRecord>(s.begin(), s.end())));

    // A save file that cannot be rebuilt leaves everything as it was.
    fs::create_directory(dir.path / ("2" + files::saveName(4)));
    const auto sds = fileBytes(store.collectionPath(4)), sdl = fileBytes(store.savePath(4));
    EXPECT_FALSE(keepRecords(store, 4, {false, true, true}));
    EXPECT_EQ(fileBytes(store.collectionPath(4)), sds);
    EXPECT_EQ(fileBytes(store.savePath(4)), sdl);
    // A collection that cannot be rebuilt puts the save file back.
    fs::remove(dir.path / ("2" + files::saveName(4)));
    fs::create_directory(dir.path / ("2" + files::collectionName(4)));
    EXPECT_FALSE(keepRecords(store, 4, {false, true, true}));
    EXPECT_EQ(fileBytes(store.collectionPath(4)), sds);
    EXPECT_EQ(fileBytes(store.savePath(4)), sdl);
}

// The right click on Check: the three outcomes and the solution written in place.
TEST_F(CheckerCheck, ValidityTestReportsAndWritesOnlyAValidSudoku) {
    const auto hardest = readPuzzles("hardest.txt");
    PuzzleRecord guessing = recordOf(hardest[0]);  // needs the search
    PuzzleRecord simple = oneOf(1, 0);             // the simple deductions finish it
    PuzzleRecord many = guessing;
    for (size_t c = 0; c < 81; ++c)
        if (many.Givens[c]) {
            many.Givens[c] = 0;
            if (countSolutions(many.Givens.data(), 2, nullptr) == 2) break;
        }
    const PuzzleRecord none = noSolution(simple);
    writeLevel(8, {simple, guessing, many, none});
    const auto withSolution = [](PuzzleRecord r) {
        countSolutions(r.Givens.data(), 2, r.Solution.data());
        return r;
    };
    const std::vector<std::pair<std::string, PuzzleRecord>> cases = {
        {"This Sudoku has one unique solution | Valid Sudoku", withSolution(simple)},
        {"This Sudoku has one unique solution | Valid Sudoku", withSolution(guessing)},
        {"This Sudoku has more than one solution | Invalid Sudoku", many},
        {"This Sudoku has no solution | Invalid Sudoku", none}};
    for (int n = 1; n <= 4; ++n) {
        open(8, n);
        model.validityTest();
        const auto& [message, stored] = cases[size_t(n - 1)];
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{message}) << n;
        EXPECT_EQ(records(8)[size_t(n - 1)], stored) << n;
        if (n <= 2) {
        EXPECT_EQ(model.label2[5], std::to_string(stored.Solution[5]));
    }
    }
    EXPECT_EQ(records(8).size(), 4u);
}

// A single Check and the validity test are runs: a click while one yields, or while one
// of its messages shows before the record is filed, is refused as during Check All, and
// the window may not be closed. The record checked keeps its own solution, the others
// and the other collections stay as they were, and the record shown stays the same.
TEST_F(CheckerCheck, CommandsDuringACheckOrAValidityTestAreRefused) {
    const PuzzleRecord extreme = recordOf(readPuzzles("hardest.txt")[1]);  // rated Extreme; its ladder yields
    ASSERT_EQ(checkerRating(extreme, techniques), 7);
    const std::vector<PuzzleRecord> level7 = {oneOf(7, 0), extreme, oneOf(7, 1)};
    std::vector<PuzzleRecord> expected = level7;
    expected[1].Solution = solutionOf(extreme);
    const std::pair<const char*, std::function<void()>> clicks[] = {
        {"Next", [&] { model.next(); }},
        {"Prev", [&] { model.previous(); }},
        {"First", [&] { model.first(); }},
        {"Last", [&] { model.last(); }},
        {"Go to...", [&] { model.goTo(); }},
        {"a level button", [&] { model.openLevel(7); }},
        {"Check", [&] { model.checkOne(); }},
        {"the validity test", [&] { model.validityTest(); }},
        {"Check All", [&] { model.checkAll(); }},
        {"Check m to n", [&] { model.checkSome(); }},
        {"the brute-force run", [&] { model.bruteForceAll(); }},
        {"Delete", [&] { model.deleteShown(); }},
        {"Remove Duplicates", [&] { model.removeDuplicates(); }},
        {"a filter", [&] { model.filter(2); }},
    };
    const std::pair<const char*, std::function<void()>> runs[] = {
        {"Check", [&] { model.checkOne(); }},
        {"the validity test", [&] { model.validityTest(); }},
    };
    const std::vector<std::string> closing[] = {{"Sudoku solved and rated as Extreme | Sudoku solved"},
                                                {"This Sudoku has one unique solution | Valid Sudoku"}};
    for (size_t r = 0; r < std::size(runs); ++r)
        for (const auto& [what, click] : clicks) {
            const std::string during = std::string(what) + " during " + runs[r].first;
            for (int level = 1; level <= 9; ++level) fs::remove(dir.path / files::collectionName(level));
            writeLevel(7, level7);
            open(7, 2);
            dialogs.inputs = {"3", "3", "3"};  // the answers a prompt would take
            bool clicked = false;
            const auto clickOnce = [&] {
                if (clicked) return;
                clicked = true;
                EXPECT_FALSE(model.mayClose()) << during;
                click();
            };
            dialogs.onYield = dialogs.onMessage = clickOnce;
            runs[r].second();
            dialogs.onYield = dialogs.onMessage = nullptr;
            EXPECT_TRUE(clicked) << during;
            EXPECT_EQ(dialogs.messages(), closing[r]) << during;
            EXPECT_EQ(dialogs.inputs.size(), 3u) << during;  // no prompt came
            EXPECT_EQ(records(7), expected) << during;
            for (int level = 1; level <= 9; ++level)
                EXPECT_EQ(fs::exists(dir.path / files::collectionName(level)), level == 7) << during << " " << level;
            EXPECT_EQ(model.caption, "KVR Sudoku files - Extreme - 2") << during;
            EXPECT_EQ(model.CheckRecord.Givens, extreme.Givens) << during;
            EXPECT_TRUE(model.mayClose()) << during;
            dialogs.inputs.clear();
        }
}

// A record of two solutions that the ladder finishes is not filed at the ladder's rating
// (its solution would be one of the two): Check beeps as the ladder finishes, then shows
// the refusal alone, never the ladder's "Sudoku solved and rated as ...", and the record
// stays where it is, as it was.
TEST_F(CheckerCheck, ARecordOfSeveralSolutionsIsNotFiledAtItsRating) {
    // Kamikaze: not a level of the files below.
    const PuzzleRecord many = twoSolutionsRatedKamikaze();
    ASSERT_EQ(checkerRating(many, techniques), 6);
    const auto withSolution = [](PuzzleRecord r) {
        r.Solution = solutionOf(r);
        return r;
    };
    struct Case {
        const char* what;
        int level;  // the file the record lies in
        bool all;   // Check All rather than Check
    };
    for (const Case& k : {Case{"Check, rated elsewhere", 3, false}, Case{"Check, rated at its own level", 6, false},
                          Case{"Check All", 3, true}}) {
        for (int level = 1; level <= 9; ++level) fs::remove(dir.path / files::collectionName(level));
        writeLevel(k.level, {withSolution(oneOf(k.level, 0)), many});
        const auto before = fileBytes(dir.path / files::collectionName(k.level));
        open(k.level, 2);
        if (k.all)
            model.checkAll();
        else
            model.checkOne();
        EXPECT_EQ(fileBytes(dir.path / files::collectionName(k.level)), before) << k.what;
        for (int level = 1; level <= 9; ++level)
            EXPECT_EQ(fs::exists(dir.path / files::collectionName(level)), level == k.level) << k.what << " " << level;
        if (!k.all) {
            EXPECT_EQ(dialogs.messages(),
                      std::vector<std::string>{
                          "This Sudoku has no unique solution and is not filed as Kamikaze! | Sudoku solve report"})
                << k.what;
            std::vector<std::string> kinds;
            for (const auto& call : dialogs.calls) kinds.push_back(call.kind);
            EXPECT_EQ(kinds, (std::vector<std::string>{"beep", "message"})) << k.what;
            EXPECT_EQ(model.CheckRecord, many) << k.what;
        }
        EXPECT_EQ(model.CheckLevelCount, 2) << k.what;
    }
}
