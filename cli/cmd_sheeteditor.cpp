// Spreadsheet editor commands:
//   sheet-run DOC.json --script SCRIPT.json   drives the grid editor with an edit script
//   sheet-layout DOC.json                     column widths, row heights, last shown row, status texts
//   submit-sheet SLUG DOC.json [--seconds N] [--save]   marks a submitted sheet as the test does and
//                                             (with --save) stores the attempt record

#include "command.h"

#include "efficiency/papers/papercatalogue.h"
#include "efficiency/sheet/editscript.h"
#include "efficiency/sheet/gridgeometry.h"
#include "efficiency/sheet/sheetdraft.h"
#include "efficiency/sheet/sheeteditor.h"
#include "efficiency/sheet/sheetjson.h"
#include "efficiency/sheet/sheetsubmission.h"
#include "host/databaseservice.h"
#include "storage/attemptjson.h"
#include "storage/resultsdatabase.h"

#include <QEventLoop>

namespace lekhora::cli {
namespace {

using nlohmann::ordered_json;

// Reads the input and parses it with parseJson. On failure it sets error and returns false, and
// out is left unchanged.
bool readJsonFile(const QString& path, ordered_json& out, QString& error)
{
    QByteArray bytes;
    if (!readInput(path, bytes, error))
        return false;
    auto parsed = sheet::parseJson(bytes);
    if (!parsed) {
        error = QStringLiteral("not valid JSON: ") + path;
        return false;
    }
    out = std::move(*parsed);
    return true;
}

// A sheet document, or a paper snapshot taken as a test's starting document.
std::optional<sheet::SheetDocument> readDocument(const QString& path, QString& error)
{
    // openSheetDocument is tried first. Only when it refuses does a numeric schemaVersion with a
    // "cells" key get treated as a snapshot and turned into a test's starting document by
    // startingDocument. Anything else reports "not a sheet document".
    ordered_json j;
    if (!readJsonFile(path, j, error))
        return std::nullopt;
    if (auto doc = sheet::openSheetDocument(j))
        return doc;
    if (j.is_object() && j.contains("schemaVersion") && j["schemaVersion"].is_number() && j.contains("cells"))
        return sheet::startingDocument(j);
    error = QStringLiteral("not a sheet document: ") + path;
    return std::nullopt;
}

int runSheetRun(const QStringList& args)
{
    const QStringList files = positional(args, {QStringLiteral("script")});
    const QString scriptPath = option(args, QStringLiteral("script"));
    // Both the document and --script are required. A missing script value is a usage error, with
    // exit code 2.
    if (files.size() != 1 || scriptPath.isEmpty())
        return fail(QStringLiteral("usage: sheet-run DOC.json --script SCRIPT.json"), 2);
    QString error;
    std::optional<sheet::SheetDocument> doc = readDocument(files.first(), error);
    if (!doc)
        return fail(QStringLiteral("sheet-run: ") + error);
    ordered_json script;
    if (!readJsonFile(scriptPath, script, error))
        return fail(QStringLiteral("sheet-run: ") + error);
    // The script runs against the document, with the document's own row and column counts as the
    // base grid size. A script error stops the command before anything is printed.
    const sheet::EditScriptResult r = sheet::runEditScript(*doc, doc->rows, doc->cols, script);
    if (r.error)
        return fail(QStringLiteral("sheet-run: ") + *r.error);
    printJson(QByteArray::fromStdString(sheet::dumpPretty(r.output)));
    return 0;
}

int runSheetLayout(const QStringList& args)
{
    const QStringList files = positional(args, {});
    if (files.size() != 1)
        return fail(QStringLiteral("usage: sheet-layout DOC.json"), 2);
    QString error;
    std::optional<sheet::SheetDocument> doc = readDocument(files.first(), error);
    if (!doc)
        return fail(QStringLiteral("sheet-layout: ") + error);
    sheet::SheetEditor::Options options;
    // The editor starts from the document, with its rows and columns as the base size, so the
    // geometry is that of the freshly opened sheet. No edits are made.
    options.initial = *doc;
    options.baseRows = doc->rows;
    options.baseCols = doc->cols;
    sheet::SheetEditor editor(options, {});
    const int lastRow = editor.lastShownRow();
    sheet::GridGeometry geometry;
    // Geometry is rebuilt only up to the editor's last shown row, and the row loop below stops at
    // that same row.
    geometry.rebuild(editor.cells(), editor.settings(), lastRow, 100);
    ordered_json widths = ordered_json::object();
    // Every column from the first to kMaxCols - 1 is listed under its letters, even columns at
    // their default width.
    for (int c = 0; c < sheet::kMaxCols; ++c)
        widths[sheet::columnLetters(c).toStdString()] = geometry.baseColWidth(c);
    ordered_json heights = ordered_json::object();
    ordered_json automatic = ordered_json::array();
    for (int r = 1; r <= lastRow; ++r) {
        // Only rows whose height differs from kDefaultRowHeight are listed. An automatic row
        // counts only when its height grew above the default, so rows with automatic sizing left
        // at the default height are not reported.
        if (geometry.baseRowHeight(r) != sheet::kDefaultRowHeight)
            heights[std::to_string(r)] = geometry.baseRowHeight(r);
        if (geometry.automaticHeight(r) && geometry.baseRowHeight(r) > sheet::kDefaultRowHeight)
            automatic.push_back(r);
    }
    ordered_json out = ordered_json::object();
    out["columnWidths"] = widths;
    out["rowHeights"] = heights;
    out["defaultRowHeight"] = sheet::kDefaultRowHeight;
    out["automaticRows"] = automatic;
    out["lastShownRow"] = lastRow;
    out["totalWidth"] = geometry.totalWidth();
    out["totalHeight"] = geometry.totalHeight();
    out["mode"] = editor.modeText().toStdString();
    out["zoom"] = editor.zoom();
    out["protected"] = editor.isProtected();
    printJson(QByteArray::fromStdString(sheet::dumpPretty(out)));
    return 0;
}

int runSubmitSheet(const QStringList& args)
{
    const QStringList files = positional(args, {QStringLiteral("seconds")});
    if (files.size() != 2)
        return fail(QStringLiteral("usage: submit-sheet SLUG DOC.json [--seconds N] [--save]"), 2);
    const efficiency::Paper* paper = efficiency::findPaper(efficiency::PaperKind::Excel, files[0]);
    if (!paper)
        return fail(QStringLiteral("submit-sheet: no spreadsheet paper with that slug"));
    // Without --seconds, the time used is the paper's first duration option, or 600 when the paper
    // lists none. A value that is not a whole number, or is outside 0 to 86400, is a usage error
    // with exit code 2.
    int seconds = paper->version.durationOptions.empty() ? 600 : paper->version.durationOptions.front();
    if (const QString s = option(args, QStringLiteral("seconds")); !s.isEmpty()) {
        bool ok = false;
        seconds = s.toInt(&ok);
        if (!ok || seconds < 0 || seconds > 86400)
            return fail(QStringLiteral("--seconds needs a whole number from 0 to 86400"), 2);
    }
    ordered_json document;
    QString error;
    if (!readJsonFile(files[1], document, error))
        return fail(QStringLiteral("submit-sheet: ") + error);
    const sheet::SheetSubmission s = sheet::submitSheet(*paper, document, seconds);
    ordered_json out = ordered_json::object();
    out["accepted"] = s.accepted;
    // A rejected sheet prints only accepted and message and exits with 1. No marks are printed, no
    // attempt is built and nothing is saved, even with --save.
    if (!s.accepted) {
        out["message"] = s.message.toStdString();
        printJson(QByteArray::fromStdString(sheet::dumpPretty(out)));
        return 1;
    }
    ordered_json questions = ordered_json::array();
    for (const sheet::QuestionMark& q : s.questions)
        questions.push_back({{"number", q.questionNumber}, {"marks", sheet::jsonNumber(q.earned)},
                             {"max", sheet::jsonNumber(q.marks)}});
    out["questions"] = questions;
    out["total"] = sheet::jsonNumber(s.total);
    out["maximumMarks"] = sheet::jsonNumber(s.maximumMarks);
    out["passingMarks"] = s.passingMarks ? sheet::jsonNumber(*s.passingMarks) : ordered_json(nullptr);
    out["passed"] = s.passed;
    // The attempt is built whether or not --save is given, because it is always printed.
    storage::Attempt attempt = sheet::sheetAttempt(s);
    if (hasFlag(args, QStringLiteral("save"))) {
        QString error;
        // If saving fails, the command fails with nothing on standard output. "saved" appears only
        // after a successful save and is otherwise absent, never false.
        if (!saveAttempt(attempt, error))
            return fail(QStringLiteral("submit-sheet: ") + error);
        out["saved"] = true;
    }
    out["attempt"] = storage::attemptToJson(attempt);
    printJson(QByteArray::fromStdString(sheet::dumpPretty(out)));
    return 0;
}

// Each registration runs during static initialisation. The bools exist only to hold
// registerCommand's result.
const bool registeredRun = registerCommand(
    {QStringLiteral("sheet-run"), QStringLiteral("sheet-run DOC.json --script SCRIPT.json"), runSheetRun, false,
     {QStringLiteral("Runs an edit script through the spreadsheet editor, as a candidate's keys and commands would."),
      {QStringLiteral("DOC.json                 a sheet document or a paper's starting sheet"),
       QStringLiteral("--script SCRIPT.json     the steps: select, type, key, command, paste, undo, redo, wait")},
      QStringLiteral("JSON: the document after the script, the selection, the status texts, messages, alerts, saves and submissions.")}});
const bool registeredLayout =
    registerCommand({QStringLiteral("sheet-layout"), QStringLiteral("sheet-layout DOC.json"), runSheetLayout, false,
     {QStringLiteral("Prints the grid's geometry as the editor draws it."),
      {QStringLiteral("DOC.json                 a sheet document")},
      QStringLiteral("JSON: column widths and row heights in pixels, automatic rows, the last shown row, total size, mode, zoom and protection.")}});
const bool registeredSubmit = registerCommand({QStringLiteral("submit-sheet"),
                                               QStringLiteral("submit-sheet SLUG DOC.json [--seconds N] [--save]"),
                                               runSubmitSheet, false,
     {QStringLiteral("Submits a sheet document for a spreadsheet paper: checks it, marks it and gives the attempt."),
      {QStringLiteral("SLUG                     the paper's slug (see `papers`)"),
       QStringLiteral("DOC.json                 the candidate's sheet document"),
       QStringLiteral("--seconds N              time used, 0 to 86400"),
       QStringLiteral("--save                   also save the attempt in the results database")},
      QStringLiteral("JSON: accepted (or the message naming the problem), marks per question, total, maximum and pass marks, passed, the attempt and whether it was saved.")}});

} // namespace
} // namespace lekhora::cli
