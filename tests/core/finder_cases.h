#pragma once
// A table-driven check of one removal finder on the three boards: the same
// removals everywhere, the main window's and the checker's identical log, the
// level, one move step per removal on the main board, and in hint mode the hint
// record with the board, the log and the level left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "core/geometry.h"

namespace kvrtest {

template <class B> using FinderFn = bool (*)(B&);

struct Finders {
    FinderFn<kvr::MainBoard> main;
    FinderFn<kvr::CheckBoard> check;
    FinderFn<kvr::GenBoard> gen;
};
#define KVR_FINDERS(F) (::kvrtest::Finders{&F<::kvr::MainBoard>, &F<::kvr::CheckBoard>, &F<::kvr::GenBoard>})

// The hint record fields a finder writes; entries left empty are not compared.
struct HintExpect {
    int technique = 0;
    int kind = -1;
    int number = -1;
    int row = -1;
    int col = -1;
    int cell = -1;
    int countA = -1;
    std::vector<int> listA;  // entries 1..n
    int countB = -1;
    std::vector<int> listB;

    HintExpect(int technique_, int kind_, int number_, int row_, int col_, int cell_, int countA_,
               std::vector<int> listA_, int countB_ = -1, std::vector<int> listB_ = {})
        : technique(technique_), kind(kind_), number(number_), row(row_), col(col_), cell(cell_), countA(countA_),
          listA(std::move(listA_)), countB(countB_), listB(std::move(listB_)) {}
};

struct FinderCase {
    const char* name;
    Position pos;
    const char* removed;  // "B4:4 B6:4": cell and digit, ascending by cell
    const char* log;      // the whole log text of one find
    int level;
    HintExpect hint;
};

// "A1:3 C5:1" of the candidates that are in `before` but not in `after`.
template <class B> std::string removedBetween(const B& before, const B& after) {
    std::string s;
    for (int c = 0; c < 81; ++c) {
        const int gone = before.mask(c) & ~after.mask(c);
        for (int d = 1; d <= 9; ++d) {
            if (!(gone >> (d - 1) & 1)) continue;
            if (!s.empty()) s += ' ';
            s += kvr::cellName(c) + ":" + std::to_string(d);
        }
    }
    return s;
}

inline void expectHint(const kvr::HintRecord& h, const HintExpect& e) {
    auto field = [](int actual, int expected, const char* name) {
        if (expected >= 0) {
            EXPECT_EQ(actual, expected) << name;
        }
    };
    EXPECT_EQ(h.HintTechnique, e.technique);
    field(h.HintKind, e.kind, "HintKind");
    field(h.HintNumber, e.number, "HintNumber");
    field(h.HintRow, e.row, "HintRow");
    field(h.HintCol, e.col, "HintCol");
    field(h.HintCell, e.cell, "HintCell");
    field(h.HintCountA, e.countA, "HintCountA");
    field(h.HintCountB, e.countB, "HintCountB");
    for (size_t i = 0; i < e.listA.size(); ++i) EXPECT_EQ(h.HintListA[i + 1], e.listA[i]) << "HintListA(" << i + 1 << ")";
    for (size_t i = 0; i < e.listB.size(); ++i) EXPECT_EQ(h.HintListB[i + 1], e.listB[i]) << "HintListB(" << i + 1 << ")";
}

inline void expectFind(const FinderCase& tc, const Finders& f) {
    SCOPED_TRACE(tc.name);
    ThreeBoards t(tc.pos);
    const ThreeBoards before(tc.pos);
    ASSERT_TRUE(f.main(t.main));
    ASSERT_TRUE(f.check(t.check));
    ASSERT_TRUE(f.gen(t.gen));
    const std::string removed = removedBetween(before.main, t.main);
    EXPECT_EQ(removed, tc.removed);
    EXPECT_EQ(removedBetween(before.check, t.check), tc.removed);
    EXPECT_EQ(removedBetween(before.gen, t.gen), tc.removed);
    EXPECT_EQ(valuesOf(t.main), valuesOf(before.main));
    EXPECT_EQ(t.mainLog.text(), tc.log);
    EXPECT_EQ(t.checkLog.text(), tc.log);
    EXPECT_EQ(t.main.LevelReached, tc.level);
    EXPECT_EQ(t.check.CheckRatedLevel, tc.level);
    EXPECT_EQ(t.main.history.StepNumber, int(std::count(removed.begin(), removed.end(), ':')));

    // A higher level stays.
    ThreeBoards high(tc.pos);
    high.main.LevelReached = 8;
    high.check.CheckRatedLevel = 8;
    ASSERT_TRUE(f.main(high.main));
    ASSERT_TRUE(f.check(high.check));
    EXPECT_EQ(high.main.LevelReached, 8);
    EXPECT_EQ(high.check.CheckRatedLevel, 8);

    // Hint mode: the record, nothing else.
    ThreeBoards hint(tc.pos);
    hint.main.HintMode = true;
    ASSERT_TRUE(f.main(hint.main));
    expectHint(hint.main.hint, tc.hint);
    EXPECT_EQ(masksOf(hint.main), masksOf(before.main));
    EXPECT_EQ(hint.mainLog.text(), "");
    EXPECT_EQ(hint.main.LevelReached, 0);
    EXPECT_EQ(hint.main.history.StepNumber, 0);
}

// A finder that finds nothing changes nothing on any board.
inline void expectNothing(const char* name, const Position& p, const Finders& f) {
    SCOPED_TRACE(name);
    ThreeBoards t(p);
    EXPECT_FALSE(f.main(t.main));
    EXPECT_FALSE(f.check(t.check));
    EXPECT_FALSE(f.gen(t.gen));
    EXPECT_EQ(masksOf(t.main), p.masks);
    EXPECT_TRUE(t.sameState());
    EXPECT_EQ(t.mainLog.text(), "");
    EXPECT_EQ(t.checkLog.text(), "");
    t.main.HintMode = true;
    EXPECT_FALSE(f.main(t.main));
}

// Drops digit d from every cell of a row (or column) except the listed ones.
inline Position& keepInRow(Position& p, int d, int row, std::initializer_list<int> cols1) {
    for (int c = 0; c < 9; ++c)
        if (std::find(cols1.begin(), cols1.end(), c + 1) == cols1.end()) p.without(d, 9 * row + c);
    return p;
}
inline Position& keepInCol(Position& p, int d, int col1, std::initializer_list<int> rows) {
    for (int r = 0; r < 9; ++r)
        if (std::find(rows.begin(), rows.end(), r) == rows.end()) p.without(d, 9 * r + col1 - 1);
    return p;
}

}  // namespace kvrtest
