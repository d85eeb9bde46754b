#pragma once

// The computer's speech voices can take seconds to start (one engine starts a daemon). A dictation
// opened in the first seconds of a run would wait for them, so they are started in the background
// just after the window's first frame has been painted, off the start-up path.

class QWidget;

namespace lekhora::steno {
class DictationPlatform;
}

namespace lekhora::steno::ui {

// Asks `platform` for its speech engine (which starts the voices on a thread of their own)
// `delayMs` after `window` first paints. Nothing happens if `window` goes away first.
void warmUpSpeechAfterFirstPaint(QWidget* window, DictationPlatform& platform, int delayMs = 200);

} // namespace lekhora::steno::ui
