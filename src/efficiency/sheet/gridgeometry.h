#pragma once

#include "efficiency/sheet/cellstore.h"

#include <QStringList>

#include <nlohmann/json.hpp>

#include <vector>

namespace lekhora::sheet {

// Column width and row height rules of the grid, in pixels at 100 % zoom.
inline constexpr int kDefaultColumnWidth = 72;
inline constexpr int kDefaultRowHeight = 20;
inline constexpr int kRowHeadingWidth = 40;
inline constexpr int kColumnHeadingHeight = 20;

// A stored width in characters → pixels: round(w × 7 + 5), 0 for w ≤ 0.
int columnWidthPixels(double characters);
// A stored height in points → pixels: round(h × 4 ÷ 3).
int rowHeightPixels(double points);
// Dragged sizes back to stored ones, rounded to two decimals and clamped to their limits.
double columnWidthFromPixels(int pixels);   // 0–255
double rowHeightFromPixels(int pixels);     // 0–409

// A row's automatic height: 20 pixels, or more for rows holding rotated text.
int automaticRowHeight(const CellStore& cells, int row);

// The rows hidden by the sheet's `hiddenRows` or by its filter (rows 1–500).
std::vector<bool> hiddenRowFlags(const CellStore& cells, const nlohmann::ordered_json& settings);
std::vector<bool> hiddenColumnFlags(const nlohmann::ordered_json& settings);

// The last row the grid shows: min(500, max(50, extent rows + 25, active row + 10)).
int lastShownRow(int extentRows, int activeRow);

// Positions of rows and columns as prefix sums of their sizes (zoom applied), so finding the cell
// under a point or the pixel of a row is a binary search or a look-up.
class GridGeometry {
public:
    GridGeometry() = default;
    // Sizes for rows 1…rowCount and all 26 columns at the given zoom (percent).
    void rebuild(const CellStore& cells, const nlohmann::ordered_json& settings, int rowCount, int zoomPercent);
    // Updates one row's automatic height (after an edit) without rebuilding the rest.
    void refreshRow(const CellStore& cells, const nlohmann::ordered_json& settings, int row);

    int rowCount() const { return int(rowTop_.size()) - 1; }
    int colCount() const { return kMaxCols; }
    // Top of row r (1-based); rowTop(rowCount()+1) is the total height.
    int rowTop(int row) const { return rowTop_[size_t(row - 1)]; }
    int rowHeight(int row) const { return rowTop_[size_t(row)] - rowTop_[size_t(row - 1)]; }
    int colLeft(int col) const { return colLeft_[size_t(col)]; }
    int colWidth(int col) const { return colLeft_[size_t(col + 1)] - colLeft_[size_t(col)]; }
    int totalHeight() const { return rowTop_.back(); }
    int totalWidth() const { return colLeft_.back(); }
    // The row / column under a sheet pixel (clamped to the sheet; a hidden size-0 line is skipped).
    int rowAt(int y) const;
    int colAt(int x) const;
    // Unzoomed heights, as the layout report gives them.
    int baseRowHeight(int row) const { return baseRowHeight_[size_t(row - 1)]; }
    int baseColWidth(int col) const { return baseColWidth_[size_t(col)]; }
    bool rowHidden(int row) const { return hiddenRows_[size_t(row - 1)]; }
    bool colHidden(int col) const { return hiddenCols_[size_t(col)]; }
    bool automaticHeight(int row) const { return autoHeight_[size_t(row - 1)]; }
    int zoom() const { return zoom_; }

private:
    void rebuildRowPrefix(int fromRow);
    int scaled(int px) const { return int(std::lround(px * zoom_ / 100.0)); }

    int zoom_ = 100;
    std::vector<int> baseRowHeight_, baseColWidth_;
    std::vector<bool> hiddenRows_, hiddenCols_, autoHeight_;
    std::vector<int> rowTop_{0}, colLeft_{0};
};

} // namespace lekhora::sheet
