/*
 * Tests how feed tests are sorted, filtered for the typing and stenography board pages, described
 * and paged, and how feed preset ids are built, parsed and looked up in a PresetCatalogue. uuid
 * gives a 36-character id from a number, and feedTest gives an English exam test with a three-word
 * passage unless told otherwise.
 */
#include "owntests/presetfromtest.h"
#include "feed/feedpresets.h"
#include "feed/feedtestlist.h"
#include "typing/presetcatalogue.h"

#include <gtest/gtest.h>

using namespace lekhora;
using namespace lekhora::feed;
using owntests::TestRecord;

namespace {

// The number is zero-padded to 12 digits, e.g. uuid(7) ends in "000000000007", keeping the id at
// 36 characters.
QString uuid(int n) { return QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')); }

TestRecord feedTest(int n, const QString& title, const QString& mode = owntests::kModeExam,
                    const QString& language = owntests::kEnglish)
{
    TestRecord t;
    t.id = uuid(n);
    t.title = title;
    t.mode = mode;
    t.language = language;
    t.passage = QStringLiteral("alpha beta gamma");
    return t;
}

QStringList titles(const std::vector<TestRecord>& tests)
{
    QStringList out;
    for (const TestRecord& t : tests)
        out << t.title;
    return out;
}

} // namespace

TEST(FeedTestList, SortsByTitleTextThenNumber)
{
    // The number compares as a number, so "Test 9" comes before "Test 10".
    EXPECT_EQ(titles(sortFeedTests({feedTest(1, "Test 10"), feedTest(2, "Test 9"), feedTest(3, "Mock 2")})),
              (QStringList{"Mock 2", "Test 9", "Test 10"}));
    // The text is the part before the first number, in upper case with punctuation turned into
    // single spaces; "12b" gives 12 and the later "3" is ignored.
    const FeedTestSortKey key = feedTestSortKey("  mock-test (set) 12b 3");
    EXPECT_EQ(key.text, "MOCK TEST SET");
    EXPECT_EQ(key.number, 12);
    // A title without a number gets infinity, which sorts it after the numbered titles of the same
    // text.
    EXPECT_TRUE(std::isinf(feedTestSortKey("No number").number));
    EXPECT_EQ(feedTestSortKey("अभ्यास 3").text, "अभ्यास");
    // Without a number a title comes after the numbered ones of the same text; equal keys keep
    // the feed's order.
    EXPECT_EQ(titles(sortFeedTests({feedTest(1, "Set"), feedTest(2, "set 1"), feedTest(3, "SET!"), feedTest(4, "Set  1")})),
              (QStringList{"set 1", "Set  1", "Set", "SET!"}));
}

TEST(FeedTestList, TheTypingBoardPageListsExamTestsOfItsLanguageButNoLiveTests)
{
    // Titles starting with "live test" are excluded whatever their case or spacing, including
    // "LiveTest"; "Live stream test" is kept. Practice, steno, other-language tests and a
    // malformed id are excluded too.
    std::vector<TestRecord> all = {
        feedTest(1, "Mock 1"),
        feedTest(2, "LIVE TEST 5"),
        feedTest(3, "  live\ttest"),
        feedTest(4, "LiveTest now"),
        feedTest(5, "Live stream test"),
        feedTest(6, "Practice 1", owntests::kModePractice),
        feedTest(7, "Steno 1", owntests::kModeSteno),
        feedTest(8, "Hindi 1", owntests::kModeExam, owntests::kHindi),
    };
    all.push_back(feedTest(9, "Bad id"));
    all.back().id = QStringLiteral("short/../id");
    EXPECT_EQ(titles(typingBoardFeedTests(all, "English")), (QStringList{"Live stream test", "Mock 1"}));
    EXPECT_EQ(titles(typingBoardFeedTests(all, "Hindi")), (QStringList{"Hindi 1"}));
    EXPECT_TRUE(isLiveTestTitle("livetest"));
    // Only the start of a title counts.
    EXPECT_FALSE(isLiveTestTitle("A live test"));
}

TEST(FeedTestList, TheStenoBoardPageListsStenoTestsOfItsBoardAndLanguage)
{
    std::vector<TestRecord> all = {feedTest(1, "S1", owntests::kModeSteno), feedTest(2, "S2", owntests::kModeSteno),
                                   feedTest(3, "S3", owntests::kModeSteno, owntests::kHindi),
                                   feedTest(4, "E1", owntests::kModeExam)};
    all[0].board = "cbi-steno";
    all[2].board = "cbi-steno";
    // E1 is on the board but in exam mode, so it is not listed.
    all[3].board = "cbi-steno";
    EXPECT_EQ(titles(stenoBoardFeedTests(all, "cbi-steno", "English")), (QStringList{"S1"}));
    EXPECT_EQ(titles(stenoBoardFeedTests(all, "cbi-steno", "Hindi")), (QStringList{"S3"}));
    EXPECT_TRUE(stenoBoardFeedTests(all, "rbi-steno", "English").empty());
}

TEST(FeedTestList, DetailLineAndWordLengthTag)
{
    TestRecord t = feedTest(1, "T");
    // 16 / 4 gives the average word length of 4.00.
    t.passage = QStringLiteral("I am typing fast");  // 16 characters, 4 words
    t.durationSeconds = 450;
    // 450 seconds is shown as 8 min and 420 seconds as 7 min.
    EXPECT_EQ(feedTestDetailLine(t), "English · 4 words · 8 min");
    t.hasAudio = true;
    t.durationSeconds = 420;
    EXPECT_EQ(feedTestDetailLine(t), "English · 4 words · 7 min · with audio");
    EXPECT_EQ(*feedTestWordLengthTag(t), "Word Length: 4.00 (1-6 chars/word)");
}

TEST(FeedTestList, PagesOfFifty)
{
    // 120 tests make three pages of at most fifty; page 2 covers tests 51 to 100.
    const FeedTestPage second = feedTestPage(120, 2);
    EXPECT_EQ(second.pageCount, 3);
    EXPECT_EQ(second.first, 51);
    EXPECT_EQ(second.last, 100);
    EXPECT_EQ(second.countText(), "Showing 51–100 of 120");
    EXPECT_EQ(feedTestPage(120, 3).last, 120);
    // Page numbers are clamped into 1..pageCount.
    EXPECT_EQ(feedTestPage(120, 9).page, 3);
    EXPECT_EQ(feedTestPage(120, 0).page, 1);
    EXPECT_EQ(feedTestPage(50, 1).pageCount, 1);
    EXPECT_EQ(feedTestPage(50, 1).countText(), "50 tests");
    EXPECT_EQ(feedTestPage(51, 1).pageCount, 2);
    // No tests means no pages.
    EXPECT_EQ(feedTestPage(0, 1).pageCount, 0);
}

TEST(FeedPresets, IdsNameA36CharacterTestAndAnOptionalBoard)
{
    const QString id = uuid(1);
    EXPECT_EQ(owntests::feedPresetId(id, QStringLiteral("ssc-cgl")), "remote-" + id + "--ssc-cgl");
    EXPECT_EQ(owntests::feedPresetId(id), "remote-" + id);
    const auto key = parseFeedPresetId("remote-" + id + "--ssc-cgl");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->testId, id);
    EXPECT_EQ(key->board, "ssc-cgl");
    EXPECT_FALSE(parseFeedPresetId("remote-" + id)->board);
    EXPECT_TRUE(parseFeedPresetId("remote-" + id.toUpper()));
    // Refused: a 35-character id, trailing text, an empty board, a board containing "/", the own-
    // prefix and a character that is not hexadecimal.
    for (const QString& bad : QStringList{QString("remote-") + id.left(35), "remote-" + id + "x", "remote-" + id + "--",
                               "remote-" + id + "--a/b", "own-" + id, "remote-" + id.left(35) + "g"})
        EXPECT_FALSE(parseFeedPresetId(bad)) << bad.toStdString();
}

TEST(FeedPresets, TheFeedFormOfTheLookupFindsFeedTests)
{
    std::vector<TestRecord> tests = {feedTest(1, "Feed mock", owntests::kModePractice)};
    tests[0].durationSeconds = 300;
    tests[0].wpm = 28;
    typing::PresetCatalogue presets;
    // The lookup calls the function on each find, so clearing tests later hides the test.
    registerFeedPresetLookup(presets, [&tests] { return tests; });

    const auto practice = presets.find("remote-" + uuid(1));
    ASSERT_TRUE(practice);
    EXPECT_EQ(practice->title, "Feed mock");
    EXPECT_EQ(practice->subtitle, "From Vidhara");
    EXPECT_EQ(practice->durationSeconds, 300);
    EXPECT_EQ(practice->speedRequirement, 28);

    const auto onBoard = presets.find("remote-" + uuid(1).toUpper() + "--ssc-cgl");
    ASSERT_TRUE(onBoard);
    EXPECT_EQ(onBoard->id, "remote-" + uuid(1).toUpper() + "--ssc-cgl");
    // A board in the id gives the board's exam duration instead of the test's 300 seconds.
    EXPECT_EQ(onBoard->durationSeconds, presets.find("exam-cat-ssc-cgl-english")->durationSeconds);

    EXPECT_FALSE(presets.find("remote-" + uuid(2)));
    tests.clear();  // a new feed without the test
    EXPECT_FALSE(presets.find("remote-" + uuid(1)));
}
