#pragma once
// A run of the real main window against folders of its own: an application folder
// with small level collections, a data base folder (the window makes "KVRSud2" in
// it), a settings file, a scripted UiServices and a sound player whose readiness the
// test chooses. Nothing touches the user's own data or settings.
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <array>
#include <memory>
#include <vector>

#include "checker/checker_window.h"
#include "core/records.h"
#include "file_size_limit.h"
#include "game/data_files.h"
#include "game/main_window.h"
#include "platform/scripted_ui.h"
#include "platform/sound.h"

namespace kvrtest {

using namespace kvr;

// A sound output that is there or not; it loads every file and remembers what played
// (handles are slots) when given a list.
class FakeSound : public SoundBackend {
public:
    explicit FakeSound(bool ready, std::vector<int>* played = nullptr) : ready_(ready), played_(played) {}
    bool ready() override { return ready_; }
    int load(const QString&) override { return loaded_++; }
    void play(int handle) override {
        if (played_) played_->push_back(handle);
    }

private:
    bool ready_;
    std::vector<int>* played_;
    int loaded_ = 0;
};

// A sound output that is there and remembers the slots it played (handles are slots).
class RecordingSound : public SoundBackend {
public:
    explicit RecordingSound(std::vector<int>& played) : played_(played) {}
    bool ready() override { return true; }
    int load(const QString&) override { return loaded_++; }
    void play(int handle) override { played_.push_back(handle); }

private:
    std::vector<int>& played_;
    int loaded_ = 0;
};

// Keeps HOME and the XDG folders away from the user's own for the whole test program.
inline void isolateUserFolders(const QString& root) {
    for (const char* var : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        const QString dir = root + "/" + var;
        QDir().mkpath(dir);
        qputenv(var, dir.toLocal8Bit());
    }
}

// The first `n` puzzles of the shared test data as level collection records.
inline QByteArray collectionBytes(int n, int offset) {
    QFile f(KVR_DATA_DIR "/random-2000.txt");
    if (!f.open(QIODevice::ReadOnly)) qFatal("test data missing");
    QByteArray out;
    int line = 0;
    while (!f.atEnd() && out.size() < n * PuzzleRecord::kSize) {
        const QByteArray l = f.readLine().trimmed();
        if (l.size() < 163 || line++ < offset) continue;
        PuzzleRecord r;
        for (int c = 0; c < 81; ++c) {
            r.Givens[size_t(c)] = l[c] == '.' ? 0 : uint8_t(l[c] - '0');
            r.Solution[size_t(c)] = uint8_t(l[82 + c] - '0');
        }
        const auto bytes = r.encode();
        out.append(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    }
    return out;
}

inline QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opens sudoku `number` of the current level with Sudoku > Open.
inline void openSudoku(MainWindow& w, ScriptedUi& ui, int number) {
    ui.inputs.push_back(QString::number(number));
    w.mnuSudokuOpen_Click();
    QCOMPARE(w.game().SudokuNumber, number);
}

// The player's moves on the board model: first wrong candidates are discarded, then
// solution digits placed, until `moves` more steps stand in the move history.
inline void makeMoves(MainWindow& w, int moves) {
    MainBoard& b = w.board();
    const auto& solution = w.game().puzzle.Solution;
    const int target = b.history.StepNumber + moves;
    for (int c = 0; c < 81 && b.history.StepNumber < target; ++c)
        for (int d = 1; d <= 9 && b.history.StepNumber < target; ++d)
            if (d != solution[size_t(c)] && b.hasCandidate(d, c)) b.removeCandidate(d, c);
    for (int c = 0; c < 81 && b.history.StepNumber < target; ++c)
        if (b.CellValues[size_t(c)] == 0) b.placeDigitRecorded(solution[size_t(c)], c);
    QCOMPARE(b.history.StepNumber, target);
}

inline void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

struct Run {
    QTemporaryDir root;
    QString appPath, dataBase, dataPath, settingsFile;
    ScriptedUi ui;
    bool soundReady = false;
    std::vector<int> soundsPlayed;  // what the sound output played, whether ready or not
    std::unique_ptr<MainWindow> window;

    Run() {
        appPath = root.path() + "/app/";
        dataBase = root.path() + "/data";
        dataPath = dataBase + "/KVRSud2/";
        settingsFile = root.path() + "/KVRSud2.ini";
        QDir().mkpath(appPath);
        // Level L ships L + 1 sudokus, so that every level's save file has its own size.
        for (int level = 1; level <= 9; ++level)
            writeAll(appPath + collectionFileName(level), collectionBytes(level + 1, level * 10));
        setUi(&ui);
    }
    ~Run() {
        window.reset();
        setUi(nullptr);
    }
    static int records(int level) { return level + 1; }

    // One start of the program: a new main window and its start-up.
    bool start() {
        window.reset();
        setSounds(std::make_unique<SoundPlayer>(std::make_unique<FakeSound>(soundReady, &soundsPlayed)));
        ui.clear();
        window = std::make_unique<MainWindow>(ui, StartupLocations{appPath, dataBase, settingsFile});
        return window->Form_Load();
    }
    MainWindow& w() { return *window; }

    QString stored(const QString& key) const {
        QSettings s(settingsFile, QSettings::IniFormat);
        return s.value(key).toString();
    }
    void store(const QString& key, const QString& value) const {
        QSettings s(settingsFile, QSettings::IniFormat);
        s.setValue(key, value);
    }
    QStringList messageTexts() const {
        QStringList out;
        for (const auto& c : ui.messages()) out << c.text + " | " + c.title;
        return out;
    }
};

// Gives sudoku `number` of the level's collection in the data folder a time to beat.
inline void setTimeToBeat(const Run& r, int level, int number, int minutes, int seconds) {
    const PuzzleFile file((r.dataPath + collectionFileName(level)).toStdString());
    PuzzleRecord p;
    QVERIFY(file.read(number, p));
    p.BestMinutes = minutes;
    p.BestSeconds = seconds;
    QVERIFY(file.overwrite(number, p));
}

// Writes the level's record of the level log in the data folder.
inline void writeLevelRecord(const Run& r, int level, const LevelRecord& record) {
    QVERIFY(LevelLogFile((r.dataPath + files::kLevelLog).toStdString()).write(level, record));
}

// Ships Kamikaze (7 sudokus) with record 7 a copy of record 2; before the first start.
inline void shipKamikazeWithADuplicate(Run& r) {
    const QString shipped = r.appPath + collectionFileName(6);
    QByteArray kamikaze = readAll(shipped);
    QCOMPARE(kamikaze.size(), 7 * PuzzleRecord::kSize);
    kamikaze.replace(6 * PuzzleRecord::kSize, PuzzleRecord::kSize, kamikaze.mid(PuzzleRecord::kSize, PuzzleRecord::kSize));
    writeAll(shipped, kamikaze);
}

// Sudoku > Check and Import, then Kamikaze's Remove Duplicates and Close: record 2 goes,
// the copy that stays is number 6, and the records after 2 move up one.
inline void removeKamikazeDuplicates(Run& r) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* checker = qobject_cast<CheckerWindow*>(QApplication::activeModalWidget());
        QVERIFY(checker);
        ran = true;
        r.ui.inputs = {"1"};
        checker->findChild<QPushButton*>("Command1(6)")->click();
        checker->findChild<QPushButton*>("CommandRemoveDuplicates")->click();
        checker->findChild<QPushButton*>("CommandClose")->click();
    });
    r.w().action("mnuSudokuCheck")->trigger();
    QVERIFY(ran);
}

// The ways out that ask before quitting, as a table's columns: Exit or the window's close,
// and the answer to "quit anyway" after a failed write on the way.
inline void wayOutRows() {
    QTest::addColumn<bool>("byExit");
    QTest::addColumn<bool>("quitAnyway");
    QTest::newRow("Exit, stay") << true << false;
    QTest::newRow("Exit, quit anyway") << true << true;
    QTest::newRow("closing, stay") << false << false;
    QTest::newRow("closing, quit anyway") << false << true;
}
inline void leaveBy(MainWindow& w, bool byExit) {
    if (byExit)
        w.action("mnuSudokuExit")->trigger();
    else
        w.close();
}

}  // namespace kvrtest
