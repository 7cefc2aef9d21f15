#pragma once
// Helpers of the Autosolve and Scan tests: level collections made of puzzles whose
// solving path is known, and a look at the board as the player sees it.
#include <QAction>
#include <QtTest>
#include <array>
#include <initializer_list>
#include <tuple>
#include <vector>

#include "core/unique_count.h"
#include "game/board_model.h"
#include "game/board_view.h"
#include "game/data_files.h"
#include "game/settings.h"
#include "test_main_window_fixture.h"

namespace kvrtest {

// Puzzles by the hardest step they need with the techniques of the opening steps.
inline const char* const kEasy = "....13....3.....4.1.2..863.6.....514.5.....7.278.....6.671..2.9.2.....6....82....";
inline const char* const kMedium = "....34..7..9..51.6..8.....3....8.....53...67.....1....9.....3..8.42..5..2..45....";
inline const char* const kHard = "..7..461.42..6..7.........9.....79..1..5.9..3..54.....7.........5..9..61.916..8..";
// The two-guess sudoku with one more given: one guess finishes it.
inline const char* const kOneGuess = ".254.37.........32........4.4.2...7.8...5.........1...5.....9...3.9....7..1..86..";
inline const char* const kTwoGuesses = ".2.4.37.........32........4.4.2...7.8...5.........1...5.....9...3.9....7..1..86..";

inline PuzzleRecord puzzleRecord(const char* givens) {
    PuzzleRecord r;
    for (int c = 0; c < 81; ++c) r.Givens[size_t(c)] = givens[c] >= '1' && givens[c] <= '9' ? uint8_t(givens[c] - '0') : 0;
    std::array<uint8_t, 81> solution{};
    if (countSolutions(r.Givens.data(), 2, solution.data()) != 1) qFatal("test puzzle without a unique solution");
    r.Solution = solution;
    return r;
}

// A level's collection in the application folder; call before the first start.
inline void writeCollection(Run& run, int level, std::initializer_list<const char*> puzzles) {
    QByteArray out;
    for (const char* p : puzzles) {
        const auto bytes = puzzleRecord(p).encode();
        out.append(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    }
    writeAll(run.appPath + collectionFileName(level), out);
}

// What the board shows: candidates, captions and digits of every cell.
struct BoardShot {
    std::array<uint16_t, 81> masks{};
    std::array<uint8_t, 81> captions{}, values{};
    explicit BoardShot(const MainBoard& b) : masks(b.CandidateMask), captions(b.Caption), values(b.CellValues) {}
    bool operator==(const BoardShot&) const = default;
};

inline QString textHint(MainWindow& w) { return w.boardModel().textBox(TextBoxId::TextHint).text; }
inline bool enabled(MainWindow& w, const char* item) { return w.action(item)->isEnabled(); }
inline QString logText(MainWindow& w) { return QString::fromStdString(w.solveLog().text()); }

// Whether any cell or candidate label is painted.
inline bool anyLabelOpaque(MainWindow& w) {
    for (int c = 0; c < 81; ++c) {
        if (w.boardModel().opaque(LabelRef::grid(c))) return true;
        for (int d = 1; d <= 9; ++d)
            if (w.boardModel().opaque(LabelRef::mark(d, c))) return true;
    }
    return false;
}

// The look of every well square and of the column indicators' backgrounds.
inline std::vector<std::tuple<bool, OleColor, OleColor>> wellsShot(MainWindow& w) {
    std::vector<std::tuple<bool, OleColor, OleColor>> out;
    const BoardModel& m = w.boardModel();
    for (int i = 0; i < 81; ++i)
        for (const LabelRef l : {LabelRef::well(i), LabelRef::rowWell(i), LabelRef::columnWell(i)})
            out.emplace_back(m.opaque(l), m.backColor(l), m.foreColor(l));
    for (int c = 0; c < 9; ++c) out.emplace_back(m.opaque(LabelRef::labelColumn(c)), 0, 0);
    return out;
}

inline const QString kSolvedText = QStringLiteral("Autosolve completed, sudoku solved !!!");
inline const QString kNotSolvedText = QStringLiteral(
    "Autosolve completed, no more logical hints, you'll have to enable more techniques or guess more than once...");

}  // namespace kvrtest
