// The spreadsheet grid editor's hot paths, offscreen at 1100 × 780:
//  - scrolling one page of a 500 × 26 sheet full of formatted values (numbers in Number and
//    Currency format, bold headings, fills and borders) and repainting the grid;
//  - typing a number into a cell that 499 formulas read, committing it (recalculation of the
//    dependants) and repainting;
//  - opening a paper: the starting document, the editor with its recalculation and the first paint;
//  - a fill colour applied from the ribbon to a 500 × 26 selection with the repaint, and its undo.

#include "efficiency/papers/papercatalogue.h"
#include "efficiency/sheet/sheetdocument.h"
#include "efficiency/sheet/typedtext.h"
#include "efficiency/sheet/ui/sheeteditorframe.h"
#include "efficiency/sheet/ui/sheetgridview.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>

using namespace lekhora;
using namespace lekhora::sheet;

namespace {

SheetDocument formattedSheet()
{
    SheetDocument d;
    d.rows = 500;
    d.cols = 26;
    int n = 0;
    for (int r = 1; r <= 500; ++r)
        for (int c = 0; c < 26; ++c) {
            if (++n > 9990)
                break;
            CellRecord rec;
            rec.value = CellValue(r * 1000.5 + c);
            rec.numberFormat = c % 3 == 0 ? QStringLiteral("Number") : c % 3 == 1 ? QStringLiteral("Currency") : QStringLiteral("General");
            rec.bold = r % 10 == 1;
            if (c % 5 == 0)
                rec.fillColor = QStringLiteral("DDEBF7");
            if (r % 4 == 0)
                rec.border = QStringLiteral("trbl");
            d.cells.set({r, c}, rec);
        }
    return d;
}

std::unique_ptr<ui::SheetEditorFrame> openFrame(SheetDocument doc)
{
    SheetEditor::Options o;
    o.initial = std::move(doc);
    o.baseRows = o.initial.rows;
    o.baseCols = o.initial.cols;
    auto frame = std::make_unique<ui::SheetEditorFrame>(o, SheetEditor::Actions{}, nullptr);
    frame->resize(1100, 780);
    frame->show();
    QApplication::processEvents();
    return frame;
}

void ScrollOnePageRepaint(benchmark::State& state)
{
    auto frame = openFrame(formattedSheet());
    ui::SheetGridView* grid = frame->grid();
    QScrollBar* bar = grid->verticalScrollBar();
    grid->viewport()->repaint();
    int page = 0;
    for (auto _ : state) {
        page = (page + 1) % 12;
        bar->setValue(page * bar->pageStep());
        grid->viewport()->repaint();
    }
    state.counters["visibleRows"] = bar->pageStep() / 20;
}
BENCHMARK(ScrollOnePageRepaint)->Unit(benchmark::kMillisecond);

void TypeIntoCellWith499Dependants(benchmark::State& state)
{
    SheetDocument d;
    d.rows = 500;
    d.cols = 2;
    CellRecord a1;
    a1.value = CellValue(1.0);
    d.cells.set({1, 0}, a1);
    for (int r = 2; r <= 500; ++r) {
        CellRecord f;
        applyTypedText(f, QStringLiteral("=A1*%1").arg(r));
        d.cells.set({r, 1}, f);
    }
    auto frame = openFrame(d);
    SheetEditor& e = frame->editor();
    int value = 0;
    for (auto _ : state) {
        e.selectCell({1, 0});
        e.startEdit(QString::number(++value % 97 + 2));
        e.commitEdit(0, 0);
        frame->refreshNow();
        frame->grid()->viewport()->repaint();
    }
    if (e.cells().find({500, 1})->value.number() != 500.0 * (value % 97 + 2))
        state.SkipWithError("the dependants were not recalculated");
}
BENCHMARK(TypeIntoCellWith499Dependants)->Unit(benchmark::kMillisecond);

void OpenPaper(benchmark::State& state)
{
    const char* slug = state.range(0) == 7 ? "efficiency-test-7" : "efficiency-test-1";
    const efficiency::Paper* paper = efficiency::findPaper(efficiency::PaperKind::Excel, QString::fromLatin1(slug));
    if (!paper) {
        state.SkipWithError("paper missing");
        return;
    }
    for (auto _ : state) {
        SheetDocument doc = startingDocument(paper->version.workingMatterSnapshot);
        auto frame = openFrame(std::move(doc));
        frame->grid()->viewport()->repaint();
        benchmark::DoNotOptimize(frame.get());
    }
}
BENCHMARK(OpenPaper)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond);

void FormatWholeSheetAndUndo(benchmark::State& state)
{
    auto frame = openFrame(formattedSheet());
    SheetEditor& e = frame->editor();
    e.select({1, 0}, {500, 25});
    int i = 0;
    const bool undo = state.range(0) == 1;
    for (auto _ : state) {
        if (undo) {
            state.PauseTiming();
            frame->commands().run(QStringLiteral("fillColor"), {{"color", ++i % 2 ? "FFFF00" : "92D050"}});
            frame->refreshNow();
            state.ResumeTiming();
            e.undo();
        } else {
            frame->commands().run(QStringLiteral("fillColor"), {{"color", ++i % 2 ? "FFFF00" : "92D050"}});
        }
        frame->refreshNow();
        frame->grid()->viewport()->repaint();
    }
    if (!e.cells().find({250, 12}))
        state.SkipWithError("the sheet lost its cells");
}
// Arg 0: apply and repaint; arg 1: undo of it and repaint.
BENCHMARK(FormatWholeSheetAndUndo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
