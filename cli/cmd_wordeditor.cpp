// The word-processor editor model from the command line:
//   doc-roundtrip DOC.json                       open in the editor and print the snapshot it writes
//   doc-edit DOC.json --script SCRIPT.json       run an edit script; print the snapshot and messages
//   submit-word SLUG DOC.json [--duration N] [--save]
//                                                validate, mark, total and the attempt record

#include "command.h"

#include "efficiency/papers/papercatalogue.h"
#include "efficiency/word/editorcontent.h"
#include "efficiency/word/editscript.h"
#include "efficiency/word/wordtestflow.h"
#include "host/databaseservice.h"
#include "storage/resultsdatabase.h"

#include <QEventLoop>

#include <optional>

namespace lekhora::cli {
namespace {

using efficiency::Json;

// Reads one input and parses it as JSON. On failure out is unchanged, and error holds readInput's
// message or a parse message naming the input ("-" for an empty path).
bool readJson(const QString& path, Json& out, QString& error)
{
    QByteArray bytes;
    if (!readInput(path, bytes, error))
        return false;
    auto parsed = efficiency::parseJson(bytes);
    if (!parsed) {
        error = (path.isEmpty() ? QStringLiteral("-") : path) + QStringLiteral(": not valid JSON");
        return false;
    }
    out = std::move(*parsed);
    return true;
}

int runRoundtrip(const QStringList& args)
{
    // "saved-at" takes a value, so its ISO time is not counted as a second document path.
    const QStringList files = positional(args, {QStringLiteral("saved-at")});
    if (files.size() != 1)
        return fail(QStringLiteral("usage: doc-roundtrip DOC.json [--saved-at ISO]"), 2);
    Json document;
    QString error;
    if (!readJson(files.first(), document, error))
        return fail(error);
    const word::LoadResult loaded = word::loadDocument(document);
    if (!loaded.content)
        return fail(files.first() + QStringLiteral(": ") + loaded.error);
    // The fixed default makes the snapshot's savedAt independent of when the command runs. A
    // --saved-at value replaces it as given, with no format check here.
    const QString savedAt = option(args, QStringLiteral("saved-at"), QStringLiteral("1970-01-01T00:00:00.000Z"));
    printJson(efficiency::toJsonText(word::writeSnapshot(*loaded.content, savedAt), 2));
    return 0;
}

int runDocEdit(const QStringList& args)
{
    const QStringList files = positional(args, {QStringLiteral("script")});
    const QString scriptPath = option(args, QStringLiteral("script"));
    // The document and --script are both required; if either is missing, the command exits with a
    // usage error and code 2.
    if (files.size() != 1 || scriptPath.isEmpty())
        return fail(QStringLiteral("usage: doc-edit DOC.json --script SCRIPT.json"), 2);
    Json document;
    Json script;
    QString error;
    // The script is read only when the document was read, so error always describes the first
    // input that failed.
    if (!readJson(files.first(), document, error) || !readJson(scriptPath, script, error))
        return fail(error);
    const word::ScriptResult result = word::runEditScript(document, script);
    if (!result.ok)
        return fail(QStringLiteral("doc-edit: ") + result.error);
    // The output holds the script's final snapshot, the editor messages as an array of strings in
    // the order the result lists them, and the undo state count.
    Json out = Json::object();
    out["snapshot"] = result.snapshot;
    Json messages = Json::array();
    for (const QString& m : result.messages)
        messages.push_back(m.toStdString());
    out["messages"] = messages;
    out["undoStates"] = result.undoStates;
    printJson(efficiency::toJsonText(out, 2));
    return 0;
}

int runSubmitWord(const QStringList& args)
{
    const QStringList rest = positional(args, {QStringLiteral("duration")});
    if (rest.size() != 2)
        return fail(QStringLiteral("usage: submit-word SLUG DOC.json [--duration SECONDS] [--save]"), 2);
    // Only built-in papers can be submitted here. An unknown slug exits 1 with word::kTestNotFound
    // as the message.
    const efficiency::Paper* paper = efficiency::findPaper(efficiency::PaperKind::Word, rest[0]);
    if (!paper)
        return fail(QStringLiteral("submit-word: ") + QString::fromUtf8(word::kTestNotFound), 1);
    bool okDuration = true;
    // The default is the paper's first duration option, or 600 when it lists none. It is turned
    // into text so that it and a user value pass the same toInt check. For example, --duration 900
    // gives 900. --duration 15m fails toInt, and 86401 exceeds 24 * 3600 = 86400; both exit 2,
    // while 0 is accepted.
    const int duration = option(args, QStringLiteral("duration"), QString::number(paper->version.durationOptions.empty()
                                                                                      ? 600
                                                                                      : paper->version.durationOptions.front()))
                             .toInt(&okDuration);
    if (!okDuration || duration < 0 || duration > 24 * 3600)
        return fail(QStringLiteral("--duration must be a number of seconds"), 2);
    Json document;
    QString error;
    if (!readJson(rest[1], document, error))
        return fail(error);
    // submitWordDocument validates and marks the document; accepted tells whether it was taken.
    const word::WordSubmission submission = word::submitWordDocument(*paper, document, duration);
    Json out = word::submissionToJson(submission);
    // An attempt is saved only when --save is given and the submission was accepted; otherwise out
    // reports saved as false.
    const bool save = hasFlag(args, QStringLiteral("save")) && submission.accepted;
    // A failed save ends the command before any JSON is printed.
    if (save && !saveAttempt(submission.attempt, error))
        return fail(QStringLiteral("cannot save the attempt: ") + error);
    out["saved"] = save;
    printJson(efficiency::toJsonText(out, 2));
    // A refused submission still prints its JSON but exits 1.
    return submission.accepted ? 0 : 1;
}

const bool registeredRoundtrip = registerCommand(
    {QStringLiteral("doc-roundtrip"), QStringLiteral("doc-roundtrip DOC.json [--saved-at ISO]"), runRoundtrip, false,
     {QStringLiteral("Loads a word document into the editor and writes it out again as a snapshot."),
      {QStringLiteral("DOC.json                 a structured document or working matter"),
       QStringLiteral("--saved-at ISO           the snapshot's savedAt time (1970-01-01T00:00:00.000Z by default)")},
      QStringLiteral("JSON: the snapshot the editor writes.")}});
const bool registeredEdit = registerCommand(
    {QStringLiteral("doc-edit"), QStringLiteral("doc-edit DOC.json --script SCRIPT.json"), runDocEdit, false,
     {QStringLiteral("Runs an edit script through the word-processor editor: select, type, commands, undo, redo and paste."),
      {QStringLiteral("DOC.json                 a structured document or working matter"),
       QStringLiteral("--script SCRIPT.json     the steps to run")},
      QStringLiteral("JSON: the snapshot after the script, the editor's messages and the number of undo states.")}});
const bool registeredSubmit = registerCommand({QStringLiteral("submit-word"),
                                               QStringLiteral("submit-word SLUG DOC.json [--duration SECONDS] [--save]"),
                                               runSubmitWord, false,
     {QStringLiteral("Submits a word document for a word-processor paper: validates it, marks it and gives the attempt."),
      {QStringLiteral("SLUG                     the paper's slug (see `papers`)"),
       QStringLiteral("DOC.json                 the candidate's document"),
       QStringLiteral("--duration SECONDS       the test's length (the paper's first duration by default)"),
       QStringLiteral("--save                   also save the attempt in the results database")},
      QStringLiteral("JSON: accepted or the validation message, marks per question, total and the attempt fields, and whether it was saved.")}});

} // namespace
} // namespace lekhora::cli
