/*
 * Appends timestamped diagnostic lines to a log file in the data folder, keeping one rotated
 * predecessor so the disk use stays bounded.
 */
#include "host/diagnosticlog.h"

#include "host/datafolder.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QTextStream>

namespace lekhora::host {

void logDiagnostic(const QString& message, const QString& detail)
{
    // One lock covers the size check, the rotation and the append, so threads logging at once
    // neither interleave lines nor rotate twice.
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    QString line = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs) + QLatin1Char(' ') + message;
    if (!detail.isEmpty())
        line += QStringLiteral(": ") + detail;
    const QString path = dataFilePath(QStringLiteral("lekhora.log"));
    // Keep the log small: past the limit the current file becomes lekhora.log.1 (replacing the older one).
    if (QFileInfo(path).size() > kDiagnosticLogLimit) {
        QFile::remove(path + QStringLiteral(".1"));
        // After the rename, opening in append mode starts a fresh, empty lekhora.log.
        QFile::rename(path, path + QStringLiteral(".1"));
    }
    QFile f(path);
    // If the file cannot be opened, the line is dropped silently; the debug echo below still
    // happens.
    if (f.open(QIODevice::Append | QIODevice::Text)) {
        QTextStream out(&f);
        out << line << '\n';
    }
#ifndef NDEBUG
    qWarning("%s", qPrintable(line));
#endif
}

} // namespace lekhora::host
