// make-levels: fills the nine level collections the program ships with.
//
//   make-levels OUTDIR SEED DATADIR [THREADS]
//
// Every record is a different sudoku: no two solution grids of the nine collections are
// the same grid or equivalent under the sudoku symmetries (minlexGrid of core/grid_symmetry).
// Each level holds its count (100 from Easy to Insane, 120 from Kamikaze to Mayhem, 40
// Outlaw), each record rated at its level by the generator's ladder (SolveSudoku on a
// GenBoard: 1..8 solved at that level, 9 not solved = Outlaw).
//
// In this order, each new grid taken while its level still has room:
//   1. the puzzle lists in DATADIR (hardest.txt, hard-300.txt), at the levels they rate;
//   2. Outlaw, which the generator hardly ever makes: a search around the lists' puzzles.
//      A neighbour of a puzzle moves one given: it takes one given away and gives another
//      empty cell a digit other than its solution's, so a neighbour with one solution has
//      a new solution grid. Of the neighbours with one solution that defeat the ladder, the
//      first with a new grid is kept around each puzzle of the lists; while Outlaw is
//      still short, every new one around the kept ones;
//   3. the program's generator (random grid, point-symmetric digging while the solution
//      stays unique) for every level up to Mayhem, until each has its count.
//
// The work runs on THREADS threads (default: every core); the output depends on the seed
// alone. Generated candidate i draws from its own SeededRandom, seeded from SEED and i;
// candidates are made in batches and taken in index order, and the neighbours of a puzzle
// are tested in parallel and taken in their fixed order. The run ends with its time and
// each level's count. Rerun it (tools/make_levels.sh) whenever the ladder changes.
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/grid_generator.h"
#include "core/grid_symmetry.h"
#include "core/records.h"
#include "core/rng.h"
#include "core/unique_count.h"
#include "solver/ladders.h"

using namespace kvr;

namespace {

constexpr std::array<int, 10> kCount = {0, 100, 100, 100, 100, 100, 120, 120, 120, 40};
constexpr long kBatch = 512;               // generated candidates per parallel batch
constexpr long kMaxGenerated = 20'000'000;  // gives up rather than run forever

using Clock = std::chrono::steady_clock;

struct Rated {
    PuzzleRecord rec;
    int level = 0;  // 0: not a candidate
    Grid canonical{};
};

std::array<int16_t, 81> toPuzzle(const PuzzleRecord& r) {
    std::array<int16_t, 81> p{};
    for (int i = 0; i < 81; ++i) p[size_t(i)] = r.Givens[size_t(i)];
    return p;
}

int rate(const PuzzleRecord& r) {
    GenBoard b;
    return SolveSudoku(b, toPuzzle(r));
}

// fn(i) for every i in [0, n), spread over `threads` threads; the results in index order.
template <class T, class Fn>
std::vector<T> parallelMap(size_t n, int threads, Fn fn) {
    std::vector<T> out(n);
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < n;) out[i] = fn(i);
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    return out;
}

bool readList(const std::filesystem::path& file, std::vector<PuzzleRecord>& out) {
    std::ifstream in(file);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 81) continue;
        PuzzleRecord r;
        for (int i = 0; i < 81; ++i) {
            const char ch = line[size_t(i)];
            r.Givens[size_t(i)] = uint8_t(ch >= '1' && ch <= '9' ? ch - '0' : 0);
        }
        // The stored solution is the one the search finds (it must be unique).
        if (countSolutions(r.Givens.data(), 2, r.Solution.data()) != 1) continue;
        out.push_back(r);
    }
    return true;
}

// The neighbours of `p` (see the header): given cell, empty cell, digit, in that order;
// digits the remaining givens already hold in the empty cell's houses are skipped.
std::vector<PuzzleRecord> neighbours(const PuzzleRecord& p) {
    std::vector<PuzzleRecord> out;
    for (int from = 0; from < 81; ++from) {
        if (!p.Givens[size_t(from)]) continue;
        PuzzleRecord less = p;
        less.Givens[size_t(from)] = 0;
        for (int to = 0; to < 81; ++to) {
            if (p.Givens[size_t(to)] || to == from) continue;
            uint16_t used = 0;
            for (int c = 0; c < 81; ++c) {
                const bool peer = c / 9 == to / 9 || c % 9 == to % 9 ||
                                  (c / 27 == to / 27 && c % 9 / 3 == to % 9 / 3);
                if (peer && less.Givens[size_t(c)]) used |= uint16_t(1u << less.Givens[size_t(c)]);
            }
            for (int d = 1; d <= 9; ++d) {
                if (d == p.Solution[size_t(to)] || (used >> d & 1)) continue;
                PuzzleRecord n = less;
                n.Givens[size_t(to)] = uint8_t(d);
                out.push_back(n);
            }
        }
    }
    return out;
}

class Levels {
public:
    bool full(int l) const { return int(level_[size_t(l)].size()) >= kCount[size_t(l)]; }
    bool fullUpTo(int top) const {
        for (int l = 1; l <= top; ++l)
            if (!full(l)) return false;
        return true;
    }
    // Takes `r` at its level when the level has room and its grid is new.
    bool take(const Rated& r) {
        if (r.level < 1 || r.level > 9 || full(r.level)) return false;
        if (!grids_.insert(r.canonical).second) return false;
        level_[size_t(r.level)].push_back(r.rec);
        return true;
    }
    const std::vector<PuzzleRecord>& at(int l) const { return level_[size_t(l)]; }
    std::string counts() const {
        std::string s;
        for (int l = 1; l <= 9; ++l) s += " " + std::to_string(level_[size_t(l)].size());
        return s;
    }

private:
    std::array<std::vector<PuzzleRecord>, 10> level_;
    std::set<Grid> grids_;  // minlex forms of every solution grid taken
};

Rated rated(const PuzzleRecord& r, int level) {
    Rated out{r, level, {}};
    if (level >= 1 && level <= 9) out.canonical = minlexGrid(r.Solution);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: make-levels OUTDIR SEED DATADIR [THREADS]\n");
        return 2;
    }
    const auto started = Clock::now();
    const std::filesystem::path out = argv[1];
    const uint64_t seed = std::stoull(argv[2]);
    const std::filesystem::path data = argv[3];
    const int threads = argc > 4 ? std::max(1, std::stoi(argv[4]))
                                 : std::max(1, int(std::thread::hardware_concurrency()));
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - started).count(); };
    Levels levels;

    // 1. The lists.
    std::vector<PuzzleRecord> lists;
    for (const char* name : {"hardest.txt", "hard-300.txt"})
        if (!readList(data / name, lists)) {
            std::fprintf(stderr, "cannot read %s\n", (data / name).c_str());
            return 1;
        }
    const auto listRated = parallelMap<Rated>(lists.size(), threads, [&](size_t i) {
        return rated(lists[i], rate(lists[i]));
    });
    for (const Rated& r : listRated) levels.take(r);
    std::fprintf(stderr, "%7.1f s  lists:%s\n", elapsed(), levels.counts().c_str());

    // 2. Outlaw: first at most one around each puzzle of the lists, so that they come from as
    //    many different sudokus as the lists allow; then, while short, every new one around
    //    the kept ones.
    long searched = 0;
    auto outlawsAround = [&](const PuzzleRecord& centre) {
        const auto near = neighbours(centre);
        ++searched;
        return parallelMap<Rated>(near.size(), threads, [&](size_t i) {
            PuzzleRecord r = near[i];
            if (countSolutions(r.Givens.data(), 2, r.Solution.data()) != 1) return Rated{};
            return rate(r) == 9 ? rated(r, 9) : Rated{};
        });
    };
    for (size_t i = 0; i < lists.size() && !levels.full(9); ++i)
        for (const Rated& r : outlawsAround(lists[i]))
            if (levels.take(r)) break;
    std::fprintf(stderr, "%7.1f s  around the lists: Outlaw %zu\n", elapsed(), levels.at(9).size());
    for (size_t next = 0; next < levels.at(9).size() && !levels.full(9); ++next) {
        const PuzzleRecord centre = levels.at(9)[next];
        for (const Rated& r : outlawsAround(centre)) levels.take(r);
    }
    std::fprintf(stderr, "%7.1f s  searched around %ld: Outlaw %zu\n", elapsed(), searched, levels.at(9).size());

    // 3. The generator.
    long made = 0;
    while (!levels.fullUpTo(8) && made < kMaxGenerated) {
        const long first = made;
        const auto batch = parallelMap<Rated>(size_t(kBatch), threads, [&](size_t i) {
            SplitMix mix;
            mix.seed(seed ^ (0x9E3779B97F4A7C15ull * uint64_t(first + long(i) + 1)));
            SeededRandom rng(mix.next64());
            GeneratorState g;
            GenerateSolutionGrid(g, rng);
            DigHoles(g, rng);
            PuzzleRecord r;
            for (int c = 0; c < 81; ++c) {
                r.Givens[size_t(c)] = uint8_t(g.GeneratedPuzzle[size_t(c)]);
                r.Solution[size_t(c)] = uint8_t(g.GeneratedSolution[size_t(c)]);
            }
            const int lvl = rate(r);
            // Levels already full when the batch began need no canonical form.
            return lvl >= 1 && lvl <= 8 && !levels.full(lvl) ? rated(r, lvl) : Rated{};
        });
        bool taken = false;
        for (const Rated& r : batch) taken = levels.take(r) || taken;
        made += kBatch;
        if (taken) std::fprintf(stderr, "%7.1f s  generated %ld:%s\n", elapsed(), made, levels.counts().c_str());
    }

    bool complete = true;
    std::filesystem::create_directories(out);
    for (int l = 1; l <= 9; ++l) {
        const auto path = out / files::collectionName(l);
        if (!rebuildRecords<PuzzleRecord>(path, levels.at(l))) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        complete = complete && levels.full(l);
        std::printf("%-22s %4zu sudokus%s\n", files::collectionName(l).c_str(), levels.at(l).size(),
                    levels.full(l) ? "" : "  (short)");
    }
    std::printf("seed %llu, %d threads, %ld generated, %ld searched around, %.0f s\n",
                static_cast<unsigned long long>(seed), threads, made, searched, elapsed());
    return complete ? 0 : 1;
}
