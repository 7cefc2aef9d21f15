#include "core/grid_generator.h"

#include <bit>
#include <utility>

#include "core/geometry.h"
#include "core/unique_count.h"
#include "core/unique_search.h"

namespace kvr {

namespace {

struct GeneratorSearch {
    std::array<uint16_t, 27> used{};  // rows 0-8, columns 9-17, boxes 18-26
    std::array<int16_t, 81> order{};
    int n = 0;
    int16_t* W = nullptr;

    static int unitRow(int x) { return x / 9; }
    static int unitCol(int x) { return 9 + x % 9; }
    static int unitBox(int x) { return 18 + 3 * (x / 27) + (x % 9) / 3; }
    unsigned allowed(int x) const {
        return ~unsigned(used[unitRow(x)] | used[unitCol(x)] | used[unitBox(x)]) & 511u;
    }
    void mark(int x, int d) {
        const uint16_t bit = uint16_t(1u << (d - 1));
        used[unitRow(x)] |= bit;
        used[unitCol(x)] |= bit;
        used[unitBox(x)] |= bit;
    }
    void release(int x, int d) {
        const uint16_t keep = uint16_t(~(1u << (d - 1)));
        used[unitRow(x)] &= keep;
        used[unitCol(x)] &= keep;
        used[unitBox(x)] &= keep;
    }
    // The position among p, p-1, .., 0 whose cell has strictly the fewest allowed digits.
    int choose(int p) const {
        int best = 10, at = p;
        for (int q = p; q >= 0; --q) {
            const int k = std::popcount(allowed(order[q]));
            if (k < best) {
                best = k;
                at = q;
                if (k == 0) break;  // nothing can be strictly fewer
            }
        }
        return at;
    }
    // After a placement in x: does every open cell keep an allowed digit? Only the open
    // cells of x's houses can have lost one.
    bool forwardCheck(int x) const {
        for (int8_t y : Peers[x])
            if (W[y] == 0 && allowed(y) == 0) return false;
        return true;
    }

    // Fills the cells at positions n-1 .. 0; true when the grid is complete, false on a halt.
    // Started on an empty grid it always completes, so it has no exit for an exhausted search.
    bool run(const bool& halt, const RunHooks* hooks) {
        int p = n - 1;
        for (;;) {
            if (hooks) hooks->doYield();
            if (halt) return false;
            if (p == -1) return true;
            if (p >= n) return false;  // cannot happen from an empty grid; keeps order[] in bounds
            int x = order[p];
            if (W[x] == 0) {
                const int q = choose(p);
                std::swap(order[p], order[q]);
                x = order[p];
            }
            const int u = W[x];
            const unsigned next = allowed(x) & (~0u << u);  // digits above u
            if (next) {
                const int v = std::countr_zero(next) + 1;
                W[x] = int16_t(v);
                if (u) release(x, u);
                mark(x, v);
                --p;
                if (!forwardCheck(x)) ++p;
            } else {
                W[x] = 0;
                if (u) release(x, u);
                ++p;
            }
        }
    }
};

}  // namespace

void GenerateSolutionGrid(GeneratorState& g, Random& rng, const RunHooks* hooks) {
    GeneratorSearch s;
    g.GeneratedSolution.fill(0);
    for (int i = 0; i < 81; ++i) s.order[i] = int16_t(i);
    rng.reseed();
    for (int k = 0; k < 500; ++k) {
        const int a = int(rng.next() * 81);
        const int b = int(rng.next() * 81);
        std::swap(s.order[a], s.order[b]);
    }
    s.n = 81;
    s.W = g.GeneratedSolution.data();
    s.run(g.HaltGenerator, hooks);
}

bool HasUniqueSolution(GeneratorState& g, const RunHooks* hooks) {
    std::array<int16_t, 81> w = g.GeneratedPuzzle;
    std::array<uint8_t, 81> v{};
    for (int i = 0; i < 81; ++i) v[i] = uint8_t(w[i] < 0 || w[i] > 9 ? 10 : w[i]);
    if (givensConflict(v.data())) return false;
    // Only the answer shows, so the fast count gives it; it yields and polls at every node.
    const int n = countSolutions(v.data(), 2, nullptr, hooks, &g.HaltGenerator);
    // A puzzle without any solution is not unique either (digging never makes one).
    return n == 1 && !g.HaltGenerator;
}

void DigHoles(GeneratorState& g, Random& rng, const RunHooks* hooks) {
    rng.reseed();
    std::array<int16_t, 81> order{};
    for (int i = 0; i < 81; ++i) {
        g.GeneratedPuzzle[i] = g.GeneratedSolution[i];
        order[i] = int16_t(i);
    }
    for (int k = 0; k < 200; ++k) {
        const int a = int(rng.next() * 41);
        const int b = int(rng.next() * 41);
        std::swap(order[a], order[b]);
    }
    for (int p = 0; p <= 40; ++p) {
        const int x = order[p];
        g.GeneratedPuzzle[x] = 0;
        g.GeneratedPuzzle[80 - x] = 0;
        if (!HasUniqueSolution(g, hooks)) {
            g.GeneratedPuzzle[x] = g.GeneratedSolution[x];
            g.GeneratedPuzzle[80 - x] = g.GeneratedSolution[80 - x];
        }
        if (g.HaltGenerator) return;
    }
}

}  // namespace kvr
