#pragma once

// The Scoring profile: how an attempt is judged — mistake penalties, pass thresholds, mistake
// allowances, the accuracy method and which half-mistake categories are graded. One profile is
// carried by every Preset; comparison and scoring read it.

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace lekhora::typing {

// How accuracy is worked out for the verdict and the report.
enum class AccuracyMethod {
    Characters,    // correct keystrokes ÷ keystrokes typed
    SpeedRatio,    // net speed ÷ gross speed
    ErrorPercent,  // 100 − error percent
    CorrectWords,  // correct words ÷ words typed
};

// "characters", "speedRatio", "errorPercent", "correctWords".
QString accuracyMethodName(AccuracyMethod method);
std::optional<AccuracyMethod> accuracyMethodFromName(const QString& name);
// The sentence the report prints under the accuracy figure.
QString accuracyMethodDescription(AccuracyMethod method);

struct ScoringProfile {
    double fullErrorPenalty = 1;       // words deducted per full mistake
    double halfErrorPenalty = 0.5;     // words deducted per half mistake
    int minorSpellingMaxDistance = 1;  // largest grapheme edit distance of a minor spelling fault
    double passNetWpm = 35;            // net WPM needed to pass
    double passAccuracy = 90;          // accuracy needed to pass, percent

    std::optional<double> errorRelaxationPercent;  // allowance: this percent of words typed
    std::optional<double> errorGraceCount;         // allowance: this many full mistakes
    std::optional<bool> minorSpellingIsFullMistake;
    std::optional<bool> capMistakeUnitsPerWord;
    std::optional<AccuracyMethod> accuracyMethod;
    std::optional<bool> accuracyFromSpeedRatio;
    std::optional<QString> accuracyNote;
    std::optional<bool> minimumStrokesFromPassSpeed;

    // Category switches. Graded unless false.
    std::optional<bool> capitalizationErrors;
    std::optional<bool> punctuationErrors;
    std::optional<bool> spacingErrors;
    std::optional<bool> minorSpellingErrors;

    // Hindi difference classes: true = a half mistake of that class, false = no mistake,
    // unset = judged like any other spelling difference.
    std::optional<bool> matraErrors;
    std::optional<bool> halantErrors;
    std::optional<bool> genderErrors;
    std::optional<bool> vachanErrors;

    bool operator==(const ScoringProfile&) const = default;
};

// The profile used when a caller gives none.
ScoringProfile defaultScoringProfile();

// The method in force: `accuracyMethod`, else speedRatio when `accuracyFromSpeedRatio`, else
// characters.
AccuracyMethod accuracyMethodOf(const ScoringProfile& profile);

// A board's own scoring settings. Every field is optional: what a board leaves out takes the
// default (penalties 1 and 0.5, pass accuracy 90) or stays unset in the profile.
struct BoardScoringSettings {
    std::optional<double> accuracy;  // required accuracy in percent (0 for none)
    std::optional<double> fullErrorPenalty;
    std::optional<double> halfErrorPenalty;
    std::optional<double> errorRelaxationPercent;
    std::optional<double> errorGraceCount;
    std::optional<bool> minorSpellingIsFullMistake;
    std::optional<bool> capMistakeUnitsPerWord;
    std::optional<bool> accuracyFromSpeedRatio;
    std::optional<AccuracyMethod> accuracyMethod;
    std::optional<QString> accuracyNote;
    std::optional<bool> minimumStrokesFromPassSpeed;

    bool operator==(const BoardScoringSettings&) const = default;
};

// The profile of a test that needs `passSpeed` net WPM under the given board settings. Category
// switches are left unset: capitalization and the Hindi classes are decided when the Preset is
// completed.
ScoringProfile buildScoringProfile(double passSpeed, const BoardScoringSettings& board = {});

// JSON form: the member names above; unset members are left out, in the order of the record.
nlohmann::ordered_json scoringProfileToJson(const ScoringProfile& profile);

// Reads a profile object. Missing members keep the defaults of `ScoringProfile` (the default
// profile); members of the wrong type, unknown accuracy methods and non-finite or negative
// numbers are ignored and named in `error` (the first problem found) when it is given. Unknown
// members are ignored silently. A value that is not an object gives the default profile.
ScoringProfile scoringProfileFromJson(const nlohmann::ordered_json& json, QString* error = nullptr);

// Reads the scoring members of a board object (`accuracy`, `fullErrorPenalty`, …,
// `minimumStrokesFromPassSpeed`), with the same leniency as `scoringProfileFromJson`.
BoardScoringSettings boardScoringSettingsFromJson(const nlohmann::ordered_json& json,
                                                  QString* error = nullptr);

} // namespace lekhora::typing
