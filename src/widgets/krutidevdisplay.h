#pragma once

#include <QString>

namespace lekhora::widgets {

// Kruti Dev text made ready to lay out on screen or paper. In this encoding "/", "?", "-", "|",
// "}" and a few more are letters or signs inside a word, but the Unicode line-breaking rules
// let a line break after them. A word joiner (U+2060, drawn as nothing) is put at every such
// place, so Kruti Dev text wraps only at white space.
QString krutiDevDisplayText(const QString& text);

// The word joiner that krutiDevDisplayText inserts.
inline constexpr char16_t kWordJoiner = 0x2060;

} // namespace lekhora::widgets
