/*
 * Turns the report's blocks into text: a tone into its style name, a rich line into unemphasized
 * text, and a label into its figure's value.
 */
#include "typing/reportblocks.h"

namespace lekhora::typing {

QString toneName(Tone tone)
{
    switch (tone) {
    case Tone::Neutral: return QStringLiteral("neutral");
    case Tone::Green: return QStringLiteral("green");
    case Tone::Red: return QStringLiteral("red");
    case Tone::Amber: return QStringLiteral("amber");
    case Tone::Orange: return QStringLiteral("orange");
    case Tone::Rose: return QStringLiteral("rose");
    case Tone::Blue: return QStringLiteral("blue");
    case Tone::Purple: return QStringLiteral("purple");
    case Tone::Slate: return QStringLiteral("slate");
    }
    // Any value outside the listed tones falls through to an empty name.
    return {};
}

QString plainText(const RichLine& line)
{
    QString text;
    for (const TextSpan& span : line)
        text += span.text;
    return text;
}

QString figureValue(const std::vector<Figure>& figures, const QString& label)
{
    // The first matching label wins; a missing label and an empty value both give empty text.
    for (const Figure& f : figures)
        if (f.label == label)
            return f.value;
    return {};
}

} // namespace lekhora::typing
