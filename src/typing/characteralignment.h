#pragma once

// Keystroke accuracy: the typed text aligned character by character (grapheme clusters) with the
// start of the passage. The typed text is used up; the passage may stop anywhere, its untyped
// tail costing nothing. Among the alignments with the fewest edits, the one with the most
// matching clusters counts.

#include <QString>

#include <span>

namespace lekhora::typing {

struct CharacterAlignment {
    int correctCharacters = 0;  // typed clusters matched
    int errorCount = 0;         // edits
};

CharacterAlignment alignCharacters(const QString& typed, const QString& passage);

// The same on interned cluster ids. Runs in time proportional to the typed length times the
// number of edits (a band around the diagonal, widened until it holds the best alignment), and
// keeps two rows as long as the passage.
CharacterAlignment alignClusterIds(std::span<const int> typed, std::span<const int> passage);

} // namespace lekhora::typing
