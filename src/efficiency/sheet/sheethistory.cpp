/*
 * Takes and restores sheet states for undo and redo. SheetStateTaker::take rebuilds only the rows
 * marked dirty, or every row after reset or markAll, and keeps the previous row pointer whenever a
 * rebuilt row compares equal, so states taken one after another share unchanged rows. adopt makes
 * a restored state the base for the next take. SheetState::cells rebuilds a cell map from a state,
 * and SheetHistory keeps states in a bounded undo deque and a redo vector.
 */
#include "efficiency/sheet/sheethistory.h"

#include <algorithm>
#include <unordered_set>

namespace lekhora::sheet {

// Cells are set in the saved order. Each one is found by binary search in its row, which take
// fills in rising column order. A state with no order gives an empty map.
CellStore SheetState::cells() const
{
    CellStore out;
    if (!order)
        return out;
    for (int grid : *order) {
        const CellAddress a = gridAddress(grid);
        const std::shared_ptr<const Row>& row = rows[size_t(a.row - 1)];
        if (!row)
            continue;
        const auto it = std::lower_bound(row->cells.begin(), row->cells.end(), a.col,
                                         [](const auto& e, int col) { return e.first < col; });
        if (it != row->cells.end() && it->first == a.col)
            out.set(a, it->second);
    }
    return out;
}

void SheetStateTaker::markRow(int row)
{
    if (row >= 1 && row <= kMaxRows)
        dirty_.set(size_t(row - 1));
}

void SheetStateTaker::adopt(const SheetState& state)
{
    last_ = state;
    dirty_.reset();
    allDirty_ = false;
    valid_ = true;
}

SheetState SheetStateTaker::take(const CellStore& cells, const QStringList& merges, const nlohmann::ordered_json& settings)
{
    // Without a valid base (the first take, or after reset), every row slot starts null and every
    // row is rebuilt.
    if (!valid_) {
        last_.rows.assign(kMaxRows, nullptr);
        allDirty_ = true;
    }
    for (int r = 1; r <= kMaxRows; ++r) {
        if (!allDirty_ && !dirty_.test(size_t(r - 1)))
            continue;
        SheetState::Row row;
        for (int c = 0; c < kMaxCols; ++c)
            if (const CellRecord* rec = cells.find(r, c))
                row.cells.emplace_back(c, *rec);
        std::shared_ptr<const SheetState::Row>& slot = last_.rows[size_t(r - 1)];
        // A marked row whose cells did not really change keeps the old pointer, so it stays shared
        // with earlier states.
        if (row.cells.empty())
            slot = nullptr;
        else if (!slot || !(*slot == row))
            slot = std::make_shared<const SheetState::Row>(std::move(row));
    }
    // The order is rebuilt on every take, but the previous vector is kept when it is equal, so
    // states can share it too.
    auto order = std::make_shared<std::vector<int>>();
    order->reserve(size_t(cells.size()));
    cells.forEach([&](CellAddress a, const CellRecord&) { order->push_back(gridIndex(a)); });
    if (!last_.order || *last_.order != *order)
        last_.order = std::move(order);
    last_.merges = merges;
    last_.settings = settings;
    // Clearing the marks here means the next take rebuilds only the rows marked after this state.
    dirty_.reset();
    allDirty_ = false;
    valid_ = true;
    return last_;
}

void SheetHistory::pushUndo(SheetState s)
{
    pushUndoKeepRedo(std::move(s));
    // Any new edit makes the redo states unreachable, so they are dropped.
    redo_.clear();
}

void SheetHistory::pushUndoKeepRedo(SheetState s)
{
    undo_.push_back(std::move(s));
    // With the default limit of 100, the 101st push drops the oldest state from the front.
    while (int(undo_.size()) > limit_)
        undo_.pop_front();
}

SheetState SheetHistory::popUndo()
{
    // Callers must check canUndo first, because back() on an empty deque is undefined. The same
    // holds for popRedo and canRedo.
    SheetState s = std::move(undo_.back());
    undo_.pop_back();
    return s;
}

SheetState SheetHistory::popRedo()
{
    SheetState s = std::move(redo_.back());
    redo_.pop_back();
    return s;
}

int SheetHistory::distinctRows() const
{
    // Rows are counted by pointer identity, so a row shared by many states counts once.
    std::unordered_set<const void*> seen;
    auto count = [&](const SheetState& s) {
        for (const auto& r : s.rows)
            if (r)
                seen.insert(r.get());
    };
    for (const SheetState& s : undo_)
        count(s);
    for (const SheetState& s : redo_)
        count(s);
    return int(seen.size());
}

} // namespace lekhora::sheet
