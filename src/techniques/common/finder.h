#pragma once
// What every finder shares, whatever its family.
//
//   hintModeExit(b, fill)  on the main board in hint mode: fills the hint record and
//                          answers true, so the finder returns its find unapplied;
//                          false on every other board and outside hint mode
//   logLine(b, compose)    composes one solve-log line in a LogLine and writes it, only
//                          when the board logs now (never on the generator's board)
//
//   if (hintModeExit(b, [&](HintRecord& h) {
//           h.setTechnique(HintTech::NakedSingle);
//           h.HintCell = cell;
//       }))
//       return true;
//   logLine(b, [&](LogLine& l) { l.add("Naked Single ").digit(d).add(" at cell ").cell(cell).crlf(); });
#include "core/board.h"
#include "core/hint_record.h"
#include "core/technique_ids.h"
#include "techniques/common/log_line.h"

namespace kvr {

template <SolverBoard B, class Fill> inline bool hintModeExit(B& b, Fill&& fill) {
    if constexpr (B::kHasHintMode) {
        if (b.hintMode()) {
            fill(b.hint);
            return true;
        }
    }
    return false;
}

template <SolverBoard B, class Compose> inline void logLine(B& b, Compose&& compose) {
    if constexpr (B::kWritesLog) {
        if (b.logging()) {
            LogLine line;
            compose(line);
            b.AddText(line.view());
        }
    }
}

}  // namespace kvr
