#pragma once
// Reads the shared puzzle lists: "puzzle solution" per line, '.' for an empty cell.
#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace kvrtest {

struct PuzzleLine {
    std::string puzzle;
    std::array<uint8_t, 81> solution{};
};

inline std::vector<PuzzleLine> readPuzzles(const std::string& name) {
    std::vector<PuzzleLine> out;
    std::ifstream in(std::string(KVR_DATA_DIR) + "/" + name);
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 163) continue;
        PuzzleLine p;
        p.puzzle = line.substr(0, 81);
        for (int i = 0; i < 81; ++i) p.solution[size_t(i)] = uint8_t(line[size_t(82 + i)] - '0');
        out.push_back(std::move(p));
    }
    return out;
}

}  // namespace kvrtest
