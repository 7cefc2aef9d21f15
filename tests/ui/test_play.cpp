// Play on the real main window with real mouse events on the board: assigning and
// discarding candidates, a whole game to its solved end, the pencilmark modes, painting,
// digit buttons, indicators, user links, the hover highlight and the option commands.
#include <QAction>
#include <QPlainTextEdit>

#include "game/model/play_moves.h"
#include "play_fixture.h"

using namespace kvrtest;

namespace {

constexpr OleColor kRed = 0x0000FF;
const QString kIdleHint =
    "Press [Hint] if you get stuck !!! Minimize Window to pause. DoubleClick this window to pop up the small Hint "
    "Window.";

// A first empty cell of the board and a candidate of it that is not its solution.
struct Pick {
    int cell = -1, right = 0, wrong = 0;
};
Pick pickEmpty(MainWindow& w, int from = 0) {
    for (int c = from; c < 81; ++c) {
        if (w.board().CellValues[c]) continue;
        const int right = w.game().puzzle.Solution[c];
        for (int d = 1; d <= 9; ++d)
            if (d != right && w.board().hasCandidate(d, c)) return {c, right, d};
    }
    return {};
}

bool peers(int a, int b) {
    return a != b && (a / 9 == b / 9 || a % 9 == b % 9 || (a / 27 == b / 27 && (a % 9) / 3 == (b % 9) / 3));
}

// A Show Me waiting, as the hint for hidden pencilmarks leaves it.
void pendShowMe(PlayRun& run) {
    run.w().game().ShowMeAvailable = true;
    run.model().setButtonCaption(ButtonId::CommandHint, "Show Me");
    run.w().setEnabled("mnuSolveHint", false);
    run.w().setEnabled("mnuSolveShowMe", true);
}
bool showMePending(PlayRun& run) {
    return run.w().game().ShowMeAvailable && run.model().button(ButtonId::CommandHint).caption == "Show Me" &&
           !run.enabled("mnuSolveHint") && run.enabled("mnuSolveShowMe");
}
bool showMeDropped(PlayRun& run) {
    return !run.w().game().ShowMeAvailable && run.model().button(ButtonId::CommandHint).caption == "Hint" &&
           run.enabled("mnuSolveHint") && !run.enabled("mnuSolveShowMe");
}

// Puts a well in a look no board gives it, to see whether the wells are redrawn.
void spoilWell(PlayRun& run) { run.model().setBackColor(LabelRef::rowWell(0), 0x123456); }
bool wellsRedrawn(PlayRun& run) { return run.model().backColor(LabelRef::rowWell(0)) != 0x123456; }

}  // namespace

class PlayTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void playWholeEasySudoku();
    void activeSquare_data();
    void activeSquare();
    void buttonsDigitStateAndShowMe();
    void busyFlagsRefuseTheBoard_data();
    void busyFlagsRefuseTheBoard();
    void pencilmarksOffInTheFirstLevels();
    void manualAndAutomaticPencilmarks();
    void palette();
    void paintingCandidatesAndCells();
    void digitButtons();
    void rowAndColumnIndicators();
    void userLinks();
    void hoverHighlight();
    void dimmedAndWellsCommands();
};

void PlayTest::initTestCase() {
    static QTemporaryDir home;
    isolateUserFolders(home.path());
}

void PlayTest::init() { settings() = Settings{}; }

// A whole Easy sudoku played with the mouse: one wrong candidate discarded with the right
// button, then every empty cell given its digit with the left button; the last one starts
// the solved sequence.
void PlayTest::playWholeEasySudoku() {
    PlayRun run;
    run.startWithSound();
    run.open(1, 1);
    MainWindow& w = run.w();
    const PuzzleRecord puzzle = run.record(1, 1);
    QCOMPARE(w.game().puzzle, puzzle);
    QVERIFY(!w.game().SudokuSolved);

    const Pick p = pickEmpty(w);
    run.clickMark(p.wrong, p.cell, Qt::RightButton);
    QVERIFY(!w.board().hasCandidate(p.wrong, p.cell));
    QCOMPARE(run.played, std::vector<int>{SoundDiscard});
    QCOMPARE(w.board().history.at(1), (MoveStep{-p.wrong, p.cell, 1 << (p.wrong - 1), 0, 0, 0}));

    int steps = 1;
    std::vector<int> sounds{SoundDiscard};
    for (int cell = 0; cell < 81; ++cell) {
        if (puzzle.Givens[cell]) continue;
        const int d = puzzle.Solution[cell];
        QVERIFY2(w.board().hasCandidate(d, cell), qPrintable(QString("cell %1 lost its solution %2").arg(cell).arg(d)));
        run.clickMark(d, cell);
        ++steps;
        sounds.push_back(SoundAssign);
        // (the solved sequence empties the progress record, CellValues with it)
        QCOMPARE(w.board().CellValues[cell], uint8_t(w.game().SudokuSolved ? 0 : d));
        QCOMPARE(w.boardModel().caption(LabelRef::grid(cell)), QString::number(d));
        QCOMPARE(w.board().history.StepNumber, steps);
        QCOMPARE(w.boardModel().caption(LabelRef::stepLabel()), QString::number(steps));
        for (int x = 0; x < 81; ++x)
            if (peers(x, cell)) QVERIFY(!w.board().hasCandidate(d, x));
    }
    sounds.push_back(SoundApplause);
    QCOMPARE(run.played, sounds);

    // Solved: the game is over, the play and history commands are gone.
    QVERIFY(w.game().SudokuSolved);
    for (const char* item : {"mnuSolveRestart", "mnuSolveUndo", "mnuSolveRedo", "mnuSolveResetCell", "mnuSolveHint",
                             "mnuSolveAutoSolve", "mnuSolveSolution", "mnuSudokuSave"})
        QVERIFY2(!run.enabled(item), item);
    for (ButtonId b : {ButtonId::CommandRestart, ButtonId::CommandUndo, ButtonId::CommandRedo,
                       ButtonId::CommandResetCell, ButtonId::CommandHint, ButtonId::CommandSolution})
        QVERIFY(!run.model().button(b).enabled);
    // The wells show the full board: every pad and square green, every column indicator opaque.
    for (int i = 0; i < 81; ++i) {
        QVERIFY(run.model().opaque(LabelRef::well(i)));
        QCOMPARE(run.model().backColor(LabelRef::well(i)), OleColor(0x00C000));
        QCOMPARE(run.model().backColor(LabelRef::rowWell(i)), OleColor(0x00C000));
        QCOMPARE(run.model().backColor(LabelRef::columnWell(i)), OleColor(0x00C000));
    }
    for (int c = 0; c < 9; ++c) QVERIFY(run.model().opaque(LabelRef::labelColumn(c)));

    // The files: the save slot is empty, the level's statistics count the solve.
    QCOMPARE(w.game().levelRecord.SolveCount, 1);
    const RecordFile<ProgressRecord> saves((run.dataPath + saveFileName(1)).toStdString());
    ProgressRecord slot;
    QVERIFY(saves.read(1, slot));
    QCOMPARE(slot.SavedStepCount, 0);
    for (int c = 0; c < 81; ++c) QCOMPARE(slot.CellValues[c], uint8_t(0));
    QCOMPARE(run.stored("Sudoku/Level"), QString("1"));
}

// Only the open square 0 < X, Y < 240 of a candidate label plays; a release elsewhere on
// it (the label's capture keeps the release there) makes no move but redraws the wells.
void PlayTest::activeSquare_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("moves");
    QTest::newRow("middle") << 120 << 120 << true;
    QTest::newRow("near corners") << 15 << 225 << true;
    QTest::newRow("x = 0") << 0 << 120 << false;
    QTest::newRow("y = 0") << 120 << 0 << false;
    QTest::newRow("x = 240") << 240 << 120 << false;
    QTest::newRow("y = 240") << 120 << 240 << false;
    QTest::newRow("outside") << 300 << 120 << false;
}

void PlayTest::activeSquare() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, moves);
    PlayRun run;
    run.startWithSound();
    run.open(4, 1);
    const Pick p = pickEmpty(run.w());
    const BoardState before = boardState(run.board());
    spoilWell(run);
    run.release(LabelRef::mark(p.wrong, p.cell), Qt::LeftButton, x, y);
    QVERIFY(wellsRedrawn(run));
    QCOMPARE(run.board().history.StepNumber, moves ? 1 : 0);
    QCOMPARE(run.board().CellValues[p.cell], uint8_t(moves ? p.wrong : 0));
    if (!moves) QVERIFY(boardState(run.board()) == before);
    QCOMPARE(run.played.size(), size_t(moves ? 1 : 0));
}

void PlayTest::buttonsDigitStateAndShowMe() {
    PlayRun run;
    run.startWithSound();
    run.open(4, 1);
    MainWindow& w = run.w();
    const Pick p = pickEmpty(w);
    pendShowMe(run);

    // Middle button: no move, the Show Me stays, the closing steps run.
    const BoardState start = boardState(run.board());
    spoilWell(run);
    run.clickMark(p.wrong, p.cell, Qt::MiddleButton);
    QVERIFY(boardState(run.board()) == start);
    QCOMPARE(run.board().history.StepNumber, 0);
    QVERIFY(showMePending(run));
    QVERIFY(wellsRedrawn(run));

    // A digit switched off: its candidates take no move and no closing step.
    run.clickDigit(p.wrong);
    QCOMPARE(run.model().digitState(p.wrong), QString("Off"));
    spoilWell(run);
    run.clickMark(p.wrong, p.cell);
    run.clickMark(p.wrong, p.cell, Qt::RightButton);
    QVERIFY(boardState(run.board()) == start);
    QVERIFY(!wellsRedrawn(run));
    QVERIFY(showMePending(run));
    run.clickDigit(p.wrong);
    QCOMPARE(run.model().digitState(p.wrong), QString("On"));

    // A discard drops the waiting Show Me and records -d.
    run.clickMark(p.wrong, p.cell, Qt::RightButton);
    QVERIFY(showMeDropped(run));
    QCOMPARE(run.board().history.at(1), (MoveStep{-p.wrong, p.cell, 1 << (p.wrong - 1), 0, 0, 0}));
    QCOMPARE(run.played, std::vector<int>{SoundDiscard});

    // With no Show Me waiting, a move leaves Hint as the game has it.
    w.setEnabled("mnuSolveHint", false);
    run.clickMark(p.right, p.cell);
    QVERIFY(!run.enabled("mnuSolveHint"));
    QCOMPARE(run.board().history.StepNumber, 2);
    QVERIFY(run.enabled("mnuSolveUndo") && run.enabled("mnuSolveRestart") && !run.enabled("mnuSolveRedo"));

    // A complete board with one wrong digit is not solved and nothing is reported.
    const Pick last = pickEmpty(w, p.cell + 1);
    for (int c = 0; c < 81; ++c)
        if (!run.board().CellValues[c] && c != last.cell) {
            run.board().placeDigitRecorded(w.game().puzzle.Solution[c], c);
        }
    run.board().showCandidate(last.wrong, last.cell);
    run.played.clear();
    const size_t messages = run.ui.messages().size();
    run.clickMark(last.wrong, last.cell);
    QCOMPARE(run.board().CellValues[last.cell], uint8_t(last.wrong));
    QVERIFY(!w.game().SudokuSolved);
    QCOMPARE(run.played, std::vector<int>{SoundAssign});
    QCOMPARE(run.ui.messages().size(), messages);
}

void PlayTest::busyFlagsRefuseTheBoard_data() {
    QTest::addColumn<int>("flag");
    QTest::newRow("AutoSolveBusy") << 0;
    QTest::newRow("ScanBusy") << 1;
    QTest::newRow("ValidateBusy") << 2;
}

// While a long operation runs nothing that changes the board reacts, in any mode.
void PlayTest::busyFlagsRefuseTheBoard() {
    QFETCH(int, flag);
    PlayRun run;
    run.startWithSound();
    run.open(4, 1);
    MainWindow& w = run.w();
    const Pick p = pickEmpty(w);
    run.clickMark(p.wrong, p.cell, Qt::RightButton);  // something to undo
    run.trigger("mnuSolveUndo");
    run.clickMark(p.right, p.cell);  // something to undo, nothing to redo
    run.played.clear();

    bool* flags[] = {&run.board().AutoSolveBusy, &run.board().ScanBusy, &run.board().ValidateBusy};
    *flags[flag] = true;
    const BoardPicture before = picture(w);
    const Options options = settings().options;
    const Pick q = pickEmpty(w);
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
        run.clickMark(q.wrong, q.cell, b);
        run.release(LabelRef::labelColor(7), b);
        run.release(LabelRef::labelColor(5), b);
        run.release(LabelRef::labelRow(3), b);
        run.release(LabelRef::labelColumn(3), b);
        run.clickDigit(4, b);
    }
    for (ButtonId id : {ButtonId::CommandUndo, ButtonId::CommandRestart, ButtonId::CommandResetCell})
        run.clickButton(id);
    for (const char* item : {"mnuSolveUndo", "mnuSolveRestart", "mnuSolveResetCell", "mnuPencilmarksMode(2)",
                             "mnuPencilmarksOff", "mnuPencilmarksDimmed", "mnuOptionsWells"})
        run.trigger(item);
    w.mnuSolveRedo_Click();
    QVERIFY(picture(w) == before);
    QVERIFY(settings().options == options);
    QVERIFY(run.played.empty());
    QVERIFY(!w.game().PaintMode);
    QCOMPARE(w.game().SelectedRow, 9);
    QCOMPARE(w.board().history.StepNumber, 1);
    QVERIFY(w.action("mnuPencilmarksMode(1)")->isChecked());

    // Paint mode and link drawing are refused the same way.
    *flags[flag] = false;
    run.release(LabelRef::labelColor(0));
    *flags[flag] = true;
    run.clickMark(q.wrong, q.cell);
    QVERIFY(!run.model().opaque(LabelRef::mark(q.wrong, q.cell)));
}

// Pencilmarks off in levels 1 to 3: all nine candidates everywhere, right clicks ignored,
// placements touch no peer, digit buttons and palette off but for "Clr".
void PlayTest::pencilmarksOffInTheFirstLevels() {
    PlayRun run;
    run.startWithSound();
    run.open(3, 1);
    MainWindow& w = run.w();
    pendShowMe(run);
    run.release(LabelRef::labelColor(6));  // paint mode on, a cell colour on the left
    QVERIFY(w.game().PaintMode);
    const Pick p0 = pickEmpty(w);
    run.clickMark(p0.wrong, p0.cell, Qt::RightButton);  // an elimination by hand
    run.trigger("mnuPencilmarksOff");
    QVERIFY(w.action("mnuPencilmarksOff")->isChecked());
    QVERIFY(!w.game().PaintMode);  // it could not be left with "Off" disabled
    for (int c = 0; c < 81; ++c) QCOMPARE(int(run.board().CandidateMask[c]), run.board().CellValues[c] ? 0 : 511);
    for (int k = 1; k <= 9; ++k) {
        QVERIFY(!run.model().button(digitButton(k)).enabled);
        QCOMPARE(run.model().digitState(k), QString("On"));
    }
    for (int i = 0; i <= 9; ++i) QCOMPARE(run.model().enabled(LabelRef::labelColor(i)), i == 5);

    const Pick p = pickEmpty(w);
    const BoardState before = boardState(run.board());
    run.clickMark(p.wrong, p.cell, Qt::RightButton);
    QVERIFY(boardState(run.board()) == before);
    run.clickMark(p.right, p.cell);
    QCOMPARE(run.board().history.at(run.board().history.StepNumber), (MoveStep{p.right, p.cell, 511, 0, 0, 0}));
    for (int x = 0; x < 81; ++x)
        if (x != p.cell) QCOMPARE(run.board().CandidateMask[x], before.masks[x]);

    // Back on in automatic mode: the placed digits' eliminations come back, not the hand's.
    run.trigger("mnuPencilmarksOff");
    for (int k = 1; k <= 9; ++k) QVERIFY(run.model().button(digitButton(k)).enabled);
    for (int i = 0; i <= 9; ++i) QVERIFY(run.model().enabled(LabelRef::labelColor(i)));
    MainBoard expected;
    expected.CellValues = run.board().CellValues;
    for (int c = 0; c < 81; ++c) expected.CandidateMask[c] = expected.CellValues[c] ? 0 : 511;
    play::rebuildAutoPencilmarks(expected);
    QCOMPARE(run.board().CandidateMask, expected.CandidateMask);
    QVERIFY(run.board().hasCandidate(p0.wrong, p0.cell) || !expected.hasCandidate(p0.wrong, p0.cell));

    // Restart in the special state, and level 4: the option has no effect there.
    run.trigger("mnuPencilmarksOff");
    run.clickButton(ButtonId::CommandRestart);
    for (int c = 0; c < 81; ++c) QCOMPARE(int(run.board().CandidateMask[c]), run.board().CellValues[c] ? 0 : 511);
    QVERIFY(!run.model().button(digitButton(1)).enabled);
    QVERIFY(run.model().enabled(LabelRef::labelColor(5)) && !run.model().enabled(LabelRef::labelColor(4)));

    // Opening a sudoku of these levels with the option set gives the same state at once,
    // and ends a paint mode the disabled palette could not leave.
    run.open(4, 1);
    run.release(LabelRef::labelColor(6));
    QVERIFY(w.game().PaintMode);
    run.open(2, 1);
    QVERIFY(!w.game().PaintMode && !w.paintBindings().LeftPaintsCells);
    for (int c = 0; c < 81; ++c) QCOMPARE(int(run.board().CandidateMask[c]), run.board().CellValues[c] ? 0 : 511);
    QVERIFY(!run.model().button(digitButton(9)).enabled);
    QVERIFY(run.model().enabled(LabelRef::labelColor(5)) && !run.model().enabled(LabelRef::labelColor(0)));

    run.open(4, 1);
    const Pick q = pickEmpty(w);
    run.clickMark(q.wrong, q.cell, Qt::RightButton);
    QCOMPARE(run.board().history.StepNumber, 1);
    const int steps = run.board().history.StepNumber;
    run.trigger("mnuPencilmarksOff");  // changes the option only
    QVERIFY(!w.action("mnuPencilmarksOff")->isChecked());
    QCOMPARE(run.board().history.StepNumber, steps);
    QVERIFY(!run.board().hasCandidate(q.wrong, q.cell));
}

void PlayTest::manualAndAutomaticPencilmarks() {
    PlayRun run;
    run.startWithSound();
    run.open(4, 1);
    MainWindow& w = run.w();

    // Manual: a switch changes no candidate; a Restart shows all nine; a placement leaves
    // the peers alone.
    const BoardState opening = boardState(run.board());
    run.trigger("mnuPencilmarksMode(2)");
    QVERIFY(!w.action("mnuPencilmarksMode(1)")->isChecked() && w.action("mnuPencilmarksMode(2)")->isChecked());
    QVERIFY(!settings().options.Pencilmarks);
    QVERIFY(boardState(run.board()) == opening);
    const Pick p = pickEmpty(w);
    run.clickMark(p.wrong, p.cell, Qt::RightButton);
    run.clickButton(ButtonId::CommandRestart);
    for (int c = 0; c < 81; ++c) QCOMPARE(int(run.board().CandidateMask[c]), run.board().CellValues[c] ? 0 : 511);
    QVERIFY(run.model().button(digitButton(1)).enabled);
    run.clickMark(p.right, p.cell);
    QCOMPARE(run.board().history.at(1), (MoveStep{p.right, p.cell, 511, 0, 0, 0}));
    const Pick other = pickEmpty(w, p.cell + 1);
    run.clickMark(other.wrong, other.cell, Qt::RightButton);

    // Painted labels, a digit switched off: the switch to automatic clears and restores them,
    // records nothing and keeps the hand's eliminations.
    run.release(LabelRef::labelColor(0));
    run.clickMark(3, 80);
    run.release(LabelRef::labelColor(4));
    run.clickDigit(7);
    const MoveHistory history = run.board().history;
    w.mnuPencilmarksMode_Click(2);  // the checked item again: nothing, not even the colours
    QCOMPARE(run.model().digitState(7), QString("Off"));
    run.trigger("mnuPencilmarksMode(1)");
    QVERIFY(settings().options.Pencilmarks);
    QCOMPARE(run.model().digitState(7), QString("On"));
    for (int c = 0; c < 81; ++c) {
        QCOMPARE(run.model().caption(LabelRef::mark(7, c)), QString("7"));
        for (int d = 1; d <= 9; ++d) QVERIFY(!run.model().opaque(LabelRef::mark(d, c)));
    }
    QVERIFY(run.board().history == history);
    MainBoard expected;
    expected.CellValues = run.board().CellValues;
    for (int c = 0; c < 81; ++c) expected.CandidateMask[c] = expected.CellValues[c] ? 0 : 511;
    expected.CandidateMask[other.cell] &= uint16_t(~(1u << (other.wrong - 1)));
    play::rebuildAutoPencilmarks(expected);
    QCOMPARE(run.board().CandidateMask, expected.CandidateMask);

    // Opening in manual mode: nine candidates in every empty cell, buttons and palette on.
    run.trigger("mnuPencilmarksMode(2)");
    run.open(5, 1);
    for (int c = 0; c < 81; ++c) QCOMPARE(int(run.board().CandidateMask[c]), run.board().CellValues[c] ? 0 : 511);
    QVERIFY(run.model().button(digitButton(9)).enabled && run.model().enabled(LabelRef::labelColor(0)));
    run.trigger("mnuPencilmarksMode(1)");

    // With no game in progress only the option and the marks change.
    w.game().SudokuSolved = true;
    const BoardPicture still = picture(w);
    run.trigger("mnuPencilmarksMode(2)");
    QVERIFY(picture(w) == still);
    QVERIFY(!settings().options.Pencilmarks);
}

// The palette binds colours to the mouse buttons; "Off" leaves paint mode, "Clr" erases.
void PlayTest::palette() {
    PlayRun run;
    QFile::copy(KVR_ASSETS_DIR "Brush.ico", run.appPath + "Brush.ico");
    run.startWithSound();
    run.open(4, 1);
    MainWindow& w = run.w();
    BoardModel& m = run.model();
    const auto& paint = w.paintBindings();
    auto caption = [&](int i) { return m.caption(LabelRef::labelColor(i)); };

    pendShowMe(run);
    m.setText(TextBoxId::TextHint, "something else");
    run.release(LabelRef::labelColor(7));
    QCOMPARE(caption(7), QString(" L"));
    QVERIFY(w.game().PaintMode && paint.LeftPaintSet && paint.LeftPaintsCells);
    QCOMPARE(paint.LeftPaintColor, m.backColor(LabelRef::labelColor(7)));
    QCOMPARE(w.cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(m.textBox(TextBoxId::TextHint).text, kIdleHint);
    QVERIFY(showMeDropped(run));

    run.release(LabelRef::labelColor(2));
    QCOMPARE(caption(7), QString());
    QCOMPARE(caption(2), QString(" L"));
    QVERIFY(!paint.LeftPaintsCells);
    const OleColor left = paint.LeftPaintColor;

    run.release(LabelRef::labelColor(2), Qt::RightButton);
    QCOMPARE(caption(2), QString(" R"));
    QVERIFY(!paint.LeftPaintSet && paint.RightPaintSet);
    QCOMPARE(paint.LeftPaintColor, left);

    // A colour changed afterwards binds only when its entry is chosen again.
    m.setBackColor(LabelRef::labelColor(9), 0x00AA00);
    run.release(LabelRef::labelColor(9));
    QCOMPARE(paint.LeftPaintColor, OleColor(0x00AA00));
    m.setBackColor(LabelRef::labelColor(9), 0x00BB00);
    QCOMPARE(paint.LeftPaintColor, OleColor(0x00AA00));

    // Refusals: the edge of the entry, a pending link, a sudoku being made.
    run.release(LabelRef::labelColor(4), Qt::LeftButton, 0, 120);
    QVERIFY(w.game().PaintMode);
    w.game().StrongLinkMode = true;
    run.release(LabelRef::labelColor(4));
    QVERIFY(w.game().PaintMode);
    w.game().StrongLinkMode = false;
    w.setEnabled("mnuSudokuMake", false);
    run.release(LabelRef::labelColor(4));
    QVERIFY(w.game().PaintMode);
    w.setEnabled("mnuSudokuMake", true);

    // "Clr" erases every colour and keeps the bindings; "Off" ends paint mode.
    m.setOpaque(LabelRef::grid(40), true);
    m.setBackColor(LabelRef::mark(3, 41), 0x00FFFF);
    m.setOpaque(LabelRef::mark(3, 41), true);
    run.release(LabelRef::labelColor(5), Qt::RightButton);
    QVERIFY(!m.opaque(LabelRef::grid(40)) && !m.opaque(LabelRef::mark(3, 41)));
    QCOMPARE(m.backColor(LabelRef::mark(3, 41)), kWindowBackground);
    QVERIFY(w.game().PaintMode && paint.LeftPaintSet);
    run.release(LabelRef::labelColor(4), Qt::RightButton);
    QVERIFY(!w.game().PaintMode && !paint.LeftPaintSet && !paint.RightPaintSet && !paint.LeftPaintsCells);
    for (int i : {0, 1, 2, 3, 6, 7, 8, 9}) QCOMPARE(caption(i), QString());
    QCOMPARE(caption(4), QString("Off"));
    QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
    QVERIFY(run.played.empty());

    // Making a sudoku leaves paint mode the same way: no colour stays bound to a button.
    run.release(LabelRef::labelColor(6));
    run.release(LabelRef::labelColor(1), Qt::RightButton);
    run.trigger("mnuSudokuMake");
    QVERIFY(w.game().MakeMode);
    QVERIFY(!w.game().PaintMode && !paint.LeftPaintSet && !paint.RightPaintSet);
    QVERIFY(!paint.LeftPaintsCells && !paint.RightPaintsCells);
    QCOMPARE(caption(6), QString());
    QCOMPARE(caption(1), QString());
    QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
}

void PlayTest::paintingCandidatesAndCells() {
    PlayRun run;
    run.startWithSound();
    run.open(4, 1);
    MainWindow& w = run.w();
    BoardModel& m = run.model();
    const OleColor green = m.backColor(LabelRef::labelColor(0)), cyan = m.backColor(LabelRef::labelColor(1));
    const OleColor yellow = m.backColor(LabelRef::labelColor(6)), magenta = m.backColor(LabelRef::labelColor(8));
    const Pick p = pickEmpty(w);
    const int d = p.wrong, cell = p.cell;
    const LabelRef mark = LabelRef::mark(d, cell);
    pendShowMe(run);
    run.release(LabelRef::labelColor(0));                     // green on the left
    run.release(LabelRef::labelColor(1), Qt::RightButton);    // cyan on the right
    pendShowMe(run);
    const BoardState board = boardState(run.board());
    spoilWell(run);

    // A candidate: painted anywhere on its label, erased by the same button, repainted by the other.
    run.release(mark, Qt::LeftButton, 250, 250);
    QVERIFY(m.opaque(mark));
    QCOMPARE(m.backColor(mark), green);
    run.release(mark, Qt::RightButton);
    QCOMPARE(m.backColor(mark), cyan);
    run.release(mark, Qt::RightButton);
    QVERIFY(!m.opaque(mark));
    QCOMPARE(m.backColor(mark), kWindowBackground);
    run.release(mark);  // green again, for the cell tests below

    // A digit switched off takes no candidate paint.
    run.release(LabelRef::labelColor(4));
    run.clickDigit(d);
    run.release(LabelRef::labelColor(0));
    const LabelRef otherMark = LabelRef::mark(d, pickEmpty(w, cell + 1).cell);
    run.release(otherMark);
    QVERIFY(!m.opaque(otherMark));
    run.release(LabelRef::labelColor(4));
    run.clickDigit(d);
    m.setOpaque(mark, true);
    m.setBackColor(mark, green);

    // Cells: through any candidate label with a cell colour, also of a digit switched off.
    run.release(LabelRef::labelColor(6));
    run.release(LabelRef::labelColor(8), Qt::RightButton);
    int shown = 1;
    while (shown == d || !run.board().hasCandidate(shown, cell)) ++shown;
    run.release(LabelRef::mark(shown, cell));
    QCOMPARE(m.backColor(LabelRef::grid(cell)), yellow);
    for (int e = 1; e <= 9; ++e) QCOMPARE(m.backColor(LabelRef::mark(e, cell)), e == d ? green : yellow);
    run.release(LabelRef::mark(shown, cell), Qt::RightButton);  // another cell colour
    QCOMPARE(m.backColor(LabelRef::grid(cell)), magenta);
    QCOMPARE(m.backColor(LabelRef::mark(shown, cell)), yellow);
    run.release(LabelRef::mark(shown, cell), Qt::RightButton);  // magenta off: only magenta goes
    QVERIFY(!m.opaque(LabelRef::grid(cell)));
    QCOMPARE(m.backColor(LabelRef::mark(shown, cell)), yellow);
    QCOMPARE(m.backColor(mark), green);

    // A filled cell's label: painted and unpainted; the edge of the label does nothing.
    int filled = 0;
    while (!run.board().CellValues[filled]) ++filled;
    const LabelRef grid = LabelRef::grid(filled);
    run.release(grid, Qt::LeftButton, 360, 360);
    QVERIFY(m.opaque(grid));
    for (int e = 1; e <= 9; ++e) QCOMPARE(m.backColor(LabelRef::mark(e, filled)), yellow);
    run.release(grid, Qt::LeftButton, 735, 360);
    QVERIFY(m.opaque(grid));
    w.game().WeakLinkMode = true;  // a link waiting for its end: the cell labels refuse
    run.release(grid, Qt::LeftButton, 360, 360);
    QVERIFY(m.opaque(grid));
    w.game().WeakLinkMode = false;
    run.release(grid, Qt::LeftButton, 360, 360);
    QVERIFY(!m.opaque(grid));
    for (int e = 1; e <= 9; ++e) QVERIFY(!m.opaque(LabelRef::mark(e, filled)));
    // A cell colour only on the left: the right button does nothing on a cell label.
    run.release(LabelRef::labelColor(4));
    run.release(LabelRef::labelColor(7));
    run.release(grid, Qt::RightButton, 360, 360);
    QVERIFY(!m.opaque(grid));

    // None of it is a move.
    QVERIFY(boardState(run.board()) == board);
    QCOMPARE(run.board().history.StepNumber, 0);
    QVERIFY(!wellsRedrawn(run));
    QVERIFY(run.played.empty());
    QVERIFY(w.game().ShowMeAvailable == false);  // the palette clicks dropped it, painting did not
}

void PlayTest::digitButtons() {
    PlayRun run;
    run.startWithSound();
    run.open(4, 1);
    MainWindow& w = run.w();
    BoardModel& m = run.model();
    m.setOpaque(LabelRef::mark(5, 0), true);
    const BoardState board = boardState(run.board());

    // Outside paint mode a left release toggles the digit's captions (and wipes its paint).
    run.clickDigit(5);
    QCOMPARE(m.digitState(5), QString("Off"));
    for (int c = 0; c < 81; ++c) {
        QCOMPARE(m.caption(LabelRef::mark(5, c)), QString());
        QVERIFY(!m.opaque(LabelRef::mark(5, c)));
    }
    QVERIFY(boardState(run.board()) == board);
    run.clickDigit(5);
    QCOMPARE(m.digitState(5), QString("On"));
    for (int c = 0; c < 81; ++c) QCOMPARE(m.caption(LabelRef::mark(5, c)), QString("5"));

    // The accepted square 1..239 (pixels: 15 and 225 twips act, 0 and 240 do not).
    for (int x : {0, 240}) {
        run.clickDigit(5, Qt::LeftButton, x, 120);
        run.clickDigit(5, Qt::LeftButton, 120, x);
    }
    QCOMPARE(m.digitState(5), QString("On"));
    run.clickDigit(5, Qt::LeftButton, 15, 225);
    QCOMPARE(m.digitState(5), QString("Off"));
    run.clickDigit(5, Qt::LeftButton, 225, 15);
    QCOMPARE(m.digitState(5), QString("On"));
    run.clickDigit(5, Qt::RightButton);  // right outside paint mode: nothing
    QCOMPARE(m.digitState(5), QString("On"));

    // While a sudoku is being made the toggle does nothing.
    w.setEnabled("mnuSudokuMake", false);
    run.clickDigit(5);
    QCOMPARE(m.digitState(5), QString("On"));
    w.setEnabled("mnuSudokuMake", true);

    // Paint mode: a cell colour paints box k-1, a candidate colour every label of digit k.
    run.release(LabelRef::labelColor(6));
    const OleColor yellow = w.paintBindings().LeftPaintColor;
    run.clickDigit(9);
    for (int c = 0; c < 81; ++c) QCOMPARE(m.opaque(LabelRef::grid(c)), c / 27 == 2 && c % 9 >= 6);
    QCOMPARE(m.backColor(LabelRef::grid(60)), yellow);
    for (int e = 1; e <= 9; ++e) QVERIFY(!m.opaque(LabelRef::mark(e, 60)));
    run.release(LabelRef::labelColor(3), Qt::RightButton);  // red candidates on the right
    run.clickDigit(2);  // left is a cell colour: box 1
    QVERIFY(m.opaque(LabelRef::grid(3)) && m.opaque(LabelRef::grid(23)) && !m.opaque(LabelRef::grid(24)));
    run.release(LabelRef::labelColor(4));
    run.clickDigit(6);  // switched off outside paint mode
    run.release(LabelRef::labelColor(0));
    run.release(LabelRef::labelColor(3), Qt::RightButton);
    run.clickDigit(6);  // left candidate colour on a digit that is off: nothing
    for (int c = 0; c < 81; ++c) QVERIFY(!m.opaque(LabelRef::mark(6, c)));
    run.clickDigit(6, Qt::RightButton);  // right: the state goes "On", the blank labels get the colour
    QCOMPARE(m.digitState(6), QString("On"));
    for (int c = 0; c < 81; ++c) {
        QVERIFY(m.opaque(LabelRef::mark(6, c)));
        QCOMPARE(m.backColor(LabelRef::mark(6, c)), OleColor(kRed));
        QCOMPARE(m.caption(LabelRef::mark(6, c)), QString());
    }
    run.clickDigit(1);
    for (int c = 0; c < 81; ++c) QCOMPARE(m.backColor(LabelRef::mark(1, c)), m.backColor(LabelRef::labelColor(0)));
    QVERIFY(boardState(run.board()) == board);
    QVERIFY(run.played.empty());
}

void PlayTest::rowAndColumnIndicators() {
    PlayRun run;
    run.startWithSound();
    run.open(4, 1);
    MainWindow& w = run.w();
    BoardModel& m = run.model();

    run.release(LabelRef::labelColumn(3));
    QCOMPARE(w.game().SelectedColumn, 3);
    QCOMPARE(m.foreColor(LabelRef::labelColumn(3)), OleColor(kRed));
    QCOMPARE(run.played, std::vector<int>{SoundLabel});
    run.release(LabelRef::labelColumn(5));
    QCOMPARE(m.foreColor(LabelRef::labelColumn(3)), OleColor(0));
    QCOMPARE(m.foreColor(LabelRef::labelColumn(5)), OleColor(kRed));
    QCOMPARE(w.game().SelectedColumn, 5);
    run.release(LabelRef::labelColumn(5));  // deselect, no sound
    QCOMPARE(m.foreColor(LabelRef::labelColumn(5)), OleColor(0));
    QCOMPARE(w.game().SelectedColumn, 9);
    QCOMPARE(run.played.size(), size_t(2));

    run.release(LabelRef::labelRow(8));
    QCOMPARE(w.game().SelectedRow, 8);
    QCOMPARE(w.game().SelectedColumn, 9);  // rows and columns apart
    for (int edge : {0, 510}) {
        run.release(LabelRef::labelRow(8), Qt::LeftButton, edge, 255);
        run.release(LabelRef::labelRow(2), Qt::LeftButton, 255, edge);
    }
    run.release(LabelRef::labelRow(2), Qt::RightButton);
    QCOMPARE(w.game().SelectedRow, 8);
    run.release(LabelRef::labelRow(2), Qt::LeftButton, 15, 495);
    QCOMPARE(w.game().SelectedRow, 2);

    // Paint mode: a cell colour paints the row or column, the selection stays.
    run.release(LabelRef::labelColor(7));
    run.release(LabelRef::labelRow(2));
    const OleColor orange = w.paintBindings().LeftPaintColor;
    for (int c = 0; c < 81; ++c) QCOMPARE(m.opaque(LabelRef::grid(c)), c / 9 == 2);
    QCOMPARE(m.backColor(LabelRef::grid(18)), orange);
    QCOMPARE(w.game().SelectedRow, 2);
    run.release(LabelRef::labelColor(8), Qt::RightButton);
    run.release(LabelRef::labelColumn(0), Qt::RightButton);
    QVERIFY(m.opaque(LabelRef::grid(72)) && m.backColor(LabelRef::grid(72)) == m.backColor(LabelRef::labelColor(8)));
    run.release(LabelRef::labelColor(1));  // a candidate colour on the left: nothing at all
    run.release(LabelRef::labelColumn(4));
    QVERIFY(!m.opaque(LabelRef::grid(4)));
    QCOMPARE(w.game().SelectedColumn, 9);
}

void PlayTest::userLinks() {
    PlayRun run;
    run.startWithSound();
    run.open(4, 1);
    MainWindow& w = run.w();
    BoardModel& m = run.model();
    QVERIFY(w.timer1Enabled());

    // Cell 0 is empty in no sudoku for sure: take the first empty cell's labels.
    const Pick p = pickEmpty(w);
    int first = 1, last = 9;
    while (!run.board().hasCandidate(first, p.cell)) ++first;
    while (!run.board().hasCandidate(last, p.cell)) --last;
    QVERIFY(first < last);

    run.clickButton(ButtonId::cmdSLink);
    run.clickButton(ButtonId::cmdSLink);
    run.clickButton(ButtonId::cmdWLink);
    QVERIFY(w.game().StrongLinkMode && !w.game().WeakLinkMode);
    QCOMPARE(w.game().StrongLinkCount, 1);
    QVERIFY(!w.timer1Enabled());
    const BoardState board = boardState(run.board());

    run.release(LabelRef::mark(first, p.cell), Qt::RightButton, 250, 250);  // any button, anywhere
    run.release(LabelRef::mark(first, p.cell));  // the start again: ignored
    QVERIFY(w.game().StrongLinkMode);
    // The palette, the cell labels and "Wipe links" refuse while a link waits for its end.
    run.release(LabelRef::labelColor(6));
    QVERIFY(!w.game().PaintMode);
    run.clickButton(ButtonId::cmdRemove);
    run.release(LabelRef::mark(last, p.cell), Qt::MiddleButton);
    QVERIFY(!w.game().StrongLinkMode);
    QVERIFY(w.timer1Enabled());
    QVERIFY(boardState(run.board()) == board);
    QCOMPARE(m.links(LinkKind::Strong).size(), size_t(2));
    const TwipRect a = m.rect(LabelRef::mark(first, p.cell)), b = m.rect(LabelRef::mark(last, p.cell));
    const LineProps& line = m.links(LinkKind::Strong)[1];
    QCOMPARE(QList<int>({line.x1, line.y1, line.x2, line.y2}),
             QList<int>({a.left + 127, a.top + 127, b.left + 127, b.top + 127}));
    const auto& rec = w.links(true)[1];
    QCOMPARE(QList<int>({rec.Cell1, rec.Digit1, rec.Cell2, rec.Digit2}), QList<int>({p.cell, first, p.cell, last}));

    // Two more strong links and two weak ones, one of them on a digit switched off.
    run.clickDigit(first);
    for (int n = 0; n < 2; ++n) {
        run.clickButton(ButtonId::cmdSLink);
        run.clickMark(first, p.cell);
        run.clickMark(last, p.cell);
        run.clickButton(ButtonId::cmdWLink);
        run.clickMark(last, p.cell);
        run.clickMark(first, p.cell);
    }
    QCOMPARE(w.game().StrongLinkCount, 3);
    QCOMPARE(w.game().WeakLinkCount, 2);
    QCOMPARE(m.links(LinkKind::Weak).size(), size_t(3));
    QCOMPARE(m.links(LinkKind::Strong).size(), size_t(4));
    run.clickButton(ButtonId::cmdRemove);
    QCOMPARE(m.links(LinkKind::Strong).size(), size_t(1));
    QCOMPARE(m.links(LinkKind::Weak).size(), size_t(1));
    QCOMPARE(m.links(LinkKind::Strong)[0].x1, 840);
    QCOMPARE(w.game().StrongLinkCount, 0);
    run.clickButton(ButtonId::cmdSLink);
    QCOMPARE(w.game().StrongLinkCount, 1);

    // With Dimmed on the link buttons refuse; a drawing begun before can still be finished.
    run.trigger("mnuPencilmarksDimmed");
    run.clickButton(ButtonId::cmdWLink);
    QVERIFY(!w.game().WeakLinkMode);
    run.clickMark(first, p.cell);
    run.clickMark(last, p.cell);
    QCOMPARE(m.links(LinkKind::Strong).size(), size_t(2));
    run.trigger("mnuPencilmarksDimmed");

    // In paint mode they refuse too (a drawing could not end there), and a clock that did
    // not run before a drawing does not start when it ends.
    run.release(LabelRef::labelColor(0));
    run.clickButton(ButtonId::cmdWLink);
    QVERIFY(!w.game().WeakLinkMode);
    run.release(LabelRef::labelColor(4));
    w.setTimer1(false);
    run.clickButton(ButtonId::cmdWLink);
    run.clickMark(first, p.cell);
    run.clickMark(last, p.cell);
    QVERIFY(!w.game().WeakLinkMode);
    QVERIFY(!w.timer1Enabled());
    QVERIFY(run.played.empty());

    // Nor does a clock that something else stopped during the drawing: Make stops it
    // and blanks it, and the link ended on the make board leaves it so.
    run.open(4, 2);
    QVERIFY(w.timer1Enabled());
    run.clickButton(ButtonId::cmdSLink);
    w.mnuSudokuMake_Click();
    QVERIFY(w.game().MakeMode && w.game().StrongLinkMode);
    run.clickMark(1, 0);
    run.clickMark(2, 0);
    QVERIFY(!w.game().StrongLinkMode);
    QVERIFY(!w.timer1Enabled());
    QCOMPARE(m.caption(LabelRef::clockLabel()), QString());
}

void PlayTest::hoverHighlight() {
    PlayRun run;
    run.startWithSound();
    run.open(4, 1);
    MainWindow& w = run.w();
    BoardModel& m = run.model();
    const Pick p = pickEmpty(w);
    int a = 1;
    while (!run.board().hasCandidate(a, p.cell)) ++a;
    int b = a + 1;
    while (!run.board().hasCandidate(b, p.cell)) ++b;
    const LabelRef la = LabelRef::mark(a, p.cell), lb = LabelRef::mark(b, p.cell);
    const QPoint surface = PlayRun::px(750, 5010);  // between the row indicators and the board

    // Dimmed off: moves change nothing. (Each move below goes to a new point: the
    // platform reports no move that stays in place.)
    run.moveTo(la, 90, 90);
    QCOMPARE(w.game().HoverMark, 729);
    QCOMPARE(m.foreColor(la), kWindowText);

    run.trigger("mnuPencilmarksDimmed");
    for (int c = 0; c < 81; ++c)
        for (int d = 1; d <= 9; ++d) QCOMPARE(m.foreColor(LabelRef::mark(d, c)), kDimmedText);
    run.moveTo(la);
    QCOMPARE(w.game().HoverMark, (a - 1) * 81 + p.cell);
    QCOMPARE(m.foreColor(la), kWindowText);
    run.moveTo(lb, 30, 30);
    QCOMPARE(w.game().HoverMark, (b - 1) * 81 + p.cell);
    QCOMPARE(m.foreColor(la), kDimmedText);
    QCOMPARE(m.foreColor(lb), kWindowText);

    // Other controls keep it; the window surface and the cell labels end it.
    run.moveTo(LabelRef::labelColumn(4));
    run.moveTo(LabelRef::rowWell(10));
    QCOMPARE(w.game().HoverMark, (b - 1) * 81 + p.cell);
    QTest::mouseMove(&run.view(), surface);
    QCOMPARE(w.game().HoverMark, 729);
    QCOMPARE(m.foreColor(lb), kDimmedText);
    run.moveTo(la);
    int filled = 0;
    while (!run.board().CellValues[filled]) ++filled;
    run.moveTo(LabelRef::grid(filled), 360, 360);
    QCOMPARE(w.game().HoverMark, 729);
    QCOMPARE(m.foreColor(la), kDimmedText);

    // A drag moves no highlight; a digit switched off still takes it.
    QTest::mousePress(&run.view(), Qt::LeftButton, {}, run.at(LabelRef::grid(filled), 360, 360));
    QTest::mouseMove(&run.view(), run.at(la, 120, 120));
    QTest::mouseRelease(&run.view(), Qt::LeftButton, {}, run.at(la, 120, 120));
    QCOMPARE(m.foreColor(la), kDimmedText);
    run.clickDigit(b);
    run.moveTo(lb);
    QCOMPARE(w.game().HoverMark, (b - 1) * 81 + p.cell);

    // Switching Dimmed off gives every label the normal colour, the lit one included.
    run.trigger("mnuPencilmarksDimmed");
    for (int c = 0; c < 81; ++c)
        for (int d = 1; d <= 9; ++d) QCOMPARE(m.foreColor(LabelRef::mark(d, c)), kWindowText);
    QTest::mouseMove(&run.view(), surface);
    QCOMPARE(w.game().HoverMark, (b - 1) * 81 + p.cell);  // dimmed off: the surface leaves it
}

void PlayTest::dimmedAndWellsCommands() {
    PlayRun run;
    run.startWithSound();
    BoardModel& m = run.model();
    MainWindow& w = run.w();

    // Without a sudoku the dimmed command still recolours all labels, hidden ones included.
    run.trigger("mnuPencilmarksDimmed");
    QVERIFY(w.action("mnuPencilmarksDimmed")->isChecked());
    QCOMPARE(m.foreColor(LabelRef::mark(9, 80)), kDimmedText);

    run.open(4, 1);
    m.setOpaque(LabelRef::mark(1, 0), true);
    run.trigger("mnuPencilmarksDimmed");
    QVERIFY(!w.action("mnuPencilmarksDimmed")->isChecked());
    int filled = 0;
    while (!run.board().CellValues[filled]) ++filled;
    QCOMPARE(m.foreColor(LabelRef::mark(1, filled)), kWindowText);
    QVERIFY(m.opaque(LabelRef::mark(1, 0)));  // paint is left alone

    // Wells off: the neutral look, column indicators as they were; on: redrawn from the board.
    m.setOpaque(LabelRef::labelColumn(2), true);
    run.trigger("mnuOptionsWells");
    QVERIFY(!settings().options.Wells && !w.action("mnuOptionsWells")->isChecked());
    for (int i = 0; i < 81; ++i) {
        QVERIFY(!m.opaque(LabelRef::well(i)));
        QCOMPARE(m.backColor(LabelRef::rowWell(i)), OleColor(0x808080));
        QCOMPARE(m.foreColor(LabelRef::columnWell(i)), OleColor(0xFFFFFF));
    }
    QVERIFY(m.opaque(LabelRef::labelColumn(2)));
    // While off, a move redraws nothing.
    const Pick p = pickEmpty(w);
    run.clickMark(p.right, p.cell);
    QCOMPARE(m.backColor(LabelRef::rowWell((p.right - 1) * 9 + p.cell / 9)), OleColor(0x808080));
    run.trigger("mnuOptionsWells");
    QVERIFY(settings().options.Wells);
    QVERIFY(!m.opaque(LabelRef::labelColumn(2)));
    QCOMPARE(m.backColor(LabelRef::rowWell((p.right - 1) * 9 + p.cell / 9)), OleColor(0x00C000));
}

QTEST_MAIN(PlayTest)
#include "test_play.moc"
