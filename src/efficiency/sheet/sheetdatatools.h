#pragma once

#include "efficiency/sheet/cellrecord.h"
#include "efficiency/sheet/cellref.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace lekhora::sheet {

class CellStore;
class SheetEditor;

// The grid editor's data tools over the sheet model: sorting, filtering, removing duplicates,
// splitting and justifying text, series fills, Format as Table, inserting and deleting cells with
// shifting, Paste Special, validation rules, names, Go To Special and hyperlinks. The pure parts
// work on a cell store; the `run…` parts change an editor through its one change path.

// The data range of a command: the current region when one cell is selected, else the selection.
CellRect dataRangeOf(const SheetEditor& editor);
// Whether a data range has a header row (a filter starting on its first row, or a first row of
// texts and blanks over a second row holding a number).
bool hasHeaderRow(const CellStore& cells, const nlohmann::ordered_json& settings, const CellRect& range);

// The order of the data rows (row numbers) of `range` sorted by column `col`: empty values last
// both ways, numbers before texts, texts ignoring case and accents, stable.
std::vector<int> sortedRows(const CellStore& cells, const CellRect& range, int col, bool descending, bool header);

// The text a filter lists and hides by: the display text, always with the ₹ symbol.
QString filterText(const CellRecord* cell);
// The filter list of a column: its distinct texts over the data rows, numbers in numeric order
// before the rest sorted alphabetically; "" stands for "(Blanks)" and comes last.
QStringList filterListTexts(const CellStore& cells, const CellRect& filterRange, int col);

// Remove Duplicates: the rows (row numbers, in order) kept.
std::vector<int> uniqueRows(const CellStore& cells, const CellRect& range, bool header);
QString duplicatesMessage(int removed, int kept);

// Series fill (the Series dialog's values).
struct SeriesOptions {
    bool inRows = false;           // Series in Rows (filling right), else Columns (filling down)
    QString type = QStringLiteral("linear");   // linear, growth, date, autofill
    QString unit = QStringLiteral("day");      // day, weekday, month, year
    bool trend = false;
    double step = 1;
    std::optional<double> stop;
};

// Justify: the lines of words re-flowed into lines of at most `width` characters.
QStringList justifyLines(const QStringList& texts, int width);

// The cells a formula outside or inside `moved` refers to inside it: true when a formula anywhere
// on the sheet names a cell of `moved` (such formulas are not rewritten when cells move).
bool formulasReferTo(const CellStore& cells, const CellRect& moved);

// The table style of the Format as Table gallery by name ("Table Style Medium 2"): header fill,
// header text colour, band fill; nullopt for an unknown name.
struct TableStyle {
    QString header;
    QString headerText = QStringLiteral("FFFFFF");
    QString band;
};
std::optional<TableStyle> tableStyle(const QString& name);
QStringList tableStyleNames();

// Runs a data command by name (see the .cpp's table). `handled` is false for a name that is not a
// data command; false with `error` for malformed arguments. `result` receives a command's answer
// line for scripts (the filter list as JSON, Go To Special's count).
bool runDataCommand(SheetEditor& editor, const QString& command, const nlohmann::ordered_json& args, QString* error,
                    bool& handled, QString& result);
const QStringList& dataCommandNames();

} // namespace lekhora::sheet
