#pragma once

#include "efficiency/sheet/formulaevaluator.h"
#include "efficiency/sheet/formulavalue.h"

#include <optional>
#include <vector>

namespace lekhora::sheet {

// Orders two single values: numbers by value, anything else as lower-cased text by the user's
// locale collation. Negative, zero or positive.
int compareValues(const Value& a, const Value& b);
int compareTexts(const QString& a, const QString& b);   // the text part of compareValues

// A condition of SUMIF, COUNTIF and the like ("pass", ">=40", "P*", "<>", 10 …), read once and
// tested against many cells.
class Criterion {
public:
    // `criterion` is the criteria argument reduced to a single value (not an error).
    Criterion(const Value& criterion, const FormulaEvaluator& ev);
    bool matches(const CellView& v) const;
    bool matches(const Value& v) const;

private:
    enum class Op { Eq, Ne, Lt, Gt, Le, Ge };
    bool numberCriterion_ = false;   // the criterion itself was a number
    double number_ = 0;
    Op op_ = Op::Eq;
    QString operand_;
    bool numericOperand_ = false;
    bool hasWildcard_ = false;
    bool operandFitsNumberText_ = false;   // could a number's text match the operand?
    bool matchesText(const QString& t) const;
    bool matchesNumberAsText(double x) const;
};

// Case-blind whole-text match where `*` stands for any run of characters and `?` for one.
bool wildcardMatch(QStringView pattern, QStringView text);

// The position (0-based) of a value in a list: exact (criteria matching) or approximate (last entry
// not greater than the value, skipping empty entries, stopping at the first greater one).
std::optional<int> lookupPosition(const Value& value, const std::vector<CellView>& list, bool exact,
                                  const FormulaEvaluator& ev);

} // namespace lekhora::sheet
