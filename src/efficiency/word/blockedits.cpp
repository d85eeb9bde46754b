/*
 * Implements the block-editor edits as pure functions: each copies the StructuredDocument, changes
 * the copy and returns it, or returns the input itself when an index is out of range. Most
 * block-level edits go through replaceBlock, which hands one block to a callback and stores what
 * it returns in the copy. Run edits address a run by block index and run index, both checked by
 * runInRange. Table edits read and rewrite the `rows` and `cellFormats` attribute arrays, and each
 * rebuilds the grid it changes as a rectangle through cellGrid. Attribute, run and page-layout
 * merges share mergeInto, a shallow overwrite of members by name.
 */
#include "efficiency/word/blockedits.h"

#include <algorithm>

namespace lekhora::word {

namespace {

// Valid block indexes run from 0 to size − 1; negatives are rejected here before callers cast to
// size_t.
bool inRange(const StructuredDocument& d, int index) { return index >= 0 && index < int(d.blocks.size()); }

// The block is checked first, so the runs vector is only read for a block that exists.
bool runInRange(const StructuredDocument& d, int block, int run)
{
    return inRange(d, block) && run >= 0 && run < int(d.blocks[size_t(block)].runs.size());
}

// Shallow merge: each top-level member of `members` replaces the one in `target`, and nested
// objects are replaced whole, not merged. A non-object target is reset to {} first, even when
// `members` is not an object and adds nothing.
void mergeInto(Json& target, const Json& members)
{
    if (!target.is_object())
        target = Json::object();
    if (members.is_object())
        for (auto it = members.begin(); it != members.end(); ++it)
            target[it.key()] = it.value();
}

// The table's rows and cell formats as arrays of arrays, padded to a rectangle.
Json cellGrid(const Json& attrs, const char* key, const Json& filler, size_t rows, size_t columns)
{
    // A missing or non-array grid reads as empty, so every cell takes the filler.
    const Json source = attrs.is_object() && attrs.contains(key) && attrs[key].is_array() ? attrs[key] : Json::array();
    Json grid = Json::array();
    for (size_t r = 0; r < rows; ++r) {
        Json row = Json::array();
        for (size_t c = 0; c < columns; ++c) {
            // A cell is copied only when its row exists, is an array and is long enough; e.g.
            // source [["a"],["b","c"]] read as 2×2 with filler "" gives [["a",""],["b","c"]].
            const bool present = r < source.size() && source[r].is_array() && c < source[r].size();
            row.push_back(present ? source[r][c] : filler);
        }
        grid.push_back(std::move(row));
    }
    return grid;
}

// The width is the longest array row, so a ragged table counts as wide as its widest row;
// non-array rows add nothing.
size_t tableColumns(const Json& attrs)
{
    size_t columns = 0;
    if (attrs.is_object() && attrs.contains("rows") && attrs["rows"].is_array())
        for (const Json& row : attrs["rows"])
            if (row.is_array())
                columns = std::max(columns, row.size());
    return columns;
}

// Counts every entry of `rows`, arrays or not; cellGrid later turns a non-array row into a row of
// filler.
size_t tableRows(const Json& attrs)
{
    return attrs.is_object() && attrs.contains("rows") && attrs["rows"].is_array() ? attrs["rows"].size() : 0;
}

} // namespace

Block newBlock(const QString& type, qint64 nowMs, int counter)
{
    Block b;
    // The id joins the clock and the caller's counter, so two blocks made in the same millisecond
    // differ only when the counter differs.
    b.id = QStringLiteral("block-%1-%2").arg(nowMs).arg(counter);
    b.type = type;
    b.alignment = QStringLiteral("left");
    b.runs.push_back(Run{});
    // Tables return early with only the 2×2 `rows` and `cellFormats`; none of the paragraph
    // attributes below are set on them.
    if (type == QLatin1String("table")) {
        b.attrs["rows"] = Json::array({Json::array({"", ""}), Json::array({"", ""})});
        b.attrs["cellFormats"] =
            Json::array({Json::array({Json::object(), Json::object()}), Json::array({Json::object(), Json::object()})});
        return b;
    }
    b.attrs["marginLeft"] = "0in";
    b.attrs["marginRight"] = "0in";
    b.attrs["marginTop"] = "0pt";
    b.attrs["marginBottom"] = "0pt";
    b.attrs["lineHeight"] = "1";
    // Only a list item may carry a list style; on any other type the key would make the block invalid.
    if (type == QLatin1String("list-item"))
        b.attrs["listStyle"] = "bullet";
    b.attrs["border"] = nullptr;
    b.attrs["backgroundColor"] = nullptr;
    return b;
}

// The callback receives the original block and runs only for a valid index; whatever it returns
// replaces that block in the copy.
StructuredDocument replaceBlock(const StructuredDocument& d, int index, const std::function<Block(const Block&)>& change)
{
    if (!inRange(d, index))
        return d;
    StructuredDocument out = d;
    out.blocks[size_t(index)] = change(d.blocks[size_t(index)]);
    return out;
}

StructuredDocument insertBlock(const StructuredDocument& d, const Block& block, int position)
{
    StructuredDocument out = d;
    // A position below 0 or past the end appends, and a position equal to the size appends too;
    // with 3 blocks, -1, 3 and 7 all insert at index 3.
    const int at = position < 0 || position > int(out.blocks.size()) ? int(out.blocks.size()) : position;
    out.blocks.insert(out.blocks.begin() + at, block);
    return out;
}

StructuredDocument deleteBlock(const StructuredDocument& d, int index)
{
    if (!inRange(d, index))
        return d;
    StructuredDocument out = d;
    out.blocks.erase(out.blocks.begin() + index);
    return out;
}

StructuredDocument moveBlock(const StructuredDocument& d, int index, int direction)
{
    // Any negative direction means up, anything else, zero included, means down; index 0 with
    // direction -1 gives other = -1, which fails inRange and leaves the document unchanged.
    const int other = index + (direction < 0 ? -1 : 1);
    if (!inRange(d, index) || !inRange(d, other))
        return d;
    StructuredDocument out = d;
    std::swap(out.blocks[size_t(index)], out.blocks[size_t(other)]);
    return out;
}

StructuredDocument setBlockType(const StructuredDocument& d, int index, const QString& type)
{
    // Only the type changes; attributes set for the old type, such as `listStyle`, stay on the
    // block.
    return replaceBlock(d, index, [&](Block b) {
        b.type = type;
        return b;
    });
}

StructuredDocument setBlockAlignment(const StructuredDocument& d, int index, const QString& alignment)
{
    return replaceBlock(d, index, [&](Block b) {
        b.alignment = alignment;
        return b;
    });
}

StructuredDocument mergeBlockAttrs(const StructuredDocument& d, int index, const Json& attrs)
{
    return replaceBlock(d, index, [&](Block b) {
        mergeInto(b.attrs, attrs);
        return b;
    });
}

// The layout goes through its JSON form so members merge by name, then is read back with
// pageLayoutFromJson, which decides what of the merged object the document keeps.
StructuredDocument mergePageLayout(const StructuredDocument& d, const Json& members)
{
    StructuredDocument out = d;
    Json layout = pageLayoutToJson(d.pageLayout);
    mergeInto(layout, members);
    out.pageLayout = pageLayoutFromJson(layout);
    return out;
}

StructuredDocument appendRun(const StructuredDocument& d, int block)
{
    // The new run is a default Run with only its text set; it copies nothing from the runs before
    // it.
    return replaceBlock(d, block, [](Block b) {
        Run r;
        r.text = QStringLiteral("New text");
        b.runs.push_back(r);
        return b;
    });
}

StructuredDocument setRunText(const StructuredDocument& d, int block, int run, const QString& text)
{
    if (!runInRange(d, block, run))
        return d;
    StructuredDocument out = d;
    out.blocks[size_t(block)].runs[size_t(run)].text = text;
    return out;
}

StructuredDocument mergeRun(const StructuredDocument& d, int block, int run, const Json& members)
{
    if (!runInRange(d, block, run))
        return d;
    StructuredDocument out = d;
    Run& r = out.blocks[size_t(block)].runs[size_t(run)];
    // As with the page layout, the run is merged in its runToJson form, so members can name any of
    // its JSON fields, and is rebuilt by runFromJson.
    Json json = runToJson(r);
    mergeInto(json, members);
    r = runFromJson(json);
    return out;
}

StructuredDocument deleteRun(const StructuredDocument& d, int block, int run)
{
    if (!runInRange(d, block, run))
        return d;
    StructuredDocument out = d;
    std::vector<Run>& runs = out.blocks[size_t(block)].runs;
    // The last remaining run is reset to a default Run instead of being erased, so a block keeps
    // at least one run.
    if (runs.size() == 1)
        runs[0] = Run{};
    else
        runs.erase(runs.begin() + run);
    return out;
}

StructuredDocument splitRun(const StructuredDocument& d, int block, int run, int at)
{
    if (!runInRange(d, block, run))
        return d;
    const Run& source = d.blocks[size_t(block)].runs[size_t(run)];
    // Positions 0 and the text length would leave an empty half, so only 1 to size − 1 split,
    // counted in UTF-16 units; e.g. "Hello" at 2 gives "He" and "llo".
    if (at <= 0 || at >= source.text.size())
        return d;
    StructuredDocument out = d;
    std::vector<Run>& runs = out.blocks[size_t(block)].runs;
    // The second half starts as a copy of the whole source run so it keeps every formatting field;
    // source refers into the input document, so trimming the copy's run first does not change it.
    Run second = source;
    second.text = source.text.mid(at);
    runs[size_t(run)].text = source.text.left(at);
    runs.insert(runs.begin() + run + 1, second);
    return out;
}

StructuredDocument resizeTable(const StructuredDocument& d, int block, int rows, int columns)
{
    // Sizes below 1 are refused. Both grids are rebuilt to the new size: 3×3 to 2×2 drops the last
    // row and column, 3×3 to 3×4 keeps every cell and pads with "" texts and {} formats.
    if (!inRange(d, block) || rows < 1 || columns < 1)
        return d;
    return replaceBlock(d, block, [&](Block b) {
        const Json texts = cellGrid(b.attrs, "rows", "", size_t(rows), size_t(columns));
        const Json formats = cellGrid(b.attrs, "cellFormats", Json::object(), size_t(rows), size_t(columns));
        b.attrs["rows"] = texts;
        b.attrs["cellFormats"] = formats;
        return b;
    });
}

StructuredDocument setCellText(const StructuredDocument& d, int block, int row, int column, const QString& text)
{
    if (!inRange(d, block))
        return d;
    const Json& attrs = d.blocks[size_t(block)].attrs;
    // The cell must lie inside the row count and the widest row; a shorter row is padded by
    // cellGrid, so with rows [["a"],["b","c"]], setting (0,1) to "x" gives row 0 ["a","x"].
    if (row < 0 || column < 0 || size_t(row) >= tableRows(attrs) || size_t(column) >= tableColumns(attrs))
        return d;
    return replaceBlock(d, block, [&](Block b) {
        Json texts = cellGrid(b.attrs, "rows", "", tableRows(b.attrs), tableColumns(b.attrs));
        texts[size_t(row)][size_t(column)] = text.toStdString();
        b.attrs["rows"] = texts;
        return b;
    });
}

StructuredDocument mergeCellFormat(const StructuredDocument& d, int block, int row, int column, const Json& members)
{
    if (!inRange(d, block))
        return d;
    const Json& attrs = d.blocks[size_t(block)].attrs;
    if (row < 0 || column < 0 || size_t(row) >= tableRows(attrs) || size_t(column) >= tableColumns(attrs))
        return d;
    return replaceBlock(d, block, [&](Block b) {
        // Formats are rebuilt to the size of `rows`, not their own, so a formats grid of another
        // shape is cut or padded with {} before the merge.
        Json formats = cellGrid(b.attrs, "cellFormats", Json::object(), tableRows(b.attrs), tableColumns(b.attrs));
        Json& cell = formats[size_t(row)][size_t(column)];
        if (!cell.is_object())
            cell = Json::object();
        mergeInto(cell, members);
        b.attrs["cellFormats"] = formats;
        return b;
    });
}

} // namespace lekhora::word
