#pragma once
// The common-peer eliminator: removes a digit from every cell, other than A and B,
// that shares a house with A and a house with B, and writes the solve-log line of
// the finder that asked, in the form it names, with the header it passes.
//
//   PeerLogForm::Line        header, then " <cell>" per removed cell, CR LF
//   PeerLogForm::CellsOnly   only the " <cell>" pieces: the caller frames the line
//                            (nice loops)
//   PeerLogForm::PerRemoval  " <d> from cell <cell>;" per removed cell and nothing
//                            else (alternating inference chains)
//   PeerLogForm::Silent      nothing
//
// Peers[A] lists A's 20 peers in ascending cell order, so removals (and on the main
// board their move steps) and the cell list run in ascending cell order. The header
// writer is called only when the board logs and something went; the generator's
// board never calls it.
//
// The header writers of the finders that end here (peer_log::xyWing, ...) are below,
// each with the caller it belongs to. Removals are compiled in common_peer.cpp.
#include <array>
#include <cstdint>

#include "core/board.h"
#include "techniques/common/finder.h"

namespace kvr {

enum class PeerLogForm : uint8_t { Line, CellsOnly, PerRemoval, Silent };

// Removes `digit` from the common peers of A and B (A and B themselves excepted);
// `lost` receives the cells that lost it, ascending. Returns how many; 0 for a cell
// or digit off the board.
template <SolverBoard B> int removeFromCommonPeers(B& b, int digit, int cellA, int cellB, std::array<int, 20>& lost);

// The eliminator with its log line; true when a candidate went (main board in hint
// mode: would go). `header(LogLine&)` writes the caller's header.
template <SolverBoard B, class Header>
bool eliminateCommonPeers(B& b, int digit, int cellA, int cellB, PeerLogForm form, Header&& header) {
    std::array<int, 20> lost{};
    const int n = removeFromCommonPeers(b, digit, cellA, cellB, lost);
    if (n == 0) return false;
    if (form == PeerLogForm::Silent) return true;
    logLine(b, [&](LogLine& l) {
        if (form == PeerLogForm::PerRemoval) {
            for (int k = 0; k < n; ++k) l.add(' ').digit(digit).add(" from cell ").cell(lost[size_t(k)]).add(';');
            return;
        }
        if (form == PeerLogForm::Line) header(l);
        for (int k = 0; k < n; ++k) l.add(' ').cell(lost[size_t(k)]);
        if (form == PeerLogForm::Line) l.crlf();
    });
    return true;
}

// A caller without a header (CellsOnly, PerRemoval).
inline void noHeader(LogLine&) {}

// The headers of the finders that end in the common-peer eliminator.
namespace peer_log {

// XY-Wing: pivot X, pincers Y1 (A) and Y2 (B).
inline void xyWing(LogLine& l, int pivot, int y1, int y2, int d) {
    l.add("XY-Wing: X=").cell(pivot).add(" Y1=").cell(y1).add(" Y2=").cell(y2);
    l.add(" => Candidate ").digit(d).add(" removed from cell(s)");
}
// Two-String Kite: the base box 0..8, the string ends Y1 (A) and Y2 (B).
inline void twoStringKite(LogLine& l, int baseBox, int y1, int y2, int d) {
    l.add("Two String Kite: Base Box=").number(baseBox).add(" Y1=").cell(y1).add(" Y2=").cell(y2);
    l.add(" => Candidate ").digit(d).add(" removed from cell");
}
// Skyscraper: orientation 0 conjugate rows (A's and B's row), 1 conjugate columns.
inline void skyscraper(LogLine& l, int orientation, int a, int b, int d) {
    if (orientation == 0)
        l.add("Skyscraper: Conjugate Row 1=").row(a / 9).add(" Conjugate Row 2=").row(b / 9);
    else if (orientation == 1)
        l.add("Skyscraper: Conjugate Column 1=").col(a % 9).add(" Conjugate Column 2=").col(b % 9);
    l.add(" => Candidate ").digit(d).add(" removed from cell(s)");
}
// Simple Colors, colour trap: the two chain cells.
inline void colorTrap(LogLine& l, int x1, int x2, int d) {
    l.add("Simple Colors - Color Trap: Conjugate Chain Cell X1=").cell(x1);
    l.add(" Conjugate Chain Cell X2=").cell(x2).add(" => Candidate ").digit(d).add(" removed from cell(s)");
}
// Multi Coloring: the end cells of the two chains.
inline void multiColoring(LogLine& l, int end1, int end2, int d) {
    l.add("Multi Coloring: 1st Conjugate Chain End-Cell=").cell(end1);
    l.add(" 2nd Conjugate Chain End-Cell=").cell(end2).add(" => Candidate ").digit(d).add(" removed from cell(s)");
}
// XY-Chain: the chain's ends X and Y.
inline void xyChain(LogLine& l, int x, int y, int d) {
    l.add("XY-Chain: X=").cell(x).add(" Y=").cell(y).add(" => Candidate ").digit(d).add(" removed from cell(s)");
}
// Unique Rectangle type 2.
inline void uniqueRectangle2(LogLine& l, int d) {
    l.add("Unique Rectangle: Type 2 => Removed candidate ").digit(d).add(" from cell(s)");
}
// Avoidable Rectangle.
inline void avoidableRectangle(LogLine& l, int d) {
    l.add("Avoidable Rectangle: Removed candidate ").digit(d).add(" from cell(s)");
}

}  // namespace peer_log
}  // namespace kvr
