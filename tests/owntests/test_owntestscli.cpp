/*
 * Runs the command-line program against a temporary data folder to check the own-tests commands
 * end to end: add, list, delete, and the preset lookup that reads own tests back. Each command's
 * standard output is parsed as JSON, and its exit code and error text are checked. A recording
 * attached with --audio is stored under the test's preset id in the results database, which
 * hasRecording asks directly. The second test sends each kind of invalid form through add and
 * expects the form's own messages, with nothing stored.
 */
#include "host/databaseservice.h"
#include "storage/resultsdatabase.h"
#include "support/testsupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace lekhora;
using nlohmann::ordered_json;

namespace {

// Exceptions are off, so output that is not JSON gives a discarded value. A failed command then
// shows up as a mismatched field rather than a thrown error.
ordered_json parse(const QByteArray& out) { return ordered_json::parse(out.toStdString(), nullptr, false); }

// This passage has more than the ten words add requires, and it is sent on standard input, where
// --passage - reads it.
const QByteArray kTenWords = "The file was sent to the section for its remarks today.\n";

// Opens its own database service and asks whether a recording is stored under key. The answer
// arrives through a callback, so waitUntil keeps waiting until it has been set. A failed query, or
// no answer at all, counts as no recording.
bool hasRecording(const QString& key)
{
    host::DatabaseService service;
    storage::ResultsDatabase db(service);
    std::optional<bool> answer;
    db.hasRecording(key, nullptr, [&](const host::Result<bool>& r) { answer = r.ok() && r.value(); });
    test::waitUntil([&] { return answer.has_value(); });
    return answer.value_or(false);
}

} // namespace

TEST(OwnTestsCli, AddListPresetAndDeleteWithItsRecording)
{
    test::TempDataFolder folder;
    const QStringList dir = {QStringLiteral("--data-dir"), folder.path()};
    const QString audio = folder.path() + QStringLiteral("/dictation.wav");
    const QString notAudio = folder.path() + QStringLiteral("/notes.txt");
    // Opening the file for writing creates it empty.
    QFile(notAudio).open(QIODevice::WriteOnly);
    // A text file named like a recording is still not one.
    const QString textNamedWav = folder.path() + QStringLiteral("/notes.wav");
    {
        QFile f(textNamedWav);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Dictation notes, not a recording.\n");
    }
    {
        // A mono 16-bit 8 kHz WAV header and a little silence.
        const auto le = [](quint32 v, int bytes) {
            QByteArray b;
            for (int i = 0; i < bytes; ++i)
                b.append(char((v >> (8 * i)) & 0xFF));
            return b;
        };
        QFile f(audio);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The RIFF size of 436 is the 36 header bytes that follow it plus 400 data bytes. The fmt
        // chunk is 16 bytes: PCM format 1, one channel, 8000 samples a second, a byte rate of 8000
        // × 2 = 16000, a block align of 2 and 16 bits per sample. The 400 bytes of silence follow.
        f.write("RIFF" + le(436, 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(8000, 4) + le(16000, 4)
                + le(2, 2) + le(16, 2) + "data" + le(400, 4) + QByteArray(400, '\0'));
    }

    // The name is trimmed, 7.6 minutes rounds to 480 seconds, and an empty --speed leaves wpm
    // null. --kind typing gives practice mode.
    test::CliRun run = test::runCli(dir + QStringList{"own-tests", "add", "--name", "  Chapter 12 ", "--passage", "-",
                                                      "--minutes", "7.6", "--speed", "", "--kind", "typing"},
                                    kTenWords);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const ordered_json typing = parse(run.out);
    EXPECT_EQ(typing["title"], "Chapter 12");
    EXPECT_EQ(typing["mode"], "practice");
    EXPECT_EQ(typing["durationSeconds"], 480);
    EXPECT_EQ(typing["wpm"], nullptr);
    const std::string typingPreset = typing["presetId"];

    // This Hindi steno test is added without --speed, yet it reports wpm 80. Its passage comes
    // from standard input.
    run = test::runCli(dir + QStringList{"own-tests", "add", "--kind", "steno", "--name", "Dictation", "--language",
                                         "Hindi", "--encoding", "unicode", "--passage", "-", "--audio", audio},
                       "यह एक छोटा अनुच्छेद है जिसमें पूरे दस शब्द हैं।");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const ordered_json steno = parse(run.out);
    EXPECT_EQ(steno["mode"], "steno");
    EXPECT_EQ(steno["wpm"], 80);
    EXPECT_EQ(steno["hasAudio"], true);
    // The recording is looked up under the presetId the command printed, not under the record id.
    const QString stenoPreset = QString::fromStdString(steno["presetId"].get<std::string>());
    EXPECT_TRUE(hasRecording(stenoPreset));

    // Neither add stores a test: the list below still holds only the two earlier ones.
    for (const QString& file : {notAudio, textNamedWav}) {
        run = test::runCli(dir + QStringList{"own-tests", "add", "--kind", "steno", "--name", "Text", "--passage", "-",
                                             "--audio", file},
                           kTenWords);
        EXPECT_EQ(run.exitCode, 1) << file.toStdString();
        EXPECT_TRUE(run.err.startsWith("not an audio file")) << run.err.toStdString();
    }

    // Newest first; --kind picks one kind.
    ordered_json list = parse(test::runCli(dir + QStringList{"own-tests", "list"}).out);
    // Only the two good adds were stored, and the newest one, Dictation, comes first.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["title"], "Dictation");
    list = parse(test::runCli(dir + QStringList{"own-tests", "list", "--kind", "typing"}).out);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["presetId"], typingPreset);

    // The Preset lookup finds own tests of the data folder.
    run = test::runCli(dir + QStringList{"preset", QString::fromStdString(typingPreset)});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // A Preset built from an own test carries the own-test subtitle and keeps the test's own 480
    // seconds.
    EXPECT_EQ(parse(run.out)["subtitle"], "Your own test");
    EXPECT_EQ(parse(run.out)["durationSeconds"], 480);

    // Deleting the steno test also removes its recording, and the output reports that in
    // recordingDeleted.
    run = test::runCli(dir + QStringList{"own-tests", "delete", stenoPreset});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(parse(run.out)["recordingDeleted"], true);
    EXPECT_FALSE(hasRecording(stenoPreset));
    EXPECT_EQ(parse(test::runCli(dir + QStringList{"own-tests", "list"}).out).size(), 1u);
    // Deleting the same id a second time fails, because the test is already gone.
    EXPECT_NE(test::runCli(dir + QStringList{"own-tests", "delete", stenoPreset}).exitCode, 0);
}

// Each case adds a test with one invalid field, and the trimmed standard error must equal the
// message the form shows on screen. Afterwards the list is an empty JSON array, so no failed add
// stored anything.
TEST(OwnTestsCli, TheFormsChecksGiveTheScreensMessages)
{
    test::TempDataFolder folder;
    const QStringList dir = {QStringLiteral("--data-dir"), folder.path()};
    const struct {
        QStringList args;
        QByteArray passage;
        const char* message;
    } cases[] = {
        {{"--name", " "}, kTenWords, "Give your test a name."},
        {{"--name", "A"}, "one two three four five six seven eight nine", "Paste a passage of at least 10 words."},
        {{"--name", "A", "--minutes", "121"}, kTenWords, "Time must be 1 to 120 minutes."},
        {{"--name", "A", "--minutes", "0"}, kTenWords, "Time must be 1 to 120 minutes."},
    };
    for (const auto& c : cases) {
        const test::CliRun run =
            test::runCli(dir + QStringList{"own-tests", "add", "--passage", "-"} + c.args, c.passage);
        EXPECT_NE(run.exitCode, 0) << c.message;
        EXPECT_EQ(run.err.trimmed(), c.message);
    }
    EXPECT_EQ(parse(test::runCli(dir + QStringList{"own-tests", "list"}).out), ordered_json::array());
}
