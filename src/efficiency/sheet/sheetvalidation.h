#pragma once

#include "efficiency/sheet/sheetdocument.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace lekhora::sheet {

// The checks a submitted sheet document must pass before it is marked, in order; the first that
// fails gives the message. nullopt when the document is fine.
std::optional<QString> sheetDocumentProblem(const nlohmann::ordered_json& document);

// The operation names a document may log (the part before any colon).
bool isKnownOperation(const QString& entry);
// Keeps only log entries whose name is known.
QStringList filterOperations(const QStringList& operations);

// Checks for what a candidate enters, so nothing typed can make the whole document unmarkable:
// a formula must be `=` and at most 200 characters of letters, digits, white space and
// ( ) : , + - * / . $ < > = " & % ^ ?  — nullopt when the text is fine to store.
std::optional<QString> formulaEntryProblem(const QString& formula);
// The same for a whole cell record (formula, colours, texts and numbers within their limits).
std::optional<QString> cellProblem(const CellRecord& cell);

inline constexpr int kMaxFormulaBody = 200;
inline constexpr int kMaxDocumentCells = 10000;
inline constexpr qsizetype kMaxDocumentLength = 2097152;

} // namespace lekhora::sheet
