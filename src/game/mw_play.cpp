// Play on the board: the mouse on candidates, cells, digit buttons, palette, indicators and links; pencilmark modes, wells; Undo, Redo, Restart, Reset Cell.
#include <QAction>
#include <QCursor>
#include <QPixmap>

#include "core/geometry.h"
#include "game/board_model.h"
#include "game/board_view.h"
#include "game/main_window.h"
#include "game/model/play_moves.h"
#include "game/paint.h"
#include "game/settings.h"
#include "hints/highlight_apply.h"
#include "platform/paths.h"
#include "platform/sound.h"

namespace kvr {

namespace {

// indicatorRelease reads this colour back to tell whether a row or column indicator is selected,
// so the selection shows in, and is tested through, the label's fore colour.
constexpr OleColor kSelectedText = 0x0000FF;  // red: the selected row or column
// Restores an indicator to unselected; indicatorRelease paints all nine indicators of a kind with
// it before marking a new one.
constexpr OleColor kBlackText = 0x000000;

// The release handlers' button numbers: 1 left, 2 right, 4 middle.
int buttonNumber(Qt::MouseButton b) {
    // Maps the single released button to 1, 2 or 4. Any other button gives 0, and every release
    // handler here then makes no move.
    switch (b) {
        case Qt::LeftButton: return 1;
        case Qt::RightButton: return 2;
        case Qt::MiddleButton: return 4;
        default: return 0;
    }
}

// Builds a bit set of the held buttons, e.g. left plus middle gives 1 | 4 = 5. Mark_MouseMove only
// checks it for nonzero, so any held button suppresses the hover effect.
int buttonSet(Qt::MouseButtons bs) {
    return (bs & Qt::LeftButton ? 1 : 0) | (bs & Qt::RightButton ? 2 : 0) | (bs & Qt::MiddleButton ? 4 : 0);
}

// The bounds are strict, so a release on the edge counts as outside. With size 240, only x and y
// from 1 to 239 pass, the same range Command1_MouseUp checks by hand.
bool inside(int x, int y, int size) { return x > 0 && x < size && y > 0 && y < size; }

// Gives one character for d from 0 to 9; Restart relies on d = 0 giving "0" for empty cells in the
// make box text.
QString digitChar(int d) { return QString(QChar('0' + d)); }

// Put in the hint box after each palette release and after Restart.
const QString kIdleHint = QStringLiteral(
    "Press [Hint] if you get stuck !!! Minimize Window to pause. DoubleClick this window to pop up the small Hint "
    "Window.");

}  // namespace

// ------------------------------------------------------------------ wiring

void MainWindow::connectPlay() {
    // Routes the view's signals to the handlers, turning Qt buttons into 1/2/4 numbers for
    // releases and into a bit set for moves.
    BoardView* v = boardView_;
    connect(v, &BoardView::labelReleased, this, [this](LabelRef l, Qt::MouseButton b, int x, int y) {
        const int button = buttonNumber(b);
        switch (l.kind) {
            case LabelKind::Mark: Mark_MouseUp(l.digit, l.index, button, x, y); break;
            case LabelKind::Grid: Grid_MouseUp(l.index, button, x, y); break;
            case LabelKind::LabelColor: LabelColor_MouseUp(l.index, button, x, y); break;
            case LabelKind::LabelRow: LabelRow_MouseUp(l.index, button, x, y); break;
            case LabelKind::LabelColumn: LabelColumn_MouseUp(l.index, button, x, y); break;
            default: break;
        }
    });
    // Moving over a candidate may move the hover highlight; moving over a cell or over no label
    // lets Form_MouseMove dim the last hovered candidate.
    connect(v, &BoardView::labelMoved, this, [this](LabelRef l, Qt::MouseButtons bs, int, int) {
        if (l.kind == LabelKind::Mark)
            Mark_MouseMove(l.digit, l.index, buttonSet(bs));
        else if (l.kind == LabelKind::Grid || l.isNone())
            Form_MouseMove();
    });
    connect(v, &BoardView::digitButtonReleased, this,
            [this](int k, Qt::MouseButton b, int x, int y) { Command1_MouseUp(k, buttonNumber(b), x, y); });
    connect(v, &BoardView::buttonClicked, this, [this](ButtonId id) {
        switch (id) {
            case ButtonId::CommandRestart: mnuSolveRestart_Click(); break;
            case ButtonId::CommandUndo: mnuSolveUndo_Click(); break;
            case ButtonId::CommandRedo: mnuSolveRedo_Click(); break;
            case ButtonId::CommandResetCell: mnuSolveResetCell_Click(); break;
            case ButtonId::cmdSLink: cmdSLink_Click(); break;
            case ButtonId::cmdWLink: cmdWLink_Click(); break;
            case ButtonId::cmdRemove: cmdRemove_Click(); break;
            default: break;  // the other buttons belong to their own commands
        }
    });
    // The board reports each history change so the Restart, Undo and Redo menu items follow its
    // command flags.
    connect(v, &BoardView::boardHistoryChanged, this, [this] { followHistory(); });
}

// Only the menu items are set here; the matching buttons are handled elsewhere.
void MainWindow::followHistory() {
    const HistoryCommands& c = board_.history.commands;
    setEnabled("mnuSolveRestart", c.restart);
    setEnabled("mnuSolveUndo", c.undo);
    setEnabled("mnuSolveRedo", c.redo);
}

// Wells are redrawn only while the Wells option is on; mnuOptionsWells_Click handles switching
// them off.
void MainWindow::redrawWells() {
    if (settings().options.Wells) boardModel().SetupWells();
}

void MainWindow::dropShowMe() {
    // Only a waiting Show Me is dropped: without one, Hint keeps the state its game gave it
    // (no game, a solved game or a sudoku being made leave it disabled).
    if (!game_.ShowMeAvailable) return;
    game_.ShowMeAvailable = false;
    boardModel().setButtonCaption(ButtonId::CommandHint, QStringLiteral("Hint"));
    setEnabled("mnuSolveHint", true);
    setEnabled("mnuSolveShowMe", false);
}

// The Pencilmarks Off option only has effect below level 4; from level 4 upward this is false
// whatever the option holds.
bool MainWindow::PencilmarksAreOff() const { return settings().options.PencilmarksOff && game_.LevelNumber < 4; }

// ------------------------------------------------------------------ candidate labels

void MainWindow::Mark_MouseUp(int digit, int cell, int button, int x, int y) {
    // The modes are tried in a fixed order: paint first, then strong link, then weak link, and
    // only then a play move.
    if (digit < 1 || digit > 9 || cell < 0 || cell > 80 || boardBusy()) return;
    if (game_.PaintMode) {
        paintFromCandidate(digit, cell, button);
        return;
    }
    if (game_.StrongLinkMode) {
        linkRelease(true, digit, cell);
        return;
    }
    if (game_.WeakLinkMode) {
        linkRelease(false, digit, cell);
        return;
    }

    // Play: only the active square of the label makes a move.
    if (!inside(x, y, 240)) {
        // A release outside the active square makes no move but still redraws wells and checks for
        // a solved board.
        playClosingSteps();
        return;
    }
    // A digit hidden with its digit button takes no moves on its candidates.
    if (boardModel().digitState(digit) == QLatin1String("Off")) return;
    const bool off = PencilmarksAreOff();
    // With pencilmarks off, discarding candidates by hand is refused; only assigning is left.
    if (button == 2 && off) return;
    if (button != 1 && button != 2) {
        playClosingSteps();
        return;
    }
    dropShowMe();
    if (button == 1) {
        // The last argument lets assign update pencilmarks automatically only when automatic
        // pencilmarks are chosen and pencilmarks are not switched off.
        play::assign(board_, digit, cell, settings().options.Pencilmarks && !off);
        playSound(SoundAssign);
    } else {
        playSound(SoundDiscard);
        play::discard(board_, digit, cell);
    }
    playClosingSteps();
}

// Runs after every play move: wells follow the new candidates, and a board equal to the stored
// solution starts the solved sequence.
void MainWindow::playClosingSteps() {
    redrawWells();
    if (play::matchesSolution(board_, game_.puzzle.Solution)) finishSolvedSudoku();
}

// A brush bound to cells colours the whole cell even when the click lands on a candidate. A
// candidate brush needs its side bound and its digit shown.
void MainWindow::paintFromCandidate(int digit, int cell, int button) {
    if (button != 1 && button != 2) return;
    const bool left = button == 1;
    const OleColor colour = left ? paint_.LeftPaintColor : paint_.RightPaintColor;
    const bool set = left ? paint_.LeftPaintSet : paint_.RightPaintSet;
    const bool cells = left ? paint_.LeftPaintsCells : paint_.RightPaintsCells;
    if (cells) {
        paint::toggleCell(boardModel(), cell, colour);
        return;
    }
    if (boardModel().digitState(digit) == QLatin1String("On") && set)
        paint::toggleCandidate(boardModel(), digit, cell, colour);
}

// h packs digit and cell into 0 to 728 as (digit-1)*81 + cell; for digit 3 in cell 10, h = 172,
// and 172/81+1 = 3 and 172%81 = 10 unpack it. Nothing happens while a button is held, on the same
// candidate, or when dimming is off.
void MainWindow::Mark_MouseMove(int digit, int cell, int buttons) {
    const int h = (digit - 1) * 81 + cell;
    if (buttons > 0 || game_.HoverMark == h || !settings().options.Dimmed) return;
    BoardModel& m = boardModel();
    // Dims the previous hovered candidate before lighting the new one, so at most one candidate is
    // lit.
    if (game_.HoverMark >= 0 && game_.HoverMark < 729)
        m.setForeColor(LabelRef::mark(game_.HoverMark / 81 + 1, game_.HoverMark % 81), kDimmedText);
    m.setForeColor(LabelRef::mark(digit, cell), kWindowText);
    game_.HoverMark = h;
}

// 729 marks "no candidate hovered"; returning when it is already set avoids redimming on every
// move over the cells.
void MainWindow::Form_MouseMove() {
    if (!settings().options.Dimmed || game_.HoverMark == 729) return;
    if (game_.HoverMark >= 0 && game_.HoverMark < 729)
        boardModel().setForeColor(LabelRef::mark(game_.HoverMark / 81 + 1, game_.HoverMark % 81), kDimmedText);
    game_.HoverMark = 729;
}

// ------------------------------------------------------------------ links

void MainWindow::startLink(bool strong) {
    // A new link cannot start while dimming is on or while another link is being drawn.
    if (settings().options.Dimmed || game_.StrongLinkMode || game_.WeakLinkMode) return;
    // A drawing could not be finished in paint mode (the releases paint), and the palette
    // would refuse to leave paint mode while it waits: the link buttons refuse instead.
    if (game_.PaintMode) return;
    // The clock is stopped for the drawing; the flag records whether it ran so linkRelease can
    // resume it.
    const bool running = timer1Enabled();
    setTimer1(false);
    linkStoppedClock_ = running;  // any other change of the tick meanwhile cancels the resume
    std::vector<LinkRecord>& records = strong ? StrongLinks : WeakLinks;
    int& count = strong ? game_.StrongLinkCount : game_.WeakLinkCount;
    (strong ? game_.StrongLinkMode : game_.WeakLinkMode) = true;
    // Records are 1-based: the count rises first and the vector is sized count+1, so the first
    // link goes to slot 1 and slot 0 stays unused, which is why cmdRemove_Click resizes to 1.
    ++count;
    records.resize(size_t(count) + 1);
    records[size_t(count)] = LinkRecord{};
}

void MainWindow::cmdSLink_Click() { startLink(true); }
void MainWindow::cmdWLink_Click() { startLink(false); }

// The first release stores one end in the current record, and the second release on a different
// candidate stores the other end and draws the link.
void MainWindow::linkRelease(bool strong, int digit, int cell) {
    std::vector<LinkRecord>& records = strong ? StrongLinks : WeakLinks;
    const int n = strong ? game_.StrongLinkCount : game_.WeakLinkCount;
    LinkRecord& r = records[size_t(n)];
    const TwipRect label = boardModel().rect(LabelRef::mark(digit, cell));
    // Each end is the centre of the candidate's label, so the link runs centre to centre.
    const int cx = label.left + label.width / 2, cy = label.top + label.height / 2;
    // Cell1 == -1 is taken to mean the record has no first end yet.
    if (r.Cell1 == -1) {
        r.Cell1 = cell;
        r.Digit1 = digit;
        r.X1 = cx;
        r.Y1 = cy;
        return;
    }
    // Releasing the same candidate again is ignored and the drawing keeps waiting for a second
    // end.
    if (r.Cell1 == cell && r.Digit1 == digit) return;
    r.Cell2 = cell;
    r.Digit2 = digit;
    r.X2 = cx;
    r.Y2 = cy;
    // The link is drawn and the mode left only once both ends are set.
    boardModel().addLink(strong ? LinkKind::Strong : LinkKind::Weak, r.X1, r.Y1, r.X2, r.Y2);
    (strong ? game_.StrongLinkMode : game_.WeakLinkMode) = false;
    // The tick resumes only when the drawing stopped a running clock and nothing (an
    // opening, the solved sequence, Solution, Make) has set the tick since.
    if (linkStoppedClock_) setTimer1(true);
}

// Refused mid-drawing; clearing then would drop the record being filled.
void MainWindow::cmdRemove_Click() {
    if (game_.StrongLinkMode || game_.WeakLinkMode) return;
    BoardModel& m = boardModel();
    m.removeLinks(LinkKind::Strong);
    game_.StrongLinkCount = 0;
    StrongLinks.resize(1);
    m.removeLinks(LinkKind::Weak);
    game_.WeakLinkCount = 0;
    WeakLinks.resize(1);
}

// ------------------------------------------------------------------ cells, digit buttons, palette, indicators

void MainWindow::Grid_MouseUp(int cell, int button, int x, int y) {
    // No paint-mode test is needed here: a cell is coloured only if the released side's brush
    // paints cells.
    if (game_.StrongLinkMode || game_.WeakLinkMode || !inside(x, y, 735)) return;
    if (button == 1 && paint_.LeftPaintsCells)
        paint::toggleCell(boardModel(), cell, paint_.LeftPaintColor);
    else if (button == 2 && paint_.RightPaintsCells)
        paint::toggleCell(boardModel(), cell, paint_.RightPaintColor);
}

// The 81 caption changes are batched between beginUpdate and endUpdate.
void MainWindow::setDigitCaptions(int digit, bool shown) {
    BoardModel& m = boardModel();
    m.beginUpdate();
    for (int cell = 0; cell < 81; ++cell) m.setCaption(LabelRef::mark(digit, cell), shown ? digitChar(digit) : QString());
    m.endUpdate();
}

// The 1 to 239 bounds mirror inside(x, y, 240) used for the candidate labels.
void MainWindow::Command1_MouseUp(int k, int button, int x, int y) {
    if (k < 1 || k > 9 || boardBusy() || x < 1 || x > 239 || y < 1 || y > 239) return;
    BoardModel& m = boardModel();
    auto paintDigit = [&](OleColor colour) {
        m.beginUpdate();
        for (int cell = 0; cell < 81; ++cell) {
            m.setOpaque(LabelRef::mark(k, cell), true);
            m.setBackColor(LabelRef::mark(k, cell), colour);
        }
        m.endUpdate();
    };
    // Digit button k stands for box k-1 when a cell brush is used, through BoxFirstCell.
    auto paintBox = [&](OleColor colour) { highlightBox(m, BoxFirstCell[size_t(k - 1)], colour); };
    if (button == 1) {
        // A left cell brush colours the box; a left candidate brush colours every candidate of the
        // digit unless the digit is hidden.
        if (game_.PaintMode && paint_.LeftPaintSet) {
            if (paint_.LeftPaintsCells)
                paintBox(paint_.LeftPaintColor);
            else if (m.digitState(k) != QLatin1String("Off"))
                paintDigit(paint_.LeftPaintColor);
        } else if (!game_.PaintMode) {
            // Outside paint mode the left button shows or hides the digit, only while the Make
            // menu item is enabled, which it is not during a making.
            QAction* make = action("mnuSudokuMake");
            if (!make || !make->isEnabled()) return;
            // Any state other than "On" counts as hidden, so the click shows the digit; an "On"
            // digit is hidden.
            const bool on = m.digitState(k) != QLatin1String("On");
            m.setDigitState(k, on ? QStringLiteral("On") : QStringLiteral("Off"));
            m.beginUpdate();
            for (int cell = 0; cell < 81; ++cell) {
                const LabelRef l = LabelRef::mark(k, cell);
                m.setOpaque(l, false);
                m.setBackColor(l, kWindowBackground);
                m.setCaption(l, on ? digitChar(k) : QString());
            }
            m.endUpdate();
        }
    } else if (button == 2 && game_.PaintMode && paint_.RightPaintSet) {
        if (paint_.RightPaintsCells) {
            paintBox(paint_.RightPaintColor);
        } else {
            m.setDigitState(k, QStringLiteral("On"));
            paintDigit(paint_.RightPaintColor);
        }
    }
}

// Palette entries 4 and 5 are the Off and Clear entries (see LabelColor_MouseUp), so only the
// eight colour entries lose their L or R marker.
void MainWindow::LeavePaintMode() {
    BoardModel& m = boardModel();
    for (int i : {0, 1, 2, 3, 6, 7, 8, 9}) m.setCaption(LabelRef::labelColor(i), QString());
    game_.PaintMode = false;
    paint_.LeftPaintSet = paint_.RightPaintSet = false;
    paint_.LeftPaintsCells = paint_.RightPaintsCells = false;
    unsetCursor();
}

// The palette is refused during link drawing and when the release lies outside its active square.
void MainWindow::LabelColor_MouseUp(int index, int button, int x, int y) {
    if (index < 0 || index > 9 || boardBusy() || game_.StrongLinkMode || game_.WeakLinkMode || !inside(x, y, 375))
        return;
    // Palette use follows the Make menu item, so it is refused while that item is disabled.
    QAction* make = action("mnuSudokuMake");
    if (!make || !make->isEnabled()) return;
    // A waiting Show Me goes even when the button turns out to do nothing.
    dropShowMe();
    if (button != 1 && button != 2) return;
    BoardModel& m = boardModel();
    if (index == 4) {
        LeavePaintMode();
    } else if (index == 5) {
        clearHighlights();
    } else {
        const bool left = button == 1;
        const QString mine = left ? QStringLiteral(" L") : QStringLiteral(" R");
        const QString other = left ? QStringLiteral(" R") : QStringLiteral(" L");
        bool& set = left ? paint_.LeftPaintSet : paint_.RightPaintSet;
        bool& otherSet = left ? paint_.RightPaintSet : paint_.LeftPaintSet;
        const LabelRef entry = LabelRef::labelColor(index);
        // If this side already had a colour, its marker is removed from whichever entry carried
        // it.
        if (set)
            for (int i : {0, 1, 2, 3, 6, 7, 8, 9})
                if (m.caption(LabelRef::labelColor(i)) == mine) m.setCaption(LabelRef::labelColor(i), QString());
        // Picking the entry that holds the other side's marker unbinds the other side; e.g. a left
        // release on an " R" entry clears RightPaintSet and the entry then shows " L".
        if (m.caption(entry) == other && otherSet) otherSet = false;
        game_.PaintMode = true;
        set = true;
        (left ? paint_.LeftPaintsCells : paint_.RightPaintsCells) = index >= 6;
        (left ? paint_.LeftPaintColor : paint_.RightPaintColor) = m.backColor(entry);
        // The brush is read afresh at every binding; without it the pointer stays as it is.
        const QPixmap brush(AppPath() + QStringLiteral("Brush.ico"));
        if (!brush.isNull()) setCursor(QCursor(brush, 0, 0));
        m.setCaption(entry, mine);
    }
    // Any left or right release, including Off and Clear, puts the idle text back in the hint box.
    m.setText(TextBoxId::TextHint, kIdleHint);
}

// Shared by rows and columns. The selection is kept in SelectedRow or SelectedColumn, with 9
// meaning none; Reset Cell needs both in 0 to 8.
void MainWindow::indicatorRelease(bool row, int index, int button, int x, int y) {
    if (index < 0 || index > 8 || boardBusy() || !inside(x, y, 510)) return;
    BoardModel& m = boardModel();
    auto label = [row](int i) { return row ? LabelRef::labelRow(i) : LabelRef::labelColumn(i); };
    int& selected = row ? game_.SelectedRow : game_.SelectedColumn;
    auto paintLine = [&](OleColor colour) {
        if (row)
            highlightRow(m, index, colour);
        else
            highlightColumn(m, index, colour);
    };
    if (button == 1) {
        if (!game_.PaintMode) {
            // Releasing the selected indicator again deselects it.
            if (m.foreColor(label(index)) == kSelectedText) {
                m.setForeColor(label(index), kBlackText);
                selected = 9;
            } else {
                playSound(SoundLabel);
                // Only one row and one column can be selected: all nine go black before the new
                // one turns red.
                for (int i = 0; i < 9; ++i) m.setForeColor(label(i), kBlackText);
                m.setForeColor(label(index), kSelectedText);
                selected = index;
            }
        } else if (paint_.LeftPaintsCells) {
            paintLine(paint_.LeftPaintColor);
        }
    } else if (button == 2 && paint_.RightPaintsCells) {
        paintLine(paint_.RightPaintColor);
    }
}

void MainWindow::LabelRow_MouseUp(int row, int button, int x, int y) { indicatorRelease(true, row, button, x, y); }
void MainWindow::LabelColumn_MouseUp(int column, int button, int x, int y) {
    indicatorRelease(false, column, button, x, y);
}

// ------------------------------------------------------------------ move history commands

void MainWindow::mnuSolveUndo_Click() {
    // Undo is refused at step 0 and Redo at the last recorded step, keeping the play helpers
    // within the history.
    if (boardBusy() || board_.history.StepNumber < 1) return;
    dropShowMe();
    playSound(SoundUndoRedo);
    play::undo(board_);
    redrawWells();
}

void MainWindow::mnuSolveRedo_Click() {
    if (boardBusy() || board_.history.StepNumber >= board_.history.LastStep) return;
    dropShowMe();
    playSound(SoundUndoRedo);
    play::redo(board_);
    redrawWells();
}

void MainWindow::mnuSolveRestart_Click() {
    // Restart is refused during a making, whose placements are its own history.
    if (boardBusy() || game_.MakeMode) return;
    setTimer1(false);
    playSound(SoundDiscard);
    game_.SudokuSolved = false;
    board_.AutoSolveUsed = false;
    game_.openedByScan = false;  // a scan's last sudoku, restarted, is the player's game
    board_.history.clear();
    ClearGrid();
    EnableGrid();

    BoardModel& m = boardModel();
    m.beginUpdate();
    QString text;
    // Builds the 81-digit text of the givens with "0" for empty cells, e.g. a 5 in the first cell
    // starts "5"; makeBoxTextChanged places nothing from it, since MakeMode is off.
    for (int cell = 0; cell < 81; ++cell) {
        const int given = game_.puzzle.Givens[size_t(cell)];
        text += digitChar(given >= 1 && given <= 9 ? given : 0);
        // Givens get their own colour, which also sets them apart from the player's placements.
        if (given >= 1 && given <= 9) m.setForeColor(LabelRef::grid(cell), kGivenText);
    }
    board_.layOut(game_.puzzle.Givens);
    m.endUpdate();
    m.setText(TextBoxId::MakeBox, text);

    for (const char* name : {"mnuSudokuOpen", "mnuSudokuSave", "mnuSudokuPrint", "mnuSudokuMake"}) setEnabled(name, true);
    m.setButtonEnabled(ButtonId::cmdOpen, true);
    board_.historyChanged();  // Restart, Undo and Redo off
    m.setButtonEnabled(ButtonId::CommandResetCell, true);
    setEnabled("mnuSolveResetCell", true);
    m.setButtonEnabled(ButtonId::CommandHint, true);
    setEnabled("mnuSolveHint", true);
    setEnabled("mnuSolveShowMe", false);
    setEnabled("mnuSolveAutoSolve", true);
    m.setButtonEnabled(ButtonId::CommandSolution, true);
    setEnabled("mnuSolveSolution", true);
    setEnabled("mnuSudokuNext", true);
    m.setButtonEnabled(ButtonId::cmdNext, true);

    // Without automatic pencilmarks, or with pencilmarks off, the restarted board shows every
    // candidate of every empty cell.
    if (PencilmarksAreOff() || !settings().options.Pencilmarks) SpecialPencilmarks();
    m.setText(TextBoxId::TextHint, kIdleHint);
    StartClock();
    redrawWells();
}

void MainWindow::mnuSolveResetCell_Click() {
    if (boardBusy()) return;
    // A reset needs both a row and a column selected; wells are redrawn even when it does nothing.
    if (game_.SelectedColumn >= 0 && game_.SelectedColumn < 9 && game_.SelectedRow >= 0 && game_.SelectedRow < 9) {
        dropShowMe();
        // Row 2 and column 4 give cell 9*2+4 = 22.
        const int cell = 9 * game_.SelectedRow + game_.SelectedColumn;
        // Givens cannot be reset.
        if (game_.puzzle.Givens[size_t(cell)] != 0) return;
        playSound(SoundResetCell);
        play::resetCell(board_, cell);
    }
    redrawWells();
}

// ------------------------------------------------------------------ pencilmark modes, dimmed, wells

void MainWindow::SpecialPencilmarks() {
    // Shows every candidate. With pencilmarks off, the digit buttons and palette are disabled
    // except Clear.
    BoardModel& m = boardModel();
    const bool off = PencilmarksAreOff();
    // With the palette's "Off" entry disabled, paint mode could not be left again.
    if (off && game_.PaintMode) LeavePaintMode();
    m.beginUpdate();
    for (int i = 0; i <= 9; ++i) {
        if (i >= 1) {
            m.setDigitState(i, QStringLiteral("On"));
            m.setButtonEnabled(digitButton(i), !off);
        }
        m.setEnabled(LabelRef::labelColor(i), !off);
    }
    // Entry 5 (Clear) stays usable so highlights can still be removed.
    if (off) m.setEnabled(LabelRef::labelColor(5), true);
    play::showAllCandidates(board_);
    for (int cell = 0; cell < 81; ++cell)
        if (board_.CellValues[size_t(cell)] == 0)
            for (int d = 1; d <= 9; ++d) m.setCaption(LabelRef::mark(d, cell), digitChar(d));
    m.endUpdate();
}

void MainWindow::RebuildAutoPencilmarks() { play::rebuildAutoPencilmarks(board_); }

// Item 1 chooses automatic pencilmarks and item 2 the other mode; choosing the already checked
// item does nothing.
void MainWindow::mnuPencilmarksMode_Click(int index) {
    if (boardBusy() || (index != 1 && index != 2)) return;
    const QString item = QStringLiteral("mnuPencilmarksMode(%1)").arg(index);
    if (marks_.value(action(item))) return;
    setMark("mnuPencilmarksMode(1)", index == 1);
    setMark("mnuPencilmarksMode(2)", index == 2);
    settings().options.Pencilmarks = index == 1;
    // On a solved board, or with pencilmarks off, only the option and the menu marks change.
    if (game_.SudokuSolved || PencilmarksAreOff()) return;

    BoardModel& m = boardModel();
    clearHighlights();
    for (int i = 0; i <= 9; ++i) {
        if (i >= 1) {
            const bool wasOff = m.digitState(i) == QLatin1String("Off");
            m.setDigitState(i, QStringLiteral("On"));
            m.setButtonEnabled(digitButton(i), true);
            // Only digits that were hidden get their captions back.
            if (wasOff) setDigitCaptions(i, true);
        }
        m.setEnabled(LabelRef::labelColor(i), true);
    }
    // Switching to automatic pencilmarks recomputes them from the board.
    if (settings().options.Pencilmarks) RebuildAutoPencilmarks();
}

void MainWindow::mnuPencilmarksOff_Click() {
    if (boardBusy()) return;
    // A waiting Show Me goes; with no game in progress there is none, and Hint stays off.
    if (!game_.SudokuSolved) dropShowMe();
    Options& o = settings().options;
    o.PencilmarksOff = !o.PencilmarksOff;
    setMark("mnuPencilmarksOff", o.PencilmarksOff);
    // On a solved board, or from level 4 upward, only the option and its menu mark change.
    if (game_.SudokuSolved || game_.LevelNumber >= 4) return;

    BoardModel& m = boardModel();
    clearHighlights();
    if (o.PencilmarksOff && game_.PaintMode) LeavePaintMode();  // its "Off" entry goes disabled
    m.beginUpdate();
    for (int i = 0; i <= 9; ++i) {
        if (i >= 1) {
            m.setDigitState(i, QStringLiteral("On"));
            m.setButtonEnabled(digitButton(i), !o.PencilmarksOff);
        }
        m.setEnabled(LabelRef::labelColor(i), !o.PencilmarksOff);
    }
    if (o.PencilmarksOff) {
        play::showAllCandidates(board_);
        for (int cell = 0; cell < 81; ++cell)
            if (board_.CellValues[size_t(cell)] == 0)
                for (int d = 1; d <= 9; ++d) m.setCaption(LabelRef::mark(d, cell), digitChar(d));
        m.setEnabled(LabelRef::labelColor(5), true);
    }
    m.endUpdate();
    // Turning pencilmarks back on with automatic pencilmarks rebuilds them; otherwise the board
    // keeps its candidates.
    if (!o.PencilmarksOff && o.Pencilmarks) RebuildAutoPencilmarks();
}

// Recolours all 729 candidate labels at once; HoverMark is left as it is, so the next hover lights
// the candidate under the pointer.
void MainWindow::mnuPencilmarksDimmed_Click() {
    if (boardBusy()) return;
    Options& o = settings().options;
    o.Dimmed = !o.Dimmed;
    setMark("mnuPencilmarksDimmed", o.Dimmed);
    const OleColor colour = o.Dimmed ? kDimmedText : kWindowText;
    BoardModel& m = boardModel();
    m.beginUpdate();
    for (int cell = 0; cell < 81; ++cell)
        for (int d = 1; d <= 9; ++d) m.setForeColor(LabelRef::mark(d, cell), colour);
    m.endUpdate();
}

void MainWindow::mnuOptionsWells_Click() {
    if (boardBusy()) return;
    Options& o = settings().options;
    o.Wells = !o.Wells;
    setMark("mnuOptionsWells", o.Wells);
    // Turning wells off sets them neutral rather than just skipping redraws.
    if (o.Wells)
        boardModel().SetupWells();
    else
        boardModel().NeutralWells();
}

}  // namespace kvr
