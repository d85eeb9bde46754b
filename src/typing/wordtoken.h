#pragma once

// Words of a passage or a typed text, as the examiner reads them: each maximal run of
// non-white-space characters, with its punctuation separated from its core and the white space
// that follows it kept.

#include <QString>

#include <vector>

namespace lekhora::typing {

struct WordToken {
    QString raw;             // the run as it stands
    QString core;            // raw without leading and trailing punctuation (raw when that is all)
    QString normalizedCore;  // core in lower case
    QString punctuation;     // the stripped leading and trailing punctuation, joined (raw when all)
    int index = 0;           // position in its text, from 0
    QString separatorAfter;  // white space up to the next word (or to the end of the text)
};

std::vector<WordToken> tokenize(const QString& text);

// White space as word separators: Unicode white space (categories Zs, Zl, Zp and the control
// separators tab, line feed, vertical tab, form feed, carriage return, next line) and U+FEFF.
bool isWordSeparator(char32_t c);

// Punctuation: any character of the Unicode general category P (the danda included).
bool isPunctuationCharacter(char32_t c);

// Number of white-space-separated words of a text.
int countWords(const QString& text);

} // namespace lekhora::typing
