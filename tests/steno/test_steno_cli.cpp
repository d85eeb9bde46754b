// The stenography catalogue through lekhora-cli: the Presets beside the typing ones, and the
// board commands.

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using nlohmann::ordered_json;
using lekhora::test::runCli;

namespace {

// Parses without exceptions: allow_exceptions is false and there is no callback. Malformed output
// yields a discarded value, so the later is_array or field checks fail instead of aborting the
// test. ordered_json keeps keys in printed order.
ordered_json parse(const QByteArray& out)
{
    return ordered_json::parse(out.constData(), out.constData() + out.size(), nullptr, false);
}

} // namespace

TEST(StenoCli, PresetsListStenographyWithTheTypingOnes)
{
    // "presets" prints the whole catalogue as one JSON array.
    const auto r = runCli({"presets"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const ordered_json list = parse(r.out);
    ASSERT_TRUE(list.is_array());
    int steno = 0;
    int typing = 0;
    for (const ordered_json& p : list)
        (p["category"] == "stenography" ? steno : typing) += 1;
    EXPECT_EQ(steno, 48);
    EXPECT_GT(typing, 0);
    // The two general stenography presets sit at indexes 2 and 3, and the list ends with the last
    // board's Hindi preset.
    EXPECT_EQ(list[2]["id"], "english-stenography");
    EXPECT_EQ(list[3]["id"], "hindi-stenography");
    const ordered_json& last = list[list.size() - 1];
    EXPECT_EQ(last["id"], "steno-cat-jharkhand-hc-steno-hindi");
    EXPECT_EQ(last["category"], "stenography");
    EXPECT_EQ(last["speedRequirement"], 100);
}

TEST(StenoCli, ShowsAStenographyPresetInFull)
{
    auto r = runCli({"preset", "steno-cat-rajasthan-hc-steno-english"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    ordered_json p = parse(r.out);
    // 360 seconds is six minutes.
    EXPECT_EQ(p["durationSeconds"], 360);
    EXPECT_EQ(p["category"], "stenography");
    EXPECT_EQ(p["scoringProfile"]["errorRelaxationPercent"], 5);
    EXPECT_EQ(p["scoringProfile"]["passAccuracy"], 95);
    EXPECT_EQ(p["scoringProfile"]["matraErrors"], true);
    EXPECT_EQ(p["passageWords"], 45);

    r = runCli({"preset", "hindi-stenography"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    p = parse(r.out);
    EXPECT_EQ(p["inputSystems"][0]["id"], "hindi-krutidev-010");
    EXPECT_TRUE(p["inputSystems"][0]["passageOverride"].is_string());
}

TEST(StenoCli, BoardCommands)
{
    auto r = runCli({"steno-boards"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const ordered_json boards = parse(r.out);
    ASSERT_EQ(boards.size(), 23u);
    EXPECT_EQ(boards[5]["errorRelaxationPercent"], 5);
    // dump() checks that the value is printed as the integer 5, not as 5.0.
    EXPECT_EQ(boards[5]["errorRelaxationPercent"].dump(), "5");
    // Board 12 shares board 0's colour because the palette starts over.
    EXPECT_EQ(boards[12]["tone"], "#e11d48");

    r = runCli({"steno-board", "rsmssb-steno", "--language", "Hindi"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const ordered_json board = parse(r.out);
    EXPECT_EQ(board["presetId"], "steno-cat-rsmssb-steno-hindi");
    EXPECT_EQ(board["instructions"][1], "Target pattern: 100 WPM dictation in Hindi, 80% minimum accuracy.");

    r = runCli({"steno-board", "ssc-chsl"});
    // An unknown board exits with 1 and prints the message on stderr. An unsupported language
    // exits with 2.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "unknown stenography board: ssc-chsl\n");
    EXPECT_EQ(runCli({"steno-board", "rbi-steno", "--language", "Tamil"}).exitCode, 2);
}
