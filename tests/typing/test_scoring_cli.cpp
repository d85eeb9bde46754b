// The compare and score commands of lekhora-cli, run on files as an institute would run them.

#include "examinercases.h"
#include "support/testsupport.h"

#include "typing/scoringprofile.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

using lekhora::test::CliRun;

class ScoringCommands : public ::testing::Test {
protected:
    // Stops each test early if the temporary directory could not be made or the built CLI binary
    // is not at the configured path; the failure message prints that path.
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QFileInfo::exists(QStringLiteral(LEKHORA_CLI_PATH))) << QStringLiteral(LEKHORA_CLI_PATH).toStdString();
    }

    // Writes content under name in the temporary directory and returns the full path.
    // QIODevice::WriteOnly truncates, so reusing a name overwrites the earlier file. The open
    // check uses EXPECT because gtest ASSERT macros only work in functions returning void.
    QString file(const QString& name, const QByteArray& content)
    {
        const QString path = dir_.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }

    static CliRun run(const QStringList& args) { return lekhora::test::runCli(args); }

    // Runs the CLI and parses its stdout as JSON. An exit code other than 0 fails the test and
    // prints stderr.
    ordered_json runJson(const QStringList& args)
    {
        const CliRun r = run(args);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        // allow_exceptions is false, so unparsable output becomes a discarded value and the
        // caller's checks fail instead of throwing.
        return ordered_json::parse(r.out.toStdString(), nullptr, false);
    }

    // "status original|typed" for each entry of a compare result.
    static std::vector<std::string> statuses(const ordered_json& entries)
    {
        std::vector<std::string> out;
        for (const auto& e : entries)
            out.push_back(e["status"].get<std::string>() + " " + e.value("original", "-") + "|" + e.value("typed", "-"));
        return out;
    }

    // Holds every input file for a test. It is removed when the fixture is destroyed.
    QTemporaryDir dir_;
};

// 37 words and 222 characters, two of them differing from the passage only in capitalization.
QByteArray typedAttempt()
{
    QList<QByteArray> words(37, "alpha");
    words.last() = "alphas";
    return words.join(' ');
}

// The same 37 words as typedAttempt, but words 3 and 20 are capitalized. With capitalizationErrors
// on, the score test's figures rest on these two half errors, so changing either index changes
// them.
QByteArray passageForAttempt()
{
    QList<QByteArray> words(37, "alpha");
    words.last() = "alphas";
    words[3] = "Alpha";
    words[20] = "Alpha";
    return words.join(' ');
}

} // namespace

TEST_F(ScoringCommands, CompareGivesTheExaminersEntries)
{
    int n = 0;
    for (const auto& c : lekhora::typing::test::examinerCases()) {
        // The profile goes in as inline JSON text rather than a file path, which shows that
        // --profile accepts both forms.
        const QString profile = QString::fromStdString(lekhora::typing::scoringProfileToJson(c.profile).dump());
        const ordered_json entries =
            runJson({"compare", "--passage", file(QStringLiteral("p%1.txt").arg(n), c.passage.toUtf8()), "--typed",
                     file(QStringLiteral("t%1.txt").arg(n), c.typed.toUtf8()), "--profile", profile});
        // n gives each case its own file names, p0/t0, p1/t1 and so on.
        ++n;
        std::vector<std::string> lines;
        for (const auto& e : entries) {
            std::string line = e["status"].get<std::string>() + " " + e.value("original", "-") + "|" + e.value("typed", "-");
            std::string categories;
            for (const auto& cat : e["halfErrorCategories"])
                categories += (categories.empty() ? "" : ",") + cat.get<std::string>();
            if (!categories.empty())
                line += " [" + categories + "]";
            lines.push_back(line);
        }
        EXPECT_EQ(lines, c.expected) << c.name;
    }
}

TEST_F(ScoringCommands, CompareListsTheEntries)
{
    const QString english = file("english.json", R"({"capitalizationErrors":true})");
    const ordered_json repeated = runJson({"compare", "--passage", file("p1.txt", "one two three four five six"),
                                           "--typed", file("t1.txt", "one two three one two three four"),
                                           "--profile", english});
    // The typed text goes back to "one" after "three". The three extra words come out as repeated
    // entries with no original, and matching resumes at "four".
    EXPECT_EQ(statuses(repeated),
              (std::vector<std::string>{"correct one|one", "correct two|two", "correct three|three", "repeated -|one",
                                        "repeated -|two", "repeated -|three", "correct four|four",
                                        "remaining five|-", "remaining six|-"}));

    // "quik" is one edit away from "quick", within the default minorSpellingMaxDistance of 1. The
    // double space after "brown" is a spacing half error on that word's entry.
    const ordered_json spacing = runJson({"compare", "--passage", file("p2.txt", "The quick brown fox jumps."),
                                          "--typed", file("t2.txt", "The quik brown  fox"), "--profile", english});
    ASSERT_EQ(spacing.size(), 5u);
    EXPECT_EQ(spacing[1]["halfErrorCategories"], ordered_json::parse(R"(["minorSpelling"])"));
    EXPECT_EQ(spacing[2]["id"], "o2-t2");
    EXPECT_EQ(spacing[2]["halfErrorCategories"], ordered_json::parse(R"(["spacing"])"));
    EXPECT_EQ(spacing[2]["typedSeparatorAfter"], "  ");
    // "fox" is the last typed word, so there is no separator after it and the member is left out
    // entirely.
    EXPECT_FALSE(spacing[3].contains("typedSeparatorAfter"));
    EXPECT_EQ(spacing[4]["id"], "o4-remaining");

    // The stenography rules for Hindi, from an inline profile.
    const ordered_json hindi = runJson(
        {"compare", "--passage", file("p3.txt", "वह अच्छा लड़का है और कर्ता भी"), "--typed",
         file("t3.txt", "वह अच्छी लड़के है और करता भी"), "--profile",
         R"({"capitalizationErrors":false,"matraErrors":true,"halantErrors":true,"genderErrors":true,"vachanErrors":true})"});
    // Seven passage words give seven entries. Index 1 differs in gender, index 2 in number
    // (vachan) and index 5 in halant.
    ASSERT_EQ(hindi.size(), 7u);
    EXPECT_EQ(hindi[1]["halfErrorCategories"][0], "gender");
    EXPECT_EQ(hindi[2]["halfErrorCategories"][0], "vachan");
    EXPECT_EQ(hindi[5]["halfErrorCategories"][0], "halant");

    // Nothing typed: every word remains.
    const ordered_json empty = runJson({"compare", "--passage", file("p4.txt", "one two"), "--typed", file("t4.txt", "")});
    EXPECT_EQ(statuses(empty), (std::vector<std::string>{"remaining one|-", "remaining two|-"}));
}

TEST_F(ScoringCommands, ScorePrintsScoreSummaryAndMarks)
{
    const QString passage = file("passage.txt", passageForAttempt());
    const QString typed = file("typed.txt", typedAttempt());
    const QString english = file("english.json", R"({"capitalizationErrors":true})");
    ordered_json out = runJson({"score", "--passage", passage, "--typed", typed, "--seconds", "60", "--profile",
                                english, "--backspaces", "7"});
    const ordered_json& score = out["score"];
    // 36 words of "alpha", one "alphas" and 36 spaces make 5·36 + 6 + 36 = 222. Over 60 seconds
    // that is 44.4 five-keystroke words, so grossWpm is 44. The two capitalization half errors at
    // 0.5 each make totalPenalty 1, and 44.4 − 1 gives netWpm 43.
    EXPECT_EQ(score["totalCharacters"], 222);
    EXPECT_EQ(score["grossWpm"], 44);
    EXPECT_EQ(score["netWpm"], 43);
    EXPECT_EQ(score["efficiency"], 98);
    EXPECT_EQ(score["analysis"]["halfErrors"], 2);
    EXPECT_EQ(score["analysis"]["totalPenalty"].dump(), "1");  // integral numbers without ".0"
    EXPECT_EQ(score["analysis"]["entries"].size(), 37u);
    EXPECT_EQ(out["summary"]["backspaces"], 7);
    EXPECT_EQ(out["summary"]["halfCategories"]["capitalization"], 2);
    EXPECT_EQ(out["accuracyMethod"], "characters");
    EXPECT_FALSE(out.contains("correctWordMarks"));

    // The expected netWpm equals grossWpm 44, so with a 5 percent relaxation the penalty of 1 no
    // longer lowers net speed.
    out = runJson({"score", "--passage", passage, "--typed", typed, "--seconds", "60", "--profile",
                   R"({"capitalizationErrors":true,"errorRelaxationPercent":5})"});
    EXPECT_EQ(out["score"]["netWpm"], 44);

    out = runJson({"score", "--passage", passage, "--typed", typed, "--seconds", "60", "--profile",
                   R"({"capitalizationErrors":true,"accuracyMethod":"errorPercent"})"});
    // With a penalty of 1 against 44.4 words, the error percent is about 2.25, leaving accuracy
    // 97.75.
    EXPECT_EQ(out["score"]["accuracy"].dump(), "97.75");

    // 545 seconds is 9:05, short of the method's requiredDurationSeconds of 600, which is what
    // produces the duration warning below.
    out = runJson({"score", "--passage", passage, "--typed", typed, "--seconds", "545", "--word-method", "spaces",
                   "--marks", "correct-word", "--marks-method",
                   file("marks.json", R"({"id":"configured-rssb-ldc","maximumMarks":25,"minimumPassingMarks":9,)"
                                      R"("marksPerCorrectWord":0.05,"requiredDurationSeconds":600,"passageWordLimit":500})")});
    EXPECT_EQ(out["wordMethod"], "spaces");
    const ordered_json& marks = out["correctWordMarks"];
    // Two of the 37 typed words differ in capitalization, leaving 35 correct. At 0.05 each that is
    // 1.75 marks, below minimumPassingMarks 9, so the attempt does not qualify.
    EXPECT_EQ(marks["correctWords"], 35);
    EXPECT_EQ(marks["marksObtained"].dump(), "1.75");
    EXPECT_EQ(marks["qualified"], false);
    EXPECT_EQ(marks["durationWarning"], "This marks calculation is designed for a 10-minute configured typing test. "
                                        "This attempt used 9:05, so compare it cautiously.");

    // 222 characters over 600 seconds is 4.44 words per minute, so actualWpm is 4. That is below
    // qualifyingWpm 30, so 0 marks. The duration matches the default 600 seconds, so there is no
    // warning.
    out = runJson({"score", "--passage", passage, "--typed", typed, "--seconds", "600", "--marks", "speed-band",
                   "--marks-method", R"({"qualifyingWpm":30,"bands":[{"minWpm":30,"marks":10},{"minWpm":31,"marks":12}]})"});
    EXPECT_EQ(out["speedBandMarks"]["actualWpm"], 4);
    EXPECT_EQ(out["speedBandMarks"]["marksObtained"], 0);
    EXPECT_TRUE(out["speedBandMarks"]["durationWarning"].is_null());
}

TEST_F(ScoringCommands, BadArgumentsFailWithOneLine)
{
    const QString passage = file("passage.txt", "one two");
    const QString typed = file("typed.txt", "one two");
    // Exit code 2: the command line is wrong; 1: what it names was refused.
    struct Case {
        QStringList args;
        QByteArray message;
        int exitCode;
    };
    // Each case must fail with exactly its one stderr line, the given exit code and nothing on
    // stdout. Exit code 1 appears only for the bad profile value, which parses as JSON but is
    // refused.
    const Case cases[] = {
        {{"score", "--passage", passage, "--typed", typed}, "missing --seconds N\n", 2},
        {{"score", "--passage", passage, "--typed", typed, "--seconds", "abc"},
         "--seconds must be a number of at least 0\n", 2},
        {{"score", "--passage", passage, "--typed", typed, "--seconds", "60", "--word-method", "keys"},
         "--word-method must be characters or spaces\n", 2},
        {{"score", "--passage", passage, "--typed", typed, "--seconds", "60", "--profile", R"({"passNetWpm":"x"})"},
         "--profile: passNetWpm must be a number of at least 0\n", 1},
        {{"score", "--passage", passage, "--typed", typed, "--seconds", "60", "--marks", "speed-band"},
         "--marks needs --marks-method METHOD.json\n", 2},
        {{"compare", "--passage", passage, "--typed", typed, "--profil", "x"}, "unknown option: --profil\n", 2},
        {{"compare", "--passage", passage}, "missing --typed FILE\n", 2},
    };
    for (const Case& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.err, c.message);
        EXPECT_TRUE(r.out.isEmpty());
    }
    // The message is checked only by its prefix because the path it goes on to name changes with
    // each temporary directory.
    const CliRun missing = run({"compare", "--passage", dir_.filePath("nope.txt"), "--typed", typed});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.startsWith("cannot read "));
}

TEST_F(ScoringCommands, ScoringEdgeCases)
{
    // Nothing typed: no speed, no accuracy (0, never 100), every word remaining, never passed.
    const QString passage = file("passage.txt", "one two three");
    ordered_json out = runJson({"score", "--passage", passage, "--typed", file("empty.txt", ""), "--seconds", "600"});
    EXPECT_EQ(out["score"]["grossWpm"], 0);
    EXPECT_EQ(out["score"]["netWpm"], 0);
    // Efficiency stays 100 while accuracy is 0. Only accuracy treats an empty attempt as a
    // failure.
    EXPECT_EQ(out["score"]["efficiency"], 100);
    EXPECT_EQ(out["score"]["accuracy"], 0);
    EXPECT_EQ(out["score"]["analysis"]["remainingWords"], 3);
    EXPECT_EQ(out["score"]["passed"], false);
    // Even a pass speed of 0 does not pass an empty attempt.
    out = runJson({"score", "--passage", passage, "--typed", file("empty.txt", ""), "--seconds", "600", "--profile",
                   R"({"passNetWpm":0})"});
    EXPECT_EQ(out["score"]["passed"], false);

    // No time at all counts as one second.
    out = runJson({"score", "--passage", file("five.txt", "abcde"), "--typed", file("five.txt", "abcde"), "--seconds", "0"});
    // "abcde" is one five-keystroke word. With 0 seconds treated as 1 second, that gives 60 words
    // per minute.
    EXPECT_EQ(out["score"]["grossWpm"], 60);

    // Mistake units capped per word: capitalization, punctuation and spacing cost 2 half mistakes.
    const QString cappedPassage = file("capped-p.txt", "The quick brown fox");
    out = runJson({"score", "--passage", cappedPassage, "--typed", file("capped-t.txt", "the,  quick brown fox"),
                   "--seconds", "60", "--profile", R"({"capitalizationErrors":true,"capMistakeUnitsPerWord":true})"});
    // "the," with two spaces after it carries three half-error categories (capitalization,
    // punctuation and spacing) on one entry, yet the word is charged only 2 half errors.
    EXPECT_EQ(out["score"]["analysis"]["entries"][0]["halfErrorCategories"].size(), 3u);
    EXPECT_EQ(out["score"]["analysis"]["halfErrors"], 2);

    // Marks per correct word: 480 and 170 correct English words.
    const QString rule = R"({"maximumMarks":25,"minimumPassingMarks":9,"marksPerCorrectWord":0.05,)"
                         R"("requiredDurationSeconds":600,"passageWordLimit":500})";
    // 480 × 0.05 = 24, which reaches minimumPassingMarks 9, so the attempt qualifies. 170 × 0.05 =
    // 8.5 falls short. Both counts stay within passageWordLimit 500.
    for (auto [words, marks, qualified] : {std::tuple{480, "24", true}, {170, "8.5", false}}) {
        QList<QByteArray> list(words, "word");
        const QString text = file("words.txt", list.join(' '));
        out = runJson({"score", "--passage", text, "--typed", text, "--seconds", "600", "--marks", "correct-word",
                       "--marks-method", rule});
        EXPECT_EQ(out["correctWordMarks"]["marksObtained"].dump(), marks);
        EXPECT_EQ(out["correctWordMarks"]["qualified"], qualified);
        EXPECT_TRUE(out["correctWordMarks"]["durationWarning"].is_null());
    }

    // Speed bands: N four-letter words in a minute are N words per minute by keystrokes.
    const QString bands = R"({"qualifyingWpm":30,"bands":[{"minWpm":30,"marks":10},{"minWpm":31,"marks":12},)"
                          R"({"minWpm":36,"marks":15},{"minWpm":41,"marks":18},{"minWpm":46,"marks":21},)"
                          R"({"minWpm":51,"marks":25}]})";
    // N words of "word" make 5N − 1 keystrokes, or N − 0.2 words in a minute, and the expected
    // actualWpm is N. 29 is under qualifyingWpm, so 0 marks. 30 hits the 30 band. 35 falls in the
    // 31 band, worth 12. 60 is above the highest band, 51, worth 25.
    for (auto [wpm, marks, qualified] : {std::tuple{29, 0, false}, {30, 10, true}, {35, 12, true}, {60, 25, true}}) {
        QList<QByteArray> list(wpm, "word");
        const QString text = file("speed.txt", list.join(' '));
        out = runJson({"score", "--passage", text, "--typed", text, "--seconds", "60", "--marks", "speed-band",
                       "--marks-method", bands});
        EXPECT_EQ(out["speedBandMarks"]["actualWpm"], wpm);
        EXPECT_EQ(out["speedBandMarks"]["marksObtained"], marks) << wpm;
        EXPECT_EQ(out["speedBandMarks"]["qualified"], qualified) << wpm;
    }
}
