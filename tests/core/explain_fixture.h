#pragma once
// A board for explanation tests: digits and shown candidates (every candidate shown
// unless a test takes it away), and the explanation of a record on it.
#include <array>
#include <cstdint>

#include <gtest/gtest.h>

#include "hints/model/explain.h"

namespace kvrtest {

struct ShownBoard {
    std::array<uint8_t, 81> values{};
    std::array<uint16_t, 81> masks{};
    ShownBoard() { masks.fill(511); }
    kvr::HintBoardView view() const { return kvr::HintBoardView(values, masks); }
};

inline kvr::Explanation explainOn(const kvr::HintRecord& h, const ShownBoard& b = ShownBoard()) {
    auto e = kvr::writeExplanation(h, b.view(), "Scanning");
    EXPECT_TRUE(e.has_value()) << "technique " << h.HintTechnique;
    return e.value_or(kvr::Explanation{});
}

}  // namespace kvrtest
