// Scan and Stop on the real main window: the range asked for, each sudoku of it
// opened and auto-solved, Stop, halts, missing collections and refusals.
#include <QFile>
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
    void numbersFollowTheLevelMenu();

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

QTEST_MAIN(ScanTest)
#include "test_scan.moc"
