#pragma once
// The hint ladder on the main board: the opening steps (hidden single, naked single,
// pointing pair, box-line reduction, the six subset steps), then positions 8..39 in
// the technique manager's order, skipping what is switched off, bifurcation last.
// Every finder runs in hint mode: the first find fills the hint record and nothing
// on the board changes. The rungs, their scanning texts and penalties come from the
// one ladder engine (climb, solver/ladder.h).
//
// Also here, for the window: the explanation of a find (text and highlighting) and
// the small hint window's caption for it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/hint_record.h"
#include "core/technique_settings.h"
#include "hints/model/highlight.h"

namespace kvr {

class MainBoard;

inline constexpr std::string_view kNoLogicalHints = "No logical hints, you'll have to guess more than once...";

struct HintFind {
    bool found = false;
    int index = 0;    // technique index of the rung that found it (3..39)
    int sub = 0;      // 1..6 for the subset steps
    int penalty = 0;  // the rung's seconds
};

// One hint-mode run of the ladder. `scanning` hears each rung's scanning text before
// its finder runs. HintMode and NoUndoMode are false again when it returns; the
// board, its move history and its solve log are as they were (the trials of
// bifurcation write nothing to the log during a hint).
HintFind runHintLadder(MainBoard& b, const TechniqueSettings& settings,
                       const std::function<void(std::string_view)>& scanning = {});

// The explanation of the find in the hint record: the whole new text of the hint
// text box and the highlighting, the first operation clearing the board. Nothing
// when no writer exists for the technique number: then the text box and the colours
// stay as they are.
struct HintText {
    std::string text;
    HighlightList ops;
};
std::optional<HintText> explainHint(const MainBoard& b, std::string_view currentText);

// "Hint - " followed by the technique's name (HintKind and HintCountA choose among
// variants); just "Hint - " for a number or a variant without a name.
std::string smallHintCaption(const HintRecord& hint);

}  // namespace kvr
