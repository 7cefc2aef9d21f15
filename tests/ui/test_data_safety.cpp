// The player's saved games and the program's start against files that are lost, damaged,
// replaced or cannot be written, on the real main window with temporary folders:
// settings that no longer say the save files exist, a scan over saved games, Erase All,
// save slots whose steps do not fit their board, saved times of more than a day, a file
// size limit, pipes in place of files, what a killed write left behind, and a saved game
// that follows its sudoku through the checker's duplicate removal.
#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <functional>

#include <sys/resource.h>

#include "game/model/save_record.h"
#include "pipe_watch.h"
#include "test_autosolve_fixture.h"

using namespace kvrtest;

namespace {

QString slotPath(const Run& r, int level) { return r.dataPath + saveFileName(level); }

ProgressRecord slotAt(const QString& path, int n) {
    ProgressRecord p;
    ProgressFile(path.toStdString()).read(n, p);
    return p;
}

LevelRecord levelAt(const Run& r, int level) {
    LevelRecord l;
    LevelLogFile((r.dataPath + files::kLevelLog).toStdString()).read(level, l);
    return l;
}

// Every file of the data folder with its bytes.
QMap<QString, QByteArray> snapshot(const QString& dir) {
    QMap<QString, QByteArray> out;
    QDirIterator it(dir, QDir::Files | QDir::System);
    while (it.hasNext()) {
        const QString f = it.next();
        out.insert(QFileInfo(f).fileName(), QFileInfo(f).isFile() ? readAll(f) : QByteArray("(not a file)"));
    }
    return out;
}

bool shown(const Run& r, const QString& title) {
    for (const auto& m : r.ui.messages())
        if (m.title == title) return true;
    return false;
}

// Saves a game of `moves` moves on sudoku `number` of `level`; returns the slot written.
ProgressRecord saveGame(Run& r, int level, int number, int moves) {
    MainWindow& w = r.w();
    w.mnuLevelNr_Click(level);
    openSudoku(w, r.ui, number);
    makeMoves(w, moves);
    r.ui.clear();
    w.mnuSudokuSave_Click();
    [&] { QVERIFY(r.ui.messages().empty()); }();
    return slotAt(slotPath(r, level), number);
}

}  // namespace

class DataSafetyTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { isolateUserFolders(home_.path()); }
    void savedGamesOutliveLostSettings_data();
    void savedGamesOutliveLostSettings();
    void damagedSaveFilesKeepTheirWholeRecords();
    void saveFileThatCannotBeMadeEndsTheFirstRun();
    void scanKeepsTheSavedGamesOfItsRange();
    void eraseAllKeepsTheSavedGames();
    void eraseAllWithALevelLogThatCannotBeWritten();
    void savedTimeOfMoreThanADayContinues();
    void fileSizeLimitFailsTheSave();
    void failedSaveOnTheWayOutAsksBeforeQuitting_data();
    void failedSaveOnTheWayOutAsksBeforeQuitting();
    void settingsThatDoNotFitKeepTheirFile_data();
    void settingsThatDoNotFitKeepTheirFile();
    void editedSettingsFilesKeepTheirValues_data();
    void editedSettingsFilesKeepTheirValues();
    void pipesInPlaceOfFilesNeverHang_data();
    void pipesInPlaceOfFilesNeverHang();
    void staleTemporaryFilesAreRemoved();
    void interruptedChangeIsFinishedAtStart();
    void savedGameOfADroppedDuplicateIsContinued();

private:
    QTemporaryDir home_;
};

// ------------------------------------------------------------------ save files at start-up

void DataSafetyTest::savedGamesOutliveLostSettings_data() {
    QTest::addColumn<int>("loss");
    QTest::newRow("settings file deleted") << 0;
    QTest::newRow("Logfiles not True") << 1;
    QTest::newRow("settings folder cannot be written") << 2;
}

void DataSafetyTest::savedGamesOutliveLostSettings() {
    QFETCH(int, loss);
    Run r;
    QVERIFY(r.start());
    const ProgressRecord saved = saveGame(r, 3, 2, 3);
    QCOMPARE(saved.SavedStepCount, 3);
    const auto before = snapshot(r.dataPath);

    switch (loss) {
        case 0: QVERIFY(QFile::remove(r.settingsFile)); break;
        case 1: r.store("Options/Logfiles", "1"); break;
        case 2:
            // A regular file where the settings folder should be: nothing can be written below it.
            writeAll(r.root.path() + "/blocked", "not a folder");
            r.settingsFile = r.root.path() + "/blocked/KVRSud2.ini";
            break;
    }
    for (int start = 1; start <= 2; ++start) {
        QVERIFY(r.start());
        // No first-run notice, no file of the data folder touched.
        QVERIFY(!shown(r, "KVR Sudoku - 1st run initiation"));
        QCOMPARE(snapshot(r.dataPath), before);
        if (loss == 2 && start == 1) {
            // Reported once, and clearly: which file, and what is not kept. (Within one test
            // program QSettings keeps the unwritten values in memory for the next start.)
            const auto msgs = r.ui.messages();
            QCOMPARE(msgs.size(), size_t(1));
            QCOMPARE(msgs[0].title, QString("Settings not saved"));
            QVERIFY(msgs[0].text.contains(QDir::toNativeSeparators(r.settingsFile)));
            QCOMPARE(msgs[0].icon, MsgIcon::Warning);
        }
    }
    // The saved game is still there to be continued.
    MainWindow& w = r.w();
    if (w.game().SudokuNumber != 2) w.mnuLevelNr_Click(3);  // the offer: answered Yes
    QCOMPARE(w.game().LevelNumber, 3);
    QCOMPARE(w.game().SudokuNumber, 2);
    QCOMPARE(w.board().history.StepNumber, 3);
    QVERIFY(!w.game().SudokuSolved);
}

void DataSafetyTest::damagedSaveFilesKeepTheirWholeRecords() {
    Run r;
    QVERIFY(r.start());
    const ProgressRecord saved = saveGame(r, 3, 2, 4);
    // Hard (4 sudokus): cut inside its last record. Easy: gone. Insane: a record short.
    QByteArray hard = readAll(slotPath(r, 3));
    QCOMPARE(hard.size(), 4 * 1449);
    hard.chop(100);
    writeAll(slotPath(r, 3), hard);
    QVERIFY(QFile::remove(slotPath(r, 1)));
    const QByteArray insane = readAll(slotPath(r, 5)).left(5 * 1449);
    writeAll(slotPath(r, 5), insane);
    const QByteArray medium = readAll(slotPath(r, 2));
    r.store("Options/Logfiles", "False");

    QVERIFY(r.start());
    const auto msgs = r.ui.messages();
    QVERIFY(!msgs.empty());
    QCOMPARE(msgs[0].title, QString("KVR Sudoku - 1st run initiation"));
    QCOMPARE(r.stored("Options/Logfiles"), QString("True"));
    // Each damaged file keeps its whole records and gets empty slots up to its collection.
    QCOMPARE(readAll(slotPath(r, 3)), hard.left(3 * 1449) + QByteArray(1449, '\0'));
    QCOMPARE(readAll(slotPath(r, 1)), QByteArray(2 * 1449, '\0'));
    QCOMPARE(readAll(slotPath(r, 5)), insane + QByteArray(1449, '\0'));
    QCOMPARE(readAll(slotPath(r, 2)), medium);  // whole: not rewritten
    QCOMPARE(slotAt(slotPath(r, 3), 2), saved);
    // The saved game of Hard is offered (answered Yes) and continued.
    QCOMPARE(r.w().game().SudokuNumber, 2);
    QCOMPARE(r.w().board().history.StepNumber, 4);
}

void DataSafetyTest::saveFileThatCannotBeMadeEndsTheFirstRun() {
    Run r;
    QVERIFY(r.start());
    const ProgressRecord saved = saveGame(r, 3, 2, 2);
    // Crazy's save file cannot be replaced: a folder stands in its place.
    QVERIFY(QFile::remove(slotPath(r, 4)));
    QVERIFY(QDir().mkdir(slotPath(r, 4)));
    r.store("Options/Logfiles", "False");

    QVERIFY(!r.start());
    QStringList msgs;
    for (const auto& m : r.ui.messages()) msgs << m.text + " | " + m.title;
    QCOMPARE(msgs.size(), 3);
    QVERIFY(msgs[0].endsWith("| KVR Sudoku - 1st run initiation"));
    QCOMPARE(msgs[1], QString("Error while processing file Sudoku_Crazy.sdl | Log creation failure"));
    QCOMPARE(msgs[2], QString("Failed to write sudoku logfiles, program can't continue. | Initiation failed"));
    QVERIFY(!r.w().isVisible());
    QCOMPARE(r.stored("Options/Logfiles"), QString("False"));
    QCOMPARE(slotAt(slotPath(r, 3), 2), saved);
    QVERIFY(!QFile::exists(r.dataPath + "2" + saveFileName(4)));
}

// ------------------------------------------------------------------ commands that must not reach a saved game

void DataSafetyTest::scanKeepsTheSavedGamesOfItsRange() {
    Run r;
    writeCollection(r, 2, {kEasy, kMedium, kHard});
    QVERIFY(r.start());
    MainWindow& w = r.w();
    const ProgressRecord saved = saveGame(r, 2, 2, 3);
    const QByteArray slotsBefore = readAll(slotPath(r, 2));

    r.ui.inputs = {"1", "3"};
    w.mnuSolveScan_Click();
    QCOMPARE(w.game().SudokuNumber, 3);
    QCOMPARE(readAll(slotPath(r, 2)), slotsBefore);
    // Leaving the scan's last sudoku closes it without touching its slot either.
    openSudoku(w, r.ui, 1);
    QCOMPARE(readAll(slotPath(r, 2)), slotsBefore);

    // The saved game is still offered and continues.
    QVERIFY(r.start());
    QCOMPARE(r.w().game().SudokuNumber, 2);
    QCOMPARE(r.w().board().history.StepNumber, saved.SavedStepCount);
}

void DataSafetyTest::eraseAllKeepsTheSavedGames() {
    Run r;
    QVERIFY(r.start());
    saveGame(r, 9, 3, 2);
    saveGame(r, 4, 2, 3);  // the last level stored
    // Outlaw also has statistics and a time to beat; Easy a damaged record.
    LevelRecord outlaw = levelAt(r, 9);
    outlaw.SolveCount = 4;
    outlaw.TotalMinutes = 31;
    outlaw.TotalSeconds = 70;
    outlaw.AverageMinutes = 8;
    outlaw.AverageSeconds = 2;
    outlaw.LevelBestMinutes = 5;
    outlaw.LevelBestSeconds = 9;
    const QString log = r.dataPath + files::kLevelLog;
    QVERIFY(LevelLogFile(log.toStdString()).write(9, outlaw));
    LevelRecord damaged;
    damaged.SavedFlag = 7;
    QVERIFY(LevelLogFile(log.toStdString()).write(1, damaged));
    PuzzleRecord timed;
    const QString outlawSudokus = r.dataPath + collectionFileName(9);
    QVERIFY(PuzzleFile(outlawSudokus.toStdString()).read(3, timed));
    timed.BestMinutes = 5;
    timed.BestSeconds = 9;
    QVERIFY(PuzzleFile(outlawSudokus.toStdString()).overwrite(3, timed));

    r.ui.clear();
    r.w().mnuEraseAllTime_Click();
    QVERIFY(r.ui.messages().empty());
    LevelRecord expectOutlaw;
    expectOutlaw.LastNumber = 3;
    expectOutlaw.SavedFlag = -1;
    QCOMPARE(levelAt(r, 9), expectOutlaw);
    QCOMPARE(levelAt(r, 1), LevelRecord{});
    QCOMPARE(levelAt(r, 4).LastNumber, 2);
    QCOMPARE(levelAt(r, 4).SavedFlag, -1);
    QCOMPARE(r.w().game().levelRecord, levelAt(r, 4));
    PuzzleRecord erased;
    QVERIFY(PuzzleFile(outlawSudokus.toStdString()).read(3, erased));
    QCOMPARE(erased.BestMinutes + erased.BestSeconds, 0);

    // Both saved games are still offered: Crazy at the start, Outlaw from the Level menu.
    QVERIFY(r.start());
    MainWindow& w = r.w();
    QCOMPARE(w.game().SudokuNumber, 2);
    QCOMPARE(w.board().history.StepNumber, 3);
    w.mnuLevelNr_Click(9);
    w.mnuSudokuOpen_Click();  // saves Crazy, switches to Outlaw and offers its game
    QCOMPARE(w.game().LevelNumber, 9);
    QCOMPARE(w.game().SudokuNumber, 3);
    QCOMPARE(w.board().history.StepNumber, 2);
}

void DataSafetyTest::eraseAllWithALevelLogThatCannotBeWritten() {
    Run r;
    QVERIFY(r.start());
    saveGame(r, 2, 1, 2);
    const QString log = r.dataPath + files::kLevelLog;
    const auto before = snapshot(r.dataPath);
    QVERIFY(QFile::remove(log));
    QVERIFY(QDir().mkdir(log));
    r.ui.clear();
    r.w().mnuEraseAllTime_Click();
    const auto msgs = r.ui.messages();
    QCOMPARE(msgs.size(), size_t(1));
    QCOMPARE(msgs[0].text, QString("Error writing sudoku to file !"));
    QCOMPARE(msgs[0].title, QString("File Error"));
    QVERIFY(QDir().rmdir(log));
    writeAll(log, before.value(files::kLevelLog));
    QCOMPARE(snapshot(r.dataPath), before);
    // The game in memory keeps its pointer to the saved game.
    QCOMPARE(r.w().game().levelRecord.LastNumber, 1);
}

// ------------------------------------------------------------------ the clock of a continued game

void DataSafetyTest::savedTimeOfMoreThanADayContinues() {
    Run r;
    QVERIFY(r.start());
    ProgressRecord slot = saveGame(r, 2, 3, 2);
    slot.SavedMinutes = 1500;  // 25:00:00
    slot.SavedSeconds = 0;
    QVERIFY(ProgressFile(slotPath(r, 2).toStdString()).write(3, slot));

    r.ui.time = 3601;  // 01:00:01
    QVERIFY(r.start());
    MainWindow& w = r.w();
    QCOMPARE(w.game().SudokuNumber, 3);
    QCOMPARE(w.clock().ElapsedSeconds, 90000);
    r.ui.time = 3611;
    w.Timer1_Timer();
    QCOMPARE(w.clock().ElapsedSeconds, 90010);
    w.mnuSudokuSave_Click();
    const ProgressRecord again = slotAt(slotPath(r, 2), 3);
    QCOMPARE(again.SavedMinutes * 60 + again.SavedSeconds, 90010);
}

// ------------------------------------------------------------------ files that cannot be written

void DataSafetyTest::fileSizeLimitFailsTheSave() {
    Run r;
    QVERIFY(r.start());
    MainWindow& w = r.w();
    saveGame(r, 9, 10, 2);  // the slot lies at 9 x 1449 bytes
    const auto before = snapshot(r.dataPath);
    makeMoves(w, 2);

    // A limit below the slot's offset (above the level log and the settings file): the
    // write fails instead of ending the program.
    rlimit old{};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &old) == 0);
    rlimit low = old;
    low.rlim_cur = 9 * 1449 - 100;
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &low) == 0);
    r.ui.clear();
    w.mnuSudokuSave_Click();
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &old) == 0);

    const auto msgs = r.ui.messages();
    QCOMPARE(msgs.size(), size_t(1));
    QCOMPARE(msgs[0].text, QString("Error writing sudoku to file !"));
    QCOMPARE(msgs[0].title, QString("File Error"));
    QCOMPARE(msgs[0].icon, MsgIcon::Warning);
    QCOMPARE(snapshot(r.dataPath), before);
    // Once the limit is gone the same game saves.
    r.ui.clear();
    w.mnuSudokuSave_Click();
    QVERIFY(r.ui.messages().empty());
    QCOMPARE(slotAt(slotPath(r, 9), 10).SavedStepCount, 4);
}

// A save that fails at Exit or at closing the window: after its message the player is
// asked whether to quit all the same; No keeps the game on the board, to be saved once
// there is room again.
void DataSafetyTest::failedSaveOnTheWayOutAsksBeforeQuitting_data() { wayOutRows(); }

void DataSafetyTest::failedSaveOnTheWayOutAsksBeforeQuitting() {
    QFETCH(bool, byExit);
    QFETCH(bool, quitAnyway);
    Run r;
    QVERIFY(r.start());
    MainWindow& w = r.w();
    openSudoku(w, r.ui, 1);
    makeMoves(w, 5);
    const BoardShot board(w.board());
    const QString path = slotPath(r, 2);
    const QByteArray keep = readAll(path);
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkdir(path));
    const auto quit = [&] { leaveBy(w, byExit); };

    r.ui.clear();
    r.ui.answers = {MsgAnswer::Yes, MsgAnswer::Ok, quitAnyway ? MsgAnswer::Yes : MsgAnswer::No};
    quit();
    QCOMPARE(r.messageTexts(),
             QStringList({"Do you really want to quit ? | Quit KVR Sudoku", "Error writing sudoku to file ! | File Error",
                          "Your sudoku could not be saved and will be lost. Do you want to quit anyway ? | Quit KVR "
                          "Sudoku"}));
    QCOMPARE(r.ui.messages()[2].buttons, MsgButtons::YesNo);
    QCOMPARE(w.ended(), quitAnyway);
    QCOMPARE(r.stored("Options/TimeOn"), quitAnyway ? QString("True") : QString());
    QVERIFY(QDir().rmdir(path));
    writeAll(path, keep);
    if (quitAnyway) {
        QCOMPARE(slotAt(path, 1).SavedStepCount, 0);
        return;
    }
    QVERIFY(w.isVisible());
    QVERIFY(!w.game().SudokuSolved);
    QVERIFY(BoardShot(w.board()) == board);
    QCOMPARE(w.board().history.StepNumber, 5);

    // With room again the same way out saves the game and ends.
    r.ui.clear();
    r.ui.answers = {MsgAnswer::Yes};
    quit();
    QVERIFY(w.ended());
    QCOMPARE(r.messageTexts(), QStringList({"Do you really want to quit ? | Quit KVR Sudoku"}));
    QCOMPARE(slotAt(path, 1).SavedStepCount, 5);
    QCOMPARE(r.stored("Options/TimeOn"), QString("True"));
}

// ------------------------------------------------------------------ pipes and other non-files

// The settings file on a disk with room for all of its new text but the last byte, at a
// save and at Exit: "Settings not saved", the file as it was byte for byte, no temporary
// file beside it, and the game saved all the same.
void DataSafetyTest::settingsThatDoNotFitKeepTheirFile_data() {
    QTest::addColumn<bool>("atExit");
    QTest::newRow("at a save") << false;
    QTest::newRow("at Exit") << true;
}

void DataSafetyTest::settingsThatDoNotFitKeepTheirFile() {
    QFETCH(bool, atExit);
    Run r;
    QVERIFY(r.start());
    r.w().mnuSudokuExit_Click();  // every setting written: the next writes are as long
    QVERIFY(r.start());
    MainWindow& w = r.w();
    w.mnuLevelNr_Click(4);
    openSudoku(w, r.ui, 1);  // its save slot lies within the limit below
    makeMoves(w, 2);
    const QByteArray before = readAll(r.settingsFile);
    const QStringList folder = QDir(r.root.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    QVERIFY(before.size() > 1449);

    r.ui.clear();
    {
        FileSizeLimit full(rlim_t(before.size() - 1));
        if (atExit)
            w.mnuSudokuExit_Click();
        else
            w.mnuSudokuSave_Click();
    }
    QStringList expected{"The last level could not be stored in the settings. | Settings not saved"};
    if (atExit) {
        expected.prepend("Do you really want to quit ? | Quit KVR Sudoku");
        expected << "The colours, options and technique settings could not be saved. | Settings not saved";
    }
    QCOMPARE(r.messageTexts(), expected);
    QCOMPARE(readAll(r.settingsFile), before);
    QCOMPARE(QDir(r.root.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), folder);
    QCOMPARE(slotAt(slotPath(r, 4), 1).SavedStepCount, 2);
}

// Settings files as editors leave them: one that starts with a byte-order mark, one whose
// line "Level=5" ends in a stray byte (a file saved in another encoding). A start and Exit
// keep every value, colours, options, techniques and the last level, each in its section.
void DataSafetyTest::editedSettingsFilesKeepTheirValues_data() {
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("levelLineEnd");
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF") << QByteArray();
    QTest::newRow("stray byte after the level") << QByteArray() << QByteArray("\xC2");
}

void DataSafetyTest::editedSettingsFilesKeepTheirValues() {
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, levelLineEnd);
    Run r;
    QVERIFY(r.start());
    r.w().mnuSudokuExit_Click();  // a whole settings file, as the program writes it (on level 2)
    QByteArray text = readAll(r.settingsFile);
    QVERIFY(text.startsWith("[Colors]\nBColor0=65280\n"));
    const std::pair<QByteArray, QByteArray> edits[] = {{"\nDimmed=False\n", "\nDimmed=True\n"},
                                                       {"\nOnOff20=1\n", "\nOnOff20=0\n"},
                                                       {"\nLevel=2\n", "\nLevel=5" + levelLineEnd + "\n"}};
    for (const auto& [from, to] : edits) {
        QCOMPARE(text.count(from), 1);
        text.replace(from, to);
    }
    text = start + text.replace("BColor0=65280", "BColor0=4660");
    writeAll(r.settingsFile, text);

    QVERIFY(r.start());
    QCOMPARE(r.w().game().LevelNumber, 5);
    QCOMPARE(settings().Palette.Back[0], 4660);
    QVERIFY(settings().options.Dimmed);
    QCOMPARE(settings().Techniques.OnOff[20], 0);
    r.w().mnuSudokuExit_Click();

    const QString readBack = r.root.filePath("read-back.ini");  // a name QSettings has not read
    writeAll(readBack, readAll(r.settingsFile));
    QSettings written(readBack, QSettings::IniFormat);
    QCOMPARE(written.childKeys(), QStringList());  // nothing outside a section
    QCOMPARE(written.value("Colors/BColor0").toString(), QString("4660"));
    QCOMPARE(written.value("Options/Dimmed").toString(), QString("True"));
    QCOMPARE(written.value("Technique/OnOff20").toString(), QString("0"));
    QCOMPARE(written.value("Sudoku/Level").toString(), QString("5"));
}

void DataSafetyTest::pipesInPlaceOfFilesNeverHang_data() {
    QTest::addColumn<QString>("name");  // empty: the settings file
    QTest::newRow("level log") << QString(files::kLevelLog);
    QTest::newRow("save file") << saveFileName(3);
    QTest::newRow("collection") << collectionFileName(3);
    QTest::newRow("settings file") << QString();
}

void DataSafetyTest::pipesInPlaceOfFilesNeverHang() {
    QFETCH(QString, name);
    Run r;
    QVERIFY(r.start());
    saveGame(r, 3, 2, 3);
    const QString path = name.isEmpty() ? r.settingsFile : r.dataPath + name;
    makePipe(path);

    PipeWatch watch(path);
    const bool started = r.start();
    QVERIFY2(!watch.stop(), "the start waited on a pipe");
    QVERIFY(started);
    QVERIFY(r.w().isVisible());
    // A damaged or missing file: nothing continued, no game in progress.
    QVERIFY(r.w().game().SudokuSolved);
    QCOMPARE(r.w().board().history.StepNumber, 0);
    QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());

    // Opening a sudoku and saving go on without waiting either.
    PipeWatch again(path);
    MainWindow& w = r.w();
    if (w.game().MenuLevel != 3) w.mnuLevelNr_Click(3);
    r.ui.inputs.push_back("1");
    w.mnuSudokuOpen_Click();
    if (w.game().SudokuNumber == 1) {
        makeMoves(w, 1);
        w.mnuSudokuSave_Click();
    }
    QVERIFY2(!again.stop(), "a command waited on a pipe");
}

// ------------------------------------------------------------------ leftovers of a killed write

void DataSafetyTest::staleTemporaryFilesAreRemoved() {
    Run r;
    QVERIFY(r.start());
    const QStringList stale = {"2Sudoku_Hard.sds", "2Sudoku_Easy.sdl", "2LevelsLog.ksl", "2Sudoku_Outlaw.sdl"};
    const QStringList kept = {"Sudoku_Outlaw.sdl.backup", "22Sudoku_Hard.sds", "notes.txt", "2notes.txt"};
    for (const QString& f : stale + kept) writeAll(r.dataPath + f, "left over");
    const auto before = snapshot(r.dataPath);

    QVERIFY(r.start());
    for (const QString& f : stale) QVERIFY2(!QFile::exists(r.dataPath + f), qPrintable(f));
    for (const QString& f : kept) QCOMPARE(readAll(r.dataPath + f), QByteArray("left over"));
    auto after = snapshot(r.dataPath);
    for (const QString& f : stale) after.insert(f, "left over");
    QCOMPARE(after, before);
}

// A change of several level files killed after its journal stood: the next start makes it
// (each file that still waits under its temporary name is renamed into place, the removal is
// done) before it reads the level files, and removes the journal. A start that cannot finish
// it (the temporary file cannot be renamed: a folder stands in place of the collection) says
// so and leaves the journal for the start after.
void DataSafetyTest::interruptedChangeIsFinishedAtStart() {
    Run r;
    QVERIFY(r.start());
    const QByteArray hard = readAll(r.dataPath + "Sudoku_Hard.sds");
    QVERIFY(hard.size() >= 2 * PuzzleRecord::kSize);
    const QByteArray firstOnly = hard.left(PuzzleRecord::kSize);
    // Killed after the collection was renamed and before the save file and the level log were.
    writeAll(r.dataPath + "Sudoku_Hard.sds", firstOnly);
    writeAll(r.dataPath + "2Sudoku_Hard.sdl", QByteArray(ProgressRecord::kSize, '\0'));
    writeAll(r.dataPath + "2LevelsLog.ksl", QByteArray(9 * LevelRecord::kSize, '\0'));
    writeAll(r.dataPath + "Rebuild.journal",
             "KVR Sudoku file change 1\nreplace Sudoku_Hard.sds\nreplace Sudoku_Hard.sdl\nremove Sudoku_Mayhem.sdl\n"
             "replace LevelsLog.ksl\nend\n");
    QVERIFY(r.start());
    QVERIFY(!QFile::exists(r.dataPath + "Rebuild.journal"));
    QVERIFY(!QFile::exists(r.dataPath + "2Sudoku_Hard.sdl"));
    QVERIFY(!QFile::exists(r.dataPath + "2LevelsLog.ksl"));
    QCOMPARE(readAll(r.dataPath + "Sudoku_Hard.sds"), firstOnly);
    QCOMPARE(QFileInfo(r.dataPath + "Sudoku_Hard.sdl").size(), qint64(ProgressRecord::kSize));
    QCOMPARE(levelAt(r, 3).LastNumber, 0);
    QVERIFY(!shown(r, "Level files"));

    // A change that cannot be finished now.
    writeAll(r.dataPath + "2Sudoku_Easy.sds", firstOnly);
    QVERIFY(QFile::remove(r.dataPath + "Sudoku_Easy.sds"));
    QVERIFY(QDir(r.dataPath).mkdir("Sudoku_Easy.sds"));
    QVERIFY(QDir(r.dataPath).mkdir("Sudoku_Easy.sds/inside"));
    writeAll(r.dataPath + "Rebuild.journal", "KVR Sudoku file change 1\nreplace Sudoku_Easy.sds\nend\n");
    r.start();
    QVERIFY(shown(r, "Level files"));
    QVERIFY(QFile::exists(r.dataPath + "Rebuild.journal"));
    QCOMPARE(readAll(r.dataPath + "2Sudoku_Easy.sds"), firstOnly);
}

// Kamikaze's record 2 holds the level's game to continue, and record 7 is the same sudoku.
// Remove Duplicates keeps record 7 (now 6): choosing Kamikaze again still offers the saved
// game, and continuing it opens it on the copy that stayed.
void DataSafetyTest::savedGameOfADroppedDuplicateIsContinued() {
    Run r;
    shipKamikazeWithADuplicate(r);
    QVERIFY(r.start());
    MainWindow& w = r.w();
    const ProgressRecord saved = saveGame(r, 6, 2, 3);
    QVERIFY(!saved.empty());
    // Another level in play, so that Kamikaze can be rebuilt.
    w.mnuLevelNr_Click(1);
    w.mnuSudokuNext_Click();
    QCOMPARE(w.game().LevelNumber, 1);

    removeKamikazeDuplicates(r);
    QCOMPARE(QFileInfo(r.dataPath + collectionFileName(6)).size(), qint64(6 * PuzzleRecord::kSize));
    QCOMPARE(slotAt(slotPath(r, 6), 6), saved);
    QCOMPARE(levelAt(r, 6).LastNumber, 6);
    QCOMPARE(int(levelAt(r, 6).SavedFlag), -1);

    r.ui.clear();
    w.mnuLevelNr_Click(6);
    w.mnuSudokuNext_Click();
    QVERIFY(r.messageTexts().contains("Do you want to proceed with the last saved sudoku ? | Sudoku in progress"));
    QCOMPARE(w.game().LevelNumber, 6);
    QCOMPARE(w.game().SudokuNumber, 6);
    QCOMPARE(w.board().history.StepNumber, 3);
    QCOMPARE(w.panelText(2), QStringLiteral("Number: 6"));
}

QTEST_MAIN(DataSafetyTest)
#include "test_data_safety.moc"
