// The eight built-in spreadsheet papers: the fixed facts of the catalogue, and the self-check (model
// answer recalculated by the engine equals the stored answer key, scores 25; the working sheet 0).

#include "efficiency/papers/papercatalogue.h"
#include "efficiency/sheet/sheetpapercheck.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace lekhora;

namespace {

// One row of the fixed catalogue facts for a paper: its slug, how many questions it has, and the
// working sheet's snapshot size as rows, columns and the number of merged ranges.
struct Expected {
    const char* slug;
    int questions;
    int rows;
    int cols;
    int merges;
};
// One row per built-in Excel paper. Papers are looked up by slug, so the order of the rows does
// not affect the lookup.
const Expected kPapers[] = {
    {"efficiency-test-1", 10, 26, 12, 23}, {"efficiency-test-2", 9, 44, 13, 9},  {"efficiency-test-3", 15, 65, 11, 1},
    {"efficiency-test-4", 15, 201, 20, 0}, {"efficiency-test-5", 15, 201, 20, 0}, {"efficiency-test-6", 15, 31, 20, 0},
    {"efficiency-test-7", 15, 500, 25, 0}, {"efficiency-test-8", 15, 201, 20, 0},
};

} // namespace

TEST(SheetPapers, CatalogueMatchesTheTable)
{
    const auto& papers = efficiency::builtInPapers(efficiency::PaperKind::Excel);
    // Requiring exactly eight catches extra catalogue papers, which the per-slug lookups below
    // would never visit.
    ASSERT_EQ(papers.size(), 8u);
    for (const Expected& e : kPapers) {
        const efficiency::Paper* p = efficiency::findPaper(efficiency::PaperKind::Excel, QString::fromLatin1(e.slug));
        ASSERT_NE(p, nullptr) << e.slug;
        // The title is derived from the slug's last dash-separated part. For example,
        // "efficiency-test-7" gives "EFFICIENCY TEST 7".
        EXPECT_EQ(p->title, QStringLiteral("EFFICIENCY TEST ") + QString(e.slug).section(u'-', -1));
        EXPECT_EQ(p->language, QStringLiteral("English"));
        EXPECT_EQ(static_cast<int>(p->questions.size()), e.questions) << e.slug;
        EXPECT_EQ(p->version.maximumMarks, 25);
        EXPECT_EQ(p->version.passingMarks, 9.0);
        const auto& w = p->version.workingMatterSnapshot;
        EXPECT_EQ(w["rows"], e.rows) << e.slug;
        EXPECT_EQ(w["cols"], e.cols) << e.slug;
        // The snapshot's "merges" is an array, so its length is the merge count compared against
        // the table.
        EXPECT_EQ(static_cast<int>(w["merges"].size()), e.merges) << e.slug;
        for (const auto& q : p->questions)
            EXPECT_FALSE(q.section.has_value());
    }
}

TEST(SheetPapers, ModelAnswersScoreFullMarksAndWorkingSheetsNothing)
{
    // This guards against an empty catalogue, which would let the loop below pass without checking
    // anything.
    ASSERT_FALSE(efficiency::builtInPapers(efficiency::PaperKind::Excel).empty());
    for (const efficiency::Paper& p : efficiency::builtInPapers(efficiency::PaperKind::Excel)) {
        // An empty list means the paper passed; otherwise each entry describes one failure and is
        // joined into the message.
        const QStringList problems = sheet::sheetPaperProblems(p);
        EXPECT_TRUE(problems.isEmpty()) << p.slug.toStdString() << ": " << problems.join(QStringLiteral("; ")).toStdString();
    }
}
