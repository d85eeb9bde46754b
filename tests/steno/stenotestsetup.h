#pragma once

#include "steno/stenopresets.h"

// The stenography Presets join the catalogue's lookup in every test of this program, as they do
// at the application's start.
namespace lekhora::test {
inline const bool stenographyPresetsInstalled = [] {
    steno::registerStenographyPresets();
    return true;
}();
} // namespace lekhora::test
