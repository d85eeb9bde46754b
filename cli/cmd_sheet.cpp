// Spreadsheet commands:
//   sheet-eval SNAPSHOT.json [--now YYYY-MM-DDTHH:MM:SS]   recalculates and prints every cell
//   sheet-validate FILE                                     the submission checks
//   mark-sheet SLUG|--paper FILE DOCUMENT.json              marks a sheet document against a paper

#include "command.h"

#include "efficiency/papers/jsontext.h"
#include "efficiency/papers/papercatalogue.h"
#include "efficiency/sheet/numberdisplay.h"
#include "efficiency/sheet/recalculator.h"
#include "efficiency/sheet/sheetdocument.h"
#include "efficiency/sheet/sheetjson.h"
#include "efficiency/sheet/sheetsubmission.h"
#include "efficiency/sheet/sheetvalidation.h"
#include "storage/jsonreader.h"

#include <QDateTime>

#include <algorithm>

namespace lekhora::cli {
namespace {

using nlohmann::ordered_json;

// Reads the whole input named by path, which the help text gives as a file or - for standard
// input, and parses it with sheet::parseJson. On any failure it sets error and returns false,
// leaving out untouched. One message covers both malformed text and input that parseJson refuses.
bool readJson(const QString& path, ordered_json& out, QString& error)
{
    QByteArray bytes;
    if (!readInput(path, bytes, error))
        return false;
    auto parsed = sheet::parseJson(bytes);
    if (!parsed) {
        error = QStringLiteral("not valid JSON (or nested too deeply): ") + path;
        return false;
    }
    out = std::move(*parsed);
    return true;
}

// A sheet document (schema 2 or 3) or a paper snapshot (schema 1).
std::optional<sheet::SheetDocument> readSheet(sheet::SheetRecord r)
{
    // Chooses the opener from the type of schemaVersion. A string goes to openSheetDocument. A
    // number, together with a "cells" key, goes to documentFromSnapshot. Non-objects and a numeric
    // version without cells give nullopt. contains is checked before each operator[] because
    // nlohmann's const operator[] needs the key to exist. The record is moved into whichever
    // opener is chosen, so callers hand it over with std::move.
    const ordered_json& j = r.record;
    if (j.is_object() && j.contains("schemaVersion") && j["schemaVersion"].is_string())
        return sheet::openSheetDocument(std::move(r));
    if (j.is_object() && j.contains("schemaVersion") && j["schemaVersion"].is_number() && j.contains("cells"))
        return sheet::documentFromSnapshot(std::move(r));
    return std::nullopt;
}

// Usage errors return exit code 2, while read, parse and shape failures use fail's default code.
// When --now is absent, now stays nullopt and currentSerial decides the time used by NOW() and
// TODAY().
int runSheetEval(const QStringList& args)
{
    const QStringList files = positional(args, {QStringLiteral("now")});
    if (files.size() != 1)
        return fail(QStringLiteral("usage: sheet-eval SNAPSHOT.json [--now YYYY-MM-DDTHH:MM:SS]"), 2);
    std::optional<QDateTime> now;
    const QString nowText = option(args, QStringLiteral("now"));
    if (!nowText.isEmpty()) {
        // QDateTime::fromString gives an invalid value, rather than an error, when the text does
        // not match the format exactly. The isValid check is therefore the only guard against a
        // malformed --now.
        now = QDateTime::fromString(nowText, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        if (!now->isValid())
            return fail(QStringLiteral("sheet-eval: --now must be YYYY-MM-DDTHH:MM:SS"), 2);
    }
    // The workbook is read with its cell map going straight into the cell store.
    QByteArray bytes;
    QString error;
    if (!readInput(files.first(), bytes, error))
        return fail(error);
    // The bytes are parsed straight into a SheetRecord and then cleared. This stops the raw text
    // from staying in memory beside the parsed record during recalculation.
    std::optional<sheet::SheetRecord> input = sheet::readSheetRecord(std::string_view(bytes.constData(), size_t(bytes.size())));
    bytes.clear();
    if (!input)
        return fail(QStringLiteral("not valid JSON (or nested too deeply): ") + files.first());
    std::optional<sheet::SheetDocument> doc = readSheet(std::move(*input));
    if (!doc)
        return fail(QStringLiteral("sheet-eval: not a sheet document"));
    // Every cell is recalculated before anything is printed, so each value and display reflects
    // the sheet's defined names and the chosen time.
    sheet::Recalculator calc;
    calc.recalculateAll(doc->cells, sheet::definedNamesFrom(doc->sheet), sheet::currentSerial(now));
    std::vector<sheet::CellAddress> addresses = doc->cells.addresses();
    // The store gives addresses in no promised order, so they are sorted row-major: row first,
    // then column within a row. For example, B1 comes before A2, and A2 before B2.
    std::sort(addresses.begin(), addresses.end(), [](const auto& a, const auto& b) {
        return a.row != b.row ? a.row < b.row : a.col < b.col;
    });
    // The output is written straight as text, in the layout of the pretty JSON printer.
    auto scalar = [](const ordered_json& v) { return v.dump(-1, ' ', false, ordered_json::error_handler_t::replace); };
    std::string text = "{\n  \"cells\": {";
    // The reserve of about 80 bytes per cell plus 32 for the wrapper is only a capacity hint.
    // Longer output still grows the string normally.
    text.reserve(addresses.size() * 80 + 32);
    bool first = true;
    for (const sheet::CellAddress& a : addresses) {
        const sheet::CellRecord* r = doc->cells.find(a);
        // Cells that have neither a value nor a formula are skipped. A formula cell whose value is
        // null is still printed, with "value": null.
        if (r->value.isNull() && !r->formula)
            continue;
        // Numbers go through jsonNumber and text becomes a JSON string. Every other kind of value
        // is written as null, and the display text is then the only place its look appears.
        const ordered_json value = r->value.isNumber() ? sheet::jsonNumber(r->value.number())
                                   : r->value.isText() ? ordered_json(r->value.text().toStdString())
                                                       : ordered_json(nullptr);
        // first decides the separator before each entry and also how the object is closed after
        // the loop.
        text += first ? "\n    " : ",\n    ";
        first = false;
        text += scalar(sheet::addressText(a).toStdString());
        text += ": {\n      \"value\": ";
        text += scalar(value);
        text += ",\n      \"display\": ";
        text += scalar(sheet::displayText(*r).toStdString());
        if (r->formula) {
            text += ",\n      \"formula\": ";
            text += scalar(r->formula->toStdString());
        }
        text += "\n    }";
    }
    // With no printed cells the output is "cells": {}, which matches how the pretty printer writes
    // an empty object.
    text += first ? "}\n}" : "\n  }\n}";
    printJson(QByteArray::fromStdString(text));
    return 0;
}

// The input is parsed as plain JSON and handed to sheetDocumentProblem. Any problem it returns
// becomes the error text and the exit status. Only a clean pass prints {"valid": true}.
int runSheetValidate(const QStringList& args)
{
    const QStringList files = positional(args, {});
    if (files.size() != 1)
        return fail(QStringLiteral("usage: sheet-validate FILE"), 2);
    ordered_json input;
    QString error;
    if (!readJson(files.first(), input, error))
        return fail(error);
    if (auto problem = sheet::sheetDocumentProblem(input))
        return fail(*problem);
    ordered_json out = ordered_json::object();
    out["valid"] = true;
    printJson(QByteArray::fromStdString(sheet::dumpPretty(out)));
    return 0;
}

ordered_json submissionToJson(const QString& slug, const sheet::SheetSubmission& s)
{
    ordered_json out = ordered_json::object();
    out["slug"] = slug.toStdString();
    out["valid"] = s.accepted;
    // validationMessage is always present: it is null for an accepted sheet and holds the
    // rejection text otherwise.
    out["validationMessage"] = s.accepted ? ordered_json(nullptr) : ordered_json(s.message.toStdString());
    ordered_json questions = ordered_json::array();
    for (const sheet::QuestionMark& q : s.questions) {
        ordered_json jq = ordered_json::object();
        jq["number"] = q.questionNumber;
        jq["marks"] = sheet::jsonNumber(q.earned);
        jq["max"] = sheet::jsonNumber(q.marks);
        if (q.byParts) {
            // A part's maximum is the question's marks times its weight over the summed weight of
            // counted parts, rounded by roundMarks. For example, 4 marks with counted weights 1
            // and 1 and an uncounted weight of 2 gives counted 2 and a maximum of 2 for each
            // counted part. The uncounted part gets 0. When counted is 0, every maximum is 0, so
            // there is no division by zero. A part that did not pass is awarded 0.
            double counted = 0;
            for (const sheet::PartMark& p : q.parts)
                counted += p.counted ? p.weight : 0;
            ordered_json parts = ordered_json::array();
            for (const sheet::PartMark& p : q.parts) {
                const double maximum = p.counted && counted > 0 ? sheet::roundMarks(q.marks * p.weight / counted) : 0;
                ordered_json jp = ordered_json::object();
                jp["label"] = p.label.toStdString();
                jp["awarded"] = sheet::jsonNumber(p.passed ? maximum : 0);
                jp["maximum"] = sheet::jsonNumber(maximum);
                parts.push_back(std::move(jp));
            }
            jq["parts"] = std::move(parts);
        }
        questions.push_back(std::move(jq));
    }
    out["questions"] = std::move(questions);
    out["total"] = sheet::jsonNumber(s.total);
    out["maximumMarks"] = sheet::jsonNumber(s.maximumMarks);
    out["passingMarks"] = s.passingMarks ? sheet::jsonNumber(*s.passingMarks) : ordered_json(nullptr);
    out["passed"] = s.passed;
    out["percentage"] = sheet::jsonNumber(s.percentage);
    return out;
}

// The paper comes either from --paper FILE or from a slug taken off the front of the positionals.
// Either way, exactly the document path must remain afterwards.
int runMarkSheet(const QStringList& args)
{
    const QString paperFile = option(args, QStringLiteral("paper"));
    QStringList rest = positional(args, {QStringLiteral("paper")});
    efficiency::Paper paper;
    if (!paperFile.isEmpty()) {
        QByteArray bytes;
        QString error;
        if (!readInput(paperFile, bytes, error))
            return fail(error);
        // The paper text is read as a spreadsheet (Excel) paper. Its read error is passed on
        // behind the command's prefix.
        const efficiency::PaperReadResult read = efficiency::readPaperText(bytes, efficiency::PaperKind::Excel);
        if (!read.paper)
            return fail(QStringLiteral("mark-sheet: ") + read.error);
        paper = *read.paper;
    } else {
        if (rest.isEmpty())
            return fail(QStringLiteral("usage: mark-sheet SLUG|--paper FILE DOCUMENT.json"), 2);
        // takeFirst removes the slug from rest, so the size check that follows sees only the
        // remaining document argument.
        const efficiency::Paper* found = efficiency::findPaper(efficiency::PaperKind::Excel, rest.takeFirst());
        if (!found)
            return fail(QStringLiteral("mark-sheet: no spreadsheet paper with that slug"));
        paper = *found;
    }
    if (rest.size() != 1)
        return fail(QStringLiteral("usage: mark-sheet SLUG|--paper FILE DOCUMENT.json"), 2);
    ordered_json document;
    QString error;
    if (!readJson(rest.first(), document, error))
        return fail(error);
    // The time used is given as 0 seconds, since this command marks the document and records no
    // attempt.
    const sheet::SheetSubmission s = sheet::submitSheet(paper, document, 0);
    printJson(QByteArray::fromStdString(sheet::dumpPretty(submissionToJson(paper.slug, s))));
    return 0;
}

// registerCommand runs while this file's statics are initialised. The bool only holds its result
// so that the call happens.
const bool registeredEval = registerCommand(
    {QStringLiteral("sheet-eval"), QStringLiteral("sheet-eval SNAPSHOT.json [--now YYYY-MM-DDTHH:MM:SS]"), runSheetEval, false,
     {QStringLiteral("Recalculates a spreadsheet document or paper snapshot and prints every cell."),
      {QStringLiteral("SNAPSHOT.json            a sheet document (schema 2 or 3) or a paper snapshot; - for standard input"),
      QStringLiteral("--now YYYY-MM-DDTHH:MM:SS   the time NOW() and TODAY() read (the clock by default)")},
      QStringLiteral("JSON: {\"cells\": {address: {value, display, formula}}} for every cell with a value or formula.")}});
const bool registeredValidate =
    registerCommand({QStringLiteral("sheet-validate"), QStringLiteral("sheet-validate FILE"), runSheetValidate, false,
     {QStringLiteral("Runs a spreadsheet document through the checks made at submission."),
      {QStringLiteral("FILE                     the sheet document; - for standard input")},
      QStringLiteral("JSON: {\"valid\": true}; otherwise the problem on standard error and exit code 1.")}});
const bool registeredMark = registerCommand(
    {QStringLiteral("mark-sheet"), QStringLiteral("mark-sheet SLUG|--paper FILE DOCUMENT.json"), runMarkSheet, false,
     {QStringLiteral("Marks a spreadsheet document against a paper, question by question."),
      {QStringLiteral("SLUG                     a built-in spreadsheet paper (see papers --kind excel)"),
      QStringLiteral("--paper FILE             or a paper file"),
      QStringLiteral("DOCUMENT.json            the sheet document to mark")},
      QStringLiteral("JSON: validity, each question's marks (and parts), total, maximum, passing marks and verdict.")}});

} // namespace
} // namespace lekhora::cli
