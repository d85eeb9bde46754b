#pragma once

#include "host/result.h"
#include "host/sqlrow.h"

#include <QObject>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

class QThread;

namespace lekhora::host {

class DatabaseWorker;

// The SQL database service. Every request returns at once; the statement runs on the service's
// own worker thread, which holds the connections, and the result is posted back to the thread
// that created the service (the user-interface thread) by a queued call.
//
// Requests run strictly in the order they were made. Values are bound to the numbered parameters
// "$1", "$2", … of the SQL text by name, never spliced into the text; a value may be a text, a
// number, a boolean (stored as 1 or 0), a byte array (blob) or null.
//
// `context` ties a callback to a receiver: when the receiver is destroyed before the result
// arrives, the callback is dropped. With a null context the callback runs as long as the service
// lives. The destructor lets every request already made finish before the worker stops.
class DatabaseService {
public:
    template <class T>
    using Callback = std::function<void(const Result<T>&)>;

    DatabaseService();
    ~DatabaseService();
    DatabaseService(const DatabaseService&) = delete;
    DatabaseService& operator=(const DatabaseService&) = delete;

    // "sqlite:" + file name: the file is resolved against the data folder (created when missing),
    // opened and kept open for the rest of the run. The handle is the connection string itself.
    // A file that is not a readable database (garbage, truncated) is renamed aside with a time stamp
    // ("results.broken-20260131-090507.db") and a fresh database is started in its place.
    void load(const QString& connection, QObject* context, Callback<QString> done);
    // The same, answering also where a broken file was kept (empty when none was).
    struct Opened {
        QString handle;
        QString keptAside;
    };
    void open(const QString& connection, QObject* context, Callback<Opened> done);
    void execute(const QString& handle, const QString& sql, const QVariantList& values, QObject* context,
                 Callback<ExecuteResult> done);
    void select(const QString& handle, const QString& sql, const QVariantList& values, QObject* context,
                Callback<SqlRows> done);
    void close(const QString& handle, QObject* context, Callback<bool> done);

    // The file a connection string names, resolved against the data folder; empty when the
    // string is not a "sqlite:" connection string.
    static QString resolveConnection(const QString& connection);

private:
    template <class T>
    void post(QObject* context, Callback<T> done, std::function<Result<T>(DatabaseWorker&)> job);

    std::unique_ptr<QThread> thread_;
    DatabaseWorker* worker_ = nullptr;   // lives in thread_
    std::unique_ptr<QObject> replyTarget_; // lives in the creating thread
};

} // namespace lekhora::host
