// The typing course's engine costs: building the Hindi catalogue (every drill, word and paragraph
// converted to Kruti Dev keys, done once per run), and the per-keystroke figures and runs of the
// longest drill.

#include "learn/coursecatalogue.h"
#include "keyboard/itemstatistics.h"
#include "keyboard/keyboardlayout.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

using namespace lekhora::learn;
using namespace lekhora::keyboard;

namespace {

const CatalogueItem& longestItem()
{
    static const CatalogueItem item = [] {
        CatalogueItem longest;
        for (const QString& course : {courseEnglish, courseKrutiDev})
            for (ItemKind kind : {ItemKind::Lesson, ItemKind::WordSet, ItemKind::Paragraph})
                for (const CatalogueItem& i : catalogue(course).items(kind))
                    if (i.target.size() > longest.target.size())
                        longest = i;
        return longest;
    }();
    return item;
}

// The target typed up to its last character, with one wrong character in every ten.
QString typedWithErrors(const QString& target)
{
    QString typed = target.left(target.size() - 1);
    for (qsizetype i = 5; i < typed.size(); i += 10)
        typed[i] = QLatin1Char('#');
    return typed;
}

void BuildHindiCatalogue(benchmark::State& state)
{
    const std::optional<CourseSource> source = builtInCourseSource(courseKrutiDev);
    for (auto _ : state)
        benchmark::DoNotOptimize(buildCatalogue(*source, courseTextConverter(courseKrutiDev)));
}
BENCHMARK(BuildHindiCatalogue)->Unit(benchmark::kMillisecond);

void StatisticsOfLongestDrill(benchmark::State& state)
{
    const QString& target = longestItem().target;
    const QString typed = typedWithErrors(target);
    for (auto _ : state)
        benchmark::DoNotOptimize(itemStatistics(typed, target, 600));
    state.SetLabel(QStringLiteral("%1 characters").arg(target.size()).toStdString());
}
BENCHMARK(StatisticsOfLongestDrill)->Unit(benchmark::kMicrosecond);

void RunsOfLongestDrill(benchmark::State& state)
{
    const QString& target = longestItem().target;
    const QString typed = typedWithErrors(target);
    for (auto _ : state)
        benchmark::DoNotOptimize(itemRuns(typed, target));
}
BENCHMARK(RunsOfLongestDrill)->Unit(benchmark::kMicrosecond);

void FindKey(benchmark::State& state)
{
    const KeyboardRows& rows = *keyboardLayout(hindiKrutiDev);
    const QString& target = longestItem().target;
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(findKey(rows, QString(target.at(i))));
        i = (i + 1) % target.size();
    }
}
BENCHMARK(FindKey);

} // namespace
