/*
 * Plain value types holding every figure the result report prints, filled by summariseResult. The
 * two category structs group the full-mistake and half-mistake counts, and all three compare field
 * by field through their defaulted equality.
 */
#pragma once

// The figures the result report prints, made from the passage, the Score and the backspaces.

#include "typing/scoring.h"

#include <QString>

namespace lekhora::typing {

struct FullMistakeCategories {
    int omissions = 0;
    int substitutions = 0;
    int additions = 0;
    int repetitions = 0;

    bool operator==(const FullMistakeCategories&) const = default;
};

struct HalfMistakeCategories {
    int capitalization = 0;
    int punctuation = 0;
    int spacing = 0;
    int spelling = 0;
    int matra = 0;
    int halant = 0;
    int gender = 0;
    int vachan = 0;

    bool operator==(const HalfMistakeCategories&) const = default;
};

struct ResultSummary {
    int totalCharacters = 0;  // code points of the passage
    int typedCharacters = 0;
    int rightCharacters = 0;
    int wrongCharacters = 0;
    double accuracy = 0;
    // 100 − accuracy, clamped to 0..100 and rounded to two decimals.
    double errorPercentage = 0;
    int passageWords = 0;
    int totalWordsTyped = 0;
    int correctWordsTyped = 0;
    int incorrectWordsTyped = 0;
    int substitutedWords = 0;
    int addedWords = 0;
    int repeatedWords = 0;
    // Included in totalWordsTyped but not in incorrectWordsTyped.
    int halfMistakeWords = 0;
    int omittedWords = 0;
    // Whole-number figures taken from the Score; grossWordsPerMinute and netWordsPerMinute below
    // are recomputed as unrounded doubles.
    int grossWpm = 0;
    int netWpm = 0;
    int backspaces = 0;
    int fullMistakes = 0;
    int halfMistakes = 0;
    FullMistakeCategories fullCategories;
    HalfMistakeCategories halfCategories;
    int remainingWords = 0;
    int remainingCharacters = 0;
    bool passed = false;
    double elapsedSeconds = 0;
    double grossWordsPerMinute = 0;
    double grossCharactersPerMinute = 0;
    double grossKeystrokesPerHour = 0;
    double netWordsPerMinute = 0;
    double netCharactersPerMinute = 0;
    double netKeystrokesPerHour = 0;
    // Filled with the same value as netWpm.
    int penaltyAdjustedNetWpm = 0;

    bool operator==(const ResultSummary&) const = default;
};

ResultSummary summariseResult(const QString& passage, const Score& score, int backspaces);

} // namespace lekhora::typing
