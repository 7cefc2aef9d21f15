// Undo, Redo, Restart and Reset Cell on the real main window, with the moves made by
// real mouse events on the board and the commands by their buttons and menu items.
#include <QAction>
#include <random>

#include "play_fixture.h"

using namespace kvrtest;

namespace {

const QString kIdleHint =
    "Press [Hint] if you get stuck !!! Minimize Window to pause. DoubleClick this window to pop up the small Hint "
    "Window.";

bool peers(int a, int b) {
    return a != b && (a / 9 == b / 9 || a % 9 == b % 9 || (a / 27 == b / 27 && (a % 9) / 3 == (b % 9) / 3));
}

// The board of a game as the rules of the moves make it, worked out on its own.
struct Model {
    BoardState s;
    void assign(int d, int cell) {
        s.masks[cell] = 0;
        s.values[cell] = s.captions[cell] = uint8_t(d);
        for (int x = 0; x < 81; ++x)
            if (peers(x, cell)) s.masks[x] &= uint16_t(~(1u << (d - 1)));
    }
    void discard(int d, int cell) { s.masks[cell] &= uint16_t(~(1u << (d - 1))); }
    void reset(int cell) {
        s.masks[cell] = 511;
        s.values[cell] = s.captions[cell] = 0;
    }
};

// What a move changes on the window: the board, the step counter, the wells.
struct MoveView {
    BoardState board;
    QString step;
    std::vector<LabelProps> wells;
    std::vector<bool> complete;  // the column indicators' back style
    bool operator==(const MoveView& o) const {
        if (!(board == o.board) || step != o.step || complete != o.complete || wells.size() != o.wells.size())
            return false;
        for (size_t i = 0; i < wells.size(); ++i)
            if (wells[i].backColor != o.wells[i].backColor || wells[i].foreColor != o.wells[i].foreColor ||
                wells[i].opaque != o.wells[i].opaque)
                return false;
        return true;
    }
};
MoveView moveView(PlayRun& run) {
    MoveView v{boardState(run.board()), run.model().caption(LabelRef::stepLabel()), {}, {}};
    for (int i = 0; i < 81; ++i)
        for (const LabelRef& l : {LabelRef::well(i), LabelRef::rowWell(i), LabelRef::columnWell(i)})
            v.wells.push_back(run.model().props(l));
    for (int c = 0; c < 9; ++c) v.complete.push_back(run.model().opaque(LabelRef::labelColumn(c)));
    return v;
}

// Restart, Undo and Redo: button and menu item in step with each other and as expected.
void checkHistoryCommands(PlayRun& run, bool restart, bool undo, bool redo) {
    const struct {
        ButtonId button;
        const char* item;
        bool on;
    } pairs[] = {{ButtonId::CommandRestart, "mnuSolveRestart", restart},
                 {ButtonId::CommandUndo, "mnuSolveUndo", undo},
                 {ButtonId::CommandRedo, "mnuSolveRedo", redo}};
    for (const auto& p : pairs) {
        QVERIFY2(run.model().button(p.button).enabled == p.on, p.item);
        QVERIFY2(run.enabled(p.item) == p.on, p.item);
    }
}

// The lowest candidate a cell shows, 0 for none.
int firstCandidate(const MainBoard& b, int cell) {
    for (int d = 1; d <= 9; ++d)
        if (b.hasCandidate(d, cell)) return d;
    return 0;
}

// Selects a cell with the row and column indicators (a second click would deselect).
void selectCell(PlayRun& run, int cell) {
    if (run.w().game().SelectedRow != cell / 9) run.release(LabelRef::labelRow(cell / 9));
    if (run.w().game().SelectedColumn != cell % 9) run.release(LabelRef::labelColumn(cell % 9));
}

}  // namespace

class UndoTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void undoAndRedoAFortyMoveGame();
    void undoToTheStartIsTheOpeningBoard();
    void historyCommandStates();
    void undoWithNothingToUndoChangesNothing();
    void restart();
    void restartRefused_data();
    void restartRefused();
    void resetCell();
};

void UndoTest::initTestCase() {
    static QTemporaryDir home;
    isolateUserFolders(home.path());
}

void UndoTest::init() { settings() = Settings{}; }

// Forty moves of every kind by mouse (right and wrong digits, discards, cell resets),
// each checked against the model; then Undo down to the start and Redo up to the end,
// the board after every step equal to the one the game passed through.
void UndoTest::undoAndRedoAFortyMoveGame() {
    PlayRun run;
    run.startWithSound();
    run.open(4, 2);
    MainWindow& w = run.w();
    const auto& solution = w.game().puzzle.Solution;
    const auto& givens = w.game().puzzle.Givens;
    Model model{boardState(run.board())};
    std::vector<MoveView> views{moveView(run)};
    std::mt19937 rng(7);
    int kinds[3] = {};

    while (w.board().history.StepNumber < 40) {
        const int cell = int(rng() % 81);
        if (givens[cell]) continue;
        const int shown = w.board().CandidateMask[cell];
        const int roll = int(rng() % 10);
        if (roll < 4 && shown) {  // a digit: mostly the right one, sometimes another candidate
            int d = solution[cell];
            if (!(shown >> (d - 1) & 1) || roll == 0) {
                d = 1;
                while (!(shown >> (d - 1) & 1)) ++d;
            }
            run.clickMark(d, cell);
            model.assign(d, cell);
            ++kinds[0];
        } else if (roll < 8 && shown) {
            int d = 9;
            while (!(shown >> (d - 1) & 1)) --d;
            run.clickMark(d, cell, Qt::RightButton);
            model.discard(d, cell);
            ++kinds[1];
        } else if (roll >= 8) {
            selectCell(run, cell);
            run.clickButton(ButtonId::CommandResetCell);
            model.reset(cell);
            ++kinds[2];
        } else {
            continue;
        }
        QVERIFY2(boardState(run.board()) == model.s,
                 qPrintable(QString("move %1 in cell %2").arg(w.board().history.StepNumber).arg(cell)));
        views.push_back(moveView(run));
        QCOMPARE(int(views.size()) - 1, w.board().history.StepNumber);
    }
    QVERIFY(kinds[0] > 5 && kinds[1] > 5 && kinds[2] > 3);
    run.played.clear();

    for (int n = 39; n >= 0; --n) {
        run.clickButton(ButtonId::CommandUndo);
        QVERIFY2(moveView(run) == views[size_t(n)], qPrintable(QString("undo to step %1").arg(n)));
        checkHistoryCommands(run, n > 0, n > 0, true);
    }
    for (int n = 1; n <= 40; ++n) {
        run.clickButton(ButtonId::CommandRedo);
        QVERIFY2(moveView(run) == views[size_t(n)], qPrintable(QString("redo to step %1").arg(n)));
        checkHistoryCommands(run, true, true, n < 40);
    }
    QCOMPARE(run.played, std::vector<int>(80, SoundUndoRedo));
    QCOMPARE(w.board().history.LastStep, 40);
}

// Undo back to step 0 gives the opening board exactly, every label included; Redo
// brings every step back.
void UndoTest::undoToTheStartIsTheOpeningBoard() {
    PlayRun run;
    run.startWithSound();
    run.open(5, 1);
    MainWindow& w = run.w();
    const BoardPicture opening = picture(w);
    std::mt19937 rng(3);
    int moves = 0;
    while (moves < 25) {
        const int cell = int(rng() % 81);
        const int shown = w.board().CandidateMask[cell];
        if (!shown) continue;
        int d = 1 + int(rng() % 9);
        while (!(shown >> (d - 1) & 1)) d = d % 9 + 1;
        run.clickMark(d, cell, rng() % 3 ? Qt::RightButton : Qt::LeftButton);
        ++moves;
    }
    const BoardPicture played = picture(w);
    while (w.board().history.StepNumber > 0) run.trigger("mnuSolveUndo");
    QVERIFY(picture(w) == opening);
    QVERIFY(!w.game().SudokuSolved);
    while (w.board().history.StepNumber < w.board().history.LastStep) run.trigger("mnuSolveRedo");
    QVERIFY(picture(w) == played);
    QCOMPARE(w.board().history.StepNumber, 25);
}

void UndoTest::historyCommandStates() {
    PlayRun run;
    run.startWithSound();
    run.open(4, 1);
    MainWindow& w = run.w();
    MainBoard& b = run.board();
    checkHistoryCommands(run, false, false, false);

    int cells[5], n = 0;
    for (int c = 0; c < 81 && n < 5; ++c)
        if (!b.CellValues[c]) cells[n++] = c;
    auto discardFirst = [&](int cell) { run.clickMark(firstCandidate(b, cell), cell, Qt::RightButton); };
    discardFirst(cells[0]);
    checkHistoryCommands(run, true, true, false);
    QCOMPARE(run.model().caption(LabelRef::stepLabel()), QString("1"));

    // Undo at step 1 and Redo back, with a Show Me waiting each time.
    for (bool undo : {true, false}) {
        w.game().ShowMeAvailable = true;
        run.model().setButtonCaption(ButtonId::CommandHint, "Show Me");
        w.setEnabled("mnuSolveHint", false);
        w.setEnabled("mnuSolveShowMe", true);
        run.trigger(undo ? "mnuSolveUndo" : "mnuSolveRedo");
        QVERIFY(!w.game().ShowMeAvailable);
        QCOMPARE(run.model().button(ButtonId::CommandHint).caption, QString("Hint"));
        QVERIFY(run.enabled("mnuSolveHint") && !run.enabled("mnuSolveShowMe"));
        QCOMPARE(run.model().caption(LabelRef::stepLabel()), QString(undo ? "0" : "1"));
        checkHistoryCommands(run, !undo, !undo, undo);
    }
    // Nothing to take back or bring again: the commands do nothing.
    w.mnuSolveRedo_Click();
    QCOMPARE(b.history.StepNumber, 1);
    run.played.clear();

    // Five steps, two undone, a new move: the undone two are gone.
    for (int i = 1; i < 5; ++i) discardFirst(cells[i]);
    run.clickButton(ButtonId::CommandUndo);
    run.clickButton(ButtonId::CommandUndo);
    QCOMPARE(b.history.StepNumber, 3);
    QCOMPARE(b.history.LastStep, 5);
    checkHistoryCommands(run, true, true, true);
    run.clickMark(w.game().puzzle.Solution[cells[4]], cells[4]);
    QCOMPARE(b.history.StepNumber, 4);
    QCOMPARE(b.history.LastStep, 4);
    QCOMPARE(b.history.at(4).UndoAction, int(w.game().puzzle.Solution[cells[4]]));
    checkHistoryCommands(run, true, true, false);

    // Undo and Redo leave the clock, the game flags, paint and the hint text alone.
    w.board().AutoSolveUsed = true;
    run.model().setText(TextBoxId::TextHint, "kept");
    run.model().setOpaque(LabelRef::grid(cells[0]), true);
    const bool timer = w.timer1Enabled();
    run.clickButton(ButtonId::CommandUndo);
    run.clickButton(ButtonId::CommandRedo);
    QVERIFY(w.board().AutoSolveUsed && !w.game().SudokuSolved);
    QCOMPARE(w.timer1Enabled(), timer);
    QCOMPARE(run.model().textBox(TextBoxId::TextHint).text, QString("kept"));
    QVERIFY(run.model().opaque(LabelRef::grid(cells[0])));

    // With the wells off, Undo does not redraw them.
    run.trigger("mnuOptionsWells");
    const OleColor square = run.model().backColor(LabelRef::rowWell(0));
    run.clickButton(ButtonId::CommandUndo);  // takes back a placement
    QCOMPARE(run.model().backColor(LabelRef::rowWell(0)), square);
}

// Undo at step 0, whether nothing was played yet or everything was taken back, and
// whether it comes from the menu, the button or a direct call: nothing changes, no sound
// plays, and a waiting Show Me keeps waiting.
void UndoTest::undoWithNothingToUndoChangesNothing() {
    PlayRun run;
    run.startWithSound();
    run.open(4, 1);
    MainWindow& w = run.w();
    MainBoard& b = run.board();
    int cell = 0;
    while (b.CellValues[size_t(cell)]) ++cell;
    for (bool played : {false, true}) {
        if (played) {
            const int solution = w.game().puzzle.Solution[size_t(cell)];
            int wrong = 1;
            while (wrong == solution || !(b.CandidateMask[size_t(cell)] & (1u << (wrong - 1)))) ++wrong;
            run.clickMark(wrong, cell, Qt::RightButton);
            run.clickMark(solution, cell);
            w.mnuSolveUndo_Click();
            w.mnuSolveUndo_Click();
            QCOMPARE(b.history.StepNumber, 0);
            QCOMPARE(b.history.LastStep, 2);
        }
        w.game().ShowMeAvailable = true;
        run.model().setButtonCaption(ButtonId::CommandHint, "Show Me");
        w.setEnabled("mnuSolveHint", false);
        w.setEnabled("mnuSolveShowMe", true);
        const BoardPicture before = picture(w);
        const MoveHistory history = b.history;
        const QString step = run.model().caption(LabelRef::stepLabel());
        run.played.clear();
        w.mnuSolveUndo_Click();
        w.setEnabled("mnuSolveUndo", true);  // as if the item had been left enabled
        run.trigger("mnuSolveUndo");
        run.model().setButtonEnabled(ButtonId::CommandUndo, true);
        run.clickButton(ButtonId::CommandUndo);
        QVERIFY(picture(w) == before);
        QCOMPARE(b.history.StepNumber, history.StepNumber);
        QCOMPARE(b.history.LastStep, history.LastStep);
        QCOMPARE(run.model().caption(LabelRef::stepLabel()), step);
        QVERIFY(run.played.empty());
        QVERIFY(w.game().ShowMeAvailable);
        QCOMPARE(run.model().button(ButtonId::CommandHint).caption, QString("Show Me"));
        QVERIFY(!run.enabled("mnuSolveHint") && run.enabled("mnuSolveShowMe"));
        QVERIFY(!w.game().SudokuSolved);
    }
}

// Restart lays the givens out again, empties the history and sets the commands.
void UndoTest::restart() {
    PlayRun run;
    run.startWithSound();
    run.open(4, 1);
    MainWindow& w = run.w();
    BoardModel& m = run.model();
    const BoardState opening = boardState(run.board());
    const auto& givens = w.game().puzzle.Givens;

    // A game with moves, paint, a digit switched off, a waiting Show Me.
    for (int c = 0, n = 0; c < 81 && n < 6; ++c)
        if (const int d = firstCandidate(run.board(), c))
            run.clickMark(d, c, n++ % 2 ? Qt::RightButton : Qt::LeftButton);
    run.trigger("mnuSolveUndo");
    run.release(LabelRef::labelColor(6));
    run.release(LabelRef::grid(0), Qt::LeftButton, 360, 360);
    run.release(LabelRef::labelColor(4));
    run.clickDigit(3);
    w.game().ShowMeAvailable = true;
    w.setEnabled("mnuSolveShowMe", true);
    w.board().AutoSolveUsed = true;
    m.setText(TextBoxId::MakeBox, "junk");
    w.setTimer1(false);
    run.played.clear();

    run.clickButton(ButtonId::CommandRestart);
    QCOMPARE(run.played, std::vector<int>{SoundDiscard});
    QVERIFY(boardState(run.board()) == opening);
    QCOMPARE(run.board().history.StepNumber, 0);
    QCOMPARE(run.board().history.LastStep, 0);
    QCOMPARE(m.caption(LabelRef::stepLabel()), QString("0"));
    QVERIFY(!w.game().SudokuSolved && !w.board().AutoSolveUsed && !w.game().ShowMeAvailable);
    checkHistoryCommands(run, false, false, false);
    for (const char* item : {"mnuSudokuOpen", "mnuSudokuSave", "mnuSudokuPrint", "mnuSudokuMake", "mnuSolveResetCell",
                             "mnuSolveHint", "mnuSolveAutoSolve", "mnuSolveSolution", "mnuSudokuNext"})
        QVERIFY2(run.enabled(item), item);
    QVERIFY(!run.enabled("mnuSolveShowMe"));
    for (ButtonId id : {ButtonId::cmdOpen, ButtonId::cmdNext, ButtonId::CommandResetCell, ButtonId::CommandHint,
                        ButtonId::CommandSolution})
        QVERIFY(m.button(id).enabled);
    QString text;
    for (int c = 0; c < 81; ++c) {
        text += QString::number(givens[c]);
        QCOMPARE(m.foreColor(LabelRef::grid(c)), givens[c] ? kGivenText : kWindowText);
        QVERIFY(!m.opaque(LabelRef::grid(c)));
    }
    QCOMPARE(m.textBox(TextBoxId::MakeBox).text, text);
    QCOMPARE(m.digitState(3), QString("On"));
    QCOMPARE(m.caption(LabelRef::mark(3, 80)), QString("3"));
    QCOMPARE(m.textBox(TextBoxId::TextHint).text, kIdleHint);
    QVERIFY(w.timer1Enabled());
    QCOMPARE(m.caption(LabelRef::clockLabel()), QString("00:00"));

    // With the timer option off the clock stays off and blank.
    settings().options.TimeOn = false;
    int c = 0;
    while (!firstCandidate(run.board(), c)) ++c;
    run.clickMark(firstCandidate(run.board(), c), c, Qt::RightButton);
    run.clickButton(ButtonId::CommandRestart);
    QVERIFY(!w.timer1Enabled());
    QCOMPARE(m.caption(LabelRef::clockLabel()), QString());
}

void UndoTest::restartRefused_data() {
    QTest::addColumn<int>("flag");
    QTest::newRow("MakeMode") << 0;
    QTest::newRow("AutoSolveBusy") << 1;
    QTest::newRow("ScanBusy") << 2;
    QTest::newRow("ValidateBusy") << 3;
}

void UndoTest::restartRefused() {
    QFETCH(int, flag);
    PlayRun run;
    run.startWithSound();
    run.open(4, 1);
    MainWindow& w = run.w();
    int c = 0;
    while (run.board().CellValues[c]) ++c;
    run.clickMark(w.game().puzzle.Solution[c], c);
    run.played.clear();
    bool* flags[] = {&w.game().MakeMode, &w.board().AutoSolveBusy, &w.board().ScanBusy, &w.board().ValidateBusy};
    *flags[flag] = true;
    const BoardPicture before = picture(w);
    run.clickButton(ButtonId::CommandRestart);
    run.trigger("mnuSolveRestart");
    QVERIFY(picture(w) == before);
    QCOMPARE(w.board().history.StepNumber, 1);
    QVERIFY(run.played.empty());
}

void UndoTest::resetCell() {
    PlayRun run;
    run.startWithSound();
    run.open(4, 1);
    MainWindow& w = run.w();
    MainBoard& b = run.board();
    const auto& puzzle = w.game().puzzle;
    int empty = 0;
    while (puzzle.Givens[empty]) ++empty;
    int given = 0;
    while (!puzzle.Givens[given]) ++given;

    // No cell selected: nothing recorded, no sound.
    run.release(LabelRef::labelColumn(empty % 9));
    run.clickButton(ButtonId::CommandResetCell);
    QCOMPARE(b.history.StepNumber, 0);
    QCOMPARE(run.played, std::vector<int>{SoundLabel});
    run.played.clear();

    // A given selected: only a waiting Show Me goes.
    selectCell(run, given);
    run.played.clear();
    w.game().ShowMeAvailable = true;
    run.model().setButtonCaption(ButtonId::CommandHint, "Show Me");
    w.setEnabled("mnuSolveHint", false);
    const BoardState start = boardState(b);
    run.trigger("mnuSolveResetCell");
    QVERIFY(!w.game().ShowMeAvailable && run.enabled("mnuSolveHint"));
    QCOMPARE(run.model().caption(LabelRef::grid(given)), QString::number(puzzle.Givens[given]));
    QVERIFY(boardState(b) == start);
    QCOMPARE(b.history.StepNumber, 0);
    QVERIFY(run.played.empty());

    // A placed 7 (or whatever the cell takes): kind 10 + digit, all nine candidates back,
    // the peers keep what the placement took.
    const int d = puzzle.Solution[empty];
    run.clickMark(d, empty);
    selectCell(run, empty);
    run.played.clear();
    run.clickButton(ButtonId::CommandResetCell);
    QCOMPARE(b.history.at(2), (MoveStep{10 + d, empty, 511, 0, 0, 0}));
    QCOMPARE(b.CellValues[empty], uint8_t(0));
    QCOMPARE(run.model().caption(LabelRef::grid(empty)), QString());
    QCOMPARE(int(b.CandidateMask[empty]), 511);
    for (int x = 0; x < 81; ++x)
        if (peers(x, empty)) QVERIFY(!b.hasCandidate(d, x));
    QCOMPARE(run.played, std::vector<int>{SoundResetCell});
    checkHistoryCommands(run, true, true, false);

    // All nine shown already: a step of kind 10 with nothing in it, still recorded.
    run.clickButton(ButtonId::CommandResetCell);
    QCOMPARE(b.history.at(3), (MoveStep{10, empty, 0, 0, 0, 0}));
    // Two candidates discarded, then a reset: kind 10 with their two bits.
    run.clickMark(2, empty, Qt::RightButton);
    run.clickMark(5, empty, Qt::RightButton);
    run.clickButton(ButtonId::CommandResetCell);
    QCOMPARE(b.history.at(6), (MoveStep{10, empty, 18, 0, 0, 0}));

    // Undo of the kind-10+d reset puts the digit back; Redo empties the cell again.
    for (int i = 0; i < 5; ++i) run.clickButton(ButtonId::CommandUndo);
    QCOMPARE(b.CellValues[empty], uint8_t(d));
    QCOMPARE(run.model().caption(LabelRef::grid(empty)), QString::number(d));
    QCOMPARE(int(b.CandidateMask[empty]), 0);
    run.clickButton(ButtonId::CommandRedo);
    QCOMPARE(b.CellValues[empty], uint8_t(0));
    QCOMPARE(int(b.CandidateMask[empty]), 511);
    // A reset after an Undo drops the redo tail.
    run.clickButton(ButtonId::CommandResetCell);
    QCOMPARE(b.history.LastStep, b.history.StepNumber);
    checkHistoryCommands(run, true, true, false);
}

QTEST_MAIN(UndoTest)
#include "test_undo.moc"
