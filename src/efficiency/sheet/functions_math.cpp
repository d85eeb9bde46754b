// Math & Trig and Statistical functions, and the argument helpers they share with the others.

#include "efficiency/sheet/criteria.h"
#include "efficiency/sheet/formulafunctions.h"
#include "efficiency/sheet/functionarguments.h"

#include <algorithm>
#include <cmath>

namespace lekhora::sheet {

// Rounds the magnitude and restores the sign afterwards, so Up rounds away from zero and Down
// rounds toward zero for negative numbers too. Negative digits round to tens and hundreds: for
// 1234 with digits -2, p=0.01 and a=12.34, giving n=12 and the result 1200.
double roundDigits(double x, double digits, RoundMode mode)
{
    const double p = std::pow(10.0, digits);
    const double a = std::fabs(x) * p;
    double n;
    switch (mode) {
    // The 1e-9 nudge absorbs binary error: 2.675*100 is 267.49999999999997, and adding 1e-9+0.5
    // floors to 268, giving 2.68 rather than 2.67.
    case RoundMode::Half: n = std::floor(a + 1e-9 + 0.5); break;
    // The nudge goes the other way here, so a value that lands just above an integer because of
    // binary error is not lifted to the next integer.
    case RoundMode::Up: n = std::ceil(a - 1e-9); break;
    case RoundMode::Down: n = std::floor(a + 1e-9); break;
    }
    const double r = n / p;
    return x < 0 ? -r : r;
}

namespace functions {

// An absent argument with no fallback gives #VALUE!. A present argument is converted by the
// evaluator, and any error from that conversion is passed back unchanged; the NUM and NUM_OR
// macros rely on this.
FormulaError numberArg(FunctionCall& c, int i, double& out, std::optional<double> fallback)
{
    if (!c.has(i)) {
        if (!fallback)
            return FormulaError::Value;
        out = *fallback;
        return FormulaError::None;
    }
    return c.ev.toNumber(c.arg(i), out);
}

// Works like numberArg, but converts the argument to text through the evaluator.
FormulaError textArg(FunctionCall& c, int i, QString& out, std::optional<QString> fallback)
{
    if (!c.has(i)) {
        if (!fallback)
            return FormulaError::Value;
        out = *fallback;
        return FormulaError::None;
    }
    return c.ev.toText(c.arg(i), out);
}

// Appends to `out` without clearing it. Arguments first..last are read inclusively and cut off at
// the argument count. Range cells contribute only number cells, so text, logical, blank and error
// cells are skipped silently. A directly given argument is converted, and the first conversion
// error stops the loop.
FormulaError argumentNumbers(FunctionCall& c, int first, int last, std::vector<double>& out)
{
    for (int i = first; i <= last && i < c.count(); ++i) {
        const Value& v = c.arg(i);
        if (v.isRange()) {
            c.ev.forEachCell(v.range, [&](const CellView& cell) {
                if (cell.kind == Value::Kind::Number)
                    out.push_back(cell.number);
            });
            continue;
        }
        double x;
        if (const FormulaError e = c.ev.toNumber(v, x); e != FormulaError::None)
            return e;
        out.push_back(x);
    }
    return FormulaError::None;
}

// The view's text pointer points into `v`, so the view is valid only while that Value lives.
CellView viewOf(const Value& v)
{
    CellView c;
    c.kind = v.kind;
    c.number = v.number;
    c.logical = v.logical;
    c.error = v.error;
    c.text = &v.text;
    return c;
}

// An absent argument gives an empty list, a single value gives one element, and a range gives its
// cells in the order forEachCell visits them.
std::vector<CellView> flatten(FunctionCall& c, int i)
{
    std::vector<CellView> out;
    if (!c.has(i))
        return out;
    const Value& v = c.arg(i);
    if (!v.isRange()) {
        out.push_back(viewOf(v));
        return out;
    }
    out.reserve(static_cast<size_t>(v.range.cellCount()));
    c.ev.forEachCell(v.range, [&](const CellView& cell) { out.push_back(cell); });
    return out;
}

size_t lengthOf(const Value& v)
{
    return v.isRange() ? static_cast<size_t>(v.range.cellCount()) : 1;
}

// Position k counts across rows: with 3 columns, k=4 reads row top+1, column left+1. A non-range
// value gives the same single view for every k.
CellView elementAt(FunctionCall& c, const Value& v, size_t k)
{
    if (!v.isRange())
        return viewOf(v);
    const size_t cols = static_cast<size_t>(v.range.colCount());
    return c.ev.view(v.range.top + static_cast<int>(k / cols), v.range.left + static_cast<int>(k % cols));
}

// A non-range value gets a placeholder rect so that callers can take its counts the same way they
// do for a range.
CellRect argRect(const Value& v)
{
    return v.isRange() ? v.range : CellRect{1, 0, 1, 0};
}

Value fnAbs(FunctionCall& c)
{
    NUM(x, 0);
    return Value::num(std::fabs(x));
}

Value fnInt(FunctionCall& c)
{
    NUM(x, 0);
    return Value::num(std::floor(x));
}

Value fnSqrt(FunctionCall& c)
{
    NUM(x, 0);
    if (x < 0)
        return Value::err(FormulaError::Num);
    return Value::num(std::sqrt(x));
}

Value fnPi(FunctionCall&)
{
    return Value::num(M_PI);
}

Value fnPower(FunctionCall& c)
{
    NUM(x, 0);
    NUM(y, 1);
    return Value::num(std::pow(x, y));
}

// Floored division gives the result the divisor's sign: MOD(-7,3) = -7 - 3*floor(-2.33) = 2, and
// MOD(7,-3) = 7 + 3*floor(-2.33) = -2.
Value fnMod(FunctionCall& c)
{
    NUM(n, 0);
    NUM(d, 1);
    if (d == 0)
        return Value::err(FormulaError::Div0);
    return Value::num(n - d * std::floor(n / d));
}

Value fnProduct(FunctionCall& c)
{
    std::vector<double> xs;
    if (const FormulaError e = argumentNumbers(c, 0, c.count() - 1, xs); e != FormulaError::None)
        return Value::err(e);
    double p = 1;
    for (double x : xs)
        p *= x;
    return Value::num(p);
}

// The digits argument defaults to 0, so ROUND(x) and TRUNC(x) round to whole numbers.
static Value roundWith(FunctionCall& c, RoundMode mode)
{
    NUM(x, 0);
    NUM_OR(d, 1, 0.0);
    return Value::num(roundDigits(x, d, mode));
}

Value fnRound(FunctionCall& c) { return roundWith(c, RoundMode::Half); }
Value fnRoundUp(FunctionCall& c) { return roundWith(c, RoundMode::Up); }
Value fnRoundDown(FunctionCall& c) { return roundWith(c, RoundMode::Down); }
// TRUNC shares the Down mode, so it cuts toward zero: for -2.7 the magnitude floors to 2 and the
// sign is restored, giving -2.
Value fnTrunc(FunctionCall& c) { return roundWith(c, RoundMode::Down); }

// Follows argumentNumbers' rules without building a vector: only the number cells of a range
// count, a direct argument is converted, and its error is returned.
Value fnSum(FunctionCall& c)
{
    double sum = 0;
    for (int i = 0; i < c.count(); ++i) {
        const Value& v = c.arg(i);
        if (v.isRange()) {
            c.ev.forEachCell(v.range, [&](const CellView& cell) {
                if (cell.kind == Value::Kind::Number)
                    sum += cell.number;
            });
            continue;
        }
        double x;
        if (const FormulaError e = c.ev.toNumber(v, x); e != FormulaError::None)
            return Value::err(e);
        sum += x;
    }
    return Value::num(sum);
}

// SUMIF and AVERAGEIF: matching positions of the flattened range pick numbers of the flattened
// sum range at the same positions.
static FormulaError conditionalNumbers(FunctionCall& c, std::vector<double>& out)
{
    // The criteria argument is required; the range alone gives #VALUE!.
    if (!c.has(1))
        return FormulaError::Value;
    const Value& range = c.arg(0);
    const Criterion crit(c.ev.single(c.arg(1)), c.ev);
    // Without a sum range the matched cells themselves are summed or averaged.
    const Value& pick = c.has(2) ? c.arg(2) : range;
    const size_t n = lengthOf(range), m = lengthOf(pick);
    // Positions beyond the sum range's length are skipped. With a 5-cell range and a 3-cell sum
    // range, matches at positions 3 and 4 pick nothing.
    for (size_t i = 0; i < n; ++i) {
        if (i >= m || !crit.matches(elementAt(c, range, i)))
            continue;
        const CellView p = elementAt(c, pick, i);
        if (p.kind == Value::Kind::Number)
            out.push_back(p.number);
    }
    return FormulaError::None;
}

// The sum or the average of the numbers a conditional function picks, in the order it picks them.
using NumberPicker = FormulaError (*)(FunctionCall&, std::vector<double>&);

static Value sumOfPicked(FunctionCall& c, NumberPicker pick, bool average)
{
    std::vector<double> xs;
    if (const FormulaError e = pick(c, xs); e != FormulaError::None)
        return Value::err(e);
    // AVERAGEIF and AVERAGEIFS with no picked numbers give #DIV/0!; SUMIF and SUMIFS give 0.
    if (average && xs.empty())
        return Value::err(FormulaError::Div0);
    double s = 0;
    for (double x : xs)
        s += x;
    return Value::num(average ? s / xs.size() : s);
}

Value fnSumIf(FunctionCall& c)
{
    return sumOfPicked(c, conditionalNumbers, false);
}

Value fnAverageIf(FunctionCall& c)
{
    return sumOfPicked(c, conditionalNumbers, true);
}

// SUMIFS, AVERAGEIFS (with a value range first) and COUNTIFS (pairs only): the positions where
// every pair matches.
static FormulaError multiConditionPositions(FunctionCall& c, int firstPair, std::vector<bool>& hit, size_t& length)
{
    // firstPair is 1 for SUMIFS and AVERAGEIFS, whose value range is argument 0, and 0 for
    // COUNTIFS. The arguments from firstPair on must form at least one complete range/criteria
    // pair.
    const int pairArgs = c.count() - firstPair;
    if (pairArgs < 2 || pairArgs % 2 != 0)
        return FormulaError::Value;
    // The length comes from argument 0 in both cases: the value range, or the first criteria
    // range. Every criteria range must have that same cell count, else #VALUE!.
    length = lengthOf(c.arg(firstPair > 0 ? 0 : firstPair));
    for (int i = firstPair; i < c.count(); i += 2)
        if (lengthOf(c.arg(i)) != length)
            return FormulaError::Value;
    // Every position starts as a hit, and each pair can only clear positions, which gives AND
    // across all the conditions.
    hit.assign(length, true);
    for (int i = firstPair; i < c.count(); i += 2) {
        const Criterion crit(c.ev.single(c.arg(i + 1)), c.ev);
        // Positions already cleared are not tested again, so later criteria skip cells that an
        // earlier pair ruled out.
        for (size_t k = 0; k < length; ++k)
            if (hit[k] && !crit.matches(elementAt(c, c.arg(i), k)))
                hit[k] = false;
    }
    return FormulaError::None;
}

static FormulaError multiConditionNumbers(FunctionCall& c, std::vector<double>& out)
{
    std::vector<bool> hit;
    size_t length = 0;
    if (const FormulaError e = multiConditionPositions(c, 1, hit, length); e != FormulaError::None)
        return e;
    for (size_t k = 0; k < length; ++k) {
        if (!hit[k])
            continue;
        const CellView v = elementAt(c, c.arg(0), k);
        if (v.kind == Value::Kind::Number)
            out.push_back(v.number);
    }
    return FormulaError::None;
}

Value fnSumIfs(FunctionCall& c)
{
    return sumOfPicked(c, multiConditionNumbers, false);
}

Value fnAverageIfs(FunctionCall& c)
{
    return sumOfPicked(c, multiConditionNumbers, true);
}

Value fnCountIfs(FunctionCall& c)
{
    std::vector<bool> hit;
    size_t length = 0;
    if (const FormulaError e = multiConditionPositions(c, 0, hit, length); e != FormulaError::None)
        return Value::err(e);
    return Value::num(static_cast<double>(std::count(hit.begin(), hit.end(), true)));
}

Value fnCountIf(FunctionCall& c)
{
    if (!c.has(1))
        return Value::err(FormulaError::Value);
    // A single value given as the range counts as 1 or 0 depending on whether it matches.
    const Criterion crit(c.ev.single(c.arg(1)), c.ev);
    double n = 0;
    const Value& v = c.arg(0);
    if (v.isRange()) {
        c.ev.forEachCell(v.range, [&](const CellView& cell) {
            if (crit.matches(cell))
                ++n;
        });
    } else if (crit.matches(v)) {
        n = 1;
    }
    return Value::num(n);
}

// Every argument must have the first argument's length. Elements that are not numbers multiply as
// 0: {1,2} with {3,"x"} gives 1*3 + 2*0 = 3.
Value fnSumProduct(FunctionCall& c)
{
    if (c.count() == 0)
        return Value::num(0);
    const size_t length = lengthOf(c.arg(0));
    for (int i = 1; i < c.count(); ++i)
        if (lengthOf(c.arg(i)) != length)
            return Value::err(FormulaError::Value);
    double sum = 0;
    for (size_t k = 0; k < length; ++k) {
        double p = 1;
        for (int i = 0; i < c.count(); ++i) {
            const CellView v = elementAt(c, c.arg(i), k);
            p *= v.kind == Value::Kind::Number ? v.number : 0.0;
        }
        sum += p;
    }
    return Value::num(sum);
}

Value fnAverage(FunctionCall& c)
{
    std::vector<double> xs;
    if (const FormulaError e = argumentNumbers(c, 0, c.count() - 1, xs); e != FormulaError::None)
        return Value::err(e);
    // AVERAGE with no numbers at all gives #DIV/0!.
    if (xs.empty())
        return Value::err(FormulaError::Div0);
    double s = 0;
    for (double x : xs)
        s += x;
    return Value::num(s / xs.size());
}

// A direct argument counts only when it already is a number; it is not converted, so text such as
// "5" is not counted and raises no error.
Value fnCount(FunctionCall& c)
{
    double n = 0;
    for (int i = 0; i < c.count(); ++i) {
        const Value& v = c.arg(i);
        if (v.isRange())
            c.ev.forEachCell(v.range, [&](const CellView& cell) { n += cell.kind == Value::Kind::Number; });
        else
            n += v.isNumber();
    }
    return Value::num(n);
}

Value fnCountA(FunctionCall& c)
{
    double n = 0;
    // An empty text is treated like a blank cell and is not counted.
    auto counts = [](const CellView& v) {
        return v.kind != Value::Kind::Empty && !(v.kind == Value::Kind::Text && v.text->isEmpty());
    };
    for (int i = 0; i < c.count(); ++i) {
        const Value& v = c.arg(i);
        if (v.isRange())
            c.ev.forEachCell(v.range, [&](const CellView& cell) { n += counts(cell); });
        else
            n += counts(viewOf(v));
    }
    return Value::num(n);
}

Value fnCountBlank(FunctionCall& c)
{
    if (!c.has(0))
        return Value::err(FormulaError::Value);
    double n = 0;
    const Value& r = c.arg(0);
    // Counts exactly the cells that COUNTA's test rejects: blank cells and empty texts.
    for (size_t k = 0, len = lengthOf(r); k < len; ++k) {
        const CellView v = elementAt(c, r, k);
        n += v.kind == Value::Kind::Empty || (v.kind == Value::Kind::Text && v.text->isEmpty());
    }
    return Value::num(n);
}

Value fnMax(FunctionCall& c)
{
    std::vector<double> xs;
    if (const FormulaError e = argumentNumbers(c, 0, c.count() - 1, xs); e != FormulaError::None)
        return Value::err(e);
    // MAX and MIN with no numbers give 0 rather than an error.
    if (xs.empty())
        return Value::num(0);
    return Value::num(*std::max_element(xs.begin(), xs.end()));
}

Value fnMin(FunctionCall& c)
{
    std::vector<double> xs;
    if (const FormulaError e = argumentNumbers(c, 0, c.count() - 1, xs); e != FormulaError::None)
        return Value::err(e);
    if (xs.empty())
        return Value::num(0);
    return Value::num(*std::min_element(xs.begin(), xs.end()));
}

Value fnMedian(FunctionCall& c)
{
    std::vector<double> xs;
    if (const FormulaError e = argumentNumbers(c, 0, c.count() - 1, xs); e != FormulaError::None)
        return Value::err(e);
    // MEDIAN with no numbers gives #NUM!.
    if (xs.empty())
        return Value::err(FormulaError::Num);
    std::sort(xs.begin(), xs.end());
    // With 5 sorted numbers the median is xs[2]; with 4 it is (xs[1]+xs[2])/2.
    const size_t m = xs.size() / 2;
    return Value::num(xs.size() % 2 ? xs[m] : (xs[m - 1] + xs[m]) / 2);
}

// Only argument 0 supplies the data set, using argumentNumbers' rules, so the non-number cells of
// a range are ignored.
static Value kth(FunctionCall& c, bool largest)
{
    if (!c.has(0))
        return Value::err(FormulaError::Value);
    std::vector<double> xs;
    if (const FormulaError e = argumentNumbers(c, 0, 0, xs); e != FormulaError::None)
        return Value::err(e);
    NUM(k, 1);
    // k is checked before flooring and then floored: LARGE(data,2.5) reads xs[1], the second
    // largest, while a k below 1 or above the count gives #NUM!.
    if (k < 1 || k > static_cast<double>(xs.size()))
        return Value::err(FormulaError::Num);
    if (largest)
        std::sort(xs.begin(), xs.end(), std::greater<double>());
    else
        std::sort(xs.begin(), xs.end());
    return Value::num(xs[static_cast<size_t>(std::floor(k)) - 1]);
}

Value fnLarge(FunctionCall& c) { return kth(c, true); }
Value fnSmall(FunctionCall& c) { return kth(c, false); }

// The number must appear in the list, else #N/A. Its rank is 1 plus the count of values strictly
// greater (order 0) or strictly smaller (any other order), so ties share a rank: in {5,3,5,1}, the
// value 5 ranks 1 and 3 ranks 3.
Value fnRank(FunctionCall& c)
{
    NUM(x, 0);
    if (!c.has(1))
        return Value::err(FormulaError::Value);
    std::vector<double> xs;
    if (const FormulaError e = argumentNumbers(c, 1, 1, xs); e != FormulaError::None)
        return Value::err(e);
    NUM_OR(order, 2, 0.0);
    if (std::find(xs.begin(), xs.end(), x) == xs.end())
        return Value::err(FormulaError::NA);
    double rank = 1;
    for (double y : xs)
        rank += order == 0 ? (y > x) : (y < x);
    return Value::num(rank);
}

} // namespace functions
} // namespace lekhora::sheet
