#pragma once

// Word figures of a passage, as the own-tests screen and the feed test lists show them. Words
// are the passage's runs of non-blank characters; characters are counted as Unicode code points.

#include <QString>

#include <optional>

namespace lekhora::owntests {

struct WordStatistics {
    int wordCount = 0;
    double averageLength = 0;  // all characters of the passage (spaces too) ÷ words, 2 decimals
    int shortest = 0;          // code points of the shortest word
    int longest = 0;           // code points of the longest word
};

// Number of runs of non-blank characters; 0 for a blank passage.
int wordCount(const QString& passage);

// Nothing for a passage without words.
std::optional<WordStatistics> wordStatistics(const QString& passage);

// A number with exactly two decimals, e.g. "5.70".
QString twoDecimals(double value);

} // namespace lekhora::owntests
