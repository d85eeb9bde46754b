#include "learn/ui/learnscreens.h"

#include "learn/ui/learnindexscreen.h"
#include "learn/ui/learnscreen.h"
#include "shell/ui/screenregistry.h"

namespace lekhora::learn::ui {

void registerScreens(shell::ScreenRegistry& registry)
{
    registry.add(QStringLiteral("/learn"), [](const shell::ScreenContext& c) { return new LearnIndexScreen(c); });
    registry.add(QStringLiteral("/learn/:language"), [](const shell::ScreenContext& c) { return makeLearnScreen(c); });
}

} // namespace lekhora::learn::ui
