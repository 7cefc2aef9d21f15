#pragma once
// The hint record a finder of the main board fills in hint mode instead of
// applying its find. It is never cleared: a finder writes HintTechnique and the
// fields its technique defines; every other field keeps what an earlier find left.
#include <array>
#include <cstdint>

#include "core/technique_ids.h"

namespace kvr {

struct HintRecord {
    static constexpr int kListSize = 50;
    int HintRow = 0;
    int HintCol = 0;
    int HintCell = 0;
    int HintKind = 0;
    int HintNumber = 0;
    int HintTechnique = 0;
    std::array<int, kListSize + 1> HintListA{};  // 1-based, index 0 unused
    int HintCountA = 0;
    std::array<int, kListSize + 1> HintListB{};  // 1-based, index 0 unused
    int HintCountB = 0;

    // Appends to a list, keeping what fits (the lists hold 50 entries).
    static void push(std::array<int, kListSize + 1>& list, int& count, int value) {
        if (count < kListSize) list[++count] = value;
    }
    void setTechnique(HintTech t) { HintTechnique = int(t); }
    bool operator==(const HintRecord&) const = default;
};

}  // namespace kvr
