#pragma once
// Reading the record numbers a Scan asks for.
//
// An answer stands for the number it starts with: blanks skipped, an optional sign,
// digits with an optional fraction and an optional exponent ("E" or "D"); an answer
// that does not start with a number stands for 0. The number is rounded to a whole
// number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
#include <optional>
#include <string_view>

namespace kvr {

// The whole number of an answer. Answers beyond the range of a record number (above
// 32767 or below -32768 after rounding) give nothing, so that no range accepts them.
std::optional<int> ScanAnswerNumber(std::string_view answer);

// Whether an answer picks a record number lo..hi; `value` receives it when it does.
bool ScanAnswerInRange(std::string_view answer, int lo, int hi, int& value);

}  // namespace kvr
