/*
 * Tests ResultsDatabase, which keeps typing attempts and dictation recordings in results.db
 * through a host::DatabaseService whose calls answer through callbacks. The tests show that the
 * file is created on the first save and that the attempts table is created only when attempts are
 * used. Operations started together all wait for one preparation step, and a failed preparation
 * keeps returning the same error for the rest of the run. An unreadable file is kept under a
 * results.broken- name while a fresh one takes its place. Further checks cover listing order and
 * limit, ids after clearing, how stored passed values read back, one recording per key, and
 * failures written to lekhora.log.
 */
#include "host/databaseservice.h"
#include "storage/resultsdatabase.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

using namespace lekhora;
using lekhora::host::Result;
using lekhora::storage::Attempt;
using lekhora::storage::ResultsDatabase;

namespace {

// Fills the fields that are compared on read-back, leaving id and createdAt for the database to
// assign. The title can be changed so rows can be told apart.
Attempt sampleAttempt(const QString& title = QStringLiteral("SSC CHSL — English"))
{
    Attempt a;
    a.presetId = QStringLiteral("exam-cat-ssc-chsl-english");
    a.presetTitle = title;
    a.language = QStringLiteral("English");
    a.inputSystemLabel = QStringLiteral("English (QWERTY)");
    a.durationSeconds = 600;
    a.grossWpm = 38.5;
    a.netWpm = 35;
    a.accuracy = 96.25;
    a.fullMistakes = 3;
    a.halfMistakes = 1.5;
    a.passed = true;
    return a;
}

// Waits for an asynchronous answer and hands it back.
template <class T>
std::optional<Result<T>> await(const std::function<void(ResultsDatabase::Callback<T>)>& start)
{
    // The callback stores the result and waitUntil spins until it arrives. An empty optional means
    // the wait gave up first.
    std::optional<Result<T>> answer;
    start([&](const Result<T>& r) { answer = r; });
    test::waitUntil([&] { return answer.has_value(); });
    return answer;
}

// Members are built in declaration order, so the temporary folder exists before the service and
// database that use it, and it is removed after them.
class ResultsDatabaseTest : public ::testing::Test {
protected:
    test::TempDataFolder folder;
    host::DatabaseService service;
    ResultsDatabase db{service};

    void save(const Attempt& a)
    {
        auto r = await<void>([&](auto done) { db.saveAttempt(a, nullptr, done); });
        // On failure, the message carries the database's error, or "no answer" when the wait ended
        // without the callback running.
        ASSERT_TRUE(r && r->ok()) << (r ? r->error().toStdString() : "no answer");
    }
    QList<Attempt> list(int limit = ResultsDatabase::kDefaultListLimit)
    {
        auto r = await<QList<Attempt>>([&](auto done) { db.listAttempts(limit, nullptr, done); });
        EXPECT_TRUE(r && r->ok());
        // A failure is recorded with EXPECT and the call returns an empty list, so the calling
        // test carries on.
        return r && r->ok() ? r->value() : QList<Attempt>{};
    }
};

} // namespace

TEST_F(ResultsDatabaseTest, FirstSaveCreatesTheFileAndReadsBackWithIdOne)
{
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("results.db"))));
    // The title mixes quotes and SQL keywords, and it must read back unchanged like every other
    // field.
    const Attempt a = sampleAttempt(QStringLiteral("Quote's \"test\"; DROP TABLE attempts; --"));
    save(a);
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("results.db"))));
    const QList<Attempt> rows = list();
    ASSERT_EQ(rows.size(), 1);
    Attempt expected = a;
    expected.id = 1;
    // createdAt depends on the clock, so it is copied from the row. The regex then checks its
    // form: a four-digit year, "T", the time with a three-digit fraction, and a closing Z.
    expected.createdAt = rows[0].createdAt;
    EXPECT_EQ(rows[0], expected);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z$"))
                    .match(rows[0].createdAt)
                    .hasMatch())
        << rows[0].createdAt.toStdString();
}

TEST_F(ResultsDatabaseTest, ListsNewestFirstUpToTheLimit)
{
    // 150 rows: one saved through the store, 149 copies written in one statement.
    save(sampleAttempt());
    // The recursive CTE counts n from 2 up to $1 = 150 and copies row 1 once for each n with the
    // title "Attempt n". That adds 149 rows for 150 in all, and ORDER BY n.i makes ids 2 to 150
    // match the titles. No callback is awaited here, so the test relies on the service running
    // calls in order before `list` reads.
    service.execute(ResultsDatabase::connectionString(),
                    QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < $1) "
                                   "INSERT INTO attempts (preset_id, preset_title, language, input_system_label, "
                                   "duration_seconds, gross_wpm, net_wpm, accuracy, full_mistakes, half_mistakes, "
                                   "passed, created_at) SELECT a.preset_id, 'Attempt ' || n.i, a.language, "
                                   "a.input_system_label, a.duration_seconds, a.gross_wpm, a.net_wpm, a.accuracy, "
                                   "a.full_mistakes, a.half_mistakes, a.passed, a.created_at "
                                   "FROM n, attempts a WHERE a.id = 1 ORDER BY n.i"),
                    {150}, nullptr, {});
    const QList<Attempt> rows = list();
    // The default limit gives 100 rows, newest first: ids 150 down to 51.
    ASSERT_EQ(rows.size(), 100);
    EXPECT_EQ(rows.first().id, 150);
    EXPECT_EQ(rows.first().presetTitle, QStringLiteral("Attempt 150"));
    EXPECT_EQ(rows.last().id, 51);
    EXPECT_EQ(list(3).size(), 3);
}

TEST_F(ResultsDatabaseTest, IdsAreNeverReusedAfterClearing)
{
    save(sampleAttempt());
    save(sampleAttempt());
    auto cleared = await<void>([&](auto done) { db.clearAttempts(nullptr, done); });
    ASSERT_TRUE(cleared && cleared->ok());
    EXPECT_TRUE(list().isEmpty());
    save(sampleAttempt());
    const QList<Attempt> rows = list();
    ASSERT_EQ(rows.size(), 1);
    // The two saves used ids 1 and 2, so after clearing, the next save gets 3 instead of
    // restarting at 1.
    EXPECT_EQ(rows.first().id, 3);
}

TEST_F(ResultsDatabaseTest, PassedIsTrueOnlyForAStoredOne)
{
    Attempt failed = sampleAttempt();
    failed.passed = false;
    save(failed);
    save(sampleAttempt());
    // Values other than 0 and 1 may be written by other programs.
    service.execute(ResultsDatabase::connectionString(), QStringLiteral("UPDATE attempts SET passed = 2 WHERE id = 2"), {},
                    nullptr, {});
    save(sampleAttempt());
    auto raw = await<host::SqlRows>([&](auto done) {
        service.select(ResultsDatabase::connectionString(), QStringLiteral("SELECT passed FROM attempts ORDER BY id"), {},
                       nullptr, done);
    });
    ASSERT_TRUE(raw && raw->ok());
    // The raw column holds 0 for the failed attempt, showing how false is stored.
    EXPECT_EQ(raw->value()[0].value(QStringLiteral("passed")).toLongLong(), 0);
    const QList<Attempt> rows = list();
    ASSERT_EQ(rows.size(), 3);
    // Rows come newest first: id 3 (stored 1) is true, while id 2 (stored 2) and id 1 (stored 0)
    // are false, so only a stored 1 reads as passed.
    EXPECT_TRUE(rows[0].passed);
    EXPECT_FALSE(rows[1].passed);   // stored 2
    EXPECT_FALSE(rows[2].passed);
}

TEST_F(ResultsDatabaseTest, RecordingsAreKeptOnePerKey)
{
    using Loaded = std::optional<storage::StoredRecording>;
    const QString key = QStringLiteral("steno-cat-cbi-steno-english");
    auto missing = await<Loaded>([&](auto done) { db.loadRecording(key, nullptr, done); });
    ASSERT_TRUE(missing && missing->ok());
    EXPECT_FALSE(missing->value().has_value());
    auto has = await<bool>([&](auto done) { db.hasRecording(key, nullptr, done); });
    ASSERT_TRUE(has && has->ok());
    EXPECT_FALSE(has->value());

    const QByteArray first("\x1a\x45\xdf\xa3 first audio", 17);
    const QByteArray second("OggS second audio");
    // Saved with an empty MIME type, the recording reads back as audio/webm. Its dataUrl is built
    // from that type and the base64 of the bytes.
    ASSERT_TRUE(await<void>([&](auto done) { db.saveRecording(key, first, QString(), nullptr, done); })->ok());
    auto loaded = await<Loaded>([&](auto done) { db.loadRecording(key, nullptr, done); });
    ASSERT_TRUE(loaded && loaded->ok() && loaded->value().has_value());
    EXPECT_EQ(loaded->value()->mimeType, QStringLiteral("audio/webm"));
    EXPECT_EQ(loaded->value()->audio, first);
    EXPECT_EQ(loaded->value()->dataUrl, QStringLiteral("data:audio/webm;base64,") + QString::fromLatin1(first.toBase64()));

    // Saving again under the same key replaces the first recording: the table still has one row,
    // holding the second audio and its type.
    ASSERT_TRUE(await<void>([&](auto done) { db.saveRecording(key, second, QStringLiteral("audio/ogg"), nullptr, done); })->ok());
    auto count = await<host::SqlRows>([&](auto done) {
        service.select(ResultsDatabase::connectionString(), QStringLiteral("SELECT COUNT(*) AS n FROM dictation_recordings"), {},
                       nullptr, done);
    });
    EXPECT_EQ(count->value().first().value(QStringLiteral("n")).toLongLong(), 1);
    loaded = await<Loaded>([&](auto done) { db.loadRecording(key, nullptr, done); });
    EXPECT_EQ(loaded->value()->audio, second);
    EXPECT_EQ(loaded->value()->mimeType, QStringLiteral("audio/ogg"));

    // Clearing attempts leaves recordings alone; deleting removes the one key.
    save(sampleAttempt());
    ASSERT_TRUE(await<void>([&](auto done) { db.clearAttempts(nullptr, done); })->ok());
    EXPECT_TRUE(await<bool>([&](auto done) { db.hasRecording(key, nullptr, done); })->value());
    ASSERT_TRUE(await<void>([&](auto done) { db.deleteRecording(key, nullptr, done); })->ok());
    EXPECT_FALSE(await<bool>([&](auto done) { db.hasRecording(key, nullptr, done); })->value());
}

TEST_F(ResultsDatabaseTest, ARunThatOnlyReadsRecordingsCreatesNoAttemptsTable)
{
    // A run that only calls hasRecording creates nothing but the recordings table, so
    // sqlite_master lists dictation_recordings alone.
    auto has = await<bool>([&](auto done) { db.hasRecording(QStringLiteral("x"), nullptr, done); });
    ASSERT_TRUE(has && has->ok());
    auto tables = await<host::SqlRows>([&](auto done) {
        service.select(ResultsDatabase::connectionString(),
                       QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"), {}, nullptr, done);
    });
    ASSERT_TRUE(tables && tables->ok());
    QStringList names;
    for (const host::SqlRow& r : tables->value())
        names += r.value(QStringLiteral("name")).toString();
    EXPECT_EQ(names, QStringList{QStringLiteral("dictation_recordings")});
}

TEST_F(ResultsDatabaseTest, OperationsStartedTogetherAllWaitForThePreparation)
{
    // Nothing awaited between the calls: the save must find the table ready and the list must see it.
    int answered = 0;
    QList<Attempt> seen;
    // All three calls are made before anything is awaited. The list seeing one row shows that it
    // ran after the save, and asserting waitUntil's result turns a hang into a failure.
    db.saveAttempt(sampleAttempt(), nullptr, [&](const Result<void>& r) { EXPECT_TRUE(r.ok()); ++answered; });
    db.listAttempts(nullptr, [&](const Result<QList<Attempt>>& r) {
        EXPECT_TRUE(r.ok());
        seen = r.value();
        ++answered;
    });
    db.hasRecording(QStringLiteral("k"), nullptr, [&](const Result<bool>& r) { EXPECT_TRUE(r.ok()); ++answered; });
    ASSERT_TRUE(test::waitUntil([&] { return answered == 3; }));
    EXPECT_EQ(seen.size(), 1);
}

TEST(ResultsDatabaseFailure, AFailedPreparationIsNotRetriedInTheSameRun)
{
    test::TempDataFolder folder;
    {
        // An index already holds the name "attempts", so CREATE TABLE fails.
        host::DatabaseService setup;
        // Loads the connection, then creates an index named attempts on another table, so the
        // later CREATE TABLE attempts runs into that name. `setup` is destroyed at the end of the
        // block, before the database under test opens the file.
        setup.load(ResultsDatabase::connectionString(), nullptr, {});
        setup.execute(ResultsDatabase::connectionString(),
                      QStringLiteral("CREATE TABLE other (x); CREATE INDEX attempts ON other (x)"), {}, nullptr, {});
    }
    host::DatabaseService service;
    ResultsDatabase db(service);
    auto first = await<void>([&](auto done) { db.saveAttempt(sampleAttempt(), nullptr, done); });
    ASSERT_TRUE(first.has_value());
    EXPECT_FALSE(first->ok());
    // The error text names the attempts table, which the next failure must repeat.
    EXPECT_TRUE(first->error().contains(QStringLiteral("attempts")));

    // Even once the obstacle is gone, this run keeps failing with the same error.
    ASSERT_TRUE(await<host::ExecuteResult>([&](auto done) {
                    service.execute(ResultsDatabase::connectionString(), QStringLiteral("DROP INDEX attempts"), {}, nullptr,
                                    done);
                })->ok());
    // Even after DROP INDEX has removed the cause, listAttempts fails with exactly the first
    // error, so this run never repeats the preparation.
    auto second = await<QList<Attempt>>([&](auto done) { db.listAttempts(nullptr, done); });
    EXPECT_FALSE(second->ok());
    EXPECT_EQ(second->error(), first->error());

    // The failures went to the diagnostic log; recordings, a different table, still work.
    QFile log(folder.file(QStringLiteral("lekhora.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.contains("Failed to save attempt"));
    EXPECT_TRUE(text.contains("Failed to load attempts"));
    // Both failures were logged under their own operation's message, while hasRecording still
    // succeeds because it needs only the recordings table.
    EXPECT_TRUE(await<bool>([&](auto done) { db.hasRecording(QStringLiteral("k"), nullptr, done); })->ok());
}

TEST(ResultsDatabaseFailure, AnUnopenableFileFailsEveryOperation)
{
    test::TempDataFolder folder;
    // A folder named results.db cannot be opened as a database. Here save and hasRecording fail
    // with the same error, unlike the previous test, where recordings still worked.
    QDir(folder.path()).mkdir(QStringLiteral("results.db"));   // a folder where the file should be
    host::DatabaseService service;
    ResultsDatabase db(service);
    auto save = await<void>([&](auto done) { db.saveAttempt(sampleAttempt(), nullptr, done); });
    EXPECT_FALSE(save->ok());
    auto has = await<bool>([&](auto done) { db.hasRecording(QStringLiteral("k"), nullptr, done); });
    EXPECT_FALSE(has->ok());
    EXPECT_EQ(has->error(), save->error());
}

TEST(ResultsDatabaseRecovery, AnUnreadableFileIsKeptAsideAndAFreshOneTakesItsPlace)
{
    // A truncated database: the first pages of a real file holding many attempts.
    QByteArray truncated;
    {
        test::TempDataFolder source;
        {
            host::DatabaseService service;
            ResultsDatabase db(service);
            // 400 saves, each with a 200-character padded title, make the file larger than 8 pages
            // of 4096 bytes (32,768 bytes). The saves have no callbacks, so the list that follows
            // is awaited to make sure they have all run.
            for (int i = 0; i < 400; ++i)
                db.saveAttempt(sampleAttempt(QStringLiteral("Attempt %1 ").arg(i) + QString(200, QLatin1Char('x'))), nullptr);
            std::optional<Result<QList<Attempt>>> done;
            db.listAttempts(nullptr, [&](const Result<QList<Attempt>>& r) { done = r; });
            // The wait is raised to 30 seconds because 400 saves are queued ahead of the list.
            ASSERT_TRUE(test::waitUntil([&] { return done.has_value(); }, 30000));
        }
        QFile f(source.file(QStringLiteral("results.db")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray whole = f.readAll();
        ASSERT_GT(whole.size(), 8 * 4096);
        // Keeping only the first half of the file leaves a real database header with pages
        // missing.
        truncated = whole.left(whole.size() / 2);
    }
    const struct {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"garbage", QByteArray("this is not a database at all, only text\n").repeated(200)},
        {"truncated", truncated},
    };
    for (const auto& c : cases) {
        test::TempDataFolder folder;
        {
            QFile f(folder.file(QStringLiteral("results.db")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        host::DatabaseService service;
        ResultsDatabase db(service);
        std::optional<Result<void>> saved;
        db.saveAttempt(sampleAttempt(), nullptr, [&](const Result<void>& r) { saved = r; });
        ASSERT_TRUE(test::waitUntil([&] { return saved.has_value(); })) << c.name;
        EXPECT_TRUE(saved->ok()) << c.name << ": " << saved->error().toStdString();
        // The broken file is kept untouched under a time-stamped name.
        const QString aside = db.keptAsidePath();
        ASSERT_FALSE(aside.isEmpty()) << c.name;
        EXPECT_TRUE(QFileInfo(aside).fileName().startsWith(QStringLiteral("results.broken-"))) << c.name;
        QFile kept(aside);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_EQ(kept.readAll(), c.content) << c.name;
        // Later saves and reads work on the fresh file.
        std::optional<Result<QList<Attempt>>> listed;
        db.listAttempts(nullptr, [&](const Result<QList<Attempt>>& r) { listed = r; });
        ASSERT_TRUE(test::waitUntil([&] { return listed.has_value(); })) << c.name;
        ASSERT_TRUE(listed->ok()) << c.name;
        // The fresh file holds only this case's single attempt, with none of the broken file's
        // rows.
        EXPECT_EQ(listed->value().size(), 1) << c.name;
    }
}

TEST_F(ResultsDatabaseTest, AHealthyFileIsNeverMovedAside)
{
    save(sampleAttempt());
    host::DatabaseService again;
    // Reopening a valid file with a new service lists the saved attempt, reports no kept-aside
    // path, and leaves no results.broken-* file.
    ResultsDatabase reopened(again);
    std::optional<Result<QList<Attempt>>> listed;
    reopened.listAttempts(nullptr, [&](const Result<QList<Attempt>>& r) { listed = r; });
    ASSERT_TRUE(test::waitUntil([&] { return listed.has_value(); }));
    ASSERT_TRUE(listed->ok());
    EXPECT_EQ(listed->value().size(), 1);
    EXPECT_TRUE(reopened.keptAsidePath().isEmpty());
    EXPECT_TRUE(QDir(folder.path()).entryList({QStringLiteral("results.broken-*")}).isEmpty());
}
