// The print window's rules and the print run's plan and layout, without a window or a
// printer: the range label, the range lock, the on-screen and Outlaw rules, the page
// clamp by the collection's size, the page metrics, which records a run reads and what
// each page draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "puzzle_files.h"
#include "windows/model/print_model.h"

using namespace kvr;
namespace fs = std::filesystem;

namespace {

using C = PrintModel::Control;

// A model whose level collections hold the given numbers of records (absent = missing).
struct Fixture {
    std::map<int, int> counts;  // level index -> records
    PrintHandOver h;
    PrintModel m;
    explicit Fixture(std::map<int, int> c, int currentNumber = 0, int boardLevel = 2) : counts(std::move(c)) {
        h.currentNumber = currentNumber;
        h.settings.LevelIndex = boardLevel;
        h.collectionPath = "/collections/";
        m.countRecords = [this](const fs::path& p) {
            for (int i = 0; i < 9; ++i)
                if (p == fs::path("/collections/") / files::collectionName(i + 1))
                    return counts.count(i) ? counts.at(i) : -1;
            return -1;
        };
        m.activate(h);
    }
};

TEST(PrintModel, RangeLabelFollowsPagesPerPageFromAndBoardSlot) {
    struct Case {
        int pages, perPage;
        const char* from;
        bool onScreen;
        const char* caption;
        int fromValue;
    } cases[] = {
        {3, 2, "10", false, "to 21", 10}, {3, 2, "10", true, "to 20", 10}, {1, 0, "abc", false, "to 0", 0},
        {1, 0, "2.5", false, "to 2.5", 2}, {1, 0, "3.5", false, "to 3.5", 4}, {2, 1, " 1 2x", false, "to 15", 12},
        {10, 2, "-7", false, "to 32", -7},
    };
    for (const Case& c : cases) {
        Fixture f({{2, 100}}, 5);
        f.m.moveSlider(c.pages);
        f.m.choosePerPage(c.perPage);
        if (c.onScreen) f.m.tickOnScreen(true);
        f.m.editFrom(c.from);
        EXPECT_EQ(f.m.controls().toCaption, c.caption) << c.from;
        EXPECT_EQ(f.m.working().From, c.fromValue) << c.from;
    }
}

TEST(PrintModel, OpeningWithoutGameClearsAndDisablesTheBoardBoxes) {
    Fixture f({{2, 100}}, 0);
    f.h.settings.OnScreen = f.h.settings.CurrentState = true;
    f.m.activate(f.h);
    EXPECT_FALSE(f.m.controls().onScreen);
    EXPECT_FALSE(f.m.controls().currentState);
    EXPECT_FALSE(f.m.controls().isEnabled(C::OnScreen));
    EXPECT_FALSE(f.m.controls().isEnabled(C::CurrentState));
    EXPECT_FALSE(f.m.working().OnScreen);
    EXPECT_FALSE(f.m.working().CurrentState);
    // Activation restores the choices but leaves label, preview and counting alone.
    EXPECT_EQ(f.m.controls().toCaption, "to 1");
    EXPECT_EQ(f.m.controls().preview, "PRN1S");
    EXPECT_EQ(f.m.sudokuCount(), 0);
}

TEST(PrintModel, RangeLockOnlyForTheBoardAlone) {
    Fixture f({{2, 100}}, 7);
    f.m.tickOnScreen(true);
    EXPECT_FALSE(f.m.controls().isEnabled(C::FromLabel));
    EXPECT_FALSE(f.m.controls().isEnabled(C::FromText));
    EXPECT_FALSE(f.m.controls().isEnabled(C::ToLabel));
    f.m.moveSlider(2);
    EXPECT_TRUE(f.m.controls().isEnabled(C::FromText));
    f.m.moveSlider(1);
    EXPECT_FALSE(f.m.controls().isEnabled(C::FromText));
    f.m.choosePerPage(1);
    EXPECT_TRUE(f.m.controls().isEnabled(C::FromLabel));
    EXPECT_TRUE(f.m.controls().isEnabled(C::ToLabel));
    // Editing From never changes the lock.
    f.m.choosePerPage(0);
    f.m.editFrom("5");
    EXPECT_FALSE(f.m.controls().isEnabled(C::FromText));
}

TEST(PrintModel, BoardBoxesFollowTheLevelOfTheBoard) {
    Fixture f({{2, 100}, {4, 100}}, 7, 2);
    f.m.tickOnScreen(true);
    f.m.tickCurrentState(true);
    f.m.tickOnScreen(false);  // clearing also clears and disables "current state"
    EXPECT_FALSE(f.m.controls().currentState);
    EXPECT_FALSE(f.m.working().CurrentState);
    EXPECT_FALSE(f.m.controls().isEnabled(C::CurrentState));
    f.m.tickOnScreen(true);
    f.m.tickCurrentState(true);
    f.m.chooseLevel(4, f.h);
    EXPECT_FALSE(f.m.controls().onScreen);
    EXPECT_FALSE(f.m.controls().currentState);
    EXPECT_FALSE(f.m.controls().isEnabled(C::OnScreen));
    EXPECT_FALSE(f.m.controls().isEnabled(C::CurrentState));
    EXPECT_FALSE(f.m.working().OnScreen);
    f.m.chooseLevel(2, f.h);
    EXPECT_TRUE(f.m.controls().isEnabled(C::OnScreen));
    EXPECT_TRUE(f.m.controls().isEnabled(C::CurrentState));
    EXPECT_FALSE(f.m.controls().onScreen);
    EXPECT_FALSE(f.m.controls().currentState);
}

// A print run remembers the level it printed; the board's sudoku still belongs to the
// level the board shows, so only that level offers it, also after the run.
TEST(PrintModel, BoardBoxesFollowTheBoardsLevelAfterAPrintRun) {
    Fixture f({{0, 100}, {2, 100}}, 12, 0);  // Easy #12 on the board
    f.m.chooseLevel(2, f.h);
    f.m.keepChoices(f.h);  // as the print run does when it starts
    EXPECT_EQ(f.h.settings.LevelIndex, 2);
    f.m.chooseLevel(0, f.h);
    EXPECT_TRUE(f.m.controls().isEnabled(C::OnScreen));
    EXPECT_TRUE(f.m.controls().isEnabled(C::CurrentState));
    f.m.tickOnScreen(true);
    f.m.chooseLevel(2, f.h);
    EXPECT_FALSE(f.m.controls().isEnabled(C::OnScreen));
    EXPECT_FALSE(f.m.controls().isEnabled(C::CurrentState));
    EXPECT_FALSE(f.m.working().OnScreen);
}

TEST(PrintModel, OutlawTakesSolutionsAwayAndKeepsThemUnticked) {
    Fixture f({{8, 50}, {3, 50}}, 0, 3);
    f.m.choosePerPage(1);
    f.m.chooseLevel(8, f.h);
    EXPECT_FALSE(f.m.controls().solutions);
    EXPECT_FALSE(f.m.working().Solutions);
    EXPECT_FALSE(f.m.controls().isEnabled(C::Solutions));
    EXPECT_EQ(f.m.controls().preview, "PRN2");
    f.m.chooseLevel(3, f.h);
    EXPECT_TRUE(f.m.controls().isEnabled(C::Solutions));
    EXPECT_FALSE(f.m.controls().solutions);
    // Close, reopen without choosing a level: still unticked and disabled.
    f.m.keepChoices(f.h);
    f.m.chooseLevel(8, f.h);
    f.m.keepChoices(f.h);
    f.h.settings.LevelIndex = 3;
    f.m.activate(f.h);
    EXPECT_FALSE(f.m.controls().solutions);
    EXPECT_FALSE(f.m.controls().isEnabled(C::Solutions));
    f.m.tickSolutions(true);  // a tick from the window changes the preview
    EXPECT_EQ(f.m.controls().preview, "PRN2S");
}

TEST(PrintModel, PageClampBySizeOfTheCollection) {
    {  // 5 sudokus, slider at 10, one a page: the slider steps down to 5
        Fixture f({{2, 100}, {5, 5}}, 0);
        f.m.moveSlider(10);
        f.m.chooseLevel(5, f.h);
        EXPECT_EQ(f.m.controls().slider, 5);
        EXPECT_EQ(f.m.working().Pages, 5);
        EXPECT_EQ(f.m.controls().toCaption, "to 5");
        EXPECT_EQ(f.m.sudokuCount(), 5);
    }
    {  // 3 sudokus, slider at 2, four a page: slider to 1, then two a page
        Fixture f({{2, 100}, {6, 3}}, 0);
        f.m.moveSlider(2);
        f.m.choosePerPage(2);
        f.m.chooseLevel(6, f.h);
        EXPECT_EQ(f.m.controls().slider, 1);
        EXPECT_EQ(f.m.controls().perPage, 1);
        EXPECT_EQ(f.m.working().PerPageIndex, 1);
        EXPECT_EQ(f.m.working().Pages, 1);
        EXPECT_EQ(f.m.controls().preview, "PRN2S");
    }
    {  // exactly one: slider 1, one a page, From "1", everything enabled
        Fixture f({{2, 100}, {1, 1}}, 9, 1);
        f.m.moveSlider(4);
        f.m.choosePerPage(2);
        f.m.editFrom("30");
        f.m.chooseLevel(1, f.h);
        EXPECT_EQ(f.m.controls().slider, 1);
        EXPECT_EQ(f.m.controls().perPage, 0);
        EXPECT_EQ(f.m.controls().fromText, "1");
        EXPECT_EQ(f.m.working().From, 1);
        EXPECT_EQ(f.m.controls().toCaption, "to 1");
        for (int c = 0; c < int(C::kCount); ++c) EXPECT_TRUE(f.m.controls().enabled[size_t(c)]) << c;
    }
    {  // a missing file: everything but the list, "From" (and Close) disabled
        Fixture f({{2, 100}}, 9, 1);
        f.m.chooseLevel(7, f.h);
        EXPECT_EQ(f.m.sudokuCount(), 0);
        for (C c : {C::Slider, C::PerPage, C::OnScreen, C::CurrentState, C::Solutions, C::Pencils, C::FromText,
                    C::ToLabel, C::Print})
            EXPECT_FALSE(f.m.controls().isEnabled(c)) << int(c);
        EXPECT_TRUE(f.m.controls().isEnabled(C::Level));
        EXPECT_TRUE(f.m.controls().isEnabled(C::FromLabel));
        // Another level with sudokus enables printing again.
        f.m.chooseLevel(2, f.h);
        EXPECT_TRUE(f.m.controls().isEnabled(C::Print));
        EXPECT_TRUE(f.m.controls().isEnabled(C::Slider));
    }
}

TEST(PrintModel, ValueOfTypedNumbers) {
    EXPECT_EQ(leadingValue("  12abc"), 12);
    EXPECT_EQ(leadingValue("1 0"), 10);
    EXPECT_EQ(leadingValue("-2.25"), -2.25);
    EXPECT_EQ(leadingValue("1e3"), 1000);
    EXPECT_EQ(leadingValue(".5"), 0.5);
    EXPECT_EQ(leadingValue("x1"), 0);
    EXPECT_EQ(leadingValue(""), 0);
    EXPECT_EQ(roundToInt32(2.5), 2);
    EXPECT_EQ(roundToInt32(3.5), 4);
    EXPECT_EQ(roundToInt32(-0.5), 0);
    EXPECT_EQ(roundToInt32(1e12), 2147483647);
    EXPECT_EQ(roundToInt32(leadingValue("99999999999999999999")), 2147483647);
    EXPECT_EQ(plainNumber(21), "21");
    EXPECT_EQ(plainNumber(-0.0), "0");
    EXPECT_EQ(plainNumber(2.5), "2.5");
}

TEST(PageMetrics, UprightA4AndOutOfRangeSheets) {
    const auto m = PageMetrics::of(11906, 16838);
    ASSERT_TRUE(m);
    EXPECT_NEAR(m->unitsPerMm, 56.694, 0.001);
    EXPECT_EQ(m->unitsPerCm, 566);
    EXPECT_EQ(m->margin, 1417);
    EXPECT_EQ(m->top, 1417);
    EXPECT_EQ(m->left, 1417);
    EXPECT_EQ(m->printableWidth, 9072);
    EXPECT_EQ(m->printableHeight, 14004);
    EXPECT_EQ(m->right, 10489);
    EXPECT_EQ(m->bottom, 15421);
    const GridRect one = sudokuRect(*m, 1, 1);
    EXPECT_EQ(one.width, 9072);
    EXPECT_EQ(one.top - m->top, 566);
    EXPECT_EQ(one.right(), m->right);
    // Four a page: slot 4 stands at the right margin, its solution under slot 3's row.
    EXPECT_EQ(sudokuRect(*m, 4, 4).left, m->right - 7 * 566);
    EXPECT_EQ(sudokuRect(*m, 4, 3).top, m->bottom - (2547 + 7 * 566));
    EXPECT_EQ(solutionRect(*m, 4, 2).top, m->top + 4811);
    EXPECT_EQ(solutionRect(*m, 2, 2).bottom(), sudokuRect(*m, 2, 2).bottom());
    EXPECT_FALSE(PageMetrics::of(40000, 16838));  // beyond the 16-bit positions of the layout
    EXPECT_FALSE(PageMetrics::of(0, 16838));
}

TEST(PrintPlan, CandidatesFromGivensAlone) {
    std::array<uint8_t, 81> g{};
    g[0] = 5;   // A1
    g[40] = 3;  // E5
    const auto marks = candidatesFromGivens(g);
    EXPECT_EQ(marks[0], 0);
    EXPECT_EQ(marks[40], 0);
    EXPECT_EQ(marks[8], 1022 & ~(1 << 5));   // row A
    EXPECT_EQ(marks[72], 1022 & ~(1 << 5));  // column 1
    EXPECT_EQ(marks[20], 1022 & ~(1 << 5));  // box 1
    EXPECT_EQ(marks[44], 1022 & ~(1 << 3));  // row E
    EXPECT_EQ(marks[80], 1022);
}

// A collection of `n` records whose givens tell their numbers apart (cell 0 holds n mod 9 + 1).
class PrintFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("kvr-print-" + std::to_string(rd()));
        fs::create_directories(dir_);
        h_.collectionPath = dir_.string() + "/";
        h_.currentNumber = 42;
        const auto lines = kvrtest::readPuzzles("random-2000.txt");
        for (int n = 1; n <= 12; ++n) {
            PuzzleRecord r;
            const auto& p = lines[size_t(n)];
            for (int c = 0; c < 81; ++c) r.Givens[size_t(c)] = p.puzzle[size_t(c)] == '.' ? 0 : uint8_t(p.puzzle[size_t(c)] - '0');
            r.Solution = p.solution;
            records_.push_back(r);
            ASSERT_TRUE(PuzzleFile(dir_ / files::collectionName(3)).write(n, r));
        }
        h_.givens = records_[0].Givens;
        h_.solution = records_[0].Solution;
        h_.values = h_.givens;
        h_.values[1] = h_.givens[1] ? h_.givens[1] : 4;
        h_.marks.fill(0);
        h_.marks[2] = (1 << 2) | (1 << 9);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::vector<int> numbers(const PrintPlan& p) {
        std::vector<int> out;
        for (const auto& page : p.pages)
            for (const auto& s : page) out.push_back(s.number);
        return out;
    }

    fs::path dir_;
    PrintHandOver h_;
    std::vector<PuzzleRecord> records_;
};

TEST_F(PrintFiles, SlotsTakeRecordsFromAndTheBoardTheLastSlot) {
    PrintChoices c;
    c.LevelIndex = 2;
    c.Pages = 2;
    c.PerPageIndex = 1;
    c.From = 5;
    auto plan = planPrint(h_, c);
    ASSERT_TRUE(plan);
    EXPECT_EQ(numbers(*plan), (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(plan->pages.size(), 2u);
    EXPECT_EQ(plan->pages[1][1].record, records_[7]);
    c.OnScreen = true;
    plan = planPrint(h_, c);
    ASSERT_TRUE(plan);
    EXPECT_EQ(numbers(*plan), (std::vector<int>{5, 6, 7, 42}));
    EXPECT_EQ(plan->pages[1][1].record.Givens, h_.givens);
    EXPECT_EQ(plan->pages[1][1].candidates, candidatesFromGivens(h_.givens));
}

TEST_F(PrintFiles, BoardInCurrentStatePrintsItsDigitsAndShownMarks) {
    PrintChoices c;
    c.LevelIndex = 6;  // no collection of that level: the board alone needs none
    c.OnScreen = true;
    c.CurrentState = true;
    const auto plan = planPrint(h_, c);
    ASSERT_TRUE(plan);
    ASSERT_EQ(numbers(*plan), std::vector<int>{42});
    const PrintSlot& s = plan->pages[0][0];
    EXPECT_EQ(s.record.Givens, h_.values);
    EXPECT_EQ(s.record.Solution, h_.solution);
    for (int cell = 0; cell < 81; ++cell) {
        const uint16_t want = h_.values[size_t(cell)] ? 0 : uint16_t(h_.marks[size_t(cell)] & 1022);
        EXPECT_EQ(s.candidates[size_t(cell)], want) << cell;
    }
}

TEST_F(PrintFiles, ARecordThatCannotBeReadStopsTheWholeRun) {
    PrintChoices c;
    c.LevelIndex = 2;
    c.Pages = 3;
    c.PerPageIndex = 2;  // 12 slots
    c.From = 1;
    EXPECT_TRUE(planPrint(h_, c));
    for (int from : {0, -3, 2}) {  // 2: the last slot is record 13, past the end
        c.From = from;
        EXPECT_FALSE(planPrint(h_, c)) << from;
    }
    c.From = 1;
    c.LevelIndex = 4;  // a missing collection
    EXPECT_FALSE(planPrint(h_, c));
    // A damaged record (a given of 12) is no sudoku to print.
    c.LevelIndex = 2;
    std::array<uint8_t, PuzzleRecord::kSize> bad = records_[3].encode();
    bad[7] = 12;
    ASSERT_TRUE(PuzzleFile(dir_ / files::collectionName(3)).writeRaw(4, bad));
    EXPECT_FALSE(planPrint(h_, c));
}

// A best time is never printed: one out of range counts as no time and the sudoku prints.
TEST_F(PrintFiles, BestTimeOutOfRangeCountsAsNoTime) {
    PrintChoices c;
    c.LevelIndex = 2;
    c.Pages = 3;
    struct Case {
        int16_t minutes, seconds, keptMinutes, keptSeconds;
    } cases[] = {{-5, 0, 0, 0}, {0, 99, 0, 0}, {2, -1, 0, 0}, {4, 60, 0, 0}, {7, 59, 7, 59}, {0, 0, 0, 0}};
    for (const Case& t : cases) {
        PuzzleRecord r = records_[1];
        r.BestMinutes = t.minutes;
        r.BestSeconds = t.seconds;
        ASSERT_TRUE(PuzzleFile(dir_ / files::collectionName(3)).write(2, r));
        const auto plan = planPrint(h_, c);
        ASSERT_TRUE(plan) << t.minutes << ":" << t.seconds;
        const PuzzleRecord& printed = plan->pages[1][0].record;
        EXPECT_EQ(printed.Givens, r.Givens);
        EXPECT_EQ(printed.BestMinutes, t.keptMinutes) << t.minutes << ":" << t.seconds;
        EXPECT_EQ(printed.BestSeconds, t.keptSeconds) << t.minutes << ":" << t.seconds;
        EXPECT_TRUE(plan->pages[1][0].solutionSound);
    }
}

// Records what a run draws.
struct Recorder : PageCanvas {
    struct Text {
        int page, x, y, points;
        bool bold;
        std::string family, text;
    };
    std::vector<Text> texts;
    std::vector<std::array<int, 5>> lines;  // page, x1, y1, x2, y2
    int page = 1, points = 0;
    bool bold = false;
    std::string family;
    void setFont(const std::string& f, int p, bool b) override { family = f, points = p, bold = b; }
    double textWidth(const std::string& t) override { return double(t.size()) * points * 10; }
    double textHeight(const std::string&) override { return points * 23; }
    void drawText(int x, int y, const std::string& t) override { texts.push_back({page, x, y, points, bold, family, t}); }
    void setLineWidth(int) override {}
    void line(int x1, int y1, int x2, int y2) override { lines.push_back({page, x1, y1, x2, y2}); }
    void box(int x1, int y1, int x2, int y2) override { lines.push_back({page, x1, y1, x2, y2}); }
    int refuseNewPage = 0;  // the new page that fails (1 = the first), 0 = none
    int newPages = 0;
    bool newPage() override {
        if (++newPages == refuseNewPage) return false;
        return ++page, true;
    }
    std::vector<Text> onPage(int p, int pts) const {
        std::vector<Text> out;
        for (const Text& t : texts)
            if (t.page == p && t.points == pts) out.push_back(t);
        return out;
    }
};

TEST_F(PrintFiles, PagesDrawTitlesNumbersGivensMarksAndSolutions) {
    PrintChoices c;
    c.LevelIndex = 2;
    c.Pages = 2;
    c.PerPageIndex = 1;
    c.From = 3;
    const auto m = PageMetrics::of(11906, 16838);
    auto plan = planPrint(h_, c);
    ASSERT_TRUE(plan);
    plan->pages[1][1].record.Solution[80] = 0;  // a solution byte of 0 prints "0"
    Recorder r;
    ASSERT_TRUE(drawPrintRun(r, *m, *plan, c));
    EXPECT_EQ(r.page, 2);
    for (int p = 1; p <= 2; ++p) {
        const auto arial = r.onPage(p, 18);
        ASSERT_GE(arial.size(), 3u);
        EXPECT_EQ(arial[0].text, "KVR-Sudoku");
        EXPECT_EQ(arial[0].x, m->left);
        EXPECT_EQ(arial[1].text, "Hard");
        EXPECT_EQ(arial[1].x, m->right - 4 * 180);
        EXPECT_EQ(arial.back().text, "Page " + std::to_string(p));
        EXPECT_EQ(arial.back().y, m->bottom - 18 * 23);
        // Number labels: 11 points, right-aligned under each grid.
        std::vector<std::string> labels;
        for (const auto& t : r.onPage(p, 11))
            if (t.family == "Arial") labels.push_back(t.text);
        EXPECT_EQ(labels, (std::vector<std::string>{"# " + std::to_string(2 * p + 1), "# " + std::to_string(2 * p + 2)}));
        // Givens: bold 18 points, one per given of each slot's record, inside its grid.
        const auto givens = r.onPage(p, 18);
        int count = 0;
        for (const auto& t : givens) count += (t.family == "Times New Roman" && t.bold) ? 1 : 0;
        int expected = 0;
        for (const auto& s : plan->pages[size_t(p - 1)])
            for (uint8_t g : s.record.Givens) expected += g ? 1 : 0;
        EXPECT_EQ(count, expected);
        // Solutions: 81 bold 8-point digits a slot.
        EXPECT_EQ(r.onPage(p, 8).size(), 162u);
        // Pencilmarks: 7 points, as many as the candidates of the slots.
        size_t marks = 0;
        for (const auto& s : plan->pages[size_t(p - 1)])
            for (uint16_t mask : s.candidates) marks += size_t(std::popcount(mask));
        EXPECT_EQ(r.onPage(p, 7).size(), marks);
    }
    EXPECT_EQ(r.onPage(2, 8).back().text, "0");
    // Without pencilmarks and solutions only givens, labels, title and page number remain.
    c.Pencilmarks = false;
    c.Solutions = false;
    Recorder bare;
    ASSERT_TRUE(drawPrintRun(bare, *m, *plan, c));
    EXPECT_TRUE(bare.onPage(1, 7).empty());
    EXPECT_TRUE(bare.onPage(1, 8).empty());
}

TEST_F(PrintFiles, MarksStandInKeypadOrderFromTheCellsRightAndBottomEdges) {
    PrintChoices c;
    c.LevelIndex = 2;
    c.OnScreen = true;
    c.CurrentState = true;
    c.Solutions = false;
    h_.values.fill(0);
    h_.marks.fill(0);
    h_.marks[0] = 1022;
    const auto m = PageMetrics::of(11906, 16838);
    const auto plan = planPrint(h_, c);
    ASSERT_TRUE(plan);
    Recorder r;
    ASSERT_TRUE(drawPrintRun(r, *m, *plan, c));
    const auto marks = r.onPage(1, 11);
    std::vector<Recorder::Text> cellMarks;
    for (const auto& t : marks)
        if (t.family == "Times New Roman") cellMarks.push_back(t);
    ASSERT_EQ(cellMarks.size(), 9u);
    const float cell = 9072.0f / 9.0f;
    const float w = 110, hgt = 253;
    const float stepX = (cell - 3 * w) / 4 + w, stepY = (cell - 3 * hgt) / 4 + hgt;
    for (int d = 1; d <= 9; ++d) {
        const auto& t = cellMarks[size_t(d - 1)];
        EXPECT_EQ(t.text, std::to_string(d));
        EXPECT_EQ(t.x, m->left + int(cell) - int((3 - (d - 1) % 3) * stepX)) << d;
        EXPECT_EQ(t.y, m->top + 566 + int(cell) - int((3 - (d - 1) / 3) * stepY)) << d;
    }
}

// A solution that does not solve its sudoku is damaged: the sudoku prints, its solution
// is left out; the other sudokus of the page keep theirs.
TEST_F(PrintFiles, ASolutionThatDoesNotSolveItsSudokuIsLeftOut) {
    PrintChoices c;
    c.LevelIndex = 2;
    c.Pages = 2;
    c.PerPageIndex = 1;  // records 1..4, record 2 damaged on page 1
    const auto m = PageMetrics::of(11906, 16838);
    const PuzzleRecord good = records_[1];
    int given = 0;
    while (good.Givens[size_t(given)] == 0) ++given;
    int empty = 0;
    while (good.Givens[size_t(empty)] != 0) ++empty;
    struct Case {
        const char* what;
        std::function<void(PuzzleRecord&)> damage;
    } cases[] = {
        {"all zeros", [](PuzzleRecord& r) { r.Solution.fill(0); }},
        {"one zero", [&](PuzzleRecord& r) { r.Solution[size_t(empty)] = 0; }},
        {"a digit twice in a row",
         [&](PuzzleRecord& r) { r.Solution[size_t(empty)] = r.Solution[size_t(empty % 9 ? empty - 1 : empty + 1)]; }},
        {"no digit", [&](PuzzleRecord& r) { r.Solution[size_t(empty)] = 12; }},
        {"a whole grid against a given",
         [&](PuzzleRecord& r) {  // two digits swapped everywhere: still a grid, but not this sudoku's
             const uint8_t a = r.Solution[size_t(given)], b = uint8_t(a % 9 + 1);
             for (auto& v : r.Solution) v = v == a ? b : v == b ? a : v;
         }},
    };
    for (const Case& t : cases) {
        PuzzleRecord r = good;
        t.damage(r);
        ASSERT_TRUE(PuzzleFile(dir_ / files::collectionName(3)).write(2, r));
        const auto plan = planPrint(h_, c);
        ASSERT_TRUE(plan) << t.what;
        EXPECT_EQ(numbersWithoutSolution(*plan), std::vector<int>{2}) << t.what;
        EXPECT_EQ(plan->pages[0][1].record.Givens, good.Givens) << t.what;
        Recorder rec;
        ASSERT_TRUE(drawPrintRun(rec, *m, *plan, c));
        EXPECT_EQ(rec.onPage(1, 8).size(), 81u) << t.what;  // record 1's solution only
        EXPECT_EQ(rec.onPage(2, 8).size(), 162u) << t.what;
    }
    // The board's sudoku is checked against its givens, not against the digits placed.
    c.OnScreen = true;
    c.CurrentState = true;
    ASSERT_TRUE(PuzzleFile(dir_ / files::collectionName(3)).write(2, good));
    auto plan = planPrint(h_, c);
    ASSERT_TRUE(plan);
    EXPECT_TRUE(numbersWithoutSolution(*plan).empty());
    h_.solution.fill(0);
    plan = planPrint(h_, c);
    ASSERT_TRUE(plan);
    EXPECT_EQ(numbersWithoutSolution(*plan), std::vector<int>{42});
}

// The pages go out in the order asked for (copies, page order); a new page that the printer
// refuses ends the run there: it reports the failure and draws nothing more.
TEST_F(PrintFiles, PagesFollowTheSheetOrderAndARefusedNewPageEndsTheRun) {
    PrintChoices c;
    c.LevelIndex = 2;
    c.Pages = 2;
    const auto m = PageMetrics::of(11906, 16838);
    const auto plan = planPrint(h_, c);
    ASSERT_TRUE(plan);
    const auto pageLabels = [](const Recorder& r) {
        std::vector<std::string> out;
        for (const auto& t : r.texts)
            if (t.text.rfind("Page ", 0) == 0) out.push_back(std::to_string(t.page) + ":" + t.text);
        return out;
    };
    Recorder copies;
    ASSERT_TRUE(drawPrintRun(copies, *m, *plan, c, {0, 1, 0, 1}));
    EXPECT_EQ(pageLabels(copies), (std::vector<std::string>{"1:Page 1", "2:Page 2", "3:Page 1", "4:Page 2"}));
    EXPECT_EQ(copies.onPage(3, 28).size(), copies.onPage(1, 28).size());

    for (int refused : {1, 2}) {
        Recorder r;
        r.refuseNewPage = refused;
        EXPECT_FALSE(drawPrintRun(r, *m, *plan, c, {0, 1, 0, 1})) << refused;
        EXPECT_EQ(r.newPages, refused);
        EXPECT_EQ(r.page, refused);
        EXPECT_EQ(r.texts.back().text, "Page " + std::to_string(refused)) << "drawn after the refused new page";
        for (const auto& t : r.texts) EXPECT_LE(t.page, refused);
    }
}

}  // namespace
