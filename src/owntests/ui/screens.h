#pragma once

namespace lekhora::shell {
class ScreenRegistry;
class Services;
} // namespace lekhora::shell

namespace lekhora::owntests::ui {

// The "own-…" Preset ids find the student's own tests in the preference store.
void provideServices(shell::Services& services);
// /own-tests
void registerScreens(shell::ScreenRegistry& registry);

} // namespace lekhora::owntests::ui
