/*
 * Works out sheet geometry and applies structural edits to a CellStore and its list of
 * merged-range texts: the used extent, the block of data around a cell, inserting or deleting a
 * row or column, and merging or unmerging. Merged ranges stay as text and are parsed on every
 * call, so an entry that does not parse is ignored when measuring and expanding, and dropped when
 * shifting. Rows are 1-based (1…kMaxRows) and columns 0-based (0…kMaxCols-1), which is why row
 * numbers count directly while columns add one.
 */
#include "efficiency/sheet/sheetoperations.h"

#include "efficiency/sheet/sheetjson.h"

#include <algorithm>
#include <vector>

namespace lekhora::sheet {

Extent sheetExtent(const CellStore& cells, const QStringList& merges, const nlohmann::ordered_json& settings,
                   int baseRows, int baseCols)
{
    // Empty records are skipped. A filled cell at C7 (row 7, column 2) with a 1×1 base gives 7
    // rows and 3 columns.
    int rows = baseRows, cols = baseCols;
    cells.forEach([&](CellAddress a, const CellRecord& r) {
        if (r.isEmpty())
            return;
        rows = std::max(rows, a.row);
        cols = std::max(cols, a.col + 1);
    });
    auto grow = [&](const CellRect& r) {
        rows = std::max(rows, r.bottom);
        cols = std::max(cols, r.right + 1);
    };
    for (const QString& m : merges)
        if (auto r = parseRange(m))
            grow(*r);
    if (settings.is_object())
        if (auto it = settings.find("printArea"); it != settings.end() && it->is_string())
            if (auto r = parseRange(textOf(*it)))
                grow(*r);
    // The clamp keeps at least one row and one column even when the base is zero.
    return {std::clamp(rows, 1, kMaxRows), std::clamp(cols, 1, kMaxCols)};
}

CellRect currentRegion(const CellStore& cells, CellAddress start)
{
    // The start cell need not hold anything; only cells with a value or a formula pull the region
    // outward, not cells that are only formatted.
    CellRect r = CellRect::single(start);
    auto filled = [&](int row, int col) {
        if (row < 1 || row > kMaxRows || col < 0 || col >= kMaxCols)
            return false;
        const CellRecord* c = cells.find(row, col);
        return c && (!c->value.isNull() || c->formula);
    };
    auto rowHas = [&](int row) {
        // The scan runs one column past each side, so a cell touching only a corner still counts.
        // Region A1:B2 with a value at C3: row 3 is scanned over columns 0–2 and finds C3, so the
        // bottom becomes 3, and the next column scan then widens the right edge to C.
        for (int col = std::max(0, r.left - 1); col <= std::min(kMaxCols - 1, r.right + 1); ++col)
            if (filled(row, col))
                return true;
        return false;
    };
    auto colHas = [&](int col) {
        for (int row = std::max(1, r.top - 1); row <= std::min(kMaxRows, r.bottom + 1); ++row)
            if (filled(row, col))
                return true;
        return false;
    };
    // Passes repeat until a whole pass grows no side, because each growth can bring new neighbours
    // into reach.
    bool grew = true;
    while (grew) {
        grew = false;
        if (r.top > 1 && rowHas(r.top - 1)) {
            --r.top;
            grew = true;
        }
        if (r.bottom < kMaxRows && rowHas(r.bottom + 1)) {
            ++r.bottom;
            grew = true;
        }
        if (r.left > 0 && colHas(r.left - 1)) {
            --r.left;
            grew = true;
        }
        if (r.right < kMaxCols - 1 && colHas(r.right + 1)) {
            ++r.right;
            grew = true;
        }
    }
    return r;
}

namespace {

// Moves cells along one axis; `alongRows` picks rows (else columns).
void shiftCells(CellStore& cells, int at, int delta, bool alongRows)
{
    struct Moved {
        CellAddress a;
        CellRecord r;
    };
    // Every cell is copied out first and a new store is built, so a moved cell can never overwrite
    // one that has not moved yet.
    std::vector<Moved> all;
    cells.forEach([&](CellAddress a, const CellRecord& r) { all.push_back({a, r}); });
    CellStore out;
    for (Moved& m : all) {
        int& pos = alongRows ? m.a.row : m.a.col;
        // On a delete, cells on the deleted line are dropped. Cells at or after `at` shift:
        // inserting a row at 3 moves row 3 to 4, and deleting row 3 moves row 5 to 4. Cells pushed
        // past the sheet's edge are dropped.
        if (delta < 0 && pos == at)
            continue;
        if (pos >= at)
            pos += delta;
        if (m.a.inSheet())
            out.set(m.a, std::move(m.r));
    }
    cells = std::move(out);
}

void shiftMerges(QStringList& merges, int at, int delta, bool alongRows)
{
    QStringList out;
    for (const QString& m : merges) {
        auto parsed = parseTwoAddressRange(m);
        if (!parsed)
            continue;
        CellRect r = *parsed;
        int& first = alongRows ? r.top : r.left;
        int& last = alongRows ? r.bottom : r.right;
        const int limit = alongRows ? kMaxRows : kMaxCols - 1;
        const int lowest = alongRows ? 1 : 0;
        // A merge lying only on the deleted line disappears. Otherwise an insert at the merge's
        // first line moves the whole merge, while an insert or delete inside it stretches or
        // shrinks it. Inserting at row 3 turns B2:B5 into B2:B6, and deleting row 2 turns it into
        // B2:B4.
        if (delta < 0 && first == at && last == at)
            continue;
        if (first > at || (delta > 0 && first == at))
            first += delta;
        if (last >= at)
            last += delta;
        last = std::min(last, limit);
        if (last < first)
            last = first;
        // A merge pushed wholly past the last line is dropped.
        if (first < lowest || first > limit)
            continue;
        // A merge shrunk to one cell is no longer a merge: deleting row 4 from A3:A4 leaves A3:A3,
        // which is removed.
        if (r.isSingleCell())
            continue;
        out.append(rangeText(r));
    }
    merges = out;
}

} // namespace

void shiftRows(CellStore& cells, QStringList& merges, int row, int delta)
{
    shiftCells(cells, row, delta, true);
    shiftMerges(merges, row, delta, true);
}

void shiftColumns(CellStore& cells, QStringList& merges, int col, int delta)
{
    shiftCells(cells, col, delta, false);
    shiftMerges(merges, col, delta, false);
}

CellRect expandOverMerges(const QStringList& merges, CellRect r)
{
    std::vector<CellRect> rects;
    for (const QString& m : merges)
        if (auto p = parseRange(m))
            rects.push_back(*p);
    // Passes repeat because widening over one merge can make the rectangle touch another. B2, with
    // merges C2:C4 and B2:C2, grows to B2:C2 and then to B2:C4, whichever order the merges are in.
    bool changed = true;
    while (changed) {
        changed = false;
        for (const CellRect& m : rects) {
            if (!r.intersects(m))
                continue;
            const CellRect u{std::min(r.top, m.top), std::min(r.left, m.left), std::max(r.bottom, m.bottom),
                             std::max(r.right, m.right)};
            if (!(u == r)) {
                r = u;
                changed = true;
            }
        }
    }
    return r;
}

void unmergeCells(QStringList& merges, const CellRect& sel)
{
    // Every merge that overlaps the selection is removed, not only merges lying inside it. Entries
    // that do not parse are kept.
    QStringList kept;
    for (const QString& m : merges) {
        auto r = parseRange(m);
        if (r && r->intersects(sel))
            continue;
        kept.append(m);
    }
    merges = kept;
}

MergeResult mergeCells(CellStore& cells, QStringList& merges, const CellRect& sel, bool across, bool center)
{
    MergeResult result;
    if (sel.isSingleCell())
        return result;
    std::vector<CellRect> ranges;
    // When `across` is set, each selected row becomes its own range.
    if (across)
        for (int row = sel.top; row <= sel.bottom; ++row)
            ranges.push_back({row, sel.left, row, sel.right});
    else
        ranges.push_back(sel);
    for (const CellRect& r : ranges) {
        if (r.isSingleCell())
            continue;
        for (int row = r.top; row <= r.bottom; ++row)
            for (int col = r.left; col <= r.right; ++col) {
                // The top-left cell of each range keeps its content. Every other covered cell
                // loses its value and formula, but its formatting stays.
                if (row == r.top && col == r.left)
                    continue;
                const CellRecord* c = cells.find(row, col);
                if (c && (!c->value.isNull() || c->formula)) {
                    result.valuesDiscarded = true;
                    CellRecord* e = cells.edit({row, col});
                    e->value = CellValue();
                    e->formula.reset();
                }
            }
    }
    // Overlapping merges are removed before the new ranges are added, so merged ranges never
    // overlap.
    unmergeCells(merges, sel);
    for (const CellRect& r : ranges)
        if (!r.isSingleCell())
            merges.append(rangeText(r));
    // Centring writes the alignment into every cell of the selection, creating records where there
    // were none.
    if (center)
        for (int row = sel.top; row <= sel.bottom; ++row)
            for (int col = sel.left; col <= sel.right; ++col)
                if (CellRecord* e = cells.edit({row, col}))
                    e->align = QStringLiteral("center");
    result.merged = true;
    return result;
}

} // namespace lekhora::sheet
