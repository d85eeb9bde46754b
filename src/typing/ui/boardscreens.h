#pragma once

namespace lekhora::shell {
class ScreenRegistry;
}

namespace lekhora::typing::ui {

// The exam simulator's screens — the board list (/exams) and a board's page (/exams/:slug) — and
// the results history (/results).
void registerBoardScreens(shell::ScreenRegistry& registry);

} // namespace lekhora::typing::ui
