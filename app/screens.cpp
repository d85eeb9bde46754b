// Every subsystem joins the application here, each with one line per function:
//   provideServices — services it adds to shell::Services (catalogues, engines, a real feed);
//   registerScreens — its screen addresses;
//   extendFrame     — anything it adds to the frame (banners, header buttons), after it exists.
// Keep the lines in the order of the sections: shell, learn, typing, steno, own tests, efficiency.

#include "app/screens.h"

#include "efficiency/papers/ui/screens.h"
#include "efficiency/word/ui/screens.h"
#include "efficiency/sheet/ui/sheettestscreen.h"
#include "learn/ui/learnscreens.h"
#include "owntests/ui/screens.h"
#include "shell/services.h"
#include "shell/ui/appframe.h"
#include "feed/ui/feedservices.h"
#include "shell/ui/screenregistry.h"
#include "shell/ui/screens.h"
#include "steno/ui/stenoscreens.h"
#include "typing/presetcatalogue.h"
#include "typing/ui/boardscreens.h"
#include "typing/ui/reportdemoscreen.h"
#include "typing/ui/runnerscreens.h"

namespace lekhora::app {

void provideServices(shell::Services& services)
{
    // The Preset catalogue first: the lines after it add their Presets and id forms to it.
    services.own(std::make_unique<typing::PresetCatalogue>());
    feed::ui::provideFeedServices(services);
    steno::ui::provideServices(services);
    owntests::ui::provideServices(services);
}

void registerScreens(shell::ScreenRegistry& registry)
{
    shell::registerScreens(registry);
    learn::ui::registerScreens(registry);
    typing::ui::registerBoardScreens(registry);
    typing::ui::registerReportScreens(registry);
    typing::ui::registerRunnerScreens(registry);
    steno::ui::registerScreens(registry);
    owntests::ui::registerScreens(registry);
    efficiency::ui::registerScreens(registry);
    word::registerScreens(registry);
    sheet::ui::registerScreens(registry);
}

void extendFrame(shell::AppFrame& frame, shell::Services& services)
{
    feed::ui::extendFrameWithFeed(frame, services);
    steno::ui::extendFrame(frame, services);
}

} // namespace lekhora::app
