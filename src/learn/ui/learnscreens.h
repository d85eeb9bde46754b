#pragma once

namespace lekhora::shell {
class ScreenRegistry;
}

namespace lekhora::learn::ui {

// Adds "/learn" and "/learn/:language" to the application's screens.
void registerScreens(shell::ScreenRegistry& registry);

} // namespace lekhora::learn::ui
