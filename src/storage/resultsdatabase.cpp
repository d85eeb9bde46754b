/*
 * Saves and reads typing attempts and dictation recordings through asynchronous calls on a
 * database service, every answer arriving later through a callback. Each public call first waits,
 * through a Preparation, for the connection to open and for its table to be created; both happen
 * at most once, and calls arriving meanwhile are queued and answered together. An attempt is a row
 * in attempts plus optional rows in attempt_passages and attempt_details keyed by its id. These
 * side rows are written after the main row and read after it, and their failures are logged while
 * the attempt call still succeeds. Callbacks are wrapped so they are dropped once the caller's
 * context object is gone.
 */
#include "storage/resultsdatabase.h"

#include "host/databaseservice.h"
#include "host/diagnosticlog.h"

#include <QDateTime>
#include <QHash>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <memory>

namespace lekhora::storage {

using host::Result;

namespace {

// Parameters are positional: the values built in saveAttempt must follow these twelve columns in
// this order.
const QString kInsertAttempt = QStringLiteral(
    "INSERT INTO attempts (preset_id, preset_title, language, input_system_label, duration_seconds, gross_wpm, "
    "net_wpm, accuracy, full_mistakes, half_mistakes, passed, created_at) "
    "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12)");
// Newest first by id, at most $1 rows.
const QString kListAttempts = QStringLiteral(
    "SELECT id, preset_id, preset_title, language, input_system_label, duration_seconds, gross_wpm, net_wpm, "
    "accuracy, full_mistakes, half_mistakes, passed, created_at "
    "FROM attempts ORDER BY id DESC LIMIT $1");
const QString kClearAttempts = QStringLiteral("DELETE FROM attempts");
const QString kInsertAttemptPassage =
    QStringLiteral("INSERT OR REPLACE INTO attempt_passages (attempt_id, passage_id) VALUES ($1, $2)");
// Reads an id range rather than an id list, so one query serves a whole page of attempts; rows in
// the range that are not on the page simply find no attempt to attach to.
const QString kListAttemptPassages = QStringLiteral(
    "SELECT attempt_id, passage_id FROM attempt_passages WHERE attempt_id BETWEEN $1 AND $2");
const QString kClearAttemptPassages = QStringLiteral("DELETE FROM attempt_passages");
const QString kInsertAttemptDetails =
    QStringLiteral("INSERT OR REPLACE INTO attempt_details (attempt_id, mode, unofficial_reason, details) "
                   "VALUES ($1, $2, $3, $4)");
const QString kLoadAttempt = QStringLiteral(
    "SELECT id, preset_id, preset_title, language, input_system_label, duration_seconds, gross_wpm, net_wpm, "
    "accuracy, full_mistakes, half_mistakes, passed, created_at FROM attempts WHERE id = $1");
const QString kLoadAttemptPassage = QStringLiteral("SELECT passage_id FROM attempt_passages WHERE attempt_id = $1");
const QString kLoadAttemptDetails =
    QStringLiteral("SELECT mode, unofficial_reason, details FROM attempt_details WHERE attempt_id = $1");
const QString kListAttemptMarks = QStringLiteral(
    "SELECT attempt_id, mode, unofficial_reason FROM attempt_details WHERE attempt_id BETWEEN $1 AND $2");
// The inner join returns only attempts that have a details row; attempts saved without details are
// left out.
const QString kListDetailedAttempts = QStringLiteral(
    "SELECT a.id AS id, a.preset_id AS preset_id, a.preset_title AS preset_title, a.language AS language, "
    "a.input_system_label AS input_system_label, a.duration_seconds AS duration_seconds, a.gross_wpm AS gross_wpm, "
    "a.net_wpm AS net_wpm, a.accuracy AS accuracy, a.full_mistakes AS full_mistakes, "
    "a.half_mistakes AS half_mistakes, a.passed AS passed, a.created_at AS created_at, d.mode AS mode, "
    "d.unofficial_reason AS unofficial_reason, d.details AS details "
    "FROM attempts a JOIN attempt_details d ON d.attempt_id = a.id ORDER BY a.id DESC LIMIT $1");
const QString kClearAttemptDetails = QStringLiteral("DELETE FROM attempt_details");
// One recording per preset: saving again for the same preset_id replaces its audio, MIME type and
// time instead of failing on the key.
const QString kSaveRecording = QStringLiteral(
    "INSERT INTO dictation_recordings (preset_id, audio_base64, mime_type, recorded_at) VALUES ($1, $2, $3, $4) "
    "ON CONFLICT(preset_id) DO UPDATE SET audio_base64 = excluded.audio_base64, mime_type = excluded.mime_type, "
    "recorded_at = excluded.recorded_at");
const QString kLoadRecording = QStringLiteral("SELECT audio_base64, mime_type FROM dictation_recordings WHERE preset_id = $1");
const QString kHasRecording = QStringLiteral("SELECT preset_id FROM dictation_recordings WHERE preset_id = $1");
const QString kDeleteRecording = QStringLiteral("DELETE FROM dictation_recordings WHERE preset_id = $1");

const QString kSaveFailed = QStringLiteral("Failed to save attempt");
const QString kLoadFailed = QStringLiteral("Failed to load attempts");

// The moment of saving: ISO 8601 in UTC with milliseconds and a trailing Z.
QString now() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs); }

// An empty error text means success to every Preparation waiter, so a failure must never be passed
// on with empty text.
QString orUnknown(const QString& error) { return error.isEmpty() ? QStringLiteral("unknown database error") : error; }

qint64 toInteger(const QVariant& v)
{
    // A value delivered as a double is rounded to the nearest integer, so 41.9999 gives 42.
    if (v.metaType().id() == QMetaType::Double)
        return qint64(std::llround(v.toDouble()));
    return v.toLongLong();
}

// Only a stored 1 means passed.
bool toPassed(const QVariant& v)
{
    // Text, null and other types read as not passed, so a stored "1" as text or 0.5 gives false.
    switch (v.metaType().id()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return v.toLongLong() == 1;
    case QMetaType::Double:
        return v.toDouble() == 1.0;
    default:
        return false;
    }
}

template <class T>
ResultsDatabase::Callback<T> guarded(QObject* context, ResultsDatabase::Callback<T> done)
{
    // With no context or no callback, the callback is returned as it is. Otherwise the QPointer
    // becomes null when the context is destroyed, and later answers are silently dropped.
    if (!done || !context)
        return done;
    QPointer<QObject> guard(context);
    return [guard, done = std::move(done)](const Result<T>& r) {
        if (guard)
            done(r);
    };
}

} // namespace

// A one-time asynchronous step shared by all callers. It is Idle until first requested and Running
// while its work is in flight. It then stays Ready or Failed for the rest of the run, and callers
// wait in waiters until it ends.
struct ResultsDatabase::Preparation {
    enum class State { Idle, Running, Ready, Failed };
    State state = State::Idle;
    QString error;
    std::vector<std::function<void(const QString&)>> waiters;

    // Answers `then` at once when the preparation has ended, or queues it for the end. True when
    // nothing had started yet: the caller starts the work now (the preparation is then running).
    bool await(std::function<void(const QString&)> then)
    {
        switch (state) {
        case State::Ready:
            // An empty error text tells the waiter the step succeeded.
            then({});
            return false;
        case State::Failed:
            then(error);
            return false;
        case State::Running:
            waiters.push_back(std::move(then));
            return false;
        case State::Idle:
            break;
        }
        waiters.push_back(std::move(then));
        state = State::Running;
        return true;
    }
    void finish(const QString& err)
    {
        // A failure is kept, so later await calls get the same error at once and the work is not
        // retried.
        state = err.isEmpty() ? State::Ready : State::Failed;
        error = err;
        flush(err);
    }
    void flush(const QString& err)
    {
        // Swapped out before calling, so a waiter that starts another wait on this same
        // preparation adds to a fresh list and not to the one being walked.
        std::vector<std::function<void(const QString&)>> ready;
        ready.swap(waiters);
        for (auto& w : ready)
            w(err);
    }
};

QString ResultsDatabase::attemptsTableSql()
{
    // Durations and passed are integers, scores and mistakes are REAL, and created_at is the ISO
    // text from now().
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS attempts (\n"
        "  id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
        "  preset_id TEXT NOT NULL,\n"
        "  preset_title TEXT NOT NULL,\n"
        "  language TEXT NOT NULL,\n"
        "  input_system_label TEXT NOT NULL,\n"
        "  duration_seconds INTEGER NOT NULL,\n"
        "  gross_wpm REAL NOT NULL,\n"
        "  net_wpm REAL NOT NULL,\n"
        "  accuracy REAL NOT NULL,\n"
        "  full_mistakes REAL NOT NULL,\n"
        "  half_mistakes REAL NOT NULL,\n"
        "  passed INTEGER NOT NULL,\n"
        "  created_at TEXT NOT NULL\n"
        ")");
}

QString ResultsDatabase::recordingsTableSql()
{
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS dictation_recordings (\n"
        "  preset_id TEXT PRIMARY KEY,\n"
        "  audio_base64 TEXT NOT NULL,\n"
        "  mime_type TEXT NOT NULL,\n"
        "  recorded_at TEXT NOT NULL\n"
        ")");
}

QString ResultsDatabase::attemptPassagesTableSql()
{
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS attempt_passages (\n"
        "  attempt_id INTEGER PRIMARY KEY,\n"
        "  passage_id TEXT NOT NULL\n"
        ")");
}

QString ResultsDatabase::attemptDetailsTableSql()
{
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS attempt_details (\n"
        "  attempt_id INTEGER PRIMARY KEY,\n"
        "  mode TEXT NOT NULL,\n"
        "  unofficial_reason TEXT NOT NULL,\n"
        "  details TEXT NOT NULL\n"
        ")");
}

// Each table has its own Preparation, so each is created at most once per object, while all of
// them share the single connection step in connected_.
ResultsDatabase::ResultsDatabase(host::DatabaseService& database, const QString& connection)
    : database_(database), connection_(connection), anchor_(std::make_unique<QObject>()),
      connected_(std::make_unique<Preparation>()), attemptsTable_(std::make_unique<Preparation>()),
      recordingsTable_(std::make_unique<Preparation>()), passagesTable_(std::make_unique<Preparation>()),
      detailsTable_(std::make_unique<Preparation>())
{
}

ResultsDatabase::~ResultsDatabase() = default;

void ResultsDatabase::whenConnected(std::function<void(const QString&)> then)
{
    Preparation& p = *connected_;
    if (!p.await(std::move(then)))
        return;
    // Only the first caller reaches this open. p is captured by reference, which holds because
    // connected_ lives as long as this object, and anchor_ is the context of every service call.
    database_.open(connection_, anchor_.get(), [this, &p](const Result<host::DatabaseService::Opened>& r) {
        // A kept-aside path reported by the open is stored for the caller and logged; the
        // connection still counts as ready.
        if (r.ok() && !r.value().keptAside.isEmpty()) {
            keptAside_ = r.value().keptAside;
            host::logDiagnostic(QStringLiteral("Results database was unreadable; kept aside"), keptAside_);
        }
        p.finish(r.ok() ? QString() : orUnknown(r.error()));
    });
}

void ResultsDatabase::whenReady(Table table, std::function<void(const QString&)> then)
{
    // Any table value other than the first three selects attempt_details.
    Preparation& p = table == Table::Attempts        ? *attemptsTable_
                     : table == Table::Recordings    ? *recordingsTable_
                     : table == Table::AttemptPassages ? *passagesTable_
                                                     : *detailsTable_;
    if (!p.await(std::move(then)))
        return;
    const QString sql = table == Table::Attempts          ? attemptsTableSql()
                        : table == Table::Recordings      ? recordingsTableSql()
                        : table == Table::AttemptPassages ? attemptPassagesTableSql()
                                                          : attemptDetailsTableSql();
    whenConnected([this, &p, sql](const QString& error) {
        if (!error.isEmpty()) {
            // The connection failed (once, for the whole run): nothing was tried on the table.
            p.state = Preparation::State::Idle;
            // The connection's Failed state is kept, so a later call on this table answers at once
            // with the same error without touching the database.
            p.flush(error);
            return;
        }
        // CREATE TABLE IF NOT EXISTS does nothing to an existing table; only this statement's
        // result decides between Ready and Failed.
        database_.execute(connection_, sql, {}, anchor_.get(), [&p](const Result<host::ExecuteResult>& r) {
            p.finish(r.ok() ? QString() : orUnknown(r.error()));
        });
    });
}

namespace {

// Failures found before a statement ran are still delivered later, like every other answer.
template <class T>
void failLater(QObject* anchor, const ResultsDatabase::Callback<T>& done, const QString& error)
{
    if (!done)
        return;
    // anchor_ is owned by this object, so a queued failure is dropped along with it if the
    // database object is destroyed first.
    QMetaObject::invokeMethod(
        anchor, [done, error] { done(Result<T>::failure(error)); }, Qt::QueuedConnection);
}

} // namespace

void ResultsDatabase::saveAttempt(const Attempt& a, QObject* context, Callback<void> done)
{
    // The same save with no callback for the new id.
    saveAttempt(a, context, std::move(done), {});
}

void ResultsDatabase::saveAttempt(const Attempt& a, QObject* context, Callback<void> done, Callback<qint64> savedId)
{
    // Both callbacks share the one context guard, so a destroyed context silences both.
    Callback<void> cb = guarded(context, std::move(done));
    Callback<qint64> idCb = guarded(context, std::move(savedId));
    // passed is stored as 1 or 0, and created_at is the time of this request, not the time the row
    // is written.
    const QVariantList values = {a.presetId,     a.presetTitle,  a.language, a.inputSystemLabel,
                                 a.durationSeconds, a.grossWpm,  a.netWpm,   a.accuracy,
                                 a.fullMistakes, a.halfMistakes, a.passed ? 1 : 0, now()};
    const QString passageId = a.passageId;
    // The three detail texts travel as one list in the column order of the details insert: mode,
    // unofficial reason, details.
    const QStringList details = {a.mode, a.unofficialReason, a.details};
    whenReady(Table::Attempts, [this, values, cb, idCb, passageId, details](const QString& error) {
        if (!error.isEmpty()) {
            host::logDiagnostic(kSaveFailed, error);
            failLater(anchor_.get(), cb, error);
            failLater(anchor_.get(), idCb, error);
            return;
        }
        database_.execute(connection_, kInsertAttempt, values, anchor_.get(),
                          [this, cb, idCb, passageId, details](const Result<host::ExecuteResult>& r) {
                              if (!r.ok()) {
                                  host::logDiagnostic(kSaveFailed, r.error());
                                  if (cb)
                                      cb(Result<void>::failure(r.error()));
                                  if (idCb)
                                      idCb(Result<qint64>::failure(r.error()));
                                  return;
                              }
                              // The new row's id is what links the passage and details rows to
                              // this attempt.
                              const qint64 id = r.value().lastInsertId;
                              const auto finish = [this, cb, idCb, id, passageId] {
                                  // Success is reported only after the side rows have been tried,
                                  // whether or not they were kept.
                                  const auto answer = [cb, idCb, id] {
                                      if (cb)
                                          cb(Result<void>::success());
                                      if (idCb)
                                          idCb(Result<qint64>::success(id));
                                  };
                                  if (passageId.isEmpty()) {
                                      answer();
                                      return;
                                  }
                                  // The passage result is ignored because savePassageOf reports
                                  // success in every case.
                                  savePassageOf(id, passageId, [answer](const Result<void>&) { answer(); });
                              };
                              // A details row is written only when the details text is non-empty,
                              // so a mode or reason given without details is not saved.
                              if (details.last().isEmpty())
                                  finish();
                              else
                                  saveDetailsOf(id, details, finish);
                          });
    });
}

// Like the passage id: details that cannot be kept are logged, and the attempt still counts as
// saved (it reopens as its row's figures).
void ResultsDatabase::saveDetailsOf(qint64 attemptId, const QStringList& details, std::function<void()> then)
{
    whenReady(Table::AttemptDetails, [this, attemptId, details, then](const QString& error) {
        if (!error.isEmpty()) {
            host::logDiagnostic(QStringLiteral("Failed to save the details of an attempt"), error);
            // Queued rather than called at once, so the save still finishes later, as on every
            // other path.
            QMetaObject::invokeMethod(anchor_.get(), then, Qt::QueuedConnection);
            return;
        }
        // value(i) gives empty text for a shorter list instead of reading past its end.
        database_.execute(connection_, kInsertAttemptDetails, {attemptId, details.value(0), details.value(1), details.value(2)}, anchor_.get(),
                          [then](const Result<host::ExecuteResult>& r) {
                              if (!r.ok())
                                  host::logDiagnostic(QStringLiteral("Failed to save the details of an attempt"),
                                                      r.error());
                              then();
                          });
    });
}

// The attempt row is saved by now: a passage id that cannot be kept is logged, and the attempt
// still counts as saved.
void ResultsDatabase::savePassageOf(qint64 attemptId, const QString& passageId, Callback<void> cb)
{
    whenReady(Table::AttemptPassages, [this, attemptId, passageId, cb](const QString& error) {
        const auto finish = [cb](const QString& failure) {
            if (!failure.isEmpty())
                host::logDiagnostic(QStringLiteral("Failed to save the passage of an attempt"), failure);
            // Reports success even after a logged failure, as the attempt row is already saved.
            if (cb)
                cb(Result<void>::success());
        };
        if (!error.isEmpty()) {
            QMetaObject::invokeMethod(anchor_.get(), [finish, error] { finish(error); }, Qt::QueuedConnection);
            return;
        }
        database_.execute(connection_, kInsertAttemptPassage, {attemptId, passageId}, anchor_.get(),
                          [finish](const Result<host::ExecuteResult>& r) { finish(r.ok() ? QString() : r.error()); });
    });
}

Attempt ResultsDatabase::attemptFromRow(const QStringList& columns, const QVariantList& values)
{
    const auto at = [&](const char* name) {
        // Columns are found by name, not position, so any query listing these names works, the
        // aliased join included; a missing column gives a null QVariant and the field becomes
        // empty or 0.
        const qsizetype i = columns.indexOf(QLatin1String(name));
        return i < 0 || i >= values.size() ? QVariant() : values.at(i);
    };
    Attempt a;
    a.id = toInteger(at("id"));
    a.presetId = at("preset_id").toString();
    a.presetTitle = at("preset_title").toString();
    a.language = at("language").toString();
    a.inputSystemLabel = at("input_system_label").toString();
    a.durationSeconds = toInteger(at("duration_seconds"));
    a.grossWpm = at("gross_wpm").toDouble();
    a.netWpm = at("net_wpm").toDouble();
    a.accuracy = at("accuracy").toDouble();
    a.fullMistakes = at("full_mistakes").toDouble();
    a.halfMistakes = at("half_mistakes").toDouble();
    a.passed = toPassed(at("passed"));
    a.createdAt = at("created_at").toString();
    return a;
}

void ResultsDatabase::listAttempts(int limit, QObject* context, Callback<QList<Attempt>> done)
{
    Callback<QList<Attempt>> cb = guarded(context, std::move(done));
    // Failures of the attempts table or of this query are logged and reported; failures of the
    // side tables are not.
    whenReady(Table::Attempts, [this, limit, cb](const QString& error) {
        if (!error.isEmpty()) {
            host::logDiagnostic(kLoadFailed, error);
            failLater(anchor_.get(), cb, error);
            return;
        }
        database_.select(connection_, kListAttempts, {limit}, anchor_.get(), [this, cb](const Result<host::SqlRows>& r) {
            if (!r.ok()) {
                host::logDiagnostic(kLoadFailed, r.error());
                if (cb)
                    cb(Result<QList<Attempt>>::failure(r.error()));
                return;
            }
            QList<Attempt> attempts;
            attempts.reserve(r.value().size());
            for (const host::SqlRow& row : r.value())
                attempts.append(attemptFromRow(row.columns, row.values));
            // The rows are still in the query's newest-first order.
            addPassages(std::move(attempts), cb);
        });
    });
}

// Older results files have no attempt_passages table: it is made empty, and their attempts read
// with no passage. When the side table cannot be read the attempts still come back.
void ResultsDatabase::addPassages(QList<Attempt> attempts, Callback<QList<Attempt>> cb)
{
    if (attempts.isEmpty()) {
        if (cb)
            cb(Result<QList<Attempt>>::success(std::move(attempts)));
        return;
    }
    // The page's ids give one range; for a page of 57, 56 and 55 the side tables are queried for
    // 55 to 57.
    qint64 low = attempts.first().id, high = low;
    for (const Attempt& a : attempts) {
        low = std::min(low, a.id);
        high = std::max(high, a.id);
    }
    // Shared so the passage step and the marks step fill the same list in turn without copying it
    // between callbacks.
    auto shared = std::make_shared<QList<Attempt>>(std::move(attempts));
    whenReady(Table::AttemptPassages, [this, shared, low, high, cb](const QString& error) {
        // (the marks are read after the passages, or alone when those cannot be read)
        if (!error.isEmpty()) {
            host::logDiagnostic(QStringLiteral("Failed to load the passages of attempts"), error);
            addMarks(shared, low, high, cb);
            return;
        }
        database_.select(connection_, kListAttemptPassages, {low, high}, anchor_.get(),
                         [this, shared, low, high, cb](const Result<host::SqlRows>& r) {
                             if (r.ok()) {
                                 QHash<qint64, QString> byId;
                                 for (const host::SqlRow& row : r.value())
                                     byId.insert(toInteger(row.value(QStringLiteral("attempt_id"))),
                                                 row.value(QStringLiteral("passage_id")).toString());
                                 // An attempt with no passage row gets empty text, the hash's
                                 // default value.
                                 for (Attempt& a : *shared)
                                     a.passageId = byId.value(a.id);
                             } else {
                                 host::logDiagnostic(QStringLiteral("Failed to load the passages of attempts"),
                                                     r.error());
                             }
                             // Marks are read whether or not the passages could be loaded.
                             addMarks(shared, low, high, cb);
                         });
    });
}

void ResultsDatabase::loadAttempt(qint64 id, QObject* context, Callback<std::optional<Attempt>> done)
{
    using Answer = std::optional<Attempt>;
    Callback<Answer> cb = guarded(context, std::move(done));
    whenReady(Table::Attempts, [this, id, cb](const QString& error) {
        if (!error.isEmpty()) {
            // This call is not logged on failure, unlike listAttempts.
            failLater(anchor_.get(), cb, error);
            return;
        }
        database_.select(connection_, kLoadAttempt, {id}, anchor_.get(), [this, id, cb](const Result<host::SqlRows>& r) {
            // No row for the id is a success with nothing in it, not a failure.
            if (!r.ok() || r.value().isEmpty()) {
                if (cb)
                    cb(r.ok() ? Result<Answer>::success(std::nullopt) : Result<Answer>::failure(r.error()));
                return;
            }
            // Shared so the passage and details steps can fill the one attempt across their
            // callbacks.
            auto attempt = std::make_shared<Attempt>(attemptFromRow(r.value().first().columns, r.value().first().values));
            // The side tables are read in turn; one that cannot be read leaves its field empty.
            whenReady(Table::AttemptPassages, [this, id, cb, attempt](const QString& error) {
                // Built first because it runs from both the failed-table path and the passage
                // query's answer, so details are read after passages in every case.
                const auto details = [this, id, cb, attempt] {
                    whenReady(Table::AttemptDetails, [this, id, cb, attempt](const QString& error) {
                        if (!error.isEmpty()) {
                            QMetaObject::invokeMethod(
                                anchor_.get(), [cb, attempt] { if (cb) cb(Result<Answer>::success(*attempt)); },
                                Qt::QueuedConnection);
                            return;
                        }
                        database_.select(connection_, kLoadAttemptDetails, {id}, anchor_.get(),
                                         [cb, attempt](const Result<host::SqlRows>& r) {
                                             if (r.ok() && !r.value().isEmpty()) {
                                                 const host::SqlRow& row = r.value().first();
                                                 attempt->details = row.value(QStringLiteral("details")).toString();
                                                 attempt->mode = row.value(QStringLiteral("mode")).toString();
                                                 attempt->unofficialReason =
                                                     row.value(QStringLiteral("unofficial_reason")).toString();
                                             }
                                             if (cb)
                                                 cb(Result<Answer>::success(*attempt));
                                         });
                    });
                };
                if (!error.isEmpty()) {
                    details();
                    return;
                }
                database_.select(connection_, kLoadAttemptPassage, {id}, anchor_.get(),
                                 [attempt, details](const Result<host::SqlRows>& r) {
                                     if (r.ok() && !r.value().isEmpty())
                                         attempt->passageId =
                                             r.value().first().value(QStringLiteral("passage_id")).toString();
                                     details();
                                 });
            });
        });
    });
}

void ResultsDatabase::listAttemptsWithDetails(int limit, QObject* context, Callback<QList<Attempt>> done)
{
    Callback<QList<Attempt>> cb = guarded(context, std::move(done));
    whenReady(Table::Attempts, [this, limit, cb](const QString& error) {
        if (!error.isEmpty()) {
            failLater(anchor_.get(), cb, error);
            return;
        }
        // The details table must be ready, because the query joins it; its failure fails the whole
        // call.
        whenReady(Table::AttemptDetails, [this, limit, cb](const QString& error) {
            if (!error.isEmpty()) {
                failLater(anchor_.get(), cb, error);
                return;
            }
            database_.select(connection_, kListDetailedAttempts, {limit}, anchor_.get(),
                             [cb](const Result<host::SqlRows>& r) {
                                 if (!cb)
                                     return;
                                 if (!r.ok()) {
                                     cb(Result<QList<Attempt>>::failure(r.error()));
                                     return;
                                 }
                                 QList<Attempt> attempts;
                                 attempts.reserve(r.value().size());
                                 // The query gives newest first and rows are added in reverse, so
                                 // this list is oldest first, unlike listAttempts.
                                 for (qsizetype i = r.value().size() - 1; i >= 0; --i) {
                                     const host::SqlRow& row = r.value().at(i);
                                     Attempt a = attemptFromRow(row.columns, row.values);
                                     a.details = row.value(QStringLiteral("details")).toString();
                                     a.mode = row.value(QStringLiteral("mode")).toString();
                                     a.unofficialReason = row.value(QStringLiteral("unofficial_reason")).toString();
                                     attempts.append(std::move(a));
                                 }
                                 cb(Result<QList<Attempt>>::success(std::move(attempts)));
                             });
        });
    });
}

// The mode and the unofficial mark of each attempt saved with details.
void ResultsDatabase::addMarks(std::shared_ptr<QList<Attempt>> shared, qint64 low, qint64 high,
                               Callback<QList<Attempt>> cb)
{
    whenReady(Table::AttemptDetails, [this, shared, low, high, cb](const QString& error) {
        if (!error.isEmpty()) {
            // When the details table cannot be prepared, the attempts come back as they are, still
            // as a success.
            QMetaObject::invokeMethod(
                anchor_.get(), [shared, cb] { if (cb) cb(Result<QList<Attempt>>::success(*shared)); },
                Qt::QueuedConnection);
            return;
        }
        database_.select(connection_, kListAttemptMarks, {low, high}, anchor_.get(),
                         [shared, cb](const Result<host::SqlRows>& r) {
                             // A failed marks query is neither logged nor reported; the attempts
                             // come back without marks.
                             if (r.ok()) {
                                 QHash<qint64, std::pair<QString, QString>> byId;
                                 for (const host::SqlRow& row : r.value())
                                     byId.insert(toInteger(row.value(QStringLiteral("attempt_id"))),
                                                 {row.value(QStringLiteral("mode")).toString(),
                                                  row.value(QStringLiteral("unofficial_reason")).toString()});
                                 for (Attempt& a : *shared) {
                                     const auto it = byId.constFind(a.id);
                                     // Attempts without a details row keep whatever mode and
                                     // reason they already had.
                                     if (it != byId.cend()) {
                                         a.mode = it->first;
                                         a.unofficialReason = it->second;
                                     }
                                 }
                             }
                             if (cb)
                                 cb(Result<QList<Attempt>>::success(*shared));
                         });
    });
}

void ResultsDatabase::clearAttempts(QObject* context, Callback<void> done)
{
    Callback<void> cb = guarded(context, std::move(done));
    whenReady(Table::Attempts, [this, cb](const QString& error) {
        if (!error.isEmpty()) {
            failLater(anchor_.get(), cb, error);
            return;
        }
        // Side rows are cleared only after the attempts delete succeeds; a failure here leaves
        // everything in place and is reported.
        database_.execute(connection_, kClearAttempts, {}, anchor_.get(), [this, cb](const Result<host::ExecuteResult>& r) {
            if (!r.ok()) {
                if (cb)
                    cb(Result<void>::failure(r.error()));
                return;
            }
            // Passage ids go with their attempts; ids are never reused, so a stale one could not
            // attach to a later attempt anyway.
            whenReady(Table::AttemptPassages, [this, cb](const QString& error) {
                if (!error.isEmpty()) {
                    // Once the attempts are gone, a side table that cannot be prepared does not
                    // turn the call into a failure.
                    QMetaObject::invokeMethod(anchor_.get(), [cb] { if (cb) cb(Result<void>::success()); },
                                              Qt::QueuedConnection);
                    return;
                }
                database_.execute(connection_, kClearAttemptPassages, {}, anchor_.get(),
                                  [this, cb](const Result<host::ExecuteResult>&) {
                                      whenReady(Table::AttemptDetails, [this, cb](const QString& error) {
                                          if (!error.isEmpty()) {
                                              QMetaObject::invokeMethod(
                                                  anchor_.get(), [cb] { if (cb) cb(Result<void>::success()); },
                                                  Qt::QueuedConnection);
                                              return;
                                          }
                                          database_.execute(connection_, kClearAttemptDetails, {}, anchor_.get(),
                                                            [cb](const Result<host::ExecuteResult>&) {
                                                                // Success is reported whatever the details delete
                                                                // returned.
                                                                if (cb)
                                                                    cb(Result<void>::success());
                                                            });
                                      });
                                  });
            });
        });
    });
}

void ResultsDatabase::saveRecording(const QString& key, const QByteArray& audio, const QString& mimeType,
                                    QObject* context, Callback<void> done)
{
    Callback<void> cb = guarded(context, std::move(done));
    // Audio is kept as base64 text; an empty MIME type is stored as audio/webm.
    const QVariantList values = {key, QString::fromLatin1(audio.toBase64()),
                                 mimeType.isEmpty() ? QStringLiteral("audio/webm") : mimeType, now()};
    whenReady(Table::Recordings, [this, values, cb](const QString& error) {
        if (!error.isEmpty()) {
            failLater(anchor_.get(), cb, error);
            return;
        }
        database_.execute(connection_, kSaveRecording, values, anchor_.get(), [cb](const Result<host::ExecuteResult>& r) {
            if (cb)
                cb(r.ok() ? Result<void>::success() : Result<void>::failure(r.error()));
        });
    });
}

void ResultsDatabase::loadRecording(const QString& key, QObject* context, Callback<std::optional<StoredRecording>> done)
{
    using Answer = std::optional<StoredRecording>;
    Callback<Answer> cb = guarded(context, std::move(done));
    whenReady(Table::Recordings, [this, key, cb](const QString& error) {
        if (!error.isEmpty()) {
            failLater(anchor_.get(), cb, error);
            return;
        }
        database_.select(connection_, kLoadRecording, {key}, anchor_.get(), [cb](const Result<host::SqlRows>& r) {
            if (!cb)
                return;
            if (!r.ok()) {
                cb(Result<Answer>::failure(r.error()));
                return;
            }
            // No recording for the key is a success with nothing in it, not a failure.
            if (r.value().isEmpty()) {
                cb(Result<Answer>::success(std::nullopt));
                return;
            }
            const host::SqlRow& row = r.value().first();
            StoredRecording rec;
            const QString base64 = row.value(QStringLiteral("audio_base64")).toString();
            rec.mimeType = row.value(QStringLiteral("mime_type")).toString();
            // The data URL is built from the stored base64 text and stored type, so it carries the
            // same bytes that are decoded next.
            rec.dataUrl = QStringLiteral("data:") + rec.mimeType + QStringLiteral(";base64,") + base64;
            rec.audio = QByteArray::fromBase64(base64.toLatin1());
            cb(Result<Answer>::success(std::move(rec)));
        });
    });
}

void ResultsDatabase::hasRecording(const QString& key, QObject* context, Callback<bool> done)
{
    Callback<bool> cb = guarded(context, std::move(done));
    whenReady(Table::Recordings, [this, key, cb](const QString& error) {
        if (!error.isEmpty()) {
            failLater(anchor_.get(), cb, error);
            return;
        }
        database_.select(connection_, kHasRecording, {key}, anchor_.get(), [cb](const Result<host::SqlRows>& r) {
            // Only presence is checked: any row for the key gives true.
            if (cb)
                cb(r.ok() ? Result<bool>::success(!r.value().isEmpty()) : Result<bool>::failure(r.error()));
        });
    });
}

void ResultsDatabase::deleteRecording(const QString& key, QObject* context, Callback<void> done)
{
    Callback<void> cb = guarded(context, std::move(done));
    whenReady(Table::Recordings, [this, key, cb](const QString& error) {
        if (!error.isEmpty()) {
            failLater(anchor_.get(), cb, error);
            return;
        }
        // Deleting a key with no recording still reports success, since the statement matches no
        // row and does not fail.
        database_.execute(connection_, kDeleteRecording, {key}, anchor_.get(), [cb](const Result<host::ExecuteResult>& r) {
            if (cb)
                cb(r.ok() ? Result<void>::success() : Result<void>::failure(r.error()));
        });
    });
}

} // namespace lekhora::storage
