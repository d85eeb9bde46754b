/*
 * Runs the command-line tool's feed subcommands and its version-newer command through runCli,
 * checking the exit code, standard output as JSON and standard error. writeFeed puts kFeed into a
 * temporary data folder for the normalise and preset commands, whose rules, tests and durations
 * exercise how a feed is normalised. Addresses are mapped to rule keys, and version pairs are
 * compared.
 */
#include "support/testsupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace lekhora;
using nlohmann::ordered_json;

namespace {

// With exceptions off, bad output parses to a discarded value, so a broken run shows as a failed
// comparison instead of an exception.
ordered_json parse(const QByteArray& out) { return ordered_json::parse(out.toStdString(), nullptr, false); }

// The feed mixes a boolean false with a string "false", gives one duration as text and has a
// lower-case language that causes its test to be dropped.
const char* const kFeed = R"({
  "rules": {"section:steno": {"visible": false}, "exam:ssc-cgl": {"visible": "false"}},
  "settings": {"notice": "Live test on Sunday"},
  "tests": [
    {"id": "aaaaaaaa-0000-4000-8000-000000000001", "title": "Practice 1", "language": "English", "mode": "practice",
     "passage": "one two three", "durationSeconds": "300", "wpm": 28, "backspace": "word"},
    {"id": "aaaaaaaa-0000-4000-8000-000000000002", "title": "Dropped", "language": "hindi", "passage": "x"},
    {"id": "aaaaaaaa-0000-4000-8000-000000000003", "title": "Exam 1", "language": "English", "passage": "four five"}
  ]
})";

QString writeFeed(const test::TempDataFolder& folder)
{
    const QString path = folder.path() + QStringLiteral("/feed.json");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(kFeed);
    return path;
}

} // namespace

TEST(FeedCli, NormaliseGivesRulesNoticeAndTestRecords)
{
    test::TempDataFolder folder;
    const test::CliRun run = test::runCli({"feed", "normalise", writeFeed(folder)});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const ordered_json out = parse(run.out);
    // Only the boolean false turns a key off; the string "false" leaves ssc-cgl visible.
    EXPECT_EQ(out["rules"], parse(R"({"section:steno": false, "exam:ssc-cgl": true})"));
    EXPECT_EQ(out["notice"], "Live test on Sunday");
    // The "hindi" test is dropped, leaving Practice 1 and Exam 1.
    ASSERT_EQ(out["tests"].size(), 2u);
    EXPECT_EQ(out["tests"][0]["durationSeconds"], 300);
    EXPECT_EQ(out["tests"][0]["backspace"], "word");
    // Exam 1 has no mode or wpm, so it gets the exam mode and a null wpm.
    EXPECT_EQ(out["tests"][1]["mode"], "exam");
    EXPECT_EQ(out["tests"][1]["wpm"], nullptr);

    // Standard input works too; what is not a feed is an error on one line.
    EXPECT_EQ(parse(test::runCli({"feed", "normalise", "-"}, "[1, 2]").out)["tests"], ordered_json::array());
    const test::CliRun bad = test::runCli({"feed", "normalise", "-"}, "\"text\"");
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_TRUE(bad.out.isEmpty());
    // A plain string is refused with nothing on standard output and exactly one newline on
    // standard error.
    EXPECT_EQ(bad.err.count('\n'), 1);
}

TEST(FeedCli, RuleKeysOfAddresses)
{
    const struct {
        const char* address;
        const char* keys;
    } cases[] = {
        {"/exams/ssc-cgl", R"(["section:exam", "exam:ssc-cgl"])"},
        {"/run/exam-cat-ssc-cgl-hindi?mode=practice", R"(["section:practice"])"},
        {"/run/remote-aaaaaaaa-0000-4000-8000-000000000001--ssc-chsl", R"(["section:exam", "exam:ssc-chsl"])"},
        {"/dictation/steno-cat-cbi-steno-english", R"(["section:steno", "steno:cbi-steno"])"},
        {"/own-tests?kind=steno", "[]"},
    };
    for (const auto& c : cases) {
        // mode=practice in the query turns an exam address into the practice section alone.
        const test::CliRun run = test::runCli({"feed", "rule-keys", c.address});
        ASSERT_EQ(run.exitCode, 0) << c.address;
        EXPECT_EQ(parse(run.out), parse(c.keys)) << c.address;
    }
}

TEST(FeedCli, PresetOfAFeedTest)
{
    test::TempDataFolder folder;
    const QString feed = writeFeed(folder);
    test::CliRun run = test::runCli({"feed", "preset", "remote-aaaaaaaa-0000-4000-8000-000000000001", "--feed", feed});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ordered_json preset = parse(run.out);
    EXPECT_EQ(preset["id"], "remote-aaaaaaaa-0000-4000-8000-000000000001");
    EXPECT_EQ(preset["subtitle"], "From Vidhara");
    EXPECT_EQ(preset["durationSeconds"], 300);
    EXPECT_EQ(preset["backspaceMode"], "word");

    // An exam test opened from a board keeps that board's time.
    run = test::runCli({"feed", "preset", "remote-AAAAAAAA-0000-4000-8000-000000000003--ssc-cgl", "--feed", feed});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    preset = parse(run.out);
    EXPECT_EQ(preset["id"], "remote-AAAAAAAA-0000-4000-8000-000000000003--ssc-cgl");
    EXPECT_EQ(preset["durationSeconds"], 900);
    EXPECT_EQ(preset["passage"], "four five");

    // Neither a test that the feed dropped nor an id that is not from the feed gives a preset.
    for (const char* id : {"remote-aaaaaaaa-0000-4000-8000-000000000002", "exam-cat-ssc-cgl-english"}) {
        run = test::runCli({"feed", "preset", id, "--feed", feed});
        EXPECT_NE(run.exitCode, 0) << id;
        EXPECT_TRUE(run.out.isEmpty()) << id;
    }
}

TEST(FeedCli, VersionNewer)
{
    const struct {
        const char* a;
        const char* b;
        const char* answer;
    } cases[] = {{"0.1.30", "0.1.29", "true"}, {"0.2", "0.1.99", "true"}, {"1.0", "1.0.0", "false"},
                 {"0.1.29", "0.1.29", "false"}, {"0.1.x", "0.1.0", "false"}};
    for (const auto& c : cases) {
        const test::CliRun run = test::runCli({"version-newer", c.a, c.b});
        ASSERT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out.trimmed(), c.answer) << c.a << " vs " << c.b;
    }
    // One version alone is refused with a non-zero exit code.
    EXPECT_NE(test::runCli({"version-newer", "1.0"}).exitCode, 0);
}
