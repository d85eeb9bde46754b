// `attempts list [--limit N]`: the saved attempts, newest first (100 unless --limit is given).
// `attempts clear`: deletes every saved attempt (recordings stay).

#include "command.h"

#include "host/databaseservice.h"
#include "storage/attemptjson.h"
#include "storage/resultsdatabase.h"

#include <QEventLoop>

#include <nlohmann/json.hpp>

#include <optional>

namespace lekhora::cli {
namespace {

using host::Result;
using storage::Attempt;
using storage::ResultsDatabase;

const QString kUsage = QStringLiteral("attempts list [--limit N] | attempts clear");

// Runs one asynchronous store operation to its end.
template <class T>
Result<T> runToEnd(const std::function<void(ResultsDatabase::Callback<T>)>& start)
{
    std::optional<Result<T>> answer;
    QEventLoop loop;
    start([&](const Result<T>& r) {
        answer = r;
        loop.quit();
    });
    if (!answer)
        loop.exec();
    return *answer;
}

int runAttempts(const QStringList& args)
{
    const QStringList words = positional(args, {QStringLiteral("limit")});
    if (words.size() != 1)
        return fail(QStringLiteral("usage: lekhora-cli ") + kUsage, 2);
    host::DatabaseService service;
    ResultsDatabase db(service);

    if (words.first() == QLatin1String("list")) {
        int limit = ResultsDatabase::kDefaultListLimit;
        const QString given = option(args, QStringLiteral("limit"));
        if (!given.isEmpty() || hasFlag(args, QStringLiteral("limit"))) {
            bool ok = false;
            limit = given.toInt(&ok);
            if (!ok || limit < 0)
                return fail(QStringLiteral("--limit needs a whole number of 0 or more"), 2);
        }
        const Result<QList<Attempt>> r =
            runToEnd<QList<Attempt>>([&](auto done) { db.listAttempts(limit, nullptr, done); });
        if (!r.ok())
            return fail(QStringLiteral("cannot read attempts: ") + r.error());
        if (!db.keptAsidePath().isEmpty())
            fail(QStringLiteral("the results file could not be read; it was kept as ") + db.keptAsidePath()
                 + QStringLiteral(" and a fresh one was started"));
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const Attempt& a : r.value())
            out.push_back(storage::attemptToJson(a));
        printJson(QByteArray::fromStdString(out.dump(2)));
        return 0;
    }
    if (words.first() == QLatin1String("clear")) {
        const Result<void> r = runToEnd<void>([&](auto done) { db.clearAttempts(nullptr, done); });
        if (!r.ok())
            return fail(QStringLiteral("cannot clear attempts: ") + r.error());
        printJson(QByteArray("{\"cleared\": true}"));
        return 0;
    }
    return fail(QStringLiteral("usage: lekhora-cli ") + kUsage, 2);
}

const bool registered = registerCommand({QStringLiteral("attempts"), kUsage, runAttempts, false,
     {QStringLiteral("Lists or clears the attempts saved in the data folder's results database."),
      {QStringLiteral("list                     the saved attempts, newest first"),
      QStringLiteral("--limit N                list at most N attempts (100 by default)"),
      QStringLiteral("clear                    delete every saved attempt (dictation recordings stay)")},
      QStringLiteral("JSON: an array of attempt records (list), or {\"cleared\": true} (clear).")}});

} // namespace
} // namespace lekhora::cli
