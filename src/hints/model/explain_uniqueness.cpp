// Explanations of the uniqueness techniques: the bivalue universal grave (24), the
// unique rectangles (29) and the avoidable rectangle (30).
//
// 24   HintCell the odd cell, HintListB(1..HintCountB) the digits it loses.
// 29   HintKind 1..4 type, 5 hidden; HintListA(1..4) the corners (A(3), A(4) the roof
//      cells of types 2 to 4; A(4) the corner losing digits in type 1 and the hidden
//      form); HintListB(1), (2) the pair; type 3 also A(5) the cell of the naked pair,
//      B(3), B(4) its digits, and HintCountA 5 (row or column) or 6 (box).
// 30   HintCountB 2: single-cell form, A(4) loses HintNumber; otherwise the house form,
//      the common peers of A(3) and A(4) lose HintNumber.
//
// The rectangles colour crosswise: corner cells in the attacking-candidate colour, their
// pair digits in the attacking-cell colour.
#include <array>

#include "core/geometry.h"
#include "hints/model/explain_writers.h"
#include "techniques/uniqueness/uniqueness.h"

namespace kvr::explain {

namespace {

bool onBoard(int cell) { return cell >= 0 && cell <= 80; }

// The empty cells other than x and y that share a house with both, marked as attacked.
void attackedPeers(Writer& w, int x, int y, int digit) {
    const PeerStage stages[] = {{x, 0, 1}, {y, 1, 2}};
    std::array<int, 81> mark = commonPeerMarks(stages);
    for (int k = 0; k < 81; ++k) {
        if (k == x || k == y) mark[size_t(k)] = 0;
        if (mark[size_t(k)] == 2 && w.board.CellValues[size_t(k)] == 0) w.highlightAttacked(k, digit);
    }
}

void pairColouring(Writer& w, int corner) {
    w.highlightCell(corner, HintRole::AttackingCandidates);
    w.highlightCandidate(corner, w.listB(1), HintRole::AttackingCell);
    w.highlightCandidate(corner, w.listB(2), HintRole::AttackingCell);
}

void pairColouringAll(Writer& w, int n) {
    for (int i = 1; i <= n; ++i) pairColouring(w, w.listA(i));
}

// Unique rectangle type 2 and the avoidable rectangle's house form: the digit leaves the
// common peers of the two corners A(3) and A(4) that hold it besides the pair.
void fromCommonPeers(Writer& w) {
    const int number = w.hint.HintNumber, a3 = w.listA(3), a4 = w.listA(4);
    w.add("All cells holding candidate ").addDigit(number);
    w.add(" sharing the same house with cells ").addCell(a3).add(" and ").addCell(a4);
    w.add(" will loose that candidate as a solution.");
    attackedPeers(w, a3, a4, number);
    pairColouringAll(w, w.countA());
    w.highlightCandidate(a3, number, HintRole::AttackingCell);
    w.highlightCandidate(a4, number, HintRole::AttackingCell);
}

// The hidden unique rectangle and the avoidable rectangle's single-cell form: one digit
// leaves the fourth corner.
void fromFourthCorner(Writer& w) {
    const int n = w.countA();
    w.add("Candidate ").addDigit(w.hint.HintNumber).add(" can be removed from cell ").addCell(w.listA(4));
    pairColouringAll(w, n);
    w.highlightAttacked(w.listA(n), w.hint.HintNumber);
}

}  // namespace

void writeBivalueUniversalGrave(Writer& w) {
    const HintRecord& h = w.hint;
    w.clearHighlights();
    w.assign(
        "BIVALUE UNIVERSAL GRAVE: The only unsolved cell that is not a bi-value cell cannot contain candidates that "
        "only occurs twice in the row, column and box this cell belongs to.");
    w.highlightCell(h.HintCell, HintRole::ChainCell);
    for (int i = 1; i <= w.countB(); ++i) w.highlightCandidate(h.HintCell, w.listB(i), HintRole::AttackedCandidates);
}

void writeUniqueRectangle(Writer& w) {
    const HintRecord& h = w.hint;
    const int n = w.countA();
    w.clearHighlights();
    w.assign(h.HintKind == 5 ? "HIDDEN UNIQUE RECTANGLE: " : "UNIQUE RECTANGLE: ");
    const int a3 = w.listA(3), a4 = w.listA(4);
    switch (h.HintKind) {
        case 1:
            w.add("Type 1 => Candidates ").addDigit(w.listB(1)).add(" and ").addDigit(w.listB(2));
            w.add(" can be removed from cell ").addCell(a4);
            pairColouringAll(w, n);
            w.highlightAttacked(w.listA(n), w.listB(1));
            w.highlightAttacked(w.listA(n), w.listB(2));
            break;
        case 2:
            w.add("Type 2 => ");
            fromCommonPeers(w);
            break;
        case 3: {
            const int e1 = w.listB(3), e2 = w.listB(4);
            w.add("Type 3 => Candidates ").addDigit(e1).add(" and/or ").addDigit(e2);
            w.add(" can be removed from cells sharing the same ");
            const auto attackBoth = [&](int c) {
                w.highlightAttacked(c, e1);
                w.highlightAttacked(c, e2);
            };
            if (n == 6 && onBoard(a3)) {
                w.add("box with cells");
                w.highlightBox(CellBoxFirstCell[a3], HintRole::PatternCell);
                for (int p = 0; p < 9; ++p) attackBoth(BoxPosCell[CellBox[a3]][p]);
            } else if (n == 5 && onBoard(a3) && onBoard(a4) && CellRow[a3] == CellRow[a4]) {
                w.add("row with cells");
                w.highlightRow(CellRow[a3], HintRole::PatternCell);
                for (int k = 0; k < 9; ++k) attackBoth(9 * CellRow[a3] + k);
            } else if (n == 5 && onBoard(a3)) {
                w.add("column with cells");
                w.highlightColumn(CellCol[a3], HintRole::PatternCell);
                for (int r = 0; r < 9; ++r) attackBoth(9 * r + CellCol[a3]);
            }
            for (int i = 3; i <= 5; ++i) {
                const int c = w.listA(i);
                w.add(" ").addCell(c);
                w.highlightCell(c, HintRole::AttackingCandidates);
                w.highlightCandidate(c, e1, HintRole::AttackingCell);
                w.highlightCandidate(c, e2, HintRole::AttackingCell);
            }
            pairColouringAll(w, 4);
            break;
        }
        case 4:
            w.add("Type 4 => Candidate ").addDigit(h.HintNumber).add(" can be removed from cells ");
            w.addCell(a3).add(" and ").addCell(a4);
            pairColouringAll(w, n);
            w.highlightAttacked(a3, h.HintNumber);
            w.highlightAttacked(a4, h.HintNumber);
            break;
        case 5:
            fromFourthCorner(w);
            break;
        default:
            break;
    }
}

void writeAvoidableRectangle(Writer& w) {
    w.clearHighlights();
    w.assign("AVOIDABLE RECTANGLE: ");
    if (w.hint.HintCountB == 2)
        fromFourthCorner(w);
    else
        fromCommonPeers(w);
}

}  // namespace kvr::explain
