// The ribbon's commands and the Format Cells payload, driven through edit scripts as
// lekhora-cli sheet-run drives them, and the colour palettes.

#include "efficiency/sheet/editscript.h"
#include "efficiency/sheet/sheetautofill.h"
#include "efficiency/sheet/sheetjson.h"
#include "efficiency/sheet/sheetpalette.h"
#include "efficiency/sheet/sheetribbon.h"
#include "sheetfixture.h"

#include <gtest/gtest.h>

namespace lekhora::sheet {
namespace {

using nlohmann::ordered_json;
using test::sheetOf;

// Wraps cells and optional sheet settings into a 10-row by 5-column document. The settings
// argument lets a test start with hidden rows, column widths, a freeze or protection already in
// place.
SheetDocument docOf(CellStore cells, ordered_json settings = ordered_json::object())
{
    SheetDocument d;
    d.cells = std::move(cells);
    d.sheet = std::move(settings);
    d.rows = 10;
    d.cols = 5;
    return d;
}

// Runs the steps as one edit script using the document's own bounds. A script error is recorded as
// a test failure, but the output is still returned, so the later expectations also report.
ordered_json run(const SheetDocument& doc, const ordered_json& steps)
{
    const EditScriptResult r = runEditScript(doc, doc.rows, doc.cols, {{"steps", steps}});
    EXPECT_FALSE(r.error) << (r.error ? r.error->toStdString() : std::string());
    return r.output;
}

// Returns null when either the cell or the named field is absent. is_null() therefore covers both
// "never set" and "removed by the command". Cells are keyed by A1-style address.
ordered_json field(const ordered_json& out, const char* address, const char* name)
{
    const ordered_json& cells = out["document"]["cells"];
    // The existence checks come first because nlohmann's const operator[] requires the key to be
    // present.
    if (!cells.contains(address) || !cells[address].contains(name))
        return nullptr;
    return cells[address][name];
}

// Same lookup as field, applied to the document's sheet-level settings.
ordered_json setting(const ordered_json& out, const char* name)
{
    const ordered_json& s = out["document"]["sheet"];
    return s.contains(name) ? s[name] : ordered_json(nullptr);
}

// True when the document's operations list holds exactly this name. The logged name can differ
// from the command name; for example, increaseFontSize logs "fontSize".
bool logged(const ordered_json& out, const char* op)
{
    for (const auto& o : out["document"]["operations"])
        if (o == op)
            return true;
    return false;
}

TEST(SheetRibbonFont, SizeStepsFollowTheListAndStayInLimits)
{
    struct Case {
        const char* command;
        double from;
        double to;
    };
    // Steps follow a fixed size list, not +1. 72 goes to 74 and 14 goes down to 12. Sizes are
    // clamped at 409 and 1.
    for (const Case& c : {Case{"increaseFontSize", 11, 12}, Case{"increaseFontSize", 72, 74}, Case{"increaseFontSize", 408, 409},
                          Case{"increaseFontSize", 409, 409}, Case{"decreaseFontSize", 8, 7}, Case{"decreaseFontSize", 1, 1},
                          Case{"decreaseFontSize", 14, 12}}) {
        CellStore cells = sheetOf({{"A1", "x"}});
        cells.edit({1, 0})->fontSize = c.from;
        const ordered_json out = run(docOf(cells), {{{"select", "A1"}}, {{"command", c.command}}});
        const ordered_json size = field(out, "A1", "fontSize");
        // A missing fontSize is read as 11 here.
        EXPECT_EQ(size.is_null() ? 11.0 : size.get<double>(), c.to) << c.command << " from " << c.from;
        // The operation is logged even when the size is already at a limit (409 or 1) and does not
        // change.
        EXPECT_TRUE(logged(out, "fontSize"));
    }
    // A typed size outside 1-409 is refused at the control with a message.
    const ordered_json out = run(docOf(sheetOf({{"A1", "x"}})), {{{"command", "fontSize"}, {"size", "500"}}});
    // The refused size leaves A1 without any fontSize field.
    EXPECT_TRUE(field(out, "A1", "fontSize").is_null());
    EXPECT_EQ(out["message"], "The font size must be a number from 1 to 409.");
}

TEST(SheetRibbonNumber, DecimalStepsStartFromWhatTheCellShows)
{
    struct Case {
        const char* typed;
        const char* command;
        int decimals;
    };
    // The step starts from the decimals the value displays. "2.5" shows one, so it goes to 2. "7"
    // shows none, so it goes up to 1 but stays at 0 going down. "1.125" shows three, so it goes to
    // 2.
    for (const Case& c : {Case{"2.5", "increaseDecimal", 2}, Case{"7", "increaseDecimal", 1}, Case{"7", "decreaseDecimal", 0},
                          Case{"1.125", "decreaseDecimal", 2}}) {
        // There is no select step, so the command acts on A1, as the field checks confirm.
        const ordered_json out = run(docOf(sheetOf({{"A1", c.typed}})), {{{"command", c.command}}});
        EXPECT_EQ(field(out, "A1", "decimals"), c.decimals) << c.typed << " " << c.command;
        EXPECT_TRUE(logged(out, "decimals"));
    }
    // The one accounting command sets the number format, the currency and two decimals together,
    // and it is logged as "currency".
    const ordered_json styled = run(docOf(sheetOf({{"A1", "5"}})), {{{"command", "accounting"}, {"currency", "$"}}});
    EXPECT_EQ(field(styled, "A1", "numberFormat"), "Accounting");
    EXPECT_EQ(field(styled, "A1", "currency"), "$");
    EXPECT_EQ(field(styled, "A1", "decimals"), 2);
    EXPECT_TRUE(logged(styled, "currency"));
}

TEST(SheetRibbonAlignment, RotationIndentAndMerging)
{
    // Repeating the same 90-degree rotation removes the setting rather than adding the angles, yet
    // it is still logged.
    const ordered_json twice = run(docOf(sheetOf({{"A1", "x"}})), {{{"command", "rotate"}, {"angle", 90}},
                                                                    {{"command", "rotate"}, {"angle", 90}}});
    EXPECT_TRUE(field(twice, "A1", "rotate").is_null());
    EXPECT_TRUE(logged(twice, "rotate"));

    // Each increaseIndent adds one level, and indenting sets left alignment.
    const ordered_json indent = run(docOf(sheetOf({{"A1", "x"}})), {{{"command", "increaseIndent"}}, {{"command", "increaseIndent"}}});
    EXPECT_EQ(field(indent, "A1", "indent"), 2);
    EXPECT_EQ(field(indent, "A1", "align"), "left");

    const ordered_json one = run(docOf(sheetOf({{"A1", "x"}})), {{{"command", "mergeCenter"}}});
    // A single-cell selection is refused with a message instead of creating a merge.
    EXPECT_EQ(one["message"], "Select two or more cells to merge.");
    const ordered_json merged = run(docOf(sheetOf({{"A1", "x"}, {"B1", "y"}})), {{{"select", "A1:B1"}}, {{"command", "mergeCenter"}}});
    EXPECT_EQ(merged["document"]["merges"], ordered_json::array({"A1:B1"}));
    // The warning appears because B1 holds a value that the merge discards.
    EXPECT_EQ(merged["message"], "Merging cells only keeps the upper-left value and discards other values.");
    // The second mergeCenter, with split set, undoes the merge of A1:C1 and is logged as
    // "unmerge".
    const ordered_json split = run(docOf(sheetOf({{"A1", "x"}})), {{{"select", "A1:C1"}}, {{"command", "mergeCenter"}},
                                                                   {{"command", "mergeCenter"}, {"split", true}}});
    EXPECT_TRUE(split["document"]["merges"].empty());
    EXPECT_TRUE(logged(split, "unmerge"));
}

TEST(SheetRibbonCells, SizesVisibilityAndAutoFit)
{
    const ordered_json unhide = run(docOf(sheetOf({{"A1", "x"}}), {{"hiddenRows", {4, 6, 9}}}),
                                    {{{"select", "A5"}}, {{"command", "unhideRows"}}});
    // Starting with rows 4, 6 and 9 hidden, unhiding with A5 selected leaves only 9 hidden.
    EXPECT_EQ(setting(unhide, "hiddenRows"), ordered_json::array({9}));

    const ordered_json hide = run(docOf(sheetOf({{"A1", "x"}})), {{{"select", "C1:D1"}}, {{"command", "hideColumns"}}});
    // Hidden columns are stored as zero-based indexes, so C and D become 2 and 3.
    EXPECT_EQ(setting(hide, "hiddenCols"), ordered_json::array({2, 3}));

    const ordered_json widths = run(docOf(sheetOf({{"A1", "x"}}), {{"colWidths", {{"B", 20}}}}),
                                    {{{"command", "defaultWidth"}, {"width", 12}}});
    // The default width fills every column without its own width, including A and Z, and keeps B's
    // explicit 20. It is logged as "columnWidth".
    EXPECT_EQ(setting(widths, "colWidths")["B"], 20);
    EXPECT_EQ(setting(widths, "colWidths")["A"], 12);
    EXPECT_EQ(setting(widths, "colWidths")["Z"], 12);
    EXPECT_TRUE(logged(widths, "columnWidth"));

    // AutoFit: the longest display text (₹ formats count their symbol), scaled by size and bold.
    CellStore cells = sheetOf({{"B1", "Total amount"}, {"B2", "1234.5"}});
    cells.edit({2, 1})->numberFormat = QStringLiteral("Currency");   // ₹1,234.50: 9 characters
    cells.edit({1, 1})->bold = true;                                   // 12 × 1.1 = 13.2
    const ordered_json fit = run(docOf(cells), {{{"command", "autoFitColumnWidth"}, {"column", "B"}}});
    // The bold header's 13.2 exceeds the currency text's 9, so the header decides the width,
    // stored as 15. The column is then also listed in autoFitCols.
    EXPECT_EQ(setting(fit, "colWidths")["B"], 15);
    EXPECT_EQ(setting(fit, "autoFitCols"), ordered_json::array({"B"}));

    const ordered_json rowFit = run(docOf(sheetOf({{"A1", "x"}}), {{"rowHeights", {{"3", 30}}}}),
                                    {{{"select", "A3"}}, {{"command", "autoFitRowHeight"}}});
    // Auto-fitting row 3 drops its explicit 30 height and records the row in autoFitRows.
    EXPECT_FALSE(setting(rowFit, "rowHeights").contains("3"));
    EXPECT_EQ(setting(rowFit, "autoFitRows"), ordered_json::array({3}));

    const ordered_json badName = run(docOf(sheetOf({{"A1", "x"}})), {{{"command", "renameSheet"}, {"name", "Q1/Q2"}}});
    // The name containing "/" is refused, so no name setting is written.
    EXPECT_TRUE(setting(badName, "name").is_null());
    EXPECT_EQ(badName["message"], "A sheet name can have up to 31 characters and cannot contain : \\ / ? * [ or ].");
}

TEST(SheetRibbonView, FreezePrintAreaAndPageBreaks)
{
    const ordered_json a1 = run(docOf(sheetOf({{"A1", "x"}})), {{{"command", "freezePanes"}}});
    // With no selection the active cell is A1, so freezing puts the split at A2. Selecting C3
    // freezes at C3 itself.
    EXPECT_EQ(setting(a1, "freeze"), "A2");
    const ordered_json c3 = run(docOf(sheetOf({{"A1", "x"}})), {{{"select", "C3"}}, {{"command", "freezePanes"}}});
    EXPECT_EQ(setting(c3, "freeze"), "C3");
    // When a freeze already exists, freezePanes removes it and logs "unfreezePanes" instead.
    const ordered_json off = run(docOf(sheetOf({{"A1", "x"}}), {{"freeze", "B2"}}), {{{"command", "freezePanes"}}});
    EXPECT_TRUE(setting(off, "freeze").is_null());
    EXPECT_TRUE(logged(off, "unfreezePanes"));

    const ordered_json area = run(docOf(sheetOf({{"A1", "x"}})), {{{"select", "B2:D9"}}, {{"command", "setPrintArea"}}});
    // The print area is the current selection, and the message echoes it.
    EXPECT_EQ(setting(area, "printArea"), "B2:D9");
    EXPECT_EQ(area["message"], "Print area set to B2:D9.");

    const ordered_json page = run(docOf(sheetOf({{"A1", "x"}})), {{{"command", "orientation"}, {"value", "landscape"}},
                                                                   {{"command", "paperSize"}, {"value", "A4"}},
                                                                   {{"command", "margins"}, {"value", "Narrow"}}});
    // Each page-setup command is stored and logged separately. The last pageTexts entry combines
    // orientation and paper size in the form shown.
    EXPECT_EQ(setting(page, "orientation"), "landscape");
    EXPECT_EQ(setting(page, "paperSize"), "A4");
    EXPECT_EQ(setting(page, "margins"), "Narrow");
    EXPECT_TRUE(logged(page, "orientation") && logged(page, "paperSize") && logged(page, "margins"));
    EXPECT_EQ(page["pageTexts"].back(), "Landscape · A4");

    const ordered_json row1 = run(docOf(sheetOf({{"A1", "x"}})), {{{"command", "insertPageBreak"}}});
    // A break above row 1 is refused: no rowBreaks is written, nothing is logged, and only the
    // message appears.
    EXPECT_TRUE(setting(row1, "rowBreaks").is_null());
    EXPECT_FALSE(logged(row1, "pageBreak"));
    EXPECT_EQ(row1["message"], "Select a cell below row 1: the page break goes above it.");
}

TEST(SheetRibbonReview, ProtectionAndComments)
{
    // B1 is unlocked before protection. Under protection, bold on the locked A1 is refused, while
    // typing into the unlocked B1 is accepted.
    const ordered_json out = run(docOf(sheetOf({{"A1", "x"}, {"B1", "y"}})),
                                 {{{"select", "B1"}}, {{"command", "lockCell"}},
                                  {{"command", "protectSheet"}},
                                  {{"select", "A1"}}, {{"command", "bold"}},
                                  {{"select", "B1"}}, {{"type", "z"}}, {{"key", "Enter"}}});
    EXPECT_EQ(setting(out, "protected"), true);
    EXPECT_EQ(field(out, "B1", "locked"), false);
    EXPECT_EQ(field(out, "B1", "value"), "z");
    // A1's bold field is present but false, so the refused command did not apply.
    EXPECT_EQ(field(out, "A1", "bold"), false);
    EXPECT_TRUE(logged(out, "protectSheet"));
    const ordered_json off = run(docOf(sheetOf({{"A1", "x"}}), {{"protected", true}}),
                                 {{{"command", "unprotectSheet"}}, {{"command", "bold"}}});
    EXPECT_EQ(setting(off, "protected"), false);
    // Once the sheet is unprotected, the same bold command applies to A1.
    EXPECT_EQ(field(off, "A1", "bold"), true);

    const ordered_json note = run(docOf(sheetOf({{"A1", "x"}})),
                                  {{{"select", "C2"}}, {{"command", "comment"}, {"text", "  Check this total  "}}});
    // The comment text is trimmed, and the comment creates C2 even though C2 had no cell before.
    EXPECT_EQ(field(note, "C2", "comment"), "Check this total");
    EXPECT_TRUE(logged(note, "comment"));
    const ordered_json gone = run(docOf(sheetOf({{"A1", "x"}})), {{{"command", "comment"}, {"text", "note"}},
                                                                   {{"command", "comment"}, {"text", "   "}}});
    // A comment of only spaces deletes the existing note and is logged as "deleteComment".
    EXPECT_TRUE(field(gone, "A1", "comment").is_null());
    EXPECT_TRUE(logged(gone, "deleteComment"));
    const ordered_json longNote = run(docOf(sheetOf({{"A1", "x"}})),
                                      {{{"command", "comment"}, {"text", std::string(700, 'n')}}});
    // Comment text longer than 500 characters is cut to 500.
    EXPECT_EQ(field(longNote, "A1", "comment").get<std::string>().size(), 500u);
}

TEST(SheetRibbonFormatCells, OkWritesOnlyChangedFieldsWithTheirCompanions)
{
    // Both cells start as Number with two decimals; A2 is then switched to dollar Currency.
    CellStore cells = sheetOf({{"A1", "5"}, {"A2", "6"}});
    for (int r : {1, 2}) {
        cells.edit({r, 0})->numberFormat = QStringLiteral("Number");
        cells.edit({r, 0})->decimals = 2;
    }
    cells.edit({2, 0})->numberFormat = QStringLiteral("Currency");
    cells.edit({2, 0})->currency = QStringLiteral("$");
    // Only the font changed: the number formats stay as they were.
    const ordered_json font = run(docOf(cells), {{{"select", "A1:A2"}}, {{"command", "formatCells"}, {"font", "Arial"}}});
    EXPECT_EQ(field(font, "A2", "numberFormat"), "Currency");
    EXPECT_EQ(field(font, "A2", "currency"), "$");
    EXPECT_EQ(field(font, "A1", "fontFamily"), "Arial");
    EXPECT_EQ(field(font, "A2", "fontFamily"), "Arial");
    EXPECT_TRUE(logged(font, "formatCells"));
    // Decimals changed: number format and currency go along from the active cell (A2, the focus).
    const ordered_json dec = run(docOf(cells), {{{"select", "A1:A2"}}, {{"command", "formatCells"}, {"decimals", 3}}});
    EXPECT_EQ(field(dec, "A1", "numberFormat"), "Currency");
    EXPECT_EQ(field(dec, "A1", "currency"), "$");
    EXPECT_EQ(field(dec, "A1", "decimals"), 3);
    // Nothing changed: nothing logged.
    const ordered_json none = run(docOf(cells), {{{"command", "formatCells"}, {"category", "Number"}}});
    EXPECT_FALSE(logged(none, "formatCells"));
    // A bad indent is refused with the alert's text; Date and Locked convert to their stored forms.
    const ordered_json bad = run(docOf(cells), {{{"command", "formatCells"}, {"indent", "2.5"}, {"font", "Arial"}}});
    // The invalid indent rejects the whole dialog, so the valid font in the same step is not
    // applied either.
    EXPECT_TRUE(field(bad, "A1", "fontFamily").is_null());
    EXPECT_EQ(bad["message"], "Integer is not valid.");
    const ordered_json date = run(docOf(cells), {{{"command", "formatCells"}, {"category", "Date"}, {"longDate", true},
                                                 {"locked", false}, {"vertical", "Center"}, {"degrees", 30}}});
    // The dialog's values are converted into stored forms: Date with longDate becomes "LongDate"
    // and drops decimals. Vertical "Center" becomes "middle", and degrees becomes rotate.
    EXPECT_EQ(field(date, "A1", "numberFormat"), "LongDate");
    EXPECT_TRUE(field(date, "A1", "decimals").is_null());
    EXPECT_EQ(field(date, "A1", "locked"), false);
    EXPECT_EQ(field(date, "A1", "vAlign"), "middle");
    EXPECT_EQ(field(date, "A1", "rotate"), 30);
}

TEST(SheetRibbonFormatCells, BordersAndMergeFromTheDialog)
{
    const ordered_json out = run(docOf(sheetOf({{"A1", "x"}})),
                                 {{{"select", "B2:C3"}},
                                  {{"command", "formatCells"}, {"line", {{"style", "double"}}}, {"borderPreset", "outline"},
                                   {"borders", {{"insideV", {{"style", "thin"}, {"color", "FF0000"}}}}}, {"merge", false}}});
    // B2 and C3 are opposite corners of B2:C3. Each gets two double outline sides, plus the red
    // inside-vertical line on the side facing the other column.
    EXPECT_EQ(field(out, "B2", "border"), "t=r@FF0000l=");
    EXPECT_EQ(field(out, "C3", "border"), "r=b=l@FF0000");
    // merge true in the dialog merges the whole selection, just like the ribbon merge.
    const ordered_json merge = run(docOf(sheetOf({{"A1", "x"}})), {{{"select", "A1:B2"}}, {{"command", "formatCells"}, {"merge", true}}});
    EXPECT_EQ(merge["document"]["merges"], ordered_json::array({"A1:B2"}));
}

TEST(SheetRibbonFormatCells, WholeSheetBordersStayWithinTheCellLimit)
{
    // Select all on a small sheet: borders go on the used part only, so the sheet stays valid.
    for (const ordered_json& step : {ordered_json{{"command", "border"}, {"preset", "all"}},
                                     ordered_json{{"command", "formatCells"}, {"borderPreset", "outline"}}}) {
        // A1:Z500 spans 26 × 500 = 13,000 cells, more than the 10,000 limit checked below. The
        // borders must stay on the used part, A1:C4, so Z500 never gets a record.
        const ordered_json out = run(docOf(sheetOf({{"A1", "x"}, {"C4", "y"}})), {{{"select", "A1:Z500"}}, step});
        EXPECT_LE(out["document"]["cells"].size(), 10000u) << step.dump();
        EXPECT_FALSE(out["document"]["cells"].contains("Z500")) << step.dump();
    }
}

TEST(SheetRibbonStyles, CellStylesAndColoursUseTheThemeTints)
{
    const ordered_json accent = run(docOf(sheetOf({{"A1", "x"}})), {{{"command", "cellStyle"}, {"name", "20% - Accent1"}}});
    // 20% - Accent1 uses the same tint that computedTint returns for Blue, Accent 1 at index 1
    // below.
    EXPECT_EQ(field(accent, "A1", "fillColor"), "DEEBF7");
    EXPECT_TRUE(logged(accent, "cellStyle"));
    const ordered_json sixty = run(docOf(sheetOf({{"A1", "x"}})), {{{"command", "cellStyle"}, {"name", "60% - Accent6"}}});
    // A 60% accent style pairs its fill with a white font.
    EXPECT_EQ(field(sixty, "A1", "fontColor"), "FFFFFF");
    const ordered_json heading = run(docOf(sheetOf({{"A1", "x"}})), {{{"command", "cellStyle"}, {"name", "Heading 1"}}});
    EXPECT_EQ(field(heading, "A1", "fontSize"), 15);
    EXPECT_EQ(field(heading, "A1", "border"), "B");

    // The fill button repeats the last colour chosen from its menu (yellow at first).
    const ordered_json fill = run(docOf(sheetOf({{"A1", "x"}, {"A2", "y"}, {"A3", "z"}})),
                                  {{{"command", "fillColor"}},
                                   {{"select", "A2"}}, {{"command", "fillColor"}, {"color", "92d050"}},
                                   {{"select", "A3"}}, {{"command", "fillColor"}}});
    // With no colour ever chosen, the button uses yellow. The later menu pick "92d050" is stored
    // in upper case and then repeated by the plain button on A3.
    EXPECT_EQ(field(fill, "A1", "fillColor"), "FFFF00");
    EXPECT_EQ(field(fill, "A3", "fillColor"), "92D050");

    // The palette is indexed by row, then column, and each entry carries both a display name and a
    // hex value.
    EXPECT_EQ(themePalette()[3][6].name, "Orange, Accent 2, Lighter 40%");
    EXPECT_EQ(themePalette()[3][6].hex, "F4B183");
    EXPECT_EQ(themePalette()[5][1].name, "Black, Text 1, Lighter 5%");
    EXPECT_EQ(computedTint(QStringLiteral("Blue, Accent 1"), 1), "DEEBF7");
    // A negative tint darkens the colour: each FF channel times 0.5 gives 127.5, which rounds to
    // 128, or 80 in hex.
    EXPECT_EQ(tintColour(QStringLiteral("FFFFFF"), -0.5), "808080");
    EXPECT_EQ(computedTints().size(), 10u);
}

TEST(SheetRibbonEditing, AutoSumGuessesTheRangeAndClearsKeepTheirParts)
{
    const ordered_json up = run(docOf(sheetOf({{"B1", "Marks"}, {"B2", "4"}, {"B3", "5"}, {"B4", "6"}})),
                                {{{"select", "B6"}}, {{"command", "autoSum"}}, {{"key", "Enter"}}});
    EXPECT_EQ(field(up, "B6", "formula"), "=SUM(B2:B4)");
    EXPECT_EQ(field(up, "B6", "value"), 15);
    EXPECT_TRUE(logged(up, "autoSum"));
    const ordered_json left = run(docOf(sheetOf({{"A3", "2"}, {"B3", "3"}})),
                                  {{{"select", "C3"}}, {{"command", "autoSum"}, {"function", "MAX"}}});
    EXPECT_EQ(left["editing"], "=MAX(A3:B3)");
    const ordered_json none = run(docOf(sheetOf({{"A1", "x"}})), {{{"select", "D4"}}, {{"command", "autoSum"}}});
    // With nothing nearby to sum, the formula is left with empty brackets.
    EXPECT_EQ(none["editing"], "=SUM()");

    // fillUp copies B5's formula into B2:B4, shifting relative rows. B2, three rows up, gets
    // =A2*2.
    const ordered_json fillUp = run(docOf(sheetOf({{"B5", "=A5*2"}})), {{{"select", "B2:B5"}}, {{"command", "fillUp"}}});
    EXPECT_EQ(field(fillUp, "B2", "formula"), "=A2*2");
    EXPECT_TRUE(logged(fillUp, "fillUp"));
    // With only C1 selected, fillLeft takes its source from D1, the cell to the right.
    const ordered_json fillLeft = run(docOf(sheetOf({{"D1", "7"}})), {{{"select", "C1"}}, {{"command", "fillLeft"}}});
    EXPECT_EQ(field(fillLeft, "C1", "value"), 7);
    EXPECT_TRUE(logged(fillLeft, "fillLeft"));

    CellStore cells = sheetOf({{"A1", "5"}});
    cells.edit({1, 0})->bold = true;
    cells.edit({1, 0})->comment = QStringLiteral("note");
    const ordered_json formats = run(docOf(cells), {{{"command", "clearFormats"}}});
    // clearFormats resets bold to false but keeps the value and the comment.
    EXPECT_EQ(field(formats, "A1", "bold"), false);
    EXPECT_EQ(field(formats, "A1", "value"), 5);
    EXPECT_EQ(field(formats, "A1", "comment"), "note");
    const ordered_json all = run(docOf(sheetOf({{"A1", "5"}, {"B1", "6"}})),
                                 {{{"select", "A1:B1"}}, {{"command", "mergeCells"}}, {{"command", "clearAll"}}});
    EXPECT_TRUE(all["document"]["cells"].empty());
    EXPECT_TRUE(all["document"]["merges"].empty());
}

TEST(SheetRibbonFind, ReplaceConvertsAsTypedAndCountsReplacements)
{
    const ordered_json out = run(docOf(sheetOf({{"A1", "Banana"}, {"B2", "Kiwi"}})),
                                 {{{"command", "replaceAll"}, {"what", "a"}, {"with", "b"}}});
    // All three "a"s in Banana change, but the count reads 1, so replacements are counted per
    // cell. Kiwi has no match and is untouched.
    EXPECT_EQ(field(out, "A1", "value"), "Bbnbnb");
    EXPECT_EQ(field(out, "B2", "value"), "Kiwi");
    EXPECT_EQ(out["findResult"], "All done. We made 1 replacement.");
    EXPECT_TRUE(logged(out, "replace"));
    const ordered_json formula = run(docOf(sheetOf({{"A1", "4"}, {"B2", "=SUM(A1:A3)"}})),
                                     {{{"command", "replaceAll"}, {"what", "SUM"}, {"with", "MAX"}}});
    // Replacement also applies inside formula text, and the result is re-read as a formula.
    EXPECT_EQ(field(formula, "B2", "formula"), "=MAX(A1:A3)");
    const ordered_json bad = run(docOf(sheetOf({{"B2", "=SUM(A1:A3)"}})),
                                 {{{"command", "replaceAll"}, {"what", "SUM"}, {"with", "{}"}}});
    // Replacing SUM with "{}" would produce an unusable formula, so that cell keeps its old
    // formula.
    EXPECT_EQ(field(bad, "B2", "formula"), "=SUM(A1:A3)");
    const ordered_json next = run(docOf(sheetOf({{"A1", "pen"}, {"C3", "Pencil"}, {"B2", "ink"}})),
                                  {{{"select", "A1"}}, {{"command", "findNext"}, {"what", "PEN"}}});
    EXPECT_EQ(next["activeCell"], "C3");
    EXPECT_EQ(next["findResult"], "");
    const ordered_json entire = run(docOf(sheetOf({{"A1", "pen"}, {"C3", "Pencil"}})),
                                    {{{"select", "A1"}}, {{"command", "findNext"}, {"what", "pen"}, {"entireCell", true}}});
    EXPECT_EQ(entire["activeCell"], "A1");
    const ordered_json missing = run(docOf(sheetOf({{"A1", "pen"}})), {{{"command", "findNext"}, {"what", "ink"}}});
    EXPECT_EQ(missing["findResult"], "We couldn't find what you were looking for.");
}

TEST(SheetAutoFill, SeriesContinueAndPatternsRepeat)
{
    struct Case {
        std::vector<const char*> source;
        int count;
        std::vector<ordered_json> expected;
    };
    // Single day or month names continue, keeping their case, and Sunday wraps to Monday. A single
    // number is copied, while two numbers continue their step, e.g. 10, 8 goes down past zero.
    // Text ending in a number counts on.
    const std::vector<Case> cases = {
        {{"Monday"}, 3, {"Tuesday", "Wednesday", "Thursday"}},
        {{"JAN"}, 2, {"FEB", "MAR"}},
        {{"Sunday"}, 1, {"Monday"}},
        {{"1"}, 2, {1, 1}},
        {{"1", "3"}, 2, {5, 7}},
        {{"Item 9"}, 2, {"Item 10", "Item 11"}},
        {{"10", "8"}, 6, {6, 4, 2, 0, -2, -4}},
        {{"Item 2", "Item 1"}, 3, {"Item 0", "Item 1", "Item 2"}},
        {{"007"}, 2, {7, 7}},   // typed 007 is the number 7, and one number is copied
    };
    for (const Case& c : cases) {
        CellStore cells;
        // Naming the empty list gives sheetOf an explicit element type, which a bare {} would not.
        std::initializer_list<std::pair<const char*, const char*>> none{};
        cells = sheetOf(none);
        // Cell positions are {row, column} with rows from 1 and columns from 0, so {1, 0} is A1.
        int row = 1;
        for (const char* typed : c.source) {
            CellRecord r;
            // Source values are converted the way typed text is, so "007" becomes the number 7.
            applyTypedText(r, QString::fromUtf8(typed));
            cells.set({row++, 0}, r);
        }
        const QString range = QStringLiteral("A1:A%1").arg(c.source.size());
        const ordered_json out = run(docOf(cells), {{{"select", range.toStdString()}},
                                                    {{"command", "autoFill"}, {"direction", "down"}, {"count", c.count}}});
        for (size_t i = 0; i < c.expected.size(); ++i) {
            // Filled cells start right after the source, at row source.size() + 1.
            const std::string at = "A" + std::to_string(c.source.size() + 1 + i);
            EXPECT_EQ(field(out, at.c_str(), "value"), c.expected[i]) << c.source.front() << " at " << at;
        }
        EXPECT_TRUE(logged(out, "autoFill"));
    }
    // Formulas shift by their distance; upward fills count from the last pattern cell.
    const ordered_json formula = run(docOf(sheetOf({{"B2", "2"}, {"C2", "3"}, {"D2", "=B2*C2"}})),
                                     {{{"select", "D2"}}, {{"command", "autoFill"}, {"direction", "down"}, {"count", 3}}});
    // Filling D2 down three rows shifts each relative row by its distance, so D5 reads B5*C5. The
    // selection grows to cover the filled cells.
    EXPECT_EQ(field(formula, "D5", "formula"), "=B5*C5");
    EXPECT_EQ(formula["selection"], "D2:D5");
    const ordered_json up = run(docOf(sheetOf({{"A5", "5"}, {"A6", "6"}})),
                                {{{"select", "A5:A6"}}, {{"command", "autoFill"}, {"direction", "up"}, {"count", 2}}});
    // Filling upward continues the 5, 6 step backwards: A4 gets 4 and A3 gets 3.
    EXPECT_EQ(field(up, "A4", "value"), 4);
    EXPECT_EQ(field(up, "A3", "value"), 3);
    // Double-click on the handle fills down as far as the neighbouring column's data reaches.
    CellStore data = sheetOf({{"D2", "=C2*2"}});
    // C2:C201 hold the numbers 2 to 201. This column is the neighbour the double-click fill
    // measures against.
    for (int r = 2; r <= 201; ++r)
        data.set({r, 2}, [&] { CellRecord x; x.value = double(r); return x; }());
    const ordered_json reach = run(docOf(data), {{{"select", "D2"}}, {{"command", "autoFillDouble"}}});
    EXPECT_EQ(field(reach, "D201", "formula"), "=C201*2");
    // Filling stops at row 201, where column C's data ends.
    EXPECT_TRUE(field(reach, "D202", "formula").is_null());
    // The tip shows the value the last filled cell would get: Mon, then Tue, Wed, Thu.
    EXPECT_EQ(autoFillTip(sheetOf({{"A1", "Mon"}}), CellRect::single({1, 0}), FillDirection::Down, 3), "Thu");
}

TEST(SheetRibbonScripts, UnknownCommandsAndBadArgumentsAreScriptErrors)
{
    // Each step must be a script error: an unknown command, an unknown border preset, and rotate
    // with 30 degrees (unlike formatCells' degrees). Superscript and subscript requested together
    // is also an error.
    for (const ordered_json& step : {ordered_json{{"command", "noSuchThing"}}, ordered_json{{"command", "border"}, {"preset", "zig"}},
                                     ordered_json{{"command", "rotate"}, {"angle", 30}},
                                     ordered_json{{"command", "formatCells"}, {"superscript", true}, {"subscript", true}}}) {
        const EditScriptResult r = runEditScript(docOf(sheetOf({{"A1", "x"}})), 10, 5, {{"steps", {step}}});
        EXPECT_TRUE(r.error) << step.dump();
    }
    // Every registered command name must be non-empty.
    for (const QString& name : SheetRibbon::commandNames())
        EXPECT_FALSE(name.isEmpty());
}

} // namespace
} // namespace lekhora::sheet
