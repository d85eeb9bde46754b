// `doc-paginate DOC.json`: the document laid out in print layout as the editor shows it — the sheet
// and page counts, and for each block its sheet and, for a paragraph split across sheets, the first
// line of each later part with its sheet. Runs with the offscreen platform (text is measured).

#include "command.h"

#include "efficiency/word/editorcontent.h"
#include "efficiency/word/ui/documentlayout.h"
#include "host/ui/fonts.h"

namespace lekhora::cli {
namespace {

using efficiency::Json;

int runPaginate(const QStringList& args)
{
    const QStringList files = positional(args, {});
    if (files.size() != 1)
        return fail(QStringLiteral("usage: doc-paginate DOC.json"), 2);
    QByteArray bytes;
    QString error;
    if (!readInput(files.first(), bytes, error))
        return fail(error);
    const auto parsed = efficiency::parseJson(bytes);
    if (!parsed)
        return fail(files.first() + QStringLiteral(": not valid JSON"));
    const word::LoadResult loaded = word::loadDocument(*parsed);
    if (!loaded.content)
        return fail(files.first() + QStringLiteral(": ") + loaded.error);
    host::registerBundledFonts();
    word::DocumentLayout layout;
    layout.update(*loaded.content);
    Json out = Json::object();
    out["sheets"] = layout.sheetCount();
    out["pages"] = layout.pageCount();
    out["sheetWidth"] = layout.geometry().sheet.width();
    out["sheetHeight"] = layout.geometry().sheet.height();
    Json blocks = Json::array();
    for (size_t i = 0; i < layout.blocks().size(); ++i) {
        const word::LaidOutBlock& b = layout.blocks()[i];
        Json o = Json::object();
        o["block"] = int(i);
        o["type"] = b.source->type.toStdString();
        o["sheet"] = b.headerFooter ? Json(nullptr) : Json(b.sheet + 1);
        o["lines"] = b.text ? b.text->lineCount() : 0;
        Json splits = Json::array();
        for (const auto& [line, shift] : b.splits)
            splits.push_back({{"line", line}, {"sheet", layout.sheetAt(b.top + shift + b.text->lineAt(line).y()) + 1}});
        o["splits"] = splits;
        blocks.push_back(o);
    }
    out["blocks"] = blocks;
    printJson(efficiency::toJsonText(out, 2));
    return 0;
}

const bool registered = registerCommand(
    {QStringLiteral("doc-paginate"), QStringLiteral("doc-paginate DOC.json"), runPaginate, true,
     {QStringLiteral("Lays a word document out on sheets as the editor's print layout does."),
      {QStringLiteral("DOC.json                 a structured document or working matter")},
      QStringLiteral("JSON: sheet count, page count, sheet size, and each block's sheet and the line where it splits.")}});

} // namespace
} // namespace lekhora::cli
