// kvr-bench save N [SAVES]: the cost of one Save (LevelLogBook::saveGame: the slot written
// whole, then the level log's record naming it) in a level of N sudokus whose save file
// holds N slots. The data folder is a temporary one of its own, removed afterwards; SAVES
// (2000 by default) saves of the slot in the middle, each a different game. Prints the mean
// time per save, which should not grow with N.
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "bench_common.h"
#include "core/records.h"
#include "game/model/level_log_book.h"

namespace {

constexpr int kLevel = 3;  // Hard

// Writes `count` copies of `record` as the file `path`, a block of records at a time.
template <size_t Size>
bool writeRecords(const std::filesystem::path& path, const std::array<uint8_t, Size>& record, long count) {
    std::vector<uint8_t> block;
    const long perBlock = 1000;
    for (long i = 0; i < perBlock; ++i) block.insert(block.end(), record.begin(), record.end());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (long done = 0; done < count && out; done += perBlock) {
        const long n = std::min(perBlock, count - done);
        out.write(reinterpret_cast<const char*>(block.data()), std::streamsize(size_t(n) * Size));
    }
    return bool(out.flush());
}

// The game of the i-th save: one more step, another clock, a digit more or less.
kvr::ProgressRecord gameNumber(int i) {
    kvr::ProgressRecord g;
    for (int c = 0; c < 81; ++c) g.CellValues[size_t(c)] = uint8_t((c * 7 + i) % 10);
    g.SavedMinutes = i / 60;
    g.SavedSeconds = i % 60;
    g.SavedMarks.fill(1022);
    g.SavedStepCount = 1 + i % kvr::ProgressRecord::kSteps;
    for (int k = 0; k < g.SavedStepCount; ++k) {
        g.SavedAction[size_t(k)] = -(1 + k % 9);
        g.SavedCell[size_t(k)] = k % 81;
    }
    return g;
}

}  // namespace

int cmdSave(int argc, char** argv) {
    if (argc < 1) {
        std::fprintf(stderr, "usage: kvr-bench save N [SAVES]\n");
        return 2;
    }
    const long n = std::strtol(argv[0], nullptr, 10);
    const long saves = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 2000;
    if (n < 1 || n > 1000000 || saves < 1) {
        std::fprintf(stderr, "N must be 1..1000000 and SAVES positive\n");
        return 2;
    }
    const bench::TempFolder folder("kvr-bench-save");
    if (folder.path().empty()) return 1;

    kvr::PuzzleRecord puzzle;
    for (int c = 0; c < 81; ++c) {
        const int r = c / 9, k = c % 9;
        puzzle.Solution[size_t(c)] = uint8_t((3 * r + r / 3 + k) % 9 + 1);
        puzzle.Givens[size_t(c)] = c % 3 == 0 ? puzzle.Solution[size_t(c)] : 0;
    }
    const std::filesystem::path saveFile = folder.path() / kvr::files::saveName(kLevel);
    if (!writeRecords(folder.path() / kvr::files::collectionName(kLevel), puzzle.encode(), n) ||
        !writeRecords(saveFile, kvr::ProgressRecord{}.encode(), n)) {
        std::fprintf(stderr, "cannot write the level's files in %s\n", folder.path().c_str());
        return 1;
    }
    kvr::LevelRecord level;
    level.SolveCount = 12;
    level.TotalMinutes = 60;
    level.AverageMinutes = 5;
    level.LevelBestMinutes = 3;
    if (!kvr::LevelLogFile(folder.path() / kvr::files::kLevelLog).write(kLevel, level)) return 1;

    kvr::LevelLogBook book(folder.path());
    const int number = int((n + 1) / 2);
    std::vector<kvr::ProgressRecord> games;
    for (long i = 0; i < saves; ++i) games.push_back(gameNumber(int(i)));
    const auto t0 = std::chrono::steady_clock::now();
    for (const kvr::ProgressRecord& g : games) {
        if (!book.saveGame(kLevel, number, g).ok()) {
            std::fprintf(stderr, "a save was refused\n");
            return 1;
        }
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

    // What the saves left: the last game in its slot, the file's length as it was.
    kvr::ProgressRecord last;
    const kvr::ProgressFile slots(saveFile);
    if (!slots.read(number, last) || !(last == games.back()) || slots.count() != n) {
        std::fprintf(stderr, "the save file does not hold the last save\n");
        return 1;
    }
    std::printf("level of %ld sudokus, save file of %ld slots: %ld saves of slot %d in %.3f s\n", n, n, saves, number, s);
    std::printf("mean %.1f us per save\n", s * 1e6 / double(saves));
    return 0;
}
