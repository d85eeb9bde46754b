/*
 * Registers the shell's own routes: the home screen at "/" and a redirect from "/practice" to
 * "/exams".
 */
#include "shell/ui/screens.h"

#include "shell/ui/homescreen.h"
#include "shell/ui/screenregistry.h"

namespace lekhora::shell {

void registerScreens(ScreenRegistry& registry)
{
    registry.add(QStringLiteral("/"), [](const ScreenContext& c) { return new HomeScreen(c); });
    registry.addRedirect(QStringLiteral("/practice"), QStringLiteral("/exams"));
}

} // namespace lekhora::shell
