/*
 * Checks the built-in Word paper catalogue against a table of expected counts, then marks every
 * paper twice. A reshaped copy of each model answer must earn full marks, and the untouched
 * working matter must earn nothing. The reshaped helper rewrites a model answer in ways the marker
 * has to tolerate. Both marking tests pass the document through validateStructuredDocument before
 * markPaper, so an invalid document fails apart from a wrong mark. Lookup by slug, capability
 * profiles and the hub model groups are covered along the way.
 */
#include "efficiency/word/capabilityprofiles.h"
#include "efficiency/papers/hubmodel.h"
#include "efficiency/papers/papercatalogue.h"
#include "efficiency/papercheck.h"
#include "efficiency/word/documentvalidation.h"
#include "efficiency/word/wordmarking.h"
#include "efficiency/word/workingmatter.h"

#include <gtest/gtest.h>

using namespace lekhora;
using efficiency::Json;
using efficiency::PaperKind;

TEST(BuiltInWordPapers, CatalogueMatchesThePublishedList)
{
    // The rules column is the sum of rule counts over all of a paper's questions. The paragraphs
    // column counts working-matter paragraphs and the blocks column counts model-answer blocks.
    struct Row {
        const char* slug;
        const char* title;
        const char* language;
        size_t questions, rules, paragraphs, blocks;
    };
    // Rows are compared with catalogue.papers by index, so the catalogue's order is checked as
    // well as its contents. Titles need not follow slugs: "efficiency-test-6" is titled
    // "EFFICIENCY TEST 8".
    const Row rows[] = {
        {"efficiency-test-1", "EFFICIENCY TEST 1", "English", 13, 13, 12, 12},
        {"efficiency-test-2", "EFFICIENCY TEST 2", "English", 5, 15, 5, 6},
        {"efficiency-test-3", "EFFICIENCY TEST 3", "English", 15, 15, 7, 9},
        {"hindi-efficiency-test-1", "EFFICIENCY TEST 1", "Hindi", 15, 15, 20, 21},
        {"efficiency-test-2-hindi", "EFFICIENCY TEST 2", "Hindi", 15, 17, 6, 7},
        {"efficiency-test-3-hindi", "EFFICIENCY TEST 3", "Hindi", 15, 15, 6, 5},
        {"efficiency-test-4", "EFFICIENCY TEST 4", "Hindi", 15, 15, 8, 9},
        {"efficiency-test-5", "EFFICIENCY TEST 5", "Hindi", 15, 15, 7, 10},
        {"efficiency-test-6-hindi", "EFFICIENCY TEST 6", "Hindi", 15, 15, 8, 10},
        {"efficiency-test-6-hindi-2", "EFFICIENCY TEST 7", "Hindi", 15, 15, 12, 15},
        {"efficiency-test-6", "EFFICIENCY TEST 8", "Hindi", 16, 16, 12, 16},
    };
    const auto& catalogue = efficiency::builtInCatalogue(PaperKind::Word);
    // Load errors are joined into the failure message, so a paper that failed to load is named in
    // the output.
    EXPECT_TRUE(catalogue.loadErrors.isEmpty()) << catalogue.loadErrors.join("; ").toStdString();
    // Stops here before the loop can index past the end of a shorter catalogue.
    ASSERT_EQ(catalogue.papers.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const efficiency::Paper& p = catalogue.papers[i];
        const Row& r = rows[i];
        EXPECT_EQ(p.slug, r.slug);
        EXPECT_EQ(p.title, r.title) << r.slug;
        EXPECT_EQ(p.language, r.language) << r.slug;
        EXPECT_EQ(p.questions.size(), r.questions) << r.slug;
        size_t ruleCount = 0;
        for (const auto& q : p.questions)
            ruleCount += q.rules.size();
        EXPECT_EQ(ruleCount, r.rules) << r.slug;
        EXPECT_EQ(p.version.workingMatterSnapshot["paragraphs"].size(), r.paragraphs) << r.slug;
        EXPECT_EQ(p.version.modelAnswerSnapshot["blocks"].size(), r.blocks) << r.slug;
        // Every built-in paper is marked out of 25 with a pass mark of 9.
        EXPECT_EQ(p.version.maximumMarks, 25);
        EXPECT_EQ(p.version.passingMarks, 9);
    }
    // Papers of both languages named "EFFICIENCY TEST 1" are found by slug, never by title.
    EXPECT_EQ(efficiency::findPaper(PaperKind::Word, "hindi-efficiency-test-1")->language, "Hindi");
    // Slug lookup is case-sensitive: a capitalised slug finds nothing.
    EXPECT_EQ(efficiency::findPaper(PaperKind::Word, "Efficiency-Test-1"), nullptr);
    EXPECT_TRUE(efficiency::capabilityProfileFor("efficiency-test-6").has_value());
    EXPECT_EQ(efficiency::capabilityProfileFor("efficiency-test-6")->fontSizeMax, 1638);
    EXPECT_FALSE(efficiency::capabilityProfileFor("no-such-paper").has_value());

    // With an empty argument, section 0 has two groups, English then Hindi. The Hindi heading's
    // count of 8 matches the Hindi rows above.
    const efficiency::HubModel hub = efficiency::buildBuiltInHubModel({});
    ASSERT_EQ(hub.sections[0].groups.size(), 2u);
    EXPECT_EQ(hub.sections[0].groups[1].heading, QStringLiteral("Hindi (हिंदी) 8 tests"));
    EXPECT_EQ(hub.sections[0].groups[1].entries.back().slug, "efficiency-test-6");
    // The route is "/efficiency/word2013/" followed by the slug.
    EXPECT_EQ(hub.sections[0].groups[0].entries[0].route, "/efficiency/word2013/efficiency-test-1");
}

TEST(BuiltInWordPapers, PassTheSelfCheck)
{
    // The ASSERT keeps an empty result list from passing the loop vacuously.
    const std::vector<efficiency::PaperCheckResult> results = efficiency::checkBuiltInPapers(PaperKind::Word);
    ASSERT_FALSE(results.empty());
    for (const efficiency::PaperCheckResult& r : results)
        EXPECT_TRUE(r.ok()) << r.slug.toStdString() << ": " << r.problems.join("\n  ").toStdString();
}

namespace {

// A correct answer written differently from the model: empty paragraphs between the blocks, the
// header moved to the very end of the document, and every run split at its spaces into runs of the
// same formatting.
Json reshaped(const Json& model)
{
    // Starting from a copy of the model keeps every top-level key; only blocks is replaced.
    Json out = model;
    Json blocks = Json::array();
    Json headers = Json::array();
    int id = 0;
    // Empty paragraphs get ids "extra-0", "extra-1" and so on from the shared counter, so their
    // ids never repeat.
    const auto emptyParagraph = [&] {
        Json p = Json::object();
        p["id"] = "extra-" + std::to_string(id++);
        p["type"] = "paragraph";
        p["alignment"] = "left";
        p["runs"] = Json::array({word::defaultRun()});
        p["attrs"] = Json::object();
        return p;
    };
    for (const Json& b : model["blocks"]) {
        Json copy = b;
        // Table blocks keep their runs untouched; only other blocks have their runs split.
        if (copy["type"] != "table") {
            Json runs = Json::array();
            for (const Json& r : b["runs"]) {
                const std::string text = r["text"].get<std::string>();
                size_t start = 0;
                // Each piece ends just after a space, so the space stays with the word before it.
                // "a bc d" becomes "a ", "bc ", "d", and joining the pieces gives back the
                // original text.
                while (start < text.size()) {
                    size_t space = text.find(' ', start);
                    const size_t end = space == std::string::npos ? text.size() : space + 1;
                    Json piece = r;
                    piece["text"] = text.substr(start, end - start);
                    runs.push_back(piece);
                    start = end;
                }
                // The while loop adds nothing for empty text, so the empty run is pushed as it is
                // rather than lost.
                if (text.empty())
                    runs.push_back(r);
            }
            copy["runs"] = runs;
        }
        // Headers are held back and appended after all other blocks, with no empty paragraph put
        // before them.
        if (copy["type"] == "header") {
            headers.push_back(copy);
            continue;
        }
        // Every other block, tables included, is preceded by an empty paragraph.
        blocks.push_back(emptyParagraph());
        blocks.push_back(copy);
    }
    for (const Json& h : headers)
        blocks.push_back(h);
    out["blocks"] = blocks;
    return out;
}

} // namespace

TEST(BuiltInWordPapers, ACorrectAnswerEarnsFullMarksHoweverItIsLaidOut)
{
    ASSERT_FALSE(efficiency::builtInPapers(PaperKind::Word).empty());
    for (const efficiency::Paper& p : efficiency::builtInPapers(PaperKind::Word)) {
        const Json answer = reshaped(p.version.modelAnswerSnapshot);
        ASSERT_TRUE(word::validateStructuredDocument(answer).ok) << p.slug.toStdString();
        const word::PaperResult r = word::markPaper(p, answer);
        // DOUBLE_EQ is used because the total is floating point; 25 equals every paper's
        // maximumMarks.
        EXPECT_DOUBLE_EQ(r.total, 25) << p.slug.toStdString();
        EXPECT_TRUE(r.passed);
        EXPECT_EQ(r.percentage, 100);
        for (const auto& q : r.questions)
            EXPECT_DOUBLE_EQ(q.marks, q.max) << p.slug.toStdString() << " Q" << q.number;
    }
}

TEST(BuiltInWordPapers, TheUntouchedStartEarnsNothing)
{
    ASSERT_FALSE(efficiency::builtInPapers(PaperKind::Word).empty());
    for (const efficiency::Paper& p : efficiency::builtInPapers(PaperKind::Word)) {
        // The conversion result may hold no document, so it is checked before being dereferenced.
        const auto start = word::workingMatterToDocument(p.version.workingMatterSnapshot);
        ASSERT_TRUE(start.document) << p.slug.toStdString();
        EXPECT_TRUE(word::validateStructuredDocument(*start.document).ok) << p.slug.toStdString();
        const word::PaperResult r = word::markPaper(p, *start.document);
        EXPECT_EQ(r.total, 0) << p.slug.toStdString();
        EXPECT_FALSE(r.passed);
    }
}
