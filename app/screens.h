#pragma once

namespace lekhora::shell {
class AppFrame;
class ScreenRegistry;
class Services;
} // namespace lekhora::shell

namespace lekhora::app {

// The one place where every subsystem joins the application (see screens.cpp).
void provideServices(shell::Services& services);
void registerScreens(shell::ScreenRegistry& registry);
void extendFrame(shell::AppFrame& frame, shell::Services& services);

} // namespace lekhora::app
