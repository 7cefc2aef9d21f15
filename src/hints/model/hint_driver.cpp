#include "hints/model/hint_driver.h"

#include <array>
#include <initializer_list>

#include "core/ladder.h"
#include "core/main_board.h"
#include "hints/model/explain.h"
#include "techniques/registry.h"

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

namespace {

// Names by technique number 1..37; "" where the variant decides (5, 28, 29, 31).
constexpr std::array<std::string_view, 38> kNames = {
    "",
    "Naked single",
    "Hidden single",
    "Pointing Pair",
    "Box Line Reduction",
    "",
    "X-Wing",
    "Swordfish",
    "Multi-value X-Wing",
    "Empty Rectangle",
    "XY-Wing",
    "XYZ-Wing",
    "Simple Colors (Color Trap)",
    "Jellyfish",
    "WXYZ-Wing",
    "Finned X-Wing",
    "Aligned Pair Exclusion",
    "Aligned Triple Exclusion",
    "XY-Chain",
    "Double Implication Chain",
    "Bifurcation",
    "Simple Colors (Color Wrap)",
    "Multi Coloring Type 1",
    "Multi Coloring Type 2",
    "Bivalue Universal Grave",
    "Two-String Kite",
    "Skyscraper",
    "Sue-De-Coq",
    "",
    "",
    "Avoidable Rectangle",
    "",
    "Bi-Value ALSxz",
    "ALSxz",
    "3D Medusa",
    "Forcing Chain from Cell",
    "Forcing Chain from Unit",
    "MultiFish",
};

std::string_view pick(int k, std::initializer_list<std::string_view> oneBased) {
    return k >= 1 && k <= int(oneBased.size()) ? *(oneBased.begin() + (k - 1)) : std::string_view{};
}

std::string_view techniqueName(const HintRecord& h) {
    switch (h.HintTechnique) {
        case 5:
            if (h.HintKind > 0) return pick(h.HintCountA - 1, {"Naked Pair", "Naked Triple", "Naked Quad", "Naked Quint"});
            return pick(h.HintCountA - 1, {"Hidden Pair", "Hidden Triple"});
        case 28:
            return pick(h.HintKind, {"Nice Loop - Alternating X-Cycle", "Nice Loop - Strong Discontinuity",
                                     "Nice Loop - Weak Discontinuity"});
        case 29:
            return pick(h.HintKind, {"Unique Rectangle Type 1", "Unique Rectangle Type 2", "Unique Rectangle Type 3",
                                     "Unique Rectangle Type 4", "Hidden Unique Rectangle"});
        case 31:
            return pick(h.HintKind, {"AIC - Alternating Cycle", "AIC - Strong Discontinuity", "AIC - Weak Discontinuity"});
        default:
            return h.HintTechnique >= 1 && h.HintTechnique <= 37 ? kNames[size_t(h.HintTechnique)] : std::string_view{};
    }
}

}  // namespace

std::string smallHintCaption(const HintRecord& hint) {
    std::string caption = "Hint - ";
    caption += techniqueName(hint);
    return caption;
}

}  // namespace kvr
