// Explanation of naked and hidden subsets (technique number 5).
//
//   HintKind   1 row, 2 column, 3 box: naked;  -1, -2, -3: hidden (0 counts as hidden)
//   HintRow / HintCol / HintCell   the row, the column or the box's first cell
//   HintListA(1..n)  the subset cells      HintCountA = n
//   HintListB(1..n)  the subset digits     HintCountB = n
//
// Naked: the digits leave the house's other cells, so the house is the pattern,
// the digits elsewhere in it are attacked and the subset cells attack.
// Hidden: the subset cells lose every other digit, so each of their shown
// candidates is attacked first and the subset digits are then recoloured as
// attacking; the cells themselves stay in the attacked colour.
#include "hints/model/explain_writers.h"
#include "techniques/subsets/subsets.h"

namespace kvr::explain {

namespace {

void writeNaked(Writer& w) {
    const HintRecord& h = w.hint;
    const int n = w.countA(), digits = w.countB();
    switch (n) {
        case 2: w.assign("NAKED PAIR: Since cells "); break;
        case 3: w.assign("NAKED TRIPLE: Since cells "); break;
        case 4: w.assign("NAKED QUAD: Since cells "); break;
        case 5: w.assign("NAKED QUINT: Since cells "); break;
        default: break;  // no title: the pieces follow the text box's current text
    }
    w.addCellsA(n);

    switch (h.HintKind) {
        case 1:
            w.highlightRow(h.HintRow, HintRole::PatternCell);
            for (int i = 0; i < 9; ++i)
                for (int k = 1; k <= digits; ++k) w.highlightAttacked(9 * h.HintRow + i, w.listB(k));
            w.add(" in row ").addRow(h.HintRow).add(" contains only the candidates ");
            break;
        case 2:
            w.highlightColumn(h.HintCol, HintRole::PatternCell);
            for (int i = 0; i < 9; ++i)
                for (int k = 1; k <= digits; ++k) w.highlightAttacked(9 * i + h.HintCol, w.listB(k));
            w.add(" in column ").addColumn(h.HintCol).add(" contains only the candidates ");
            break;
        case 3:
            w.highlightBox(h.HintCell, HintRole::PatternCell);
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    for (int k = 1; k <= digits; ++k) w.highlightAttacked(h.HintCell + 9 * i + j, w.listB(k));
            w.addBox(BoxPhrase::Contents, boxOfFirstCell(h.HintCell));
            break;
        default:
            break;
    }

    for (int k = 1; k <= n; ++k) {
        w.highlightCell(w.listA(k), HintRole::AttackingCell);
        for (int m = 1; m <= digits; ++m) w.highlightCandidate(w.listA(k), w.listB(m), HintRole::AttackingCandidates);
    }

    w.addDigitsB(n, ", those candidates can't appear anywhere else in that ");
    switch (h.HintKind) {
        case 1: w.add("row"); break;
        case 2: w.add("column"); break;
        case 3: w.add("block"); break;
        default: break;
    }
}

void writeHidden(Writer& w) {
    const HintRecord& h = w.hint;
    const int n = w.countA(), digits = w.countB();
    switch (n) {
        case 2: w.assign("HIDDEN PAIR: Since candidates "); break;
        case 3: w.assign("HIDDEN TRIPLE: Since candidates "); break;
        default: break;  // no title: the pieces follow the text box's current text
    }
    w.addDigitsB(digits);

    switch (-h.HintKind) {
        case 1:
            w.highlightRow(h.HintRow, HintRole::PatternCell);
            w.add(" in row ").addRow(h.HintRow).add(" only occurs in cells ");
            break;
        case 2:
            w.highlightColumn(h.HintCol, HintRole::PatternCell);
            w.add(" in column ").addColumn(h.HintCol).add(" only occurs in cells ");
            break;
        case 3:
            w.highlightBox(h.HintCell, HintRole::PatternCell);
            w.addBox(BoxPhrase::Occurrence, boxOfFirstCell(h.HintCell));
            break;
        default:
            break;
    }

    for (int k = 1; k <= n; ++k) {
        for (int d = 1; d <= 9; ++d) w.highlightAttacked(w.listA(k), d);
        for (int m = 1; m <= digits; ++m) w.highlightCandidate(w.listA(k), w.listB(m), HintRole::AttackingCandidates);
    }

    w.addCellsA(n, ", all other candidates can be discarded from those cells.");
}

}  // namespace

void writeSubset(Writer& w) {
    w.clearHighlights();
    if (w.hint.HintKind > 0)
        writeNaked(w);
    else
        writeHidden(w);
}

}  // namespace kvr::explain
