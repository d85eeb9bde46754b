// The word-processor commands of lekhora-cli, run as a script would run them.

#include "efficiency/papers/papercatalogue.h"
#include "efficiency/word/workingmatter.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace lekhora;
using efficiency::Json;

namespace {

// Parses the command's standard output. Unparseable output becomes a default Json rather than an
// empty optional being dereferenced, so the field comparisons that follow fail instead.
Json jsonOut(const test::CliRun& r)
{
    const auto parsed = efficiency::parseJson(r.out);
    return parsed ? *parsed : Json();
}

// Writes the bytes into the temporary directory and returns the path. The directory removes its
// contents when it goes out of scope at the end of the test.
QString writeTemp(QTemporaryDir& dir, const char* name, const QByteArray& text)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
}

} // namespace

TEST(WordCli, ListsAndChecksThePapers)
{
    // The word list holds 11 papers in a fixed order. Index 3 and index 10 pin both the order and
    // the exact JSON shape of one entry.
    const test::CliRun list = test::runCli({"papers", "--kind", "word"});
    ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
    const Json papers = jsonOut(list);
    ASSERT_EQ(papers.size(), 11u);
    EXPECT_EQ(efficiency::toJsonText(papers[3]),
              R"({"slug":"hindi-efficiency-test-1","title":"EFFICIENCY TEST 1","language":"Hindi","questions":15})");
    EXPECT_EQ(papers[10]["slug"], "efficiency-test-6");
    // An unsupported kind writes nothing to stdout and explains itself on stderr, so a script can
    // rely on the exit code.
    const test::CliRun bad = test::runCli({"papers", "--kind", "ppt"});
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_TRUE(bad.out.isEmpty());
    EXPECT_FALSE(bad.err.isEmpty());

    const test::CliRun check = test::runCli({"paper-check", "--kind", "word"});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
    const Json report = jsonOut(check);
    EXPECT_EQ(report["checked"], 11);
    EXPECT_EQ(report["failed"], 0);
}

TEST(WordCli, ValidatesConvertsAndMarks)
{
    QTemporaryDir dir;
    const efficiency::Paper* paper = efficiency::findPaper(efficiency::PaperKind::Word, "efficiency-test-2");
    ASSERT_NE(paper, nullptr);

    // wm-to-doc gives the starting document.
    const test::CliRun start = test::runCli({"wm-to-doc", "efficiency-test-2"});
    ASSERT_EQ(start.exitCode, 0) << start.err.toStdString();
    Json doc = jsonOut(start);
    // The starting document has five blocks. Its second block's left margin is written as "0in".
    EXPECT_EQ(doc["blocks"].size(), 5u);
    EXPECT_EQ(doc["blocks"][1]["attrs"]["marginLeft"], "0in");
    // An unknown paper is refused input, named in the message.
    for (const QStringList& args : {QStringList{"wm-to-doc", "no-such-paper"}, QStringList{"mark-word", "no-such-paper", "-"}}) {
        const test::CliRun unknown = test::runCli(args);
        EXPECT_EQ(unknown.exitCode, 1) << args.first().toStdString();
        EXPECT_TRUE(unknown.err.contains("no word-processor paper with the slug \"no-such-paper\"")) << unknown.err.toStdString();
    }

    // Two parts of question 1 done (bold 18 pt heading, centred), the colour not.
    for (Json& run : doc["blocks"][0]["runs"]) {
        run["bold"] = true;
        run["fontSize"] = 18;
    }
    doc["blocks"][0]["alignment"] = "center";
    const QString file = writeTemp(dir, "doc.json", efficiency::toJsonText(doc));
    const test::CliRun valid = test::runCli({"validate-doc", file});
    EXPECT_EQ(valid.exitCode, 0);
    EXPECT_EQ(jsonOut(valid)["valid"], true);

    const test::CliRun marked = test::runCli({"mark-word", "efficiency-test-2", file});
    ASSERT_EQ(marked.exitCode, 0) << marked.err.toStdString();
    const Json result = jsonOut(marked);
    // Parts a and b each award their full 1.67, and part c awards 0 of its 1.66. That gives 1.67 +
    // 1.67 = 3.34 out of 5, which is also the paper total because no other question scores.
    EXPECT_EQ(efficiency::toJsonText(result["questions"][0]),
              R"({"number":1,"marks":3.34,"max":5,"parts":[{"label":"a","awarded":1.67,"maximum":1.67},{"label":"b","awarded":1.67,"maximum":1.67},{"label":"c","awarded":0,"maximum":1.66}]})");
    EXPECT_EQ(result["total"], 3.34);
    EXPECT_EQ(result["passed"], false);
    EXPECT_EQ(result["percentage"], 13);

    // The same paper given as a file.
    const QString paperFile = writeTemp(dir, "paper.json", efficiency::toJsonText(efficiency::paperToJson(*paper)));
    // Marking against the paper written to a file gives the same 3.34 as marking against the
    // catalogue slug.
    EXPECT_EQ(jsonOut(test::runCli({"mark-word", "--paper", paperFile, file}))["total"], 3.34);

    // An invalid document: reported, exit code 1; unreadable input: an error line.
    Json broken = doc;
    // Giving block 1 the id "block-0" produces the duplicate-id message, which is the same one the
    // validation tests expect.
    broken["blocks"][1]["id"] = "block-0";
    const test::CliRun invalid = test::runCli({"validate-doc", writeTemp(dir, "broken.json", efficiency::toJsonText(broken))});
    EXPECT_EQ(invalid.exitCode, 1);
    EXPECT_EQ(jsonOut(invalid)["message"], "Invalid or duplicate structured document block ID.");
    // Text that is not JSON is an invalid snapshot, as at submission.
    const test::CliRun garbage = test::runCli({"validate-doc", writeTemp(dir, "garbage.json", "{\"blocks\": [")});
    EXPECT_EQ(garbage.exitCode, 1);
    EXPECT_EQ(jsonOut(garbage)["message"], "Invalid structured document snapshot.");
    // mark-word validates first and does not mark an invalid document.
    const test::CliRun refused = test::runCli({"mark-word", "efficiency-test-2", writeTemp(dir, "broken2.json", efficiency::toJsonText(broken))});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(jsonOut(refused)["valid"], false);
    EXPECT_EQ(jsonOut(refused)["validationMessage"], "Invalid or duplicate structured document block ID.");
    EXPECT_FALSE(jsonOut(refused).contains("total"));
}

TEST(WordCli, DeeplyNestedDocumentsAreRefusedAsInvalid)
{
    // The crash input: a valid document whose bookmark member is 100,000 nested arrays.
    QTemporaryDir dir;
    const test::CliRun start = test::runCli({"wm-to-doc", "efficiency-test-2"});
    ASSERT_EQ(start.exitCode, 0);
    QByteArray text = efficiency::toJsonText(jsonOut(start));
    // The splice relies on the serializer writing the bookmark as "bookmark":null with no spaces.
    // The ASSERT stops the test if that text is absent.
    const QByteArray needle = "\"bookmark\":null";
    ASSERT_TRUE(text.contains(needle));
    // The splice puts 100,000 opening brackets followed by 100,000 closing ones into the bookmark
    // value. Both commands must answer with exit code 1 and valid false, the same way they answer
    // any other invalid document.
    text.replace(text.indexOf(needle), needle.size(), QByteArray("\"bookmark\":" + QByteArray(100000, '[') + QByteArray(100000, ']')));
    const QString file = writeTemp(dir, "deep.json", text);
    for (const QStringList& args : {QStringList{"validate-doc", file}, QStringList{"mark-word", "efficiency-test-2", file}}) {
        const test::CliRun r = test::runCli(args);
        EXPECT_EQ(r.exitCode, 1) << args.first().toStdString() << r.err.toStdString();
        EXPECT_EQ(jsonOut(r)["valid"], false) << args.first().toStdString();
    }
}
