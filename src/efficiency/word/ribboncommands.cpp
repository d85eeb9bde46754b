/*
 * Holds the ribbon's tabs, groups and commands as one table built on first use, and answers
 * questions about command ids from it. buildTabs lays out the table, withMenus sets each command's
 * menu flag from a fixed set, and ribbonTabs keeps the result. commandIds, isKnownCommand and
 * findCommand all read that one table, so a command added to buildTabs becomes known to each of
 * them. recordedOperation maps an action name, including sub-actions that are not on the ribbon,
 * to the command id it is recorded under, or to "" when it is not recorded.
 */
#include "efficiency/word/ribboncommands.h"

#include <QHash>
#include <QSet>

namespace lekhora::word {

namespace {

// Builds a plain button; its menu flag is set later by withMenus.
RibbonCommand button(const char* id, const char* label)
{
    return {QString::fromUtf8(id), QString::fromUtf8(label), CommandKind::Button};
}
// Like button but with a chosen kind, used for the font, size and colour pickers.
RibbonCommand typed(const char* id, const char* label, CommandKind kind)
{
    return {QString::fromUtf8(id), QString::fromUtf8(label), kind};
}

// Commands whose button opens a menu or gallery.
bool opensMenu(const QString& id)
{
    // Ids are matched exactly; a command missing from this set never gets a menu flag.
    static const QSet<QString> menus{"fontName",    "fontSize",       "changeCase",   "underline",  "textEffects",
                                     "highlightColor", "fontColor",   "bullets",      "numbering",  "multilevelList",
                                     "lineSpacing", "shading",        "borders",      "coverPage",  "insertTable",
                                     "shapes",      "header",         "footer",       "pageNumber", "dropCap",
                                     "symbol",      "watermark",      "pageColor",    "margins",    "orientation",
                                     "pageSize",    "columns",        "sectionBreak", "lineNumbers"};
    return menus.contains(id);
}

std::vector<RibbonTab> withMenus(std::vector<RibbonTab> tabs)
{
    // Every command's flag is overwritten, so this set is the only source of the menu flag.
    for (RibbonTab& t : tabs)
        for (RibbonGroup& g : t.groups)
            for (RibbonCommand& c : g.commands)
                c.menu = opensMenu(c.id);
    return tabs;
}

std::vector<RibbonTab> buildTabs()
{
    using K = CommandKind;
    // Groups and commands are listed in ribbon order, which commandIds and findCommand keep; the
    // File tab has no groups and adds no commands.
    return {
        {QStringLiteral("File"), {}},
        {QStringLiteral("Home"),
         {{QStringLiteral("clipboard"), QStringLiteral("Clipboard"),
           {button("undo", "Undo"), button("redo", "Redo"), button("paste", "Paste"), button("cut", "Cut"),
            button("copy", "Copy"), button("formatPainter", "Format Painter")}},
          {QStringLiteral("font"), QStringLiteral("Font"),
           {typed("fontName", "Font family", K::Font), typed("fontSize", "Font size", K::Size),
            button("increaseFontSize", "Increase font size"), button("decreaseFontSize", "Decrease font size"),
            button("changeCase", "Change case"), button("bold", "Bold"), button("italic", "Italic"),
            button("underline", "Underline"), button("strikeThrough", "Strikethrough"),
            button("subscript", "Subscript"), button("superscript", "Superscript"),
            button("textEffects", "Text effects"), typed("highlightColor", "Text highlight color", K::Color),
            typed("fontColor", "Font color", K::Color), button("fontDialog", "Font Settings…")}},
          {QStringLiteral("paragraph"), QStringLiteral("Paragraph"),
           {button("bullets", "Bullets"), button("numbering", "Numbering"), button("multilevelList", "Multilevel list"),
            button("decreaseIndent", "Decrease indent"), button("increaseIndent", "Increase indent"),
            button("sort", "Sort"), button("formattingMarks", "Show/hide formatting marks"),
            button("alignLeft", "Align left"), button("alignCenter", "Center"), button("alignRight", "Align right"),
            button("justify", "Justify"), button("lineSpacing", "Line spacing"), typed("shading", "Shading", K::Color),
            button("borders", "Borders"), button("paragraphDialog", "Paragraph Settings…")}},
          {QStringLiteral("editing"), QStringLiteral("Editing"),
           {button("find", "Find"), button("replace", "Replace"), button("selectAll", "Select")}}}},
        {QStringLiteral("Insert"),
         {{QStringLiteral("pages"), QStringLiteral("Pages"),
           {button("coverPage", "Cover Page"), button("blankPage", "Blank Page"), button("pageBreak", "Page Break")}},
          {QStringLiteral("tables"), QStringLiteral("Tables"), {button("insertTable", "Table")}},
          {QStringLiteral("illustrations"), QStringLiteral("Illustrations"),
           {button("insertPicture", "Pictures"), button("onlinePictures", "Online Pictures"), button("shapes", "Shapes")}},
          {QStringLiteral("links"), QStringLiteral("Links"),
           {button("hyperlink", "Hyperlink"), button("bookmark", "Bookmark"), button("crossReference", "Cross-reference")}},
          {QStringLiteral("headerFooter"), QStringLiteral("Header & Footer"),
           {button("header", "Header"), button("footer", "Footer"), button("pageNumber", "Page Number")}},
          {QStringLiteral("text"), QStringLiteral("Text"), {button("dropCap", "Drop Cap"), button("dateTime", "Date & Time")}},
          {QStringLiteral("symbols"), QStringLiteral("Symbols"), {button("symbol", "Symbol")}}}},
        {QStringLiteral("Design"),
         {{QStringLiteral("pageBackground"), QStringLiteral("Page Background"),
           {button("watermark", "Watermark"), typed("pageColor", "Page Color", K::Color),
            button("pageBorders", "Page Borders")}}}},
        {QStringLiteral("Page Layout"),
         {{QStringLiteral("pageSetup"), QStringLiteral("Page Setup"),
           {button("margins", "Margins"), button("orientation", "Orientation"), button("pageSize", "Size"),
            button("columns", "Columns"), button("sectionBreak", "Breaks"), button("lineNumbers", "Line Numbers")}}}},
        {QStringLiteral("View"),
         {{QStringLiteral("views"), QStringLiteral("Document Views"),
           {button("printLayout", "Print Layout"), button("fullScreenReading", "Full Screen Reading"),
            button("webLayout", "Web Layout"), button("outlineView", "Outline"), button("draftView", "Draft")}},
          {QStringLiteral("show"), QStringLiteral("Show/Hide"),
           {button("ruler", "Ruler"), button("gridlines", "Gridlines"), button("documentMap", "Document Map")}},
          {QStringLiteral("zoom"), QStringLiteral("Zoom"),
           {button("zoom100", "100%"), button("onePage", "One Page"), button("twoPages", "Two Pages")}}}},
    };
}

} // namespace

const std::vector<RibbonTab>& ribbonTabs()
{
    // Built on the first call and kept for the program's life; as a local static it is initialised
    // once, even when first calls overlap.
    static const std::vector<RibbonTab> tabs = withMenus(buildTabs());
    return tabs;
}

const QStringList& commandIds()
{
    // Flattens the table tab by tab and group by group, in the order buildTabs gives.
    static const QStringList ids = [] {
        QStringList out;
        for (const RibbonTab& t : ribbonTabs())
            for (const RibbonGroup& g : t.groups)
                for (const RibbonCommand& c : g.commands)
                    out += c.id;
        return out;
    }();
    return ids;
}

bool isKnownCommand(const QString& id)
{
    // A set copy of commandIds, so each lookup is a hash lookup.
    static const QSet<QString> known(commandIds().begin(), commandIds().end());
    return known.contains(id);
}

bool isViewOrSelectionCommand(const QString& id)
{
    // Ids that only change the view or the selection, plus undo and redo. Some of them, such as
    // thumbnails and pageWidth, are not in the ribbon table.
    static const QSet<QString> view{"selectAll",   "formattingMarks", "printLayout", "fullScreenReading",
                                    "webLayout",   "outlineView",     "draftView",   "ruler",
                                    "gridlines",   "documentMap",     "thumbnails",  "zoom",
                                    "zoom100",     "onePage",         "twoPages",    "pageWidth",
                                    "undo",        "redo"};
    return view.contains(id);
}

const RibbonCommand* findCommand(const QString& id, QString* tab, QString* group)
{
    // Linear search where the first match wins; tab and group are written only on a match and only
    // when given.
    for (const RibbonTab& t : ribbonTabs())
        for (const RibbonGroup& g : t.groups)
            for (const RibbonCommand& c : g.commands)
                if (c.id == id) {
                    if (tab)
                        *tab = t.id;
                    if (group)
                        *group = g.id;
                    return &c;
                }
    return nullptr;
}

QString recordedOperation(const QString& action)
{
    // Sub-actions and option dialogs are recorded under the ribbon command that hosts them:
    // removeWatermark and customWatermark both become watermark.
    static const QHash<QString, QString> aliases{
        {"formatPainterSticky", "formatPainter"}, {"zoom", "zoom100"},
        {"thumbnails", "documentMap"},            {"pageWidth", "twoPages"},
        {"lineSpacingOptions", "lineSpacing"},    {"addSpaceBefore", "lineSpacing"},
        {"removeSpaceAfter", "lineSpacing"},      {"dropCapOptions", "dropCap"},
        {"customMargins", "margins"},             {"morePaperSizes", "pageSize"},
        {"moreColumns", "columns"},               {"customWatermark", "watermark"},
        {"removeWatermark", "watermark"},         {"removeHeader", "header"},
        {"removeFooter", "footer"},               {"removePageNumbers", "pageNumber"},
        {"pageNumberFormat", "pageNumber"},       {"textToTable", "insertTable"}};
    // Any name that is "table" followed by an upper-case letter counts as insertTable; "table"
    // itself and "tables" do not.
    if (action.startsWith(QLatin1String("table")) && action.size() > 5 && action.at(5).isUpper())
        return QStringLiteral("insertTable");   // every Table Tools action
    // A name without an alias is looked up as it stands.
    const QString id = aliases.value(action, action);
    // Unknown ids, view and selection commands and clearCharacterFormatting give "". The alias is
    // applied first, so "pageWidth" becomes twoPages and is then dropped as a view command, while
    // "bold" comes back unchanged.
    if (!isKnownCommand(id) || isViewOrSelectionCommand(id) || action == QLatin1String("clearCharacterFormatting"))
        return {};
    return id;
}

} // namespace lekhora::word
