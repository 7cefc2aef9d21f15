#pragma once
// The ladder steps every board runs, in technique index order 3..38 (bifurcation,
// index 39, is added by the ladders themselves). A step wraps a finder and tells
// how many digits its find placed, which the counting ladders subtract.
//
// Adding a technique family is adding its header and its rows here.
#include <string_view>
#include <vector>

#include "core/board.h"
#include "core/technique_settings.h"
#include "core/technique_table.h"
#include "techniques/fish/fish.h"
#include "techniques/intersections/intersections.h"
#include "techniques/medusa/medusa.h"
#include "techniques/patterns/patterns.h"
#include "techniques/singles/singles.h"
#include "techniques/subsets/subsets.h"
#include "techniques/suedecoq/suedecoq.h"
#include "techniques/uniqueness/uniqueness.h"
#include "techniques/wings/wings.h"

namespace kvr {

struct Outcome {
    bool found = false;
    int placed = 0;  // digits placed by the find
};

template <SolverBoard B> using StepFn = Outcome (*)(B&);

template <SolverBoard B> struct Step {
    int index;  // technique index
    int sub;    // 0, or 1..6: the subset step (SubsetSteps[sub - 1])
    StepFn<B> fn;
};

namespace detail {
template <SolverBoard B, bool Naked, int Size> Outcome subsetStep(B& b) { return {NakedHidden(b, Naked, Size), 0}; }
// A step whose finder only removes candidates.
template <SolverBoard B, bool (*Find)(B&)> Outcome removalStep(B& b) { return {Find(b), 0}; }
}  // namespace detail

// Present steps of index 3..38, in index order.
template <SolverBoard B> const std::vector<Step<B>>& LogicSteps() {
    static const std::vector<Step<B>> steps = {
        {3, 0, [](B& b) { bool f = HiddenSingle(b); return Outcome{f, f ? 1 : 0}; }},
        {4, 0, [](B& b) { bool f = NakedSingle(b); return Outcome{f, f ? 1 : 0}; }},
        {5, 0, [](B& b) { return Outcome{PointingPair(b), 0}; }},
        {6, 0, [](B& b) { return Outcome{BoxLine(b), 0}; }},
        {7, 1, &detail::subsetStep<B, true, 2>},
        {7, 2, &detail::subsetStep<B, true, 3>},
        {7, 3, &detail::subsetStep<B, false, 2>},
        {7, 4, &detail::subsetStep<B, true, 4>},
        {7, 5, &detail::subsetStep<B, false, 3>},
        {7, 6, &detail::subsetStep<B, true, 5>},
        {8, 0, &detail::removalStep<B, &XWing<B>>},
        {9, 0, &detail::removalStep<B, &SwordFish<B>>},
        {10, 0, &detail::removalStep<B, &MultiXWing<B>>},
        {11, 0, &detail::removalStep<B, &EmptyRectangle<B>>},
        {12, 0, &detail::removalStep<B, &XYWing<B>>},
        {13, 0, &detail::removalStep<B, &TwoStringKite<B>>},
        {14, 0, &detail::removalStep<B, &Skyscraper<B>>},
        {15, 0, &detail::removalStep<B, &XYZWing<B>>},
        {17, 0, &detail::removalStep<B, &JellyFish<B>>},
        {18, 0, &detail::removalStep<B, &WXYZWing<B>>},
        {20, 0, &detail::removalStep<B, &FinnedXWing<B>>},
        {21, 0, [](B& b) { return Outcome{Medusa(b), 0}; }},
        {22, 0, [](B& b) { return Outcome{SueDeCoq(b), 0}; }},
        {24, 0, [](B& b) { return Outcome{UniqueRectangle(b), 0}; }},
        {25, 0, [](B& b) { return Outcome{AvoidableRectangle(b), 0}; }},
        {27, 0, [](B& b) { return Outcome{BivalueUniversalGrave(b), 0}; }},
        {35, 0, &detail::removalStep<B, &MultiFish<B>>},
    };
    return steps;
}

// The one ladder engine: the order in which every ladder and driver tries the steps.
//
//   index order    3, 4, 5, 6, the six subset steps, 8 .. 38, then bifurcation (39)
//   manager order  3 .. 7 as above (fixed), then positions 8 .. 39 as the technique
//                  manager holds them, skipping the techniques switched off
//
// The ladders (validation, trials, checker and generator rating, hint, autosolve)
// differ only in what a find means and how they count; they all climb here.
template <SolverBoard B> struct Rung {
    int index;  // technique index 3..39
    int sub;    // 1..6 for the subset steps, else 0
    StepFn<B> fn;
    int level() const { return Techniques[size_t(index)].level; }
    std::string_view checkerScan() const {
        return sub ? SubsetSteps[size_t(sub - 1)].checkerScan : Techniques[size_t(index)].checkerScan;
    }
    std::string_view hintScan() const {
        return sub ? SubsetSteps[size_t(sub - 1)].hintScan : Techniques[size_t(index)].hintScan;
    }
    int penalty() const { return sub ? SubsetSteps[size_t(sub - 1)].penalty : Techniques[size_t(index)].penalty; }
    bool isSingle() const { return index == 3 || index == 4; }
    bool isBifurcation() const { return index == kBifurcationIndex; }
};

enum class LadderOrder { Index, Manager };

// Offers each rung to `f` in ladder order until `f` returns true; returns whether it did.
// Manager order needs the settings; techniques not built yet are simply absent. The
// bifurcation step (index 39) is passed in; nullptr leaves it out (the trial ladders).
template <SolverBoard B, class F>
bool climb(LadderOrder order, const TechniqueSettings* settings, StepFn<B> bifurcation, F&& f) {
    const auto& steps = LogicSteps<B>();
    const Rung<B> bif{kBifurcationIndex, 0, bifurcation};
    const bool withBifurcation = bifurcation != nullptr;
    if (order == LadderOrder::Index || !settings) {
        for (const auto& s : steps)
            if (f(Rung<B>{s.index, s.sub, s.fn})) return true;
        return withBifurcation && f(bif);
    }
    for (const auto& s : steps) {
        if (s.index > 7) break;
        if (f(Rung<B>{s.index, s.sub, s.fn})) return true;
    }
    for (int p = 8; p <= 39; ++p) {
        const int t = settings->indexAt(p);
        if (t < 0 || settings->OnOff[size_t(t)] != 1) continue;
        if (t == kBifurcationIndex) {
            if (withBifurcation && f(bif)) return true;
            continue;
        }
        for (const auto& s : steps)
            if (s.index == t) {
                if (f(Rung<B>{s.index, s.sub, s.fn})) return true;
                break;
            }
    }
    return false;
}

}  // namespace kvr
