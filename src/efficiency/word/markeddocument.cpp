/*
 * Wraps a JSON document, either borrowed or moved in, and sorts its block indices into lists once
 * at construction: filled, body, header, footer, table and all. Later calls only look up those
 * lists or read values by dotted path. Paths starting "pageLayout." walk the layout object, except
 * three border names that are computed from the layout's "border" string. Paths "blocks.N.…" walk
 * from block N. A wrong type or missing step along the way yields a matched null, while a block
 * index that does not exist yields no match.
 */
#include "efficiency/word/markeddocument.h"

#include <QRegularExpression>

namespace lekhora::word {

using efficiency::jsonString;

bool isScriptWhitespace(QChar c)
{
    const char16_t u = c.unicode();
    // Each UTF-16 unit is tested on its own against this fixed set, so a character outside the
    // set, or half of a surrogate pair, is never whitespace.
    return u == 0x09 || u == 0x0A || u == 0x0B || u == 0x0C || u == 0x0D || u == 0x20 || u == 0xA0 || u == 0x1680
           || (u >= 0x2000 && u <= 0x200A) || u == 0x2028 || u == 0x2029 || u == 0x202F || u == 0x205F
           || u == 0x3000 || u == 0xFEFF;
}

// An empty string has no non-whitespace character, so it counts as blank.
bool isBlankText(const QString& text)
{
    for (const QChar c : text)
        if (!isScriptWhitespace(c))
            return false;
    return true;
}

// Only the ASCII ranges count, so text that holds only accented or non-Latin letters returns
// false: "é" gives false, while "é1" gives true.
bool hasAsciiLetterOrDigit(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))
            return true;
    }
    return false;
}

QString textOfRun(const Json& run)
{
    if (!run.is_object())
        return {};
    const auto it = run.find("text");
    return it != run.end() && it->is_string() ? jsonString(*it) : QString();
}

MarkedDocument::MarkedDocument(const Json& document) : doc_(&document) { classify(); }

// owned_ is declared before doc_, so it is already constructed when doc_ takes its address.
// Copying is deleted because a copy's doc_ would still point into the source's owned_.
MarkedDocument::MarkedDocument(Json&& document) : owned_(std::move(document)), doc_(&owned_) { classify(); }

// When there is no "blocks" array, blocks_ stays null, blockCount() is 0 and every index list
// stays empty.
void MarkedDocument::classify()
{
    if (doc_->is_object()) {
        const auto it = doc_->find("blocks");
        if (it != doc_->end() && it->is_array())
            blocks_ = &*it;
    }
    const int n = blockCount();
    filledFlags_.assign(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        const Json& b = (*blocks_)[size_t(i)];
        // A block without a type counts as a paragraph.
        const QString type = b.is_object() && b.contains("type") ? jsonString(b["type"]) : QString();
        // A block of any other type (for example "table") is filled without looking at its text. A
        // paragraph or list item is filled only when some run has a character that is not
        // whitespace: runs "  " and "Hi" make it filled, runs "  " alone do not.
        bool filled = !(type.isEmpty() || type == QLatin1String("paragraph") || type == QLatin1String("list-item"));
        if (!filled)
            if (const Json* r = runs(i))
                for (const Json& run : *r)
                    if (!isBlankText(textOfRun(run))) {
                        filled = true;
                        break;
                    }
        filledFlags_[size_t(i)] = filled;
        // any_ gets every index, filled or not, so it lines up one to one with the blocks array.
        any_.push_back(i);
        if (filled)
            filled_.push_back(i);
        // Header and footer blocks go to their own lists even when empty and never reach body_.
        // Every other filled block goes to body_. table_ is tested separately, so a table block
        // sits in both table_ and body_.
        if (type == QLatin1String("header"))
            header_.push_back(i);
        else if (type == QLatin1String("footer"))
            footer_.push_back(i);
        else if (filled)
            body_.push_back(i);
        if (type == QLatin1String("table"))
            table_.push_back(i);
    }
}

const Json* MarkedDocument::block(qsizetype index) const
{
    // A negative index, an index past the end, or no blocks array at all gives null instead of an
    // out-of-range access.
    if (!blocks_ || index < 0 || index >= qsizetype(blocks_->size()))
        return nullptr;
    return &(*blocks_)[size_t(index)];
}

const Json* MarkedDocument::runs(qsizetype index) const
{
    const Json* b = block(index);
    if (!b || !b->is_object())
        return nullptr;
    const auto it = b->find("runs");
    return it != b->end() && it->is_array() ? &*it : nullptr;
}

// Run texts are joined with no separator. A run without a string text adds nothing, and a block
// without runs gives "".
QString MarkedDocument::blockText(qsizetype index) const
{
    QString text;
    if (const Json* r = runs(index))
        for (const Json& run : *r)
            text += textOfRun(run);
    return text;
}

bool MarkedDocument::isFilled(qsizetype index) const
{
    // An index outside the classified range reads as not filled.
    return index >= 0 && index < qsizetype(filledFlags_.size()) && filledFlags_[size_t(index)];
}

// Any kind not listed here, including "body" itself and misspellings, returns the body list.
const std::vector<int>& MarkedDocument::blocksOfKind(const QString& kind) const
{
    if (kind == QLatin1String("header"))
        return header_;
    if (kind == QLatin1String("footer"))
        return footer_;
    if (kind == QLatin1String("table"))
        return table_;
    if (kind == QLatin1String("any"))
        return any_;
    return body_;
}

// "blocks.5.runs.0.bold" gives block 5 and rest [runs, 0, bold]. "blocks.5" has too few steps and
// gives nothing. A trailing dot ("blocks.5.") gives one empty step.
std::optional<BlockPath> parseBlockPath(const QString& path)
{
    if (!path.startsWith(QLatin1String("blocks.")))
        return std::nullopt;
    QStringList steps = path.split(QLatin1Char('.'));
    if (steps.size() < 3)
        return std::nullopt;
    // One to nine digits keeps the index unsigned and well inside qsizetype. Leading zeros are
    // allowed, so "007" reads as 7.
    static const QRegularExpression digits(QStringLiteral("^\\d{1,9}$"));
    if (!digits.match(steps[1]).hasMatch())
        return std::nullopt;
    BlockPath p;
    p.block = steps[1].toLongLong();
    p.rest = steps.mid(2);
    return p;
}

QString joinBlockPath(qsizetype block, const QStringList& rest)
{
    // Reverses parseBlockPath for block 5 and rest [runs, 0] by giving "blocks.5.runs.0".
    return QStringLiteral("blocks.") + QString::number(block) + QLatin1Char('.') + rest.join(QLatin1Char('.'));
}

namespace {

// Moves one step down: a name made only of ASCII digits indexes an array, and any other name,
// including "", is an object key. A digit name on an object therefore fails even if the object has
// that key: "0" on a three-run array gives the first run, "12" gives null.
const Json* step(const Json* at, const QString& name)
{
    if (!at)
        return nullptr;
    bool isIndex = !name.isEmpty();
    for (const QChar c : name)
        isIndex = isIndex && c.isDigit() && c.unicode() < 128;
    if (isIndex) {
        if (!at->is_array())
            return nullptr;
        bool ok = false;
        // A digit string too large for qulonglong makes ok false, so it reads as null rather than
        // wrapping.
        const qulonglong i = name.toULongLong(&ok);
        return ok && i < at->size() ? &(*at)[size_t(i)] : nullptr;
    }
    if (!at->is_object())
        return nullptr;
    const auto it = at->find(name.toStdString());
    return it == at->end() ? nullptr : &*it;
}

// The derived page-border values.
std::optional<Json> borderDerived(const Json& layout, const QString& name)
{
    // The border is a space-separated token string. A missing or blank border, or the word "none"
    // anywhere in it, makes all three derived values null.
    const auto it = layout.is_object() ? layout.find("border") : layout.end();
    const QString border = layout.is_object() && it != layout.end() && it->is_string() ? jsonString(*it) : QString();
    static const QRegularExpression noneWord(QStringLiteral("\\bnone\\b"));
    const bool none = border.trimmed().isEmpty() || noneWord.match(border).hasMatch();
    const QStringList tokens = border.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const bool fromText = tokens.contains(QStringLiteral("measure:text"));
    if (name == QLatin1String("borderSides")) {
        if (none)
            return Json(nullptr);
        // Sides always come out in this fixed order. Each "sides:" token keeps only the listed
        // names, so "sides:top,left" gives "left,top", and unknown names are dropped.
        QStringList sides{"bottom", "left", "right", "top"};
        for (const QString& t : tokens)
            if (t.startsWith(QLatin1String("sides:"))) {
                const QStringList listed = t.mid(6).split(QLatin1Char(','));
                QStringList kept;
                for (const QString& s : std::as_const(sides))
                    if (listed.contains(s))
                        kept += s;
                sides = kept;
            }
        return Json(sides.join(QLatin1Char(',')).toStdString());
    }
    // "text" only when a "measure:text" token is present, otherwise "page".
    if (name == QLatin1String("borderMeasure"))
        return none ? Json(nullptr) : Json(fromText ? "text" : "page");
    // The first "gap:" token's text is returned as written, without checking it. With no gap
    // token, the default depends on the measure.
    if (name == QLatin1String("borderDistance")) {
        if (none)
            return Json(nullptr);
        for (const QString& t : tokens)
            if (t.startsWith(QLatin1String("gap:")))
                return Json(t.mid(4).toStdString());
        return Json(fromText ? "4,4,4,4" : "24,24,24,24");
    }
    // Any other name is not derived, so read() walks the layout object literally.
    return std::nullopt;
}

} // namespace

// A two-step layout path tries the derived border values first: with border "solid sides:top",
// "pageLayout.borderSides" gives an owned "top". Every other layout path gives a matched value,
// null when a step is missing.
PathValue MarkedDocument::read(const QString& path) const
{
    if (path.startsWith(QLatin1String("pageLayout."))) {
        const QStringList steps = path.split(QLatin1Char('.'));
        const Json* layout = step(doc_, QStringLiteral("pageLayout"));
        if (steps.size() == 2 && layout)
            if (auto derived = borderDerived(*layout, steps[1]))
                return PathValue::owned(std::move(*derived));
        const Json* at = layout;
        for (qsizetype i = 1; i < steps.size() && at; ++i)
            at = step(at, steps[i]);
        return PathValue::of(at);
    }
    if (const auto bp = parseBlockPath(path)) {
        const Json* at = block(bp->block);
        // Only a missing block counts as no match. A missing step below an existing block gives a
        // matched null.
        if (!at)
            return PathValue::noMatch();
        for (const QString& s : bp->rest)
            at = step(at, s);
        return PathValue::of(at);
    }
    // A path of neither form, including plain "pageLayout" without a dot, reads as a matched null.
    return PathValue::of(nullptr);
}

} // namespace lekhora::word
