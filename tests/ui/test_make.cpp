// Making a sudoku on the real main window: Make, the make box (typing, pasting,
// dropping a file), Validate with its requirements, the uniqueness test, the rating run
// and the filing of the new sudoku in the collection and save files of its level.
#include <QAction>
#include <QDropEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <bit>

#include "core/main_board.h"
#include "game/board_model.h"
#include "game/board_view.h"
#include "play_fixture.h"

using namespace kvrtest;

namespace {

// An easy sudoku with its solution (the first of the shared test puzzles).
const QString kEasy = "....13....3.....4.1.2..863.6.....514.5.....7.278.....6.671..2.9.2.....6....82....";
const QString kEasySolution = "586413927739265148142978635693782514451639872278541396367154289825397461914826753";
// A sudoku the techniques cannot finish with one guess.
const QString kTwoGuesses = ".2.4.37.........32........4.4.2...7.8...5.........1...5.....9...3.9....7..1..86..";

const char* const kLevelNames[10] = {"",       "Easy",     "Medium",  "Hard",   "Crazy",
                                     "Insane", "Kamikaze", "Extreme", "Mayhem", "Outlaw"};

std::array<uint8_t, 81> digitsOf(const QString& text) {
    std::array<uint8_t, 81> out{};
    for (int k = 0; k < 81 && k < text.size(); ++k)
        if (text[k] >= QLatin1Char('1') && text[k] <= QLatin1Char('9')) out[size_t(k)] = uint8_t(text[k].digitValue());
    return out;
}

// A run of the main window with the helpers of these tests.
struct MakeRun : PlayRun {
    QLineEdit* box() { return w().boardView().makeBox(); }
    QString collection(int level) const { return dataPath + collectionFileName(level); }
    QString saves(int level) const { return dataPath + saveFileName(level); }
    bool levelMenuEnabled() { return w().menu("mnuLevel")->menuAction()->isEnabled(); }
    // The messages shown so far as "text | title".
    QStringList shown() const {
        QStringList out;
        for (const auto& c : ui.messages()) out << c.text + " | " + c.title;
        return out;
    }
    // Make, then paste the sudoku into the make box.
    void makeWith(const QString& sudoku) {
        w().mnuSudokuMake_Click();
        box()->setText(sudoku);
    }
};

std::array<uint8_t, 81> shownDigits(const MainBoard& b) {
    std::array<uint8_t, 81> out{};
    for (int c = 0; c < 81; ++c) out[size_t(c)] = b.Caption[size_t(c)];
    return out;
}

// The candidates the givens leave, as the board should show them after a fresh layout.
std::array<uint16_t, 81> freshCandidates(const std::array<uint8_t, 81>& givens) {
    MainBoard b;
    b.layOut(givens);
    return b.CandidateMask;
}

QByteArray fileBytes(const QString& path) { return readAll(path); }

}  // namespace

class MakeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { isolateUserFolders(home_.path()); }
    void makeOpensAnEmptyBoard();
    void makePromptIsShownFromItsStart();
    void makeSavesAGameInProgress_data();
    void makeSavesAGameInProgress();
    void pastedTextPlacesRecordedMoves();
    void droppedFile_data();
    void droppedFile();
    void requirements_data();
    void requirements();
    void notUnique_data();
    void notUnique();
    void uniquenessSearchYields();
    void validSudokuIsRatedAndFiled();
    void ratingUsesFreshCandidates();
    void unsolvable_data();
    void unsolvable();
    void filingFailures_data();
    void filingFailures();

private:
    QTemporaryDir home_;
};

void MakeTest::makeOpensAnEmptyBoard() {
    MakeRun run;
    QVERIFY(run.start());
    MainWindow& w = run.w();
    QVERIFY(!w.game().MakeMode);
    QVERIFY(!run.enabled("mnuSudokuValidate"));
    // Before Make the box takes no clues.
    run.box()->setText(kEasy);
    QCOMPARE(run.board().history.StepNumber, 0);

    w.mnuSudokuMake_Click();
    QVERIFY(w.game().MakeMode);
    QCOMPARE(w.game().SudokuNumber, -1);
    const TextBoxProps& box = run.model().textBox(TextBoxId::MakeBox);
    QCOMPARE(box.text, QString("You can now paste or drop a sudoku textfile (*.txt) into this box, or enter the clues "
                               "in the grid, then press [Validate]"));
    QVERIFY(!box.readOnly);
    QVERIFY(box.acceptDrops);
    QVERIFY(!run.box()->isReadOnly());
    QCOMPARE(run.board().history.StepNumber, 0);  // the prompt holds no digit
    for (int c = 0; c < 81; ++c) {
        QCOMPARE(run.board().CandidateMask[size_t(c)], uint16_t(511));
        QCOMPARE(run.board().CellValues[size_t(c)], uint8_t(0));
        QVERIFY(run.model().enabled(LabelRef::mark(1 + c % 9, c)));
    }
    QCOMPARE(run.model().caption(LabelRef::clockLabel()), QString());
    QVERIFY(run.enabled("mnuSudokuValidate"));
    for (const char* item : {"mnuSudokuOpen", "mnuSudokuSave", "mnuSudokuPrint", "mnuSudokuMake", "mnuSolveRestart",
                             "mnuSolveUndo", "mnuSolveRedo", "mnuSolveResetCell", "mnuSolveHint", "mnuSolveShowMe",
                             "mnuSolveAutoSolve", "mnuSolveSolution", "mnuSudokuNext"})
        QVERIFY2(!run.enabled(item), item);
    for (ButtonId b : {ButtonId::cmdOpen, ButtonId::cmdNext, ButtonId::CommandRestart, ButtonId::CommandUndo,
                       ButtonId::CommandRedo, ButtonId::CommandResetCell, ButtonId::CommandHint,
                       ButtonId::CommandSolution})
        QVERIFY2(!run.model().button(b).enabled, qPrintable(run.model().button(b).name));
    QVERIFY(!run.levelMenuEnabled());

    // Clues are placed on the board as in play; the digit buttons and the palette do nothing.
    run.clickMark(5, 40);
    QCOMPARE(run.board().CellValues[40], uint8_t(5));
    QCOMPARE(run.board().history.StepNumber, 1);
    run.clickDigit(3);
    QCOMPARE(run.model().digitState(3), QString("On"));
    run.release(LabelRef::labelColor(0));
    QVERIFY(!w.game().PaintMode);

    // Make again while making does nothing (its item is off, and the handler keeps it so).
    w.mnuSudokuMake_Click();
    QCOMPARE(w.game().SudokuNumber, -1);

    // The focus selects the whole text, so that a paste replaces it.
    QFocusEvent focus(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(run.box(), &focus);
    QCOMPARE(run.box()->selectedText(), run.box()->text());
}

// The prompt is longer than the box is wide: the player must see its beginning, not its tail.
void MakeTest::makePromptIsShownFromItsStart() {
    MakeRun run;
    QVERIFY(run.start());
    run.w().show();
    QLineEdit* box = run.box();
    QVERIFY(QTest::qWaitForWindowExposed(box->window()));
    run.w().mnuSudokuMake_Click();
    QCoreApplication::processEvents();
    QVERIFY2(box->fontMetrics().horizontalAdvance(box->text()) > box->width(), "the prompt fits: nothing to check");
    QCOMPARE(box->cursorPosition(), 0);
    // The caret, and so the first word, at the left edge.
    QVERIFY(box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < box->width() / 4);
}

void MakeTest::makeSavesAGameInProgress_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<bool>("saved");
    QTest::newRow("5 moves") << "moves" << true;
    QTest::newRow("autosolver touched it") << "autosolved" << false;
    QTest::newRow("finished") << "finished" << false;
}

void MakeTest::makeSavesAGameInProgress() {
    QFETCH(QString, game);
    QFETCH(bool, saved);
    MakeRun run;
    QVERIFY(run.start());
    MainWindow& w = run.w();
    w.mnuSudokuNext_Click();
    const int level = w.game().LevelNumber, number = w.game().SudokuNumber;
    QVERIFY(number >= 1);
    MainBoard& b = run.board();
    int moves = 0;
    for (int c = 0; c < 81 && moves < 5; ++c)
        if (b.CellValues[size_t(c)] == 0) {
            b.placeDigitRecorded(w.game().puzzle.Solution[size_t(c)], c);
            ++moves;
        }
    if (game == "autosolved") b.AutoSolveUsed = true;
    if (game == "finished") w.game().SudokuSolved = true;

    // A colour bound to the left button before Make is unbound by it.
    run.release(LabelRef::labelColor(0));
    QVERIFY(w.game().PaintMode);

    w.mnuSudokuMake_Click();
    QVERIFY(w.game().MakeMode);
    QVERIFY(!w.game().PaintMode);
    QVERIFY(!w.paintBindings().LeftPaintSet);
    QCOMPARE(run.model().caption(LabelRef::labelColor(0)), QString());
    ProgressRecord slot;
    QVERIFY(ProgressFile(run.saves(level).toStdString()).read(number, slot));
    QCOMPARE(slot.SavedStepCount, saved ? 5 : 0);
    QCOMPARE(slot.empty(), !saved);
    // Either way the board is empty and the clock stopped and blank.
    QCOMPARE(b.history.StepNumber, 0);
    QVERIFY(!w.timer1Enabled());
    QCOMPARE(run.model().caption(LabelRef::clockLabel()), QString());
}

void MakeTest::pastedTextPlacesRecordedMoves() {
    MakeRun run;
    QVERIFY(run.start());
    run.w().mnuSudokuMake_Click();
    MainBoard& b = run.board();

    // 80 characters place nothing.
    run.box()->setText(kEasy.left(80));
    QCOMPARE(b.history.StepNumber, 0);

    // 81 characters with full stops (or zeros) place exactly the clues, each as a move.
    QString zeros = kEasy;
    zeros.replace('.', '0');
    run.box()->setText(zeros);
    const auto clues = digitsOf(kEasy);
    int count = 0;
    for (int c = 0; c < 81; ++c) {
        if (!clues[size_t(c)]) continue;
        ++count;
        QCOMPARE(b.history.at(count).UndoAction, int(clues[size_t(c)]));
        QCOMPARE(b.history.at(count).UndoCell, c);
    }
    QCOMPARE(b.history.StepNumber, count);
    QCOMPARE(b.CellValues, clues);
    QCOMPARE(shownDigits(b), clues);
    QCOMPARE(b.CandidateMask, freshCandidates(clues));
    QCOMPARE(run.model().caption(LabelRef::stepLabel()), QString::number(count));

    // An 82nd character places every clue of the first 81 again, each as a new move.
    run.box()->setText(zeros + "7");
    QCOMPARE(b.history.StepNumber, 2 * count);
    QCOMPARE(b.CellValues, clues);

    // The placements can be undone one by one: the last one is the last clue again.
    QCOMPARE(b.history.at(2 * count).UndoCell, b.history.at(count).UndoCell);
}

void MakeTest::droppedFile_data() {
    QTest::addColumn<QStringList>("names");  // what is dropped, in the test's folder
    QTest::addColumn<QString>("made");       // "file", "folder" or "nothing" (a missing file)
    QTest::addColumn<QString>("contents");
    QTest::addColumn<QString>("message");  // "" = none

    const QString title = " | Drag 'N' Drop Error";
    QTest::newRow("txt file") << QStringList{"s.txt"} << "file" << kEasy + "\r\n" << QString();
    QTest::newRow("capital TXT") << QStringList{"S.TXT"} << "file" << kEasy << QString();
    QTest::newRow("two files") << QStringList{"a.txt", "b.txt"} << "file" << kEasy
                               << "KVR Sudoku only allows 1 file at a time to drop!" + title;
    QTest::newRow("folder") << QStringList{"maps.txt"} << "folder" << QString()
                            << "KVR Sudoku don't allow maps to be dropped" + title;
    QTest::newRow("further extension") << QStringList{"s.txt.bak"} << "file" << kEasy
                                       << "This file is not a txt-file (*.txt)" + title;
    QTest::newRow("missing file") << QStringList{"gone.txt"} << "nothing" << QString()
                                  << "This file could not be opened or read." + title;
    // Nine lines of nine: the line breaks take cells of their own.
    QString lines;
    for (int r = 0; r < 9; ++r) lines += kEasy.mid(9 * r, 9) + "\r\n";
    QTest::newRow("nine lines") << QStringList{"lines.txt"} << "file" << lines << QString();
}

void MakeTest::droppedFile() {
    QFETCH(QStringList, names);
    QFETCH(QString, made);
    QFETCH(QString, contents);
    QFETCH(QString, message);

    MakeRun run;
    QVERIFY(run.start());
    QList<QUrl> urls;
    for (const QString& name : names) {
        const QString path = run.root.path() + "/" + name;
        if (made == "folder") QDir().mkpath(path);
        if (made == "file") writeAll(path, contents.toLatin1());
        urls << QUrl::fromLocalFile(path);
    }
    auto drop = [&] {
        QMimeData mime;
        mime.setUrls(urls);
        QDropEvent e(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // Straight to the box's own handler: without a drag in progress the application
        // would not deliver a drop.
        static_cast<QObject*>(run.box())->event(&e);
    };

    // Outside make mode a drop does nothing.
    run.ui.clear();
    drop();
    QCOMPARE(run.board().history.StepNumber, 0);
    QVERIFY(run.ui.messages().empty());

    run.w().mnuSudokuMake_Click();
    drop();
    QCOMPARE(run.shown(), message.isEmpty() ? QStringList() : QStringList{message});
    // Only the first 81 bytes count, each clue a recorded move.
    const auto want = message.isEmpty() ? digitsOf(contents.left(81)) : std::array<uint8_t, 81>{};
    QCOMPARE(run.board().CellValues, want);
    int clues = 0;
    for (uint8_t v : want) clues += v != 0;
    QCOMPARE(run.board().history.StepNumber, clues);
}

void MakeTest::requirements_data() {
    QTest::addColumn<QString>("sudoku");
    QTest::addColumn<QString>("message");
    QTest::newRow("16 clues") << QString("123......"
                                         "...456..."
                                         "......789"
                                         "1........"
                                         ".2......."
                                         "..3......"
                                         "4........"
                                         ".5......."
                                         "..6.....7")
                              << "A minimum of 17 clues is required !";
    QTest::newRow("seven digits") << QString("1234567.."
                                             "........."
                                             "..1234567"
                                             "........."
                                             "1234567.."
                                             "........."
                                             "........."
                                             "........."
                                             ".........")
                                  << "A minimum of 8 different numbers among the clues is required !";
    QTest::newRow("solved") << kEasySolution << "The sudoku is allready solved !";
    QTest::newRow("empty rows") << QString("123456789"
                                           "........."
                                           "........."
                                           "1.......2"
                                           ".3.....4."
                                           "........."
                                           "5.......6"
                                           ".7.....8."
                                           ".........")
                                << "More than one empty row in the same band is not allowed !";
    QTest::newRow("empty columns") << QString("........."
                                              "1..456789"
                                              "........."
                                              "2......8."
                                              "...7..9.."
                                              "3....5..."
                                              "4..1....6"
                                              ".....2..."
                                              "5..9..7..")
                                   << "More than one empty column in the same stack is not allowed !";
    QTest::newRow("five empty boxes") << QString("12......."
                                                 "3.4......"
                                                 ".5......."
                                                 "...56...."
                                                 "...7.8..."
                                                 "....9...."
                                                 "......912"
                                                 "......3.4"
                                                 ".....6..7")
                                      << "More than four empty boxes are not allowed !";
}

void MakeTest::requirements() {
    QFETCH(QString, sudoku);
    QFETCH(QString, message);
    MakeRun run;
    QVERIFY(run.start());
    run.makeWith(sudoku);
    const MoveHistory made = run.board().history;
    const auto values = run.board().CellValues;
    const QByteArray before = fileBytes(run.collection(1));

    // No: the making goes on with every clue and the whole history.
    run.ui.clear();
    run.ui.answers = {MsgAnswer::Ok, MsgAnswer::No};
    run.w().mnuSudokuValidate_Click();
    const QString makeError =
        "The sudoku you've made doesn't meet the minimal requirements:\n\r"
        "1) You must have at least 17 clues (no valid 16-clue sudoku has ever been found/generated)\n\r"
        "2) You must have at least 8 of the 9 values among the clues\n\r"
        "3) You cannot have more than 4 empty (clue-less) boxes\n\r"
        "4) You cannot have more than 1 empty row in the same band\n\r"
        "5) You cannot have more than 1 empty column in the same stack\n\r\r"
        "Do you want to abort the making of this sudoku ?";
    QCOMPARE(run.shown(), (QStringList{message + " | ", makeError + " | Make error"}));
    const auto calls = run.ui.messages();
    QCOMPARE(calls[0].buttons, MsgButtons::Ok);
    QCOMPARE(calls[1].buttons, MsgButtons::YesNo);
    QCOMPARE(calls[1].icon, MsgIcon::None);
    QVERIFY(run.w().game().MakeMode);
    QVERIFY(!run.board().ValidateBusy);
    QVERIFY(run.board().history == made);
    QCOMPARE(run.board().CellValues, values);
    QCOMPARE(fileBytes(run.collection(1)), before);

    // Yes: the making is abandoned; Validate can be chosen again at once before that.
    run.ui.answers = {MsgAnswer::Ok, MsgAnswer::Yes};
    run.w().mnuSudokuValidate_Click();
    MainWindow& w = run.w();
    QVERIFY(!w.game().MakeMode);
    QCOMPARE(w.game().SudokuNumber, 0);
    QVERIFY(!run.board().ValidateBusy);
    QCOMPARE(run.board().history.StepNumber, 0);
    QCOMPARE(run.board().CellValues, (std::array<uint8_t, 81>{}));
    QCOMPARE(run.board().Caption, (std::array<uint8_t, 81>{}));
    QVERIFY(!run.model().enabled(LabelRef::mark(5, 40)));
    QCOMPARE(run.model().textBox(TextBoxId::MakeBox).text, QString());
    QVERIFY(run.model().textBox(TextBoxId::MakeBox).readOnly);
    for (const char* item : {"mnuSudokuOpen", "mnuSudokuPrint", "mnuSudokuMake", "mnuSudokuNext"})
        QVERIFY2(run.enabled(item), item);
    for (const char* item : {"mnuSudokuSave", "mnuSudokuValidate", "mnuSolveUndo", "mnuSolveHint", "mnuSolveSolution"})
        QVERIFY2(!run.enabled(item), item);
    QVERIFY(run.model().button(ButtonId::cmdNext).enabled);
    QVERIFY(run.levelMenuEnabled());
    // After the making has ended the box places nothing.
    run.box()->setText(kEasy);
    QCOMPARE(run.board().history.StepNumber, 0);
}

void MakeTest::notUnique_data() {
    QTest::addColumn<bool>("abort");
    QTest::newRow("No: go on") << false;
    QTest::newRow("Yes: abort") << true;
}

void MakeTest::notUnique() {
    QFETCH(bool, abort);
    MakeRun run;
    QVERIFY(run.start());
    // The easy sudoku without two of its clues has more than one solution.
    QString sudoku = kEasy;
    sudoku[4] = '.';
    sudoku[5] = '.';
    run.makeWith(sudoku);
    const MoveHistory made = run.board().history;
    const QByteArray before = fileBytes(run.collection(1));

    run.ui.clear();
    run.ui.answers = {abort ? MsgAnswer::Yes : MsgAnswer::No};
    run.w().mnuSudokuValidate_Click();
    QCOMPARE(run.ui.calls.front().kind, ScriptedUi::Kind::Beep);
    QCOMPARE(run.shown(), QStringList{"The Sudoku you've made has no unique solution. Do you want to abort the making "
                                      "of this sudoku ? | Invalid Sudoku"});
    QCOMPARE(run.ui.messages().front().buttons, MsgButtons::YesNo);
    QVERIFY(!run.board().ValidateBusy);
    QCOMPARE(fileBytes(run.collection(1)), before);
    if (abort) {
        QVERIFY(!run.w().game().MakeMode);
        QCOMPARE(run.w().game().SudokuNumber, 0);
        return;
    }
    // The board is the givens again, the history of the making is kept.
    QVERIFY(run.w().game().MakeMode);
    QVERIFY(run.enabled("mnuSudokuValidate"));
    const auto givens = digitsOf(sudoku);
    QCOMPARE(run.board().CellValues, givens);
    QCOMPARE(run.board().CandidateMask, freshCandidates(givens));
    QVERIFY(run.board().history == made);
    QVERIFY(run.enabled("mnuSolveUndo"));
    QVERIFY(run.model().button(ButtonId::CommandUndo).enabled);
    QVERIFY(!run.model().button(ButtonId::CommandRedo).enabled);
}

// A sparse clue set with many solutions, whose second solution the search in its fixed
// order reaches only after a long walk: the window keeps getting its events meanwhile,
// refuses the player as during the rating, and the answer is the same.
void MakeTest::uniquenessSearchYields() {
    MakeRun run;
    QVERIFY(run.start());
    const QString sudoku = "84.9...1..23..15......................4.7.....7.....567.............5..8.......7.";
    run.makeWith(sudoku);
    const MoveHistory made = run.board().history;
    int yields = 0;
    run.ui.onYield = [&] {
        if (yields++) return;
        QVERIFY(run.board().ValidateBusy);
        QVERIFY(run.ui.messages().empty());
        QCOMPARE(run.model().textBox(TextBoxId::TextHint).text,
                 QString("Validating User Made Sudoku. Please be patient, this may take a while..."));
        run.w().mnuSudokuMake_Click();
        run.w().mnuSudokuValidate_Click();
        QVERIFY(run.ui.messages().empty());
    };
    const QString hintBefore = run.model().textBox(TextBoxId::TextHint).text;
    run.ui.clear();
    run.ui.answers = {MsgAnswer::No};
    run.w().mnuSudokuValidate_Click();
    QVERIFY(yields > 0);
    QCOMPARE(run.shown(), QStringList{"The Sudoku you've made has no unique solution. Do you want to abort the making "
                                      "of this sudoku ? | Invalid Sudoku"});
    QCOMPARE(run.model().textBox(TextBoxId::TextHint).text, hintBefore);
    QVERIFY(run.w().game().MakeMode);
    QCOMPARE(run.board().CellValues, digitsOf(sudoku));
    QVERIFY(run.board().history == made);
}

void MakeTest::validSudokuIsRatedAndFiled() {
    MakeRun run;
    QVERIFY(run.start());
    MainWindow& w = run.w();
    run.makeWith(kEasy);

    // While the rating runs the window is busy: the hint box says so, and Make, Validate
    // and the make box refuse the player.
    int checks = 0;
    run.ui.onYield = [&] {
        if (checks++) return;
        QVERIFY(run.board().ValidateBusy);
        QVERIFY(w.busy());
        QCOMPARE(run.model().textBox(TextBoxId::TextHint).text,
                 QString("Validating User Made Sudoku. Please be patient, this may take a while..."));
        w.mnuSudokuMake_Click();
        QCOMPARE(w.game().SudokuNumber, -1);
        const BoardState state = boardState(run.board());
        const int steps = run.board().history.StepNumber;
        w.mnuSudokuValidate_Click();
        run.box()->setText(kEasySolution);
        int empty = 0;
        while (run.board().CellValues[size_t(empty)]) ++empty;
        run.clickMark(1 + std::countr_zero(unsigned(run.board().CandidateMask[size_t(empty)])), empty);
        QVERIFY(boardState(run.board()) == state);
        QCOMPARE(run.board().history.StepNumber, steps);
    };
    run.ui.clear();
    w.mnuSudokuValidate_Click();
    run.ui.onYield = nullptr;
    QVERIFY(checks > 0);
    QVERIFY(!run.board().ValidateBusy);

    // The run's own announcement names the level; the sudoku is filed there.
    const auto msgs = run.ui.messages();
    QCOMPARE(msgs.size(), size_t(1));
    QCOMPARE(msgs[0].title, QString("Sudoku solved"));
    QVERIFY(msgs[0].text.startsWith("Sudoku solved and rated as "));
    int level = 0;
    for (int l = 1; l <= 8; ++l)
        if (msgs[0].text == QString("Sudoku solved and rated as ") + kLevelNames[l]) level = l;
    QVERIFY(level >= 1);
    QVERIFY(!run.ui.ofKind(ScriptedUi::Kind::Beep).empty());

    const int n = Run::records(level) + 1;
    QCOMPARE(fileBytes(run.collection(level)).size(), qsizetype(n * PuzzleRecord::kSize));
    PuzzleRecord filed;
    QVERIFY(PuzzleFile(run.collection(level).toStdString()).read(n, filed));
    QCOMPARE(filed.Givens, digitsOf(kEasy));
    QCOMPARE(filed.Solution, digitsOf(kEasySolution));
    QCOMPARE(filed.BestMinutes, 0);
    QCOMPARE(filed.BestSeconds, 0);
    const QByteArray saves = fileBytes(run.saves(level));
    QCOMPARE(saves.size(), qsizetype(n * ProgressRecord::kSize));
    QCOMPARE(saves.mid((n - 1) * ProgressRecord::kSize), QByteArray(ProgressRecord::kSize, '\0'));
    // The other levels' files are untouched.
    for (int l = 1; l <= 9; ++l)
        if (l != level) QCOMPARE(fileBytes(run.collection(l)).size(), qsizetype(Run::records(l) * PuzzleRecord::kSize));

    // The new sudoku is open at its level, the making is over.
    QVERIFY(!w.game().MakeMode);
    QCOMPARE(w.game().LevelNumber, level);
    QCOMPARE(w.game().MenuLevel, level);
    QCOMPARE(w.game().SudokuNumber, n);
    QVERIFY(w.action(QStringLiteral("mnuLevelNr(%1)").arg(level))->isChecked());
    QCOMPARE(w.panelText(1), QString("Level: ") + kLevelNames[level]);
    QCOMPARE(w.panelText(2), QString("Number: %1").arg(n));
    QCOMPARE(w.game().puzzle, filed);
    QCOMPARE(shownDigits(run.board()), digitsOf(kEasy));
    QVERIFY(!run.enabled("mnuSudokuValidate"));
    QVERIFY(run.levelMenuEnabled());
    QVERIFY(run.model().textBox(TextBoxId::MakeBox).readOnly);
}

void MakeTest::ratingUsesFreshCandidates() {
    MakeRun run;
    QVERIFY(run.start());
    run.makeWith(kEasy);
    // While making, the player takes the solution's digit out of an empty cell: the
    // sudoku itself is unchanged, so it is rated and filed as before.
    MainBoard& b = run.board();
    const auto solution = digitsOf(kEasySolution);
    QVERIFY(b.removeCandidate(solution[0], 0));
    run.ui.clear();
    run.w().mnuSudokuValidate_Click();
    const auto msgs = run.ui.messages();
    QCOMPARE(msgs.size(), size_t(1));
    QCOMPARE(msgs[0].title, QString("Sudoku solved"));
    QVERIFY(!run.w().game().MakeMode);
    QCOMPARE(run.w().game().puzzle.Solution, solution);
}

void MakeTest::unsolvable_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("Abort") << int(MsgAnswer::Abort);
    QTest::newRow("Retry") << int(MsgAnswer::Retry);
    QTest::newRow("Ignore") << int(MsgAnswer::Ignore);
}

void MakeTest::unsolvable() {
    QFETCH(int, answer);
    MakeRun run;
    QVERIFY(run.start());
    MainWindow& w = run.w();
    run.makeWith(kTwoGuesses);
    const MoveHistory made = run.board().history;
    const auto givens = digitsOf(kTwoGuesses);
    run.model().setText(TextBoxId::TextHint, "before");

    run.ui.clear();
    run.ui.answers = {MsgAnswer(answer)};
    w.mnuSudokuValidate_Click();
    QVERIFY(!run.board().ValidateBusy);
    const auto calls = run.ui.calls;
    QVERIFY(!calls.empty());
    QCOMPARE(calls[calls.size() - 2].kind, ScriptedUi::Kind::Beep);
    const auto msgs = run.ui.messages();
    QCOMPARE(msgs.size(), size_t(1));
    QCOMPARE(msgs[0].title, QString("Sudoku unsolveable by KVR Sudoku"));
    QCOMPARE(msgs[0].text, QString("The Sudoku you've made can't be solved by the logic of KVR Sudoku.\n\r"
                                   "Click [Abort] to discard this sudoku.\n\r"
                                   "Click [Retry] to make changes to this sudoku.\n\r"
                                   "Click [Ignore] to assign this sudoku to the Outlaw level."));
    QCOMPARE(msgs[0].buttons, MsgButtons::AbortRetryIgnore);
    QCOMPARE(msgs[0].icon, MsgIcon::None);

    const int outlaw = Run::records(9);
    switch (MsgAnswer(answer)) {
        case MsgAnswer::Abort:
            QVERIFY(!w.game().MakeMode);
            QCOMPARE(w.game().SudokuNumber, 0);
            QCOMPARE(fileBytes(run.collection(9)).size(), qsizetype(outlaw * PuzzleRecord::kSize));
            break;
        case MsgAnswer::Retry:
            // The candidates the rating run removed are back, the solution is forgotten and
            // the placements of the making can still be undone.
            QVERIFY(w.game().MakeMode);
            QCOMPARE(run.model().textBox(TextBoxId::TextHint).text, QString("before"));
            QCOMPARE(run.board().CellValues, givens);
            QCOMPARE(run.board().CandidateMask, freshCandidates(givens));
            QCOMPARE(w.game().puzzle.Solution, (std::array<uint8_t, 81>{}));
            QVERIFY(run.board().history == made);
            QCOMPARE(run.model().caption(LabelRef::stepLabel()), QString::number(made.StepNumber));
            QVERIFY(run.model().button(ButtonId::CommandUndo).enabled);
            QCOMPARE(fileBytes(run.collection(9)).size(), qsizetype(outlaw * PuzzleRecord::kSize));
            break;
        default: {
            // Filed in the Outlaw level with the one solution.
            QVERIFY(!w.game().MakeMode);
            QCOMPARE(w.game().LevelNumber, 9);
            QCOMPARE(w.game().SudokuNumber, outlaw + 1);
            PuzzleRecord filed;
            QVERIFY(PuzzleFile(run.collection(9).toStdString()).read(outlaw + 1, filed));
            QCOMPARE(filed.Givens, givens);
            MainBoard check;
            check.CellValues = givens;
            QVERIFY(UniqueSud(check));
            QCOMPARE(filed.Solution, check.CellValues);
            QCOMPARE(fileBytes(run.saves(9)).size(), qsizetype((outlaw + 1) * ProgressRecord::kSize));
        }
    }
}

void MakeTest::filingFailures_data() {
    QTest::addColumn<bool>("collectionFails");
    QTest::newRow("collection") << true;
    QTest::newRow("save file") << false;
}

void MakeTest::filingFailures() {
    QFETCH(bool, collectionFails);
    MakeRun run;
    QVERIFY(run.start());
    // The outlaw sudoku files at a known level; its file is replaced by a folder that
    // cannot be written as a file.
    const QString blocked = collectionFails ? run.collection(9) : run.saves(9);
    QVERIFY(QFile::remove(blocked));
    QVERIFY(QDir().mkpath(blocked));
    const QByteArray saves = fileBytes(run.saves(9));

    run.makeWith(kTwoGuesses);
    run.ui.clear();
    run.ui.answers = {MsgAnswer::Ignore};
    run.w().mnuSudokuValidate_Click();
    QVERIFY(!run.board().ValidateBusy);
    const auto msgs = run.ui.messages();
    QCOMPARE(msgs.size(), size_t(2));
    QCOMPARE(msgs[1].title, QString("File Error"));
    if (collectionFails) {
        QVERIFY(msgs[1].text.contains("has not been filed"));
        // Nothing written; the making goes on from the givens.
        QCOMPARE(fileBytes(run.saves(9)), saves);
        QVERIFY(run.w().game().MakeMode);
        QCOMPARE(run.board().CellValues, digitsOf(kTwoGuesses));
        QVERIFY(run.enabled("mnuSudokuValidate"));
    } else {
        // Filed in the collection; the player hears that the save slot is missing.
        const int n = Run::records(9) + 1;
        QVERIFY(msgs[1].text.contains(QString("filed as number %1").arg(n)));
        QCOMPARE(fileBytes(run.collection(9)).size(), qsizetype(n * PuzzleRecord::kSize));
        QVERIFY(!run.w().game().MakeMode);
        QCOMPARE(run.w().game().SudokuNumber, n);
    }
}

QTEST_MAIN(MakeTest)
#include "test_make.moc"
