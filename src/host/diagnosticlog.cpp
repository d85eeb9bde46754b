#include "host/diagnosticlog.h"

#include "host/datafolder.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QTextStream>

namespace lekhora::host {

void logDiagnostic(const QString& message, const QString& detail)
{
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    QString line = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs) + QLatin1Char(' ') + message;
    if (!detail.isEmpty())
        line += QStringLiteral(": ") + detail;
    QFile f(dataFilePath(QStringLiteral("lekhora.log")));
    if (f.open(QIODevice::Append | QIODevice::Text)) {
        QTextStream out(&f);
        out << line << '\n';
    }
#ifndef NDEBUG
    qWarning("%s", qPrintable(line));
#endif
}

} // namespace lekhora::host
