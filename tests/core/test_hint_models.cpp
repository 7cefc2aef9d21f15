// The hint's Qt-free parts: the checks before a hint, the hint ladder in hint mode,
// the hint for hidden pencilmarks with its scanners, the small window's captions.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "board_fixture.h"
#include "solver/ladder.h"
#include "core/main_board.h"
#include "hints/model/consistency.h"
#include "hints/model/hint_driver.h"
#include "hints/model/special_hint.h"
#include "puzzle_files.h"

using namespace kvr;
using namespace kvrtest;

namespace {

constexpr HintPalette kPalette = {0x0000A0, 0x0000A1, 0x0000A2, 0x0000A3, 0x0000A4,
                                  0x0000A5, 0x0000A6, 0x0000A7, 0x0000A8};
constexpr LabelBack role(HintRole r) { return {true, kPalette[size_t(r)]}; }

const char* const kEasy = "....13....3.....4.1.2..863.6.....514.5.....7.278.....6.671..2.9.2.....6....82....";
// The two-guess sudoku with one more given: one guess finishes it.
const char* const kOneGuess = ".254.37.........32........4.4.2...7.8...5.........1...5.....9...3.9....7..1..86..";
const char* const kTwoGuesses = ".2.4.37.........32........4.4.2...7.8...5.........1...5.....9...3.9....7..1..86..";

int cellOf(const char* name) { return 9 * std::string("ABCDEFGHJ").find(name[0]) + (name[1] - '1'); }

// Everything a hint must leave as it was.
struct Snapshot {
    std::array<uint16_t, 81> masks;
    std::array<uint8_t, 81> captions, values;
    MoveHistory history;
    std::string log;
    int level;
    explicit Snapshot(const MainBoard& b)
        : masks(b.CandidateMask), captions(b.Caption), values(b.CellValues), history(b.history),
          log(b.log ? b.log->text() : ""), level(b.LevelReached) {}
    bool operator==(const Snapshot&) const = default;
};

// One step of the ladder applied (outside hint mode); false when nothing applies.
bool applyStep(MainBoard& b, const TechniqueSettings& t, bool withBifurcation) {
    return climb<MainBoard>(LadderOrder::Manager, &t, withBifurcation ? &bifurcationStep<MainBoard> : nullptr,
                            [&](const Rung<MainBoard>& r) { return r.fn(b).found; });
}

bool solved(const MainBoard& b) {
    for (uint8_t v : b.CellValues)
        if (!v) return false;
    return true;
}

HighlightState picture(const HighlightList& ops, const MainBoard& b) {
    HighlightState s;
    applyHighlights(s, ops, kPalette, b.CandidateMask);
    return s;
}

}  // namespace

// ------------------------------------------------------------------ consistency checks

TEST(HintChecks, WrongDigitFirstInCellOrderWhateverElseIsWrong) {
    MainBoard b;
    load(b, Position::fromGivens(kEasy));
    std::array<uint8_t, 81> solution{};
    for (int c = 0; c < 81; ++c) solution[size_t(c)] = b.CellValues[size_t(c)];
    // C7 holds 4 where the solution says 9; J9 is wrong too; D2 lost its candidate.
    const int c7 = cellOf("C7"), j9 = cellOf("J9"), d2 = cellOf("D2");
    b.CellValues[size_t(c7)] = 4;
    solution[size_t(c7)] = 9;
    b.CellValues[size_t(j9)] = 1;
    solution[size_t(j9)] = 2;
    solution[size_t(d2)] = 3;
    b.CandidateMask[size_t(d2)] = 0;

    const auto r = CheckBadSolvedCell(b, solution);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text, "Incorrect number (4) at cell C7 - Use [Undo] or [Reset Cell]");
    EXPECT_EQ(r->sound, 8);
    EXPECT_EQ(r->cell, c7);
    EXPECT_TRUE(r->selectsCell);
    EXPECT_EQ(r->ops, (HighlightList{HighlightOp::clearAll(), HighlightOp::cell(c7, HintRole::AttackedCell)}));

    // A solution byte of 0 is never a wrong digit, and givens equal the solution.
    solution[size_t(c7)] = 0;
    solution[size_t(j9)] = 0;
    EXPECT_FALSE(CheckBadSolvedCell(b, solution));
}

TEST(HintChecks, MissingCandidate) {
    MainBoard b;
    load(b, Position::fromGivens(kEasy));
    std::array<uint8_t, 81> solution{};
    const int d2 = cellOf("D2"), h1 = cellOf("H1");
    solution[size_t(d2)] = 3;
    solution[size_t(h1)] = 5;
    b.CandidateMask[size_t(d2)] |= 1 << 2;
    EXPECT_FALSE(CheckMissingCandidate(b, solution)) << "both solution digits shown";

    b.CandidateMask[size_t(h1)] &= uint16_t(~(1 << 4));
    b.CandidateMask[size_t(d2)] = 1 << 6;  // only a wrong candidate left: still "missing"
    const auto r = CheckMissingCandidate(b, solution);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->cell, d2);
    EXPECT_EQ(r->text,
              "The correct number is no longer shown as a possibility at cell D2 - Use [Undo] or [Reset Cell]");
    EXPECT_EQ(r->sound, 8);
    EXPECT_TRUE(r->selectsCell);
    EXPECT_EQ(picture(r->ops, b).cells[size_t(d2)], role(HintRole::AttackedCell));

    solution[size_t(d2)] = 0;  // no solution digit: never reported
    EXPECT_EQ(CheckMissingCandidate(b, solution)->cell, h1);
}

TEST(HintChecks, SolvedCellExclusionMarksThePeersStillShowingTheDigit) {
    // A placed 5 in C7, candidate 5 still shown only in C9.
    MainBoard b;
    for (int c = 0; c < 81; ++c) b.CandidateMask[size_t(c)] = 511 & ~(1 << 4);
    const int c7 = cellOf("C7"), c9 = cellOf("C9");
    b.CellValues[size_t(c7)] = 5;
    b.Caption[size_t(c7)] = 5;
    b.CandidateMask[size_t(c7)] = 0;
    b.CandidateMask[size_t(c9)] = 511;
    EXPECT_TRUE(Exclude(b, 5, c7));

    const auto r = CheckSolvedCellExclusion(b);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->cell, c7);
    EXPECT_EQ(r->sound, 9);
    EXPECT_FALSE(r->selectsCell);
    EXPECT_EQ(r->text,
              "Since number 5 is located at cell C7, this number cannot longer be a candidate in that same row, "
              "column or block");
    const HighlightState s = picture(r->ops, b);
    std::set<int> pattern;
    for (int i = 0; i < 9; ++i) pattern.insert({18 + i, 6 + 9 * i});
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) pattern.insert(6 + 9 * i + j);
    for (int c = 0; c < 81; ++c) {
        SCOPED_TRACE(c);
        if (c == c7)
            EXPECT_EQ(s.cells[size_t(c)], role(HintRole::AttackingCell));
        else if (c == c9)
            EXPECT_EQ(s.cells[size_t(c)], role(HintRole::AttackedCell));
        else if (pattern.count(c))
            EXPECT_EQ(s.cells[size_t(c)], role(HintRole::PatternCell));
        else
            EXPECT_EQ(s.cells[size_t(c)], LabelBack{});
    }
    EXPECT_EQ(s.mark(c7, 5), role(HintRole::AttackingCandidates));
    EXPECT_EQ(s.mark(c9, 5), role(HintRole::AttackedCandidates));
}

TEST(HintChecks, Exclude) {
    MainBoard b;
    const int e5 = cellOf("E5");
    b.CellValues[size_t(e5)] = 7;
    struct Case {
        const char* peer;
        bool excluded;
    };
    for (const Case& k : {Case{"E1", true}, Case{"A5", true}, Case{"F6", true}, Case{"E5", false}, Case{"A1", false}}) {
        SCOPED_TRACE(k.peer);
        b.CandidateMask.fill(0);
        b.CandidateMask[size_t(cellOf(k.peer))] = 1 << 6;
        EXPECT_EQ(Exclude(b, 7, e5), k.excluded);
    }
}

// ------------------------------------------------------------------ the hint ladder

TEST(HintLadder, NeverChangesTheBoardAndChargesEachTechniquesPenalty) {
    // Every position on the way through the shared puzzles: the hint-mode run leaves
    // the board, history, log and level as they were, names the technique its rung
    // stands for, and costs that rung's seconds.
    const std::map<std::pair<int, int>, int> kPenalty = {
        {{3, 0}, 10}, {{4, 0}, 10}, {{5, 0}, 15}, {{6, 0}, 15}, {{7, 1}, 15}, {{7, 2}, 20},
        {{7, 3}, 25}, {{7, 4}, 30}, {{7, 5}, 35}, {{7, 6}, 40}, {{8, 0}, 40}, {{9, 0}, 45},
        {{10, 0}, 50}, {{11, 0}, 55}, {{12, 0}, 55}, {{13, 0}, 55}, {{14, 0}, 55}, {{15, 0}, 60},
        {{16, 0}, 65}, {{17, 0}, 65}, {{18, 0}, 65}, {{19, 0}, 70}, {{20, 0}, 70}, {{21, 0}, 80},
        {{22, 0}, 80}, {{23, 0}, 80}, {{24, 0}, 80}, {{25, 0}, 80}, {{26, 0}, 85}, {{27, 0}, 85},
        {{28, 0}, 90}, {{29, 0}, 95}, {{30, 0}, 95}, {{31, 0}, 100}, {{32, 0}, 100}, {{33, 0}, 105},
        {{34, 0}, 110}, {{35, 0}, 110}, {{36, 0}, 110}, {{37, 0}, 115}, {{38, 0}, 115}, {{39, 0}, 120}};
    // The hint technique numbers a rung's finds may carry (ALS-XZ: bi-value 32 or two sets 33;
    // the forcing chain: from a cell 35 or from a unit 36).
    const std::map<int, std::set<int>> kTechniqueNumber = {
        {3, {2}},   {4, {1}},   {5, {3}},   {6, {4}},   {7, {5}},       {8, {6}},   {9, {7}},       {10, {8}},
        {11, {9}},  {12, {10}}, {13, {25}}, {14, {26}}, {15, {11}},     {16, {12, 21}}, {17, {13}}, {18, {14}},
        {19, {22, 23}}, {20, {15}}, {21, {34}}, {22, {27}}, {23, {16}}, {24, {29}}, {25, {30}}, {26, {16}},
        {27, {24}}, {28, {28}}, {29, {31}}, {30, {18}}, {31, {17}}, {32, {28}}, {33, {31}}, {34, {32, 33}},
        {35, {37}}, {36, {35, 36}}, {37, {17}}, {38, {31}}, {39, {20}}};
    const TechniqueSettings t;
    std::set<std::pair<int, int>> seen;
    auto puzzles = readPuzzles("random-2000.txt");
    puzzles.resize(120);
    puzzles.push_back({kOneGuess, {}});
    for (const auto& p : puzzles) {
        SCOPED_TRACE(p.puzzle);
        SolveLog log;
        MainBoard b;
        b.log = &log;
        b.layOut(parseGrid(p.puzzle));
        b.history.record(-1, 0);  // a move before the hint
        for (int step = 0; step < 200 && !solved(b); ++step) {
            const Snapshot before(b);
            const HintFind f = runHintLadder(b, t);
            EXPECT_FALSE(b.HintMode);
            EXPECT_FALSE(b.NoUndoMode);
            ASSERT_TRUE(Snapshot(b) == before) << "step " << step;
            if (f.found) {
                seen.insert({f.index, f.sub});
                EXPECT_EQ(f.penalty, kPenalty.at({f.index, f.sub}));
                EXPECT_EQ(kTechniqueNumber.at(f.index).count(b.hint.HintTechnique), 1u) << b.hint.HintTechnique;
            }
            // The ladder applied outside hint mode finds exactly when the hint did.
            ASSERT_EQ(applyStep(b, t, true), f.found);
            if (!f.found) break;
        }
    }
    for (auto k : {std::pair{3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 1}, {7, 3}, {8, 0}, {9, 0}, {10, 0}, {11, 0}, {12, 0},
                   {15, 0}, {20, 0}, {34, 0}, {39, 0}})
        EXPECT_TRUE(seen.count(k)) << "no find of index " << k.first << " sub " << k.second;
}

TEST(HintLadder, ScanningTextsFollowTheOpeningOrder) {
    // Givens alone: hidden single first, before the naked single.
    MainBoard b;
    b.layOut(parseGrid(kEasy));
    std::vector<std::string> texts;
    const HintFind f = runHintLadder(b, TechniqueSettings(), [&](std::string_view s) { texts.emplace_back(s); });
    ASSERT_TRUE(f.found);
    EXPECT_EQ(f.index, 3);
    EXPECT_EQ(texts, std::vector<std::string>{"Scanning for Hidden Single - Please be patient"});
}

TEST(HintLadder, SwitchedOffTechniquesAndBifurcation) {
    // Walk the two-guess sudoku as far as logic goes; then only bifurcation could help.
    const TechniqueSettings all;
    MainBoard b;
    b.layOut(parseGrid(kTwoGuesses));
    while (applyStep(b, all, false)) {
    }
    ASSERT_FALSE(solved(b));

    TechniqueSettings off;
    for (int i = 8; i <= 39; ++i) off.OnOff[size_t(i)] = 0;
    std::vector<std::string> texts;
    const Snapshot before(b);
    const HintFind none = runHintLadder(b, off, [&](std::string_view s) { texts.emplace_back(s); });
    EXPECT_FALSE(none.found);
    EXPECT_EQ(texts.size(), 10u) << "the ten opening steps only";
    EXPECT_EQ(texts.back(), "Scanning for Naked Quint - Please be patient");
    EXPECT_TRUE(Snapshot(b) == before);
    EXPECT_FALSE(b.HintMode);
    EXPECT_FALSE(b.NoUndoMode);

    // The one-guess sudoku at the same point: bifurcation finds its guess, in hint mode.
    MainBoard g;
    SolveLog log;
    g.log = &log;
    g.layOut(parseGrid(kOneGuess));
    while (applyStep(g, all, false)) {
    }
    ASSERT_FALSE(solved(g));
    const Snapshot gBefore(g);
    EXPECT_FALSE(runHintLadder(g, off).found);
    off.OnOff[39] = 1;
    texts.clear();
    const HintFind guess = runHintLadder(g, off, [&](std::string_view s) { texts.emplace_back(s); });
    ASSERT_TRUE(guess.found);
    EXPECT_EQ(guess.index, 39);
    EXPECT_EQ(guess.penalty, 120);
    EXPECT_EQ(texts.back(), "Scanning for Bifurcation - Please be patient");
    EXPECT_EQ(g.hint.HintTechnique, 20);
    EXPECT_TRUE(Snapshot(g) == gBefore) << "the trials leave no move, digit, candidate or log line";
    EXPECT_FALSE(g.HintMode);
    EXPECT_FALSE(g.NoUndoMode);
}

TEST(HintLadder, ExplanationOfAFind) {
    // A hidden single in the centre block: E5 is the only place for 6 in box 4.
    MainBoard b;
    b.CandidateMask.fill(511);
    for (int c : {30, 31, 32, 39, 41, 48, 49, 50}) b.CandidateMask[size_t(c)] &= uint16_t(~(1 << 5));
    b.hint.HintTechnique = 2;
    b.hint.HintKind = 3;
    b.hint.HintRow = 4;
    b.hint.HintCol = 4;
    b.hint.HintNumber = 6;
    const auto e = explainHint(b, "Scanning for Hidden Single - Please be patient");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->text, "HIDDEN SINGLE: Since number 6 in the center block appears only at cell E5, it must be there");
    const HighlightState s = picture(e->ops, b);
    EXPECT_EQ(s.cells[40], role(HintRole::BaseCell));
    EXPECT_EQ(s.cells[30], role(HintRole::PatternCell));
    EXPECT_EQ(s.mark(40, 6), role(HintRole::BaseCandidates));

    b.hint.HintTechnique = 38;  // no technique of that number: nothing written
    EXPECT_FALSE(explainHint(b, "x"));
}

TEST(HintLadder, SmallWindowCaptions) {
    struct Case {
        int technique, kind, countA;
        const char* caption;
    };
    const Case cases[] = {
        {1, 0, 0, "Hint - Naked single"},
        {2, 3, 0, "Hint - Hidden single"},
        {5, 1, 2, "Hint - Naked Pair"},
        {5, 2, 5, "Hint - Naked Quint"},
        {5, -1, 2, "Hint - Hidden Pair"},
        {5, -3, 3, "Hint - Hidden Triple"},
        {5, 0, 3, "Hint - Hidden Triple"},
        {5, -2, 4, "Hint - "},
        {5, 1, 6, "Hint - "},
        {6, 0, 0, "Hint - X-Wing"},
        {20, 0, 0, "Hint - Bifurcation"},
        {27, 0, 0, "Hint - Sue-De-Coq"},
        {28, 2, 0, "Hint - Nice Loop - Strong Discontinuity"},
        {28, 4, 0, "Hint - "},
        {29, 5, 0, "Hint - Hidden Unique Rectangle"},
        {31, 1, 0, "Hint - AIC - Alternating Cycle"},
        {37, 0, 0, "Hint - MultiFish"},
        {0, 0, 0, "Hint - "},
        {38, 0, 0, "Hint - "},
    };
    for (const Case& c : cases) {
        HintRecord h;
        h.HintTechnique = c.technique;
        h.HintKind = c.kind;
        h.HintCountA = c.countA;
        EXPECT_EQ(smallHintCaption(h), c.caption) << c.technique << "/" << c.kind << "/" << c.countA;
    }
}

// ------------------------------------------------------------------ the hint for hidden pencilmarks

namespace {

SpecialStore storeOf(std::string_view givens) {
    SpecialStore s;
    buildSpecialStore(s, parseGrid(givens));
    return s;
}
bool has(const SpecialStore& s, int cell, int d) { return s[size_t(cell + 81 * (d - 1))] != 0; }
void clear(SpecialStore& s, int cell, int d) { s[size_t(cell + 81 * (d - 1))] = 0; }
void keepOnly(SpecialStore& s, int cell, std::initializer_list<int> digits) {
    for (int d = 1; d <= 9; ++d) clear(s, cell, d);
    for (int d : digits) s[size_t(cell + 81 * (d - 1))] = -1;
}
int count(const SpecialStore& s) {
    int n = 0;
    for (int16_t e : s) n += e != 0;
    return n;
}

}  // namespace

TEST(SpecialHint, StoreFromTheDigitsAlone) {
    const SpecialStore s = storeOf("5");
    for (int d = 1; d <= 9; ++d) EXPECT_FALSE(has(s, 0, d));
    EXPECT_FALSE(has(s, 8, 5));
    EXPECT_FALSE(has(s, 72, 5));
    EXPECT_FALSE(has(s, 20, 5));
    EXPECT_TRUE(has(s, 21, 5));
    EXPECT_TRUE(has(s, 8, 4));
    EXPECT_EQ(count(s), 81 * 9 - 9 - 20);
}

TEST(SpecialHint, SinglesScanOrder) {
    // Row A holds 1..7 in A1..A7: A8 and A9 keep {8, 9} and every other digit of the
    // row is placed. Nothing is single in row A; the first hidden single comes from
    // a row, before any column or box.
    SpecialStore s = storeOf("1234567..");
    HintRecord h;
    h.HintRow = 77;
    EXPECT_FALSE(SpNakedSingle(s, parseGrid("1234567.."), h));
    // Take 8 from A9: A9 is then a naked single 9 and A8 the hidden single 8 of row A.
    clear(s, 8, 8);
    ASSERT_TRUE(SpHiddenSingle(s, h));
    EXPECT_EQ(h.HintCell, 7);
    EXPECT_EQ(h.HintNumber, 8) << "the smaller digit of the unit";
    EXPECT_EQ(h.HintRow, 77) << "only HintCell and HintNumber are written";
    ASSERT_TRUE(SpNakedSingle(s, parseGrid("1234567.."), h));
    EXPECT_EQ(h.HintCell, 8);
    EXPECT_EQ(h.HintNumber, 9);
}

TEST(SpecialHint, PointingPairTriesTheBoxRowThenItsColumn) {
    SpecialStore s = storeOf("");
    // Digit 4 in box 0 only at B2.
    for (int c : {0, 1, 2, 9, 11, 18, 19, 20}) clear(s, c, 4);
    // Row B outside the box has no 4 left: the row clears nothing, the column does.
    for (int c = 12; c < 18; ++c) clear(s, c, 4);
    ASSERT_TRUE(SpPointingPair(s));
    for (int r = 3; r < 9; ++r) EXPECT_FALSE(has(s, 1 + 9 * r, 4));
    EXPECT_TRUE(has(s, 10, 4));
    EXPECT_TRUE(has(s, 39, 4)) << "one elimination per call: the rest of the board keeps its 4s";
}

TEST(SpecialHint, SubsetsAndTheirSubroutines) {
    // A naked pair {1, 2} in A2 and A3 of row A.
    SpecialStore s = storeOf("");
    keepOnly(s, 1, {1, 2});
    keepOnly(s, 2, {1, 2});
    const auto values = parseGrid("");
    EXPECT_FALSE(SpNakedHidden(s, values, false, 4)) << "no hidden quads";
    EXPECT_FALSE(SpNakedHidden(s, values, true, 6));
    ASSERT_TRUE(SpNakedHidden(s, values, true, 2));
    for (int c : {0, 3, 4, 5, 6, 7, 8}) EXPECT_FALSE(has(s, c, 1) || has(s, c, 2)) << c;
    EXPECT_TRUE(has(s, 9, 1)) << "only the row's cells, the first unit found";

    // Remove compares only the first `size` cell arguments: the 0 passed beyond them
    // does not spare A1.
    SpecialStore t = storeOf("");
    EXPECT_TRUE(Remove(t, {1, 2, 0, 0, 0}, 2, {1, 2, 0, 0, 0}, 1));
    EXPECT_FALSE(has(t, 0, 1));
    EXPECT_FALSE(Remove(t, {1, 2, 0, 0, 0}, 2, {1, 2, 0, 0, 0}, 1)) << "nothing left to clear";
    EXPECT_FALSE(Remove(t, {1, 2, 0, 0, 0}, 2, {1, 2, 0, 0, 0}, 4));
    keepOnly(t, 1, {2});
    EXPECT_TRUE(Excluse(t, {1, 2, 0, 0, 0}, 2, 1)) << "fewer candidates than the subset's digits";
    EXPECT_FALSE(Excluse(t, {1, 2, 0, 0, 0}, 2, 9));
    EXPECT_TRUE(Excluse(storeOf("5"), {1, 2, 0, 0, 0}, 2, 0)) << "a filled cell holds no candidate";

    // A hidden pair {7, 8} in J1 and J2 clears the other candidates of those two cells.
    SpecialStore u = storeOf("");
    for (int c = 74; c < 81; ++c) {
        clear(u, c, 7);
        clear(u, c, 8);
    }
    ASSERT_TRUE(SpNakedHidden(u, values, false, 2));
    for (int d = 1; d <= 9; ++d) {
        EXPECT_EQ(has(u, 72, d), d == 7 || d == 8) << d;
        EXPECT_EQ(has(u, 73, d), d == 7 || d == 8) << d;
    }
    EXPECT_FALSE(SpNakedHidden(u, values, false, 2)) << "the used pair is passed over";
}

TEST(SpecialHint, SubroutinesClearNothingOffTheBoard) {
    SpecialStore s = storeOf("");
    const SpecialStore full = s;
    struct Case {
        const char* what;
        bool result;
    };
    const Case cases[] = {
        {"digit 0", CandidateRemoved(s, 0, 5)},
        {"digit 10", CandidateRemoved(s, 10, 5)},
        {"cell -1", CandidateRemoved(s, 1, -1)},
        {"cell 81", CandidateRemoved(s, 9, 81)},
        {"line code 6", DiscardPP(s, 1, 0, 6)},
        {"box first cell off the board", DiscardPP(s, 9, 80, 2)},
        {"line kind 3", DiscardBL(s, 1, 0, 0, 3)},
        {"row 9", DiscardBL(s, 9, 9, 2, 1)},
        {"column 12", DiscardBL(s, 9, 12, 2, 2)},
        {"first subset cell 81", Remove(s, {1, 2, 0, 0, 0}, 2, {81, 0, 0, 0, 0}, 1)},
    };
    for (const Case& k : cases) EXPECT_FALSE(k.result) << k.what;
    EXPECT_EQ(s, full);
    EXPECT_TRUE(Excluse(s, {1, 2, 0, 0, 0}, 2, 81)) << "a cell off the board holds no candidate";
}

TEST(SpecialHint, BoxLineClearsTheRestOfTheBox) {
    SpecialStore s = storeOf("");
    // Digit 3 in row D only in D1..D3 (box 3); every other row and column holds each
    // digit in all its cells, so row D gives the first reduction.
    for (int c = 30; c < 36; ++c) clear(s, c, 3);
    ASSERT_TRUE(SpBoxLine(s));
    for (int c : {36, 37, 38, 45, 46, 47}) EXPECT_FALSE(has(s, c, 3)) << c;
    for (int c : {27, 28, 29}) EXPECT_TRUE(has(s, c, 3)) << c;
}

TEST(SpecialHint, SinglesFoundAreTheSolutionsDigits) {
    // From the digits of positions along the way through shared sudokus, every single
    // the special hint reaches is right; the penalty is one of the table's values.
    const TechniqueSettings t;
    const std::set<int> kPenalties = {10, 15, 20, 25, 30, 35, 40};
    std::set<int> seen;
    auto puzzles = readPuzzles("random-2000.txt");
    puzzles.resize(60);
    for (const auto& p : puzzles) {
        MainBoard b;
        b.layOut(parseGrid(p.puzzle));
        for (int step = 0; step < 200 && !solved(b); ++step) {
            const auto values = b.CellValues;
            const auto masks = b.CandidateMask;
            std::vector<std::string> texts;
            const SpecialHintResult r = runSpecialHint(b, [&](std::string_view s) { texts.emplace_back(s); });
            EXPECT_EQ(b.CellValues, values);
            EXPECT_EQ(b.CandidateMask, masks);
            ASSERT_FALSE(texts.empty());
            EXPECT_EQ(texts.front(), "Scanning for Hidden Single - Please be patient");
            if (r.found) {
                EXPECT_EQ(r.digit, p.solution[size_t(r.cell)]) << p.puzzle << " step " << step;
                EXPECT_EQ(b.CellValues[size_t(r.cell)], 0);
                EXPECT_TRUE(kPenalties.count(r.penalty)) << r.penalty;
                seen.insert(r.penalty);
            }
            if (!applyStep(b, t, false)) break;
        }
    }
    EXPECT_TRUE(seen.count(10));
    EXPECT_GE(seen.size(), 2u) << "some singles need eliminations first";
}

TEST(SpecialHint, PenaltyIsTheHighestEliminationOnTheWay) {
    // The eliminations of one special hint, replayed with the scanners on a store of
    // the same digits: (scanner, seconds) in the order they are tried each pass.
    auto eliminationsBeforeTheSingle = [](const std::array<uint8_t, 81>& values) {
        SpecialStore s;
        buildSpecialStore(s, values);
        std::vector<int> applied;
        HintRecord h;
        while (!SpHiddenSingle(s, h) && !SpNakedSingle(s, values, h)) {
            const std::pair<std::function<bool()>, int> steps[] = {
                {[&] { return SpPointingPair(s); }, 15},
                {[&] { return SpBoxLine(s); }, 15},
                {[&] { return SpNakedHidden(s, values, true, 2); }, 15},
                {[&] { return SpNakedHidden(s, values, true, 3); }, 20},
                {[&] { return SpNakedHidden(s, values, false, 2); }, 25},
                {[&] { return SpNakedHidden(s, values, true, 4); }, 30},
                {[&] { return SpNakedHidden(s, values, false, 3); }, 35},
                {[&] { return SpNakedHidden(s, values, true, 5); }, 40},
            };
            bool any = false;
            for (const auto& [scan, seconds] : steps)
                if (scan()) {
                    applied.push_back(seconds);
                    any = true;
                    break;
                }
            if (!any) return std::optional<std::vector<int>>{};
        }
        return std::optional<std::vector<int>>{applied};
    };

    // Positions along the way through shared sudokus, the board's own steps applied.
    const TechniqueSettings t;
    bool repeated = false, lastNotHighest = false;
    auto puzzles = readPuzzles("random-2000.txt");
    puzzles.resize(450);
    for (const auto& p : puzzles) {
        MainBoard b;
        b.layOut(parseGrid(p.puzzle));
        for (int step = 0; step < 200 && !solved(b); ++step) {
            const std::optional<std::vector<int>> way = eliminationsBeforeTheSingle(b.CellValues);
            const SpecialHintResult r = runSpecialHint(b, {});
            ASSERT_EQ(r.found, way.has_value()) << p.puzzle;
            if (way) {
                int highest = 10;
                for (int s : *way) highest = std::max(highest, s);
                EXPECT_EQ(r.penalty, highest) << p.puzzle << " step " << step;
                for (size_t i = 1; i < way->size(); ++i) repeated = repeated || (*way)[i] == (*way)[i - 1];
                lastNotHighest = lastNotHighest || (!way->empty() && way->back() < highest);
            }
            if (!applyStep(b, t, false)) break;
        }
    }
    // The sample holds singles reached through the same elimination twice (its
    // seconds counted once) and through a dearer one before a cheaper last one.
    EXPECT_TRUE(repeated);
    EXPECT_TRUE(lastNotHighest);
}

TEST(SpecialHint, NothingToFindOnAFullBoard) {
    auto p = readPuzzles("random-2000.txt").front();
    MainBoard b;
    b.layOut(p.solution);
    const SpecialHintResult r = runSpecialHint(b, {});
    EXPECT_FALSE(r.found);
}
