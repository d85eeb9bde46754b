// One word split for every place that counts or measures the words of a passage: the runner's
// report, the own-test screen and form, and the feed test lists.

#include "typing/wordstatistics.h"
#include "typing/wordtoken.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace lekhora::typing;

TEST(WordStatistics, CountsRunsOfNonBlankCodePoints)
{
    EXPECT_EQ(countWords(""), 0);
    EXPECT_EQ(countWords(" \n\t "), 0);
    EXPECT_EQ(countWords("  a  bb\nccc "), 3);
    EXPECT_FALSE(wordStatistics("   "));

    // 12 code points over 3 words, spaces included: 4.00.
    const auto s = wordStatistics("  a  bb\nccc ");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->words, 3);
    EXPECT_DOUBLE_EQ(s->averageLength, 4);
    EXPECT_EQ(s->shortest, 1);
    EXPECT_EQ(s->longest, 3);

    // A character outside the Basic Multilingual Plane is one code point.
    const auto emoji = wordStatistics(QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x98\x80 ab cd"));
    ASSERT_TRUE(emoji);
    EXPECT_EQ(emoji->longest, 2);
    EXPECT_DOUBLE_EQ(emoji->averageLength, 2.67);  // 8 ÷ 3

    // Devanagari: code points, not graphemes — "कार्य" is 5.
    const auto hindi = wordStatistics(QStringLiteral("कार्य"));
    ASSERT_TRUE(hindi);
    EXPECT_EQ(hindi->longest, 5);
}

TEST(WordStatistics, CountAndFiguresAgreeOnEveryPassage)
{
    // A zero-width no-break space (a byte-order mark pasted inside a passage) separates words for
    // the comparison, so it does for the count and the figures too.
    const QString bom = QString(QChar(0xFEFF));
    const QStringList passages = {QStringLiteral("one two"), QString(QStringLiteral("one") + bom + QStringLiteral("two")),
                                  QStringLiteral("\tone\u00a0two three\n"), QStringLiteral("एक दो तीन")};
    for (const QString& passage : passages) {
        const auto s = wordStatistics(passage);
        ASSERT_TRUE(s) << passage.toStdString();
        EXPECT_EQ(s->words, countWords(passage)) << passage.toStdString();
    }
    EXPECT_EQ(countWords(QStringLiteral("one") + bom + QStringLiteral("two")), 2);
}
