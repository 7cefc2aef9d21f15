#pragma once
// The subset eliminator: removes a set of digits from every cell of one house
// except a few spared cells, writes the find's solve-log line and tells whether
// anything went. The naked-subset search and unique rectangle type 3 end in it.
//
//   d1..d5   digits to remove (1..9); a position beyond the size is not read
//   size     2..5 a naked subset of that many cells/digits (d1..dsize, c1..csize)
//            6    unique rectangle type 3: removes d1, d2, d3 (d3 = 0 matches nothing),
//                 spares c1, c2, c3, names d1 and d2 in the line
//   c1..c5   spared cells; c1 also picks the house
//   unitKind 1 the row of c1, 2 its column, 3 its box
//
// House visiting order: row 9r+i, column c+9i (i = 0..8), box f+9i+j (i outer, j inner).
// Candidates go in house order and, inside a cell, in ascending digit order; a cell
// that lost several candidates is named once in the line, in visiting order.
#include <array>
#include <string>

#include "core/board.h"
#include "core/geometry.h"
#include "core/solve_log.h"

namespace kvr {

namespace subsets_detail {

inline const char* nakedLabel(int size) {
    switch (size) {
        case 2: return "Naked Pair: ";
        case 3: return "Naked Triple: ";
        case 4: return "Naked Quad: ";
        default: return "Naked Quint: ";
    }
}

inline const char* unitWord(int unitKind) {
    return unitKind == 1 ? "Row " : unitKind == 2 ? "Column " : "Box ";
}

// "1 and 2", "1, 2 and 3", ... for the first n digits.
inline std::string digitList(const int* d, int n) {
    std::string s;
    for (int k = 0; k < n; ++k) {
        if (k > 0) s += (k == n - 1) ? " and " : ", ";
        s += digitText(d[k]);
    }
    return s;
}

// The name a subset line gives its house: row letter, column 1..9, box number 0..8.
inline std::string houseName(int unitKind, int row, int col, int box) {
    if (unitKind == 1) return std::string(1, rowLetter(row));
    if (unitKind == 2) return digitText(col + 1);
    return digitText(box);
}

}  // namespace subsets_detail

template <SolverBoard B>
bool eliminateFromHouse(B& b, int d1, int d2, int d3, int d4, int d5, int size, int c1, int c2, int c3, int c4, int c5,
                 int unitKind) {
    if (c1 < 0 || c1 > 80) return false;  // the house comes from c1
    const int r = c1 / 9, c = c1 % 9;
    const int f = 27 * (r / 3) + 3 * (c / 3);
    const int box = RowColBox[r][c];
    if (unitKind < 1 || unitKind > 3) return false;
    if (size < 2 || size > 6) return false;

    const int n = size == 6 ? 3 : size;  // cells spared and digits removed
    const int digits[5] = {d1, d2, d3, d4, d5};
    const int spared[5] = {c1, c2, c3, c4, c5};
    unsigned removeMask = 0;
    for (int k = 0; k < n; ++k)
        if (digits[k] >= 1 && digits[k] <= 9) removeMask |= 1u << (digits[k] - 1);

    std::array<int, 9> lost{};  // cells that lost a candidate, in visiting order
    int nLost = 0;
    for (int i = 0; i < 9; ++i) {
        const int cell = unitKind == 1 ? 9 * r + i : unitKind == 2 ? c + 9 * i : f + 9 * (i / 3) + i % 3;
        bool isSpared = false;
        for (int k = 0; k < n; ++k) isSpared |= spared[k] == cell;
        if (isSpared) continue;
        bool any = false;
        for (int d = 1; d <= 9; ++d)
            if (removeMask >> (d - 1) & 1) any |= bool(b.removeCandidate(d, cell));
        if (any) lost[nLost++] = cell;
    }
    if (nLost == 0) return false;

    if constexpr (B::kWritesLog) {
        if (b.logging()) {
            using namespace subsets_detail;
            std::string head;
            if (size == 6) {
                head = "Unique Rectangle: Type 3 => ";
                if constexpr (B::kIsChecker) {
                    head += rowLetter(r);
                    head += " => ";
                }
                head += "Removed candidates " + digitText(d1) + " and/or " + digitText(d2) + " from cells";
            } else {
                head = std::string(nakedLabel(size)) + unitWord(unitKind) + houseName(unitKind, r, c, box) +
                       " => Removed candidates " + digitList(digits, size) + " from cells";
            }
            b.AddText(head);
            for (int k = 0; k < nLost; ++k) b.AddText(" " + cellName(lost[k]));
            b.AddText(CRLF);
        }
    }
    return true;
}

}  // namespace kvr
