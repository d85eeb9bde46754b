#pragma once

#include "efficiency/sheet/cellstore.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace lekhora::sheet {

class Recalculator;

// What the grid editor saves, restores and submits: schema "3", the used extent, the cells, the
// merged ranges, the sheet settings and the log of commands used.
struct SheetDocument {
    QString schemaVersion = QStringLiteral("3");
    int rows = 1;
    int cols = 1;
    CellStore cells;
    QStringList merges;                                             // "A1:C1" texts
    nlohmann::ordered_json sheet = nlohmann::ordered_json::object();   // settings
    QStringList operations;
    QString savedAt = QStringLiteral("1970-01-01T00:00:00.000Z");
};

inline constexpr int kMaxOperations = 256;

// Opens any record as a version 3 document: version 2 is upgraded (no merges, default settings),
// missing settings are filled from the defaults. nullopt when it is not a sheet document.
std::optional<SheetDocument> openSheetDocument(const nlohmann::ordered_json& record);

// A sheet record (a document or a paper snapshot) read from JSON text with its cell map read
// straight into a cell store as the text is read, without keeping the map's tree: a large workbook
// opens several times faster. `record` holds everything else (its "cells" member is left empty).
// Nothing when the text is not JSON or nests too deeply.
struct SheetRecord {
    nlohmann::ordered_json record;
    CellStore cells;
};
std::optional<SheetRecord> readSheetRecord(std::string_view text);

// The same as openSheetDocument and documentFromSnapshot on the record the text holds.
std::optional<SheetDocument> openSheetDocument(SheetRecord record);
SheetDocument documentFromSnapshot(SheetRecord record);

// The document a test starts from: the working sheet's rows, cols and cells as they are, its
// well-formed merged ranges, default settings, no operations, savedAt at the epoch.
SheetDocument startingDocument(const nlohmann::ordered_json& workingSnapshot);

// A paper snapshot as a document with everything it carries (settings and operations included),
// as a finished sheet is checked against a paper's rules.
SheetDocument documentFromSnapshot(const nlohmann::ordered_json& snapshot);

// The document's JSON form with exactly its seven keys, in order.
nlohmann::ordered_json documentToJson(const SheetDocument& doc);

// Builds the document to save: recalculates every formula, drops empty cells, computes the extent
// against the base size, keeps the first 256 log entries and stamps the time.
SheetDocument buildDocumentToSave(CellStore cells, const QStringList& merges, const nlohmann::ordered_json& settings,
                                  const QStringList& operations, int baseRows, int baseCols, Recalculator& calc,
                                  const QDateTime& nowUtc, const std::optional<QDateTime>& localNow = std::nullopt);

// ISO 8601 UTC text with milliseconds.
QString isoUtc(const QDateTime& t);

} // namespace lekhora::sheet
