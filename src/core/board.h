#pragma once
// What every technique may use of a board. The three boards (main window,
// checker, generator) all satisfy it; their documented differences are the
// constants and the bodies behind these names.
#include <concepts>
#include <string_view>

namespace kvr {

template <class B>
concept SolverBoard = requires(B b, const B cb, int d, int c, std::string_view t) {
    { cb.hasCandidate(d, c) } -> std::convertible_to<bool>;    // is d a candidate of c
    { cb.mask(c) } -> std::convertible_to<int>;       // candidates of c, bit d-1
    { cb.value(c) } -> std::convertible_to<int>;      // placed digit, 0 = empty
    { b.removeCandidate(d, c) } -> std::convertible_to<bool>;  // the board's remover
    { b.placeDigit(d, c) };                           // place d in c, clear c and d from its peers
    { b.placeFound(d, c) };                           // a finder's placement, digit store included
    { cb.hintMode() } -> std::convertible_to<bool>;
    { cb.logging() } -> std::convertible_to<bool>;    // does a find write solve-log text now
    { b.AddText(t) };
    { b.raiseLevel(d) };
    { b.EmptyCell() } -> std::convertible_to<bool>;
    { B::kWritesLog } -> std::convertible_to<bool>;
    { B::kHasHintMode } -> std::convertible_to<bool>;
    { B::kHiddenSingleNeedsMulti } -> std::convertible_to<bool>;
};

}  // namespace kvr
