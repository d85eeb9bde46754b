// The word-processor editor model: writing the snapshot of the largest model answer (target under
// 10 ms), a keystroke through the dispatcher in a 30-page document, and what undo states cost
// (target: 10 states hold less than twice the document).

#include "efficiency/papers/papercatalogue.h"
#include "efficiency/word/editorcontent.h"
#include "efficiency/word/editormodel.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>
#include <unordered_set>

using namespace lekhora;
using efficiency::Json;

namespace {

const Json& largestModelAnswer()
{
    static const Json* largest = [] {
        const Json* best = nullptr;
        size_t size = 0;
        for (const efficiency::Paper& p : efficiency::builtInPapers(efficiency::PaperKind::Word)) {
            const size_t s = efficiency::toJsonText(p.version.modelAnswerSnapshot).size();
            if (s > size) {
                size = s;
                best = &p.version.modelAnswerSnapshot;
            }
        }
        return best;
    }();
    return *largest;
}

// About 30 pages: 300 paragraphs of some 60 words, every fourth with a bold phrase.
Json thirtyPages()
{
    Json doc = largestModelAnswer();
    Json blocks = Json::array();
    Json sample = doc["blocks"][1];
    for (int i = 0; i < 300; ++i) {
        Json b = sample;
        b["id"] = "p" + std::to_string(i);
        Json runs = Json::array();
        Json run = sample["runs"][0];
        std::string text;
        for (int w = 0; w < 60; ++w)
            text += "word" + std::to_string(w) + " ";
        run["text"] = text;
        runs.push_back(run);
        if (i % 4 == 0) {
            Json bold = run;
            bold["text"] = "a bold phrase";
            bold["bold"] = true;
            runs.push_back(bold);
        }
        b["runs"] = runs;
        blocks.push_back(b);
    }
    doc["blocks"] = blocks;
    return doc;
}

void BM_SnapshotWriteLargestModelAnswer(benchmark::State& state)
{
    const auto loaded = word::loadDocument(largestModelAnswer());
    for (auto _ : state) {
        Json snap = word::writeSnapshot(*loaded.content, QStringLiteral("2026-01-01T00:00:00.000Z"));
        benchmark::DoNotOptimize(snap);
    }
    state.SetLabel(std::to_string(loaded.content->blockCount()) + " blocks");
}
BENCHMARK(BM_SnapshotWriteLargestModelAnswer)->Unit(benchmark::kMicrosecond);

void BM_SnapshotWriteAndSerialise30Pages(benchmark::State& state)
{
    const auto loaded = word::loadDocument(thirtyPages());
    for (auto _ : state)
        benchmark::DoNotOptimize(
            efficiency::toJsonText(word::writeSnapshot(*loaded.content, QStringLiteral("2026-01-01T00:00:00.000Z"))));
}
BENCHMARK(BM_SnapshotWriteAndSerialise30Pages)->Unit(benchmark::kMillisecond);

void BM_KeystrokeThroughDispatcher30Pages(benchmark::State& state)
{
    auto time = std::make_shared<qint64>(0);
    word::EditorModel model([time] { return *time; }, [time] { return *time; });
    model.open(thirtyPages());
    model.setCaret({150, 10});
    for (auto _ : state) {
        *time += 100;
        model.dispatch(QStringLiteral("type"), Json::object({{"text", "x"}}));
    }
}
BENCHMARK(BM_KeystrokeThroughDispatcher30Pages)->Unit(benchmark::kMicrosecond);

// Ten separate undo states (typing two seconds apart in different paragraphs): the counter
// `stateBytesPerDocument` is the snapshot size of every block the ten states hold beyond the
// document itself, divided by the document's size.
void BM_UndoStatesMemory(benchmark::State& state)
{
    double ratio = 0;
    for (auto _ : state) {
        auto time = std::make_shared<qint64>(0);
        word::EditorModel model([time] { return *time; }, [time] { return *time; });
        model.open(thirtyPages());
        for (int i = 0; i < 10; ++i) {
            *time += 2000;
            model.setCaret({i * 20, 5});
            model.dispatch(QStringLiteral("type"), Json::object({{"text", "x"}}));
        }
        std::unordered_set<const word::Block*> seen;
        qint64 extra = 0;
        word::UndoHistory copy = model.history();
        qint64 documentBytes = model.content().jsonLength();
        while (true) {
            const word::EditorContent& c = copy.current().content;
            for (size_t b = 0; b < c.blocks.size(); ++b)
                if (seen.insert(c.blocks[b].get()).second)
                    extra += c.sizes[b].jsonLength;
            extra += qint64(c.blocks.size() * (sizeof(word::BlockPtr) + sizeof(word::BlockSize)));
            if (!copy.undo())
                break;
        }
        ratio = double(extra - documentBytes) / double(documentBytes);
    }
    state.counters["stateBytesPerDocument"] = ratio;
}
BENCHMARK(BM_UndoStatesMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
