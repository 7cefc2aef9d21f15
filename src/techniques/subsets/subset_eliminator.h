#pragma once
// The subset eliminator: removes a set of digits from every cell of one house except
// the spared cells, writes the caller's solve-log line and tells whether anything
// went. The naked-subset search and unique rectangle type 3 end in it.
//
//   kind, houseCell   the house: the row, the column or the box of houseCell
//   digits            the digits to remove (DigitMask, bit d-1)
//   spared            the cells that keep them (CellSet)
//   header(LogLine&)  the caller's header, called only when the board logs and
//                     something went; the line is header, " <cell>" per cell that lost
//                     a candidate, CR LF
//
// House visiting order: row 9r+i, column c+9i (i = 0..8), box f+9i+j (i outer, j inner).
// Candidates go in house order and, inside a cell, in ascending digit order; a cell
// that lost several candidates is named once in the line, in visiting order.
// The removals are compiled in subsets.cpp.
#include <array>

#include "core/board.h"
#include "core/technique_ids.h"
#include "techniques/common/finder.h"

namespace kvr {

// The removals: `lost` receives the cells that lost a candidate, in visiting order.
// Returns how many; 0 for a house cell off the board or a kind outside 1..3.
template <SolverBoard B>
int removeFromHouse(B& b, HouseKind kind, int houseCell, DigitMask digits, CellSet spared, std::array<int, 9>& lost);

template <SolverBoard B, class Header>
bool eliminateFromHouse(B& b, HouseKind kind, int houseCell, DigitMask digits, CellSet spared, Header&& header) {
    std::array<int, 9> lost{};
    const int n = removeFromHouse(b, kind, houseCell, digits, spared, lost);
    if (n == 0) return false;
    logLine(b, [&](LogLine& l) {
        header(l);
        for (int k = 0; k < n; ++k) l.add(' ').cell(lost[size_t(k)]);
        l.crlf();
    });
    return true;
}

// The headers of the callers.
namespace subset_log {

// "Naked Pair: Row C => Removed candidates 3 and 7 from cells" (a size outside 2..5
// reads "Naked Quint"); the house is named by row letter, column 1..9 or box 0..8.
void nakedSubset(LogLine& l, int size, HouseKind kind, int houseCell, DigitMask digits);
// "Unique Rectangle: Type 3 => Removed candidates 4 and/or 6 from cells"; the checker
// names the row of the house cell after "Type 3 => ".
void uniqueRectangle3(LogLine& l, bool namesRow, int houseCell, int d1, int d2);

}  // namespace subset_log
}  // namespace kvr
