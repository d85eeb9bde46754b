#pragma once

#include "efficiency/sheet/cellref.h"

#include <QString>

#include <cstdint>

namespace lekhora::sheet {

// The error results of formulas. `None` means "no error".
enum class FormulaError : std::uint8_t { None, Div0, NA, Name, Num, Ref, Value, Null, Error };

QString errorText(FormulaError e);
// The error a stored text stands for, or None.
FormulaError errorFromText(QStringView text);

// A value during evaluation. A range value only names its rectangle; its cells are read through
// the evaluation context when a function walks it. An error value interrupts evaluation.
struct Value {
    enum class Kind : std::uint8_t { Empty, Number, Text, Logical, Range, Error };
    Kind kind = Kind::Empty;
    bool logical = false;
    FormulaError error = FormulaError::None;
    double number = 0;
    CellRect range;
    QString text;

    static Value empty() { return {}; }
    static Value num(double n)
    {
        Value v;
        v.kind = Kind::Number;
        v.number = n;
        return v;
    }
    static Value str(QString s)
    {
        Value v;
        v.kind = Kind::Text;
        v.text = std::move(s);
        return v;
    }
    static Value boolean(bool b)
    {
        Value v;
        v.kind = Kind::Logical;
        v.logical = b;
        return v;
    }
    static Value err(FormulaError e)
    {
        Value v;
        v.kind = Kind::Error;
        v.error = e;
        return v;
    }
    static Value rect(const CellRect& r)
    {
        Value v;
        v.kind = Kind::Range;
        v.range = r;
        return v;
    }
    bool isError() const { return kind == Kind::Error; }
    bool isNumber() const { return kind == Kind::Number; }
    bool isText() const { return kind == Kind::Text; }
    bool isEmpty() const { return kind == Kind::Empty; }
    bool isLogical() const { return kind == Kind::Logical; }
    bool isRange() const { return kind == Kind::Range; }
};

// Texts longer than this are refused while evaluating (#VALUE!), so no formula can build huge texts.
inline constexpr qsizetype kMaxFormulaText = 32767;
// Stored texts are cut to this length.
inline constexpr qsizetype kMaxStoredText = 1000;

} // namespace lekhora::sheet
