// Installing the level collections and making the first-run save files.
#include <QTemporaryDir>
#include <QtTest>

#include "game/data_files.h"
#include "platform/scripted_ui.h"

using namespace kvr;

namespace {

// Level names in order: entry level-1 names level 1 to 9 in the collection and save file names.
const char* const kLevels[] = {"Easy", "Medium", "Hard", "Crazy", "Insane", "Kamikaze", "Extreme", "Mayhem", "Outlaw"};

// Gives an empty array when the file cannot be opened, so a missing file never equals written
// content.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(data), data.size());
}

// Distinct contents per level, so a wrong copy shows.
QByteArray collection(int level, int records, int extraBytes = 0) {
    // Each collection record is 166 bytes; extraBytes adds a partial record after the whole ones.
    QByteArray b(records * 166 + extraBytes, '\0');
    // Level 1 starts 31, 38, 45, and level 2 starts 62, so files of different levels differ from
    // their first byte.
    for (int i = 0; i < b.size(); ++i) b[i] = char((i * 7 + level * 31) & 0xFF);
    return b;
}

}  // namespace

class TestDataFiles : public QObject {
    Q_OBJECT
    ScriptedUi ui_;
    // Recreated in init so that each test starts with empty app and data folders.
    std::unique_ptr<QTemporaryDir> tmp_;
    QString app_, data_;

private slots:
    void init() {
        tmp_ = std::make_unique<QTemporaryDir>();
        app_ = tmp_->filePath("app") + "/";
        data_ = tmp_->filePath("data") + "/";
        QVERIFY(QDir().mkpath(app_) && QDir().mkpath(data_));
        // A fresh ScriptedUi drops the messages recorded by the test before; setUi sends the
        // program's messages to it until cleanup.
        ui_ = ScriptedUi{};
        setUi(&ui_);
    }
    void cleanup() { setUi(nullptr); }

    void fileNames() {
        for (int level = 1; level <= 9; ++level) {
            QCOMPARE(collectionFileName(level), QString("Sudoku_%1.sds").arg(kLevels[level - 1]));
            QCOMPARE(saveFileName(level), QString("Sudoku_%1.sdl").arg(kLevels[level - 1]));
        }
        // Numbers outside 1 to 9 give an empty level name.
        QCOMPARE(levelName(0), QString());
        QCOMPARE(levelName(10), QString());
    }

    void installCopiesMissingAndKeepsExisting() {
        // Level n ships n+2 records, so every collection has its own length as well as its own
        // bytes.
        for (int level = 1; level <= 9; ++level) writeFile(app_ + collectionFileName(level), collection(level, level + 2));
        // The player's own Hard collection differs from the shipped one and must stay.
        const QByteArray own = collection(99, 40);
        writeFile(data_ + "Sudoku_Hard.sds", own);
        // A shipped file that cannot be written over must not make the copy read-only.
        QFile::setPermissions(app_ + "Sudoku_Easy.sds", QFileDevice::ReadOwner | QFileDevice::ReadGroup);

        // An empty list means no collection was missing anywhere.
        QCOMPARE(InstallLevelFiles(app_, data_), QStringList());
        QVERIFY(ui_.messages().empty());
        QCOMPARE(bytesOf(data_ + "Sudoku_Hard.sds"), own);
        for (int level = 1; level <= 9; ++level) {
            // Hard is skipped here: it keeps the player's own bytes, checked just above.
            if (level == 3) continue;
            QCOMPARE(bytesOf(data_ + collectionFileName(level)), bytesOf(app_ + collectionFileName(level)));
        }
        QVERIFY(QFileInfo(data_ + "Sudoku_Easy.sds").permissions() & QFileDevice::WriteOwner);
        // Nine collections and nothing else in the data folder.
        QCOMPARE(QDir(data_).entryList(QDir::Files).size(), 9);  // no temporary files left

        // A second start copies nothing over the player's files.
        writeFile(data_ + "Sudoku_Medium.sds", own);
        QCOMPARE(InstallLevelFiles(app_, data_), QStringList());
        QCOMPARE(bytesOf(data_ + "Sudoku_Medium.sds"), own);
    }

    void installReportsCollectionsMissingEverywhere() {
        for (int level = 1; level <= 9; ++level)
            if (level != 5 && level != 9) writeFile(app_ + collectionFileName(level), collection(level, 1));
        // Outlaw is missing from the app folder but present in the data folder, so it is not
        // reported.
        writeFile(data_ + "Sudoku_Outlaw.sds", collection(9, 2));  // present in the data folder only: fine
        QCOMPARE(InstallLevelFiles(app_, data_), QStringList{"Sudoku_Insane.sds"});
        const auto msgs = ui_.messages();
        QCOMPARE(msgs.size(), size_t(1));
        QVERIFY(msgs[0].text.contains("Sudoku_Insane.sds"));
        QVERIFY(!msgs[0].text.contains("Sudoku_Outlaw.sds"));
        QCOMPARE(msgs[0].buttons, MsgButtons::Ok);
        // One missing collection does not stop the install of the other levels.
        QVERIFY(QFile::exists(data_ + "Sudoku_Mayhem.sds"));  // the others were still installed
    }

    void firstRunSaveFiles() {
        // Record counts per level; level 8 also gets 20 extra bytes, a partial record.
        const int counts[] = {100, 12, 3, 1, 5, 2, 7, 4, 1};
        for (int level = 1; level <= 9; ++level)
            writeFile(data_ + collectionFileName(level), collection(level, counts[level - 1], level == 8 ? 20 : 0));
        // A damaged old save file (cut inside its fourth record) keeps its three whole records.
        writeFile(data_ + "Sudoku_Hard.sdl", QByteArray(5000, 'x'));

        QVERIFY(createSaveFiles(data_));
        const auto msgs = ui_.messages();
        QCOMPARE(msgs.size(), size_t(1));
        QCOMPARE(msgs[0].title, QString("KVR Sudoku - 1st run initiation"));
        QCOMPARE(msgs[0].text, QString("A number of logfiles has to be created, normally this must be done only once on "
                                       "first run of KVR Sudoku 2. Depend on the speed of your PC, this can take a few "
                                       "minutes."));
        for (int level = 1; level <= 9; ++level) {
            const QByteArray b = bytesOf(data_ + saveFileName(level));
            // Mayhem has 4 records plus 20 bytes, so its save file is 4 × 1449 = 5796 bytes.
            QCOMPARE(b.size(), counts[level - 1] * 1449);  // a partial collection record gets no slot
            // New slots are all zero; Hard keeps its 'x' bytes, cut to its three whole records.
            QCOMPARE(b.count(level == 3 ? 'x' : '\0'), b.size());
        }
    }

    void firstRunFailsOnEmptyCollection() {
        for (int level = 1; level <= 8; ++level) writeFile(data_ + collectionFileName(level), collection(level, 2));
        writeFile(data_ + "Sudoku_Outlaw.sds", QByteArray(100, '\1'));  // shorter than one record

        QVERIFY(!createSaveFiles(data_));
        const auto msgs = ui_.messages();
        // The first message is the first-run notice; the second reports the failure.
        QCOMPARE(msgs.size(), size_t(2));
        QCOMPARE(msgs[1].text, QString("Could not open source file Sudoku_Outlaw.sds"));
        QCOMPARE(msgs[1].title, QString("Logfile creation failure"));
        QCOMPARE(msgs[1].buttons, MsgButtons::Ok);
        // The eight levels before Outlaw were still made, two slots each.
        for (int level = 1; level <= 8; ++level) QCOMPARE(QFileInfo(data_ + saveFileName(level)).size(), 2 * 1449);
        QVERIFY(!QFile::exists(data_ + "Sudoku_Outlaw.sdl"));
    }

    void firstRunStopsAtFirstMissingCollection() {
        for (int level = 1; level <= 9; ++level)
            if (level != 4) writeFile(data_ + collectionFileName(level), collection(level, 1));
        QVERIFY(!createSaveFiles(data_));
        QCOMPARE(ui_.messages().back().text, QString("Could not open source file Sudoku_Crazy.sds"));
        // Levels before Crazy were made; the run stops at the first missing collection.
        QVERIFY(QFile::exists(data_ + "Sudoku_Hard.sdl"));
        QVERIFY(!QFile::exists(data_ + "Sudoku_Insane.sdl"));  // later levels are not processed
    }

    void firstRunWriteFailure() {
        for (int level = 1; level <= 9; ++level) writeFile(data_ + collectionFileName(level), collection(level, 1));
        // A folder under the save file's name makes its write fail.
        QVERIFY(QDir().mkpath(data_ + "Sudoku_Medium.sdl"));  // a folder where the save file belongs
        QVERIFY(!createSaveFiles(data_));
        const auto msgs = ui_.messages();
        QCOMPARE(msgs.back().text, QString("Error while processing file Sudoku_Medium.sdl"));
        QCOMPARE(msgs.back().title, QString("Log creation failure"));
        // Easy, made before Medium, is complete; Hard, after it, is never made.
        QCOMPARE(QFileInfo(data_ + "Sudoku_Easy.sdl").size(), 1449);
        QVERIFY(!QFile::exists(data_ + "Sudoku_Hard.sdl"));
    }
};

// No widgets are needed, so the test runs with a GUI-less application.
QTEST_GUILESS_MAIN(TestDataFiles)
#include "test_data_files.moc"
