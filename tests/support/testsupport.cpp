/*
 * Helpers shared by the tests: a temporary data folder that redirects the application's
 * data-folder override while it lives, reading fixtures below the source tree, pumping the event
 * loop until a condition holds, and running the built command-line program with optional input.
 */
#include "support/testsupport.h"

#include "host/datafolder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

namespace lekhora::test {

TempDataFolder::TempDataFolder()
    : dir_(std::make_unique<QTemporaryDir>()), previous_(host::dataFolderOverride())
{
    host::setDataFolderOverride(dir_->path());
}

TempDataFolder::~TempDataFolder()
{
    host::setDataFolderOverride(previous_);
}

QString TempDataFolder::path() const { return dir_->path(); }

QString TempDataFolder::file(const QString& name) const { return dir_->filePath(name); }

QByteArray readSourceFile(const QString& relativePath)
{
    QFile f(QStringLiteral(LEKHORA_SOURCE_DIR "/") + relativePath);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    // Checked once more, so a condition met on the last pass still counts.
    return done();
}

CliRun runCli(const QStringList& arguments, const QByteArray& input)
{
    QProcess process;
    process.start(QStringLiteral(LEKHORA_CLI_PATH), arguments);
    CliRun run;
    if (!process.waitForStarted(10000))
        return run;
    if (!input.isEmpty())
        process.write(input);
    // Closed even with no input, so a program reading standard input sees its end instead of
    // waiting.
    process.closeWriteChannel();
    process.waitForFinished(60000);
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace lekhora::test
