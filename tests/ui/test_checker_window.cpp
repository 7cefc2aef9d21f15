// The checker window opened from the real main window: the level buttons and the number
// prompt, browsing, Check re-filing a sudoku, the window's own state kept between
// openings, and the close box refused.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "checker/checker_window.h"
#include "test_main_window_fixture.h"

using namespace kvr;
using namespace kvrtest;

namespace {

void withChecker(MainWindow& w, const std::function<void(CheckerWindow&)>& inside) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* win = qobject_cast<CheckerWindow*>(QApplication::activeModalWidget());
        QVERIFY(win);
        ran = true;
        inside(*win);
        if (win->isVisible()) win->findChild<QPushButton*>("CommandClose")->click();
    });
    w.action("mnuSudokuCheck")->trigger();
    QVERIFY(ran);
}

QPushButton* btn(QWidget& w, const QString& name) {
    auto* b = w.findChild<QPushButton*>(name);
    if (!b) qWarning("no button %s", qPrintable(name));
    return b;
}
QString cell(QWidget& w, const QString& grid, int i) {
    return w.findChild<QLabel*>(QStringLiteral("%1(%2)").arg(grid).arg(i))->text();
}

}  // namespace

class CheckerWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { isolateUserFolders(root_.path()); }
    void controlsAtFirstOpening();
    void browsingAndStateKeptBetweenOpenings();
    void checkRefilesAndCloseBoxIsRefused();
    void refusedWhileBusy();

private:
    QTemporaryDir root_;
};

void CheckerWindowTest::controlsAtFirstOpening() {
    Run run;
    QVERIFY(run.start());
    withChecker(run.w(), [](CheckerWindow& c) {
        QCOMPARE(c.windowTitle(), QStringLiteral("KVR Sudoku Files - undocumented - for developing purpose only"));
        const QStringList levels = {"Easy", "Medium", "Hard", "Crazy", "Insane", "Kamikaze", "Extreme", "Mayhem", "Outlaw"};
        for (int l = 1; l <= 9; ++l) {
            auto* b = btn(c, QStringLiteral("Command1(%1)").arg(l));
            QVERIFY(b);
            QCOMPARE(b->text(), levels[l - 1]);
            QVERIFY(b->isEnabled());
        }
        for (const char* name : {"CommandFirst", "CommandPrevious", "CommandNext", "CommandLast", "CommandGoTo", "CommandSolve"})
            QVERIFY(!btn(c, name)->isEnabled());
        QCOMPARE(btn(c, "CommandSolve")->toolTip(), QStringLiteral("Rightclick this button for brute force solving"));
        QCOMPARE(cell(c, "Label1", 0), QStringLiteral("0"));
        QCOMPARE(cell(c, "Label2", 80), QStringLiteral("0"));
        QVERIFY(!c.findChild<QWidget*>("Picture1")->isVisible());
    });
}

void CheckerWindowTest::browsingAndStateKeptBetweenOpenings() {
    Run run;
    QVERIFY(run.start());
    CheckerWindow* first = nullptr;
    withChecker(run.w(), [&](CheckerWindow& c) {
        first = &c;
        run.ui.clear();
        run.ui.inputs = {"0", "3.5"};
        btn(c, "Command1(3)")->click();  // Hard ships 4
        QCOMPARE(run.ui.calls.size(), size_t(2));
        QCOMPARE(run.ui.calls[0].text, QStringLiteral("Enter a value between 1 and 4"));
        QCOMPARE(run.ui.calls[0].title, QStringLiteral("Sudoku number"));
        QCOMPARE(run.ui.calls[0].defaultText, QStringLiteral("1"));
        QCOMPARE(c.windowTitle(), QStringLiteral("KVR Sudoku files - Hard - 4"));
        QVERIFY(!btn(c, "CommandNext")->isEnabled());
        QVERIFY(btn(c, "CommandPrevious")->isEnabled());
        btn(c, "CommandFirst")->click();
        QCOMPARE(c.windowTitle(), QStringLiteral("KVR Sudoku files - Hard - 1"));
        QVERIFY(!btn(c, "CommandFirst")->isEnabled());
        // Hard's first shipped record: the fixture takes it from line 30 of the list.
        const QByteArray bytes = collectionBytes(1, 30);
        for (int i = 0; i < 81; ++i) {
            const int g = bytes[i];
            QCOMPARE(cell(c, "Label1", i), g ? QString::number(g) : QString());
            QCOMPARE(cell(c, "Label2", i), QString::number(int(bytes[81 + i])));
        }
        // The close box does not close it.
        c.close();
        QVERIFY(c.isVisible());
        QTest::keyClick(&c, Qt::Key_Escape);
        QVERIFY(c.isVisible());
    });
    withChecker(run.w(), [&](CheckerWindow& c) {
        QCOMPARE(&c, first);
        QCOMPARE(c.windowTitle(), QStringLiteral("KVR Sudoku files - Hard - 1"));
        QVERIFY(btn(c, "CommandNext")->isEnabled());
    });
}

void CheckerWindowTest::checkRefilesAndCloseBoxIsRefused() {
    Run run;
    QVERIFY(run.start());
    withChecker(run.w(), [&](CheckerWindow& c) {
        run.ui.clear();
        // Insane ships 6 records; each is checked and lands in the file of its level.
        run.ui.inputs = {"2"};
        btn(c, "Command1(5)")->click();
        const QByteArray before = readAll(run.dataPath + "Sudoku_Insane.sds");
        run.ui.clear();
        btn(c, "CommandSolve")->click();
        const auto msgs = run.messageTexts();
        QVERIFY(!msgs.isEmpty());
        QVERIFY2(msgs[0].startsWith("Sudoku solved and rated as ") && msgs[0].endsWith(" | Sudoku solved"),
                 qPrintable(msgs.join("\n")));
        const QString level = msgs[0].mid(27).section(' ', 0, 0);
        const QByteArray after = readAll(run.dataPath + "Sudoku_Insane.sds");
        if (level == "Insane") {
            QCOMPARE(after.size(), before.size());
        } else {
            QCOMPARE(after.size(), before.size() - PuzzleRecord::kSize);
            QCOMPARE(c.windowTitle(), QStringLiteral("KVR Sudoku files - Insane - 2"));
            // The next record of the file is shown.
            QCOMPARE(after.mid(PuzzleRecord::kSize, 81), before.mid(2 * PuzzleRecord::kSize, 81));
        }
    });
}

void CheckerWindowTest::refusedWhileBusy() {
    Run run;
    QVERIFY(run.start());
    run.w().board().AutoSolveBusy = true;
    run.w().action("mnuSudokuCheck")->trigger();
    QVERIFY(!run.w().findChild<CheckerWindow*>("FormCheck"));
    run.w().board().AutoSolveBusy = false;
}

QTEST_MAIN(CheckerWindowTest)
#include "test_checker_window.moc"
