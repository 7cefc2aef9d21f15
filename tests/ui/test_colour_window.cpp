// The colour window opened from the real main window: first opening, choosing, OK,
// Cancel and the title-bar close button, and the colours reaching the settings file
// when the program ends.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "game/board_model.h"
#include "game/settings.h"
#include "test_main_window_fixture.h"
#include "windows/colour_window.h"

using namespace kvr;
using namespace kvrtest;

namespace {

// Opens the colour window from the menu and runs `inside` while it is shown modally.
void withColourWindow(MainWindow& w, const std::function<void(ColourWindow&)>& inside) {
    // Set only by the timer callback, so the check after the trigger fails the test when no colour
    // window ever became the active modal widget.
    bool ran = false;
    // A zero-delay timer fires only once an event loop runs, so the callback sees the window as
    // the active modal widget while the menu action holds it open.
    QTimer::singleShot(0, [&] {
        auto* win = qobject_cast<ColourWindow*>(QApplication::activeModalWidget());
        QVERIFY(win);
        ran = true;
        inside(*win);
        // If `inside` left the window open, reject ends its modal loop so the trigger below
        // returns instead of waiting forever.
        if (win->isVisible()) win->reject();
    });
    // Returns only after the colour window has closed, so checks placed after withColourWindow see
    // the state after that closing.
    w.action("mnuOptionsColors")->trigger();
    QVERIFY(ran);
}

// Looks a label up by object name and warns with that name before callers such as back or caption
// read it.
QLabel* label(QWidget& w, const QString& name) {
    auto* l = w.findChild<QLabel*>(name);
    if (!l) qWarning("no label %s", qPrintable(name));
    return l;
}
void click(QWidget& w, const QString& name) { QTest::mouseClick(label(w, name), Qt::LeftButton); }
// Finds the push button by object name and clicks it, which emits its clicked signal as a press by
// the player would.
void press(QWidget& w, const char* button) { w.findChild<QPushButton*>(button)->click(); }
// OLE colours keep red in the low byte, so a stored 0x808000 reads back here as qRgb(0x00, 0x80,
// 0x80).
QRgb back(QWidget& w, const QString& name) { return label(w, name)->palette().color(QPalette::Window).rgb(); }
QRgb fore(QWidget& w, const QString& name) { return label(w, name)->palette().color(QPalette::WindowText).rgb(); }
QString caption(QWidget& w, const QString& name) { return label(w, name)->text(); }

// The background and text colours of the main window's paint palette, items 0 to 9.
QList<OleColor> paintColours(MainWindow& w) {
    // Back colour, then fore colour, for each of items 0 to 9: 20 values, so comparing two lists
    // catches a change in either colour of any item.
    QList<OleColor> out;
    for (int i = 0; i < 10; ++i)
        out << w.boardModel().backColor(LabelRef::labelColor(i)) << w.boardModel().foreColor(LabelRef::labelColor(i));
    return out;
}

}  // namespace

// Each test builds its own Run, while initTestCase points the user folders below root_, which
// lasts as long as the test object.
class ColourWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { isolateUserFolders(root_.path()); }
    void firstOpeningShowsColoursInUse();
    void hintColourReachesPreviewAndOkWritesIt();
    void userColourOkGoesToPaletteAndSettingsFile();
    void leavingWithoutOkDropsTheEditsOfThatOpening();
    void defaultsThenCancelLeavesThePlayersColoursToALaterOk();
    void titleBarCloseDiscardsEdits();
    void defaultsKeepSelection();
    void refusedWhileBusy();

private:
    QTemporaryDir root_;
};

void ColourWindowTest::firstOpeningShowsColoursInUse() {
    Run run;
    QVERIFY(run.start());
    withColourWindow(run.w(), [](ColourWindow& win) {
        QCOMPARE(win.windowTitle(), QString("Costumize Colors"));
        QCOMPARE(win.size(), QSize(490, 490));
        // " X" marks the selected item: LabelColor(0) at the first opening, with Kleur(20), the
        // swatch of its colour.
        QCOMPARE(caption(win, "LabelColor(0)"), QString(" X"));
        QCOMPARE(caption(win, "Kleur(20)"), QString(" X"));
        int marked = 0;
        // Counts the 48 swatches that carry a caption; exactly one may be marked.
        for (int k = 0; k < 48; ++k) marked += caption(win, QString("Kleur(%1)").arg(k)).isEmpty() ? 0 : 1;
        QCOMPARE(marked, 1);
        QCOMPARE(caption(win, "LabelColor(4)"), QString("Off"));
        QCOMPARE(caption(win, "LabelColor(5)"), QString("Clr"));
        QCOMPARE(label(win, "Kleur(7)")->toolTip(), QString("Color palette"));
        QCOMPARE(label(win, "Grid(70)")->toolTip(), QString("Base cell"));
        QCOMPARE(label(win, "Mark5(61)")->toolTip(), QString("Attacked candidate"));
        QCOMPARE(back(win, "Grid(69)"), qRgb(0x00, 0x80, 0x80));  // pattern cell 0x808000
        QCOMPARE(caption(win, "Grid(80)"), QString("1"));
        // Clicking "Off" or "Clr" changes neither captions nor the selection.
        click(win, "LabelColor(4)");
        click(win, "LabelColor(5)");
        QCOMPARE(caption(win, "LabelColor(0)"), QString(" X"));
        QCOMPARE(caption(win, "LabelColor(4)"), QString("Off"));
    });
}

void ColourWindowTest::hintColourReachesPreviewAndOkWritesIt() {
    Run run;
    QVERIFY(run.start());
    const HintColorArray before = settings().HintColors;
    withColourWindow(run.w(), [&](ColourWindow& win) {
        // Selecting a hint colour moves the single " X" mark there and clears it from
        // LabelColor(0).
        click(win, "HintColor(4)");
        QCOMPARE(caption(win, "HintColor(4)"), QString(" X"));
        QCOMPARE(caption(win, "LabelColor(0)"), QString());
        click(win, "Kleur(40)");
        // Kleur(40) is black; the four preview cells drawn in hint colour 4 all turn black at
        // once.
        for (const char* cell : {"Grid(69)", "Grid(71)", "Grid(78)", "Grid(80)"}) QCOMPARE(back(win, cell), qRgb(0, 0, 0));
        QCOMPARE(back(win, "HintColor(4)"), qRgb(0, 0, 0));
        // On the black back the item's text switches to white.
        QCOMPARE(fore(win, "HintColor(4)"), qRgb(255, 255, 255));
        QCOMPARE(caption(win, "Kleur(40)"), QString(" X"));
        QCOMPARE(settings().HintColors, before);  // nothing written before OK
        // Command2 acts as OK: only after it does HintColors change.
        press(win, "Command2");
    });
    // Black is 0 as an OLE colour; item 5 compares equal to its old value, so OK wrote only the
    // item that was edited.
    QCOMPARE(settings().HintColors[4], 0);
    QCOMPARE(settings().HintColors[5], before[5]);
}

void ColourWindowTest::userColourOkGoesToPaletteAndSettingsFile() {
    Run run;
    QVERIFY(run.start());
    withColourWindow(run.w(), [](ColourWindow& win) {
        click(win, "LabelColor(7)");
        // Taken before the swatch click, to show that a paint colour leaves the hint-colour
        // preview alone.
        const QRgb preview = back(win, "Grid(61)");
        click(win, "Kleur(30)");
        QCOMPARE(back(win, "Grid(61)"), preview);  // the preview shows hint colours only
        press(win, "Command2");
    });
    const BoardModel& m = run.w().boardModel();
    // Kleur(30) gives a back of 0xC00000 with white text; item 6 keeps its built-in 0x00FFFF.
    QCOMPARE(m.backColor(LabelRef::labelColor(7)), OleColor(0xC00000));
    QCOMPARE(m.foreColor(LabelRef::labelColor(7)), OleColor(0xFFFFFF));
    QCOMPARE(m.backColor(LabelRef::labelColor(6)), OleColor(0x00FFFF));
    // The colours reach the settings store when the program ends.
    run.ui.clear();
    run.w().action("mnuSudokuExit")->trigger();
    // The settings store holds decimal text: 0xC00000 is stored as "12582912".
    QCOMPARE(run.stored("Colors/BColor7"), QString::number(0xC00000));
    QCOMPARE(run.stored("Colors/FColor7"), QString::number(0xFFFFFF));
}

// Cancel, Escape and the title-bar close button each drop the edits of that opening: the
// next opening shows the colours in use, and its OK writes only what was changed there.
// The player's own colours (no built-in ones) show a write of the dropped edits or of
// the defaults.
void ColourWindowTest::leavingWithoutOkDropsTheEditsOfThatOpening() {
    // Three ways out of the window, each run against a fresh Run so the edits of one way cannot
    // carry into the next.
    const struct {
        const char* way;
        std::function<void(ColourWindow&)> leave;
    } ways[] = {
        {"Cancel", [](ColourWindow& win) { press(win, "Command1"); }},
        {"Escape", [](ColourWindow& win) { QTest::keyClick(&win, Qt::Key_Escape); }},
        {"title bar", [](ColourWindow& win) { win.close(); }},
    };
    for (const auto& way : ways) {
        Run run;
        // Stored before start, so these are the player's own colours: 0x404080 shows as qRgb(0x80,
        // 0x40, 0x40), 0x008080 as qRgb(0x80, 0x80, 0x00).
        run.store("Colors/HColor6", QString::number(0x404080));  // chain cell
        run.store("Colors/BColor7", QString::number(0x008080));
        QVERIFY(run.start());
        const HintColorArray before = settings().HintColors;
        const QList<OleColor> paint = paintColours(run.w());
        withColourWindow(run.w(), [&](ColourWindow& win) {
            click(win, "HintColor(6)");
            click(win, "Kleur(40)");  // black
            click(win, "LabelColor(7)");
            click(win, "Kleur(30)");
            way.leave(win);
            QVERIFY2(!win.isVisible(), way.way);
        });
        // Nothing reached the settings or the main window's palette after leaving without OK.
        QVERIFY2(settings().HintColors == before, way.way);
        QVERIFY2(paintColours(run.w()) == paint, way.way);
        withColourWindow(run.w(), [&](ColourWindow& win) {
            QVERIFY2(back(win, "HintColor(6)") == qRgb(0x80, 0x40, 0x40), way.way);
            QVERIFY2(back(win, "Grid(62)") == qRgb(0x80, 0x40, 0x40), way.way);  // the chain cell G9
            QVERIFY2(back(win, "LabelColor(7)") == qRgb(0x80, 0x80, 0x00), way.way);
            // No swatch keeps a mark from the dropped edits.
            QVERIFY2(caption(win, "Kleur(30)").isEmpty() && caption(win, "Kleur(40)").isEmpty(), way.way);
            click(win, "HintColor(0)");
            click(win, "Kleur(5)");
            press(win, "Command2");
        });
        HintColorArray expected = before;
        // Kleur(5) gives 0xFFFFC0; only item 0 differs from the values before.
        expected[0] = 0xFFFFC0;
        QVERIFY2(settings().HintColors == expected, way.way);
        QVERIFY2(paintColours(run.w()) == paint, way.way);
        run.ui.clear();
        run.w().action("mnuSudokuExit")->trigger();
        // At Exit the player's own colours are written back unchanged, and item 0 is written as
        // "16777152" (0xFFFFC0).
        QCOMPARE(run.stored("Colors/HColor6"), QString::number(0x404080));
        QCOMPARE(run.stored("Colors/BColor7"), QString::number(0x008080));
        QCOMPARE(run.stored("Colors/HColor0"), QString::number(0xFFFFC0));
    }
}

// Defaults, then Cancel: a later OK with no change keeps the player's own colours.
void ColourWindowTest::defaultsThenCancelLeavesThePlayersColoursToALaterOk() {
    Run run;
    run.store("Colors/HColor2", QString::number(0x404040));
    run.store("Colors/BColor1", QString::number(0x400040));
    run.store("Colors/FColor1", QString::number(0xFFFFFF));
    QVERIFY(run.start());
    const HintColorArray before = settings().HintColors;
    const QList<OleColor> paint = paintColours(run.w());
    withColourWindow(run.w(), [](ColourWindow& win) {
        // Command3 loads the built-in colours into the window only.
        press(win, "Command3");
        QCOMPARE(back(win, "HintColor(2)"), qRgb(0xFF, 0xFF, 0x00));  // the built-in 0x00FFFF
        press(win, "Command1");
    });
    withColourWindow(run.w(), [](ColourWindow& win) {
        // After Cancel the next opening shows the player's colours again, not the defaults.
        QCOMPARE(back(win, "HintColor(2)"), qRgb(0x40, 0x40, 0x40));
        QCOMPARE(back(win, "LabelColor(1)"), qRgb(0x40, 0x00, 0x40));
        QCOMPARE(fore(win, "LabelColor(1)"), qRgb(0xFF, 0xFF, 0xFF));
        // An OK with no edit must still leave the stored colours as they were.
        press(win, "Command2");
    });
    QCOMPARE(settings().HintColors, before);
    QCOMPARE(settings().HintColors[2], 0x404040);
    QCOMPARE(paintColours(run.w()), paint);
    QCOMPARE(run.w().boardModel().backColor(LabelRef::labelColor(1)), OleColor(0x400040));
}

void ColourWindowTest::titleBarCloseDiscardsEdits() {
    Run run;
    QVERIFY(run.start());
    withColourWindow(run.w(), [](ColourWindow& win) {
        click(win, "LabelColor(2)");
        // Kleur(47) is picked for item 2, then the window is closed from its title bar.
        click(win, "Kleur(47)");
        win.close();
    });
    QCOMPARE(run.w().boardModel().backColor(LabelRef::labelColor(2)), OleColor(0x00FFFF));
    withColourWindow(run.w(), [](ColourWindow& win) {
        QCOMPARE(back(win, "LabelColor(2)"), qRgb(0xFF, 0xFF, 0x00));  // 0x00FFFF, the colour in use
        // A new opening selects LabelColor(0) again instead of the item chosen before.
        QCOMPARE(caption(win, "LabelColor(0)"), QString(" X"));
        QCOMPARE(caption(win, "LabelColor(2)"), QString());
    });
}

void ColourWindowTest::defaultsKeepSelection() {
    Run run;
    run.store("Colors/HColor2", QString::number(0x404040));
    run.store("Colors/BColor1", QString::number(0x400040));
    QVERIFY(run.start());
    withColourWindow(run.w(), [](ColourWindow& win) {
        click(win, "HintColor(2)");
        // With the player's 0x404040 the marked swatch is Kleur(32).
        QCOMPARE(caption(win, "Kleur(32)"), QString(" X"));
        press(win, "Command3");
        QCOMPARE(caption(win, "HintColor(2)"), QString(" X"));
        // Defaults keep HintColor(2) selected and move the swatch mark to Kleur(19), the swatch of
        // its built-in colour.
        QCOMPARE(caption(win, "Kleur(19)"), QString(" X"));
        QCOMPARE(caption(win, "Kleur(32)"), QString());
        QCOMPARE(back(win, "LabelColor(1)"), qRgb(0x00, 0xFF, 0xFF));
        QCOMPARE(fore(win, "HintColor(4)"), qRgb(255, 255, 255));
        QCOMPARE(fore(win, "LabelColor(7)"), qRgb(0, 0, 0));
    });
    // Defaults then Cancel wrote nothing.
    QCOMPARE(run.w().boardModel().backColor(LabelRef::labelColor(1)), OleColor(0x400040));
    QCOMPARE(settings().HintColors[2], 0x404040);
}

void ColourWindowTest::refusedWhileBusy() {
    Run run;
    QVERIFY(run.start());
    bool opened = false;
    // If the window opens after all, the callback closes it so the test cannot hang, and records
    // that it opened.
    QTimer::singleShot(0, [&] {
        if (auto* win = QApplication::activeModalWidget()) {
            opened = true;
            win->close();
        }
    });
    // The flag is set only around the trigger, so the refusal is tied to the busy state and later
    // tests start idle.
    run.w().board().AutoSolveBusy = true;
    run.w().action("mnuOptionsColors")->trigger();
    run.w().board().AutoSolveBusy = false;
    // Runs the queued timer when the trigger did not run an event loop, so `opened` is settled
    // before the check.
    QApplication::processEvents();
    QVERIFY(!opened);
}

// QTEST_MAIN builds a QApplication, which the widgets and activeModalWidget need.
QTEST_MAIN(ColourWindowTest)
#include "test_colour_window.moc"
