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
// Simple colouring and multi-colouring (explain_colouring.cpp)
void writeColourTrap(Writer& w);                // 12
void writeColourWrap(Writer& w);                // 21
void writeMultiColourContradiction(Writer& w);  // 22
void writeMultiColourType2(Writer& w);          // 23
// Aligned pair and triple exclusions (explain_exclusions.cpp)
void writePairExclusion(Writer& w);    // 16
void writeTripleExclusion(Writer& w);  // 17
// Uniqueness (explain_uniqueness.cpp)
void writeBivalueUniversalGrave(Writer& w);  // 24
void writeUniqueRectangle(Writer& w);        // 29
void writeAvoidableRectangle(Writer& w);     // 30
// Sue-de-Coq (explain_suedecoq.cpp)
void writeSueDeCoq(Writer& w);               // 27
// 3D Medusa (explain_medusa.cpp)
void writeMedusa(Writer& w);         // 34

}  // namespace kvr::explain
