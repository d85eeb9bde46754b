#pragma once

#include "efficiency/sheet/cellrecord.h"

#include <QString>

#include <optional>

namespace lekhora::sheet {

// What a typed text becomes in a cell: a formula (value left to recalculation), nothing, a number
// (commas dropped, a trailing % divides by 100) or the text as typed (cut to 1000 characters).
struct TypedContent {
    CellValue value;
    std::optional<QString> formula;
};
TypedContent convertTypedText(const QString& typed);

// Puts typed text into a record, keeping its formatting.
void applyTypedText(CellRecord& cell, const QString& typed);

} // namespace lekhora::sheet
