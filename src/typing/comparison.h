#pragma once

// Word-by-word comparison of a typed text with its passage, as an examiner marks a typed script:
// every passage word is found typed correctly, typed with a small fault, typed as another word,
// left out or not reached; every typed word that matches nothing is an addition or a repetition.
// Both texts arrive prepared (line endings, NFC, folding, Kruti Dev already converted).

#include "typing/comparisonentry.h"
#include "typing/scoringprofile.h"
#include "typing/wordtoken.h"

#include <QString>

#include <cstddef>
#include <vector>

namespace lekhora::typing {

// The ordered list of entries. With `includeRemaining`, the passage words after the last one
// reached are listed as "remaining".
std::vector<Entry> compareTexts(const QString& passage, const QString& typed,
                                const ScoringProfile& profile = defaultScoringProfile(),
                                bool includeRemaining = true);
std::vector<Entry> compareTokens(const std::vector<WordToken>& passage, const std::vector<WordToken>& typed,
                                 const ScoringProfile& profile = defaultScoringProfile(),
                                 bool includeRemaining = true);

// The move table of the alignment keeps two bits per cell. Up to this many cells the whole
// (typed + 1) × (passage + 1) table is kept (128 MiB of moves), which covers 20,000 typed words
// against a 20,000-word passage. Beyond it, only a band of cells around the diagonal is
// aligned, wide enough to stay within the limit.
inline constexpr std::size_t kMaxAlignmentCells = std::size_t(1) << 29;

} // namespace lekhora::typing
