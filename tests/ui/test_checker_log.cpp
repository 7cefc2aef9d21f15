// Check and Import while the level log cannot be read, on the real main window with folders
// of its own: a change that would move a saved game away from the number the log names is
// refused whole, with one message, so that the game is still offered and continued with its
// moves once the log is back.
#include <QDir>
#include <QFile>

#include "play_fixture.h"

using namespace kvrtest;

namespace {

LevelRecord levelAt(const Run& r, int level) {
    LevelRecord l;
    LevelLogFile((r.dataPath + files::kLevelLog).toStdString()).read(level, l);
    return l;
}

ProgressRecord slotAt(const Run& r, int level, int number) {
    ProgressRecord p;
    ProgressFile((r.dataPath + saveFileName(level)).toStdString()).read(number, p);
    return p;
}

bool offered(const Run& r) {
    for (const auto& m : r.ui.messages())
        if (m.text == "Do you want to proceed with the last saved sudoku ?") return true;
    return false;
}

// Opens sudoku `number` of `level` (Level menu, then Open) at the time of day `at`.
void openAt(Run& r, int level, int number, int at) {
    r.ui.time = at;
    if (r.w().game().MenuLevel != level) r.w().mnuLevelNr_Click(level);
    openSudoku(r.w(), r.ui, number);
}

// A game of three moves on sudoku `number` of `level`, saved; returns its slot.
ProgressRecord saveGame(Run& r, int level, int number) {
    openAt(r, level, number, 1000);
    makeMoves(r.w(), 3);
    r.ui.time = 1040;
    r.w().Timer1_Timer();
    r.w().mnuSudokuSave_Click();
    return slotAt(r, level, number);
}

// The player's end of the sudoku on the board: every missing digit but the last placed, then
// the last one clicked on the board, `seconds` after `openedAt`.
void solveByClicks(PlayRun& r, int openedAt, int seconds) {
    MainWindow& w = r.w();
    const auto& solution = w.game().puzzle.Solution;
    int last = 80;
    while (w.board().CellValues[size_t(last)] != 0) --last;
    for (int c = 0; c < last; ++c)
        if (w.board().CellValues[size_t(c)] == 0) w.board().placeDigitRecorded(solution[size_t(c)], c);
    r.ui.time = openedAt + seconds;
    w.Timer1_Timer();
    r.clickMark(solution[size_t(last)], last);
    QVERIFY(w.game().SudokuSolved);
}

// Every file of the data folder with its bytes.
QMap<QString, QByteArray> dataFiles(const Run& r) {
    QMap<QString, QByteArray> out;
    for (const QFileInfo& f : QDir(r.dataPath).entryInfoList(QDir::Files)) out.insert(f.fileName(), readAll(f.filePath()));
    return out;
}

// A folder in place of the level log makes it unreadable; unblock() puts the file back as it was.
struct BlockedLevelLog {
    QString path;
    QByteArray kept;
    explicit BlockedLevelLog(const Run& r) : path(r.dataPath + files::kLevelLog), kept(readAll(path)) {
        QFile::remove(path);
        QDir().mkdir(path);
    }
    void unblock() {
        if (QDir().rmdir(path)) writeAll(path, kept);
    }
    ~BlockedLevelLog() { unblock(); }
};

const QString kQuit = "Do you really want to quit ? | Quit KVR Sudoku";
const QString kWriteError = "Error writing sudoku to file ! | File Error";

QString refused(const Run& r) {
    return "The level log " + r.dataPath + files::kLevelLog +
           " cannot be read, so the saved games could not follow their sudokus. Nothing was changed. | File Error";
}

// Exit with nothing left to write: the only question is whether to quit, and the program ends.
void exitAskingOnlyToQuit(Run& r) {
    r.ui.clear();
    r.ui.answers = {MsgAnswer::Yes};
    r.w().action("mnuSudokuExit")->trigger();
    QCOMPARE(r.messageTexts(), QStringList({kQuit}));
    QVERIFY(r.w().ended());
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
