/*
 * Edits tables held as TableData: rows of cell text plus a parallel grid of format objects, where
 * a merge is stored as rowspan/colspan on the anchor cell and merged:true on each position it
 * covers. Structural edits (inserting, deleting, merging and splitting) convert the table with
 * toCells into a list of anchored rectangles, change the rectangles and rebuild with fromCells;
 * column edits transpose, reuse the row code and transpose back. Sorting, formulas and text
 * conversion instead read the owner map that tableGrid builds. runTableOp turns an argument list
 * into one of these calls, and each returns a TableOpResult: whether anything changed, plus a
 * refusal reason or the formula's echo.
 */
#include "efficiency/word/tableops.h"

#include "efficiency/word/documentformat.h"

#include <QCollator>
#include <QDate>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

namespace lekhora::word {

using efficiency::jsonString;

namespace {

// A cell of the merged grid with its content, for operations that move cells about.
struct Cell {
    // r and c are the anchor's top-left position; rs and cs are its row and column spans, at least
    // 1.
    int r = 0, c = 0, rs = 1, cs = 1;
    QString text;
    Json format;   // null or an object, without span or merged members
};

struct Cells {
    int rows = 0;
    int columns = 0;
    std::vector<Cell> cells;
};

// A numeric span is truncated and raised to at least 1: 2.9 gives 2, while 0 or -3 give 1; a
// missing or non-numeric span is 1.
int spanOf(const Json& format, const char* key)
{
    if (!format.is_object())
        return 1;
    const auto it = format.find(key);
    return it != format.end() && it->is_number() ? std::max(1, int(it->get<double>())) : 1;
}

bool isMerged(const Json& format)
{
    if (!format.is_object())
        return false;
    const auto it = format.find("merged");
    return it != format.end() && it->is_boolean() && it->get<bool>();
}

// Strips the span and merge keys so that Cell.format holds only visual formatting; fromCells adds
// the spans back, and an object left empty becomes null.
Json plainFormat(Json format)
{
    if (!format.is_object())
        return nullptr;
    format.erase("rowspan");
    format.erase("colspan");
    format.erase("merged");
    return format.empty() ? Json(nullptr) : format;
}

// Scans row-major, and each position not yet covered starts a new cell. Spans are clipped at the
// grid edge and shortened at the first position already taken: a colspan of 3 at column 4 of a
// 5-column grid becomes 1. A position flagged merged that no earlier span reached becomes a 1×1
// cell, so every position ends up owned by exactly one cell.
Cells toCells(const TableData& t)
{
    Cells out;
    out.rows = t.rowCount();
    out.columns = t.columnCount();
    std::vector<std::vector<char>> covered(size_t(out.rows), std::vector<char>(size_t(out.columns), 0));
    for (int r = 0; r < out.rows; ++r) {
        for (int c = 0; c < out.columns; ++c) {
            if (covered[size_t(r)][size_t(c)])
                continue;
            // Rows may be ragged: positions past a short row's end read as empty text with a null
            // format.
            const bool present = c < int(t.rows[size_t(r)].size());
            const Json format = present && c < int(t.formats[size_t(r)].size()) ? t.formats[size_t(r)][size_t(c)] : Json(nullptr);
            Cell cell;
            cell.r = r;
            cell.c = c;
            cell.text = present ? t.rows[size_t(r)][size_t(c)] : QString();
            cell.format = plainFormat(format);
            if (!isMerged(format)) {
                cell.cs = std::min(spanOf(format, "colspan"), out.columns - c);
                for (int k = 1; k < cell.cs; ++k)
                    if (covered[size_t(r)][size_t(c + k)]) {
                        cell.cs = k;
                        break;
                    }
                // A row span stops at the first row where any position across the cell's full
                // width is already covered.
                cell.rs = std::min(spanOf(format, "rowspan"), out.rows - r);
                for (int k = 1; k < cell.rs; ++k) {
                    bool free = true;
                    for (int j = 0; j < cell.cs; ++j)
                        free = free && !covered[size_t(r + k)][size_t(c + j)];
                    if (!free) {
                        cell.rs = k;
                        break;
                    }
                }
            }
            for (int i = 0; i < cell.rs; ++i)
                for (int j = 0; j < cell.cs; ++j)
                    covered[size_t(r + i)][size_t(c + j)] = 1;
            out.cells.push_back(std::move(cell));
        }
    }
    return out;
}

// Positions no cell covers become empty cells taking the format of the cell next to them in
// `fromRow` (−1: none).
void fillGaps(Cells& t, const std::function<Json(int, int)>& formatFor)
{
    // Positions outside the grid are ignored, so a cell that reaches past the edge after an edit
    // covers only its in-grid part.
    std::vector<std::vector<char>> covered(size_t(t.rows), std::vector<char>(size_t(t.columns), 0));
    for (const Cell& cell : t.cells)
        for (int i = 0; i < cell.rs; ++i)
            for (int j = 0; j < cell.cs; ++j)
                if (cell.r + i < t.rows && cell.c + j < t.columns)
                    covered[size_t(cell.r + i)][size_t(cell.c + j)] = 1;
    // Each gap becomes a 1×1 cell appended after the existing cells, in row-major order.
    for (int r = 0; r < t.rows; ++r)
        for (int c = 0; c < t.columns; ++c)
            if (!covered[size_t(r)][size_t(c)])
                t.cells.push_back(Cell{r, c, 1, 1, QString(), formatFor ? formatFor(r, c) : Json(nullptr)});
}

// Each covered position is first stamped merged:true, and then the anchor is overwritten with its
// own format plus the span keys. The anchor must be written after the stamps, because the stamp
// loop also marks the anchor's own position. Only the anchor holds text; covered positions stay
// empty.
TableData fromCells(const Cells& t)
{
    TableData out;
    out.rows.assign(size_t(t.rows), std::vector<QString>(size_t(t.columns)));
    out.formats.assign(size_t(t.rows), std::vector<Json>(size_t(t.columns), Json(nullptr)));
    for (const Cell& cell : t.cells) {
        for (int i = 0; i < cell.rs; ++i)
            for (int j = 0; j < cell.cs; ++j)
                out.formats[size_t(cell.r + i)][size_t(cell.c + j)] = Json::object({{"merged", true}});
        out.rows[size_t(cell.r)][size_t(cell.c)] = cell.text;
        Json format = cell.format.is_object() ? cell.format : Json::object();
        if (cell.rs > 1)
            format["rowspan"] = cell.rs;
        if (cell.cs > 1)
            format["colspan"] = cell.cs;
        // A 1×1 cell without formatting comes out as null, the same as tableFromAttrs gives for an
        // unformatted cell.
        out.formats[size_t(cell.r)][size_t(cell.c)] = format.empty() ? Json(nullptr) : format;
    }
    return out;
}

// Swapping the grid size and each cell's coordinates and spans lets the row operations serve
// columns.
void transpose(Cells& t)
{
    std::swap(t.rows, t.columns);
    for (Cell& cell : t.cells) {
        std::swap(cell.r, cell.c);
        std::swap(cell.rs, cell.cs);
    }
}

// A linear search for the cell whose rectangle contains the position; returns null when none does.
const Cell* ownerAt(const Cells& t, int r, int c)
{
    for (const Cell& cell : t.cells)
        if (r >= cell.r && r < cell.r + cell.rs && c >= cell.c && c < cell.c + cell.cs)
            return &cell;
    return nullptr;
}

// Inserts `count` rows before row `at` (cells spanning the point grow), new cells taking the format
// of the cell in `sample` row.
void insertRowsAt(Cells& t, int at, int count, int sample)
{
    // The sample row index refers to the layout before the insertion, so its formats are looked up
    // in this copy.
    const Cells before = t;
    for (Cell& cell : t.cells) {
        // Cells at or below the insertion point move down, and cells that start above it but reach
        // it grow: a cell at row 1 with rowspan 2, given one row inserted at 2, gets rowspan 3. A
        // cell ending just above the point is unchanged.
        if (cell.r >= at)
            cell.r += count;
        else if (cell.r + cell.rs > at)
            cell.rs += count;
    }
    t.rows += count;
    // Positions that no grown span covers become new 1×1 cells, each taking the stripped format of
    // the cell owning (sample, c) in the old layout.
    fillGaps(t, [&](int, int c) {
        const Cell* s = sample >= 0 && sample < before.rows ? ownerAt(before, sample, c) : nullptr;
        return s ? s->format : Json(nullptr);
    });
}

void deleteRowsAt(Cells& t, int first, int last)
{
    // Overlap is how many of the cell's rows fall in [first, last]. For a cell at row 2 with
    // rowspan 3 and a delete of rows 3–5, the overlap is min(5,4)−max(3,2)+1 = 2, so rowspan
    // becomes 1. A cell at row 4 with rowspan 2 and a delete of rows 2–4 moves to row 2 with
    // rowspan 1. Cells lying wholly inside the range are dropped.
    const int n = last - first + 1;
    std::vector<Cell> kept;
    for (Cell cell : t.cells) {
        const int overlap = std::max(0, std::min(last, cell.r + cell.rs - 1) - std::max(first, cell.r) + 1);
        if (overlap == cell.rs)
            continue;
        if (cell.r > last)
            cell.r -= n;
        else if (cell.r >= first)
            cell.r = first;
        cell.rs -= overlap;
        kept.push_back(std::move(cell));
    }
    t.cells = std::move(kept);
    t.rows -= n;
}

TableOpResult refused(const QString& message) { return {false, message}; }

QString trimmedNumber(double v)
{
    QString s = QString::number(std::round(v * 100) / 100, 'f', 2);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

// Commas are inserted every three digits of the integer part, counting from the right. For
// -1234567.5 with 2 decimals: "1234567.50" becomes "1,234,567.50", and the minus sign is put back
// in front.
QString grouped(double value, int decimals)
{
    const QString digits = QString::number(std::abs(value), 'f', decimals);
    const int point = digits.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? digits : digits.left(point);
    for (int i = int(whole.size()) - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char(','));
    return (value < 0 ? QStringLiteral("-") : QString()) + whole + (point < 0 ? QString() : digits.mid(point));
}

// A formula's cell value: the whole cell is one number (digit grouping, a currency mark before it and
// a per cent sign after it allowed); nothing for blank cells and text such as "Sales 2023".
std::optional<double> cellValue(const QString& text)
{
    static const QRegularExpression number(QStringLiteral(
        "^(?:Rs\\.?|₹|\\$)?\\s*([-+]?(?:\\d+(?:\\.\\d*)?|\\.\\d+))\\s*%?$"), QRegularExpression::CaseInsensitiveOption);
    // Whitespace is collapsed and every comma removed before the anchored match, so "₹ 1,250.50"
    // gives 1250.5, "12%" gives 12 (the per cent sign is not divided out) and "1,2,3" reads as
    // 123.
    QString s = text.simplified();
    s.remove(QLatin1Char(','));
    const QRegularExpressionMatch m = number.match(s);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toDouble();
}

// Formats are tried in order and the first valid parse wins, so "01/02/2024" is read day-first as
// 1 February. Two-digit years parse into the 1900s, so those before 1950 move forward a century:
// "5/3/24" gives 2024, while "5/3/87" stays 1987.
std::optional<QDate> sortDate(const QString& text)
{
    static const QStringList formats{"dd/MM/yyyy", "d/M/yyyy", "dd-MM-yyyy", "d-M-yyyy", "d.M.yyyy", "yyyy-M-d", "d MMMM yyyy", "d MMM yyyy",
                                     "MMMM d, yyyy", "MMM d, yyyy", "d/M/yy", "d-M-yy", "MMMM yyyy", "MMM yyyy"};
    const QString s = text.simplified();
    for (const QString& f : formats) {
        const QDate d = QDate::fromString(s, f);
        if (d.isValid())
            return d.year() < 1950 && f.endsWith(QLatin1String("yy")) && !f.endsWith(QLatin1String("yyyy")) ? d.addYears(100) : d;
    }
    return std::nullopt;
}

} // namespace

// The length of the longest row; 0 when there are no rows.
int TableData::columnCount() const
{
    size_t c = 0;
    for (const auto& row : rows)
        c = std::max(c, row.size());
    return int(c);
}

// A non-array row becomes an empty row, and every row is then padded to the widest one. Only
// object entries of cellFormats are kept; anything else, and any format past the table's width,
// reads as null.
TableData tableFromAttrs(const Json& attrs)
{
    TableData t;
    const auto rows = attrs.find("rows");
    if (rows != attrs.end() && rows->is_array())
        for (const Json& row : *rows) {
            std::vector<QString> cells;
            if (row.is_array())
                for (const Json& cell : row)
                    cells.push_back(jsonString(cell));
            t.rows.push_back(std::move(cells));
        }
    // An absent or empty rows list gives a single empty cell, so the table never has zero rows.
    if (t.rows.empty())
        t.rows.push_back({QString()});
    const int columns = t.columnCount();
    const auto formats = attrs.find("cellFormats");
    for (size_t r = 0; r < t.rows.size(); ++r) {
        t.rows[r].resize(size_t(columns));
        std::vector<Json> row(size_t(columns), Json(nullptr));
        if (formats != attrs.end() && formats->is_array() && r < formats->size() && (*formats)[r].is_array())
            for (size_t c = 0; c < row.size() && c < (*formats)[r].size(); ++c)
                if ((*formats)[r][c].is_object())
                    row[c] = (*formats)[r][c];
        t.formats.push_back(std::move(row));
    }
    return t;
}

// Each format row is written to the length of its text row, with null filling any missing formats;
// other keys in attrs are left untouched.
void writeTable(Json& attrs, const TableData& t)
{
    Json rows = Json::array();
    Json formats = Json::array();
    for (size_t r = 0; r < t.rows.size(); ++r) {
        Json row = Json::array();
        Json frow = Json::array();
        for (size_t c = 0; c < t.rows[r].size(); ++c) {
            row.push_back(t.rows[r][c].toStdString());
            frow.push_back(r < t.formats.size() && c < t.formats[r].size() ? t.formats[r][c] : Json(nullptr));
        }
        rows.push_back(std::move(row));
        formats.push_back(std::move(frow));
    }
    attrs["rows"] = std::move(rows);
    attrs["cellFormats"] = std::move(formats);
}

TableData emptyTable(int rows, int columns)
{
    TableData t;
    // The size is clamped to between 1 and the table limits, so a request for 0 rows gives one
    // row.
    rows = std::clamp(rows, 1, kMaxTableRows);
    columns = std::clamp(columns, 1, kMaxTableColumns);
    t.rows.assign(size_t(rows), std::vector<QString>(size_t(columns)));
    t.formats.assign(size_t(rows), std::vector<Json>(size_t(columns), Json(nullptr)));
    return t;
}

// Returns -1 outside the grid. Inside it every position has an owner, because toCells covers each
// one.
int TableGrid::cellAt(int row, int column) const
{
    if (row < 0 || row >= rows || column < 0 || column >= columns)
        return -1;
    return owner[size_t(row)][size_t(column)];
}

// Cell indices follow the row-major anchor order of toCells.
TableGrid tableGrid(const TableData& table)
{
    const Cells cells = toCells(table);
    TableGrid g;
    g.rows = cells.rows;
    g.columns = cells.columns;
    g.owner.assign(size_t(g.rows), std::vector<int>(size_t(g.columns), -1));
    for (const Cell& cell : cells.cells) {
        const int index = int(g.cells.size());
        g.cells.push_back({cell.r, cell.c, cell.rs, cell.cs});
        for (int i = 0; i < cell.rs; ++i)
            for (int j = 0; j < cell.cs; ++j)
                g.owner[size_t(cell.r + i)][size_t(cell.c + j)] = index;
    }
    return g;
}

// For both directions the sample row works out to `row` itself: inserting below row 2 puts the new
// rows at 3 and copies row 2's formats. A bad row or a count below 1 is refused with an empty
// message.
TableOpResult insertRows(TableData& t, int row, bool below, int count)
{
    Cells cells = toCells(t);
    if (count < 1 || row < 0 || row >= cells.rows)
        return refused({});
    // The size limit is checked before anything is changed, so a refused insert leaves the table
    // as it was.
    if (cells.rows + count > kMaxTableRows)
        return refused(QString::fromUtf8(kTableTooLarge));
    const int point = below ? row + 1 : row;
    insertRowsAt(cells, point, count, below ? point - 1 : point);
    t = fromCells(cells);
    return {true, {}};
}

TableOpResult insertColumns(TableData& t, int column, bool right, int count)
{
    Cells cells = toCells(t);
    if (count < 1 || column < 0 || column >= cells.columns)
        return refused({});
    if (cells.columns + count > kMaxTableColumns)
        return refused(QString::fromUtf8(kTableTooLarge));
    transpose(cells);
    const int point = right ? column + 1 : column;
    insertRowsAt(cells, point, count, right ? point - 1 : point);
    transpose(cells);
    t = fromCells(cells);
    return {true, {}};
}

// The range is clamped to the grid. An empty range is refused without a message, and removing
// every row is refused because the table must keep one.
TableOpResult deleteRows(TableData& t, int first, int last)
{
    Cells cells = toCells(t);
    first = std::max(0, first);
    last = std::min(cells.rows - 1, last);
    if (first > last)
        return refused({});
    if (first == 0 && last == cells.rows - 1)
        return refused(QStringLiteral("Use Delete Table to remove the whole table."));
    deleteRowsAt(cells, first, last);
    t = fromCells(cells);
    return {true, {}};
}

TableOpResult deleteColumns(TableData& t, int first, int last)
{
    Cells cells = toCells(t);
    first = std::max(0, first);
    last = std::min(cells.columns - 1, last);
    if (first > last)
        return refused({});
    if (first == 0 && last == cells.columns - 1)
        return refused(QStringLiteral("Use Delete Table to remove the whole table."));
    transpose(cells);
    deleteRowsAt(cells, first, last);
    transpose(cells);
    t = fromCells(cells);
    return {true, {}};
}

// Corners may come in either order. Every cell touching the rectangle must lie wholly inside it,
// and at least two cells are needed. The merged cell keeps the top-left cell's format, and its
// text joins the non-blank trimmed texts in row-major order: "a", "", "b" gives "a b".
TableOpResult mergeCells(TableData& t, int top, int left, int bottom, int right)
{
    Cells cells = toCells(t);
    if (top > bottom)
        std::swap(top, bottom);
    if (left > right)
        std::swap(left, right);
    if (top < 0 || left < 0 || bottom >= cells.rows || right >= cells.columns)
        return refused(QStringLiteral("Select the cells to merge first."));
    std::vector<size_t> inside;
    for (size_t i = 0; i < cells.cells.size(); ++i) {
        const Cell& c = cells.cells[i];
        const bool touches = c.r <= bottom && c.r + c.rs - 1 >= top && c.c <= right && c.c + c.cs - 1 >= left;
        if (!touches)
            continue;
        if (c.r < top || c.r + c.rs - 1 > bottom || c.c < left || c.c + c.cs - 1 > right)
            return refused(QStringLiteral("The selected cells must form a rectangle."));
        inside.push_back(i);
    }
    if (inside.size() < 2)
        return refused(QStringLiteral("Select two or more cells to merge."));
    std::sort(inside.begin(), inside.end(), [&](size_t a, size_t b) {
        return std::tie(cells.cells[a].r, cells.cells[a].c) < std::tie(cells.cells[b].r, cells.cells[b].c);
    });
    // Because the rectangle is fully tiled by cells lying inside it, the first cell after sorting
    // is anchored at (top, left), which the truncation below relies on.
    Cell merged = cells.cells[inside.front()];
    QStringList texts;
    for (size_t i : inside)
        if (!cells.cells[i].text.trimmed().isEmpty())
            texts += cells.cells[i].text.trimmed();
    merged.text = texts.join(QLatin1Char(' '));
    merged.rs = bottom - top + 1;
    merged.cs = right - left + 1;
    std::vector<Cell> kept;
    for (size_t i = 0; i < cells.cells.size(); ++i)
        if (std::find(inside.begin(), inside.end(), i) == inside.end())
            kept.push_back(cells.cells[i]);
    kept.push_back(merged);
    cells.cells = std::move(kept);
    t = fromCells(cells);
    if (t.rows[size_t(top)][size_t(left)].size() > kMaxCellText)
        t.rows[size_t(top)][size_t(left)].truncate(kMaxCellText);
    return {true, {}};
}

// When more pieces are asked for than the target spans, the grid first grows, and then the target
// is divided as evenly as integer division allows. Only the first piece keeps the text; every
// piece copies the target's format.
TableOpResult splitCell(TableData& t, int row, int column, int columns, int rows)
{
    Cells cells = toCells(t);
    if (columns < 1 || columns > kMaxTableColumns)
        return refused(QStringLiteral("A table can have at most 20 columns."));
    if (rows < 1 || rows > kMaxTableRows)
        return refused(QStringLiteral("A table can have at most 50 rows."));
    const Cell* found = ownerAt(cells, row, column);
    if (!found)
        return refused(QStringLiteral("Place the cursor in the cell to split."));
    Cell target = *found;
    const int addColumns = std::max(0, columns - target.cs);
    const int addRows = std::max(0, rows - target.rs);
    if (cells.columns + addColumns > kMaxTableColumns)
        return refused(QStringLiteral("A table can have at most 20 columns."));
    if (cells.rows + addRows > kMaxTableRows)
        return refused(QStringLiteral("A table can have at most 50 rows."));
    // Splitting a 1×1 cell into one piece is a no-op, reported as unchanged without a message.
    if (columns == 1 && rows == 1 && target.rs == 1 && target.cs == 1)
        return {false, {}};
    // Widen: cells crossing the target's last column (or row) grow over the new ones.
    auto widen = [&](Cells& g, int lastIndex, int add) {
        // Cells below lastIndex move down, and every cell reaching lastIndex grows, the target
        // included, so the target then spans exactly the requested count. Other cells in the same
        // column or row also widen, which keeps the grid tiled. For example, a 1-column target
        // split into 3 gets cs 3, and so does each cell crossing that column.
        for (Cell& c : g.cells) {
            if (c.r > lastIndex)
                c.r += add;
            else if (c.r + c.rs - 1 >= lastIndex)
                c.rs += add;
        }
        g.rows += add;
    };
    if (addColumns > 0) {
        transpose(cells);
        widen(cells, target.c + target.cs - 1, addColumns);
        transpose(cells);
    }
    if (addRows > 0)
        widen(cells, target.r + target.rs - 1, addRows);
    // The target now spans at least rows × columns positions: divide it.
    std::vector<Cell> kept;
    Cell grown;
    // Widening never moves the target's anchor, so it is found again by its original position.
    for (const Cell& c : cells.cells) {
        if (c.r == target.r && c.c == target.c)
            grown = c;
        else
            kept.push_back(c);
    }
    for (int i = 0; i < rows; ++i) {
        // Piece edges come from integer division: a span of 3 split into 2 gives widths 1 and 2.
        const int r0 = grown.r + grown.rs * i / rows, r1 = grown.r + grown.rs * (i + 1) / rows;
        for (int j = 0; j < columns; ++j) {
            const int c0 = grown.c + grown.cs * j / columns, c1 = grown.c + grown.cs * (j + 1) / columns;
            Cell piece{r0, c0, r1 - r0, c1 - c0, (i == 0 && j == 0) ? grown.text : QString(), grown.format};
            kept.push_back(piece);
        }
    }
    cells.cells = std::move(kept);
    t = fromCells(cells);
    return {true, {}};
}

// Finds the first number anywhere in the text, not the whole cell. Comma groups of two or three
// digits are accepted, so "1,00,000" gives 100000; "Item -12.5 kg" gives -12.5 and "Q3 2023" gives
// 3.
std::optional<double> sortNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("([-+]?)(\\d{1,3}(?:,\\d{2,3})+(?:\\.\\d+)?|\\d+(?:\\.\\d+)?|\\.\\d+)"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    QString digits = m.captured(2);
    digits.remove(QLatin1Char(','));
    const double v = digits.toDouble();
    return m.captured(1) == QLatin1String("-") ? -v : v;
}

// Any vertical merge anywhere in the table refuses the sort. Keys are taken up to the first one
// with an out-of-range column. Fewer than two sortable rows returns unchanged. Each cell value is
// read once before sorting, and stable_sort keeps the original order of rows whose keys are equal.
TableOpResult sortTable(TableData& t, const SortOptions& options)
{
    const Cells cells = toCells(t);
    for (const Cell& c : cells.cells)
        if (c.rs > 1)
            return refused(QStringLiteral("Rows with vertically merged cells cannot be sorted."));
    std::vector<SortKey> keys;
    for (const SortKey& k : options.keys) {
        if (k.column < 0 || k.column >= cells.columns)
            break;
        keys.push_back(k);
    }
    if (keys.empty())
        return refused(QStringLiteral("Choose a column to sort by."));
    const int first = options.headerRow ? 1 : 0;
    const int n = cells.rows - first;
    if (n < 2)
        return {false, {}};

    QCollator collator{QLocale(QLocale::English, QLocale::UnitedStates)};
    // With numeric mode off, text keys compare character by character, so "10" sorts before "9".
    collator.setNumericMode(false);
    collator.setCaseSensitivity(options.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    // One comparable value per row and key, read once.
    struct Value {
        bool readable = false;
        double number = 0;
        QString text;
    };
    std::vector<std::vector<Value>> values(size_t(n), std::vector<Value>(keys.size()));
    for (int i = 0; i < n; ++i)
        for (size_t k = 0; k < keys.size(); ++k) {
            const QString text = t.rows[size_t(first + i)][size_t(keys[k].column)].trimmed();
            Value& v = values[size_t(i)][k];
            if (keys[k].type == SortType::Number) {
                if (const auto num = sortNumber(text)) {
                    v.readable = true;
                    v.number = *num;
                }
            } else if (keys[k].type == SortType::Date) {
                if (const auto d = sortDate(text)) {
                    v.readable = true;
                    v.number = double(d->toJulianDay());
                }
            } else {
                v.readable = true;
                // Lowercasing here matches the collator's case-insensitive setting.
                v.text = options.caseSensitive ? text : text.toLower();
            }
        }
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (size_t k = 0; k < keys.size(); ++k) {
            const Value& x = values[size_t(a)][k];
            const Value& y = values[size_t(b)][k];
            int cmp = 0;
            // Readable values come before unreadable ones (text that is not a number or date);
            // negating for descending puts unreadable values first. Two unreadable values count as
            // equal.
            if (x.readable != y.readable)
                cmp = x.readable ? 1 : -1;
            else if (!x.readable)
                cmp = 0;
            else if (keys[k].type == SortType::Text) {
                cmp = collator.compare(x.text, y.text);
                // When the collator finds case-sensitive texts equal, code-point order breaks the
                // tie, putting "Apple" before "apple".
                if (cmp == 0 && options.caseSensitive && x.text != y.text)   // upper case first
                    cmp = x.text < y.text ? -1 : 1;
            } else
                cmp = x.number < y.number ? -1 : (x.number > y.number ? 1 : 0);
            if (keys[k].descending)
                cmp = -cmp;
            if (cmp != 0)
                return cmp < 0;
        }
        return false;
    });
    // Rows are copied from this snapshot, so writing a row never overwrites one still to be read.
    const TableData before = t;
    // Only the key column's text and formats move. Every cell in that column must be anchored
    // there and one column wide; the check runs before any write, so a refusal leaves the table as
    // it was.
    if (options.columnOnly) {
        const int column = keys.front().column;
        for (int i = 0; i < n; ++i) {
            const Cell* c = ownerAt(cells, first + i, column);
            if (!c || c->cs != 1 || c->c != column)
                return refused(QStringLiteral("Cells that span columns cannot be sorted by one column."));
        }
        for (int i = 0; i < n; ++i) {
            t.rows[size_t(first + i)][size_t(column)] = before.rows[size_t(first + order[size_t(i)])][size_t(column)];
            t.formats[size_t(first + i)][size_t(column)] = before.formats[size_t(first + order[size_t(i)])][size_t(column)];
        }
    } else {
        for (int i = 0; i < n; ++i) {
            t.rows[size_t(first + i)] = before.rows[size_t(first + order[size_t(i)])];
            t.formats[size_t(first + i)] = before.formats[size_t(first + order[size_t(i)])];
        }
    }
    // Reports a change only if some row or cell actually moved.
    return {t.rows != before.rows || t.formats != before.formats, {}};
}

// The value is rounded to two decimals first. The six format strings must match exactly; any
// string starting with "$" gives currency, with parentheses for negatives (-1234.5 gives
// "($1,234.50)"), and any other string uses trimmedNumber. Per cent formats do not multiply by
// 100: 12.5 with "0%" gives "13%".
QString formatFormulaNumber(double value, const QString& f)
{
    value = std::round(value * 100) / 100;
    if (f == QLatin1String("0"))
        return QString::number(std::round(value), 'f', 0);
    if (f == QLatin1String("0.00"))
        return QString::number(value, 'f', 2);
    if (f == QLatin1String("#,##0"))
        return grouped(std::round(value), 0);
    if (f == QLatin1String("#,##0.00"))
        return grouped(value, 2);
    if (f == QLatin1String("0%"))
        return QString::number(std::round(value), 'f', 0) + QLatin1Char('%');
    if (f == QLatin1String("0.00%"))
        return QString::number(value, 'f', 2) + QLatin1Char('%');
    if (f.startsWith(QLatin1Char('$')))
        return value < 0 ? QString(QStringLiteral("($") + grouped(-value, 2) + QLatin1Char(')'))
                         : QString(QStringLiteral("$") + grouped(value, 2));
    return trimmedNumber(value);
}

// Any digit in a cell above, even in text such as "Sales 2023", selects ABOVE; otherwise LEFT.
QString suggestedFormula(const TableData& t, int row, int column)
{
    static const QRegularExpression digit(QStringLiteral("\\d"));
    for (int r = row - 1; r >= 0; --r)
        if (column < int(t.rows[size_t(r)].size()) && digit.match(t.rows[size_t(r)][size_t(column)]).hasMatch())
            return QStringLiteral("=SUM(ABOVE)");
    return QStringLiteral("=SUM(LEFT)");
}

TableOpResult applyFormula(TableData& t, int row, int column, const QString& formula, const QString& numberFormat)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*=\\s*(SUM|AVERAGE|COUNT|MAX|MIN|PRODUCT)\\s*\\(\\s*(ABOVE|BELOW|LEFT|RIGHT)\\s*\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(formula);
    if (!m.hasMatch())
        return refused(QStringLiteral("Use a formula like =SUM(ABOVE), =AVERAGE(LEFT), =MAX(BELOW) or =COUNT(RIGHT)."));
    const TableGrid grid = tableGrid(t);
    // The walk starts beyond the side of the cell that owns the cursor position, so a merged
    // formula cell does not read its own positions.
    const int self = grid.cellAt(row, column);
    if (self < 0)
        return refused(QStringLiteral("Place the cursor inside a table first."));
    const QString function = m.captured(1).toUpper();
    const QString direction = m.captured(2).toUpper();
    const TableCell& here = grid.cells[size_t(self)];
    int dr = 0, dc = 0;
    int r = row, c = column;
    if (direction == QLatin1String("ABOVE")) { dr = -1; r = here.row - 1; }
    else if (direction == QLatin1String("BELOW")) { dr = 1; r = here.row + here.rowspan; }
    else if (direction == QLatin1String("LEFT")) { dc = -1; c = here.column - 1; }
    else { dc = 1; c = here.column + here.colspan; }
    // The contiguous run of numeric cells next to the formula's cell (blank or text cells right
    // beside it are passed over; the first one after the run ends it), each merged cell once.
    std::vector<double> values;
    // last starts at the formula cell, and skipping a repeated index counts a merged neighbour
    // once. For example, walking up from the cursor past "4", "3", "" and "5" collects [4, 3] and
    // stops at the blank, so SUM gives 7.
    int last = self;
    for (; r >= 0 && r < grid.rows && c >= 0 && c < grid.columns; r += dr, c += dc) {
        const int index = grid.cellAt(r, c);
        if (index == last)
            continue;
        last = index;
        const TableCell& cell = grid.cells[size_t(index)];
        const auto v = cellValue(t.rows[size_t(cell.row)][size_t(cell.column)]);
        if (v)
            values.push_back(*v);
        else if (!values.empty())
            break;
    }
    // With no values SUM, AVERAGE, COUNT, MAX and MIN give 0, but PRODUCT gives 1 from its
    // starting value.
    double result = 0;
    if (function == QLatin1String("SUM") || function == QLatin1String("AVERAGE"))
        result = std::accumulate(values.begin(), values.end(), 0.0) / (function == QLatin1String("AVERAGE") && !values.empty() ? double(values.size()) : 1.0);
    else if (function == QLatin1String("COUNT"))
        result = double(values.size());
    else if (function == QLatin1String("MAX"))
        result = values.empty() ? 0 : *std::max_element(values.begin(), values.end());
    else if (function == QLatin1String("MIN"))
        result = values.empty() ? 0 : *std::min_element(values.begin(), values.end());
    else
        result = std::accumulate(values.begin(), values.end(), 1.0, std::multiplies<double>());
    // An infinite or NaN result, for example from an overflowing PRODUCT, is written as 0.
    if (!std::isfinite(result))
        result = 0;
    const QString text = formatFormulaNumber(result, numberFormat);
    const bool changed = t.rows[size_t(here.row)][size_t(here.column)] != text;
    t.rows[size_t(here.row)][size_t(here.column)] = text;
    // The echo is upper-cased with spaces removed: " = sum( above ) " is shown as "=SUM(ABOVE)".
    QString shown = formula.trimmed().toUpper();
    shown.remove(QLatin1Char(' '));
    return {changed, shown + QStringLiteral(" = ") + text};
}

namespace {

// Empty fields are kept: "a,,b" gives "a", "" and "b".
QStringList fieldsOf(const QString& paragraph, const QString& separator)
{
    QStringList fields = paragraph.split(separator);
    for (QString& f : fields)
        f = f.trimmed();
    return fields;
}

} // namespace

// Field count is the number of separators plus one; the result is at least 1, including for an
// empty separator or no paragraphs.
int longestFieldCount(const QStringList& paragraphs, const QString& separator)
{
    if (separator.isEmpty())
        return 1;
    int longest = 1;
    for (const QString& p : paragraphs)
        longest = std::max(longest, int(p.count(separator)) + 1);
    return longest;
}

// With an empty separator, paragraphs are grouped `columns` at a time: 5 paragraphs with 2 columns
// give rows [1,2], [3,4], [5]. Otherwise each paragraph becomes a row of fields. The width is at
// least `columns`, no input gives one empty row, and each cell is cut to kMaxCellText. The message
// counts the rows and fields that did not fit.
TextTable textToTable(const QStringList& paragraphs, const QString& separator, int columns)
{
    TextTable out;
    std::vector<QStringList> rows;
    columns = std::max(1, columns);
    if (separator.isEmpty()) {
        for (int i = 0; i < paragraphs.size(); i += columns)
            rows.push_back(paragraphs.mid(i, columns));
        for (QStringList& row : rows)
            for (QString& f : row)
                f = f.trimmed();
    } else {
        for (const QString& p : paragraphs)
            rows.push_back(fieldsOf(p, separator));
    }
    int width = columns;
    for (const QStringList& row : rows)
        width = std::max(width, int(row.size()));
    int droppedFields = 0;
    // Dropped fields are counted only in rows that are kept, so fields in dropped rows are not
    // counted twice.
    for (size_t r = 0; r < rows.size() && r < size_t(kMaxTableRows); ++r)
        droppedFields += std::max(0, int(rows[r].size()) - kMaxTableColumns);
    const int droppedRows = std::max(0, int(rows.size()) - kMaxTableRows);
    const int height = std::clamp(int(rows.size()), 1, kMaxTableRows);
    width = std::min(width, kMaxTableColumns);
    out.table = emptyTable(height, width);
    for (int r = 0; r < height && r < int(rows.size()); ++r)
        for (int c = 0; c < width && c < rows[size_t(r)].size(); ++c)
            out.table.rows[size_t(r)][size_t(c)] = rows[size_t(r)][c].left(kMaxCellText);
    QStringList left;
    if (droppedRows > 0)
        left += QString::number(droppedRows) + (droppedRows == 1 ? QStringLiteral(" row") : QStringLiteral(" rows"));
    if (droppedFields > 0)
        left += QString::number(droppedFields) + (droppedFields == 1 ? QStringLiteral(" field") : QStringLiteral(" fields"));
    if (!left.isEmpty())
        out.message = QString(QStringLiteral("A table can have at most 50 rows and 20 columns: ")
                              + left.join(QStringLiteral(" and ")) + QStringLiteral(" were left out."));
    return out;
}

// Each cell's text is emitted once, at its anchor, with whitespace and line breaks collapsed. With
// "\n" as separator each cell becomes its own paragraph; otherwise each row becomes one joined
// paragraph, which is empty for a row whose positions all belong to cells anchored above.
QStringList tableToText(const TableData& t, const QString& separator)
{
    QStringList out;
    const TableGrid grid = tableGrid(t);
    for (int r = 0; r < grid.rows; ++r) {
        QStringList cells;
        for (int c = 0; c < grid.columns; ++c) {
            const int index = grid.cellAt(r, c);
            const TableCell& cell = grid.cells[size_t(index)];
            if (cell.row != r || cell.column != c)
                continue;
            cells += t.rows[size_t(r)][size_t(c)].simplified();
        }
        if (separator == QLatin1String("\n"))
            out += cells;
        else
            out += cells.join(separator);
    }
    return out;
}

// args[0] names the operation, and the rest are positional integers: row, column, then a count or
// span. Sort takes a column and then flag words, where unknown words are ignored and only one key
// is built. Formula takes the row, the column, the formula text and the number format.
TableOpResult runTableOp(TableData& t, const QStringList& args)
{
    if (args.isEmpty())
        return refused(QStringLiteral("Name an operation."));
    const QString op = args.first();
    // A missing argument gives the fallback, while a present non-numeric one gives 0 through
    // toInt.
    auto num = [&](int i, int fallback = 0) { return i < args.size() ? args[i].toInt() : fallback; };
    if (op == QLatin1String("insertRowAbove") || op == QLatin1String("insertRowBelow"))
        return insertRows(t, num(1), op.endsWith(QLatin1String("Below")), std::max(1, num(3, 1)));
    if (op == QLatin1String("insertColumnLeft") || op == QLatin1String("insertColumnRight"))
        return insertColumns(t, num(2), op.endsWith(QLatin1String("Right")), std::max(1, num(3, 1)));
    if (op == QLatin1String("deleteRows"))
        return deleteRows(t, num(1), num(2, num(1)));
    if (op == QLatin1String("deleteColumns"))
        return deleteColumns(t, num(1), num(2, num(1)));
    if (op == QLatin1String("merge"))
        return mergeCells(t, num(1), num(2), num(3), num(4));
    if (op == QLatin1String("split"))
        return splitCell(t, num(1), num(2), num(3, 1), num(4, 1));
    if (op == QLatin1String("sort")) {
        SortOptions o;
        SortKey k;
        // A missing column becomes -1, which sortTable refuses with "Choose a column to sort by."
        k.column = num(1, -1);
        for (int i = 2; i < args.size(); ++i) {
            if (args[i] == QLatin1String("number")) k.type = SortType::Number;
            else if (args[i] == QLatin1String("date")) k.type = SortType::Date;
            else if (args[i] == QLatin1String("desc")) k.descending = true;
            else if (args[i] == QLatin1String("header")) o.headerRow = true;
            else if (args[i] == QLatin1String("case")) o.caseSensitive = true;
            else if (args[i] == QLatin1String("columnOnly")) o.columnOnly = true;
        }
        o.keys.push_back(k);
        return sortTable(t, o);
    }
    if (op == QLatin1String("formula"))
        return applyFormula(t, num(1), num(2), args.value(3), args.value(4));
    return refused(QStringLiteral("Unknown table operation: ") + op);
}

} // namespace lekhora::word
