// Test packs on the command line, in the data folder's own tests and recordings:
// `own-tests export FILE [--kind typing|steno] [--ids ID,ID…] [--force]`: the tests (all by
//     default) with their recordings in one pack file; an existing FILE is kept unless --force;
// `own-tests import FILE [--on-conflict ask|skip|replace|copy]`: checks the whole pack, then
//     imports it; tests already stored under the same id are never replaced unless asked
//     (`ask`, the default, refuses and names them);
// `own-tests import-folder DIR [--kind steno|typing] [--minutes N] [--speed WPM]`: every NAME.txt
//     of the folder with the audio file of the same NAME as a new test.

#include "owntestpacks.h"

#include "command.h"

#include "host/databaseservice.h"
#include "owntests/owntestform.h"
#include "owntests/owntestsstore.h"
#include "owntests/packimport.h"
#include "owntests/testpack.h"
#include "storage/preferencestore.h"
#include "storage/resultsdatabase.h"

#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <nlohmann/json.hpp>

namespace lekhora::cli {
namespace {

using nlohmann::ordered_json;
using namespace lekhora::owntests;

// Implements the export, import and import-folder actions of own-tests, which the own-tests
// command hands over through runOwnTestPackAction together with the option names and usage text
// defined at the end. Export filters the stored tests, gathers their recordings from the results
// database, serialises them with writeTestPack and saves the bytes through QSaveFile. Both imports
// build a list of PackTest, compare it with the stored tests in planPackImport and pass the
// resulting plan to runImport. Each asynchronous database call is made to wait by a local
// QEventLoop that its callback quits, so an action returns only once its work has reported back.
void print(const ordered_json& out)
{
    // With error_handler_t::replace, invalid UTF-8 inside a string, such as a title read from a
    // pack, is written as U+FFFD instead of making dump throw.
    printJson(QByteArray::fromStdString(out.dump(2, ' ', false, ordered_json::error_handler_t::replace)));
}

ImportOutcome runImport(const PackPlan& plan, ConflictChoice choice)
{
    // Each import opens its own database service, results database and preference store, all
    // destroyed when the function returns.
    host::DatabaseService service;
    storage::ResultsDatabase db(service);
    storage::PreferenceStore store;
    QObject context;
    std::optional<ImportOutcome> outcome;
    QEventLoop loop;
    importTests(db, store, plan, choice, &context, [&](const ImportOutcome& o) {
        outcome = o;
        loop.quit();
    });
    // The callback may already have run inside importTests. The loop is entered only when it has
    // not, because a quit issued before exec does not stop a later exec.
    if (!outcome)
        loop.exec();
    // Deleting recordings after the list was written is not waited for by the import; let the
    // database finish its queue before the run ends.
    QEventLoop drain;
    // The reply to this lookup of the key "-" is ignored. It only marks that the requests queued
    // before it have been handled.
    db.hasRecording(QStringLiteral("-"), &context, [&](const host::Result<bool>&) { drain.quit(); });
    drain.exec();
    // Both loops have returned, so the import's callback has set outcome.
    return *outcome;
}

bool conflictChoice(const QStringList& args, ConflictChoice& choice)
{
    // Matching is exact and case-sensitive, so "Skip" is refused. On false, choice keeps the value
    // the caller set.
    const QString text = option(args, QStringLiteral("on-conflict"), QStringLiteral("ask"));
    if (text == QLatin1String("ask"))
        choice = ConflictChoice::Ask;
    else if (text == QLatin1String("skip"))
        choice = ConflictChoice::Skip;
    else if (text == QLatin1String("replace"))
        choice = ConflictChoice::Replace;
    else if (text == QLatin1String("copy"))
        choice = ConflictChoice::Copy;
    else
        return false;
    return true;
}

int printOutcome(const ImportOutcome& outcome, const PackPlan& plan)
{
    // A failed import prints no JSON; its message goes to fail.
    if (!outcome.ok)
        return fail(outcome.message);
    ordered_json out = ordered_json::object();
    out["imported"] = outcome.added;
    out["replaced"] = outcome.replaced;
    out["skipped"] = outcome.skipped;
    out["message"] = outcome.message.toStdString();
    ordered_json ids = ordered_json::array();
    // The ids come from the plan's add list, not from the outcome's counts.
    for (const PackTest& p : plan.add)
        ids.push_back(p.test.id.toStdString());
    out["newTests"] = std::move(ids);
    print(out);
    return kExitOk;
}

int runExport(const QStringList& words, const QStringList& args)
{
    if (words.size() != 2)
        return usageError(ownTestPackUsage());
    const QString path = words.at(1);
    // An existing file is refused before any test is read, unless --force is given.
    if (QFileInfo::exists(path) && !hasFlag(args, QStringLiteral("force")))
        return fail(path + QStringLiteral(" already exists; give --force to replace it"));
    const QString kind = option(args, QStringLiteral("kind"));
    if (!kind.isEmpty() && kind != QLatin1String("typing") && kind != QLatin1String("steno"))
        return usageError(ownTestPackUsage(), QStringLiteral("--kind is typing or steno"));
    QStringList ids;
    // An id in Preset form, such as own-123, becomes the stored form own:123; any other id is
    // trimmed. Empty pieces from ",," or a trailing comma are dropped.
    for (const QString& id : option(args, QStringLiteral("ids")).split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids << (id.startsWith(QLatin1String("own-")) ? QStringLiteral("own:") + id.mid(4) : id.trimmed());

    storage::PreferenceStore store;
    std::vector<TestRecord> chosen;
    // Both filters apply together and keep the store's order.
    for (const TestRecord& t : readOwnTests(store)) {
        if (!kind.isEmpty() && !isOfKind(t, kind == QLatin1String("steno") ? OwnTestKind::Steno : OwnTestKind::Typing))
            continue;
        if (!ids.isEmpty() && !ids.contains(t.id))
            continue;
        chosen.push_back(t);
    }
    // Every requested id must survive the filters, or the whole export fails. Because the kind
    // filter runs first, `--kind steno --ids own:5` for a typing test own:5 ends in "no own test
    // with the id own:5".
    for (const QString& id : std::as_const(ids))
        if (std::none_of(chosen.begin(), chosen.end(), [&id](const TestRecord& t) { return t.id == id; }))
            return fail(QStringLiteral("no own test with the id ") + id);
    // An empty store, or filters that match nothing, end here without writing a file.
    if (chosen.empty())
        return fail(QStringLiteral("there are no own tests to export"));

    host::DatabaseService service;
    storage::ResultsDatabase db(service);
    QObject context;
    QList<PackTest> gathered;
    QString error;
    bool finished = false;
    QEventLoop loop;
    gatherTestsForExport(db, chosen, &context, [&](const QList<PackTest>& tests, const QString& e) {
        gathered = tests;
        error = e;
        finished = true;
        loop.quit();
    });
    // The same early-callback check as in runImport: the loop runs only if the gather has not
    // already reported.
    if (!finished)
        loop.exec();
    if (!error.isEmpty())
        return fail(error);
    const std::optional<QByteArray> pack = writeTestPack(gathered, &error);
    if (!pack)
        return fail(error);
    QSaveFile file(path);
    // A short write counts as failure. commit is then not reached, and the target file stays as it
    // was.
    if (!file.open(QIODevice::WriteOnly) || file.write(*pack) != pack->size() || !file.commit())
        return fail(QStringLiteral("cannot write ") + path + QStringLiteral(": ") + file.errorString());
    ordered_json out = ordered_json::object();
    out["file"] = path.toStdString();
    out["tests"] = int(gathered.size());
    int recordings = 0;
    for (const PackTest& p : gathered)
        recordings += p.audio.isEmpty() ? 0 : 1;
    out["recordings"] = recordings;
    out["bytes"] = qint64(pack->size());
    print(out);
    return kExitOk;
}

int runImportPack(const QStringList& words, const QStringList& args)
{
    if (words.size() != 2)
        return usageError(ownTestPackUsage());
    ConflictChoice choice = ConflictChoice::Ask;
    // The conflict option is checked before the file is opened, so a typo fails without reading
    // anything.
    if (!conflictChoice(args, choice))
        return usageError(ownTestPackUsage(), QStringLiteral("--on-conflict is ask, skip, replace or copy"));
    QFile file(words.at(1));
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read ") + words.at(1) + QStringLiteral(": ") + file.errorString());
    // The size is checked from the file's metadata before reading, and the read is capped one byte
    // above the limit.
    if (file.size() > kMaxPackBytes)
        return fail(QStringLiteral("The pack is too large (200 MB at most)."));
    const QByteArray bytes = file.read(kMaxPackBytes + 1);
    QString error;
    // readTestPack checks the whole pack before anything is stored; on failure nothing has touched
    // the database or the store.
    const std::optional<QList<PackTest>> pack = readTestPack(bytes, &error);
    if (!pack)
        return fail(error + QStringLiteral(" Nothing was imported."));
    storage::PreferenceStore store;
    const PackPlan plan = planPackImport(*pack, readOwnTests(store));
    // In ask mode any conflict aborts before runImport runs. The message names each test as
    // "title" (id), for example `2 of the pack's tests are already on this computer…`.
    if (!plan.conflicts.isEmpty() && choice == ConflictChoice::Ask) {
        QStringList names;
        for (const PackTest& p : plan.conflicts)
            names << QStringLiteral("\"") + p.test.title + QStringLiteral("\" (") + p.test.id + QStringLiteral(")");
        return fail(QString::number(plan.conflicts.size())
                    + QStringLiteral(" of the pack's tests are already on this computer with other contents: ")
                    + names.join(QStringLiteral(", "))
                    + QStringLiteral(". Nothing was imported; choose --on-conflict skip, replace or copy."));
    }
    return printOutcome(runImport(plan, choice), plan);
}

int runImportFolder(const QStringList& words, const QStringList& args)
{
    if (words.size() != 2)
        return usageError(ownTestPackUsage());
    FolderImportOptions options;
    // Folder imports default to stenography, 10 minutes, and 80 WPM (steno) or 30 WPM (typing).
    // The speed is passed on as text and is not checked here.
    const QString kind = option(args, QStringLiteral("kind"), QStringLiteral("steno"));
    if (kind != QLatin1String("typing") && kind != QLatin1String("steno"))
        return usageError(ownTestPackUsage(), QStringLiteral("--kind is typing or steno"));
    options.steno = kind == QLatin1String("steno");
    const std::optional<long long> minutes = minutesFromText(option(args, QStringLiteral("minutes"), QStringLiteral("10")));
    // minutesFromText gives nothing for unreadable text; both that and a value outside
    // kMinMinutes..kMaxMinutes get the same message.
    if (!minutes || *minutes < kMinMinutes || *minutes > kMaxMinutes)
        return fail(kTimeOutOfRangeMessage);
    options.minutes = int(*minutes);
    options.speed = option(args, QStringLiteral("speed"), options.steno ? QStringLiteral("80") : QStringLiteral("30"));
    QStringList errors;
    const std::optional<QList<PackTest>> tests =
        readPassageFolder(words.at(1), options, QDateTime::currentMSecsSinceEpoch(), &errors);
    if (!tests)
        return fail(errors.join(QStringLiteral("; ")) + QStringLiteral(" Nothing was imported."));
    storage::PreferenceStore store;
    const PackPlan plan = planPackImport(*tests, readOwnTests(store));
    // A folder import never asks: tests that conflict with stored ones are skipped.
    return printOutcome(runImport(plan, ConflictChoice::Skip), plan);
}

} // namespace

QStringList ownTestPackOptions()
{
    // These are the value-taking options of the pack actions, which runOwnTests adds to its own
    // list when splitting positional words. --kind is already there, and --force takes no value.
    return {QStringLiteral("ids"), QStringLiteral("on-conflict"), QStringLiteral("minutes"), QStringLiteral("speed")};
}

QString ownTestPackUsage()
{
    return QStringLiteral("own-tests export FILE [--kind typing|steno] [--ids ID,…] [--force] | own-tests import FILE "
                          "[--on-conflict ask|skip|replace|copy] | own-tests import-folder DIR [--kind steno|typing] "
                          "[--minutes N] [--speed WPM]");
}

QStringList ownTestPackHelp()
{
    return {QStringLiteral("export FILE              the tests with their recordings in one pack file"),
            QStringLiteral("  --kind typing|steno, --ids ID,…   which tests (all by default); --force replaces FILE"),
            QStringLiteral("import FILE              checks the whole pack, then imports its tests and recordings"),
            QStringLiteral("  --on-conflict ask|skip|replace|copy   tests already stored under the same id (ask: refuse)"),
            QStringLiteral("import-folder DIR        each NAME.txt with the audio file NAME.mp3/.wav/… as a new test"),
            QStringLiteral("  --kind steno|typing, --minutes N, --speed WPM")};
}

bool runOwnTestPackAction(const QString& action, const QStringList& words, const QStringList& args, int& code)
{
    // Returns false for any other action, leaving code untouched, so the caller can try its own
    // actions.
    if (action == QLatin1String("export"))
        code = runExport(words, args);
    else if (action == QLatin1String("import"))
        code = runImportPack(words, args);
    else if (action == QLatin1String("import-folder"))
        code = runImportFolder(words, args);
    else
        return false;
    return true;
}

} // namespace lekhora::cli
