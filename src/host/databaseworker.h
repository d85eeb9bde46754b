#pragma once

#include "host/result.h"
#include "host/sqlrow.h"

#include <QObject>
#include <QString>
#include <QVariantList>

#include <map>

struct sqlite3;

namespace lekhora::host {

// The connections of the database service; used only on the service's worker thread.
class DatabaseWorker : public QObject {
    Q_OBJECT
public:
    ~DatabaseWorker() override;

    // Opens the file; one that is not a readable database is renamed aside (its new path in
    // `keptAside`) and a fresh one is started in its place.
    Result<QString> load(const QString& handle, const QString& filePath, QString* keptAside = nullptr);
    Result<ExecuteResult> execute(const QString& handle, const QString& sql, const QVariantList& values);
    Result<SqlRows> select(const QString& handle, const QString& sql, const QVariantList& values);
    Result<bool> close(const QString& handle);
    void closeAll();

private:
    sqlite3* connection(const QString& handle) const;
    // Runs every statement of `sql`, binding the values to $1, $2, … in each; collects result rows
    // into `rows` when it is given.
    Result<ExecuteResult> run(sqlite3* db, const QString& sql, const QVariantList& values, SqlRows* rows);

    std::map<QString, sqlite3*> connections_;
};

} // namespace lekhora::host
