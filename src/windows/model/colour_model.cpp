/*
 * Keeps the colour window's state as plain values: a background and text pair per user and hint
 * item, which item is selected (user or hint mode), and the palette entry marked for it. The
 * constructor and showColoursInUse copy in the colours in use and re-mark the selection.
 * choosePaletteEntry writes a palette colour, with its text colour, into the selected item. apply
 * copies back only the user colour items and the hint backgrounds.
 */
#include "windows/model/colour_model.h"

namespace kvr {

namespace {

// Entries 4 and 5 stay empty: restoreDefaults copies only the indexes isUserColourItem accepts, so
// the command items are never written.
constexpr std::array<ColourPair, ColourModel::kUserItems> kUserDefaults = {{
    {0x00FF00, 0}, {0xFFFF00, 0}, {0x00FFFF, 0}, {0x0000FF, 0}, {}, {},
    {0x00FFFF, 0}, {0x0080FF, 0}, {0xFF00FF, 0}, {0x00FF00, 0},
}};
// restoreDefaults pairs each of these with black text, except hint item 4, which gets white.
constexpr std::array<uint32_t, ColourModel::kHintItems> kHintDefaults = {
    0x00FF00, 0xFFFF00, 0x00FFFF, 0x0000FF, 0x808000, 0x00FFFF, 0x0080FF, 0xFF00FF, 0x00FF00};

}  // namespace

// Laid out in six rows of eight; paletteText gives black text for the first 24 entries and white
// for the rest.
const std::array<uint32_t, ColourModel::kPaletteSize>& ColourModel::palette() {
    static constexpr std::array<uint32_t, kPaletteSize> kPalette = {
        0xFFFFFF, 0xC0C0FF, 0xC0E0FF, 0xC0FFFF, 0xC0FFC0, 0xFFFFC0, 0xFFC0C0, 0xFFC0FF,
        0xE0E0E0, 0x8080FF, 0x80C0FF, 0x80FFFF, 0x80FF80, 0xFFFF80, 0xFF8080, 0xFF80FF,
        0xC0C0C0, 0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF,
        0x808080, 0x0000C0, 0x0040C0, 0x00C0C0, 0x00C000, 0xC0C000, 0xC00000, 0xC000C0,
        0x404040, 0x000080, 0x004080, 0x008080, 0x008000, 0x808000, 0x800000, 0x800080,
        0x000000, 0x000040, 0x404080, 0x004040, 0x004000, 0x404000, 0x400000, 0x400040,
    };
    return kPalette;
}

// Linear search returning the first index holding c, so a colour listed twice marks its lower
// entry; 0xFFFFFF gives 0.
int ColourModel::paletteIndexOf(uint32_t c) {
    const auto& p = palette();
    for (int k = 0; k < kPaletteSize; ++k)
        if (p[size_t(k)] == c) return k;
    return -1;
}

ColourModel::ColourModel(const std::array<ColourPair, kUserItems>& user, const std::array<uint32_t, kHintItems>& hint,
                         uint32_t windowText) {
    showColoursInUse(user, hint, windowText);
    // showColoursInUse already marked item 0 through the default selection; this call also sets
    // the mode and index explicitly.
    selectUserItem(0);
}

void ColourModel::showColoursInUse(const std::array<ColourPair, kUserItems>& user,
                                   const std::array<uint32_t, kHintItems>& hint, uint32_t windowText) {
    // Items 4 and 5 keep their zero pair.
    for (int i = 0; i < kUserItems; ++i)
        if (isUserColourItem(i)) user_[size_t(i)] = user[size_t(i)];
    for (int i = 0; i < kHintItems; ++i) {
        const int k = paletteIndexOf(hint[size_t(i)]);
        // A hint colour found in the palette takes that entry's text colour (entry 30 gives
        // white); any other colour takes windowText.
        hint_[size_t(i)] = {hint[size_t(i)], k >= 0 ? paletteText(k) : windowText};
    }
    // The selection is kept, but its colour may have changed, so the mark is looked up again.
    markSelected();
}

void ColourModel::selectUserItem(int i) {
    if (!isUserColourItem(i)) return;
    userMode_ = true;
    selected_ = i;
    mark(user_[size_t(i)].back);
}

void ColourModel::selectHintItem(int i) {
    if (i < 0 || i >= kHintItems) return;
    userMode_ = false;
    selected_ = i;
    mark(hint_[size_t(i)].back);
}

void ColourModel::choosePaletteEntry(int k) {
    if (k < 0 || k >= kPaletteSize) return;
    const ColourPair c{palette()[size_t(k)], paletteText(k)};
    (userMode_ ? user_[size_t(selected_)] : hint_[size_t(selected_)]) = c;
    // Set directly rather than searched, so the clicked entry is marked even if an earlier entry
    // holds the same colour.
    marked_ = k;
}

void ColourModel::restoreDefaults() {
    for (int i = 0; i < kUserItems; ++i)
        if (isUserColourItem(i)) user_[size_t(i)] = kUserDefaults[size_t(i)];
    for (int i = 0; i < kHintItems; ++i) hint_[size_t(i)] = {kHintDefaults[size_t(i)], kBlack};
    hint_[4].fore = kWhite;
    markSelected();
}

void ColourModel::apply(std::array<ColourPair, kUserItems>& user, std::array<uint32_t, kHintItems>& hint) const {
    for (int i = 0; i < kUserItems; ++i)
        if (isUserColourItem(i)) user[size_t(i)] = user_[size_t(i)];
    // Only backgrounds go back for hints; their text colours exist only for the window's display.
    for (int i = 0; i < kHintItems; ++i) hint[size_t(i)] = hint_[size_t(i)].back;
}

// Each role lists (cell, digit) elements on the preview board, with cell = 9 * row + column.
const std::array<PreviewRole, ColourModel::kHintItems>& previewRoles() {
    // Cells: G7 = 60, G8 = 61, G9 = 62, H7 = 69, H8 = 70, H9 = 71, J7 = 78, J8 = 79, J9 = 80.
    static const std::array<PreviewRole, ColourModel::kHintItems> kRoles = {{
        {"Base candidate", {{70, 3}, {70, 7}}},
        {"Chain candidate", {{79, 3}, {60, 6}, {60, 7}, {62, 6}, {62, 7}}},
        {"Attacking candidate", {{60, 5}, {79, 5}}},
        {"Attacked candidate", {{61, 5}}},
        {"Pattern cell", {{69, 0}, {71, 0}, {78, 0}, {80, 0}}},
        {"Base cell", {{70, 0}}},
        {"Chain cell", {{62, 0}}},
        {"Attacking cell", {{60, 0}, {79, 0}}},
        {"Attacked cell", {{61, 0}}},
    }};
    return kRoles;
}

}  // namespace kvr
