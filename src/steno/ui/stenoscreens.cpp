#include "steno/ui/stenoscreens.h"

#include "shell/services.h"
#include "shell/ui/screenregistry.h"
#include "steno/stenopresets.h"

namespace lekhora::steno::ui {

void provideServices(shell::Services& services)
{
    (void)services;
    registerStenographyPresets();
}

void registerScreens(shell::ScreenRegistry& registry)
{
    (void)registry;
}

} // namespace lekhora::steno::ui
