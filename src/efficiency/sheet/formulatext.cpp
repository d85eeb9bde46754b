/*
 * Edits and inspects formula text directly, without parsing, so `$` signs and spelling are kept as
 * written. shiftReferences moves relative references for copy and fill, and referencesInText finds
 * references to outline. completionToken, completionNames and applyCompletion together find the
 * name at the caret, list matching functions, and insert the chosen one. closeOpenParentheses
 * balances parentheses. All of them skip string literals with a quote toggle, and the reference
 * functions share matchReference and boundaryBefore to recognize a reference.
 */
#include "efficiency/sheet/formulatext.h"

#include "efficiency/sheet/cellref.h"
#include "efficiency/sheet/functioncatalogue.h"

#include <algorithm>

namespace lekhora::sheet {

namespace {

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}
bool isDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// length covers the whole match, including any `$` signs, and letters keep the case they were
// written in.
struct RefMatch {
    qsizetype length = 0;
    bool colAbs = false, rowAbs = false;
    QString letters;
    int row = 0;
};

// A reference starting at i: optional $, one or two letters, optional $, one to three digits, not
// followed by a letter, digit, `_` or `(`.
bool matchReference(const QString& s, qsizetype i, RefMatch& m, bool upperOnly)
{
    qsizetype j = i;
    m = {};
    if (j < s.size() && s[j] == u'$') {
        m.colAbs = true;
        ++j;
    }
    const qsizetype ls = j;
    // Up to three letters are read so that a third letter can reject the match: `ABC1` is not a
    // reference. The digit loop reads four digits for the same reason.
    while (j < s.size() && j - ls < 3 && isAsciiLetter(s[j]))
        ++j;
    if (j - ls < 1 || j - ls > 2)
        return false;
    m.letters = s.mid(ls, j - ls);
    // referencesInText passes true, so `a1` is not outlined; shiftReferences passes false and
    // still moves it.
    if (upperOnly && m.letters != m.letters.toUpper())
        return false;
    if (j < s.size() && s[j] == u'$') {
        m.rowAbs = true;
        ++j;
    }
    const qsizetype ds = j;
    while (j < s.size() && j - ds < 4 && isDigit(s[j]))
        ++j;
    if (j - ds < 1 || j - ds > 3)
        return false;
    // This rejects calls such as `A1(` and longer names such as `A1B` or `A1_X`.
    if (j < s.size() && (isAsciiLetter(s[j]) || isDigit(s[j]) || s[j] == u'_' || s[j] == u'('))
        return false;
    m.row = s.mid(ds, j - ds).toInt();
    m.length = j - i;
    return true;
}

// Keeps references from matching in the middle of a word. In `SUMA1`, the `A1` follows `M` and is
// skipped. A `$` before the position is also excluded, so matching never starts partway through
// `$A$1`.
bool boundaryBefore(const QString& s, qsizetype i)
{
    if (i == 0)
        return true;
    const QChar p = s[i - 1];
    return !(isAsciiLetter(p) || isDigit(p) || p == u'_' || p == u'$');
}

} // namespace

// Example: shifting `B$2+A1` by one row and one column gives `C$2+B2`. With offsets (0,0) the text
// is returned untouched, with no upper-casing. Each corner of a range is shifted on its own.
QString shiftReferences(const QString& formula, int rowOffset, int colOffset)
{
    if (rowOffset == 0 && colOffset == 0)
        return formula;
    QString out;
    out.reserve(formula.size() + 8);
    bool inString = false;
    qsizetype i = 0;
    while (i < formula.size()) {
        const QChar ch = formula[i];
        if (ch == u'"') {
            inString = !inString;
            out.append(ch);
            ++i;
            continue;
        }
        RefMatch m;
        if (!inString && boundaryBefore(formula, i) && matchReference(formula, i, m, false)) {
            int col = columnIndex(m.letters);
            int row = m.row;
            if (!m.colAbs)
                col += colOffset;
            if (!m.rowAbs)
                row += rowOffset;
            // For example, shifting `A1` by -1 columns gives #REF!. That shift cannot be undone by
            // a later one.
            if (col < 0 || row < 1) {
                out += QStringLiteral("#REF!");
            } else {
                if (m.colAbs)
                    out += u'$';
                out += columnLetters(col);
                if (m.rowAbs)
                    out += u'$';
                out += QString::number(row);
            }
            i += m.length;
            continue;
        }
        out.append(ch);
        ++i;
    }
    return out;
}

// Example: for `=SUM(A` with the caret at 6, the token is `A` starting at 5. The token is rejected
// if the text has no `=`, if the caret is within the `=`, or if an odd number of quotes precedes
// the caret (the caret is inside a literal).
CompletionToken completionToken(const QString& text, int caret)
{
    CompletionToken t;
    if (!text.startsWith(u'=') || caret < 2 || caret > text.size())
        return t;
    if (text.left(caret).count(u'"') % 2 != 0)
        return t;
    int start = caret;
    while (start > 1 && (isAsciiLetter(text[start - 1]) || isDigit(text[start - 1]) || text[start - 1] == u'.'))
        --start;
    // The run must start with a letter; skip leading digits and points.
    while (start < caret && !isAsciiLetter(text[start]))
        ++start;
    if (start >= caret)
        return t;
    const QChar before = text[start - 1];
    static const QString separators = QStringLiteral("=(,+-*/^&<>:;");
    if (start != 1 && !separators.contains(before) && !before.isSpace())
        return t;
    if (start > 1 && (isAsciiLetter(before) || isDigit(before) || before == u'.'))
        return t;
    t.valid = true;
    t.start = start;
    t.text = text.mid(start, caret - start);
    return t;
}

QStringList completionNames(const QString& prefix)
{
    QStringList out;
    // An empty prefix gives no names rather than the whole catalogue.
    if (prefix.isEmpty())
        return out;
    for (const FunctionInfo& f : functionCatalogue())
        if (f.name.startsWith(prefix, Qt::CaseInsensitive))
            out.append(f.name);
    // Sorting before the cut keeps the first 12 names in alphabetical order.
    std::sort(out.begin(), out.end());
    if (out.size() > 12)
        out = out.mid(0, 12);
    return out;
}

// The caret always lands just after the `(`, whether it was inserted or already present. An
// invalid token leaves the text unchanged with the caret at its end.
AppliedCompletion applyCompletion(const QString& text, const CompletionToken& token, const QString& name)
{
    AppliedCompletion r;
    if (!token.valid) {
        r.text = text;
        r.caret = static_cast<int>(text.size());
        return r;
    }
    const int end = token.start + static_cast<int>(token.text.size());
    const QString after = text.mid(end);
    if (after.startsWith(u'(')) {
        r.text = text.left(token.start) + name + after;
        r.caret = token.start + static_cast<int>(name.size()) + 1;
    } else {
        r.text = text.left(token.start) + name + u'(' + after;
        r.caret = token.start + static_cast<int>(name.size()) + 1;
    }
    return r;
}

QList<TextReference> referencesInText(const QString& formula)
{
    QList<TextReference> out;
    bool inString = false;
    qsizetype i = 0;
    while (i < formula.size()) {
        if (formula[i] == u'"') {
            inString = !inString;
            ++i;
            continue;
        }
        RefMatch a;
        if (!inString && boundaryBefore(formula, i) && matchReference(formula, i, a, true)) {
            qsizetype len = a.length;
            RefMatch b;
            // A range is reported as one entry only when a second upper-case reference directly
            // follows the colon. For `B2:c9`, only `B2` is reported.
            if (i + len < formula.size() && formula[i + len] == u':' && matchReference(formula, i + len + 1, b, true))
                len += 1 + b.length;
            out.append({static_cast<int>(i), static_cast<int>(len), formula.mid(i, len)});
            i += len;
            continue;
        }
        ++i;
    }
    return out;
}

// Extra `)` are ignored rather than counted below zero, and everything after an unclosed quote is
// treated as literal.
QString closeOpenParentheses(const QString& formula)
{
    int open = 0;
    bool inString = false;
    for (QChar c : formula) {
        if (c == u'"')
            inString = !inString;
        else if (!inString && c == u'(')
            ++open;
        else if (!inString && c == u')' && open > 0)
            --open;
    }
    return formula + QString(open, u')');
}

} // namespace lekhora::sheet
