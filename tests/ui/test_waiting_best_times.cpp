// A sudoku's new time to beat that its collection refused at the solve, on the real main
// window with folders of its own: it waits with the solve and is written at the next chance,
// one box tells the solve's refused writes, and until it is written the time to beat shown
// and what an erase takes off count it.
#include <QDir>
#include <QFile>
#include <optional>

#include "file_size_limit.h"
#include "level_log_fixture.h"

using namespace kvrtest;

namespace {

const QString kSudokuBest = "New best time for this Sudoku!!! | Congratulations";
const QString kLevelBest = "New best time for this Level!!! | Congratulations";

// Hard ships 60 sudokus, so that a limit inside record 12 of its collection leaves the level
// log (and the settings) room to be written.
void shipSixtyHards(Run& r) { writeAll(r.appPath + collectionFileName(3), collectionBytes(60, 30)); }

// Files of this process cannot grow into record `number` of a collection, nor into the save
// slot of the same number: a write there is refused.
rlim_t insideRecord(int number) { return rlim_t((number - 1) * PuzzleRecord::kSize + 100); }

PuzzleRecord storedRecord(const Run& r, int level, int number) {
    PuzzleRecord p;
    PuzzleFile((r.dataPath + collectionFileName(level)).toStdString()).read(number, p);
    return p;
}
int storedTime(const Run& r, int level, int number) {
    const PuzzleRecord p = storedRecord(r, level, number);
    return p.BestMinutes * 60 + p.BestSeconds;
}

}  // namespace

class WaitingBestTimesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { isolateUserFolders(home_.path()); }
    void refusedTimeToBeatIsWrittenAtTheNextChance_data();
    void refusedTimeToBeatIsWrittenAtTheNextChance();
    void eraseTakesOffTheTimeThatWaits_data();
    void eraseTakesOffTheTimeThatWaits();

private:
    QTemporaryDir home_;
};

// Hard 12, saved with three moves, is solved in 0:27 while its collection cannot grow into
// record 12 (nor the save file into slot 12). The level log counts the solve, the two new
// bests are announced, and one box tells the refused writes; the time to beat shown is
// 0:27. Then there is room again, and the next chance writes the time (and empties the
// slot): Next, Open, a Save, a level change, Exit, the window's close, or the next solve -
// of Hard 12 itself in 0:40, opened while the collection still refused, which showed 0:27
// to beat and writes 0:27, not 0:40. The next start shows 0:27 to beat on Hard 12.
void WaitingBestTimesTest::refusedTimeToBeatIsWrittenAtTheNextChance_data() {
    QTest::addColumn<QString>("chance");
    for (const char* chance : {"Next", "Open", "Save", "level change", "Exit", "close", "next solve"})
        QTest::newRow(chance) << QString(chance);
}

void WaitingBestTimesTest::refusedTimeToBeatIsWrittenAtTheNextChance() {
    QFETCH(QString, chance);
    PlayRun r;
    shipSixtyHards(r);
    QVERIFY(r.start());
    MainWindow& w = r.w();
    openAt(r, 3, 12, 1000);
    makeMoves(w, 3);
    QVERIFY(w.mnuSudokuSave_Click());
    QCOMPARE(slotAt(r, 3, 12).SavedStepCount, 3);
    const QByteArray collectionBefore = readAll(r.dataPath + collectionFileName(3));
    {
        FileSizeLimit limit(insideRecord(12));
        r.ui.clear();
        solveByClicks(r, 1000, 27);
        QCOMPARE(r.messageTexts(), QStringList({kSudokuBest, kLevelBest, kWriteError}));
        QCOMPARE(readAll(r.dataPath + collectionFileName(3)), collectionBefore);
        QCOMPARE(levelAt(r, 3), stats(1, 0, 27, 27, 27, 12));
        QCOMPARE(w.panelText(3), QString("Time to Beat: 00:27"));
        if (chance == "Save" || chance == "next solve") {
            r.ui.clear();
            r.ui.time = 2000;
            openSudoku(w, r.ui, 12);
            QCOMPARE(r.messageTexts(), QStringList({kWriteError}));
            QCOMPARE(w.panelText(3), QString("Time to Beat: 00:27"));
        }
    }
    QCOMPARE(storedTime(r, 3, 12), 0);
    QCOMPARE(slotAt(r, 3, 12).SavedStepCount, 3);

    r.ui.clear();
    if (chance == "Next") w.mnuSudokuNext_Click();
    if (chance == "Open") openSudoku(w, r.ui, 5);
    if (chance == "Save") {
        makeMoves(w, 1);
        QVERIFY(w.mnuSudokuSave_Click());
    }
    if (chance == "level change") w.mnuLevelNr_Click(4);
    if (chance == "Exit") exitAskingOnlyToQuit(r);
    if (chance == "close") {
        r.ui.answers = {MsgAnswer::Yes};
        w.close();
        QVERIFY(w.ended());
    }
    if (chance == "next solve") {
        QCOMPARE(w.game().puzzle.BestSeconds, 27);
        solveByClicks(r, 2000, 40);
        QCOMPARE(levelAt(r, 3), stats(2, 0, 67, 27, 34, 12));
    }
    QVERIFY2(chance == "close" || chance == "Exit" || r.ui.messages().empty(), qPrintable(r.messageTexts().join('\n')));
    QCOMPARE(storedTime(r, 3, 12), 27);
    QCOMPARE(slotAt(r, 3, 12).SavedStepCount, chance == "Save" ? 1 : 0);

    r.store("Sudoku/Level", "3");
    r.ui.answers = {MsgAnswer::No};
    QVERIFY(r.start());
    openSudoku(r.w(), r.ui, 12);
    QCOMPARE(r.w().panelText(3), QString("Time to Beat: 00:27"));
}

// Hard 14 is solved in 0:14, then Hard 12 in 0:22 while its time to beat is refused: two
// solves, 0:36 in all. There is room again, and Erase Time of the current sudoku, Hard 12,
// takes its 0:22 off the level's figures - the time that waits, not the 0:00 its record
// still holds - and the time no longer waits: nor the erase nor the Next after it writes it
// into record 12. Erasing the level's times leaves nothing to write either. The same erase
// of Hard 12 while record 12 is still refused takes the time all the same (only the slot's
// emptying waits and is told): the Next after, with room again, does not write it.
void WaitingBestTimesTest::eraseTakesOffTheTimeThatWaits_data() {
    QTest::addColumn<QString>("erase");
    QTest::addColumn<bool>("room");
    QTest::addColumn<QStringList>("figures");
    QTest::newRow("Current Sudoku") << "mnuEraseSudokuTime" << true
                                    << QStringList({"Level Best Time: 00:14", "Level Average Time: 00:14"});
    QTest::newRow("Current Level") << "mnuEraseLevelTime" << true
                                   << QStringList({"Level Best Time: 00:00", "Level Average Time: 00:00"});
    QTest::newRow("Current Sudoku, record 12 still refused")
        << "mnuEraseSudokuTime" << false << QStringList({"Level Best Time: 00:14", "Level Average Time: 00:14"});
}

void WaitingBestTimesTest::eraseTakesOffTheTimeThatWaits() {
    QFETCH(QString, erase);
    QFETCH(bool, room);
    QFETCH(QStringList, figures);
    PlayRun r;
    shipSixtyHards(r);
    QVERIFY(r.start());
    MainWindow& w = r.w();
    openAt(r, 3, 14, 1000);
    solveByClicks(r, 1000, 14);
    std::optional<FileSizeLimit> limit(std::in_place, insideRecord(12));
    openAt(r, 3, 12, 2000);
    solveByClicks(r, 2000, 22);
    QCOMPARE(levelAt(r, 3), stats(2, 0, 36, 14, 18, 12));
    QCOMPARE(w.panelText(3), QString("Time to Beat: 00:22"));
    if (room) limit.reset();
    QCOMPARE(storedTime(r, 3, 12), 0);
    r.ui.clear();
    w.action(erase)->trigger();
    QCOMPARE(r.messageTexts(), room ? QStringList() : QStringList({kWriteError}));
    limit.reset();
    QCOMPARE(w.panelText(3), QString("Time to Beat: 00:00"));
    QCOMPARE(timePanels(w), figures);
    if (erase == "mnuEraseSudokuTime") {
        QCOMPARE(levelAt(r, 3), stats(1, 0, 14, 14, 14, 12));
        QCOMPARE(storedTime(r, 3, 14), 14);
    } else {
        QCOMPARE(levelAt(r, 3), stats(0, 0, 0, 0, 0, 12));
        QCOMPARE(storedTime(r, 3, 14), 0);
    }
    r.ui.clear();
    w.mnuSudokuNext_Click();
    QVERIFY2(r.ui.messages().empty(), qPrintable(r.messageTexts().join('\n')));
    QCOMPARE(storedTime(r, 3, 12), 0);
    QCOMPARE(timePanels(w), figures);
}

QTEST_MAIN(WaitingBestTimesTest)
#include "test_waiting_best_times.moc"
