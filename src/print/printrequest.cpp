#include "print/printrequest.h"

#include "typing/rounding.h"

#include <QFile>

#include <algorithm>

namespace lekhora::print {

namespace {

QString number(double value)
{
    return QString::number(value, 'g', 12);
}

} // namespace

PrintRequest runnerPrintRequest(const typing::Preset& preset, const typing::InputSystem& inputSystem,
                                int lengthSeconds, const QString& passageShown, const QStringList& passageFont,
                                int passageSize)
{
    PrintRequest r;
    r.title = preset.title;
    r.details << preset.language
              << QString::number(typing::roundToWhole(lengthSeconds / 60.0)) + QStringLiteral(" minutes")
              << number(preset.speedRequirement) + QStringLiteral(" WPM required");
    if (preset.accuracyRequirement != 0)
        r.details << number(preset.accuracyRequirement) + QStringLiteral("% accuracy");
    r.details << QString::number(typing::passageWordCount(passageShown)) + QStringLiteral(" words");
    r.passage = passageShown;
    r.fontFamily = passageFont;
    r.fontSize = std::max(16, passageSize);
    if (typing::isKrutiDev(inputSystem))
        r.fontFace = FontFace{kKrutiDevFontFamily, inputSystem.requiredFontAsset.value_or(kKrutiDevFontSource)};
    return r;
}

QString fontListText(const QStringList& families)
{
    QStringList parts;
    for (QString f : families) {
        f.replace(QLatin1Char('"'), QLatin1Char('\''));
        const bool generic = f == QLatin1String("serif") || f == QLatin1String("sans-serif")
                          || f == QLatin1String("monospace") || f == QLatin1String("cursive");
        parts << (generic || f.startsWith(QLatin1Char('\'')) || !f.contains(QLatin1Char(' '))
                      ? f
                      : QLatin1Char('\'') + f + QLatin1Char('\''));
    }
    return parts.join(QStringLiteral(", "));
}

QString resourcePath(const QString& url)
{
    if (!url.startsWith(QLatin1Char('/')))
        return {};
    for (const QString& candidate : QStringList{QStringLiteral(":") + url, QStringLiteral(":/images") + url}) {
        if (QFile::exists(candidate))
            return candidate;
    }
    return {};
}

} // namespace lekhora::print
