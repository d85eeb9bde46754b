// lekhora-cli score: scores an attempt as an exam board would — speeds, mistakes, accuracy,
// verdict, the report's summary and, when a marks method is given, the marks.

#include "command.h"
#include "context.h"
#include "scoringoptions.h"

#include "typing/marks.h"
#include "typing/presetcatalogue.h"
#include "typing/resultsummary.h"
#include "typing/scoring.h"
#include "typing/scoringjson.h"

#include <cmath>
#include <optional>

namespace lekhora::cli {
namespace {

using nlohmann::ordered_json;

// Everything an attempt is scored from. The options fill it in `readRequest`; a test definition
// looked up by id can fill the profile, word method and marks methods the same way.
struct ScoreRequest {
    // Scores one attempt and prints the score, its summary and any marks as JSON. readRequest
    // fills a ScoreRequest in a fixed order: the preset's values first, then the options, so that
    // options given together with --preset win. readMarks adds a marks method parsed from JSON.
    // scoreJson calls scoreAttempt once and derives every section from that Score and the request;
    // any failure while reading leaves a message in error and goes out through failOptions.
    QString passage;
    QString typed;
    double seconds = 0;
    // Characters stays only when neither --preset nor --word-method sets another method.
    typing::WordMethod wordMethod = typing::WordMethod::Characters;
    // With --preset this is the preset's profile unless --profile is given; without a preset,
    // readProfileOption fills it.
    typing::ScoringProfile profile;
    // Feeds only the summary; scoreAttempt never sees it.
    int backspaces = 0;
    // A stenography test's untyped words are omissions, as in the dictation screen.
    typing::UntypedWords untyped = typing::UntypedWords::Remaining;
    // Either method may come from --preset; --marks sets or replaces just one of them.
    std::optional<typing::CorrectWordMarksMethod> marksMethod;
    std::optional<typing::SpeedBandMarksMethod> speedMarksMethod;
};

// Every option that score accepts; checkOptions is given these names.
const QStringList kOptions = {
    QStringLiteral("passage"), QStringLiteral("typed"),   QStringLiteral("seconds"),
    QStringLiteral("word-method"), QStringLiteral("profile"), QStringLiteral("backspaces"),
    QStringLiteral("marks"),   QStringLiteral("marks-method"), QStringLiteral("preset"),
};

// `--preset ID|SLUG`: the test definition gives the profile, word method, marks methods and, when
// --passage is not given, the passage; options given as well take precedence.
bool readPreset(const typing::PresetCatalogue& presets, const QStringList& args, ScoreRequest& request, QString& error)
{
    // Without --preset the request is left unchanged and reading goes on.
    const QString key = option(args, QStringLiteral("preset"));
    if (key.isEmpty())
        return true;
    const std::optional<typing::Preset> preset = presets.find(key);
    if (!preset) {
        error = QStringLiteral("unknown preset: ") + key;
        return false;
    }
    request.profile = preset->scoringProfile;
    request.wordMethod = preset->wordMethod;
    request.marksMethod = preset->marksMethod;
    request.speedMarksMethod = preset->speedMarksMethod;
    // The preset's passage is only a default, and --passage replaces it.
    request.passage = preset->passage;
    // Stenography presets count untyped words as omissions; every other category keeps Remaining.
    if (preset->category == typing::TestCategory::Stenography)
        request.untyped = typing::UntypedWords::Omitted;
    return true;
}

bool readMarks(const QStringList& args, ScoreRequest& request, QString& error)
{
    const QString kind = option(args, QStringLiteral("marks"));
    const bool methodGiven = !option(args, QStringLiteral("marks-method")).isEmpty();
    // Four cases: with neither option nothing happens; a method alone, an unknown kind, or a kind
    // without a method is an error.
    if (kind.isEmpty()) {
        if (methodGiven)
            error = QStringLiteral("--marks-method needs --marks correct-word|speed-band");
        // Returns true only when --marks-method was absent too.
        return !methodGiven;
    }
    if (kind != QLatin1String("correct-word") && kind != QLatin1String("speed-band")) {
        error = QStringLiteral("--marks must be correct-word or speed-band");
        return false;
    }
    if (!methodGiven) {
        error = QStringLiteral("--marks needs --marks-method METHOD.json");
        return false;
    }
    ordered_json json;
    if (!readJsonOption(args, QStringLiteral("marks-method"), json, error))
        return false;
    QString problem;
    // Only the chosen kind's field is set, replacing any method of that kind the preset gave; a
    // preset method of the other kind stays.
    if (kind == QLatin1String("correct-word"))
        request.marksMethod = typing::correctWordMarksMethodFromJson(json, &problem);
    else
        request.speedMarksMethod = typing::speedBandMarksMethodFromJson(json, &problem);
    // The parsers report through problem, and a non-empty problem fails even though a method was
    // assigned.
    if (!problem.isEmpty()) {
        error = QStringLiteral("--marks-method: ") + problem;
        return false;
    }
    return true;
}

bool readRequest(const typing::PresetCatalogue& presets, const QStringList& args, ScoreRequest& request,
                 QString& error)
{
    // Noted before anything is read, so the passage and profile steps know whether the preset has
    // filled them.
    const bool fromPreset = !option(args, QStringLiteral("preset")).isEmpty();
    // The preset is read first, so the options read after it override its values.
    if (!checkOptions(args, kOptions, error) || !readPreset(presets, args, request, error))
        return false;
    // Read when there is no preset, or when --passage is given to replace the preset's passage.
    if ((!fromPreset || !option(args, QStringLiteral("passage")).isEmpty())
        && !readTextOption(args, QStringLiteral("passage"), request.passage, error))
        return false;
    // The typed text is always read from --typed.
    if (!readTextOption(args, QStringLiteral("typed"), request.typed, error))
        return false;
    if ((!fromPreset || !option(args, QStringLiteral("profile")).isEmpty())
        && !readProfileOption(args, request.profile, error))
        return false;
    // --seconds must be given; it is stored as a double, unlike the whole seconds of `report`.
    if (option(args, QStringLiteral("seconds")).isEmpty()) {
        error = QStringLiteral("missing --seconds N");
        return false;
    }
    if (!readNumberOption(args, QStringLiteral("seconds"), request.seconds, error))
        return false;
    const QString method = option(args, QStringLiteral("word-method"));
    // An empty option keeps the method set so far: the preset's, or Characters.
    if (!method.isEmpty()) {
        const std::optional<typing::WordMethod> parsed = typing::parseWordMethod(method);
        if (!parsed) {
            error = QStringLiteral("--word-method must be characters or spaces");
            return false;
        }
        request.wordMethod = *parsed;
    }
    // The same 1.0e9 bound on backspaces as in `report`.
    if (!readWholeNumberOption(args, QStringLiteral("backspaces"), 1.0e9, request.backspaces, error))
        return false;
    return readMarks(args, request, error);
}

ordered_json scoreJson(const ScoreRequest& request)
{
    // scoreAttempt takes the typed text first, then the passage; untyped decides how words never
    // reached are counted.
    const typing::Score score = typing::scoreAttempt(request.typed, request.passage, request.seconds,
                                                     request.wordMethod, request.profile, request.untyped);
    ordered_json out;
    out["wordMethod"] = typing::wordMethodName(request.wordMethod).toStdString();
    out["scoringProfile"] = typing::scoringProfileToJson(request.profile);
    // The accuracy method is derived from the profile, so the profile alone decides which accuracy
    // is reported and how it is described.
    out["accuracyMethod"] = typing::accuracyMethodName(typing::accuracyMethodOf(request.profile)).toStdString();
    out["accuracyDescription"] =
        typing::accuracyMethodDescription(typing::accuracyMethodOf(request.profile)).toStdString();
    out["score"] = typing::scoreToJson(score);
    // The summary is built from the same Score and passage, plus the backspace count.
    out["summary"] = typing::resultSummaryToJson(typing::summariseResult(request.passage, score, request.backspaces));
    // Marks sections appear only when a method is set, either from --marks or from the preset.
    if (request.marksMethod)
        out["correctWordMarks"] = typing::correctWordMarksToJson(typing::correctWordMarks(score, *request.marksMethod));
    if (request.speedMarksMethod)
        out["speedBandMarks"] = typing::speedBandMarksToJson(typing::speedBandMarks(score, *request.speedMarksMethod));
    return out;
}

int runScore(Context& context, const QStringList& args)
{
    ScoreRequest request;
    QString error;
    if (!readRequest(context.presets(), args, request, error))
        return failOptions(error);
    printJson(QByteArray::fromStdString(scoreJson(request).dump(2)));
    return 0;
}

const bool registered = registerCommand(
    {QStringLiteral("score"),
     QStringLiteral("score [--preset ID|SLUG] --passage FILE --typed FILE --seconds N "
                    "[--word-method characters|spaces] [--profile PROFILE.json] [--backspaces N] "
                    "[--marks correct-word|speed-band --marks-method METHOD.json]"),
     runScore, false,
     {QStringLiteral("Scores an attempt as an exam board would: speeds, mistakes, accuracy, verdict and marks."),
      {QStringLiteral("--preset ID|SLUG         take the scoring profile and word method from a test"),
      QStringLiteral("--passage FILE           the passage, UTF-8 (- for standard input)"),
      QStringLiteral("--typed FILE             the typed text, UTF-8 (- for standard input)"),
      QStringLiteral("--seconds N              seconds the attempt took"),
      QStringLiteral("--word-method characters|spaces   how words are counted (characters by default)"),
      QStringLiteral("--profile PROFILE.json   a scoring profile (a file or inline JSON)"),
      QStringLiteral("--backspaces N           backspaces pressed (shown in the summary)"),
      QStringLiteral("--marks correct-word|speed-band --marks-method METHOD.json   also compute marks")},
      QStringLiteral("JSON: word method, scoring profile, accuracy method, score, summary and marks.")}});

} // namespace
} // namespace lekhora::cli
