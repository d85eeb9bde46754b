/*
 * Evaluates grading criteria, JSON objects, against a MarkedDocument. criterionHolds dispatches on
 * "rule": without one it compares the values read at a "target" path with an expected value or
 * alternatives; "value" matches a path's value against a spec; "anyOf" passes when any nested
 * criterion passes, down to a fixed depth; "text", "words", "run", "table" and "list" inspect
 * block text, run properties, tables and multilevel lists. Blocks are picked by kind and an
 * optional "place" through the document's block indexes, and block paths are rewritten to those
 * indexes, so a criterion can name a block by position rather than by raw index.
 */
#include "efficiency/word/criteria.h"

#include "efficiency/word/propertymatch.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

#include <cmath>

namespace lekhora::word {

using efficiency::jsonString;
using efficiency::numberOf;

namespace {

// Nesting through anyOf deeper than this fails instead of recursing further.
constexpr int kMaxCriterionDepth = 32;

const Json* member(const Json& object, const char* name)
{
    // Null for a non-object or a missing member, so callers can tell an absent member from one
    // present but null.
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

QString stringMember(const Json& object, const char* name)
{
    const Json* v = member(object, name);
    return v ? jsonString(*v) : QString();
}

bool flagMember(const Json& object, const char* name)
{
    const Json* v = member(object, name);
    return v && v->is_boolean() && v->get<bool>();
}

// A non-negative whole number, or nothing.
std::optional<qsizetype> indexMember(const Json& object, const char* name)
{
    // Accepts whole numbers 0 to 1e9; 2.0 gives 2, while 2.5, −1, NaN or a non-number give
    // nothing.
    const Json* v = member(object, name);
    const auto n = v ? numberOf(*v) : std::nullopt;
    if (!n || !std::isfinite(*n) || *n < 0 || *n != std::floor(*n) || *n > 1e9)
        return std::nullopt;
    return qsizetype(*n);
}

std::optional<double> numberMember(const Json& object, const char* name)
{
    const Json* v = member(object, name);
    return v ? numberOf(*v) : std::nullopt;
}

bool isPositional(const Json& criterion)
{
    const Json* kind = member(criterion, "kind");
    // Positional needs a string kind and a valid place; a place that is present but invalid leaves
    // the criterion non-positional.
    return kind && kind->is_string() && indexMember(criterion, "place").has_value();
}

QString reindexKind(const QString& kind)
{
    // Anything but header or footer, an empty kind included, indexes among body blocks.
    return kind == QLatin1String("header") || kind == QLatin1String("footer") ? kind : QStringLiteral("body");
}

QString spaced(QString s)
{
    // No-break spaces become ordinary spaces on both the phrase and the document side, so either
    // one matches the other.
    s.replace(QChar(0x00A0), QLatin1Char(' '));
    return s;
}

// Lower-cases character by character so offsets stay aligned with the original text.
QString lowerKeepingLength(const QString& s)
{
    QString out = s;
    // QChar::toLower maps each UTF-16 unit alone, so no character can expand the way
    // QString::toLower may.
    for (QChar& c : out)
        c = c.toLower();
    return out;
}

bool isAsciiAlnum(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

// The blocks a text/words/run criterion looks at.
std::vector<int> selectedBlocks(const Json& criterion, const MarkedDocument& doc)
{
    const Json* kindValue = member(criterion, "kind");
    // Without a string kind the body blocks are used; when "place" is present, an invalid or
    // too-large place selects nothing rather than everything.
    const QString kind = kindValue && kindValue->is_string() ? jsonString(*kindValue) : QStringLiteral("body");
    const std::vector<int>& all = doc.blocksOfKind(kind);
    if (member(criterion, "place")) {
        const auto place = indexMember(criterion, "place");
        if (!place || *place >= qsizetype(all.size()))
            return {};
        return {all[size_t(*place)]};
    }
    return all;
}

struct RunSpan {
    const Json* run;
    qsizetype start;
    qsizetype end;
};

std::vector<RunSpan> runSpans(const MarkedDocument& doc, int block, QString& text)
{
    // Concatenates the block's run texts and records each run's [start, end) range in that text,
    // so a match can be traced back to the runs it covers; each span points into the document's
    // own run JSON.
    std::vector<RunSpan> spans;
    text.clear();
    if (const Json* runs = doc.runs(block))
        for (const Json& run : *runs) {
            const QString t = spaced(textOfRun(run));
            spans.push_back({&run, text.size(), text.size() + t.size()});
            text += t;
        }
    return spans;
}

bool textHolds(const Json& c, const MarkedDocument& doc)
{
    const bool caseSensitive = flagMember(c, "caseSensitive");
    const bool wholeWord = flagMember(c, "wholeWord");
    QString phrase = spaced(stringMember(c, "find"));
    if (!caseSensitive)
        phrase = lowerKeepingLength(phrase);
    // An empty phrase never matches, whatever minCount says.
    if (phrase.isEmpty())
        return false;
    const Json* props = member(c, "props");
    qint64 count = 0;
    for (const int b : selectedBlocks(c, doc)) {
        QString text;
        const std::vector<RunSpan> spans = runSpans(doc, b, text);
        if (!caseSensitive)
            text = lowerKeepingLength(text);
        // Matches do not overlap, since the search restarts after each one; "aa" in "aaa" is found
        // once.
        for (qsizetype at = text.indexOf(phrase); at >= 0; at = text.indexOf(phrase, at + phrase.size())) {
            const qsizetype end = at + phrase.size();
            // Only ASCII letters and digits count as word characters, so "cat" inside "cats" is
            // rejected but a neighbouring é does not block a match.
            if (wholeWord && ((at > 0 && isAsciiAlnum(text[at - 1])) || (end < text.size() && isAsciiAlnum(text[end]))))
                continue;
            ++count;
            if (props)
                for (const RunSpan& s : spans)
                    if (s.end > s.start && s.start < end && s.end > at && !matchesPropertySet(s.run, *props))
                        return false;
        }
    }
    // The count covers all selected blocks; minCount defaults to 1 and maxCount is unbounded when
    // absent.
    const double minCount = numberMember(c, "minCount").value_or(1);
    if (count < minCount)
        return false;
    const auto maxCount = numberMember(c, "maxCount");
    return !maxCount || count <= *maxCount;
}

bool wordsHolds(const Json& c, const MarkedDocument& doc)
{
    // Checks letters and spaces separately: a run with an ASCII letter or digit outside the
    // excepted phrases must match props, and a run with white space must match spaceProps. No
    // selected block fails, but selected blocks without runs pass.
    const Json* props = member(c, "props");
    const Json* spaceProps = member(c, "spaceProps");
    QStringList except;
    if (const Json* e = member(c, "except"); e && e->is_array())
        for (const Json& phrase : *e)
            if (phrase.is_string() && !phrase.get_ref<const std::string&>().empty())
                except += lowerKeepingLength(spaced(jsonString(phrase)));
    const std::vector<int> blocks = selectedBlocks(c, doc);
    if (blocks.empty())
        return false;
    for (const int b : blocks) {
        QString text;
        const std::vector<RunSpan> spans = runSpans(doc, b, text);
        std::vector<char> setAside(size_t(text.size()), 0);
        const QString lowered = lowerKeepingLength(text);
        // Excepted phrases are found in lower case and their characters marked, so they count as
        // neither letters nor spaces.
        for (const QString& phrase : std::as_const(except))
            for (qsizetype at = lowered.indexOf(phrase); at >= 0; at = lowered.indexOf(phrase, at + phrase.size()))
                std::fill(setAside.begin() + at, setAside.begin() + at + phrase.size(), 1);
        for (const RunSpan& s : spans) {
            bool letters = false;
            bool spaces = false;
            for (qsizetype i = s.start; i < s.end; ++i) {
                if (setAside[size_t(i)])
                    continue;
                letters = letters || isAsciiAlnum(text[i]);
                spaces = spaces || isScriptWhitespace(text[i]);
            }
            if (letters && props && !matchesPropertySet(s.run, *props))
                return false;
            if (spaces && spaceProps && !matchesPropertySet(s.run, *spaceProps))
                return false;
        }
    }
    return true;
}

bool runHolds(const Json& c, const MarkedDocument& doc)
{
    // Passes when any run of the selected blocks has the properties; without props any run at all
    // passes.
    const Json* props = member(c, "props");
    static const Json anything = Json::object();
    for (const int b : selectedBlocks(c, doc))
        if (const Json* runs = doc.runs(b))
            for (const Json& run : *runs)
                if (matchesPropertySet(&run, props ? *props : anything))
                    return true;
    return false;
}

QString trimmedLower(const Json& cell) { return jsonString(cell).trimmed().toLower(); }

bool isDecimalNumber(const QString& s)
{
    // Plain decimals only: an optional minus, digits, an optional fraction; "1e3", "+2" or "1,"
    // are text.
    static const QRegularExpression form(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    return form.match(s).hasMatch();
}

const Json* cellAt(const Json& rows, size_t r, size_t c)
{
    // Null when the row is missing, not an array, or too short.
    if (r >= rows.size() || !rows[r].is_array() || c >= rows[r].size())
        return nullptr;
    return &rows[r][c];
}

// "columns" and "rowCount": the table's width (cells of the header row) and its number of rows.
bool tableShapeHolds(const Json& c, const Json& rows)
{
    // A present but non-numeric "columns" or "rowCount" fails; the width is the header row's
    // length, not the widest row.
    if (member(c, "columns")) {
        const auto columns = numberMember(c, "columns");
        if (!columns || double(rows[0].size()) != *columns)
            return false;
    }
    if (member(c, "rowCount")) {
        const auto rowCount = numberMember(c, "rowCount");
        if (!rowCount || double(rows.size()) != *rowCount)
            return false;
    }
    return true;
}

// "sortedColumn": the filled cells of that column below the header rise (as numbers when every
// one is a number, else as text in any letter case).
bool sortedColumnHolds(const Json& c, const Json& rows)
{
    if (!member(c, "sortedColumn"))
        return true;
    const auto column = indexMember(c, "sortedColumn");
    if (!column)
        return false;
    // Empty cells are skipped, a column with no filled cell fails, and equal neighbours count as
    // ordered; 2, 10, 10 passes as numbers, though as text "10" sorts before "2".
    QStringList values;
    for (size_t r = 1; r < rows.size(); ++r) {
        const Json* cell = cellAt(rows, r, size_t(*column));
        const QString v = cell ? jsonString(*cell).trimmed() : QString();
        if (!v.isEmpty())
            values += v;
    }
    if (values.isEmpty())
        return false;
    // One non-number among the values switches the whole column to text comparison.
    const bool numeric = std::all_of(values.begin(), values.end(), isDecimalNumber);
    for (qsizetype i = 1; i < values.size(); ++i) {
        const bool ordered = numeric ? values[i - 1].toDouble() <= values[i].toDouble()
                                     : values[i - 1].toLower() <= values[i].toLower();
        if (!ordered)
            return false;
    }
    return true;
}

// "headerAt": {"column index": "header text"}, compared trimmed and in any letter case.
bool headerAtHolds(const Json& c, const Json& rows)
{
    const Json* headerAt = member(c, "headerAt");
    if (!headerAt || !headerAt->is_object())
        return true;
    for (auto it = headerAt->begin(); it != headerAt->end(); ++it) {
        bool ok = false;
        // A key that is not a plain non-negative integer, or points past the header row, fails the
        // criterion.
        const qulonglong index = QString::fromStdString(it.key()).toULongLong(&ok);
        const Json* cell = ok ? cellAt(rows, 0, size_t(index)) : nullptr;
        if (!cell || trimmedLower(*cell) != trimmedLower(it.value()))
            return false;
    }
    return true;
}

// "cellProps": every cell in scope has the properties; the scope narrows to the column under
// "columnHeader", to "onlyRow" / "onlyColumn", and with "nonEmptyOnly" to filled cells. Merged
// cells are passed over.
bool cellPropsHold(const Json& c, const Json& rows, const Json& attrs)
{
    const Json* cellProps = member(c, "cellProps");
    if (!cellProps)
        return true;
    std::optional<qsizetype> onlyColumn;
    if (const Json* columnHeader = member(c, "columnHeader")) {
        const QString wanted = trimmedLower(*columnHeader);
        // The first header cell matching the columnHeader text picks the column; no match fails.
        for (size_t i = 0; i < rows[0].size() && !onlyColumn; ++i)
            if (trimmedLower(rows[0][i]) == wanted)
                onlyColumn = qsizetype(i);
        if (!onlyColumn)
            return false;
    }
    const auto onlyRow = indexMember(c, "onlyRow");
    const auto onlyCol = indexMember(c, "onlyColumn");
    const bool nonEmptyOnly = flagMember(c, "nonEmptyOnly");
    const Json* formats = member(attrs, "cellFormats");
    static const Json noFormat = Json::object();
    for (size_t r = 0; r < rows.size(); ++r) {
        if (!rows[r].is_array() || (onlyRow && qsizetype(r) != *onlyRow))
            continue;
        for (size_t col = 0; col < rows[r].size(); ++col) {
            // columnHeader and onlyColumn narrow together, so when they name different columns no
            // cell is checked.
            if ((onlyColumn && qsizetype(col) != *onlyColumn) || (onlyCol && qsizetype(col) != *onlyCol))
                continue;
            if (nonEmptyOnly && jsonString(rows[r][col]).trimmed().isEmpty())
                continue;
            const Json* format = formats && formats->is_array() ? cellAt(*formats, r, col) : nullptr;
            // A missing or non-object format is checked as {}, so a cell without formatting must
            // still satisfy cellProps.
            if (!format || !format->is_object())
                format = &noFormat;
            if (flagMember(*format, "merged"))
                continue;
            if (!matchesPropertySet(format, *cellProps))
                return false;
        }
    }
    return true;
}

// A "table" criterion: the place-th table of the document (the first without "place") keeps every
// condition the criterion names.
bool tableHolds(const Json& c, const MarkedDocument& doc)
{
    const std::vector<int>& tables = doc.blocksOfKind(QStringLiteral("table"));
    // A present but invalid place becomes −1 and fails; without "place" the first table is used.
    const qsizetype place = member(c, "place") ? indexMember(c, "place").value_or(-1) : 0;
    if (place < 0 || place >= qsizetype(tables.size()))
        return false;
    const Json* block = doc.block(tables[size_t(place)]);
    const Json* attrs = member(*block, "attrs");
    const Json* rows = attrs ? member(*attrs, "rows") : nullptr;
    // The shape checks read rows[0], so a table whose rows are empty or start with a non-array
    // fails here first.
    if (!rows || !rows->is_array() || rows->empty() || !(*rows)[0].is_array())
        return false;
    if (const Json* want = member(c, "attrs"); want && !matchesPropertySet(attrs, *want))
        return false;
    return tableShapeHolds(c, *rows) && sortedColumnHolds(c, *rows) && headerAtHolds(c, *rows)
           && cellPropsHold(c, *rows, *attrs);
}

bool listHolds(const Json& c, const MarkedDocument& doc)
{
    // Counts filled list-item blocks whose listStyle starts with "multilevel-", collecting their
    // distinct levels as text; a missing level counts as "1", and a numeric level is turned into
    // text so it compares with string levels.
    qint64 items = 0;
    QSet<QString> levels;
    for (const int i : doc.filledBlocks()) {
        const Json* b = doc.block(i);
        if (stringMember(*b, "type") != QLatin1String("list-item"))
            continue;
        const Json* attrs = member(*b, "attrs");
        const QString style = attrs ? stringMember(*attrs, "listStyle") : QString();
        if (!style.startsWith(QLatin1String("multilevel-")))
            continue;
        ++items;
        const Json* level = attrs ? member(*attrs, "listLevel") : nullptr;
        QString text = QStringLiteral("1");
        if (level && level->is_string())
            text = jsonString(*level);
        else if (const auto n = level ? numberOf(*level) : std::nullopt)
            text = efficiency::numberText(*n);
        levels.insert(text);
    }
    // minItems and minLevels default to 1, so one multilevel item passes by default.
    return items >= numberMember(c, "minItems").value_or(1) && levels.size() >= numberMember(c, "minLevels").value_or(1);
}

bool valueHolds(const Json& c, const MarkedDocument& doc)
{
    QString path = stringMember(c, "target");
    // For a positional criterion the target's block index is replaced by the place-th block of the
    // kind; a place past the end fails.
    if (isPositional(c)) {
        if (const auto bp = parseBlockPath(path)) {
            const std::vector<int>& blocks = doc.blocksOfKind(reindexKind(stringMember(c, "kind")));
            const qsizetype place = *indexMember(c, "place");
            if (place >= qsizetype(blocks.size()))
                return false;
            path = joinBlockPath(blocks[size_t(place)], bp->rest);
        }
    }
    const PathValue v = doc.read(path);
    // An unmatched path fails before the spec is consulted.
    if (!v.matched())
        return false;
    static const Json nullSpec;
    const Json* spec = member(c, "spec");
    return matchesSpec(v.value(), spec ? *spec : nullSpec);
}

bool targetHolds(const Json& c, const MarkedDocument& doc)
{
    const auto paths = targetPaths(c, doc);
    if (!paths)
        return false;
    const bool ignoreCase = flagMember(c, "ignoreCase");
    std::vector<const Json*> candidates;
    static const Json nullValue;
    const Json* expected = member(c, "expectedValue");
    // The expected value, or null when absent, is tried first, then each alternative; any
    // candidate loosely equal to any path's value passes.
    candidates.push_back(expected ? expected : &nullValue);
    if (const Json* alternatives = member(c, "alternatives"); alternatives && alternatives->is_array())
        for (const Json& a : *alternatives)
            candidates.push_back(&a);
    std::vector<PathValue> values;
    for (const QString& p : *paths)
        values.push_back(readForComparison(doc, p));
    for (const Json* candidate : candidates)
        for (const PathValue& v : values)
            if (v.matched() && looseEqual(v.value(), *candidate, ignoreCase))
                return true;
    return false;
}

bool holds(const Json& c, const MarkedDocument& doc, int depth)
{
    // Non-objects fail; a criterion without "rule" is a target comparison, and an unknown rule
    // fails.
    if (!c.is_object() || depth > kMaxCriterionDepth)
        return false;
    const Json* rule = member(c, "rule");
    if (!rule)
        return targetHolds(c, doc);
    const QString name = jsonString(*rule);
    if (name == QLatin1String("value"))
        return valueHolds(c, doc);
    if (name == QLatin1String("anyOf")) {
        const Json* criteria = member(c, "criteria");
        if (!criteria || !criteria->is_array())
            return false;
        for (const Json& inner : *criteria)
            if (holds(inner, doc, depth + 1))
                return true;
        return false;
    }
    if (name == QLatin1String("text"))
        return textHolds(c, doc);
    if (name == QLatin1String("words"))
        return wordsHolds(c, doc);
    if (name == QLatin1String("run"))
        return runHolds(c, doc);
    if (name == QLatin1String("table"))
        return tableHolds(c, doc);
    if (name == QLatin1String("list"))
        return listHolds(c, doc);
    return false;
}

} // namespace

std::optional<QStringList> targetPaths(const Json& criterion, const MarkedDocument& doc)
{
    // Non-block paths are read as written; positional ones are pointed at the place-th block of
    // the kind; otherwise the written index is taken as a position among filled blocks, and the
    // reindexed path comes before the written one, so with filled blocks [0, 2, 5] a target naming
    // block 1 yields block 2's path, then block 1's.
    const Json* target = member(criterion, "target");
    if (!target || !target->is_string())
        return std::nullopt;
    const QString written = jsonString(*target);
    const auto bp = parseBlockPath(written);
    if (!bp)
        return QStringList{written};
    if (isPositional(criterion)) {
        const std::vector<int>& blocks = doc.blocksOfKind(reindexKind(stringMember(criterion, "kind")));
        const qsizetype place = *indexMember(criterion, "place");
        if (place >= qsizetype(blocks.size()))
            return std::nullopt;
        return QStringList{joinBlockPath(blocks[size_t(place)], bp->rest)};
    }
    const std::vector<int>& filled = doc.filledBlocks();
    // An index past the filled blocks is kept as written.
    if (bp->block >= qsizetype(filled.size()))
        return QStringList{written};
    const QString reindexed = joinBlockPath(filled[size_t(bp->block)], bp->rest);
    if (reindexed == written)
        return QStringList{written};
    return QStringList{reindexed, written};
}

PathValue readForComparison(const MarkedDocument& doc, const QString& path)
{
    // Run paths of the form block, "runs", index, member are read specially: "text" gives the
    // whole block's text whatever the index, and other members come from the index-th run with
    // non-blank text, so blank runs do not shift positions. Other paths go to doc.read.
    const auto bp = parseBlockPath(path);
    if (bp && bp->rest.size() == 3 && bp->rest[0] == QLatin1String("runs")) {
        bool isIndex = false;
        const qulonglong m = bp->rest[1].toULongLong(&isIndex);
        if (isIndex) {
            if (!doc.block(bp->block))
                return PathValue::noMatch();
            const QString& member = bp->rest[2];
            if (member == QLatin1String("text"))
                return PathValue::owned(Json(doc.blockText(bp->block).toStdString()));
            qulonglong seen = 0;
            if (const Json* runs = doc.runs(bp->block))
                for (const Json& run : *runs) {
                    if (isBlankText(textOfRun(run)))
                        continue;
                    if (seen++ == m) {
                        const auto it = run.find(member.toStdString());
                        return PathValue::of(it == run.end() ? nullptr : &*it);
                    }
                }
            // An index past the non-blank runs gives no match.
            return PathValue::noMatch();
        }
    }
    return doc.read(path);
}

bool criterionHolds(const Json& criterion, const MarkedDocument& document) { return holds(criterion, document, 0); }

} // namespace lekhora::word
