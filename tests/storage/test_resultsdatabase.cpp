#include "host/databaseservice.h"
#include "storage/resultsdatabase.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

using namespace lekhora;
using lekhora::host::Result;
using lekhora::storage::Attempt;
using lekhora::storage::ResultsDatabase;

namespace {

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
    std::optional<Result<T>> answer;
    start([&](const Result<T>& r) { answer = r; });
    test::waitUntil([&] { return answer.has_value(); });
    return answer;
}

class ResultsDatabaseTest : public ::testing::Test {
protected:
    test::TempDataFolder folder;
    host::DatabaseService service;
    ResultsDatabase db{service};

    void save(const Attempt& a)
    {
        auto r = await<void>([&](auto done) { db.saveAttempt(a, nullptr, done); });
        ASSERT_TRUE(r && r->ok()) << (r ? r->error().toStdString() : "no answer");
    }
    QList<Attempt> list(int limit = ResultsDatabase::kDefaultListLimit)
    {
        auto r = await<QList<Attempt>>([&](auto done) { db.listAttempts(limit, nullptr, done); });
        EXPECT_TRUE(r && r->ok());
        return r && r->ok() ? r->value() : QList<Attempt>{};
    }
};

} // namespace

TEST_F(ResultsDatabaseTest, FirstSaveCreatesTheFileAndReadsBackWithIdOne)
{
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("results.db"))));
    const Attempt a = sampleAttempt(QStringLiteral("Quote's \"test\"; DROP TABLE attempts; --"));
    save(a);
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("results.db"))));
    const QList<Attempt> rows = list();
    ASSERT_EQ(rows.size(), 1);
    Attempt expected = a;
    expected.id = 1;
    expected.createdAt = rows[0].createdAt;
    EXPECT_EQ(rows[0], expected);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z$"))
                    .match(rows[0].createdAt)
                    .hasMatch())
        << rows[0].createdAt.toStdString();
}
