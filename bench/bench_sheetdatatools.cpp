// Spreadsheet data tools: a sort of 500 rows × 26 columns through the editor (target < 20 ms), the
// filter list of a 500-row column (< 10 ms), Flash Fill over 500 rows (< 200 ms or stopped by its
// cap), and the conditional formats of a 13,000-cell sheet: statistics once, then the looks of a
// screen page (< 8 ms).

#include "efficiency/sheet/cellstore.h"
#include "efficiency/sheet/sheetcondformat.h"
#include "efficiency/sheet/sheetdatatools.h"
#include "efficiency/sheet/sheeteditor.h"
#include "efficiency/sheet/sheetflashfill.h"
#include "efficiency/sheet/sheetribbon.h"

#include <benchmark/benchmark.h>

using namespace lekhora;
using namespace lekhora::sheet;
using nlohmann::ordered_json;

namespace {

const QStringList kNames = {QStringLiteral("Ravi Kumar"), QStringLiteral("Sunita Devi"), QStringLiteral("Amit Shah"),
                            QStringLiteral("Priya Nair"), QStringLiteral("Mohan Lal"), QStringLiteral("Geeta Rani"),
                            QStringLiteral("Arjun Singh"), QStringLiteral("Kavya Iyer")};

// Gives a cell only a number value, with no format fields set; fullSheet uses it for every column
// whose index is not a multiple of 3.
CellRecord numberCell(double x)
{
    CellRecord r;
    r.value = x;
    return r;
}
// Text counterpart of numberCell, used for the header row and the name columns.
CellRecord textCell(const QString& t)
{
    CellRecord r;
    r.value = t;
    return r;
}

// 500 rows × 26 columns: a header row, then names, numbers and texts.
CellStore fullSheet()
{
    CellStore cells;
    for (int c = 0; c < kMaxCols; ++c)
        cells.set({1, c}, textCell(QStringLiteral("Head ") + columnLetters(c)));
    // Data starts at row 2 because row 1 holds the headings. Columns 0, 3, 6, … get a name with a
    // suffix of r % 37. The other columns get a number from 0 to 999. For example, r = 2 and c = 1
    // give (15838 + 104729) % 1000 = 567.
    for (int r = 2; r <= kMaxRows; ++r)
        for (int c = 0; c < kMaxCols; ++c)
            cells.set({r, c}, c % 3 == 0 ? textCell(kNames[(r * 7 + c) % kNames.size()] + QString::number(r % 37))
                                         : numberCell(double((r * 7919 + c * 104729) % 1000)));
    return cells;
}

void BM_SortFiveHundredRowsByTwentySixColumns(benchmark::State& state)
{
    SheetEditor::Options options;
    options.initial.cells = fullSheet();
    options.baseRows = kMaxRows;
    options.baseCols = kMaxCols;
    // The clock callback always returns 0, so time plays no part in what the editor records for
    // these commands.
    SheetEditor editor(options, {}, [] { return qint64(0); });
    SheetRibbon ribbon(editor);
    // The direction flips after each iteration. Each sort therefore starts from the order the
    // previous one left, not from a sheet already in the requested order.
    bool down = false;
    for (auto _ : state) {
        // The selection is reset before every run, so each sort starts from the same active cell:
        // row 2, column index 1.
        editor.selectCell({2, 1});
        ribbon.run(down ? QStringLiteral("sortDescending") : QStringLiteral("sortAscending"), ordered_json::object());
        down = !down;
    }
}
BENCHMARK(BM_SortFiveHundredRowsByTwentySixColumns)->Unit(benchmark::kMillisecond);

void BM_FilterListOfFiveHundredRows(benchmark::State& state)
{
    const CellStore cells = fullSheet();
    // The range spans the whole sheet, heading row included, and the filter list is asked for
    // column index 1.
    const CellRect range{1, 0, kMaxRows, kMaxCols - 1};
    for (auto _ : state) {
        const QStringList texts = filterListTexts(cells, range, 1);
        benchmark::DoNotOptimize(texts.size());
    }
}
BENCHMARK(BM_FilterListOfFiveHundredRows)->Unit(benchmark::kMillisecond);

void BM_FlashFillInitialsOverFiveHundredRows(benchmark::State& state)
{
    // There is one flash row per data row below the heading, kMaxRows - 1 in all. Each row has
    // three sources: a name ending in " Prasad", a multiple of 13, and a fixed city.
    std::vector<FlashRow> rows(kMaxRows - 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].sources = {kNames[int(i) % kNames.size()] + QStringLiteral(" Prasad"), QString::number(i * 13), QStringLiteral("Delhi")};
        // Only the first two rows are examples, and only they get an output. Each output is the
        // initials of the three words in source 0. Learning has to generalise from these two
        // across the rest.
        rows[i].example = i < 2;
    }
    rows[0].output = QStringLiteral("RKP");
    rows[1].output = QStringLiteral("SDP");
    for (auto _ : state) {
        const FlashResult r = learnFlashFill(rows);
        // The run is only failed when learning neither found a pattern nor stopped at its cap;
        // reaching the cap counts as an accepted outcome.
        if (!r.found && !r.capped)
            state.SkipWithError("no pattern found");
        benchmark::DoNotOptimize(r.outputs.size());
    }
}
BENCHMARK(BM_FlashFillInitialsOverFiveHundredRows)->Unit(benchmark::kMillisecond);

void BM_ConditionalFormatsStatisticsAndOnePage(benchmark::State& state)
{
    const CellStore cells = fullSheet();
    const ordered_json settings = {{"conditionalFormats",
                                    {{{"range", "A1:Z500"}, {"type", "duplicate"}, {"style", "lightRed"}},
                                     {{"range", "B2:Z500"}, {"type", "topPercent"}, {"style", "greenDarkGreen"}, {"value", 10}},
                                     {{"range", "B2:Z500"}, {"type", "aboveAverage"}, {"style", "redText"}},
                                     {{"range", "B2:Z500"}, {"type", "dataBar"}, {"style", "blueBar"}},
                                     {{"range", "B2:Z500"}, {"type", "colorScale"}, {"style", "greenYellowRed"}},
                                     {{"range", "B2:Z500"}, {"type", "iconSet"}, {"style", "arrows3"}}}}};
    for (auto _ : state) {
        // A fresh object is built each iteration, so the timing includes rebuild's statistics over
        // the ranges as well as the page's evaluations.
        ConditionalFormats cf;
        cf.rebuild(cells, settings);
        // A screen page: 40 rows of 26 columns.
        int any = 0;
        for (int r = 100; r < 140; ++r)
            for (int c = 0; c < kMaxCols; ++c)
                any += cf.evaluate({r, c}, cells.find(r, c)).any();
        benchmark::DoNotOptimize(any);
    }
}
BENCHMARK(BM_ConditionalFormatsStatisticsAndOnePage)->Unit(benchmark::kMillisecond);

void BM_ConditionalFormatsEveryCell(benchmark::State& state)
{
    const CellStore cells = fullSheet();
    const ordered_json settings = {{"conditionalFormats",
                                    {{{"range", "B2:Z500"}, {"type", "topPercent"}, {"style", "greenDarkGreen"}, {"value", 10}},
                                     {{"range", "B2:Z500"}, {"type", "colorScale"}, {"style", "greenYellowRed"}}}}};
    ConditionalFormats cf;
    // Here rebuild runs once, outside the timed loop, so only the per-cell evaluations are
    // measured.
    cf.rebuild(cells, settings);
    for (auto _ : state) {
        int any = 0;
        // Row 1 and column index 0 are included even though both rules cover B2:Z500, so cells
        // outside every range are evaluated too.
        for (int r = 1; r <= kMaxRows; ++r)
            for (int c = 0; c < kMaxCols; ++c)
                any += cf.evaluate({r, c}, cells.find(r, c)).any();
        benchmark::DoNotOptimize(any);
    }
}
BENCHMARK(BM_ConditionalFormatsEveryCell)->Unit(benchmark::kMillisecond);

} // namespace
