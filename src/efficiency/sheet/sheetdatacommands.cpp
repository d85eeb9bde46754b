// The data commands of the ribbon runner. Names and arguments (as sheet-run scripts give them):
//   sortAscending  sortDescending                (data range, header detection, active column)
//   sort {column: "B", descending, header}        (the Sort dialog; header absent: detected)
//   filter                                        (sets or removes the filter on the data range)
//   filterList {column}                           (the list's texts as JSON in the result; "" = (Blanks))
//   filterValues {column, unticked: [texts]}      (the list's OK; [] or absent clears the column)
//   filterSort {column, descending}               (the list's sort items: the filter range, with its header)
//   filterClear  filterReapply
//   removeDuplicates  justify  flashFill
//   textToColumns {tab, semicolon, comma, space, other}
//   formatAsTable {style: "Table Style Medium 2"}
//   fillSeries {in: rows|columns, type: linear|growth|date|autofill, unit: day|weekday|month|year,
//               trend, step, stop}
//   insertCells {shift: right|down|row|column}    deleteCells {shift: left|up|row|column}
//   pasteSpecial {paste: all|formulas|values|formats|comments|noBorders|columnWidths|formulasNumber|
//                 valuesNumber, operation: none|add|subtract|multiply|divide, skipBlanks, transpose}
//   dataValidation {allow: any|whole|decimal|list|date|textLength, operator, value1, value2, list,
//                   title, message}   clearValidation
//   defineName {name, refersTo}   deleteName {name}
//   goToSpecial {select: comments|constants|formulas|blanks|conditionalFormats|dataValidation}
//   hyperlink {text, address}   removeHyperlink
//   conditionalFormat {type, style, value, value2}   clearConditionalFormat {scope: selection|sheet}
//   insertChart {type: column|bar|line|pie}   chartType {id, type}   chartTitle {id, title}
//   moveChart {id, anchor}   deleteChart {id}
//   insertFunction {name}                        (starts "=NAME(" in the active cell)

#include "efficiency/sheet/sheetdatatools.h"

#include "efficiency/sheet/cellstore.h"
#include "efficiency/sheet/dateserial.h"
#include "efficiency/sheet/formulatext.h"
#include "efficiency/sheet/functioncatalogue.h"
#include "efficiency/sheet/gridgeometry.h"
#include "efficiency/sheet/numbertext.h"
#include "efficiency/sheet/sheetautofill.h"
#include "efficiency/sheet/sheetchart.h"
#include "efficiency/sheet/sheeteditor.h"
#include "efficiency/sheet/sheetflashfill.h"
#include "efficiency/sheet/sheetjson.h"
#include "efficiency/sheet/sheetoperations.h"
#include "efficiency/sheet/sheetsettings.h"
#include "efficiency/sheet/sheetvalidation.h"
#include "efficiency/sheet/typedtext.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace lekhora::sheet {

using nlohmann::ordered_json;

namespace {

// Added after commands that move cells which formulas refer to, as these moves leave such formulas
// as they are.
const QString kMovedFormulas = QStringLiteral("Formulas that refer to the moved cells were not updated: check them.");

using Mutate = std::function<void(CellStore&, QStringList&, ordered_json&)>;

// Wraps one command's edit into a single SheetEditor::Change: layoutChanged is set on every call,
// settingsChanged only when the caller passes true, and the editor's result is returned.
bool change(SheetEditor& e, const QString& op, Mutate mutate, bool settings = false)
{
    SheetEditor::Change ch;
    ch.operation = op;
    ch.mutate = std::move(mutate);
    ch.settingsChanged = settings;
    ch.layoutChanged = true;
    return e.applyChange(ch);
}

// Shows `warning` after the command's own message (or alone).
void addWarning(SheetEditor& e, const QString& before, const QString& warning)
{
    // With no message of the command's own the warning stands alone; otherwise it follows that
    // message after a space.
    e.showMessage(before.isEmpty() ? warning : before + u' ' + warning);
}

// JSON integers pass through unchecked; texts are read as column letters, and a text that is not a
// column of the sheet gives -2, which lies left of any range so the callers' range checks reject
// it. Any other JSON, including null, gives the fallback.
int columnArg(const ordered_json& v, int fallback)
{
    if (v.is_number_integer())
        return int(v.get<long long>());
    if (v.is_string()) {
        const int c = columnIndex(textOf(v).trimmed());
        return c >= 0 && c < kMaxCols ? c : -2;
    }
    return fallback;
}

// True only for a JSON boolean true; texts such as "true" and numbers count as false.
bool flag(const ordered_json& args, const char* k) { return args.contains(k) && args[k].is_boolean() && args[k].get<bool>(); }

// Accepts JSON numbers and numeric text, trimmed; any other JSON gives no number.
std::optional<double> numberArg(const ordered_json& v)
{
    if (v.is_number())
        return v.get<double>();
    if (v.is_string())
        return readPlainNumber(textOf(v).trimmed());
    return std::nullopt;
}

double round10(double x) { return roundToPlaces(x, 10); }

bool emptyValueOf(const CellValue& v) { return v.isNull() || (v.isText() && v.text().isEmpty()); }

QString valueText(const CellValue& v)
{
    if (v.isNumber())
        return shortestNumberText(v.number());
    return v.isText() ? v.text() : QString();
}

// Moves the data rows of `range` into `order` (row numbers), within the range's columns.
Mutate moveRows(const CellRect& range, int firstRow, std::vector<int> order, int clearTo)
{
    // All records of the listed rows are copied out before any write, since a row can be both a
    // source and a target. They are written from firstRow down in the given order, a missing
    // source record removes the target, and the rows after the last written one up to clearTo are
    // cleared. Only the range's columns move. Example: order {5, 3}, firstRow 3 and clearTo 5 put
    // old row 5 in row 3, old row 3 in row 4 and clear row 5.
    return [range, firstRow, order = std::move(order), clearTo](CellStore& cells, QStringList&, ordered_json&) {
        std::vector<std::optional<CellRecord>> taken;
        taken.reserve(order.size() * size_t(range.colCount()));
        for (int r : order)
            for (int c = range.left; c <= range.right; ++c) {
                const CellRecord* rec = cells.find(r, c);
                taken.push_back(rec ? std::optional<CellRecord>(*rec) : std::nullopt);
            }
        size_t i = 0;
        int row = firstRow;
        for (size_t k = 0; k < order.size(); ++k, ++row)
            for (int c = range.left; c <= range.right; ++c, ++i) {
                if (taken[i])
                    cells.set({row, c}, std::move(*taken[i]));
                else
                    cells.remove({row, c});
            }
        for (; row <= clearTo; ++row)
            for (int c = range.left; c <= range.right; ++c)
                cells.remove({row, c});
    };
}

// Returns false on a locked sheet, too few data rows or a refused change. sortedRows gives the new
// row order and moveRows rewrites the rows in place; afterwards the warning is added when formulas
// refer to the sorted rows.
bool sortRange(SheetEditor& e, const CellRect& range, int col, bool descending, bool header, const QString& op)
{
    if (e.locked())
        return false;
    const int first = range.top + (header ? 1 : 0);
    // At least two data rows are needed below the optional header. Example: rows 1 to 3 with a
    // header give data rows 2 and 3 and are sorted; rows 1 to 2 with a header leave one row and
    // are refused.
    if (range.bottom - first + 1 < 2) {
        e.showMessage(QStringLiteral("There is nothing to sort: select two or more rows of data."));
        return false;
    }
    std::vector<int> order = sortedRows(e.cells(), range, col, descending, header);
    if (!change(e, op, moveRows(range, first, std::move(order), range.bottom)))
        return false;
    const CellRect moved{first, range.left, range.bottom, range.right};
    if (formulasReferTo(e.cells(), moved))
        addWarning(e, QString(), kMovedFormulas);
    return true;
}

// The filter is kept as range text under the filter key; a missing key or text that does not parse
// as two addresses gives no filter.
std::optional<CellRect> filterRange(const ordered_json& settings)
{
    if (auto it = settings.find("filter"); it != settings.end())
        return parseTwoAddressRange(textOf(*it));
    return std::nullopt;
}

// ---------------------------------------------------------------- series

std::optional<double> addWorkdays(double start, long long days)
{
    // Weekday of a serial, or -1 when civilFromSerial cannot turn the serial into a date, which
    // ends the walk with no result.
    auto weekday = [](double s) {
        const auto c = civilFromSerial(s);
        return c ? c->weekday : -1;
    };
    // Whole blocks of five working days jump seven calendar days at once, and the remaining up to
    // four days step one day at a time, counting only days whose weekday is neither 0 nor 6.
    // Example: 12 working days forward jump 14 days, then step until two more working days are
    // counted. The time-of-day fraction is kept.
    double s = std::floor(start);
    const double frac = start - s;
    const int dir = days >= 0 ? 1 : -1;
    long long left = days >= 0 ? days : -days;
    s += double(left / 5) * 7 * dir;
    left %= 5;
    while (left > 0) {
        s += dir;
        const int w = weekday(s);
        if (w < 0)
            return std::nullopt;
        if (w != 0 && w != 6)
            --left;
    }
    if (!civilFromSerial(s))
        return std::nullopt;
    return s + frac;
}

// Moves by a whole number of months (the count is rounded) on an index of year × 12 + month, then
// clamps the day to the target month's length, so 31 January plus one month lands on the last day
// of February. Non-finite counts, counts above 120000 in magnitude and serials without a date give
// no result.
std::optional<double> addMonths(double start, double months)
{
    const auto c = civilFromSerial(start);
    if (!c || !std::isfinite(months) || std::fabs(months) > 120000)
        return std::nullopt;
    const double frac = start - std::floor(start);
    const long long index = (long long)c->year * 12 + (c->month - 1) + (long long)std::llround(months);
    // Floor division for negative indexes: index -1 gives year -1 and then month 12.
    const long long y = index >= 0 ? index / 12 : -((-index + 11) / 12);
    const int m = int(index - y * 12) + 1;
    // The target month's length is the day count between its first day and the first day of the
    // next month.
    const long long dim = daysFromCivil(m == 12 ? y + 1 : y, m == 12 ? 1 : m + 1, 1) - daysFromCivil(y, m, 1);
    const auto s = dateSerial(double(y), m, double(std::min<long long>(c->day, dim)));
    if (!s)
        return std::nullopt;
    return *s + frac;
}

// Fills the selection line by line: with inRows each row is a line and its columns are the
// positions, otherwise the reverse. Returns false on a locked sheet and whenever nothing is
// written.
bool runSeries(SheetEditor& e, const SeriesOptions& o)
{
    if (e.locked())
        return false;
    const CellRect sel = e.selection();
    const CellStore& cells = e.cells();
    const int lines = o.inRows ? sel.rowCount() : sel.colCount();
    const int n = o.inRows ? sel.colCount() : sel.rowCount();
    auto at = [&](int line, int pos) {
        return o.inRows ? CellAddress{sel.top + line, sel.left + pos} : CellAddress{sel.top + pos, sel.left + line};
    };
    // Autofill counts the leading positions where any line holds data, uses them as the AutoFill
    // source and plans the rest of the selection as the target; it does nothing when no position
    // or every position holds data. Example: a column selection of 10 rows whose first 3 rows hold
    // data fills the 7 rows below.
    if (o.type == QLatin1String("autofill")) {
        int k = 0;
        for (; k < n; ++k) {
            bool any = false;
            for (int l = 0; l < lines && !any; ++l)
                if (const CellRecord* r = cells.find(at(l, k)); r && !r->isEmpty())
                    any = true;
            if (!any)
                break;
        }
        if (k == 0 || k == n)
            return false;
        const CellRect source = o.inRows ? CellRect{sel.top, sel.left, sel.bottom, sel.left + k - 1}
                                         : CellRect{sel.top, sel.left, sel.top + k - 1, sel.right};
        const auto plan = planAutoFill(cells, source, o.inRows ? FillDirection::Right : FillDirection::Down, n - k);
        if (!plan)
            return false;
        // The planned writes are copied into the mutation, which runs after the local plan is
        // gone.
        auto writes = plan->writes;
        return change(e, QStringLiteral("fillSeries:autofill"), [writes](CellStore& c, QStringList&, ordered_json&) {
            for (const auto& [a, rec] : writes)
                c.set(a, rec);
        });
    }
    std::vector<std::pair<CellAddress, CellRecord>> writes;
    bool overflow = false;
    const bool date = o.type == QLatin1String("date");
    const bool growth = o.type == QLatin1String("growth");
    bool usedTrend = false;
    for (int l = 0; l < lines; ++l) {
        // Each line's lead is its unbroken run of numbers from the first position; a line that
        // starts with a non-number is left alone.
        std::vector<double> lead;
        for (int p = 0; p < n; ++p) {
            const CellRecord* r = cells.find(at(l, p));
            if (!r || !r->value.isNumber())
                break;
            lead.push_back(r->value.number());
        }
        if (lead.empty())
            continue;
        // firstCell exists here because the lead is non-empty, so its first position holds a
        // number.
        const CellRecord* firstCell = cells.find(at(l, 0));
        // Keeps the target's other attributes, replaces the value and drops any formula; in a date
        // series, targets without a number format or with General get the first cell's format, or
        // ShortDate when that one is unset or General.
        auto write = [&](int p, double v) {
            CellRecord rec;
            if (const CellRecord* t = cells.find(at(l, p)))
                rec = *t;
            rec.value = round10(v);
            rec.formula.reset();
            if (date && (!rec.numberFormat || rec.numberFormat->isEmpty() || *rec.numberFormat == QLatin1String("General")))
                rec.numberFormat = firstCell->numberFormat && *firstCell->numberFormat != QLatin1String("General")
                    ? *firstCell->numberFormat
                    : QStringLiteral("ShortDate");
            writes.emplace_back(at(l, p), rec);
        };
        // With trend (not for dates) and two or more leading numbers, a least-squares line over
        // positions 0, 1, 2, … replaces every position, the lead included; growth fits logarithms
        // instead when every lead value is positive. Example: lead 1, 3 over four cells gives
        // slope 2, intercept 1 and values 1, 3, 5, 7.
        if (o.trend && !date && lead.size() >= 2) {
            usedTrend = true;
            bool logs = growth && std::all_of(lead.begin(), lead.end(), [](double v) { return v > 0; });
            const double m = double(lead.size());
            double sx = 0, sy = 0, sxx = 0, sxy = 0;
            for (size_t i = 0; i < lead.size(); ++i) {
                const double y = logs ? std::log(lead[i]) : lead[i];
                sx += double(i), sy += y, sxx += double(i) * double(i), sxy += double(i) * y;
            }
            const double slope = (m * sxy - sx * sy) / (m * sxx - sx * sx);
            const double icpt = (sy - slope * sx) / m;
            for (int p = 0; p < n; ++p) {
                const double fit = icpt + slope * p;
                const double v = logs ? std::exp(fit) : fit;
                if (!std::isfinite(v)) {
                    overflow = true;
                    break;
                }
                write(p, v);
            }
            continue;
        }
        // Without trend only the first value drives the series: position p gets x + step × p, x ×
        // step^p for growth, or the date moved by step × p units. Example: x 2 and step 3 give 5,
        // 8, 11.
        const double x = lead.front();
        for (int p = 1; p < n; ++p) {
            std::optional<double> v;
            if (date) {
                const double steps = o.step * p;
                // Weekday moves of ten million steps or more are treated as overflow rather than
                // walked.
                if (o.unit == QLatin1String("weekday"))
                    v = std::fabs(steps) < 1e7 ? addWorkdays(x, std::llround(steps)) : std::nullopt;
                else if (o.unit == QLatin1String("month"))
                    v = addMonths(x, steps);
                else if (o.unit == QLatin1String("year"))
                    v = addMonths(x, steps * 12);
                else
                    v = x + steps;
            } else if (growth) {
                v = x * std::pow(o.step, p);
            } else {
                v = x + o.step * p;
            }
            if (!v || !std::isfinite(*v)) {
                overflow = true;
                break;
            }
            // The stop bounds the series in its direction of travel, upward for a step of at least
            // 0 (at least 1 for growth) and downward otherwise; the first value past it ends the
            // line without being written.
            if (o.stop) {
                const bool up = growth ? o.step >= 1 : o.step >= 0;
                if (up ? *v > *o.stop : *v < *o.stop)
                    break;
            }
            write(p, *v);
        }
    }
    // With nothing to write, the overflow message is shown only when an overflow was the cause.
    if (writes.empty()) {
        if (overflow)
            e.showMessage(QStringLiteral("The series grows beyond the numbers a cell can hold; nothing was filled."));
        return false;
    }
    const QString op = date ? QStringLiteral("fillSeries:date")
        : usedTrend        ? QStringLiteral("fillSeries:trend")
                           : QStringLiteral("fillSeries:") + (growth ? QStringLiteral("growth") : QStringLiteral("linear"));
    // Everything computed is committed as one change even when some line overflowed; the message
    // then says that the series stopped early.
    const bool ok = change(e, op, [writes](CellStore& c, QStringList&, ordered_json&) {
        for (const auto& [a, rec] : writes)
            c.set(a, rec);
    });
    if (ok && overflow)
        e.showMessage(QStringLiteral("The series stopped where it grew beyond the numbers a cell can hold."));
    return ok;
}

// ---------------------------------------------------------------- insert and delete cells

void removeTouchingMerges(QStringList& merges, const CellRect& sel)
{
    // Merges whose range intersects the selection are dropped; merges that do not parse as ranges
    // are kept.
    QStringList kept;
    for (const QString& m : merges)
        if (auto r = parseRange(m); !(r && r->intersects(sel)))
            kept.append(m);
    merges = kept;
}

bool runInsertDelete(SheetEditor& e, bool insert, const QString& shift)
{
    if (e.locked())
        return false;
    const CellRect sel = e.selection();
    // Whole rows or columns shift one step per selected row or column, always at the selection's
    // top row or left column, so deleting three rows removes that same position three times.
    if (shift == QLatin1String("row") || shift == QLatin1String("column")) {
        const bool rows = shift == QLatin1String("row");
        const int times = rows ? sel.rowCount() : sel.colCount();
        const QString op = QString::fromLatin1(insert ? "insert" : "delete") + (rows ? QStringLiteral("Row") : QStringLiteral("Column"));
        const bool ok = change(e, op, [sel, rows, times, insert](CellStore& cells, QStringList& merges, ordered_json&) {
            for (int i = 0; i < times; ++i) {
                if (rows)
                    shiftRows(cells, merges, sel.top, insert ? 1 : -1);
                else
                    shiftColumns(cells, merges, sel.left, insert ? 1 : -1);
            }
        });
        // Everything from the selection's top row or left column to the sheet's end may have
        // moved, so that whole area is checked for formula references.
        if (ok && formulasReferTo(e.cells(), rows ? CellRect{sel.top, 0, kMaxRows, kMaxCols - 1} : CellRect{1, sel.left, kMaxRows, kMaxCols - 1}))
            addWarning(e, QString(), kMovedFormulas);
        return ok;
    }
    const bool horizontal = shift == QLatin1String("right") || shift == QLatin1String("left");
    if (!(horizontal || shift == QLatin1String("down") || shift == QLatin1String("up")))
        return false;
    // The moved block is the selection plus everything to its right within its rows, or everything
    // below it within its columns.
    const CellRect moved = horizontal ? CellRect{sel.top, sel.left, sel.bottom, kMaxCols - 1}
                                      : CellRect{sel.top, sel.left, kMaxRows, sel.right};
    const bool ok = change(e, insert ? QStringLiteral("insertCells") : QStringLiteral("deleteCells"),
                           [sel, horizontal, insert, moved](CellStore& cells, QStringList& merges, ordered_json&) {
        // Every record in the moved block is taken out first and then put back shifted by the
        // selection's width or height, while deletion drops the selection's own records; records
        // pushed past the sheet's edge are lost. Example: inserting down on B2:B3 moves B5 to B7.
        const int by = horizontal ? sel.colCount() : sel.rowCount();
        std::vector<std::pair<CellAddress, CellRecord>> taken;
        cells.forEach([&](CellAddress a, const CellRecord& r) {
            if (moved.contains(a))
                taken.emplace_back(a, r);
        });
        for (const auto& t : taken)
            cells.remove(t.first);
        for (auto& [a, r] : taken) {
            CellAddress to = a;
            if (insert) {
                (horizontal ? to.col : to.row) += by;
            } else {
                if (sel.contains(a))
                    continue;   // the deleted cells
                (horizontal ? to.col : to.row) -= by;
            }
            if (to.inSheet())
                cells.set(to, std::move(r));
        }
        // Merges intersecting the selection are removed after the cells have moved.
        removeTouchingMerges(merges, sel);
    });
    if (ok && formulasReferTo(e.cells(), moved))
        addWarning(e, QString(), kMovedFormulas);
    return ok;
}

// ---------------------------------------------------------------- paste special

bool runPasteSpecial(SheetEditor& e, const ordered_json& args, QString* error)
{
    // The paste and operation names are checked before anything else, so a malformed request fails
    // even on a locked sheet; a locked sheet or an empty copy then return true without changing
    // anything.
    static const QStringList pastes = {QStringLiteral("all"), QStringLiteral("formulas"), QStringLiteral("values"),
                                       QStringLiteral("formats"), QStringLiteral("comments"), QStringLiteral("noBorders"),
                                       QStringLiteral("columnWidths"), QStringLiteral("formulasNumber"),
                                       QStringLiteral("valuesNumber")};
    static const QStringList operations = {QStringLiteral("none"), QStringLiteral("add"), QStringLiteral("subtract"),
                                           QStringLiteral("multiply"), QStringLiteral("divide")};
    const QString paste = args.contains("paste") ? textOf(args["paste"]) : QStringLiteral("all");
    const QString operation = args.contains("operation") ? textOf(args["operation"]) : QStringLiteral("none");
    if (!pastes.contains(paste) || !operations.contains(operation)) {
        if (error)
            *error = QStringLiteral("pasteSpecial takes a \"paste\" (%1) and an \"operation\" (%2)")
                         .arg(pastes.join(QStringLiteral(", ")), operations.join(QStringLiteral(", ")));
        return false;
    }
    if (e.locked())
        return true;
    const auto clip = e.copiedCells();
    if (!clip) {
        e.showMessage(QStringLiteral("Copy cells first (Ctrl+C), then select where to paste."));
        return true;
    }
    const bool transpose = flag(args, "transpose");
    const bool skipBlanks = flag(args, "skipBlanks");
    const CellAddress origin = e.activeCell();
    const CellStore& cells = e.cells();
    std::vector<std::pair<CellAddress, CellRecord>> writes;
    // Column widths to copy, keyed by target column; a source column without a stored width maps
    // to none, which later erases the target column's width.
    std::map<int, std::optional<double>> widths;
    bool overflow = false;
    // Arithmetic applies to every paste kind that writes values; formats, comments and
    // columnWidths ignore the operation.
    const bool arithmetic = operation != QLatin1String("none")
        && (paste == QLatin1String("all") || paste == QLatin1String("values") || paste == QLatin1String("formulas")
            || paste == QLatin1String("noBorders") || paste == QLatin1String("formulasNumber")
            || paste == QLatin1String("valuesNumber"));
    const ordered_json& settings = e.settings();
    for (int i = 0; i < clip->rect.rowCount(); ++i)
        for (int j = 0; j < clip->rect.colCount(); ++j) {
            // Copied records are read in row order, the cell at offset (i, j) sitting at index i ×
            // width + j.
            const CellRecord& src = clip->records[size_t(i * clip->rect.colCount() + j)];
            const CellAddress from{clip->rect.top + i, clip->rect.left + j};
            // Each record lands at the active cell plus its offset, with the offsets swapped when
            // transposing; targets off the sheet are skipped. Example: a copy of A1:B2 transposed
            // to D5 puts B1 at D6.
            const CellAddress to = transpose ? CellAddress{origin.row + j, origin.col + i} : CellAddress{origin.row + i, origin.col + j};
            if (!to.inSheet())
                continue;
            if (paste == QLatin1String("columnWidths")) {
                std::optional<double> w;
                if (auto cw = settings.find("colWidths"); cw != settings.end() && cw->is_object())
                    if (auto it = cw->find(columnLetters(from.col).toStdString()); it != cw->end() && it->is_number())
                        w = it->get<double>();
                widths[to.col] = w;
                continue;
            }
            // Skip Blanks leaves the target untouched only for sources that have neither a value
            // nor a formula.
            if (skipBlanks && src.value.isNull() && !src.hasFormula())
                continue;
            const CellRecord* target = cells.find(to);
            const CellRecord old = target ? *target : CellRecord{};
            std::optional<QString> formula = src.formula;
            // Formulas shift by the distance from source cell to target cell, so their relative
            // references move with them.
            if (src.hasFormula())
                formula = shiftReferences(*src.formula, to.row - from.row, to.col - from.col);
            CellRecord rec;
            // all and noBorders start from the whole source record (noBorders keeping the target's
            // border); the other kinds start from the target's record and copy over only the
            // value, formula, style or comment.
            if (paste == QLatin1String("all")) {
                rec = src;
                rec.formula = formula;
            } else if (paste == QLatin1String("noBorders")) {
                rec = src;
                rec.formula = formula;
                rec.border = old.border;
            } else if (paste == QLatin1String("formulas") || paste == QLatin1String("formulasNumber")) {
                rec = old;
                rec.value = src.value;
                rec.formula = formula;
            } else if (paste == QLatin1String("values") || paste == QLatin1String("valuesNumber")) {
                rec = old;
                rec.value = src.value;
                rec.formula.reset();
            } else if (paste == QLatin1String("formats")) {
                rec = old;
                rec.copyStyleFrom(src);
            } else {   // comments
                rec = old;
                rec.comment = src.comment;
            }
            // The Number variants also carry over the source's number format, decimals and
            // currency.
            if (paste.endsWith(QLatin1String("Number"))) {
                rec.numberFormat = src.numberFormat;
                rec.decimals = src.decimals;
                rec.currency = src.currency;
            }
            // Arithmetic runs only when both source and target hold numbers: target op source,
            // with the result replacing any formula. Division by zero keeps the target's number.
            // Example: target 10, source 4 and subtract give 6.
            if (arithmetic && src.value.isNumber() && old.value.isNumber()) {
                const double a = old.value.number(), b = src.value.number();
                double v = a;
                if (operation == QLatin1String("add"))
                    v = a + b;
                else if (operation == QLatin1String("subtract"))
                    v = a - b;
                else if (operation == QLatin1String("multiply"))
                    v = a * b;
                else if (b != 0)
                    v = a / b;
                if (!std::isfinite(v))
                    overflow = true;
                rec.value = v;
                rec.formula.reset();
            }
            writes.emplace_back(to, std::move(rec));
        }
    // A single non-finite result cancels the whole paste, not just that cell.
    if (overflow) {
        e.showMessage(QStringLiteral("The result is too large for a cell; nothing was pasted."));
        return true;
    }
    const QString op = transpose ? QStringLiteral("pasteTranspose")
        : paste.startsWith(QLatin1String("formulas")) ? QStringLiteral("pasteFormulas")
        : paste.startsWith(QLatin1String("values"))   ? QStringLiteral("pasteValues")
        : paste == QLatin1String("formats")           ? QStringLiteral("pasteFormatting")
        : paste == QLatin1String("noBorders")         ? QStringLiteral("pasteNoBorders")
                                                      : QStringLiteral("pasteSpecial");
    // Settings are marked as changed only when column widths were copied.
    change(e, op, [writes, widths](CellStore& c, QStringList&, ordered_json& s) {
        for (const auto& [a, rec] : writes)
            c.set(a, rec);
        if (!widths.empty()) {
            if (!s.contains("colWidths") || !s["colWidths"].is_object())
                s["colWidths"] = ordered_json::object();
            for (const auto& [col, w] : widths) {
                const std::string key = columnLetters(std::min(col, kMaxCols - 1)).toStdString();
                if (w)
                    s["colWidths"][key] = *w;
                else
                    s["colWidths"].erase(key);
            }
        }
    }, !widths.empty());
    return true;
}

// ---------------------------------------------------------------- settings lists

// Keeps the last `limit` entries of a settings list.
void keepLast(ordered_json& list, size_t limit)
{
    // Entries are erased from the front, so the newest ones at the end survive; 52 entries with a
    // limit of 50 lose the first two.
    if (list.is_array() && list.size() > limit)
        list.erase(list.begin(), list.begin() + std::ptrdiff_t(list.size() - limit));
}

// Rebuilds the list without the rules whose range intersects the selection; rules with an
// unreadable range are kept, and a missing or non-array list is left alone.
void removeRulesTouching(ordered_json& s, const char* key, const CellRect& sel)
{
    if (!s.contains(key) || !s[key].is_array())
        return;
    ordered_json kept = ordered_json::array();
    for (const auto& rule : s[key]) {
        const auto r = parseRange(textOf(rule.value("range", ordered_json())));
        if (!(r && r->intersects(sel)))
            kept.push_back(rule);
    }
    s[key] = kept;
}

QString absoluteRange(const CellRect& r)
{
    // Builds a fully anchored reference, such as $B$2:$C$5 for B2:C5 or $B$2 for one cell; it is
    // defineName's default target.
    auto abs = [](CellAddress a) { return QStringLiteral("$%1$%2").arg(columnLetters(a.col)).arg(a.row); };
    return r.isSingleCell() ? abs(r.topLeft()) : abs(r.topLeft()) + u':' + abs(r.bottomRight());
}

} // namespace

// ---------------------------------------------------------------- the runner

const QStringList& dataCommandNames()
{
    // The commands runDataCommand answers for; any other name sets handled to false before
    // anything runs.
    static const QStringList names = {
        QStringLiteral("sortAscending"), QStringLiteral("sortDescending"), QStringLiteral("sort"), QStringLiteral("filter"),
        QStringLiteral("filterList"), QStringLiteral("filterValues"), QStringLiteral("filterSort"), QStringLiteral("filterClear"),
        QStringLiteral("filterReapply"), QStringLiteral("removeDuplicates"), QStringLiteral("justify"), QStringLiteral("flashFill"),
        QStringLiteral("textToColumns"), QStringLiteral("formatAsTable"), QStringLiteral("fillSeries"), QStringLiteral("insertCells"),
        QStringLiteral("deleteCells"), QStringLiteral("pasteSpecial"), QStringLiteral("dataValidation"),
        QStringLiteral("clearValidation"), QStringLiteral("defineName"), QStringLiteral("deleteName"),
        QStringLiteral("goToSpecial"), QStringLiteral("hyperlink"), QStringLiteral("removeHyperlink"),
        QStringLiteral("conditionalFormat"), QStringLiteral("clearConditionalFormat"), QStringLiteral("insertChart"),
        QStringLiteral("chartType"), QStringLiteral("chartTitle"), QStringLiteral("moveChart"), QStringLiteral("deleteChart"),
        QStringLiteral("insertFunction"),
    };
    return names;
}

// handled reports only whether the name belongs to this runner. Non-object arguments become an
// empty object. Malformed arguments return false with error set; locked sheets, refusals shown as
// messages and applied edits return true, and filterList and goToSpecial also put their answer in
// result.
bool runDataCommand(SheetEditor& e, const QString& c, const ordered_json& argsIn, QString* error, bool& handled, QString& result)
{
    handled = dataCommandNames().contains(c);
    if (!handled)
        return false;
    const ordered_json args = argsIn.is_object() ? argsIn : ordered_json::object();
    auto fail = [&](const QString& m) {
        if (error)
            *error = m;
        return false;
    };
    // Absent keys read as JSON null, which most argument readers treat as not given.
    auto arg = [&](const char* k) { return args.contains(k) ? args[k] : ordered_json(); };
    const CellStore& cells = e.cells();
    const CellRect sel = e.selection();
    const ordered_json& settings = e.settings();

    // ---- Sorting
    if (c == QLatin1String("sortAscending") || c == QLatin1String("sortDescending")) {
        const CellRect range = dataRangeOf(e);
        // A single cell sorts by the active cell's column; a larger selection sorts by its left
        // column.
        const int col = sel.isSingleCell() ? e.activeCell().col : sel.left;
        sortRange(e, range, col, c == QLatin1String("sortDescending"), hasHeaderRow(cells, settings, range), c);
        return true;
    }
    if (c == QLatin1String("sort")) {
        const CellRect range = dataRangeOf(e);
        const int col = columnArg(arg("column"), range.left);
        if (col < range.left || col > range.right)
            return fail(QStringLiteral("sort takes a \"column\" inside the range %1").arg(rangeText(range)));
        // A boolean header argument wins; otherwise hasHeaderRow decides.
        const bool header = args.contains("header") && args["header"].is_boolean() ? args["header"].get<bool>()
                                                                                  : hasHeaderRow(cells, settings, range);
        sortRange(e, range, col, flag(args, "descending"), header, c);
        return true;
    }

    // ---- Filter
    if (c == QLatin1String("filter")) {
        if (e.locked())
            return true;
        // Filter toggles: an existing filter is removed together with its hidden values; otherwise
        // a data range of two or more rows gets the filter.
        if (auto f = filterRange(settings)) {
            change(e, c, [](CellStore&, QStringList&, ordered_json& s) {
                s["filter"] = nullptr;
                s.erase("filterHidden");
            }, true);
            return true;
        }
        const CellRect range = dataRangeOf(e);
        if (range.rowCount() < 2) {
            e.showMessage(QStringLiteral("Select a cell in your data (a header row with data below it), then press Filter."));
            return true;
        }
        change(e, c, [range](CellStore&, QStringList&, ordered_json& s) {
            s["filter"] = rangeText(range).toStdString();
            s.erase("filterHidden");
        }, true);
        return true;
    }
    // The remaining filter commands need an existing filter; without one filterList answers an
    // empty JSON list rather than showing a message.
    if (c.startsWith(QLatin1String("filter"))) {
        const auto f = filterRange(settings);
        if (!f) {
            if (c == QLatin1String("filterList"))
                result = QStringLiteral("[]");
            else
                e.showMessage(QStringLiteral("There is no filter on this sheet: press Filter first."));
            return true;
        }
        const int col = columnArg(arg("column"), -1);
        const bool needsColumn = c == QLatin1String("filterList") || c == QLatin1String("filterValues") || c == QLatin1String("filterSort");
        // The column must lie within the filter's columns; an unknown column text reads as -2 and
        // an absent one as -1, both outside.
        if (needsColumn && (col < f->left || col > f->right))
            return fail(QStringLiteral("%1 takes a \"column\" inside the filter %2").arg(c, rangeText(*f)));
        if (c == QLatin1String("filterList")) {
            ordered_json list = ordered_json::array();
            for (const QString& t : filterListTexts(cells, *f, col))
                list.push_back(t.toStdString());
            result = QString::fromStdString(dumpCompact(list));
            return true;
        }
        if (c == QLatin1String("filterSort")) {
            sortRange(e, *f, col, flag(args, "descending"), true,
                      flag(args, "descending") ? QStringLiteral("sortDescending") : QStringLiteral("sortAscending"));
            return true;
        }
        if (c == QLatin1String("filterValues")) {
            ordered_json unticked = ordered_json::array();
            const ordered_json given = arg("unticked");
            if (!given.is_null() && !given.is_array())
                return fail(QStringLiteral("filterValues takes \"unticked\": a list of texts"));
            QStringList seen;
            if (given.is_array())
                for (const auto& t : given) {
                    // The text (Blanks) stands for blank cells; non-string entries and repeats are
                    // ignored, and at most 500 texts are kept.
                    const QString text = t.is_string() && textOf(t) == QLatin1String("(Blanks)") ? QString() : textOf(t);
                    if (!t.is_string() || seen.contains(text) || unticked.size() >= 500)
                        continue;
                    seen.append(text);
                    unticked.push_back(text.toStdString());
                }
            // Unticking everything is refused, as the list's OK is disabled with nothing ticked.
            const QStringList all = filterListTexts(cells, *f, col);
            // The check compares against the column's current list texts; a column with no texts
            // at all skips it.
            if (!all.isEmpty() && std::all_of(all.begin(), all.end(), [&](const QString& t) { return seen.contains(t); })) {
                e.showMessage(QStringLiteral("Tick at least one value to show."));
                return true;
            }
            const std::string key = columnLetters(col).toStdString();
            // An empty unticked list removes the column's entry, so all its values show again.
            change(e, c, [key, unticked](CellStore&, QStringList&, ordered_json& s) {
                if (!s.contains("filterHidden") || !s["filterHidden"].is_object())
                    s["filterHidden"] = ordered_json::object();
                if (unticked.empty())
                    s["filterHidden"].erase(key);
                else
                    s["filterHidden"][key] = unticked;
            }, true);
            return true;
        }
        // Clear and Reapply.
        const bool clear = c == QLatin1String("filterClear");
        // Both commands are logged as filterValues; Clear drops the hidden values of every column,
        // while Reapply applies an empty mutation.
        change(e, QStringLiteral("filterValues"), [clear](CellStore&, QStringList&, ordered_json& s) {
            if (clear)
                s.erase("filterHidden");
        }, true);
        return true;
    }

    // ---- Remove Duplicates
    if (c == QLatin1String("removeDuplicates")) {
        if (e.locked())
            return true;
        const CellRect range = dataRangeOf(e);
        const bool header = hasHeaderRow(cells, settings, range);
        // uniqueRows gives the rows to keep in order; moveRows packs them up from the first data
        // row and clears the rows freed at the bottom. Example: 10 data rows with 3 duplicates
        // keep 7 rows and clear the last 3.
        const std::vector<int> kept = uniqueRows(cells, range, header);
        const int first = range.top + (header ? 1 : 0);
        const int total = range.bottom - first + 1;
        const int removed = total - int(kept.size());
        if (removed <= 0) {
            e.showMessage(QStringLiteral("No duplicate values found."));
            return true;
        }
        const int lastUnique = first + int(kept.size()) - 1;
        Mutate move = moveRows(range, first, kept, range.bottom);
        change(e, c, [move, range, lastUnique](CellStore& cs, QStringList& m, ordered_json& s) {
            move(cs, m, s);
            // A filter that starts at or above the data and ends on its last row is shrunk to end
            // on the last kept row, but never to less than one row below its top.
            if (auto f = filterRange(s); f && f->top <= range.top && f->bottom == range.bottom) {
                CellRect nf = *f;
                nf.bottom = std::max(lastUnique, f->top + 1);
                s["filter"] = rangeText(nf).toStdString();
            }
        }, true);
        const QString message = duplicatesMessage(removed, int(kept.size()));
        // The warning is checked over all data rows of the range, as each of them may have moved.
        if (formulasReferTo(e.cells(), CellRect{first, range.left, range.bottom, range.right}))
            addWarning(e, message, kMovedFormulas);
        else
            e.showMessage(message);
        return true;
    }

    // ---- Text to Columns
    if (c == QLatin1String("textToColumns")) {
        if (e.locked())
            return true;
        if (sel.colCount() > 1) {
            e.showMessage(QStringLiteral("Text to Columns works on one column at a time: select the cells of one column."));
            return true;
        }
        QString set;
        // Tab is on unless given as something other than true; the other delimiters need a true
        // flag, and only the first character of other is used.
        if (!args.contains("tab") || flag(args, "tab"))
            set += u'\t';
        if (flag(args, "semicolon"))
            set += u';';
        if (flag(args, "comma"))
            set += u',';
        if (flag(args, "space"))
            set += u' ';
        const QString other = textOf(arg("other"));
        if (!other.isEmpty())
            set += other.left(1);
        if (set.isEmpty())
            return fail(QStringLiteral("textToColumns needs at least one delimiter"));
        // Runs of delimiter characters count as one split, so "a,,b" with comma gives a and b.
        const QRegularExpression split(QStringLiteral("[") + QRegularExpression::escape(set) + QStringLiteral("]+"));
        std::vector<std::pair<CellAddress, CellRecord>> writes;
        for (int r = sel.top; r <= sel.bottom; ++r) {
            const CellRecord* rec = cells.find(r, sel.left);
            // Only text cells without a formula are split; the pieces go, from left to right,
            // through applyTypedText on the existing record at each position, and pieces past the
            // last column are dropped.
            if (!rec || rec->hasFormula() || !rec->value.isText())
                continue;
            const QStringList pieces = rec->value.text().split(split);
            for (int i = 0; i < pieces.size() && sel.left + i < kMaxCols; ++i) {
                const CellAddress to{r, sel.left + i};
                CellRecord t = cells.find(to) ? *cells.find(to) : CellRecord{};
                applyTypedText(t, pieces[i]);
                writes.emplace_back(to, t);
            }
        }
        if (!writes.empty())
            change(e, c, [writes](CellStore& cs, QStringList&, ordered_json&) {
                for (const auto& [a, rec] : writes)
                    cs.set(a, rec);
            });
        return true;
    }

    // ---- Justify
    if (c == QLatin1String("justify")) {
        if (e.locked())
            return true;
        QStringList texts;
        // Collects the texts of the selection's first column, skipping blank cells; any number or
        // formula there cancels the command.
        for (int r = sel.top; r <= sel.bottom; ++r) {
            const CellRecord* rec = cells.find(r, sel.left);
            if (!rec || (rec->value.isNull() && !rec->hasFormula()) || (rec->value.isText() && rec->value.text().isEmpty()))
                continue;
            if (rec->hasFormula() || rec->value.isNumber()) {
                e.showMessage(QStringLiteral("Cannot justify cells that contain numbers or formulas."));
                return true;
            }
            texts.append(rec->value.text());
        }
        if (texts.isEmpty())
            return true;
        int pixels = kDefaultColumnWidth;
        if (auto cw = settings.find("colWidths"); cw != settings.end() && cw->is_object())
            if (auto it = cw->find(columnLetters(sel.left).toStdString()); it != cw->end() && it->is_number())
                pixels = columnWidthPixels(it->get<double>());
        // Characters per line come from the column's pixel width less 6, at 7 pixels a character.
        // Example: 76 pixels give floor(70 / 7) = 10 characters.
        const int width = std::max(1, int(std::floor((pixels - 6) / 7.0)));
        const QStringList lines = justifyLines(texts, width);
        // The writes cover the selection and any extra rows the lines need, capped at the sheet's
        // last row; selected rows left after the lines are emptied but keep their formatting.
        const int lastRow = std::min(kMaxRows, std::max(sel.bottom, sel.top + int(lines.size()) - 1));
        std::vector<std::pair<CellAddress, std::optional<CellRecord>>> writes;
        for (int r = sel.top; r <= lastRow; ++r) {
            const int i = r - sel.top;
            const CellRecord* old = cells.find(r, sel.left);
            if (i < lines.size()) {
                CellRecord rec = old ? *old : CellRecord{};
                rec.value = lines[i];
                rec.formula.reset();
                writes.emplace_back(CellAddress{r, sel.left}, rec);
            } else if (old) {
                CellRecord rec = *old;
                rec.value = CellValue();
                rec.formula.reset();
                writes.emplace_back(CellAddress{r, sel.left}, rec);
            }
        }
        change(e, c, [writes](CellStore& cs, QStringList&, ordered_json&) {
            for (const auto& [a, rec] : writes)
                cs.set(a, *rec);
        });
        if (lines.size() > sel.rowCount())
            e.showMessage(QStringLiteral("Text will extend below selected range."));
        return true;
    }

    // ---- Format as Table
    if (c == QLatin1String("formatAsTable")) {
        const QString name = args.contains("style") ? textOf(arg("style")) : QStringLiteral("Table Style Medium 2");
        const auto style = tableStyle(name);
        if (!style)
            return fail(QStringLiteral("formatAsTable: unknown style \"%1\"").arg(name));
        if (e.locked())
            return true;
        const CellRect range = dataRangeOf(e);
        if (range.rowCount() < 2) {
            e.showMessage(QStringLiteral("Select the data (with its header row) to format as a table."));
            return true;
        }
        const TableStyle st = *style;
        // Cells without a record are skipped. The first row is made bold with the header colours,
        // and the other rows alternate: even offsets from the top get the band fill, odd ones the
        // plain fill. Every styled cell gets the border value trbl, and the range becomes the
        // sheet's filter.
        change(e, c, [range, st](CellStore& cs, QStringList&, ordered_json& s) {
            for (int r = range.top; r <= range.bottom; ++r)
                for (int col = range.left; col <= range.right; ++col) {
                    CellRecord* rec = cs.edit({r, col});
                    if (!rec)
                        continue;
                    const int d = r - range.top;
                    if (d == 0) {
                        rec->bold = true;
                        rec->fillColor = st.header;
                        rec->fontColor = st.headerText;
                    } else {
                        rec->fillColor = d % 2 == 0 ? st.band : QStringLiteral("FFFFFF");
                    }
                    rec->border = QStringLiteral("trbl");
                }
            s["filter"] = rangeText(range).toStdString();
            s.erase("filterHidden");
        }, true);
        return true;
    }

    // ---- Series and Flash Fill
    if (c == QLatin1String("fillSeries")) {
        SeriesOptions o;
        // With no in argument, a selection wider than tall fills in rows.
        o.inRows = args.contains("in") ? textOf(arg("in")) == QLatin1String("rows") : sel.rowCount() < sel.colCount();
        if (args.contains("type"))
            o.type = textOf(arg("type")).toLower();
        if (args.contains("unit"))
            o.unit = textOf(arg("unit")).toLower();
        o.trend = flag(args, "trend");
        static const QStringList types = {QStringLiteral("linear"), QStringLiteral("growth"), QStringLiteral("date"), QStringLiteral("autofill")};
        static const QStringList units = {QStringLiteral("day"), QStringLiteral("weekday"), QStringLiteral("month"), QStringLiteral("year")};
        if (!types.contains(o.type) || !units.contains(o.unit))
            return fail(QStringLiteral("fillSeries takes a \"type\" (linear, growth, date, autofill) and a \"unit\" (day, weekday, month, year)"));
        if (args.contains("step")) {
            const auto s = numberArg(arg("step"));
            if (!s || !std::isfinite(*s)) {
                e.showMessage(QStringLiteral("The step value must be a number."));
                return true;
            }
            o.step = *s;
        }
        // A stop given as blank text or as null means no stop at all.
        if (args.contains("stop") && !(arg("stop").is_string() && textOf(arg("stop")).trimmed().isEmpty()) && !arg("stop").is_null()) {
            const auto s = numberArg(arg("stop"));
            if (!s || !std::isfinite(*s)) {
                e.showMessage(QStringLiteral("The stop value must be a number."));
                return true;
            }
            o.stop = *s;
        }
        runSeries(e, o);
        return true;
    }
    if (c == QLatin1String("flashFill")) {
        runFlashFill(e);
        return true;
    }

    // ---- Insert and delete cells
    if (c == QLatin1String("insertCells") || c == QLatin1String("deleteCells")) {
        const bool insert = c == QLatin1String("insertCells");
        // insertCells shifts down and deleteCells shifts up when no shift is given.
        const QString shift = args.contains("shift") ? textOf(arg("shift")) : (insert ? QStringLiteral("down") : QStringLiteral("up"));
        const QStringList allowed = insert ? QStringList{QStringLiteral("right"), QStringLiteral("down"), QStringLiteral("row"), QStringLiteral("column")}
                                           : QStringList{QStringLiteral("left"), QStringLiteral("up"), QStringLiteral("row"), QStringLiteral("column")};
        if (!allowed.contains(shift))
            return fail(QStringLiteral("%1 takes a \"shift\" (%2)").arg(c, allowed.join(QStringLiteral(", "))));
        runInsertDelete(e, insert, shift);
        return true;
    }
    if (c == QLatin1String("pasteSpecial"))
        return runPasteSpecial(e, args, error);

    // ---- Data validation
    if (c == QLatin1String("dataValidation") || c == QLatin1String("clearValidation")) {
        // clearValidation runs as allow any, which leaves the rule empty: the mutation then only
        // removes the rules touching the selection. allow may also come under the key type.
        const QString allow = c == QLatin1String("clearValidation") ? QStringLiteral("any")
            : args.contains("allow")                                ? textOf(arg("allow"))
                                                                    : textOf(arg("type"));
        static const QStringList kinds = {QStringLiteral("any"), QStringLiteral("whole"), QStringLiteral("decimal"),
                                          QStringLiteral("list"), QStringLiteral("date"), QStringLiteral("textLength")};
        static const QStringList ops = {QStringLiteral("between"), QStringLiteral("notBetween"), QStringLiteral("equal"),
                                        QStringLiteral("notEqual"), QStringLiteral("greater"), QStringLiteral("less"),
                                        QStringLiteral("greaterOrEqual"), QStringLiteral("lessOrEqual")};
        const QString op = args.contains("operator") ? textOf(arg("operator")) : QStringLiteral("between");
        if (!kinds.contains(allow) || !ops.contains(op))
            return fail(QStringLiteral("dataValidation takes \"allow\" (%1) and \"operator\" (%2)")
                            .arg(kinds.join(QStringLiteral(", ")), ops.join(QStringLiteral(", "))));
        ordered_json rule = ordered_json::object();
        if (allow != QLatin1String("any")) {
            rule["range"] = rangeText(sel).toStdString();
            rule["type"] = allow.toStdString();
            // A bound given as a JSON number whose textOf is blank is written as shortest number
            // text; otherwise the trimmed text is kept.
            const QString v1 = textOf(arg("value1")).trimmed().isEmpty() && arg("value1").is_number()
                ? shortestNumberText(arg("value1").get<double>())
                : textOf(arg("value1")).trimmed();
            const QString v2 = textOf(arg("value2")).trimmed().isEmpty() && arg("value2").is_number()
                ? shortestNumberText(arg("value2").get<double>())
                : textOf(arg("value2")).trimmed();
            // between and notBetween need both bounds, the other operators only value1; list rules
            // need a list text instead.
            const bool twoBounds = op == QLatin1String("between") || op == QLatin1String("notBetween");
            if (allow == QLatin1String("list")) {
                const QString list = textOf(arg("list")).trimmed();
                if (list.isEmpty()) {
                    e.showMessage(QStringLiteral("Enter the list's source, such as Yes,No,Maybe."));
                    return true;
                }
                rule["list"] = list.toStdString();
            } else {
                if (v1.isEmpty() || (twoBounds && v2.isEmpty())) {
                    e.showMessage(QStringLiteral("Fill in the bounds of the rule."));
                    return true;
                }
                rule["operator"] = op.toStdString();
                rule["value1"] = v1.toStdString();
                if (twoBounds)
                    rule["value2"] = v2.toStdString();
            }
            const QString title = textOf(arg("title")).trimmed();
            const QString message = textOf(arg("message")).trimmed();
            if (!title.isEmpty())
                rule["title"] = title.toStdString();
            if (!message.isEmpty())
                rule["message"] = message.toStdString();
            // Rules whose JSON length exceeds 1000 are refused with a message.
            if (jsonLength(rule) > 1000) {
                e.showMessage(QStringLiteral("The rule is too long: shorten its list, title or message."));
                return true;
            }
        }
        // Rules touching the selection are replaced by the new one, and only the last 50 rules are
        // kept.
        change(e, QStringLiteral("dataValidation"), [sel, rule](CellStore&, QStringList&, ordered_json& s) {
            removeRulesTouching(s, "validations", sel);
            if (!rule.empty()) {
                if (!s.contains("validations") || !s["validations"].is_array())
                    s["validations"] = ordered_json::array();
                s["validations"].push_back(rule);
                keepLast(s["validations"], 50);
            }
        }, true);
        return true;
    }

    // ---- Names
    if (c == QLatin1String("defineName")) {
        const QString name = textOf(arg("name")).trimmed();
        // Without refersTo the name refers to the selection as an anchored range. A leading = is
        // dropped, and the reference must match one or two addresses of up to two letters and
        // three digits, dollar signs allowed, and also parse as a range.
        QString ref = args.contains("refersTo") ? textOf(arg("refersTo")).trimmed() : absoluteRange(sel);
        if (ref.startsWith(u'='))
            ref = ref.mid(1).trimmed();
        static const QRegularExpression refForm(QStringLiteral("^\\$?[A-Za-z]{1,2}\\$?[0-9]{1,3}(:\\$?[A-Za-z]{1,2}\\$?[0-9]{1,3})?$"));
        if (!isValidDefinedName(name) || !refForm.match(ref).hasMatch() || !parseRange(ref)) {
            e.showMessage(QStringLiteral("The name must start with a letter or _, have no spaces, and must not look like a cell reference."));
            return true;
        }
        // The stored reference is upper-cased, so $b$2 is kept as $B$2.
        ref = ref.toUpper();
        if (change(e, c, [name, ref](CellStore&, QStringList&, ordered_json& s) {
                if (!s.contains("definedNames") || !s["definedNames"].is_object())
                    s["definedNames"] = ordered_json::object();
                // A name of the same spelling (any case) is replaced.
                ordered_json kept = ordered_json::object();
                for (auto it = s["definedNames"].begin(); it != s["definedNames"].end(); ++it)
                    if (QString::fromStdString(it.key()).compare(name, Qt::CaseInsensitive) != 0)
                        kept[it.key()] = it.value();
                kept[name.toStdString()] = ref.toStdString();
                s["definedNames"] = kept;
            }, true))
            e.showMessage(QStringLiteral("The name %1 now refers to %2. Use it in formulas, e.g. =SUM(%1).").arg(name, ref));
        return true;
    }
    if (c == QLatin1String("deleteName")) {
        // Deletion needs the exact key, case included, though defineName replaces names of any
        // case; it is logged as defineName.
        const std::string name = textOf(arg("name")).toStdString();
        if (!settings.contains("definedNames") || !settings["definedNames"].contains(name))
            return fail(QStringLiteral("deleteName: no name \"%1\"").arg(QString::fromStdString(name)));
        change(e, QStringLiteral("defineName"), [name](CellStore&, QStringList&, ordered_json& s) { s["definedNames"].erase(name); }, true);
        return true;
    }

    // ---- Go To Special
    if (c == QLatin1String("goToSpecial")) {
        const QString what = args.contains("select") ? textOf(arg("select")) : QStringLiteral("comments");
        static const QStringList kinds = {QStringLiteral("comments"), QStringLiteral("constants"), QStringLiteral("formulas"),
                                          QStringLiteral("blanks"), QStringLiteral("conditionalFormats"), QStringLiteral("dataValidation")};
        if (!kinds.contains(what))
            return fail(QStringLiteral("goToSpecial takes \"select\" (%1)").arg(kinds.join(QStringLiteral(", "))));
        CellRect area = sel;
        // A single-cell selection searches the sheet's used extent from row 1 and column 0; a
        // larger selection searches only itself.
        if (sel.isSingleCell()) {
            const Extent x = sheetExtent(cells, e.merges(), settings, 1, 1);
            area = {1, 0, x.rows, x.cols - 1};
        }
        std::vector<CellRect> ruleRanges;
        // Both conditionalFormats and dataValidation test cells against rule ranges; the other
        // kinds ignore the list read here.
        const char* listKey = what == QLatin1String("conditionalFormats") ? "conditionalFormats" : "validations";
        if (auto it = settings.find(listKey); it != settings.end() && it->is_array())
            for (const auto& rule : *it)
                if (auto r = parseRange(textOf(rule.value("range", ordered_json()))))
                    ruleRanges.push_back(*r);
        std::vector<CellAddress> found;
        for (int r = area.top; r <= area.bottom; ++r)
            for (int col = area.left; col <= area.right; ++col) {
                const CellRecord* rec = cells.find(r, col);
                const bool hasValue = rec && !emptyValueOf(rec->value);
                bool hit = false;
                // blanks means no value and no formula, and constants means a value without a
                // formula.
                if (what == QLatin1String("comments"))
                    hit = rec && rec->comment && !rec->comment->isEmpty();
                else if (what == QLatin1String("constants"))
                    hit = hasValue && !rec->hasFormula();
                else if (what == QLatin1String("formulas"))
                    hit = rec && rec->hasFormula();
                else if (what == QLatin1String("blanks"))
                    hit = !hasValue && !(rec && rec->hasFormula());
                else
                    hit = std::any_of(ruleRanges.begin(), ruleRanges.end(), [&](const CellRect& rr) { return rr.contains({r, col}); });
                if (hit)
                    found.push_back({r, col});
            }
        if (found.empty()) {
            e.showMessage(QStringLiteral("No cells were found."));
            result = e.message();
            return true;
        }
        // The selection becomes the bounding box of all found cells, which can include cells that
        // did not match; the message names up to 12 addresses and ends with an ellipsis beyond
        // that.
        CellRect box = CellRect::single(found.front());
        QStringList names;
        for (const CellAddress& a : found) {
            box = {std::min(box.top, a.row), std::min(box.left, a.col), std::max(box.bottom, a.row), std::max(box.right, a.col)};
            if (names.size() < 12)
                names.append(addressText(a));
        }
        e.select(box.topLeft(), box.bottomRight());
        e.showMessage(QStringLiteral("%1 %2 found: %3%4")
                          .arg(found.size())
                          .arg(found.size() == 1 ? QStringLiteral("cell") : QStringLiteral("cells"))
                          .arg(names.join(QStringLiteral(", ")))
                          .arg(found.size() > 12 ? QStringLiteral("…") : QString()));
        result = e.message();
        return true;
    }

    // ---- Hyperlinks
    if (c == QLatin1String("hyperlink")) {
        // The address is trimmed and cut to 500 characters. For a cell without a formula, the
        // shown text is text if given and otherwise the current value; when that is empty the
        // address itself becomes the value, and a changed text replaces the value. Formula cells
        // keep their value.
        const QString address = textOf(arg("address")).trimmed().left(500);
        if (address.isEmpty())
            return fail(QStringLiteral("hyperlink needs an \"address\""));
        const CellAddress at = e.activeCell();
        const CellRecord* old = cells.find(at);
        CellRecord rec = old ? *old : CellRecord{};
        if (!rec.hasFormula()) {
            const QString before = old ? valueText(old->value) : QString();
            const QString shown = args.contains("text") ? textOf(arg("text")).trimmed() : before.trimmed();
            if (shown.isEmpty())
                rec.value = address;
            else if (shown != before.trimmed())
                rec.value = shown;
        }
        rec.link = address;
        // The link colour is added only when the cell has no font colour, and underline is set in
        // every case.
        if (!rec.fontColor)
            rec.fontColor = QStringLiteral("0563C1");
        rec.underline = true;
        change(e, c, [at, rec](CellStore& cs, QStringList&, ordered_json&) { cs.set(at, rec); });
        return true;
    }
    if (c == QLatin1String("removeHyperlink")) {
        const CellAddress at = e.activeCell();
        const CellRecord* old = cells.find(at);
        if (!old || !old->link)
            return true;
        CellRecord rec = *old;
        rec.link.reset();
        // Colour and underline are removed only when the font colour still equals the link colour,
        // compared ignoring case; any other colour stays.
        if (rec.fontColor && rec.fontColor->compare(QLatin1String("0563C1"), Qt::CaseInsensitive) == 0) {
            rec.fontColor.reset();
            rec.underline = false;
        }
        change(e, QStringLiteral("clearHyperlinks"), [at, rec](CellStore& cs, QStringList&, ordered_json&) { cs.set(at, rec); });
        return true;
    }

    // ---- Conditional formats
    if (c == QLatin1String("conditionalFormat")) {
        ordered_json rule = ordered_json::object();
        rule["range"] = rangeText(sel).toStdString();
        rule["type"] = arg("type");
        rule["style"] = arg("style");
        // A value that reads as a finite number is stored as a number, otherwise as the text.
        for (const char* k : {"value", "value2"})
            if (args.contains(k) && (args[k].is_number() || args[k].is_string())) {
                const auto n = numberArg(args[k]);
                rule[k] = n && std::isfinite(*n) ? jsonNumber(*n) : args[k];
            }
        // The rule is checked by running settingsProblem on settings that hold only this rule, so
        // an unknown type or style fails before anything changes.
        ordered_json probe = ordered_json::object();
        probe["conditionalFormats"] = ordered_json::array({rule});
        if (settingsProblem(probe))
            return fail(QStringLiteral("conditionalFormat takes a known \"type\" and \"style\""));
        change(e, c, [rule](CellStore&, QStringList&, ordered_json& s) {
            if (!s.contains("conditionalFormats") || !s["conditionalFormats"].is_array())
                s["conditionalFormats"] = ordered_json::array();
            s["conditionalFormats"].push_back(rule);
            // Only the last 50 conditional format rules are kept.
            keepLast(s["conditionalFormats"], 50);
        }, true);
        return true;
    }
    if (c == QLatin1String("clearConditionalFormat")) {
        // scope sheet removes every rule; any other scope, including none, removes only the rules
        // touching the selection.
        const bool sheet = textOf(arg("scope")) == QLatin1String("sheet");
        change(e, c, [sel, sheet](CellStore&, QStringList&, ordered_json& s) {
            if (sheet)
                s.erase("conditionalFormats");
            else
                removeRulesTouching(s, "conditionalFormats", sel);
        }, true);
        return true;
    }

    // ---- Insert Function: starts a formula with the function in the active cell.
    if (c == QLatin1String("insertFunction")) {
        const FunctionInfo* f = findFunction(textOf(arg("name")).trimmed());
        if (!f)
            return fail(QStringLiteral("insertFunction takes the \"name\" of a catalogue function"));
        if (e.locked())
            return true;
        // An edit in progress is cancelled first; the operation is logged and the syntax shown
        // only when the new edit starts.
        if (e.isEditing())
            e.cancelEdit();
        if (!e.startEdit(QStringLiteral("=") + f->name + u'('))
            return true;
        e.logOperation(QStringLiteral("insertFunction"));
        e.showMessage(f->syntax + QStringLiteral(" — ") + f->description + QStringLiteral(" Type the arguments, then press Enter."));
        return true;
    }

    // ---- Charts
    return runChartCommand(e, c, args, error);
}

} // namespace lekhora::sheet
