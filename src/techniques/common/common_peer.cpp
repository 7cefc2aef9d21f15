// The common-peer eliminator's removals, instantiated for the three boards.
#include "techniques/common/common_peer.h"

#include "core/check_board.h"
#include "core/gen_board.h"
#include "core/geometry.h"
#include "core/main_board.h"

namespace kvr {

// Walks A's peers, skipping B and any peer that shares no row, column or box with B; only cells
// where removeCandidate reports true are stored, so n counts real removals with at most one entry
// per peer.
template <SolverBoard B> int removeFromCommonPeers(B& b, int digit, int cellA, int cellB, std::array<int, 20>& lost) {
    if (cellA < 0 || cellA > 80 || cellB < 0 || cellB > 80 || digit < 1 || digit > 9) return 0;
    int n = 0;
    for (const int x : Peers[size_t(cellA)]) {
        if (x == cellB || !(CellRow[x] == CellRow[cellB] || CellCol[x] == CellCol[cellB] || CellBox[x] == CellBox[cellB]))
            continue;
        if (b.removeCandidate(digit, x)) lost[size_t(n++)] = x;
    }
    return n;
}

// One instantiation per board type keeps this body here while eliminateCommonPeers in the header
// calls it.
template int removeFromCommonPeers<MainBoard>(MainBoard&, int, int, int, std::array<int, 20>&);
template int removeFromCommonPeers<CheckBoard>(CheckBoard&, int, int, int, std::array<int, 20>&);
template int removeFromCommonPeers<GenBoard>(GenBoard&, int, int, int, std::array<int, 20>&);

}  // namespace kvr
