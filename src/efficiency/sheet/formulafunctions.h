#pragma once

#include "efficiency/sheet/formulaevaluator.h"

#include <vector>

namespace lekhora::sheet {

// Rounding to digits with the 1e-9 nudge: half (halves away from zero), up or down.
enum class RoundMode { Half, Up, Down };
double roundDigits(double x, double digits, RoundMode mode);

namespace functions {

// Shared argument helpers.
// Reads argument i as a number (absent: `fallback`, or #VALUE! when there is none).
FormulaError numberArg(FunctionCall& c, int i, double& out, std::optional<double> fallback = std::nullopt);
FormulaError textArg(FunctionCall& c, int i, QString& out, std::optional<QString> fallback = std::nullopt);
// The numbers of an argument list: ranges give only their number cells, other arguments are
// converted. Stops at the first conversion error.
FormulaError argumentNumbers(FunctionCall& c, int first, int last, std::vector<double>& out);
// An argument as a rectangle of values (a single value counts as a one-cell range), flattened row
// by row.
std::vector<CellView> flatten(FunctionCall& c, int i);
// A single value seen as a cell (its text stays owned by the value).
CellView viewOf(const Value& v);
// Positions of an argument seen as a flattened range, read without copying the whole range.
size_t lengthOf(const Value& v);
CellView elementAt(FunctionCall& c, const Value& v, size_t k);
// Rows and columns of an argument seen as a range.
CellRect argRect(const Value& v);

#define LEKHORA_SHEET_FN(name) Value name(FunctionCall& c);
LEKHORA_SHEET_FN(fnAbs) LEKHORA_SHEET_FN(fnAnd) LEKHORA_SHEET_FN(fnAverage) LEKHORA_SHEET_FN(fnAverageIf)
LEKHORA_SHEET_FN(fnAverageIfs) LEKHORA_SHEET_FN(fnChoose) LEKHORA_SHEET_FN(fnConcatenate) LEKHORA_SHEET_FN(fnCount)
LEKHORA_SHEET_FN(fnCountA) LEKHORA_SHEET_FN(fnCountBlank) LEKHORA_SHEET_FN(fnCountIf) LEKHORA_SHEET_FN(fnCountIfs)
LEKHORA_SHEET_FN(fnDate) LEKHORA_SHEET_FN(fnDay) LEKHORA_SHEET_FN(fnDays) LEKHORA_SHEET_FN(fnExact)
LEKHORA_SHEET_FN(fnFalse) LEKHORA_SHEET_FN(fnFind) LEKHORA_SHEET_FN(fnFv) LEKHORA_SHEET_FN(fnHlookup)
LEKHORA_SHEET_FN(fnIf) LEKHORA_SHEET_FN(fnIfError) LEKHORA_SHEET_FN(fnIfs) LEKHORA_SHEET_FN(fnIndex)
LEKHORA_SHEET_FN(fnInt) LEKHORA_SHEET_FN(fnLarge) LEKHORA_SHEET_FN(fnLeft) LEKHORA_SHEET_FN(fnLen)
LEKHORA_SHEET_FN(fnLower) LEKHORA_SHEET_FN(fnMatch) LEKHORA_SHEET_FN(fnMax) LEKHORA_SHEET_FN(fnMedian)
LEKHORA_SHEET_FN(fnMid) LEKHORA_SHEET_FN(fnMin) LEKHORA_SHEET_FN(fnMod) LEKHORA_SHEET_FN(fnMonth)
LEKHORA_SHEET_FN(fnNot) LEKHORA_SHEET_FN(fnNow) LEKHORA_SHEET_FN(fnOr) LEKHORA_SHEET_FN(fnPi)
LEKHORA_SHEET_FN(fnPmt) LEKHORA_SHEET_FN(fnPower) LEKHORA_SHEET_FN(fnProduct) LEKHORA_SHEET_FN(fnProper)
LEKHORA_SHEET_FN(fnPv) LEKHORA_SHEET_FN(fnRank) LEKHORA_SHEET_FN(fnRept) LEKHORA_SHEET_FN(fnRight)
LEKHORA_SHEET_FN(fnRound) LEKHORA_SHEET_FN(fnRoundDown) LEKHORA_SHEET_FN(fnRoundUp) LEKHORA_SHEET_FN(fnSmall)
LEKHORA_SHEET_FN(fnSqrt) LEKHORA_SHEET_FN(fnSubstitute) LEKHORA_SHEET_FN(fnSum) LEKHORA_SHEET_FN(fnSumIf)
LEKHORA_SHEET_FN(fnSumIfs) LEKHORA_SHEET_FN(fnSumProduct) LEKHORA_SHEET_FN(fnToday) LEKHORA_SHEET_FN(fnTrim)
LEKHORA_SHEET_FN(fnTrue) LEKHORA_SHEET_FN(fnTrunc) LEKHORA_SHEET_FN(fnUpper) LEKHORA_SHEET_FN(fnVlookup)
LEKHORA_SHEET_FN(fnYear)
#undef LEKHORA_SHEET_FN

} // namespace functions
} // namespace lekhora::sheet
