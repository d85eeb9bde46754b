#pragma once

// What the commands of one run of lekhora-cli share. main() makes it once, after --data-dir has
// been applied, and hands it to the command; what it holds is built when a command first asks.

#include "typing/presetcatalogue.h"

#include <memory>

namespace lekhora::storage {
class PreferenceStore;
}

namespace lekhora::cli {

class Context {
public:
    Context();
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // The built-in typing and stenography Presets, and the own tests ("own-…") of the chosen data
    // folder, whose store is opened at the first such lookup.
    typing::PresetCatalogue& presets();

private:
    std::unique_ptr<typing::PresetCatalogue> presets_;
    std::unique_ptr<storage::PreferenceStore> ownTestsStore_;
};

} // namespace lekhora::cli
