// The change of several level files at once (FileChange) where it could lose the player's data:
// a save file that is there but cannot be read, a new change while an earlier one is still
// unfinished, a removal that fails once the journal stands, a journal that cannot be removed at
// the end, journals that are cut short or name other files, and the order of the syncs
// and renames that makes each new file durable before it takes its place.
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include "checker/model/collection_store.h"
#include "checker_fixture.h"
#include "core/file_change.h"

using namespace kvr;
using namespace kvrtest;

namespace {

// Every entry below a folder by its relative path: a file's bytes, "<folder>", or where a
// link points.
using Tree = std::map<std::string, std::string>;

Tree tree(const fs::path& root) {
    Tree out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string name = e.path().lexically_relative(root).string();
        const auto st = e.symlink_status();
        if (fs::is_symlink(st))
            out[name] = "<link to " + fs::read_symlink(e.path()).string() + ">";
        else if (fs::is_directory(st))
            out[name] = "<folder>";
        else {
            const auto bytes = fileBytes(e.path());
            out[name] = std::string(bytes.begin(), bytes.end());
        }
    }
    return out;
}

// What differs between two trees, one line an entry; "" when nothing does.
std::string changes(const Tree& before, const Tree& now) {
    const auto show = [](const Tree& t, const std::string& name) -> std::string {
        const auto it = t.find(name);
        if (it == t.end()) return "(none)";
        const std::string& v = it->second;
        const bool text = v.size() <= 40 && std::all_of(v.begin(), v.end(), [](char c) { return c >= ' ' && c <= '~'; });
        return text ? "\"" + v + "\"" : std::to_string(v.size()) + " bytes";
    };
    std::set<std::string> names;
    for (const auto& [name, v] : before) names.insert(name);
    for (const auto& [name, v] : now) names.insert(name);
    std::string out;
    for (const auto& name : names) {
        const auto a = before.find(name), b = now.find(name);
        if (a == before.end() || b == now.end() || a->second != b->second)
            out += name + ": " + show(before, name) + " -> " + show(now, name) + "\n";
    }
    return out;
}

void put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Every test leaves the step hook as the program has it.
struct NoStepHook {
    ~NoStepHook() { FileChange::stepHook = nullptr; }
};

}  // namespace

// A save file that is there but cannot be read must stop a change of its level: the change
// would rebuild the save file from nothing and lose every saved game of the level. As root a
// file without read permission still reads, so /proc/self/mem stands in: a regular file whose
// first bytes can never be read. Delete and a filter leave every file as it was and say so.
using UnreadableSaveFile = CheckerFixture;

TEST_F(UnreadableSaveFile, DeleteAndFilterChangeNothingAndSaySo) {
    const int level = 6;
    const fs::path sdl = dir.path / files::saveName(level);
    const auto lines = readPuzzles("random-2000.txt");
    std::vector<PuzzleRecord> sudokus;
    for (size_t i = 40; i < 43; ++i) sudokus.push_back(recordOf(lines[i]));
    PuzzleRecord lopsided{};  // not point-symmetric: the symmetry filter drops it
    lopsided.Givens[3] = 5;
    sudokus.insert(sudokus.begin() + 1, lopsided);
    LevelRecord log;
    log.LastNumber = 3;
    log.SavedFlag = -1;
    const std::string failure = "The file " + (dir.path / files::collectionName(level)).string() +
                                " could not be rewritten; it is left as it was. | File Error";

    struct Case {
        const char* command;
        int shown;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"Delete", 2, [&] { model.deleteShown(); }},
        {"symmetry filter", 1, [&] { model.filter(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        writeLevel(level, sudokus);
        fs::remove(sdl);
        fs::create_symlink("/proc/self/mem", sdl);
        ASSERT_TRUE(LevelLogFile(dir.path / files::kLevelLog).write(level, log));
        std::vector<uint8_t> unread;
        ASSERT_TRUE(fs::is_regular_file(sdl));
        ASSERT_FALSE(readWholeFile(sdl, unread)) << "the stand-in can be read";
        const Tree before = tree(dir.path);
        open(level, c.shown);
        c.run();
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{failure});
        EXPECT_EQ(changes(before, tree(dir.path)), "");
        EXPECT_EQ(model.CheckLevelCount, 4);
    }
}

// A change whose journal stands but whose renames could not all be made yet must be finished
// before any other change: a new journal in its place would drop what is left of it. While
// the obstacle stands, a new change fails and leaves the journal and its temporary files as
// they are; once the obstacle is gone the earlier change is finished exactly.
TEST(FileChangeOrder, ANewChangeWaitsForTheUnfinishedOne) {
    NoStepHook noHook;
    const auto names = files::dataFileNames();
    const std::string hard = files::collectionName(3), hardSave = files::saveName(3), easy = files::collectionName(1);
    static int renames = 0;
    struct Case {
        const char* obstacle;
        bool folder;  // a folder under the save file's name; otherwise renames fail from the second on
    };
    for (const Case& c : {Case{"renames fail", false}, Case{"a folder in the way", true}}) {
        SCOPED_TRACE(c.obstacle);
        TempFolder dir;
        const fs::path& d = dir.path;
        put(d / hard, "hard 1");
        put(d / easy, "easy 1");
        put(d / files::kLevelLog, "log 1");
        if (c.folder)
            fs::create_directory(d / hardSave);
        else
            put(d / hardSave, "hard save 1");
        renames = 0;
        FileChange::stepHook = nullptr;
        if (!c.folder)
            FileChange::stepHook = [](const char* step) { return std::string(step) != "rename" || ++renames < 2; };

        FileChange earlier(d);
        earlier.replace(hard, bytesOf("hard 2"));
        earlier.replace(hardSave, bytesOf("hard save 2"));
        earlier.remove(easy);
        ASSERT_EQ(earlier.commit(names), FileChange::Result::Unfinished);
        const Tree pending = tree(d);
        ASSERT_EQ(pending.at(hard), "hard 2");
        ASSERT_EQ(pending.at("2" + hardSave), "hard save 2");
        ASSERT_EQ(pending.count(FileChange::kJournal), 1u);

        FileChange later(d);
        later.replace(hardSave, bytesOf("hard save 3"));
        later.replace(files::kLevelLog, bytesOf("log 2"));
        EXPECT_EQ(later.commit(names), FileChange::Result::Failed);
        EXPECT_EQ(later.failed(), d / FileChange::kJournal);  // the earlier change it names stands in the way
        EXPECT_EQ(changes(pending, tree(d)), "");

        FileChange::stepHook = nullptr;
        if (c.folder) fs::remove(d / hardSave);
        ASSERT_TRUE(finishPendingChange(d, names));
        EXPECT_EQ(changes({{hard, "hard 2"}, {hardSave, "hard save 2"}, {files::kLevelLog, "log 1"}}, tree(d)), "");
    }
}

// Delete of a level's only sudoku, which has a saved game and is its level's game to continue:
// one change removes the collection and rewrites the save file and the level log. A step hook
// puts a folder with a file in it in place of a file just before the change's step of that
// name, so that the real removal of that file fails.
struct LastSudokuDeleted : CheckerFixture {
    void prepare(int level) {
        const PuzzleRecord sudoku = recordOf(readPuzzles("random-2000.txt")[size_t(level) + 5]);
        writeLevel(level, {sudoku});
        ProgressRecord game;
        game.CellValues = sudoku.Givens;
        ASSERT_TRUE(ProgressFile(dir.path / files::saveName(level)).write(1, game));
        for (int lv = 1; lv <= 9; ++lv) {
            LevelRecord lr;
            lr.LastNumber = 1;
            lr.SavedFlag = lv == level ? -1 : 0;
            ASSERT_TRUE(LevelLogFile(dir.path / files::kLevelLog).write(lv, lr));
        }
    }
    // The folder as the same Delete leaves it when nothing is in its way.
    void undisturbed(int level, Tree& after) const {
        TempFolder copy;
        fs::copy(dir.path, copy.path, fs::copy_options::recursive);
        RecordingDialogs d;
        CheckerModel model(d, copy.path, techniques, nullptr);
        d.inputs.push_back("1");
        model.openLevel(level);
        model.deleteShown();
        after = tree(copy.path);
        ASSERT_EQ(after.count(files::collectionName(level)), 0u);
    }
    static inline std::string blockedStep;
    static inline fs::path blocked;
    void blockBefore(const std::string& step, const fs::path& path) {
        blockedStep = step;
        blocked = path;
        FileChange::stepHook = [](const char* s) {
            if (s == blockedStep) {
                fs::remove(blocked);
                fs::create_directory(blocked);
                put(blocked / "in the way", "x");
            }
            return true;
        };
    }
    // The Delete of `level`'s only sudoku with `path` in the way at `step`, after `after` is
    // taken from an undisturbed one: it is reported unfinished.
    void deleteBlockedBefore(int level, const std::string& step, const fs::path& path, Tree& after) {
        ASSERT_NO_FATAL_FAILURE(undisturbed(level, after));
        open(level, 1);
        blockBefore(step, path);
        model.deleteShown();
        FileChange::stepHook = nullptr;
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{unfinishedMessage()});
    }
    std::string unfinishedMessage() const {
        return "The level files in " + dir.path.string() +
               " could not all be replaced. The change is noted in Rebuild.journal there and "
               "will be finished when KVR Sudoku starts next. | File Error";
    }
};

// A removal that fails once the journal stands must stop the change where it is: going on
// would rename the new save file and level log into place and drop the journal, and the level
// would keep its old collection beside them. Here Medium's collection is the file in the way.
// The change is reported unfinished and its journal kept, the next start cannot finish it
// either while the obstacle stands, and once it is gone the change is finished exactly as an
// undisturbed Delete makes it.
using FailedRemoval = LastSudokuDeleted;

TEST_F(FailedRemoval, StopsTheChangeAndKeepsTheJournal) {
    NoStepHook noHook;
    const int level = 2;
    const fs::path sds = dir.path / files::collectionName(level);
    ASSERT_NO_FATAL_FAILURE(prepare(level));
    Tree after;
    ASSERT_NO_FATAL_FAILURE(deleteBlockedBefore(level, "remove", sds, after));
    const Tree unfinished = tree(dir.path);
    ASSERT_EQ(unfinished.count(FileChange::kJournal), 1u);

    // The next start, the obstacle still there: nothing more happens.
    EXPECT_FALSE(finishPendingChange(dir.path, files::dataFileNames()));
    EXPECT_EQ(changes(unfinished, tree(dir.path)), "");

    fs::remove_all(sds);
    ASSERT_TRUE(CollectionStore(dir.path).finishPendingChange());
    EXPECT_EQ(changes(after, tree(dir.path)), "");
}

// A journal that cannot be removed once every file is in place must leave the change reported
// unfinished as well: a journal that stays is acted on again at the next start, and its remove
// lines then delete whatever bears those names by that time (a save file the game has made
// since, say). Deleting Mayhem's only sudoku, the journal's place is taken by a folder with a
// file in it just before its removal. Every level file is then as the undisturbed Delete makes
// it; while the folder stands a further change fails and changes nothing, as it cannot put its
// own journal in place; once it is gone the next start leaves every file as it is.
using JournalNotRemoved = LastSudokuDeleted;

TEST_F(JournalNotRemoved, LeavesTheChangeUnfinished) {
    NoStepHook noHook;
    const int level = 8, other = 5;
    const fs::path journal = dir.path / FileChange::kJournal;
    ASSERT_NO_FATAL_FAILURE(prepare(level));
    writeLevel(other, {recordOf(readPuzzles("random-2000.txt")[30])});
    Tree after;
    ASSERT_NO_FATAL_FAILURE(deleteBlockedBefore(level, "remove journal", journal, after));
    EXPECT_EQ(changes(after, tree(dir.path)),
              "Rebuild.journal: (none) -> \"<folder>\"\nRebuild.journal/in the way: (none) -> \"x\"\n");

    // The next start, the folder still there, and a further change: neither touches a file.
    const Tree blockedTree = tree(dir.path);
    finishPendingChange(dir.path, files::dataFileNames());
    EXPECT_EQ(changes(blockedTree, tree(dir.path)), "");
    open(other, 1);
    model.deleteShown();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"The change could not be written to " + journal.string() +
                                                           "; every file is left as it was. | File Error"});
    EXPECT_EQ(changes(blockedTree, tree(dir.path)), "");

    fs::remove_all(journal);
    ASSERT_TRUE(CollectionStore(dir.path).finishPendingChange());
    EXPECT_EQ(changes(after, tree(dir.path)), "");
}

// Only a whole journal (its "end" line there) whose every name is a level file of the folder
// is acted on. Each journal below is not: with a temporary file beside every file it names,
// inside the folder and out of it, no file is renamed or removed. The journal goes, and with
// it the temporary files of the level files (no change was made); everything else stays byte
// for byte. Files outside the folder are named by paths into this test's own folders.
TEST(FileChangeJournal, OnlyAWholeJournalOfLevelFilesIsActedOn) {
    TempFolder root;
    const fs::path d = root.path / "data";
    const std::string header = "KVR Sudoku file change 1\n";
    const auto around = [&](const std::string& line) {
        return header + "replace Sudoku_Hard.sds\n" + line + "\nremove Sudoku_Easy.sds\nend\n";
    };
    const std::string outside = (root.path / "outside.txt").string();
    struct Case {
        const char* what;
        std::string journal;
    };
    const Case cases[] = {
        {"no end", header + "replace Sudoku_Hard.sds\nremove Sudoku_Easy.sds\n"},
        {"end cut short", header + "replace Sudoku_Hard.sds\nremove Sudoku_Easy.sds\nen"},
        {"another header", "KVR Sudoku file change 2\nreplace Sudoku_Hard.sds\nend\n"},
        {"no header", "replace Sudoku_Hard.sds\nend\n"},
        {"a file above the folder", around("replace ../x")},
        {"a file above the folder removed", around("remove ../x")},
        {"an absolute path", around("replace " + outside)},
        {"an absolute path removed", around("remove " + outside)},
        {"another file of the folder", around("replace notes.txt")},
        {"another file of the folder removed", around("remove notes.txt")},
        {"a file in a subfolder", around("replace sub/Sudoku_Hard.sds")},
        {"a level file by another path", around("replace ./Sudoku_Hard.sdl")},
        {"an unknown step", around("rename Sudoku_Hard.sdl")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(root.path)) fs::remove_all(e.path());
        fs::create_directories(d / "sub");
        for (const auto& [path, text] : std::map<fs::path, std::string>{
                 {d / "Sudoku_Hard.sds", "hard"},        {d / "2Sudoku_Hard.sds", "hard new"},
                 {d / "Sudoku_Hard.sdl", "hard save"},   {d / "2Sudoku_Hard.sdl", "hard save new"},
                 {d / "Sudoku_Easy.sds", "easy"},        {d / "notes.txt", "notes"},
                 {d / "2notes.txt", "notes new"},        {d / "sub/Sudoku_Hard.sds", "sub hard"},
                 {d / "sub/2Sudoku_Hard.sds", "sub new"}, {root.path / "x", "x"},
                 {root.path / "2x", "x new"},            {outside, "outside"},
                 {root.path / "2outside.txt", "outside new"}})
            put(path, text);
        put(d / FileChange::kJournal, c.journal);
        Tree expected = tree(root.path);
        for (const char* gone : {"data/Rebuild.journal", "data/2Sudoku_Hard.sds", "data/2Sudoku_Hard.sdl"})
            expected.erase(gone);

        EXPECT_TRUE(finishPendingChange(d, files::dataFileNames()));
        EXPECT_EQ(changes(expected, tree(root.path)), "");
    }
}

// Each new file is synced before it is renamed over its file, the journal too, and the
// folder is synced once the journal stands and again once the renames and removals are made;
// otherwise a power cut could leave a file renamed but empty, or the renames without their
// journal. A program of its own (sync_trace) makes one change of the checker - a sudoku
// removed from Crazy, Medium emptied, the level log following - and traces every fsync,
// rename and removal in order.
TEST(FileChangeSync, EachNewFileIsOnTheDiskBeforeItTakesItsPlace) {
    TempFolder data, traces;
    const fs::path d = fs::canonical(data.path);
    const fs::path trace = traces.path / "trace";
    const auto lines = readPuzzles("random-2000.txt");
    const auto level = [&](int lv, size_t count) {
        std::vector<PuzzleRecord> sudokus;
        std::vector<ProgressRecord> saves;
        for (size_t i = 0; i < count; ++i) {
            sudokus.push_back(recordOf(lines[i + size_t(lv) * 10]));
            ProgressRecord p;
            p.CellValues = sudokus.back().Givens;
            saves.push_back(p);
        }
        ASSERT_TRUE(rebuildRecords<PuzzleRecord>(d / files::collectionName(lv), sudokus));
        ASSERT_TRUE(rebuildRecords<ProgressRecord>(d / files::saveName(lv), saves));
    };
    level(4, 3);
    level(2, 1);
    LevelRecord log;
    log.LastNumber = 2;
    log.SavedFlag = -1;
    ASSERT_TRUE(LevelLogFile(d / files::kLevelLog).write(4, log));

    std::vector<std::string> args = {KVR_SYNC_TRACE, d.string(), trace.string(), "4:101", "2:0"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "sync_trace ended with " << status;
    ASSERT_EQ(PuzzleFile(d / files::collectionName(4)).count(), 2);
    ASSERT_FALSE(fs::exists(d / files::collectionName(2)));

    struct Event {
        std::string call, path, to;
    };
    std::vector<Event> events;
    {
        std::ifstream in(trace);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            Event e;
            std::getline(fields, e.call, '\t');
            std::getline(fields, e.path, '\t');
            std::getline(fields, e.to, '\t');
            events.push_back(e);
        }
    }
    const std::string folder = d.string(), journal = (d / FileChange::kJournal).string();
    const auto folderSyncedBetween = [&](size_t from, size_t to) {
        for (size_t i = from + 1; i < to; ++i)
            if (events[i].call == "fsync" && events[i].path == folder) return true;
        return false;
    };
    std::set<std::string> renamed;
    size_t journalRename = events.size(), lastChange = 0, journalRemoval = events.size();
    for (size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        if (e.call == "remove" && e.path == journal) journalRemoval = i;
        if (e.call == "remove" && e.path == (d / files::collectionName(2)).string()) lastChange = std::max(lastChange, i);
        if (e.call != "rename") continue;
        const fs::path from = e.path, to = e.to;
        EXPECT_EQ(from.parent_path(), d) << e.path;
        EXPECT_EQ(from.filename().string(), "2" + to.filename().string()) << e.path;
        // Synced since it was made: no call names it between its sync and the rename.
        bool synced = false;
        for (size_t j = i; j-- > 0 && !synced;) {
            if (events[j].call == "fsync" && events[j].path == e.path) synced = true;
            else if (events[j].path == e.path || events[j].to == e.path) break;
        }
        EXPECT_TRUE(synced) << e.path << " was renamed over its file before it was synced";
        renamed.insert(to.filename().string());
        if (e.to == journal) {
            journalRename = i;
        } else {
            EXPECT_GT(i, journalRename) << e.to << " renamed before the journal stands";
            lastChange = std::max(lastChange, i);
        }
    }
    EXPECT_EQ(renamed, (std::set<std::string>{FileChange::kJournal, files::kLevelLog, files::collectionName(4),
                                              files::saveName(4), files::saveName(2)}));
    ASSERT_LT(journalRename, events.size());
    ASSERT_LT(journalRemoval, events.size());
    size_t firstChange = events.size();
    for (size_t i = journalRename + 1; i < events.size(); ++i)
        if (events[i].call == "rename" || (events[i].call == "remove" && events[i].path != journal)) {
            firstChange = i;
            break;
        }
    EXPECT_TRUE(folderSyncedBetween(journalRename, firstChange)) << "the journal's rename is not synced";
    EXPECT_GT(journalRemoval, lastChange);
    EXPECT_TRUE(folderSyncedBetween(lastChange, journalRemoval)) << "the renames are not synced before the journal goes";
}
