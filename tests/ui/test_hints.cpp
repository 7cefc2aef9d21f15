// Hint and Show Me on the real main window: the checks before a hint, the hint's
// explanation and highlighting, its penalty and sound, the hint for hidden
// pencilmarks, the refusal of other commands while a hint runs, and the small hint
// window with its Refresh and Save as BMP.
#include <QAction>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <string>

#include "solver/ladder.h"
#include "core/geometry.h"
#include "core/unique_search.h"
#include "game/board_model.h"
#include "game/board_view.h"
#include "game/settings.h"
#include "hints/model/highlight.h"
#include "test_main_window_fixture.h"
#include "windows/small_hint_window.h"

using namespace kvrtest;

namespace {

// Line n (1-based) of a shared puzzle list: puzzle and solution.
std::pair<std::string, std::string> sharedLine(const char* file, int n) {
    QFile f(QString(KVR_DATA_DIR "/") + file);
    if (!f.open(QIODevice::ReadOnly)) qFatal("test data missing");
    for (int i = 1; !f.atEnd(); ++i) {
        const QByteArray l = f.readLine().trimmed();
        if (i == n) return {l.left(81).toStdString(), l.mid(82, 81).toStdString()};
    }
    qFatal("no such line");
    return {};
}

// The two-guess sudoku with one more given: one guess finishes it.
const char* const kOneGuess = ".254.37.........32........4.4.2...7.8...5.........1...5.....9...3.9....7..1..86..";
const char* const kTwoGuesses = ".2.4.37.........32........4.4.2...7.8...5.........1...5.....9...3.9....7..1..86..";

std::array<uint8_t, 81> grid(std::string_view s) {
    std::array<uint8_t, 81> g{};
    for (size_t i = 0; i < 81 && i < s.size(); ++i) g[i] = s[i] >= '1' && s[i] <= '9' ? uint8_t(s[i] - '0') : 0;
    return g;
}

int cellOf(const char* name) { return 9 * int(std::string("ABCDEFGHJ").find(name[0])) + (name[1] - '1'); }
OleColor hintColour(int role) { return OleColor(settings().HintColors[size_t(role)]); }

// Everything a hint must leave as it was.
struct Snapshot {
    std::array<uint16_t, 81> masks;
    std::array<uint8_t, 81> captions, values;
    MoveHistory history;
    std::string log;
    explicit Snapshot(MainWindow& w)
        : masks(w.board().CandidateMask), captions(w.board().Caption), values(w.board().CellValues),
          history(w.board().history), log(w.solveLog().text()) {}
    bool operator==(const Snapshot&) const = default;
};

struct HintRun : Run {
    std::vector<int> played;

    // Starts the program with sounds that are heard.
    void startWithSound() {
        QVERIFY(start());
        setSounds(std::make_unique<SoundPlayer>(std::make_unique<RecordingSound>(played)));
        QVERIFY(sounds().Init_Sound(appPath));
        settings().options.Sounds = true;
    }

    // Lays a sudoku out as a fresh game of `level`; without a solution the unique
    // completion of the givens is the solution.
    void open(std::string_view puzzle, std::string_view solution = {}, int level = 5) {
        MainWindow& win = w();
        GameState& g = win.game();
        g.puzzle.Givens = grid(puzzle);
        if (solution.empty()) {
            MainBoard scratch;
            scratch.CellValues = g.puzzle.Givens;
            QVERIFY(UniqueSud(scratch));
            g.puzzle.Solution = scratch.CellValues;
        } else {
            g.puzzle.Solution = grid(solution);
        }
        g.LevelNumber = level;
        g.SudokuNumber = 1;
        g.SudokuSolved = false;
        g.GameTimed = settings().options.TimeOn;  // timed as a game opened now
        win.ClearGrid();
        win.board().history.clear();
        win.board().layOut(g.puzzle.Givens);
        win.EnableGrid();
        win.boardModel().setButtonEnabled(ButtonId::CommandHint, true);
        win.setEnabled("mnuSolveHint", true);
        played.clear();
        ui.clear();
    }

    // Plays `steps` steps of the ladder on the board, as a player would.
    void walk(int steps, const TechniqueSettings& t = TechniqueSettings()) {
        MainBoard& b = w().board();
        for (int i = 0; i < steps; ++i)
            QVERIFY(climb<MainBoard>(LadderOrder::Manager, &t, &bifurcationStep<MainBoard>,
                                     [&](const Rung<MainBoard>& r) { return r.fn(b).found; }));
    }
    // Plays the ladder without guessing as long as it finds something.
    void walkLogic() {
        MainBoard& b = w().board();
        const TechniqueSettings t;
        while (climb<MainBoard>(LadderOrder::Manager, &t, nullptr,
                                [&](const Rung<MainBoard>& r) { return r.fn(b).found; })) {
        }
    }

    void clickHint() { QTest::mouseClick(w().boardView().button(ButtonId::CommandHint), Qt::LeftButton); }
    QString hintText() { return w().boardModel().textBox(TextBoxId::TextHint).text; }
    QString hintButton() { return w().boardModel().button(ButtonId::CommandHint).caption; }
    int elapsed() { return w().clock().ElapsedSeconds; }
    LabelBack cell(int c) {
        const BoardModel& m = w().boardModel();
        return {m.opaque(LabelRef::grid(c)), m.backColor(LabelRef::grid(c))};
    }
    LabelBack mark(int c, int d) {
        const BoardModel& m = w().boardModel();
        return {m.opaque(LabelRef::mark(d, c)), m.backColor(LabelRef::mark(d, c))};
    }
    bool atRest() {
        for (int c = 0; c < 81; ++c) {
            if (cell(c) != LabelBack{}) return false;
            for (int d = 1; d <= 9; ++d)
                if (mark(c, d) != LabelBack{}) return false;
        }
        return true;
    }
};

LabelBack in(int role) { return {true, hintColour(role)}; }

const char* const kRandom = "random-2000.txt";

// Groups of steps that come early in the ladder: a test position chosen on a ladder
// without them would be taken another way with them on.
enum StepGroup { kFishPatternsAndWings = 1, kColouringAndExclusions = 2, kChains = 4 };

// The default ladder with the steps of `groups` switched off.
TechniqueSettings ladderWithout(int groups) {
    TechniqueSettings t;
    if (groups & kFishPatternsAndWings)
        for (int i : {8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 20, 35}) t.OnOff[size_t(i)] = 0;
    if (groups & kColouringAndExclusions)
        for (int i : {16, 19, 23, 26, 31, 37}) t.OnOff[size_t(i)] = 0;
    if (groups & kChains)
        for (int i : {28, 29, 30, 32, 33, 36, 38}) t.OnOff[size_t(i)] = 0;
    return t;
}

}  // namespace

class HintTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { isolateUserFolders(home_.path()); }
    void hintExplainsHighlightsAndChangesNothing();
    void colourTrapHintExplainsAndChangesNothing();
    void hintOnAFishExplainsItAndChangesNothing();
    void eachTechniqueCostsItsPenaltyAndNamesTheSmallWindow();
    void chainHintExplainsHighlightsAndChangesNothing();
    void alsXzHintExplainsAndHighlights();
    void kamikazeStepsExplainThemselves();
    void checksComeFirstInTheirOrder();
    void hiddenPencilmarksAreOfferedBack();
    void hintWithPencilmarksOffAndShowMe();
    void noLogicalHintsWhenEverythingIsOff();
    void boardAndCommandsRefuseThePlayerWhileAHintRuns();
    void smallHintWindowFollowsTheOption();
    void saveAsBitmap();

private:
    QTemporaryDir home_;
};

void HintTest::hintExplainsHighlightsAndChangesNothing() {
    HintRun run;
    run.startWithSound();
    const auto [puzzle, solution] = sharedLine("random-2000.txt", 950);
    run.open(puzzle, solution);
    MainWindow& w = run.w();
    w.boardModel().setOpaque(LabelRef::grid(0), true);  // the player's paint, cleared by the hint
    const Snapshot before(w);
    const int start = run.elapsed();

    run.clickHint();

    QCOMPARE(run.hintText(), QString("HIDDEN SINGLE: Since number 6 in the center block appears only at cell E5, "
                                     "it must be there"));
    QCOMPARE(run.cell(40), in(5));
    QCOMPARE(run.mark(40, 6), in(0));
    for (int c : {30, 31, 32, 39, 41, 48, 49, 50}) QCOMPARE(run.cell(c), in(4));
    QCOMPARE(run.cell(0), LabelBack{});
    QVERIFY(Snapshot(w) == before);
    QCOMPARE(run.played, std::vector<int>{SoundHint});
    QCOMPARE(run.elapsed() - start, 10);
    QVERIFY(!w.board().HintMode);
    QVERIFY(!w.board().NoUndoMode);
    QVERIFY(!w.busy());

    // The Timer option switched off reaches the next game, not this one: the hint costs.
    settings().options.TimeOn = false;
    run.clickHint();
    QCOMPARE(run.elapsed() - start, 20);
    QCOMPARE(run.played.size(), size_t(2));

    // In a game opened with the timer off the hint is free; everything else is the same.
    run.open(puzzle, solution);
    const int untimed = run.elapsed();
    run.clickHint();
    QCOMPARE(run.elapsed(), untimed);
    QCOMPARE(run.hintText(), QString("HIDDEN SINGLE: Since number 6 in the center block appears only at cell E5, "
                                     "it must be there"));
    QCOMPARE(run.played, std::vector<int>{SoundHint});
}

void HintTest::colourTrapHintExplainsAndChangesNothing() {
    HintRun run;
    run.startWithSound();
    const auto [puzzle, solution] = sharedLine("random-2000.txt", 26);
    run.open(puzzle, solution);
    // The position is one of a ladder without the fish, patterns and wings, which come
    // earlier and would take this sudoku another way: off for the walk and the hint.
    const TechniqueSettings without = ladderWithout(kFishPatternsAndWings);
    settings().Techniques.OnOff = without.OnOff;
    run.walk(21, without);  // the next step is a colour trap on digit 8
    MainWindow& w = run.w();
    const Snapshot before(w);
    const int start = run.elapsed();

    run.clickHint();

    QCOMPARE(run.hintText(),
             QString("SIMPLE COLORS - Color Trap: In the chain/cluster of adjacent cells, all holding candidate 8, "
                     "either cells E7 and J9 OR cells G7 and J5 must have the candidate as value. Since either cell E7 "
                     "OR cell J5 must contain the candidate, any other cell seen by both those cells will loose this "
                     "candidate."));
    QCOMPARE(run.cell(42), in(7));  // E7 and J5, the trap cells
    QCOMPARE(run.cell(76), in(7));
    QCOMPARE(run.cell(80), in(6));  // J9 and G7, the rest of the chain
    QCOMPARE(run.cell(60), in(6));
    QCOMPARE(run.mark(80, 8), in(0));
    QCOMPARE(run.mark(60, 8), in(1));
    // Every other cell that shows 8 and sees both trap cells is attacked.
    const MainBoard& b = w.board();
    int attacked = 0;
    for (int c = 0; c < 81; ++c) {
        const bool seesBoth = seesEachOther(c, 42) && seesEachOther(c, 76);
        const bool victim = seesBoth && c != 80 && c != 60 && b.CellValues[size_t(c)] == 0 && b.hasCandidate(8, c);
        if (victim) {
            ++attacked;
            QCOMPARE(run.cell(c), in(8));
            QCOMPARE(run.mark(c, 8), in(3));
        }
    }
    QVERIFY(attacked > 0);
    QVERIFY(Snapshot(w) == before);
    QCOMPARE(run.elapsed() - start, 65);
    QCOMPARE(run.played, std::vector<int>{SoundHint});
    QVERIFY(!w.board().HintMode);
    settings().Techniques.OnOff = TechniqueSettings{}.OnOff;
}

void HintTest::hintOnAFishExplainsItAndChangesNothing() {
    HintRun run;
    run.startWithSound();
    const auto [puzzle, solution] = sharedLine("random-2000.txt", 45);
    run.open(puzzle, solution);
    run.walk(11);  // the next step is an X-Wing
    MainWindow& w = run.w();
    const Snapshot before(w);
    const int start = run.elapsed();

    run.clickHint();

    QVERIFY2(run.hintText().startsWith("X-WING: Since number "), qPrintable(run.hintText()));
    QVERIFY(run.hintText().endsWith("this number can't appear anywhere else in these columns") ||
            run.hintText().endsWith("this number can't appear anywhere else in these rows"));
    const HintRecord& h = w.board().hint;
    QCOMPARE(h.HintTechnique, 6);
    for (int k = 1; k <= 4; ++k) {
        QCOMPARE(run.cell(h.HintListA[size_t(k)]), in(7));
        QCOMPARE(run.mark(h.HintListA[size_t(k)], h.HintNumber), in(2));
    }
    QVERIFY(Snapshot(w) == before);
    QCOMPARE(run.elapsed() - start, 40);
    QVERIFY(!w.board().HintMode);
}

void HintTest::eachTechniqueCostsItsPenaltyAndNamesTheSmallWindow() {
    struct Case {
        int line, steps;
        const char* caption;
        int penalty;
        const char* file = kRandom;
        int without = 0;  // groups of steps switched off for the walk and the hint
    };
    // Positions on the way through shared sudokus where the next step is each technique.
    const Case cases[] = {
        {1, 0, "Hint - Hidden single", 10},  {10, 8, "Hint - Naked single", 10},
        {12, 4, "Hint - Pointing Pair", 15}, {21, 11, "Hint - Box Line Reduction", 15},
        {74, 10, "Hint - Naked Pair", 15},   {295, 5, "Hint - Naked Triple", 20},
        {175, 9, "Hint - Hidden Pair", 25},  {995, 11, "Hint - Naked Quad", 30},
        {26, 21, "Hint - Simple Colors (Color Trap)", 65, kRandom, kFishPatternsAndWings | kChains},
        {21, 23, "Hint - Simple Colors (Color Wrap)", 65, kRandom, kFishPatternsAndWings | kChains},
        {92, 29, "Hint - Multi Coloring Type 1", 70, kRandom, kFishPatternsAndWings | kChains},
        {3, 24, "Hint - Multi Coloring Type 2", 70, kRandom, kFishPatternsAndWings | kChains},
        {3, 25, "Hint - Aligned Pair Exclusion", 85, kRandom, kFishPatternsAndWings | kChains},
        {194, 22, "Hint - Aligned Triple Exclusion", 100, kRandom, kFishPatternsAndWings | kChains},
        {45, 11, "Hint - X-Wing", 40, kRandom, kColouringAndExclusions | kChains},
        {90, 16, "Hint - Swordfish", 45, kRandom, kColouringAndExclusions | kChains},
        {77, 39, "Hint - Multi-value X-Wing", 50, kRandom, kColouringAndExclusions | kChains},
        {3, 24, "Hint - Empty Rectangle", 55, kRandom, kColouringAndExclusions | kChains},
        {36, 30, "Hint - XY-Wing", 55, kRandom, kColouringAndExclusions | kChains},
        {214, 16, "Hint - Two-String Kite", 55, kRandom, kColouringAndExclusions | kChains},
        {578, 24, "Hint - Skyscraper", 55, kRandom, kColouringAndExclusions | kChains},
        {26, 29, "Hint - XYZ-Wing", 60, kRandom, kColouringAndExclusions | kChains},
        {578, 25, "Hint - Jellyfish", 65, kRandom, kColouringAndExclusions | kChains},
        {164, 19, "Hint - WXYZ-Wing", 65, kRandom, kColouringAndExclusions | kChains},
        {50, 22, "Hint - Finned X-Wing", 70, kRandom, kColouringAndExclusions | kChains},
        {1, 0, "Hint - MultiFish", 110, "hardest.txt", kColouringAndExclusions | kChains},
        {3, 24, "Hint - Bi-Value ALSxz", 110, kRandom, kFishPatternsAndWings | kColouringAndExclusions | kChains},
        {3, 26, "Hint - ALSxz", 110, kRandom, kFishPatternsAndWings | kColouringAndExclusions | kChains},
        {3, 24, "Hint - Nice Loop - Weak Discontinuity", 90, kRandom, kFishPatternsAndWings | kColouringAndExclusions},
        {45, 12, "Hint - Nice Loop - Alternating X-Cycle", 90, kRandom, kFishPatternsAndWings | kColouringAndExclusions},
        {3, 25, "Hint - AIC - Weak Discontinuity", 95, kRandom, kFishPatternsAndWings | kColouringAndExclusions},
        {3, 28, "Hint - AIC - Strong Discontinuity", 95, kRandom, kFishPatternsAndWings | kColouringAndExclusions},
        {164, 33, "Hint - AIC - Alternating Cycle", 95, kRandom, kFishPatternsAndWings | kColouringAndExclusions},
        {12, 19, "Hint - Bi-Value ALSxz", 110, kRandom, kFishPatternsAndWings | kColouringAndExclusions},
        {12, 20, "Hint - ALSxz", 110, kRandom, kFishPatternsAndWings | kColouringAndExclusions},
        {12, 9, "Hint - Forcing Chain from Cell", 110, kRandom, kFishPatternsAndWings | kColouringAndExclusions},
        {385, 19, "Hint - Forcing Chain from Unit", 110, kRandom, kFishPatternsAndWings | kColouringAndExclusions},
        {0, 0, "Hint - Bifurcation", 120},  // the one-guess sudoku once its logic is done
    };
    HintRun run;
    run.startWithSound();
    settings().options.HintWindow = true;
    for (const Case& k : cases) {
        if (k.line == 0) {
            run.open(kOneGuess);
            run.walkLogic();
        } else {
            const auto [puzzle, solution] = sharedLine(k.file, k.line);
            run.open(puzzle, solution);
            const TechniqueSettings walkWith = ladderWithout(k.without);
            run.walk(k.steps, walkWith);
            settings().Techniques.OnOff = walkWith.OnOff;
        }
        const Snapshot before(run.w());
        const int start = run.elapsed();
        run.clickHint();
        settings().Techniques.OnOff = TechniqueSettings{}.OnOff;
        QVERIFY2(Snapshot(run.w()) == before, k.caption);
        QCOMPARE(run.elapsed() - start, k.penalty);
        SmallHintWindow* small = run.w().smallHintWindow();
        QVERIFY(small && small->isVisible());
        QCOMPARE(small->caption(), QString(k.caption));
        // The window shows the board as the hint left it: highlighting and digits.
        for (int c = 0; c < 81; ++c) {
            QCOMPARE(small->grid(c).opaque, run.cell(c).opaque);
            QCOMPARE(small->grid(c).backColor, run.cell(c).colour);
            QCOMPARE(small->grid(c).caption, run.w().boardModel().caption(LabelRef::grid(c)));
            for (int d = 1; d <= 9; ++d) QCOMPARE(small->mark(c, d).visible, run.w().board().hasCandidate(d, c));
        }
    }
}

void HintTest::chainHintExplainsHighlightsAndChangesNothing() {
    HintRun run;
    run.startWithSound();
    const auto [puzzle, solution] = sharedLine("random-2000.txt", 45);
    run.open(puzzle, solution);
    // The position is one of a ladder without the fish, patterns and wings and without the
    // colouring and exclusion steps, which would take it another way: off here.
    const TechniqueSettings without = ladderWithout(kFishPatternsAndWings | kColouringAndExclusions);
    settings().Techniques.OnOff = without.OnOff;
    run.walk(12, without);  // the next step is a continuous Nice Loop on 6
    MainWindow& w = run.w();
    const Snapshot before(w);
    const int start = run.elapsed();

    run.clickHint();

    QCOMPARE(run.hintText(),
             QString("NICE LOOPS: Alternating X-Cycle on candidate 6 => Loop starts at cell A6 through cells A9 C8 G8 G5 "
                     "C5 and back to cell A6. All cells holding the candidate under examination, not belonging to the "
                     "X-Cycle, and sharing the same houses of the weak links, will loose that candidate."));
    // The loop's cells crosswise (cell in colour 2, its 6 in colour 7); the weak links'
    // houses (the boxes of A9-C8 and C5-A6, row G of G8-G5) in the pattern colour.
    for (const char* name : {"A6", "A9", "C8", "G8", "G5", "C5"}) {
        QCOMPARE(run.cell(cellOf(name)), in(2));
        QCOMPARE(run.mark(cellOf(name), 6), in(7));
    }
    QCOMPARE(run.cell(cellOf("A8")), in(4));
    QCOMPARE(run.cell(cellOf("G3")), in(4));
    QVERIFY(Snapshot(w) == before);
    QCOMPARE(run.elapsed() - start, 90);
    QCOMPARE(run.played, std::vector<int>{SoundHint});
    QVERIFY(!w.board().HintMode);
    settings().Techniques.OnOff = TechniqueSettings{}.OnOff;
}

void HintTest::alsXzHintExplainsAndHighlights() {
    HintRun run;
    run.startWithSound();
    const auto [puzzle, solution] = sharedLine("random-2000.txt", 3);
    run.open(puzzle, solution);
    struct Case {
        int steps;
        const char* text;
        std::vector<std::pair<int, int>> cells;     // cell, role
        std::vector<std::array<int, 3>> marks;      // cell, digit, role
    };
    const int a1 = cellOf("A1"), a4 = cellOf("A4"), d1 = cellOf("D1"), g1 = cellOf("G1"), g4 = cellOf("G4");
    const int f2 = cellOf("F2"), f3 = cellOf("F3"), g3 = cellOf("G3"), h1 = cellOf("H1"), h2 = cellOf("H2");
    const int j2 = cellOf("J2");
    const Case cases[] = {
        {24,
         "Bi-Value type ALSxz: Bi-Value cell=A4 ; ALS cells=A1/D1/G1 ; Restricted candidate=9 ; Candidate 8 removed "
         "from cell(s) G4.",
         {{a4, 5}, {a1, 7}, {d1, 7}, {g1, 7}, {g4, 8}},
         {{a4, 9, 0}, {a1, 9, 0}, {a4, 8, 2}, {g1, 8, 2}, {g4, 8, 3}}},
        {2,
         "ALSxz: ALS1 cells=D1/F2 ; ALS2 cells=G1/G3/H1/H3/J2 ; Restricted candidate=3 ; Candidate 6 removed from "
         "cell(s) F3 H2.",
         {{d1, 5}, {f2, 5}, {g1, 7}, {h1, 7}, {j2, 7}, {f3, 8}, {h2, 8}},
         {{d1, 3, 0}, {g1, 3, 0}, {h1, 3, 0}, {f2, 6, 2}, {g3, 6, 2}, {f3, 6, 3}, {h2, 6, 3}}},
    };
    // The positions are those of a ladder without the fish, patterns and wings, the
    // colouring and exclusion steps and the chains, switched off for the walk and the hints.
    const TechniqueSettings without = ladderWithout(kFishPatternsAndWings | kColouringAndExclusions | kChains);
    settings().Techniques.OnOff = without.OnOff;
    settings().options.HintWindow = true;  // the small window names each find
    for (const Case& k : cases) {
        run.walk(k.steps, without);
        const Snapshot before(run.w());
        const int start = run.elapsed();
        run.clickHint();
        QCOMPARE(run.hintText(), QString(k.text));
        for (const auto& [cell, role] : k.cells) QCOMPARE(run.cell(cell), in(role));
        for (const auto& m : k.marks) QCOMPARE(run.mark(m[0], m[1]), in(m[2]));
        QVERIFY(Snapshot(run.w()) == before);
        QCOMPARE(run.elapsed() - start, 110);
        SmallHintWindow* small = run.w().smallHintWindow();
        QVERIFY(small && small->isVisible());
        QCOMPARE(small->caption(), QString(k.steps == 24 ? "Hint - Bi-Value ALSxz" : "Hint - ALSxz"));
    }
    settings().Techniques.OnOff = TechniqueSettings{}.OnOff;
}

void HintTest::kamikazeStepsExplainThemselves() {
    struct Case {
        const char* file;
        int line, steps;
        int off;  // techniques 21 up to this index switched off, 0 for none
        const char* text;
        const char* caption;
    };
    // Positions on the way through shared sudokus where the next step is each of 3D Medusa,
    // Sue-de-Coq, the unique and the avoidable rectangle; the bivalue universal grave is
    // reached on a board of the basic steps with the other four switched off.
    const Case cases[] = {
        {"random-2000.txt", 21, 23, 0,
         "3D Medusa Rule 4 : If an uncoloured candidate can see both opposite coloured candidates elsewhere - that "
         "candidate can be removed.",
         "Hint - 3D Medusa"},
        {"random-2000.txt", 379, 7, 0, "SUE-DE-COQ: Only one of the candidates ", "Hint - Sue-De-Coq"},
        {"random-2000.txt", 77, 21, 0, "UNIQUE RECTANGLE: Type 1 => Candidates ", "Hint - Unique Rectangle Type 1"},
        {"hard-300.txt", 15, 33, 0, "AVOIDABLE RECTANGLE: ", "Hint - Avoidable Rectangle"},
        {"random-2000.txt", 1297, -1, 26,
         "BIVALUE UNIVERSAL GRAVE: The only unsolved cell that is not a bi-value cell cannot contain candidates that "
         "only occurs twice in the row, column and box this cell belongs to.",
         "Hint - Bivalue Universal Grave"},
    };
    // The positions are those of a ladder without the fish, patterns and wings and without
    // the colouring and exclusion steps, which are switched off for the walk and the hint.
    const TechniqueSettings without = ladderWithout(kFishPatternsAndWings | kColouringAndExclusions);
    HintRun run;
    run.startWithSound();
    settings().options.HintWindow = true;
    settings().Techniques.OnOff = without.OnOff;
    for (const Case& k : cases) {
        const auto [puzzle, solution] = sharedLine(k.file, k.line);
        run.open(puzzle, solution);
        if (k.steps >= 0) {
            run.walk(k.steps, without);
        } else {
            // The basic steps only, as far as they go.
            MainBoard& b = run.w().board();
            for (bool again = true; again;) {
                again = false;
                for (const auto& s : LogicSteps<MainBoard>())
                    if (s.index <= 7 && s.fn(b).found) {
                        again = true;
                        break;
                    }
            }
        }
        for (int i = 21; i <= k.off; ++i) settings().Techniques.OnOff[size_t(i)] = 0;
        const Snapshot before(run.w());
        const int start = run.elapsed();
        run.clickHint();
        for (int i = 21; i <= k.off; ++i) settings().Techniques.OnOff[size_t(i)] = 1;
        QVERIFY2(run.hintText().startsWith(QString(k.text)), qPrintable(run.hintText()));
        QVERIFY2(Snapshot(run.w()) == before, k.caption);
        QCOMPARE(run.elapsed() - start, k.off ? 85 : 80);
        QVERIFY(!run.atRest());
        SmallHintWindow* small = run.w().smallHintWindow();
        QVERIFY(small && small->isVisible());
        QCOMPARE(small->caption(), QString(k.caption));
    }
    settings().Techniques.OnOff = TechniqueSettings{}.OnOff;
}

void HintTest::checksComeFirstInTheirOrder() {
    HintRun run;
    run.startWithSound();
    MainWindow& w = run.w();
    const auto [puzzle, solution] = sharedLine("random-2000.txt", 1);
    run.open(puzzle, solution);
    const auto sol = grid(solution);
    MainBoard& b = w.board();
    // C9 (solution 5) filled with 4 and J1 with a wrong digit too; D2 lost its own
    // candidate; a placed digit still shown in a peer.
    const int c9 = cellOf("C9"), j1 = cellOf("J1"), d2 = cellOf("D2"), a1 = cellOf("A1");
    QCOMPARE(int(sol[size_t(c9)]), 5);
    auto placeWrong = [&](int cell, int digit) {  // without touching any other cell
        for (int d = 1; d <= 9; ++d) b.hideCandidate(d, cell);
        b.setCaption(cell, digit);
        b.CellValues[size_t(cell)] = uint8_t(digit);
    };
    placeWrong(c9, 4);
    placeWrong(j1, sol[size_t(j1)] % 9 + 1);
    b.hideCandidate(sol[size_t(d2)], d2);
    b.placeDigit(sol[size_t(a1)], a1);
    b.CellValues[size_t(a1)] = sol[size_t(a1)];
    b.showCandidate(sol[size_t(a1)], a1 + 1);

    struct Case {
        const char* text;
        int sound;
        int cell;
        bool selects;
    };
    const Case cases[] = {
        {"Incorrect number (4) at cell C9 - Use [Undo] or [Reset Cell]", SoundError, c9, true},
        {nullptr, SoundError, j1, true},
        {"The correct number is no longer shown as a possibility at cell D2 - Use [Undo] or [Reset Cell]",
         SoundError, d2, true},
        {nullptr, SoundGiggle, a1, false},
    };
    for (const Case& k : cases) {
        run.played.clear();
        w.game().SelectedRow = w.game().SelectedColumn = 9;
        const Snapshot before(w);
        const int start = run.elapsed();
        run.clickHint();
        if (k.text) QCOMPARE(run.hintText(), QString(k.text));
        QCOMPARE(run.played, std::vector<int>{k.sound});
        QCOMPARE(run.elapsed() - start, 10);
        QVERIFY(Snapshot(w) == before);
        const BoardModel& m = w.boardModel();
        if (k.selects) {
            QCOMPARE(run.cell(k.cell), in(8));
            QCOMPARE(w.game().SelectedRow, k.cell / 9);
            QCOMPARE(w.game().SelectedColumn, k.cell % 9);
            for (int i = 0; i < 9; ++i) {
                QCOMPARE(m.foreColor(LabelRef::labelRow(i)), OleColor(i == k.cell / 9 ? 0x0000FF : 0));
                QCOMPARE(m.foreColor(LabelRef::labelColumn(i)), OleColor(i == k.cell % 9 ? 0x0000FF : 0));
            }
        } else {
            QCOMPARE(run.cell(k.cell), in(7));
            QCOMPARE(run.cell(a1 + 1), in(8));
            QCOMPARE(run.mark(a1 + 1, sol[size_t(a1)]), in(3));
            QCOMPARE(w.game().SelectedRow, 9);
        }
        // Mend the board so the next check has its turn.
        if (k.cell == c9 || k.cell == j1) {
            b.CellValues[size_t(k.cell)] = 0;
            b.setCaption(k.cell, 0);
            b.showCandidate(sol[size_t(k.cell)], k.cell);
        } else if (k.cell == d2) {
            b.showCandidate(sol[size_t(d2)], d2);
        }
    }
    QCOMPARE(run.hintText(), QString("Since number %1 is located at cell A1, this number cannot longer be a candidate "
                                     "in that same row, column or block")
                                 .arg(sol[size_t(a1)]));
}

void HintTest::hiddenPencilmarksAreOfferedBack() {
    HintRun run;
    run.startWithSound();
    MainWindow& w = run.w();
    const auto [puzzle, solution] = sharedLine("random-2000.txt", 950);
    run.open(puzzle, solution);
    BoardModel& m = w.boardModel();
    for (int d : {3, 7}) {
        m.setDigitState(d, "Off");
        for (int c = 0; c < 81; ++c) m.setCaption(LabelRef::mark(d, c), "");
    }
    m.setOpaque(LabelRef::mark(7, 5), true);
    const QString idle = run.hintText();
    const int start = run.elapsed();

    run.ui.answers.push_back(MsgAnswer::No);
    run.clickHint();
    QCOMPARE(run.ui.messages().size(), size_t(1));
    const auto box = run.ui.messages().front();
    QCOMPARE(box.text, QString("All pencilmarks must be visible to make hints available. Make them visible ?"));
    QCOMPARE(box.title, QString("Hidden pencilmarks detected"));
    QCOMPARE(box.buttons, MsgButtons::YesNo);
    QCOMPARE(box.icon, MsgIcon::None);
    QCOMPARE(m.digitState(3), QString("Off"));
    QCOMPARE(run.hintText(), idle);
    QVERIFY(run.played.empty());
    QCOMPARE(run.elapsed(), start);

    run.ui.answers.push_back(MsgAnswer::Yes);
    run.clickHint();
    QCOMPARE(run.ui.messages().size(), size_t(2));
    for (int d : {3, 7}) {
        QCOMPARE(m.digitState(d), QString("On"));
        QCOMPARE(m.caption(LabelRef::mark(d, 1)), QString::number(d));
    }
    QCOMPARE(run.mark(5, 7), LabelBack{});
    QVERIFY(run.hintText().startsWith("HIDDEN SINGLE: "));
    QCOMPARE(run.elapsed() - start, 10);
}

void HintTest::hintWithPencilmarksOffAndShowMe() {
    HintRun run;
    run.startWithSound();
    MainWindow& w = run.w();
    settings().options.PencilmarksOff = true;
    const auto [puzzle, solution] = sharedLine("random-2000.txt", 950);
    run.open(puzzle, solution, 3);
    const auto sol = grid(solution);
    const Snapshot before(w);
    const int start = run.elapsed();

    run.clickHint();
    QCOMPARE(run.hintText(), QString("A candidate can savely be assigned to the colored cell"));
    QCOMPARE(run.hintButton(), QString("Show Me"));
    QVERIFY(!w.action("mnuSolveHint")->isEnabled());
    QVERIFY(w.action("mnuSolveShowMe")->isEnabled());
    QCOMPARE(run.played, std::vector<int>{SoundHint});
    QCOMPARE(run.elapsed() - start, 10);
    QVERIFY(Snapshot(w) == before);
    int shown = -1;
    for (int c = 0; c < 81; ++c) {
        if (run.cell(c) == in(5)) {
            QCOMPARE(shown, -1);
            shown = c;
        } else {
            QCOMPARE(run.cell(c), LabelBack{});
        }
    }
    QVERIFY(shown >= 0);
    QCOMPARE(int(w.board().CellValues[size_t(shown)]), 0);
    for (int d = 1; d <= 9; ++d) QCOMPARE(run.mark(shown, d), LabelBack{});

    // The button now runs Show Me: the solution's digit in that cell, 20 seconds more.
    run.clickHint();
    QCOMPARE(run.mark(shown, sol[size_t(shown)]), in(0));
    QCOMPARE(run.cell(shown), in(5));
    QCOMPARE(run.elapsed() - start, 30);
    QCOMPARE(run.hintButton(), QString("Hint"));
    QVERIFY(w.action("mnuSolveHint")->isEnabled());
    QVERIFY(!w.action("mnuSolveShowMe")->isEnabled());
    QCOMPARE(run.played, (std::vector<int>{SoundHint, SoundHint}));

    // A second Show Me does nothing.
    w.mnuSolveShowMe_Click();
    QCOMPARE(run.elapsed() - start, 30);
    QCOMPARE(run.played.size(), size_t(2));

    // A full board has nothing to show: no sound, no penalty, the colours stay.
    run.open(solution, solution, 3);
    w.boardModel().setOpaque(LabelRef::grid(4), true);
    const int full = run.elapsed();
    run.clickHint();
    QCOMPARE(run.hintText(), QString("No more logical hints, you'll have to guess"));
    QVERIFY(run.played.empty());
    QCOMPARE(run.elapsed(), full);
    QVERIFY(run.cell(4).opaque);
    QCOMPARE(run.hintButton(), QString("Hint"));
}

void HintTest::noLogicalHintsWhenEverythingIsOff() {
    HintRun run;
    run.startWithSound();
    MainWindow& w = run.w();
    run.open(kTwoGuesses);
    run.walkLogic();
    w.boardModel().setOpaque(LabelRef::grid(7), true);  // an earlier highlight stays
    for (int i = 8; i <= 39; ++i) settings().Techniques.OnOff[size_t(i)] = 0;
    const Snapshot before(w);
    const int start = run.elapsed();
    run.played.clear();

    run.clickHint();
    QCOMPARE(run.hintText(), QString("No logical hints, you'll have to guess more than once..."));
    QVERIFY(run.played.empty());
    QCOMPARE(run.elapsed(), start);
    QVERIFY(Snapshot(w) == before);
    QVERIFY(run.cell(7).opaque);
    QVERIFY(!w.board().HintMode && !w.board().NoUndoMode);

    // With every technique on, the sudoku that needs two guesses has no hint either:
    // bifurcation's single guess does not finish it.
    settings().Techniques = TechniqueSettings();
    run.clickHint();
    QCOMPARE(run.hintText(), QString("No logical hints, you'll have to guess more than once..."));
    QCOMPARE(run.elapsed(), start);
    QVERIFY(Snapshot(w) == before);
}

void HintTest::boardAndCommandsRefuseThePlayerWhileAHintRuns() {
    HintRun run;
    run.startWithSound();
    MainWindow& w = run.w();
    run.open(kOneGuess);
    run.walkLogic();  // the next step is the guess; its trials yield, as do the triple exclusions
    const Snapshot before(w);
    int yields = 0, searchYields = 0;
    QString textDuringYield;
    run.ui.onYield = [&] {
        ++yields;
        QVERIFY(w.busy());
        // A second hint, Show Me and the other commands are refused meanwhile.
        textDuringYield = run.hintText();
        w.mnuSolveHint_Click();
        w.mnuSolveShowMe_Click();
        QCOMPARE(run.hintText(), textDuringYield);
        // The finders that search yield too (ALS-XZ before the guess); the guess's
        // trials run without undo records.
        if (textDuringYield == "Scanning for Bifurcation - Please be patient")
            QVERIFY(w.board().NoUndoMode);
        else
            ++searchYields;
    };
    run.clickHint();
    run.ui.onYield = nullptr;
    QVERIFY(yields > searchYields);
    QVERIFY(searchYields > 0);
    QCOMPARE(textDuringYield, QString("Scanning for Bifurcation - Please be patient"));
    QVERIFY(!w.busy());
    QVERIFY(Snapshot(w) == before);
    QCOMPARE(w.board().hint.HintTechnique, 20);
    QCOMPARE(run.played, std::vector<int>{SoundHint});  // one hint only
}

void HintTest::smallHintWindowFollowsTheOption() {
    HintRun run;
    run.startWithSound();
    MainWindow& w = run.w();
    const auto [puzzle, solution] = sharedLine("random-2000.txt", 950);
    run.open(puzzle, solution);
    QPlainTextEdit* text = w.boardView().textHint();

    // Option off: a hint does not make the window; a double click makes it, hidden.
    run.clickHint();
    QVERIFY(!w.smallHintWindow());
    QTest::mouseDClick(text->viewport(), Qt::LeftButton);
    QVERIFY(w.smallHintWindow());
    QCOMPARE(w.smallHintWindow()->caption(), QString("Main Duplicate"));
    QVERIFY(!w.smallHintWindow()->isVisible());
    QVERIFY2(!w.smallHintWindow()->grid(40).opaque, "not filled");

    // Option on: the double click fills and shows it, titled "Main Duplicate".
    settings().options.HintWindow = true;
    QTest::mouseDClick(text->viewport(), Qt::LeftButton);
    SmallHintWindow* small = w.smallHintWindow();
    QVERIFY(small->isVisible());
    QCOMPARE(small->caption(), QString("Main Duplicate"));
    QCOMPARE(small->grid(40).backColor, hintColour(5));
    // Given digits keep their text colour in the copy.
    const int given = int(std::find_if(w.board().Givens.begin(), w.board().Givens.end(), [](uint8_t v) { return v; }) -
                          w.board().Givens.begin());
    QCOMPARE(small->grid(given).foreColor, w.boardModel().foreColor(LabelRef::grid(given)));
    QCOMPARE(small->grid(given).caption, w.boardModel().caption(LabelRef::grid(given)));

    // Close hides it; the option off again leaves it untouched by the next hint.
    small->action("mnuWindowClose")->trigger();
    QVERIFY(!small->isVisible());
    settings().options.HintWindow = false;
    w.clearHighlights();
    run.clickHint();
    QVERIFY(!small->isVisible());
    QCOMPARE(small->caption(), QString("Main Duplicate"));

    // Refresh copies the board as it is now, without the text colours of the digits.
    w.clearHighlights();
    w.boardModel().setForeColor(LabelRef::grid(given), 0x00FF00);
    small->action("mnuWindowRefresh")->trigger();
    QCOMPARE(small->caption(), QString("Main Duplicate"));
    QVERIFY(!small->grid(40).opaque);
    QVERIFY(small->grid(given).foreColor != OleColor(0x00FF00));

    // The title bar's close box destroys it; the next fill makes a new one.
    settings().options.HintWindow = true;
    small->close();
    QTRY_VERIFY(!w.smallHintWindow());
    run.clickHint();
    QVERIFY(w.smallHintWindow() && w.smallHintWindow()->isVisible());
    QCOMPARE(w.smallHintWindow()->caption(), QString("Hint - Hidden single"));
}

void HintTest::saveAsBitmap() {
    HintRun run;
    run.startWithSound();
    MainWindow& w = run.w();
    const auto [puzzle, solution] = sharedLine("random-2000.txt", 175);
    run.open(puzzle, solution);
    run.walk(9);
    settings().options.HintWindow = true;
    run.clickHint();
    SmallHintWindow* small = w.smallHintWindow();
    QVERIFY(small);
    QAction* save = small->action("mnuWindowsSave");
    const QString folder = run.dataPath + "Screenshots";

    // Cancel: neither folder nor file.
    run.ui.clear();
    save->trigger();
    const auto inputs = run.ui.ofKind(ScriptedUi::Kind::Input);
    QCOMPARE(inputs.size(), size_t(1));
    QCOMPARE(inputs[0].title, QString("Save as... Filename[.bmp]"));
    QCOMPARE(inputs[0].defaultText, QString("Hidden Pair_0001"));
    QCOMPARE(inputs[0].text, QString("Enter a valid filename (without the extension) for the image to save.\n\r"
                                     "The file will be saved as BMP-file in subfolder 'Screenshots' within your "
                                     "application folder."));
    QVERIFY(!QDir(folder).exists());

    // Names that would leave the folder or carry control characters are refused.
    for (const QString& bad : {QString("../escape"), QString("sub/name"), QString("back\\slash"), QString("tab\tname"),
                               QString("..")}) {
        run.ui.clear();
        run.ui.inputs.push_back(bad);
        save->trigger();
        QCOMPARE(run.ui.messages().size(), size_t(1));
        QVERIFY(!QFile::exists(run.dataPath + "escape.bmp"));
        QVERIFY(!QDir(folder).exists() || QDir(folder).isEmpty());
    }

    // A plain name: the folder is made and the window's client area saved as a bitmap.
    run.ui.clear();
    run.ui.inputs.push_back("my hint");
    save->trigger();
    QVERIFY(run.ui.messages().empty());
    const QString file = folder + "/my hint.bmp";
    QImage image(file, "BMP");
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(SmallHintWindow::kClientTwips / 15, SmallHintWindow::kClientTwips / 15));
    QCOMPARE(readAll(file).left(2), QByteArray("BM"));

    // The same name again: asked first; No keeps the old file, Yes replaces it.
    writeAll(file, "old");
    run.ui.clear();
    run.ui.inputs.push_back("my hint");
    run.ui.answers.push_back(MsgAnswer::No);
    save->trigger();
    QCOMPARE(run.ui.messages().size(), size_t(1));
    QCOMPARE(run.ui.messages()[0].buttons, MsgButtons::YesNo);
    QCOMPARE(readAll(file), QByteArray("old"));
    run.ui.clear();
    run.ui.inputs.push_back("my hint");
    run.ui.answers.push_back(MsgAnswer::Yes);
    save->trigger();
    QCOMPARE(readAll(file).left(2), QByteArray("BM"));

    // A disk that fills before the bitmap's end, in its last bytes or halfway: the message,
    // the good bitmap as it was, no temporary file beside it.
    const QByteArray good = readAll(file);
    for (const qsizetype room : {good.size() - 100, good.size() / 2}) {
        run.ui.clear();
        run.ui.inputs.push_back("my hint");
        run.ui.answers.push_back(MsgAnswer::Yes);
        {
            FileSizeLimit full{rlim_t(room)};
            save->trigger();
        }
        const auto msgs = run.ui.messages();
        QCOMPARE(msgs.size(), size_t(2));  // the question, then the failure
        QCOMPARE(msgs[1].text, "The image could not be saved as " + QDir::toNativeSeparators(file));
        QCOMPARE(msgs[1].icon, MsgIcon::Warning);
        QCOMPARE(readAll(file), good);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"my hint.bmp"});
    }

    // After Refresh the proposed name follows the new caption.
    small->action("mnuWindowRefresh")->trigger();
    QCOMPARE(small->proposedFileName(), QString("Main Duplicate_0001"));
}

QTEST_MAIN(HintTest)
#include "test_hints.moc"
