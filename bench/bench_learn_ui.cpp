// Keystroke to repaint on the learn screen with the longest drill of either course: a key event
// goes to the typing box, and the event loop runs until the screen has repainted what changed
// (marked text, marker, keyboard, figures, progress bar). Run offscreen; the typing position is
// deep inside the drill, so the passage has scrolled and carries many runs.

#include "learn/coursecatalogue.h"
#include "keyboard/ui/keysoundplayer.h"
#include "learn/ui/learnscreen.h"
#include "keyboard/ui/typingbox.h"
#include "shell/contentfeed.h"
#include "shell/router.h"
#include "shell/services.h"
#include "storage/sessionstore.h"
#include "storage/typingpreferences.h"

#include "support/sendkey.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>

using namespace lekhora;
using namespace lekhora::learn;
using namespace lekhora::keyboard;

namespace {

class SilentSounds : public keyboard::ui::KeySoundPlayer {
public:
    void play(KeySound) override {}
};

struct LongestDrill {
    QString course;
    ItemKind kind = ItemKind::Lesson;
    int index = 0;
    QString target;
};

LongestDrill longestDrill()
{
    LongestDrill best;
    for (const QString& course : {courseEnglish, courseKrutiDev})
        for (ItemKind kind : {ItemKind::Lesson, ItemKind::WordSet, ItemKind::Paragraph}) {
            const auto& items = catalogue(course).items(kind);
            for (size_t i = 0; i < items.size(); ++i)
                if (items[i].target.size() > best.target.size())
                    best = {course, kind, int(i), items[i].target};
        }
    return best;
}

LearnStep stepOf(ItemKind kind)
{
    return kind == ItemKind::Lesson ? LearnStep::Keys : kind == ItemKind::WordSet ? LearnStep::Words : LearnStep::Paragraphs;
}

void KeystrokeToRepaint(benchmark::State& state)
{
    const bool withErrors = state.range(0) != 0;
    const bool showKeyboard = state.range(1) != 0;
    const LongestDrill drill = longestDrill();

    shell::EmptyContentFeed feed;
    storage::SessionStore store;
    shell::Services services;
    shell::Router router;
    services.feed = &feed;
    services.preferences = &store;
    services.own<keyboard::ui::KeySoundPlayer>(std::make_unique<SilentSounds>());
    storage::TypingPreferences prefs;
    prefs.showKeyboard = showKeyboard;
    prefs.keyboardSound = true;
    prefs.errorSound = true;
    storage::writeTypingPreferences(store, prefs);
    storage::LearnProgress progress;
    (drill.kind == ItemKind::Lesson ? progress.lessonIdx : drill.kind == ItemKind::WordSet ? progress.wordIdx : progress.paraIdx) = drill.index;
    storage::writeLearnProgress(store, drill.course, progress);

    QHash<QString, QString> params{{QStringLiteral("language"), drill.course}};
    learn::ui::LearnScreen screen(shell::ScreenContext{router, services, shell::Address::parse(QStringLiteral("/learn/") + drill.course), params},
                           drill.course);
    screen.resize(1100, 700);
    screen.show();
    screen.chooseStep(stepOf(drill.kind));
    QApplication::processEvents();

    // Start deep in the drill: most of it typed (with one wrong character in ten when asked).
    const qsizetype startAt = drill.target.size() * 3 / 4;
    auto prime = [&] {
        QString typed = drill.target.left(startAt);
        if (withErrors)
            for (qsizetype i = 5; i < typed.size(); i += 10)
                typed[i] = QLatin1Char('#');
        screen.typingBox()->resetText(typed.left(typed.size() - 1));
        sendKey(screen.typingBox(), typed.back());
        QApplication::processEvents();
    };
    prime();
    qsizetype position = startAt;
    for (auto _ : state) {
        const QChar next = withErrors && position % 10 == 5 ? QLatin1Char('#') : drill.target.at(position);
        sendKey(screen.typingBox(), next);
        QApplication::processEvents(); // the posted update request: paint and flush
        if (++position >= drill.target.size() - 1) {
            state.PauseTiming();
            prime();
            position = startAt;
            state.ResumeTiming();
        }
    }
    state.SetLabel(QStringLiteral("%1 %2, %3 characters").arg(drill.course, catalogue(drill.course).items(drill.kind)[size_t(drill.index)].title)
                       .arg(drill.target.size()).toStdString());
}
BENCHMARK(KeystrokeToRepaint)
    ->ArgNames({"errors", "keyboard"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace
