// lekhora-cli report: the result report of a typed attempt at a built-in test, as JSON — the
// banner, every panel with its title, figures and texts, the word-by-word views with their
// display texts, the category analysis, the self analysis and the guide.

#include "command.h"
#include "context.h"
#include "scoringoptions.h"

#include "typing/presetcatalogue.h"
#include "typing/report.h"
#include "typing/reportjson.h"
#include "typing/submitpipeline.h"

#include <algorithm>
#include <cmath>

namespace lekhora::cli {
namespace {

// Builds the full result report of an attempt at a test and prints it as JSON. readReportInput
// checks the options, resolves the preset and the input system, and reads the typed text and the
// numbers. It then scores the attempt through submitAttempt and fills a ReportInput, which
// makeReport and reportToJson turn into the printed report. kOptions is the set of option names
// that checkOptions accepts; any failure leaves a message in error and goes out through
// failOptions.
const QStringList kOptions = {QStringLiteral("preset"),  QStringLiteral("input-system"), QStringLiteral("typed"),
                              QStringLiteral("seconds"), QStringLiteral("mode"),         QStringLiteral("backspaces"),
                              QStringLiteral("word-method")};

// The steps run in order and stop at the first failure; input may be partly filled by then, but
// runReport discards it.
bool readReportInput(const typing::PresetCatalogue& presets, const QStringList& args, typing::ReportInput& input,
                     QString& error)
{
    if (!checkOptions(args, kOptions, error))
        return false;
    const QString presetId = option(args, QStringLiteral("preset"));
    if (presetId.isEmpty()) {
        error = QStringLiteral("missing --preset ID");
        return false;
    }
    const std::optional<typing::Preset> preset = presets.find(presetId);
    if (!preset) {
        error = QStringLiteral("unknown preset: ") + presetId;
        return false;
    }
    // The preset is copied in before its input systems are checked, but a failure there still ends
    // the command.
    input.preset = *preset;
    if (preset->inputSystems.empty()) {
        error = QStringLiteral("preset has no input system: ") + presetId;
        return false;
    }
    // Defaults to the test's first input system; find_if compares ids exactly.
    const QString systemId = option(args, QStringLiteral("input-system"), preset->inputSystems.front().id);
    const auto system = std::find_if(preset->inputSystems.begin(), preset->inputSystems.end(),
                                     [&](const typing::InputSystem& s) { return s.id == systemId; });
    if (system == preset->inputSystems.end()) {
        QStringList offered;
        for (const typing::InputSystem& s : preset->inputSystems)
            offered += s.id;
        // Lists the systems the test does offer, for example "input system x is not offered by P
        // (offered: a, b)".
        error = QStringLiteral("input system ") + systemId + QStringLiteral(" is not offered by ") + presetId
                + QStringLiteral(" (offered: ") + offered.join(QStringLiteral(", ")) + QLatin1Char(')');
        return false;
    }
    input.inputSystem = *system;

    if (!readTextOption(args, QStringLiteral("typed"), input.typed, error))
        return false;
    // --seconds is required, while --backspaces may be left out.
    if (option(args, QStringLiteral("seconds")).isEmpty()) {
        error = QStringLiteral("missing --seconds N");
        return false;
    }
    int seconds = 0;
    // Seconds are bounded at 1.0e7 here, and backspaces at 1.0e9 below.
    if (!readWholeNumberOption(args, QStringLiteral("seconds"), 1.0e7, seconds, error))
        return false;
    const QString mode = option(args, QStringLiteral("mode"), QStringLiteral("exam"));
    if (mode != QLatin1String("exam") && mode != QLatin1String("practice")) {
        error = QStringLiteral("--mode must be exam or practice");
        return false;
    }
    input.mode = typing::reportModeFromName(mode);
    if (!readWholeNumberOption(args, QStringLiteral("backspaces"), 1.0e9, input.backspaces, error))
        return false;
    // Without --word-method, the preset's own method is turned into its name and parsed back, so
    // the default and an explicit value pass through the same parser.
    const std::optional<typing::WordMethod> wordMethod = typing::parseWordMethod(
        option(args, QStringLiteral("word-method"), typing::wordMethodName(preset->wordMethod)));
    if (!wordMethod) {
        error = QStringLiteral("--word-method must be characters or spaces");
        return false;
    }

    // This is the passage shown for the chosen input system, and the scoring below uses the same
    // text.
    const typing::TextResult passage = typing::passageShown(*preset, input.inputSystem);
    if (!passage.ok()) {
        error = passage.error;
        return false;
    }
    input.passageShown = passage.text;
    // Tests are timed in whole seconds, at least one.
    const int used = std::max(1, int(seconds));
    // If a seconds value of 0 gets through, used is 1. used is passed twice, and only the score of
    // submitAttempt's result is kept.
    input.score = typing::submitAttempt({input.preset, input.inputSystem, input.passageShown, input.typed, used, used,
                                         *wordMethod})
                      .score;
    return true;
}

int runReport(Context& context, const QStringList& args)
{
    typing::ReportInput input;
    QString error;
    if (!readReportInput(context.presets(), args, input, error))
        return failOptions(error);
    // makeReport works from the filled ReportInput alone.
    printJson(QByteArray::fromStdString(typing::reportToJson(typing::makeReport(input)).dump(2)));
    return 0;
}

const bool registered = registerCommand(
    {QStringLiteral("report"),
     QStringLiteral("report --preset ID [--input-system ID] --typed FILE --seconds N [--mode exam|practice] "
                    "[--backspaces N] [--word-method characters|spaces]"),
     runReport, false,
     {QStringLiteral("Builds the result report of an attempt at a test, every panel and word view included."),
      {QStringLiteral("--preset ID              the test (a Preset id or slug)"),
      QStringLiteral("--input-system ID        how the text was typed (the test's first input system by default)"),
      QStringLiteral("--typed FILE             the typed text, UTF-8 (- for standard input)"),
      QStringLiteral("--seconds N              seconds the attempt took"),
      QStringLiteral("--mode exam|practice     whose rules apply (exam by default)"),
      QStringLiteral("--backspaces N           backspaces pressed (shown in the report)"),
      QStringLiteral("--word-method characters|spaces   the word calculation (the test's own by default)")},
      QStringLiteral("JSON: the report (banner, panels, figures, word views, analysis, guide).")}});

} // namespace
} // namespace lekhora::cli
