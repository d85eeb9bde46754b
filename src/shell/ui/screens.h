#pragma once

namespace lekhora::shell {

class ScreenRegistry;

// The shell's own addresses: "/" (home) and "/practice" (goes on to "/exams").
void registerScreens(ScreenRegistry& registry);

} // namespace lekhora::shell
