// `lekhora-cli doc-paginate`: blocks placed on sheets in order, paragraphs split between sheets with
// at least two lines on each side, page breaks counted as pages.

#include "efficiency/papers/jsontext.h"

#include "support/testsupport.h"
#include "wordfixtures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace lekhora;
using efficiency::Json;

TEST(DocPaginate, SplitsKeepTwoLinesEachSideAndSheetsNeverGoBack)
{
    using namespace word::test;
    // 900 words cycling through 37 distinct ones make a paragraph long enough to run over several
    // sheets.
    std::string longText;
    for (int i = 0; i < 900; ++i)
        longText += "word" + std::to_string(i % 37) + " ";
    Json doc = document({});
    // Paragraphs 0, 3, 6 and 9 are long and the rest short, and each has a bottom margin.
    for (int i = 0; i < 12; ++i) {
        Json b = paragraph({run(i % 3 == 0 ? longText : "A short paragraph.")}, Json{{"marginBottom", "8pt"}});
        b["id"] = "b" + std::to_string(i);
        doc["blocks"].push_back(b);
    }
    // The page break comes last, after all the text blocks.
    Json br = block("page-break", {run("")}, Json{{"kind", "page"}});
    br["id"] = "br";
    doc["blocks"].push_back(br);

    // The CLI reads the document from a path, so it is written to a temporary directory that is
    // removed when the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.json");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(efficiency::toJsonText(doc));
    f.close();
    const test::CliRun run = test::runCli({"doc-paginate", path});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const Json out = *efficiency::parseJson(run.out);
    EXPECT_GE(out["sheets"].get<int>(), 3);
    // Pages equal sheets here, but never fewer than 2.
    EXPECT_EQ(out["pages"].get<int>(), std::max(out["sheets"].get<int>(), 2));
    int lastSheet = 1;
    int splits = 0;
    // lastSheet carries across both block starts and split points, so any sheet number that goes
    // down fails the check.
    for (const Json& b : out["blocks"]) {
        EXPECT_GE(b["sheet"].get<int>(), lastSheet);
        lastSheet = b["sheet"].get<int>();
        int previousLine = 0;
        for (const Json& s : b["splits"]) {
            ++splits;
            const int line = s["line"].get<int>();
            // Each split lies at least two lines after the previous split or the block's start,
            // and at least two lines before the block's end.
            EXPECT_GE(line - previousLine, 2);
            EXPECT_GE(b["lines"].get<int>() - line, 2);
            // Greater than lastSheet - 1 means the split's sheet is no earlier than the sheet
            // before it.
            EXPECT_GT(s["sheet"].get<int>(), lastSheet - 1);
            lastSheet = s["sheet"].get<int>();
            previousLine = line;
        }
    }
    // Requires at least one split, so the split checks above cannot pass vacuously.
    EXPECT_GT(splits, 0);
}
