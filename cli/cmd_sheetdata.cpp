// Spreadsheet data-tool views:
//   sheet-cf DOC.json ADDRESS      what the conditional formats give one cell (fill, text colour,
//                                  border, data bar, icon)
//   sheet-chart DOC.json CHART_ID  a chart's categories, series and value axis

#include "command.h"

#include "efficiency/sheet/recalculator.h"
#include "efficiency/sheet/sheetchart.h"
#include "efficiency/sheet/sheetcondformat.h"
#include "efficiency/sheet/sheetdocument.h"
#include "efficiency/sheet/sheetjson.h"

namespace lekhora::cli {
namespace {

using nlohmann::ordered_json;

// Only openSheetDocument is tried here, so paper snapshots are refused with "not a sheet
// document". The document is recalculated before it is returned, so conditional formats and charts
// work from computed values, not stored ones.
std::optional<sheet::SheetDocument> readSheet(const QString& path, QString& error)
{
    QByteArray bytes;
    if (!readInput(path, bytes, error))
        return std::nullopt;
    const auto parsed = sheet::parseJson(bytes);
    if (!parsed) {
        error = QStringLiteral("not valid JSON: ") + path;
        return std::nullopt;
    }
    auto doc = sheet::openSheetDocument(*parsed);
    if (!doc) {
        error = QStringLiteral("not a sheet document: ") + path;
        return std::nullopt;
    }
    sheet::Recalculator calc;
    // currentSerial is called with no time argument here, so none of these views has a way to set
    // the time that NOW() and TODAY() read.
    calc.recalculateAll(doc->cells, sheet::definedNamesFrom(doc->sheet), sheet::currentSerial());
    return doc;
}

int runSheetCf(const QStringList& args)
{
    const QStringList files = positional(args, {});
    if (files.size() != 2)
        return fail(QStringLiteral("usage: sheet-cf DOC.json ADDRESS"), 2);
    QString error;
    const auto doc = readSheet(files[0], error);
    if (!doc)
        return fail(QStringLiteral("sheet-cf: ") + error);
    // A malformed address and an address outside the sheet's bounds are both usage errors, with
    // exit code 2.
    const auto at = sheet::parseAddress(files[1]);
    if (!at || !at->inSheet())
        return fail(QStringLiteral("sheet-cf: not a cell on the sheet: ") + files[1], 2);
    sheet::ConditionalFormats formats;
    // The rules must be rebuilt from the recalculated cells and the sheet before evaluate is
    // called. A fresh ConditionalFormats carries no rules of its own.
    formats.rebuild(doc->cells, doc->sheet);
    ordered_json out = sheet::conditionalLookJson(formats.evaluate(*at, doc->cells.find(*at)));
    // The "cell" key is added after the look is converted, so the normalised address text replaces
    // any "cell" the conversion might set.
    out["cell"] = sheet::addressText(*at).toStdString();
    printJson(QByteArray::fromStdString(sheet::dumpPretty(out)));
    return 0;
}

int runSheetChart(const QStringList& args)
{
    const QStringList files = positional(args, {});
    if (files.size() != 2)
        return fail(QStringLiteral("usage: sheet-chart DOC.json CHART_ID"), 2);
    QString error;
    const auto doc = readSheet(files[0], error);
    if (!doc)
        return fail(QStringLiteral("sheet-chart: ") + error);
    // The chart is looked up by the id given on the command line. A missing id is a plain failure
    // rather than a usage error.
    const auto chart = sheet::chartById(doc->sheet, files[1]);
    if (!chart)
        return fail(QStringLiteral("sheet-chart: no chart ") + files[1]);
    printJson(QByteArray::fromStdString(sheet::dumpPretty(sheet::chartJson(doc->cells, *chart))));
    return 0;
}

const bool registeredCf = registerCommand(
    {QStringLiteral("sheet-cf"), QStringLiteral("sheet-cf DOC.json ADDRESS"), runSheetCf, false,
     {QStringLiteral("Evaluates the conditional formats of a sheet document at one cell."),
      {},
      QStringLiteral("JSON: cell, fill, fontColor, border, bar, barPercent and icon (null where a rule gives nothing).")}});

const bool registeredChart = registerCommand(
    {QStringLiteral("sheet-chart"), QStringLiteral("sheet-chart DOC.json CHART_ID"), runSheetChart, false,
     {QStringLiteral("Reads one chart of a sheet document as it is drawn."),
      {},
      QStringLiteral("JSON: id, type, range, title, anchor, categories, series (name, values) and the value axis (min, max, labels).")}});

} // namespace
} // namespace lekhora::cli
