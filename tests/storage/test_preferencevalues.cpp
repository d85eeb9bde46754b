/*
 * Tests the typed readers and writers built on top of a store's text values: typing preferences,
 * font sizes per script and input system, learning progress per course, and how numbers are
 * written as JSON. Readers start from the defaults and take a stored field only when it has the
 * expected type and passes its own check. A bad field or unreadable text therefore falls back to
 * the default without disturbing the other fields. Writers produce compact JSON with fields in a
 * fixed order, and writing learning progress replaces only one course's entry.
 */
#include "storage/fontsizes.h"
#include "storage/jsonvalue.h"
#include "storage/learnprogress.h"
#include "storage/sessionstore.h"
#include "storage/typingpreferences.h"

#include <gtest/gtest.h>

using namespace lekhora::storage;

TEST(TypingPreferences, StoredFieldsLieOverTheDefaults)
{
    SessionStore store;
    EXPECT_EQ(readTypingPreferences(store), TypingPreferences{});

    // A stored object overrides the defaults field by field: only fontSize changes here.
    store.setItem(TypingPreferences::storeKey(), QStringLiteral("{\"fontSize\": 24}"));
    TypingPreferences expected;
    expected.fontSize = 24;
    EXPECT_EQ(readTypingPreferences(store), expected);

    store.setItem(TypingPreferences::storeKey(),
                  QStringLiteral("{\"highlightMode\": \"word\", \"autoScroll\": false, \"showKeyboard\": \"yes\", \"x\": 1}"));
    const TypingPreferences p = readTypingPreferences(store);
    EXPECT_EQ(p.highlightMode, QStringLiteral("word"));
    EXPECT_FALSE(p.autoScroll);
    EXPECT_FALSE(p.showKeyboard);   // not a boolean: default
    EXPECT_EQ(p.fontSize, 20);

    // Text that is not a JSON object (not JSON at all, an array, a string or null) gives all the
    // defaults.
    for (const char* bad : {"not json", "[1,2]", "\"text\"", "null"}) {
        store.setItem(TypingPreferences::storeKey(), QString::fromLatin1(bad));
        EXPECT_EQ(readTypingPreferences(store), TypingPreferences{}) << bad;
    }
}

TEST(TypingPreferences, WritesTheWholeValue)
{
    SessionStore store;
    TypingPreferences p;
    p.fontSize = 28;
    p.keyboardSound = true;
    ASSERT_TRUE(writeTypingPreferences(store, p));
    // All ten fields are written without spaces in this fixed order, so the exact text can be
    // compared. Reading it back gives `p` unchanged.
    EXPECT_EQ(store.getItem(TypingPreferences::storeKey()),
              QStringLiteral("{\"fontSize\":28,\"highlightMode\":\"none\",\"highlightColor\":\"#fde047\",\"autoScroll\":true,"
                             "\"keyboardSound\":true,\"errorSound\":false,\"showKeyboard\":false,\"showScrollbar\":true,"
                             "\"scrollByLine\":false,\"highlightErrors\":false}"));
    EXPECT_EQ(readTypingPreferences(store), p);
}

TEST(FontSizes, KeysAndDefaultsPerScript)
{
    // The script is lower-cased and an empty input system becomes "unicode", so "Latin" with no
    // system gives the ...-latin-unicode key.
    EXPECT_EQ(fontSizesKey(QStringLiteral("Latin"), QString()), QStringLiteral("vidhara-typing-font-sizes-v1-latin-unicode"));
    EXPECT_EQ(fontSizesKey(QStringLiteral("devanagari"), QStringLiteral("krutidev-legacy")),
              QStringLiteral("vidhara-typing-font-sizes-v1-devanagari-krutidev-legacy"));
    SessionStore store;
    // With nothing stored, Latin defaults to englishFont "courier" and an original size of 20. For
    // devanagari, englishFont is not set.
    const FontSizes latin = readFontSizes(store, QStringLiteral("latin"), QStringLiteral("unicode"));
    EXPECT_EQ(latin.englishFont, QStringLiteral("courier"));
    EXPECT_EQ(latin.originalSize, 20);
    EXPECT_FALSE(readFontSizes(store, QStringLiteral("devanagari"), QStringLiteral("unicode")).englishFont.has_value());
}

TEST(FontSizes, EachFieldIsCheckedAlone)
{
    SessionStore store;
    const QString key = fontSizesKey(QStringLiteral("latin"), QStringLiteral("unicode"));
    const struct {
        const char* stored;
        int original;
        int typing;
        bool linked;
        // Case traces: 15, 42 and 12 for originalSize are refused and fall back to 20. typingSize
        // keeps 30, 14 and 40.0 (as 40), but refuses 24.5. linked keeps false, falls back to true
        // when missing, and refuses 1, which is not a boolean. englishFont keeps "default",
        // refuses "arial", and "24" as a string is refused.
        const char* font;
    } cases[] = {
        {"{\"originalSize\": 15, \"typingSize\": 30, \"linked\": false}", 20, 30, false, "courier"},
        {"{\"originalSize\": 42, \"typingSize\": 14, \"englishFont\": \"default\"}", 20, 14, true, "default"},
        {"{\"originalSize\": 12, \"typingSize\": 40.0, \"linked\": 1, \"englishFont\": \"arial\"}", 20, 40, true, "courier"},
        {"{\"originalSize\": \"24\", \"typingSize\": 24.5}", 20, 20, true, "courier"},
    };
    for (const auto& c : cases) {
        store.setItem(key, QString::fromLatin1(c.stored));
        const FontSizes s = readFontSizes(store, QStringLiteral("latin"), QStringLiteral("unicode"));
        EXPECT_EQ(s.originalSize, c.original) << c.stored;
        EXPECT_EQ(s.typingSize, c.typing) << c.stored;
        EXPECT_EQ(s.linked, c.linked) << c.stored;
        EXPECT_EQ(s.englishFont, QString::fromLatin1(c.font)) << c.stored;
    }
    FontSizes hindi;
    hindi.originalSize = 32;
    // With englishFont unset, only the three other fields are written: originalSize 32, plus the
    // defaults typingSize 20 and linked true.
    ASSERT_TRUE(writeFontSizes(store, QStringLiteral("devanagari"), QStringLiteral("krutidev-legacy"), hindi));
    EXPECT_EQ(store.getItem(fontSizesKey(QStringLiteral("devanagari"), QStringLiteral("krutidev-legacy"))),
              QStringLiteral("{\"originalSize\":32,\"typingSize\":20,\"linked\":true}"));
}

TEST(LearnProgress, OneCourseIsReplacedAndTheOthersKept)
{
    SessionStore store;
    EXPECT_EQ(readLearnProgress(store, QStringLiteral("english")), LearnProgress{});
    store.setItem(LearnProgress::storeKey(),
                  QStringLiteral("{\"krutidev\": {\"lessonIdx\": 4, \"wordIdx\": \"x\"}, \"future\": {\"a\": 1}}"));
    const LearnProgress kd = readLearnProgress(store, QStringLiteral("krutidev"));
    EXPECT_EQ(kd.lessonIdx, 4);
    EXPECT_EQ(kd.wordIdx, 0);
    EXPECT_EQ(kd.paraIdx, 0);

    // As the written text shows, LearnProgress{2, 5, 1} is lessonIdx, wordIdx and paraIdx in that
    // order. "english" is added after the existing courses, and krutidev's "x" and the unknown
    // "future" course stay exactly as stored.
    ASSERT_TRUE(writeLearnProgress(store, QStringLiteral("english"), LearnProgress{2, 5, 1}));
    EXPECT_EQ(store.getItem(LearnProgress::storeKey()),
              QStringLiteral("{\"krutidev\":{\"lessonIdx\":4,\"wordIdx\":\"x\"},\"future\":{\"a\":1},"
                             "\"english\":{\"lessonIdx\":2,\"wordIdx\":5,\"paraIdx\":1}}"));
    EXPECT_EQ(readLearnProgress(store, QStringLiteral("english")), (LearnProgress{2, 5, 1}));

    store.setItem(LearnProgress::storeKey(), QStringLiteral("broken"));
    // Even when the stored text is not JSON, writing one course succeeds and that course reads
    // back.
    ASSERT_TRUE(writeLearnProgress(store, QStringLiteral("krutidev"), LearnProgress{1, 0, 0}));
    EXPECT_EQ(readLearnProgress(store, QStringLiteral("krutidev")).lessonIdx, 1);
}

TEST(JsonValue, NumbersAreWrittenLikeABrowserWould)
{
    // Whole numbers are written without a decimal point and negative zero as 0. NaN is written as
    // null because JSON has no NaN.
    EXPECT_EQ(dumpJson(jsonNumber(20.0)), "20");
    EXPECT_EQ(dumpJson(jsonNumber(-0.0)), "0");
    EXPECT_EQ(dumpJson(jsonNumber(96.25)), "96.25");
    EXPECT_EQ(dumpJson(jsonNumber(std::nan(""))), "null");
}
