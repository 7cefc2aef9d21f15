// Aligned pair and triple exclusions on all three boards: log lines, removal order,
// levels, the hint record; the extended triple's union table against the tuple
// enumeration, and the whole extended triple finder against a literal one.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "literal_reference.h"
#include "core/geometry.h"
#include "puzzle_files.h"
#include "techniques/exclusions/exclusions.h"
#include "solver/ladder.h"

using namespace kvr;
using kvrtest::cellAt;
using kvrtest::Position;
using kvrtest::ThreeBoards;

namespace {

std::vector<int> list(const std::array<int, HintRecord::kListSize + 1>& l, int n) {
    return std::vector<int>(l.begin() + 1, l.begin() + 1 + n);
}

// A board where every cell shows every digit, except the listed cells ("A1:13 A2:13").
Position withCells(std::string_view cells) {
    Position p = kvrtest::blank();
    std::istringstream in{std::string(cells)};
    for (std::string item; in >> item;) p.only(cellAt(item.substr(0, 2)), item.substr(3));
    return p;
}

enum class Tech { Pair, ExtendedPair, Triple, ExtendedTriple };

template <class B> bool run(B& b, Tech t) {
    switch (t) {
        case Tech::Pair: return AlignedPairExclusion(b);
        case Tech::ExtendedPair: return ExtendedPairExclusion(b);
        case Tech::Triple: return AlignedTripleExclusion(b);
        case Tech::ExtendedTriple: return ExtendedTripleExclusion(b);
    }
    return false;
}

struct ExclusionCase {
    const char* what;
    Tech tech;
    const char* cells;
    std::string log;
    int mainLevel, checkerLevel;
    std::vector<std::pair<int, int>> lost;  // (digit, cell)
    int kind, hintRow, hintCol;             // hintRow/hintCol -1: not written
    std::vector<const char*> listA;
    std::vector<int> listB;
};

class Exclusions : public ::testing::TestWithParam<ExclusionCase> {};

TEST_P(Exclusions, AppliesOnEveryBoardAndRecordsInHintMode) {
    const ExclusionCase& k = GetParam();
    const Position pos = withCells(k.cells);
    ThreeBoards t(pos);
    t.main.LevelReached = 2;
    t.check.CheckRatedLevel = 2;
    EXPECT_TRUE(run(t.main, k.tech));
    EXPECT_TRUE(run(t.check, k.tech));
    EXPECT_TRUE(run(t.gen, k.tech));
    EXPECT_TRUE(t.sameState());
    EXPECT_EQ(t.mainLog.text(), k.log);
    EXPECT_EQ(t.checkLog.text(), k.log);
    EXPECT_EQ(t.main.LevelReached, k.mainLevel);
    EXPECT_EQ(t.check.CheckRatedLevel, k.checkerLevel);
    Position expected = pos;
    for (auto [d, c] : k.lost) expected.without(d, c);
    EXPECT_EQ(kvrtest::masksOf(t.main), expected.masks);
    EXPECT_EQ(t.main.history.StepNumber, int(k.lost.size()));

    SolveLog log;
    MainBoard m;
    m.log = &log;
    kvrtest::load(m, pos);
    m.HintMode = true;
    m.hint.HintRow = 77;
    m.hint.HintCol = 78;
    m.hint.HintCell = 79;
    m.hint.HintNumber = 80;
    EXPECT_TRUE(run(m, k.tech));
    EXPECT_EQ(kvrtest::masksOf(m), pos.masks);
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(m.LevelReached, 0);
    EXPECT_EQ(m.hint.HintTechnique, k.tech == Tech::Pair || k.tech == Tech::ExtendedPair ? 16 : 17);
    EXPECT_EQ(m.hint.HintKind, k.kind);
    EXPECT_EQ(m.hint.HintRow, k.hintRow < 0 ? 77 : k.hintRow);
    EXPECT_EQ(m.hint.HintCol, k.hintCol < 0 ? 78 : k.hintCol);
    EXPECT_EQ(m.hint.HintCell, 79);
    EXPECT_EQ(m.hint.HintNumber, 80);
    std::vector<int> a;
    for (const char* n : k.listA) a.push_back(cellAt(n));
    EXPECT_EQ(list(m.hint.HintListA, m.hint.HintCountA), a);
    EXPECT_EQ(list(m.hint.HintListB, m.hint.HintCountB), k.listB);
}

TEST_P(Exclusions, AHigherLevelStays) {
    const ExclusionCase& k = GetParam();
    ThreeBoards t(withCells(k.cells));
    t.main.LevelReached = 8;
    t.check.CheckRatedLevel = 8;
    EXPECT_TRUE(run(t.main, k.tech));
    EXPECT_TRUE(run(t.check, k.tech));
    EXPECT_EQ(t.main.LevelReached, 8);
    EXPECT_EQ(t.check.CheckRatedLevel, 8);
    EXPECT_EQ(t.mainLog.text(), k.log);
}

const char* const kPairLine = "Pair Exclusion: Candidates removed from cell ";
const char* const kExtPairLine = "Extended Aligned Pair Exclusion: Candidates removed from cell ";
const char* const kTripleLine = "Aligned Triple Exclusion: Candidates removed from cell ";
const char* const kExtTripleLine = "Extended Aligned Triple Exclusion: Candidates removed from cell ";

std::string lines(const char* header, std::initializer_list<std::pair<const char*, const char*>> cells) {
    std::string s;
    for (auto [cell, digits] : cells) s += std::string(header) + cell + ": " + digits + "\r\n";
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Exclusions,
    ::testing::Values(
        // A1 {1,2} and B4 {3,4} share no house; their common peers A4 {1,3} and B2 {1,4}
        // strike (1,3) and (1,4), so 1 of A1 has no partner left. Earlier pairs of A1 keep all.
        ExclusionCase{"pair without a shared house", Tech::Pair, "A1:12 B4:34 A4:13 B2:14",
                      lines(kPairLine, {{"A1", "1 "}, {"B4", ""}}), 6, 6, {{1, cellAt("A1")}}, 0, -1, -1,
                      {"A1", "B4", "A4", "B2"}, {1}},
        // A1 and A2 both {1,2} with B1 {1,2} in their box: (1,2) and (2,1) are struck, (1,1)
        // and (2,2) barred by the shared row: both cells lose both digits.
        ExclusionCase{"pair in a row and a box, every combination struck", Tech::Pair, "A1:12 A2:12 B1:12",
                      lines(kPairLine, {{"A1", "1 2 "}, {"A2", "1 2 "}}), 6, 6,
                      {{1, 0}, {1, 1}, {2, 0}, {2, 1}}, 1, 0, 0, {"A1", "A2", "B1"}, {1, -1, 2, -2}},
        // E5 holds only 5 and D5, in its column and box, is the first cell seeing it that holds
        // 5 (A5, B5, C5 and D4 do not): (5,5) is barred, 5 goes from D5; E5's line is empty.
        ExclusionCase{"pair in a column and a box, a single candidate", Tech::Pair,
                      "E5:5 A5:12346789 B5:12346789 C5:12346789 D4:12346789",
                      lines(kPairLine, {{"D5", "5 "}, {"E5", ""}}), 6, 6, {{5, cellAt("D5")}}, 2, 30, 4,
                      {"D5", "E5"}, {5}},
        // A1 {1,3} and A2 {1,3} in one row segment: A4 {1,2} with A5 {1,2,3} leave no two
        // different digits of 1, 2, 3; both cells lose both digits (a board without solution).
        ExclusionCase{"extended pair, two cells with three digits", Tech::ExtendedPair, "A1:13 A2:13 A4:12 A5:123",
                      lines(kExtPairLine, {{"A1", "1 3 "}, {"A2", "1 3 "}}), 6, 7,
                      {{1, 0}, {1, 1}, {3, 0}, {3, 1}}, 3, 0, 0, {"A1", "A2", "A4", "A5"}, {1, -1, 3, -3}},
        // Row pairs come first: J1 holding only 5 takes 5 from J2, although the column pair
        // (A1 {1,2}, B1 {1,3}) would lose every digit to D1 and E1 {1,2,3} in its column.
        ExclusionCase{"extended pair, the last row before the first column", Tech::ExtendedPair,
                      "A1:12 B1:13 D1:123 E1:123 J1:5", lines(kExtPairLine, {{"J1", ""}, {"J2", "5 "}}), 6, 7,
                      {{5, cellAt("J2")}}, 3, 8, 0, {"J1", "J2"}, {-5}},
        // Column segment D5 E5 F5 (rows 3..5 of column 5): the pair (D5, E5).
        // Column segment D5 E5 F5: J5 {1,2} leaves D5 only 3 beside E5 {1,2}; no row pair
        // loses anything first.
        ExclusionCase{"extended pair in a column", Tech::ExtendedPair, "D5:123 E5:12 J5:12",
                      lines(kExtPairLine, {{"D5", "1 2 "}, {"E5", ""}}), 6, 7,
                      {{1, cellAt("D5")}, {2, cellAt("D5")}}, 4, 1, 4, {"D5", "E5", "J5"}, {1, 2}},
        // S1 {1,2}, S2 {1,2,3}, S3 {3,4}, line peer {1,3}: only (1,2,4), (2,1,4), (2,3,4) stay.
        ExclusionCase{"triple, one line peer", Tech::Triple, "A1:12 A2:123 A3:34 A5:13",
                      lines(kTripleLine, {{"A1", ""}, {"A2", ""}, {"A3", "3 "}}), 7, 7, {{3, 2}}, 1, 0, 0,
                      {"A1", "A2", "A3", "A5"}, {103}},
        // S1, S2 {1,2,5}, S3 {1,2,3,5}, peers {1,2} (line) and {2,5} (box): (1,5,3), (5,1,3) stay.
        ExclusionCase{"triple, digit by digit", Tech::Triple, "A1:125 A2:125 A3:1235 A5:12 B1:25",
                      lines(kTripleLine, {{"A1", "2 "}, {"A2", "2 "}, {"A3", "1 2 5 "}}), 7, 7,
                      {{1, 2}, {2, 0}, {2, 1}, {2, 2}, {5, 2}}, 1, 0, 0, {"A1", "A2", "A3", "A5", "B1"},
                      {101, 2, 12, 102, 105}},
        // Column triple A3 B3 C3: the column peer G3 {1,2} leaves (1,4,3) and (4,2,3); no
        // row triple loses anything first.
        ExclusionCase{"column triple", Tech::Triple, "A3:14 B3:24 C3:123 G3:12",
                      lines(kTripleLine, {{"A3", ""}, {"B3", ""}, {"C3", "1 2 "}}), 7, 7,
                      {{1, 20}, {2, 20}}, 2, 0, 2, {"A3", "B3", "C3", "G3"}, {101, 102}},
        // S1 {1,2}, S2 {3,4}, S3 {4,6}, line peers {1,2,3,4} twice and {1,2,3}: the union of
        // four digits strikes (1,3,4) and (2,3,4); 4 goes from S3.
        ExclusionCase{"extended triple", Tech::ExtendedTriple, "A1:12 A2:34 A3:46 A4:1234 A5:1234 A6:123",
                      lines(kExtTripleLine, {{"A1", ""}, {"A2", ""}, {"A3", "4 "}}), 8, 8, {{4, 2}}, 3, 0, 0,
                      {"A1", "A2", "A3", "A6", "A4", "A5"}, {104}}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(Exclusions, TheExtendedTripleFindsWhatThePlainOneCannot) {
    ThreeBoards t(withCells("A1:12 A2:34 A3:46 A4:1234 A5:1234 A6:123"));
    // The plain search passes the first triple of row A and acts on the next one.
    EXPECT_TRUE(AlignedTripleExclusion(t.main));
    EXPECT_TRUE(t.main.hasCandidate(4, cellAt("A3")));
    EXPECT_EQ(t.mainLog.text().rfind(std::string(kTripleLine) + "A4: ", 0), 0u);
}

TEST(Exclusions, FilledCellsAreNeverExamined) {
    Position p = withCells("A2:123 A3:34 A5:13");
    p.values[0] = 7;
    p.masks[0] = 0;
    ThreeBoards t(p);
    EXPECT_FALSE(AlignedTripleExclusion(t.main));
    EXPECT_FALSE(ExtendedTripleExclusion(t.check));
    EXPECT_EQ(t.mainLog.text(), "");
}

TEST(Exclusions, ACellSeeingOnlyPartOfATripleStrikesNothing) {
    // The first worked triple with its line peer {1,3} moved to D1, under A1 only: no
    // triple loses anything, on any board, plain or extended.
    ThreeBoards t(withCells("A1:12 A2:123 A3:34 D1:13"));
    EXPECT_FALSE(AlignedTripleExclusion(t.main));
    EXPECT_FALSE(AlignedTripleExclusion(t.check));
    EXPECT_FALSE(AlignedTripleExclusion(t.gen));
    EXPECT_FALSE(ExtendedTripleExclusion(t.main));
    EXPECT_FALSE(ExtendedTripleExclusion(t.check));
    EXPECT_FALSE(ExtendedTripleExclusion(t.gen));
    EXPECT_EQ(t.mainLog.text(), "");
    EXPECT_EQ(t.checkLog.text(), "");
    EXPECT_EQ(kvrtest::masksOf(t.gen), withCells("A1:12 A2:123 A3:34 D1:13").masks);
}

TEST(Exclusions, AFindThatEmptiesThreeCellsKeepsAllItsRemovals) {
    // Three cells {1,2,3,4} beside line peers {1,2} and {3,4}: every three different
    // digits of 1..4 hold one of the two, so every combination goes: twelve removals,
    // more than a list of nine would hold, all in the codes and the log.
    const Position pos = withCells("A1:1234 A2:1234 A3:1234 A4:12 A5:34");
    ThreeBoards t(pos);
    EXPECT_TRUE(AlignedTripleExclusion(t.main));
    EXPECT_TRUE(AlignedTripleExclusion(t.check));
    EXPECT_TRUE(AlignedTripleExclusion(t.gen));
    EXPECT_TRUE(t.sameState());
    EXPECT_EQ(t.mainLog.text(),
              lines(kTripleLine, {{"A1", "1 2 3 4 "}, {"A2", "1 2 3 4 "}, {"A3", "1 2 3 4 "}}));
    EXPECT_EQ(t.checkLog.text(), t.mainLog.text());
    MainBoard m;
    kvrtest::load(m, pos);
    m.HintMode = true;
    EXPECT_TRUE(AlignedTripleExclusion(m));
    EXPECT_EQ(list(m.hint.HintListB, m.hint.HintCountB),
              (std::vector<int>{1, 11, 101, 2, 12, 102, 3, 13, 103, 4, 14, 104}));
}

TEST(Exclusions, APairWithACellWithoutCandidatesEmptiesTheOther) {
    // A2 is empty without candidates: no combination stands, every digit of A1 goes.
    Position pos = kvrtest::blank();
    pos.masks[1] = 0;  // A2: empty, no candidates
    ThreeBoards t(pos);
    EXPECT_TRUE(AlignedPairExclusion(t.main));
    EXPECT_EQ(t.mainLog.text(), lines(kPairLine, {{"A1", "1 2 3 4 5 6 7 8 9 "}, {"A2", ""}}));
    MainBoard m;
    kvrtest::load(m, pos);
    m.HintMode = true;
    EXPECT_TRUE(AlignedPairExclusion(m));
    EXPECT_EQ(list(m.hint.HintListB, m.hint.HintCountB), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(m.hint.HintKind, 1);
    EXPECT_EQ(m.hint.HintRow, 0);
    EXPECT_EQ(m.hint.HintCol, 0);
}

// --- the union table against the tuple enumeration -------------------------------------

// Every k-tuple of digits 1..9 (repetitions allowed, every order) whose power sum is
// the union: whether one exists, and the entries 100 x1 + 10 x2 + x3 the tuples name
// (every three positions of a tuple, in tuple order), as the search defines them.
struct TupleStrikes {
    bool matched = false;
    std::array<bool, 1000> entry{};
};
TupleStrikes enumerateTuples(int unionBits, int k) {
    TupleStrikes r;
    int t[5];
    const int n = k == 4 ? 6561 : 59049;
    for (int i = 0; i < n; ++i) {
        int v = i, sum = 0;
        for (int j = k - 1; j >= 0; --j) {
            t[j] = v % 9 + 1;
            v /= 9;
            sum += 1 << t[j];
        }
        if (sum != unionBits) continue;
        r.matched = true;
        for (int x = 0; x < k; ++x)
            for (int y = x + 1; y < k; ++y)
                for (int z = y + 1; z < k; ++z) r.entry[size_t(100 * t[x] + 10 * t[y] + t[z])] = true;
    }
    return r;
}

// The three-digit sets {a < b < c} the k-tuple test strikes for a union.
std::vector<std::array<int, 3>> enumerateStrikes(int unionBits, int k, bool& matched) {
    const TupleStrikes r = enumerateTuples(unionBits, k);
    matched = r.matched;
    std::vector<std::array<int, 3>> sets;
    for (int a = 1; a <= 9; ++a)
        for (int b = a + 1; b <= 9; ++b)
            for (int c = b + 1; c <= 9; ++c)
                if (r.entry[size_t(100 * a + 10 * b + c)]) sets.push_back({a, b, c});
    return sets;
}

std::vector<std::array<int, 3>> tabled(int unionBits, int k) {
    using namespace exclusion_detail;
    const UnionStrikes& u = strikesOfUnion(unionBits);
    const unsigned long long* s = k == 4 ? u.sets4 : u.sets5;
    std::vector<std::array<int, 3>> sets;
    for (int a = 1; a <= 9; ++a)
        for (int b = a + 1; b <= 9; ++b)
            for (int c = b + 1; c <= 9; ++c) {
                const int i = setIndex(a, b, c);
                if ((s[i / 64] >> (i % 64)) & 1) sets.push_back({a, b, c});
            }
    return sets;
}

int unionOf(std::initializer_list<int> digits) {
    int u = 0;
    for (int d : digits) u |= 1 << d;
    return u;
}

TEST(ExtendedTripleUnions, TableEqualsTheTupleEnumerationForEveryUnion) {
    for (int u = 2; u < 1024; u += 2) {
        for (int k : {4, 5}) {
            bool matched = false;
            const auto expected = enumerateStrikes(u, k, matched);
            const auto& entry = exclusion_detail::strikesOfUnion(u);
            ASSERT_EQ(k == 4 ? entry.match4 : entry.match5, matched) << u << " " << k;
            ASSERT_EQ(tabled(u, k), expected) << u << " " << k;
        }
    }
}

TEST(ExtendedTripleUnions, CarriedTuplesStrikeSetsOutsideTheUnion) {
    using S = std::vector<std::array<int, 3>>;
    // {4, 5, 8}: four-digit sums {3,5,8}, {4,5,7}; five-digit sums ten sets.
    EXPECT_EQ(tabled(unionOf({4, 5, 8}), 4), (S{{3, 5, 8}, {4, 5, 7}}));
    EXPECT_EQ(tabled(unionOf({4, 5, 8}), 5), (S{{2, 3, 5}, {2, 3, 8}, {2, 5, 8}, {3, 4, 8}, {3, 5, 7}, {3, 5, 8},
                                                {4, 5, 6}, {4, 5, 7}, {4, 6, 7}, {5, 6, 7}}));
    // {2, 3, 5, 6}: the five-digit test adds six sets to U's own four.
    EXPECT_EQ(tabled(unionOf({2, 3, 5, 6}), 5), (S{{1, 3, 5}, {1, 3, 6}, {1, 5, 6}, {2, 3, 4}, {2, 3, 5}, {2, 3, 6},
                                                   {2, 4, 6}, {2, 5, 6}, {3, 4, 6}, {3, 5, 6}}));
    // {2, 6, 7, 9}: four-digit: U's own four sets; five-digit: nine carried sets besides.
    EXPECT_EQ(tabled(unionOf({2, 6, 7, 9}), 4), (S{{2, 6, 7}, {2, 6, 9}, {2, 7, 9}, {6, 7, 9}}));
    EXPECT_EQ(tabled(unionOf({2, 6, 7, 9}), 5),
              (S{{1, 6, 7}, {1, 6, 9}, {1, 7, 9}, {2, 5, 7}, {2, 5, 9}, {2, 6, 7}, {2, 6, 8}, {2, 6, 9}, {2, 7, 8},
                 {2, 7, 9}, {5, 7, 9}, {6, 7, 8}, {6, 7, 9}}));
    // Three digits make no four-digit union of their own but carry: {1, 3, 4}.
    const S four = tabled(unionOf({1, 3, 4}), 4);
    EXPECT_EQ(std::count(four.begin(), four.end(), std::array<int, 3>{1, 3, 4}), 0);
    EXPECT_EQ(std::count(four.begin(), four.end(), std::array<int, 3>{1, 2, 4}), 1);
    // Six digits: nothing.
    EXPECT_FALSE(exclusion_detail::strikesOfUnion(unionOf({1, 2, 3, 4, 5, 6})).match4);
    EXPECT_FALSE(exclusion_detail::strikesOfUnion(unionOf({1, 2, 3, 4, 5, 6})).match5);
}

// --- the whole finder against a literal one --------------------------------------------

struct LiteralResult {
    bool found = false;
    int kind = 0, row = 0, col = 0;
    std::vector<int> cells, codes;
    bool operator==(const LiteralResult&) const = default;
};

// The extended triple exclusion step by step as defined: ordered groups of three cells,
// every tuple of four and five digits (the tuple loop's outcome per union is the same
// for every group, so it is run once per union and replayed).
class LiteralExtendedTriple {
public:
    LiteralResult run(const std::array<uint16_t, 81>& masks, const std::array<uint8_t, 81>& values) {
        std::array<int, 81> set{}, count{};
        for (int c = 0; c < 81; ++c) {
            set[size_t(c)] = (masks[size_t(c)] & 511) << 1;
            count[size_t(c)] = std::popcount(unsigned(set[size_t(c)]));
        }
        for (int phase = 0; phase < 2; ++phase)
            for (int o = 0; o < 9; ++o)
                for (int b = 0; b < 3; ++b) {
                    int t[3];
                    for (int k = 0; k < 3; ++k) t[k] = phase == 0 ? 9 * o + 3 * b + k : 27 * b + o + 9 * k;
                    if (values[size_t(t[0])] || values[size_t(t[1])] || values[size_t(t[2])]) continue;
                    LiteralResult r;
                    r.cells = {t[0], t[1], t[2]};
                    bool table[10][10][10];
                    for (int x1 = 1; x1 <= 9; ++x1)
                        for (int x2 = 1; x2 <= 9; ++x2)
                            for (int x3 = 1; x3 <= 9; ++x3)
                                table[x1][x2][x3] = (set[size_t(t[0])] >> x1 & 1) && (set[size_t(t[1])] >> x2 & 1) &&
                                                    (set[size_t(t[2])] >> x3 & 1) && x1 != x2 && x1 != x3 && x2 != x3;
                    std::vector<int> line, box;
                    const int first = phase == 0 ? 27 * (o / 3) + 3 * b : 27 * b + 3 * (o / 3);
                    for (int z = 0; z < 9; ++z) line.push_back(phase == 0 ? 9 * o + z : o + 9 * z);
                    for (int i = 0; i < 3; ++i)
                        for (int j = 0; j < 3; ++j) box.push_back(first + 9 * i + j);
                    auto outside = [&](int c) { return c != t[0] && c != t[1] && c != t[2]; };
                    auto add = [&](int c) {
                        if (std::find(r.cells.begin(), r.cells.end(), c) == r.cells.end()) r.cells.push_back(c);
                    };
                    for (const auto* group : {&line, &box})
                        for (int p : *group) {
                            if (!outside(p) || (count[size_t(p)] != 2 && count[size_t(p)] != 3)) continue;
                            add(p);
                            const int m = set[size_t(p)];
                            for (int x1 = 1; x1 <= 9; ++x1)
                                for (int x2 = 1; x2 <= 9; ++x2)
                                    for (int x3 = 1; x3 <= 9; ++x3)
                                        if (m == (1 << x1) + (1 << x2) || m == (1 << x1) + (1 << x3) ||
                                            m == (1 << x2) + (1 << x3) || m == (1 << x1) + (1 << x2) + (1 << x3))
                                            table[x1][x2][x3] = false;
                        }
                    for (const auto* group : {&line, &box})
                        for (int p1 : *group)
                            for (int p2 : *group)
                                for (int p3 : *group) {
                                    if (!outside(p1) || !outside(p2) || !outside(p3)) continue;
                                    if (p1 == p2 || p1 == p3 || p2 == p3) continue;
                                    bool ok = true;
                                    for (int p : {p1, p2, p3}) ok = ok && count[size_t(p)] >= 2 && count[size_t(p)] <= 5;
                                    if (!ok) continue;
                                    const int u = set[size_t(p1)] | set[size_t(p2)] | set[size_t(p3)];
                                    for (int k : {4, 5}) {
                                        const Tuples& tu = tuples(u, k);
                                        if (!tu.matched) continue;
                                        for (int p : {p1, p2, p3})
                                            if (count[size_t(p)] == k) add(p);
                                        for (int e : tu.struck) table[e / 100][e / 10 % 10][e % 10] = false;
                                    }
                                }
                    int kept[3] = {0, 0, 0};
                    for (int x1 = 1; x1 <= 9; ++x1)
                        for (int x2 = 1; x2 <= 9; ++x2)
                            for (int x3 = 1; x3 <= 9; ++x3)
                                if (table[x1][x2][x3]) {
                                    kept[0] |= 1 << x1;
                                    kept[1] |= 1 << x2;
                                    kept[2] |= 1 << x3;
                                }
                    for (int d = 1; d <= 9; ++d)
                        for (int k = 0; k < 3; ++k)
                            if ((set[size_t(t[k])] >> d & 1) && !(kept[k] >> d & 1))
                                r.codes.push_back((k == 0 ? 0 : k == 1 ? 10 : 100) + d);
                    if (r.codes.empty()) continue;
                    r.found = true;
                    r.kind = phase == 0 ? 3 : 4;
                    r.row = phase == 0 ? o : b;
                    r.col = phase == 0 ? b : o;
                    return r;
                }
        return {};
    }

private:
    struct Tuples {
        bool matched = false;
        std::vector<int> struck;  // entries 100 x1 + 10 x2 + x3 the tuples name
    };
    const Tuples& tuples(int u, int k) {
        auto [it, fresh] = memo_.try_emplace(u * 10 + k);
        if (!fresh) return it->second;
        const TupleStrikes r = enumerateTuples(u, k);
        it->second.matched = r.matched;
        for (int e = 0; e < 1000; ++e)
            if (r.entry[size_t(e)]) it->second.struck.push_back(e);
        return it->second;
    }
    std::map<int, Tuples> memo_;
};

LiteralResult production(const std::array<uint16_t, 81>& masks, const std::array<uint8_t, 81>& values) {
    MainBoard m;
    m.CandidateMask = masks;
    m.CellValues = values;
    m.HintMode = true;
    LiteralResult r;
    r.found = ExtendedTripleExclusion(m);
    if (!r.found) return r;
    r.kind = m.hint.HintKind;
    r.row = m.hint.HintRow;
    r.col = m.hint.HintCol;
    r.cells = list(m.hint.HintListA, m.hint.HintCountA);
    r.codes = list(m.hint.HintListB, m.hint.HintCountB);
    return r;
}

TEST(ExtendedTripleEquivalence, SameFindAsTheLiteralSearchOnManyPositions) {
    LiteralExtendedTriple literal;
    int positions = 0, finds = 0;
    auto compare = [&](const std::array<uint16_t, 81>& masks, const std::array<uint8_t, 81>& values) {
        const LiteralResult want = literal.run(masks, values);
        const LiteralResult got = production(masks, values);
        ++positions;
        finds += want.found;
        return want == got;
    };
    // Positions met while solving hard sudokus with every step below the extended triple.
    const auto puzzles = kvrtest::readPuzzles("hard-300.txt");
    for (size_t i = 0; i < puzzles.size() && i < 60; ++i) {
        ThreeBoards t(Position::fromGivens(puzzles[i].puzzle));
        for (int pass = 0; pass < 200; ++pass) {
            ASSERT_TRUE(compare(t.main.CandidateMask, t.main.CellValues)) << puzzles[i].puzzle << " pass " << pass;
            bool any = false;
            for (const auto& s : LogicSteps<MainBoard>()) {
                if (s.index >= 37) break;
                if (s.fn(t.main).found) {
                    any = true;
                    break;
                }
            }
            if (!any) break;
        }
    }
    // Random positions of cells with two to six candidates: many groups, many carried unions.
    std::mt19937 rng(12);
    for (int n = 0; n < 300; ++n) {
        std::array<uint16_t, 81> masks{};
        std::array<uint8_t, 81> values{};
        for (int c = 0; c < 81; ++c) {
            if (rng() % 8 == 0) {
                values[size_t(c)] = uint8_t(1 + rng() % 9);
                continue;
            }
            const int want = 2 + int(rng() % 5);
            while (std::popcount(unsigned(masks[size_t(c)])) < want) masks[size_t(c)] |= uint16_t(1u << (rng() % 9));
        }
        ASSERT_TRUE(compare(masks, values)) << "random position " << n;
    }
    EXPECT_GT(positions, 400);
    EXPECT_GT(finds, 100);
    RecordProperty("positions", positions);
    RecordProperty("finds", finds);
}

}  // namespace

namespace {

// --- the pair search that passes over pairs without a strike, against the literal one ---

TEST(AlignedPairSearch, PassingOverPairsWithoutAStrikeKeepsTheLiteralFindOnEveryBoard) {
    std::vector<kvrtest::Position> positions =
        kvrtest::hardPositionsReaching(120, int(kvr::TechniqueIndex::AlignedPairExclusion));
    ASSERT_GE(positions.size(), 200u) << positions.size();
    // The ladder never reaches a pair exclusion on these lists; two worked positions do:
    // A1 {1,2} and A2 {1,2,3} in one row, A3 {1,3} and A4 {2,3} strike every 3 of A2; and
    // A1 {1,2} with B4 {1,2,3} in no common house, A5 {1,3} and B2 {2,3} seeing both.
    Position shared = kvrtest::blank();
    shared.only(cellAt("A1"), "12").only(cellAt("A2"), "123").only(cellAt("A3"), "13").only(cellAt("A4"), "23");
    Position apart = kvrtest::blank();
    apart.only(cellAt("A1"), "12").only(cellAt("B4"), "123").only(cellAt("A5"), "13").only(cellAt("B2"), "23");
    positions.push_back(shared);
    positions.push_back(apart);
    RecordProperty("positions", int(positions.size()));
    const int finds = kvrtest::expectSameFinds(
        positions, [](auto& b) { return kvr::AlignedPairExclusionLiteral(b); },
        [](auto& b) { return kvr::AlignedPairExclusion(b); });
    if (HasFailure()) return;
    EXPECT_GE(finds, 2);
}

}  // namespace

namespace {

// --- the extended pair search that pairs only striking cells, against the literal one ---

TEST(ExtendedPairSearch, PairingOnlyStrikingCellsKeepsTheLiteralFindOnEveryBoard) {
    const std::vector<kvrtest::Position> positions =
        kvrtest::hardPositionsReaching(120, int(kvr::TechniqueIndex::ExtendedAPE));
    ASSERT_GE(positions.size(), 200u) << positions.size();
    RecordProperty("positions", int(positions.size()));
    const int finds = kvrtest::expectSameFinds(
        positions, [](auto& b) { return kvr::ExtendedPairExclusionLiteral(b); },
        [](auto& b) { return kvr::ExtendedPairExclusion(b); });
    if (HasFailure()) return;
    EXPECT_GT(finds, 0);
    EXPECT_LT(finds, int(positions.size()));
}

}  // namespace
