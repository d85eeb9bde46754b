// The word processor's page layout, table operations and picture checks from the command line:
// `page-layout --from LAYOUT.json --apply ACTION…`, `table-op TABLE.json OP [ARGS]` and
// `check-image FILE`.

#include "command.h"

#include <cmath>

#include "efficiency/papers/jsontext.h"
#include "efficiency/word/pagesetup.h"
#include "efficiency/word/structureddocument.h"
#include "efficiency/word/tableops.h"
#include "efficiency/word/ui/picturefile.h"

namespace lekhora::cli {
namespace {

using efficiency::Json;

int runPageLayout(const QStringList& args)
{
    const QString usage = QStringLiteral("page-layout --from LAYOUT.json --apply ACTION…");
    QString from;
    QStringList actions;
    bool applying = false;
    // Arguments are parsed by hand. --from FILE or --from=FILE sets the source and ends action
    // mode, --apply starts action mode, and in action mode every other argument is an action. For
    // example, "--apply size:legal --from a.json orientation:landscape" takes size:legal, reads
    // a.json, then refuses orientation:landscape as unexpected.
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // A trailing --from with no value fails this test. It is then taken as an action if
        // --apply came before it, and refused otherwise.
        if (a == QLatin1String("--from") && i + 1 < args.size()) {
            from = args[++i];
            applying = false;
        } else if (a.startsWith(QLatin1String("--from="))) {
            // mid(7) skips the seven characters of "--from=".
            from = a.mid(7);
            applying = false;
        } else if (a == QLatin1String("--apply")) {
            applying = true;
        } else if (applying) {
            actions += a;
        } else {
            return usageError(usage, QStringLiteral("unexpected argument ") + a);
        }
    }
    // Without --from, the actions apply to a default-constructed layout.
    word::PageLayout layout;
    if (!from.isEmpty()) {
        QByteArray bytes;
        QString error;
        if (!readInput(from, bytes, error))
            return fail(error);
        const auto parsed = efficiency::parseJson(bytes);
        if (!parsed || !parsed->is_object())
            return fail(from + QStringLiteral(": not a JSON object"));
        // A whole document is accepted. When the object has a pageLayout member only that member
        // is read; otherwise the object itself is taken as the layout.
        const Json& object = parsed->contains("pageLayout") ? (*parsed)["pageLayout"] : *parsed;
        layout = word::pageLayoutFromJson(object);
    }
    QStringList messages;
    // Actions run in order on the same layout, so each sees the earlier ones' effect. An action
    // that returns a message does not stop later ones, and every message is kept.
    for (const QString& action : actions)
        if (const QString m = word::applyLayoutAction(layout, action); !m.isEmpty())
            messages += m;
    const word::PageShape shape = word::pageShape(layout);
    Json out = Json::object();
    out["pageLayout"] = word::pageLayoutToJson(layout);
    // An empty paper name from pageShape is printed as "custom".
    out["paper"] = shape.paper.isEmpty() ? Json("custom") : Json(shape.paper.toStdString());
    out["orientation"] = shape.landscape ? "landscape" : "portrait";
    // Sheet width and height are rounded to whole numbers.
    out["sheet"] = {{"width", std::round(shape.width)}, {"height", std::round(shape.height)}};
    const word::PageMargins m = word::pageMargins(layout);
    // The margins are listed in the order top, right, bottom, left.
    out["marginsCm"] = {m.top, m.right, m.bottom, m.left};
    const word::MarginPreset* preset = word::matchingMarginPreset(m);
    out["marginPreset"] = preset ? Json(preset->id.toStdString()) : Json("custom");
    out["messages"] = Json::array();
    for (const QString& message : messages)
        out["messages"].push_back(message.toStdString());
    printJson(efficiency::toJsonText(out, 2));
    // The layout is printed either way; any action message makes the exit code kExitRefused.
    return messages.isEmpty() ? kExitOk : kExitRefused;
}

int runTableOp(const QStringList& args)
{
    // args is used as given, not through positional. The first argument is the table file and the
    // second the operation name, so both must be present.
    if (args.size() < 2)
        return usageError(QStringLiteral("table-op TABLE.json OP [ARGS]"));
    QByteArray bytes;
    QString error;
    if (!readInput(args.first(), bytes, error))
        return fail(error);
    const auto parsed = efficiency::parseJson(bytes);
    if (!parsed || !parsed->is_object() || !parsed->contains("rows"))
        return fail(args.first() + QStringLiteral(": not a table ({rows, cellFormats})"));
    const Json& source = *parsed;
    // Rows must be an array of at most 50 rows, each a non-empty array of at most 20 cells, before
    // the table is built.
    if (!source["rows"].is_array() || source["rows"].size() > size_t(50))
        return fail(args.first() + QStringLiteral(": a table has 1 to 50 rows of 1 to 20 cells"));
    for (const Json& row : source["rows"])
        if (!row.is_array() || row.empty() || row.size() > 20)
            return fail(args.first() + QStringLiteral(": a table has 1 to 50 rows of 1 to 20 cells"));
    word::TableData table = word::tableFromAttrs(source);
    const QStringList opArgs = args.mid(1);
    Json out = Json::object();
    word::TableOpResult result;
    // toText leaves the table as it is and prints only the paragraphs. The separator words map tab
    // to a tab, paragraphs to a line break and comma to a comma; any other argument, such as ;, is
    // used as the separator itself.
    if (opArgs.first() == QLatin1String("toText")) {
        QString separator = opArgs.value(1, QStringLiteral("tab"));
        separator = separator == QLatin1String("tab") ? QStringLiteral("\t")
                    : separator == QLatin1String("paragraphs") ? QStringLiteral("\n")
                    : separator == QLatin1String("comma") ? QStringLiteral(",") : separator;
        Json paragraphs = Json::array();
        for (const QString& p : word::tableToText(table, separator))
            paragraphs.push_back(p.toStdString());
        out["paragraphs"] = paragraphs;
        printJson(efficiency::toJsonText(out, 2));
        return kExitOk;
    }
    if (opArgs.first() == QLatin1String("fromText")) {
        // TABLE.json holds {rows: [[paragraph], …]}: the first cell of each row is a paragraph.
        QStringList paragraphs;
        for (const auto& row : table.rows)
            paragraphs += row.empty() ? QString() : row.front();
        QString separator = opArgs.value(1, QStringLiteral("tab"));
        // Unlike toText, here the word paragraphs maps to an empty separator.
        separator = separator == QLatin1String("tab") ? QStringLiteral("\t")
                    : separator == QLatin1String("paragraphs") ? QString()
                    : separator == QLatin1String("comma") ? QStringLiteral(",") : separator;
        // COLUMNS is the third op argument, and QString::toInt reads a non-number as 0. Without
        // it, the column count is the largest number of fields any paragraph splits into.
        const int columns = opArgs.size() > 2 ? opArgs[2].toInt() : word::longestFieldCount(paragraphs, separator);
        const word::TextTable converted = word::textToTable(paragraphs, separator, columns);
        table = converted.table;
        // fromText replaces the table with the converted one, and its result is true paired with
        // textToTable's message.
        result = {true, converted.message};
    } else {
        // Every other operation goes to runTableOp with its name still first in opArgs.
        result = word::runTableOp(table, opArgs);
    }
    // The table is written into a fresh attribute object, and only its rows and cellFormats are
    // copied to the output.
    Json attrs = Json::object();
    word::writeTable(attrs, table);
    out["rows"] = attrs["rows"];
    out["cellFormats"] = attrs["cellFormats"];
    out["changed"] = result.changed;
    out["message"] = result.message.toStdString();
    printJson(efficiency::toJsonText(out, 2));
    // The exit is refused only when nothing changed and there is a message; an unchanged table
    // with an empty message exits ok.
    return result.changed || result.message.isEmpty() ? kExitOk : kExitRefused;
}

int runCheckImage(const QStringList& args)
{
    const QStringList files = positional(args, {});
    if (files.size() != 1)
        return usageError(QStringLiteral("check-image FILE"));
    const word::PictureFile picture = word::readPictureFile(files.first());
    // A rejected picture prints its message on standard output, not through fail, and exits
    // kExitRefused. An accepted one prints its natural width and height, e.g. "ok 640x480".
    if (!picture.error.isEmpty()) {
        printOut(picture.error.toUtf8() + '\n');
        return kExitRefused;
    }
    printOut(QByteArrayLiteral("ok ") + QByteArray::number(picture.natural.width()) + 'x'
             + QByteArray::number(picture.natural.height()) + '\n');
    return kExitOk;
}

const bool registeredLayout = registerCommand(
    {QStringLiteral("page-layout"), QStringLiteral("page-layout --from LAYOUT.json --apply ACTION…"), runPageLayout, false,
     {QStringLiteral("Applies Page Layout and Design actions to a word document's page layout and prints it."),
      {QStringLiteral("--from LAYOUT.json       a page layout object or a whole document (default: an empty layout)"),
       QStringLiteral("--apply ACTION…          size:legal | size:custom:20x25 | orientation:landscape | margins:moderate"),
       QStringLiteral("                         | margins:T,R,B,L[,GUTTER[,left|top]] (cm) | columns:2 | watermark:SAMPLE 1"),
       QStringLiteral("                         | watermark:custom:TEXT | watermark:none | pageColor:92D050 | pageColor:none")},
      QStringLiteral("JSON: the page layout, the paper and orientation it shows, the sheet in pixels, the margins and "
                     "any messages (exit 1 when an action was refused).")}});

const bool registeredTable = registerCommand(
    {QStringLiteral("table-op"), QStringLiteral("table-op TABLE.json OP [ARGS]"), runTableOp, false,
     {QStringLiteral("Runs a table operation on {rows, cellFormats} and prints the result (rows and columns count from 0)."),
      {QStringLiteral("insertRowAbove|insertRowBelow R C [N]   insertColumnLeft|insertColumnRight R C [N]"),
       QStringLiteral("deleteRows FIRST LAST   deleteColumns FIRST LAST   merge TOP LEFT BOTTOM RIGHT"),
       QStringLiteral("split R C COLUMNS ROWS   sort COLUMN [number|date] [desc] [header] [case] [columnOnly]"),
       QStringLiteral("formula R C FORMULA [FORMAT]   toText [tab|comma|paragraphs|CHAR]"),
       QStringLiteral("fromText [tab|comma|paragraphs|CHAR] [COLUMNS]  (the first cell of each row is a paragraph)")},
      QStringLiteral("JSON: rows, cellFormats, whether the table changed and the message (exit 1 when refused).")}});

const bool registeredImage = registerCommand(
    {QStringLiteral("check-image"), QStringLiteral("check-image FILE"), runCheckImage, true,
     {QStringLiteral("Checks a picture file as the Insert tab's Pictures command does."),
      {QStringLiteral("FILE                     the picture file")},
      QStringLiteral("\"ok WIDTHxHEIGHT\", or the message the candidate would see (exit 1).")}});

} // namespace
} // namespace lekhora::cli
