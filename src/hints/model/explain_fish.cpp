// Explanations of the fish: X-Wing (6), Swordfish (7), Multi-value X-Wing (8),
// Jellyfish (13), Finned X-Wing (15) and MultiFish (37).
//
// Line fish (6, 7, 13), n = 2, 3, 4:
//   HintKind    1 base rows, 2 base columns
//   HintListA   the n x n crossings, base line by base line, in cover-line order
//   so the base lines come from entries 1, 1 + n, 1 + 2n, ..., the cover lines from 1..n.
// Multi-value X-Wing: HintListA(1..4) = X1..X4, HintListB(1..4) = d1..d4, HintKind the
//   form 1..6; HintRow/HintCol the boxes of forms 2, 4 (cover) and 5, 6 (base).
// Finned X-Wing: HintListA(1..HintCountA) the targets, (3), (4) the clean base line's
//   corners, (5), (6) the finned line's; HintRow/HintCol the clean line and the fin box's
//   cover line.
// MultiFish: HintListB(1..4) the digits, then nine row flags (1 truth row) and nine
//   column flags (1 free column); HintNumber the column links; HintListA(1..HintCountA)
//   the cell links.
#include "hints/model/explain_writers.h"
#include "techniques/fish/fish.h"

namespace kvr::explain {

namespace {

// Cells are numbered row by row from 0 to 80, so cell 40 is row 4, column 4.
constexpr int rowOf(int cell) { return cell / 9; }
constexpr int colOf(int cell) { return cell % 9; }

// Holds what differs between X-Wing, Swordfish and Jellyfish: the size n, the heading and the
// spoken count.
struct LineFishText {
    int n;
    std::string_view title;   // up to the base-line kind
    std::string_view count;   // "two", "three", "four"
};

void writeLineFish(Writer& w, const LineFishText& t) {
    const HintRecord& h = w.hint;
    const int n = t.n, d = h.HintNumber;
    const bool columns = h.HintKind == 2;
    // Four slots are enough, because n is 2, 3 or 4.
    std::array<int, 4> rows{}, cols{};
    // Base lines come from entries 1, 1 + n, 1 + 2n, ..., and cover lines from entries 1..n. For a
    // Swordfish on rows (n = 3), rows are read from entries 1, 4, 7 and columns from 1, 2, 3. On
    // columns (HintKind 2) the roles swap: rows come from the cover entries and columns from the
    // base entries.
    for (int i = 0; i < n; ++i) {
        const int baseEntry = w.listA(1 + n * i), coverEntry = w.listA(1 + i);
        rows[size_t(i)] = columns ? rowOf(coverEntry) : rowOf(baseEntry);
        cols[size_t(i)] = columns ? colOf(baseEntry) : colOf(coverEntry);
    }
    w.clearHighlights();
    w.assign(t.title).addDigit(d);
    // Two lines use "only twice in both"; larger fish use "maximum <count> times in each".
    w.add(n == 2 ? " appears only twice in both " : std::string(" appears maximum ") + std::string(t.count) + " times in each ");
    auto rowList = [&](int k) { return rowName(rows[size_t(k - 1)]); };
    auto colList = [&](int k) { return columnName(cols[size_t(k - 1)]); };
    // A HintKind other than 1 or 2 adds no line text. The lines are still derived as for base rows
    // and still highlighted.
    if (h.HintKind == 1) {
        w.add("row ").addList(n, n, rowList);
        w.add(", and this number appears in the same ").add(t.count).add(" columns ").addList(n, n, colList);
        w.add(", this number can't appear anywhere else in these columns");
    } else if (h.HintKind == 2) {
        w.add("column ").addList(n, n, colList);
        w.add(", and this number appears in the same ").add(t.count).add(" rows ").addList(n, n, rowList);
        w.add(", this number can't appear anywhere else in these rows");
    }
    for (int i = 0; i < n; ++i) w.highlightColumn(cols[size_t(i)], HintRole::PatternCell);
    for (int i = 0; i < n; ++i) w.highlightRow(rows[size_t(i)], HintRole::PatternCell);
    // For each position i along a line, d is attacked in every found column and every found row.
    // That makes 18n calls in all, pattern crossings included, so n = 2 makes 36.
    for (int i = 0; i < 9; ++i) {
        for (int k = 0; k < n; ++k) w.highlightAttacked(9 * i + cols[size_t(k)], d);
        for (int k = 0; k < n; ++k) w.highlightAttacked(9 * rows[size_t(k)] + i, d);
    }
    // The crossings, all countA entries, are then drawn as attacking cells with d as attacking
    // candidate.
    for (int k = 1; k <= w.countA(); ++k) {
        w.highlightCell(w.listA(k), HintRole::AttackingCell);
        w.highlightCandidate(w.listA(k), d, HintRole::AttackingCandidates);
    }
}

// Cells of a house in scan order: kind 0 row, 1 column, 2 box.
int houseCell(int kind, int house, int k) {
    // Example: kind 2, house 5, k = 4 gives 27 + 6 + 9 + 1 = 43, the middle cell of box 5 (row 4,
    // column 7).
    if (kind == 0) return 9 * house + k;
    if (kind == 1) return 9 * k + house;
    return 27 * (house / 3) + 3 * (house % 3) + 9 * (k / 3) + k % 3;
}

}  // namespace

// The three line fish differ only in size and wording.
void writeXWing(Writer& w) { writeLineFish(w, {2, "X-WING: Since number ", "two"}); }
void writeSwordfish(Writer& w) { writeLineFish(w, {3, "SWORDFISH: Since number ", "three"}); }
void writeJellyfish(Writer& w) { writeLineFish(w, {4, "JELLYFISH: Since number ", "four"}); }

void writeMultiValueXWing(Writer& w) {
    const HintRecord& h = w.hint;
    const int x1 = w.listA(1), x2 = w.listA(2), x3 = w.listA(3), x4 = w.listA(4);
    const int d1 = w.listB(1), d2 = w.listB(2), d3 = w.listB(3), d4 = w.listB(4);
    const int form = h.HintKind;
    w.clearHighlights();
    w.assign("MULTI-VALUE X-WING: ");
    // Forms outside 1..6 stop after the heading, with the highlights already cleared.
    if (form < 1 || form > 6) return;

    // Piece 1 and 2: the base houses.
    auto reserved = [&](int a, int b) {
        w.add(" is reserved for either cell ").addCell(a).add(" or cell ").addCell(b);
    };
    // Forms 1 and 2 take the rows of x1 and x3 as base houses, and forms 3 and 4 take their
    // columns. Forms 5 and 6 take the boxes numbered by HintRow and HintCol.
    if (form <= 2) {
        w.add("Since number ").addDigit(d1).add(" in row ").addRow(rowOf(x1));
        reserved(x1, x2);
        w.add(" and number ").addDigit(d2).add(" in row ").addRow(rowOf(x3));
        reserved(x3, x4);
    } else if (form <= 4) {
        w.add("Since number ").addDigit(d1).add(" in column ").addColumn(colOf(x1));
        reserved(x1, x2);
        w.add(" and number ").addDigit(d2).add(" in column ").addColumn(colOf(x3));
        reserved(x3, x4);
    } else {
        w.add("Since number ").addDigit(d1).add(" in ").addBox(BoxPhrase::Name, h.HintRow);
        reserved(x1, x2);
        w.add(" and number ").addDigit(d2).add(" in ").addBox(BoxPhrase::Name, h.HintCol);
        reserved(x3, x4);
    }
    // Pieces 3 and 4: the cover houses.
    const int coverKind = (form == 1 || form == 6) ? 1 : (form == 3 || form == 5) ? 0 : 2;
    // coverKind follows the houseCell numbering: forms 1 and 6 cover by columns (1), forms 3 and 5
    // by rows (0), and forms 2 and 4 by boxes (2). The text names the cover house of d3 through x1
    // and that of d4 through x2.
    if (coverKind == 1) {
        w.add(", but both cannot occur in the same column, because that would leave either number ")
            .addDigit(d3)
            .add(" as the only solution in two cells from column ")
            .addColumn(colOf(x1));
        w.add(", or number ").addDigit(d4).add(" as the only solution in two cells from column ").addColumn(colOf(x2));
    } else if (coverKind == 0) {
        w.add(", but both cannot occur in the same row, because that would leave either number ")
            .addDigit(d3)
            .add(" as the only solution in two cells from row ")
            .addRow(rowOf(x1));
        w.add(", or number ").addDigit(d4).add(" as the only solution in two cells from row ").addRow(rowOf(x2));
    } else {
        w.add(", but both cannot occur in the same block, because that would leave either number ")
            .addDigit(d3)
            .add(" as the only solution in two cells from ")
            .addBox(BoxPhrase::Name, h.HintRow);
        w.add(", or number ").addDigit(d4).add(" as the only solution in two cells from ").addBox(BoxPhrase::Name,
                                                                                                   h.HintCol);
    }
    // Pieces 5 and 6 with their endings.
    w.add(". This means that number ").addDigit(d3).add(" is forced to either cell ").addCell(x1).add(" or cell ").addCell(x3);
    // Endings for d3: form 1 names the column of x3 and form 3 the row of x1. Forms 5 and 6 say
    // "that row" or "that column", and forms 2 and 4 say "that block".
    switch (form) {
        case 1: w.add(", and cannot occur elsewhere in column ").addColumn(colOf(x3)); break;
        case 3: w.add(", and cannot occur elsewhere in row ").addRow(rowOf(x1)); break;
        case 5: w.add(", and cannot occur elsewhere in that row"); break;
        case 6: w.add(", and cannot occur elsewhere in that column"); break;
        default: w.add(", and cannot occur elsewhere in that block"); break;
    }
    w.add(", and it also means that number ").addDigit(d4).add(" is forced to either cell ").addCell(x2).add(" or cell ").addCell(x4);
    // The d4 ending makes the same choice, naming the column of x4 or the row of x2.
    switch (form) {
        case 1: w.add(", and cannot occur elsewhere in column ").addColumn(colOf(x4)); break;
        case 3: w.add(", and cannot occur elsewhere in row ").addRow(rowOf(x2)); break;
        case 5: w.add(", and cannot occur elsewhere in that row"); break;
        case 6: w.add(", and cannot occur elsewhere in that column"); break;
        default: w.add(", and cannot occur elsewhere in that block"); break;
    }

    // Highlights: the four houses, the removed candidates, the pattern cells.
    const auto pattern = HintRole::PatternCell;
    // Turns a box number into its first cell. Numbers outside 0..8 draw nothing.
    auto box = [&](int b) {
        if (b >= 0 && b <= 8) w.highlightBox(27 * (b / 3) + 3 * (b % 3), pattern);
    };
    // coverX and coverY are house numbers in the coverKind numbering, meaning a column, row or box
    // index.
    int coverX = 0, coverY = 0;  // cover houses of d3 and d4
    // Each form outlines its base and cover houses and sets the houses to attack. Form 1, for
    // example, outlines the rows of x1 and x3 and the columns of x1 and x2, then attacks d3 down
    // the column of x3 and d4 down the column of x4.
    switch (form) {
        case 1:
            w.highlightRow(rowOf(x1), pattern), w.highlightRow(rowOf(x3), pattern);
            w.highlightColumn(colOf(x1), pattern), w.highlightColumn(colOf(x2), pattern);
            coverX = colOf(x3), coverY = colOf(x4);
            break;
        case 2:
            w.highlightRow(rowOf(x1), pattern), w.highlightRow(rowOf(x3), pattern);
            box(h.HintRow), box(h.HintCol);
            coverX = h.HintRow, coverY = h.HintCol;
            break;
        case 3:
            w.highlightColumn(colOf(x1), pattern), w.highlightColumn(colOf(x3), pattern);
            w.highlightRow(rowOf(x1), pattern), w.highlightRow(rowOf(x2), pattern);
            coverX = rowOf(x3), coverY = rowOf(x4);
            break;
        case 4:
            w.highlightColumn(colOf(x1), pattern), w.highlightColumn(colOf(x3), pattern);
            box(h.HintRow), box(h.HintCol);
            coverX = h.HintRow, coverY = h.HintCol;
            break;
        case 5:
            w.highlightRow(rowOf(x1), pattern), w.highlightRow(rowOf(x2), pattern);
            box(h.HintRow), box(h.HintCol);
            coverX = rowOf(x1), coverY = rowOf(x2);
            break;
        default:
            w.highlightColumn(colOf(x1), pattern), w.highlightColumn(colOf(x2), pattern);
            box(h.HintRow), box(h.HintCol);
            coverX = colOf(x1), coverY = colOf(x2);
            break;
    }
    // Row and column covers come from cell numbers, so they lie in 0..8. Box covers come from
    // HintRow and HintCol and are checked first; nothing is attacked if either is out of range.
    if ((coverKind != 2) || (coverX >= 0 && coverX <= 8 && coverY >= 0 && coverY <= 8))
        for (int k = 0; k < 9; ++k) {
            w.highlightAttacked(houseCell(coverKind, coverX, k), d3);
            w.highlightAttacked(houseCell(coverKind, coverY, k), d4);
        }
    // x1 and x2 carry d1 as base candidate and x3 and x4 carry d2. d3 on x1 and x3 and d4 on x2
    // and x4 form the attacking pairs.
    for (const int x : {x1, x2, x3, x4}) w.highlightCell(x, HintRole::AttackingCell);
    w.highlightCandidate(x1, d1, HintRole::BaseCandidates);
    w.highlightCandidate(x2, d1, HintRole::BaseCandidates);
    w.highlightCandidate(x3, d2, HintRole::BaseCandidates);
    w.highlightCandidate(x4, d2, HintRole::BaseCandidates);
    w.highlightCandidate(x1, d3, HintRole::AttackingCandidates);
    w.highlightCandidate(x3, d3, HintRole::AttackingCandidates);
    w.highlightCandidate(x2, d4, HintRole::AttackingCandidates);
    w.highlightCandidate(x4, d4, HintRole::AttackingCandidates);
}

void writeFinnedXWing(Writer& w) {
    const HintRecord& h = w.hint;
    const int d = h.HintNumber;
    // Positions 3..6 hold the corners at fixed places, whatever the number of targets before them.
    const int e3 = w.listA(3), e4 = w.listA(4), e5 = w.listA(5), e6 = w.listA(6);
    w.clearHighlights();
    w.assign("FINNED X-WING: Since number ").addDigit(d).add(" appears only twice in ");
    // The rows and columns of all four corners are outlined, so both base lines and both cover
    // lines appear.
    for (const int e : {e3, e4, e5, e6}) w.highlightRow(rowOf(e), HintRole::PatternCell);
    for (const int e : {e3, e4, e5, e6}) w.highlightColumn(colOf(e), HintRole::PatternCell);
    // The fin segment: the finned line's three cells in the band or stack of the fin box.
    for (int i = 0; i < 9; ++i) {
        int cell = -1;
        // For base rows, the fin segment is the fin row (the row of e5) within the stack of column
        // HintCol. HintCol = 7 selects i = 6, 7, 8, which gives cells 9 * row + 6 through 9 * row
        // + 8.
        if (h.HintKind == 1 && i / 3 == h.HintCol / 3) cell = 9 * rowOf(e5) + i;
        // For base columns, the segment is the fin column (the column of e5) within the band of
        // row HintRow.
        if (h.HintKind == 2 && i / 3 == h.HintRow / 3) cell = 9 * i + colOf(e5);
        if (cell < 0) continue;
        w.highlightCell(cell, HintRole::AttackingCell);
        w.highlightCandidate(cell, d, HintRole::AttackingCandidates);
    }
    // The text takes the clean line from HintRow (or HintCol) and the cover lines from the columns
    // (or rows) of e3 and e4.
    if (h.HintKind == 1) {
        w.add("row ").addRow(h.HintRow).add(" and").add(" that same number appears in the same columns ");
        w.addColumn(colOf(e3)).add(" and ").addColumn(colOf(e4)).add(" at row ").addRow(rowOf(e5));
        w.add(", this almost forming a regular X-Wing. However, one or two additional cells, holding that candidate, in row ");
        w.addRow(rowOf(e5)).add(" are sharing a box with an almost X-Wing cell. We call these additional cells THE FIN.");
        w.add(" It turns out that no matter which cell in row ").addRow(h.HintRow);
        w.add(" will eventually holds the candidate as solution, ");
    } else if (h.HintKind == 2) {
        w.add("column ").addColumn(h.HintCol).add(" and").add(" that same number appears in the same rows ");
        w.addRow(rowOf(e3)).add(" and ").addRow(rowOf(e4)).add(" at column ").addColumn(colOf(e5));
        w.add(", this almost formed a regular X-Wing. However, one or two additional cells, holding that candidate, in column ");
        w.addColumn(colOf(e5)).add(" are sharing a box with an almost X-Wing cell. We call these additional cells THE FIN.");
        w.add(" It turns out that no matter which cell in column ").addColumn(h.HintCol);
        w.add(" will eventually holds the candidate as solution, ");
    }
    // Only one or two targets get a closing sentence, but every countA target is still attacked
    // below.
    if (h.HintCountA == 1)
        w.add("this number can't appear in cell ").addCell(w.listA(1)).add(".");
    else if (h.HintCountA == 2)
        w.add("this number can't appear in cells ").addCell(w.listA(1)).add(" and ").addCell(w.listA(2)).add(".");
    // The corners are drawn last, as base cells holding d as base candidate.
    for (const int e : {e3, e4, e5, e6}) w.highlightCell(e, HintRole::BaseCell);
    for (int i = 1; i <= w.countA(); ++i) w.highlightAttacked(w.listA(i), d);
    for (const int e : {e3, e4, e5, e6}) w.highlightCandidate(e, d, HintRole::BaseCandidates);
}

void writeMultiFish(Writer& w) {
    const HintRecord& h = w.hint;
    const int nd = w.countB();
    // One list rule for the four lists: a separator before every entry but the first,
    // " and " before and ". " after the last of two or more.
    auto entry = [&w](int k, int n, const std::string& name) {
        // With n = 3 this writes "a, b and c. ". With n = 1 it writes only the name, with no
        // closing ". ".
        if (k == 1)
            w.add(name);
        else if (k == n)
            w.add(" and ").add(name).add(". ");
        else
            w.add(", ").add(name);
    };
    w.clearHighlights();
    w.assign("MultiFish with candidates ");
    for (int k = 1; k <= nd; ++k) entry(k, nd, digitName(w.listB(k)));

    // The flags follow the nd digits: row r sits at list B position nd + 1 + r and column c at nd
    // + 10 + c. With nd = 4, row 0's flag is entry 5 and column 0's is entry 14.
    auto rowFlag = [&](int r) { return w.listB(nd + 1 + r) == 1; };
    auto colFlag = [&](int c) { return w.listB(nd + 10 + c) == 1; };
    int truthRows = 0;
    // Each set flag adds 1, so this counts the truth rows.
    for (int r = 0; r < 9; ++r) truthRows += rowFlag(r);
    // Truths are rows times digits, so 2 truth rows with 3 digits gives 6.
    w.add(digitName(truthRows * nd) + " Truths are found in Rows ");
    // Truth rows are highlighted and listed. The list length passed to entry comes from HintRow,
    // and k counts only the rows listed.
    for (int r = 0, k = 0; r < 9; ++r)
        if (rowFlag(r)) {
            w.highlightRow(r, HintRole::AttackedCell);
            entry(++k, h.HintRow, rowName(r));
        }
    w.add(digitName(h.HintNumber) + " Links are found in Columns ");
    // Columns whose flag is not 1 are listed, with 9 - HintCol as the list length. Flagged columns
    // are highlighted instead.
    for (int c = 0, k = 0; c < 9; ++c) {
        if (!colFlag(c))
            entry(++k, 9 - h.HintCol, columnName(c));
        else
            w.highlightColumn(c, HintRole::AttackedCell);
    }
    w.add("Any unsolved cell in these columns not belonging to the Rows of the Thruths, will loose the MultiFish "
          "candidates as possibility. ");
    // At most the first four entries of list B are used as the digits to remove.
    const int four = nd < 4 ? nd : 4;
    bool any = false;
    // Cells in a flagged row or a flagged column are skipped. Every other cell that still holds
    // one of those digits loses it and is named, as in "You can remove 3 from <cell>, 5 from
    // <cell>".
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            if (rowFlag(r) || colFlag(c)) continue;
            const int cell = 9 * r + c;
            for (int k = 1; k <= four; ++k) {
                const int d = w.listB(k);
                if (!w.board.hasCandidate(d, cell)) continue;
                w.highlightCell(cell, HintRole::BaseCell);
                w.highlightCandidate(cell, d, HintRole::AttackedCandidates);
                w.add(any ? ", " : "You can remove ").addDigit(d).add(" from ").addCell(cell);
                any = true;
            }
        }
    // The period closes the removal list only when at least one removal was written.
    if (any) w.add(". ");
    w.add(digitName(h.HintCountA) + " Links are found in Cells ");
    const int links = w.countA();
    // Link cells are marked as attacking cells and listed by the same entry rule.
    for (int i = 1; i <= links; ++i) {
        w.highlightCell(w.listA(i), HintRole::AttackingCell);
        entry(i, links, cellName(w.listA(i)));
    }
    w.add("These cells can only keep the Multifish candidates as possibilities, and therefore will loose any other "
          "candidates. ");
    any = false;
    // In each link cell, held digits among the first four keep the chain colour. Every other held
    // digit is struck and named.
    for (int i = 1; i <= links; ++i) {
        const int cell = w.listA(i);
        for (int d = 1; d <= 9; ++d) {
            bool ofFour = false;
            // ofFour is found before the candidate check, but only digits the cell holds reach
            // either branch.
            for (int k = 1; k <= four; ++k) ofFour = ofFour || w.listB(k) == d;
            if (!w.board.hasCandidate(d, cell)) continue;
            if (ofFour) {
                w.highlightCandidate(cell, d, HintRole::ChainCandidates);
            } else {
                w.highlightCandidate(cell, d, HintRole::AttackedCandidates);
                w.add(any ? ", " : "You can remove ").addDigit(d).add(" from ").addCell(cell);
                any = true;
            }
        }
    }
    if (any) w.add(".");
}

}  // namespace kvr::explain
