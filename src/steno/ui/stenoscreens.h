#pragma once

// The stenography subsystem's part of the application: its Presets in the catalogue, its
// platform services (playback, speech, recording) and its screens.

namespace lekhora::shell {
class AppFrame;
class ScreenRegistry;
class Services;
} // namespace lekhora::shell

namespace lekhora::steno::ui {

// Installs the stenography Presets into the catalogue's lookup and adds the dictation's
// platform services (created lazily, at the first dictation).
void provideServices(shell::Services& services);

// /stenography, /stenography/practice, /stenography/exams, /stenography/exams/:slug and
// /dictation/:presetId.
void registerScreens(shell::ScreenRegistry& registry);

// Starts the speech voices in the background once the frame has first been painted, so that a
// dictation opened in the first seconds finds them ready sooner.
void extendFrame(shell::AppFrame& frame, shell::Services& services);

} // namespace lekhora::steno::ui
