/*
 * Tests PreferenceStore, a store of text values under text keys kept as one JSON file,
 * preferences.json, in the data folder, along with SessionStore, which keeps entries in memory.
 * Values must survive reopening, and each write must leave no extra files behind. A file that
 * cannot be read whole is kept under a preferences.broken-*.json name, and its readable text
 * entries are written back at once. Separate stores on one file see each other's changes, and two
 * threads writing at once lose no keys and leave no lock file behind. A write that cannot reach
 * the disk returns false and leaves nothing behind in memory.
 */
#include "storage/preferencestore.h"
#include "storage/sessionstore.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

using namespace lekhora;
using storage::PreferenceStore;

namespace {

// If the file cannot be opened, the ASSERT returns only from this helper, not from the calling
// test, which then goes on with whatever file is there.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty array, so a missing file and an empty file
    // compare the same here.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList brokenCopies(const QString& folder)
{
    // Lists the kept-aside copies by name pattern. The tests expect exactly one after each broken
    // load.
    return QDir(folder).entryList({QStringLiteral("preferences.broken-*.json")}, QDir::Files);
}

} // namespace

TEST(PreferenceStore, ValuesSurviveARestart)
{
    test::TempDataFolder folder;
    {
        PreferenceStore store;
        // The default constructor points at preferences.json inside the folder that TempDataFolder
        // sets up.
        EXPECT_EQ(store.filePath(), folder.file(QStringLiteral("preferences.json")));
        EXPECT_FALSE(store.getItem(QStringLiteral("missing")).has_value());
        EXPECT_TRUE(store.setItem(QStringLiteral("vidhara-learn-progress"), QStringLiteral("{\"english\":{\"lessonIdx\":3}}")));
        EXPECT_TRUE(store.setItem(QStringLiteral("word-last-custom-margins"), QStringLiteral("25.4mm 20mm 25.4mm 20mm")));
        EXPECT_TRUE(store.setItem(QStringLiteral("हिंदी key"), QStringLiteral("मान \"quoted\"")));
        EXPECT_TRUE(store.removeItem(QStringLiteral("word-last-custom-margins")));
        // Removing a key that was never set still counts as a success.
        EXPECT_TRUE(store.removeItem(QStringLiteral("never-there")));
    }
    PreferenceStore reopened;
    EXPECT_EQ(reopened.getItem(QStringLiteral("vidhara-learn-progress")), QStringLiteral("{\"english\":{\"lessonIdx\":3}}"));
    EXPECT_EQ(reopened.getItem(QStringLiteral("हिंदी key")), QStringLiteral("मान \"quoted\""));
    EXPECT_FALSE(reopened.getItem(QStringLiteral("word-last-custom-margins")).has_value());
    // Every write replaced the file whole: no temporary files are left behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("preferences.json")});
}

TEST(PreferenceStore, BrokenFilesReadAsEmptyAndAreKeptAside)
{
    // Each case is a file that cannot be loaded whole: cut-off JSON, text that is not JSON, zero
    // bytes, a top-level array instead of an object, and a string with bytes that are not valid
    // UTF-8.
    const struct {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"truncated", QByteArray("{\"vidhara-typing-preferences\": \"{\\\"fontSize\\\": 2")},
        {"not JSON", QByteArray("this is not json")},
        {"empty file", QByteArray()},
        {"array", QByteArray("[\"a\", \"b\"]")},
        {"invalid UTF-8", QByteArray("{\"k\": \"\xff\xfe\"}")},
    };
    for (const auto& c : cases) {
        // A fresh folder for each case, so each case starts with no broken copies.
        test::TempDataFolder folder;
        const QString path = folder.file(QStringLiteral("preferences.json"));
        writeFile(path, c.content);
        PreferenceStore store;
        EXPECT_FALSE(store.getItem(QStringLiteral("vidhara-typing-preferences")).has_value()) << c.name;
        const QStringList aside = brokenCopies(folder.path());
        ASSERT_EQ(aside.size(), 1) << c.name;
        EXPECT_EQ(readFile(folder.file(aside.first())), c.content) << c.name;
        // The store keeps working, and the broken copy is not touched by later writes.
        EXPECT_TRUE(store.setItem(QStringLiteral("k"), QStringLiteral("v"))) << c.name;
        EXPECT_EQ(readFile(folder.file(aside.first())), c.content) << c.name;
        // A new store reads what the first one wrote, so writes after a broken load go to
        // preferences.json and not to the copy.
        EXPECT_EQ(PreferenceStore().getItem(QStringLiteral("k")), QStringLiteral("v")) << c.name;
    }
}

TEST(PreferenceStore, NonTextValuesAreDroppedAndTheTextsKept)
{
    test::TempDataFolder folder;
    // The two string values are kept, while "number" and "object" are dropped. Because the file
    // was not read whole, the full original bytes are also kept aside.
    const QByteArray original = "{\"good\": \"kept\", \"number\": 5, \"object\": {\"a\": 1}, \"also\": \"fine\"}";
    writeFile(folder.file(QStringLiteral("preferences.json")), original);
    PreferenceStore store;
    EXPECT_EQ(store.getItem(QStringLiteral("good")), QStringLiteral("kept"));
    EXPECT_EQ(store.getItem(QStringLiteral("also")), QStringLiteral("fine"));
    EXPECT_FALSE(store.getItem(QStringLiteral("number")).has_value());
    EXPECT_FALSE(store.getItem(QStringLiteral("object")).has_value());
    const QStringList aside = brokenCopies(folder.path());
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(readFile(folder.file(aside.first())), original);
    // What could be read is on disk again straight away, so a restart keeps it.
    EXPECT_EQ(PreferenceStore().getItem(QStringLiteral("good")), QStringLiteral("kept"));
}

TEST(PreferenceStore, SeesChangesMadeByAnotherProgram)
{
    test::TempDataFolder folder;
    // `app` writes "a" first. `cli` opens afterwards, finds "a" on disk and adds "b".
    PreferenceStore app;
    ASSERT_TRUE(app.setItem(QStringLiteral("a"), QStringLiteral("1")));
    QThread::msleep(20);   // a different modification time
    PreferenceStore cli;
    ASSERT_TRUE(cli.setItem(QStringLiteral("b"), QStringLiteral("2")));
    // `app` sees "b" without being reopened, so getItem notices that the file changed underneath
    // it.
    EXPECT_EQ(app.getItem(QStringLiteral("b")), QStringLiteral("2"));
    // The write of "c" must take in cli's "b" first, or `later` would find "b" missing.
    ASSERT_TRUE(app.setItem(QStringLiteral("c"), QStringLiteral("3")));
    PreferenceStore later;
    EXPECT_EQ(later.getItem(QStringLiteral("a")), QStringLiteral("1"));
    EXPECT_EQ(later.getItem(QStringLiteral("b")), QStringLiteral("2"));
    EXPECT_EQ(later.getItem(QStringLiteral("c")), QStringLiteral("3"));
}

TEST(PreferenceStore, AFailedWriteKeepsThePreviousValue)
{
    test::TempDataFolder folder;
    // The store's path is a folder, so no file can be written there.
    const QString path = folder.file(QStringLiteral("blocked"));
    QDir().mkpath(path);
    // The constructor that takes a path uses it directly instead of preferences.json in the data
    // folder.
    PreferenceStore store(path);
    EXPECT_FALSE(store.setItem(QStringLiteral("k"), QStringLiteral("v")));
    // The failed write leaves no value in memory either, so the key still reads as absent.
    EXPECT_FALSE(store.getItem(QStringLiteral("k")).has_value());
}

TEST(SessionStore, KeepsEntriesInMemory)
{
    storage::SessionStore s;
    // A key that was never set reads as absent, and removing a key brings that back.
    EXPECT_FALSE(s.getItem(QStringLiteral("excel-unsaved:timed:offline-x")).has_value());
    s.setItem(QStringLiteral("excel-unsaved:timed:offline-x"), QStringLiteral("{}"));
    EXPECT_EQ(s.getItem(QStringLiteral("excel-unsaved:timed:offline-x")), QStringLiteral("{}"));
    s.removeItem(QStringLiteral("excel-unsaved:timed:offline-x"));
    EXPECT_FALSE(s.getItem(QStringLiteral("excel-unsaved:timed:offline-x")).has_value());
}

TEST(PreferenceStore, WritersSharingTheFileNeverLoseKeys)
{
    // Two writers, each with its own store on one file, as two programs on one data folder are:
    // every read-modify-write holds the lock and reads the file again under it.
    test::TempDataFolder folder;
    // 60 writes from each of two threads, so 120 distinct keys are expected in the end.
    constexpr int kWrites = 60;
    // Each thread opens its own store. Because setItem comes first in the &&, every write still
    // runs after a failure, and a single false keeps the flag false for good.
    auto writer = [](const QString& prefix, bool* allOk) {
        PreferenceStore store;
        for (int i = 0; i < kWrites; ++i)
            *allOk = store.setItem(prefix + QString::number(i), QStringLiteral("value %1").arg(i)) && *allOk;
    };
    bool firstOk = true;
    bool secondOk = true;
    // QThread::create hands the prefix and the flag's address to `writer`. The unique_ptrs delete
    // the threads once this test is done with them.
    std::unique_ptr<QThread> first(QThread::create(writer, QStringLiteral("first-"), &firstOk));
    std::unique_ptr<QThread> second(QThread::create(writer, QStringLiteral("second-"), &secondOk));
    first->start();
    second->start();
    // A wait that runs out after 60 seconds fails the test instead of hanging it, for example if a
    // lock is never released.
    ASSERT_TRUE(first->wait(60000));
    ASSERT_TRUE(second->wait(60000));
    EXPECT_TRUE(firstOk);
    EXPECT_TRUE(secondOk);
    PreferenceStore after;
    int missing = 0;
    for (int i = 0; i < kWrites; ++i)
        for (const char* prefix : {"first-", "second-"})
            missing += after.getItem(QLatin1String(prefix) + QString::number(i)).has_value() ? 0 : 1;
    EXPECT_EQ(missing, 0);
    // Once both writers have finished, the lock file next to preferences.json must be gone.
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("preferences.json.lock"))));
}

TEST(PreferenceStore, DeeplyNestedOrHugeValuesAreReadSafely)
{
    // A value is a text; a draft inside it that nests 100,000 levels deep must not bring down
    // whoever reads it as JSON.
    test::TempDataFolder folder;
    PreferenceStore store;
    const QString deep = QString(100000, QLatin1Char('[')) + QString(100000, QLatin1Char(']'));
    ASSERT_TRUE(store.setItem(QStringLiteral("word2013-draft:x"), deep));
    // The length is read through a new store, so the 200,000-character value went through the file
    // and came back whole.
    EXPECT_EQ(PreferenceStore().getItem(QStringLiteral("word2013-draft:x"))->size(), deep.size());
}
