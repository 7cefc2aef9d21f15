#pragma once
// Geometry of the 9 x 9 grid, shared by every board, log line and explanation.
//
//   cell  = 9 * row + col            (0..80, row by row)
//   box   = 3 * (row / 3) + col / 3  (0..8, row by row; 0 top left)
//   box position 0..8 row by row inside the box
//
// Rows are named A..H, J (no I); columns 1..9; a cell "A1".."J9".
// The tables are compile-time constants; InitConversionArrays() exists for the
// start-up sequence and does nothing else.
#include <array>
#include <cstdint>
#include <string>

namespace kvr {

namespace detail {
constexpr std::array<int16_t, 9> makeRowLetter() {
    std::array<int16_t, 9> t{};
    for (int r = 0; r < 9; ++r) t[r] = int16_t('A' + r);
    t[8] += 1;  // the ninth row is J, not I
    return t;
}
template <class F> constexpr std::array<int16_t, 81> make81(F f) {
    std::array<int16_t, 81> t{};
    for (int i = 0; i < 81; ++i) t[i] = int16_t(f(i));
    return t;
}
constexpr std::array<uint8_t, 512> makeBitCount() {
    std::array<uint8_t, 512> t{};
    for (int m = 0; m < 512; ++m) {
        int n = 0;
        for (int v = m; v > 0; v >>= 1) n += v & 1;
        t[m] = uint8_t(n);
    }
    return t;
}
constexpr std::array<std::array<int16_t, 9>, 9> makeBoxPosCell() {
    std::array<std::array<int16_t, 9>, 9> t{};
    for (int b = 0; b < 9; ++b)
        for (int p = 0; p < 9; ++p)
            t[b][p] = int16_t(27 * (b / 3) + 3 * (b % 3) + 9 * (p / 3) + p % 3);
    return t;
}
constexpr std::array<std::array<int16_t, 9>, 9> makeRowCol(bool box) {
    std::array<std::array<int16_t, 9>, 9> t{};
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) t[r][c] = int16_t(box ? 3 * (r / 3) + c / 3 : 9 * r + c);
    return t;
}
constexpr std::array<int16_t, 81> makeBoxByFirstCell(bool row) {
    std::array<int16_t, 81> t{};
    for (int b = 0; b < 9; ++b) {
        int f = 27 * (b / 3) + 3 * (b % 3);
        t[f] = int16_t(row ? 3 * (b / 3) : 3 * (b % 3));
    }
    return t;
}
}  // namespace detail

inline constexpr std::array<int16_t, 9> RowLetter = detail::makeRowLetter();
inline constexpr std::array<int16_t, 81> CellRow = detail::make81([](int c) { return c / 9; });
inline constexpr std::array<int16_t, 81> CellCol = detail::make81([](int c) { return c % 9; });
inline constexpr std::array<int16_t, 81> CellBox =
    detail::make81([](int c) { return 3 * (c / 27) + (c % 9) / 3; });
inline constexpr std::array<int16_t, 81> CellBoxFirstCell =
    detail::make81([](int c) { return 27 * (c / 27) + 3 * ((c % 9) / 3); });
inline constexpr std::array<std::array<int16_t, 9>, 9> RowColCell = detail::makeRowCol(false);
inline constexpr std::array<std::array<int16_t, 9>, 9> RowColBox = detail::makeRowCol(true);
inline constexpr std::array<int16_t, 9> BoxFirstCell = {0, 3, 6, 27, 30, 33, 54, 57, 60};
inline constexpr std::array<int16_t, 9> BoxFirstRow = {0, 0, 0, 3, 3, 3, 6, 6, 6};
inline constexpr std::array<int16_t, 9> BoxFirstCol = {0, 3, 6, 0, 3, 6, 0, 3, 6};
inline constexpr std::array<int16_t, 81> BoxRowByFirstCell = detail::makeBoxByFirstCell(true);
inline constexpr std::array<int16_t, 81> BoxColByFirstCell = detail::makeBoxByFirstCell(false);
inline constexpr std::array<uint8_t, 512> BitCount = detail::makeBitCount();
inline constexpr std::array<std::array<int16_t, 9>, 9> BoxPosCell = detail::makeBoxPosCell();

// Kept for the start-up sequence; the tables above are already built.
inline void InitConversionArrays() {}

inline char rowLetter(int row) { return char(RowLetter[row]); }
inline char colDigit(int col) { return char('1' + col); }
inline std::string cellName(int cell) { return {rowLetter(cell / 9), colDigit(cell % 9)}; }
inline std::string digitText(int d) { return std::to_string(d); }

// The 20 peers of each cell, and the cells of each house (0-8 rows, 9-17 columns, 18-26 boxes).
namespace detail {
constexpr std::array<std::array<int8_t, 9>, 27> makeHouses() {
    std::array<std::array<int8_t, 9>, 27> h{};
    for (int i = 0; i < 9; ++i)
        for (int k = 0; k < 9; ++k) {
            h[i][k] = int8_t(9 * i + k);
            h[9 + i][k] = int8_t(9 * k + i);
            h[18 + i][k] = int8_t(27 * (i / 3) + 3 * (i % 3) + 9 * (k / 3) + k % 3);
        }
    return h;
}
constexpr std::array<std::array<int8_t, 20>, 81> makePeers() {
    std::array<std::array<int8_t, 20>, 81> p{};
    for (int c = 0; c < 81; ++c) {
        int n = 0;
        for (int x = 0; x < 81; ++x) {
            if (x == c) continue;
            bool same = x / 9 == c / 9 || x % 9 == c % 9 ||
                        (3 * (x / 27) + (x % 9) / 3) == (3 * (c / 27) + (c % 9) / 3);
            if (same) p[c][n++] = int8_t(x);
        }
    }
    return p;
}
}  // namespace detail
inline constexpr std::array<std::array<int8_t, 9>, 27> HouseCells = detail::makeHouses();
inline constexpr std::array<std::array<int8_t, 20>, 81> Peers = detail::makePeers();

// Clears candidate `digit` (bit digit-1) from every cell of the cell's row, column and
// box, the cell itself included: what a placement does to its peers' masks.
inline void strikePeers(std::array<uint16_t, 81>& masks, int digit, int cell) {
    const uint16_t keep = uint16_t(~(1u << (digit - 1)));
    const int r = CellRow[size_t(cell)], c = CellCol[size_t(cell)], f = CellBoxFirstCell[size_t(cell)];
    for (int i = 0; i < 9; ++i) {
        masks[size_t(9 * r + i)] &= keep;
        masks[size_t(c + 9 * i)] &= keep;
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) masks[size_t(f + 9 * i + j)] &= keep;
}

inline bool seesEachOther(int a, int b) {
    return a != b && (CellRow[a] == CellRow[b] || CellCol[a] == CellCol[b] || CellBox[a] == CellBox[b]);
}

}  // namespace kvr
