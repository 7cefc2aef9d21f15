#pragma once
// The one ladder engine: the order in which every ladder and driver tries the steps
// of the step table (solver/step_table.h).
//
//   index order    3, 4, 5, 6, the six subset steps, 8 .. 38, then bifurcation (39)
//   manager order  3 .. 7 as above (fixed), then positions 8 .. 39 as the technique
//                  manager holds them, skipping the techniques switched off
//
// The ladders (validation, trials, checker and generator rating, hint, autosolve)
// differ only in what a find means and how they count; they all climb here. A row
// whose finder is not built yet is absent.
#include <string_view>
#include <vector>

#include "core/board.h"
#include "core/check_board.h"
#include "core/gen_board.h"
#include "core/main_board.h"
#include "core/technique_settings.h"
#include "solver/step_table.h"

namespace kvr {

template <SolverBoard B> struct Step {
    int index;  // technique index
    int sub;    // 0, or 1..6: the subset step
    StepFn<B> fn;
    const StepRow* row;
};

// The built steps of index 3..38 on board B, in table (index) order.
template <SolverBoard B> const std::vector<Step<B>>& LogicSteps() {
    static const std::vector<Step<B>> steps = [] {
        std::vector<Step<B>> v;
        for (const StepRow& r : stepRows()) {
            const int i = int(r.index);
            if (i < 3 || i == kBifurcationIndex || !r.built()) continue;
            v.push_back({i, r.sub, r.find.template on<B>(), &r});
        }
        return v;
    }();
    return steps;
}

template <SolverBoard B> struct Rung {
    int index;  // technique index 3..39
    int sub;    // 1..6 for the subset steps, else 0
    StepFn<B> fn;
    const StepRow* row;
    int level() const { return row->level; }
    std::string_view checkerScan() const { return row->checkerScan; }
    std::string_view hintScan() const { return row->hintScan; }
    int penalty() const { return row->penalty; }
    bool isSingle() const { return index == int(TechniqueIndex::HiddenSingle) || index == int(TechniqueIndex::NakedSingle); }
    bool isBifurcation() const { return index == kBifurcationIndex; }
};

enum class LadderOrder { Index, Manager };

// Offers each rung to `f` in ladder order until `f` returns true; returns whether it did.
// Manager order needs the settings; techniques not built yet are simply absent. The
// bifurcation step (index 39) is passed in; nullptr leaves it out (the trial ladders).
template <SolverBoard B, class F>
bool climb(LadderOrder order, const TechniqueSettings* settings, StepFn<B> bifurcation, F&& f) {
    const auto& steps = LogicSteps<B>();
    static const StepRow* const bifurcationRow = &techniqueRow(kBifurcationIndex);
    const Rung<B> bif{kBifurcationIndex, 0, bifurcation, bifurcationRow};
    const bool withBifurcation = bifurcation != nullptr;
    if (order == LadderOrder::Index || !settings) {
        for (const auto& s : steps)
            if (f(Rung<B>{s.index, s.sub, s.fn, s.row})) return true;
        return withBifurcation && f(bif);
    }
    for (const auto& s : steps) {
        if (s.index > 7) break;
        if (f(Rung<B>{s.index, s.sub, s.fn, s.row})) return true;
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
                if (f(Rung<B>{s.index, s.sub, s.fn, s.row})) return true;
                break;
            }
    }
    return false;
}

// Bifurcation as a ladder rung, for the ladders that end with it (solver/bifurcation.h).
template <SolverBoard B> bool Bifurcation(B& b);
template <SolverBoard B> Outcome bifurcationStep(B& b) {
    const bool f = Bifurcation(b);
    // The generator keeps the whole solved trial board and counts nothing.
    return {f, f && !B::kKeepsSolvedTrial ? 1 : 0};
}

}  // namespace kvr
