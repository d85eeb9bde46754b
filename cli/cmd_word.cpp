// Word-processor documents from the command line:
//   validate-doc FILE                         validation result of a structured document
//   wm-to-doc SLUG|--paper FILE [--defaults]  a paper's working matter as a schema "2" document
//   mark-word SLUG|--paper FILE DOCUMENT      marks of a document against a word-processor paper

#include "command.h"

#include "efficiency/papers/papercatalogue.h"
#include "efficiency/word/documentvalidation.h"
#include "efficiency/word/wordmarking.h"
#include "efficiency/word/workingmatter.h"

namespace lekhora::cli {
namespace {

using efficiency::Json;

// Message for text that cannot be parsed as JSON. validate-doc and mark-word put it in a failed
// ValidationResult, so such text is reported like a document that fails the submission checks.
const QString kInvalidSnapshot = QStringLiteral("Invalid structured document snapshot.");

// Reads one input and parses it as JSON. On success the parsed value is moved into out. On failure
// out is left as it was, and error holds readInput's message or a parse message naming the input,
// with "-" for an empty path.
bool readJsonFile(const QString& path, Json& out, QString& error)
{
    QByteArray bytes;
    if (!readInput(path, bytes, error))
        return false;
    auto parsed = efficiency::parseJson(bytes);
    if (!parsed) {
        error = (path.isEmpty() ? QStringLiteral("-") : path) + QStringLiteral(": not valid JSON (or nested too deeply)");
        return false;
    }
    out = std::move(*parsed);
    return true;
}

// The paper named by a slug among the positional arguments, or by --paper FILE. Returns kExitOk, or
// the exit code of the failure with its message in `error`: a missing paper is a usage error, an
// unreadable file or an unknown slug is refused input.
int paperFromArgs(const QString& command, const QStringList& args, QStringList& rest, efficiency::Paper& paper,
                  QString& error)
{
    // "paper" is passed as an option that takes a value, so the FILE after --paper is not left in
    // rest, where it could be mistaken for a slug or a document.
    rest = positional(args, {QStringLiteral("paper")});
    const QString file = option(args, QStringLiteral("paper"));
    // A paper file takes precedence over a slug, and rest is returned whole. In "mark-word --paper
    // p.json letter doc.json" the word letter stays in rest, and mark-word refuses the two
    // positionals with its usage message.
    if (!file.isEmpty()) {
        Json json;
        if (!readJsonFile(file, json, error))
            return kExitRefused;
        // The file must hold a word-processor paper; readPaper's error is prefixed with the file
        // name and the command exits as refused input.
        efficiency::PaperReadResult read = efficiency::readPaper(json, efficiency::PaperKind::Word);
        if (!read.paper) {
            error = file + QStringLiteral(": ") + read.error;
            return kExitRefused;
        }
        paper = std::move(*read.paper);
        return kExitOk;
    }
    if (rest.isEmpty()) {
        error = command + QStringLiteral(": give a paper slug or --paper FILE");
        return kExitUsage;
    }
    // takeFirst removes the slug, so for "mark-word letter doc.json" the caller gets rest =
    // [doc.json] and sees only the arguments after the paper.
    const QString slug = rest.takeFirst();
    const efficiency::Paper* found = efficiency::findPaper(efficiency::PaperKind::Word, slug);
    if (!found) {
        error = command + QStringLiteral(": no word-processor paper with the slug \"") + slug
                + QStringLiteral("\" (see papers --kind word)");
        return kExitRefused;
    }
    paper = *found;
    return kExitOk;
}

int runValidateDoc(const QStringList& args)
{
    const QStringList files = positional(args, {});
    if (files.size() != 1)
        return fail(QStringLiteral("usage: validate-doc FILE"), 2);
    Json document;
    QString error;
    QByteArray bytes;
    if (!readInput(files.first(), bytes, error))
        return fail(error);
    // Text that cannot be read as JSON (or nests deeper than any document) is an invalid snapshot.
    const std::optional<Json> parsed = efficiency::parseJson(bytes);
    // Validation runs only on parsed JSON. For unparseable bytes the fixed invalid-snapshot result
    // is used instead, so both cases print the same two-key JSON and exit 1.
    const word::ValidationResult result =
        parsed ? word::validateStructuredDocument(*parsed) : word::ValidationResult{false, kInvalidSnapshot};
    // Both keys are always written: message is null for a valid document and holds the validation
    // message otherwise.
    Json out = Json::object();
    out["valid"] = result.ok;
    out["message"] = result.ok ? Json(nullptr) : Json(result.message.toStdString());
    printJson(efficiency::toJsonText(out, 2));
    return result.ok ? 0 : 1;
}

int runWmToDoc(const QStringList& args)
{
    QStringList rest;
    efficiency::Paper paper;
    QString error;
    // The exit code from paperFromArgs is kept, so a missing paper exits as a usage error and an
    // unknown slug or bad paper file exits as refused input.
    if (const int code = paperFromArgs(QStringLiteral("wm-to-doc"), args, rest, paper, error); code != kExitOk)
        return fail(error, code);
    // With --defaults the working matter goes through the variant that fills every default
    // formatting value; that call returns the document itself, with no error to check.
    if (hasFlag(args, QStringLiteral("defaults"))) {
        printJson(efficiency::toJsonText(word::workingMatterToDocumentWithDefaults(paper.version.workingMatterSnapshot), 2));
        return 0;
    }
    const word::ConversionResult converted = word::workingMatterToDocument(paper.version.workingMatterSnapshot);
    if (!converted.document)
        return fail(converted.error);
    printJson(efficiency::toJsonText(*converted.document, 2));
    return 0;
}

int runMarkWord(const QStringList& args)
{
    QStringList rest;
    efficiency::Paper paper;
    QString error;
    if (const int code = paperFromArgs(QStringLiteral("mark-word"), args, rest, paper, error); code != kExitOk)
        return fail(error, code);
    // After paperFromArgs removes a slug, exactly one positional must remain: the path of the
    // document to mark.
    if (rest.size() != 1)
        return fail(QStringLiteral("usage: mark-word SLUG|--paper FILE DOCUMENT.json"), 2);
    QByteArray bytes;
    if (!readInput(rest.first(), bytes, error))
        return fail(error);
    // As at submission: a document is validated first, and an invalid one is not marked.
    const std::optional<Json> document = efficiency::parseJson(bytes);
    const word::ValidationResult validation =
        document ? word::validateStructuredDocument(*document) : word::ValidationResult{false, kInvalidSnapshot};
    Json out = Json::object();
    out["slug"] = paper.slug.toStdString();
    out["valid"] = validation.ok;
    out["validationMessage"] = validation.ok ? Json(nullptr) : Json(validation.message.toStdString());
    // An invalid document prints only slug, valid and validationMessage and exits 1 before
    // marking. Because the result built for unparseable text is not ok, document always holds a
    // value past this point.
    if (!validation.ok) {
        printJson(efficiency::toJsonText(out, 2));
        return 1;
    }
    const word::PaperResult result = word::markPaper(paper, *document);
    const Json marks = word::paperResultToJson(result);
    // Each top-level entry of the marks JSON is copied into out after the validity fields, so a
    // marks key with the same name as one of them replaces it.
    for (auto it = marks.begin(); it != marks.end(); ++it)
        out[it.key()] = it.value();
    printJson(efficiency::toJsonText(out, 2));
    return 0;
}

// The constant exists so that its initialisation calls registerCommand with the command's name,
// usage, handler and help; its value is not read in this file.
const bool registeredValidate = registerCommand(
    {QStringLiteral("validate-doc"), QStringLiteral("validate-doc FILE"), runValidateDoc, false,
     {QStringLiteral("Runs a word-processor document through the checks made at submission."),
      {QStringLiteral("FILE                     the structured document; - for standard input")},
      QStringLiteral("JSON: {\"valid\", \"message\"}; exit code 1 when the document is invalid (text that is not JSON, or nests too deeply, is an invalid snapshot).")}});
const bool registeredWm = registerCommand(
    {QStringLiteral("wm-to-doc"), QStringLiteral("wm-to-doc SLUG|--paper FILE [--defaults]"), runWmToDoc, false,
     {QStringLiteral("Turns a word-processor paper's working matter into the document the editor starts from."),
      {QStringLiteral("SLUG                     a built-in word-processor paper (see papers --kind word)"),
      QStringLiteral("--paper FILE             or a paper file"),
      QStringLiteral("--defaults               fill in every default formatting value")},
      QStringLiteral("JSON: the schema \"2\" structured document.")}});
const bool registeredMark = registerCommand(
    {QStringLiteral("mark-word"), QStringLiteral("mark-word SLUG|--paper FILE DOCUMENT.json"), runMarkWord, false,
     {QStringLiteral("Validates a word-processor document and, when it is valid, marks it against a paper."),
      {QStringLiteral("SLUG                     a built-in word-processor paper (see papers --kind word)"),
      QStringLiteral("--paper FILE             or a paper file"),
      QStringLiteral("DOCUMENT.json            the structured document to mark")},
      QStringLiteral("JSON: validity and, for a valid document, each question's marks and the total; an invalid document is not marked (exit code 1).")}});

} // namespace
} // namespace lekhora::cli
