/*
 * Writes the two marks methods to JSON and reads them back, checking each member as it is read.
 * The readers pass an optional error string to the helpers, which fill it only with the first
 * problem found. On any failure they return nothing, so a half-read method is never returned. The
 * correct-word reader requires every member, while the speed-band reader keeps the struct defaults
 * for an absent maximum or duration but rejects one that is present and unusable.
 */
#include "typing/marksmethods.h"

#include "typing/jsonnumber.h"

#include <algorithm>
#include <cmath>

namespace lekhora::typing {

using nlohmann::ordered_json;

namespace {

void report(QString* error, const QString& message)
{
    // Later problems never overwrite the first, and a null error pointer means nothing is
    // recorded.
    if (error && error->isEmpty())
        *error = message;
}

// A finite number of at least 0, or nothing (reported) when missing or unusable.
std::optional<double> requiredNumber(const ordered_json& json, const char* name, QString* error)
{
    auto it = json.find(name);
    if (it != json.end() && it->is_number()) {
        const double d = it->get<double>();
        // A missing member, a string, a boolean, a negative value or a non-finite value all end in
        // the same report.
        if (std::isfinite(d) && d >= 0)
            return d;
    }
    report(error, QStringLiteral("%1 must be a number of at least 0").arg(QLatin1String(name)));
    return std::nullopt;
}

std::optional<int> requiredWhole(const ordered_json& json, const char* name, QString* error)
{
    const auto d = requiredNumber(json, name, error);
    if (!d)
        return std::nullopt;
    // Fractional values such as 600.5 are refused, as is anything above 1e9, which keeps the int
    // conversion below within range.
    if (*d != std::floor(*d) || *d > 1.0e9) {
        report(error, QStringLiteral("%1 must be a whole number").arg(QLatin1String(name)));
        return std::nullopt;
    }
    return int(*d);
}

QString idOr(const ordered_json& json, const QString& fallback)
{
    auto it = json.find("id");
    // A missing or non-string id keeps the fallback, with no error reported.
    if (it != json.end() && it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return fallback;
}

} // namespace

ordered_json correctWordMarksMethodToJson(const CorrectWordMarksMethod& m)
{
    ordered_json out;
    out["id"] = m.id.toStdString();
    out["maximumMarks"] = jsonNumber(m.maximumMarks);
    out["minimumPassingMarks"] = jsonNumber(m.minimumPassingMarks);
    out["marksPerCorrectWord"] = jsonNumber(m.marksPerCorrectWord);
    // Duration and word limit are ints, so they are written directly rather than through
    // jsonNumber.
    out["requiredDurationSeconds"] = m.requiredDurationSeconds;
    out["passageWordLimit"] = m.passageWordLimit;
    return out;
}

ordered_json speedBandMarksMethodToJson(const SpeedBandMarksMethod& m)
{
    ordered_json out;
    out["id"] = m.id.toStdString();
    out["maximumMarks"] = jsonNumber(m.maximumMarks);
    out["qualifyingWpm"] = jsonNumber(m.qualifyingWpm);
    out["requiredDurationSeconds"] = m.requiredDurationSeconds;
    ordered_json bands = ordered_json::array();
    for (const SpeedBand& b : m.bands)
        bands.push_back({{"minWpm", jsonNumber(b.minWpm)}, {"marks", jsonNumber(b.marks)}});
    out["bands"] = std::move(bands);
    return out;
}

std::optional<CorrectWordMarksMethod> correctWordMarksMethodFromJson(const ordered_json& json, QString* error)
{
    if (!json.is_object()) {
        report(error, QStringLiteral("a marks method must be a JSON object"));
        return std::nullopt;
    }
    CorrectWordMarksMethod m;
    m.id = idOr(json, m.id);
    // All five members are read before any is checked, so the error names the first unusable one
    // in this order.
    const auto maximum = requiredNumber(json, "maximumMarks", error);
    const auto minimum = requiredNumber(json, "minimumPassingMarks", error);
    const auto perWord = requiredNumber(json, "marksPerCorrectWord", error);
    const auto duration = requiredWhole(json, "requiredDurationSeconds", error);
    const auto words = requiredWhole(json, "passageWordLimit", error);
    if (!maximum || !minimum || !perWord || !duration || !words)
        return std::nullopt;
    m.maximumMarks = *maximum;
    m.minimumPassingMarks = *minimum;
    m.marksPerCorrectWord = *perWord;
    m.requiredDurationSeconds = *duration;
    m.passageWordLimit = *words;
    return m;
}

std::optional<SpeedBandMarksMethod> speedBandMarksMethodFromJson(const ordered_json& json, QString* error)
{
    if (!json.is_object()) {
        report(error, QStringLiteral("a marks method must be a JSON object"));
        return std::nullopt;
    }
    SpeedBandMarksMethod m;
    m.id = idOr(json, m.id);
    // A member that is present but unusable fails the whole read; an absent one keeps the default
    // of 25 marks or 600 seconds.
    if (json.contains("maximumMarks")) {
        const auto maximum = requiredNumber(json, "maximumMarks", error);
        if (!maximum)
            return std::nullopt;
        m.maximumMarks = *maximum;
    }
    if (json.contains("requiredDurationSeconds")) {
        const auto duration = requiredWhole(json, "requiredDurationSeconds", error);
        if (!duration)
            return std::nullopt;
        m.requiredDurationSeconds = *duration;
    }
    const auto qualifying = requiredNumber(json, "qualifyingWpm", error);
    if (!qualifying)
        return std::nullopt;
    m.qualifyingWpm = *qualifying;
    // An empty list is accepted; a method with no bands then awards 0 marks even when the speed
    // qualifies.
    auto bands = json.find("bands");
    if (bands == json.end() || !bands->is_array()) {
        report(error, QStringLiteral("bands must be a list of minWpm and marks"));
        return std::nullopt;
    }
    for (const ordered_json& b : *bands) {
        if (!b.is_object()) {
            report(error, QStringLiteral("bands must be a list of minWpm and marks"));
            return std::nullopt;
        }
        const auto minWpm = requiredNumber(b, "minWpm", error);
        const auto marks = requiredNumber(b, "marks", error);
        if (!minWpm || !marks)
            return std::nullopt;
        m.bands.push_back({*minWpm, *marks});
    }
    // The sort is stable, so bands with equal minWpm keep their file order, and speedBandMarks
    // then picks the first of them.
    std::stable_sort(m.bands.begin(), m.bands.end(),
                     [](const SpeedBand& a, const SpeedBand& b) { return a.minWpm < b.minWpm; });
    return m;
}

} // namespace lekhora::typing
