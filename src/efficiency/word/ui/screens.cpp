/*
 * Registers the two word-processor routes with the shell's screen registry. Both resolve the :slug
 * parameter to a word-processor paper in the paper catalogue; they differ only in the screen they
 * build for it.
 */
#include "efficiency/word/ui/screens.h"

#include "efficiency/papers/papercatalogue.h"
#include "efficiency/word/ui/blockeditorscreen.h"
#include "efficiency/word/ui/wordtestscreen.h"
#include "shell/ui/screenregistry.h"
#include "shell/router.h"

namespace lekhora::word {

void registerScreens(shell::ScreenRegistry& registry)
{
    registry.add(QStringLiteral("/efficiency/word2013/:slug"), [](const shell::ScreenContext& c) -> QWidget* {
        const efficiency::Paper* paper = efficiency::findPaper(efficiency::PaperKind::Word, c.param(QStringLiteral("slug")));
        // An unknown slug sends the router back to "/efficiency" and returns no widget, so no
        // screen is built.
        if (!paper) {
            c.router.navigate(QStringLiteral("/efficiency"), true);
            return nullptr;
        }
        return new WordTestScreen(c, *paper);
    });
    registry.add(QStringLiteral("/efficiency/word/:slug"), [](const shell::ScreenContext& c) -> QWidget* {
        const efficiency::Paper* paper = efficiency::findPaper(efficiency::PaperKind::Word, c.param(QStringLiteral("slug")));
        if (!paper) {
            c.router.navigate(QStringLiteral("/efficiency"), true);
            return nullptr;
        }
        return new BlockEditorScreen(c, *paper);
    });
}

} // namespace lekhora::word
