/*
 * Converts cell borders between a compact text code and six optional edges, and applies border
 * presets and per-position edits to rectangular selections of a cell store. Each code entry is an
 * edge letter (t r b l u d), an optional mark character, and an optional @ followed by six hex
 * colour digits; upper case selects the medium-weight styles. Presets and positions read each
 * cell's code into edges, change them, and write the code back through storeBorders, so the stored
 * border text is the only state. readSelectionBorders reports, for each position, the edge state
 * the whole selection shares.
 */
#include "efficiency/sheet/bordercode.h"

#include "efficiency/sheet/cellstore.h"

#include <vector>

namespace lekhora::sheet {

namespace {

// Index i here is Edge value i, so a letter's position in this array is its slot in CellBorders.
const char kEdgeLetters[] = {'t', 'r', 'b', 'l', 'u', 'd'};

// A style is identified by the pair (upper, mark): the case of the edge letter plus the optional
// mark, for example 'b=' reads as double bottom.
struct StyleMark {
    const char* style;
    bool upper;
    char mark;   // 0 = none
};
// On reading, the first row whose case and mark both match wins; 'B=' matches no row and falls
// back to medium. On writing, an unknown style name falls back to this first row, thin. 'dashed'
// and 'mediumDashed' share '-' and differ only by case.
const StyleMark kStyles[] = {
    {"thin", false, 0},          {"medium", true, 0},           {"double", false, '='},
    {"thick", false, '!'},       {"hair", false, ':'},          {"dotted", false, '.'},
    {"dashed", false, '-'},      {"dashDot", false, '~'},       {"dashDotDot", false, '^'},
    {"mediumDashed", true, '-'}, {"mediumDashDot", true, '~'},  {"mediumDashDotDot", true, '^'},
    {"slantDashDot", true, '/'},
};

bool isMark(QChar c) { return QStringLiteral("=!:.-~^/").contains(c); }
bool isHex(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}
// Returns slot 0–5 for an edge letter in either case, or -1 for any other character.
int edgeOf(QChar c)
{
    const char l = static_cast<char>(c.toLower().unicode());
    for (int i = 0; i < 6; ++i)
        if (kEdgeLetters[i] == l)
            return i;
    return -1;
}

// The result for any malformed code: the four sides thin with automatic colour (BorderEdge's
// defaults) and no diagonals.
CellBorders thinBox()
{
    CellBorders b;
    for (int i = 0; i < 4; ++i)
        b[i] = BorderEdge{};
    return b;
}

} // namespace

// Parses left to right, one entry at a time; a later entry for the same edge replaces the earlier
// one. Any malformed part turns the whole code into a thin box, never a partial result. Example:
// 'tB@ff0000' gives a thin top and a medium bottom coloured FF0000.
CellBorders readBorderCode(const QString& code)
{
    CellBorders out;
    if (code.isEmpty())
        return out;
    qsizetype i = 0;
    const qsizetype n = code.size();
    while (i < n) {
        const int edge = edgeOf(code[i]);
        // The explicit ASCII check matters because edgeOf truncates the code unit to a char, which
        // could turn a wide character into an edge letter.
        if (edge < 0 || code[i].unicode() > 127)
            return thinBox();
        const bool upper = code[i].isUpper();
        ++i;
        char mark = 0;
        if (i < n && isMark(code[i]))
            mark = static_cast<char>(code[i++].unicode());
        QString color;
        if (i < n && code[i] == u'@') {
            // '@' must be followed by exactly six hex digits; a shorter tail or any non-hex digit
            // fails the whole code.
            if (i + 7 > n)
                return thinBox();
            for (qsizetype k = i + 1; k < i + 7; ++k)
                if (!isHex(code[k]))
                    return thinBox();
            // Colours are stored upper-cased, so 'ff0000' and 'FF0000' give equal BorderEdge
            // values.
            color = code.mid(i + 1, 6).toUpper();
            i += 7;
        }
        BorderEdge e;
        // Default used when no table row has this case and mark pair.
        e.style = upper ? QStringLiteral("medium") : QStringLiteral("thin");
        for (const StyleMark& s : kStyles)
            if (s.upper == upper && s.mark == mark) {
                e.style = QLatin1String(s.style);
                break;
            }
        e.color = color;
        out[edge] = e;
    }
    return out;
}

// Writes edges in slot order. Empty colours and '000000' are both omitted, so a black edge reads
// back with an empty (automatic) colour.
std::optional<QString> writeBorderCode(const CellBorders& borders)
{
    auto write = [&](bool withColors) {
        QString s;
        for (int i = 0; i < 6; ++i) {
            if (!borders[i])
                continue;
            const BorderEdge& e = *borders[i];
            // Starts at thin so that an unknown style name still writes an edge letter.
            const StyleMark* sm = &kStyles[0];
            for (const StyleMark& m : kStyles)
                if (e.style == QLatin1String(m.style))
                    sm = &m;
            s += sm->upper ? QChar(kEdgeLetters[i]).toUpper() : QChar(kEdgeLetters[i]);
            if (sm->mark)
                s += QChar(sm->mark);
            const QString c = e.color.toUpper();
            if (withColors && !c.isEmpty() && c != QLatin1String("000000"))
                s += u'@' + c;
        }
        return s;
    };
    QString s = write(true);
    // Past 50 characters the code is rebuilt without any colours rather than truncated. Six
    // coloured edges take 6 × 8 = 48 characters, and their marks can push the total past 50.
    if (s.size() > 50)
        s = write(false);
    // An empty code becomes nullopt, which lets storeBorders clear the field.
    if (s.isEmpty())
        return std::nullopt;
    return s;
}

namespace {

// A missing cell or a missing code reads as no edges at all.
CellBorders bordersAt(const CellStore& cells, CellAddress a)
{
    const CellRecord* r = cells.find(a);
    return r && r->border ? readBorderCode(*r->border) : CellBorders{};
}

// Skips the write only when the cell has no record and there is nothing to store, so clearing
// borders on an empty cell leaves the store untouched.
void storeBorders(CellStore& cells, CellAddress a, const CellBorders& b)
{
    const std::optional<QString> code = writeBorderCode(b);
    const CellRecord* existing = cells.find(a);
    if (!existing && !code)
        return;
    cells.edit(a)->border = code;
}

// Which cell edges a position covers for a cell at (row, col) of the selection.
std::vector<Edge> edgesFor(const QString& pos, const CellRect& s, int row, int col)
{
    std::vector<Edge> e;
    if (pos == QLatin1String("top") && row == s.top)
        e.push_back(Edge::Top);
    else if (pos == QLatin1String("bottom") && row == s.bottom)
        e.push_back(Edge::Bottom);
    else if (pos == QLatin1String("left") && col == s.left)
        e.push_back(Edge::Left);
    else if (pos == QLatin1String("right") && col == s.right)
        e.push_back(Edge::Right);
    else if (pos == QLatin1String("insideH")) {
        // Each row except the first owns a top inside edge, and each row except the last a bottom
        // one. For three rows this gives {Bottom}, {Top, Bottom} and {Top}.
        if (row > s.top)
            e.push_back(Edge::Top);
        if (row < s.bottom)
            e.push_back(Edge::Bottom);
    } else if (pos == QLatin1String("insideV")) {
        if (col > s.left)
            e.push_back(Edge::Left);
        if (col < s.right)
            e.push_back(Edge::Right);
    } else if (pos == QLatin1String("diagUp"))
        e.push_back(Edge::Up);
    else if (pos == QLatin1String("diagDown"))
        e.push_back(Edge::Down);
    return e;
}

// The positions readSelectionBorders reports on, in a fixed order.
const QStringList& positionNames()
{
    static const QStringList names{QStringLiteral("top"),     QStringLiteral("bottom"),  QStringLiteral("left"),
                                   QStringLiteral("right"),   QStringLiteral("insideH"), QStringLiteral("insideV"),
                                   QStringLiteral("diagUp"),  QStringLiteral("diagDown")};
    return names;
}

} // namespace

// Cells are read, changed and stored one at a time; the rim presets test whether each cell lies on
// the selection's outer edge. Cells outside the sheet are skipped.
void applyBorderPreset(CellStore& cells, const CellRect& sel, const QString& preset)
{
    const BorderEdge thin{QStringLiteral("thin"), {}};
    const BorderEdge medium{QStringLiteral("medium"), {}};
    const BorderEdge dbl{QStringLiteral("double"), {}};
    for (int row = sel.top; row <= sel.bottom; ++row) {
        for (int col = sel.left; col <= sel.right; ++col) {
            const CellAddress a{row, col};
            if (!a.inSheet())
                continue;
            CellBorders b = bordersAt(cells, a);
            const bool top = row == sel.top, bottom = row == sel.bottom, left = col == sel.left, right = col == sel.right;
            auto set = [&](Edge e, const BorderEdge& v) { b[static_cast<int>(e)] = v; };
            // 'none' clears all six edges, diagonals included.
            if (preset == QLatin1String("none")) {
                b = CellBorders{};
            } else if (preset == QLatin1String("all")) {
                // 'all' makes every side of every cell thin and leaves the diagonals as they are.
                for (Edge e : {Edge::Top, Edge::Right, Edge::Bottom, Edge::Left})
                    set(e, thin);
            } else if (preset == QLatin1String("outside") || preset == QLatin1String("thickBox")) {
                const BorderEdge& v = preset == QLatin1String("outside") ? thin : medium;
                if (top)
                    set(Edge::Top, v);
                if (bottom)
                    set(Edge::Bottom, v);
                if (left)
                    set(Edge::Left, v);
                if (right)
                    set(Edge::Right, v);
            } else if (preset == QLatin1String("bottomDouble")) {
                if (bottom)
                    set(Edge::Bottom, dbl);
            } else if (preset == QLatin1String("thickBottom")) {
                if (bottom)
                    set(Edge::Bottom, medium);
            } else if (preset == QLatin1String("topBottom") || preset == QLatin1String("topThickBottom")
                       || preset == QLatin1String("topDoubleBottom")) {
                if (top)
                    set(Edge::Top, thin);
                if (bottom)
                    set(Edge::Bottom, preset == QLatin1String("topBottom") ? thin
                                      : preset == QLatin1String("topThickBottom") ? medium : dbl);
            } else if (preset == QLatin1String("top")) {
                if (top)
                    set(Edge::Top, thin);
            } else if (preset == QLatin1String("bottom")) {
                if (bottom)
                    set(Edge::Bottom, thin);
            } else if (preset == QLatin1String("left")) {
                if (left)
                    set(Edge::Left, thin);
            } else if (preset == QLatin1String("right")) {
                if (right)
                    set(Edge::Right, thin);
            } else {
                // An unknown preset returns at the first cell before anything is stored, so the
                // store is left unchanged.
                return;
            }
            storeBorders(cells, a, b);
        }
    }
}

// For each position, walks the cells it covers and compares their edge states, with absence
// counting as a state; the first mismatch ends that position's scan. Example: in a one-row,
// two-column selection, one thin top and one missing top leave 'top' out, while two missing tops
// map 'top' to nullopt.
BorderPositions readSelectionBorders(const CellStore& cells, const CellRect& sel)
{
    BorderPositions out;
    for (const QString& pos : positionNames()) {
        bool any = false, differ = false;
        std::optional<BorderEdge> common;
        for (int row = sel.top; row <= sel.bottom && !differ; ++row)
            for (int col = sel.left; col <= sel.right && !differ; ++col) {
                const CellBorders b = bordersAt(cells, {row, col});
                for (Edge e : edgesFor(pos, sel, row, col)) {
                    const std::optional<BorderEdge>& v = b[static_cast<int>(e)];
                    if (!any) {
                        common = v;
                        any = true;
                    } else if (!(common == v)) {
                        differ = true;
                    }
                }
            }
        // A position that covers no cell, such as insideH on a single row, is left out as well.
        if (any && !differ)
            out[pos] = common;
    }
    return out;
}

// Only cells covered by a given position are rewritten, so every other cell keeps its stored code
// exactly as it was.
void applyBorderPositions(CellStore& cells, const CellRect& sel, const BorderPositions& positions)
{
    for (int row = sel.top; row <= sel.bottom; ++row)
        for (int col = sel.left; col <= sel.right; ++col) {
            const CellAddress a{row, col};
            if (!a.inSheet())
                continue;
            CellBorders b = bordersAt(cells, a);
            bool touched = false;
            for (const auto& [pos, edge] : positions)
                for (Edge e : edgesFor(pos, sel, row, col)) {
                    b[static_cast<int>(e)] = edge;
                    touched = true;
                }
            if (touched)
                storeBorders(cells, a, b);
        }
}

} // namespace lekhora::sheet
