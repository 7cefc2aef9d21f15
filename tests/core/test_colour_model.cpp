// The colour window's rules: selection, palette marking, choosing, defaults and what
// OK hands back, from the built-in colours and from colours a settings file gave.
#include <gtest/gtest.h>

#include <set>

#include "windows/model/colour_model.h"

using namespace kvr;

namespace {

constexpr uint32_t kText = 0x80000008;  // the window's text colour

std::array<ColourPair, 10> builtInUser() {
    return {{{0x00FF00, 0}, {0xFFFF00, 0}, {0x00FFFF, 0}, {0x0000FF, 0}, {0x80000005, kText}, {0x80000005, kText},
             {0x00FFFF, 0}, {0x0080FF, 0xFFFFFF}, {0xFF00FF, 0}, {0x00FF00, 0}}};
}
std::array<uint32_t, 9> builtInHint() {
    return {0x00FF00, 0xFFFF00, 0x00FFFF, 0x0000FF, 0x808000, 0x00FFFF, 0x0080FF, 0xFF00FF, 0x00FF00};
}

}  // namespace

TEST(ColourModel, PaletteHas48DistinctColoursWithTheirTextColours) {
    const auto& p = ColourModel::palette();
    EXPECT_EQ(std::set<uint32_t>(p.begin(), p.end()).size(), 48u);
    EXPECT_EQ(p[20], 0x00FF00u);
    EXPECT_EQ(p[30], 0xC00000u);
    EXPECT_EQ(p[40], 0x000000u);
    EXPECT_EQ(ColourModel::paletteText(23), 0x000000u);
    EXPECT_EQ(ColourModel::paletteText(24), 0xFFFFFFu);
}

TEST(ColourModel, FirstOpeningSelectsUserItemZeroAndMarksItsColour) {
    ColourModel m(builtInUser(), builtInHint(), kText);
    EXPECT_TRUE(m.userMode());
    EXPECT_EQ(m.selected(), 0);
    EXPECT_EQ(m.markedEntry(), 20);
    // Hint items take the text colour of their palette entry: 0x808000 is entry 37 (white text).
    EXPECT_EQ(m.hintItem(4), (ColourPair{0x808000, 0xFFFFFF}));
    EXPECT_EQ(m.hintItem(0), (ColourPair{0x00FF00, 0x000000}));
}

TEST(ColourModel, HintColourOffThePaletteKeepsWindowTextAndMarksNothing) {
    auto hint = builtInHint();
    hint[3] = 0x123456;
    ColourModel m(builtInUser(), hint, kText);
    EXPECT_EQ(m.hintItem(3), (ColourPair{0x123456, kText}));
    m.selectHintItem(3);
    EXPECT_EQ(m.markedEntry(), -1);
    std::array<ColourPair, 10> user{};
    std::array<uint32_t, 9> out{};
    m.apply(user, out);
    EXPECT_EQ(out[3], 0x123456u);
}

// A hint colour found in the palette takes that entry's text colour and marks it, the
// first and last entries and those either side of the black/white split included.
TEST(ColourModel, HintColourOnThePaletteTakesItsEntrysTextColour) {
    const struct {
        int entry;
        uint32_t text;
    } cases[] = {{0, 0x000000}, {23, 0x000000}, {24, 0xFFFFFF}, {47, 0xFFFFFF}};
    for (const auto& c : cases) {
        auto hint = builtInHint();
        hint[6] = ColourModel::palette()[size_t(c.entry)];
        ColourModel m(builtInUser(), hint, kText);
        EXPECT_EQ(m.hintItem(6), (ColourPair{hint[6], c.text})) << c.entry;
        m.selectHintItem(6);
        EXPECT_EQ(m.markedEntry(), c.entry);
    }
}

TEST(ColourModel, ChoosingChangesOnlyTheSelectedItem) {
    ColourModel m(builtInUser(), builtInHint(), kText);
    m.selectHintItem(4);
    m.choosePaletteEntry(40);
    EXPECT_EQ(m.hintItem(4), (ColourPair{0x000000, 0xFFFFFF}));
    EXPECT_EQ(m.markedEntry(), 40);
    for (int i = 0; i < 9; ++i)
        if (i != 4) EXPECT_EQ(m.hintItem(i).back, builtInHint()[size_t(i)]) << i;

    m.selectUserItem(7);
    EXPECT_EQ(m.markedEntry(), 18);  // 0x0080FF
    m.choosePaletteEntry(30);
    EXPECT_EQ(m.userItem(7), (ColourPair{0xC00000, 0xFFFFFF}));
    EXPECT_EQ(m.hintItem(4).back, 0x000000u);

    std::array<ColourPair, 10> user = builtInUser();
    std::array<uint32_t, 9> hint{};
    m.apply(user, hint);
    EXPECT_EQ(user[7], (ColourPair{0xC00000, 0xFFFFFF}));
    EXPECT_EQ(user[4], builtInUser()[4]);  // "Off" and "Clr" are never written
    EXPECT_EQ(hint[4], 0x000000u);
}

TEST(ColourModel, OffClrAndIndexesOffTheWindowChangeNothing) {
    ColourModel m(builtInUser(), builtInHint(), kText);
    m.selectHintItem(2);
    for (int i : {4, 5, -1, 10}) m.selectUserItem(i);
    m.selectHintItem(9);
    m.choosePaletteEntry(48);
    m.choosePaletteEntry(-1);
    EXPECT_FALSE(m.userMode());
    EXPECT_EQ(m.selected(), 2);
    EXPECT_EQ(m.markedEntry(), 19);
    EXPECT_EQ(m.hintItem(2).back, 0x00FFFFu);
}

TEST(ColourModel, DefaultsKeepTheSelectionAndMarkItsColour) {
    auto user = builtInUser();
    user[1] = {0x400040, 0xFFFFFF};
    auto hint = builtInHint();
    hint[2] = 0x404040;
    ColourModel m(user, hint, kText);
    m.selectHintItem(2);
    EXPECT_EQ(m.markedEntry(), 32);
    m.restoreDefaults();
    EXPECT_FALSE(m.userMode());
    EXPECT_EQ(m.selected(), 2);
    EXPECT_EQ(m.markedEntry(), 19);  // 0x00FFFF
    EXPECT_EQ(m.userItem(1), (ColourPair{0xFFFF00, 0}));
    EXPECT_EQ(m.userItem(7), (ColourPair{0x0080FF, 0}));  // black text, unlike the board's design colour
    EXPECT_EQ(m.hintItem(4), (ColourPair{0x808000, 0xFFFFFF}));
    EXPECT_EQ(m.hintItem(8), (ColourPair{0x00FF00, 0}));
}

// A later opening drops the edits and the defaults of the one before: every item shows
// the colour in use again, the selection stays, and the palette mark follows its colour.
TEST(ColourModel, ALaterOpeningShowsTheColoursInUseAndKeepsTheSelection) {
    ColourModel m(builtInUser(), builtInHint(), kText);
    m.selectUserItem(7);
    m.choosePaletteEntry(30);
    m.selectHintItem(6);
    m.choosePaletteEntry(40);
    m.restoreDefaults();
    auto user = builtInUser();
    user[2] = {0x400040, 0xFFFFFF};
    auto hint = builtInHint();
    hint[6] = 0x404080;
    m.showColoursInUse(user, hint, kText);
    EXPECT_FALSE(m.userMode());
    EXPECT_EQ(m.selected(), 6);
    EXPECT_EQ(m.markedEntry(), 42);
    EXPECT_EQ(m.hintItem(6), (ColourPair{0x404080, 0xFFFFFF}));
    std::array<ColourPair, 10> outUser = builtInUser();
    std::array<uint32_t, 9> outHint{};
    m.apply(outUser, outHint);
    EXPECT_EQ(outUser, user);
    EXPECT_EQ(outHint, hint);
}

TEST(ColourModel, PreviewRolesCoverTheBoxWithTheirToolTips) {
    const auto& roles = previewRoles();
    EXPECT_STREQ(roles[4].toolTip, "Pattern cell");
    std::set<int> cells;
    for (const auto& r : roles)
        for (const auto& e : r.elements) {
            EXPECT_GE(e.cell, 60);
            EXPECT_LE(e.cell % 9, 8);
            EXPECT_GE(e.cell % 9, 6);
            if (e.digit == 0) EXPECT_TRUE(cells.insert(e.cell).second) << "cell coloured by two roles";
        }
    EXPECT_EQ(cells.size(), 9u);  // every cell of the box carries one role
}
