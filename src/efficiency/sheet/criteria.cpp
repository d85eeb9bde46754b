/*
 * Implements the matching and ordering rules behind criteria functions and lookups. A Criterion
 * parses its argument once: either a bare number, or text with an optional leading comparison
 * operator and an operand that may be numeric or hold wildcards. matches then tests each cell view
 * against that parsed form. Text ordering uses a per-thread, case-insensitive collator, and
 * wildcardMatch handles `*` and `?`. lookupPosition builds an equality Criterion for exact lookups
 * and uses compareValues for approximate ones.
 */
#include "efficiency/sheet/criteria.h"

#include "efficiency/sheet/numbertext.h"

#include <QCollator>
#include <QLocale>

#include <cmath>

namespace lekhora::sheet {

namespace {

QCollator& collator()
{
    // Each thread builds its own collator once. When the default locale is C, English (India) is
    // used instead.
    static thread_local QCollator c = [] {
        QLocale locale;
        if (locale.language() == QLocale::C)
            locale = QLocale(QLocale::English, QLocale::India);
        QCollator col(locale);
        col.setCaseSensitivity(Qt::CaseInsensitive);
        return col;
    }();
    return c;
}

QString plainText(const Value& v)
{
    switch (v.kind) {
    case Value::Kind::Number: return numberToText(v.number);
    case Value::Kind::Logical: return v.logical ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case Value::Kind::Text: return v.text;
    default: return {};
    }
}

} // namespace

int compareTexts(const QString& a, const QString& b)
{
    // Texts that are equal ignoring case compare as 0 before any collation.
    const QString la = a.toLower(), lb = b.toLower();
    if (la == lb)
        return 0;
    // When the collator ties two different lower-cased texts, code-unit order breaks the tie, so
    // only equal texts give 0.
    const int c = collator().compare(la, lb);
    if (c != 0)
        return c;
    return la < lb ? -1 : 1;
}

int compareValues(const Value& a, const Value& b)
{
    // Only two numbers compare by value. A number against a text compares by the number's text
    // form, and logicals compare as TRUE or FALSE.
    if (a.isNumber() && b.isNumber())
        return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    return compareTexts(plainText(a), plainText(b));
}

bool wildcardMatch(QStringView p, QStringView t)
{
    // Iterative matcher with back-tracking to the last `*`.
    qsizetype pi = 0, ti = 0, star = -1, mark = 0;
    // Characters match when they are equal or when their case-folded forms are equal.
    auto same = [](QChar a, QChar b) { return a == b || a.toCaseFolded() == b.toCaseFolded(); };
    while (ti < t.size()) {
        if (pi < p.size() && (p[pi] == u'?' || (p[pi] != u'*' && same(p[pi], t[ti])))) {
            ++pi;
            ++ti;
        } else if (pi < p.size() && p[pi] == u'*') {
            star = pi++;
            mark = ti;
        } else if (star >= 0) {
            pi = star + 1;
            ti = ++mark;
        } else {
            return false;
        }
    }
    // Trailing stars can match an empty rest of text, so they are skipped before checking that the
    // whole pattern was used.
    while (pi < p.size() && p[pi] == u'*')
        ++pi;
    return pi == p.size();
}

Criterion::Criterion(const Value& c, const FormulaEvaluator& ev)
{
    // A numeric criterion keeps the Eq operator and later matches only by equality.
    if (c.isNumber()) {
        numberCriterion_ = true;
        number_ = c.number;
        return;
    }
    QString text;
    ev.toText(c, text);
    QStringView rest(text);
    auto starts = [&](const char* s) { return rest.startsWith(QLatin1String(s)); };
    // Two-character operators are tested before their one-character prefixes, so "<=5" is not read
    // as "<" with the operand "=5".
    if (starts("<=")) {
        op_ = Op::Le;
        rest = rest.mid(2);
    } else if (starts(">=")) {
        op_ = Op::Ge;
        rest = rest.mid(2);
    } else if (starts("<>")) {
        op_ = Op::Ne;
        rest = rest.mid(2);
    } else if (starts("<")) {
        op_ = Op::Lt;
        rest = rest.mid(1);
    } else if (starts(">")) {
        op_ = Op::Gt;
        rest = rest.mid(1);
    } else if (starts("=")) {
        op_ = Op::Eq;
        rest = rest.mid(1);
    }
    operand_ = rest.toString();
    // Only a non-blank operand is tried as a number. For ">=40" the operand 40 becomes number_ and
    // sets numericOperand_.
    if (!trimScriptSpace(operand_).isEmpty()) {
        const auto n = readPlainNumber(operand_);
        if (n && std::isfinite(*n)) {
            numericOperand_ = true;
            number_ = *n;
        }
    }
    hasWildcard_ = operand_.contains(u'*') || operand_.contains(u'?');
    // Only operands made of digits, '.', signs, 'e' or 'E' and wildcards are ever compared with a
    // number's text in matchesNumberAsText.
    operandFitsNumberText_ = !operand_.isEmpty();
    for (QChar ch : operand_) {
        const char16_t u = ch.unicode();
        if (!((u >= u'0' && u <= u'9') || u == u'.' || u == u'-' || u == u'+' || u == u'e' || u == u'E' || u == u'*'
              || u == u'?')) {
            operandFitsNumberText_ = false;
            break;
        }
    }
}

bool Criterion::matchesText(const QString& t) const
{
    if (hasWildcard_)
        return wildcardMatch(operand_, t);
    // Without wildcards, a text matches when it equals the operand ignoring case.
    return t.compare(operand_, Qt::CaseInsensitive) == 0;
}

bool Criterion::matchesNumberAsText(double x) const
{
    if (!operandFitsNumberText_)
        return false;
    // A numeric operand without wildcards first needs the number within a relative 1e-6, which is
    // absolute below magnitude 1. Operand 1000 lets 1000.0005 through to the text test but rejects
    // 1000.002.
    if (numericOperand_ && !hasWildcard_ && std::fabs(x - number_) > 1e-6 * std::max(1.0, std::fabs(number_)))
        return false;
    return matchesText(numberToText(x));
}

bool Criterion::matches(const CellView& v) const
{
    if (numberCriterion_) {
        switch (v.kind) {
        // A numeric criterion matches numbers by exact equality, logicals as 1 or 0, and texts
        // only when they read as that plain number.
        case Value::Kind::Number: return v.number == number_;
        case Value::Kind::Logical: return (v.logical ? 1.0 : 0.0) == number_;
        case Value::Kind::Text: {
            const auto n = readPlainNumber(*v.text);
            return n && *n == number_;
        }
        default: return false;
        }
    }
    const bool ordered = op_ == Op::Lt || op_ == Op::Gt || op_ == Op::Le || op_ == Op::Ge;
    // With an ordering operator and a numeric operand, only number cells can match, so ">=40"
    // never matches the text "50".
    if (numericOperand_ && ordered) {
        if (v.kind != Value::Kind::Number)
            return false;
        switch (op_) {
        case Op::Lt: return v.number < number_;
        case Op::Gt: return v.number > number_;
        case Op::Le: return v.number <= number_;
        default: return v.number >= number_;
        }
    }
    bool hit = false;
    // Numeric equality catches "=10" against 10 without going through text.
    if (numericOperand_ && v.kind == Value::Kind::Number && v.number == number_) {
        hit = true;
    } else if (operand_.isEmpty() && (v.kind == Value::Kind::Empty || (v.kind == Value::Kind::Text && v.text->isEmpty()))) {
        hit = true;
    } else {
        switch (v.kind) {
        case Value::Kind::Number: hit = matchesNumberAsText(v.number); break;
        case Value::Kind::Text: hit = matchesText(*v.text); break;
        case Value::Kind::Logical:
            hit = matchesText(v.logical ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
            break;
        // An empty cell otherwise matches only a wildcard pattern that accepts empty text, such as
        // "*".
        case Value::Kind::Empty: hit = operand_.isEmpty() || (hasWildcard_ && wildcardMatch(operand_, QString())); break;
        default: hit = false;
        }
    }
    // "<>" inverts the whole equality result. "<>pass" therefore also matches empty cells and
    // numbers.
    return op_ == Op::Ne ? !hit : hit;
}

bool Criterion::matches(const Value& v) const
{
    // The view borrows v's text, which lives for the whole of this call.
    CellView c;
    c.kind = v.kind;
    c.number = v.number;
    c.logical = v.logical;
    c.error = v.error;
    c.text = &v.text;
    return matches(c);
}

std::optional<int> lookupPosition(const Value& value, const std::vector<CellView>& list, bool exact,
                                  const FormulaEvaluator& ev)
{
    if (exact) {
        Value c;
        // For an exact lookup a number is used as it is, and an empty value becomes empty text
        // that matches blanks. Any other value gets a leading "=", so a value like "<5" becomes
        // operand "<5" rather than an operator. Wildcards in it still apply.
        if (value.isNumber()) {
            c = value;
        } else if (value.isEmpty()) {
            c = Value::str(QString());
        } else {
            QString t;
            ev.toText(value, t);
            c = Value::str(QStringLiteral("=") + t);
        }
        const Criterion crit(c, ev);
        for (int i = 0; i < static_cast<int>(list.size()); ++i)
            if (crit.matches(list[i]))
                return i;
        return std::nullopt;
    }
    // The scan keeps the last non-empty entry not greater than the value and stops at the first
    // greater one. For 10, 20, 30 and the value 25 it gives 1. For the value 5 it gives nullopt.
    std::optional<int> last;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        const CellView& e = list[i];
        if (e.kind == Value::Kind::Empty)
            continue;
        if (compareValues(e.toValue(), value) <= 0)
            last = i;
        else
            break;
    }
    return last;
}

} // namespace lekhora::sheet
