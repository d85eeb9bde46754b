/*
 * Turns raw feed bytes into a NormalisedFeed in two stages: parseFeedJson enforces the byte and
 * nesting limits, then normaliseFeed walks the object, keeping usable rules, the notice and each
 * valid test and dropping everything else without error. The helpers member and text make a
 * missing member and a member of the wrong kind look the same, as absent. normalisedFeedToJson
 * writes the result back out in its own shape.
 */
#include "feed/feeddocument.h"
#include "storage/jsonreader.h"

namespace lekhora::feed {

using nlohmann::ordered_json;
using owntests::TestRecord;

namespace {

// The pointer points into `object` and stays valid only while that object lives unchanged.
const ordered_json* member(const ordered_json& object, const char* name)
{
    const auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

std::optional<QString> text(const ordered_json* value)
{
    // A null pointer (missing member) and a non-string value both give nothing, so callers need no
    // separate presence check.
    if (!value || !value->is_string())
        return std::nullopt;
    return QString::fromStdString(value->get<std::string>());
}

bool hasNonBlank(const QString& s)
{
    // isSpace covers Unicode white space, so a passage of only spaces, tabs or line breaks counts
    // as blank.
    for (const QChar c : s)
        if (!c.isSpace())
            return true;
    return false;
}

} // namespace

std::optional<ordered_json> parseFeedJson(const QByteArray& bytes)
{
    // The size check comes first, so an oversized body is refused without being parsed.
    if (bytes.size() > kMaxFeedBytes)
        return std::nullopt;
    return storage::readJsonText(bytes, kMaxFeedNesting);
}

std::optional<TestRecord> testRecordFromFeed(const ordered_json& test)
{
    if (!test.is_object())
        return std::nullopt;
    const std::optional<QString> id = text(member(test, "id"));
    const std::optional<QString> title = text(member(test, "title"));
    const std::optional<QString> language = text(member(test, "language"));
    const std::optional<QString> passage = text(member(test, "passage"));
    if (!id || !title || !language || !passage)
        return std::nullopt;
    // Compared exactly, with no case folding or trimming.
    if (*language != owntests::kEnglish && *language != owntests::kHindi)
        return std::nullopt;
    // QString::size counts UTF-16 code units, so the passage limit is measured in those.
    if (!hasNonBlank(*passage) || passage->size() > owntests::kMaxPassageCharacters)
        return std::nullopt;

    TestRecord r;
    r.id = *id;
    r.title = *title;
    r.language = *language;
    r.passage = *passage;
    // Optional members fall back instead of rejecting the test: any mode other than the practice
    // or steno value, a missing one included, becomes exam mode.
    const QString mode = text(member(test, "mode")).value_or(QString());
    r.mode = mode == owntests::kModePractice || mode == owntests::kModeSteno ? mode : owntests::kModeExam;
    r.board = text(member(test, "board"));
    r.durationSeconds = owntests::durationFromJson(member(test, "durationSeconds"));
    r.wpm = owntests::speedFromJson(member(test, "wpm"));
    r.accuracy = owntests::accuracyFromJson(member(test, "accuracy"));
    const QString backspace = text(member(test, "backspace")).value_or(QString());
    // Anything but exactly "word" or "disabled", including a missing or non-text value, becomes
    // "full".
    r.backspace = backspace == QLatin1String("word") || backspace == QLatin1String("disabled") ? backspace
                                                                                                : QStringLiteral("full");
    // A missing encoding is an empty optional, which compares unequal, so it becomes Unicode.
    r.encoding = text(member(test, "encoding")) == owntests::kEncodingKrutiDev ? owntests::kEncodingKrutiDev
                                                                              : owntests::kEncodingUnicode;
    const ordered_json* audio = member(test, "hasAudio");
    // Only a JSON true sets the flag; the text "true" or the number 1 leave it false.
    r.hasAudio = audio && audio->is_boolean() && audio->get<bool>();
    return r;
}

std::optional<NormalisedFeed> normaliseFeed(const ordered_json& document)
{
    // An array is a valid but empty feed, so accepting one still replaces whatever feed was held.
    if (document.is_array())
        return NormalisedFeed{};
    if (!document.is_object())
        return std::nullopt;

    NormalisedFeed feed;
    if (const ordered_json* rules = member(document, "rules"); rules && rules->is_object()) {
        for (const auto& [key, rule] : rules->items()) {
            const ordered_json* visible = rule.is_object() ? member(rule, "visible") : nullptr;
            // Only an explicit boolean false switches a key off: {"visible": 0}, {"visible":
            // "false"}, a missing `visible` or a rule that is not an object all stay visible, and
            // the key is still recorded in `rules`.
            const bool off = visible && visible->is_boolean() && !visible->get<bool>();
            const QString ruleKey = QString::fromStdString(key);
            feed.rules.emplace_back(ruleKey, !off);
            if (off)
                feed.switchedOff.insert(ruleKey);
        }
    }
    if (const ordered_json* settings = member(document, "settings"); settings && settings->is_object())
        feed.notice = text(member(*settings, "notice")).value_or(QString());
    // A failing entry is dropped on its own; the remaining tests keep their document order.
    if (const ordered_json* tests = member(document, "tests"); tests && tests->is_array())
        for (const ordered_json& entry : *tests)
            if (std::optional<TestRecord> record = testRecordFromFeed(entry))
                feed.tests.push_back(std::move(*record));
    return feed;
}

std::optional<NormalisedFeed> normaliseFeed(const QByteArray& bytes)
{
    const std::optional<ordered_json> document = parseFeedJson(bytes);
    if (!document)
        return std::nullopt;
    return normaliseFeed(*document);
}

ordered_json normalisedFeedToJson(const NormalisedFeed& feed)
{
    // The output differs from the input shape: rules become plain booleans and the notice sits at
    // top level rather than under `settings`.
    ordered_json rules = ordered_json::object();
    for (const auto& [key, visible] : feed.rules)
        rules[key.toStdString()] = visible;
    ordered_json tests = ordered_json::array();
    for (const TestRecord& t : feed.tests)
        tests.push_back(owntests::testRecordToJson(t));
    ordered_json out = ordered_json::object();
    out["rules"] = std::move(rules);
    out["notice"] = feed.notice.toStdString();
    out["tests"] = std::move(tests);
    return out;
}

} // namespace lekhora::feed
