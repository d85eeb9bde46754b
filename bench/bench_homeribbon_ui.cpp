// The Home tab follows the selection: the state refresh after a selection change (family, size and
// the pressed marks) in a 1000-block document, target under 2 ms.

#include "efficiency/word/editormodel.h"
#include "efficiency/word/ui/hometab.h"
#include "efficiency/word/ui/ribbonhost.h"
#include "efficiency/word/workingmatter.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace lekhora;
using efficiency::Json;

namespace {

Json documentOf(int blocks)
{
    Json doc = Json::object();
    doc["schemaVersion"] = "2";
    doc["blocks"] = Json::array();
    for (int i = 0; i < blocks; ++i) {
        Json plain = word::defaultRun();
        plain["text"] = "Some words of paragraph " + std::to_string(i) + " ";
        Json bold = plain;
        bold["text"] = "in bold";
        bold["bold"] = true;
        bold["fontFamily"] = "Arial";
        bold["fontSize"] = 14;
        doc["blocks"].push_back(Json::object({{"id", "b" + std::to_string(i)}, {"type", "paragraph"},
                                              {"alignment", "left"}, {"runs", Json::array({plain, bold})},
                                              {"attrs", Json::object()}}));
    }
    doc["pageLayout"] = Json::parse(R"({"padding":null,"maxWidth":null,"aspectRatio":null,"columnCount":null,
                                        "backgroundColor":null,"border":null,"watermark":null})");
    doc["operations"] = Json::array();
    doc["savedAt"] = "2026-01-01T00:00:00.000Z";
    return doc;
}

void BM_HomeRibbonRefreshOnSelectionChange(benchmark::State& state)
{
    // Both callbacks read the one shared value, which stays 0 for the whole run. The shared
    // pointer keeps it alive for as long as the model holds the lambdas.
    auto time = std::make_shared<qint64>(0);
    word::EditorModel model([time] { return *time; }, [time] { return *time; });
    // Every block gets two runs: a default run, whose text is 26 to 28 characters long for blocks
    // 0 to 999, and a 7-character bold run with its own family and size, so each paragraph mixes
    // two formats.
    model.open(documentOf(1000));
    word::RibbonHost ribbon;
    word::HomeTab home(ribbon, model, word::HomeTabSettings{});
    ribbon.resize(1280, 140);
    int i = 0;
    for (auto _ : state) {
        // setRange emits selectionChanged, which refreshes the tab.
        const int block = (i++ * 37) % 1000;
        model.setRange(word::TextRange({block, 2}, {block, 30}));
    }
}
BENCHMARK(BM_HomeRibbonRefreshOnSelectionChange)->Unit(benchmark::kMicrosecond);

} // namespace
