#pragma once
// Counting solutions, fast: how many completions (none, one, two or more) a grid has,
// without following any documented search order. The uniqueness searches use it to
// learn the answer quickly and fall back on their own search only where its order shows.
//
//   cand[81]   9-bit candidate mask per empty cell (bit d-1 = digit d), 0 for a filled cell
//   val[81]    digit per cell, 0 = empty
//
// Each node propagates naked singles (a cell with one candidate) and hidden singles (a digit
// with one place in a house) until neither applies, fails at once on a cell without
// candidates or a digit without a place, then branches on an empty cell with the fewest
// candidates, copying the small state instead of undoing.
#include <cstdint>

#include "core/run_hooks.h"

namespace kvr {

// Solutions of `values` (0 = empty), counted up to `limit` (1 or 2): 0, 1 or `limit`.
// Givens that repeat a digit in a house, or values above 9, give 0. The first solution goes
// to `solution` when it is not null. Every node yields through `hooks` (when given) and then
// polls *halt (when given); a halt returns -1.
int countSolutions(const uint8_t* values, int limit, uint8_t* solution, const RunHooks* hooks = nullptr,
                   const bool* halt = nullptr);

}  // namespace kvr
