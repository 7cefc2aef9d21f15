// The main window after start-up: its menu tree and status bar, quitting, the
// option commands, the Level menu and the windows it opens.
#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

#include "game/board_model.h"
#include "game/board_view.h"
#include "game/help.h"
#include "game/settings.h"
#include "test_autosolve_fixture.h"
#include "windows/log_window.h"
#include "windows/revision_window.h"
#include "windows/technique_manager.h"

using namespace kvrtest;

namespace {

// One line of a menu: control name, caption, enabled, checked ("-" = separator).
struct Item {
    // The expected object name of the action at this position; separators are matched by this name
    // too.
    const char* name;
    QString caption;
    bool enabled = true;
    bool checked = false;
};

// Fails the current test unless the menu's actions match `expected` one for one and in order.
// Separators are checked only for name and separator flag. Every other item must also match
// caption, enabled and checked state, have no shortcut and be visible.
void compareMenu(QMenu* menu, const std::vector<Item>& expected) {
    QVERIFY(menu);
    const QList<QAction*> actions = menu->actions();
    // The count is compared first, so a failure returns before the loop could index past the end
    // of `expected`.
    QCOMPARE(actions.size(), qsizetype(expected.size()));
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const Item& e = expected[size_t(i)];
        QAction* a = actions[i];
        QCOMPARE(a->objectName(), QString(e.name));
        // A caption of "-" marks a separator row. Its enabled and checked fields are ignored.
        if (e.caption == "-") {
            QVERIFY2(a->isSeparator(), e.name);
            continue;
        }
        QCOMPARE(a->text(), e.caption);
        QVERIFY2(a->isEnabled() == e.enabled, e.name);
        QVERIFY2(a->isChecked() == e.checked, e.name);
        QVERIFY2(a->shortcut().isEmpty(), e.name);
        QVERIFY2(a->isVisible(), e.name);
    }
}

// Runs `check` on the modal window that `open` shows, then closes that window.
template <class Open, class Check> void whileModal(Open open, Check check) {
    // `seen` records whether any modal window was active when the zero-delay timer ran. If `open`
    // starts a modal loop, the timer fires inside that loop. If `open` shows nothing modal, the
    // timer fires in the processEvents call below.
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        seen = modal != nullptr;
        if (modal) {
            check(modal);
            // Closing the modal window lets its nested event loop end, so `open()` returns and the
            // function can reach its own check.
            modal->close();
        }
    });
    open();
    QCoreApplication::processEvents();  // a command that opened nothing still lets the check run
    // This fails when the command showed no modal window, for example because it was refused while
    // busy.
    QVERIFY(seen);
}

}  // namespace

// Each test slot builds its own Run, so every test starts from a fresh window, settings file and
// data folder, and nothing carries over between slots.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void menuTree();
    void statusBarAndWindow();
    void exitAsksAndWritesSettings();
    void exitRefusedWhileBusy_data();
    void exitRefusedWhileBusy();
    void closingTheWindowAsks();
    void closingTheWindowStopsARunningScan();
    void optionCommands();
    void optionCommandsDoNothingWhileBusy();
    void soundsOptionWithSoundOutput();
    void levelMenu();
    void techniqueManagerOpensModally();
    void logAndRevisionWindows();

private:
    // Holds the folder that HOME and the XDG variables point to. It lives as long as the test
    // object, so those folders exist for every slot.
    QTemporaryDir home_;
};

// Runs once before any slot, so no window ever reads or writes the user's real home folders.
void MainWindowTest::initTestCase() { isolateUserFolders(home_.path()); }

void MainWindowTest::menuTree() {
    Run run;
    QVERIFY(run.start());
    MainWindow& w = run.w();

    const QList<QAction*> bar = w.menuBar()->actions();
    QStringList titles;
    // Each entry pairs the object name with the caption, so one comparison checks both the order
    // and the text of the bar's menus.
    for (QAction* a : bar) titles << a->objectName() + "=" + a->text();
    QCOMPARE(titles, QStringList({"mnuSudoku=&Sudoku", "mnuLevel=&Level", "mnuSolve=Sol&ve", "mnuOptions=&Options",
                                  "mnuHelp=&Help"}));

    compareMenu(w.menu("mnuSudoku"), {{"mnuSudokuNext", "&Next"},
                                      {"mnuSudokuOpen", "&Open..."},
                                      {"mnuSudokuSave", "&Save", false},
                                      {"mnuSudokuSeparator01", "-"},
                                      {"mnuSudokuMake", "&Make"},
                                      {"mnuSudokuValidate", "&Validate", false},
                                      {"mnuSudokuCheck", "&Check and Import..."},
                                      {"mnuSudokuGenerator", "&Generator..."},
                                      {"mnuSudokuSeparator02", "-"},
                                      {"mnuSudokuPrint", "&Print..."},
                                      {"mnuSudokuSeparator03", "-"},
                                      {"mnuSudokuExit", "E&xit"}});
    // Only Medium is checked, because start-up selects level 2. The exit tests later see that same
    // "2" written to Sudoku/Level.
    compareMenu(w.menu("mnuLevel"), {{"mnuLevelNr(1)", "&1 Easy"},
                                     {"mnuLevelNr(2)", "&2 Medium", true, true},
                                     {"mnuLevelNr(3)", "&3 Hard"},
                                     {"mnuLevelNr(4)", "&4 Crazy"},
                                     {"mnuLevelNr(5)", "&5 Insane"},
                                     {"mnuLevelNr(6)", "&6 Kamikaze"},
                                     {"mnuLevelNr(7)", "&7 Extreme"},
                                     {"mnuLevelNr(8)", "&8 Mayhem"},
                                     {"mnuLevelNr(9)", "&9 Outlaw"}});
    compareMenu(w.menu("mnuSolve"), {{"mnuSolveRestart", "&Restart", false},
                                     {"mnuSolveUndo", "&Undo", false},
                                     {"mnuSolveRedo", "Re&do", false},
                                     {"mnuSolveResetCell", "Reset &Cell", false},
                                     {"mnuSudokuSeparator04", "-"},
                                     {"mnuSolveHint", "&Hint", false},
                                     {"mnuSolveShowMe", "Show &Me", false},
                                     {"mnuSolveSolution", "&Solution", false},
                                     {"mnuSudokuSeparator05", "-"},
                                     {"mnuSolveManager", "Solve Tech &Manager..."},
                                     {"mnuSolveLog", "&Log..."},
                                     {"mnuSolveAutoSolve", "&Autosolve", false},
                                     {"mnuSolveScan", "Sc&an..."},
                                     {"mnuSolveStop", "S&top Scanning", false}});
    // Start-up set the option marks from the defaults; Sounds has no output here.
    compareMenu(w.menu("mnuOptions"), {{"mnuPencilmarksMode(1)", "&Auto Pencilmarks", true, true},
                                       {"mnuPencilmarksMode(2)", "&Manual Pencilmarks"},
                                       {"mnuSudokuSeparator06", "-"},
                                       {"mnuPencilmarksOff", "Pencilmarks &off in first 3 levels"},
                                       {"mnuPencilmarksDimmed", "&Dimmed Pencilmarks"},
                                       {"mnuSudokuSeparator07", "-"},
                                       {"mnuOptionsErase", "Erase Time"},
                                       {"mnuOptionsTimer", "&Timer", true, true},
                                       {"mnuOptionsSounds", "&Sounds", false, false},
                                       {"mnuOptionsWells", "&Wells", true, true},
                                       {"mnuOptionsSmallWindow", "Small Hint &Window"},
                                       {"mnuSudokuSeparator08", "-"},
                                       {"mnuOptionsColors", "&Hint Colors..."}});
    // The Erase submenu is found by the same name as its entry in the Options menu.
    compareMenu(w.menu("mnuOptionsErase"), {{"mnuEraseSudokuTime", "Current &Sudoku"},
                                            {"mnuEraseLevelTime", "Current &Level"},
                                            {"mnuEraseAllTime", "&All Levels"}});
    compareMenu(w.menu("mnuHelp"), {{"mnuHelpContents", "&Contents..."},
                                    {"mnuSudokuSeparator09", "-"},
                                    {"mnuHelpWeb", QString(kHelpWebCaption)},
                                    {"mnuSudokuSeparator10", "-"},
                                    {"mnuHelpRevision", "Revision &History..."}});
    // The caption comes from a shared constant, so only its trailing "..." is fixed here; it marks
    // an item that opens something further.
    QVERIFY(QString(kHelpWebCaption).endsWith("..."));

    // Choosing an item never flips its own mark: a no-op command keeps it.
    w.action("mnuPencilmarksMode(1)")->trigger();
    // Mode 1 was already checked. Triggering it must leave it checked, rather than letting the
    // checkable action toggle it off.
    QVERIFY(w.action("mnuPencilmarksMode(1)")->isChecked());
}

void MainWindowTest::statusBarAndWindow() {
    Run run;
    QVERIFY(run.start());
    MainWindow& w = run.w();
    // Expected sizes are in fifteenths of a pixel; for example, 1650 is 110 pixels.
    const int widths[] = {1650, 1600, 1850, 2100, 2400};
    for (int i = 1; i <= 5; ++i) {
        auto* panel = w.statusBar()->findChild<QLabel*>(QString("Panel%1").arg(i));
        QVERIFY(panel);
        QCOMPARE(panel->text(), w.panelText(i));
        // The tolerance of under 15 allows less than one pixel of error. A width of 110 gives 1650
        // and passes; 111 gives 1665, a difference of 15, and fails.
        QVERIFY(qAbs(panel->width() * 15 - widths[i - 1]) < 15);
    }
    // 255 / 15 means a status bar 17 pixels high.
    QVERIFY(qAbs(w.statusBar()->height() * 15 - 255) < 15);
    QCOMPARE(w.centralWidget()->size(), QSize(647, 759));
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    QCOMPARE(w.minimumSize(), w.maximumSize());  // not resizable
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);

    // Minutes are padded to at least two digits and shown in full beyond that (125 stays 125).
    // Seconds are always two digits.
    QCOMPARE(formatTime(125, 3), QString("125:03"));
    QCOMPARE(formatTime(100, 0), QString("100:00"));
    QCOMPARE(formatTime(99, 59), QString("99:59"));
    QCOMPARE(formatTime(0, 0), QString("00:00"));
    QCOMPARE(formatTime(7, 59), QString("07:59"));
}

void MainWindowTest::exitAsksAndWritesSettings() {
    Run run;
    QVERIFY(run.start());
    MainWindow& w = run.w();
    QSignalSpy ended(&w, &MainWindow::programEnded);
    // Switching the timer off makes the later "False" prove that exit writes the current state,
    // not the default.
    w.action("mnuOptionsTimer")->trigger();
    // Clears the scripted UI's record, so messageTexts holds only what the Exit command shows.
    run.ui.clear();

    // Queues the answer the next message box receives.
    run.ui.answers = {MsgAnswer::No};
    w.action("mnuSudokuExit")->trigger();
    QCOMPARE(run.messageTexts(), QStringList({"Do you really want to quit ? | Quit KVR Sudoku"}));
    QCOMPARE(run.ui.messages()[0].buttons, MsgButtons::YesNo);
    QVERIFY(w.isVisible());
    QVERIFY(!w.ended());
    // An empty string means the key is absent from the settings file, so nothing was written.
    QCOMPARE(run.stored("Options/TimeOn"), QString());  // nothing written on No
    QCOMPARE(run.stored("Sudoku/Level"), QString());

    run.ui.answers = {MsgAnswer::Yes};
    w.action("mnuSudokuExit")->trigger();
    QVERIFY(w.ended());
    QVERIFY(!w.isVisible());
    QCOMPARE(ended.size(), 1);
    QCOMPARE(run.stored("Options/TimeOn"), QString("False"));
    QCOMPARE(run.stored("Options/Wells"), QString("True"));
    QCOMPARE(run.stored("Technique/Order20"), QString("20"));
    QCOMPARE(run.stored("Technique/Halt0"), QString("1"));
    QCOMPARE(run.stored("Colors/HColor4"), QString("8421376"));
    QCOMPARE(run.stored("Sudoku/Level"), QString("2"));
    // Counted since the clear above: the question answered No and the one answered Yes.
    QCOMPARE(run.ui.messages().size(), size_t(2));  // the question once more, and nothing else
}

// Each row's value indexes the flags array built in the test below.
void MainWindowTest::exitRefusedWhileBusy_data() {
    QTest::addColumn<int>("flag");
    QTest::newRow("Autosolve") << 0;
    QTest::newRow("Scan") << 1;
    QTest::newRow("Validate") << 2;
}

void MainWindowTest::exitRefusedWhileBusy() {
    QFETCH(int, flag);
    Run run;
    QVERIFY(run.start());
    MainWindow& w = run.w();
    // Pointers to the three busy flags, in the same order as the data rows, so one row sets
    // exactly one flag.
    bool* flags[] = {&w.board().AutoSolveBusy, &w.board().ScanBusy, &w.board().ValidateBusy};
    *flags[flag] = true;
    run.ui.clear();
    // Yes answers are queued so that an accidental quit question would be accepted. This makes the
    // test fail if Exit asks instead of refusing.
    run.ui.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    w.action("mnuSudokuExit")->trigger();
    QCOMPARE(run.messageTexts(),
             QStringList({"Autosolve or Scan function busy, cannot quit KVR Sudoku now. | Function in progress"}));
    QVERIFY(!w.ended());
    QVERIFY(w.isVisible());
    QCOMPARE(run.stored("Sudoku/Level"), QString());

    // Closing the window is never refused: it asks, and Yes ends the program as soon as
    // the run has stopped (nothing is saved from a board in the middle of a run).
    run.ui.clear();
    // The close event is ignored while a run is busy, so close() returns false even though the
    // question is asked.
    QVERIFY(!w.close());
    QCOMPARE(run.messageTexts(), QStringList({"Do you really want to quit ? | Quit KVR Sudoku"}));
    // Gives the window time to end on its own; it must not end while the flag is still set.
    QTest::qWait(50);
    QVERIFY(!w.ended());
    *flags[flag] = false;  // the run ends
    // Polls while processing events until the window notices that the run has stopped and ends.
    QTRY_VERIFY(w.ended());
    // The window still asked only once, so ending after the run does not ask again.
    QCOMPARE(run.messageTexts(), QStringList({"Do you really want to quit ? | Quit KVR Sudoku"}));  // asked once
    // Settings are written only once the run has stopped.
    QCOMPARE(run.stored("Sudoku/Level"), QString("2"));
}

void MainWindowTest::closingTheWindowAsks() {
    Run run;
    QVERIFY(run.start());
    MainWindow& w = run.w();
    QSignalSpy ended(&w, &MainWindow::programEnded);
    // Level 4 differs from the start-up level 2, so the stored value shows what was saved.
    w.action("mnuLevelNr(4)")->trigger();
    run.ui.clear();

    run.ui.answers = {MsgAnswer::No};
    // With No, the close event is ignored and the window stays open.
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QCOMPARE(run.messageTexts(), QStringList({"Do you really want to quit ? | Quit KVR Sudoku"}));
    QCOMPARE(run.stored("Sudoku/Level"), QString());
    QCOMPARE(ended.size(), 0);

    run.ui.answers = {MsgAnswer::Yes};
    QVERIFY(w.close());
    QCOMPARE(ended.size(), 1);
    QCOMPARE(run.stored("Sudoku/Level"), QString("4"));
    // Options are written along with the level when the close is accepted.
    QCOMPARE(run.stored("Options/Pencilmarks"), QString("True"));
}

void MainWindowTest::closingTheWindowStopsARunningScan() {
    Run run;
    // Level 2 gets a collection of four sudokus for the scan to go through.
    writeCollection(run, 2, {kEasy, kMedium, kHard, kEasy});
    QVERIFY(run.start());
    MainWindow& w = run.w();
    run.ui.clear();
    std::vector<int> solved;
    // Called at each yield of the scripted UI. It acts only once the hint box shows the solved
    // text, which happens between two sudokus.
    run.ui.onYield = [&] {
        if (textHint(w) != kSolvedText) return;  // the scan's own yield, between two sudokus
        solved.push_back(w.game().SudokuNumber);
        // Only on the first solved sudoku: queue Yes for the quit question, then ask to close.
        if (solved.size() == 1) {
            run.ui.answers.push_back(MsgAnswer::Yes);
            // The close is refused while the scan is busy. The Yes answer makes the window end
            // once the scan stops.
            QVERIFY(!w.close());  // the window waits for the scan to stop
        }
    };
    // Scripted inputs, consumed in order by the prompts the scan shows.
    run.ui.inputs = {"1", "4"};
    w.action("mnuSolveScan")->trigger();
    // Cleared once the scan command returns, because the lambda captures locals of this test.
    run.ui.onYield = nullptr;

    QTRY_VERIFY(w.ended());
    // Only sudoku 1 was solved, so the scan opened nothing after the close was requested.
    QCOMPARE(solved, std::vector<int>({1}));  // nothing more is opened once the window is gone
    QCOMPARE(w.game().SudokuNumber, 1);
    QVERIFY(!w.board().ScanBusy);
    QCOMPARE(run.stored("Sudoku/Level"), QString("2"));
    // The auto-solved sudoku ends as at Exit: no save is tried, so none is refused.
    QCOMPARE(run.messageTexts(), QStringList({"Do you really want to quit ? | Quit KVR Sudoku"}));
    QVERIFY(w.game().SudokuSolved);
}

void MainWindowTest::optionCommands() {
    Run run;
    QVERIFY(run.start());
    MainWindow& w = run.w();
    run.ui.clear();
    QAction* timer = w.action("mnuOptionsTimer");
    timer->trigger();
    QVERIFY(!timer->isChecked());
    QVERIFY(!settings().options.TimeOn);
    timer->trigger();
    QVERIFY(timer->isChecked());
    QVERIFY(settings().options.TimeOn);
    // Each toggle gives the same message: the setting changes at once, but it only takes effect
    // with the next sudoku.
    QCOMPARE(run.messageTexts(),
             QStringList({"Switching Time on/off will take place on the next sudoku | Time option changed",
                          "Switching Time on/off will take place on the next sudoku | Time option changed"}));

    run.ui.clear();
    QAction* small = w.action("mnuOptionsSmallWindow");
    small->trigger();
    QVERIFY(small->isChecked());
    QVERIFY(settings().options.HintWindow);
    small->trigger();
    QVERIFY(!small->isChecked());
    QVERIFY(!settings().options.HintWindow);
    // The small hint window toggles without any message.
    QVERIFY(run.ui.messages().empty());

    // Without a sound output the Sounds item cannot be chosen.
    w.action("mnuOptionsSounds")->trigger();
    QVERIFY(!settings().options.Sounds);
    QVERIFY(!w.action("mnuOptionsSounds")->isChecked());
}

void MainWindowTest::optionCommandsDoNothingWhileBusy() {
    Run run;
    QVERIFY(run.start());
    MainWindow& w = run.w();
    // Only the flag is set, with no scan actually running, so any command that checks it must
    // refuse.
    w.board().ScanBusy = true;
    run.ui.clear();
    // A copy of the options to compare with after the commands; none may change them.
    const Options before = settings().options;
    for (const char* name : {"mnuOptionsTimer", "mnuOptionsSmallWindow", "mnuSolveManager", "mnuHelpRevision",
                             "mnuHelpContents", "mnuLevelNr(5)", "mnuSudokuCheck", "mnuSudokuPrint"})
        w.action(name)->trigger();
    QVERIFY(settings().options == before);
    QVERIFY(w.action("mnuOptionsTimer")->isChecked());
    QVERIFY(w.action("mnuLevelNr(2)")->isChecked());
    QVERIFY(!w.action("mnuLevelNr(5)")->isChecked());
    QCOMPARE(w.panelText(1), QString("Level: Medium"));
    // No scripted UI call of any kind: no message, input or beep.
    QVERIFY(run.ui.calls.empty());
    // No modal window was left open by any of the commands.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void MainWindowTest::soundsOptionWithSoundOutput() {
    Run run;
    // Both are set before start(), so start-up sees a ready sound output and reads Sounds as True.
    run.soundReady = true;
    run.store("Options/Sounds", "True");
    QVERIFY(run.start());
    MainWindow& w = run.w();
    QAction* sounds = w.action("mnuOptionsSounds");
    QVERIFY(sounds->isEnabled());
    QVERIFY(sounds->isChecked());
    sounds->trigger();
    QVERIFY(!sounds->isChecked());
    QVERIFY(!settings().options.Sounds);
    run.ui.answers = {MsgAnswer::Yes};
    w.action("mnuSudokuExit")->trigger();
    // The unchecked Sounds is written at exit.
    QCOMPARE(run.stored("Options/Sounds"), QString("False"));
}

void MainWindowTest::levelMenu() {
    Run run;
    QVERIFY(run.start());
    MainWindow& w = run.w();
    LevelRecord r;
    r.LevelBestMinutes = 3;
    r.AverageMinutes = 4;
    r.AverageSeconds = 7;
    // Record 3 of the level log, so switching to Hard shows a best time of 03:00 and an average of
    // 04:07.
    QVERIFY(RecordFile<LevelRecord>((run.dataPath + "LevelsLog.ksl").toStdString()).write(3, r));
    run.ui.clear();

    // The checked level again: nothing at all.
    w.setPanelText(2, "Number: 17");
    w.action("mnuLevelNr(2)")->trigger();
    QVERIFY(w.action("mnuLevelNr(2)")->isChecked());
    QCOMPARE(w.panelText(2), QString("Number: 17"));

    // No game in progress: the level switches at once, without a message.
    w.action("mnuLevelNr(3)")->trigger();
    QVERIFY(run.ui.messages().empty());
    QVERIFY(w.action("mnuLevelNr(3)")->isChecked());
    QVERIFY(!w.action("mnuLevelNr(2)")->isChecked());
    QCOMPARE(w.game().LevelNumber, 3);
    QCOMPARE(w.game().MenuLevel, 3);
    QCOMPARE(w.panelText(1), QString("Level: Hard"));
    QCOMPARE(w.panelText(2), QString("Number: none"));
    // With no sudoku open, the time to beat reads 00:00.
    QCOMPARE(w.panelText(3), QString("Time to Beat: 00:00"));
    QCOMPARE(w.panelText(4), QString("Level Best Time: 03:00"));
    QCOMPARE(w.panelText(5), QString("Level Average Time: 04:07"));

    // A game in progress: the mark moves, the status bar waits.
    w.game().SudokuNumber = 5;
    w.game().SudokuSolved = false;
    w.action("mnuLevelNr(6)")->trigger();
    QCOMPARE(run.messageTexts(),
             QStringList({"Statusbar will be updated after completion of the current sudoku | Changed level"}));
    QVERIFY(w.action("mnuLevelNr(6)")->isChecked());
    QCOMPARE(w.game().MenuLevel, 6);
    // LevelNumber keeps the level of the game on the board; only MenuLevel follows the menu mark.
    // The status bar keeps showing Hard.
    QCOMPARE(w.game().LevelNumber, 3);
    QCOMPARE(w.panelText(1), QString("Level: Hard"));

    // The game on the board is over: the board is reset and the level switches.
    run.ui.clear();
    w.game().SudokuSolved = true;
    // Board contents are dirtied so the checks below can show that the reset cleared them.
    w.board().Givens[0] = 5;
    w.board().CandidateMask[1] = 3;
    w.action("mnuLevelNr(1)")->trigger();
    QVERIFY(run.ui.messages().empty());
    QCOMPARE(w.game().SudokuNumber, 0);
    QCOMPARE(w.game().LevelNumber, 1);
    QCOMPARE(w.panelText(1), QString("Level: Easy"));
    // Easy has no record in the level log, so its best time reads 00:00.
    QCOMPARE(w.panelText(4), QString("Level Best Time: 00:00"));
    QCOMPARE(int(w.board().Givens[0]), 0);
    // 511 has nine bits set: every candidate is back in the cell.
    QCOMPARE(int(w.board().CandidateMask[1]), 511);
    // After the reset the mark labels cannot be clicked.
    QVERIFY(!w.boardModel().enabled(LabelRef::mark(1, 1)));
}

void MainWindowTest::techniqueManagerOpensModally() {
    Run run;
    QVERIFY(run.start());
    MainWindow& w = run.w();
    whileModal([&] { w.action("mnuSolveManager")->trigger(); },
               [&](QWidget* modal) {
                   QCOMPARE(modal, static_cast<QWidget*>(&w.techniqueManager()));
                   QCOMPARE(modal->windowTitle(), QString("Solving Techniques Manager"));
                   // KnopDown is clicked while the manager is open. After it closes, the order
                   // setting at index 8 reads 9.
                   modal->findChild<QPushButton*>("KnopDown")->click();
               });
    QCOMPARE(settings().Techniques.Order[8], 9);
    // Reopened, it shows the state left at closing.
    whileModal([&] { w.action("mnuSolveManager")->trigger(); },
               [&](QWidget* modal) {
                   // y × 15 = 11 × 240 means 176 pixels: rows are 16 pixels apart, and this
                   // checkbox sits at row 11.
                   QCOMPARE(modal->findChild<QCheckBox*>("CheckInclude(8)")->y() * 15, 11 * 240);
                   QVERIFY(modal->findChild<QRadioButton*>("OptionOrder(8)")->isChecked());
                   modal->findChild<QPushButton*>("CommandOK")->click();
               });
    // OK hides the manager, and the same object is reused on each opening.
    QVERIFY(!w.techniqueManager().isVisible());
}

void MainWindowTest::logAndRevisionWindows() {
    Run run;
    QVERIFY(run.start());
    MainWindow& w = run.w();
    // The text keeps its CR LF ending and is shown exactly as added.
    w.solveLog().AddText("Start Solving\r\n");
    w.action("mnuSolveLog")->trigger();
    LogWindow& log = w.logWindow();
    QVERIFY(log.isVisible());
    // The log is not modal, so it is checked directly without whileModal.
    QVERIFY(!log.isModal());
    QCOMPARE(log.windowTitle(), QString("KVR Sudoku - Solve Log"));
    QCOMPARE(log.shownText(), QString("Start Solving\r\n"));
    // The log still opens while a long operation runs.
    log.findChild<QAction*>("mnuClose")->trigger();
    w.board().AutoSolveBusy = true;
    w.action("mnuSolveLog")->trigger();
    QVERIFY(log.isVisible());
    w.board().AutoSolveBusy = false;

    RevisionWindow* first = nullptr;
    whileModal([&] { w.action("mnuHelpRevision")->trigger(); },
               [&](QWidget* modal) {
                   first = qobject_cast<RevisionWindow*>(modal);
                   QVERIFY(first);
                   QVERIFY(first->text().startsWith("VERSION 1.0\r\n"));
                   // Command1 closes the window; whileModal's own close then finds it already
                   // closed.
                   modal->findChild<QPushButton*>("Command1")->click();
               });
    whileModal([&] { w.action("mnuHelpRevision")->trigger(); },
               [&](QWidget* modal) { QCOMPARE(modal, static_cast<QWidget*>(first)); });
}

// Creates the QApplication and runs the private slots in declaration order, each _data slot
// feeding its test.
QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
