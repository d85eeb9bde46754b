// The history commands over attempts saved by `attempt --save`: one shown with its kept details
// and full report, the export as CSV, the progress series, the weak keys and the weak-spot drill.

#include "support/testsupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace lekhora;
using nlohmann::ordered_json;

namespace {

// Parsing with exceptions turned off means malformed output gives a discarded value instead of
// throwing, so the expectations that follow fail on their own rather than ending the test.
ordered_json parse(const QByteArray& out) { return ordered_json::parse(out.toStdString(), nullptr, false); }

} // namespace

TEST(CliProgress, ShowExportProgressWeakKeysAndDrill)
{
    test::TempDataFolder folder;
    const QStringList dir = {QStringLiteral("--data-dir"), folder.path()};
    // The passage begins "Typing is one of the most useful skills a person can learn today."
    const QByteArray typed[] = {"Typing is one of the most usefl skills a persn can learn today.",
                                "Typing is one of teh most useful skills a person can lern today."};
    // Attempt 1 is saved in exam mode and attempt 2 in practice mode. That is why `attempts show
    // 2` reports mode "practice" with unofficial reason "Practice", and why the `--official`
    // progress series below has exactly one point.
    const char* modes[] = {"exam", "practice"};
    for (int i = 0; i < 2; ++i) {
        // The typed text is passed to the run as its standard input, which `--typed -` names. Each
        // save is checked before the next, so the saved ids are 1 and 2 in this order.
        const test::CliRun run = test::runCli(dir + QStringList{"attempt", "--preset", "exam-cat-ssc-chsl-english", "--typed", "-",
                                                                "--seconds", "30", "--mode", modes[i], "--save"},
                                              typed[i]);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }

    test::CliRun run = test::runCli(dir + QStringList{"attempts", "show", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ordered_json shown = parse(run.out);
    EXPECT_EQ(shown["detailsKept"], true);
    EXPECT_EQ(shown["attempt"]["mode"], "practice");
    EXPECT_EQ(shown["attempt"]["unofficialReason"], "Practice");
    // The details kept with a saved attempt include the exact typed text, slips and all.
    EXPECT_EQ(shown["details"]["typed"], typed[1].toStdString());
    EXPECT_EQ(shown["report"]["presetId"], "exam-cat-ssc-chsl-english");
    // An id with no saved attempt exits 1, while an id that is not a number exits 2, so "not
    // found" and "bad argument" stay distinguishable.
    EXPECT_EQ(test::runCli(dir + QStringList{"attempts", "show", "9"}).exitCode, 1);
    EXPECT_EQ(test::runCli(dir + QStringList{"attempts", "show", "two"}).exitCode, 2);

    const QString csvPath = folder.file(QStringLiteral("history.csv"));
    run = test::runCli(dir + QStringList{"attempts", "export", "--csv", csvPath});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile csv(csvPath);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[1].startsWith("1,"));  // oldest first
    // The practice attempt's row carries its mode and an official column that reads "no: "
    // followed by the unofficial reason.
    EXPECT_TRUE(lines[2].contains(",practice,no: Practice,"));

    run = test::runCli(dir + QStringList{"progress", "--board", "ssc-chsl", "--language", "English", "--official"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const ordered_json series = parse(run.out);
    EXPECT_EQ(series["points"].size(), 1u);
    // The series carries the preset's pass mark alongside its points.
    EXPECT_EQ(series["passNetWpm"], 35);
    // "shorthand" is not an accepted kind, which is a usage error (exit 2).
    EXPECT_EQ(test::runCli(dir + QStringList{"progress", "--kind", "shorthand"}).exitCode, 2);

    run = test::runCli(dir + QStringList{"weak-keys", "--layout", "english-qwerty"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const ordered_json keys = parse(run.out);
    // Both saved attempts count towards the weak keys, practice included, unlike the official-only
    // progress series.
    EXPECT_EQ(keys["attempts"], 2);
    QStringList words;
    for (const ordered_json& w : keys["words"])
        words += QString::fromStdString(w["word"].get<std::string>());
    // Weak words are listed by the intended word of the passage: the slips "usefl" and "teh" show
    // up here as "useful" and "the".
    EXPECT_TRUE(words.contains(QStringLiteral("useful")));
    EXPECT_TRUE(words.contains(QStringLiteral("the")));
    // An unknown layout name is a usage error (exit 2).
    EXPECT_EQ(test::runCli(dir + QStringList{"weak-keys", "--layout", "dvorak"}).exitCode, 2);

    run = test::runCli(dir + QStringList{"weak-drill", "--course", "english"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString target = QString::fromStdString(parse(run.out)["target"].get<std::string>());
    // The drill target is space-separated words, split here to test membership word by word.
    const QStringList drilled = target.split(u' ');
    EXPECT_TRUE(drilled.contains(QStringLiteral("useful")));
    // The drill practises the correct spellings only; none of the four slips typed in the two
    // attempts may appear in it.
    for (const char* slip : {"usefl", "persn", "teh", "lern"})
        EXPECT_FALSE(drilled.contains(QString::fromLatin1(slip))) << slip;
}
