// Cold start of the application: from launching the process to the first painted frame of the
// home screen (offscreen), with a fresh data folder each time. Reports the whole process time and
// the program's own measure from main() to the first frame ("first_frame_ms").
//
// Also the first database round trip of a run (open results.db, create the table, list), which
// the history screen pays when it first opens.

#include "host/databaseservice.h"
#include "host/datafolder.h"
#include "storage/resultsdatabase.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

using namespace lekhora;

static void BM_ColdStartToFirstFrame(benchmark::State& state)
{
    double sumFirstFrame = 0;
    int runs = 0;
    for (auto _ : state) {
        QTemporaryDir data;
        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), data.path());
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(LEKHORA_APP_PATH),
                  {QStringLiteral("--data-dir"), data.path(), QStringLiteral("--quit-after-first-frame")});
        if (!app.waitForFinished(30000) || app.exitCode() != 0) {
            state.SkipWithError("the application did not start and quit");
            return;
        }
        const QByteArray out = app.readAllStandardOutput();
        const qsizetype at = out.indexOf("first-frame-ms ");
        if (at >= 0) {
            sumFirstFrame += out.mid(at + 15).trimmed().toDouble();
            ++runs;
        }
    }
    if (runs > 0)
        state.counters["first_frame_ms"] = sumFirstFrame / runs;
}
BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

static void BM_FirstResultsRead(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir data;
        host::setDataFolderOverride(data.path());
        host::DatabaseService service;
        storage::ResultsDatabase db(service);
        bool done = false;
        QEventLoop loop;
        db.listAttempts(nullptr, [&](const auto&) {
            done = true;
            loop.quit();
        });
        if (!done)
            loop.exec();
    }
    host::setDataFolderOverride({});
}
BENCHMARK(BM_FirstResultsRead)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
