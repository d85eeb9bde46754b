// The student's own tests on the command line, in the data folder's preference store (and, for
// their dictation audio, its results database):
// `own-tests list [--kind typing|steno]`: the stored tests, newest first (all kinds when not given);
// `own-tests add --name NAME --passage FILE|- [--kind typing|steno] [--language English|Hindi]
//     [--minutes N] [--speed WPM] [--encoding krutidev|unicode] [--audio FILE]`: checks the test
//     as the screen does (same messages), stores it in front of the list and prints it;
// `own-tests delete ID`: removes the test and, when it had audio, its recording.
// Own-test Preset ids ("own-…") are also found by `preset` from here on.

#include "command.h"
#include "owntestpacks.h"

#include "host/databaseservice.h"
#include "owntests/owntestform.h"
#include "owntests/owntestsstore.h"
#include "owntests/presetfromtest.h"
#include "shell/audiocontent.h"
#include "storage/preferencestore.h"
#include "storage/resultsdatabase.h"

#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QRandomGenerator>

#include <nlohmann/json.hpp>

#include <memory>

namespace lekhora::cli {
namespace {

using nlohmann::ordered_json;
using namespace lekhora::owntests;

// The own-tests command. runOwnTests splits the positional words, offers the action to the pack
// module first, and otherwise dispatches list, add or delete. Those read the whole test list from
// the preference store, change it and write it back. A test's recording lives in the results
// database under ownTestRecordingKey of the test, the same text printed as its presetId. add saves
// the recording before writing the list, while delete writes the list before deleting the
// recording. runToEnd waits for each database call.
const QString kUsage = QStringLiteral(
    "own-tests list [--kind typing|steno] | own-tests add --name NAME --passage FILE|- [--kind typing|steno] "
    "[--language English|Hindi] [--minutes N] [--speed WPM] [--encoding krutidev|unicode] [--audio FILE] | "
    "own-tests delete ID | ") + ownTestPackUsage();

// These options take a value; positional is given them so that, in `--name Test1`, "Test1" is not
// read as an action word.
const QStringList kValueOptions = {QStringLiteral("kind"),    QStringLiteral("name"),  QStringLiteral("passage"),
                                   QStringLiteral("language"), QStringLiteral("minutes"), QStringLiteral("speed"),
                                   QStringLiteral("encoding"), QStringLiteral("audio")};

// Usage errors exit with 2, like every argument error in this file.
int usage() { return fail(QStringLiteral("usage: lekhora-cli ") + kUsage, 2); }

void print(const ordered_json& out)
{
    printJson(QByteArray::fromStdString(out.dump(2, ' ', false, ordered_json::error_handler_t::replace)));
}

ordered_json withPresetId(const TestRecord& test)
{
    ordered_json out = testRecordToJson(test);
    // The Preset id is the same key the recording is stored under.
    out["presetId"] = ownTestRecordingKey(test).toStdString();
    return out;
}

// Runs one asynchronous store operation to its end.
host::Result<void> runToEnd(const std::function<void(storage::ResultsDatabase::Callback<void>)>& start)
{
    std::optional<host::Result<void>> answer;
    QEventLoop loop;
    start([&](const host::Result<void>& r) {
        answer = r;
        loop.quit();
    });
    // The callback may already have run inside start; entering exec after that would wait for a
    // quit that never comes.
    if (!answer)
        loop.exec();
    return *answer;
}

bool kindFromOption(const QStringList& args, std::optional<OwnTestKind>& kind)
{
    const QString text = option(args, QStringLiteral("kind"));
    // Empty text is accepted only when --kind is absent, which leaves kind unset. A bare --kind
    // with no value is refused.
    if (text.isEmpty())
        return !hasFlag(args, QStringLiteral("kind"));
    if (text == QLatin1String("typing"))
        kind = OwnTestKind::Typing;
    else if (text == QLatin1String("steno"))
        kind = OwnTestKind::Steno;
    else
        return false;
    return true;
}

int runList(const QStringList& args)
{
    std::optional<OwnTestKind> kind;
    if (!kindFromOption(args, kind))
        return fail(QStringLiteral("--kind is typing or steno"), 2);
    storage::PreferenceStore store;
    ordered_json out = ordered_json::array();
    // The store's order is kept, and add inserts at the front, so the newest test comes first.
    for (const TestRecord& t : readOwnTests(store))
        if (!kind || isOfKind(t, *kind))
            out.push_back(withPresetId(t));
    print(out);
    return 0;
}

int runAdd(const QStringList& args)
{
    std::optional<OwnTestKind> kind;
    if (!kindFromOption(args, kind))
        return fail(QStringLiteral("--kind is typing or steno"), 2);
    // Without --kind, add makes a typing test.
    const OwnTestKind chosenKind = kind.value_or(OwnTestKind::Typing);

    OwnTestForm form;
    form.name = option(args, QStringLiteral("name"));
    const QString language = option(args, QStringLiteral("language"), kEnglish);
    // The match ignores case but stores the canonical constant, so "hindi" is kept as kHindi.
    if (language.compare(kEnglish, Qt::CaseInsensitive) == 0)
        form.language = kEnglish;
    else if (language.compare(kHindi, Qt::CaseInsensitive) == 0)
        form.language = kHindi;
    else
        return fail(QStringLiteral("--language is English or Hindi"), 2);
    // Minutes and speed stay text and are judged by validateOwnTest, with the screen's messages.
    // The speed default depends on the kind.
    form.minutes = option(args, QStringLiteral("minutes"), QStringLiteral("10"));
    form.speed = option(args, QStringLiteral("speed"),
                        chosenKind == OwnTestKind::Steno ? QStringLiteral("80") : QStringLiteral("30"));
    const QString encoding = option(args, QStringLiteral("encoding"), kEncodingKrutiDev);
    if (encoding != kEncodingKrutiDev && encoding != kEncodingUnicode)
        return fail(QStringLiteral("--encoding is krutidev or unicode"), 2);
    form.encoding = encoding;

    const QString passageFile = option(args, QStringLiteral("passage"));
    if (passageFile.isEmpty())
        return fail(QStringLiteral("--passage FILE (or - for standard input) is needed"), 2);
    QByteArray passage;
    QString error;
    // The error text from readInput is passed to fail unchanged. The passage bytes are then
    // decoded as UTF-8.
    if (!readInput(passageFile, passage, error))
        return fail(error);
    form.passage = QString::fromUtf8(passage);

    const QString audioFile = option(args, QStringLiteral("audio"));
    QString audioType;
    if (!audioFile.isEmpty()) {
        // --audio is refused for typing tests before the file is opened.
        if (chosenKind != OwnTestKind::Steno)
            return fail(QStringLiteral("--audio is for stenography tests (--kind steno)"), 2);
        QFile file(audioFile);
        if (!file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read ") + audioFile + QStringLiteral(": ") + file.errorString());
        // The size on disk goes into the form for validation; the recording itself is read only
        // after validateOwnTest passes.
        form.audioBytes = file.size();
        // A recording is known by its first bytes, as on the own-tests screen, never by its name.
        audioType = shell::audioTypeOfContent(file.read(shell::kAudioHeaderBytes));
        if (audioType.isEmpty())
            return fail(QStringLiteral("not an audio file: ") + audioFile);
    }

    const QString problem = validateOwnTest(form);
    if (!problem.isEmpty())
        return fail(problem);

    const TestRecord test =
        buildOwnTest(form, chosenKind, newOwnTestId(QDateTime::currentMSecsSinceEpoch(), *QRandomGenerator::global()));
    if (!audioFile.isEmpty()) {
        QFile file(audioFile);
        QByteArray audio;
        if (file.open(QIODevice::ReadOnly))
            audio = file.read(kMaxAudioBytes + 1);
        if (audio.isEmpty() || audio.size() > kMaxAudioBytes)
            return fail(kSaveFailedMessage);
        host::DatabaseService service;
        storage::ResultsDatabase db(service);
        // The recording is stored before the test list is written, under the key the new test's
        // Preset id will use.
        const host::Result<void> saved =
            runToEnd([&](auto done) { db.saveRecording(ownTestRecordingKey(test), audio, audioType, nullptr, done); });
        if (!saved.ok())
            return fail(kSaveFailedMessage);
    }

    storage::PreferenceStore store;
    std::vector<TestRecord> tests = readOwnTests(store);
    // Inserting at the front keeps the list newest first.
    tests.insert(tests.begin(), test);
    if (!writeOwnTests(store, tests))
        return fail(kSaveFailedMessage);
    print(withPresetId(test));
    return 0;
}

int runDelete(const QStringList& words)
{
    if (words.size() != 2)
        return usage();
    // The test id ("own:…") or its Preset id ("own-…").
    QString id = words.at(1);
    // A Preset id such as own-42 is turned into the stored id own:42 before the search.
    if (id.startsWith(QLatin1String("own-")))
        id = QStringLiteral("own:") + id.mid(4);
    storage::PreferenceStore store;
    std::vector<TestRecord> tests = readOwnTests(store);
    const auto it = std::find_if(tests.begin(), tests.end(), [&id](const TestRecord& t) { return t.id == id; });
    if (it == tests.end())
        return fail(QStringLiteral("no own test with the id ") + words.at(1));
    const TestRecord test = *it;
    tests.erase(it);
    // The list is written first; a failure here stops the command before any recording is touched.
    if (!writeOwnTests(store, tests))
        return fail(QStringLiteral("cannot write ") + store.filePath());
    bool recordingDeleted = false;
    // Only tests marked hasAudio have their recording deleted. A failed deletion still exits 0 and
    // shows recordingDeleted false.
    if (test.hasAudio) {
        host::DatabaseService service;
        storage::ResultsDatabase db(service);
        recordingDeleted = runToEnd([&](auto done) { db.deleteRecording(ownTestRecordingKey(test), nullptr, done); }).ok();
    }
    ordered_json out = ordered_json::object();
    out["deleted"] = test.id.toStdString();
    out["recordingDeleted"] = recordingDeleted;
    print(out);
    return 0;
}

int runOwnTests(const QStringList& args)
{
    // Both option lists are excluded, so option values are not taken as action words.
    const QStringList words = positional(args, kValueOptions + ownTestPackOptions());
    if (words.isEmpty())
        return usage();
    const QString& action = words.first();
    // Pack actions are tried first. list and add must be the only word, and delete checks its own
    // word count.
    if (int code = 0; runOwnTestPackAction(action, words, args, code))
        return code;
    if (action == QLatin1String("list") && words.size() == 1)
        return runList(args);
    if (action == QLatin1String("add") && words.size() == 1)
        return runAdd(args);
    if (action == QLatin1String("delete"))
        return runDelete(words);
    return usage();
}

// The help lists this file's actions and then appends the pack actions' lines from
// ownTestPackHelp.
const bool registered = registerCommand({QStringLiteral("own-tests"), kUsage, runOwnTests, false,
     {QStringLiteral("Lists, adds, deletes, exports and imports the student's own tests in the data folder."),
      QStringList{QStringLiteral("list [--kind typing|steno]   the stored tests, newest first (every kind by default)"),
      QStringLiteral("add --name NAME --passage FILE|-   checks a new test as the own-tests screen does and stores it"),
      QStringLiteral("  --kind typing|steno      the kind of test (typing by default)"),
      QStringLiteral("  --language English|Hindi, --minutes N, --speed WPM, --encoding krutidev|unicode"),
      QStringLiteral("  --audio FILE             a dictation recording (stenography tests only)"),
      QStringLiteral("delete ID                remove the test and its recording")} + ownTestPackHelp(),
      QStringLiteral("JSON: the tests (list), the stored test (add), {\"deleted\": ID} (delete), the pack's file, "
                     "tests and recordings (export), or the tests imported, replaced and skipped (import).")}});

} // namespace
} // namespace lekhora::cli
