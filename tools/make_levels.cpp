// make-levels: fills the nine level collections the program ships with.
//
//   make-levels OUTDIR SEED DATADIR
//
// Sudokus come from the program's own generator (random grid, point-symmetric digging
// while the solution stays unique) and are rated by the generator's ladder; the puzzle
// lists in DATADIR (hard-300.txt, hardest.txt) add material for the top levels.
//
// Levels the present ladder reaches are filled by their rating: Easy, Medium, Hard,
// Mayhem (one guess), Outlaw (not finished) and every level of a technique the ladder
// has. The other levels (of Crazy, Insane, Kamikaze and Extreme) need techniques the
// ladder does not have yet; until it does they hold sudokus the ladder finishes only
// with a guess, spread by how far the logic gets before it has to guess: the fewer cells
// still empty at that moment, the easier the level. Rerun this whenever the ladder gains
// techniques.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "solver/bifurcation.h"
#include "core/grid_generator.h"
#include "solver/ladders.h"
#include "core/records.h"
#include "core/rng.h"
#include "core/unique_count.h"
#include "solver/ladder.h"

using namespace kvr;

namespace {

constexpr int kReachable = 100;    // Easy, Medium, Hard, Crazy, Insane, Mayhem
constexpr int kProvisional = 25;   // Kamikaze, Extreme, each (rated or provisional)
constexpr int kOutlawMax = 40;

// MultiFish alone does not make Extreme reachable: the generator's sudokus almost never
// need it, so that level stays provisional until the chains arrive.
constexpr int kMultiFishIndex = 35;
// Levels filled by their rating: 1..3, 8, 9 and the level of every ladder step.
std::array<bool, 10> ratedLevels() {
    std::array<bool, 10> rated{};
    for (int l : {1, 2, 3, 8, 9}) rated[size_t(l)] = true;
    for (const auto& s : LogicSteps<GenBoard>())
        if (s.index != kMultiFishIndex) rated[size_t(Techniques[size_t(s.index)].level)] = true;
    return rated;
}
// How many sudokus a level gets: 1..5 and 8 a hundred, 6 and 7 twenty-five.
int share(int l) { return l == 6 || l == 7 ? kProvisional : kReachable; }

struct Candidate {
    PuzzleRecord rec;
    int stallEmpty = 0;  // empty cells when the logic first had to guess
};

std::string key(const PuzzleRecord& r) { return std::string(r.Givens.begin(), r.Givens.end()); }

// Empty cells left when the ladder's logic (everything but the guess) first gets stuck.
int emptyAtFirstGuess(const std::array<int16_t, 81>& puzzle) {
    GenBoard b;
    b.load(puzzle);
    for (bool again = true; again;) {
        again = false;
        for (const auto& s : LogicSteps<GenBoard>())
            if (s.fn(b).found) {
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
    int provisionalLevels = 0;
    for (int l = 4; l <= 7; ++l) provisionalLevels += rated[size_t(l)] ? 0 : 1;
    std::array<std::vector<PuzzleRecord>, 10> level;
    std::vector<Candidate> guessed;  // rated 8: material for Kamikaze .. Mayhem
    std::set<std::string> seen;

    auto take = [&](const PuzzleRecord& r) {
        if (!seen.insert(key(r)).second) return;
        GenBoard b;
        const int lvl = SolveSudoku(b, toPuzzle(r));
        if (lvl == 8)
            guessed.push_back({r, emptyAtFirstGuess(toPuzzle(r))});
        else if (lvl >= 1 && lvl <= 9 && rated[size_t(lvl)])
            level[size_t(lvl)].push_back(r);
    };

    // The shared lists first: they are the main source of the top levels.
    for (const char* name : {"hardest.txt", "hard-300.txt"}) {
        std::vector<PuzzleRecord> list;
        if (!readList(data / name, list)) {
            std::fprintf(stderr, "cannot read %s\n", (data / name).c_str());
            return 1;
        }
        for (const auto& r : list) take(r);
    }

    // Then the generator, until every reachable level has its share.
    const int needGuessed = kReachable + provisionalLevels * kProvisional;
    SeededRandom rng(seed);
    GeneratorState g;
    long made = 0;
    auto short_ = [&] {
        for (int l = 1; l <= 7; ++l)
            if (rated[size_t(l)] && int(level[size_t(l)].size()) < share(l)) return true;
        return int(guessed.size()) < needGuessed;
    };
    while (short_() && made < 2000000) {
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
        if (lvl >= 1 && lvl <= 7 && rated[size_t(lvl)] && int(level[size_t(lvl)].size()) >= share(lvl)) continue;
        take(r);
    }

    // Spread the guessed ones: the smallest stall counts to Kamikaze, the largest to Mayhem.
    std::stable_sort(guessed.begin(), guessed.end(),
                     [](const Candidate& a, const Candidate& b) { return a.stallEmpty < b.stallEmpty; });
    size_t at = 0;
    for (int l = 4; l <= 7; ++l)
        if (!rated[size_t(l)])
            for (int k = 0; k < kProvisional && at < guessed.size(); ++k) level[size_t(l)].push_back(guessed[at++].rec);
    for (; at < guessed.size(); ++at) level[8].push_back(guessed[at].rec);
    for (int l = 1; l <= 8; ++l)
        if (rated[size_t(l)] && int(level[size_t(l)].size()) > share(l) + 20) level[size_t(l)].resize(size_t(share(l) + 20));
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
