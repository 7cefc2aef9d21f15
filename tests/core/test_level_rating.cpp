// The level tool's filter: a candidate is kept only at a level that the generator's ladder
// and the checker's both give it; one the two rate apart is refused, so that Check All
// never moves a shipped record out of its level.
#include <gtest/gtest.h>

#include <string>

#include "checker_fixture.h"
#include "tools/level_rating.h"

namespace {

using kvr::levels::rate;
using kvr::levels::rateByChecker;
using kvr::levels::rateByGenerator;

struct RatingCase {
    const char* what;
    const char* givens;
    int generator, checker, kept;  // kept: what rate gives (0 = refused)
};

const RatingCase kCases[] = {
    // Record 11 of the Kamikaze collection as it shipped before make-levels asked both
    // ladders: the generator's rates it Kamikaze, the checker's Extreme.
    {"rated apart", "6....2.....3..7.59.1.56..84......14.35......6..7.........8.1.7.87.....1....3.....", 6, 7, 0},
    {"Easy alike", "....2....793...........5.96.5.17............4..9.6381..4.7.........3.12..8..1....", 1, 1, 1},
    {"Kamikaze alike", "..9..25.7.3........62......29.74.......5.........39.41......36..4....1..5.14..8..", 6, 6, 6},
    {"Outlaw alike", "1.......2.9...4.5...6...7...5..239......7.........5.4.7.....6...3...9.8...2.....1", 9, 9, 9},
};

kvr::PuzzleRecord recordOf(const char* givens) { return kvrtest::recordOf({givens, {}}); }

TEST(LevelRating, KeepsOnlyWhatBothLaddersRateAlike) {
    for (const RatingCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const kvr::PuzzleRecord r = recordOf(c.givens);
        ASSERT_EQ(rateByGenerator(r), c.generator);
        ASSERT_EQ(rateByChecker(r), c.checker);
        EXPECT_EQ(rate(r), c.kept);
    }
}

// A run that wants some levels only (the generator's candidates once other levels are
// full): a level it does not want gives 0, and one it wants is still refused when the
// ladders differ.
TEST(LevelRating, ARunKeepsOnlyTheLevelsItWants) {
    const kvr::PuzzleRecord apart = recordOf(kCases[0].givens), alike = recordOf(kCases[2].givens);
    const auto kamikazeOnly = [](int level) { return level == 6; };
    EXPECT_EQ(rate(alike, kamikazeOnly), 6);
    EXPECT_EQ(rate(apart, kamikazeOnly), 0);
    EXPECT_EQ(rate(alike, [](int level) { return level != 6; }), 0);
}

}  // namespace
