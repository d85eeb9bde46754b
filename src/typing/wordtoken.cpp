/*
 * Splits text into words at white space and U+FEFF, walking it by code point so that a surrogate
 * pair is never cut, and separates each word's punctuation from its core. tokenize stores each run
 * with the white space that follows it, so joining raw and separatorAfter over all tokens gives
 * back the text without its leading white space. countWords counts the same runs without building
 * tokens.
 */
#include "typing/wordtoken.h"

#include <QChar>

namespace lekhora::typing {

bool isWordSeparator(char32_t c)
{
    return c == 0xFEFF || QChar::isSpace(c);
}

bool isPunctuationCharacter(char32_t c)
{
    return QChar::isPunct(c);
}

namespace {

// The code point at `i` and its length in UTF-16 units (a lone surrogate counts as itself).
char32_t codePointAt(const QString& s, qsizetype i, int& length)
{
    const QChar c = s.at(i);
    // A high surrogate with no low one after it is returned as a lone unit of length 1, so the
    // walk still moves forward.
    if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
        length = 2;
        return QChar::surrogateToUcs4(c, s.at(i + 1));
    }
    length = 1;
    return c.unicode();
}

// The code point that ends just before `end`.
char32_t codePointBefore(const QString& s, qsizetype end, int& length)
{
    const QChar c = s.at(end - 1);
    // The end >= 2 check keeps s.at(end - 2) inside the string when the low surrogate is the first
    // unit.
    if (c.isLowSurrogate() && end >= 2 && s.at(end - 2).isHighSurrogate()) {
        length = 2;
        return QChar::surrogateToUcs4(s.at(end - 2), c);
    }
    length = 1;
    return c.unicode();
}

void fillParts(WordToken& token)
{
    const QString& raw = token.raw;
    qsizetype begin = 0;
    qsizetype end = raw.size();
    int len = 0;
    while (begin < end && isPunctuationCharacter(codePointAt(raw, begin, len)))
        begin += len;
    // Example: raw "(word)," gives begin 1 and end 5, so core is "word" and punctuation is "("
    // joined with "),", which is "(),".
    while (end > begin && isPunctuationCharacter(codePointBefore(raw, end, len)))
        end -= len;
    if (begin == end) {
        // All punctuation: the word stands for itself.
        token.core = raw;
        token.punctuation = raw;
    } else {
        token.core = raw.mid(begin, end - begin);
        token.punctuation = raw.left(begin) + raw.mid(end);
    }
    token.normalizedCore = token.core.toLower();
}

} // namespace

std::vector<WordToken> tokenize(const QString& text)
{
    std::vector<WordToken> tokens;
    const qsizetype n = text.size();
    qsizetype i = 0;
    int len = 0;
    while (i < n && isWordSeparator(codePointAt(text, i, len)))
        i += len;
    while (i < n) {
        const qsizetype wordStart = i;
        while (i < n && !isWordSeparator(codePointAt(text, i, len)))
            i += len;
        const qsizetype wordEnd = i;
        while (i < n && isWordSeparator(codePointAt(text, i, len)))
            i += len;
        WordToken token;
        token.raw = text.mid(wordStart, wordEnd - wordStart);
        // index counts words in this text, not UTF-16 offsets.
        token.index = int(tokens.size());
        token.separatorAfter = text.mid(wordEnd, i - wordEnd);
        fillParts(token);
        tokens.push_back(std::move(token));
    }
    return tokens;
}

int countWords(const QString& text)
{
    int count = 0;
    bool inWord = false;
    const qsizetype n = text.size();
    int len = 0;
    for (qsizetype i = 0; i < n; i += len) {
        const bool separator = isWordSeparator(codePointAt(text, i, len));
        if (!separator && !inWord)
            ++count;
        inWord = !separator;
    }
    return count;
}

} // namespace lekhora::typing
