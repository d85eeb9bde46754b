// Page layout (paper sizes known by width and height, orientation, margins, gutter, watermark, page
// numbers) and tables (grid of merged cells, rows and columns, merge and split, sort, formulas and
// conversions), as pure functions and through the editor's dispatcher.

#include "efficiency/word/documentvalidation.h"
#include "efficiency/word/editormodel.h"
#include "efficiency/word/pagesetup.h"
#include "efficiency/word/pictures.h"
#include "efficiency/word/tableops.h"

#include <gtest/gtest.h>

using namespace lekhora::word;
using lekhora::efficiency::Json;
using lekhora::efficiency::jsonString;

namespace {

// Fills formats with one null per cell, keeping them the same shape as rows, since the table
// operations read both side by side.
TableData table(std::vector<std::vector<QString>> rows)
{
    TableData t;
    t.rows = std::move(rows);
    for (const auto& r : t.rows)
        t.formats.push_back(std::vector<Json>(r.size(), Json(nullptr)));
    return t;
}

// Collects column c from every row, so every row must have at least c + 1 cells.
QStringList column(const TableData& t, int c)
{
    QStringList out;
    for (const auto& r : t.rows)
        out += r[size_t(c)];
    return out;
}

// Reports the validator's message through EXPECT rather than stopping the test, and returns the
// result so callers can also assert on it.
bool validates(const EditorModel& m)
{
    const ValidationResult v = validateStructuredDocument(m.snapshot());
    EXPECT_TRUE(v.ok) << v.message.toStdString();
    return v.ok;
}

} // namespace

TEST(PageSetup, PaperIsKnownByWidthAndHeightThroughSizeAndOrientation)
{
    PageLayout p;
    // Legal portrait is 816px wide with an aspect ratio in centimetres (21.59 / 35.56).
    applyPaperSize(p, *findPaper("legal"));
    EXPECT_EQ(*p.maxWidth, "816px");
    EXPECT_EQ(*p.aspectRatio, "21.59 / 35.56");
    // The paper is named from both width and height, so a Legal page is not taken for Letter
    // although it is as wide.
    EXPECT_EQ(pageShape(p).paper, "legal");   // not Letter, though as wide

    // Landscape swaps the dimensions: 816px becomes 1344px and the ratio flips.
    applyOrientation(p, true);   // Legal landscape keeps Legal's dimensions
    EXPECT_EQ(*p.maxWidth, "1344px");
    EXPECT_EQ(*p.aspectRatio, "35.56 / 21.59");
    EXPECT_EQ(pageShape(p).paper, "legal");
    EXPECT_TRUE(pageShape(p).landscape);
    applyOrientation(p, true);   // already landscape: nothing changes
    EXPECT_EQ(*p.maxWidth, "1344px");
    applyOrientation(p, false);
    EXPECT_EQ(*p.maxWidth, "816px");
    EXPECT_EQ(*p.aspectRatio, "21.59 / 35.56");

    // A layout with no size behaves as A4; landscape gives 1123px with ratio "1.414 / 1".
    PageLayout a4;   // no size set: A4
    applyOrientation(a4, true);
    EXPECT_EQ(*a4.maxWidth, "1123px");
    EXPECT_EQ(*a4.aspectRatio, "1.414 / 1");
    EXPECT_EQ(pageShape(a4).paper, "a4");   // as wide as A3 portrait, but not A3
    EXPECT_TRUE(pageShape(a4).landscape);
    // A new size applied while landscape keeps landscape, so Legal arrives at 1344px wide.
    applyPaperSize(a4, *findPaper("legal"));   // a new size keeps landscape
    EXPECT_EQ(*a4.maxWidth, "1344px");

    PageLayout e;
    applyPaperSize(e, *findPaper("executive"));
    applyOrientation(e, true);
    EXPECT_EQ(*e.aspectRatio, "26.67 / 18.41");
    EXPECT_EQ(*e.maxWidth, "1008px");

    PageLayout c;
    // A custom size matches no named paper, so the name is empty and the ratio is the raw "20 /
    // 25".
    applyCustomPaperSize(c, 20, 25, false);
    EXPECT_EQ(pageShape(c).paper, "");
    EXPECT_EQ(*c.aspectRatio, "20 / 25");
}

TEST(PageSetup, MarginsPresetsCustomAndGutterStayWithinTheFormat)
{
    PageLayout p;
    applyMargins(p, findMarginPreset("moderate")->margins);
    // Padding runs top, right, bottom, left in millimetres, and matchingMarginPreset reads the
    // preset back from those values.
    EXPECT_EQ(*p.padding, "25.4mm 19.1mm 25.4mm 19.1mm");
    EXPECT_EQ(matchingMarginPreset(pageMargins(p))->id, "moderate");

    // 2.032 cm is written as 20.32mm, and no preset has these values, so the match is null.
    applyMargins(p, {2, 2.032, 2, 2});
    EXPECT_EQ(*p.padding, "20mm 20.32mm 20mm 20mm");
    EXPECT_EQ(matchingMarginPreset(pageMargins(p)), nullptr);

    applyMargins(p, {2, 2, 2, 2}, 1.27, "left");
    EXPECT_EQ(*p.gutter, "12.7mm");
    EXPECT_EQ(*p.gutterPosition, "left");
    // With mirror margins the gutter goes on the left, whatever position is asked for.
    applyMargins(p, {2, 2, 2, 2}, 1.27, "top", true);   // mirror margins put the gutter on the left
    EXPECT_EQ(*p.gutterPosition, "left");

    // Huge values are limited to what the page layout can hold, and the result validates.
    applyMargins(p, {50, 50, 50, 50}, 25, "top");
    // Margins of 50 cm and a 25 cm gutter are each cut to 99.9mm.
    EXPECT_EQ(*p.padding, "99.9mm 99.9mm 99.9mm 99.9mm");
    EXPECT_EQ(*p.gutter, "99.9mm");
    EXPECT_TRUE(validatePageLayout(pageLayoutToJson(p)).ok);
    // A zero gutter clears both the gutter and its position rather than storing 0mm.
    applyMargins(p, {2, 2, 2, 2}, 0);
    EXPECT_FALSE(p.gutter.has_value());
    EXPECT_FALSE(p.gutterPosition.has_value());

    // A bare number reads as inches, so 1 gives 2.54 cm. 72pt and 6pc are also one inch each, and
    // 15mm gives 1.5.
    for (const auto& [typed, cm] : std::vector<std::pair<QString, double>>{
             {"1", 2.54}, {"1\"", 2.54}, {"2 cm", 2}, {"15mm", 1.5}, {"72pt", 2.54}, {"6pc", 2.54}})
        EXPECT_NEAR(*parseLengthCm(typed), cm, 1e-9) << typed.toStdString();
    EXPECT_FALSE(parseLengthCm("two").has_value());
}

TEST(PageSetup, WatermarkPageColourAndPageNumberFormats)
{
    PageLayout p;
    // The trailing number of the preset picks the layout: 1 gives diagonal and 2 horizontal.
    // Colour, semitransparency, font and size get defaults, and an empty return means no error.
    EXPECT_EQ(applyLayoutAction(p, "watermark:SAMPLE 1"), "");
    EXPECT_EQ(*p.watermark, "SAMPLE");
    EXPECT_EQ(*p.watermarkLayout, "diagonal");
    EXPECT_EQ(*p.watermarkColor, "C0C0C0");
    EXPECT_EQ(*p.watermarkSemitransparent, "true");
    EXPECT_EQ(*p.watermarkFont, "Calibri");
    EXPECT_EQ(*p.watermarkSize, "auto");
    EXPECT_EQ(applyLayoutAction(p, "watermark:DRAFT 2"), "");
    EXPECT_EQ(*p.watermarkLayout, "horizontal");
    WatermarkSettings blank;
    blank.text = "   ";
    // Text that is only spaces removes the watermark and all of its settings.
    applyWatermark(p, blank);
    EXPECT_FALSE(p.watermark || p.watermarkFont || p.watermarkLayout);

    // Hex colours are stored uppercase; a colour name is refused.
    EXPECT_TRUE(applyPageColor(p, "92d050"));
    EXPECT_EQ(*p.backgroundColor, "92D050");
    EXPECT_FALSE(applyPageColor(p, "green"));
    EXPECT_EQ(applyLayoutAction(p, "columns:7"), "Choose from 1 to 6 columns.");

    // Letter formats go past z by repeating: 27 is "AA" and 28 is "ab". Roman numerals follow
    // case: 1994 is MCMXCIV.
    const std::vector<std::tuple<int, QString, QString>> cases{
        {3, "1", "3"},     {3, "dash", "- 3 -"}, {1, "a", "a"},          {27, "A", "AA"},
        {28, "a", "ab"},   {4, "i", "iv"},       {1994, "I", "MCMXCIV"}, {9, "I", "IX"}};
    for (const auto& [n, format, shown] : cases)
        EXPECT_EQ(formatPageNumber(n, format), shown) << n << ' ' << format.toStdString();
}

TEST(TableOps, RowsColumnsMergeAndSplitKeepTheGridWhole)
{
    TableData t = emptyTable(5, 3);
    ASSERT_EQ(t.rowCount(), 5);
    ASSERT_EQ(t.columnCount(), 3);

    // A 2 × 2 merge: the top-left cell spans, three cells are covered.
    t.rows[0][0] = "a";
    t.rows[1][1] = "d";
    // The merged texts join with a space. The top-left cell takes the rowspan and colspan, and
    // every covered cell is marked merged.
    EXPECT_TRUE(mergeCells(t, 0, 0, 1, 1).changed);
    EXPECT_EQ(t.rows[0][0], "a d");
    EXPECT_EQ(t.formats[0][0], Json({{"rowspan", 2}, {"colspan", 2}}));
    EXPECT_EQ(t.formats[0][1], Json({{"merged", true}}));
    EXPECT_EQ(t.formats[1][0], Json({{"merged", true}}));
    EXPECT_EQ(t.formats[1][1], Json({{"merged", true}}));

    // A rectangle cutting through the merged cell is refused and changes nothing.
    const TableData before = t;
    EXPECT_EQ(mergeCells(t, 1, 1, 1, 2).message, "The selected cells must form a rectangle.");
    EXPECT_EQ(mergeCells(t, 2, 2, 2, 2).message, "Select two or more cells to merge.");
    EXPECT_EQ(t.rows, before.rows);

    // A row inserted through the merged cell widens its span; deleting it narrows it again.
    EXPECT_TRUE(insertRows(t, 0, true).changed);
    EXPECT_EQ(t.rowCount(), 6);
    EXPECT_EQ(t.formats[0][0]["rowspan"], 3);
    EXPECT_TRUE(deleteRows(t, 1, 1).changed);
    EXPECT_EQ(t.formats[0][0]["rowspan"], 2);
    // Deleting the merged cell's first row moves it down and keeps its text.
    EXPECT_TRUE(deleteRows(t, 0, 0).changed);
    EXPECT_EQ(t.rows[0][0], "a d");
    EXPECT_EQ(t.formats[0][0], Json({{"colspan", 2}}));

    // Columns work the same way.
    EXPECT_TRUE(insertColumns(t, 0, true).changed);
    EXPECT_EQ(t.columnCount(), 4);
    EXPECT_EQ(t.formats[0][0]["colspan"], 3);

    // Splitting a 1 × 1 cell into 3 columns widens its column for the other rows.
    TableData s = emptyTable(2, 2);
    s.rows[1][1] = "x";
    // The 1 × 1 cell at row 1, column 1 becomes three columns, so the table grows from 2 to 4
    // columns. Row 0's cell in that column spans 3 instead. The grid then holds 2 cells in row 0
    // and 4 in row 1.
    EXPECT_TRUE(splitCell(s, 1, 1, 3, 1).changed);
    EXPECT_EQ(s.columnCount(), 4);
    EXPECT_EQ(s.rows[1][1], "x");
    EXPECT_EQ(s.formats[0][1]["colspan"], 3);
    EXPECT_EQ(tableGrid(s).cells.size(), size_t(2 + 4));

    // The limits: nothing changes beyond 50 rows or 20 columns.
    TableData full = emptyTable(50, 20);
    EXPECT_EQ(insertRows(full, 49, true).message, "A table can have at most 50 rows and 20 columns.");
    EXPECT_EQ(insertColumns(full, 0, false).message, "A table can have at most 50 rows and 20 columns.");
    EXPECT_EQ(full.rowCount(), 50);
    // A split past 20 columns gets its own column-only message.
    EXPECT_EQ(splitCell(full, 0, 0, 2, 1).message, "A table can have at most 20 columns.");
}

TEST(TableOps, SortReadsNumbersDatesAndTextAndRefusesVerticalMerges)
{
    TableData t = table({{"Amount"}, {"9"}, {"abc"}, {"1"}, {"3"}});
    SortOptions o;
    o.headerRow = true;
    o.keys = {{0, SortType::Number, false}};
    // In a number sort, cells that do not read as numbers ("abc") come first, and the header row
    // stays in place.
    EXPECT_TRUE(sortTable(t, o).changed);
    EXPECT_EQ(column(t, 0), QStringList({"Amount", "abc", "1", "3", "9"}));

    // Amounts with a currency mark and digit grouping read as the amount.
    TableData money = table({{"Rs. 1,200", "a"}, {"Rs. 300", "b"}, {"₹ 45.50", "c"}, {"-2", "d"}});
    o.headerRow = false;
    // The third key field set to true sorts descending: 1200, 300, 45.50, -2 keeps rows a, b, c,
    // d.
    o.keys = {{0, SortType::Number, true}};
    sortTable(money, o);
    EXPECT_EQ(column(money, 1), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(*sortNumber("Rs. 1,200"), 1200);
    // Both the comma groups and the trailing word are ignored, giving 1234567.5.
    EXPECT_EQ(*sortNumber("12,34,567.5 lakh"), 1234567.5);

    // Dates; equal keys keep their order; a second key breaks ties.
    TableData dates = table({{"15/08/1947", "x"}, {"26/01/1950", "y"}, {"2 October 1869", "z"}, {"someday", "w"}});
    o.keys = {{0, SortType::Date, false}};
    sortTable(dates, o);
    // The undated "someday" sorts first, then 1869, 1947 and 1950.
    EXPECT_EQ(column(dates, 1), QStringList({"w", "z", "x", "y"}));

    TableData names = table({{"b", "2"}, {"a", "2"}, {"B", "1"}, {"a", "1"}});
    o.keys = {{0, SortType::Text, false}, {1, SortType::Number, false}};
    sortTable(names, o);
    // Text compares ignoring case, so the second key puts B (1) before b (2), and "a" 1 before "a"
    // 2.
    EXPECT_EQ(column(names, 0), QStringList({"a", "a", "B", "b"}));
    EXPECT_EQ(column(names, 1), QStringList({"1", "2", "1", "2"}));

    // Column only: the other columns stay.
    TableData only = table({{"3", "p"}, {"1", "q"}, {"2", "r"}});
    o.keys = {{0, SortType::Number, false}};
    // columnOnly reorders the key column alone, so p, q and r stay in their rows.
    o.columnOnly = true;
    sortTable(only, o);
    EXPECT_EQ(column(only, 0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(column(only, 1), QStringList({"p", "q", "r"}));

    TableData merged = emptyTable(3, 2);
    mergeCells(merged, 0, 0, 1, 0);
    o.columnOnly = false;
    EXPECT_EQ(sortTable(merged, o).message, "Rows with vertically merged cells cannot be sorted.");
}

TEST(TableOps, FormulasTakeTheNumericRunBesideTheCell)
{
    const std::vector<std::tuple<std::vector<std::vector<QString>>, int, int, QString, QString, QString>> cases{
        // rows, cell, formula, format, result
        {{{"1,000"}, {"2.5"}, {"x"}, {""}}, 3, 0, "=SUM(ABOVE)", "", "1002.5"},
        {{{"1,000"}, {"2.5"}, {"x"}, {""}}, 3, 0, "=sum( above )", "0", "1003"},
        {{{"Sales 2023"}, {"100"}, {"250"}, {""}}, 3, 0, "=SUM(ABOVE)", "", "350"},
        {{{"Total", "10", "", "Rs. 20", ""}}, 0, 4, "=SUM(LEFT)", "", "20"},   // a blank cell ends the run
        {{{"Total", "10", "Rs. 20", ""}}, 0, 3, "=SUM(LEFT)", "", "30"},
        {{{"", "4", "6", "x"}}, 0, 0, "=AVERAGE(RIGHT)", "0.00", "5.00"},
        {{{"a"}, {""}}, 1, 0, "=AVERAGE(ABOVE)", "", "0"},
        {{{"a"}, {""}}, 1, 0, "=PRODUCT(ABOVE)", "", "1"},
        {{{"3"}, {"7"}, {""}}, 2, 0, "=MAX(ABOVE)", "", "7"},
        {{{"3"}, {"7"}, {""}}, 2, 0, "=COUNT(ABOVE)", "", "2"},
        {{{"1234567"}, {""}}, 1, 0, "=SUM(ABOVE)", "#,##0.00", "1,234,567.00"},
        {{{"-1234.5"}, {""}}, 1, 0, "=SUM(ABOVE)", "$#,##0.00;($#,##0.00)", "($1,234.50)"},
        {{{"12"}, {""}}, 1, 0, "=SUM(ABOVE)", "0%", "12%"},
    };
    for (const auto& [rows, r, c, formula, format, result] : cases) {
        TableData t = table(rows);
        const TableOpResult out = applyFormula(t, r, c, formula, format);
        EXPECT_EQ(t.rows[size_t(r)][size_t(c)], result) << formula.toStdString();
        // The message ends with " = " and the shown result, which is what the dispatcher passes
        // back.
        EXPECT_TRUE(out.message.endsWith(" = " + result)) << out.message.toStdString();
    }
    // Cell references such as A1:A2 are refused with the usage message.
    TableData t = table({{"1"}, {""}});
    EXPECT_EQ(applyFormula(t, 1, 0, "=SUM(A1:A2)").message,
              "Use a formula like =SUM(ABOVE), =AVERAGE(LEFT), =MAX(BELOW) or =COUNT(RIGHT).");
    // The suggestion is ABOVE when numbers lie above the cell, and LEFT for a cell that has only a
    // cell to its left.
    EXPECT_EQ(suggestedFormula(t, 1, 0), "=SUM(ABOVE)");
    EXPECT_EQ(suggestedFormula(table({{"a", ""}}), 0, 1), "=SUM(LEFT)");
}

TEST(TableOps, TextToTableAndBackSayWhatDoesNotFit)
{
    const TextTable small = textToTable({"a,b,c", "d,e"}, ",", longestFieldCount({"a,b,c", "d,e"}, ","));
    // Short lines are padded with empty cells up to the longest field count, here 3.
    EXPECT_EQ(small.table.rows, (std::vector<std::vector<QString>>{{"a", "b", "c"}, {"d", "e", ""}}));
    EXPECT_TRUE(small.message.isEmpty());

    QStringList many;
    for (int i = 0; i < 60; ++i)
        many += QString::number(i) + QString("\tx").repeated(i == 0 ? 22 : 1);
    const TextTable big = textToTable(many, "\t", 2);
    EXPECT_EQ(big.table.rowCount(), 50);
    EXPECT_EQ(big.table.columnCount(), 20);
    EXPECT_EQ(big.message, "A table can have at most 50 rows and 20 columns: 10 rows and 3 fields were left out.");

    // With an empty separator each line is one cell, filled into rows of the given width, 2.
    const TextTable cells = textToTable({"a", "b", "c"}, "", 2);   // Paragraphs: rows of two
    EXPECT_EQ(cells.table.rows, (std::vector<std::vector<QString>>{{"a", "b"}, {"c", ""}}));

    TableData t = table({{"Name ", " Marks"}, {"Asha\n  Rao", "91"}});
    // Cells are trimmed, and a newline with its spaces becomes one space; a newline separator
    // gives one line per cell.
    EXPECT_EQ(tableToText(t, "\t"), QStringList({"Name\tMarks", "Asha Rao\t91"}));
    EXPECT_EQ(tableToText(t, "\n"), QStringList({"Name", "Marks", "Asha Rao", "91"}));
    mergeCells(t, 0, 0, 0, 1);
    // The merged header row yields one field, its text joined by a space.
    EXPECT_EQ(tableToText(t, ","), QStringList({"Name Marks", "Asha Rao,91"}));
}

TEST(EditorTables, InsertTypeTabMergeStyleThroughTheDispatcherAndUndo)
{
    // Both callbacks return 0, so whatever time the model reads is always 0.
    EditorModel m([] { return qint64(0); }, [] { return qint64(0); });
    ASSERT_TRUE(m.dispatch("insertTable", {{"columns", 3}, {"rows", 5}}).handled);
    const Block& t = m.content().block(0);
    ASSERT_EQ(t.type, "table");
    EXPECT_EQ(t.attrs["rows"], Json(std::vector<Json>(5, Json({"", "", ""}))));
    EXPECT_TRUE(m.selection().range.focus.inCell());

    m.dispatch("type", {{"text", "Name"}});
    // From cell (0, 0), 14 steps through a 3-column grid reach index 14: row 4, column 2.
    for (int i = 0; i < 14; ++i)
        m.dispatch("nextCell");
    EXPECT_EQ(m.selection().range.focus.row, 4);
    EXPECT_EQ(m.selection().range.focus.column, 2);
    m.dispatch("nextCell");   // past the last cell: a new row
    EXPECT_EQ(m.content().block(0).attrs["rows"].size(), size_t(6));
    EXPECT_EQ(m.selection().range.focus.row, 5);

    CellSelection cells;
    cells.block = 0;
    cells.cells = {{0, 0}, {0, 1}};
    m.setCellSelection(cells);
    ASSERT_TRUE(m.dispatch("tableMergeCells").handled);
    EXPECT_EQ(m.content().block(0).attrs["cellFormats"][0][0]["colspan"], 2);
    ASSERT_TRUE(m.dispatch("tableStyle", {{"style", "grid-4-accent-1"}}).handled);
    EXPECT_EQ(m.content().block(0).attrs["tableStyle"], "grid-4-accent-1");
    EXPECT_EQ(m.content().block(0).attrs["headerRow"], true);
    // Only insertTable is recorded in operations; the merge and style commands are not listed
    // there.
    EXPECT_EQ(m.content().operations, QStringList({"insertTable"}));
    EXPECT_TRUE(validates(m));

    // Undo steps back in reverse order: first the style, then the merge.
    m.dispatch("undo");
    EXPECT_FALSE(m.content().block(0).attrs.contains("tableStyle"));
    m.dispatch("undo");
    EXPECT_TRUE(m.content().block(0).attrs["cellFormats"][0][0].is_null());

    // Outside a table the table tools say where to go.
    m.setCaret(TextPosition{1, 0});
    EXPECT_EQ(m.dispatch("tableInsertRowBelow").message, "Place the cursor inside a table first.");

    // Insert Below on a 50-row table changes nothing.
    EditorModel full;
    // The default-constructed model is used here; a 50-row table is already at the row limit.
    full.dispatch("insertTable", {{"columns", 2}, {"rows", 50}});
    const Json rows = full.content().block(0).attrs["rows"];
    EXPECT_EQ(full.dispatch("tableInsertRowBelow").message, "A table can have at most 50 rows and 20 columns.");
    EXPECT_EQ(full.content().block(0).attrs["rows"], rows);
}

TEST(EditorTables, SortFormulaAndConversionsThroughTheDispatcherWriteValidDocuments)
{
    EditorModel m([] { return qint64(0); }, [] { return qint64(0); });
    m.dispatch("type", {{"text", "Item,Amount\nPens,Rs. 1,200\nInk,300"}});
    m.setRange(TextRange(TextPosition{0, 0}, TextPosition{2, 3}));
    // Commas inside amounts split too (the candidate picks Tabs for such text).
    ASSERT_TRUE(m.dispatch("textToTable", {{"separator", ","}}).handled);
    // The comma inside "Rs. 1,200" also splits, giving the three fields "Pens", "Rs. 1" and "200".
    Json rows = m.content().block(0).attrs["rows"];
    EXPECT_EQ(rows[1], Json({"Pens", "Rs. 1", "200"}));
    m.dispatch("undo");
    m.setRange(TextRange(TextPosition{0, 0}, TextPosition{2, 3}));
    ASSERT_TRUE(m.dispatch("textToTable", {{"separator", ";"}}).handled);   // no separator: one column
    m.dispatch("undo");

    EditorModel t([] { return qint64(0); }, [] { return qint64(0); });
    t.dispatch("insertTable", {{"columns", 2}, {"rows", 4}});
    const QStringList texts{"Item", "Amount", "Pens", "Rs. 1,200", "Ink", "300", "Total", ""};
    // nextCell moves before each text but the first, so the loop fills the 2 × 4 grid row by row
    // and leaves the caret in the last, empty cell.
    for (int i = 0; i < texts.size(); ++i) {
        if (i > 0)
            t.dispatch("nextCell");
        if (!texts[i].isEmpty())
            t.dispatch("type", {{"text", texts[i].toStdString()}});
    }
    // The header "Amount" is not a number, so only 1200 and 300 add up, and "#,##0" writes 1500 as
    // "1,500".
    EXPECT_EQ(t.dispatch("tableFormula", {{"formula", "=SUM(ABOVE)"}, {"format", "#,##0"}}).message, "=SUM(ABOVE) = 1,500");
    t.setCaret(TextPosition{0, 0, 1, 1});
    // Sorting column 1 as numbers below the header orders 300 (Ink), 1,200 (Pens) and 1,500
    // (Total).
    ASSERT_TRUE(t.dispatch("tableSort", {{"headerRow", true}, {"keys", {{{"column", 1}, {"type", "number"}}}}}).handled);
    rows = t.content().block(0).attrs["rows"];
    EXPECT_EQ(rows[1][0], "Ink");
    EXPECT_EQ(rows[2][0], "Pens");
    EXPECT_EQ(rows[3][0], "Total");
    EXPECT_TRUE(validates(t));
    ASSERT_TRUE(t.dispatch("tableToText", {{"separator", "\t"}}).handled);
    // After conversion, block 0 is a paragraph holding the header row joined by a tab.
    EXPECT_EQ(blockText(t.content().block(0)), "Item\tAmount");
    EXPECT_TRUE(validates(t));
    EXPECT_EQ(t.content().operations, QStringList({"insertTable"}));
}

TEST(EditorInsert, PageLayoutLinksPicturesAndPageNumbersAreUndoableAndValid)
{
    EditorModel m([] { return qint64(0); }, [] { return qint64(0); });
    m.dispatch("type", {{"text", "Report"}});
    ASSERT_TRUE(m.dispatch("pageSize", {{"paper", "legal"}}).handled);
    ASSERT_TRUE(m.dispatch("orientation", {{"value", "landscape"}}).handled);
    EXPECT_EQ(*m.content().pageLayout.aspectRatio, "35.56 / 21.59");
    // Margins and gutter are given in centimetres, so 1.27 becomes 12.7mm.
    ASSERT_TRUE(m.dispatch("margins", {{"top", 2}, {"right", 2.032}, {"bottom", 2}, {"left", 2}, {"gutter", 1.27}}).handled);
    EXPECT_EQ(*m.content().pageLayout.gutter, "12.7mm");
    EXPECT_EQ(m.dispatch("margins", {{"gutter", 12}}).message, "The gutter can be from 0 cm to 9.99 cm.");
    ASSERT_TRUE(m.dispatch("watermark", {{"preset", "CONFIDENTIAL 1"}}).handled);
    ASSERT_TRUE(m.dispatch("pageColor", {{"color", "92D050"}}).handled);

    // Bottom of Page, Plain Number 3.
    ASSERT_TRUE(m.dispatch("pageNumber", {{"position", "bottom"}, {"design", "Plain Number 3"}}).handled);
    // Page numbers go into a footer block at the end of the document, and editing moves into that
    // footer.
    const Block& footer = m.content().block(m.content().blockCount() - 1);
    ASSERT_EQ(footer.type, "footer");
    EXPECT_EQ(*footer.runs.front().field, "page-number|bottom|right");
    EXPECT_EQ(footer.runs.front().text, "1");
    EXPECT_EQ(m.headerFooterEditing(), "footer");
    // Roman format with start 4 turns the shown number into "IV".
    ASSERT_TRUE(m.dispatch("pageNumberFormat", {{"format", "I"}, {"start", 4}}).handled);
    EXPECT_EQ(m.content().block(m.content().blockCount() - 1).runs.front().text, "IV");
    m.dispatch("closeHeaderFooter");
    EXPECT_EQ(m.dispatch("removePageNumbers").message, "Removed 1 page number.");
    EXPECT_EQ(m.dispatch("removePageNumbers").message, "This document has no page numbers.");

    // Links: internal links point at bookmarks as validation wants them; other schemes refused.
    m.setCaret(TextPosition{0, 6});
    // A link scheme outside the allowed ones, and an internal name containing a space, are both
    // refused.
    EXPECT_EQ(m.dispatch("hyperlink", {{"url", "javascript:alert(1)"}}).message, "That link protocol is not allowed.");
    EXPECT_FALSE(m.dispatch("hyperlink", {{"url", "#two words"}}).handled);
    ASSERT_TRUE(m.dispatch("hyperlink", {{"url", "#Intro"}}).handled);
    ASSERT_TRUE(m.dispatch("bookmark", {{"name", "Intro part!"}}).handled);
    ASSERT_TRUE(m.dispatch("crossReference", {{"name", "Intro"}}).handled);
    bool linked = false, marked = false;
    for (const lekhora::word::Run& r : m.content().block(0).runs) {
        linked = linked || r.href == QString("#bookmark-Intro");
        // An internal link is stored as "#bookmark-" plus the name; the bookmark name loses its
        // space and punctuation.
        marked = marked || r.bookmark == QString("Intropart");
    }
    EXPECT_TRUE(linked);
    EXPECT_TRUE(marked);
    // A URL over 2,100 characters long is refused.
    EXPECT_FALSE(m.dispatch("hyperlink", {{"url", "https://example.org/" + std::string(2100, 'a')}}).handled);

    // Pictures: the type comes from the bytes; the document totals are kept at insertion.
    QByteArray png = QByteArray::fromHex("89504e470d0a1a0a") + QByteArray(60000, 'x');
    // The media type is read from the bytes themselves.
    EXPECT_EQ(pictureMediaType(png), "image/png");
    EXPECT_EQ(pictureProblem(QByteArray("GIF87a") + QByteArray(600000, 'x')),
              "Use a PNG, JPEG, WebP, or GIF image no larger than 512 KB.");
    EXPECT_EQ(pictureProblem(QByteArray("<svg>...</svg>")), "Use a PNG, JPEG, WebP, or GIF image no larger than 512 KB.");
    const Json picture{{"src", pictureDataAddress(png).toStdString()}, {"width", 100}, {"height", 80}};
    // A data address that names GIF for these bytes is refused.
    EXPECT_FALSE(m.dispatch("insertPicture", {{"src", "data:image/gif;base64," + png.toBase64().toStdString()}}).handled);
    int inserted = 0;
    for (int i = 0; i < 25; ++i)
        inserted += m.dispatch("insertPicture", picture).handled ? 1 : 0;
    // Each picture is about 60 KB and the pictures together may take at most 1 MB, so 17 fit.
    EXPECT_EQ(inserted, 17);   // 17 × 60 KB fit in 1 MB; the 18th is refused with a message
    EXPECT_EQ(m.dispatch("insertPicture", picture).message,
              "The pictures of a document can be at most 1 MB together; this one was not inserted.");
    EXPECT_TRUE(validates(m));

    for (const char* op : {"pageSize", "orientation", "margins", "watermark", "pageColor", "pageNumber", "hyperlink",
                           "bookmark", "crossReference", "insertPicture"})
        EXPECT_TRUE(m.content().operations.contains(op)) << op;
    // Undo is repeated until it reports no change, which clears the page size set at the start.
    while (m.dispatch("undo").changed) {
    }
    EXPECT_FALSE(m.content().pageLayout.maxWidth.has_value());
}

#include "efficiency/papers/papercatalogue.h"
#include "efficiency/word/wordmarking.h"

TEST(PaperThroughTables, EfficiencyTest3TableHeaderAndPageNumberQuestionsEarnTheirMarks)
{
    // The paper comes from the built-in catalogue, and its working matter is opened as the
    // editor's starting document.
    const lekhora::efficiency::Paper* paper =
        lekhora::efficiency::findPaper(lekhora::efficiency::PaperKind::Word, "efficiency-test-3");
    ASSERT_NE(paper, nullptr);
    EditorModel m([] { return qint64(0); }, [] { return qint64(0); });
    ASSERT_TRUE(m.open(paper->version.workingMatterSnapshot));
    int table = -1;
    // The scan keeps the index of the last table block in the document.
    for (int i = 0; i < m.content().blockCount(); ++i)
        if (m.content().block(i).type == "table")
            table = i;
    ASSERT_GE(table, 0);

    // Q9: sort by Region (A to Z), the list having a header row.
    m.setCaret(TextPosition{table, 0, 1, 0});
    ASSERT_TRUE(m.dispatch("tableSort", {{"headerRow", true}, {"keys", {{{"column", 0}, {"type", "text"}}}}}).handled);
    // Q10: the first row bold, chosen as cells.
    CellSelection first;
    first.block = table;
    for (int c = 0; c < 3; ++c)
        first.cells.push_back({0, c});
    m.setCellSelection(first);
    ASSERT_TRUE(m.dispatch("bold").handled);
    // Q11 and Q12: AutoFit Window and the table style.
    m.setCaret(TextPosition{table, 0, 1, 1});
    ASSERT_TRUE(m.dispatch("tableAutoFit", {{"layout", "window"}}).handled);
    ASSERT_TRUE(m.dispatch("tableStyle", {{"style", "grid-4-accent-1"}}).handled);
    // Q13: a header from the gallery, its placeholder typed over, aligned right.
    ASSERT_TRUE(m.dispatch("header", {{"design", "Blank"}}).handled);
    m.dispatch("type", {{"text", "Regional Passport Office, Pune"}});
    m.dispatch("alignRight");
    m.dispatch("closeHeaderFooter");
    // Q14: page numbers at the bottom right.
    ASSERT_TRUE(m.dispatch("pageNumber", {{"position", "bottom"}, {"design", "Plain Number 3"}}).handled);
    m.dispatch("closeHeaderFooter");

    const Json snapshot = m.snapshot();
    ASSERT_TRUE(validateStructuredDocument(snapshot).ok);
    const PaperResult result = markPaper(*paper, snapshot);
    // Only questions 9 to 14 are checked, since the steps above carry out only those tasks.
    for (const QuestionResult& q : result.questions)
        if (q.number >= 9 && q.number <= 14)
            EXPECT_DOUBLE_EQ(q.marks, q.max) << "question " << q.number;
}

#include "support/testsupport.h"

#include <QFile>
#include <QTemporaryDir>

TEST(WordLayoutCli, PageLayoutTableOpAndCheckImage)
{
    // The actions are applied in order to one page layout, and the result is printed as JSON.
    const auto layout = lekhora::test::runCli({"page-layout", "--apply", "size:legal", "orientation:landscape", "margins:moderate"});
    ASSERT_EQ(layout.exitCode, 0) << layout.err.toStdString();
    const Json out = Json::parse(layout.out.toStdString());
    EXPECT_EQ(out["pageLayout"]["maxWidth"], "1344px");
    EXPECT_EQ(out["pageLayout"]["aspectRatio"], "35.56 / 21.59");
    EXPECT_EQ(out["pageLayout"]["padding"], "25.4mm 19.1mm 25.4mm 19.1mm");
    EXPECT_EQ(out["paper"], "legal");
    EXPECT_EQ(out["orientation"], "landscape");
    // A column count outside 1 to 6 makes the command exit with 1.
    EXPECT_EQ(lekhora::test::runCli({"page-layout", "--apply", "columns:9"}).exitCode, 1);

    QTemporaryDir dir;
    const QString tablePath = dir.filePath("t.json");
    QFile t(tablePath);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write(R"({"rows": [["Item", "Amount"], ["Pens", "Rs. 1,200"], ["Ink", "300"]]})");
    t.close();
    // The arguments give column 1, number sort and a header row.
    const auto sorted = lekhora::test::runCli({"table-op", tablePath, "sort", "1", "number", "header"});
    ASSERT_EQ(sorted.exitCode, 0) << sorted.err.toStdString();
    EXPECT_EQ(Json::parse(sorted.out.toStdString())["rows"][1][0], "Ink");
    const auto merged = lekhora::test::runCli({"table-op", tablePath, "merge", "0", "0", "1", "0"});
    EXPECT_EQ(Json::parse(merged.out.toStdString())["cellFormats"][0][0]["rowspan"], 2);
    // A refused operation still prints JSON carrying the message, but exits with 1.
    const auto refused = lekhora::test::runCli({"table-op", tablePath, "formula", "2", "1", "=SUM(A1)"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(Json::parse(refused.out.toStdString())["message"],
              "Use a formula like =SUM(ABOVE), =AVERAGE(LEFT), =MAX(BELOW) or =COUNT(RIGHT).");

    const QString png = dir.filePath("dot.png");
    QFile p(png);
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.write(QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII="));
    p.close();
    // On success the check prints "ok" followed by the image's width and height.
    const auto ok = lekhora::test::runCli({"check-image", png});
    EXPECT_EQ(ok.exitCode, 0) << ok.out.toStdString();
    EXPECT_EQ(ok.out.trimmed(), "ok 1x1");
    // A JSON file fails the picture check with the usual size and type message.
    const auto wrong = lekhora::test::runCli({"check-image", tablePath});
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_EQ(wrong.out.trimmed(), "Use a PNG, JPEG, WebP, or GIF image no larger than 512 KB.");
}
