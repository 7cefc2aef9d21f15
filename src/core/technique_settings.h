#pragma once
// The technique manager's settings, indexed by TechniqueIndex 0..39:
//   OnOff[t] 1 = on; Halt[t] 1 = the autosolver halts there; Order[t] = position tried.
// Positions 8..39 are held by exactly one index each; 0..7 and 39 keep their own.
#include <array>

namespace kvr {

struct TechniqueSettings {
    std::array<int, 40> OnOff{};
    std::array<int, 40> Halt{};
    std::array<int, 40> Order{};
    TechniqueSettings() { reset(); }
    void reset() {
        for (int t = 0; t < 40; ++t) {
            OnOff[t] = 1;
            Halt[t] = 0;
            Order[t] = t;
        }
    }
    // The index whose Order value is position p (8..39), -1 if none; should several
    // hold it, the highest.
    int indexAt(int p) const {
        for (int t = 39; t >= 8; --t)
            if (Order[t] == p) return t;
        return -1;
    }
    // Order is a valid permutation with 0..7 and 39 fixed.
    bool orderValid() const {
        std::array<bool, 40> seen{};
        for (int t = 0; t < 40; ++t) {
            if (Order[t] < 0 || Order[t] > 39 || seen[size_t(Order[t])]) return false;
            seen[size_t(Order[t])] = true;
        }
        for (int t = 0; t < 8; ++t)
            if (Order[t] != t) return false;
        return Order[39] == 39;
    }
    bool operator==(const TechniqueSettings&) const = default;
};

}  // namespace kvr
