#pragma once

// The rules a typing test runs under. In exam mode the board's rules (length, backspace,
// highlighting, word calculation) are fixed unless the student unlocks them for one attempt; in
// practice mode they are the student's choices. Also the offered durations and the labels the
// runner shows for each rule.

#include "storage/fontsizes.h"
#include "storage/typingpreferences.h"
#include "typing/preset.h"

#include <QList>
#include <QString>

namespace lekhora::typing {

enum class RunMode { Exam, Practice };

// The address query `mode`: "practice" selects practice mode, anything else exam mode.
RunMode runModeFromQuery(const QString& mode);
// "exam" or "practice".
QString runModeName(RunMode mode);

// What the student chose on the runner (practice, or exam with the rules unlocked).
struct RunnerChoices {
    int minutes = 1;
    BackspaceMode backspaceMode = BackspaceMode::Full;
    WordMethod wordMethod = WordMethod::Characters;
    bool unlocked = false;

    bool operator==(const RunnerChoices&) const = default;
};

// The choices a screen starts from for a Preset: max(1, round(durationSeconds ÷ 60)) minutes, its
// backspace mode and word calculation, rules locked.
RunnerChoices initialChoices(const Preset& preset);

// The rules in force for one attempt.
struct RulesInForce {
    bool examRules = true;    // exam mode with the rules locked
    int lengthSeconds = 60;
    BackspaceMode backspaceMode = BackspaceMode::Full;
    HighlightMode highlightMode = HighlightMode::None;  // the preference's stored name, when unknown: none
    WordMethod wordMethod = WordMethod::Characters;
    bool showWrongRed = false;

    bool operator==(const RulesInForce&) const = default;
};

RulesInForce rulesInForce(const Preset& preset, RunMode mode, const RunnerChoices& choices,
                          const storage::TypingPreferences& preferences);

// Minutes offered in practice: 1 to 25, then 30 to 70 in steps of 5, with `presetMinutes` put in
// its place when it is not among them.
QList<int> offeredDurations(int presetMinutes);

// Labels of a backspace mode: "Allowed" / "Last two words" / "Current word only" / "Not allowed"
// (the figure on the start panel) and "Full" / "Two Words" / "Current Word" / "Disabled" (the
// option in the settings panel).
QString backspaceLabel(BackspaceMode mode);
QString backspaceOptionLabel(BackspaceMode mode);
// "5 Characters" / "Space-separated Words".
QString wordMethodOptionLabel(WordMethod method);

// Highlighter colours offered: "Yellow" #fde047, "Blue" #93c5fd, "Green" #86efac.
struct HighlighterColour {
    QString name;
    QString colour;
};
QList<HighlighterColour> highlighterColours();

// The font of the passage and the typing box: for Latin script with `englishFont` "courier",
// "Courier New", Courier, monospace; otherwise the input system's font stack.
QStringList passageFont(const InputSystem& inputSystem, const storage::FontSizes& sizes);
bool isLatinScript(const InputSystem& inputSystem);

// "MM:SS", both parts at least two digits; negative values show 00:00.
QString formatClock(int seconds);
// min(100, round(typed ÷ passage × 100)); 0 for an empty passage.
int progressPercent(int typedLength, int passageLength);

} // namespace lekhora::typing
