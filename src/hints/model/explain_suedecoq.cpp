// Explanation of Sue-de-Coq (technique number 27).
//
//   HintKind   the box 0..8
//   HintRow    the row of the intersection (row form), else -1
//   HintCol    the column of the intersection (column form), else -1
//   HintListA(1..HintCountA)  line companions; entry count + 1 their union, count + 2 U
//   HintListB(1..HintCountB)  box companions; entry count + 1 their union
//
// The box and the line in the pattern colour; the empty intersection cells as base
// cells with U as base candidates, the digits of a side's union recoloured as chain
// candidates; line companions as chain cells, box companions as attacking cells; the
// rest of the line and of the box marked where they show a digit they lose.
#include <array>

#include "core/geometry.h"
#include "hints/model/explain_writers.h"
#include "techniques/suedecoq/suedecoq.h"

namespace kvr::explain {

namespace {

bool onBoard(int cell) { return cell >= 0 && cell <= 80; }

// "from cell A5", "common to cells A5 and B1", "common to cells A4, A5, A7 and A8".
void addListPhrase(Writer& w, bool listA) {
    const int n = listA ? w.countA() : w.countB();
    const auto cell = [&](int k) { return listA ? w.listA(k) : w.listB(k); };
    if (n == 1) {
        w.add("from cell ").addCell(cell(1));
    } else if (n == 2) {
        w.add("common to cells ").addCell(cell(1)).add(" and ").addCell(cell(2));
    } else if (n >= 3) {
        w.add("common to cells ");
        for (int k = 1; k <= n - 2; ++k) w.addCell(cell(k)).add(", ");
        w.addCell(cell(n - 1)).add(" ").add("and ").addCell(cell(n));
    }
}

void addBoxEnd(Writer& w, int box) { w.add(" and ").add(boxPhrase(BoxPhrase::Name, box)).add(" as solution."); }

void explainLine(Writer& w, bool rowForm) {
    const HintRecord& h = w.hint;
    const int box = h.HintKind;
    const int nA = w.countA(), nB = w.countB();
    const int lineMask = w.listA(nA + 1), inter = w.listA(nA + 2), boxMask = w.listB(nB + 1);
    const int rest = inter & ~lineMask & ~boxMask;
    const int line = rowForm ? h.HintRow : h.HintCol;
    const char* house = rowForm ? "row" : "column";

    // The line's name, read from a line companion.
    const int named = w.listA(nA <= 2 ? 1 : nA - 1);
    const auto addLineName = [&] {
        if (!onBoard(named)) return;
        if (rowForm)
            w.addRow(CellRow[named]);
        else
            w.addColumn(CellCol[named]);
    };
    addListPhrase(w, true);
    w.add(" can appear in the unsolved cells from the intersection between ").add(house).add(" ");
    addLineName();
    addBoxEnd(w, box);
    w.add(" Therefore any other cell sharing that same ").add(house);
    w.add(" cannot have one of those candidates as solution.");
    w.add(" Only one of the candidates ");
    addListPhrase(w, false);
    w.add(" can appear in the unsolved cells from the intersection between ").add(house).add(" ");
    addLineName();
    addBoxEnd(w, box);
    w.add(" Therefore any other cell sharing that same box cannot have one of those candidates as solution.");
    w.add(" All candidates from the intersection cells, not common to any cell listed in both previous statements, "
          "are exclusive to the intersection cells. Therefore any other cell sharing that same ")
        .add(house)
        .add(" or box cannot have one of those candidates as solution.");

    if (line < 0 || line > 8) return;
    const int first = BoxFirstCell[box], firstRow = BoxFirstRow[box], firstCol = BoxFirstCol[box];
    if (line / 3 != (rowForm ? firstRow : firstCol) / 3) return;  // the line misses the box
    const auto lineCell = [&](int j) { return rowForm ? 9 * line + j : 9 * j + line; };
    const auto linePos = [&](int c) { return rowForm ? CellCol[c] : CellRow[c]; };
    std::array<int, 3> x{};
    for (int i = 0; i < 3; ++i) x[size_t(i)] = rowForm ? 9 * line + firstCol + i : 9 * (firstRow + i) + line;
    const auto has = [](int mask, int d) { return (mask >> (d - 1) & 1) != 0; };

    if (rowForm)
        w.highlightRow(line, HintRole::PatternCell);
    else
        w.highlightColumn(line, HintRole::PatternCell);
    std::array<bool, 9> lineFlag{};
    for (int j = 0; j < 9; ++j) lineFlag[size_t(j)] = w.board.CellValues[size_t(lineCell(j))] == 0;
    const auto lineFree = [&](int c) { return lineFlag[size_t(linePos(c))]; };
    for (int c : x)
        if (lineFree(c)) w.highlightCell(c, HintRole::BaseCell);
    for (int d = 1; d <= 9; ++d)
        if (has(inter, d))
            for (int c : x)
                if (lineFree(c)) w.highlightCandidate(c, d, HintRole::BaseCandidates);
    for (int i = 1; i <= nA; ++i) {
        const int l = w.listA(i);
        w.highlightCell(l, HintRole::ChainCell);
        if (onBoard(l)) lineFlag[size_t(linePos(l))] = false;
        for (int d = 1; d <= 9; ++d) {
            if (!has(lineMask, d)) continue;
            w.highlightCandidate(l, d, HintRole::ChainCandidates);
            for (int c : x)
                if (lineFree(c)) w.highlightCandidate(c, d, HintRole::ChainCandidates);
        }
    }
    for (int k = 0; k < 3; ++k) lineFlag[size_t(rowForm ? firstCol + k : firstRow + k)] = false;
    for (int j = 0; j < 9; ++j)
        if (lineFlag[size_t(j)])
            for (int d = 1; d <= 9; ++d)
                if (has(lineMask | rest, d)) w.highlightAttacked(lineCell(j), d);

    std::array<bool, 9> boxFlag{};
    for (int p = 0; p < 9; ++p) boxFlag[size_t(p)] = w.board.CellValues[size_t(first + 9 * (p / 3) + p % 3)] == 0;
    const auto boxPos = [&](int c) { return 3 * (CellRow[c] - firstRow) + (CellCol[c] - firstCol); };
    const auto inBox = [&](int c) { return onBoard(c) && CellBox[c] == box; };
    for (int i = 1; i <= nB; ++i) {
        const int bc = w.listB(i);
        w.highlightCell(bc, HintRole::AttackingCell);
        if (inBox(bc)) boxFlag[size_t(boxPos(bc))] = false;
        for (int d = 1; d <= 9; ++d) {
            if (!has(boxMask, d)) continue;
            w.highlightCandidate(bc, d, HintRole::ChainCandidates);
            for (int c : x)
                if (boxFlag[size_t(boxPos(c))]) w.highlightCandidate(c, d, HintRole::ChainCandidates);
        }
    }
    for (int c : x) boxFlag[size_t(boxPos(c))] = false;
    for (int p = 0; p < 9; ++p)
        if (boxFlag[size_t(p)])
            for (int d = 1; d <= 9; ++d)
                if (has(boxMask | rest, d)) w.highlightAttacked(first + 9 * (p / 3) + p % 3, d);
}

}  // namespace

void writeSueDeCoq(Writer& w) {
    const HintRecord& h = w.hint;
    w.clearHighlights();
    w.assign("SUE-DE-COQ: Only one of the candidates ");
    if (h.HintKind < 0 || h.HintKind > 8) return;
    w.highlightBox(BoxFirstCell[h.HintKind], HintRole::PatternCell);
    if (h.HintRow != -1) explainLine(w, true);
    if (h.HintCol != -1) explainLine(w, false);
}

}  // namespace kvr::explain
