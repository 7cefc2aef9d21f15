// Opening, saving and continuing sudokus, the solved sequence with its best times and
// statistics, and erasing times, on the real main window against temporary folders.
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <functional>
#include <sys/resource.h>

#include "core/geometry.h"
#include "solver/ladder.h"
#include "core/unique_search.h"
#include "game/board_model.h"
#include "game/board_view.h"
#include "game/settings.h"
#include "test_main_window_fixture.h"

using namespace kvrtest;

namespace {

const QString kIdle =
    "Press [Hint] if you get stuck !!! Minimize Window to pause. DoubleClick this window to pop up the small Hint "
    "Window.";

PuzzleRecord puzzleAt(const QString& path, int n) {
    PuzzleRecord r;
    PuzzleFile(path.toStdString()).read(n, r);
    return r;
}
ProgressRecord slotAt(const QString& path, int n) {
    ProgressRecord r;
    ProgressFile(path.toStdString()).read(n, r);
    return r;
}
LevelRecord levelAt(const QString& dataPath, int level) {
    LevelRecord r;
    LevelLogFile((dataPath + files::kLevelLog).toStdString()).read(level, r);
    return r;
}

// Every file of the data folder with its bytes.
QMap<QString, QByteArray> snapshot(const QString& dir) {
    QMap<QString, QByteArray> out;
    QDirIterator it(dir, QDir::Files);
    while (it.hasNext()) {
        const QString f = it.next();
        out.insert(QFileInfo(f).fileName(), readAll(f));
    }
    return out;
}

// Chooses `level` in the Level menu and opens sudoku `n` with Sudoku > Open.
void openSudoku(MainWindow& w, ScriptedUi& ui, int level, int n) {
    if (w.game().MenuLevel != level) w.mnuLevelNr_Click(level);
    ui.inputs.push_back(QString::number(n));
    w.mnuSudokuOpen_Click();
}

// Places every missing digit of the solution, as the player's last moves would.
void fillSolution(MainWindow& w) {
    MainBoard& b = w.board();
    for (int c = 0; c < 81; ++c)
        if (b.CellValues[size_t(c)] == 0) b.placeDigitRecorded(w.game().puzzle.Solution[size_t(c)], c);
}

// Places every missing digit but the last through the board model; returns that cell.
int fillAllButOne(MainWindow& w) {
    MainBoard& b = w.board();
    int last = 80;
    while (b.CellValues[size_t(last)] != 0) --last;
    for (int c = 0; c < last; ++c)
        if (b.CellValues[size_t(c)] == 0) b.placeDigitRecorded(w.game().puzzle.Solution[size_t(c)], c);
    return last;
}

// The player's left click on a candidate label of the board.
void clickCandidate(MainWindow& w, int digit, int cell) {
    const TwipRect r = w.boardModel().rect(LabelRef::mark(digit, cell));
    const QPoint at((r.left + r.width / 2) / kTwipsPerPixel, (r.top + r.height / 2) / kTwipsPerPixel);
    QTest::mousePress(&w.boardView(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(&w.boardView(), Qt::LeftButton, {}, at);
}

struct BoardState {
    std::array<uint16_t, 81> marks;
    std::array<uint8_t, 81> captions, values;
    MoveHistory history;
    static BoardState of(MainWindow& w) {
        const MainBoard& b = w.board();
        return {b.CandidateMask, b.Caption, b.CellValues, b.history};
    }
};

// Crazy sudoku 1: a sudoku that needs one guess once its logic is done (the guess's
// trials yield to the message loop), followed by `more` records.
PuzzleRecord writeOneGuessCrazy(Run& r, const QByteArray& more) {
    const std::string_view oneGuess =
        ".254.37.........32........4.4.2...7.8...5.........1...5.....9...3.9....7..1..86..";
    PuzzleRecord guess;
    for (size_t c = 0; c < 81; ++c) guess.Givens[c] = oneGuess[c] == '.' ? 0 : uint8_t(oneGuess[c] - '0');
    MainBoard scratch;
    scratch.CellValues = guess.Givens;
    if (UniqueSud(scratch)) guess.Solution = scratch.CellValues;
    const auto bytes = guess.encode();
    writeAll(r.appPath + collectionFileName(4),
             QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())) + more);
    return guess;
}

// Each time panel of the status bar shows its whole text.
void timePanelsShowTheirWholeTexts(MainWindow& w) {
    for (int panel = 3; panel <= 5; ++panel) {
        const auto* label = w.findChild<QLabel*>(QStringLiteral("Panel%1").arg(panel));
        QVERIFY(label);
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(),
                 qPrintable(label->text()));
    }
}

bool enabled(MainWindow& w, const char* item) { return w.action(item)->isEnabled(); }
bool buttonEnabled(MainWindow& w, ButtonId id) { return w.boardModel().button(id).enabled; }
QString clockShown(MainWindow& w) { return w.boardModel().caption(LabelRef::clockLabel()); }

// The clock above the board, as drawn: its digits lie inside the box, clear of the border,
// none cut off by it. Ink is any pixel inside the border that is not the box's green.
void clockShowsItsWholeText(MainWindow& w) {
    BoardView& view = w.boardView();
    const QRect box = BoardView::toPixels(w.boardModel().rect(LabelRef::clockLabel()));
    QImage shot(view.size(), QImage::Format_RGB32);
    view.render(&shot);
    const QColor green = shot.pixelColor(box.left() + 2, box.top() + 2);
    int first = box.right(), last = box.left();
    for (int y = box.top() + 1; y < box.bottom(); ++y)
        for (int x = box.left() + 1; x < box.right(); ++x)
            if (shot.pixelColor(x, y) != green) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    const QString text = clockShown(w);
    QVERIFY2(first <= last, qPrintable("no digits drawn for " + text));
    QVERIFY2(first > box.left() + 1 && last < box.right() - 1,
             qPrintable(text + QString(" drawn from x %1 to %2 in a box from %3 to %4")
                                   .arg(first).arg(last).arg(box.left()).arg(box.right())));
    // Nothing is drawn beside the box at its height.
    const QColor outside = shot.pixelColor(box.right() + 2, box.center().y());
    QCOMPARE(outside, shot.pixelColor(box.right() + 2, box.top() - 2));
}

}  // namespace

class FilesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { isolateUserFolders(home_.path()); }
    void openAsksForANumber();
    void nextGoesOnFromTheLastNumber();
    void nextWaitsForARunningHint();
    void closingDuringAHintSavesTheBoardAfterIt();
    void levelWithoutSudokus();
    void saveAndContinueAtTheNextStart();
    void saveRefusals_data();
    void saveRefusals();
    void saveWriteFailuresKeepTheFiles();
    void longGameContinuesWithoutHistory();
    void damagedSaveSlot_data();
    void damagedSaveSlot();
    void solvedSequence();
    void solvedSequenceVariants_data();
    void solvedSequenceVariants();
    void clockRunsAcrossMidnight();
    void timerOptionReachesTheNextGameOnly();
    void continuedGameKeepsThePlayersTimerOption();
    void gameOpenForMoreThanADayCountsTheDay();
    void timesOfAHundredMinutesShowEveryDigit();
    void minimisedWindowPausesTheClock();
    void otherWindowStatesLeaveTheClockAlone();
    void eraseTimes();
    void eraseAllTimesReachesTheLastLevel();
    void eraseSudokuTimeKeepsTheTimeWhenTheLevelLogFails();
    void panelsShowLevelBestAndAverageApart();
    void damagedSudokuRecordIsNamed();
    void truncatedSaveFileIsNotContinued();
    void cancelledOpenAfterALevelSwitchLeavesNoSudoku();

private:
    QTemporaryDir home_;
};

void FilesTest::openAsksForANumber() {
    Run r;
    writeAll(r.appPath + collectionFileName(2), collectionBytes(25, 200));
    QVERIFY(r.start());
    MainWindow& w = r.w();
    const QString medium = r.dataPath + collectionFileName(2);

    struct Case {
        QStringList answers;
        int opened;  // 0 = nothing
    };
    const std::vector<Case> cases = {
        {{"abc", "0", "26", "-3", "7.5"}, 8},
        {{"6.5"}, 6},
        {{" 9"}, 9},
        {{"99999999999999999999", "25"}, 25},
        {{""}, 0},  // Cancel
    };
    for (const Case& k : cases) {
        const int before = w.game().SudokuNumber;
        r.ui.clear();
        for (const QString& a : k.answers) r.ui.inputs.push_back(a);
        w.mnuSudokuOpen_Click();
        const auto inputs = r.ui.ofKind(ScriptedUi::Kind::Input);
        QCOMPARE(inputs.size(), size_t(k.answers.size()));
        for (const auto& c : inputs) {
            QCOMPARE(c.text, QString("Enter a value between 1 and 25"));
            QCOMPARE(c.title, QString("Sudoku number"));
            QCOMPARE(c.defaultText, QString("1"));
        }
        QVERIFY(r.ui.messages().empty());
        const int expected = k.opened ? k.opened : before;
        QCOMPARE(w.game().SudokuNumber, expected);
        QCOMPARE(w.panelText(2), "Number: " + QString::number(expected));
    }

    // The board is sudoku 25, laid out as a fresh game.
    const PuzzleRecord p = puzzleAt(medium, 25);
    QCOMPARE(w.game().puzzle, p);
    for (int c = 0; c < 81; ++c) {
        QCOMPARE(int(w.board().Caption[size_t(c)]), int(p.Givens[size_t(c)]));
        QCOMPARE(w.boardModel().foreColor(LabelRef::grid(c)), p.Givens[size_t(c)] ? kGivenText : kWindowText);
    }
    QCOMPARE(w.boardModel().textBox(TextBoxId::TextHint).text, kIdle);
    QCOMPARE(w.boardModel().textBox(TextBoxId::MakeBox).text.size(), 81);
    QVERIFY(!w.game().SudokuSolved);
    QCOMPARE(w.board().history.StepNumber, 0);
    QVERIFY(enabled(w, "mnuSudokuSave") && enabled(w, "mnuSolveHint") && enabled(w, "mnuSolveSolution"));
    QVERIFY(!enabled(w, "mnuSolveUndo") && !enabled(w, "mnuSolveRestart") && !enabled(w, "mnuSolveRedo"));
    QVERIFY(buttonEnabled(w, ButtonId::CommandHint) && !buttonEnabled(w, ButtonId::CommandUndo));
    QVERIFY(w.boardModel().enabled(LabelRef::mark(1, 0)));
    QVERIFY(w.timer1Enabled());
    QCOMPARE(clockShown(w), QString("00:00"));

    // The toolbar button asks the same.
    r.ui.clear();
    r.ui.inputs.push_back("3");
    emit w.boardView().buttonClicked(ButtonId::cmdOpen);
    QCOMPARE(w.game().SudokuNumber, 3);
}

void FilesTest::nextGoesOnFromTheLastNumber() {
    Run r;
    writeAll(r.appPath + collectionFileName(2), collectionBytes(25, 300));
    // Two whole sudokus and a partial third: the partial one is never opened.
    writeAll(r.appPath + collectionFileName(1), collectionBytes(3, 400).left(2 * PuzzleRecord::kSize + 60));
    QVERIFY(r.start());
    MainWindow& w = r.w();

    struct Step {
        int level;
        int lastNumber;  // set before Next; -1 keeps what is there
        int scanStart;
        int opened;
    };
    const std::vector<Step> steps = {
        {2, -1, 0, 1}, {2, -1, 0, 2}, {2, 7, 0, 8}, {2, 25, 0, 1}, {2, -1, 12, 12}, {2, -1, 0, 13},
        {1, -1, 0, 1}, {1, -1, 0, 2}, {1, -1, 0, 1},
    };
    for (const Step& s : steps) {
        if (w.game().MenuLevel != s.level) w.mnuLevelNr_Click(s.level);
        if (s.lastNumber >= 0) w.game().levelRecord.LastNumber = s.lastNumber;
        w.ScanStartNumber = s.scanStart;
        r.ui.clear();
        emit w.boardView().buttonClicked(ButtonId::cmdNext);
        QCOMPARE(w.game().SudokuNumber, s.opened);
        QCOMPARE(w.game().levelRecord.LastNumber, s.opened);
        QCOMPARE(w.ScanStartNumber, 0);
        QCOMPARE(w.game().LevelNumber, s.level);
        QVERIFY(r.ui.messages().empty());
    }
    r.ui.clear();
    r.ui.inputs.push_back("3");
    r.ui.inputs.push_back("2");
    w.mnuSudokuOpen_Click();
    QCOMPARE(r.ui.ofKind(ScriptedUi::Kind::Input).front().text, QString("Enter a value between 1 and 2"));
    QCOMPARE(w.game().SudokuNumber, 2);
}

// A hint whose search yields to the message loop keeps the board it started on: the
// player's Next (menu or toolbar) meanwhile opens nothing.
void FilesTest::nextWaitsForARunningHint() {
    Run r;
    writeOneGuessCrazy(r, collectionBytes(2, 600));
    QVERIFY(r.start());
    MainWindow& w = r.w();
    openSudoku(w, r.ui, 4, 1);
    QCOMPARE(w.game().SudokuNumber, 1);
    MainBoard& b = w.board();
    const TechniqueSettings all;
    while (climb<MainBoard>(LadderOrder::Manager, &all, nullptr,
                            [&](const Rung<MainBoard>& rung) { return rung.fn(b).found; })) {
    }
    const BoardState before = BoardState::of(w);

    int yields = 0;
    r.ui.onYield = [&] {
        ++yields;
        w.mnuSudokuNext_Click();
        emit w.boardView().buttonClicked(ButtonId::cmdNext);
    };
    QTest::mouseClick(w.boardView().button(ButtonId::CommandHint), Qt::LeftButton);
    r.ui.onYield = nullptr;
    QVERIFY(yields > 0);
    QCOMPARE(w.game().SudokuNumber, 1);
    QCOMPARE(w.game().levelRecord.LastNumber, 1);
    QVERIFY(!w.game().SudokuSolved);
    QCOMPARE(w.board().hint.HintTechnique, 20);
    const BoardState after = BoardState::of(w);
    QCOMPARE(after.values, before.values);
    QCOMPARE(after.marks, before.marks);
    QVERIFY(after.history == before.history);

    // Once the hint is shown, Next works again.
    w.mnuSudokuNext_Click();
    QCOMPARE(w.game().SudokuNumber, 2);
}

// Closing the window while a hint's trials hold digits on the board: the window waits
// for the hint, then saves the player's own board, never a trial's.
void FilesTest::closingDuringAHintSavesTheBoardAfterIt() {
    Run r;
    const PuzzleRecord guess = writeOneGuessCrazy(r, {});
    QVERIFY(r.start());
    MainWindow& w = r.w();
    openSudoku(w, r.ui, 4, 1);
    MainBoard& b = w.board();
    const TechniqueSettings all;
    // The player's own move first: a wrong candidate discarded (in a late cell, where it leaves
    // the guess necessary); then the logic up to the guess.
    auto logic = [&](MainBoard& m) {
        while (climb<MainBoard>(LadderOrder::Manager, &all, nullptr,
                                [&](const Rung<MainBoard>& rung) { return rung.fn(m).found; })) {
        }
    };
    auto leavesTheGuess = [&](int d, int c) {
        MainBoard probe = b;
        probe.observer = nullptr;
        probe.host = nullptr;
        probe.log = nullptr;
        probe.NoUndoMode = true;
        probe.removeCandidate(d, c);
        logic(probe);
        return std::find(probe.CellValues.begin(), probe.CellValues.end(), 0) != probe.CellValues.end();
    };
    for (int c = 80; c >= 0 && b.history.StepNumber == 0; --c)
        if (b.CellValues[size_t(c)] == 0 && BitCount[b.CandidateMask[size_t(c)]] >= 3)
            for (int d = 1; d <= 9; ++d)
                if (d != guess.Solution[size_t(c)] && b.hasCandidate(d, c) && leavesTheGuess(d, c) &&
                    b.removeCandidate(d, c))
                    break;
    QVERIFY(b.history.StepNumber > 0);
    logic(b);
    const BoardState before = BoardState::of(w);

    bool asked = false, boardWasTrial = false;
    r.ui.onYield = [&] {
        // The chain searches yield before the guess; close once a trial holds digits.
        if (b.CellValues == before.values) return;
        boardWasTrial = true;
        if (asked) return;
        asked = true;
        r.ui.answers.push_back(MsgAnswer::Yes);
        QVERIFY(!w.close());  // not yet: the hint is still running
        QVERIFY(!w.ended());
    };
    QTest::mouseClick(w.boardView().button(ButtonId::CommandHint), Qt::LeftButton);
    r.ui.onYield = nullptr;
    QVERIFY(asked);
    QVERIFY(boardWasTrial);  // the trials did put digits on the board meanwhile
    QTRY_VERIFY(w.ended());

    ProgressRecord saved;
    QVERIFY(RecordFile<ProgressRecord>(std::filesystem::path((r.dataPath + saveFileName(4)).toStdString())).read(1, saved));
    QCOMPARE(saved.CellValues, before.values);
    QCOMPARE(saved.SavedStepCount, std::min(before.history.StepNumber, 100));
}

void FilesTest::levelWithoutSudokus() {
    Run r;
    QVERIFY(r.start());
    MainWindow& w = r.w();
    // A collection shorter than one record holds no sudokus.
    writeAll(r.dataPath + collectionFileName(9), collectionBytes(1, 0).left(100));
    openSudoku(w, r.ui, 2, 2);
    QCOMPARE(w.game().SudokuNumber, 2);
    makeMoves(w, 2);

    for (auto command : {&MainWindow::mnuSudokuNext_Click, &MainWindow::mnuSudokuOpen_Click}) {
        w.mnuLevelNr_Click(9);
        r.ui.clear();
        const auto before = snapshot(r.dataPath);
        (w.*command)();
        // The game in play was saved before the switch ...
        if (command == &MainWindow::mnuSudokuNext_Click) {
            QCOMPARE(slotAt(r.dataPath + saveFileName(2), 2).SavedStepCount, 2);
        }
        QVERIFY(r.ui.ofKind(ScriptedUi::Kind::Beep).size() == 1);
        const auto msgs = r.ui.messages();
        QCOMPARE(msgs.size(), size_t(1));
        QCOMPARE(msgs[0].text, QString("No Outlaw sudokus found to open"));
        QCOMPARE(msgs[0].title, QString("Can't open sudoku"));
        QCOMPARE(msgs[0].icon, MsgIcon::Warning);
        QVERIFY(r.ui.ofKind(ScriptedUi::Kind::Input).empty());
        QCOMPARE(w.game().LevelNumber, 9);
        QCOMPARE(w.game().SudokuNumber, 0);
        QCOMPARE(w.game().levelRecord.LastNumber, 0);
        QVERIFY(w.game().SudokuSolved);
        QVERIFY(!enabled(w, "mnuSudokuSave") && !enabled(w, "mnuSolveHint"));
        // The Medium sudoku is not left on the board to be played under the Outlaw level.
        QCOMPARE(w.panelText(1), QString("Level: Outlaw"));
        QCOMPARE(w.panelText(2), QString("Number: none"));
        for (int c = 0; c < 81; ++c) QCOMPARE(int(w.board().Caption[size_t(c)]), 0);
        QCOMPARE(w.game().puzzle.Givens, PuzzleRecord{}.Givens);
        QVERIFY(!w.boardModel().enabled(LabelRef::mark(5, 40)));
        QVERIFY(!w.timer1Enabled());
        QCOMPARE(w.board().history.StepNumber, 0);
        // ... and the empty level wrote nothing anywhere.
        const auto after = snapshot(r.dataPath);
        if (command == &MainWindow::mnuSudokuOpen_Click) QCOMPARE(after, before);
        QCOMPARE(after.value(saveFileName(9)), before.value(saveFileName(9)));
        QCOMPARE(after.value(saveFileName(2)).size(), before.value(saveFileName(2)).size());
        // Back to Medium for the second command.
        w.mnuLevelNr_Click(2);
        openSudoku(w, r.ui, 2, 2);
        QCOMPARE(w.game().SudokuNumber, 2);
    }
}

void FilesTest::saveAndContinueAtTheNextStart() {
    Run r;
    writeAll(r.appPath + collectionFileName(3), collectionBytes(20, 500));
    QVERIFY(r.start());
    r.ui.time = 40000;
    openSudoku(r.w(), r.ui, 3, 17);
    MainWindow& w = r.w();
    QCOMPARE(w.game().SudokuNumber, 17);
    makeMoves(w, 5);
    r.ui.time = 40000 + 754;
    w.Timer1_Timer();
    QCOMPARE(clockShown(w), QString("12:34"));
    r.ui.clear();
    w.mnuSudokuSave_Click();
    QVERIFY(r.ui.messages().empty());
    const BoardState saved = BoardState::of(w);

    const ProgressRecord slot = slotAt(r.dataPath + "Sudoku_Hard.sdl", 17);
    QCOMPARE(slot.SavedMinutes, 12);
    QCOMPARE(slot.SavedSeconds, 34);
    QCOMPARE(slot.SavedStepCount, 5);
    for (int k = 1; k <= 5; ++k) {
        QCOMPARE(slot.SavedAction[size_t(k - 1)], saved.history.at(k).UndoAction);
        QCOMPARE(slot.SavedCell[size_t(k - 1)], saved.history.at(k).UndoCell);
    }
    QCOMPARE(slot.CellValues, saved.values);
    const LevelRecord level = levelAt(r.dataPath, 3);
    QCOMPARE(level.LastNumber, 17);
    QCOMPARE(level.SavedFlag, -1);
    QCOMPARE(r.stored("Sudoku/Level"), QString("3"));
    // Saving changes nothing in play.
    QCOMPARE(BoardState::of(w).history, saved.history);
    QVERIFY(w.timer1Enabled());

    // The next start offers the game and rebuilds it.
    r.ui.time = 3600;
    QVERIFY(r.start());
    MainWindow& w2 = r.w();
    bool asked = false;
    for (const auto& m : r.ui.messages())
        if (m.text == "Do you want to proceed with the last saved sudoku ?") {
            asked = true;
            QCOMPARE(m.title, QString("Sudoku in progress"));
            QCOMPARE(m.buttons, MsgButtons::YesNo);
        }
    QVERIFY(asked);
    QCOMPARE(w2.game().LevelNumber, 3);
    QCOMPARE(w2.game().SudokuNumber, 17);
    const BoardState continued = BoardState::of(w2);
    QCOMPARE(continued.marks, saved.marks);
    QCOMPARE(continued.captions, saved.captions);
    QCOMPARE(continued.values, saved.values);
    QCOMPARE(continued.history, saved.history);
    QCOMPARE(w2.panelText(1), QString("Level: Hard"));
    QCOMPARE(w2.panelText(2), QString("Number: 17"));
    QVERIFY(enabled(w2, "mnuSolveUndo") && enabled(w2, "mnuSolveRestart") && !enabled(w2, "mnuSolveRedo"));
    QVERIFY(buttonEnabled(w2, ButtonId::CommandUndo) && !buttonEnabled(w2, ButtonId::CommandRedo));
    QCOMPARE(w2.boardModel().caption(LabelRef::stepLabel()), QString("5"));
    QVERIFY(!w2.game().SudokuSolved);
    QCOMPARE(w2.clock().ElapsedSeconds, 754);
    QVERIFY(w2.timer1Enabled());
    w2.Timer1_Timer();
    QCOMPARE(clockShown(w2), QString("12:34"));
    r.ui.time = 3610;
    w2.Timer1_Timer();
    QCOMPARE(clockShown(w2), QString("12:44"));
    for (int c = 0; c < 81; ++c)
        if (w2.game().puzzle.Givens[size_t(c)]) QCOMPARE(w2.boardModel().foreColor(LabelRef::grid(c)), kGivenText);

    // With manual pencilmarks every empty cell of the continued game shows all nine.
    r.store("Options/Pencilmarks", "False");
    QVERIFY(r.start());
    const MainBoard& manual = r.w().board();
    QCOMPARE(manual.CellValues, saved.values);
    QCOMPARE(manual.history, saved.history);
    for (int c = 0; c < 81; ++c)
        QCOMPARE(int(manual.CandidateMask[size_t(c)]), saved.values[size_t(c)] ? 0 : 511);
}

void FilesTest::saveRefusals_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("unchanged") << 0 << "You cannot save a sudoku that hasn't been changed since it was opened !"
                               << "Sudoku not in progress";
    QTest::newRow("solved") << 1 << "Sudoku already solved, you can only save unsolved sudokus !" << "Sudoku solved";
    QTest::newRow("autosolved") << 2
                                << "Autosolve function is invoked at the current sudoku, therefore you cannot save this "
                                   "sudoku !"
                                << "Sudoku Autosolved";
    QTest::newRow("autosolver, no moves") << 3
                                          << "You cannot save a sudoku that hasn't been changed since it was opened !"
                                          << "Sudoku not in progress";
}

void FilesTest::saveRefusals() {
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, title);
    Run r;
    QVERIFY(r.start());
    MainWindow& w = r.w();
    openSudoku(w, r.ui, 2, 1);
    if (kind == 1) {
        fillSolution(w);
        w.finishSolvedSudoku();
    }
    if (kind == 2) makeMoves(w, 3);
    if (kind >= 2) w.board().AutoSolveUsed = true;
    const auto before = snapshot(r.dataPath);
    r.ui.clear();
    w.mnuSudokuSave_Click();
    const auto msgs = r.ui.messages();
    QCOMPARE(msgs.size(), size_t(1));
    QCOMPARE(msgs[0].text, text);
    QCOMPARE(msgs[0].title, title);
    QCOMPARE(msgs[0].icon, MsgIcon::None);
    QCOMPARE(snapshot(r.dataPath), before);
    if (kind != 0) return;

    // Busy or with no sudoku open, the command does nothing at all.
    makeMoves(w, 1);
    w.board().AutoSolveUsed = false;
    w.game().SudokuSolved = false;
    r.ui.clear();
    w.board().ScanBusy = true;
    w.mnuSudokuSave_Click();
    w.board().ScanBusy = false;
    w.game().SudokuNumber = 0;
    w.mnuSudokuSave_Click();
    QVERIFY(r.ui.calls.empty());
    QCOMPARE(snapshot(r.dataPath), before);
}

void FilesTest::saveWriteFailuresKeepTheFiles() {
    Run r;
    QVERIFY(r.start());
    MainWindow& w = r.w();
    openSudoku(w, r.ui, 2, 2);
    makeMoves(w, 2);
    w.mnuSudokuSave_Click();
    const QByteArray savedOnce = readAll(r.dataPath + saveFileName(2));
    const QByteArray logOnce = readAll(r.dataPath + files::kLevelLog);
    makeMoves(w, 3);

    // A path that cannot be written as a file stands in for a locked or full disk.
    for (const QString& blocked : {saveFileName(2), QString(files::kLevelLog)}) {
        const QString path = r.dataPath + blocked;
        const QByteArray keep = readAll(path);
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
        r.ui.clear();
        w.mnuSudokuSave_Click();
        const auto msgs = r.ui.messages();
        QCOMPARE(msgs.size(), size_t(1));
        QCOMPARE(msgs[0].text, QString("Error writing sudoku to file !"));
        QCOMPARE(msgs[0].title, QString("File Error"));
        QCOMPARE(msgs[0].icon, MsgIcon::Warning);
        QVERIFY(QDir().rmdir(path));
        writeAll(path, keep);
        // Neither file took the failed save: the slot keeps the first save, the level log its record.
        QCOMPARE(readAll(r.dataPath + saveFileName(2)), savedOnce);
        QCOMPARE(readAll(r.dataPath + files::kLevelLog), logOnce);
    }
    // The game goes on and saves once the files can be written.
    r.ui.clear();
    w.mnuSudokuSave_Click();
    QVERIFY(r.ui.messages().empty());
    QCOMPARE(slotAt(r.dataPath + saveFileName(2), 2).SavedStepCount, 5);
}

void FilesTest::longGameContinuesWithoutHistory() {
    Run r;
    writeAll(r.appPath + collectionFileName(5), collectionBytes(3, 600));
    QVERIFY(r.start());
    openSudoku(r.w(), r.ui, 5, 3);
    makeMoves(r.w(), 130);
    const BoardState played = BoardState::of(r.w());
    r.w().mnuSudokuSave_Click();
    const ProgressRecord slot = slotAt(r.dataPath + saveFileName(5), 3);
    QCOMPARE(slot.SavedStepCount, 0);
    for (int k = 1; k <= 100; ++k) {
        QCOMPARE(slot.SavedAction[size_t(k - 1)], played.history.at(k).UndoAction);
        QCOMPARE(slot.SavedBoxMask[size_t(k - 1)], played.history.at(k).UndoBoxMask);
    }

    QVERIFY(r.start());
    MainWindow& w = r.w();
    QCOMPARE(w.game().SudokuNumber, 3);
    QVERIFY(!w.game().SudokuSolved);
    const BoardState continued = BoardState::of(w);
    QCOMPARE(continued.marks, played.marks);
    QCOMPARE(continued.captions, played.captions);
    QCOMPARE(continued.values, played.values);
    QCOMPARE(w.board().history.StepNumber, 0);
    QCOMPARE(w.board().history.LastStep, 0);
    QVERIFY(!enabled(w, "mnuSolveUndo") && !enabled(w, "mnuSolveRedo") && enabled(w, "mnuSolveRestart"));
    QVERIFY(!buttonEnabled(w, ButtonId::CommandUndo));
}

void FilesTest::damagedSaveSlot_data() {
    QTest::addColumn<std::function<void(ProgressRecord&)>>("damage");
    using F = std::function<void(ProgressRecord&)>;
    QTest::newRow("step count 101") << F([](ProgressRecord& p) { p.SavedStepCount = 101; });
    QTest::newRow("digit 12") << F([](ProgressRecord& p) { p.CellValues[10] = 12; });
    QTest::newRow("60 seconds") << F([](ProgressRecord& p) { p.SavedSeconds = 60; });
    QTest::newRow("step on cell 200") << F([](ProgressRecord& p) { p.SavedCell[0] = 200; });
    QTest::newRow("another sudoku's board") << F([](ProgressRecord& p) {
        for (auto& v : p.CellValues) v = uint8_t(v % 9 + 1);
    });
    // The game saved 4 removals, so its filled cells are the givens.
    const auto firstGiven = [](const ProgressRecord& p) {
        int c = 0;
        while (p.CellValues[size_t(c)] == 0) ++c;
        return c;
    };
    const auto emptyBeside = [firstGiven](const ProgressRecord& p) {  // an empty cell in that given's row
        const int row = firstGiven(p) / 9;
        int c = 9 * row;
        while (p.CellValues[size_t(c)] != 0) ++c;
        return c;
    };
    QTest::newRow("placement on a given") << F([firstGiven](ProgressRecord& p) {
        const int g = firstGiven(p);
        p.SavedAction[3] = p.CellValues[size_t(g)];
        p.SavedCell[3] = g;
    });
    QTest::newRow("removal on a given") << F([firstGiven](ProgressRecord& p) { p.SavedCell[3] = firstGiven(p); });
    QTest::newRow("placement the board lacks") << F([emptyBeside](ProgressRecord& p) {
        p.SavedAction[3] = 5;
        p.SavedCell[3] = emptyBeside(p);
    });
    QTest::newRow("removal in a filled cell") << F([](ProgressRecord& p) {
        p.SavedStepCount = 1;
        p.CellValues[size_t(p.SavedCell[0])] = 4;
    });
    QTest::newRow("placement whose peers are filled") << F([emptyBeside](ProgressRecord& p) {
        const int cell = emptyBeside(p);
        p.CellValues[size_t(cell)] = 4;
        p.SavedAction[3] = 4;
        p.SavedCell[3] = cell;
        p.SavedRowMask[3] = 511;  // the whole row lost the digit, its given included
    });
    QTest::newRow("emptied by a solve") << F([](ProgressRecord& p) {
        p.CellValues.fill(0);
        p.SavedStepCount = 0;
    });
}

void FilesTest::damagedSaveSlot() {
    QFETCH(std::function<void(ProgressRecord&)>, damage);
    Run r;
    QVERIFY(r.start());
    openSudoku(r.w(), r.ui, 4, 2);
    makeMoves(r.w(), 4);
    r.w().mnuSudokuSave_Click();
    const QString path = r.dataPath + saveFileName(4);
    ProgressRecord slot = slotAt(path, 2);
    damage(slot);
    QVERIFY(ProgressFile(path.toStdString()).write(2, slot));

    QVERIFY(r.start());
    MainWindow& w = r.w();
    const auto msgs = r.ui.messages();
    QVERIFY(!msgs.empty());
    QCOMPARE(msgs.back().text, QString("Could not open the last saved sudoku"));
    QCOMPARE(msgs.back().title, QString("File error"));
    // Nothing was built: the board is the empty, locked board of start-up; the number
    // stays the one the offer was about.
    QVERIFY(w.game().SudokuSolved);
    QCOMPARE(w.game().SudokuNumber, 2);
    QCOMPARE(w.game().levelRecord.SavedFlag, 0);
    QCOMPARE(w.panelText(1), QString("Level: Crazy"));
    QCOMPARE(w.panelText(2), QString("Number: none"));
    for (int c = 0; c < 81; ++c) {
        QCOMPARE(int(w.board().Caption[size_t(c)]), 0);
        QCOMPARE(int(w.board().CandidateMask[size_t(c)]), 511);
    }
    QVERIFY(!w.boardModel().enabled(LabelRef::mark(5, 40)));
    QVERIFY(!w.timer1Enabled());
    // The level log still marks the game; the offer comes again next time.
    QCOMPARE(levelAt(r.dataPath, 4).SavedFlag, -1);
}

void FilesTest::solvedSequence() {
    Run r;
    QVERIFY(r.start());
    MainWindow& w = r.w();
    const QString collection = r.dataPath + collectionFileName(2);
    r.ui.time = 1000;
    openSudoku(w, r.ui, 2, 1);
    makeMoves(w, 1);
    w.mnuSudokuSave_Click();
    QCOMPARE(slotAt(r.dataPath + saveFileName(2), 1).SavedStepCount, 1);

    // The player's last digit ends the game.
    const int last = fillAllButOne(w);
    QVERIFY(!w.game().SudokuSolved);
    r.ui.time = 1000 + 205;  // 3:25
    w.Timer1_Timer();
    r.ui.clear();
    clickCandidate(w, w.game().puzzle.Solution[size_t(last)], last);
    QCOMPARE(int(w.board().Caption[size_t(last)]), int(w.game().puzzle.Solution[size_t(last)]));
    QStringList expected = {"New best time for this Sudoku!!! | Congratulations",
                            "New best time for this Level!!! | Congratulations"};
    QCOMPARE(r.messageTexts(), expected);
    // The time to beat is written at once: bytes 162-165 of the record.
    const QByteArray rec = readAll(collection).mid(0, PuzzleRecord::kSize);
    QCOMPARE(rec.mid(162, 4), QByteArray::fromHex("03001900"));
    // The save slot holds no game any more, and the level log no longer names it; the
    // statistics are in the level log at once.
    const ProgressRecord slot = slotAt(r.dataPath + saveFileName(2), 1);
    QCOMPARE(slot.SavedStepCount, 0);
    QVERIFY(std::all_of(slot.CellValues.begin(), slot.CellValues.end(), [](uint8_t v) { return v == 0; }));
    QCOMPARE(slot.SavedMinutes + slot.SavedSeconds, 0);
    const LevelRecord booked{.LastNumber = 1, .LevelBestMinutes = 3, .LevelBestSeconds = 25, .SolveCount = 1,
                             .TotalMinutes = 3, .TotalSeconds = 25, .AverageMinutes = 3, .AverageSeconds = 25};
    QCOMPARE(levelAt(r.dataPath, 2), booked);
    QCOMPARE(w.panelText(3), QString("Time to Beat: 03:25"));
    QCOMPARE(w.panelText(4), QString("Level Best Time: 03:25"));
    QCOMPARE(w.panelText(5), QString("Level Average Time: 03:25"));
    // The game is over: clock stopped, board locked against the game's commands.
    QVERIFY(w.game().SudokuSolved);
    QVERIFY(!w.timer1Enabled());
    QCOMPARE(clockShown(w), QString("03:25"));
    for (const char* item : {"mnuSolveRestart", "mnuSolveUndo", "mnuSolveRedo", "mnuSolveResetCell", "mnuSolveHint",
                             "mnuSolveAutoSolve", "mnuSolveSolution", "mnuSudokuSave"})
        QVERIFY2(!enabled(w, item), item);
    for (ButtonId b : {ButtonId::CommandRestart, ButtonId::CommandUndo, ButtonId::CommandRedo, ButtonId::CommandResetCell,
                       ButtonId::CommandHint, ButtonId::CommandSolution})
        QVERIFY(!buttonEnabled(w, b));
    QVERIFY(enabled(w, "mnuSudokuNext") && enabled(w, "mnuSudokuOpen"));
    QCOMPARE(r.stored("Sudoku/Level"), QString("2"));

    // Solving it again in the same time: no message, the collection is not written,
    // the statistics count the solve.
    const QByteArray collectionBytesBefore = readAll(collection);
    r.ui.time = 2000;
    openSudoku(w, r.ui, 2, 1);
    QCOMPARE(w.panelText(3), QString("Time to Beat: 03:25"));
    fillSolution(w);
    r.ui.time = 2000 + 205;
    w.Timer1_Timer();
    r.ui.clear();
    w.finishSolvedSudoku();
    QVERIFY(r.ui.messages().empty());
    QCOMPARE(readAll(collection), collectionBytesBefore);
    QCOMPARE(w.game().levelRecord.SolveCount, 2);
    QCOMPARE(w.game().levelRecord.TotalMinutes, 6);
    QCOMPARE(w.game().levelRecord.TotalSeconds, 50);
    QCOMPARE(levelAt(r.dataPath, 2), w.game().levelRecord);
}

void FilesTest::solvedSequenceVariants_data() {
    QTest::addColumn<bool>("timeOn");
    QTest::addColumn<bool>("autoSolved");
    QTest::addColumn<bool>("makeMode");
    QTest::addColumn<bool>("booked");
    QTest::addColumn<bool>("closed");
    QTest::newRow("timer off") << false << false << false << false << true;
    QTest::newRow("autosolver used") << true << true << false << false << true;
    QTest::newRow("making a sudoku") << true << false << true << false << false;
}

void FilesTest::solvedSequenceVariants() {
    QFETCH(bool, timeOn);
    QFETCH(bool, autoSolved);
    QFETCH(bool, makeMode);
    QFETCH(bool, booked);
    QFETCH(bool, closed);
    Run r;
    QVERIFY(r.start());
    MainWindow& w = r.w();
    settings().options.TimeOn = timeOn;
    openSudoku(w, r.ui, 2, 3);
    makeMoves(w, 2);
    w.mnuSudokuSave_Click();
    fillSolution(w);
    r.ui.time = 100;
    w.Timer1_Timer();
    w.board().AutoSolveUsed = autoSolved;
    w.game().MakeMode = makeMode;
    const QStringList panels = {w.panelText(3), w.panelText(4), w.panelText(5)};
    const QByteArray collection = readAll(r.dataPath + collectionFileName(2));
    r.ui.clear();
    w.finishSolvedSudoku();
    QVERIFY(!w.timer1Enabled());
    QVERIFY(r.ui.messages().empty());
    QCOMPARE(QStringList({w.panelText(3), w.panelText(4), w.panelText(5)}), panels);
    QCOMPARE(readAll(r.dataPath + collectionFileName(2)), collection);
    QCOMPARE(w.game().levelRecord.SolveCount, booked ? 1 : 0);
    QCOMPARE(w.game().SudokuSolved, closed);
    QCOMPARE(enabled(w, "mnuSudokuSave"), !closed);
    QCOMPARE(slotAt(r.dataPath + saveFileName(2), 3).SavedStepCount, closed ? 0 : 2);
}

void FilesTest::clockRunsAcrossMidnight() {
    Run r;
    QVERIFY(r.start());
    MainWindow& w = r.w();
    r.ui.time = 23 * 3600 + 59 * 60 + 30;
    openSudoku(w, r.ui, 2, 1);
    QVERIFY(w.timer1Enabled());
    QCOMPARE(w.findChild<QTimer*>("Timer1")->interval(), 250);
    r.ui.time = 15;
    w.Timer1_Timer();
    QCOMPARE(clockShown(w), QString("00:45"));
    // Penalties move the start: the next reading shows them.
    w.Penalty(20);
    QCOMPARE(clockShown(w), QString("00:45"));
    w.Timer1_Timer();
    QCOMPARE(clockShown(w), QString("01:05"));
    // The option switched off reaches the next sudoku, not this one's clock.
    settings().options.TimeOn = false;
    w.Penalty(100);
    w.Timer1_Timer();
    QCOMPARE(clockShown(w), QString("02:45"));

    // With the timer option off the next sudoku has no clock.
    openSudoku(w, r.ui, 2, 2);
    QVERIFY(!w.timer1Enabled());
    QCOMPARE(clockShown(w), QString());
}

// Whether a game is timed is settled when its clock is set up: the Timer option switched
// during a game reaches the next game only, in every use of the game's time (a hint's
// penalty, the pause when minimised, Save, the solved sequence).
void FilesTest::timerOptionReachesTheNextGameOnly() {
    Run r;
    QVERIFY(r.start());
    MainWindow& w = r.w();
    const QString collection = r.dataPath + collectionFileName(2);
    auto timeToBeat = [&](int n) { return puzzleAt(collection, n).BestMinutes * 60 + puzzleAt(collection, n).BestSeconds; };

    // Medium 1 timed for 40 s; the option off; Medium 2 opens without a clock; the option on.
    r.ui.time = 1000;
    openSudoku(w, r.ui, 2, 1);
    r.ui.time = 1040;
    w.Timer1_Timer();
    QCOMPARE(clockShown(w), QString("00:40"));
    w.action("mnuOptionsTimer")->trigger();
    w.action("mnuSudokuNext")->trigger();
    QCOMPARE(w.game().SudokuNumber, 2);
    QVERIFY(!w.timer1Enabled());
    QCOMPARE(clockShown(w), QString());
    w.action("mnuOptionsTimer")->trigger();
    QVERIFY(settings().options.TimeOn);

    // The stale clock of Medium 1 is nobody's time: no penalty, no pause, 0:00 saved,
    // and the solve in 12 s books nothing.
    makeMoves(w, 2);
    w.Penalty(30);
    w.showMinimized();
    QVERIFY(!w.game().ClockPaused);
    w.showNormal();
    w.mnuSudokuSave_Click();
    ProgressRecord slot = slotAt(r.dataPath + saveFileName(2), 2);
    QCOMPARE(slot.SavedStepCount, 2);
    QCOMPARE(slot.SavedMinutes * 60 + slot.SavedSeconds, 0);
    const int last = fillAllButOne(w);
    r.ui.time = 1052;
    r.ui.clear();
    clickCandidate(w, w.game().puzzle.Solution[size_t(last)], last);
    QVERIFY(w.game().SudokuSolved);
    QVERIFY(r.ui.messages().empty());
    QCOMPARE(timeToBeat(2), 0);
    QCOMPARE(w.game().levelRecord.SolveCount, 0);
    QCOMPARE(QStringList({w.panelText(3), w.panelText(4), w.panelText(5)}),
             QStringList({"Time to Beat: 00:00", "Level Best Time: 00:00", "Level Average Time: 00:00"}));
    QCOMPARE(clockShown(w), QString());

    // Medium 3 opens timed; the option switched off meanwhile leaves its clock whole.
    r.ui.time = 2000;
    w.action("mnuSudokuNext")->trigger();
    QCOMPARE(w.game().SudokuNumber, 3);
    QVERIFY(w.timer1Enabled());
    w.action("mnuOptionsTimer")->trigger();
    QVERIFY(!settings().options.TimeOn);
    makeMoves(w, 2);
    r.ui.time = 2030;
    w.Timer1_Timer();
    w.Penalty(20);
    w.Timer1_Timer();
    QCOMPARE(clockShown(w), QString("00:50"));
    w.showMinimized();
    QVERIFY(w.game().ClockPaused);
    r.ui.time = 2100;  // 70 s away
    w.showNormal();
    w.Timer1_Timer();
    QCOMPARE(clockShown(w), QString("00:50"));
    w.mnuSudokuSave_Click();
    slot = slotAt(r.dataPath + saveFileName(2), 3);
    QCOMPARE(slot.SavedMinutes * 60 + slot.SavedSeconds, 50);
    const int lastOf3 = fillAllButOne(w);
    r.ui.time = 2110;
    w.Timer1_Timer();
    r.ui.clear();
    clickCandidate(w, w.game().puzzle.Solution[size_t(lastOf3)], lastOf3);
    QCOMPARE(r.messageTexts(), QStringList({"New best time for this Sudoku!!! | Congratulations",
                                            "New best time for this Level!!! | Congratulations"}));
    QCOMPARE(timeToBeat(3), 60);
    QCOMPARE(w.game().levelRecord.SolveCount, 1);
    QCOMPARE(w.panelText(4), QString("Level Best Time: 01:00"));

    // Restart settles it anew, from the option as it is now: no clock.
    openSudoku(w, r.ui, 2, 1);
    QVERIFY(!w.timer1Enabled());
    w.action("mnuOptionsTimer")->trigger();
    makeMoves(w, 1);
    w.mnuSolveRestart_Click();
    QVERIFY(w.timer1Enabled());
    QCOMPARE(clockShown(w), QString("00:00"));
}

// A saved game continues with its own clock (0:00: none), and the player's Timer option,
// its check mark and what Exit stores stay as the player left them.
void FilesTest::continuedGameKeepsThePlayersTimerOption() {
    Run r;
    QVERIFY(r.start());
    MainWindow& w = r.w();
    // Medium 1 played without the clock; Hard 2 with it, saved at 5:00.
    w.action("mnuOptionsTimer")->trigger();
    r.ui.time = 1000;
    openSudoku(w, r.ui, 2, 1);
    makeMoves(w, 3);
    w.mnuSudokuSave_Click();
    w.action("mnuOptionsTimer")->trigger();
    openSudoku(w, r.ui, 3, 2);
    makeMoves(w, 3);
    r.ui.time = 1300;
    w.Timer1_Timer();
    w.mnuSudokuSave_Click();
    QCOMPARE(slotAt(r.dataPath + saveFileName(3), 2).SavedMinutes, 5);
    r.ui.answers = {MsgAnswer::Yes};
    w.action("mnuSudokuExit")->trigger();
    QCOMPARE(r.stored("Options/TimeOn"), QString("True"));

    // The option on; the untimed game continued: no clock, the option still on.
    r.ui.answers = {MsgAnswer::No};  // Hard 2, the last level's game, not now
    QVERIFY(r.start());
    MainWindow& w2 = r.w();
    r.ui.answers = {MsgAnswer::Yes};
    w2.action("mnuLevelNr(2)")->trigger();
    QCOMPARE(w2.game().SudokuNumber, 1);
    QVERIFY(!w2.game().SudokuSolved);
    QVERIFY(!w2.timer1Enabled());
    QCOMPARE(clockShown(w2), QString());
    QVERIFY(settings().options.TimeOn);
    QVERIFY(w2.action("mnuOptionsTimer")->isChecked());
    r.ui.answers = {MsgAnswer::Yes};
    w2.action("mnuSudokuExit")->trigger();
    QVERIFY(w2.ended());
    QCOMPARE(r.stored("Options/TimeOn"), QString("True"));
    QCOMPARE(slotAt(r.dataPath + saveFileName(2), 1).SavedMinutes, 0);

    // The option off; the timed game continued: its clock runs on from 5:00 and books its
    // solve, the option still off.
    r.store("Options/TimeOn", "False");
    r.ui.answers = {MsgAnswer::No};  // Medium 1
    r.ui.time = 5000;
    QVERIFY(r.start());
    MainWindow& w3 = r.w();
    r.ui.answers = {MsgAnswer::Yes};
    w3.action("mnuLevelNr(3)")->trigger();
    QCOMPARE(w3.game().SudokuNumber, 2);
    QVERIFY(w3.timer1Enabled());
    QVERIFY(!settings().options.TimeOn);
    QVERIFY(!w3.action("mnuOptionsTimer")->isChecked());
    const int last = fillAllButOne(w3);
    r.ui.time = 5010;
    w3.Timer1_Timer();
    QCOMPARE(clockShown(w3), QString("05:10"));
    r.ui.clear();
    clickCandidate(w3, w3.game().puzzle.Solution[size_t(last)], last);
    QCOMPARE(r.messageTexts(), QStringList({"New best time for this Sudoku!!! | Congratulations",
                                            "New best time for this Level!!! | Congratulations"}));
    QCOMPARE(w3.panelText(3), QString("Time to Beat: 05:10"));
    // The next new game follows the option: no clock.
    openSudoku(w3, r.ui, 3, 1);
    QVERIFY(!w3.timer1Enabled());
    r.ui.answers = {MsgAnswer::Yes};
    w3.action("mnuSudokuExit")->trigger();
    QCOMPARE(r.stored("Options/TimeOn"), QString("False"));
}

// A game left open past a day counts the whole day: its time is no false best.
void FilesTest::gameOpenForMoreThanADayCountsTheDay() {
    Run r;
    QVERIFY(r.start());
    MainWindow& w = r.w();
    const QString collection = r.dataPath + collectionFileName(4);
    setTimeToBeat(r, 4, 2, 30, 0);

    r.ui.time = 10 * 3600;
    openSudoku(w, r.ui, 4, 2);
    makeMoves(w, 2);
    for (int now : {86399, 1, 10 * 3600 - 1}) {
        r.ui.time = now;
        w.Timer1_Timer();
    }
    QCOMPARE(clockShown(w), QString("1439:59"));
    r.ui.time = 10 * 3600 + 5;
    w.Timer1_Timer();
    QCOMPARE(clockShown(w), QString("1440:05"));
    QCOMPARE(w.clock().ElapsedSeconds, 86405);
    w.mnuSudokuSave_Click();
    const ProgressRecord slot = slotAt(r.dataPath + saveFileName(4), 2);
    QCOMPARE(slot.SavedMinutes, 1440);
    QCOMPARE(slot.SavedSeconds, 5);

    const int last = fillAllButOne(w);
    r.ui.clear();
    clickCandidate(w, w.game().puzzle.Solution[size_t(last)], last);
    QVERIFY(w.game().SudokuSolved);
    // Slower than the sudoku's time to beat; the level had no best yet.
    QCOMPARE(r.messageTexts(), QStringList({"New best time for this Level!!! | Congratulations"}));
    QCOMPARE(puzzleAt(collection, 2).BestMinutes, 30);
    const LevelRecord& lr = w.game().levelRecord;
    QCOMPARE(lr.LevelBestMinutes, 1440);
    QCOMPARE(lr.LevelBestSeconds, 5);
    QCOMPARE(lr.SolveCount, 1);
    QCOMPARE(lr.TotalMinutes, 1440);
    QCOMPARE(lr.TotalSeconds, 5);
    QCOMPARE(lr.AverageMinutes, 1440);
    QCOMPARE(w.panelText(5), QString("Level Average Time: 1440:05"));
    timePanelsShowTheirWholeTexts(w);
}

// Every time shown keeps all its minutes from 100 on: the clock, the time to beat, the
// level's best and average, after a start, an opening and a solve.
void FilesTest::timesOfAHundredMinutesShowEveryDigit() {
    Run r;
    QVERIFY(r.start());
    setTimeToBeat(r, 5, 1, 125, 4);
    setTimeToBeat(r, 5, 2, 120, 4);
    // Solves of 125:04 and 120:04: the best 120:04, the average 122:34.
    writeLevelRecord(r, 5,
                     {.LevelBestMinutes = 120, .LevelBestSeconds = 4, .SolveCount = 2, .TotalMinutes = 245,
                      .TotalSeconds = 8, .AverageMinutes = 122, .AverageSeconds = 34});
    r.store("Sudoku/Level", "5");

    QVERIFY(r.start());
    MainWindow& w = r.w();
    QCOMPARE(w.panelText(4), QString("Level Best Time: 120:04"));
    QCOMPARE(w.panelText(5), QString("Level Average Time: 122:34"));
    r.ui.time = 0;
    openSudoku(w, r.ui, 5, 1);
    QCOMPARE(w.panelText(3), QString("Time to Beat: 125:04"));
    openSudoku(w, r.ui, 5, 3);
    QCOMPARE(w.panelText(3), QString("Time to Beat: 00:00"));
    fillSolution(w);
    r.ui.time = 5999;
    w.Timer1_Timer();
    QCOMPARE(clockShown(w), QString("99:59"));
    clockShowsItsWholeText(w);
    r.ui.time = 6005;
    w.Timer1_Timer();
    QCOMPARE(clockShown(w), QString("100:05"));
    clockShowsItsWholeText(w);
    w.finishSolvedSudoku();
    // (7504 + 7204 + 6005) / 3 = 6904.3 s
    QCOMPARE(QStringList({w.panelText(3), w.panelText(4), w.panelText(5)}),
             QStringList({"Time to Beat: 100:05", "Level Best Time: 100:05", "Level Average Time: 115:04"}));
    timePanelsShowTheirWholeTexts(w);
    // The widest time a record holds still shows whole.
    w.setPanelText(3, "Time to Beat: 32767:59");
    timePanelsShowTheirWholeTexts(w);

    // A game saved at 100:05 and continued at the next start: the clock shows it whole from
    // its first tick, and so it does at a thousand minutes and more.
    r.ui.time = 1000;
    openSudoku(w, r.ui, 5, 2);
    makeMoves(w, 2);
    r.ui.time = 1000 + 6005;
    w.Timer1_Timer();
    w.mnuSudokuSave_Click();
    r.ui.answers = {MsgAnswer::Yes};
    QVERIFY(r.start());
    MainWindow& w2 = r.w();
    QCOMPARE(w2.game().SudokuNumber, 2);
    w2.Timer1_Timer();
    QCOMPARE(clockShown(w2), QString("100:05"));
    clockShowsItsWholeText(w2);
    r.ui.time += 1000 * 60;
    w2.Timer1_Timer();
    QCOMPARE(clockShown(w2), QString("1100:05"));
    clockShowsItsWholeText(w2);
}

void FilesTest::minimisedWindowPausesTheClock() {
    Run r;
    QVERIFY(r.start());
    MainWindow& w = r.w();
    r.ui.time = 1000;
    openSudoku(w, r.ui, 2, 1);
    r.ui.time = 1000 + 754;
    w.Timer1_Timer();
    w.showMinimized();
    QVERIFY(w.isMinimized());
    QVERIFY(w.game().ClockPaused);
    QCOMPARE(w.game().progress.SavedMinutes, 12);
    QCOMPARE(w.game().progress.SavedSeconds, 34);
    r.ui.time += 600;  // ten minutes away: the tick goes on meanwhile
    w.Timer1_Timer();
    QCOMPARE(clockShown(w), QString("22:34"));
    w.showNormal();
    QVERIFY(!w.game().ClockPaused);
    w.Timer1_Timer();
    QCOMPARE(clockShown(w), QString("12:34"));
    r.ui.time += 5;
    w.Timer1_Timer();
    QCOMPARE(clockShown(w), QString("12:39"));

    // No game in progress: minimising keeps nothing, and the normal state resumes nothing.
    fillSolution(w);
    w.finishSolvedSudoku();
    const GameClock stopped = w.clock();
    const ProgressRecord kept = w.game().progress;
    w.showMinimized();
    QVERIFY(!w.game().ClockPaused);
    r.ui.time += 300;
    w.showNormal();
    QVERIFY(!w.isMinimized());
    QVERIFY(!w.game().ClockPaused);
    QVERIFY(!w.timer1Enabled());
    QCOMPARE(w.clock().ClockStart, stopped.ClockStart);
    QCOMPARE(w.clock().ElapsedSeconds, stopped.ElapsedSeconds);
    QCOMPARE(w.game().progress.SavedMinutes, kept.SavedMinutes);
    QCOMPARE(w.game().progress.SavedSeconds, kept.SavedSeconds);
    QCOMPARE(clockShown(w), QString("12:39"));
}

// Only a return from the minimised state resumes the clock: maximising and going back
// to normal neither pause it nor set it back to the time kept at the last minimising.
void FilesTest::otherWindowStatesLeaveTheClockAlone() {
    Run r;
    QVERIFY(r.start());
    MainWindow& w = r.w();
    r.ui.time = 1000;
    openSudoku(w, r.ui, 2, 1);
    // A time kept in the game's record from before (as a minimising would leave it).
    w.game().progress.SavedMinutes = 1;
    w.game().progress.SavedSeconds = 5;
    r.ui.time = 1000 + 754;
    w.Timer1_Timer();
    QCOMPARE(clockShown(w), QString("12:34"));
    const int start = w.clock().ClockStart;
    for (auto change : {&QWidget::showMaximized, &QWidget::showNormal, &QWidget::showFullScreen, &QWidget::showNormal}) {
        (w.*change)();
        QVERIFY(!w.game().ClockPaused);
        QCOMPARE(w.clock().ClockStart, start);
    }
    r.ui.time += 6;
    w.Timer1_Timer();
    QCOMPARE(clockShown(w), QString("12:40"));
}

void FilesTest::eraseTimes() {
    Run r;
    // Medium: 4 sudokus with times to beat 12:00, 0:00, 8:00, 5:00 and a partial record.
    QByteArray medium = collectionBytes(4, 700);
    const int best[4] = {720, 0, 480, 300};
    for (int i = 0; i < 4; ++i) {
        medium[i * PuzzleRecord::kSize + 162] = char(best[i] / 60);
        medium[i * PuzzleRecord::kSize + 164] = char(best[i] % 60);
    }
    medium += QByteArray(30, '\x07');
    writeAll(r.appPath + collectionFileName(2), medium);
    QByteArray easy = collectionBytes(2, 800);
    easy[162] = 9;
    writeAll(r.appPath + collectionFileName(1), easy);
    QVERIFY(r.start());
    MainWindow& w = r.w();
    const QString log = r.dataPath + files::kLevelLog;
    const QString mediumPath = r.dataPath + collectionFileName(2);
    LevelRecord stats;
    stats.LastNumber = 3;
    stats.SolveCount = 3;
    stats.TotalMinutes = 30;
    stats.LevelBestMinutes = 8;
    QVERIFY(LevelLogFile(log.toStdString()).write(2, stats));
    LevelRecord easyStats;
    easyStats.LastNumber = 2;
    easyStats.SolveCount = 1;
    QVERIFY(LevelLogFile(log.toStdString()).write(1, easyStats));

    // No sudoku opened yet: nothing happens.
    const auto untouched = snapshot(r.dataPath);
    w.mnuEraseSudokuTime_Click();
    QCOMPARE(snapshot(r.dataPath), untouched);

    w.mnuLevelNr_Click(1);
    w.mnuLevelNr_Click(2);  // reads the level record written above
    openSudoku(w, r.ui, 2, 1);
    QCOMPARE(w.panelText(3), QString("Time to Beat: 12:00"));
    r.ui.clear();
    w.mnuEraseSudokuTime_Click();
    QVERIFY(r.ui.calls.empty());
    QCOMPARE(puzzleAt(mediumPath, 1).BestMinutes, 0);
    const LevelRecord afterSudoku = levelAt(r.dataPath, 2);
    QCOMPARE(afterSudoku.SolveCount, 2);
    QCOMPARE(afterSudoku.TotalMinutes, 18);
    QCOMPARE(afterSudoku.AverageMinutes, 9);
    QCOMPARE(afterSudoku.LevelBestMinutes, 8);
    QCOMPARE(afterSudoku.LastNumber, 3);
    QCOMPARE(w.panelText(3), QString("Time to Beat: 00:00"));
    QCOMPARE(w.panelText(4), QString("Level Best Time: 08:00"));
    QCOMPARE(w.panelText(5), QString("Level Average Time: 09:00"));
    // Once erased, erasing again touches nothing.
    const auto once = snapshot(r.dataPath);
    w.mnuEraseSudokuTime_Click();
    QCOMPARE(snapshot(r.dataPath), once);

    w.mnuEraseLevelTime_Click();
    const QByteArray erased = readAll(mediumPath);
    QCOMPARE(erased.size(), medium.size());
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(erased.mid(i * PuzzleRecord::kSize, 162), medium.mid(i * PuzzleRecord::kSize, 162));
        QCOMPARE(erased.mid(i * PuzzleRecord::kSize + 162, 4), QByteArray(4, '\0'));
    }
    QCOMPARE(erased.right(30), QByteArray(30, '\x07'));  // the partial record is left alone
    LevelRecord expectLevel;
    expectLevel.LastNumber = 3;
    QCOMPARE(levelAt(r.dataPath, 2), expectLevel);
    QCOMPARE(levelAt(r.dataPath, 1), easyStats);
    QCOMPARE(w.panelText(4), QString("Level Best Time: 00:00"));

    r.ui.clear();
    w.mnuEraseAllTime_Click();
    QVERIFY(r.ui.messages().empty());
    for (int level = 1; level <= 9; ++level) {
        // Times and statistics go; the last sudoku and the saved-game mark stay.
        LevelRecord kept;
        kept.LastNumber = level == 2 ? 3 : level == 1 ? 2 : 0;
        QCOMPARE(levelAt(r.dataPath, level), kept);
        std::vector<PuzzleRecord> all;
        QVERIFY(PuzzleFile((r.dataPath + collectionFileName(level)).toStdString()).readAll(all));
        for (const PuzzleRecord& p : all) QCOMPARE(p.BestMinutes + p.BestSeconds, 0);
    }
    QVERIFY(r.ui.yields > 0);
    // The game in play keeps its sudoku.
    QCOMPARE(w.game().SudokuNumber, 1);
    QCOMPARE(w.game().puzzle.Givens, puzzleAt(mediumPath, 1).Givens);
    QVERIFY(!w.game().SudokuSolved);
}

// Erase Time > All Levels reaches level 9 too, where times and statistics are kept like anywhere else.
void FilesTest::eraseAllTimesReachesTheLastLevel() {
    Run r;
    QByteArray outlaw = collectionBytes(3, 900);
    outlaw[PuzzleRecord::kSize + 162] = 7;  // sudoku 2: 7:13 to beat
    outlaw[PuzzleRecord::kSize + 164] = 13;
    writeAll(r.appPath + collectionFileName(9), outlaw);
    QVERIFY(r.start());
    LevelRecord stats;
    stats.SolveCount = 4;
    stats.TotalMinutes = 40;
    stats.TotalSeconds = 20;
    stats.AverageMinutes = 10;
    stats.AverageSeconds = 5;
    stats.LevelBestMinutes = 7;
    stats.LevelBestSeconds = 13;
    QVERIFY(LevelLogFile((r.dataPath + files::kLevelLog).toStdString()).write(9, stats));
    r.w().mnuLevelNr_Click(9);
    QCOMPARE(r.w().panelText(4), QString("Level Best Time: 07:13"));

    r.ui.clear();
    r.w().mnuEraseAllTime_Click();
    QVERIFY(r.ui.messages().empty());
    const LevelRecord after = levelAt(r.dataPath, 9);
    QCOMPARE(after.SolveCount, 0);
    QCOMPARE(after.TotalMinutes + after.TotalSeconds, 0);
    QCOMPARE(after.AverageMinutes + after.AverageSeconds, 0);
    QCOMPARE(after.LevelBestMinutes + after.LevelBestSeconds, 0);
    const PuzzleRecord second = puzzleAt(r.dataPath + collectionFileName(9), 2);
    QCOMPARE(second.BestMinutes + second.BestSeconds, 0);
    QCOMPARE(second.Givens, puzzleAt(r.appPath + collectionFileName(9), 2).Givens);
    QCOMPARE(r.w().panelText(4), QString("Level Best Time: 00:00"));
    QCOMPARE(r.w().panelText(5), QString("Level Average Time: 00:00"));
}

// Erase Time > Current Sudoku writes the collection first and the level log after it: when
// the level log cannot be written, the collection gets its time to beat back.
void FilesTest::eraseSudokuTimeKeepsTheTimeWhenTheLevelLogFails() {
    Run r;
    QByteArray outlaw = collectionBytes(3, 900);
    outlaw[162] = 6;  // sudoku 1: 6:30 to beat
    outlaw[164] = 30;
    writeAll(r.appPath + collectionFileName(9), outlaw);
    QVERIFY(r.start());
    MainWindow& w = r.w();
    LevelRecord stats;
    stats.SolveCount = 2;
    stats.TotalMinutes = 14;
    stats.AverageMinutes = 7;
    stats.LevelBestMinutes = 6;
    stats.LevelBestSeconds = 30;
    const QString log = r.dataPath + files::kLevelLog;
    QVERIFY(LevelLogFile(log.toStdString()).write(9, stats));
    openSudoku(w, r.ui, 9, 1);
    QCOMPARE(w.panelText(3), QString("Time to Beat: 06:30"));
    const QByteArray collection = readAll(r.dataPath + collectionFileName(9));
    const QByteArray levels = readAll(log);
    r.ui.clear();
    {
        // Record 1 of the collection lies below the limit, level 9's record of the log above it.
        static_assert(8 * LevelRecord::kSize > PuzzleRecord::kSize);
        FileSizeLimit limit(8 * LevelRecord::kSize);
        w.mnuEraseSudokuTime_Click();
    }
    QCOMPARE(r.messageTexts(), QStringList({"Error writing sudoku to file ! | File Error"}));
    QCOMPARE(readAll(r.dataPath + collectionFileName(9)), collection);
    QCOMPARE(readAll(log), levels);
    QCOMPARE(w.panelText(3), QString("Time to Beat: 06:30"));
    QCOMPARE(w.game().puzzle.BestMinutes, 6);
    QCOMPARE(w.game().levelRecord.SolveCount, 2);
    // Once the log can be written the erase goes through.
    r.ui.clear();
    w.mnuEraseSudokuTime_Click();
    QVERIFY(r.ui.messages().empty());
    QCOMPARE(puzzleAt(r.dataPath + collectionFileName(9), 1).BestMinutes, 0);
    QCOMPARE(levelAt(r.dataPath, 9).SolveCount, 1);
}

// Two solves at Hard in 3:25 and 5:25: the best time and the average differ, and each
// panel shows its own.
void FilesTest::panelsShowLevelBestAndAverageApart() {
    Run r;
    QVERIFY(r.start());
    MainWindow& w = r.w();
    r.ui.time = 1000;
    openSudoku(w, r.ui, 3, 1);
    fillSolution(w);
    r.ui.time = 1000 + 205;
    w.Timer1_Timer();
    w.finishSolvedSudoku();
    r.ui.time = 5000;
    openSudoku(w, r.ui, 3, 2);
    fillSolution(w);
    r.ui.time = 5000 + 325;
    w.Timer1_Timer();
    r.ui.clear();
    w.finishSolvedSudoku();
    QCOMPARE(r.messageTexts(), QStringList({"New best time for this Sudoku!!! | Congratulations"}));
    QCOMPARE(w.panelText(3), QString("Time to Beat: 05:25"));
    QCOMPARE(w.panelText(4), QString("Level Best Time: 03:25"));
    QCOMPARE(w.panelText(5), QString("Level Average Time: 04:25"));
}

// A record whose givens are out of range is damaged: the message names the file and the
// number (the file is there), and no sudoku is left on the board.
void FilesTest::damagedSudokuRecordIsNamed() {
    Run r;
    QByteArray medium = collectionBytes(3, 0);
    medium[PuzzleRecord::kSize + 4] = char(200);  // sudoku 2, a given of 200
    writeAll(r.appPath + collectionFileName(2), medium);
    QVERIFY(r.start());
    MainWindow& w = r.w();
    openSudoku(w, r.ui, 2, 1);
    makeMoves(w, 1);
    r.ui.clear();
    r.ui.inputs = {"2"};
    w.mnuSudokuOpen_Click();
    QVERIFY(r.ui.ofKind(ScriptedUi::Kind::Beep).size() == 1);
    const QString path = r.dataPath + collectionFileName(2);
    QCOMPARE(r.messageTexts(), QStringList({"Sudoku 2 in " + path + " is damaged and cannot be opened. | File Error"}));
    QCOMPARE(r.ui.messages()[0].icon, MsgIcon::Warning);
    QCOMPARE(w.game().SudokuNumber, 0);
    QVERIFY(w.game().SudokuSolved);
    QCOMPARE(w.panelText(2), QString("Number: none"));
    for (int c = 0; c < 81; ++c) QCOMPARE(int(w.board().Caption[size_t(c)]), 0);
    QVERIFY(!w.boardModel().enabled(LabelRef::mark(5, 40)));
    QVERIFY(!enabled(w, "mnuSudokuSave") && !enabled(w, "mnuSolveHint"));
    // A number beyond the end of the file is still a sudoku that is not there.
    QFile::resize(path, PuzzleRecord::kSize);
    r.ui.clear();
    w.game().levelRecord.LastNumber = 1;
    w.game().SudokuNumber = 2;
    w.LoadSudoku();
    QCOMPARE(r.messageTexts(), QStringList({"Source file: " + path + " not found! | File Error"}));
}

// A save file cut inside the slot of the saved game: the slot is damaged, nothing is restored.
void FilesTest::truncatedSaveFileIsNotContinued() {
    Run r;
    QVERIFY(r.start());
    openSudoku(r.w(), r.ui, 2, 2);
    makeMoves(r.w(), 3);
    r.w().mnuSudokuSave_Click();
    const QString path = r.dataPath + saveFileName(2);
    QCOMPARE(slotAt(path, 2).SavedStepCount, 3);
    // The cut lies in the move lists: the board, marks and step count are all there.
    QVERIFY(QFile::resize(path, qint64(ProgressRecord::kSize) * 2 - 300));
    QVERIFY(r.start());
    MainWindow& w = r.w();
    QCOMPARE(r.messageTexts(), QStringList({"Do you want to proceed with the last saved sudoku ? | Sudoku in progress",
                                            "Could not open the last saved sudoku | File error"}));
    QVERIFY(w.game().SudokuSolved);
    QCOMPARE(w.board().history.StepNumber, 0);
    for (int c = 0; c < 81; ++c) QCOMPARE(int(w.board().Caption[size_t(c)]), 0);
    QVERIFY(!enabled(w, "mnuSolveUndo"));
}

// Open after the Level menu switched levels during a game, then Cancel: the old level's
// sudoku does not stay on the board, where solving it would write into the new level's files.
void FilesTest::cancelledOpenAfterALevelSwitchLeavesNoSudoku() {
    Run r;
    QVERIFY(r.start());
    MainWindow& w = r.w();
    openSudoku(w, r.ui, 2, 2);
    makeMoves(w, 2);
    w.mnuLevelNr_Click(5);
    QCOMPARE(w.game().LevelNumber, 2);
    const QByteArray insane = readAll(r.dataPath + collectionFileName(5));
    r.ui.clear();
    w.mnuSudokuOpen_Click();  // no answer: Cancel
    QCOMPARE(slotAt(r.dataPath + saveFileName(2), 2).SavedStepCount, 2);  // saved before the switch
    QCOMPARE(w.game().LevelNumber, 5);
    QCOMPARE(w.game().SudokuNumber, 0);
    QVERIFY(w.game().SudokuSolved);
    QCOMPARE(w.panelText(1), QString("Level: Insane"));
    QCOMPARE(w.panelText(2), QString("Number: none"));
    for (int c = 0; c < 81; ++c) QCOMPARE(int(w.board().Caption[size_t(c)]), 0);
    QVERIFY(!w.boardModel().enabled(LabelRef::mark(5, 40)));
    QVERIFY(!enabled(w, "mnuSudokuSave") && !enabled(w, "mnuSolveSolution") && !enabled(w, "mnuSolveHint"));
    w.finishSolvedSudoku();
    QCOMPARE(readAll(r.dataPath + collectionFileName(5)), insane);
    // Without a switch, Cancel leaves the game in play alone.
    openSudoku(w, r.ui, 5, 1);
    makeMoves(w, 1);
    w.mnuSudokuOpen_Click();
    QCOMPARE(w.game().SudokuNumber, 1);
    QVERIFY(!w.game().SudokuSolved);
    QVERIFY(enabled(w, "mnuSudokuSave"));
}

QTEST_MAIN(FilesTest)
#include "test_files.moc"
