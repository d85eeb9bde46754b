// Test packs: the archive, the pack's checks on every entry, and what an import does next to the
// stored tests; the command line's export and import between two data folders.

#include "owntests/storedzip.h"
#include "owntests/testpack.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace lekhora;
using namespace lekhora::owntests;

namespace {

// Writes the lowest bytes of v, least significant first, which is the byte order a WAV header
// uses.
QByteArray le(quint32 v, int bytes)
{
    QByteArray b;
    for (int i = 0; i < bytes; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
    return b;
}

// A mono 16-bit 8 kHz WAV file of `samples` samples of silence.
QByteArray wav(int samples = 200)
{
    // Each 16-bit sample is two bytes, and the RIFF size is 36 header bytes plus the data. So 200
    // samples give 400 data bytes and a RIFF size of 436.
    const int data = samples * 2;
    return "RIFF" + le(36 + data, 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(8000, 4) + le(16000, 4)
           + le(2, 2) + le(16, 2) + "data" + le(data, 4) + QByteArray(data, '\0');
}

// The record's fields all pass the pack's checks: English, 600 seconds, 80 WPM and a passage of
// more than ten words.
TestRecord record(const QString& id, const QString& mode, const QString& title)
{
    TestRecord t;
    t.id = id;
    t.title = title;
    t.mode = mode;
    t.language = kEnglish;
    t.durationSeconds = 600;
    t.wpm = 80;
    t.passage = QStringLiteral("The committee met in the morning to review the public service report.");
    return t;
}

// One steno test with its WAV recording and MIME type, and one Hindi Unicode typing test with no
// audio. Most pack tests start from these two.
QList<PackTest> twoTests()
{
    PackTest steno{record(QStringLiteral("own:abc123"), kModeSteno, QStringLiteral("Chapter 12 dictation")), wav(),
                   QStringLiteral("audio/wav")};
    steno.test.hasAudio = true;
    PackTest typing{record(QStringLiteral("own:def456"), kModePractice, QStringLiteral("Old paper")), {}, {}};
    typing.test.language = kHindi;
    typing.test.encoding = kEncodingUnicode;
    typing.test.passage = QStringLiteral("यह एक छोटा अनुच्छेद है जिसमें पूरे दस शब्द हैं और अधिक भी।");
    return {steno, typing};
}

// A failed write is reported as a test failure showing writeTestPack's error, and the function
// then returns an empty array.
QByteArray goodPack()
{
    QString error;
    const std::optional<QByteArray> pack = writeTestPack(twoTests(), &error);
    EXPECT_TRUE(pack) << error.toStdString();
    return pack.value_or(QByteArray());
}

// The pack with the manifest replaced, recorded afresh (so its checksums are right).
QByteArray withManifest(const std::function<void(nlohmann::ordered_json&)>& change,
                        const QList<ZipEntry>& extra = {})
{
    QString error;
    QList<ZipEntry> entries = *readStoredZip(goodPack(), {}, &error);
    // The manifest is taken to be entry 0, and any extra entries are appended after the existing
    // ones.
    nlohmann::ordered_json manifest = nlohmann::ordered_json::parse(entries[0].data.toStdString());
    change(manifest);
    entries[0].data = QByteArray::fromStdString(manifest.dump());
    entries += extra;
    return *writeStoredZip(entries);
}

// Expects the pack to be refused, and returns the error text for the caller to match.
QString refusal(const QByteArray& pack)
{
    QString error;
    const std::optional<QList<PackTest>> read = readTestPack(pack, &error);
    EXPECT_FALSE(read.has_value());
    return error;
}

} // namespace

TEST(TestPack, WhatIsWrittenReadsBackTheSame)
{
    const QByteArray pack = goodPack();
    QString error;
    const std::optional<QList<PackTest>> read = readTestPack(pack, &error);
    ASSERT_TRUE(read) << error.toStdString();
    const QList<PackTest> original = twoTests();
    ASSERT_EQ(read->size(), 2);
    for (int i = 0; i < 2; ++i) {
        // Records and audio bytes must match exactly, in the same order.
        EXPECT_EQ(read->at(i).test, original.at(i).test) << i;
        EXPECT_EQ(read->at(i).audio, original.at(i).audio) << i;
    }
    EXPECT_EQ(read->at(0).audioType, QStringLiteral("audio/wav"));
    // Written the same way every time: a pack exported twice is the same file.
    EXPECT_EQ(goodPack(), pack);
    // Any archive tool can list it: it starts as a ZIP file does.
    EXPECT_TRUE(pack.startsWith("PK\x03\x04"));
}

TEST(TestPack, HostilePacksAreRefusedWithAClearMessage)
{
    const QByteArray pack = goodPack();
    // Cut short anywhere: refused, never read in part.
    for (qsizetype cut : {qsizetype(0), qsizetype(10), pack.size() / 3, pack.size() / 2, pack.size() - 30, pack.size() - 1})
        EXPECT_TRUE(refusal(pack.left(cut)).contains("damaged or incomplete")) << cut;

    // A name that leaves the import folder, or is absolute, in the archive's own headers.
    for (const QByteArray& name : {QByteArray("../../1.wav"), QByteArray("/audio/1wav"), QByteArray("audio\\..\\1w")}) {
        // Only in the archive's headers: the manifest (where the name is quoted) stays as it was.
        QByteArray hostile = pack;
        // Overwrites each copy of the entry name in the archive headers. A copy right after a
        // quote is the manifest's JSON string and is left alone. Every replacement is 11
        // characters, like "audio/1.wav", so no offset in the archive moves.
        for (qsizetype at = hostile.indexOf("audio/1.wav"); at >= 0; at = hostile.indexOf("audio/1.wav", at + 1))
            if (at > 0 && hostile.at(at - 1) != '"')
                hostile.replace(at, name.size(), name);
        EXPECT_TRUE(refusal(hostile).contains("name that is not allowed")) << name.toStdString();
    }

    // A flipped byte in the recording.
    {
        QByteArray damaged = pack;
        const qsizetype at = damaged.indexOf("data") + 20;
        // Flipping one byte keeps every size intact, so only the stored checksum can reveal the
        // change.
        damaged[at] = char(damaged[at] ^ 0x55);
        EXPECT_TRUE(refusal(damaged).contains("checksum"));
    }

    // Text stored as the recording.
    {
        QString error;
        // The manifest's declared size is set to the text's length, and the text is then put into
        // the rewritten archive. Size and checksum therefore both agree, and only the content
        // check can refuse it.
        QList<ZipEntry> entries = *readStoredZip(pack, {}, &error);
        entries[1].data = QByteArray("These are my notes, not a recording at all.");
        const QByteArray bytes = entries[1].data;
        const QByteArray hostile = withManifest([&](nlohmann::ordered_json& m) {
            m["tests"][0]["audio"]["bytes"] = bytes.size();
        });
        QList<ZipEntry> again = *readStoredZip(hostile, {}, &error);
        again[1].data = bytes;
        EXPECT_TRUE(refusal(*writeStoredZip(again)).contains("is not audio"));
    }

    const struct {
        const char* what;
        std::function<void(nlohmann::ordered_json&)> change;
        const char* message;
    } manifests[] = {
        {"declared size", [](auto& m) { m["tests"][0]["audio"]["bytes"] = 5; }, "not the size the manifest gives"},
        {"missing recording", [](auto& m) { m["tests"][0]["audio"]["file"] = "audio/9.wav"; }, "missing from the pack"},
        {"short passage", [](auto& m) { m["tests"][1]["passage"] = "nine words are not enough for a test here"; },
         "at least 10 words"},
        {"long time", [](auto& m) { m["tests"][1]["durationSeconds"] = 121 * 60; }, "1 to 120 minutes"},
        {"language", [](auto& m) { m["tests"][1]["language"] = "Marathi"; }, "not English or Hindi"},
        {"id", [](auto& m) { m["tests"][1]["id"] = "own:../../x"; }, "not an own test's id"},
        {"twice", [](auto& m) { m["tests"][1]["id"] = "own:abc123"; }, "twice"},
        {"kind", [](auto& m) { m["tests"][1]["mode"] = "exam"; }, "neither a typing nor a stenography test"},
        {"typing audio", [](auto& m) { m["tests"][0]["mode"] = "practice"; }, "cannot have dictation audio"},
        {"format", [](auto& m) { m["format"] = "something-else"; }, "not a test pack"},
        {"newer", [](auto& m) { m["version"] = 2; }, "newer version"},
        {"no tests", [](auto& m) { m.erase("tests"); }, "lists no tests"},
    };
    // Each manifest change is written into a fresh archive, so the refusal must come from the
    // check that message names. The failure output shows the actual error.
    for (const auto& c : manifests)
        EXPECT_TRUE(refusal(withManifest(c.change)).contains(c.message)) << c.what << ": " << refusal(withManifest(c.change)).toStdString();

    // A file the manifest does not name.
    EXPECT_TRUE(refusal(withManifest([](auto&) {}, {{QStringLiteral("run.sh"), QByteArray("rm -rf ~")}}))
                    .contains("does not name"));
    // Compressed entries are not this program's packs.
    {
        QByteArray compressed = pack;
        // The method field of the first local header (offset 8) and of the first directory entry.
        compressed[8] = 8;
        const qsizetype central = compressed.indexOf("PK\x01\x02");
        // In the central directory entry the method field is 10 bytes in. Method 8 is Deflate in
        // the ZIP format.
        compressed[central + 10] = 8;
        EXPECT_TRUE(refusal(compressed).contains("compressed"));
    }
    // Text with no ZIP structure gets the same message as a pack that was cut short.
    EXPECT_TRUE(refusal(QByteArray("just some text, not an archive at all")).contains("damaged or incomplete"));
}

TEST(TestPack, TheArchiveLimitsHold)
{
    QList<ZipEntry> entries;
    // Five entries of 1000 bytes each: a 4500-byte total limit is exceeded, and so is a four-entry
    // limit, while the default limits accept the archive.
    for (int i = 0; i < 5; ++i)
        entries.append({QStringLiteral("f%1.txt").arg(i), QByteArray(1000, 'x')});
    const QByteArray zip = *writeStoredZip(entries);
    QString error;
    ZipLimits limits;
    limits.maxTotalBytes = 4500;
    EXPECT_FALSE(readStoredZip(zip, limits, &error));
    EXPECT_TRUE(error.contains("too large"));
    // Limits are reset to the defaults before maxEntries is set, so the size limit cannot decide
    // this case.
    limits = {};
    limits.maxEntries = 4;
    EXPECT_FALSE(readStoredZip(zip, limits, &error));
    EXPECT_TRUE(error.contains("too many files"));
    EXPECT_TRUE(readStoredZip(zip, {}, &error));

    // The writer refuses an unsafe name, and it also refuses a name used twice.
    EXPECT_FALSE(writeStoredZip({{QStringLiteral("../x"), {}}}));
    EXPECT_FALSE(writeStoredZip({{QStringLiteral("a"), {}}, {QStringLiteral("a"), {}}}));
    // These names are refused: empty, absolute, an empty segment, a dot segment, dot-dot, a name
    // with a colon, a backslash, and ä.
    for (const char* bad : {"", "/a", "a//b", "./a", "a/..", "C:x", "a\\b", "ä"})
        EXPECT_FALSE(isSafeEntryName(QString::fromUtf8(bad))) << bad;
    EXPECT_TRUE(isSafeEntryName(QStringLiteral("audio/12.webm")));
    EXPECT_EQ(crc32Of("123456789"), 0xCBF43926u);  // the standard check value
}

TEST(TestPack, AnImportNeverReplacesAStoredTestUnlessAsked)
{
    const QList<PackTest> pack = twoTests();
    TestRecord changed = pack.at(0).test;
    changed.title = QStringLiteral("My own edit");
    const std::vector<TestRecord> stored = {changed, pack.at(1).test,
                                            record(QStringLiteral("own:zzz"), kModePractice, QStringLiteral("Mine"))};
    // The pack's steno test shares its id with a stored test whose title was edited, so it is a
    // conflict. The typing test is stored unchanged, so it counts as the same. Nothing is new to
    // add.
    const PackPlan plan = planPackImport(pack, stored);
    EXPECT_EQ(plan.add.size(), 0);
    ASSERT_EQ(plan.conflicts.size(), 1);
    EXPECT_EQ(plan.same.size(), 1);

    // Ask cannot be applied and gives no list, so the caller must pick another choice.
    EXPECT_FALSE(applyPackPlan(plan, stored, ConflictChoice::Ask));
    // Skip leaves the stored list as it was and stores no recordings.
    const auto skipped = *applyPackPlan(plan, stored, ConflictChoice::Skip);
    EXPECT_EQ(skipped, stored);
    EXPECT_TRUE(recordingsToStore(plan, ConflictChoice::Skip).isEmpty());

    // Replace puts the pack's version at the stored test's position, keeping three tests, and
    // stores its one recording.
    const auto replaced = *applyPackPlan(plan, stored, ConflictChoice::Replace);
    ASSERT_EQ(replaced.size(), 3u);
    EXPECT_EQ(replaced[0].title, QStringLiteral("Chapter 12 dictation")) << "replaced in its place";
    EXPECT_EQ(recordingsToStore(plan, ConflictChoice::Replace).size(), 1);

    // Copy takes new ids from the list given. The copy goes first and the edited test stays, so
    // the list grows to four, and the recording is stored under the new id.
    const auto copied = *applyPackPlan(plan, stored, ConflictChoice::Copy, {QStringLiteral("own:new1")});
    ASSERT_EQ(copied.size(), 4u);
    EXPECT_EQ(copied[0].id, QStringLiteral("own:new1"));
    EXPECT_EQ(copied[1].title, QStringLiteral("My own edit"));
    EXPECT_EQ(recordingsToStore(plan, ConflictChoice::Copy, {QStringLiteral("own:new1")}).at(0).test.id,
              QStringLiteral("own:new1"));
}

TEST(TestPack, AFolderOfPassagesBecomesTestsOrNothing)
{
    QTemporaryDir dir;
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(QStringLiteral("Lesson 1.txt"), "The committee met in the morning to review the public service report.");
    write(QStringLiteral("Lesson 1.wav"), wav());
    write(QStringLiteral("पाठ 2.txt"), QStringLiteral("यह एक छोटा अनुच्छेद है जिसमें पूरे दस शब्द हैं और अधिक भी।").toUtf8());
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    write(QStringLiteral("sub/Hidden.txt"), "This passage sits in a sub-folder and is not read by the import.");
    QStringList errors;
    // Each top-level .txt file becomes a test titled by its file name without the extension. A
    // same-named audio file next to it becomes its recording, the Hindi passage is read as Hindi
    // Unicode, and the sub-folder is not read.
    std::optional<QList<PackTest>> tests = readPassageFolder(dir.path(), {}, 1700000000000, &errors);
    ASSERT_TRUE(tests) << errors.join('\n').toStdString();
    ASSERT_EQ(tests->size(), 2);
    EXPECT_EQ(tests->at(0).test.title, QStringLiteral("Lesson 1"));
    EXPECT_TRUE(tests->at(0).test.hasAudio);
    EXPECT_EQ(tests->at(0).audioType, QStringLiteral("audio/wav"));
    EXPECT_EQ(tests->at(1).test.language, kHindi);
    EXPECT_EQ(tests->at(1).test.encoding, kEncodingUnicode);
    EXPECT_FALSE(tests->at(1).test.hasAudio);
    EXPECT_NE(tests->at(0).test.id, tests->at(1).test.id);

    // One bad file refuses the folder, naming every problem.
    write(QStringLiteral("Short.txt"), "Too short.");
    // Fake.txt is a good passage, but the Fake.mp3 beside it holds text, so the error names the
    // audio file. With Short.txt that makes two errors, and no tests are returned.
    write(QStringLiteral("Fake.txt"), "The committee met in the morning to review the public service report.");
    write(QStringLiteral("Fake.mp3"), "not really an mp3 file");
    tests = readPassageFolder(dir.path(), {}, 1700000000000, &errors);
    EXPECT_FALSE(tests);
    EXPECT_EQ(errors.size(), 2) << errors.join('\n').toStdString();
    EXPECT_TRUE(errors.join('\n').contains("Fake.mp3: is not audio"));
    EXPECT_TRUE(errors.join('\n').contains("Short.txt: Paste a passage of at least 10 words."));
}

TEST(TestPackCli, APackCarriesTestsAndRecordingsToAnotherDataFolder)
{
    test::TempDataFolder first;
    QTemporaryDir second;
    QTemporaryDir files;
    const QString audio = files.filePath(QStringLiteral("d.wav"));
    {
        QFile f(audio);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(wav(4000));
    }
    // a is the first data folder and b the second, empty one.
    const QStringList a = {QStringLiteral("--data-dir"), first.path()};
    const QStringList b = {QStringLiteral("--data-dir"), second.path()};
    const QByteArray passage = "The file was sent to the section for its remarks today.\n";
    ASSERT_EQ(test::runCli(a + QStringList{"own-tests", "add", "--kind", "steno", "--name", "Dictation one", "--passage",
                                           "-", "--audio", audio},
                           passage)
                  .exitCode,
              0);
    ASSERT_EQ(test::runCli(a + QStringList{"own-tests", "add", "--name", "Typing one", "--passage", "-"}, passage).exitCode, 0);

    const QString pack = files.filePath(QStringLiteral("class.lekhorapack"));
    test::CliRun run = test::runCli(a + QStringList{"own-tests", "export", pack});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The export reports one recording, the steno test's.
    EXPECT_TRUE(run.out.contains("\"recordings\": 1"));
    EXPECT_EQ(test::runCli(a + QStringList{"own-tests", "export", pack}).exitCode, 1) << "an existing file is kept";

    run = test::runCli(b + QStringList{"own-tests", "import", pack});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Both tests are imported into the empty second folder, and its list output matches the first
    // folder's exactly.
    EXPECT_TRUE(run.out.contains("\"imported\": 2"));
    EXPECT_EQ(test::runCli(b + QStringList{"own-tests", "list"}).out, test::runCli(a + QStringList{"own-tests", "list"}).out);
    // The same tests and the same recordings: exported again from the second folder, the pack is
    // the same file.
    const QString again = files.filePath(QStringLiteral("again.lekhorapack"));
    ASSERT_EQ(test::runCli(b + QStringList{"own-tests", "export", again}).exitCode, 0);
    QFile one(pack), two(again);
    ASSERT_TRUE(one.open(QIODevice::ReadOnly) && two.open(QIODevice::ReadOnly));
    EXPECT_EQ(one.readAll(), two.readAll());

    // Importing again changes nothing.
    run = test::runCli(b + QStringList{"own-tests", "import", pack});
    EXPECT_EQ(run.exitCode, 0);
    // Both tests now match stored ones, so both are skipped.
    EXPECT_TRUE(run.out.contains("\"skipped\": 2"));

    // A damaged pack imports nothing.
    QTemporaryDir third;
    QFile cut(files.filePath(QStringLiteral("cut.lekhorapack")));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    one.seek(0);
    // The 4000-sample recording alone holds 8000 bytes, so the first 5000 bytes are only part of
    // the pack.
    cut.write(one.readAll().left(5000));
    cut.close();
    run = test::runCli(QStringList{"--data-dir", third.path(), "own-tests", "import", cut.fileName()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("Nothing was imported.")) << run.err.toStdString();
    // The third folder's list is still an empty array, so nothing from the damaged pack was
    // stored.
    EXPECT_EQ(test::runCli(QStringList{"--data-dir", third.path(), "own-tests", "list"}).out.trimmed(), "[]");
}
