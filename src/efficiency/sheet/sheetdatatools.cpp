/*
 * Provides the data tools behind sorting, filtering, duplicate removal, text justification and
 * Format as Table, working on a cell store and, for the data range, the editor's selection. The
 * range of a command comes from the editor, and the header check then decides whether its first
 * row is skipped. Sorting and filter lists build per-row keys from cell values or display texts,
 * ordering them with accent- and case-folded text. The table style gallery is built once into a
 * static list that name lookups and the name list both read.
 */
#include "efficiency/sheet/sheetdatatools.h"

#include "efficiency/sheet/cellstore.h"
#include "efficiency/sheet/dateserial.h"
#include "efficiency/sheet/formulatext.h"
#include "efficiency/sheet/numberdisplay.h"
#include "efficiency/sheet/numbertext.h"
#include "efficiency/sheet/sheetautofill.h"
#include "efficiency/sheet/sheeteditor.h"
#include "efficiency/sheet/sheetjson.h"
#include "efficiency/sheet/sheetoperations.h"
#include "efficiency/sheet/sheetpalette.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace lekhora::sheet {

using nlohmann::ordered_json;

namespace {

// Numbers become their shortest text and texts pass through; any other value gives an empty
// string, so it adds nothing to a duplicate key.
QString valueAsText(const CellValue& v)
{
    if (v.isNumber())
        return shortestNumberText(v.number());
    return v.isText() ? v.text() : QString();
}

// Lower case with accents removed, for case- and accent-blind ordering.
QString foldText(const QString& s)
{
    // Form D splits an accented letter into its base letter plus a combining mark, so "é" becomes
    // "e" followed by a non-spacing mark, and dropping those marks leaves "e".
    const QString d = s.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(d.size());
    for (QChar ch : d)
        if (ch.category() != QChar::Mark_NonSpacing)
            out.append(ch.toLower());
    return out;
}

} // namespace

// ---------------------------------------------------------------- ranges and headers

CellRect dataRangeOf(const SheetEditor& editor)
{
    const CellRect sel = editor.selection();
    // With one cell selected, the block of data around the active cell is used; any larger
    // selection is taken exactly as drawn.
    if (sel.isSingleCell())
        return currentRegion(editor.cells(), editor.activeCell());
    return sel;
}

bool hasHeaderRow(const CellStore& cells, const ordered_json& settings, const CellRect& range)
{
    // A filter whose range starts on this range's top row marks a header regardless of content,
    // and this is checked before the row count, so even a one-row range counts.
    if (settings.is_object())
        if (auto it = settings.find("filter"); it != settings.end())
            if (auto f = parseTwoAddressRange(textOf(*it)); f && f->top == range.top)
                return true;
    if (range.rowCount() < 2)
        return false;
    bool someText = false, numberBelow = false;
    for (int c = range.left; c <= range.right; ++c) {
        const CellRecord* r = cells.find(range.top, c);
        // A number anywhere in the first row means it is data, so the scan stops at once.
        if (r && r->value.isNumber())
            return false;
        if (r && r->value.isText() && !r->value.text().isEmpty())
            someText = true;
        const CellRecord* below = cells.find(range.top + 1, c);
        if (below && below->value.isNumber())
            numberBelow = true;
    }
    // For example, "Name","Amount" over "Ann",12 gives true; "Name","Note" over "Ann","x" gives
    // false because no number lies below.
    return someText && numberBelow;
}

// ---------------------------------------------------------------- sorting

std::vector<int> sortedRows(const CellStore& cells, const CellRect& range, int col, bool descending, bool header)
{
    struct Key {
        int row;
        int kind;   // 0 number, 1 text, 2 empty
        double number;
        QString text;
    };
    std::vector<Key> keys;
    // The header row is left out, so the result holds only data rows: a reordering of first
    // through bottom.
    const int first = range.top + (header ? 1 : 0);
    // max guards a header-only range, where first is past bottom and the count would be negative.
    keys.reserve(size_t(std::max(0, range.bottom - first + 1)));
    for (int r = first; r <= range.bottom; ++r) {
        const CellRecord* c = cells.find(r, col);
        Key k{r, 2, 0, {}};
        if (c && c->value.isNumber())
            k = {r, 0, c->value.number(), {}};
        else if (c && c->value.isText() && !c->value.text().isEmpty())
            k = {r, 1, 0, foldText(c->value.text())};
        keys.push_back(std::move(k));
    }
    std::stable_sort(keys.begin(), keys.end(), [descending](const Key& a, const Key& b) {
        // Kind 2 is largest, so an empty always sorts after a value in both directions; two
        // empties compare false and the stable sort keeps their order.
        if (a.kind == 2 || b.kind == 2)
            return a.kind < b.kind;   // empties last both ways
        // Descending reverses the kinds too. For example, 3, "b", empty, "A" ascending give 3,
        // "A", "b", empty; descending gives "b", "A", 3, empty.
        if (a.kind != b.kind)
            return descending ? a.kind > b.kind : a.kind < b.kind;
        if (a.kind == 0)
            return descending ? a.number > b.number : a.number < b.number;
        const int cmp = a.text.compare(b.text);
        return descending ? cmp > 0 : cmp < 0;
    });
    std::vector<int> rows;
    rows.reserve(keys.size());
    for (const Key& k : keys)
        rows.push_back(k.row);
    return rows;
}

// ---------------------------------------------------------------- filter lists

QString filterText(const CellRecord* cell)
{
    if (!cell)
        return QString();
    // The list matches the formatted text the user sees, using the cell's own number format and
    // decimals.
    return displayText(cell->value, cell->effectiveNumberFormat(), cell->decimals, QStringLiteral("₹"));
}

QStringList filterListTexts(const CellStore& cells, const CellRect& range, int col)
{
    struct Entry {
        QString text;
        bool number = false;
        double value = 0;
        QString folded;
    };
    QSet<QString> seen;
    std::vector<Entry> entries;
    bool blanks = false;
    // The first row of the range is always treated as the header and skipped.
    for (int r = range.top + 1; r <= range.bottom; ++r) {
        const CellRecord* c = cells.find(r, col);
        const QString t = filterText(c);
        // Missing and blank cells collapse into a single blanks entry, appended after all sorted
        // values.
        if (t.isEmpty()) {
            blanks = true;
            continue;
        }
        // Duplicates are judged by display text, so two numbers that format alike merge, and the
        // first one's value is used for ordering.
        if (seen.contains(t))
            continue;
        seen.insert(t);
        Entry e{t, c && c->value.isNumber(), c && c->value.isNumber() ? c->value.number() : 0, foldText(t)};
        entries.push_back(std::move(e));
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // Returns true only when a is a number and b is not, which puts numbers before texts.
        if (a.number != b.number)
            return a.number;
        if (a.number && a.value != b.value)
            return a.value < b.value;
        return a.folded < b.folded;
    });
    QStringList out;
    for (const Entry& e : entries)
        out.append(e.text);
    if (blanks)
        out.append(QString());
    return out;
}

// ---------------------------------------------------------------- duplicates

std::vector<int> uniqueRows(const CellStore& cells, const CellRect& range, bool header)
{
    QSet<QString> keys;
    std::vector<int> kept;
    // Each key is the row's cells concatenated in lower case, so matching ignores case, and
    // missing cells add nothing.
    for (int r = range.top + (header ? 1 : 0); r <= range.bottom; ++r) {
        QString key;
        for (int c = range.left; c <= range.right; ++c)
            if (const CellRecord* rec = cells.find(r, c))
                key += valueAsText(rec->value).toLower();
        // Only the first row with a given key is kept, so kept rows stay in ascending order.
        if (keys.contains(key))
            continue;
        keys.insert(key);
        kept.push_back(r);
    }
    return kept;
}

QString duplicatesMessage(int removed, int kept)
{
    // For example, removed 1 and kept 3 give "1 duplicate value found and removed; 3 unique values
    // remain."
    return QStringLiteral("%1 duplicate value%2 found and removed; %3 unique value%4 remain.")
        .arg(removed)
        .arg(removed == 1 ? QString() : QStringLiteral("s"))
        .arg(kept)
        .arg(kept == 1 ? QString() : QStringLiteral("s"));
}

// ---------------------------------------------------------------- justify

QStringList justifyLines(const QStringList& texts, int width)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    // All texts are joined and split on runs of whitespace, so their original line breaks are
    // lost; empty input gives no lines.
    const QStringList words = texts.join(u' ').split(space, Qt::SkipEmptyParts);
    QStringList lines;
    QString line;
    for (const QString& w : words) {
        // A word longer than width still gets its own line unbroken. With width 10, "alpha beta
        // gamma" gives "alpha beta" (exactly 10) and "gamma".
        if (line.isEmpty())
            line = w;
        else if (line.size() + 1 + w.size() <= width)
            line += u' ' + w;
        else {
            lines.append(line);
            line = w;
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

// ---------------------------------------------------------------- formulas over moved cells

bool formulasReferTo(const CellStore& cells, const CellRect& moved)
{
    bool found = false;
    cells.forEach([&](CellAddress, const CellRecord& r) {
        // forEach cannot be stopped early, so the flag makes every remaining cell return at once
        // after a hit.
        if (found || !r.hasFormula())
            return;
        for (const TextReference& ref : referencesInText(*r.formula))
            if (auto rect = parseRange(ref.text); rect && rect->intersects(moved)) {
                found = true;
                return;
            }
    });
    return found;
}

// ---------------------------------------------------------------- table styles

namespace {
struct NamedTableStyle {
    QString name;
    TableStyle style;
};
const std::vector<NamedTableStyle>& tableStyles()
{
    // The lambda runs once, on the first call, and the same list serves every later lookup.
    static const std::vector<NamedTableStyle> styles = [] {
        const QStringList columns = {QStringLiteral("Black, Text 1"), QStringLiteral("Blue, Accent 1"),
                                     QStringLiteral("Orange, Accent 2"), QStringLiteral("Gray, Accent 3"),
                                     QStringLiteral("Gold, Accent 4"), QStringLiteral("Blue, Accent 5"),
                                     QStringLiteral("Green, Accent 6")};
        auto tint = [&](int i, int row) { return computedTint(columns[i], row); };
        std::vector<NamedTableStyle> out;
        auto add = [&](const QString& kind, int n, QString header, QString band) {
            // Names read like "Table Style Light 1"; the header text is always white.
            out.push_back({QStringLiteral("Table Style %1 %2").arg(kind).arg(n), {std::move(header), QStringLiteral("FFFFFF"), std::move(band)}});
        };
        for (int n = 1; n <= 21; ++n) {
            // Light 1–7 have a white band; for example, Light 9 has i 1 and group 1, so header
            // tint(1,0) and band tint(1,1), before the fix below replaces it.
            const int i = (n - 1) % 7;
            const int group = (n - 1) / 7;
            add(QStringLiteral("Light"), n, tint(i, 0), group == 0 ? QStringLiteral("FFFFFF") : tint(i, group));
        }
        for (int n = 1; n <= 28; ++n) {
            const int i = (n - 1) % 7;
            const int group = (n - 1) / 7;
            // Medium 1–21 use band tint rows 1 to 3; Medium 22–28 use tint row 4 as header and row
            // 1 as band.
            if (group < 3)
                add(QStringLiteral("Medium"), n, tint(i, 0), tint(i, group + 1));
            else
                add(QStringLiteral("Medium"), n, tint(i, 4), tint(i, 1));
        }
        for (int n = 1; n <= 11; ++n) {
            if (n <= 7)
                add(QStringLiteral("Dark"), n, tint(n - 1, 0), tint(n - 1, 4));
            else
                add(QStringLiteral("Dark"), n, tint(n - 8, 5), tint(n - 8, 0));
        }
        // Fixes overwrite entries matched by exact name after generation, so the count stays at 60
        // (21 + 28 + 11).
        auto fix = [&](const QString& name, const char* header, const char* band) {
            for (NamedTableStyle& s : out)
                if (s.name == name)
                    s.style = {QString::fromLatin1(header), QStringLiteral("FFFFFF"), QString::fromLatin1(band)};
        };
        fix(QStringLiteral("Table Style Light 9"), "4472C4", "FFFFFF");
        fix(QStringLiteral("Table Style Medium 2"), "4472C4", "D9E1F2");
        fix(QStringLiteral("Table Style Medium 3"), "ED7D31", "FCE4D6");
        fix(QStringLiteral("Table Style Medium 4"), "A5A5A5", "EDEDED");
        fix(QStringLiteral("Table Style Medium 7"), "70AD47", "E2EFDA");
        return out;
    }();
    return styles;
}
} // namespace

std::optional<TableStyle> tableStyle(const QString& name)
{
    // A case-insensitive linear search; the first matching name wins.
    for (const NamedTableStyle& s : tableStyles())
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return s.style;
    return std::nullopt;
}

QStringList tableStyleNames()
{
    QStringList out;
    // Names come in generation order: Light 1–21, Medium 1–28, then Dark 1–11.
    for (const NamedTableStyle& s : tableStyles())
        out.append(s.name);
    return out;
}

} // namespace lekhora::sheet
