/*
 * Translates Find what text, with its caret codes or wildcard syntax, into a regular expression
 * and runs it over a flat copy of the document text. buildSearchText lays out every text block,
 * cell, picture and page break as one string of segments, each remembering its source position.
 * findAll searches that string, or compares soundex codes, or collects formatted stretches, and
 * can filter matches by format; rangeOf and indexOf convert between string offsets and text
 * positions. replacementText builds each replacement from the matched text and captured groups,
 * and the remaining functions pick the next match and word the status messages. findAll must
 * receive the same content the search text was built from, since segments index its blocks and
 * runs.
 */
#include "efficiency/word/findengine.h"

#include "efficiency/word/fontlist.h"
#include "efficiency/word/measurement.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace lekhora::word {

using efficiency::jsonString;
using efficiency::numberOf;

namespace {

// Single characters that stand in the flat search text for things that are not run text: '\r' ends
// every paragraph and every table cell, 0x0B replaces each '\n', 0x0C is a page-break block and
// U+FFFC an image block. Each takes exactly one character, so offsets inside runs stay equal to
// the runs' own offsets.
const QChar kMark = QLatin1Char('\r');
const QChar kLineBreak = QChar(0x0B);
const QChar kPageBreak = QChar(0x0C);
const QChar kPicture = QChar(0xFFFC);

// Characters of a word for whole-word tests: letters, combining marks (Devanagari vowel signs),
// digits and the underscore, in any script.
const char* const kWordClass = "[\\p{L}\\p{M}\\p{N}_]";
// Horizontal spaces only; the breaks above are not in it, so ^w and the ignore-whitespace
// separator never cross a paragraph.
const char* const kSpaceClass = "[ \\t\\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{202F}\\x{205F}\\x{3000}]";
// Used for ? and ^?: any character except a paragraph mark, line break or page break.
const char* const kAnyButBreaks = "[^\\r\\x{0B}\\x{0C}]";

QString wc() { return QString::fromLatin1(kWordClass); }

QString literal(uint c)
{
    // Every character goes in as a hex escape, so regex metacharacters in Find what match
    // literally; for example 'a' (0x61) becomes \x{61}.
    return QStringLiteral("\\x{%1}").arg(c, 0, 16);
}

// valid false means no pattern can be built. refusal holds a message for the caller, and
// compileFindPattern passes it on even when valid is false.
struct Translated {
    bool valid = true;
    QString refusal;
    QStringList units;   // one pattern per character or special code of Find what
};

// Special code at text[i] == '^': the pattern and the characters consumed; nothing when the caret
// is literal. `wildcards` refuses ^$ ^# ^? ^w.
struct Special {
    QString pattern;
    int consumed = 0;
    bool repeated = false;   // the pattern already repeats (^w)
};

// Returns nothing when the caret is the last character or the code is unknown; the caller then
// treats the caret as a literal. ^13 is a paragraph mark. ^0 takes up to five decimal digits as a
// code point: "^0169" consumes 5 characters and gives \x{a9}. Zero, codes above 0x10FFFF and
// surrogates give (?!), which never matches. In wildcard mode ^$ ^# ^? ^w set the refusal and
// return an empty pattern.
std::optional<Special> specialCode(const QString& text, int i, bool wildcards, QString* refusal)
{
    if (i + 1 >= text.size())
        return std::nullopt;
    const QChar c = text.at(i + 1);
    if (c.isDigit()) {
        if (c == QLatin1Char('1') && i + 2 < text.size() && text.at(i + 2) == QLatin1Char('3'))
            return Special{QStringLiteral("\\r"), 3};
        // j stops at i + 7, so at most digits i+2 through i+6 are read.
        if (c == QLatin1Char('0')) {
            int j = i + 2;
            while (j < text.size() && j < i + 7 && text.at(j).isDigit())
                ++j;
            if (j == i + 2)
                return std::nullopt;
            const uint code = text.mid(i + 2, j - i - 2).toUInt();
            if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                return Special{QStringLiteral("(?!)"), j - i};
            return Special{literal(code), j - i};
        }
        return std::nullopt;
    }
    const char k = c.toLatin1();
    if (wildcards && (k == '$' || k == '#' || k == '?' || k == 'w')) {
        *refusal = QStringLiteral("^") + c
                   + QStringLiteral(" is not a valid special character for the Find What box or is not supported when"
                                    " the Use Wildcards check box is selected.");
        return Special{QString(), 2};
    }
    switch (k) {
    case 'p': return Special{QStringLiteral("\\r"), 2};
    case 't': return Special{QStringLiteral("\\t"), 2};
    case '?': return Special{QString::fromLatin1(kAnyButBreaks), 2};
    case '#': return Special{QStringLiteral("\\p{Nd}"), 2};
    case '$': return Special{QStringLiteral("\\p{L}"), 2};
    case '^': return Special{QStringLiteral("\\^"), 2};
    case '%': return Special{literal(0xA7), 2};
    case 'v': return Special{literal(0xB6), 2};
    // Column breaks, endnotes, fields, footnotes and section breaks never occur in the search
    // text, so these codes can never match.
    case 'n': case 'e': case 'd': case 'f': case 'b': return Special{QStringLiteral("(?!)"), 2};
    case '+': return Special{literal(0x2014), 2};
    case '=': return Special{literal(0x2013), 2};
    case 'g': return Special{literal(0xFFFC), 2};
    case 'l': return Special{literal(0x0B), 2};
    case 'm': return Special{literal(0x0C), 2};
    case '~': return Special{literal(0x2011), 2};
    case 's': return Special{literal(0xA0), 2};
    case '-': return Special{literal(0xAD), 2};
    // Flagged as repeated so the wildcard translator refuses a quantifier after it.
    case 'w': return Special{QString::fromLatin1(kSpaceClass) + QLatin1Char('+'), 2, true};
    default: return std::nullopt;
    }
}

// Joins a valid surrogate pair into one code point with width 2, so a character outside the BMP
// becomes a single literal. A lone surrogate is returned as its own unit with width 1.
uint codePointAt(const QString& s, int i, int* width)
{
    if (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
        *width = 2;
        return QChar::surrogateToUcs4(s.at(i), s.at(i + 1));
    }
    *width = 1;
    return s.at(i).unicode();
}

// Find what without wildcards: one unit per character or special code.
Translated translatePlain(const QString& what)
{
    Translated t;
    for (int i = 0; i < what.size();) {
        if (what.at(i) == QLatin1Char('^')) {
            if (auto s = specialCode(what, i, false, &t.refusal)) {
                // Units stay separate so compileFindPattern can join them with an ignore separator
                // between any two characters.
                t.units += s->pattern;
                i += s->consumed;
                continue;
            }
        }
        int width = 1;
        t.units += literal(codePointAt(what, i, &width));
        i += width;
    }
    return t;
}

// One level of wildcard items (a group or the whole pattern).
struct Level {
    QStringList items;
    QList<bool> quantifiable;
};

// Wraps the last item in a non-capturing group so the quantifier covers all of it: \x{61} with "+"
// becomes (?:\x{61})+. Fails when the level has no item yet or its last item is not quantifiable.
bool appendQuantifier(Level& level, const QString& quantifier)
{
    if (level.items.isEmpty() || !level.quantifiable.back())
        return false;
    QString& last = level.items.back();
    last = QStringLiteral("(?:") + last + QStringLiteral(")") + quantifier;
    return true;
}

constexpr int kMaxRepeat = 1000;
constexpr int kMaxGroups = 9;

// Find what with wildcards, as one pattern (in `units`, a single entry).
Translated translateWildcards(const QString& what)
{
    Translated t;
    // One level per open '('; the bottom level is the whole pattern.
    std::vector<Level> stack(1);
    int groups = 0;
    const auto invalid = [&t] {
        t.valid = false;
        return t;
    };
    for (int i = 0; i < what.size();) {
        // The reference is taken afresh on each pass, because opening a group can reallocate the
        // stack.
        Level& level = stack.back();
        const QChar c = what.at(i);
        if (c == QLatin1Char('^')) {
            if (auto s = specialCode(what, i, true, &t.refusal)) {
                if (!t.refusal.isEmpty())
                    return invalid();
                level.items += s->pattern;
                level.quantifiable += !s->repeated;
                i += s->consumed;
                continue;
            }
            level.items += QStringLiteral("\\^");
            level.quantifiable += true;
            ++i;
            continue;
        }
        // A trailing backslash is a literal backslash. \1 to \9 is a backreference, allowed only
        // when at least that many groups have been opened so far. Any other escaped character is
        // literal; width - 1 plus 2 steps over a whole surrogate pair.
        if (c == QLatin1Char('\\')) {
            if (i + 1 >= what.size()) {
                level.items += QStringLiteral("\\\\");
                level.quantifiable += true;
                ++i;
                continue;
            }
            const QChar n = what.at(i + 1);
            if (n.isDigit() && n != QLatin1Char('0')) {
                if (n.digitValue() > groups)
                    return invalid();
                level.items += QStringLiteral("\\") + n;
            } else {
                int width = 1;
                level.items += literal(codePointAt(what, i + 1, &width));
                i += width - 1;
            }
            level.quantifiable += true;
            i += 2;
            continue;
        }
        switch (c.toLatin1()) {
        case '?':
            level.items += QString::fromLatin1(kAnyButBreaks);
            level.quantifiable += true;
            ++i;
            continue;
        case '*':
            // Lazy and able to cross breaks, so * takes the shortest stretch, even across
            // paragraphs.
            level.items += QStringLiteral("[\\s\\S]*?");
            level.quantifiable += false;
            ++i;
            continue;
        case '<':
            // Word start: no word character before, one after. '>' below is the mirror image.
            level.items += QStringLiteral("(?<!") + wc() + QStringLiteral(")(?=") + wc() + QLatin1Char(')');
            level.quantifiable += false;
            ++i;
            continue;
        case '>':
            level.items += QStringLiteral("(?<=") + wc() + QStringLiteral(")(?!") + wc() + QLatin1Char(')');
            level.quantifiable += false;
            ++i;
            continue;
        case '@':
            if (!appendQuantifier(level, QStringLiteral("+")))
                return invalid();
            ++i;
            continue;
        case '(':
            // Counts opened groups, so a tenth '(' anywhere is invalid whether or not earlier
            // groups are closed.
            if (++groups > kMaxGroups)
                return invalid();
            stack.emplace_back();
            ++i;
            continue;
        // Closing joins the inner level into one capturing group on the parent level; a ')' with
        // no open group is invalid.
        case ')': {
            if (stack.size() < 2)
                return invalid();
            const QString inner = stack.back().items.join(QString());
            stack.pop_back();
            stack.back().items += QLatin1Char('(') + inner + QLatin1Char(')');
            stack.back().quantifiable += true;
            ++i;
            continue;
        }
        // The body must be n, "n," or "n,m" with one to four digits each. "{2}" stays {2}, "{2,}"
        // stays open, "{2,4}" keeps both bounds, "{2,2}" collapses to {2}. "{3,1}", "{0}" and any
        // bound above 1000 are rejected; "{0,}" is allowed.
        case '{': {
            const int close = what.indexOf(QLatin1Char('}'), i + 1);
            if (close < 0)
                return invalid();
            const QString body = what.mid(i + 1, close - i - 1);
            static const QRegularExpression range(QStringLiteral("^(\\d{1,4})(,(\\d{1,4})?)?$"));
            const QRegularExpressionMatch m = range.match(body);
            if (!m.hasMatch())
                return invalid();
            const int low = m.captured(1).toInt();
            const bool open = m.capturedLength(2) > 0 && m.capturedLength(3) == 0;
            const int high = m.capturedLength(3) ? m.captured(3).toInt() : low;
            if (low > kMaxRepeat || high > kMaxRepeat || (!open && high < low) || (!open && high == 0))
                return invalid();
            QString q = QLatin1Char('{') + QString::number(low);
            if (open)
                q += QLatin1Char(',');
            else if (high != low)
                q += QLatin1Char(',') + QString::number(high);
            q += QLatin1Char('}');
            if (!appendQuantifier(level, q))
                return invalid();
            i = close + 1;
            continue;
        }
        case '}':
            return invalid();
        // An optional '!' negates the set. The closing ']' is searched from one past the first
        // member, so "[]]" is a set holding ']'. Members are escaped one by one, "a-z" becomes a
        // range and a reversed range is invalid.
        case '[': {
            int j = i + 1;
            bool negate = false;
            if (j < what.size() && what.at(j) == QLatin1Char('!')) {
                negate = true;
                ++j;
            }
            const int contentStart = j;
            const int close = what.indexOf(QLatin1Char(']'), contentStart + 1);
            if (close < 0 || contentStart >= what.size())
                return invalid();
            QString set = negate ? QStringLiteral("[^") : QStringLiteral("[");
            QList<uint> chars;
            for (int k = contentStart; k < close;) {
                int width = 1;
                chars += codePointAt(what, k, &width);
                k += width;
            }
            for (int k = 0; k < chars.size(); ++k) {
                if (k + 2 < chars.size() && chars[k + 1] == '-') {
                    if (chars[k + 2] < chars[k])
                        return invalid();
                    set += literal(chars[k]) + QLatin1Char('-') + literal(chars[k + 2]);
                    k += 2;
                } else {
                    set += literal(chars[k]);
                }
            }
            set += QLatin1Char(']');
            level.items += set;
            level.quantifiable += true;
            i = close + 1;
            continue;
        }
        default:
            break;
        }
        int width = 1;
        level.items += literal(codePointAt(what, i, &width));
        level.quantifiable += true;
        i += width;
    }
    // Any group still open at the end makes the whole pattern invalid.
    if (stack.size() != 1)
        return invalid();
    t.units += stack.front().items.join(QString());
    return t;
}

bool isLetterChar(QChar c) { return c.isLetter(); }

} // namespace

// --- options ------------------------------------------------------------------------------------

bool FindFormat::empty() const
{
    // True when no attribute is set, meaning no format filter.
    return !bold && !italic && !underline && !strike && !superscript && !subscript && !highlight && !fontName
           && !fontSize && !color && !alignment;
}

// Null gives default options. Each key must be a known option, and flag options must be real
// booleans. direction must be all, down or up. A null format is ignored. Format members are
// checked one by one: fontSize must lie in 1 to 1638 and is rounded; color takes an optional '#'
// and six hex digits, stored in uppercase. A format that sets nothing is not stored. The first bad
// key ends parsing with its message.
std::optional<SearchOptions> searchOptionsFromJson(const Json& value, QString* error)
{
    SearchOptions o;
    if (value.is_null())
        return o;
    const auto fail = [error](const QString& m) -> std::optional<SearchOptions> {
        if (error)
            *error = m;
        return std::nullopt;
    };
    if (!value.is_object())
        return fail(QStringLiteral("the options must be an object"));
    struct Flag {
        const char* name;
        bool SearchOptions::*member;
    };
    static const Flag flags[] = {{"matchCase", &SearchOptions::matchCase},
                                 {"wholeWord", &SearchOptions::wholeWord},
                                 {"wildcards", &SearchOptions::wildcards},
                                 {"matchPrefix", &SearchOptions::matchPrefix},
                                 {"matchSuffix", &SearchOptions::matchSuffix},
                                 {"ignorePunctuation", &SearchOptions::ignorePunctuation},
                                 {"ignoreWhitespace", &SearchOptions::ignoreWhitespace},
                                 {"soundsLike", &SearchOptions::soundsLike},
                                 {"allWordForms", &SearchOptions::allWordForms}};
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& key = it.key();
        bool known = false;
        for (const Flag& f : flags)
            if (key == f.name) {
                if (!it->is_boolean())
                    return fail(QString::fromStdString(key) + QStringLiteral(" must be true or false"));
                o.*(f.member) = it->get<bool>();
                known = true;
            }
        if (known)
            continue;
        if (key == "direction") {
            const QString d = jsonString(*it);
            if (d != QLatin1String("all") && d != QLatin1String("down") && d != QLatin1String("up"))
                return fail(QStringLiteral("direction must be \"all\", \"down\" or \"up\""));
            o.direction = d;
        } else if (key == "format") {
            if (it->is_null())
                continue;
            if (!it->is_object())
                return fail(QStringLiteral("format must be an object"));
            FindFormat f;
            for (auto m = it->begin(); m != it->end(); ++m) {
                const std::string& k = m.key();
                const Json& v = *m;
                // Points at whichever of the four tri-state attributes k names, or null when k is
                // none of them.
                std::optional<bool>* mark = k == "bold" ? &f.bold : k == "italic" ? &f.italic
                                          : k == "underline" ? &f.underline : k == "strike" ? &f.strike : nullptr;
                if (mark) {
                    if (!v.is_boolean())
                        return fail(QString::fromStdString(k) + QStringLiteral(" must be true or false"));
                    *mark = v.get<bool>();
                } else if (k == "superscript" || k == "subscript" || k == "highlight") {
                    if (!v.is_boolean())
                        return fail(QString::fromStdString(k) + QStringLiteral(" must be true or false"));
                    (k == "superscript" ? f.superscript : k == "subscript" ? f.subscript : f.highlight) = v.get<bool>();
                } else if (k == "fontName") {
                    f.fontName = jsonString(v);
                } else if (k == "fontSize") {
                    const auto n = numberOf(v);
                    if (!n || !std::isfinite(*n) || *n < 1 || *n > 1638)
                        return fail(QStringLiteral("fontSize must be a number of points from 1 to 1638"));
                    f.fontSize = roundFontSize(*n);
                } else if (k == "color") {
                    QString c = jsonString(v);
                    if (c.startsWith(QLatin1Char('#')))
                        c.remove(0, 1);
                    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{6}$"));
                    if (!hex.match(c).hasMatch())
                        return fail(QStringLiteral("color must be six hexadecimal digits"));
                    f.color = c.toUpper();
                } else if (k == "alignment") {
                    const QString a = jsonString(v);
                    if (a != QLatin1String("left") && a != QLatin1String("center") && a != QLatin1String("right")
                        && a != QLatin1String("justify"))
                        return fail(QStringLiteral("alignment must be left, center, right or justify"));
                    f.alignment = a;
                } else {
                    return fail(QStringLiteral("unknown format member ") + QString::fromStdString(k));
                }
            }
            if (!f.empty())
                o.format = f;
        } else {
            return fail(QStringLiteral("unknown option ") + QString::fromStdString(key));
        }
    }
    return o;
}

// Builds the format description shown to the user. For example, fontName "Arial" with bold true
// and alignment "center" gives "Font: Arial, Bold; Paragraph: Centered". The "Font:" part is
// omitted when no font attribute is set.
QString describeFindFormat(const FindFormat& f)
{
    QStringList font;
    if (f.fontName)
        font += *f.fontName;
    if (f.fontSize)
        font += sixDecimals(*f.fontSize) + QStringLiteral(" pt");
    const auto mark = [&font](const std::optional<bool>& v, const char* on, const char* off) {
        if (v)
            font += QString::fromLatin1(*v ? on : off);
    };
    mark(f.bold, "Bold", "Not Bold");
    mark(f.italic, "Italic", "Not Italic");
    mark(f.underline, "Underline", "No Underline");
    mark(f.strike, "Strikethrough", "No Strikethrough");
    if (f.superscript)
        font += QStringLiteral("Superscript");
    if (f.subscript)
        font += QStringLiteral("Subscript");
    if (f.color)
        font += QStringLiteral("Font color: ") + *f.color;
    if (f.highlight)
        font += QStringLiteral("Highlight");
    QString out;
    if (!font.isEmpty())
        out = QStringLiteral("Font: ") + font.join(QStringLiteral(", "));
    if (f.alignment) {
        static const QHash<QString, QString> names{
            {"left", "Left"}, {"center", "Centered"}, {"right", "Right"}, {"justify", "Justified"}};
        if (!out.isEmpty())
            out += QStringLiteral("; ");
        out += QStringLiteral("Paragraph: ") + names.value(*f.alignment);
    }
    return out;
}

// --- searchable text ----------------------------------------------------------------------------

SearchText buildSearchText(const EditorContent& content)
{
    // Every piece is appended at the current end of the text, so segments are contiguous and
    // sorted by start; segmentAt's binary search depends on this.
    SearchText s;
    const auto add = [&s](const QString& piece, TextPosition at, int run, bool mark) {
        SearchSegment seg;
        seg.start = int(s.text.size());
        seg.length = int(piece.size());
        seg.at = at;
        seg.run = run;
        seg.mark = mark;
        s.text += piece;
        s.segments.push_back(seg);
    };
    for (int b = 0; b < content.blockCount(); ++b) {
        const Block& block = content.block(b);
        // Cells are laid out row by row. Each cell's text is followed by a mark whose offset is
        // the cell's length, and an empty cell contributes only its mark.
        if (block.type == QLatin1String("table")) {
            const Json& rows = block.attrs.value("rows", Json::array());
            for (size_t r = 0; r < rows.size(); ++r) {
                if (!rows[r].is_array())
                    continue;
                for (size_t c = 0; c < rows[r].size(); ++c) {
                    QString cell = jsonString(rows[r][c]);
                    cell.replace(QLatin1Char('\n'), kLineBreak);
                    TextPosition at{b, 0, int(r), int(c)};
                    if (!cell.isEmpty())
                        add(cell, at, -1, false);
                    at.offset = int(cell.size());
                    add(QString(kMark), at, -1, true);
                }
            }
            continue;
        }
        if (block.type == QLatin1String("image")) {
            add(QString(kPicture), {b, 0}, -1, false);
            continue;
        }
        if (block.type == QLatin1String("page-break")) {
            add(QString(kPageBreak), {b, 0}, -1, false);
            continue;
        }
        // Other non-text blocks add nothing, so nothing can be found in them.
        if (!isTextBlock(block))
            continue;
        int offset = 0;
        // Empty runs are skipped but keep their index, so seg.run still names the right entry in
        // block.runs.
        for (size_t r = 0; r < block.runs.size(); ++r) {
            QString text = block.runs[r].text;
            if (text.isEmpty())
                continue;
            text.replace(QLatin1Char('\n'), kLineBreak);
            add(text, {b, offset}, int(r), false);
            offset += int(text.size());
        }
        add(QString(kMark), {b, offset}, -1, true);
    }
    return s;
}

// upper_bound finds the first segment starting after index, and the segment before it contains
// index. Returns null outside the text.
const SearchSegment* SearchText::segmentAt(int index) const
{
    if (segments.empty() || index < 0 || index >= text.size())
        return nullptr;
    auto it = std::upper_bound(segments.begin(), segments.end(), index,
                               [](int i, const SearchSegment& s) { return i < s.start; });
    if (it == segments.begin())
        return nullptr;
    return &*(it - 1);
}

// Maps offsets [start, start+length) in the flat text to a TextRange. The lookup uses the last
// character (a zero-length range counts as one character, then collapses to a caret at a). For
// example, with "ab\r" for block 0 and "c\r" for block 1, start 1 and length 2 give {0,1} to
// {1,0}. A non-mark end lands just after that character.
TextRange SearchText::rangeOf(int start, int length) const
{
    const SearchSegment* first = segmentAt(start);
    if (!first)
        return {};
    TextPosition a = first->at;
    a.offset += start - first->start;
    const int last = start + std::max(length, 1) - 1;
    const SearchSegment* end = segmentAt(last);
    TextPosition e = end->at;
    if (end->mark) {
        // A range ending with a paragraph mark ends at the start of the next paragraph (in a cell,
        // at the cell's end).
        const size_t next = size_t(end - segments.data()) + 1;
        if (!end->at.inCell() && next < segments.size() && !segments[next].at.inCell())
            e = TextPosition{segments[next].at.block, 0};
    } else {
        e.offset += last - end->start + 1;
    }
    if (length == 0)
        e = a;
    return TextRange(a, e);
}

// Linear search for the first segment in the same block and cell that holds the offset. An offset
// at or past a mark clamps to the mark, so the end of the last run maps to the mark's index.
// Images and page breaks map offset 0 to their character and any larger offset to just after it.
// Returns -1 when nothing matches.
int SearchText::indexOf(const TextPosition& p) const
{
    // The first segment of the block (and cell), then the offset inside it.
    for (const SearchSegment& s : segments) {
        if (s.at.block != p.block || s.at.row != p.row || s.at.column != p.column)
            continue;
        if (s.mark && p.offset >= s.at.offset)
            return s.start;
        if (!s.mark && p.offset >= s.at.offset && p.offset < s.at.offset + s.length)
            return s.start + p.offset - s.at.offset;
        if (!s.mark && s.length == 1 && s.run < 0 && !p.inCell())
            return s.start + std::min(p.offset, 1);
    }
    return -1;
}

// --- patterns -----------------------------------------------------------------------------------

CompiledPattern compileFindPattern(const QString& what, const SearchOptions& o)
{
    CompiledPattern c;
    // An empty Find what returns a pattern that is not marked valid.
    if (what.isEmpty())
        return c;
    if (o.wildcards) {
        const Translated t = translateWildcards(what);
        c.refusal = t.refusal;
        if (!t.valid)
            return c;
        c.pattern = t.units.join(QString());
        c.valid = true;
        return c;
    }
    // Ignored characters in Find what itself are dropped: they may or may not be in the text.
    QString plain = what;
    // Spaces are dropped under either option, but punctuation only under ignorePunctuation alone.
    // If nothing is left, the original text is used.
    if (o.ignoreWhitespace || o.ignorePunctuation) {
        static const QString punctuation = QStringLiteral(".,/#!$%^&*;:{}=_`~()'\"?-");
        plain.clear();
        for (int i = 0; i < what.size(); ++i) {
            const QChar ch = what.at(i);
            if (ch == QLatin1Char('^') && i + 1 < what.size()) {
                plain += what.mid(i, 2);   // a special code stays whole
                ++i;
                continue;
            }
            const bool space = ch.isSpace() || ch == QChar(0xA0);
            if (space || (o.ignorePunctuation && !o.ignoreWhitespace && punctuation.contains(ch)))
                continue;
            plain += ch;
        }
        if (plain.isEmpty())
            plain = what;
    }
    Translated t = translatePlain(plain);
    QString separator;
    // The separator lets ignorable characters appear between any two units. With ignoreWhitespace,
    // "a b" becomes the units for a and b joined by a run of zero or more spaces, so it matches
    // "ab", "a b" and "a  b".
    if (o.ignoreWhitespace)
        separator = QString::fromLatin1(kSpaceClass) + QLatin1Char('*');
    else if (o.ignorePunctuation)
        separator = QStringLiteral("[.,/#!$%^&*;:{}=_`~()'\"?\\-") + QString::fromLatin1(kSpaceClass).mid(1) + QLatin1Char('*');
    QString body = t.units.join(separator);
    QString pattern;
    // Only a Find what made up entirely of letters uses word forms. The result always has word
    // boundaries and is always case-insensitive, whatever wholeWord, prefix, suffix or matchCase
    // say.
    if (o.allWordForms) {
        bool word = true;
        for (QChar ch : what)
            word = word && isLetterChar(ch);
        if (word) {
            QStringList forms;
            for (const QString& f : wordForms(what))
                forms += QRegularExpression::escape(f);
            // Longest first, so the alternation prefers the whole form.
            std::sort(forms.begin(), forms.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
            body = QStringLiteral("(?:") + forms.join(QLatin1Char('|')) + QLatin1Char(')');
            pattern = QStringLiteral("(?<!") + wc() + QLatin1Char(')') + body + QStringLiteral("(?!") + wc() + QLatin1Char(')');
            c.pattern = pattern;
            c.valid = true;
            c.caseInsensitive = true;
            return c;
        }
    }
    // matchPrefix needs no word character before the match, matchSuffix none after it, and
    // wholeWord needs both.
    const bool before = o.wholeWord || o.matchPrefix;
    const bool after = o.wholeWord || o.matchSuffix;
    pattern = (before ? QStringLiteral("(?<!") + wc() + QLatin1Char(')') : QString()) + QStringLiteral("(?:") + body
              + QLatin1Char(')') + (after ? QStringLiteral("(?!") + wc() + QLatin1Char(')') : QString());
    c.pattern = pattern;
    c.valid = true;
    c.caseInsensitive = !o.matchCase;
    return c;
}

// --- sounds like and word forms -----------------------------------------------------------------

QString soundexCode(const QString& word)
{
    // Letters outside A to Z, like vowels, code as '0'; H and W code as 'h'.
    const auto code = [](QChar c) -> char {
        switch (c.toUpper().toLatin1()) {
        case 'B': case 'F': case 'P': case 'V': return '1';
        case 'C': case 'G': case 'J': case 'K': case 'Q': case 'S': case 'X': case 'Z': return '2';
        case 'D': case 'T': return '3';
        case 'L': return '4';
        case 'M': case 'N': return '5';
        case 'R': return '6';
        case 'H': case 'W': return 'h';
        default: return '0';   // vowels and anything else separate equal codes
        }
    };
    QString out;
    char previous = 0;
    // The first letter is kept and its code seeds previous. Equal codes next to each other
    // collapse, a vowel resets previous so a repeat after it counts again, and H or W is skipped
    // without resetting. "Ashcraft" gives A, s gives 2, h is skipped, c repeats 2, r gives 6, f
    // gives 1: "A261". The code stops at four characters and is padded with zeros.
    for (QChar c : word) {
        if (!c.isLetter())
            continue;
        const char k = code(c);
        if (out.isEmpty()) {
            out += c.toUpper();
            previous = k;
            continue;
        }
        if (k == 'h')
            continue;
        if (k != '0' && k != previous)
            out += QLatin1Char(k);
        previous = k;
        if (out.size() == 4)
            break;
    }
    if (out.isEmpty())
        return out;
    while (out.size() < 4)
        out += QLatin1Char('0');
    return out;
}

// Lowercases the word, adds the irregular group it belongs to, strips a known suffix to guess
// stems, then adds generated inflections of each stem. For "running": stems running, runn, runne
// and run (undoubled). Run yields runs, runed, runing and, through the doubling rule, runned and
// running. The irregular group adds ran. Duplicates are removed.
QStringList wordForms(const QString& wordIn)
{
    const QString w = wordIn.toLower();
    static const QList<QStringList> irregular{
        {"be", "am", "is", "are", "was", "were", "been", "being"}, {"go", "goes", "went", "gone", "going"},
        {"do", "does", "did", "done", "doing"}, {"have", "has", "had", "having"}, {"say", "says", "said", "saying"},
        {"make", "makes", "made", "making"}, {"take", "takes", "took", "taken", "taking"},
        {"see", "sees", "saw", "seen", "seeing"}, {"come", "comes", "came", "coming"},
        {"give", "gives", "gave", "given", "giving"}, {"find", "finds", "found", "finding"},
        {"get", "gets", "got", "gotten", "getting"}, {"know", "knows", "knew", "known", "knowing"},
        {"think", "thinks", "thought", "thinking"}, {"run", "runs", "ran", "running"},
        {"write", "writes", "wrote", "written", "writing"}, {"eat", "eats", "ate", "eaten", "eating"},
        {"child", "children"}, {"man", "men"}, {"woman", "women"}, {"person", "people"}, {"foot", "feet"},
        {"tooth", "teeth"}};
    QStringList forms{w};
    for (const QStringList& group : irregular)
        if (group.contains(w))
            forms += group;

    const auto vowel = [](QChar c) { return QStringLiteral("aeiou").contains(c); };
    QStringList stems{w};
    const auto undoubled = [&stems](const QString& stem) {
        if (stem.size() >= 2 && stem.at(stem.size() - 1) == stem.at(stem.size() - 2))
            stems += stem.chopped(1);
    };
    if (w.endsWith(QLatin1String("ing")) && w.size() > 4) {
        const QString s = w.chopped(3);
        stems << s << s + QLatin1Char('e');
        undoubled(s);
    } else if (w.endsWith(QLatin1String("ied"))) {
        stems += w.chopped(3) + QLatin1Char('y');
    } else if (w.endsWith(QLatin1String("ed")) && w.size() > 3) {
        const QString s = w.chopped(2);
        stems << s << s + QLatin1Char('e');
        undoubled(s);
    } else if (w.endsWith(QLatin1String("ies"))) {
        stems += w.chopped(3) + QLatin1Char('y');
    } else if (w.endsWith(QLatin1String("es"))) {
        stems << w.chopped(2) << w.chopped(1);
    } else if (w.endsWith(QLatin1Char('s'))) {
        stems += w.chopped(1);
    }
    for (const QString& s : stems) {
        if (s.isEmpty())
            continue;
        forms += s;
        const QChar last = s.back();
        const bool consonantY = s.size() >= 2 && last == QLatin1Char('y') && !vowel(s.at(s.size() - 2));
        if (consonantY)
            forms += s.chopped(1) + QStringLiteral("ies");
        else if (s.endsWith(QLatin1Char('s')) || s.endsWith(QLatin1Char('x')) || s.endsWith(QLatin1Char('z'))
                 || s.endsWith(QLatin1String("ch")) || s.endsWith(QLatin1String("sh")) || s.endsWith(QLatin1Char('o')))
            forms += s + QStringLiteral("es");
        else
            forms += s + QLatin1Char('s');
        if (last == QLatin1Char('e'))
            forms += s + QLatin1Char('d');
        else if (consonantY)
            forms += s.chopped(1) + QStringLiteral("ied");
        else
            forms += s + QStringLiteral("ed");
        // A stem ending in "ee" keeps its e: "see" gives "seeing", while "make" gives "making".
        if (last == QLatin1Char('e') && !s.endsWith(QLatin1String("ee")))
            forms += s.chopped(1) + QStringLiteral("ing");
        else
            forms += s + QStringLiteral("ing");
        // Short stems ending consonant, vowel, consonant (not w, x or y) also get a doubled final
        // consonant.
        if (s.size() >= 3 && s.size() <= 5 && !vowel(last) && vowel(s.at(s.size() - 2)) && !vowel(s.at(s.size() - 3))
            && last != QLatin1Char('w') && last != QLatin1Char('x') && last != QLatin1Char('y') && last.isLetter()) {
            forms += s + last + QStringLiteral("ed");
            forms += s + last + QStringLiteral("ing");
        }
    }
    forms.removeDuplicates();
    return forms;
}

// --- matching -----------------------------------------------------------------------------------

namespace {

// Only attributes set in the format are compared. A run without a font, size or color counts as
// Calibri, 11 and 000000. Highlight needs a value other than empty, FFFFFF or TRANSPARENT. Font
// names are compared case-insensitively after themeFontFamily.
bool runMatches(const Run& run, const QString& alignment, const FindFormat& f)
{
    if (f.bold && run.bold != *f.bold)
        return false;
    if (f.italic && run.italic != *f.italic)
        return false;
    if (f.underline && run.underline != *f.underline)
        return false;
    if (f.strike && run.strike != *f.strike)
        return false;
    if (f.superscript && !run.superscript)
        return false;
    if (f.subscript && !run.subscript)
        return false;
    if (f.highlight) {
        const QString h = run.highlight.value_or(QString()).toUpper();
        if (h.isEmpty() || h == QLatin1String("FFFFFF") || h == QLatin1String("TRANSPARENT"))
            return false;
    }
    if (f.fontName) {
        const QString strip = themeFontFamily(*f.fontName);
        if (themeFontFamily(run.fontFamily.value_or(QStringLiteral("Calibri"))).compare(strip, Qt::CaseInsensitive) != 0)
            return false;
    }
    if (f.fontSize && roundFontSize(run.fontSize.value_or(11)) != *f.fontSize)
        return false;
    if (f.color && run.color.value_or(QStringLiteral("000000")).toUpper() != *f.color)
        return false;
    if (f.alignment && alignment != *f.alignment)
        return false;
    return true;
}

// Whether a segment's text matches the format (marks and breaks never hold text).
bool segmentMatches(const EditorContent& content, const SearchSegment& s, const FindFormat& f)
{
    const Block& b = content.block(s.at.block);
    if (s.mark)
        return true;
    // Cell text is checked against the block's first run, or nullRun when the block has none.
    // Images and page breaks fall through to false.
    if (s.run >= 0)
        return runMatches(b.runs[size_t(s.run)], b.alignment, f);
    if (s.at.inCell())
        return runMatches(b.runs.empty() ? nullRun() : b.runs.front(), b.alignment, f);
    return false;
}

struct Word {
    int start;
    int end;
    QString code;
};

// A word starts at a letter and runs through letters and combining marks, so vowel signs stay
// inside it; digits and punctuation split words.
std::vector<Word> wordsOf(const QString& text)
{
    std::vector<Word> out;
    for (int i = 0; i < text.size();) {
        if (!text.at(i).isLetter()) {
            ++i;
            continue;
        }
        int j = i;
        while (j < text.size() && (text.at(j).isLetter() || text.at(j).isMark()))
            ++j;
        out.push_back({i, j, soundexCode(text.mid(i, j - i))});
        i = j;
    }
    return out;
}

} // namespace

SearchResult findAll(const EditorContent& content, const SearchText& text, const QString& what,
                     const SearchOptions& options)
{
    SearchResult result;
    // A format that sets nothing counts as no format.
    const FindFormat* format = options.format && !options.format->empty() ? &*options.format : nullptr;
    QElapsedTimer clock;
    clock.start();

    if (what.isEmpty()) {
        if (!format) {
            result.valid = false;
            return result;
        }
        // The longest stretches of consecutive pieces of text that have the format.
        int open = -1;
        int end = 0;
        for (const SearchSegment& s : text.segments) {
            const bool ok = !s.mark && s.length > 0 && segmentMatches(content, s, *format);
            if (ok && open >= 0 && s.start == end) {
                end = s.start + s.length;
                continue;
            }
            if (open >= 0)
                result.matches.push_back({open, end - open, {}});
            open = ok ? s.start : -1;
            end = ok ? s.start + s.length : 0;
        }
        if (open >= 0)
            result.matches.push_back({open, end - open, {}});
        return result;
    }

    // Matches n consecutive words of the text whose soundex codes equal those of Find what's n
    // words, without overlap. Each match spans from the first word's start to the last word's end.
    // Find what with no letters is invalid.
    if (options.soundsLike && !options.wildcards) {
        QStringList codes;
        for (const Word& w : wordsOf(what))
            codes += w.code;
        if (codes.isEmpty()) {
            result.valid = false;
            return result;
        }
        const std::vector<Word> words = wordsOf(text.text);
        const size_t n = size_t(codes.size());
        for (size_t i = 0; i + n <= words.size();) {
            bool equal = true;
            for (size_t k = 0; k < n && equal; ++k)
                equal = words[i + k].code == codes[qsizetype(k)];
            if (equal) {
                result.matches.push_back({words[i].start, words[i + n - 1].end - words[i].start, {}});
                i += n;
            } else {
                ++i;
            }
        }
    } else {
        const CompiledPattern compiled = compileFindPattern(what, options);
        result.refusal = compiled.refusal;
        if (!compiled.valid) {
            result.valid = false;
            return result;
        }
        QRegularExpression::PatternOptions po = QRegularExpression::UseUnicodePropertiesOption;
        if (compiled.caseInsensitive)
            po |= QRegularExpression::CaseInsensitiveOption;
        // A bounded match: the engine gives up on a pattern that backtracks without end.
        const QRegularExpression re(QStringLiteral("(*LIMIT_MATCH=200000)(*LIMIT_DEPTH=10000)") + compiled.pattern, po);
        if (!re.isValid()) {
            result.valid = false;
            return result;
        }
        // The first match checks the subject's UTF-16 once; later ones skip that check. Every
        // match is timed against the budget, and an engine error (the match limit) ends the search.
        int from = 0;
        bool checked = false;
        // from may equal the text size, so a match at the very end can still be tried.
        while (from <= text.text.size()) {
            if (clock.elapsed() > kFindBudgetMs || int(result.matches.size()) >= kMaxFindMatches) {
                result.limitHit = true;
                break;
            }
            const QRegularExpressionMatch m =
                re.match(text.text, from, QRegularExpression::NormalMatch,
                         checked ? QRegularExpression::DontCheckSubjectStringMatchOption : QRegularExpression::NoMatchOption);
            checked = true;
            if (!m.hasMatch()) {
                if (!m.isValid())
                    result.limitHit = true;
                break;
            }
            const int start = int(m.capturedStart());
            const int length = int(m.capturedLength());
            // Empty matches are skipped one character on, so a pattern made only of lookarounds
            // finds nothing.
            if (length == 0) {
                from = start + 1;
                continue;
            }
            SearchMatch match{start, length, {}};
            for (int g = 1; g <= re.captureCount(); ++g)
                match.groups += m.captured(g);
            result.matches.push_back(std::move(match));
            from = start + length;
        }
    }
    // Hitting any limit discards every match found so far, so callers never get partial results.
    if (result.limitHit) {
        result.matches.clear();
        return result;
    }
    if (format) {
        std::vector<SearchMatch> kept;
        // Keeps a match only if every segment it overlaps, starting with the one holding its
        // start, has the format.
        for (const SearchMatch& m : result.matches) {
            const SearchSegment* s = text.segmentAt(m.start);
            bool ok = true;
            for (size_t i = s ? size_t(s - text.segments.data()) : text.segments.size();
                 ok && i < text.segments.size() && text.segments[i].start < m.start + m.length; ++i)
                ok = segmentMatches(content, text.segments[i], *format);
            if (ok)
                kept.push_back(m);
        }
        result.matches = std::move(kept);
    }
    return result;
}

// --- replacement --------------------------------------------------------------------------------

QString replacementText(const QString& with, const QString& matched, const QStringList& groups,
                        const SearchOptions& o)
{
    // Case adaptation applies only outside wildcards, without matchCase, and when the replacement
    // has no caret codes and is all lowercase. If the matched text has more than one letter and
    // all are uppercase, "HELLO" with "bye" gives "BYE". Otherwise, if its first letter is
    // uppercase, "Hello" or "A" with "bye" gives "Bye". Any other case inserts with unchanged.
    if (!o.wildcards && !o.matchCase && !with.contains(QLatin1Char('^'))) {
        bool hasLetters = false;
        bool allLower = true;
        int letters = 0;
        bool allUpper = true;
        for (QChar c : matched)
            if (c.isLetter()) {
                hasLetters = true;
                ++letters;
                allLower = allLower && !c.isUpper();
                allUpper = allUpper && !c.isLower();
            }
        if (with == with.toLower() && hasLetters && !allLower) {
            if (letters > 1 && allUpper)
                return with.toUpper();
            QChar first;
            for (QChar c : matched)
                if (c.isLetter()) {
                    first = c;
                    break;
                }
            if (first.isUpper()) {
                for (int i = 0; i < with.size(); ++i)
                    if (with.at(i).isLetter()) {
                        QString out = with;
                        out[i] = with.at(i).toUpper();
                        return out;
                    }
            }
        }
        return with;
    }
    QString out;
    for (int i = 0; i < with.size(); ++i) {
        const QChar c = with.at(i);
        // In wildcard mode \1 to \9 inserts that group, or nothing if it was not captured, and any
        // other escaped character is inserted as itself. Without wildcards a backslash is copied.
        if (c == QLatin1Char('\\') && o.wildcards && i + 1 < with.size()) {
            const QChar n = with.at(i + 1);
            if (n.isDigit() && n != QLatin1Char('0')) {
                const int g = n.digitValue();
                if (g <= groups.size())
                    out += groups.at(g - 1);
            } else {
                out += n;
            }
            ++i;
            continue;
        }
        if (c != QLatin1Char('^') || i + 1 >= with.size()) {
            out += c;
            continue;
        }
        const QChar k = with.at(i + 1);
        // "^0" and up to five digits inserts that code point; zero, out-of-range, surrogate and 13
        // insert nothing. i = j - 1 lets the loop's ++i land just past the digits.
        if (k == QLatin1Char('0')) {
            int j = i + 2;
            while (j < with.size() && j < i + 7 && with.at(j).isDigit())
                ++j;
            const uint code = with.mid(i + 2, j - i - 2).toUInt();
            if (j > i + 2 && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF) && code != '\r')
                out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
            i = j - 1;
            continue;
        }
        // ^13 (no leading zero) inserts a paragraph mark.
        if (k == QLatin1Char('1') && i + 2 < with.size() && with.at(i + 2) == QLatin1Char('3')) {
            out += kMark;
            i += 2;
            continue;
        }
        static const QHash<QChar, QString> codes{
            {QLatin1Char('&'), QString()},          {QLatin1Char('p'), QString(kMark)},
            {QLatin1Char('t'), QStringLiteral("\t")}, {QLatin1Char('^'), QStringLiteral("^")},
            {QLatin1Char('l'), QString(kLineBreak)}, {QLatin1Char('m'), QString(kPageBreak)},
            {QLatin1Char('s'), QString(QChar(0xA0))}, {QLatin1Char('~'), QString(QChar(0x2011))},
            {QLatin1Char('-'), QString(QChar(0xAD))}, {QLatin1Char('+'), QString(QChar(0x2014))},
            {QLatin1Char('='), QString(QChar(0x2013))}, {QLatin1Char('%'), QString(QChar(0xA7))},
            {QLatin1Char('v'), QString(QChar(0xB6))}, {QLatin1Char('c'), QString()}};
        if (k == QLatin1Char('&')) {
            out += matched;
            ++i;
        } else if (codes.contains(k)) {
            out += codes.value(k);
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// --- scope, counting and messages ---------------------------------------------------------------

std::vector<SearchMatch> matchesWithin(const std::vector<SearchMatch>& matches, int from, int to)
{
    // Keeps only matches lying wholly inside [from, to].
    std::vector<SearchMatch> out;
    for (const SearchMatch& m : matches)
        if (m.start >= from && m.start + m.length <= to)
            out.push_back(m);
    return out;
}

// Merges each match that starts exactly where the previous one ends: {0,3}, {3,2}, {7,1} give
// {0,5}, {7,1}. Expects matches in increasing order.
std::vector<SearchMatch> joinTouching(const std::vector<SearchMatch>& matches)
{
    std::vector<SearchMatch> out;
    for (const SearchMatch& m : matches) {
        if (!out.empty() && out.back().start + out.back().length == m.start)
            out.back().length += m.length;
        else
            out.push_back(m);
    }
    return out;
}

// Empty unless some neighbouring pair touches; otherwise counts the joined matches. The matches
// above give " (2 words)".
QString countingPhrase(const std::vector<SearchMatch>& matches)
{
    bool touching = false;
    for (size_t i = 1; i < matches.size() && !touching; ++i)
        touching = matches[i - 1].start + matches[i - 1].length == matches[i].start;
    if (!touching)
        return {};
    const size_t n = joinTouching(matches).size();
    return QStringLiteral(" (%1 %2)").arg(n).arg(n == 1 ? QStringLiteral("word") : QStringLiteral("words"));
}

QString notFoundMessage(bool inSelection)
{
    return inSelection ? QStringLiteral("Search text not found in the selection.") : QStringLiteral("Search text not found.");
}

// Up picks the last match ending at or before selStart and never wraps. Otherwise the first match
// starting at or after selEnd is taken. Down stops at the end, while all wraps to the first match.
// With starts 5 and 20, selEnd 21 and direction all, index 0 is chosen: "Found match 1 of 2."
FindNextOutcome findNext(const std::vector<SearchMatch>& matches, int selStart, int selEnd, const QString& direction,
                         bool inSelection)
{
    FindNextOutcome out;
    const QString suffix = inSelection ? QStringLiteral(" in the selection") : QString();
    if (matches.empty()) {
        out.message = notFoundMessage(inSelection);
        return out;
    }
    if (direction == QLatin1String("up")) {
        for (int i = int(matches.size()) - 1; i >= 0; --i)
            if (matches[size_t(i)].start + matches[size_t(i)].length <= selStart) {
                out.index = i;
                break;
            }
        if (out.index < 0) {
            out.message = QStringLiteral("Reached the beginning of the document") + suffix + QLatin1Char('.');
            return out;
        }
    } else {
        for (size_t i = 0; i < matches.size(); ++i)
            if (matches[i].start >= selEnd) {
                out.index = int(i);
                break;
            }
        if (out.index < 0) {
            if (direction == QLatin1String("down")) {
                out.message = QStringLiteral("Reached the end of the document") + suffix + QLatin1Char('.');
                return out;
            }
            out.index = 0;
        }
    }
    out.message = QStringLiteral("Found match %1 of %2").arg(out.index + 1).arg(matches.size()) + suffix + QLatin1Char('.');
    return out;
}

QString findInMessage(const std::vector<SearchMatch>& matches)
{
    const size_t n = matches.size();
    return QStringLiteral("Word found %1 %2 matching this criteria.").arg(n).arg(n == 1 ? "item" : "items")
           + countingPhrase(matches);
}

QString highlightMessage(const std::vector<SearchMatch>& matches)
{
    if (matches.empty())
        return notFoundMessage(false);
    const size_t n = matches.size();
    return QStringLiteral("%1 %2 highlighted.").arg(n).arg(n == 1 ? "match" : "matches") + countingPhrase(matches);
}

// The plural follows the replacement count, while the counting phrase comes from the matches
// passed in.
QString replaceAllMessage(int replacements, const std::vector<SearchMatch>& matches, bool inSelection)
{
    const QString plural = replacements == 1 ? QString() : QStringLiteral("s");
    const QString head = inSelection
                             ? QStringLiteral("Word has completed its search of the selection and has made %1 replacement")
                             : QStringLiteral("All done. We made %1 replacement");
    return head.arg(replacements) + plural + QLatin1Char('.') + countingPhrase(matches);
}

// The third value is true for exactly the codes that replacementText turns into a character, and
// false for the codes it does not handle.
const std::vector<SpecialCode>& specialCodes()
{
    static const std::vector<SpecialCode> codes{
        {"^p", "Paragraph Mark", true},        {"^t", "Tab Character", true},
        {"^?", "Any Character", false},        {"^#", "Any Digit", false},
        {"^$", "Any Letter", false},           {"^^", "Caret Character", true},
        {"^%", "§ Section Character", true},   {"^v", "¶ Paragraph Character", true},
        {"^n", "Column Break", false},         {"^+", "Em Dash", true},
        {"^=", "En Dash", true},               {"^e", "Endnote Mark", false},
        {"^d", "Field", false},                {"^f", "Footnote Mark", false},
        {"^g", "Graphic", false},              {"^l", "Manual Line Break", true},
        {"^m", "Manual Page Break", true},     {"^~", "Nonbreaking Hyphen", true},
        {"^s", "Nonbreaking Space", true},     {"^-", "Optional Hyphen", true},
        {"^b", "Section Break", false},        {"^w", "White Space", false}};
    return codes;
}

} // namespace lekhora::word
