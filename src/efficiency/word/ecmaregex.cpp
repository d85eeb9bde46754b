/*
 * Rewrites patterns written in the ECMAScript grammar into PCRE2 syntax and compiles them
 * case-insensitively through QRegularExpression, keeping the results in one cache for the whole
 * process, guarded by a mutex. translateEcmaPattern reads the pattern once, left to right. The
 * only state it tracks is whether it is inside a character class, because \s, \S, "[", "$" and "."
 * are rewritten differently there. ecmaSearch and ecmaPatternCompiles both go through
 * compiledPattern. A pattern that fails to compile is therefore cached as an invalid expression,
 * and later calls give the same answer without compiling it again.
 */
#include "efficiency/word/ecmaregex.h"

#include <QHash>
#include <QMutex>

#include <cstring>

namespace lekhora::word {

namespace {

// The script engine's white space, as class members.
const char* const kSpaceMembers = "\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}";

bool isHex(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
           || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

bool hexRun(const QString& p, qsizetype from, qsizetype count)
{
    if (from + count > p.size())
        return false;
    for (qsizetype i = from; i < from + count; ++i)
        if (!isHex(p[i]))
            return false;
    return true;
}

} // namespace

QString translateEcmaPattern(const QString& p)
{
    QString out;
    out.reserve(p.size() + 16);
    bool inClass = false;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (c == QLatin1Char('\\')) {
            // A lone trailing backslash becomes an escaped backslash, so PCRE2 matches a literal
            // backslash instead of refusing the pattern.
            if (i + 1 >= p.size()) {
                out += QLatin1String("\\\\");
                continue;
            }
            const QChar e = p[++i];
            const char a = e.toLatin1();
            if (a == 'u') {
                if (hexRun(p, i + 1, 4)) {
                    out += QLatin1String("\\x{") + p.mid(i + 1, 4) + QLatin1Char('}');
                    i += 4;
                } else if (i + 1 < p.size() && p[i + 1] == QLatin1Char('{')) {
                    const qsizetype close = p.indexOf(QLatin1Char('}'), i + 2);
                    // close > i + 2 needs at least one digit between the braces, and a missing "}"
                    // (indexOf gives -1) also fails this test; every character between the braces
                    // must be hex.
                    if (close > i + 2 && hexRun(p, i + 2, close - i - 2)) {
                        out += QLatin1String("\\x{") + p.mid(i + 2, close - i - 2) + QLatin1Char('}');
                        i = close;
                    } else {
                        out += QLatin1Char('u');
                    }
                } else {
                    out += QLatin1Char('u');
                }
            } else if (a == 'x') {
                // \x needs exactly two hex digits; "\x4" falls back to a literal "x".
                if (hexRun(p, i + 1, 2)) {
                    out += QLatin1String("\\x") + p.mid(i + 1, 2);
                    i += 2;
                } else {
                    out += QLatin1Char('x');
                }
            } else if (a == 's') {
                // Inside a class the white-space members join the class already open; outside one
                // they are wrapped in a class of their own.
                out += inClass ? QString::fromLatin1(kSpaceMembers)
                               : QLatin1Char('[') + QString::fromLatin1(kSpaceMembers) + QLatin1Char(']');
            } else if (a == 'S' && !inClass) {
                out += QLatin1String("[^") + QString::fromLatin1(kSpaceMembers) + QLatin1Char(']');
            } else if (a == 'v') {
                out += QLatin1String("\\x{0B}");
            } else if (a == 'k' && i + 1 < p.size() && p[i + 1] == QLatin1Char('<')) {
                out += QLatin1String("\\k");
            } else if (a == 'c' && i + 1 < p.size() && p[i + 1].isLetter() && p[i + 1].unicode() < 128) {
                out += QLatin1String("\\c") + p[++i];
            } else if (a != 0 && std::strchr("dDwWsSbBfnrt0123456789", a)) {
                out += QLatin1Char('\\') + e;
            } else if (e.isLetterOrNumber()) {
                // This branch also takes non-ASCII letters and digits.
                out += e;   // an identity escape: the letter itself
            } else {
                // Escaped punctuation stays escaped, so "\." and "\(" keep their literal meaning.
                out += QLatin1Char('\\') + e;
            }
            continue;
        }
        if (inClass) {
            if (c == QLatin1Char(']'))
                inClass = false;
            // A "[" inside a class is escaped so PCRE2 reads it as a literal and never as the
            // start of a POSIX bracket such as "[:alpha:]".
            out += c == QLatin1Char('[') ? QStringLiteral("\\[") : QString(c);
            continue;
        }
        if (c == QLatin1Char('[')) {
            // In ECMAScript "[^]" matches any character, line terminators included, and "[]"
            // matches nothing; PCRE2 would read both as the start of a longer class.
            if (p.mid(i, 3) == QLatin1String("[^]")) {
                out += QLatin1String("[\\s\\S]");
                i += 2;
            } else if (p.mid(i, 2) == QLatin1String("[]")) {
                out += QLatin1String("(?!)");
                i += 1;
            } else {
                inClass = true;
                out += c;
                if (i + 1 < p.size() && p[i + 1] == QLatin1Char('^'))
                    out += p[++i];
            }
        } else if (c == QLatin1Char('$')) {
            // "$" becomes \z, the very end of the subject; PCRE2's plain "$" also matches before a
            // final newline. A "$" inside a class is copied unchanged by the branch above.
            out += QLatin1String("\\z");
        } else if (c == QLatin1Char('.')) {
            // The four ECMAScript line terminators are spelled out, so what "." excludes does not
            // depend on PCRE2's newline setting.
            out += QLatin1String("[^\\n\\r\\x{2028}\\x{2029}]");
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

struct RegexCache {
    QMutex mutex;
    // Keyed by the untranslated pattern; the stored value may be an invalid expression.
    QHash<QString, QRegularExpression> compiled;
};

RegexCache& cache()
{
    // A function-local static is initialised once, safely across threads, on first use.
    static RegexCache c;
    return c;
}

QRegularExpression compiledPattern(const QString& pattern)
{
    RegexCache& c = cache();
    QMutexLocker lock(&c.mutex);
    const auto it = c.compiled.constFind(pattern);
    if (it != c.compiled.constEnd())
        return *it;
    // At 512 entries the whole cache is emptied instead of evicting single entries, which keeps
    // its size bounded.
    if (c.compiled.size() >= 512)
        c.compiled.clear();
    QRegularExpression re(translateEcmaPattern(pattern), QRegularExpression::CaseInsensitiveOption);
    if (re.isValid())
        re.optimize();
    c.compiled.insert(pattern, re);
    return re;
}

} // namespace

// An unanchored search: a match anywhere in the subject counts.
std::optional<bool> ecmaSearch(const QString& pattern, const QString& subject)
{
    const QRegularExpression re = compiledPattern(pattern);
    if (!re.isValid())
        return std::nullopt;
    return re.match(subject).hasMatch();
}

bool ecmaPatternCompiles(const QString& pattern) { return compiledPattern(pattern).isValid(); }

} // namespace lekhora::word
