// Solution, Autosolve, Scan and Stop.
//
// Autosolve runs the hint ladder with the finders applying what they find (the run
// itself is hints/model/autosolve.*); a technique marked to halt shows its find as a
// hint. Scan opens each sudoku of a range with Next and autosolves it; it ends when Next
// opens nothing, or continues the saved game it offered (the player's game is never
// solved). The enabled state of mnuSolveScan is the scan's stop signal: Stop enables it,
// and so does every ending of Autosolve other than "solved" and "not solved".
//
// While a run yields to the message loop, AutoSolveBusy (and during a scan ScanBusy)
// makes the board and the commands refuse the player.
#include <QFileInfo>

#include "game/board_model.h"
#include "game/board_view.h"
#include "game/data_files.h"
#include "game/main_window.h"
#include "game/settings.h"
#include "hints/model/autosolve.h"
#include "hints/model/autosolve_scan.h"
#include "platform/paths.h"
#include "platform/sound.h"

namespace kvr {

namespace {

QString qs(std::string_view s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

// The finders that yield inside their searches go through the application's yield.
class AutoSolveHost : public MainHost {
public:
    explicit AutoSolveHost(UiServices& ui) : ui_(ui) {}
    void yield() override { ui_.yield(); }

private:
    UiServices& ui_;
};

}  // namespace

void MainWindow::connectAutosolve() {
    connect(boardView_, &BoardView::buttonClicked, this, [this](ButtonId id) {
        if (id == ButtonId::CommandSolution) CommandSolution_Click();
    });
}

void MainWindow::setScanMenus(bool scanning) {
    setEnabled(QStringLiteral("mnuSolveScan"), !scanning);
    setEnabled(QStringLiteral("mnuSolveStop"), scanning);
}

bool MainWindow::scanStopped() const {
    const QAction* scan = action(QStringLiteral("mnuSolveScan"));
    return !scan || scan->isEnabled();
}

// ------------------------------------------------------------------ Solution

void MainWindow::CommandSolution_Click() { mnuSolveSolution_Click(); }

void MainWindow::mnuSolveSolution_Click() {
    if (busy()) return;
    setTimer1(false);
    playSound(SoundSolution);

    // A Show Me that was waiting is dropped.
    BoardModel& m = boardModel();
    game_.ShowMeAvailable = false;
    m.setButtonCaption(ButtonId::CommandHint, QStringLiteral("Hint"));
    setEnabled(QStringLiteral("mnuSolveHint"), true);
    setEnabled(QStringLiteral("mnuSolveShowMe"), false);

    clearHighlights();
    m.beginUpdate();
    for (int cell = 0; cell < 81; ++cell) {
        const int digit = game_.puzzle.Solution[size_t(cell)];
        const int shown = digit >= 1 && digit <= 9 ? digit : 0;
        board_.CandidateMask[size_t(cell)] = 0;
        board_.setCaption(cell, shown);
        board_.CellValues[size_t(cell)] = uint8_t(shown);
    }
    m.endUpdate();
    if (settings().options.Wells) m.SetupWells();

    clearSavedProgress();
    game_.SudokuSolved = true;
    storeLastLevel();

    setEnabled(QStringLiteral("mnuSudokuOpen"), true);
    m.setButtonEnabled(ButtonId::cmdOpen, true);
    setEnabled(QStringLiteral("mnuSudokuSave"), false);
    setEnabled(QStringLiteral("mnuSudokuPrint"), true);
    setEnabled(QStringLiteral("mnuSudokuMake"), true);

    m.setButtonEnabled(ButtonId::CommandRestart, false);
    setEnabled(QStringLiteral("mnuSolveRestart"), false);
    m.setButtonEnabled(ButtonId::CommandUndo, false);
    setEnabled(QStringLiteral("mnuSolveUndo"), false);
    m.setButtonEnabled(ButtonId::CommandRedo, false);
    setEnabled(QStringLiteral("mnuSolveRedo"), false);
    m.setButtonEnabled(ButtonId::CommandResetCell, false);
    setEnabled(QStringLiteral("mnuSolveResetCell"), false);
    m.setButtonEnabled(ButtonId::CommandHint, false);
    setEnabled(QStringLiteral("mnuSolveHint"), false);
    setEnabled(QStringLiteral("mnuSolveAutoSolve"), false);
    m.setButtonEnabled(ButtonId::CommandSolution, false);
    setEnabled(QStringLiteral("mnuSolveSolution"), false);
    setEnabled(QStringLiteral("mnuSudokuNext"), true);
    m.setButtonEnabled(ButtonId::cmdNext, true);
}

// ------------------------------------------------------------------ Autosolve

void MainWindow::mnuSolveAutoSolve_Click() {
    // During a scan only the scan itself autosolves.
    if (board_.ScanBusy) return;
    AutoSolve();
}

void MainWindow::AutoSolve() {
    if (board_.AutoSolveBusy || board_.ValidateBusy || hintBusy()) return;
    if (settings().options.PencilmarksOff && game_.LevelNumber < 4) return;

    if (!CheckHiddenPencilmarks(
            QStringLiteral("All pencilmarks must be visible to start the Autosolver, shall I make them visible ?"))) {
        setScanMenus(false);
        return;
    }
    board_.AutoSolveUsed = true;
    board_.AutoSolveBusy = true;

    if (CheckBadSolvedCell() || CheckMissingCandidate() || CheckSolvedCellExclusion()) {
        setScanMenus(false);
        board_.AutoSolveBusy = false;
        return;
    }

    logWindow();  // the log window exists (it is not shown) and follows the log
    AutoSolveHooks hooks;
    hooks.scanning = [this](std::string_view text) { setTextHint(qs(text)); };
    hooks.passStart = [this] {
        if (settings().options.Wells) boardModel().SetupWells();
        ui_.yield();
    };
    AutoSolveHost host(ui_);
    MainHost* const previousHost = board_.host;
    board_.host = &host;
    const AutoSolveResult run = AutoSolveRun(board_, settings().Techniques, hooks);
    board_.host = previousHost;

    switch (run.end) {
        case AutoSolveEnd::Solved:
            setTextHint(QStringLiteral("Autosolve completed, sudoku solved !!!"));
            if (!board_.ScanBusy) finishSolvedSudoku();
            break;
        case AutoSolveEnd::NotSolved:
            setTextHint(QStringLiteral("Autosolve completed, no more logical hints, you'll have to enable more "
                                       "techniques or guess more than once..."));
            break;
        case AutoSolveEnd::Halted:
            playSound(SoundHint);
            writeExplanation();
            ShowHint();
            setScanMenus(false);
            break;
    }
    // Every ending leaves the hint flags clear (a halt kept them for the hint's writer).
    board_.HintMode = false;
    board_.NoUndoMode = false;
    board_.AutoSolveBusy = false;
}

// ------------------------------------------------------------------ Scan and Stop

void MainWindow::mnuSolveStop_Click() { setScanMenus(false); }

std::optional<int> MainWindow::askScanNumber(const QString& prompt, const QString& title, int lo, int hi) {
    for (;;) {
        const QString answer = ui_.input(prompt, title, QString::number(lo));
        if (answer.isEmpty()) return std::nullopt;
        int value = 0;
        if (ScanAnswerInRange(answer.toStdString(), lo, hi, value)) return value;
    }
}

int MainWindow::scanRecordCount(int level, bool& readable) const {
    const QFileInfo file(DataPath() + collectionFileName(level));
    readable = file.exists() && file.isFile() && file.isReadable();
    return readable ? int(file.size() / PuzzleRecord::kSize) : 0;
}

void MainWindow::mnuSolveScan_Click() {
    // Not while another long operation runs (a hint, an autosolve, a validation or a
    // scan), nor while a sudoku is being made: the scan's Next would open sudokus with
    // make mode still on.
    if (busy() || game_.MakeMode) return;
    // From here on a failed write that repeats with every sudoku is reported once.
    reportedDuringScan_.clear();
    struct Reporting {
        bool& on;
        explicit Reporting(bool& flag) : on(flag) { on = true; }
        ~Reporting() { on = false; }
    } reporting(scanReportsOnce_);
    // Close the game in play: one whose save is refused is left only with the player's word.
    if (!board_.AutoSolveUsed && game_.SudokuNumber > 0 && !game_.SudokuSolved && board_.history.StepNumber >= 1 &&
        !saveBeforeLeaving())
        return;
    setScanMenus(true);

    // A waiting Show Me is dropped; without one Hint keeps the state of the game.
    dropShowMe();
    if (board_.AutoSolveUsed) finishSolvedSudoku();

    // The numbers are checked against the collection the first Next will open: that of
    // the level checked in the Level menu.
    const int level = game_.MenuLevel;
    bool readable = false;
    const int count = scanRecordCount(level, readable);
    if (!readable) {
        ui_.beep();
        ui_.message(QStringLiteral("Source file: ") + DataPath() + collectionFileName(level) + QStringLiteral("*") +
                        QStringLiteral(" not found!"),
                    QStringLiteral("File Error"), MsgButtons::Ok, MsgIcon::Warning);
        setScanMenus(false);
        return;
    }
    if (count < 1) {
        reportNoSudokus(level);
        setScanMenus(false);
        return;
    }

    const std::optional<int> from = askScanNumber(QStringLiteral("Enter a value between 1 and %1").arg(count),
                                                  QStringLiteral("Scan 'from' number"), 1, count);
    if (!from) {
        setScanMenus(false);
        return;
    }
    const std::optional<int> to =
        askScanNumber(QStringLiteral("Enter a value between %1 and %2").arg(*from).arg(count),
                      QStringLiteral("Scan 'to' number"), *from, count);
    if (!to) {
        setScanMenus(false);
        return;
    }

    ScanStartNumber = *from;
    board_.ScanBusy = true;
    for (;;) {
        // A collection that went missing ends the scan; Next reports it. A saved game that Next
        // offered and the player chose to continue ends it too, the game on the board as saved:
        // a scan never ends a game the player saved.
        bool present = false;
        const bool missing = scanRecordCount(game_.MenuLevel, present) < 1;
        const NextOpened opened = openNextSudoku();
        if (missing || opened != NextOpened::Sudoku) break;
        AutoSolve();
        // Next and Autosolve test only AutoSolveBusy: held during the scan's own yield,
        // it keeps the player from opening or solving a sudoku between two of the scan's.
        board_.AutoSolveBusy = true;
        ui_.yield();
        board_.AutoSolveBusy = false;
        if (game_.SudokuNumber == *to || scanStopped()) break;
    }
    ScanStartNumber = 0;
    board_.ScanBusy = false;
    setScanMenus(false);
}

}  // namespace kvr
