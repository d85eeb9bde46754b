/*
 * Keeps one sheet's cells in insertion order with constant-time lookup by address. Records live in
 * a vector of entries that only grows. A dense index of kMaxRows × kMaxCols ints maps each grid
 * position to its entry, or to -1. Removal only marks an entry dead and clears its index slot,
 * which keeps the survivors' order. compactIfSparse later rebuilds the vector and rewrites the
 * live index slots once dead entries pile up. live_ counts the alive entries and is updated by
 * every insertion and removal.
 */
#include "efficiency/sheet/cellstore.h"

#include "storage/jsonreader.h"

#include <algorithm>

namespace lekhora::sheet {

// Each of the 13,000 grid cells gets one slot, and every slot starts at -1, meaning no entry.
CellStore::CellStore() : index_(kMaxRows * kMaxCols, -1) {}

const CellRecord* CellStore::find(CellAddress a) const
{
    if (!a.inSheet())
        return nullptr;
    // Out-of-sheet addresses are rejected above, so gridIndex stays within the index.
    const int i = index_[gridIndex(a)];
    return i < 0 ? nullptr : &entries_[i].record;
}

bool CellStore::set(CellAddress a, CellRecord record)
{
    if (!a.inSheet())
        return false;
    int& slot = index_[gridIndex(a)];
    // Replacing the record in place keeps the address at its position in the order.
    if (slot >= 0) {
        entries_[slot].record = std::move(record);
    } else {
        // The new entry's position is the vector size before the append.
        slot = static_cast<int>(entries_.size());
        // Built in place: a record is large, and a workbook read moves thousands of them.
        entries_.emplace_back(a, std::move(record), true);
        ++live_;
    }
    return true;
}

CellRecord* CellStore::edit(CellAddress a)
{
    if (!a.inSheet())
        return nullptr;
    int& slot = index_[gridIndex(a)];
    if (slot < 0) {
        slot = static_cast<int>(entries_.size());
        entries_.push_back({a, CellRecord{}, true});
        ++live_;
    }
    // A later insertion that grows entries_, or a compaction, moves the records, so this pointer
    // holds only until then.
    return &entries_[slot].record;
}

bool CellStore::remove(CellAddress a)
{
    if (!a.inSheet())
        return false;
    int& slot = index_[gridIndex(a)];
    if (slot < 0)
        return false;
    // The dead entry stays in the vector so that the positions stored in index_ for later entries
    // stay right. Its record is reset to a default.
    entries_[slot].alive = false;
    entries_[slot].record = CellRecord{};
    slot = -1;
    --live_;
    compactIfSparse();
    return true;
}

void CellStore::reserve(int cells)
{
    // The count is clamped to 0..13,000, since no more cells can be live at once. A negative count
    // reserves nothing.
    entries_.reserve(std::size_t(std::clamp(cells, 0, kMaxRows * kMaxCols)));
}

void CellStore::clear()
{
    entries_.clear();
    std::fill(index_.begin(), index_.end(), -1);
    live_ = 0;
}

void CellStore::removeEmpty()
{
    // Unlike remove, this leaves the records of the entries it kills as they were.
    for (Entry& e : entries_) {
        if (e.alive && e.record.isEmpty()) {
            e.alive = false;
            index_[gridIndex(e.address)] = -1;
            --live_;
        }
    }
    compactIfSparse();
}

void CellStore::compactIfSparse()
{
    const int dead = static_cast<int>(entries_.size()) - live_;
    // Compaction needs at least 64 dead entries and no fewer dead than live ones. With 100 live
    // and 70 dead nothing happens; with 50 live and 70 dead the vector is rebuilt.
    if (dead < 64 || dead < live_)
        return;
    std::vector<Entry> kept;
    kept.reserve(live_);
    for (Entry& e : entries_) {
        if (!e.alive)
            continue;
        // Each live entry's index slot is rewritten to its new position before the entry is moved.
        index_[gridIndex(e.address)] = static_cast<int>(kept.size());
        kept.push_back(std::move(e));
    }
    entries_ = std::move(kept);
}

std::vector<CellAddress> CellStore::addresses() const
{
    std::vector<CellAddress> out;
    out.reserve(live_);
    forEach([&](CellAddress a, const CellRecord&) { out.push_back(a); });
    return out;
}

CellStore CellStore::fromJson(const nlohmann::ordered_json& cells)
{
    CellStore store;
    if (!cells.is_object())
        return store;
    // The reservation is capped at the grid size, since any extra keys are skipped or replace
    // earlier ones.
    store.reserve(int(std::min<std::size_t>(cells.size(), std::size_t(kMaxRows) * kMaxCols)));
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const auto a = parseAddress(QString::fromStdString(it.key()));
        // Keys that parse but lie off the sheet, such as "AA1", are dropped. Two keys for the same
        // cell, such as "a1" and "$A$1", leave the later record at the earlier key's position.
        if (!a || !a->inSheet())
            continue;
        store.set(*a, cellFromJson(it.value()));
    }
    return store;
}

nlohmann::ordered_json CellStore::toJson(bool dropEmpty) const
{
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    forEach([&](CellAddress a, const CellRecord& r) {
        if (dropEmpty && r.isEmpty())
            return;
        storage::appendMember(out, addressText(a).toStdString(), cellToJson(r));   // addresses are distinct
    });
    return out;
}

bool CellStore::operator==(const CellStore& o) const
{
    // Equal live counts make the two lists below the same length. Entries are compared pairwise in
    // order, so stores holding the same cells in a different order are unequal.
    if (live_ != o.live_)
        return false;
    std::vector<const Entry*> a, b;
    for (const Entry& e : entries_)
        if (e.alive)
            a.push_back(&e);
    for (const Entry& e : o.entries_)
        if (e.alive)
            b.push_back(&e);
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i]->address == b[i]->address) || !(a[i]->record == b[i]->record))
            return false;
    return true;
}

} // namespace lekhora::sheet
