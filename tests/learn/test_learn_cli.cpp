// The course commands of lekhora-cli: the items of a course, the key for a character and the key
// sounds written as WAV files.

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

using lekhora::test::runCli;
using nlohmann::ordered_json;

// Runs the real command line through runCli, which returns the exit code and the captured standard
// output and error; each successful output is parsed as JSON.
TEST(LearnCli, LessonsListsEveryItemWithItsKindTitleAndTarget)
{
    const auto english = runCli({QStringLiteral("lessons"), QStringLiteral("english")});
    ASSERT_EQ(english.exitCode, 0) << english.err.toStdString();
    const ordered_json e = ordered_json::parse(english.out.toStdString());
    EXPECT_EQ(e["inputSystem"], "english-qwerty");
    // 35 items are 15 lessons, 12 word sets and 8 paragraphs in that order, so index 15 is the
    // first word set and index 34 the last paragraph.
    ASSERT_EQ(e["items"].size(), 35u);
    EXPECT_EQ(e["items"][0]["kind"], "lesson");
    EXPECT_EQ(e["items"][0]["title"], "Lesson 1 — Home Row (a s d f j k l ;)");
    EXPECT_EQ(e["items"][15]["kind"], "wordSet");
    EXPECT_EQ(e["items"][15]["title"], "Word Set 16");
    EXPECT_EQ(e["items"][34]["kind"], "paragraph");

    const auto hindi = runCli({QStringLiteral("lessons"), QStringLiteral("krutidev")});
    ASSERT_EQ(hindi.exitCode, 0);
    const ordered_json h = ordered_json::parse(hindi.out.toStdString());
    // 59 items are 24 lessons, 27 word sets and 8 paragraphs, so index 24 is the first word set;
    // its target is checked as Kruti Dev key codes rather than Devanagari.
    ASSERT_EQ(h["items"].size(), 59u);
    EXPECT_EQ(h["items"][24]["title"], "शब्द समूह 1");
    EXPECT_EQ(h["items"][24]["target"].get<std::string>().substr(0, 8), ";g gd ;g");

    // An unknown course must fail, print nothing on standard output and name the problem on
    // standard error.
    const auto unknown = runCli({QStringLiteral("lessons"), QStringLiteral("french")});
    EXPECT_NE(unknown.exitCode, 0);
    EXPECT_TRUE(unknown.out.isEmpty());
    EXPECT_TRUE(unknown.err.contains("unknown course"));
}

TEST(LearnCli, FindKeyGivesKeyShiftFingerAndColourOrNull)
{
    // Capital A is reported as the a key with shift set, together with the finger and its colour.
    const auto a = runCli({QStringLiteral("find-key"), QStringLiteral("english-qwerty"), QStringLiteral("A")});
    ASSERT_EQ(a.exitCode, 0);
    EXPECT_EQ(ordered_json::parse(a.out.toStdString()),
              ordered_json::parse(R"({"key":"a","shift":true,"finger":"l-pinky","colour":"#f472b6"})"));
    // find-key takes a layout name such as hindi-krutidev-010, while lessons takes a course name
    // such as krutidev.
    const auto d = runCli({QStringLiteral("find-key"), QStringLiteral("hindi-krutidev-010"), QStringLiteral("d")});
    EXPECT_EQ(ordered_json::parse(d.out.toStdString())["finger"], "l-ring");
    // क्र has no key of its own: typists type it with an Alt code.
    const auto kra = runCli({QStringLiteral("find-key"), QStringLiteral("hindi-krutidev-010"), QStringLiteral("Ø")});
    ASSERT_EQ(kra.exitCode, 0);
    EXPECT_EQ(ordered_json::parse(kra.out.toStdString()), ordered_json::parse(R"({"altCode":"Alt+0216"})"));
    // A character with neither a key nor an Alt code still exits 0 and prints the JSON null.
    const auto none = runCli({QStringLiteral("find-key"), QStringLiteral("hindi-krutidev-010"), QStringLiteral("क")});
    ASSERT_EQ(none.exitCode, 0);
    EXPECT_EQ(none.out.trimmed(), QByteArray("null"));

    // hindi-inscript is refused as a layout, and input longer than one character is refused too.
    EXPECT_NE(runCli({QStringLiteral("find-key"), QStringLiteral("hindi-inscript"), QStringLiteral("a")}).exitCode, 0);
    EXPECT_NE(runCli({QStringLiteral("find-key"), QStringLiteral("english-qwerty"), QStringLiteral("ab")}).exitCode, 0);
}

TEST(LearnCli, RenderSoundWritesAWavFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("click.wav"));
    const auto r = runCli({QStringLiteral("render-sound"), QStringLiteral("click"), QStringLiteral("--out"), path,
                           QStringLiteral("--rate"), QStringLiteral("44100")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(ordered_json::parse(r.out.toStdString())["milliseconds"], 30);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray wav = f.readAll();
    EXPECT_EQ(wav.left(4), QByteArray("RIFF"));
    // 30 ms at 44100 samples per second is 1323 samples; at two bytes each after a 44-byte header
    // the file is 2690 bytes.
    EXPECT_EQ(wav.size(), 44 + 2 * 1323);

    // Both an unknown sound name and a missing --out make the command fail.
    EXPECT_NE(runCli({QStringLiteral("render-sound"), QStringLiteral("beep"), QStringLiteral("--out"), path}).exitCode, 0);
    EXPECT_NE(runCli({QStringLiteral("render-sound"), QStringLiteral("click")}).exitCode, 0);
}
