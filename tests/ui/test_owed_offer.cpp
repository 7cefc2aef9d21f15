// A level whose record could not be read when it was made current, on the real main window
// with folders of its own: its saved game is offered by the first Next or Open (a scan's
// included) that can read the record again, no save replaces it before without asking (a Yes
// settles it, and a record that names no saved game owes nothing; filing a made sudoku at the
// level pays nothing), a solve of that sudoku keeps it, Next opens nothing rather than guess
// where the player was in the level it opens, the record read earlier follows its sudokus
// through the checker, and the level's figures in the status bar follow every read and write
// of its record. A scan whose Next offers a saved game ends on it when the player continues it.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <functional>
#include <optional>

#include "level_log_fixture.h"
#include "test_autosolve_fixture.h"

using namespace kvrtest;

namespace {

const QString kOffer = "Do you want to proceed with the last saved sudoku ? | Sudoku in progress";
// The player chose not to save: nothing failed, and the box says so.
const QString kQuitNotSaved =
    "Your sudoku was not saved and will be lost. Do you want to quit anyway ? | Quit KVR Sudoku";
const QStringList kMediumFigures = {"Level Best Time: 00:15", "Level Average Time: 02:08"};
const QString kLevelChanged = "Statusbar will be updated after completion of the current sudoku | Changed level";
const QString kGoOnNotSaved =
    "Your sudoku was not saved and will be lost. Do you want to go on anyway ? | Sudoku not saved";

// The question of a save that would replace the saved game of sudoku `owed`, not yet offered.
QString notOfferedYet(int owed, int saving) {
    return QString("Your saved game of sudoku %1 has not been offered to you yet, because the level log could not be "
                   "read. Saving sudoku %2 now replaces it as the game to continue, and it can no longer be "
                   "continued. Do you want to save sudoku %2 ? | Saved sudoku not offered yet")
        .arg(owed)
        .arg(saving);
}

QString nextUnknown(const Run& r) { return kNextUnknown.arg(r.dataPath + files::kLevelLog); }

// Medium ships seven sudokus, so that there is a sudoku after Medium 5.
void shipSevenMediums(Run& r) { writeAll(r.appPath + collectionFileName(2), collectionBytes(7, 20)); }

// A run with Medium 5 saved after three moves: its slot and the save file as that left them,
// and the level log while a start finds it unreadable (until `blocked` is reset).
struct MediumFiveRun : PlayRun {
    ProgressRecord slot;
    QByteArray saveFile;
    std::optional<BlockedLevelLog> blocked;
};

// Medium 5 is saved with three moves; the next start finds the level log unreadable (it
// stays so until `blocked` is reset): nothing is offered and the level's figures are not
// known.
void startWithTheLogUnreadable(MediumFiveRun& r) {
    shipSevenMediums(r);
    QVERIFY(r.start());
    r.slot = saveGame(r, 2, 5);
    QCOMPARE(r.slot.SavedStepCount, 3);
    r.saveFile = readAll(r.dataPath + saveFileName(2));
    r.blocked.emplace(r);
    r.ui.time = 2000;
    QVERIFY(r.start());
    QCOMPARE(r.w().panelText(1), QString("Level: Medium"));
    QVERIFY2(r.ui.messages().empty(), qPrintable(r.messageTexts().join('\n')));
    QCOMPARE(r.w().game().SudokuNumber, 0);
    QCOMPARE(timePanels(r.w()), kUnreadPanels);
}

// Next opens sudoku `number` afresh, without a box.
void nextOpensQuietly(Run& r, int number) {
    r.w().mnuSudokuNext_Click();
    QVERIFY2(r.ui.messages().empty(), qPrintable(r.messageTexts().join('\n')));
    QCOMPARE(r.w().game().SudokuNumber, number);
    QCOMPARE(r.w().board().history.StepNumber, 0);
}

// The level log names Medium 5 as the game to continue, and its slot holds the saved game.
void logStillNamesMediumFive(const MediumFiveRun& r) {
    QCOMPARE(levelAt(r, 2).LastNumber, 5);
    QCOMPARE(int(levelAt(r, 2).SavedFlag), -1);
    QVERIFY(slotAt(r, 2, 5) == r.slot);
}

// Sudoku > Check and Import opened, `inside` done in it (when given), and closed.
void openAndCloseTheChecker(Run& r, const std::function<void(CheckerWindow&)>& inside = {}) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* checker = qobject_cast<CheckerWindow*>(QApplication::activeModalWidget());
        QVERIFY(checker);
        ran = true;
        if (inside) inside(*checker);
        checker->findChild<QPushButton*>("CommandClose")->click();
    });
    r.w().action("mnuSudokuCheck")->trigger();
    QVERIFY(ran);
}

bool boardEmpty(MainWindow& w) {
    for (uint8_t v : w.board().CellValues)
        if (v != 0) return false;
    return true;
}

}  // namespace

class OwedOfferTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { isolateUserFolders(home_.path()); }
    void savedGameIsOfferedOnceTheLogIsBack_data();
    void savedGameIsOfferedOnceTheLogIsBack();
    void exitAsksBeforeReplacingTheOwedGame_data();
    void exitAsksBeforeReplacingTheOwedGame();
    void solveKeepsTheOwedGame();
    void nextGoesOnFromTheRecordReadEarlier_data();
    void nextGoesOnFromTheRecordReadEarlier();
    void nextGoesOnAfterTheSudokuOpenedWhileUnreadable();
    void panelsFollowTheLog_data();
    void panelsFollowTheLog();
    void aRecordNamingNoSavedGameOwesNothing_data();
    void aRecordNamingNoSavedGameOwesNothing();
    void yesToTheQuestionSettlesTheOwedGame();
    void nextAsksAboutTheLevelOfTheLevelMenu();
    void nextGoesOnFromARecordFollowedThroughTheChecker();
    void scanEndsOnTheSavedGameThePlayerContinues_data();
    void scanEndsOnTheSavedGameThePlayerContinues();
    void madeSudokuLeavesTheOfferOwed();

private:
    QTemporaryDir home_;
};

// Medium 5 was saved with three moves, and the start found the level log unreadable. Once
// the log is back, the first Next or Open, or a level change away and back, offers Medium 5
// first. Yes continues it with its three moves, and the command opens nothing else (Open
// asks for no number). No goes on: Next opens Medium 6, Open asks for a number, and after
// the level change Next opens Medium 6 without asking again. Either way the log still names
// Medium 5 and its slot keeps the game.
void OwedOfferTest::savedGameIsOfferedOnceTheLogIsBack_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("yes");
    for (const char* command : {"Next", "Open", "level change"}) {
        QTest::addRow("%s, Yes", command) << QString(command) << true;
        QTest::addRow("%s, No", command) << QString(command) << false;
    }
}

void OwedOfferTest::savedGameIsOfferedOnceTheLogIsBack() {
    QFETCH(QString, command);
    QFETCH(bool, yes);
    MediumFiveRun r;
    startWithTheLogUnreadable(r);
    if (QTest::currentTestFailed()) return;
    r.blocked.reset();

    MainWindow& w = r.w();
    r.ui.clear();
    r.ui.answers = {yes ? MsgAnswer::Yes : MsgAnswer::No};
    r.ui.time = 3000;
    if (command == "Next") w.mnuSudokuNext_Click();
    if (command == "Open") {
        r.ui.inputs = {"2"};
        w.mnuSudokuOpen_Click();
    }
    if (command == "level change") {
        w.mnuLevelNr_Click(3);
        w.mnuLevelNr_Click(2);
    }
    QCOMPARE(r.messageTexts(), QStringList({kOffer}));
    const auto asked = r.ui.ofKind(ScriptedUi::Kind::Input);
    if (yes) {
        QCOMPARE(w.game().SudokuNumber, 5);
        QCOMPARE(w.board().history.StepNumber, 3);
        QVERIFY(asked.empty());
    } else if (command == "Next") {
        QCOMPARE(w.game().SudokuNumber, 6);
        QCOMPARE(w.board().history.StepNumber, 0);
    } else if (command == "Open") {
        QCOMPARE(int(asked.size()), 1);
        QCOMPARE(w.game().SudokuNumber, 2);
        QCOMPARE(w.board().history.StepNumber, 0);
    } else {
        QCOMPARE(w.game().SudokuNumber, 0);
        r.ui.clear();
        w.mnuSudokuNext_Click();
        QVERIFY2(r.ui.messages().empty(), qPrintable(r.messageTexts().join('\n')));
        QCOMPARE(w.game().SudokuNumber, 6);
    }
    logStillNamesMediumFive(r);
}

// The same start; Next while the log is still unreadable cannot know where the player was:
// one box, nothing opened. The player opens Medium 1 and makes three moves, the log comes
// back, and Exit's save would replace Medium 5 as the game to continue: it asks first. No
// writes nothing (the usual "quit anyway" follows): the data folder stays byte for byte as
// it was, and the next start offers Medium 5 with its three moves. Yes saves Medium 1. The
// question's default answer is No.
void OwedOfferTest::exitAsksBeforeReplacingTheOwedGame_data() {
    QTest::addColumn<bool>("replace");
    QTest::newRow("No: Medium 5 kept") << false;
    QTest::newRow("Yes: Medium 1 saved") << true;
}

void OwedOfferTest::exitAsksBeforeReplacingTheOwedGame() {
    QFETCH(bool, replace);
    MediumFiveRun r;
    startWithTheLogUnreadable(r);
    if (QTest::currentTestFailed()) return;

    MainWindow& w = r.w();
    r.ui.clear();
    w.mnuSudokuNext_Click();
    QCOMPARE(r.messageTexts(), QStringList({nextUnknown(r)}));
    QCOMPARE(w.game().SudokuNumber, 0);
    QVERIFY(boardEmpty(w));

    openAt(r, 2, 1, 3000);
    makeMoves(w, 3);
    r.blocked.reset();
    const auto before = dataFiles(r);
    r.ui.clear();
    r.ui.answers = {MsgAnswer::Yes, replace ? MsgAnswer::Yes : MsgAnswer::No, MsgAnswer::Yes};
    w.action("mnuSudokuExit")->trigger();
    QVERIFY(w.ended());
    // Return answers No: the saved game is replaced only by a Yes.
    QCOMPARE(int(r.ui.messages().at(1).buttons), int(MsgButtons::YesNoDefaultNo));
    if (!replace) {
        QCOMPARE(r.messageTexts(), QStringList({kQuit, notOfferedYet(5, 1), kQuitNotSaved}));
        QVERIFY(dataFiles(r) == before);
        QVERIFY(readAll(r.dataPath + saveFileName(2)) == r.saveFile);
        logStillNamesMediumFive(r);
        startOffers(r, 5, 3);
    } else {
        QCOMPARE(r.messageTexts(), QStringList({kQuit, notOfferedYet(5, 1)}));
        QCOMPARE(levelAt(r, 2).LastNumber, 1);
        QCOMPARE(int(levelAt(r, 2).SavedFlag), -1);
        QCOMPARE(slotAt(r, 2, 1).SavedStepCount, 3);
        startOffers(r, 1, 3);
    }
}

// The same start; the player opens Medium 5 afresh while the log is unreadable, the log
// comes back, and the sudoku is solved in 1:40. The solve is counted, but the saved game of
// Medium 5, never offered, is not dropped with it: the log still names it, its slot keeps
// it, and the next start offers it with its three moves.
void OwedOfferTest::solveKeepsTheOwedGame() {
    MediumFiveRun r;
    startWithTheLogUnreadable(r);
    if (QTest::currentTestFailed()) return;

    openAt(r, 2, 5, 3000);
    QVERIFY(!offered(r));
    QCOMPARE(r.w().board().history.StepNumber, 0);
    r.blocked.reset();
    solveByClicks(r, 3000, 100);
    QCOMPARE(levelAt(r, 2).SolveCount, 1);
    logStillNamesMediumFive(r);

    exitAskingOnlyToQuit(r);
    logStillNamesMediumFive(r);
    startOffers(r, 5, 3);
    QCOMPARE(timePanels(r.w()), QStringList({"Level Best Time: 01:40", "Level Average Time: 01:40"}));
}

// Medium has four solves on disk (best 0:15, average 2:08) and Medium 5 is saved; the next
// start reads the level log, shows the figures, offers Medium 5 and is told No. Then the log
// cannot be read: the figures stay, as read in this run, and Next still knows where the
// player was from that read and opens Medium 6 without a box - also after the checker window
// (the records read in this run still count once it closes), and after a level change away and back while the log
// is unreadable, which offers nothing (the log cannot say whether Medium 5 is still saved).
void OwedOfferTest::nextGoesOnFromTheRecordReadEarlier_data() {
    QTest::addColumn<QString>("before");
    QTest::newRow("nothing") << "";
    QTest::newRow("the checker opened and closed") << "checker";
    QTest::newRow("a level change away and back") << "level change";
}

void OwedOfferTest::nextGoesOnFromTheRecordReadEarlier() {
    QFETCH(QString, before);
    PlayRun r;
    shipSevenMediums(r);
    QVERIFY(r.start());
    writeLevelRecord(r, 2, stats(4, 8, 32, 15, 128));
    saveGame(r, 2, 5);
    r.ui.answers = {MsgAnswer::No};
    QVERIFY(r.start());
    QVERIFY(offered(r));
    MainWindow& w = r.w();
    QCOMPARE(w.game().SudokuNumber, 0);
    QCOMPARE(timePanels(w), kMediumFigures);

    BlockedLevelLog blocked(r);
    r.ui.clear();
    if (before == "checker") openAndCloseTheChecker(r);
    if (before == "level change") {
        w.mnuLevelNr_Click(3);
        QCOMPARE(timePanels(w), kUnreadPanels);
        w.mnuLevelNr_Click(2);
    }
    QCOMPARE(timePanels(w), kMediumFigures);
    nextOpensQuietly(r, 6);
}

// Medium 1 is opened while the level log cannot be read (the start could not read it
// either), and the log names no saved game. Once the log is back, Next goes on after the
// sudoku on the board, as it does when the log was never away: Medium 2, not Medium 1 again.
void OwedOfferTest::nextGoesOnAfterTheSudokuOpenedWhileUnreadable() {
    PlayRun r;
    QVERIFY(r.start());
    openWhileTheLogIsUnreadable(r, 2, 1);
    r.ui.clear();
    r.w().mnuSudokuNext_Click();
    QVERIFY2(r.ui.messages().empty(), qPrintable(r.messageTexts().join('\n')));
    QCOMPARE(r.w().game().SudokuNumber, 2);
}

// Medium has four solves on disk (best 0:15, average 2:08), but the start finds the level log
// unreadable, and Medium 1 is opened while it still is: the panels cannot tell the figures.
// Once the log is back, the next command that reads or writes Medium's record shows them:
// Next, Open, Save (of a move made on Medium 1), or the checker window opened and closed.
void OwedOfferTest::panelsFollowTheLog_data() {
    QTest::addColumn<QString>("command");
    for (const char* command : {"Next", "Open", "Save", "Check"}) QTest::newRow(command) << QString(command);
}

void OwedOfferTest::panelsFollowTheLog() {
    QFETCH(QString, command);
    PlayRun r;
    QVERIFY(r.start());
    writeLevelRecord(r, 2, stats(4, 8, 32, 15, 128));
    openWhileTheLogIsUnreadable(r, 2, 1);
    if (command == "Save") makeMoves(r.w(), 1);
    MainWindow& w = r.w();
    r.ui.clear();
    if (command == "Next") {
        w.mnuSudokuNext_Click();
        QVERIFY(w.game().SudokuNumber >= 1);
    }
    if (command == "Open") {
        openSudoku(w, r.ui, 3);
    }
    if (command == "Save") {
        QVERIFY(w.mnuSudokuSave_Click());
        QCOMPARE(levelAt(r, 2).LastNumber, 1);
        QCOMPARE(slotAt(r, 2, 1).SavedStepCount, 1);
    }
    if (command == "Check") openAndCloseTheChecker(r);
    QVERIFY2(r.ui.messages().empty(), qPrintable(r.messageTexts().join('\n')));
    QCOMPARE(timePanels(w), kMediumFigures);
}

// Medium's record names Medium 4 as the last sudoku, with no saved game. The start finds the
// level log unreadable and Medium 1 is opened while it still is; then the log is back. Nothing
// is owed: Next offers nothing and goes on after the sudoku on the board (Medium 2), and a
// Save of a move asks nothing, whether it comes before that Next or after it.
void OwedOfferTest::aRecordNamingNoSavedGameOwesNothing_data() {
    QTest::addColumn<bool>("nextFirst");
    QTest::newRow("Next, then Save") << true;
    QTest::newRow("Save, then Next") << false;
}

void OwedOfferTest::aRecordNamingNoSavedGameOwesNothing() {
    QFETCH(bool, nextFirst);
    PlayRun r;
    shipSevenMediums(r);
    QVERIFY(r.start());
    writeLevelRecord(r, 2, stats(4, 8, 32, 15, 128, 4));
    openWhileTheLogIsUnreadable(r, 2, 1);
    if (QTest::currentTestFailed()) return;

    MainWindow& w = r.w();
    r.ui.clear();
    if (nextFirst) {
        nextOpensQuietly(r, 2);
    }
    const int saving = w.game().SudokuNumber;
    makeMoves(w, 1);
    QVERIFY(w.mnuSudokuSave_Click());
    QVERIFY2(r.ui.messages().empty(), qPrintable(r.messageTexts().join('\n')));
    QCOMPARE(levelAt(r, 2).LastNumber, saving);
    QCOMPARE(int(levelAt(r, 2).SavedFlag), -1);
    QCOMPARE(slotAt(r, 2, saving).SavedStepCount, 1);
    if (!nextFirst) {
        nextOpensQuietly(r, 2);
    }
}

// Medium 5 is saved and the start finds the level log unreadable; Medium 1 is opened while
// it still is and gets three moves, and the log is back. The Save asks before replacing
// Medium 5 as the game to continue, and Yes saves Medium 1: the player gave up Medium 5, so
// one move later the next Save of Medium 1 asks nothing.
void OwedOfferTest::yesToTheQuestionSettlesTheOwedGame() {
    MediumFiveRun r;
    startWithTheLogUnreadable(r);
    if (QTest::currentTestFailed()) return;

    MainWindow& w = r.w();
    openAt(r, 2, 1, 3000);
    makeMoves(w, 3);
    r.blocked.reset();
    r.ui.clear();
    r.ui.answers = {MsgAnswer::Yes};
    QVERIFY(w.mnuSudokuSave_Click());
    QCOMPARE(r.messageTexts(), QStringList({notOfferedYet(5, 1)}));
    QCOMPARE(slotAt(r, 2, 1).SavedStepCount, 3);

    makeMoves(w, 1);
    r.ui.clear();
    QVERIFY(w.mnuSudokuSave_Click());
    QVERIFY2(r.ui.messages().empty(), qPrintable(r.messageTexts().join('\n')));
    QCOMPARE(levelAt(r, 2).LastNumber, 1);
    QCOMPARE(int(levelAt(r, 2).SavedFlag), -1);
    QCOMPARE(slotAt(r, 2, 1).SavedStepCount, 4);
}

// The start reads Hard's record, and Hard 2 is played: two moves on the board. The level log
// becomes unreadable and the player chooses Medium in the Level menu (it becomes current
// only once that game is left); Medium's record was never read in this run. Next would open
// a Medium sudoku, and where the player was in Medium is not known: one box, and the Hard
// game stays - its sudoku, its moves, its board - with nothing written.
void OwedOfferTest::nextAsksAboutTheLevelOfTheLevelMenu() {
    PlayRun r;
    r.store("Sudoku/Level", "3");
    QVERIFY(r.start());
    MainWindow& w = r.w();
    QCOMPARE(w.panelText(1), levelPanelText(3));
    openAt(r, 3, 2, 1000);
    makeMoves(w, 2);
    const BoardState board = boardState(w.board());

    BlockedLevelLog blocked(r);
    const auto before = dataFiles(r);
    w.mnuLevelNr_Click(2);
    QCOMPARE(w.game().MenuLevel, 2);
    r.ui.clear();
    w.mnuSudokuNext_Click();
    QCOMPARE(r.messageTexts(), QStringList({nextUnknown(r)}));
    QCOMPARE(w.game().LevelNumber, 3);
    QCOMPARE(w.game().SudokuNumber, 2);
    QCOMPARE(w.board().history.StepNumber, 2);
    QVERIFY(boardState(w.board()) == board);
    QVERIFY(dataFiles(r) == before);
}

// Medium's record names Medium 5 as the last sudoku, and the start reads it. In the checker
// window Medium 2 is deleted: the sudokus after it move up one (Medium 5 is 4 now) and the log
// on disk follows. Then, the checker window still open, the log becomes unreadable, so that
// nothing reads the renumbered record again; a level change away and back takes Medium's
// record as read in this run, which followed its sudoku too: Next opens the sudoku that was
// Medium 6, now number 5.
void OwedOfferTest::nextGoesOnFromARecordFollowedThroughTheChecker() {
    PlayRun r;
    shipSevenMediums(r);
    QVERIFY(r.start());
    writeLevelRecord(r, 2, stats(4, 8, 32, 15, 128, 5));
    r.store("Sudoku/Level", "2");
    QVERIFY(r.start());
    MainWindow& w = r.w();
    QCOMPARE(timePanels(w), kMediumFigures);
    const QString collection = r.dataPath + collectionFileName(2);
    const QByteArray original = readAll(collection);
    QCOMPARE(original.size(), 7 * PuzzleRecord::kSize);

    std::optional<BlockedLevelLog> blocked;
    openAndCloseTheChecker(r, [&](CheckerWindow& c) {
        r.ui.inputs = {"2"};
        c.findChild<QPushButton*>("Command1(2)")->click();
        c.findChild<QPushButton*>("CommandDelete")->click();
        QCOMPARE(readAll(collection).size(), 6 * PuzzleRecord::kSize);
        QCOMPARE(levelAt(r, 2).LastNumber, 4);
        blocked.emplace(r);
    });
    QVERIFY(blocked);
    QCOMPARE(timePanels(w), kMediumFigures);
    w.mnuLevelNr_Click(3);
    w.mnuLevelNr_Click(2);
    QCOMPARE(timePanels(w), kMediumFigures);
    r.ui.clear();
    w.mnuSudokuNext_Click();
    QVERIFY2(r.ui.messages().empty(), qPrintable(r.messageTexts().join('\n')));
    QCOMPARE(w.game().SudokuNumber, 5);
    const auto& givens = w.game().puzzle.Givens;
    QVERIFY(QByteArray(reinterpret_cast<const char*>(givens.data()), 81) == original.mid(5 * PuzzleRecord::kSize, 81));
}

// Medium 5 is saved with three moves, and a scan of Medium 1 to 2 meets its offer: after a
// start that offered it (No), Easy 1 in play and Medium chosen in the Level menu, so that
// the scan's first Next makes the level change; or after a start that could not read the
// level log, the log back. Yes: the scan ends there with Medium 5 on the board as saved,
// nothing autosolved, its slot and the log's name for it unchanged, and the next start
// offers it again. No: the scan goes on, Medium 1 and 2 are autosolved, and Medium 5 stays
// the saved game.
void OwedOfferTest::scanEndsOnTheSavedGameThePlayerContinues_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("yes");
    for (const char* way : {"level change", "offer owed"}) {
        QTest::addRow("%s, Yes", way) << QString(way) << true;
        QTest::addRow("%s, No", way) << QString(way) << false;
    }
}

void OwedOfferTest::scanEndsOnTheSavedGameThePlayerContinues() {
    QFETCH(QString, way);
    QFETCH(bool, yes);
    MediumFiveRun r;
    if (way == "offer owed") {
        startWithTheLogUnreadable(r);
        if (QTest::currentTestFailed()) return;
        r.blocked.reset();
    } else {
        shipSevenMediums(r);
        QVERIFY(r.start());
        r.slot = saveGame(r, 2, 5);
        r.ui.answers = {MsgAnswer::No};
        QVERIFY(r.start());
        QVERIFY(offered(r));
        MainWindow& w = r.w();
        w.mnuLevelNr_Click(1);
        w.mnuSudokuNext_Click();
        QCOMPARE(w.game().LevelNumber, 1);
        QCOMPARE(w.game().SudokuNumber, 1);
        makeMoves(w, 2);
        r.ui.clear();
        w.mnuLevelNr_Click(2);
        QCOMPARE(r.messageTexts(), QStringList({kLevelChanged}));
        QCOMPARE(w.game().LevelNumber, 1);
    }
    MainWindow& w = r.w();
    r.ui.clear();
    r.ui.inputs = {"1", "2"};
    r.ui.answers = {yes ? MsgAnswer::Yes : MsgAnswer::No};
    w.mnuSolveScan_Click();
    QCOMPARE(r.messageTexts(), QStringList({kOffer}));
    QVERIFY(!w.board().ScanBusy);
    QVERIFY(w.action("mnuSolveScan")->isEnabled());
    QVERIFY(!w.action("mnuSolveStop")->isEnabled());
    QCOMPARE(w.game().LevelNumber, 2);
    if (yes) {
        QCOMPARE(w.game().SudokuNumber, 5);
        QCOMPARE(w.board().history.StepNumber, 3);
        QVERIFY(!w.board().AutoSolveUsed);
        QVERIFY(!w.game().SudokuSolved);
        QVERIFY(!logText(w).contains("Start Solving"));
    } else {
        QCOMPARE(w.game().SudokuNumber, 2);
        QVERIFY(w.board().AutoSolveUsed);
        QCOMPARE(logText(w).count("Start Solving"), 1);
    }
    logStillNamesMediumFive(r);

    r.ui.clear();
    r.ui.answers = {MsgAnswer::Yes};
    w.action("mnuSudokuExit")->trigger();
    QVERIFY(w.ended());
    QCOMPARE(r.messageTexts(), QStringList({kQuit}));
    startOffers(r, 5, 3);
}

// Medium 5 was saved and the start could not read the level log; the log is back. A sudoku
// made and validated as Medium is filed as Medium 8 and opened: filing reads Medium's record
// again, which pays nothing. A Save of two moves on it asks first, No being the default, and
// No writes nothing. Next asks again before it leaves the game, and after No says that the
// sudoku was not saved; Yes goes on, and Next offers Medium 5 first: Yes continues it.
void OwedOfferTest::madeSudokuLeavesTheOfferOwed() {
    MediumFiveRun r;
    startWithTheLogUnreadable(r);
    if (QTest::currentTestFailed()) return;
    r.blocked.reset();

    MainWindow& w = r.w();
    r.ui.clear();
    w.mnuSudokuMake_Click();
    w.boardView().makeBox()->setText(kMedium);
    w.mnuSudokuValidate_Click();
    QCOMPARE(r.messageTexts(), QStringList({"Sudoku solved and rated as Medium | Sudoku solved"}));
    QCOMPARE(w.game().LevelNumber, 2);
    QCOMPARE(w.game().SudokuNumber, 8);
    QCOMPARE(timePanels(w), QStringList({"Level Best Time: 00:00", "Level Average Time: 00:00"}));

    makeMoves(w, 2);
    const auto before = dataFiles(r);
    r.ui.clear();
    r.ui.answers = {MsgAnswer::No};
    QVERIFY(!w.mnuSudokuSave_Click());
    QCOMPARE(r.messageTexts(), QStringList({notOfferedYet(5, 8)}));
    QCOMPARE(int(r.ui.messages().front().buttons), int(MsgButtons::YesNoDefaultNo));
    QVERIFY(dataFiles(r) == before);

    r.ui.clear();
    r.ui.answers = {MsgAnswer::No, MsgAnswer::Yes, MsgAnswer::Yes};
    w.mnuSudokuNext_Click();
    QCOMPARE(r.messageTexts(), QStringList({notOfferedYet(5, 8), kGoOnNotSaved, kOffer}));
    QCOMPARE(w.game().SudokuNumber, 5);
    QCOMPARE(w.board().history.StepNumber, 3);
    logStillNamesMediumFive(r);
}

QTEST_MAIN(OwedOfferTest)
#include "test_owed_offer.moc"
