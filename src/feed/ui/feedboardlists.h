#pragma once

namespace lekhora::shell {
class Services;
}

namespace lekhora::feed::ui {

using shell::Services;

// The feed test lists of the board pages, provided to the pages as services: on the typing board
// page "English exercises" / "Hindi exercises" — the feed's exam-mode tests of the language that
// are not LIVE TESTs — each opening /run/ + the feed Preset id for that board; on the
// stenography board page "English dictations" / "Hindi dictations" — the steno-mode tests of that
// board and language — each with "Listen & Type" (/dictation/…) and "Read & Type" (/run/…).
void provideBoardFeedLists(Services& services);

} // namespace lekhora::feed::ui
