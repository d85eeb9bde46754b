// The Table Tools commands: they act on the table holding the caret (or the selected cells) through
// the pure operations of `tableops.h`, and move the caret and cell selection with the change.

#include "efficiency/word/editormodel.h"

#include "efficiency/word/documentformat.h"
#include "efficiency/word/tableops.h"

#include <QRegularExpression>

#include <cmath>
#include <functional>

namespace lekhora::word {

using efficiency::jsonString;

namespace {

// Yields the value only when the key holds a string; a missing key or one of another JSON type
// gives the fallback.
QString text(const Json& args, const char* key, const QString& fallback = {})
{
    const auto it = args.find(key);
    return it != args.end() && it->is_string() ? jsonString(*it) : fallback;
}

// A number is rounded to the nearest int (2.5 becomes 3); a missing key or one of another JSON
// type gives the fallback.
int integer(const Json& args, const char* key, int fallback)
{
    const auto it = args.find(key);
    return it != args.end() && it->is_number() ? int(std::lround(it->get<double>())) : fallback;
}

// Per-row and per-column settings never outgrow the table after rows or columns go.
void fitSettings(Json& attrs, const TableData& t)
{
    // Only surplus trailing entries are dropped; arrays shorter than the table are left short, not
    // padded.
    for (const char* key : {"rowHeights", "rowHeightRules", "rowCantSplit"}) {
        auto it = attrs.find(key);
        if (it != attrs.end() && it->is_array())
            while (int(it->size()) > t.rowCount())
                it->erase(it->size() - 1);
    }
    auto widths = attrs.find("colWidths");
    if (widths != attrs.end() && widths->is_array())
        while (int(widths->size()) > t.columnCount())
            widths->erase(widths->size() - 1);
}

} // namespace

// Finds the table and the rectangle of grid positions from the selected cells or from the caret's
// cell, then runs one table command on it. Refuses when the caret is in no table. Returns nullopt
// for commands it does not know.
std::optional<EditorModel::Result> EditorModel::tableCommand(const QString& command, const Json& args)
{
    Result r{true, false, {}};
    TextRange& range = selection_.range;
    auto refuse = [&](const QString& message) {
        r.handled = false;
        r.message = message;
        return r;
    };

    // The table and the selected rectangle of grid positions.
    int block = -1;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (!selection_.cells.empty()) {
        block = selection_.cells.block;
        // The minimums start high and the maximums at -1 so the first cell sets all four sides.
        // The result is the bounding box of the selected cells, even when they do not form a
        // rectangle.
        top = left = 1 << 20;
        bottom = right = -1;
        for (const CellRef& c : selection_.cells.cells) {
            top = std::min(top, c.row);
            left = std::min(left, c.column);
            bottom = std::max(bottom, c.row);
            right = std::max(right, c.column);
        }
    } else if (range.focus.inCell()) {
        block = range.focus.block;
        top = bottom = range.focus.row;
        left = right = range.focus.column;
    }
    // Tab outside a table is refused without a message; other commands get a hint.
    if (block < 0 || block >= content_.blockCount() || content_.block(block).type != QLatin1String("table"))
        return command == QLatin1String("nextCell") ? std::optional<Result>(refuse({}))
                                                    : std::optional<Result>(refuse(QStringLiteral("Place the cursor inside a table first.")));
    TableData table = tableFromAttrs(content_.block(block).attrs);
    const TableGrid grid = tableGrid(table);
    // The rectangle is clamped into the grid, and bottom and right are kept from falling before
    // top and left.
    top = std::clamp(top, 0, grid.rows - 1);
    bottom = std::clamp(bottom, top, grid.rows - 1);
    left = std::clamp(left, 0, grid.columns - 1);
    right = std::clamp(right, left, grid.columns - 1);
    // Widen the rectangle over merged cells it touches.
    for (bool grown = true; grown;) {
        grown = false;
        for (int row = top; row <= bottom; ++row)
            for (int col = left; col <= right; ++col) {
                const TableCell& c = grid.cells[size_t(grid.cellAt(row, col))];
                const int t = std::min(top, c.row), l = std::min(left, c.column);
                const int b = std::max(bottom, c.row + c.rowspan - 1), rr = std::max(right, c.column + c.colspan - 1);
                if (t != top || l != left || b != bottom || rr != right) {
                    top = t, left = l, bottom = b, right = rr;
                    grown = true;
                }
            }
    }
    // Only a cell selection with more than one cell counts; a caret or a single selected cell does
    // not.
    const bool rectangleSelected = !selection_.cells.empty() && selection_.cells.cells.size() > 1;
    // The grid is rebuilt from the stored block because the command has just changed the table.
    // The caret goes to the origin of the cell covering the clamped position, and the cell
    // selection is cleared.
    auto caretTo = [&](int row, int column) {
        const TableGrid g = tableGrid(tableFromAttrs(content_.block(block).attrs));
        row = std::clamp(row, 0, g.rows - 1);
        column = std::clamp(column, 0, g.columns - 1);
        const TableCell& c = g.cells[size_t(g.cellAt(row, column))];
        range = TextRange(TextPosition{block, 0, c.row, c.column});
        selection_.cells = {};
    };
    // Writes the table into a copy of the block and trims per-row and per-column settings to its
    // new size, then puts the block back before calling storeTable.
    auto store = [&](const TableData& t) {
        Block b = content_.block(block);
        writeTable(b.attrs, t);
        fitSettings(b.attrs, t);
        content_.setBlock(block, std::move(b));
        storeTable(block, t);
    };
    // An unchanged result with a message becomes a refusal. A changed one is stored and the caret
    // moved. An unchanged result with no message is handled with no effect.
    auto apply = [&](const TableOpResult& result, int row, int column) {
        if (!result.changed && !result.message.isEmpty())
            return refuse(result.message);
        if (result.changed) {
            store(table);
            caretTo(row, column);
        }
        r.message = result.message;
        return r;
    };
    // Grid positions flagged as merged are skipped so only each cell's origin carries formatting.
    // A format left empty becomes null. The table is stored once, after every cell is changed.
    auto setFormats = [&](const std::function<void(Json&)>& change) {
        for (int row = top; row <= bottom; ++row)
            for (int col = left; col <= right; ++col) {
                Json& f = table.formats[size_t(row)][size_t(col)];
                if (f.is_object() && f.value("merged", Json(false)) == true)
                    continue;
                if (!f.is_object())
                    f = Json::object();
                change(f);
                if (f.empty())
                    f = nullptr;
            }
        store(table);
    };

    if (command == QLatin1String("nextCell")) {
        const bool back = args.value("back", Json(false)) == true;
        const TableCell& here = grid.cells[size_t(grid.cellAt(range.focus.row, range.focus.column))];
        // order lists each cell once, at its origin, in row-major order, so merged cells are
        // visited a single time.
        int index = grid.cellAt(here.row, here.column);
        // Cells in reading order.
        std::vector<int> order;
        for (int row = 0; row < grid.rows; ++row)
            for (int col = 0; col < grid.columns; ++col) {
                const int i = grid.cellAt(row, col);
                const TableCell& c = grid.cells[size_t(i)];
                if (c.row == row && c.column == col)
                    order.push_back(i);
            }
        const auto at = std::find(order.begin(), order.end(), index) - order.begin();
        const auto next = at + (back ? -1 : 1);
        if (next >= 0 && next < qsizetype(order.size())) {
            const TableCell& c = grid.cells[size_t(order[size_t(next)])];
            range = TextRange(TextPosition{block, 0, c.row, c.column});
            const QString cell = table.rows[size_t(c.row)][size_t(c.column)];
            // Moving to a cell selects all of its text.
            range = TextRange(TextPosition{block, 0, c.row, c.column}, TextPosition{block, int(cell.size()), c.row, c.column});
            selection_.cells = {};
            return r;
        }
        if (back)
            return r;
        // Tab in the last cell adds a row.
        const TableOpResult added = insertRows(table, grid.rows - 1, true);
        return apply(added, grid.rows, 0);
    }
    if (command == QLatin1String("tableInsertRowAbove") || command == QLatin1String("tableInsertRowBelow")) {
        const bool below = command.endsWith(QLatin1String("Below"));
        // As many rows are inserted as the rectangle is tall, so three selected rows insert three.
        // The caret goes to the first new row, which is bottom+1 below or the old top above.
        const int count = bottom - top + 1;
        return apply(insertRows(table, below ? bottom : top, below, count), below ? bottom + 1 : top, left);
    }
    if (command == QLatin1String("tableInsertColumnLeft") || command == QLatin1String("tableInsertColumnRight")) {
        const bool rightSide = command.endsWith(QLatin1String("Right"));
        // As many columns are inserted as the rectangle is wide, and the caret follows the first
        // new column, as with rows.
        const int count = right - left + 1;
        return apply(insertColumns(table, rightSide ? right : left, rightSide, count), top, rightSide ? right + 1 : left);
    }
    // Deleting rows that span all of them, or columns that span all of them, deletes the whole
    // table.
    const bool wholeRows = top == 0 && bottom == grid.rows - 1;
    const bool wholeColumns = left == 0 && right == grid.columns - 1;
    if (command == QLatin1String("tableDelete")
        || (command == QLatin1String("tableDeleteRows") && wholeRows)
        || (command == QLatin1String("tableDeleteColumns") && wholeColumns)) {
        content_.removeBlocks(block, 1);
        // An empty paragraph is inserted when nothing follows the table or the next block is not a
        // text block, so the caret always lands in text.
        if (content_.blockCount() == 0 || block >= content_.blockCount() || !isTextBlock(content_.block(block))) {
            Block p;
            p.runs.push_back(nullRun());
            content_.insertBlock(block, canonicalBlock(p, block));
        }
        range = TextRange(TextPosition{block, 0});
        selection_.cells = {};
        return r;
    }
    if (command == QLatin1String("tableDeleteRows"))
        return apply(deleteRows(table, top, bottom), top, left);
    if (command == QLatin1String("tableDeleteColumns"))
        return apply(deleteColumns(table, left, right), top, left);
    if (command == QLatin1String("tableMergeCells")) {
        if (!rectangleSelected) {
            // The hint differs between having nothing selected and selecting only one cell or some
            // text.
            if (selection_.cells.empty() && range.collapsed())
                return refuse(QStringLiteral("Select the cells to merge first."));
            return refuse(QStringLiteral("Select two or more cells to merge."));
        }
        return apply(mergeCells(table, top, left, bottom, right), top, left);
    }
    if (command == QLatin1String("tableSplitCells")) {
        // With several cells selected and mergeFirst not set to false, they are merged before the
        // split. Only the merge's refusal is reported; the split acts on the top-left cell with 2
        // columns and 1 row by default.
        if (rectangleSelected && args.value("mergeFirst", Json(true)) == true) {
            const TableOpResult merged = mergeCells(table, top, left, bottom, right);
            if (!merged.changed && !merged.message.isEmpty())
                return refuse(merged.message);
        }
        return apply(splitCell(table, top, left, integer(args, "columns", 2), integer(args, "rows", 1)), top, left);
    }
    if (command == QLatin1String("tableSplitTable")) {
        const int row = top;
        // The caret's row begins the second table. For example, with 5 rows and the caret in row
        // 2, the first table keeps rows 0-1 and the second gets rows 2-4.
        if (row == 0)
            return refuse(QStringLiteral("Place the cursor in the row that should start the second table (not the first row)."));
        TableData first = table, second = table;
        deleteRows(first, row, grid.rows - 1);
        deleteRows(second, 0, row - 1);
        // The copy is taken before store rewrites the block, so the second table keeps the
        // original's style and other attributes.
        Block secondBlock = content_.block(block);
        store(first);
        writeTable(secondBlock.attrs, second);
        fitSettings(secondBlock.attrs, second);
        Block gap;
        gap.runs.push_back(nullRun());
        // An empty paragraph goes between the two tables so they stay separate blocks with text
        // between them.
        content_.insertBlock(block + 1, canonicalBlock(gap, block + 1));
        content_.insertBlock(block + 2, canonicalBlock(secondBlock, block + 2));
        const int second_ = block + 2;
        // block is moved to the second table so caretTo reads it; the caret goes to its first row,
        // in the same column.
        block = second_;
        storeTable(second_, second);
        caretTo(0, left);
        return r;
    }
    if (command == QLatin1String("tableStyle")) {
        Block b = content_.block(block);
        const QString style = text(args, "style");
        // An empty or "clear" style removes the style together with all six of its options.
        if (style.isEmpty() || style == QLatin1String("clear")) {
            for (const char* key : {"tableStyle", "headerRow", "totalRow", "bandedRows", "firstColumn", "lastColumn", "bandedColumns"})
                b.attrs.erase(key);
        } else if (!tableStyles().contains(style)) {
            return refuse(QStringLiteral("Choose a table style from the gallery."));
        } else {
            const bool had = b.attrs.contains("tableStyle");
            b.attrs["tableStyle"] = style.toStdString();
            // Options are defaulted only the first time a style is set; changing to another style
            // keeps the current options.
            if (!had) {
                b.attrs["headerRow"] = true;
                b.attrs["totalRow"] = false;
                b.attrs["bandedRows"] = true;
                b.attrs["firstColumn"] = true;
                b.attrs["lastColumn"] = false;
                b.attrs["bandedColumns"] = false;
            }
        }
        content_.setBlock(block, std::move(b));
        return r;
    }
    if (command == QLatin1String("tableStyleOption")) {
        const QString option = text(args, "option");
        static const QStringList options{"headerRow", "totalRow", "bandedRows", "firstColumn", "lastColumn", "bandedColumns"};
        if (!options.contains(option))
            return refuse(QStringLiteral("Choose a table style option."));
        Block b = content_.block(block);
        // A missing style becomes "table-grid", and the missing options are filled with the same
        // defaults as tableStyle, so the option being set always exists. Without "on" it toggles:
        // a header row that is currently on turns off.
        if (!b.attrs.contains("tableStyle"))
            b.attrs["tableStyle"] = "table-grid";
        for (const auto& [key, on] : {std::pair{"headerRow", true}, {"totalRow", false}, {"bandedRows", true},
                                      {"firstColumn", true}, {"lastColumn", false}, {"bandedColumns", false}})
            if (!b.attrs.contains(key))
                b.attrs[key] = on;
        b.attrs[option.toStdString()] = args.value("on", Json(!(b.attrs[option.toStdString()] == true))) == true;
        content_.setBlock(block, std::move(b));
        return r;
    }
    if (command == QLatin1String("tableShading")) {
        const QString colour = text(args, "color");
        // Six hex digits, with or without '#', are stored upper-case without the '#', so "#a0b0c0"
        // becomes "A0B0C0". An empty colour removes the shading.
        static const QRegularExpression hex(QStringLiteral("^#?([0-9A-Fa-f]{6})$"));
        const auto m = hex.match(colour);
        if (!colour.isEmpty() && !m.hasMatch())
            return refuse(QStringLiteral("Choose a colour."));
        setFormats([&](Json& f) {
            if (colour.isEmpty())
                f.erase("shading");
            else
                f["shading"] = m.captured(1).toUpper().toStdString();
        });
        return r;
    }
    if (command == QLatin1String("tableCellBorder")) {
        // {sides: [top,right,bottom,left], border: "solid 0.5 000000" or "none"}
        const QString border = text(args, "border", QStringLiteral("solid 0.5 000000"));
        // Unlike shading, the border colour must already be upper-case hex, without '#'.
        static const QRegularExpression line(QStringLiteral("^(none|(solid|dotted|dashed|double) \\d+(\\.\\d+)? [0-9A-F]{6})$"));
        if (!line.match(border).hasMatch())
            return refuse(QStringLiteral("Choose a border line."));
        QStringList sides;
        if (const auto it = args.find("sides"); it != args.end() && it->is_array())
            for (const Json& s : *it)
                sides += jsonString(s);
        if (sides.isEmpty())
            sides = {"top", "right", "bottom", "left"};
        setFormats([&](Json& f) {
            for (const QString& s : sides) {
                // "top" becomes "borderTop". A side whose key is not a cell format key is ignored
                // silently.
                QString key = QStringLiteral("border") + s.left(1).toUpper() + s.mid(1);
                if (cellFormatKeys().contains(key))
                    f[key.toStdString()] = border.toStdString();
            }
        });
        return r;
    }
    if (command == QLatin1String("tableCellAlign")) {
        const QString align = text(args, "align", QStringLiteral("left"));
        const QString valign = text(args, "valign", QStringLiteral("top"));
        if (!alignments().contains(align) || !QStringList{"top", "middle", "bottom"}.contains(valign))
            return refuse(QStringLiteral("Choose an alignment."));
        setFormats([&](Json& f) {
            // Left is the default and is stored as no key, but the vertical alignment is always
            // written, even "top".
            if (align == QLatin1String("left"))
                f.erase("align");
            else
                f["align"] = align.toStdString();
            f["valign"] = valign.toStdString();
        });
        return r;
    }
    if (command == QLatin1String("tableTextDirection")) {
        const Json& caret = table.formats[size_t(top)][size_t(left)];
        const QString now = caret.is_object() ? jsonString(caret.value("textDirection", Json(""))) : QString();
        // The next value comes from the rectangle's top-left cell and cycles none, down, up, none;
        // every cell in the rectangle then gets that value, so mixed cells become uniform.
        const QString next = now.isEmpty() ? QStringLiteral("down") : now == QLatin1String("down") ? QStringLiteral("up") : QString();
        setFormats([&](Json& f) {
            if (next.isEmpty())
                f.erase("textDirection");
            else
                f["textDirection"] = next.toStdString();
        });
        return r;
    }
    if (command == QLatin1String("tableRepeatHeader")) {
        Block b = content_.block(block);
        // Off is stored as the key's absence.
        const bool on = !(b.attrs.value("repeatHeader", Json(false)) == true);
        if (on)
            b.attrs["repeatHeader"] = true;
        else
            b.attrs.erase("repeatHeader");
        content_.setBlock(block, std::move(b));
        r.message = on ? QStringLiteral("Repeat Header Rows is on: the first row repeats at the top of each page the table continues onto.")
                       : QStringLiteral("Repeat Header Rows is off.");
        return r;
    }
    if (command == QLatin1String("tableAutoFit")) {
        const QString layout = text(args, "layout");
        // Only a layout listed by tableLayouts is accepted.
        if (!tableLayouts().contains(layout))
            return refuse(QStringLiteral("Choose AutoFit Contents, AutoFit Window or Fixed Column Width."));
        Block b = content_.block(block);
        b.attrs["tableLayout"] = layout.toStdString();
        content_.setBlock(block, std::move(b));
        return r;
    }
    if (command == QLatin1String("tableDistributeRows") || command == QLatin1String("tableDistributeColumns")) {
        Block b = content_.block(block);
        const bool rows = command == QLatin1String("tableDistributeRows");
        const char* key = rows ? "rowHeights" : "colWidths";
        const int count = rows ? grid.rows : grid.columns;
        double total = 0;
        int known = 0;
        if (const auto it = b.attrs.find(key); it != b.attrs.end() && it->is_array())
            for (const Json& v : *it)
                if (v.is_number()) {
                    total += v.get<double>();
                    ++known;
                }
        // Uses the average of the numeric entries already stored, ignoring others. With none, rows
        // get 0.6 each and columns share 15 evenly. For example, colWidths [4, 6, "x"] on 3
        // columns gives 5 each.
        const double each = known > 0 ? total / known : (rows ? 0.6 : 15.0 / count);
        Json values = Json::array();
        for (int i = 0; i < count; ++i)
            values.push_back(std::round(std::clamp(each, 0.1, rows ? 50.0 : 60.0) * 100) / 100);
        b.attrs[key] = values;
        if (!rows)
            b.attrs["tableLayout"] = "fixed";
        content_.setBlock(block, std::move(b));
        return r;
    }
    if (command == QLatin1String("tableSort")) {
        SortOptions o;
        o.headerRow = args.value("headerRow", Json(false)) == true;
        o.caseSensitive = args.value("caseSensitive", Json(false)) == true;
        o.columnOnly = args.value("columnOnly", Json(false)) == true;
        if (const auto it = args.find("keys"); it != args.end() && it->is_array())
            for (const Json& k : *it) {
                // Reading stops at the first key that is not an object, or after three keys. A
                // type other than "number" or "date" sorts as text, and a missing column is -1.
                if (!k.is_object() || o.keys.size() >= 3)
                    break;
                SortKey key;
                key.column = integer(k, "column", -1);
                const QString type = text(k, "type", QStringLiteral("text"));
                key.type = type == QLatin1String("number") ? SortType::Number
                           : type == QLatin1String("date") ? SortType::Date
                                                           : SortType::Text;
                key.descending = k.value("descending", Json(false)) == true;
                o.keys.push_back(key);
            }
        // The caret keeps its grid position when it is in a cell, otherwise position (0,0).
        return apply(sortTable(table, o), range.focus.inCell() ? range.focus.row : 0, range.focus.inCell() ? range.focus.column : 0);
    }
    if (command == QLatin1String("tableFormula")) {
        // Without a formula, the one suggested for the top-left cell is used. Only a result
        // starting with "Use a formula" is refused; any other message is reported as handled, and
        // the caret moves to the cell even when nothing changed.
        const TableOpResult result = applyFormula(table, top, left, text(args, "formula", suggestedFormula(table, top, left)),
                                                  text(args, "format"));
        if (!result.changed && result.message.startsWith(QLatin1String("Use a formula")))
            return refuse(result.message);
        if (result.changed)
            store(table);
        caretTo(top, left);
        r.message = result.message;
        return r;
    }
    if (command == QLatin1String("tableToText")) {
        QString separator = text(args, "separator", QStringLiteral("\t"));
        // The separator defaults to a tab; "paragraphs" uses a line break between cells.
        if (separator == QLatin1String("paragraphs"))
            separator = QStringLiteral("\n");
        // Each returned line becomes its own paragraph in the table's place, and all of them end
        // up selected.
        const QStringList lines = tableToText(table, separator);
        content_.removeBlocks(block, 1);
        for (int i = 0; i < lines.size(); ++i) {
            Block p;
            Run run = nullRun();
            run.text = lines[i];
            p.runs.push_back(run);
            content_.insertBlock(block + i, canonicalBlock(p, block + i));
        }
        range = TextRange(TextPosition{block, 0}, TextPosition{block + int(lines.size()) - 1,
                                                                 int(lines.isEmpty() ? 0 : lines.back().size())});
        selection_.cells = {};
        return r;
    }
    return std::nullopt;
}

} // namespace lekhora::word
