// Explanations of aligned pair exclusion (technique number 16) and aligned triple
// exclusion (17), plain and extended:
//
//   16  HintKind 0 any two cells, 1 / 2 one row / column and one box, 3 / 4 the same
//       found by the extended rule; HintRow, HintCol: kind 1 row, box first cell;
//       kind 2 box first cell, column; kind 3 row, stack; kind 4 band, column
//       HintListA(1..2) the cells, (3..) the cells that struck combinations
//       HintListB d / -d: digit d goes from the first / second cell
//   17  HintKind 1 / 3 row triple (HintRow row, HintCol stack), 2 / 4 column triple
//       (HintRow band, HintCol column); HintListA(1..3) the cells, (4..) the others;
//       HintListB d / 10 + d / 100 + d for the first / second / third cell
//
// Final picture: the shared line and box as pattern, the examined cells as attacked
// with their removed digits as attacked candidates, the other cells as chain cells
// with every candidate in the chain colour and the removed digits as attacking.
#include "hints/model/explain_writers.h"
#include "techniques/exclusions/exclusions.h"

namespace kvr::explain {

namespace {

// The digits of the entries of list B that `digitOf` maps to 1..9, in list order.
template <class DigitOf> std::vector<int> digitsOfB(const Writer& w, DigitOf digitOf) {
    std::vector<int> digits;
    for (int i = 1; i <= w.countB(); ++i) {
        const int d = digitOf(w.listB(i));
        if (d >= 1 && d <= 9) digits.push_back(d);
    }
    return digits;
}

void addDigitList(Writer& w, const std::vector<int>& digits) {
    const int n = int(digits.size());
    w.addList(n, n, [&](int k) { return digitName(digits[size_t(k - 1)]); });
}

// The further cells of a find, from list A position `from`, with all candidates.
void colourFurtherCells(Writer& w, int from) {
    for (int i = from; i <= w.countA(); ++i) {
        w.highlightCell(w.listA(i), HintRole::ChainCell);
        for (int d = 1; d <= 9; ++d) w.highlightCandidate(w.listA(i), d, HintRole::ChainCandidates);
    }
}

}  // namespace

void writePairExclusion(Writer& w) {
    const HintRecord& h = w.hint;
    const int kind = h.HintKind;
    w.clearHighlights();
    if (kind == 0)
        w.assign("PAIR EXCLUSION: ");
    else if (kind == 1 || kind == 2)
        w.assign("ALIGNED PAIR EXCLUSION: ");
    else
        w.assign("EXTENDED ALIGNED PAIR EXCLUSION: ");
    w.add("All possible combinations between cell ").addCell(w.listA(1)).add(" and cell ").addCell(w.listA(2));
    int box = -1;
    if (kind == 0) {
        w.add(" ");
    } else if (kind == 1 || kind == 3) {
        w.highlightRow(h.HintRow, HintRole::PatternCell);
        w.add(", who both share row ").addRow(h.HintRow).add(" and the ");
    } else if (kind == 2 || kind == 4) {
        w.highlightColumn(h.HintCol, HintRole::PatternCell);
        w.add(", who both share column ").addColumn(h.HintCol).add(" and the ");
    }
    switch (kind) {
        case 1: box = h.HintCol; break;
        case 2: box = h.HintRow; break;
        case 3: box = 27 * (h.HintRow / 3) + 3 * h.HintCol; break;
        case 4: box = 3 * (h.HintCol / 3) + 27 * h.HintRow; break;
        default: break;
    }
    if (kind > 0) w.addBox(BoxPhrase::NameComma, boxOfFirstCell(box));
    if (kind == 3 || kind == 4)
        w.add("can be reduced by any 2-candidate cell they both can see, or any 2 candidate-combination out of two "
              "cells they both can see who have no more than 3 candidates in common, ");
    else
        w.add("can be reduced by any 2-candidate cell they both can see, ");
    w.add("as a result of that, number(s) ");
    const std::vector<int> first = digitsOfB(w, [](int e) { return e > 0 ? e : 0; });
    const std::vector<int> second = digitsOfB(w, [](int e) { return e < 0 ? -e : 0; });
    if (!first.empty()) {
        addDigitList(w, first);
        w.add(" can be eliminated as candidate(s) for cell ").addCell(w.listA(1));
    }
    if (!second.empty()) {
        if (!first.empty()) w.add(" and number(s) ");
        addDigitList(w, second);
        w.add(" can be eliminated as candidate(s) for cell ").addCell(w.listA(2));
    }
    if (kind > 0) w.highlightBox(box, HintRole::PatternCell);
    w.highlightCell(w.listA(1), HintRole::AttackedCell);
    w.highlightCell(w.listA(2), HintRole::AttackedCell);
    colourFurtherCells(w, 3);
    for (int i = 1; i <= w.countB(); ++i) {
        const int e = w.listB(i);
        const int d = e > 0 ? e : -e;
        w.highlightCandidate(e > 0 ? w.listA(1) : w.listA(2), d, HintRole::AttackedCandidates);
        for (int k = 3; k <= w.countA(); ++k) w.highlightCandidate(w.listA(k), d, HintRole::AttackingCandidates);
    }
}

void writeTripleExclusion(Writer& w) {
    const HintRecord& h = w.hint;
    const int kind = h.HintKind;
    const bool rowForm = kind == 1 || kind == 3;
    w.clearHighlights();
    w.assign(kind == 3 || kind == 4 ? "EXTENDED ALIGNED TRIPLE EXCLUSION: " : "ALIGNED TRIPLE EXCLUSION: ");
    w.add("All possible combinations between cell ").addCell(w.listA(1)).add(", cell ").addCell(w.listA(2));
    w.add(" and cell ").addCell(w.listA(3));
    if (rowForm) {
        w.highlightRow(h.HintRow, HintRole::PatternCell);
        w.add(", who all share row ").addRow(h.HintRow).add(" and the ");
    } else {
        w.highlightColumn(h.HintCol, HintRole::PatternCell);
        w.add(", who all share column ").addColumn(h.HintCol).add(" and the ");
    }
    const int box = rowForm ? 27 * (h.HintRow / 3) + 3 * h.HintCol : 3 * (h.HintCol / 3) + 27 * h.HintRow;
    w.addBox(BoxPhrase::NameComma, boxOfFirstCell(box));
    if (kind == 3 || kind == 4)
        w.add("can be reduced by any 2-candidate (+wildcard) cell and 3-candidate cell they all can see, or any "
              "combination of three cells who have no more than 5 candidates in common (+wildcards), ");
    else
        w.add("can be reduced by any 2-candidate (+wildcard) cell and 3-candidate cell they all can see, ");
    w.add("as a result of that, number(s) ");
    const std::vector<int> g1 = digitsOfB(w, [](int e) { return e >= 1 && e <= 9 ? e : 0; });
    const std::vector<int> g2 = digitsOfB(w, [](int e) { return e >= 11 && e <= 19 ? e - 10 : 0; });
    const std::vector<int> g3 = digitsOfB(w, [](int e) { return e >= 101 && e <= 109 ? e - 100 : 0; });
    if (!g1.empty()) {
        addDigitList(w, g1);
        w.add(" can be eliminated as candidate(s) for cell ").addCell(w.listA(1));
    }
    if (!g2.empty()) {
        if (!g1.empty()) w.add(g3.empty() ? " and number(s) " : ", number(s) ");
        addDigitList(w, g2);
        w.add(" can be eliminated as candidate(s) for cell ").addCell(w.listA(2));
    }
    if (!g3.empty()) {
        if (!g1.empty() || !g2.empty()) w.add(" and number(s) ");
        addDigitList(w, g3);
        w.add(" can be eliminated as candidate(s) for cell ").addCell(w.listA(3));
    }
    w.highlightBox(box, HintRole::PatternCell);
    for (int k = 1; k <= 3; ++k) w.highlightCell(w.listA(k), HintRole::AttackedCell);
    colourFurtherCells(w, 4);
    for (int i = 1; i <= w.countB(); ++i) {
        const int e = w.listB(i);
        int cell, d;
        if (e >= 101 && e <= 109) {
            cell = w.listA(3);
            d = e - 100;
        } else if (e >= 11 && e <= 19) {
            cell = w.listA(2);
            d = e - 10;
        } else {
            cell = w.listA(1);
            d = e;
        }
        w.highlightCandidate(cell, d, HintRole::AttackedCandidates);
        for (int k = 4; k <= w.countA(); ++k) w.highlightCandidate(w.listA(k), d, HintRole::AttackingCandidates);
    }
}

}  // namespace kvr::explain
