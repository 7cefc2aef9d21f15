// What a game's end leaves waiting for the level log, on the real main window with folders
// of its own: it is booked at the game's level whatever the Level menu shows, a game saved
// again after it keeps its slot, its slot follows its sudoku through Check and Import (and
// empties no other slot once the sudoku left the level), every later write takes the
// waiting records of all levels, and one refused write is told once per command.
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include "core/check_board.h"
#include "level_log_fixture.h"
#include "solver/ladders.h"
#include "test_autosolve_fixture.h"

using namespace kvrtest;

namespace {

const QString kUnsolvable =
    "The Sudoku you've made can't be solved by the logic of KVR Sudoku.\n\rClick [Abort] to discard this sudoku.\n\r"
    "Click [Retry] to make changes to this sudoku.\n\rClick [Ignore] to assign this sudoku to the Outlaw level. | "
    "Sudoku unsolveable by KVR Sudoku";
const QString kLevelChanged =
    "Statusbar will be updated after completion of the current sudoku | Changed level";
// Made with Make, this sudoku is filed at Outlaw when the player answers Ignore.
const char* const kOutlawMade = kTwoGuesses;

// Make, the sudoku typed into the make box, and Validate answered with Ignore: it is filed
// at Outlaw.
void fileMadeAtOutlaw(Run& r) {
    r.w().mnuSudokuMake_Click();
    r.w().boardView().makeBox()->setText(kOutlawMade);
    r.ui.answers = {MsgAnswer::Ignore};
    r.w().mnuSudokuValidate_Click();
    QCOMPARE(r.w().game().LevelNumber, 9);
    QCOMPARE(r.w().game().SudokuNumber, Run::records(9) + 1);
}

// The first `count` sudokus of the shared test list that Check and Import's ladder rates at
// `level`.
std::vector<PuzzleRecord> ratedAt(int level, int count) {
    const TechniqueSettings techniques = settings().Techniques;
    QFile list(KVR_DATA_DIR "/random-2000.txt");
    if (!list.open(QIODevice::ReadOnly)) qFatal("test data missing");
    std::vector<PuzzleRecord> out;
    while (!list.atEnd() && int(out.size()) < count) {
        const QByteArray line = list.readLine().trimmed().left(81);
        if (line.size() < 81) continue;
        CheckBoard b;
        for (int i = 0; i < 81; ++i) b.CheckRecord.Givens[size_t(i)] = line[i] == '.' ? 0 : uint8_t(line[i] - '0');
        b.SetupCandidates();
        if (SolveSudoku(b, techniques) && b.CheckRatedLevel == level) out.push_back(puzzleRecord(line.constData()));
    }
    return out;
}

int checkerRating(const PuzzleRecord& p) {
    CheckBoard b;
    b.CheckRecord.Givens = p.Givens;
    b.SetupCandidates();
    return SolveSudoku(b, settings().Techniques) ? b.CheckRatedLevel : 0;
}

// Sudoku > Check and Import, then Check All on `level` and Close; returns the checker's boxes
// (none when the checker did not open).
QStringList checkAllOf(Run& r, int level) {
    QStringList shown;
    QTimer::singleShot(0, [&] {
        auto* checker = qobject_cast<CheckerWindow*>(QApplication::activeModalWidget());
        QVERIFY(checker);
        r.ui.clear();
        r.ui.inputs = {"1"};
        checker->findChild<QPushButton*>(QStringLiteral("Command1(%1)").arg(level))->click();
        checker->findChild<QPushButton*>("CommandCheckAll")->click();
        shown = r.messageTexts();
        checker->findChild<QPushButton*>("CommandClose")->click();
    });
    r.w().action("mnuSudokuCheck")->trigger();
    return shown;
}

}  // namespace

class WaitingWritesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { isolateUserFolders(home_.path()); }
    void endedGameIsBookedAtItsOwnLevel();
    void gameSavedAfterAWaitingSolveKeepsItsSlot();
    void waitingSlotFollowsItsSudokuFromAnotherLevel();
    void sudokuThatLeftTheLevelEmptiesNoOtherSlot();
    void oneRefusedWriteIsToldOnce_data();
    void oneRefusedWriteIsToldOnce();
    void laterWritesTakeAnotherLevelsWaitingSolve_data();
    void laterWritesTakeAnotherLevelsWaitingSolve();

private:
    QTemporaryDir home_;
};

// Hard 2 and Easy 2 have saved games; Hard 2 is continued, the player checks Easy in the
// Level menu during it (the level changes only once the game is over) and solves it in
// 2:20. The solve is Hard's: Hard's record counts it and names no game, Hard's slot 2 is
// empty; Easy's record and save slots are as they were, and Next, now at Easy, offers
// Easy's saved game.
void WaitingWritesTest::endedGameIsBookedAtItsOwnLevel() {
    PlayRun r;
    QVERIFY(r.start());
    writeLevelRecord(r, 3, stats(2, 10, 0, 240, 300));
    saveGame(r, 1, 2);
    saveGame(r, 3, 2);
    const LevelRecord easy = levelAt(r, 1);
    QCOMPARE(easy.LastNumber, 2);
    QCOMPARE(easy.SavedFlag, -1);
    const QByteArray easySlots = readAll(r.dataPath + saveFileName(1));

    r.ui.time = 2000;
    QVERIFY(r.start());
    MainWindow& w = r.w();
    QVERIFY(offered(r));
    QCOMPARE(w.game().LevelNumber, 3);
    QCOMPARE(w.game().SudokuNumber, 2);
    r.ui.clear();
    w.mnuLevelNr_Click(1);
    QCOMPARE(r.messageTexts(), QStringList({kLevelChanged}));
    QCOMPARE(w.game().MenuLevel, 1);
    solveByClicks(r, 2000, 100);
    QVERIFY(!r.messageTexts().contains(kWriteError));

    LevelRecord hard = stats(3, 12, 20, 140, 247);
    hard.LastNumber = 2;
    QCOMPARE(levelAt(r, 3), hard);
    QCOMPARE(slotAt(r, 3, 2).SavedStepCount, 0);
    QCOMPARE(levelAt(r, 1), easy);
    QVERIFY(readAll(r.dataPath + saveFileName(1)) == easySlots);

    r.ui.clear();
    w.mnuSudokuNext_Click();
    QVERIFY(offered(r));
    QCOMPARE(w.game().LevelNumber, 1);
    QCOMPARE(w.game().SudokuNumber, 2);
    QCOMPARE(w.board().history.StepNumber, 3);
}

// Crazy 3's saved game is continued and solved while the level log refuses, so its slot
// waits to be emptied; the player opens Crazy 3 again and makes two moves, still refused.
// With the log back, Save writes the solve and this new game, whose slot is not emptied
// for the solve that waited: the next start offers Crazy 3 with its two moves.
void WaitingWritesTest::gameSavedAfterAWaitingSolveKeepsItsSlot() {
    PlayRun r;
    QVERIFY(r.start());
    saveGame(r, 4, 3);
    r.ui.time = 2000;
    QVERIFY(r.start());
    MainWindow& w = r.w();
    QVERIFY(offered(r));
    QCOMPARE(w.game().SudokuNumber, 3);
    {
        BlockedLevelLog blocked(r);
        solveByClicks(r, 2000, 100);
        openAt(r, 4, 3, 3000);
        makeMoves(w, 2);
    }
    r.ui.clear();
    QVERIFY(w.mnuSudokuSave_Click());
    QVERIFY2(r.ui.messages().empty(), qPrintable(r.messageTexts().join('\n')));
    LevelRecord expected = stats(1, 2, 20, 140, 140);
    expected.LastNumber = 3;
    expected.SavedFlag = -1;
    QCOMPARE(levelAt(r, 4), expected);
    QCOMPARE(slotAt(r, 4, 3).SavedStepCount, 2);

    QVERIFY(r.start());
    QVERIFY(offered(r));
    QCOMPARE(r.w().game().SudokuNumber, 3);
    QCOMPARE(r.w().board().history.StepNumber, 2);
}

// Kamikaze 3 and 4 have saved games, 4 the later one (the level log names it). Kamikaze 3
// is opened afresh and solved while the log refuses: its slot, with the older game, waits
// to be emptied. The player goes to Hard, still refused, and with the log back Check and
// Import removes Kamikaze's record 2 (a duplicate of 7): the solved sudoku is now 2, the
// saved game 3. Exit empties slot 2 and keeps the saved game, which Kamikaze offers at the
// next start.
void WaitingWritesTest::waitingSlotFollowsItsSudokuFromAnotherLevel() {
    PlayRun r;
    shipKamikazeWithADuplicate(r);
    QVERIFY(r.start());
    MainWindow& w = r.w();
    const ProgressRecord older = saveGame(r, 6, 3);
    const ProgressRecord saved = saveGame(r, 6, 4);
    QCOMPARE(levelAt(r, 6).LastNumber, 4);
    openAt(r, 6, 3, 2000);
    QCOMPARE(w.board().history.StepNumber, 0);
    {
        BlockedLevelLog blocked(r);
        solveByClicks(r, 2000, 100);
        r.ui.clear();
        w.mnuLevelNr_Click(3);
        QCOMPARE(r.messageTexts(), QStringList({kWriteError}));
        QCOMPARE(w.game().LevelNumber, 3);
    }
    removeKamikazeDuplicates(r);
    QCOMPARE(slotAt(r, 6, 2), older);
    QCOMPARE(slotAt(r, 6, 3), saved);

    exitAskingOnlyToQuit(r);
    QCOMPARE(slotAt(r, 6, 2).SavedStepCount, 0);
    QCOMPARE(slotAt(r, 6, 3), saved);
    LevelRecord expected = stats(1, 1, 40, 100, 100);
    expected.LastNumber = 3;
    expected.SavedFlag = -1;
    QCOMPARE(levelAt(r, 6), expected);

    QVERIFY(r.start());
    QCOMPARE(r.w().game().LevelNumber, 3);
    r.w().mnuLevelNr_Click(6);
    QVERIFY(offered(r));
    QCOMPARE(r.w().game().SudokuNumber, 3);
    QCOMPARE(r.w().board().history.StepNumber, 3);
}

// Kamikaze holds four sudokus the checker rates at Kamikaze and, at number 3, an easy one.
// Kamikaze 2 and 4 have saved games, 4 the later one. Kamikaze 3 is solved while the level
// log refuses; with the log back, Check All on Kamikaze moves it to Easy and the records
// after it move up: renumbered, the gone record would fall on Kamikaze 2. The waiting solve
// still counts, but empties no slot of Kamikaze: Exit asks only whether to quit, Kamikaze 2
// keeps its game, and the next start offers the later saved game, now Kamikaze 3.
void WaitingWritesTest::sudokuThatLeftTheLevelEmptiesNoOtherSlot() {
    PlayRun r;
    const std::vector<PuzzleRecord> kamikaze = ratedAt(6, 4);
    QCOMPARE(int(kamikaze.size()), 4);
    const PuzzleRecord easy = puzzleRecord(kEasy);
    QCOMPARE(checkerRating(easy), 1);
    QByteArray collection;
    for (const PuzzleRecord& p : {kamikaze[0], kamikaze[1], easy, kamikaze[2], kamikaze[3]}) {
        const auto bytes = p.encode();
        collection.append(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    }
    writeAll(r.appPath + collectionFileName(6), collection);
    QVERIFY(r.start());
    const ProgressRecord second = saveGame(r, 6, 2);
    const ProgressRecord saved = saveGame(r, 6, 4);
    openAt(r, 6, 3, 2000);
    {
        BlockedLevelLog blocked(r);
        solveByClicks(r, 2000, 100);
    }
    const QByteArray easySlots = readAll(r.dataPath + saveFileName(1));

    const QStringList checkerBoxes = checkAllOf(r, 6);
    QCOMPARE(checkerBoxes, QStringList({"All sudokus solved, 1 rerated, 4 not rerated. | Sudoku solve report"}));
    QCOMPARE(r.messageTexts(), checkerBoxes);
    QCOMPARE(readAll(r.dataPath + collectionFileName(6)).size(), qsizetype(4 * PuzzleRecord::kSize));
    QCOMPARE(readAll(r.dataPath + collectionFileName(1)).size(), qsizetype((Run::records(1) + 1) * PuzzleRecord::kSize));
    QCOMPARE(slotAt(r, 6, 2), second);
    QCOMPARE(slotAt(r, 6, 3), saved);

    exitAskingOnlyToQuit(r);
    QCOMPARE(slotAt(r, 6, 2), second);
    QCOMPARE(slotAt(r, 6, 3), saved);
    QVERIFY(readAll(r.dataPath + saveFileName(1)).startsWith(easySlots));
    LevelRecord expected = stats(1, 1, 40, 100, 100);
    expected.LastNumber = 3;
    expected.SavedFlag = -1;
    QCOMPARE(levelAt(r, 6), expected);

    QVERIFY(r.start());
    QVERIFY(offered(r));
    QCOMPARE(r.w().game().LevelNumber, 6);
    QCOMPARE(r.w().game().SudokuNumber, 3);
    QCOMPARE(r.w().board().history.StepNumber, 3);
}

// The level log refuses, and Crazy 2's solve waits for it. Each command then meets the
// refusal once, and says so in one box: a game in progress whose save is refused (the box,
// then the player's word to go on) before Next or Open, also after the Level menu was
// changed during the game; Next after an Autosolve, which ends the auto-solved game; a made
// sudoku filed at Outlaw.
void WaitingWritesTest::oneRefusedWriteIsToldOnce_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("Next with a game in progress") << "Next" << QStringList({kWriteError, kNotSaved});
    QTest::newRow("Open with a game in progress") << "Open" << QStringList({kWriteError, kNotSaved});
    QTest::newRow("Next after a level change during a game")
        << "Next after a level change" << QStringList({kWriteError, kNotSaved});
    QTest::newRow("Next after Autosolve") << "Next after Autosolve" << QStringList({kWriteError});
    QTest::newRow("a made sudoku filed at another level") << "Make" << QStringList({kUnsolvable, kWriteError});
}

void WaitingWritesTest::oneRefusedWriteIsToldOnce() {
    QFETCH(QString, command);
    QFETCH(QStringList, boxes);
    PlayRun r;
    writeCollection(r, 4, {kMedium, kHard, kEasy, kOneGuess});
    QVERIFY(r.start());
    MainWindow& w = r.w();
    // Hard's and Crazy's records are read before the log refuses: Next knows where the
    // player is at both.
    w.mnuLevelNr_Click(3);
    w.mnuLevelNr_Click(4);
    BlockedLevelLog blocked(r);
    openAt(r, 4, 2, 1000);
    r.ui.clear();
    solveByClicks(r, 1000, 150);
    QCOMPARE(r.messageTexts().last(), kWriteError);  // the solve waits

    if (command != "Make") {
        openAt(r, 4, 3, 2000);
        if (command == "Next after Autosolve") {
            w.mnuSolveAutoSolve_Click();
            QVERIFY(w.game().SudokuSolved);
        } else {
            makeMoves(w, 2);
        }
        if (command == "Next after a level change") w.mnuLevelNr_Click(3);
    }
    r.ui.clear();
    if (command.startsWith("Next")) w.mnuSudokuNext_Click();
    if (command == "Open") openSudoku(w, r.ui, 1);
    if (command == "Make") fileMadeAtOutlaw(r);
    QCOMPARE(r.messageTexts(), boxes);
    if (command == "Next after a level change") QCOMPARE(w.game().LevelNumber, 3);
}

// Insane 3 is solved in 3:20 while the level log refuses (Insane had two solves, 10:00 in
// all, best 4:00). With the log back, the next write of another level takes Insane's
// waiting solve too, right away: a made sudoku filed at Outlaw, or the solve of Extreme 2
// (opened while the log still refused).
void WaitingWritesTest::laterWritesTakeAnotherLevelsWaitingSolve_data() {
    QTest::addColumn<bool>("made");
    QTest::newRow("made sudoku filed at another level") << true;
    QTest::newRow("solve at another level") << false;
}

void WaitingWritesTest::laterWritesTakeAnotherLevelsWaitingSolve() {
    QFETCH(bool, made);
    PlayRun r;
    QVERIFY(r.start());
    writeLevelRecord(r, 5, stats(2, 10, 0, 240, 300));
    openAt(r, 5, 3, 1000);
    {
        BlockedLevelLog blocked(r);
        solveByClicks(r, 1000, 200);
        if (!made) openAt(r, 7, 2, 3000);
    }
    QCOMPARE(levelAt(r, 5).SolveCount, 2);
    r.ui.clear();
    if (made) {
        fileMadeAtOutlaw(r);
    } else {
        solveByClicks(r, 3000, 100);
        LevelRecord extreme = stats(1, 1, 40, 100, 100);
        extreme.LastNumber = 2;
        QCOMPARE(levelAt(r, 7), extreme);
    }
    QVERIFY(!r.messageTexts().contains(kWriteError));
    LevelRecord insane = stats(3, 13, 20, 200, 267);
    insane.LastNumber = 3;
    QCOMPARE(levelAt(r, 5), insane);
}

QTEST_MAIN(WaitingWritesTest)
#include "test_waiting_writes.moc"
