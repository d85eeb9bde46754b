/*
 * Turns an attempt's kept details into a JSON object and back, rescores a reopened attempt, and
 * says why an attempt is not official. attemptDetailsToJson writes each choice as a name and
 * leaves out optional fields that are absent. attemptDetailsFromText reads that object back: it
 * refuses unknown forms and unknown choice names, and it falls back to defaults for missing or
 * out-of-range numbers. The AttemptDetails it returns feeds reopenReport, which runs the kept
 * texts through submitAttempt again, and unofficialReason, which looks only at the mode, the
 * unlock flag and the two lengths.
 */
#include "typing/attemptdetails.h"

#include "storage/jsonreader.h"
#include "storage/jsonvalue.h"
#include "typing/marksmethods.h"
#include "typing/scoringprofile.h"
#include "typing/submitpipeline.h"

#include <limits>

namespace lekhora::typing {

using nlohmann::ordered_json;

namespace {

// Each string becomes a JSON string in the same order; an empty list gives an empty array.
ordered_json textList(const QStringList& list)
{
    ordered_json out = ordered_json::array();
    for (const QString& s : list)
        out.push_back(s.toStdString());
    return out;
}

// A missing member or one that is not an array gives an empty list, and non-string items are
// skipped, so ["a", 3, "b"] reads as "a", "b".
QStringList textListOf(const ordered_json& object, const char* member)
{
    QStringList out;
    const auto it = object.find(member);
    if (it == object.end() || !it->is_array())
        return out;
    for (const ordered_json& v : *it)
        if (v.is_string())
            out += QString::fromStdString(v.get<std::string>());
    return out;
}

QString textOf(const ordered_json& object, const char* member)
{
    return storage::jsonText(object, member).value_or(QString());
}

// Gives a whole number in 0 to 1,000,000,000, or `fallback` when jsonInteger finds nothing or the
// value lies outside that range, so -3 gives the fallback; the cap keeps the cast to int in range.
int wholeOf(const ordered_json& object, const char* member, int fallback)
{
    const std::optional<qint64> v = storage::jsonInteger(object, member);
    if (!v || *v < 0 || *v > 1'000'000'000)
        return fallback;
    return int(*v);
}

} // namespace

// Choices are written as names so that attemptDetailsFromText can check them with the parse
// functions. highlightMode, marksMethod, speedMarksMethod, requiredFontAsset and keyTimes are
// written only when present, and the preset's passage and input-system list are not written.
ordered_json attemptDetailsToJson(const AttemptDetails& d)
{
    const Preset& p = d.preset;
    ordered_json preset = ordered_json::object();
    preset["id"] = p.id.toStdString();
    preset["slug"] = p.slug.toStdString();
    preset["title"] = p.title.toStdString();
    preset["subtitle"] = p.subtitle.toStdString();
    preset["category"] = categoryName(p.category).toStdString();
    preset["language"] = languageName(p.language).toStdString();
    preset["durationSeconds"] = p.durationSeconds;
    preset["speedRequirement"] = storage::jsonNumber(p.speedRequirement);
    preset["accuracyRequirement"] = storage::jsonNumber(p.accuracyRequirement);
    preset["backspaceMode"] = backspaceModeName(p.backspaceMode).toStdString();
    preset["wordMethod"] = wordMethodName(p.wordMethod).toStdString();
    if (p.highlightMode)
        preset["highlightMode"] = highlightModeName(*p.highlightMode).toStdString();
    preset["scoringProfile"] = scoringProfileToJson(p.scoringProfile);
    if (p.marksMethod)
        preset["marksMethod"] = correctWordMarksMethodToJson(*p.marksMethod);
    if (p.speedMarksMethod)
        preset["speedMarksMethod"] = speedBandMarksMethodToJson(*p.speedMarksMethod);
    preset["bankPassageId"] = p.bankPassageId.toStdString();

    const InputSystem& s = d.inputSystem;
    ordered_json system = ordered_json::object();
    system["id"] = s.id.toStdString();
    system["label"] = s.label.toStdString();
    system["language"] = s.language.toStdString();
    system["script"] = s.script.toStdString();
    system["inputEncoding"] = s.inputEncoding.toStdString();
    system["fontStack"] = textList(s.fontStack);
    if (s.requiredFontAsset)
        system["requiredFontAsset"] = s.requiredFontAsset->toStdString();

    ordered_json out = ordered_json::object();
    // attemptDetailsFromText compares this with kDetailsFormat and refuses any other value,
    // including a missing one.
    out["format"] = kDetailsFormat;
    out["preset"] = std::move(preset);
    out["inputSystem"] = std::move(system);
    out["passageShown"] = d.passageShown.toStdString();
    out["typed"] = d.typed.toStdString();
    out["secondsUsed"] = d.secondsUsed;
    out["lengthSeconds"] = d.lengthSeconds;
    out["wordMethod"] = wordMethodName(d.wordMethod).toStdString();
    out["backspaces"] = d.backspaces;
    out["mode"] = reportModeName(d.mode).toStdString();
    out["unlockedRules"] = d.unlockedRules;
    // Left out when nothing was recorded; reading treats a missing array as no timings.
    if (!d.keyTimes.empty()) {
        ordered_json times = ordered_json::array();
        for (int t : d.keyTimes)
            times.push_back(t);
        out["keyTimes"] = std::move(times);
    }
    return out;
}

QString attemptDetailsText(const AttemptDetails& details)
{
    return QString::fromStdString(storage::dumpJson(attemptDetailsToJson(details)));
}

// Every refusal returns nothing and sets `error` when it is given. The checks run in order: size,
// parse, format, then the presence of the preset and inputSystem objects, then the fields
// themselves. Missing text members read as empty strings.
std::optional<AttemptDetails> attemptDetailsFromText(const QString& text, QString* error)
{
    const auto refuse = [error](const QString& why) -> std::optional<AttemptDetails> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const QByteArray bytes = text.toUtf8();
    // The size is checked on the UTF-8 bytes before parsing, so an oversized text is refused
    // without being read; a text of exactly kMaxDetailsBytes is still accepted.
    if (bytes.size() > kMaxDetailsBytes)
        return refuse(QStringLiteral("the attempt's details are too large"));
    // Kept details are flat apart from the profile and the marks bands: a small nesting limit.
    const std::optional<ordered_json> doc = storage::readJsonText(bytes, 16);
    if (!doc || !doc->is_object())
        return refuse(QStringLiteral("the attempt's details are not readable"));
    // A missing or non-integer format reads as 0 and is refused along with any format other than
    // kDetailsFormat.
    if (storage::jsonInteger(*doc, "format").value_or(0) != kDetailsFormat)
        return refuse(QStringLiteral("the attempt's details are of an unknown form"));
    const auto presetIt = doc->find("preset");
    const auto systemIt = doc->find("inputSystem");
    if (presetIt == doc->end() || !presetIt->is_object() || systemIt == doc->end() || !systemIt->is_object())
        return refuse(QStringLiteral("the attempt's details lack the test or the input system"));

    AttemptDetails d;
    const ordered_json& pj = *presetIt;
    Preset& p = d.preset;
    p.id = textOf(pj, "id");
    p.slug = textOf(pj, "slug");
    p.title = textOf(pj, "title");
    p.subtitle = textOf(pj, "subtitle");
    // The kept choices are names; an unknown name means the details cannot be trusted.
    QString why;
    // Category is optional: when it is absent, the Preset's default stays, but a present, unknown
    // name refuses the whole text.
    if (const auto name = storage::jsonText(pj, "category")) {
        const auto v = parseCategory(*name, &why);
        if (!v)
            return refuse(why);
        p.category = *v;
    }
    {
        // Language is parsed even when it is missing, so whether a missing language is accepted
        // rests with parseLanguage.
        const auto v = parseLanguage(textOf(pj, "language"), &why);
        if (!v)
            return refuse(why);
        p.language = *v;
    }
    // Missing or out-of-range durations become 0, which unofficialReason treats as having no board
    // length.
    p.durationSeconds = wholeOf(pj, "durationSeconds", 0);
    p.speedRequirement = storage::jsonDouble(pj, "speedRequirement").value_or(0);
    p.accuracyRequirement = storage::jsonDouble(pj, "accuracyRequirement").value_or(0);
    if (const auto name = storage::jsonText(pj, "backspaceMode")) {
        const auto v = parseBackspaceMode(*name, &why);
        if (!v)
            return refuse(why);
        p.backspaceMode = *v;
    }
    if (const auto name = storage::jsonText(pj, "wordMethod")) {
        const auto v = parseWordMethod(*name, &why);
        if (!v)
            return refuse(why);
        p.wordMethod = *v;
    }
    if (const auto name = storage::jsonText(pj, "highlightMode")) {
        const auto v = parseHighlightMode(*name, &why);
        if (!v)
            return refuse(why);
        p.highlightMode = *v;
    }
    // The profile and the marks methods are taken as their own readers give them; nothing here
    // refuses the text over them.
    if (const auto it = pj.find("scoringProfile"); it != pj.end())
        p.scoringProfile = scoringProfileFromJson(*it);
    if (const auto it = pj.find("marksMethod"); it != pj.end())
        p.marksMethod = correctWordMarksMethodFromJson(*it);
    if (const auto it = pj.find("speedMarksMethod"); it != pj.end())
        p.speedMarksMethod = speedBandMarksMethodFromJson(*it);
    p.bankPassageId = textOf(pj, "bankPassageId");

    const ordered_json& sj = *systemIt;
    InputSystem& s = d.inputSystem;
    s.id = textOf(sj, "id");
    s.label = textOf(sj, "label");
    s.language = textOf(sj, "language");
    s.script = textOf(sj, "script");
    // A missing encoding falls back to kUnicodeEncoding, and requiredFontAsset stays empty when
    // absent.
    s.inputEncoding = storage::jsonText(sj, "inputEncoding").value_or(kUnicodeEncoding);
    s.fontStack = textListOf(sj, "fontStack");
    s.requiredFontAsset = storage::jsonText(sj, "requiredFontAsset");
    // The preset is made to describe only the kept system: its list holds that one system, and its
    // script, encoding and font stack are copied from it, so rescoring sees the system actually
    // used.
    p.inputSystems = {s};
    p.script = s.script;
    p.inputEncoding = s.inputEncoding;
    p.fontStack = s.fontStack;

    d.passageShown = textOf(*doc, "passageShown");
    d.typed = textOf(*doc, "typed");
    // Always at least one second: a stored 0, a missing value and an out-of-range one all read as
    // 1.
    d.secondsUsed = std::max(1, wholeOf(*doc, "secondsUsed", 1));
    // Falls back to the preset's duration, so it must come after durationSeconds is read; details
    // with "durationSeconds": 600 and no lengthSeconds give 600.
    d.lengthSeconds = wholeOf(*doc, "lengthSeconds", p.durationSeconds);
    d.wordMethod = p.wordMethod;
    // The attempt's own word method overrides the preset's, and an unknown name refuses the text.
    if (const auto name = storage::jsonText(*doc, "wordMethod")) {
        const auto v = parseWordMethod(*name, &why);
        if (!v)
            return refuse(why);
        d.wordMethod = *v;
    }
    d.backspaces = wholeOf(*doc, "backspaces", 0);
    // reportModeFromName decides what an empty or unknown mode becomes.
    d.mode = reportModeFromName(textOf(*doc, "mode"));
    d.unlockedRules = storage::jsonBool(*doc, "unlockedRules").value_or(false);
    // Timings are kept only when there is one per UTF-16 unit of `typed`: typed "ab" with [0, 120]
    // keeps both, while [0] for "ab" is ignored. Any non-integer, negative or above-INT_MAX item
    // drops all the timings rather than leaving gaps.
    if (const auto it = doc->find("keyTimes"); it != doc->end() && it->is_array() && it->size() == size_t(d.typed.size())) {
        d.keyTimes.reserve(it->size());
        for (const ordered_json& t : *it) {
            if (!t.is_number_integer() || t.get<long long>() < 0 || t.get<long long>() > std::numeric_limits<int>::max()) {
                d.keyTimes.clear();
                break;
            }
            d.keyTimes.push_back(int(t.get<long long>()));
        }
    }
    return d;
}

// submitAttempt redoes the scoring from the kept texts, seconds, length and word method;
// backspaces and mode do not enter the request and are only copied onto the report.
ReportInput reopenReport(const AttemptDetails& d)
{
    SubmitRequest request;
    request.preset = d.preset;
    request.inputSystem = d.inputSystem;
    request.passageShown = d.passageShown;
    request.typed = d.typed;
    request.secondsUsed = d.secondsUsed;
    request.lengthSeconds = d.lengthSeconds;
    request.wordMethod = d.wordMethod;
    const SubmittedAttempt scored = submitAttempt(request);

    ReportInput input;
    input.preset = d.preset;
    input.inputSystem = d.inputSystem;
    input.passageShown = d.passageShown;
    input.typed = d.typed;
    input.score = scored.score;
    input.backspaces = d.backspaces;
    input.mode = d.mode;
    return input;
}

// The checks run in this order, so a practice attempt is reported as practice even when it is also
// shorter. Example: preset duration 600 and lengthSeconds 300 give "Shorter than the board's
// test", while a length or duration of 0 gives no length reason.
std::optional<QString> unofficialReason(const AttemptDetails& d)
{
    if (d.mode == ReportMode::Practice)
        return d.unlockedRules ? QStringLiteral("Practice, rules unlocked") : QStringLiteral("Practice");
    if (d.unlockedRules)
        return QStringLiteral("Rules unlocked");
    if (d.preset.durationSeconds > 0 && d.lengthSeconds > 0 && d.lengthSeconds < d.preset.durationSeconds)
        return QStringLiteral("Shorter than the board's test");
    return std::nullopt;
}

} // namespace lekhora::typing
