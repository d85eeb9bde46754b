// Formula engine on an exam-sized sheet: 499 records × 25 columns with 3,992 formulas (SUM, AVERAGE,
// ROUND, nested IF/AND/OR, COUNTIF and RANK over absolute ranges, VLOOKUP into a 50-row table,
// SUMPRODUCT). Targets: full recalculation < 10 ms, one edit with 499 dependants < 2 ms, display text
// of every cell < 5 ms.

#include "efficiency/sheet/cellstore.h"
#include "efficiency/sheet/numberdisplay.h"
#include "efficiency/sheet/recalculator.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace lekhora::sheet;

namespace {

// With no format given, the cell keeps CellRecord's default number format.
CellRecord number(double v, const char* format = nullptr)
{
    CellRecord r;
    r.value = CellValue(v);
    if (format)
        r.numberFormat = QString::fromLatin1(format);
    return r;
}

CellRecord formula(const QString& f, const char* format = nullptr)
{
    CellRecord r;
    r.formula = f;
    if (format)
        r.numberFormat = QString::fromLatin1(format);
    return r;
}

CellStore examSheet()
{
    CellStore s;
    // The fixed seed 42 gives the same marks on every run, so timings can be compared.
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> mark(20, 99);
    for (int c = 1; c <= 5; ++c)
        s.set({1, c}, number(c));   // weights for SUMPRODUCT
    s.set({1, 25}, number(1.5));   // Z1: the rate 499 formulas read
    for (int i = 0; i < 50; ++i) {  // lookup table X2:Y51
        // Columns 23 and 24 are X and Y. Keys 0, 10, …, 490 go in X2:X51 and values 100 to 149 in
        // Y.
        s.set({2 + i, 23}, number(i * 10));
        s.set({2 + i, 24}, number(100 + i));
    }
    for (int r = 2; r <= 500; ++r) {
        const QString n = QString::number(r);
        // Column A key is r*7 % 500; for example r=2 gives 14 and r=100 gives 200.
        s.set({r, 0}, number(r * 7 % 500));
        for (int c = 1; c <= 5; ++c)
            s.set({r, c}, number(mark(rng)));
        // Eight formulas per row in G..N (c = 6..13) over rows 2–500 give 8 × 499 = 3,992, the
        // count in the header.
        s.set({r, 6}, formula(QStringLiteral("=SUM(B%1:F%1)").arg(n)));
        s.set({r, 7}, formula(QStringLiteral("=ROUND(AVERAGE(B%1:F%1),2)").arg(n), "Number"));
        s.set({r, 8}, formula(QStringLiteral("=IF(AND(G%1>=250,MIN(B%1:F%1)>=33),\"PASS\",IF(OR(G%1>=200,H%1>=40),"
                                             "\"COMPARTMENT\",\"FAIL\"))").arg(n)));
        s.set({r, 9}, formula(QStringLiteral("=COUNTIF($G$2:$G$500,\">\"&G%1)").arg(n)));
        s.set({r, 10}, formula(QStringLiteral("=RANK(G%1,$G$2:$G$500)").arg(n)));
        s.set({r, 11}, formula(QStringLiteral("=VLOOKUP(A%1,$X$2:$Y$51,2)").arg(n)));
        s.set({r, 12}, formula(QStringLiteral("=SUMPRODUCT(B%1:F%1,$B$1:$F$1)").arg(n)));
        // Every N cell reads $Z$1, so Z1 has exactly 499 direct dependants, N2:N500.
        s.set({r, 13}, formula(QStringLiteral("=G%1*$Z$1").arg(n), "Currency"));
    }
    return s;
}

void BM_FirstRecalculation(benchmark::State& state)
{
    // The base sheet is copied untimed each iteration, and a new Recalculator measures a first
    // recalculation.
    const CellStore base = examSheet();
    for (auto _ : state) {
        state.PauseTiming();
        CellStore s = base;
        Recalculator calc;
        state.ResumeTiming();
        // 45000 is passed unchanged to every recalculation in this file.
        calc.recalculateAll(s, {}, 45000);
        benchmark::DoNotOptimize(s);
    }
}

void BM_FullRecalculation(benchmark::State& state)
{
    CellStore s = examSheet();
    Recalculator calc;
    // One recalculation before the loop, so the loop measures repeats on a calculator that has
    // already run.
    calc.recalculateAll(s, {}, 45000);
    for (auto _ : state)
        benchmark::DoNotOptimize(calc.recalculateAll(s, {}, 45000));
}

void BM_EditWith499Dependants(benchmark::State& state)
{
    CellStore s = examSheet();
    Recalculator calc;
    calc.recalculateAll(s, {}, 45000);
    double rate = 1.5;
    for (auto _ : state) {
        // The rate changes every iteration, so Z1 really differs and each of the 499 N cells gets
        // a new value.
        rate += 0.25;
        s.edit({1, 25})->value = CellValue(rate);
        // Only Z1 is reported as edited; the calculator must find and recompute its dependants.
        const auto changed = calc.recalculateChanged(s, {}, {{1, 25}}, 45000);
        if (changed.size() != 499)
            state.SkipWithError("expected 499 changed cells");
    }
}

void BM_DisplayTextOfAllCells(benchmark::State& state)
{
    CellStore s = examSheet();
    Recalculator calc;
    // Recalculated first, so formula cells hold results to format.
    calc.recalculateAll(s, {}, 45000);
    for (auto _ : state) {
        qsizetype total = 0;
        s.forEach([&](CellAddress, const CellRecord& r) { total += displayText(r).size(); });
        benchmark::DoNotOptimize(total);
    }
}

} // namespace

BENCHMARK(BM_FirstRecalculation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRecalculation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditWith499Dependants)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DisplayTextOfAllCells)->Unit(benchmark::kMillisecond);
