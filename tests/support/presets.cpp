#include "support/presets.h"

#include "steno/stenopresets.h"

namespace lekhora::test {

const typing::PresetCatalogue& builtInCatalogue()
{
    // Made on first use and kept to the end of the program (never destroyed, so no test can
    // outlive it).
    static const typing::PresetCatalogue* catalogue = [] {
        auto* c = new typing::PresetCatalogue;
        steno::registerStenographyPresets(*c);
        return c;
    }();
    return *catalogue;
}

std::optional<typing::Preset> findPreset(const QString& key)
{
    return builtInCatalogue().find(key);
}

} // namespace lekhora::test
