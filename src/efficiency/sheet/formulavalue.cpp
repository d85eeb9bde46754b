/*
 * Maps each FormulaError to its display text and back. None has empty text, and errorFromText
 * returns None for any text that is not exactly one of the eight error texts, matched with case.
 */
#include "efficiency/sheet/formulavalue.h"

namespace lekhora::sheet {

QString errorText(FormulaError e)
{
    switch (e) {
    case FormulaError::Div0: return QStringLiteral("#DIV/0!");
    case FormulaError::NA: return QStringLiteral("#N/A");
    case FormulaError::Name: return QStringLiteral("#NAME?");
    case FormulaError::Num: return QStringLiteral("#NUM!");
    case FormulaError::Ref: return QStringLiteral("#REF!");
    case FormulaError::Value: return QStringLiteral("#VALUE!");
    case FormulaError::Null: return QStringLiteral("#NULL!");
    case FormulaError::Error: return QStringLiteral("#ERROR!");
    case FormulaError::None: break;
    }
    return {};
}

FormulaError errorFromText(QStringView t)
{
    // Four to seven characters covers every error text, from `#N/A` to `#DIV/0!`. Anything else is
    // rejected before the comparisons.
    if (t.size() < 4 || t.size() > 7 || t[0] != u'#')
        return FormulaError::None;
    static const FormulaError all[] = {FormulaError::Div0, FormulaError::NA,    FormulaError::Name, FormulaError::Num,
                                       FormulaError::Ref,  FormulaError::Value, FormulaError::Null, FormulaError::Error};
    for (FormulaError e : all)
        if (t == errorText(e))
            return e;
    return FormulaError::None;
}

} // namespace lekhora::sheet
