// ALS-XZ on the three boards: the bi-value and the two-set finds with their log lines,
// hint records and removals, the common-sight test, the removal groups, the search
// over prepared ALS lists against the literal one, and the explanations.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "board_fixture.h"
#include "finder_cases.h"
#include "core/geometry.h"
#include "hints/model/explain.h"
#include "puzzle_files.h"
#include "techniques/als/als_xz.h"
#include "solver/ladder.h"

using namespace kvr;
using kvrtest::cellAt;
using kvrtest::Position;
using kvrtest::ThreeBoards;

namespace {

uint16_t bits(std::string_view digits) {
    uint16_t m = 0;
    for (char ch : digits) m |= uint16_t(1u << (ch - '1'));
    return m;
}

// Every cell without candidates except the listed ones ({"A1", "37"}, ...).
Position sparse(std::initializer_list<std::pair<const char*, const char*>> cells) {
    Position p;
    for (auto [name, digits] : cells) p.masks[size_t(cellAt(name))] = bits(digits);
    return p;
}

std::string logOf(const SolveLog& log) { return log.text(); }

std::vector<int> list(const std::array<int, HintRecord::kListSize + 1>& l, int n) {
    return std::vector<int>(l.begin() + 1, l.begin() + 1 + n);
}

// A1 holds 3 and 7; A4 (3, 5) and B4 (5, 7) are an ALS with 3 restricted; 7 still in A5 and B2.
Position biValueExample() {
    return sparse({{"A1", "37"}, {"A4", "35"}, {"B4", "57"}, {"A5", "17"}, {"B2", "27"}});
}

// A1 and A2 (1, 4, 8) against C3 (1, 4, 9), E3 and F3 (4, 6, 9): 1 restricted through the
// top left box, 4 leaves B3, which sees every 4 of both sets.
Position pairExample() {
    return sparse({{"A1", "148"}, {"A2", "148"}, {"C3", "149"}, {"E3", "469"}, {"F3", "469"}, {"B3", "456"}});
}

Position doubleLinkedExample() {
    return sparse({{"A1", "37"}, {"A4", "35"}, {"A5", "57"}, {"B5", "589"}, {"A7", "389"}, {"A8", "178"}});
}

// Applies ALS-XZ on the three boards: each finds, all end alike, and the main window and
// the checker write `line`.
void findOnAllBoards(ThreeBoards& t, const char* line) {
    EXPECT_TRUE(AlsXz(t.main));
    EXPECT_TRUE(AlsXz(t.check));
    EXPECT_TRUE(AlsXz(t.gen));
    EXPECT_TRUE(t.sameState());
    EXPECT_EQ(logOf(t.mainLog), line);
    EXPECT_EQ(logOf(t.checkLog), line);
}

}  // namespace

// ---------------------------------------------------------------- bi-value finds

TEST(AlsXz, BiValueFindOnAllBoards) {
    ThreeBoards t(biValueExample());
    t.check.CheckRatedLevel = 3;
    t.main.LevelReached = 8;
    const char* line =
        "Bi-Value type ALSxz: Bi-Value cell=A1 ; ALS cells=A4/B4 ; Restricted candidate=3 ; Candidate 7 removed from "
        "cell(s) A5 B2\r\n";
    findOnAllBoards(t, line);
    EXPECT_EQ(t.main.CandidateMask[size_t(cellAt("A5"))], bits("1"));
    EXPECT_EQ(t.main.CandidateMask[size_t(cellAt("B2"))], bits("2"));
    EXPECT_EQ(t.check.CheckRatedLevel, 7);
    EXPECT_EQ(t.main.LevelReached, 8);
    // A part-1 find applied outside hint mode leaves the record alone; the checker's tip
    // record is not touched either.
    EXPECT_EQ(t.main.hint, HintRecord{});
    EXPECT_EQ(t.check.CheckTipRecord, HintRecord{});
    // Recorded removal steps on the main board.
    EXPECT_EQ(t.main.history.StepNumber, 2);
}

TEST(AlsXz, BiValueFindInHintModeFillsTheRecordOnly) {
    ThreeBoards t(biValueExample());
    t.main.HintMode = true;
    t.main.hint.HintCol = 77;
    const auto before = kvrtest::masksOf(t.main);
    EXPECT_TRUE(AlsXz(t.main));
    EXPECT_EQ(kvrtest::masksOf(t.main), before);
    EXPECT_EQ(logOf(t.mainLog), "");
    const HintRecord& h = t.main.hint;
    EXPECT_EQ(h.HintTechnique, 32);
    EXPECT_EQ(h.HintCell, cellAt("A1"));
    EXPECT_EQ(h.HintNumber, 3);
    EXPECT_EQ(h.HintKind, 7);
    EXPECT_EQ(h.HintRow, 0);
    EXPECT_EQ(h.HintCol, 77);
    EXPECT_EQ(list(h.HintListA, h.HintCountA), (std::vector<int>{cellAt("A4"), cellAt("B4")}));
    EXPECT_EQ(list(h.HintListB, h.HintCountB), (std::vector<int>{cellAt("A1"), cellAt("B4")}));
}

// Partner order and roles: the exchange of the two digits carries over to the next
// partner, and a find reports the roles of its pass.
TEST(AlsXz, BiValueRolesAlternateFromPartnerToPartner) {
    // A1 (3, 7). Partner A2 holds 3 only in pass 1 (no ALS); pass 2 has 7 restricted.
    // Next partner A4 starts with 7 restricted: A4 (7, 5) and B4 (5, 3) with z = 3, which
    // A5 and B2 see.
    const Position p = sparse({{"A1", "37"}, {"A2", "139"}, {"A4", "57"}, {"B4", "35"}, {"A5", "13"}, {"B2", "23"}});
    als::BiValueFind f;
    std::array<uint16_t, 81> m{};
    for (int c = 0; c < 81; ++c) m[size_t(c)] = p.masks[size_t(c)];
    ASSERT_TRUE(als::findBiValue(als::Snapshot(m), {}, f));
    EXPECT_EQ(f.cell, cellAt("A1"));
    EXPECT_EQ(f.x, 7);
    EXPECT_EQ(f.z, 3);
    EXPECT_EQ(f.alsSize, 2);
    EXPECT_EQ(f.als[0], cellAt("A4"));
    EXPECT_EQ(f.als[1], cellAt("B4"));
}

TEST(AlsXz, DoubleLinkedBiValueRemovesEveryDigitOfTheAls) {
    // A1 (3, 7); ALS A4 (3, 5), A5 (5, 7) drawn from the box of A4: both 3 and 7 see A1
    // along row A, so the find is double linked; 7 leaves A8, 3 leaves A7, and 5 leaves B5,
    // which sees both cells of the ALS.
    ThreeBoards t(doubleLinkedExample());
    const char* line =
        "Double Linked Bi-Value type ALSxz: Bi-Value cell=A1 ; ALS cells=A4/A5 ; Restricted candidate=3 ; Candidate 7 "
        "removed from cell(s) A8 ; Candidate 3 removed from cell(s) A7 ; Candidate 5 removed from cell(s) B5\r\n";
    findOnAllBoards(t, line);
    // In hint mode the record carries the ALS's candidates.
    ThreeBoards h(doubleLinkedExample());
    h.main.HintMode = true;
    EXPECT_TRUE(AlsXz(h.main));
    EXPECT_EQ(h.main.hint.HintRow, bits("357"));
}

// ---------------------------------------------------------------- two-set finds

TEST(AlsXz, PairFindOnAllBoards) {
    ThreeBoards t(pairExample());
    t.main.hint.HintCell = 55;
    t.check.CheckTipRecord.HintCell = 55;
    const char* line =
        "ALSxz: ALS1 cells=A1/A2 ; ALS2 cells=C3/E3/F3 ; Restricted candidate=1 ; Candidate 4 removed from cell(s) B3\r\n";
    findOnAllBoards(t, line);
    EXPECT_EQ(t.main.CandidateMask[size_t(cellAt("B3"))], bits("56"));
    // The record is written outside hint mode too, alike on the three boards.
    for (const HintRecord* h : {&t.main.hint, &t.check.CheckTipRecord, &t.gen.AlsTip}) {
        EXPECT_EQ(h->HintTechnique, 33);
        EXPECT_EQ(h->HintNumber, 1);
        EXPECT_EQ(h->HintKind, 4);
        EXPECT_EQ(h->HintRow, 0);
        EXPECT_EQ(h->HintCol, 0);
        EXPECT_EQ(list(h->HintListA, h->HintCountA), (std::vector<int>{cellAt("A1"), cellAt("A2")}));
        EXPECT_EQ(list(h->HintListB, h->HintCountB), (std::vector<int>{cellAt("C3"), cellAt("E3"), cellAt("F3")}));
    }
    EXPECT_EQ(t.main.hint.HintCell, 55);
    EXPECT_EQ(t.check.CheckTipRecord.HintCell, 55);
    EXPECT_EQ(t.main.LevelReached, 7);
    EXPECT_EQ(t.check.CheckRatedLevel, 7);
}

TEST(AlsXz, PairFindInHintModeChangesNothing) {
    ThreeBoards t(pairExample());
    t.main.HintMode = true;
    const auto before = kvrtest::masksOf(t.main);
    EXPECT_TRUE(AlsXz(t.main));
    EXPECT_EQ(kvrtest::masksOf(t.main), before);
    EXPECT_EQ(logOf(t.mainLog), "");
    EXPECT_EQ(t.main.hint.HintTechnique, 33);
    EXPECT_EQ(t.main.LevelReached, 0);
}

TEST(AlsXz, NothingToFindChangesNothing) {
    // Without B3 the 4s of the pair have no common peer left.
    Position p = pairExample();
    p.masks[size_t(cellAt("B3"))] = 0;
    ThreeBoards t(p);
    t.main.hint.HintTechnique = 5;
    EXPECT_FALSE(AlsXz(t.main));
    EXPECT_FALSE(AlsXz(t.check));
    EXPECT_FALSE(AlsXz(t.gen));
    EXPECT_EQ(logOf(t.mainLog), "");
    EXPECT_EQ(t.main.hint.HintTechnique, 5);
    EXPECT_EQ(t.check.CheckTipRecord, HintRecord{});
    EXPECT_EQ(kvrtest::masksOf(t.main), p.masks);
}

// Two sets that together fill part of one house are a locked set, no ALS-XZ, although
// a cell of that house holds 4 and sees every 4 of both sets.
TEST(AlsXz, SetsInPartOfOneHouseGiveNothing) {
    struct Case {
        const char* what;
        Position position;
    };
    const Case cases[] = {
        {"A1, A2 (1, 4, 8) and A4, A5 (1, 4, 9) in row A; A7 holds 4",
         sparse({{"A1", "148"}, {"A2", "148"}, {"A4", "149"}, {"A5", "149"}, {"A7", "456"}})},
        {"A1, B1 (1, 4, 8) and D1, E1 (1, 4, 9) in column 1; G1 holds 4",
         sparse({{"A1", "148"}, {"B1", "148"}, {"D1", "149"}, {"E1", "149"}, {"G1", "456"}})},
        {"A1, A2 (1, 4, 8) in row A and B1, B2 (1, 4, 9) in row B, all in the top left box; C3 holds 4",
         sparse({{"A1", "148"}, {"A2", "148"}, {"B1", "149"}, {"B2", "149"}, {"C3", "456"}})},
    };
    for (const Case& k : cases) {
        kvrtest::expectNothing(k.what, k.position, KVR_FINDERS(AlsXz));
        als::PairFind f;
        EXPECT_FALSE(als::findPairLiteral(als::Snapshot(k.position.masks), {}, f)) << k.what;
    }
}

// A removal group whose list holds no holder of its digit (possible only on a board
// without a solution) removes nothing: the record says the first set holds 6, which it
// does not, and E3, F3 and B3 keep their 6 (which every cell would lose otherwise).
TEST(AlsXz, RemovalGroupWithoutHolderRemovesNothing) {
    ThreeBoards t(pairExample());
    als::PairFind f;
    f.n1 = 2;
    f.cells1 = {int8_t(cellAt("A1")), int8_t(cellAt("A2"))};
    f.n2 = 3;
    f.cells2 = {int8_t(cellAt("C3")), int8_t(cellAt("E3")), int8_t(cellAt("F3"))};
    f.x = 1;
    f.z = 4;
    f.cands1 = bits("1468");
    f.cands2 = bits("149");
    f.doubleLinked = true;
    als::prepareTip(t.check.CheckTipRecord, f);
    applyAlsPair(t.check);
    EXPECT_EQ(logOf(t.checkLog),
              "Double Linked ALSxz: ALS1 cells=A1/A2 ; ALS2 cells=C3/E3/F3 ; Restricted candidate=1 ; Candidate 4 "
              "removed from cell(s) B3\r\n");
    for (const char* c : {"E3", "F3", "B3"}) EXPECT_TRUE(t.check.hasCandidate(6, cellAt(c))) << c;
}

// Finds on the three boards, each with the main window's and the checker's line, the
// record on the main board in hint mode, and the cells that lose a candidate.
TEST(AlsXz, FindsOnAllBoardsTable) {
    struct Case {
        const char* what;
        Position position;
        const char* line;
        const char* explanation;  // of the record left in hint mode, on the unchanged board
        int technique, x, z, row, col;
        std::vector<const char*> listA, listB;
        std::vector<std::pair<const char*, const char*>> after;  // cells and the candidates left
    };
    const Case cases[] = {
        {"double-linked pair found by the x test alone: z removes nothing, the record keeps z and both unions",
         sparse({{"A1", "123"}, {"A2", "123"}, {"B3", "125"}, {"E3", "5"}, {"C2", "178"}}),
         "Double Linked ALSxz: ALS1 cells=A1/A2 ; ALS2 cells=B3/E3 ; Restricted candidate=1 ; Candidate 1 removed "
         "from cell(s) C2\r\n",
         "Double Linked ALSxz: ALS1 cells=A1/A2 ; ALS2 cells=B3/E3 ; Restricted candidates=1 and 2 ; Candidate 1 "
         "removed from cell(s) C2.",
         33, 1, 2, bits("123"), bits("125"), {"A1", "A2"}, {"B3", "E3"},
         {{"C2", "78"}}},
        {"a digit of both double-linked sets: the first set's clause takes it from a cell of the second set, whose "
         "own clause then counts the holders left (E3 alone, so E5 loses 3 on the board; the explanation, on the "
         "board before, counts B3 too)",
         sparse({{"A1", "123"}, {"A2", "123"}, {"B3", "123"}, {"E3", "3"}, {"C2", "178"}, {"C1", "389"},
                 {"J3", "346"}, {"E5", "348"}}),
         "Double Linked ALSxz: ALS1 cells=A1/A2 ; ALS2 cells=B3/E3 ; Restricted candidate=1 ; Candidate 1 removed "
         "from cell(s) C2 ; Candidate 3 removed from cell(s) B3 C1 ; Candidate 3 removed from cell(s) E5 J3\r\n",
         "Double Linked ALSxz: ALS1 cells=A1/A2 ; ALS2 cells=B3/E3 ; Restricted candidates=1 and 2 ; Candidate 1 "
         "removed from cell(s) C2 ; Candidate 3 removed from cell(s) B3 C1 ; Candidate 3 removed from cell(s) J3.",
         33, 1, 2, bits("123"), bits("123"), {"A1", "A2"}, {"B3", "E3"},
         {{"C2", "78"}, {"B3", "12"}, {"C1", "89"}, {"J3", "46"}, {"E5", "48"}, {"E3", "3"}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ThreeBoards t(k.position);
        t.check.CheckRatedLevel = 8;
        findOnAllBoards(t, k.line);
        EXPECT_EQ(t.check.CheckRatedLevel, 8);
        for (auto [cell, left] : k.after) EXPECT_EQ(t.main.CandidateMask[size_t(cellAt(cell))], bits(left)) << cell;
        ThreeBoards h(k.position);
        h.main.HintMode = true;
        h.main.hint.HintCell = 44;
        ASSERT_TRUE(AlsXz(h.main));
        EXPECT_EQ(kvrtest::masksOf(h.main), k.position.masks);
        const HintRecord& r = h.main.hint;
        EXPECT_EQ(r.HintTechnique, k.technique);
        EXPECT_EQ(r.HintNumber, k.x);
        EXPECT_EQ(r.HintKind, k.z);
        EXPECT_EQ(r.HintRow, k.row);
        EXPECT_EQ(r.HintCol, k.col);
        EXPECT_EQ(r.HintCell, 44);
        std::vector<int> a, b;
        for (const char* c : k.listA) a.push_back(cellAt(c));
        for (const char* c : k.listB) b.push_back(cellAt(c));
        EXPECT_EQ(list(r.HintListA, r.HintCountA), a);
        EXPECT_EQ(list(r.HintListB, r.HintCountB), b);
        const auto e = writeExplanation(r, HintBoardView(h.main), "x");
        ASSERT_TRUE(e);
        EXPECT_EQ(e->text, k.explanation);
    }
}

// Patterns that look close to a find but are none: nothing changes on any board.
TEST(AlsXz, NoFindTable) {
    struct Case {
        const char* what;
        Position position;
    };
    const Case cases[] = {
        {"a single-linked bi-value ALS is tested for z only: A6 would lose 3 if it were double linked",
         sparse({{"A1", "37"}, {"A4", "35"}, {"B4", "57"}, {"A6", "389"}})},
        {"an ALS without z is passed over, though 3 could leave A6",
         sparse({{"A1", "37"}, {"A4", "35"}, {"A5", "58"}, {"A6", "389"}})},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ThreeBoards t(k.position);
        t.main.hint.HintTechnique = 5;
        EXPECT_FALSE(AlsXz(t.main));
        EXPECT_FALSE(AlsXz(t.check));
        EXPECT_FALSE(AlsXz(t.gen));
        EXPECT_EQ(logOf(t.mainLog), "");
        EXPECT_EQ(logOf(t.checkLog), "");
        EXPECT_EQ(t.main.hint.HintTechnique, 5);
        EXPECT_EQ(kvrtest::masksOf(t.main), k.position.masks);
        EXPECT_EQ(kvrtest::masksOf(t.gen), k.position.masks);
    }
}

// ---------------------------------------------------------------- common-sight test

TEST(AlsXz, CommonSight) {
    const Position p = sparse({{"A1", "12"}, {"A5", "15"}, {"B2", "13"}, {"C9", "1"}, {"J1", "1"}, {"B8", "14"}});
    std::array<uint16_t, 81> m{};
    for (int c = 0; c < 81; ++c) m[size_t(c)] = p.masks[size_t(c)];
    const als::Snapshot s(m);
    struct Case {
        const char* what;
        std::vector<const char*> cells;
        int d;
        bool expected;
    };
    const Case cases[] = {
        {"A5 sees A1 through the row", {"A1"}, 1, true},
        {"only listed holders see each other", {"A1", "B2", "A5"}, 1, false},
        {"nothing holding 1 sees both C9 and J1", {"C9", "J1"}, 1, false},
        {"A1 sees A5 and J1", {"A5", "J1"}, 1, true},
        {"listed non-holders play no part", {"A5", "E5"}, 1, true},
        {"B8 sees B2 and C9", {"B2", "C9"}, 1, true},
        {"order does not matter", {"C9", "B2"}, 1, true},
        {"no holder: nothing", {"E5"}, 1, false},
        {"the common peers of A1 and B2 lack the digit", {"A1", "B2"}, 1, false},
    };
    for (const Case& k : cases) {
        std::vector<int8_t> cells;
        for (const char* n : k.cells) cells.push_back(int8_t(cellAt(n)));
        EXPECT_EQ(als::commonSight(s, cells.data(), int(cells.size()), k.d), k.expected) << k.what;
    }
}

// ---------------------------------------------------------------- the prepared search

namespace {

als::Snapshot snapshotOf(const MainBoard& b) {
    std::array<uint16_t, 81> m{};
    for (int c = 0; c < 81; ++c) m[size_t(c)] = b.CandidateMask[size_t(c)];
    return als::Snapshot(m);
}

// Runs the steps before ALS-XZ to their end.
bool basicSteps(MainBoard& b) {
    for (const auto& s : LogicSteps<MainBoard>())
        if (s.index < 28 && s.fn(b).found) return true;  // the steps below the chains
    return false;
}

}  // namespace

// The search over the prepared ALS lists meets the first find of the literal search, on
// every position where the basic steps are stuck on the hard list and after each
// ALS-XZ step from there (several hundred positions).
TEST(AlsXz, PreparedListsMeetTheLiteralFirstFind) {
    const auto puzzles = kvrtest::readPuzzles("hard-300.txt");
    ASSERT_FALSE(puzzles.empty());
    int positions = 0, finds = 0, doubleLinked = 0;
    for (size_t i = 0; i < puzzles.size() && positions < 400; i += 1) {
        MainBoard b;
        b.layOut(kvrtest::parseGrid(puzzles[i].puzzle));
        for (int step = 0; step < 6; ++step) {
            while (basicSteps(b)) {
            }
            if (b.EmptyCell()) break;
            const als::Snapshot s = snapshotOf(b);
            als::PairFind fast, literal;
            const bool a = als::findPair(s, {}, fast);
            const bool l = als::findPairLiteral(s, {}, literal);
            ++positions;
            ASSERT_EQ(a, l) << puzzles[i].puzzle << " step " << step;
            if (!a) break;
            ASSERT_EQ(fast, literal) << puzzles[i].puzzle << " step " << step;
            ++finds;
            doubleLinked += fast.doubleLinked;
            // Go on from the position after this find.
            als::prepareTip(b.hint, fast);
            b.HintMode = false;
            if (!AlsXz(b)) break;
        }
    }
    EXPECT_GE(positions, 300);
    EXPECT_GT(finds, 100);
    EXPECT_GT(doubleLinked, 0);
}

// ---------------------------------------------------------------- explanations

namespace {

struct ExplainBoard {
    std::array<uint8_t, 81> values{};
    std::array<uint16_t, 81> masks{};
    HintBoardView view() const { return HintBoardView(values, masks); }
};

ExplainBoard explainBoard(const Position& p) {
    ExplainBoard b;
    b.masks = p.masks;
    return b;
}

void setList(std::array<int, HintRecord::kListSize + 1>& l, int& n, std::initializer_list<const char*> cells) {
    n = 0;
    for (const char* c : cells) l[size_t(++n)] = cellAt(c);
}

using HR = HintRole;

}  // namespace

TEST(AlsXzExplain, SingleLinkedBiValue) {
    const ExplainBoard b = explainBoard(sparse({{"A1", "37"}, {"B2", "35"}, {"B3", "57"}, {"A3", "78"}, {"C2", "17"}}));
    HintRecord h;
    h.HintTechnique = 32;
    h.HintCell = cellAt("A1");
    h.HintNumber = 3;
    h.HintKind = 7;
    setList(h.HintListA, h.HintCountA, {"B2", "B3"});
    setList(h.HintListB, h.HintCountB, {"A1", "B3"});
    const auto e = writeExplanation(h, b.view(), "Scanning");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->text,
              "Bi-Value type ALSxz: Bi-Value cell=A1 ; ALS cells=B2/B3 ; Restricted candidate=3 ; Candidate 7 removed "
              "from cell(s) A3 C2.");
    const int a1 = cellAt("A1"), b2 = cellAt("B2"), b3 = cellAt("B3");
    EXPECT_EQ(e->ops, (HighlightList{HighlightOp::clearAll(), HighlightOp::cell(a1, HR::BaseCell),
                                     HighlightOp::candidate(a1, 3, HR::BaseCandidates),
                                     HighlightOp::cell(b2, HR::AttackingCell),
                                     HighlightOp::candidate(b2, 3, HR::BaseCandidates),
                                     HighlightOp::cell(b3, HR::AttackingCell),
                                     HighlightOp::candidate(a1, 7, HR::AttackingCandidates),
                                     HighlightOp::candidate(b3, 7, HR::AttackingCandidates),
                                     HighlightOp::attacked(cellAt("A3"), 7), HighlightOp::attacked(cellAt("C2"), 7)}));
}

TEST(AlsXzExplain, NoRemovalEndsWithTheRestrictedCandidate) {
    const ExplainBoard b = explainBoard(sparse({{"A1", "37"}, {"B2", "35"}, {"B3", "57"}}));
    HintRecord h;
    h.HintTechnique = 32;
    h.HintCell = cellAt("A1");
    h.HintNumber = 3;
    h.HintKind = 7;
    setList(h.HintListA, h.HintCountA, {"B2", "B3"});
    setList(h.HintListB, h.HintCountB, {"A1", "B3"});
    EXPECT_EQ(writeExplanation(h, b.view(), "x")->text,
              "Bi-Value type ALSxz: Bi-Value cell=A1 ; ALS cells=B2/B3 ; Restricted candidate=3.");
}

TEST(AlsXzExplain, DoubleLinkedBiValueFromTheFinder) {
    MainBoard m;
    kvrtest::load(m, doubleLinkedExample());
    m.HintMode = true;
    ASSERT_TRUE(AlsXz(m));
    const auto e = writeExplanation(m.hint, HintBoardView(m), "x");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->text,
              "Double Linked Bi-Value type ALSxz: Bi-Value cell=A1 ; ALS cells=A4/A5 ; Restricted candidates=3 and 7 ; "
              "Candidate 7 removed from cell(s) A8 ; Candidate 3 removed from cell(s) A7 ; Candidate 5 removed from "
              "cell(s) B5");
    // The extra digit paints 5 in every ALS cell, A4 and A5; x is painted in A1 and A4.
    const HighlightList& ops = e->ops;
    EXPECT_EQ(ops.back(), HighlightOp::attacked(cellAt("B5"), 5));
    EXPECT_EQ(ops[ops.size() - 2], HighlightOp::candidate(cellAt("A5"), 5, HR::AttackingCandidates));
    EXPECT_EQ(ops[ops.size() - 3], HighlightOp::candidate(cellAt("A4"), 5, HR::AttackingCandidates));
    EXPECT_NE(std::find(ops.begin(), ops.end(), HighlightOp::candidate(cellAt("A4"), 3, HR::AttackingCandidates)),
              ops.end());
}

TEST(AlsXzExplain, PairFromTheFinder) {
    MainBoard m;
    kvrtest::load(m, pairExample());
    m.HintMode = true;
    ASSERT_TRUE(AlsXz(m));
    const auto e = writeExplanation(m.hint, HintBoardView(m), "x");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->text,
              "ALSxz: ALS1 cells=A1/A2 ; ALS2 cells=C3/E3/F3 ; Restricted candidate=1 ; Candidate 4 removed from "
              "cell(s) B3.");
    const int a1 = cellAt("A1"), a2 = cellAt("A2"), c3 = cellAt("C3"), e3 = cellAt("E3"), f3 = cellAt("F3");
    EXPECT_EQ(e->ops,
              (HighlightList{HighlightOp::clearAll(), HighlightOp::cell(a1, HR::BaseCell),
                             HighlightOp::candidate(a1, 1, HR::BaseCandidates), HighlightOp::cell(a2, HR::BaseCell),
                             HighlightOp::candidate(a2, 1, HR::BaseCandidates), HighlightOp::cell(c3, HR::AttackingCell),
                             HighlightOp::candidate(c3, 1, HR::BaseCandidates), HighlightOp::cell(e3, HR::AttackingCell),
                             HighlightOp::cell(f3, HR::AttackingCell),
                             HighlightOp::candidate(a1, 4, HR::AttackingCandidates),
                             HighlightOp::candidate(a2, 4, HR::AttackingCandidates),
                             HighlightOp::candidate(c3, 4, HR::AttackingCandidates),
                             HighlightOp::candidate(e3, 4, HR::AttackingCandidates),
                             HighlightOp::candidate(f3, 4, HR::AttackingCandidates),
                             HighlightOp::attacked(cellAt("B3"), 4)}));
}

TEST(AlsXzExplain, DoubleLinkedPairNamesEachSetsClauseForOneDigit) {
    // Record only: a digit 5 in both sets gives two clauses, the first set's before the
    // second's, and neither spares the cells of the other set.
    const ExplainBoard b = explainBoard(sparse({{"A1", "125"}, {"A2", "125"}, {"A5", "125"}, {"A6", "125"},
                                               {"A3", "5"}, {"A9", "5"}, {"B5", "5"}}));
    HintRecord h;
    h.HintTechnique = 33;
    h.HintNumber = 1;
    h.HintKind = 2;
    h.HintRow = bits("125");
    h.HintCol = bits("125");
    setList(h.HintListA, h.HintCountA, {"A1", "A2"});
    setList(h.HintListB, h.HintCountB, {"A5", "A6"});
    EXPECT_EQ(writeExplanation(h, b.view(), "x")->text,
              "Double Linked ALSxz: ALS1 cells=A1/A2 ; ALS2 cells=A5/A6 ; Restricted candidates=1 and 2 ; Candidate 5 "
              "removed from cell(s) A3 A5 A6 A9 ; Candidate 5 removed from cell(s) A1 A2 A3 A9 B5.");
}

TEST(AlsXzExplain, ListsPastTheirSizeAreNotRead) {
    const ExplainBoard b = explainBoard(sparse({{"A1", "37"}}));
    HintRecord h;
    h.HintTechnique = 33;
    h.HintNumber = 3;
    h.HintKind = 7;
    h.HintCountA = 70;
    h.HintCountB = -3;
    const auto e = writeExplanation(h, b.view(), "x");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->text.rfind("ALSxz: ALS1 cells=A1/A1/", 0), 0u);
    EXPECT_NE(e->text.find(" ; ALS2 cells= ; Restricted candidate=3"), std::string::npos);
}
