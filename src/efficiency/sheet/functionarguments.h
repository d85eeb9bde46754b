#pragma once

// Argument reading for the bodies of the sheet functions (functions_*.cpp only): each macro
// declares `var`, reads argument `i` into it and returns the argument's error from the function
// when it has one.
//   NUM(x, 0)          a number, #VALUE! when absent
//   NUM_OR(d, 1, 0.0)  a number, `dflt` when absent
//   TEXT(s, 0)         a text, #VALUE! when absent
// They expect the FunctionCall to be named `c`.

#include "efficiency/sheet/formulafunctions.h"

#define NUM(var, i)                                                                                                    \
    double var;                                                                                                        \
    if (const FormulaError e_ = numberArg(c, i, var); e_ != FormulaError::None)                                        \
        return Value::err(e_);
#define NUM_OR(var, i, dflt)                                                                                           \
    double var;                                                                                                        \
    if (const FormulaError e_ = numberArg(c, i, var, dflt); e_ != FormulaError::None)                                  \
        return Value::err(e_);
#define TEXT(var, i)                                                                                                   \
    QString var;                                                                                                       \
    if (const FormulaError e_ = textArg(c, i, var); e_ != FormulaError::None)                                          \
        return Value::err(e_);
