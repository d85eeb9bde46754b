#pragma once

// The own-test form of the Preset lookup: an id "own-" + one or more letters, digits or hyphens
// finds the stored own test "own:" + that rest, made into a Preset with no board.

#include "typing/preset.h"
#include "typing/presetcatalogue.h"

#include <QString>

#include <functional>
#include <optional>

namespace lekhora::storage {
class KeyValueStore;
}

namespace lekhora::owntests {

// The Preset of the own test an id names, read from `store` over the built-in Presets of
// `catalogue`; nothing for any other id.
std::optional<typing::Preset> findOwnTestPreset(const typing::PresetCatalogue& catalogue, const QString& key,
                                                storage::KeyValueStore& store);

// Installs the form into `catalogue`. `store` gives the preference store at lookup time (it may
// return nullptr, which finds nothing). Called once by the catalogue owner's start-up code.
void registerOwnTestLookup(typing::PresetCatalogue& catalogue, std::function<storage::KeyValueStore*()> store);

} // namespace lekhora::owntests
