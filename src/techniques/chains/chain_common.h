#pragma once
// What the chain finders share: house tests, the hint-list writer that never runs
// past the list's 50 entries, and the explicit instantiation for the three boards.
#include <string>

#include "core/check_board.h"
#include "core/gen_board.h"
#include "core/geometry.h"
#include "core/hint_record.h"
#include "core/main_board.h"

namespace kvr::chains {

inline bool sameRow(int a, int b) { return CellRow[a] == CellRow[b]; }
inline bool sameCol(int a, int b) { return CellCol[a] == CellCol[b]; }
inline bool sameBox(int a, int b) { return CellBox[a] == CellBox[b]; }
inline bool sharesHouse(int a, int b) { return sameRow(a, b) || sameCol(a, b) || sameBox(a, b); }

// Writes entries 0..n-1 of a path into a hint list. A path longer than the list keeps
// its first 49 entries and its last one, so both ends of the chain stay where the
// explanations read them.
template <class F> void recordPath(std::array<int, HintRecord::kListSize + 1>& list, int& count, int n, F entry) {
    constexpr int cap = HintRecord::kListSize;
    count = 0;
    if (n <= cap) {
        for (int i = 0; i < n; ++i) list[size_t(++count)] = entry(i);
        return;
    }
    for (int i = 0; i < cap - 1; ++i) list[size_t(++count)] = entry(i);
    list[size_t(++count)] = entry(n - 1);
}

// The message-loop yield of a search: the main window's and the generator's boards.
template <class B> void searchYield(B& b) {
    if constexpr (B::kChainSearchYields) b.yield();
}

}  // namespace kvr::chains

#define KVR_CHAINS_INSTANTIATE(DECL) \
    DECL(::kvr::MainBoard)           \
    DECL(::kvr::CheckBoard)          \
    DECL(::kvr::GenBoard)
