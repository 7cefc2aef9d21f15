// Explanations of the single-digit patterns and the wings: Empty Rectangle (9),
// XY-Wing (10), XYZ-Wing (11), WXYZ-Wing (14), Two-String Kite (25), Skyscraper (26).
//
//   9   HintCell the victim X, HintListA(1) Y (X's value would be forced there),
//       HintKind the emptied box's first cell, HintRow/HintCol its crossing lines
//   10  HintListA(1) pivot, (2), (3) wings; HintNumber the removed digit
//   11  HintListA(1) pivot, (2), (3) pincers; HintNumber
//   14  HintListA(1) hinge, (2..4) wings; HintKind 1 four-candidate hinge, else three
//   25  HintRow/HintCol the strings' lines, HintKind the kite box, HintListA(1), (2)
//       the kite ends, (3), (4) the outer ends
//   26  HintKind 1 rows, 2 columns; HintRow/HintCol the two lines; HintListA(1), (2)
//       the aligned ends, (3), (4) the free ends
#include "hints/model/explain_writers.h"
#include "techniques/fish/fish.h"
#include "techniques/patterns/patterns.h"
#include "techniques/wings/wings.h"

namespace kvr::explain {

namespace {

// Cells run 0..80 row by row, so cell = 9 row + col; cell 40 gives row 4, column 4.
constexpr int rowOf(int cell) { return cell / 9; }
constexpr int colOf(int cell) { return cell % 9; }

// The fixed dark cyan of the XY-Wing's common peers (blue 128, green 128, red 0).
constexpr uint32_t kXYWingPeerColour = 0x808000u;

}  // namespace

// The text is written first, then the highlights, with later calls recolouring earlier ones. The
// victim, Y, the link cell and the box segments therefore end in their own roles on top of the
// pattern lines.
void writeEmptyRectangle(Writer& w) {
    const HintRecord& h = w.hint;
    const int d = h.HintNumber, x = h.HintCell, y = w.listA(1);
    w.clearHighlights();
    w.assign("EMPTY RECTANGLE: If value ").addDigit(d).add(" would be true for cell ").addCell(x);
    w.add(", this would force that value to cell ").addCell(y);
    w.add(", and that would remove that value as a candidate in all the cells from the ");
    // HintKind holds a box's first cell here, not a kind, and is turned into a box number for the
    // phrase.
    w.addBox(BoxPhrase::NameComma, boxOfFirstCell(h.HintKind));
    w.add("this means that cell ").addCell(x).add(" can't have that value as a candidate");
    w.highlightRow(rowOf(x), HintRole::PatternCell);
    w.highlightRow(rowOf(y), HintRole::PatternCell);
    w.highlightColumn(colOf(x), HintRole::PatternCell);
    w.highlightColumn(colOf(y), HintRole::PatternCell);
    w.highlightCell(x, HintRole::AttackedCell);
    w.highlightCell(y, HintRole::ChainCell);
    w.highlightCandidate(x, d, HintRole::AttackedCandidates);
    w.highlightCandidate(y, d, HintRole::ChainCandidates);
    // The link is the rectangle corner in Y's row and X's column when HintRow is X's row, else the
    // corner in X's row and Y's column. With X = 10, Y = 50 and HintRow 1 it is 9 * 5 + 1 = 46;
    // with any other HintRow it is 9 * 1 + 5 = 14.
    const int link = h.HintRow == rowOf(x) ? 9 * rowOf(y) + colOf(x) : 9 * rowOf(x) + colOf(y);
    w.highlightCell(link, HintRole::AttackingCell);
    w.highlightCandidate(link, d, HintRole::AttackingCandidates);
    const int first = h.HintKind;
    // first % 9 is the box's first column and first / 9 its first row. For first 30, the three
    // HintRow cells are columns 3 to 5, and the three HintCol cells are rows 3 to 5.
    for (int k = 0; k < 3; ++k) w.highlightCell(9 * h.HintRow + first % 9 + k, HintRole::BaseCell);
    for (int k = 0; k < 3; ++k) w.highlightCandidate(9 * h.HintRow + first % 9 + k, d, HintRole::BaseCandidates);
    for (int k = 0; k < 3; ++k) w.highlightCell(9 * (first / 9 + k) + h.HintCol, HintRole::BaseCell);
    for (int k = 0; k < 3; ++k) w.highlightCandidate(9 * (first / 9 + k) + h.HintCol, d, HintRole::BaseCandidates);
}

// The common peers are drawn first, then the pivot and wings, and finally the removed digit is
// recoloured in the wings.
void writeXYWing(Writer& w) {
    const int p = w.listA(1), w1 = w.listA(2), w2 = w.listA(3), n = w.hint.HintNumber;
    w.clearHighlights();
    w.assign("XY-WING: Any value for cell ").addCell(p).add(" forces number ").addDigit(n);
    w.add(" to either cell ").addCell(w1).add(" or cell ").addCell(w2);
    w.add(", so any cell in the row, column or block that both of these cells can see, can't have that number as a "
          "candidate");
    // The two stages chain the wings, and the returned cells are taken as those seeing both wings.
    // They get a fixed colour instead of a role and then lose n.
    const std::array<PeerStage, 2> stages{{{w1, 0, 1}, {w2, 1, 2}}};
    for (const int c : commonPeerCells(stages, w.board)) {
        w.highlightCell(c, HighlightColour::fixed(kXYWingPeerColour));
        w.highlightAttacked(c, n);
    }
    w.highlightCell(p, HintRole::BaseCell);
    w.highlightCell(w1, HintRole::AttackingCell);
    w.highlightCell(w2, HintRole::AttackingCell);
    // All nine digits are given the candidate roles; the lines below then recolour n in the wings
    // as attacking.
    for (int d = 1; d <= 9; ++d) {
        w.highlightCandidate(p, d, HintRole::BaseCandidates);
        w.highlightCandidate(w1, d, HintRole::ChainCandidates);
        w.highlightCandidate(w2, d, HintRole::ChainCandidates);
    }
    w.highlightCandidate(w1, n, HintRole::AttackingCandidates);
    w.highlightCandidate(w2, n, HintRole::AttackingCandidates);
}

void writeXYZWing(Writer& w) {
    const int p = w.listA(1), y = w.listA(2), z = w.listA(3), n = w.hint.HintNumber;
    w.clearHighlights();
    w.assign("XYZ-WING: Any other value for cell ").addCell(p).add(" then number ").addDigit(n);
    w.add(" forces this number to either cell ").addCell(y).add(" or cell ").addCell(z);
    w.add(", so any cell in the row, column or block that those three cells can see, can't have that number as a "
          "candidate");
    // A third stage brings in the pivot as well, so only cells seeing the pivot and both pincers
    // are attacked, matching the text's "three cells".
    const std::array<PeerStage, 3> stages{{{p, 0, 1}, {y, 1, 2}, {z, 2, 3}}};
    for (const int c : commonPeerCells(stages, w.board)) {
        w.highlightCell(c, HintRole::PatternCell);
        w.highlightAttacked(c, n);
    }
    w.highlightCell(p, HintRole::BaseCell);
    w.highlightCell(y, HintRole::AttackingCell);
    w.highlightCell(z, HintRole::AttackingCell);
    for (int d = 1; d <= 9; ++d) {
        w.highlightCandidate(p, d, HintRole::BaseCandidates);
        w.highlightCandidate(y, d, HintRole::ChainCandidates);
        w.highlightCandidate(z, d, HintRole::ChainCandidates);
    }
    // n is also attacking in the pivot, which can hold it.
    for (const int c : {p, y, z}) w.highlightCandidate(c, n, HintRole::AttackingCandidates);
}

void writeWXYZWing(Writer& w) {
    const int hinge = w.listA(1), w1 = w.listA(2), w2 = w.listA(3), w3 = w.listA(4), n = w.hint.HintNumber;
    // HintKind 1 is the four-candidate hinge, which can itself hold n; any other value takes the
    // three-candidate form.
    const bool four = w.hint.HintKind == 1;
    w.clearHighlights();
    if (four) {
        w.assign("WXYZ-WING: Any other value for cell ").addCell(hinge).add(" then number ").addDigit(n);
        w.add(" forces this number to either cell ");
    } else {
        w.assign("WXYZ-WING: Any value for cell ").addCell(hinge).add(" will force number ").addDigit(n);
        w.add(" to either cell ");
    }
    w.addCell(w1).add(", cell ").addCell(w2).add(" or cell ").addCell(w3);
    w.add(four ? ", so any cell in the row, column or block that those four cells can see, can't have that number as a "
                 "candidate"
               : ", so any cell in the row, column or block that those three cells can see, can't have that number as "
                 "a candidate");
    std::vector<int> cells;
    if (four) {
        // The four-candidate form chains the hinge with all three wings. The three-candidate form
        // leaves the hinge out of the peer search, matching the text's "four" and "three" cells.
        const std::array<PeerStage, 4> stages{{{hinge, 0, 1}, {w1, 1, 2}, {w2, 2, 3}, {w3, 3, 4}}};
        cells = commonPeerCells(stages, w.board);
    } else {
        const std::array<PeerStage, 3> stages{{{w1, 0, 2}, {w2, 2, 3}, {w3, 3, 4}}};
        cells = commonPeerCells(stages, w.board);
    }
    // The peers lose n first, and the pattern cells' roles are drawn after them.
    for (const int c : cells) w.highlightAttacked(c, n);
    w.highlightCell(hinge, HintRole::BaseCell);
    for (const int c : {w1, w2, w3}) w.highlightCell(c, HintRole::AttackingCell);
    for (int d = 1; d <= 9; ++d) {
        w.highlightCandidate(hinge, d, HintRole::BaseCandidates);
        for (const int c : {w1, w2, w3}) w.highlightCandidate(c, d, HintRole::ChainCandidates);
    }
    // Only the four-candidate hinge is recoloured from base to attacking, with n as an attacking
    // candidate.
    if (four) {
        w.highlightCell(hinge, HintRole::AttackingCell);
        w.highlightCandidate(hinge, n, HintRole::AttackingCandidates);
    }
    for (const int c : {w1, w2, w3}) w.highlightCandidate(c, n, HintRole::AttackingCandidates);
}

// HintKind is a box number 0..8 here. Outside that range, the text names no box and no box is
// highlighted, but the rows, columns and cells still are.
void writeTwoStringKite(Writer& w) {
    const HintRecord& h = w.hint;
    const int d = h.HintNumber;
    static constexpr std::array<std::string_view, 9> kBoxes = {
        "the top left box.",     "the top middle box.",   "the top right box.",
        "the left centre box.",  "the centre box.",       "the right centre box.",
        "the bottom left box.",  "the bottom middle box.", "the bottom right box."};
    w.clearHighlights();
    w.assign("TWO-STRING KITE: Candidate ").addDigit(d);
    w.add(" conjugates in Two Strings, with a mutual Kite. The Row String is Row ").addRow(h.HintRow);
    w.add(", the Column String is Column ").addColumn(h.HintCol);
    w.add(", and the Kite is ");
    if (h.HintKind >= 0 && h.HintKind <= 8) w.add(kBoxes[size_t(h.HintKind)]);
    w.add(" Since not both of the conjugate cells in the Kite can be true, at least one of the conjugate cells in the "
          "Two Strings outside the Kite must be true. Therefore, any cell that can see both those conjugate cells "
          "outside the Kite, cannot hold number ")
        .addDigit(d)
        .add(" as a candidate.");
    // Box b starts at cell 27 (b / 3) + 3 (b % 3): box 5 gives 27 + 6 = 33.
    if (h.HintKind >= 0 && h.HintKind <= 8)
        w.highlightBox(27 * (h.HintKind / 3) + 3 * (h.HintKind % 3), HintRole::PatternCell);
    w.highlightRow(h.HintRow, HintRole::PatternCell);
    w.highlightColumn(h.HintCol, HintRole::PatternCell);
    for (int i = 1; i <= 4; ++i) {
        w.highlightCell(w.listA(i), HintRole::AttackingCell);
        w.highlightCandidate(w.listA(i), d, HintRole::AttackingCandidates);
    }
    // Only the outer ends A(3) and A(4) decide the victims; the kite ends are drawn but take no
    // part.
    w.highlightAttackedPeers(w.listA(3), w.listA(4), d);
}

// Kind 1 reads HintRow and HintCol as two row numbers, and kind 2 reads them as two column
// numbers. Any other kind assigns no text and draws only the four ends and their common peers.
void writeSkyscraper(Writer& w) {
    const HintRecord& h = w.hint;
    const int d = h.HintNumber;
    w.clearHighlights();
    if (h.HintKind == 1) {
        w.assign("SKYSCRAPER: In both of 2 rows, each with 2 adjacent cells holding candidate ").addDigit(d);
        w.add(", one of these cells are sharing the same column. Since not both those cells will hold the candidate as "
              "solution, at least one of the other adjacent cells must. So any cell seen by both of those adjacent "
              "cells will loose that candidate as solution.");
        w.highlightRow(h.HintRow, HintRole::PatternCell);
        w.highlightRow(h.HintCol, HintRole::PatternCell);
        // The shared column is taken from the first aligned end.
        w.highlightColumn(colOf(w.listA(1)), HintRole::PatternCell);
    } else if (h.HintKind == 2) {
        w.assign("SKYSCRAPER: In both of 2 columns, each with 2 adjacent cells holding candidate ").addDigit(d);
        w.add(", one of these cells are sharing the same row. Since not both those cells will hold the candidate as "
              "solution, at least one of the other adjacent cells must. So any cell seen by both of those adjacent "
              "cells will loose that candidate as solution.");
        w.highlightColumn(h.HintRow, HintRole::PatternCell);
        w.highlightColumn(h.HintCol, HintRole::PatternCell);
        w.highlightRow(rowOf(w.listA(1)), HintRole::PatternCell);
    }
    w.highlightCell(w.listA(1), HintRole::AttackingCell);
    // The aligned ends' candidates take the pattern role and the free ends' the attacking role;
    // only the free ends A(3) and A(4) decide the eliminations below.
    w.highlightCandidate(w.listA(1), d, HintRole::PatternCell);
    w.highlightCell(w.listA(3), HintRole::AttackingCell);
    w.highlightCandidate(w.listA(3), d, HintRole::AttackingCandidates);
    w.highlightCell(w.listA(2), HintRole::ChainCell);
    w.highlightCandidate(w.listA(2), d, HintRole::PatternCell);
    w.highlightCell(w.listA(4), HintRole::ChainCell);
    w.highlightCandidate(w.listA(4), d, HintRole::AttackingCandidates);
    w.highlightAttackedPeers(w.listA(3), w.listA(4), d);
}

}  // namespace kvr::explain
