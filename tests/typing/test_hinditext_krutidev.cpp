#include "typing/krutidev.h"
#include "typing/krutidevtables.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

using namespace lekhora::typing;

namespace {

struct Case {
    const char* input;
    const char* expected;
};

std::string utf8(const QString& s) { return s.toStdString(); }

} // namespace

TEST(KrutiDevToUnicode, ConvertsWordsAndSentences)
{
    const Case cases[] = {
        {"dk;Z", "कार्य"},
        {"ik'oZ", "पार्श्व"},        // reph typed after a conjunct goes before the whole conjunct
        {"fLFkj", "स्थिर"},          // i-sign goes after the whole conjunct
        {"D;k", "क्या"},
        {"Nk=", "छात्र"},
        {"fQj", "फिर"},
        {"f[kykM+f;kas", "खिलाड़ियों"},  // word exception
        {"jke%", "रामः"},            // "%" is always the visarga
        {"$100", "+100"},
        {"kZ", "ाZ"},                // a reph with no letter before it stays a Z
        {"dhfrZ", "कीर्ति"},
        {"dk;ZØe", "कार्यक्रम"},
        {"iz'u", "प्रश्न"},
        {"mUgksaus", "उन्होंने"},
        {"fo|ky;", "विद्यालय"},
        {"laLd`fr", "संस्कृति"},
        {"mÙkj", "उत्तर"},
        {"#i;s", "रुपये"},
        {"'kfä", "शक्ति"},
        {"vkWfQl", "ऑफिस"},
        {"jk\"Vª", "राष्ट्र"},
        {"fL=;ksa", "स्त्रियों"},     // i-sign moves past every half letter of the conjunct
        {"bZ'oj", "ईश्वर"},
        {"e`R;q", "मृत्यु"},
        {"Ds", "के"},                // half letter + vowel sign: the sign belongs to the letter
        {"f'k{kk O;fDr ds thou esa egRoiw.kZ Hkwfedk fuHkkrh gSA",
         "शिक्षा व्यक्ति के जीवन में महत्वपूर्ण भूमिका निभाती है।"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8(krutiDevToUnicode(QString::fromUtf8(c.input))), c.expected) << c.input;
}

TEST(KrutiDevToUnicode, KeepsWhiteSpaceAndUnifiesLineBreaks)
{
    EXPECT_EQ(krutiDevToUnicode(QString()), QString());
    EXPECT_EQ(utf8(krutiDevToUnicode(QStringLiteral("  dk;Z \t D;k\n\nfQj  "))), "  कार्य \t क्या\n\nफिर  ");
    EXPECT_EQ(utf8(krutiDevToUnicode(QStringLiteral("dk;Z\r\nD;k\rfQj\r"))), "कार्य\nक्या\nफिर\n");
    // A no-break space separates words like any other white space and is kept.
    EXPECT_EQ(utf8(krutiDevToUnicode(QString::fromUtf8("dk;Z\u00A0D;k"))), "कार्य\u00A0क्या");
}

TEST(KrutiDevToUnicode, ResultIsNfcWithDecomposedNuktaLetters)
{
    const QString out = krutiDevToUnicode(QStringLiteral("iM+k"));  // पड़ा
    EXPECT_EQ(out, QString::fromUtf8("\u092A\u0921\u093C\u093E"));
    EXPECT_EQ(out, out.normalized(QString::NormalizationForm_C));
}

TEST(KrutiDevToUnicode, UnknownCharactersPassThrough)
{
    EXPECT_EQ(utf8(krutiDevToUnicode(QString::fromUtf8("dk;Z 2024 ✓ 😀"))), "कार्य 2024 ✓ 😀");
}

TEST(UnicodeToKrutiDev, ConvertsWordsAndSentences)
{
    const Case cases[] = {
        {"भारत", "Hkkjr"},
        {"क्", "d~"},
        {"रु", "#"},
        {"पुस्तक।", "iqLrdA"},
        {"१२३", "ƒ„…"},
        {"ज़रूर", "t+:j"},
        {"\u091C\u093C\u0930\u0942\u0930", "t+:j"},  // decomposed nukta letter
        {"'राम'", "^jke*"},                        // straight quotes around a word
        {"कीर्ति", "dhfrZ"},
        {"स्त्रियों", "fL=;ksa"},
        {"शक्ति", "'kfDr"},
        {"धर्मों", "/keksZa"},
        {"ऑफिस, कॉलेज", "v‚fQl] dkWyst"},
        {"शिक्षा व्यक्ति के जीवन में महत्वपूर्ण भूमिका निभाती है।",
         "f'k{kk O;fDr ds thou esa egRoiw.kZ Hkwfedk fuHkkrh gSA"},
        {"hello\r\nभारत", "hello\nHkkjr"},
    };
    for (const Case& c : cases) {
        const TextResult r = unicodeToKrutiDev(QString::fromUtf8(c.input));
        ASSERT_TRUE(r.ok()) << c.input << ": " << utf8(r.error);
        EXPECT_EQ(utf8(r.text), c.expected) << c.input;
    }
}

TEST(UnicodeToKrutiDev, FailsOnSignsKrutiDevCannotDraw)
{
    for (const char* sign : {"ॐ", "॥", "ऍ", "ॠ", "ॄ"}) {
        const TextResult r = unicodeToKrutiDev(QString::fromUtf8("भारत ") + QString::fromUtf8(sign));
        EXPECT_FALSE(r.ok()) << sign;
        EXPECT_EQ(utf8(r.error), std::string("This Devanagari sign is not supported by Kruti Dev 010: ") + sign);
    }
}

TEST(UnicodeToKrutiDev, ReverseTableHasOneEntryPerUnicodeText)
{
    EXPECT_EQ(krutiDevTables().rows.size(), 241u);
    EXPECT_EQ(krutiDevTables().reverse.size(), 210u);
}

// Every Devanagari sentence of a real text comes back unchanged from Kruti Dev.
TEST(UnicodeToKrutiDev, RealSentencesRoundTrip)
{
    const QJsonArray sentences =
        QJsonDocument::fromJson(lekhora::test::readSourceFile(QStringLiteral("tests/typing/data/hindi-sentences.json"))).array();
    ASSERT_GT(sentences.size(), 100);
    // Latin letters, %, ₹ and | have no Kruti Dev form of their own.
    const QRegularExpression noKrutiDevForm(QStringLiteral("[A-Za-z%₹|]"));
    int checked = 0;
    for (const QJsonValue& v : sentences) {
        const QString sentence = v.toString().normalized(QString::NormalizationForm_C);
        if (sentence.contains(noKrutiDevForm))
            continue;
        const TextResult kd = unicodeToKrutiDev(sentence);
        if (!kd.ok()) {
            EXPECT_TRUE(kd.error.startsWith(kUnsupportedSignMessage));
            continue;
        }
        EXPECT_EQ(utf8(krutiDevToUnicode(kd.text)), utf8(sentence)) << utf8(kd.text);
        ++checked;
    }
    EXPECT_GT(checked, 90);
}

TEST(UnicodeLinesToKrutiDev, ConvertsLineByLineKeepingBreaks)
{
    EXPECT_EQ(utf8(unicodeLinesToKrutiDev(QString::fromUtf8("भारत\r\nhello\nॐ शांति\n\nकार्य\n"))),
              "Hkkjr\r\nhello\nॐ शांति\n\ndk;Z\n");
    // Only plain Unicode Hindi is converted.
    for (const char* text : {"dk;Z", "कार्य dk;Z", "hello", "  "})
        EXPECT_EQ(utf8(unicodeLinesToKrutiDev(QString::fromUtf8(text))), text);
}
