#pragma once
// What the tests of the level log share: its records and the save slots as the data folder
// holds them, the player's ways to open, save and solve a sudoku, and a level log that
// cannot be read or written for a while.
#include <QDir>
#include <QFile>

#include "../core/level_record_stats.h"
#include "play_fixture.h"

namespace kvr {
// A level record as a failed comparison shows it.
inline char* toString(const LevelRecord& r) {
    return qstrdup(QString("last %1 saved %2, %3 solves of %4:%5, best %6:%7, average %8:%9")
                       .arg(r.LastNumber)
                       .arg(r.SavedFlag)
                       .arg(r.SolveCount)
                       .arg(r.TotalMinutes)
                       .arg(r.TotalSeconds)
                       .arg(r.LevelBestMinutes)
                       .arg(r.LevelBestSeconds)
                       .arg(r.AverageMinutes)
                       .arg(r.AverageSeconds)
                       .toUtf8()
                       .constData());
}
}  // namespace kvr

namespace kvrtest {

inline LevelRecord levelAt(const Run& r, int level) {
    LevelRecord l;
    LevelLogFile((r.dataPath + files::kLevelLog).toStdString()).read(level, l);
    return l;
}

inline ProgressRecord slotAt(const Run& r, int level, int number) {
    ProgressRecord p;
    ProgressFile((r.dataPath + saveFileName(level)).toStdString()).read(number, p);
    return p;
}

inline bool offered(const Run& r) {
    for (const auto& m : r.ui.messages())
        if (m.text == "Do you want to proceed with the last saved sudoku ?") return true;
    return false;
}

// The player's end of the sudoku on the board, `seconds` after `openedAt`: every missing
// digit but the last placed, then the last one clicked on the board.
inline void solveByClicks(PlayRun& r, int openedAt, int seconds) {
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

// Opens sudoku `number` of `level` (Level menu, then Open) at the time of day `at`.
inline void openAt(Run& r, int level, int number, int at) {
    r.ui.time = at;
    if (r.w().game().MenuLevel != level) r.w().mnuLevelNr_Click(level);
    openSudoku(r.w(), r.ui, number);
}

// A game of three moves and 40 seconds on sudoku `number` of `level`, saved; returns its slot.
inline ProgressRecord saveGame(Run& r, int level, int number) {
    openAt(r, level, number, 1000);
    makeMoves(r.w(), 3);
    r.ui.time = 1040;
    r.w().Timer1_Timer();
    r.w().mnuSudokuSave_Click();
    return slotAt(r, level, number);
}

inline QStringList timePanels(MainWindow& w) { return {w.panelText(4), w.panelText(5)}; }

// Every file of the data folder with its bytes.
inline QMap<QString, QByteArray> dataFiles(const Run& r) {
    QMap<QString, QByteArray> out;
    for (const QFileInfo& f : QDir(r.dataPath).entryInfoList(QDir::Files)) out.insert(f.fileName(), readAll(f.filePath()));
    return out;
}

// A folder in place of a file of the data folder stands in for a locked or full disk: the
// file can be neither read nor written. unblock() puts the file back as it was.
struct BlockedFile {
    QString path;
    QByteArray kept;
    BlockedFile(const Run& r, const QString& name) : path(r.dataPath + name), kept(readAll(path)) {
        QFile::remove(path);
        QDir().mkdir(path);
    }
    void unblock() {
        if (QDir().rmdir(path)) writeAll(path, kept);
    }
    ~BlockedFile() { unblock(); }
};

struct BlockedLevelLog : BlockedFile {
    explicit BlockedLevelLog(const Run& r) : BlockedFile(r, files::kLevelLog) {}
};

inline const QString kQuit = "Do you really want to quit ? | Quit KVR Sudoku";
inline const QStringList kUnreadPanels = {"Level Best Time: cannot be read", "Level Average Time: cannot be read"};
// Next with a level whose record was never read in this run (%1: the level log's path).
inline const QString kNextUnknown = QStringLiteral(
    "The level log %1 cannot be read, so the sudoku to open next is not known. Nothing was opened; you can still "
    "open a sudoku by its number. | File Error");
inline const QString kWriteError = "Error writing sudoku to file ! | File Error";
inline const QString kNotSaved =
    "Your sudoku could not be saved and will be lost. Do you want to go on anyway ? | Sudoku not saved";
inline const QString kQuitWithoutStatistics =
    "The statistics of your solved sudoku could not be saved and will be lost. Do you want to quit anyway ? | Quit "
    "KVR Sudoku";

// A start at `level` with the level log unreadable - nothing is shown as the level's figures
// - and sudoku `number` of it opened while the log still cannot be read; then the log is back.
inline void openWhileTheLogIsUnreadable(PlayRun& r, int level, int number) {
    r.store("Sudoku/Level", QString::number(level));
    BlockedLevelLog blocked(r);
    QVERIFY(r.start());
    QCOMPARE(r.w().panelText(1), levelPanelText(level));
    QCOMPARE(timePanels(r.w()), kUnreadPanels);
    openAt(r, level, number, 1000);
    QCOMPARE(timePanels(r.w()), kUnreadPanels);
}

// Exit with nothing left to write: the only question is whether to quit, and the program ends.
inline void exitAskingOnlyToQuit(Run& r) {
    r.ui.clear();
    r.ui.answers = {MsgAnswer::Yes};
    r.w().action("mnuSudokuExit")->trigger();
    QCOMPARE(r.messageTexts(), QStringList({kQuit}));
    QVERIFY(r.w().ended());
}

// The next start offers the saved game of sudoku `number`, continued with its `steps` moves.
inline void startOffers(Run& r, int number, int steps) {
    QVERIFY(r.start());
    QVERIFY(offered(r));
    QCOMPARE(r.w().game().SudokuNumber, number);
    QCOMPARE(r.w().board().history.StepNumber, steps);
}


}  // namespace kvrtest
