#pragma once

#include "efficiency/sheet/cellstore.h"

#include <QStringList>

#include <nlohmann/json.hpp>

#include <bitset>
#include <deque>
#include <memory>
#include <vector>

namespace lekhora::sheet {

// One saved state of a sheet for undo and redo: cells, merged ranges and settings. Cells are kept
// row by row behind shared pointers, so states taken one after another share every row that did
// not change between them; a change to one cell copies only that cell's row.
struct SheetState {
    struct Row {
        std::vector<std::pair<int, CellRecord>> cells;   // column → record, by column
        bool operator==(const Row&) const = default;
    };
    std::vector<std::shared_ptr<const Row>> rows;        // index row − 1; nullptr for a row with no cells
    std::shared_ptr<const std::vector<int>> order;       // grid indexes in the cell map's order
    QStringList merges;
    nlohmann::ordered_json settings;

    // The cell map this state holds.
    CellStore cells() const;
};

// Takes states of a changing cell map cheaply: rows not marked dirty since the last state are
// shared with it.
class SheetStateTaker {
public:
    // Forgets what was taken (after the cell map was replaced wholesale).
    void reset() { valid_ = false; }
    // Marks rows whose cells may have changed since the last state.
    void markRow(int row);
    void markAll() { allDirty_ = true; }
    // Adopts a state as the picture of the current cells (after undo or redo restored it).
    void adopt(const SheetState& state);

    SheetState take(const CellStore& cells, const QStringList& merges, const nlohmann::ordered_json& settings);

private:
    SheetState last_;
    std::bitset<kMaxRows> dirty_;
    bool allDirty_ = true;
    bool valid_ = false;
};

// Undo and redo stacks of sheet states; at most `limit` undo states, the oldest dropped.
class SheetHistory {
public:
    explicit SheetHistory(int limit = 100) : limit_(limit) {}
    void pushUndo(SheetState s);
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    int undoCount() const { return int(undo_.size()); }
    int redoCount() const { return int(redo_.size()); }
    SheetState popUndo();
    SheetState popRedo();
    void pushRedo(SheetState s) { redo_.push_back(std::move(s)); }
    void pushUndoKeepRedo(SheetState s);
    void clearRedo() { redo_.clear(); }
    // How many distinct row copies the stacks hold (shared rows counted once).
    int distinctRows() const;

private:
    int limit_;
    std::deque<SheetState> undo_;
    std::vector<SheetState> redo_;
};

} // namespace lekhora::sheet
