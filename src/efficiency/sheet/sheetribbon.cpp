// The ribbon's commands. Command names and their arguments (as sheet-run scripts give them):
//   fontFamily {font}  fontSize {size}  increaseFontSize  decreaseFontSize
//   bold  italic  underline  underlineDouble  border {preset}
//   fillColor {color: "RRGGBB" | null for No Fill; absent: the last-used}  fontColor {color} (null: Automatic)
//   vAlign {value: top|middle|bottom}  rotate {angle: 45|-45|255|90|-90}  wrap  align {value: left|center|right}
//   increaseIndent  decreaseIndent  mergeCenter {split: true for the main part}  mergeAcross  mergeCells  unmerge
//   numberFormat {format}  accounting {currency}  percentStyle  commaStyle  increaseDecimal  decreaseDecimal
//   cellStyle {name}  rowHeight {height}  columnWidth {width}  defaultWidth {width}
//   autoFitRowHeight {row?}  autoFitColumnWidth {column?}  hideRows  hideColumns  unhideRows  unhideColumns
//   renameSheet {name}  tabColor {color|null}  insertSheet  deleteSheet  moveCopySheet
//   protectSheet  unprotectSheet  lockCell  clearAll  clearFormats  clearContents  clearComments  clearHyperlinks
//   comment {text}  deleteComment  autoSum {function: SUM|AVERAGE|COUNT|MAX|MIN}
//   formatCells {the Format Cells payload}  freezePanes  freezeTopRow  freezeFirstColumn
//   gridlines {on}  headings {on}  formulaBar {on}  printGridlines {on}  printHeadings {on}
//   fillUp  fillLeft (copy the row below / column right of a one-row / one-column selection, else its last)
//   margins {value: Normal|Wide|Narrow}  orientation {value: portrait|landscape}  paperSize {value: Letter|Legal|A4|…}
//   setPrintArea  clearPrintArea  insertPageBreak  removePageBreak  resetPageBreaks
//   autoFill {direction: down|up|right|left, count} (from the selection; the fill handle's drag)
//   autoFillDouble (the fill handle's double-click: down as far as the data beside reaches)
//   findNext / replace / replaceAll {what, with, matchCase, entireCell}  (the result line: lastResult())
//   and the data tools of sheetdatacommands.cpp (sort, filter, series, Paste Special, charts …)

#include "efficiency/sheet/sheetribbon.h"

#include "efficiency/sheet/formulatext.h"
#include "efficiency/sheet/gridgeometry.h"
#include "efficiency/sheet/sheetautofill.h"
#include "efficiency/sheet/sheetdatatools.h"
#include "efficiency/sheet/numberdisplay.h"
#include "efficiency/sheet/sheeteditor.h"
#include "efficiency/sheet/sheetfind.h"
#include "efficiency/sheet/sheetjson.h"
#include "efficiency/sheet/sheetoperations.h"
#include "efficiency/sheet/sheetpalette.h"
#include "efficiency/sheet/sheetsettings.h"
#include "efficiency/sheet/sheetvalidation.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <set>

namespace lekhora::sheet {

using nlohmann::ordered_json;

namespace {

// Each opt helper gives a value only for the matching JSON type. Anything else, null included,
// gives nullopt, which setCellField uses to clear an optional field.
std::optional<QString> optText(const ordered_json& v)
{
    if (v.is_string())
        return textOf(v);
    return std::nullopt;
}
std::optional<double> optNumber(const ordered_json& v)
{
    if (v.is_number())
        return v.get<double>();
    return std::nullopt;
}
std::optional<bool> optBool(const ordered_json& v)
{
    if (v.is_boolean())
        return v.get<bool>();
    return std::nullopt;
}

QString upperHex(const ordered_json& v)
{
    return isHexColor(v) ? textOf(v).toUpper() : QString();
}

// Null-safe: a missing record has no number.
bool hasNumber(const CellRecord* r) { return r && r->value.isNumber(); }

// Sorted, unique list of ints in a settings array.
std::vector<int> intList(const ordered_json& s, const char* key)
{
    // Entries that are not numbers are skipped.
    std::vector<int> out;
    if (auto it = s.find(key); it != s.end() && it->is_array())
        for (const auto& e : *it)
            if (e.is_number())
                out.push_back(e.get<int>());
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}
ordered_json intArray(const std::vector<int>& v)
{
    ordered_json a = ordered_json::array();
    for (int x : v)
        a.push_back(x);
    return a;
}

// A missing or non-object value is replaced by an empty object, discarding what was there, so
// callers can always index into the result.
ordered_json& objectAt(ordered_json& s, const char* key)
{
    if (!s.contains(key) || !s[key].is_object())
        s[key] = ordered_json::object();
    return s[key];
}

// The part of a selection a border change may touch: all of it when the sheet can hold every
// cell it would create, else only the part inside the used extent (whole-column and select-all
// borders must not create thousands of cells). nullopt when even that is too many.
std::optional<CellRect> borderTarget(const SheetEditor& e, const CellRect& sel)
{
    // The count adds the selection to the cells already stored, so cells that already exist are
    // counted twice and the test is an upper bound.
    if (e.cells().size() + sel.cellCount() <= kMaxDocumentCells)
        return sel;
    // With a base of 1×1, the used area always includes A1.
    const Extent x = sheetExtent(e.cells(), e.merges(), e.settings(), 1, 1);
    const CellRect used{1, 0, x.rows, x.cols - 1};
    if (!sel.intersects(used))
        return std::nullopt;
    // The selection is clipped to the used area. A whole-column selection of A over a sheet that
    // uses 20 rows becomes A1:A20.
    const CellRect r{std::max(sel.top, used.top), std::max(sel.left, used.left), std::min(sel.bottom, used.bottom),
                     std::min(sel.right, used.right)};
    if (e.cells().size() + r.cellCount() > kMaxDocumentCells)
        return std::nullopt;
    return r;
}

// Shared by the border command and the Format Cells border path.
const QString kTooLargeToFormat = QStringLiteral("That selection is too large to format: a sheet can hold at most 10,000 cells. "
                                                 "Select fewer cells.");

// Categories that keep a decimals count. For every other category, formatCellsFields stores
// decimals as null and the numberFormat command leaves decimals untouched.
const QStringList kNumberWithDecimals = {QStringLiteral("Number"), QStringLiteral("Currency"), QStringLiteral("Accounting"),
                                         QStringLiteral("Percentage"), QStringLiteral("Scientific")};

} // namespace

// ---------------------------------------------------------------- cell fields by name

bool setCellField(CellRecord& c, const std::string& k, const ordered_json& v)
{
    // bold, italic and underline are plain flags: any non-boolean value, null included, sets them
    // false. Every other field is optional and cleared by a value of the wrong type. An unknown
    // key returns false and changes nothing.
    if (k == "bold")
        c.bold = v.is_boolean() && v.get<bool>();
    else if (k == "italic")
        c.italic = v.is_boolean() && v.get<bool>();
    else if (k == "underline")
        c.underline = v.is_boolean() && v.get<bool>();
    else if (k == "fontColor")
        c.fontColor = optText(v);
    else if (k == "fillColor")
        c.fillColor = optText(v);
    else if (k == "border")
        c.border = optText(v);
    else if (k == "numberFormat")
        c.numberFormat = optText(v);
    else if (k == "align")
        c.align = optText(v);
    else if (k == "fontSize")
        c.fontSize = optNumber(v);
    else if (k == "fontFamily")
        c.fontFamily = optText(v);
    else if (k == "vAlign")
        c.vAlign = optText(v);
    else if (k == "wrap")
        c.wrap = optBool(v);
    else if (k == "rotate")
        c.rotate = optNumber(v);
    else if (k == "indent")
        c.indent = optNumber(v);
    else if (k == "strike")
        c.strike = optBool(v);
    else if (k == "decimals")
        c.decimals = optNumber(v);
    else if (k == "comment")
        c.comment = optText(v);
    else if (k == "underlineStyle")
        c.underlineStyle = optText(v);
    else if (k == "vertAlign")
        c.vertAlign = optText(v);
    else if (k == "locked")
        c.locked = optBool(v);
    else if (k == "hiddenFormula")
        c.hiddenFormula = optBool(v);
    else if (k == "link")
        c.link = optText(v);
    else if (k == "shrink")
        c.shrink = optBool(v);
    else if (k == "currency")
        c.currency = optText(v);
    else
        return false;
    return true;
}

// ---------------------------------------------------------------- Format Cells

FormatCellsValues formatCellsStart(const SheetEditor& e)
{
    FormatCellsValues v;
    // With no record at the active cell, a default CellRecord is read, so the dialog shows default
    // values.
    const CellRecord* r = e.cells().find(e.activeCell());
    const CellRecord none;
    const CellRecord& c = r ? *r : none;
    const QString nf = c.effectiveNumberFormat();
    // Both date formats map to one Date category, with longDate telling them apart.
    // formatCellsFields maps them back.
    if (nf == QLatin1String("ShortDate") || nf == QLatin1String("LongDate")) {
        v.category = QStringLiteral("Date");
        v.longDate = nf == QLatin1String("LongDate");
    } else {
        v.category = nf;
    }
    // Decimals default to 2, clamped to 0–10. The currency defaults to ₹, which formatCellsFields
    // stores as null.
    v.decimals = c.decimals ? std::clamp(int(*c.decimals), 0, 10) : 2;
    v.symbol = c.currency && !c.currency->isEmpty() ? *c.currency : QStringLiteral("₹");
    v.horizontal = !c.align ? QStringLiteral("General")
        : *c.align == QLatin1String("left")   ? QStringLiteral("Left (Indent)")
        : *c.align == QLatin1String("center") ? QStringLiteral("Center")
        : *c.align == QLatin1String("right")  ? QStringLiteral("Right (Indent)")
                                               : QStringLiteral("General");
    v.indentText = QString::number(c.indent ? int(*c.indent) : 0);
    // Any vertical alignment other than top or middle shows as Bottom.
    v.vertical = c.vAlign && *c.vAlign == QLatin1String("top")      ? QStringLiteral("Top")
        : c.vAlign && *c.vAlign == QLatin1String("middle")          ? QStringLiteral("Center")
                                                                    : QStringLiteral("Bottom");
    v.wrap = c.wrap.value_or(false);
    v.shrink = c.shrink.value_or(false);
    v.merge = e.mergeAt(e.activeCell()).has_value();
    // A rotation of 255 means vertical text, in which case degrees show as 0.
    v.verticalText = c.rotate && *c.rotate == 255;
    v.degrees = c.rotate && *c.rotate != 255 ? int(std::lround(*c.rotate)) : 0;
    v.font = c.fontFamily && !c.fontFamily->isEmpty() ? *c.fontFamily : QStringLiteral("Calibri");
    v.bold = c.bold;
    v.italic = c.italic;
    v.size = c.fontSize.value_or(11);
    if (!c.underline)
        v.underline = QStringLiteral("None");
    else if (c.underlineStyle == QStringLiteral("double"))
        v.underline = QStringLiteral("Double");
    else if (c.underlineStyle == QStringLiteral("singleAccounting"))
        v.underline = QStringLiteral("Single Accounting");
    else if (c.underlineStyle == QStringLiteral("doubleAccounting"))
        v.underline = QStringLiteral("Double Accounting");
    else
        v.underline = QStringLiteral("Single");
    v.color = c.fontColor;
    v.strike = c.strike.value_or(false);
    v.superscript = c.vertAlign == QStringLiteral("superscript");
    v.subscript = c.vertAlign == QStringLiteral("subscript");
    // Borders are read from the whole selection. Every other value comes from the active cell
    // alone.
    v.borders = readSelectionBorders(e.cells(), e.selection());
    v.fill = c.fillColor;
    // An unset locked flag counts as locked.
    v.locked = c.locked.value_or(true);
    v.hidden = c.hiddenFormula.value_or(false);
    return v;
}

std::optional<QString> formatCellsProblem(const FormatCellsValues& v)
{
    bool ok = false;
    // The indent must trim to an integer from 0 to 15, so "3.5", "" and "16" are all refused.
    const int indent = v.indentText.trimmed().toInt(&ok);
    if (!ok || indent < 0 || indent > 15)
        return QStringLiteral("Integer is not valid.");
    return std::nullopt;
}

ordered_json formatCellsFields(const FormatCellsValues& v)
{
    // Every key is always written, with a default stored as null (General, ₹, Calibri, size 11,
    // locked). Two results therefore differ only where a setting truly differs, and
    // applyFormatCells relies on that when it compares them.
    ordered_json f = ordered_json::object();
    QString nf = v.category;
    if (nf == QLatin1String("Date"))
        nf = v.longDate ? QStringLiteral("LongDate") : QStringLiteral("ShortDate");
    f["numberFormat"] = nf == QLatin1String("General") ? ordered_json(nullptr) : jsonText(nf);
    f["decimals"] = kNumberWithDecimals.contains(v.category) ? ordered_json(std::clamp(v.decimals, 0, 10)) : ordered_json(nullptr);
    const bool money = v.category == QLatin1String("Currency") || v.category == QLatin1String("Accounting");
    // A currency symbol is kept only for money categories and only when it is not ₹.
    f["currency"] = money && v.symbol != QStringLiteral("₹") ? jsonText(v.symbol) : ordered_json(nullptr);
    f["align"] = v.horizontal.startsWith(QLatin1String("Left"))     ? ordered_json("left")
        : v.horizontal == QLatin1String("Center")                   ? ordered_json("center")
        : v.horizontal.startsWith(QLatin1String("Right"))           ? ordered_json("right")
                                                                    : ordered_json(nullptr);
    // Text that does not convert gives 0 and so clears the indent. formatCellsProblem has already
    // refused such text when called from applyFormatCells.
    const int indent = std::clamp(v.indentText.trimmed().toInt(), 0, 15);
    f["indent"] = indent == 0 ? ordered_json(nullptr) : ordered_json(indent);
    f["vAlign"] = v.vertical == QLatin1String("Top")    ? ordered_json("top")
        : v.vertical == QLatin1String("Center")         ? ordered_json("middle")
                                                        : ordered_json(nullptr);
    f["wrap"] = v.wrap ? ordered_json(true) : ordered_json(nullptr);
    f["shrink"] = v.shrink ? ordered_json(true) : ordered_json(nullptr);
    const int degrees = std::clamp(v.degrees, -90, 90);
    // Vertical text overrides any angle. Angles are clamped to ±90.
    f["rotate"] = v.verticalText ? ordered_json(255) : degrees == 0 ? ordered_json(nullptr) : ordered_json(degrees);
    f["fontFamily"] = v.font == QLatin1String("Calibri") || v.font.isEmpty() ? ordered_json(nullptr) : jsonText(v.font.left(60));
    f["bold"] = v.bold;
    f["italic"] = v.italic;
    // The size is rounded to the nearest half point and clamped to 1–409: 10.3 becomes round(20.6)
    // / 2 = 10.5.
    const double size = std::clamp(std::round(v.size * 2) / 2, 1.0, 409.0);
    f["fontSize"] = size == 11 ? ordered_json(nullptr) : jsonNumber(size);
    f["underline"] = v.underline != QLatin1String("None");
    f["underlineStyle"] = v.underline == QLatin1String("Double")     ? ordered_json("double")
        : v.underline == QLatin1String("Single Accounting")           ? ordered_json("singleAccounting")
        : v.underline == QLatin1String("Double Accounting")           ? ordered_json("doubleAccounting")
                                                                      : ordered_json(nullptr);
    // Colours are stored in upper case only when they pass isHexColor; otherwise they are cleared.
    f["fontColor"] = v.color && isHexColor(jsonText(*v.color)) ? jsonText(v.color->toUpper()) : ordered_json(nullptr);
    f["strike"] = v.strike ? ordered_json(true) : ordered_json(nullptr);
    f["vertAlign"] = v.superscript ? ordered_json("superscript") : v.subscript ? ordered_json("subscript") : ordered_json(nullptr);
    f["fillColor"] = v.fill && isHexColor(jsonText(*v.fill)) ? jsonText(v.fill->toUpper()) : ordered_json(nullptr);
    // Only an unlocked cell stores a value (false), since locked is the default.
    f["locked"] = v.locked ? ordered_json(nullptr) : ordered_json(false);
    f["hiddenFormula"] = v.hidden ? ordered_json(true) : ordered_json(nullptr);
    return f;
}

bool applyFormatCells(SheetEditor& e, const FormatCellsValues& start, const FormatCellsValues& chosen)
{
    if (e.locked())
        return false;
    if (auto p = formatCellsProblem(chosen)) {
        e.showMessage(*p);
        return false;
    }
    // Both value sets are mapped to fields, and only keys whose stored form differs are written,
    // so fields the user left alone keep each cell's own setting.
    const ordered_json before = formatCellsFields(start);
    const ordered_json after = formatCellsFields(chosen);
    std::set<std::string> changed;
    for (auto it = after.begin(); it != after.end(); ++it)
        if (before[it.key()] != it.value())
            changed.insert(it.key());
    // When any key in a group changes, the whole group is written, keeping related fields
    // consistent across cells that started out differently. For example, changing decimals also
    // writes numberFormat and currency.
    auto together = [&](std::initializer_list<const char*> group) {
        bool any = false;
        for (const char* k : group)
            any = any || changed.count(k);
        if (any)
            for (const char* k : group)
                changed.insert(k);
    };
    together({"numberFormat", "decimals", "currency"});
    together({"bold", "italic"});
    together({"underline", "underlineStyle"});
    BorderPositions borderChanges;
    // A border position counts as changed when it is new or its edge differs from the starting
    // edge.
    for (const auto& [pos, edge] : chosen.borders) {
        auto it = start.borders.find(pos);
        if (it == start.borders.end() || it->second != edge)
            borderChanges[pos] = edge;
    }
    const bool mergeChanged = start.merge != chosen.merge;
    // With nothing changed, no change is recorded and false is returned.
    if (changed.empty() && borderChanges.empty() && !mergeChanged)
        return false;
    const CellRect sel = e.selection();
    std::vector<CellAddress> targets;
    // Targets are gathered, and the cell-count limit checked, only when cell fields change. A
    // change to borders or merging alone skips both.
    if (!changed.empty()) {
        if (auto problem = e.cellCountProblem(sel, targets)) {
            e.showMessage(*problem);
            return false;
        }
    }
    CellRect borderRect = sel;
    if (!borderChanges.empty()) {
        // Border edits may be clipped to the used area by borderTarget.
        const auto r = borderTarget(e, sel);
        if (!r) {
            e.showMessage(kTooLargeToFormat);
            return false;
        }
        borderRect = *r;
    }
    ordered_json fields = ordered_json::object();
    for (const std::string& k : changed)
        fields[k] = after[k];
    const bool merge = chosen.merge;
    SheetEditor::Change change;
    change.operation = QStringLiteral("formatCells");
    change.changed = targets;
    change.layoutChanged = true;
    // Everything is captured by value, because the mutation runs later, inside applyChange.
    change.mutate = [targets, fields, borderChanges, mergeChanged, merge, sel, borderRect](CellStore& cells, QStringList& merges,
                                                                                          ordered_json&) {
        for (const CellAddress& a : targets) {
            CellRecord* r = cells.edit(a);
            for (auto it = fields.begin(); it != fields.end(); ++it)
                setCellField(*r, it.key(), it.value());
        }
        if (!borderChanges.empty())
            applyBorderPositions(cells, borderRect, borderChanges);
        if (mergeChanged) {
            // Merging uses the full selection, not the clipped border rectangle, without across or
            // centring.
            if (merge)
                mergeCells(cells, merges, sel, false, false);
            else
                unmergeCells(merges, sel);
        }
    };
    return e.applyChange(change);
}

std::optional<FormatCellsValues> formatCellsFromJson(const FormatCellsValues& start, const ordered_json& j, QString& error)
{
    // The result starts from the current dialog values, so keys the payload leaves out, or gives
    // with the wrong type, keep those values.
    FormatCellsValues v = start;
    if (!j.is_object()) {
        error = QStringLiteral("the Format Cells payload must be an object");
        return std::nullopt;
    }
    auto text = [&](const char* k, QString& out) {
        if (auto it = j.find(k); it != j.end() && it->is_string())
            out = textOf(*it);
    };
    auto flag = [&](const char* k, bool& out) {
        if (auto it = j.find(k); it != j.end() && it->is_boolean())
            out = it->get<bool>();
    };
    auto integer = [&](const char* k, int& out) {
        if (auto it = j.find(k); it != j.end() && it->is_number())
            out = it->get<int>();
    };
    // A colour key that is present but not a string, such as null, clears that colour.
    auto colour = [&](const char* k, std::optional<QString>& out) {
        if (auto it = j.find(k); it != j.end())
            out = it->is_string() ? std::optional<QString>(textOf(*it)) : std::nullopt;
    };
    text("category", v.category);
    flag("longDate", v.longDate);
    integer("decimals", v.decimals);
    text("symbol", v.symbol);
    text("horizontal", v.horizontal);
    // The indent may come as a number or as text. It is validated later, by formatCellsProblem.
    if (auto it = j.find("indent"); it != j.end())
        v.indentText = it->is_number() ? QString::number(it->get<double>()) : textOf(*it);
    text("vertical", v.vertical);
    flag("wrap", v.wrap);
    flag("shrink", v.shrink);
    flag("merge", v.merge);
    flag("verticalText", v.verticalText);
    integer("degrees", v.degrees);
    text("font", v.font);
    // The style text sets both flags at once: "Bold Italic" turns both on, and any string without
    // those words turns both off.
    if (auto it = j.find("style"); it != j.end() && it->is_string()) {
        const QString s = textOf(*it);
        v.bold = s.contains(QLatin1String("Bold"));
        v.italic = s.contains(QLatin1String("Italic"));
    }
    if (auto it = j.find("size"); it != j.end() && it->is_number())
        v.size = it->get<double>();
    text("underline", v.underline);
    colour("color", v.color);
    flag("strike", v.strike);
    flag("superscript", v.superscript);
    flag("subscript", v.subscript);
    // The check runs on the merged values, so a start with superscript on plus a payload setting
    // subscript is refused.
    if (v.superscript && v.subscript) {
        error = QStringLiteral("superscript and subscript cannot both be on");
        return std::nullopt;
    }
    colour("fill", v.fill);
    flag("locked", v.locked);
    flag("hidden", v.hidden);
    // Border clicks: {"borders": {"top": "thin", "left": {"style": "double", "color": "FF0000"}, "bottom": null}}
    // or a preset {"borderPreset": "outline" | "inside" | "none", "line": {"style", "color"}}.
    BorderEdge line;
    // A preset line defaults to a thin style and an empty colour.
    if (auto it = j.find("line"); it != j.end() && it->is_object()) {
        line.style = textOf(it->value("style", ordered_json("thin")));
        line.color = textOf(it->value("color", ordered_json("")));
    }
    // The preset is applied before "borders", so explicit positions override it.
    if (auto it = j.find("borderPreset"); it != j.end() && it->is_string()) {
        const QString p = textOf(*it);
        if (p == QLatin1String("none")) {
            for (const char* pos : {"top", "bottom", "left", "right", "insideH", "insideV", "diagUp", "diagDown"})
                v.borders[QString::fromLatin1(pos)] = std::nullopt;
        } else if (p == QLatin1String("outline")) {
            for (const char* pos : {"top", "bottom", "left", "right"})
                v.borders[QString::fromLatin1(pos)] = line;
        } else if (p == QLatin1String("inside")) {
            for (const char* pos : {"insideH", "insideV"})
                v.borders[QString::fromLatin1(pos)] = line;
        } else {
            error = QStringLiteral("unknown border preset \"%1\"").arg(p);
            return std::nullopt;
        }
    }
    if (auto it = j.find("borders"); it != j.end()) {
        if (!it->is_object()) {
            error = QStringLiteral("\"borders\" must be an object");
            return std::nullopt;
        }
        static const QStringList positions = {QStringLiteral("top"), QStringLiteral("bottom"), QStringLiteral("left"),
                                              QStringLiteral("right"), QStringLiteral("insideH"), QStringLiteral("insideV"),
                                              QStringLiteral("diagUp"), QStringLiteral("diagDown")};
        // An unknown position fails the whole payload. Values other than null, a string or an
        // object, such as numbers, are ignored.
        for (auto b = it->begin(); b != it->end(); ++b) {
            const QString pos = QString::fromStdString(b.key());
            if (!positions.contains(pos)) {
                error = QStringLiteral("unknown border position \"%1\"").arg(pos);
                return std::nullopt;
            }
            if (b.value().is_null()) {
                v.borders[pos] = std::nullopt;
            } else if (b.value().is_string()) {
                v.borders[pos] = BorderEdge{textOf(b.value()), QString()};
            } else if (b.value().is_object()) {
                v.borders[pos] = BorderEdge{textOf(b.value().value("style", ordered_json("thin"))),
                                            textOf(b.value().value("color", ordered_json("")))};
            }
        }
    }
    return v;
}

// ---------------------------------------------------------------- helpers of the commands

const QList<double>& SheetRibbon::fontSizes()
{
    static const QList<double> sizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    return sizes;
}

double SheetRibbon::increasedFontSize(double size)
{
    // The next larger listed size: 11 gives 12, and 13 gives 14. Above 72 the size grows by 2,
    // capped at 409, so 80 gives 82.
    for (double s : fontSizes())
        if (s > size)
            return s;
    return std::min(409.0, size + 2);
}

double SheetRibbon::decreasedFontSize(double size)
{
    // The next smaller listed size. Below 8 the size drops by 1, with a floor of 1, so 7.5 gives
    // 6.5.
    for (auto it = fontSizes().rbegin(); it != fontSizes().rend(); ++it)
        if (*it < size)
            return *it;
    return std::max(1.0, size - 1);
}

int SheetRibbon::currentDecimals(const CellRecord* c)
{
    // Explicit decimals win. Otherwise a fractional number's digits are counted from a ten-place
    // rendering with trailing zeros removed: 3.14 renders as "3.1400000000", which trims to two
    // digits. Failing both, a format other than General counts as 2, and anything else as 0.
    if (c && c->decimals)
        return std::clamp(int(*c->decimals), 0, 10);
    if (c && c->value.isNumber()) {
        const double x = c->value.number();
        if (std::isfinite(x) && x != std::floor(x)) {
            const QString t = QString::number(x, 'f', 10);
            const qsizetype dot = t.indexOf(u'.');
            qsizetype end = t.size();
            while (end > dot + 1 && t[end - 1] == u'0')
                --end;
            return std::min(10, int(end - dot - 1));
        }
    }
    if (c && c->numberFormat && *c->numberFormat != QLatin1String("General"))
        return 2;
    return 0;
}

std::optional<double> SheetRibbon::autoFitWidth(const SheetEditor& e, int col)
{
    // The width is estimated from text length, scaled by font size over 11 and by 1.1 for bold.
    // Bold "Total" at size 11 gives 5.5 and then ceil(6.5) = 7. Cells inside merges spanning
    // several columns are ignored. With no text in the column, the result is nullopt.
    double longest = -1;
    std::vector<CellRect> merged;
    for (const QString& m : e.merges())
        if (auto r = parseRange(m))
            merged.push_back(*r);
    e.cells().forEach([&](CellAddress a, const CellRecord& r) {
        if (a.col != col || (r.value.isNull() && !r.formula))
            return;
        for (const CellRect& m : merged)
            if (m.contains(a) && m.colCount() > 1)
                return;
        const QString text = displayText(r);
        if (text.isEmpty())
            return;
        const double l = double(text.size()) * (r.fontSize.value_or(11) / 11.0) * (r.bold ? 1.1 : 1.0);
        longest = std::max(longest, l);
    });
    if (longest < 0)
        return std::nullopt;
    return std::min(255.0, std::max(2.0, std::ceil(longest + 1)));
}

QString SheetRibbon::autoSumRange(const SheetEditor& e)
{
    const CellAddress at = e.activeCell();
    const CellStore& cells = e.cells();
    auto filled = [&](int r, int c) {
        const CellRecord* x = cells.find(r, c);
        return x && (!x->value.isNull() || x->formula);
    };
    auto number = [&](int r, int c) { return hasNumber(cells.find(r, c)); };
    // Upward in the column.
    int r = at.row - 1;
    // Empty cells above the active cell are skipped up to the nearest filled one. If that cell
    // holds a number, the range extends upward over adjacent numbers. With A1 text, A2–A4 numbers,
    // A5 empty and A6 active, the result is A2:A4.
    while (r >= 1 && !filled(r, at.col))
        --r;
    if (r >= 1 && number(r, at.col)) {
        int top = r;
        while (top - 1 >= 1 && number(top - 1, at.col))
            --top;
        return rangeText({top, at.col, r, at.col});
    }
    // The row to the left is tried only when the column above gives nothing.
    int c = at.col - 1;
    while (c >= 0 && !filled(at.row, c))
        --c;
    if (c >= 0 && number(at.row, c)) {
        int left = c;
        while (left - 1 >= 0 && number(at.row, left - 1))
            --left;
        return rangeText({at.row, left, at.row, c});
    }
    return {};
}

bool SheetRibbon::setOnSelection(const QString& op, const std::string& field, const ordered_json& value)
{
    return editor_.formatSelection(op, [field, value](CellRecord& r) { setCellField(r, field, value); });
}

bool SheetRibbon::changeSettings(const QString& op, const std::function<void(ordered_json&)>& edit, bool cellsToo)
{
    SheetEditor::Change change;
    change.operation = op;
    change.settingsChanged = true;
    change.layoutChanged = true;
    // Without cellsToo, the change names an explicit empty list of changed cells; with it, the
    // list keeps the Change default.
    if (!cellsToo)
        change.changed = std::vector<CellAddress>{};
    change.mutate = [edit](CellStore&, QStringList&, ordered_json& s) { edit(s); };
    return editor_.applyChange(change);
}

bool SheetRibbon::clearOnSelection(const QString& op, const std::function<void(CellRecord&)>& clear, bool removeCells)
{
    if (editor_.locked())
        return false;
    const CellRect sel = editor_.selection();
    std::vector<CellAddress> targets;
    // Only records that already exist inside the selection are targeted, so clearing a whole
    // column creates no cells.
    editor_.cells().forEach([&](CellAddress a, const CellRecord&) {
        if (sel.contains(a))
            targets.push_back(a);
    });
    SheetEditor::Change change;
    change.operation = op;
    change.changed = targets;
    change.layoutChanged = true;
    change.mutate = [targets, clear, removeCells, sel](CellStore& cells, QStringList& merges, ordered_json&) {
        for (const CellAddress& a : targets) {
            if (removeCells) {
                cells.remove(a);
                continue;
            }
            // After clearing, a record left with nothing in it is removed.
            clear(*cells.edit(a));
            if (cells.find(a) && cells.find(a)->isEmpty())
                cells.remove(a);
        }
        if (removeCells) {
            QStringList kept;
            for (const QString& m : merges) {
                const auto r = parseRange(m);
                // The inline test keeps a merge only when it does not overlap the selection, or
                // when it does not parse.
                if (!r || !(r->bottom >= sel.top && r->top <= sel.bottom && r->right >= sel.left && r->left <= sel.right))
                    kept.append(m);
            }
            merges = kept;
        }
    };
    return editor_.applyChange(change);
}

// ---------------------------------------------------------------- the commands

const QStringList& SheetRibbon::commandNames()
{
    static const QStringList names = QStringList{
        QStringLiteral("fontFamily"), QStringLiteral("fontSize"), QStringLiteral("increaseFontSize"),
        QStringLiteral("decreaseFontSize"), QStringLiteral("bold"), QStringLiteral("italic"), QStringLiteral("underline"),
        QStringLiteral("underlineDouble"), QStringLiteral("border"), QStringLiteral("fillColor"), QStringLiteral("fontColor"),
        QStringLiteral("vAlign"), QStringLiteral("rotate"), QStringLiteral("wrap"), QStringLiteral("align"),
        QStringLiteral("increaseIndent"), QStringLiteral("decreaseIndent"), QStringLiteral("mergeCenter"),
        QStringLiteral("mergeAcross"), QStringLiteral("mergeCells"), QStringLiteral("unmerge"),
        QStringLiteral("numberFormat"), QStringLiteral("accounting"), QStringLiteral("percentStyle"),
        QStringLiteral("commaStyle"), QStringLiteral("increaseDecimal"), QStringLiteral("decreaseDecimal"),
        QStringLiteral("cellStyle"), QStringLiteral("rowHeight"), QStringLiteral("columnWidth"),
        QStringLiteral("defaultWidth"), QStringLiteral("autoFitRowHeight"), QStringLiteral("autoFitColumnWidth"),
        QStringLiteral("hideRows"), QStringLiteral("hideColumns"), QStringLiteral("unhideRows"),
        QStringLiteral("unhideColumns"), QStringLiteral("renameSheet"), QStringLiteral("tabColor"),
        QStringLiteral("insertSheet"), QStringLiteral("deleteSheet"), QStringLiteral("moveCopySheet"),
        QStringLiteral("protectSheet"), QStringLiteral("unprotectSheet"), QStringLiteral("lockCell"),
        QStringLiteral("clearAll"), QStringLiteral("clearFormats"), QStringLiteral("clearContents"),
        QStringLiteral("clearComments"), QStringLiteral("clearHyperlinks"), QStringLiteral("comment"),
        QStringLiteral("deleteComment"), QStringLiteral("autoSum"), QStringLiteral("formatCells"),
        QStringLiteral("freezePanes"), QStringLiteral("freezeTopRow"), QStringLiteral("freezeFirstColumn"),
        QStringLiteral("gridlines"), QStringLiteral("headings"), QStringLiteral("formulaBar"),
        QStringLiteral("printGridlines"), QStringLiteral("printHeadings"), QStringLiteral("setPrintArea"),
        QStringLiteral("clearPrintArea"), QStringLiteral("insertPageBreak"), QStringLiteral("removePageBreak"),
        QStringLiteral("resetPageBreaks"), QStringLiteral("findNext"), QStringLiteral("replace"), QStringLiteral("replaceAll"),
        QStringLiteral("autoFill"), QStringLiteral("autoFillDouble"), QStringLiteral("margins"), QStringLiteral("orientation"),
        QStringLiteral("paperSize"), QStringLiteral("fillUp"), QStringLiteral("fillLeft"),
    } + dataCommandNames();
    return names;
}

bool SheetRibbon::run(const QString& command, const ordered_json& argsIn, QString* error)
{
    // Arguments that are not an object are treated as empty. Bad arguments fail with false and an
    // error, while a refusal shown to the user as a message still returns true.
    const ordered_json args = argsIn.is_object() ? argsIn : ordered_json::object();
    auto fail = [&](const QString& m) {
        if (error)
            *error = m;
        return false;
    };
    // An absent key gives a null JSON value.
    auto arg = [&](const char* k) { return args.contains(k) ? args[k] : ordered_json(); };
    SheetEditor& e = editor_;
    // May be null when the active cell has no record. The toggles below read their current state
    // from it.
    const CellRecord* active = e.cells().find(e.activeCell());
    const CellRect sel = e.selection();
    const QString& c = command;

    // ---- Font
    if (c == QLatin1String("fontFamily")) {
        const QString font = textOf(arg("font")).trimmed().left(60);
        if (font.isEmpty())
            return fail(QStringLiteral("fontFamily needs a \"font\""));
        // The font name is trimmed and cut to 60 characters, and Calibri is stored as null, the
        // default.
        setOnSelection(c, "fontFamily", font == QLatin1String("Calibri") ? ordered_json(nullptr) : jsonText(font));
        return true;
    }
    if (c == QLatin1String("fontSize")) {
        const ordered_json a = arg("size");
        bool ok = a.is_number();
        // The size may be a number or numeric text. It is rounded to half points, so 10.3 becomes
        // 10.5, and 11 is stored as null.
        double size = ok ? a.get<double>() : textOf(a).trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(size) || size < 1 || size > 409) {
            e.showMessage(QStringLiteral("The font size must be a number from 1 to 409."));
            return true;
        }
        size = std::round(size * 2) / 2;
        setOnSelection(c, "fontSize", size == 11 ? ordered_json(nullptr) : jsonNumber(size));
        return true;
    }
    if (c == QLatin1String("increaseFontSize") || c == QLatin1String("decreaseFontSize")) {
        // The step is taken from the active cell's size and applied to the whole selection, logged
        // as fontSize.
        const double now = active && active->fontSize ? *active->fontSize : 11;
        const double size = c.startsWith(QLatin1String("increase")) ? increasedFontSize(now) : decreasedFontSize(now);
        setOnSelection(QStringLiteral("fontSize"), "fontSize", size == 11 ? ordered_json(nullptr) : jsonNumber(size));
        return true;
    }
    if (c == QLatin1String("bold") || c == QLatin1String("italic")) {
        e.toggleStyle(c);
        return true;
    }
    if (c == QLatin1String("underline") || c == QLatin1String("underlineDouble")) {
        const bool dbl = c == QLatin1String("underlineDouble");
        // Single underline means the style is unset. When the active cell already has the
        // requested kind, the command turns underline off; otherwise it sets that kind. So a
        // single-underlined active cell given underlineDouble becomes double-underlined.
        const bool hasKind = active && active->underline
            && (dbl ? active->underlineStyle == QStringLiteral("double") : !active->underlineStyle);
        e.formatSelection(c, [hasKind, dbl](CellRecord& r) {
            r.underline = !hasKind;
            r.underlineStyle = !hasKind && dbl ? std::optional<QString>(QStringLiteral("double")) : std::nullopt;
        });
        return true;
    }
    if (c == QLatin1String("border")) {
        static const QStringList presets = {QStringLiteral("bottom"), QStringLiteral("top"), QStringLiteral("left"),
                                            QStringLiteral("right"), QStringLiteral("none"), QStringLiteral("all"),
                                            QStringLiteral("outside"), QStringLiteral("thickBox"), QStringLiteral("bottomDouble"),
                                            QStringLiteral("thickBottom"), QStringLiteral("topBottom"),
                                            QStringLiteral("topThickBottom"), QStringLiteral("topDoubleBottom")};
        // The preset is checked before the lock, so an unknown preset fails even on a locked
        // sheet.
        const QString preset = textOf(arg("preset"));
        if (!presets.contains(preset))
            return fail(QStringLiteral("unknown border preset \"%1\"").arg(preset));
        if (e.locked())
            return true;
        const auto rect = borderTarget(e, sel);
        if (!rect) {
            e.showMessage(kTooLargeToFormat);
            return true;
        }
        SheetEditor::Change change;
        change.operation = QStringLiteral("border");
        change.changed = std::vector<CellAddress>{};
        change.layoutChanged = true;
        change.mutate = [r = *rect, preset](CellStore& cells, QStringList&, ordered_json&) { applyBorderPreset(cells, r, preset); };
        e.applyChange(change);
        return true;
    }
    if (c == QLatin1String("fillColor") || c == QLatin1String("fontColor")) {
        const bool fill = c == QLatin1String("fillColor");
        // With no color key, the last colour this command set is reused. Null means No Fill or
        // Automatic and is not remembered. A valid colour is remembered for next time.
        QString& last = fill ? lastFill_ : lastFont_;
        std::optional<QString> colour;
        if (!args.contains("color")) {
            colour = last;
        } else if (!args["color"].is_null()) {
            const QString hex = upperHex(args["color"]);
            if (hex.isEmpty())
                return fail(QStringLiteral("a colour is six hexadecimal digits"));
            colour = hex;
            last = hex;
        }
        setOnSelection(c, fill ? "fillColor" : "fontColor", colour ? jsonText(*colour) : ordered_json(nullptr));
        return true;
    }
    // ---- Alignment
    if (c == QLatin1String("vAlign") || c == QLatin1String("align")) {
        const QString v = textOf(arg("value"));
        const QStringList ok = c == QLatin1String("vAlign")
            ? QStringList{QStringLiteral("top"), QStringLiteral("middle"), QStringLiteral("bottom")}
            : QStringList{QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")};
        if (!ok.contains(v))
            return fail(QStringLiteral("%1 takes a \"value\" of %2").arg(c, ok.join(QStringLiteral(", "))));
        // The command name doubles as the field name.
        setOnSelection(c, c.toStdString(), jsonText(v));
        return true;
    }
    if (c == QLatin1String("rotate")) {
        const auto angle = numberOf(arg("angle"));
        if (!angle || !(*angle == 45 || *angle == -45 || *angle == 255 || *angle == 90 || *angle == -90))
            return fail(QStringLiteral("rotate takes an \"angle\" of 45, -45, 255, 90 or -90"));
        // Choosing the angle the active cell already has clears the rotation instead.
        const bool same = active && active->rotate && *active->rotate == *angle;
        setOnSelection(c, "rotate", same ? ordered_json(nullptr) : jsonNumber(*angle));
        return true;
    }
    if (c == QLatin1String("wrap")) {
        const bool on = !(active && active->wrap.value_or(false));
        setOnSelection(c, "wrap", on ? ordered_json(true) : ordered_json(nullptr));
        return true;
    }
    if (c == QLatin1String("increaseIndent") || c == QLatin1String("decreaseIndent")) {
        // The indent steps from the active cell's value and is clamped to 0–15. A positive indent
        // forces left alignment unless the cell is right-aligned, and 0 clears the field.
        const int now = active && active->indent ? int(*active->indent) : 0;
        const int indent = std::clamp(now + (c.startsWith(QLatin1String("increase")) ? 1 : -1), 0, 15);
        e.formatSelection(QStringLiteral("indent"), [indent](CellRecord& r) {
            r.indent = indent == 0 ? std::nullopt : std::optional<double>(indent);
            if (indent > 0 && r.align != QStringLiteral("right"))
                r.align = QStringLiteral("left");
        });
        return true;
    }
    if (c == QLatin1String("mergeCenter") || c == QLatin1String("mergeAcross") || c == QLatin1String("mergeCells")
        || c == QLatin1String("unmerge")) {
        if (e.locked())
            return true;
        QString op = c;
        // With split set and the active cell inside a merge, Merge & Center unmerges instead.
        if (c == QLatin1String("mergeCenter") && arg("split").is_boolean() && arg("split").get<bool>()
            && e.mergeAt(e.activeCell()))
            op = QStringLiteral("unmerge");
        if (op != QLatin1String("unmerge") && sel.cellCount() < 2) {
            e.showMessage(QStringLiteral("Select two or more cells to merge."));
            return true;
        }
        // The mutation is copied into the Change and runs inside applyChange, so a shared flag
        // carries back whether any values were lost. The warning shows only when the change
        // applied and something was discarded.
        auto discarded = std::make_shared<bool>(false);
        SheetEditor::Change change;
        change.operation = op;
        change.layoutChanged = true;
        change.mutate = [op, sel, discarded](CellStore& cells, QStringList& merges, ordered_json&) {
            if (op == QLatin1String("unmerge")) {
                unmergeCells(merges, sel);
                return;
            }
            const MergeResult r = mergeCells(cells, merges, sel, op == QLatin1String("mergeAcross"),
                                             op == QLatin1String("mergeCenter"));
            *discarded = r.valuesDiscarded;
        };
        if (e.applyChange(change) && *discarded)
            e.showMessage(QStringLiteral("Merging cells only keeps the upper-left value and discards other values."));
        return true;
    }
    // ---- Number
    if (c == QLatin1String("numberFormat")) {
        static const QStringList formats = {QStringLiteral("General"), QStringLiteral("Number"), QStringLiteral("Currency"),
                                            QStringLiteral("Accounting"), QStringLiteral("ShortDate"), QStringLiteral("LongDate"),
                                            QStringLiteral("Time"), QStringLiteral("Percentage"), QStringLiteral("Fraction"),
                                            QStringLiteral("Scientific"), QStringLiteral("Text")};
        const QString f = textOf(arg("format"));
        if (!formats.contains(f))
            return fail(QStringLiteral("unknown number format \"%1\"").arg(f));
        const bool withDecimals = kNumberWithDecimals.contains(f);
        // Decimals come from the active cell, defaulting to 2, and are written only for categories
        // that use them. Other formats leave each cell's decimals as they were.
        const double decimals = active && active->decimals ? *active->decimals : 2;
        e.formatSelection(c, [f, withDecimals, decimals](CellRecord& r) {
            r.numberFormat = f;
            if (withDecimals)
                r.decimals = decimals;
        });
        return true;
    }
    if (c == QLatin1String("accounting")) {
        static const QStringList symbols = {QStringLiteral("₹"), QStringLiteral("$"), QStringLiteral("£"), QStringLiteral("€"),
                                            QStringLiteral("¥")};
        // With no currency given, the active cell's currency or ₹ is used. ₹ is stored as null.
        QString symbol = textOf(arg("currency"));
        if (symbol.isEmpty())
            symbol = active && active->currency ? *active->currency : QStringLiteral("₹");
        if (!symbols.contains(symbol))
            return fail(QStringLiteral("unknown currency \"%1\"").arg(symbol));
        const double decimals = active && active->decimals ? *active->decimals : 2;
        e.formatSelection(QStringLiteral("currency"), [symbol, decimals](CellRecord& r) {
            r.numberFormat = QStringLiteral("Accounting");
            r.currency = symbol == QStringLiteral("₹") ? std::nullopt : std::optional<QString>(symbol);
            r.decimals = decimals;
        });
        return true;
    }
    if (c == QLatin1String("percentStyle") || c == QLatin1String("commaStyle")) {
        const bool pct = c == QLatin1String("percentStyle");
        e.formatSelection(QStringLiteral("numberFormat"), [pct](CellRecord& r) {
            r.numberFormat = pct ? QStringLiteral("Percentage") : QStringLiteral("Number");
            r.decimals = pct ? 0 : 2;
        });
        return true;
    }
    if (c == QLatin1String("increaseDecimal") || c == QLatin1String("decreaseDecimal")) {
        // The new count comes from currentDecimals of the active cell, plus or minus one, clamped
        // to 0–10, and is always stored as a number.
        const int d = std::clamp(currentDecimals(active) + (c.startsWith(QLatin1String("increase")) ? 1 : -1), 0, 10);
        setOnSelection(QStringLiteral("decimals"), "decimals", ordered_json(d));
        return true;
    }
    if (c == QLatin1String("cellStyle")) {
        const QString name = textOf(arg("name"));
        ordered_json f = ordered_json::object();
        // A style writes only the fields it lists through setCellField and leaves every other
        // field as it is. Even Normal resets only a subset.
        auto style = [&](std::initializer_list<std::pair<const char*, ordered_json>> fields) {
            for (const auto& [k, v] : fields)
                f[k] = v;
        };
        if (name == QLatin1String("Normal"))
            style({{"bold", false}, {"italic", false}, {"fontColor", nullptr}, {"fillColor", nullptr}, {"fontSize", nullptr},
                   {"border", nullptr}});
        else if (name == QLatin1String("Bad"))
            style({{"fillColor", "FFC7CE"}, {"fontColor", "9C0006"}});
        else if (name == QLatin1String("Good"))
            style({{"fillColor", "C6EFCE"}, {"fontColor", "006100"}});
        else if (name == QLatin1String("Neutral"))
            style({{"fillColor", "FFEB9C"}, {"fontColor", "9C5700"}});
        else if (name == QLatin1String("Calculation"))
            style({{"bold", true}, {"fontColor", "FA7D00"}, {"fillColor", "F2F2F2"}, {"border", "trbl"}});
        else if (name == QLatin1String("Check Cell"))
            style({{"bold", true}, {"fontColor", "FFFFFF"}, {"fillColor", "A5A5A5"}, {"border", "trbl"}});
        else if (name == QLatin1String("Explanatory Text"))
            style({{"italic", true}, {"fontColor", "7F7F7F"}});
        else if (name == QLatin1String("Input"))
            style({{"fontColor", "3F3F76"}, {"fillColor", "FFCC99"}, {"border", "trbl"}});
        else if (name == QLatin1String("Linked Cell"))
            style({{"fontColor", "FA7D00"}, {"border", "b="}});
        else if (name == QLatin1String("Note"))
            style({{"fillColor", "FFFFCC"}, {"border", "trbl"}});
        else if (name == QLatin1String("Output"))
            style({{"bold", true}, {"fontColor", "3F3F3F"}, {"fillColor", "F2F2F2"}, {"border", "trbl"}});
        else if (name == QLatin1String("Warning Text"))
            style({{"fontColor", "FF0000"}});
        else if (name == QLatin1String("Heading 1"))
            style({{"fontSize", 15}, {"bold", true}, {"fontColor", "44546A"}, {"border", "B"}});
        else if (name == QLatin1String("Heading 2"))
            style({{"fontSize", 13}, {"bold", true}, {"fontColor", "44546A"}, {"border", "B"}});
        else if (name == QLatin1String("Heading 3"))
            style({{"bold", true}, {"fontColor", "44546A"}, {"border", "b"}});
        else if (name == QLatin1String("Heading 4"))
            style({{"bold", true}, {"fontColor", "44546A"}});
        else if (name == QLatin1String("Title"))
            style({{"fontSize", 18}, {"fontColor", "44546A"}, {"fontFamily", "Calibri Light"}});
        else if (name == QLatin1String("Total"))
            style({{"bold", true}, {"border", "tB"}});
        else if (name == QLatin1String("Comma"))
            style({{"numberFormat", "Number"}, {"decimals", 2}});
        else if (name == QLatin1String("Comma [0]"))
            style({{"numberFormat", "Number"}, {"decimals", 0}});
        else if (name == QLatin1String("Currency"))
            style({{"numberFormat", "Currency"}, {"decimals", 2}});
        else if (name == QLatin1String("Currency [0]"))
            style({{"numberFormat", "Currency"}, {"decimals", 0}});
        else if (name == QLatin1String("Percent"))
            style({{"numberFormat", "Percentage"}, {"decimals", 0}});
        else {
            static const QStringList accents = {QStringLiteral("Blue, Accent 1"), QStringLiteral("Orange, Accent 2"),
                                                QStringLiteral("Gray, Accent 3"), QStringLiteral("Gold, Accent 4"),
                                                QStringLiteral("Blue, Accent 5"), QStringLiteral("Green, Accent 6")};
            // "Accent3" picks row 0 and "40% - Accent3" picks row 2 of the matching computed tint
            // column. The accents list leaves out "Red, Accent 2" in the same way computedTints
            // does.
            static const QRegularExpression themed(QStringLiteral("^(?:(20|40|60)% - )?Accent([1-6])$"));
            const auto m = themed.match(name);
            if (!m.hasMatch())
                return fail(QStringLiteral("unknown cell style \"%1\"").arg(name));
            const QString column = accents[m.captured(2).toInt() - 1];
            const QString pct = m.captured(1);
            const int row = pct == QLatin1String("20") ? 1 : pct == QLatin1String("40") ? 2 : pct == QLatin1String("60") ? 3 : 0;
            f["fillColor"] = jsonText(computedTint(column, row));
            // The base and 60% rows also get a white font.
            if (row == 0 || row == 3)
                f["fontColor"] = "FFFFFF";
        }
        e.formatSelection(c, [f](CellRecord& r) {
            for (auto it = f.begin(); it != f.end(); ++it)
                setCellField(r, it.key(), it.value());
        });
        return true;
    }
    // ---- Cells: sizes, visibility, sheet
    if (c == QLatin1String("rowHeight") || c == QLatin1String("columnWidth") || c == QLatin1String("defaultWidth")) {
        const bool rows = c == QLatin1String("rowHeight");
        const auto size = numberOf(arg(rows ? "height" : "width"));
        const double max = rows ? 409 : 255;
        if (!size || !std::isfinite(*size) || *size < 0 || *size > max) {
            e.showMessage(QStringLiteral("Enter a number from 0 to %1.").arg(max));
            return true;
        }
        // The size must lie within 0–409 for rows or 0–255 for widths, and is rounded to two
        // decimals: 12.3456 becomes 12.35.
        const double v = std::round(*size * 100) / 100;
        if (c == QLatin1String("defaultWidth")) {
            // Only columns with no width entry get the new default, so explicit widths are kept.
            // The change is logged as columnWidth.
            changeSettings(QStringLiteral("columnWidth"), [v](ordered_json& s) {
                ordered_json& w = objectAt(s, "colWidths");
                for (int col = 0; col < kMaxCols; ++col) {
                    const std::string key = columnLetters(col).toStdString();
                    if (!w.contains(key))
                        w[key] = jsonNumber(v);
                }
            });
            return true;
        }
        changeSettings(c, [rows, v, sel](ordered_json& s) {
            ordered_json& sizes = objectAt(s, rows ? "rowHeights" : "colWidths");
            std::set<std::string> keys;
            // Row keys are decimal strings and column keys are letters.
            if (rows)
                for (int r = sel.top; r <= sel.bottom; ++r)
                    keys.insert(std::to_string(r));
            else
                for (int col = sel.left; col <= sel.right; ++col)
                    keys.insert(columnLetters(col).toStdString());
            for (const std::string& k : keys)
                sizes[k] = jsonNumber(v);
            const char* fitKey = rows ? "autoFitRows" : "autoFitCols";
            // The sized rows or columns are dropped from the auto-fit list, so the manual size
            // wins. Numeric entries are compared through their string form.
            if (auto it = s.find(fitKey); it != s.end() && it->is_array()) {
                ordered_json kept = ordered_json::array();
                for (const auto& e : *it) {
                    const std::string k = e.is_number() ? std::to_string(e.get<int>()) : e.is_string() ? e.get<std::string>() : std::string();
                    if (!keys.count(k))
                        kept.push_back(e);
                }
                *it = kept;
            }
        });
        return true;
    }
    if (c == QLatin1String("autoFitRowHeight")) {
        int top = sel.top, bottom = sel.bottom;
        // An optional row argument replaces the selection. Rows then lose any explicit height and
        // join autoFitRows, which is kept sorted and unique.
        if (auto r = numberOf(arg("row"))) {
            if (*r < 1 || *r > kMaxRows)
                return fail(QStringLiteral("autoFitRowHeight: the row must be 1 to 500"));
            top = bottom = int(*r);
        }
        changeSettings(c, [top, bottom](ordered_json& s) {
            if (auto it = s.find("rowHeights"); it != s.end() && it->is_object())
                for (int r = top; r <= bottom; ++r)
                    it->erase(std::to_string(r));
            std::vector<int> fit = intList(s, "autoFitRows");
            for (int r = top; r <= bottom; ++r)
                fit.push_back(r);
            std::sort(fit.begin(), fit.end());
            fit.erase(std::unique(fit.begin(), fit.end()), fit.end());
            s["autoFitRows"] = intArray(fit);
        });
        return true;
    }
    if (c == QLatin1String("autoFitColumnWidth")) {
        int left = sel.left, right = sel.right;
        if (args.contains("column")) {
            const int col = columnIndex(textOf(args["column"]));
            if (col < 0 || col >= kMaxCols)
                return fail(QStringLiteral("autoFitColumnWidth: the column must be A to Z"));
            left = right = col;
        }
        // Widths are measured now from the cells' text. Columns without text are skipped, and when
        // none remain nothing is recorded.
        std::vector<std::pair<int, double>> widths;
        for (int col = left; col <= right; ++col)
            if (auto w = autoFitWidth(e, col))
                widths.emplace_back(col, *w);
        if (widths.empty())
            return true;
        changeSettings(c, [widths](ordered_json& s) {
            ordered_json& w = objectAt(s, "colWidths");
            std::vector<QString> fit;
            if (auto it = s.find("autoFitCols"); it != s.end() && it->is_array())
                for (const auto& x : *it)
                    if (x.is_string())
                        fit.push_back(textOf(x));
            for (const auto& [col, width] : widths) {
                w[columnLetters(col).toStdString()] = jsonNumber(width);
                fit.push_back(columnLetters(col));
            }
            // Columns are ordered by index, not by text.
            std::sort(fit.begin(), fit.end(), [](const QString& a, const QString& b) { return columnIndex(a) < columnIndex(b); });
            fit.erase(std::unique(fit.begin(), fit.end()), fit.end());
            ordered_json list = ordered_json::array();
            for (const QString& l : fit)
                list.push_back(jsonText(l));
            s["autoFitCols"] = list;
        });
        return true;
    }
    if (c == QLatin1String("hideRows") || c == QLatin1String("unhideRows") || c == QLatin1String("hideColumns")
        || c == QLatin1String("unhideColumns")) {
        const bool rows = c.endsWith(QLatin1String("Rows"));
        const bool hide = c.startsWith(QLatin1String("hide"));
        int from = rows ? sel.top : sel.left, to = rows ? sel.bottom : sel.right;
        // Unhiding with a single row or column selected also takes its neighbours: row 5 unhides
        // rows 4–6, clamped to the sheet.
        if (!hide && from == to) {
            from = std::max(rows ? 1 : 0, from - 1);
            to = std::min(rows ? kMaxRows : kMaxCols - 1, to + 1);
        }
        changeSettings(c, [rows, hide, from, to](ordered_json& s) {
            const char* key = rows ? "hiddenRows" : "hiddenCols";
            std::vector<int> list = intList(s, key);
            if (hide) {
                for (int i = from; i <= to; ++i)
                    list.push_back(i);
                std::sort(list.begin(), list.end());
                list.erase(std::unique(list.begin(), list.end()), list.end());
            } else {
                list.erase(std::remove_if(list.begin(), list.end(), [&](int i) { return i >= from && i <= to; }), list.end());
            }
            s[key] = intArray(list);
        });
        return true;
    }
    if (c == QLatin1String("renameSheet")) {
        const QString name = textOf(arg("name")).trimmed();
        const auto current = e.settings().find("name");
        // A sheet with no stored name counts as Sheet1. An empty name, or the current one, does
        // nothing.
        const QString now = current != e.settings().end() && current->is_string() ? textOf(*current) : QStringLiteral("Sheet1");
        if (name.isEmpty() || name == now)
            return true;
        if (!isValidSheetName(name)) {
            e.showMessage(QStringLiteral("A sheet name can have up to 31 characters and cannot contain : \\ / ? * [ or ]."));
            return true;
        }
        changeSettings(c, [name](ordered_json& s) { s["name"] = jsonText(name); });
        return true;
    }
    if (c == QLatin1String("tabColor")) {
        // An absent or null colour clears the tab colour.
        ordered_json colour = nullptr;
        if (args.contains("color") && !args["color"].is_null()) {
            const QString hex = upperHex(args["color"]);
            if (hex.isEmpty())
                return fail(QStringLiteral("a colour is six hexadecimal digits"));
            colour = jsonText(hex);
        }
        changeSettings(c, [colour](ordered_json& s) { s["tabColor"] = colour; });
        return true;
    }
    if (c == QLatin1String("insertSheet")) {
        e.showMessage(QStringLiteral("This test uses one worksheet: inserting another sheet is not needed."));
        return true;
    }
    if (c == QLatin1String("deleteSheet")) {
        e.showMessage(QStringLiteral("This test uses one worksheet, which cannot be deleted."));
        return true;
    }
    if (c == QLatin1String("moveCopySheet")) {
        e.showMessage(QStringLiteral("This test uses one worksheet: Move or Copy Sheet is not needed."));
        return true;
    }
    // ---- Protection
    if (c == QLatin1String("protectSheet") || c == QLatin1String("unprotectSheet")) {
        const bool on = c == QLatin1String("protectSheet");
        // Nothing happens if the sheet is already in the requested state. The message changes only
        // when the settings change applied.
        if (on == e.isProtected())
            return true;
        if (changeSettings(c, [on](ordered_json& s) { s["protected"] = on; })) {
            if (on)
                e.showMessage(QStringLiteral("The sheet is protected. REVIEW > Unprotect Sheet allows changes again."));
            else
                e.clearMessage();
        }
        return true;
    }
    if (c == QLatin1String("lockCell")) {
        // Cells are locked unless locked is explicitly false, so the command stores false for a
        // locked active cell and null (back to locked) for an unlocked one, across the whole
        // selection.
        const bool activeLocked = !(active && active->locked == false);
        setOnSelection(c, "locked", activeLocked ? ordered_json(false) : ordered_json(nullptr));
        return true;
    }
    // ---- Clear
    if (c == QLatin1String("clearAll")) {
        // Clear All removes the records and every merge overlapping the selection, and is logged
        // as clearContents.
        clearOnSelection(QStringLiteral("clearContents"), {}, true);
        return true;
    }
    if (c == QLatin1String("clearContents")) {
        e.clearContents();
        return true;
    }
    if (c == QLatin1String("clearFormats")) {
        clearOnSelection(c, [](CellRecord& r) {
            // Only value, formula, comment and link survive; a record left empty is then removed.
            CellRecord plain;
            plain.value = r.value;
            plain.formula = r.formula;
            plain.comment = r.comment;
            plain.link = r.link;
            r = plain;
        });
        return true;
    }
    if (c == QLatin1String("clearComments") || c == QLatin1String("clearHyperlinks")) {
        const bool comments = c == QLatin1String("clearComments");
        clearOnSelection(c, [comments](CellRecord& r) {
            if (comments)
                r.comment.reset();
            else
                r.link.reset();
        });
        return true;
    }
    // ---- Comments
    if (c == QLatin1String("comment")) {
        // The comment text is trimmed and cut to 500 characters. Empty text deletes the active
        // cell's existing comment, or does nothing if there is none. A record left empty is
        // removed.
        const QString text = textOf(arg("text")).trimmed().left(500);
        const CellAddress at = e.activeCell();
        if (text.isEmpty() && !(active && active->comment))
            return true;
        SheetEditor::Change change;
        change.operation = text.isEmpty() ? QStringLiteral("deleteComment") : QStringLiteral("comment");
        change.changed = std::vector<CellAddress>{at};
        change.mutate = [at, text](CellStore& cells, QStringList&, ordered_json&) {
            CellRecord* r = cells.edit(at);
            r->comment = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
            if (r->isEmpty())
                cells.remove(at);
        };
        e.applyChange(change);
        return true;
    }
    if (c == QLatin1String("deleteComment")) {
        // Only the active cell is checked, but comments are cleared across the whole selection.
        if (!(active && active->comment))
            return true;
        clearOnSelection(c, [](CellRecord& r) { r.comment.reset(); });
        return true;
    }
    // ---- Editing
    if (c == QLatin1String("autoSum")) {
        static const QStringList functions = {QStringLiteral("SUM"), QStringLiteral("AVERAGE"), QStringLiteral("COUNT"),
                                              QStringLiteral("MAX"), QStringLiteral("MIN")};
        QString fn = textOf(arg("function")).toUpper();
        if (fn.isEmpty())
            fn = QStringLiteral("SUM");
        if (!functions.contains(fn))
            return fail(QStringLiteral("autoSum takes a \"function\" of SUM, AVERAGE, COUNT, MAX or MIN"));
        // Nothing happens when the sheet is locked or an edit is already open.
        if (e.locked() || e.isEditing())
            return true;
        const QString range = autoSumRange(e);
        const QString text = QStringLiteral("=%1(%2)").arg(fn, range);
        if (!e.startEdit(QString()))
            return true;
        e.logOperation(QStringLiteral("autoSum"));
        // The caret offset sits just past "=FN(". For SUM with A2:A4 it is 5, the caret ends at 9,
        // and the range's offset and length (5 and 4) are passed as well. With no range the caret
        // sits between the parentheses.
        const int open = int(fn.size()) + 2;
        if (range.isEmpty())
            e.setEditText(text, open);
        else
            e.setEditText(text, open + int(range.size()), open, int(range.size()));
        return true;
    }
    if (c == QLatin1String("formatCells")) {
        // The dialog's current values are read, the payload is merged over them, and only the
        // differences are applied.
        const FormatCellsValues start = formatCellsStart(e);
        QString err;
        const auto chosen = formatCellsFromJson(start, args, err);
        if (!chosen)
            return fail(err);
        applyFormatCells(e, start, *chosen);
        return true;
    }
    // ---- View and page
    if (c == QLatin1String("freezePanes") || c == QLatin1String("freezeTopRow") || c == QLatin1String("freezeFirstColumn")) {
        const auto f = e.settings().find("freeze");
        // A freeze counts only as a non-empty string. Freeze Panes on a frozen sheet unfreezes it,
        // logged as unfreezePanes.
        const bool frozen = f != e.settings().end() && f->is_string() && !textOf(*f).isEmpty();
        if (c == QLatin1String("freezePanes") && frozen) {
            changeSettings(QStringLiteral("unfreezePanes"), [](ordered_json& s) { s.erase("freeze"); });
            return true;
        }
        QString at = c == QLatin1String("freezeTopRow")        ? QStringLiteral("A2")
            : c == QLatin1String("freezeFirstColumn")          ? QStringLiteral("B1")
                                                               : addressText(e.activeCell());
        // A freeze point of A1 is replaced by A2.
        if (at == QLatin1String("A1"))
            at = QStringLiteral("A2");
        changeSettings(QStringLiteral("freezePanes"), [at](ordered_json& s) { s["freeze"] = jsonText(at); });
        return true;
    }
    if (c == QLatin1String("gridlines") || c == QLatin1String("headings") || c == QLatin1String("formulaBar")
        || c == QLatin1String("printGridlines") || c == QLatin1String("printHeadings")) {
        const std::string key = c.toStdString();
        const auto it = e.settings().find(key);
        // When unset, gridlines, headings and the formula bar count as on, and the print options
        // as off. An "on" argument sets the value; otherwise it toggles.
        const bool now = it != e.settings().end() && it->is_boolean() ? it->get<bool>()
                                                                      : (c == QLatin1String("gridlines") || c == QLatin1String("headings")
                                                                         || c == QLatin1String("formulaBar"));
        const bool on = arg("on").is_boolean() ? arg("on").get<bool>() : !now;
        changeSettings(c, [key, on](ordered_json& s) { s[key] = on; });
        return true;
    }
    if (c == QLatin1String("margins") || c == QLatin1String("orientation") || c == QLatin1String("paperSize")) {
        static const QStringList margins = {QStringLiteral("Normal"), QStringLiteral("Wide"), QStringLiteral("Narrow")};
        static const QStringList orientations = {QStringLiteral("portrait"), QStringLiteral("landscape")};
        static const QStringList sizes = {QStringLiteral("Letter"), QStringLiteral("Legal"), QStringLiteral("A4"),
                                          QStringLiteral("A5"), QStringLiteral("A3"), QStringLiteral("Executive"),
                                          QStringLiteral("Tabloid"), QStringLiteral("B5")};
        const QStringList& allowed = c == QLatin1String("margins") ? margins : c == QLatin1String("orientation") ? orientations : sizes;
        const QString v = textOf(arg("value"));
        if (!allowed.contains(v))
            return fail(QStringLiteral("%1 takes a \"value\" of %2").arg(c, allowed.join(QStringLiteral(", "))));
        const std::string key = c.toStdString();
        changeSettings(c, [key, v](ordered_json& s) { s[key] = jsonText(v); });
        return true;
    }
    if (c == QLatin1String("setPrintArea")) {
        // The print area becomes the selection's range text. The confirmation shows only if the
        // change applied.
        const QString range = rangeText(sel);
        if (changeSettings(QStringLiteral("printArea"), [range](ordered_json& s) { s["printArea"] = jsonText(range); }))
            e.showMessage(QStringLiteral("Print area set to ") + range + u'.');
        return true;
    }
    if (c == QLatin1String("clearPrintArea")) {
        // The key is set to null rather than erased.
        changeSettings(c, [](ordered_json& s) { s["printArea"] = nullptr; });
        return true;
    }
    if (c == QLatin1String("insertPageBreak") || c == QLatin1String("removePageBreak") || c == QLatin1String("resetPageBreaks")) {
        // Breaks are keyed by the active row. Inserting at row 1 is refused, at most 100 breaks
        // are kept, and the list stays sorted and unique.
        const int row = e.activeCell().row;
        if (c == QLatin1String("insertPageBreak") && row == 1) {
            e.showMessage(QStringLiteral("Select a cell below row 1: the page break goes above it."));
            return true;
        }
        changeSettings(QStringLiteral("pageBreak"), [c, row](ordered_json& s) {
            std::vector<int> breaks = intList(s, "rowBreaks");
            if (c == QLatin1String("insertPageBreak")) {
                if (breaks.size() < 100)
                    breaks.push_back(row);
            } else if (c == QLatin1String("removePageBreak")) {
                breaks.erase(std::remove(breaks.begin(), breaks.end(), row), breaks.end());
            } else {
                breaks.clear();
            }
            std::sort(breaks.begin(), breaks.end());
            breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
            s["rowBreaks"] = intArray(breaks);
        });
        return true;
    }
    if (c == QLatin1String("autoFill")) {
        const QString d = textOf(arg("direction"));
        const auto count = numberOf(arg("count"));
        // An unknown direction maps to Down here, but the check below then rejects it. The count
        // must be 1 to kMaxRows.
        const FillDirection dir = d == QLatin1String("up") ? FillDirection::Up : d == QLatin1String("right") ? FillDirection::Right
            : d == QLatin1String("left") ? FillDirection::Left : FillDirection::Down;
        if (!(d == QLatin1String("down") || d == QLatin1String("up") || d == QLatin1String("right") || d == QLatin1String("left"))
            || !count || *count < 1 || *count > kMaxRows)
            return fail(QStringLiteral("autoFill takes a \"direction\" (down, up, right, left) and a \"count\" of 1 to 500"));
        autoFill(e, sel, dir, int(*count));
        return true;
    }
    if (c == QLatin1String("fillUp") || c == QLatin1String("fillLeft")) {
        if (e.locked())
            return true;
        const bool up = c == QLatin1String("fillUp");
        // Copying is from the last row (or column) of the area. With one row selected, the area
        // first extends one row down, so fillUp on A3:C3 copies row 4 into row 3, while on A1:A5
        // it copies A5 into A1:A4. At the sheet's edge nothing happens.
        CellRect r = sel;
        // One row (column) selected: the source is the row below (column to the right).
        if (up && r.rowCount() == 1) {
            if (r.bottom >= kMaxRows)
                return true;
            r.bottom += 1;
        } else if (!up && r.colCount() == 1) {
            if (r.right >= kMaxCols - 1)
                return true;
            r.right += 1;
        }
        FillWrites writes;
        QStringList refused;
        for (int row = r.top; row <= r.bottom; ++row)
            for (int col = r.left; col <= r.right; ++col) {
                const CellAddress src = up ? CellAddress{r.bottom, col} : CellAddress{row, r.right};
                if (row == src.row && col == src.col)
                    continue;
                addFillCopy(e.cells(), src, {row, col}, writes, refused);
            }
        SheetEditor::Change change = SheetEditor::cellWritesChange(c, std::move(writes));
        change.layoutChanged = true;
        if (e.applyChange(change) && !refused.isEmpty())
            e.showMessage(QStringLiteral("Not filled where the formula would point off the sheet: ") + refused.mid(0, 5).join(QStringLiteral(", ")));
        return true;
    }
    if (c == QLatin1String("autoFillDouble")) {
        // Double-click fills down only when autoFillDownReach finds a positive reach.
        if (const int reach = autoFillDownReach(e.cells(), sel); reach > 0)
            autoFill(e, sel, FillDirection::Down, reach);
        return true;
    }
    if (c == QLatin1String("findNext") || c == QLatin1String("replace") || c == QLatin1String("replaceAll")) {
        FindOptions o;
        o.what = textOf(arg("what"));
        o.with = textOf(arg("with"));
        o.matchCase = arg("matchCase").is_boolean() && arg("matchCase").get<bool>();
        o.entireCell = arg("entireCell").is_boolean() && arg("entireCell").get<bool>();
        if (o.what.isEmpty())
            return fail(QStringLiteral("%1 needs \"what\"").arg(c));
        // The outcome is kept in result_ for lastResult.
        result_ = c == QLatin1String("findNext") ? findNext(e, o) : c == QLatin1String("replace") ? replaceOne(e, o) : replaceAll(e, o);
        return true;
    }
    // The data tools (sorting, filters, series, Paste Special, validation, names, charts …).
    bool handled = false;
    // Any other command goes to the data tools, which report through `handled` whether they know
    // it. If they do not, the command is unknown.
    const bool ok = runDataCommand(e, c, args, error, handled, result_);
    if (handled)
        return ok;
    return fail(QStringLiteral("unknown command \"%1\"").arg(c));
}

} // namespace lekhora::sheet
