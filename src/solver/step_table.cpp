// The one step table (layout in step_table.h). Adding a technique family is filling in
// its rows here: `.find = finders([](auto& b) { return Finder(b); })` and the writers
// of its hint technique numbers. Everything else (ladders, hint driver, Autosolve,
// explanation dispatch, small hint captions, technique manager, rating of the level
// collections, kvr-bench sound, the soundness harness) reads these rows.
#include "solver/step_table.h"

#include <type_traits>

#include "core/check_board.h"
#include "core/gen_board.h"
#include "core/hint_record.h"
#include "core/main_board.h"
#include "solver/ladder.h"
#include "techniques/als/als_xz.h"
#include "techniques/chains/chains.h"
#include "techniques/colouring/colouring.h"
#include "techniques/exclusions/exclusions.h"
#include "techniques/fish/fish.h"
#include "techniques/intersections/intersections.h"
#include "techniques/medusa/medusa.h"
#include "techniques/patterns/patterns.h"
#include "techniques/singles/singles.h"
#include "techniques/subsets/subsets.h"
#include "techniques/suedecoq/suedecoq.h"
#include "techniques/uniqueness/uniqueness.h"
#include "techniques/wings/wings.h"

namespace kvr {

namespace {

// Counts the cells whose value is 0 by scanning all 81, so each Counted step pays two full scans
// per call; any board with value(int) fits.
template <class B> int emptyCells(const B& b) {
    int n = 0;
    for (int c = 0; c < 81; ++c) n += b.value(c) == 0;
    return n;
}

// One finder (a captureless generic lambda calling the family's template) as a ladder
// step on board B.
template <class F, Places P, class B> Outcome runStep(B& b) {
    // Counted steps measure their placements rather than taking them from the declaration. The
    // empty cells are counted before the finder runs and again after it, and only a find reports
    // the difference. Example: 40 empty before and 37 after a Multi Colors find gives placed 3.
    // The Multi Colors, Nice Loop and AIC rows use this mode.
    if constexpr (P == Places::Counted) {
        const int before = emptyCells(b);
        // F{} default-constructs the lambda type, which C++20 allows only for captureless lambdas,
        // so a finder lambda with captures would not compile here.
        const bool found = F{}(b);
        return {found, found ? before - emptyCells(b) : 0};
    } else {
        // The other two modes take placed from the declaration: One reports 1 per find, as the two
        // single rows do, and None reports 0. The counting ladders subtract this number from their
        // count of empty cells and succeed only when that count reaches 0.
        const bool found = F{}(b);
        return {found, found && P == Places::One ? 1 : 0};
    }
}

// The finder on the three boards.
template <Places P = Places::None, class F> constexpr FinderSet finders(F) {
    // The lambda argument is used only for its type. The three pointers come in MainBoard,
    // CheckBoard, GenBoard order, the same order the Bifurcation row spells out by hand. P
    // defaults to None, so a row that places digits must name One or Counted.
    return {&runStep<F, P, MainBoard>, &runStep<F, P, CheckBoard>, &runStep<F, P, GenBoard>};
}

// Returns the k-th name, counted from 1, or an empty view when k is 0, negative or past the list,
// so an unexpected kind gives an empty name instead of reading out of range. Example: k = 2 in a
// three-name list gives the second name; k = 4 gives empty.
std::string_view pick(int k, std::initializer_list<std::string_view> oneBased) {
    return k >= 1 && k <= int(oneBased.size()) ? *(oneBased.begin() + (k - 1)) : std::string_view{};
}

// Names chosen by the record.
std::string_view subsetName(const HintRecord& h) {
    // A positive HintKind picks the naked names and anything else the hidden ones, with HintCountA
    // minus 1 as the position: HintCountA 2 gives Pair, 3 Triple, 4 Quad and 5 Quint. The hidden
    // list stops at Triple, so a hidden record with HintCountA 4 or more, or any record with
    // HintCountA below 2, gets an empty name.
    if (h.HintKind > 0) return pick(h.HintCountA - 1, {"Naked Pair", "Naked Triple", "Naked Quad", "Naked Quint"});
    return pick(h.HintCountA - 1, {"Hidden Pair", "Hidden Triple"});
}
// HintKind 1, 2 or 3 selects the loop type; any other kind yields an empty name.
std::string_view niceLoopName(const HintRecord& h) {
    return pick(h.HintKind, {"Nice Loop - Alternating X-Cycle", "Nice Loop - Strong Discontinuity",
                             "Nice Loop - Weak Discontinuity"});
}
// HintKind 1..4 are rectangle types 1 to 4 and kind 5 is the hidden one; other kinds yield an
// empty name.
std::string_view uniqueRectangleName(const HintRecord& h) {
    return pick(h.HintKind, {"Unique Rectangle Type 1", "Unique Rectangle Type 2", "Unique Rectangle Type 3",
                             "Unique Rectangle Type 4", "Hidden Unique Rectangle"});
}
// Uses the same HintKind mapping 1..3 as the Nice Loop names with the AIC wording; it is shared by
// the short, medium and long AIC rows.
std::string_view aicName(const HintRecord& h) {
    return pick(h.HintKind, {"AIC - Alternating Cycle", "AIC - Strong Discontinuity", "AIC - Weak Discontinuity"});
}

// clang-format off
constexpr StepRow kSteps[] = {
    // Consistency checks before a hint (not ladder steps).
    {.index = TechniqueIndex::BadSolvedCell,
     .caption = "Bad Solved Cell",
     .penalty = 10},
    {.index = TechniqueIndex::MissingCandidate,
     .caption = "Missing Candidate",
     .penalty = 10},
    {.index = TechniqueIndex::SolvedCellExclusion,
     .caption = "Solved Cell Exclusion",
     .penalty = 10},
    // Singles (techniques/singles).
    {.index = TechniqueIndex::HiddenSingle,
     .caption = "Hidden Single",
     .level = 1,
     .checkerLevel = 1,
     .checkerScan = " - Scanning for Hidden Single",
     .hintScan = "Scanning for Hidden Single - Please be patient",
     .penalty = 10,
     .find = finders<Places::One>([](auto& b) { return HiddenSingle(b); }),
     .hints = {{{HintTech::HiddenSingle, "Hidden single", &explain::writeHiddenSingle}}}},
    {.index = TechniqueIndex::NakedSingle,
     .caption = "Naked Single",
     .level = 1,
     .checkerLevel = 1,
     .checkerScan = " - Scanning for Naked Single",
     .hintScan = "Scanning for Naked Single - Please be patient",
     .penalty = 10,
     .find = finders<Places::One>([](auto& b) { return NakedSingle(b); }),
     .hints = {{{HintTech::NakedSingle, "Naked single", &explain::writeNakedSingle}}}},
    // Intersections (techniques/intersections).
    {.index = TechniqueIndex::PointingPair,
     .caption = "Pointing Pair/Triple",
     .level = 2,
     .checkerLevel = 2,
     .checkerScan = " - Scanning for Pointing Pair",
     .hintScan = "Scanning for Pointing Pair - Please be patient",
     .penalty = 15,
     .find = finders([](auto& b) { return PointingPair(b); }),
     .hints = {{{HintTech::PointingPair, "Pointing Pair", &explain::writePointingPair}}}},
    {.index = TechniqueIndex::BoxLineReduction,
     .caption = "Box-Line Reduction",
     .level = 2,
     .checkerLevel = 2,
     .checkerScan = " - Scanning for Box/Line Reduction",
     .hintScan = "Scanning for Box Line Reduction - Please be patient",
     .penalty = 15,
     .find = finders([](auto& b) { return BoxLine(b); }),
     .hints = {{{HintTech::BoxLineReduction, "Box Line Reduction", &explain::writeBoxLine}}}},
    // Naked and hidden subsets (techniques/subsets): six steps sharing index 7.
    {.index = TechniqueIndex::Subset,
     .sub = 1,
     .caption = "Naked/Hidden Subset",
     .level = 3,
     .checkerLevel = 3,
     .checkerScan = " - Scanning for Naked Pair",
     .hintScan = "Scanning for Naked Pair - Please be patient",
     .penalty = 15,
     .find = finders([](auto& b) { return NakedPair(b); }),
     .hints = {{{HintTech::Subset, "", &explain::writeSubset, &subsetName}}}},
    {.index = TechniqueIndex::Subset,
     .sub = 2,
     .caption = "Naked/Hidden Subset",
     .level = 3,
     .checkerLevel = 3,
     .checkerScan = " - Scanning for Naked Triple",
     .hintScan = "Scanning for Naked Triple - Please be patient",
     .penalty = 20,
     .find = finders([](auto& b) { return NakedTriple(b); }),
     .hints = {{{HintTech::Subset, "", &explain::writeSubset, &subsetName}}}},
    {.index = TechniqueIndex::Subset,
     .sub = 3,
     .caption = "Naked/Hidden Subset",
     .level = 3,
     .checkerLevel = 3,
     .checkerScan = " - Scanning for Hidden Pair",
     .hintScan = "Scanning for Hidden Pair - Please be patient",
     .penalty = 25,
     .find = finders([](auto& b) { return HiddenPair(b); }),
     .hints = {{{HintTech::Subset, "", &explain::writeSubset, &subsetName}}}},
    {.index = TechniqueIndex::Subset,
     .sub = 4,
     .caption = "Naked/Hidden Subset",
     .level = 3,
     .checkerLevel = 3,
     .checkerScan = " - Scanning for Naked Quad",
     .hintScan = "Scanning for Naked Quad - Please be patient",
     .penalty = 30,
     .find = finders([](auto& b) { return NakedQuad(b); }),
     .hints = {{{HintTech::Subset, "", &explain::writeSubset, &subsetName}}}},
    {.index = TechniqueIndex::Subset,
     .sub = 5,
     .caption = "Naked/Hidden Subset",
     .level = 3,
     .checkerLevel = 3,
     .checkerScan = " - Scanning for Hidden Triple",
     .hintScan = "Scanning for Hidden Triple - Please be patient",
     .penalty = 35,
     .find = finders([](auto& b) { return HiddenTriple(b); }),
     .hints = {{{HintTech::Subset, "", &explain::writeSubset, &subsetName}}}},
    {.index = TechniqueIndex::Subset,
     .sub = 6,
     .caption = "Naked/Hidden Subset",
     .level = 3,
     .checkerLevel = 3,
     .checkerScan = " - Scanning for Naked Quint",
     .hintScan = "Scanning for Naked Quint - Please be patient",
     .penalty = 40,
     .find = finders([](auto& b) { return NakedQuint(b); }),
     .hints = {{{HintTech::Subset, "", &explain::writeSubset, &subsetName}}}},
    // Not built yet: their family folders fill in .find and the writers.
    {.index = TechniqueIndex::XWing,
     .caption = "X-Wing",
     .level = 4,
     .checkerLevel = 4,
     .checkerScan = " - Scanning for X-Wing",
     .hintScan = "Scanning for X-Wing - Please be patient",
     .penalty = 40,
     .find = finders([](auto& b) { return XWing(b); }),
     .hints = {{{HintTech::XWing, "X-Wing", &explain::writeXWing}}}},
    {.index = TechniqueIndex::Swordfish,
     .caption = "Swordfish",
     .level = 4,
     .checkerLevel = 4,
     .checkerScan = " - Scanning for Swordfish",
     .hintScan = "Scanning for Swordfish - Please be patient",
     .penalty = 45,
     .find = finders([](auto& b) { return SwordFish(b); }),
     .hints = {{{HintTech::Swordfish, "Swordfish", &explain::writeSwordfish}}}},
    {.index = TechniqueIndex::MultiValueXWing,
     .caption = "Multi-value X-Wing",
     .level = 4,
     .checkerLevel = 4,
     .checkerScan = " - Scanning for Multi-value X-Wing",
     .hintScan = "Scanning for Multi-value X-Wing - Please be patient",
     .penalty = 50,
     .find = finders([](auto& b) { return MultiXWing(b); }),
     .hints = {{{HintTech::MultiValueXWing, "Multi-value X-Wing", &explain::writeMultiValueXWing}}}},
    {.index = TechniqueIndex::EmptyRectangle,
     .caption = "Empty Rectangle",
     .level = 4,
     .checkerLevel = 4,
     .checkerScan = " - Scanning for Empty Rectangle",
     .hintScan = "Scanning for Empty Rectangle - Please be patient",
     .penalty = 55,
     .find = finders([](auto& b) { return EmptyRectangle(b); }),
     .hints = {{{HintTech::EmptyRectangle, "Empty Rectangle", &explain::writeEmptyRectangle}}}},
    {.index = TechniqueIndex::XYWing,
     .caption = "XY-Wing",
     .level = 5,
     .checkerLevel = 5,
     .checkerScan = " - Scanning for XY-Wing",
     .hintScan = "Scanning for XY-Wing - Please be patient",
     .penalty = 55,
     .find = finders([](auto& b) { return XYWing(b); }),
     .hints = {{{HintTech::XYWing, "XY-Wing", &explain::writeXYWing}}}},
    {.index = TechniqueIndex::TwoStringKite,
     .caption = "Two-String Kite",
     .level = 5,
     .checkerLevel = 5,
     .checkerScan = " - Scanning for Two String Kite",
     .hintScan = "Scanning for Two-String Kite - Please be patient",
     .penalty = 55,
     .find = finders([](auto& b) { return TwoStringKite(b); }),
     .hints = {{{HintTech::TwoStringKite, "Two-String Kite", &explain::writeTwoStringKite}}}},
    {.index = TechniqueIndex::Skyscraper,
     .caption = "Skyscraper",
     .level = 5,
     .checkerLevel = 5,
     .checkerScan = " - Scanning for Skyscraper",
     .hintScan = "Scanning for Skyscraper - Please be patient",
     .penalty = 55,
     .find = finders([](auto& b) { return Skyscraper(b); }),
     .hints = {{{HintTech::Skyscraper, "Skyscraper", &explain::writeSkyscraper}}}},
    {.index = TechniqueIndex::XYZWing,
     .caption = "XYZ-Wing",
     .level = 5,
     .checkerLevel = 5,
     .checkerScan = " - Scanning for XYZ-Wing",
     .hintScan = "Scanning for XYZ-Wing - Please be patient",
     .penalty = 60,
     .find = finders([](auto& b) { return XYZWing(b); }),
     .hints = {{{HintTech::XYZWing, "XYZ-Wing", &explain::writeXYZWing}}}},
    {.index = TechniqueIndex::SimpleColors,
     .caption = "Simple Colors",
     .level = 5,
     .checkerLevel = 5,
     .checkerScan = " - Scanning for Simple-Colour",
     .hintScan = "Scanning for Simple Colors - Please be patient",
     .autosolveScan = "Scanning for Simple Coloring - Please be patient",
     .penalty = 65,
     .find = finders([](auto& b) { return SimpleColors(b); }),
     .hints = {{{HintTech::ColorTrap, "Simple Colors (Color Trap)", &explain::writeColourTrap},
                {HintTech::ColorWrap, "Simple Colors (Color Wrap)", &explain::writeColourWrap}}}},
    {.index = TechniqueIndex::Jellyfish,
     .caption = "Jellyfish",
     .level = 6,
     .checkerLevel = 6,
     .checkerScan = " - Scanning for Jellyfish",
     .hintScan = "Scanning for Jellyfish - Please be patient",
     .penalty = 65,
     .find = finders([](auto& b) { return JellyFish(b); }),
     .hints = {{{HintTech::Jellyfish, "Jellyfish", &explain::writeJellyfish}}}},
    {.index = TechniqueIndex::WXYZWing,
     .caption = "WXYZ-Wing",
     .level = 6,
     .checkerLevel = 6,
     .checkerScan = " - Scanning for WXYZ-Wing",
     .hintScan = "Scanning for WXYZ-Wing - Please be patient",
     .penalty = 65,
     .find = finders([](auto& b) { return WXYZWing(b); }),
     .hints = {{{HintTech::WXYZWing, "WXYZ-Wing", &explain::writeWXYZWing}}}},
    {.index = TechniqueIndex::MultiColors,
     .caption = "Multi Colors",
     .level = 6,
     .checkerLevel = 6,
     .checkerScan = " - Scanning for Multi-Colour",
     .hintScan = "Scanning for MultiColor - Please be patient",
     .autosolveScan = "Scanning for Multi Coloring - Please be patient",
     .penalty = 70,
     .find = finders<Places::Counted>([](auto& b) { return MultiColors(b) >= 0; }),
     .hints = {{{HintTech::MultiColoring1, "Multi Coloring Type 1", &explain::writeMultiColourContradiction},
                {HintTech::MultiColoring2, "Multi Coloring Type 2", &explain::writeMultiColourType2}}}},
    {.index = TechniqueIndex::FinnedXWing,
     .caption = "Finned X-Wing",
     .level = 6,
     .checkerLevel = 6,
     .checkerScan = " - Scanning for Finned X-Wing",
     .hintScan = "Scanning for Finned X-Wing - Please be patient",
     .penalty = 70,
     .find = finders([](auto& b) { return FinnedXWing(b); }),
     .hints = {{{HintTech::FinnedXWing, "Finned X-Wing", &explain::writeFinnedXWing}}}},
    {.index = TechniqueIndex::Medusa3D,
     .caption = "3D Medusa",
     .level = 6,
     .checkerLevel = 6,
     .checkerScan = " - Scanning for 3D Medusa",
     .hintScan = "Scanning for 3D Medusa - Please be patient",
     .penalty = 80,
     .find = finders([](auto& b) { return Medusa(b); }),
     .hints = {{{HintTech::Medusa3D, "3D Medusa", &explain::writeMedusa}}}},
    {.index = TechniqueIndex::SueDeCoq,
     .caption = "Sue-de-Coq",
     .level = 6,
     .checkerLevel = 6,
     .checkerScan = " - Scanning for Sue-De-Coq",
     .hintScan = "Scanning for Sue-De-Coq - Please be patient",
     .penalty = 80,
     .find = finders([](auto& b) { return SueDeCoq(b); }),
     .hints = {{{HintTech::SueDeCoq, "Sue-De-Coq", &explain::writeSueDeCoq}}}},
    {.index = TechniqueIndex::AlignedPairExclusion,
     .caption = "Aligned Pair Exclusion",
     .level = 6,
     .checkerLevel = 6,
     .checkerScan = " - Scanning for (Aligned) Pair Exclusion",
     .hintScan = "Scanning for (Aligned) Pair Exclusion - Please be patient",
     .penalty = 80,
     .find = finders([](auto& b) { return AlignedPairExclusion(b); }),
     .hints = {{{HintTech::AlignedPairExclusion, "Aligned Pair Exclusion", &explain::writePairExclusion}}}},
    {.index = TechniqueIndex::UniqueRectangle,
     .caption = "Unique Rectangle",
     .level = 6,
     .checkerLevel = 6,
     .checkerScan = " - Scanning for Unique Rectangle",
     .hintScan = "Scanning for Unique Rectangle - Please be patient",
     .penalty = 80,
     .find = finders([](auto& b) { return UniqueRectangle(b); }),
     .hints = {{{HintTech::UniqueRectangle, "", &explain::writeUniqueRectangle, &uniqueRectangleName}}}},
    {.index = TechniqueIndex::AvoidableRectangle,
     .caption = "Avoidable Rectangle",
     .level = 6,
     .checkerLevel = 6,
     .checkerScan = " - Scanning for Avoidable Rectangle",
     .hintScan = "Scanning for Avoidable Rectangle - Please be patient",
     .penalty = 80,
     .find = finders([](auto& b) { return AvoidableRectangle(b); }),
     .hints = {{{HintTech::AvoidableRectangle, "Avoidable Rectangle", &explain::writeAvoidableRectangle}}}},
    {.index = TechniqueIndex::ExtendedAPE,
     .caption = "Extended APE",
     .level = 6,
     .checkerLevel = 7,
     .checkerScan = " - Scanning for Extended Aligned Pair Exclusion",
     .hintScan = "Scanning for Extended Aligned Pair Exclusion - Please be patient",
     .penalty = 85,
     .find = finders([](auto& b) { return ExtendedPairExclusion(b); }),
     .hints = {{{HintTech::AlignedPairExclusion, "Aligned Pair Exclusion", &explain::writePairExclusion}}}},
    {.index = TechniqueIndex::BivalueUniversalGrave,
     .caption = "Bivalue Universal Grave +1",
     .level = 6,
     .checkerLevel = 6,
     .checkerScan = " - Scanning for Bivalue Universal Grave",
     .hintScan = "Scanning for Bivalue Universal Grave - Please be patient",
     .penalty = 85,
     .find = finders([](auto& b) { return BivalueUniversalGrave(b); }),
     .hints = {{{HintTech::BivalueUniversalGrave, "Bivalue Universal Grave", &explain::writeBivalueUniversalGrave}}}},
    {.index = TechniqueIndex::ShortNiceLoops,
     .caption = "Short Nice Loops",
     .level = 6,
     .checkerLevel = 6,
     .checkerScan = " - Scanning for Nice Loop",
     .hintScan = "Scanning for Nice Loops - Please be patient",
     .penalty = 90,
     .find = finders<Places::Counted>([](auto& b) { return NiceLoops(b, 6); }),
     .hints = {{{HintTech::NiceLoop, "", &explain::writeNiceLoop, &niceLoopName}}}},
    {.index = TechniqueIndex::ShortAIC,
     .caption = "Short AIC's",
     .level = 6,
     .checkerLevel = 6,
     .checkerScan = " - Scanning for Alternating Inference Chains",
     .hintScan = "Scanning for Alternating Inference Chains - Please be patient",
     .penalty = 95,
     .find = finders<Places::Counted>([](auto& b) { return AIC(b, 10, 6); }),
     .hints = {{{HintTech::AIC, "", &explain::writeAic, &aicName}}}},
    {.index = TechniqueIndex::XYChain,
     .caption = "XY-Chain",
     .level = 7,
     .checkerLevel = 7,
     .checkerScan = " - Scanning for XY-Chain",
     .hintScan = "Scanning for XY-Chain - Please be patient",
     .penalty = 95,
     .find = finders([](auto& b) { return XYChain(b); }),
     .hints = {{{HintTech::XYChain, "XY-Chain", &explain::writeXYChain},
                {HintTech::DoubleImplicationChain, "Double Implication Chain", &explain::writeDoubleImplicationChain}}}},
    {.index = TechniqueIndex::AlignedTripleExclusion,
     .caption = "Aligned Triple Exclusion",
     .level = 7,
     .checkerLevel = 7,
     .checkerScan = " - Scanning for Aligned Triple Exclusion",
     .hintScan = "Scanning for Aligned Triple Exclusion - Please be patient",
     .penalty = 100,
     .find = finders([](auto& b) { return AlignedTripleExclusion(b); }),
     .hints = {{{HintTech::AlignedTripleExclusion, "Aligned Triple Exclusion", &explain::writeTripleExclusion}}}},
    {.index = TechniqueIndex::LongNiceLoops,
     .caption = "Long Nice Loops",
     .level = 7,
     .checkerLevel = 7,
     .checkerScan = " - Scanning for Nice Loop",
     .hintScan = "Scanning for Nice Loops - Please be patient",
     .penalty = 100,
     .find = finders<Places::Counted>([](auto& b) { return NiceLoops(b, 7); }),
     .hints = {{{HintTech::NiceLoop, "", &explain::writeNiceLoop, &niceLoopName}}}},
    {.index = TechniqueIndex::MediumAIC,
     .caption = "Medium AIC's",
     .level = 7,
     .checkerLevel = 7,
     .checkerScan = " - Scanning for Alternating Inference Chains",
     .hintScan = "Scanning for Alternating Inference Chains - Please be patient",
     .penalty = 105,
     .find = finders<Places::Counted>([](auto& b) { return AIC(b, 20, 7); }),
     .hints = {{{HintTech::AIC, "", &explain::writeAic, &aicName}}}},
    {.index = TechniqueIndex::ALSXZ,
     .caption = "ALS - XZ",
     .level = 7,
     .checkerLevel = 7,
     .checkerScan = " - Scanning for ALS-xz",
     .hintScan = "Scanning for ALS-xz - Please be patient",
     .penalty = 110,
     .find = finders([](auto& b) { return AlsXz(b); }),
     .hints = {{{HintTech::BivalueALSXZ, "Bi-Value ALSxz", &explain::writeBiValueAlsXz},
                {HintTech::ALSXZ, "ALSxz", &explain::writeAlsXz}}}},
    {.index = TechniqueIndex::MultiFish,
     .caption = "MultiFish",
     .level = 7,
     .checkerLevel = 7,
     .checkerScan = " - Scanning for MultiFish",
     .hintScan = "Scanning for MultiFish - Please be patient",
     .penalty = 110,
     .find = finders([](auto& b) { return MultiFish(b); }),
     .hints = {{{HintTech::MultiFish, "MultiFish", &explain::writeMultiFish}}}},
    {.index = TechniqueIndex::ForcingChain,
     .caption = "Forcing Chain",
     .level = 7,
     .checkerLevel = 7,
     .checkerScan = " - Scanning for Forcing Chain",
     .hintScan = "Scanning for Forcing Chain - Please be patient",
     .penalty = 110,
     .find = finders([](auto& b) { return Forcing(b); }),
     .hints = {{{HintTech::ForcingChainCell, "Forcing Chain from Cell", &explain::writeForcingFromCell},
                {HintTech::ForcingChainUnit, "Forcing Chain from Unit", &explain::writeForcingFromUnit}}}},
    {.index = TechniqueIndex::ExtendedATE,
     .caption = "Extended ATE",
     .level = 8,
     .checkerLevel = 8,
     .checkerScan = " - Scanning for Extended Aligned Triple Exclusion",
     .hintScan = "Scanning for Extended Aligned Triple Exclusion - Please be patient",
     .penalty = 115,
     .find = finders([](auto& b) { return ExtendedTripleExclusion(b); }),
     .hints = {{{HintTech::AlignedTripleExclusion, "Aligned Triple Exclusion", &explain::writeTripleExclusion}}}},
    {.index = TechniqueIndex::LongAIC,
     .caption = "Long AIC's",
     .level = 8,
     .checkerLevel = 8,
     .checkerScan = " - Scanning for Alternating Inference Chains",
     .hintScan = "Scanning for Alternating Inference Chains - Please be patient",
     .penalty = 115,
     .find = finders<Places::Counted>([](auto& b) { return AIC(b, 30, 8); }),
     .hints = {{{HintTech::AIC, "", &explain::writeAic, &aicName}}}},
    // Bifurcation (solver/bifurcation.h).
    {.index = TechniqueIndex::Bifurcation,
     .caption = "Bifurcation",
     .level = 8,
     .checkerLevel = 8,
     .checkerScan = " - Scanning for Bifurcation",
     .hintScan = "Scanning for Bifurcation - Please be patient",
     .penalty = 120,
     .find = FinderSet{&bifurcationStep<MainBoard>, &bifurcationStep<CheckBoard>, &bifurcationStep<GenBoard>},
     .hints = {{{HintTech::Bifurcation, "Bifurcation", &explain::writeBifurcation}}}},
};
// clang-format on

// --- checks on the table ---------------------------------------------------------

// Rows in index order, each index 0..39 present, index 7 exactly the subset steps 1..6,
// every other row sub 0.
constexpr bool rowsInOrder() {
    // next is the index the coming row must carry, and sub counts the subset rows seen so far.
    // Trace: rows 0..6 raise next to 7. The first index-7 row needs sub 1 and sets next to 8, so
    // the later ones pass through next == 8 with sub > 0 and must carry 2..6 in turn. The X-Wing
    // row at 8 is then accepted only if exactly six subset rows came before it; a skipped sub such
    // as 1 then 3 fails because ++sub gives 2.
    int next = 0, sub = 0;
    for (const StepRow& r : kSteps) {
        const int i = int(r.index);
        if (i == 7 && (next == 7 || (next == 8 && sub > 0))) {
            if (r.sub != ++sub) return false;
            next = 8;
            continue;
        }
        // A missing, repeated or misplaced index fails here, and so does a subset row met after
        // index 8, because next has moved past 8.
        if (i != next || r.sub != 0) return false;
        if (i == 8 && sub != 6) return false;
        ++next;
    }
    // Rejects a table that stops before the last index or has no complete subset block.
    return next == kTechniqueCount && sub == 6;
}
// kSteps is constexpr, so this check runs at compile time: a table that breaks the order fails the
// build. Because of it, techniqueRow and stepRow below can count on one row per index plus the
// six-row subset block.
static_assert(rowsInOrder(), "step rows: one block per technique index 0..39, six subset steps at 7");

// Every hint technique number 1..37 is named by some row; rows naming the same number
// agree on name, writer and variant names.
constexpr bool hintNumbersCovered() {
    // Number 0 is None and is not checked. For each number, the first entry met in table order is
    // the reference, and every later entry with that number must agree with it. The Extended APE
    // row, for example, repeats the Aligned Pair Exclusion entry unchanged and passes, while a
    // changed name or writer there would fail the build. A number that no row names makes the
    // function return false.
    for (int t = 1; t < kHintTechCount; ++t) {
        const HintEntry* first = nullptr;
        for (const StepRow& r : kSteps)
            for (const HintEntry& e : r.hints) {
                if (int(e.number) != t) continue;
                if (!first) {
                    first = &e;
                } else if (e.name != first->name || e.writer != first->writer || e.variantName != first->variantName) {
                    return false;
                }
            }
        if (!first) return false;
    }
    return true;
}
static_assert(hintNumbersCovered(), "step rows: each hint technique number 1..37 once, named alike everywhere");

// The entry of each hint technique number, derived from the rows.
constexpr std::array<const HintEntry*, kHintTechCount> makeHintEntries() {
    // The first row in table order that names a number supplies its entry, and no slot is
    // overwritten. The check above makes later duplicates identical in name, writer and variant
    // names, so the choice changes nothing. Slot 0 stays null because entries numbered None are
    // skipped.
    std::array<const HintEntry*, kHintTechCount> e{};
    for (const StepRow& r : kSteps)
        for (const HintEntry& h : r.hints)
            if (h.number != HintTech::None && !e[size_t(h.number)]) e[size_t(h.number)] = &h;
    return e;
}
// Built at compile time from the constexpr rows, so the pointers refer into kSteps, which lives
// for the whole program. With both static checks passing, every slot from 1 to kHintTechCount - 1
// is non-null.
constexpr std::array<const HintEntry*, kHintTechCount> kHintEntries = makeHintEntries();

// Numbers outside 1..kHintTechCount - 1, None included, give nullptr, which hintWriter and
// hintName turn into no writer and an empty name.
const HintEntry* hintEntry(int number) {
    return number >= 1 && number < kHintTechCount ? kHintEntries[size_t(number)] : nullptr;
}

}  // namespace

// Returns the whole table in index order, the three consistency rows and the Bifurcation row
// included; the ladders filter it through LogicSteps.
std::span<const StepRow> stepRows() { return kSteps; }

// Searches linearly and returns the first row with the index, so index 7 gives the first subset
// row (Naked Pair). An index that no row carries falls back to the Bad Solved Cell row at the
// front, so callers always get a valid reference; climb uses this lookup for the Bifurcation row.
const StepRow& techniqueRow(int index) {
    for (const StepRow& r : kSteps)
        if (int(r.index) == index) return r;
    return kSteps[0];
}

// Only index 7 looks at sub; for every other index sub is ignored. Example: stepRow(7, 3) gives
// the Hidden Pair row and stepRow(8, 5) the X-Wing row, while stepRow(7, 0) and an unknown index
// give nullptr.
const StepRow* stepRow(int index, int sub) {
    for (const StepRow& r : kSteps)
        if (int(r.index) == index && (index != 7 || r.sub == sub)) return &r;
    return nullptr;
}

// Returns the writer of the hint technique number, or nullptr when the number has no entry.
explain::WriterFn hintWriter(int hintTechnique) {
    const HintEntry* e = hintEntry(hintTechnique);
    return e ? e->writer : nullptr;
}

// Entries with a variant-name function leave the fixed name empty and let the record choose: a
// Unique Rectangle hint with HintKind 5 reads "Hidden Unique Rectangle". Other entries return
// their fixed name, and an unknown number returns an empty view.
std::string_view hintName(const HintRecord& hint) {
    const HintEntry* e = hintEntry(hint.HintTechnique);
    if (!e) return {};
    return e->variantName ? e->variantName(hint) : e->name;
}

// Checks the ladder level, not checkerLevel, and only rows for which built() holds, so a level
// whose rows all lack a finder reports false. Example: level 1 is rated through the Hidden Single
// row, and the Extended APE row counts for level 6 although its checker level is 7.
bool levelIsRated(int level) {
    for (const StepRow& r : kSteps)
        if (r.built() && r.level == level) return true;
    return false;
}

}  // namespace kvr
