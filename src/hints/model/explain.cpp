#include "hints/model/explain.h"

#include "hints/model/explain_writers.h"
#include "solver/step_table.h"

namespace kvr {

// The writers are registered in the rows of the step table (solver/step_table.cpp).
bool hasHintWriter(int technique) { return hintWriter(technique) != nullptr; }

std::optional<Explanation> writeExplanation(const HintRecord& hint, const HintBoardView& board,
                                            std::string_view currentText) {
    const explain::WriterFn write = hintWriter(hint.HintTechnique);
    if (!write) return std::nullopt;
    explain::Writer w(hint, board, currentText);
    write(w);
    return Explanation{w.takeText(), w.takeOps()};
}

}  // namespace kvr
