/*
 * Converts a Test record to and from its JSON object and holds the range checks its numeric fields
 * pass through. Reading goes through small helpers: member looks a field up only inside objects,
 * textMember gives an empty text for anything that is not a string, and numberOrNumericText
 * accepts a number or a numeric text read in the C locale. Each number then passes its sanitised
 * check, so bad input falls back to the defaults instead of refusing the record.
 */
#include "owntests/testrecord.h"

#include "storage/jsonvalue.h"

#include <QLocale>

#include <cmath>

namespace lekhora::owntests {

using nlohmann::ordered_json;

namespace {

// A JSON number, or a text holding one (surrounding white space allowed); nothing otherwise.
std::optional<double> numberOrNumericText(const ordered_json* value)
{
    if (!value)
        return std::nullopt;
    if (value->is_number())
        return value->get<double>();
    if (value->is_string()) {
        const QString text = QString::fromStdString(value->get<std::string>()).trimmed();
        if (text.isEmpty())
            return 0.0;  // an empty text reads as zero, which falls back like a missing value
        bool ok = false;
        // The C locale makes "12.5" read the same whatever the system's locale is.
        const double number = QLocale::c().toDouble(text, &ok);
        if (ok)
            return number;
    }
    // Booleans, arrays, objects, null and text that is not a number all give nothing.
    return std::nullopt;
}

// Gives nullptr when the value is not an object or lacks the field, so callers can pass any JSON
// without checking its type first.
const ordered_json* member(const ordered_json& object, const char* name)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

QString textMember(const ordered_json& object, const char* name)
{
    const ordered_json* v = member(object, name);
    return v && v->is_string() ? QString::fromStdString(v->get<std::string>()) : QString();
}

ordered_json optionalNumber(const std::optional<double>& value)
{
    // A none is written as JSON null, which numberOrNumericText reads back as nothing, so the
    // round trip keeps it none.
    return value ? storage::jsonNumber(*value) : ordered_json(nullptr);
}

} // namespace

int sanitisedDuration(double seconds)
{
    if (!std::isfinite(seconds))
        return kDefaultDurationSeconds;
    // Rounds half up to whole seconds: 59.5 gives 60, while 0.4 gives 0, which is below 1 and so
    // falls back to 600.
    const double whole = std::floor(seconds + 0.5);
    if (whole < 1 || whole > kMaxDurationSeconds)
        return kDefaultDurationSeconds;
    return int(whole);
}

std::optional<double> sanitisedSpeed(double wpm)
{
    // Zero is refused here, unlike accuracy, where 0 percent is allowed.
    if (!std::isfinite(wpm) || wpm <= 0 || wpm > kMaxSpeedWpm)
        return std::nullopt;
    return wpm;
}

std::optional<double> sanitisedAccuracy(double percent)
{
    if (!std::isfinite(percent) || percent < 0 || percent > 100)
        return std::nullopt;
    return percent;
}

int durationFromJson(const ordered_json* value)
{
    const std::optional<double> n = numberOrNumericText(value);
    // A missing or non-numeric value becomes 0, which sanitisedDuration turns into the default; so
    // both "abc" and an absent field give 600 seconds.
    return sanitisedDuration(n.value_or(0));
}

std::optional<double> speedFromJson(const ordered_json* value)
{
    const std::optional<double> n = numberOrNumericText(value);
    // An empty text reads as 0.0, which sanitisedSpeed refuses, so "" gives no speed.
    return n ? sanitisedSpeed(*n) : std::nullopt;
}

std::optional<double> accuracyFromJson(const ordered_json* value)
{
    const std::optional<double> n = numberOrNumericText(value);
    return n ? sanitisedAccuracy(*n) : std::nullopt;
}

std::optional<TestRecord> testRecordFromStoredJson(const ordered_json& value)
{
    const ordered_json* id = member(value, "id");
    const ordered_json* passage = member(value, "passage");
    // Only id and passage are required; every other field below falls back rather than refusing
    // the record.
    if (!id || !id->is_string() || !passage || !passage->is_string())
        return std::nullopt;

    TestRecord r;
    r.id = QString::fromStdString(id->get<std::string>());
    r.passage = QString::fromStdString(passage->get<std::string>());
    r.title = textMember(value, "title");
    // Anything other than exactly the Hindi name, including a missing field, becomes English.
    r.language = textMember(value, "language") == kHindi ? kHindi : kEnglish;
    const QString mode = textMember(value, "mode");
    r.mode = mode == kModePractice || mode == kModeSteno ? mode : kModeExam;
    // A board that is not a string leaves the record's board as none.
    if (const ordered_json* board = member(value, "board"); board && board->is_string())
        r.board = QString::fromStdString(board->get<std::string>());
    r.durationSeconds = durationFromJson(member(value, "durationSeconds"));
    r.wpm = speedFromJson(member(value, "wpm"));
    r.accuracy = accuracyFromJson(member(value, "accuracy"));
    const QString backspace = textMember(value, "backspace");
    r.backspace = backspace == QLatin1String("word") || backspace == QLatin1String("disabled") ? backspace
                                                                                                : QStringLiteral("full");
    r.encoding = textMember(value, "encoding") == kEncodingKrutiDev ? kEncodingKrutiDev : kEncodingUnicode;
    const ordered_json* audio = member(value, "hasAudio");
    // Only a JSON true counts: the text "true" or the number 1 give false.
    r.hasAudio = audio && audio->is_boolean() && audio->get<bool>();
    return r;
}

ordered_json testRecordToJson(const TestRecord& r)
{
    ordered_json out = ordered_json::object();
    out["id"] = r.id.toStdString();
    out["title"] = r.title.toStdString();
    out["language"] = r.language.toStdString();
    out["mode"] = r.mode.toStdString();
    out["board"] = r.board ? ordered_json(r.board->toStdString()) : ordered_json(nullptr);
    out["durationSeconds"] = r.durationSeconds;
    out["wpm"] = optionalNumber(r.wpm);
    out["accuracy"] = optionalNumber(r.accuracy);
    out["backspace"] = r.backspace.toStdString();
    out["encoding"] = r.encoding.toStdString();
    out["passage"] = r.passage.toStdString();
    out["hasAudio"] = r.hasAudio;
    return out;
}

} // namespace lekhora::owntests
