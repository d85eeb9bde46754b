/*
 * Imports a pack of tests, and gathers tests with their recordings for export, both as chains of
 * asynchronous database calls. Each chain keeps its state in a shared run object held by the
 * callbacks and steps an index one recording at a time. A chain stops without calling done once
 * its context object is gone. An import first stores every recording, then writes the whole test
 * list, then deletes recordings made stale. A failure before the list is written deletes the
 * recordings this import stored.
 */
#include "owntests/packimport.h"

#include "owntests/owntestform.h"
#include "owntests/owntestsstore.h"
#include "storage/resultsdatabase.h"

#include <QDateTime>
#include <QPointer>
#include <QRandomGenerator>

#include <memory>

namespace lekhora::owntests {

namespace {

QString tests(int n)
{
    return QString::number(n) + (n == 1 ? QStringLiteral(" test") : QStringLiteral(" tests"));
}

struct ImportRun {
    storage::ResultsDatabase* db = nullptr;
    storage::KeyValueStore* store = nullptr;
    QPointer<QObject> context;
    std::vector<TestRecord> list;
    QList<PackTest> recordings;
    QStringList staleKeys;  // replaced tests' recordings the new version does not have
    QStringList stored;     // keys stored by this import, for undoing
    int next = 0;
    ImportOutcome outcome;
    std::function<void(const ImportOutcome&)> done;
};

void finish(const std::shared_ptr<ImportRun>& run)
{
    if (run->done)
        run->done(run->outcome);
}

void undo(const std::shared_ptr<ImportRun>& run, const QString& message)
{
    for (const QString& key : std::as_const(run->stored))
        run->db->deleteRecording(key, run->context);
    // The outcome is reset, so its counts return to their defaults and only the message is left.
    run->outcome = ImportOutcome{};
    run->outcome.message = message;
    finish(run);
}

void storeNext(const std::shared_ptr<ImportRun>& run)
{
    // A destroyed context ends the chain silently, and done is not called.
    if (!run->context)
        return;
    if (run->next >= run->recordings.size()) {
        // The list is not written until every recording of the import has been stored.
        if (!writeOwnTests(*run->store, run->list)) {
            undo(run, kSaveFailedMessage);
            return;
        }
        // Stale recordings are deleted only once the new list is kept, and their results are not
        // awaited.
        for (const QString& key : std::as_const(run->staleKeys))
            run->db->deleteRecording(key, run->context);
        run->outcome.ok = true;
        run->outcome.message = importSummary(run->outcome);
        finish(run);
        return;
    }
    // next is advanced before the asynchronous save, and the callback's copy of run keeps the
    // state alive until it calls storeNext again.
    const PackTest& p = run->recordings.at(run->next++);
    const QString key = ownTestRecordingKey(p.test);
    run->db->saveRecording(key, p.audio, p.audioType, run->context, [run, key](const host::Result<void>& r) {
        if (!r.ok()) {
            undo(run, QStringLiteral("Could not store a recording on this computer; nothing was imported."));
            return;
        }
        run->stored << key;
        storeNext(run);
    });
}

struct GatherRun {
    QList<PackTest> out;
    int next = 0;
    std::function<void(const QList<PackTest>&, const QString&)> done;
    QPointer<QObject> context;
    storage::ResultsDatabase* db = nullptr;
};

void gatherNext(const std::shared_ptr<GatherRun>& g)
{
    if (!g->context)
        return;
    if (g->next >= g->out.size()) {
        g->done(g->out, {});
        return;
    }
    const int i = g->next++;
    g->db->loadRecording(ownTestRecordingKey(g->out.at(i).test), g->context,
                         [g, i](const host::Result<std::optional<storage::StoredRecording>>& r) {
                             // A failed load ends the gathering with an empty list and an error,
                             // and no later recordings are loaded.
                             if (!r.ok()) {
                                 g->done({}, QStringLiteral("Could not read the recordings on this computer."));
                                 return;
                             }
                             // A recording belongs in the pack of a stenography test only.
                             if (r.value() && g->out.at(i).test.mode == kModeSteno) {
                                 g->out[i].audio = r.value()->audio;
                                 g->out[i].audioType = r.value()->mimeType;
                                 g->out[i].test.hasAudio = true;
                             }
                             gatherNext(g);
                         });
}

} // namespace

// Example: added 3, replaced 1, skipped 0 gives "3 tests imported, 1 replaced."
QString importSummary(const ImportOutcome& o)
{
    QString s = tests(o.added) + QStringLiteral(" imported");
    if (o.replaced > 0)
        s += QStringLiteral(", ") + QString::number(o.replaced) + QStringLiteral(" replaced");
    if (o.skipped > 0)
        s += QStringLiteral(", ") + QString::number(o.skipped) + QStringLiteral(" skipped");
    return s + QLatin1Char('.');
}

void importTests(storage::ResultsDatabase& db, storage::KeyValueStore& store, const PackPlan& plan,
                 ConflictChoice choice, QObject* context, std::function<void(const ImportOutcome&)> done)
{
    auto run = std::make_shared<ImportRun>();
    run->db = &db;
    run->store = &store;
    run->context = context;
    run->done = std::move(done);
    // When there are conflicts and no choice was made, nothing is stored and done gets a message
    // asking for one.
    if (!plan.conflicts.isEmpty() && choice == ConflictChoice::Ask) {
        run->outcome.message = QStringLiteral("Some tests are already on this computer; choose whether to replace them.");
        finish(run);
        return;
    }
    QStringList newIds;
    if (choice == ConflictChoice::Copy) {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        // Each copied conflict gets a new id from a different millisecond, now + i, plus four
        // random characters.
        for (int i = 0; i < plan.conflicts.size(); ++i)
            newIds << newOwnTestId(now + i, *QRandomGenerator::global());
    }
    const std::vector<TestRecord> before = readOwnTests(store);
    std::optional<std::vector<TestRecord>> list = applyPackPlan(plan, before, choice, newIds);
    // When applyPackPlan returns nothing, the import ends before any recording is stored.
    if (!list) {
        run->outcome.message = QStringLiteral("Nothing was imported.");
        finish(run);
        return;
    }
    run->list = std::move(*list);
    run->recordings = recordingsToStore(plan, choice, newIds);
    // Copied conflicts count as added and replaced ones as replaced; skipped conflicts count as
    // skipped together with the tests that are already the same.
    run->outcome.added = int(plan.add.size()) + (choice == ConflictChoice::Copy ? int(plan.conflicts.size()) : 0);
    run->outcome.replaced = choice == ConflictChoice::Replace ? int(plan.conflicts.size()) : 0;
    run->outcome.skipped = int(plan.same.size()) + (choice == ConflictChoice::Skip ? int(plan.conflicts.size()) : 0);
    // When a replacing test has no audio but the stored test with its id had some, that recording
    // is queued for deletion after the list is written.
    if (choice == ConflictChoice::Replace)
        for (const PackTest& p : plan.conflicts)
            if (p.audio.isEmpty())
                for (const TestRecord& old : before)
                    if (old.id == p.test.id && old.hasAudio)
                        run->staleKeys << ownTestRecordingKey(old);
    storeNext(run);
}

void gatherTestsForExport(storage::ResultsDatabase& db, const std::vector<TestRecord>& tests, QObject* context,
                          std::function<void(const QList<PackTest>&, const QString& error)> done)
{
    auto g = std::make_shared<GatherRun>();
    // Every test starts with no audio, and gatherNext fills it in place one test at a time.
    for (const TestRecord& t : tests)
        g->out << PackTest{t, {}, {}};
    g->done = std::move(done);
    g->context = context;
    g->db = &db;
    gatherNext(g);
}

} // namespace lekhora::owntests
