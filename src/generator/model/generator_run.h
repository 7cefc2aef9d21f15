#pragma once
// The generator window's run, without a window: pass after pass a random complete
// grid, dug into a point-symmetric sudoku with a unique solution, rated by the
// generator's ladder and, when its level is ticked, filed at the end of the level's
// collection in the data folder with an empty saved-game slot of the same number.
//
// One pass, each step followed by a look at the halt flag (a halted pass files nothing):
//
//   yield -> GenerateSolutionGrid -> DigHoles -> rate -> file when ticked
//
// Filing: the sudoku goes to record n = (whole records of "Sudoku_<Level>.sds") + 1,
// a missing collection being started with record 1; only when that write succeeded is
// the all-zero slot n written to "Sudoku_<Level>.sdl". A failed write ends the run and
// takes the filing back: both files are cut to their lengths before it (a file the filing
// made is removed), so that neither holds a partial record and no sudoku stays without
// its slot.
//
// The random source is seeded once per run (reseeding per grid from the clock would
// repeat grids made within one clock tick).
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "core/gen_board.h"
#include "core/rng.h"

namespace kvr {

// Seeded once, at its construction; the reseeds the grid routines ask for keep the
// sequence running instead of starting it afresh.
class RunRandom : public Random {
public:
    RunRandom();                       // from the clock
    explicit RunRandom(uint64_t seed);  // repeatable runs (tests, benchmarks)
    double next() override { return gen_.nextDouble(); }
    void reseed() override {}

private:
    SplitMix gen_;
};

enum class FilingResult { Filed, CollectionNotWritten, SaveSlotNotWritten };

class GeneratorRun {
public:
    static constexpr int kLevels = 9;

    explicit GeneratorRun(std::filesystem::path dataFolder);

    // Whole sudokus in each level's collection (index level - 1); a missing file holds none.
    std::array<int, kLevels> counts() const;
    int count(int level) const;

    // Appends the sudoku of the last pass to the level's collection and its empty slot;
    // on failure both files are cut back to their lengths before it.
    FilingResult file(int level);

    struct Hooks {
        std::function<void()> yield;                // lets the window's events run
        std::function<bool(int level)> ticked;      // read at the moment of filing
        std::function<void(int level)> filed;       // after a sudoku was filed
        std::function<void(int level, FilingResult)> failed;  // a write failed; the run ends
    };
    // Runs passes until the halt flag is set (or a write fails). Returns the number filed.
    int run(Random& rng, const Hooks& hooks);

    // The halt request (the Halt button); cleared when a run starts.
    void halt() { state_.HaltGenerator = true; }
    bool generating() const { return state_.Generating; }
    bool halted() const { return state_.HaltGenerator; }
    const GeneratorState& state() const { return state_; }
    // Rated level of the last completed pass (0 before any).
    int lastLevel() const { return lastLevel_; }
    long passes() const { return passes_; }

private:
    std::filesystem::path collectionPath(int level) const;
    std::filesystem::path savePath(int level) const;

    std::filesystem::path folder_;
    GeneratorState state_;
    GenBoard board_;
    int lastLevel_ = 0;
    long passes_ = 0;
};

}  // namespace kvr
