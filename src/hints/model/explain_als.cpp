// Explanation of ALS-XZ: a bi-value cell with an ALS (technique number 32) and two
// ALSs (technique number 33).
//
//   32: HintCell the bi-value cell, HintNumber x, HintKind z, HintRow 0 or (double
//       linked) the ALS's candidates, HintListA the ALS, HintListB the z-cells
//   33: HintNumber x, HintKind z, HintRow / HintCol 0 or (double linked) the two sets'
//       candidates, HintListA the first set, HintListB the second
//
// The removed cells are worked out from the board: for a digit and its holders, every
// cell that sees all of them and still shows the digit. The first set (or the bi-value
// cell) is the base, the second the attacking side; x is a base candidate in both
// sets; each digit that loses a candidate turns attacking in its highlight list.
#include <vector>

#include "hints/model/explain_writers.h"
#include "techniques/als/als_xz.h"

namespace kvr::explain {

namespace {

bool sharesHouse(int a, int b) { return a / 9 == b / 9 || a % 9 == b % 9 || boxFirstCellOf(a) == boxFirstCellOf(b); }

// Names every cell that shows d and sees each cell of `group` (not itself one of
// them); before the first, paints the highlight list's d attacking and writes the
// segment's head. A group without cells names nothing.
void removalClause(Writer& w, int d, const std::vector<int>& group, const std::vector<int>& highlight) {
    if (group.empty()) return;
    std::array<int, 81> count{};
    for (size_t i = 0; i < group.size(); ++i) {
        const int g = group[i];
        if (g < 0 || g > 80) return;
        const int step = int(i) + 1;
        for (int t = 0; t < 81; ++t)
            if (t != g && count[size_t(t)] == step - 1 && sharesHouse(t, g)) count[size_t(t)] = step;
        count[size_t(g)] = 0;
    }
    bool first = true;
    for (int k = 0; k < 81; ++k) {
        if (count[size_t(k)] != int(group.size()) || !w.board.hasCandidate(d, k)) continue;
        if (first) {
            for (int h : highlight) w.highlightCandidate(h, d, HintRole::AttackingCandidates);
            w.add(" ; Candidate ").addDigit(d).add(" removed from cell(s)");
            first = false;
        }
        w.add(" ").addCell(k);
        w.highlightAttacked(k, d);
    }
}

void addRestricted(Writer& w) {
    const HintRecord& h = w.hint;
    if (h.HintRow == 0)
        w.add(" ; Restricted candidate=").addDigit(h.HintNumber);
    else
        w.add(" ; Restricted candidates=").addDigit(h.HintNumber).add(" and ").addDigit(h.HintKind);
}

std::vector<int> holdersOf(const Writer& w, int d, const std::vector<int>& cells) {
    std::vector<int> out;
    for (int c : cells)
        if (w.board.hasCandidate(d, c)) out.push_back(c);
    return out;
}

// Names a set joined by "/", painting each cell and its shown x.
std::vector<int> writeSet(Writer& w, int n, bool listA, HintRole cellRole) {
    std::vector<int> cells;
    for (int i = 1; i <= n; ++i) {
        const int a = listA ? w.listA(i) : w.listB(i);
        cells.push_back(a);
        w.addCell(a);
        if (i < n) w.add("/");
        w.highlightCell(a, cellRole);
        if (w.board.hasCandidate(w.hint.HintNumber, a)) w.highlightCandidate(a, w.hint.HintNumber, HintRole::BaseCandidates);
    }
    return cells;
}

}  // namespace

void writeBiValueAlsXz(Writer& w) {
    const HintRecord& h = w.hint;
    const int x = h.HintNumber, z = h.HintKind, cell = h.HintCell;
    w.clearHighlights();
    w.highlightCell(cell, HintRole::BaseCell);
    w.highlightCandidate(cell, x, HintRole::BaseCandidates);
    w.assign(h.HintRow == 0 ? "Bi-Value type ALSxz: Bi-Value cell=" : "Double Linked Bi-Value type ALSxz: Bi-Value cell=")
        .addCell(cell);
    w.add(" ; ALS cells=");
    const std::vector<int> als = writeSet(w, w.countA(), true, HintRole::AttackingCell);
    addRestricted(w);
    std::vector<int> zCells;
    for (int i = 1; i <= w.countB(); ++i) zCells.push_back(w.listB(i));
    removalClause(w, z, zCells, zCells);
    if (h.HintRow == 0) {
        w.add(".");
        return;
    }
    std::vector<int> xCells{cell};
    for (int a : als)
        if (w.board.hasCandidate(x, a) && cell >= 0 && cell <= 80 && sharesHouse(a, cell)) xCells.push_back(a);
    removalClause(w, x, xCells, xCells);
    for (int d = 1; d <= 9; ++d)
        if (d != x && d != z && (h.HintRow >> (d - 1)) & 1) removalClause(w, d, holdersOf(w, d, als), als);
}

void writeAlsXz(Writer& w) {
    const HintRecord& h = w.hint;
    const int x = h.HintNumber, z = h.HintKind;
    w.clearHighlights();
    w.assign(h.HintRow == 0 ? "ALSxz: ALS1 cells=" : "Double Linked ALSxz: ALS1 cells=");
    const std::vector<int> set1 = writeSet(w, w.countA(), true, HintRole::BaseCell);
    w.add(" ; ALS2 cells=");
    const std::vector<int> set2 = writeSet(w, w.countB(), false, HintRole::AttackingCell);
    addRestricted(w);
    std::vector<int> zCells = holdersOf(w, z, set1);
    for (int c : holdersOf(w, z, set2)) zCells.push_back(c);
    removalClause(w, z, zCells, zCells);
    if (h.HintRow == 0) {
        w.add(".");
        return;
    }
    std::vector<int> xCells = holdersOf(w, x, set1);
    for (int c : holdersOf(w, x, set2)) xCells.push_back(c);
    removalClause(w, x, xCells, xCells);
    for (int d = 1; d <= 9; ++d) {
        if (d == x || d == z) continue;
        if ((h.HintRow >> (d - 1)) & 1) removalClause(w, d, holdersOf(w, d, set1), set1);
        if ((h.HintCol >> (d - 1)) & 1) removalClause(w, d, holdersOf(w, d, set2), set2);
    }
    w.add(".");
}

}  // namespace kvr::explain
