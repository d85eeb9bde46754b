// The content feed on a large document: a feed near the 5 MB body limit (2,000 tests with
// passages of about 2,300 characters) parsed and normalised, as at start-up from the cache and
// again when the service answers; the typing board page's list of one language sorted; and a
// feed Preset made from it (the lookup every /run/remote-… address makes).

#include "feed/feeddocument.h"
#include "feed/feedpresets.h"
#include "feed/feedtestlist.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

using namespace lekhora;

namespace {

constexpr int kTests = 2000;

const QByteArray& largeFeed()
{
    static const QByteArray body = [] {
        const std::string sentence =
            "The Public Information Officer is required to reply within thirty days of receiving the request. ";
        std::string passage;
        while (passage.size() < 2300)
            passage += sentence;
        nlohmann::ordered_json tests = nlohmann::ordered_json::array();
        for (int i = 0; i < kTests; ++i) {
            char id[37];
            std::snprintf(id, sizeof id, "%08x-0000-4000-8000-%012d", 0xabc00000u + unsigned(i), i);
            tests.push_back({{"id", id},
                             {"title", (i % 3 ? "Practice Set " : "Mock ") + std::to_string(kTests - i)},
                             {"language", i % 2 ? "English" : "Hindi"},
                             {"mode", i % 5 ? "exam" : "steno"},
                             {"board", "ssc-steno-cd"},
                             {"durationSeconds", 600},
                             {"passage", passage}});
        }
        nlohmann::ordered_json rules = nlohmann::ordered_json::object();
        rules["section:efficiency"] = {{"visible", false}};
        const nlohmann::ordered_json document = {
            {"rules", rules}, {"settings", {{"notice", "New tests"}}}, {"tests", tests}};
        return QByteArray::fromStdString(document.dump());
    }();
    return body;
}

void BM_NormaliseLargeFeed(benchmark::State& state)
{
    const QByteArray& body = largeFeed();
    for (auto _ : state) {
        std::optional<lekhora::feed::NormalisedFeed> feed = lekhora::feed::normaliseFeed(body);
        benchmark::DoNotOptimize(feed);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
    state.counters["bodyMB"] = double(body.size()) / (1 << 20);
}
BENCHMARK(BM_NormaliseLargeFeed)->Unit(benchmark::kMillisecond);

void BM_TypingBoardListOfALargeFeed(benchmark::State& state)
{
    const lekhora::feed::NormalisedFeed feed = *lekhora::feed::normaliseFeed(largeFeed());
    for (auto _ : state) {
        std::vector<owntests::TestRecord> list = lekhora::feed::typingBoardFeedTests(feed.tests, QStringLiteral("English"));
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_TypingBoardListOfALargeFeed)->Unit(benchmark::kMillisecond);

void BM_FeedPresetLookup(benchmark::State& state)
{
    const lekhora::feed::NormalisedFeed feed = *lekhora::feed::normaliseFeed(largeFeed());
    const QString id = QStringLiteral("remote-") + feed.tests.back().id + QStringLiteral("--ssc-cgl");
    const typing::PresetCatalogue presets;
    presets.builtInPresets();  // built once, before the timing
    for (auto _ : state) {
        std::optional<typing::Preset> preset = lekhora::feed::findFeedPreset(presets, id, feed.tests);
        benchmark::DoNotOptimize(preset);
    }
}
BENCHMARK(BM_FeedPresetLookup)->Unit(benchmark::kMicrosecond);

} // namespace
