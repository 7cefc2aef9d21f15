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
    w[6] = &explain::writeXWing;
    w[7] = &explain::writeSwordfish;
    w[8] = &explain::writeMultiValueXWing;
    w[9] = &explain::writeEmptyRectangle;
    w[10] = &explain::writeXYWing;
    w[11] = &explain::writeXYZWing;
    w[13] = &explain::writeJellyfish;
    w[14] = &explain::writeWXYZWing;
    w[15] = &explain::writeFinnedXWing;
    w[25] = &explain::writeTwoStringKite;
    w[26] = &explain::writeSkyscraper;
    w[37] = &explain::writeMultiFish;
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
