// Intersections of a box and a line: the bodies, instantiated for the three boards
// (the layouts and the search order are drawn in intersections.h).
#include "techniques/intersections/intersections.h"

#include "core/check_board.h"
#include "core/gen_board.h"
#include "core/geometry.h"
#include "core/main_board.h"
#include "techniques/common/finder.h"

namespace kvr {

namespace {

// The removed cells of a line, each as " <cell>", then CR LF.
void addRemovals(LogLine& l, const int (&cells)[9], const bool (&removed)[9]) {
    // Positions are walked in line order, so the removed cells are written in ascending order
    // along the line.
    for (int j = 0; j < 9; ++j)
        if (removed[j]) l.add(' ').cell(cells[j]);
    l.crlf();
}

// True only for a valid cell index that is the first cell of its own box, so removePointing
// accepts just the nine top-left cells.
bool isBoxFirstCell(int f) { return f >= 0 && f < 81 && CellBoxFirstCell[size_t(f)] == f; }

}  // namespace

template <SolverBoard B> bool removePointing(B& b, int d, int boxFirstCell, int lineCode) {
    const int f = boxFirstCell;
    // Any out-of-range digit, box start or line code returns false before anything is touched.
    if (d < 1 || d > 9 || !isBoxFirstCell(f) || lineCode < 0 || lineCode > 5) return false;

    int cells[9];
    int first, last;  // positions along the line that lie inside the box
    // Codes 0..2 take a row of the box and list its nine cells left to right; first is the box's
    // left column, so for f = 30 it is 3 and positions 3..5 are spared.
    if (lineCode <= 2) {
        const int r = BoxRowByFirstCell[size_t(f)] + lineCode;
        for (int j = 0; j < 9; ++j) cells[j] = 9 * r + j;
        first = f % 9;
    } else {
        // Codes 3..5 take a column listed top to bottom; first is the box's top row, so for f = 57
        // it is 6 and positions 6..8 are spared.
        const int c = BoxColByFirstCell[size_t(f)] + lineCode - 3;
        for (int j = 0; j < 9; ++j) cells[j] = c + 9 * j;
        first = f / 9;
    }
    last = first + 2;

    bool result = false;
    bool removed[9] = {};
    // The three positions first..last are the box's own cells on the line and keep the digit;
    // result turns true only when some other cell actually loses it, and only then is a log line
    // written.
    for (int j = 0; j < 9; ++j) {
        if (j >= first && j <= last) continue;
        if (b.removeCandidate(d, cells[j])) {
            removed[j] = true;
            result = true;
        }
    }

    if (result)
        logLine(b, [&](LogLine& l) {
            if (lineCode <= 2)
                l.add("Pointing Pair: Row ").row(BoxRowByFirstCell[size_t(f)] + lineCode);
            else
                l.add("Pointing Pair: Column ").col(BoxColByFirstCell[size_t(f)] + lineCode - 3);
            l.add(" => Removed candidate ").digit(d).add(" from cell(s) ");
            addRemovals(l, cells, removed);
        });
    return result;
}

template <SolverBoard B> bool PointingPair(B& b) {
    for (int d = 1; d <= 9; ++d) {
        for (int box = 0; box < 9; ++box) {
            const int f = BoxFirstCell[size_t(box)];
            // Slots 0..2 count the candidates per row of the box and slots 3..5 count them per
            // column, matching the line codes.
            int count[6] = {};
            int total = 0;
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    if (b.hasCandidate(d, f + 9 * r + c)) {
                        ++count[r];
                        ++count[3 + c];
                        ++total;
                    }
            // Zero candidates leave nothing to point, and more than three cannot all sit on one
            // line of three cells.
            if (total < 1 || total > 3) continue;
            for (int code = 0; code < 6; ++code) {
                // A code qualifies only when its line holds every candidate of the box. A lone
                // candidate qualifies for both its row and its column, so a code that removes
                // nothing just passes to the next.
                if (count[code] != total || !removePointing(b, d, f, code)) continue;
                // When hintModeExit reports true, the search returns at once without raising the
                // level.
                if (hintModeExit(b, [&](HintRecord& h) {
                        h.setTechnique(HintTech::PointingPair);
                        h.HintCell = f;
                        h.HintKind = code;
                        h.HintNumber = d;
                    }))
                    return true;
                b.raiseLevel(2);
                return true;
            }
        }
    }
    return false;
}

template <SolverBoard B> bool removeBoxLine(B& b, int d, int lineIndex, int segment, int kind) {
    if (d < 1 || d > 9 || lineIndex < 0 || lineIndex > 8 || segment < 0 || segment > 2) return false;
    if (kind != 1 && kind != 2) return false;

    // f is the first cell of the box holding the segment. Example: row 4, segment 2 looks up cell
    // 9*4+6 = 42; column 4, segment 1 looks up cell 27+4 = 31.
    const int f = kind == 1 ? CellBoxFirstCell[size_t(9 * lineIndex + 3 * segment)] : CellBoxFirstCell[size_t(27 * segment + lineIndex)];
    int cells[9];
    bool onLine[9];
    // The box is listed in reading order, and onLine marks the three cells whose row (cell/9) or
    // column (cell%9) equals the line index; those keep the digit.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const int cell = f + 9 * i + j;
            cells[3 * i + j] = cell;
            onLine[3 * i + j] = kind == 1 ? cell / 9 == lineIndex : cell % 9 == lineIndex;
        }

    bool result = false;
    bool removed[9] = {};
    for (int p = 0; p < 9; ++p) {
        if (onLine[p]) continue;
        if (b.removeCandidate(d, cells[p])) {
            removed[p] = true;
            result = true;
        }
    }

    if (result)
        logLine(b, [&](LogLine& l) {
            if (kind == 1)
                l.add("Box Line Reduction: Row ").row(lineIndex);
            else
                l.add("Box Line Reduction: Column ").col(lineIndex);
            l.add(" => Removed candidate ").digit(d).add(" from cell(s) ");
            addRemovals(l, cells, removed);
        });
    return result;
}

template <SolverBoard B> bool BoxLine(B& b) {
    for (int kind = 1; kind <= 2; ++kind) {
        for (int d = 1; d <= 9; ++d) {
            for (int line = 0; line < 9; ++line) {
                int count[3] = {};
                int total = 0;
                for (int s = 0; s < 3; ++s)
                    for (int k = 0; k < 3; ++k) {
                        // A row's cells run 9*line+3s+k. A column's cells run 27s+9k+line, so
                        // column 4, segment 1, k = 2 gives 27+18+4 = 49.
                        const int cell = kind == 1 ? 9 * line + 3 * s + k : 27 * s + 9 * k + line;
                        if (b.hasCandidate(d, cell)) {
                            ++count[s];
                            ++total;
                        }
                    }
                if (total < 1 || total > 3) continue;
                for (int s = 0; s < 3; ++s) {
                    // The segment must hold every candidate of the line, and the box must actually
                    // lose one outside the line.
                    if (count[s] != total || !removeBoxLine(b, d, line, s, kind)) continue;
                    if (hintModeExit(b, [&](HintRecord& h) {
                            if (kind == 1)
                                h.HintRow = line;
                            else
                                h.HintCol = line;
                            h.HintCell = s;
                            h.HintKind = kind;
                            h.HintNumber = d;
                            h.setTechnique(HintTech::BoxLineReduction);
                        }))
                        return true;
                    b.raiseLevel(2);
                    return true;
                }
            }
        }
    }
    return false;
}

// Explicit instantiations for each board type let the header's declarations link without the
// template bodies.
#define KVR_INSTANTIATE(B)                                                        \
    template bool PointingPair<B>(B & b);                                         \
    template bool BoxLine<B>(B & b);                                              \
    template bool removePointing<B>(B & b, int d, int boxFirstCell, int lineCode); \
    template bool removeBoxLine<B>(B & b, int d, int lineIndex, int segment, int kind);
KVR_INSTANTIATE(MainBoard)
KVR_INSTANTIATE(CheckBoard)
KVR_INSTANTIATE(GenBoard)
#undef KVR_INSTANTIATE

}  // namespace kvr
