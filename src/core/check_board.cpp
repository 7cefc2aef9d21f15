/*
 * Sets up the checker board's candidates, work grid and captions from the record's givens, and
 * places caption digits while striking them from the peers' candidates.
 */
#include "core/check_board.h"
#include "core/geometry.h"

namespace kvr {


void CheckBoard::SetupCandidates() {
    cand.fill(511);
    for (int cell = 0; cell < 81; ++cell) {
        const int g = CheckRecord.Givens[cell];
        if (g >= 1 && g <= 9) {
            setLabel2(cell, g);
            CheckWorkGrid[cell] = uint8_t(g);
            cand[cell] = 0;
            strikePeers(cand, g, cell);
        } else {
            setLabel2(cell, 0);
            CheckWorkGrid[cell] = 0;
        }
    }
}

void CheckBoard::placeCaption(int digit, int cell) {
    setLabel2(cell, digit);
    cand[cell] = 0;
    // A digit outside 1..9 still sets the caption and empties the cell's candidates, but strikes
    // nothing from the peers.
    if (digit >= 1 && digit <= 9) strikePeers(cand, digit, cell);
}

}  // namespace kvr
