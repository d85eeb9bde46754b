#pragma once

// Scoring of a finished attempt: speeds, mistakes with their penalty, accuracy by the board's own
// method and the pass verdict.

#include "typing/analysis.h"
#include "typing/presetchoices.h"
#include "typing/scoringprofile.h"

#include <QString>

namespace lekhora::typing {

struct Score {
    int totalCharacters = 0;      // code points typed
    int correctCharacters = 0;    // typed clusters matched by the character alignment
    int incorrectCharacters = 0;  // typed clusters not matched
    double accuracy = 0;          // percent, by the profile's accuracy method
    int fiveCharacterWords = 0;   // totalCharacters ÷ 5, rounded down
    int spaceWords = 0;           // white-space-separated words typed
    int grossWpm = 0;
    int netWpm = 0;
    int efficiency = 0;  // net ÷ gross in percent, at most 100
    int correctWords = 0;
    double elapsedSeconds = 0;
    Analysis analysis;
    bool passed = false;
    // Something other than white space was typed. An attempt with nothing typed has no accuracy
    // (it reads 0, never 100), never passes, and is not saved.
    bool attempted = false;

    bool operator==(const Score&) const = default;
};

// Minutes used for speeds: the elapsed time, counting at least one second.
double scoringMinutes(double elapsedSeconds);

// What becomes of the passage's words after the last one typed.
enum class UntypedWords {
    Remaining,  // listed as remaining, no mistake (a typing test that ran out of time)
    Omitted,    // each a missing word, a full mistake (a dictation: the whole passage is due)
    Dropped,    // left out of the comparison
};

Score scoreAttempt(const QString& typed, const QString& passage, double elapsedSeconds,
                   WordMethod wordMethod, const ScoringProfile& profile, UntypedWords untyped);
inline Score scoreAttempt(const QString& typed, const QString& passage, double elapsedSeconds,
                          WordMethod wordMethod, const ScoringProfile& profile = defaultScoringProfile(),
                          bool includeUntypedWords = true)
{
    return scoreAttempt(typed, passage, elapsedSeconds, wordMethod, profile,
                        includeUntypedWords ? UntypedWords::Remaining : UntypedWords::Dropped);
}

// Keystrokes an exam-mode attempt must reach when the profile asks for a minimum derived from the
// pass speed: round(passNetWpm × 5 × minutes of max(duration, elapsed)). Nothing when the profile
// does not ask for it.
std::optional<int> minimumKeystrokes(const ScoringProfile& profile, double durationSeconds, double elapsedSeconds);

} // namespace lekhora::typing
