/*
 * Exercises the Word marking engine from single value comparisons up to whole-paper results. It
 * covers loose and strict JSON equality, property specs (lists, notIn, regex), path reads on a
 * marked document including the page-border fields derived from the border string, target and rule
 * criteria, the merged-run view, and paper marking with parts, set-aside rules, rounding and pass
 * rules. The helpers build working-matter paragraphs, rules and papers in the snapshot schema that
 * markPaper reads. The `holds` helper wraps each document in a MarkedDocument first, so every
 * criterion case goes through the same read path the marker uses.
 */
#include "efficiency/word/criteria.h"
#include "efficiency/word/mergedview.h"
#include "efficiency/word/propertymatch.h"
#include "efficiency/word/wordmarking.h"

#include "wordfixtures.h"

#include <gtest/gtest.h>

using namespace lekhora;
using namespace lekhora::word;
using namespace lekhora::word::test;

namespace {

// Builds a fresh MarkedDocument for each call, so no state carries over between criterion checks.
bool holds(const Json& criterion, const Json& doc)
{
    const MarkedDocument marked(doc);
    return criterionHolds(criterion, marked);
}

// Builds one working-matter paragraph in the snapshot schema with a single run whose defaults are
// plain 11-point text. The id and paragraph number are fixed, so every paragraph built here
// carries the same ones.
Json wmParagraph(const std::string& text, const Json& changes = Json::object())
{
    Json p = Json::parse(R"j({"id":"matter-p-1","type":"paragraph","alignment":"left","leftIndent":0,"rightIndent":0,
                            "lineSpacing":1,"spaceBefore":0,"spaceAfter":8,"listGroup":null,"paragraphNumber":1})j");
    Json r = Json::parse(R"j({"bold":false,"italic":false,"underline":false,"strike":false,"fontFamily":"Calibri",
                            "fontSize":11,"color":null,"highlight":null})j");
    r["text"] = text;
    // Each key in `changes` replaces the run default of that name or adds a new field; for example
    // {"bold":true} turns bold:false into true.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        r[it.key()] = it.value();
    p["runs"] = Json::array({r});
    return p;
}

// Rules of this operation are judged by their additionalCriteria. A null label leaves partLabel
// unset, so such a rule belongs to no part.
efficiency::Rule rule(const Json& criteria, double marks, const char* label = nullptr)
{
    efficiency::Rule r;
    r.expectedOperation = "model-answer-match-v2";
    r.exactTarget = "rule";
    r.allocatedMarks = marks;
    r.additionalCriteria = criteria;
    if (label)
        r.partLabel = QString::fromLatin1(label);
    return r;
}

// Maximum 25 and pass mark 9 are the figures the totals, pass and percentage checks below are
// computed against. The working-matter snapshot is what marking compares with to set aside rules
// that are met before the candidate does anything.
efficiency::Paper paperWith(const Json& paragraphs, std::vector<efficiency::Question> questions)
{
    efficiency::Paper p;
    p.slug = "t";
    p.title = "T 1";
    p.language = "English";
    p.version.maximumMarks = 25;
    p.version.passingMarks = 9;
    p.version.workingMatterSnapshot = Json::object();
    p.version.workingMatterSnapshot["schemaVersion"] = "1";
    p.version.workingMatterSnapshot["language"] = "English";
    p.version.workingMatterSnapshot["paragraphs"] = paragraphs;
    p.questions = std::move(questions);
    return p;
}

// A words criterion requiring every word of the first body block (place 0) to be bold.
const Json kBold = Json::parse(R"j({"rule":"words","kind":"body","place":0,"props":{"bold":[true]}})j");

} // namespace

// Every value in the list counts as empty and so equals "0pt": zero in any unit, numeric zero,
// false, the empty string and null. A null pointer (missing) counts the same way. The third
// argument turns on case-insensitive comparison; a number never equals its string form, even then.
TEST(LooseEquality, TreatsEmptyValuesAlikeAndSpacesAsSpaces)
{
    const Json zeroPt = "0pt";
    for (const Json& v : {Json("0in"), Json("0px"), Json(0), Json(0.0), Json(false), Json(""), Json("0"), Json(nullptr)})
        EXPECT_TRUE(looseEqual(&v, zeroPt, false)) << v.dump();
    EXPECT_TRUE(looseEqual(nullptr, zeroPt, false));   // missing
    const Json nbsp = "Annual\u00a0Report";
    EXPECT_TRUE(looseEqual(&nbsp, Json("Annual Report"), false));
    EXPECT_FALSE(looseEqual(&nbsp, Json("annual report"), false));
    EXPECT_TRUE(looseEqual(&nbsp, Json("annual report"), true));
    const Json one = 1;
    EXPECT_TRUE(looseEqual(&one, Json(1.0), false));
    EXPECT_FALSE(looseEqual(&one, Json("1"), true));
    const Json arr = Json::parse("[1,[2,{\"a\":null}]]");
    EXPECT_TRUE(strictEqual(&arr, &arr));
}

TEST(PropertySpec, ArraysNotInRegexAndPlainValues)
{
    struct Case {
        Json value;
        const char* spec;
        bool expected;
    };
    // List specs match case-insensitively, and a plain string spec does too. Regex specs test the
    // text form of numbers but never booleans or null. No unit conversion happens, so "36pt"
    // differs from "0.5in".
    const Case cases[] = {
        {"Center", R"j(["center","justify"])j", true},
        {"left", R"j(["center","justify"])j", false},
        {"FF0000", R"j({"notIn":["000000","auto"]})j", true},
        {nullptr, R"j({"notIn":["000000"]})j", false},          // empty never passes notIn
        {"000000", R"j({"notIn":["000000"]})j", false},
        {"2", R"j({"regex":"^2(\\.0+)?$"})j", true},
        {"2.0", R"j({"regex":"^2(\\.0+)?$"})j", true},
        {2, R"j({"regex":"^2(\\.0+)?$"})j", true},              // numbers are matched by their text
        {"2.5", R"j({"regex":"^2(\\.0+)?$"})j", false},
        {"2\n", R"j({"regex":"^2$"})j", false},                  // "$" is the end of the text only
        {nullptr, R"j({"regex":"^(?!FF0000$)"})j", false},       // null never matches a pattern
        {"00B050", R"j({"regex":"^(?!FF0000$)"})j", true},
        {"ff0000", R"j({"regex":"^(?!FF0000$)"})j", false},      // case-insensitive search
        {true, R"j({"regex":"true"})j", false},
        {"x", R"j({"regex":"("})j", false},                       // does not compile: fails
        {"Justify", R"j("justify")j", true},
        {"36pt", R"j("0.5in")j", false},
    };
    // A null case value is passed as a null pointer, so it stands for a missing property rather
    // than a JSON null.
    for (const Case& c : cases)
        EXPECT_EQ(matchesSpec(c.value.is_null() ? nullptr : &c.value, Json::parse(c.spec)), c.expected)
            << c.value.dump() << " vs " << c.spec;
    const Json runValue = Json::parse(R"j({"bold":true,"color":"FF0000"})j");
    // Every key in the set must match. The missing italic passes [false,null], the missing
    // underline fails [true], and a set that is not an object matches anything.
    EXPECT_TRUE(matchesPropertySet(&runValue, Json::parse(R"j({"bold":[true],"italic":[false,null]})j")));
    EXPECT_FALSE(matchesPropertySet(&runValue, Json::parse(R"j({"underline":[true]})j")));
    EXPECT_TRUE(matchesPropertySet(&runValue, Json("not a set")));
}

TEST(DocumentPaths, ReadsBlocksPageLayoutAndBorderDerivatives)
{
    Json d = document({paragraph({run("One")}, Json::parse(R"j({"lineHeight":"1.5"})j")), paragraph({run("Two")})});
    // The border string carries width, style and colour, then the measure and sides tokens that
    // the derived pageLayout fields are read from.
    d["pageLayout"]["border"] = "1px dashed #00B050 measure:text sides:top,bottom,middle";
    const MarkedDocument m(d);
    // A missing attribute on an existing block reads as a matched null, while a block index past
    // the end reads as not matched.
    EXPECT_EQ(*m.read("blocks.0.attrs.lineHeight").value(), "1.5");
    EXPECT_TRUE(m.read("blocks.1.attrs.lineHeight").value()->is_null());
    EXPECT_FALSE(m.read("blocks.7.alignment").matched());
    EXPECT_TRUE(m.read("blocks.0").value()->is_null());
    // The sides are sorted and "middle" is dropped: top,bottom,middle reads as bottom,top.
    EXPECT_EQ(*m.read("pageLayout.borderSides").value(), "bottom,top");
    EXPECT_EQ(*m.read("pageLayout.borderMeasure").value(), "text");
    // With measure:text the distance reads 4 on each side; the border without a measure token
    // below reads 24.
    EXPECT_EQ(*m.read("pageLayout.borderDistance").value(), "4,4,4,4");
    d["pageLayout"]["border"] = "3px double rgb(0, 112, 192)";
    const MarkedDocument plain(d);
    // Without a sides token all four sides are listed, sorted by name.
    EXPECT_EQ(*plain.read("pageLayout.borderSides").value(), "bottom,left,right,top");
    EXPECT_EQ(*plain.read("pageLayout.borderDistance").value(), "24,24,24,24");
    d["pageLayout"]["border"] = "none";
    const MarkedDocument none(d);
    EXPECT_TRUE(none.read("pageLayout.borderSides").value()->is_null());
}

TEST(TargetCriterion, CountsFilledBlocksAndNonBlankRuns)
{
    // The candidate inserted an empty paragraph and a header; "blocks.1" still means the second
    // filled block of the whole document, and run 0 skips a blank leading run.
    const Json d = document({block("header", {run("Office Memo")}), paragraph({run("  ")}),
                             paragraph({run(" "), run("Bold text", {{"bold", true}})}), paragraph({run("Last")})});
    const auto target = [](const char* path, const Json& expected) {
        Json c = Json::object();
        c["target"] = path;
        c["expectedValue"] = expected;
        c["alternatives"] = Json::array();
        c["ignoreCase"] = false;
        return c;
    };
    // Counting only filled blocks, the header is blocks.0, the blank paragraph is skipped and the
    // bold paragraph is blocks.1. Run 0 skips the blank leading run and lands on "Bold text".
    EXPECT_TRUE(holds(target("blocks.1.runs.0.bold", true), d));
    EXPECT_TRUE(holds(target("blocks.1.runs.5.text", " Bold text"), d));   // text: the whole block, any run number
    EXPECT_FALSE(holds(target("blocks.1.runs.1.bold", false), d));         // no second non-blank run: no match
    EXPECT_TRUE(holds(target("blocks.9.alignment", Json()), d) == false);  // no such block: no match
    // With kind and place set, the block is chosen by its place among filled body blocks, not by
    // the index in the path. Place 0 is the bold paragraph and place 1 is "Last", so place 2 finds
    // nothing.
    Json positional = target("blocks.0.runs.0.text", "Last");
    positional["kind"] = "body";
    positional["place"] = 1;
    EXPECT_TRUE(holds(positional, d));
    positional["place"] = 2;
    EXPECT_FALSE(holds(positional, d));
    // "Last" has no marginLeft, and 36pt is not an empty value, so it fails. Once blocks[3] gets
    // 0.5in it matches the alternative.
    Json alternatives = target("blocks.2.attrs.marginLeft", "36pt");
    alternatives["alternatives"] = Json::array({"0.5in"});
    alternatives["kind"] = "body";
    alternatives["place"] = 1;
    EXPECT_FALSE(holds(alternatives, d));
    Json indented = d;
    indented["blocks"][3]["attrs"]["marginLeft"] = "0.5in";
    EXPECT_TRUE(holds(alternatives, indented));
    Json empty = target("blocks.2.attrs.marginRight", "0pt");   // missing counts as empty
    EXPECT_TRUE(holds(empty, d));
}

TEST(RuleCriteria, TextWordsRunTableAndList)
{
    const Json d = document({paragraph({run("The Government of India "), run("GOVERNMENT", {{"bold", true}}),
                                        run(" and the government.")}),
                             paragraph({run("शासन का कार्य", {{"fontFamily", "Mangal"}})}),
                             block("table", {run("")}, Json::parse(R"j({"rows":[["S.No.","Name"],["1","b"],["2","a"],["2",""],["10","c"]],
                                                                       "tableLayout":"window",
                                                                       "cellFormats":[[{"bold":true},{"bold":true}],[{},{}],[{},{}],[{},{}],[{},{"merged":true}]]})j")),
                             block("list-item", {run("One")}, Json::parse(R"j({"listStyle":"multilevel-decimal","listLevel":"1"})j")),
                             block("list-item", {run("Two")}, Json::parse(R"j({"listStyle":"multilevel-decimal","listLevel":"2"})j")),
                             block("list-item", {run("Three")}, Json::parse(R"j({"listStyle":"bullet"})j"))});
    struct Case {
        const char* criterion;
        bool expected;
    };
    // "government" occurs three times ignoring case but once with exact case. minCount and
    // maxCount 0 together demand absence. With props, every occurrence must match. The words rule
    // fails on place 0 until `except` removes its non-bold phrases. In the table, headerAt
    // compares trimmed text ignoring case, and sortedColumn skips the header row: 1, 2, 2, 10 read
    // numerically. Three list items exist, yet minItems 3 fails while two items on two levels
    // hold, so the bullet item is not counted with the multilevel ones.
    const Case cases[] = {
        {R"j({"rule":"text","find":"government","minCount":3})j", true},
        {R"j({"rule":"text","find":"government","minCount":4})j", false},
        {R"j({"rule":"text","find":"Government","caseSensitive":true,"maxCount":1})j", true},
        {R"j({"rule":"text","find":"Govt.","minCount":0,"maxCount":0})j", true},
        {R"j({"rule":"text","find":"India","minCount":0,"maxCount":0})j", false},
        {R"j({"rule":"text","find":"GOVERNMENT","caseSensitive":true,"props":{"bold":[true]}})j", true},
        {R"j({"rule":"text","find":"government","props":{"bold":[true]}})j", false},   // one occurrence is not bold
        {R"j({"rule":"text","find":"govern","wholeWord":true})j", false},
        {R"j({"rule":"text","find":"","minCount":0})j", false},
        {R"j({"rule":"words","place":1,"props":{"bold":[true]}})j", true},             // Devanagari: not checked
        {R"j({"rule":"words","place":0,"props":{"bold":[true]}})j", false},
        {R"j({"rule":"words","place":0,"props":{"bold":[true]},"except":["The Government of India","and the government."]})j", true},
        {R"j({"rule":"words","kind":"footer","props":{}})j", false},                  // nothing selected
        {R"j({"rule":"run","props":{"fontFamily":["mangal"]}})j", true},
        {R"j({"rule":"run","kind":"table","props":{"bold":[true]}})j", false},
        {R"j({"rule":"table","columns":2,"rowCount":5,"attrs":{"tableLayout":["window"]},"headerAt":{"1":" name "}})j", true},
        {R"j({"rule":"table","sortedColumn":0})j", true},                             // 1, 2, 2, 10 numerically
        {R"j({"rule":"table","sortedColumn":1})j", false},                            // b, a
        {R"j({"rule":"table","place":1})j", false},
        {R"j({"rule":"table","cellProps":{"bold":[true]},"onlyRow":0})j", true},
        {R"j({"rule":"table","cellProps":{"bold":[true]},"columnHeader":"name","nonEmptyOnly":true})j", false},
        {R"j({"rule":"table","cellProps":{"bold":[false]},"columnHeader":"name","onlyRow":4})j", true},   // merged cell skipped
        {R"j({"rule":"table","cellProps":{},"columnHeader":"Marks"})j", false},
        {R"j({"rule":"list","minItems":2,"minLevels":2})j", true},
        {R"j({"rule":"list","minItems":3})j", false},
        {R"j({"rule":"value","target":"blocks.0.attrs.listStyle","kind":"body","place":4,"spec":["multilevel-decimal"]})j", true},
        {R"j({"rule":"value","target":"blocks.0.alignment","kind":"body","place":9,"spec":["left"]})j", false},
        {R"j({"rule":"value","target":"blocks.2.attrs.tableLayout","spec":{"regex":"^win"}})j", true},
        {R"j({"rule":"anyOf","criteria":[{"rule":"list","minItems":9},{"rule":"run","props":{"bold":[true]}}]})j", true},
        {R"j({"rule":"anyOf","criteria":"x"})j", false},
        {R"j({"rule":"sparkle"})j", false},
        {R"j("not a criterion")j", false},
    };
    // Unknown rule names, a non-array anyOf list and a criterion that is not an object all
    // evaluate to false rather than throwing.
    for (const Case& c : cases)
        EXPECT_EQ(holds(Json::parse(c.criterion), d), c.expected) << c.criterion;
}

TEST(MergedView, JoinsEquallyFormattedRunsAndDropsPunctuationRuns)
{
    const Json d = document({paragraph({run("Bold", {{"bold", true}}), run(" ", {{"bold", false}}), run("words", {{"bold", true}})}),
                             paragraph({run("—"), run("…")})});
    const Json view = wordMergedView(d);
    // The blank run's bold:false is ignored, so "Bold", " " and "words" join into one run.
    ASSERT_EQ(view["blocks"][0]["runs"].size(), 1u);
    EXPECT_EQ(view["blocks"][0]["runs"][0]["text"], "Bold words");
    EXPECT_EQ(view["blocks"][1]["runs"].size(), 2u);   // nothing kept: block stays as it is
    // A target on the first run's text expecting both words only holds on the merged view.
    efficiency::Rule r = rule(Json::parse(R"j([{"target":"blocks.0.runs.0.bold","expectedValue":true},
                                             {"rule":"text","find":"Bold words","props":{"bold":[true]}}])j"), 2);
    // On the raw document "Bold words" spans the non-bold space run, so the text rule's bold props
    // fail and the rule scores 0. ruleScore through the subject also tries the merged view, where
    // one bold run carries the phrase, and earns the full 2.
    const MarkingSubject subject(d);
    EXPECT_EQ(ruleScoreOn(r, subject.document(), nullptr), 0);
    EXPECT_EQ(ruleScore(r, subject, nullptr), 2);
}

TEST(QuestionMarking, SetsAsideRulesTheWorkingMatterMeetsAndMarksParts)
{
    // In the working matter the heading is already bold and the body text is plain.
    const Json wm = Json::array({wmParagraph("Heading", {{"bold", true}}), wmParagraph("Body text")});
    const Json boldFirst = Json::array({kBold});
    const Json boldSecond = Json::parse(R"j([{"rule":"words","kind":"body","place":1,"props":{"bold":[true]}}])j");
    const Json italicSecond = Json::parse(R"j([{"rule":"words","kind":"body","place":1,"props":{"italic":[true]}}])j");
    const Json centred = Json::parse(R"j([{"rule":"value","target":"blocks.0.alignment","kind":"body","place":1,"spec":["center"]}])j");

    efficiency::Question already{1, 1, "Make the heading bold.", 2, std::nullopt, {rule(boldFirst, 2)}};
    efficiency::Question parts{2, 2, "Format paragraph two: a) bold b) italic c) centred.", 5, std::nullopt,
                               {rule(boldSecond, 1.67, "a"), rule(italicSecond, 1.67, "b"), rule(centred, 1.66, "c")}};
    efficiency::Question noMarkers{3, 3, "Make paragraph two bold and italic.", 2, std::nullopt,
                                   {rule(boldSecond, 1, "a"), rule(italicSecond, 1, "b")}};
    efficiency::Question partAlreadyMet{4, 4, "a) bold heading b) bold body", 5, std::nullopt,
                                        {rule(boldFirst, 2.5, "a"), rule(boldSecond, 2.5, "b")}};
    const efficiency::Paper paper = paperWith(wm, {already, parts, noMarkers, partAlreadyMet});

    const Json candidate = document({paragraph({run("Heading", {{"bold", true}})}),
                                     paragraph({run("Body text", {{"bold", true}, {"italic", true}})})});
    // Q1 scores 0 because its only rule was already met. Q2's text has a) b) c) markers, so the
    // parts score separately: bold and italic earn 1.67 + 1.67 = 3.34 and c earns 0. Q4 sets aside
    // part a and gives b the whole 5. The total is 0 + 3.34 + 2 + 5 = 10.34, which passes at 9 and
    // is 41% of 25.
    const PaperResult r = markPaper(paper, candidate);
    ASSERT_EQ(r.questions.size(), 4u);
    EXPECT_EQ(r.questions[0].marks, 0);      // only rule met by the working matter: nothing to earn
    EXPECT_TRUE(r.questions[1].byParts);
    EXPECT_DOUBLE_EQ(r.questions[1].marks, 3.34);
    ASSERT_EQ(r.questions[1].parts.size(), 3u);
    EXPECT_EQ(r.questions[1].parts[2].label, "c");
    EXPECT_EQ(r.questions[1].parts[2].awarded, 0);
    EXPECT_DOUBLE_EQ(r.questions[1].parts[2].maximum, 1.66);
    EXPECT_FALSE(r.questions[2].byParts);    // labels without a) b) markers: all or nothing
    EXPECT_EQ(r.questions[2].marks, 2);
    EXPECT_DOUBLE_EQ(r.questions[3].marks, 5);   // part a set aside, part b earned
    EXPECT_DOUBLE_EQ(r.total, 10.34);
    EXPECT_TRUE(r.passed);
    EXPECT_EQ(r.percentage, 41);

    // Part c already met by the working matter: parts a and b give full marks.
    Json centredWm = wm;
    centredWm[1]["alignment"] = "center";
    const efficiency::Paper paper2 = paperWith(centredWm, {parts});
    Json centredCandidate = candidate;
    centredCandidate["blocks"][1]["alignment"] = "center";
    // Part c is set aside here, so parts a and b share the question's 5 marks.
    EXPECT_DOUBLE_EQ(markPaper(paper2, centredCandidate).questions[0].marks, 5);
}

TEST(QuestionMarking, TotalsRoundAndPassRules)
{
    // Markers are counted only where no letter precedes them: "xe)" is not counted, while "(c)"
    // and "d)four" are, giving 4. In the second string "i)" is not counted either.
    EXPECT_EQ(partMarkerCount("Do this: a) one, b) two (c) three d)four xe) no"), 4);
    EXPECT_EQ(partMarkerCount("A) first B) second i) no"), 2);
    EXPECT_DOUBLE_EQ(roundMarks(8.999999), 9);
    // Marks round to two decimals, half up: 3.335 gives 3.34 and 1.664999 gives 1.66.
    EXPECT_DOUBLE_EQ(roundMarks(3.335), 3.34);
    EXPECT_DOUBLE_EQ(roundMarks(1.664999), 1.66);

    // Question marks whose sum is 8.999999 still pass at 9.
    const Json wm = Json::array({wmParagraph("Heading")});
    std::vector<efficiency::Question> qs;
    // Each question's single 1-mark rule earns the question's full 2.999999667. The three sum to
    // 8.999999001, which rounds to 9 and meets the pass mark; 9 of 25 is 36%.
    for (int i = 0; i < 3; ++i)
        qs.push_back({i + 1, i + 1, "Bold.", 2.999999667, std::nullopt, {rule(Json::array({kBold}), 1)}});
    efficiency::Paper paper = paperWith(wm, qs);
    const Json bold = document({paragraph({run("Heading", {{"bold", true}})})});
    PaperResult r = markPaper(paper, bold);
    EXPECT_DOUBLE_EQ(r.total, 9);
    EXPECT_TRUE(r.passed);
    EXPECT_EQ(r.percentage, 36);

    // Without a pass mark only full marks pass: 9 of 9 passes, 9 of 25 does not.
    paper.version.passingMarks.reset();   // only full marks pass
    paper.version.maximumMarks = 9;
    EXPECT_TRUE(markPaper(paper, bold).passed);
    paper.version.maximumMarks = 25;
    EXPECT_FALSE(markPaper(paper, bold).passed);
    EXPECT_EQ(markPaper(paper, document({paragraph({run("Heading")})})).total, 0);

    paper.questions[0].rules.clear();     // a question without rules scores nothing
    EXPECT_EQ(markPaper(paper, bold).questions[0].marks, 0);
}

TEST(QuestionMarking, LegacyOperationPath)
{
    const Json wm = Json::array({wmParagraph("Heading"), wmParagraph("Second")});
    efficiency::Rule legacy;
    legacy.expectedOperation = "bold";
    legacy.exactTarget = "blocks.1.runs.0.bold";
    legacy.expectedValue = true;
    legacy.allocatedMarks = 2;
    legacy.partialMarks = 0.5;
    legacy.additionalCriteria = Json::array();
    // A legacy rule names an operation and a fixed path with an expected value, and partialMarks
    // covers the case where the operation was used but the value is wrong.
    efficiency::Paper paper = paperWith(wm, {{1, 1, "Bold the second paragraph.", 2, std::nullopt, {legacy}}});
    // The model answer's second filled paragraph gives the ordinal used when the written path
    // misses.
    paper.version.modelAnswerSnapshot = document({paragraph({run("Heading")}), paragraph({run("Second", {{"bold", true}})})});

    // An empty paragraph before the target: the written path fails, the model's ordinal finds it.
    Json shifted = document({paragraph({run("Heading")}), paragraph({run("")}), paragraph({run("Second", {{"bold", true}})})});
    EXPECT_EQ(markPaper(paper, shifted).questions[0].marks, 2);
    Json usedBold = document({paragraph({run("Heading")}), paragraph({run("Second")})});
    usedBold["operations"] = Json::array({"bold"});
    // The document's operations list records commands the candidate used. Listing "bold" with no
    // bold run earns partialMarks 0.5; an empty list earns 0.
    const MarkingSubject subject(usedBold);
    EXPECT_DOUBLE_EQ(ruleScore(legacy, subject, nullptr), 0.5);   // command used, value wrong: partial marks
    usedBold["operations"] = Json::array();
    const MarkingSubject none(usedBold);
    EXPECT_EQ(ruleScore(legacy, none, nullptr), 0);
}
