/*
 * Counts a passage's words in one pass over its code points, with the shortest and longest word,
 * splitting at the tokenizer's separators. wordLengthLine formats the result as one display line
 * and gives nothing when there are no words.
 */
#include "typing/wordstatistics.h"

#include "typing/rounding.h"
#include "typing/wordtoken.h"

#include <QList>

#include <algorithm>

namespace lekhora::typing {

std::optional<WordStatistics> wordStatistics(const QString& passage)
{
    const QList<uint> codePoints = passage.toUcs4();
    WordStatistics s;
    int current = 0;
    auto endWord = [&] {
        if (current == 0)
            return;
        // The first word sets shortest outright, because shortest starts at 0 and std::min would
        // keep it there.
        s.shortest = s.words == 0 ? current : std::min(s.shortest, current);
        s.longest = std::max(s.longest, current);
        ++s.words;
        current = 0;
    };
    for (uint c : codePoints) {
        if (isWordSeparator(char32_t(c)))
            endWord();
        else
            ++current;
    }
    endWord();
    if (s.words == 0)
        return std::nullopt;
    // Example: "ab  cde" has 7 code points and 2 words, so the average is 3.5.
    s.averageLength = roundTo2Decimals(double(codePoints.size()) / s.words);
    return s;
}

std::optional<QString> wordLengthLine(const QString& passage)
{
    const auto s = wordStatistics(passage);
    if (!s)
        return std::nullopt;
    return QStringLiteral("Word Length: ") + QString::number(s->averageLength, 'f', 2) + QStringLiteral(" (")
           + QString::number(s->shortest) + QLatin1Char('-') + QString::number(s->longest)
           + QStringLiteral(" chars/word)");
}

} // namespace lekhora::typing
