/*
 * Counts the words and code points of a passage in one pass of scanWords. That pass joins
 * surrogate pairs and reports the length of each run of non-blank characters to a callback;
 * wordCount and wordStatistics differ only in that callback.
 */
#include "owntests/wordstatistics.h"

#include "typing/rounding.h"

#include <algorithm>
#include <limits>

namespace lekhora::owntests {

namespace {

bool isBlank(char32_t c) { return QChar::isSpace(c); }

// Calls `word(length in code points)` for every run of non-blank characters and returns the
// number of code points in the whole text.
template <class OnWord>
int scanWords(const QString& text, OnWord&& word)
{
    int characters = 0;
    int run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        // A high surrogate with no low surrogate after it counts as one character by itself.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        ++characters;
        if (isBlank(c)) {
            if (run > 0)
                word(run);
            run = 0;
        } else {
            ++run;
        }
    }
    if (run > 0)
        word(run);
    return characters;
}

} // namespace

int wordCount(const QString& passage)
{
    int words = 0;
    scanWords(passage, [&words](int) { ++words; });
    return words;
}

std::optional<WordStatistics> wordStatistics(const QString& passage)
{
    WordStatistics s;
    // Starting at the largest int lets the first word set it; with no words it would stay there,
    // so that case returns nothing.
    s.shortest = std::numeric_limits<int>::max();
    const int characters = scanWords(passage, [&s](int length) {
        ++s.wordCount;
        s.shortest = std::min(s.shortest, length);
        s.longest = std::max(s.longest, length);
    });
    if (s.wordCount == 0)
        return std::nullopt;
    // Spaces count as characters too: "hello world" has 11 code points and 2 words, giving 5.5.
    s.averageLength = typing::roundTo2Decimals(double(characters) / s.wordCount);
    return s;
}

QString twoDecimals(double value)
{
    return QString::number(typing::roundTo2Decimals(value), 'f', 2);
}

} // namespace lekhora::owntests
