// Start-up of the real main window: first run, first-run failure, later starts,
// settings read back, and the folders it cannot do without.
#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QDirIterator>
#include <QMenu>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "game/board_model.h"
#include "game/board_view.h"
#include "game/settings.h"
#include "test_main_window_fixture.h"
#include "windows/technique_manager.h"

using namespace kvrtest;

namespace {

// A folder and its files that this process cannot write: by their permissions, and when
// the process runs as root (which ignores those) by the immutable attribute as well.
class ReadOnlyFolder {
public:
    // Lists only the regular files directly in dir, then the folder itself, so the folder is
    // locked after its files; subfolders are neither listed nor locked.
    explicit ReadOnlyFolder(const QString& dir) {
        QDirIterator it(dir, QDir::Files);
        while (it.hasNext()) paths_ << it.next();
        paths_ << dir;
        for (const QString& p : paths_) {
            // The folder keeps owner execute as well as read, because without execute no path
            // inside it can be looked up and the files could not even be opened for reading.
            QFile::setPermissions(p, QFileInfo(p).isDir() ? QFile::ReadOwner | QFile::ExeOwner : QFile::ReadOwner);
            // For a process without root rights, setting the immutable flag normally fails and is
            // ignored, so the permission bits above do the locking.
            setImmutable(p, true);
        }
    }
    // Clears the immutable flag before changing permissions, because the kernel refuses mode
    // changes on an immutable inode. Only owner read and write (plus execute for the folder) come
    // back, with no group or other bits.
    ~ReadOnlyFolder() {
        for (const QString& p : paths_) {
            setImmutable(p, false);
            QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner |
                                         (QFileInfo(p).isDir() ? QFile::ExeOwner : QFile::Permissions()));
        }
    }
    // Copying is disabled so the destructor unlocks each path exactly once.
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    // Opening read-only with O_NONBLOCK works for the folder as well as its files. Any failure is
    // dropped silently: an unopenable path, a file system whose flags cannot be read, or a refused
    // flag change. The toggle uses a read-modify-write so every other attribute flag is kept.
    static void setImmutable(const QString& path, bool on) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }
    // Files first, then the folder, in the order the constructor collected them.
    QStringList paths_;
};

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void firstRun();
    void firstRunFailsOnEmptyCollection();
    void laterStartKeepsDataFiles();
    void missingCollectionIsReportedAndStartGoesOn();
    void settingsWrittenAtExitAreReadBack();
    void runWithoutAudioKeepsTheSoundsOption();
    void storedLevelBecomesCurrent();
    void unusableDataFolderEndsTheProgram();
    void readOnlyDataFolderIsPlayedFrom();

private:
    // Lives as long as the test object, so the folders set up from it stay valid for every slot
    // and are removed only at the end.
    QTemporaryDir home_;
};

// Qt Test calls this once before the first slot, so whatever isolateUserFolders sets up from
// home_'s path holds for all the tests below.
void StartupTest::initTestCase() { isolateUserFolders(home_.path()); }

void StartupTest::firstRun() {
    Run run;
    QVERIFY(run.start());
    MainWindow& w = run.w();

    // The first-run notice is the only message: no continue offer, nothing missing.
    QCOMPARE(run.ui.messages().size(), size_t(1));
    QCOMPARE(run.ui.messages()[0].title, QString("KVR Sudoku - 1st run initiation"));

    for (int level = 1; level <= 9; ++level) {
        // The shipped file must hold whole records: its length is exactly Run::records(level)
        // times PuzzleRecord::kSize.
        const QByteArray shipped = readAll(run.appPath + collectionFileName(level));
        QCOMPARE(shipped.size(), Run::records(level) * PuzzleRecord::kSize);
        // The data folder gets a byte-for-byte copy of the shipped collection.
        QCOMPARE(readAll(run.dataPath + collectionFileName(level)), shipped);
        // One zero-filled 1449-byte save slot per puzzle record, e.g. three records give a
        // 4347-byte save file.
        QCOMPARE(readAll(run.dataPath + saveFileName(level)), QByteArray(Run::records(level) * 1449, '\0'));
    }
    // Logfiles set to True marks the first run as done; firstRunFailsOnEmptyCollection checks that
    // a failed first run leaves it unset.
    QCOMPARE(run.stored("Options/Logfiles"), QString("True"));
    QCOMPARE(run.stored("Version/Main"), QString("2"));
    QCOMPARE(run.stored("Version/Sub"), QString("6"));

    QVERIFY(w.isVisible());
    QCOMPARE(w.windowTitle(), QString("KVR Sudoku 2.6"));
    // With nothing stored, the level is 2, shown as Medium; storedLevelBecomesCurrent relies on
    // the same fallback.
    QCOMPARE(w.panelText(1), QString("Level: Medium"));
    QCOMPARE(w.panelText(2), QString("Number: none"));
    QCOMPARE(w.panelText(3), QString("Time to Beat: 00:00"));
    QCOMPARE(w.panelText(4), QString("Level Best Time: 00:00"));
    QCOMPARE(w.panelText(5), QString("Level Average Time: 00:00"));
    QVERIFY(w.action("mnuLevelNr(2)")->isChecked());

    // The board is cleared and disabled.
    BoardModel& m = w.boardModel();
    for (int cell = 0; cell < 81; ++cell) {
        // 511 is 2^9 - 1, the nine low bits set, so every digit 1–9 is still a candidate in every
        // cell.
        QCOMPARE(int(w.board().CandidateMask[size_t(cell)]), 511);
        QCOMPARE(m.caption(LabelRef::grid(cell)), QString());
        for (int d = 1; d <= 9; ++d) {
            QVERIFY(m.visible(LabelRef::mark(d, cell)));
            QVERIFY(!m.enabled(LabelRef::mark(d, cell)));
            QCOMPARE(m.foreColor(LabelRef::mark(d, cell)), kWindowText);  // not dimmed by default
        }
    }
    for (int k = 1; k <= 9; ++k) {
        QVERIFY(!m.button(digitButton(k)).enabled);
        QCOMPARE(m.digitState(k), QString("On"));
    }
    for (int i = 0; i <= 9; ++i) QVERIFY(!m.enabled(LabelRef::labelColor(i)));
    // Solved with number 0 means no puzzle is loaded yet.
    QVERIFY(w.game().SudokuSolved);
    QCOMPARE(w.game().SudokuNumber, 0);
    QCOMPARE(w.board().history.StepNumber, 0);

    // Every option at its default; no sound output, so Sounds is off for good.
    QVERIFY(w.action("mnuOptionsTimer")->isChecked());
    QVERIFY(w.action("mnuOptionsWells")->isChecked());
    QVERIFY(!w.action("mnuOptionsSmallWindow")->isChecked());
    QVERIFY(!w.action("mnuOptionsSounds")->isChecked());
    // Disabled as well as unchecked because this Run has no sound output;
    // runWithoutAudioKeepsTheSoundsOption sets soundReady to get one.
    QVERIFY(!w.action("mnuOptionsSounds")->isEnabled());
    QVERIFY(w.action("mnuPencilmarksMode(1)")->isChecked());
    QVERIFY(!w.action("mnuPencilmarksMode(2)")->isChecked());
    QVERIFY(!w.action("mnuPencilmarksOff")->isChecked());
    QVERIFY(!w.action("mnuPencilmarksDimmed")->isChecked());
}

void StartupTest::firstRunFailsOnEmptyCollection() {
    Run run;
    // An empty level-9 collection makes the first-run copy fail.
    writeAll(run.appPath + collectionFileName(9), QByteArray());
    QVERIFY(!run.start());

    const QStringList msgs = run.messageTexts();
    // The first-run notice, then the failing source file, then the fatal message, in that order.
    QCOMPARE(msgs.size(), 3);
    QVERIFY(msgs[0].endsWith("| KVR Sudoku - 1st run initiation"));
    QCOMPARE(msgs[1], QString("Could not open source file Sudoku_Outlaw.sds | Logfile creation failure"));
    QCOMPARE(msgs[2], QString("Failed to write sudoku logfiles, program can't continue. | Initiation failed"));
    QVERIFY(!run.w().isVisible());
    // Left unset, so the next start repeats the whole first run.
    QVERIFY(run.stored("Options/Logfiles") != "True");

    // The next start tries again, and succeeds once the collection is there.
    writeAll(run.appPath + collectionFileName(9), collectionBytes(2, 0));
    // Removes any data-folder copy left by the failed run, so the only level-9 collection is the
    // new one.
    QFile::remove(run.dataPath + collectionFileName(9));
    QVERIFY(run.start());
    QCOMPARE(run.stored("Options/Logfiles"), QString("True"));
    QCOMPARE(readAll(run.dataPath + saveFileName(9)).size(), 2 * 1449);
}

void StartupTest::laterStartKeepsDataFiles() {
    Run run;
    QVERIFY(run.start());
    // The player's files change; the shipped collection changes too.
    QByteArray collection = readAll(run.dataPath + collectionFileName(3));
    // Edits the copy in the data folder; the same bytes must still be there after the next start.
    collection[162] = 4;  // a time to beat
    writeAll(run.dataPath + collectionFileName(3), collection);
    QByteArray save = readAll(run.dataPath + saveFileName(3));
    save[0] = 7;
    writeAll(run.dataPath + saveFileName(3), save);
    // The shipped file now differs in size and content, so any re-copy at a later start would show
    // up in the comparison below.
    writeAll(run.appPath + collectionFileName(3), collectionBytes(9, 500));

    QVERIFY(run.start());
    QVERIFY(run.ui.messages().empty());  // no first-run notice, no offer
    QCOMPARE(readAll(run.dataPath + collectionFileName(3)), collection);
    QCOMPARE(readAll(run.dataPath + saveFileName(3)), save);
    QCOMPARE(run.stored("Version/Main"), QString("2"));
}

void StartupTest::missingCollectionIsReportedAndStartGoesOn() {
    Run run;
    QVERIFY(run.start());
    QFile::remove(run.appPath + collectionFileName(8));
    // Removed from both folders, so there is neither a copy to read nor a source to copy from.
    QFile::remove(run.dataPath + collectionFileName(8));
    QVERIFY(run.start());
    QCOMPARE(run.ui.messages().size(), size_t(1));
    // Level 8's collection file is named in the one report.
    QVERIFY(run.ui.messages()[0].text.contains("Sudoku_Mayhem.sds"));
    QVERIFY(run.w().isVisible());
}

// A run without an audio output plays nothing, and the Sounds option stored stays the
// player's: the next run with an output plays again.
void StartupTest::runWithoutAudioKeepsTheSoundsOption() {
    Run run;
    run.store("Options/Sounds", "True");
    // Loads the next sudoku, finds the first empty cell, and enters its solution digit through a
    // pencil-mark click; a step count of 1 proves the digit was accepted.
    auto assignOneDigit = [&](MainWindow& w) {
        w.mnuSudokuNext_Click();
        int cell = 0;
        while (w.board().CellValues[size_t(cell)] != 0) ++cell;
        w.Mark_MouseUp(w.game().puzzle.Solution[size_t(cell)], cell, 1, 120, 120);
        QCOMPARE(w.board().history.StepNumber, 1);
    };
    QVERIFY(run.start());
    MainWindow& w = run.w();
    QAction* sounds = w.action("mnuOptionsSounds");
    QVERIFY(!sounds->isChecked());
    QVERIFY(!sounds->isEnabled());
    // Qt ignores trigger() on a disabled QAction, so this checks that the click cannot switch
    // sounds on.
    sounds->trigger();
    assignOneDigit(w);
    QVERIFY(run.soundsPlayed.empty());
    // Yes answers the prompt at Exit.
    run.ui.answers = {MsgAnswer::Yes};
    w.action("mnuSudokuExit")->trigger();
    QVERIFY(w.ended());
    QCOMPARE(run.stored("Options/Sounds"), QString("True"));

    run.soundReady = true;
    // No declines continuing the saved game, so assignOneDigit starts from a fresh puzzle.
    run.ui.answers = {MsgAnswer::No};  // the game saved at Exit
    QVERIFY(run.start());
    QVERIFY(run.w().action("mnuOptionsSounds")->isChecked());
    QVERIFY(run.w().action("mnuOptionsSounds")->isEnabled());
    assignOneDigit(run.w());
    // Exactly one sound, the assign sound, for the single digit entered.
    QCOMPARE(run.soundsPlayed, std::vector<int>{SoundAssign});
}

void StartupTest::settingsWrittenAtExitAreReadBack() {
    Run run;
    run.store("Options/Sounds", "True");  // no sound output: off for the run, stored as it was
    run.store("Options/Dimmed", "True");
    // A stale stored version must be overwritten with the running version at start.
    run.store("Version/Main", "9");
    QVERIFY(run.start());
    MainWindow& w = run.w();
    QVERIFY(!w.action("mnuOptionsSounds")->isChecked());
    QCOMPARE(w.boardModel().foreColor(LabelRef::mark(5, 40)), kDimmedText);
    QCOMPARE(run.stored("Version/Main"), QString("2"));

    // Change options, techniques, colours and the level through the window.
    w.action("mnuOptionsTimer")->trigger();
    w.action("mnuOptionsSmallWindow")->trigger();
    auto* manager = &w.techniqueManager();
    // The keys checked after Exit give each click's effect: OnOff17 becomes 0, Halt5 becomes 1,
    // and Order29 and Order30 swap.
    manager->findChild<QCheckBox*>("CheckInclude(17)")->click();  // Jellyfish off
    manager->findChild<QCheckBox*>("CheckInclude(45)")->click();  // halt at Pointing Pair/Triple
    manager->findChild<QRadioButton*>("OptionOrder(30)")->click();
    // Moves the technique selected by OptionOrder(30) up one place, which is why its stored order
    // becomes 29 and its neighbour's 30.
    manager->findChild<QPushButton*>("KnopUp")->click();  // XY-Chain before Short AIC's
    w.boardModel().setBackColor(LabelRef::labelColor(7), 0x123456);
    w.action("mnuLevelNr(7)")->trigger();
    QCOMPARE(w.panelText(1), QString("Level: Extreme"));

    // Yes answers the prompt at Exit.
    run.ui.answers = {MsgAnswer::Yes};
    w.action("mnuSudokuExit")->trigger();
    QVERIFY(w.ended());
    QCOMPARE(run.stored("Options/TimeOn"), QString("False"));
    QCOMPARE(run.stored("Options/HintWindow"), QString("True"));
    QCOMPARE(run.stored("Options/Sounds"), QString("True"));
    QCOMPARE(run.stored("Options/Dimmed"), QString("True"));
    QCOMPARE(run.stored("Technique/OnOff17"), QString("0"));
    QCOMPARE(run.stored("Technique/Halt5"), QString("1"));
    QCOMPARE(run.stored("Technique/Order30"), QString("29"));
    QCOMPARE(run.stored("Technique/Order29"), QString("30"));
    QCOMPARE(run.stored("Colors/BColor7"), QString::number(0x123456));
    QCOMPARE(run.stored("Sudoku/Level"), QString("7"));

    // A fresh start must rebuild every changed option from the stored settings alone.
    QVERIFY(run.start());
    MainWindow& again = run.w();
    QVERIFY(!again.action("mnuOptionsTimer")->isChecked());
    QVERIFY(again.action("mnuOptionsSmallWindow")->isChecked());
    QVERIFY(again.action("mnuLevelNr(7)")->isChecked());
    QVERIFY(!again.action("mnuLevelNr(2)")->isChecked());
    QCOMPARE(again.panelText(1), QString("Level: Extreme"));
    QCOMPARE(again.boardModel().backColor(LabelRef::labelColor(7)), OleColor(0x123456));
    TechniqueManagerWindow& m2 = again.techniqueManager();
    QVERIFY(!m2.findChild<QCheckBox*>("CheckInclude(17)")->isChecked());
    QVERIFY(!m2.findChild<QCheckBox*>("CheckInclude(57)")->isEnabled());
    QVERIFY(m2.findChild<QCheckBox*>("CheckInclude(45)")->isChecked());
    // The checkbox sits on the row of its new order 29, two rows down, at 240 units per row: (29 +
    // 2) * 240 = 7440, so y() must be 496.
    QCOMPARE(m2.findChild<QCheckBox*>("CheckInclude(30)")->y() * 15, (29 + 2) * 240);
    QCOMPARE(m2.model().selectedPos(), 8);
}

void StartupTest::storedLevelBecomesCurrent() {
    Run run;
    QVERIFY(run.start());
    LevelRecord r;
    r.LevelBestMinutes = 12;
    r.LevelBestSeconds = 5;
    r.SolveCount = 2;
    r.TotalMinutes = 29;
    r.AverageMinutes = 14;
    r.AverageSeconds = 30;
    // Only level 5 gets a record, so only the Insane case shows nonzero times (12:05 best, 14:30
    // average).
    QVERIFY(RecordFile<LevelRecord>((run.dataPath + "LevelsLog.ksl").toStdString()).write(5, r));

    struct Case {
        int stored;
        QString panel1, panel4, panel5;
    };
    const Case cases[] = {
        {5, "Level: Insane", "Level Best Time: 12:05", "Level Average Time: 14:30"},
        {9, "Level: Outlaw", "Level Best Time: 00:00", "Level Average Time: 00:00"},
        {0, "Level: Medium", "Level Best Time: 00:00", "Level Average Time: 00:00"},
        {12, "Level: Medium", "Level Best Time: 00:00", "Level Average Time: 00:00"},  // out of range: none
    };
    for (const Case& c : cases) {
        run.store("Sudoku/Level", QString::number(c.stored));
        QVERIFY(run.start());
        MainWindow& w = run.w();
        QCOMPARE(w.panelText(1), c.panel1);
        QCOMPARE(w.panelText(2), QString("Number: none"));
        QCOMPARE(w.panelText(4), c.panel4);
        QCOMPARE(w.panelText(5), c.panel5);
        // Any stored value outside 1–9 falls back to 2, e.g. 0 or 12 give Medium.
        const int level = c.stored >= 1 && c.stored <= 9 ? c.stored : 2;
        QCOMPARE(w.game().LevelNumber, level);
        QCOMPARE(w.game().MenuLevel, level);
        // Exactly one level entry is checked, the current one.
        for (int i = 1; i <= 9; ++i) QCOMPARE(w.action(QString("mnuLevelNr(%1)").arg(i))->isChecked(), i == level);
    }
}

void StartupTest::unusableDataFolderEndsTheProgram() {
    Run run;
    // A regular file takes the data folder's path, so the folder cannot be made; start ends with a
    // single message and the window stays hidden.
    writeAll(run.dataBase, "not a folder");
    QVERIFY(!run.start());
    QCOMPARE(run.ui.messages().size(), size_t(1));
    QCOMPARE(run.ui.messages()[0].title, QString("Initiation failed"));
    QVERIFY(!run.w().isVisible());
}

// Once the first run's files are there, start-up writes nothing into the data folder: a
// folder that cannot be written is played from, and each write that fails says so.
void StartupTest::readOnlyDataFolderIsPlayedFrom() {
    Run run;
    QVERIFY(run.start());
    MainWindow& w = run.w();
    // Answers the number prompt that Open asks, selecting sudoku 2.
    run.ui.inputs = {"2"};
    w.mnuSudokuOpen_Click();
    QCOMPARE(w.game().SudokuNumber, 2);
    int cell = 0;
    while (w.board().CellValues[size_t(cell)]) ++cell;
    // Goes through the recorded path so the step is saved and comes back as StepNumber 1.
    w.board().placeDigitRecorded(w.game().puzzle.Solution[size_t(cell)], cell);
    w.mnuSudokuSave_Click();
    QVERIFY(run.ui.messages().size() == 1);  // the first-run notice only

    QMap<QString, QByteArray> before;
    for (const QString& name : QDir(run.dataPath).entryList(QDir::Files)) before[name] = readAll(run.dataPath + name);
    // Stays locked until the end of the function; the destructor unlocks even when QSKIP returns
    // early.
    ReadOnlyFolder locked(run.dataPath);
    QFile probe(run.dataPath + saveFileName(2));
    // If the lock did not take, e.g. root on a file system without the immutable flag, the rest
    // would prove nothing.
    if (probe.open(QIODevice::ReadWrite)) QSKIP("this file system lets the process write into a read-only folder");

    QVERIFY(run.start());
    MainWindow& again = run.w();
    QVERIFY(again.isVisible());
    // The saved game is offered and continued.
    QCOMPARE(run.messageTexts(), QStringList({"Do you want to proceed with the last saved sudoku ? | Sudoku in progress"}));
    QCOMPARE(again.game().SudokuNumber, 2);
    QCOMPARE(again.board().history.StepNumber, 1);
    // The player plays; the save that cannot be written is reported, and nothing changed.
    int next = 0;
    while (again.board().CellValues[size_t(next)]) ++next;
    again.board().placeDigitRecorded(again.game().puzzle.Solution[size_t(next)], next);
    // Clears earlier messages so the save error is the only one compared.
    run.ui.clear();
    again.mnuSudokuSave_Click();
    QCOMPARE(run.messageTexts(), QStringList({"Error writing sudoku to file ! | File Error"}));
    // Every file keeps its exact bytes.
    for (auto it = before.cbegin(); it != before.cend(); ++it) QCOMPARE(readAll(run.dataPath + it.key()), it.value());
    // No file appeared or disappeared.
    QCOMPARE(QDir(run.dataPath).entryList(QDir::Files), QStringList(before.keys()));
}

// Generates main, which runs initTestCase and then each private slot in declaration order; the moc
// include is needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(StartupTest)
#include "test_startup.moc"
