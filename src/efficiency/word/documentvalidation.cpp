/*
 * Checks a parsed JSON document against the structured document format and returns a
 * ValidationResult that carries an ok flag and, on the first problem found, a message.
 * validateStructuredDocument reads the schema version, checks the top-level members and, for
 * schema 2, the page layout and operations. It then walks each block through validateBlock, which
 * checks the ID, type, alignment and run array and hands each run to validateRun. One ID set, one
 * image tally and one run tally are shared across the whole walk, so duplicate IDs and
 * document-wide totals are caught across blocks. The final size check serialises the document only
 * after every part has been bounded.
 */
#include "efficiency/word/documentvalidation.h"

#include "efficiency/word/documentformat.h"
#include "efficiency/word/fontlist.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace lekhora::word {

using efficiency::jsonString;
using efficiency::numberOf;
using efficiency::numberText;
using efficiency::utf16Length;

// Accepts either exactly six hex digits or a name of 1 to 30 ASCII letters, with nothing else
// around it. A leading '#' therefore fails.
bool isColourValue(const QString& value)
{
    static const QRegularExpression form(QStringLiteral("^([0-9A-Fa-f]{6}|[A-Za-z]{1,30})$"));
    return form.match(value).hasMatch();
}

bool isBookmarkName(const QString& name)
{
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9_-]{1,50}$"));
    return form.match(name).hasMatch();
}

bool isSafeHyperlink(const QString& href)
{
    static const QRegularExpression web(QStringLiteral("^https?://[^\\s/][^\\s]*$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression mail(QStringLiteral("^mailto:[^\\s@/]+@[^\\s@/]+$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bookmark(QStringLiteral("^#bookmark-[A-Za-z0-9_-]{1,50}$"));
    if (href.size() > 2048)
        return false;
    return web.match(href).hasMatch() || mail.match(href).hasMatch() || bookmark.match(href).hasMatch();
}

// The first character must be a letter or digit, followed by up to 99 letters, digits, '.', '_',
// ':' or '-', for 1 to 100 characters in total.
bool isBlockId(const QString& id)
{
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._:-]{0,99}$"));
    return form.match(id).hasMatch();
}

// Accepts one length or four space-separated lengths, each 1 to 2 digits with an optional 1 to 2
// decimals and "mm". For example "12.5mm" and "1mm 2mm 3mm 4mm" pass, but two or three values do
// not.
bool isMillimetreList(const QString& value)
{
    static const QRegularExpression form(
        QStringLiteral("^\\d{1,2}(\\.\\d{1,2})?mm( \\d{1,2}(\\.\\d{1,2})?mm \\d{1,2}(\\.\\d{1,2})?mm \\d{1,2}(\\.\\d{1,2})?mm)?$"));
    return form.match(value).hasMatch();
}

// The empty and over-64 checks apply to the untrimmed text. The trimmed text is then tried as an
// ISO date-time with milliseconds, an ISO date-time, RFC 2822, and finally a bare ISO date.
bool isSavedAtTimestamp(const QString& value)
{
    if (value.isEmpty() || value.size() > 64)
        return false;
    const QString t = value.trimmed();
    for (const Qt::DateFormat f : {Qt::ISODateWithMs, Qt::ISODate, Qt::RFC2822Date})
        if (QDateTime::fromString(t, f).isValid())
            return true;
    return QDate::fromString(t, Qt::ISODate).isValid();
}

namespace {

// Builds a failing result. The message is read as UTF-8.
ValidationResult failure(const char* message) { return {false, QString::fromUtf8(message)}; }

// The key count must equal the list size and every key must be in the list. Since JSON object keys
// are unique, this makes the key set equal the list. Arrays, null and other non-objects fail.
bool exactMembers(const Json& object, const QStringList& members)
{
    if (!object.is_object() || object.size() != size_t(members.size()))
        return false;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!members.contains(QString::fromStdString(it.key())))
            return false;
    return true;
}

// Accepts the version as a string or as a number turned into text. Returns 0 for a non-object, a
// missing member, or any text other than exactly "1" or "2", such as "3" or " 2".
int schemaOf(const Json& document)
{
    if (!document.is_object())
        return 0;
    const auto v = document.find("schemaVersion");
    if (v == document.end())
        return 0;
    QString text;
    if (v->is_string())
        text = jsonString(*v);
    else if (const auto n = numberOf(*v))
        text = numberText(*n);
    return text == QLatin1String("1") ? 1 : text == QLatin1String("2") ? 2 : 0;
}

// Returns null when the key is absent. Otherwise it returns a pointer into the object, which stays
// valid only while that object is unchanged.
const Json* member(const Json& object, const char* name)
{
    const auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// A missing or null value passes. Otherwise it must be a finite number within lo..hi inclusive:
// for charScale, 600 passes and 600.5 fails.
bool nullOrNumberIn(const Json* v, double lo, double hi)
{
    if (!v || v->is_null())
        return true;
    const auto n = numberOf(*v);
    return n && std::isfinite(*n) && *n >= lo && *n <= hi;
}

// The limit counts UTF-16 code units, not bytes or characters.
bool nullOrStringUpTo(const Json* v, qsizetype max)
{
    return !v || v->is_null() || (v->is_string() && utf16Length(v->get_ref<const std::string&>()) <= max);
}

// Running totals for the whole document. They are never reset between blocks, so their limits are
// document-wide.
struct RunTally {
    int runs = 0;
    qint64 textLength = 0;
};

ValidationResult validateRun(const Json& run, int schema, RunTally& tally)
{
    // Built once from the required and optional schema-2 names, 29 in all.
    static const QSet<QString> allowed2 = [] {
        QSet<QString> s;
        for (const QString& m : requiredRunMembers(2) + optionalRunMembers())
            s.insert(m);
        return s;
    }();

    // Shape and text.
    bool shape = ++tally.runs <= kMaxRunsPerDocument && run.is_object();
    if (shape && schema == 1)
        shape = exactMembers(run, requiredRunMembers(1));
    // Every key must be one of the allowed names, and every required name must be present.
    // Optional names may be absent.
    if (shape && schema == 2) {
        for (auto it = run.begin(); it != run.end() && shape; ++it)
            shape = allowed2.contains(QString::fromStdString(it.key()));
        for (const QString& m : requiredRunMembers(2))
            shape = shape && run.contains(m.toStdString());
    }
    const Json* text = shape ? member(run, "text") : nullptr;
    qsizetype length = 0;
    if (shape && (!text || !text->is_string()))
        shape = false;
    if (shape) {
        length = utf16Length(text->get_ref<const std::string&>());
        shape = length <= kMaxRunText;
    }
    if (!shape)
        return failure("Invalid structured document run.");
    // Added only after the run's own length is within kMaxRunText. The sum covers every run seen
    // so far across all blocks.
    tally.textLength += length;
    if (tally.textLength > kMaxDocumentText)
        return failure("Structured document is too large.");

    // These members are required for both schemas, so the shape check has already ensured they
    // exist before run[m] reads them.
    for (const char* m : {"bold", "italic", "underline", "strike", "superscript", "subscript"})
        if (!run[m].is_boolean())
            return failure("Invalid structured document mark.");

    if (schema == 2) {
        if (!run["doubleStrike"].is_boolean())
            return failure("Invalid double-strikethrough mark.");
        for (const char* m : {"smallCaps", "allCaps", "hidden", "outline", "emboss"})
            if (const Json* v = member(run, m); v && !v->is_boolean())
                return failure("Invalid structured document mark.");
        if (const Json* v = member(run, "kerningEnabled"); v && !v->is_boolean())
            return failure("Invalid kerning flag.");
        if (!nullOrNumberIn(member(run, "charScale"), 1, 600))
            return failure("Invalid character scale.");
        if (!nullOrNumberIn(member(run, "charSpacing"), -100, 100))
            return failure("Invalid character spacing.");
        if (!nullOrNumberIn(member(run, "charPosition"), -100, 100))
            return failure("Invalid character position.");
        if (!nullOrNumberIn(member(run, "kerningMin"), 0, 72))
            return failure("Invalid kerning minimum size.");
        // If any underline member is present, underlineWordsOnly becomes mandatory and must be a
        // boolean. Style, colour and thickness may still be absent or null, and thickness must be
        // a whole number from 1 to 5, so 2.5 fails.
        const Json* style = member(run, "underlineStyle");
        const Json* colour = member(run, "underlineColor");
        const Json* thickness = member(run, "underlineThickness");
        const Json* wordsOnly = member(run, "underlineWordsOnly");
        if (style || colour || thickness || wordsOnly) {
            const bool styleOk = !style || style->is_null()
                                 || (style->is_string() && underlineStyles().contains(jsonString(*style)));
            const bool colourOk = !colour || colour->is_null() || (colour->is_string() && isColourValue(jsonString(*colour)));
            bool thicknessOk = !thickness || thickness->is_null();
            if (!thicknessOk) {
                const auto n = numberOf(*thickness);
                thicknessOk = n && *n == std::floor(*n) && *n >= 1 && *n <= 5;
            }
            if (!styleOk || !colourOk || !thicknessOk || !wordsOnly || !wordsOnly->is_boolean())
                return failure("Invalid structured underline style.");
        }
    }

    // fontFamily, fontSize, color and highlight are required members, so these reads always find
    // them. Null means the value is unset and passes.
    const Json& family = run["fontFamily"];
    if (!family.is_null() && !(family.is_string() && isListedFont(jsonString(family))))
        return failure("Invalid structured document font.");
    if (!nullOrNumberIn(&run["fontSize"], 1, 1638))
        return failure("Invalid structured document font size.");
    for (const char* m : {"color", "highlight"}) {
        const Json& c = run[m];
        if (!c.is_null() && !(c.is_string() && isColourValue(jsonString(c))))
            return failure("Invalid structured document color.");
    }

    // Each member is first checked for null-or-string and its length limit, then its text is
    // checked for the accepted form.
    if (schema == 2) {
        const Json& href = run["href"];
        const Json& bookmark = run["bookmark"];
        const Json& field = run["field"];
        if (!nullOrStringUpTo(&href, 2048) || !nullOrStringUpTo(&bookmark, 50) || !nullOrStringUpTo(&field, 30))
            return failure("Invalid link or field metadata.");
        if (href.is_string() && !isSafeHyperlink(jsonString(href)))
            return failure("Unsafe hyperlink protocol.");
        if (bookmark.is_string() && !isBookmarkName(jsonString(bookmark)))
            return failure("Invalid bookmark.");
        if (field.is_string() && !isFieldCode(jsonString(field)))
            return failure("Invalid document field.");
    }
    return {};
}

ValidationResult validateBlock(const Json& block, int schema, QSet<QString>& ids, ImageTally& images,
                               RunTally& runs)
{
    // id is null for a non-object block, but exactMembers fails first on non-objects and on a
    // missing id. Because of short-circuiting, id is dereferenced only when it exists.
    const Json* id = block.is_object() ? member(block, "id") : nullptr;
    if (!exactMembers(block, blockMembers(schema)) || !id->is_string() || !isBlockId(jsonString(*id))
        || ids.contains(jsonString(*id)))
        return failure("Invalid or duplicate structured document block ID.");
    // The ID is inserted only after the duplicate check, so a later block with the same ID fails.
    ids.insert(jsonString(*id));

    const Json& type = block["type"];
    const Json& alignment = block["alignment"];
    const Json& blockRuns = block["runs"];
    // A block needs at least one run and at most kMaxRunsPerBlock runs.
    if (!type.is_string() || !blockTypes(schema).contains(jsonString(type)) || !alignment.is_string()
        || !alignments().contains(jsonString(alignment)) || !blockRuns.is_array() || blockRuns.empty()
        || blockRuns.size() > size_t(kMaxRunsPerBlock))
        return failure("Invalid structured document block.");

    // Attributes exist only in schema 2. A failure is returned unchanged, before any of the
    // block's runs are checked.
    if (schema == 2) {
        const ValidationResult attrs = validateBlockAttributes(jsonString(type), block["attrs"], images);
        if (!attrs.ok)
            return attrs;
    }
    // Runs are checked in order, and the first failing run ends the whole validation.
    for (const Json& run : blockRuns) {
        const ValidationResult r = validateRun(run, schema, runs);
        if (!r.ok)
            return r;
    }
    return {};
}

} // namespace

ValidationResult validateStructuredDocument(const Json& document)
{
    // A bad or missing version stops validation before any other member is read.
    const int schema = schemaOf(document);
    if (schema == 0)
        return failure("Invalid structured document snapshot.");

    // These pointers may be null, but exactMembers requires both members, so the dereferences
    // after it run only when they exist.
    const Json* blocks = member(document, "blocks");
    const Json* savedAt = member(document, "savedAt");
    if (!exactMembers(document, documentMembers(schema)) || !blocks->is_array() || blocks->empty()
        || blocks->size() > size_t(kMaxBlocks) || !savedAt->is_string() || !isSavedAtTimestamp(jsonString(*savedAt)))
        return failure("Invalid structured document snapshot.");

    // The page layout and operations are checked before any block, so their failures are reported
    // first.
    if (schema == 2) {
        ValidationResult r = validatePageLayout(document["pageLayout"]);
        if (!r.ok)
            return r;
        r = validateOperations(document["operations"]);
        if (!r.ok)
            return r;
    }

    // Shared by all blocks: the ID set makes uniqueness document-wide, and the tallies gather
    // totals that are compared only after the loop.
    QSet<QString> ids;
    ImageTally images;
    RunTally runs;
    for (const Json& block : *blocks) {
        const ValidationResult r = validateBlock(block, schema, ids, images, runs);
        if (!r.ok)
            return r;
    }
    // The image totals are collected while the blocks' attributes are checked and compared against
    // the limits only here, after every block has passed.
    if (images.count > kMaxImages || images.bytes > kMaxTotalImageBytes)
        return failure("Embedded image count or total size exceeds the safe limit.");
    // Every member is bounded by now, so printing the document is safe.
    if (utf16Length(efficiency::toJsonText(document).toStdString()) > kMaxDocumentJson)
        return failure("Structured document is too large.");
    // A default result means every check passed.
    return {};
}

} // namespace lekhora::word
