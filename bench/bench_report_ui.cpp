// The result report of the longest test in the catalogue (1250 words, every one typed, a few
// mistakes along the way): making the report model, and building and showing the report screen
// until it has been laid out and painted. Run offscreen.

#include "typing/presetcatalogue.h"
#include "typing/report.h"
#include "typing/submitpipeline.h"
#include "typing/ui/reportwidget.h"

#include <benchmark/benchmark.h>

#include <QApplication>

using namespace lekhora;
using namespace lekhora::typing;

namespace {

// The whole passage typed, with a changed word every 40 words and a left-out word every 97.
ReportInput longestAttempt(const QString& language)
{
    ReportInput input;
    const PresetCatalogue presets;
    input.preset = *presets.find(boardPresetId(QStringLiteral("rajasthan-deo"), language));
    input.inputSystem = language == QLatin1String("Hindi") ? input.preset.inputSystems[1] : input.preset.inputSystems[0];
    input.passageShown = passageShown(input.preset, input.inputSystem).text;
    QStringList words = input.passageShown.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList typed;
    for (int i = 0; i < words.size(); ++i) {
        if (i % 97 == 50)
            continue;
        typed << (i % 40 == 20 ? QStringLiteral("wrongly") : words[i]);
    }
    input.typed = typed.join(QLatin1Char(' '));
    input.score = submitAttempt({input.preset, input.inputSystem, input.passageShown, input.typed,
                                 input.preset.durationSeconds, input.preset.durationSeconds, input.preset.wordMethod})
                      .score;
    return input;
}

const QString& languageOf(const benchmark::State& state)
{
    static const QString english = QStringLiteral("English"), hindi = QStringLiteral("Hindi");
    return state.range(0) == 0 ? english : hindi;
}

void MakeReportModel(benchmark::State& state)
{
    const ReportInput input = longestAttempt(languageOf(state));
    for (auto _ : state) {
        ReportModel model = makeReport(input);
        benchmark::DoNotOptimize(model);
    }
}
BENCHMARK(MakeReportModel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void ShowReportScreen(benchmark::State& state)
{
    const ReportInput input = longestAttempt(languageOf(state));
    for (auto _ : state) {
        ui::ResultReport report(input, {});
        report.resize(1100, 780);
        report.show();
        QApplication::processEvents();  // layout and first paint
        benchmark::DoNotOptimize(report.model().entries.size());
    }
}
BENCHMARK(ShowReportScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
