/*
 * Carries out the generator's passes and files each sudoku whose level is ticked. run drives the
 * loop: it routes the board's yield callback to the hooks, checks the halt flag after every step,
 * rates the dug puzzle through SolveSudoku and hands ticked levels to file. file copies the puzzle
 * and solution out of the shared state into one record and appends it, followed by its empty slot.
 * The board holds a pointer to the halt flag in state_, so halt() sets the very flag the board
 * reads.
 */
#include "generator/model/generator_run.h"

#include <atomic>
#include <chrono>

#include "core/grid_generator.h"
#include "solver/ladders.h"
#include "core/records.h"
#include "core/run_hooks.h"

namespace kvr {

RunRandom::RunRandom() {
    static std::atomic<uint64_t> made{0};  // two runs started within one clock tick still differ
    SplitMix mix;
    mix.seed(uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count()) ^
             (0xD1B54A32D192ED03ull * ++made));
    // gen_ is seeded with the mixer's first output, not with the raw mixed clock value.
    gen_.seed(mix.next64());
}

// The seed goes straight into gen_, and reseed does nothing, so equal seeds give equal sequences.
RunRandom::RunRandom(uint64_t seed) { gen_.seed(seed); }

GeneratorRun::GeneratorRun(std::filesystem::path dataFolder) : folder_(std::move(dataFolder)) {
    // Both the board and the flag are members of this object, so the pointer stays valid for as
    // long as the run exists.
    board_.halt = &state_.HaltGenerator;
}

std::filesystem::path GeneratorRun::collectionPath(int level) const { return folder_ / files::collectionName(level); }
std::filesystem::path GeneratorRun::savePath(int level) const { return folder_ / files::saveName(level); }

// Counts are read from the file on every call, not cached, so they already include records added
// by file.
int GeneratorRun::count(int level) const { return RecordFile<PuzzleRecord>(collectionPath(level)).count(); }

std::array<int, GeneratorRun::kLevels> GeneratorRun::counts() const {
    std::array<int, kLevels> c{};
    // Level 1 goes to c[0] and level 9 to c[8].
    for (int level = 1; level <= kLevels; ++level) c[size_t(level - 1)] = count(level);
    return c;
}

FilingResult GeneratorRun::file(int level) {
    PuzzleRecord sudoku;
    for (int c = 0; c < 81; ++c) {
        sudoku.Givens[size_t(c)] = uint8_t(state_.GeneratedPuzzle[size_t(c)]);
        sudoku.Solution[size_t(c)] = uint8_t(state_.GeneratedSolution[size_t(c)]);
    }
    const PuzzleFile collection(collectionPath(level));
    const ProgressFile slots(savePath(level));
    RecordFileBase::Kept before;
    // keep is given the record number the sudoku is about to take and fills before, which putBack
    // uses to undo the append; a failure here comes before anything is written.
    if (!collection.keep(collection.count() + 1, before)) return FilingResult::CollectionNotWritten;
    const int n = collection.append(sudoku);
    // append returns the new record's number, or 0 on failure; that same n is used for the slot,
    // so sudoku n and saved game n stay paired.
    if (n == 0) return FilingResult::CollectionNotWritten;
    if (!slots.write(n, ProgressRecord{})) {
        // A sudoku without its slot would shift every later saved game: take it back.
        collection.putBack(before);
        return FilingResult::SaveSlotNotWritten;
    }
    return FilingResult::Filed;
}

int GeneratorRun::run(Random& rng, const Hooks& hooks) {
    // The halt flag is cleared at the start, so a halt requested before this call is discarded.
    state_.Generating = true;
    state_.HaltGenerator = false;
    // The board's callback is a plain function pointer with a context, so the hooks reach it
    // through this local struct; it lives only during this call, which is why both pointers are
    // cleared before returning.
    struct YieldContext {
        const Hooks* hooks;
    } ctx{&hooks};
    board_.yieldCtx = &ctx;
    board_.yieldFn = [](void* p) {
        const auto* h = static_cast<YieldContext*>(p)->hooks;
        if (h->yield) h->yield();
    };
    // The grid and digging routines get their own hooks, which carry only the yield.
    RunHooks searchHooks;
    searchHooks.yield = hooks.yield;
    int filed = 0;
    for (;;) {
        if (hooks.yield) hooks.yield();
        if (state_.HaltGenerator) break;
        GenerateSolutionGrid(state_, rng, &searchHooks);
        if (state_.HaltGenerator) break;
        DigHoles(state_, rng, &searchHooks);
        if (state_.HaltGenerator) break;
        const int level = SolveSudoku(board_, state_.GeneratedPuzzle);
        if (state_.HaltGenerator) break;
        ++passes_;
        lastLevel_ = level;
        // A level outside 1..9, a missing ticked hook or an unticked level skips filing, but the
        // pass still counts in passes_ and lastLevel_.
        if (level < 1 || level > kLevels || !hooks.ticked || !hooks.ticked(level)) continue;
        const FilingResult r = file(level);
        if (r != FilingResult::Filed) {
            if (hooks.failed) hooks.failed(level, r);
            // A failed filing is reported once and ends the run; it is never retried.
            break;
        }
        ++filed;
        if (hooks.filed) hooks.filed(level);
    }
    board_.yieldFn = nullptr;
    board_.yieldCtx = nullptr;
    state_.Generating = false;
    return filed;
}

}  // namespace kvr
