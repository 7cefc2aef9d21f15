// kvr-bench: speed of the core's searches and ladders. One function per command;
// add a command by adding a row to kCommands.
//
//   kvr-bench unique FILE        the three uniqueness searches on every puzzle of FILE
//                                ("puzzle solution" per line, '.' or '0' empty)
//   kvr-bench generate N SEED    N grids dug into puzzles, fixed seed
//   kvr-bench rate-generator FILE [--each]   the generator's rating ladder on every puzzle
//   kvr-bench rate-checker FILE [--each]     the checker's rating ladder on every puzzle
//   kvr-bench hint FILE          one hint at every position of a step-by-step walk
//   kvr-bench generate-level LEVEL N SEED   the generator window's run until N sudokus of LEVEL
//   kvr-bench check-all FILE     the checker's Check All over a level collection (checker_runs.cpp)
//   kvr-bench import FILE        the checker's Import all over a text file of one puzzle a line
//                                (checker_runs.cpp)
//   kvr-bench sound FILE         every step of the generator's and the checker's rating
//                                ladders checked against the file's solutions
//   kvr-bench validate FILE      Validate's uniqueness search on every clue set of FILE (made
//                                sudokus, typically with many solutions): the worst time, and
//                                the longest stretch without a yield (what the window feels)
//   kvr-bench save N [SAVES]     SAVES Saves (2000 by default) of a game in a level of N sudokus
//                                and N save slots: the mean time per Save (save_game.cpp)
//
// The timing commands end with a line "N puzzles in T s: R puzzles/s"; sound ends with
// "N puzzles, S steps, V unsound"; save with "mean T us per save".
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench_common.h"
#include "core/check_board.h"
#include "solver/ladder.h"
#include "solver/step_table.h"
#include "solver/ladders.h"
#include "core/technique_settings.h"
#include "core/gen_board.h"
#include "core/geometry.h"
#include "core/grid_generator.h"
#include "core/main_board.h"
#include "core/rng.h"
#include "core/unique_search.h"
#include "solver/brute_force.h"
#include "hints/model/hint_driver.h"

int cmdGenerateLevel(int argc, char** argv);  // generate_level.cpp
int cmdCheckAll(int argc, char** argv);       // checker_runs.cpp
int cmdImport(int argc, char** argv);         // checker_runs.cpp
int cmdSave(int argc, char** argv);           // save_game.cpp

namespace {

using Clock = std::chrono::steady_clock;
using Grid = std::array<uint8_t, 81>;

struct Entry {
    Grid puzzle{};
    Grid solution{};
    bool hasSolution = false;
};

Grid parse81(const std::string& s) {
    Grid g{};
    for (size_t i = 0; i < 81 && i < s.size(); ++i) g[i] = (s[i] >= '1' && s[i] <= '9') ? uint8_t(s[i] - '0') : 0;
    return g;
}

bool loadPuzzles(const char* path, std::vector<Entry>& out) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 81) continue;
        Entry e;
        e.puzzle = parse81(line);
        const size_t sp = line.find_first_of(" \t", 81);
        if (sp != std::string::npos) {
            const size_t at = line.find_first_not_of(" \t", sp);
            if (at != std::string::npos && line.size() - at >= 81) {
                e.solution = parse81(line.substr(at, 81));
                e.hasSolution = true;
            }
        }
        out.push_back(e);
    }
    return true;
}

// The FILE argument of a command read into `puzzles`: 0, or the exit code after saying
// what went wrong (2: no FILE, with the command's usage; 1: FILE cannot be read).
int readFileArgument(int argc, char** argv, const char* usage, std::vector<Entry>& puzzles) {
    if (argc < 1) {
        std::fprintf(stderr, "usage: kvr-bench %s\n", usage);
        return 2;
    }
    if (!loadPuzzles(argv[0], puzzles)) {
        std::fprintf(stderr, "cannot read %s\n", argv[0]);
        return 1;
    }
    return 0;
}

void report(const char* what, size_t n, double seconds) {
    if (what && *what) std::printf("%s: ", what);
    bench::printRate(n, seconds);
}

// Times fn over every puzzle; counts puzzles whose (unique, solution) disagrees with the file.
template <class Fn>
int timeSearch(const char* name, const std::vector<Entry>& puzzles, bool givesGrid, double& total, Fn fn) {
    int wrong = 0;
    const auto t0 = Clock::now();
    for (const Entry& e : puzzles) {
        Grid got{};
        const bool unique = fn(e.puzzle, got);
        if (e.hasSolution && (!unique || (givesGrid && got != e.solution))) ++wrong;
    }
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    report(name, puzzles.size(), s);
    total += s;
    return wrong;
}

int cmdUnique(int argc, char** argv) {
    std::vector<Entry> puzzles;
    if (const int rc = readFileArgument(argc, argv, "unique FILE", puzzles)) return rc;
    int wrong = 0;
    double total = 0;
    kvr::MainBoard main;
    wrong += timeSearch("UniqueSud", puzzles, true, total, [&](const Grid& p, Grid& got) {
        main.CellValues = p;
        const bool u = kvr::UniqueSud(main);
        got = main.CellValues;
        return u;
    });
    kvr::CheckBoard check;  // no log: the pre-solve's text is not what is measured
    wrong += timeSearch("BruteForceSolve", puzzles, true, total, [&](const Grid& p, Grid& got) {
        check.CheckRecord.Givens = p;
        const bool u = kvr::BruteForceSolve(check);
        got = check.CheckWorkGrid;
        return u;
    });
    kvr::GeneratorState gen;
    wrong += timeSearch("HasUniqueSolution", puzzles, false, total, [&](const Grid& p, Grid& got) {
        for (int i = 0; i < 81; ++i) gen.GeneratedPuzzle[i] = p[i];
        return kvr::HasUniqueSolution(gen);
    });
    if (wrong) {
        std::printf("MISMATCH: %d results disagree with the file's solutions\n", wrong);
        return 1;
    }
    std::printf("all three searches agree with the file's solutions\n");
    std::printf("all three searches on each puzzle: ");
    report("", puzzles.size(), total);
    return 0;
}

int cmdGenerate(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: kvr-bench generate N SEED\n");
        return 2;
    }
    const long n = std::strtol(argv[0], nullptr, 10);
    const unsigned long long seed = std::strtoull(argv[1], nullptr, 10);
    if (n <= 0) {
        std::fprintf(stderr, "N must be positive\n");
        return 2;
    }
    kvr::SeededRandom rng(seed);
    kvr::GeneratorState g;
    long clues = 0;
    const auto t0 = Clock::now();
    for (long i = 0; i < n; ++i) {
        kvr::GenerateSolutionGrid(g, rng);
        kvr::DigHoles(g, rng);
        for (int16_t v : g.GeneratedPuzzle) clues += v != 0;
    }
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    std::printf("average clues: %.2f\n", double(clues) / double(n));
    report("", size_t(n), s);
    return 0;
}

// Rates every puzzle of FILE with one ladder; `rate` returns the level (9 = not solved).
template <class Rate> int rateFile(int argc, char** argv, const char* cmd, Rate rate) {
    std::vector<Entry> puzzles;
    if (const int rc = readFileArgument(argc, argv, (std::string(cmd) + " FILE [--each]").c_str(), puzzles)) return rc;
    const bool each = argc > 1 && std::strcmp(argv[1], "--each") == 0;
    std::array<int, 10> levels{};
    std::vector<int> got(puzzles.size());
    double logicTime = 0;
    size_t logicCount = 0;
    const auto t0 = Clock::now();
    for (size_t i = 0; i < puzzles.size(); ++i) {
        const auto t1 = Clock::now();
        got[i] = rate(puzzles[i].puzzle);
        if (got[i] >= 1 && got[i] <= 7) {
            logicTime += std::chrono::duration<double>(Clock::now() - t1).count();
            ++logicCount;
        }
        ++levels[size_t(got[i] < 0 || got[i] > 9 ? 0 : got[i])];
    }
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    if (each)
        for (size_t i = 0; i < puzzles.size(); ++i) {
            std::string p(81, '.');
            for (int c = 0; c < 81; ++c)
                if (puzzles[i].puzzle[size_t(c)]) p[size_t(c)] = char('0' + puzzles[i].puzzle[size_t(c)]);
            std::printf("%s %d\n", p.c_str(), got[i]);
        }
    std::printf("levels:");
    for (int l = 1; l <= 9; ++l) std::printf(" %d:%d", l, levels[size_t(l)]);
    std::printf("\n");
    report("finished without a guess", logicCount, logicTime);
    report("", puzzles.size(), s);
    return 0;
}

int cmdRateGenerator(int argc, char** argv) {
    kvr::GenBoard b;
    return rateFile(argc, argv, "rate-generator", [&](const Grid& p) {
        std::array<int16_t, 81> q{};
        for (int i = 0; i < 81; ++i) q[size_t(i)] = p[size_t(i)];
        return kvr::SolveSudoku(b, q);
    });
}

int cmdRateChecker(int argc, char** argv) {
    kvr::CheckBoard b;
    kvr::SolveLog log;  // the checker always logs; that is part of its cost
    b.log = &log;
    const kvr::TechniqueSettings settings;
    return rateFile(argc, argv, "rate-checker", [&](const Grid& p) {
        b.CheckRecord.Givens = p;
        b.SetupCandidates();
        return kvr::SolveSudoku(b, settings) ? b.CheckRatedLevel : 9;
    });
}

// Walks every puzzle of FILE step by step (the hint ladder applied outside hint mode,
// bifurcation included) and times one hint-mode run of the ladder at each position.
int cmdHint(int argc, char** argv) {
    std::vector<Entry> puzzles;
    if (const int rc = readFileArgument(argc, argv, "hint FILE", puzzles)) return rc;
    const kvr::TechniqueSettings settings;
    // Per technique index: the slowest single call of its finder in hint mode, and the
    // time and number of its calls, over the same walk.
    std::array<double, kvr::kTechniqueCount> stepWorst{}, stepTotal{};
    std::array<size_t, kvr::kTechniqueCount> stepCalls{}, stepWorstPuzzle{};
    auto timeSteps = [&](kvr::MainBoard& b, size_t puzzle) {
        kvr::SolveLog* const log = b.log;
        const int level = b.LevelReached;
        b.log = nullptr;
        b.HintMode = true;
        kvr::climb<kvr::MainBoard>(kvr::LadderOrder::Manager, &settings, &kvr::bifurcationStep<kvr::MainBoard>,
                                   [&](const kvr::Rung<kvr::MainBoard>& r) {
                                       if (r.isBifurcation()) b.NoUndoMode = true;
                                       const auto t0 = Clock::now();
                                       const bool f = r.fn(b).found;
                                       const double s = std::chrono::duration<double>(Clock::now() - t0).count();
                                       const size_t i = size_t(r.index);
                                       stepTotal[i] += s;
                                       ++stepCalls[i];
                                       if (s > stepWorst[i]) {
                                           stepWorst[i] = s;
                                           stepWorstPuzzle[i] = puzzle;
                                       }
                                       return f;
                                   });
        b.HintMode = false;
        b.NoUndoMode = false;
        b.log = log;
        b.LevelReached = level;
    };
    size_t positions = 0, found = 0, solvedPuzzles = 0, worstPuzzle = 0;
    double total = 0, worst = 0, worstFound = 0;
    int wrong = 0;
    for (size_t i = 0; i < puzzles.size(); ++i) {
        kvr::MainBoard b;
        b.layOut(puzzles[i].puzzle);
        for (;;) {
            const auto t0 = Clock::now();
            const kvr::HintFind f = kvr::runHintLadder(b, settings);
            const double s = std::chrono::duration<double>(Clock::now() - t0).count();
            timeSteps(b, i + 1);
            ++positions;
            total += s;
            if (s > worst) {
                worst = s;
                worstPuzzle = i + 1;
            }
            if (!f.found) break;
            ++found;
            worstFound = std::max(worstFound, s);
            const bool applied = kvr::climb<kvr::MainBoard>(
                kvr::LadderOrder::Manager, &settings, &kvr::bifurcationStep<kvr::MainBoard>,
                [&](const kvr::Rung<kvr::MainBoard>& r) { return r.fn(b).found; });
            if (!applied) ++wrong;  // the hint found what the ladder cannot apply
            if (!applied || std::find(b.CellValues.begin(), b.CellValues.end(), 0) == b.CellValues.end()) break;
        }
        if (std::find(b.CellValues.begin(), b.CellValues.end(), 0) == b.CellValues.end()) ++solvedPuzzles;
    }
    std::printf("puzzles solved by the walk: %zu of %zu\n", solvedPuzzles, puzzles.size());
    std::printf("hints: %zu positions, %zu with a find; worst %.2f ms (puzzle %zu), worst with a find %.2f ms, mean %.3f ms\n",
                positions, found, worst * 1e3, worstPuzzle, worstFound * 1e3,
                positions ? total * 1e3 / double(positions) : 0.0);
    size_t worstStep = 0;
    for (size_t t = 0; t < stepWorst.size(); ++t)
        if (stepCalls[t]) {
            std::printf("  technique %2zu %-28s calls %7zu  worst %8.2f ms (puzzle %zu)  mean %.3f ms\n", t,
                        std::string(kvr::techniqueRow(int(t)).caption).c_str(), stepCalls[t], stepWorst[t] * 1e3,
                        stepWorstPuzzle[t], stepTotal[t] * 1e3 / double(stepCalls[t]));
            if (stepWorst[t] > stepWorst[worstStep]) worstStep = t;
        }
    std::printf("slowest technique: %s\n", std::string(kvr::techniqueRow(int(worstStep)).caption).c_str());
    std::printf("%zu positions in %.3f s: %.0f positions/s\n", positions, total,
                total > 0 ? double(positions) / total : 0.0);
    return wrong ? 1 : 0;
}

// Climbs one board's full rating ladder step by step from the givens and checks each
// find against the solution: no solution digit removed, no wrong digit placed. Returns
// false (after one line naming the step) at the first unsound step.
template <class B>
bool soundClimb(B& b, const Entry& e, size_t number, const char* boardName, kvr::LadderOrder order,
                const kvr::TechniqueSettings* settings, std::vector<int>& fired, size_t& steps) {
    for (int guard = 0; guard < 2000; ++guard) {
        bool full = true;
        for (int c = 0; c < 81; ++c) full = full && b.value(c) != 0;
        if (full) return true;
        if (b.EmptyCell()) return true;  // a dead end the ladder reports itself
        std::array<uint16_t, 81> masks{};
        std::array<uint8_t, 81> values{};
        std::string what;
        const bool found = kvr::climb<B>(order, settings, &kvr::bifurcationStep<B>, [&](const kvr::Rung<B>& r) {
            for (int c = 0; c < 81; ++c) {
                masks[size_t(c)] = uint16_t(b.mask(c));
                values[size_t(c)] = uint8_t(b.value(c));
            }
            if (!r.fn(b).found) return false;
            ++steps;
            ++fired[size_t(r.row - kvr::stepRows().data())];
            for (int c = 0; c < 81; ++c) {
                const int sol = e.solution[size_t(c)];
                const int v = b.value(c);
                if (v != 0 && values[size_t(c)] == 0 && v != sol)
                    what += " placed " + std::to_string(v) + " at " + kvr::cellName(c);
                if (v == 0 && (masks[size_t(c)] >> (sol - 1) & 1) && !b.hasCandidate(sol, c))
                    what += " removed " + std::to_string(sol) + " from " + kvr::cellName(c);
            }
            if (!what.empty())
                std::printf("puzzle %zu (%s): %.*s%s\n", number, boardName, int(r.row->caption.size()),
                            r.row->caption.data(), what.c_str());
            return true;
        });
        if (!what.empty()) return false;
        if (!found) return true;
    }
    return true;
}

// kvr-bench sound FILE: the generator's and the checker's rating ladders, every step
// checked against the solution. A technique is covered by its step-table rows alone.
int cmdSound(int argc, char** argv) {
    std::vector<Entry> puzzles;
    if (const int rc = readFileArgument(argc, argv, "sound FILE", puzzles)) return rc;
    const kvr::TechniqueSettings settings;
    std::vector<int> fired(kvr::stepRows().size());
    size_t checked = 0, steps = 0, unsound = 0;
    for (size_t i = 0; i < puzzles.size(); ++i) {
        const Entry& e = puzzles[i];
        if (!e.hasSolution) continue;
        ++checked;
        kvr::GenBoard g;
        std::array<int16_t, 81> q{};
        for (int c = 0; c < 81; ++c) q[size_t(c)] = e.puzzle[size_t(c)];
        g.load(q);
        if (!soundClimb(g, e, i + 1, "generator", kvr::LadderOrder::Index, nullptr, fired, steps)) ++unsound;
        kvr::CheckBoard k;
        k.CheckRecord.Givens = e.puzzle;
        k.SetupCandidates();
        if (!soundClimb(k, e, i + 1, "checker", kvr::LadderOrder::Manager, &settings, fired, steps)) ++unsound;
    }
    // One line per technique that fired, by its technique manager caption.
    std::vector<std::pair<std::string_view, int>> byCaption;
    for (size_t r = 0; r < fired.size(); ++r) {
        if (!fired[r]) continue;
        const std::string_view caption = kvr::stepRows()[r].caption;
        if (!byCaption.empty() && byCaption.back().first == caption)
            byCaption.back().second += fired[r];
        else
            byCaption.emplace_back(caption, fired[r]);
    }
    for (const auto& [caption, n] : byCaption) std::printf("%.*s: %d\n", int(caption.size()), caption.data(), n);
    std::printf("%zu puzzles, %zu steps, %zu unsound\n", checked, steps, unsound);
    return unsound ? 1 : 0;
}

// The uniqueness search as Validate runs it, with a yield hook that measures the longest
// stretch between two yields (the application's hook lets events run at most every ~20 ms,
// so the window waits at most that stretch plus one time slice).
int cmdValidate(int argc, char** argv) {
    std::vector<Entry> puzzles;
    if (const int rc = readFileArgument(argc, argv, "validate FILE", puzzles)) return rc;
    double total = 0, worst = 0, worstGap = 0;
    size_t worstAt = 0, unique = 0;
    long long yields = 0;
    kvr::MainBoard b;
    for (size_t i = 0; i < puzzles.size(); ++i) {
        Clock::time_point last = Clock::now();
        double gap = 0;
        const kvr::RunHooks hooks{[&] {
            const Clock::time_point now = Clock::now();
            gap = std::max(gap, std::chrono::duration<double>(now - last).count());
            last = now;
            ++yields;
        }};
        b.CellValues = puzzles[i].puzzle;
        const auto t0 = Clock::now();
        if (kvr::UniqueSud(b, &hooks)) ++unique;
        const auto t1 = Clock::now();
        const double s = std::chrono::duration<double>(t1 - t0).count();
        gap = std::max(gap, std::chrono::duration<double>(t1 - last).count());
        total += s;
        worstGap = std::max(worstGap, gap);
        if (s > worst) {
            worst = s;
            worstAt = i + 1;
        }
    }
    std::printf("clue sets: %zu (%zu with one solution); %lld yields\n", puzzles.size(), unique, yields);
    std::printf("worst search %.1f ms (clue set %zu), longest stretch without a yield %.2f ms, mean %.2f ms\n",
                worst * 1e3, worstAt, worstGap * 1e3, puzzles.empty() ? 0.0 : total * 1e3 / double(puzzles.size()));
    report("", puzzles.size(), total);
    return 0;
}

struct Command {
    const char* name;
    const char* args;
    int (*run)(int argc, char** argv);
};

constexpr Command kCommands[] = {
    {"unique", "FILE", cmdUnique},
    {"generate", "N SEED", cmdGenerate},
    {"rate-generator", "FILE [--each]", cmdRateGenerator},
    {"rate-checker", "FILE [--each]", cmdRateChecker},
    {"hint", "FILE", cmdHint},
    {"generate-level", "LEVEL N SEED", cmdGenerateLevel},
    {"check-all", "FILE", cmdCheckAll},
    {"import", "FILE", cmdImport},
    {"sound", "FILE", cmdSound},
    {"validate", "FILE", cmdValidate},
    {"save", "N [SAVES]", cmdSave},
};

int usage() {
    std::fprintf(stderr, "usage:\n");
    for (const Command& c : kCommands) std::fprintf(stderr, "  kvr-bench %s %s\n", c.name, c.args);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    for (const Command& c : kCommands)
        if (std::strcmp(argv[1], c.name) == 0) return c.run(argc - 2, argv + 2);
    return usage();
}
