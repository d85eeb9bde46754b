/*
 * Defines the fixed name lists that describe the two schemas of the structured document format:
 * members of the document, blocks and runs, block types, attribute keys per block type, and closed
 * value sets. Each list is a function-local static built on first call and returned by reference,
 * so every caller shares one copy. Functions that take a schema return the schema-1 list only for
 * exactly 1 and the schema-2 list for any other value. allowedAttributeKeys is the exception: it
 * builds a fresh list on each call by joining the shared paragraph or table-setting keys with
 * extras for the block type.
 */
#include "efficiency/word/documentformat.h"

namespace lekhora::word {

// Validation compares a document's keys against this set with exactMembers. Any schema other than
// 1, including 0 or 3, gets the schema-2 list.
const QStringList& documentMembers(int schema)
{
    static const QStringList v1{"schemaVersion", "blocks", "savedAt"};
    static const QStringList v2{"schemaVersion", "blocks", "pageLayout", "operations", "savedAt"};
    return schema == 1 ? v1 : v2;
}

// Schema 2 adds "attrs", which validateBlock passes on to the attribute check for the block's
// type.
const QStringList& blockMembers(int schema)
{
    static const QStringList v1{"id", "type", "alignment", "runs"};
    static const QStringList v2{"id", "type", "alignment", "runs", "attrs"};
    return schema == 1 ? v1 : v2;
}

// Schema 1 knows "table-cell" as a block type. Schema 2 has no such type and uses "table", along
// with six types schema 1 lacks.
const QStringList& blockTypes(int schema)
{
    static const QStringList v1{"paragraph", "list-item", "table-cell", "page-break"};
    static const QStringList v2{"paragraph", "list-item", "table", "image", "page-break",
                                "section-break", "cover-page", "header", "footer", "shape"};
    return schema == 1 ? v1 : v2;
}

const QStringList& alignments()
{
    static const QStringList a{"left", "center", "right", "justify"};
    return a;
}

// Validation only tests membership, so order is irrelevant. Schema 2 adds doubleStrike, href,
// bookmark and field, which is 11 names against 15.
const QStringList& requiredRunMembers(int schema)
{
    static const QStringList v1{"text",        "bold",      "italic",     "underline", "strike", "superscript",
                                "subscript",   "fontFamily", "fontSize",  "color",     "highlight"};
    static const QStringList v2{"text",      "bold",       "italic",   "underline", "strike",
                                "superscript", "subscript", "fontFamily", "fontSize", "color",
                                "highlight", "doubleStrike", "href",     "bookmark",  "field"};
    return schema == 1 ? v1 : v2;
}

// A schema-2 run may omit any of these. validateRun merges them with the required schema-2 names
// into one allowed set, and range-checks only those that are present.
const QStringList& optionalRunMembers()
{
    static const QStringList m{"underlineStyle", "underlineColor", "underlineThickness", "underlineWordsOnly",
                               "smallCaps",      "allCaps",        "hidden",             "charScale",
                               "charSpacing",    "charPosition",   "kerningEnabled",     "kerningMin",
                               "outline",        "emboss"};
    return m;
}

const QStringList& paragraphKeys()
{
    static const QStringList k{"marginLeft", "marginRight", "lineHeight",      "marginTop",
                               "marginBottom", "border",    "backgroundColor", "hyphens"};
    return k;
}

// Table blocks accept these together with their own rows, tableLayout and cellFormats keys.
const QStringList& tableSettingKeys()
{
    static const QStringList k{"tableStyle",     "headerRow",      "totalRow",        "bandedRows",
                               "firstColumn",    "lastColumn",     "bandedColumns",   "repeatHeader",
                               "tableAlign",     "cellMarginTop",  "cellMarginBottom", "cellMarginLeft",
                               "cellMarginRight", "rowHeights",    "colWidths",       "tableWidth",
                               "tableWidthUnit", "tableIndent",    "tableWrap",       "cellSpacing",
                               "rowHeightRules", "rowCantSplit",   "tableTitle",      "tableDescription"};
    return k;
}

// Example: "list-item" yields the 8 paragraph keys plus 8 list keys, 16 names in all. "paragraph"
// yields 8 plus 7, 15 names. Because the result is built by concatenation, it is a new list each
// call rather than a shared static.
QStringList allowedAttributeKeys(const QString& blockType)
{
    if (blockType == QLatin1String("paragraph"))
        return paragraphKeys() + QStringList{"lineNumbers",         "dropCap",      "specialIndentMode",
                                             "specialIndentAmount", "dropCapLines", "dropCapDistance",
                                             "dropCapMargin"};
    if (blockType == QLatin1String("list-item"))
        return paragraphKeys() + QStringList{"listStyle", "listLevel",    "specialIndentMode", "specialIndentAmount",
                                             "dropCap",   "dropCapLines", "dropCapDistance",   "dropCapMargin"};
    if (blockType == QLatin1String("table"))
        return QStringList{"rows", "tableLayout", "cellFormats"} + tableSettingKeys();
    if (blockType == QLatin1String("image"))
        return {"src", "alt", "width", "height", "localAsset"};
    if (blockType == QLatin1String("page-break") || blockType == QLatin1String("section-break"))
        return {"kind"};
    // Any string not matched above also lands here, including unknown types, so the fallback is
    // never an empty list.
    return paragraphKeys();   // cover-page, header, footer, shape
}

const QStringList& listStyles()
{
    static const QStringList s{"bullet",          "bullet-disc",        "bullet-circle",      "bullet-square",
                               "bullet-diamond",  "bullet-arrow",       "bullet-check",       "decimal",
                               "decimal-paren",   "upper-roman",        "upper-alpha",        "lower-alpha-paren",
                               "lower-alpha",     "lower-roman",        "multilevel-decimal", "multilevel-paren",
                               "multilevel-outline", "multilevel-bullet"};
    return s;
}

// This is a prefix test, not a lookup in listStyles(), so any string starting with "multilevel-"
// counts, even one that is not listed.
bool isMultilevelListStyle(const QString& style) { return style.startsWith(QLatin1String("multilevel-")); }

const QStringList& breakKinds()
{
    static const QStringList k{"page", "blank-page", "section-next-page", "section-continuous"};
    return k;
}

const QStringList& specialIndentModes()
{
    static const QStringList m{"none", "firstLine", "hanging"};
    return m;
}

const QStringList& underlineStyles()
{
    static const QStringList s{"single", "double", "thick", "dotted", "dashed", "dot-dash", "dot-dot-dash",
                               "wavy",   "words-only"};
    return s;
}

const QStringList& tableLayouts()
{
    static const QStringList l{"auto", "fixed", "window"};
    return l;
}

const QStringList& tableStyles()
{
    static const QStringList s{"table-grid",          "plain-1",         "plain-2",         "plain-3",
                               "plain-4",             "plain-5",         "grid-1-light",    "grid-4-accent-1",
                               "grid-5-dark-accent-1", "grid-6-colorful-accent-1", "list-3-accent-1",
                               "list-4-accent-2"};
    return s;
}

const QStringList& cellFormatKeys()
{
    static const QStringList k{"fontSize",     "fontFamily",   "bold",        "italic",     "underline",
                               "strike",       "doubleStrike", "merged",      "noWrap",     "fitText",
                               "color",        "highlight",    "shading",     "align",      "valign",
                               "rowspan",      "colspan",      "borderTop",   "borderRight", "borderBottom",
                               "borderLeft",   "borderDiagonal", "textDirection", "padTop",  "padBottom",
                               "padLeft",      "padRight"};
    return k;
}

const QStringList& requiredPageLayoutMembers()
{
    static const QStringList m{"padding", "maxWidth", "aspectRatio", "columnCount", "backgroundColor", "border",
                               "watermark"};
    return m;
}

const QStringList& optionalPageLayoutMembers()
{
    static const QStringList m{"gutter",        "gutterPosition",           "watermarkFont",
                               "watermarkSize", "watermarkColor",           "watermarkSemitransparent",
                               "watermarkLayout"};
    return m;
}

// Example: "page-number|bottom|center" splits into three parts that each match.
// "page-number|middle|left" fails on its second part, and "date-time|top|left" fails because the
// first part must be "page-number". A bare "page-number" is accepted by the plain list before any
// split.
bool isFieldCode(const QString& code)
{
    static const QStringList plain{"date-time", "symbol", "special-character", "page-number"};
    if (plain.contains(code))
        return true;
    const QStringList parts = code.split(QLatin1Char('|'));
    return parts.size() == 3 && parts[0] == QLatin1String("page-number")
           && QStringList({"top", "bottom", "current"}).contains(parts[1])
           && QStringList({"left", "center", "right"}).contains(parts[2]);
}

} // namespace lekhora::word
