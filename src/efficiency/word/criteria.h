#pragma once

// Evaluation of the criteria in a word-processor rule: target criteria (a document path and the
// accepted values) and rule criteria ("value", "anyOf", "text", "words", "run", "table", "list").
// A malformed criterion simply does not hold.

#include "efficiency/word/markeddocument.h"

namespace lekhora::word {

bool criterionHolds(const Json& criterion, const MarkedDocument& document);

// Reads a value the way target criteria compare it: for "blocks.N.runs.M.X", X = "text" gives the
// whole block's text and any other X reads the M-th run among the runs that are not blank.
PathValue readForComparison(const MarkedDocument& document, const QString& path);

// The written path re-indexed for a target criterion: the positional form (`kind`, `place`) picks
// the place-th block of the kind; the plain form takes N as the N-th filled block. Nothing when the
// positional block does not exist.
std::optional<QStringList> targetPaths(const Json& criterion, const MarkedDocument& document);

} // namespace lekhora::word
