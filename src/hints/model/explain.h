#pragma once
// The explanation of a hint: the text for the hint text box and the highlighting of
// the board, written from the hint record a finder filled in hint mode.
//
// writeExplanation picks the writer by HintTechnique from the step table's rows
// (solver/step_table.cpp); a writer only reads the record and the board and returns
// text and highlight operations. Adding the explanation of a technique is adding its
// writer file (explain_<family>.cpp, declared in the family's header) and naming the
// writer in the family's rows.
#include <optional>
#include <string>
#include <string_view>

#include "core/hint_record.h"
#include "hints/model/explain_frame.h"
#include "hints/model/highlight.h"

namespace kvr {

struct Explanation {
    std::string text;   // the whole new text of the hint text box
    HighlightList ops;  // to replay in order; the first clears the board's colours
    bool operator==(const Explanation&) const = default;
};

// Explains the find in `hint`. `currentText` is what the hint text box holds now
// (usually the last scanning message), for a writer that appends to it.
//
// Returns nothing when no writer exists for the technique number: nothing was
// written, and the caller leaves the text box and the board's colours as they are.
std::optional<Explanation> writeExplanation(const HintRecord& hint, const HintBoardView& board, std::string_view currentText);

// Whether writeExplanation has a writer for a technique number.
bool hasHintWriter(int technique);

}  // namespace kvr
