/*
 * Classifies a Hindi text by its encoding. Unicode is detected with devanagari::isDevanagari on
 * each UTF-16 unit, and Kruti Dev by key patterns taken from the Kruti Dev tables. The two tests
 * are independent, so a text can be both. hindiEncodingName gives the lowercase name of each
 * result.
 */
#include "typing/hindiencoding.h"

#include "typing/devanagari.h"
#include "typing/krutidevtables.h"
#include "typing/u16text.h"

#include <algorithm>

namespace lekhora::typing {

namespace {

// Kruti Dev text is recognised by the i-sign key "f" before a letter key, or by a few very
// common words and syllables.
bool looksLikeKrutiDev(std::u16string_view s)
{
    const KrutiDevTables& t = krutiDevTables();
    // Only adjacent pairs are checked, so an "f" at the very end of the text cannot match by this
    // rule.
    for (size_t i = 0; i + 1 < s.size(); ++i)
        if (s[i] == u'f' && u16::contains(t.recognitionAfterF, s[i + 1]))
            return true;
    return std::any_of(t.recognitionTexts.begin(), t.recognitionTexts.end(),
                       [&](const std::u16string& needle) { return s.find(needle) != std::u16string_view::npos; });
}

} // namespace

bool containsDevanagari(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return devanagari::isDevanagari(c.unicode()); });
}

HindiEncoding detectHindiEncoding(const QString& text)
{
    const std::u16string_view s(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
    // An empty text also lands here, since all_of is true on an empty range.
    if (std::all_of(s.begin(), s.end(), u16::isSpace))
        return HindiEncoding::Empty;
    const bool unicode = containsDevanagari(text);
    const bool krutiDev = looksLikeKrutiDev(s);
    if (unicode && krutiDev)
        return HindiEncoding::Mixed;
    if (unicode)
        return HindiEncoding::Unicode;
    if (krutiDev)
        return HindiEncoding::KrutiDev;
    return HindiEncoding::Unknown;
}

QString hindiEncodingName(HindiEncoding encoding)
{
    switch (encoding) {
    case HindiEncoding::Empty: return QStringLiteral("empty");
    case HindiEncoding::Mixed: return QStringLiteral("mixed");
    case HindiEncoding::Unicode: return QStringLiteral("unicode");
    case HindiEncoding::KrutiDev: return QStringLiteral("krutidev");
    // Unknown, and any value outside the enum, falls through to "unknown".
    case HindiEncoding::Unknown: break;
    }
    return QStringLiteral("unknown");
}

} // namespace lekhora::typing
