// The data tools (sorting, filters, duplicates, series, Flash Fill, Paste Special, inserting and
// deleting cells, validation, names, Go To Special, conditional formats and charts), driven
// through edit scripts as lekhora-cli sheet-run drives them.

#include "efficiency/papers/papercatalogue.h"
#include "efficiency/sheet/editscript.h"
#include "efficiency/sheet/sheetsubmission.h"
#include "efficiency/sheet/sheetchart.h"
#include "efficiency/sheet/sheetcondformat.h"
#include "efficiency/sheet/sheetdatatools.h"
#include "efficiency/sheet/sheetflashfill.h"
#include "efficiency/sheet/sheetjson.h"
#include "sheetfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace lekhora::sheet {
namespace {

using nlohmann::ordered_json;
using test::sheetOf;

// Wraps cells and sheet settings into a 10-row, 5-column document. `run` passes that size on to
// the script.
SheetDocument docOf(CellStore cells, ordered_json settings = ordered_json::object())
{
    SheetDocument d;
    d.cells = std::move(cells);
    d.sheet = std::move(settings);
    d.rows = 10;
    d.cols = 5;
    return d;
}

// Runs the steps as one edit script and returns its output. A script error fails the current test
// but the output is still returned.
ordered_json run(const SheetDocument& doc, const ordered_json& steps)
{
    const EditScriptResult r = runEditScript(doc, doc.rows, doc.cols, {{"steps", steps}});
    EXPECT_FALSE(r.error) << (r.error ? r.error->toStdString() : std::string());
    return r.output;
}

// Reads one property of one cell from the output document, by A1 address. It gives null when the
// cell or the property is absent, so emptied cells compare as null.
ordered_json value(const ordered_json& out, const char* address, const char* name = "value")
{
    const ordered_json& cells = out["document"]["cells"];
    if (!cells.contains(address) || !cells[address].contains(name))
        return nullptr;
    return cells[address][name];
}

// Reads a sheet setting from the output document, or null when it is absent.
ordered_json setting(const ordered_json& out, const char* name)
{
    const ordered_json& s = out["document"]["sheet"];
    return s.contains(name) ? s[name] : ordered_json(nullptr);
}

// The output logs operation names; this tells whether one of them was recorded.
bool logged(const ordered_json& out, const char* op)
{
    for (const auto& o : out["document"]["operations"])
        if (o == op)
            return true;
    return false;
}

// Fills one column downward from `firstRow` (default row 1, column A) with raw values, without
// typed-text parsing. A null leaves a gap but still moves to the next row: {10, "apple", null, 2}
// fills A1, A2 and A4.
CellStore column(std::vector<ordered_json> values, int col = 0, int firstRow = 1)
{
    CellStore s;
    int r = firstRow;
    for (const ordered_json& v : values) {
        CellRecord rec;
        if (v.is_number())
            rec.value = v.get<double>();
        else if (v.is_string())
            rec.value = QString::fromStdString(v.get<std::string>());
        if (!v.is_null())
            s.set({r, col}, rec);
        ++r;
    }
    return s;
}

TEST(SheetSort, EmptiesLastNumbersBeforeTextsAndStable)
{
    // Ascending puts numbers first, then texts, then empties. Descending reverses numbers and
    // texts, but the empty cell still goes last.
    const CellStore mixed = column({10, "apple", nullptr, 2});
    const ordered_json up = run(docOf(mixed), {{{"select", "A1:A4"}}, {{"command", "sortAscending"}}});
    EXPECT_EQ(value(up, "A1"), 2);
    EXPECT_EQ(value(up, "A2"), 10);
    EXPECT_EQ(value(up, "A3"), "apple");
    EXPECT_TRUE(value(up, "A4").is_null());
    EXPECT_TRUE(logged(up, "sortAscending"));
    const ordered_json down = run(docOf(mixed), {{{"select", "A1:A4"}}, {{"command", "sortDescending"}}});
    EXPECT_EQ(value(down, "A1"), "apple");
    EXPECT_EQ(value(down, "A2"), 10);
    EXPECT_EQ(value(down, "A3"), 2);
    EXPECT_TRUE(value(down, "A4").is_null());

    // Case and accents are ignored and equal rows keep their order; the header row stays; the
    // other columns of the region move with their rows.
    const CellStore named = sheetOf({{"A1", "Name"}, {"B1", "Marks"}, {"A2", "émile"}, {"B2", "3"}, {"A3", "Bina"},
                                     {"B3", "1"}, {"A4", "Emile"}, {"B4", "2"}, {"A5", "amar"}, {"B5", "4"}});
    // A single selected cell sorts its whole region and keeps "Name" as a header. "émile" and
    // "Emile" compare equal and keep their original order, and each B value travels with its row.
    const ordered_json byName = run(docOf(named), {{{"select", "A3"}}, {{"command", "sortAscending"}}});
    EXPECT_EQ(value(byName, "A1"), "Name");
    EXPECT_EQ(value(byName, "A2"), "amar");
    EXPECT_EQ(value(byName, "A3"), "Bina");
    EXPECT_EQ(value(byName, "A4"), "émile");
    EXPECT_EQ(value(byName, "B4"), 3);
    EXPECT_EQ(value(byName, "A5"), "Emile");
    // The Sort dialog names the column, the order and the header itself.
    const ordered_json byMarks = run(docOf(named), {{{"select", "A1"}}, {{"command", "sort"}, {"column", "B"}, {"descending", true}, {"header", true}}});
    EXPECT_EQ(value(byMarks, "A2"), "amar");
    EXPECT_EQ(value(byMarks, "A5"), "Bina");
    EXPECT_TRUE(logged(byMarks, "sort"));

    const ordered_json nothing = run(docOf(sheetOf({{"A1", "x"}})), {{{"select", "A1"}}, {{"command", "sortAscending"}}});
    EXPECT_EQ(nothing["message"], "There is nothing to sort: select two or more rows of data.");
    // Formulas are not rewritten, and the message strip says so when they point into the moved rows.
    const ordered_json withFormula = run(docOf(sheetOf({{"A1", "3"}, {"A2", "1"}, {"B1", "=A1*2"}})),
                                         {{{"select", "A1:A2"}}, {{"command", "sortAscending"}}});
    EXPECT_EQ(value(withFormula, "B1", "formula"), "=A1*2");
    EXPECT_NE(withFormula["message"].get<std::string>().find("not updated"), std::string::npos);
}

TEST(SheetFilter, ListHidingStatusAndClearing)
{
    CellStore cells = sheetOf({{"A1", "City"}, {"A2", "Pune"}, {"A3", "Agra"}, {"A5", "Pune"}, {"B1", "Amount"},
                               {"B2", "10"}, {"B3", "10"}, {"B4", "5"}, {"B5", "2"}});
    // Row and column are 1-based and 0-based here: {3, 1} is B3, now shown as 10.00 beside B2's
    // 10, and {4, 0} is A4, a blank with bold only.
    cells.edit({3, 1})->numberFormat = QStringLiteral("Number");   // 10.00 beside 10
    cells.edit({4, 0})->bold = true;                                 // a blank with formatting only
    // From B2 the filter covers the region A1:B5. `filterList` puts the column's distinct values
    // in `findResult` as JSON text, with the blank (A4) last.
    const ordered_json on = run(docOf(cells), {{{"select", "B2"}},
                                               {{"command", "filter"}},
                                               {{"command", "filterList"}, {"column", "A"}}});
    EXPECT_EQ(setting(on, "filter"), "A1:B5");
    EXPECT_EQ(on["findResult"], R"(["Agra","Pune",""])");
    const ordered_json amounts = run(docOf(cells), {{{"select", "B2"}}, {{"command", "filter"}}, {{"command", "filterList"}, {"column", "B"}}});
    // Numbers sort numerically and are listed by their shown text, so the same 10 appears as "10"
    // and as "10.00".
    EXPECT_EQ(amounts["findResult"], R"(["2","5","10","10.00"])");

    // "(Blanks)" is stored as "". Four records sit under the header, and only the two Pune rows
    // stay shown.
    const ordered_json hidden = run(docOf(cells), {{{"select", "B2"}},
                                                   {{"command", "filter"}},
                                                   {{"command", "filterValues"}, {"column", "A"}, {"unticked", {"(Blanks)", "Agra"}}}});
    EXPECT_EQ(setting(hidden, "filterHidden")["A"], ordered_json({"", "Agra"}));
    EXPECT_EQ(hidden["mode"], "2 of 4 records found");
    EXPECT_TRUE(logged(hidden, "filterValues"));
    // Unticking everything is refused; Clear removes every unticked value; Filter again removes the filter.
    const ordered_json all = run(docOf(cells), {{{"select", "B2"}}, {{"command", "filter"}},
                                                {{"command", "filterValues"}, {"column", "A"}, {"unticked", {"", "Agra", "Pune"}}}});
    EXPECT_TRUE(setting(all, "filterHidden").is_null());
    const ordered_json cleared = run(docOf(cells), {{{"select", "B2"}}, {{"command", "filter"}},
                                                    {{"command", "filterValues"}, {"column", "A"}, {"unticked", {"Agra"}}},
                                                    {{"command", "filterClear"}}});
    EXPECT_EQ(cleared["mode"], "Ready");
    // Running Filter a second time removes the filter.
    const ordered_json off = run(docOf(cells), {{{"select", "B2"}}, {{"command", "filter"}}, {{"command", "filter"}}});
    EXPECT_TRUE(setting(off, "filter").is_null());
    const ordered_json oneRow = run(docOf(sheetOf({{"A1", "a"}, {"B1", "b"}})), {{{"select", "A1"}}, {{"command", "filter"}}});
    EXPECT_EQ(oneRow["message"], "Select a cell in your data (a header row with data below it), then press Filter.");
}

TEST(SheetRemoveDuplicates, KeepsFirstRowsAndReports)
{
    // Without a header, rows compare ignoring case: row 2 (A, B) duplicates row 1 (a, b) and is
    // removed, and row 3 moves up to row 2.
    const CellStore rows = sheetOf({{"A1", "a"}, {"B1", "b"}, {"A2", "A"}, {"B2", "B"}, {"A3", "c"}, {"B3", "d"}});
    const ordered_json out = run(docOf(rows), {{{"select", "A1:B3"}}, {{"command", "removeDuplicates"}}});
    EXPECT_EQ(out["message"], "1 duplicate value found and removed; 2 unique values remain.");
    EXPECT_EQ(value(out, "A2"), "c");
    EXPECT_TRUE(value(out, "A3").is_null());
    EXPECT_TRUE(logged(out, "removeDuplicates"));
    const ordered_json none = run(docOf(sheetOf({{"A1", "a"}, {"A2", "b"}})), {{{"select", "A1:A2"}}, {{"command", "removeDuplicates"}}});
    EXPECT_EQ(none["message"], "No duplicate values found.");
    // A filter over the data ends on the last unique row.
    const CellStore listed = sheetOf({{"A1", "Name"}, {"A2", "x"}, {"A3", "x"}, {"A4", "x"}, {"A5", "y"}});
    // Under the "Name" header, x x x y becomes x y, and the filter range shrinks from A1:A5 to
    // A1:A3 to end on the last unique row.
    const ordered_json filtered = run(docOf(listed, {{"filter", "A1:A5"}}), {{{"select", "A2"}}, {{"command", "removeDuplicates"}}});
    EXPECT_EQ(setting(filtered, "filter"), "A1:A3");
    EXPECT_EQ(filtered["message"], "2 duplicate values found and removed; 2 unique values remain.");
    // A count of 1 makes "value" singular in both clauses; "remain" is unchanged.
    EXPECT_EQ(duplicatesMessage(1, 1), "1 duplicate value found and removed; 1 unique value remain.");
}

TEST(SheetTextTools, TextToColumnsJustifyAndTables)
{
    // Splitting on comma, semicolon and space. "Ravi, 25;Delhi" gives three columns, B1 holding 25
    // with no empty column between the comma and the space. The formula in A2 is not split.
    const ordered_json split = run(docOf(sheetOf({{"A1", "Ravi, 25;Delhi"}, {"A2", "=1+1"}})),
                                   {{{"select", "A1:A2"}}, {{"command", "textToColumns"}, {"tab", false}, {"comma", true}, {"semicolon", true}, {"space", true}}});
    EXPECT_EQ(value(split, "A1"), "Ravi");
    EXPECT_EQ(value(split, "B1"), 25);   // converted as typed
    EXPECT_EQ(value(split, "C1"), "Delhi");
    EXPECT_EQ(value(split, "A2", "formula"), "=1+1");
    // Two selected columns are refused with a message rather than an error.
    const ordered_json wide = run(docOf(sheetOf({{"A1", "a b"}})), {{{"select", "A1:B1"}}, {{"command", "textToColumns"}, {"space", true}}});
    EXPECT_EQ(wide["message"], "Text to Columns works on one column at a time: select the cells of one column.");

    // Words are re-flowed into lines of at most 9 characters. "one two" (7) fits, while adding
    // "three" would make 13. "four five" is exactly 9. Two cells become three, hence the message
    // about extending below.
    const ordered_json justified = run(docOf(sheetOf({{"A1", "one two three"}, {"A2", "four five"}})),
                                       {{{"select", "A1:A2"}}, {{"command", "justify"}}});
    // The default width (72 pixels) holds 9 characters a line.
    EXPECT_EQ(value(justified, "A1"), "one two");
    EXPECT_EQ(value(justified, "A2"), "three");
    EXPECT_EQ(value(justified, "A3"), "four five");
    EXPECT_EQ(justified["message"], "Text will extend below selected range.");
    const ordered_json numbers = run(docOf(sheetOf({{"A1", "one"}, {"A2", "5"}})), {{{"select", "A1:A2"}}, {{"command", "justify"}}});
    EXPECT_EQ(numbers["message"], "Cannot justify cells that contain numbers or formulas.");

    // From A1 the table covers A1:B3. The header gets the style's fill, white bold font; body rows
    // alternate white and banded fill; and a filter is set over the table.
    const ordered_json table = run(docOf(sheetOf({{"A1", "Name"}, {"B1", "Marks"}, {"A2", "x"}, {"B2", "1"}, {"A3", "y"}, {"B3", "2"}})),
                                   {{{"select", "A1"}}, {{"command", "formatAsTable"}, {"style", "Table Style Medium 2"}}});
    EXPECT_EQ(value(table, "A1", "fillColor"), "4472C4");
    EXPECT_EQ(value(table, "A1", "fontColor"), "FFFFFF");
    EXPECT_EQ(value(table, "A1", "bold"), true);
    EXPECT_EQ(value(table, "B2", "fillColor"), "FFFFFF");
    EXPECT_EQ(value(table, "B3", "fillColor"), "D9E1F2");
    EXPECT_EQ(setting(table, "filter"), "A1:B3");
    EXPECT_EQ(tableStyleNames().size(), 60);
}

TEST(SheetSeries, LinearGrowthDatesTrendAndOverflow)
{
    struct Case {
        const char* name;
        CellStore cells;
        const char* range;
        ordered_json args;
        std::vector<ordered_json> expected;   // A1 down
        const char* op;
    };
    // Each case gives a start column, a range, series options, the expected A1-down values (null
    // for empty) and the logged operation. Linear 3 step 5 stops at 18, since 23 passes 20. A
    // negative step stops once the next value would fall below the stop (-2 < 0). The linear trend
    // replaces 1, 3, 4 with the least-squares line y = 1.5x − 1/3. The growth trend doubles.
    const std::vector<Case> cases = {
        {"linear with stop", column({3}), "A1:A6", {{"type", "linear"}, {"step", 5}, {"stop", 20}}, {3, 8, 13, 18, nullptr, nullptr}, "fillSeries:linear"},
        {"growth", column({2}), "A1:A4", {{"type", "growth"}, {"step", 3}}, {2, 6, 18, 54}, "fillSeries:growth"},
        {"negative step stops below", column({10}), "A1:A5", {{"type", "linear"}, {"step", -4}, {"stop", 0}}, {10, 6, 2, nullptr, nullptr}, "fillSeries:linear"},
        {"linear trend", column({1, 3, 4}), "A1:A4", {{"type", "linear"}, {"trend", true}}, {1.1666666667, 2.6666666667, 4.1666666667, 5.6666666667}, "fillSeries:trend"},
        {"growth trend", column({1, 2}), "A1:A4", {{"type", "growth"}, {"trend", true}}, {1, 2, 4, 8}, "fillSeries:trend"},
        // 31 January 2026 (serial 46053): by month gives the last day of February, then 31 March.
        {"month end", column({46053}), "A1:A3", {{"type", "date"}, {"unit", "month"}}, {46053, 46081, 46112}, "fillSeries:date"},
        // Friday 2 January 2026 (46024): weekdays skip the weekend.
        {"weekday", column({46024}), "A1:A3", {{"type", "date"}, {"unit", "weekday"}}, {46024, 46027, 46028}, "fillSeries:date"},
        {"autofill", column({"Mon"}), "A1:A3", {{"type", "autofill"}}, {"Mon", "Tue", "Wed"}, "fillSeries:autofill"},
    };
    // Numbers are compared within 1e-9 because the trend values are rounded in the table; anything
    // else must match exactly.
    for (const Case& c : cases) {
        ordered_json step = c.args;
        step["command"] = "fillSeries";
        const ordered_json out = run(docOf(c.cells), {{{"select", c.range}}, step});
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const std::string at = "A" + std::to_string(i + 1);
            const ordered_json got = value(out, at.c_str());
            if (c.expected[i].is_number() && got.is_number())
                EXPECT_NEAR(got.get<double>(), c.expected[i].get<double>(), 1e-9) << c.name << " " << at;
            else
                EXPECT_EQ(got, c.expected[i]) << c.name << " " << at;
        }
        EXPECT_TRUE(logged(out, c.op)) << c.name;
    }
    // Dates take the first cell's format (or the short date form).
    const ordered_json dated = run(docOf(column({46053})), {{{"select", "A1:A2"}}, {{"command", "fillSeries"}, {"type", "date"}}});
    EXPECT_EQ(value(dated, "A2", "numberFormat"), "ShortDate");
    // A growth beyond the largest number stops with a message; no cell ever holds a non-finite number.
    const ordered_json huge = run(docOf(column({1e300})), {{{"select", "A1:A4"}}, {{"command", "fillSeries"}, {"type", "growth"}, {"step", 1e10}}});
    EXPECT_TRUE(value(huge, "A2").is_null());
    EXPECT_NE(huge["message"].get<std::string>().find("beyond"), std::string::npos);
    const ordered_json badStep = run(docOf(column({1})), {{{"select", "A1:A3"}}, {{"command", "fillSeries"}, {"step", "abc"}}});
    EXPECT_EQ(badStep["message"], "The step value must be a number.");
}

TEST(SheetFlashFill, LearnsFromExamplesAndSaysWhenItCannot)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> rows;   // source in A, example (or "") in B
        std::vector<const char*> expected;                        // B of the rows after the examples
    };
    // Each case lists rows with a source in A and an example in B (empty where Flash Fill should
    // write). Initials keep the source's case, so "amit shah" gives "as".
    const std::vector<Case> cases = {
        {"initials", {{"Ravi Kumar", "RK"}, {"Sunita Devi Rao", ""}, {"amit shah", ""}}, {"SDR", "as"}},
        {"dotted initials", {{"Ravi Kumar", "R.K."}, {"Anil Mehta", ""}}, {"A.M."}},
        {"first name upper", {{"ravi kumar", "RAVI"}, {"anil mehta", ""}}, {"ANIL"}},
        {"last, first", {{"Ravi Kumar", "Kumar, Ravi"}, {"Anil Mehta", ""}}, {"Mehta, Anil"}},
        {"user of e-mail", {{"ravi.k@mail.in", "ravi.k"}, {"anil@site.org", ""}}, {"anil"}},
        {"prefix", {{"Kumar", "Mr. Kumar"}, {"Mehta", ""}}, {"Mr. Mehta"}},
    };
    for (const Case& c : cases) {
        CellStore cells;
        int r = 1;
        for (const auto& [a, b] : c.rows) {
            cells.set({r, 0}, [&] { CellRecord x; x.value = QString::fromUtf8(a); return x; }());
            // An empty example string leaves B empty for Flash Fill to fill.
            if (*b)
                cells.set({r, 1}, [&] { CellRecord x; x.value = QString::fromUtf8(b); return x; }());
            ++r;
        }
        const ordered_json out = run(docOf(cells), {{{"select", "B2"}}, {{"command", "flashFill"}}});
        for (size_t i = 0; i < c.expected.size(); ++i) {
            // The checked rows follow the examples. For "initials", 3 rows minus 2 expected gives
            // B2 and B3.
            const std::string at = "B" + std::to_string(c.rows.size() - c.expected.size() + 1 + i);
            EXPECT_EQ(value(out, at.c_str()), c.expected[i]) << c.name;
        }
        EXPECT_TRUE(logged(out, "flashFill")) << c.name;
    }
    // No learned rule turns "abc" into "zzz", so the standard no-pattern message is shown.
    const ordered_json none = run(docOf(sheetOf({{"A1", "abc"}, {"B1", "zzz"}, {"A2", "def"}})), {{{"select", "B2"}}, {{"command", "flashFill"}}});
    EXPECT_EQ(none["message"], kFlashFillNoPattern.toStdString());

    // The search is bounded: with a tiny cap it stops and says so instead of running on.
    std::vector<FlashRow> rows(3);
    // Each row holds its source texts, its output and whether that output is a given example.
    rows[0] = {{QStringLiteral("Ravi Kumar")}, QStringLiteral("Kumar, Ravi"), true};
    rows[1] = {{QStringLiteral("Anil Mehta")}, QString(), false};
    rows[2] = {{QStringLiteral("Sita Ram")}, QString(), false};
    FlashLimits tiny;
    // A cap of one candidate stops the search early and reports it as capped.
    tiny.maxCandidates = 1;
    EXPECT_TRUE(learnFlashFill(rows, tiny).capped);
    const FlashResult full = learnFlashFill(rows);
    ASSERT_TRUE(full.found);
    EXPECT_EQ(full.outputs[2], QStringLiteral("Ram, Sita"));
}

TEST(SheetPasteSpecial, OperationsTransposeAndSkipBlanks)
{
    // The copied 5 is added to the 10 in C1. Only the value 15 is written, with no formula, and
    // the step is logged as a values paste.
    const ordered_json add = run(docOf(sheetOf({{"A1", "5"}, {"C1", "10"}})),
                                 {{{"select", "A1"}}, {{"key", "Ctrl+C"}}, {{"select", "C1"}},
                                  {{"command", "pasteSpecial"}, {"paste", "values"}, {"operation", "add"}}});
    EXPECT_EQ(value(add, "C1"), 15);
    EXPECT_TRUE(value(add, "C1", "formula").is_null());
    EXPECT_TRUE(logged(add, "pasteValues"));

    // The operation applies even without a "paste" member. Dividing by the copied 0 leaves C1 at
    // 10 rather than writing an error.
    const ordered_json divide = run(docOf(sheetOf({{"A1", "0"}, {"C1", "10"}})),
                                    {{{"select", "A1"}}, {{"key", "Ctrl+C"}}, {{"select", "C1"}},
                                     {{"command", "pasteSpecial"}, {"operation", "divide"}}});
    EXPECT_EQ(value(divide, "C1"), 10);   // division by zero keeps the target
    CellStore huge;
    // 1e300 times 1e300 overflows a double, so the multiply is refused and C1 keeps 1e300.
    huge.set({1, 0}, [] { CellRecord x; x.value = 1e300; return x; }());
    huge.set({1, 2}, [] { CellRecord x; x.value = 1e300; return x; }());
    const ordered_json overflow = run(docOf(huge),
                                      {{{"select", "A1"}}, {{"key", "Ctrl+C"}}, {{"select", "C1"}},
                                       {{"command", "pasteSpecial"}, {"operation", "multiply"}}});
    EXPECT_EQ(value(overflow, "C1"), 1e300);
    EXPECT_EQ(overflow["message"], "The result is too large for a cell; nothing was pasted.");

    // The row A1:C1 becomes the column E1:E3. C1's formula lands in E3, two rows down and two
    // columns right, so A1+B1 becomes C3+D3.
    const ordered_json transposed = run(docOf(sheetOf({{"A1", "1"}, {"B1", "2"}, {"C1", "=A1+B1"}})),
                                        {{{"select", "A1:C1"}}, {{"key", "Ctrl+C"}}, {{"select", "E1"}},
                                         {{"command", "pasteSpecial"}, {"transpose", true}}});
    EXPECT_EQ(value(transposed, "E2"), 2);
    EXPECT_EQ(value(transposed, "E3", "formula"), "=C3+D3");   // shifted by the distance moved
    EXPECT_TRUE(logged(transposed, "pasteTranspose"));
    // A2 is blank, so with skip blanks C2 keeps "keep" while A3's 3 still lands in C3.
    const ordered_json skipping = run(docOf(sheetOf({{"A1", "1"}, {"A3", "3"}, {"C2", "keep"}})),
                                      {{{"select", "A1:A3"}}, {{"key", "Ctrl+C"}}, {{"select", "C1"}},
                                       {{"command", "pasteSpecial"}, {"skipBlanks", true}}});
    EXPECT_EQ(value(skipping, "C2"), "keep");
    EXPECT_EQ(value(skipping, "C3"), 3);
    // Pasting with nothing copied gives a message, not an error.
    const ordered_json nothing = run(docOf(sheetOf({{"A1", "1"}})), {{{"select", "C1"}}, {{"command", "pasteSpecial"}}});
    EXPECT_EQ(nothing["message"], "Copy cells first (Ctrl+C), then select where to paste.");
}

TEST(SheetInsertDelete, CellsShiftWithinTheirRowsOrColumns)
{
    // Cell (r, c) holds r*10 + c: B2, which is row 2 column 1, holds 21.
    CellStore cells;
    for (int r = 1; r <= 5; ++r)
        for (int c = 0; c < 4; ++c)
            cells.set({r, c}, [&] { CellRecord x; x.value = double(r * 10 + c); return x; }());
    // Inserting B2:C3 moves only columns B and C down by its two rows. 21 goes from B2 to B4 and
    // 52 from C5 to C7, within the 10-row document.
    const ordered_json down = run(docOf(cells), {{{"select", "B2:C3"}}, {{"command", "insertCells"}, {"shift", "down"}}});
    EXPECT_TRUE(value(down, "B2").is_null());
    EXPECT_TRUE(value(down, "C3").is_null());
    EXPECT_EQ(value(down, "B4"), 21);
    EXPECT_EQ(value(down, "C7"), 52);
    EXPECT_EQ(value(down, "A2"), 20);   // other columns stay
    EXPECT_EQ(value(down, "D2"), 23);
    EXPECT_TRUE(logged(down, "insertCells"));
    // Deleting B1:B2 pulls rows 1 and 2 left: B1 gets C1's 12, C1 gets D1's 13 and D1 empties.
    const ordered_json left = run(docOf(cells), {{{"select", "B1:B2"}}, {{"command", "deleteCells"}, {"shift", "left"}}});
    EXPECT_EQ(value(left, "B1"), 12);
    EXPECT_EQ(value(left, "C1"), 13);
    EXPECT_TRUE(value(left, "D1").is_null());
    EXPECT_EQ(value(left, "B3"), 31);   // rows outside the selection stay
    // Shift "row" deletes rows 2 and 3 entirely, so row 4 (40 in A) moves up to row 2. It is
    // logged as `deleteRow`.
    const ordered_json rows = run(docOf(cells), {{{"select", "A2:B3"}}, {{"command", "deleteCells"}, {"shift", "row"}}});
    EXPECT_EQ(value(rows, "A2"), 40);
    EXPECT_TRUE(logged(rows, "deleteRow"));
}

TEST(SheetReference, ValidationNamesGoToSpecialAndLinks)
{
    // The sheet starts with a list rule on A5:A6, which lies inside the range the first script
    // validates.
    const SheetDocument doc = docOf(sheetOf({{"A1", "1"}, {"A2", "=A1*2"}, {"B3", "x"}}),
                                    {{"validations", {{{"range", "A5:A6"}, {"type", "list"}, {"list", "a,b"}}}}});
    const ordered_json rule = run(doc, {{{"select", "A1:A10"}},
                                        {{"command", "dataValidation"}, {"allow", "whole"}, {"operator", "between"}, {"value1", "1"}, {"value2", "5"},
                                         {"title", "Marks"}, {"message", " Whole marks only "}}});
    // One rule is left after the new one is added: the earlier list rule on A5:A6 is not kept. The
    // title is stored as given and the message is stored without its outer spaces.
    ASSERT_EQ(setting(rule, "validations").size(), 1u);
    EXPECT_EQ(setting(rule, "validations")[0],
              ordered_json({{"range", "A1:A10"}, {"type", "whole"}, {"operator", "between"}, {"value1", "1"}, {"value2", "5"},
                            {"title", "Marks"}, {"message", "Whole marks only"}}));
    // Entering a value the rule refuses raises the alert with its title and message.
    const ordered_json refused = run(doc, {{{"select", "A1:A10"}},
                                           {{"command", "dataValidation"}, {"allow", "whole"}, {"value1", "1"}, {"value2", "5"}, {"message", "1 to 5"}},
                                           {{"select", "A3"}}, {{"type", "9"}}, {{"key", "Enter"}}});
    EXPECT_FALSE(refused["alerts"].empty());

    const ordered_json badName = run(doc, {{{"command", "defineName"}, {"name", "A1"}, {"refersTo", "=B2"}}});
    EXPECT_EQ(badName["message"], "The name must start with a letter or _, have no spaces, and must not look like a cell reference.");
    // The reference is stored upper-cased and without its "=": "=b2:b9" becomes "B2:B9".
    const ordered_json name = run(doc, {{{"command", "defineName"}, {"name", "Total_2024"}, {"refersTo", "=b2:b9"}}});
    EXPECT_EQ(setting(name, "definedNames")["Total_2024"], "B2:B9");
    EXPECT_EQ(name["message"], "The name Total_2024 now refers to B2:B9. Use it in formulas, e.g. =SUM(Total_2024).");
    // Without `refersTo` the name takes the selection, written as an absolute range.
    const ordered_json fromSelection = run(doc, {{{"select", "A1:C5"}}, {{"command", "defineName"}, {"name", "Data"}}});
    EXPECT_EQ(setting(fromSelection, "definedNames")["Data"], "$A$1:$C$5");

    const ordered_json formulas = run(doc, {{{"select", "A1"}}, {{"command", "goToSpecial"}, {"select", "formulas"}}});
    EXPECT_EQ(formulas["message"], "1 cell found: A2");
    EXPECT_EQ(formulas["selection"], "A2");
    // The selection becomes the smallest range holding every found cell: A1 and B3 give A1:B3.
    const ordered_json constants = run(doc, {{{"select", "A1"}}, {{"command", "goToSpecial"}, {"select", "constants"}}});
    EXPECT_EQ(constants["message"], "2 cells found: A1, B3");
    EXPECT_EQ(constants["selection"], "A1:B3");
    // With no `select` kind, no cell of this sheet is found.
    const ordered_json comments = run(doc, {{{"select", "A1"}}, {{"command", "goToSpecial"}}});
    EXPECT_EQ(comments["message"], "No cells were found.");

    // The address is stored without its outer spaces; the cell text stays and gets a link colour.
    const ordered_json link = run(doc, {{{"select", "B3"}}, {{"command", "hyperlink"}, {"address", " https://example.org "}}});
    EXPECT_EQ(value(link, "B3"), "x");
    EXPECT_EQ(value(link, "B3", "link"), "https://example.org");
    EXPECT_EQ(value(link, "B3", "fontColor"), "0563C1");
    // Removing the link clears the link and its colour and sets underline to false.
    const ordered_json unlinked = run(doc, {{{"select", "B3"}}, {{"command", "hyperlink"}, {"address", "A1"}}, {{"command", "removeHyperlink"}}});
    EXPECT_TRUE(value(unlinked, "B3", "link").is_null());
    EXPECT_TRUE(value(unlinked, "B3", "fontColor").is_null());
    EXPECT_EQ(value(unlinked, "B3", "underline"), false);
}

TEST(SheetConditionalFormats, HighlightsBarsScalesAndIcons)
{
    // A1:A25 hold 1 to 25; B3:B5 hold "Apple", "apple" and "pear".
    CellStore cells;
    for (int r = 1; r <= 25; ++r)
        cells.set({r, 0}, [&] { CellRecord x; x.value = double(r); return x; }());
    cells.set({3, 1}, [] { CellRecord x; x.value = QStringLiteral("Apple"); return x; }());
    cells.set({4, 1}, [] { CellRecord x; x.value = QStringLiteral("apple"); return x; }());
    cells.set({5, 1}, [] { CellRecord x; x.value = QStringLiteral("pear"); return x; }());
    auto rule = [](const char* range, const char* type, const char* style, ordered_json v = nullptr) {
        ordered_json j = {{"range", range}, {"type", type}, {"style", style}};
        if (!v.is_null())
            j["value"] = v;
        return j;
    };
    // The order matters: the first matching highlight rule sets the fill and font. The data bar,
    // colour scale and icon set apply alongside it.
    const ordered_json settings = {{"conditionalFormats",
                                    {rule("A1:A25", "topPercent", "lightRedDarkRed", 10), rule("A1:A25", "greaterThan", "greenDarkGreen", 5),
                                     rule("B1:B9", "duplicate", "redText"), rule("A1:A25", "dataBar", "greenBar"),
                                     rule("A1:A25", "colorScale", "greenWhite"), rule("A1:A25", "iconSet", "arrows3")}}};
    ConditionalFormats cf;
    cf.rebuild(cells, settings);
    auto look = [&](int row, int col) { return cf.evaluate({row, col}, cells.find(row, col)); };
    // Top 10% of 25 numbers: the two largest; the first matching highlight wins.
    EXPECT_EQ(look(25, 0).fill, QStringLiteral("FFC7CE"));
    EXPECT_EQ(look(24, 0).fontColor, QStringLiteral("9C0006"));
    // 23 is not in the top two and only matches greater-than-5.
    EXPECT_EQ(look(23, 0).fill, QStringLiteral("C6EFCE"));
    // 1 matches no highlight, so its fill comes from the colour scale.
    EXPECT_EQ(look(1, 0).fill, QStringLiteral("FCFCFF"));   // no highlight: the colour scale's low end
    ConditionalFormats scale;
    scale.rebuild(cells, {{"conditionalFormats", {rule("A1:A25", "colorScale", "greenWhite")}}});
    // 13 is the midpoint of 1 to 25, so it gets the colour halfway along the scale.
    EXPECT_EQ(scale.evaluate({13, 0}, cells.find(13, 0)).fill, QStringLiteral("B0DDBD"));   // halfway to 63BE7B
    // The duplicate test ignores case: "Apple" and "apple" are duplicates, "pear" is not.
    EXPECT_EQ(look(3, 1).fontColor, QStringLiteral("9C0006"));
    EXPECT_FALSE(look(5, 1).fontColor);
    EXPECT_DOUBLE_EQ(look(1, 0).barFraction, 0.08);
    EXPECT_DOUBLE_EQ(look(25, 0).barFraction, 1.0);
    // The three icons go to low, middle and high values: 1, 13 and 25.
    EXPECT_EQ(look(1, 0).icon, 0);
    EXPECT_EQ(look(13, 0).icon, 1);
    EXPECT_EQ(look(25, 0).icon, 2);
    // Row 30 is outside every rule's range, so no format applies.
    EXPECT_FALSE(look(30, 0).any());

    // Through the menu commands: rules added for the selection, cleared by selection or sheet.
    const ordered_json added = run(docOf(cells), {{{"select", "A1:A5"}}, {{"command", "conditionalFormat"}, {"type", "dataBar"}, {"style", "blueBar"}},
                                                  {{"select", "B1:B5"}}, {{"command", "conditionalFormat"}, {"type", "greaterThan"}, {"style", "lightRed"}, {"value", 3}},
                                                  {{"select", "A2"}}, {{"command", "clearConditionalFormat"}}});
    ASSERT_EQ(setting(added, "conditionalFormats").size(), 1u);
    EXPECT_EQ(setting(added, "conditionalFormats")[0]["range"], "B1:B5");
    EXPECT_TRUE(logged(added, "clearConditionalFormat"));
}

TEST(SheetCharts, IdentifiersDataAndAxis)
{
    const CellStore data = sheetOf({{"A1", "Month"}, {"B1", "Sales"}, {"A2", "Jan"}, {"B2", "1200"}, {"A3", "Feb"}, {"B3", "45000"},
                                    {"A4", "Mar"}, {"B4", "-30"}});
    // Ids keep counting after a delete: chart1 is removed, so the charts left are chart2 and
    // chart3. The title comes from the series header "Sales" and the anchor is D1.
    const ordered_json out = run(docOf(data), {{{"select", "A1:B4"}},
                                               {{"command", "insertChart"}, {"type", "column"}},
                                               {{"command", "insertChart"}, {"type", "pie"}},
                                               {{"command", "deleteChart"}, {"id", "chart1"}},
                                               {{"command", "insertChart"}, {"type", "line"}}});
    const ordered_json charts = setting(out, "charts");
    ASSERT_EQ(charts.size(), 2u);
    EXPECT_EQ(charts[0]["id"], "chart2");
    EXPECT_EQ(charts[1]["id"], "chart3");
    EXPECT_EQ(charts[1]["title"], "Sales");
    EXPECT_EQ(charts[1]["anchor"], "D1");
    EXPECT_TRUE(logged(out, "chart"));
    EXPECT_TRUE(logged(out, "deleteChart"));

    SheetDocument doc = docOf(data);
    // Categories come from the first column below the header, and the series takes its name from
    // B1.
    const ChartData d = readChartData(doc.cells, *parseRange(u"A1:B4"));
    EXPECT_EQ(d.categories, QStringList({QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar")}));
    ASSERT_EQ(d.series.size(), 1u);
    EXPECT_EQ(d.series[0].name, QStringLiteral("Sales"));
    // The axis is widened to round bounds around -30 and 45000: -50 to 50000.
    const ValueAxis axis = chartValueAxis(d);
    EXPECT_EQ(axis.min, -50);
    EXPECT_EQ(axis.max, 50000);
    EXPECT_EQ(axis.labels.last(), QStringLiteral("50,000"));
    // Large numbers use lakh grouping (12,34,567), and fractions are rounded to two places.
    EXPECT_EQ(chartNumberText(1234567), QStringLiteral("12,34,567"));
    EXPECT_EQ(chartNumberText(2.346), QStringLiteral("2.35"));
    // Numbers alone: categories 1, 2, 3 and "Series1".
    const ChartData plain = readChartData(column({3, 4, 0.5}), *parseRange(u"A1:A3"));
    EXPECT_EQ(plain.categories, QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(plain.series[0].name, QStringLiteral("Series1"));
    EXPECT_EQ(chartValueAxis(plain).max, 5);
    // A single cell is too little data for a chart, so a message is shown instead of a chart.
    const ordered_json single = run(docOf(sheetOf({{"A1", "5"}})), {{{"select", "A1"}}, {{"command", "insertChart"}}});
    EXPECT_EQ(single["message"], "Select the data for the chart (for example the names and their values), then insert the chart.");
}

} // namespace
} // namespace lekhora::sheet

namespace lekhora::sheet {
namespace {

TEST(SheetInsertFunction, StartsTheFormulaAndExplainsTheFunction)
{
    // The function name is upper-cased into the edit line "=SUM(". The message starts with the
    // function's argument form, followed by the prompt to type the arguments.
    const ordered_json out = run(docOf(sheetOf({{"A1", "1"}})), {{{"select", "B2"}}, {{"command", "insertFunction"}, {"name", "sum"}}});
    EXPECT_EQ(out["editing"], "=SUM(");
    EXPECT_TRUE(logged(out, "insertFunction"));
    const std::string message = out["message"].get<std::string>();
    EXPECT_EQ(message.rfind("SUM(", 0), 0u) << message;
    EXPECT_NE(message.find(" Type the arguments, then press Enter."), std::string::npos);
    // An unknown function name is a script error, not a message.
    const EditScriptResult bad = runEditScript(docOf(sheetOf({{"A1", "1"}})), 10, 5, {{"steps", {{{"command", "insertFunction"}, {"name", "NOPE"}}}}});
    EXPECT_TRUE(bad.error);
}

// The built-in papers' filter and conditional-format questions earn their marks when done with the
// editor's commands from the starting sheet (marked through the submission path, which validates the
// document first).
TEST(SheetDataToolsOnPapers, FilterAndHighlightQuestionsEarnTheirMarks)
{
    // Each case names a built-in Excel paper, the question numbers to check and the steps that
    // answer them from the paper's starting sheet.
    struct Case {
        const char* slug;
        std::vector<int> questions;
        ordered_json steps;
    };
    const std::vector<Case> cases = {
        {"efficiency-test-4", {14, 15},
         {{{"select", "A1:O201"}}, {{"command", "filter"}},
          {{"select", "L2:L201"}}, {{"command", "conditionalFormat"}, {"type", "equalTo"}, {"style", "lightRedDarkRed"}, {"value", "FAIL"}}}},
        {"efficiency-test-6", {7},
         {{{"select", "P2:P31"}}, {{"command", "conditionalFormat"}, {"type", "greaterThan"}, {"style", "greenDarkGreen"}, {"value", "12000"}}}},
    };
    for (const Case& c : cases) {
        const efficiency::Paper* paper = efficiency::findPaper(efficiency::PaperKind::Excel, QString::fromLatin1(c.slug));
        ASSERT_TRUE(paper) << c.slug;
        const SheetDocument start = startingDocument(paper->version.workingMatterSnapshot);
        // The steps run on the document made from the paper's working snapshot, at that snapshot's
        // own size.
        const EditScriptResult r = runEditScript(start, start.rows, start.cols, {{"steps", c.steps}});
        ASSERT_FALSE(r.error) << r.error->toStdString();
        const SheetSubmission s = submitSheet(*paper, r.output["document"], 600);
        // The submission must pass its document check before any marks count.
        ASSERT_TRUE(s.accepted) << s.message.toStdString();
        for (int n : c.questions) {
            const auto q = std::find_if(s.questions.begin(), s.questions.end(), [&](const QuestionMark& m) { return m.questionNumber == n; });
            ASSERT_NE(q, s.questions.end());
            // Each listed question must earn its full marks.
            EXPECT_DOUBLE_EQ(q->earned, q->marks) << c.slug << " question " << n;
        }
    }
}

} // namespace
} // namespace lekhora::sheet
