/*
 * Paints a cell's label and its candidate labels by setting back style and back colour together;
 * toggleCell picks colourCell or unpaintCell, and toggleCandidate repaints one candidate label.
 */
#include "game/paint.h"

namespace kvr::paint {

namespace {

void toRest(BoardModel& m, const LabelRef& l) {
    m.setBackColor(l, kWindowBackground);
    m.setOpaque(l, false);
}

void opaqueIn(BoardModel& m, const LabelRef& l, OleColor colour) {
    m.setOpaque(l, true);
    m.setBackColor(l, colour);
}

}  // namespace

void colourCell(BoardModel& m, int cell, OleColor colour) {
    opaqueIn(m, LabelRef::grid(cell), colour);
    for (int d = 1; d <= 9; ++d) {
        const LabelRef l = LabelRef::mark(d, cell);
        if (!m.opaque(l)) opaqueIn(m, l, colour);
    }
}

void unpaintCell(BoardModel& m, int cell, OleColor colour) {
    m.setOpaque(LabelRef::grid(cell), false);
    for (int d = 1; d <= 9; ++d) {
        const LabelRef l = LabelRef::mark(d, cell);
        if (m.opaque(l) && m.backColor(l) == colour) toRest(m, l);
    }
}

void toggleCell(BoardModel& m, int cell, OleColor colour) {
    const LabelRef g = LabelRef::grid(cell);
    // Both tests are needed because unpaintCell leaves the colour value on a transparent cell
    // label, so a second toggle repaints instead of unpainting again.
    if (m.opaque(g) && m.backColor(g) == colour)
        unpaintCell(m, cell, colour);
    else
        colourCell(m, cell, colour);
}

void toggleCandidate(BoardModel& m, int digit, int cell, OleColor colour) {
    const LabelRef l = LabelRef::mark(digit, cell);
    // Only the colour is compared, so a transparent label holding `colour` still goes to rest.
    if (m.backColor(l) != colour)
        opaqueIn(m, l, colour);
    else
        toRest(m, l);
}

}  // namespace kvr::paint
