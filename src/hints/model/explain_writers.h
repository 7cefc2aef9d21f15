#pragma once
// What an explanation writer file includes: the Writer frame. Each family declares
// its writers in its own header (techniques/<family>/<family>.h) and defines them in
// hints/model/explain_<family>.cpp; the step table's rows name them.
#include "hints/model/explain_frame.h"

namespace kvr::explain {

using WriterFn = void (*)(Writer&);

}  // namespace kvr::explain
