// Hint and Show Me: the consistency checks before a hint, the hint ladder in hint
// mode, the hint for hidden pencilmarks, the explanation with its highlighting, the
// penalties, and the small hint window.
//
// While a hint runs, HintBusy is set: busy() then refuses board clicks and the
// commands that change the board, as during Autosolve, so that nothing can change
// the board or the hint flags while a finder yields to the message loop.
#include <QPlainTextEdit>
#include <string>

#include "game/board_model.h"
#include "game/board_view.h"
#include "game/main_window.h"
#include "game/settings.h"
#include "hints/highlight_apply.h"
#include "hints/model/consistency.h"
#include "hints/model/hint_driver.h"
#include "hints/model/special_hint.h"
#include "platform/sound.h"
#include "windows/small_hint_window.h"

namespace kvr {

namespace {

// Every row and column label is first painted kIndicatorText, then only the reported cell's row
// and column labels get kIndicatorSelected.
constexpr OleColor kIndicatorText = 0x000000;
constexpr OleColor kIndicatorSelected = 0x0000FF;

// Read from settings on each call, so a colour changed in the options shows at the very next hint;
// each entry of the palette is taken from the HintColors entry with the same index.
HintPalette hintPalette() {
    HintPalette p{};
    for (size_t i = 0; i < p.size(); ++i) p[i] = uint32_t(settings().HintColors[i]);
    return p;
}

// This qs decodes UTF-8; the autosolve file's qs decodes Latin-1, and each sits in its own unnamed
// namespace, so the two do not clash.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// What the finders of a hint may ask of the window: the searches that yield do so
// through the application's time-sliced yield.
class HintHost : public MainHost {
public:
    // Lives on the stack of mnuSolveHint_Click, and board_.host points at it only while
    // runHintLadder runs.
    explicit HintHost(UiServices& ui) : ui_(ui) {}
    void yield() override { ui_.yield(); }

private:
    UiServices& ui_;
};

// Plays a consistency check's report on the window.
void playReport(MainWindow& w, const ConsistencyReport& r) {
    playSound(r.sound);
    if (r.selectsCell) {
        BoardModel& m = w.boardModel();
        // The cell index runs 0..80 row by row: cell 40 gives row 4, column 4, and cell 80 gives
        // row 8, column 8.
        const int row = r.cell / 9, col = r.cell % 9;
        // All nine labels are reset before one is selected, so a selection left by an earlier
        // report does not stay lit.
        for (int i = 0; i < 9; ++i) m.setForeColor(LabelRef::labelRow(i), kIndicatorText);
        m.setForeColor(LabelRef::labelRow(row), kIndicatorSelected);
        w.game().SelectedRow = row;
        for (int i = 0; i < 9; ++i) m.setForeColor(LabelRef::labelColumn(i), kIndicatorText);
        m.setForeColor(LabelRef::labelColumn(col), kIndicatorSelected);
        w.game().SelectedColumn = col;
    }
    w.setTextHint(QString::fromStdString(r.text));
    applyHighlights(w.boardModel(), r.ops, hintPalette());
}

}  // namespace

// Owns the window that hintWindow creates on first use and deletes it together with the
// MainWindow.
MainWindow::OwnedHintWindow::~OwnedHintWindow() { delete w.data(); }

// Unlike hintWindow, this only looks and never creates the window.
SmallHintWindow* MainWindow::smallHintWindow() const { return smallHint_.w.data(); }

void MainWindow::connectHints() {
    // connectAutosolve listens to the same buttonClicked signal; each handler reacts only to its
    // own button id.
    connect(boardView_, &BoardView::buttonClicked, this, [this](ButtonId id) {
        if (id == ButtonId::CommandHint) CommandHint_Click();
    });
    connect(boardView_, &BoardView::textHintDoubleClicked, this, [this] { TextHint_DblClick(); });
}

void MainWindow::setTextHint(const QString& text) {
    boardModel().setText(TextBoxId::TextHint, text);
    // The repaint draws the text at once, so the scan text set while a finder runs shows before
    // control returns to the event loop.
    boardView_->textHint()->repaint();
}

void MainWindow::clearHighlights() { kvr::clearHighlights(boardModel()); }

void MainWindow::chargePenalty(int seconds) { Penalty(seconds); }

// ------------------------------------------------------------------ the hint command

void MainWindow::CommandHint_Click() {
    // The caption carries the state: SpecialHint sets it to "Show Me", while Show Me and Solution
    // set it back to "Hint".
    if (boardModel().button(ButtonId::CommandHint).caption == QLatin1String("Hint"))
        mnuSolveHint_Click();
    else
        mnuSolveShowMe_Click();
}

void MainWindow::mnuSolveHint_Click() {
    // A hint needs a game in play: none after a solve, at start-up or while making.
    if (busy() || game_.SudokuSolved || game_.MakeMode) return;
    // If the player declines to show the hidden marks, the command ends here and nothing is
    // charged.
    if (!CheckHiddenPencilmarks(
            QStringLiteral("All pencilmarks must be visible to make hints available. Make them visible ?")))
        return;
    // Wrong digits are checked before the pencilmarks-off branch, so even a special hint is
    // refused while a placed digit is wrong.
    if (CheckBadSolvedCell()) {
        chargePenalty(10);
        return;
    }
    if (settings().options.PencilmarksOff && game_.LevelNumber < 4) {
        SpecialHint();
        return;
    }
    // These two checks read the pencilmarks, so they run only when pencilmarks are in use; each
    // failed check costs 10 seconds.
    if (CheckMissingCandidate() || CheckSolvedCellExclusion()) {
        chargePenalty(10);
        return;
    }

    // HintBusy makes busy() refuse the player while a finder yields; the board's previous host is
    // put back once the ladder returns.
    HintBusy = true;
    HintHost host(ui_);
    MainHost* const previousHost = board_.host;
    board_.host = &host;
    const HintFind find =
        runHintLadder(board_, settings().Techniques, [this](std::string_view scan) { setTextHint(qs(scan)); });
    board_.host = previousHost;
    HintBusy = false;
    // With no find there is no sound and no penalty, only the message.
    if (!find.found) {
        setTextHint(qs(kNoLogicalHints));
        return;
    }
    playSound(SoundHint);
    writeExplanation();
    ShowHint();
    // The charge is the penalty that came with the technique that found the hint.
    chargePenalty(find.penalty);
}

void MainWindow::writeExplanation() {
    // The text box still holds the ladder's last scan text, and explainHint receives that text.
    const std::string current = boardModel().textBox(TextBoxId::TextHint).text.toStdString();
    const std::optional<HintText> e = explainHint(board_, current);
    if (!e) return;  // no writer for this technique: text and colours stay
    setTextHint(QString::fromStdString(e->text));
    applyHighlights(boardModel(), e->ops, hintPalette());
}

// ------------------------------------------------------------------ consistency checks

bool MainWindow::CheckHiddenPencilmarks(const QString& prompt) {
    BoardModel& m = boardModel();
    int first = 0;
    // The search stops at the first hidden digit; with none, the player is not asked at all.
    for (int d = 1; d <= 9 && !first; ++d)
        if (m.digitState(d) == QLatin1String("Off")) first = d;
    if (!first) return true;
    if (ui_.message(prompt, QStringLiteral("Hidden pencilmarks detected"), MsgButtons::YesNo, MsgIcon::None) !=
        MsgAnswer::Yes)
        return false;
    // Digits below first are known to be on, so showing starts at first.
    for (int d = first; d <= 9; ++d)
        if (m.digitState(d) == QLatin1String("Off")) showPencilmarks(d);
    return true;
}

void MainWindow::showPencilmarks(int digit) {
    if (digit < 1 || digit > 9) return;
    BoardModel& m = boardModel();
    // beginUpdate and endUpdate group the 81 label changes into one batch.
    m.beginUpdate();
    m.setDigitState(digit, QStringLiteral("On"));
    for (int cell = 0; cell < 81; ++cell) {
        const LabelRef l = LabelRef::mark(digit, cell);
        m.setOpaque(l, false);
        m.setBackColor(l, kWindowBackground);
        m.setCaption(l, QString::number(digit));
    }
    m.endUpdate();
}

// Each of these wrappers plays the model's report and returns true when a problem was found; every
// caller stops on true.
bool MainWindow::CheckBadSolvedCell() {
    const auto r = kvr::CheckBadSolvedCell(board_, game_.puzzle.Solution);
    if (r) playReport(*this, *r);
    return r.has_value();
}

bool MainWindow::CheckMissingCandidate() {
    const auto r = kvr::CheckMissingCandidate(board_, game_.puzzle.Solution);
    if (r) playReport(*this, *r);
    return r.has_value();
}

bool MainWindow::CheckSolvedCellExclusion() {
    const auto r = kvr::CheckSolvedCellExclusion(board_);
    if (r) playReport(*this, *r);
    return r.has_value();
}

// ------------------------------------------------------------------ hidden pencilmarks, Show Me

void MainWindow::SpecialHint() {
    const SpecialHintResult r = runSpecialHint(board_, [this](std::string_view scan) { setTextHint(qs(scan)); });
    if (!r.found) {
        setTextHint(qs(kNoMoreSpecialHints));
        return;
    }
    const HintPalette palette = hintPalette();
    playSound(SoundHint);
    clearHighlights();
    // Only the cell is highlighted here; the digit is kept in ShowMeNumber, and Show Me reveals it
    // later for an extra charge.
    highlightCell(boardModel(), r.cell, palette[size_t(HintRole::BaseCell)]);
    ShowMeCell = r.cell;
    ShowMeNumber = r.digit;
    game_.ShowMeAvailable = true;
    boardModel().setButtonCaption(ButtonId::CommandHint, QStringLiteral("Show Me"));
    setEnabled(QStringLiteral("mnuSolveHint"), false);
    setEnabled(QStringLiteral("mnuSolveShowMe"), true);
    setTextHint(qs(kSpecialHintFound));
    board_.HintMode = false;
    chargePenalty(r.penalty);
}

void MainWindow::mnuSolveShowMe_Click() {
    if (busy() || !game_.ShowMeAvailable) return;
    const HintPalette palette = hintPalette();
    playSound(SoundHint);
    clearHighlights();
    highlightCell(boardModel(), ShowMeCell, palette[size_t(HintRole::BaseCell)]);
    highlightCandidate(boardModel(), ShowMeCell, ShowMeNumber, palette[size_t(HintRole::BaseCandidates)]);
    setTextHint(qs(kSpecialHintFound));
    board_.HintMode = false;
    // Show Me costs a fixed 20 seconds and can be used only once: the flag is cleared and the
    // button goes back to Hint.
    chargePenalty(20);
    game_.ShowMeAvailable = false;
    boardModel().setButtonCaption(ButtonId::CommandHint, QStringLiteral("Hint"));
    setEnabled(QStringLiteral("mnuSolveHint"), true);
    setEnabled(QStringLiteral("mnuSolveShowMe"), false);
}

// ------------------------------------------------------------------ the small hint window

SmallHintWindow& MainWindow::hintWindow() {
    if (!smallHint_.w)
        smallHint_.w = new SmallHintWindow(ui_, [this]() -> const BoardModel* { return &boardModel(); });
    return *smallHint_.w;
}

void MainWindow::ShowHint() {
    // With the hint window option off, nothing is shown or created here.
    if (!settings().options.HintWindow) return;
    SmallHintWindow& w = hintWindow();
    w.setCaption(QString::fromStdString(smallHintCaption(board_.hint)));
    w.copyBoard(boardModel(), true);
    w.show();
    w.repaint();
}

void MainWindow::TextHint_DblClick() {
    if (settings().options.HintWindow) ShowHint();
    // hintWindow() is called even when the option is off; it creates the window if needed and sets
    // this caption without showing it.
    hintWindow().setCaption(QStringLiteral("Main Duplicate"));
}

}  // namespace kvr
