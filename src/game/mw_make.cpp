// Making a sudoku and validating it.
//
// Make clears the board to an empty, playable grid and sets MakeMode. The clues come
// from the board (candidate clicks, as in play) or from the make box SudTekst (typed,
// pasted or a dropped ".txt" file); every clue from the box is a recorded move (placeDigitRecorded).
// Validate checks the five requirements, the uniqueness of the solution and rates the
// sudoku with the validation ladder on fresh candidates, then files it at the end of the
// collection of its level (with an empty save slot at the same number) and opens it.
#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>

#include "solver/ladders.h"
#include "core/unique_search.h"
#include "game/board_model.h"
#include "game/board_view.h"
#include "game/main_window.h"
#include "game/model/make_rules.h"
#include "platform/paths.h"

namespace kvr {

namespace {

constexpr const char* kMakeBoxPrompt =
    "You can now paste or drop a sudoku textfile (*.txt) into this box, or enter the clues in the grid, then press "
    "[Validate]";

// Lines of multi-line boxes end in a line feed followed by a carriage return.
constexpr const char* kBreak = "\n\r";

QString makeErrorText() {
    return QStringLiteral("The sudoku you've made doesn't meet the minimal requirements:") + kBreak +
           "1) You must have at least 17 clues (no valid 16-clue sudoku has ever been found/generated)" + kBreak +
           "2) You must have at least 8 of the 9 values among the clues" + kBreak +
           "3) You cannot have more than 4 empty (clue-less) boxes" + kBreak +
           "4) You cannot have more than 1 empty row in the same band" + kBreak +
           "5) You cannot have more than 1 empty column in the same stack" + kBreak + "\r" +
           "Do you want to abort the making of this sudoku ?";
}

QString unsolvableText() {
    return QStringLiteral("The Sudoku you've made can't be solved by the logic of KVR Sudoku.") + kBreak +
           "Click [Abort] to discard this sudoku." + kBreak + "Click [Retry] to make changes to this sudoku." +
           kBreak + "Click [Ignore] to assign this sudoku to the Outlaw level.";
}

// What the validation ladder uses of the window: the hint text box, beep, message box,
// yielding.
class ValidationHost final : public MainHost {
public:
    ValidationHost(BoardModel& model, UiServices& ui) : model_(model), ui_(ui) {}
    std::string textHint() const override { return model_.textBox(TextBoxId::TextHint).text.toStdString(); }
    void setTextHint(const std::string& t) override {
        model_.setText(TextBoxId::TextHint, QString::fromStdString(t));
    }
    void beep() override { ui_.beep(); }
    void message(const std::string& text, const std::string& title) override {
        ui_.message(QString::fromStdString(text), QString::fromStdString(title), MsgButtons::Ok, MsgIcon::None);
    }
    void yield() override { ui_.yield(); }

private:
    BoardModel& model_;
    UiServices& ui_;
};

// Clears a flag on every way out of the scope.
struct FlagGuard {
    bool& flag;
    explicit FlagGuard(bool& f) : flag(f) { flag = true; }
    ~FlagGuard() { flag = false; }
};

}  // namespace

void MainWindow::connectMaking() {
    connect(boardView_, &BoardView::makeBoxChanged, this, [this] { makeBoxTextChanged(); });
    connect(boardView_, &BoardView::makeBoxGotFocus, this, [this] { makeBoxFocused(); });
    connect(boardView_, &BoardView::makeBoxDropped, this, [this](const QList<QUrl>& urls) {
        makeBoxFilesDropped(urls);
    });
}

void MainWindow::setLevelMenuEnabled(bool enabled) {
    if (QMenu* m = menu(QStringLiteral("mnuLevel"))) m->menuAction()->setEnabled(enabled);
}

// ------------------------------------------------------------------ Make

void MainWindow::stopClockForMaking() {
    setTimer1(false);
    game_.GameTimed = false;  // the sudoku being made has no clock; filing it starts one
    boardModel().setCaption(LabelRef::clockLabel(), QString());
}

void MainWindow::mnuSudokuMake_Click() {
    if (busy()) return;
    if (!board_.AutoSolveUsed && !game_.SudokuSolved && board_.history.StepNumber > 0 && !saveBeforeLeaving()) return;

    BoardModel& model = boardModel();
    game_.ShowMeAvailable = false;
    model.setButtonCaption(ButtonId::CommandHint, QStringLiteral("Hint"));
    setEnabled("mnuSolveHint", false);
    setEnabled("mnuSolveShowMe", false);
    setLevelMenuEnabled(false);

    game_.SudokuNumber = -1;
    stopClockForMaking();

    ClearGrid();

    // Painting off: no colour bound to a mouse button, the default pointer.
    LeavePaintMode();
    boardView_->unsetCursor();

    ClearSudokuData();
    EnableGrid();
    game_.MakeMode = true;

    setEnabled("mnuSudokuValidate", true);
    // Scan opens sudokus as Next does, so it waits for the making to end as Next and Open do.
    for (const char* item : {"mnuSudokuOpen", "mnuSudokuSave", "mnuSudokuPrint", "mnuSudokuMake", "mnuSolveRestart",
                             "mnuSolveUndo", "mnuSolveRedo", "mnuSolveResetCell", "mnuSolveHint", "mnuSolveAutoSolve",
                             "mnuSolveSolution", "mnuSudokuNext", "mnuSolveScan"})
        setEnabled(QString::fromLatin1(item), false);
    for (ButtonId b : {ButtonId::cmdOpen, ButtonId::CommandRestart, ButtonId::CommandUndo, ButtonId::CommandRedo,
                       ButtonId::CommandResetCell, ButtonId::CommandHint, ButtonId::CommandSolution, ButtonId::cmdNext})
        model.setButtonEnabled(b, false);

    model.setAcceptDrops(TextBoxId::MakeBox, true);
    model.setText(TextBoxId::MakeBox, QString::fromLatin1(kMakeBoxPrompt));
    model.setReadOnly(TextBoxId::MakeBox, false);
}

// ------------------------------------------------------------------ the make box

void MainWindow::placeClues(const std::array<uint8_t, 81>& clues) {
    for (int k = 0; k < 81; ++k)
        if (clues[size_t(k)] >= 1 && clues[size_t(k)] <= 9) board_.placeDigitRecorded(clues[size_t(k)], k);
}

void MainWindow::makeBoxTextChanged() {
    // While a validation runs the board is not the player's: the box places nothing.
    if (!game_.MakeMode || busy()) return;
    const QString text = boardModel().textBox(TextBoxId::MakeBox).text;
    if (text.size() <= 80) return;
    std::string cells(81, '.');
    for (int k = 0; k < 81; ++k) {
        const QChar ch = text.at(k);
        if (ch >= QLatin1Char('1') && ch <= QLatin1Char('9')) cells[size_t(k)] = char(ch.unicode());
    }
    placeClues(cluesOfText(cells));
}

void MainWindow::makeBoxFocused() {
    QLineEdit* box = boardView_->makeBox();
    box->setSelection(0, int(box->text().size()));
}

void MainWindow::makeBoxFilesDropped(const QList<QUrl>& urls) {
    if (!game_.MakeMode || busy()) return;
    std::vector<std::filesystem::path> items;
    for (const QUrl& u : urls)
        items.push_back(u.isLocalFile() ? std::filesystem::path(u.toLocalFile().toStdString())
                                        : std::filesystem::path());
    const DropResult r = readDroppedSudoku(items);
    if (r.verdict == DropVerdict::Read) {
        placeClues(r.clues);
        return;
    }
    if (r.verdict == DropVerdict::NoFile) return;
    ui_.message(QString::fromLatin1(dropMessage(r.verdict)), QString::fromLatin1(kDropErrorTitle), MsgButtons::Ok,
                MsgIcon::None);
}

// ------------------------------------------------------------------ Validate

bool MainWindow::SudMeetRestrictions() {
    const MakeRule rule = kvr::SudMeetRestrictions(board_.CellValues);
    if (rule == MakeRule::Met) return true;
    ui_.message(QString::fromLatin1(makeRuleMessage(rule)), QString(), MsgButtons::Ok, MsgIcon::None);
    return false;
}

void MainWindow::layOutGivens() {
    game_.puzzle.Solution.fill(0);
    board_.layOut(game_.puzzle.Givens);
}

void MainWindow::rebuildFromGivens() {
    layOutGivens();
    // The placements of the making stay in the history and can still be undone.
    board_.history.commands.restart = board_.history.commands.undo = true;
    board_.history.commands.redo = false;
    board_.historyChanged();
    setEnabled("mnuSolveRestart", true);
    setEnabled("mnuSolveUndo", true);
    setEnabled("mnuSolveRedo", false);
}

void MainWindow::abandonMaking() {
    BoardModel& model = boardModel();
    model.setReadOnly(TextBoxId::MakeBox, true);
    model.setText(TextBoxId::MakeBox, QString());
    ClearGrid();
    ClearSudokuData();
    DisableGrid();
    game_.MakeMode = false;
    for (const char* item : {"mnuSudokuOpen", "mnuSudokuPrint", "mnuSudokuMake", "mnuSudokuNext", "mnuSolveScan"})
        setEnabled(QString::fromLatin1(item), true);
    model.setButtonEnabled(ButtonId::cmdOpen, true);
    model.setButtonEnabled(ButtonId::cmdNext, true);
    setLevelMenuEnabled(true);
    for (const char* item : {"mnuSudokuSave", "mnuSudokuValidate", "mnuSolveRestart", "mnuSolveUndo", "mnuSolveRedo",
                             "mnuSolveResetCell", "mnuSolveHint", "mnuSolveAutoSolve", "mnuSolveSolution"})
        setEnabled(QString::fromLatin1(item), false);
    for (ButtonId b : {ButtonId::CommandRestart, ButtonId::CommandUndo, ButtonId::CommandRedo,
                       ButtonId::CommandResetCell, ButtonId::CommandHint, ButtonId::CommandSolution})
        model.setButtonEnabled(b, false);
    game_.SudokuNumber = 0;
}

bool MainWindow::fileMadeSudoku(int level, const std::array<uint8_t, 81>& solution) {
    const QString collection = DataPath() + QString::fromStdString(files::collectionName(level));
    const QString saves = DataPath() + QString::fromStdString(files::saveName(level));

    PuzzleRecord record;
    record.Givens = game_.puzzle.Givens;
    record.Solution = solution;
    record.BestMinutes = record.BestSeconds = 0;

    // The collection record first: when it cannot be written nothing is filed.
    const int n = PuzzleFile(collection.toStdString()).append(record);
    if (n == 0) {
        ui_.message(QStringLiteral("The sudoku could not be added to ") + collection +
                        QStringLiteral(" and has not been filed."),
                    QStringLiteral("File Error"), MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    // An empty save slot at the same number. A slot that is missing reads as empty too, so
    // the sudoku stays playable; the player is told.
    game_.progress = ProgressRecord{};
    if (!ProgressFile(saves.toStdString()).write(n, game_.progress))
        ui_.message(QStringLiteral("The sudoku was filed as number ") + QString::number(n) +
                        QStringLiteral(", but its save slot could not be written to ") + saves +
                        QStringLiteral("."),
                    QStringLiteral("File Error"), MsgButtons::Ok, MsgIcon::Warning);

    BoardModel& model = boardModel();
    model.setReadOnly(TextBoxId::MakeBox, true);
    model.setText(TextBoxId::MakeBox, QString());
    game_.puzzle = record;
    board_.CellValues.fill(0);

    game_.MenuLevel = game_.LevelNumber = level;
    // A level change: a chance to write what the level log refused.
    writeWaitingLevelRecords();
    PrepareLevel();  // checks the level's menu item
    game_.SudokuNumber = n;

    game_.MakeMode = false;
    LoadSudoku();
    setEnabled("mnuSudokuValidate", false);
    setEnabled("mnuSolveScan", true);
    setLevelMenuEnabled(true);
    return true;
}

void MainWindow::mnuSudokuValidate_Click() {
    if (busy()) return;
    FlagGuard validating(board_.ValidateBusy);

    if (!SudMeetRestrictions()) {
        if (ui_.message(makeErrorText(), QStringLiteral("Make error"), MsgButtons::YesNo, MsgIcon::None) ==
            MsgAnswer::Yes)
            abandonMaking();
        return;
    }

    game_.puzzle.Givens = board_.CellValues;
    // The search can take a second or more on sparse clue sets with many solutions: it
    // yields meanwhile, while ValidateBusy keeps the board and the commands refused, and
    // the hint box says what the window is busy with.
    const RunHooks yielding{[this] { ui_.yield(); }};
    const QString hintBefore = boardModel().textBox(TextBoxId::TextHint).text;
    boardModel().setText(TextBoxId::TextHint, QString::fromLatin1(kValidatingText));
    const bool unique = UniqueSud(board_, &yielding);
    boardModel().setText(TextBoxId::TextHint, hintBefore);
    if (!unique) {
        ui_.beep();
        if (ui_.message(QStringLiteral("The Sudoku you've made has no unique solution. Do you want to abort the "
                                       "making of this sudoku ?"),
                        QStringLiteral("Invalid Sudoku"), MsgButtons::YesNo, MsgIcon::None) == MsgAnswer::Yes)
            abandonMaking();
        else
            rebuildFromGivens();
        return;
    }
    // The one solution is what gets filed, whatever the rating run reaches.
    const std::array<uint8_t, 81> solution = board_.CellValues;

    // The rating starts from the givens with exactly the candidates they leave, not from
    // what the player left on the board; its steps are not moves of the making.
    layOutGivens();
    const MoveHistory making = board_.history;
    ValidationHost host(boardModel(), ui_);
    MainHost* const previousHost = board_.host;
    board_.host = &host;
    const bool HintModeWas = board_.HintMode, NoUndoModeWas = board_.NoUndoMode;
    board_.HintMode = board_.NoUndoMode = false;
    const bool solved = SolveSudoku(board_);
    board_.HintMode = HintModeWas;
    board_.NoUndoMode = NoUndoModeWas;
    board_.host = previousHost;
    board_.history = making;
    board_.historyChanged();

    int level = 0;
    if (solved) {
        level = std::clamp(board_.LevelReached, 1, 8);
    } else {
        ui_.beep();
        switch (ui_.message(unsolvableText(), QStringLiteral("Sudoku unsolveable by KVR Sudoku"),
                            MsgButtons::AbortRetryIgnore, MsgIcon::None)) {
            case MsgAnswer::Ignore: level = 9; break;
            case MsgAnswer::Retry: rebuildFromGivens(); return;
            default: abandonMaking(); return;
        }
    }
    if (!fileMadeSudoku(level, solution)) rebuildFromGivens();
}

}  // namespace kvr
