// Importing foreign records: a text file of one puzzle a line read with the Ascii layout,
// each unique sudoku rated by the checker's ladder and appended to the collection of its
// level with its solution; records refused (two solutions, values above 9, a full grid, a
// record running past the end of the file) and the level record they leave the window
// without; the reports and captions of the runs; Abort; the prompts of Import m to n; a
// failed append; a failed filing of the single import.
#include <map>

#include "checker_fixture.h"
#include "core/file_change.h"

using namespace kvr;
using namespace kvrtest;

namespace {

using B = CheckerModel;

std::string twoSolutionLine() {
    std::ifstream in(std::string(KVR_DATA_DIR) + "/validate-multi.txt");
    std::string s;
    std::getline(in, s);
    return s.substr(0, 81);
}
std::array<uint8_t, 81> givensOf(const std::string& text) {
    std::array<uint8_t, 81> g{};
    for (size_t c = 0; c < 81; ++c) g[c] = text[c] >= '1' && text[c] <= '9' ? uint8_t(text[c] - '0') : 0;
    return g;
}

struct CheckerImport : CheckerFixture {
    CheckerImport() { techniques = openingOnly(); }
    // A text file of one 81-character puzzle a line ("\n" ends each), opened with the
    // Ascii layout: line width 9, record length 82, Import mode.
    void openLines(const std::vector<std::string>& lines, bool ascii = true) {
        std::string text;
        for (const auto& l : lines) text += l + "\n";
        const fs::path p = dir.path / "puzzles.txt";
        std::ofstream(p, std::ios::binary) << text;
        dialogs.files.push_back(p.string());
        model.openForeign();
        model.moveRecordLength(82);
        model.chooseAscii(ascii);
        model.chooseMode(true);
        dialogs.calls.clear();
    }
    int rating(const std::string& text) const {
        PuzzleRecord r;
        r.Givens = givensOf(text);
        return checkerRating(r, techniques);
    }
    std::string fileName() const { return (dir.path / "puzzles.txt").string(); }
};

// Puzzles of the shared list by their rating with the opening steps (0 = not finished).
const std::map<int, std::vector<std::string>>& byRating() {
    static const auto m = [] {
        std::map<int, std::vector<std::string>> out;
        const TechniqueSettings t = openingOnly();
        const auto lines = readPuzzles("random-2000.txt");
        for (size_t i = 0; i < 300; ++i) out[checkerRating(recordOf(lines[i]), t)].push_back(lines[i].puzzle);
        for (const auto& h : readPuzzles("hardest.txt"))
            if (checkerRating(recordOf(h), t) == 0) out[0].push_back(h.puzzle);
        return out;
    }();
    return m;
}
// A rated level other than Easy with at least two puzzles.
int someLevel() {
    for (const auto& [l, v] : byRating())
        if (l >= 2 && v.size() >= 2) return l;
    return 1;
}

}  // namespace

TEST_F(CheckerImport, ImportAllFilesEachUniqueSudokuAtItsLevelWithItsSolution) {
    const auto& pool = byRating();
    const int L = someLevel();
    // 10 records: 7 rated, 2 with two solutions, 1 the ladder cannot finish.
    std::vector<std::string> lines = {pool.at(1)[0], pool.at(L)[0], twoSolutionLine(), pool.at(1)[1], pool.at(0)[0],
                                      pool.at(L)[1], pool.at(1)[2], twoSolutionLine(), pool.at(1)[3], pool.at(1)[4]};
    writeLevel(1, {recordOf(readPuzzles("random-2000.txt")[1999])});  // Easy holds one already
    openLines(lines);
    std::vector<std::string> progress;
    // The ladder yields too: one entry per record.
    dialogs.onYield = [&] {
        if (progress.empty() || progress.back() != model.labelImportProgress) progress.push_back(model.labelImportProgress);
    };
    model.importAll();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"8 sudokus imported, 7 solved, 1 unsolved,2 discarded. | "
                                                           "Sudoku import results"});
    EXPECT_EQ(model.caption, "KVR Sudoku files - Import succeeded - 7 sudokus solved - 1 sudokus not solved - 2 "
                             "sudokus discarded");
    // Every filed sudoku: at the end of its level's file, in order, with its whole solution.
    std::map<int, std::vector<std::string>> expected;
    for (const auto& l : lines)
        if (l != twoSolutionLine()) expected[rating(l) ? rating(l) : 9].push_back(l);
    for (const auto& [level, want] : expected) {
        auto got = records(level);
        if (level == 1) got.erase(got.begin());
        ASSERT_EQ(got.size(), want.size()) << level;
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(got[i].Givens, givensOf(want[i])) << level << " " << i;
            std::array<uint8_t, 81> full{};
            ASSERT_EQ(countSolutions(got[i].Givens.data(), 2, full.data()), 1);
            EXPECT_EQ(got[i].Solution, full) << level << " " << i;  // Outlaw too: never a partial grid
            EXPECT_EQ(got[i].BestMinutes, 0);
        }
    }
    // The window browses the file of the last sudoku, at its last record.
    EXPECT_EQ(model.CheckLevel, 1);
    EXPECT_EQ(model.CheckNumber[1], 6);
    EXPECT_EQ(model.CheckLevelCount, 6);
    EXPECT_TRUE(model.enabled[B::First]);
    EXPECT_TRUE(model.enabled[B::Previous]);
    EXPECT_FALSE(model.enabled[B::Next]);
    EXPECT_FALSE(model.enabled[B::Last]);
    ASSERT_EQ(progress.size(), 10u);
    EXPECT_EQ(progress[3], "Importing Sudoku : 4 of 10 from " + fileName());
    EXPECT_EQ(model.label4, "Import :");
    EXPECT_EQ(model.label6, "Sudoku Import Progress");
    EXPECT_EQ(model.progress1Max, 10);
    EXPECT_FALSE(model.panelVisible);
    EXPECT_FALSE(model.CheckBusy);
    EXPECT_FALSE(model.Importing);
    // The foreign file, its layout and its record are as they were.
    EXPECT_EQ(model.foreign.RecordNumber, 1);
    EXPECT_EQ(model.foreign.RecordLength, 82);
}

TEST_F(CheckerImport, ImportOneReportsByOutcome) {
    const auto& pool = byRating();
    const int L = someLevel();
    const std::string zeros(81, '0'), full = [] {
        std::string s;
        const auto lines = readPuzzles("random-2000.txt");
        for (uint8_t v : lines[0].solution) s += char('0' + v);
        return s;
    }();
    struct Case {
        std::string text;
        bool ascii;
        std::vector<std::string> messages;
        std::string caption;  // "" = the caption of the file it went to
        int level;            // where it was filed, 0 = nowhere
    };
    const std::string rated = "Sudoku solved and rated as " + files::levelName(L) + " | Sudoku solved";
    const std::vector<Case> cases = {
        {pool.at(L)[0], true, {rated}, "", L},
        {pool.at(0)[0], true, {"This Sudoku could not be solved by the program logic ! | Sudoku unsolved, rated Outlaw"}, "", 9},
        {zeros, true, {"This Sudoku has no unique solution and will be discarded ! | Invalid Sudoku"}, "", 0},
        {twoSolutionLine(), true, {"This Sudoku has no unique solution and will be discarded ! | Invalid Sudoku"}, "", 0},
        {full, true, {"This grid has no empty cell: it is not a sudoku. | Invalid Sudoku"}, "", 0},
        {pool.at(L)[0], false,
         {"Invalid value in imported sudoku, please check import type (Binary / Ascii) ! | Invalid import"},
         "KVR Sudoku files - Import failed", 0},
    };
    for (const auto& c : cases) {
        for (int l = 1; l <= 9; ++l) fs::remove(dir.path / files::collectionName(l));
        writeLevel(L, {recordOf(readPuzzles("random-2000.txt")[1999])});
        writeLevel(9, {recordOf(readPuzzles("random-2000.txt")[1998])});
        model.caption = "before";
        openLines({pool.at(1)[0], c.text}, c.ascii);
        model.nextRecord();
        dialogs.calls.clear();
        model.importOne();
        EXPECT_EQ(dialogs.messages(), c.messages) << c.text;
        if (c.level) {
            const auto got = records(c.level);
            ASSERT_EQ(got.size(), 2u) << c.text;
            EXPECT_EQ(got[1].Givens, givensOf(c.text));
            EXPECT_EQ(model.caption, "KVR Sudoku files - " + files::levelName(c.level) + " - 2");
            EXPECT_EQ(model.CheckLevel, c.level);
            EXPECT_TRUE(model.enabled[B::First] && model.enabled[B::Previous]);
            EXPECT_FALSE(model.enabled[B::Next] || model.enabled[B::Last]);
        } else {
            EXPECT_EQ(records(L).size(), 1u);
            EXPECT_EQ(records(9).size(), 1u);
            EXPECT_EQ(model.caption, c.caption.empty() ? "before" : c.caption);
            for (B::Button b : {B::First, B::Previous, B::Next, B::Last}) EXPECT_FALSE(model.enabled[b]);
        }
    }
    // A binary import of a text line stops at its first cell above 9: the cells before show
    // their values, that cell and the ones after it keep what they showed.
    EXPECT_EQ(model.label1[0], "");
}

TEST_F(CheckerImport, AFileOfALevelWithoutSudokusIsCreated) {
    const int L = someLevel();
    openLines({byRating().at(L)[0]});
    model.importOne();
    const auto got = records(L);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(model.CheckLevel, L);
    EXPECT_EQ(model.CheckLevelCount, 1);
    for (B::Button b : {B::First, B::Previous, B::Next, B::Last}) EXPECT_FALSE(model.enabled[b]);
    EXPECT_EQ(model.CheckNumber[size_t(L)], 1);
}

TEST_F(CheckerImport, AnInvalidValueEndsTheRunAndKeepsWhatWasFiled) {
    const auto& pool = byRating();
    // Records 1..4: 3 rated and 1 unsolved; record 5 holds a letter's byte in binary form.
    std::vector<std::string> lines = {pool.at(1)[0], pool.at(0)[0], pool.at(1)[1], pool.at(1)[2], pool.at(1)[3]};
    struct Case {
        int bad;  // the record whose first cell gets a value above 9
        std::string caption;
        size_t easyFiled;
    };
    const Case cases[] = {
        {1, "KVR Sudoku files - Import failure", 0},
        {5, "KVR Sudoku files - Import failure - 3 sudokus solved - 1 sudokus not solved", 3},
    };
    for (const auto& c : cases) {
        for (int l = 1; l <= 9; ++l) fs::remove(dir.path / files::collectionName(l));
        // Binary layout over a file of 81-byte binary records.
        std::vector<uint8_t> bytes;
        for (size_t i = 0; i < lines.size(); ++i)
            for (size_t k = 0; k < 81; ++k) {
                const char ch = lines[i][k];
                bytes.push_back(i + 1 == size_t(c.bad) && k == 0 ? 65 : ch == '.' ? 0 : uint8_t(ch - '0'));
            }
        const fs::path p = dir.path / "binary.dat";
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        dialogs.files.push_back(p.string());
        model.openForeign();
        model.chooseMode(true);
        dialogs.calls.clear();
        model.importAll();
        EXPECT_EQ(dialogs.messages(),
                  std::vector<std::string>{"Invalid value in imported sudoku, please check import type (Binary / Ascii)  "
                                           "and/or 'Adjustments' ! | Invalid import"});
        EXPECT_EQ(model.caption, c.caption);
        EXPECT_EQ(records(1).size(), c.easyFiled);
        EXPECT_FALSE(model.CheckBusy);
        EXPECT_FALSE(model.Importing);
        EXPECT_TRUE(model.panelVisible);  // the panel stays shown
        EXPECT_EQ(model.label1[0], "");
        // The window is usable afterwards.
        model.lastRecord();
        EXPECT_EQ(model.foreign.RecordNumber, 5);
    }
}

TEST_F(CheckerImport, AbortFinishesTheRecordInHand) {
    const auto& pool = byRating();
    openLines({pool.at(1)[0], pool.at(1)[1], pool.at(1)[2], pool.at(1)[3], pool.at(1)[4], pool.at(1)[5]});
    dialogs.onYield = [&] {
        EXPECT_TRUE(model.CheckBusy);
        model.importOne();  // ignored while the run goes on
        model.nextRecord();
        model.moveHeader(1);
        if (model.labelImportProgress == "Importing Sudoku : 4 of 6 from " + fileName()) model.abort();
    };
    model.importAll();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"4 sudokus imported, 4 solved, 0 unsolved,0 discarded. | "
                                                           "Sudoku import results"});
    EXPECT_EQ(records(1).size(), 4u);
    EXPECT_EQ(model.foreign.RecordNumber, 1);
}

TEST_F(CheckerImport, ImportSomeAsksTheRangeTwiceUnderOneTitle) {
    const auto& pool = byRating();
    std::vector<std::string> lines;
    for (size_t i = 0; i < 12; ++i) lines.push_back(pool.at(1)[i]);
    lines[6] = twoSolutionLine();
    openLines(lines);
    dialogs.inputs = {"0", "13", "6", "5", "13", "8"};
    std::vector<std::string> progress;
    // The ladder yields too: one entry per record.
    dialogs.onYield = [&] {
        if (progress.empty() || progress.back() != model.labelImportProgress) progress.push_back(model.labelImportProgress);
    };
    model.importSome();
    std::vector<std::string> prompts;
    for (const auto& c : dialogs.calls)
        if (c.kind == "input") prompts.push_back(c.text + " " + c.title);
    const std::string from = "Enter a value between 1 and 12 [1] Import 'from' number";
    const std::string to = "Enter a value between 1 and 12 [6] Import 'from' number";
    EXPECT_EQ(prompts, (std::vector<std::string>{from, from, from, to, to, to}));
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"2 sudokus imported, 2 solved, 0 unsolved, 1 discarded. | "
                                                           "Sudoku import results"});
    EXPECT_EQ(model.caption, "KVR Sudoku files - Import succeeded - 2 sudokus solved - 0 sudokus not solved - 1 "
                             "sudokus discarded");
    EXPECT_EQ(progress, (std::vector<std::string>{"Importing Sudoku-record 6 from " + fileName(),
                                                  "Importing Sudoku-record 7 from " + fileName(),
                                                  "Importing Sudoku-record 8 from " + fileName()}));
    EXPECT_EQ(model.progress1Max, 3);
    const auto easy = records(1);
    ASSERT_EQ(easy.size(), 2u);
    EXPECT_EQ(easy[0].Givens, givensOf(lines[5]));
    EXPECT_EQ(easy[1].Givens, givensOf(lines[7]));
    // Cancel at either prompt imports nothing.
    for (const std::deque<std::string>& answers : {std::deque<std::string>{}, std::deque<std::string>{"2"}}) {
        dialogs.calls.clear();
        dialogs.inputs = answers;
        model.importSome();
        EXPECT_TRUE(dialogs.messages().empty());
        EXPECT_EQ(records(1).size(), 2u);
    }
}

TEST_F(CheckerImport, AFailedAppendIsReportedAndEndsTheRun) {
    const auto& pool = byRating();
    openLines({pool.at(1)[0], pool.at(1)[1], pool.at(1)[2]});
    const auto foreignBefore = fileBytes(dir.path / "puzzles.txt");
    // Easy cannot be written: a folder stands in its place.
    fs::create_directory(dir.path / "Sudoku_Easy.sds");
    model.importAll();
    const std::string path = (dir.path / "Sudoku_Easy.sds").string();
    EXPECT_EQ(dialogs.messages(),
              (std::vector<std::string>{"The sudoku could not be added to " + path + ". | File Error",
                                        "0 sudokus imported, 0 solved, 0 unsolved,0 discarded. | Sudoku import results"}));
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(fileBytes(dir.path / "puzzles.txt"), foreignBefore);
    EXPECT_FALSE(model.CheckBusy);
    // The single import reports it too, after the ladder's own message.
    dialogs.calls.clear();
    model.importOne();
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"Sudoku solved and rated as Easy | Sudoku solved",
                                                            "The sudoku could not be added to " + path + ". | File Error"}));
}

// The single import whose filing fails at the write of the level files: the filing's
// failure is the one report after the ladder's own (an unsolved sudoku's report would
// say it was filed in Outlaw), nothing is filed, and the window shows what it showed
// before the import.
TEST_F(CheckerImport, AFailedFilingOfOneImportIsTheOnlyReport) {
    const auto& pool = byRating();
    const int L = someLevel(), H = L == 3 ? 4 : 3;  // H: the level shown before
    struct FailingWrites {
        FailingWrites() {
            FileChange::stepHook = [](const char* step) { return std::string(step) != "write"; };
        }
        ~FailingWrites() { FileChange::stepHook = nullptr; }
    };
    struct Case {
        const char* what;
        std::string text;
        bool shown;  // record 2 of H shown before the import, or nothing yet
        std::vector<std::string> laddersReport;
    };
    const Case cases[] = {
        {"unsolved, nothing shown yet", pool.at(0)[0], false, {}},  // first: the model is fresh
        {"unsolved, a level record shown", pool.at(0)[0], true, {}},
        {"solved", pool.at(L)[0], true, {"Sudoku solved and rated as " + files::levelName(L) + " | Sudoku solved"}},
    };
    const auto lines = readPuzzles("random-2000.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int l = 1; l <= 9; ++l) fs::remove(dir.path / files::collectionName(l));
        writeLevel(H, {recordOf(lines[1997]), recordOf(lines[1996])});
        writeLevel(L, {recordOf(lines[1999])});
        writeLevel(9, {recordOf(lines[1998])});
        model.caption = "before";
        if (c.shown) open(H, 2);
        const std::string caption = model.caption;
        const auto givens = model.label1, solution = model.label2;
        openLines({pool.at(1)[0], c.text});
        model.nextRecord();
        dialogs.calls.clear();
        {
            const FailingWrites failing;
            model.importOne();
        }
        auto expected = c.laddersReport;
        expected.push_back("The imported sudokus could not be filed in " + dir.path.string() +
                           "; no sudoku was imported. | File Error");
        EXPECT_EQ(dialogs.messages(), expected);
        for (int l : {H, L, 9}) EXPECT_EQ(records(l).size(), l == H ? 2u : 1u) << l;
        EXPECT_EQ(model.caption, caption);
        EXPECT_EQ(model.label1, givens);
        EXPECT_EQ(model.label2, solution);
    }
}

// A refused import takes the givens grid over: the solution grid shows nothing of the level
// record (nor of the refused record's search), and no command acts on the level record
// until one is shown again.
TEST_F(CheckerImport, ARefusedImportLeavesNoLevelRecordToActOn) {
    const auto& pool = byRating();
    const std::string zeros(81, '0');
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        bool ascii, all;
    };
    const Case cases[] = {
        {"two solutions", {pool.at(1)[0], twoSolutionLine()}, true, false},
        {"a full grid", {pool.at(1)[0], std::string(81, '5')}, true, false},
        {"a value above 9", {pool.at(1)[0], pool.at(1)[1]}, false, false},
        {"Import all discarding every record", {zeros, twoSolutionLine(), zeros}, true, true},
    };
    const auto lines = readPuzzles("random-2000.txt");
    std::vector<PuzzleRecord> level;
    for (size_t i = 0; i < 4; ++i) {
        level.push_back(recordOf(lines[i]));
        level.back().Solution = lines[i].solution;
    }
    for (const Case& c : cases) {
        writeLevel(3, level);
        open(3, 2);
        const auto before = fileBytes(dir.path / "Sudoku_Hard.sds");
        openLines(c.lines, c.ascii);
        model.nextRecord();
        if (c.all)
            model.importAll();
        else
            model.importOne();
        EXPECT_EQ(model.label2, kNothing) << c.what;
        for (B::Button b : {B::Solve, B::CheckAll, B::CheckSome, B::Delete}) EXPECT_FALSE(model.enabled[b]) << c.what;
        dialogs.calls.clear();
        const int yields = dialogs.yields;
        model.deleteShown();
        model.checkOne();
        model.validityTest();
        model.checkAll();
        model.checkSome();
        model.bruteForceAll();
        model.bruteForceSome();
        EXPECT_TRUE(dialogs.calls.empty()) << c.what;
        EXPECT_EQ(dialogs.yields, yields) << c.what;
        EXPECT_EQ(fileBytes(dir.path / "Sudoku_Hard.sds"), before) << c.what;
        // Go to shows a level record again, and the commands act on it.
        dialogs.inputs = {"3"};
        model.goTo();
        EXPECT_EQ(model.label2[0], std::to_string(level[2].Solution[0])) << c.what;
        EXPECT_TRUE(model.enabled[B::Delete]) << c.what;
        model.deleteShown();
        EXPECT_EQ(records(3).size(), 3u) << c.what;
    }
}

// A layout whose rows reach beyond the end of the file is reported as such, for the single
// import and for a run, and the grids show nothing; the text meant for a value above 9
// stays with that case.
TEST_F(CheckerImport, ARecordRunningPastTheEndIsReportedAsSuch) {
    const auto& pool = byRating();
    std::vector<uint8_t> bytes;
    // Record 1 holds no sudoku (discarded); record 2 one of Easy.
    for (const std::string& l : {std::string(81, '0'), pool.at(1)[1]})
        for (char ch : l) bytes.push_back(ch == '.' ? 0 : uint8_t(ch - '0'));
    const fs::path p = dir.path / "binary.dat";
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    for (bool all : {false, true}) {
        dialogs.files.push_back(p.string());
        model.openForeign();
        // Rows 10 bytes apart in records 81 bytes apart: record 2 ends 7 bytes past the file.
        model.moveLineWidth(10);
        model.moveRecordLength(81);
        model.chooseMode(true);
        ASSERT_EQ(model.foreign.RecordCount, 2);
        model.lastRecord();
        dialogs.calls.clear();
        if (all)
            model.importAll();
        else
            model.importOne();
        EXPECT_EQ(dialogs.messages(),
                  std::vector<std::string>{"Sudoku-record 2 runs past the end of the file, please check the "
                                           "'Adjustments' ! | Invalid import"});
        EXPECT_EQ(model.caption, all ? "KVR Sudoku files - Import failure - 0 sudokus solved - 0 sudokus not solved"
                                     : "KVR Sudoku files - Import failed");
        // No part of the record over what the grids showed before ("0"s at first).
        EXPECT_EQ(model.label1, kNothing) << all;
        EXPECT_EQ(model.label2, kNothing) << all;
    }
}
