// The checker's level browsing: opening a level through the number prompt, the
// navigation rule, the shown record's grids and caption, and damaged collections.
#include "checker_fixture.h"

using namespace kvr;
using namespace kvrtest;

namespace {

// Builds n records from consecutive lines of random-2000.txt starting at offset, copying each
// line's solution into the record and setting BestMinutes to the record's index in the result.
std::vector<PuzzleRecord> somePuzzles(size_t n, size_t offset = 0) {
    const auto lines = readPuzzles("random-2000.txt");
    std::vector<PuzzleRecord> out;
    for (size_t i = 0; i < n; ++i) {
        PuzzleRecord r = recordOf(lines[offset + i]);
        r.Solution = lines[offset + i].solution;
        r.BestMinutes = int(i);
        out.push_back(r);
    }
    return out;
}

using B = CheckerModel;

}  // namespace

// Traced cases: "2.5" gives 2 and "3.5" gives 4, since halves round to the even neighbour; leading
// spaces are skipped and trailing letters ignored (" 12abc" gives 12); text with no leading
// number, such as "abc", "", "." or ".5", gives 0; a value too large is capped at 2^53.
TEST(CheckerPrompt, ValueIsTheLeadingNumberRoundedHalfToEven) {
    const std::vector<std::pair<std::string, long long>> cases = {
        {"2.5", 2}, {"3.5", 4}, {"7", 7}, {" 12abc", 12}, {"abc", 0}, {"0", 0},
        {"-3", -3}, {".5", 0}, {"1.49", 1}, {"99999999999999999999", 1LL << 53}, {"", 0}, {".", 0}};
    for (const auto& [text, value] : cases) EXPECT_EQ(promptValue(text), value) << text;
}

using CheckerBrowsing = CheckerFixture;

// A fresh model has no level open, every entry in enabled is off, and the two sampled labels show
// "0".
TEST_F(CheckerBrowsing, StartsWithNoLevelAndDisabledRecordButtons) {
    EXPECT_EQ(model.CheckLevel, 0);
    EXPECT_EQ(model.caption, "KVR Sudoku Files - undocumented - for developing purpose only");
    for (bool on : model.enabled) EXPECT_FALSE(on);
    EXPECT_EQ(model.label1[40], "0");
    EXPECT_EQ(model.label2[80], "0");
}

// Neither a missing file (level 6) nor a file too short for one record (level 9) changes the open
// level: each gives a beep followed by an exclamation message box, whose text and title messages()
// joins with " | ".
TEST_F(CheckerBrowsing, EmptyOrMissingLevelKeepsThePreviousOne) {
    writeLevel(3, somePuzzles(3));
    open(3, 2);
    const auto caption = model.caption;
    model.openLevel(6);  // missing
    ASSERT_EQ(dialogs.calls.size(), 2u);
    EXPECT_EQ(dialogs.calls[0].kind, "beep");
    EXPECT_EQ(dialogs.messages()[0], "No Kamikaze sudokus found to open | Can't open sudoko");
    EXPECT_EQ(dialogs.calls[1].icon, CheckerDialogs::Icon::Exclamation);
    // A file shorter than one record holds none.
    { std::ofstream(dir.path / files::collectionName(9)) << "short"; }
    // The 5-byte file is shorter than PuzzleRecord::kSize, so the level counts zero records and is
    // refused like a missing one.
    model.openLevel(9);
    EXPECT_EQ(dialogs.messages()[1], "No Outlaw sudokus found to open | Can't open sudoko");
    EXPECT_EQ(model.CheckLevel, 3);
    EXPECT_EQ(model.caption, caption);
    EXPECT_EQ(model.CheckLevelCount, 3);
}

// With a single record the number prompt is skipped and record 1 is shown; there is nowhere to
// navigate, so only the buttons that act on the shown record are enabled.
TEST_F(CheckerBrowsing, OneRecordOpensWithoutPrompt) {
    writeLevel(5, somePuzzles(1));
    model.openLevel(5);
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_EQ(model.CheckNumber[5], 1);
    for (auto b : {B::First, B::Previous, B::Next, B::Last, B::GoTo, B::RemoveDuplicates})
        EXPECT_FALSE(model.enabled[b]) << b;
    for (auto b : {B::Solve, B::CheckAll, B::CheckSome, B::Delete}) EXPECT_TRUE(model.enabled[b]) << b;
    EXPECT_EQ(model.caption, "KVR Sudoku files - Insane - 1");
}

TEST_F(CheckerBrowsing, PromptAsksAgainUntilAValidNumberOrCancel) {
    auto puzzles = somePuzzles(5);
    puzzles[3].Solution.fill(0);  // a record without a stored solution
    writeLevel(3, puzzles);
    // "0" is below the range, "letters" reads as 0, "6" is above 5, and "3.5" rounds half-to-even
    // to 4, so there are four prompts and record 4 (puzzles[3]) opens.
    dialogs.inputs = {"0", "letters", "6", "3.5"};
    model.openLevel(3);
    ASSERT_EQ(dialogs.calls.size(), 4u);
    for (const auto& c : dialogs.calls) {
        EXPECT_EQ(c.text, "Enter a value between 1 and 5 [1]");
        EXPECT_EQ(c.title, "Sudoku number");
    }
    EXPECT_EQ(model.CheckNumber[3], 4);
    EXPECT_EQ(model.caption, "KVR Sudoku files - Hard - 4");
    // Givens of 0 show as empty labels, and because this record's stored solution was zeroed,
    // every solution label is empty.
    for (size_t c = 0; c < 81; ++c) {
        EXPECT_EQ(model.label1[c], puzzles[3].Givens[c] ? std::to_string(puzzles[3].Givens[c]) : "");
        EXPECT_EQ(model.label2[c], "");
    }
    EXPECT_EQ(model.CheckRecord, puzzles[3]);
    // Cancel at another level leaves this one shown.
    writeLevel(7, somePuzzles(2, 10));
    // With no inputs queued, the prompt counts as cancelled, so level 7 does not open and level 3
    // stays shown.
    dialogs.inputs.clear();
    model.openLevel(7);
    EXPECT_EQ(model.CheckLevel, 3);
    EXPECT_EQ(model.caption, "KVR Sudoku files - Hard - 4");
    dialogs.inputs = {"2.5"};
    model.openLevel(7);
    EXPECT_EQ(model.CheckNumber[7], 2);
}

// nav() writes one letter per enabled navigation button (F, P, N, L) and a dash for each disabled
// one, so "--NL" means the first of the 12 records is shown.
TEST_F(CheckerBrowsing, NavigationRuleAndGoTo) {
    const auto puzzles = somePuzzles(12);
    writeLevel(3, puzzles);
    open(3, 1);
    const auto nav = [&] {
        return std::string() + (model.enabled[B::First] ? "F" : "-") + (model.enabled[B::Previous] ? "P" : "-") +
               (model.enabled[B::Next] ? "N" : "-") + (model.enabled[B::Last] ? "L" : "-");
    };
    EXPECT_EQ(nav(), "--NL");
    EXPECT_TRUE(model.enabled[B::GoTo]);
    EXPECT_TRUE(model.enabled[B::RemoveDuplicates]);
    model.last();
    EXPECT_EQ(nav(), "FP--");
    EXPECT_EQ(model.caption, "KVR Sudoku files - Hard - 12");
    EXPECT_EQ(model.CheckRecord, puzzles[11]);
    model.previous();
    EXPECT_EQ(nav(), "FPNL");
    EXPECT_EQ(model.CheckNumber[3], 11);
    model.first();
    model.next();
    EXPECT_EQ(model.CheckRecord, puzzles[1]);
    // "13" exceeds the 12 records and "x" reads as 0, so the third input, 7, is taken and shows
    // puzzles[6].
    dialogs.inputs = {"13", "x", "7"};
    model.goTo();
    EXPECT_EQ(dialogs.calls[0].text, "Enter a value between 1 and 12 [1]");
    EXPECT_EQ(dialogs.calls[0].title, "Goto number");
    EXPECT_EQ(model.CheckRecord, puzzles[6]);
    dialogs.calls.clear();
    model.goTo();  // Cancel
    EXPECT_EQ(model.CheckNumber[3], 7);
    // Busy: nothing moves.
    model.CheckBusy = true;
    model.next();
    model.first();
    EXPECT_EQ(model.CheckNumber[3], 7);
    EXPECT_FALSE(model.mayClose());
    model.abort();
    EXPECT_TRUE(model.AbortCheck);
    EXPECT_TRUE(model.AbortImport);
}

// Go to and Remove Duplicates need a second record: two are enough.
TEST_F(CheckerBrowsing, GoToAndRemoveDuplicatesFromTwoRecordsOn) {
    // enabled is first filled with the opposite of the expected value, so each check proves that
    // opening the level set the button.
    for (const auto& [count, on] : {std::pair{1, false}, {2, true}, {3, true}}) {
        writeLevel(4, somePuzzles(size_t(count)));
        model.enabled.fill(!on);
        open(4, 1);
        EXPECT_EQ(model.enabled[B::GoTo], on) << count;
        EXPECT_EQ(model.enabled[B::RemoveDuplicates], on) << count;
    }
}

TEST_F(CheckerBrowsing, AbortWithoutRunChangesNothing) {
    // With no run busy, abort sets no flag and closing stays allowed.
    model.abort();
    EXPECT_FALSE(model.AbortCheck);
    EXPECT_FALSE(model.AbortImport);
    EXPECT_TRUE(model.mayClose());
}

// While record 3 of 4 is shown, the file is cut to 2 records, so next finds no record 4: a File
// Error names the folder and the Sudoku_Medium.sds* pattern, and the shown record and caption stay
// as they were.
TEST_F(CheckerBrowsing, RecordGoneFromUnderTheWindowIsReported) {
    writeLevel(2, somePuzzles(4));
    open(2, 3);
    const auto shown = model.CheckRecord;
    // Another program cuts the file short.
    fs::resize_file(dir.path / files::collectionName(2), 2 * PuzzleRecord::kSize);
    model.next();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0], "Source file: " + (dir.path / "").string() + "Sudoku_Medium.sds* not found! | File Error");
    EXPECT_EQ(model.CheckRecord, shown);
    EXPECT_EQ(model.caption, "KVR Sudoku files - Medium - 3");
}

// The fixed seed 7 makes the bytes the same on each run; 3 whole records plus 50 extra bytes count
// as 3 records, the partial tail being ignored.
TEST_F(CheckerBrowsing, DamagedBytesNeverCrash) {
    // Random bytes, a partial last record: whole records show, digits above 9 included.
    std::mt19937 rng(7);
    std::vector<char> bytes(3 * PuzzleRecord::kSize + 50);
    for (char& b : bytes) b = char(rng());
    { std::ofstream(dir.path / files::collectionName(4), std::ios::binary).write(bytes.data(), long(bytes.size())); }
    dialogs.inputs = {"3"};
    model.openLevel(4);
    EXPECT_EQ(model.CheckLevelCount, 3);
    EXPECT_EQ(model.CheckNumber[4], 3);
    dialogs.calls.clear();
    model.checkOne();  // a damaged grid is no sudoku: refused, nothing written
    // The file must still match the written bytes exactly, proving checkOne wrote nothing.
    EXPECT_EQ(fileBytes(dir.path / files::collectionName(4)), std::vector<uint8_t>(bytes.begin(), bytes.end()));
}
