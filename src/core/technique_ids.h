#pragma once
// The numbering schemes of the solving steps, typed.
//
//   TechniqueIndex  a step's place in the technique manager and the ladders (0..39);
//                   0..2 are the consistency checks before a hint, 7 stands for the
//                   six subset steps, 39 is bifurcation
//   HintTech        the technique number a finder writes into the hint record
//                   (HintTechnique, 1..37); it picks the explanation writer and the
//                   small hint window's caption
//   HouseKind       a row, a column or a box: 1, 2, 3 wherever a record or a log
//                   names the kind of a house
//   DigitMask       a set of digits, bit d-1 for digit d
//   CellSet         a set of cells 0..80
#include <cstdint>
#include <initializer_list>

namespace kvr {

enum class TechniqueIndex : uint8_t {
    BadSolvedCell = 0,
    MissingCandidate = 1,
    SolvedCellExclusion = 2,
    HiddenSingle = 3,
    NakedSingle = 4,
    PointingPair = 5,
    BoxLineReduction = 6,
    Subset = 7,
    XWing = 8,
    Swordfish = 9,
    MultiValueXWing = 10,
    EmptyRectangle = 11,
    XYWing = 12,
    TwoStringKite = 13,
    Skyscraper = 14,
    XYZWing = 15,
    SimpleColors = 16,
    Jellyfish = 17,
    WXYZWing = 18,
    MultiColors = 19,
    FinnedXWing = 20,
    Medusa3D = 21,
    SueDeCoq = 22,
    AlignedPairExclusion = 23,
    UniqueRectangle = 24,
    AvoidableRectangle = 25,
    ExtendedAPE = 26,
    BivalueUniversalGrave = 27,
    ShortNiceLoops = 28,
    ShortAIC = 29,
    XYChain = 30,
    AlignedTripleExclusion = 31,
    LongNiceLoops = 32,
    MediumAIC = 33,
    ALSXZ = 34,
    MultiFish = 35,
    ForcingChain = 36,
    ExtendedATE = 37,
    LongAIC = 38,
    Bifurcation = 39,
};
inline constexpr int kTechniqueCount = 40;
inline constexpr int kBifurcationIndex = int(TechniqueIndex::Bifurcation);

enum class HintTech : uint8_t {
    None = 0,
    NakedSingle = 1,
    HiddenSingle = 2,
    PointingPair = 3,
    BoxLineReduction = 4,
    Subset = 5,
    XWing = 6,
    Swordfish = 7,
    MultiValueXWing = 8,
    EmptyRectangle = 9,
    XYWing = 10,
    XYZWing = 11,
    ColorTrap = 12,
    Jellyfish = 13,
    WXYZWing = 14,
    FinnedXWing = 15,
    AlignedPairExclusion = 16,
    AlignedTripleExclusion = 17,
    XYChain = 18,
    DoubleImplicationChain = 19,
    Bifurcation = 20,
    ColorWrap = 21,
    MultiColoring1 = 22,
    MultiColoring2 = 23,
    BivalueUniversalGrave = 24,
    TwoStringKite = 25,
    Skyscraper = 26,
    SueDeCoq = 27,
    NiceLoop = 28,
    UniqueRectangle = 29,
    AvoidableRectangle = 30,
    AIC = 31,
    BivalueALSXZ = 32,
    ALSXZ = 33,
    Medusa3D = 34,
    ForcingChainCell = 35,
    ForcingChainUnit = 36,
    MultiFish = 37,
};
inline constexpr int kHintTechCount = 38;  // 0 (none) and 1..37

enum class HouseKind : uint8_t { Row = 1, Column = 2, Box = 3 };

struct DigitMask {
    uint16_t bits = 0;
    static constexpr DigitMask of(std::initializer_list<int> digits) {
        DigitMask m;
        for (int d : digits)
            if (d >= 1 && d <= 9) m.bits = uint16_t(m.bits | 1u << (d - 1));
        return m;
    }
    constexpr bool has(int d) const { return d >= 1 && d <= 9 && (bits >> (d - 1) & 1); }
    constexpr DigitMask& add(int d) {
        if (d >= 1 && d <= 9) bits = uint16_t(bits | 1u << (d - 1));
        return *this;
    }
    constexpr bool empty() const { return bits == 0; }
    bool operator==(const DigitMask&) const = default;
};

struct CellSet {
    uint64_t low = 0;   // cells 0..63
    uint32_t high = 0;  // cells 64..80
    static constexpr CellSet of(std::initializer_list<int> cells) {
        CellSet s;
        for (int c : cells) s.add(c);
        return s;
    }
    constexpr bool has(int c) const {
        if (c < 0 || c > 80) return false;
        return c < 64 ? (low >> c & 1) : (high >> (c - 64) & 1);
    }
    constexpr CellSet& add(int c) {
        if (c >= 0 && c < 64) low |= uint64_t(1) << c;
        if (c >= 64 && c <= 80) high |= uint32_t(1) << (c - 64);
        return *this;
    }
    constexpr bool empty() const { return low == 0 && high == 0; }
    bool operator==(const CellSet&) const = default;
};

}  // namespace kvr
