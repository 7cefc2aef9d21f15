// make-levels: fills the nine level collections the program ships with.
//
//   make-levels OUTDIR SEED DATADIR
//
// Sudokus come from the program's own generator (random grid, point-symmetric digging
// while the solution stays unique) and are rated by the generator's ladder; the puzzle
// lists in DATADIR (hard-300.txt, hardest.txt) add material for the top levels.
//
// Rated levels (the step table holds a built technique of that level: levelIsRated) are
// filled by their rating, at least 100 sudokus each where the material allows; Outlaw
// holds the sudokus the ladder does not finish. A level without a technique yet is
// provisional: it holds sudokus the ladder finishes only with a guess, spread by how far
// the logic gets before it has to guess (the fewer cells still empty at that moment, the
// easier the level). Rerun this (tools/make_levels.sh) whenever the table gains rows.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/grid_generator.h"
#include "solver/ladder.h"
#include "solver/ladders.h"
#include "solver/step_table.h"
#include "core/records.h"
#include "core/rng.h"
#include "core/unique_count.h"

using namespace kvr;

namespace {

constexpr int kReachable = 100;    // each rated level 1..8
constexpr int kProvisional = 25;   // each provisional level
constexpr int kOutlawMax = 40;
constexpr long kExtraBudget = 200000;  // generated sudokus spent on the rated levels 4..7 at most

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

    // Rated levels from the step table; Mayhem (bifurcation) and Outlaw always are.
    std::array<bool, 10> rated{};
    std::vector<int> provisional;
    for (int l = 1; l <= 9; ++l) {
        rated[size_t(l)] = l == 9 || levelIsRated(l);
        if (!rated[size_t(l)]) provisional.push_back(l);
    }

    std::array<std::vector<PuzzleRecord>, 10> level;
    std::vector<Candidate> guessed;  // rated 8: material for the provisional levels and Mayhem
    std::set<std::string> seen;

    auto take = [&](const PuzzleRecord& r) {
        if (!seen.insert(key(r)).second) return;
        GenBoard b;
        const int lvl = SolveSudoku(b, toPuzzle(r));
        if (lvl == 8)
            guessed.push_back({r, emptyAtFirstGuess(toPuzzle(r))});
        else if (lvl >= 1 && lvl <= 9)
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
    const int needGuessed = kReachable + int(provisional.size()) * kProvisional;
    SeededRandom rng(seed);
    GeneratorState g;
    long made = 0;
    auto short_ = [&] {
        for (int l = 1; l <= 3; ++l)
            if (rated[size_t(l)] && int(level[size_t(l)].size()) < kReachable) return true;
        if (int(guessed.size()) < needGuessed) return true;
        // The rarer rated levels 4..7 get a bounded extra search for their hundred.
        for (int l = 4; l <= 7; ++l)
            if (rated[size_t(l)] && int(level[size_t(l)].size()) < kReachable) return made < kExtraBudget;
        return false;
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
        if (lvl >= 1 && lvl <= 7 && rated[size_t(lvl)] && int(level[size_t(lvl)].size()) >= kReachable) continue;
        take(r);
    }

    // Spread the guessed ones: the smallest stall counts to the lowest provisional level,
    // the largest to Mayhem.
    std::stable_sort(guessed.begin(), guessed.end(),
                     [](const Candidate& a, const Candidate& b) { return a.stallEmpty < b.stallEmpty; });
    size_t at = 0;
    for (int l : provisional)
        for (int k = 0; k < kProvisional && at < guessed.size(); ++k) level[size_t(l)].push_back(guessed[at++].rec);
    for (; at < guessed.size(); ++at) level[8].push_back(guessed[at].rec);
    for (int l = 1; l <= 8; ++l)
        if (rated[size_t(l)] && int(level[size_t(l)].size()) > kReachable + 20)
            level[size_t(l)].resize(size_t(kReachable + 20));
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
