#include "context.h"

#include "owntests/owntestlookup.h"
#include "steno/stenopresets.h"
#include "storage/preferencestore.h"

namespace lekhora::cli {

Context::Context()
{
    steno::registerStenographyPresets(presets_);
    owntests::registerOwnTestLookup(presets_, [this]() -> storage::KeyValueStore* {
        if (!ownTestsStore_)
            ownTestsStore_ = std::make_unique<storage::PreferenceStore>();
        return ownTestsStore_.get();
    });
}

Context::~Context() = default;

} // namespace lekhora::cli
