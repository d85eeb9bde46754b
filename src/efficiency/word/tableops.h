#pragma once

// Table operations as pure functions on a table's cell texts and cell formats: the grid of merged
// cells, inserting and deleting rows and columns, merging and splitting cells, sorting, formulas
// and the conversions between text and tables. Each returns whether it changed the table and the
// message the candidate sees; a refused operation leaves the table as it was. Every operation is
// bounded by the table limits (50 rows, 20 columns).

#include "efficiency/papers/jsontext.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace lekhora::word {

using efficiency::Json;

struct TableData {
    std::vector<std::vector<QString>> rows;
    std::vector<std::vector<Json>> formats;   // parallel to rows; null or a cell format object

    int rowCount() const { return int(rows.size()); }
    int columnCount() const;
};

// From a table block's attributes (missing formats are null), and back into them.
TableData tableFromAttrs(const Json& attrs);
void writeTable(Json& attrs, const TableData& table);
// A table of empty cells.
TableData emptyTable(int rows, int columns);

// One cell of the merged grid: its top-left position and span.
struct TableCell {
    int row = 0;
    int column = 0;
    int rowspan = 1;
    int colspan = 1;
};
// The cell covering each grid position (index into `cells`), computed from the spans.
struct TableGrid {
    int rows = 0;
    int columns = 0;
    std::vector<TableCell> cells;
    std::vector<std::vector<int>> owner;
    int cellAt(int row, int column) const;
};
TableGrid tableGrid(const TableData& table);

struct TableOpResult {
    bool changed = false;
    QString message;   // shown to the candidate; "" when there is nothing to say
};

inline const char* const kTableTooLarge = "A table can have at most 50 rows and 20 columns.";

// Rows and columns relative to the cell at (row, column): above/below, left/right; `count` of them.
TableOpResult insertRows(TableData& t, int row, bool below, int count = 1);
TableOpResult insertColumns(TableData& t, int column, bool right, int count = 1);
TableOpResult deleteRows(TableData& t, int first, int last);
TableOpResult deleteColumns(TableData& t, int first, int last);
// Merges the cells of the rectangle (the selected positions); the texts join into the top-left one.
TableOpResult mergeCells(TableData& t, int top, int left, int bottom, int right);
// Splits the cell at (row, column) into a grid of `columns` × `rows`.
TableOpResult splitCell(TableData& t, int row, int column, int columns, int rows);

enum class SortType { Text, Number, Date };
struct SortKey {
    int column = -1;   // -1: unused
    SortType type = SortType::Text;
    bool descending = false;
};
struct SortOptions {
    std::vector<SortKey> keys;   // up to three; a key counts only when every key before it is set
    bool headerRow = false;
    bool caseSensitive = false;
    bool columnOnly = false;
};
TableOpResult sortTable(TableData& t, const SortOptions& options);
// The number a sort key reads from a cell: the first number, with digit grouping ("Rs. 1,200" is 1200).
std::optional<double> sortNumber(const QString& text);

// "=SUM(ABOVE)" and the like, written into the cell at (row, column) in the number format
// ("0", "0.00", "#,##0", "#,##0.00", "0%", "0.00%", "$#,##0.00;($#,##0.00)"; "" as computed).
TableOpResult applyFormula(TableData& t, int row, int column, const QString& formula, const QString& numberFormat = {});
QString formatFormulaNumber(double value, const QString& numberFormat);
// The formula the Formula dialog starts with for a cell.
QString suggestedFormula(const TableData& t, int row, int column);

// Convert Text to Table: each paragraph split at the separator ("\t", "," or another character; ""
// lays all paragraphs out in rows of `columns`). Rows beyond 50 or columns beyond 20 are left out
// and the message says so.
struct TextTable {
    TableData table;
    QString message;
};
TextTable textToTable(const QStringList& paragraphs, const QString& separator, int columns);
// The number of fields of the longest paragraph (the dialog's first column count).
int longestFieldCount(const QStringList& paragraphs, const QString& separator);
// Convert Table to Text: one paragraph per row (cells joined by the separator), or with "\n" one
// paragraph per cell.
QStringList tableToText(const TableData& t, const QString& separator);

// `lekhora-cli table-op`: OP and its arguments (insertRowBelow R C, merge T L B R, sort COL
// [number|text|date] [desc] [header], formula R C FORMULA [FORMAT], toText SEP, split R C COLS ROWS,
// deleteRows F L, deleteColumns F L, insertRowAbove/insertColumnLeft/insertColumnRight R C).
TableOpResult runTableOp(TableData& t, const QStringList& args);

} // namespace lekhora::word
