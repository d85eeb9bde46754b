// Keystroke to repaint on the typing test screen with the 1,250-word data-entry passage: a key
// event goes to the typing box, and the event loop runs until the screen has repainted what
// changed (passage highlight and red marks, progress bar, live figures, keyboard). Run
// offscreen in practice mode with the word highlight, red wrong letters and the on-screen
// keyboard on; the typing position is deep inside the passage, so it has scrolled far down.
// Arguments: the input system (0 English, 1 Kruti Dev) and whether one key in ten is wrong.

#include "keyboard/ui/keysoundplayer.h"
#include "shell/contentfeed.h"
#include "shell/router.h"
#include "shell/services.h"
#include "storage/sessionstore.h"
#include "storage/typingpreferences.h"
#include "typing/clock.h"
#include "typing/presetcatalogue.h"
#include "typing/ui/runnerscreen.h"
#include "typing/ui/runnerstartpanel.h"
#include "keyboard/ui/typingbox.h"

#include "support/sendkey.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

using namespace lekhora;
using namespace lekhora::typing;

namespace {

class SilentSounds : public keyboard::ui::KeySoundPlayer {
public:
    void play(keyboard::KeySound) override {}
};

void KeystrokeToRepaint(benchmark::State& state)
{
    const bool hindi = state.range(0) != 0;
    const bool withErrors = state.range(1) != 0;
    const QString id = hindi ? QStringLiteral("exam-cat-rajasthan-deo-hindi") : QStringLiteral("exam-cat-rajasthan-deo-english");
    PresetCatalogue presets;
    const std::optional<Preset> preset = presets.find(id);
    if (!preset) {
        state.SkipWithError("the data-entry test is missing");
        return;
    }

    shell::EmptyContentFeed feed;
    storage::SessionStore store;
    shell::Services services;
    shell::Router router;
    services.feed = &feed;
    services.preferences = &store;
    services.provide(&presets);
    services.own<keyboard::ui::KeySoundPlayer>(std::make_unique<SilentSounds>());
    storage::TypingPreferences prefs;
    prefs.highlightMode = QStringLiteral("word");
    prefs.highlightErrors = true;
    prefs.showKeyboard = true;
    prefs.keyboardSound = true;
    prefs.errorSound = true;
    storage::writeTypingPreferences(store, prefs);

    ManualClock clock;
    const QString address = QStringLiteral("/run/") + id + QStringLiteral("?mode=practice");
    ui::RunnerScreen screen(shell::ScreenContext{router, services, shell::Address::parse(address), {{QStringLiteral("presetId"), id}}},
                            *preset, RunMode::Practice, clock);
    screen.resize(1100, 780);
    screen.show();
    screen.startPanel()->startButton()->click();
    QApplication::processEvents();
    const QString passage = screen.session().passage();
    keyboard::ui::TypingBox* box = screen.typingBox();

    // Start deep in the passage: most of it typed (with one wrong character in ten when asked).
    const qsizetype startAt = passage.size() * 3 / 4;
    auto prime = [&] {
        screen.tryAgain();
        screen.startPanel()->startButton()->click();
        QString typed = passage.left(startAt);
        if (withErrors)
            for (qsizetype i = 5; i < typed.size(); i += 10)
                typed[i] = QLatin1Char('#');
        // Typed in one go (an input-method commit), then the last key as a key.
        QInputMethodEvent commit;
        commit.setCommitString(typed.left(typed.size() - 1));
        QApplication::sendEvent(box, &commit);
        sendKey(box, typed.back());
        QApplication::processEvents();
    };
    prime();
    qsizetype position = startAt;
    for (auto _ : state) {
        const QChar next = withErrors && position % 10 == 5 ? QLatin1Char('#') : passage.at(position);
        sendKey(box, next);
        QApplication::processEvents();  // the posted update requests: paint and flush
        if (++position >= passage.size() - 1) {
            state.PauseTiming();
            prime();
            position = startAt;
            state.ResumeTiming();
        }
    }
    state.SetLabel(QStringLiteral("%1: %2 words, %3 characters")
                       .arg(screen.session().inputSystem().label)
                       .arg(passage.split(QLatin1Char(' '), Qt::SkipEmptyParts).size())
                       .arg(passage.size())
                       .toStdString());
}
BENCHMARK(KeystrokeToRepaint)
    ->ArgNames({"hindi", "errors"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
