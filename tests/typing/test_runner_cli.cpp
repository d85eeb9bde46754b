/*
 * Runs the command-line tool through test::runCli and checks its exit codes and the JSON it prints
 * on standard output. The first test scores a typed file, saves it into a temporary data folder,
 * then lists saved attempts from that same folder. The second test feeds the typed text through
 * standard input. The third checks which argument combinations end in exit code 2 or in some other
 * failure.
 */
#include "support/testsupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace lekhora;
using nlohmann::ordered_json;

namespace {

// With allow_exceptions set to false, nlohmann::json returns a discarded value on malformed output
// instead of throwing inside the helper.
ordered_json parse(const QByteArray& out)
{
    return ordered_json::parse(out.toStdString(), nullptr, false);
}

TEST(AttemptCommand, ScoresAndSavesATypedText)
{
    // The temporary folder is passed as --data-dir to both runs so the later "attempts list" reads
    // what --save wrote.
    test::TempDataFolder folder;
    QFile typed(folder.file(QStringLiteral("typed.txt")));
    ASSERT_TRUE(typed.open(QIODevice::WriteOnly));
    typed.write("Typing is one of the most useful skills a persn can");
    typed.close();

    const test::CliRun run = test::runCli({QStringLiteral("--data-dir"), folder.path(), QStringLiteral("attempt"),
                                           QStringLiteral("--preset"), QStringLiteral("exam-cat-ssc-chsl-english"),
                                           QStringLiteral("--typed"), typed.fileName(), QStringLiteral("--seconds"),
                                           QStringLiteral("60"), QStringLiteral("--save")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const ordered_json out = parse(run.out);
    // The 900-second length and duration come from the preset; the 60 passed as --seconds is
    // reported only as secondsUsed.
    EXPECT_EQ(out["lengthSeconds"], 900);
    EXPECT_EQ(out["secondsUsed"], 60);
    EXPECT_EQ(out["attempt"]["durationSeconds"], 900);
    EXPECT_EQ(out["attempt"]["inputSystemLabel"], "English — QWERTY");
    EXPECT_EQ(out["attempt"]["halfMistakes"], 1);  // "persn"
    // Even with --save, the printed attempt carries no id; the saved copy is checked through
    // "attempts list" instead.
    EXPECT_FALSE(out["attempt"].contains("id"));
    EXPECT_EQ(out["saved"], true);

    const test::CliRun list = test::runCli({QStringLiteral("--data-dir"), folder.path(), QStringLiteral("attempts"),
                                            QStringLiteral("list")});
    const ordered_json saved = parse(list.out);
    ASSERT_EQ(saved.size(), 1u) << list.out.toStdString();
    EXPECT_EQ(saved[0]["presetId"], "exam-cat-ssc-chsl-english");
    // The saved copy must keep the figure printed by the scoring run.
    EXPECT_EQ(saved[0]["grossWpm"], out["attempt"]["grossWpm"]);
}

TEST(AttemptCommand, PracticeChoicesAndKrutiDevInput)
{
    // "-" as the --typed value makes the tool read this text from the stdin bytes given to runCli.
    const QByteArray kruti = QStringLiteral("f'k{kk O;fDr ds thou").toUtf8();
    const test::CliRun run = test::runCli({QStringLiteral("attempt"), QStringLiteral("--preset"),
                                           QStringLiteral("exam-cat-ssc-chsl-hindi"), QStringLiteral("--typed"),
                                           QStringLiteral("-"), QStringLiteral("--seconds"), QStringLiteral("120.4"),
                                           QStringLiteral("--mode"), QStringLiteral("practice"), QStringLiteral("--minutes"),
                                           QStringLiteral("5")},
                                          kruti);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const ordered_json out = parse(run.out);
    EXPECT_EQ(out["mode"], "practice");
    EXPECT_EQ(out["inputSystem"], "hindi-krutidev-010");
    // 120.4 seconds is reported as 120 whole seconds.
    EXPECT_EQ(out["secondsUsed"], 120);
    // In practice mode --minutes sets the length: 5 × 60 = 300.
    EXPECT_EQ(out["attempt"]["durationSeconds"], 300);
    EXPECT_EQ(out["score"]["correctWords"], 4);
    EXPECT_EQ(out["saved"], false);
}

TEST(AttemptCommand, RefusesWhatTheRulesDoNotAllow)
{
    const QStringList base = {QStringLiteral("attempt"), QStringLiteral("--preset"), QStringLiteral("exam-cat-ssc-chsl-english"),
                              QStringLiteral("--typed"), QStringLiteral("-"), QStringLiteral("--seconds"), QStringLiteral("10")};
    // Under the default exam mode, --minutes is refused with exit code 2, and so is an unknown
    // --mode value.
    EXPECT_EQ(test::runCli(base + QStringList{QStringLiteral("--minutes"), QStringLiteral("3")}, "x").exitCode, 2);
    EXPECT_EQ(test::runCli(base + QStringList{QStringLiteral("--mode"), QStringLiteral("test")}, "x").exitCode, 2);
    // An input system the preset does not offer must fail, though no particular code is asserted.
    EXPECT_NE(test::runCli(base + QStringList{QStringLiteral("--input-system"), QStringLiteral("hindi-unicode-mangal")}, "x").exitCode, 0);
    // Leaving out --typed and --seconds is a usage error, exit code 2.
    EXPECT_EQ(test::runCli({QStringLiteral("attempt"), QStringLiteral("--preset"), QStringLiteral("exam-cat-ssc-chsl-english")}).exitCode, 2);
    const test::CliRun unknown = test::runCli({QStringLiteral("attempt"), QStringLiteral("--preset"), QStringLiteral("nope"),
                                               QStringLiteral("--typed"), QStringLiteral("-"), QStringLiteral("--seconds"),
                                               QStringLiteral("5")}, "x");
    EXPECT_NE(unknown.exitCode, 0);
    // An unknown preset id must fail with this text on standard error.
    EXPECT_TRUE(unknown.err.contains("unknown preset"));
}

} // namespace
