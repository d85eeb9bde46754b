/*
 * Checks how own tests are kept in a key-value store as one JSON list under kOwnTestsKey. Reading
 * tolerates bad stored text, writing stores the whole list at once, and the Preset catalogue's
 * own-test lookup finds stored tests by id. FlakyStore is an in-memory KeyValueStore whose writes
 * can be switched to fail, so the tests can see writeOwnTests report a failed write.
 */
#include "owntests/owntestlookup.h"
#include "owntests/owntestsstore.h"
#include "storage/preferencestore.h"
#include "support/testsupport.h"
#include "typing/presetcatalogue.h"

#include <gtest/gtest.h>

using namespace lekhora;
using namespace lekhora::owntests;

namespace {

// Builds a stored record that reads back whole: an id, a title made from it, the given mode, no
// board, 300 seconds and a ten-word passage.
TestRecord ownTest(const QString& id, const QString& mode = kModePractice)
{
    TestRecord t;
    t.id = id;
    t.title = "Title " + id;
    t.mode = mode;
    t.board.reset();
    t.durationSeconds = 300;
    t.passage = "one two three four five six seven eight nine ten";
    return t;
}

// A store whose writes can be made to fail.
class FlakyStore : public storage::KeyValueStore {
public:
    // Tests also write this map directly to plant raw stored text under kOwnTestsKey.
    std::map<QString, QString> values;
    bool failWrites = false;
    std::optional<QString> getItem(const QString& key) override
    {
        const auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional<QString>(it->second);
    }
    bool setItem(const QString& key, const QString& value) override
    {
        // With failWrites set, setItem returns false and leaves the map untouched.
        if (failWrites)
            return false;
        values[key] = value;
        return true;
    }
    // Removing a key that is not there still reports success.
    bool removeItem(const QString& key) override { return values.erase(key), true; }
};

} // namespace

TEST(OwnTestsStore, ReadsBadValuesAsEmptyAndDropsEntriesWithoutIdOrPassage)
{
    FlakyStore store;
    EXPECT_TRUE(readOwnTests(store).empty());
    // Anything that is not a JSON array reads as no tests, even a single object holding a valid
    // entry.
    for (const char* bad : {"not json", "{\"id\":\"own:a\",\"passage\":\"x\"}", "42", "null"}) {
        store.values[kOwnTestsKey] = bad;
        EXPECT_TRUE(readOwnTests(store).empty()) << bad;
    }
    // An entry is kept only if it is an object with a string id and a string passage. A numeric
    // id, a missing id, a null passage and a bare string are all dropped. Bad fields inside a kept
    // entry fall back instead: durationSeconds of -3 becomes 600, and a text wpm and an accuracy
    // of 400 become unset.
    store.values[kOwnTestsKey] = QStringLiteral(R"([
        {"id": "own:a", "passage": "p a", "title": "A", "language": "Hindi", "mode": "steno",
         "durationSeconds": 120, "wpm": 60, "encoding": "krutidev", "hasAudio": true},
        {"id": 5, "passage": "p"},
        {"passage": "p"},
        {"id": "own:b", "passage": null},
        "text",
        {"id": "own:c", "passage": "p c", "durationSeconds": -3, "wpm": "fast", "accuracy": 400}
    ])");
    const std::vector<TestRecord> tests = readOwnTests(store);
    ASSERT_EQ(tests.size(), 2u);
    EXPECT_EQ(tests[0].id, "own:a");
    EXPECT_EQ(tests[0].language, kHindi);
    EXPECT_EQ(tests[0].mode, kModeSteno);
    EXPECT_EQ(tests[0].durationSeconds, 120);
    EXPECT_EQ(tests[0].wpm, 60);
    EXPECT_EQ(tests[0].encoding, kEncodingKrutiDev);
    EXPECT_TRUE(tests[0].hasAudio);
    EXPECT_EQ(tests[1].id, "own:c");
    EXPECT_EQ(tests[1].durationSeconds, 600);
    EXPECT_FALSE(tests[1].wpm);
    EXPECT_FALSE(tests[1].accuracy);
}

// The list is written through one PreferenceStore and read back through a second, so it must
// round-trip through the temporary data folder.
TEST(OwnTestsStore, WritesTheWholeListAndReadsItBack)
{
    test::TempDataFolder folder;
    storage::PreferenceStore store;
    std::vector<TestRecord> tests{ownTest("own:new", kModeSteno), ownTest("own:old")};
    tests[0].wpm = 80;
    tests[0].hasAudio = true;
    ASSERT_TRUE(writeOwnTests(store, tests));
    storage::PreferenceStore again;
    EXPECT_EQ(readOwnTests(again), tests);
    EXPECT_EQ(findOwnTest(again, "own:old")->title, "Title own:old");
    EXPECT_FALSE(findOwnTest(again, "own:none"));
    // For own:new the recording key is own-new.
    EXPECT_EQ(ownTestRecordingKey(tests[0]), "own-new");

    FlakyStore full;
    full.failWrites = true;
    // When the store refuses the write, writeOwnTests returns false.
    EXPECT_FALSE(writeOwnTests(full, tests));
}

TEST(OwnTestsStore, TheOwnFormOfTheLookupFindsStoredTests)
{
    FlakyStore store;
    ASSERT_TRUE(writeOwnTests(store, {ownTest("own:lx3k9a2b"), ownTest("own:Mixed-Case")}));
    typing::PresetCatalogue presets;
    // The store is reached through a callback. The nullptr callback below shows that a missing
    // store makes every own id a miss.
    registerOwnTestLookup(presets, [&store] { return &store; });

    // The Preset id is the record id with "own-" in place of "own:". The Preset takes its title
    // and duration from the record and gets the own-test subtitle.
    const std::optional<typing::Preset> p = presets.find("own-lx3k9a2b");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->id, "own-lx3k9a2b");
    EXPECT_EQ(p->title, "Title own:lx3k9a2b");
    EXPECT_EQ(p->subtitle, "Your own test");
    EXPECT_EQ(p->durationSeconds, 300);
    EXPECT_TRUE(presets.find("own-Mixed-Case"));
    // These miss: an empty id part, an unknown id, extra characters after the id, the record's own
    // colon form, and a trailing space.
    for (const char* miss : {"own-", "own-nothere", "own-lx3k9a2b/x", "own:lx3k9a2b", "own-lx3k9a2b "})
        EXPECT_FALSE(presets.find(miss)) << miss;

    // The new registration takes effect, and a callback that gives no store makes the same id
    // miss.
    registerOwnTestLookup(presets, []() -> storage::KeyValueStore* { return nullptr; });
    EXPECT_FALSE(presets.find("own-lx3k9a2b"));
}
