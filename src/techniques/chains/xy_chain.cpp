// XY-Chain: chains of bi-value cells, each joined to the next by a conjugate pair of
// the digit by which the chain leaves the earlier cell.
//
//   bits[c]          bit d set for each candidate d of c (bit 0 unused)
//   bivalue[c]       c holds exactly two candidates
//   biCount[d]       bi-value cells holding d
//   rowCount/colCount/boxCount[h][d]   cells of the house holding d (every cell counts)
//   chain[1..n]      cell, step (0 none, 1 row, 2 column, 3 box tried) and exit digit;
//                    a chain never holds a cell twice, so n <= 81
//   startCells       chain cells holding the start digit (entering or leaving by it)
#include <array>
#include <cstdint>

#include "techniques/chains/chain_common.h"
#include "techniques/chains/chains.h"
#include "techniques/common/common_peer.h"

namespace kvr {

namespace {

struct Link {
    int cell;
    int step;
    int exit;
};

}  // namespace

template <SolverBoard B> bool XYChain(B& b) {
    std::array<uint16_t, 81> bits{};
    std::array<bool, 81> bivalue{};
    std::array<int, 10> biCount{};
    int rowCount[9][10] = {}, colCount[9][10] = {}, boxCount[9][10] = {};
    for (int d = 1; d <= 9; ++d)
        for (int c = 0; c < 81; ++c)
            if (b.hasCandidate(d, c)) {
                bits[size_t(c)] |= uint16_t(1u << d);
                ++rowCount[CellRow[c]][d];
                ++colCount[CellCol[c]][d];
                ++boxCount[CellBox[c]][d];
            }
    for (int c = 0; c < 81; ++c) {
        if (BitCount[size_t(bits[size_t(c)] >> 1)] != 2) continue;
        bivalue[size_t(c)] = true;
        for (int d = 1; d <= 9; ++d)
            if (bits[size_t(c)] >> d & 1) ++biCount[size_t(d)];
    }

    std::array<Link, 82> chain{};  // 1-based
    std::array<bool, 81> inChain{};
    int n = 0;
    auto otherDigit = [&](int cell, int not_) {
        for (int k = 1; k <= 9; ++k)
            if (k != not_ && (bits[size_t(cell)] >> k & 1)) return k;
        return 0;
    };

    for (int d = 1; d <= 9; ++d) {
        if (biCount[size_t(d)] <= 1) continue;
        for (int start = 0; start < 81; ++start) {
            if (!bivalue[size_t(start)] || !(bits[size_t(start)] >> d & 1)) continue;
            n = 0;
            int startCells = 1;
            chain[size_t(++n)] = {start, 0, otherDigit(start, d)};
            inChain[size_t(start)] = true;
            while (n > 0) {
                Link& cur = chain[size_t(n)];
                const int C = cur.cell, L = cur.exit;
                const int r = CellRow[C], col = CellCol[C], bx = CellBox[C], first = CellBoxFirstCell[C];
                int pushed = -1;
                auto tryCell = [&](int N) {
                    if (N == C || !(bits[size_t(N)] >> L & 1) || !bivalue[size_t(N)] || inChain[size_t(N)]) return false;
                    const int y = otherDigit(N, L);
                    if (y == d || L == d) ++startCells;
                    chain[size_t(++n)] = {N, 0, y};
                    inChain[size_t(N)] = true;
                    pushed = N;
                    return true;
                };
                const bool open = startCells < biCount[size_t(d)];
                // Row step.
                if (rowCount[r][L] != 2 || cur.step != 0 || !open) {
                    if (cur.step == 0) cur.step = 1;
                } else {
                    cur.step = 1;
                    for (int k = 0; k < 9 && pushed < 0; ++k) tryCell(9 * r + k);
                }
                // Column step.
                if (pushed < 0) {
                    if (colCount[col][L] != 2 || cur.step != 1 || !open) {
                        if (cur.step == 1) cur.step = 2;
                    } else {
                        cur.step = 2;
                        for (int k = 0; k < 9 && pushed < 0; ++k) tryCell(9 * k + col);
                    }
                }
                // Box step: only partners in another row and another column.
                if (pushed < 0) {
                    if (boxCount[bx][L] != 2 || cur.step != 2 || !open) {
                        if (cur.step == 2) cur.step = 3;
                    } else {
                        cur.step = 3;
                        for (int i = 0; i < 3 && pushed < 0; ++i)
                            for (int j = 0; j < 3 && pushed < 0; ++j) {
                                const int N = first + 9 * i + j;
                                if (CellRow[N] != r && CellCol[N] != col) tryCell(N);
                            }
                    }
                }
                if (pushed >= 0) {
                    if (chain[size_t(n)].exit != d) continue;
                    const int first = chain[1].cell, last = chain[size_t(n)].cell;
                    if (!eliminateCommonPeers(b, d, first, last, PeerLogForm::Line,
                                              [&](LogLine& l) { peer_log::xyChain(l, first, last, d); }))
                        continue;
                    if constexpr (B::kHasHintMode) {
                        if (b.hintMode()) {
                            HintRecord& h = b.hint;
                            h.HintTechnique = 18;
                            h.HintNumber = d;
                            int count = 0;
                            chains::recordPath(h.HintListA, count, n, [&](int i) { return chain[size_t(i + 1)].cell; });
                            chains::recordPath(h.HintListB, count, n, [&](int i) { return chain[size_t(i + 1)].exit; });
                            h.HintCountA = count;
                            return true;
                        }
                    }
                    b.raiseLevel(7);
                    return true;
                }
                // Pop once the box has been tried and nothing was pushed.
                if (chain[size_t(n)].step == 3) {
                    if (n > 1 && (chain[size_t(n)].exit == d || chain[size_t(n - 1)].exit == d)) --startCells;
                    inChain[size_t(chain[size_t(n)].cell)] = false;
                    --n;
                }
            }
        }
    }
    return false;
}

#define KVR_XYCHAIN(BOARD) template bool XYChain<BOARD>(BOARD&);
KVR_CHAINS_INSTANTIATE(KVR_XYCHAIN)

}  // namespace kvr
