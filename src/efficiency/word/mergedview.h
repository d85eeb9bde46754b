#pragma once

#include "efficiency/papers/jsontext.h"

namespace lekhora::word {

using efficiency::Json;

// The word-merged view of a document, marking's second chance: in every block with more than one
// run, runs without an ASCII letter or digit are dropped and each run formatted exactly like the
// previous kept run is joined to it with one space. A block that would keep no run stays as it is.
Json wordMergedView(const Json& document);

} // namespace lekhora::word
