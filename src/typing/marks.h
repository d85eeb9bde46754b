#pragma once

// Marks for the boards that award them: per correct word, or by bands of net speed.

#include "typing/marksmethods.h"
#include "typing/scoring.h"

#include <QString>

#include <optional>

namespace lekhora::typing {

struct CorrectWordMarks {
    bool durationMatches = false;
    double maximumMarks = 0;
    double minimumPassingMarks = 0;
    double marksPerCorrectWord = 0;
    int correctWords = 0;
    double marksObtained = 0;  // rounded to two decimals
    bool qualified = false;
    std::optional<QString> durationWarning;

    bool operator==(const CorrectWordMarks&) const = default;
};

struct SpeedBandMarks {
    bool durationMatches = false;
    double maximumMarks = 0;
    double qualifyingWpm = 0;
    int grossWpm = 0;
    int actualWpm = 0;
    double marksObtained = 0;
    bool qualified = false;
    std::optional<QString> durationWarning;

    bool operator==(const SpeedBandMarks&) const = default;
};

CorrectWordMarks correctWordMarks(const Score& score, const CorrectWordMarksMethod& method);
SpeedBandMarks speedBandMarks(const Score& score, const SpeedBandMarksMethod& method);

// Elapsed time as m:ss: the seconds rounded and not below 0, minutes without a leading zero.
QString formatElapsedMinutes(double elapsedSeconds);

} // namespace lekhora::typing
