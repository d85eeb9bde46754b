// Lookup & Reference functions.

#include "efficiency/sheet/criteria.h"
#include "efficiency/sheet/formulafunctions.h"

#include <cmath>

namespace lekhora::sheet::functions {

namespace {

// A lookup that lands on a blank cell yields the number 0 instead of an empty value, so the
// formula shows 0 there.
Value nonEmpty(const CellView& v)
{
    if (v.kind == Value::Kind::Empty)
        return Value::num(0);
    return v.toValue();
}

// VLOOKUP (vertical) and HLOOKUP.
Value tableLookup(FunctionCall& c, bool vertical)
{
    // Arguments are lookup_value, table_array and the column or row index; range_lookup is
    // optional.
    if (c.count() < 3)
        return Value::err(FormulaError::Value);
    // The key goes through single, so a range given as the key is reduced to one value.
    const Value key = c.ev.single(c.arg(0));
    double index;
    if (const FormulaError e = c.ev.toNumber(c.arg(2), index); e != FormulaError::None)
        return Value::err(e);
    // When range_lookup is absent the match is approximate; TRUE also means approximate and FALSE
    // means exact.
    bool exact = false;
    if (c.has(3)) {
        bool approximate;
        if (const FormulaError e = c.ev.toLogical(c.arg(3), approximate); e != FormulaError::None)
            return Value::err(e);
        exact = !approximate;
    }
    const Value& table = c.arg(1);
    // A table that is not a range stands for one cell. Its placeholder rect only supplies the
    // counts, and `at` then reads the value itself instead of a sheet cell.
    const CellRect r = table.isRange() ? table.range : CellRect{1, 0, 1, 0};
    // The index is floored: 2.9 reads column 2. An index below 1 or beyond the table's width
    // (VLOOKUP) or height (HLOOKUP) gives #REF! before any search happens.
    const double k = std::floor(index);
    const int span = vertical ? r.colCount() : r.rowCount();
    if (k < 1 || k > span)
        return Value::err(FormulaError::Ref);
    // Only the first column (VLOOKUP) or the first row (HLOOKUP) is searched for the key.
    std::vector<CellView> list;
    auto at = [&](int row, int col) {
        return table.isRange() ? c.ev.view(row, col) : viewOf(table);
    };
    if (vertical)
        for (int row = r.top; row <= r.bottom; ++row)
            list.push_back(at(row, r.left));
    else
        for (int col = r.left; col <= r.right; ++col)
            list.push_back(at(r.top, col));
    // lookupPosition gives a zero-based position in `list`, or nothing when no match is found
    // (#N/A).
    const auto pos = lookupPosition(key, list, exact, c.ev);
    if (!pos)
        return Value::err(FormulaError::NA);
    // Example: VLOOKUP on a table whose left column is B with index 3 and a match at position 4
    // reads row top+4, column B+2, which is column D.
    const int off = static_cast<int>(k) - 1;
    return nonEmpty(vertical ? at(r.top + *pos, r.left + off) : at(r.top + off, r.left + *pos));
}

} // namespace

Value fnVlookup(FunctionCall& c) { return tableLookup(c, true); }
Value fnHlookup(FunctionCall& c) { return tableLookup(c, false); }

Value fnChoose(FunctionCall& c)
{
    double index;
    if (const FormulaError e = numberArg(c, 0, index); e != FormulaError::None)
        return Value::err(e);
    // CHOOSE(2,"a","b") gives k=2 with count 3 and returns argument 2, "b". An index of 0, or one
    // past the last value, gives #VALUE!.
    const double k = std::floor(index);
    if (k < 1 || k > c.count() - 1)
        return Value::err(FormulaError::Value);
    return c.ev.single(c.arg(static_cast<int>(k)));
}

Value fnIndex(FunctionCall& c)
{
    if (c.count() < 2)
        return Value::err(FormulaError::Value);
    double rowArg, colArg = 1;
    if (const FormulaError e = c.ev.toNumber(c.arg(1), rowArg); e != FormulaError::None)
        return Value::err(e);
    if (c.has(2))
        if (const FormulaError e = c.ev.toNumber(c.arg(2), colArg); e != FormulaError::None)
            return Value::err(e);
    const Value& a = c.arg(0);
    const CellRect r = a.isRange() ? a.range : CellRect{1, 0, 1, 0};
    double row = std::floor(rowArg), col = std::floor(colArg);
    // A one-row range given only one number treats that number as the column: INDEX(A1:E1,3) reads
    // C1.
    if (r.rowCount() == 1 && !c.has(2)) {
        col = row;
        row = 1;
    }
    // The bounds are checked after the swap, so INDEX(A1:E1,6) gives #REF!.
    if (row < 1 || row > r.rowCount() || col < 1 || col > r.colCount())
        return Value::err(FormulaError::Ref);
    // A non-range array is a single value, so only row 1, column 1 passes the check above.
    if (!a.isRange())
        return nonEmpty(viewOf(a));
    return nonEmpty(c.ev.view(r.top + static_cast<int>(row) - 1, r.left + static_cast<int>(col) - 1));
}

Value fnMatch(FunctionCall& c)
{
    if (c.count() < 2)
        return Value::err(FormulaError::Value);
    const Value key = c.ev.single(c.arg(0));
    double type = 1;
    if (c.has(2))
        if (const FormulaError e = c.ev.toNumber(c.arg(2), type); e != FormulaError::None)
            return Value::err(e);
    const std::vector<CellView> list = flatten(c, 1);
    // A match_type of 0 asks for an exact match; any other value, 1 or -1 alike, asks for an
    // approximate one.
    const auto pos = lookupPosition(key, list, type == 0, c.ev);
    if (!pos)
        return Value::err(FormulaError::NA);
    // The zero-based position becomes MATCH's one-based result: the first element gives 1.
    return Value::num(*pos + 1);
}

} // namespace lekhora::sheet::functions
