// The Hindi text functions on arbitrary input: a fixed random corpus of awkward characters
// (lone surrogates, NUL, combining marks, every Devanagari code point, private-use code points,
// odd white space) and one very large text. Nothing may crash and the results keep their shape.

#include "typing/graphemes.h"
#include "typing/hindiencoding.h"
#include "typing/hinditext.h"
#include "typing/krutidev.h"

#include <gtest/gtest.h>

#include <random>

using namespace lekhora::typing;

namespace {

// Characters for random texts: printable ASCII, the upper Latin-1 half, the whole Devanagari block
// U+0900–U+097F, and assorted controls, spaces, combining marks, joiners, private-use points,
// curly quotes and others. It ends with one high and one low surrogate, each standing alone.
QString alphabet()
{
    QString a;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        a += QChar(c);
    for (char16_t c = 0xA1; c <= 0xFF; ++c)
        a += QChar(c);
    for (char16_t c = 0x0900; c <= 0x097F; ++c)
        a += QChar(c);
    for (char16_t c : {u'\0', u'\t', u'\n', u'\r', u'\u00A0', u'\u2000', u'\u3000', u'\u0300', u'\u0301', u'\u200C',
                       u'\u200D', u'\uE000', u'\uE001', u'\uFFFD', u'\u2018', u'\u201C', u'\u2026',
                       u'\u0192', u'\u2122', u'\u2219', u'\u03BC', u'\u0152', u'\u0160'})
        a += QChar(c);
    a += QChar(char16_t(0xD800));  // lone surrogates
    a += QChar(char16_t(0xDC00));
    return a;
}

// The length is uniform in [0, maxLength], so empty texts occur. letters must not be empty, or
// pick's range would be invalid.
QString randomText(std::mt19937& rng, const QString& letters, int maxLength)
{
    const int length = std::uniform_int_distribution<int>(0, maxLength)(rng);
    std::uniform_int_distribution<qsizetype> pick(0, letters.size() - 1);
    QString s;
    for (int i = 0; i < length; ++i)
        s += letters.at(pick(rng));
    return s;
}

// Counts breaks as conversion should count them, with CRLF as one and lone CR and LF as one each.
// For example, "a\r\nb\rc\n" becomes "a\nb\rc\n", giving 2 LF + 1 CR = 3.
qsizetype lineBreaks(const QString& s)
{
    return QString(s).replace(QLatin1String("\r\n"), QLatin1String("\n")).count(QLatin1Char('\n'))
         + QString(s).replace(QLatin1String("\r\n"), QLatin1String("\n")).count(QLatin1Char('\r'));
}

bool hasDevanagari(const QString& s) { return containsDevanagari(s); }

// The invariants for one text: converting to Unicode gives NFC with one \n per input break.
// Converting to Kruti Dev either gives text with no Devanagari and no U+E001, or names exactly one
// Devanagari sign. The line converter keeps the break count, Empty is detected exactly for
// all-white-space text, graphemes rejoin to the input, and folding removes every ellipsis.
void checkOne(const QString& text)
{
    const std::string shown = text.toStdString();

    const QString unicode = krutiDevToUnicode(text);
    EXPECT_EQ(unicode, unicode.normalized(QString::NormalizationForm_C)) << shown;
    EXPECT_EQ(unicode.count(QLatin1Char('\n')), lineBreaks(text)) << shown;

    const TextResult kd = unicodeToKrutiDev(text);
    if (kd.ok()) {
        EXPECT_FALSE(hasDevanagari(kd.text)) << shown;
        EXPECT_FALSE(kd.text.contains(QChar(0xE001))) << shown;
    } else {
        ASSERT_TRUE(kd.error.startsWith(kUnsupportedSignMessage)) << shown;
        // The sign is whatever follows the fixed message prefix; a size of 1 means a single UTF-16
        // unit.
        const QString sign = kd.error.mid(kUnsupportedSignMessage.size());
        EXPECT_EQ(sign.size(), 1);
        EXPECT_TRUE(hasDevanagari(sign)) << shown;
    }

    const QString lines = unicodeLinesToKrutiDev(text);
    EXPECT_EQ(lineBreaks(lines), lineBreaks(text)) << shown;

    // std::all_of over an empty range is true, so an empty text must also be detected as Empty.
    const bool blank = std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
    EXPECT_EQ(detectHindiEncoding(text) == HindiEncoding::Empty, blank) << shown;

    EXPECT_EQ(graphemes(text).join(QString()), text) << shown;
    EXPECT_EQ(foldTypography(text).count(QChar(0x2026)), 0);
}

} // namespace

TEST(HindiTextRobustness, RandomCorpus)
{
    // A fixed seed makes every run draw the same 3000 texts, so a failure can be reproduced.
    std::mt19937 rng(20240611);
    const QString letters = alphabet();
    for (int i = 0; i < 3000; ++i)
        checkOne(randomText(rng, letters, 24));
}

TEST(HindiTextRobustness, TenMegabyteText)
{
    std::mt19937 rng(7);
    QString text;
    const QString letters = alphabet();
    // QString::size counts UTF-16 units of two bytes each, so 5 Mi units make 10 MB.
    while (text.size() < 5 * 1024 * 1024)  // 10 MB of UTF-16
        text += randomText(rng, letters, 12) + QLatin1Char(' ');
    const QString unicode = krutiDevToUnicode(text);
    // The converted text must keep more than half the input's length.
    EXPECT_GT(unicode.size(), text.size() / 2);
    const TextResult kd = unicodeToKrutiDev(unicode);
    EXPECT_TRUE(kd.ok() || kd.error.startsWith(kUnsupportedSignMessage));
    EXPECT_NE(detectHindiEncoding(text), HindiEncoding::Empty);
}
