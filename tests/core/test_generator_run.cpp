// The generator window's run without a window: filing into the level collections and
// their save files, failed writes, halting, and what a run files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <string>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/gen_board.h"
#include "core/grid_generator.h"
#include "solver/ladders.h"
#include "core/records.h"
#include "core/unique_count.h"
#include "generator/model/generator_run.h"

using namespace kvr;
namespace fs = std::filesystem;

namespace {

struct Folder {
    fs::path path;
    Folder() {
        path = fs::temp_directory_path() / ("kvr-gen-" + std::to_string(std::random_device{}()));
        fs::create_directories(path);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

PuzzleRecord recordOf(const GeneratorState& s) {
    PuzzleRecord r;
    for (int c = 0; c < 81; ++c) {
        r.Givens[size_t(c)] = uint8_t(s.GeneratedPuzzle[size_t(c)]);
        r.Solution[size_t(c)] = uint8_t(s.GeneratedSolution[size_t(c)]);
    }
    return r;
}

// A run that files every level and stops once `wanted` sudokus were filed.
int runUntilFiled(GeneratorRun& run, uint64_t seed, int wanted, std::vector<int>& levels) {
    RunRandom rng(seed);
    GeneratorRun::Hooks h;
    h.ticked = [](int) { return true; };
    h.filed = [&](int level) {
        levels.push_back(level);
        if (int(levels.size()) == wanted) run.halt();
    };
    return run.run(rng, h);
}

// One pass that files nothing: the run's grids then hold one new sudoku.
void onePass(GeneratorRun& run, uint64_t seed) {
    RunRandom rng(seed);
    GeneratorRun::Hooks h;
    h.ticked = [](int) { return false; };
    h.yield = [&] {
        if (run.passes() == 1) run.halt();
    };
    run.run(rng, h);
}

// Files the last pass in a child process whose files may grow to `limit` bytes only: a
// write across the limit stops there, as on a full disk. Returns the filing's result.
std::optional<FilingResult> fileUnderSizeLimit(GeneratorRun& run, int level, rlim_t limit) {
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead of ending the process
        rlimit r{};
        ::getrlimit(RLIMIT_FSIZE, &r);
        r.rlim_cur = limit;
        if (::setrlimit(RLIMIT_FSIZE, &r) != 0) ::_exit(100);
        ::_exit(int(run.file(level)));
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 2) return std::nullopt;
    return FilingResult(WEXITSTATUS(status));
}

// A file's bytes, or nullopt when it is missing or not a regular file.
std::optional<std::vector<uint8_t>> bytesOf(const fs::path& path) {
    std::vector<uint8_t> b;
    if (!fs::is_regular_file(path) || !readWholeFile(path, b)) return std::nullopt;
    return b;
}

// A random source that counts what is asked of it.
struct CountingRandom : Random {
    RunRandom inner{1};
    int draws = 0, reseeds = 0;
    double next() override {
        ++draws;
        return inner.next();
    }
    void reseed() override { ++reseeds; }
};

}  // namespace

TEST(GeneratorRun, FilesAfterTheLastWholeRecordWithAnEmptySaveSlot) {
    // Collections of 0 (missing), 3 and 3.5 records: the new sudoku is record 1, 4 and 4.
    struct Case {
        int level;
        int wholeRecords;
        int extraBytes;
    };
    for (const Case& c : {Case{4, -1, 0}, Case{7, 3, 0}, Case{9, 3, 83}}) {
        SCOPED_TRACE(c.level);
        Folder dir;
        const fs::path sds = dir.path / files::collectionName(c.level);
        const fs::path sdl = dir.path / files::saveName(c.level);
        if (c.wholeRecords >= 0) {
            std::ofstream out(sds, std::ios::binary);
            const std::string bytes(size_t(c.wholeRecords * PuzzleRecord::kSize + c.extraBytes), '\1');
            out << bytes;
        }
        {
            // A saved game in slot 1 stays as it is.
            ProgressRecord saved;
            saved.SavedMinutes = 12;
            ASSERT_TRUE(RecordFile<ProgressRecord>(sdl).write(1, saved));
        }
        GeneratorRun run(dir.path);
        onePass(run, 5);
        ASSERT_EQ(run.file(c.level), FilingResult::Filed);
        const int n = std::max(c.wholeRecords, 0) + 1;
        EXPECT_EQ(run.count(c.level), n);
        PuzzleRecord got;
        ASSERT_TRUE(RecordFile<PuzzleRecord>(sds).read(n, got));
        EXPECT_EQ(got, recordOf(run.state()));
        EXPECT_EQ(got.BestMinutes, 0);
        ProgressRecord slot;
        ASSERT_TRUE(RecordFile<ProgressRecord>(sdl).read(n, slot));
        EXPECT_TRUE(slot.empty());
        ASSERT_TRUE(RecordFile<ProgressRecord>(sdl).read(1, slot));
        if (n != 1) {
            EXPECT_EQ(slot.SavedMinutes, 12);
        }
        EXPECT_GE(RecordFile<ProgressRecord>(sdl).count(), n);
    }
}

TEST(GeneratorRun, FailedWritesFileNothingFurtherAndEndTheRun) {
    Folder dir;
    // A folder where the collection should be: the collection cannot be written.
    fs::create_directories(dir.path / files::collectionName(1));
    // A save file that cannot be written: its name is taken by a folder, too.
    fs::create_directories(dir.path / files::saveName(2));
    GeneratorRun run(dir.path);
    onePass(run, 11);
    EXPECT_EQ(run.file(1), FilingResult::CollectionNotWritten);
    EXPECT_FALSE(fs::exists(dir.path / files::saveName(1)));  // no slot without its sudoku
    EXPECT_EQ(run.file(2), FilingResult::SaveSlotNotWritten);

    // In a run, the failed write is reported once and the run ends.
    RunRandom rng(3);
    GeneratorRun::Hooks h;
    int failures = 0, yields = 0;
    h.yield = [&] {
        if (++yields > 2'000'000) run.halt();  // a safety net only
    };
    h.ticked = [](int level) { return level == 1; };
    h.failed = [&](int level, FilingResult r) {
        ++failures;
        EXPECT_EQ(level, 1);
        EXPECT_EQ(r, FilingResult::CollectionNotWritten);
    };
    EXPECT_EQ(run.run(rng, h), 0);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(run.generating());
}

TEST(GeneratorRun, AFailedWriteLeavesBothFilesAsTheyWere) {
    // A failed filing takes back whatever it wrote: the collection keeps its records, the
    // save file its slots, neither a partial record, and a file the filing made is gone.
    constexpr rlim_t kNoLimit = RLIM_INFINITY;
    constexpr int kSds = PuzzleRecord::kSize, kSdl = ProgressRecord::kSize;
    struct Case {
        const char* what;
        int records;          // whole records of the collection, -1 missing (or a folder)
        int slots;            // whole slots of the save file, -1 missing
        bool folderAsSds;     // the collection's name taken by a folder
        bool folderAsSdl;     // the save file's name taken by a folder
        rlim_t limit;         // largest file size the filing may write
        FilingResult result;
        int tail = 0;         // bytes of a partial record after the collection's whole ones
    };
    const Case cases[] = {
        {"save file unwritable", 3, -1, false, true, kNoLimit, FilingResult::SaveSlotNotWritten},
        {"save file unwritable, first sudoku of the level", -1, -1, false, true, kNoLimit,
         FilingResult::SaveSlotNotWritten},
        {"collection unwritable", -1, 2, true, false, kNoLimit, FilingResult::CollectionNotWritten},
        {"full at once, first sudoku of the level", -1, -1, false, false, 0, FilingResult::CollectionNotWritten},
        {"full inside the collection record", 3, 3, false, false, 3 * kSds + 100,
         FilingResult::CollectionNotWritten},
        {"full inside the slot", 3, 1, false, false, 3 * kSdl + 845, FilingResult::SaveSlotNotWritten},
        {"full inside the slot, save file missing", 3, -1, false, false, 3 * kSdl + 845,
         FilingResult::SaveSlotNotWritten},
        {"save file unwritable, a partial record after the collection's", 3, -1, false, true, kNoLimit,
         FilingResult::SaveSlotNotWritten, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder dir;
        const int level = 5;
        const fs::path sds = dir.path / files::collectionName(level), sdl = dir.path / files::saveName(level);
        if (c.records >= 0) {
            std::ofstream(sds, std::ios::binary)
                << std::string(size_t(c.records * kSds), '\1') << std::string(size_t(c.tail), '\2');
        }
        if (c.slots >= 0) {
            ProgressRecord saved;
            saved.SavedMinutes = 7;
            for (int n = 1; n <= c.slots; ++n) ASSERT_TRUE(ProgressFile(sdl).write(n, saved));
        }
        if (c.folderAsSds) fs::create_directories(sds);
        if (c.folderAsSdl) fs::create_directories(sdl);
        const auto sdsBefore = bytesOf(sds), sdlBefore = bytesOf(sdl);

        GeneratorRun run(dir.path);
        onePass(run, 13);
        const int countBefore = run.count(level);
        if (c.limit == kNoLimit) {
            EXPECT_EQ(run.file(level), c.result);
        } else {
            const auto r = fileUnderSizeLimit(run, level, c.limit);
            ASSERT_TRUE(r.has_value());
            EXPECT_EQ(*r, c.result);
        }
        EXPECT_EQ(run.count(level), countBefore);
        EXPECT_EQ(bytesOf(sds), sdsBefore);
        EXPECT_EQ(bytesOf(sdl), sdlBefore);
        EXPECT_EQ(fs::exists(sds), c.records >= 0 || c.folderAsSds);
        EXPECT_EQ(fs::exists(sdl), c.slots >= 0 || c.folderAsSdl);
        EXPECT_EQ(fs::is_directory(sds), c.folderAsSds);
        EXPECT_EQ(fs::is_directory(sdl), c.folderAsSdl);
    }
}

TEST(GeneratorRun, HaltAtTheFirstYieldStartsNoPass) {
    Folder dir;
    GeneratorRun run(dir.path);
    onePass(run, 21);
    const GeneratorState before = run.state();
    const int level = run.lastLevel();
    ASSERT_GE(level, 1);

    CountingRandom rng;
    GeneratorRun::Hooks h;
    int yields = 0;
    h.ticked = [](int) { return true; };
    h.yield = [&] {
        if (++yields == 1) run.halt();
    };
    EXPECT_EQ(run.run(rng, h), 0);
    EXPECT_EQ(yields, 1);
    // No grid was begun: nothing drawn, both grids as the last pass left them.
    EXPECT_EQ(rng.draws, 0);
    EXPECT_EQ(rng.reseeds, 0);
    EXPECT_EQ(run.state().GeneratedSolution, before.GeneratedSolution);
    EXPECT_EQ(run.state().GeneratedPuzzle, before.GeneratedPuzzle);
    EXPECT_EQ(run.passes(), 1);
    EXPECT_EQ(run.lastLevel(), level);
    EXPECT_FALSE(run.generating());
    for (int l = 1; l <= 9; ++l) EXPECT_FALSE(fs::exists(dir.path / files::collectionName(l))) << l;
}

TEST(GeneratorRun, EveryFiledSudokuIsUniqueSymmetricAndRatedAtItsLevel) {
    Folder dir;
    GeneratorRun run(dir.path);
    std::vector<int> levels;
    EXPECT_EQ(runUntilFiled(run, 2026, 12, levels), 12);
    std::set<std::string> seen;
    for (int level = 1; level <= 9; ++level) {
        std::vector<PuzzleRecord> recs;
        if (!fs::exists(dir.path / files::collectionName(level))) continue;
        ASSERT_TRUE(RecordFile<PuzzleRecord>(dir.path / files::collectionName(level)).readAll(recs));
        EXPECT_EQ(int(recs.size()), int(std::count(levels.begin(), levels.end(), level)));
        EXPECT_EQ(RecordFile<ProgressRecord>(dir.path / files::saveName(level)).count(), int(recs.size()));
        for (const PuzzleRecord& r : recs) {
            EXPECT_TRUE(seen.insert(std::string(r.Givens.begin(), r.Givens.end())).second);
            std::array<uint8_t, 81> sol{};
            ASSERT_EQ(countSolutions(r.Givens.data(), 2, sol.data()), 1);
            EXPECT_EQ(sol, r.Solution);
            for (int c = 0; c < 81; ++c) EXPECT_EQ(r.Givens[size_t(c)] == 0, r.Givens[size_t(80 - c)] == 0);
            std::array<int16_t, 81> p{};
            for (int c = 0; c < 81; ++c) p[size_t(c)] = r.Givens[size_t(c)];
            GenBoard g;
            EXPECT_EQ(SolveSudoku(g, p), level);
        }
    }
}

TEST(GeneratorRun, UntickedLevelsAndHaltsFileNothing) {
    Folder dir;
    GeneratorRun run(dir.path);
    RunRandom rng(9);
    // No level ticked: passes go by, nothing is filed, until the halt.
    GeneratorRun::Hooks h;
    h.ticked = [](int) { return false; };
    int yields = 0;
    h.yield = [&] {
        if (run.passes() == 5) run.halt();
        ++yields;
    };
    EXPECT_EQ(run.run(rng, h), 0);
    EXPECT_EQ(run.passes(), 5);
    for (int level = 1; level <= 9; ++level) EXPECT_FALSE(fs::exists(dir.path / files::collectionName(level)));

    // A halt at any yield, inside the grid, the digging or the rating: every pass that
    // completed was filed (all levels ticked), the one in hand nowhere.
    for (int haltAt : {1, 2, 3, 7, 20, 50, 130, 400, 1100, 3000}) {
        Folder d2;
        GeneratorRun r2(d2.path);
        RunRandom rng2(4);
        GeneratorRun::Hooks h2;
        int n = 0;
        h2.ticked = [](int) { return true; };
        h2.yield = [&] {
            if (++n == haltAt) r2.halt();
        };
        const int filed = r2.run(rng2, h2);
        EXPECT_EQ(filed, r2.passes()) << haltAt;
        int onDisk = 0;
        for (int level = 1; level <= 9; ++level) onDisk += r2.count(level);
        EXPECT_EQ(onDisk, filed) << haltAt;
    }
}

TEST(GeneratorRun, RandomSourceIsSeededOncePerRun) {
    // The grid routines ask for a reseed at every grid; a run's source keeps its sequence,
    // so two grids in a row differ, and the same seed repeats the same run.
    GeneratorState a, b;
    RunRandom r1(42), r2(42);
    GenerateSolutionGrid(a, r1);
    const auto first = a.GeneratedSolution;
    GenerateSolutionGrid(a, r1);
    EXPECT_NE(a.GeneratedSolution, first);
    GenerateSolutionGrid(b, r2);
    EXPECT_EQ(b.GeneratedSolution, first);
    // Two sources made from the clock at once still differ.
    RunRandom c1, c2;
    GenerateSolutionGrid(a, c1);
    GenerateSolutionGrid(b, c2);
    EXPECT_NE(a.GeneratedSolution, b.GeneratedSolution);
}
