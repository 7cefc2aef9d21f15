/*
 * Replays a list of highlight operations onto a plain HighlightState, which serves as the replay
 * sink.
 */
#include "hints/model/highlight.h"

namespace kvr {

void applyHighlights(HighlightState& state, std::span<const HighlightOp> ops, const HintPalette& palette,
                     std::span<const uint16_t, 81> shown) {
    replayHighlights(ops, palette, shown, state);
}

}  // namespace kvr
