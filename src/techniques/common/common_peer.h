#pragma once
// The common-peer eliminator: removes a digit from every cell, other than A and B,
// that shares a house with A and a house with B, and writes the solve-log line of
// the technique that asked (its EliminationLogKind).
//
//   kind   1 XY-Wing                extra = pivot cell
//          2 Two-String Kite        extra = base box 0..8
//          3 Skyscraper             extra = 0 conjugate rows, 1 conjugate columns
//          4 Simple Colors trap, 5 Multi Coloring, 6 XY-Chain, 8 Unique Rectangle type 2,
//          9 Avoidable Rectangle    extra unused
//          7 Nice Loops             only the cell list (the caller frames the line)
//          10 alternating inference chains: " d from cell X;" per removal, nothing else
//
// Peers[A] lists A's 20 peers in ascending cell order, so removals (and on the main
// board their move steps) and the cell list run in ascending cell order.
// The generator's board writes nothing and never reads kind or extra.
#include <array>
#include <string>

#include "core/board.h"
#include "core/geometry.h"
#include "core/solve_log.h"

namespace kvr {

namespace common_peer_detail {

inline bool sharesHouse(int x, int y) {
    return CellRow[x] == CellRow[y] || CellCol[x] == CellCol[y] || CellBox[x] == CellBox[y];
}

// The header pieces of kinds 1 to 9 (kind 7 has none).
template <SolverBoard B> void writeHeader(B& b, int kind, int extra, int a, int c, int d) {
    const std::string dt = digitText(d);
    switch (kind) {
        case 1:
            b.AddText("XY-Wing: X=" + cellName(extra));
            b.AddText(" Y1=" + cellName(a));
            b.AddText(" Y2=" + cellName(c));
            b.AddText(" => Candidate " + dt + " removed from cell(s)");
            break;
        case 2:
            b.AddText("Two String Kite: Base Box=" + digitText(extra));
            b.AddText(" Y1=" + cellName(a));
            b.AddText(" Y2=" + cellName(c));
            b.AddText(" => Candidate " + dt + " removed from cell");
            break;
        case 3:
            if (extra == 0) {
                b.AddText(std::string("Skyscraper: Conjugate Row 1=") + rowLetter(a / 9));
                b.AddText(std::string(" Conjugate Row 2=") + rowLetter(c / 9));
            } else if (extra == 1) {
                b.AddText(std::string("Skyscraper: Conjugate Column 1=") + colDigit(a % 9));
                b.AddText(std::string(" Conjugate Column 2=") + colDigit(c % 9));
            }
            b.AddText(" => Candidate " + dt + " removed from cell(s)");
            break;
        case 4:
            b.AddText("Simple Colors - Color Trap: Conjugate Chain Cell X1=" + cellName(a));
            b.AddText(" Conjugate Chain Cell X2=" + cellName(c));
            b.AddText(" => Candidate " + dt + " removed from cell(s)");
            break;
        case 5:
            b.AddText("Multi Coloring: 1st Conjugate Chain End-Cell=" + cellName(a));
            b.AddText(" 2nd Conjugate Chain End-Cell=" + cellName(c));
            b.AddText(" => Candidate " + dt + " removed from cell(s)");
            break;
        case 6:
            b.AddText("XY-Chain: X=" + cellName(a));
            b.AddText(" Y=" + cellName(c));
            b.AddText(" => Candidate " + dt + " removed from cell(s)");
            break;
        case 8:
            b.AddText("Unique Rectangle: ");
            b.AddText("Type 2 => Removed candidate " + dt + " from cell(s)");
            break;
        case 9:
            b.AddText("Avoidable Rectangle: ");
            b.AddText("Removed candidate " + dt + " from cell(s)");
            break;
        default:
            break;
    }
}

}  // namespace common_peer_detail

template <SolverBoard B>
bool eliminateCommonPeers(B& b, int kind, int extra, int cellA, int cellB, int digit) {
    using namespace common_peer_detail;
    if (cellA < 0 || cellA > 80 || cellB < 0 || cellB > 80 || digit < 1 || digit > 9) return false;
    bool logs = false;
    if constexpr (B::kWritesLog) logs = b.logging();

    std::array<int, 20> lost{};  // cells that lost the digit, ascending
    int nLost = 0;
    for (const int x : Peers[cellA]) {
        if (x == cellB || !sharesHouse(x, cellB)) continue;
        if (!b.removeCandidate(digit, x)) continue;
        if constexpr (B::kWritesLog) {
            if (logs && kind == 10) b.AddText(" " + digitText(digit) + " from cell " + cellName(x) + ";");
        }
        lost[nLost++] = x;
    }
    if (nLost == 0) return false;

    if constexpr (B::kWritesLog) {
        if (logs && kind >= 1 && kind <= 9) {
            writeHeader(b, kind, extra, cellA, cellB, digit);
            for (int k = 0; k < nLost; ++k) b.AddText(" " + cellName(lost[k]));
            if (kind != 7) b.AddText(CRLF);
        }
    }
    return true;
}

}  // namespace kvr
