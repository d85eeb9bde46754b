/*
 * Connects the own-tests feature to the shell: a preset lookup so own-test ids can be resolved,
 * and the /own-tests route.
 */
#include "owntests/ui/screens.h"

#include "owntests/owntestlookup.h"
#include "owntests/ui/owntestsscreen.h"
#include "shell/services.h"
#include "shell/ui/screenregistry.h"

namespace lekhora::owntests::ui {

void provideServices(shell::Services& services)
{
    storage::KeyValueStore* preferences = services.preferences;
    // The lookup is registered only if a preset catalogue exists; the lambda returns the store
    // pointer taken here, which may be null.
    if (auto* presets = services.get<typing::PresetCatalogue>())
        registerOwnTestLookup(*presets, [preferences] { return preferences; });
}

void registerScreens(shell::ScreenRegistry& registry)
{
    registry.add(QStringLiteral("/own-tests"), [](const shell::ScreenContext& c) { return new OwnTestsScreen(c); });
}

} // namespace lekhora::owntests::ui
