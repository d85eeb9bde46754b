#pragma once

// Where the editor's caret and selection are: a text range between two positions, or a set of
// table cells, or the ranges Find In selected. Positions count UTF-16 characters of a block's text
// (a table cell's text inside a table).

#include <QString>

#include <algorithm>
#include <tuple>
#include <vector>

namespace lekhora::word {

struct TextPosition {
    int block = 0;
    int offset = 0;
    int row = -1;      // a table cell when row >= 0
    int column = -1;

    bool inCell() const { return row >= 0; }
    friend bool operator==(const TextPosition&, const TextPosition&) = default;
    friend bool operator<(const TextPosition& a, const TextPosition& b)
    {
        return std::tie(a.block, a.row, a.column, a.offset) < std::tie(b.block, b.row, b.column, b.offset);
    }
};

struct TextRange {
    TextPosition anchor;
    TextPosition focus;

    TextRange() = default;
    explicit TextRange(TextPosition caret) : anchor(caret), focus(caret) {}
    TextRange(TextPosition a, TextPosition f) : anchor(a), focus(f) {}
    bool collapsed() const { return anchor == focus; }
    TextPosition start() const { return std::min(anchor, focus); }
    TextPosition end() const { return std::max(anchor, focus); }
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

struct CellRef {
    int row = 0;
    int column = 0;
    friend bool operator==(const CellRef&, const CellRef&) = default;
};

// Selected cells of one table (a rectangle, a row, a column or the whole table).
struct CellSelection {
    int block = -1;
    std::vector<CellRef> cells;
    bool empty() const { return block < 0 || cells.empty(); }
};

struct Selection {
    TextRange range;
    CellSelection cells;                 // when not empty, formatting applies to every cell
    std::vector<TextRange> findRanges;   // when not empty, formatting applies to every range
};

} // namespace lekhora::word
