/*
 * Converts what a candidate types into a cell's value and formula. convertTypedText tries, in
 * order, a formula, empty input, a plain decimal with commas removed and a percentage; anything
 * else is kept as text. applyTypedText writes only the value and formula, leaving formatting
 * alone.
 */
#include "efficiency/sheet/typedtext.h"

#include "efficiency/sheet/formulavalue.h"

namespace lekhora::sheet {

namespace {

// An optional minus, digits, and an optional point followed by digits.
std::optional<double> plainDecimal(const QString& s)
{
    // "-12.5" gives -12.5, while "12.", ".5", "+3" and "1e3" all return nullopt.
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && s[i] == u'-')
        ++i;
    const qsizetype digitsStart = i;
    while (i < n && s[i].isDigit() && s[i].unicode() < 128)
        ++i;
    if (i == digitsStart)
        return std::nullopt;
    if (i < n && s[i] == u'.') {
        ++i;
        const qsizetype fracStart = i;
        while (i < n && s[i].unicode() >= u'0' && s[i].unicode() <= u'9')
            ++i;
        if (i == fracStart)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace

TypedContent convertTypedText(const QString& typed)
{
    TypedContent c;
    // A lone "=" is not treated as a formula; it falls through and is stored as text.
    if (typed.startsWith(u'=') && typed.size() > 1) {
        c.formula = typed;
        return c;
    }
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty())
        return c;
    QString plain = trimmed;
    // Commas anywhere are dropped: "1,234" gives 1234, and "1,2,3" gives 123.
    plain.remove(u',');
    if (auto v = plainDecimal(plain)) {
        c.value = CellValue(*v);
        return c;
    }
    if (plain.endsWith(u'%')) {
        if (auto v = plainDecimal(plain.chopped(1))) {
            // "12.5%" gives 0.125.
            c.value = CellValue(*v / 100);
            return c;
        }
    }
    // Stores the original untrimmed text, cut to kMaxStoredText characters.
    c.value = CellValue(typed.left(kMaxStoredText));
    return c;
}

void applyTypedText(CellRecord& cell, const QString& typed)
{
    TypedContent c = convertTypedText(typed);
    cell.value = c.value;
    cell.formula = c.formula;
}

} // namespace lekhora::sheet
