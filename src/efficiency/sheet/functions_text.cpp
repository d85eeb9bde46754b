// Text, Logical, Date & Time and Financial functions.

#include "efficiency/sheet/dateserial.h"
#include "efficiency/sheet/functionarguments.h"
#include "efficiency/sheet/numbertext.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lekhora::sheet::functions {

namespace {

// A character count or position cut to a whole number toward zero, kept within int range.
qsizetype wholeCount(double x)
{
    // NaN also fails isfinite and, since NaN > 0 is false, maps to the int minimum, so callers see
    // it as a very negative count.
    if (!std::isfinite(x))
        return x > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    // Truncation goes toward zero, so 2.9 gives 2 and −2.9 gives −2. Clamping afterwards keeps the
    // cast within int range.
    x = std::trunc(x);
    if (x > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (x < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<qsizetype>(x);
}

} // namespace

// ---- Text ----

Value fnConcatenate(FunctionCall& c)
{
    // Arguments are converted to text left to right, and the first conversion error is returned.
    // The length is checked before each append, so the result never exceeds kMaxFormulaText.
    QString out;
    for (int i = 0; i < c.count(); ++i) {
        QString t;
        if (const FormulaError e = c.ev.toText(c.arg(i), t); e != FormulaError::None)
            return Value::err(e);
        if (out.size() + t.size() > kMaxFormulaText)
            return Value::err(FormulaError::Value);
        out += t;
    }
    return Value::str(out);
}

Value fnExact(FunctionCall& c)
{
    // Plain QString equality is case-sensitive, so "a" against "A" gives FALSE.
    TEXT(a, 0);
    TEXT(b, 1);
    return Value::boolean(a == b);
}

// Positions are 1-based, and a start below 1 is raised to 1. An empty needle returns the start,
// capped at length + 1, so "abc" with start 10 gives 4. Otherwise FIND("b", "abcb", 3) searches
// from index 2 and returns 4.
Value fnFind(FunctionCall& c)
{
    TEXT(needle, 0);
    TEXT(hay, 1);
    NUM_OR(startArg, 2, 1.0);
    qsizetype start = wholeCount(startArg);
    if (start < 1)
        start = 1;
    if (needle.isEmpty())
        return Value::num(static_cast<double>(std::min<qsizetype>(start, hay.size() + 1)));
    if (start > hay.size())
        return Value::err(FormulaError::Value);
    const qsizetype at = hay.indexOf(needle, start - 1, Qt::CaseSensitive);
    if (at < 0)
        return Value::err(FormulaError::Value);
    return Value::num(static_cast<double>(at + 1));
}

// A negative count keeps all but the last |k| characters: LEFT("hello", −2) keeps 3, giving "hel".
// If |k| reaches the length, the result is empty.
Value fnLeft(FunctionCall& c)
{
    TEXT(t, 0);
    NUM_OR(n, 1, 1.0);
    const qsizetype k = wholeCount(n);
    if (k >= 0)
        return Value::str(t.left(k));
    const qsizetype keep = t.size() + k;
    return Value::str(keep > 0 ? t.left(keep) : QString());
}

// Zero or negative counts give empty text. A count past the length returns the whole text.
Value fnRight(FunctionCall& c)
{
    TEXT(t, 0);
    NUM_OR(n, 1, 1.0);
    const qsizetype k = wholeCount(n);
    if (k <= 0)
        return Value::str(QString());
    return Value::str(t.right(k));
}

// The start is raised to at least 1 and the count to at least 0. MID("hello", 2, 3) takes mid(1,
// 3), giving "ell", and a count running past the end stops at the end.
Value fnMid(FunctionCall& c)
{
    TEXT(t, 0);
    NUM(s, 1);
    NUM(n, 2);
    const qsizetype start = std::max<qsizetype>(1, wholeCount(s));
    const qsizetype count = std::max<qsizetype>(0, wholeCount(n));
    if (start > t.size())
        return Value::str(QString());
    return Value::str(t.mid(start - 1, count));
}

Value fnLen(FunctionCall& c)
{
    TEXT(t, 0);
    return Value::num(static_cast<double>(t.size()));
}

Value fnLower(FunctionCall& c)
{
    TEXT(t, 0);
    return Value::str(t.toLower());
}

Value fnUpper(FunctionCall& c)
{
    TEXT(t, 0);
    return Value::str(t.toUpper());
}

// Only ASCII a–z are capitalised, by subtracting 32 when the previous character is not a lowercase
// ASCII letter. Digits and apostrophes therefore start words: "o'neil 2nd" becomes "O'Neil 2Nd".
Value fnProper(FunctionCall& c)
{
    TEXT(t, 0);
    QString s = t.toLower();
    bool start = true;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t ch = s[i].unicode();
        const bool az = ch >= u'a' && ch <= u'z';
        if (az && start)
            s[i] = QChar(ch - 32);
        start = !az;
    }
    return Value::str(s);
}

Value fnRept(FunctionCall& c)
{
    TEXT(t, 0);
    NUM(n, 1);
    // The count is floored and negatives become 0, so REPT("ab", 3.7) gives "ababab". The size
    // check is done in double before repeated() builds anything.
    const double times = std::max(0.0, std::floor(n));
    if (t.isEmpty() || times == 0)
        return Value::str(QString());
    if (times * static_cast<double>(t.size()) > kMaxFormulaText)
        return Value::err(FormulaError::Value);
    return Value::str(t.repeated(static_cast<qsizetype>(times)));
}

Value fnSubstitute(FunctionCall& c)
{
    TEXT(t, 0);
    TEXT(oldText, 1);
    TEXT(newText, 2);
    // Empty old text leaves the input unchanged in both modes.
    if (oldText.isEmpty())
        return Value::str(t);
    // With an instance, only the n-th non-overlapping match is replaced. Matching resumes after
    // each match, and an instance of 0 or less never matches, so the text comes back unchanged.
    if (c.has(3)) {
        NUM(inst, 3);
        const qsizetype wanted = wholeCount(inst);
        qsizetype count = 0, at = 0;
        while ((at = t.indexOf(oldText, at)) >= 0) {
            if (++count == wanted) {
                QString out = t;
                out.replace(at, oldText.size(), newText);
                return Value::str(out);
            }
            at += oldText.size();
        }
        return Value::str(t);
    }
    // The predicted length is length + occurrences × (new − old): replacing "a" with "bb" in "aaa"
    // predicts 3 + 3 × 1 = 6.
    const qsizetype occurrences = t.count(oldText);
    if (static_cast<double>(t.size()) + static_cast<double>(occurrences) * (newText.size() - oldText.size())
        > kMaxFormulaText)
        return Value::err(FormulaError::Value);
    QString out = t;
    out.replace(oldText, newText);
    return Value::str(out);
}

Value fnTrim(FunctionCall& c)
{
    // Script spaces are stripped only at the ends. Inside, only runs of ASCII spaces collapse to
    // one, so an inner tab or no-break space stays.
    TEXT(t, 0);
    const QString trimmed = trimScriptSpace(t).toString();
    QString out;
    out.reserve(trimmed.size());
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        if (trimmed[i] == u' ' && !out.isEmpty() && out.back() == u' ')
            continue;
        out.append(trimmed[i]);
    }
    return Value::str(out);
}

// ---- Logical ----

static Value allOrAny(FunctionCall& c, bool all)
{
    // Ranges are walked element by element and blank elements are skipped. The loop returns at the
    // first deciding value, so an error after it is never reported. With nothing but blanks, AND
    // gives TRUE and OR gives FALSE.
    for (int i = 0; i < c.count(); ++i) {
        const Value& v = c.arg(i);
        const size_t n = lengthOf(v);
        for (size_t k = 0; k < n; ++k) {
            const CellView e = elementAt(c, v, k);
            if (e.kind == Value::Kind::Empty)
                continue;
            bool b;
            if (const FormulaError err = c.ev.toLogical(e.toValue(), b); err != FormulaError::None)
                return Value::err(err);
            if (all && !b)
                return Value::boolean(false);
            if (!all && b)
                return Value::boolean(true);
        }
    }
    return Value::boolean(all);
}

Value fnAnd(FunctionCall& c) { return allOrAny(c, true); }
Value fnOr(FunctionCall& c) { return allOrAny(c, false); }

Value fnNot(FunctionCall& c)
{
    // NOT with no argument gives TRUE.
    if (!c.has(0))
        return Value::boolean(true);
    bool b;
    if (const FormulaError e = c.ev.toLogical(c.arg(0), b); e != FormulaError::None)
        return Value::err(e);
    return Value::boolean(!b);
}

Value fnTrue(FunctionCall&) { return Value::boolean(true); }
Value fnFalse(FunctionCall&) { return Value::boolean(false); }

Value fnIf(FunctionCall& c)
{
    // A missing test counts as FALSE. When the chosen branch is absent, the test itself is
    // returned: IF(FALSE, 1) gives FALSE. Only the chosen branch goes through single().
    bool test = false;
    if (c.has(0))
        if (const FormulaError e = c.ev.toLogical(c.arg(0), test); e != FormulaError::None)
            return Value::err(e);
    const int pick = test ? 1 : 2;
    if (!c.has(pick))
        return Value::boolean(test);
    return c.ev.single(c.arg(pick));
}

Value fnIfError(FunctionCall& c)
{
    // Anything but exactly two arguments is an error. The chosen argument is returned as given,
    // without being reduced by single().
    if (c.count() != 2)
        return Value::err(FormulaError::Error);
    return c.arg(0).isError() ? c.arg(1) : c.arg(0);
}

Value fnIfs(FunctionCall& c)
{
    // Arguments come in condition/value pairs. An odd count, or no true condition, gives #N/A. The
    // first true condition wins, and a condition that fails to convert stops the search with its
    // error.
    if (c.count() < 2 || c.count() % 2 != 0)
        return Value::err(FormulaError::NA);
    for (int i = 0; i < c.count(); i += 2) {
        bool b;
        if (const FormulaError e = c.ev.toLogical(c.arg(i), b); e != FormulaError::None)
            return Value::err(e);
        if (b)
            return c.ev.single(c.arg(i + 1));
    }
    return Value::err(FormulaError::NA);
}

// ---- Date & Time ----

Value fnDate(FunctionCall& c)
{
    NUM(y, 0);
    NUM(m, 1);
    NUM(d, 2);
    // dateSerial returns nothing when it cannot form a serial, and that becomes #NUM!.
    const auto s = dateSerial(y, m, d);
    if (!s)
        return Value::err(FormulaError::Num);
    return Value::num(*s);
}

static Value datePart(FunctionCall& c, int which)
{
    NUM(x, 0);
    const auto d = civilFromSerial(x);
    if (!d)
        return Value::err(FormulaError::Num);
    // which 0 gives the day, 1 the month, and any other value the year.
    return Value::num(which == 0 ? d->day : which == 1 ? d->month : d->year);
}

Value fnDay(FunctionCall& c) { return datePart(c, 0); }
Value fnMonth(FunctionCall& c) { return datePart(c, 1); }
Value fnYear(FunctionCall& c) { return datePart(c, 2); }

Value fnDays(FunctionCall& c)
{
    NUM(end, 0);
    NUM(start, 1);
    // Both serials are floored first, so time of day is ignored: DAYS(10.9, 3.2) gives 7.
    return Value::num(std::floor(end) - std::floor(start));
}

Value fnNow(FunctionCall& c) { return Value::num(c.ev.environment().nowSerial); }
// NOW keeps the fractional time of the environment's serial, and TODAY drops it.
Value fnToday(FunctionCall& c) { return Value::num(std::floor(c.ev.environment().nowSerial)); }

// ---- Financial ----

Value fnPmt(FunctionCall& c)
{
    // With g = (1 + rate)^nper, the payment is −rate(pv·g + fv) / ((1 + rate·type)(g − 1)). For
    // rate 0.1, nper 2 and pv 100, g = 1.21 and the payment is −12.1 / 0.21 ≈ −57.62. At zero rate
    // it is −(pv + fv) / nper.
    NUM(rate, 0);
    NUM(nper, 1);
    NUM(pv, 2);
    NUM_OR(fv, 3, 0.0);
    NUM_OR(type, 4, 0.0);
    if (rate == 0) {
        if (nper == 0)
            return Value::err(FormulaError::Div0);
        return Value::num(-(pv + fv) / nper);
    }
    const double g = std::pow(1 + rate, nper);
    return Value::num(-rate * (pv * g + fv) / ((1 + rate * type) * (g - 1)));
}

Value fnFv(FunctionCall& c)
{
    // Uses FV = −(pv·g + pmt(1 + rate·type)(g − 1) / rate). For rate 0.1, nper 2 and pmt −10, (g −
    // 1) / rate = 2.1, so FV = 21.
    NUM(rate, 0);
    NUM(nper, 1);
    NUM(pmt, 2);
    NUM_OR(pv, 3, 0.0);
    NUM_OR(type, 4, 0.0);
    if (rate == 0)
        return Value::num(-(pv + pmt * nper));
    const double g = std::pow(1 + rate, nper);
    return Value::num(-(pv * g + pmt * (1 + rate * type) * (g - 1) / rate));
}

Value fnPv(FunctionCall& c)
{
    // Solves the same relation for pv. With rate 0.1, nper 2 and pmt −57.62, −(−57.62 × 2.1) /
    // 1.21 ≈ 100, matching the PMT example.
    NUM(rate, 0);
    NUM(nper, 1);
    NUM(pmt, 2);
    NUM_OR(fv, 3, 0.0);
    NUM_OR(type, 4, 0.0);
    if (rate == 0)
        return Value::num(-(fv + pmt * nper));
    const double g = std::pow(1 + rate, nper);
    return Value::num(-(fv + pmt * (1 + rate * type) * (g - 1) / rate) / g);
}

} // namespace lekhora::sheet::functions
