#pragma once

#include "efficiency/sheet/cellrecord.h"
#include "efficiency/sheet/cellref.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace lekhora::sheet {

// The cell map of one sheet: address → record, kept in the order addresses were first added (an
// address removed and added again goes last). Lookups go through a dense index of the 500 × 26
// grid; cells outside the sheet are never stored.
class CellStore {
public:
    CellStore();

    int size() const { return live_; }
    bool isEmpty() const { return live_ == 0; }

    const CellRecord* find(CellAddress a) const;
    const CellRecord* find(int row, int col) const { return find(CellAddress{row, col}); }
    // Inserts the record at the end when the address is new, else replaces it in place. Out-of-sheet
    // addresses are ignored (returns false).
    bool set(CellAddress a, CellRecord record);
    // The record at the address, inserted as a default record (at the end) when absent; nullptr
    // outside the sheet.
    CellRecord* edit(CellAddress a);
    bool remove(CellAddress a);
    // Makes room for `cells` records (at most the whole grid) so that adding them moves none.
    void reserve(int cells);
    void clear();
    // Drops the records that are empty (see CellRecord::isEmpty).
    void removeEmpty();

    // Visits the live cells in order: f(CellAddress, const CellRecord&).
    template <typename F>
    void forEach(F&& f) const
    {
        for (const Entry& e : entries_)
            if (e.alive)
                f(e.address, e.record);
    }
    template <typename F>
    void forEachMutable(F&& f)
    {
        for (Entry& e : entries_)
            if (e.alive)
                f(e.address, e.record);
    }
    std::vector<CellAddress> addresses() const;

    // Reads a `cells` map: keys are addresses (case and `$` ignored), values cell records. Member
    // order is kept; keys that are not in-sheet addresses are skipped.
    static CellStore fromJson(const nlohmann::ordered_json& cells);
    // Writes the map in order; empty cells are left out when `dropEmpty`.
    nlohmann::ordered_json toJson(bool dropEmpty = true) const;

    bool operator==(const CellStore& o) const;

private:
    struct Entry {
        CellAddress address;
        CellRecord record;
        bool alive = true;
    };
    void compactIfSparse();

    std::vector<Entry> entries_;
    std::vector<int> index_;   // gridIndex → entries_ position, or -1
    int live_ = 0;
};

} // namespace lekhora::sheet
