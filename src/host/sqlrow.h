#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace lekhora::host {

// One row of a query result: every column name of the result with its value. SQLite integers
// arrive as qint64, reals as double, texts as QString, blobs as QByteArray and NULL as a null
// QVariant.
struct SqlRow {
    QStringList columns;
    QVariantList values;

    // The value of the named column; a null QVariant when the result has no such column.
    QVariant value(const QString& column) const
    {
        const qsizetype i = columns.indexOf(column);
        return i < 0 ? QVariant() : values.at(i);
    }
};

using SqlRows = QList<SqlRow>;

// What a statement changed: rows affected and the row id of the last insert on the connection.
struct ExecuteResult {
    qint64 rowsAffected = 0;
    qint64 lastInsertId = 0;
};

} // namespace lekhora::host
