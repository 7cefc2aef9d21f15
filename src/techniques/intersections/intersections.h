#pragma once
// Intersections of a box and a line, one template per routine for all three boards.
//
// Pointing pair/triple: every candidate of a digit inside a box lies on one line
// of the box, so the digit leaves that line outside the box.
//   box first cell F   top-left cell of the box (0, 3, 6, 27, 30, 33, 54, 57, 60)
//   line code 0..2     the box's top, middle, bottom row  (board row F/9 + code)
//   line code 3..5     the box's left, middle, right column (board column F%9 + code-3)
// The finder runs digit 1..9 outermost, then the boxes in reading order, then
// the line codes 0..5; the first pattern that removes something is the find.
//
// Box-line reduction: every candidate of a digit in a row (or a column) lies in
// one box, so the digit leaves the rest of that box.
//   line kind 1 row, 2 column; line index 0..8; segment 0..2, the third of the
//   line inside one box (row R: cells 9R+3s..+2; column C: cells 27s+C, +9, +18)
// The finder runs every row pattern (digit outermost, then row) before any
// column pattern.
//
// The removers write the log line after their removals:
//   "Pointing Pair: Row A => Removed candidate 5 from cell(s) " + " A5" + " A9" + CR LF
// The header ends with a blank and each cell piece begins with one.
#include "core/board.h"
#include "core/geometry.h"
#include "techniques/singles/log_line.h"

namespace kvr {

namespace intersections_detail {

// Writes a removal line in pieces: header, one " <cell>" per removed cell, CR LF.
template <SolverBoard B>
void logRemovals(B& b, const LogLine& header, const int (&cells)[9], const bool (&removed)[9]) {
    b.AddText(header.view());
    for (int j = 0; j < 9; ++j) {
        if (!removed[j]) continue;
        LogLine piece;
        piece.add(' ').cell(cells[j]);
        b.AddText(piece.view());
    }
    b.AddText("\r\n");
}

inline bool isBoxFirstCell(int f) { return f >= 0 && f < 81 && CellBoxFirstCell[size_t(f)] == f; }

}  // namespace intersections_detail

// Removes digit d from the line `lineCode` of the box at first cell `boxFirstCell`,
// outside the box. True when a candidate went (in hint mode: would go).
template <SolverBoard B> bool removePointing(B& b, int d, int boxFirstCell, int lineCode) {
    using namespace intersections_detail;
    const int f = boxFirstCell;
    if (d < 1 || d > 9 || !isBoxFirstCell(f) || lineCode < 0 || lineCode > 5) return false;

    int cells[9];
    int first, last;  // positions along the line that lie inside the box
    if (lineCode <= 2) {
        const int r = BoxRowByFirstCell[size_t(f)] + lineCode;
        for (int j = 0; j < 9; ++j) cells[j] = 9 * r + j;
        first = f % 9;
    } else {
        const int c = BoxColByFirstCell[size_t(f)] + lineCode - 3;
        for (int j = 0; j < 9; ++j) cells[j] = c + 9 * j;
        first = f / 9;
    }
    last = first + 2;

    bool result = false;
    bool removed[9] = {};
    for (int j = 0; j < 9; ++j) {
        if (j >= first && j <= last) continue;
        if (b.removeCandidate(d, cells[j])) {
            removed[j] = true;
            result = true;
        }
    }

    if constexpr (B::kWritesLog) {
        if (result && b.logging()) {
            LogLine header;
            if (lineCode <= 2)
                header.add("Pointing Pair: Row ").row(BoxRowByFirstCell[size_t(f)] + lineCode);
            else
                header.add("Pointing Pair: Column ").col(BoxColByFirstCell[size_t(f)] + lineCode - 3);
            header.add(" => Removed candidate ").digit(d).add(" from cell(s) ");
            logRemovals(b, header, cells, removed);
        }
    }
    return result;
}

template <SolverBoard B> bool PointingPair(B& b) {
    for (int d = 1; d <= 9; ++d) {
        for (int br = 0; br < 3; ++br) {
            for (int bc = 0; bc < 3; ++bc) {
                const int f = 27 * br + 3 * bc;
                int count[6] = {};
                int total = 0;
                for (int r = 0; r < 3; ++r)
                    for (int c = 0; c < 3; ++c)
                        if (b.hasCandidate(d, f + 9 * r + c)) {
                            ++count[r];
                            ++count[3 + c];
                            ++total;
                        }
                if (total < 1 || total > 3) continue;
                for (int code = 0; code < 6; ++code) {
                    if (count[code] != total || !removePointing(b, d, f, code)) continue;
                    if constexpr (B::kHasHintMode) {
                        if (b.hintMode()) {
                            b.hint.HintTechnique = 3;
                            b.hint.HintCell = f;
                            b.hint.HintKind = code;
                            b.hint.HintNumber = d;
                            return true;
                        }
                    }
                    b.raiseLevel(2);
                    return true;
                }
            }
        }
    }
    return false;
}

// Removes digit d from the box of segment `segment` of line `lineIndex`
// (kind 1 row, 2 column), outside the line. True when a candidate went
// (in hint mode: would go).
template <SolverBoard B> bool removeBoxLine(B& b, int d, int lineIndex, int segment, int kind) {
    using namespace intersections_detail;
    if (d < 1 || d > 9 || lineIndex < 0 || lineIndex > 8 || segment < 0 || segment > 2) return false;
    if (kind != 1 && kind != 2) return false;

    const int f = kind == 1 ? 27 * (lineIndex / 3) + 3 * segment : 27 * segment + 3 * (lineIndex / 3);
    int cells[9];
    bool onLine[9];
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

    if constexpr (B::kWritesLog) {
        if (result && b.logging()) {
            LogLine header;
            if (kind == 1)
                header.add("Box Line Reduction: Row ").row(lineIndex);
            else
                header.add("Box Line Reduction: Column ").col(lineIndex);
            header.add(" => Removed candidate ").digit(d).add(" from cell(s) ");
            logRemovals(b, header, cells, removed);
        }
    }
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
                        const int cell = kind == 1 ? 9 * line + 3 * s + k : 27 * s + 9 * k + line;
                        if (b.hasCandidate(d, cell)) {
                            ++count[s];
                            ++total;
                        }
                    }
                if (total < 1 || total > 3) continue;
                for (int s = 0; s < 3; ++s) {
                    if (count[s] != total || !removeBoxLine(b, d, line, s, kind)) continue;
                    if constexpr (B::kHasHintMode) {
                        if (b.hintMode()) {
                            if (kind == 1)
                                b.hint.HintRow = line;
                            else
                                b.hint.HintCol = line;
                            b.hint.HintCell = s;
                            b.hint.HintKind = kind;
                            b.hint.HintNumber = d;
                            b.hint.HintTechnique = 4;
                            return true;
                        }
                    }
                    b.raiseLevel(2);
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace kvr
