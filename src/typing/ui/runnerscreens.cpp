/*
 * Registers the /run/:presetId route with the screen registry, building each screen through
 * makeRunnerScreen.
 */
#include "typing/ui/runnerscreens.h"

#include "shell/ui/screenregistry.h"
#include "typing/ui/runnerscreen.h"

namespace lekhora::typing::ui {

void registerRunnerScreens(shell::ScreenRegistry& registry)
{
    registry.add(QStringLiteral("/run/:presetId"), [](const shell::ScreenContext& c) { return makeRunnerScreen(c); });
}

} // namespace lekhora::typing::ui
