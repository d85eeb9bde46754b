#include "typing/runnerrules.h"

#include "typing/acceptedit.h"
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
    r.examRules = mode == RunMode::Exam && !choices.unlocked;
    if (r.examRules) {
        r.lengthSeconds = preset.durationSeconds;
        r.backspaceMode = preset.backspaceMode;
        r.highlightMode = preset.highlightMode.value_or(kHighlightNone);
        r.wordMethod = preset.wordMethod;
        r.showWrongRed = false;
    } else {
        r.lengthSeconds = choices.minutes * 60;
        r.backspaceMode = choices.backspaceMode;
        r.highlightMode = preferences.highlightMode;
        r.wordMethod = choices.wordMethod;
        r.showWrongRed = preferences.highlightErrors;
    }
    if (r.highlightMode != kHighlightCharacter && r.highlightMode != kHighlightWord)
        r.highlightMode = kHighlightNone;
    return r;
}

QList<int> offeredDurations(int presetMinutes)
{
    QList<int> minutes;
    for (int m = 1; m <= 25; ++m)
        minutes << m;
    for (int m = 30; m <= 70; m += 5)
        minutes << m;
    if (presetMinutes > 0 && !minutes.contains(presetMinutes)) {
        minutes << presetMinutes;
        std::sort(minutes.begin(), minutes.end());
    }
    return minutes;
}

QString backspaceLabel(const QString& mode)
{
    if (mode == kBackspaceTwoWord)
        return QStringLiteral("Last two words");
    if (mode == kBackspaceWord)
        return QStringLiteral("Current word only");
    if (mode == kBackspaceDisabled)
        return QStringLiteral("Not allowed");
    return QStringLiteral("Allowed");
}

QString backspaceOptionLabel(const QString& mode)
{
    if (mode == kBackspaceTwoWord)
        return QStringLiteral("Two Words");
    if (mode == kBackspaceWord)
        return QStringLiteral("Current Word");
    if (mode == kBackspaceDisabled)
        return QStringLiteral("Disabled");
    return QStringLiteral("Full");
}

QStringList backspaceModes()
{
    return {kBackspaceFull, kBackspaceTwoWord, kBackspaceWord, kBackspaceDisabled};
}

QString wordMethodOptionLabel(const QString& method)
{
    return method == QLatin1String("spaces") ? QStringLiteral("Space-separated Words") : QStringLiteral("5 Characters");
}

QStringList wordMethods()
{
    return {QStringLiteral("characters"), QStringLiteral("spaces")};
}

QList<HighlighterColour> highlighterColours()
{
    return {{QStringLiteral("Yellow"), QStringLiteral("#fde047")},
            {QStringLiteral("Blue"), QStringLiteral("#93c5fd")},
            {QStringLiteral("Green"), QStringLiteral("#86efac")}};
}

bool isLatinScript(const InputSystem& inputSystem)
{
    return inputSystem.script.compare(QLatin1String("latin"), Qt::CaseInsensitive) == 0;
}

QStringList passageFont(const InputSystem& inputSystem, const storage::FontSizes& sizes)
{
    if (isLatinScript(inputSystem) && sizes.englishFont.value_or(QStringLiteral("courier")) == QLatin1String("courier"))
        return {QStringLiteral("Courier New"), QStringLiteral("Courier"), QStringLiteral("monospace")};
    return inputSystem.fontStack;
}

QString formatClock(int seconds)
{
    seconds = std::max(0, seconds);
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

int progressPercent(int typedLength, int passageLength)
{
    if (passageLength <= 0)
        return 0;
    return int(std::min<long long>(100, roundToWhole(double(typedLength) / passageLength * 100)));
}

} // namespace lekhora::typing
