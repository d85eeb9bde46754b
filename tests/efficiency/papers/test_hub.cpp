/*
 * Tests the paper ordering helpers and `buildHubModel`, which turns the Word and Excel paper lists
 * into a hub of sections, language groups and entries. Within a group, papers are ordered by the
 * first number in their title. Each entry gets a title, a "questions · marks" detail and a route,
 * and the route depends on whether a Word paper's slug is in the built-in list. An optional
 * visibility callback, given "kind:slug" keys, hides entries.
 */
#include "efficiency/papers/hubmodel.h"
#include "efficiency/papers/paperorder.h"

#include <gtest/gtest.h>

using namespace lekhora::efficiency;

namespace {

// Builds a paper carrying only what the hub reads. Every paper gets 25 maximum marks and, by
// default, 2 empty questions, so the detail line shows the question count passed in.
Paper paper(PaperKind kind, const char* slug, const char* title, const char* language, int questions = 2)
{
    Paper p;
    p.kind = kind;
    p.slug = QString::fromUtf8(slug);
    p.title = QString::fromUtf8(title);
    p.language = QString::fromUtf8(language);
    p.version.maximumMarks = 25;
    p.questions.resize(size_t(questions));
    return p;
}

QStringList slugsOf(const HubGroup& g)
{
    QStringList out;
    for (const HubEntry& e : g.entries)
        out += e.slug;
    return out;
}

} // namespace

TEST(PaperOrder, OrdersByTheFirstNumberInTheTitle)
{
    // Only the first number counts: "12 (2)" yields 12.
    EXPECT_EQ(titleNumber("EFFICIENCY TEST 12 (2)"), 12);
    EXPECT_FALSE(titleNumber("PRACTICE").has_value());
    // The comparison is numeric, not textual: 2 sorts before 10.
    EXPECT_TRUE(titleOrderLess("TEST 2", "TEST 10"));
    EXPECT_TRUE(titleOrderLess("TEST 10", "PRACTICE"));   // titles without digits go last
    EXPECT_TRUE(titleOrderLess("A TEST 3", "B TEST 3"));   // equal numbers: by text
    EXPECT_FALSE(titleOrderLess("TEST 3", "TEST 3"));
}

TEST(HubModel, GroupsByLanguageAndHidesByFeedKey)
{
    const std::vector<Paper> word = {
        paper(PaperKind::Word, "efficiency-test-6", "EFFICIENCY TEST 8", "Hindi"),
        paper(PaperKind::Word, "efficiency-test-1", "EFFICIENCY TEST 1", "English", 13),
        paper(PaperKind::Word, "efficiency-test-6-hindi-2", "EFFICIENCY TEST 7", "Hindi"),
        paper(PaperKind::Word, "hindi-efficiency-test-1", "EFFICIENCY TEST 1", "Hindi"),
        paper(PaperKind::Word, "practice", "PRACTICE PAPER", "Hindi"),
        paper(PaperKind::Word, "custom-1", "CUSTOM 2", "English"),
    };
    const std::vector<Paper> excel = {paper(PaperKind::Excel, "efficiency-test-1", "EFFICIENCY TEST 1", "English")};
    // Only Word papers whose slug is in this list are routed under "/efficiency/word2013/". The
    // Excel paper's slug is in the list too, yet its route below stays "/efficiency/excel/".
    const QStringList builtIn = {"efficiency-test-1", "efficiency-test-6", "efficiency-test-6-hindi-2",
                                 "hindi-efficiency-test-1", "practice"};

    // An empty callback shows every paper.
    const HubModel all = buildHubModel(word, excel, builtIn, {});
    EXPECT_EQ(all.title, "Word / Excel Efficiency");
    ASSERT_EQ(all.sections.size(), 2u);
    const HubSection& w = all.sections[0];
    EXPECT_EQ(w.heading, "Word Efficiency");
    ASSERT_EQ(w.groups.size(), 2u);
    // English comes before Hindi. A heading is the language and its paper count; the Hindi heading
    // also carries the language's own script name.
    EXPECT_EQ(w.groups[0].heading, "English 2 tests");
    // Sorted by title number, not by slug: "EFFICIENCY TEST 1" (1) comes before "CUSTOM 2" (2).
    EXPECT_EQ(slugsOf(w.groups[0]), (QStringList{"efficiency-test-1", "custom-1"}));
    EXPECT_EQ(w.groups[1].heading, QStringLiteral("Hindi (हिंदी) 4 tests"));
    // The titles are TEST 1, 7 and 8, then "PRACTICE PAPER", which has no number and so goes last,
    // even though the slugs suggest a different order.
    EXPECT_EQ(slugsOf(w.groups[1]),
              (QStringList{"hindi-efficiency-test-1", "efficiency-test-6-hindi-2", "efficiency-test-6", "practice"}));
    const HubEntry& first = w.groups[0].entries[0];
    EXPECT_EQ(first.title, "EFFICIENCY TEST 1");
    // The detail joins the question count (13) and `maximumMarks` (25).
    EXPECT_EQ(first.detail, QStringLiteral("13 questions · 25 marks"));
    EXPECT_EQ(first.route, "/efficiency/word2013/efficiency-test-1");
    // "custom-1" is not in the built-in list, so its route uses "/efficiency/word/".
    EXPECT_EQ(w.groups[0].entries[1].route, "/efficiency/word/custom-1");
    EXPECT_EQ(all.sections[1].heading, "Excel Efficiency");
    EXPECT_EQ(all.sections[1].groups[0].entries[0].route, "/efficiency/excel/efficiency-test-1");

    // Hiding the word paper's key leaves the spreadsheet paper with the same slug alone; hiding
    // every English word paper drops the group but keeps the section.
    const QStringList hidden = {"word:efficiency-test-1", "word:custom-1"};
    // Keys are "kind:slug", so hiding "word:efficiency-test-1" leaves the Excel paper with the
    // same slug visible.
    const HubModel some = buildHubModel(word, excel, builtIn, [&](const QString& key) { return !hidden.contains(key); });
    ASSERT_EQ(some.sections[0].groups.size(), 1u);
    EXPECT_EQ(some.sections[0].groups[0].language, "Hindi");
    ASSERT_EQ(some.sections[1].groups.size(), 1u);
    EXPECT_EQ(slugsOf(some.sections[1].groups[0]), QStringList{"efficiency-test-1"});

    // When everything is hidden, both sections remain with no groups.
    const HubModel none = buildHubModel(word, excel, builtIn, [](const QString&) { return false; });
    EXPECT_EQ(none.sections.size(), 2u);
    EXPECT_TRUE(none.sections[0].groups.empty());
}
