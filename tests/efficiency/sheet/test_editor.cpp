// The grid editor's engine, driven by edit scripts as lekhora-cli sheet-run drives it.

#include "efficiency/sheet/cellentry.h"
#include "efficiency/sheet/dateserial.h"
#include "efficiency/sheet/editscript.h"
#include "efficiency/sheet/gridgeometry.h"
#include "efficiency/sheet/sheeteditor.h"
#include "efficiency/sheet/sheetjson.h"
#include "sheetfixture.h"
#include "storage/keyvaluestore.h"
#include "support/testsupport.h"

#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lekhora::sheet {
namespace {

using nlohmann::ordered_json;
using test::sheetOf;

// Builds a SheetDocument from the given cells, settings and merge list with a fixed 10-row,
// 5-column size, so every test script runs against the same grid unless the test overrides rows
// and cols.
SheetDocument docOf(CellStore cells, ordered_json settings = ordered_json::object(), QStringList merges = {})
{
    SheetDocument d;
    d.cells = std::move(cells);
    d.sheet = std::move(settings);
    d.merges = std::move(merges);
    d.rows = 10;
    d.cols = 5;
    return d;
}

// Runs the steps as a script against doc and returns the editor's JSON report; a script error is
// recorded as a test failure but the output is still returned, so the checks that follow run
// anyway.
ordered_json run(const SheetDocument& doc, const ordered_json& steps)
{
    const EditScriptResult r = runEditScript(doc, doc.rows, doc.cols, {{"steps", steps}});
    EXPECT_FALSE(r.error) << (r.error ? r.error->toStdString() : std::string());
    return r.output;
}

const ordered_json& cell(const ordered_json& out, const char* address)
{
    // The result is returned by reference, so an address with no cell needs a null object that
    // outlives the call; a static one serves every lookup.
    static const ordered_json none;
    const ordered_json& cells = out["document"]["cells"];
    return cells.contains(address) ? cells[address] : none;
}

// Scans the document's operation log for an exact entry, such as "edit" or "formula:SUM".
bool logged(const ordered_json& out, const char* op)
{
    for (const auto& o : out["document"]["operations"])
        if (o == op)
            return true;
    return false;
}

TEST(SheetEditorEntry, TypedDatesBecomeSerialsUnlessTheCellIsText)
{
    // Only A2 (row 2, column 0) is given the Text format; A1 and A3 start empty, so the same typed
    // date is stored differently depending on the cell.
    CellStore cells;
    CellRecord text;
    text.numberFormat = QStringLiteral("Text");
    cells.set({2, 0}, text);
    // Each Enter commits and moves down one row, so the three entries land in A1, A2 and A3 and
    // the active cell ends on A4.
    const ordered_json out = run(docOf(cells), {{{"select", "A1"}}, {{"type", "05-03-2024"}}, {{"key", "Enter"}},
                                                {{"type", "05-03-2024"}}, {{"key", "Enter"}},
                                                {{"type", "2024-3-5"}}, {{"key", "Enter"}}});
    const double serial = *dateSerial(2024, 3, 5);
    EXPECT_EQ(cell(out, "A1")["value"], serial);
    EXPECT_EQ(cell(out, "A1")["numberFormat"], "ShortDate");
    EXPECT_EQ(cell(out, "A2")["value"], "05-03-2024");
    EXPECT_EQ(cell(out, "A3")["value"], serial);
    EXPECT_EQ(out["activeCell"], "A4");
    EXPECT_TRUE(logged(out, "edit"));
}

TEST(SheetEditorEntry, FormulaGetsItsParenthesesClosedAndLogsTheFunction)
{
    // The missing ")" is added on commit, and the function name is logged in upper case even
    // though it was typed in lower case; Tab after the entry in A5 moves right to B5.
    const ordered_json out = run(docOf(sheetOf({{"A1", "1"}, {"A2", "2"}, {"A3", "3"}})),
                                 {{{"select", "A4"}}, {{"type", "=sum(A1:A3"}}, {{"key", "Enter"}},
                                  {{"type", "=A1*2"}}, {{"key", "Tab"}}});
    EXPECT_EQ(cell(out, "A4")["formula"], "=sum(A1:A3)");
    EXPECT_EQ(cell(out, "A4")["value"], 6);
    EXPECT_EQ(cell(out, "A5")["value"], 2);
    EXPECT_TRUE(logged(out, "formula:SUM"));
    EXPECT_TRUE(logged(out, "formula"));
    EXPECT_EQ(out["activeCell"], "B5");
}

TEST(SheetEditorEntry, AFormulaTheSheetCannotHoldIsRefusedWhereItIsTyped)
{
    // Each of these is rejected: a reference to another sheet, a semicolon separator, and a string
    // literal of non-ASCII text; B2 keeps its old value of 5.
    for (const char* bad : {"=Sheet2!A1", "=A1;B1", "=\"नमस्ते\""}) {
        const ordered_json out = run(docOf(sheetOf({{"B2", "5"}})), {{{"select", "B2"}}, {{"type", bad}}, {{"key", "Enter"}}});
        EXPECT_EQ(cell(out, "B2")["value"], 5) << bad;
        EXPECT_EQ(out["editing"], bad) << "the entry stays open to be corrected";
        EXPECT_NE(out["message"].get<std::string>().find("cannot contain"), std::string::npos) << bad;
    }
    // "=" followed by 201 digits is 202 characters, over the 200-character limit that the message
    // names, so nothing is stored in A1.
    std::string longFormula = "=" + std::string(201, '1');
    const ordered_json out = run(docOf({}), {{{"type", longFormula}}, {{"key", "Enter"}}});
    EXPECT_TRUE(cell(out, "A1").is_null());
    EXPECT_NE(out["message"].get<std::string>().find("200"), std::string::npos);
}

TEST(SheetEditorEntry, DataValidationAlertsAndKeepsTheOldValue)
{
    // A whole-number rule between 1 and 5 covers A1:A5, so typing 7 into A1 is out of range while
    // 4 in A3 passes.
    ordered_json settings = {{"validations", {{{"range", "A1:A5"}, {"type", "whole"}, {"operator", "between"},
                                               {"value1", "1"}, {"value2", "5"}}}}};
    // The alert is answered with accept false, which rejects the entry, so A1 keeps 3; the formula
    // in A2 evaluates to 10 and is stored without the rule being applied.
    const ordered_json out = run(docOf(sheetOf({{"A1", "3"}}), settings),
                                 {{{"type", "7"}}, {{"key", "Enter"}}, {{"command", "answerAlert"}, {"accept", false}},
                                  {{"select", "A2"}}, {{"type", "=2+8"}}, {{"key", "Enter"}},
                                  {{"type", "4"}}, {{"key", "Enter"}}});
    EXPECT_EQ(cell(out, "A1")["value"], 3);
    ASSERT_EQ(out["alerts"].size(), 1u);
    EXPECT_EQ(out["alerts"][0]["message"], "This value doesn't match the data validation restrictions defined for this cell.");
    EXPECT_EQ(cell(out, "A2")["value"], 10) << "a formula is not checked";
    EXPECT_EQ(cell(out, "A3")["value"], 4);
}

TEST(SheetEditorEntry, ValidationRulesOfEveryKind)
{
    // Each case pairs one rule with a value and whether the rule should accept that value.
    struct Case {
        ordered_json rule;
        CellValue value;
        bool passes;
    };
    // Worked cases: list entries are trimmed and matched without regard to case, so " pass "
    // matches "Pass"; text fails a decimal rule; "between" with no value2 rejects 3; "abcd" is
    // longer than 3; an empty value passes a rule that has no operator.
    const std::vector<Case> cases = {
        {{{"type", "list"}, {"list", "Pass, Fail"}}, CellValue(QStringLiteral(" pass ")), true},
        {{{"type", "list"}, {"list", "Pass, Fail"}}, CellValue(QStringLiteral("Absent")), false},
        {{{"type", "decimal"}, {"operator", "greater"}, {"value1", 2.5}}, CellValue(2.6), true},
        {{{"type", "decimal"}, {"operator", "greater"}, {"value1", 2.5}}, CellValue(QStringLiteral("x")), false},
        {{{"type", "whole"}, {"operator", "between"}, {"value1", 1}}, CellValue(3.0), false},
        {{{"type", "textLength"}, {"operator", "lessOrEqual"}, {"value1", 3}}, CellValue(QStringLiteral("abcd")), false},
        {{{"type", "date"}, {"operator", "greaterOrEqual"}, {"value1", "01-01-2024"}}, CellValue(QStringLiteral("02-01-2024")), true},
        {{{"type", "whole"}, {"operator", "notBetween"}, {"value1", 1}, {"value2", 5}}, CellValue(9.0), true},
        {{{"type", "whole"}}, CellValue(), true},
    };
    for (const Case& c : cases) {
        ordered_json rule = c.rule;
        // The rule's range is fixed to A1, and validationRuleFor is asked for {1, 0}, which is A1,
        // so it must find the rule every time.
        rule["range"] = "A1";
        const auto r = validationRuleFor({{"validations", {rule}}}, {1, 0});
        ASSERT_TRUE(r);
        EXPECT_EQ(validationPasses(*r, c.value), c.passes) << rule.dump();
    }
}

TEST(SheetEditorClipboard, CopyShiftsFormulasAndCutKeepsThem)
{
    const SheetDocument doc = docOf(sheetOf({{"A1", "=B1"}, {"B1", "4"}}));
    // Pasting from A1 to C3 moves two rows down and two columns right, so the relative "=B1"
    // becomes "=D3" while the source keeps its formula.
    const ordered_json copied = run(doc, {{{"select", "A1"}}, {{"key", "Ctrl+C"}}, {{"select", "C3"}}, {{"key", "Ctrl+V"}}});
    EXPECT_EQ(cell(copied, "C3")["formula"], "=D3");
    EXPECT_EQ(cell(copied, "A1")["formula"], "=B1");
    EXPECT_TRUE(logged(copied, "copy"));
    EXPECT_TRUE(logged(copied, "paste"));
    // A cut-paste moves the cell unchanged: C3 still reads "=B1" and shows 4, and A1 is emptied.
    const ordered_json cut = run(doc, {{{"select", "A1"}}, {{"key", "Ctrl+X"}}, {{"select", "C3"}}, {{"key", "Ctrl+V"}}});
    EXPECT_EQ(cell(cut, "C3")["formula"], "=B1");
    EXPECT_EQ(cell(cut, "C3")["value"], 4);
    EXPECT_TRUE(cell(cut, "A1").is_null());
    EXPECT_EQ(cut["mode"], "Ready") << "the clipboard is emptied after a cut is pasted";
    // A copy that would push a reference off the sheet leaves that cell out and says so.
    const ordered_json off = run(docOf(sheetOf({{"B2", "=A1"}})), {{{"select", "B2"}}, {{"key", "Ctrl+C"}},
                                                                    {{"select", "A2"}}, {{"key", "Ctrl+V"}}});
    EXPECT_TRUE(cell(off, "A2").is_null());
    EXPECT_NE(off["message"].get<std::string>().find("A2"), std::string::npos);
}

TEST(SheetEditorClipboard, PasteValuesAndPasteFormattingTakeOnlyTheirPart)
{
    const SheetDocument doc = docOf(sheetOf({{"A1", "=B1"}, {"B1", "4"}, {"C3", "9"}}));
    // A1 is bolded before it is copied, so the clipboard holds a formula, a value of 4 and bold
    // formatting; each branch below pastes only one of these into C3.
    const ordered_json copy = ordered_json::array({{{"select", "A1"}}, {{"key", "Ctrl+B"}}, {{"key", "Ctrl+C"}}, {{"select", "C3"}}});
    ordered_json values = copy;
    values.push_back({{"command", "pasteValues"}});
    const ordered_json v = run(doc, values);
    EXPECT_EQ(cell(v, "C3")["value"], 4);
    EXPECT_TRUE(cell(v, "C3").value("formula", ordered_json()).is_null()) << cell(v, "C3").dump();
    EXPECT_NE(cell(v, "C3")["bold"], true);
    EXPECT_TRUE(logged(v, "pasteValues"));

    ordered_json formats = copy;
    formats.push_back({{"command", "pasteFormatting"}});
    const ordered_json f = run(doc, formats);
    EXPECT_EQ(cell(f, "C3")["value"], 9) << "the value stays";
    EXPECT_EQ(cell(f, "C3")["bold"], true);

    // With nothing copied, the editor says what to do and changes nothing.
    const ordered_json none = run(doc, {{{"select", "C3"}}, {{"command", "pasteValues"}}});
    EXPECT_EQ(cell(none, "C3")["value"], 9);
    EXPECT_EQ(none["undoDepth"], 0);
}

TEST(SheetEditorClipboard, ExternalTextIsConvertedAsTypedWithinTheCaps)
{
    // Each field is converted as if typed: "2,500" becomes 2500, "4%" becomes 0.04, and "=B2+C2"
    // at C3 evaluates to 1 + 2500 = 2501; the trailing tab on row 2 makes the block three columns
    // wide, so the selection is B2:D3.
    const ordered_json block = run(docOf({}), {{{"select", "B2"}}, {{"paste", "1\t2,500\tx\r\n4%\t=B2+C2\t\r\n"}}});
    EXPECT_EQ(cell(block, "B2")["value"], 1);
    EXPECT_EQ(cell(block, "C2")["value"], 2500);
    EXPECT_EQ(cell(block, "D2")["value"], "x");
    EXPECT_EQ(cell(block, "B3")["value"], 0.04);
    EXPECT_EQ(cell(block, "C3")["value"], 2501);
    EXPECT_TRUE(cell(block, "B4").is_null()) << "one final line feed is dropped";
    EXPECT_EQ(block["selection"], "B2:D3");
    EXPECT_EQ(block["message"], "");

    QString lines;
    for (int i = 0; i < 700; ++i)
        lines += QString::number(i) + u'\n';
    const ordered_json many = run(docOf({}), {{{"paste", lines.toStdString()}}});
    EXPECT_EQ(cell(many, "A500")["value"], 499);
    EXPECT_NE(many["message"].get<std::string>().find("first 500 lines"), std::string::npos);

    // 30 tab-separated fields starting at A1 fill only A through Z, the 26th column; the message
    // names where the cut was made.
    const QString wide = QStringList(QVector<QString>(30, QStringLiteral("7"))).join(u'\t');
    const ordered_json fields = run(docOf({}), {{{"select", "A1"}}, {{"paste", wide.toStdString()}}});
    EXPECT_EQ(cell(fields, "Z1")["value"], 7);
    EXPECT_NE(fields["message"].get<std::string>().find("26th"), std::string::npos);

    // Pasted at column Y, only Y and Z fit.
    const ordered_json edge = run(docOf({}), {{{"select", "Y1"}}, {{"paste", "1\t2\t3"}}});
    EXPECT_EQ(cell(edge, "Z1")["value"], 2);
    EXPECT_NE(edge["message"].get<std::string>().find("beyond column Z"), std::string::npos);

    const ordered_json empty = run(docOf(sheetOf({{"A1", "5"}})), {{{"paste", ""}}});
    EXPECT_EQ(cell(empty, "A1")["value"], 5);
    EXPECT_EQ(empty["undoDepth"], 0) << "empty text pastes nothing";
}

TEST(SheetEditorClipboard, AHugePasteNeverMakesAnUnmarkableSheet)
{
    QString text;
    // 2000 lines of 26 fields would make 52,000 cells; the paste stops at 10,000 cells and the
    // message gives that cap.
    const QString line = QStringList(QVector<QString>(26, QStringLiteral("x"))).join(u'\t') + u'\n';
    for (int i = 0; i < 2000; ++i)
        text += line;
    const ordered_json out = run(docOf({}), {{{"paste", text.toStdString()}}});
    EXPECT_LE(out["document"]["cells"].size(), 10000u);
    EXPECT_NE(out["message"].get<std::string>().find("10,000"), std::string::npos);
}

TEST(SheetEditorClipboard, SystemClipboardGetsStoredValuesAsTabSeparatedText)
{
    SheetEditor::Options o;
    o.initial = docOf(sheetOf({{"A1", "1.5"}, {"B1", "=A1*2"}, {"A2", "x"}}));
    MemoryClipboard clip;
    SheetEditor e(o, {}, [] { return qint64(0); }, nullptr, &clip);
    // Selects A1:C2 (row 1, column 0 to row 2, column 2); the clipboard text holds the stored
    // results, so B1 gives 3 rather than its formula, and the empty C cells give empty fields.
    e.select({1, 0}, {2, 2});
    e.copy(false);
    EXPECT_EQ(clip.text(), QStringLiteral("1.5\t3\t\nx\t\t"));
    EXPECT_EQ(e.modeText(), QStringLiteral("Select destination and press ENTER or choose Paste"));
}

TEST(SheetEditorProtection, OnlyUnlockedCellsTakeChangesAndUndoIsNotRefused)
{
    CellStore cells = sheetOf({{"A1", "1"}, {"B1", "2"}});
    // Only B1 (row 1, column 1) is unlocked; A1 stays locked, so on the protected sheet the edit
    // to B1 goes in while typing and Delete on A1 leave 1 and set the protection message.
    cells.edit({1, 1})->locked = false;
    const ordered_json out = run(docOf(cells, {{"protected", true}}),
                                 {{{"select", "B1"}}, {{"type", "9"}}, {{"key", "Enter"}},
                                  {{"select", "A1"}}, {{"type", "8"}}, {{"key", "Delete"}}});
    EXPECT_EQ(cell(out, "B1")["value"], 9);
    EXPECT_EQ(cell(out, "A1")["value"], 1);
    EXPECT_EQ(out["message"], SheetEditor::kProtectedMessage.toStdString());
    // Undo is applied on the protected sheet as well, bringing B1 back to 2.
    const ordered_json undone = run(docOf(cells, {{"protected", true}}),
                                    {{{"select", "B1"}}, {{"type", "9"}}, {{"key", "Enter"}}, {{"undo", 1}}});
    EXPECT_EQ(cell(undone, "B1")["value"], 2);
}

TEST(SheetEditorSelection, MergedRangesMoveAsOneCell)
{
    // A1:C2 is merged, so any cell in it acts as A1 for moves and selection.
    const SheetDocument doc = docOf(sheetOf({{"A1", "title"}}), ordered_json::object(), {QStringLiteral("A1:C2")});
    struct Case {
        const char* start;
        const char* key;
        const char* active;
    };
    // Moving right from B2 starts at the merge's anchor row and leaves its right edge, landing on
    // D1; moving left from D1 or up from A3 lands on the anchor A1; moving up from row 1 stays
    // put.
    for (const Case& c : {Case{"B2", "Right", "D1"}, Case{"A1", "Down", "A3"}, Case{"D1", "Left", "A1"},
                          Case{"A3", "Up", "A1"}, Case{"A1", "Up", "A1"}}) {
        const ordered_json out = run(doc, {{{"select", c.start}}, {{"key", c.key}}});
        EXPECT_EQ(out["activeCell"], c.active) << c.start << " " << c.key;
    }
    const ordered_json out = run(doc, {{{"select", "B2"}}});
    EXPECT_EQ(out["activeCell"], "A1");
    EXPECT_EQ(out["selection"], "A1:C2");
    EXPECT_EQ(out["nameBox"], "A1");
    // Extending C3:B3 upward reaches into the merge, so the selection grows to cover all of A1:C2.
    const ordered_json grown = run(doc, {{{"select", "C3:B3"}}, {{"key", "Shift+Up"}}});
    EXPECT_EQ(grown["selection"], "A1:C3");
}

TEST(SheetEditorSelection, NameBoxGoesToCellsRangesAndNames)
{
    const SheetDocument doc = docOf({}, {{"definedNames", {{"Marks", "$B$2:$B$9"}}}});
    // The defined name "Marks" is found from lower-case "marks", and its absolute range is shown
    // without the dollar signs.
    EXPECT_EQ(run(doc, {{{"command", "goTo"}, {"text", "marks"}}})["selection"], "B2:B9");
    EXPECT_EQ(run(doc, {{{"command", "goTo"}, {"text", "c7"}}})["activeCell"], "C7");
    const ordered_json bad = run(doc, {{{"command", "goTo"}, {"text", "nowhere"}}});
    EXPECT_EQ(bad["message"], "Type a cell, a range such as A27:L27, or a defined name.");
}

TEST(SheetEditorFormula, PointingInsertsAndReplacesReferences)
{
    // The first point inserts B1 after "=SUM(", the second replaces that same reference with
    // B1:B3, and after ")+" is typed a third point appends C1.
    const ordered_json out = run(docOf(sheetOf({{"B1", "1"}, {"B2", "2"}, {"B3", "3"}, {"C1", "10"}})),
                                 {{{"select", "D1"}}, {{"type", "=SUM("}}, {{"point", "B1"}}, {{"point", "B1:B3"}},
                                  {{"type", ")+"}}, {{"point", "C1"}}});
    EXPECT_EQ(out["editing"], "=SUM(B1:B3)+C1");
    EXPECT_EQ(out["mode"], "Point");
    ASSERT_EQ(out["highlights"].size(), 2u);
    EXPECT_EQ(out["highlights"][0]["range"], "B1:B3");
    EXPECT_EQ(out["highlights"][1]["colour"], 1);
    // Plain "5" cannot take a reference, so pointing at B1 commits 5 to D1 and moves the active
    // cell to B1.
    const ordered_json committed = run(docOf(sheetOf({{"B1", "1"}})), {{{"select", "D1"}}, {{"type", "5"}}, {{"point", "B1"}}});
    EXPECT_EQ(cell(committed, "D1")["value"], 5) << "a press that cannot point commits and selects";
    EXPECT_EQ(committed["activeCell"], "B1");
}

TEST(SheetEditorFormula, CompletionOffersAndAppliesFunctionNames)
{
    // Names starting with "su" are listed alphabetically, so SUBSTITUTE comes before SUM; Down
    // moves to SUM, and Tab applies it with an opening parenthesis.
    const ordered_json listed = run(docOf({}), {{{"type", "=su"}}});
    EXPECT_EQ(listed["completions"][0], "SUBSTITUTE");
    EXPECT_EQ(listed["completions"][1], "SUM");
    const ordered_json applied = run(docOf({}), {{{"type", "=su"}}, {{"key", "Down"}}, {{"key", "Tab"}}});
    EXPECT_EQ(applied["editing"], "=SUM(");
    const ordered_json hidden = run(docOf({}), {{{"type", "=su"}}, {{"key", "Escape"}}});
    EXPECT_EQ(hidden["completions"].size(), 0u);
    EXPECT_EQ(hidden["editing"], "=su");
}

TEST(SheetEditorHistory, UndoKeepsAHundredStatesSharingUnchangedRows)
{
    // 200 rows of 10 numbered cells, so each undo state holds a large sheet and unchanged rows can
    // be shared between states.
    CellStore cells;
    for (int r = 1; r <= 200; ++r)
        for (int c = 0; c < 10; ++c)
            cells.set({r, c}, [&] {
                CellRecord rec;
                rec.value = CellValue(double(r * 100 + c));
                return rec;
            }());
    ordered_json steps = ordered_json::array();
    // 120 edits of L1, typing 0 through 119; only the newest 100 states are kept.
    for (int i = 0; i < 120; ++i) {
        steps.push_back({{"select", "L1"}});
        steps.push_back({{"type", std::to_string(i)}});
        steps.push_back({{"key", "Enter"}});
    }
    const ordered_json out = run(docOf(cells), steps);
    EXPECT_EQ(out["undoDepth"], 100);
    // 200 rows shared by every state; only row 1 differs between them.
    EXPECT_LE(out["sharedRows"].get<int>(), 200 + 100);
    // Undoing 100 times from 119 reaches the oldest kept state, 19, and the extra undo has nothing
    // left to undo; all 100 states can then be redone, and redoing 2 gives 21.
    steps.push_back({{"undo", 100}});
    steps.push_back({{"undo", 1}});
    const ordered_json back = run(docOf(cells), steps);
    EXPECT_EQ(cell(back, "L1")["value"], 19) << "the oldest states were dropped";
    EXPECT_EQ(back["redoDepth"], 100);
    steps.push_back({{"redo", 2}});
    const ordered_json again = run(docOf(cells), steps);
    EXPECT_EQ(cell(again, "L1")["value"], 21);
}

TEST(SheetEditorFormat, WholeSheetFormattingStaysWithinTheCellLimit)
{
    // 500 rows by 18 columns is exactly 9000 filled cells; bolding the whole sheet must not add
    // cells beyond these.
    CellStore cells;
    for (int r = 1; r <= 500; ++r)
        for (int c = 0; c < 18; ++c)
            cells.set({r, c}, [&] {
                CellRecord rec;
                rec.value = CellValue(1.0);
                return rec;
            }());
    SheetDocument doc = docOf(cells);
    doc.rows = 500;
    doc.cols = 18;
    const ordered_json out = run(doc, {{{"key", "Ctrl+A"}}, {{"key", "Ctrl+B"}}});
    EXPECT_EQ(out["document"]["cells"].size(), 9000u);
    EXPECT_EQ(cell(out, "R500")["bold"], true);
    // Bolding and then unbolding the whole of A1:Z50 leaves only the one cell that held a value,
    // so no empty cells are left behind.
    const ordered_json small = run(docOf(sheetOf({{"A1", "1"}})), {{{"key", "Ctrl+A"}}, {{"key", "Ctrl+B"}}, {{"key", "Ctrl+B"}}});
    EXPECT_EQ(small["selection"], "A1:Z50");
    EXPECT_EQ(small["document"]["cells"].size(), 1u) << "unbolding leaves the extra cells empty";
}

TEST(SheetEditorFormat, FormatPainterCopiesStyleOnceOrUntilStopped)
{
    CellStore cells = sheetOf({{"A1", "x"}, {"B1", "y"}, {"C1", "z"}});
    cells.edit({1, 0})->bold = true;
    cells.edit({1, 0})->fillColor = QStringLiteral("FFFF00");
    // A one-time painter copies A1's bold and fill to B1 without touching its value, then stops,
    // so C1 stays unbolded.
    const ordered_json once = run(docOf(cells), {{{"select", "A1"}}, {{"command", "formatPainter"}},
                                                 {{"command", "paintFormat"}, {"range", "B1"}},
                                                 {{"command", "paintFormat"}, {"range", "C1"}}});
    EXPECT_EQ(cell(once, "B1")["fillColor"], "FFFF00");
    EXPECT_EQ(cell(once, "C1")["bold"], false);
    EXPECT_EQ(cell(once, "B1")["value"], "y");
    // With sticky set, the painter stays in Format Painter mode and styles both B1 and C1.
    const ordered_json sticky = run(docOf(cells), {{{"select", "A1"}}, {{"command", "formatPainter"}, {"sticky", true}},
                                                   {{"command", "paintFormat"}, {"range", "B1"}},
                                                   {{"command", "paintFormat"}, {"range", "C1"}}});
    EXPECT_EQ(cell(sticky, "C1")["bold"], true);
    EXPECT_EQ(sticky["mode"], "Format Painter");
    EXPECT_TRUE(logged(sticky, "formatPainter"));
}

TEST(SheetEditorFormat, FillDownShiftsFormulas)
{
    // Ctrl+D copies B1 into B2 one row down, so "=A1*10" becomes "=A2*10", and with A2 = 2 the
    // result is 20.
    const ordered_json out = run(docOf(sheetOf({{"A1", "1"}, {"A2", "2"}, {"B1", "=A1*10"}})),
                                 {{{"select", "B1:B2"}}, {{"key", "Ctrl+D"}}});
    EXPECT_EQ(cell(out, "B2")["formula"], "=A2*10");
    EXPECT_EQ(cell(out, "B2")["value"], 20);
    EXPECT_TRUE(logged(out, "fillDown"));
}

TEST(SheetEditorSave, AutosaveWaitsForQuietAndLongerOnBigSheets)
{
    // Each 700 ms wait is cut short by the next change, and 900 ms of quiet is enough for one
    // save, so the autosave delay is over 700 ms and at most 900 ms.
    const ordered_json small = run(docOf({}), {{{"type", "1"}}, {{"key", "Enter"}}, {{"wait", 700}},
                                               {{"type", "2"}}, {{"key", "Enter"}}, {{"wait", 700}}});
    EXPECT_EQ(small["saves"].size(), 0u) << "each change restarts the wait";
    const ordered_json saved = run(docOf({}), {{{"type", "1"}}, {{"key", "Enter"}}, {{"wait", 900}}});
    ASSERT_EQ(saved["saves"].size(), 1u);
    EXPECT_EQ(saved["status"], "Saved");
    CellStore big;
    // 900 filled cells make the sheet big enough for the longer delay, which is over 7900 ms and
    // at most 8100 ms.
    for (int i = 0; i < 900; ++i)
        big.set(gridAddress(i), [] {
            CellRecord r;
            r.value = CellValue(1.0);
            return r;
        }());
    const ordered_json slow = run(docOf(big), {{{"select", "Z500"}}, {{"type", "1"}}, {{"key", "Enter"}}, {{"wait", 7900}}});
    EXPECT_EQ(slow["saves"].size(), 0u);
    const ordered_json later = run(docOf(big), {{{"select", "Z500"}}, {{"type", "1"}}, {{"key", "Enter"}}, {{"wait", 8100}}});
    EXPECT_EQ(later["saves"].size(), 1u);
    EXPECT_EQ(run(docOf({}), {{{"wait", 5000}}})["saves"].size(), 0u) << "nothing is saved before the first change";
}

TEST(SheetEditorSave, AFailedSaveKeepsTheWorkInTheSessionStore)
{
    // failSaves makes every save fail, so the edit is kept in the session store and the status
    // reports the failure.
    const ordered_json out = run(docOf({}), {{{"command", "failSaves"}}, {{"type", "1"}}, {{"key", "Enter"}}, {{"wait", 900}}});
    EXPECT_EQ(out["status"], "Could not save your work.");
    EXPECT_TRUE(out["unsavedKept"]);
    // Turning failures off and saving with Ctrl+S succeeds and clears the kept copy.
    const ordered_json healed = run(docOf({}), {{{"command", "failSaves"}}, {{"type", "1"}}, {{"key", "Enter"}}, {{"wait", 900}},
                                                {{"command", "failSaves"}, {"on", false}}, {{"key", "Ctrl+S"}}});
    EXPECT_FALSE(healed["unsavedKept"]);
}

// An in-memory KeyValueStore whose writes and removals always report success and whose reads give
// nullopt for absent keys, so the test can inspect exactly what the editor stored.
class MemoryStore : public storage::KeyValueStore {
public:
    std::optional<QString> getItem(const QString& k) override
    {
        return items.contains(k) ? std::optional<QString>(items[k]) : std::nullopt;
    }
    bool setItem(const QString& k, const QString& v) override
    {
        items[k] = v;
        return true;
    }
    bool removeItem(const QString& k) override
    {
        items.remove(k);
        return true;
    }
    QHash<QString, QString> items;
};

TEST(SheetEditorSave, KeptWorkIsPutBackOnlyWhenNewer)
{
    MemoryStore session;
    qint64 now = 1'800'000'000'000;
    SheetEditor::Options o;
    o.initial = docOf(sheetOf({{"A1", "old"}}));
    SheetEditor::Actions failing;
    // This autosave always reports an error through its Done callback, so saveNow fails and the
    // editor writes its work to the session store instead.
    failing.autosave = [](const SheetDocument&, SheetEditor::Done done) { done(QStringLiteral("Could not save.")); };
    {
        SheetEditor e(o, failing, [&] { return now; }, &session);
        e.startEdit(QStringLiteral("new"));
        e.commitEdit();
        e.saveNow();
    }
    ASSERT_EQ(session.items.size(), 1);
    // A new editor on the same store finds the kept work and restores "new" over the document's
    // "old", then marks an autosave as due.
    SheetEditor restored(o, {}, [&] { return now; }, &session);
    EXPECT_EQ(restored.cells().find({1, 0})->value.text(), QStringLiteral("new"));
    EXPECT_EQ(restored.status(), QStringLiteral("Your unsaved work was put back. Saving…"));
    EXPECT_TRUE(restored.autosaveDue());

    // A savedAt later than the kept work makes that work stale, so the document's "old" is used
    // and the session entry is deleted.
    o.initial.savedAt = QStringLiteral("2099-01-01T00:00:00.000Z");
    SheetEditor newer(o, {}, [&] { return now; }, &session);
    EXPECT_EQ(newer.cells().find({1, 0})->value.text(), QStringLiteral("old"));
    EXPECT_TRUE(session.items.isEmpty()) << "stale kept work is removed";
}

TEST(SheetEditorSubmit, ConfirmationThenSubmissionLocksTheSheet)
{
    // Submit commits the open "5" first, then asks for confirmation; after confirmSubmit the sheet
    // is locked, so typing "6" opens no edit.
    const ordered_json out = run(docOf({}), {{{"type", "5"}}, {{"command", "submit"}}, {{"command", "confirmSubmit"}},
                                             {{"type", "6"}}});
    EXPECT_EQ(out["alerts"][0]["title"], "Submit your test?");
    EXPECT_EQ(out["submissions"].size(), 1u);
    EXPECT_EQ(cell(out, "A1")["value"], 5) << "Submit commits the open edit first";
    EXPECT_EQ(out["status"], "Test submitted successfully");
    EXPECT_TRUE(out["locked"]);
    EXPECT_TRUE(out["editing"].is_null()) << "a locked sheet takes no typing";
}

TEST(SheetEditorSubmit, AutomaticSubmissionSkipsTheOpenEditAndHoldsTheDeadlineAfterFailing)
{
    // An automatic submission does not commit the text still being typed, so the single submission
    // carries 0 cells.
    const ordered_json ok = run(docOf({}), {{{"type", "typing"}}, {{"command", "autoSubmit"}}, {{"wait", 1300}}});
    ASSERT_EQ(ok["submissions"].size(), 1u);
    EXPECT_EQ(ok["submissions"][0]["cells"], 0) << "the text still being typed is not submitted";

    // With submits failing, the automatic path tries 6 times during the 20-second wait and then
    // marks the deadline as passed, after which typing "2" stores nothing.
    const ordered_json failed = run(docOf({}), {{{"command", "failSubmits"}}, {{"type", "1"}}, {{"key", "Enter"}},
                                                {{"command", "autoSubmit"}}, {{"wait", 20000}},
                                                {{"type", "2"}}, {{"key", "Enter"}}});
    EXPECT_EQ(failed["submissions"].size(), 6u);
    EXPECT_TRUE(failed["deadlinePassed"]);
    EXPECT_TRUE(cell(failed, "A2").is_null()) << "no editing after the deadline";
    ASSERT_EQ(failed["alerts"].size(), 1u);
    EXPECT_EQ(failed["alerts"][0]["title"], "Could not submit");
    EXPECT_EQ(failed["alerts"][0]["message"].get<std::string>().find("internet"), std::string::npos);

    // The same 6 failed attempts followed by one manual submission after failures are turned off
    // give 7 in total.
    const ordered_json retried = run(docOf({}), {{{"command", "failSubmits"}}, {{"type", "1"}}, {{"key", "Enter"}},
                                                 {{"command", "autoSubmit"}}, {{"wait", 20000}},
                                                 {{"command", "answerAlert"}},
                                                 {{"command", "failSubmits"}, {"on", false}},
                                                 {{"command", "submit"}}, {{"command", "confirmSubmit"}}});
    EXPECT_EQ(retried["submissions"].size(), 7u);
    EXPECT_EQ(retried["status"], "Test submitted successfully");
}

TEST(SheetEditorStatus, SummaryOfTheSelection)
{
    const SheetDocument doc = docOf(sheetOf({{"A1", "1"}, {"A2", "2"}, {"A3", "text"}, {"B1", "7"}}));
    // The summary parts are joined by three non-breaking spaces.
    const QString gap(3, QChar(0x00A0));
    // Over A1:A3 the count includes the text cell (3), while sum and average use only 1 and 2,
    // giving 3 and 1.5; a single cell or a range with no numbers gives an empty summary.
    EXPECT_EQ(run(doc, {{{"select", "A1:A3"}}})["summary"],
              QString(QStringLiteral("Average: 1.5") + gap + QStringLiteral("Count: 3") + gap + QStringLiteral("Sum: 3")).toStdString());
    EXPECT_EQ(run(doc, {{{"select", "B1"}}})["summary"], "");
    EXPECT_EQ(run(doc, ordered_json::array())["pageTexts"], ordered_json({"Portrait · Letter"}));
    const SheetDocument landscape = docOf({}, {{"orientation", "landscape"}, {"paperSize", "A4"}, {"printArea", "A1:D9"}});
    // A print area adds its own line before the orientation and paper size.
    EXPECT_EQ(run(landscape, ordered_json::array())["pageTexts"], ordered_json({"Print area: A1:D9", "Landscape · A4"}));
    EXPECT_EQ(run(doc, {{{"select", "A3:B3"}}})["summary"], "");
}

TEST(SheetEditorKeys, LockedStateStillAllowsMovingAndCopying)
{
    SheetEditor::Options o;
    o.initial = docOf(sheetOf({{"A1", "1"}}));
    // startLocked makes the editor read-only from the start: keys that would edit are refused,
    // while copying, moving and toggling formula view still work.
    o.startLocked = true;
    MemoryClipboard clip;
    SheetEditor e(o, {}, [] { return qint64(0); }, nullptr, &clip);
    // The number key must not leave the editor in edit mode.
    EXPECT_FALSE(e.keyPress(Qt::Key_5, 0, QStringLiteral("5")) && e.isEditing());
    e.keyPress(Qt::Key_C, Qt::ControlModifier, {});
    EXPECT_EQ(clip.text(), QStringLiteral("1"));
    e.keyPress(Qt::Key_Delete, 0, {});
    EXPECT_EQ(e.cells().find({1, 0})->value.number(), 1);
    e.keyPress(Qt::Key_Down, 0, {});
    EXPECT_EQ(e.activeCell().row, 2);
    // Ctrl with the backquote key turns formula view on.
    e.keyPress(Qt::Key_QuoteLeft, Qt::ControlModifier, {});
    EXPECT_TRUE(e.showFormulas());
}

TEST(SheetLayout, SizesFollowTheSettingsAndRotatedText)
{
    CellStore cells;
    CellRecord rotated;
    rotated.value = CellValue(QStringLiteral("0123456789"));
    rotated.rotate = 90;
    cells.set({2, 0}, rotated);
    CellRecord stacked;
    stacked.value = CellValue(QStringLiteral("abcdefghijkl"));
    stacked.rotate = 255;
    cells.set({3, 0}, stacked);
    // Column C (index 2) and row 6 are hidden, so both report size 0; B and row 5 get explicit
    // sizes.
    const ordered_json settings = {{"hiddenCols", {2}}, {"colWidths", {{"B", 20}}}, {"rowHeights", {{"5", 30}}},
                                   {"hiddenRows", {6}}};
    GridGeometry g;
    // Row heights depend on the rotated text in A2 and A3, so the geometry has to be rebuilt from
    // both the cells and the settings.
    g.rebuild(cells, settings, 50, 100);
    EXPECT_EQ(g.baseRowHeight(2), 78);
    EXPECT_EQ(g.baseRowHeight(3), 160);
    EXPECT_EQ(g.baseRowHeight(5), 40);
    EXPECT_EQ(g.baseRowHeight(6), 0);
    EXPECT_EQ(g.colWidth(1), 145);
    EXPECT_EQ(g.colWidth(2), 0);
    // colLeft(2) is where the hidden column C would start, and since it has no width, a hit there
    // resolves to column D (3).
    EXPECT_EQ(g.colAt(g.colLeft(2)), 3) << "a hidden column is never hit";
    // rowTop(4) is the sum of the rows above row 4, which includes the two tall rows of 78 and
    // 160.
    EXPECT_EQ(g.rowTop(4), 20 + 78 + 160);
    // Rebuilding with a different final argument changes column A's width.
    g.rebuild(cells, settings, 50, 200);
    EXPECT_EQ(g.colWidth(0), 144);
    EXPECT_EQ(lastShownRow(26, 1), 51);
    EXPECT_EQ(lastShownRow(10, 45), 55);
    EXPECT_EQ(lastShownRow(499, 1), 500);
    EXPECT_DOUBLE_EQ(columnWidthFromPixels(100), 13.57);
    EXPECT_DOUBLE_EQ(rowHeightFromPixels(9999), 409);
}

TEST(SheetEditorCli, SheetRunAndSheetLayoutPrintTheirReports)
{
    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("doc.json"));
    const QString script = dir.filePath(QStringLiteral("script.json"));
    QFile d(doc);
    ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    // The document has 2 in A1 and column B hidden, so the layout command reports a width of 0 for
    // B.
    d.write(QByteArray::fromStdString(dumpCompact(documentToJson(docOf(sheetOf({{"A1", "2"}}), {{"hiddenCols", {1}}})))));
    d.close();
    QFile s(script);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write(R"({"steps":[{"select":"A2"},{"type":"=A1*3"},{"key":"Enter"}]})");
    s.close();
    const lekhora::test::CliRun r = lekhora::test::runCli({QStringLiteral("sheet-run"), doc, QStringLiteral("--script"), script});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const auto out = parseJson(r.out);
    ASSERT_TRUE(out);
    EXPECT_EQ((*out)["document"]["cells"]["A2"]["value"], 6);
    const lekhora::test::CliRun layout = lekhora::test::runCli({QStringLiteral("sheet-layout"), doc});
    ASSERT_EQ(layout.exitCode, 0) << layout.err.toStdString();
    const auto l = parseJson(layout.out);
    EXPECT_EQ((*l)["columnWidths"]["B"], 0);
    EXPECT_EQ((*l)["lastShownRow"], 50);
    // The document file is passed in as the script, and since it has no steps list the run must
    // exit with an error.
    const lekhora::test::CliRun bad = lekhora::test::runCli({QStringLiteral("sheet-run"), doc, QStringLiteral("--script"), doc});
    EXPECT_NE(bad.exitCode, 0);
}

// A script found by fuzzing asked for 2222222222222222 undos and kept the editor busy for hours.
TEST(SheetEditScriptLimits, RepeatsAndWaitsAreBoundedWithAClearError)
{
    const SheetDocument doc = docOf(sheetOf({{"A1", "1"}}));
    const auto runRaw = [&](const ordered_json& steps) { return runEditScript(doc, doc.rows, doc.cols, {{"steps", steps}}); };

    // Each step is rejected before it runs: an undo count too large to finish, a negative redo, a
    // fractional undo, and a wait far beyond the limit; the error says what the step takes.
    for (const ordered_json& step : {ordered_json{{"undo", 2222222222222222LL}}, ordered_json{{"redo", -1}},
                                     ordered_json{{"undo", 1.5}}, ordered_json{{"wait", 100000000000000000LL}}}) {
        const EditScriptResult r = runRaw({{{"select", "B1"}}, {{"type", "2"}}, {{"key", "Enter"}}, step});
        ASSERT_TRUE(r.error) << step.dump();
        EXPECT_TRUE(r.error->contains(QStringLiteral("takes"))) << r.error->toStdString();
    }

    // More undos than there are edits stop at the first state; the redo count comes back.
    const ordered_json out = run(doc, {{{"select", "B1"}}, {{"type", "2"}}, {{"key", "Enter"}}, {{"type", "3"}},
                                       {{"key", "Enter"}}, {{"undo", 10000}}});
    EXPECT_TRUE(cell(out, "B1").is_null());
    EXPECT_EQ(cell(out, "A1")["value"], 1);
    // undo given as true counts as one undo, which the following redo of 1 reverses, leaving 2 in
    // B1.
    const ordered_json again = run(doc, {{{"select", "B1"}}, {{"type", "2"}}, {{"key", "Enter"}}, {{"undo", true}},
                                         {{"redo", 1}}});
    EXPECT_EQ(cell(again, "B1")["value"], 2);
}

} // namespace
} // namespace lekhora::sheet
