// The checker's changes of the level files are all-or-nothing: a process killed at any step
// of a change (each temporary write, halfway through it, each sync, the journal, each rename
// and removal) leaves, once the next start has finished what the journal names, every
// collection, save file and level log as before the command or as after it - never a mix.
// Each command runs in a child process that ends itself at step k, for every k; the parent
// then does what the next start does and compares the whole data folder.
#include <map>
#include <optional>
#include <set>

#include <sys/wait.h>
#include <unistd.h>

#include "../ui/file_size_limit.h"
#include "checker_fixture.h"
#include "core/file_change.h"

using namespace kvr;
using namespace kvrtest;

namespace {

using Folder = std::map<std::string, std::vector<uint8_t>>;

Folder snapshot(const fs::path& dir) {
    Folder out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename() != "puzzles.txt") out[e.path().filename().string()] = fileBytes(e.path());
    return out;
}

std::string describe(const Folder& f) {
    std::string s;
    for (const auto& [name, bytes] : f) s += name + " (" + std::to_string(bytes.size()) + ") ";
    return s;
}

// A saved game that names its sudoku: its cell values are the sudoku's givens, so a slot
// beside another sudoku shows at once.
ProgressRecord savedGameOf(const PuzzleRecord& r, int minutes) {
    ProgressRecord p;
    p.CellValues = r.Givens;
    p.SavedMinutes = minutes;
    return p;
}

// Every saved game lies beside its own sudoku, and each level log's saved game exists.
void expectSavedGamesBesideTheirSudokus(const fs::path& dir, const std::string& when) {
    for (int level = 1; level <= 9; ++level) {
        std::vector<PuzzleRecord> puzzles;
        std::vector<ProgressRecord> saves;
        PuzzleFile(dir / files::collectionName(level)).readAll(puzzles);
        ProgressFile(dir / files::saveName(level)).readAll(saves);
        for (size_t n = 0; n < std::min(puzzles.size(), saves.size()); ++n)
            if (!saves[n].empty()) {
                EXPECT_EQ(saves[n].CellValues, puzzles[n].Givens) << when << " level " << level << " slot " << n + 1;
            }
        LevelRecord lr;
        if (LevelLogFile(dir / files::kLevelLog).read(level, lr) && lr.SavedFlag == -1) {
            ASSERT_GE(lr.LastNumber, 1) << when;
            ASSERT_LE(size_t(lr.LastNumber), std::min(puzzles.size(), saves.size())) << when << " level " << level;
            EXPECT_FALSE(saves[size_t(lr.LastNumber - 1)].empty()) << when << " level " << level;
        }
    }
}

// The saved games of the folder, each with its sudoku's givens (its cell values) and its tag;
// `continued` only those a level log names as its game to continue.
using Games = std::multiset<std::pair<std::array<uint8_t, 81>, int>>;
Games savedGames(const fs::path& dir, bool continued = false) {
    Games out;
    const LevelLogFile log(dir / files::kLevelLog);
    for (int level = 1; level <= 9; ++level) {
        std::vector<ProgressRecord> saves;
        ProgressFile(dir / files::saveName(level)).readAll(saves);
        LevelRecord lr;
        const bool logged = log.read(level, lr) && lr.SavedFlag == -1;
        for (size_t n = 0; n < saves.size(); ++n)
            if (!saves[n].empty() && (!continued || (logged && size_t(lr.LastNumber) == n + 1)))
                out.insert({saves[n].CellValues, saves[n].SavedMinutes});
    }
    return out;
}

bool sudokuStays(const fs::path& dir, const std::array<uint8_t, 81>& givens) {
    for (int level = 1; level <= 9; ++level) {
        std::vector<PuzzleRecord> puzzles;
        PuzzleFile(dir / files::collectionName(level)).readAll(puzzles);
        for (const auto& p : puzzles)
            if (p.Givens == givens) return true;
    }
    return false;
}

// Every saved game whose sudoku is still in the folder went where its sudoku went, and so
// did the games to continue (no level here has another game waiting).
void expectNoSavedGameLost(const Games& games, const Games& continued, const fs::path& dir, const std::string& when) {
    const Games now = savedGames(dir), nowContinued = savedGames(dir, true);
    for (const auto& g : games) {
        if (sudokuStays(dir, g.first)) {
            EXPECT_TRUE(now.count(g)) << when << ": the saved game " << g.second << " is lost";
        }
    }
    for (const auto& g : continued) {
        if (sudokuStays(dir, g.first)) {
            EXPECT_TRUE(nowContinued.count(g)) << when << ": the game to continue " << g.second << " is no longer named";
        }
    }
}

struct Pool {
    std::map<int, std::vector<PuzzleRecord>> byLevel;  // by the opening ladder's rating, 0 = unsolved
    Pool() {
        const TechniqueSettings t = openingOnly();
        const auto lines = readPuzzles("random-2000.txt");
        for (size_t i = 0; i < 300; ++i) {
            PuzzleRecord r = recordOf(lines[i]);
            r.Solution = lines[i].solution;
            r.BestMinutes = int(i % 50);
            byLevel[checkerRating(r, t)].push_back(r);
        }
        for (const auto& h : readPuzzles("hardest.txt")) {
            PuzzleRecord r = recordOf(h);
            r.Solution = h.solution;
            if (checkerRating(r, t) == 0) byLevel[0].push_back(r);
        }
    }
};
const Pool& pool() {
    static const Pool p;
    return p;
}

// The level the tests work on: the one after Easy with the most sudokus.
int mainLevel() {
    int best = 2;
    for (const auto& [l, v] : pool().byLevel)
        if (l >= 2 && l <= 8 && v.size() > pool().byLevel.at(best).size()) best = l;
    return best;
}

// A checker as the program has it: a fresh model over the data folder.
struct Session {
    RecordingDialogs dialogs;
    TechniqueSettings techniques = openingOnly();
    CheckerModel model;
    explicit Session(const fs::path& dir) : model(dialogs, dir, techniques, nullptr) {}
    void open(int level, int n) {
        dialogs.inputs.push_back(std::to_string(n));
        model.openLevel(level);
        dialogs.calls.clear();
    }
};

struct Command {
    const char* name;
    std::function<void(Session&, const fs::path&)> prepare;  // a level shown, a foreign file opened
    std::function<void(Session&)> run;
    int continued = 15;  // the main level's game to continue (record number)
    int logged = 9;      // the level log holds the records of levels 1 to `logged`
};

std::vector<Command> commands() {
    const int L = mainLevel();
    const auto show = [L](int n) { return [L, n](Session& s, const fs::path&) { s.open(L, n); }; };
    return {
        {"Delete", show(3), [](Session& s) { s.model.deleteShown(); }},
        {"Check (moves the record and the game to continue)", show(1), [](Session& s) { s.model.checkOne(); }, 1},
        {"filter at most 28 givens", show(2), [](Session& s) { s.model.filter(5); }},
        {"Remove Duplicates (the dropped copy's game)", show(2), [](Session& s) { s.model.removeDuplicates(); }, 2},
        {"Check All (moves saved games and the game to continue)", show(16), [](Session& s) { s.model.checkAll(); }, 3},
        {"Check into a level the level log does not reach", show(3), [](Session& s) { s.model.checkOne(); }, 3, L},
        {"Check All, the level log reaching the main level only", show(16), [](Session& s) { s.model.checkAll(); }, 3,
         L},
        {"Import all",
         [L](Session& s, const fs::path& dir) {
             s.open(L, 1);
             std::string text;
             const auto& p = pool().byLevel;
             for (const PuzzleRecord* r : {&p.at(1)[30], &p.at(L)[30], &p.at(0)[3], &p.at(1)[31]}) {
                 for (uint8_t g : r->Givens) text += g ? char('0' + g) : '.';
                 text += "\n";
             }
             const fs::path file = dir / "puzzles.txt";
             std::ofstream(file, std::ios::binary) << text;
             s.dialogs.files.push_back(file.string());
             s.model.openForeign();
             s.model.moveRecordLength(82);
             s.model.chooseAscii(true);
             s.model.chooseMode(true);
             s.dialogs.calls.clear();
         },
         [](Session& s) { s.model.importAll(); }},
    };
}

// The data folder before every command: the main level holds sudokus of its own level, Easy
// ones, unsolved ones, a duplicate and one with many givens, with a saved game beside every
// other sudoku and beside the copy of the duplicate that goes; Easy and Outlaw hold a few with
// saved games too; the level log names the main level's game to continue (`continued`), and
// no other level has one waiting. The log reaches as far as the command says.
void fill(const fs::path& dir, const Command& command) {
    const int continued = command.continued;
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    const int L = mainLevel();
    const auto& p = pool().byLevel;
    std::vector<PuzzleRecord> main;
    for (size_t i = 0; i < 6; ++i) {
        main.push_back(p.at(1)[i]);
        main.push_back(p.at(L)[i]);
        if (i < 2) main.push_back(p.at(0)[i]);
    }
    main.push_back(main[1]);  // a duplicate of record 2
    PuzzleRecord crowded = p.at(L)[7];
    for (size_t c = 0; c < 81; c += 2) crowded.Givens[c] = crowded.Solution[c];  // over 28 givens
    main.insert(main.begin() + 4, crowded);
    const auto level = [&](int lv, const std::vector<PuzzleRecord>& records) {
        ASSERT_TRUE(rebuildRecords<PuzzleRecord>(dir / files::collectionName(lv), records));
        std::vector<ProgressRecord> s;
        for (size_t n = 0; n < records.size(); ++n)
            s.push_back(n % 2 == 0 || (lv == L && n == 1) ? savedGameOf(records[n], int(n) + 1) : ProgressRecord{});
        ASSERT_TRUE(rebuildRecords<ProgressRecord>(dir / files::saveName(lv), s));
    };
    level(L, main);
    level(1, {p.at(1)[20], p.at(1)[21]});
    level(9, {p.at(0)[2]});
    const LevelLogFile log(dir / files::kLevelLog);
    for (int lv = 1; lv <= command.logged; ++lv) {
        LevelRecord lr;
        lr.LastNumber = lv == L ? continued : 1;
        lr.SavedFlag = lv == L ? -1 : 0;
        lr.SolveCount = lv;
        ASSERT_TRUE(log.write(lv, lr));
    }
}

// The folder after the command ran undisturbed in a copy of `dir` as it is now.
Folder undisturbed(const fs::path& dir, const Command& command) {
    TempFolder copy;
    fs::copy(dir, copy.path, fs::copy_options::recursive);
    const Games games = savedGames(copy.path), continued = savedGames(copy.path, true);
    Session s(copy.path);
    command.prepare(s, copy.path);
    command.run(s);
    for (const auto& m : s.dialogs.messages()) EXPECT_EQ(m.find("File Error"), std::string::npos) << m;
    const std::string when = std::string(command.name) + ", after";
    expectSavedGamesBesideTheirSudokus(copy.path, when);
    expectNoSavedGameLost(games, continued, copy.path, when);
    return snapshot(copy.path);
}

// Runs the command in a child process, which `arm` prepares to end itself (exit code 99).
// Returns the child's exit code.
int runInChild(const fs::path& dir, const Command& command, const std::function<void(Session&)>& arm) {
    const pid_t child = ::fork();
    if (child == 0) {
        Session s(dir);
        command.prepare(s, dir);
        arm(s);
        command.run(s);
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

int g_stepsLeft = 0;

}  // namespace

TEST(CrashSafety, AKillAtAnyStepLeavesEveryLevelAsBeforeOrAsAfter) {
    TempFolder dir;
    for (const Command& command : commands()) {
        SCOPED_TRACE(command.name);
        fill(dir.path, command);
        const Folder before = snapshot(dir.path);
        expectSavedGamesBesideTheirSudokus(dir.path, "before");
        const Folder after = undisturbed(dir.path, command);
        ASSERT_NE(before, after) << "the command changes nothing";

        int afterCount = 0, beforeCount = 0;
        for (int k = 1;; ++k) {
            fill(dir.path, command);
            const int code = runInChild(dir.path, command, [k](Session&) {
                g_stepsLeft = k;
                FileChange::stepHook = [](const char*) {
                    if (--g_stepsLeft == 0) ::_exit(99);
                    return true;
                };
            });
            ASSERT_TRUE(code == 0 || code == 99) << code;
            // The next start.
            ASSERT_TRUE(CollectionStore(dir.path).finishPendingChange());
            const Folder now = snapshot(dir.path);
            const std::string when = std::string(command.name) + ", killed at step " + std::to_string(k);
            afterCount += now == after;
            beforeCount += now == before;
            EXPECT_TRUE(now == before || now == after)
                << when << "\nnow:    " << describe(now) << "\nbefore: " << describe(before)
                << "\nafter:  " << describe(after);
            expectSavedGamesBesideTheirSudokus(dir.path, when);
            if (code == 0) break;  // the command ran to its end before step k
            ASSERT_LT(k, 200) << "the command never ends";
        }
        // Kills fell on both sides of the moment the change is made.
        EXPECT_GE(beforeCount, 3);
        EXPECT_GE(afterCount, 3);
    }
}

// A run killed while it rates, before it writes anything, leaves every file as it was: the
// records it has filed so far are not copies in their new levels.
TEST(CrashSafety, ARunKilledMidwayWritesNothing) {
    TempFolder dir;
    for (const Command& command : commands()) {
        const std::string name = command.name;
        if (name.rfind("Check All", 0) != 0 && name != "Import all") continue;
        SCOPED_TRACE(name);
        fill(dir.path, command);
        const Folder before = snapshot(dir.path);
        // How often an undisturbed run yields; the kill comes halfway.
        static int yields = 0, killAt = 0;
        yields = 0;
        killAt = 0;
        {
            Session s(dir.path);
            command.prepare(s, dir.path);
            s.dialogs.onYield = [] { ++yields; };
            command.run(s);
        }
        killAt = yields / 2;
        ASSERT_GE(killAt, 4);
        fill(dir.path, command);
        ASSERT_EQ(runInChild(dir.path, command,
                             [](Session& s) {
                                 yields = 0;
                                 s.dialogs.onYield = [] {
                                     if (++yields == killAt) ::_exit(99);
                                 };
                             }),
                  99);
        ASSERT_TRUE(CollectionStore(dir.path).finishPendingChange());
        EXPECT_EQ(snapshot(dir.path), before);
    }
}

// A step that fails: before the journal stands nothing changes and the message says so, naming
// the file that failed (Check All writes Easy's files, then the main level's, then Outlaw's and
// the level log); after it the message says the change is finished at the next start, and it
// is then.
TEST(CrashSafety, AFailedStepIsReportedTruthfully) {
    struct Case {
        const char* failingStep;
        int occurrence;
        bool made;          // the change is made (the journal stands)
        std::string named;  // the file the message names when it is not made
    };
    const std::string sds = files::collectionName(mainLevel()), sdl = files::saveName(mainLevel());
    const Case cases[] = {
        {"write", 1, false, files::collectionName(1)},
        {"write", 3, false, sds},
        {"write half", 2, false, files::saveName(1)},
        {"sync", 4, false, sdl},
        {"write journal", 1, false, FileChange::kJournal},
        {"rename journal", 1, false, FileChange::kJournal},
        {"rename", 1, true, ""},
        {"rename", 3, true, ""},
        {"remove journal", 1, true, ""},
    };
    static const Case* failing = nullptr;
    static int seen = 0;
    TempFolder dir;
    const Command checkAll = commands()[4];
    ASSERT_EQ(std::string(checkAll.name).rfind("Check All", 0), 0u);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.failingStep) + " #" + std::to_string(c.occurrence));
        fill(dir.path, checkAll);
        const Folder before = snapshot(dir.path);
        const Folder after = undisturbed(dir.path, checkAll);
        Session s(dir.path);
        checkAll.prepare(s, dir.path);
        failing = &c;
        seen = 0;
        FileChange::stepHook = [](const char* step) {
            return !(std::string(step) == failing->failingStep && ++seen == failing->occurrence);
        };
        checkAll.run(s);
        FileChange::stepHook = nullptr;
        EXPECT_EQ(seen, c.occurrence) << "the step was not reached";
        const auto msgs = s.dialogs.messages();
        ASSERT_FALSE(msgs.empty());
        if (!c.made) {
            const fs::path named = dir.path / c.named;
            EXPECT_EQ(msgs[0], c.named == sds ? "The file " + named.string() +
                                                    " could not be rewritten; it is left as it was. | File Error"
                                              : "The change could not be written to " + named.string() +
                                                    "; every file is left as it was. | File Error");
            EXPECT_EQ(snapshot(dir.path), before);
            EXPECT_EQ(s.model.CheckLevelCount, 16);
        } else {
            EXPECT_EQ(msgs[0], "The level files in " + dir.path.string() +
                                   " could not all be replaced. The change is noted in Rebuild.journal there and will "
                                   "be finished when KVR Sudoku starts next. | File Error");
            EXPECT_TRUE(fs::exists(dir.path / FileChange::kJournal));
            ASSERT_TRUE(CollectionStore(dir.path).finishPendingChange());
            EXPECT_EQ(snapshot(dir.path), after);
        }
    }
}

// A change whose journal cannot be written (the disk fills just then: a file size limit placed
// as the journal is written) is refused whole, and the box says what failed - the journal,
// not the collection shown, whose new bytes were written - for every command that changes
// the level files. Every file of the folder is as it was, no temporary file left.
TEST(CrashSafety, AJournalThatCannotBeWrittenIsNamed) {
    static std::optional<FileSizeLimit> full;
    static int journals = 0;
    TempFolder dir;
    const std::string journalCut = "The change could not be written to " + (dir.path / FileChange::kJournal).string() +
                                   "; every file is left as it was. | File Error";
    for (const Command& command : commands()) {
        const std::string name = command.name;
        SCOPED_TRACE(name);
        fill(dir.path, command);
        const Folder before = snapshot(dir.path);
        Session s(dir.path);
        command.prepare(s, dir.path);
        journals = 0;
        FileChange::stepHook = [](const char* step) {
            if (std::string(step) == "write journal" && ++journals == 1) full.emplace(16);
            return true;
        };
        command.run(s);
        full.reset();
        FileChange::stepHook = nullptr;
        EXPECT_EQ(journals, 1) << "the change never came to its journal";
        const std::string expected = name == "Import all" ? "The imported sudokus could not be filed in " +
                                                                dir.path.string() + "; no sudoku was imported. | File Error"
                                                          : journalCut;
        // Check reports its rating first; the file error is the one box after it.
        const auto msgs = s.dialogs.messages();
        ASSERT_FALSE(msgs.empty());
        EXPECT_EQ(msgs.back(), expected);
        EXPECT_EQ(std::count_if(msgs.begin(), msgs.end(),
                                [](const std::string& m) { return m.find("| File Error") != std::string::npos; }),
                  1);
        EXPECT_EQ(snapshot(dir.path), before) << describe(snapshot(dir.path));
    }
}
