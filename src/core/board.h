#pragma once
// What every technique may use of a board: the one board contract. The three boards
// (main window, checker, generator) all satisfy it; their documented differences are
// the named behaviour traits and the bodies behind these names. Digits are 1..9 and
// come first, cells 0..80 second, everywhere.
//
//   hasCandidate(d, c)     is d a candidate of c (false for a digit outside 1..9)
//   mask(c)                the candidates of c, bit d-1
//   value(c)               the placed digit of c, 0 = empty
//   isGiven(c)             is c a given of the sudoku being solved
//   removeCandidate(d, c)  the board's remover; true when d was a candidate of c
//                          (main board: in hint mode only reports; otherwise records a
//                          move unless NoUndoMode)
//   placeDigit(d, c)       places d in c: stores the digit, clears c's candidates and d
//                          from c's peers; never recorded
//   placeFound(d, c)       a finder's placement (main board: a recorded move once the
//                          autosolver touched the sudoku, else placeDigit)
//   hintMode()             the main board in HintMode: finders fill the hint record and
//                          change nothing (always false elsewhere)
//   logging()              does a find write its solve-log line now
//   AddText(t)             appends to the board's solve log (nothing without one)
//   raiseLevel(l)          raises the board's rating (LevelReached, CheckRatedLevel; none)
//   EmptyCell()            some empty cell has no candidate left
//   halted()               the generator's halt flag (always false elsewhere)
//   yield()                lets the window breathe during a long search
//   tipRecord()            the record a two-set ALS-XZ find travels through from its search
//                          to its application (main: the hint record; checker: its tip
//                          record; generator: AlsTip)
//   snapshot(), restore(s) the whole candidate and digit state, put back exactly as it
//                          was (main board: the move history too); what bifurcation and
//                          the forcing chains try on trial
//
// Behaviour traits (constants of each board type):
//   kWritesLog               the board has a solve log at all (generator: no)
//   kHasHintMode             the board has HintMode and a hint record (main only)
//   kHiddenSingleNeedsMulti  hidden single leaves one-candidate cells to the naked single
//                            (main, generator)
//   kNakedSingleSkipsPlaced  naked single looks only at cells without a placed digit
//                            (checker)
//   kCountsPlacements        its ladders count the empty cells down; the generator's climb
//                            until the grid is full instead
//   kKeepsSolvedTrial        a successful bifurcation trial keeps the whole solved board
//                            (generator)
//   kYieldsEveryGuess        bifurcation yields before every guess it considers (checker)
//   kBifurcationLogsCurrentAttempt  a failed trial logs "Current Bifurcation attempt failed"
//                            (main), not "Bifurcation failed" (checker)
//   kNamesRowInUniqueRectangle3Log  the unique rectangle type 3 line names the row (checker)
//   kExtendedPairExclusionLevel     the level the extended aligned pair exclusion raises (checker 7, else 6)
//   kExtendedTripleTableYields      the extended aligned triple exclusion yields while building its
//                                   combination table: 0 never (checker), 1 for row triples (main), 2 always
//   kSueDeCoqRowLogClosesNoGroup    the Sue-de-Coq line of the row form closes no digit group
//                            with " ;" (checker)
//   kWXYZWingQuadrupleByQuadruple   WXYZ-Wing tries both hinge forms quadruple by quadruple
//                            (checker), not every four-candidate hinge first
//   kChainSearchYields       the alternating inference chain search yields once per pass
//                            (main, generator; the checker does not)
//   kChainEmptyCellNotGiven  the alternating inference chain search classes a cell as
//                            bi-value or multi-valued only when it holds no digit and is
//                            not a given (main, checker); the generator asks its digit only
#include <concepts>
#include <string_view>

namespace kvr {

struct HintRecord;

template <class B>
concept SolverBoard = requires(B b, const B cb, int d, int c, std::string_view t, const typename B::Snapshot& s) {
    { cb.hasCandidate(d, c) } -> std::convertible_to<bool>;
    { cb.mask(c) } -> std::convertible_to<int>;
    { cb.value(c) } -> std::convertible_to<int>;
    { cb.isGiven(c) } -> std::convertible_to<bool>;
    { b.removeCandidate(d, c) } -> std::convertible_to<bool>;
    { b.placeDigit(d, c) };
    { b.placeFound(d, c) };
    { cb.hintMode() } -> std::convertible_to<bool>;
    { cb.logging() } -> std::convertible_to<bool>;
    { b.AddText(t) };
    { b.raiseLevel(d) };
    { cb.EmptyCell() } -> std::convertible_to<bool>;
    { cb.halted() } -> std::convertible_to<bool>;
    { b.yield() };
    { b.tipRecord() } -> std::same_as<HintRecord&>;
    { cb.snapshot() } -> std::same_as<typename B::Snapshot>;
    { b.restore(s) };
    { B::kWritesLog } -> std::convertible_to<bool>;
    { B::kHasHintMode } -> std::convertible_to<bool>;
    { B::kHiddenSingleNeedsMulti } -> std::convertible_to<bool>;
    { B::kNakedSingleSkipsPlaced } -> std::convertible_to<bool>;
    { B::kCountsPlacements } -> std::convertible_to<bool>;
    { B::kKeepsSolvedTrial } -> std::convertible_to<bool>;
    { B::kYieldsEveryGuess } -> std::convertible_to<bool>;
    { B::kBifurcationLogsCurrentAttempt } -> std::convertible_to<bool>;
    { B::kNamesRowInUniqueRectangle3Log } -> std::convertible_to<bool>;
    { B::kExtendedPairExclusionLevel } -> std::convertible_to<int>;
    { B::kExtendedTripleTableYields } -> std::convertible_to<int>;
    { B::kWXYZWingQuadrupleByQuadruple } -> std::convertible_to<bool>;
    { B::kSueDeCoqRowLogClosesNoGroup } -> std::convertible_to<bool>;
    { B::kChainSearchYields } -> std::convertible_to<bool>;
    { B::kChainEmptyCellNotGiven } -> std::convertible_to<bool>;
};

}  // namespace kvr
