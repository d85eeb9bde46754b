#pragma once

#include "efficiency/sheet/cellrecord.h"

#include <QString>

#include <optional>

namespace lekhora::sheet {

// The text a cell shows in the grid (and the text filters list and filter on) for a stored value
// under a number format: General, Number, Currency, Accounting, ShortDate, LongDate, Time,
// Percentage, Fraction, Scientific or Text. `decimals` is the cell's setting (none: 2, or none for
// General); `currency` the cell's symbol (none: ₹). Non-numbers show as they are.
QString displayText(const CellValue& value, const QString& numberFormat, std::optional<double> decimals = std::nullopt,
                    const std::optional<QString>& currency = std::nullopt);
// The same for a whole cell record.
QString displayText(const CellRecord& cell);

// The number written as General shows it without decimals set: whole numbers plainly, others
// rounded to 9 places, exponent form for very large and very small numbers.
QString generalNumberText(double x);

} // namespace lekhora::sheet
