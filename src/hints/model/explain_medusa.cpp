// Explanation of 3D Medusa (technique number 34).
//
//   HintKind    the rule 1..6
//   HintCell    the start candidate: 81 (d - 1) + cell
//   HintListA(1..n), HintListB(1..n)   the coloured cells ascending and their colour codes
//                                      (n = HintCountA, at most 50)
//   HintRow, HintCol, HintNumber       the cells and the candidate the rule names
//   HintCountB  rule 6: the bi-value cell (a cell, not a count)
//
// The whole colouring is shown first (cells in the base-cell colour, colour 1 as base
// candidates, colour 2 as chain candidates); the rule's marks follow and overwrite it.
#include <array>
#include <cstdlib>

#include "core/geometry.h"
#include "hints/model/explain_writers.h"
#include "techniques/medusa/medusa.h"

namespace kvr::explain {

namespace {

// Every rule appends this shared sentence after its opening, then calls start() to name the
// chain's first candidate and its cell.
constexpr const char* kChain = " A chain of conjugating candidates (either in a house or in a cell) starting with candidate ";
constexpr const char* kRemoveColour = " Therefore all candidates in the chain with that colour, can be removed.";

// The candidates a colour code colours: colour-1 digit and colour-2 digit, 0 where none.
struct Coloured {
    // The colour-1 digit, or 0 when the code gives none.
    int first = 0;
    int second = 0;
    // True only for codes that colour two digits of one cell, one in each colour; first and second
    // are then both set.
    bool pair = false;
};
// The sign is dropped. 1..9 and 19..27 give a colour-1 digit, and 10..18 and 28..36 a colour-2
// digit. 37..360 give a pair with m = (v - 37) % 81, first = m % 9 + 1 and second = m / 9 + 1; for
// example, 50 gives m 13, first 5 and second 2. Any other value, 0 included, gives all zeros,
// which the colouring loop skips.
Coloured decode(int code) {
    const int v = std::abs(code);
    if (v >= 1 && v <= 9) return {v, 0, false};
    if (v >= 10 && v <= 18) return {0, v - 9, false};
    if (v >= 19 && v <= 27) return {v - 18, 0, false};
    if (v >= 28 && v <= 36) return {0, v - 27, false};
    if (v >= 37 && v <= 360) {
        const int m = (v - 37) % 81;
        return {m % 9 + 1, m / 9 + 1, true};
    }
    return {};
}

// Guards indexing into the 81-entry geometry tables and mark arrays.
bool onBoard(int cell) { return cell >= 0 && cell <= 80; }

}  // namespace

void writeMedusa(Writer& w) {
    const HintRecord& h = w.hint;
    w.assign("3D Medusa Rule ").addDigit(h.HintKind).add(" : ");
    // Cleared before the colouring is drawn, so every mark that follows belongs to this hint.
    w.clearHighlights();

    // The colouring, and what the rules read of it.
    int colPosition = 0, colValue = 0, rowColour = 0;
    const int n = w.countA();
    // One pass draws every coloured cell and fills three values. colPosition is the list index of
    // HintCol's entry, or 0 if it is absent. colValue is HintCol's digit signed by its colour, or
    // its raw pair code. rowColour is the colour HintNumber has in HintRow's cell, or 0.
    for (int i = 1; i <= n; ++i) {
        const int c = w.listA(i), code = w.listB(i);
        if (c == h.HintCol) colPosition = i;
        w.highlightCell(c, HintRole::BaseCell);
        const Coloured k = decode(code);
        // A single-colour code: its digit takes the base colour for colour 1 and the chain colour
        // for colour 2.
        if (!k.pair && (k.first || k.second)) {
            const int d = k.first ? k.first : k.second;
            w.highlightCandidate(c, d, k.first ? HintRole::BaseCandidates : HintRole::ChainCandidates);
            // Positive for colour 1 and negative for colour 2. Rule 1 reads the sign to pick
            // HintNumber's colour and the absolute value as the other digit.
            if (c == h.HintCol) colValue = k.first ? d : -d;
            if (c == h.HintRow) rowColour = k.first ? 1 : 2;
        } else if (k.pair) {
            w.highlightCandidate(c, k.first, HintRole::BaseCandidates);
            w.highlightCandidate(c, k.second, HintRole::ChainCandidates);
            // The raw code is kept so that rule 3 can decode both digits of the pair again.
            if (c == h.HintCol) colValue = code;
            if (c == h.HintRow) {
                // Only the digit equal to HintNumber decides the row colour; if neither digit
                // matches, rowColour stays 0.
                if (k.first == h.HintNumber) rowColour = 1;
                if (k.second == h.HintNumber) rowColour = 2;
            }
        }
    }

    // HintCell packs digit and cell as 81 (d - 1) + cell: 170 gives digit 170 / 81 + 1 = 3 and
    // cell 170 % 81 = 8.
    const auto start = [&] {
        w.addDigit(h.HintCell / 81 + 1).add(" in cell ").addCell(h.HintCell % 81);
    };
    // Each case writes its text after the colouring, and its highlights overwrite the colouring
    // where they touch the same cell or candidate. An unknown rule adds nothing past the title.
    switch (h.HintKind) {
        case 1:
            w.highlightCell(h.HintCol, HintRole::AttackedCandidates);
            w.add("If two candidates in a cell have the same colour - all of that colour can be removed.").add(kChain);
            start();
            w.add(", results in a contradiction in cell ").addCell(h.HintCol);
            w.add(", whereof candidates ").addDigit(std::abs(colValue)).add(" and ").addDigit(h.HintNumber);
            w.add(" have the same colour.").add(kRemoveColour);
            // Drawn last so that HintNumber takes the clashing digit's colour. A positive
            // colValue, or 0 when HintCol was uncoloured, gives the base colour.
            w.highlightCandidate(h.HintCol, h.HintNumber,
                            colValue >= 0 ? HintRole::BaseCandidates : HintRole::ChainCandidates);
            break;
        case 2: {
            w.add("If two cells in a house have the same candidate in the same colour - all of that colour can be "
                  "removed.")
                .add(kChain);
            start();
            // HintRow and HintCol are the two same-coloured cells. The box is tested first, then
            // the row, and any other pair is taken as sharing a column.
            const int r = h.HintRow, c = h.HintCol;
            // If either cell is off the board, no house is named or highlighted, and the sentence
            // goes on without that clause.
            if (onBoard(r) && onBoard(c)) {
                if (CellBox[r] == CellBox[c]) {
                    w.add(", results in a contradiction in box ").addDigit(CellBox[c]);
                    w.highlightBox(CellBoxFirstCell[c], HintRole::PatternCell);
                } else if (CellRow[r] == CellRow[c]) {
                    w.add(", results in a contradiction in row ").addRow(CellRow[c]);
                    w.highlightRow(CellRow[c], HintRole::PatternCell);
                } else {
                    w.add(", results in a contradiction in col ").addColumn(CellCol[c]);
                    w.highlightColumn(CellCol[c], HintRole::PatternCell);
                }
            }
            w.add(", whereof candidate ").addDigit(h.HintNumber).add(" appears in two cells having the same colour.");
            w.add(kRemoveColour);
            break;
        }
        case 3: {
            w.add("If two candidates in a cell have a different colour - all other candidates in that cell can be "
                  "removed.")
                .add(kChain);
            start();
            w.add(", results in two candidates with different colour in cell ").addCell(h.HintCol).add(".");
            w.add(" Therefore all other candidates in that cell can be removed.");
            // Only a pair code gives two digits to keep. A single-colour or zero colValue leaves
            // d1 and d2 at 0, so every candidate the board shows in HintCol is marked attacked.
            const Coloured k = decode(colValue);
            const int d1 = k.pair ? k.first : 0, d2 = k.pair ? k.second : 0;
            for (int d = 1; d <= 9; ++d)
                if (w.board.hasCandidate(d, h.HintCol) && d != d1 && d != d2)
                    w.highlightCandidate(h.HintCol, d, HintRole::AttackedCandidates);
            break;
        }
        case 4: {
            w.add("If an uncoloured candidate can see both opposite coloured candidates elsewhere - that candidate can "
                  "be removed.")
                .add(kChain);
            start();
            w.add(", results in opposite coloured candidates ").addDigit(h.HintNumber).add(" in cells ");
            w.addCell(h.HintRow).add(" and ").addCell(h.HintCol).add(".");
            w.add(" Therefore this candidate can be removed from cell(s) ");
            // Two stages run over the two coloured cells, and the loop below takes a mark of 2 as
            // a cell seeing both. The coloured cells themselves are reset to 0 so they are not
            // listed.
            const PeerStage stages[] = {{h.HintRow, 0, 1}, {h.HintCol, 1, 2}};
            std::array<int, 81> mark = commonPeerMarks(stages);
            if (onBoard(h.HintRow)) mark[size_t(h.HintRow)] = 0;
            if (onBoard(h.HintCol)) mark[size_t(h.HintCol)] = 0;
            bool firstCell = true;
            for (int k = 0; k < 81; ++k) {
                // Only cells still holding HintNumber are listed and marked; firstCell puts commas
                // between them.
                if (mark[size_t(k)] != 2 || !w.board.hasCandidate(h.HintNumber, k)) continue;
                if (!firstCell) w.add(", ");
                firstCell = false;
                w.addCell(k);
                w.highlightCell(k, HintRole::PatternCell);
                w.highlightAttacked(k, h.HintNumber);
            }
            w.add(".");
            break;
        }
        case 5:
            w.add("If an uncoloured candidate can see that candidate coloured elsewhere and an opposite coloured "
                  "candidate in its own cell - that uncoloured candidate can be removed.")
                .add(kChain);
            start();
            w.add(", results in coloured candidate ").addDigit(h.HintNumber).add(" in cell ").addCell(h.HintRow);
            w.add(" who can see that candidate uncoloured in cell ").addCell(h.HintCol);
            w.add(" accompanied by another opposite coloured candidate.");
            w.add(" Therefore that uncoloured candidate can be removed.");
            // Only the uncoloured candidate in HintCol is marked; HintRow keeps its colouring.
            w.highlightCandidate(h.HintCol, h.HintNumber, HintRole::AttackedCandidates);
            break;
        case 6: {
            w.add("If a bi-value cell with uncoloured candidates can see both candidates in the same colour elsewhere - "
                  "all of that colour can be removed.")
                .add(kChain);
            start();
            // e is the digit at HintCol whose colour matches HintNumber's colour at HintRow. A
            // single-colour entry gives its one digit, and a pair gives first for colour 1 or
            // second for colour 2. e stays 0 if rowColour is 0.
            const Coloured k = decode(w.listB(colPosition));
            int e = 0;
            if (!k.pair)
                e = k.first ? k.first : k.second;
            else if (rowColour == 1)
                e = k.first;
            else if (rowColour == 2)
                e = k.second;
            // HintCountB is read here as a cell, not a count.
            w.highlightCell(h.HintCountB, HintRole::PatternCell);
            w.add(", results in two different candidates in different cells having the same colour. We have candidate ");
            w.addDigit(h.HintNumber).add(" in cell ").addCell(h.HintRow).add(" and candidate ").addDigit(e);
            w.add(" in cell ").addCell(h.HintCol).add(" who both can see the bi-value cell ").addCell(h.HintCountB);
            w.add(" having both candidates uncoloured.").add(kRemoveColour);
            break;
        }
        default:
            break;
    }
}

}  // namespace kvr::explain
