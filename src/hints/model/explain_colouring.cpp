// Explanations of simple colouring and multi-colouring:
//
//   12  colour trap    HintNumber digit; HintListA / HintListB the chain's two colours
//                      (first colour = the chain's first cell); HintCell, HintKind the
//                      two trap cells (HintKind holds a cell here)
//   21  colour wrap    HintListA the colour that loses the digit (HintCell and HintKind,
//                      two of its cells, share a house), HintListB the other colour
//   22  multi-colouring contradiction   list entries cell + 81 * tag, tags 0, 1 the first
//                      chain's groups, 2, 3 the second's; A loses the digit, B holds it
//   23  multi-colouring type 2   A every cell of both chains, B(1), B(2) the two end
//                      cells; the empty cells seeing both lose the digit
//
// Final pictures: the chains in the chain-cell colour (the second chain of a
// multi-colouring find in the base-cell colour), the digit by group in the base or
// chain candidate colour; the trap or wrap cells in the attacking-cell colour; the
// cells losing the digit as attacked.
#include "hints/model/explain_writers.h"
#include "techniques/colouring/colouring.h"

namespace kvr::explain {

namespace {

// The empty cells, other than x and y, that see both, passed to highlightAttacked.
void attackCommonPeers(Writer& w, int x, int y, int digit, std::initializer_list<int> skip = {}) {
    const PeerStage stages[2] = {{x, 0, 1}, {y, 1, 2}};
    std::array<int, 81> mark = commonPeerMarks(stages);
    for (int k = 0; k < 81; ++k) {
        for (int s : skip)
            if (s == k) mark[size_t(k)] = 0;
        if (mark[size_t(k)] == 2 && w.board.CellValues[size_t(k)] == 0) w.highlightAttacked(k, digit);
    }
}

// The group colours of a tagged entry: cell colour by chain, candidate colour by group.
bool groupColours(int tag, HighlightColour& cell, HighlightColour& candidate) {
    if (tag < 0 || tag > 3) return false;
    cell = tag < 2 ? HintRole::ChainCell : HintRole::BaseCell;
    candidate = tag % 2 == 0 ? HintRole::BaseCandidates : HintRole::ChainCandidates;
    return true;
}

// The opening of both simple-colouring texts, the first list in `listAOps` and the
// second as chain cells with the digit as chain candidate, up to "as value. ".
template <class ListAOps> void writeColourGroups(Writer& w, std::string_view title, ListAOps listAOps) {
    const int d = w.hint.HintNumber;
    const int nA = w.countA(), nB = w.countB();
    w.clearHighlights();
    w.assign(title).add(": In the chain/cluster of adjacent cells, all holding candidate ").addDigit(d);
    w.add(", either cells ");
    for (int i = 1; i <= nA; ++i) {
        listAOps(w.listA(i));
        w.addCell(w.listA(i)).add(listJoiner(i, nA, " OR cells "));
    }
    for (int i = 1; i <= nB; ++i) {
        const int x = w.listB(i);
        w.highlightCell(x, HintRole::ChainCell);
        w.highlightCandidate(x, d, HintRole::ChainCandidates);
        w.addCell(x).add(listJoiner(i, nB, " "));
    }
    w.add("must have the candidate as value. ");
}

constexpr std::string_view kMultiOpening = "MULTI COLORING: From two seperated chains of adjacent cells, all holding candidate ";

}  // namespace

void writeColourTrap(Writer& w) {
    const HintRecord& h = w.hint;
    const int d = h.HintNumber;
    writeColourGroups(w, "SIMPLE COLORS - Color Trap", [&](int x) {
        w.highlightCell(x, HintRole::ChainCell);
        w.highlightCandidate(x, d, HintRole::BaseCandidates);
    });
    w.add("Since either cell ").addCell(h.HintCell);
    w.add(" OR cell ").addCell(h.HintKind);
    w.add(" must contain the candidate, any other cell seen by both those cells will loose this candidate.");
    w.highlightCell(h.HintCell, HintRole::AttackingCell);
    w.highlightCell(h.HintKind, HintRole::AttackingCell);

    // The empty cells outside both lists that see both trap cells.
    const PeerStage stages[2] = {{h.HintCell, 0, 1}, {h.HintKind, 1, 2}};
    std::array<int, 81> mark = commonPeerMarks(stages);
    for (int k = 0; k < 81; ++k) {
        for (int i = 1; i <= w.countA(); ++i)
            if (w.listA(i) == k) mark[size_t(k)] = 0;
        for (int i = 1; i <= w.countB(); ++i)
            if (w.listB(i) == k) mark[size_t(k)] = 0;
        if (mark[size_t(k)] == 2 && w.board.CellValues[size_t(k)] == 0) w.highlightAttacked(k, d);
    }
}

void writeColourWrap(Writer& w) {
    const HintRecord& h = w.hint;
    const int d = h.HintNumber;
    writeColourGroups(w, "SIMPLE COLORS - Color Wrap", [&](int x) { w.highlightAttacked(x, d); });
    w.add("Since cell ").addCell(h.HintCell);
    w.add(" AND cell ").addCell(h.HintKind);
    w.add(" both belong to the same adjacent group AND both those cells are sharing the same house, that whole "
          "adjacent group of cells will loose this candidate.");
    w.highlightCell(h.HintCell, HintRole::AttackingCell);
    w.highlightCell(h.HintKind, HintRole::AttackingCell);
}

void writeMultiColourContradiction(Writer& w) {
    const int d = w.hint.HintNumber;
    w.clearHighlights();
    w.assign(kMultiOpening)
        .addDigit(d)
        .add(", where the adjacent cells from each chain form two groups of alternating candidates, at least one "
             "chain has a group of alternating candidates that can be removed, because the joint candidates of that "
             "group can see at least one member of both groups of alternating candidates from the other chain.");
    for (int i = 1; i <= w.countA(); ++i) {
        const int e = w.listA(i), t = e / 81, c = e % 81;
        if (t == 0 || t == 1)
            w.highlightCell(c, HintRole::ChainCell);
        else if (t == 2 || t == 3)
            w.highlightCell(c, HintRole::BaseCell);
        w.highlightCandidate(c, d, HintRole::AttackedCandidates);
    }
    for (int i = 1; i <= w.countB(); ++i) {
        const int e = w.listB(i);
        HighlightColour cell, candidate;
        if (!groupColours(e / 81, cell, candidate)) continue;
        w.highlightCell(e % 81, cell);
        w.highlightCandidate(e % 81, d, candidate);
    }
}

void writeMultiColourType2(Writer& w) {
    const int d = w.hint.HintNumber;
    w.clearHighlights();
    w.assign(kMultiOpening)
        .addDigit(d)
        .add(", where the adjacent cells from each chain form two groups of alternating candidates, both chains "
             "have a group where at least one member of the alternating candidates are seeing each other. As result "
             "of that, at least one of the other groups of each chain will eventually contain the candidate as "
             "solution. So, any other cell not belonging to one of the chains, holding the candidate, will loose "
             "that candidate if it can be seen by a member of both of those groups.");
    for (int i = 1; i <= w.countA(); ++i) {
        const int e = w.listA(i);
        HighlightColour cell, candidate;
        if (!groupColours(e / 81, cell, candidate)) continue;
        w.highlightCell(e % 81, cell);
        w.highlightCandidate(e % 81, d, candidate);
    }
    const int x = w.listB(1) % 81, y = w.listB(2) % 81;
    attackCommonPeers(w, x, y, d, {x, y});
    w.highlightCell(x, HintRole::AttackingCell);
    w.highlightCell(y, HintRole::AttackingCell);
}

}  // namespace kvr::explain
