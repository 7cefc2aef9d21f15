// The painted board widget: its real child controls, the mouse in twips with the
// capture rule, and that it shows what the model and the board say.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "game/board_view.h"

using namespace kvr;

namespace kvr {
char* toString(const LabelRef& l) { return qstrdup(qPrintable(l.name())); }
}  // namespace kvr

namespace {

// The pixel of the view at twip point (x, y) of the window.
QPoint px(int x, int y) { return QPoint(x / kTwipsPerPixel, y / kTwipsPerPixel); }

// Centre pixel of a label.
QPoint centre(const BoardModel& m, const LabelRef& l) {
    const TwipRect r = m.rect(l);
    return px(r.left + r.width / 2, r.top + r.height / 2);
}

struct Event {
    LabelRef label;
    int button;
    int x, y;
};

Event eventAt(const QSignalSpy& spy, int i) {
    const QList<QVariant> a = spy.at(i);
    return {a.at(0).value<LabelRef>(), int(a.at(1).value<Qt::MouseButton>()), a.at(2).toInt(), a.at(3).toInt()};
}

}  // namespace

class TestBoardView : public QObject {
    Q_OBJECT
private slots:
    void sizeAndChildControls();
    void releaseGoesToThePressedLabelWithItsOwnCoordinates();
    void pressedLabelKeepsTheMouseWhileDragging();
    void hoverMovesReportTheLabelUnderThePointer();
    void activeSquareEdgesAreDeliveredFaithfully();
    void disabledCandidatesLetPressesThroughToTheCell();
    void commandAndDigitButtons();
    void textBoxes();
    void paintingFollowsModelAndBoard();
};

void TestBoardView::sizeAndChildControls() {
    MainBoard b;
    BoardView v(b);
    QCOMPARE(v.size(), QSize(647, 759));
    QCOMPARE(v.button(ButtonId::cmdOpen)->geometry(), QRect(8, 648, 73, 25));
    QCOMPARE(v.button(ButtonId::cmdOpen)->text(), QStringLiteral("Open..."));
    QCOMPARE(v.findChild<QPushButton*>(QStringLiteral("CommandSolution"))->geometry(), QRect(568, 648, 73, 25));
    QCOMPARE(v.digitButtonWidget(9)->geometry(), QRect(624, 712, 17, 17));
    QCOMPARE(v.digitButtonWidget(9)->objectName(), QStringLiteral("Command1(9)"));
    QVERIFY(!v.digitButtonWidget(9)->isEnabled());
    QVERIFY(!v.button(ButtonId::CommandHint)->isEnabled());
    QCOMPARE(v.textHint()->geometry(), QRect(8, 680, 449, 51));
    QCOMPARE(v.makeBox()->geometry(), QRect(8, 736, 633, 19));
    QVERIFY(v.makeBox()->isReadOnly());
    QVERIFY(v.textHint()->toPlainText().startsWith(QStringLiteral("Use the  left mousebutton")));
}

void TestBoardView::releaseGoesToThePressedLabelWithItsOwnCoordinates() {
    MainBoard b;
    BoardView v(b);
    v.EnableGrid();
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QSignalSpy pressed(&v, &BoardView::labelPressed);
    QSignalSpy released(&v, &BoardView::labelReleased);

    // Press on Mark5 of cell 0 (1200, 1200), release over cell 40 (4440, 4440).
    const BoardModel& m = v.model();
    QTest::mousePress(&v, Qt::LeftButton, {}, px(1200 + 60, 1200 + 90));
    QTest::mouseRelease(&v, Qt::LeftButton, {}, px(4440 + 300, 4440 + 300));
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(released.count(), 1);
    Event p = eventAt(pressed, 0), r = eventAt(released, 0);
    QCOMPARE(p.label, LabelRef::mark(5, 0));
    QCOMPARE(p.button, int(Qt::LeftButton));
    QCOMPARE(QPoint(p.x, p.y), QPoint(60, 90));
    QCOMPARE(r.label, LabelRef::mark(5, 0));
    QCOMPARE(QPoint(r.x, r.y), QPoint(4440 + 300 - 1200, 4440 + 300 - 1200));

    // Right button, released left of and above the label: negative coordinates.
    QTest::mousePress(&v, Qt::RightButton, {}, centre(m, LabelRef::mark(9, 80)));
    QTest::mouseRelease(&v, Qt::RightButton, {}, px(8400 - 450, 8400 - 150));
    r = eventAt(released, 1);
    QCOMPARE(r.label, LabelRef::mark(9, 80));
    QCOMPARE(r.button, int(Qt::RightButton));
    QCOMPARE(QPoint(r.x, r.y), QPoint(-450, -150));

    // With nothing held, the next release goes where the pointer is.
    QTest::mousePress(&v, Qt::LeftButton, {}, centre(m, LabelRef::labelRow(2)));
    QTest::mouseRelease(&v, Qt::LeftButton, {}, centre(m, LabelRef::labelRow(2)));
    QCOMPARE(eventAt(released, 2).label, LabelRef::labelRow(2));
}

void TestBoardView::pressedLabelKeepsTheMouseWhileDragging() {
    MainBoard b;
    BoardView v(b);
    v.EnableGrid();
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QSignalSpy moved(&v, &BoardView::labelMoved);
    QTest::mousePress(&v, Qt::LeftButton, {}, px(960 + 30, 960 + 30));  // Mark1(0)
    QTest::mouseMove(&v, px(1995, 3000));
    QVERIFY(!moved.isEmpty());
    const QList<QVariant> last = moved.last();
    QCOMPARE(last.at(0).value<LabelRef>(), LabelRef::mark(1, 0));
    QVERIFY(last.at(1).value<Qt::MouseButtons>() & Qt::LeftButton);
    QCOMPARE(QPoint(last.at(2).toInt(), last.at(3).toInt()), QPoint(1995 - 960, 3000 - 960));
    QTest::mouseRelease(&v, Qt::LeftButton, {}, px(1995, 3000));
}

void TestBoardView::hoverMovesReportTheLabelUnderThePointer() {
    MainBoard b;
    BoardView v(b);
    v.EnableGrid();
    b.placeDigit(4, 10);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QSignalSpy moved(&v, &BoardView::labelMoved);
    struct Case {
        int x, y;
        LabelRef label;
    };
    // Cell 10 holds a 4, so cell 1 (row A, column 2) lost its candidate 4 (left middle).
    const Case cases[] = {
        {1200 + 15, 960 + 30, LabelRef::mark(2, 0)},            // Mark1/Mark2 overlap strip
        {1770, 1005, LabelRef::none()},                         // between two cells: the window surface
        {cellX(1) + 30, cellY(0) + 300, LabelRef::grid(1)},     // where the hidden candidate was
        {cellX(1) + 300, cellY(1) + 300, LabelRef::grid(10)},   // the filled cell
        {9360 + 30, 8520 + 30, LabelRef::rowWell(80)},
    };
    for (const Case& c : cases) {
        moved.clear();
        QTest::mouseMove(&v, px(c.x, c.y));
        QVERIFY(!moved.isEmpty());
        const QList<QVariant> a = moved.last();
        QCOMPARE(a.at(0).value<LabelRef>().name(), c.label.name());
        QCOMPARE(a.at(1).value<Qt::MouseButtons>(), Qt::MouseButtons(Qt::NoButton));
    }
}

void TestBoardView::activeSquareEdgesAreDeliveredFaithfully() {
    // The handlers judge 0 < X < 240 themselves; the view only reports: the last
    // pixel column and row of a 255-wide candidate label are 240 and still the label's
    // (Mark9 has no higher neighbour over its edges).
    MainBoard b;
    BoardView v(b);
    v.EnableGrid();
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QSignalSpy released(&v, &BoardView::labelReleased);
    const TwipRect r9 = v.model().rect(LabelRef::mark(9, 0));
    const struct {
        int dx, dy;
    } points[] = {{240, 30}, {0, 30}, {30, 240}, {240, 240}, {0, 0}};
    for (const auto& p : points) {
        released.clear();
        QTest::mouseClick(&v, Qt::LeftButton, {}, px(r9.left + p.dx, r9.top + p.dy));
        QCOMPARE(released.count(), 1);
        const Event e = eventAt(released, 0);
        QCOMPARE(e.label, LabelRef::mark(9, 0));
        QCOMPARE(QPoint(e.x, e.y), QPoint(p.dx, p.dy));
    }
    // Pressed on Mark1 and released on its last strip, which Mark2 covers.
    released.clear();
    QTest::mousePress(&v, Qt::LeftButton, {}, px(960 + 30, 960 + 30));
    QTest::mouseRelease(&v, Qt::LeftButton, {}, px(960 + 240, 960 + 30));
    QCOMPARE(eventAt(released, 0).label, LabelRef::mark(1, 0));
    QCOMPARE(eventAt(released, 0).x, 240);
}

void TestBoardView::disabledCandidatesLetPressesThroughToTheCell() {
    MainBoard b;
    BoardView v(b);
    v.ClearGrid();
    v.DisableGrid();
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QSignalSpy released(&v, &BoardView::labelReleased);
    QSignalSpy digits(&v, &BoardView::digitButtonReleased);
    QTest::mouseClick(&v, Qt::LeftButton, {}, px(960 + 300, 960 + 300));
    QCOMPARE(released.count(), 1);
    QCOMPARE(eventAt(released, 0).label, LabelRef::grid(0));
    QCOMPARE(eventAt(released, 0).x, 300);
    // A disabled palette entry takes nothing: the release is the window's.
    QTest::mouseClick(&v, Qt::LeftButton, {}, centre(v.model(), LabelRef::labelColor(0)));
    QCOMPARE(eventAt(released, 1).label, LabelRef::none());
    QTest::mouseClick(v.digitButtonWidget(1), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(digits.count(), 0);
    QCOMPARE(released.count(), 2);  // and the disabled button does not pass it to the board
}

void TestBoardView::commandAndDigitButtons() {
    MainBoard b;
    BoardView v(b);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QSignalSpy clicked(&v, &BoardView::buttonClicked);
    QSignalSpy digits(&v, &BoardView::digitButtonReleased);

    QTest::mouseClick(v.button(ButtonId::cmdNext), Qt::LeftButton);
    QTest::mouseClick(v.button(ButtonId::CommandUndo), Qt::LeftButton);  // disabled
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).value<ButtonId>(), ButtonId::cmdNext);

    v.model().setButtonEnabled(ButtonId::CommandUndo, true);
    v.model().setButtonCaption(ButtonId::CommandHint, QStringLiteral("Show Me"));
    QVERIFY(v.button(ButtonId::CommandUndo)->isEnabled());
    QCOMPARE(v.button(ButtonId::CommandHint)->text(), QStringLiteral("Show Me"));
    QTest::mouseClick(v.button(ButtonId::CommandUndo), Qt::LeftButton);
    QCOMPARE(clicked.count(), 2);

    // Digit buttons report any button's release in twips relative to the button.
    v.EnableGrid();
    QVERIFY(v.digitButtonWidget(5)->isEnabled());
    QTest::mouseClick(v.digitButtonWidget(5), Qt::RightButton, {}, QPoint(3, 4));
    QTest::mouseClick(v.digitButtonWidget(5), Qt::LeftButton, {}, QPoint(16, 0));
    QCOMPARE(digits.count(), 2);
    QCOMPARE(digits.at(0).at(0).toInt(), 5);
    QCOMPARE(digits.at(0).at(1).value<Qt::MouseButton>(), Qt::RightButton);
    QCOMPARE(QPoint(digits.at(0).at(2).toInt(), digits.at(0).at(3).toInt()), QPoint(45, 60));
    QCOMPARE(digits.at(1).at(1).value<Qt::MouseButton>(), Qt::LeftButton);
    QCOMPARE(QPoint(digits.at(1).at(2).toInt(), digits.at(1).at(3).toInt()), QPoint(240, 0));
    QCOMPARE(clicked.count(), 2);  // digit buttons are not command clicks
}

void TestBoardView::textBoxes() {
    MainBoard b;
    BoardView v(b);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QSignalSpy dbl(&v, &BoardView::textHintDoubleClicked);
    QSignalSpy changed(&v, &BoardView::makeBoxChanged);

    v.model().setText(TextBoxId::TextHint, QStringLiteral("line one\r\nline two\n\rline three"));
    QCOMPARE(v.textHint()->toPlainText(), QStringLiteral("line one\nline two\nline three"));
    QTest::mouseDClick(v.textHint()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(dbl.count(), 1);

    // The program setting the text raises the change, as typing does.
    v.model().setText(TextBoxId::MakeBox, QStringLiteral("You can now paste"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(v.makeBox()->text(), QStringLiteral("You can now paste"));
    v.model().setReadOnly(TextBoxId::MakeBox, false);
    v.makeBox()->setFocus();
    v.makeBox()->selectAll();
    QTest::keyClicks(v.makeBox(), QStringLiteral("12"));
    QCOMPARE(changed.count(), 3);
    QCOMPARE(v.model().textBox(TextBoxId::MakeBox).text, QStringLiteral("12"));
}

void TestBoardView::paintingFollowsModelAndBoard() {
    MainBoard b;
    BoardView v(b);
    const TwipRect cell = v.model().rect(LabelRef::grid(40));
    auto pixel = [&](int dx, int dy) {
        return v.grab().toImage().pixelColor(px(cell.left + dx, cell.top + dy));
    };
    // A cell painted opaque in red (0x0000FF), with its candidates hidden.
    for (int k = 1; k <= 9; ++k) b.hideCandidate(k, 40);
    v.model().setOpaque(LabelRef::grid(40), true);
    v.model().setBackColor(LabelRef::grid(40), 0x0000FF);
    QCOMPARE(pixel(30, 30), QColor(255, 0, 0));
    // A candidate shown again in its own colour covers its part of the cell.
    b.showCandidate(1, 40);
    v.model().setOpaque(LabelRef::mark(1, 40), true);
    v.model().setBackColor(LabelRef::mark(1, 40), 0x00FF00);
    QCOMPARE(pixel(30, 30), QColor(0, 255, 0));
    QCOMPARE(pixel(600, 600), QColor(255, 0, 0));
    // Back to transparent: the cell shows what lies beneath, not the old colour.
    v.model().ClearGrid();
    QVERIFY(pixel(600, 600) != QColor(255, 0, 0));
}

QTEST_MAIN(TestBoardView)
#include "test_board_view.moc"
