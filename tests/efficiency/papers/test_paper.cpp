/*
 * Tests how paper JSON is read and written. `readPaper` and `readPaperText` check an envelope of
 * slug, title, language, version and questions for a given kind, and return either a paper or an
 * error naming the bad member. `paperToJson` and `toJsonText` write it back in member order with
 * numbers in a fixed text form. `numberText`, `parseJson`, `readJsonText`, `nestingDepth` and
 * `utf16Length` are tested as helpers. A last test loads a folder of such files through
 * `loadPaperFolder` and checks its order and error reporting.
 */
#include "efficiency/papers/durationoptions.h"
#include "efficiency/papers/paper.h"
#include "storage/jsonreader.h"

#include <gtest/gtest.h>

using namespace lekhora::efficiency;

namespace {

// A minimal valid paper: one question with one rule, a null `passingMarks` and non-empty
// snapshots. Each test mutates its own copy.
Json samplePaper()
{
    return Json::parse(R"({
      "slug": "sample-paper", "title": "SAMPLE 1", "language": "English",
      "version": {"description": "", "maximumMarks": 25, "passingMarks": null,
                  "durationOptions": [60, 7], "instructionsMarkdown": "1. Do it.\r\n2. **Now**.",
                  "workingMatterSnapshot": {"schemaVersion": "1"}, "modelAnswerSnapshot": {"schemaVersion": "2"}},
      "questions": [
        {"questionNumber": 1, "displayOrder": 1, "instruction": "Bold it.", "marks": 1.66, "section": null,
         "rules": [{"partLabel": "a", "expectedOperation": "model-answer-match-v2", "exactTarget": "rule",
                    "expectedValue": null, "allocatedMarks": 1.66, "partialMarks": null,
                    "additionalCriteria": [{"rule": "run", "props": {"bold": [true]}}]}]}
      ]})");
}

} // namespace

TEST(Paper, ReadsEnvelopeAndReplacesStoredDurations)
{
    // The kind comes from the caller, not from the JSON, so the same text reads as an Excel paper
    // here.
    const PaperReadResult r = readPaper(samplePaper(), PaperKind::Excel);
    ASSERT_TRUE(r.paper) << r.error.toStdString();
    const Paper& p = *r.paper;
    EXPECT_EQ(p.kind, PaperKind::Excel);
    EXPECT_EQ(p.slug, "sample-paper");
    EXPECT_FALSE(p.version.passingMarks.has_value());
    // The stored durations [60, 7] are discarded and replaced by the fixed list 600 to 1800 in
    // steps of 300; the default is the first of them.
    EXPECT_EQ(p.version.durationOptions, (std::vector<int>{600, 900, 1200, 1500, 1800}));
    EXPECT_EQ(defaultPaperDuration(), 600);
    ASSERT_EQ(p.questions.size(), 1u);
    ASSERT_EQ(p.questions[0].rules.size(), 1u);
    EXPECT_EQ(*p.questions[0].rules[0].partLabel, "a");
    EXPECT_DOUBLE_EQ(p.questions[0].marks, 1.66);
    EXPECT_EQ(p.questions[0].rules[0].additionalCriteria.size(), 1u);
}

TEST(Paper, RoundTripsThroughJsonKeepingMemberOrder)
{
    const Paper p = *readPaper(samplePaper(), PaperKind::Word).paper;
    const QByteArray text = toJsonText(paperToJson(p));
    // Members come back in file order. `durationOptions` is written as the replaced list, so the
    // stored [60, 7] is gone after a round trip.
    EXPECT_TRUE(text.startsWith(R"({"slug":"sample-paper","title":"SAMPLE 1","language":"English","version":{"description":"","maximumMarks":25,"passingMarks":null,"durationOptions":[600,900,1200,1500,1800])"))
        << text.toStdString();
    // 1.66 is written in its short form, not as a long binary expansion.
    EXPECT_TRUE(text.contains(R"("marks":1.66)"));
    const Paper back = *readPaperText(text, PaperKind::Word).paper;
    EXPECT_EQ(back.questions[0].instruction, p.questions[0].instruction);
}

TEST(Paper, RejectsMalformedEnvelopes)
{
    struct Case {
        const char* pointer;
        Json value;
        const char* member;
    };
    // Each case puts a wrong-typed value at one JSON pointer: a number slug, maximumMarks as the
    // string "25", questions as an object, a null `allocatedMarks`, an array snapshot and a
    // fractional question number. The error must name the member.
    const Case cases[] = {
        {"/slug", 5, "slug"},
        {"/version/maximumMarks", "25", "maximumMarks"},
        {"/questions", Json::object(), "questions"},
        {"/questions/0/rules/0/allocatedMarks", nullptr, "allocatedMarks"},
        {"/version/workingMatterSnapshot", Json::array(), "workingMatterSnapshot"},
        {"/questions/0/questionNumber", 1.5, "questionNumber"},
    };
    for (const Case& c : cases) {
        // A fresh copy each time, so only one member is wrong per case.
        Json paper = samplePaper();
        paper[Json::json_pointer(c.pointer)] = c.value;
        const PaperReadResult r = readPaper(paper, PaperKind::Word);
        EXPECT_FALSE(r.paper) << c.pointer;
        EXPECT_TRUE(r.error.contains(QLatin1String(c.member))) << r.error.toStdString();
    }
    // Text that does not parse, and a top-level array, both give no paper.
    EXPECT_FALSE(readPaperText("{not json", PaperKind::Word).paper);
    EXPECT_FALSE(readPaper(Json::array(), PaperKind::Word).paper);
}

TEST(JsonText, PrintsNumbersLikeTheStoredFiles)
{
    // Whole values print without a decimal point, -0 prints as 0, and 1.15 keeps its short form.
    // Large and tiny values switch to an exponent with no zero padding ("1e-7"), while 0.000001
    // stays in fixed form.
    const std::pair<double, const char*> cases[] = {
        {25.0, "25"}, {1.66, "1.66"}, {0.5, "0.5"}, {-0.0, "0"}, {1.15, "1.15"}, {34.8696, "34.8696"},
        {1e21, "1e+21"}, {1e-7, "1e-7"}, {0.000001, "0.000001"}, {123456789012.5, "123456789012.5"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(numberText(value), QString::fromLatin1(text)) << value;
    Json j = Json::object();
    j["a"] = 1.0;
    // NaN has no JSON form; it is written as null.
    j["b"] = std::nan("");
    j["c"] = Json::array({2.5, -0.0});
    EXPECT_EQ(toJsonText(j), R"({"a":1,"b":null,"c":[2.5,0]})");
    // The second argument is the indent width: one space per level here.
    EXPECT_EQ(toJsonText(Json::parse(R"({"x":[1,{"y":"z"}]})"), 1), "{\n \"x\": [\n  1,\n  {\n   \"y\": \"z\"\n  }\n ]\n}");
}

TEST(JsonText, MeasuresDepthWithoutRecursion)
{
    // Reading refuses text nested past the limit; a value built deeper is still measured safely.
    std::string deep(200000, '[');
    deep += std::string(200000, ']');
    EXPECT_FALSE(parseJson(QByteArray::fromStdString(deep)));
    // The slice starts 1000 characters before the middle and is 2000 long, so it holds exactly
    // 1000 '[' then 1000 ']' and fits the limit of 1000 passed here.
    const auto value = lekhora::storage::readJsonText(std::string_view(deep).substr(200000 - 1000, 2000), 1000);
    ASSERT_TRUE(value);
    // The depth count stops one past the cap: a 1000-deep value measured with cap 64 reports 65.
    EXPECT_EQ(nestingDepth(*value, 64), 65);
    // The object, the array, the inner object and the empty array make depth 4; the scalar 1 adds
    // none.
    EXPECT_EQ(nestingDepth(Json::parse(R"({"a":[1,{"b":[]}]})"), 64), 4);
    // The length is counted in UTF-16 units of UTF-8 input. The final four-byte sequence needs a
    // surrogate pair, so it counts twice.
    EXPECT_EQ(utf16Length("a\xC3\xA9\xE0\xA4\x95\xF0\x9F\x98\x80"), 5);
}

#include "efficiency/papers/papercatalogue.h"

#include <QFile>
#include <QTemporaryDir>

TEST(PaperCatalogue, LoadsAFolderInHubOrderAndReportsBadFiles)
{
    QTemporaryDir dir;
    // The `ASSERT` inside the lambda only leaves the lambda on failure; the test then goes on with
    // that file missing.
    const auto write = [&](const char* name, const QByteArray& text) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    Json a = samplePaper();
    a["slug"] = "b-hindi";
    a["language"] = "Hindi";
    a["title"] = "TEST 1";
    Json b = samplePaper();
    b["slug"] = "a-english";
    b["title"] = "TEST 2";
    Json c = samplePaper();
    c["slug"] = "c-english";
    c["title"] = "TEST 10";
    // The file names run in a different order from the expected catalogue, so the order checked
    // below comes from language and title number, not from file names.
    write("1.json", toJsonText(a));
    write("2.json", toJsonText(c));
    write("3.json", toJsonText(b));
    // A top-level array is not a paper; its error is prefixed with the file name.
    write("4.json", "[]");
    // The second file with slug "a-english" is rejected as a duplicate.
    write("5.json", toJsonText(b));   // same slug again
    // A non-JSON file is skipped without an error, so there are only two load errors.
    write("notes.txt", "ignored");

    const PaperCatalogue cat = loadPaperFolder(dir.path(), PaperKind::Word);
    ASSERT_EQ(cat.papers.size(), 3u);
    // English before Hindi, and TEST 2 before TEST 10 by number. The Hindi "TEST 1" comes last
    // despite its lower number.
    EXPECT_EQ(cat.papers[0].slug, "a-english");
    EXPECT_EQ(cat.papers[1].slug, "c-english");
    EXPECT_EQ(cat.papers[2].slug, "b-hindi");
    ASSERT_EQ(cat.loadErrors.size(), 2);
    EXPECT_TRUE(cat.loadErrors[0].startsWith("4.json: "));
    EXPECT_TRUE(cat.loadErrors[1].contains("duplicate slug"));
    // `findPaper` searches the built-in Excel papers and gives null for an unknown slug.
    EXPECT_EQ(findPaper(PaperKind::Excel, "no-such-paper"), nullptr);
}
