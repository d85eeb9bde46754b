/*
 * Exercises DatabaseService, whose calls take a connection handle and answer later through a
 * callback. The await helper turns one such call into a blocking one for the tests. The fixture
 * loads the SQLite handle under a temporary data folder and wraps execute and select. The tests
 * cover file creation, numbered parameters, change counts, running requests in the order they
 * arrive, error reporting, callbacks whose context object is gone, and requests still pending when
 * the service is destroyed.
 */
#include "host/databaseservice.h"
#include "host/datafolder.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <optional>

using namespace lekhora;
using host::DatabaseService;
using host::Result;

namespace {

// Starts the request with a callback that stores the result, then waits until it has run; if it
// never does, a failure saying "no answer" is returned, so the test fails on its checks instead of
// reading an empty optional.
template <class T>
Result<T> await(const std::function<void(DatabaseService::Callback<T>)>& start)
{
    std::optional<Result<T>> answer;
    start([&](const Result<T>& r) { answer = r; });
    EXPECT_TRUE(test::waitUntil([&] { return answer.has_value(); }));
    return answer.value_or(Result<T>::failure(QStringLiteral("no answer")));
}

class DatabaseServiceTest : public ::testing::Test {
protected:
    // Declared before db, so the temporary folder is created before the service and destroyed
    // after it.
    test::TempDataFolder folder;
    DatabaseService db;
    const QString handle = QStringLiteral("sqlite:test.db");

    void loadOk()
    {
        // A successful load answers with the same handle it was given.
        const auto r = await<QString>([&](auto done) { db.load(handle, nullptr, done); });
        ASSERT_TRUE(r.ok()) << r.error().toStdString();
        EXPECT_EQ(r.value(), handle);
    }
    Result<host::ExecuteResult> exec(const QString& sql, const QVariantList& values = {})
    {
        return await<host::ExecuteResult>([&](auto done) { db.execute(handle, sql, values, nullptr, done); });
    }
    Result<host::SqlRows> select(const QString& sql, const QVariantList& values = {})
    {
        return await<host::SqlRows>([&](auto done) { db.select(handle, sql, values, nullptr, done); });
    }
};

} // namespace

TEST_F(DatabaseServiceTest, LoadCreatesTheFolderAndFile)
{
    // A folder three levels deep that does not exist yet; load must create all of it and test.db
    // inside.
    const QString nested = folder.file(QStringLiteral("not/yet/there"));
    host::setDataFolderOverride(nested);
    loadOk();
    EXPECT_TRUE(QFileInfo::exists(nested + QStringLiteral("/test.db")));
}

TEST_F(DatabaseServiceTest, BindsNumberedParametersByNameAndConvertsTypes)
{
    loadOk();
    // $2 appears first, so a positional binding would swap the values.
    const auto r = select(QStringLiteral("SELECT $2 || '-' || $1 AS joined, $3 AS n, $4 AS r, $5 AS b, $6 AS z, $7 AS t"),
                          {QStringLiteral("one"), QStringLiteral("two"), qint64(42), 2.5, true, QVariant(),
                           QStringLiteral("हिंदी 'quoted'")});
    ASSERT_TRUE(r.ok()) << r.error().toStdString();
    ASSERT_EQ(r.value().size(), 1);
    const host::SqlRow& row = r.value().first();
    EXPECT_EQ(row.columns, (QStringList{"joined", "n", "r", "b", "z", "t"}));
    // $2 is "two" and $1 is "one", so the joined column reads "two-one".
    EXPECT_EQ(row.value(QStringLiteral("joined")).toString(), QStringLiteral("two-one"));
    EXPECT_EQ(row.value(QStringLiteral("n")).metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(row.value(QStringLiteral("n")).toLongLong(), 42);
    EXPECT_EQ(row.value(QStringLiteral("r")).metaType().id(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("r")).toDouble(), 2.5);
    // true is bound as an integer and comes back as 1.
    EXPECT_EQ(row.value(QStringLiteral("b")).toLongLong(), 1);
    EXPECT_TRUE(row.value(QStringLiteral("z")).isNull());
    EXPECT_EQ(row.value(QStringLiteral("t")).toString(), QStringLiteral("हिंदी 'quoted'"));
}

TEST_F(DatabaseServiceTest, ExecuteReportsChangesAndLastInsertId)
{
    loadOk();
    ASSERT_TRUE(exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT)")).ok());
    auto r = exec(QStringLiteral("INSERT INTO t (v) VALUES ($1), ($2)"), {QStringLiteral("a"), QStringLiteral("b")});
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value().rowsAffected, 2);
    // In the new table the two rows get ids 1 and 2, so the last insert id is 2.
    EXPECT_EQ(r.value().lastInsertId, 2);
    const auto rows = select(QStringLiteral("SELECT v FROM t ORDER BY id"));
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows.value().size(), 2);
    EXPECT_EQ(rows.value()[1].value(QStringLiteral("v")).toString(), QStringLiteral("b"));
}

TEST_F(DatabaseServiceTest, RequestsRunInArrivalOrder)
{
    loadOk();
    ASSERT_TRUE(exec(QStringLiteral("CREATE TABLE log (n INTEGER)")).ok());
    // Fire many requests without waiting; each insert must see all earlier ones.
    QList<qint64> seen;
    for (int i = 1; i <= 20; ++i) {
        // Each insert writes COUNT+1, and the select after it records the maximum; seen[i] equals
        // i+1 only if every select runs after its own insert and before the next one.
        db.execute(handle, QStringLiteral("INSERT INTO log (n) VALUES ((SELECT COUNT(*) FROM log) + 1)"), {}, nullptr, {});
        db.select(handle, QStringLiteral("SELECT MAX(n) AS m FROM log"), {}, nullptr,
                  [&](const Result<host::SqlRows>& r) { seen += r.value().first().value(QStringLiteral("m")).toLongLong(); });
    }
    ASSERT_TRUE(test::waitUntil([&] { return seen.size() == 20; }));
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(seen[i], i + 1);
}

TEST_F(DatabaseServiceTest, FailuresAreReportedAsErrors)
{
    // A statement before load, a bad connection string, and an SQL error.
    auto early = exec(QStringLiteral("SELECT 1"));
    EXPECT_FALSE(early.ok());
    EXPECT_TRUE(early.error().contains(QStringLiteral("not loaded")));
    // A connection string with another scheme fails to load.
    const auto bad = await<QString>([&](auto done) { db.load(QStringLiteral("postgres:x"), nullptr, done); });
    EXPECT_FALSE(bad.ok());
    loadOk();
    const auto wrong = select(QStringLiteral("SELECT * FROM missing_table"));
    EXPECT_FALSE(wrong.ok());
    EXPECT_TRUE(wrong.error().contains(QStringLiteral("no such table"))) << wrong.error().toStdString();
    // After close the same handle is refused again, as it was before load.
    const auto closed = await<bool>([&](auto done) { db.close(handle, nullptr, done); });
    EXPECT_TRUE(closed.ok());
    EXPECT_FALSE(exec(QStringLiteral("SELECT 1")).ok());
}

TEST_F(DatabaseServiceTest, CallbackIsDroppedWhenItsContextIsGone)
{
    loadOk();
    bool called = false;
    auto* context = new QObject;
    db.select(handle, QStringLiteral("SELECT 1"), {}, context, [&](const Result<host::SqlRows>&) { called = true; });
    delete context;
    bool after = false;
    db.select(handle, QStringLiteral("SELECT 1"), {}, nullptr, [&](const Result<host::SqlRows>&) { after = true; });
    // Requests answer in arrival order, so once the later select has answered, the earlier one has
    // been handled too and its dropped callback can be checked.
    ASSERT_TRUE(test::waitUntil([&] { return after; }));
    EXPECT_FALSE(called);
}

TEST(DatabaseServiceShutdown, RequestsMadeBeforeDestructionStillRun)
{
    test::TempDataFolder folder;
    {
        DatabaseService db;
        const QString h = QStringLiteral("sqlite:keep.db");
        // Nothing waits here: load and both executes are only queued before db goes out of scope.
        db.load(h, nullptr, {});
        db.execute(h, QStringLiteral("CREATE TABLE t (v TEXT)"), {}, nullptr, {});
        db.execute(h, QStringLiteral("INSERT INTO t VALUES ($1)"), {QStringLiteral("kept")}, nullptr, {});
    }   // destroyed at once, without waiting for the answers
    DatabaseService again;
    const QString h = QStringLiteral("sqlite:keep.db");
    again.load(h, nullptr, {});
    // Finding the row written by the destroyed service shows its queued requests ran before it was
    // gone; starting the select without waiting on load relies on arrival order.
    const auto rows = await<host::SqlRows>([&](auto done) { again.select(h, QStringLiteral("SELECT v FROM t"), {}, nullptr, done); });
    ASSERT_TRUE(rows.ok()) << rows.error().toStdString();
    ASSERT_EQ(rows.value().size(), 1);
    EXPECT_EQ(rows.value().first().value(QStringLiteral("v")).toString(), QStringLiteral("kept"));
}
