#include "core/check_board.h"

namespace kvr {

namespace {
void strikeHouses(std::array<uint16_t, 81>& cand, int digit, int cell) {
    const int c = cell % 9, r = (cell - c) / 9, b = 27 * (r / 3) + 3 * (c / 3);
    const uint16_t keep = uint16_t(~(1u << (digit - 1)));
    for (int k = 0; k < 9; ++k) cand[c + 9 * k] &= keep;
    for (int k = 0; k < 9; ++k) cand[9 * r + k] &= keep;
    for (int a = 0; a < 3; ++a)
        for (int k = 0; k < 3; ++k) cand[b + a + 9 * k] &= keep;
}
}  // namespace

void CheckBoard::SetupCandidates() {
    cand.fill(511);
    for (int cell = 0; cell < 81; ++cell) {
        const int g = CheckRecord.Givens[cell];
        if (g >= 1 && g <= 9) {
            setLabel2(cell, g);
            CheckWorkGrid[cell] = uint8_t(g);
            cand[cell] = 0;
            strikeHouses(cand, g, cell);
        } else {
            setLabel2(cell, 0);
            CheckWorkGrid[cell] = 0;
        }
    }
}

void CheckBoard::placeCaption(int digit, int cell) {
    setLabel2(cell, digit);
    cand[cell] = 0;
    if (digit >= 1 && digit <= 9) strikeHouses(cand, digit, cell);
}

}  // namespace kvr
