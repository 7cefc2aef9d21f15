#pragma once
// The main window "KVR Sudoku 2.6": menu bar, board area, status bar, and the game
// state of the run.
//
//   board_      MainBoard: candidates, digits, move history, busy flags, hint record
//   boardView_  the client area above the status bar (labels, buttons, text boxes)
//   game_       the records in memory and the main window's own fields (GameState)
//   solveLog_   the solve log the techniques write; LogWindow is a view of it
//
// Menu items are QActions named after their controls ("mnuSudokuNext", the arrays as
// "mnuLevelNr(3)" and "mnuPencilmarksMode(1)", separators "mnuSudokuSeparator01" ...).
// Every item runs the handler of the same name; a check mark changes only when a
// handler sets it (choosing an item never flips it by itself).
//
// Start-up is Form_Load(), called once after construction; it returns false when the
// program cannot go on (no window is shown then). The program ends by emitting
// programEnded(); main() quits the event loop on it.
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>
#include <array>
#include <functional>
#include <map>
#include <vector>
#include <optional>

#include "core/main_board.h"
#include "core/records.h"
#include "core/solve_log.h"
#include "game/model/clock.h"
#include "game/model/level_log_book.h"
#include "platform/ui_services.h"

class QAction;
class QLabel;
class QMenu;
class QTimer;

namespace kvr {

class BoardView;
class BoardModel;
class LogWindow;
class RevisionWindow;
class SmallHintWindow;
class TechniqueManagerWindow;

// Where the run keeps its files; empty entries mean the platform's own places.
struct StartupLocations {
    QString appPath;       // the application folder (level collections, sounds, help)
    QString dataBase;      // the folder under which "KVRSud2" is made
    QString settingsFile;  // an explicit settings file instead of the user's store
};

// The main window's own fields (records in memory and game flags). The busy flags,
// AutoSolveUsed, HintMode and NoUndoMode live on the MainBoard.
struct GameState {
    PuzzleRecord puzzle;      // the sudoku on the board
    ProgressRecord progress;  // the game in play
    LevelRecord levelRecord;  // the current level's statistics
    bool SudokuSolved = true;  // no game in progress
    int LevelNumber = 2;       // current level, whose files and record are in use
    int MenuLevel = 2;         // level checked in the Level menu
    int SudokuNumber = 0;      // record number on the board; 0 none, -1 while making
    int LastLevel = 0;         // the level stored at the last run's end; 0 none
    bool MakeMode = false;
    bool ClockPaused = false;
    // The game on the board runs a clock. Settled when its clock is set up (opened,
    // restarted, validated: the Timer option then; continued: a saved time other than
    // 0:00); the option switched later changes the next game only.
    bool GameTimed = false;
    bool PaintMode = false;
    bool ShowMeAvailable = false;
    int SelectedColumn = 9;  // 9 = no indicator selected
    int SelectedRow = 9;
    int HoverMark = 729;  // 729 = no candidate label lit by the hover
    bool StrongLinkMode = false;
    bool WeakLinkMode = false;
    int StrongLinkCount = 0;
    int WeakLinkCount = 0;
    // The sudoku on the board was opened by a scan and the player has neither restarted nor
    // saved it: closing it never empties its save slot, which keeps whatever game the player
    // saved there, and the level log goes on naming that game.
    bool openedByScan = false;
};

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kVersionMain = 2;
    static constexpr int kVersionSub = 6;

    MainWindow(UiServices& ui, StartupLocations locations = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Start-up; false when the program must end at once.
    bool Form_Load();

    // --- state ---
    MainBoard& board() { return board_; }
    BoardView& boardView() { return *boardView_; }
    BoardModel& boardModel();
    GameState& game() { return game_; }
    SolveLog& solveLog() { return solveLog_; }
    bool busy() const { return board_.ScanBusy || board_.AutoSolveBusy || board_.ValidateBusy || HintBusy; }
    bool ended() const { return ended_; }

    // --- menus and status bar ---
    QAction* action(const QString& name) const { return actions_.value(name, nullptr); }
    QMenu* menu(const QString& name) const { return menus_.value(name, nullptr); }
    // Sets an item's check mark (the only way it changes).
    void setMark(QAction* item, bool checked);
    void setMark(const QString& name, bool checked) { setMark(action(name), checked); }
    void setEnabled(const QString& name, bool enabled);
    QString panelText(int panel) const;  // panel 1..5
    void setPanelText(int panel, const QString& text);

    // --- windows ---
    TechniqueManagerWindow& techniqueManager() { return *techniqueManager_; }
    LogWindow& logWindow();
    RevisionWindow& revisionWindow();

    // --- level selection ---
    void PrepareLevel();
    // Offers to continue the current level's saved game; `continued` tells whether it did.
    void ContinueLastBusy(bool& continued);
    // The level's saved game offered ("Sudoku in progress") and continued on Yes.
    void offerSavedGame(bool& continued);

    // --- board reset (the main window's part of ClearGrid included) ---
    void ClearGrid();
    void DisableGrid();
    void EnableGrid();
    void ClearSudokuData();

    // --- the end of the program ---
    // The solved sequence; with AutoSolveUsed it only closes the game.
    void finishSolvedSudoku();

    // --- menu handlers ---
    void mnuSudokuNext_Click();
    void mnuSudokuOpen_Click();
    // False only when the game was not written: a write refused it (the player has had the
    // message) or the player declined to replace a saved game not offered yet.
    bool mnuSudokuSave_Click();
    void mnuSudokuMake_Click();
    void mnuSudokuValidate_Click();
    void mnuSudokuCheck_Click();
    void mnuSudokuGenerator_Click();
    void mnuSudokuPrint_Click();
    void mnuSudokuExit_Click();
    void mnuLevelNr_Click(int index);
    void mnuSolveRestart_Click();
    void mnuSolveUndo_Click();
    void mnuSolveRedo_Click();
    void mnuSolveResetCell_Click();
    void mnuSolveHint_Click();
    void mnuSolveShowMe_Click();
    void mnuSolveSolution_Click();
    void mnuSolveManager_Click();
    void mnuSolveLog_Click();
    void mnuSolveAutoSolve_Click();
    void mnuSolveScan_Click();
    void mnuSolveStop_Click();
    void mnuPencilmarksMode_Click(int index);
    void mnuPencilmarksOff_Click();
    void mnuPencilmarksDimmed_Click();
    void mnuEraseSudokuTime_Click();
    void mnuEraseLevelTime_Click();
    void mnuEraseAllTime_Click();
    void mnuOptionsTimer_Click();
    void mnuOptionsSounds_Click();
    void mnuOptionsWells_Click();
    void mnuOptionsSmallWindow_Click();
    void mnuOptionsColors_Click();
    void mnuHelpContents_Click();
    void mnuHelpWeb_Click();
    void mnuHelpRevision_Click();

    // Each area of the game keeps its own members in its block below, defined in its
    // own file, so that the areas grow apart.

    // ---- files, levels, clock, solved sequence (mw_files.cpp) ----
public:
    void cmdNext_Click() { mnuSudokuNext_Click(); }
    void cmdOpen_Click() { mnuSudokuOpen_Click(); }
    // Opens sudoku SudokuNumber of level LevelNumber (the caller sets both) as a fresh game.
    void LoadSudoku();
    // Rebuilds the saved game of sudoku SudokuNumber; false when there is none to rebuild.
    bool OpenLastSudoku();
    // The game on the board is over: empties its save slot (a scan's sudoku keeps it) after
    // writing the level record, the statistics and the game to continue.
    // `timed`: the game's timed solve of `seconds` is counted in the level's statistics;
    // `newTimeToBeat`: those seconds are the sudoku's new time to beat, written first.
    void clearSavedProgress(bool timed = false, int seconds = 0, bool newTimeToBeat = false);

    // The clock (ElapsedSeconds, ClockStart, ClockNow) and its tick Timer1.
    GameClock& clock() { return clock_; }
    void Timer1_Timer();
    // The local time of day in whole seconds; every reading is kept in ClockNow.
    int SecondsOfDay();
    // Adds `seconds` to the clock of a timed game.
    void Penalty(int seconds);
    // The clock counts from zero now: Timer1 and LabelTijd ("00:00", or "" and no tick
    // when the timer option is off), and the game is timed as the option says. Opening
    // and restarting a sudoku use it.
    void StartClock();
    void setTimer1(bool on);
    bool timer1Enabled() const;
    // Minimising pauses the clock of a game in progress, the normal state resumes it.
    void Form_Resize();
    // The first number of a scan: the next Sudoku > Next opens it once.
    int ScanStartNumber = 0;

protected:
    void changeEvent(QEvent* e) override;

private:
    void connectFiles();
    // `levelChanged` (when given) tells whether the level of the Level menu became current.
    bool prepareOpening(int& count, bool* levelChanged = nullptr, bool* continuedSaved = nullptr);
    // What Next opened: nothing, a sudoku afresh, or the saved game the player chose to continue.
    enum class NextOpened { Nothing, Sudoku, SavedGame };
    NextOpened openNextSudoku();
    // What a Save came to: saved, nothing to save (the player was told why), refused by a
    // write (the player was told), or declined by the player (a saved game not offered yet).
    enum class SaveResult { Saved, NothingToSave, Refused, Declined };
    SaveResult saveGameInHand();
    void reportNoSudokus(int level);  // "No <Level> sudokus found to open"
    void noSudokusToOpen();
    void abandonOpening();
    void clearAndLockBoard();  // an empty, locked board and no sudoku: abandonOpening after ClearGrid
    void setGameCommands(bool enabled);
    void setHistoryCommands(bool restart, bool undo, bool redo);
    void showTimeToBeat();
    void showSudokuNumber();
    void fileWriteError();
    // ---- the level log, and what a refused write of it leaves waiting (LevelLogBook)
    LevelLogBook levelLog_;
    // The current level's record could not be read when the level was made current: the
    // game to continue in memory is unknown until a read succeeds (Next, Open retry it).
    bool levelRecordUnread_ = false;
    // The level just made current: its record (as counted) becomes the one in memory, and
    // the level owes the offer of its saved game (levelLog_.owesOffer) when the log cannot be
    // read now. False when the log has never been read in this run.
    bool readCurrentLevelRecord();
    // The saved game the current level owes its offer, offered once the record can be read.
    void offerOwedSavedGame(bool& continued);
    // Asks whether a save of sudoku `number` may replace a saved game that is still owed its
    // offer; true when nothing is owed or the player agrees.
    bool mayReplaceOwedSavedGame(int number);
    // Next knows where the player was at `level`; otherwise the player is told, once.
    bool nextSudokuKnown(int level);
    // Everything that waits for the level log written; false (the player is told) when a
    // write failed.
    bool writeWaitingLevelRecords();
    // The game on the board is over: what it earned (a timed solve of `seconds`, its emptied
    // slot) joins what waits, and everything waiting is written. False when a write failed:
    // it all waits for the next chance.
    bool writeLevelRecordOfEndedGame(bool slotEmptied, bool timed, int seconds, bool newTimeToBeat);
    // Saves the game in progress before a command leaves it (`quitting`: the program ends).
    // False when the save was refused and the player chose to stay on the game (the command
    // then stops, nothing changed).
    bool saveBeforeLeaving(bool quitting = false);
    // While set, failed writes are counted here and reported later (after the solved
    // sequence's boxes).
    int* heldWriteErrors_ = nullptr;
    int writeErrorsReported_ = 0;  // "Error writing sudoku to file !" boxes shown in this run
    void showErasedTimes();
    GameClock clock_;
    QTimer* Timer1 = nullptr;

    // ---- make and validate (mw_make.cpp) ----
public:
    // The make box SudTekst: a changed text, the focus, files dropped onto it.
    void makeBoxTextChanged();
    void makeBoxFocused();
    void makeBoxFilesDropped(const QList<QUrl>& urls);
    // The five requirements on CellValues; shows the first failing one's message.
    bool SudMeetRestrictions();
private:
    void connectMaking();
    void placeClues(const std::array<uint8_t, 81>& clues);
    void abandonMaking();     // no sudoku open afterwards
    void rebuildFromGivens(); // the givens laid out again; making goes on
    void layOutGivens();
    // Files the made sudoku at the level; false (nothing filed) when the collection
    // cannot be written.
    bool fileMadeSudoku(int level, const std::array<uint8_t, 81>& solution);
    void setLevelMenuEnabled(bool enabled);
    void stopClockForMaking();  // the clock stopped and blank while a sudoku is made

    // ---- board play, pencilmarks, undo and redo (mw_play.cpp) ----
public:
    // The board's mouse handlers, one per control array. Button: 1 left, 2 right,
    // 4 middle (0 any other); x, y in twips relative to the control.
    void Mark_MouseUp(int digit, int cell, int button, int x, int y);
    void Mark_MouseMove(int digit, int cell, int buttons);
    void Grid_MouseUp(int cell, int button, int x, int y);
    void Form_MouseMove();  // the window's surface; the cell labels do the same
    void Command1_MouseUp(int k, int button, int x, int y);
    void LabelColor_MouseUp(int index, int button, int x, int y);
    void LabelRow_MouseUp(int row, int button, int x, int y);
    void LabelColumn_MouseUp(int column, int button, int x, int y);
    void cmdSLink_Click();
    void cmdWLink_Click();
    void cmdRemove_Click();
    // Every empty cell shows its nine candidates, and the digit buttons and the palette
    // are set for the pencilmark mode. Layouts call it when pencilmarks are off or manual.
    void SpecialPencilmarks();
    // Every placed digit leaves the candidates of its peers; records nothing.
    void RebuildAutoPencilmarks();
    // Pencilmarks are off: the option is set and the level is below 4.
    bool PencilmarksAreOff() const;
    // Leaves paint mode as the palette's "Off" entry does (the hint text stays).
    void LeavePaintMode();

    // The colours bound to the mouse buttons (PaintMode itself is in GameState).
    struct PaintBindings {
        bool LeftPaintSet = false, RightPaintSet = false;
        bool LeftPaintsCells = false, RightPaintsCells = false;
        uint32_t LeftPaintColor = 0, RightPaintColor = 0;
    };
    const PaintBindings& paintBindings() const { return paint_; }
    // A user link: its two candidates and the centres of their labels (-1 = not given).
    struct LinkRecord {
        int Cell1 = -1, Digit1 = -1, X1 = -1, Y1 = -1;
        int Cell2 = -1, Digit2 = -1, X2 = -1, Y2 = -1;
    };
    // Entries 1..StrongLinkCount (WeakLinkCount); entry 0 is never used.
    const std::vector<LinkRecord>& links(bool strong) const { return strong ? StrongLinks : WeakLinks; }

private:
    void connectPlay();
    // The board refuses the player while a long operation or a hint runs.
    bool boardBusy() const { return busy(); }
    void playClosingSteps();
    void paintFromCandidate(int digit, int cell, int button);
    void linkRelease(bool strong, int digit, int cell);
    void startLink(bool strong);
    void indicatorRelease(bool row, int index, int button, int x, int y);
    void dropShowMe();
    void followHistory();  // the Restart/Undo/Redo menu items follow the move history
    void redrawWells();    // SetupWells when the Wells option is on
    void setDigitCaptions(int digit, bool shown);
    PaintBindings paint_;
    std::vector<LinkRecord> StrongLinks{1}, WeakLinks{1};
    bool linkStoppedClock_ = false;  // the running clock tick that a link drawing stopped

    // ---- hint and show me, small hint window (hints/mw_hints.cpp) ----
public:
    void CommandHint_Click();  // Hint, or Show Me while the button says so
    void TextHint_DblClick();
    // The explanation of the hint record: text into TextHint, highlighting on the board.
    void writeExplanation();
    // Fills and shows the small hint window when the Small Hint Window option is on.
    void ShowHint();
    // The checks before a hint or an autosolve; true = reported (hidden pencilmarks: go on).
    bool CheckHiddenPencilmarks(const QString& prompt);
    bool CheckBadSolvedCell();
    bool CheckMissingCandidate();
    bool CheckSolvedCellExclusion();
    void showPencilmarks(int digit);
    void clearHighlights();
    // Replaces the hint text and repaints the text box at once.
    void setTextHint(const QString& text);
    // A hint is running (its finders may yield): board and commands refuse the player.
    bool hintBusy() const { return HintBusy; }
    SmallHintWindow* smallHintWindow() const;  // nullptr until first needed
private:
    void SpecialHint();
    void connectHints();
    void chargePenalty(int seconds);  // the clock's Penalty
    SmallHintWindow& hintWindow();
    bool HintBusy = false;
    int ShowMeCell = 0;    // the cell and digit a waiting Show Me colours
    int ShowMeNumber = 0;
    struct OwnedHintWindow {  // the small hint window has no owner; the run deletes it
        QPointer<SmallHintWindow> w;
        ~OwnedHintWindow();
    } smallHint_;

    // ---- solution, autosolve, scan, stop (hints/mw_autosolve.cpp) ----
public:
    void CommandSolution_Click();
private:
    void connectAutosolve();
    // The auto-solver itself; the menu command refuses the player during a scan.
    void AutoSolve();
    // Scan enabled and Stop disabled (false), or the other way round while a scan runs.
    void setScanMenus(bool scanning);
    // The scan's stop signal: mnuSolveScan enabled again.
    bool scanStopped() const;
    // Asks until the answer is a record number lo..hi; nothing on an empty answer.
    std::optional<int> askScanNumber(const QString& prompt, const QString& title, int lo, int hi);
    // Whole records of a level's collection in the data folder; `readable` false when
    // the file is missing or cannot be read.
    int scanRecordCount(int level, bool& readable) const;

public:
signals:
    void programEnded();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void buildMenus();
    void buildStatusBar();
    QMenu* addMenu(QMenu* parent, const char* name, const char* caption);
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption, std::function<void()> handler,
                     bool enabled = true, bool checkable = false, bool checked = false);
    void addSeparator(QMenu* menu, int number);
    void setOptionMarks();
    // Panels 4 and 5: the current level's statistics as counted (read from the level log now),
    // or plainly that they cannot be read.
    void showLevelStatistics();
    void showLevelStatistics(const std::optional<LevelRecord>& counted);
    // Writes the colours, options and technique settings; says so when that fails.
    void writeSettings();
    void storeLastLevel();
    // A failed write's warning; during a scan each text is shown once.
    void reportFailure(const QString& text, const QString& title);
    bool scanReportsOnce_ = false;      // the Scan command is running
    QSet<QString> reportedDuringScan_;  // emptied when a scan starts
    void endProgram();
    bool askQuit();
    // After the statistics of a solve failed to be written on the way out: true when the
    // player quits all the same.
    bool askQuitWithoutStatistics();
    // What Exit and closing the window do with the game in hand: an auto-solved game ends,
    // a game in progress is saved, what the level log refused is written. False when a write
    // failed and the player chose to stay.
    bool leaveGame();

    UiServices& ui_;
    StartupLocations locations_;
    MainBoard board_;
    SolveLog solveLog_;
    GameState game_;
    BoardView* boardView_ = nullptr;
    std::array<QLabel*, 5> panels_{};
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
    QHash<QAction*, bool> marks_;
    TechniqueManagerWindow* techniqueManager_ = nullptr;
    QPointer<LogWindow> logWindow_;
    QPointer<RevisionWindow> revisionWindow_;
    bool ended_ = false;
    // The player agreed to quit while a long operation ran: the window closes as soon
    // as it has ended, so that nothing is saved from a board in the middle of a run.
    bool closePending_ = false;
    void closeWhenIdle();
};

// Times on the panels: two-digit minutes ":" two-digit seconds (7 -> "07"), all the
// minutes' digits from 100 minutes on ("125:04").
QString formatTime(int minutes, int seconds);
// "Level: Easy" .. "Level: Outlaw".
QString levelPanelText(int level);

}  // namespace kvr
