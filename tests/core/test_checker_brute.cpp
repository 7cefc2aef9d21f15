// The brute-force runs (right release on Check All / Check m to n): which releases start
// them, the solutions written in place, the records left alone, the range, Abort, and a
// failed write.
#include <signal.h>
#include <sys/resource.h>

#include "checker_fixture.h"

using namespace kvr;
using namespace kvrtest;

namespace {

PuzzleRecord fromText(const std::string& text) {
    PuzzleRecord r;
    for (size_t c = 0; c < 81; ++c) r.Givens[c] = text[c] >= '1' && text[c] <= '9' ? uint8_t(text[c] - '0') : 0;
    return r;
}

std::array<uint8_t, 81> uniqueSolution(const PuzzleRecord& r) {
    std::array<uint8_t, 81> s{};
    EXPECT_EQ(countSolutions(r.Givens.data(), 2, s.data()), 1);
    return s;
}

// Records of hardest.txt whose stored solution is only partly filled (the ladder's grid),
// each with its own best time.
std::vector<PuzzleRecord> partlySolved(size_t n, size_t from = 0) {
    const auto lines = readPuzzles("hardest.txt");
    std::vector<PuzzleRecord> out;
    for (size_t i = from; i < from + n; ++i) {
        const auto& l = lines[i % lines.size()];
        PuzzleRecord r = recordOf(l);
        for (size_t c = 0; c < 81; ++c) r.Solution[c] = c % 3 == 0 ? 0 : l.solution[c];
        r.BestMinutes = int(10 + i);
        r.BestSeconds = int(i % 60);
        out.push_back(r);
    }
    return out;
}

// Two solutions; and givens that repeat a digit in a row (none). Their stored bytes are
// arbitrary and must stay.
PuzzleRecord twoSolutions() {
    std::ifstream in(std::string(KVR_DATA_DIR) + "/validate-multi.txt");
    std::string line;
    std::getline(in, line);
    PuzzleRecord r = fromText(line);
    r.Solution.fill(7);
    r.BestMinutes = 3;
    return r;
}
PuzzleRecord noSolution() {
    PuzzleRecord r = partlySolved(1, 5)[0];
    size_t a = 0;
    while (r.Givens[a] == 0) ++a;
    const size_t b = a - a % 9 + (a % 9 + 1) % 9;  // another cell of the same row
    r.Givens[b] = r.Givens[a];
    return r;
}

struct CheckerBrute : CheckerFixture {
    std::vector<std::string> progressSeen;
    std::vector<int> valuesSeen;
    CheckerBrute() {
        dialogs.onYield = [this] {
            progressSeen.push_back(model.labelImportProgress);
            valuesSeen.push_back(model.progress1Value);
        };
    }
};

}  // namespace

TEST(CheckerBruteHit, OnlyARightReleaseInsideTheButtonStartsARun) {
    struct Case {
        int button;
        double x, y, width, height;
        bool starts;
    };
    const Case cases[] = {
        {2, 1, 1, 855, 375, true},       {2, 854, 374, 855, 375, true},   {2, 0, 100, 855, 375, false},
        {2, 855, 100, 855, 375, false},  {2, 100, 0, 855, 375, false},    {2, 100, 375, 855, 375, false},
        {2, 1094, 374, 1095, 375, true}, {2, 1095, 200, 1095, 375, false}, {2, 0.5, 200, 1095, 375, false},
        {1, 100, 100, 855, 375, false},  {4, 100, 100, 855, 375, false},  {2, -20, 100, 855, 375, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckerModel::bruteForceHit(c.button, c.x, c.y, c.width, c.height), c.starts)
            << c.button << " at " << c.x << "," << c.y << " of " << c.width << "x" << c.height;
}

TEST_F(CheckerBrute, CheckAllWritesEachUniqueSolutionInPlaceAndLeavesTheRest) {
    auto file = partlySolved(4);
    file.insert(file.begin() + 1, twoSolutions());
    file.insert(file.begin() + 3, noSolution());
    writeLevel(9, file);
    const auto before = fileBytes(dir.path / "Sudoku_Outlaw.sds");
    open(9, 2);
    model.bruteForceAll();
    EXPECT_TRUE(dialogs.messages().empty());
    const auto after = records(9);
    ASSERT_EQ(after.size(), file.size());
    EXPECT_EQ(fileBytes(dir.path / "Sudoku_Outlaw.sds").size(), before.size());
    for (size_t i = 0; i < file.size(); ++i) {
        EXPECT_EQ(after[i].Givens, file[i].Givens) << i;
        EXPECT_EQ(after[i].BestMinutes, file[i].BestMinutes) << i;
        EXPECT_EQ(after[i].BestSeconds, file[i].BestSeconds) << i;
        if (i == 1 || i == 3)
            EXPECT_EQ(after[i].Solution, file[i].Solution) << i;  // not exactly one solution: untouched
        else
            EXPECT_EQ(after[i].Solution, uniqueSolution(file[i])) << i;
    }
    // Progress: one text per record, the panel hidden afterwards, the record shown before.
    ASSERT_EQ(progressSeen.size(), file.size());
    EXPECT_EQ(progressSeen.front(), "Solving Sudoku 1 from Outlaw sudokus");
    EXPECT_EQ(progressSeen.back(), "Solving Sudoku 6 from Outlaw sudokus");
    EXPECT_EQ(valuesSeen, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(model.progress1Max, 6);
    EXPECT_EQ(model.label4, "Checking :");
    EXPECT_EQ(model.label6, "Sudoku Brute Solving");
    EXPECT_FALSE(model.panelVisible);
    EXPECT_FALSE(model.CheckBusy);
    EXPECT_EQ(model.CheckNumber[9], 2);
    EXPECT_EQ(model.caption, "KVR Sudoku files - Outlaw - 2");
    EXPECT_TRUE(model.enabled[CheckerModel::First]);
    EXPECT_TRUE(model.enabled[CheckerModel::Last]);
    // The record shown is read again: its stored solution (all 7s) is damaged and shows as
    // nothing, no digit of the run's last search stays.
    EXPECT_EQ(model.label2, kNothing);
}

TEST_F(CheckerBrute, CheckSomeRunsTheRangeOnly) {
    const auto file = partlySolved(8);
    writeLevel(9, file);
    open(9, 1);
    dialogs.inputs = {"9", "5", "4", "7"};  // 9 out of range, then 5; 4 below m, then 7
    model.bruteForceSome();
    std::vector<std::string> prompts;
    for (const auto& c : dialogs.calls)
        if (c.kind == "input") prompts.push_back(c.text + " " + c.title);
    EXPECT_EQ(prompts, (std::vector<std::string>{"Enter a value between 1 and 8 [1] Check 'from' number",
                                                 "Enter a value between 1 and 8 [1] Check 'from' number",
                                                 "Enter a value between 5 and 8 [5] Check 'to' number",
                                                 "Enter a value between 5 and 8 [5] Check 'to' number"}));
    EXPECT_EQ(model.progress1Max, 3);
    EXPECT_EQ(valuesSeen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(progressSeen, (std::vector<std::string>{"Solving Sudoku 5 from Outlaw sudokus",
                                                      "Solving Sudoku 6 from Outlaw sudokus",
                                                      "Solving Sudoku 7 from Outlaw sudokus"}));
    const auto after = records(9);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(after[i].Solution, i >= 4 && i <= 6 ? uniqueSolution(file[i]) : file[i].Solution) << i;
    EXPECT_EQ(model.CheckNumber[9], 1);

    // Cancel at either prompt: nothing runs.
    for (const std::deque<std::string>& answers : {std::deque<std::string>{}, std::deque<std::string>{"1"}}) {
        progressSeen.clear();
        dialogs.inputs = answers;
        model.bruteForceSome();
        EXPECT_TRUE(progressSeen.empty());
    }
}

TEST_F(CheckerBrute, AbortEndsAfterTheRecordInHandAndBusyRefusesAnotherRun) {
    const auto file = partlySolved(6);
    writeLevel(9, file);
    open(9, 3);
    dialogs.onYield = [&] {
        EXPECT_TRUE(model.CheckBusy);
        const auto during = fileBytes(dir.path / "Sudoku_Outlaw.sds");
        model.bruteForceAll();  // ignored while a run is going
        model.bruteForceSome();
        EXPECT_EQ(fileBytes(dir.path / "Sudoku_Outlaw.sds"), during);
        if (model.labelImportProgress == "Solving Sudoku 2 from Outlaw sudokus") model.abort();
    };
    model.bruteForceAll();
    const auto after = records(9);
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(after[i].Solution, i < 2 ? uniqueSolution(file[i]) : file[i].Solution) << i;
    EXPECT_EQ(model.CheckNumber[9], 3);
    EXPECT_EQ(model.caption, "KVR Sudoku files - Outlaw - 3");
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(std::none_of(dialogs.calls.begin(), dialogs.calls.end(), [](const auto& c) { return c.kind == "input"; }));
}

TEST_F(CheckerBrute, AFailedWriteIsReportedAndEndsTheRunWithoutTouchingOtherRecords) {
    const auto file = partlySolved(3);
    writeLevel(9, file);
    open(9, 1);
    // Files may not grow past one record: record 1 can be rewritten, record 2 cannot.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit low = old;
    low.rlim_cur = PuzzleRecord::kSize;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
    model.bruteForceAll();
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"The sudoku could not be written to " +
                                                           (dir.path / "Sudoku_Outlaw.sds").string() + ". | File Error"});
    const auto after = records(9);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].Solution, uniqueSolution(file[0]));
    EXPECT_EQ(after[1], file[1]);
    EXPECT_EQ(after[2], file[2]);
    EXPECT_FALSE(model.CheckBusy);
    EXPECT_FALSE(model.panelVisible);
    EXPECT_EQ(progressSeen.size(), 2u);  // the run ended at record 2
}

TEST_F(CheckerBrute, ARecordThatCannotBeReadEndsTheRun) {
    const auto file = partlySolved(4);
    writeLevel(9, file);
    open(9, 1);
    // After record 1 the file is cut to one record and a half by another program.
    dialogs.onYield = [&] {
        if (model.labelImportProgress == "Solving Sudoku 1 from Outlaw sudokus")
            fs::resize_file(dir.path / "Sudoku_Outlaw.sds", PuzzleRecord::kSize + 80);
    };
    model.bruteForceAll();
    EXPECT_FALSE(model.CheckBusy);
    EXPECT_EQ(fs::file_size(dir.path / "Sudoku_Outlaw.sds"), uintmax_t(PuzzleRecord::kSize + 80));
    EXPECT_EQ(records(9)[0].Solution, uniqueSolution(file[0]));
}
