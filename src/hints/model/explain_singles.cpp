// Explanations of the naked single (technique number 1) and the hidden single (2).
//
//   naked single   HintRow, HintCol, HintCell (the same cell), HintNumber
//   hidden single  HintRow, HintCol, HintNumber, HintKind 1 row, 2 column, 3 box;
//                  HintCell is not written by its finder, the cell is 9 HintRow + HintCol
#include "hints/model/explain_writers.h"
#include "techniques/singles/singles.h"

namespace kvr::explain {

void writeNakedSingle(Writer& w) {
    const HintRecord& h = w.hint;
    w.clearHighlights();
    w.highlightCell(h.HintCell, HintRole::BaseCell);
    w.highlightCandidate(h.HintCell, h.HintNumber, HintRole::BaseCandidates);
    w.assign("NAKED SINGLE: Since number ")
        .addDigit(h.HintNumber)
        .add(" at cell ")
        .addCell(h.HintRow, h.HintCol)
        .add(" is the only one possible, it must be there");
}

void writeHiddenSingle(Writer& w) {
    const HintRecord& h = w.hint;
    const int cell = 9 * h.HintRow + h.HintCol;
    w.clearHighlights();
    w.assign("HIDDEN SINGLE: Since number ").addDigit(h.HintNumber);
    switch (h.HintKind) {
        case 1:
            w.highlightRow(h.HintRow, HintRole::PatternCell);
            w.add(" in row ").addRow(h.HintRow);
            break;
        case 2:
            w.highlightColumn(h.HintCol, HintRole::PatternCell);
            w.add(" in column ").addColumn(h.HintCol);
            break;
        case 3:
            w.highlightBox(27 * (h.HintRow / 3) + 3 * (h.HintCol / 3), HintRole::PatternCell);
            w.addBox(BoxPhrase::Location, boxOfRowCol(h.HintRow, h.HintCol));
            break;
        default:  // no house named or highlighted
            break;
    }
    w.add(" appears only at cell ").addCell(h.HintRow, h.HintCol).add(", it must be there");
    // The house first, so the single's own cell ends in the base colours.
    w.highlightCell(cell, HintRole::BaseCell);
    w.highlightCandidate(cell, h.HintNumber, HintRole::BaseCandidates);
}

}  // namespace kvr::explain
