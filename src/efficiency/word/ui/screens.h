#pragma once

namespace lekhora::shell {
class ScreenRegistry;
}

namespace lekhora::word {

// "/efficiency/word2013/:slug": the timed test of a built-in word-processor paper;
// "/efficiency/word/:slug": the block-editor page that marks a document assembled block by block.
void registerScreens(shell::ScreenRegistry& registry);

} // namespace lekhora::word
