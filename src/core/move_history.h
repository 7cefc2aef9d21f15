#pragma once
// Move history of the main board.
//
//   step kind (UndoAction):  d = 1..9   digit d placed in UndoCell
//                           -d         candidate d removed from UndoCell
//                           10 + v     cell reset that held v (0 = empty)
//   UndoCellMask   bit d-1 : candidates of the step's own cell
//   UndoColumnMask bit r   : the cell of row r in the step cell's column
//   UndoRowMask    bit c   : the cell of column c in the step cell's row
//   UndoBoxMask    bit 3*i+j : the cell at column offset i, row offset j in its box
//
// Entries are 1-based; StepNumber steps are in effect, LastStep recorded (redo limit).
// Counts are 32-bit.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace kvr {

struct MoveStep {
    int UndoAction = 0;
    int UndoCell = 0;
    int UndoCellMask = 0;
    int UndoColumnMask = 0;
    int UndoRowMask = 0;
    int UndoBoxMask = 0;
    bool operator==(const MoveStep&) const = default;
};

// Enabled state of the Restart/Undo/Redo command pairs (button and menu item together).
struct HistoryCommands {
    bool restart = false;
    bool undo = false;
    bool redo = false;
    bool operator==(const HistoryCommands&) const = default;
};

struct MoveHistory {
    int StepNumber = 0;
    int LastStep = 0;
    std::vector<MoveStep> steps{1};  // steps[0] unused
    HistoryCommands commands;

    MoveStep& at(int n) { return steps[size_t(n)]; }
    const MoveStep& at(int n) const { return steps[size_t(n)]; }

    // The recording rule: a new step after StepNumber, dropping any redo tail.
    MoveStep& record(int kind, int cell) {
        ++StepNumber;
        LastStep = StepNumber;
        steps.resize(size_t(StepNumber) + 1);
        MoveStep& s = steps[size_t(StepNumber)];
        s = MoveStep{kind, cell, 0, 0, 0, 0};
        commands.restart = commands.undo = true;
        commands.redo = false;
        return s;
    }
    // What a run that only appends steps needs to put the history back as it was: the
    // counters, the command states and the redo tail (usually empty), not the whole list.
    struct Mark {
        int step = 0, last = 0;
        HistoryCommands commands;
        std::vector<MoveStep> tail;
    };
    Mark mark() const {
        Mark m{StepNumber, LastStep, commands, {}};
        if (LastStep > StepNumber) m.tail.assign(steps.begin() + StepNumber + 1, steps.begin() + LastStep + 1);
        return m;
    }
    // True when something had to be put back.
    bool rewind(const Mark& m) {
        if (StepNumber == m.step && LastStep == m.last && commands == m.commands) return false;
        StepNumber = m.step;
        LastStep = m.last;
        commands = m.commands;
        steps.resize(size_t(m.last) + 1);
        std::copy(m.tail.begin(), m.tail.end(), steps.begin() + m.step + 1);
        return true;
    }
    void clear() {
        StepNumber = LastStep = 0;
        commands = {};
    }
    bool operator==(const MoveHistory& o) const {
        if (StepNumber != o.StepNumber || LastStep != o.LastStep || !(commands == o.commands)) return false;
        for (int n = 1; n <= LastStep; ++n)
            if (!(at(n) == o.at(n))) return false;
        return true;
    }
};

}  // namespace kvr
