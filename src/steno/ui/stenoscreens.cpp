#include "steno/ui/stenoscreens.h"

#include "shell/services.h"
#include "shell/ui/screenregistry.h"
#include "steno/stenopresets.h"
#include "steno/ui/stenoboardlistscreen.h"
#include "steno/ui/stenoboardpagescreen.h"
#include "steno/ui/stenohubscreen.h"
#include "steno/ui/stenopracticescreen.h"

namespace lekhora::steno::ui {

void provideServices(shell::Services& services)
{
    (void)services;
    registerStenographyPresets();
}

void registerScreens(shell::ScreenRegistry& registry)
{
    registry.add(QStringLiteral("/stenography"), [](const shell::ScreenContext& c) { return new StenoHubScreen(c); });
    registry.add(QStringLiteral("/stenography/practice"),
                 [](const shell::ScreenContext& c) { return new StenoPracticeScreen(c); });
    registry.add(QStringLiteral("/stenography/exams"),
                 [](const shell::ScreenContext& c) { return new StenoBoardListScreen(c); });
    registry.add(QStringLiteral("/stenography/exams/:slug"),
                 [](const shell::ScreenContext& c) { return StenoBoardPageScreen::create(c); });
}

} // namespace lekhora::steno::ui
