// Validation of block attributes (paragraph keys, tables, images, breaks), the page layout and the
// operations list of a structured document.

#include "efficiency/word/documentformat.h"
#include "efficiency/word/documentvalidation.h"
#include "efficiency/word/ribboncommands.h"

#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace lekhora::word {

using efficiency::jsonString;
using efficiency::numberOf;
using efficiency::utf16Length;

namespace {

// Every check in this file reports its first problem through this one message-carrying result, and
// kOk is returned wherever a check passes.
ValidationResult failure(const QString& message) { return {false, message}; }
const ValidationResult kOk{};

// Counts UTF-16 code units, not bytes or characters. get_ref throws unless the value holds a
// string, so each caller here tests is_string first, and isStringUpTo relies on &&
// short-circuiting for that.
qsizetype textLength(const Json& value) { return utf16Length(value.get_ref<const std::string&>()); }

bool isStringUpTo(const Json& value, qsizetype max) { return value.is_string() && textLength(value) <= max; }

// numberOf yields an empty optional for non-numbers, and NaN or infinity is also refused, so only
// finite values inside the closed range [lo, hi] pass.
bool numberIn(const Json& value, double lo, double hi)
{
    const auto n = numberOf(value);
    return n && std::isfinite(*n) && *n >= lo && *n <= hi;
}

// Adds a whole-number test to numberIn: 2.0 passes the range 1..50, but 2.5 fails because
// floor(2.5) is 2.
bool integerIn(const Json& value, double lo, double hi)
{
    const auto n = numberOf(value);
    return n && std::isfinite(*n) && *n == std::floor(*n) && *n >= lo && *n <= hi;
}

// Requires a JSON string, so the number 3 never matches an allowed list such as {"3"}.
bool oneOf(const Json& value, const QStringList& allowed)
{
    return value.is_string() && allowed.contains(jsonString(value));
}

// Accepts either letter case and no leading '#': "1a2B3c" matches, "#1a2b3c" does not.
bool isSixHex(const QString& s)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{6}$"));
    return hex.match(s).hasMatch();
}

// "none", or "<style> <width> <hex>" with the widths of the borders dialog.
bool isCellBorder(const Json& value, bool diagonal)
{
    if (!value.is_string())
        return false;
    const QString s = jsonString(value);
    // "none" is accepted only for the straight borders; a diagonal value must always carry a
    // direction, as in "down solid 0.5 ff0000".
    if (!diagonal && s == QLatin1String("none"))
        return true;
    // Widths come from a fixed set, so "solid 1 000000" passes while "solid 1.25 000000" fails.
    // Matching ignores case, so the style words and hex digits may be upper or lower case.
    static const QRegularExpression plain(
        QStringLiteral("^(solid|double|dotted|dashed) (0\\.25|0\\.5|0\\.75|1|1\\.5|2\\.25|3|4\\.5|6) [0-9a-f]{6}$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression diag(
        QStringLiteral("^(down|up) (solid|double|dotted|dashed) (0\\.25|0\\.5|0\\.75|1|1\\.5|2\\.25|3|4\\.5|6) [0-9a-f]{6}$"),
        QRegularExpression::CaseInsensitiveOption);
    return (diagonal ? diag : plain).match(s).hasMatch();
}

bool isCellFormat(const Json& format)
{
    if (!format.is_object())
        return false;
    // Every member must be a known key with a valid value, and one bad member rejects the whole
    // format. An empty object passes.
    for (auto it = format.begin(); it != format.end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        const Json& v = it.value();
        bool ok;
        if (key == QLatin1String("fontSize"))
            ok = numberIn(v, 1, 1638);
        else if (key == QLatin1String("fontFamily"))
            ok = isStringUpTo(v, 100);
        else if (QStringList{"bold", "italic", "underline", "strike", "doubleStrike", "merged", "noWrap", "fitText"}
                     .contains(key))
            ok = v.is_boolean();
        else if (key == QLatin1String("color") || key == QLatin1String("highlight") || key == QLatin1String("shading"))
            ok = v.is_string() && isSixHex(jsonString(v));
        else if (key == QLatin1String("align"))
            ok = oneOf(v, alignments());
        else if (key == QLatin1String("valign"))
            ok = oneOf(v, {"top", "middle", "bottom"});
        else if (key == QLatin1String("rowspan"))
            ok = integerIn(v, 1, 50);
        else if (key == QLatin1String("colspan"))
            ok = integerIn(v, 1, 20);
        else if (key.startsWith(QLatin1String("border")))
            ok = cellFormatKeys().contains(key) && isCellBorder(v, key == QLatin1String("borderDiagonal"));
        else if (key == QLatin1String("textDirection"))
            ok = oneOf(v, {"down", "up"});
        else if (key.startsWith(QLatin1String("pad")))
            ok = cellFormatKeys().contains(key) && numberIn(v, 0, 10);
        else
            ok = false;   // not a cell-format key
        // Key names starting with "border" or "pad" must also appear in cellFormatKeys, so a name
        // such as "borderFoo" falls through to false.
        if (!ok)
            return false;
    }
    return true;
}

// Table settings; null stands for "not set".
bool tableSettingsValid(const Json& attrs, size_t rowCount, size_t longestRow)
{
    // Missing members and explicit nulls are treated alike, so every setting below is checked only
    // when it carries a value.
    const auto get = [&](const char* key) -> const Json* {
        const auto it = attrs.find(key);
        return it == attrs.end() || it->is_null() ? nullptr : &*it;
    };
    // A per-row or per-column list may be shorter than the table but never longer than max, and
    // null entries inside it are skipped.
    const auto perRow = [&](const char* key, size_t max, const std::function<bool(const Json&)>& element) {
        const Json* v = get(key);
        if (!v)
            return true;
        if (!v->is_array() || v->size() > max)
            return false;
        for (const Json& e : *v)
            if (!e.is_null() && !element(e))
                return false;
        return true;
    };
    if (const Json* v = get("tableStyle"); v && !oneOf(*v, tableStyles()))
        return false;
    for (const char* key : {"headerRow", "totalRow", "bandedRows", "firstColumn", "lastColumn", "bandedColumns",
                            "repeatHeader"})
        if (const Json* v = get(key); v && !v->is_boolean())
            return false;
    if (const Json* v = get("tableAlign"); v && !oneOf(*v, {"left", "center", "right"}))
        return false;
    for (const char* key : {"cellMarginTop", "cellMarginBottom", "cellMarginLeft", "cellMarginRight"})
        if (const Json* v = get(key); v && !numberIn(*v, 0, 10))
            return false;
    // Row heights are capped by the row count, and column widths by the longest row, so ragged
    // rows still allow one width per column of the widest row.
    if (!perRow("rowHeights", rowCount, [](const Json& e) { return numberIn(e, 0.1, 50); }))
        return false;
    if (!perRow("colWidths", longestRow, [](const Json& e) { return numberIn(e, 0.1, 60); }))
        return false;
    const Json* unit = get("tableWidthUnit");
    if (unit && !oneOf(*unit, {"cm", "pct"}))
        return false;
    // The upper bound of tableWidth depends on the unit. With "pct", 80 passes, but with "cm" or
    // no unit the cap is 60, so 80 fails.
    const bool percent = unit && jsonString(*unit) == QLatin1String("pct");
    if (const Json* v = get("tableWidth"); v && !numberIn(*v, 0.1, percent ? 100 : 60))
        return false;
    if (const Json* v = get("tableIndent"); v && !numberIn(*v, -20, 20))
        return false;
    if (const Json* v = get("tableWrap"); v && !oneOf(*v, {"around"}))
        return false;
    if (const Json* v = get("cellSpacing"); v && !numberIn(*v, 0, 5))
        return false;
    if (!perRow("rowHeightRules", rowCount, [](const Json& e) { return oneOf(e, {"exactly"}); }))
        return false;
    // Each entry must be true or null, so an explicit false is rejected.
    if (!perRow("rowCantSplit", rowCount, [](const Json& e) { return e.is_boolean() && e.get<bool>(); }))
        return false;
    if (const Json* v = get("tableTitle"); v && !isStringUpTo(*v, 255))
        return false;
    if (const Json* v = get("tableDescription"); v && !isStringUpTo(*v, 2000))
        return false;
    return true;
}

// Checks the row grid first, because the formats and settings checks below size themselves from
// it. Every shape problem in the grid gives the same message.
ValidationResult validateTable(const Json& attrs)
{
    const auto rows = attrs.find("rows");
    // A table needs 1 to kMaxTableRows rows, and each row needs 1 to kMaxTableColumns cells, each
    // a string of at most kMaxCellText units.
    if (rows == attrs.end() || !rows->is_array() || rows->empty() || rows->size() > size_t(kMaxTableRows))
        return failure(QStringLiteral("Invalid table structure."));
    size_t longest = 0;
    for (const Json& row : *rows) {
        if (!row.is_array() || row.empty() || row.size() > size_t(kMaxTableColumns))
            return failure(QStringLiteral("Invalid table structure."));
        for (const Json& cell : row)
            if (!isStringUpTo(cell, kMaxCellText))
                return failure(QStringLiteral("Invalid table structure."));
        longest = std::max(longest, row.size());
    }
    if (const auto layout = attrs.find("tableLayout");
        layout != attrs.end() && !layout->is_null() && !oneOf(*layout, tableLayouts()))
        return failure(QStringLiteral("Invalid table layout."));
    // Cell formats must mirror the grid exactly. Rows [["a","b"],["c"]] need formats shaped
    // [[x,y],[z]], where each entry is null or an object that passes isCellFormat.
    if (const auto formats = attrs.find("cellFormats"); formats != attrs.end() && !formats->is_null()) {
        bool ok = formats->is_array() && formats->size() == rows->size();
        for (size_t r = 0; ok && r < rows->size(); ++r) {
            const Json& fr = (*formats)[r];
            ok = fr.is_array() && fr.size() == (*rows)[r].size();
            for (size_t c = 0; ok && c < fr.size(); ++c)
                ok = fr[c].is_null() || isCellFormat(fr[c]);
        }
        if (!ok)
            return failure(QStringLiteral("Invalid table cell formatting."));
    }
    if (!tableSettingsValid(attrs, rows->size(), longest))
        return failure(QStringLiteral("Invalid table settings."));
    return kOk;
}

// The source must be a base64 data address for png, jpeg, webp or gif, or the single built-in
// token. Anything else, including a missing or non-string src, fails before the metadata is
// checked.
ValidationResult validateImage(const Json& attrs, ImageTally& images)
{
    static const QString token = QStringLiteral("asset:vidhara-mark");
    static const QRegularExpression dataAddress(
        QStringLiteral("^data:image/(png|jpeg|webp|gif);base64,([A-Za-z0-9+/]+={0,2})$"));
    const auto src = attrs.find("src");
    const QString source = src != attrs.end() && src->is_string() ? jsonString(*src) : QString();
    const QRegularExpressionMatch data = dataAddress.match(source);
    if (!data.hasMatch() && source != token)
        return failure(QStringLiteral("Unsafe embedded image."));
    const auto alt = attrs.find("alt");
    const auto width = attrs.find("width");
    const auto height = attrs.find("height");
    const auto local = attrs.find("localAsset");
    // All four metadata members are required even for the token. Width and height must be whole
    // numbers from 1 to 6000, and alt is limited to 200 units.
    if (alt == attrs.end() || !isStringUpTo(*alt, 200) || width == attrs.end() || !integerIn(*width, 1, 6000)
        || height == attrs.end() || !integerIn(*height, 1, 6000) || local == attrs.end() || !local->is_boolean())
        return failure(QStringLiteral("Invalid embedded image metadata."));
    // The token is only accepted with localAsset set to true. It counts toward the image total but
    // adds no bytes.
    if (source == token) {
        if (!local->get<bool>())
            return failure(QStringLiteral("Invalid local image asset."));
        images.count += 1;   // the maker's mark is compiled in: no bytes
        return kOk;
    }
    const QString base64 = data.captured(2);
    // Estimates the decoded size as three quarters of the base64 length, minus one byte for each
    // trailing '='. "QUJD" gives 3 bytes, and "QUI=" gives 3 - 1 = 2.
    qint64 bytes = qint64(base64.size()) * 3 / 4;
    for (qsizetype i = base64.size() - 1; i >= 0 && base64[i] == QLatin1Char('='); --i)
        --bytes;
    // The decoded size must lie between 1 and kMaxImageBytes.
    if (bytes < 1 || bytes > kMaxImageBytes)
        return failure(QStringLiteral("Embedded image is too large."));
    // The tally accumulates across calls, so the caller can check totals over every image in a
    // document.
    images.count += 1;
    images.bytes += bytes;
    return kOk;
}

// Runs after validateBlockAttributes has limited the keys to the allowed list, so this only checks
// values. Null is accepted for every key except the three boolean ones.
ValidationResult validateOtherAttributes(const Json& attrs)
{
    for (auto it = attrs.begin(); it != attrs.end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        const Json& v = it.value();
        const auto invalidKey = [&] { return failure(QStringLiteral("Invalid ") + key + QStringLiteral(" attribute.")); };
        if (key == QLatin1String("lineNumbers") || key == QLatin1String("dropCap") || key == QLatin1String("dropCapMargin")) {
            if (!v.is_boolean())
                return invalidKey();
        } else if (key == QLatin1String("listStyle")) {
            if (!v.is_null() && !oneOf(v, listStyles()))
                return failure(QStringLiteral("Invalid list style."));
        } else if (key == QLatin1String("listLevel")) {
            // List levels are the strings "1" to "9", not numbers.
            if (!v.is_null() && !oneOf(v, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}))
                return failure(QStringLiteral("Invalid list level."));
        } else if (key == QLatin1String("kind")) {
            if (!v.is_null() && !oneOf(v, breakKinds()))
                return failure(QStringLiteral("Invalid break type."));
        } else if (key == QLatin1String("specialIndentMode")) {
            if (!v.is_null() && !oneOf(v, specialIndentModes()))
                return failure(QStringLiteral("Invalid special indent mode."));
        } else if (key == QLatin1String("dropCapLines")) {
            if (!v.is_null() && !numberIn(v, 1, 10))
                return failure(QStringLiteral("Invalid drop cap lines."));
        } else if (key == QLatin1String("dropCapDistance")) {
            if (!v.is_null() && !numberIn(v, 0, 2))
                return failure(QStringLiteral("Invalid drop cap distance."));
        } else if (!v.is_null() && !isStringUpTo(v, 100)) {
            return invalidKey();
        }
    }
    return kOk;
}

} // namespace

// A non-object, or any key missing from allowedAttributeKeys(blockType), fails before the per-type
// checks run. Only image blocks add to the tally.
ValidationResult validateBlockAttributes(const QString& blockType, const Json& attrs, ImageTally& images)
{
    const QStringList allowed = allowedAttributeKeys(blockType);
    bool plain = attrs.is_object();
    if (plain)
        for (auto it = attrs.begin(); it != attrs.end() && plain; ++it)
            plain = allowed.contains(QString::fromStdString(it.key()));
    if (!plain)
        return failure(QStringLiteral("Invalid ") + blockType + QStringLiteral(" attributes."));
    if (blockType == QLatin1String("table"))
        return validateTable(attrs);
    if (blockType == QLatin1String("image"))
        return validateImage(attrs, images);
    return validateOtherAttributes(attrs);
}

ValidationResult validatePageLayout(const Json& layout)
{
    // Built once on first call and reused afterwards.
    static const QStringList known = requiredPageLayoutMembers() + optionalPageLayoutMembers();
    bool shape = layout.is_object();
    // The shape check needs every required member present and no member outside the required and
    // optional lists.
    for (const QString& m : requiredPageLayoutMembers())
        shape = shape && layout.contains(m.toStdString());
    if (shape)
        for (auto it = layout.begin(); it != layout.end() && shape; ++it)
            shape = known.contains(QString::fromStdString(it.key()));
    if (!shape)
        return failure(QStringLiteral("Invalid page layout."));

    // Every member, required ones included, must be null or a string. The cap is 40 units for
    // watermark and 100 for everything else, so the format checks below only ever see strings.
    for (auto it = layout.begin(); it != layout.end(); ++it) {
        const qsizetype max = it.key() == "watermark" ? 40 : 100;
        if (!it->is_null() && !isStringUpTo(*it, max))
            return failure(QStringLiteral("Invalid page layout ") + QString::fromStdString(it.key()) + QLatin1Char('.'));
    }
    // A missing or null member yields nullopt, so absent optional members skip their format
    // checks.
    const auto text = [&](const char* key) -> std::optional<QString> {
        const auto it = layout.find(key);
        if (it == layout.end() || it->is_null())
            return std::nullopt;
        return jsonString(*it);
    };
    // Compiles its pattern on each call.
    const auto matches = [](const QString& value, const char* pattern) {
        return QRegularExpression(QString::fromLatin1(pattern)).match(value).hasMatch();
    };
    if (const auto v = text("padding"); v && !isMillimetreList(*v))
        return failure(QStringLiteral("Invalid page margins."));
    if (const auto v = text("columnCount"); v && !matches(*v, "^[1-6]$"))
        return failure(QStringLiteral("Invalid page columns."));
    // Up to two whole digits, optionally followed by up to two decimals: "12.5mm" passes, but
    // "125mm" and "12.5" fail.
    if (const auto v = text("gutter"); v && !matches(*v, "^\\d{1,2}(\\.\\d{1,2})?mm$"))
        return failure(QStringLiteral("Invalid page gutter."));
    if (const auto v = text("gutterPosition"); v && *v != QLatin1String("left") && *v != QLatin1String("top"))
        return failure(QStringLiteral("Invalid page gutter position."));
    // The page colour may have a leading '#' and mixed-case digits. The watermark colour below
    // takes neither, so "ff0000" fails there but passes here.
    if (const auto v = text("backgroundColor"); v && !matches(*v, "^#?[0-9A-Fa-f]{6}$"))
        return failure(QStringLiteral("Invalid page color."));
    if (const auto v = text("watermarkSize"); v && !matches(*v, "^(auto|\\d{1,3})$"))
        return failure(QStringLiteral("Invalid watermark size."));
    if (const auto v = text("watermarkColor"); v && !matches(*v, "^[0-9A-F]{6}$"))
        return failure(QStringLiteral("Invalid watermark color."));
    // The transparency flag is the text "true" or "false", because the loop above already refuses
    // a JSON boolean.
    if (const auto v = text("watermarkSemitransparent"); v && *v != QLatin1String("true") && *v != QLatin1String("false"))
        return failure(QStringLiteral("Invalid watermark transparency."));
    if (const auto v = text("watermarkLayout"); v && *v != QLatin1String("diagonal") && *v != QLatin1String("horizontal"))
        return failure(QStringLiteral("Invalid watermark layout."));
    return kOk;
}

// The history must be an array of at most kMaxOperations distinct command ids known to
// isKnownCommand. An empty array passes.
ValidationResult validateOperations(const Json& operations)
{
    bool ok = operations.is_array() && operations.size() <= size_t(kMaxOperations);
    QSet<QString> seen;
    if (ok)
        for (const Json& op : operations) {
            const QString id = jsonString(op);
            // Repeats are rejected, so ["bold","bold"] fails even though each entry is known.
            if (!op.is_string() || !isKnownCommand(id) || seen.contains(id)) {
                ok = false;
                break;
            }
            seen.insert(id);
        }
    return ok ? kOk : failure(QStringLiteral("Invalid editor operation history."));
}

} // namespace lekhora::word
