#pragma once

namespace lekhora::shell {
class ScreenRegistry;
}

namespace lekhora::efficiency::ui {

// The efficiency hub's address, "/efficiency", and a "not available yet" page at each paper's
// address for as long as no test screen is registered there.
void registerScreens(shell::ScreenRegistry& registry);

} // namespace lekhora::efficiency::ui
