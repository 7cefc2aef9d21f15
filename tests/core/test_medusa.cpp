// 3D Medusa: the colour code, the link tables, the rule tests of one link, the whole
// search on the three boards (log line, removals, hint record, level) and the
// explanation of technique number 34.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "explain_fixture.h"
#include "ladder_stops.h"
#include "literal_reference.h"
#include "core/geometry.h"
#include "hints/model/explain.h"
#include "puzzle_files.h"
#include "techniques/medusa/medusa.h"
#include "solver/ladder.h"

using namespace kvr;
using namespace kvrtest;
using medusa::colourDigits;
using medusa::Link;
using medusa::pairCode;
using medusa::Tables;

namespace {

// --- colour code and tables ------------------------------------------------------

TEST(MedusaCode, PairCodesCarryBothDigitsAndTheSpreadFlags) {
    // The four expected codes grow by 81 for each step of the third argument, while both digits
    // stay readable from every one of them.
    EXPECT_EQ(pairCode(3, 8, 0), 102);
    EXPECT_EQ(pairCode(3, 8, 1), 183);
    EXPECT_EQ(pairCode(3, 8, 2), 264);
    EXPECT_EQ(pairCode(3, 8, 3), 345);
    // Negated codes decode to the same pair as positive ones, so colourDigits ignores the sign
    // that the search uses to mark a bi-value cell.
    for (int code : {102, 183, 264, 345, -102, -345}) {
        EXPECT_EQ(colourDigits(code).first, 3) << code;
        EXPECT_EQ(colourDigits(code).second, 8) << code;
    }
    struct Case {
        int code, first, second;
    };
    // A code holding one digit reports it either as first or as second. 4 and 22 give 4 as first,
    // while -13 and 31 give it as second. 74, 155 and -74 all decode as the pair 2 and 5, and 0
    // and 361 decode to no digit at all.
    for (const Case& c : {Case{0, 0, 0}, Case{4, 4, 0}, Case{-13, 0, 4}, Case{22, 4, 0}, Case{31, 0, 4},
                          Case{74, 2, 5}, Case{155, 2, 5}, Case{-74, 2, 5}, Case{361, 0, 0}}) {
        EXPECT_EQ(colourDigits(c.code).first, c.first) << c.code;
        EXPECT_EQ(colourDigits(c.code).second, c.second) << c.code;
    }
}

TEST(MedusaTables, PairsBiValueCellsAndTheOneLinkOfTwoCellsInABox) {
    Position p = blank();
    // 5 stands in row A only in A1 and A2 (one box) and nowhere else in box 0.
    drop(p, 5, "A3 A4 A5 A6 A7 A8 A9 B1 B2 B3 C1 C2 C3");
    // 6 stands three times in row B: no pair there.
    drop(p, 6, "B4 B5 B6 B7 B8 B9");
    // E5 keeps 2, 5 and 9 and E6 keeps 2 and 5, so only E6 should be flagged bi-value.
    p.only(cellAt("E5"), "259").only(cellAt("E6"), "25");
    MainBoard b;
    load(b, p);
    Tables t;
    // The expectations index pair by house kind (0 for box, 1 for row as used here), then house
    // number, then digit, then the two cell slots. -1 means no pair.
    medusa::buildTables(b, t);
    EXPECT_EQ(t.pair[0][0][5][0], 0);  // box 0: A1, A2
    EXPECT_EQ(t.pair[0][0][5][1], 1);
    // Digit 5 stands only in A1 and A2 in row A, yet the row entry stays empty because the box
    // already linked the same two cells.
    EXPECT_EQ(t.pair[1][0][5][0], -1);  // row A: the same two cells, linked once by the box
    EXPECT_EQ(t.pair[1][1][6][0], -1);  // row B: 6 three times
    EXPECT_FALSE(t.biValue[size_t(cellAt("E5"))]);
    EXPECT_TRUE(t.biValue[size_t(cellAt("E6"))]);
}

// --- one link --------------------------------------------------------------------

// Row A holds 4 only in A1 and A5; A5 holds 4 and 7.
struct LinkBoard {
    Position p = blank();
    MainBoard b;
    Tables t;
    const int a1 = cellAt("A1"), a5 = cellAt("A5");
    LinkBoard() {
        // Clearing 4 from the rest of row A leaves A1 and A5 as the only places for 4 in that row,
        // which is the strong link that houseLink describes.
        drop(p, 4, "A2 A3 A4 A6 A7 A8 A9");
        p.only(a5, "47");
        load(b, p);
        medusa::buildTables(b, t);
        // Only A1 is coloured here. Each case that needs a coloured A5 sets its code and bi-value
        // flag itself.
        t.code[size_t(a1)] = 4;  // 4 in A1, colour 1, not spread
    }
    // MedusaCheck returns the number of the rule that fired. It returns 0 when the link only
    // colours or agrees with colours already set.
    int check(Link& l) { return medusa::MedusaCheck(b, t, l); }
    Link houseLink() const {
        Link l;
        l.cell1 = a1;
        l.cell2 = a5;
        l.digit = 4;
        // x3 starts at 99 so the tests can see whether MedusaCheck writes it. Colouring an
        // uncoloured bi-value partner resets it to 0, while every already-coloured partner in the
        // table below leaves it at 99.
        l.x3 = 99;
        return l;
    }
};

TEST(MedusaLink, AnUncolouredBiValuePartnerTakesTheOppositeColourNegated) {
    LinkBoard lb;
    Link l = lb.houseLink();
    // A5 holds only 4 and 7, so it gets -13: 4 in the colour opposite A1's, negated for a bi-value
    // cell. changed is set so the search knows the colouring grew.
    EXPECT_EQ(lb.check(l), 0);
    EXPECT_EQ(lb.t.code[size_t(lb.a5)], -13);
    EXPECT_TRUE(l.changed);
    EXPECT_EQ(l.x3, 0);
}

TEST(MedusaLink, APartnerAlreadyColouredDecidesTheRule) {
    struct Case {
        const char* what;
        int partnerCode;
        bool biValue;
        int rule;
        int codeAfter;
        bool changed;
    };
    // Each row presets A5 and expects the rule, A5's code afterwards and changed. Rules 1 and 2
    // keep the code as it was. Rule 3 adds the linked 4 to A5's code and sets changed.
    const std::vector<Case> cases = {
        {"agrees: 4 in the opposite colour", -13, true, 0, -13, false},
        {"4 in the same colour", 4, true, 2, 4, false},
        {"4 in the same colour beside another digit", pairCode(4, 6, 0), false, 2, pairCode(4, 6, 0), false},
        {"6 in the colour 4 must take", 15, true, 1, 15, false},
        {"only 6, in the other colour, not bi-value", 6, false, 3, pairCode(6, 4, 0), true},
        {"only 6 spread, in the other colour, not bi-value", 24, false, 3, pairCode(6, 4, 1), true},
        {"only 6, in the other colour, bi-value", -6, true, 0, -6, false},
    };
    for (const Case& c : cases) {
        LinkBoard lb;
        // Bits 4, 8 and 32 are digits 3, 4 and 6, so A5 has three candidates in these cases. The
        // next line sets the table's flag to match.
        if (!c.biValue) lb.b.CandidateMask[size_t(lb.a5)] = 4 | 32 | 8;  // 3, 4 and 6
        lb.t.biValue[size_t(lb.a5)] = c.biValue;
        lb.t.code[size_t(lb.a5)] = int16_t(c.partnerCode);
        Link l = lb.houseLink();
        EXPECT_EQ(lb.check(l), c.rule) << c.what;
        EXPECT_EQ(lb.t.code[size_t(lb.a5)], c.codeAfter) << c.what;
        EXPECT_EQ(l.changed, c.changed) << c.what;
        // No row here writes x3, because only the path that colours an uncoloured bi-value partner
        // resets it.
        EXPECT_EQ(l.x3, 99) << c.what;
    }
}

TEST(MedusaLink, TheInCellLinkColoursTheOtherCandidateWithoutChanged) {
    Position p = blank();
    const int c = cellAt("E5");
    p.only(c, "35");
    MainBoard b;
    load(b, p);
    Tables t;
    medusa::buildTables(b, t);
    // -21 is the form the start candidate 3 takes once it is marked, the same -3 then -21 step
    // named in the A1 test below.
    t.code[size_t(c)] = -(3 + 18);
    Link l;
    l.cell1 = l.cell2 = c;
    l.digit = 3;
    EXPECT_EQ(medusa::MedusaCheck(b, t, l), 0);
    // The in-cell link gives E5's other candidate, 5, the other colour within the same code, but
    // it does not set changed.
    EXPECT_EQ(t.code[size_t(c)], -(118 + 36 + 3 - 1));
    EXPECT_FALSE(l.changed);
    // Any other code leads nowhere.
    t.code[size_t(c)] = -3;
    EXPECT_EQ(medusa::MedusaCheck(b, t, l), 0);
    EXPECT_EQ(t.code[size_t(c)], -3);
}

TEST(MedusaLink, CommonPeersOfTwoCellsExcludeTheCellsThemselves) {
    Position p = blank();
    drop(p, 7, "A2 A4 A5 A6 A7 A8 A9 B1 B2 B3 C1 C2 C3");  // 7 in row A and box 0: A1, A3
    MainBoard b;
    load(b, p);
    const int a1 = cellAt("A1"), a3 = cellAt("A3");
    // A1 and A3 see each other and both hold 7, but a hit needs a third cell. Every other cell of
    // row A and box 0 has had its 7 removed.
    EXPECT_FALSE(medusa::MedusaHit(b, a1, a3, 7));
    // 64 is the bit of digit 7. B2 lies in the box that A1 and A3 share.
    b.CandidateMask[size_t(cellAt("B2"))] |= 64;  // the shared box
    EXPECT_TRUE(medusa::MedusaHit(b, a1, a3, 7));
    // B2 is restored before the row is tested, so each hit has a single cause.
    b.CandidateMask[size_t(cellAt("B2"))] &= uint16_t(~64);
    b.CandidateMask[size_t(cellAt("A6"))] |= 64;  // the shared row
    EXPECT_TRUE(medusa::MedusaHit(b, a1, a3, 7));
}

// --- the search on the three boards --------------------------------------------------

TEST(Medusa, NoBiValueCellNoFind) {
    // A blank board has no bi-value cell, so all three boards must find nothing and leave their
    // state, logs and CheckRatedLevel alone.
    ThreeBoards tb(blank());
    tb.check.CheckRatedLevel = 3;
    EXPECT_FALSE(Medusa(tb.main));
    EXPECT_FALSE(Medusa(tb.check));
    EXPECT_FALSE(Medusa(tb.gen));
    EXPECT_TRUE(tb.sameState());
    EXPECT_EQ(tb.mainLog.text(), "");
    EXPECT_EQ(tb.checkLog.text(), "");
    EXPECT_EQ(tb.check.CheckRatedLevel, 3);
}

std::vector<Stop> medusaStops(const char* file, size_t wanted) { return stopsAt(file, 21, wanted); }

TEST(Medusa, HintModeRecordsTheColouringAndChangesNothingButTheLevel) {
    const auto stops = medusaStops("hard-300.txt", 40);
    ASSERT_FALSE(stops.empty());
    int finds = 0;
    for (const Stop& s : stops) {
        SolveLog log;
        MainBoard b;
        b.log = &log;
        load(b, s.position);
        // Hint mode should record the find without removing anything.
        b.HintMode = true;
        // LevelReached starts at 2 so that the raise to 6 on a find can be seen.
        b.LevelReached = 2;
        const auto before = masksOf(b);
        // Positions without a find are skipped. finds is counted so the test still fails if no
        // position yields one.
        if (!Medusa(b)) continue;
        ++finds;
        EXPECT_EQ(masksOf(b), before) << s.puzzle;
        EXPECT_EQ(log.text(), "") << s.puzzle;
        EXPECT_EQ(b.history.StepNumber, 0) << s.puzzle;
        EXPECT_EQ(b.LevelReached, 6) << s.puzzle;
        const HintRecord& h = b.hint;
        EXPECT_EQ(h.HintTechnique, 34);
        EXPECT_GE(h.HintKind, 1);
        EXPECT_LE(h.HintKind, 6);
        // The start candidate is a candidate of a bi-value cell, coloured in the lists.
        const int sd = h.HintCell / 81 + 1, sc = h.HintCell % 81;
        EXPECT_TRUE(b.hasCandidate(sd, sc));
        EXPECT_EQ(BitCount[size_t(b.mask(sc))], 2);
        ASSERT_GT(h.HintCountA, 0);
        ASSERT_LE(h.HintCountA, 50);
        bool startListed = false;
        // The lists are 1-based up to HintCountA and sorted by cell. The sign of each code must be
        // negative exactly when the listed cell has two candidates.
        for (int i = 1; i <= h.HintCountA; ++i) {
            if (i > 1) {
                EXPECT_LT(h.HintListA[size_t(i - 1)], h.HintListA[size_t(i)]);
            }
            const int c = h.HintListA[size_t(i)], code = h.HintListB[size_t(i)];
            EXPECT_EQ(code < 0, BitCount[size_t(b.mask(c))] == 2) << "sign of the code of " << cellName(c);
            startListed = startListed || c == sc;
        }
        EXPECT_TRUE(startListed);
        // Only rule 6 stores a cell in HintCountB, namely the bi-value cell that both coloured
        // candidates see. The other rules leave it at 0.
        if (h.HintKind == 6) {
            EXPECT_EQ(BitCount[size_t(b.mask(h.HintCountB))], 2);
        } else {
            EXPECT_EQ(h.HintCountB, 0);
        }
        // Outside hint mode the same call removes, logs and raises the level; a higher level stays.
        b.HintMode = false;
        // LevelReached is set above 6 to show a find only ever raises the level, never lowers it.
        b.LevelReached = 7;
        ASSERT_TRUE(Medusa(b));
        EXPECT_NE(masksOf(b), before);
        // rfind from position 0 returning 0 checks that the log text starts with the rule's
        // heading.
        EXPECT_EQ(log.text().rfind("3D Medusa Rule " + std::to_string(h.HintKind) + " : Removed candidate(s) => ", 0),
                  0u)
            << log.text();
        EXPECT_EQ(b.LevelReached, 7);
    }
    EXPECT_GT(finds, 0);
}

TEST(Medusa, TheThreeBoardsRemoveTheSameAndTheTwoLogsAgree) {
    for (const Stop& s : medusaStops("hard-300.txt", 30)) {
        ThreeBoards tb(s.position);
        // Starting at 5 shows that the check board moves its rated level to 6 only when it finds
        // something.
        tb.check.CheckRatedLevel = 5;
        const bool fm = Medusa(tb.main), fc = Medusa(tb.check), fg = Medusa(tb.gen);
        EXPECT_EQ(fm, fc) << s.puzzle;
        EXPECT_EQ(fm, fg) << s.puzzle;
        EXPECT_TRUE(tb.sameState()) << s.puzzle;
        EXPECT_EQ(tb.mainLog.text(), tb.checkLog.text()) << s.puzzle;
        EXPECT_EQ(tb.check.CheckRatedLevel, fc ? 6 : 5);
        if (fm) {
            // A logged find ends its line with a full stop and CR LF.
            EXPECT_EQ(tb.mainLog.text().substr(tb.mainLog.text().size() - 3), ".\r\n");
        }
    }
}

TEST(Medusa, AColouringOfMoreThanFiftyCellsRecordsItsFirstFifty) {
    // The cells of digits 1..6 of a solved grid hold their digit and the next one of the
    // cycle 1-2-3-4-5-6-1 (54 bi-value cells, strong links everywhere); A3 (a 6) also holds
    // 7. The colouring runs through all six digits before 6 reaches A3 beside its coloured 1:
    // rule 3 in A3, with 55 cells coloured.
    const std::string solution =
        "586413927739265148142978635693782514451639872278541396367154289825397461914826753";
    Position p;
    for (int c = 0; c < 81; ++c) {
        const int s = solution[size_t(c)] - '0';
        if (s > 6) {
            p.values[size_t(c)] = uint8_t(s);
            continue;
        }
        // A cell of digit s keeps s and the next digit of the cycle. The shift by s % 6 turns 6
        // into bit 0, so a 6 cell holds 6 and 1.
        p.masks[size_t(c)] = uint16_t(1 << (s - 1) | 1 << (s % 6));
    }
    const int a3 = cellAt("A3");
    // Adding bit 64 gives A3, whose solution digit is 6, a third candidate, 7, so A3 is not
    // bi-value.
    p.masks[size_t(a3)] |= 64;
    std::vector<int> empty;
    for (int c = 0; c < 81; ++c)
        if (!p.values[size_t(c)]) empty.push_back(c);
    ASSERT_EQ(empty.size(), 54u);

    ThreeBoards tb(p);
    tb.main.HintMode = true;
    ASSERT_TRUE(Medusa(tb.main));
    const HintRecord& h = tb.main.hint;
    EXPECT_EQ(h.HintKind, 3);
    EXPECT_EQ(h.HintCol, a3);
    // 55 cells are coloured, but the record stops at 50. The list matches the first fifty empty
    // cells, which are gathered in ascending order.
    ASSERT_EQ(h.HintCountA, 50);
    for (int i = 1; i <= 50; ++i) {
        EXPECT_EQ(h.HintListA[size_t(i)], empty[size_t(i - 1)]) << i;
        EXPECT_NE(h.HintListB[size_t(i)], 0) << i;
    }
    // The explanation colours those fifty cells and no more.
    const Explanation e = writeExplanation(h, HintBoardView(tb.main), "").value_or(Explanation{});
    EXPECT_EQ(std::count_if(e.ops.begin(), e.ops.end(),
                            [](const HighlightOp& op) {
                                return op.kind == HighlightKind::Cell && op.colour == HighlightColour(HintRole::BaseCell);
                            }),
              50);
    // Outside hint mode the three boards take the 7 out of A3.
    tb.main.HintMode = false;
    EXPECT_TRUE(Medusa(tb.main));
    EXPECT_TRUE(Medusa(tb.check));
    EXPECT_TRUE(Medusa(tb.gen));
    EXPECT_TRUE(tb.sameState());
    // Rule 3 takes every uncoloured candidate out of the cell with two colours, and here that is
    // only the 7 of A3.
    EXPECT_EQ(tb.mainLog.text(), "3D Medusa Rule 3 : Removed candidate(s) => 7 from A3.\r\n");
    EXPECT_EQ(tb.mainLog.text(), tb.checkLog.text());
}

TEST(Medusa, TheStartCellEndsWithBothDigitsSpreadAndRuleFourNamesItsCommonPeers) {
    // A1 {3,8} is the only bi-value cell; 8 pairs up in row A (A1 A5), column 1 (A1 E1) and
    // column 5 (A5 E5). The 3 of A1 has no link (code -3, then -21); the in-cell link gives
    // its 8 the second colour (-183); spreading that 8 colours A5 and E1 (-345 once A1 is
    // marked); A5's 8 then colours E5 in the second colour, and row E sees both colours.
    Position p = blank();
    p.only(cellAt("A1"), "38");
    drop(p, 8, "A2 A3 A4 A6 A7 A8 A9 B1 C1 D1 F1 G1 H1 J1 B5 C5 D5 F5 G5 H5 J5");
    const int a1 = cellAt("A1"), a5 = cellAt("A5"), e1 = cellAt("E1"), e5 = cellAt("E5");
    {
        ThreeBoards tb(p);
        tb.main.HintMode = true;
        ASSERT_TRUE(Medusa(tb.main));
        const HintRecord& h = tb.main.hint;
        EXPECT_EQ(h.HintTechnique, 34);
        EXPECT_EQ(h.HintKind, 4);
        // 162 = 81 × 2 + 0, so the start is candidate 3 in A1, the only bi-value cell.
        EXPECT_EQ(h.HintCell, 162);  // start candidate 3 in A1
        EXPECT_EQ(h.HintRow, e5);
        EXPECT_EQ(h.HintCol, e1);
        EXPECT_EQ(h.HintNumber, 8);
        EXPECT_EQ(h.HintCountB, 0);
        ASSERT_EQ(h.HintCountA, 4);
        EXPECT_EQ((std::vector<int>{h.HintListA[1], h.HintListA[2], h.HintListA[3], h.HintListA[4]}),
                  (std::vector<int>{a1, a5, e1, e5}));
        EXPECT_EQ((std::vector<int>{h.HintListB[1], h.HintListB[2], h.HintListB[3], h.HintListB[4]}),
                  (std::vector<int>{-345, 8, 8, 17}));
        EXPECT_TRUE(tb.sameState());
    }
    ThreeBoards tb(p);
    EXPECT_TRUE(Medusa(tb.main));
    EXPECT_TRUE(Medusa(tb.check));
    // The generator board runs the literal search, which must remove exactly what the other two
    // remove.
    EXPECT_TRUE(MedusaLiteral(tb.gen));
    EXPECT_TRUE(tb.sameState());
    EXPECT_EQ(tb.mainLog.text(),
              "3D Medusa Rule 4 : Removed candidate(s) => 8 from E2, 8 from E3, 8 from E4, 8 from E6, 8 from E7, "
              "8 from E8, 8 from E9.\r\n");
    EXPECT_EQ(tb.checkLog.text(), tb.mainLog.text());
    // The coloured E1 and E5 keep their 8. Only the uncoloured cells of row E that see both
    // colours lose it.
    EXPECT_TRUE(tb.main.hasCandidate(8, e1));
    EXPECT_TRUE(tb.main.hasCandidate(8, e5));
}

// --- the explanation -----------------------------------------------------------------

HintRecord medusaRecord(int rule, int startDigit, int startCell, int row, int col, int number,
                        std::vector<std::pair<int, int>> colouring, int biValueCell = 0) {
    // medusaRecord builds a record by hand, so the explanation can be tested without a search.
    HintRecord h;
    h.HintTechnique = 34;
    h.HintKind = rule;
    // Digit 7 in E5 (cell 40), for example, gives 81 × 6 + 40 = 526, as the first explanation test
    // checks.
    h.HintCell = 81 * (startDigit - 1) + startCell;
    h.HintRow = row;
    h.HintCol = col;
    h.HintNumber = number;
    h.HintCountB = biValueCell;
    // Each coloured cell and its code are appended at the next 1-based index, which raises
    // HintCountA.
    for (const auto& [cell, code] : colouring) {
        ++h.HintCountA;
        h.HintListA[size_t(h.HintCountA)] = cell;
        h.HintListB[size_t(h.HintCountA)] = code;
    }
    return h;
}

const std::string kRule1 =
    "3D Medusa Rule 1 : If two candidates in a cell have the same colour - all of that colour can be removed. A chain "
    "of conjugating candidates (either in a house or in a cell) starting with candidate 7 in cell E5, results in a "
    "contradiction in cell A1, whereof candidates 3 and 8 have the same colour. Therefore all candidates in the chain "
    "with that colour, can be removed.";

TEST(MedusaExplain, RuleOneNamesTheContradictionAndColoursTheSecondCandidateLikeTheFirst) {
    const int e5 = cellAt("E5"), a1 = cellAt("A1");
    // A1 is coloured with code 3 and E5 with code -7, so both show in colour 1. The contradiction
    // names 8 as A1's second candidate.
    const HintRecord h = medusaRecord(1, 7, e5, e5, a1, 8, {{a1, 3}, {e5, -7}});
    EXPECT_EQ(h.HintCell, 526);
    const Explanation e = explainOn(h);
    EXPECT_EQ(e.text, kRule1);
    const HighlightList expected = {
        HighlightOp::clearAll(),
        HighlightOp::cell(a1, HintRole::BaseCell),
        HighlightOp::candidate(a1, 3, HintRole::BaseCandidates),
        HighlightOp::cell(e5, HintRole::BaseCell),
        HighlightOp::candidate(e5, 7, HintRole::BaseCandidates),
        HighlightOp::cell(a1, HintRole::AttackedCandidates),
        HighlightOp::candidate(a1, 8, HintRole::BaseCandidates),
    };
    EXPECT_EQ(e.ops, expected);
    // In the second colour both candidates take colour 1.
    const Explanation e2 = explainOn(medusaRecord(1, 7, e5, e5, a1, 8, {{a1, -12}}));
    EXPECT_EQ(e2.ops[2], HighlightOp::candidate(a1, 3, HintRole::ChainCandidates));
    EXPECT_EQ(e2.ops.back(), HighlightOp::candidate(a1, 8, HintRole::ChainCandidates));
}

TEST(MedusaExplain, RuleTwoNamesTheHouseBoxFirst) {
    struct Case {
        const char* row;
        const char* col;
        std::string words;
        HighlightOp house;
    };
    // D4 with F6 and D4 with D6 both name box 4, so a shared box wins over a shared row. The box
    // op is given cell 30, D4.
    const std::vector<Case> cases = {
        {"D4", "F6", ", results in a contradiction in box 4", HighlightOp::box(30, HintRole::PatternCell)},
        {"D4", "D6", ", results in a contradiction in box 4", HighlightOp::box(30, HintRole::PatternCell)},
        {"D2", "D8", ", results in a contradiction in row D", HighlightOp::row(3, HintRole::PatternCell)},
        {"B5", "H5", ", results in a contradiction in col 5", HighlightOp::column(4, HintRole::PatternCell)},
    };
    for (const Case& c : cases) {
        const Explanation e = explainOn(medusaRecord(2, 9, 80, cellAt(c.row), cellAt(c.col), 6, {}));
        EXPECT_NE(e.text.find("starting with candidate 9 in cell J9" + c.words +
                              ", whereof candidate 6 appears in two cells having the same colour. Therefore all "
                              "candidates in the chain with that colour, can be removed."),
                  std::string::npos)
            << e.text;
        EXPECT_EQ(e.ops.back(), c.house) << c.row;
    }
}

TEST(MedusaExplain, RuleFourListsTheShownCommonPeersWithCommas) {
    ShownBoard b;
    // Only the masks set below show a 5, so only they can count as common peers.
    b.masks.fill(0);
    const int c1 = cellAt("C1"), c3 = cellAt("C3"), a2 = cellAt("A2");
    // 5 in A2 (colour 1) and in C3 (colour 2): of their common peers (the rest of box 0) only C2
    // shows a 5; B9 shows one too but sees neither.
    b.masks[size_t(cellAt("C2"))] = 16;
    b.masks[size_t(cellAt("B9"))] = 16;
    const HintRecord h = medusaRecord(4, 5, c1, a2, c3, 5, {{a2, 5}, {c3, 14}});
    Explanation e = explainOn(h, b);
    EXPECT_NE(e.text.find(", results in opposite coloured candidates 5 in cells A2 and C3. Therefore this candidate "
                          "can be removed from cell(s) C2."),
              std::string::npos)
        << e.text;
    EXPECT_EQ(e.ops.back(), HighlightOp::attacked(cellAt("C2"), 5));
    // Adding B1 lists the peers in cell order, separated by a comma.
    b.masks[size_t(cellAt("B1"))] = 16;
    e = explainOn(h, b);
    EXPECT_NE(e.text.find("can be removed from cell(s) B1, C2."), std::string::npos) << e.text;
    // With no shown peer, the sentence still ends, but with an empty list before the full stop.
    b.masks.fill(0);
    e = explainOn(h, b);
    const std::string end = " Therefore this candidate can be removed from cell(s) .";
    ASSERT_GE(e.text.size(), end.size());
    EXPECT_EQ(e.text.substr(e.text.size() - end.size()), end);
}

TEST(MedusaExplain, RulesThreeFiveAndSix) {
    ShownBoard b;
    b.masks.fill(0);
    const int c = cellAt("D4");
    // D4 shows 1, 2, 5 and 9. The code holds 2 and 5, so only 1 and 9 remain to be marked as
    // attacked.
    b.masks[size_t(c)] = 1 | 2 | 16 | 256;  // 1, 2, 5, 9
    Explanation e = explainOn(medusaRecord(3, 2, cellAt("A1"), c, c, 2, {{c, pairCode(2, 5, 1)}}), b);
    EXPECT_NE(e.text.find("starting with candidate 2 in cell A1, results in two candidates with different colour in "
                          "cell D4. Therefore all other candidates in that cell can be removed."),
              std::string::npos)
        << e.text;
    ASSERT_EQ(e.ops.size(), 6u);  // clear, the cell, its 2 and 5, then the shown 1 and 9 attacked
    EXPECT_EQ(e.ops[4], HighlightOp::candidate(c, 1, HintRole::AttackedCandidates));
    EXPECT_EQ(e.ops[5], HighlightOp::candidate(c, 9, HintRole::AttackedCandidates));

    // For rule 5, the coloured 4 of B2 sees an uncoloured 4 in B7, and that B7 candidate is the
    // one attacked.
    e = explainOn(medusaRecord(5, 2, 0, cellAt("B2"), cellAt("B7"), 4, {{cellAt("B2"), 13}}), b);
    EXPECT_NE(e.text.find(", results in coloured candidate 4 in cell B2 who can see that candidate uncoloured in cell "
                          "B7 accompanied by another opposite coloured candidate. Therefore that uncoloured candidate "
                          "can be removed."),
              std::string::npos)
        << e.text;
    EXPECT_EQ(e.ops.back(), HighlightOp::candidate(cellAt("B7"), 4, HintRole::AttackedCandidates));

    // Rule 6: 3 in A1 and 8 in A9 have colour 2 and both see the bi-value cell A5.
    const int a1 = cellAt("A1"), a9 = cellAt("A9"), a5 = cellAt("A5");
    // A1 holds 3 in colour 2 (the negated pair code) and A9 holds 17 (8 in the second colour).
    // HintCountB carries the bi-value cell A5 that both see.
    e = explainOn(medusaRecord(6, 1, 40, a1, a9, 3, {{a1, -pairCode(6, 3, 1)}, {a9, 17}}, a5), b);
    EXPECT_NE(e.text.find(", results in two different candidates in different cells having the same colour. We have "
                          "candidate 3 in cell A1 and candidate 8 in cell A9 who both can see the bi-value cell A5 "
                          "having both candidates uncoloured. Therefore all candidates in the chain with that colour, "
                          "can be removed."),
              std::string::npos)
        << e.text;
    EXPECT_EQ(e.ops.back(), HighlightOp::cell(a5, HintRole::PatternCell));
}

TEST(MedusaExplain, OddRulesAndCodesGiveTheHeadingAndTheColouringAlone) {
    // Rule 7 has no sentence, so only the heading remains. Codes 74, 155 and -74 still mark 2 as
    // base and 5 as chain, while 0 and 400 give a cell with no candidate.
    const Explanation e = explainOn(medusaRecord(7, 1, 0, 0, 1, 1, {{3, 74}, {4, 155}, {5, -74}, {6, 0}, {7, 400}}));
    EXPECT_EQ(e.text, "3D Medusa Rule 7 : ");
    const HighlightList expected = {
        HighlightOp::clearAll(),
        HighlightOp::cell(3, HintRole::BaseCell), HighlightOp::candidate(3, 2, HintRole::BaseCandidates),
        HighlightOp::candidate(3, 5, HintRole::ChainCandidates),
        HighlightOp::cell(4, HintRole::BaseCell), HighlightOp::candidate(4, 2, HintRole::BaseCandidates),
        HighlightOp::candidate(4, 5, HintRole::ChainCandidates),
        HighlightOp::cell(5, HintRole::BaseCell), HighlightOp::candidate(5, 2, HintRole::BaseCandidates),
        HighlightOp::candidate(5, 5, HintRole::ChainCandidates),
        HighlightOp::cell(6, HintRole::BaseCell),
        HighlightOp::cell(7, HintRole::BaseCell),
    };
    EXPECT_EQ(e.ops, expected);
}

}  // namespace

namespace {

// --- the peer-list search against the literal one ------------------------------------

TEST(MedusaSearch, ThePeerListSearchMakesTheLiteralFindOnEveryBoard) {
    // At least 200 positions are required so that the comparison covers many boards.
    const std::vector<Position> positions = hardPositionsReaching(120, int(TechniqueIndex::Medusa3D));
    ASSERT_GE(positions.size(), 200u) << positions.size();
    RecordProperty("positions", int(positions.size()));
    // Both searches run on every position, and the result is used as the number of positions with
    // a find.
    const int finds =
        expectSameFinds(positions, [](auto& b) { return MedusaLiteral(b); }, [](auto& b) { return Medusa(b); });
    // Once a mismatch has been reported, the count checks are skipped so they add no noise.
    if (HasFailure()) return;
    // The positions hold finds and positions without one.
    EXPECT_GT(finds, 0);
    EXPECT_LT(finds, int(positions.size()));
}

}  // namespace
