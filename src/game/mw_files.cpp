// Next, Open, Save, continuing a saved game, the solved sequence, the clock, erasing times.
//
// Files (layouts: core/records.h), all in DataPath:
//   Sudoku_<Level>.sds  the level's sudokus; the opening commands count whole records only
//   Sudoku_<Level>.sdl  one save slot per sudoku, same number
//   LevelsLog.ksl       one LevelRecord per level (LastNumber, SavedFlag, statistics)
//
// Every write is checked. A save writes the slot first and the level record only after
// that; when the level record cannot be written the slot gets its old contents back.
// A game that ends (solved, auto-solved, its solution shown) writes the level record first
// - the statistics and the game to continue - and empties its slot only after that, so that
// the level log never names a slot the program emptied; when the level record cannot be
// written the slot keeps its game. A solve's writes (time to beat, level record, slot) are
// all made before its first Congratulations box.
//
// What the level log refuses or cannot be read for waits in memory (levelLog_, a
// LevelLogBook), per level: what each ended game earned and the slots to empty after the
// record. Every write of a level's record reads the log and adds it, then empties the
// waiting slots, and every next chance writes all of it: Save, Next, Open, a level change,
// the end of a game, Exit and the window's close. A game in progress whose save is refused
// is left only with the player's word.
//
// A level whose record could not be read when it was made current still owes the player the
// offer of the saved game it names (the debt is the level's, in levelLog_): every command
// meets it through offerOwedSavedGame or mayReplaceOwedSavedGame. The first Next or Open (a
// scan's Next included) or level change that can read the record offers it, and until then a
// Save that would replace it asks first and a solve keeps it; re-reading the record for
// anything else (filing a made sudoku, the checker, the panels) pays nothing. Next opens
// nothing while the level's record has never been read in this run.
//
// A solve's new time to beat waits in levelLog_ like the level's record when its write is
// refused: the time to beat shown, and what an erase takes off, count it until it is written.
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QTimer>

#include "game/board_model.h"
#include "game/board_view.h"
#include "game/data_files.h"
#include "game/main_window.h"
#include "game/model/level_stats.h"
#include "game/model/save_record.h"
#include "game/settings.h"
#include "platform/paths.h"
#include "platform/sound.h"

namespace kvr {

namespace {

const QString kIdleHint = QStringLiteral(
    "Press [Hint] if you get stuck !!! Minimize Window to pause. DoubleClick this window to pop up the small Hint "
    "Window.");

std::string pathIn(const QString& name) { return (DataPath() + name).toStdString(); }
PuzzleFile collectionFile(int level) { return PuzzleFile(pathIn(collectionFileName(level))); }
ProgressFile saveFile(int level) { return ProgressFile(pathIn(saveFileName(level))); }
QString givensText(const PuzzleRecord& p) {
    QString s;
    s.reserve(81);
    for (uint8_t g : p.Givens) s += QChar(u'0' + (g <= 9 ? g : 0));
    return s;
}

}  // namespace

// ------------------------------------------------------------------ wiring and helpers

void MainWindow::connectFiles() {
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(250);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(boardView_, &BoardView::buttonClicked, this, [this](ButtonId id) {
        if (id == ButtonId::cmdNext) cmdNext_Click();
        if (id == ButtonId::cmdOpen) cmdOpen_Click();
    });
}

// Reset Cell, Hint, Autosolve, Solution and Save: the commands of a game in progress.
void MainWindow::setGameCommands(bool enabled) {
    BoardModel& m = boardModel();
    m.setButtonEnabled(ButtonId::CommandResetCell, enabled);
    setEnabled("mnuSolveResetCell", enabled);
    m.setButtonEnabled(ButtonId::CommandHint, enabled);
    setEnabled("mnuSolveHint", enabled);
    setEnabled("mnuSolveAutoSolve", enabled);
    m.setButtonEnabled(ButtonId::CommandSolution, enabled);
    setEnabled("mnuSolveSolution", enabled);
    setEnabled("mnuSudokuSave", enabled);
}

void MainWindow::setHistoryCommands(bool restart, bool undo, bool redo) {
    board_.history.commands = HistoryCommands{restart, undo, redo};
    board_.historyChanged();  // the buttons and the step label follow the history
    setEnabled("mnuSolveRestart", restart);
    setEnabled("mnuSolveUndo", undo);
    setEnabled("mnuSolveRedo", redo);
}

void MainWindow::showTimeToBeat() {
    setPanelText(3, "Time to Beat: " + formatTime(game_.puzzle.BestMinutes, game_.puzzle.BestSeconds));
}

void MainWindow::showSudokuNumber() { setPanelText(2, "Number: " + QString::number(game_.SudokuNumber)); }

void MainWindow::fileWriteError() {
    if (heldWriteErrors_) {
        ++*heldWriteErrors_;
        return;
    }
    ++writeErrorsReported_;
    reportFailure("Error writing sudoku to file !", "File Error");
}

// ------------------------------------------------------------------ opening

// What Next and Open do first: close the game in play, switch to the level chosen in
// the Level menu (offering its saved game), and count the level's sudokus. False when the
// command goes no further: the saved game of the level was continued instead
// (`continuedSaved`, when given, tells), or the game in progress could not be saved and the
// player stays on it.
bool MainWindow::prepareOpening(int& count, bool* levelChanged, bool* continuedSaved) {
    if (continuedSaved) *continuedSaved = false;
    // Opening is a chance to write what the level log refused; ending the auto-solved game
    // and saving the game in play take that chance themselves.
    bool levelLogTried = false;
    if (!board_.AutoSolveUsed && !game_.SudokuSolved && board_.history.StepNumber >= 1) {
        if (!saveBeforeLeaving()) return false;
        levelLogTried = true;
    }
    // A waiting Show Me is dropped; without one Hint keeps the state of the game (none,
    // solved or being made) until a sudoku is actually opened.
    dropShowMe();
    if (board_.AutoSolveUsed) {
        finishSolvedSudoku();
        levelLogTried = true;
    }
    if (!levelLogTried) writeWaitingLevelRecords();
    if (levelChanged) *levelChanged = false;
    if (game_.LevelNumber != game_.MenuLevel) {
        if (levelChanged) *levelChanged = true;
        game_.LevelNumber = game_.MenuLevel;
        PrepareLevel();
        bool continued = false;
        ContinueLastBusy(continued);
        if (continuedSaved) *continuedSaved = continued;
        if (continued) return false;
    } else if (levelLog_.owesOffer(game_.LevelNumber)) {
        // The level log could not be read when the level was made current: once it can, its
        // saved game is offered first, and Next goes on after the sudoku it names.
        bool continued = false;
        offerOwedSavedGame(continued);
        if (continuedSaved) *continuedSaved = continued;
        if (continued) return false;
    }
    game_.levelRecord.SavedFlag = 0;
    count = collectionFile(game_.LevelNumber).count();
    return true;
}

bool MainWindow::saveBeforeLeaving(bool quitting) {
    const SaveResult saved = saveGameInHand();
    if (saved == SaveResult::Saved || saved == SaveResult::NothingToSave) return true;
    // One box for the refused write (the save's), or none when the player chose not to save,
    // then the player's word.
    const QString what = saved == SaveResult::Refused ? "Your sudoku could not be saved and will be lost."
                                                       : "Your sudoku was not saved and will be lost.";
    if (quitting)
        return ui_.message(what + " Do you want to quit anyway ?", "Quit KVR Sudoku", MsgButtons::YesNo,
                           MsgIcon::Question) == MsgAnswer::Yes;
    return ui_.message(what + " Do you want to go on anyway ?", "Sudoku not saved", MsgButtons::YesNo,
                       MsgIcon::Question) == MsgAnswer::Yes;
}

void MainWindow::reportNoSudokus(int level) {
    ui_.beep();
    ui_.message("No " + levelName(level) + " sudokus found to open", "Can't open sudoku", MsgButtons::Ok,
                MsgIcon::Warning);
}

void MainWindow::noSudokusToOpen() {
    reportNoSudokus(game_.LevelNumber);
    game_.levelRecord.LastNumber = 0;
    game_.levelRecord.SavedFlag = 0;
    // No sudoku of this level is on the board: the solved sequence ends the game state
    // without touching any file.
    game_.SudokuNumber = 0;
    finishSolvedSudoku();
    // Whatever the board held belongs to another level (or to a collection that is gone):
    // it must not stay playable under this level's name.
    clearAndLockBoard();
}

bool MainWindow::nextSudokuKnown(int level) {
    // A scan gives its own numbers; otherwise the level's record tells where the player was,
    // as read now or earlier in this run. Without it Next does not guess.
    if (board_.ScanBusy || ScanStartNumber > 0 || levelLog_.counted(level)) return true;
    ui_.beep();
    ui_.message("The level log " + QDir::toNativeSeparators(DataPath() + QString::fromLatin1(files::kLevelLog)) +
                    " cannot be read, so the sudoku to open next is not known. Nothing was opened; you can "
                    "still open a sudoku by its number.",
                "File Error", MsgButtons::Ok, MsgIcon::Warning);
    return false;
}

void MainWindow::mnuSudokuNext_Click() { openNextSudoku(); }

MainWindow::NextOpened MainWindow::openNextSudoku() {
    // A scan drives Next itself; a hint whose search yields keeps its board.
    if (board_.AutoSolveBusy || board_.ValidateBusy || HintBusy) return NextOpened::Nothing;
    if (!nextSudokuKnown(game_.MenuLevel)) return NextOpened::Nothing;
    int count = 0;
    bool continuedSaved = false;
    if (!prepareOpening(count, nullptr, &continuedSaved))
        return continuedSaved ? NextOpened::SavedGame : NextOpened::Nothing;
    LevelRecord& lr = game_.levelRecord;
    if (count > lr.LastNumber) {
        lr.LastNumber += 1;
    } else if (count == 0) {
        noSudokusToOpen();
        return NextOpened::Nothing;
    } else {
        lr.LastNumber = 1;
    }
    if (ScanStartNumber > 0) {
        lr.LastNumber = ScanStartNumber;
        ScanStartNumber = 0;
    }
    game_.SudokuNumber = lr.LastNumber;
    LoadSudoku();
    return game_.SudokuSolved ? NextOpened::Nothing : NextOpened::Sudoku;
}

void MainWindow::mnuSudokuOpen_Click() {
    if (busy()) return;
    int count = 0;
    bool levelChanged = false;
    if (!prepareOpening(count, &levelChanged)) return;
    if (count == 0) {
        noSudokusToOpen();
        return;
    }
    int64_t number = 0;
    for (;;) {
        const QString answer = ui_.input("Enter a value between 1 and " + QString::number(count), "Sudoku number", "1");
        if (answer.isEmpty()) {
            // Cancelled after the switch to the level of the Level menu: the sudoku still
            // on the board belongs to the old level, and solving or saving it would write
            // into this level's files.
            if (levelChanged) clearAndLockBoard();
            return;
        }
        number = leadingNumber(answer.toStdString());
        if (number >= 1 && number <= count) break;
    }
    game_.levelRecord.LastNumber = int(number);
    game_.SudokuNumber = int(number);
    LoadSudoku();
}

// A sudoku that cannot be read leaves no game behind: an empty, locked board that
// neither Save nor the solved sequence can write into another sudoku's slot.
void MainWindow::abandonOpening() {
    setTimer1(false);
    DisableGrid();
    board_.history.clear();
    setHistoryCommands(false, false, false);
    setGameCommands(false);
    game_.SudokuSolved = true;
    game_.SudokuNumber = 0;
    setPanelText(2, "Number: none");
    setPanelText(3, "Time to Beat: 00:00");
}

void MainWindow::clearAndLockBoard() {
    ClearGrid();
    ClearSudokuData();
    abandonOpening();
}

void MainWindow::LoadSudoku() {
    const int level = game_.LevelNumber;
    game_.SudokuSolved = false;
    board_.AutoSolveUsed = false;
    ClearGrid();

    const PuzzleFile file = collectionFile(level);
    PuzzleRecord puzzle;
    const bool read = game_.SudokuNumber >= 1 && game_.SudokuNumber <= file.count() &&
                      file.read(game_.SudokuNumber, puzzle);
    if (!read || !playablePuzzle(puzzle)) {
        const QString path = DataPath() + collectionFileName(level);
        ui_.beep();
        if (!read)
            ui_.message("Source file: " + path + " not found!", "File Error", MsgButtons::Ok, MsgIcon::Warning);
        else
            ui_.message("Sudoku " + QString::number(game_.SudokuNumber) + " in " + path +
                            " is damaged and cannot be opened.",
                        "File Error", MsgButtons::Ok, MsgIcon::Warning);
        abandonOpening();
        return;
    }
    game_.puzzle = levelLog_.withTimeToBeat(level, game_.SudokuNumber, puzzle);
    game_.openedByScan = board_.ScanBusy;
    levelRecordUnread_ = false;  // the game to continue in memory is this sudoku now

    EnableGrid();
    board_.history.clear();

    BoardModel& m = boardModel();
    m.setText(TextBoxId::MakeBox, givensText(puzzle));
    for (int c = 0; c < 81; ++c)
        if (puzzle.Givens[size_t(c)] != 0) m.setForeColor(LabelRef::grid(c), kGivenText);
    board_.layOut(puzzle.Givens);
    game_.progress.CellValues = board_.CellValues;

    for (const char* name : {"mnuSudokuOpen", "mnuSudokuPrint", "mnuSudokuMake", "mnuSudokuNext"}) setEnabled(name, true);
    m.setButtonEnabled(ButtonId::cmdOpen, true);
    m.setButtonEnabled(ButtonId::cmdNext, true);
    setHistoryCommands(false, false, false);
    setGameCommands(true);
    if (PencilmarksAreOff() || !settings().options.Pencilmarks) SpecialPencilmarks();

    m.setText(TextBoxId::TextHint, kIdleHint);
    StartClock();
    showSudokuNumber();
    showTimeToBeat();
    if (settings().options.Wells) m.SetupWells();
}

// ------------------------------------------------------------------ saving

bool MainWindow::mnuSudokuSave_Click() {
    const SaveResult saved = saveGameInHand();
    return saved == SaveResult::Saved || saved == SaveResult::NothingToSave;
}

MainWindow::SaveResult MainWindow::saveGameInHand() {
    // A hint's trials may hold digits on the board while it yields: never save then.
    if (board_.ScanBusy || board_.AutoSolveBusy || board_.ValidateBusy || HintBusy || game_.SudokuNumber < 1)
        return SaveResult::NothingToSave;
    if (game_.SudokuSolved && !board_.AutoSolveUsed) {
        ui_.message("Sudoku already solved, you can only save unsolved sudokus !", "Sudoku solved");
        return SaveResult::NothingToSave;
    }
    if (board_.history.StepNumber == 0) {
        ui_.message("You cannot save a sudoku that hasn't been changed since it was opened !", "Sudoku not in progress");
        return SaveResult::NothingToSave;
    }
    if (board_.AutoSolveUsed) {
        ui_.message("Autosolve function is invoked at the current sudoku, therefore you cannot save this sudoku !",
                    "Sudoku Autosolved");
        return SaveResult::NothingToSave;
    }
    storeLastLevel();
    // Saved by the player, the last sudoku of a scan is the player's game from now on.
    game_.openedByScan = false;

    // While the window is minimised the clock's time is the one kept at minimising.
    int elapsed = 0;
    if (game_.GameTimed) elapsed = game_.ClockPaused ? savedSeconds(game_.progress) : clock_.ElapsedSeconds;
    fillSaveRecord(game_.progress, board_, elapsed);
    const int level = game_.LevelNumber, number = game_.SudokuNumber;
    if (!mayReplaceOwedSavedGame(number)) return SaveResult::Declined;
    // The slot whole, then the level log's record names it (over the record as the log holds
    // it, with what waits added); the slots that waited for it are emptied, this one aside.
    // Refused, the save file stays as it was.
    LogWrite written = levelLog_.saveGame(level, number, game_.progress);
    if (!written.written) {
        fileWriteError();
        return SaveResult::Refused;
    }
    game_.levelRecord.LastNumber = number;
    game_.levelRecord.SavedFlag = -1;
    written += levelLog_.writeWaiting();
    if (!written.ok()) fileWriteError();
    return SaveResult::Saved;
}

// ------------------------------------------------------------------ continuing

void MainWindow::ContinueLastBusy(bool& continued) {
    continued = false;
    setPanelText(2, "Number: none");
    setPanelText(3, "Time to Beat: 00:00");
    // A level that owes its offer offers it once the record can be read; until then nothing.
    if (levelLog_.owesOffer(game_.LevelNumber))
        offerOwedSavedGame(continued);
    else
        offerSavedGame(continued);
}

void MainWindow::offerOwedSavedGame(bool& continued) {
    continued = false;
    const int level = game_.LevelNumber;
    if (!levelLog_.owesOffer(level)) return;
    const auto now = levelLog_.countedNow(level);
    if (!now) return;
    // The offer pays the debt, whatever the answer.
    levelLog_.payOffer(level);
    // A saved game it names is offered as at a start, and Next goes on after it; otherwise a
    // sudoku opened meanwhile stays the one Next goes on after.
    game_.levelRecord = now->namesSavedGame() || levelRecordUnread_ ? *now : withStatistics(game_.levelRecord, *now);
    levelRecordUnread_ = false;
    offerSavedGame(continued);
}

bool MainWindow::mayReplaceOwedSavedGame(int number) {
    const int level = game_.LevelNumber;
    if (!levelLog_.owesOffer(level)) return true;
    const auto now = levelLog_.countedNow(level);
    if (!now) return true;  // the save is refused anyway: the level log cannot be read
    if (!now->namesSavedGame()) {
        levelLog_.payOffer(level);  // the log names no saved game: nothing to offer
        return true;
    }
    const QString owed = QString::number(now->LastNumber), mine = QString::number(number);
    QString text = "Your saved game of sudoku " + owed +
                   " has not been offered to you yet, because the level log could not be read. ";
    if (now->LastNumber == number)
        text += "Saving sudoku " + mine + " now replaces that saved game.";
    else
        text += "Saving sudoku " + mine + " now replaces it as the game to continue, and it can no longer be continued.";
    text += " Do you want to save sudoku " + mine + " ?";
    // Return keeps the saved game: replacing it takes a Yes.
    if (ui_.message(text, "Saved sudoku not offered yet", MsgButtons::YesNoDefaultNo, MsgIcon::Question) !=
        MsgAnswer::Yes)
        return false;
    levelLog_.payOffer(level);
    return true;
}

void MainWindow::offerSavedGame(bool& continued) {
    continued = false;
    LevelRecord& lr = game_.levelRecord;
    if (!lr.namesSavedGame()) return;
    if (ui_.message("Do you want to proceed with the last saved sudoku ?", "Sudoku in progress", MsgButtons::YesNo,
                    MsgIcon::None) != MsgAnswer::Yes) {
        lr.SavedFlag = 0;
        return;
    }
    game_.SudokuNumber = lr.LastNumber;
    if (OpenLastSudoku()) {
        continued = true;
        showSudokuNumber();
        showTimeToBeat();
        if (settings().options.Wells) boardModel().SetupWells();
        return;
    }
    // Nothing was rebuilt and the board is as it was; SudokuNumber keeps LastNumber.
    ui_.message("Could not open the last saved sudoku", "File error", MsgButtons::Ok, MsgIcon::None);
    lr.SavedFlag = 0;
}

bool MainWindow::OpenLastSudoku() {
    const int level = game_.LevelNumber, number = game_.SudokuNumber;
    // Everything is read and checked before the board is touched.
    const PuzzleFile collection = collectionFile(level);
    const int count = collection.count();
    if (count == 0 || number < 1 || number > count) return false;
    PuzzleRecord puzzle;
    if (!collection.read(number, puzzle) || !playablePuzzle(puzzle)) return false;
    // A slot cut short by a truncated save file is damaged, not a game with empty move lists.
    const ProgressFile saveSlots = saveFile(level);
    if (number > saveSlots.count()) return false;
    ProgressRecord saved;
    if (!saveSlots.read(number, saved)) return false;
    if (checkSavedGame(saved, puzzle) != SavedGame::Game) return false;

    game_.puzzle = levelLog_.withTimeToBeat(level, number, puzzle);
    game_.progress = saved;
    game_.openedByScan = false;
    game_.SudokuSolved = false;
    board_.AutoSolveUsed = false;
    ClearGrid();
    EnableGrid();
    board_.history.clear();

    BoardModel& m = boardModel();
    m.setText(TextBoxId::MakeBox, givensText(puzzle));
    for (int c = 0; c < 81; ++c)
        if (puzzle.Givens[size_t(c)] != 0) m.setForeColor(LabelRef::grid(c), kGivenText);
    restoreSavedGame(board_, saved, puzzle);

    // The saved time tells whether the game is timed: 0:00 continues without the clock.
    // The player's Timer option stays as it is; it governs the next new game.
    const int e = savedSeconds(saved);
    game_.GameTimed = e != 0;
    clock_.ElapsedSeconds = e;

    for (const char* name : {"mnuSudokuOpen", "mnuSudokuPrint", "mnuSudokuMake", "mnuSudokuNext"}) setEnabled(name, true);
    m.setButtonEnabled(ButtonId::cmdOpen, true);
    m.setButtonEnabled(ButtonId::cmdNext, true);
    setHistoryCommands(true, board_.history.StepNumber > 0, false);
    setGameCommands(true);
    if (PencilmarksAreOff() || !settings().options.Pencilmarks) SpecialPencilmarks();

    m.setText(TextBoxId::TextHint, kIdleHint);
    setTimer1(false);
    clock_.continueFrom(e, SecondsOfDay());
    if (game_.GameTimed) {
        setTimer1(true);
        m.setCaption(LabelRef::clockLabel(), QStringLiteral("00:00"));
    } else {
        m.setCaption(LabelRef::clockLabel(), QString());
    }
    return true;
}

// ------------------------------------------------------------------ the solved sequence

void MainWindow::finishSolvedSudoku() {
    setTimer1(false);
    if (game_.MakeMode) return;
    // Without a sudoku of the current level on the board nothing is booked or written.
    const bool onBoard = game_.SudokuNumber >= 1;
    bool timed = false, newSudokuBest = false, newLevelBest = false;
    const int elapsed = clock_.ElapsedSeconds;
    // Everything the solve changes is written before the first box: what the player is
    // told is already kept, whatever happens while a box is up. A failed write is
    // reported after the boxes.
    int writeErrors = 0;
    heldWriteErrors_ = &writeErrors;
    if (!board_.AutoSolveUsed && onBoard) {
        playSound(SoundApplause);
        if (game_.GameTimed) {
            timed = true;
            // The new time to beat is written with the level record (or waits with it).
            newSudokuBest = beatTimeToBeat(game_.puzzle, elapsed);
            // A new level best is announced only against a level record that was read: one
            // that cannot be read is not taken for a level without a best time.
            if (const auto before = levelLog_.counted(game_.LevelNumber)) {
                LevelRecord after = *before;
                newLevelBest = addSolve(after, elapsed);
            }
            showTimeToBeat();
        }
    }
    clearSavedProgress(timed, elapsed, newSudokuBest);
    if (timed) showLevelStatistics();
    heldWriteErrors_ = nullptr;
    if (newSudokuBest) ui_.message("New best time for this Sudoku!!!", "Congratulations");
    if (newLevelBest) ui_.message("New best time for this Level!!!", "Congratulations");
    // One box tells every write of the solve that was refused; what it left waits.
    if (writeErrors > 0) fileWriteError();
    game_.SudokuSolved = true;
    storeLastLevel();
    setHistoryCommands(false, false, false);
    setGameCommands(false);
}

void MainWindow::clearSavedProgress(bool timed, int seconds, bool newTimeToBeat) {
    ProgressRecord& p = game_.progress;
    p.CellValues.fill(0);
    board_.CellValues.fill(0);
    p.SavedStepCount = 0;
    p.SavedMinutes = 0;
    p.SavedSeconds = 0;
    if (game_.SudokuNumber < 1) return;
    // A scan's sudoku is not the player's game: its slot keeps what the player saved.
    if (!writeLevelRecordOfEndedGame(!game_.openedByScan, timed, seconds, newTimeToBeat)) fileWriteError();
}

bool MainWindow::writeLevelRecordOfEndedGame(bool slotEmptied, bool timed, int seconds, bool newTimeToBeat) {
    const int level = game_.LevelNumber, number = game_.SudokuNumber;
    LevelRecord& lr = game_.levelRecord;
    // The game to continue in memory follows the record, but for a waiting game of another
    // sudoku: that one stays named in the file, while in this run Next goes on after this
    // sudoku. Without a record that was read, the one in memory tells.
    EndedGame game;
    game.number = number;
    game.timed = timed;
    game.seconds = seconds;
    game.slotEmptied = slotEmptied;
    game.emptySlot = game_.progress;
    game.newTimeToBeat = timed && newTimeToBeat;
    // A saved game of this sudoku that is still owed its offer stays named, its slot kept.
    game.keepsNamedGame = levelLog_.owesOffer(level);
    if (slotEmptied) {
        const LevelRecord counted = levelLog_.counted(level).value_or(lr);
        const LevelRecord after = withEndedGames(counted, {game});
        if (after.LastNumber == number) {
            lr.LastNumber = number;
            lr.SavedFlag = after.SavedFlag;
        }
    }
    return levelLog_.endGame(level, game).ok();
}

bool MainWindow::writeWaitingLevelRecords() {
    if (levelLog_.writeWaiting().ok()) return true;
    fileWriteError();
    return false;
}

bool MainWindow::readCurrentLevelRecord() {
    const int level = game_.LevelNumber;
    const auto now = levelLog_.countedNow(level);
    // Unreadable, the level owes the offer of its saved game; a record that names none pays
    // a debt of earlier. Any other read leaves the debt as it is.
    if (!now)
        levelLog_.oweOffer(level);
    else if (!now->namesSavedGame())
        levelLog_.payOffer(level);
    const auto counted = now ? now : levelLog_.lastCounted(level);
    game_.levelRecord = counted.value_or(LevelRecord{});
    levelRecordUnread_ = !counted;
    showLevelStatistics(counted);
    return counted.has_value();
}

// ------------------------------------------------------------------ the clock

int MainWindow::SecondsOfDay() {
    int now = ui_.secondsOfDay();
    if (now < 0 || now >= kSecondsPerDay) now = 0;
    clock_.ClockNow = now;
    return now;
}

void MainWindow::setTimer1(bool on) {
    linkStoppedClock_ = false;  // the tick is settled anew; a link drawing no longer resumes it
    if (!Timer1) return;
    if (on && !Timer1->isActive()) Timer1->start();
    if (!on) Timer1->stop();
}

bool MainWindow::timer1Enabled() const { return Timer1 && Timer1->isActive(); }

void MainWindow::Timer1_Timer() {
    const int elapsed = clock_.tick(SecondsOfDay());
    const QString text = QString::fromStdString(clockText(elapsed));
    BoardModel& m = boardModel();
    if (m.caption(LabelRef::clockLabel()) != text) m.setCaption(LabelRef::clockLabel(), text);
}

void MainWindow::StartClock() {
    setTimer1(false);
    clock_.start(SecondsOfDay());
    game_.GameTimed = settings().options.TimeOn;
    if (game_.GameTimed) {
        setTimer1(true);
        boardModel().setCaption(LabelRef::clockLabel(), QStringLiteral("00:00"));
    } else {
        boardModel().setCaption(LabelRef::clockLabel(), QString());
    }
}

void MainWindow::Penalty(int seconds) {
    if (!game_.GameTimed) return;
    clock_.penalty(seconds, SecondsOfDay());
}

void MainWindow::Form_Resize() {
    if (game_.SudokuSolved || !game_.GameTimed) return;
    ProgressRecord& p = game_.progress;
    if (isMinimized()) {
        p.SavedMinutes = clock_.ElapsedSeconds / 60;
        p.SavedSeconds = clock_.ElapsedSeconds % 60;
        game_.ClockPaused = true;
    } else if (!isMaximized() && !isFullScreen() && game_.ClockPaused) {
        clock_.continueFrom(savedSeconds(p), SecondsOfDay());
        game_.ClockPaused = false;
    }
}

void MainWindow::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange) Form_Resize();
}

// ------------------------------------------------------------------ erasing times

// The erases work on the level's record as the level log holds it, with what waits for it
// counted, and write it whole (LevelLogBook::update): the slots that waited are emptied with
// it, and nothing erased comes back later. An erase that fails changes nothing, what waits
// included, and the panels show what is counted afterwards, whole or stopped.
void MainWindow::mnuEraseSudokuTime_Click() {
    if (busy() || game_.SudokuNumber < 1) return;
    if (game_.puzzle.BestMinutes == 0 && game_.puzzle.BestSeconds == 0) return;
    const int level = game_.LevelNumber, number = game_.SudokuNumber;
    PuzzleRecord stored;
    if (!collectionFile(level).read(number, stored) || !stored.valid()) {
        fileWriteError();
        return;
    }
    // The time taken off is the one counted: a better time still waiting to be written too.
    const PuzzleRecord counted = levelLog_.withTimeToBeat(level, number, stored);
    // The time to beat and the level's statistics change together or not at all.
    const LogWrite written = levelLog_.eraseTimes(level, number, [&counted](LevelRecord& r) {
        removeSolve(r, counted.BestMinutes, counted.BestSeconds);
    });
    if (!written.written) {
        fileWriteError();
        return;
    }
    game_.puzzle.BestMinutes = game_.puzzle.BestSeconds = 0;
    showErasedTimes();
    if (!written.ok()) fileWriteError();
}

namespace {
// A level's statistics and the times to beat of its sudokus, erased in one change.
LogWrite eraseLevelTimes(LevelLogBook& book, int level) {
    return book.eraseTimes(level, 0, clearStatistics);
}
}  // namespace

void MainWindow::mnuEraseLevelTime_Click() {
    // A scan, an autosolve or a validation reads and writes these records itself.
    if (busy()) return;
    // Statistics only: the level keeps its game to continue.
    const LogWrite written = eraseLevelTimes(levelLog_, game_.LevelNumber);
    if (written.written) showErasedTimes();
    if (!written.ok()) fileWriteError();
}

// After an erase, whole or stopped: the sudoku on the board is read again, and the panels
// show its time to beat as the collection holds it and the level's statistics as counted.
void MainWindow::showErasedTimes() {
    if (game_.SudokuNumber > 0) {
        PuzzleRecord p;
        if (collectionFile(game_.LevelNumber).read(game_.SudokuNumber, p) && p.valid())
            game_.puzzle = levelLog_.withTimeToBeat(game_.LevelNumber, game_.SudokuNumber, p);
        showTimeToBeat();
    } else {
        setPanelText(3, "Time to Beat: 00:00");
    }
    showLevelStatistics();
}

void MainWindow::mnuEraseAllTime_Click() {
    if (busy()) return;
    // Times and statistics only: every level keeps its last sudoku and its saved-game mark,
    // so the saved games stay within reach.
    // A level whose record cannot be written stops the erase there; a slot that waited and
    // could not be emptied does not.
    bool ok = true, slotsEmptied = true;
    for (int level = 1; level <= 9 && ok; ++level) {
        ui_.yield();
        const LogWrite written = eraseLevelTimes(levelLog_, level);
        slotsEmptied = slotsEmptied && !written.othersFailed;
        ok = written.written;
    }
    showErasedTimes();
    if (!ok || !slotsEmptied) fileWriteError();
}

}  // namespace kvr
