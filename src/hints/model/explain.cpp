#include "hints/model/explain.h"

#include <array>

#include "hints/model/explain_writers.h"

namespace kvr {

namespace {

// Writers by technique number 1..37 (index 0 unused); nullptr where none exists yet.
constexpr std::array<explain::WriterFn, 38> makeWriters() {
    std::array<explain::WriterFn, 38> w{};
    w[1] = &explain::writeNakedSingle;
    w[2] = &explain::writeHiddenSingle;
    w[3] = &explain::writePointingPair;
    w[4] = &explain::writeBoxLine;
    w[5] = &explain::writeSubset;
    w[12] = &explain::writeColourTrap;
    w[16] = &explain::writePairExclusion;
    w[17] = &explain::writeTripleExclusion;
    w[21] = &explain::writeColourWrap;
    w[22] = &explain::writeMultiColourContradiction;
    w[23] = &explain::writeMultiColourType2;
    w[24] = &explain::writeBivalueUniversalGrave;
    w[27] = &explain::writeSueDeCoq;
    w[29] = &explain::writeUniqueRectangle;
    w[30] = &explain::writeAvoidableRectangle;
    w[34] = &explain::writeMedusa;
    return w;
}
constexpr std::array<explain::WriterFn, 38> kWriters = makeWriters();

}  // namespace

bool hasHintWriter(int technique) {
    return technique >= 1 && technique < int(kWriters.size()) && kWriters[size_t(technique)] != nullptr;
}

std::optional<Explanation> writeExplanation(const HintRecord& hint, const HintBoardView& board, std::string_view currentText) {
    if (!hasHintWriter(hint.HintTechnique)) return std::nullopt;
    explain::Writer w(hint, board, currentText);
    kWriters[size_t(hint.HintTechnique)](w);
    return Explanation{w.takeText(), w.takeOps()};
}

}  // namespace kvr
