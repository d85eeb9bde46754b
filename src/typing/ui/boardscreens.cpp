/*
 * Registers the exam and results routes with the screen registry, each as a function that makes
 * its screen from the screen context. The board page goes through BoardPageScreen::create, which
 * sends an unknown slug back to /exams and gives nullptr.
 */
#include "typing/ui/boardscreens.h"

#include "shell/ui/screenregistry.h"
#include "typing/ui/boardlistscreen.h"
#include "typing/ui/boardpagescreen.h"
#include "typing/ui/attemptreportscreen.h"
#include "typing/ui/historyscreen.h"
#include "typing/ui/progressscreen.h"

namespace lekhora::typing::ui {

void registerBoardScreens(shell::ScreenRegistry& registry)
{
    registry.add(QStringLiteral("/exams"), [](const shell::ScreenContext& c) { return new BoardListScreen(c); });
    registry.add(QStringLiteral("/exams/:slug"), [](const shell::ScreenContext& c) { return BoardPageScreen::create(c); });
    registry.add(QStringLiteral("/results"), [](const shell::ScreenContext& c) { return new HistoryScreen(c); });
    registry.add(QStringLiteral("/results/progress"), [](const shell::ScreenContext& c) { return new ProgressScreen(c); });
    registry.add(QStringLiteral("/results/:id"), [](const shell::ScreenContext& c) { return makeAttemptReportScreen(c); });
}

} // namespace lekhora::typing::ui
