#pragma once

// The student's own tests in the preference store: key "lekhora-own-tests", a JSON array of Test
// records, newest first, always written whole.

#include "owntests/testrecord.h"

#include <QString>

#include <vector>

namespace lekhora::storage {
class KeyValueStore;
}

namespace lekhora::owntests {

inline const QString kOwnTestsKey = QStringLiteral("lekhora-own-tests");

// Shown when the audio or the list could not be stored.
inline const QString kSaveFailedMessage =
    QStringLiteral("Could not save the test on this computer. Try a smaller audio file.");

// The stored list. A missing value, one that is not JSON or not an array reads as empty; entries
// without a text `id` and a text `passage` are left out.
std::vector<TestRecord> readOwnTests(storage::KeyValueStore& store);
// Writes the whole list; false when the store could not keep it.
bool writeOwnTests(storage::KeyValueStore& store, const std::vector<TestRecord>& tests);

// The stored own test with exactly this id ("own:…"), or nothing.
std::optional<TestRecord> findOwnTest(storage::KeyValueStore& store, const QString& id);

// The recording key of an own test's audio, which is also its Preset id: "own-" + the id without
// its leading "own:".
QString ownTestRecordingKey(const TestRecord& test);

} // namespace lekhora::owntests
