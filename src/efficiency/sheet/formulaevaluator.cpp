/*
 * Evaluates a parsed formula tree against an environment of cells and defined names, and turns the
 * outcome into a value a cell can store. evaluate checks the parse result, then eval walks the
 * nodes from the root and hands operators to evalBinary, calls to evalCall and names to evalName;
 * each returns the first error operand unchanged. Cells are read through view, which turns stored
 * "#…" error texts and formula-written TRUE/FALSE back into errors and logicals. rangeError caches
 * the first error of each rectangle in rangeErrors_ for the evaluator's whole life, so cells must
 * not change while one evaluator is in use.
 */
#include "efficiency/sheet/formulaevaluator.h"

#include "efficiency/sheet/criteria.h"
#include "efficiency/sheet/functioncatalogue.h"
#include "efficiency/sheet/numbertext.h"

#include <cmath>

namespace lekhora::sheet {

// Text is copied into the Value here; any kind without a case, Range included, becomes Empty.
Value CellView::toValue() const
{
    switch (kind) {
    case Value::Kind::Number: return Value::num(number);
    case Value::Kind::Text: return Value::str(*text);
    case Value::Kind::Logical: return Value::boolean(logical);
    case Value::Kind::Error: return Value::err(error);
    default: return Value::empty();
    }
}

// Whole finite numbers print as they are; any other value is rounded to 10 places first, so the
// float noise in 0.1+0.2 is gone before shortestNumberText prints it.
QString numberToText(double x)
{
    if (std::isfinite(x) && std::floor(x) == x)
        return shortestNumberText(x);
    return shortestNumberText(roundToPlaces(x, 10));
}

// Commas anywhere are dropped, so "1,234.5" reads as 1234.5 and "1,2,3" as 123; the string is
// copied only when a comma is present. Unreadable or infinite text gives #VALUE!.
FormulaError textToNumber(const QString& s, double& out)
{
    std::optional<double> v;
    if (s.contains(u','))
        v = readPlainNumber(QString(s).remove(u','));
    else
        v = readPlainNumber(s);
    if (!v || !std::isfinite(*v))
        return FormulaError::Value;
    out = *v;
    return FormulaError::None;
}

// A missing store or missing record reads as Empty, as does a record whose value is neither number
// nor text. The text pointer refers into the record, so the view is only good while that record
// lives.
CellView FormulaEvaluator::view(int row, int col) const
{
    CellView v;
    const CellRecord* r = env_.cells ? env_.cells->find(CellAddress{row, col}) : nullptr;
    if (!r)
        return v;
    if (r->value.isNumber()) {
        v.kind = Value::Kind::Number;
        v.number = r->value.number();
    } else if (r->value.isText()) {
        const QString& t = r->value.text();
        // A leading '#' makes an error only when errorFromText knows the text; "#tag" stays text.
        if (!t.isEmpty() && t[0] == u'#') {
            const FormulaError e = errorFromText(t);
            if (e != FormulaError::None) {
                v.kind = Value::Kind::Error;
                v.error = e;
                return v;
            }
        }
        // Only formula cells count, because storedResult writes logicals as TRUE/FALSE text; a
        // typed "TRUE" in a plain cell stays text.
        if (r->formula && (t == QLatin1String("TRUE") || t == QLatin1String("FALSE"))) {
            v.kind = Value::Kind::Logical;
            v.logical = t[0] == u'T';
            return v;
        }
        v.kind = Value::Kind::Text;
        v.text = &t;
    }
    return v;
}

FormulaError FormulaEvaluator::rangeError(const CellRect& r)
{
    const auto clipped = r.clippedToSheet();
    // A rectangle wholly off the sheet has no cells to hold errors and is not cached.
    if (!clipped)
        return FormulaError::None;
    // The key is built from the unclipped corners, so a later lookup hits only for the same
    // rectangle as written.
    const quint64 key = (quint64(r.top) << 30) | (quint64(r.left) << 20) | (quint64(r.bottom) << 10) | quint64(r.right);
    auto it = rangeErrors_.constFind(key);
    if (it != rangeErrors_.constEnd())
        return *it;
    FormulaError found = FormulaError::None;
    // Scans row by row and stops at the first error: the break ends the row and the outer
    // condition ends the scan.
    for (int row = clipped->top; row <= clipped->bottom && found == FormulaError::None; ++row)
        for (int col = clipped->left; col <= clipped->right; ++col) {
            const CellView v = view(row, col);
            if (v.kind == Value::Kind::Error) {
                found = v.error;
                break;
            }
        }
    // None is cached as well, so an error-free range is not scanned again in this pass.
    rangeErrors_.insert(key, found);
    return found;
}

// A range holding any error evaluates to that error, so in SUM(A1:A3) with A2 holding #DIV/0!
// evalCall returns #DIV/0! before SUM runs.
Value FormulaEvaluator::rangeValue(const CellRect& r)
{
    const FormulaError e = rangeError(r);
    if (e != FormulaError::None)
        return Value::err(e);
    return Value::rect(r);
}

// A range stands for its top-left cell: in =A1:C3+1 only A1 is read.
Value FormulaEvaluator::single(const Value& v) const
{
    if (v.kind != Value::Kind::Range)
        return v;
    return cell(v.range.top, v.range.left);
}

FormulaError FormulaEvaluator::toNumber(const Value& in, double& out) const
{
    // single never yields a Range, so the Range case below only falls through to #VALUE!.
    const Value v = in.isRange() ? single(in) : in;
    switch (v.kind) {
    case Value::Kind::Number: out = v.number; return FormulaError::None;
    case Value::Kind::Logical: out = v.logical ? 1 : 0; return FormulaError::None;
    case Value::Kind::Empty: out = 0; return FormulaError::None;
    case Value::Kind::Text: return textToNumber(v.text, out);
    case Value::Kind::Error: return v.error;
    case Value::Kind::Range: break;
    }
    return FormulaError::Value;
}

FormulaError FormulaEvaluator::toText(const Value& in, QString& out) const
{
    const Value v = in.isRange() ? single(in) : in;
    switch (v.kind) {
    case Value::Kind::Number: out = numberToText(v.number); return FormulaError::None;
    case Value::Kind::Logical: out = v.logical ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); return FormulaError::None;
    case Value::Kind::Empty: out.clear(); return FormulaError::None;
    case Value::Kind::Text: out = v.text; return FormulaError::None;
    case Value::Kind::Error: return v.error;
    case Value::Kind::Range: break;
    }
    return FormulaError::Value;
}

FormulaError FormulaEvaluator::toLogical(const Value& in, bool& out) const
{
    const Value v = in.isRange() ? single(in) : in;
    switch (v.kind) {
    case Value::Kind::Logical: out = v.logical; return FormulaError::None;
    case Value::Kind::Number: out = v.number != 0; return FormulaError::None;
    case Value::Kind::Empty: out = false; return FormulaError::None;
    case Value::Kind::Text:
        // Empty text and "false" in any case are false, "true" in any case is true; other text
        // such as "yes" is #VALUE!.
        if (v.text.isEmpty() || v.text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
            out = false;
            return FormulaError::None;
        }
        if (v.text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
            out = true;
            return FormulaError::None;
        }
        return FormulaError::Value;
    case Value::Kind::Error: return v.error;
    case Value::Kind::Range: break;
    }
    return FormulaError::Value;
}

// A syntax error from the parser wins; a negative root means no tree and gives the Error code.
Value FormulaEvaluator::evaluate(const ParsedFormula& f)
{
    if (f.syntaxError != FormulaError::None)
        return Value::err(f.syntaxError);
    if (f.root < 0)
        return Value::err(FormulaError::Error);
    return eval(f, f.root);
}

// v.number == 0 also holds for -0.0, so negative zero is stored as 0. Empty results and anything
// else store 0.
CellValue FormulaEvaluator::storedResult(const Value& in)
{
    Value v = in.isRange() ? single(in) : in;
    switch (v.kind) {
    case Value::Kind::Number:
        if (!std::isfinite(v.number))
            return CellValue(errorText(FormulaError::Num));
        return CellValue(v.number == 0 ? 0.0 : v.number);
    case Value::Kind::Text: return CellValue(v.text.left(kMaxStoredText));
    case Value::Kind::Logical: return CellValue(v.logical ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    case Value::Kind::Error: return CellValue(errorText(v.error));
    case Value::Kind::Empty:
    case Value::Kind::Range: break;
    }
    return CellValue(0.0);
}

namespace {

Value checkedNumber(double x)
{
    // Turns overflow and NaN into #NUM!, e.g. 1e308*10.
    if (!std::isfinite(x))
        return Value::err(FormulaError::Num);
    return Value::num(x);
}

} // namespace

Value FormulaEvaluator::eval(const ParsedFormula& f, int index)
{
    const FormulaNode& n = f.nodes[index];
    switch (n.kind) {
    case FormulaNode::Kind::Number: return Value::num(n.number);
    case FormulaNode::Kind::Text: return Value::str(n.text);
    case FormulaNode::Kind::Logical: return Value::boolean(n.logical);
    case FormulaNode::Kind::Error: return Value::err(n.error);
    // A single-cell reference reads the top-left of its rectangle.
    case FormulaNode::Kind::Cell: return cell(n.rect.top, n.rect.left);
    case FormulaNode::Kind::Range: return rangeValue(n.rect);
    case FormulaNode::Kind::Name: return evalName(n.text);
    case FormulaNode::Kind::Negate:
    case FormulaNode::Kind::Identity:
    // Percent divides by 100, so 50% is 0.5; Identity still converts, so +"3" gives 3 and +"x"
    // gives #VALUE!.
    case FormulaNode::Kind::Percent: {
        const Value a = eval(f, n.a);
        if (a.isError())
            return a;
        double x;
        if (const FormulaError e = toNumber(a, x); e != FormulaError::None)
            return Value::err(e);
        if (n.kind == FormulaNode::Kind::Negate)
            return Value::num(-x);
        if (n.kind == FormulaNode::Kind::Percent)
            return Value::num(x / 100);
        return Value::num(x);
    }
    case FormulaNode::Kind::Binary: return evalBinary(f, n);
    case FormulaNode::Kind::Call: return evalCall(f, n);
    }
    return Value::err(FormulaError::Error);
}

Value FormulaEvaluator::evalBinary(const ParsedFormula& f, const FormulaNode& n)
{
    // Operands are evaluated left then right; when the left one is an error the right one is never
    // evaluated.
    const Value a = eval(f, n.a);
    if (a.isError())
        return a;
    const Value b = eval(f, n.b);
    if (b.isError())
        return b;
    switch (n.op) {
    case FormulaOp::Eq: case FormulaOp::Ne: case FormulaOp::Lt:
    case FormulaOp::Gt: case FormulaOp::Le: case FormulaOp::Ge: {
        // Comparison takes the top-left cell of a range operand; an error found there is returned
        // as it is.
        const Value sa = single(a), sb = single(b);
        if (sa.isError())
            return sa;
        if (sb.isError())
            return sb;
        const int c = compareValues(sa, sb);
        switch (n.op) {
        case FormulaOp::Eq: return Value::boolean(c == 0);
        case FormulaOp::Ne: return Value::boolean(c != 0);
        case FormulaOp::Lt: return Value::boolean(c < 0);
        case FormulaOp::Gt: return Value::boolean(c > 0);
        case FormulaOp::Le: return Value::boolean(c <= 0);
        default: return Value::boolean(c >= 0);
        }
    }
    case FormulaOp::Amp: {
        QString x, y;
        if (const FormulaError e = toText(a, x); e != FormulaError::None)
            return Value::err(e);
        if (const FormulaError e = toText(b, y); e != FormulaError::None)
            return Value::err(e);
        // Joined text longer than kMaxFormulaText is #VALUE!.
        if (x.size() + y.size() > kMaxFormulaText)
            return Value::err(FormulaError::Value);
        return Value::str(x + y);
    }
    default: break;
    }
    double x, y;
    if (const FormulaError e = toNumber(a, x); e != FormulaError::None)
        return Value::err(e);
    if (const FormulaError e = toNumber(b, y); e != FormulaError::None)
        return Value::err(e);
    switch (n.op) {
    case FormulaOp::Plus: return checkedNumber(x + y);
    case FormulaOp::Minus: return checkedNumber(x - y);
    case FormulaOp::Star: return checkedNumber(x * y);
    case FormulaOp::Slash:
        // A zero divisor is #DIV/0! before any division happens.
        if (y == 0)
            return Value::err(FormulaError::Div0);
        return checkedNumber(x / y);
    // pow can give NaN, e.g. (-8)^(1/3), which checkedNumber turns into #NUM!.
    case FormulaOp::Caret: return checkedNumber(std::pow(x, y));
    default: break;
    }
    return Value::err(FormulaError::Error);
}

Value FormulaEvaluator::evalCall(const ParsedFormula& f, const FormulaNode& n)
{
    const FunctionInfo& info = functionCatalogue()[n.function];
    QVarLengthArray<Value, 8> args;
    args.reserve(n.argCount);
    // IFERROR is found by its catalogue name, and only its first argument may carry an error into
    // the function.
    const bool catchFirst = info.name == QLatin1String("IFERROR");
    for (int i = 0; i < n.argCount; ++i) {
        // Every argument is evaluated before the function runs; the first error stops the call and
        // is returned.
        Value v = eval(f, f.args[n.firstArg + i]);
        if (v.isError() && !(catchFirst && i == 0))
            return v;
        args.push_back(std::move(v));
    }
    // FunctionCall points into args, so it is only valid during this impl call.
    FunctionCall call(*this, args.data(), static_cast<int>(args.size()));
    Value result = info.impl(call);
    // Function results pass the same checks as operators: non-finite numbers become #NUM!,
    // overlong text #VALUE!.
    if (result.isNumber() && !std::isfinite(result.number))
        return Value::err(FormulaError::Num);
    if (result.isText() && result.text.size() > kMaxFormulaText)
        return Value::err(FormulaError::Value);
    return result;
}

Value FormulaEvaluator::evalName(const QString& name)
{
    // No names table or an unknown name gives #NAME?.
    if (!env_.names)
        return Value::err(FormulaError::Name);
    auto it = env_.names->constFind(name);
    if (it == env_.names->constEnd())
        return Value::err(FormulaError::Name);
    QString ref = *it;
    // Dollar signs are dropped, so "$A$1:$B$2" parses as A1:B2; text that still does not parse
    // gives #REF!.
    ref.remove(u'$');
    const auto rect = parseRange(ref.trimmed());
    if (!rect)
        return Value::err(FormulaError::Ref);
    // A reference without a colon is one cell's value; with a colon it is a range, checked for
    // errors like any range.
    if (!ref.contains(u':'))
        return cell(rect->top, rect->left);
    return rangeValue(*rect);
}

} // namespace lekhora::sheet
