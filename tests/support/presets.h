#pragma once

// The built-in Presets for tests that only read them.

#include "typing/presetcatalogue.h"

#include <QString>

#include <optional>

namespace lekhora::test {

// The built-in Presets (typing and stenography) as the application's catalogue holds them: a
// catalogue built once for the test program and never changed. A test that registers an id form
// or a group builds its own typing::PresetCatalogue.
const typing::PresetCatalogue& builtInCatalogue();
std::optional<typing::Preset> findPreset(const QString& key);

} // namespace lekhora::test
