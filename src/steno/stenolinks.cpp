/*
 * Builds the screen addresses for a Preset id, percent-encoding the id so it stays one path
 * segment, and the detail line of a practice test.
 */
#include "steno/stenolinks.h"

#include "typing/jsonnumber.h"

#include <QUrl>

namespace lekhora::steno {

namespace {

// Ids are plain text; anything that would change the address's shape is percent-encoded.
QString pathPart(const QString& id)
{
    // Letters, digits and "-_.~" stay as they are; a "/" in an id becomes "%2F".
    return QString::fromLatin1(QUrl::toPercentEncoding(id, "-_.~"));
}

QString number(double value)
{
    return QString::fromStdString(typing::jsonNumber(value).dump());
}

} // namespace

QString runAddress(const QString& presetId, bool practice)
{
    return QStringLiteral("/run/") + pathPart(presetId) + (practice ? QStringLiteral("?mode=practice") : QString());
}

QString dictationAddress(const QString& presetId)
{
    return QStringLiteral("/dictation/") + pathPart(presetId);
}

QString practiceDetailLine(const typing::Preset& preset)
{
    // Minutes come from seconds divided by 60.0, so 600 seconds gives 10 and 90 seconds gives 1.5
    // before formatting.
    return number(preset.speedRequirement) + QStringLiteral(" WPM dictation · ") + number(preset.durationSeconds / 60.0)
           + QStringLiteral(" minutes");
}

} // namespace lekhora::steno
