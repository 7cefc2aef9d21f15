// Explanations of the chains and loops, and of the one guess:
//
//   18 XY-Chain, 19 double implication chain
//        HintNumber N, HintListA(1..n) the chain cells, HintListB(i) the digit by which
//        the chain leaves cell i (B(n) = N for 18)
//   20 bifurcation      HintCell the guessed cell, HintNumber the digit
//   28 Nice Loops       HintKind 1 continuous loop, 2 strong, 3 weak discontinuity;
//        HintNumber the digit; HintListA(1..n) the path (kinds 1, 2: start first and last;
//        kind 3: the discontinuity cell last)
//   31 AIC              HintKind as 28; HintListA/B(1..n) cell and digit of each node
//   35 forcing chain from a cell   HintCell the source, HintCountA the target cell,
//        HintNumber the digit, HintKind the signed outcome (below 0 false, above 0 true)
//   36 forcing chain from a unit   HintKind 1 row (HintRow), 2 column (HintCol), 3 box
//        (HintRow = box 0..8); HintCountA the unit digit, HintCell the target cell,
//        HintNumber the digit, HintCountB the signed outcome
//
// Loops and chains colour their cells crosswise: the cell in the attacking-candidate
// colour, its chain digit in the attacking-cell colour.
#include "core/geometry.h"
#include "hints/model/explain_writers.h"
#include "techniques/chains/chains.h"

namespace kvr::explain {

namespace {

// Row, column and box (each tested on its own) of a weak link between two cells.
void linkHouses(Writer& w, int p, int q) {
    // Both cells must pass validCell or nothing is drawn. Each house test is separate, so two
    // cells sharing a row and a box light up both: cells 0 and 1 share row 0 and the first box, so
    // both are outlined while the column test fails.
    if (!validCell(p) || !validCell(q)) return;
    if (CellRow[p] == CellRow[q]) w.highlightRow(CellRow[p], HintRole::PatternCell);
    if (CellCol[p] == CellCol[q]) w.highlightColumn(CellCol[p], HintRole::PatternCell);
    if (CellBox[p] == CellBox[q]) w.highlightBox(CellBoxFirstCell[p], HintRole::PatternCell);
}

// Called for every Nice Loop or AIC node. Nice Loops pass the single loop digit, while AIC passes
// each node's own digit from list B.
void loopColour(Writer& w, int cell, int digit) {
    w.highlightCell(cell, HintRole::AttackingCandidates);
    w.highlightCandidate(cell, digit, HintRole::AttackingCell);
}

// "A2, A3,  and A4": every inner cell but the last followed by ", ", then " and " and the last.
void chainCellList(Writer& w, int n) {
    // Only the inner cells 2..n-1 are named, because callers write the two ends themselves. With n
    // = 5 the loop writes A2 and A3, each followed by ", ", then " and " and A4.
    for (int i = 2; i <= n - 2; ++i) w.addCell(w.listA(i)).add(", ");
    w.add(" and ").addCell(w.listA(n - 1));
}

// The outcome of a forcing chain on its target cell.
void forcingOutcome(Writer& w, int target, int digit, int outcome) {
    // The target is marked as a pattern cell for every outcome. An outcome of 0 adds neither text
    // nor an attacked candidate.
    w.highlightCell(target, HintRole::PatternCell);
    if (outcome < 0) {
        w.add(" will allways be false for cell ").addCell(target).add(". ");
        w.add("Therefore that candidate can be removed from that cell.");
        // A false outcome strikes only the chain digit from the target.
        w.highlightAttacked(target, digit);
    } else if (outcome > 0) {
        w.add(" will allways be true for cell ").addCell(target).add(". ");
        w.add("Therefore all other candidates can be removed from that cell.");
        // A true outcome strikes every other digit the board still holds in the target, and leaves
        // the chain digit unmarked.
        for (int d = 1; d <= 9; ++d)
            if (d != digit && w.board.hasCandidate(d, target)) w.highlightAttacked(target, d);
    }
}

}  // namespace

void writeXYChain(Writer& w) {
    // N is the digit taken from the common peers. The chain runs from listA(1) to listA(n).
    const int n = w.countA(), N = w.hint.HintNumber;
    const int F = w.listA(1), L = w.listA(n);
    w.clearHighlights();
    // The two stages start from the first and the last cell, and every cell returned is attacked
    // on N below. They are gathered before any highlight is drawn.
    const PeerStage stages[] = {{F, 0, 1}, {L, 1, 2}};
    const std::vector<int> victims = commonPeerCells(stages, w.board);
    // Each inner cell i shows the digit that enters it, listB(i - 1), as base and the digit that
    // leaves it, listB(i), as chain. With list B = 4, 7, 2, cell 2 shows 4 as base and 7 as chain.
    for (int i = 2; i <= n - 1; ++i) {
        w.highlightCell(w.listA(i), HintRole::ChainCell);
        w.highlightCandidate(w.listA(i), w.listB(i - 1), HintRole::BaseCandidates);
        w.highlightCandidate(w.listA(i), w.listB(i), HintRole::ChainCandidates);
    }
    for (const int c : victims) w.highlightAttacked(c, N);
    // F carries N as attacking candidate and its leaving digit listB(1) as chain. L mirrors this:
    // its entering digit listB(n - 1) is chain and listB(n), which is N, is attacking.
    w.highlightCell(F, HintRole::AttackingCell);
    w.highlightCandidate(F, N, HintRole::AttackingCandidates);
    w.highlightCandidate(F, w.listB(1), HintRole::ChainCandidates);
    w.highlightCell(L, HintRole::AttackingCell);
    w.highlightCandidate(L, w.listB(n - 1), HintRole::ChainCandidates);
    w.highlightCandidate(L, w.listB(n), HintRole::AttackingCandidates);
    w.assign("XY-CHAIN: If number ").addDigit(N).add(" would be truth for cell ").addCell(F);
    w.add(", this would force a chain through cell(s) ");
    chainCellList(w, n);
    w.add(" to cell ").addCell(L).add(" who would not longer have number ").addDigit(N).add(" as a candidate. ");
    w.add(" If, on the other hand, number ").addDigit(N).add(" would be truth for cell ").addCell(L);
    w.add(" this would erase that number as a candidate for cell ").addCell(F).add(", so either cell ").addCell(F);
    w.add(" or cell ").addCell(L).add(" must have number ").addDigit(N);
    w.add(" as the right value, so any other cell they both can see, can't have that value as a candidate.");
}

void writeDoubleImplicationChain(Writer& w) {
    const int n = w.countA(), N = w.hint.HintNumber;
    const int F = w.listA(1), L = w.listA(n);
    w.clearHighlights();
    // Unlike the XY-Chain, both ends are base cells, N in F and the entering digit in L are
    // struck, and no common peers are computed.
    w.highlightCell(F, HintRole::BaseCell);
    w.highlightCandidate(F, N, HintRole::AttackedCandidates);
    w.highlightCandidate(F, w.listB(1), HintRole::ChainCandidates);
    w.highlightCell(L, HintRole::BaseCell);
    w.highlightCandidate(L, w.listB(n - 1), HintRole::AttackedCandidates);
    w.highlightCandidate(L, w.listB(n), HintRole::ChainCandidates);
    // Inner cells are drawn as attacked: the entering digit is struck and the leaving digit keeps
    // the chain colour.
    for (int i = 2; i <= n - 1; ++i) {
        w.highlightCell(w.listA(i), HintRole::AttackedCell);
        w.highlightCandidate(w.listA(i), w.listB(i - 1), HintRole::AttackedCandidates);
        w.highlightCandidate(w.listA(i), w.listB(i), HintRole::ChainCandidates);
    }
    w.assign("XY-CHAIN (Double Implication Chain): If number ").addDigit(N).add(" would be truth for cell ").addCell(F);
    w.add(", this would force a chain through cell(s) ");
    chainCellList(w, n);
    w.add(" to cell ").addCell(L).add(" who would also have number ").addDigit(N).add(" as it's solution. ");
    w.add(" Since each number can be only once in each row, column or box, this is a forbidden situation, so number ");
    w.addDigit(N).add(" in both chain ends and all numbers in the chained cells having that same color are invalid.");
}

void writeBifurcation(Writer& w) {
    const int cell = w.cellField(w.hint.HintCell), N = w.hint.HintNumber;
    w.clearHighlights();
    w.assign("BIFURCATION: Single guessing that number ").addDigit(N).add(" would be truth for cell ").addCell(cell);
    w.add(" will lead to the solution of this sudoku using only the implemented techniques.");
    // Only the guessed cell and digit are drawn; no other cell is marked.
    w.highlightCell(cell, HintRole::BaseCell);
    w.highlightCandidate(cell, N, HintRole::BaseCandidates);
}

void writeNiceLoop(Writer& w) {
    const HintRecord& h = w.hint;
    const int n = w.countA(), N = h.HintNumber, kind = h.HintKind;
    w.clearHighlights();
    w.assign("NICE LOOPS: ");
    // Kinds outside 1..3 stop after the heading, with the highlights already cleared.
    if (kind < 1 || kind > 3) return;
    static constexpr const char* kTitles[] = {"Alternating X-Cycle on candidate ",
                                              "Strong Discontinuity in X-Cycle on candidate ",
                                              "Weak Discontinuity in X-Cycle on candidate "};
    // For kinds 1 and 2 the path starts and ends on listA(1). For kind 3 the discontinuity cell
    // listA(n) is named as the start.
    const int start = kind == 3 ? w.listA(n) : w.listA(1);
    w.add(kTitles[kind - 1]).addDigit(N).add(" =>");
    w.add(" Loop starts at cell ").addCell(start).add(" through cells");
    // The "through" list skips the entries named as the start. Kind 1 with n = 6 lists entries
    // 2..5, and kind 3 with n = 6 lists 1..5, because only the last entry is the start.
    const int from = kind == 3 ? 1 : 2;
    for (int i = from; i <= n - 1; ++i) w.add(" ").addCell(w.listA(i));
    w.add(" and back to cell ").addCell(start);
    if (kind == 1) {
        w.add(".");
        w.add(" All cells holding the candidate under examination, not belonging to the X-Cycle, and sharing the same "
              "houses of the weak links, will loose that candidate.");
        // Weak links sit between entries (2,3), (4,5) and so on, so n = 7 gives three pairs. For
        // each pair the shared houses are outlined and the cells seeing both lose N.
        for (int i = 2; i <= n - 1; i += 2) {
            linkHouses(w, w.listA(i), w.listA(i + 1));
            w.highlightAttackedPeers(w.listA(i), w.listA(i + 1), N);
        }
        // Every path entry gets the crosswise colouring, including the start that is written
        // twice.
        for (int i = 1; i <= n; ++i) loopColour(w, w.listA(i), N);
    } else if (kind == 2) {
        w.add(" who must have the candidate as solution.");
        for (int i = 1; i <= n; ++i) loopColour(w, w.listA(i), N);
        // The strong discontinuity start is then drawn as the attacking cell, with N as attacking
        // candidate, marking the cell that must hold N.
        w.highlightCell(w.listA(1), HintRole::AttackingCell);
        w.highlightCandidate(w.listA(1), N, HintRole::AttackingCandidates);
    } else {
        w.add(" who looses the candidate as solution.");
        for (int i = 1; i <= n; ++i) loopColour(w, w.listA(i), N);
        // The weak discontinuity cell, last in list A, loses N.
        w.highlightAttacked(w.listA(n), N);
    }
}

void writeAic(Writer& w) {
    const HintRecord& h = w.hint;
    const int n = w.countA();
    w.clearHighlights();
    w.assign("AIC: ");
    // Writes nodes a..b as cell/digit pairs, each preceded by a space.
    auto listing = [&](int a, int b) {
        for (int i = a; i <= b; ++i) w.add(" ").addCell(w.listA(i)).add("/").addDigit(w.listB(i));
    };
    // Each node is coloured with its own digit from list B, so one cell can appear with different
    // digits at different nodes.
    auto chainColours = [&] {
        for (int i = 1; i <= n; ++i) loopColour(w, w.listA(i), w.listB(i));
    };
    switch (h.HintKind) {
        case 3: {
            // The discontinuity digit is the last entry of list B, found through countB rather
            // than n, and the cell is the last of list A.
            const int s = w.listB(w.countB()), S = w.listA(n);
            w.add("Weak Discontinuity on candidate ").addDigit(s).add(" =>");
            w.add(" Loop starts at cell ").addCell(S).add(" through cells/candidates");
            listing(1, n - 1);
            w.add(" and back to cell ").addCell(S).add(" who looses candidate ").addDigit(s).add(" as solution.");
            chainColours();
            w.highlightAttacked(S, s);
            break;
        }
        case 2: {
            // The strong discontinuity is the first node. Only entries 2..n-1 are listed, because
            // the first and last entries both name S.
            const int s = w.listB(1), S = w.listA(1);
            w.add("Strong Discontinuity on candidate ").addDigit(s).add(" =>");
            w.add(" Loop starts at cell ").addCell(S).add(" through cells/candidates");
            listing(2, n - 1);
            w.add(" and back to cell ").addCell(S).add(" who must have candidate ").addDigit(s).add(" as solution.");
            chainColours();
            w.highlightCell(S, HintRole::AttackingCell);
            w.highlightCandidate(S, s, HintRole::AttackingCandidates);
            break;
        }
        case 1: {
            const int S = w.listA(1);
            w.add("Cycle starting with candidate ").addDigit(w.listB(1));
            w.add(" in cell ").addCell(S).add(" through cells/candidates");
            listing(2, n - 1);
            w.add(" and back to cell ").addCell(S).add(".");
            w.add(" Candidate(s) not participating to any weak link inside a cell, and for any weak link between 2 cells, "
                  "that same candidate in other cells sharing that same house, can be removed.");
            // Nodes (2,3), (4,5), ... form the weak links. If both nodes are the same cell, the
            // link lies inside it and every digit except the two node digits is struck: digits 3
            // and 7 leave 1, 2, 4, 5, 6, 8 and 9 attacked. Otherwise the link joins two cells, and
            // their common peers lose the digit of node i.
            for (int i = 2; i <= n - 1; i += 2) {
                const int p = w.listA(i), q = w.listA(i + 1);
                if (p == q) {
                    for (int d = 1; d <= 9; ++d)
                        if (d != w.listB(i) && d != w.listB(i + 1)) w.highlightAttacked(p, d);
                } else {
                    linkHouses(w, p, q);
                    w.highlightAttackedPeers(p, q, w.listB(i));
                }
            }
            chainColours();
            break;
        }
        // Other kinds leave only the "AIC: " heading.
        default:
            break;
    }
}

void writeForcingFromCell(Writer& w) {
    const HintRecord& h = w.hint;
    const int source = w.cellField(h.HintCell), target = w.cellField(h.HintCountA), digit = w.digitField(h.HintNumber);
    w.clearHighlights();
    w.highlightCell(source, HintRole::AttackingCell);
    // Every candidate the board holds in the source cell is marked attacking, because each of them
    // leads to the same outcome.
    for (int d = 1; d <= 9; ++d)
        if (w.board.hasCandidate(d, source)) w.highlightCandidate(source, d, HintRole::AttackingCandidates);
    w.assign("Forcing Chain : Whatever candidate is true for cell ").addCell(source);
    w.add(", candidate ").addDigit(digit);
    // For a cell source, the signed outcome is read from HintKind.
    forcingOutcome(w, target, digit, h.HintKind);
}

void writeForcingFromUnit(Writer& w) {
    const HintRecord& h = w.hint;
    const int unitDigit = w.digitField(h.HintCountA), target = w.cellField(h.HintCell), digit = w.digitField(h.HintNumber);
    w.clearHighlights();
    int cells[9];
    std::string unit;
    // HintKind picks the unit and fills its nine cells in scan order.
    switch (h.HintKind) {
        case 1: {
            const int r = h.HintRow;
            w.highlightRow(r, HintRole::PatternCell);
            // Row r holds cells 9r..9r+8, so row 2 gives 18..26.
            for (int i = 0; i < 9; ++i) cells[i] = 9 * r + i;
            unit = " is true for row " + rowName(r);
            break;
        }
        case 2: {
            const int c = h.HintCol;
            w.highlightColumn(c, HintRole::PatternCell);
            // Column c holds c, c+9, ..., c+72, so column 3 gives 3, 12, ..., 75.
            for (int i = 0; i < 9; ++i) cells[i] = 9 * i + c;
            unit = " is true for column " + columnName(c);
            break;
        }
        case 3: {
            const int bx = h.HintRow;
            // Only the box number is range-checked, because it indexes BoxFirstCell. A box outside
            // 0..8 stops the writer before any text is written.
            if (bx < 0 || bx > 8) return;
            const int first = BoxFirstCell[size_t(bx)];
            w.highlightBox(first, HintRole::PatternCell);
            // Box cells go three across, then step down a row. From first cell f, i = 4 gives f +
            // 10 and i = 8 gives f + 20.
            for (int i = 0; i < 9; ++i) cells[i] = first + 9 * (i / 3) + i % 3;
            unit = " is true for box " + digitName(bx);
            break;
        }
        default:
            // Any other kind returns before any text is assigned.
            return;
    }
    // Only the unit cells that still hold the unit digit are marked, because those are the
    // placements the chain starts from.
    for (const int c : cells)
        if (w.board.hasCandidate(unitDigit, c)) w.highlightCandidate(c, unitDigit, HintRole::AttackingCandidates);
    w.assign("Forcing Chain : Whatever candidate " + digitName(unitDigit) + unit);
    w.add(", candidate ").addDigit(digit);
    // For a unit source the outcome is in HintCountB, because HintKind already names the unit
    // type.
    forcingOutcome(w, target, digit, h.HintCountB);
}

}  // namespace kvr::explain
