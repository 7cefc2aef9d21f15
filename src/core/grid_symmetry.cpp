/*
 * Computes a canonical form and a fingerprint for complete sudoku grids, and decides from them
 * whether two grids are equivalent. minlexGrid tries every transpose, first-row and column-order
 * choice. It relabels the digits from the first row and keeps the lexicographically smallest
 * candidate. gridInvariant turns each digit pair into a small key built from cycleType and band
 * and stack counts. It then sorts the keys per digit and over the digits, so relabelling leaves
 * the result unchanged. equivalentGrids compares the cheap fingerprint first and runs the two
 * canonical searches only when the fingerprints agree.
 */
#include "core/grid_symmetry.h"

#include <algorithm>
#include <cstring>

namespace kvr {

namespace {

// The six orders of three items. They are indexed 0..5 both for the order of the stacks and for
// the column order inside each stack.
constexpr uint8_t kOrders3[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};

// Cell (r, c) moves to (c, r). This gives the second view that minlexGrid searches.
Grid transposed(const Grid& g) {
    Grid t{};
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) t[size_t(9 * c + r)] = g[size_t(9 * r + c)];
    return t;
}

// The cycle type of a permutation of nine rows (no fixed points): (largest cycle, number of
// cycles) tells the eight possible types apart.
int cycleType(const std::array<uint8_t, 9>& next) {
    bool seen[9] = {};
    // Without fixed points each cycle has at least two rows, so there are at most four cycles and
    // largest * 5 + cycles never collides. For example, one 9-cycle gives 46, and a 5-cycle with a
    // 4-cycle gives 27.
    int largest = 0, cycles = 0;
    for (int start = 0; start < 9; ++start) {
        if (seen[start]) continue;
        int length = 0;
        // Follows next from start until it reaches a row already marked, counting the cycle's
        // length.
        for (int r = start; !seen[r]; r = next[size_t(r)]) {
            seen[r] = true;
            ++length;
        }
        largest = std::max(largest, length);
        ++cycles;
    }
    return largest * 5 + cycles;
}

}  // namespace

Grid minlexGrid(const Grid& g) {
    Grid best;
    best.fill(10);  // above every grid
    const Grid views[2] = {g, transposed(g)};
    std::array<uint8_t, 9> col{};
    uint8_t label[10] = {};
    uint8_t rowA[9], rowB[9];
    Grid candidate{};
    // Digit j+1 goes in column j: every relabelled first row reads 1..9 in order, so only
    // positions 9..80 are written afterwards.
    for (int j = 0; j < 9; ++j) candidate[size_t(j)] = uint8_t(j + 1);
    for (const Grid& v : views) {
        for (int r0 = 0; r0 < 9; ++r0) {
            const int band = r0 / 3;
            // ra and rb are the other two rows of r0's band, in ascending order; r0 = 4 gives ra =
            // 3 and rb = 5.
            const int ra = 3 * band + (r0 % 3 == 0 ? 1 : 0);
            const int rb = 3 * band + (r0 % 3 == 2 ? 1 : 2);
            for (int stacks = 0; stacks < 6; ++stacks)
                for (int o0 = 0; o0 < 6; ++o0)
                    for (int o1 = 0; o1 < 6; ++o1)
                        for (int o2 = 0; o2 < 6; ++o2) {
                            const int order[3] = {o0, o1, o2};
                            for (int j = 0; j < 9; ++j)
                                col[size_t(j)] = uint8_t(3 * kOrders3[stacks][j / 3] + kOrders3[order[j / 3]][j % 3]);
                            // Relabels the digits so that row r0, read in the new column order,
                            // becomes 1..9.
                            for (int j = 0; j < 9; ++j) label[v[size_t(9 * r0 + col[size_t(j)])]] = uint8_t(j + 1);
                            for (int j = 0; j < 9; ++j) {
                                rowA[j] = label[v[size_t(9 * ra + col[size_t(j)])]];
                                rowB[j] = label[v[size_t(9 * rb + col[size_t(j)])]];
                            }
                            // The two remaining rows of the first band are sorted, and the smaller
                            // one becomes row two.
                            const bool aFirst = std::memcmp(rowA, rowB, 9) < 0;
                            const uint8_t* second = aFirst ? rowA : rowB;
                            const uint8_t* third = aFirst ? rowB : rowA;
                            int cmp = std::memcmp(second, &best[9], 9);
                            if (cmp == 0) cmp = std::memcmp(third, &best[18], 9);
                            // Drops the candidate when its first band already reads larger than
                            // best's. An equal band goes on, since the later bands may still
                            // decide.
                            if (cmp > 0) continue;
                            std::memcpy(&candidate[9], second, 9);
                            std::memcpy(&candidate[18], third, 9);
                            // The other two bands: each one's rows sorted, the bands by their first row.
                            std::array<std::array<uint8_t, 27>, 2> bands{};
                            int n = 0;
                            for (int b = 0; b < 3; ++b) {
                                if (b == band) continue;
                                std::array<std::array<uint8_t, 9>, 3> rows{};
                                for (int k = 0; k < 3; ++k)
                                    for (int j = 0; j < 9; ++j)
                                        rows[size_t(k)][size_t(j)] = label[v[size_t(9 * (3 * b + k) + col[size_t(j)])]];
                                std::sort(rows.begin(), rows.end());
                                for (int k = 0; k < 3; ++k)
                                    std::memcpy(&bands[size_t(n)][size_t(9 * k)], rows[size_t(k)].data(), 9);
                                ++n;
                            }
                            // This 27-digit comparison is settled by the bands' first rows, which
                            // differ because rows of a valid grid never repeat.
                            if (bands[1] < bands[0]) std::swap(bands[0], bands[1]);
                            std::memcpy(&candidate[27], bands[0].data(), 27);
                            std::memcpy(&candidate[54], bands[1].data(), 27);
                            if (candidate < best) best = candidate;
                        }
        }
    }
    return best;
}

GridInvariant gridInvariant(const Grid& g) {
    uint8_t colOf[10][9] = {}, rowOf[10][9] = {};  // column of digit d in row r; row of d in column c
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            const int d = g[size_t(9 * r + c)];
            // Digits outside 1..9 are skipped, leaving their table entries at 0.
            if (d < 1 || d > 9) continue;
            colOf[d][r] = uint8_t(c);
            rowOf[d][c] = uint8_t(r);
        }
    uint16_t key[10][10] = {};
    for (int a = 1; a <= 9; ++a)
        for (int b = a + 1; b <= 9; ++b) {
            std::array<uint8_t, 9> byRow{}, byColumn{};
            int inBand = 0, inStack = 0;
            for (int i = 0; i < 9; ++i) {
                // byRow[i] is the row where b stands in the column that holds a in row i. It is
                // never i itself, since a occupies that spot.
                byRow[size_t(i)] = rowOf[b][colOf[a][i]];
                byColumn[size_t(i)] = colOf[b][rowOf[a][i]];
                // Counts the rows the permutation keeps inside their own band; inStack does the
                // same with columns and stacks.
                inBand += byRow[size_t(i)] / 3 == i / 3;
                inStack += byColumn[size_t(i)] / 3 == i / 3;
            }
            const int type = cycleType(byRow);
            // Each count is at most 9 and the type stays below 50, so the key stays at most 4999
            // and its decimal digits keep the three parts apart.
            key[a][b] = key[b][a] =
                uint16_t(type * 100 + std::min(inBand, inStack) * 10 + std::max(inBand, inStack));
        }
    GridInvariant inv{};
    for (int d = 1; d <= 9; ++d) {
        auto& profile = inv[size_t(d - 1)];
        int n = 0;
        for (int e = 1; e <= 9; ++e)
            if (e != d) profile[size_t(n++)] = key[d][e];
        std::sort(profile.begin(), profile.end());
    }
    std::sort(inv.begin(), inv.end());
    return inv;
}

bool equivalentGrids(const Grid& a, const Grid& b) {
    // The fingerprint runs first, so grids whose fingerprints differ skip the two canonical
    // searches.
    return a == b || (gridInvariant(a) == gridInvariant(b) && minlexGrid(a) == minlexGrid(b));
}

}  // namespace kvr
