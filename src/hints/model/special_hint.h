#pragma once
// The hint given while the candidates are hidden (pencilmarks off in the first three
// levels). It works out the candidates from the digits alone in a private store and
// runs small scanners on it: the two singles, and the simple eliminations (pointing
// pairs and triples, box-line reduction, naked subsets of 2..5 and hidden subsets of
// 2..3 cells) until a single shows. The board's candidates are never looked at.
//
//   store[cell + 81 * (digit - 1)]   -1 = the digit is a candidate of the cell, 0 = not
//
// Units and their cell order, used by every scanner:
//   row r     9 r + c            c = 0..8
//   column c  c + 9 r            r = 0..8
//   box b     f + 9 i + j        f = 27 (b div 3) + 3 (b mod 3), i, j = 0..2
//
// The scanners stop at their first success: one call finds at most one single or
// applies at most one elimination, and an elimination counts only when it cleared
// at least one entry. The singles write only HintCell and HintNumber of the record.
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "core/hint_record.h"

namespace kvr {

class MainBoard;

using SpecialStore = std::array<int16_t, 729>;

inline constexpr std::string_view kNoMoreSpecialHints = "No more logical hints, you'll have to guess";
inline constexpr std::string_view kSpecialHintFound = "A candidate can savely be assigned to the colored cell";

// Every digit a candidate of every cell, then each placed digit cleared from its
// cell and from its row, column and box.
void buildSpecialStore(SpecialStore& s, const std::array<uint8_t, 81>& values);

bool SpHiddenSingle(const SpecialStore& s, HintRecord& hint);
bool SpNakedSingle(const SpecialStore& s, const std::array<uint8_t, 81>& values, HintRecord& hint);
bool SpPointingPair(SpecialStore& s);
bool SpBoxLine(SpecialStore& s);
// Naked subsets of 2..5 cells or hidden subsets of 2..3 cells; any other size finds nothing.
bool SpNakedHidden(SpecialStore& s, const std::array<uint8_t, 81>& values, bool naked, int size);

// The subroutines, exposed for tests. Digits and cells beyond the first `size` are ignored;
// a digit or cell off the board clears nothing.
bool CandidateRemoved(SpecialStore& s, int digit, int cell);
bool DiscardPP(SpecialStore& s, int digit, int boxFirst, int lineCode);  // line code 0..2 rows, 3..5 columns
bool DiscardBL(SpecialStore& s, int digit, int line, int segment, int kind);  // kind 1 row, 2 column
bool Excluse(const SpecialStore& s, const std::array<int, 5>& digits, int size, int cell);
bool Remove(SpecialStore& s, const std::array<int, 5>& digits, int size, const std::array<int, 5>& cells, int kind);

struct SpecialHintResult {
    bool found = false;  // a single was reached
    int cell = 0;
    int digit = 0;
    int penalty = 10;    // the highest of 10 and the eliminations applied on the way
};

// The search of one special hint on the board's digits, in the board's
// SpecialCandidates; a found single is also left in HintCell and HintNumber.
// `scanning` hears each single scanner's scanning text before the scanner runs.
SpecialHintResult runSpecialHint(MainBoard& b, const std::function<void(std::string_view)>& scanning);

}  // namespace kvr
