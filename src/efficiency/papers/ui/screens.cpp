#include "efficiency/papers/ui/screens.h"

#include "efficiency/papers/ui/efficiencyhubscreen.h"
#include "shell/ui/screenregistry.h"

namespace lekhora::efficiency::ui {

void registerScreens(shell::ScreenRegistry& registry)
{
    registry.add(QStringLiteral("/efficiency"),
                 [](const shell::ScreenContext& c) { return new EfficiencyHubScreen(c); });
}

} // namespace lekhora::efficiency::ui
