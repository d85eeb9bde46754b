// `attempts list [--limit N]`: the saved attempts, newest first (100 unless --limit is given).
// `attempts clear`: deletes every saved attempt (recordings stay).
// `attempts show ID`: one attempt with its kept details and its full report.
// `attempts export --csv FILE`: every saved attempt, oldest first, as CSV.

#include "command.h"

#include "host/databaseservice.h"
#include "storage/attemptjson.h"
#include "storage/resultsdatabase.h"
#include "typing/attemptdetails.h"
#include "typing/attempthistory.h"
#include "typing/reportjson.h"

#include <QSaveFile>

#include <QEventLoop>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <optional>

namespace lekhora::cli {
namespace {

using host::Result;
using storage::Attempt;
using storage::ResultsDatabase;

const QString kUsage =
    QStringLiteral("attempts list [--limit N] | attempts show ID | attempts export --csv FILE | attempts clear");
// Every attempt of a history, for the export.
constexpr int kAllAttempts = std::numeric_limits<int>::max();

// Runs one asynchronous store operation to its end.
template <class T>
Result<T> runToEnd(const std::function<void(ResultsDatabase::Callback<T>)>& start)
{
    // answer is filled in by the callback; the check before exec covers a store that calls back
    // before start returns, because a quit made before exec would not end a later exec, and the
    // loop would wait for ever.
    std::optional<Result<T>> answer;
    QEventLoop loop;
    start([&](const Result<T>& r) {
        answer = r;
        loop.quit();
    });
    if (!answer)
        loop.exec();
    // The dereference relies on the callback having run before the loop ended.
    return *answer;
}

int runAttempts(const QStringList& args)
{
    const QStringList words = positional(args, {QStringLiteral("limit"), QStringLiteral("csv")});
    // Only show takes a second word (the id); every other action takes exactly one word, and no
    // action at all is a usage error.
    if (words.isEmpty() || words.size() > (words.first() == QLatin1String("show") ? 2 : 1))
        return fail(QStringLiteral("usage: lekhora-cli ") + kUsage, 2);
    host::DatabaseService service;
    ResultsDatabase db(service);

    if (words.first() == QLatin1String("show")) {
        bool ok = false;
        const qint64 id = words.value(1).toLongLong(&ok);
        // The id must be a whole number of 1 or more, so "0" and "abc" both fail with code 2.
        if (!ok || id < 1)
            return fail(QStringLiteral("attempts show needs the attempt's id (a whole number of 1 or more)"), 2);
        const Result<std::optional<Attempt>> r =
            runToEnd<std::optional<Attempt>>([&](auto done) { db.loadAttempt(id, nullptr, done); });
        if (!r.ok())
            return fail(QStringLiteral("cannot read attempts: ") + r.error());
        if (!r.value())
            return fail(QStringLiteral("no attempt has the id ") + QString::number(id));
        const Attempt& a = *r.value();
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        out["attempt"] = storage::attemptToJson(a);
        QString why;
        const std::optional<typing::AttemptDetails> details =
            a.details.isEmpty() ? std::nullopt : typing::attemptDetailsFromText(a.details, &why);
        out["detailsKept"] = details.has_value();
        if (details) {
            nlohmann::ordered_json d = typing::attemptDetailsToJson(*details);
            out["details"] = d;
            // The full report is rebuilt from the kept details each time they are shown.
            out["report"] = typing::reportToJson(typing::makeReport(typing::reopenReport(*details)));
        } else {
            out["message"] = (a.details.isEmpty() ? typing::kDetailsNotKept : why).toStdString();
        }
        printJson(QByteArray::fromStdString(out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)));
        return 0;
    }
    if (words.first() == QLatin1String("export")) {
        const QString path = option(args, QStringLiteral("csv"));
        if (path.isEmpty())
            return fail(QStringLiteral("usage: lekhora-cli ") + kUsage, 2);
        const Result<QList<Attempt>> r =
            runToEnd<QList<Attempt>>([&](auto done) { db.listAttempts(kAllAttempts, nullptr, done); });
        if (!r.ok())
            return fail(QStringLiteral("cannot read attempts: ") + r.error());
        QList<Attempt> oldestFirst = r.value();
        // The list comes back newest first, so reversing it gives the oldest-first order of the
        // export.
        std::reverse(oldestFirst.begin(), oldestFirst.end());
        const QByteArray csv = typing::attemptsCsv(oldestFirst);
        if (path == QLatin1String("-")) {
            printOut(csv);
        } else {
            QSaveFile file(path);
            // QSaveFile replaces the target only on commit, so a failed or short write leaves any
            // earlier file as it was.
            if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size() || !file.commit())
                return fail(QStringLiteral("cannot write ") + path + QStringLiteral(": ") + file.errorString());
        }
        nlohmann::ordered_json out = {{"exported", oldestFirst.size()}};
        // When the CSV goes to standard output, the count is left out so that the output stays
        // pure CSV.
        if (path != QLatin1String("-"))
            printJson(QByteArray::fromStdString(out.dump()));
        return 0;
    }

    if (words.first() == QLatin1String("list")) {
        int limit = ResultsDatabase::kDefaultListLimit;
        const QString given = option(args, QStringLiteral("limit"));
        // A bare --limit has empty text, which fails toInt and gives the error instead of the
        // default; --limit 0 is accepted.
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
        // The return value of fail is dropped here, so the notice about the kept-aside file does
        // not stop the listing, and the command still returns 0.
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
    // Any other first word gets the usage line with code 2.
    return fail(QStringLiteral("usage: lekhora-cli ") + kUsage, 2);
}

const bool registered = registerCommand({QStringLiteral("attempts"), kUsage, runAttempts, false,
     {QStringLiteral("Lists or clears the attempts saved in the data folder's results database."),
      {QStringLiteral("list                     the saved attempts, newest first"),
      QStringLiteral("--limit N                list at most N attempts (100 by default)"),
      QStringLiteral("show ID                  one attempt with its kept details and its full report"),
      QStringLiteral("export --csv FILE        every attempt, oldest first, as CSV (- for standard output)"),
      QStringLiteral("clear                    delete every saved attempt (dictation recordings stay)")},
      QStringLiteral("JSON: an array of attempt records (list); the attempt, detailsKept, details and report (show); "
                     "{\"exported\": N} (export); {\"cleared\": true} (clear).")}});

} // namespace
} // namespace lekhora::cli
