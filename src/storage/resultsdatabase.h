#pragma once

#include "host/result.h"
#include "storage/attempt.h"
#include "storage/storedrecording.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lekhora::host {
class DatabaseService;
}

namespace lekhora::storage {

// The results database ("results.db" in the data folder): saved attempts and dictation recordings,
// over the host's database service.
//
// Every operation returns at once; its callback runs later on the user-interface thread with the
// value or an error. `context` (usually the calling screen) drops the callback when that object is
// gone first; it may be null. Callbacks may be empty when the caller does not need the answer.
//
// The connection is opened by the first operation of a run, and each table is created (CREATE
// TABLE IF NOT EXISTS) by the first operation that touches it; operations started meanwhile wait
// for it. Opening and each table's preparation are tried once per run: after a failure every later
// operation that needs it fails with the same error.
//
// A failed saveAttempt is written to the diagnostic log as "Failed to save attempt", a failed
// listAttempts as "Failed to load attempts"; callers need not log them again.
class ResultsDatabase {
public:
    template <class T>
    using Callback = std::function<void(const host::Result<T>&)>;

    static constexpr int kDefaultListLimit = 100;
    static QString connectionString() { return QStringLiteral("sqlite:results.db"); }
    static QString attemptsTableSql();
    static QString recordingsTableSql();
    static QString attemptPassagesTableSql();
    static QString attemptDetailsTableSql();

    explicit ResultsDatabase(host::DatabaseService& database, const QString& connection = connectionString());
    ~ResultsDatabase();
    ResultsDatabase(const ResultsDatabase&) = delete;
    ResultsDatabase& operator=(const ResultsDatabase&) = delete;

    // An attempt with a passageId also stores it, keyed by the new row's id, in the side table
    // attempt_passages (the attempts table itself keeps its original columns, so older files
    // and older programs read it unchanged).
    void saveAttempt(const Attempt& attempt, QObject* context, Callback<void> done = {});
    // An attempt with details also stores them in the side table attempt_details, keyed by the
    // new row's id. `savedId` (optional) receives the new row's id.
    void saveAttempt(const Attempt& attempt, QObject* context, Callback<void> done, Callback<qint64> savedId);
    // Newest first (by id), at most `limit` rows, each with its passageId when one was stored
    // (details are not read: see loadAttempt).
    void listAttempts(int limit, QObject* context, Callback<QList<Attempt>> done);
    // One attempt with its passage id and details; nothing when no row has that id.
    void loadAttempt(qint64 id, QObject* context, Callback<std::optional<Attempt>> done);
    // Every attempt that has details, oldest first, with them (for progress and weak-spot
    // figures); at most `limit` of the newest.
    void listAttemptsWithDetails(int limit, QObject* context, Callback<QList<Attempt>> done);
    void listAttempts(QObject* context, Callback<QList<Attempt>> done) { listAttempts(kDefaultListLimit, context, std::move(done)); }
    void clearAttempts(QObject* context, Callback<void> done = {});

    // Stores the audio under the key, replacing an earlier recording; an empty media type is
    // stored as "audio/webm".
    void saveRecording(const QString& key, const QByteArray& audio, const QString& mimeType, QObject* context,
                       Callback<void> done = {});
    // Nothing (std::nullopt) when no recording is stored under the key.
    void loadRecording(const QString& key, QObject* context, Callback<std::optional<StoredRecording>> done);
    void hasRecording(const QString& key, QObject* context, Callback<bool> done);
    void deleteRecording(const QString& key, QObject* context, Callback<void> done = {});

    // Where an unreadable results file found on opening was kept (renamed with a time stamp; a
    // fresh database took its place); empty when none was. Known once the first operation answers.
    const QString& keptAsidePath() const { return keptAside_; }

    // Converts one result row of the attempts query into an Attempt record.
    static Attempt attemptFromRow(const QStringList& columns, const QVariantList& values);

private:
    enum class Table { Attempts, Recordings, AttemptPassages, AttemptDetails };
    struct Preparation;

    // Runs `then` once the table is ready, with an empty error, or with the error of opening the
    // database or preparing the table.
    void whenReady(Table table, std::function<void(const QString& error)> then);
    void whenConnected(std::function<void(const QString& error)> then);
    void savePassageOf(qint64 attemptId, const QString& passageId, Callback<void> done);
    void saveDetailsOf(qint64 attemptId, const QStringList& details, std::function<void()> then);
    void addMarks(std::shared_ptr<QList<Attempt>> attempts, qint64 low, qint64 high, Callback<QList<Attempt>> done);
    void addPassages(QList<Attempt> attempts, Callback<QList<Attempt>> done);

    host::DatabaseService& database_;
    QString connection_;
    std::unique_ptr<QObject> anchor_;   // receives the service's answers while this store lives
    QString keptAside_;
    std::unique_ptr<Preparation> connected_;
    std::unique_ptr<Preparation> attemptsTable_;
    std::unique_ptr<Preparation> recordingsTable_;
    std::unique_ptr<Preparation> passagesTable_;
    std::unique_ptr<Preparation> detailsTable_;
};

} // namespace lekhora::storage
