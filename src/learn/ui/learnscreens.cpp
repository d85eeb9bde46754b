/*
 * Maps the three learn paths to screen factories: /learn builds the index screen directly, while
 * the language and weak-spots paths go through factory functions given the same ScreenContext.
 */
#include "learn/ui/learnscreens.h"

#include "learn/ui/learnindexscreen.h"
#include "learn/ui/learnscreen.h"
#include "learn/ui/weakdrillscreen.h"
#include "shell/ui/screenregistry.h"

namespace lekhora::learn::ui {

void registerScreens(shell::ScreenRegistry& registry)
{
    registry.add(QStringLiteral("/learn"), [](const shell::ScreenContext& c) { return new LearnIndexScreen(c); });
    registry.add(QStringLiteral("/learn/:language"), [](const shell::ScreenContext& c) { return makeLearnScreen(c); });
    registry.add(QStringLiteral("/learn/:language/weak-spots"),
                 [](const shell::ScreenContext& c) { return makeWeakDrillScreen(c); });
}

} // namespace lekhora::learn::ui
