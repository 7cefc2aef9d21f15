// What a finished game leaves in the level log, on the real main window with folders of
// its own: the statistics and level best of a timed solve are on disk at once, a save slot
// that a solve, Autosolve or Solution empties is no longer offered, another sudoku's saved
// game stays offered, a scan's sudoku keeps the slots as they are until the player takes it
// over, and a level log that cannot be written is reported without losing anything.
#include <QDir>
#include <QFile>

#include "level_log_fixture.h"
#include "test_autosolve_fixture.h"

using namespace kvrtest;

class SolvedLogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { isolateUserFolders(home_.path()); }
    void timedSolvesOutliveTheRun();
    void solvedContinuedGameIsNotOfferedAgain_data();
    void solvedContinuedGameIsNotOfferedAgain();
    void anotherSudokusSavedGameStaysOffered_data();
    void anotherSudokusSavedGameStaysOffered();
    void fileThatCannotBeWrittenAtASolve_data();
    void fileThatCannotBeWrittenAtASolve();
    void levelBestIsTestedOnEverySolve_data();
    void levelBestIsTestedOnEverySolve();
    void scansLastSudokuBecomesThePlayers_data();
    void scansLastSudokuBecomesThePlayers();
    void solveIsOnDiskBeforeItsFirstBox();
    void whatWaitsIsWrittenAtTheNextChance_data();
    void whatWaitsIsWrittenAtTheNextChance();
    void everyRefusedSolveWaitsUntilWritten_data();
    void everyRefusedSolveWaitsUntilWritten();
    void erasedFiguresStayErased_data();
    void erasedFiguresStayErased();
    void waitingWritesKeepTheirLevel_data();
    void waitingWritesKeepTheirLevel();
    void panelsCountAWaitingSolve();
    void eraseSudokuTimeTakesOutItsOwnSolveAlone();
    void oneMoveIsSavedOnTheWayOut_data();
    void oneMoveIsSavedOnTheWayOut();
    void oneMoveIsSavedBeforeMakeAndScan_data();
    void oneMoveIsSavedBeforeMakeAndScan();
    void scansSudokuSolvedByHandKeepsTheSavedGame();
    void waitingSlotsFollowTheirSudokus();
    void statisticsThatCannotBeWrittenOnTheWayOut_data();
    void statisticsThatCannotBeWrittenOnTheWayOut();
    void closeAfterAScanAsksAgainOnceRefused();
    void damagedLevelRecordIsRewrittenWhole();
    void statisticsOutliveAnUnreadableLog_data();
    void statisticsOutliveAnUnreadableLog();
    void levelBestIsTestedAgainstTheLogOnceItIsBack();
    void refusedSaveIsLeftOnlyWithThePlayersWord_data();
    void refusedSaveIsLeftOnlyWithThePlayersWord();
    void stoppedEraseShowsWhatIsCounted();
    void eraseAllRefusedByAnUnreadableLogKeepsTheTimes();
    void eraseLevelTimeRefusedByTheLogChangesNothing();
    void eraseRefusedByAnUnreadableCollectionKeepsTheLevel_data();
    void eraseRefusedByAnUnreadableCollectionKeepsTheLevel();
    void wayOutSaysARefusedWriteOnce_data();
    void wayOutSaysARefusedWriteOnce();

private:
    QTemporaryDir home_;
};

// Two timed solves at Insane, 3:25 and 5:25: the level log holds them at once, and a level
// change away and back, a new start and Next after it all go on from there.
void SolvedLogTest::timedSolvesOutliveTheRun() {
    PlayRun r;
    QVERIFY(r.start());
    MainWindow& w = r.w();
    openAt(r, 5, 2, 1000);
    solveByClicks(r, 1000, 205);
    openAt(r, 5, 3, 5000);
    r.ui.clear();
    solveByClicks(r, 5000, 325);
    QCOMPARE(r.messageTexts(), QStringList({"New best time for this Sudoku!!! | Congratulations"}));

    LevelRecord expected = stats(2, 8, 50, 205, 265);
    expected.LastNumber = 3;
    QCOMPARE(levelAt(r, 5), expected);
    QCOMPARE(w.game().levelRecord, expected);
    const QStringList panels = {"Level Best Time: 03:25", "Level Average Time: 04:25"};
    QCOMPARE(timePanels(w), panels);

    w.mnuLevelNr_Click(1);
    w.mnuLevelNr_Click(5);
    QCOMPARE(timePanels(w), panels);
    QCOMPARE(w.game().levelRecord, expected);

    r.ui.time = 9000;
    QVERIFY(r.start());
    QCOMPARE(r.w().panelText(1), QString("Level: Insane"));
    QCOMPARE(timePanels(r.w()), panels);
    QVERIFY(r.ui.messages().empty());
    r.w().mnuSudokuNext_Click();
    QCOMPARE(r.w().game().SudokuNumber, 4);
}

// A saved game is continued at the next start and then ended in each way that empties its
// slot; the start after that asks nothing, and the level log says no game waits.
void SolvedLogTest::solvedContinuedGameIsNotOfferedAgain_data() {
    QTest::addColumn<QString>("ending");
    for (const char* e : {"moves", "Autosolve", "Solution", "Next after a halted Autosolve"}) QTest::newRow(e) << e;
}

void SolvedLogTest::solvedContinuedGameIsNotOfferedAgain() {
    QFETCH(QString, ending);
    PlayRun r;
    writeCollection(r, 6, {kEasy, kMedium, kHard});
    QVERIFY(r.start());
    saveGame(r, 6, 2);

    r.ui.time = 2000;
    QVERIFY(r.start());
    MainWindow& w = r.w();
    QVERIFY(offered(r));
    QCOMPARE(w.game().SudokuNumber, 2);
    QCOMPARE(w.board().history.StepNumber, 3);
    if (ending == "moves") solveByClicks(r, 2000, 90);
    if (ending == "Autosolve") w.mnuSolveAutoSolve_Click();
    if (ending == "Solution") w.mnuSolveSolution_Click();
    if (ending == "Next after a halted Autosolve") {
        settings().Techniques.Halt[3] = 1;
        w.mnuSolveAutoSolve_Click();
        QVERIFY(!w.game().SudokuSolved);
        w.mnuSudokuNext_Click();
        QCOMPARE(w.game().SudokuNumber, 3);
    }
    QCOMPARE(slotAt(r, 6, 2).SavedStepCount, 0);
    QCOMPARE(levelAt(r, 6).LastNumber, 2);
    QCOMPARE(levelAt(r, 6).SavedFlag, 0);

    QVERIFY(r.start());
    QVERIFY2(r.ui.messages().empty(), qPrintable(r.messageTexts().join('\n')));
    QCOMPARE(r.w().panelText(1), QString("Level: Kamikaze"));
}

// A saved game of Kamikaze 2; then another sudoku of the level is solved, straight away or
// after a scan over the saved one. The saved game is still named, offered and continued.
void SolvedLogTest::anotherSudokusSavedGameStaysOffered_data() {
    QTest::addColumn<bool>("scanFirst");
    QTest::newRow("solved") << false;
    QTest::newRow("solved after a scan") << true;
}

void SolvedLogTest::anotherSudokusSavedGameStaysOffered() {
    QFETCH(bool, scanFirst);
    PlayRun r;
    writeCollection(r, 6, {kEasy, kMedium, kHard, kOneGuess, kEasy});
    QVERIFY(r.start());
    MainWindow& w = r.w();
    const ProgressRecord saved = saveGame(r, 6, 2);
    r.ui.time = 3000;
    if (scanFirst) {
        r.ui.inputs = {"1", "3"};
        w.mnuSolveScan_Click();
        QCOMPARE(w.game().SudokuNumber, 3);
        w.mnuSudokuNext_Click();  // closes the scan's last sudoku
        QCOMPARE(w.game().SudokuNumber, 4);
    } else {
        openAt(r, 6, 4, 3000);
    }
    solveByClicks(r, 3000, 150);
    QCOMPARE(slotAt(r, 6, 2), saved);
    LevelRecord expected = stats(1, 2, 30, 150, 150);
    expected.LastNumber = 2;
    expected.SavedFlag = -1;
    QCOMPARE(levelAt(r, 6), expected);
    // In this run Next goes on after the sudoku just solved.
    w.mnuSudokuNext_Click();
    QCOMPARE(w.game().SudokuNumber, 5);

    startOffers(r, 2, 3);
    QCOMPARE(timePanels(r.w()), QStringList({"Level Best Time: 02:30", "Level Average Time: 02:30"}));
}

// The level log or the save file is a folder at the solve of a saved game: after the
// congratulations the file error, and the time to beat written. A level log that cannot be
// written keeps the statistics in memory and on the panels and the saved game as it was,
// and the next Save writes the statistics; a save file that cannot be written keeps the
// game in its slot, which the level log, written first, no longer names.
void SolvedLogTest::fileThatCannotBeWrittenAtASolve_data() {
    QTest::addColumn<bool>("levelLog");
    QTest::newRow("level log") << true;
    QTest::newRow("save file") << false;
}

void SolvedLogTest::fileThatCannotBeWrittenAtASolve() {
    QFETCH(bool, levelLog);
    PlayRun r;
    QVERIFY(r.start());
    MainWindow& w = r.w();
    const ProgressRecord saved = saveGame(r, 7, 2);
    const QString blocked = r.dataPath + (levelLog ? QString(files::kLevelLog) : saveFileName(7));
    const QByteArray kept = readAll(blocked);
    QVERIFY(QFile::remove(blocked));
    QVERIFY(QDir().mkdir(blocked));
    r.ui.clear();
    solveByClicks(r, 1000, 200);
    QVERIFY(QDir().rmdir(blocked));
    writeAll(blocked, kept);

    QCOMPARE(r.messageTexts(), QStringList({"New best time for this Sudoku!!! | Congratulations",
                                            "New best time for this Level!!! | Congratulations",
                                            "Error writing sudoku to file ! | File Error"}));
    QCOMPARE(r.ui.messages().back().icon, MsgIcon::Warning);
    PuzzleRecord solved;
    QVERIFY(PuzzleFile((r.dataPath + collectionFileName(7)).toStdString()).read(2, solved));
    QCOMPARE(solved.BestMinutes * 60 + solved.BestSeconds, 200);
    QCOMPARE(slotAt(r, 7, 2), saved);
    QCOMPARE(timePanels(w), QStringList({"Level Best Time: 03:20", "Level Average Time: 03:20"}));
    LevelRecord expected = stats(1, 3, 20, 200, 200);
    QCOMPARE(w.game().levelRecord.SolveCount, 1);
    if (!levelLog) {
        expected.LastNumber = 2;
        QCOMPARE(levelAt(r, 7), expected);
        QVERIFY(r.start());
        QVERIFY2(r.ui.messages().empty(), qPrintable(r.messageTexts().join('\n')));
        return;
    }
    openAt(r, 7, 3, 5000);
    makeMoves(w, 1);
    r.ui.clear();
    w.mnuSudokuSave_Click();
    QVERIFY(r.ui.messages().empty());
    expected.LastNumber = 3;
    expected.SavedFlag = -1;
    QCOMPARE(levelAt(r, 7), expected);
}

// The level best is the best timed solve of the level, whether or not the solve beat its
// sudoku's own time to beat (here 1:00, as a sudoku carried in from another level keeps).
void SolvedLogTest::levelBestIsTestedOnEverySolve_data() {
    QTest::addColumn<int>("levelBest");  // seconds, 0 = none
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<bool>("newLevelBest");
    QTest::addColumn<int>("bestAfter");
    QTest::newRow("level without a best") << 0 << 150 << true << 150;
    QTest::newRow("faster than the level best") << 300 << 180 << true << 180;
    QTest::newRow("slower than the level best") << 120 << 180 << false << 120;
}

void SolvedLogTest::levelBestIsTestedOnEverySolve() {
    QFETCH(int, levelBest);
    QFETCH(int, elapsed);
    QFETCH(bool, newLevelBest);
    QFETCH(int, bestAfter);
    PlayRun r;
    QVERIFY(r.start());
    PuzzleRecord timed;
    const PuzzleFile collection((r.dataPath + collectionFileName(8)).toStdString());
    QVERIFY(collection.read(1, timed));
    timed.BestMinutes = 1;
    QVERIFY(collection.overwrite(1, timed));
    LevelRecord before = levelBest ? stats(3, 20, 0, levelBest, 400) : LevelRecord{};
    QVERIFY(LevelLogFile((r.dataPath + files::kLevelLog).toStdString()).write(8, before));

    openAt(r, 8, 1, 1000);
    r.ui.clear();
    solveByClicks(r, 1000, elapsed);
    QCOMPARE(r.messageTexts(),
             newLevelBest ? QStringList({"New best time for this Level!!! | Congratulations"}) : QStringList());
    QCOMPARE(r.w().panelText(3), QString("Time to Beat: 01:00"));
    QCOMPARE(r.w().panelText(4), "Level Best Time: " + formatTime(bestAfter / 60, bestAfter % 60));
    const LevelRecord after = levelAt(r, 8);
    QCOMPARE(after.LevelBestMinutes * 60 + after.LevelBestSeconds, bestAfter);
    QCOMPARE(after.SolveCount, before.SolveCount + 1);
}

// The last sudoku of a scan, once the player restarts it or saves it, is the player's game:
// its solve empties its slot and the next start asks nothing. Restarted: a game of it was
// saved before the scan. Saved: a scan at Hard with pencilmarks off leaves its sudokus
// untouched by the auto-solver, so the player can play and save the last one.
void SolvedLogTest::scansLastSudokuBecomesThePlayers_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("restart");
    QTest::newRow("restarted") << 5 << true;
    QTest::newRow("saved") << 3 << false;
}

void SolvedLogTest::scansLastSudokuBecomesThePlayers() {
    QFETCH(int, level);
    QFETCH(bool, restart);
    PlayRun r;
    writeCollection(r, level, {kEasy, kMedium});
    QVERIFY(r.start());
    MainWindow& w = r.w();
    settings().options.PencilmarksOff = !restart;
    if (restart)
        saveGame(r, level, 2);
    else
        w.mnuLevelNr_Click(level);
    r.ui.inputs = {"1", "2"};
    r.ui.time = 1000;
    w.mnuSolveScan_Click();
    QCOMPARE(w.game().SudokuNumber, 2);
    QCOMPARE(w.board().AutoSolveUsed, restart);
    if (restart) {
        w.mnuSolveRestart_Click();
    } else {
        for (int c = 0, placed = 0; placed < 3; ++c)
            if (w.board().CellValues[size_t(c)] == 0) {
                w.board().placeDigitRecorded(w.game().puzzle.Solution[size_t(c)], c);
                ++placed;
            }
        w.mnuSudokuSave_Click();
    }
    QCOMPARE(slotAt(r, level, 2).SavedStepCount, 3);
    QCOMPARE(levelAt(r, level).SavedFlag, -1);
    solveByClicks(r, 1000, 100);
    QCOMPARE(slotAt(r, level, 2).SavedStepCount, 0);
    QCOMPARE(levelAt(r, level).SavedFlag, 0);
    QCOMPARE(levelAt(r, level).SolveCount, 1);

    QVERIFY(r.start());
    QVERIFY2(r.ui.messages().empty(), qPrintable(r.messageTexts().join('\n')));
}

// What the player is told is already kept: at the first Congratulations box, as if the
// program were killed there, the time to beat, the level record and the emptied slot are
// on disk, and nothing of the data folder changes after it.
void SolvedLogTest::solveIsOnDiskBeforeItsFirstBox() {
    PlayRun r;
    QVERIFY(r.start());
    saveGame(r, 7, 2);
    QMap<QString, QByteArray> atFirstBox;
    r.ui.onMessage = [&](const ScriptedUi::Call& c) {
        if (c.title == "Congratulations" && atFirstBox.isEmpty()) atFirstBox = dataFiles(r);
    };
    r.ui.clear();
    solveByClicks(r, 1000, 200);
    r.ui.onMessage = nullptr;
    QCOMPARE(r.messageTexts(), QStringList({"New best time for this Sudoku!!! | Congratulations",
                                            "New best time for this Level!!! | Congratulations"}));
    QVERIFY(atFirstBox == dataFiles(r));
    PuzzleRecord solved;
    QVERIFY(PuzzleFile((r.dataPath + collectionFileName(7)).toStdString()).read(2, solved));
    QCOMPARE(solved.BestMinutes * 60 + solved.BestSeconds, 200);
    LevelRecord expected = stats(1, 3, 20, 200, 200);
    expected.LastNumber = 2;
    QCOMPARE(levelAt(r, 7), expected);
    QCOMPARE(slotAt(r, 7, 2).SavedStepCount, 0);
}

// The level log cannot be written at the solve of a saved game; once it can, the next
// chance writes what the solve left waiting - the statistics, and the game to continue with
// the slot emptied - so that the log agrees with the time to beat already written. What the
// player does before the log is back (a level change, an opening) is refused as well and
// leaves it all waiting. Afterwards nothing waits: with the log refused again, the way out
// asks only whether to quit.
void SolvedLogTest::whatWaitsIsWrittenAtTheNextChance_data() {
    QTest::addColumn<QString>("chance");
    for (const char* c : {"Exit", "closing", "level change", "Save of another level", "Save at the same level", "Next",
                          "Open", "Next after a refused level change", "next solve"})
        QTest::newRow(c) << c;
}

void SolvedLogTest::whatWaitsIsWrittenAtTheNextChance() {
    QFETCH(QString, chance);
    PlayRun r;
    QVERIFY(r.start());
    MainWindow& w = r.w();
    saveGame(r, 7, 2);
    {
        BlockedLevelLog blocked(r);
        r.ui.clear();
        solveByClicks(r, 1000, 200);
        QCOMPARE(r.messageTexts().last(), kWriteError);
        r.ui.clear();
        if (chance == "Save of another level") openAt(r, 3, 1, 5000);
        if (chance == "Save at the same level") openAt(r, 7, 3, 5000);
        if (chance.startsWith("Save")) makeMoves(w, 1);
        if (chance == "Next after a refused level change") w.mnuLevelNr_Click(3);
        if (!r.ui.messages().empty()) QCOMPARE(r.messageTexts().last(), kWriteError);
    }
    QCOMPARE(levelAt(r, 7).SolveCount, 0);
    QCOMPARE(slotAt(r, 7, 2).SavedStepCount, 3);  // the log still names it
    LevelRecord expected = stats(1, 3, 20, 200, 200);
    expected.LastNumber = 2;

    r.ui.clear();
    r.ui.answers = {MsgAnswer::Yes};
    if (chance == "Exit") w.action("mnuSudokuExit")->trigger();
    if (chance == "closing") QVERIFY(w.close());
    if (chance == "level change") w.mnuLevelNr_Click(3);
    if (chance.startsWith("Save")) w.mnuSudokuSave_Click();
    if (chance.startsWith("Next")) w.mnuSudokuNext_Click();
    if (chance == "Open") openSudoku(w, r.ui, 3);
    if (chance == "Save at the same level") {
        expected.LastNumber = 3;
        expected.SavedFlag = -1;
    }
    if (chance == "next solve") {
        // Sudoku 3 of the level, 1:40, booked on top of the waiting solve.
        openAt(r, 7, 3, 5000);
        solveByClicks(r, 5000, 100);
        expected = stats(2, 4, 60, 100, 150);
        expected.LastNumber = 3;
    }
    const bool quit = chance == "Exit" || chance == "closing";
    QCOMPARE(w.ended(), quit);
    if (quit) QCOMPARE(r.messageTexts(), QStringList({kQuit}));
    else if (chance != "next solve") QVERIFY2(r.ui.messages().empty(), qPrintable(r.messageTexts().join('\n')));
    // Written by the command itself, before any way out.
    QCOMPARE(levelAt(r, 7), expected);
    QCOMPARE(slotAt(r, 7, 2).SavedStepCount, 0);

    if (!quit && !chance.startsWith("Save")) {
        BlockedLevelLog again(r);
        r.ui.clear();
        r.ui.answers = {MsgAnswer::Yes};
        w.action("mnuSudokuExit")->trigger();
        QCOMPARE(r.messageTexts(), QStringList({kQuit}));
        QVERIFY(w.ended());
    }

    // The next start offers no game of the level (but the one saved at the same level) and
    // shows its statistics; a game saved at Hard is declined.
    r.ui.answers = {MsgAnswer::No};
    QVERIFY(r.start());
    if (r.w().game().LevelNumber != 7) {
        r.ui.clear();
        r.w().mnuLevelNr_Click(7);
    }
    QCOMPARE(offered(r), chance == "Save at the same level");
    QCOMPARE(r.w().game().levelRecord.SolveCount, expected.SolveCount);
    QCOMPARE(r.w().panelText(4), "Level Best Time: " + formatTime(expected.LevelBestMinutes, expected.LevelBestSeconds));
}

// Solves the level log refused, one after another at one level or at two: each is kept
// whole until the log takes them, at Exit. The log then counts every solve, names no solved
// sudoku's game, and every solved sudoku's slot is empty; the next start offers nothing.
void SolvedLogTest::everyRefusedSolveWaitsUntilWritten_data() {
    QTest::addColumn<int>("secondLevel");
    QTest::newRow("two solves at Medium") << 2;
    QTest::newRow("Medium, then Easy") << 1;
}

void SolvedLogTest::everyRefusedSolveWaitsUntilWritten() {
    QFETCH(int, secondLevel);
    PlayRun r;
    QVERIFY(r.start());
    saveGame(r, 2, 1);
    r.ui.time = 2000;
    QVERIFY(r.start());
    MainWindow& w = r.w();
    QVERIFY(offered(r));
    QCOMPARE(w.game().SudokuNumber, 1);
    LevelRecord medium, second;
    {
        BlockedLevelLog blocked(r);
        solveByClicks(r, 2000, 100);
        medium = w.game().levelRecord;
        QCOMPARE(medium.SolveCount, 1);
        if (secondLevel == 2) {
            r.ui.time = 3000;
            w.mnuSudokuNext_Click();
            QCOMPARE(w.game().SudokuNumber, 2);
        } else {
            openAt(r, secondLevel, 1, 3000);
        }
        solveByClicks(r, 3000, 200);
        if (secondLevel == 2) {
            second = w.game().levelRecord;
            QCOMPARE(second.SolveCount, 2);
        } else {
            // Easy's record was never read in this run: no figure is shown as if it were.
            QCOMPARE(timePanels(w), kUnreadPanels);
            second = stats(1, 3, 20, 200, 200);
            second.LastNumber = 1;
        }
    }
    QCOMPARE(levelAt(r, 2).SavedFlag, -1);
    exitAskingOnlyToQuit(r);

    QCOMPARE(second.SavedFlag, 0);
    QCOMPARE(levelAt(r, secondLevel), second);
    if (secondLevel != 2) {
        QCOMPARE(medium.LastNumber, 1);
        QCOMPARE(medium.SavedFlag, 0);
        QCOMPARE(levelAt(r, 2), medium);
    }
    QCOMPARE(slotAt(r, 2, 1).SavedStepCount, 0);

    QVERIFY(r.start());
    QVERIFY2(r.ui.messages().empty(), qPrintable(r.messageTexts().join('\n')));
    r.w().mnuLevelNr_Click(secondLevel == 2 ? 1 : 2);
    QVERIFY(!offered(r));
}

// A saved game continued and solved while the level log refuses; with the log back, an
// erase of times is the first write. It counts the waiting solve, and it is written with the
// solved sudoku's game to continue: right after it and after Exit the erased figures stay
// erased, the solved sudoku's slot is empty, and the next start offers nothing.
void SolvedLogTest::erasedFiguresStayErased_data() {
    QTest::addColumn<QString>("erase");
    QTest::addColumn<int>("countAfter");
    QTest::addColumn<int>("totalAfter");  // seconds
    QTest::addColumn<int>("bestAfter");
    // Extreme had two solves, 10:00 in all and a best of 4:00; the waiting one took 2:20.
    QTest::newRow("Current Sudoku") << "mnuEraseSudokuTime" << 2 << 600 << 140;
    QTest::newRow("Current Level") << "mnuEraseLevelTime" << 0 << 0 << 0;
    QTest::newRow("All Levels") << "mnuEraseAllTime" << 0 << 0 << 0;
}

void SolvedLogTest::erasedFiguresStayErased() {
    QFETCH(QString, erase);
    QFETCH(int, countAfter);
    QFETCH(int, totalAfter);
    QFETCH(int, bestAfter);
    PlayRun r;
    QVERIFY(r.start());
    writeLevelRecord(r, 7, stats(2, 10, 0, 240, 300));
    saveGame(r, 7, 1);
    r.ui.time = 2000;
    QVERIFY(r.start());
    MainWindow& w = r.w();
    QVERIFY(offered(r));
    {
        BlockedLevelLog blocked(r);
        solveByClicks(r, 2000, 100);  // 2:20 with the 40 seconds of the saved game
    }
    QCOMPARE(w.game().levelRecord.SolveCount, 3);
    r.ui.clear();
    w.action(erase)->trigger();
    QVERIFY2(r.ui.messages().empty(), qPrintable(r.messageTexts().join('\n')));
    LevelRecord expected = stats(countAfter, totalAfter / 60, totalAfter % 60, bestAfter,
                                 countAfter ? totalAfter / countAfter : 0);
    expected.LastNumber = 1;
    QCOMPARE(levelAt(r, 7), expected);
    QCOMPARE(slotAt(r, 7, 1).SavedStepCount, 0);
    QCOMPARE(timePanels(w), QStringList({"Level Best Time: " + formatTime(bestAfter / 60, bestAfter % 60),
                                         "Level Average Time: " + formatTime(expected.AverageMinutes, expected.AverageSeconds)}));

    exitAskingOnlyToQuit(r);
    QCOMPARE(levelAt(r, 7), expected);
    QVERIFY(r.start());
    QVERIFY2(r.ui.messages().empty(), qPrintable(r.messageTexts().join('\n')));
}

// A solve at Outlaw waits while the player goes to Hard, whose own figures (4 solves, best
// 4:00, average 5:00) the panels show throughout; once writes are possible again, a Save or
// an erase at Hard writes Hard's record with Hard's figures alone, and Exit writes Outlaw's
// solve. Writes are refused by a file size limit at Outlaw's offset in the level log, so
// that the log stays readable (and the time to beat of Outlaw's first sudoku writable).
void SolvedLogTest::waitingWritesKeepTheirLevel_data() {
    QTest::addColumn<bool>("save");
    QTest::newRow("Save at another level") << true;
    QTest::newRow("Erase Level Time at another level") << false;
}

void SolvedLogTest::waitingWritesKeepTheirLevel() {
    QFETCH(bool, save);
    PlayRun r;
    QVERIFY(r.start());
    MainWindow& w = r.w();
    const LevelRecord hard = stats(4, 20, 0, 240, 300);
    writeLevelRecord(r, 3, hard);
    const QStringList hardPanels = {"Level Best Time: 04:00", "Level Average Time: 05:00"};
    openAt(r, 9, 1, 1000);
    {
        FileSizeLimit refused(8 * LevelRecord::kSize);
        solveByClicks(r, 1000, 200);
        QCOMPARE(w.game().levelRecord.SolveCount, 1);
        w.mnuLevelNr_Click(3);
        QCOMPARE(timePanels(w), hardPanels);
        if (save) {
            openAt(r, 3, 1, 5000);
            makeMoves(w, 1);
            QCOMPARE(timePanels(w), hardPanels);
        }
    }
    QCOMPARE(levelAt(r, 9).SolveCount, 0);
    r.ui.clear();
    if (save) {
        QVERIFY(w.mnuSudokuSave_Click());
        LevelRecord expected = hard;
        expected.LastNumber = 1;
        expected.SavedFlag = -1;
        QCOMPARE(levelAt(r, 3), expected);
        QCOMPARE(timePanels(w), hardPanels);
    } else {
        w.mnuEraseLevelTime_Click();
        QCOMPARE(levelAt(r, 3), LevelRecord{});
        QCOMPARE(timePanels(w), QStringList({"Level Best Time: 00:00", "Level Average Time: 00:00"}));
    }
    QVERIFY2(r.ui.messages().empty(), qPrintable(r.messageTexts().join('\n')));
    exitAskingOnlyToQuit(r);
    LevelRecord outlaw = stats(1, 3, 20, 200, 200);
    outlaw.LastNumber = 1;
    QCOMPARE(levelAt(r, 9), outlaw);
    QCOMPARE(levelAt(r, 3).SolveCount, save ? 4 : 0);
}

// While the level log refuses, the panels count the waiting solve over the record last read, also
// after a level change away (to a level never read: its figures are not shown) and back.
// Once the log is back, Erase Time of that sudoku takes out its 3:20 from what
// was counted: two solves and 10:00 remain, and Exit does not bring the solve back.
void SolvedLogTest::panelsCountAWaitingSolve() {
    PlayRun r;
    QVERIFY(r.start());
    MainWindow& w = r.w();
    writeLevelRecord(r, 7, stats(2, 10, 0, 240, 300));
    openAt(r, 7, 1, 1000);
    const QStringList counted = {"Level Best Time: 03:20", "Level Average Time: 04:27"};
    {
        BlockedLevelLog blocked(r);
        solveByClicks(r, 1000, 200);
        QCOMPARE(timePanels(w), counted);
        w.mnuLevelNr_Click(3);
        QCOMPARE(timePanels(w), kUnreadPanels);  // Hard's record was never read
        w.mnuLevelNr_Click(7);
        QCOMPARE(timePanels(w), counted);
        openAt(r, 7, 1, 2000);
        QCOMPARE(w.panelText(3), QString("Time to Beat: 03:20"));
        QCOMPARE(timePanels(w), counted);
    }
    r.ui.clear();
    w.mnuEraseSudokuTime_Click();
    QVERIFY2(r.ui.messages().empty(), qPrintable(r.messageTexts().join('\n')));
    LevelRecord expected = stats(2, 10, 0, 200, 300);
    expected.LastNumber = 1;
    QCOMPARE(levelAt(r, 7), expected);
    QCOMPARE(timePanels(w), QStringList({"Level Best Time: 03:20", "Level Average Time: 05:00"}));
    exitAskingOnlyToQuit(r);
    QCOMPARE(levelAt(r, 7), expected);
}

// Hard 1, 2 and 3 have times to beat of 3:20, 4:10 and 6:06, and Hard those three solves
// (13:36 in all, best 3:20, average 4:32). Erase Time > Current Sudoku at Hard 2 takes out
// its 4:10 alone: Hard 2 has no time to beat, Hard keeps two solves of 9:26 in all (average
// 4:43) and its best, and Hard 1, 3 and 4 are byte for byte as they were.
void SolvedLogTest::eraseSudokuTimeTakesOutItsOwnSolveAlone() {
    PlayRun r;
    QVERIFY(r.start());
    MainWindow& w = r.w();
    setTimeToBeat(r, 3, 1, 3, 20);
    setTimeToBeat(r, 3, 2, 4, 10);
    setTimeToBeat(r, 3, 3, 6, 6);
    writeLevelRecord(r, 3, stats(3, 13, 36, 200, 272));
    openAt(r, 3, 2, 1000);
    QCOMPARE(QStringList({w.panelText(3), w.panelText(4), w.panelText(5)}),
             QStringList({"Time to Beat: 04:10", "Level Best Time: 03:20", "Level Average Time: 04:32"}));
    const QString hardPath = r.dataPath + collectionFileName(3);
    QByteArray hardAfter = readAll(hardPath);
    QCOMPARE(hardAfter.size(), Run::records(3) * PuzzleRecord::kSize);
    hardAfter.replace(PuzzleRecord::kSize + PuzzleRecord::kBestTimeAt, 4, QByteArray(4, '\0'));
    const LevelRecord before = levelAt(r, 3);
    r.ui.clear();
    w.action("mnuEraseSudokuTime")->trigger();
    QVERIFY2(r.ui.messages().empty(), qPrintable(r.messageTexts().join('\n')));
    const QByteArray hard = readAll(hardPath);
    QCOMPARE(hard.size(), hardAfter.size());
    for (int n = 1; n <= Run::records(3); ++n)
        QVERIFY2(hard.mid((n - 1) * PuzzleRecord::kSize, PuzzleRecord::kSize) ==
                     hardAfter.mid((n - 1) * PuzzleRecord::kSize, PuzzleRecord::kSize),
                 qPrintable(QString("Hard %1").arg(n)));
    QCOMPARE(levelAt(r, 3), stats(2, 9, 26, 200, 283, before.LastNumber, before.SavedFlag));
    QCOMPARE(QStringList({w.panelText(3), w.panelText(4), w.panelText(5)}),
             QStringList({"Time to Beat: 00:00", "Level Best Time: 03:20", "Level Average Time: 04:43"}));
}

// A game of a single move is a game in progress: Exit and the window's close save it, and
// the next start offers it.
void SolvedLogTest::oneMoveIsSavedOnTheWayOut_data() {
    QTest::addColumn<bool>("byExit");
    QTest::newRow("Exit") << true;
    QTest::newRow("closing") << false;
}

void SolvedLogTest::oneMoveIsSavedOnTheWayOut() {
    QFETCH(bool, byExit);
    PlayRun r;
    QVERIFY(r.start());
    MainWindow& w = r.w();
    openAt(r, 4, 2, 1000);
    makeMoves(w, 1);
    r.ui.answers = {MsgAnswer::Yes};
    leaveBy(w, byExit);
    QVERIFY(w.ended());
    QCOMPARE(slotAt(r, 4, 2).SavedStepCount, 1);
    QCOMPARE(levelAt(r, 4).LastNumber, 2);
    QCOMPARE(levelAt(r, 4).SavedFlag, -1);
    startOffers(r, 2, 1);
}

// A game of a single move is a game in progress for Make and Scan too: Hard 2 with one
// digit placed is saved before Make clears the board or the scan opens Hard 1, and the
// level log names it as the game to continue.
void SolvedLogTest::oneMoveIsSavedBeforeMakeAndScan_data() {
    QTest::addColumn<bool>("make");
    QTest::newRow("Make") << true;
    QTest::newRow("Scan") << false;
}

void SolvedLogTest::oneMoveIsSavedBeforeMakeAndScan() {
    QFETCH(bool, make);
    PlayRun r;
    writeCollection(r, 3, {kEasy, kMedium});
    QVERIFY(r.start());
    MainWindow& w = r.w();
    openAt(r, 3, 2, 1000);
    int cell = 0;
    while (w.board().CellValues[size_t(cell)] != 0) ++cell;
    const uint8_t digit = w.game().puzzle.Solution[size_t(cell)];
    w.board().placeDigitRecorded(digit, cell);
    QCOMPARE(w.board().history.StepNumber, 1);
    r.ui.clear();
    if (make) {
        w.mnuSudokuMake_Click();
        QVERIFY(w.game().MakeMode);
    } else {
        r.ui.inputs = {"1", "1"};
        w.mnuSolveScan_Click();
        QCOMPARE(w.game().SudokuNumber, 1);
    }
    QVERIFY2(r.ui.messages().empty(), qPrintable(r.messageTexts().join('\n')));
    const ProgressRecord slot = slotAt(r, 3, 2);
    QCOMPARE(slot.SavedStepCount, 1);
    QCOMPARE(slot.SavedCell[0], cell);
    QCOMPARE(slot.CellValues[size_t(cell)], digit);
    QCOMPARE(levelAt(r, 3).LastNumber, 2);
    QCOMPARE(levelAt(r, 3).SavedFlag, -1);
}

// Hard's sudoku 2 has a saved game; a scan over 1..2 leaves sudoku 2 on the board untouched
// (pencilmarks off), and the player solves it by hand while the level log refuses. The scan's
// sudoku is not the player's game: once the log is back, Exit writes the solve but keeps the
// saved game of sudoku 2, which the next start offers.
void SolvedLogTest::scansSudokuSolvedByHandKeepsTheSavedGame() {
    PlayRun r;
    writeCollection(r, 3, {kEasy, kMedium});
    QVERIFY(r.start());
    MainWindow& w = r.w();
    settings().options.PencilmarksOff = true;
    const ProgressRecord saved = saveGame(r, 3, 2);
    QCOMPARE(saved.SavedStepCount, 3);
    r.ui.inputs = {"1", "2"};
    r.ui.time = 2000;
    w.mnuSolveScan_Click();
    QCOMPARE(w.game().SudokuNumber, 2);
    QVERIFY(!w.board().AutoSolveUsed);
    {
        BlockedLevelLog blocked(r);
        solveByClicks(r, 2000, 100);
    }
    QCOMPARE(w.game().levelRecord.SolveCount, 1);
    exitAskingOnlyToQuit(r);
    QCOMPARE(slotAt(r, 3, 2), saved);
    QCOMPARE(levelAt(r, 3).SolveCount, 1);
    QCOMPARE(levelAt(r, 3).LastNumber, 2);
    QCOMPARE(levelAt(r, 3).SavedFlag, -1);

    startOffers(r, 2, 3);
}

// Kamikaze 4 has a saved game; Kamikaze 3 is solved while the level log refuses, so its slot
// waits to be emptied. With the log back, Check and Import removes record 2 (a duplicate of
// record 7): the saved game moves to 3 and the solved sudoku to 2. Exit empties slot 2, the
// solved sudoku's, and keeps the saved game, which the next start offers.
void SolvedLogTest::waitingSlotsFollowTheirSudokus() {
    PlayRun r;
    shipKamikazeWithADuplicate(r);
    QVERIFY(r.start());
    const ProgressRecord saved = saveGame(r, 6, 4);
    openAt(r, 6, 3, 2000);
    {
        BlockedLevelLog blocked(r);
        solveByClicks(r, 2000, 100);
    }
    removeKamikazeDuplicates(r);
    QCOMPARE(slotAt(r, 6, 3), saved);

    exitAskingOnlyToQuit(r);
    QCOMPARE(slotAt(r, 6, 3), saved);
    QCOMPARE(levelAt(r, 6).SolveCount, 1);
    QCOMPARE(levelAt(r, 6).LastNumber, 3);
    QCOMPARE(levelAt(r, 6).SavedFlag, -1);

    startOffers(r, 3, 3);
}

// Exit or closing while the level log still cannot take the statistics of a saved game's
// solve: the failure is said, and the player is asked whether to quit all the same. The
// solved game stays in its slot, which the log still names: No keeps the program and what
// waits, and a later way out, once the log can be written, writes it; Yes quits, and the next
// start offers the solved game again.
void SolvedLogTest::statisticsThatCannotBeWrittenOnTheWayOut_data() { wayOutRows(); }

void SolvedLogTest::statisticsThatCannotBeWrittenOnTheWayOut() {
    QFETCH(bool, byExit);
    QFETCH(bool, quitAnyway);
    PlayRun r;
    QVERIFY(r.start());
    MainWindow& w = r.w();
    const ProgressRecord saved = saveGame(r, 6, 1);
    BlockedLevelLog blocked(r);
    solveByClicks(r, 1000, 150);
    const auto quit = [&] { leaveBy(w, byExit); };
    r.ui.clear();
    r.ui.answers = {MsgAnswer::Yes, MsgAnswer::Ok, quitAnyway ? MsgAnswer::Yes : MsgAnswer::No};
    quit();
    QCOMPARE(r.messageTexts(), QStringList({kQuit, kWriteError, kQuitWithoutStatistics}));
    QCOMPARE(r.ui.messages()[2].buttons, MsgButtons::YesNo);
    QCOMPARE(w.ended(), quitAnyway);
    QCOMPARE(slotAt(r, 6, 1), saved);
    if (quitAnyway) {
        blocked.unblock();
        r.ui.answers = {MsgAnswer::No};
        QVERIFY(r.start());
        QVERIFY(offered(r));
        QCOMPARE(levelAt(r, 6).SolveCount, 0);
        return;
    }
    QVERIFY(w.isVisible());
    QCOMPARE(timePanels(w), QStringList({"Level Best Time: 02:30", "Level Average Time: 02:30"}));

    blocked.unblock();
    r.ui.clear();
    r.ui.answers = {MsgAnswer::Yes};
    quit();
    QVERIFY(w.ended());
    QCOMPARE(r.messageTexts(), QStringList({kQuit}));
    QCOMPARE(levelAt(r, 6).SolveCount, 1);
    QCOMPARE(levelAt(r, 6).SavedFlag, 0);
    QCOMPARE(slotAt(r, 6, 1).SavedStepCount, 0);
}

// The window closed while a scan runs waits for the scan to stop, then ends the scan's
// auto-solved sudoku as Exit does. When a write fails on that way out and the player
// chooses to stay, the next close asks again whether to quit.
void SolvedLogTest::closeAfterAScanAsksAgainOnceRefused() {
    PlayRun r;
    writeCollection(r, 2, {kEasy, kMedium, kHard, kEasy});
    QVERIFY(r.start());
    MainWindow& w = r.w();
    BlockedLevelLog blocked(r);
    openAt(r, 2, 1, 1000);
    solveByClicks(r, 1000, 150);
    r.ui.clear();
    bool closed = false;
    r.ui.onYield = [&] {
        if (textHint(w) != kSolvedText || closed) return;
        closed = true;
        r.ui.answers = {MsgAnswer::Yes, MsgAnswer::Ok, MsgAnswer::No};
        QVERIFY(!w.close());  // the window waits for the scan to stop
    };
    r.ui.inputs = {"2", "4"};
    w.action("mnuSolveScan")->trigger();
    r.ui.onYield = nullptr;
    QVERIFY(closed);
    // The scan's first sudoku already tried the level log once, and said so once.
    // The way out says its refused write once, then asks.
    QTRY_COMPARE(r.ui.messages().size(), size_t(4));
    QCOMPARE(r.messageTexts(), QStringList({kWriteError, kQuit, kWriteError, kQuitWithoutStatistics}));
    QVERIFY(!w.ended());
    QCOMPARE(w.game().SudokuNumber, 2);

    r.ui.clear();
    r.ui.answers = {MsgAnswer::No};
    QVERIFY(!w.close());
    QCOMPARE(r.messageTexts(), QStringList({kQuit}));
    QVERIFY(!w.ended());

    blocked.unblock();
    r.ui.clear();
    r.ui.answers = {MsgAnswer::Yes};
    QVERIFY(w.close());
    QCOMPARE(r.messageTexts(), QStringList({kQuit}));
    QCOMPARE(levelAt(r, 2).SolveCount, 1);
}

// A level record of the level log that is damaged (its saved-game flag neither 0 nor -1)
// counts as empty; the next timed solve writes a whole, valid record that counts it, and
// the next start reads it.
void SolvedLogTest::damagedLevelRecordIsRewrittenWhole() {
    PlayRun r;
    QVERIFY(r.start());
    LevelRecord damaged = stats(4, 20, 0, 240, 300);
    damaged.LastNumber = 3;
    damaged.SavedFlag = 5;
    QVERIFY(!damaged.valid());
    QVERIFY(LevelLogFile((r.dataPath + files::kLevelLog).toStdString()).write(6, damaged));
    openAt(r, 6, 1, 1000);
    QCOMPARE(timePanels(r.w()), QStringList({"Level Best Time: 00:00", "Level Average Time: 00:00"}));
    solveByClicks(r, 1000, 150);
    LevelRecord expected = stats(1, 2, 30, 150, 150);
    expected.LastNumber = 1;
    QCOMPARE(levelAt(r, 6), expected);

    QVERIFY(r.start());
    r.w().mnuLevelNr_Click(6);
    QCOMPARE(timePanels(r.w()), QStringList({"Level Best Time: 02:30", "Level Average Time: 02:30"}));
}

// Hard 1 and Hard 2 solved in 0:12 and 0:13; at the next start the level log cannot be read.
// Nothing is shown as the level's figures and no game is offered. The log is back before
// Hard 3 is solved in 0:20 (Next goes on after Hard 2 once the log reads), or only after
// Hard 1 is solved again in 0:20 (Next cannot know where the player was and opens nothing,
// saying so; the player opens Hard 1, the solve waits, and no level best is announced
// against a record that was not read). Either way the log then counts all three solves.
void SolvedLogTest::statisticsOutliveAnUnreadableLog_data() {
    QTest::addColumn<bool>("unreadableAtTheSolve");
    QTest::newRow("log back before the solve") << false;
    QTest::newRow("log unreadable at the solve") << true;
}

void SolvedLogTest::statisticsOutliveAnUnreadableLog() {
    QFETCH(bool, unreadableAtTheSolve);
    PlayRun r;
    QVERIFY(r.start());
    openAt(r, 3, 1, 1000);
    solveByClicks(r, 1000, 12);
    openAt(r, 3, 2, 2000);
    solveByClicks(r, 2000, 13);
    exitAskingOnlyToQuit(r);
    QCOMPARE(levelAt(r, 3).SolveCount, 2);

    LevelRecord expected = stats(3, 0, 45, 12, 15);
    {
        BlockedLevelLog blocked(r);
        r.ui.time = 5000;
        QVERIFY(r.start());
        MainWindow& w = r.w();
        QCOMPARE(w.panelText(1), QString("Level: Hard"));
        QCOMPARE(timePanels(w), kUnreadPanels);
        QVERIFY(!offered(r));
        if (!unreadableAtTheSolve) blocked.unblock();
        r.ui.clear();
        w.mnuSudokuNext_Click();
        expected.LastNumber = unreadableAtTheSolve ? 1 : 3;
        if (unreadableAtTheSolve) {
            QCOMPARE(r.messageTexts(), QStringList({kNextUnknown.arg(r.dataPath + files::kLevelLog)}));
            QCOMPARE(w.game().SudokuNumber, 0);
            r.ui.clear();
            openSudoku(w, r.ui, 1);
        }
        QCOMPARE(w.game().SudokuNumber, expected.LastNumber);
        solveByClicks(r, 5000, 20);
        if (unreadableAtTheSolve) {
            QCOMPARE(r.messageTexts(), QStringList({kWriteError}));
            QCOMPARE(timePanels(w), kUnreadPanels);
        } else {
            QCOMPARE(r.messageTexts(), QStringList({"New best time for this Sudoku!!! | Congratulations"}));
            QCOMPARE(levelAt(r, 3), expected);
            QCOMPARE(timePanels(w), QStringList({"Level Best Time: 00:12", "Level Average Time: 00:15"}));
        }
    }
    exitAskingOnlyToQuit(r);
    QCOMPARE(levelAt(r, 3), expected);
    QVERIFY(r.start());
    QCOMPARE(timePanels(r.w()), QStringList({"Level Best Time: 00:12", "Level Average Time: 00:15"}));
}

// Insane's level best of 1:00 is on disk, but the level log cannot be read at the start nor
// when Insane 2 is opened; it is back before Insane 2 is solved in 3:00. The solve is
// tested against the record the log holds then: no new level best is announced for a solve
// three times slower than it, and the log keeps the best of 1:00.
void SolvedLogTest::levelBestIsTestedAgainstTheLogOnceItIsBack() {
    PlayRun r;
    QVERIFY(r.start());
    writeLevelRecord(r, 5, stats(2, 5, 0, 60, 150));
    openWhileTheLogIsUnreadable(r, 5, 2);
    r.ui.clear();
    solveByClicks(r, 1000, 180);
    QCOMPARE(r.messageTexts(), QStringList({"New best time for this Sudoku!!! | Congratulations"}));
    LevelRecord expected = stats(3, 8, 0, 60, 160);
    expected.LastNumber = 2;
    QCOMPARE(levelAt(r, 5), expected);
}

// Crazy 4 with three moves while the level log cannot be read, so its save is refused: a
// command that leaves the game says so once and asks. No keeps the game on the board and
// changes nothing else (the log back, Exit saves it and the next start offers it); Yes goes
// on without it.
void SolvedLogTest::refusedSaveIsLeftOnlyWithThePlayersWord_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("goOn");
    for (const char* c : {"mnuSudokuNext", "mnuSudokuOpen", "mnuSudokuMake", "mnuSolveScan"})
        QTest::addRow("%s, stay", c) << c << false;
    QTest::newRow("mnuSudokuNext, go on") << "mnuSudokuNext" << true;
    QTest::newRow("mnuSudokuOpen, go on") << "mnuSudokuOpen" << true;
    QTest::newRow("mnuSolveScan, go on") << "mnuSolveScan" << true;
}

void SolvedLogTest::refusedSaveIsLeftOnlyWithThePlayersWord() {
    QFETCH(QString, command);
    QFETCH(bool, goOn);
    PlayRun r;
    QVERIFY(r.start());
    MainWindow& w = r.w();
    openAt(r, 4, 4, 1000);
    makeMoves(w, 3);
    {
        BlockedLevelLog blocked(r);
        r.ui.clear();
        r.ui.answers = {MsgAnswer::Ok, goOn ? MsgAnswer::Yes : MsgAnswer::No};
        r.ui.inputs = {"2", "2"};
        w.action(command)->trigger();
        QCOMPARE(r.messageTexts().mid(0, 2), QStringList({kWriteError, kNotSaved}));
        QCOMPARE(r.ui.messages()[1].buttons, MsgButtons::YesNo);
        if (goOn) {
            QCOMPARE(r.messageTexts().count(kNotSaved), 1);  // asked once, a scan's sudokus included
            QCOMPARE(w.game().SudokuNumber, command == "mnuSudokuNext" ? 5 : 2);
            if (command != "mnuSolveScan") QCOMPARE(w.board().history.StepNumber, 0);
        } else {
            QCOMPARE(r.ui.messages().size(), size_t(2));
            QCOMPARE(r.ui.inputs.size(), size_t(2));  // nothing more was asked
            QCOMPARE(w.game().SudokuNumber, 4);
            QVERIFY(!w.game().SudokuSolved && !w.game().MakeMode && !w.board().ScanBusy);
            QCOMPARE(w.board().history.StepNumber, 3);
            QVERIFY(w.action("mnuSolveScan")->isEnabled());
        }
    }
    QCOMPARE(slotAt(r, 4, 4).SavedStepCount, 0);
    exitAskingOnlyToQuit(r);
    if (goOn) {
        QVERIFY(r.start());
        QVERIFY(!offered(r));
    } else {
        startOffers(r, 4, 3);
    }
}

// Easy's record of the level log can be written, Medium's cannot (a file size limit at its
// offset), and a 2:30 solve of Medium 1 (time to beat 2:00) waits. Erase All erases Easy and
// stops at Medium with one box; the panels show what is counted - Medium 1's time to beat as
// its collection holds it, and Medium's two solves.
void SolvedLogTest::stoppedEraseShowsWhatIsCounted() {
    PlayRun r;
    QVERIFY(r.start());
    MainWindow& w = r.w();
    setTimeToBeat(r, 2, 1, 2, 0);
    writeLevelRecord(r, 1, stats(1, 1, 0, 60, 60));
    writeLevelRecord(r, 2, stats(1, 2, 0, 120, 120));
    openAt(r, 2, 1, 1000);
    const QStringList counted = {"Level Best Time: 02:00", "Level Average Time: 02:15"};
    {
        FileSizeLimit refused(LevelRecord::kSize);
        solveByClicks(r, 1000, 150);
        QCOMPARE(timePanels(w), counted);
        r.ui.clear();
        w.action("mnuEraseAllTime")->trigger();
    }
    QCOMPARE(r.messageTexts(), QStringList({kWriteError}));
    QCOMPARE(levelAt(r, 1), LevelRecord{});
    QCOMPARE(levelAt(r, 2), stats(1, 2, 0, 120, 120));
    QCOMPARE(w.panelText(3), QString("Time to Beat: 02:00"));
    QCOMPARE(timePanels(w), counted);
}

// Erase All while the level log cannot be read: Easy's record, the first, is refused, so the
// erase stops there with one box, and Easy 1 keeps its time to beat of 2:00 - no time is
// erased while the statistics that count it stay.
void SolvedLogTest::eraseAllRefusedByAnUnreadableLogKeepsTheTimes() {
    PlayRun r;
    QVERIFY(r.start());
    setTimeToBeat(r, 1, 1, 2, 0);
    writeLevelRecord(r, 1, stats(1, 2, 0, 120, 120));
    {
        BlockedLevelLog blocked(r);
        r.ui.clear();
        r.w().mnuEraseAllTime_Click();
    }
    QCOMPARE(r.messageTexts(), QStringList({kWriteError}));
    PuzzleRecord easy;
    QVERIFY(PuzzleFile((r.dataPath + collectionFileName(1)).toStdString()).read(1, easy));
    QCOMPARE(easy.BestMinutes * 60 + easy.BestSeconds, 120);
    QCOMPARE(levelAt(r, 1), stats(1, 2, 0, 120, 120));
}

// Outlaw 1 has a time to beat of 4:00 and the level four solves; the level log can be read
// but Outlaw's record cannot be written (a file size limit below its offset, above Outlaw 1's
// record in the collection). Erase Level Time says so once and changes nothing: not the
// log, not the collection's times, not the panels.
void SolvedLogTest::eraseLevelTimeRefusedByTheLogChangesNothing() {
    PlayRun r;
    QVERIFY(r.start());
    MainWindow& w = r.w();
    setTimeToBeat(r, 9, 1, 4, 0);
    writeLevelRecord(r, 9, stats(4, 20, 0, 240, 300));
    openAt(r, 9, 1, 1000);
    const QStringList panels = {w.panelText(3), w.panelText(4), w.panelText(5)};
    QCOMPARE(panels, QStringList({"Time to Beat: 04:00", "Level Best Time: 04:00", "Level Average Time: 05:00"}));
    const auto before = dataFiles(r);
    r.ui.clear();
    {
        FileSizeLimit refused(8 * LevelRecord::kSize - 8);
        w.action("mnuEraseLevelTime")->trigger();
    }
    QCOMPARE(r.messageTexts(), QStringList({kWriteError}));
    QVERIFY(dataFiles(r) == before);
    QCOMPARE(QStringList({w.panelText(3), w.panelText(4), w.panelText(5)}), panels);
}

// Easy 1, Hard 1 and Crazy 1 have times to beat and Easy, Medium, Hard and Crazy statistics;
// the player is at Hard 1 when Hard's collection cannot be read (a folder in its place). It
// is not taken for a missing collection, which has no times to erase: an erase of Hard 1's
// time, of Hard's or of every level's says so once, and Hard's record of the level log is
// byte for byte as it was. Erase All has erased Easy and Medium before it and stops at Hard:
// Crazy and the levels after it are as they were too. The panels show what they showed.
void SolvedLogTest::eraseRefusedByAnUnreadableCollectionKeepsTheLevel_data() {
    QTest::addColumn<QString>("erase");
    QTest::newRow("Current Sudoku") << "mnuEraseSudokuTime";
    QTest::newRow("Current Level") << "mnuEraseLevelTime";
    QTest::newRow("All Levels") << "mnuEraseAllTime";
}

void SolvedLogTest::eraseRefusedByAnUnreadableCollectionKeepsTheLevel() {
    QFETCH(QString, erase);
    PlayRun r;
    QVERIFY(r.start());
    MainWindow& w = r.w();
    setTimeToBeat(r, 1, 1, 1, 10);
    setTimeToBeat(r, 3, 1, 3, 20);
    setTimeToBeat(r, 4, 1, 6, 0);
    writeLevelRecord(r, 1, stats(1, 1, 10, 70, 70));
    writeLevelRecord(r, 2, stats(1, 2, 20, 140, 140));
    writeLevelRecord(r, 3, stats(2, 8, 0, 200, 240));
    writeLevelRecord(r, 4, stats(1, 6, 0, 360, 360));
    openAt(r, 3, 1, 1000);
    const QStringList panels = {w.panelText(3), w.panelText(4), w.panelText(5)};
    QCOMPARE(panels, QStringList({"Time to Beat: 03:20", "Level Best Time: 03:20", "Level Average Time: 04:00"}));
    const LevelRecord easy = levelAt(r, 1), medium = levelAt(r, 2);
    const auto before = dataFiles(r);
    r.ui.clear();
    {
        BlockedFile blocked(r, collectionFileName(3));
        w.action(erase)->trigger();
    }
    QCOMPARE(r.messageTexts(), QStringList({kWriteError}));
    const auto after = dataFiles(r);
    const int erasedBefore = erase == "mnuEraseAllTime" ? 2 : 0;  // the levels before Hard
    QCOMPARE(after.value(files::kLevelLog).mid(erasedBefore * LevelRecord::kSize),
             before.value(files::kLevelLog).mid(erasedBefore * LevelRecord::kSize));
    for (int level = erasedBefore + 1; level <= 9; ++level)
        for (const QString& name : {collectionFileName(level), saveFileName(level)})
            QVERIFY2(after.value(name) == before.value(name), qPrintable(name));
    if (erasedBefore) {
        QCOMPARE(levelAt(r, 1), stats(0, 0, 0, 0, 0, easy.LastNumber, easy.SavedFlag));
        QCOMPARE(levelAt(r, 2), stats(0, 0, 0, 0, 0, medium.LastNumber, medium.SavedFlag));
        QCOMPARE(r.record(1, 1).BestMinutes * 60 + r.record(1, 1).BestSeconds, 0);
    }
    QCOMPARE(QStringList({w.panelText(3), w.panelText(4), w.panelText(5)}), panels);
}

// A solve waits at Hard and Crazy 4 is in progress while the level log cannot be read: the
// way out says the refused write once, then asks about the game and about the statistics.
void SolvedLogTest::wayOutSaysARefusedWriteOnce_data() {
    QTest::addColumn<bool>("byExit");
    QTest::newRow("Exit") << true;
    QTest::newRow("closing") << false;
}

void SolvedLogTest::wayOutSaysARefusedWriteOnce() {
    QFETCH(bool, byExit);
    PlayRun r;
    QVERIFY(r.start());
    MainWindow& w = r.w();
    openAt(r, 3, 2, 1000);
    BlockedLevelLog blocked(r);
    solveByClicks(r, 1000, 100);
    openAt(r, 4, 4, 2000);
    makeMoves(w, 3);
    r.ui.clear();
    r.ui.answers = {MsgAnswer::Yes, MsgAnswer::Ok, MsgAnswer::Yes, MsgAnswer::Yes};
    leaveBy(w, byExit);
    QCOMPARE(r.messageTexts(),
             QStringList({kQuit, kWriteError,
                          "Your sudoku could not be saved and will be lost. Do you want to quit anyway ? | Quit KVR "
                          "Sudoku",
                          kQuitWithoutStatistics}));
    QVERIFY(w.ended());
}

QTEST_MAIN(SolvedLogTest)
#include "test_solved_log.moc"
