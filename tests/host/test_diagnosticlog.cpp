/*
 * Checks that logDiagnostic appends one timestamped "message: detail" line to lekhora.log in the
 * data folder, and that once the file has grown past kDiagnosticLogLimit it moves it to
 * lekhora.log.1 and starts a new one.
 */
#include "host/diagnosticlog.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

using namespace lekhora;

TEST(DiagnosticLog, AppendsTimestampedLinesAndRollsOverWhenLarge)
{
    test::TempDataFolder folder;
    host::logDiagnostic(QStringLiteral("Failed to save attempt"), QStringLiteral("disk I/O error"));
    QFile log(folder.file(QStringLiteral("lekhora.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray line = log.readAll();
    log.close();
    EXPECT_TRUE(line.endsWith(" Failed to save attempt: disk I/O error\n")) << line.toStdString();
    EXPECT_TRUE(line.startsWith("20")) << line.toStdString();

    ASSERT_TRUE(log.open(QIODevice::Append));
    // Padding the file with kDiagnosticLogLimit bytes puts it over the limit before the next
    // entry.
    log.write(QByteArray(int(host::kDiagnosticLogLimit), 'x'));
    log.close();
    host::logDiagnostic(QStringLiteral("Failed to load attempts"));
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("lekhora.log.1"))));
    EXPECT_LT(QFileInfo(folder.file(QStringLiteral("lekhora.log"))).size(), 200);
}
