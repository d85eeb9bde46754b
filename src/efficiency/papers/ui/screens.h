#pragma once

namespace lekhora::shell {
class ScreenRegistry;
}

namespace lekhora::efficiency::ui {

// The efficiency hub's address: "/efficiency".
void registerScreens(shell::ScreenRegistry& registry);

} // namespace lekhora::efficiency::ui
