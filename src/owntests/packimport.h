#pragma once

// Importing checked tests (a pack or a folder of passages) into this computer's own tests, all or
// nothing: the recordings are stored one after another in the results database, then the whole
// list is written once. When a recording cannot be stored, the recordings this import stored are
// deleted again and the list is not written. Exporting gathers the stored tests with their
// recordings.

#include "owntests/testpack.h"

#include <QObject>
#include <QString>

#include <functional>

namespace lekhora::storage {
class KeyValueStore;
class ResultsDatabase;
} // namespace lekhora::storage

namespace lekhora::owntests {

struct ImportOutcome {
    bool ok = false;
    QString message;   // what happened, for the student
    int added = 0;     // new tests (copies included)
    int replaced = 0;
    int skipped = 0;   // conflicts kept as they were, and tests already stored as in the pack
};

// Imports the plan with the choice for conflicts (never `Ask` when there are conflicts: the
// caller asks first). `done` is called once, on `context`'s thread.
void importTests(storage::ResultsDatabase& db, storage::KeyValueStore& store, const PackPlan& plan,
                 ConflictChoice choice, QObject* context, std::function<void(const ImportOutcome&)> done);

// The stored own tests (all, or those of `ids` in list order) with their recordings, for
// `writeTestPack`. A recording made later on the dictation screen is included as well.
void gatherTestsForExport(storage::ResultsDatabase& db, const std::vector<TestRecord>& tests, QObject* context,
                          std::function<void(const QList<PackTest>&, const QString& error)> done);

// "1 test imported", "3 tests imported, 1 replaced, 2 skipped".
QString importSummary(const ImportOutcome& outcome);

} // namespace lekhora::owntests
