/*
 * Owns the SQLite connections, keyed by handle, and runs SQL on them. DatabaseService calls it
 * only from its worker thread, which is why connections open with NOMUTEX. load() opens a file
 * once per handle, checks that it is readable, and moves an unreadable file aside to start a fresh
 * one. run() prepares each statement of the SQL text in turn, binds "$N" parameters by name and
 * steps through the rows. For select it collects the rows as SqlRow values. bindValue and
 * columnValue convert between QVariant and SQLite values.
 */
#include "host/databaseworker.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cmath>

namespace lekhora::host {

namespace {

QString sqliteError(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// Invalid or null variants bind as NULL and booleans as 1 or 0. Every type not listed binds as its
// toString() text in UTF-8.
int bindValue(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return sqlite3_bind_null(stmt, index);
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return sqlite3_bind_int64(stmt, index, value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return sqlite3_bind_int64(stmt, index, value.toLongLong());
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(stmt, index, qint64(value.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since the local array dies on return.
        return sqlite3_bind_blob64(stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text64(stmt, index, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    }
    }
}

// Integers come back as qint64 and NULL as an invalid QVariant.
QVariant columnValue(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(stmt, column)));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(stmt, column)));
    }
    default:
        return QVariant();
    }
}

// True when the open file is not a readable database (garbage, truncated, damaged pages). A busy or
// locked file is not broken: another program is merely using it.
bool isUnreadable(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    // quick_check(1) stops at the first problem and answers the single row "ok" when none is
    // found.
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &stmt, nullptr);
    bool broken = false;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            broken = !text || QByteArray(text) != "ok";
        }
    }
    sqlite3_finalize(stmt);
    // Extended result codes are on (see openFile), so the primary code is masked out. Busy and
    // locked codes are not among those tested, so a file in use is not called broken.
    const int primary = rc & 0xff;
    return broken || primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A free name next to the file for a broken copy: results.broken-20260131-090507.db.
QString asideName(const QString& path)
{
    const QFileInfo info(path);
    // A UTC stamp, e.g. "results.db" → "results.broken-20260131-090507.db".
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = info.completeBaseName() + QStringLiteral(".broken-") + stamp;
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString candidate = info.dir().filePath(base + suffix);
    // If that name is taken, "-2", "-3" and so on are inserted before the suffix until a free name
    // is found.
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = info.dir().filePath(base + QLatin1Char('-') + QString::number(n) + suffix);
    return candidate;
}

sqlite3* openFile(const QString& filePath, QString& error)
{
    sqlite3* db = nullptr;
    // CREATE makes a missing file. NOMUTEX is enough because a single thread uses these
    // connections.
    const int rc = sqlite3_open_v2(QFile::encodeName(filePath).constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite may return a handle even when opening fails; its message is read before closing
        // it.
        error = db ? sqliteError(db) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        return nullptr;
    }
    // Another process (lekhora-cli) may hold the file briefly; wait for it instead of failing.
    sqlite3_busy_timeout(db, 5000);
    sqlite3_extended_result_codes(db, 1);
    return db;
}

} // namespace

DatabaseWorker::~DatabaseWorker() { closeAll(); }

sqlite3* DatabaseWorker::connection(const QString& handle) const
{
    const auto it = connections_.find(handle);
    return it == connections_.end() ? nullptr : it->second;
}

Result<QString> DatabaseWorker::load(const QString& handle, const QString& filePath, QString* keptAside)
{
    // A handle already open succeeds without reopening or checking the file again.
    if (connection(handle))
        return Result<QString>::success(handle);
    // An empty path means resolveConnection rejected the string.
    if (filePath.isEmpty())
        return Result<QString>::failure(QStringLiteral("Unsupported connection string: ") + handle);
    // Creates missing parent folders, since SQLite does not.
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    QString error;
    sqlite3* db = openFile(filePath, error);
    // Only a file that actually opened is checked; an open failure falls through to the error
    // below.
    if (db && isUnreadable(db)) {
        // Keep the unreadable file (and its journal) as it is under a new name, and start afresh,
        // so every later attempt is saved instead of failing for the rest of its life.
        sqlite3_close(db);
        db = nullptr;
        const QString aside = asideName(filePath);
        // If the rename fails, the broken file stays in place untouched and no fresh database is
        // made.
        if (!QFile::rename(filePath, aside))
            return Result<QString>::failure(QStringLiteral("Cannot open ") + filePath
                                            + QStringLiteral(": the file is not a readable database and cannot be moved aside"));
        // Journal and WAL files move with it so they are not applied to the fresh database;
        // failures here are ignored.
        for (const char* companion : {"-journal", "-wal", "-shm"})
            if (QFileInfo::exists(filePath + QLatin1String(companion)))
                QFile::rename(filePath + QLatin1String(companion), aside + QLatin1String(companion));
        if (keptAside)
            *keptAside = aside;
        // Opening the now-free path creates an empty database there.
        db = openFile(filePath, error);
    }
    if (!db)
        return Result<QString>::failure(QStringLiteral("Cannot open ") + filePath + QStringLiteral(": ") + error);
    connections_[handle] = db;
    return Result<QString>::success(handle);
}

Result<ExecuteResult> DatabaseWorker::execute(const QString& handle, const QString& sql, const QVariantList& values)
{
    sqlite3* db = connection(handle);
    if (!db)
        return Result<ExecuteResult>::failure(QStringLiteral("Database not loaded: ") + handle);
    return run(db, sql, values, nullptr);
}

Result<SqlRows> DatabaseWorker::select(const QString& handle, const QString& sql, const QVariantList& values)
{
    sqlite3* db = connection(handle);
    if (!db)
        return Result<SqlRows>::failure(QStringLiteral("Database not loaded: ") + handle);
    SqlRows rows;
    const Result<ExecuteResult> r = run(db, sql, values, &rows);
    if (!r.ok())
        return Result<SqlRows>::failure(r.error());
    return Result<SqlRows>::success(std::move(rows));
}

Result<bool> DatabaseWorker::close(const QString& handle)
{
    const auto it = connections_.find(handle);
    if (it == connections_.end())
        return Result<bool>::failure(QStringLiteral("Database not loaded: ") + handle);
    // On failure the connection stays registered, so it can still be used or closed again.
    const int rc = sqlite3_close(it->second);
    if (rc != SQLITE_OK)
        return Result<bool>::failure(sqliteError(it->second));
    connections_.erase(it);
    return Result<bool>::success(true);
}

void DatabaseWorker::closeAll()
{
    // close_v2 does not fail on unfinished statements; it closes once they are done.
    for (auto& [handle, db] : connections_)
        sqlite3_close_v2(db);
    connections_.clear();
}

Result<ExecuteResult> DatabaseWorker::run(sqlite3* db, const QString& sql, const QVariantList& values, SqlRows* rows)
{
    const QByteArray text = sql.toUtf8();
    const char* tail = text.constData();
    const char* const end = tail + text.size();
    while (tail < end) {
        sqlite3_stmt* stmt = nullptr;
        const char* next = nullptr;
        // Statements before a failing one have already run and are not undone.
        if (sqlite3_prepare_v2(db, tail, int(end - tail), &stmt, &next) != SQLITE_OK)
            return Result<ExecuteResult>::failure(sqliteError(db));
        tail = next;
        if (!stmt)   // only white space or a comment was left
            continue;
        // "$N" are named parameters numbered by first appearance, so each is looked up by name.
        for (qsizetype i = 0; i < values.size(); ++i) {
            // Value i binds to "$(i+1)". A name a statement lacks gives index 0 and is skipped, so
            // one list serves every statement in the text, and an unbound parameter stays NULL.
            const QByteArray name = '$' + QByteArray::number(i + 1);
            const int index = sqlite3_bind_parameter_index(stmt, name.constData());
            if (index > 0 && bindValue(stmt, index, values.at(i)) != SQLITE_OK) {
                const QString error = sqliteError(db);
                sqlite3_finalize(stmt);
                return Result<ExecuteResult>::failure(error);
            }
        }
        QStringList columns;
        if (rows) {
            // Column names are read once per statement. Rows of all statements go into one list,
            // each row carrying its own column names.
            const int count = sqlite3_column_count(stmt);
            for (int c = 0; c < count; ++c)
                columns += QString::fromUtf8(sqlite3_column_name(stmt, c));
        }
        for (;;) {
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE)
                break;
            if (rc != SQLITE_ROW) {
                const QString error = sqliteError(db);
                sqlite3_finalize(stmt);
                return Result<ExecuteResult>::failure(error);
            }
            if (rows) {
                SqlRow row;
                row.columns = columns;
                row.values.reserve(columns.size());
                for (int c = 0; c < columns.size(); ++c)
                    row.values += columnValue(stmt, c);
                rows->append(std::move(row));
            }
        }
        sqlite3_finalize(stmt);
    }
    // The change count is the last completed INSERT, UPDATE or DELETE's, not a total over the
    // text. The row id is the connection's last insert.
    return Result<ExecuteResult>::success({qint64(sqlite3_changes64(db)), qint64(sqlite3_last_insert_rowid(db))});
}

} // namespace lekhora::host
