/*
 * Converts sheet documents between JSON records and SheetDocument values. readSheetRecord parses
 * the text once and streams the "cells" member straight into a CellStore through a member sink.
 * The openSheetDocument overloads accept only schema "2" or "3". startingDocument and
 * documentFromSnapshot read paper snapshots without any version check. Each public entry point
 * passes either nullopt or a pre-read store to a helper, which builds the cells from the record's
 * own "cells" member only when it receives no store. documentToJson writes a document back, and
 * buildDocumentToSave prepares a fresh document for saving from the editor's live state.
 */
#include "efficiency/sheet/sheetdocument.h"

#include "efficiency/sheet/recalculator.h"
#include "efficiency/sheet/sheetjson.h"
#include "efficiency/sheet/sheetoperations.h"
#include "efficiency/sheet/sheetsettings.h"
#include "storage/jsonreader.h"

#include <algorithm>
#include <cmath>

namespace lekhora::sheet {

using nlohmann::ordered_json;

namespace {

// Reads a number and floors it before clamping, so 3.9 gives 3 and -2 with lo 1 gives 1. A
// missing, non-numeric or non-finite value gives lo, so an absent "rows" becomes 1.
int clampedInt(const ordered_json& j, const char* key, int lo, int hi)
{
    auto it = j.find(key);
    if (it == j.end() || !it->is_number())
        return lo;
    const double v = it->get<double>();
    if (!std::isfinite(v))
        return lo;
    return std::clamp(static_cast<int>(std::floor(v)), lo, hi);
}

// Gives an empty list when the member is missing or is not an array. Non-string elements are
// skipped, so ["A1:B2", 5] yields one entry.
QStringList textList(const ordered_json& j, const char* key)
{
    QStringList out;
    auto it = j.find(key);
    if (it == j.end() || !it->is_array())
        return out;
    for (const auto& e : *it)
        if (e.is_string())
            out.append(textOf(e));
    return out;
}

// Keeps only the merge texts that parseTwoAddressRange accepts, in their original order;
// duplicates are not removed.
QStringList wellFormedMerges(const ordered_json& j)
{
    QStringList out;
    for (const QString& m : textList(j, "merges"))
        if (parseTwoAddressRange(m))
            out.append(m);
    return out;
}

} // namespace

// Converts to UTC before formatting, so a local time is written as the same instant in UTC, with
// milliseconds.
QString isoUtc(const QDateTime& t)
{
    return t.toUTC().toString(Qt::ISODateWithMs);
}

std::optional<SheetRecord> readSheetRecord(std::string_view text)
{
    // The cells go into the store as they are read. A record naming one cell twice (the same key
    // again, or another spelling of the address) is rare and hand-made: it is read again the plain
    // way, where the member kept is the object's own rule (first place, last value).
    CellStore cells;
    // Turns false at the first repeated address. From then on the sink stores nothing, and the
    // whole text is parsed a second time below.
    bool regular = true;
    storage::MemberSink sink;
    sink.name = "cells";
    // Room for the cells a text of this length can hold at about eight characters each ("A1":{},);
    // a text of smaller cells still reads, with the store growing as it must.
    const int mostCells = int(std::min<std::size_t>(text.size() / 8, std::size_t(kMaxRows) * kMaxCols));
    // Resets the store and the flag each time a "cells" member begins, so only the most recent
    // "cells" member's cells survive.
    sink.start = [&] {
        cells = CellStore();
        cells.reserve(mostCells);
        regular = true;
    };
    // Drops keys that do not parse or that fall outside the sheet. Once the record is irregular,
    // the remaining members are ignored.
    sink.member = [&](std::string& key, ordered_json&& value) {
        const auto a = parseAddress(QString::fromStdString(key));
        if (!a || !a->inSheet() || !regular)
            return;
        // A second key for an occupied cell, such as "A1" twice, stops the streaming read instead
        // of overwriting the first value.
        if (cells.find(*a)) {
            regular = false;
            return;
        }
        cells.set(*a, cellFromJson(value));
    };
    // Gives nullopt for text that is not JSON. Otherwise it returns the rest of the record, with
    // the cells held by the sink.
    std::optional<ordered_json> record = storage::readJsonText(text, sink);
    if (!record)
        return std::nullopt;
    // The plain parse keeps the whole cell map in the tree, and CellStore::fromJson then applies
    // the object's own rule for repeated members.
    if (!regular) {
        record = storage::readJsonText(text);
        if (!record)
            return std::nullopt;
        const auto c = record->find("cells");
        cells = c == record->end() ? CellStore() : CellStore::fromJson(*c);
    } else if (const auto c = record->find("cells"); c != record->end() && !c->is_object()) {
        cells = CellStore();   // the last "cells" member was not a map
    }
    return SheetRecord{std::move(*record), std::move(cells)};
}

namespace {

// Declared here so that both public openSheetDocument overloads below can call it.
std::optional<SheetDocument> openWithCells(const ordered_json& record, std::optional<CellStore> cells);

} // namespace

std::optional<SheetDocument> openSheetDocument(const ordered_json& record)
{
    return openWithCells(record, std::nullopt);
}

// The pre-read store replaces whatever the record's own "cells" member holds.
std::optional<SheetDocument> openSheetDocument(SheetRecord record)
{
    return openWithCells(record.record, std::move(record.cells));
}

namespace {

std::optional<SheetDocument> openWithCells(const ordered_json& record, std::optional<CellStore> cells)
{
    if (!record.is_object())
        return std::nullopt;
    // The version must be the string "2" or "3"; a numeric 3 or any other text rejects the record.
    auto v = record.find("schemaVersion");
    if (v == record.end() || !v->is_string())
        return std::nullopt;
    const std::string version = v->get<std::string>();
    if (version != "2" && version != "3")
        return std::nullopt;
    SheetDocument doc;
    doc.rows = clampedInt(record, "rows", 1, kMaxRows);
    doc.cols = clampedInt(record, "cols", 1, kMaxCols);
    if (cells)
        doc.cells = std::move(*cells);
    else if (auto c = record.find("cells"); c != record.end())
        doc.cells = CellStore::fromJson(*c);
    // Only version 3 carries merges and settings. A version 2 record keeps empty merges and the
    // default empty settings object, and the document keeps its default schema "3", which upgrades
    // the record.
    if (version == "3") {
        doc.merges = textList(record, "merges");
        if (auto s = record.find("sheet"); s != record.end() && s->is_object())
            doc.sheet = *s;
    }
    // Runs for both versions, so an upgraded record also gets the default settings.
    fillSettingDefaults(doc.sheet);
    doc.operations = textList(record, "operations");
    // When savedAt is missing or is not a string, the default epoch stamp stays.
    if (auto s = record.find("savedAt"); s != record.end() && s->is_string())
        doc.savedAt = textOf(*s);
    return doc;
}

// A non-object snapshot yields the default document: one row, one column and no cells. Settings
// are reset to an empty object, and operations and savedAt keep their defaults.
SheetDocument startingWithCells(const ordered_json& snapshot, std::optional<CellStore> cells)
{
    SheetDocument doc;
    if (!snapshot.is_object())
        return doc;
    doc.rows = clampedInt(snapshot, "rows", 1, kMaxRows);
    doc.cols = clampedInt(snapshot, "cols", 1, kMaxCols);
    if (cells)
        doc.cells = std::move(*cells);
    else if (auto c = snapshot.find("cells"); c != snapshot.end())
        doc.cells = CellStore::fromJson(*c);
    doc.merges = wellFormedMerges(snapshot);
    doc.sheet = ordered_json::object();
    return doc;
}

// Starts from the test's starting document, then adds the settings, operations and savedAt the
// snapshot carries.
SheetDocument fromSnapshotWithCells(const ordered_json& snapshot, std::optional<CellStore> cells)
{
    SheetDocument doc = startingWithCells(snapshot, std::move(cells));
    // Repeated because startingWithCells returns early on a non-object snapshot, and the lookups
    // below need an object.
    if (!snapshot.is_object())
        return doc;
    if (auto s = snapshot.find("sheet"); s != snapshot.end() && s->is_object())
        doc.sheet = *s;
    doc.operations = textList(snapshot, "operations");
    if (auto s = snapshot.find("savedAt"); s != snapshot.end() && s->is_string())
        doc.savedAt = textOf(*s);
    return doc;
}

} // namespace

SheetDocument startingDocument(const ordered_json& snapshot)
{
    return startingWithCells(snapshot, std::nullopt);
}

SheetDocument documentFromSnapshot(const ordered_json& snapshot)
{
    return fromSnapshotWithCells(snapshot, std::nullopt);
}

SheetDocument documentFromSnapshot(SheetRecord record)
{
    return fromSnapshotWithCells(record.record, std::move(record.cells));
}

// Writes the keys in a fixed order. A sheet value that is not an object is written as an empty
// object, and the strings are written as they stand.
ordered_json documentToJson(const SheetDocument& doc)
{
    ordered_json j = ordered_json::object();
    j["schemaVersion"] = doc.schemaVersion.toStdString();
    j["rows"] = doc.rows;
    j["cols"] = doc.cols;
    j["cells"] = doc.cells.toJson(true);
    ordered_json merges = ordered_json::array();
    for (const QString& m : doc.merges)
        merges.push_back(m.toStdString());
    j["merges"] = merges;
    j["sheet"] = doc.sheet.is_object() ? doc.sheet : ordered_json::object();
    ordered_json ops = ordered_json::array();
    for (const QString& o : doc.operations)
        ops.push_back(o.toStdString());
    j["operations"] = ops;
    j["savedAt"] = doc.savedAt.toStdString();
    return j;
}

// The order of steps matters. Formulas are recalculated before empty cells are dropped, and the
// extent is measured only after that, so empty records cannot widen rows or cols. The operations
// log keeps only its first kMaxOperations entries.
SheetDocument buildDocumentToSave(CellStore cells, const QStringList& merges, const ordered_json& settings,
                                  const QStringList& operations, int baseRows, int baseCols, Recalculator& calc,
                                  const QDateTime& nowUtc, const std::optional<QDateTime>& localNow)
{
    SheetDocument doc;
    // Recalculates with the defined names taken from the settings and the serial that
    // currentSerial derives from localNow.
    calc.recalculateAll(cells, definedNamesFrom(settings), currentSerial(localNow));
    cells.removeEmpty();
    const Extent e = sheetExtent(cells, merges, settings, baseRows, baseCols);
    doc.rows = e.rows;
    doc.cols = e.cols;
    doc.cells = std::move(cells);
    doc.merges = merges;
    doc.sheet = settings.is_object() ? settings : ordered_json::object();
    doc.operations = operations.mid(0, kMaxOperations);
    doc.savedAt = isoUtc(nowUtc);
    return doc;
}

} // namespace lekhora::sheet
