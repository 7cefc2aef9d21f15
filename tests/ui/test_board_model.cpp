// The board area's label-property model: places, initial look, stacking and hit-testing,
// the board reset procedures and the wells.
#include <QtTest>

#include "game/board_model.h"

using namespace kvr;

namespace kvr {
// QTest calls these overloads to print a LabelRef or TwipRect when a QCOMPARE fails, finding them
// by argument-dependent lookup, which is why they sit in namespace kvr; QTest frees the returned
// buffer with delete[], so it must come from qstrdup.
char* toString(const LabelRef& l) { return qstrdup(qPrintable(l.name())); }
// A rectangle prints as "(left, top, width x height)" in twips, the same order as the brace
// initialisers in the data rows.
char* toString(const TwipRect& r) {
    return qstrdup(qPrintable(QStringLiteral("(%1, %2, %3 x %4)").arg(r.left).arg(r.top).arg(r.width).arg(r.height)));
}
}  // namespace kvr

// Registers TwipRect as a metatype so it can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(kvr::TwipRect)

namespace {

// Fills the board with a valid solution grid (shifted rows).
std::array<uint8_t, 81> solvedGrid() {
    // Builds a valid solved grid from the formula (3*(r%3) + r/3 + c) % 9 + 1. Row A reads 1 to 9,
    // and row B starts at 4. The row shifts 0,3,6,1,4,7,2,5,8 are all different, so every column
    // is valid, and within a band the shifts differ by 3, so every box is valid too. For example,
    // r=4, c=2 gives 3+1+2=6, so the cell holds 7.
    std::array<uint8_t, 81> g{};
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) g[size_t(9 * r + c)] = uint8_t((3 * (r % 3) + r / 3 + c) % 9 + 1);
    return g;
}

// Carries only the save-record fields ClearSudokuData touches, so the test can fill each one with
// junk and check that it comes back zeroed.
struct Progress {  // the fields of the save record that ClearSudokuData touches
    std::array<uint8_t, 81> CellValues{};
    int SavedMinutes = 0, SavedSeconds = 0, SavedStepCount = 0;
    std::array<int, 81> SavedMarks{};
    std::array<int, 100> SavedAction{}, SavedCell{}, SavedCellMask{}, SavedColumnMask{}, SavedRowMask{},
        SavedBoxMask{};
};

}  // namespace

// Each test body builds its own fresh MainBoard, and, except the ClearSudokuData test, a
// BoardModel over it, so no state passes between tests.
class TestBoardModel : public QObject {
    Q_OBJECT
private slots:
    void placesOfControls_data();
    void placesOfControls();
    void candidatesCoverTheirCellExactly();
    void initialAppearance();
    void hitTest_data();
    void hitTest();
    void captionsAndVisibilityLiveOnTheBoard();
    void clearGridResetsTheShowButKeepsSelectionDimmingAndValues();
    void disableAndEnableSwitchExactlyTheBoardControls();
    void clearSudokuDataEmptiesTheRecords();
    void historyShowsInStepLabelAndCommands();
    void wells_data();
    void wells();
    void neutralWellsLeaveColumnIndicators();
};

// The rows fix the twip layout. Cells are 735 wide on a pitch of 840, with an extra 120 after each
// box: Grid(31), row 3 and column 4, has left 960+4*840+120=4440 and top 960+3*840+120=3600.
// Candidates are 255 squares at offsets 0, 240 and 480 inside their cell. A well index is
// 9*(digit-1) plus the box, row or column, so Well(40) is digit 5 in box 4.
void TestBoardModel::placesOfControls_data() {
    QTest::addColumn<LabelRef>("label");
    QTest::addColumn<TwipRect>("rect");
    QTest::newRow("Grid(0)") << LabelRef::grid(0) << TwipRect{960, 960, 735, 735};
    QTest::newRow("Grid(80)") << LabelRef::grid(80) << TwipRect{7920, 7920, 735, 735};
    QTest::newRow("Grid(31) after a box boundary") << LabelRef::grid(31) << TwipRect{4440, 3600, 735, 735};
    QTest::newRow("Mark1(0) top left") << LabelRef::mark(1, 0) << TwipRect{960, 960, 255, 255};
    QTest::newRow("Mark3(0) top right") << LabelRef::mark(3, 0) << TwipRect{1440, 960, 255, 255};
    QTest::newRow("Mark5(0) middle") << LabelRef::mark(5, 0) << TwipRect{1200, 1200, 255, 255};
    QTest::newRow("Mark7(0) bottom left") << LabelRef::mark(7, 0) << TwipRect{960, 1440, 255, 255};
    QTest::newRow("Mark9(80) bottom right") << LabelRef::mark(9, 80) << TwipRect{8400, 8400, 255, 255};
    QTest::newRow("LabelRow(8)") << LabelRef::labelRow(8) << TwipRect{120, 8040, 510, 510};
    QTest::newRow("LabelColumn(4)") << LabelRef::labelColumn(4) << TwipRect{4560, 120, 510, 510};
    QTest::newRow("Well(40): digit 5, box 4") << LabelRef::well(40) << TwipRect{4725, 285, 180, 180};
    QTest::newRow("Well(8): digit 1, box 8") << LabelRef::well(8) << TwipRect{1425, 465, 165, 165};
    QTest::newRow("RowWell(80): digit 9, row J") << LabelRef::rowWell(80) << TwipRect{9360, 8520, 225, 225};
    QTest::newRow("RowWell(9): digit 2, row A") << LabelRef::rowWell(9) << TwipRect{9120, 960, 225, 225};
    QTest::newRow("ColumnWell(0): digit 1, column 1") << LabelRef::columnWell(0) << TwipRect{840, 8880, 225, 225};
    QTest::newRow("ColumnWell(44): digit 5, column 9")
        << LabelRef::columnWell(44) << TwipRect{7800 + 240 + 120, 9120, 225, 225};
    QTest::newRow("LabelColor(7)") << LabelRef::labelColor(7) << TwipRect{7320, 10200, 375, 375};
    QTest::newRow("LabelColor(3)") << LabelRef::labelColor(3) << TwipRect{8400, 10560, 375, 375};
    QTest::newRow("LabelTijd") << LabelRef::clockLabel() << TwipRect{120, 120, 855, 375};
    QTest::newRow("LabelStap") << LabelRef::stepLabel() << TwipRect{120, 600, 615, 375};
}

void TestBoardModel::placesOfControls() {
    QFETCH(LabelRef, label);
    QFETCH(TwipRect, rect);
    MainBoard b;
    BoardModel m(b);
    // Only the rectangle is compared; the board content plays no part in placement.
    QCOMPARE(m.rect(label), rect);
}

// Scans every twip of each sample cell, plus a one-twip border around it, and requires the union
// of the nine candidate rectangles to equal the cell rectangle. This holds because 480+255 equals
// the cell's width of 735, so there is no gap and nothing sticks out. Changing a mark size or
// offset breaks it.
void TestBoardModel::candidatesCoverTheirCellExactly() {
    MainBoard b;
    BoardModel m(b);
    for (int cell : {0, 40, 80}) {
        const TwipRect g = m.rect(LabelRef::grid(cell));
        for (int y = g.top - 1; y <= g.top + g.height; ++y)
            for (int x = g.left - 1; x <= g.left + g.width; ++x) {
                int covering = 0;
                for (int k = 1; k <= 9; ++k) covering += m.rect(LabelRef::mark(k, cell)).contains(x, y);
                QCOMPARE(covering > 0, g.contains(x, y));
            }
    }
}

// The look of a freshly built model before any game is loaded; cell 12 and candidate cell 77 are
// arbitrary samples.
void TestBoardModel::initialAppearance() {
    MainBoard b;
    BoardModel m(b);
    QCOMPARE(m.caption(LabelRef::grid(12)), QString());
    QVERIFY(!m.opaque(LabelRef::grid(12)));
    QCOMPARE(m.props(LabelRef::grid(12)).font, FontId::CellDigit);
    for (int k = 1; k <= 9; ++k) {
        const LabelRef l = LabelRef::mark(k, 77);
        QVERIFY(m.visible(l));
        QVERIFY(m.enabled(l));
        QCOMPARE(m.caption(l), QString::number(k));
        QCOMPARE(m.backColor(l), kWindowBackground);
        QCOMPARE(m.foreColor(l), kWindowText);
    }
    QCOMPARE(m.caption(LabelRef::labelRow(8)), QStringLiteral("J"));
    QCOMPARE(m.caption(LabelRef::labelColumn(0)), QStringLiteral("1"));
    QCOMPARE(m.backColor(LabelRef::labelColumn(0)), OleColor(0x0080FF));
    QVERIFY(!m.opaque(LabelRef::labelColumn(0)));
    QVERIFY(!m.opaque(LabelRef::well(0)));
    QCOMPARE(m.backColor(LabelRef::well(0)), OleColor(0x00C000));
    QVERIFY(m.opaque(LabelRef::rowWell(5)));
    // RowWell(13) is 9*1+4, so its caption is the digit 2.
    QCOMPARE(m.caption(LabelRef::rowWell(13)), QStringLiteral("2"));
    QCOMPARE(m.backColor(LabelRef::columnWell(13)), OleColor(0x808080));
    QCOMPARE(m.foreColor(LabelRef::columnWell(13)), OleColor(0xFFFFFF));
    QCOMPARE(m.caption(LabelRef::labelColor(4)), QStringLiteral("Off"));
    QCOMPARE(m.caption(LabelRef::labelColor(5)), QStringLiteral("Clr"));
    QCOMPARE(m.backColor(LabelRef::labelColor(7)), OleColor(0x0080FF));
    QCOMPARE(m.foreColor(LabelRef::labelColor(7)), OleColor(0xFFFFFF));
    QCOMPARE(m.caption(LabelRef::clockLabel()), QStringLiteral("00:00"));
    QCOMPARE(m.props(LabelRef::clockLabel()).toolTip, QStringLiteral("Elapsed time"));
    QCOMPARE(m.caption(LabelRef::stepLabel()), QStringLiteral("0"));
    QCOMPARE(m.backColor(LabelRef::stepLabel()), OleColor(0xC0C0FF));
    QCOMPARE(m.props(LabelRef::stepLabel()).toolTip, QStringLiteral("Step counter"));

    // Command buttons: a row of eight with a pitch of 1200, Open and Next enabled.
    const ButtonId row[8] = {ButtonId::cmdOpen,          ButtonId::cmdNext,     ButtonId::CommandRestart,
                             ButtonId::CommandUndo,      ButtonId::CommandRedo, ButtonId::CommandResetCell,
                             ButtonId::CommandHint,      ButtonId::CommandSolution};
    // Button i sits at x = 120 + 1200*i, so CommandSolution, with i=7, starts at 8520. Only Open
    // and Next, the first two, start enabled.
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(m.button(row[i]).rect, (TwipRect{120 + 1200 * i, 9720, 1095, 375}));
        QCOMPARE(m.button(row[i]).enabled, i < 2);
    }
    QCOMPARE(m.button(ButtonId::CommandResetCell).caption, QStringLiteral("Reset Cell"));
    QCOMPARE(m.button(ButtonId::CommandResetCell).face, OleColor(0x80C0FF));
    QCOMPARE(m.button(ButtonId::cmdRemove).caption, QStringLiteral("Wipe links"));
    for (int k = 1; k <= 9; ++k) {
        const ButtonProps& d = m.button(digitButton(k));
        QCOMPARE(d.name, QStringLiteral("Command1(%1)").arg(k));
        QCOMPARE(d.caption, QString::number(k));
        QCOMPARE(d.stateText, QStringLiteral("On"));
        QVERIFY(!d.enabled);
        // The nine digit buttons form a 3x3 keypad on a pitch of 240: k=5 lands at (9120, 10440).
        QCOMPARE(d.rect, (TwipRect{8880 + 240 * ((k - 1) % 3), 10200 + 240 * ((k - 1) / 3), 255, 255}));
    }
    QCOMPARE(m.textBox(TextBoxId::TextHint).text,
             QStringLiteral("Use the  left mousebutton to assign a candidate to a cell.\r\n"
                            "Use the right mousebutton to discard a candidate from a cell.\r\n"
                            "Press [Hint] if you get stuck !!! Minimize window to pause.\r\n"));
    QCOMPARE(m.textBox(TextBoxId::TextHint).backColor, OleColor(0xFFFFC0));
    QCOMPARE(m.textBox(TextBoxId::MakeBox).rect, (TwipRect{120, 11040, 9495, 285}));
    QVERIFY(m.textBox(TextBoxId::MakeBox).readOnly);
    QCOMPARE(m.links(LinkKind::Strong).size(), size_t(1));
    QCOMPARE(m.links(LinkKind::Weak)[0].x1, 3480);
}

// The expected local coordinates are the point minus the hit label's left and top. Neighbouring
// candidates overlap by 15 twips (255 wide on a pitch of 240), so at x=1205 both Mark1 (960 to
// 1215) and Mark2 (1200 to 1455) contain the point, and the later one takes the hit.
void TestBoardModel::hitTest_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<LabelRef>("label");
    QTest::addColumn<int>("localX");
    QTest::addColumn<int>("localY");
    // Cell 0: Mark1 at (960, 960), Mark2 at (1200, 960), Mark5 at (1200, 1200).
    QTest::newRow("inside Mark1") << 1000 << 1000 << "" << LabelRef::mark(1, 0) << 40 << 40;
    QTest::newRow("Mark1/Mark2 overlap goes to Mark2") << 1205 << 1000 << "" << LabelRef::mark(2, 0) << 5 << 40;
    QTest::newRow("Mark2/Mark5 overlap goes to Mark5") << 1300 << 1205 << "" << LabelRef::mark(5, 0) << 100 << 5;
    QTest::newRow("hidden candidate: the cell label") << 1000 << 1000 << "hide1" << LabelRef::grid(0) << 40 << 40;
    QTest::newRow("hidden Mark2 uncovers Mark1's last strip")
        << 1205 << 1000 << "hide2" << LabelRef::mark(1, 0) << 245 << 40;
    QTest::newRow("filled cell: the cell label") << 1300 << 1300 << "fill" << LabelRef::grid(0) << 340 << 340;
    QTest::newRow("disabled candidates let the cell label react")
        << 1300 << 1300 << "disable" << LabelRef::grid(0) << 340 << 340;
    // Cell 0 ends at 1695 and cell 1 starts at 1800, so nothing is hit there, and the point comes
    // back unchanged in window coordinates.
    QTest::newRow("between cells: the window surface") << 1720 << 1000 << "" << LabelRef::none() << 1720 << 1000;
    // The point lies inside Well(40), which starts transparent, yet the hit goes to LabelColumn(4)
    // at (4560, 120): 4815-4560 gives the local 255.
    QTest::newRow("column indicator above its pad of wells")
        << 4725 + 90 << 285 + 90 << "" << LabelRef::labelColumn(4) << 255 << 255;
    QTest::newRow("row well") << 9360 + 10 << 8520 + 10 << "" << LabelRef::rowWell(80) << 10 << 10;
    QTest::newRow("palette overlap goes to the right neighbour")
        << 7325 << 10300 << "" << LabelRef::labelColor(7) << 5 << 100;
    // DisableGrid also disables the palette labels, so the point falls through to the surface.
    QTest::newRow("disabled palette entry: the surface") << 7400 << 10300 << "disable" << LabelRef::none() << 7400
                                                        << 10300;
    QTest::newRow("clock") << 130 << 130 << "" << LabelRef::clockLabel() << 10 << 10;
}

// Each setup changes the board before the hit. "fill" and "hide" take candidates out of the way so
// the cell label underneath is reached. "disable" keeps the cell labels enabled while it turns off
// the marks.
void TestBoardModel::hitTest() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, setup);
    QFETCH(LabelRef, label);
    QFETCH(int, localX);
    QFETCH(int, localY);
    MainBoard b;
    BoardModel m(b);
    if (setup == "hide1") b.hideCandidate(1, 0);
    if (setup == "hide2") b.hideCandidate(2, 0);
    if (setup == "fill") b.placeDigit(7, 0);
    if (setup == "disable") m.DisableGrid();
    const BoardModel::Hit h = m.hitTest(x, y);
    QCOMPARE(h.label.name(), label.name());
    QCOMPARE(h.x, localX);
    QCOMPARE(h.y, localY);
}

// A mark's visibility is stored in the board's CandidateMask, where digit k is bit k-1: hiding
// digit 4 clears the bit of value 8, leaving 503.
void TestBoardModel::captionsAndVisibilityLiveOnTheBoard() {
    MainBoard b;
    BoardModel m(b);
    m.setVisible(LabelRef::mark(4, 10), false);
    QCOMPARE(b.CandidateMask[10], uint16_t(511 & ~8));
    b.placeDigitRecorded(6, 20);
    QCOMPARE(m.caption(LabelRef::grid(20)), QStringLiteral("6"));
    for (int k = 1; k <= 9; ++k) QVERIFY(!m.visible(LabelRef::mark(k, 20)));
    // Cell 18 shares row C with cell 20, so placing 6 removes that candidate from it.
    QVERIFY(!m.visible(LabelRef::mark(6, 18)));  // a peer lost the digit
    // Captions are stored as digits in Caption, where an empty caption means 0.
    m.setCaption(LabelRef::grid(20), QString());
    QCOMPARE(b.Caption[20], uint8_t(0));
    m.setCaption(LabelRef::grid(21), QStringLiteral("9"));
    QCOMPARE(b.Caption[21], uint8_t(9));
}

// Sets up every kind of display state before ClearGrid, so the checks afterwards split it into
// what is reset and what is kept. EnableGrid comes first so that the single disabled mark shows
// ClearGrid does not re-enable marks. The placed digit makes Undo enabled, which ClearGrid must
// leave alone.
void TestBoardModel::clearGridResetsTheShowButKeepsSelectionDimmingAndValues() {
    MainBoard b;
    BoardModel m(b);
    m.EnableGrid();
    b.placeDigitRecorded(3, 40);
    b.CellValues[40] = 3;
    b.hideCandidate(1, 0);
    m.setForeColor(LabelRef::grid(40), kGivenText);
    m.setOpaque(LabelRef::grid(5), true);  // a painted cell
    m.setBackColor(LabelRef::grid(5), 0x00FFFF);
    m.setOpaque(LabelRef::mark(2, 5), true);
    m.setBackColor(LabelRef::mark(2, 5), 0x00FFFF);
    for (int k = 1; k <= 9; ++k) m.setForeColor(LabelRef::mark(k, 7), kDimmedText);  // dimmed display
    m.setForeColor(LabelRef::labelRow(2), 0x0000FF);                                 // a selected row
    m.setDigitState(5, QStringLiteral("Off"));
    for (int c = 0; c < 81; ++c) m.setCaption(LabelRef::mark(5, c), QString());
    m.setButtonCaption(ButtonId::CommandHint, QStringLiteral("Show Me"));
    m.setButtonEnabled(ButtonId::CommandHint, true);
    m.setOpaque(LabelRef::labelColumn(3), true);
    m.setEnabled(LabelRef::mark(1, 1), false);
    const int steps = b.history.StepNumber;

    m.ClearGrid();

    for (int c = 0; c < 81; ++c) {
        QCOMPARE(b.CandidateMask[size_t(c)], uint16_t(511));
        QCOMPARE(m.caption(LabelRef::grid(c)), QString());
        QCOMPARE(m.foreColor(LabelRef::grid(c)), kWindowText);
        QVERIFY(!m.opaque(LabelRef::grid(c)));
        for (int k = 1; k <= 9; ++k) {
            QVERIFY(!m.opaque(LabelRef::mark(k, c)));
            QCOMPARE(m.backColor(LabelRef::mark(k, c)), kWindowBackground);
            QCOMPARE(m.caption(LabelRef::mark(k, c)), QString::number(k));
        }
    }
    QCOMPARE(m.foreColor(LabelRef::mark(4, 7)), kDimmedText);
    QCOMPARE(m.foreColor(LabelRef::labelRow(2)), OleColor(0x0000FF));
    QVERIFY(!m.enabled(LabelRef::mark(1, 1)));  // enabled state is not ClearGrid's business
    QCOMPARE(m.digitState(5), QStringLiteral("On"));
    QCOMPARE(m.button(ButtonId::CommandHint).caption, QStringLiteral("Hint"));
    QVERIFY(!m.button(ButtonId::CommandHint).enabled);
    QVERIFY(m.button(ButtonId::CommandUndo).enabled);  // other command buttons are left alone
    // The step label reads 0 even though the history step count is checked unchanged below.
    QCOMPARE(m.caption(LabelRef::stepLabel()), QStringLiteral("0"));
    QVERIFY(!m.opaque(LabelRef::labelColumn(3)));
    QCOMPARE(b.CellValues[40], uint8_t(3));
    QCOMPARE(b.history.StepNumber, steps);
}

// Runs EnableGrid then DisableGrid, so every switched-off control was known to be on before. The
// cell labels stay enabled, which is why the hit at (1000, 1000) lands on Grid(0) instead of
// Mark1.
void TestBoardModel::disableAndEnableSwitchExactlyTheBoardControls() {
    MainBoard b;
    BoardModel m(b);
    m.EnableGrid();
    m.DisableGrid();
    for (int c = 0; c < 81; ++c) {
        QVERIFY(m.enabled(LabelRef::grid(c)));
        for (int k = 1; k <= 9; ++k) QVERIFY(!m.enabled(LabelRef::mark(k, c)));
    }
    for (int k = 1; k <= 9; ++k) QVERIFY(!m.button(digitButton(k)).enabled);
    for (int i = 0; i < 10; ++i) QVERIFY(!m.enabled(LabelRef::labelColor(i)));
    for (int i = 0; i < 9; ++i) {
        QVERIFY(m.enabled(LabelRef::labelRow(i)));
        QVERIFY(m.enabled(LabelRef::labelColumn(i)));
    }
    QVERIFY(m.button(ButtonId::cmdOpen).enabled);
    QVERIFY(m.button(ButtonId::cmdSLink).enabled);
    QCOMPARE(m.hitTest(1000, 1000).label, LabelRef::grid(0));

    m.EnableGrid();
    for (int c = 0; c < 81; ++c)
        for (int k = 1; k <= 9; ++k) QVERIFY(m.enabled(LabelRef::mark(k, c)));
    for (int k = 1; k <= 9; ++k) QVERIFY(m.button(digitButton(k)).enabled);
    for (int i = 0; i < 10; ++i) QVERIFY(m.enabled(LabelRef::labelColor(i)));
    QCOMPARE(m.digitState(1), QStringLiteral("On"));
    // With no moves made, EnableGrid leaves Undo disabled; it does not touch the command buttons.
    QVERIFY(!m.button(ButtonId::CommandUndo).enabled);
    QCOMPARE(m.hitTest(1000, 1000).label, LabelRef::mark(1, 0));
}

// Every field is filled with a nonzero value first, so each zero checked afterwards was written by
// ClearSudokuData. Setting StepNumber to 1 below LastStep 2 shows that both counters are reset,
// not only the one in use.
void TestBoardModel::clearSudokuDataEmptiesTheRecords() {
    MainBoard b;
    PuzzleRecord puzzle;
    Progress progress;
    puzzle.Givens.fill(4);
    puzzle.Solution.fill(5);
    puzzle.BestMinutes = 3;
    puzzle.BestSeconds = 7;
    progress.CellValues.fill(2);
    progress.SavedMarks.fill(6);
    progress.SavedMinutes = 9;
    progress.SavedSeconds = 8;
    progress.SavedStepCount = 100;
    for (auto* list : {&progress.SavedAction, &progress.SavedCell, &progress.SavedCellMask,
                       &progress.SavedColumnMask, &progress.SavedRowMask, &progress.SavedBoxMask})
        list->fill(3);
    b.placeDigitRecorded(1, 0);
    b.placeDigitRecorded(2, 1);
    b.history.StepNumber = 1;
    b.CellValues.fill(7);
    const MoveStep kept = b.history.at(2);

    ClearSudokuData(b, puzzle, progress);

    QCOMPARE(puzzle, PuzzleRecord{});
    for (int i = 0; i < 81; ++i) {
        QCOMPARE(progress.CellValues[size_t(i)], uint8_t(0));
        // SavedMarks uses bits 1 to 9, so the full set is 2+4+...+512 = 1022. CandidateMask uses
        // bits 0 to 8, so its full set is 511.
        QCOMPARE(progress.SavedMarks[size_t(i)], 1022);  // bit d for digit d, not 511
        QCOMPARE(b.CellValues[size_t(i)], uint8_t(0));
    }
    for (auto* list : {&progress.SavedAction, &progress.SavedCell, &progress.SavedCellMask,
                       &progress.SavedColumnMask, &progress.SavedRowMask, &progress.SavedBoxMask})
        for (int v : *list) QCOMPARE(v, 0);
    QCOMPARE(progress.SavedStepCount, 0);
    QCOMPARE(progress.SavedMinutes, 0);
    QCOMPARE(progress.SavedSeconds, 0);
    QCOMPARE(b.history.StepNumber, 0);
    QCOMPARE(b.history.LastStep, 0);
    QVERIFY(b.history.at(2) == kept);  // the move lists themselves stay
}

// Writing history fields directly does not notify the model; the view catches up only after
// historyChanged. Until then it shows StepNumber 1 and Redo enabled.
void TestBoardModel::historyShowsInStepLabelAndCommands() {
    MainBoard b;
    BoardModel m(b);
    b.placeDigitRecorded(5, 10);
    b.placeDigitRecorded(6, 11);
    QCOMPARE(m.caption(LabelRef::stepLabel()), QStringLiteral("2"));
    QVERIFY(m.button(ButtonId::CommandUndo).enabled);
    QVERIFY(m.button(ButtonId::CommandRestart).enabled);
    QVERIFY(!m.button(ButtonId::CommandRedo).enabled);
    b.history.StepNumber = 1;
    b.history.commands.redo = true;
    b.historyChanged();
    QCOMPARE(m.caption(LabelRef::stepLabel()), QStringLiteral("1"));
    QVERIFY(m.button(ButtonId::CommandRedo).enabled);
}

// Board scenarios for the wells. "grid" is 81 characters, '.' empty.
void TestBoardModel::wells_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("expect");  // "kind index look" checks, ';'-separated
    const QString empty(81, QLatin1Char('.'));
    QString solved;
    for (uint8_t v : solvedGrid()) solved += QChar('0' + v);

    // Looks: "pad-" invisible pad, "pad+" green, "pad!" dark red; "sq0" grey/white,
    // "sq1" green/black, "sq2" red/black; "col+" column indicator opaque, "col-" transparent.
    QString all0;
    for (int i = 0; i < 81; ++i) all0 += QStringLiteral("W %1 pad-;R %1 sq0;C %1 sq0;").arg(i);
    for (int d = 0; d < 9; ++d) all0 += QStringLiteral("L %1 col-;").arg(d);
    QTest::newRow("empty board") << empty << all0;

    QString all1;
    for (int i = 0; i < 81; ++i) all1 += QStringLiteral("W %1 pad+;R %1 sq1;C %1 sq1;").arg(i);
    for (int d = 0; d < 9; ++d) all1 += QStringLiteral("L %1 col+;").arg(d);
    QTest::newRow("solved board") << solved << all1;

    // Digit 4 in cells 0 and 3 (row A, boxes 0 and 1).
    QString twiceInRow = empty;
    twiceInRow[0] = QLatin1Char('4');
    twiceInRow[3] = QLatin1Char('4');
    QTest::newRow("4 twice in a row, two boxes")
        << twiceInRow << QStringLiteral("R 27 sq2;W 27 pad+;W 28 pad+;W 29 pad-;C 27 sq1;C 30 sq1;C 28 sq0;L 3 col-");

    // Digit 4 once in every box of a solved grid, plus a second 4 in box 0: replace the
    // solution's digit at cell 1 by 4.
    QString twiceInBox = solved;
    // Since solvedGrid's row A reads 1 to 9, first4 is 3 and other is 0, so cell 0's 1 becomes a
    // 4. Box 0 then holds 4 in cells 0 and 9, and digit 1 is one short, which is why L 0 goes
    // transparent while L 8 stays opaque.
    const int first4 = solved.indexOf(QLatin1Char('4'));
    const int other = first4 == 0 ? 1 : 0;
    twiceInBox[other] = QLatin1Char('4');
    QTest::newRow("4 twice in one box keeps its indicator transparent")
        << twiceInBox << QStringLiteral("W 27 pad!;W 28 pad+;W 35 pad+;L 3 col-;L 0 col-;L 8 col+");
}

// Each ';'-separated check reads "kind index look", and the label is chosen by kind. A box pad is
// opaque unless its look is "pad-", and its back colour stays green even when invisible; only
// "pad!" is dark red. Row and column squares are always opaque, with colours that depend on the
// look.
void TestBoardModel::wells() {
    QFETCH(QString, grid);
    QFETCH(QString, expect);
    MainBoard b;
    BoardModel m(b);
    // Only CellValues is filled; SetupWells reads its counts from there.
    for (int c = 0; c < 81; ++c) b.CellValues[size_t(c)] = grid[c].isDigit() ? uint8_t(grid[c].digitValue()) : 0;
    m.SetupWells();
    for (const QString& check : expect.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList f = check.split(QLatin1Char(' '));
        const int i = f[1].toInt();
        const QString look = f[2];
        if (f[0] == "W") {
            const LabelRef w = LabelRef::well(i);
            QVERIFY2(m.opaque(w) == (look != "pad-"), qPrintable(check));
            const OleColor want = look == "pad!" ? 0x0000C0 : 0x00C000;
            QVERIFY2(m.backColor(w) == want, qPrintable(check));
        } else if (f[0] == "R" || f[0] == "C") {
            const LabelRef w = f[0] == "R" ? LabelRef::rowWell(i) : LabelRef::columnWell(i);
            const OleColor back = look == "sq0" ? 0x808080 : look == "sq1" ? 0x00C000 : 0x0000FF;
            const OleColor fore = look == "sq0" ? 0xFFFFFF : 0x000000;
            QVERIFY2(m.backColor(w) == back && m.foreColor(w) == fore, qPrintable(check));
            QVERIFY(m.opaque(w));
        } else {
            QVERIFY2(m.opaque(LabelRef::labelColumn(i)) == (look == "col+"), qPrintable(check));
        }
    }
}

// NeutralWells puts the pads and squares back to their neutral look but leaves the column
// indicators that SetupWells made opaque; only ClearGrid clears them.
void TestBoardModel::neutralWellsLeaveColumnIndicators() {
    MainBoard b;
    BoardModel m(b);
    b.CellValues = solvedGrid();
    m.SetupWells();
    m.NeutralWells();
    for (int i = 0; i < 81; ++i) {
        QVERIFY(!m.opaque(LabelRef::well(i)));
        QCOMPARE(m.backColor(LabelRef::rowWell(i)), OleColor(0x808080));
        QCOMPARE(m.foreColor(LabelRef::columnWell(i)), OleColor(0xFFFFFF));
    }
    for (int d = 0; d < 9; ++d) QVERIFY(m.opaque(LabelRef::labelColumn(d)));
    m.ClearGrid();
    for (int d = 0; d < 9; ++d) QVERIFY(!m.opaque(LabelRef::labelColumn(d)));
}

// The model holds label properties without any widget, so the test runs under a QCoreApplication.
QTEST_GUILESS_MAIN(TestBoardModel)
#include "test_board_model.moc"
