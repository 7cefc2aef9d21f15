// The filters, Remove Duplicates and Delete: which records stay, the reports, the shown
// record afterwards, Abort, and a failed rebuild leaving the collection as it was.
#include "../ui/file_size_limit.h"
#include "checker_fixture.h"

using namespace kvr;
using namespace kvrtest;

namespace {

using B = CheckerModel;

// Distinct puzzles of the shared list; BestSeconds carries the original position.
std::vector<PuzzleRecord> distinct(size_t n, size_t from = 0) {
    const auto lines = readPuzzles("random-2000.txt");
    std::vector<PuzzleRecord> out;
    for (size_t i = 0; i < n; ++i) {
        PuzzleRecord r = recordOf(lines[from + i]);
        r.BestSeconds = int(i % 60);
        r.BestMinutes = int(i);
        out.push_back(r);
    }
    return out;
}

int givens(const PuzzleRecord& r) {
    int n = 0;
    for (uint8_t g : r.Givens) n += g != 0;
    return n;
}

// A record with exactly `count` givens, made from a list puzzle by adding solution digits
// or taking givens away.
PuzzleRecord withGivens(int count, size_t line) {
    const auto p = readPuzzles("random-2000.txt")[line];
    PuzzleRecord r = recordOf(p);
    for (size_t c = 0; c < 81 && givens(r) < count; ++c)
        if (!r.Givens[c]) r.Givens[c] = p.solution[c];
    for (size_t c = 0; c < 81 && givens(r) > count; ++c) r.Givens[c] = 0;
    return r;
}

}  // namespace

using CheckerEdits = CheckerFixture;

TEST_F(CheckerEdits, MaxCountFiltersKeepTheFirstRecords) {
    const auto all = distinct(150);
    writeLevel(4, all);
    open(4, 130);
    model.filter(4);  // Max 100
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"50 sudokus removed. | Sudoku scan report"});
    EXPECT_EQ(records(4), std::vector<PuzzleRecord>(all.begin(), all.begin() + 100));
    EXPECT_EQ(model.CheckLevelCount, 100);
    EXPECT_EQ(model.CheckNumber[4], 100);
    EXPECT_FALSE(model.enabled[B::Next]);
    EXPECT_EQ(model.label4, "Removing 100+ sudokus :");
    EXPECT_EQ(model.label5, "Solve :");
    EXPECT_FALSE(model.panelVisible);
    dialogs.calls.clear();
    model.filter(3);  // Max 200 on 100 records
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"No sudokus removed. | Sudoku scan report"});
    EXPECT_EQ(records(4).size(), 100u);
}

TEST_F(CheckerEdits, ClueAndSymmetryFilters) {
    PuzzleRecord symmetric = distinct(1)[0];  // the list is point-symmetric
    PuzzleRecord mirroredDigits = symmetric;
    for (size_t c = 0; c < 81; ++c)
        if (mirroredDigits.Givens[c]) mirroredDigits.Givens[c] = uint8_t(mirroredDigits.Givens[c] % 9 + 1);
    PuzzleRecord centreOnly{};
    centreOnly.Givens[40] = 5;
    PuzzleRecord single{};
    single.Givens[3] = 5;
    writeLevel(7, {symmetric, single, mirroredDigits, centreOnly});
    open(7, 1);
    model.filter(1);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"1 sudokus removed. | Sudoku scan report"});
    EXPECT_EQ(records(7), (std::vector<PuzzleRecord>{symmetric, mirroredDigits, centreOnly}));
    EXPECT_EQ(model.label5, "Solve :");

    const std::vector<PuzzleRecord> clues = {withGivens(28, 5), withGivens(29, 6), withGivens(24, 7), withGivens(25, 8)};
    ASSERT_EQ(givens(clues[1]), 29);
    writeLevel(2, clues);
    open(2, 1);
    model.filter(5);
    EXPECT_EQ(records(2), (std::vector<PuzzleRecord>{clues[0], clues[2], clues[3]}));
    model.filter(7);  // Max 24 clues
    EXPECT_EQ(records(2), (std::vector<PuzzleRecord>{clues[2]}));
    // Fewer than two records: the filters do nothing.
    dialogs.calls.clear();
    model.filter(7);
    EXPECT_TRUE(dialogs.calls.empty());
    // Every record dropped: the level is emptied.
    writeLevel(3, {withGivens(30, 9), withGivens(27, 10)});
    open(3, 2);
    model.filter(7);
    EXPECT_EQ(dialogs.messages().back(), "2 sudokus removed. | Sudoku scan report");
    EXPECT_FALSE(fs::exists(dir.path / files::collectionName(3)));
    EXPECT_EQ(model.CheckLevelCount, 0);
    EXPECT_EQ(model.CheckNumber[3], 0);
    EXPECT_FALSE(model.enabled[B::Solve]);
}

// Each clue filter keeps a record with exactly its number of givens and removes one with
// a single given more.
TEST_F(CheckerEdits, ClueFiltersKeepTheirLimit) {
    struct Case {
        int filter, limit;
    };
    for (const Case& c : {Case{5, 28}, Case{6, 26}, Case{7, 24}}) {
        const std::vector<PuzzleRecord> level = {withGivens(c.limit, 11), withGivens(c.limit + 1, 12)};
        ASSERT_EQ(givens(level[0]), c.limit);
        ASSERT_EQ(givens(level[1]), c.limit + 1);
        writeLevel(6, level);
        open(6, 1);
        model.filter(c.filter);
        EXPECT_EQ(records(6), std::vector<PuzzleRecord>{level[0]}) << "Max " << c.limit << " clues";
        EXPECT_EQ(dialogs.messages().back(), "1 sudokus removed. | Sudoku scan report");
    }
}

TEST_F(CheckerEdits, FilterAbortKeepsTheUndecided) {
    std::vector<PuzzleRecord> thirty;
    for (size_t i = 0; i < 10; ++i) thirty.push_back(withGivens(30, i));
    writeLevel(5, thirty);
    open(5, 1);
    dialogs.onYield = [&] {
        if (model.labelImportProgress == "Checking Sudoku : 4 of 10 from Insane sudokus") model.abort();
    };
    model.filter(7);  // Max 24 clues would drop them all
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"3 sudokus removed. | Sudoku scan report"});
    EXPECT_EQ(records(5).size(), 7u);
}

TEST_F(CheckerEdits, RemoveDuplicatesKeepsTheLastCopy) {
    auto all = distinct(20);
    all[3].Givens = all[16].Givens;  // records 4, 9 and 17 hold one sudoku
    all[8].Givens = all[16].Givens;
    all[16].Solution.fill(7);
    writeLevel(6, all);
    open(6, 20);
    model.removeDuplicates();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"2 duplicate sudokus removed. | Sudoku scan report"});
    const auto left = records(6);
    ASSERT_EQ(left.size(), 18u);
    EXPECT_EQ(left[14], all[16]);  // the former record 17, its solution and times intact
    EXPECT_EQ(model.CheckNumber[6], 18);
    EXPECT_EQ(model.progress1Max, 100);
    dialogs.calls.clear();
    model.removeDuplicates();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"No duplicate sudokus found. | Sudoku scan report"});
    // Two equal records: one stays and navigation is off.
    writeLevel(1, {all[0], all[0]});
    open(1, 2);
    model.removeDuplicates();
    EXPECT_EQ(model.CheckLevelCount, 1);
    for (auto b : {B::First, B::Previous, B::Next, B::Last}) EXPECT_FALSE(model.enabled[b]);
    EXPECT_EQ(model.caption, "KVR Sudoku files - Easy - 1");
}

TEST_F(CheckerEdits, RemoveDuplicatesIsLinear) {
    // 30,000 records, every pattern three times: a pairwise scan would take minutes.
    const auto base = distinct(1000);
    std::vector<PuzzleRecord> all;
    for (int k = 0; k < 3; ++k)
        for (size_t i = 0; i < 10; ++i)
            for (const auto& r : base) {
                PuzzleRecord x = r;
                x.Givens[0] = uint8_t(i);  // 10,000 patterns
                all.push_back(x);
            }
    writeLevel(8, all);
    open(8, 1);
    model.removeDuplicates();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"20000 duplicate sudokus removed. | Sudoku scan report"});
    const auto left = records(8);
    EXPECT_EQ(left, std::vector<PuzzleRecord>(all.end() - 10000, all.end()));
}

TEST_F(CheckerEdits, DeleteShowsWhatFollows) {
    const auto all = distinct(3);
    writeLevel(2, all);
    open(2, 1);
    model.deleteShown();
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_EQ(records(2), (std::vector<PuzzleRecord>{all[1], all[2]}));
    EXPECT_EQ(model.CheckRecord, all[1]);
    EXPECT_FALSE(model.enabled[B::First]);
    model.last();
    model.deleteShown();
    EXPECT_EQ(model.CheckRecord, all[1]);
    for (auto b : {B::First, B::Previous, B::Next, B::Last}) EXPECT_FALSE(model.enabled[b]);
    model.deleteShown();
    EXPECT_FALSE(fs::exists(dir.path / files::collectionName(2)));
    EXPECT_EQ(model.label1[0], "0");
    EXPECT_EQ(model.CheckLevelCount, 0);
    model.filter(2);
    model.removeDuplicates();
    EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(CheckerEdits, FailedRebuildsLeaveTheCollection) {
    writeLevel(4, distinct(150));
    fs::create_directory(dir.path / "2Sudoku_Crazy.sds");
    const auto before = fileBytes(dir.path / "Sudoku_Crazy.sds");
    open(4, 1);
    const std::string failure =
        "The file " + (dir.path / "Sudoku_Crazy.sds").string() + " could not be rewritten; it is left as it was. | File Error";
    model.filter(4);
    model.removeDuplicates();
    model.deleteShown();
    // Nothing to remove: the collection is left alone, nothing to fail.
    EXPECT_EQ(dialogs.messages(),
              (std::vector<std::string>{failure, "No duplicate sudokus found. | Sudoku scan report", failure}));
    EXPECT_EQ(fileBytes(dir.path / "Sudoku_Crazy.sds"), before);
    EXPECT_EQ(model.CheckLevelCount, 150);
}

// Emptying a level writes no new file but the journal of the change: on a full disk (a file
// size limit) that is what fails, and the box names it, not the collection, which could be
// removed. Every file stays as it was.
TEST_F(CheckerEdits, AJournalThatCannotBeWrittenIsNamed) {
    struct Case {
        const char* command;
        std::vector<PuzzleRecord> sudokus;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"Delete of the only sudoku", {distinct(1)[0]}, [&] { model.deleteShown(); }},
        {"Max 24 clues dropping every sudoku", {withGivens(30, 9), withGivens(27, 10)}, [&] { model.filter(7); }},
    };
    const std::string failure = "The change could not be written to " + (dir.path / FileChange::kJournal).string() +
                                "; every file is left as it was. | File Error";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        writeLevel(5, c.sudokus);
        const auto before = fileBytes(dir.path / files::collectionName(5));
        open(5, 1);
        {
            FileSizeLimit full(16);
            c.run();
        }
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{failure});
        EXPECT_EQ(fileBytes(dir.path / files::collectionName(5)), before);
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.path)) names.push_back(e.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{files::collectionName(5)});
        EXPECT_EQ(model.CheckLevelCount, int(c.sudokus.size()));
    }
}

// The main window follows its sudokus through what the checker rebuilt: a number maps
// through every rebuild of its level in turn, a removed record leaves the number of the
// last kept one before it, and neither another level's rebuild nor a failed one moves it.
TEST_F(CheckerEdits, FollowRecordThroughRebuilds) {
    writeLevel(2, distinct(6));
    writeLevel(3, distinct(4));
    open(2, 2);
    model.deleteShown();  // old 1 3 4 5 6
    open(3, 1);
    model.deleteShown();
    open(2, 4);
    model.deleteShown();  // old 1 3 4 6
    fs::create_directory(dir.path / ("2" + files::collectionName(2)));
    open(2, 1);
    model.deleteShown();  // fails: nothing changes
    ASSERT_EQ(records(2).size(), 4u);

    struct Case {
        int level, number, expected;
        bool kept;
    };
    const Case cases[] = {
        {2, 1, 1, true}, {2, 2, 1, false}, {2, 3, 2, true}, {2, 4, 3, true}, {2, 5, 3, false},
        {2, 6, 4, true}, {2, 0, 0, true},  {2, 9, 9, true}, {3, 2, 1, true}, {4, 3, 3, true},
    };
    for (const Case& k : cases) {
        bool kept = !k.kept;
        EXPECT_EQ(model.followRecord(k.level, k.number, kept), k.expected) << k.level << " " << k.number;
        EXPECT_EQ(kept, k.kept) << k.level << " " << k.number;
    }
    model.forgetRebuilds();
    bool kept = false;
    EXPECT_EQ(model.followRecord(2, 5, kept), 5);
    EXPECT_TRUE(kept);
}
