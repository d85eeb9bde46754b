#pragma once

// The word alignment of a typed text with its passage: a table over (typed words used, passage
// words used) of path cost, exact pairs and the move that reached each cell, filled by the
// examiner's tie-break rules, then walked back from the chosen end point.

#include "typing/wordpaircoster.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lekhora::typing {

enum class WordMove : std::uint8_t { Pair = 0, Missing = 1, Extra = 2 };

// One step of the chosen path, with the table cell it leads to.
struct WordStep {
    WordMove move;
    int typedUsed;
    int passageUsed;
};

struct WordAlignment {
    std::vector<WordStep> steps;  // forward order
    int passageWordsReached = 0;
};

// The move table keeps two bits per cell. Up to `cellLimit` cells the whole
// (typed + 1) × (passage + 1) table is aligned; beyond it, only a band of cells around the
// diagonal (clamped to the passage's end) wide enough to stay within the limit.
WordAlignment alignWords(const WordPairCoster& coster, std::size_t cellLimit);

} // namespace lekhora::typing
