#pragma once

// A developer's view of the result report, for checking how a report looks without sitting a
// test: "/dev/report/<preset id>" makes an attempt at the test's passage with a few typical
// mistakes and shows its report. Query: "seconds" (default the test's length), "mode"
// ("practice" or exam), "input" (an input system id of the test). Nothing links here.

#include "shell/ui/screencontext.h"
#include "typing/report.h"

#include <QString>

namespace lekhora::shell {
class ScreenRegistry;
}

namespace lekhora::typing::ui {

// The demonstration attempt: the passage typed at the required speed for `seconds`, with a
// spelling slip, a changed word, a left-out word, a capital dropped and an extra space along the
// way.
QString demoTypedText(const QString& passageShown, double speedRequirement, double seconds);

void registerReportScreens(shell::ScreenRegistry& registry);

} // namespace lekhora::typing::ui
