// `attempt --preset ID [--input-system ID] --typed FILE --seconds N [--mode exam|practice]
//  [--minutes N] [--word-method characters|spaces] [--save]`: a typed text taken through the
// runner's submission — prepared, scored under the rules in force and made into the Attempt
// record — printed as JSON; with --save the record is stored in the data folder's results
// database as a finished test would be. In practice mode --minutes and --word-method are the
// student's choices (the test's own by default); exam mode always follows the test.

#include "command.h"
#include "context.h"

#include "host/databaseservice.h"
#include "storage/attemptjson.h"
#include "storage/resultsdatabase.h"
#include "typing/presetcatalogue.h"
#include "typing/runnerrules.h"
#include "typing/scoringjson.h"
#include "typing/submitpipeline.h"

#include <QEventLoop>

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>

namespace lekhora::cli {
namespace {

using nlohmann::ordered_json;

const QString kUsage = QStringLiteral(
    "attempt --preset ID [--input-system ID] --typed FILE --seconds N [--mode exam|practice] [--minutes N] "
    "[--word-method characters|spaces] [--save]");

// Prints the usage line and returns exit code 2, the code this command uses for every argument
// error.
int usage() { return fail(QStringLiteral("usage: lekhora-cli ") + kUsage, 2); }

// Checks run in a fixed order (argument shape, required options, mode, seconds, test, input
// system, practice choices) before the typed file is read, so a bad argument fails with nothing
// read; then a SubmitRequest is built from the rules in force, submitted, saved on request and
// printed.
int runAttempt(Context& context, const QStringList& args)
{
    const QStringList valueOptions = {QStringLiteral("preset"), QStringLiteral("input-system"), QStringLiteral("typed"),
                                      QStringLiteral("seconds"), QStringLiteral("mode"), QStringLiteral("minutes"),
                                      QStringLiteral("word-method")};
    // Any positional word is refused; the value options are listed so that their values are not
    // counted as positional words.
    if (!positional(args, valueOptions).isEmpty())
        return usage();
    const QString presetKey = option(args, QStringLiteral("preset"));
    const QString typedPath = option(args, QStringLiteral("typed"));
    const QString secondsText = option(args, QStringLiteral("seconds"));
    if (presetKey.isEmpty() || typedPath.isEmpty() || secondsText.isEmpty())
        return usage();

    // Mode defaults to exam and is checked against the two accepted texts here, so
    // runModeFromQuery only ever sees "exam" or "practice".
    const QString modeText = option(args, QStringLiteral("mode"), QStringLiteral("exam"));
    if (modeText != QLatin1String("exam") && modeText != QLatin1String("practice"))
        return fail(QStringLiteral("--mode must be exam or practice"), 2);
    const typing::RunMode mode = typing::runModeFromQuery(modeText);

    bool ok = false;
    const double seconds = secondsText.toDouble(&ok);
    // NaN, infinities and negative values are refused; 0 is accepted.
    if (!ok || !std::isfinite(seconds) || seconds < 0)
        return fail(QStringLiteral("--seconds needs a number of 0 or more"), 2);

    const std::optional<typing::Preset> preset = context.presets().find(presetKey);
    if (!preset)
        return fail(QStringLiteral("unknown preset: ") + presetKey);
    if (preset->inputSystems.empty())
        return fail(QStringLiteral("the test offers no input system: ") + preset->id);
    // By default the first input system is used; when --input-system is given, the loop keeps the
    // last match for the id, and an id with no match is an error rather than a fallback to the
    // first.
    const typing::InputSystem* system = &preset->inputSystems.front();
    const QString systemId = option(args, QStringLiteral("input-system"));
    if (!systemId.isEmpty()) {
        system = nullptr;
        for (const typing::InputSystem& s : preset->inputSystems)
            if (s.id == systemId)
                system = &s;
        if (!system)
            return fail(QStringLiteral("the test does not offer the input system ") + systemId);
    }

    typing::RunnerChoices choices = typing::initialChoices(*preset);
    const QString minutes = option(args, QStringLiteral("minutes"));
    const QString wordMethod = option(args, QStringLiteral("word-method"));
    // Exam mode refuses the practice options outright instead of ignoring them, so an exam run
    // cannot quietly differ from the test.
    if (mode == typing::RunMode::Exam && (!minutes.isEmpty() || !wordMethod.isEmpty()))
        return fail(QStringLiteral("--minutes and --word-method are practice choices; exam mode follows the test"), 2);
    if (!minutes.isEmpty()) {
        // toInt fails on text such as "2.5", so --minutes must be a whole number.
        choices.minutes = minutes.toInt(&ok);
        if (!ok || choices.minutes < 1)
            return fail(QStringLiteral("--minutes needs a whole number of 1 or more"), 2);
    }
    if (!wordMethod.isEmpty()) {
        const std::optional<typing::WordMethod> parsed = typing::parseWordMethod(wordMethod);
        if (!parsed)
            return fail(QStringLiteral("--word-method must be characters or spaces"), 2);
        choices.wordMethod = *parsed;
    }
    // The request's length and word method come from the rules in force, which combine the test,
    // the mode and the choices, and not from the choices alone.
    const typing::RulesInForce rules = typing::rulesInForce(*preset, mode, choices, {});

    QByteArray typedBytes;
    QString error;
    if (!readInput(typedPath, typedBytes, error))
        return fail(error);
    const typing::TextResult passage = typing::passageShown(*preset, *system);
    if (!passage.ok())
        return fail(passage.error);

    typing::SubmitRequest request;
    request.preset = *preset;
    request.inputSystem = *system;
    request.passageShown = passage.text;
    request.typed = QString::fromUtf8(typedBytes);
    request.lengthSeconds = rules.lengthSeconds;
    // Seconds become whole milliseconds by rounding before secondsUsed weighs them against the
    // test length; for example, 59.9996 s becomes 60000 ms.
    request.secondsUsed = typing::secondsUsed(qint64(std::llround(seconds * 1000)), rules.lengthSeconds);
    request.wordMethod = rules.wordMethod;
    // Practice maps to the practice report and every other run mode maps to the exam report.
    request.mode = mode == typing::RunMode::Practice ? typing::ReportMode::Practice : typing::ReportMode::Exam;
    const typing::SubmittedAttempt submitted = typing::submitAttempt(request);

    const bool save = hasFlag(args, QStringLiteral("save"));
    // Saving comes before any output, so a failed save prints only the error and no JSON.
    if (save && !saveAttempt(submitted.attempt, error))
        return fail(QStringLiteral("cannot save the attempt: ") + error);

    ordered_json out = ordered_json::object();
    out["presetId"] = preset->id.toStdString();
    out["mode"] = typing::runModeName(mode).toStdString();
    out["inputSystem"] = system->id.toStdString();
    out["lengthSeconds"] = rules.lengthSeconds;
    out["secondsUsed"] = request.secondsUsed;
    out["wordMethod"] = typing::wordMethodName(rules.wordMethod).toStdString();
    out["score"] = typing::scoreToJson(submitted.score);
    // The record as it goes to the database: the id and the creation time are the database's.
    ordered_json attempt = storage::attemptToJson(submitted.attempt);
    attempt.erase("id");
    attempt.erase("createdAt");
    out["attempt"] = attempt;
    out["saved"] = save;
    // The replace handler swaps invalid UTF-8 from the typed text for replacement characters, so
    // dump does not throw.
    printJson(QByteArray::fromStdString(out.dump(2, ' ', false, ordered_json::error_handler_t::replace)));
    return 0;
}

// The command is added to the list while static objects are initialised, before main runs.
const bool registered = registerCommand({QStringLiteral("attempt"), kUsage, runAttempt, false,
     {QStringLiteral("Takes a typed text through a test's submission: prepared, scored under the rules in force and made into the attempt record."),
      {QStringLiteral("--preset ID              the test (a Preset id or slug; see presets)"),
      QStringLiteral("--input-system ID        how the text was typed (the test's first input system by default)"),
      QStringLiteral("--typed FILE             the typed text, UTF-8 (- for standard input)"),
      QStringLiteral("--seconds N              seconds the attempt took"),
      QStringLiteral("--mode exam|practice     whose rules apply (exam by default)"),
      QStringLiteral("--minutes N              practice only: the test length chosen"),
      QStringLiteral("--word-method characters|spaces   practice only: the word calculation chosen"),
      QStringLiteral("--save                   also store the attempt in the data folder's results database")},
      QStringLiteral("JSON: the score and the attempt record (with --save, the record as stored).")}});

} // namespace
} // namespace lekhora::cli
