// The requirements of a made sudoku, the reading of a sudoku text and of a dropped file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/model/make_rules.h"

namespace kvr {
namespace {

// A grid from a picture: digits are clues, anything else empty; whitespace is skipped.
Clues grid(std::string_view picture) {
    Clues g{};
    size_t k = 0;
    for (char ch : picture) {
        if (ch == ' ' || ch == '\n') continue;
        if (k < 81) g[k] = ch >= '1' && ch <= '9' ? uint8_t(ch - '0') : 0;
        ++k;
    }
    EXPECT_EQ(k, 81u) << "picture must have 81 cells";
    return g;
}

// A valid sudoku (unique, 24 clues) as the passing base of the table.
constexpr const char* kValid =
    "5..7....8"
    "7...63..."
    "...9..4.7"
    "..6..9..."
    "43.....12"
    "...1..6.."
    "2.7..4..."
    "...65...9"
    "9....7..5";

TEST(MakeRules, RequirementsInOrder) {
    struct Case {
        const char* name;
        std::string picture;
        MakeRule want;
    };
    const Case cases[] = {
        {"valid sudoku", kValid, MakeRule::Met},
        {"16 clues of all nine digits",
         "123......"
         "...456..."
         "......789"
         "1........"
         ".2......."
         "..3......"
         "4........"
         ".5......."
         "..6.....7",
         MakeRule::Clues},
        // 20 clues of only seven digits: the digit rule comes first.
        {"seven digits",
         "1234567.."
         "........."
         "..1234567"
         "........."
         "1234567.."
         "........."
         "........."
         "........."
         ".........",
         MakeRule::Digits},
        {"full board",
         "534678912672195348198342567859761423426853791713924856961537284287419635345286179",
         MakeRule::Solved},
        // Band 0 has clues in row 0 only, however many.
        {"band with one row",
         "123456789"
         "........."
         "........."
         "1.......2"
         ".3.....4."
         "........."
         "5.......6"
         ".7.....8."
         ".........",
         MakeRule::EmptyRow},
        // Band 0 in row 1 only and stack 0 in column 0 only: the column test at r = 0
        // comes before the row test at r = 1.
        {"column before row",
         "........."
         "1..456789"
         "........."
         "2......8."
         "...7..9.."
         "3....5..."
         "4..1....6"
         ".....2..."
         "5..9..7..",
         MakeRule::EmptyColumn},
        // Exactly four empty boxes pass, five fail (the bands and stacks still have clues in
        // two lines each).
        {"four empty boxes",
         "12......."
         "3.4......"
         ".5......."
         "...56...."
         "...7.8..."
         "....9...."
         "......912"
         "......3.4"
         "..5..6...",
         MakeRule::Met},
        {"five empty boxes",
         "12......."
         "3.4......"
         ".5......."
         "...56...."
         "...7.8..."
         "....9...."
         "......912"
         "......3.4"
         ".....6..7",
         MakeRule::EmptyBoxes},
    };
    for (const Case& c : cases) EXPECT_EQ(SudMeetRestrictions(grid(c.picture)), c.want) << c.name;
    EXPECT_STREQ(makeRuleMessage(MakeRule::Clues), "A minimum of 17 clues is required !");
    EXPECT_STREQ(makeRuleMessage(MakeRule::Solved), "The sudoku is allready solved !");
}

TEST(MakeRules, TextGivesTheFirst81Characters) {
    const std::string dots = std::string(kValid);
    std::string zeros = dots;
    for (char& ch : zeros)
        if (ch == '.') ch = '0';
    EXPECT_EQ(cluesOfText(dots), grid(kValid));
    EXPECT_EQ(cluesOfText(zeros), grid(kValid));
    // Characters after the 81st are ignored; a short text leaves the rest empty.
    EXPECT_EQ(cluesOfText(dots + "123456789"), grid(kValid));
    Clues shortOne{};
    shortOne[0] = 5;
    shortOne[3] = 7;
    EXPECT_EQ(cluesOfText("5x 7"), shortOne);
    // Nine lines of nine: every line break takes a position of its own.
    const std::string lines = "123456789\n" + std::string(71, '.');
    const Clues c = cluesOfText(lines);
    EXPECT_EQ(c[8], 9);
    EXPECT_EQ(c[9], 0);
}

class DropFiles : public ::testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("kvr_make_drop_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path write(const std::string& name, const std::string& bytes) {
        const auto p = dir / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
};

TEST_F(DropFiles, Verdicts) {
    const auto txt = write("a.txt", kValid);
    const auto upper = write("B.TXT", kValid);
    const auto other = write("c.txt.bak", kValid);
    const auto folder = dir / "maps.txt";
    std::filesystem::create_directory(folder);
    struct Case {
        std::vector<std::filesystem::path> items;
        DropVerdict want;
    };
    const Case cases[] = {
        {{txt}, DropVerdict::Read},
        {{upper}, DropVerdict::Read},
        {{other}, DropVerdict::NotTxt},
        {{txt, upper}, DropVerdict::TooMany},
        {{folder}, DropVerdict::Folder},
        {{dir / "missing.txt"}, DropVerdict::Unreadable},
        {{std::filesystem::path()}, DropVerdict::NoFile},
        {{}, DropVerdict::NoFile},
    };
    for (const Case& c : cases) {
        const DropResult r = readDroppedSudoku(c.items);
        EXPECT_EQ(r.verdict, c.want) << (c.items.empty() ? "" : c.items.front().string());
        if (r.verdict != DropVerdict::Read) {
            EXPECT_EQ(r.clues, Clues{});
        }
    }
    EXPECT_EQ(readDroppedSudoku({txt}).clues, grid(kValid));
    EXPECT_STREQ(dropMessage(DropVerdict::TooMany), "KVR Sudoku only allows 1 file at a time to drop!");
    EXPECT_STREQ(dropMessage(DropVerdict::Folder), "KVR Sudoku don't allow maps to be dropped");
    EXPECT_STREQ(dropMessage(DropVerdict::NotTxt), "This file is not a txt-file (*.txt)");
}

TEST_F(DropFiles, OnlyTheStartOfALargeFileCounts) {
    // A large file: only its first 81 bytes are read.
    const auto big = write("big.txt", std::string(kValid) + std::string(4 << 20, '9'));
    EXPECT_EQ(readDroppedSudoku({big}).clues, grid(kValid));
    // A short file gives its bytes; the missing cells stay empty.
    Clues two{};
    two[1] = 4;
    EXPECT_EQ(readDroppedSudoku({write("short.txt", ".4")}).clues, two);
    // A pipe named ".txt" is never opened (it could block for ever).
    const auto fifo = dir / "pipe.txt";
    if (std::system(("mkfifo '" + fifo.string() + "' 2>/dev/null").c_str()) == 0) {
        EXPECT_EQ(readDroppedSudoku({fifo}).verdict, DropVerdict::Unreadable);
    }
}

}  // namespace
}  // namespace kvr
