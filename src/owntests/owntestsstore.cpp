/*
 * Reads and writes the own-test list as one JSON array under kOwnTestsKey. Each lookup reads and
 * parses the whole list again.
 */
#include "owntests/owntestsstore.h"

#include "owntests/presetfromtest.h"
#include "storage/jsonvalue.h"
#include "storage/keyvaluestore.h"

namespace lekhora::owntests {

using nlohmann::ordered_json;

std::vector<TestRecord> readOwnTests(storage::KeyValueStore& store)
{
    std::vector<TestRecord> tests;
    const std::optional<ordered_json> value = storage::readJsonValue(store, kOwnTestsKey);
    if (!value || !value->is_array())
        return tests;
    // Entries that testRecordFromStoredJson rejects are dropped without failing the read, and the
    // rest keep their order.
    for (const ordered_json& entry : *value)
        if (std::optional<TestRecord> test = testRecordFromStoredJson(entry))
            tests.push_back(std::move(*test));
    return tests;
}

bool writeOwnTests(storage::KeyValueStore& store, const std::vector<TestRecord>& tests)
{
    ordered_json array = ordered_json::array();
    for (const TestRecord& test : tests)
        array.push_back(testRecordToJson(test));
    return storage::writeJsonValue(store, kOwnTestsKey, array);
}

std::optional<TestRecord> findOwnTest(storage::KeyValueStore& store, const QString& id)
{
    // The first record with the id is returned; any duplicates after it are never reached.
    for (TestRecord& test : readOwnTests(store))
        if (test.id == id)
            return std::move(test);
    return std::nullopt;
}

QString ownTestRecordingKey(const TestRecord& test) { return presetIdForTest(test); }

} // namespace lekhora::owntests
