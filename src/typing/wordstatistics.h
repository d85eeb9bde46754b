#pragma once

// Word statistics of a passage: how many words it has and how long they are, as shown beside a
// passage ("Word Length: 5.43 (1-14 chars/word)").

#include <QString>

#include <optional>

namespace lekhora::typing {

struct WordStatistics {
    int words = 0;
    double averageLength = 0;  // code points of the whole passage ÷ words, to two decimals
    int shortest = 0;          // code points of the shortest word
    int longest = 0;

    bool operator==(const WordStatistics&) const = default;
};

// Words are the runs of non-blank characters. The average counts every code point of the
// passage, spaces and leading or trailing white space included. Nothing for a passage without
// words.
std::optional<WordStatistics> wordStatistics(const QString& passage);

// "Word Length: " + average with two decimals + " (" + shortest + "-" + longest + " chars/word)";
// nothing for a passage without words.
std::optional<QString> wordLengthLine(const QString& passage);

} // namespace lekhora::typing
