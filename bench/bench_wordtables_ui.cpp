// Tables in the word processor: laying out a document whose tables hold 200 rows in all (a table
// holds at most 50), and sorting 500 rows by a number key and by a text key.

#include "efficiency/word/editorcontent.h"
#include "efficiency/word/editormodel.h"
#include "efficiency/word/tableops.h"
#include "efficiency/word/ui/documentlayout.h"

#include <benchmark/benchmark.h>

using namespace lekhora;
using efficiency::Json;

namespace {

void BM_Paginate200TableRows(benchmark::State& state)
{
    // Four tables of 5 columns by 50 rows are inserted, 250 cells each, which makes the 200 table
    // rows in all.
    word::EditorModel model;
    for (int t = 0; t < 4; ++t) {
        model.dispatch(QStringLiteral("insertTable"), Json::object({{"columns", 5}, {"rows", 50}}));
        for (int cell = 0; cell < 250; ++cell) {
            model.dispatch(QStringLiteral("type"),
                           Json::object({{"text", "Rs. " + std::to_string((cell * 7919) % 100000) + " item"}}));
            // nextCell follows every cell except the last one, so the caret stays inside the table
            // until it is moved below.
            if (cell + 1 < 250)
                model.dispatch(QStringLiteral("nextCell"));
        }
        // Puts the caret at the start of the content's last block before the next table is
        // inserted.
        const int after = model.content().blockCount() - 1;
        model.setCaret({after, 0});
    }
    for (auto _ : state) {
        // A new layout in each iteration makes every run a full layout, not an update of cached
        // state; the counter reports how many sheets the 200 rows took.
        word::DocumentLayout layout;   // nothing cached
        layout.update(model.content());
        benchmark::DoNotOptimize(layout.sheetCount());
        state.counters["sheets"] = layout.sheetCount();
    }
}
BENCHMARK(BM_Paginate200TableRows)->Unit(benchmark::kMillisecond);

word::TableData rowsToSort()
{
    word::TableData t;
    for (int r = 0; r < 500; ++r) {
        // Row r gets the name number (r × 7919) mod 1000 and the amount (r × 104729) mod 1000000
        // with locale grouping; for example, r = 2 gives "Name 838" and 209458. The rows start out
        // of order, so the sort has work to do.
        t.rows.push_back({QStringLiteral("Name %1").arg((r * 7919) % 1000), QStringLiteral("Rs. %L1").arg((r * 104729) % 1000000)});
        // One format pair per row keeps formats the same length as rows, with one null format for
        // each of the two cells.
        t.formats.push_back({Json(nullptr), Json(nullptr)});
    }
    return t;
}

void BM_Sort500RowsByNumber(benchmark::State& state)
{
    const word::TableData source = rowsToSort();
    word::SortOptions o;
    o.keys = {{1, word::SortType::Number, false}};
    for (auto _ : state) {
        // The unsorted source is copied in each iteration, so every run sorts the same input; the
        // cost of the copy falls inside the timing.
        word::TableData t = source;
        benchmark::DoNotOptimize(word::sortTable(t, o).changed);
    }
}
BENCHMARK(BM_Sort500RowsByNumber)->Unit(benchmark::kMillisecond);

void BM_Sort500RowsByText(benchmark::State& state)
{
    const word::TableData source = rowsToSort();
    word::SortOptions o;
    o.keys = {{0, word::SortType::Text, false}};
    for (auto _ : state) {
        word::TableData t = source;
        benchmark::DoNotOptimize(word::sortTable(t, o).changed);
    }
}
BENCHMARK(BM_Sort500RowsByText)->Unit(benchmark::kMillisecond);

} // namespace
