// Find and Replace: Replace All of a word occurring 2,000 times in a 1000-block document (target
// under 200 ms, one undo step) and finding every occurrence.

#include "efficiency/word/editormodel.h"
#include "efficiency/word/findengine.h"
#include "efficiency/word/workingmatter.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace lekhora;
using efficiency::Json;

namespace {

// 1000 paragraphs of about 30 words, "target" twice in each.
Json documentWithTargets()
{
    // The document is built member by member, with each block carrying id, type, alignment, runs
    // and attrs.
    Json doc = Json::object();
    doc["schemaVersion"] = "2";
    doc["blocks"] = Json::array();
    for (int i = 0; i < 1000; ++i) {
        std::string text;
        for (int w = 0; w < 28; ++w)
            text += "word" + std::to_string((w * 7 + i) % 50) + (w == 9 || w == 19 ? " target " : " ");
        // defaultRun supplies the run's other members; only its text is replaced.
        Json run = word::defaultRun();
        run["text"] = text;
        doc["blocks"].push_back(Json::object({{"id", "b" + std::to_string(i)}, {"type", "paragraph"},
                                              {"alignment", "left"}, {"runs", Json::array({run})},
                                              {"attrs", Json::object()}}));
    }
    doc["pageLayout"] = Json::parse(R"({"padding":null,"maxWidth":null,"aspectRatio":null,"columnCount":null,
                                        "backgroundColor":null,"border":null,"watermark":null})");
    doc["operations"] = Json::array();
    doc["savedAt"] = "2026-01-01T00:00:00.000Z";
    return doc;
}

void BM_ReplaceAll2000In1000Blocks(benchmark::State& state)
{
    const Json doc = documentWithTargets();
    // Both callbacks read the same shared value, which stays 0 throughout.
    auto time = std::make_shared<qint64>(0);
    for (auto _ : state) {
        // A fresh model is built each iteration, untimed, so every Replace All has all 2,000
        // targets to change.
        state.PauseTiming();
        word::EditorModel model([time] { return *time; }, [time] { return *time; });
        model.open(doc);
        state.ResumeTiming();
        const auto r = model.dispatch(QStringLiteral("replace"),
                                      Json::object({{"what", "target"}, {"with", "goal"}, {"all", true}}));
        benchmark::DoNotOptimize(r.changed);
        state.PauseTiming();
        // On a freshly opened model, two history entries after one Replace All mean the replace
        // added a single step. The check runs with the timer paused.
        if (!r.changed || model.history().size() != 2)
            state.SkipWithError("Replace All did not make one undo step");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReplaceAll2000In1000Blocks)->Unit(benchmark::kMillisecond);

void BM_FindAll2000In1000Blocks(benchmark::State& state)
{
    const auto loaded = word::loadDocument(documentWithTargets());
    // The search text is built once outside the loop; only findAll is timed.
    const word::SearchText text = word::buildSearchText(*loaded.content);
    word::SearchOptions options;
    options.wholeWord = true;
    for (auto _ : state) {
        const auto found = word::findAll(*loaded.content, text, QStringLiteral("target"), options);
        benchmark::DoNotOptimize(found.matches.size());
        // Records the match count of the last iteration, which should be 2,000.
        state.counters["matches"] = double(found.matches.size());
    }
}
BENCHMARK(BM_FindAll2000In1000Blocks)->Unit(benchmark::kMillisecond);

} // namespace
