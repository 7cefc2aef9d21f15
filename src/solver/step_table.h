#pragma once
// The one step table: every solving step with what the ladders, the technique
// manager, the hint driver, Autosolve, the explanations and the benchmarks read of it.
// The rows are in solver/step_table.cpp, in technique index order:
//
//   index 0..2    the consistency checks before a hint (caption and penalty only)
//   index 3..38   the techniques; index 7 is six rows, the subset steps in ladder
//                 order: naked pair, naked triple, hidden pair, naked quad, hidden
//                 triple, naked quint (sub 1..6)
//   index 39      bifurcation
//
// A row whose finders are not built yet (find.main == nullptr) is simply absent from
// every ladder; its captions, texts, penalty and hint names are there already.
//
//   row field      read by
//   caption        technique manager (the first row of an index), kvr-bench sound
//   level          generator rung and the main window's rating; "rated" levels
//   checkerScan    the checker's progress label while the step runs
//   hintScan       the hint command's scanning text
//   autosolveScan  Autosolve's scanning text where it differs from hintScan
//   penalty        the hint's seconds
//   find           the finder on each board (see finders() below)
//   hints          the hint technique numbers the finder writes, each with its small
//                  hint window name and its explanation writer (nullptr: none yet, the
//                  text box keeps the scanning text)
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "core/technique_ids.h"

namespace kvr {

class MainBoard;
class CheckBoard;
class GenBoard;
struct HintRecord;
namespace explain {
class Writer;
using WriterFn = void (*)(Writer&);
}  // namespace explain

// What a ladder step did: whether it found something and how many digits it placed
// (the counting ladders subtract them).
struct Outcome {
    bool found = false;
    int placed = 0;
};

template <class B> using StepFn = Outcome (*)(B&);

// How a finder's find counts placed digits: none (eliminations), one digit per find
// (singles), or counted from the empty cells before and after (a finder that may
// place or eliminate).
enum class Places : uint8_t { None, One, Counted };

struct FinderSet {
    StepFn<MainBoard> main = nullptr;
    StepFn<CheckBoard> check = nullptr;
    StepFn<GenBoard> gen = nullptr;
    template <class B> constexpr StepFn<B> on() const {
        if constexpr (std::is_same_v<B, MainBoard>) return main;
        else if constexpr (std::is_same_v<B, CheckBoard>) return check;
        else return gen;
    }
};

// The name of a hint technique number chosen by the record (HintKind, HintCountA, ...).
using HintNameFn = std::string_view (*)(const HintRecord&);

struct HintEntry {
    HintTech number = HintTech::None;
    std::string_view name{};              // "Hint - " + name in the small hint window
    explain::WriterFn writer = nullptr;   // the explanation; nullptr: none yet
    HintNameFn variantName = nullptr;     // when set, picks the name instead of `name`
};

struct StepRow {
    TechniqueIndex index{};
    int sub = 0;                   // 1..6 for the subset steps, else 0
    std::string_view caption{};    // technique manager caption
    int level = 0;                 // rating level (main window, generator rung)
    int checkerLevel = 0;          // level the checker's copy raises
    std::string_view checkerScan{};    // checker's progress suffix
    std::string_view hintScan{};       // hint driver's scanning text
    std::string_view autosolveScan{};  // Autosolve's text where it differs ("" = hintScan)
    int penalty = 0;               // hint penalty in seconds
    FinderSet find{};
    std::array<HintEntry, 3> hints{};

    bool built() const { return find.main != nullptr; }
    std::string_view autosolveText() const { return autosolveScan.empty() ? hintScan : autosolveScan; }
};

// Every row, in index order.
std::span<const StepRow> stepRows();
// The first row of a technique index 0..39 (for index 7: "Naked/Hidden Subset").
const StepRow& techniqueRow(int index);
// The row of a ladder step: index and, for index 7, the subset step 1..6; nullptr if none.
const StepRow* stepRow(int index, int sub);

// The explanation writer of a hint technique number; nullptr when none exists yet.
explain::WriterFn hintWriter(int hintTechnique);
// The small hint window's name of the find in a record ("" for a number or a variant
// without a name).
std::string_view hintName(const HintRecord& hint);

// A level 1..8 is rated once a built row has that (generator) level; the other levels
// hold provisional collections until their techniques exist.
bool levelIsRated(int level);

inline constexpr std::array<std::string_view, 10> LevelNames = {
    "", "Easy", "Medium", "Hard", "Crazy", "Insane", "Kamikaze", "Extreme", "Mayhem", "Outlaw"};

}  // namespace kvr
