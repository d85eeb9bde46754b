#pragma once

#include "efficiency/sheet/cellstore.h"
#include "efficiency/sheet/formulaevaluator.h"
#include "efficiency/sheet/recalculator.h"
#include "efficiency/sheet/typedtext.h"

#include <QString>

#include <initializer_list>
#include <utility>

namespace lekhora::sheet::test {

// Builds a cell store from typed texts ("=A1+1" is a formula, "12%" a number, "abc" a text).
inline CellStore sheetOf(std::initializer_list<std::pair<const char*, const char*>> cells)
{
    CellStore s;
    for (const auto& [addr, typed] : cells) {
        CellRecord r;
        applyTypedText(r, QString::fromUtf8(typed));
        s.set(*parseAddress(QString::fromLatin1(addr)), r);
    }
    return s;
}

// The stored result of a formula in a sheet, as display-free text: numbers via their shortest
// form, texts as they are.
inline QString resultText(const CellValue& v)
{
    if (v.isNumber())
        return QString::number(v.number(), 'g', 15);
    return v.text();
}

inline QString evalIn(CellStore cells, const QString& formula, const DefinedNames& names = {})
{
    cells.set({499, 25}, [&] {
        CellRecord r;
        r.formula = formula;
        return r;
    }());
    Recalculator calc;
    calc.recalculateAll(cells, names, 45000.5);
    return resultText(cells.find({499, 25})->value);
}

} // namespace lekhora::sheet::test
