#pragma once

// A Preset is one test definition — typing or stenography — with everything the runner, the
// dictation screen, scoring and the report need: passage, length, input systems, requirements,
// the exam-mode rules, the Scoring profile and optional marks methods.

#include "typing/inputsystem.h"
#include "typing/marksmethods.h"
#include "typing/presetchoices.h"
#include "typing/scoringprofile.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace lekhora::typing {

struct Preset {
    QString id;        // unique id
    QString slug;      // second lookup key; equal to `id` except for the general typing Presets
    QString title;     // test screen, history, printouts
    QString subtitle;  // line under the title
    TestCategory category = TestCategory::Typing;
    Language language = Language::English;
    int durationSeconds = 0;
    QString passage;                        // Unicode (English or Hindi NFC)
    std::vector<InputSystem> inputSystems;  // offered; the first is preselected
    double speedRequirement = 0;            // WPM shown to the student
    double accuracyRequirement = 0;         // percent shown to the student, 0 for none
    BackspaceMode backspaceMode = BackspaceMode::Full;  // exam-mode backspace rule
    WordMethod wordMethod = WordMethod::Characters;
    std::optional<HighlightMode> highlightMode;         // exam-mode highlighting; unset = none
    std::optional<bool> autoScroll;  // false where the board's exam screen never scrolls
    ScoringProfile scoringProfile;
    std::optional<CorrectWordMarksMethod> marksMethod;
    std::optional<SpeedBandMarksMethod> speedMarksMethod;
    QString bankPassageId;  // the passage-bank passage the test starts with; empty for a fixed passage

    // Copied from the first input system by `completePreset`.
    QString script;
    QString inputEncoding;
    QStringList fontStack;
};

// A finished Preset, or the reason it could not be finished.
struct PresetBuild {
    std::optional<Preset> preset;
    QString error;

    explicit operator bool() const { return preset.has_value(); }
};

// Finishes a Preset: capitalization is graded for English only; stenography Presets grade the
// matra, halant, gender and vachan classes as their own mistakes; script, encoding and fonts come
// from the first input system. A Preset with a correct-word marks method must last exactly the
// method's time and its passage and every Kruti Dev passage must hold exactly the method's number
// of words; otherwise the build fails with "Invalid <id> marks-method preset configuration.".
PresetBuild completePreset(Preset preset);

// Words of a text: its runs of non-white-space characters.
QStringList passageWords(const QString& text);
int passageWordCount(const QString& text);

// Exactly `count` words taken cyclically from `text`, joined by single spaces ("" when the text
// has no words or count is not positive).
QString repeatWords(const QString& text, int count);

// JSON forms. The full form carries every field, the Scoring profile with only its set fields
// and the input systems with their passages; the summary is one line of `lekhora-cli presets`.
nlohmann::ordered_json presetToJson(const Preset& preset);
nlohmann::ordered_json presetSummaryToJson(const Preset& preset);
nlohmann::ordered_json inputSystemToJson(const InputSystem& inputSystem);

} // namespace lekhora::typing
