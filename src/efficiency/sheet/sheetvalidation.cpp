/*
 * Validates submitted sheet documents and the text a candidate types. sheetDocumentProblem runs
 * its checks in a fixed order: record, schema version, required and allowed keys, sizes, the
 * operations log, the save date, merges, settings, cells and finally overall length. It returns
 * the first failure as a message. Each cell goes through cellJsonProblem, which requires the ten
 * base fields and then hands every field to fieldProblem's per-key limits. cellProblem reuses that
 * check on an editor record by converting it to JSON first, and one shared name set backs both
 * isKnownOperation and filterOperations.
 */
#include "efficiency/sheet/sheetvalidation.h"

#include "efficiency/sheet/formulavalue.h"
#include "efficiency/sheet/numbertext.h"
#include "efficiency/sheet/sheetjson.h"
#include "efficiency/sheet/sheetsettings.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

namespace lekhora::sheet {

using nlohmann::ordered_json;

namespace {

// The static initializer builds the set once, on first use; every later call returns the same set.
const QSet<QString>& operationNames()
{
    static const QSet<QString> names = [] {
        const char* const list[] = {
            "bold", "italic", "underline", "fontColor", "fillColor", "border", "numberFormat", "align",
            "sortAscending", "sortDescending", "insertRow", "deleteRow", "insertColumn", "deleteColumn", "fontSize",
            "fontFamily", "vAlign", "wrap", "mergeCenter", "mergeAcross", "mergeCells", "unmerge", "formatPainter",
            "clearFormats", "clearContents", "copy", "cut", "paste", "autoSum", "gridlines", "headings", "formulaBar",
            "printGridlines", "printHeadings", "printArea", "clearPrintArea", "orientation", "paperSize", "margins",
            "header", "footer", "pageNumber", "formula", "formatCells", "rotate", "indent", "decimals", "fillDown",
            "fillRight", "autoFill", "pasteValues", "pasteFormatting", "cellStyle", "edit", "comment",
            "deleteComment", "renameSheet", "freezePanes", "unfreezePanes", "filter", "filterValues", "sort",
            "removeDuplicates", "conditionalFormat", "clearConditionalFormat", "formatAsTable", "chart",
            "deleteChart", "chartTitle", "protectSheet", "unprotectSheet", "printTitles", "pageSetup", "hideRows",
            "hideColumns", "unhideRows", "unhideColumns", "rowHeight", "columnWidth", "replace", "symbol",
            "insertFunction", "zoom", "underlineDouble", "superscript", "subscript", "pasteFormulas",
            "pasteTranspose", "pasteNoBorders", "pasteSpecial", "insertCells", "deleteCells", "fillUp", "fillLeft",
            "fillSeries", "clearComments", "clearHyperlinks", "tabColor", "lockCell", "hyperlink", "pageBreak",
            "scaleToFit", "defineName", "dataValidation", "textToColumns", "shrink", "currency", "autoFitRowHeight",
            "autoFitColumnWidth", "justify", "flashFill"};
        QSet<QString> s;
        for (const char* n : list)
            s.insert(QLatin1String(n));
        return s;
    }();
    return names;
}

// Accepts ASCII letters and digits only, whatever isScriptSpace accepts, and the listed
// punctuation; so "SUM(A1:B2)" passes, while "!" or "[" fails.
bool isFormulaChar(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9'))
        return true;
    if (isScriptSpace(c))
        return true;
    return QStringLiteral("():,+-*/.$<>=\"&%^?").contains(c);
}

// Upper case only, one or two letters then one to three digits: "A1" and "AB123" pass, while "a1",
// "ABC1" and "A1000" fail. The key is not compared with the document's rows or cols.
bool isAddressKey(const QString& key)
{
    static const QRegularExpression re(QStringLiteral("^[A-Z]{1,2}[0-9]{1,3}$"));
    return re.match(key).hasMatch();
}

// A non-string entry fails before the pattern is tried; "A1:C3" passes.
bool isMergeText(const ordered_json& j)
{
    static const QRegularExpression re(QStringLiteral("^[A-Z]{1,2}[0-9]{1,3}:[A-Z]{1,2}[0-9]{1,3}$"));
    return j.is_string() && re.match(textOf(j)).hasMatch();
}

// Tries each Qt date-time format in turn and then a bare ISO date; the first that parses wins, and
// an empty text is rejected up front.
bool parseableDate(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (Qt::DateFormat f : {Qt::ISODateWithMs, Qt::ISODate, Qt::RFC2822Date, Qt::TextDate})
        if (QDateTime::fromString(s, f).isValid())
            return true;
    return QDate::fromString(s, Qt::ISODate).isValid();
}

// Every helper lets null through, so every optional field may be null. Only bold, italic and
// underline must be real booleans.
std::optional<QString> fieldProblem(const std::string& k, const ordered_json& v)
{
    auto textUpTo = [&](int n) { return v.is_null() || (v.is_string() && textOf(v).size() <= n); };
    auto boolOrNull = [&] { return v.is_null() || v.is_boolean(); };
    // Compares as double, so a fractional font size such as 10.5 passes; a number given as text
    // fails.
    auto numIn = [&](double lo, double hi) {
        return v.is_null() || (v.is_number() && v.get<double>() >= lo && v.get<double>() <= hi);
    };
    auto oneOf = [&](std::initializer_list<const char*> options) {
        if (v.is_null())
            return true;
        if (!v.is_string())
            return false;
        for (const char* o : options)
            if (v.get_ref<const std::string&>() == o)
                return true;
        return false;
    };
    bool ok;
    // A key with no branch reaches the last else and is reported as unknown, so any new cell field
    // needs a branch here. Formula text must itself pass formulaEntryProblem. Rotate takes -90 to
    // 90 or exactly 255. Value text is capped at kMaxStoredText characters.
    if (k == "value")
        ok = v.is_null() || v.is_number() || (v.is_string() && textOf(v).size() <= kMaxStoredText);
    else if (k == "formula")
        ok = v.is_null() || (v.is_string() && !formulaEntryProblem(textOf(v)));
    else if (k == "bold" || k == "italic" || k == "underline")
        ok = v.is_boolean();
    else if (k == "fontColor" || k == "fillColor")
        ok = v.is_null() || isHexColor(v);
    else if (k == "border")
        ok = textUpTo(50);
    else if (k == "numberFormat")
        ok = oneOf({"General", "Number", "Currency", "Accounting", "ShortDate", "LongDate", "Time", "Percentage",
                    "Fraction", "Scientific", "Text"});
    else if (k == "align")
        ok = oneOf({"left", "center", "right"});
    else if (k == "fontSize")
        ok = numIn(1, 409);
    else if (k == "fontFamily")
        ok = textUpTo(60);
    else if (k == "vAlign")
        ok = oneOf({"top", "middle", "bottom"});
    else if (k == "wrap" || k == "strike" || k == "locked" || k == "hiddenFormula" || k == "shrink")
        ok = boolOrNull();
    else if (k == "rotate")
        ok = numIn(-90, 90) || (v.is_number() && v.get<double>() == 255);
    else if (k == "indent")
        ok = numIn(0, 15);
    else if (k == "decimals")
        ok = numIn(0, 10);
    else if (k == "comment" || k == "link")
        ok = textUpTo(500);
    else if (k == "underlineStyle")
        ok = oneOf({"single", "double", "singleAccounting", "doubleAccounting"});
    else if (k == "vertAlign")
        ok = oneOf({"superscript", "subscript"});
    else if (k == "currency")
        ok = oneOf({"₹", "$", "£", "€", "¥"});
    else
        return QStringLiteral("has an unknown field \"%1\"").arg(QString::fromStdString(k));
    if (!ok)
        return QStringLiteral("has a field \"%1\" out of its limits").arg(QString::fromStdString(k));
    return std::nullopt;
}

// The ten base fields are checked for presence first, so a record lacking "align" is reported for
// that even if another field is also bad. The remaining fields are then checked in the record's
// own key order, and the first failure wins.
std::optional<QString> cellJsonProblem(const ordered_json& c)
{
    if (!c.is_object())
        return QStringLiteral("is not a record");
    for (const char* k : {"value", "formula", "bold", "italic", "underline", "fontColor", "fillColor", "border",
                          "numberFormat", "align"})
        if (!c.contains(k))
            return QStringLiteral("lacks the field \"%1\"").arg(QLatin1String(k));
    for (auto it = c.begin(); it != c.end(); ++it)
        if (auto p = fieldProblem(it.key(), it.value()))
            return p;
    return std::nullopt;
}

} // namespace

// size - 1 counts what follows the "=": with a limit of 200, a 201-character formula passes and
// one of 202 fails. A lone "=" passes, since its body is empty.
std::optional<QString> formulaEntryProblem(const QString& formula)
{
    if (!formula.startsWith(u'='))
        return QStringLiteral("A formula must begin with =.");
    if (formula.size() - 1 > kMaxFormulaBody)
        return QStringLiteral("A formula can be at most %1 characters long after the =.").arg(kMaxFormulaBody);
    for (QChar c : formula.mid(1))
        if (!isFormulaChar(c))
            return QStringLiteral("A formula cannot contain the character %1.").arg(c);
    return std::nullopt;
}

// Turns the JSON check's fragment into a sentence, e.g. "This cell has a field "indent" out of its
// limits.".
std::optional<QString> cellProblem(const CellRecord& cell)
{
    if (auto p = cellJsonProblem(cellToJson(cell)))
        return QStringLiteral("This cell ") + *p + u'.';
    return std::nullopt;
}

// Only the part before the first colon is looked up, so "fillDown:A1" is checked as "fillDown"; an
// entry without a colon is looked up whole.
bool isKnownOperation(const QString& entry)
{
    const qsizetype colon = entry.indexOf(u':');
    return operationNames().contains(colon < 0 ? entry : entry.left(colon));
}

// Keeps the surviving entries in their order, duplicates included.
QStringList filterOperations(const QStringList& operations)
{
    QStringList out;
    for (const QString& o : operations)
        if (isKnownOperation(o))
            out.append(o);
    return out;
}

std::optional<QString> sheetDocumentProblem(const ordered_json& d)
{
    if (!d.is_object())
        return QStringLiteral("The document is not a record.");
    const auto version = d.find("schemaVersion");
    // The version must be the string "2" or "3"; the number 3 fails.
    if (version == d.end() || !version->is_string() || (*version != "2" && *version != "3"))
        return QStringLiteral("The document's schemaVersion is not \"2\" or \"3\".");
    // Only version 3 may carry "merges" and "sheet". A version 2 document holding either is
    // rejected as having an unknown key.
    const bool v3 = *version == "3";
    for (const char* k : {"schemaVersion", "rows", "cols", "cells", "operations", "savedAt"})
        if (!d.contains(k))
            return QStringLiteral("The document lacks \"%1\".").arg(QLatin1String(k));
    for (auto it = d.begin(); it != d.end(); ++it) {
        const std::string& k = it.key();
        const bool known = k == "schemaVersion" || k == "rows" || k == "cols" || k == "cells" || k == "operations"
            || k == "savedAt" || (v3 && (k == "merges" || k == "sheet"));
        if (!known)
            return QStringLiteral("The document holds an unknown key \"%1\".").arg(QString::fromStdString(k));
    }
    // A non-number, such as the text "5", fails.
    auto intIn = [](const ordered_json& j, double lo, double hi) {
        return j.is_number() && j.get<double>() >= lo && j.get<double>() <= hi;
    };
    // The const operator[] is used only after the required-key loop has confirmed these keys
    // exist.
    if (!intIn(d["rows"], 1, kMaxRows))
        return QStringLiteral("The document's rows is not a number from 1 to 500.");
    if (!intIn(d["cols"], 1, kMaxCols))
        return QStringLiteral("The document's cols is not a number from 1 to 26.");
    const ordered_json& ops = d["operations"];
    if (!ops.is_array() || ops.size() > kMaxOperations)
        return QStringLiteral("The document's operations are not a list of at most 256 entries.");
    // Only the entries' type and length are checked here; submitSheet drops unknown names later
    // instead of rejecting the document.
    for (const auto& o : ops)
        if (!o.is_string() || textOf(o).size() > 60)
            return QStringLiteral("An operations entry is not a text of at most 60 characters.");
    const ordered_json& saved = d["savedAt"];
    // The length cap is applied before any date parsing is tried.
    if (!saved.is_string() || textOf(saved).size() > 64 || !parseableDate(textOf(saved)))
        return QStringLiteral("The document's savedAt is not a date.");
    // Merges are optional even in version 3; when present, every entry must match the range
    // pattern.
    if (auto m = d.find("merges"); m != d.end()) {
        if (!m->is_array() || m->size() > 500)
            return QStringLiteral("The document's merges are not a list of at most 500 ranges.");
        for (const auto& e : *m)
            if (!isMergeText(e))
                return QStringLiteral("A merged range is not two upper-case addresses joined by a colon.");
    }
    // Any settings problem is returned unchanged, in settingsProblem's own wording.
    if (auto s = d.find("sheet"); s != d.end())
        if (auto p = settingsProblem(*s))
            return p;
    const ordered_json& cells = d["cells"];
    if (!cells.is_object())
        return QStringLiteral("The document's cells are not a record.");
    // The count is checked before any cell is inspected.
    if (cells.size() > kMaxDocumentCells)
        return QStringLiteral("The document has more than 10,000 cells.");
    // The first bad key or cell ends the check, e.g. "The cell B2 lacks the field "align".".
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        if (!isAddressKey(key))
            return QStringLiteral("The cell key \"%1\" is not an upper-case address.").arg(key);
        if (auto p = cellJsonProblem(it.value()))
            return QStringLiteral("The cell %1 %2.").arg(key, *p);
    }
    // Checked last, so a document that passes every other check can still fail on length alone.
    if (jsonLength(d) > kMaxDocumentLength)
        return QStringLiteral("The document is longer than 2,097,152 characters.");
    return std::nullopt;
}

} // namespace lekhora::sheet
