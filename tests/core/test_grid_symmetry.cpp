// When two solution grids are the same sudoku: the canonical form and the fingerprint
// agree on every grid the symmetries make from one grid, the canonical form is the
// smallest of them, and grids told apart by their fingerprints have different forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "core/grid_symmetry.h"
#include "core/rng.h"
#include "puzzle_files.h"

using namespace kvr;

namespace {

// A transform of the group: cell (r, c) of the result is relabel[g[rows[r]][columns[c]]],
// read from the transposed grid when `transpose`.
struct Transform {
    bool transpose = false;
    std::array<int, 9> rows{}, columns{};
    std::array<uint8_t, 10> relabel{};
};

Grid apply(const Transform& t, const Grid& g) {
    Grid out{};
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            const int sr = t.rows[size_t(r)], sc = t.columns[size_t(c)];
            out[size_t(9 * r + c)] = t.relabel[g[size_t(t.transpose ? 9 * sc + sr : 9 * sr + sc)]];
        }
    return out;
}

template <size_t N>
std::array<int, N> shuffled(SplitMix& rng) {
    std::array<int, N> p{};
    std::iota(p.begin(), p.end(), 0);
    for (size_t i = N - 1; i > 0; --i) std::swap(p[i], p[rng.next64() % (i + 1)]);
    return p;
}

// Bands (or stacks) in a random order, the lines inside each in a random order.
std::array<int, 9> lineOrder(SplitMix& rng) {
    const auto groups = shuffled<3>(rng);
    std::array<int, 9> lines{};
    for (int g = 0; g < 3; ++g) {
        const auto inner = shuffled<3>(rng);
        for (int k = 0; k < 3; ++k) lines[size_t(3 * g + k)] = 3 * groups[size_t(g)] + inner[size_t(k)];
    }
    return lines;
}

Transform randomTransform(SplitMix& rng) {
    Transform t;
    t.transpose = rng.next64() & 1;
    t.rows = lineOrder(rng);
    t.columns = lineOrder(rng);
    const auto digits = shuffled<9>(rng);
    for (int d = 1; d <= 9; ++d) t.relabel[size_t(d)] = uint8_t(digits[size_t(d - 1)] + 1);
    return t;
}

Transform identity() {
    Transform t;
    std::iota(t.rows.begin(), t.rows.end(), 0);
    std::iota(t.columns.begin(), t.columns.end(), 0);
    std::iota(t.relabel.begin(), t.relabel.end(), uint8_t(0));
    return t;
}

bool validGrid(const Grid& g) {
    for (int house = 0; house < 27; ++house) {
        unsigned seen = 0;
        for (int k = 0; k < 9; ++k) {
            const int cell = house < 9    ? 9 * house + k
                             : house < 18 ? 9 * k + house - 9
                                          : 27 * ((house - 18) / 3) + 3 * ((house - 18) % 3) + 9 * (k / 3) + k % 3;
            seen |= 1u << g[size_t(cell)];
        }
        if (seen != 0x3FEu) return false;
    }
    return true;
}

// The most regular grid (every band and stack a shift of the first row, many symmetries
// of its own) and grids of the puzzle lists.
std::vector<Grid> sampleGrids() {
    std::vector<Grid> grids;
    Grid pattern{};
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) pattern[size_t(9 * r + c)] = uint8_t((3 * (r % 3) + r / 3 + c) % 9 + 1);
    grids.push_back(pattern);
    for (const auto& line : kvrtest::readPuzzles("hardest.txt")) grids.push_back(line.solution);
    return grids;
}

TEST(GridSymmetry, EveryTransformOfAGridIsTheSameSudoku) {
    SplitMix rng;
    rng.seed(38);
    const auto grids = sampleGrids();
    ASSERT_GT(grids.size(), 10u);
    for (size_t i = 0; i < grids.size(); ++i) {
        SCOPED_TRACE("grid " + std::to_string(i));
        const Grid& g = grids[i];
        ASSERT_TRUE(validGrid(g));
        const Grid form = minlexGrid(g);
        ASSERT_TRUE(validGrid(form));
        for (int j = 0; j < 9; ++j) EXPECT_EQ(form[size_t(j)], j + 1);
        EXPECT_EQ(minlexGrid(form), form);
        const GridInvariant fingerprint = gridInvariant(g);
        // A quarter turn: transpose, then the columns reversed.
        Transform turn = identity();
        turn.transpose = true;
        std::reverse(turn.columns.begin(), turn.columns.end());
        std::vector<Transform> transforms = {turn};
        for (int k = 0; k < 3; ++k) transforms.push_back(randomTransform(rng));
        for (const Transform& t : transforms) {
            const Grid other = apply(t, g);
            ASSERT_TRUE(validGrid(other));
            EXPECT_EQ(gridInvariant(other), fingerprint);
            EXPECT_EQ(minlexGrid(other), form);
            EXPECT_TRUE(equivalentGrids(other, g));
            EXPECT_LE(form, other) << "the canonical form is the smallest grid of its kind";
        }
    }
}

TEST(GridSymmetry, GridsWithDifferentFingerprintsHaveDifferentForms) {
    const auto grids = sampleGrids();
    std::vector<Grid> forms;
    for (const Grid& g : grids) forms.push_back(minlexGrid(g));
    for (size_t i = 0; i < grids.size(); ++i)
        for (size_t j = i + 1; j < grids.size(); ++j) {
            SCOPED_TRACE("grids " + std::to_string(i) + " and " + std::to_string(j));
            ASSERT_NE(gridInvariant(grids[i]), gridInvariant(grids[j]));
            EXPECT_NE(forms[i], forms[j]);
            EXPECT_FALSE(equivalentGrids(grids[i], grids[j]));
        }
    // Two digits swapped in two rows of one band where they form a rectangle: still a
    // valid grid, and another sudoku.
    Grid g = grids[1];
    for (int r1 = 0; r1 < 9; ++r1)
        for (int r2 = r1 + 1; r2 < 9 && r2 / 3 == r1 / 3; ++r2)
            for (int c1 = 0; c1 < 9; ++c1)
                for (int c2 = c1 + 1; c2 < 9; ++c2) {
                    const uint8_t a = g[size_t(9 * r1 + c1)], b = g[size_t(9 * r1 + c2)];
                    if (g[size_t(9 * r2 + c1)] != b || g[size_t(9 * r2 + c2)] != a) continue;
                    if (c1 / 3 == c2 / 3) continue;
                    Grid h = g;
                    std::swap(h[size_t(9 * r1 + c1)], h[size_t(9 * r2 + c1)]);
                    std::swap(h[size_t(9 * r1 + c2)], h[size_t(9 * r2 + c2)]);
                    if (!validGrid(h)) continue;
                    EXPECT_FALSE(equivalentGrids(g, h)) << "rows " << r1 << "," << r2 << " columns " << c1 << "," << c2;
                    return;
                }
    ADD_FAILURE() << "no such rectangle in the grid";
}

}  // namespace
