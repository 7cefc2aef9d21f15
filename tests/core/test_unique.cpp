// The uniqueness searches: UniqueSud (main window), BruteForceSolve (checker) and
// HasUniqueSolution (generator), against the known solutions of the shared puzzle files,
// and against a plain transcription of the open-cell search where the search order shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "core/check_board.h"
#include "core/gen_board.h"
#include "core/grid_generator.h"
#include "core/main_board.h"
#include "core/records.h"
#include "core/unique_search.h"
#include "solver/brute_force.h"

using namespace kvr;
using kvrtest::parseGrid;
using Grid = std::array<uint8_t, 81>;

namespace {

struct Entry {
    Grid puzzle, solution;
};

std::vector<Entry> loadData(const std::string& name) {
    std::ifstream in(std::string(KVR_DATA_DIR) + "/" + name);
    std::vector<Entry> out;
    std::string line;
    while (std::getline(in, line))
        if (line.size() >= 163) out.push_back({parseGrid(line.substr(0, 81)), parseGrid(line.substr(82, 81))});
    return out;
}

bool uniqueSud(MainBoard& b, const Grid& g) {
    b.CellValues = g;
    return UniqueSud(b);
}
bool bruteForce(CheckBoard& b, const Grid& g) {
    b.CheckRecord.Givens = g;
    return BruteForceSolve(b);
}
bool hasUnique(const Grid& g) {
    GeneratorState s;
    s.GeneratedPuzzle = kvrtest::toPuzzle(g);
    return HasUniqueSolution(s);
}

// The open-cell search as written down, on flags and option lists rebuilt by scanning:
// the yardstick for the mask version's order, second solution and end state.
struct PlainSearch {
    bool flag[81][10] = {};
    int values[81] = {};
    int emptyCells[81] = {}, count[81] = {}, options[81][10] = {}, tryIndex[81] = {};
    struct Frame {
        int cell, digit, col, row, box;
    };
    std::vector<Frame> frames;
    int first[81] = {};
    int last = -1;

    void rebuild(int x) {
        count[x] = 0;
        for (int d = 1; d <= 9; ++d)
            if (flag[x][d]) options[x][++count[x]] = d;
    }
    // Starts from a candidate state (bit d-1 masks) and the digits placed.
    bool load(const uint16_t* cand, const uint8_t* vals) {
        for (int c = 0; c < 81; ++c) {
            values[c] = vals[c];
            tryIndex[c] = 0;
            for (int d = 1; d <= 9; ++d) flag[c][d] = (cand[c] >> (d - 1)) & 1;
        }
        last = -1;
        for (int c = 0; c < 81; ++c)
            if (values[c] == 0) emptyCells[++last] = c;
        bool ok = true;
        for (int k = 0; k <= last; ++k) {
            rebuild(emptyCells[k]);
            if (count[emptyCells[k]] == 0) ok = false;
        }
        return ok;
    }
    void removeCandidates(int cell, int digit, int position) {
        Frame f{cell, digit, 0, 0, 0};
        const int r = cell / 9, c = cell % 9, b = 27 * (r / 3) + 3 * (c / 3);
        for (int k = 0; k <= position; ++k) {
            const int x = emptyCells[k];
            if (!flag[x][digit]) continue;
            if (x / 9 == r)
                f.row |= 1 << (x % 9);
            else if (x % 9 == c)
                f.col |= 1 << (x / 9);
            else if (27 * (x / 27) + 3 * ((x % 9) / 3) == b)
                f.box |= 1 << (3 * ((x - b) / 9) + (x - b) % 9);
            else
                continue;
            flag[x][digit] = false;
            rebuild(x);
        }
        frames.push_back(f);
    }
    void undo(int position) {
        const Frame f = frames.back();
        frames.pop_back();
        values[f.cell] = 0;
        const int r = f.cell / 9, c = f.cell % 9, b = 27 * (r / 3) + 3 * (c / 3);
        for (int k = 0; k < 9; ++k) {
            if (f.row >> k & 1) flag[9 * r + k][f.digit] = true;
            if (f.col >> k & 1) flag[9 * k + c][f.digit] = true;
        }
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (f.box >> (3 * i + j) & 1) flag[b + 9 * i + j][f.digit] = true;
        for (int k = 0; k <= position; ++k) rebuild(emptyCells[k]);
    }
    int run() {
        int pos = last, s = 0;
        for (;;) {
            if (pos > last) break;
            if (pos == -1) {
                if (++s == 2) break;
                std::copy(values, values + 81, first);
                pos = 0;
                continue;
            }
            int cell = emptyCells[pos];
            if (tryIndex[cell] == 0) {
                for (int k = 0; k < pos; ++k)
                    if (count[emptyCells[k]] < count[emptyCells[pos]]) std::swap(emptyCells[k], emptyCells[pos]);
                cell = emptyCells[pos];
                tryIndex[cell] = 1;
                values[cell] = options[cell][1];
                removeCandidates(cell, values[cell], pos - 1);
                --pos;
            } else if (tryIndex[cell] == count[cell]) {
                undo(pos);
                tryIndex[cell] = 0;
                ++pos;
                continue;
            } else {
                undo(pos - 1);
                ++tryIndex[cell];
                values[cell] = options[cell][tryIndex[cell]];
                removeCandidates(cell, values[cell], pos - 1);
                --pos;
            }
            if (pos >= 0)
                for (int k = 0; k <= pos; ++k)
                    if (count[emptyCells[k]] == 0) {
                        ++pos;
                        break;
                    }
        }
        return s;
    }
    Grid grid() const {
        Grid g{};
        for (int c = 0; c < 81; ++c) g[c] = uint8_t(values[c]);
        return g;
    }
    std::array<uint16_t, 81> masks() const {
        std::array<uint16_t, 81> m{};
        for (int c = 0; c < 81; ++c)
            for (int d = 1; d <= 9; ++d)
                if (flag[c][d]) m[c] |= uint16_t(1u << (d - 1));
        return m;
    }
};

std::string text(const Grid& g) {
    std::string s;
    for (uint8_t v : g) s += char('0' + v);
    return s;
}

// Candidate masks that the digits of g leave (filled cells 0).
std::array<uint16_t, 81> masksFrom(const Grid& g) { return kvrtest::Position::fromGivens(text(g)).masks; }

// Puzzles with several solutions, with none, and with one: hard ones with givens taken
// away, and ones with a wrong (but not repeated) given added.
std::vector<Grid> awkwardPuzzles() {
    std::vector<Grid> out;
    const auto hard = loadData("hard-300.txt");
    const auto random = loadData("random-2000.txt");
    for (size_t i = 0; i < 60 && i < hard.size(); ++i) {
        Grid g = hard[i].puzzle;
        int removed = 0;
        for (int c = 0; c < 81 && removed < 1 + int(i % 3); ++c)
            if (g[c]) g[c] = 0, ++removed;
        out.push_back(g);
    }
    for (size_t i = 0; i < 60 && i < random.size(); ++i) {
        Grid g = random[i].puzzle;
        const auto m = masksFrom(g);
        for (int c = 0; c < 81; ++c) {
            if (g[c]) continue;
            const int wrong = [&] {
                for (int d = 1; d <= 9; ++d)
                    if (d != random[i].solution[c] && (m[c] >> (d - 1)) & 1) return d;
                return 0;
            }();
            if (wrong) {
                g[c] = uint8_t(wrong);
                break;
            }
        }
        out.push_back(g);
    }
    return out;
}

// Two solutions: a complete grid without the four corners of a rectangle in two rows, two
// columns and two boxes that hold a, b in one row and b, a in the other.
Grid rectangleRemoved(const Grid& full, int cells[4]) {
    for (int r1 = 0; r1 < 9; ++r1)
        for (int r2 = r1 + 1; r2 < 9 && r2 / 3 == r1 / 3; ++r2)
            for (int c1 = 0; c1 < 9; ++c1)
                for (int c2 = c1 + 1; c2 < 9; ++c2) {
                    if (c1 / 3 == c2 / 3) continue;
                    const int a = full[9 * r1 + c1], b = full[9 * r1 + c2];
                    if (full[9 * r2 + c2] != a || full[9 * r2 + c1] != b) continue;
                    Grid g = full;
                    int k = 0;
                    for (int c : {9 * r1 + c1, 9 * r1 + c2, 9 * r2 + c1, 9 * r2 + c2}) g[c] = 0, cells[k++] = c;
                    return g;
                }
    return {};
}

}  // namespace

TEST(UniqueSearch, AllThreeAgreeWithTheKnownSolutions) {
    MainBoard main;
    CheckBoard check;
    for (const char* file : {"hardest.txt", "hard-300.txt", "random-2000.txt"}) {
        const auto data = loadData(file);
        ASSERT_FALSE(data.empty()) << file;
        int failures = 0;
        for (const Entry& e : data) {
            const bool a = uniqueSud(main, e.puzzle);
            const bool b = bruteForce(check, e.puzzle);
            const bool c = hasUnique(e.puzzle);
            const bool ok = a && main.CellValues == e.solution && b && check.CheckWorkGrid == e.solution &&
                            std::equal(e.solution.begin(), e.solution.end(), check.brute.BruteSolution.begin()) && c;
            if (!ok && ++failures <= 3) ADD_FAILURE() << file << ": " << text(e.puzzle);
        }
        EXPECT_EQ(failures, 0) << file;
    }
}

TEST(UniqueSearch, SecondSolutionAndEndStateFollowTheDocumentedOrder) {
    MainBoard main;
    CheckBoard check;
    int multiple = 0, none = 0;
    for (const Grid& g : awkwardPuzzles()) {
        // Main window: the search runs on the givens' own candidates.
        PlainSearch plain;
        const auto m = masksFrom(g);
        if (!plain.load(m.data(), g.data())) {  // an empty cell without options: no search at all
            EXPECT_FALSE(uniqueSud(main, g));
            EXPECT_EQ(main.CellValues, g);
            continue;
        }
        const int s = plain.run();
        multiple += s == 2;
        none += s == 0;
        EXPECT_EQ(uniqueSud(main, g), s == 1) << text(g);
        if (s == 1)
            EXPECT_TRUE(std::equal(main.CellValues.begin(), main.CellValues.end(), plain.first));
        else
            EXPECT_EQ(main.CellValues, g);
        EXPECT_EQ(main.unique.UniqueValues, plain.grid()) << text(g);
        for (int c = 0; c < 81; ++c)
            for (int d = 1; d <= 9; ++d)
                ASSERT_EQ(main.SpecialCandidates[c + 81 * (d - 1)], plain.flag[c][d] ? -1 : 0) << text(g);

        // Checker: the search runs on what the pre-solve left.
        check.CheckRecord.Givens = g;
        int empty = BruteSetup(check);
        ASSERT_GE(empty, 0);
        const bool solved = PreSolve(check, empty);
        if (solved || check.CheckContradiction) continue;
        PlainSearch fromPre;
        if (!fromPre.load(check.cand.data(), check.CheckWorkGrid.data())) continue;
        const int sp = fromPre.run();
        EXPECT_EQ(bruteForce(check, g), sp == 1) << text(g);
        EXPECT_EQ(check.brute.solutions, sp) << text(g);
        EXPECT_EQ(check.CheckWorkGrid, fromPre.grid()) << text(g);
        EXPECT_EQ(check.cand, fromPre.masks()) << text(g);
        if (sp != 1) {
            EXPECT_EQ(check.brute.BruteSolution, (std::array<int16_t, 81>{}));
        }
        EXPECT_EQ(check.brute.search.UndoDepth, int(fromPre.frames.size()));
    }
    EXPECT_GT(multiple, 20);  // the sample really exercises both failure kinds
    EXPECT_GT(none, 5);
}

TEST(UniqueSearch, RectangleOfTwoDigitsHasTwoSolutions) {
    const auto data = loadData("random-2000.txt");
    MainBoard main;
    CheckBoard check;
    int tried = 0;
    for (size_t i = 0; i < data.size() && tried < 5; ++i) {
        int cells[4] = {};
        const Grid g = rectangleRemoved(data[i].solution, cells);
        if (g == Grid{}) continue;
        ++tried;
        EXPECT_FALSE(uniqueSud(main, g));
        EXPECT_EQ(main.CellValues, g);
        EXPECT_FALSE(bruteForce(check, g));
        EXPECT_EQ(check.brute.BruteSolution, (std::array<int16_t, 81>{}));
        EXPECT_FALSE(hasUnique(g));
        // The last listed cell is tried first with its smaller digit: the second solution
        // found holds the larger one there.
        Grid second = data[i].solution;
        const int top = cells[3];
        if (second[top] < second[cells[2]]) {
            std::swap(second[cells[0]], second[cells[1]]);
            std::swap(second[cells[2]], second[cells[3]]);
        }
        EXPECT_EQ(check.CheckWorkGrid, second);
    }
    EXPECT_EQ(tried, 5);
}

TEST(UniqueSearch, RepeatedGivensHaveNoSolution) {
    const auto data = loadData("random-2000.txt");
    const Entry& e = data[0];
    // A full grid with two cells of one row swapped repeats digits in columns (and boxes).
    Grid swapped = e.solution;
    std::swap(swapped[0], swapped[4]);
    // A puzzle with one extra given that repeats a digit of its row.
    Grid extra = e.puzzle;
    int at = 0;
    while (extra[at]) ++at;
    for (int c = 9 * (at / 9); c < 9 * (at / 9) + 9; ++c)
        if (extra[c]) {
            extra[at] = extra[c];
            break;
        }
    for (const Grid& g : {swapped, extra}) {
        MainBoard main;
        EXPECT_FALSE(uniqueSud(main, g));
        EXPECT_EQ(main.CellValues, g);
        CheckBoard check;
        EXPECT_FALSE(bruteForce(check, g));
        EXPECT_TRUE(check.CheckContradiction);
        EXPECT_FALSE(hasUnique(g));
    }
}

TEST(UniqueSearch, GridsWithoutChoice) {
    const auto data = loadData("random-2000.txt");
    const Grid full = data[5].solution;
    MainBoard main;
    CheckBoard check;
    // No empty cell: one solution, itself.
    EXPECT_TRUE(uniqueSud(main, full));
    EXPECT_EQ(main.CellValues, full);
    EXPECT_TRUE(bruteForce(check, full));
    EXPECT_EQ(check.CheckWorkGrid, full);
    EXPECT_TRUE(hasUnique(full));
    // One empty cell: its digit is written.
    Grid one = full;
    one[40] = 0;
    EXPECT_TRUE(uniqueSud(main, one));
    EXPECT_EQ(main.CellValues, full);
    // An empty cell that its houses leave without any digit: no solution, no search.
    Grid dead{};
    for (int c = 0; c < 8; ++c) dead[c] = uint8_t(c + 1);  // row A holds 1..8
    dead[9 * 4 + 8] = 9;                                    // and column 9 holds 9
    EXPECT_FALSE(uniqueSud(main, dead));
    EXPECT_EQ(main.CellValues, dead);
    EXPECT_FALSE(bruteForce(check, dead));
    EXPECT_TRUE(check.CheckContradiction);
    // Two runs in a row give the same answer.
    const Grid hard = loadData("hardest.txt")[0].puzzle;
    EXPECT_TRUE(uniqueSud(main, hard));
    const Grid firstRun = main.CellValues;
    EXPECT_TRUE(uniqueSud(main, hard));
    EXPECT_EQ(main.CellValues, firstRun);
}

TEST(UniqueSearch, CellChoiceKeepsTheCurrentCellOnATie) {
    // Open positions 0..3 holding cells 10..13; counts 3, 2, 2 and then 2 or 3 at position 3.
    for (int atThree : {2, 3}) {
        OpenCellSearch s;
        const int counts[4] = {3, 2, 2, atThree};
        for (int k = 0; k < 4; ++k) {
            s.EmptyCells[k] = int16_t(10 + k);
            s.posOf[10 + k] = int8_t(k);
            s.Count[10 + k] = int16_t(counts[k]);
        }
        s.choose(3);
        if (atThree == 2) {
            EXPECT_EQ(s.EmptyCells[3], 13);  // a tie: the cell at the position stays
        } else {
            EXPECT_EQ(s.EmptyCells[3], 11);  // the first cell with the fewest moves up
            EXPECT_EQ(s.EmptyCells[1], 13);
        }
        for (int k = 0; k < 4; ++k) EXPECT_EQ(s.posOf[s.EmptyCells[k]], k);
    }
}

TEST(UniqueSearch, SearchStepsKeepTheirUndoStackInBounds) {
    // The validity test drives the steps itself: more pushes than open cells, pops on an
    // empty stack and cells off the board are ignored.
    CheckBoard check;
    check.CheckRecord.Givens = Grid{};
    ASSERT_EQ(BruteSetup(check), 81);
    ASSERT_TRUE(BruteBuildLists(check));
    for (int i = 0; i < 100; ++i) RemoveCandidates(check, i % 81, 1 + i % 9, 80);
    EXPECT_EQ(check.brute.search.UndoDepth, 81);
    RemoveCandidates(check, 81, 1, 80);
    RemoveCandidates(check, 0, 0, 80);
    EXPECT_EQ(check.brute.search.UndoDepth, 81);
    for (int i = 0; i < 100; ++i) Undo(check, 80);
    EXPECT_EQ(check.brute.search.UndoDepth, 0);
    std::array<uint16_t, 81> all{};
    all.fill(511);
    EXPECT_EQ(check.cand, all);  // every struck candidate given back
    EXPECT_EQ(BruteCandidateList(check, 81, 1), 0);
    EXPECT_EQ(BruteCandidateList(check, 0, 9), 9);
}

TEST(UniqueSearch, BruteForceSolutionIsWrittenToItsRecord) {
    const auto dir = std::filesystem::temp_directory_path() / "kvr-unique-write";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const PuzzleFile file(dir / files::collectionName(4));
    const Entry e = loadData("hard-300.txt")[7];
    PuzzleRecord rec;
    rec.Givens = e.puzzle;
    rec.BestMinutes = 3;
    rec.BestSeconds = 21;
    ASSERT_TRUE(file.write(1, PuzzleRecord{}));
    ASSERT_TRUE(file.write(2, rec));

    CheckBoard check;
    check.CheckRecord = rec;
    ASSERT_TRUE(BruteForceSolve(check));
    EXPECT_TRUE(WriteBruteForceSolution(check, dir, 4, 2));
    EXPECT_EQ(check.CheckWorkGrid, Grid{});
    PuzzleRecord back;
    ASSERT_TRUE(file.read(2, back));
    EXPECT_EQ(back.Givens, e.puzzle);
    EXPECT_EQ(back.Solution, e.solution);
    EXPECT_EQ(back.BestMinutes, 3);
    EXPECT_EQ(back.BestSeconds, 21);

    // A record that is not there is reported and the file is not extended.
    check.CheckRecord = rec;
    ASSERT_TRUE(BruteForceSolve(check));
    EXPECT_FALSE(WriteBruteForceSolution(check, dir, 4, 3));
    EXPECT_EQ(file.count(), 2);
    EXPECT_FALSE(WriteBruteForceSolution(check, dir, 0, 1));
    std::filesystem::remove_all(dir);
}
