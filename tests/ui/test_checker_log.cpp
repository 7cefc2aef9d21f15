// Check and Import while the level log cannot be read, on the real main window with folders
// of its own: a change that would move a saved game away from the number the log names is
// refused whole, with one message, so that the game is still offered and continued with its
// moves once the log is back.
#include <QDir>
#include <QFile>

#include "level_log_fixture.h"

using namespace kvrtest;

namespace {

QString refused(const Run& r) {
    return "The level log " + r.dataPath + files::kLevelLog +
           " cannot be read, so the saved games could not follow their sudokus. Nothing was changed. | File Error";
}

// Sudoku > Check and Import: Kamikaze opened at record `shown`, the button `command`
// clicked, Close.
void checkKamikaze(Run& r, int shown, const QString& command) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* checker = qobject_cast<CheckerWindow*>(QApplication::activeModalWidget());
        QVERIFY(checker);
        ran = true;
        r.ui.inputs = {QString::number(shown)};
        checker->findChild<QPushButton*>("Command1(6)")->click();
        checker->findChild<QPushButton*>(command)->click();
        checker->findChild<QPushButton*>("CommandClose")->click();
    });
    r.w().action("mnuSudokuCheck")->trigger();
    QVERIFY(ran);
}

// Kamikaze ships with record 7 a copy of record 2: Remove Duplicates and Delete of record 2
// each drop record 2, and the sudokus after it would move up one.
void dropRows() {
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("command");
    QTest::newRow("Remove Duplicates") << 1 << "CommandRemoveDuplicates";
    QTest::newRow("Delete of Kamikaze 2") << 2 << "CommandDelete";
}

}  // namespace

class CheckerLogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { isolateUserFolders(home_.path()); }
    void savedGameIsStillContinued_data() { dropRows(); }
    void savedGameIsStillContinued();
    void waitingSolveAndSavedGameAreKept_data() { dropRows(); }
    void waitingSolveAndSavedGameAreKept();

private:
    QTemporaryDir home_;
};

// Kamikaze 4 is saved and the player has gone on to Hard. With the level log unreadable the
// checker's change is refused and no file changes; with the log back, Kamikaze still offers
// sudoku 4 and continues it with its three moves.
void CheckerLogTest::savedGameIsStillContinued() {
    QFETCH(int, shown);
    QFETCH(QString, command);
    PlayRun r;
    shipKamikazeWithADuplicate(r);
    QVERIFY(r.start());
    const ProgressRecord saved = saveGame(r, 6, 4);
    r.w().mnuLevelNr_Click(3);
    r.w().mnuSudokuNext_Click();
    QCOMPARE(r.w().game().LevelNumber, 3);
    {
        BlockedLevelLog blocked(r);
        const auto before = dataFiles(r);
        r.ui.clear();
        checkKamikaze(r, shown, command);
        QCOMPARE(r.messageTexts(), QStringList({refused(r)}));
        QVERIFY(dataFiles(r) == before);
    }

    exitAskingOnlyToQuit(r);
    QVERIFY(r.start());
    r.ui.answers = {MsgAnswer::Yes};
    r.w().mnuLevelNr_Click(6);
    QVERIFY(offered(r));
    QCOMPARE(r.w().game().SudokuNumber, 4);
    QCOMPARE(r.w().board().history.StepNumber, 3);
    QCOMPARE(slotAt(r, 6, 4), saved);
}

// Kamikaze 4 is saved, then Kamikaze 3 solved while the level log is unreadable, so that its
// statistics wait to be written. The checker, the log still unreadable, is refused and
// changes no file. With the log back, Exit writes the waiting solve, and the next start
// offers sudoku 4 with its three moves.
void CheckerLogTest::waitingSolveAndSavedGameAreKept() {
    QFETCH(int, shown);
    QFETCH(QString, command);
    PlayRun r;
    shipKamikazeWithADuplicate(r);
    QVERIFY(r.start());
    const ProgressRecord saved = saveGame(r, 6, 4);
    openAt(r, 6, 3, 2000);
    BlockedLevelLog blocked(r);
    r.ui.clear();
    solveByClicks(r, 2000, 100);
    QVERIFY(r.messageTexts().contains(kWriteError));
    const auto before = dataFiles(r);
    r.ui.clear();
    checkKamikaze(r, shown, command);
    QCOMPARE(r.messageTexts(), QStringList({refused(r)}));
    QVERIFY(dataFiles(r) == before);

    blocked.unblock();
    exitAskingOnlyToQuit(r);
    QCOMPARE(levelAt(r, 6).SolveCount, 1);
    QCOMPARE(levelAt(r, 6).LastNumber, 4);
    QCOMPARE(int(levelAt(r, 6).SavedFlag), -1);
    QCOMPARE(slotAt(r, 6, 4), saved);
    QVERIFY(r.start());
    QVERIFY(offered(r));
    QCOMPARE(r.w().game().SudokuNumber, 4);
    QCOMPARE(r.w().board().history.StepNumber, 3);
}

QTEST_MAIN(CheckerLogTest)
#include "test_checker_log.moc"
