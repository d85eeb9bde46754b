// `dictation-plan --preset ID [--wpm N] [--voice-speed LPS]`: how a test's passage is dictated by
// the computer's voice at a speed in words a minute — its phrases with their planned start,
// speaking and pause times, the voice's rate, and the planned duration (words ÷ WPM minutes).
// The voice's real speed is learnt while the dictation runs; --voice-speed sets the assumed one
// (letters a second at the voice's normal rate).

#include "command.h"
#include "context.h"

#include "steno/dictationplan.h"
#include "typing/jsonnumber.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace lekhora::cli {
namespace {

using nlohmann::ordered_json;

const QString kUsage = QStringLiteral("dictation-plan --preset ID [--wpm N] [--voice-speed LPS]");

// Rounds by scaling to whole units; for example, 12.3456 with 2 decimals becomes round(1234.56) /
// 100 = 12.35.
double rounded(double v, int decimals = 2)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(v * scale) / scale;
}

int runDictationPlan(Context& context, const QStringList& args)
{
    const QStringList valueOptions = {QStringLiteral("preset"), QStringLiteral("wpm"), QStringLiteral("voice-speed")};
    if (!positional(args, valueOptions).isEmpty())
        return usageError(kUsage, QStringLiteral("unexpected argument"));
    const QString id = option(args, QStringLiteral("preset"));
    if (id.isEmpty())
        return usageError(kUsage, QStringLiteral("--preset ID is needed"));
    const std::optional<typing::Preset> preset = context.presets().find(id);
    if (!preset)
        return fail(QStringLiteral("unknown test: ") + id);

    // The WPM defaults to the test's speed requirement rounded to the nearest whole number; a
    // given --wpm must be 1 to 300, and a bare --wpm fails because its empty text does not parse.
    int wpm = int(std::lround(preset->speedRequirement));
    const QString wpmText = option(args, QStringLiteral("wpm"));
    if (!wpmText.isEmpty() || hasFlag(args, QStringLiteral("wpm"))) {
        bool ok = false;
        wpm = wpmText.toInt(&ok);
        if (!ok || wpm < 1 || wpm > 300)
            return usageError(kUsage, QStringLiteral("--wpm is a whole number from 1 to 300"));
    }
    // Only the default can fall below 1, for example a speed requirement of 0 or 0.4, which rounds
    // to 0; such a test is then dictated at 80 WPM.
    if (wpm < 1)
        wpm = 80;
    // The voice starts with VoicePace's own values; --voice-speed replaces only lettersPerSecond
    // and must be finite and from 1 to 100.
    steno::VoicePace voice;
    const QString speedText = option(args, QStringLiteral("voice-speed"));
    if (!speedText.isEmpty() || hasFlag(args, QStringLiteral("voice-speed"))) {
        bool ok = false;
        voice.lettersPerSecond = speedText.toDouble(&ok);
        if (!ok || !std::isfinite(voice.lettersPerSecond) || voice.lettersPerSecond < 1
            || voice.lettersPerSecond > 100)
            return usageError(kUsage, QStringLiteral("--voice-speed is letters a second, 1 to 100"));
    }

    // The plan depends on the test's passage, the chosen WPM and the assumed voice speed; its
    // times are printed to 2 decimals and the voice's rate to 3.
    const steno::DictationPlan plan = steno::planDictation(preset->passage, wpm, voice);
    ordered_json out = ordered_json::object();
    out["presetId"] = preset->id.toStdString();
    out["language"] = typing::languageName(preset->language).toStdString();
    out["wpm"] = plan.wpm;
    out["words"] = plan.words;
    out["plannedSeconds"] = typing::jsonNumber(rounded(plan.plannedSeconds));
    out["voiceRate"] = typing::jsonNumber(rounded(plan.rate, 3));
    out["assumedLettersPerSecond"] = typing::jsonNumber(rounded(voice.lettersPerSecond));
    out["reachable"] = plan.reachable;
    ordered_json phrases = ordered_json::array();
    for (const steno::DictationPhrase& p : plan.phrases) {
        ordered_json phrase = ordered_json::object();
        phrase["text"] = p.text.toStdString();
        phrase["firstWord"] = p.firstWord;
        phrase["words"] = p.words;
        phrase["startSeconds"] = typing::jsonNumber(rounded(p.startSeconds));
        phrase["speakSeconds"] = typing::jsonNumber(rounded(p.speakSeconds));
        phrase["pauseSeconds"] = typing::jsonNumber(rounded(p.pauseSeconds));
        phrases.push_back(std::move(phrase));
    }
    out["phrases"] = std::move(phrases);
    // The replace handler keeps invalid UTF-8 in phrase texts from making dump throw.
    printJson(QByteArray::fromStdString(out.dump(2, ' ', false, ordered_json::error_handler_t::replace)));
    return kExitOk;
}

const bool registered = registerCommand(
    {QStringLiteral("dictation-plan"), kUsage, runDictationPlan, false,
     {QStringLiteral("Plans how the computer's voice dictates a test's passage at a speed in words a minute."),
      {QStringLiteral("--preset ID              the test (any Preset id, own tests included)"),
       QStringLiteral("--wpm N                  words a minute, 1 to 300 (the test's dictation speed by default)"),
       QStringLiteral("--voice-speed LPS        the voice's assumed speed in letters a second at its normal rate "
                      "(13 by default; the real speed is learnt while dictating)")},
      QStringLiteral("JSON: the planned duration, the voice's rate and the phrases with their start, speaking and "
                     "pause seconds.")}});

} // namespace
} // namespace lekhora::cli
