// The checker window opened from the real main window: the level buttons and the number
// prompt, browsing, Check re-filing a sudoku, the window's own state kept between
// openings, and the close box refused; the brute-force run on a right release; the
// foreign side (Open..., the layout bars, Import mode, the dump) and an import whose
// sudokus the main window's Next then opens and the player solves to the end; a rebuild
// of the main window's level that its Next and its board follow; a window that keeps its
// size whatever its labels hold, and progress texts that keep their record counter; a
// foreign record running past the end of its file that leaves both grids empty; only
// Abort acting during a run, a single Check included; a Check in the Outlaw file that
// the ladder cannot finish ending its run; the validity test on a right release inside
// Check.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <map>

#include "checker/checker_window.h"
#include "checker/elided_label.h"
#include "core/check_board.h"
#include "game/settings.h"
#include "play_fixture.h"
#include "solver/ladders.h"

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

// Whether each button, frame and bar of the window is enabled, by name.
std::map<QString, bool> controlStates(QWidget& c) {
    std::map<QString, bool> on;
    for (QWidget* w : c.findChildren<QWidget*>())
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w) || qobject_cast<QScrollBar*>(w))
            on[w->objectName()] = w->isEnabled();
    return on;
}

// During a run only Abort and the dump form (which a run reads) act.
void onlyAbortActs(QWidget& c) {
    for (const auto& [name, on] : controlStates(c)) {
        const bool acts = name == "CommandAbort" || name.startsWith("Option1(");
        QVERIFY2(on == acts, qPrintable(name));
    }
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
    void nextFollowsARebuiltLevel();
    void bruteForceOnARightReleaseInsideTheButton();
    void foreignSideControls();
    void importedSudokusArePlayedToTheEnd();
    void fitsTheScreenWhateverTheLabelsHold();
    void progressTextsKeepTheirCounterWhole();
    void aRecordRunningPastTheEndShowsNoRecord();
    void onlyAbortActsDuringARun();
    void checkIsARun();
    void anUnsolvedOutlawCheckEndsItsRun();
    void validityTestOnARightReleaseInsideCheck();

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

// Deleting a record of the main window's level (no game in progress) renumbers the
// sudokus behind it. Next must still open the sudoku after the player's last one, whether
// that number came from the level log on disk or from Next in memory (ahead of the disk's
// until a save), and the finished sudoku on the board keeps its own number or none.
void CheckerWindowTest::nextFollowsARebuiltLevel() {
    const int level = 6;  // 7 sudokus
    struct Case {
        const char* name;
        int loggedLast;   // LastNumber in the level log on disk; 0 none
        int playedTo;     // sudoku opened by Next and solved before the checker; 0 none
        int deleted;      // record deleted in the checker
        int boardNumber;  // the solved sudoku's number afterwards
        int nextOpens;    // original record that Next opens afterwards
    };
    const Case cases[] = {
        {"last number from the level log", 4, 0, 2, 0, 5},
        {"last number from Next, ahead of the log", 1, 4, 2, 3, 5},
        {"the player's own sudoku deleted", 1, 4, 4, 0, 5},
        {"a record after the player's sudoku deleted", 0, 3, 5, 3, 4},
    };
    for (const Case& k : cases) {
        PlayRun run;
        QVERIFY(run.start());
        MainWindow& w = run.w();
        const QString sds = run.dataPath + collectionFileName(level);
        const QString log = run.dataPath + QString::fromLatin1(files::kLevelLog);
        const QByteArray original = readAll(sds);
        QCOMPARE(original.size(), Run::records(level) * PuzzleRecord::kSize);
        if (k.loggedLast > 0) {
            LevelRecord lr;
            lr.LastNumber = k.loggedLast;
            QVERIFY(LevelLogFile(log.toStdString()).write(level, lr));
        }
        w.mnuLevelNr_Click(level);
        if (k.playedTo > 0) {
            for (int guard = 0; w.game().SudokuNumber != k.playedTo && guard < 9; ++guard) w.mnuSudokuNext_Click();
            QCOMPARE(w.game().SudokuNumber, k.playedTo);
            const PuzzleRecord p = w.game().puzzle;
            for (int cell = 0; cell < 81; ++cell)
                if (!p.Givens[size_t(cell)]) run.clickMark(p.Solution[size_t(cell)], cell);
            QVERIFY2(w.game().SudokuSolved, k.name);
        }
        const QByteArray logBefore = readAll(log);

        withChecker(w, [&](CheckerWindow& c) {
            run.ui.inputs = {QString::number(k.deleted)};
            btn(c, QStringLiteral("Command1(%1)").arg(level))->click();
            btn(c, "CommandDelete")->click();
        });
        QCOMPARE(readAll(sds).size(), original.size() - PuzzleRecord::kSize);
        QVERIFY2(w.game().SudokuNumber == k.boardNumber, k.name);
        QCOMPARE(w.panelText(2), k.boardNumber > 0 ? QStringLiteral("Number: %1").arg(k.boardNumber)
                                                            : QStringLiteral("Number: none"));
        if (k.loggedLast == 0) QCOMPARE(readAll(log), logBefore);

        run.ui.clear();
        w.mnuSudokuNext_Click();
        QVERIFY2(run.ui.messages().empty(), qPrintable(run.messageTexts().join("\n")));
        const QByteArray givens = original.mid((k.nextOpens - 1) * PuzzleRecord::kSize, 81);
        const PuzzleRecord opened = w.game().puzzle;
        QVERIFY2(QByteArray(reinterpret_cast<const char*>(opened.Givens.data()), 81) == givens, k.name);
        const int number = k.nextOpens - (k.nextOpens > k.deleted ? 1 : 0);
        QCOMPARE(w.game().SudokuNumber, number);

        // A save writes the new number to the level log, never the one before the rebuild.
        makeMoves(w, 1);
        w.mnuSudokuSave_Click();
        LevelRecord saved;
        QVERIFY(LevelLogFile(log.toStdString()).read(level, saved));
        QCOMPARE(saved.LastNumber, number);
        QCOMPARE(int(saved.SavedFlag), -1);
    }
}

void CheckerWindowTest::bruteForceOnARightReleaseInsideTheButton() {
    Run run;
    QVERIFY(run.start());
    // Outlaw's record 2 lost its solution.
    const QString outlaw = run.dataPath + "Sudoku_Outlaw.sds";
    QByteArray bytes = readAll(outlaw);
    const QByteArray solution = bytes.mid(PuzzleRecord::kSize + 81, 81);
    bytes.replace(PuzzleRecord::kSize + 81, 81, QByteArray(81, '\0'));
    writeAll(outlaw, bytes);
    withChecker(run.w(), [&](CheckerWindow& c) {
        run.ui.inputs = {"3"};
        btn(c, "Command1(9)")->click();
        QPushButton* all = btn(c, "CommandCheckAll");
        // Outside the button, or with the left button: no run.
        QTest::mouseRelease(all, Qt::RightButton, {}, QPoint(0, all->height() / 2));
        QTest::mouseRelease(all, Qt::RightButton, {}, QPoint(all->width(), all->height() / 2));
        QCOMPARE(readAll(outlaw), bytes);
        QCOMPARE(c.windowTitle(), QStringLiteral("KVR Sudoku files - Outlaw - 3"));
        // Inside: every record gets its one solution, the record shown before is shown again.
        run.ui.clear();
        QTest::mouseRelease(all, Qt::RightButton, {}, QPoint(1, 1));
        const QByteArray after = readAll(outlaw);
        QCOMPARE(after.size(), bytes.size());
        QCOMPARE(after.mid(PuzzleRecord::kSize + 81, 81), solution);
        QCOMPARE(after.left(PuzzleRecord::kSize), bytes.left(PuzzleRecord::kSize));
        QVERIFY(run.ui.messages().empty());
        QCOMPARE(c.windowTitle(), QStringLiteral("KVR Sudoku files - Outlaw - 3"));
        QCOMPARE(c.findChild<QLabel*>("Label6")->text(), QStringLiteral("Sudoku Brute Solving"));
        QCOMPARE(c.findChild<QLabel*>("LabelImportProgress")->text(), QStringLiteral("Solving Sudoku 10 from Outlaw sudokus"));
        QVERIFY(!c.findChild<QWidget*>("Picture1")->isVisible());
        // The middle of the wide button starts a run as well.
        QVERIFY(all->width() > 2 * all->height());
        writeAll(outlaw, bytes);
        QTest::mouseRelease(all, Qt::RightButton, {}, all->rect().center());
        QCOMPARE(readAll(outlaw), after);
    });
}

void CheckerWindowTest::foreignSideControls() {
    Run run;
    QVERIFY(run.start());
    const QString path = run.root.path() + "/foreign.dat";
    // Two binary records; the second starts 5, 3, 0, 0, 7.
    QByteArray file(162, '\1');
    file.replace(81, 5, QByteArray("\5\3\0\0\7", 5));
    writeAll(path, file);
    withChecker(run.w(), [&](CheckerWindow& c) {
        auto* mode = c.findChild<QGroupBox*>("Frame1");
        auto* layout = c.findChild<QGroupBox*>("Frame3");
        QCOMPARE(mode->title(), QStringLiteral("Mode"));
        QCOMPARE(layout->title(), QStringLiteral("File structure adjustments"));
        QVERIFY(!mode->isEnabled() && !layout->isEnabled());
        QCOMPARE(c.findChild<QRadioButton*>("Option1(0)")->text(), QStringLiteral("Binary filedump"));
        QVERIFY(c.findChild<QRadioButton*>("Option1(0)")->isChecked());
        QCOMPARE(c.findChild<QRadioButton*>("Option2(1)")->text(), QStringLiteral("Import"));
        QVERIFY(c.findChild<QRadioButton*>("Option2(0)")->isChecked());
        const QStringList labels = {"File Header Length : 0", "Value Width : 1", "Line Width : 9", "Record Length : 81",
                                    "Record Number : 1"};
        const QStringList names = {"LabelHeader", "LabelWidth", "LabelLijn", "LabelLengte", "LabelRecord"};
        for (int i = 0; i < 5; ++i) QCOMPARE(c.findChild<QLabel*>(names[i])->text(), labels[i]);
        for (const char* name : {"CommandImport", "CommandImportAll", "CommandImportSome", "CommandFirstRec",
                                 "CommandPrevRec", "CommandNextRec", "CommandLastRec"})
            QVERIFY(!btn(c, name)->isEnabled());
        QCOMPARE(btn(c, "CommandOpen")->text(), QStringLiteral("Open..."));

        // Cancelled: nothing.
        c.chooseFile = [] { return QString(); };
        btn(c, "CommandOpen")->click();
        QVERIFY(!mode->isEnabled());
        c.chooseFile = [&] { return path; };
        btn(c, "CommandOpen")->click();
        QVERIFY(mode->isEnabled() && layout->isEnabled());
        QCOMPARE(c.findChild<QScrollBar*>("ScrollRecord")->maximum(), 2);
        QCOMPARE(c.findChild<QLabel*>("Label3(0)")->text(), QStringLiteral("1"));
        // The record bar shows record 2 and its dump.
        c.findChild<QScrollBar*>("ScrollRecord")->setValue(2);
        QCOMPARE(c.findChild<QLabel*>("LabelRecord")->text(), QStringLiteral("Record Number : 2"));
        QCOMPARE(c.findChild<QLabel*>("Label3(4)")->text(), QStringLiteral("7"));
        QVERIFY(c.findChild<QLineEdit*>("SudTekst")->text().startsWith("53007"));
        // A value width of 2 doubles the line and the record; the bar's maximum stays.
        c.findChild<QScrollBar*>("ScrollWidth")->setValue(2);
        QCOMPARE(c.findChild<QLabel*>("LabelLijn")->text(), QStringLiteral("Line Width : 18"));
        QCOMPARE(c.findChild<QLabel*>("LabelLengte")->text(), QStringLiteral("Record Length : 162"));
        QCOMPARE(c.findChild<QScrollBar*>("ScrollLengte")->value(), 162);
        QCOMPARE(c.findChild<QLabel*>("LabelRecord")->text(), QStringLiteral("Record Number : 1"));
        c.findChild<QScrollBar*>("ScrollWidth")->setValue(1);
        // Import mode: the layout is frozen, the record buttons follow the record.
        c.findChild<QRadioButton*>("Option2(1)")->click();
        QVERIFY(!layout->isEnabled());
        QVERIFY(btn(c, "CommandImport")->isEnabled() && btn(c, "CommandImportAll")->isEnabled());
        QVERIFY(!btn(c, "CommandFirstRec")->isEnabled() && btn(c, "CommandNextRec")->isEnabled());
        btn(c, "CommandNextRec")->click();
        QVERIFY(btn(c, "CommandPrevRec")->isEnabled() && !btn(c, "CommandLastRec")->isEnabled());
        QCOMPARE(c.findChild<QLabel*>("Label3(0)")->text(), QStringLiteral("5"));
        // A binary record of values 0..9 imports; it has no unique solution.
        run.ui.clear();
        btn(c, "CommandImport")->click();
        QCOMPARE(run.messageTexts(),
                 QStringList{"This Sudoku has no unique solution and will be discarded ! | Invalid Sudoku"});
        QCOMPARE(readAll(path), file);
    });
}

void CheckerWindowTest::importedSudokusArePlayedToTheEnd() {
    PlayRun run;
    QVERIFY(run.start());
    // Two puzzles the checker's ladder rates at one level, then one with two solutions;
    // one 81-character line each, dots for empty cells.
    const TechniqueSettings techniques = settings().Techniques;
    QFile list(KVR_DATA_DIR "/random-2000.txt");
    QVERIFY(list.open(QIODevice::ReadOnly));
    std::map<int, QList<QByteArray>> byLevel;
    int level = 0;
    while (!list.atEnd() && level == 0) {
        const QByteArray l = list.readLine().trimmed().left(81);
        if (l.size() < 81) continue;
        CheckBoard b;
        for (int i = 0; i < 81; ++i) b.CheckRecord.Givens[size_t(i)] = l[i] == '.' ? 0 : uint8_t(l[i] - '0');
        b.SetupCandidates();
        if (!SolveSudoku(b, techniques)) continue;
        auto& same = byLevel[b.CheckRatedLevel];
        same << l;
        if (same.size() == 2 && b.CheckRatedLevel >= 2) level = b.CheckRatedLevel;
    }
    QVERIFY(level >= 2);
    const QList<QByteArray> lines = byLevel[level];
    const QString path = run.root.path() + "/puzzles.txt";
    writeAll(path, lines[0] + "\n" + lines[1] + "\n.1.8......72..........7...6.4......2.............8.9.3..1.2..9.7...........61..2.\n");
    const int shipped = Run::records(level);

    withChecker(run.w(), [&](CheckerWindow& c) {
        c.chooseFile = [&] { return path; };
        btn(c, "CommandOpen")->click();
        c.findChild<QScrollBar*>("ScrollLengte")->setValue(82);
        c.findChild<QRadioButton*>("Option1(1)")->click();
        c.findChild<QRadioButton*>("Option2(1)")->click();
        run.ui.clear();
        btn(c, "CommandImportAll")->click();
        QCOMPARE(run.messageTexts(),
                 QStringList{"2 sudokus imported, 2 solved, 0 unsolved,1 discarded. | Sudoku import results"});
        QCOMPARE(c.windowTitle(), QStringLiteral("KVR Sudoku files - Import succeeded - 2 sudokus solved - 0 sudokus "
                                                 "not solved - 1 sudokus discarded"));
        QVERIFY(btn(c, "CommandPrevious")->isEnabled() && !btn(c, "CommandNext")->isEnabled());
    });
    QCOMPARE(readAll(run.dataPath + collectionFileName(level)).size(), (shipped + 2) * PuzzleRecord::kSize);

    // The main window's Next at that level goes through the shipped sudokus to the new ones;
    // each new one is played to the end.
    MainWindow& w = run.w();
    w.mnuLevelNr_Click(level);
    for (int guard = 0; w.game().SudokuNumber != shipped && guard < 2 * shipped; ++guard) w.mnuSudokuNext_Click();
    QCOMPARE(w.game().SudokuNumber, shipped);
    for (int k = 0; k < 2; ++k) {
        w.mnuSudokuNext_Click();
        QCOMPARE(w.game().SudokuNumber, shipped + 1 + k);
        const PuzzleRecord p = w.game().puzzle;
        for (int i = 0; i < 81; ++i)
            QCOMPARE(int(p.Givens[size_t(i)]), lines[k][i] == '.' ? 0 : lines[k][i] - '0');
        QVERIFY(!w.game().SudokuSolved);
        for (int cell = 0; cell < 81; ++cell)
            if (!p.Givens[size_t(cell)]) run.clickMark(p.Solution[size_t(cell)], cell);
        QVERIFY(w.game().SudokuSolved);
    }
}

// Importing from a file deep in a long folder path: the window keeps the size it was laid
// out at, within a 1024 x 768 screen, and its grids their cells, through the run and after
// it; the progress label shows its record counter whole and the path with its middle left
// out, and the whole text as its tool tip; Abort and Close stay inside the window.
void CheckerWindowTest::fitsTheScreenWhateverTheLabelsHold() {
    Run run;
    QVERIFY(run.start());
    QString folder = run.root.path();
    for (int i = 0; i < 12; ++i) folder += QStringLiteral("/a-folder-with-a-rather-long-name-%1").arg(i);
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "/puzzles.txt";
    QFile list(KVR_DATA_DIR "/random-2000.txt");
    QVERIFY(list.open(QIODevice::ReadOnly));
    QByteArray text;
    for (int i = 0; i < 14; ++i) text += list.readLine().left(81) + "\n";
    writeAll(path, text);
    withChecker(run.w(), [&](CheckerWindow& c) {
        const QSize laidOut = c.size();
        auto* cell = c.findChild<QLabel*>("Label2(80)");
        const QRect cellAt = cell->geometry();
        const auto fits = [&] {
            QVERIFY2(c.width() <= 1024 && c.height() <= 768, qPrintable(QStringLiteral("%1x%2").arg(c.width()).arg(c.height())));
            QCOMPARE(c.size(), laidOut);
            QCOMPARE(cell->geometry(), cellAt);
        };
        const auto inside = [&](const char* name) {
            QWidget* b = btn(c, name);
            QVERIFY2(b->isVisible() && c.rect().contains(QRect(b->mapTo(&c, QPoint(0, 0)), b->size())), name);
        };
        fits();
        c.chooseFile = [&] { return path; };
        btn(c, "CommandOpen")->click();
        c.findChild<QScrollBar*>("ScrollLengte")->setValue(82);
        c.findChild<QRadioButton*>("Option1(1)")->click();
        c.findChild<QRadioButton*>("Option2(1)")->click();
        auto* progress = c.findChild<QLabel*>("LabelImportProgress");
        bool seen = false;
        run.ui.onYield = [&] {
            if (seen || !progress->text().startsWith("Importing Sudoku : 4 of 14 from ")) return;
            seen = true;
            QCoreApplication::processEvents();  // the layout settles
            fits();
            inside("CommandAbort");
            inside("CommandClose");
            QCOMPARE(progress->text(), "Importing Sudoku : 4 of 14 from " + path);
            QCOMPARE(progress->toolTip(), progress->text());
            const QString shown = dynamic_cast<ElidedLabel*>(progress)->shownText();
            QVERIFY2(shown.startsWith("Importing Sudoku : 4 of 14 from ") && shown.size() < progress->text().size(),
                     qPrintable(shown));
        };
        btn(c, "CommandImportAll")->click();
        run.ui.onYield = nullptr;
        QVERIFY(seen);
        QCoreApplication::processEvents();
        fits();
        inside("CommandClose");
    });
}

// Every progress text of the panel too long for its label keeps its head up to and
// including the record counter whole, and loses part of what follows (a path, a level's
// name); a text without a counter loses its end (a technique's name, the end of a
// caption), never the rating or the number before it. The whole text is the tool tip,
// and the window keeps its size.
void CheckerWindowTest::progressTextsKeepTheirCounterWhole() {
    Run run;
    QVERIFY(run.start());
    QString folder = run.root.path();
    for (int i = 0; i < 6; ++i) folder += QStringLiteral("/folder-%1-of-a-rather-long-name").arg(i);
    const QString path = folder + "/for-import-test.txt";
    withChecker(run.w(), [&](CheckerWindow& c) {
        const QSize laidOut = c.size();
        CheckerModel& m = c.model();
        struct Case {
            const char* label;
            QString text, visible;
        };
        const Case cases[] = {
            {"LabelImportProgress", "Importing Sudoku : 3 of 20 from " + path, "Importing Sudoku : 3 of 20 from "},
            {"LabelImportProgress", "Importing Sudoku-record 17 from " + path, "Importing Sudoku-record 17 from "},
            {"LabelImportProgress", "Checking Sudoku : 12 of 146 from Kamikaze sudokus", "Checking Sudoku : 12 of 146 from K"},
            {"LabelImportProgress", "Checking Sudoku : 32767 of 32767 from Mayhem sudokus", "Checking Sudoku : 32767 of 32767"},
            {"LabelImportProgress", "Checking Sudoku 9999 from Kamikaze sudokus", "Checking Sudoku 9999 from K"},
            {"LabelImportProgress", "Solving Sudoku 12345 from Extreme sudokus", "Solving Sudoku 12345 from E"},
            {"LabelSolvingLevel", "Solving Sudoku : Rated Kamikaze or higher - Scanning for Hidden Single",
             "Solving Sudoku : Rated Kamikaze"},
            {"LabelSolvingLevel", "Solving Imported Sudoku : Rated Hard or higher - Scanning for Box/Line Reduction",
             "Solving Imported Sudoku : Rated Hard"},
            {"Label4", "Scanning for non 180\u00b0 rotational sudokus :", "Scanning for non 180\u00b0"},
            {"Label5", "Removing 28+ clue sudokus (if any), and rebuilding file :", "Removing 28+ clue sudokus"},
            {"Label5", "Removing non 180\u00b0 rotational sudokus (if any), and rebuilding file :",
             "Removing non 180\u00b0 rotational"},
        };
        for (const Case& k : cases) {
            m.labelImportProgress = m.label4 = m.label5 = "";
            m.setLabelSolvingLevel("");
            if (k.label == QLatin1String("LabelImportProgress")) m.labelImportProgress = k.text.toStdString();
            if (k.label == QLatin1String("LabelSolvingLevel")) m.setLabelSolvingLevel(k.text.toStdString());
            if (k.label == QLatin1String("Label4")) m.label4 = k.text.toStdString();
            if (k.label == QLatin1String("Label5")) m.label5 = k.text.toStdString();
            m.panelVisible = m.solveRowVisible = true;
            c.refresh();
            QCoreApplication::processEvents();
            auto* l = dynamic_cast<ElidedLabel*>(c.findChild<QLabel*>(k.label));
            QVERIFY(l);
            const QString shown = l->shownText();
            QVERIFY2(shown != k.text, qPrintable(k.text));  // too long for the label
            QVERIFY2(shown.startsWith(k.visible), qPrintable(shown));
            QVERIFY2(l->fontMetrics().horizontalAdvance(shown) <= l->contentsRect().width(), qPrintable(shown));
            QCOMPARE(l->toolTip(), k.text);
            QCOMPARE(c.size(), laidOut);
        }
        m.panelVisible = false;
        c.refresh();
    });
}

// A foreign record whose last row runs past the end of the file is refused, by the single
// import and by a run, after a level record was shown: neither grid shows any part of
// the refused record or of the record shown before.
void CheckerWindowTest::aRecordRunningPastTheEndShowsNoRecord() {
    Run run;
    QVERIFY(run.start());
    // 162 bytes read as binary records 81 bytes apart with rows 10 bytes apart: record 1
    // holds a sudoku, row 9 of record 2 runs 7 bytes past the end of the file.
    const QByteArray givens = collectionBytes(1, 100).left(81);
    QByteArray bytes(162, '\0');
    for (int r = 0; r < 9; ++r)
        for (int col = 0; col < 9; ++col) bytes[10 * r + col] = givens[9 * r + col];
    const QString path = run.root.path() + "/foreign.dat";
    writeAll(path, bytes);
    withChecker(run.w(), [&](CheckerWindow& c) {
        c.chooseFile = [&] { return path; };
        for (const bool all : {false, true}) {
            run.ui.inputs = {"2"};
            btn(c, "Command1(3)")->click();
            QCOMPARE(c.windowTitle(), QStringLiteral("KVR Sudoku files - Hard - 2"));
            QVERIFY(cell(c, "Label1", 80) != QString() || cell(c, "Label1", 79) != QString());
            btn(c, "CommandOpen")->click();
            c.findChild<QScrollBar*>("ScrollLine")->setValue(10);
            c.findChild<QScrollBar*>("ScrollLengte")->setValue(81);
            c.findChild<QRadioButton*>("Option2(1)")->click();
            btn(c, "CommandLastRec")->click();
            QCOMPARE(c.model().foreign.RecordNumber, 2);
            run.ui.clear();
            btn(c, all ? "CommandImportAll" : "CommandImport")->click();
            QCOMPARE(run.messageTexts(), QStringList{"Sudoku-record 2 runs past the end of the file, please check the "
                                                     "'Adjustments' ! | Invalid import"});
            for (int i = 0; i < 81; ++i) {
                QVERIFY2(cell(c, "Label1", i).isEmpty(), qPrintable(QStringLiteral("%1 %2").arg(all).arg(i)));
                QVERIFY2(cell(c, "Label2", i).isEmpty(), qPrintable(QStringLiteral("%1 %2").arg(all).arg(i)));
            }
            QVERIFY(!btn(c, "CommandSolve")->isEnabled() && !btn(c, "CommandDelete")->isEnabled());
            // The run filed record 1 at the end of its level's file, which it showed, and
            // leaves that file to browse.
            QCOMPARE(btn(c, "CommandPrevious")->isEnabled(), all);
        }
    });
}

// During a run every control that would do nothing shows disabled, Abort and the dump
// form (which the run reads) aside; afterwards each control has its state from before
// again, disabled ones included.
void CheckerWindowTest::onlyAbortActsDuringARun() {
    Run run;
    QVERIFY(run.start());
    const QString path = run.root.path() + "/foreign.dat";
    writeAll(path, QByteArray(162, '\1'));
    withChecker(run.w(), [&](CheckerWindow& c) {
        c.chooseFile = [&] { return path; };
        btn(c, "CommandOpen")->click();
        run.ui.inputs = {"3"};
        btn(c, "Command1(9)")->click();
        const auto before = controlStates(c);
        QVERIFY(before.at("Command1(1)") && before.at("Frame3") && before.at("CommandNext"));
        QVERIFY(!before.at("CommandImport") && !before.at("CommandLastRec"));
        int yields = 0;
        run.ui.onYield = [&] {
            if (yields++) return;
            onlyAbortActs(c);
            // Typed keys go to a control that acts, never to a disabled one.
            QWidget* focus = c.focusWidget();
            QVERIFY2(!focus || focus->isEnabled(), qPrintable(focus ? focus->objectName() : QString()));
        };
        QPushButton* all = btn(c, "CommandCheckAll");
        QTest::mouseRelease(all, Qt::RightButton, {}, all->rect().center());
        run.ui.onYield = nullptr;
        QVERIFY(yields > 0);
        QCOMPARE(controlStates(c), before);
    });
}

// A single Check is a run too: while its ladder yields only Abort acts, and a click on
// Prev then does nothing. The record checked moves to the file of its rating with its own
// solution, and the record before it stays as it was.
void CheckerWindowTest::checkIsARun() {
    Run run;
    QVERIFY(run.start());
    // Easy ships lines 10 and 11 of the list; line 11 is rated Extreme, and its ladder yields.
    const QString easy = run.dataPath + "Sudoku_Easy.sds", extreme = run.dataPath + "Sudoku_Extreme.sds";
    const QByteArray extremeBefore = readAll(extreme);
    withChecker(run.w(), [&](CheckerWindow& c) {
        run.ui.inputs = {"2"};
        btn(c, "Command1(1)")->click();
        run.ui.clear();
        int yields = 0;
        run.ui.onYield = [&] {
            if (yields++) return;
            onlyAbortActs(c);
            btn(c, "CommandPrevious")->click();
        };
        btn(c, "CommandSolve")->click();
        run.ui.onYield = nullptr;
        QVERIFY(yields > 0);
        QCOMPARE(run.messageTexts(), QStringList{"Sudoku solved and rated as Extreme | Sudoku solved"});
        QCOMPARE(readAll(easy), collectionBytes(1, 10));
        QCOMPARE(readAll(extreme), extremeBefore + collectionBytes(1, 11));
        QCOMPARE(c.windowTitle(), QStringLiteral("KVR Sudoku files - Easy - 1"));
        QVERIFY(btn(c, "CommandSolve")->isEnabled() && btn(c, "Command1(1)")->isEnabled());
    });
}

// A Check in the Outlaw file of a record that the ladder cannot finish leaves the record
// as it was and ends its run: Next moves on and Close closes the window.
void CheckerWindowTest::anUnsolvedOutlawCheckEndsItsRun() {
    Run run;
    QVERIFY(run.start());
    // Outlaw's record 2 becomes the first sudoku of the hardest list, which the ladder leaves.
    QFile list(KVR_DATA_DIR "/hardest.txt");
    QVERIFY(list.open(QIODevice::ReadOnly));
    const QByteArray line = list.readLine();
    QVERIFY(line.size() >= 163);
    PuzzleRecord hardest;
    for (size_t c = 0; c < 81; ++c) {
        hardest.Givens[c] = line[qsizetype(c)] == '.' ? 0 : uint8_t(line[qsizetype(c)] - '0');
        hardest.Solution[c] = uint8_t(line[qsizetype(82 + c)] - '0');
    }
    const QString outlaw = run.dataPath + "Sudoku_Outlaw.sds";
    QVERIFY(PuzzleFile(outlaw.toStdString()).overwrite(2, hardest));
    const QByteArray before = readAll(outlaw);
    QString shown;
    bool closed = false;
    withChecker(run.w(), [&](CheckerWindow& c) {
        // A failure below must not leave a window that refuses Close: the test would hang.
        const auto unblock = qScopeGuard([&] {
            if (c.isVisible()) c.done(QDialog::Rejected);
        });
        run.ui.inputs = {"2"};
        btn(c, "Command1(9)")->click();
        run.ui.clear();
        btn(c, "CommandSolve")->click();
        QCOMPARE(run.messageTexts(), QStringList{"This Sudoku could not be solved by the program! | Sudoku solve report"});
        QCOMPARE(readAll(outlaw), before);
        btn(c, "CommandNext")->click();
        shown = c.windowTitle();
        btn(c, "CommandClose")->click();
        closed = !c.isVisible();
    });
    QCOMPARE(shown, QStringLiteral("KVR Sudoku files - Outlaw - 3"));
    QVERIFY(closed);
}

// A right release inside Check runs the validity test, which writes the one solution; a
// left release, or a right one outside the button, does nothing.
void CheckerWindowTest::validityTestOnARightReleaseInsideCheck() {
    Run run;
    QVERIFY(run.start());
    const QString outlaw = run.dataPath + "Sudoku_Outlaw.sds";
    QByteArray bytes = readAll(outlaw);
    const QByteArray solution = bytes.mid(81, 81);
    bytes.replace(81, 81, QByteArray(81, '\0'));
    writeAll(outlaw, bytes);
    withChecker(run.w(), [&](CheckerWindow& c) {
        run.ui.inputs = {"1"};
        btn(c, "Command1(9)")->click();
        QPushButton* check = btn(c, "CommandSolve");
        run.ui.clear();
        QTest::mouseRelease(check, Qt::LeftButton, {}, check->rect().center());
        QTest::mouseRelease(check, Qt::RightButton, {}, QPoint(check->width(), check->height() / 2));
        QVERIFY(run.ui.calls.empty());
        QCOMPARE(readAll(outlaw), bytes);
        QTest::mouseRelease(check, Qt::RightButton, {}, check->rect().center());
        QCOMPARE(run.messageTexts(), QStringList{"This Sudoku has one unique solution | Valid Sudoku"});
        QCOMPARE(readAll(outlaw).mid(81, 81), solution);
        QCOMPARE(cell(c, "Label2", 0), QString::number(int(solution[0])));
    });
}

QTEST_MAIN(CheckerWindowTest)
#include "test_checker_window.moc"
