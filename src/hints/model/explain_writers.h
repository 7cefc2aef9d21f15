#pragma once
// The explanation writers, one unit per technique family. Each writes the text and
// the highlights of one technique number into the Writer.
#include "hints/model/explain_frame.h"

namespace kvr::explain {

using WriterFn = void (*)(Writer&);

// Singles (explain_singles.cpp)
void writeNakedSingle(Writer& w);     // 1
void writeHiddenSingle(Writer& w);    // 2
// Intersections (explain_intersections.cpp)
void writePointingPair(Writer& w);    // 3
void writeBoxLine(Writer& w);         // 4
// Naked and hidden subsets (explain_subsets.cpp)
void writeSubset(Writer& w);         // 5
// Fish (explain_fish.cpp)
void writeXWing(Writer& w);            // 6
void writeSwordfish(Writer& w);        // 7
void writeMultiValueXWing(Writer& w);  // 8
void writeJellyfish(Writer& w);        // 13
void writeFinnedXWing(Writer& w);      // 15
void writeMultiFish(Writer& w);        // 37
// Single-digit patterns and wings (explain_wings.cpp)
void writeEmptyRectangle(Writer& w);   // 9
void writeXYWing(Writer& w);           // 10
void writeXYZWing(Writer& w);          // 11
void writeWXYZWing(Writer& w);         // 14
void writeTwoStringKite(Writer& w);    // 25
void writeSkyscraper(Writer& w);       // 26
// Uniqueness (explain_uniqueness.cpp)
void writeBivalueUniversalGrave(Writer& w);  // 24
void writeUniqueRectangle(Writer& w);        // 29
void writeAvoidableRectangle(Writer& w);     // 30
// Sue-de-Coq (explain_suedecoq.cpp)
void writeSueDeCoq(Writer& w);               // 27
// 3D Medusa (explain_medusa.cpp)
void writeMedusa(Writer& w);         // 34

}  // namespace kvr::explain
