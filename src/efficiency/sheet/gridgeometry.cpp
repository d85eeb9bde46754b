/*
 * Converts stored column widths and row heights to pixels and back, works out hidden rows and
 * columns from the sheet settings, and builds GridGeometry's zoomed offsets. Rows can be hidden by
 * the explicit `hiddenRows` list or by values left unticked in the filter. rebuild must run before
 * any lookup: it fills the hidden flags and base sizes, then the cumulative offsets rowTop_ and
 * colLeft_. refreshRow later recomputes one automatic row and the row offsets below it. rowAt and
 * colAt binary-search those offsets.
 */
#include "efficiency/sheet/gridgeometry.h"

#include "efficiency/sheet/numberdisplay.h"
#include "efficiency/sheet/sheetjson.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace lekhora::sheet {

using nlohmann::ordered_json;

// Characters to pixels, for example 8.43 gives round(59.01 + 5) = 64. The negated test also sends
// NaN to 0.
int columnWidthPixels(double w)
{
    if (!(w > 0))
        return 0;
    return int(std::lround(w * 7 + 5));
}

// Points to pixels, for example 15 pt gives 20 px. NaN and non-positive heights give 0.
int rowHeightPixels(double h)
{
    if (!(h > 0))
        return 0;
    return int(std::lround(h * 4 / 3));
}

// The inverse of columnWidthPixels: 64 px gives 59 / 7 = 8.428…, stored as 8.43. Anything under 5
// px gives 0, and the result is capped at 255.
double columnWidthFromPixels(int pixels)
{
    const double w = std::max(0.0, (pixels - 5) / 7.0);
    return std::min(255.0, std::round(w * 100) / 100);
}

// For example 20 px gives 15.00. The result is capped at 409.
double rowHeightFromPixels(int pixels)
{
    const double h = std::max(0.0, pixels * 3 / 4.0);
    return std::min(409.0, std::round(h * 100) / 100);
}

// Scans every column of the row, but only cells with a nonzero rotate value and non-empty shown
// text count. Rotate 255 takes 16 px per character, up to 160. Any other value is treated as
// degrees and gives 8 + |sin| × 7 × length, capped at 120; 90 with 5 characters gives 43. The
// result never falls below the default height.
int automaticRowHeight(const CellStore& cells, int row)
{
    int best = kDefaultRowHeight;
    for (int c = 0; c < kMaxCols; ++c) {
        const CellRecord* r = cells.find(row, c);
        if (!r || !r->rotate || *r->rotate == 0)
            continue;
        const qsizetype len = displayText(*r).size();
        if (len == 0)
            continue;
        int h = 0;
        if (*r->rotate == 255)
            h = int(std::min<qsizetype>(16 * len, 160));
        else
            h = int(std::lround(std::min(120.0, 8 + std::abs(std::sin(*r->rotate * M_PI / 180)) * 7 * double(len))));
        best = std::max(best, h);
    }
    return best;
}

// Returns kMaxRows flags, with row r at index r − 1. The explicit list is applied first, then the
// filter. The filter step only sets flags, so the result is the union of both sources.
std::vector<bool> hiddenRowFlags(const CellStore& cells, const ordered_json& settings)
{
    std::vector<bool> hidden(kMaxRows, false);
    if (!settings.is_object())
        return hidden;
    if (auto it = settings.find("hiddenRows"); it != settings.end() && it->is_array())
        for (const auto& v : *it)
            if (v.is_number()) {
                // Row numbers are 1-based and truncated, so 3.9 hides row 3. Out-of-range entries
                // are ignored.
                const int r = int(v.get<double>());
                if (r >= 1 && r <= kMaxRows)
                    hidden[size_t(r - 1)] = true;
            }
    // Filtering needs both a `filter` range and a `filterHidden` object that maps column names to
    // lists of unticked texts. Without either, only the explicit list counts.
    const auto filter = settings.find("filter");
    const auto unticked = settings.find("filterHidden");
    if (filter == settings.end() || unticked == settings.end() || !unticked->is_object())
        return hidden;
    const auto range = parseTwoAddressRange(textOf(*filter));
    if (!range)
        return hidden;
    for (auto it = unticked->begin(); it != unticked->end(); ++it) {
        const int col = columnIndex(QString::fromStdString(it.key()));
        if (col < range->left || col > range->right || !it.value().is_array())
            continue;
        QSet<QString> texts;
        for (const auto& t : it.value())
            texts.insert(textOf(t));
        // The range's top row is the header, so matching starts one row below it and never goes
        // past kMaxRows.
        for (int r = range->top + 1; r <= std::min(range->bottom, kMaxRows); ++r) {
            const CellRecord* rec = cells.find(r, col);
            // The filter list shows every value with the ₹ symbol, so rows are matched the same way.
            const QString shown = rec ? displayText(rec->value, rec->effectiveNumberFormat(), rec->decimals, QStringLiteral("₹")) : QString();
            if (texts.contains(shown))
                hidden[size_t(r - 1)] = true;
        }
    }
    return hidden;
}

// Column entries are 0-based indexes, unlike the 1-based row numbers in `hiddenRows`.
std::vector<bool> hiddenColumnFlags(const ordered_json& settings)
{
    std::vector<bool> hidden(kMaxCols, false);
    if (!settings.is_object())
        return hidden;
    if (auto it = settings.find("hiddenCols"); it != settings.end() && it->is_array())
        for (const auto& v : *it)
            if (v.is_number()) {
                const int c = int(v.get<double>());
                if (c >= 0 && c < kMaxCols)
                    hidden[size_t(c)] = true;
            }
    return hidden;
}

// For example, 100 extent rows with row 5 active gives max(50, 125, 15) = 125.
int lastShownRow(int extentRows, int activeRow)
{
    return std::min(kMaxRows, std::max({50, extentRows + 25, activeRow + 10}));
}

namespace {

// Reads settings[key][name]. A missing map, a missing entry or a non-number all give nullopt, and
// the caller then falls back to its own size.
std::optional<double> storedSize(const ordered_json& settings, const char* key, const std::string& name)
{
    if (!settings.is_object())
        return std::nullopt;
    const auto map = settings.find(key);
    if (map == settings.end() || !map->is_object())
        return std::nullopt;
    const auto it = map->find(name);
    if (it == map->end() || !it->is_number())
        return std::nullopt;
    return it->get<double>();
}

} // namespace

// Zoom is clamped to 10–400 % and the row count to 1–kMaxRows. For columns, hidden wins over a
// stored width, which wins over the default. Each size is scaled on its own before it is summed:
// 72 px at 150 % adds 108 to colLeft_.
void GridGeometry::rebuild(const CellStore& cells, const ordered_json& settings, int rowCount, int zoomPercent)
{
    zoom_ = std::clamp(zoomPercent, 10, 400);
    rowCount = std::clamp(rowCount, 1, kMaxRows);
    hiddenRows_ = hiddenRowFlags(cells, settings);
    // hiddenRowFlags always returns kMaxRows entries, so the flags are cut to the rows this
    // geometry covers.
    hiddenRows_.resize(size_t(rowCount));
    hiddenCols_ = hiddenColumnFlags(settings);
    baseColWidth_.assign(kMaxCols, kDefaultColumnWidth);
    colLeft_.assign(kMaxCols + 1, 0);
    for (int c = 0; c < kMaxCols; ++c) {
        if (hiddenCols_[size_t(c)])
            baseColWidth_[size_t(c)] = 0;
        else if (auto w = storedSize(settings, "colWidths", columnLetters(c).toStdString()))
            baseColWidth_[size_t(c)] = columnWidthPixels(*w);
        colLeft_[size_t(c + 1)] = colLeft_[size_t(c)] + scaled(baseColWidth_[size_t(c)]);
    }
    baseRowHeight_.assign(size_t(rowCount), kDefaultRowHeight);
    autoHeight_.assign(size_t(rowCount), false);
    // For rows, hidden gives 0 and a stored height wins over the computed one. Only computed rows
    // are marked automatic, and only those can refreshRow change later.
    for (int r = 1; r <= rowCount; ++r) {
        int& h = baseRowHeight_[size_t(r - 1)];
        if (hiddenRows_[size_t(r - 1)]) {
            h = 0;
        } else if (auto stored = storedSize(settings, "rowHeights", std::to_string(r))) {
            h = rowHeightPixels(*stored);
        } else {
            h = automaticRowHeight(cells, r);
            autoHeight_[size_t(r - 1)] = true;
        }
    }
    // rowTop_ needs rowCount + 1 entries before the prefix pass, because rowCount() is derived
    // from its size and bounds that loop.
    rowTop_.assign(size_t(rowCount + 1), 0);
    rebuildRowPrefix(1);
}

// Out-of-range rows and rows with a hidden or stored height are left alone. If the height has not
// changed, the offsets are not touched either.
void GridGeometry::refreshRow(const CellStore& cells, const ordered_json& settings, int row)
{
    if (row < 1 || row > rowCount() || !autoHeight_[size_t(row - 1)])
        return;
    (void)settings;
    const int h = automaticRowHeight(cells, row);
    if (h == baseRowHeight_[size_t(row - 1)])
        return;
    baseRowHeight_[size_t(row - 1)] = h;
    rebuildRowPrefix(row);
}

// rowTop_[r] = rowTop_[r − 1] + the scaled height of row r. The entries up to fromRow − 1 must
// already be correct, since only later tops are rewritten.
void GridGeometry::rebuildRowPrefix(int fromRow)
{
    for (int r = fromRow; r <= rowCount(); ++r)
        rowTop_[size_t(r)] = rowTop_[size_t(r - 1)] + scaled(baseRowHeight_[size_t(r - 1)]);
}

// With tops {0, 20, 40}, y = 25 finds index 2, which is row 2. Points above or below the sheet
// clamp to the first or last row. The skip over zero-height rows stops at the last row, even if
// that row is hidden.
int GridGeometry::rowAt(int y) const
{
    const auto it = std::upper_bound(rowTop_.begin(), rowTop_.end(), y);
    int row = int(it - rowTop_.begin());   // first top greater than y → that index is row+1's top
    row = std::clamp(row, 1, rowCount());
    while (row < rowCount() && rowHeight(row) == 0)
        ++row;
    return row;
}

int GridGeometry::colAt(int x) const
{
    const auto it = std::upper_bound(colLeft_.begin(), colLeft_.end(), x);
    // Columns are 0-based, so the index is one less than for rows: with lefts {0, 72, 144}, x =
    // 100 gives 2 − 1 = column 1.
    int col = int(it - colLeft_.begin()) - 1;
    col = std::clamp(col, 0, kMaxCols - 1);
    while (col < kMaxCols - 1 && colWidth(col) == 0)
        ++col;
    return col;
}

} // namespace lekhora::sheet
