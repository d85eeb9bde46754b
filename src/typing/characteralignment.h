#pragma once

// Keystroke accuracy: the typed text aligned character by character (grapheme clusters) with the
// start of the passage. The typed text is used up; the passage may stop anywhere, its untyped
// tail costing nothing. Among the alignments with the fewest edits, the one with the most
// matching clusters counts.

#include <QString>
#include <QStringList>

#include <cstddef>
#include <span>

namespace lekhora::typing {

struct CharacterAlignment {
    int correctCharacters = 0;  // typed clusters matched
    int errorCount = 0;         // edits
};

CharacterAlignment alignCharacters(const QString& typed, const QString& passage);
// The same on texts already split into grapheme clusters.
CharacterAlignment alignGraphemes(const QStringList& typed, const QStringList& passage);

// The same on interned cluster ids. Only cells within the number of edits of the best alignment
// are computed, so the time grows with the typed length times the edits, and two rows as long as
// the passage are kept.
CharacterAlignment alignClusterIds(std::span<const int> typed, std::span<const int> passage);

// Work limit of the character alignment, in table cells (about half a second). Real attempts
// stay far below it: a 20-minute test typed with thousands of wrong characters needs some
// 50 million. Beyond it — unrelated texts of tens of thousands of words, or a paste many times
// longer than the passage — the best alignment within a band around the diagonal is taken,
// which may count a few characters fewer as correct than the best alignment of all.
inline constexpr std::size_t kMaxCharacterAlignmentCells = std::size_t(1) << 28;

} // namespace lekhora::typing
