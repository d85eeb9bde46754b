#pragma once

#include "efficiency/sheet/cellrecord.h"
#include "efficiency/sheet/cellstore.h"
#include "efficiency/sheet/formulaparser.h"
#include "efficiency/sheet/formulavalue.h"

#include <QHash>
#include <QVarLengthArray>

namespace lekhora::sheet {

// Defined names: upper-case name → reference text as stored.
using DefinedNames = QHash<QString, QString>;

// What formulas read: the cells (formula cells hold their latest results), the defined names and
// the clock's current serial for NOW and TODAY.
struct EvalEnvironment {
    const CellStore* cells = nullptr;
    const DefinedNames* names = nullptr;
    double nowSerial = 0;
};

// A cell as a formula reads it, without copying its text.
struct CellView {
    Value::Kind kind = Value::Kind::Empty;
    bool logical = false;
    FormulaError error = FormulaError::None;
    double number = 0;
    const QString* text = nullptr;
    Value toValue() const;
};

// Evaluates parsed formulas against an environment. One evaluator serves one recalculation pass:
// it remembers which ranges hold errors, which is only valid while the cells do not change
// underneath (the pass writes each formula's result before anything reads it).
class FormulaEvaluator {
public:
    explicit FormulaEvaluator(const EvalEnvironment& env) : env_(env) {}

    // The formula's value: any kind, including a range or an error.
    Value evaluate(const ParsedFormula& f);
    // The value to store in the cell: number, text (cut to 1000 characters; TRUE/FALSE for logicals,
    // error texts for errors), 0 for an empty result, the top-left value of a range; #NUM! for a
    // non-finite number.
    CellValue storedResult(const Value& v);

    // Reading cells.
    CellView view(int row, int col) const;
    Value cell(int row, int col) const { return view(row, col).toValue(); }
    // The first error among a rectangle's cells (row by row), or None.
    FormulaError rangeError(const CellRect& r);
    template <typename F>
    void forEachCell(const CellRect& r, F&& f) const
    {
        for (int row = r.top; row <= r.bottom; ++row)
            for (int col = r.left; col <= r.right; ++col)
                f(view(row, col));
    }

    // Conversions (6 of the formula rules). Each returns None or the error that stops evaluation.
    Value single(const Value& v) const;
    FormulaError toNumber(const Value& v, double& out) const;
    FormulaError toText(const Value& v, QString& out) const;
    FormulaError toLogical(const Value& v, bool& out) const;

    const EvalEnvironment& environment() const { return env_; }

private:
    Value eval(const ParsedFormula& f, int node);
    Value evalBinary(const ParsedFormula& f, const FormulaNode& n);
    Value evalCall(const ParsedFormula& f, const FormulaNode& n);
    Value evalName(const QString& name);
    Value rangeValue(const CellRect& r);

    const EvalEnvironment& env_;
    QHash<quint64, FormulaError> rangeErrors_;
};

// The arguments of one function call, already evaluated (errors have been dealt with, except for
// IFERROR's first argument).
class FunctionCall {
public:
    FunctionCall(FormulaEvaluator& ev, const Value* args, int count) : ev(ev), args_(args), count_(count) {}
    FormulaEvaluator& ev;
    int count() const { return count_; }
    bool has(int i) const { return i < count_; }
    const Value& arg(int i) const { return args_[i]; }

private:
    const Value* args_;
    int count_;
};

// Number ↔ text conversions shared with the display code.
QString numberToText(double x);                 // whole numbers plainly, others rounded to 10 places
FormulaError textToNumber(const QString& s, double& out);   // commas removed; #VALUE! when unreadable

} // namespace lekhora::sheet
