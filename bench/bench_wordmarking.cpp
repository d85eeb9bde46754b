// Marking a word-processor paper: the whole submit path after validation (working matter converted,
// merged views, every rule of every question on the original and the submission). Target: under
// 20 ms per paper.

#include "efficiency/papers/papercatalogue.h"
#include "efficiency/word/documentvalidation.h"
#include "efficiency/word/wordmarking.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

using namespace lekhora;

namespace {

// Looks a built-in word-processor paper up by its position in the catalogue; at() throws instead
// of reading past the end when a benchmark argument goes beyond the catalogue's size.
const efficiency::Paper& paperAt(int index)
{
    return efficiency::builtInPapers(efficiency::PaperKind::Word).at(size_t(index));
}

// Marks each paper's own model answer, so every rule of every question runs on a matching
// submission; DenseRange(0, 10) runs it once for each index from 0 to 10, and the label carries
// the paper's slug so the rows can be told apart.
void BM_MarkModelAnswer(benchmark::State& state)
{
    const efficiency::Paper& paper = paperAt(int(state.range(0)));
    const efficiency::Json& answer = paper.version.modelAnswerSnapshot;
    for (auto _ : state) {
        word::PaperResult r = word::markPaper(paper, answer);
        // Keeping the total alive stops the compiler from dropping a marking call whose result
        // would otherwise go unused.
        benchmark::DoNotOptimize(r.total);
    }
    state.SetLabel(paper.slug.toStdString());
}
BENCHMARK(BM_MarkModelAnswer)->DenseRange(0, 10)->Unit(benchmark::kMillisecond);

void BM_ValidateAndMark(benchmark::State& state)
{
    const efficiency::Paper& paper = paperAt(3);   // the longest working matter (a 20-line letter)
    const efficiency::Json& answer = paper.version.modelAnswerSnapshot;
    for (auto _ : state) {
        // Validation and marking are timed together, the way a submission passes through both, and
        // each result is kept alive so that neither call can be optimised away.
        benchmark::DoNotOptimize(word::validateStructuredDocument(answer).ok);
        benchmark::DoNotOptimize(word::markPaper(paper, answer).total);
    }
}
BENCHMARK(BM_ValidateAndMark)->Unit(benchmark::kMillisecond);

// The largest valid submission: 1000 blocks, 20,000 runs.
void BM_MarkLargestDocument(benchmark::State& state)
{
    const efficiency::Paper& paper = paperAt(0);
    efficiency::Json doc = paper.version.modelAnswerSnapshot;
    efficiency::Json blocks = efficiency::Json::array();
    // The second block of paper 0's model answer is the template, so that answer must hold at
    // least two blocks and that block must have a runs array with at least one run.
    const efficiency::Json& sample = doc["blocks"][1];
    for (int i = 0; i < 1000; ++i) {
        efficiency::Json b = sample;
        // Each copy gets a distinct id, b0 to b999, and 20 runs of which the even ones (0, 2, 4,
        // …) are bold, giving 1000 × 20 = 20,000 runs.
        b["id"] = std::string("b") + std::to_string(i);
        efficiency::Json runs = efficiency::Json::array();
        for (int r = 0; r < 20; ++r) {
            efficiency::Json run = sample["runs"][0];
            run["text"] = std::string("Paragraph text with several words ") + std::to_string(r) + " ";
            run["bold"] = r % 2 == 0;
            runs.push_back(run);
        }
        b["runs"] = runs;
        blocks.push_back(std::move(b));
    }
    doc["blocks"] = std::move(blocks);
    // The document is built once, before the loop, so only markPaper is timed.
    for (auto _ : state)
        benchmark::DoNotOptimize(word::markPaper(paper, doc).total);
}
BENCHMARK(BM_MarkLargestDocument)->Unit(benchmark::kMillisecond);

} // namespace
