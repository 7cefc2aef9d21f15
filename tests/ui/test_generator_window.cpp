// The generator window opened from the real main window: its controls and counts, a
// run filed into the data folder and halted, Exit and closing refused during a run, a
// failed write, and Next opening a generated sudoku.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>

#include "core/records.h"
#include "generator/generator_window.h"
#include "test_main_window_fixture.h"

using namespace kvr;
using namespace kvrtest;

namespace {

void withGenerator(MainWindow& w, const std::function<void(GeneratorWindow&)>& inside) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* win = qobject_cast<GeneratorWindow*>(QApplication::activeModalWidget());
        QVERIFY(win);
        ran = true;
        inside(*win);
        if (win->isVisible() && !win->run().generating()) win->ButtonExit_Click();
    });
    w.action("mnuSudokuGenerator")->trigger();
    QVERIFY(ran);
}

QString text(QWidget& w, const QString& name) { return w.findChild<QLabel*>(name)->text(); }
QCheckBox* box(QWidget& w, int i) { return w.findChild<QCheckBox*>(QString("chkLevel(%1)").arg(i)); }
QPushButton* button(QWidget& w, const char* name) { return w.findChild<QPushButton*>(name); }
int shownCount(QWidget& w, int i) { return text(w, QString("lblLevelCount(%1)").arg(i)).toInt(); }

// A run ends by itself only on a failed write; the tests halt it. Far beyond what the runs
// here take (a handful of passes, well under a second), so that only a fault gets there; the
// passes bound it whatever the machine's load, the clock only when a pass never ends.
constexpr long kMostPasses = 500;
constexpr qint64 kMostMilliseconds = 120'000;

// Clicks Generate Sudokus and returns once the run has ended: by itself, or halted (with the
// Halt button) at the first yield where `enough` holds. `enough` is asked at every yield of
// the run and should hold as soon as the run went as far as the test needs, right or wrong
// (a count at or past its mark, not equal to it), so that a wrong result shows after the run
// instead of a run waiting for it. A run that goes on for kMostPasses passes or
// kMostMilliseconds anyway is halted too, and the reason returned; empty when it was not.
QString generate(Run& run, GeneratorWindow& win, const std::function<bool()>& enough) {
    QString overrun;
    QElapsedTimer clock;
    clock.start();
    const long passesBefore = win.run().passes();
    run.ui.onYield = [&] {
        if (!win.run().generating() || win.run().halted()) return;
        if (enough && enough()) {
            button(win, "CommandHalt")->click();
            return;
        }
        const long passes = win.run().passes() - passesBefore;
        if (passes >= kMostPasses || clock.elapsed() >= kMostMilliseconds) {
            overrun = QString("the run was halted by the test after %1 passes and %2 ms without reaching its end")
                          .arg(passes)
                          .arg(clock.elapsed());
            win.CommandHalt_Click();
        }
    };
    button(win, "CommandGenerate")->click();
    run.ui.onYield = nullptr;
    return overrun;
}

}  // namespace

class GeneratorWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { isolateUserFolders(root_.path()); }
    void opensWithItsControlsAndCounts();
    void runFilesTickedLevelsUntilHalted();
    void exitAndCloseRefusedDuringRun();
    void failedWriteIsReportedAndEndsTheRun();
    void generatedSudokuOpensWithNext();

private:
    QTemporaryDir root_;
};

void GeneratorWindowTest::opensWithItsControlsAndCounts() {
    Run run;
    QVERIFY(run.start());
    withGenerator(run.w(), [](GeneratorWindow& win) {
        QCOMPARE(win.windowTitle(), QString("KVR Sudoku 2 - Generator"));
        const char* names[] = {"Easy", "Medium", "Hard", "Crazy", "Insane", "Kamikaze", "Extreme", "Mayhem", "Outlaw"};
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(box(win, i)->text(), QString(names[i]));
            QVERIFY(!box(win, i)->isChecked());
            QCOMPARE(text(win, QString("lblLevel(%1)").arg(i)), QString(names[i]) + " :");
            // Level L of the fixture holds L + 1 sudokus.
            QCOMPARE(text(win, QString("lblLevelCount(%1)").arg(i)), QString::number(Run::records(i + 1)));
        }
        QCOMPARE(button(win, "CommandGenerate")->text(), QString("Generate Sudokus"));
        QCOMPARE(button(win, "CommandHalt")->text(), QString("Halt Generator"));
        QCOMPARE(button(win, "ButtonExit")->text(), QString("Exit"));
        QVERIFY(button(win, "CommandGenerate")->isEnabled());
        QVERIFY(button(win, "CommandHalt")->isEnabled());
        box(win, 2)->setChecked(true);
    });
    // Exit only hid the window: the tick is still there at the next opening.
    withGenerator(run.w(), [](GeneratorWindow& win) { QVERIFY(box(win, 2)->isChecked()); });
}

void GeneratorWindowTest::runFilesTickedLevelsUntilHalted() {
    Run run;
    QVERIFY(run.start());
    const QString sds = run.dataPath + "Sudoku_Easy.sds";
    const QString sdl = run.dataPath + "Sudoku_Easy.sdl";
    const int before = RecordFile<PuzzleRecord>(sds.toStdString()).count();
    const int slotsBefore = RecordFile<ProgressRecord>(sdl.toStdString()).count();
    withGenerator(run.w(), [&](GeneratorWindow& win) {
        win.setRandomForNextRun(std::make_unique<RunRandom>(77));
        box(win, 0)->setChecked(true);
        bool sawRunningState = false;
        const QString overrun = generate(run, win, [&] {
            sawRunningState = sawRunningState ||
                              (!button(win, "CommandGenerate")->isEnabled() && button(win, "CommandHalt")->isEnabled());
            return shownCount(win, 0) >= before + 3;
        });
        QVERIFY2(overrun.isEmpty(), qPrintable(overrun));
        QVERIFY(sawRunningState);
        QVERIFY(button(win, "CommandGenerate")->isEnabled());
        QVERIFY(!button(win, "CommandHalt")->isEnabled());
        QCOMPARE(text(win, "lblLevelCount(0)"), QString::number(before + 3));
    });
    std::vector<PuzzleRecord> recs;
    QVERIFY(RecordFile<PuzzleRecord>(sds.toStdString()).readAll(recs));
    QCOMPARE(int(recs.size()), before + 3);
    const RecordFile<ProgressRecord> saveSlots(sdl.toStdString());
    // Slot n of each new sudoku n, and no slot beyond the last of them.
    QCOMPARE(saveSlots.count(), std::max(slotsBefore, before + 3));
    for (int n = before + 1; n <= before + 3; ++n) {
        ProgressRecord p;
        QVERIFY(saveSlots.read(n, p));
        QVERIFY(p.empty());
    }
    // Only the ticked level grew.
    QCOMPARE(RecordFile<PuzzleRecord>((run.dataPath + "Sudoku_Medium.sds").toStdString()).count(), Run::records(2));
}

void GeneratorWindowTest::exitAndCloseRefusedDuringRun() {
    Run run;
    QVERIFY(run.start());
    withGenerator(run.w(), [&](GeneratorWindow& win) {
        int yields = 0;
        bool visibleAfterExit = false, visibleAfterClose = false;
        const QString overrun = generate(run, win, [&] {
            if (++yields < 20) return false;
            win.ButtonExit_Click();
            visibleAfterExit = win.isVisible();
            win.close();
            visibleAfterClose = win.isVisible();
            win.reject();
            return true;
        });
        QVERIFY2(overrun.isEmpty(), qPrintable(overrun));
        QVERIFY(visibleAfterExit);
        QVERIFY(visibleAfterClose);
        QVERIFY(win.isVisible());
        QVERIFY(!win.run().generating());
        win.close();  // refused when idle too
        QVERIFY(win.isVisible());
        win.ButtonExit_Click();
        QVERIFY(!win.isVisible());
    });
}

void GeneratorWindowTest::failedWriteIsReportedAndEndsTheRun() {
    // The collection or the save file cannot be written (its name is taken by a folder):
    // the failure is reported, the run ends, and the sudoku is not filed in either file.
    for (const char* unwritable : {"Sudoku_Easy.sds", "Sudoku_Easy.sdl"}) {
        Run run;
        QVERIFY(run.start());
        const QString sds = run.dataPath + "Sudoku_Easy.sds";
        const QString sdl = run.dataPath + "Sudoku_Easy.sdl";
        const QString blocked = run.dataPath + unwritable;
        QFile::remove(blocked);
        QVERIFY(QDir().mkpath(blocked));
        const QByteArray sudokusBefore = readAll(sds), slotsBefore = readAll(sdl);
        const int countBefore = RecordFile<PuzzleRecord>(sds.toStdString()).count();
        withGenerator(run.w(), [&](GeneratorWindow& win) {
            win.setRandomForNextRun(std::make_unique<RunRandom>(5));
            box(win, 0)->setChecked(true);
            run.ui.clear();
            // The run must end by itself at its first Easy sudoku; one filed anyway halts it.
            const QString overrun = generate(run, win, [&] { return shownCount(win, 0) != countBefore; });
            QVERIFY2(overrun.isEmpty(), qPrintable(overrun));
            QCOMPARE(run.messageTexts(), QStringList{"Error writing sudoku to file ! | File Error"});
            QVERIFY(!win.run().generating());
            QVERIFY(button(win, "CommandGenerate")->isEnabled());
            QCOMPARE(text(win, "lblLevelCount(0)"), QString::number(countBefore));
        });
        QCOMPARE(readAll(sds), sudokusBefore);
        QCOMPARE(readAll(sdl), slotsBefore);
        QVERIFY(QFileInfo(blocked).isDir());
    }
}

void GeneratorWindowTest::generatedSudokuOpensWithNext() {
    Run run;
    QVERIFY(run.start());
    const QString sds = run.dataPath + "Sudoku_Easy.sds";
    const int before = RecordFile<PuzzleRecord>(sds.toStdString()).count();
    withGenerator(run.w(), [&](GeneratorWindow& win) {
        win.setRandomForNextRun(std::make_unique<RunRandom>(8));
        box(win, 0)->setChecked(true);
        const QString overrun = generate(run, win, [&] { return shownCount(win, 0) >= before + 1; });
        QVERIFY2(overrun.isEmpty(), qPrintable(overrun));
        QCOMPARE(shownCount(win, 0), before + 1);
    });
    PuzzleRecord made;
    QVERIFY(RecordFile<PuzzleRecord>(sds.toStdString()).read(before + 1, made));
    // Open the new sudoku by its number at the Easy level.
    run.ui.clear();
    if (run.w().game().MenuLevel != 1) run.w().mnuLevelNr_Click(1);
    run.ui.inputs.push_back(QString::number(before + 1));
    run.w().mnuSudokuOpen_Click();
    QCOMPARE(run.w().game().puzzle.Givens, made.Givens);
    for (int c = 0; c < 81; ++c) QCOMPARE(int(run.w().board().CellValues[size_t(c)]), int(made.Givens[size_t(c)]));
}

QTEST_MAIN(GeneratorWindowTest)
#include "test_generator_window.moc"
