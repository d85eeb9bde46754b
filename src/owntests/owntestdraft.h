#pragma once

// A half-filled "Add a test" form kept in the preference store, one per kind of test, so that
// leaving the screen (or the program ending) never loses what the student entered. Key
// "lekhora-own-test-draft:" + "typing" or "steno"; the value is a JSON object with the texts
// `name`, `language`, `minutes`, `speed`, `encoding`, `passage` and `audioFile` (the chosen
// audio file's path). Removed when the test is saved.

#include "owntests/owntestform.h"

#include <QString>

#include <optional>

namespace lekhora::storage {
class KeyValueStore;
}

namespace lekhora::owntests {

struct OwnTestDraft {
    OwnTestForm form;   // audioBytes is not kept
    QString audioFile;  // empty when no file was chosen

    // Nothing worth keeping: no name, no passage and no audio file.
    bool isBlank() const;
};

QString ownTestDraftKey(OwnTestKind kind);

// The stored draft; nothing when absent, not JSON or not an object. Members that are missing or
// not texts keep the form's defaults; a language other than English or Hindi, or an encoding
// other than the two known, reads as the default.
std::optional<OwnTestDraft> readOwnTestDraft(storage::KeyValueStore& store, OwnTestKind kind);
// Stores the draft whole, or removes it when it is blank; false when the store failed.
bool writeOwnTestDraft(storage::KeyValueStore& store, OwnTestKind kind, const OwnTestDraft& draft);
void clearOwnTestDraft(storage::KeyValueStore& store, OwnTestKind kind);

} // namespace lekhora::owntests
