#pragma once

// The marks methods a Preset may carry (at most one of each kind): marks per correct word, and
// marks by bands of net speed.

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace lekhora::typing {

// Marks for every correct word, up to a maximum.
struct CorrectWordMarksMethod {
    QString id = QStringLiteral("configured-rssb-ldc");
    double maximumMarks = 0;
    double minimumPassingMarks = 0;
    double marksPerCorrectWord = 0;
    int requiredDurationSeconds = 0;
    int passageWordLimit = 0;

    bool operator==(const CorrectWordMarksMethod&) const = default;
};

struct SpeedBand {
    double minWpm = 0;
    double marks = 0;

    bool operator==(const SpeedBand&) const = default;
};

// Marks by net speed: the band with the highest `minWpm` reached, once `qualifyingWpm` is reached.
struct SpeedBandMarksMethod {
    QString id = QStringLiteral("speed-banded-marks");
    double maximumMarks = 25;
    double qualifyingWpm = 0;
    int requiredDurationSeconds = 600;
    std::vector<SpeedBand> bands;  // ascending `minWpm`

    bool operator==(const SpeedBandMarksMethod&) const = default;
};

// JSON forms with the member names above, in that order.
nlohmann::ordered_json correctWordMarksMethodToJson(const CorrectWordMarksMethod& method);
nlohmann::ordered_json speedBandMarksMethodToJson(const SpeedBandMarksMethod& method);

// Readers: nothing when the value is not an object or a required member is missing or unusable
// (`error` then names the first problem). Required: `maximumMarks`, `minimumPassingMarks`,
// `marksPerCorrectWord`, `requiredDurationSeconds`, `passageWordLimit`; for the speed bands
// `qualifyingWpm` and `bands` (each with `minWpm` and `marks`; sorted ascending on reading), the
// rest taking the values above when absent.
std::optional<CorrectWordMarksMethod> correctWordMarksMethodFromJson(const nlohmann::ordered_json& json,
                                                                     QString* error = nullptr);
std::optional<SpeedBandMarksMethod> speedBandMarksMethodFromJson(const nlohmann::ordered_json& json,
                                                                 QString* error = nullptr);

} // namespace lekhora::typing
