/*
 * Checks how edited sheet documents are marked: single criteria through checkCriterion, whole
 * questions through markQuestion, and whole papers through submitSheet. Each test builds a
 * document from a CellStore, merge list and settings object, then compares it against rule JSON.
 * In the question test, the part labels that appear in the instruction decide whether marks are
 * split by part. The working sheet passed alongside decides which parts still count toward the
 * denominator. The submission test follows a paper from its questions to the returned total, pass
 * flag, accuracy and preset names.
 */
#include "sheetfixture.h"

#include "efficiency/sheet/sheetmarking.h"
#include "efficiency/sheet/sheetsubmission.h"

#include <gtest/gtest.h>

using namespace lekhora;
using namespace lekhora::sheet;
using namespace lekhora::sheet::test;
using nlohmann::ordered_json;

namespace {

// Builds a "rule-criteria" rule carrying only a label, a mark value and its criteria; the other
// fields are fixed. A null label pointer becomes JSON null instead of a string.
ordered_json rule(const char* label, double marks, ordered_json criteria)
{
    return ordered_json{{"partLabel", label ? ordered_json(label) : ordered_json(nullptr)},
                        {"expectedOperation", "rule-criteria"}, {"exactTarget", "hand-written"},
                        {"expectedValue", nullptr}, {"allocatedMarks", marks}, {"partialMarks", nullptr},
                        {"additionalCriteria", criteria}};
}

// The settings default to an empty JSON object and not null, so "sheet" rules read an object that
// has no keys.
SheetDocument docWith(CellStore cells, QStringList merges = {}, ordered_json settings = ordered_json::object())
{
    SheetDocument d;
    d.cells = std::move(cells);
    d.merges = merges;
    d.sheet = settings;
    return d;
}

bool passes(const SheetDocument& d, const ordered_json& criterion) { return checkCriterion(d, criterion); }

} // namespace

TEST(SheetMarking, PartsWeightedByTheirRules)
{
    // The part marks 0.83, 0.83 and 0.84 add up to the question's 2.5, so scoring by parts can
    // reach the full mark.
    const ordered_json rules = ordered_json::array(
        {rule("a", 0.83, {{{"rule", "merged"}, {"ranges", {"A27:L27"}}}}),
         rule("b", 0.83, {{{"rule", "cells"}, {"range", "A27"}, {"props", {{"fontColor", {"FF0000", "C00000"}}}}}}),
         rule("c", 0.84, {{{"rule", "cells"}, {"range", "A27"}, {"props", {{"fontSize", {14}}}}}})});
    const QString instruction = QStringLiteral("(a) Merge and Center (b) Font color-red (c) Font Size 14pt");
    // Parts are split only when the instruction shows the labels; here "(a)", "(b)" and "(c)" give
    // 3.
    EXPECT_EQ(countPartMarkers(instruction), 3);
    const SheetDocument working = docWith(sheetOf({{"A27", "Total"}}));

    SheetDocument done = working;
    done.merges = {QStringLiteral("A27:L27")};
    done.cells.edit({27, 0})->fontSize = 14;
    // The merge and the font size are done but the colour is not, so parts a and c earn 0.83 +
    // 0.84 = 1.67.
    EXPECT_DOUBLE_EQ(markQuestion(done, rules, 2.5, working, instruction).earned, 1.67);
    // The lowercase "c00000" satisfies the listed "C00000", so colours compare without regard to
    // case.
    done.cells.edit({27, 0})->fontColor = QStringLiteral("c00000");
    const QuestionMark all = markQuestion(done, rules, 2.5, working, instruction);
    EXPECT_DOUBLE_EQ(all.earned, 2.5);
    EXPECT_TRUE(all.byParts);

    // Labels the instruction does not show: marked whole.
    SheetDocument half = working;
    half.merges = {QStringLiteral("A27:L27")};
    // Without labels the question is all-or-nothing: the merge alone earns 0, and all three parts
    // earn the full 2.5.
    EXPECT_EQ(markQuestion(half, rules, 2.5, working, QStringLiteral("Format the total row.")).earned, 0);
    EXPECT_EQ(markQuestion(done, rules, 2.5, working, QStringLiteral("Format the total row.")).earned, 2.5);

    // A part already satisfied by the working sheet leaves the denominator.
    SheetDocument bigStart = working;
    bigStart.cells.edit({27, 0})->fontSize = 14;
    SheetDocument onlyMerge = bigStart;
    onlyMerge.merges = {QStringLiteral("A27:L27")};
    // Part c already holds in the working sheet, so only a and b count (1.66 marks). The merge
    // earns 0.83 of 1.66, which scales to 2.5 × 0.5 = 1.25.
    EXPECT_DOUBLE_EQ(markQuestion(onlyMerge, rules, 2.5, bigStart, instruction).earned, 1.25);
    // Every rule already holds: nothing to earn.
    EXPECT_EQ(markQuestion(done, rules, 2.5, done, instruction).earned, 0);
}

TEST(SheetMarking, CellPropertiesAndValues)
{
    // A5 holds a number padded with spaces, to test how text is trimmed before it is compared as a
    // number.
    CellStore cells = sheetOf({{"A1", "0.4629"}, {"A2", "0.4625"}, {"A3", "0.4635"}, {"A4", "PASS"}, {"A5", " 12 "}});
    // Position {1, 1} is B1, since rows count from 1 and columns from 0. It is the only filled
    // cell, which the format rules further down depend on.
    cells.edit({1, 1})->fillColor = QStringLiteral("ff0000");
    const SheetDocument d = docWith(cells);
    auto value = [](const char* cell, ordered_json equals) {
        return ordered_json{{"rule", "value"}, {"cell", cell}, {"equals", equals}, {"formula", true}};
    };
    // 0.4629 counts as equal to 0.4625 but 0.4635 does not, so only a small difference is
    // tolerated. An array of "equals" values is accepted if any one of them matches.
    EXPECT_TRUE(passes(d, value("A1", 0.4625)));
    EXPECT_TRUE(passes(d, value("a2", 0.4625)));
    EXPECT_FALSE(passes(d, value("A3", 0.4625)));
    EXPECT_TRUE(passes(d, value("A3", {0.4625, 0.4635})));
    // Without caseSensitive, "pass" matches "PASS", and the padded " 12 " matches the number 12.
    // Text never equals the number 0.
    EXPECT_TRUE(passes(d, value("A4", "pass")));
    EXPECT_TRUE(passes(d, value("A5", 12)));
    EXPECT_FALSE(passes(d, value("A4", 0)));
    // With caseSensitive set, only the exact spelling "PASS" matches.
    EXPECT_FALSE(passes(d, {{"rule", "value"}, {"cell", "A4"}, {"equals", "Pass"}, {"caseSensitive", true}}));
    EXPECT_TRUE(passes(d, {{"rule", "value"}, {"cell", "A4"}, {"equals", "PASS"}, {"caseSensitive", true}}));

    auto cellsRule = [](const char* range, ordered_json props) {
        return ordered_json{{"rule", "cells"}, {"range", range}, {"props", props}};
    };
    // The stored "ff0000" matches "FF0000", so fill colours ignore case here as well.
    EXPECT_TRUE(passes(d, cellsRule("B1", {{"fillColor", {"FF0000"}}})));
    // A range with "$" signs is accepted. Every cell in A1:A3 has to show the default size 11 and
    // no bold.
    EXPECT_TRUE(passes(d, cellsRule("$A$1:A3", {{"fontSize", {11}}, {"bold", {false}}})));
    // An absent cell counts as not bold, and a bare value is accepted in place of a list. An
    // absent cell still fails a numberFormat of "General".
    EXPECT_TRUE(passes(d, cellsRule("Z99", {{"bold", false}})));
    EXPECT_FALSE(passes(d, cellsRule("Z99", {{"numberFormat", {"General"}}})));
    // Text that is not a cell range makes the rule fail rather than pass vacuously.
    EXPECT_FALSE(passes(d, cellsRule("nowhere", {{"bold", false}})));
    // This passes even though B1 in the range is filled, so "anchor" limits the check to A1, the
    // top-left cell.
    EXPECT_TRUE(passes(d, {{"rule", "cells"}, {"range", "A1:B1"}, {"anchor", true}, {"props", {{"fillColor", nullptr}}}}));
    // An unknown rule fails. An empty anyOf fails and an empty allOf passes, as with logical OR
    // and AND over no terms.
    EXPECT_FALSE(passes(d, {{"rule", "mystery"}}));
    EXPECT_FALSE(passes(d, {{"rule", "anyOf"}, {"criteria", ordered_json::array()}}));
    EXPECT_TRUE(passes(d, {{"rule", "allOf"}, {"criteria", ordered_json::array()}}));
    // A1, A2 and the empty C9 share a format. The filled B1 does not match A2.
    EXPECT_TRUE(passes(d, {{"rule", "sameFormat"}, {"source", "A1"}, {"targets", {"A2", "C9"}}}));
    EXPECT_FALSE(passes(d, {{"rule", "sameFormat"}, {"source", "B1"}, {"targets", {"A2"}}}));
}

TEST(SheetMarking, SheetSettings)
{
    const SheetDocument fresh = docWith({});
    // A sheet with no settings does not count as having its gridlines turned off.
    EXPECT_FALSE(passes(fresh, {{"rule", "sheet"}, {"path", "gridlines"}, {"equals", false}}));
    ordered_json settings = {{"printArea", "$A$1:$L$31"}, {"hiddenRows", {60, 61, 62, 63, 64, 65, 66}},
                             {"header", {{"right", "Page &[Page]"}}},
                             {"conditionalFormats", {{{"range", "H2:H31"}, {"type", "greaterThan"},
                                                      {"style", "greenDarkGreen"}, {"value", 1000}}}}};
    const SheetDocument d = docWith({}, {}, settings);
    // The stored print area "$A$1:$L$31" matches "A1:L31", so "$" signs are removed before the
    // comparison.
    EXPECT_TRUE(passes(d, {{"rule", "sheet"}, {"path", "printArea"}, {"in", {"A1:L31"}}}));
    // includesAll needs each listed row among the hidden rows. The string "62" does not match the
    // number 62.
    EXPECT_TRUE(passes(d, {{"rule", "sheet"}, {"path", "hiddenRows"}, {"includesAll", {62, 63, 64, 65}}}));
    EXPECT_FALSE(passes(d, {{"rule", "sheet"}, {"path", "hiddenRows"}, {"includesAll", {"62"}}}));
    // contains ignores case: "&[page]" is found in "Page &[Page]".
    EXPECT_TRUE(passes(d, {{"rule", "sheet"}, {"path", "header.right"}, {"contains", "&[page]"}}));
    // The path "name" is missing from the settings yet still equals "sheet1".
    EXPECT_TRUE(passes(d, {{"rule", "sheet"}, {"path", "name"}, {"equals", "sheet1"}}));
    const ordered_json cf = {{"type", "greaterThan"}, {"range", "H2:H31"}, {"style", "greenDarkGreen"}, {"value", 1000}};
    // The listed conditional format matches even though its keys are in a different order. A value
    // of "1000" as text does not match the stored number.
    EXPECT_TRUE(passes(d, {{"rule", "sheet"}, {"path", "conditionalFormats"}, {"includes", cf}}));
    ordered_json textValue = cf;
    textValue["value"] = "1000";
    EXPECT_FALSE(passes(d, {{"rule", "sheet"}, {"path", "conditionalFormats"}, {"includes", textValue}}));
    // A sheet rule with no comparison key fails.
    EXPECT_FALSE(passes(d, {{"rule", "sheet"}, {"path", "printArea"}}));
}

TEST(SheetMarking, SubmissionRecord)
{
    efficiency::Paper paper;
    paper.kind = efficiency::PaperKind::Excel;
    paper.slug = QStringLiteral("practice");
    paper.title = QStringLiteral("PRACTICE");
    paper.language = QStringLiteral("English");
    // There are three questions worth 5, 10 and 10, for a maximum of 25 and a pass mark of 9.
    // Question i needs cell Ai to equal i.
    paper.version.maximumMarks = 25;
    paper.version.passingMarks = 9;
    paper.version.workingMatterSnapshot = {{"schemaVersion", 1}, {"rows", 1}, {"cols", 1}, {"cells", ordered_json::object()}};
    for (int i = 1; i <= 3; ++i) {
        efficiency::Question q;
        q.questionNumber = i;
        q.marks = i == 1 ? 5 : 10;
        q.instruction = QStringLiteral("Type it.");
        efficiency::Rule r;
        r.expectedOperation = QStringLiteral("rule-criteria");
        r.allocatedMarks = q.marks;
        r.additionalCriteria = ordered_json::array(
            {{{"rule", "value"}, {"cell", QStringLiteral("A%1").arg(i).toStdString()}, {"equals", i}}});
        q.rules.push_back(r);
        paper.questions.push_back(q);
    }
    SheetDocument d;
    d.cells = sheetOf({{"A1", "1"}});
    d.operations = {QStringLiteral("edit")};
    // Only A1 = 1 is present, so only question 1 earns marks: the total is 5, below 9, and the
    // accuracy is 5 / 25 = 20.
    const SheetSubmission s = submitSheet(paper, documentToJson(d), 900);
    ASSERT_TRUE(s.accepted);
    EXPECT_EQ(s.total, 5);
    EXPECT_FALSE(s.passed);
    EXPECT_EQ(s.accuracy, 20);
    // The preset id is built from the paper slug, and the title from the paper title with the kind
    // added.
    EXPECT_EQ(s.presetId, QStringLiteral("excel-efficiency:practice"));
    EXPECT_EQ(s.presetTitle, QStringLiteral("PRACTICE (Excel Efficiency)"));
    EXPECT_EQ(s.durationSeconds, 900);

    ordered_json broken = documentToJson(d);
    // One formula with a semicolon makes the whole submission refused with the fixed
    // unreadable-sheet message, instead of being marked.
    broken["cells"]["A1"]["formula"] = "=A1;B1";
    const SheetSubmission refused = submitSheet(paper, broken, 900);
    EXPECT_FALSE(refused.accepted);
    EXPECT_EQ(refused.message, kUnreadableSheetMessage);

    // With no pass mark set and all three cells right, the full 25 gives passed and 100 accuracy.
    paper.version.passingMarks.reset();
    d.cells = sheetOf({{"A1", "1"}, {"A2", "2"}, {"A3", "3"}});
    const SheetSubmission full = submitSheet(paper, documentToJson(d), 900);
    EXPECT_TRUE(full.passed);
    EXPECT_EQ(full.accuracy, 100);
}
