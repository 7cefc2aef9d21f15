// Grid generation, hole digging and the generator's uniqueness test.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>

#include "core/gen_board.h"
#include "core/grid_generator.h"
#include "core/rng.h"
#include "core/run_hooks.h"
#include "core/unique_search.h"

using namespace kvr;
using Cells = std::array<int16_t, 81>;

namespace {

// Each u stands for row u, column u and box u at once. 27*(u/3)+3*(u%3) is the box's top-left cell
// and k walks its 3x3 cells: u=5 starts at 27+6=33, and k=4 reaches 33+9+1=43.
bool validComplete(const Cells& g) {
    for (int u = 0; u < 9; ++u) {
        unsigned row = 0, col = 0, box = 0;
        for (int k = 0; k < 9; ++k) {
            row |= 1u << g[9 * u + k];
            col |= 1u << g[9 * k + u];
            box |= 1u << g[27 * (u / 3) + 3 * (u % 3) + 9 * (k / 3) + k % 3];
        }
        // 0x3FE has bits 1 to 9 set. A zero cell sets bit 0 and a repeated digit leaves some bit
        // clear, so either one fails.
        if (row != 0x3FE || col != 0x3FE || box != 0x3FE) return false;
    }
    return true;
}

// No digit twice in a house among the filled cells.
bool consistent(const Cells& g) {
    // Each pair of cells is compared once. Empty cells are skipped through g[a], and a shared box
    // means the same band (a/27) and the same stack ((a%9)/3).
    for (int a = 0; a < 81; ++a)
        for (int b = a + 1; b < 81; ++b)
            if (g[a] && g[a] == g[b] &&
                (a / 9 == b / 9 || a % 9 == b % 9 || (a / 27 == b / 27 && (a % 9) / 3 == (b % 9) / 3)))
                return false;
    return true;
}

// Solutions of a puzzle (0, 1 or 2) by the open-cell search, independent of the fast counter.
int solutions(const Cells& puzzle, Cells* first = nullptr) {
    std::array<uint8_t, 81> v{};
    for (int c = 0; c < 81; ++c) v[c] = uint8_t(puzzle[c]);
    // Clashing givens are reported as no solution before any search runs.
    if (givensConflict(v.data())) return 0;
    std::array<uint16_t, 81> cand{};
    for (int c = 0; c < 81; ++c) {
        if (v[c]) continue;
        // Bit d-1 stands for digit d, so 511 is all nine digits still possible. Each given in the
        // same row, column or box clears its bit.
        cand[c] = 511;
        for (int x = 0; x < 81; ++x)
            if (v[x] && (x / 9 == c / 9 || x % 9 == c % 9 || (x / 27 == c / 27 && (x % 9) / 3 == (c % 9) / 3)))
                cand[c] &= uint16_t(~(1u << (v[x] - 1)));
    }
    OpenCellSearch s;
    // A false from list is taken as no solution.
    if (!s.list(cand.data(), v.data())) return 0;
    std::array<uint8_t, 81> sol{};
    const int n = s.run(cand.data(), v.data(), sol.data());
    // The search's grid is copied out whatever count came back.
    if (first)
        for (int c = 0; c < 81; ++c) (*first)[c] = sol[c];
    return n;
}

// GenerateSolutionGrid as written down: counts of allowed digits by table look-ups over
// every candidate position, the forward check over every open position.
Cells plainGrid(Random& rng) {
    // Indexed [unit][digit] with digits 1 to 9; column 0 is never read.
    bool rowFree[9][10], colFree[9][10], boxFree[9][10];
    for (auto* t : {&rowFree, &colFree, &boxFree})
        for (auto& unit : *t) std::fill(std::begin(unit), std::end(unit), true);
    Cells w{};
    int order[81];
    for (int i = 0; i < 81; ++i) order[i] = i;
    rng.reseed();
    // 500 swaps of two drawn positions. next()*81 gives 0 to 80 for draws in [0, 1).
    for (int k = 0; k < 500; ++k) {
        const int a = int(rng.next() * 81);
        const int b = int(rng.next() * 81);
        std::swap(order[a], order[b]);
    }
    auto box = [](int x) { return 3 * (x / 27) + (x % 9) / 3; };
    auto allowed = [&](int x, int d) { return rowFree[x / 9][d] && colFree[x % 9][d] && boxFree[box(x)][d]; };
    auto set = [&](int x, int d, bool free) { rowFree[x / 9][d] = colFree[x % 9][d] = boxFree[box(x)][d] = free; };
    // order[p+1..80] hold the filled cells and order[p] is the cell being decided. The fill ends
    // when p passes -1, after all 81 cells.
    int p = 80;
    while (p != -1) {
        int x = order[p];
        // Only a cell reached without a digit picks a new one. Among order[0..p] the fewest
        // allowed digits wins, and the strict < keeps the first found from p downward. A cell
        // returned to on backtracking keeps its place and its digit.
        if (w[x] == 0) {
            int best = 10, at = p;
            for (int q = p; q >= 0; --q) {
                int n = 0;
                for (int d = 1; d <= 9; ++d) n += allowed(order[q], d);
                if (n < best) best = n, at = q;
            }
            std::swap(order[p], order[at]);
            x = order[p];
        }
        const int u = w[x];
        int v = 0;
        // The next allowed digit after u, stopping at 10 mod 10 = 0. From u=0 this tries 1 to 9;
        // from u=7 only 8 and 9.
        for (int d = (u + 1) % 10; d != 0; d = (d + 1) % 10)
            if (allowed(x, d)) {
                v = d;
                break;
            }
        if (v) {
            w[x] = int16_t(v);
            // The old digit is freed before the new one is taken, so the tables match w.
            if (u) set(x, u, true);
            set(x, v, false);
            --p;
            // Forward check: if any open cell is left with no allowed digit, ++p returns to this
            // cell. Its digit is nonzero, so the next pass tries its next digit instead of picking
            // a new cell.
            for (int q = 0; q <= p; ++q) {
                bool any = false;
                for (int d = 1; d <= 9 && !any; ++d) any = allowed(order[q], d);
                if (!any) {
                    ++p;
                    break;
                }
            }
        } else {
            // No digit is left, so the cell is cleared and ++p backtracks to the previous cell's
            // next digit.
            w[x] = 0;
            if (u) set(x, u, true);
            ++p;
        }
    }
    return w;
}

// A yield hook that raises HaltGenerator after a given number of steps.
struct HaltAfter {
    GeneratorState& g;
    int steps;
    int seen = 0;
    RunHooks hooks() {
        RunHooks h;
        // The lambda holds this, so the HaltAfter must outlive the hooks it hands out. With
        // steps=30, the flag is set on the 30th yield.
        h.yield = [this] {
            if (++seen >= steps) g.HaltGenerator = true;
        };
        return h;
    }
};

}  // namespace

TEST(GeneratorGrid, GridFollowsTheDocumentedSearch) {
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        SeededRandom a(seed), b(seed);
        GeneratorState g;
        GenerateSolutionGrid(g, a);
        ASSERT_TRUE(validComplete(g.GeneratedSolution)) << seed;
        // With the same seed, the generator and the plain search must give identical grids.
        EXPECT_EQ(g.GeneratedSolution, plainGrid(b)) << seed;
    }
}

TEST(GeneratorGrid, DiggingGivesDistinctSymmetricUniquePuzzles) {
    std::set<Cells> seen;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        SeededRandom rng(seed);
        GeneratorState g;
        GenerateSolutionGrid(g, rng);
        DigHoles(g, rng);
        const Cells& p = g.GeneratedPuzzle;
        for (int x = 0; x < 81; ++x) {
            // Holes come in pairs about the centre: cell x and cell 80-x.
            ASSERT_EQ(p[x] == 0, p[80 - x] == 0) << "seed " << seed << " cell " << x;
            ASSERT_TRUE(p[x] == 0 || p[x] == g.GeneratedSolution[x]);
        }
        Cells only{};
        ASSERT_EQ(solutions(p, &only), 1) << seed;
        ASSERT_EQ(only, g.GeneratedSolution) << seed;
        seen.insert(p);
    }
    // 200 seeds are expected to give 200 different puzzles.
    EXPECT_EQ(seen.size(), 200u);
}

TEST(GeneratorGrid, UniquenessTest) {
    SeededRandom rng(77);
    GeneratorState g;
    GenerateSolutionGrid(g, rng);
    const Cells full = g.GeneratedSolution;
    auto test = [&](const Cells& puzzle) {
        g.GeneratedPuzzle = puzzle;
        const bool r = HasUniqueSolution(g);
        // The test must leave the puzzle it checks as it was.
        EXPECT_EQ(g.GeneratedPuzzle, puzzle);  // never changed
        return r;
    };
    EXPECT_TRUE(test(full));
    DigHoles(g, rng);
    EXPECT_TRUE(test(g.GeneratedPuzzle));
    // Take away one more pair: some pair turns the dug puzzle into one with more solutions.
    const Cells dug = g.GeneratedPuzzle;
    bool sawSecond = false;
    // x up to 40 reaches each pair once; cell 40 is the centre and pairs with itself.
    for (int x = 0; x <= 40 && !sawSecond; ++x) {
        if (!dug[x]) continue;
        Cells less = dug;
        less[x] = less[80 - x] = 0;
        const bool unique = test(less);
        EXPECT_EQ(unique, solutions(less) == 1);
        sawSecond = !unique;
    }
    EXPECT_TRUE(sawSecond);
    // Two rows, two columns, two boxes holding a, b / b, a: two solutions.
    bool rectangle = false;
    // r2 stays in r1's band and c2 starts at the next stack, e.g. c1=4 gives c2=6. The four cells
    // then lie in exactly two boxes, and swapping a and b across them gives a second full grid.
    for (int r1 = 0; r1 < 9 && !rectangle; ++r1)
        for (int r2 = r1 + 1; r2 < 9 && r2 / 3 == r1 / 3 && !rectangle; ++r2)
            for (int c1 = 0; c1 < 9 && !rectangle; ++c1)
                for (int c2 = c1 + 3 - c1 % 3; c2 < 9 && !rectangle; ++c2)
                    if (full[9 * r1 + c1] == full[9 * r2 + c2] && full[9 * r1 + c2] == full[9 * r2 + c1]) {
                        Cells p = full;
                        p[9 * r1 + c1] = p[9 * r1 + c2] = p[9 * r2 + c1] = p[9 * r2 + c2] = 0;
                        EXPECT_FALSE(test(p));
                        rectangle = true;
                    }
    EXPECT_TRUE(rectangle);
    // Repeated givens: no solution, so not unique.
    Cells swapped = full;
    // Cells 0 and 1 hold different digits in a valid grid. After the swap, each digit also appears
    // lower in the other's column.
    std::swap(swapped[0], swapped[1]);
    EXPECT_FALSE(test(swapped));
}

TEST(GeneratorGrid, HaltStopsEverySearch) {
    GeneratorState g;
    SeededRandom rng(5);
    {
        HaltAfter halt{g, 30};
        const RunHooks hooks = halt.hooks();
        // The halt comes on the 30th yield, so the grid is left partly filled.
        GenerateSolutionGrid(g, rng, &hooks);
        EXPECT_TRUE(g.HaltGenerator);
        const int filled = int(std::count_if(g.GeneratedSolution.begin(), g.GeneratedSolution.end(),
                                             [](int16_t v) { return v != 0; }));
        EXPECT_GT(filled, 0);
        EXPECT_LT(filled, 30);
        // A halted fill must still hold no clash among its placed digits.
        EXPECT_TRUE(consistent(g.GeneratedSolution));
    }
    // A set halt makes the uniqueness test say no at its first step.
    g.HaltGenerator = false;
    GenerateSolutionGrid(g, rng);
    ASSERT_TRUE(validComplete(g.GeneratedSolution));
    g.GeneratedPuzzle = g.GeneratedSolution;
    // The flag is already set before the call.
    g.HaltGenerator = true;
    EXPECT_FALSE(HasUniqueSolution(g));
    // Halting while digging: the pair in hand is put back, the puzzle keeps its one solution.
    // (Every one of the 41 tests takes at least one step.)
    for (int steps : {1, 20, 41}) {
        g.HaltGenerator = false;
        HaltAfter halt{g, steps};
        const RunHooks hooks = halt.hooks();
        // The halt falls on the 1st, 20th or 41st uniqueness test of the dig.
        DigHoles(g, rng, &hooks);
        EXPECT_TRUE(g.HaltGenerator);
        Cells only{};
        EXPECT_EQ(solutions(g.GeneratedPuzzle, &only), 1) << steps;
        EXPECT_EQ(only, g.GeneratedSolution);
        for (int x = 0; x < 81; ++x) EXPECT_EQ(g.GeneratedPuzzle[x] == 0, g.GeneratedPuzzle[80 - x] == 0);
    }
}

TEST(GeneratorGrid, SeededDrawsAreRepeatableAndInRange) {
    SeededRandom a(42), b(42), c(43);
    // Reseeding a SeededRandom must keep its draws fixed by the seed: a and b agree, and c, with
    // seed 43, must differ at least once.
    a.reseed();
    b.reseed();
    c.reseed();
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const double x = a.next();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        EXPECT_EQ(x, b.next());
        differs |= x != c.next();
    }
    EXPECT_TRUE(differs);
    // Each reseed starts a new sequence, so successive grids of one run differ.
    SeededRandom r(42);
    GeneratorState g1, g2;
    GenerateSolutionGrid(g1, r);
    GenerateSolutionGrid(g2, r);
    // Two grids from one source follow each other in its sequence, so they are expected to differ.
    EXPECT_NE(g1.GeneratedSolution, g2.GeneratedSolution);
}
