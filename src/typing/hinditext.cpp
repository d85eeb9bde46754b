/*
 * Prepares the passage and the typed text for comparison. Both first get unified line breaks and
 * plain spaces. Unicode text is then put in NFC and typographically folded. Kruti Dev text is
 * otherwise left as it is and is only turned into Unicode by toComparisonScript.
 */
#include "typing/hinditext.h"

#include "typing/krutidev.h"
#include "typing/u16text.h"

namespace lekhora::typing {

namespace {

// What every text typed or shown gets first: one kind of line break, plain spaces.
QString unifyBreaksAndSpaces(const QString& text)
{
    QString out = u16::unifyLineBreaks(text);
    out.replace(QChar(0x00A0), QLatin1Char(' '));
    return out;
}

} // namespace

QString foldTypography(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // A U+2026 ellipsis becomes three full stops, so the output can be longer than the input
        // and positions do not map one to one.
        if (u >= 0x2018 && u <= 0x201B)
            out += QLatin1Char('\'');
        else if (u >= 0x201C && u <= 0x201F)
            out += QLatin1Char('"');
        else if (u == 0x2013 || u == 0x2014)
            out += QLatin1Char('-');
        else if (u == 0x2026)
            out += QLatin1String("...");
        else
            out += c;
    }
    return out;
}

PreparedText prepareTypedText(const QString& typed, const InputSystem& inputSystem)
{
    const QString text = unifyBreaksAndSpaces(typed);
    if (isKrutiDev(inputSystem))
        return {text};
    return {foldTypography(u16::toNfc(text))};
}

TextResult preparePassage(const InputSystem& inputSystem, const QString& passage)
{
    if (isKrutiDev(inputSystem)) {
        // For Kruti Dev the `passage` argument is ignored; only the override is used.
        if (!inputSystem.passageOverride)
            return TextResult::failure(kMissingLegacyPassageMessage);
        return TextResult::success(unifyBreaksAndSpaces(*inputSystem.passageOverride));
    }
    return TextResult::success(foldTypography(u16::toNfc(unifyBreaksAndSpaces(passage))));
}

QString toComparisonScript(const QString& text, const InputSystem& inputSystem)
{
    return isKrutiDev(inputSystem) ? krutiDevToUnicode(text) : text;
}

} // namespace lekhora::typing
