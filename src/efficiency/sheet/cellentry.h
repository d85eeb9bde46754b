#pragma once

#include "efficiency/sheet/cellrecord.h"
#include "efficiency/sheet/cellref.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace lekhora::sheet {

// A date typed as day, month and four-digit year (separated by - / or .) or as year-month-day
// with -, as its serial number; month 1–12 and day 1–31 (a day past the month's end rolls over).
std::optional<double> typedDateSerial(const QString& typed);

// The operation a committed entry logs: "formula:SUM" for a formula that starts with a function
// call, "formula" for any other formula, "edit" otherwise.
QString entryOperationName(const std::optional<QString>& formula);

// True when a formula sets a date (=TODAY…, =DATE…, =NOW… directly after the =).
bool formulaGivesDate(const QString& formula);

// A data validation rule of the sheet settings.
struct ValidationRule {
    CellRect range;
    QString type;       // whole, decimal, list, date, textLength
    QString op;         // between (default), notBetween, equal, …
    nlohmann::ordered_json value1, value2;
    QString list;
    QString message;
    QString title;
};
// The first rule whose range contains the cell.
std::optional<ValidationRule> validationRuleFor(const nlohmann::ordered_json& settings, CellAddress cell);
// Whether a value passes the rule (an empty value passes).
bool validationPasses(const ValidationRule& rule, const CellValue& value);
// The rule's list choices, trimmed, blanks dropped.
QStringList validationChoices(const ValidationRule& rule);

} // namespace lekhora::sheet
