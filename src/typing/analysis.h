#pragma once

// The counted comparison: entries per status and per mistake category, full and half mistakes
// with their penalty, the words not reached and the most frequent mistakes.

#include "typing/comparisonentry.h"
#include "typing/scoringprofile.h"

#include <QString>

#include <vector>

namespace lekhora::typing {

struct StatusCounts {
    int correct = 0;
    int substituted = 0;
    int missing = 0;
    int remaining = 0;
    int extra = 0;
    int repeated = 0;
    int halfError = 0;

    bool operator==(const StatusCounts&) const = default;
};

struct CategoryCounts {
    // Entries with that status.
    int missing = 0;
    int extra = 0;
    int repeated = 0;
    int substituted = 0;
    // Occurrences of the category in the entries' half-mistake categories.
    int capitalization = 0;
    int punctuation = 0;
    int spacing = 0;
    int minorSpelling = 0;
    int matra = 0;
    int halant = 0;
    int gender = 0;
    int vachan = 0;

    int& of(HalfErrorCategory category);
    int of(HalfErrorCategory category) const;
    int halfCategoryTotal() const;  // the eight categories together

    bool operator==(const CategoryCounts&) const = default;
};

struct RepeatedMistake {
    QString label;
    int count = 0;

    bool operator==(const RepeatedMistake&) const = default;
};

struct Analysis {
    std::vector<Entry> entries;
    StatusCounts counts;
    CategoryCounts categoryCounts;
    int fullErrors = 0;
    int halfErrors = 0;
    double totalPenalty = 0;
    int remainingWords = 0;
    int remainingCharacters = 0;  // grapheme clusters of the remaining words with their separators
    std::vector<RepeatedMistake> topRepeatedMistakes;  // at most 5

    bool operator==(const Analysis&) const = default;
};

struct MistakeUnits {
    int full = 0;
    int half = 0;

    bool operator==(const MistakeUnits&) const = default;
};

// Full and half mistakes one entry costs under the profile's mistake-unit rules.
MistakeUnits mistakeUnits(const Entry& entry, const ScoringProfile& profile);

Analysis analyseTexts(const QString& passage, const QString& typed,
                      const ScoringProfile& profile = defaultScoringProfile(), bool includeRemaining = true);
// Counts entries already made by the comparison.
Analysis analyseEntries(std::vector<Entry> entries, const ScoringProfile& profile);

// The label under which a mistake is counted among the most frequent ones ("Missing: …",
// "Extra: …", "Repeated: …" or "passage → typed"); empty for correct and remaining words.
QString mistakeLabel(const Entry& entry);

} // namespace lekhora::typing
