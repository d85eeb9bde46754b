/*
 * Normalises editor blocks, runs and page layouts into canonical forms, holds the editor's
 * in-memory content, and converts between stored documents and that content. canonicalBlock is the
 * hub: loading (contentFromDocument), measuring (measureBlock) and writing (writeSnapshot) all
 * pass blocks through it, and per-type helpers shape each block's attributes. EditorContent holds
 * blocks as shared pointers to const blocks, alongside a parallel vector of measured sizes.
 * setBlock, insertBlock and removeBlocks change both vectors together, so the totals such as
 * jsonLength stay in step with the blocks. Values that break a rule are dropped or replaced with
 * defaults; nothing here rejects a document.
 */
#include "efficiency/word/editorcontent.h"

#include "efficiency/word/headerfooterparts.h"

#include "efficiency/word/documentformat.h"
#include "efficiency/word/documentvalidation.h"
#include "efficiency/word/fontlist.h"
#include "efficiency/word/measurement.h"
#include "efficiency/word/workingmatter.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace lekhora::word {

using efficiency::jsonString;
using efficiency::numberOf;

namespace {

// At most this many runs are read from an incoming block, before joining and before the
// kMaxRunsPerBlock cut.
constexpr int kMaxPiecesPerBlock = 20000;
constexpr int kMaxAltText = 200;
constexpr int kMaxWatermark = 40;
// Layout strings longer than this are dropped whole by layoutValue, not shortened.
constexpr int kMaxLayoutValue = 100;

// Cuts a text to a number of UTF-16 units without leaving half of a surrogate pair.
QString cutText(const QString& text, int length)
{
    if (text.size() <= length)
        return text;
    // For example, cutting to 5 when unit 4 is a high surrogate keeps only 4 units, so the pair is
    // never split.
    if (length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

// "#a1b2c3" and "a1b2c3" both become "A1B2C3". "transparent" gives nothing when transparentIsNull
// is set; any other value is kept only if isColourValue accepts it, unchanged in case.
std::optional<QString> canonicalColour(const std::optional<QString>& value, bool transparentIsNull)
{
    if (!value)
        return std::nullopt;
    static const QRegularExpression hex(QStringLiteral("^#?([0-9A-Fa-f]{6})$"));
    const QRegularExpressionMatch m = hex.match(*value);
    if (m.hasMatch())
        return m.captured(1).toUpper();
    if (transparentIsNull && value->compare(QStringLiteral("transparent"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    if (isColourValue(*value))
        return *value;
    return std::nullopt;
}

// NaN and infinities are rejected, and both bounds are inclusive.
std::optional<double> inRange(const std::optional<double>& v, double low, double high)
{
    if (!v || !std::isfinite(*v) || *v < low || *v > high)
        return std::nullopt;
    return v;
}

std::optional<QString> fontName(const std::optional<QString>& family)
{
    if (!family)
        return std::nullopt;
    // Only the first family of a comma-separated list is used, with one pair of surrounding quotes
    // removed ("'My Font', serif" gives My Font), and it is kept only if it is a listed font.
    QString first = family->section(QLatin1Char(','), 0, 0).trimmed();
    if (first.size() >= 2 && (first.startsWith(QLatin1Char('"')) || first.startsWith(QLatin1Char('\''))))
        first = first.mid(1, first.size() - 2);
    if (isListedFont(first))
        return first;
    return std::nullopt;
}

const Json* member(const Json& o, const char* name)
{
    const auto it = o.find(name);
    return it == o.end() ? nullptr : &*it;
}

// Rows are capped at kMaxTableRows and cells at kMaxTableColumns, and each cell is converted with
// jsonString and cut to kMaxCellText. Every row keeps at least one cell, and an empty table gets
// one row holding one empty cell.
Json tableAttributes(const Json& attrs)
{
    Json out = Json::object();
    Json rows = Json::array();
    if (const Json* source = member(attrs, "rows"); source && source->is_array()) {
        for (const Json& row : *source) {
            if (int(rows.size()) >= kMaxTableRows)
                break;
            Json cells = Json::array();
            if (row.is_array())
                for (const Json& cell : row) {
                    if (int(cells.size()) >= kMaxTableColumns)
                        break;
                    cells.push_back(cutText(jsonString(cell), kMaxCellText).toStdString());
                }
            if (cells.empty())
                cells.push_back("");
            rows.push_back(std::move(cells));
        }
    }
    if (rows.empty())
        rows.push_back(Json::array({""}));
    out["rows"] = rows;
    if (const Json* layout = member(attrs, "tableLayout"); layout && layout->is_string()
        && tableLayouts().contains(jsonString(*layout)))
        out["tableLayout"] = *layout;
    // cellFormats is reshaped to match rows exactly; only objects and nulls survive. For example,
    // a 2x3 table with formats [[{…}]] gives [[{…},null,null],[null,null,null]].
    if (const Json* formats = member(attrs, "cellFormats"); formats && formats->is_array()) {
        Json shaped = Json::array();
        for (size_t r = 0; r < rows.size(); ++r) {
            Json row = Json::array();
            const Json* source = r < formats->size() && (*formats)[r].is_array() ? &(*formats)[r] : nullptr;
            for (size_t c = 0; c < rows[r].size(); ++c) {
                const Json* cell = source && c < source->size() ? &(*source)[c] : nullptr;
                row.push_back(cell && (cell->is_object() || cell->is_null()) ? *cell : Json(nullptr));
            }
            shaped.push_back(std::move(row));
        }
        out["cellFormats"] = std::move(shaped);
    }
    // Listed table settings are copied as they are whenever present and not null; they are not
    // checked here.
    for (const QString& key : tableSettingKeys()) {
        const std::string k = key.toStdString();
        if (const Json* v = member(attrs, k.c_str()); v && !v->is_null())
            out[k] = *v;
    }
    return out;
}

Json imageAttributes(const Json& attrs)
{
    Json out = Json::object();
    const Json* src = member(attrs, "src");
    out["src"] = src && src->is_string() ? *src : Json("");
    const Json* alt = member(attrs, "alt");
    const QString altText = alt && alt->is_string() ? jsonString(*alt) : QStringLiteral("Inserted picture");
    out["alt"] = cutText(altText, kMaxAltText).toStdString();
    // A missing or non-numeric side counts as 1, then it is rounded and clamped to 1..6000: 7000.4
    // gives 6000 and 0.4 rounds to 0 and is raised to 1.
    for (const char* side : {"width", "height"}) {
        const Json* v = member(attrs, side);
        const double n = v ? numberOf(*v).value_or(1) : 1;
        out[side] = int(std::clamp(std::round(std::isfinite(n) ? n : 1), 1.0, 6000.0));
    }
    const Json* local = member(attrs, "localAsset");
    out["localAsset"] = local && local->is_boolean() && local->get<bool>();
    return out;
}

Json breakAttributes(const QString& type, const Json& attrs)
{
    const Json* kind = member(attrs, "kind");
    QString value = kind && kind->is_string() ? jsonString(*kind) : QString();
    if (!breakKinds().contains(value))
        value = type == QLatin1String("section-break") ? QStringLiteral("section-next-page") : QStringLiteral("page");
    Json out = Json::object();
    out["kind"] = value.toStdString();
    return out;
}

Json paragraphAttributes(const QString& type, const Json& attrs)
{
    Json out = Json::object();
    // lineHeight, margin* and backgroundColor are normalised, hyphens survives only as "auto", and
    // every other listed key is kept only when it is a string.
    for (const QString& key : paragraphKeys()) {
        const std::string k = key.toStdString();
        const Json* v = member(attrs, k.c_str());
        if (!v || v->is_null())
            continue;
        if (key == QLatin1String("lineHeight")) {
            if (auto n = normaliseMeasurement(*v, MeasurementKind::LineHeight))
                out[k] = n->toStdString();
        } else if (key.startsWith(QLatin1String("margin"))) {
            if (auto n = normaliseMeasurement(*v, MeasurementKind::Length))
                out[k] = n->toStdString();
        } else if (key == QLatin1String("backgroundColor")) {
            const QString text = jsonString(*v);
            // A colour that rgbText cannot convert is still kept raw if it starts with "rgb(".
            if (auto rgb = rgbText(text))
                out[k] = rgb->toStdString();
            else if (text.startsWith(QLatin1String("rgb(")))
                out[k] = *v;
        } else if (key == QLatin1String("hyphens")) {
            if (jsonString(*v) == QLatin1String("auto"))
                out[k] = "auto";
        } else if (v->is_string()) {
            out[k] = *v;
        }
    }
    const bool paragraph = type == QLatin1String("paragraph");
    const bool listItem = type == QLatin1String("list-item");
    if (!paragraph && !listItem)
        return out;

    const Json* mode = member(attrs, "specialIndentMode");
    const QString modeText = mode ? jsonString(*mode) : QString();
    // Only these two modes are kept; the amount is kept only as a string and otherwise written as
    // null.
    if (modeText == QLatin1String("firstLine") || modeText == QLatin1String("hanging")) {
        out["specialIndentMode"] = modeText.toStdString();
        const Json* amount = member(attrs, "specialIndentAmount");
        out["specialIndentAmount"] = amount && amount->is_string() ? *amount : Json(nullptr);
    }
    if (paragraph) {
        const Json* numbers = member(attrs, "lineNumbers");
        // Paragraphs always carry an explicit lineNumbers boolean; list items never do.
        out["lineNumbers"] = numbers && numbers->is_boolean() && numbers->get<bool>();
    }
    const Json* dropCap = member(attrs, "dropCap");
    const bool hasDropCap = dropCap && dropCap->is_boolean() && dropCap->get<bool>();
    // dropCap is written for every paragraph (false when off), but for a list item only when it is
    // on; its size fields follow only when it is on.
    if (paragraph || hasDropCap)
        out["dropCap"] = hasDropCap;
    if (hasDropCap) {
        if (const Json* lines = member(attrs, "dropCapLines"); lines && lines->is_number())
            out["dropCapLines"] = *lines;
        if (const Json* distance = member(attrs, "dropCapDistance"); distance && distance->is_number())
            out["dropCapDistance"] = *distance;
        if (const Json* margin = member(attrs, "dropCapMargin"); margin && margin->is_boolean() && margin->get<bool>())
            out["dropCapMargin"] = true;
    }
    if (listItem) {
        const Json* style = member(attrs, "listStyle");
        QString styleText = style ? jsonString(*style) : QString();
        if (!listStyles().contains(styleText))
            styleText = QStringLiteral("bullet");
        out["listStyle"] = styleText.toStdString();
        // Multilevel styles get listLevel as a single digit 1-9, otherwise "1", so "10" becomes
        // "1".
        if (isMultilevelListStyle(styleText)) {
            const Json* level = member(attrs, "listLevel");
            const QString levelText = level ? jsonString(*level) : QString();
            static const QRegularExpression digit(QStringLiteral("^[1-9]$"));
            out["listLevel"] = digit.match(levelText).hasMatch() ? levelText.toStdString() : std::string("1");
        }
    }
    return out;
}

std::optional<QString> layoutValue(const std::optional<QString>& v, int max = kMaxLayoutValue)
{
    if (!v || v->size() > max)
        return std::nullopt;
    return v;
}

PageLayout canonicalLayout(const PageLayout& in)
{
    PageLayout p;
    // Padding must be a millimetre list, and the background must end up as six hex digits, so
    // named colours are dropped from it.
    p.padding = in.padding && isMillimetreList(*in.padding) ? in.padding : std::nullopt;
    p.maxWidth = layoutValue(in.maxWidth);
    p.aspectRatio = layoutValue(in.aspectRatio);
    p.columnCount = layoutValue(in.columnCount);
    if (auto c = canonicalColour(in.backgroundColor, true); c && c->size() == 6)
        p.backgroundColor = c;
    p.border = layoutValue(in.border);
    // Watermark style fields are filled, with defaults, only when there is watermark text;
    // otherwise all of them stay empty.
    if (in.watermark && !in.watermark->isEmpty()) {
        p.watermark = cutText(*in.watermark, kMaxWatermark);
        p.watermarkFont = layoutValue(in.watermarkFont, 60).value_or(QStringLiteral("Calibri"));
        p.watermarkSize = layoutValue(in.watermarkSize).value_or(QStringLiteral("auto"));
        p.watermarkColor = canonicalColour(in.watermarkColor, false).value_or(QStringLiteral("C0C0C0"));
        p.watermarkSemitransparent = layoutValue(in.watermarkSemitransparent).value_or(QStringLiteral("true"));
        p.watermarkLayout = layoutValue(in.watermarkLayout).value_or(QStringLiteral("diagonal"));
    }
    // A gutter is kept only within the length limit, and its position is anything but "top" turned
    // into "left".
    if (in.gutter && layoutValue(in.gutter)) {
        p.gutter = in.gutter;
        p.gutterPosition = in.gutterPosition == QStringLiteral("top") ? QStringLiteral("top") : QStringLiteral("left");
    }
    return p;
}

} // namespace

// --- content ------------------------------------------------------------------------------------

void EditorContent::setBlock(int i, Block block)
{
    // The block is measured before it is moved into the shared pointer. i must already be a valid
    // index; both vectors are written at the same index.
    sizes[size_t(i)] = measureBlock(block);
    blocks[size_t(i)] = std::make_shared<const Block>(std::move(block));
}

void EditorContent::insertBlock(int i, Block block)
{
    // i may range from 0 to the block count; inserting into both vectors keeps them aligned.
    sizes.insert(sizes.begin() + i, measureBlock(block));
    blocks.insert(blocks.begin() + i, std::make_shared<const Block>(std::move(block)));
}

void EditorContent::removeBlocks(int first, int count)
{
    blocks.erase(blocks.begin() + first, blocks.begin() + first + count);
    sizes.erase(sizes.begin() + first, sizes.begin() + first + count);
}

qint64 EditorContent::jsonLength() const
{
    // Envelope, page layout with every optional member, 256 long operation names, the time stamp.
    qint64 total = 2000 + operations.size() * 34;
    for (const BlockSize& s : sizes)
        total += s.jsonLength + 1;
    return total;
}

qint64 EditorContent::textLength() const
{
    qint64 total = 0;
    for (const BlockSize& s : sizes)
        total += s.textLength;
    return total;
}

int EditorContent::runCount() const
{
    int total = 0;
    for (const BlockSize& s : sizes)
        total += s.runs;
    return total;
}

bool EditorContent::sameAs(const EditorContent& other) const
{
    // Layouts are compared through their JSON form.
    if (blocks.size() != other.blocks.size() || operations != other.operations
        || pageLayoutToJson(pageLayout) != pageLayoutToJson(other.pageLayout))
        return false;
    for (size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i] != other.blocks[i] && blockToJson(*blocks[i]) != blockToJson(*other.blocks[i]))
            return false;
    return true;
}

BlockSize measureBlock(const Block& block)
{
    BlockSize s;
    // Measured with the fixed position 999 so the id's length does not depend on where the block
    // sits, and the size stays valid when blocks move.
    const Block canonical = canonicalBlock(block, 999);
    s.jsonLength = efficiency::utf16Length(efficiency::toJsonText(blockToJson(canonical)).toStdString());
    for (const Run& r : canonical.runs) {
        s.textLength += r.text.size();
        s.longestRun = std::max(s.longestRun, int(r.text.size()));
    }
    s.runs = int(canonical.runs.size());
    return s;
}

bool isTextBlock(const Block& block)
{
    // Every type not named here, unknown types included, counts as text.
    static const QStringList other{"table", "image", "page-break", "section-break"};
    return !other.contains(block.type);
}

QString blockText(const Block& block)
{
    if (block.type == QLatin1String("table")) {
        QStringList cells;
        if (const Json* rows = member(block.attrs, "rows"); rows && rows->is_array())
            for (const Json& row : *rows)
                if (row.is_array())
                    for (const Json& cell : row)
                        cells += jsonString(cell);
        // Cells of all rows are joined with single spaces, with no row marker: [["a","b"],["c"]]
        // gives "a b c".
        return cells.join(QLatin1Char(' '));
    }
    QString text;
    for (const Run& r : block.runs)
        text += r.text;
    return text;
}

// --- canonical forms ----------------------------------------------------------------------------

Run nullRun()
{
    Run r;
    // These four are cleared so the empty run carries none of them, whatever Run's defaults are.
    r.charScale.reset();
    r.charSpacing.reset();
    r.charPosition.reset();
    r.kerningMin.reset();
    return r;
}

Run canonicalRun(const Run& in)
{
    Run r = in;
    r.text = cutText(r.text, kMaxRunText);
    r.fontFamily = fontName(r.fontFamily);
    // Sizes from 1 to 1638 are rounded by roundFontSize; anything else, NaN included, is removed.
    if (r.fontSize && std::isfinite(*r.fontSize) && *r.fontSize >= 1 && *r.fontSize <= 1638)
        r.fontSize = roundFontSize(*r.fontSize);
    else
        r.fontSize.reset();
    r.color = canonicalColour(r.color, false);
    r.highlight = canonicalColour(r.highlight, true);
    // An unknown underline style becomes "single". A thickness outside 1..5 is dropped, and
    // "thick" with no thickness gets 3. With no underline, every underline field is cleared.
    if (r.underline) {
        if (!r.underlineStyle || !underlineStyles().contains(*r.underlineStyle))
            r.underlineStyle = QStringLiteral("single");
        if (*r.underlineStyle == QLatin1String("words-only"))
            r.underlineWordsOnly = true;
        if (r.underlineColor) {
            const auto c = canonicalColour(r.underlineColor, true);
            r.underlineColor = c && c->size() == 6 ? c : std::nullopt;
        }
        if (r.underlineThickness && (*r.underlineThickness < 1 || *r.underlineThickness > 5))
            r.underlineThickness.reset();
        if (!r.underlineThickness && *r.underlineStyle == QLatin1String("thick"))
            r.underlineThickness = 3;
    } else {
        r.underlineStyle.reset();
        r.underlineColor.reset();
        r.underlineThickness.reset();
        r.underlineWordsOnly = false;
    }
    // Double strike wins over strike, and superscript over subscript.
    if (r.doubleStrike)
        r.strike = false;
    if (r.superscript)
        r.subscript = false;
    r.charScale = inRange(r.charScale, 1, 600);
    r.charSpacing = inRange(r.charSpacing, -100, 100);
    r.charPosition = inRange(r.charPosition, -100, 100);
    r.kerningMin = inRange(r.kerningMin, 0, 72);
    // Links longer than 2048 units or not accepted by isSafeHyperlink are removed.
    if (r.href && (r.href->size() > 2048 || !isSafeHyperlink(*r.href)))
        r.href.reset();
    if (r.bookmark && !isBookmarkName(*r.bookmark))
        r.bookmark.reset();
    if (r.field && (r.field->size() > 30 || !isFieldCode(*r.field)))
        r.field.reset();
    return r;
}

std::vector<Run> joinedRuns(const std::vector<Run>& runs)
{
    std::vector<Run> out;
    for (const Run& r : runs) {
        if (r.text.isEmpty())
            continue;
        // Empty runs are dropped and neighbours with the same formatting merge while the joined
        // text stays within kMaxRunText, so "ab" and "cd" become "abcd".
        if (!out.empty() && out.back().sameFormatting(r) && out.back().text.size() + r.text.size() <= kMaxRunText)
            out.back().text += r.text;
        else
            out.push_back(r);
    }
    // When every run was empty, the first one is kept so its formatting survives; with no runs at
    // all, a null run is used.
    if (out.empty())
        out.push_back(runs.empty() ? nullRun() : runs.front());
    return out;
}

Block canonicalBlock(const Block& in, int position)
{
    Block b;
    // The id is always rebuilt from the position; the incoming id is ignored.
    b.id = QStringLiteral("block-") + QString::number(position);
    b.type = blockTypes(2).contains(in.type) ? in.type : QStringLiteral("paragraph");
    b.alignment = alignments().contains(in.alignment) ? in.alignment : QStringLiteral("left");
    const size_t pieces = std::min(in.runs.size(), size_t(kMaxPiecesPerBlock));
    std::vector<Run> runs;
    runs.reserve(pieces);
    for (size_t i = 0; i < pieces; ++i)
        runs.push_back(canonicalRun(in.runs[i]));
    // Table runs are not joined; a table only gets one null run when it has none.
    if (b.type == QLatin1String("table")) {
        if (runs.empty())
            runs.push_back(nullRun());
        b.runs = std::move(runs);
    } else {
        b.runs = joinedRuns(runs);
    }
    // The kMaxRunsPerBlock cut comes after joining, so merged runs count once.
    if (int(b.runs.size()) > kMaxRunsPerBlock)
        b.runs.resize(size_t(kMaxRunsPerBlock));

    // Non-object attributes are treated as an empty object, so each shaper sees an object.
    const Json attrs = in.attrs.is_object() ? in.attrs : Json::object();
    if (b.type == QLatin1String("table"))
        b.attrs = tableAttributes(attrs);
    else if (b.type == QLatin1String("image"))
        b.attrs = imageAttributes(attrs);
    else if (b.type == QLatin1String("page-break") || b.type == QLatin1String("section-break"))
        b.attrs = breakAttributes(b.type, attrs);
    else
        b.attrs = paragraphAttributes(b.type, attrs);
    return b;
}

// --- loading and writing ------------------------------------------------------------------------

EditorContent contentFromDocument(const StructuredDocument& document)
{
    EditorContent content;
    // Blocks beyond kMaxBlocks are dropped, and the rest get ids numbered from 0 by position.
    const int count = std::min(int(document.blocks.size()), kMaxBlocks);
    content.blocks.reserve(size_t(count));
    content.sizes.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        Block b = canonicalBlock(document.blocks[size_t(i)], i);
        content.appendBlock(std::move(b));
    }
    // An empty document becomes one default-constructed block holding a null run, so the editor
    // always has a block.
    if (content.blocks.empty()) {
        Block empty;
        empty.runs.push_back(nullRun());
        empty.attrs = paragraphAttributes(empty.type, Json::object());
        content.appendBlock(std::move(empty));
    }
    content.pageLayout = canonicalLayout(document.pageLayout);
    // Operations are de-duplicated, keeping the first occurrence of each, and capped at
    // kMaxOperations.
    for (const QString& op : document.operations)
        if (content.operations.size() < kMaxOperations && !content.operations.contains(op))
            content.operations += op;
    return content;
}

LoadResult loadDocument(const Json& document)
{
    LoadResult result;
    const ConversionResult converted = workingMatterToDocument(document);
    // On a conversion failure only the error is set, and the content stays default-constructed.
    if (!converted.document) {
        result.error = converted.error;
        return result;
    }
    result.content = contentFromDocument(documentFromJson(*converted.document));
    return result;
}

Json writeSnapshot(const EditorContent& content, const QString& savedAt)
{
    StructuredDocument d;
    const int count = std::min(content.blockCount(), kMaxBlocks);
    d.blocks.reserve(size_t(count));
    // Each block is canonicalised again at its current index, so written ids are consecutive
    // whatever editing did.
    for (int i = 0; i < count; ++i) {
        const Block& b = content.block(i);
        // Tabs of the three-part layout are written only in front of text.
        d.blocks.push_back(canonicalBlock(isHeaderFooter(b) ? withoutTrailingPartTabs(b) : b, i));
    }
    if (d.blocks.empty()) {
        Block empty;
        empty.runs.push_back(nullRun());
        d.blocks.push_back(canonicalBlock(empty, 0));
    }
    d.pageLayout = canonicalLayout(content.pageLayout);
    // savedAt is cut to 64 characters.
    d.operations = content.operations.mid(0, kMaxOperations);
    d.savedAt = savedAt.left(64);
    return documentToJson(d);
}

QString isoTimestamp(qint64 ms)
{
    // The time in milliseconds since the epoch, formatted in UTC with millisecond precision.
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

} // namespace lekhora::word
