/*
 * Turns a paper's working matter into a schema "2" structured document. workingMatterToDocument
 * returns a value that is already schema "2" with a blocks array unchanged. Otherwise it converts
 * each entry of "paragraphs" with convertParagraph into a table, list-item or paragraph block,
 * building runs with convertRun or plainRun. One non-object entry fails the whole conversion.
 * workingMatterToDocumentWithDefaults falls back to emptyDocument on failure and passes every run
 * through completeRunMembers, which adds plainRun's members and further formatting members only
 * where they are missing.
 */
#include "efficiency/word/workingmatter.h"

#include "efficiency/word/documentformat.h"

namespace lekhora::word {

using efficiency::jsonString;
using efficiency::numberOf;
using efficiency::numberText;

namespace {

// A fixed savedAt, so converted and empty documents do not depend on the clock.
const char* const kEpoch = "1970-01-01T00:00:00.000Z";

Json nullPageLayout()
{
    // Each member named by requiredPageLayoutMembers is present, and null.
    Json layout = Json::object();
    for (const QString& m : requiredPageLayoutMembers())
        layout[m.toStdString()] = nullptr;
    return layout;
}

// Only a JSON true counts; 1 or "true" give false.
bool flag(const Json& object, const char* member)
{
    const auto it = object.find(member);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

// Returns a copy; an absent member gives null.
Json memberOrNull(const Json& object, const char* member)
{
    const auto it = object.find(member);
    return it == object.end() ? Json(nullptr) : *it;
}

// Its member set is also the required set that completeRunMembers checks runs against.
Json plainRun(const QString& text)
{
    Json run = Json::object();
    run["text"] = text.toStdString();
    for (const char* m : {"bold", "italic", "underline", "strike", "superscript", "subscript"})
        run[m] = false;
    for (const char* m : {"fontFamily", "fontSize", "color", "highlight"})
        run[m] = nullptr;
    run["doubleStrike"] = false;
    for (const char* m : {"href", "bookmark", "field"})
        run[m] = nullptr;
    return run;
}

// Only text, bold, italic, underline, strike and the four font members come from the source, the
// font members copied with whatever type they have. Superscript, subscript, double strike and the
// link members are reset. Missing or non-string text becomes "".
Json convertRun(const Json& source)
{
    Json run = Json::object();
    const auto text = source.find("text");
    run["text"] = text != source.end() && text->is_string() ? *text : Json("");
    for (const char* m : {"bold", "italic", "underline", "strike"})
        run[m] = flag(source, m);
    run["superscript"] = false;
    run["subscript"] = false;
    for (const char* m : {"fontFamily", "fontSize", "color", "highlight"})
        run[m] = memberOrNull(source, m);
    run["doubleStrike"] = false;
    for (const char* m : {"href", "bookmark", "field"})
        run[m] = nullptr;
    return run;
}

// Strings as they are, numbers through numberText, booleans as "true" or "false"; null, objects
// and arrays give "".
QString cellText(const Json& cell)
{
    if (cell.is_string())
        return jsonString(cell);
    if (const auto n = numberOf(cell))
        return numberText(*n);
    if (cell.is_boolean())
        return cell.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

// A number is tried first, then a non-empty string taken as it is. A leftIndent of 0.5 gives "0.5"
// and then "0.5in"; "" falls back to "0in".
QString numberOr(const Json& object, const char* member, const QString& fallback)
{
    const auto it = object.find(member);
    if (it == object.end())
        return fallback;
    if (const auto n = numberOf(*it))
        return numberText(*n);
    if (it->is_string() && !it->get_ref<const std::string&>().empty())
        return jsonString(*it);
    return fallback;
}

std::optional<Json> convertParagraph(const Json& p, size_t index)
{
    if (!p.is_object())
        return std::nullopt;
    const QString type = jsonString(memberOrNull(p, "type"));
    Json block = Json::object();
    // Ids follow the entry's position in the source list: the third paragraph becomes "block-2".
    block["id"] = "block-" + std::to_string(index);

    if (type == QLatin1String("table")) {
        block["type"] = "table";
        block["alignment"] = "left";
        const Json sourceRows = memberOrNull(p, "rows");
        Json rows = Json::array();
        QStringList texts;
        if (sourceRows.is_array()) {
            // The width is the longest row's, and shorter rows are padded with "". For rows
            // [["a","b"],["c"]] the width is 2, the second row becomes ["c",""] and the run text
            // is "a b c ". A non-array row becomes a row of empty cells.
            size_t width = 0;
            for (const Json& r : sourceRows)
                if (r.is_array())
                    width = std::max(width, r.size());
            for (const Json& r : sourceRows) {
                Json row = Json::array();
                for (size_t c = 0; c < width; ++c) {
                    const QString t = r.is_array() && c < r.size() ? cellText(r[c]) : QString();
                    row.push_back(t.toStdString());
                    texts += t;
                }
                rows.push_back(std::move(row));
            }
        }
        block["runs"] = Json::array({plainRun(texts.join(QLatin1Char(' ')))});
        Json attrs = Json::object();
        attrs["rows"] = std::move(rows);
        block["attrs"] = std::move(attrs);
        return block;
    }

    const bool listItem = type == QLatin1String("list-item");
    block["type"] = listItem ? "list-item" : "paragraph";
    const QString alignment = jsonString(memberOrNull(p, "alignment"));
    // An unknown or missing alignment becomes "left".
    block["alignment"] = alignments().contains(alignment) ? alignment.toStdString() : std::string("left");
    Json runs = Json::array();
    const Json sourceRuns = memberOrNull(p, "runs");
    if (sourceRuns.is_array())
        for (const Json& r : sourceRuns)
            runs.push_back(convertRun(r.is_object() ? r : Json::object()));
    // A block with no runs gets one empty run, so runs is never empty.
    if (runs.empty())
        runs.push_back(plainRun(QString()));
    block["runs"] = std::move(runs);

    Json attrs = Json::object();
    if (listItem) {
        // List items get only the bullet style; the source's indents and spacing are ignored.
        attrs["listStyle"] = "bullet";
    } else {
        // Indents are written in inches and spacing before and after in points; line spacing has
        // no unit. Defaults are 0, and 1 for line spacing.
        attrs["marginLeft"] = QString(numberOr(p, "leftIndent", QStringLiteral("0")) + QStringLiteral("in")).toStdString();
        attrs["marginRight"] = QString(numberOr(p, "rightIndent", QStringLiteral("0")) + QStringLiteral("in")).toStdString();
        attrs["lineHeight"] = numberOr(p, "lineSpacing", QStringLiteral("1")).toStdString();
        attrs["marginTop"] = QString(numberOr(p, "spaceBefore", QStringLiteral("0")) + QStringLiteral("pt")).toStdString();
        attrs["marginBottom"] = QString(numberOr(p, "spaceAfter", QStringLiteral("0")) + QStringLiteral("pt")).toStdString();
        attrs["lineNumbers"] = false;
        attrs["dropCap"] = false;
    }
    block["attrs"] = std::move(attrs);
    return block;
}

bool isSchema2(const Json& value)
{
    const auto v = value.find("schemaVersion");
    // Only the string "2" counts; the number 2 does not.
    return v != value.end() && v->is_string() && v->get_ref<const std::string&>() == "2";
}

} // namespace

Json defaultRun()
{
    Json run = plainRun(QString());
    completeRunMembers(run);
    return run;
}

void completeRunMembers(Json& run)
{
    // Anything that is not an object is left unchanged.
    if (!run.is_object())
        return;
    const Json required = plainRun(QString());
    // Existing members are kept whatever their type; only absent keys are added.
    for (auto it = required.begin(); it != required.end(); ++it)
        if (!run.contains(it.key()))
            run[it.key()] = it.value();
    const std::pair<const char*, Json> extras[] = {
        {"underlineStyle", nullptr}, {"underlineColor", nullptr}, {"underlineThickness", nullptr},
        {"underlineWordsOnly", false}, {"smallCaps", false},       {"allCaps", false},
        {"hidden", false},           {"charScale", 100},          {"charSpacing", 0},
        {"charPosition", 0},         {"kerningEnabled", false},   {"kerningMin", 0},
        {"outline", false},          {"emboss", false}};
    for (const auto& [name, value] : extras)
        if (!run.contains(name))
            run[name] = value;
}

Json emptyDocument()
{
    Json doc = Json::object();
    doc["schemaVersion"] = "2";
    doc["blocks"] = Json::array();
    doc["pageLayout"] = Json::object();
    doc["operations"] = Json::array();
    doc["savedAt"] = kEpoch;
    return doc;
}

ConversionResult workingMatterToDocument(const Json& value)
{
    ConversionResult result;
    if (!value.is_object()) {
        result.error = QString::fromLatin1(kConversionFailed);
        return result;
    }
    if (isSchema2(value) && value.contains("blocks") && value["blocks"].is_array()) {
        // A schema "2" input is returned as it is: its blocks are neither checked nor completed.
        result.document = value;
        return result;
    }
    const auto paragraphs = value.find("paragraphs");
    if (paragraphs == value.end() || !paragraphs->is_array()) {
        result.error = QString::fromLatin1(kConversionFailed);
        return result;
    }
    Json blocks = Json::array();
    size_t i = 0;
    // One non-object paragraph fails the conversion, and the blocks built so far are discarded.
    for (const Json& p : *paragraphs) {
        auto block = convertParagraph(p, i++);
        if (!block) {
            result.error = QString::fromLatin1(kConversionFailed);
            return result;
        }
        blocks.push_back(std::move(*block));
    }
    Json doc = Json::object();
    doc["schemaVersion"] = "2";
    doc["blocks"] = std::move(blocks);
    // Converted documents get a page layout of null members, whereas emptyDocument has an empty
    // object.
    doc["pageLayout"] = nullPageLayout();
    doc["operations"] = Json::array();
    doc["savedAt"] = kEpoch;
    result.document = std::move(doc);
    return result;
}

Json workingMatterToDocumentWithDefaults(const Json& value)
{
    ConversionResult converted = workingMatterToDocument(value);
    // The conversion error is dropped: a failure simply yields the empty document.
    if (!converted.document)
        return emptyDocument();
    Json doc = std::move(*converted.document);
    // Non-object blocks are skipped. A block whose attrs is missing or not an object gets an empty
    // one, and each of its runs is completed.
    if (doc["blocks"].is_array())
        for (Json& block : doc["blocks"]) {
            if (!block.is_object())
                continue;
            if (!block.contains("attrs") || !block["attrs"].is_object())
                block["attrs"] = Json::object();
            if (block.contains("runs") && block["runs"].is_array())
                for (Json& run : block["runs"])
                    completeRunMembers(run);
        }
    return doc;
}

} // namespace lekhora::word
