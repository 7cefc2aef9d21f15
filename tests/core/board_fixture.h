#pragma once
// Test helpers: the same position on all three boards.
#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/check_board.h"
#include "core/gen_board.h"
#include "core/main_board.h"
#include "core/solve_log.h"

namespace kvrtest {

// 81 characters, '1'..'9' a digit, anything else empty.
inline std::array<uint8_t, 81> parseGrid(std::string_view s) {
    std::array<uint8_t, 81> g{};
    for (size_t i = 0; i < 81 && i < s.size(); ++i) g[i] = (s[i] >= '1' && s[i] <= '9') ? uint8_t(s[i] - '0') : 0;
    return g;
}
inline std::array<int16_t, 81> toPuzzle(const std::array<uint8_t, 81>& g) {
    std::array<int16_t, 81> p{};
    for (int i = 0; i < 81; ++i) p[i] = g[i];
    return p;
}

// A position: placed digits and the candidate masks (bit d-1) of the empty cells.
struct Position {
    std::array<uint8_t, 81> values{};
    std::array<uint16_t, 81> masks{};
    // Givens with the candidates they leave.
    static Position fromGivens(std::string_view s) {
        Position p;
        p.values = parseGrid(s);
        for (int c = 0; c < 81; ++c) p.masks[c] = p.values[c] ? 0 : 511;
        for (int c = 0; c < 81; ++c) {
            if (!p.values[c]) continue;
            for (int x = 0; x < 81; ++x) {
                bool peer = x / 9 == c / 9 || x % 9 == c % 9 || (x / 27 == c / 27 && (x % 9) / 3 == (c % 9) / 3);
                if (peer) p.masks[x] &= uint16_t(~(1u << (p.values[c] - 1)));
            }
        }
        return p;
    }
    // Removes candidate d from cell c.
    Position& without(int d, int c) {
        masks[c] &= uint16_t(~(1u << (d - 1)));
        return *this;
    }
    // Keeps only the listed digits in cell c (e.g. only(12, "49")).
    Position& only(int c, std::string_view digits) {
        uint16_t m = 0;
        for (char ch : digits) m |= uint16_t(1u << (ch - '1'));
        masks[c] = m;
        return *this;
    }
};

inline void load(kvr::MainBoard& b, const Position& p) {
    for (int c = 0; c < 81; ++c) {
        b.CellValues[c] = p.values[c];
        b.Caption[c] = p.values[c];
        b.CandidateMask[c] = p.values[c] ? 0 : p.masks[c];
        b.Givens[c] = p.values[c];
    }
}
inline void load(kvr::CheckBoard& b, const Position& p) {
    for (int c = 0; c < 81; ++c) {
        b.CheckWorkGrid[c] = p.values[c];
        b.Label2[c] = p.values[c];
        b.cand[c] = p.values[c] ? 0 : p.masks[c];
        b.CheckRecord.Givens[c] = p.values[c];
    }
}
inline void load(kvr::GenBoard& b, const Position& p) {
    for (int c = 0; c < 81; ++c) {
        b.SolverValue[c] = p.values[c];
        b.SolverGivens[c] = p.values[c];
        b.SolverMask[c] = p.values[c] ? 0 : p.masks[c];
    }
}
template <class B> std::array<uint16_t, 81> masksOf(const B& b) {
    std::array<uint16_t, 81> m{};
    for (int c = 0; c < 81; ++c) m[c] = uint16_t(b.mask(c));
    return m;
}
template <class B> std::array<uint8_t, 81> valuesOf(const B& b) {
    std::array<uint8_t, 81> v{};
    for (int c = 0; c < 81; ++c) v[c] = uint8_t(b.value(c));
    return v;
}

// "E5" -> 40 (rows A..H, J).
inline int cellAt(std::string_view name) { return 9 * (name[0] == 'J' ? 8 : name[0] - 'A') + (name[1] - '1'); }

// " C4 C9" -> {21, 26}
inline std::vector<int> cellsOf(std::string_view list) {
    std::vector<int> cells;
    std::istringstream in{std::string(list)};
    for (std::string name; in >> name;) cells.push_back(cellAt(name));
    return cells;
}

// An empty board: every cell shows all nine candidates.
inline Position blank() { return Position::fromGivens(std::string(81, '.')); }

// Digit d is taken out of every listed cell ("A2 A3 ...").
inline Position& drop(Position& p, int d, std::string_view cells) {
    for (int c : cellsOf(cells)) p.without(d, c);
    return p;
}

// All three boards on one position, the main and checker boards logging into their own logs.
struct ThreeBoards {
    kvr::SolveLog mainLog, checkLog;
    kvr::MainBoard main;
    kvr::CheckBoard check;
    kvr::GenBoard gen;
    explicit ThreeBoards(const Position& p) {
        main.log = &mainLog;
        check.log = &checkLog;
        load(main, p);
        load(check, p);
        load(gen, p);
    }
    bool sameState() const {
        return masksOf(main) == masksOf(check) && masksOf(main) == masksOf(gen) && valuesOf(main) == valuesOf(check) &&
               valuesOf(main) == valuesOf(gen);
    }
};

}  // namespace kvrtest
