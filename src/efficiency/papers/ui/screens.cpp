#include "efficiency/papers/ui/screens.h"

#include "efficiency/papers/ui/efficiencyhubscreen.h"
#include "efficiency/papers/ui/paperunavailablescreen.h"
#include "shell/ui/screenregistry.h"

namespace lekhora::efficiency::ui {

void registerScreens(shell::ScreenRegistry& registry)
{
    registry.add(QStringLiteral("/efficiency"),
                 [](const shell::ScreenContext& c) { return new EfficiencyHubScreen(c); });
    // Until a kind's test screen is registered (by its editor's own registerScreens), its papers'
    // addresses say so instead of showing nothing.
    registry.addFallback(QStringLiteral("/efficiency/word/:slug"),
                         [](const shell::ScreenContext& c) { return new PaperUnavailableScreen(c, PaperKind::Word); });
    registry.addFallback(QStringLiteral("/efficiency/word2013/:slug"),
                         [](const shell::ScreenContext& c) { return new PaperUnavailableScreen(c, PaperKind::Word); });
    registry.addFallback(QStringLiteral("/efficiency/excel/:slug"),
                         [](const shell::ScreenContext& c) { return new PaperUnavailableScreen(c, PaperKind::Excel); });
}

} // namespace lekhora::efficiency::ui
