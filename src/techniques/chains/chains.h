#pragma once
// Chains and loops, one template per technique for all three boards: Nice Loops
// (single-digit X-cycles), alternating inference chains, XY-Chain and forcing chains.
// Each searches from scratch on every call, applies (or, on the main board in hint
// mode, records) its first find and returns.
//
// NiceLoops(level)  technique number 28, index 28 (level 6: no cell examined at path
//                   position 11 or more) and index 32 (level 7, no cut). Per digit 1..9:
//                   strong houses (exactly two holders), conjugate cells (the two cells of
//                   a strong row or column, or of a strong box when they differ in row and
//                   column), weak houses (not strong, two or more conjugate cells). Depth
//                   first from every conjugate cell in ascending order; the link into an
//                   odd position is strong, into an even one weak; at each position cells
//                   in ascending order, tested (even: rule 3, rule 1, extension; odd:
//                   rule 2, extension) before the search goes deeper through them.
//                   Returns 0 nothing, 1 loop (rule 1), 2 placement (rule 2), 3 removal (rule 3).
//
// AIC(maxLen, level) technique number 31, index 29 (10, 6), 33 (20, 7), 38 (30, 8). Nodes
//                   are candidates; links inside bi-value cells and along conjugate pairs are
//                   strong, links inside a cell or along a house are weak. Start digit 1..9,
//                   start candidate in a bi-value cell or on a conjugate pair of a
//                   multi-valued cell, cells ascending; links inside a cell before links
//                   between cells. Positions beyond maxLen are cut; the 50,000th cut ends the
//                   whole call without a find. Results as NiceLoops (cycle, strong and weak
//                   discontinuity). Yields once per pass on the main and generator boards.
//
// XYChain()         technique number 18, index 30. Chains of bi-value cells joined by
//                   conjugate pairs of the link digit (row, then column, then box; the box
//                   joins only cells in another row and column). Start digit 1..9 (held by
//                   two or more bi-value cells), start cell 0..80; a chain whose last cell
//                   leaves by the start digit removes it from the common peers of its ends
//                   (common-peer eliminator, log kind 6). Technique number 19 is never written.
//
// Forcing()         technique numbers 35 (from a cell) and 36 (from a unit), index 36. Each
//                   candidate of a cell, or each place of a digit in a row, column or box, is
//                   assumed in a private state grid and followed by singles; a candidate that
//                   every branch removes is removed, one that every branch places becomes the
//                   cell's only candidate. Raises the level to 7 even in hint mode.
//
// Board differences are the board's own: the candidate store, the remover (main board in
// hint mode only reports), the placement, the log sink (the checker always, the main board
// outside hint mode, the generator never), the level (the main board's LevelReached, the
// checker's rated level, none on the generator), the hint record (main board only) and the
// yield (none on the checker).
#include "core/board.h"

namespace kvr {

inline constexpr int kAicCutLimit = 50000;  // full-length chains before the AIC search gives up

template <SolverBoard B> int NiceLoops(B& b, int level);
template <SolverBoard B> int AIC(B& b, int maxLen, int level);
// The alternating inference chain search with every scan over all 81 cells, as the
// technique is defined; AIC makes the same passes, cuts and find with shorter scans.
// Kept as the reference the tests hold AIC to.
template <SolverBoard B> int AicLiteral(B& b, int maxLen, int level);
template <SolverBoard B> bool XYChain(B& b);
template <SolverBoard B> bool Forcing(B& b);

namespace explain {
class Writer;
void writeXYChain(Writer& w);                 // 18
void writeDoubleImplicationChain(Writer& w);  // 19 (no finder writes it)
void writeBifurcation(Writer& w);             // 20
void writeNiceLoop(Writer& w);                // 28
void writeAic(Writer& w);                     // 31
void writeForcingFromCell(Writer& w);         // 35
void writeForcingFromUnit(Writer& w);         // 36
}  // namespace explain

}  // namespace kvr
