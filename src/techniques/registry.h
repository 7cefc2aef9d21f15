#pragma once
// The ladder steps every board runs, in technique index order 3..38 (bifurcation,
// index 39, is added by the ladders themselves). A step wraps a finder and tells
// how many digits its find placed, which the counting ladders subtract.
//
// Adding a technique family is adding its header and its rows here.
#include <vector>

#include "core/board.h"
#include "techniques/intersections/intersections.h"
#include "techniques/singles/singles.h"
#include "techniques/subsets/subsets.h"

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
    };
    return steps;
}

}  // namespace kvr
