/*
 * Maps accuracy methods to their JSON names and user-facing formulas, settles which method a
 * profile uses, builds a ScoringProfile from a pass speed and a board's settings, and converts
 * profiles and board settings to and from JSON. Writing always puts the fixed fields and adds an
 * optional field only when it is set. Reading goes through a lenient Reader that treats missing or
 * null members as absent, skips ill-typed ones, and records only the first problem in the caller's
 * error string, so a partly bad object still yields a usable profile.
 */
#include "typing/scoringprofile.h"

#include "typing/jsonnumber.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace lekhora::typing {

using nlohmann::ordered_json;

// The names double as the JSON spellings read back by accuracyMethodFromName; a value outside the
// enum falls through to "characters".
QString accuracyMethodName(AccuracyMethod method)
{
    switch (method) {
    case AccuracyMethod::Characters: return QStringLiteral("characters");
    case AccuracyMethod::SpeedRatio: return QStringLiteral("speedRatio");
    case AccuracyMethod::ErrorPercent: return QStringLiteral("errorPercent");
    case AccuracyMethod::CorrectWords: return QStringLiteral("correctWords");
    }
    return QStringLiteral("characters");
}

// Exact, case-sensitive match against each method's name; any other text gives nothing, which the
// Reader reports as a problem.
std::optional<AccuracyMethod> accuracyMethodFromName(const QString& name)
{
    for (AccuracyMethod m : {AccuracyMethod::Characters, AccuracyMethod::SpeedRatio,
                             AccuracyMethod::ErrorPercent, AccuracyMethod::CorrectWords})
        if (accuracyMethodName(m) == name)
            return m;
    return std::nullopt;
}

// The formula text for each method; a value outside the enum gives an empty string.
QString accuracyMethodDescription(AccuracyMethod method)
{
    switch (method) {
    case AccuracyMethod::Characters:
        return QStringLiteral("Accuracy = correct keystrokes ÷ keystrokes typed × 100");
    case AccuracyMethod::SpeedRatio:
        return QStringLiteral("Accuracy = Net Speed ÷ Gross Speed × 100");
    case AccuracyMethod::ErrorPercent:
        return QStringLiteral("Accuracy = 100 − Error %, Error % = (full mistakes + half mistakes ÷ 2) ÷ "
                              "words typed × 100");
    case AccuracyMethod::CorrectWords:
        return QStringLiteral("Accuracy = correct words ÷ words typed × 100");
    }
    return {};
}

ScoringProfile defaultScoringProfile() { return ScoringProfile{}; }

// An explicit method wins; without one the accuracyFromSpeedRatio flag picks SpeedRatio when true,
// and Characters otherwise, including when the flag is unset.
AccuracyMethod accuracyMethodOf(const ScoringProfile& profile)
{
    if (profile.accuracyMethod)
        return *profile.accuracyMethod;
    return profile.accuracyFromSpeedRatio.value_or(false) ? AccuracyMethod::SpeedRatio
                                                          : AccuracyMethod::Characters;
}

// Unset board values fall back to penalties 1 and 0.5 and 90% accuracy; the maximum minor-spelling
// distance is fixed at 1, and the per-category error switches are not taken from the board, so
// they keep ScoringProfile's own defaults.
ScoringProfile buildScoringProfile(double passSpeed, const BoardScoringSettings& board)
{
    ScoringProfile p;
    p.fullErrorPenalty = board.fullErrorPenalty.value_or(1);
    p.halfErrorPenalty = board.halfErrorPenalty.value_or(0.5);
    p.minorSpellingMaxDistance = 1;
    p.passNetWpm = passSpeed;
    p.passAccuracy = board.accuracy.value_or(90);
    p.errorRelaxationPercent = board.errorRelaxationPercent;
    p.errorGraceCount = board.errorGraceCount;
    p.minorSpellingIsFullMistake = board.minorSpellingIsFullMistake;
    p.capMistakeUnitsPerWord = board.capMistakeUnitsPerWord;
    p.accuracyMethod = board.accuracyMethod;
    p.accuracyFromSpeedRatio = board.accuracyFromSpeedRatio;
    p.accuracyNote = board.accuracyNote;
    p.minimumStrokesFromPassSpeed = board.minimumStrokesFromPassSpeed;
    return p;
}

namespace {

// Unset values write nothing. Doubles go through jsonNumber, strings are written as UTF-8, methods
// by their names, and other types as they are.
template <typename T>
void putOptional(ordered_json& out, const char* name, const std::optional<T>& value)
{
    if (!value)
        return;
    if constexpr (std::is_same_v<T, double>)
        out[name] = jsonNumber(*value);
    else if constexpr (std::is_same_v<T, QString>)
        out[name] = value->toStdString();
    else if constexpr (std::is_same_v<T, AccuracyMethod>)
        out[name] = accuracyMethodName(*value).toStdString();
    else
        out[name] = *value;
}

// Lenient member reader: a member that is present but unusable is skipped and reported once.
class Reader {
public:
    // Holds a reference to the JSON, which must outlive the Reader; the error pointer may be null,
    // and then problems are dropped.
    Reader(const ordered_json& json, QString* error) : json_(json), error_(error) {}

    // A null member counts as absent, so "x": null behaves like leaving x out and reports no
    // problem; a non-object yields nothing for every name.
    const ordered_json* member(const char* name) const
    {
        if (!json_.is_object())
            return nullptr;
        auto it = json_.find(name);
        if (it == json_.end() || it->is_null())
            return nullptr;
        return &*it;
    }

    // Integers and floating numbers are both accepted; non-finite values, negatives (unless
    // allowNegative) and non-numbers are reported and read as unset.
    std::optional<double> number(const char* name, bool allowNegative = false)
    {
        const ordered_json* v = member(name);
        if (!v)
            return std::nullopt;
        if (v->is_number()) {
            const double d = v->get<double>();
            if (std::isfinite(d) && (allowNegative || d >= 0))
                return d;
        }
        problem(name, "a number of at least 0");
        return std::nullopt;
    }

    std::optional<bool> boolean(const char* name)
    {
        const ordered_json* v = member(name);
        if (!v)
            return std::nullopt;
        if (v->is_boolean())
            return v->get<bool>();
        problem(name, "true or false");
        return std::nullopt;
    }

    std::optional<QString> text(const char* name)
    {
        const ordered_json* v = member(name);
        if (!v)
            return std::nullopt;
        if (v->is_string())
            return QString::fromStdString(v->get<std::string>());
        problem(name, "a text");
        return std::nullopt;
    }

    // A string that names no method is reported the same way as a non-string.
    std::optional<AccuracyMethod> method(const char* name)
    {
        const ordered_json* v = member(name);
        if (!v)
            return std::nullopt;
        if (v->is_string())
            if (auto m = accuracyMethodFromName(QString::fromStdString(v->get<std::string>())))
                return m;
        problem(name, "one of characters, speedRatio, errorPercent, correctWords");
        return std::nullopt;
    }

private:
    // Only the first problem is kept, and an error string that already holds text is left
    // untouched, so the caller's earlier message wins.
    void problem(const char* name, const char* expected)
    {
        if (error_ && error_->isEmpty())
            *error_ = QStringLiteral("%1 must be %2").arg(QLatin1String(name), QLatin1String(expected));
    }

    const ordered_json& json_;
    QString* error_;
};

} // namespace

// Starting from an explicit object means the output is {} rather than null even before any key is
// added.
ordered_json scoringProfileToJson(const ScoringProfile& p)
{
    ordered_json out = ordered_json::object();
    out["fullErrorPenalty"] = jsonNumber(p.fullErrorPenalty);
    out["halfErrorPenalty"] = jsonNumber(p.halfErrorPenalty);
    out["minorSpellingMaxDistance"] = p.minorSpellingMaxDistance;
    out["passNetWpm"] = jsonNumber(p.passNetWpm);
    out["passAccuracy"] = jsonNumber(p.passAccuracy);
    putOptional(out, "errorRelaxationPercent", p.errorRelaxationPercent);
    putOptional(out, "errorGraceCount", p.errorGraceCount);
    putOptional(out, "minorSpellingIsFullMistake", p.minorSpellingIsFullMistake);
    putOptional(out, "capMistakeUnitsPerWord", p.capMistakeUnitsPerWord);
    putOptional(out, "accuracyMethod", p.accuracyMethod);
    putOptional(out, "accuracyFromSpeedRatio", p.accuracyFromSpeedRatio);
    putOptional(out, "accuracyNote", p.accuracyNote);
    putOptional(out, "minimumStrokesFromPassSpeed", p.minimumStrokesFromPassSpeed);
    putOptional(out, "capitalizationErrors", p.capitalizationErrors);
    putOptional(out, "matraErrors", p.matraErrors);
    putOptional(out, "halantErrors", p.halantErrors);
    putOptional(out, "genderErrors", p.genderErrors);
    putOptional(out, "vachanErrors", p.vachanErrors);
    putOptional(out, "punctuationErrors", p.punctuationErrors);
    putOptional(out, "spacingErrors", p.spacingErrors);
    putOptional(out, "minorSpellingErrors", p.minorSpellingErrors);
    return out;
}

// A non-object gives the default profile and an error; inside an object each fixed field keeps its
// default when the member is absent or unusable.
ScoringProfile scoringProfileFromJson(const ordered_json& json, QString* error)
{
    ScoringProfile p;
    if (!json.is_object()) {
        if (error && error->isEmpty())
            *error = QStringLiteral("a scoring profile must be a JSON object");
        return p;
    }
    Reader r(json, error);
    p.fullErrorPenalty = r.number("fullErrorPenalty").value_or(p.fullErrorPenalty);
    p.halfErrorPenalty = r.number("halfErrorPenalty").value_or(p.halfErrorPenalty);
    // Capped at 1e6 before the int conversion so a huge number cannot overflow; the fraction is
    // dropped, so 2.7 reads as 2.
    if (auto d = r.number("minorSpellingMaxDistance"))
        p.minorSpellingMaxDistance = int(std::min(*d, 1.0e6));
    p.passNetWpm = r.number("passNetWpm").value_or(p.passNetWpm);
    p.passAccuracy = r.number("passAccuracy").value_or(p.passAccuracy);
    // From here on an absent or unusable member leaves the field unset, whatever default
    // ScoringProfile gives it.
    p.errorRelaxationPercent = r.number("errorRelaxationPercent");
    p.errorGraceCount = r.number("errorGraceCount");
    p.minorSpellingIsFullMistake = r.boolean("minorSpellingIsFullMistake");
    p.capMistakeUnitsPerWord = r.boolean("capMistakeUnitsPerWord");
    p.accuracyMethod = r.method("accuracyMethod");
    p.accuracyFromSpeedRatio = r.boolean("accuracyFromSpeedRatio");
    p.accuracyNote = r.text("accuracyNote");
    p.minimumStrokesFromPassSpeed = r.boolean("minimumStrokesFromPassSpeed");
    p.capitalizationErrors = r.boolean("capitalizationErrors");
    p.matraErrors = r.boolean("matraErrors");
    p.halantErrors = r.boolean("halantErrors");
    p.genderErrors = r.boolean("genderErrors");
    p.vachanErrors = r.boolean("vachanErrors");
    p.punctuationErrors = r.boolean("punctuationErrors");
    p.spacingErrors = r.boolean("spacingErrors");
    p.minorSpellingErrors = r.boolean("minorSpellingErrors");
    return p;
}

// There is no object check here: for a non-object JSON every member reads as absent, so all
// settings stay unset and no error is written.
BoardScoringSettings boardScoringSettingsFromJson(const ordered_json& json, QString* error)
{
    BoardScoringSettings b;
    Reader r(json, error);
    b.accuracy = r.number("accuracy");
    b.fullErrorPenalty = r.number("fullErrorPenalty");
    b.halfErrorPenalty = r.number("halfErrorPenalty");
    b.errorRelaxationPercent = r.number("errorRelaxationPercent");
    b.errorGraceCount = r.number("errorGraceCount");
    b.minorSpellingIsFullMistake = r.boolean("minorSpellingIsFullMistake");
    b.capMistakeUnitsPerWord = r.boolean("capMistakeUnitsPerWord");
    b.accuracyFromSpeedRatio = r.boolean("accuracyFromSpeedRatio");
    b.accuracyMethod = r.method("accuracyMethod");
    b.accuracyNote = r.text("accuracyNote");
    b.minimumStrokesFromPassSpeed = r.boolean("minimumStrokesFromPassSpeed");
    return b;
}

} // namespace lekhora::typing
