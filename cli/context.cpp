/*
 * Builds the Presets catalogue on the first presets() call. It registers the stenography Presets
 * and an own-test lookup whose PreferenceStore is created only when that lookup first asks for it.
 * The Context owns both objects.
 */
#include "context.h"

#include "owntests/owntestlookup.h"
#include "steno/stenopresets.h"
#include "storage/preferencestore.h"

namespace lekhora::cli {

Context::Context() = default;
Context::~Context() = default;

typing::PresetCatalogue& Context::presets()
{
    if (!presets_) {
        presets_ = std::make_unique<typing::PresetCatalogue>();
        steno::registerStenographyPresets(*presets_);
        owntests::registerOwnTestLookup(*presets_, [this]() -> storage::KeyValueStore* {
            if (!ownTestsStore_)
                ownTestsStore_ = std::make_unique<storage::PreferenceStore>();
            return ownTestsStore_.get();
        });
    }
    return *presets_;
}

} // namespace lekhora::cli
