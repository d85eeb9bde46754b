/*
 * Tests normaliseFeed, which turns a raw body into rules, a notice and test records, and
 * ContentFeedService, which accepts documents, emits changed and caches them in a preference
 * store. feedWithTest splices extra members into a feed holding one valid test, and onlyTest
 * returns that test only if it survived, so nullopt means either the test or the whole feed was
 * refused.
 */
#include "feed/contentfeedservice.h"
#include "feed/feeddocument.h"
#include "storage/preferencestore.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace lekhora;
using namespace lekhora::feed;

namespace {

const char* kId1 = "0f8fad5b-d9cb-469f-a165-70867728950e";

QByteArray feedWithTest(const QByteArray& members)
{
    // Extra members follow the passage after ", ", so an empty argument leaves the bare valid
    // test.
    return R"({"tests": [{"id": "0f8fad5b-d9cb-469f-a165-70867728950e", "title": "T", "language": "English",
               "passage": "some words here")" + (members.isEmpty() ? QByteArray() : ", " + members) + "}]}";
}

std::optional<owntests::TestRecord> onlyTest(const QByteArray& members)
{
    const auto feed = normaliseFeed(feedWithTest(members));
    if (!feed || feed->tests.size() != 1)
        return std::nullopt;
    return feed->tests.front();
}

} // namespace

TEST(FeedDocument, OnlyObjectsAndArraysAreFeeds)
{
    // Empty input, scalars, truncated JSON and bytes that are not valid text are all refused.
    for (const char* bad : {"", "nul", "42", "\"text\"", "true", "null", "{\"a\":", "\xff\xfe{}"})
        EXPECT_FALSE(normaliseFeed(QByteArray(bad))) << bad;
    // An array still counts as a feed but yields nothing.
    const auto fromArray = normaliseFeed(QByteArray("[1, 2]"));
    ASSERT_TRUE(fromArray);
    EXPECT_TRUE(fromArray->rules.empty());
    EXPECT_TRUE(fromArray->notice.isEmpty());
    EXPECT_TRUE(fromArray->tests.empty());
    // Wrongly typed top-level members are ignored rather than refusing the document.
    EXPECT_TRUE(normaliseFeed(QByteArray("{\"rules\": 5, \"settings\": [], \"tests\": {}}")));
}

TEST(FeedDocument, OnlyTheBooleanFalseSwitchesAKeyOff)
{
    const auto feed = normaliseFeed(QByteArray(R"({"rules": {
        "section:steno": {"visible": false},
        "exam:ssc-cgl": {"visible": "false"},
        "exam:ssc-chsl": {"visible": 0},
        "learn:english": {"visible": null},
        "word:x": false,
        "excel:y": {"visible": true}
    }, "settings": {"notice": "Exam dates announced"}})"));
    ASSERT_TRUE(feed);
    // Only {"visible": false} hides a key; text, 0, null, a bare false and keys missing from the
    // rules all stay visible.
    EXPECT_FALSE(feed->isVisible("section:steno"));
    for (const char* on : {"exam:ssc-cgl", "exam:ssc-chsl", "learn:english", "word:x", "excel:y", "unknown:key"})
        EXPECT_TRUE(feed->isVisible(on)) << on;
    // All six rules are kept, including those that hide nothing.
    EXPECT_EQ(feed->rules.size(), 6u);
    EXPECT_EQ(feed->notice, "Exam dates announced");
    // A notice that is not text becomes empty.
    EXPECT_EQ(normaliseFeed(QByteArray(R"({"settings": {"notice": 5}})"))->notice, "");
}

TEST(FeedDocument, TestsLackingRequiredMembersAreDropped)
{
    EXPECT_TRUE(onlyTest(""));
    // Dropped: a missing language, "hindi" in lower case, a passage of white space only, a number
    // id, a null title and an entry that is not an object; "Hindi" in title case is kept.
    const auto feed = normaliseFeed(QByteArray(R"({"tests": [
        {"id": "a", "title": "no language", "passage": "p"},
        {"id": "b", "title": "lower case", "language": "hindi", "passage": "p"},
        {"id": "c", "title": "blank", "language": "English", "passage": "   \n "},
        {"id": 4, "title": "number id", "language": "English", "passage": "p"},
        {"id": "e", "title": null, "language": "English", "passage": "p"},
        "not an object",
        {"id": "kept", "title": "ok", "language": "Hindi", "passage": "p"}
    ]})"));
    ASSERT_TRUE(feed);
    ASSERT_EQ(feed->tests.size(), 1u);
    EXPECT_EQ(feed->tests[0].id, "kept");

    // One character over kMaxPassageCharacters drops the test.
    const QByteArray longPassage = "\"passage\": \"" + QByteArray(owntests::kMaxPassageCharacters + 1, 'a') + "\"";
    EXPECT_FALSE(onlyTest(longPassage));
}

TEST(FeedDocument, OptionalMembersAreNormalised)
{
    struct Case {
        QByteArray members;
        std::function<bool(const owntests::TestRecord&)> holds;
        const char* what;
    };
    using R = owntests::TestRecord;
    // Invalid or out-of-range optional values fall back to their defaults instead of dropping the
    // test: durations go back to 600, while wpm and accuracy become absent.
    const std::vector<Case> cases = {
        {"", [](const R& r) {
             // The defaults when no optional member is given.
             return r.mode == "exam" && !r.board && r.durationSeconds == 600 && !r.wpm && !r.accuracy
                    && r.backspace == "full" && r.encoding == "unicode" && !r.hasAudio;
         }, "defaults"},
        {"\"mode\": \"practice\"", [](const R& r) { return r.mode == "practice"; }, "practice"},
        {"\"mode\": \"steno\"", [](const R& r) { return r.mode == "steno"; }, "steno"},
        {"\"mode\": \"Steno\"", [](const R& r) { return r.mode == "exam"; }, "other mode"},
        {"\"board\": \"ssc-cgl\"", [](const R& r) { return r.board == "ssc-cgl"; }, "board"},
        {"\"board\": 7", [](const R& r) { return !r.board; }, "board not text"},
        {"\"durationSeconds\": \"300\"", [](const R& r) { return r.durationSeconds == 300; }, "numeric text"},
        {"\"durationSeconds\": 0", [](const R& r) { return r.durationSeconds == 600; }, "zero"},
        {"\"durationSeconds\": \"abc\"", [](const R& r) { return r.durationSeconds == 600; }, "not a number"},
        {"\"durationSeconds\": -300", [](const R& r) { return r.durationSeconds == 600; }, "negative"},
        {"\"durationSeconds\": 1e300", [](const R& r) { return r.durationSeconds == 600; }, "absurd"},
        {"\"durationSeconds\": \"Infinity\"", [](const R& r) { return r.durationSeconds == 600; }, "infinite"},
        {"\"wpm\": 40, \"accuracy\": 92.5", [](const R& r) { return r.wpm == 40 && r.accuracy == 92.5; }, "figures"},
        {"\"wpm\": null, \"accuracy\": null", [](const R& r) { return !r.wpm && !r.accuracy; }, "null figures"},
        {"\"wpm\": \"fast\", \"accuracy\": \"high\"", [](const R& r) { return !r.wpm && !r.accuracy; }, "text figures"},
        {"\"wpm\": -5, \"accuracy\": 140", [](const R& r) { return !r.wpm && !r.accuracy; }, "out of range"},
        {"\"wpm\": 0, \"accuracy\": 0", [](const R& r) { return !r.wpm && r.accuracy == 0; }, "zero figures"},
        {"\"backspace\": \"word\"", [](const R& r) { return r.backspace == "word"; }, "word"},
        {"\"backspace\": \"disabled\"", [](const R& r) { return r.backspace == "disabled"; }, "disabled"},
        {"\"backspace\": \"none\"", [](const R& r) { return r.backspace == "full"; }, "other backspace"},
        {"\"encoding\": \"krutidev\"", [](const R& r) { return r.encoding == "krutidev"; }, "krutidev"},
        {"\"encoding\": \"KrutiDev\"", [](const R& r) { return r.encoding == "unicode"; }, "other encoding"},
        {"\"hasAudio\": true", [](const R& r) { return r.hasAudio; }, "audio"},
        {"\"hasAudio\": \"true\"", [](const R& r) { return !r.hasAudio; }, "audio text"},
    };
    for (const Case& c : cases) {
        const auto r = onlyTest(c.members);
        ASSERT_TRUE(r) << c.what;
        EXPECT_TRUE(c.holds(*r)) << c.what;
        // The id passes through unchanged in every case.
        EXPECT_EQ(r->id, kId1);
    }
}

TEST(FeedDocument, RefusesHugeAndDeeplyNestedBodies)
{
    // The size limit applies to the raw bytes, so a valid document padded past kMaxFeedBytes is
    // still refused.
    EXPECT_FALSE(normaliseFeed(QByteArray(kMaxFeedBytes + 1, ' ') + "{}"));
    // 100000 nested arrays are refused, not parsed.
    EXPECT_FALSE(normaliseFeed(QByteArray(100000, '[') + QByteArray(100000, ']')));
    // Brackets inside texts are not nesting.
    EXPECT_TRUE(normaliseFeed(R"({"settings": {"notice": ")" + QByteArray(1000, '[') + R"("}})"));
}

TEST(ContentFeedService, StartsFromTheCacheAndCachesWhatNormalises)
{
    test::TempDataFolder folder;
    storage::PreferenceStore store;
    {
        ContentFeedService feed(&store);
        feed.loadCache();
        EXPECT_TRUE(feed.isVisible("section:steno"));
        EXPECT_TRUE(feed.tests().empty());

        int changed = 0;
        // Counts changed signals; the refused documents below must emit none and cache nothing.
        QObject::connect(&feed, &shell::ContentFeed::changed, [&changed] { ++changed; });
        EXPECT_FALSE(feed.acceptDocument("not json"));
        EXPECT_FALSE(feed.acceptDocument("42"));
        EXPECT_EQ(changed, 0);
        EXPECT_FALSE(store.getItem(kFeedCacheKey));

        // mid(1) drops the opening brace of feedWithTest so that its tests member continues this
        // object after the unknown "zeta" member.
        const QByteArray body = R"({"zeta": 1, "rules": {"section:steno": {"visible": false}},
                                    "settings": {"notice": "Hello"}, )" + feedWithTest("").mid(1);
        EXPECT_TRUE(feed.acceptDocument(body));
        EXPECT_EQ(changed, 1);
        EXPECT_FALSE(feed.isVisible("section:steno"));
        EXPECT_EQ(feed.notice(), "Hello");
        // The document as received, member order and unknown members kept.
        const QString cached = *store.getItem(kFeedCacheKey);
        // The cache holds the document as received, so "zeta" is still first.
        EXPECT_TRUE(cached.startsWith(R"({"zeta":1,"rules":)")) << cached.toStdString();
    }
    storage::PreferenceStore again;
    ContentFeedService offline(&again);
    offline.loadCache();
    EXPECT_FALSE(offline.isVisible("section:steno"));
    EXPECT_EQ(offline.notice(), "Hello");
    ASSERT_EQ(offline.tests().size(), 1u);

    // A cached value that no longer normalises leaves the empty feed.
    again.setItem(kFeedCacheKey, "garbage");
    ContentFeedService broken(&again);
    broken.loadCache();
    EXPECT_TRUE(broken.isVisible("section:steno"));
}
