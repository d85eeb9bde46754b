/*
 * Works out the rules a typing attempt runs under and the labels and helpers the runner screen
 * shows. initialChoices seeds the student's RunnerChoices from the Preset, and rulesInForce
 * decides between the Preset's rules and those choices plus the stored preferences. The remaining
 * functions are small pure helpers: duration list, option labels, highlighter colours, passage
 * font, the clock and the progress bar.
 */
#include "typing/runnerrules.h"

#include "shell/palette.h"
#include "typing/rounding.h"

#include <algorithm>

namespace lekhora::typing {

RunMode runModeFromQuery(const QString& mode)
{
    return mode == QLatin1String("practice") ? RunMode::Practice : RunMode::Exam;
}

QString runModeName(RunMode mode)
{
    return mode == RunMode::Practice ? QStringLiteral("practice") : QStringLiteral("exam");
}

RunnerChoices initialChoices(const Preset& preset)
{
    RunnerChoices c;
    // Example: 90 s is 1.5, which rounds to 2; 20 s rounds to 0 and is raised to the minimum of 1.
    c.minutes = std::max<int>(1, int(roundToWhole(preset.durationSeconds / 60.0)));
    c.backspaceMode = preset.backspaceMode;
    c.wordMethod = preset.wordMethod;
    c.unlocked = false;
    return c;
}

RulesInForce rulesInForce(const Preset& preset, RunMode mode, const RunnerChoices& choices,
                          const storage::TypingPreferences& preferences)
{
    RulesInForce r;
    // unlocked only matters in exam mode; practice always runs on the choices.
    r.examRules = mode == RunMode::Exam && !choices.unlocked;
    if (r.examRules) {
        r.lengthSeconds = preset.durationSeconds;
        r.backspaceMode = preset.backspaceMode;
        // Under exam rules the preferences are ignored: no highlight unless the Preset sets one,
        // and wrong characters are never shown red.
        r.highlightMode = preset.highlightMode.value_or(HighlightMode::None);
        r.wordMethod = preset.wordMethod;
        r.showWrongRed = false;
    } else {
        r.lengthSeconds = choices.minutes * 60;
        r.backspaceMode = choices.backspaceMode;
        // A stored highlight name that does not parse falls back to None.
        r.highlightMode = parseHighlightMode(preferences.highlightMode).value_or(HighlightMode::None);
        r.wordMethod = choices.wordMethod;
        r.showWrongRed = preferences.highlightErrors;
    }
    return r;
}

QList<int> offeredDurations(int presetMinutes)
{
    QList<int> minutes;
    for (int m = 1; m <= 25; ++m)
        minutes << m;
    for (int m = 30; m <= 70; m += 5)
        minutes << m;
    // Example: 27 is added and sorted in between 25 and 30; 35 is already listed; 0 or a negative
    // value is never added.
    if (presetMinutes > 0 && !minutes.contains(presetMinutes)) {
        minutes << presetMinutes;
        std::sort(minutes.begin(), minutes.end());
    }
    return minutes;
}

QString backspaceLabel(BackspaceMode mode)
{
    switch (mode) {
    case BackspaceMode::TwoWord: return QStringLiteral("Last two words");
    case BackspaceMode::Word: return QStringLiteral("Current word only");
    case BackspaceMode::Disabled: return QStringLiteral("Not allowed");
    // Full breaks out to the shared return, as does any value outside the enumerators.
    case BackspaceMode::Full: break;
    }
    return QStringLiteral("Allowed");
}

QString backspaceOptionLabel(BackspaceMode mode)
{
    switch (mode) {
    case BackspaceMode::TwoWord: return QStringLiteral("Two Words");
    case BackspaceMode::Word: return QStringLiteral("Current Word");
    case BackspaceMode::Disabled: return QStringLiteral("Disabled");
    case BackspaceMode::Full: break;
    }
    return QStringLiteral("Full");
}

QString wordMethodOptionLabel(WordMethod method)
{
    return method == WordMethod::Spaces ? QStringLiteral("Space-separated Words") : QStringLiteral("5 Characters");
}

QList<HighlighterColour> highlighterColours()
{
    return {{QStringLiteral("Yellow"), QString::fromLatin1(shell::palette::kYellow300)},
            {QStringLiteral("Blue"), QString::fromLatin1(shell::palette::kBlue300)},
            {QStringLiteral("Green"), QString::fromLatin1(shell::palette::kGreen300)}};
}

bool isLatinScript(const InputSystem& inputSystem)
{
    return inputSystem.script.compare(QLatin1String("latin"), Qt::CaseInsensitive) == 0;
}

QStringList passageFont(const InputSystem& inputSystem, const storage::FontSizes& sizes)
{
    // An unset englishFont counts as "courier"; the comparison is case-sensitive.
    if (isLatinScript(inputSystem) && sizes.englishFont.value_or(QStringLiteral("courier")) == QLatin1String("courier"))
        return {QStringLiteral("Courier New"), QStringLiteral("Courier"), QStringLiteral("monospace")};
    return inputSystem.fontStack;
}

QString formatClock(int seconds)
{
    seconds = std::max(0, seconds);
    // Example: 125 gives "02:05"; minutes are not capped, so 6000 gives "100:00".
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

int progressPercent(int typedLength, int passageLength)
{
    if (passageLength <= 0)
        return 0;
    // Example: 37 of 120 is 30.83, which rounds to 31; typing longer than the passage is capped at
    // 100.
    return int(std::min<long long>(100, roundToWhole(double(typedLength) / passageLength * 100)));
}

} // namespace lekhora::typing
