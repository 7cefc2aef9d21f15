// Explanations of the pointing pair (technique number 3) and the box line
// reduction (4): a digit of one house confined to its intersection with another.
//
//   pointing pair       HintCell  first cell of the box
//                       HintKind  0..2 the box's row at that offset from its first row,
//                                 3..5 its column at offset HintKind - 3
//   box line reduction  HintKind  1 row (HintRow), 2 column (HintCol)
//                       HintCell  position 0..2 of the box along the line
//   both                HintNumber the digit
//
// Final picture: box and line in the pattern colour, the digit's other places in
// the house that loses it as attacked, the intersection as attacking.
#include "hints/model/explain_writers.h"
#include "techniques/intersections/intersections.h"

namespace kvr::explain {

void writePointingPair(Writer& w) {
    const HintRecord& h = w.hint;
    const int first = h.HintCell, d = h.HintNumber;
    w.clearHighlights();
    w.highlightBox(first, HintRole::PatternCell);
    w.assign("POINTING PAIR: Since number ").addDigit(d);
    w.addBox(BoxPhrase::Pointing, boxOfFirstCell(first));
    if (h.HintKind >= 0 && h.HintKind <= 2) {
        const int r = first / 9 + h.HintKind;
        w.add("row ").addRow(r).add(", this number can't be in any other block of that same row");
        w.highlightRow(r, HintRole::PatternCell);
        for (int i = 0; i < 9; ++i) w.highlightAttacked(9 * r + i, d);
        const int c = first % 9;
        for (int i = 0; i < 3; ++i) {
            w.highlightCell(9 * r + c + i, HintRole::AttackingCell);
            w.highlightCandidate(9 * r + c + i, d, HintRole::AttackingCandidates);
        }
    } else if (h.HintKind >= 3 && h.HintKind <= 5) {
        const int c = first % 9 + h.HintKind - 3;
        w.add("column ").addColumn(c).add(", this number can't be in any other block of that same column");
        w.highlightColumn(c, HintRole::PatternCell);
        for (int i = 0; i < 9; ++i) w.highlightAttacked(9 * i + c, d);
        const int r = first / 9;
        for (int i = 0; i < 3; ++i) {
            w.highlightCell(9 * (r + i) + c, HintRole::AttackingCell);
            w.highlightCandidate(9 * (r + i) + c, d, HintRole::AttackingCandidates);
        }
    }
}

void writeBoxLine(Writer& w) {
    const HintRecord& h = w.hint;
    const int d = h.HintNumber, segment = h.HintCell;
    const bool isRow = h.HintKind == 1;
    w.clearHighlights();
    w.assign("BOX LINE REDUCTION: Since number ").addDigit(d);
    // The finder writes kind 1 or 2 only; any other kind names no line and no box.
    if (h.HintKind != 1 && h.HintKind != 2) return;

    int box, first;
    if (isRow) {
        w.add(" in row ").addRow(h.HintRow).add(" appears only");
        box = 3 * (h.HintRow / 3) + segment;
        first = 27 * (h.HintRow / 3) + 3 * segment;
        w.highlightRow(h.HintRow, HintRole::PatternCell);
    } else {
        w.add(" in column ").addColumn(h.HintCol).add(" appears only");
        box = h.HintCol / 3 + 3 * segment;
        first = 3 * (h.HintCol / 3) + 27 * segment;
        w.highlightColumn(h.HintCol, HintRole::PatternCell);
    }
    w.highlightBox(first, HintRole::PatternCell);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) w.highlightAttacked(first + 9 * i + j, d);
    w.addBox(BoxPhrase::Reduction, box);
    for (int i = 0; i < 3; ++i) {
        const int cell = isRow ? 9 * h.HintRow + first % 9 + i : 9 * (first / 9 + i) + h.HintCol;
        w.highlightCell(cell, HintRole::AttackingCell);
        w.highlightCandidate(cell, d, HintRole::AttackingCandidates);
    }
}

}  // namespace kvr::explain
