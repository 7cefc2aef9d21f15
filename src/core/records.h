#pragma once
// The three fixed-length record formats of the data folder (little-endian, no
// header, 1-based record numbers, count = whole records).
//
//   PuzzleRecord    166 bytes  level collection  "Sudoku_<Level>.sds"
//   ProgressRecord 1449 bytes  save file         "Sudoku_<Level>.sdl"
//   LevelRecord      26 bytes  level log         "LevelsLog.ksl", record = level
#include <array>
#include <cstdint>

namespace kvr {

struct PuzzleRecord {
    static constexpr int kSize = 166;
    std::array<uint8_t, 81> Givens{};
    std::array<uint8_t, 81> Solution{};
    int BestMinutes = 0;
    int BestSeconds = 0;
    bool operator==(const PuzzleRecord&) const = default;
};

}  // namespace kvr
