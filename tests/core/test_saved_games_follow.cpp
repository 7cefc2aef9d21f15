// A saved game belongs to its sudoku and goes where it goes: to the copy that stays when
// Remove Duplicates drops its record, to the sudoku's new level when Check or Check All
// moves it; the level log's game to continue follows it there.
#include <map>
#include <set>

#include "checker_fixture.h"

using namespace kvr;
using namespace kvrtest;

namespace {

// A saved game that names its sudoku (its cell values are the sudoku's givens) and carries a tag.
ProgressRecord gameOf(const PuzzleRecord& r, int tag) {
    ProgressRecord p;
    p.CellValues = r.Givens;
    p.SavedMinutes = tag;
    return p;
}

std::vector<PuzzleRecord> distinct(size_t n, size_t from = 0) {
    const auto lines = readPuzzles("random-2000.txt");
    std::vector<PuzzleRecord> out;
    for (size_t i = 0; i < n; ++i) out.push_back(recordOf(lines[from + i]));
    return out;
}

struct Pool {
    std::map<int, std::vector<PuzzleRecord>> byLevel;  // the opening ladder's rating, 0 = unsolved
    Pool() {
        const TechniqueSettings t = openingOnly();
        const auto lines = readPuzzles("random-2000.txt");
        for (size_t i = 0; i < 200; ++i) {
            PuzzleRecord r = recordOf(lines[i]);
            byLevel[checkerRating(r, t)].push_back(r);
        }
        for (const auto& h : readPuzzles("hardest.txt")) {
            PuzzleRecord r = recordOf(h);
            if (checkerRating(r, t) == 0) byLevel[0].push_back(r);
        }
    }
    const PuzzleRecord& at(int level, size_t k) const { return byLevel.at(level).at(k); }
    // The level after Easy with the most puzzles.
    int busiest() const {
        int best = 2;
        for (const auto& [l, v] : byLevel)
            if (l >= 2 && l <= 8 && v.size() > byLevel.at(best).size()) best = l;
        return best;
    }
};
const Pool& pool() {
    static const Pool p;
    return p;
}

struct SavedGames : CheckerFixture {
    SavedGames() { techniques = openingOnly(); }

    ProgressFile saves(int level) const { return ProgressFile(dir.path / files::saveName(level)); }
    LevelLogFile logFile() const { return LevelLogFile(dir.path / files::kLevelLog); }
    // A level's sudokus with their saved games: tag t > 0 for a game tagged t, 0 for none.
    void writeLevel(int level, const std::vector<PuzzleRecord>& records, const std::vector<int>& tags) const {
        CheckerFixture::writeLevel(level, records);
        std::vector<ProgressRecord> slots;
        for (size_t n = 0; n < tags.size(); ++n)
            slots.push_back(tags[n] ? gameOf(records[n], tags[n]) : ProgressRecord{});
        ASSERT_TRUE(rebuildRecords<ProgressRecord>(dir.path / files::saveName(level), slots));
    }
    void writeLog(int level, int lastNumber, int savedFlag) const {
        LevelRecord lr;
        lr.LastNumber = lastNumber;
        lr.SavedFlag = savedFlag;
        lr.SolveCount = level;
        ASSERT_TRUE(logFile().write(level, lr));
    }
    void logEveryLevel() const {
        for (int lv = 1; lv <= 9; ++lv) writeLog(lv, 1, 0);
    }
    LevelRecord log(int level) const {
        LevelRecord lr;
        EXPECT_TRUE(logFile().read(level, lr));
        return lr;
    }
    // The tag of each record's saved game (0 = none), checking that every game lies beside its
    // own sudoku.
    std::vector<int> tags(int level) const {
        const auto puzzles = records(level);
        std::vector<ProgressRecord> slots;
        saves(level).readAll(slots);
        std::vector<int> out;
        for (size_t n = 0; n < puzzles.size(); ++n) {
            const ProgressRecord s = n < slots.size() ? slots[n] : ProgressRecord{};
            if (!s.empty()) {
                EXPECT_EQ(s.CellValues, puzzles[n].Givens) << "level " << level << " slot " << n + 1;
            }
            out.push_back(s.SavedMinutes);
        }
        return out;
    }
    // Every saved game of the folder: its sudoku's givens and its tag.
    std::multiset<std::pair<std::array<uint8_t, 81>, int>> everyGame() const {
        std::multiset<std::pair<std::array<uint8_t, 81>, int>> out;
        for (int lv = 1; lv <= 9; ++lv) {
            const auto puzzles = records(lv);
            const auto t = tags(lv);
            for (size_t n = 0; n < t.size(); ++n)
                if (t[n]) out.insert({puzzles[n].Givens, t[n]});
        }
        return out;
    }
};

}  // namespace

// Kamikaze holds three groups of equal sudokus: 3, 6, 10 (the level's game to continue is
// record 3's, record 6 has a later-numbered game), 4, 5, 11 (two games, 11 none) and 2, 8
// (8 has its own game). The copies that stay are 10, 11 and 8.
TEST_F(SavedGames, RemoveDuplicatesHandsTheSavedGamesToTheCopyThatStays) {
    auto all = distinct(12);
    for (int n : {3, 6}) all[size_t(n - 1)].Givens = all[9].Givens;
    for (int n : {4, 5}) all[size_t(n - 1)].Givens = all[10].Givens;
    all[1].Givens = all[7].Givens;
    writeLevel(6, all, {0, 2, 3, 4, 5, 6, 0, 8, 0, 0, 0, 12});
    logEveryLevel();
    writeLog(6, 3, -1);
    open(6, 1);
    model.removeDuplicates();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"5 duplicate sudokus removed. | Sudoku scan report"});
    // Kept: 1 7 8 9 10 11 12.
    ASSERT_EQ(records(6).size(), 7u);
    EXPECT_EQ(tags(6), (std::vector<int>{0, 0, 8, 0, 3, 5, 12}));
    // The game to continue is the same saved game, beside the copy that stays.
    EXPECT_EQ(log(6).LastNumber, 5);
    EXPECT_EQ(log(6).SavedFlag, -1);
    EXPECT_EQ(log(6).SolveCount, 6);
    EXPECT_EQ(log(5).LastNumber, 1);

    // The main window follows a dropped copy to the copy that stays.
    struct Case {
        int number, expected;
        bool kept;
    };
    for (const Case& k : {Case{3, 5, true}, Case{6, 5, true}, Case{4, 6, true}, Case{2, 3, true}, Case{7, 2, true},
                          Case{12, 7, true}, Case{1, 1, true}}) {
        bool kept = !k.kept;
        EXPECT_EQ(model.followRecord(6, k.number, kept), k.expected) << k.number;
        EXPECT_EQ(kept, k.kept) << k.number;
    }
}

// The copy that stays lies beyond the end of a short save file; the level log names a
// dropped copy without a saved game waiting: it names the copy that stays all the same.
TEST_F(SavedGames, RemoveDuplicatesLengthensAShortSaveFileForTheGame) {
    auto all = distinct(4, 100);
    all[3].Givens = all[0].Givens;
    writeLevel(2, all, {7});
    logEveryLevel();
    writeLog(2, 1, 0);
    open(2, 1);
    model.removeDuplicates();
    ASSERT_EQ(records(2).size(), 3u);
    EXPECT_EQ(tags(2), (std::vector<int>{0, 0, 7}));
    EXPECT_EQ(log(2).LastNumber, 3);
    EXPECT_EQ(log(2).SavedFlag, 0);
}

// A level log that names a copy that goes without the saved flag names no game to continue:
// the copy that stays takes the highest-numbered copy's game, as with no mark at all. Extreme
// holds copies 2, 4, 6 and 8 of one sudoku (8 stays, without a game); the log names 4, which
// holds a game of its own or none, and 2 and 6 hold games.
TEST_F(SavedGames, RemoveDuplicatesWithoutTheSavedFlagHandsOnTheHighestNumberedGame) {
    struct Case {
        const char* name;
        int namedTag;  // the named copy's game, 0 for none
    };
    for (const Case& k : {Case{"the named copy holds a game", 4}, Case{"the named copy holds none", 0}}) {
        SCOPED_TRACE(k.name);
        for (const auto& e : fs::directory_iterator(dir.path)) fs::remove_all(e.path());
        auto all = distinct(9, 20);
        for (int n : {2, 4, 6}) all[size_t(n - 1)].Givens = all[7].Givens;
        writeLevel(7, all, {1, 2, 3, k.namedTag, 5, 6, 0, 0, 9});
        logEveryLevel();
        writeLog(7, 4, 0);
        open(7, 1);
        model.removeDuplicates();
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"3 duplicate sudokus removed. | Sudoku scan report"});
        // Kept: 1 3 5 7 8 9.
        ASSERT_EQ(records(7).size(), 6u);
        EXPECT_EQ(tags(7), (std::vector<int>{1, 3, 5, 0, 6, 9}));
        EXPECT_EQ(log(7).LastNumber, 5);
        EXPECT_EQ(log(7).SavedFlag, 0);
    }
}

// Check moves a sudoku with its saved game. When it was its level's game to continue, the
// new level continues it unless a game waits there already; the old level lets go of it.
TEST_F(SavedGames, CheckTakesTheSavedGameToTheNewLevel) {
    const int L = pool().busiest();
    const PuzzleRecord easy = pool().at(1, 0);
    const std::vector<PuzzleRecord> level = {pool().at(L, 0), easy, pool().at(L, 1)};
    struct Case {
        const char* name;
        int continued;         // the level's game to continue, 0 for none
        bool easyHasSaveFile;  // Easy's save file exists (one slot, shorter than the collection)
        bool easyWaits;        // a game of Easy waits to be continued
        int easyLast;          // Easy's log afterwards
        int easyFlag;
        int levelLast;  // the level's log afterwards
        int levelFlag;
    };
    const Case cases[] = {
        {"the game to continue, Easy without a save file", 2, false, false, 3, -1, 1, 0},
        {"the game to continue, a game waits in Easy", 2, true, true, 1, -1, 1, 0},
        {"the game to continue, Easy's save file short", 2, true, false, 3, -1, 1, 0},
        {"another game continues", 3, true, false, 1, 0, 2, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        for (const auto& e : fs::directory_iterator(dir.path)) fs::remove_all(e.path());
        writeLevel(L, level, {0, 5, 9});
        CheckerFixture::writeLevel(1, {pool().at(1, 1), pool().at(1, 2)});
        if (k.easyHasSaveFile) {
            ASSERT_TRUE(saves(1).write(1, gameOf(pool().at(1, 1), 4)));
        }
        logEveryLevel();
        if (k.continued) writeLog(L, k.continued, -1);
        if (k.easyWaits) writeLog(1, 1, -1);
        open(L, 2);
        model.checkOne();
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Sudoku solved and rated as Easy | Sudoku solved"});
        ASSERT_EQ(records(1).size(), 3u);
        EXPECT_EQ(records(1)[2].Givens, easy.Givens);
        EXPECT_EQ(tags(1), (std::vector<int>{k.easyHasSaveFile ? 4 : 0, 0, 5}));
        EXPECT_EQ(tags(L), (std::vector<int>{0, 9}));
        EXPECT_EQ(log(1).LastNumber, k.easyLast);
        EXPECT_EQ(log(1).SavedFlag, k.easyFlag);
        EXPECT_EQ(log(1).SolveCount, 1);
        EXPECT_EQ(log(L).LastNumber, k.levelLast);
        EXPECT_EQ(log(L).SavedFlag, k.levelFlag);
    }
}

// A sudoku without a saved game starts with none in its new level, even where a stale slot
// lies at its new number.
TEST_F(SavedGames, CheckClearsAStaleSlotForASudokuWithoutAGame) {
    const int L = pool().busiest();
    writeLevel(L, {pool().at(L, 0), pool().at(1, 0)}, {3, 0});
    CheckerFixture::writeLevel(1, {pool().at(1, 1)});
    ASSERT_TRUE(saves(1).write(2, gameOf(pool().at(1, 5), 8)));  // slot 2, no sudoku 2 yet
    logEveryLevel();
    open(L, 2);
    model.checkOne();
    EXPECT_EQ(tags(1), (std::vector<int>{0, 0}));
    EXPECT_EQ(tags(L), (std::vector<int>{3}));
}

// Check All moves sudokus to Easy (a game waits there) and to Outlaw (none waits): every
// saved game goes along, and the level's game to continue becomes Outlaw's.
TEST_F(SavedGames, CheckAllTakesEverySavedGameAlong) {
    const int L = pool().busiest();
    const auto& p = pool();
    const std::vector<PuzzleRecord> level = {p.at(L, 0), p.at(1, 0), p.at(0, 0), p.at(L, 1),
                                             p.at(1, 1), p.at(0, 1), p.at(1, 2)};
    writeLevel(L, level, {0, 2, 3, 4, 0, 6, 7});
    writeLevel(1, {p.at(1, 3)}, {1});
    writeLevel(9, {p.at(0, 2)}, {0});
    logEveryLevel();
    writeLog(L, 3, -1);
    writeLog(1, 1, -1);
    const auto before = everyGame();
    open(L, 1);
    model.checkAll();
    EXPECT_EQ(everyGame(), before);
    EXPECT_EQ(records(L).size(), 2u);
    EXPECT_EQ(tags(L), (std::vector<int>{0, 4}));
    EXPECT_EQ(tags(1), (std::vector<int>{1, 2, 0, 7}));
    EXPECT_EQ(tags(9), (std::vector<int>{0, 3, 6}));
    EXPECT_EQ(log(9).LastNumber, 2);
    EXPECT_EQ(log(9).SavedFlag, -1);
    EXPECT_EQ(log(1).LastNumber, 1);
    EXPECT_EQ(log(1).SavedFlag, -1);
    EXPECT_EQ(log(L).SavedFlag, 0);
    EXPECT_EQ(log(L).LastNumber, 1);
}

// The level log reaches only as far as the highest level a game was ever saved on. When Check
// or Check All moves the level's game to continue to a level beyond its end (here Outlaw, the
// log holding records up to the sudoku's own level), the log is lengthened with empty records
// and names the game there; the records before stay as they were. No log at all means no game
// to continue: none is made.
TEST_F(SavedGames, TheGameToContinueGoesToALevelTheLogDoesNotReachYet) {
    const int L = pool().busiest();
    const auto& p = pool();
    // Record 2 (unsolved) is the game to continue and goes to Outlaw, record 3 (Easy) goes
    // with its game to Easy under Check All.
    const std::vector<PuzzleRecord> level = {p.at(L, 0), p.at(0, 0), p.at(1, 0), p.at(L, 1)};
    enum class Log { UpToTheLevel, CutOffAfterTheLevel, None };
    struct Case {
        const char* name;
        bool all;  // Check All, otherwise Check of record 2
        Log log;
    };
    const Case cases[] = {
        {"Check, the log up to the level", false, Log::UpToTheLevel},
        {"Check All, the log up to the level", true, Log::UpToTheLevel},
        {"Check, a cut-off record after the level", false, Log::CutOffAfterTheLevel},
        {"Check All, no log", true, Log::None},
    };
    const fs::path logPath = dir.path / files::kLevelLog;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        for (const auto& e : fs::directory_iterator(dir.path)) fs::remove_all(e.path());
        writeLevel(L, level, {0, 5, 6, 9});
        CheckerFixture::writeLevel(9, {p.at(0, 1)});  // no save file
        if (k.log != Log::None) {
            for (int lv = 1; lv <= L; ++lv) writeLog(lv, 1, 0);
            writeLog(L, 2, -1);
            if (k.log == Log::CutOffAfterTheLevel) std::ofstream(logPath, std::ios::app | std::ios::binary) << "cut off";
        }
        const std::vector<uint8_t> logBefore = fileBytes(logPath);
        const auto before = everyGame();
        open(L, 2);
        if (k.all)
            model.checkAll();
        else
            model.checkOne();
        EXPECT_EQ(everyGame(), before);
        EXPECT_EQ(tags(9), (std::vector<int>{0, 5}));
        EXPECT_EQ(tags(L), (k.all ? std::vector<int>{0, 9} : std::vector<int>{0, 6, 9}));
        if (k.log == Log::None) {
            EXPECT_FALSE(fs::exists(logPath));
            continue;
        }
        ASSERT_EQ(fs::file_size(logPath), 9u * LevelRecord::kSize);
        const std::vector<uint8_t> logAfter = fileBytes(logPath);
        // Levels before the sudoku's own are untouched.
        const size_t kept = size_t(L - 1) * LevelRecord::kSize;
        EXPECT_TRUE(std::equal(logBefore.begin(), logBefore.begin() + long(kept), logAfter.begin()));
        EXPECT_EQ(log(L).LastNumber, 1);
        EXPECT_EQ(log(L).SavedFlag, 0);
        EXPECT_EQ(log(L).SolveCount, L);
        for (int lv = L + 1; lv <= 8; ++lv) EXPECT_EQ(log(lv), LevelRecord{}) << "level " << lv;
        LevelRecord outlaw;
        outlaw.LastNumber = 2;
        outlaw.SavedFlag = -1;
        EXPECT_EQ(log(9), outlaw);
    }
}

// A sudoku without a saved game (its slot all zero, or no save file in its level) takes none
// along. Check or Check All moves it to Outlaw or Easy, neither with a save file: none is made
// there, and the level log names no game to continue there, even where the sudoku's own level
// marks it as its game to continue (a mark without a game) and the log does not reach the new
// level yet. The old level lets go of the mark; every other record of the log stays as it was.
TEST_F(SavedGames, ASudokuWithoutAGameMakesNoSaveFileWhereItGoes) {
    const int L = pool().busiest();
    const auto& p = pool();
    struct Case {
        const char* name;
        bool all;            // Check All, otherwise Check of record 3
        int target;          // where record 3 goes: 9 or 1
        bool saveFile;       // L has a save file, slot 3 all zero
        bool logEveryLevel;  // otherwise the log reaches only up to L
    };
    const Case cases[] = {
        {"Check to Outlaw, the log up to the level", false, 9, true, false},
        {"Check to Outlaw, the log of every level", false, 9, true, true},
        {"Check All to Outlaw, the log up to the level", true, 9, true, false},
        {"Check to Easy", false, 1, true, true},
        {"Check to Easy, no save file in the level", false, 1, false, true},
        {"Check All to Outlaw, no save file in the level", true, 9, false, false},
    };
    const fs::path logPath = dir.path / files::kLevelLog;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        for (const auto& e : fs::directory_iterator(dir.path)) fs::remove_all(e.path());
        const PuzzleRecord mover = p.at(k.target == 9 ? 0 : 1, 0);
        const std::vector<PuzzleRecord> level = {p.at(L, 0), p.at(L, 1), mover, p.at(L, 2)};
        if (k.saveFile)
            writeLevel(L, level, {2, 0, 0, 7});
        else
            CheckerFixture::writeLevel(L, level);
        CheckerFixture::writeLevel(9, {p.at(0, 1)});
        CheckerFixture::writeLevel(1, {p.at(1, 1)});
        for (int lv = 1; lv <= (k.logEveryLevel ? 9 : L); ++lv) writeLog(lv, 1, 0);
        writeLog(L, 3, -1);
        const std::vector<uint8_t> logBefore = fileBytes(logPath);
        open(L, 3);
        if (k.all)
            model.checkAll();
        else
            model.checkOne();
        ASSERT_EQ(records(k.target).size(), 2u);
        EXPECT_EQ(records(k.target)[1].Givens, mover.Givens);
        ASSERT_EQ(records(L).size(), 3u);
        EXPECT_FALSE(fs::exists(dir.path / files::saveName(k.target)));
        EXPECT_EQ(fs::exists(dir.path / files::saveName(L)), k.saveFile);
        EXPECT_EQ(tags(L), (k.saveFile ? std::vector<int>{2, 0, 7} : std::vector<int>{0, 0, 0}));

        LevelRecord own;
        own.LastNumber = 2;
        own.SolveCount = L;
        EXPECT_EQ(log(L), own);
        std::vector<uint8_t> logExpected = logBefore;
        const auto ownBytes = own.encode();
        std::copy(ownBytes.begin(), ownBytes.end(), logExpected.begin() + long(size_t(L - 1) * LevelRecord::kSize));
        const std::vector<uint8_t> logAfter = fileBytes(logPath);
        EXPECT_EQ(logAfter.size(), logExpected.size());
        EXPECT_TRUE(logAfter == logExpected) << "a record of another level changed";
    }
}

// A level log that is there but cannot be read (here a folder under its name) cannot follow
// a saved game to its sudoku's new number: every change that needs it is refused whole, with
// one message, and no file of the folder changes; the checker shows what it showed before.
// With no log at all there is no game to continue to follow, and the change is made.
TEST_F(SavedGames, AChangeThatNeedsAnUnreadableLevelLogIsRefused) {
    const int L = pool().busiest();
    const auto& p = pool();
    const auto crazy = distinct(5, 60);
    auto medium = distinct(7, 40);
    medium[1].Givens = medium[0].Givens;  // Medium 2 is a copy of Medium 1
    enum class Command { Delete, RemoveDuplicates, Check, CheckAll };
    struct Case {
        const char* name;
        Command command;
        int level, shown;  // the level and record opened
        const std::vector<PuzzleRecord>& records;
        std::vector<int> tags;  // the level's saved games
        const char* report;     // the check's own report before the refusal, or none
    };
    const std::vector<PuzzleRecord> moving = {p.at(L, 0), p.at(1, 0), p.at(L, 1)};  // 2 is Easy
    const Case cases[] = {
        {"Delete of Crazy 1, Crazy 3 saved", Command::Delete, 4, 1, crazy, {0, 0, 3, 0, 0}, nullptr},
        {"Remove Duplicates, Medium 6 saved", Command::RemoveDuplicates, 2, 1, medium, {0, 0, 0, 0, 0, 6, 0}, nullptr},
        {"Check of a saved sudoku that goes to Easy", Command::Check, L, 2, moving, {0, 5, 9},
         "Sudoku solved and rated as Easy | Sudoku solved"},
        {"Check All, a saved sudoku goes to Easy", Command::CheckAll, L, 3, moving, {0, 5, 9}, nullptr},
    };
    const fs::path logPath = dir.path / files::kLevelLog;
    const auto folder = [&] {
        std::map<std::string, std::vector<uint8_t>> out;
        for (const auto& e : fs::directory_iterator(dir.path))
            out[e.path().filename().string()] = e.is_regular_file() ? fileBytes(e.path()) : std::vector<uint8_t>{};
        return out;
    };
    const std::string refused = "The level log " + logPath.string() +
                                " cannot be read, so the saved games could not follow their sudokus. Nothing was "
                                "changed. | File Error";
    for (const bool blocked : {true, false}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.name) + (blocked ? ", the log unreadable" : ", no log"));
            for (const auto& e : fs::directory_iterator(dir.path)) fs::remove_all(e.path());
            const std::vector<PuzzleRecord>& level = k.records;
            writeLevel(k.level, level, k.tags);
            CheckerFixture::writeLevel(1, {p.at(1, 1)});
            if (blocked) fs::create_directory(logPath);
            const auto before = folder();
            const auto games = everyGame();
            open(k.level, k.shown);
            const auto enabled = model.enabled;
            const auto numbers = model.CheckNumber;
            const int count = model.CheckLevelCount;
            switch (k.command) {
            case Command::Delete: model.deleteShown(); break;
            case Command::RemoveDuplicates: model.removeDuplicates(); break;
            case Command::Check: model.checkOne(); break;
            case Command::CheckAll: model.checkAll(); break;
            }
            EXPECT_EQ(everyGame(), games);
            if (!blocked) {
                for (const auto& m : dialogs.messages()) EXPECT_EQ(m.find("File Error"), std::string::npos) << m;
                EXPECT_EQ(records(k.level).size(), level.size() - 1);
                EXPECT_FALSE(fs::exists(logPath));
                continue;
            }
            std::vector<std::string> messages;
            if (k.report) messages.push_back(k.report);
            messages.push_back(refused);
            EXPECT_EQ(dialogs.messages(), messages);
            EXPECT_TRUE(folder() == before) << "a file of the data folder changed";
            EXPECT_EQ(model.CheckLevel, k.level);
            EXPECT_EQ(model.CheckLevelCount, count);
            EXPECT_EQ(model.CheckNumber, numbers);
            EXPECT_EQ(model.enabled, enabled);
            EXPECT_EQ(model.caption, "KVR Sudoku files - " + files::levelName(k.level) + " - " + std::to_string(k.shown));
            // The main window follows its sudokus through nothing.
            bool kept = false;
            EXPECT_EQ(model.followRecord(k.level, count, kept), count);
            EXPECT_TRUE(kept);
        }
    }
}
