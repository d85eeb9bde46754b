#pragma once

namespace lekhora::shell {
class ScreenRegistry;
}

namespace lekhora::typing::ui {

// The typing test screen: /run/:presetId (exam mode; "?mode=practice" for practice).
void registerRunnerScreens(shell::ScreenRegistry& registry);

} // namespace lekhora::typing::ui
