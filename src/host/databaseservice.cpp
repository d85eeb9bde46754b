/*
 * Runs a DatabaseWorker on its own QThread. Each public request resolves what it needs on the
 * calling thread and hands a job to post(). post() queues the job to the worker, which runs it and
 * queues the Result back to replyTarget_, an object living in the creating thread. The callback
 * runs there unless its context was destroyed. Queued calls to one object run in order, so
 * requests are served in the order made. The destructor queues closeAll and quit behind pending
 * jobs and waits for the thread to end.
 */
#include "host/databaseservice.h"

#include "host/databaseworker.h"
#include "host/datafolder.h"

#include <QDir>
#include <QMetaObject>
#include <QPointer>
#include <QThread>

namespace lekhora::host {

DatabaseService::DatabaseService()
    : thread_(std::make_unique<QThread>()), replyTarget_(std::make_unique<QObject>())
{
    thread_->setObjectName(QStringLiteral("lekhora-database"));
    // Created without a parent, because Qt moves only parentless objects to another thread.
    worker_ = new DatabaseWorker;
    worker_->moveToThread(thread_.get());
    // Deletion happens in the worker's own thread once its event loop has stopped.
    QObject::connect(thread_.get(), &QThread::finished, worker_, &QObject::deleteLater);
    thread_->start();
}

DatabaseService::~DatabaseService()
{
    // Queued after every request already made, so those still run (an attempt saved just before
    // the window closed is kept); then the connections close and the thread ends.
    QMetaObject::invokeMethod(
        worker_,
        [w = worker_] {
            // Runs after every job queued earlier, so their statements complete before the
            // connections close.
            w->closeAll();
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    // Blocks until the thread ends. replyTarget_ is destroyed only after this, so no job can post
    // to it once it is gone.
    thread_->wait();
    // Results of those last requests may still be queued for replyTarget_; they are dropped with it.
}

QString DatabaseService::resolveConnection(const QString& connection)
{
    static const QString prefix = QStringLiteral("sqlite:");
    // "sqlite:" alone, or any other scheme, gives empty, which load() reports as an unsupported
    // connection string.
    if (!connection.startsWith(prefix) || connection.size() == prefix.size())
        return {};
    // E.g. "sqlite:results.db" becomes results.db inside dataFolder().
    return QDir(dataFolder()).absoluteFilePath(connection.mid(prefix.size()));
}

template <class T>
void DatabaseService::post(QObject* context, Callback<T> done, std::function<Result<T>(DatabaseWorker&)> job)
{
    const bool guarded = context != nullptr;
    QPointer<QObject> guard(context);
    // A raw pointer is captured; see the destructor for why it outlives every job.
    QObject* target = replyTarget_.get();
    QMetaObject::invokeMethod(
        worker_,
        [w = worker_, target, guarded, guard, done = std::move(done), job = std::move(job)]() mutable {
            // Runs on the worker thread; the Result is moved into the reply call.
            Result<T> result = job(*w);
            // Back to the user-interface thread; `target` outlives the worker (see the destructor).
            QMetaObject::invokeMethod(
                target,
                [guarded, guard, done = std::move(done), result = std::move(result)] {
                    // A context was given but has since been destroyed, so the result is dropped.
                    if (guarded && guard.isNull())
                        return;
                    if (done)
                        done(result);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void DatabaseService::load(const QString& connection, QObject* context, Callback<QString> done)
{
    const QString path = resolveConnection(connection);
    post<QString>(context, std::move(done), [connection, path](DatabaseWorker& w) { return w.load(connection, path); });
}

void DatabaseService::open(const QString& connection, QObject* context, Callback<Opened> done)
{
    const QString path = resolveConnection(connection);
    post<Opened>(context, std::move(done), [connection, path](DatabaseWorker& w) {
        QString keptAside;
        // Passing keptAside makes the worker report where a broken file was moved; load() passes
        // none.
        const Result<QString> r = w.load(connection, path, &keptAside);
        if (!r.ok())
            return Result<Opened>::failure(r.error());
        return Result<Opened>::success(Opened{r.value(), keptAside});
    });
}

void DatabaseService::execute(const QString& handle, const QString& sql, const QVariantList& values, QObject* context,
                              Callback<ExecuteResult> done)
{
    // The SQL and values are copied into the job, so the caller may change its own copies at once.
    post<ExecuteResult>(context, std::move(done),
                        [handle, sql, values](DatabaseWorker& w) { return w.execute(handle, sql, values); });
}

void DatabaseService::select(const QString& handle, const QString& sql, const QVariantList& values, QObject* context,
                             Callback<SqlRows> done)
{
    post<SqlRows>(context, std::move(done),
                  [handle, sql, values](DatabaseWorker& w) { return w.select(handle, sql, values); });
}

void DatabaseService::close(const QString& handle, QObject* context, Callback<bool> done)
{
    post<bool>(context, std::move(done), [handle](DatabaseWorker& w) { return w.close(handle); });
}

} // namespace lekhora::host
