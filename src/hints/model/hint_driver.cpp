#include "hints/model/hint_driver.h"

#include "solver/ladder.h"
#include "solver/step_table.h"
#include "core/main_board.h"
#include "hints/model/explain.h"

namespace kvr {

HintFind runHintLadder(MainBoard& b, const TechniqueSettings& settings,
                       const std::function<void(std::string_view)>& scanning) {
    HintFind find;
    // The trials of bifurcation run their ladder outside hint mode; a hint must not
    // leave their lines in the player's solve log, nor their rating on the board.
    SolveLog* const log = b.log;
    const int level = b.LevelReached;
    b.log = nullptr;
    b.HintMode = true;
    climb<MainBoard>(LadderOrder::Manager, &settings, &bifurcationStep<MainBoard>, [&](const Rung<MainBoard>& r) {
        if (scanning) scanning(r.hintScan());
        if (r.isBifurcation()) b.NoUndoMode = true;
        if (!r.fn(b).found) return false;
        find = {true, r.index, r.sub, r.penalty()};
        return true;
    });
    b.HintMode = false;
    b.NoUndoMode = false;
    b.log = log;
    b.LevelReached = level;
    return find;
}

std::optional<HintText> explainHint(const MainBoard& b, std::string_view currentText) {
    std::optional<Explanation> e = writeExplanation(b.hint, HintBoardView(b), currentText);
    if (!e) return std::nullopt;
    return HintText{std::move(e->text), std::move(e->ops)};
}

std::string smallHintCaption(const HintRecord& hint) {
    std::string caption = "Hint - ";
    caption += hintName(hint);
    return caption;
}

}  // namespace kvr
