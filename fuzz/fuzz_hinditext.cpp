// Hindi text conversions and the encoding detector: Kruti Dev to Unicode and back never fails on
// a sign it supports, gives composed text, and grapheme splitting loses nothing.

#include "typing/graphemes.h"
#include "typing/hindiencoding.h"
#include "typing/hinditext.h"
#include "typing/krutidev.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

using namespace lekhora::typing;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Both as UTF-8 (invalid sequences included) and as raw UTF-16 (lone surrogates included).
    const QString fromUtf8 = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString fromUtf16(reinterpret_cast<const QChar*>(data), qsizetype(size / 2));
    for (const QString& text : {fromUtf8, fromUtf16}) {
        const QString unicode = krutiDevToUnicode(text);
        if (unicode != unicode.normalized(QString::NormalizationForm_C))
            std::abort();
        const TextResult kd = unicodeToKrutiDev(text);
        if (!kd.ok() && !kd.error.startsWith(kUnsupportedSignMessage))
            std::abort();
        const TextResult back = unicodeToKrutiDev(unicode);
        if (!back.ok() && !back.error.startsWith(kUnsupportedSignMessage))
            std::abort();
        unicodeLinesToKrutiDev(text);
        detectHindiEncoding(text);
        foldTypography(text);
        if (graphemes(text).join(QString()) != text)
            std::abort();
    }
    return 0;
}
