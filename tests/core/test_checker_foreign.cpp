// The foreign side of the checker: opening a foreign file (its size limits and read
// failures), the layout bars and the values they derive, the mode switch, the record
// display, the text dump and the navigation of Import mode; and a fuzz test of random
// layouts over random files that no byte outside the file is ever read.
#include <algorithm>

#include "checker_fixture.h"

using namespace kvr;
using namespace kvrtest;

namespace {

using B = CheckerModel;

struct CheckerForeign : CheckerFixture {
    // Writes `bytes` to a file of the temporary folder and opens it through Open....
    fs::path openBytes(const std::vector<uint8_t>& bytes, const std::string& name = "foreign.dat") {
        const fs::path p = dir.path / name;
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        dialogs.files.push_back(p.string());
        model.openForeign();
        return p;
    }
    // Bytes 0, 1, 2, ... (mod 251), so that every offset can be told from its byte.
    static std::vector<uint8_t> counting(size_t n) {
        std::vector<uint8_t> v(n);
        for (size_t i = 0; i < n; ++i) v[i] = uint8_t(i % 251);
        return v;
    }
    std::vector<bool> importButtons() const {
        std::vector<bool> out;
        for (B::Button b : {B::Import, B::ImportSome, B::ImportAll, B::FirstRec, B::PrevRec, B::NextRec, B::LastRec})
            out.push_back(model.enabled[b]);
        return out;
    }
    const ForeignFile& f() const { return model.foreign; }
};

}  // namespace

TEST_F(CheckerForeign, StartsWithTheDefaultLayoutAndNoFile) {
    EXPECT_FALSE(model.modeFrameEnabled);
    EXPECT_FALSE(model.layoutFrameEnabled);
    EXPECT_EQ(importButtons(), std::vector<bool>(7, false));
    EXPECT_EQ(f().headerLabel(), "File Header Length : 0");
    EXPECT_EQ(f().widthLabel(), "Value Width : 1");
    EXPECT_EQ(f().lineLabel(), "Line Width : 9");
    EXPECT_EQ(f().lengthLabel(), "Record Length : 81");
    EXPECT_EQ(f().recordLabelText(), "Record Number : 1");
    // Nothing in hand: the bars, the mode and the imports do nothing.
    model.moveHeader(5);
    model.chooseMode(true);
    model.importAll();
    EXPECT_EQ(f().HeaderLength, 0);
    EXPECT_FALSE(f().importMode);
    EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(CheckerForeign, OpenTakesFilesOfEverySizeUpToTheLimit) {
    struct Case {
        size_t size;
        int headerMax, lengthMax, recordMax, importCount;
    };
    const Case cases[] = {
        {81, 0, 81, 1, 1}, {810, 500, 810, 10, 10}, {2000, 500, 2000, 10, 24}, {300, 219, 300, 3, 3},
        {100000, 500, 32767, 10, 1234},
    };
    for (const auto& c : cases) {
        dialogs.calls.clear();
        openBytes(counting(c.size));
        EXPECT_TRUE(dialogs.messages().empty()) << c.size;
        EXPECT_EQ(f().length(), int(c.size));
        EXPECT_EQ(f().headerMax, c.headerMax) << c.size;
        EXPECT_EQ(f().lengthMax, c.lengthMax) << c.size;
        EXPECT_EQ(f().recordMax, c.recordMax) << c.size;
        EXPECT_TRUE(model.modeFrameEnabled);
        EXPECT_TRUE(model.layoutFrameEnabled);
        EXPECT_EQ(f().label3[0], "0");
        EXPECT_EQ(f().label3[80], "80");
        EXPECT_EQ(f().label3[81 + 65], "A");
        model.chooseMode(true);
        EXPECT_EQ(f().RecordCount, c.importCount) << c.size;
        model.chooseMode(false);
    }
}

TEST_F(CheckerForeign, RefusedFilesLeaveTheFileInHandAsItWas) {
    const fs::path good = openBytes(counting(810));
    model.moveHeader(7);
    const auto keep = [&] {
        EXPECT_EQ(f().name(), good.string());
        EXPECT_EQ(f().length(), 810);
        EXPECT_EQ(f().HeaderLength, 7);
        EXPECT_EQ(f().label3[0], "7");
    };
    // Too small.
    dialogs.calls.clear();
    openBytes(counting(80), "small.dat");
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"File is to small to contain regular sudokus | Invalid file"});
    keep();
    // Missing, a folder, and a pipe (never waited on).
    for (const std::string name : {"missing.dat", "folder.dat"}) {
        if (name == "folder.dat") fs::create_directory(dir.path / name);
        dialogs.calls.clear();
        dialogs.files.push_back((dir.path / name).string());
        model.openForeign();
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"An error occured while trying to open file " +
                                                               (dir.path / name).string() + " | File error"});
        keep();
    }
    // Above the limit: a sparse file one byte too large is not read.
    const fs::path big = dir.path / "big.dat";
    { std::ofstream(big, std::ios::binary).put('5'); }
    fs::resize_file(big, uintmax_t(ForeignFile::kMaxBytes) + 1);
    dialogs.calls.clear();
    dialogs.files.push_back(big.string());
    model.openForeign();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"The file " + big.string() +
                                                           " is larger than 64 MiB and is not read as a sudoku file. | Invalid file"});
    keep();
    // Exactly at the limit it is read.
    fs::resize_file(big, uintmax_t(ForeignFile::kMaxBytes));
    dialogs.calls.clear();
    dialogs.files.push_back(big.string());
    model.openForeign();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(f().length(), ForeignFile::kMaxBytes);
    EXPECT_EQ(f().label3[0], "53");
    // Cancel: nothing, no message.
    dialogs.calls.clear();
    model.openForeign();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(f().name(), big.string());
}

TEST_F(CheckerForeign, WidthChangesDeriveLineAndRecordLengths) {
    // Each case starts from the defaults on a large file and moves the bars in order.
    enum Bar { Header, Width, Line, Length };
    struct Move {
        Bar bar;
        int value;
    };
    struct Case {
        std::vector<Move> moves;
        int valueWidth, lineWidth, recordLength;
    };
    const Case cases[] = {
        {{{Line, 10}}, 1, 10, 90},
        {{{Length, 100}, {Line, 12}}, 1, 12, 127},
        {{{Width, 2}}, 2, 18, 162},
        {{{Width, 2}, {Width, 1}}, 1, 9, 81},
        {{{Width, 3}, {Line, 20}}, 2, 20, 180},
        {{{Line, 30}, {Width, 5}}, 5, 66, 594},   // the line's 21 spare bytes kept
        {{{Line, 100}, {Width, 5}}, 5, 100, 900}, // never past the bar's 100
        {{{Width, 9}}, 5, 45, 405},               // values outside a bar's range come into it
    };
    for (const auto& c : cases) {
        openBytes(counting(100000));
        for (const auto& m : c.moves) {
            if (m.bar == Header) model.moveHeader(m.value);
            if (m.bar == Width) model.moveValueWidth(m.value);
            if (m.bar == Line) model.moveLineWidth(m.value);
            if (m.bar == Length) model.moveRecordLength(m.value);
        }
        EXPECT_EQ(f().ValueWidth, c.valueWidth) << c.moves.size();
        EXPECT_EQ(f().LineWidth, c.lineWidth) << c.lineWidth;
        EXPECT_EQ(f().RecordLength, c.recordLength) << c.lineWidth;
        EXPECT_EQ(f().lineLabel(), "Line Width : " + std::to_string(c.lineWidth));
        EXPECT_EQ(f().lengthLabel(), "Record Length : " + std::to_string(c.recordLength));
    }
}

TEST_F(CheckerForeign, HeaderAndLengthKeepTheRecordsInsideTheFile) {
    // 300 bytes, record length 250: a header of 100 lowers the record length to 200.
    openBytes(counting(300));
    model.moveRecordLength(250);
    model.moveHeader(100);
    EXPECT_EQ(f().RecordLength, 200);
    EXPECT_EQ(f().lengthMax, 200);
    EXPECT_EQ(f().recordMax, 1);
    EXPECT_EQ(f().label3[0], "100");
    // A header of 10 on 1000 bytes leaves 12 records.
    openBytes(counting(1000));
    model.moveHeader(10);
    model.chooseMode(true);
    EXPECT_EQ(f().RecordCount, 12);
    // On an 81-byte file a wider line cannot lengthen the record: its last rows reach past
    // the end of the file, and those values are missing, never read.
    openBytes(counting(81));
    model.moveLineWidth(10);
    EXPECT_EQ(f().RecordLength, 81);
    EXPECT_EQ(f().HeaderLength, 0);
    EXPECT_EQ(f().label3[9 * 7 + 8], "78");
    EXPECT_EQ(f().label3[9 * 8 + 0], "80");  // row 8 starts at the file's last byte
    EXPECT_EQ(f().label3[9 * 8 + 1], "");    // and goes on past it
    EXPECT_EQ(f().label3[81 + 9 * 8 + 1], "");
    EXPECT_EQ(f().cellValue(1, 8, 1, false), ForeignFile::kMissing);
    EXPECT_EQ(f().cellValue(1, 8, 8, true), ForeignFile::kMissing);
}

TEST_F(CheckerForeign, ALoweredRecordNumberFollowsItsBar) {
    // Record 10 of 810 bytes; a record length of 90 leaves 9 records. Moved on its own bar,
    // the record-number bar's handling runs and writes the dump; through the line width it
    // does not.
    for (const bool byLength : {true, false}) {
        openBytes(counting(810));
        model.moveRecordBar(10);
        model.foreign.dump.clear();
        if (byLength)
            model.moveRecordLength(90);
        else
            model.moveLineWidth(10);
        EXPECT_EQ(f().recordMax, 9);
        EXPECT_EQ(f().RecordNumber, 9);
        EXPECT_EQ(f().recordLabelText(), "Record Number : 9");
        EXPECT_EQ(f().label3[0], std::to_string(8 * 90 % 251));
        EXPECT_EQ(f().dump.empty(), !byLength);
    }
}

TEST_F(CheckerForeign, ModeSwitchSetsTheButtonsByTheRecordShown) {
    struct Case {
        size_t size;
        int record;
        std::vector<bool> buttons;  // Import, Import m to n, Import all, First, Previous, Next, Last
    };
    const Case cases[] = {
        {81, 1, {true, false, false, false, false, false, false}},
        {100, 1, {true, false, false, false, false, false, false}},
        {162, 1, {true, true, true, false, false, true, true}},
        {162, 2, {true, true, true, true, true, false, false}},
        {810, 5, {true, true, true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        openBytes(counting(c.size));
        model.moveRecordBar(c.record);
        model.chooseMode(true);
        EXPECT_EQ(importButtons(), c.buttons) << c.size << " " << c.record;
        EXPECT_FALSE(model.layoutFrameEnabled);
        model.moveHeader(3);  // the layout is frozen in Import mode
        EXPECT_EQ(f().HeaderLength, 0);
        model.chooseMode(false);
        EXPECT_EQ(importButtons(), std::vector<bool>(7, false));
        EXPECT_TRUE(model.layoutFrameEnabled);
    }
    // Open in Import mode goes back to Adjust mode for the new file.
    openBytes(counting(810));
    model.chooseMode(true);
    openBytes(counting(162), "second.dat");
    EXPECT_FALSE(f().importMode);
    EXPECT_TRUE(model.layoutFrameEnabled);
    EXPECT_EQ(importButtons(), std::vector<bool>(7, false));
}

TEST_F(CheckerForeign, NavigationStepsThroughAllRecordsAndLeavesTheLabel) {
    openBytes(counting(12 * 81 + 10));
    model.moveHeader(10);
    model.chooseMode(true);
    ASSERT_EQ(f().RecordCount, 12);
    model.nextRecord();
    EXPECT_EQ(f().RecordNumber, 2);
    EXPECT_EQ(importButtons(), (std::vector<bool>{true, true, true, true, true, true, true}));
    EXPECT_EQ(f().recordLabelText(), "Record Number : 1");  // the Adjust-mode number stays
    model.lastRecord();
    EXPECT_EQ(f().RecordNumber, 12);
    EXPECT_EQ(f().label3[0], std::to_string((10 + 11 * 81) % 251));
    EXPECT_EQ(importButtons(), (std::vector<bool>{true, true, true, true, true, false, false}));
    model.previousRecord();
    EXPECT_EQ(f().RecordNumber, 11);
    model.firstRecord();
    EXPECT_EQ(importButtons(), (std::vector<bool>{true, true, true, false, false, true, true}));
    // Adjust takes the number back from the bar.
    model.lastRecord();
    model.chooseMode(false);
    EXPECT_EQ(f().RecordNumber, 1);
    EXPECT_EQ(f().label3[0], "10");

    // Two records: Next, then Previous.
    openBytes(counting(162));
    model.chooseMode(true);
    model.nextRecord();
    EXPECT_EQ(importButtons(), (std::vector<bool>{true, true, true, true, true, false, false}));
    model.previousRecord();
    EXPECT_EQ(importButtons(), (std::vector<bool>{true, true, true, false, false, true, true}));
    // A run going on: nothing moves.
    model.CheckBusy = true;
    model.nextRecord();
    model.chooseMode(false);
    model.openForeign();
    model.CheckBusy = false;
    EXPECT_EQ(f().RecordNumber, 1);
    EXPECT_TRUE(f().importMode);
}

TEST_F(CheckerForeign, TheDumpShowsTheBytesInTheChosenForm) {
    // Record 2 of a binary file: 5, 3, 0, 0, 7, then 1 (with a control byte and a high byte).
    std::vector<uint8_t> bin(162, 1);
    const uint8_t first[] = {5, 3, 0, 0, 7};
    std::copy(std::begin(first), std::end(first), bin.begin() + 81);
    bin[81 + 80] = 200;
    openBytes(bin);
    model.chooseMode(true);
    model.nextRecord();
    EXPECT_EQ(f().dump.substr(0, 6), "530071");
    EXPECT_EQ(f().dump.size(), 80u + 3u);
    EXPECT_EQ(f().dump.substr(80), "200");
    // The form changes nothing until the next move.
    model.chooseAscii(true);
    EXPECT_EQ(f().dump.substr(0, 6), "530071");
    model.previousRecord();
    model.nextRecord();
    EXPECT_EQ(f().dump.substr(0, 5), std::string("\x05\x03\x00\x00\x07", 5));
    EXPECT_EQ(f().dump.size(), 81u);
    EXPECT_EQ(f().label3[81], std::string(1, '\x05'));
    EXPECT_EQ(f().label3[80], "200");
    // A text record is dumped as it stands, dots included.
    std::string text = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
    openBytes(std::vector<uint8_t>(text.begin(), text.end()), "text.txt");
    model.moveRecordBar(1);
    EXPECT_EQ(f().dump, text);
    EXPECT_EQ(f().cellValue(1, 0, 2, true), 0);
    EXPECT_EQ(f().cellValue(1, 0, 2, false), '.');
    EXPECT_EQ(f().cellValue(1, 0, 4, true), 7);
}

TEST_F(CheckerForeign, RandomLayoutsOverRandomFilesNeverReadOutsideTheFile) {
    // Random files (sizes about the record limits), random moves of every bar (in and out of
    // their ranges), mode switches, navigation and the dump in both forms. After each move
    // every field is within its range and every value either lies in the file or is missing.
    // The level collections are never touched.
    std::mt19937 rng(20261213);
    const auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    writeLevel(3, {PuzzleRecord{}});
    const auto levelBefore = fileBytes(dir.path / "Sudoku_Hard.sds");
    for (int file = 0; file < 60; ++file) {
        const int sizes[] = {any(81, 200), any(81, 1000), any(800, 5000), any(30000, 40000)};
        std::vector<uint8_t> bytes(static_cast<size_t>(sizes[any(0, 3)]));
        for (auto& b : bytes) b = uint8_t(any(0, 255));
        openBytes(bytes);
        for (int step = 0; step < 150; ++step) {
            switch (any(0, 10)) {
            case 0: model.moveHeader(any(-10, 600)); break;
            case 1: model.moveValueWidth(any(-1, 7)); break;
            case 2: model.moveLineWidth(any(0, 120)); break;
            case 3: model.moveRecordLength(any(0, 40000)); break;
            case 4: model.moveRecordBar(any(-1, 12)); break;
            case 5: model.chooseMode(any(0, 1) == 1); break;
            case 6: model.chooseAscii(any(0, 1) == 1); break;
            case 7: model.nextRecord(); break;
            case 8: model.previousRecord(); break;
            case 9: model.lastRecord(); break;
            case 10: model.firstRecord(); break;
            }
            const ForeignFile& ff = f();
            const int len = ff.length();
            ASSERT_GE(ff.HeaderLength, 0);
            ASSERT_LE(ff.HeaderLength, std::min(len - 81, 500));
            ASSERT_GE(ff.ValueWidth, 1);
            ASSERT_LE(ff.ValueWidth, 5);
            ASSERT_GE(ff.LineWidth, 9);
            ASSERT_LE(ff.LineWidth, 100);
            ASSERT_GE(ff.RecordLength, 81);
            ASSERT_LE(ff.RecordLength, std::min(len - ff.HeaderLength, 32767));
            ASSERT_GE(ff.recordCount(), 1);
            ASSERT_GE(ff.RecordNumber, 1);
            ASSERT_LE(ff.RecordNumber, ff.importMode ? ff.RecordCount : ff.recordMax);
            ASSERT_EQ(ff.recordBar, std::clamp(ff.recordBar, 1, ff.recordMax));
            // Every record of the file: its first byte lies in the file, every value either in
            // the file or missing.
            const int count = ff.recordCount();
            for (int n : {1, count / 2 + 1, count}) {
                ASSERT_LT(ff.cellOffset(n, 0, 0), len);
                for (int r = 0; r < 9; ++r)
                    for (int c = 0; c < 9; ++c) {
                        const int64_t at = ff.cellOffset(n, r, c);
                        const int v = ff.cellValue(n, r, c, false);
                        ASSERT_EQ(v, at < len ? int(bytes[size_t(at)]) : ForeignFile::kMissing);
                    }
            }
            for (int i = 0; i < 81; ++i) {
                const int64_t at = ff.cellOffset(ff.RecordNumber, i / 9, i % 9);
                ASSERT_EQ(ff.label3[size_t(i)], at < len ? std::to_string(bytes[size_t(at)]) : std::string());
            }
        }
    }
    EXPECT_EQ(fileBytes(dir.path / "Sudoku_Hard.sds"), levelBefore);
    for (int l : {1, 2, 4, 5, 6, 7, 8, 9}) EXPECT_FALSE(fs::exists(dir.path / files::collectionName(l)));
}

// The dump belongs to the file in hand: a new file clears it until a record of it is
// shown, a refused file leaves it.
TEST_F(CheckerForeign, OpenShowsNoDumpOfTheFileBefore) {
    openBytes(counting(810));
    model.moveRecordBar(2);
    const std::string first = f().dump;
    ASSERT_FALSE(first.empty());
    openBytes(counting(80), "small.dat");
    EXPECT_EQ(f().dump, first);
    std::vector<uint8_t> other(243, 9);
    openBytes(other, "other.dat");
    EXPECT_EQ(f().dump, "");
    model.moveRecordBar(1);
    EXPECT_EQ(f().dump, std::string(81, '9'));
}
