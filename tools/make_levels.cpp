// make-levels: fills the nine level collections the program ships with.
//
//   make-levels OUTDIR SEED DATADIR
//
// Sudokus come from the program's own generator (random grid, point-symmetric digging
// while the solution stays unique) and are rated by the generator's ladder; the puzzle
// lists in DATADIR (hard-300.txt, hardest.txt) add material for the top levels.
//
// Levels the present ladder reaches are filled by their rating: Easy, Medium, Hard,
// Mayhem, Outlaw (not finished) and every level of a technique the ladder has. The other
// levels (of Crazy, Insane, Kamikaze and Extreme) need techniques the ladder does not
// have yet; until it does they hold sudokus rated at the lowest rated level above them,
// spread by how far the easy logic (levels 1 to 3) gets before it is stuck: the fewer
// cells still empty at that moment, the easier the level. Mayhem and Outlaw are rare
// among generated sudokus once the chains are in; besides the lists they take sudokus
// made from the lists' unsolved puzzles by giving one or two more cells of their
// solution. Rerun this whenever the ladder gains techniques.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/grid_generator.h"
#include "core/records.h"
#include "core/rng.h"
#include "core/unique_count.h"
#include "solver/ladder.h"
#include "solver/ladders.h"
#include "solver/step_table.h"

using namespace kvr;

namespace {

constexpr int kReachable = 100;    // every rated level but Outlaw
constexpr int kProvisional = 25;   // each provisional level
constexpr int kOutlawMax = 40;

// Levels filled by their rating: those whose techniques the step table holds
// (levelIsRated), Mayhem (bifurcation) and Outlaw.
std::array<bool, 10> ratedLevels() {
    std::array<bool, 10> rated{};
    for (int l = 1; l <= 9; ++l) rated[size_t(l)] = l == 9 || levelIsRated(l);
    return rated;
}

struct Candidate {
    PuzzleRecord rec;
    int stallEmpty = 0;  // empty cells when the easy logic got stuck
};

std::string key(const PuzzleRecord& r) { return std::string(r.Givens.begin(), r.Givens.end()); }

// Empty cells left when the ladder's easy logic (levels 1 to 3) gets stuck.
int emptyAtFirstStall(const std::array<int16_t, 81>& puzzle) {
    GenBoard b;
    b.load(puzzle);
    for (bool again = true; again;) {
        again = false;
        for (const auto& s : LogicSteps<GenBoard>())
            if (techniqueRow(s.index).level <= 3 && s.fn(b).found) {
                again = true;
                break;
            }
    }
    int n = 0;
    for (int c = 0; c < 81; ++c) n += b.SolverValue[c] == 0;
    return n;
}

bool readList(const std::filesystem::path& file, std::vector<PuzzleRecord>& out) {
    std::ifstream in(file);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 81) continue;
        PuzzleRecord r;
        for (int i = 0; i < 81; ++i) r.Givens[size_t(i)] = uint8_t(line[size_t(i)] >= '1' && line[size_t(i)] <= '9' ? line[size_t(i)] - '0' : 0);
        // The stored solution is the one the search finds (it must be unique).
        if (countSolutions(r.Givens.data(), 2, r.Solution.data()) != 1) continue;
        out.push_back(r);
    }
    return true;
}

std::array<int16_t, 81> toPuzzle(const PuzzleRecord& r) {
    std::array<int16_t, 81> p{};
    for (int i = 0; i < 81; ++i) p[size_t(i)] = r.Givens[size_t(i)];
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: make-levels OUTDIR SEED DATADIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const uint64_t seed = std::stoull(argv[2]);
    const std::filesystem::path data = argv[3];

    const std::array<bool, 10> rated = ratedLevels();
    // The level a provisional level borrows its sudokus from: the lowest rated one above it.
    std::array<int, 10> source{};
    for (int l = 4; l <= 7; ++l)
        if (!rated[size_t(l)]) {
            int a = l + 1;
            while (!rated[size_t(a)]) ++a;
            source[size_t(l)] = a;
        }
    auto share = [&](int l) { return rated[size_t(l)] ? kReachable : kProvisional; };
    std::array<std::vector<PuzzleRecord>, 10> level;
    std::array<std::vector<Candidate>, 10> borrowable;  // by rated level: material for provisional ones
    std::set<std::string> seen;

    auto take = [&](const PuzzleRecord& r) {
        if (!seen.insert(key(r)).second) return;
        GenBoard b;
        const int lvl = SolveSudoku(b, toPuzzle(r));
        if (lvl < 1 || lvl > 9) return;
        level[size_t(lvl)].push_back(r);
        if (lvl >= 5 && lvl <= 8) borrowable[size_t(lvl)].push_back({r, emptyAtFirstStall(toPuzzle(r))});
    };
    // What a level still needs, counting what provisional levels borrow from it.
    auto need = [&](int l) {
        int n = share(l);
        for (int p = 4; p <= 7; ++p)
            if (source[size_t(p)] == l) n += kProvisional;
        return n;
    };

    // The shared lists first: they are the main source of the top levels.
    for (const char* name : {"hardest.txt", "hard-300.txt"}) {
        std::vector<PuzzleRecord> list;
        if (!readList(data / name, list)) {
            std::fprintf(stderr, "cannot read %s\n", (data / name).c_str());
            return 1;
        }
        for (const auto& r : list) take(r);
        // The unsolved ones with one, then two more cells of their solution given.
        for (const auto& r : list) {
            GenBoard b;
            if (SolveSudoku(b, toPuzzle(r)) != 9) continue;
            for (int x = 0; x < 81; ++x) {
                if (r.Givens[size_t(x)]) continue;
                PuzzleRecord one = r;
                one.Givens[size_t(x)] = r.Solution[size_t(x)];
                take(one);
                for (int y = x + 1; y < 81 && int(level[8].size()) < need(8) + 20; ++y) {
                    if (r.Givens[size_t(y)]) continue;
                    PuzzleRecord two = one;
                    two.Givens[size_t(y)] = r.Solution[size_t(y)];
                    take(two);
                }
            }
        }
    }

    // Then the generator, until every rated level below Mayhem has its share.
    SeededRandom rng(seed);
    GeneratorState g;
    long made = 0;
    auto short_ = [&] {
        for (int l = 1; l <= 7; ++l)
            if (rated[size_t(l)] && int(level[size_t(l)].size()) < need(l)) return true;
        return false;
    };
    while (short_() && made < 200000) {
        GenerateSolutionGrid(g, rng);
        DigHoles(g, rng);
        PuzzleRecord r;
        for (int i = 0; i < 81; ++i) {
            r.Givens[size_t(i)] = uint8_t(g.GeneratedPuzzle[size_t(i)]);
            r.Solution[size_t(i)] = uint8_t(g.GeneratedSolution[size_t(i)]);
        }
        ++made;
        const int lvl = [&] {
            GenBoard b;
            return SolveSudoku(b, g.GeneratedPuzzle);
        }();
        if (lvl >= 1 && lvl <= 7 && int(level[size_t(lvl)].size()) >= need(lvl)) continue;
        take(r);
    }

    // Provisional levels: the borrowed level's sudokus with the smallest stall counts, the
    // lower level first; they leave the level they came from.
    std::set<std::string> moved;
    for (int l = 4; l <= 7; ++l) {
        if (rated[size_t(l)]) continue;
        auto& from = borrowable[size_t(source[size_t(l)])];
        std::stable_sort(from.begin(), from.end(),
                         [](const Candidate& a, const Candidate& b) { return a.stallEmpty < b.stallEmpty; });
        int taken = 0;
        for (const Candidate& c : from) {
            if (taken == kProvisional) break;
            if (moved.count(key(c.rec))) continue;
            level[size_t(l)].push_back(c.rec);
            moved.insert(key(c.rec));
            ++taken;
        }
    }
    for (int l = 1; l <= 8; ++l) {
        if (!rated[size_t(l)]) continue;
        std::erase_if(level[size_t(l)], [&](const PuzzleRecord& r) { return moved.count(key(r)) != 0; });
        if (int(level[size_t(l)].size()) > share(l) + 20) level[size_t(l)].resize(size_t(share(l) + 20));
    }
    if (int(level[9].size()) > kOutlawMax) level[9].resize(size_t(kOutlawMax));

    std::filesystem::create_directories(out);
    for (int l = 1; l <= 9; ++l) {
        const auto path = out / files::collectionName(l);
        std::filesystem::remove(path);
        if (!rebuildRecords<PuzzleRecord>(path, level[size_t(l)])) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%-22s %4zu sudokus\n", files::collectionName(l).c_str(), level[size_t(l)].size());
    }
    std::printf("%ld generated\n", made);
    return 0;
}
