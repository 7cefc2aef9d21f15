#pragma once
// The colour window's rules, without a window: eight user (paint) colours, nine
// hint colours, a fixed palette of 48, one selected item and a preview board.
//
// Colours are 0xBBGGRR values, as the settings store and the board keep them.
//
//   user item i   0..3 candidate paint colours, 6..9 cell paint colours
//                 (4 "Off" and 5 "Clr" are commands, never coloured or selected)
//   hint item i   0..8, the hint highlight roles (base/chain/attacking/attacked
//                 candidates, pattern/base/chain/attacking/attacked cell)
//   palette k     0..47, row k / 8, column k % 8; black text on 0..23, white on 24..47
//
// Nothing reaches the main window until apply(). Every opening of the window
// takes the colours in use again (showColoursInUse), so the colours apply() hands
// back differ from those in use only by the edits of that opening: edits of an
// opening that ended without OK are gone.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvr {

struct ColourPair {
    uint32_t back = 0;
    uint32_t fore = 0;
    bool operator==(const ColourPair&) const = default;
};

class ColourModel {
public:
    static constexpr int kPaletteSize = 48;
    static constexpr int kUserItems = 10;
    static constexpr int kHintItems = 9;
    static constexpr uint32_t kBlack = 0x000000;
    static constexpr uint32_t kWhite = 0xFFFFFF;

    static const std::array<uint32_t, kPaletteSize>& palette();
    static uint32_t paletteText(int k) { return k < 24 ? kBlack : kWhite; }
    // The palette entry of colour c, or -1.
    static int paletteIndexOf(uint32_t c);
    static bool isUserColourItem(int i) { return (i >= 0 && i <= 3) || (i >= 6 && i <= 9); }

    // What the window shows at its creation: the main window's palette items and the
    // hint colours in use. `windowText` is the text colour an item keeps when its
    // colour is no palette colour. User item 0 is selected.
    ColourModel(const std::array<ColourPair, kUserItems>& user, const std::array<uint32_t, kHintItems>& hint,
                uint32_t windowText);

    // A later opening: every item takes the colour in use again; the selection stays and
    // the palette is marked for its colour.
    void showColoursInUse(const std::array<ColourPair, kUserItems>& user, const std::array<uint32_t, kHintItems>& hint,
                          uint32_t windowText);

    const ColourPair& userItem(int i) const { return user_[size_t(i)]; }
    const ColourPair& hintItem(int i) const { return hint_[size_t(i)]; }

    bool userMode() const { return userMode_; }
    int selected() const { return selected_; }
    // The palette entry showing " X", or -1.
    int markedEntry() const { return marked_; }

    void selectUserItem(int i);  // 4, 5 and indexes off the palette change nothing
    void selectHintItem(int i);
    void choosePaletteEntry(int k);
    void restoreDefaults();

    // The colours "OK" writes: the main window's palette items and the hint colours.
    void apply(std::array<ColourPair, kUserItems>& user, std::array<uint32_t, kHintItems>& hint) const;

private:
    void mark(uint32_t c) { marked_ = paletteIndexOf(c); }
    void markSelected() { mark(userMode_ ? user_[size_t(selected_)].back : hint_[size_t(selected_)].back); }
    std::array<ColourPair, kUserItems> user_{};
    std::array<ColourPair, kHintItems> hint_{};
    bool userMode_ = true;
    int selected_ = 0;
    int marked_ = -1;
};

// The preview board: the bottom-right box, rows G, H, J and columns 7..9, cells 60..80.
// Each element takes the background of one hint role.
struct PreviewElement {
    int cell;   // 0..80
    int digit;  // 0: the cell label, 1..9: the candidate label of that digit
};
struct PreviewRole {
    const char* toolTip;
    std::vector<PreviewElement> elements;
};
const std::array<PreviewRole, ColourModel::kHintItems>& previewRoles();

}  // namespace kvr
