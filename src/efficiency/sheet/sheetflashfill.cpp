/*
 * Learns a text transformation from example rows and applies it to the empty rows beneath. Each
 * source cell's text is cut into fragments, each stored in four cases under a packed key: the
 * whole text, words from either end, initials, the first character, digits, letters, and the parts
 * before and after separators. Programs are built from one example's output: a single fragment, a
 * fragment with fixed text before or after it, or two fragments with a joiner. A program is kept
 * only if it reproduces every example, and the one that fills the most rows wins. runFlashFill
 * collects the rows around the active column and writes the outputs as one change.
 */
#include "efficiency/sheet/sheetflashfill.h"

#include "efficiency/sheet/cellstore.h"
#include "efficiency/sheet/numbertext.h"
#include "efficiency/sheet/sheeteditor.h"

#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace lekhora::sheet {

const QString kFlashFillNoPattern = QStringLiteral(
    "Flash Fill didn't recognize a pattern to fill the values. To use Flash Fill, enter a couple of examples of the "
    "output you want, keep the active cell in the column you want filled in, and click the Flash Fill button again.");

namespace {

// For WordFromStart and WordFromEnd the index is the word's position; for the Before and After
// kinds it is the separator's position in kSeparators.
enum Kind : quint8 { Whole, WordFromStart, WordFromEnd, Initials, InitialsDotted, FirstChar, Digits, Letters,
                     BeforeFirst, AfterFirst, BeforeLast, AfterLast };
enum CaseMode : quint8 { AsIs, Upper, Lower, Proper };

const QString kSeparators = QStringLiteral(" ,-@._/;:");
// Joiners are tried in this order; the empty string stands for direct concatenation.
const QStringList kJoiners = {QString(), QStringLiteral(" "), QStringLiteral(", "), QStringLiteral(","), QStringLiteral("-"),
                              QStringLiteral(" - "), QStringLiteral("."), QStringLiteral("_"), QStringLiteral("/"),
                              QStringLiteral("@"), QStringLiteral(": ")};

// A fragment's identity: which column, how it is cut, and its case; packed into one number.
quint32 fragKey(int col, Kind kind, int index, CaseMode mode)
{
    // The column goes in bits 24 and up, the kind in bits 16-23, the index in bits 8-15 and the
    // case in bits 0-7. Column 2, WordFromEnd, index 1 and Lower give 0x02020102.
    return quint32(col) << 24 | quint32(kind) << 16 | quint32(index & 0xff) << 8 | quint32(mode);
}

QString properCase(const QString& s)
{
    // Lower-cases the text, then upper-cases each letter that follows a non-letter, non-digit
    // character, with the apostrophe counting as part of a word. "o'neil-SMITH" becomes
    // "O'neil-Smith".
    QString out = s.toLower();
    bool start = true;
    for (QChar& ch : out) {
        if (start && ch.isLetter())
            ch = ch.toUpper();
        start = !(ch.isLetterOrNumber() || ch == u'\'');
    }
    return out;
}

using Fragments = QHash<quint32, QString>;

void addCased(Fragments& out, int col, Kind kind, int index, const QString& text)
{
    // An empty cut adds nothing, so an empty source text yields no fragments and a program that
    // reads it fails on that row.
    if (text.isEmpty())
        return;
    out.insert(fragKey(col, kind, index, AsIs), text);
    out.insert(fragKey(col, kind, index, Upper), text.toUpper());
    out.insert(fragKey(col, kind, index, Lower), text.toLower());
    out.insert(fragKey(col, kind, index, Proper), properCase(text));
}

// Every fragment of one source text.
void fragmentsOf(const QString& text, int col, Fragments& out)
{
    static const QRegularExpression wordSplit(QStringLiteral("[\\s,;\\-_.@/()]+"));
    addCased(out, col, Whole, 0, text);
    // Words are split on runs of whitespace and punctuation, and at most 32 are taken from each
    // end.
    const QStringList words = text.split(wordSplit, Qt::SkipEmptyParts);
    const int n = std::min<int>(int(words.size()), 32);
    for (int i = 0; i < n; ++i) {
        addCased(out, col, WordFromStart, i, words[i]);
        addCased(out, col, WordFromEnd, i, words[words.size() - 1 - i]);
    }
    // Initials need at least two words. "Ada Lovelace" gives "AL" and "A.L.", each also in the
    // other cases.
    if (words.size() >= 2) {
        QString initials, dotted;
        for (const QString& w : words) {
            initials += w.front();
            dotted += w.front();
            dotted += u'.';
        }
        addCased(out, col, Initials, 0, initials);
        addCased(out, col, InitialsDotted, 0, dotted);
    }
    addCased(out, col, FirstChar, 0, text.left(1));
    QString digits, letters;
    for (QChar ch : text) {
        if (ch.isDigit())
            digits += ch;
        else if (ch.isLetter())
            letters += ch;
    }
    addCased(out, col, Digits, 0, digits);
    addCased(out, col, Letters, 0, letters);
    // For each separator present, the text before and after its first and last occurrences is
    // added. With '.', "a.b.c" gives "a", "b.c", "a.b" and "c".
    for (int s = 0; s < kSeparators.size(); ++s) {
        const int first = text.indexOf(kSeparators[s]);
        if (first < 0)
            continue;
        const int last = text.lastIndexOf(kSeparators[s]);
        addCased(out, col, BeforeFirst, s, text.left(first));
        addCased(out, col, AfterFirst, s, text.mid(first + 1));
        addCased(out, col, BeforeLast, s, text.left(last));
        addCased(out, col, AfterLast, s, text.mid(last + 1));
    }
}

struct Program {
    // a and b are fragment keys. The numeric order Plain < Join < Affix is the tie-break when
    // ranking programs.
    enum Type { Plain = 0, Join = 1, Affix = 2 } type = Plain;
    quint32 a = 0, b = 0;
    QString fixed;          // the separator, prefix or suffix
    bool prefix = false;    // Affix: fixed text before the fragment (else after)
    int order = 0;          // generation order, the last tie-break
};

std::optional<QString> apply(const Program& p, const Fragments& f)
{
    // A fragment missing from a row, such as a word position past its last word, gives nullopt, so
    // the program fills nothing there.
    const auto a = f.constFind(p.a);
    if (a == f.constEnd())
        return std::nullopt;
    switch (p.type) {
    case Program::Plain:
        return *a;
    case Program::Affix:
        return p.prefix ? p.fixed + *a : *a + p.fixed;
    case Program::Join: {
        const auto b = f.constFind(p.b);
        if (b == f.constEnd())
            return std::nullopt;
        return *a + p.fixed + *b;
    }
    }
    return std::nullopt;
}

bool validAffix(const QString& s)
{
    static const QRegularExpression shape(QStringLiteral("^[^\\p{L}]*[\\p{L}\\p{N}. ]*[^\\p{L}]*$"));
    // An affix must be 1 to 12 characters: non-letters, then letters, digits, dots or spaces, then
    // non-letters. ", Ada" passes.
    return !s.isEmpty() && s.size() <= 12 && shape.match(s).hasMatch();
}

QString describe(const Program& p)
{
    auto frag = [](quint32 k) {
        // Shows each key as column/kind/index/case in decimal.
        return QStringLiteral("%1/%2/%3/%4").arg(k >> 24).arg((k >> 16) & 0xff).arg((k >> 8) & 0xff).arg(k & 0xff);
    };
    switch (p.type) {
    case Program::Plain:
        return QStringLiteral("fragment ") + frag(p.a);
    case Program::Join:
        return QStringLiteral("join ") + frag(p.a) + QStringLiteral(" \"") + p.fixed + QStringLiteral("\" ") + frag(p.b);
    case Program::Affix:
        if (p.prefix)
            return QStringLiteral("prefix \"") + p.fixed + QStringLiteral("\" ") + frag(p.a);
        return frag(p.a) + QStringLiteral(" suffix \"") + p.fixed + u'"';
    }
    return {};
}

} // namespace

FlashResult learnFlashFill(const std::vector<FlashRow>& rows, const FlashLimits& limits)
{
    FlashResult result;
    result.outputs.assign(rows.size(), std::nullopt);
    QElapsedTimer timer;
    timer.start();
    // Fragments are built per row and column when first needed: the examples' rows in full, the
    // other rows only for the columns a candidate reads.
    std::vector<Fragments> fragStore(rows.size());
    // built holds, for each row, a bitmask of the columns already cut into fragments. Only the
    // first 32 columns can be cut.
    std::vector<quint32> built(rows.size(), 0);
    auto rowFrags = [&](size_t i, quint32 columns) -> const Fragments& {
        // Example: when columns 0 and 2 are requested and column 0 is already built, only column 2
        // is cut. An empty source is marked built and yields nothing.
        const quint32 missing = columns & ~built[i];
        if (missing)
            for (size_t c = 0; c < rows[i].sources.size() && c < 32; ++c)
                if ((missing >> c) & 1u) {
                    if (!rows[i].sources[c].isEmpty())
                        fragmentsOf(rows[i].sources[c], int(c), fragStore[i]);
                    built[i] |= 1u << c;
                }
        return fragStore[i];
    };
    auto columnsOf = [](const Program& p) {
        // The bitmask of columns a program reads, so other rows cut only those columns.
        quint32 m = 1u << (p.a >> 24);
        if (p.type == Program::Join)
            m |= 1u << (p.b >> 24);
        return m;
    };
    std::vector<size_t> examples;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].example)
            examples.push_back(i);
    // Without example rows the result has found unset and every output empty.
    if (examples.empty())
        return result;

    int candidates = 0;
    auto overLimit = [&] {
        if (candidates >= limits.maxCandidates || timer.elapsed() > limits.maxMilliseconds) {
            result.capped = true;
            return true;
        }
        return false;
    };

    auto attempt = [&](size_t from) -> std::optional<Program> {
        const QString& out = rows[from].output;
        // The example row is cut in every column, because any column may supply a fragment.
        const Fragments& f = rowFrags(from, 0xffffffffu);
        // Only fragments that occur in the example's output are tried.
        std::vector<std::pair<quint32, QString>> useful;
        QHash<QString, std::vector<quint32>> byText;
        // Fragments are kept when they appear anywhere in the output, and are grouped by text so a
        // join's second half can be looked up. Both are sorted by key because QHash iteration
        // order is unspecified.
        for (auto it = f.constBegin(); it != f.constEnd(); ++it)
            if (out.contains(it.value())) {
                useful.emplace_back(it.key(), it.value());
                byText[it.value()].push_back(it.key());
            }
        std::sort(useful.begin(), useful.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        for (auto it = byText.begin(); it != byText.end(); ++it)
            std::sort(it->begin(), it->end());
        std::vector<Program> programs;
        int order = 0;
        for (const auto& [key, text] : useful) {
            if (overLimit())
                break;
            // Example: for source "Ada Lovelace" and output "Lovelace, Ada", the fragment
            // "Lovelace" starts the output with rest ", Ada". That yields a suffix program and,
            // through the joiner ", ", join programs with each key whose text is "Ada".
            if (text == out)
                programs.push_back({Program::Plain, key, 0, {}, false, order++});
            if (out.endsWith(text) && out.size() > text.size() && validAffix(out.left(out.size() - text.size())))
                programs.push_back({Program::Affix, key, 0, out.left(out.size() - text.size()), true, order++});
            if (out.startsWith(text) && out.size() > text.size()) {
                const QString rest = out.mid(text.size());
                if (validAffix(rest))
                    programs.push_back({Program::Affix, key, 0, rest, false, order++});
                for (const QString& sep : kJoiners) {
                    if (!rest.startsWith(sep) || rest.size() == sep.size())
                        continue;
                    const auto second = byText.constFind(rest.mid(sep.size()));
                    if (second == byText.constEnd())
                        continue;
                    for (quint32 k2 : *second) {
                        if (k2 == key)
                            continue;
                        programs.push_back({Program::Join, key, k2, sep, false, order++});
                        // Reaching maxCandidates here stops only the loop over second keys; the
                        // outer loop stops at overLimit on the next fragment.
                        if (++candidates >= limits.maxCandidates)
                            break;
                    }
                }
            }
            candidates += 1;
        }
        // Keep those that reproduce every example; rank by rows filled, then kind, then order.
        std::optional<Program> best;
        int bestFilled = 0;
        for (const Program& p : programs) {
            bool ok = true;
            // A program must reproduce every example exactly, not just the one it came from.
            for (size_t ex : examples) {
                const auto v = apply(p, rowFrags(ex, columnsOf(p)));
                if (!v || *v != rows[ex].output) {
                    ok = false;
                    break;
                }
            }
            if (!ok)
                continue;
            int filled = 0;
            // Only rows that are not examples and have empty output count. A program that fills
            // none of them is discarded.
            for (size_t i = 0; i < rows.size(); ++i)
                if (!rows[i].example && rows[i].output.isEmpty())
                    if (auto v = apply(p, rowFrags(i, columnsOf(p))); v && !v->isEmpty())
                        ++filled;
            if (filled == 0)
                continue;
            // More filled rows win; a tie goes to the lower type. On a full tie the earlier
            // program stays, because the comparison is strict.
            if (!best || filled > bestFilled || (filled == bestFilled && int(p.type) < int(best->type))) {
                best = p;
                bestFilled = filled;
            }
            if (timer.elapsed() > limits.maxMilliseconds) {
                result.capped = true;
                break;
            }
        }
        return best;
    };

    // The second example is tried only when the first gives nothing and the limits were not hit.
    std::optional<Program> best = attempt(examples.front());
    if (!best && examples.size() > 1 && !result.capped)
        best = attempt(examples[1]);
    if (!best)
        return result;
    result.found = true;
    result.program = describe(*best);
    // The rows that counted as filled receive the outputs.
    for (size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].example && rows[i].output.isEmpty())
            if (auto v = apply(*best, rowFrags(i, columnsOf(*best))); v && !v->isEmpty())
                result.outputs[i] = *v;
    return result;
}

bool runFlashFill(SheetEditor& e)
{
    if (e.locked())
        return false;
    const CellStore& cells = e.cells();
    const CellAddress active = e.activeCell();
    const int col = active.col;
    auto hasText = [&](int row) {
        const CellRecord* r = cells.find(row, col);
        return r && r->value.isText() && !r->value.text().isEmpty() && !r->hasFormula();
    };
    auto anyOther = [&](int row) {
        for (int c = 0; c < kMaxCols; ++c)
            if (c != col)
                if (const CellRecord* r = cells.find(row, c); r && !(r->value.isNull() || (r->value.isText() && r->value.text().isEmpty())))
                    return true;
        return false;
    };
    // The examples are the block of text cells in the active column that ends at the active row or
    // the row above it. With row 5 active and empty, rows 3-4 holding text and row 2 empty, start
    // is 3 and lastExample is 4.
    int end = hasText(active.row) ? active.row : active.row - 1;
    int start = active.row;
    int lastExample = active.row - 1;
    // When neither row has text, lastExample lies above start, so no row is an example and nothing
    // is learnt.
    if (end >= 1 && hasText(end)) {
        start = end;
        while (start > 1 && hasText(start - 1))
            --start;
        lastExample = end;
    }
    const int extent = e.extentRows();
    std::vector<FlashRow> rows;
    std::vector<int> rowNumbers;
    // Rows run down to extentRows. They stop at the first row past the examples that has no other
    // content.
    for (int r = start; r <= extent; ++r) {
        const bool example = r <= lastExample;
        if (!example && !anyOther(r))
            break;
        FlashRow fr;
        fr.example = example;
        // Sources are indexed by column. The active column stays empty so it never feeds its own
        // output.
        fr.sources.assign(kMaxCols, QString());
        for (int c = 0; c < kMaxCols; ++c) {
            if (c == col)
                continue;
            if (const CellRecord* rec = cells.find(r, c)) {
                if (rec->value.isNumber())
                    fr.sources[size_t(c)] = shortestNumberText(rec->value.number());
                else if (rec->value.isText())
                    fr.sources[size_t(c)] = rec->value.text();
            }
        }
        const CellRecord* own = cells.find(r, col);
        // A non-empty output keeps a row from being filled; a non-text value is read as a number.
        if (own && !own->value.isNull())
            fr.output = own->value.isText() ? own->value.text() : shortestNumberText(own->value.number());
        if (own && own->hasFormula() && fr.output.isEmpty())
            fr.output = QStringLiteral("\x01");   // a formula cell is never filled
        rows.push_back(std::move(fr));
        rowNumbers.push_back(r);
    }
    // No limits argument is passed here.
    const FlashResult learnt = learnFlashFill(rows);
    FillWrites writes;
    for (size_t i = 0; i < rows.size(); ++i)
        if (learnt.outputs[i]) {
            const CellAddress at{rowNumbers[i], col};
            // The existing record is kept, so formatting stays, but its value is replaced and its
            // formula removed.
            CellRecord rec = cells.find(at) ? *cells.find(at) : CellRecord{};
            rec.value = *learnt.outputs[i];
            rec.formula.reset();
            writes.emplace_back(at, rec);
        }
    if (writes.empty()) {
        // The message tells whether the search was cut short or found no pattern.
        e.showMessage(learnt.capped ? QStringLiteral("Flash Fill stopped before it found a pattern: the data is too large "
                                                     "to search. Enter a couple of clearer examples and try again.")
                                    : kFlashFillNoPattern);
        return false;
    }
    // All outputs are applied as a single change named flashFill.
    return e.applyChange(SheetEditor::cellWritesChange(QStringLiteral("flashFill"), std::move(writes)));
}

} // namespace lekhora::sheet
