// My Results with a long history, and the progress figures of months of practice:
// - HistoryOpen: /results over 10,000 saved attempts, from the screen's creation until its rows
//   are shown (the database read on its worker thread included);
// - HistoryFilter: one filter change over those 10,000 attempts, until the new rows are laid out;
// - ProgressChartDraw, HeatMapDraw: the chart of 60 attempts over three months, and the keyboard
//   heat map, painted into a picture the size of a wide window;
// - WeakSpotsAndDrill: 60 kept attempts scored again key by key and word by word, and the drill
//   made from them (what the progress and drill screens compute off the interface thread).

#include "host/databaseservice.h"
#include "host/datafolder.h"
#include "keyboard/keyboardlayout.h"
#include "keyboard/ui/keyheatmap.h"
#include "learn/coursesource.h"
#include "learn/weakdrill.h"
#include "shell/contentfeed.h"
#include "shell/router.h"
#include "shell/services.h"
#include "storage/resultsdatabase.h"
#include "storage/sessionstore.h"
#include "typing/attemptdetails.h"
#include "typing/presetcatalogue.h"
#include "typing/progressseries.h"
#include "typing/submitpipeline.h"
#include "typing/ui/historyscreen.h"
#include "typing/ui/progresschart.h"
#include "typing/weakspots.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

using namespace lekhora;

namespace {

// Pumps the event loop in slices of at most 5 ms until the predicate holds or the budget (60 s by
// default) runs out. It returns the predicate's last value, so that value is the only sign of a
// timeout, and the callers here ignore it.
bool waitUntil(const std::function<bool()>& done, int ms = 60000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// A data folder holding 10,000 attempts of every kind, made once.
struct History {
    // The directory is removed when History is destroyed, and history() keeps History in a static,
    // so the data folder lasts for the whole run.
    QTemporaryDir dir;
    History()
    {
        // The data folder is redirected before any database is opened here. The benchmarks below
        // open their own ResultsDatabase and expect to find the 10,000 attempts saved in this
        // folder.
        host::setDataFolderOverride(dir.path());
        host::DatabaseService service;
        storage::ResultsDatabase db(service);
        bool done = false;
        // Fields are spread by i. Every 7th attempt gets the steno preset, then every 5th the
        // Hindi exam, and the rest the English exam; but language checks only i % 5, so i = 35 is
        // a steno attempt marked Hindi. Net speed runs 20 to 49, accuracy 85 to 99, and every
        // third attempt passes. Every fourth is practice, with a reason set.
        const auto make = [](int i) {
            storage::Attempt a;
            a.presetId = i % 7 == 0   ? QStringLiteral("steno-cat-ssc-steno-cd-english")
                         : i % 5 == 0 ? QStringLiteral("exam-cat-rrb-ntpc-hindi")
                                      : QStringLiteral("exam-cat-ssc-chsl-english");
            a.presetTitle = QStringLiteral("Test %1").arg(i);
            a.language = i % 5 == 0 ? QStringLiteral("Hindi") : QStringLiteral("English");
            a.inputSystemLabel = QStringLiteral("English — QWERTY");
            a.durationSeconds = 600;
            a.netWpm = 20 + i % 30;
            a.grossWpm = 25 + i % 30;
            a.accuracy = 85 + i % 15;
            a.passed = i % 3 == 0;
            a.mode = i % 4 == 0 ? QStringLiteral("practice") : QStringLiteral("exam");
            a.unofficialReason = i % 4 == 0 ? QStringLiteral("Practice") : QString();
            a.details = QStringLiteral("{}");
            return a;
        };
        // The first save prepares the tables; the rest go without waiting for the disk each time.
        db.saveAttempt(make(0), nullptr, [&](const auto&) { done = true; });
        // The budget is the default 60 s.
        waitUntil([&] { return done; });
        done = false;
        // This SQLite setting stops the wait for each write to reach the disk. It is issued only
        // after the first save has finished.
        service.execute(storage::ResultsDatabase::connectionString(), QStringLiteral("PRAGMA synchronous = OFF"), {}, nullptr, {});
        // Only the last save carries a callback, so the wait below ends when that save reports;
        // the other 9,998 are given an empty callback.
        for (int i = 1; i < 10000; ++i)
            db.saveAttempt(make(i), nullptr, i == 9999 ? storage::ResultsDatabase::Callback<void>([&](const auto&) { done = true; })
                                                       : storage::ResultsDatabase::Callback<void>{});
        // Ten thousand inserts get a 600-second budget instead of the default.
        waitUntil([&] { return done; }, 600000);
    }
};

// The function-local static builds the history once, on first call, in whichever benchmark runs
// first.
History& history()
{
    static History h;
    return h;
}

void HistoryOpen(benchmark::State& state)
{
    // Called before the timed loop, so the one-time cost of building the history is not counted in
    // any iteration.
    history();
    shell::EmptyContentFeed feed;
    storage::SessionStore store;
    host::DatabaseService service;
    storage::ResultsDatabase results(service);
    shell::Services services;
    shell::Router router;
    services.feed = &feed;
    services.preferences = &store;
    services.results = &results;
    // Each iteration builds and destroys a whole screen, so the time covers construction, the load
    // on the worker thread and the layout.
    for (auto _ : state) {
        typing::ui::HistoryScreen screen(shell::ScreenContext{router, services, shell::Address::parse(QStringLiteral("/results")), {}});
        screen.resize(1100, 780);
        screen.show();
        waitUntil([&] { return screen.state() == typing::ui::HistoryScreen::State::Loaded; });
        // One more pass after Loaded lets the rows be laid out and painted before the iteration
        // ends.
        QApplication::processEvents();
        // The check runs inside the timed loop. A timed-out wait shows up here as a count other
        // than 10,000.
        if (screen.allAttempts().size() != 10000)
            state.SkipWithError("the history did not load");
    }
}
// Five iterations, since each one reads all 10,000 attempts.
BENCHMARK(HistoryOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

void HistoryFilter(benchmark::State& state)
{
    history();
    shell::EmptyContentFeed feed;
    storage::SessionStore store;
    host::DatabaseService service;
    storage::ResultsDatabase results(service);
    shell::Services services;
    shell::Router router;
    services.feed = &feed;
    services.preferences = &store;
    services.results = &results;
    // The screen is built and loaded once, outside the timed loop, so only the filter changes are
    // measured.
    typing::ui::HistoryScreen screen(shell::ScreenContext{router, services, shell::Address::parse(QStringLiteral("/results")), {}});
    screen.resize(1100, 780);
    screen.show();
    waitUntil([&] { return screen.state() == typing::ui::HistoryScreen::State::Loaded; });
    int step = 0;
    for (auto _ : state) {
        // ++step % 3 gives 1, 2, 0, 1 and so on. The index differs every time, and a QComboBox
        // emits a change only when the index actually moves.
        screen.modeChoice()->setCurrentIndex(++step % 3);
        QApplication::processEvents();
    }
}
BENCHMARK(HistoryFilter)->Unit(benchmark::kMillisecond);

// The 60 attempts are spaced 36 hours apart, so the last comes 2,124 hours (about 88 days) after
// the first. The net speed is 20 + (i * 7) % 25, between 20 and 44, and an attempt passes at 35 or
// more: i = 3 gives 41 and passes, i = 4 gives 23.
QList<storage::Attempt> sixtyOverThreeMonths()
{
    QList<storage::Attempt> out;
    const QDateTime start(QDate(2026, 1, 5), QTime(10, 0), Qt::UTC);
    for (int i = 0; i < 60; ++i) {
        storage::Attempt a;
        a.id = i + 1;
        a.presetId = QStringLiteral("exam-cat-ssc-chsl-english");
        a.language = QStringLiteral("English");
        a.netWpm = 20 + (i * 7) % 25;
        a.grossWpm = a.netWpm + 3;
        a.accuracy = 88 + i % 10;
        a.passed = a.netWpm >= 35;
        a.createdAt = start.addSecs(qint64(i) * 36 * 3600).toString(Qt::ISODateWithMs);
        out.append(a);
    }
    return out;
}

void ProgressChartDraw(benchmark::State& state)
{
    typing::ProgressQuery q;
    q.board = QStringLiteral("ssc-chsl");
    // This series is built outside the loop and used only in the DoNotOptimize after it. Each
    // iteration works out its own series.
    const typing::ProgressSeries series = typing::progressSeries(sixtyOverThreeMonths(), q, {35.0, 90.0});
    // One image is reused, and each iteration paints over the last one's drawing.
    QImage image(1000, 600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The series worked out and drawn, as a change of choice does.
        const typing::ProgressSeries s = typing::progressSeries(sixtyOverThreeMonths(), q, {35.0, 90.0});
        // The painter is made and destroyed in every iteration, so ending the paint is inside the
        // timed part.
        QPainter p(&image);
        typing::ui::ProgressChart::paintChart(p, QRectF(0, 0, 1000, 600), s);
    }
    benchmark::DoNotOptimize(series.points.size());
}
BENCHMARK(ProgressChartDraw)->Unit(benchmark::kMillisecond);

std::vector<typing::AttemptDetails> sixtyKept()
{
    typing::PresetCatalogue catalogue;
    // When the preset is not found, the list comes back empty and WeakSpotsAndDrill skips itself.
    const std::optional<typing::Preset> preset = catalogue.find(QStringLiteral("exam-cat-ssc-chsl-english"));
    std::vector<typing::AttemptDetails> out;
    if (!preset)
        return out;
    const QString passage = typing::passageShown(*preset, preset->inputSystems.front()).text;
    // Splitting on single spaces with SkipEmptyParts turns repeated spaces into no empty words.
    const QStringList words = passage.split(u' ', Qt::SkipEmptyParts);
    for (int i = 0; i < 60; ++i) {
        // Every attempt uses the same first 120 words. Fewer are taken if the passage is shorter.
        QStringList typed = words.mid(0, 120);
        // In every ninth word, starting from word i % 7, the second and third letters are swapped,
        // so each attempt's slips fall on different words. For i = 3 these are words 3, 12, 21 and
        // so on. Words of one or two letters are left alone.
        for (int j = i % 7; j < typed.size(); j += 9)
            if (typed[j].size() > 2)
                std::swap(typed[j][1], typed[j][2]);
        typing::AttemptDetails d;
        d.preset = *preset;
        d.inputSystem = preset->inputSystems.front();
        d.passageShown = passage;
        d.typed = typed.join(u' ');
        // Every attempt records 300 seconds used, while the length comes from the preset.
        d.secondsUsed = 300;
        d.lengthSeconds = preset->durationSeconds;
        d.wordMethod = preset->wordMethod;
        out.push_back(d);
    }
    return out;
}

void WeakSpotsAndDrill(benchmark::State& state)
{
    const std::vector<typing::AttemptDetails> kept = sixtyKept();
    // With no attempts there is nothing to score, so the benchmark is skipped instead of timing
    // empty input.
    if (kept.empty()) {
        state.SkipWithError("no preset");
        return;
    }
    for (auto _ : state) {
        // Both the scoring of all 60 attempts and the drill built from its result are timed in
        // each iteration.
        const typing::WeakSpots spots = typing::weakSpots(kept, keyboard::englishQwerty);
        benchmark::DoNotOptimize(learn::weakDrill(learn::courseEnglish, spots).target.size());
    }
}
BENCHMARK(WeakSpotsAndDrill)->Unit(benchmark::kMillisecond);

void HeatMapDraw(benchmark::State& state)
{
    // The weak spots are worked out once, before the loop, so only the painting is timed.
    const typing::WeakSpots spots = typing::weakSpots(sixtyKept(), keyboard::englishQwerty);
    QHash<QString, keyboard::ui::KeyHeat> heat;
    // QHash::insert replaces an existing entry, so if a key appears twice, its last statistic is
    // the one painted.
    for (const typing::KeyStat& k : spots.keys)
        heat.insert(k.key, {k.presses, k.errors});
    QImage image(1000, 360, QImage::Format_ARGB32_Premultiplied);
    const keyboard::KeyboardRows* rows = keyboard::keyboardLayout(keyboard::englishQwerty);
    for (auto _ : state) {
        QPainter p(&image);
        keyboard::ui::KeyHeatMap::paintHeatMap(p, QRectF(0, 0, 1000, 360), *rows, heat, {});
    }
}
BENCHMARK(HeatMapDraw)->Unit(benchmark::kMillisecond);

} // namespace
