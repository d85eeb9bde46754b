#pragma once

// Regular expressions as papers write them (the ECMAScript grammar, with look-ahead), run by PCRE2
// through QRegularExpression. PCRE2 keeps its backtracking state on the heap, so long subjects
// (200,000-character runs) cannot overflow the stack.

#include <QRegularExpression>
#include <QString>

#include <optional>

namespace lekhora::word {

// The pattern rewritten for PCRE2 where the two grammars differ: \uXXXX and \u{…} escapes, the
// empty classes [] and [^], "$" (end of input only), "." (no line terminators), \s (the script
// engine's white space), \v and identity escapes of letters.
QString translateEcmaPattern(const QString& pattern);

// Searches `subject` anywhere for the pattern, case-insensitively. Nothing when the pattern does
// not compile. Compiled patterns are cached.
std::optional<bool> ecmaSearch(const QString& pattern, const QString& subject);

// Whether the pattern compiles (after translation).
bool ecmaPatternCompiles(const QString& pattern);

} // namespace lekhora::word
