#pragma once

// What a saved attempt's full report is made from, kept next to its row in the results database
// so that the report can be opened again at any later time: the test's rules as they were (the
// Scoring profile, the marks methods, the length and word calculation in force), the input
// system, the passage as shown, the typed text, the seconds used, the backspaces and the mode.
//
// Reopening scores the kept texts again under the kept rules, so the report is the one shown at
// submission, whatever later versions change in the catalogue.

#include "storage/attempt.h"
#include "typing/inputsystem.h"
#include "typing/preset.h"
#include "typing/report.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace lekhora::typing {

struct AttemptDetails {
    Preset preset;             // the fields the report reads (its passage and input systems left out)
    InputSystem inputSystem;   // the one used
    QString passageShown;      // as shown (Kruti Dev for the Kruti Dev input system)
    QString typed;             // as typed
    int secondsUsed = 1;
    int lengthSeconds = 0;     // the test length in force
    WordMethod wordMethod = WordMethod::Characters;  // in force
    int backspaces = 0;
    ReportMode mode = ReportMode::Exam;
    bool unlockedRules = false;  // practice with the exam's rules unlocked
    // When each typed character arrived, in milliseconds from the start (one per UTF-16 unit of
    // `typed`); empty when not recorded.
    std::vector<int> keyTimes;

    friend bool operator==(const AttemptDetails&, const AttemptDetails&) = default;
};

// Largest details text read back (a 20-minute test with its passage stays far below it).
inline constexpr qsizetype kMaxDetailsBytes = 4 * 1024 * 1024;
inline constexpr int kDetailsFormat = 1;

nlohmann::ordered_json attemptDetailsToJson(const AttemptDetails& details);
QString attemptDetailsText(const AttemptDetails& details);
// Nothing, with the reason in `error`, for a text that is not a details object of a known form.
std::optional<AttemptDetails> attemptDetailsFromText(const QString& text, QString* error = nullptr);

// The report of a kept attempt: the texts scored again under the kept rules.
ReportInput reopenReport(const AttemptDetails& details);

// Why an attempt is not an official result, or nothing when it is one: practice mode, rules
// unlocked, or a test shorter than the board's.
std::optional<QString> unofficialReason(const AttemptDetails& details);

// What an old attempt without details says when reopened.
inline const QString kDetailsNotKept =
    QStringLiteral("The details of this attempt were not kept (it was saved before this version), so only its "
                   "figures can be shown.");

} // namespace lekhora::typing
