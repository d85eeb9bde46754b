#pragma once

namespace lekhora::shell {
class ScreenRegistry;
}

namespace lekhora::word {

// "/efficiency/word2013/:slug": the timed test of a built-in word-processor paper.
void registerScreens(shell::ScreenRegistry& registry);

} // namespace lekhora::word
