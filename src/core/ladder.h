#pragma once
// Bifurcation as a ladder rung, for the ladders that end with it.
#include "core/bifurcation.h"
#include "techniques/registry.h"

namespace kvr {

template <SolverBoard B> Outcome bifurcationStep(B& b) {
    const bool f = Bifurcation(b);
    // The generator keeps the whole solved trial board and counts nothing.
    return {f, f && !B::kIsGenerator ? 1 : 0};
}

}  // namespace kvr
