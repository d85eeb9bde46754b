/*
 * Fills the print request for the typing runner's test download from the Preset, the input system,
 * the length in force and the passage as shown.
 */
#include "typing/runnerprint.h"

#include "typing/rounding.h"

#include <algorithm>

namespace lekhora::typing {

namespace {

QString number(double value)
{
    // 'g' with 12 significant digits drops trailing zeros: 30.0 prints "30", 97.5 prints "97.5".
    return QString::number(value, 'g', 12);
}

} // namespace

print::PrintRequest runnerPrintRequest(const Preset& preset, const InputSystem& inputSystem, int lengthSeconds,
                                       const QString& passageShown, const QStringList& passageFont, int passageSize)
{
    print::PrintRequest r;
    r.title = preset.title;
    // Example: a 450-second length is 7.5 minutes, rounded half up to "8 minutes".
    r.details << languageName(preset.language) << QString::number(roundToWhole(lengthSeconds / 60.0)) + QStringLiteral(" minutes")
              << number(preset.speedRequirement) + QStringLiteral(" WPM required");
    if (preset.accuracyRequirement != 0)
        r.details << number(preset.accuracyRequirement) + QStringLiteral("% accuracy");
    r.details << QString::number(passageWordCount(passageShown)) + QStringLiteral(" words");
    r.passage = passageShown;
    r.fontFamily = passageFont;
    // Sizes below 16 are raised to 16.
    r.fontSize = std::max(16, passageSize);
    // Uses the input system's own font asset when it names one, else the default Kruti Dev source.
    if (isKrutiDev(inputSystem))
        r.fontFace = print::FontFace{print::kKrutiDevFontFamily, inputSystem.requiredFontAsset.value_or(print::kKrutiDevFontSource)};
    return r;
}

} // namespace lekhora::typing
