// Autosolve and Solution on the real main window: the run to the end, the move
// history it leaves, halting techniques shown as hints, the checks and refusals
// before a run, and the whole solution shown by Solution.
#include <QPushButton>

#include "play_fixture.h"
#include "test_autosolve_fixture.h"

using namespace kvrtest;

class AutosolveTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void solvesToTheEnd_data();
    void solvesToTheEnd();
    void undoTakesEveryStepBack_data();
    void undoTakesEveryStepBack();
    void haltingTechniqueShowsItsFind_data();
    void haltingTechniqueShowsItsFind();
    void haltMarksLeaveNoHintFlagsAtTheEnd_data();
    void haltMarksLeaveNoHintFlagsAtTheEnd();
    void refusedOrStoppedBeforeTheRun();
    void playerRefusedWhileItRuns();
    void boardChecksStopTheRun();
    void exitAnsweredNoKeepsTheAutosolvedGame();
    void solutionShowsTheWholeSolution();

private:
    // A started window with the Medium collection `puzzles` and sudoku `number` open.
    void startWith(Run& run, std::initializer_list<const char*> puzzles, int number = 1);
    QTemporaryDir home_;
};

void AutosolveTest::initTestCase() { isolateUserFolders(home_.path()); }

void AutosolveTest::startWith(Run& run, std::initializer_list<const char*> puzzles, int number) {
    writeCollection(run, 2, puzzles);
    QVERIFY(run.start());
    openSudoku(run.w(), run.ui, number);
    run.ui.clear();
    run.ui.yields = 0;
}

void AutosolveTest::solvesToTheEnd_data() {
    QTest::addColumn<QString>("puzzle");
    QTest::addColumn<bool>("guess");
    QTest::newRow("singles") << QString(kEasy) << false;
    QTest::newRow("subsets") << QString(kHard) << false;
    QTest::newRow("one guess") << QString(kOneGuess) << true;
}

void AutosolveTest::solvesToTheEnd() {
    QFETCH(QString, puzzle);
    QFETCH(bool, guess);
    const QByteArray givens = puzzle.toLatin1();
    Run run;
    startWith(run, {givens.constData()});
    MainWindow& w = run.w();
    const BoardShot opening(w.board());
    QVERIFY(enabled(w, "mnuSolveAutoSolve"));

    w.action("mnuSolveAutoSolve")->trigger();

    const QString log = logText(w);
    QVERIFY(log.startsWith("Start Solving\r\n"));
    QVERIFY(log.endsWith("\r\nSUDOKU SOLVED"));
    QCOMPARE(log.contains("Bifurcation placed candidate "), guess);
    QCOMPARE(textHint(w), kSolvedText);
    QCOMPARE(w.board().Caption, w.game().puzzle.Solution);
    QVERIFY(w.board().AutoSolveUsed);
    QVERIFY(!w.board().AutoSolveBusy && !w.board().HintMode && !w.board().NoUndoMode);
    QVERIFY(run.ui.yields >= 1);  // once per pass

    // Every digit the run placed is a move of the history.
    int placed = 0, empty = 0;
    for (int n = 1; n <= w.board().history.StepNumber; ++n) placed += w.board().history.at(n).UndoAction > 0;
    for (uint8_t v : opening.values) empty += v == 0;
    QCOMPARE(placed, empty);

    // The solved sequence closed the game, without applause or a best time.
    QVERIFY(w.game().SudokuSolved);
    QVERIFY(!enabled(w, "mnuSolveAutoSolve"));
    QVERIFY(!enabled(w, "mnuSolveHint"));
    QVERIFY(run.ui.messages().empty());
    QVERIFY(enabled(w, "mnuSolveScan") && !enabled(w, "mnuSolveStop"));
}

void AutosolveTest::undoTakesEveryStepBack_data() {
    QTest::addColumn<QString>("puzzle");
    QTest::addColumn<int>("halt");
    // Needs two guesses: every pass up to the failing bifurcation stays applied.
    QTest::newRow("not solved") << QString(kTwoGuesses) << 0;
    // Halts at the guess: the steps before it stay, the trials leave none.
    QTest::newRow("halted at bifurcation") << QString(kOneGuess) << 39;
}

void AutosolveTest::undoTakesEveryStepBack() {
    QFETCH(QString, puzzle);
    QFETCH(int, halt);
    const QByteArray givens = puzzle.toLatin1();
    Run run;
    startWith(run, {givens.constData()});
    MainWindow& w = run.w();
    if (halt) settings().Techniques.Halt[size_t(halt)] = 1;
    const BoardShot opening(w.board());

    w.mnuSolveAutoSolve_Click();

    if (!halt) {
        QCOMPARE(textHint(w), kNotSolvedText);
        QVERIFY(logText(w).endsWith("\r\nSUDOKU NOT SOLVED"));
    } else {
        QCOMPARE(w.board().hint.HintTechnique, 20);
    }
    QVERIFY(!w.game().SudokuSolved);
    // With the Wells option on the wells were redrawn at the start of the last pass.
    QVERIFY(settings().options.Wells);
    const auto wells = wellsShot(w);
    w.boardModel().SetupWells();
    QVERIFY(wellsShot(w) == wells);
    const int steps = w.board().history.StepNumber;
    QVERIFY(steps > 0);
    QCOMPARE(w.board().history.LastStep, steps);
    QVERIFY(enabled(w, "mnuSolveUndo"));

    for (int n = 0; n < steps && w.board().history.StepNumber > 0; ++n) w.action("mnuSolveUndo")->trigger();
    QCOMPARE(w.board().history.StepNumber, 0);
    QVERIFY(BoardShot(w.board()) == opening);
}

void AutosolveTest::haltingTechniqueShowsItsFind_data() {
    QTest::addColumn<QString>("puzzle");
    QTest::addColumn<int>("halt");
    QTest::addColumn<int>("technique");
    QTest::addColumn<QString>("explanation");
    QTest::newRow("hidden single") << QString(kEasy) << 3 << 2 << "HIDDEN SINGLE: Since number ";
    QTest::newRow("subsets") << QString(kHard) << 7 << 5 << "";
    QTest::newRow("bifurcation") << QString(kOneGuess) << 39 << 20 << "";
}

void AutosolveTest::haltingTechniqueShowsItsFind() {
    QFETCH(QString, puzzle);
    QFETCH(int, halt);
    QFETCH(int, technique);
    QFETCH(QString, explanation);
    const QByteArray givens = puzzle.toLatin1();
    Run run;
    startWith(run, {givens.constData()});
    MainWindow& w = run.w();
    settings().Techniques.Halt[size_t(halt)] = 1;
    // A scan in progress would stop here: the halt enables Scan again.
    w.setEnabled("mnuSolveScan", false);
    w.setEnabled("mnuSolveStop", true);

    w.mnuSolveAutoSolve_Click();

    QCOMPARE(w.board().hint.HintTechnique, technique);
    QVERIFY(!w.board().HintMode && !w.board().NoUndoMode && !w.board().AutoSolveBusy);
    QVERIFY(w.board().AutoSolveUsed);
    QVERIFY(enabled(w, "mnuSolveScan") && !enabled(w, "mnuSolveStop"));
    QVERIFY(!logText(w).endsWith("SOLVED"));
    QVERIFY(textHint(w) != kSolvedText && textHint(w) != kNotSolvedText);
    if (!explanation.isEmpty()) {
        QVERIFY2(textHint(w).startsWith(explanation), qPrintable(textHint(w)));
        QVERIFY(anyLabelOpaque(w));
    }
    // The find is not applied: the first hidden single halts before anything is placed.
    QCOMPARE(w.board().history.StepNumber == 0, halt == 3);
    QVERIFY(!w.game().SudokuSolved);
    QVERIFY(enabled(w, "mnuSolveAutoSolve"));
}

// Halt marks on techniques the run tries but that find nothing (bifurcation included):
// the run ends solved or not solved, and neither hint flag is left set for the next
// command.
void AutosolveTest::haltMarksLeaveNoHintFlagsAtTheEnd_data() {
    QTest::addColumn<QString>("puzzle");
    QTest::addColumn<QString>("ending");
    QTest::newRow("solved") << QString(kEasy) << kSolvedText;
    // A sudoku on which no step from index 8 on finds anything and one guess is not enough.
    QTest::newRow("not solved") << QString(kTwoGuesses) << kNotSolvedText;
}

void AutosolveTest::haltMarksLeaveNoHintFlagsAtTheEnd() {
    QFETCH(QString, puzzle);
    QFETCH(QString, ending);
    const QByteArray givens = puzzle.toLatin1();
    Run run;
    startWith(run, {givens.constData()});
    MainWindow& w = run.w();
    for (int t = 8; t < 40; ++t) settings().Techniques.Halt[size_t(t)] = 1;

    w.mnuSolveAutoSolve_Click();

    QCOMPARE(textHint(w), ending);
    QVERIFY(!w.board().HintMode);
    QVERIFY(!w.board().NoUndoMode);
    QVERIFY(!w.board().AutoSolveBusy);
    // A move after the run is recorded as a move.
    if (ending == kNotSolvedText) {
        int cell = 0;
        while (w.board().CellValues[size_t(cell)]) ++cell;
        const int steps = w.board().history.StepNumber;
        w.board().placeDigitRecorded(w.game().puzzle.Solution[size_t(cell)], cell);
        QCOMPARE(w.board().history.StepNumber, steps + 1);
    }
}

void AutosolveTest::refusedOrStoppedBeforeTheRun() {
    Run run;
    startWith(run, {kEasy});
    MainWindow& w = run.w();
    const BoardShot opening(w.board());

    // Another long operation, or a scan that is not the caller: nothing at all.
    for (bool MainBoard::*flag : {&MainBoard::ValidateBusy, &MainBoard::ScanBusy}) {
        w.board().*flag = true;
        w.mnuSolveAutoSolve_Click();
        w.board().*flag = false;
    }
    // Pencilmarks off in the first three levels: nothing at all.
    settings().options.PencilmarksOff = true;
    w.mnuSolveAutoSolve_Click();
    settings().options.PencilmarksOff = false;
    QVERIFY(!w.board().AutoSolveUsed);
    QVERIFY(w.solveLog().text().empty());
    QCOMPARE(run.ui.yields, 0);
    QVERIFY(run.ui.calls.empty());
    QVERIFY(BoardShot(w.board()) == opening);

    // Hidden pencilmarks: No ends the command, AutoSolveUsed as it was.
    w.boardModel().setDigitState(4, "Off");
    w.boardModel().setDigitState(7, "Off");
    run.ui.answers.push_back(MsgAnswer::No);
    w.mnuSolveAutoSolve_Click();
    QCOMPARE(run.messageTexts(),
             QStringList({"All pencilmarks must be visible to start the Autosolver, shall I make them visible ? | "
                          "Hidden pencilmarks detected"}));
    QCOMPARE(run.ui.messages()[0].buttons, MsgButtons::YesNo);
    QVERIFY(!w.board().AutoSolveUsed);
    QCOMPARE(w.boardModel().digitState(4), QString("Off"));
    QVERIFY(w.solveLog().text().empty());

    // Yes shows both digits again and the run goes on.
    run.ui.answers.push_back(MsgAnswer::Yes);
    w.mnuSolveAutoSolve_Click();
    QCOMPARE(w.boardModel().digitState(4), QString("On"));
    QCOMPARE(w.boardModel().digitState(7), QString("On"));
    QCOMPARE(textHint(w), kSolvedText);
}

void AutosolveTest::playerRefusedWhileItRuns() {
    PlayRun run;
    startWith(run, {kHard});
    MainWindow& w = run.w();
    int yields = 0;
    run.ui.onYield = [&] {
        ++yields;
        QVERIFY(w.board().AutoSolveBusy);
        const BoardPicture before = picture(w);
        const int steps = w.board().history.StepNumber;
        int cell = 0;
        while (cell < 80 && w.board().CellValues[size_t(cell)] != 0) ++cell;
        int digit = 1;
        while (digit < 9 && !w.board().hasCandidate(digit, cell)) ++digit;
        run.clickMark(digit, cell);
        run.clickMark(digit, cell, Qt::RightButton);
        run.clickButton(ButtonId::CommandUndo);
        run.clickButton(ButtonId::CommandHint);
        run.clickButton(ButtonId::CommandSolution);
        for (const char* item : {"mnuSolveUndo", "mnuSolveRestart", "mnuSolveHint", "mnuSolveSolution",
                                 "mnuSolveAutoSolve", "mnuSudokuNext", "mnuSudokuOpen", "mnuSolveScan"})
            w.action(item)->trigger();
        QVERIFY(picture(w) == before);
        QCOMPARE(w.board().history.StepNumber, steps);
        QCOMPARE(w.game().SudokuNumber, 1);
        QVERIFY(run.ui.ofKind(ScriptedUi::Kind::Input).empty());
    };

    w.mnuSolveAutoSolve_Click();

    QVERIFY(yields > 1);
    QCOMPARE(textHint(w), kSolvedText);
    QCOMPARE(logText(w).count("Start Solving"), 1);
    QVERIFY(enabled(w, "mnuSolveScan") && !enabled(w, "mnuSolveStop"));
}

void AutosolveTest::boardChecksStopTheRun() {
    Run run;
    startWith(run, {kEasy});
    MainWindow& w = run.w();
    const auto& solution = w.game().puzzle.Solution;
    int cell = 0;
    while (w.board().CellValues[size_t(cell)] != 0) ++cell;
    const int wrong = solution[size_t(cell)] % 9 + 1;
    w.board().placeDigitRecorded(wrong, cell);
    const int steps = w.board().history.StepNumber;
    w.solveLog().Reset("earlier log\r\n");
    w.setEnabled("mnuSolveScan", false);
    w.setEnabled("mnuSolveStop", true);

    w.mnuSolveAutoSolve_Click();

    const QString name = QString(QChar("ABCDEFGHJ"[cell / 9])) + QString::number(cell % 9 + 1);
    QCOMPARE(textHint(w), QString("Incorrect number (%1) at cell %2 - Use [Undo] or [Reset Cell]").arg(wrong).arg(name));
    QVERIFY(w.board().AutoSolveUsed);  // the sudoku counts as auto-solved all the same
    QVERIFY(!w.board().AutoSolveBusy);
    QCOMPARE(logText(w), QString("earlier log\r\n"));  // the run did not start
    QCOMPARE(w.board().history.StepNumber, steps);
    QVERIFY(enabled(w, "mnuSolveScan") && !enabled(w, "mnuSolveStop"));
}

// Exit ends a game the autosolver touched only once the player answers Yes: No keeps the
// game in play and its saved slot. An Autosolve refused at its board checks counts.
void AutosolveTest::exitAnsweredNoKeepsTheAutosolvedGame() {
    Run run;
    startWith(run, {kEasy, kMedium});
    MainWindow& w = run.w();
    const QString slotFile = run.dataPath + saveFileName(2);
    auto savedSteps = [&] {
        ProgressRecord p;
        ProgressFile(slotFile.toStdString()).read(1, p);
        return p.SavedStepCount;
    };
    makeMoves(w, 3);
    w.mnuSudokuSave_Click();
    QCOMPARE(savedSteps(), 3);
    int cell = 0;
    while (w.board().CellValues[size_t(cell)] != 0) ++cell;
    w.board().placeDigitRecorded(w.game().puzzle.Solution[size_t(cell)] % 9 + 1, cell);
    w.mnuSolveAutoSolve_Click();
    QVERIFY(textHint(w).startsWith("Incorrect number"));
    QVERIFY(w.board().AutoSolveUsed);

    run.ui.clear();
    run.ui.answers = {MsgAnswer::No};
    w.action("mnuSudokuExit")->trigger();
    QCOMPARE(run.ui.messages().size(), size_t(1));
    QCOMPARE(run.ui.messages()[0].text, QString("Do you really want to quit ?"));
    QVERIFY(!w.ended());
    QVERIFY(!w.game().SudokuSolved);
    QVERIFY(w.timer1Enabled());
    for (const char* item : {"mnuSolveRestart", "mnuSolveUndo", "mnuSolveHint", "mnuSolveAutoSolve"})
        QVERIFY2(enabled(w, item), item);
    QCOMPARE(savedSteps(), 3);
    QCOMPARE(run.stored("Options/TimeOn"), QString());

    // Yes: the game is closed as auto-solved (its slot emptied, nothing booked), then the end.
    run.ui.clear();
    run.ui.answers = {MsgAnswer::Yes};
    w.action("mnuSudokuExit")->trigger();
    QVERIFY(w.ended());
    QVERIFY(w.game().SudokuSolved);
    QCOMPARE(savedSteps(), 0);
    QCOMPARE(run.messageTexts(), QStringList({"Do you really want to quit ? | Quit KVR Sudoku"}));
    QCOMPARE(w.game().levelRecord.SolveCount, 0);
    QCOMPARE(run.stored("Sudoku/Level"), QString("2"));
    QCOMPARE(run.stored("Options/TimeOn"), QString("True"));
}

void AutosolveTest::solutionShowsTheWholeSolution() {
    Run run;
    startWith(run, {kHard});
    MainWindow& w = run.w();
    BoardModel& m = w.boardModel();
    const auto solution = w.game().puzzle.Solution;
    int cell = 0;
    while (w.board().CellValues[size_t(cell)] != 0) ++cell;
    w.board().placeDigitRecorded(solution[size_t(cell)] % 9 + 1, cell);  // a wrong digit
    const MoveHistory history = w.board().history;
    m.setOpaque(LabelRef::grid(5), true);
    m.setOpaque(LabelRef::mark(3, 70), true);
    m.setButtonCaption(ButtonId::CommandHint, "Show Me");
    w.game().ShowMeAvailable = true;
    const QString hint = textHint(w);

    // Refused while a long operation runs.
    w.board().AutoSolveBusy = true;
    QTest::mouseClick(w.boardView().button(ButtonId::CommandSolution), Qt::LeftButton);
    QVERIFY(!w.game().SudokuSolved);
    QVERIFY(w.timer1Enabled());
    w.board().AutoSolveBusy = false;

    QTest::mouseClick(w.boardView().button(ButtonId::CommandSolution), Qt::LeftButton);

    for (int c = 0; c < 81; ++c) {
        QCOMPARE(int(w.board().Caption[size_t(c)]), int(solution[size_t(c)]));
        QCOMPARE(int(w.board().CandidateMask[size_t(c)]), 0);
        for (int d = 1; d <= 9; ++d) QVERIFY(!m.visible(LabelRef::mark(d, c)));
    }
    QVERIFY(!anyLabelOpaque(w));
    QVERIFY(w.game().SudokuSolved);
    QVERIFY(!w.game().ShowMeAvailable);
    QCOMPARE(m.button(ButtonId::CommandHint).caption, QString("Hint"));
    QVERIFY(!w.timer1Enabled());
    // The move history stays in memory.
    QCOMPARE(w.board().history.StepNumber, history.StepNumber);
    QCOMPARE(w.board().history.LastStep, history.LastStep);
    QVERIFY(w.board().history.steps == history.steps);
    QCOMPARE(textHint(w), hint);
    QVERIFY(!w.board().AutoSolveUsed);

    for (const char* on : {"mnuSudokuOpen", "mnuSudokuPrint", "mnuSudokuMake", "mnuSudokuNext"})
        QVERIFY2(enabled(w, on), on);
    for (const char* off : {"mnuSudokuSave", "mnuSolveRestart", "mnuSolveUndo", "mnuSolveRedo", "mnuSolveResetCell",
                            "mnuSolveHint", "mnuSolveShowMe", "mnuSolveAutoSolve", "mnuSolveSolution"})
        QVERIFY2(!enabled(w, off), off);
    for (ButtonId on : {ButtonId::cmdOpen, ButtonId::cmdNext}) QVERIFY(m.button(on).enabled);
    for (ButtonId off : {ButtonId::CommandRestart, ButtonId::CommandUndo, ButtonId::CommandRedo,
                         ButtonId::CommandResetCell, ButtonId::CommandHint, ButtonId::CommandSolution})
        QVERIFY(!m.button(off).enabled);
}

QTEST_MAIN(AutosolveTest)
#include "test_autosolve.moc"
