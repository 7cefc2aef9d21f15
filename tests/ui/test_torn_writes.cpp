// Writes cut off part-way, on the real main window with folders of its own: a file size
// limit that falls inside a record (as a full disk, a quota or a limit of the system would)
// refuses a Save, a solve's statistics or an erase of times. The player is told, and the
// files are byte for byte as they were: the saved game is still offered and continued, the
// solve is counted once when the level log can be written again, and a stopped erase leaves
// the level it stopped at as it was.
#include <algorithm>
#include <utility>

#include "level_log_fixture.h"

using namespace kvrtest;

class TornWritesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { isolateUserFolders(home_.path()); }
    void refusedSaveKeepsTheSavedGame_data();
    void refusedSaveKeepsTheSavedGame();
    void refusedSolveIsCountedOnceWritten_data();
    void refusedSolveIsCountedOnceWritten();
    void stoppedEraseAllLeavesItsLevelAsItWas();

private:
    QTemporaryDir home_;
};

namespace {

const QString kQuitWithoutGame =
    "Your sudoku could not be saved and will be lost. Do you want to quit anyway ? | Quit KVR Sudoku";

QString pathOf(const Run& r, const QString& name) { return r.dataPath + name; }

// Moves that change a save slot's first bytes: the solution's digits placed in the first
// empty cells.
void placeDigits(MainWindow& w, int moves) {
    MainBoard& b = w.board();
    const auto& solution = w.game().puzzle.Solution;
    const int target = b.history.StepNumber + moves;
    for (int c = 0; c < 81 && b.history.StepNumber < target; ++c)
        if (b.CellValues[size_t(c)] == 0) b.placeDigitRecorded(solution[size_t(c)], c);
    QCOMPARE(b.history.StepNumber, target);
}

}  // namespace

// Medium 3 (or 2) saved with three moves. The next start runs under a file size limit some
// bytes into the game's slot of Sudoku_Medium.sdl; the player continues the game, places
// three digits and saves, or goes to the next sudoku or opens another one (both save first;
// the player answers No to going on without the game). One box says the write failed, the save
// file is byte for byte as before and the game stays on the board. Then the program is
// killed, or quits anyway after the way out's own refused save; the next start offers the
// game and continues it with its three saved moves.
void TornWritesTest::refusedSaveKeepsTheSavedGame_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("cut");  // bytes into the slot
    QTest::addColumn<bool>("quitAnyway");
    for (const char* command : {"Save", "Next", "Open"}) {
        for (const auto& [number, cut] : {std::pair{3, 40}, std::pair{2, 551}}) {
            for (const bool quitAnyway : {false, true})
                QTest::addRow("%s, %d bytes into slot %d, %s", command, cut, number,
                              quitAnyway ? "quit anyway" : "killed")
                    << command << number << cut << quitAnyway;
        }
    }
}

void TornWritesTest::refusedSaveKeepsTheSavedGame() {
    QFETCH(QString, command);
    QFETCH(int, number);
    QFETCH(int, cut);
    QFETCH(bool, quitAnyway);
    PlayRun r;
    QVERIFY(r.start());
    const ProgressRecord saved = saveGame(r, 2, number);
    QCOMPARE(saved.SavedStepCount, 3);
    QCOMPARE(levelAt(r, 2).LastNumber, number);
    QCOMPARE(levelAt(r, 2).SavedFlag, -1);
    const QString savePath = pathOf(r, saveFileName(2));
    const QByteArray before = readAll(savePath);
    QCOMPARE(before.size(), 3 * ProgressRecord::kSize);
    {
        FileSizeLimit limit(rlim_t((number - 1) * ProgressRecord::kSize + cut));
        r.ui.time = 2000;
        r.ui.answers = {MsgAnswer::Yes};
        QVERIFY(r.start());
        MainWindow& w = r.w();
        QVERIFY(offered(r));
        QCOMPARE(w.game().SudokuNumber, number);
        QCOMPARE(w.board().history.StepNumber, 3);
        placeDigits(w, 3);
        // The slot's bytes up to the limit are among those the save changes.
        QVERIFY(!std::equal(saved.CellValues.begin(), saved.CellValues.begin() + 40, w.board().CellValues.begin()));
        r.ui.clear();
        if (command == "Save") {
            QVERIFY(!w.mnuSudokuSave_Click());
            QCOMPARE(r.messageTexts(), QStringList({kWriteError}));
        } else {
            r.ui.answers = {MsgAnswer::Ok, MsgAnswer::No};
            r.ui.inputs = {"1"};
            w.action(command == "Next" ? "mnuSudokuNext" : "mnuSudokuOpen")->trigger();
            QCOMPARE(r.messageTexts(), QStringList({kWriteError, kNotSaved}));
            QCOMPARE(r.ui.inputs.size(), size_t(1));  // no sudoku number was asked for
        }
        QCOMPARE(readAll(savePath), before);
        QCOMPARE(w.game().SudokuNumber, number);
        QVERIFY(!w.game().SudokuSolved);
        QCOMPARE(w.board().history.StepNumber, 6);
        QCOMPARE(levelAt(r, 2).LastNumber, number);
        QCOMPARE(levelAt(r, 2).SavedFlag, -1);
        if (quitAnyway) {
            r.ui.clear();
            r.ui.answers = {MsgAnswer::Yes, MsgAnswer::Ok, MsgAnswer::Yes};
            w.action("mnuSudokuExit")->trigger();
            QCOMPARE(r.messageTexts(), QStringList({kQuit, kWriteError, kQuitWithoutGame}));
            QVERIFY(w.ended());
            QCOMPARE(readAll(savePath), before);
        }
        r.window.reset();  // killed, or ended
    }
    QCOMPARE(readAll(savePath), before);
    r.ui.answers = {MsgAnswer::Yes};
    startOffers(r, number, 3);
    QVERIFY2(!r.messageTexts().contains("Could not open the last saved sudoku | File error"),
             qPrintable(r.messageTexts().join('\n')));
    QCOMPARE(r.w().board().CellValues, saved.CellValues);
}

// Medium 1 and 2 solved in 2:00 and 3:00. The next start runs under a file size limit 12
// bytes into Medium's record of LevelsLog.ksl, and Medium 3 is solved in 4:00: the player is
// told, and the level log is byte for byte as before (no record counting a part of the
// solve). Once the limit is lifted, the next chance of the same run - Next, or Exit - writes
// the solve: three solves, 9:00 in all, best 2:00, average 3:00, counted once.
void TornWritesTest::refusedSolveIsCountedOnceWritten_data() {
    QTest::addColumn<QString>("chance");
    QTest::newRow("Next") << "Next";
    QTest::newRow("Exit") << "Exit";
}

void TornWritesTest::refusedSolveIsCountedOnceWritten() {
    QFETCH(QString, chance);
    PlayRun r;
    QVERIFY(r.start());
    openAt(r, 2, 1, 1000);
    solveByClicks(r, 1000, 120);
    openAt(r, 2, 2, 2000);
    solveByClicks(r, 2000, 180);
    LevelRecord two = stats(2, 5, 0, 120, 150);
    two.LastNumber = 2;
    QCOMPARE(levelAt(r, 2), two);
    exitAskingOnlyToQuit(r);

    const QString logPath = pathOf(r, files::kLevelLog);
    const QByteArray logBefore = readAll(logPath);
    QVERIFY(logBefore.size() >= 2 * LevelRecord::kSize);
    r.ui.time = 5000;
    QVERIFY(r.start());
    MainWindow& w = r.w();
    QCOMPARE(w.panelText(1), QString("Level: Medium"));
    QVERIFY(!offered(r));
    {
        FileSizeLimit limit(rlim_t(LevelRecord::kSize + 12));
        r.ui.clear();
        w.mnuSudokuNext_Click();
        QCOMPARE(w.game().SudokuNumber, 3);
        solveByClicks(r, 5000, 240);
        QVERIFY2(r.messageTexts().contains(kWriteError), qPrintable(r.messageTexts().join('\n')));
        QCOMPARE(readAll(logPath), logBefore);
    }
    LevelRecord three = stats(3, 9, 0, 120, 180);
    three.LastNumber = 3;
    r.ui.clear();
    if (chance == "Next") {
        w.mnuSudokuNext_Click();
        QVERIFY2(r.ui.messages().empty(), qPrintable(r.messageTexts().join('\n')));
        QCOMPARE(timePanels(w), QStringList({"Level Best Time: 02:00", "Level Average Time: 03:00"}));
        QCOMPARE(levelAt(r, 2), three);
        exitAskingOnlyToQuit(r);
    } else {
        exitAskingOnlyToQuit(r);
    }
    QCOMPARE(levelAt(r, 2), three);
    QVERIFY(r.start());
    QCOMPARE(timePanels(r.w()), QStringList({"Level Best Time: 02:00", "Level Average Time: 03:00"}));
}

// Hard ships 60 sudokus; Easy 1, Medium 2, Hard 1, 2 and 50 and Crazy 1 have times to beat,
// and each of those levels has statistics. The player is at Hard 50 when Options > Erase
// Time > All Levels runs under a file size limit inside Hard 50's time to beat in
// Sudoku_Hard.sds. One box; Easy and Medium are erased, Hard - its record and every time
// to beat, 1 and 2 included - is as it was, the erase went no further (Crazy as it was), and
// the panels show Hard 50's time and Hard's figures as they stand.
void TornWritesTest::stoppedEraseAllLeavesItsLevelAsItWas() {
    PlayRun r;
    writeAll(r.appPath + collectionFileName(3), collectionBytes(60, 30));
    QVERIFY(r.start());
    MainWindow& w = r.w();
    QCOMPARE(PuzzleFile(pathOf(r, collectionFileName(3)).toStdString()).count(), 60);
    setTimeToBeat(r, 1, 1, 1, 10);
    setTimeToBeat(r, 2, 2, 2, 20);
    for (const int n : {1, 2, 50}) setTimeToBeat(r, 3, n, 5, n);
    setTimeToBeat(r, 4, 1, 6, 0);
    writeLevelRecord(r, 1, stats(1, 1, 10, 70, 70));
    writeLevelRecord(r, 2, stats(1, 2, 20, 140, 140));
    LevelRecord hard = stats(3, 15, 53, 301, 317);
    hard.LastNumber = 50;
    writeLevelRecord(r, 3, hard);
    writeLevelRecord(r, 4, stats(1, 6, 0, 360, 360));
    openAt(r, 3, 50, 1000);
    const QStringList panels = {w.panelText(3), w.panelText(4), w.panelText(5)};
    QCOMPARE(panels, QStringList({"Time to Beat: 05:50", "Level Best Time: 05:01", "Level Average Time: 05:17"}));
    const auto before = dataFiles(r);
    r.ui.clear();
    {
        // One byte into the time to beat (the record's last four bytes).
        FileSizeLimit limit(rlim_t(49 * PuzzleRecord::kSize + PuzzleRecord::kSize - 4 + 1));
        w.action("mnuEraseAllTime")->trigger();
    }
    QCOMPARE(r.messageTexts(), QStringList({kWriteError}));
    QCOMPARE(levelAt(r, 1), LevelRecord{});
    QCOMPARE(levelAt(r, 2), LevelRecord{});
    PuzzleRecord p;
    QVERIFY(PuzzleFile(pathOf(r, collectionFileName(1)).toStdString()).read(1, p));
    QCOMPARE(p.BestMinutes * 60 + p.BestSeconds, 0);
    QVERIFY(PuzzleFile(pathOf(r, collectionFileName(2)).toStdString()).read(2, p));
    QCOMPARE(p.BestMinutes * 60 + p.BestSeconds, 0);

    QCOMPARE(levelAt(r, 3), hard);
    const PuzzleFile hardCollection(pathOf(r, collectionFileName(3)).toStdString());
    for (const int n : {1, 2, 50}) {
        QVERIFY(hardCollection.read(n, p));
        QCOMPARE(p.BestMinutes, 5);
        QCOMPARE(p.BestSeconds, n);
    }
    const auto after = dataFiles(r);
    for (const QString& name : {collectionFileName(3), collectionFileName(4), saveFileName(3)})
        QVERIFY2(after.value(name) == before.value(name), qPrintable(name));
    QCOMPARE(levelAt(r, 4), stats(1, 6, 0, 360, 360));
    QCOMPARE(QStringList({w.panelText(3), w.panelText(4), w.panelText(5)}), panels);
}

QTEST_MAIN(TornWritesTest)
#include "test_torn_writes.moc"
