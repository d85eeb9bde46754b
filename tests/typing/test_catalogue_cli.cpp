// The catalogue commands of lekhora-cli, and scoring against a test definition.

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {


// A run of lekhora-cli with its standard output read as JSON.
struct CliRun {
    // Starts at -1 so a run that never reports an exit code can never pass the checks for exit
    // code 0.
    int exitCode = -1;
    // Holds a discarded value when standard output is not valid JSON, because the parse below has
    // exceptions switched off; the later is_array or contains checks then fail instead of the test
    // throwing.
    ordered_json json;
    QByteArray err;
};

// Runs the tool through the shared support helper and parses its output into ordered_json, which
// keeps object keys in the order the tool wrote them.
CliRun runCli(const QStringList& args)
{
    const lekhora::test::CliRun run = lekhora::test::runCli(args);
    // The null callback and false for allow_exceptions make bad output produce a discarded value
    // instead of an exception.
    return {run.exitCode, ordered_json::parse(run.out.constData(), run.out.constData() + run.out.size(), nullptr, false),
            run.err};
}

// Fixture shared by the three tests below; each test gets its own fresh temporary directory,
// removed when the fixture is destroyed.
class CatalogueCommands : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // An assertion in SetUp stops the test before its body, so a missing build of the tool shows
    // up as one clear failure carrying the path it looked for.
    void SetUp() override { ASSERT_TRUE(QFileInfo::exists(QStringLiteral(LEKHORA_CLI_PATH))) << QStringLiteral(LEKHORA_CLI_PATH).toStdString(); }

    // Writes text into the temporary directory and returns the full path. It uses EXPECT rather
    // than ASSERT because gtest's ASSERT macros only work in functions returning void; the file is
    // closed when f goes out of scope, before any run reads it.
    QString file(const QString& name, const QByteArray& text)
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return f.fileName();
    }
};

} // namespace

TEST_F(CatalogueCommands, ListsEveryPreset)
{
    const CliRun r = runCli({"presets"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    ASSERT_TRUE(r.json.is_array());
    ASSERT_EQ(r.json.size(), 110u);  // with the 48 stenography Presets the command line installs
    // Picking entries by index relies on the tool listing presets in a fixed order.
    const ordered_json& chsl = r.json[5];
    EXPECT_EQ(chsl["id"], "exam-cat-ssc-chsl-hindi");
    EXPECT_EQ(chsl["slug"], "exam-cat-ssc-chsl-hindi");
    EXPECT_EQ(chsl["title"], "SSC CHSL — Hindi Typing");
    EXPECT_EQ(chsl["category"], "typing");
    EXPECT_EQ(chsl["language"], "Hindi");
    EXPECT_EQ(chsl["durationSeconds"], 900);
    EXPECT_EQ(chsl["passageWords"], 600);
    EXPECT_EQ(chsl["speedRequirement"], 30);
    EXPECT_EQ(chsl["accuracyRequirement"], 93);
    EXPECT_EQ(chsl["backspaceMode"], "full");
    EXPECT_EQ(chsl["wordMethod"], "characters");
    // This preset has highlightMode set to null, while the preset in the next test gives the
    // string "none".
    EXPECT_TRUE(chsl["highlightMode"].is_null());
    EXPECT_EQ(r.json[0]["slug"], "english-typing");
}

TEST_F(CatalogueCommands, ShowsOnePresetInFull)
{
    CliRun r = runCli({"preset", "exam-cat-rajasthan-deo-hindi"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const ordered_json& p = r.json;
    EXPECT_EQ(p["subtitle"], "Rajasthan Staff Selection Board — Data Entry Operator (researched exam pattern)");
    EXPECT_EQ(p["passageWords"], 1250);
    EXPECT_EQ(p["highlightMode"], "none");
    EXPECT_EQ(p["wordMethod"], "spaces");
    ASSERT_EQ(p["inputSystems"].size(), 6u);
    EXPECT_EQ(p["inputSystems"][0]["id"], "hindi-krutidev-010");
    EXPECT_EQ(p["inputSystems"][0]["requiredFontAsset"], "/fonts/KrutiDev010.ttf");
    EXPECT_TRUE(p["inputSystems"][0]["passageOverride"].is_string());
    EXPECT_FALSE(p["inputSystems"][1].contains("passageOverride"));
    // With ordered_json the comparison also checks key order, so this list follows the order the
    // tool writes.
    const ordered_json expectedProfile = {{"fullErrorPenalty", 1}, {"halfErrorPenalty", 0.5},
                                          {"minorSpellingMaxDistance", 1}, {"passNetWpm", 83},
                                          {"passAccuracy", 0}, {"capitalizationErrors", false}};
    EXPECT_EQ(p["scoringProfile"], expectedProfile);
    EXPECT_EQ(p["marksMethod"]["marksPerCorrectWord"], 0.02);
    EXPECT_EQ(p["marksMethod"]["requiredDurationSeconds"], 900);
    EXPECT_EQ(p["script"], "Devanagari");
    EXPECT_EQ(p["inputEncoding"], "krutidev-legacy");

    // Asking for slug "hindi-typing" gives a preset whose id differs, so lookup also accepts a
    // slug that is not the id.
    r = runCli({"preset", "hindi-typing"});
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.json["id"], "rssb-ldc-hindi");
    EXPECT_EQ(r.json["scoringProfile"]["passAccuracy"], 90);

    r = runCli({"preset", "exam-cat-nowhere-english"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "unknown preset: exam-cat-nowhere-english\n");
    // Only a nonzero exit is required when the preset argument is left out.
    EXPECT_NE(runCli({"preset"}).exitCode, 0);
}

TEST_F(CatalogueCommands, ScoresByAPresetsRules)
{
    const QString typed = file("typed.txt", "Typing is one of the most usefull skills a person can learn today.");
    CliRun r = runCli({"score", "--preset", "exam-cat-rajasthan-ldc-english", "--typed", typed, "--seconds", "600"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.json["wordMethod"], "spaces");
    EXPECT_EQ(r.json["scoringProfile"]["passNetWpm"], 50);
    EXPECT_EQ(r.json["score"]["correctWords"], 12);  // "usefull" is a half mistake
    EXPECT_EQ(r.json["correctWordMarks"]["marksObtained"], 0.6);
    // This preset has no speed-band marks, so the key is left out entirely; the police preset
    // below does include it.
    EXPECT_FALSE(r.json.contains("speedBandMarks"));

    // Options given beside the preset win: here the word method and the passage.
    const QString passage = file("passage.txt", "Typing is one of the most useful skills a person can learn today.");
    r = runCli({"score", "--preset", "english-typing", "--typed", typed, "--passage", passage, "--seconds", "60",
                "--word-method", "characters"});
    // A run with --passage is scored against that file, so remainingWords comes out 0, while
    // passNetWpm still comes from the preset.
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.json["wordMethod"], "characters");
    EXPECT_EQ(r.json["score"]["analysis"]["remainingWords"], 0);
    EXPECT_EQ(r.json["scoringProfile"]["passNetWpm"], 35);

    r = runCli({"score", "--preset", "exam-cat-delhi-police-hcm-english", "--typed", typed, "--seconds", "600"});
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.json["scoringProfile"]["fullErrorPenalty"], 10);
    EXPECT_EQ(r.json["speedBandMarks"]["qualifyingWpm"], 30);

    // An unknown preset given to score fails the same way as one given to the preset command.
    r = runCli({"score", "--preset", "nope", "--typed", typed, "--seconds", "60"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "unknown preset: nope\n");
}
