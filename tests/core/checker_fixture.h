#pragma once
// A checker model over a temporary data folder, with dialogs that record every call and
// answer number prompts from a queue ("" = Cancel once the queue is empty).
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "checker/model/checker_model.h"
#include "core/unique_count.h"
#include "core/unique_search.h"
#include "solver/ladders.h"
#include "puzzle_files.h"

namespace kvrtest {

namespace fs = std::filesystem;

struct RecordingDialogs : kvr::CheckerDialogs {
    struct Call {
        std::string kind, text, title;
        Icon icon = Icon::None;
    };
    std::vector<Call> calls;
    std::deque<std::string> inputs;
    std::deque<std::string> files;  // answers of the Open dialog ("" = Cancel once empty)
    int yields = 0, pauses = 0;
    std::function<void()> onYield;
    std::function<void()> onMessage;  // run after a message is recorded (a click while it shows)

    void message(const std::string& text, const std::string& title, Icon icon) override {
        calls.push_back({"message", text, title, icon});
        if (onMessage) onMessage();
    }
    std::string input(const std::string& prompt, const std::string& title, const std::string& def) override {
        calls.push_back({"input", prompt + " [" + def + "]", title, Icon::None});
        if (inputs.empty()) return {};
        std::string s = inputs.front();
        inputs.pop_front();
        return s;
    }
    void beep() override { calls.push_back({"beep", "", "", Icon::None}); }
    std::string chooseFile() override {
        calls.push_back({"open", "", "", Icon::None});
        if (files.empty()) return {};
        std::string s = files.front();
        files.pop_front();
        return s;
    }
    void yield() override {
        ++yields;
        if (onYield) onYield();
    }
    void pause(int) override { ++pauses; }
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.kind == "message") out.push_back(c.text + " | " + c.title);
        return out;
    }
};

// A grid of 81 empty captions: the grid shows nothing.
inline const std::array<std::string, 81> kNothing{};

inline kvr::PuzzleRecord recordOf(const PuzzleLine& p) {
    kvr::PuzzleRecord r;
    for (size_t c = 0; c < 81; ++c) r.Givens[c] = p.puzzle[c] == '.' ? 0 : uint8_t(p.puzzle[c] - '0');
    return r;
}

// With only the opening steps of the ladder, the hardest puzzles stay unsolved and the
// shared list spreads over the first levels.
inline kvr::TechniqueSettings openingOnly() {
    kvr::TechniqueSettings t;
    for (size_t i = 8; i < 40; ++i) t.OnOff[i] = 0;
    return t;
}

// The checker ladder's rating of a record (0 = not solved).
inline int checkerRating(const kvr::PuzzleRecord& r, const kvr::TechniqueSettings& t) {
    kvr::CheckBoard b;
    b.CheckRecord = r;
    b.SetupCandidates();
    return kvr::SolveSudoku(b, t) ? b.CheckRatedLevel : 0;
}

// Puzzles of the shared list, solutions cleared, with the checker ladder's rating under
// the default techniques.
struct RatedPuzzle {
    kvr::PuzzleRecord record;
    int level;
};
inline const std::vector<RatedPuzzle>& ratedPuzzles() {
    static const std::vector<RatedPuzzle> all = [] {
        std::vector<RatedPuzzle> out;
        const kvr::TechniqueSettings t;
        const auto lines = readPuzzles("random-2000.txt");
        for (size_t i = 0; i < 300; ++i) {
            kvr::PuzzleRecord r = recordOf(lines[i]);
            r.BestMinutes = 3;
            r.BestSeconds = int(i % 60);
            out.push_back({r, checkerRating(r, t)});
        }
        return out;
    }();
    return all;
}
// The k-th puzzle of ratedPuzzles() rated `level`.
inline kvr::PuzzleRecord oneOf(int level, size_t k = 0) {
    std::vector<kvr::PuzzleRecord> v;
    for (const auto& p : ratedPuzzles())
        if (p.level == level) v.push_back(p.record);
    EXPECT_GT(v.size(), k) << "no puzzle of level " << level;
    return v.size() > k ? v[k] : kvr::PuzzleRecord{};
}

// A sudoku of the list with a given taken away, two solutions, which the checker ladder
// under the default techniques still finishes, as Kamikaze (fast to rate). The ladder's
// solution is one of the two: such a record must never be filed.
inline const kvr::PuzzleRecord& twoSolutionsRatedKamikaze() {
    static const kvr::PuzzleRecord many = [] {
        const kvr::TechniqueSettings t;
        const auto lines = readPuzzles("random-2000.txt");
        for (const auto& line : lines) {
            const kvr::PuzzleRecord r = recordOf(line);
            for (size_t c = 0; c < 81; ++c) {
                if (!r.Givens[c]) continue;
                kvr::PuzzleRecord m = r;
                m.Givens[c] = 0;
                if (kvr::countSolutions(m.Givens.data(), 2, nullptr) != 2) continue;
                if (checkerRating(m, t) == 6) return m;
                break;
            }
        }
        ADD_FAILURE() << "no record of two solutions rated Kamikaze";
        return kvr::PuzzleRecord{};
    }();
    return many;
}

// `from` with one given more, without a conflict among the givens, that leaves it
// without a solution.
inline kvr::PuzzleRecord noSolution(kvr::PuzzleRecord from) {
    for (size_t c = 0; c < 81; ++c)
        if (!from.Givens[c]) {
            for (uint8_t d = 1; d <= 9 && from.Givens[c] == 0; ++d) {
                from.Givens[c] = d;
                if (kvr::givensConflict(from.Givens.data()) || kvr::countSolutions(from.Givens.data(), 2, nullptr) != 0)
                    from.Givens[c] = 0;
            }
            if (from.Givens[c]) break;
        }
    EXPECT_EQ(kvr::countSolutions(from.Givens.data(), 2, nullptr), 0);
    return from;
}

struct TempFolder {
    fs::path path;
    TempFolder() {
        static std::mt19937_64 rng(std::random_device{}());
        path = fs::temp_directory_path() / ("kvr-checker-" + std::to_string(rng()));
        fs::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path, ec);
    }
};

inline std::vector<uint8_t> fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct CheckerFixture : ::testing::Test {
    TempFolder dir;
    RecordingDialogs dialogs;
    kvr::TechniqueSettings techniques;
    kvr::SolveLog log;
    kvr::CheckerModel model{dialogs, dir.path, techniques, &log};

    kvr::PuzzleFile file(int level) const { return kvr::PuzzleFile(dir.path / kvr::files::collectionName(level)); }
    void writeLevel(int level, const std::vector<kvr::PuzzleRecord>& records) const {
        ASSERT_TRUE(kvr::rebuildRecords<kvr::PuzzleRecord>(dir.path / kvr::files::collectionName(level), records));
    }
    std::vector<kvr::PuzzleRecord> records(int level) const {
        std::vector<kvr::PuzzleRecord> out;
        file(level).readAll(out);
        return out;
    }
    // Opens record n of a level through the prompt.
    void open(int level, int n) {
        dialogs.inputs.push_back(std::to_string(n));
        model.openLevel(level);
        dialogs.inputs.clear();
        dialogs.calls.clear();
    }
};

}  // namespace kvrtest
