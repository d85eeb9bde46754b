#pragma once

// The own-test form of the Preset lookup: an id "own-" + one or more letters, digits or hyphens
// finds the stored own test "own:" + that rest, made into a Preset with no board.

#include "typing/preset.h"

#include <QString>

#include <functional>
#include <optional>

namespace lekhora::storage {
class KeyValueStore;
}

namespace lekhora::owntests {

// The Preset of the own test an id names, read from `store`; nothing for any other id.
std::optional<typing::Preset> findOwnTestPreset(const QString& key, storage::KeyValueStore& store);

// Installs the form into the Preset catalogue. `store` gives the preference store at lookup time
// (it may return nullptr, which finds nothing). Called once by start-up code.
void registerOwnTestLookup(std::function<storage::KeyValueStore*()> store);

} // namespace lekhora::owntests
