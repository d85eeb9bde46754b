// The passage id saved with an attempt lives in the side table attempt_passages: results files
// written before it existed read as before, and clearing the attempts clears it too.

#include "host/databaseservice.h"
#include "storage/resultsdatabase.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <optional>

using namespace lekhora;
using lekhora::host::Result;
using lekhora::storage::Attempt;
using lekhora::storage::ResultsDatabase;

namespace {

// Starts an asynchronous call with a callback that stores its result, then spins test::waitUntil
// until that result is set. The returned optional is empty only if the wait gave up before the
// callback ran.
template <class T>
std::optional<Result<T>> answerOf(const std::function<void(ResultsDatabase::Callback<T>)>& start)
{
    std::optional<Result<T>> answer;
    start([&](const Result<T>& r) { answer = r; });
    test::waitUntil([&] { return answer.has_value(); });
    return answer;
}

// Builds an attempt with just enough fields to save, plus the given passage id. An empty id here
// means the attempt has no passage.
Attempt attempt(const QString& passageId)
{
    Attempt a;
    a.presetId = QStringLiteral("exam-cat-ssc-chsl-english");
    a.presetTitle = QStringLiteral("SSC CHSL — English Typing");
    a.language = QStringLiteral("English");
    a.inputSystemLabel = QStringLiteral("English — QWERTY");
    a.durationSeconds = 900;
    a.netWpm = 36;
    a.passageId = passageId;
    return a;
}

} // namespace

TEST(AttemptPassages, SavedWithTheAttemptAndReadBackOlderRowsWithout)
{
    test::TempDataFolder folder;
    host::DatabaseService service;
    {
        // A results file from before passage ids: only the attempts table, one row in it.
        ResultsDatabase old(service);
        // The block's closing brace destroys this first database before `db` opens the same
        // results file through the same service, so `db` starts from a file that already holds one
        // row.
        auto made = answerOf<void>([&](auto done) { old.saveAttempt(attempt({}), nullptr, done); });
        ASSERT_TRUE(made && made->ok());
    }
    ResultsDatabase db(service);
    // Saves three more attempts in order. The empty id in the middle shows that an attempt saved
    // without a passage reads back exactly like the older row.
    for (const char* id : {"en-typing-07", "", "hi-typing-12"}) {
        auto saved = answerOf<void>([&](auto done) { db.saveAttempt(attempt(QString::fromLatin1(id)), nullptr, done); });
        ASSERT_TRUE(saved && saved->ok());
    }
    // listAttempts returns the newest first, so the passage ids come back in the reverse of saving
    // order, and the row saved by the first database comes last with id 1.
    auto listed = answerOf<QList<Attempt>>([&](auto done) { db.listAttempts(10, nullptr, done); });
    ASSERT_TRUE(listed && listed->ok());
    const QList<Attempt>& rows = listed->value();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].passageId, QStringLiteral("hi-typing-12"));
    EXPECT_EQ(rows[1].passageId, QString());
    EXPECT_EQ(rows[2].passageId, QStringLiteral("en-typing-07"));
    EXPECT_EQ(rows[3].passageId, QString());   // the older row
    EXPECT_EQ(rows[3].id, 1);

    auto cleared = answerOf<void>([&](auto done) { db.clearAttempts(nullptr, done); });
    ASSERT_TRUE(cleared && cleared->ok());
    // Reads the side table directly through the service, not through ResultsDatabase, to prove
    // that clearAttempts emptied it as well as the attempts table.
    auto left = answerOf<host::SqlRows>([&](auto done) {
        service.select(ResultsDatabase::connectionString(), QStringLiteral("SELECT * FROM attempt_passages"), {},
                       nullptr, done);
    });
    ASSERT_TRUE(left && left->ok());
    EXPECT_TRUE(left->value().isEmpty());
}
