// The weak-spot drill: the most mistyped words in their correct forms and course words for the
// weakest keys, typed twice through; Hindi words become Kruti Dev key codes.

#include "learn/coursecatalogue.h"
#include "learn/weakdrill.h"

#include <gtest/gtest.h>

using namespace lekhora;
using namespace lekhora::learn;

TEST(WeakDrill, WordsAndKeysOfTheWeakSpots)
{
    typing::WeakSpots spots;
    spots.layout = QStringLiteral("english-qwerty");
    spots.attempts = 4;
    spots.keys = {{"q", 10, 6}, {"h", 20, 2}, {"a", 40, 0}, {"z", 2, 2}};  // z: too few presses to judge
    spots.words = {{"receive", 3, {"substituted"}}, {"office,", 2, {"punctuation"}}};
    const WeakDrill d = weakDrill(courseEnglish, spots);
    EXPECT_EQ(d.words, QStringList({"receive", "office,"}));
    EXPECT_EQ(d.keys, QStringList({"q", "h"}));
    ASSERT_FALSE(d.keyWords.isEmpty());
    for (const QString& w : d.keyWords)
        EXPECT_TRUE(w.contains(u'q') || w.contains(u'Q') || w.contains(u'h') || w.contains(u'H')) << w.toStdString();
    const QStringList typed = d.target.split(u' ');
    EXPECT_EQ(typed.size(), (2 + d.keyWords.size()) * kDrillRounds);
    EXPECT_EQ(typed.first(), QStringLiteral("receive"));
    EXPECT_EQ(typed.at(1), QStringLiteral("office,"));

    const WeakDrill none = weakDrill(courseEnglish, {});
    EXPECT_TRUE(none.empty());
}

TEST(WeakDrill, HindiWordsAreTypedAsKrutiDevKeys)
{
    const WeakDrill d = wordsDrill(courseKrutiDev, {QStringLiteral("कार्य"), QStringLiteral("भारत")});
    ASSERT_EQ(d.words.size(), 2);
    // ‘dk;Z’ is how Kruti Dev 010 types कार्य.
    EXPECT_TRUE(d.target.startsWith(QStringLiteral("dk;Z "))) << d.target.toStdString();
    EXPECT_FALSE(d.target.contains(QStringLiteral("कार्य")));
}
