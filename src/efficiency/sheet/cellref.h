#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace lekhora::sheet {

// The sheet is 500 rows (1-based) by 26 columns (0-based, A to Z).
inline constexpr int kMaxRows = 500;
inline constexpr int kMaxCols = 26;

// A cell position. Formula references may point past the sheet (up to ZZ999); such cells read as
// empty, so the type allows them and `inSheet` tells.
struct CellAddress {
    int row = 1;   // 1-based
    int col = 0;   // 0-based
    bool inSheet() const { return row >= 1 && row <= kMaxRows && col >= 0 && col < kMaxCols; }
    bool operator==(const CellAddress&) const = default;
};

// A rectangle: first row, first column, last row, last column (inclusive, normalised).
struct CellRect {
    int top = 1;
    int left = 0;
    int bottom = 1;
    int right = 0;
    static CellRect fromCorners(CellAddress a, CellAddress b);
    static CellRect single(CellAddress a) { return {a.row, a.col, a.row, a.col}; }
    int rowCount() const { return bottom - top + 1; }
    int colCount() const { return right - left + 1; }
    long long cellCount() const { return static_cast<long long>(rowCount()) * colCount(); }
    bool contains(CellAddress a) const
    {
        return a.row >= top && a.row <= bottom && a.col >= left && a.col <= right;
    }
    bool intersects(const CellRect& o) const
    {
        return top <= o.bottom && o.top <= bottom && left <= o.right && o.left <= right;
    }
    bool isSingleCell() const { return top == bottom && left == right; }
    CellAddress topLeft() const { return {top, left}; }
    CellAddress bottomRight() const { return {bottom, right}; }
    // The part inside the sheet; nullopt when nothing of it is.
    std::optional<CellRect> clippedToSheet() const;
    bool operator==(const CellRect&) const = default;
};

// Column letters: A = 0 … Z = 25, AA = 26 …; empty text for a negative index.
QString columnLetters(int col);
// -1 unless the text is one or two letters (either case).
int columnIndex(QStringView letters);

// "B7" style text, upper case, no `$`.
QString addressText(CellAddress a);
// Reads one or two letters and one to three digits, either case, `$` signs ignored. The row must
// be at least 1; nothing checks the sheet's bounds (see CellAddress::inSheet).
std::optional<CellAddress> parseAddress(QStringView text);

// Reads "A1" or "A1:B2" (corners in any order, `$` ignored, either case).
std::optional<CellRect> parseRange(QStringView text);
// Reads only the two-address form "A1:B2".
std::optional<CellRect> parseTwoAddressRange(QStringView text);
// Normalised range text: "A1:B2", or the single address for a one-cell rectangle.
QString rangeText(const CellRect& r);
// The stored form of a typed range text: B2:A1 → A1:B2, B2:B2 → B2; nullopt when unreadable.
std::optional<QString> normaliseRangeText(QStringView text);

// Packs an in-sheet address into 0 … 12,999 (row-major).
inline int gridIndex(CellAddress a) { return (a.row - 1) * kMaxCols + a.col; }
inline CellAddress gridAddress(int index) { return {index / kMaxCols + 1, index % kMaxCols}; }

} // namespace lekhora::sheet
