// `lekhora-cli report`, run as a developer or a script would run it.

#include "support/testsupport.h"

#include "typing/hinditext.h"
#include "typing/presetcatalogue.h"
#include "support/presets.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

using namespace lekhora::typing;
using nlohmann::ordered_json;

namespace {

using lekhora::test::CliRun;
using lekhora::test::runCli;

// Runs the built command-line program as a separate process. SetUp requires the program at the
// build-time path LEKHORA_CLI_PATH. typedFile writes the text to be passed with --typed into a
// temporary directory that lives as long as the fixture.
class ReportCommand : public ::testing::Test {
protected:
    // An ASSERT in SetUp stops the test before any run when the program is missing, and the
    // message shows the path that was looked for.
    void SetUp() override { ASSERT_TRUE(QFileInfo::exists(QStringLiteral(LEKHORA_CLI_PATH))) << QStringLiteral(LEKHORA_CLI_PATH).toStdString(); }

    // Writes text as UTF-8 to a new file and returns its path, for use as the --typed argument.
    QString typedFile(const QString& text)
    {
        // The counter is raised before use, so the files are typed-1.txt, typed-2.txt and so on,
        // and several calls in one test never overwrite each other.
        const QString path = dir_.filePath(QStringLiteral("typed-%1.txt").arg(++files_));
        QFile f(path);
        // EXPECT is used here because gtest's ASSERT cannot be used in a function that returns a
        // value. A failed open is reported, and the path is still returned.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        return path;
    }

private:
    QTemporaryDir dir_;
    int files_ = 0;
};

// Lists the "section" field of each element of the report's sections array, in order, so a test
// can compare the whole sequence in one check.
std::vector<std::string> sectionNames(const ordered_json& report)
{
    std::vector<std::string> out;
    for (const auto& s : report["sections"])
        out.push_back(s["section"].get<std::string>());
    return out;
}

} // namespace

TEST_F(ReportCommand, PrintsTheReportOfATypedAttempt)
{
    // The optional is dereferenced without a check, so this test needs the id to be present in the
    // catalogue.
    const Preset preset = *lekhora::test::findPreset("exam-cat-delhi-police-hcm-english");
    // The passage's first 80 words with the fifth one changed, in one minute.
    QStringList words = preset.passage.split(' ', Qt::SkipEmptyParts).mid(0, 80);
    // The original fifth word is kept so it can be checked as the changed entry's expected text.
    const std::string expected = words[4].toStdString();
    words[4] = QStringLiteral("qqqq");
    // The program gets --seconds 60 and --backspaces 2, and the 2 must come back unchanged in
    // summary.backspaces.
    const CliRun run = runCli({"report", "--preset", preset.id, "--typed", typedFile(words.join(' ')), "--seconds", "60",
                               "--backspaces", "2"});
    // The program's standard error is printed so a non-zero exit shows its own message.
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const ordered_json report = ordered_json::parse(run.out.toStdString());
    EXPECT_EQ(report["layout"], "speed-band-marks");
    EXPECT_EQ(report["mode"], "exam");
    // On this layout in exam mode the marks panel comes before the verdict banner, and the mistake
    // guide is present.
    EXPECT_EQ(sectionNames(report),
              (std::vector<std::string>{"speedBandMarks", "banner", "speedDetails", "mistakeGuide", "resultViews"}));
    EXPECT_EQ(report["sections"][0]["title"], "Typing Test Marks");
    // The banner section's label must be the same text as the report's top-level verdict.
    EXPECT_EQ(report["sections"][1]["label"], report["verdict"]);
    EXPECT_EQ(report["summary"]["backspaces"], 2);
    EXPECT_EQ(report["buttons"], (ordered_json{"Try Again", "Practice Mistakes", "Print / Save PDF"}));

    // The entries are indexed like the typed words here, so entry 4 is the fifth word, the one
    // replaced with "qqqq".
    const ordered_json& changed = report["entries"][4];
    EXPECT_EQ(changed["status"], "substituted");
    EXPECT_EQ(changed["text"], "qqqq");
    EXPECT_EQ(changed["expected"], expected);
    EXPECT_EQ(changed["details"]["penalty"], "Penalty: 10");
    EXPECT_EQ(report["views"][3]["title"], "Errors Only");
    // The "Errors Only" view lists entry ids. With a single mistake it holds only the changed
    // entry's id.
    EXPECT_EQ(report["views"][3]["entries"], (ordered_json{changed["id"]}));
    EXPECT_EQ(report["categoryAnalysis"]["full"]["groups"][0]["label"], "Substituted");
    EXPECT_FALSE(report["selfAnalysis"]["cards"].empty());
    EXPECT_EQ(report["guide"]["status"]["reconciled"], true);
}

// Uses the Hindi test's first input system and types the first ten words of the passage as
// prepared for that system, in practice mode.
TEST_F(ReportCommand, KrutiDevAttemptAndPracticeMode)
{
    const Preset preset = *lekhora::test::findPreset("exam-cat-ssc-chsl-hindi");
    const InputSystem kd = preset.inputSystems.front();
    // The passage is prepared for the chosen input system first, so the typed words match what
    // that system shows on screen.
    const QString shown = preparePassage(kd, preset.passage).text;
    const CliRun run = runCli({"report", "--preset", preset.id, "--input-system", kd.id, "--typed",
                               typedFile(shown.section(' ', 0, 9)), "--seconds", "120", "--mode", "practice"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const ordered_json report = ordered_json::parse(run.out.toStdString());
    EXPECT_EQ(report["mode"], "practice");
    EXPECT_EQ(report["language"], "Hindi");
    EXPECT_EQ(report["textFont"][0], "Nirmala UI");
    // All ten words were copied from the prepared passage, so each one counts as correct.
    EXPECT_EQ(report["summary"]["correctWordsTyped"], 10);
    // The first entry's text comes back as a Unicode Devanagari word, even though the typing went
    // through the input system.
    EXPECT_EQ(report["entries"][0]["text"], "शिक्षा");
    // Practice mode leaves out the mistake guide, and it starts with the graded notice instead of
    // a marks panel.
    EXPECT_EQ(sectionNames(report), (std::vector<std::string>{"gradedNotice", "banner", "speedDetails", "resultViews"}));
}

// Every bad call must exit non-zero, put exactly the expected one-line message on standard error,
// and write nothing to standard output. A script therefore gets either a report or an error, never
// both.
TEST_F(ReportCommand, RefusesWhatItCannotReport)
{
    const QString typed = typedFile(QStringLiteral("some words"));
    struct Case {
        QStringList args;
        std::string message;
    };
    const Case cases[] = {
        {{"report", "--typed", typed, "--seconds", "60"}, "missing --preset ID"},
        {{"report", "--preset", "no-such-test", "--typed", typed, "--seconds", "60"}, "unknown preset: no-such-test"},
        {{"report", "--preset", "exam-cat-ssc-chsl-english", "--input-system", "hindi-unicode-mangal", "--typed", typed,
          "--seconds", "60"},
         "input system hindi-unicode-mangal is not offered by exam-cat-ssc-chsl-english (offered: english-qwerty)"},
        {{"report", "--preset", "exam-cat-ssc-chsl-english", "--typed", typed}, "missing --seconds N"},
        {{"report", "--preset", "exam-cat-ssc-chsl-english", "--typed", typed, "--seconds", "59.5"},
         "--seconds must be a whole number"},
        {{"report", "--preset", "exam-cat-ssc-chsl-english", "--typed", typed, "--seconds", "60", "--mode", "mock"},
         "--mode must be exam or practice"},
        {{"report", "--preset", "exam-cat-ssc-chsl-english", "--typed", typed, "--seconds", "60", "--colour", "red"},
         "unknown option: --colour"},
    };
    // Each case runs the program as a fresh process, so no case depends on another.
    for (const Case& c : cases) {
        const CliRun run = runCli(c.args);
        EXPECT_NE(run.exitCode, 0) << c.message;
        // Trailing whitespace such as the final newline is trimmed before the message is compared.
        EXPECT_EQ(run.err.trimmed().toStdString(), c.message);
        // Standard output must stay empty, so a failed call never leaves partial JSON behind.
        EXPECT_TRUE(run.out.isEmpty());
    }
}
