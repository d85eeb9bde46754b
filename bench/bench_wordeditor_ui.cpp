// The word-processor page: pagination of a 1000-block document (target under 50 ms) and a keystroke
// from the dispatcher to the repainted page in a 30-page document (target under 16 ms).

#include "efficiency/papers/papercatalogue.h"
#include "efficiency/word/editorcontent.h"
#include "efficiency/word/editormodel.h"
#include "efficiency/word/ui/documentlayout.h"
#include "efficiency/word/ui/pageview.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace lekhora;
using efficiency::Json;

namespace {

Json documentOf(int blocks, int words)
{
    // The first built-in Word paper supplies the document around the blocks. Its block 1 serves as
    // the template, so that paper must have at least two blocks.
    const efficiency::Paper& paper = efficiency::builtInPapers(efficiency::PaperKind::Word).front();
    Json doc = paper.version.modelAnswerSnapshot;
    Json sample = doc["blocks"][1];
    Json out = Json::array();
    for (int i = 0; i < blocks; ++i) {
        Json b = sample;
        b["id"] = "p" + std::to_string(i);
        Json run = sample["runs"][0];
        std::string text;
        for (int w = 0; w < words; ++w)
            text += "word" + std::to_string((w * 7 + i) % 50) + " ";
        run["text"] = text;
        Json bold = run;
        bold["text"] = "bold phrase ";
        bold["bold"] = true;
        // Every block ends with a bold run, giving the layout two differently styled runs per
        // paragraph.
        b["runs"] = Json::array({run, bold});
        out.push_back(b);
    }
    doc["blocks"] = out;
    return doc;
}

void BM_Paginate1000Blocks(benchmark::State& state)
{
    const auto loaded = word::loadDocument(documentOf(1000, 40));
    for (auto _ : state) {
        word::DocumentLayout layout;   // nothing cached: every block laid out
        // Because the layout object is new each iteration, the sheets counter is the same each
        // time. It is set inside the loop only for reporting.
        layout.update(*loaded.content);
        benchmark::DoNotOptimize(layout.sheetCount());
        state.counters["sheets"] = layout.sheetCount();
    }
}
BENCHMARK(BM_Paginate1000Blocks)->Unit(benchmark::kMillisecond);

void BM_RepaginateAfterOneEdit1000Blocks(benchmark::State& state)
{
    auto time = std::make_shared<qint64>(0);
    // Both callbacks read the same shared counter, so advancing it in the loop moves the time that
    // both see.
    word::EditorModel model([time] { return *time; }, [time] { return *time; });
    model.open(documentOf(1000, 40));
    word::DocumentLayout layout;
    // The first layout happens before timing, so each timed update follows exactly one keystroke
    // on an already paginated document.
    layout.update(model.content());
    model.setCaret({500, 3});
    for (auto _ : state) {
        *time += 100;
        model.dispatch(QStringLiteral("type"), Json::object({{"text", "x"}}));
        layout.update(model.content());
        benchmark::DoNotOptimize(layout.sheetCount());
    }
}
BENCHMARK(BM_RepaginateAfterOneEdit1000Blocks)->Unit(benchmark::kMillisecond);

void BM_KeystrokeToRepaint30Pages(benchmark::State& state)
{
    auto time = std::make_shared<qint64>(0);
    word::EditorModel model([time] { return *time; }, [time] { return *time; });
    model.open(documentOf(300, 60));
    word::PageView view(model);
    view.resize(1000, 700);
    view.show();
    model.setCaret({150, 10});
    // The first paint is done before the loop, so its cost is excluded. Each timed repaint()
    // paints synchronously after the dispatched edit.
    view.viewport()->repaint();
    int sheets = 0;
    for (auto _ : state) {
        *time += 100;
        model.dispatch(QStringLiteral("type"), Json::object({{"text", "x"}}));
        view.viewport()->repaint();
        // The sheet count is read after each repaint; only the last value is reported.
        sheets = view.layout().sheetCount();
    }
    state.counters["sheets"] = sheets;
}
BENCHMARK(BM_KeystrokeToRepaint30Pages)->Unit(benchmark::kMillisecond);

} // namespace
