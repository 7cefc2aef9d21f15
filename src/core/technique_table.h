/*
 * Constant tables describing each solving step. Techniques holds one row per technique index
 * 0..39, with row t carrying index t, its manager caption, rating level, the level the checker's
 * copy raises, the checker's progress suffix, the hint driver's scanning text and the hint
 * penalty. Index 7 has empty texts and a zero penalty because SubsetSteps splits it into six
 * subset steps, each with its own texts and penalty. LevelNames gives a name to each rating level
 * by number. Nothing here holds state; every table is a constexpr array read in place.
 */
#pragma once
// One table of the solving steps: what every ladder, the technique manager, the
// hint texts and the penalties read. A ladder step is a technique index 3..39;
// index 7 (naked/hidden subsets) stands for six steps, in this order:
//   naked 2, naked 3, hidden 2, naked 4, hidden 3, naked 5.
#include <array>
#include <string_view>

namespace kvr {

// Sizes Techniques. With brace initialisation, more rows than this fail to compile while fewer
// leave the trailing rows zero-filled, so a new step needs a new row and a higher count together.
inline constexpr int kTechniqueCount = 40;
// The last row, 39. The technique settings keep this position, like 0..7, fixed in their Order.
inline constexpr int kBifurcationIndex = 39;

// One row of Techniques. In every row, index equals the row's position, so Techniques[t].index ==
// t for t in 0..39.
struct TechniqueInfo {
    int index;
    std::string_view caption;      // technique manager caption
    // 0 for the three checks and 1..8 for ladder steps, never falling from one row to the next;
    // each of 1..8 has an entry in LevelNames.
    int level;                     // rating level (main window, generator rung)
    // The same as level in every row except Extended APE (index 26), where the checker's copy
    // raises 7 instead of 6.
    int checkerLevel;              // level the checker's copy raises
    // Appended after another text, hence the leading " - ". It is empty for indexes 0..2 and 7,
    // which have no scan text of their own here.
    std::string_view checkerScan;  // checker's progress suffix
    std::string_view hintScan;     // hint driver's scanning text
    // 10 for the checks and both singles, then never lower from one row to the next, up to 120 for
    // bifurcation. The exception is index 7, whose 0 defers to the 15..40 of SubsetSteps.
    int penalty;                   // hint penalty in seconds
};

// Indexes 0..2 are the consistency checks before a hint; they are not ladder steps.
inline constexpr std::array<TechniqueInfo, kTechniqueCount> Techniques = {{
    {0, "Bad Solved Cell", 0, 0, "", "", 10},
    {1, "Missing Candidate", 0, 0, "", "", 10},
    {2, "Solved Cell Exclusion", 0, 0, "", "", 10},
    {3, "Hidden Single", 1, 1, " - Scanning for Hidden Single", "Scanning for Hidden Single - Please be patient", 10},
    {4, "Naked Single", 1, 1, " - Scanning for Naked Single", "Scanning for Naked Single - Please be patient", 10},
    {5, "Pointing Pair/Triple", 2, 2, " - Scanning for Pointing Pair", "Scanning for Pointing Pair - Please be patient", 15},
    {6, "Box-Line Reduction", 2, 2, " - Scanning for Box/Line Reduction",
     "Scanning for Box Line Reduction - Please be patient", 15},
    {7, "Naked/Hidden Subset", 3, 3, "", "", 0},  // see SubsetSteps
    {8, "X-Wing", 4, 4, " - Scanning for X-Wing", "Scanning for X-Wing - Please be patient", 40},
    {9, "Swordfish", 4, 4, " - Scanning for Swordfish", "Scanning for Swordfish - Please be patient", 45},
    {10, "Multi-value X-Wing", 4, 4, " - Scanning for Multi-value X-Wing",
     "Scanning for Multi-value X-Wing - Please be patient", 50},
    {11, "Empty Rectangle", 4, 4, " - Scanning for Empty Rectangle", "Scanning for Empty Rectangle - Please be patient",
     55},
    {12, "XY-Wing", 5, 5, " - Scanning for XY-Wing", "Scanning for XY-Wing - Please be patient", 55},
    {13, "Two-String Kite", 5, 5, " - Scanning for Two String Kite", "Scanning for Two-String Kite - Please be patient",
     55},
    {14, "Skyscraper", 5, 5, " - Scanning for Skyscraper", "Scanning for Skyscraper - Please be patient", 55},
    {15, "XYZ-Wing", 5, 5, " - Scanning for XYZ-Wing", "Scanning for XYZ-Wing - Please be patient", 60},
    {16, "Simple Colors", 5, 5, " - Scanning for Simple-Colour", "Scanning for Simple Colors - Please be patient", 65},
    {17, "Jellyfish", 6, 6, " - Scanning for Jellyfish", "Scanning for Jellyfish - Please be patient", 65},
    {18, "WXYZ-Wing", 6, 6, " - Scanning for WXYZ-Wing", "Scanning for WXYZ-Wing - Please be patient", 65},
    {19, "Multi Colors", 6, 6, " - Scanning for Multi-Colour", "Scanning for MultiColor - Please be patient", 70},
    {20, "Finned X-Wing", 6, 6, " - Scanning for Finned X-Wing", "Scanning for Finned X-Wing - Please be patient", 70},
    {21, "3D Medusa", 6, 6, " - Scanning for 3D Medusa", "Scanning for 3D Medusa - Please be patient", 80},
    {22, "Sue-de-Coq", 6, 6, " - Scanning for Sue-De-Coq", "Scanning for Sue-De-Coq - Please be patient", 80},
    {23, "Aligned Pair Exclusion", 6, 6, " - Scanning for (Aligned) Pair Exclusion",
     "Scanning for (Aligned) Pair Exclusion - Please be patient", 80},
    {24, "Unique Rectangle", 6, 6, " - Scanning for Unique Rectangle", "Scanning for Unique Rectangle - Please be patient",
     80},
    {25, "Avoidable Rectangle", 6, 6, " - Scanning for Avoidable Rectangle",
     "Scanning for Avoidable Rectangle - Please be patient", 80},
    {26, "Extended APE", 6, 7, " - Scanning for Extended Aligned Pair Exclusion",
     "Scanning for Extended Aligned Pair Exclusion - Please be patient", 85},
    {27, "Bivalue Universal Grave +1", 6, 6, " - Scanning for Bivalue Universal Grave",
     "Scanning for Bivalue Universal Grave - Please be patient", 85},
    {28, "Short Nice Loops", 6, 6, " - Scanning for Nice Loop", "Scanning for Nice Loops - Please be patient", 90},
    {29, "Short AIC's", 6, 6, " - Scanning for Alternating Inference Chains",
     "Scanning for Alternating Inference Chains - Please be patient", 95},
    {30, "XY-Chain", 7, 7, " - Scanning for XY-Chain", "Scanning for XY-Chain - Please be patient", 95},
    {31, "Aligned Triple Exclusion", 7, 7, " - Scanning for Aligned Triple Exclusion",
     "Scanning for Aligned Triple Exclusion - Please be patient", 100},
    {32, "Long Nice Loops", 7, 7, " - Scanning for Nice Loop", "Scanning for Nice Loops - Please be patient", 100},
    {33, "Medium AIC's", 7, 7, " - Scanning for Alternating Inference Chains",
     "Scanning for Alternating Inference Chains - Please be patient", 105},
    {34, "ALS - XZ", 7, 7, " - Scanning for ALS-xz", "Scanning for ALS-xz - Please be patient", 110},
    {35, "MultiFish", 7, 7, " - Scanning for MultiFish", "Scanning for MultiFish - Please be patient", 110},
    {36, "Forcing Chain", 7, 7, " - Scanning for Forcing Chain", "Scanning for Forcing Chain - Please be patient", 110},
    {37, "Extended ATE", 8, 8, " - Scanning for Extended Aligned Triple Exclusion",
     "Scanning for Extended Aligned Triple Exclusion - Please be patient", 115},
    {38, "Long AIC's", 8, 8, " - Scanning for Alternating Inference Chains",
     "Scanning for Alternating Inference Chains - Please be patient", 115},
    {39, "Bifurcation", 8, 8, " - Scanning for Bifurcation", "Scanning for Bifurcation - Please be patient", 120},
}};

// The six steps of index 7.
struct SubsetStep {
    // True for a naked subset, false for a hidden one; together with size it picks the step.
    bool naked;
    // 2..5 for the naked steps, only 2..3 for the hidden ones.
    int size;
    std::string_view name;         // "Naked Pair", ...
    std::string_view checkerScan;
    std::string_view hintScan;
    // Rises 15, 20, 25, 30, 35, 40 in array order, so the documented step order is also penalty
    // order; the top value, 40, equals X-Wing's.
    int penalty;
};
// An entry's position is its rank among the six steps of index 7, so rows must keep the order
// given at the top of the file.
inline constexpr std::array<SubsetStep, 6> SubsetSteps = {{
    {true, 2, "Naked Pair", " - Scanning for Naked Pair", "Scanning for Naked Pair - Please be patient", 15},
    {true, 3, "Naked Triple", " - Scanning for Naked Triple", "Scanning for Naked Triple - Please be patient", 20},
    {false, 2, "Hidden Pair", " - Scanning for Hidden Pair", "Scanning for Hidden Pair - Please be patient", 25},
    {true, 4, "Naked Quad", " - Scanning for Naked Quad", "Scanning for Naked Quad - Please be patient", 30},
    {false, 3, "Hidden Triple", " - Scanning for Hidden Triple", "Scanning for Hidden Triple - Please be patient", 35},
    {true, 5, "Naked Quint", " - Scanning for Naked Quint", "Scanning for Naked Quint - Please be patient", 40},
}};

// Entry 0 is empty and 1..9 are names. The levels used in Techniques reach only 8, so no row here
// names entry 9.
inline constexpr std::array<std::string_view, 10> LevelNames = {
    "", "Easy", "Medium", "Hard", "Crazy", "Insane", "Kamikaze", "Extreme", "Mayhem", "Outlaw"};

}  // namespace kvr
