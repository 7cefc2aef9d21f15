// Scan and Stop on the real main window: the range asked for, each sudoku of it
// opened and auto-solved, Stop, halts, missing collections and refusals.
#include <QDir>
#include <QFile>
#include <QMenu>
#include <set>

#include "test_autosolve_fixture.h"

using namespace kvrtest;

namespace {

// Input boxes shown so far: prompt | title | default.
QStringList inputBoxes(const ScriptedUi& ui) {
    QStringList out;
    for (const auto& c : ui.ofKind(ScriptedUi::Kind::Input)) out << c.text + " | " + c.title + " | " + c.defaultText;
    return out;
}

bool scanIdle(MainWindow& w) {
    return !w.board().ScanBusy && enabled(w, "mnuSolveScan") && !enabled(w, "mnuSolveStop");
}

// The scan's own yield comes after a sudoku's run has ended.
bool betweenSudokus(MainWindow& w) { return textHint(w).startsWith("Autosolve completed"); }

}  // namespace

class ScanTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void asksForTheRangeAndSolvesIt();
    void stopEndsAfterTheSudokuInHand();
    void haltingTechniqueStopsTheScan();
    void cancelledOrWithoutCollection();
    void collectionGoneDuringTheScan();
    void refusedWhileAnotherOperationRuns();
    void eraseCommandsWaitForALongOperation();
    void numbersFollowTheLevelMenu();
    void refusedWhileASudokuIsMade();
    void cancelledScanOrOpenLeavesHintAlone();
    void collectionWithoutAWholeRecord();
    void failedSettingsWriteIsReportedOncePerScan();
    void unreadableSettingsLineIsNoWriteFailure();

private:
    // Medium: easy, medium, hard, one guess; Easy: two sudokus.
    void start(Run& run);
    QTemporaryDir home_;
};

void ScanTest::initTestCase() { isolateUserFolders(home_.path()); }

void ScanTest::start(Run& run) {
    writeCollection(run, 2, {kEasy, kMedium, kHard, kOneGuess});
    writeCollection(run, 1, {kMedium, kEasy});
    QVERIFY(run.start());
    run.ui.clear();
}

void ScanTest::asksForTheRangeAndSolvesIt() {
    Run run;
    start(run);
    MainWindow& w = run.w();
    std::vector<int> opened;
    run.ui.onYield = [&] {
        QVERIFY(w.board().ScanBusy);
        QVERIFY(!enabled(w, "mnuSolveScan") && enabled(w, "mnuSolveStop"));
        if (betweenSudokus(w)) opened.push_back(w.game().SudokuNumber);
    };
    // 'from': 0 and letters are asked again, 1.5 reads as 2; 'to': 1 is below 'from', 3.5 reads as 4.
    run.ui.inputs = {"0", "abc", "1.5", "1", "3.5"};

    w.action("mnuSolveScan")->trigger();

    QCOMPARE(inputBoxes(run.ui), QStringList({"Enter a value between 1 and 4 | Scan 'from' number | 1",
                                              "Enter a value between 1 and 4 | Scan 'from' number | 1",
                                              "Enter a value between 1 and 4 | Scan 'from' number | 1",
                                              "Enter a value between 2 and 4 | Scan 'to' number | 2",
                                              "Enter a value between 2 and 4 | Scan 'to' number | 2"}));
    QCOMPARE(opened, std::vector<int>({2, 3, 4}));
    QVERIFY(scanIdle(w));
    QCOMPARE(w.ScanStartNumber, 0);
    // The last sudoku stays as the run left it: solved, the solved sequence not run.
    QCOMPARE(w.game().SudokuNumber, 4);
    QCOMPARE(textHint(w), kSolvedText);
    QCOMPARE(w.board().CellValues, w.game().puzzle.Solution);
    QVERIFY(w.board().AutoSolveUsed);
    QVERIFY(!w.game().SudokuSolved);
    QVERIFY(run.ui.messages().empty());  // no congratulations, no best time
    // The log holds the last run only.
    QCOMPARE(logText(w).count("Start Solving"), 1);
    QVERIFY(logText(w).endsWith("SUDOKU SOLVED"));
}

void ScanTest::stopEndsAfterTheSudokuInHand() {
    Run run;
    start(run);
    MainWindow& w = run.w();
    run.ui.onYield = [&] {
        // The player's Next and Autosolve are refused at every yield of the scan.
        const int number = w.game().SudokuNumber;
        w.action("mnuSudokuNext")->trigger();
        w.cmdNext_Click();
        QCOMPARE(w.game().SudokuNumber, number);
        if (w.game().SudokuNumber == 1 && !betweenSudokus(w)) w.action("mnuSolveStop")->trigger();
    };
    run.ui.inputs = {"1", "4"};

    w.mnuSolveScan_Click();

    QVERIFY(scanIdle(w));
    QCOMPARE(w.game().SudokuNumber, 1);
    QCOMPARE(textHint(w), kSolvedText);  // stopped during its run, the sudoku was finished first
}

void ScanTest::haltingTechniqueStopsTheScan() {
    Run run;
    start(run);
    MainWindow& w = run.w();
    settings().Techniques.Halt[3] = 1;
    run.ui.inputs = {"2", "4"};

    w.mnuSolveScan_Click();

    QVERIFY(scanIdle(w));
    QCOMPARE(w.game().SudokuNumber, 2);
    QVERIFY2(textHint(w).startsWith("HIDDEN SINGLE: "), qPrintable(textHint(w)));
    QCOMPARE(w.board().hint.HintTechnique, 2);
}

void ScanTest::cancelledOrWithoutCollection() {
    Run run;
    start(run);
    MainWindow& w = run.w();

    // Cancel at either box: nothing opened, the menus as before.
    for (const QStringList& answers : {QStringList{}, QStringList{"2"}}) {
        run.ui.inputs.assign(answers.begin(), answers.end());
        w.mnuSolveScan_Click();
        QVERIFY(scanIdle(w));
        QCOMPARE(w.game().SudokuNumber, 0);
    }

    // No collection file: the file error, no question, the menus restored.
    run.ui.clear();
    QVERIFY(QFile::remove(run.dataPath + "Sudoku_Medium.sds"));
    w.mnuSolveScan_Click();
    QCOMPARE(run.ui.calls.size(), size_t(2));
    QVERIFY(run.ui.calls[0].kind == ScriptedUi::Kind::Beep);
    QCOMPARE(run.messageTexts(),
             QStringList({"Source file: " + run.dataPath + "Sudoku_Medium.sds* not found! | File Error"}));
    QCOMPARE(run.ui.messages()[0].icon, MsgIcon::Warning);
    QVERIFY(scanIdle(w));
}

void ScanTest::collectionGoneDuringTheScan() {
    Run run;
    start(run);
    MainWindow& w = run.w();
    run.ui.onYield = [&] {
        if (betweenSudokus(w)) QFile::remove(run.dataPath + "Sudoku_Medium.sds");
    };
    run.ui.inputs = {"1", "4"};

    w.mnuSolveScan_Click();

    QVERIFY(scanIdle(w));
    QCOMPARE(w.ScanStartNumber, 0);
    QVERIFY(!w.board().AutoSolveBusy);
}

void ScanTest::refusedWhileAnotherOperationRuns() {
    Run run;
    start(run);
    MainWindow& w = run.w();
    for (bool MainBoard::*flag : {&MainBoard::AutoSolveBusy, &MainBoard::ValidateBusy}) {
        w.board().*flag = true;
        run.ui.inputs = {"1", "1"};
        w.mnuSolveScan_Click();
        w.board().*flag = false;
        QVERIFY(run.ui.calls.empty());
        QVERIFY(enabled(w, "mnuSolveScan") && !enabled(w, "mnuSolveStop"));
        QCOMPARE(w.game().SudokuNumber, 0);
    }
}

// The erase commands read back and write the records a scan works on: while a scan, an
// autosolve or a validation runs they do nothing, as the other option commands.
void ScanTest::eraseCommandsWaitForALongOperation() {
    Run run;
    start(run);
    MainWindow& w = run.w();
    // Times to beat of 1:00 and 3:00 for Medium 1 and 3, and the level's statistics.
    const QString collection = run.dataPath + collectionFileName(2);
    const QString log = run.dataPath + files::kLevelLog;
    setTimeToBeat(run, 2, 1, 1, 0);
    setTimeToBeat(run, 2, 3, 3, 0);
    writeLevelRecord(run, 2, {.LevelBestMinutes = 1, .SolveCount = 2, .TotalMinutes = 4, .AverageMinutes = 2});
    const QByteArray collectionBefore = readAll(collection), logBefore = readAll(log);
    const char* const erase[] = {"mnuEraseSudokuTime", "mnuEraseLevelTime", "mnuEraseAllTime"};

    std::vector<int> opened;
    bool erasing = false;  // Erase All yields itself
    run.ui.onYield = [&] {
        if (erasing) return;
        if (betweenSudokus(w)) opened.push_back(w.game().SudokuNumber);
        if (opened.size() > 2) w.mnuSolveStop_Click();  // a scan that wandered off its range
        erasing = true;
        for (const char* item : erase) w.action(item)->trigger();
        erasing = false;
    };
    run.ui.inputs = {"2", "3"};
    w.action("mnuSolveScan")->trigger();
    run.ui.onYield = nullptr;
    QCOMPARE(opened, std::vector<int>({2, 3}));
    QVERIFY(scanIdle(w));
    QCOMPARE(readAll(collection), collectionBefore);
    QCOMPARE(readAll(log), logBefore);

    for (bool MainBoard::*flag : {&MainBoard::AutoSolveBusy, &MainBoard::ValidateBusy}) {
        w.board().*flag = true;
        for (const char* item : erase) w.action(item)->trigger();
        w.board().*flag = false;
        QCOMPARE(readAll(collection), collectionBefore);
        QCOMPARE(readAll(log), logBefore);
    }
    // Idle again, the level's times go.
    w.action("mnuEraseLevelTime")->trigger();
    QVERIFY(readAll(collection) != collectionBefore);
}

void ScanTest::numbersFollowTheLevelMenu() {
    Run run;
    start(run);
    MainWindow& w = run.w();
    openSudoku(w, run.ui, 3);  // Medium 3 on the board
    w.mnuLevelNr_Click(1);     // Easy checked in the menu: the status bar follows after this sudoku
    QCOMPARE(w.game().LevelNumber, 2);
    run.ui.clear();
    run.ui.inputs = {"3", "2", "2"};  // Easy has two sudokus: 3 is asked again

    w.mnuSolveScan_Click();

    QCOMPARE(inputBoxes(run.ui).first(), QString("Enter a value between 1 and 2 | Scan 'from' number | 1"));
    QCOMPARE(w.game().LevelNumber, 1);
    QCOMPARE(w.game().SudokuNumber, 2);
    QCOMPARE(textHint(w), kSolvedText);
    QVERIFY(scanIdle(w));
}

// Scan opens sudokus with Next: while a sudoku is made it is disabled and refused, as
// Next and Open are, and making goes on untouched.
void ScanTest::refusedWhileASudokuIsMade() {
    Run run;
    start(run);
    MainWindow& w = run.w();
    w.mnuSudokuMake_Click();
    QVERIFY(w.game().MakeMode);
    QVERIFY(!enabled(w, "mnuSolveScan"));
    run.ui.clear();
    run.ui.inputs = {"1", "2"};
    w.mnuSolveScan_Click();
    w.action("mnuSolveScan")->trigger();
    QVERIFY(run.ui.calls.empty());
    QVERIFY(w.game().MakeMode);
    QCOMPARE(w.game().SudokuNumber, -1);
    QVERIFY(enabled(w, "mnuSudokuValidate"));
    QVERIFY(!enabled(w, "mnuSolveAutoSolve") && !enabled(w, "mnuSolveHint") && !enabled(w, "mnuSudokuNext"));
    QVERIFY(!w.menu("mnuLevel")->menuAction()->isEnabled());
    QVERIFY(!w.board().ScanBusy && !enabled(w, "mnuSolveStop"));
    // Abandoning the making gives Scan back.
    run.ui.answers = {MsgAnswer::Ok, MsgAnswer::Yes};
    w.mnuSudokuValidate_Click();  // an empty grid breaks the rules: abort the making
    QVERIFY(!w.game().MakeMode);
    QVERIFY(enabled(w, "mnuSolveScan"));
}

// Cancelling Open or Scan drops only a waiting Show Me: with no game, a solved game or a
// sudoku being made, Hint stays disabled.
void ScanTest::cancelledScanOrOpenLeavesHintAlone() {
    Run run;
    start(run);
    MainWindow& w = run.w();
    auto hintOff = [&] {
        return !enabled(w, "mnuSolveHint") && !w.boardModel().button(ButtonId::CommandHint).enabled;
    };
    QVERIFY(hintOff());
    for (int round = 0; round < 3; ++round) {
        if (round == 1) {  // a solved game
            openSudoku(w, run.ui, 1);
            for (int c = 0; c < 81; ++c)
                if (!w.board().CellValues[size_t(c)]) w.board().placeDigitRecorded(w.game().puzzle.Solution[size_t(c)], c);
            w.finishSolvedSudoku();
            QVERIFY(w.game().SudokuSolved);
        }
        if (round == 2) w.mnuSudokuMake_Click();
        QVERIFY(hintOff());
        run.ui.inputs.clear();
        w.mnuSolveScan_Click();
        QVERIFY2(hintOff(), qPrintable(QString("Scan, round %1").arg(round)));
        if (round < 2) {
            w.mnuSudokuOpen_Click();
            QVERIFY2(hintOff(), qPrintable(QString("Open, round %1").arg(round)));
        }
        // Without a game in play a hint has nothing to look at: no message, no penalty.
        const QString hint = textHint(w);
        const int clockStart = w.clock().ClockStart;
        run.ui.clear();
        w.mnuSolveHint_Click();
        QCOMPARE(textHint(w), hint);
        QCOMPARE(w.clock().ClockStart, clockStart);
        QVERIFY(run.ui.calls.empty());
        QVERIFY(!enabled(w, "mnuSolveShowMe"));
    }
    // A waiting Show Me is still dropped by a cancelled Open.
    run.ui.answers = {MsgAnswer::Ok, MsgAnswer::Yes};
    w.mnuSudokuValidate_Click();  // an empty grid breaks the rules: abort the making
    QVERIFY(!w.game().MakeMode);
    openSudoku(w, run.ui, 2);
    w.game().ShowMeAvailable = true;
    w.boardModel().setButtonCaption(ButtonId::CommandHint, "Show Me");
    w.setEnabled("mnuSolveHint", false);
    w.setEnabled("mnuSolveShowMe", true);
    w.mnuSudokuOpen_Click();
    QVERIFY(!w.game().ShowMeAvailable);
    QCOMPARE(w.boardModel().button(ButtonId::CommandHint).caption, QString("Hint"));
    QVERIFY(enabled(w, "mnuSolveHint") && !enabled(w, "mnuSolveShowMe"));
}

// A collection shorter than one record has no sudokus: Scan says so as Next and Open do,
// instead of asking for a number between 1 and 0.
void ScanTest::collectionWithoutAWholeRecord() {
    Run run;
    start(run);
    MainWindow& w = run.w();
    writeAll(run.dataPath + "Sudoku_Medium.sds", QByteArray(PuzzleRecord::kSize - 1, '\1'));
    run.ui.clear();
    run.ui.inputs = {"1", "1"};
    w.mnuSolveScan_Click();
    QVERIFY(run.ui.ofKind(ScriptedUi::Kind::Input).empty());
    QCOMPARE(run.messageTexts(), QStringList({"No Medium sudokus found to open | Can't open sudoku"}));
    QCOMPARE(run.ui.messages()[0].icon, MsgIcon::Warning);
    QCOMPARE(run.ui.ofKind(ScriptedUi::Kind::Beep).size(), size_t(1));
    QVERIFY(scanIdle(w));
    QCOMPARE(w.game().SudokuNumber, 0);
}

// The settings file cannot be written during a scan (the last level is stored as each
// sudoku is closed): the failure is reported once, not with a box per sudoku.
void ScanTest::failedSettingsWriteIsReportedOncePerScan() {
    Run run;
    start(run);
    MainWindow& w = run.w();
    // A folder in place of the settings file stands in for a locked or full disk.
    QVERIFY(QFile::remove(run.settingsFile));
    QVERIFY(QDir().mkdir(run.settingsFile));
    run.ui.inputs = {"1", "4"};
    w.mnuSolveScan_Click();
    QCOMPARE(w.game().SudokuNumber, 4);
    QCOMPARE(run.messageTexts(),
             QStringList({"The last level could not be stored in the settings. | Settings not saved"}));
    // The next scan reports it again, once.
    run.ui.clear();
    run.ui.inputs = {"1", "3"};
    w.mnuSolveScan_Click();
    QCOMPARE(run.messageTexts(),
             QStringList({"The last level could not be stored in the settings. | Settings not saved"}));
    // Outside a scan the failure is reported each time: closing the autosolved sudoku and
    // ending the next one's autosolve both store the last level.
    const QString failed = "The last level could not be stored in the settings. | Settings not saved";
    for (int i = 0; i < 2; ++i) {
        run.ui.clear();
        w.mnuSudokuNext_Click();
        w.mnuSolveAutoSolve_Click();
        QCOMPARE(run.messageTexts(), QStringList({failed, failed}));
    }
    QVERIFY(QDir().rmdir(run.settingsFile));
}

// A line of the settings file that the store cannot parse says nothing about writing it:
// the writes go through without a "Settings not saved", also during a scan.
void ScanTest::unreadableSettingsLineIsNoWriteFailure() {
    Run run;
    writeCollection(run, 2, {kEasy, kMedium, kHard, kOneGuess});
    writeAll(run.settingsFile, "[Options]\nTimeOn=True\nthis line has no equals sign\n[Sudoku]\nLevel=2\n");
    QVERIFY(run.start());  // the first run writes "Logfiles" into that file
    MainWindow& w = run.w();
    const auto noFailure = [&] { return !run.messageTexts().join('\n').contains("Settings not saved"); };
    QVERIFY2(noFailure(), qPrintable(run.messageTexts().join('\n')));
    QCOMPARE(run.stored("Options/Logfiles"), QString("True"));
    run.ui.clear();
    run.ui.inputs = {"1", "3"};
    w.mnuSolveScan_Click();
    QCOMPARE(w.game().SudokuNumber, 3);
    w.mnuLevelNr_Click(1);
    w.mnuSudokuNext_Click();  // closes the autosolved sudoku and stores the last level
    QVERIFY2(noFailure(), qPrintable(run.messageTexts().join('\n')));
    run.ui.clear();
    w.mnuSudokuExit_Click();
    QCOMPARE(run.messageTexts(), QStringList({"Do you really want to quit ? | Quit KVR Sudoku"}));
    QCOMPARE(run.stored("Options/TimeOn"), QString("True"));
    QCOMPARE(run.stored("Sudoku/Level"), QString("1"));
}

QTEST_MAIN(ScanTest)
#include "test_scan.moc"
