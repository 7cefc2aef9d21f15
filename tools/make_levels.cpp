// make-levels: fills the nine level collections the program ships with.
//
//   make-levels OUTDIR SEED DATADIR [THREADS]
//
// Every record is a different sudoku: no two solution grids of the nine collections are
// the same grid or equivalent under the sudoku symmetries (minlexGrid of core/grid_symmetry).
// Each level holds its count (100 from Easy to Insane, 120 from Kamikaze to Mayhem, 40
// Outlaw), each record rated at its level by the generator's ladder (SolveSudoku on a
// GenBoard: 1..8 solved at that level, 9 not solved = Outlaw) and at the same level by the
// checker's (SolveSudoku on a CheckBoard with the default technique settings), so that
// Check All leaves every shipped record where it is. A sudoku the two rate apart (Extended
// APE lifts the checker's rating to Extreme where the generator's stays at Kamikaze) is
// not taken (tools/level_rating.h).
//
// Nor is any Outlaw record a near-copy of another record: the Outlaw ones are chosen to lie
// far apart, cell by cell as stored, in solution grid and in givens (digit and place).
//
// In this order, each new grid taken while its level still has room:
//   1. the puzzle lists in DATADIR (hardest.txt, hard-300.txt), at the levels they rate
//      up to Mayhem;
//   2. Outlaw, which the generator hardly ever makes: a walk through the Outlaw sudokus
//      near the hardest ones known. A neighbour of a puzzle moves one given: it takes one
//      given away and gives another empty cell a digit other than its solution's, so a
//      neighbour with one solution has a new solution grid. The pool starts with the
//      lists' puzzles that defeat the ladder (random-2000.txt too) and those neighbours
//      of the lists' puzzles that have one solution and defeat it. The walk then searches around one pool member at a
//      time, always the one farthest from those searched around before, and every new
//      neighbour with one solution that defeats the ladder joins the pool; after
//      kWalkSearches of them the 40 Outlaw records are picked from the pool one by one,
//      each the one farthest from the records already taken (the lists' and the Outlaw
//      ones picked before it). Far is measured as the smaller of 2 per differing
//      solution cell and 5 per differing given, so 40 stands for 20 solution cells or 8
//      givens; the run reports how far apart the 40 came out;
//   3. the program's generator (random grid, point-symmetric digging while the solution
//      stays unique) for every level up to Mayhem, until each has its count.
//
// The work runs on THREADS threads (default: every core); the output depends on the seed
// alone (the Outlaw records on the lists alone). Generated candidate i draws from its own
// SeededRandom, seeded from SEED and i; candidates are made in batches and taken in index
// order; the neighbours of a puzzle are tested in parallel and taken in their fixed order;
// every choice of the walk and of the picking is made in one thread, ties going to the
// first. The run ends with its time and each level's count. Rerun it
// (tools/make_levels.sh) whenever the ladder changes.
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/grid_generator.h"
#include "core/grid_symmetry.h"
#include "core/records.h"
#include "core/rng.h"
#include "core/unique_count.h"
#include "tools/level_rating.h"

using namespace kvr;
using kvr::levels::rate;

namespace {

constexpr std::array<int, 10> kCount = {0, 100, 100, 100, 100, 100, 120, 120, 120, 40};
constexpr long kBatch = 512;               // generated candidates per parallel batch
constexpr long kMaxGenerated = 20'000'000;  // gives up rather than run forever
constexpr size_t kWalkSearches = 2000;      // Outlaw sudokus searched around

using Clock = std::chrono::steady_clock;

struct Rated {
    PuzzleRecord rec;
    int level = 0;  // 0: not a candidate
    Grid canonical{};
};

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

// How far apart two sudokus are to a player: the cells where their solution grids differ
// and the cells where their givens differ (a given against an empty cell or another
// digit), both as stored. One number weighs the two: 2 per solution cell, 5 per given,
// the smaller counts; 40 is 20 solution cells or 8 givens.
int cellsApart(const std::array<uint8_t, 81>& a, const std::array<uint8_t, 81>& b) {
    int d = 0;
    for (size_t i = 0; i < 81; ++i) d += a[i] != b[i];
    return d;
}
int apart(const PuzzleRecord& a, const PuzzleRecord& b) {
    return std::min(2 * cellsApart(a.Solution, b.Solution), 5 * cellsApart(a.Givens, b.Givens));
}
int nearest(const PuzzleRecord& r, const std::vector<PuzzleRecord>& set) {
    int best = std::numeric_limits<int>::max();
    for (const PuzzleRecord& s : set) best = std::min(best, apart(r, s));
    return best;
}

// Greedy farthest-point choice over `gap`, each record's distance from those chosen so far
// (0 for a chosen one, as a record lies 0 from itself): the index of the largest, the first
// of equal ones; gap.size() when every one was chosen.
size_t farthest(const std::vector<int>& gap) {
    size_t pick = gap.size();
    for (size_t i = 0; i < gap.size(); ++i)
        if (gap[i] > 0 && (pick == gap.size() || gap[i] > gap[pick])) pick = i;
    return pick;
}
void narrow(std::vector<int>& gap, const std::vector<PuzzleRecord>& recs, const PuzzleRecord& chosen) {
    for (size_t i = 0; i < recs.size(); ++i) gap[i] = std::min(gap[i], apart(recs[i], chosen));
}

struct Spread {
    int solutionMin = 0, solutionMedian = 0, givensMin = 0, givensMedian = 0;
};
Spread spreadOf(const std::vector<PuzzleRecord>& recs) {
    std::vector<int> solution, givens;
    for (size_t a = 0; a < recs.size(); ++a)
        for (size_t b = a + 1; b < recs.size(); ++b) {
            solution.push_back(cellsApart(recs[a].Solution, recs[b].Solution));
            givens.push_back(cellsApart(recs[a].Givens, recs[b].Givens));
        }
    if (solution.empty()) return {};
    std::sort(solution.begin(), solution.end());
    std::sort(givens.begin(), givens.end());
    return {solution.front(), solution[solution.size() / 2], givens.front(), givens[givens.size() / 2]};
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
    bool knows(const Grid& canonical) const { return grids_.count(canonical) > 0; }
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

// The Outlaw sudokus found, each grid new to the levels and to the pool.
class Pool {
public:
    explicit Pool(const Levels& levels) : levels_(levels) {}
    bool knows(const Grid& canonical) const { return levels_.knows(canonical) || grids_.count(canonical) > 0; }
    bool add(const Rated& r) {
        if (r.level != 9 || levels_.knows(r.canonical) || !grids_.insert(r.canonical).second) return false;
        recs_.push_back(r.rec);
        int gap = std::numeric_limits<int>::max();
        for (size_t s : searched_) gap = std::min(gap, apart(r.rec, recs_[s]));
        gap_.push_back(gap);
        return true;
    }
    // The member not yet searched around that lies farthest from those that were (ties:
    // the first); size() when every member was.
    size_t farthestUnsearched() const { return farthest(gap_); }
    const PuzzleRecord& markSearched(size_t i) {
        searched_.push_back(i);
        narrow(gap_, recs_, recs_[i]);
        return recs_[i];
    }
    size_t size() const { return recs_.size(); }
    // `n` members chosen one by one, each the one farthest from `settled` and from those
    // chosen before it (ties: the first in the pool).
    std::vector<PuzzleRecord> farthestApart(size_t n, const std::vector<PuzzleRecord>& settled) const {
        std::vector<int> gap(recs_.size());
        for (size_t i = 0; i < recs_.size(); ++i) gap[i] = ::nearest(recs_[i], settled);
        std::vector<PuzzleRecord> chosen;
        for (size_t pick; chosen.size() < n && (pick = farthest(gap)) < recs_.size();) {
            chosen.push_back(recs_[pick]);
            narrow(gap, recs_, recs_[pick]);
        }
        return chosen;
    }

private:
    const Levels& levels_;
    std::vector<PuzzleRecord> recs_;
    std::set<Grid> grids_;
    std::vector<size_t> searched_;
    std::vector<int> gap_;  // how far each member lies from those searched around (0: searched)
};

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
    for (const Rated& r : listRated)
        if (r.level != 9) levels.take(r);
    // The random list only adds what it holds of Outlaw (as a start of the search below).
    std::vector<PuzzleRecord> randomList;
    if (!readList(data / "random-2000.txt", randomList)) {
        std::fprintf(stderr, "cannot read %s\n", (data / "random-2000.txt").c_str());
        return 1;
    }
    const auto randomRated = parallelMap<Rated>(randomList.size(), threads, [&](size_t i) {
        const int lvl = rate(randomList[i]);
        return lvl == 9 ? rated(randomList[i], lvl) : Rated{};
    });
    std::fprintf(stderr, "%7.1f s  lists:%s\n", elapsed(), levels.counts().c_str());

    // 2. Outlaw: a pool of Outlaw sudokus walked out from the lists' hardest ones, then the
    //    40 of the pool that lie farthest apart.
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
    std::vector<PuzzleRecord> settled;  // what the walk keeps away from: the lists' records
    for (int l = 1; l <= 8; ++l) settled.insert(settled.end(), levels.at(l).begin(), levels.at(l).end());
    Pool pool(levels);
    for (const Rated& r : listRated)
        if (r.level == 9) pool.add(r);
    for (const Rated& r : randomRated)
        if (r.level == 9) pool.add(r);
    for (size_t i = 0; i < lists.size(); ++i)
        if (listRated[i].level != 9)
            for (const Rated& r : outlawsAround(lists[i]))
                pool.add(r);
    std::fprintf(stderr, "%7.1f s  Outlaw starts: %zu\n", elapsed(), pool.size());
    // The walk: each time the neighbours of the pool's member farthest from those already
    // searched around (ties: the first), every new one with one solution that defeats the
    // ladder joins the pool.
    for (size_t searchedAround = 0; searchedAround < kWalkSearches; ++searchedAround) {
        const size_t from = pool.farthestUnsearched();
        if (from == pool.size()) break;
        for (const Rated& r : outlawsAround(pool.markSearched(from))) pool.add(r);
        if ((searchedAround + 1) % 50 == 0)
            std::fprintf(stderr, "%7.1f s  searched around %zu: pool %zu\n", elapsed(), searchedAround + 1, pool.size());
    }
    for (const PuzzleRecord& r : pool.farthestApart(size_t(kCount[9]), settled)) levels.take(rated(r, 9));
    const Spread spread = spreadOf(levels.at(9));
    std::fprintf(stderr,
                 "%7.1f s  Outlaw %zu of a pool of %zu; apart by solution min %d median %d, "
                 "by givens min %d median %d\n",
                 elapsed(), levels.at(9).size(), pool.size(), spread.solutionMin, spread.solutionMedian,
                 spread.givensMin, spread.givensMedian);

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
            // Levels already full when the batch began need neither the checker's rating
            // nor the canonical form.
            const int lvl = rate(r, [&](int l) { return l <= 8 && !levels.full(l); });
            return lvl ? rated(r, lvl) : Rated{};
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
