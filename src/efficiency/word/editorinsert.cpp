// The editor's Insert, Design and Page Layout commands: tables and the table tools, pictures, links,
// bookmarks, cover and blank pages, header and footer designs, page numbers, and the page's size,
// orientation, margins, columns, watermark and colour. Each goes through the dispatcher, so it is
// undoable, checked against the document limits and recorded in `operations`.

#include "efficiency/word/editormodel.h"

#include "efficiency/word/documentformat.h"
#include "efficiency/word/documentvalidation.h"
#include "efficiency/word/pagesetup.h"
#include "efficiency/word/pictures.h"
#include "efficiency/word/tableops.h"

#include <QDate>
#include <QRegularExpression>

#include <cmath>

namespace lekhora::word {

using efficiency::jsonString;
using efficiency::numberOf;

namespace {

// Returns the string stored under the key, or the fallback when the key is absent or holds any
// other JSON type. Numbers are not turned into text.
QString text(const Json& args, const char* key, const QString& fallback = {})
{
    const auto it = args.find(key);
    return it != args.end() && it->is_string() ? jsonString(*it) : fallback;
}

// Reads a whole number from a JSON number or a numeric string. A number is rounded to the nearest
// integer (2.6 gives 3), and a string must parse whole, so "2.5" gives the fallback. An absent
// key, another type or an unparsable string also gives the fallback. No range is applied here;
// each caller clamps or checks the result itself.
int integer(const Json& args, const char* key, int fallback)
{
    const auto it = args.find(key);
    if (it == args.end())
        return fallback;
    if (it->is_number())
        return int(std::lround(it->get<double>()));
    if (it->is_string()) {
        bool ok = false;
        const int v = jsonString(*it).toInt(&ok);
        return ok ? v : fallback;
    }
    return fallback;
}

// Only a real JSON boolean counts. The string "true" or the number 1 give the fallback.
bool flag(const Json& args, const char* key, bool fallback = false)
{
    const auto it = args.find(key);
    return it != args.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// A block with default fields and one all-null run. Callers pass it through canonicalBlock before
// storing it.
Block emptyParagraph()
{
    Block p;
    p.runs.push_back(nullRun());
    return p;
}

// A block holding one run of the given text with every mark and value null, so it carries no
// formatting of its own.
Block textBlock(const QString& type, const QString& content, const QString& alignment = QStringLiteral("left"))
{
    Block b;
    b.type = type;
    b.alignment = alignment;
    Run r = nullRun();
    r.text = content;
    b.runs.push_back(r);
    return b;
}

// Letters, digits, "_" and "-", at most 50.
QString bookmarkName(const QString& typed)
{
    // Keeps ASCII letters and digits (the `< 128` test drops letters such as "é"), "_" and "-",
    // then truncates to 50 characters. For example, "My Mark!" becomes "MyMark". The hyperlink
    // command also uses it as a test: a name is acceptable only when cleaning leaves it unchanged.
    QString out;
    for (const QChar c : typed)
        if ((c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('_') || c == QLatin1Char('-'))
            out += c;
    return out.left(50);
}

// The table tool commands. insertCommand hands each of them straight to tableCommand, and
// isInsertCommand accepts them through this list.
const QStringList& tableCommands()
{
    static const QStringList c{"tableInsertRowAbove", "tableInsertRowBelow", "tableInsertColumnLeft",
                               "tableInsertColumnRight", "tableDeleteRows", "tableDeleteColumns", "tableDelete",
                               "tableMergeCells", "tableSplitCells", "tableSplitTable", "tableStyle",
                               "tableStyleOption", "tableShading", "tableCellAlign", "tableTextDirection",
                               "tableRepeatHeader", "tableSort", "tableFormula", "tableToText", "tableAutoFit",
                               "tableDistributeRows", "tableDistributeColumns", "tableCellBorder", "nextCell"};
    return c;
}

// One page-number gallery entry. Its style is read by pageNumberText, and its alignment becomes
// the block alignment and the last part of the field string.
struct PageNumberDesign {
    QString style;   // plain, accent, pagex, pagexofy
    QString align;
};

// Maps a gallery position ("top", "bottom", "margins" or "current") and a design name to a style
// and an alignment. Any pair not listed, including a known name under the wrong position, gives
// nullopt, which the pageNumber command turns into a refusal.
std::optional<PageNumberDesign> pageNumberDesign(const QString& position, const QString& name)
{
    const bool current = position == QLatin1String("current");
    if (position == QLatin1String("top") || position == QLatin1String("bottom")) {
        if (name == QLatin1String("Plain Number 1")) return PageNumberDesign{"plain", "left"};
        if (name == QLatin1String("Plain Number 2")) return PageNumberDesign{"plain", "center"};
        if (name == QLatin1String("Plain Number 3")) return PageNumberDesign{"plain", "right"};
        if (name == QLatin1String("Accent Bar 1")) return PageNumberDesign{"accent", "left"};
        if (name == QLatin1String("Accent Bar 2")) return PageNumberDesign{"accent", "right"};
        // The same name is placed right in a header but centred in a footer.
        if (name == QLatin1String("Page X of Y"))
            return PageNumberDesign{"pagexofy", position == QLatin1String("top") ? "right" : "center"};
    } else if (position == QLatin1String("margins")) {
        if (name == QLatin1String("Accent Bar, Left")) return PageNumberDesign{"accent", "left"};
        if (name == QLatin1String("Accent Bar, Right")) return PageNumberDesign{"accent", "right"};
        if (name == QLatin1String("Vertical, Left")) return PageNumberDesign{"pagex", "left"};
        if (name == QLatin1String("Vertical, Right")) return PageNumberDesign{"pagex", "right"};
        // Two gallery names share one result, so they produce identical blocks.
        if (name == QLatin1String("Border, Left") || name == QLatin1String("Large, Left"))
            return PageNumberDesign{"plain", "left"};
        if (name == QLatin1String("Border, Right")) return PageNumberDesign{"plain", "right"};
    } else if (current) {
        if (name == QLatin1String("Plain Number")) return PageNumberDesign{"plain", "left"};
        if (name == QLatin1String("Accent Bar 1")) return PageNumberDesign{"accent", "left"};
        if (name == QLatin1String("Accent Bar 2") || name == QLatin1String("Accent Bar 3"))
            return PageNumberDesign{"pagex", "left"};
    }
    return std::nullopt;
}

// Wraps the formatted number in the words of its style. For example, "accent" with "3" gives "3 |
// Page", and "pagexofy" gives "Page 3 of 1" with a fixed total. "plain" and any unknown style
// return the number alone. The regular expression in removePageNumbers/pageNumberFormat depends on
// exactly these suffixes to find the number again.
QString pageNumberText(const QString& style, const QString& number)
{
    if (style == QLatin1String("pagex"))
        return QStringLiteral("Page ") + number;
    if (style == QLatin1String("accent"))
        return number + QStringLiteral(" | Page");
    if (style == QLatin1String("pagexofy"))
        return QStringLiteral("Page ") + number + QStringLiteral(" of 1");
    return number;
}

// One run's worth of a header or footer design. A part marked as a field is shown as a formatted
// page number and gets a page-number field, instead of using its own text.
struct GalleryPart {
    GalleryPart(QString t, bool f = false, bool b = false, std::optional<QString> c = {}, std::optional<double> s = {})
        : text(std::move(t)), field(f), bold(b), color(std::move(c)), size(s) {}
    QString text;
    bool field = false;   // a page-number field
    bool bold = false;
    std::optional<QString> color;
    std::optional<double> size;
};
// Alignment and optional shading apply to the whole header or footer block. The parts become its
// runs, in order.
struct GalleryDesign {
    QString alignment = QStringLiteral("left");
    std::vector<GalleryPart> parts;
    std::optional<QString> shading;
};

// Builds a header or footer design by name. The area decides which variant a shared name gets.
// "Alphabet" and "Annual" exist only for headers, so asking for them as a footer, or asking for
// any unlisted name, gives nullopt.
std::optional<GalleryDesign> galleryDesign(const QString& area, const QString& name)
{
    const bool header = area == QLatin1String("header");
    // Colours are six hex digits with no "#", the same form used for white and grey below.
    const QString blue = QStringLiteral("4472C4");
    GalleryDesign d;
    if (name == QLatin1String("Blank"))
        d.parts = {{QStringLiteral("[Type here]")}};
    else if (name == QLatin1String("Blank (Three Columns)"))
        d.parts = {{QStringLiteral("[Type here]\t[Type here]\t[Type here]")}};
    else if (name == QLatin1String("Austin"))
        d.parts = header ? std::vector<GalleryPart>{{QStringLiteral("[Document title]"), false, false, blue}}
                         : std::vector<GalleryPart>{{QStringLiteral("pg. ")}, {QStringLiteral("1"), true}};
    else if (name == QLatin1String("Banded")) {
        d.alignment = QStringLiteral("center");
        d.shading = blue;
        d.parts = header ? std::vector<GalleryPart>{{QStringLiteral("[DOCUMENT TITLE]"), false, false, QStringLiteral("FFFFFF")}}
                         : std::vector<GalleryPart>{{QStringLiteral("1"), true, false, QStringLiteral("FFFFFF")}};
    } else if (name == QLatin1String("Facet (Even Page)") || name == QLatin1String("Facet (Odd Page)")) {
        // Odd-page designs align right and even-page designs align left.
        d.alignment = name.contains(QLatin1String("Odd")) ? QStringLiteral("right") : QStringLiteral("left");
        d.parts = header ? std::vector<GalleryPart>{{QStringLiteral("[Document title]"), false, true, blue}}
                         : std::vector<GalleryPart>{{QStringLiteral("[Author name] | [SCHOOL]"), false, false,
                                                     QStringLiteral("808080"), 9.0}};
    } else if (header && name == QLatin1String("Alphabet"))
        d.parts = {{QStringLiteral("[Type the document title]"), false, true}};
    else if (header && name == QLatin1String("Annual"))
        d.parts = {{QStringLiteral("[Type the document title] · ") + QString::number(QDate::currentDate().year())}};
    else
        return std::nullopt;
    return d;
}

} // namespace

static bool isInsertCommand(const QString& command)
{
    // Commands outside this list make insertCommand return nullopt, which leaves them to other
    // handling.
    static const QStringList c{"insertTable", "textToTable", "insertPicture", "hyperlink", "bookmark",
                               "crossReference", "coverPage", "blankPage", "shapes", "pageNumber",
                               "removePageNumbers", "pageNumberFormat", "header", "footer", "removeHeader",
                               "removeFooter", "margins", "orientation", "pageSize", "columns", "watermark",
                               "pageColor", "pageBorders", "lineNumbers"};
    return c.contains(command) || tableCommands().contains(command);
}

// Puts blocks at the caret: in place of an empty paragraph, before a block when the caret is at its
// start, else between the two halves of the split block. Returns the index of the first.
std::optional<int> EditorModel::placeBlocks(std::vector<Block> blocks, bool afterTable)
{
    // A selection is first passed to deleteRange, and the position it returns becomes the
    // insertion point. `range` is a reference, so the caller's selection is the one being read.
    TextRange& range = selection_.range;
    TextPosition at = range.collapsed() ? range.focus : deleteRange(range);
    const Block& current = content_.block(at.block);
    // Blocks never go inside a table. When the caret is in a cell or on a table block, they are
    // placed directly after that table only if `afterTable` allows it; otherwise the caller gets
    // nullopt and refuses.
    if (at.inCell() || current.type == QLatin1String("table")) {
        if (!afterTable)
            return std::nullopt;
        at = TextPosition{at.block + 1, 0};
        for (size_t i = 0; i < blocks.size(); ++i)
            content_.insertBlock(at.block + int(i), canonicalBlock(blocks[i], at.block + int(i)));
        return at.block;
    }
    int index = at.block;
    // An empty paragraph is replaced rather than kept. With the caret in an empty paragraph at
    // index 3, inserting one table leaves the table at 3 and no empty line above it.
    if (current.type == QLatin1String("paragraph") && blockText(current).isEmpty()) {
        content_.removeBlocks(index, 1);
    } else if (at.offset > 0) {
        index = splitBlock(at).block;
    }
    for (size_t i = 0; i < blocks.size(); ++i)
        content_.insertBlock(index + int(i), canonicalBlock(blocks[i], index + int(i)));
    return index;
}

// Rewrites a table block from table data. The attributes are written first, so blockText already
// sees the new cells when it builds the block's single run. That run keeps the formatting of the
// old first run, or is null when there was none.
void EditorModel::storeTable(int block, const TableData& table)
{
    Block b = content_.block(block);
    writeTable(b.attrs, table);
    Run run = b.runs.empty() ? nullRun() : b.runs.front();
    run.text = blockText(b);
    b.runs = {run};
    content_.setBlock(block, std::move(b));
}

// Returns nullopt for commands this group does not own. Otherwise it returns a Result that starts
// as handled with an empty message; `refuse` turns it into an unhandled result carrying the
// reason. Most refusals are checked before anything is changed.
std::optional<EditorModel::Result> EditorModel::insertCommand(const QString& command, const Json& args)
{
    if (!isInsertCommand(command))
        return std::nullopt;
    Result r{true, false, {}};
    TextRange& range = selection_.range;
    auto refuse = [&](const QString& message) {
        r.handled = false;
        r.message = message;
        return r;
    };

    if (tableCommands().contains(command))
        return tableCommand(command, args);

    // --- tables ---------------------------------------------------------------------------------
    if (command == QLatin1String("insertTable")) {
        // A table defaults to 2 × 2. Each dimension must lie between 1 and its k-constant limit,
        // or the whole command is refused.
        const int columns = integer(args, "columns", 2);
        const int rows = integer(args, "rows", 2);
        if (columns < 1 || columns > kMaxTableColumns || rows < 1 || rows > kMaxTableRows)
            return refuse(QString::fromUtf8(kTableTooLarge));
        Block b;
        b.type = QStringLiteral("table");
        b.runs.push_back(nullRun());
        b.attrs = Json::object();
        writeTable(b.attrs, emptyTable(rows, columns));
        const QString layout = text(args, "layout", QStringLiteral("auto"));
        // An unknown layout is stored as "auto" instead of being refused.
        b.attrs["tableLayout"] = tableLayouts().contains(layout) ? layout.toStdString() : "auto";
        // Only a known style adds the style and its six option flags. An absent or unknown style
        // leaves the table unstyled.
        if (const QString style = text(args, "style"); tableStyles().contains(style)) {
            b.attrs["tableStyle"] = style.toStdString();
            b.attrs["headerRow"] = true;
            b.attrs["totalRow"] = false;
            b.attrs["bandedRows"] = true;
            b.attrs["firstColumn"] = true;
            b.attrs["lastColumn"] = false;
            b.attrs["bandedColumns"] = false;
        }
        std::vector<Block> blocks{b};
        const auto index = placeBlocks(blocks, true);
        // Besides the end of the document, a following footer also counts as "nothing below",
        // because a footer block cannot be typed into as body text.
        if (!index)
            return refuse(QStringLiteral("A table cannot be put here."));
        // Keep a paragraph after the table so the candidate can type below it.
        if (*index + 1 >= content_.blockCount() || content_.block(*index + 1).type == QLatin1String("footer"))
            content_.insertBlock(*index + 1, canonicalBlock(emptyParagraph(), *index + 1));
        // The caret moves onto the new table with its extra position fields at zero, and any cell
        // selection is cleared so it cannot point into the old layout.
        range = TextRange(TextPosition{*index, 0, 0, 0});
        selection_.cells = {};
        return r;
    }
    if (command == QLatin1String("textToTable")) {
        const TextPosition s = range.start(), e = range.end();
        // Needs a real selection that starts and ends outside cells. A collapsed caret or a cell
        // endpoint is refused with a hint about the separators.
        if (range.collapsed() || s.inCell() || e.inCell())
            return refuse(QStringLiteral("Select the paragraphs to convert first (text separated by tabs or commas)."));
        QStringList paragraphs;
        // Only text blocks between the selection's ends are gathered. Headers, footers, tables,
        // pictures and breaks are skipped, so one text block yields one paragraph string.
        for (int i = s.block; i <= e.block; ++i)
            if (isTextBlock(content_.block(i)) && content_.block(i).type != QLatin1String("header")
                && content_.block(i).type != QLatin1String("footer"))
                paragraphs += blockText(content_.block(i));
        if (paragraphs.isEmpty())
            return refuse(QStringLiteral("Select the paragraphs to convert first (text separated by tabs or commas)."));
        // Tab is the default separator. The value "paragraphs" is passed on as an empty separator.
        QString separator = text(args, "separator", QStringLiteral("\t"));
        if (separator == QLatin1String("paragraphs"))
            separator.clear();
        // When no column count is given, the count comes from the paragraph with the most fields.
        const TextTable converted = textToTable(paragraphs, separator,
                                                integer(args, "columns", longestFieldCount(paragraphs, separator)));
        Block b;
        b.type = QStringLiteral("table");
        b.runs.push_back(nullRun());
        writeTable(b.attrs, converted.table);
        b.attrs["tableLayout"] = "window";
        b.attrs["tableStyle"] = "table-grid";
        // Converted tables always get the window layout, the grid style and the same flag defaults
        // that insertTable gives a styled table.
        for (const auto& [key, on] : {std::pair{"headerRow", true}, {"totalRow", false}, {"bandedRows", true},
                                      {"firstColumn", true}, {"lastColumn", false}, {"bandedColumns", false}})
            b.attrs[key] = on;
        std::vector<int> remove;
        // The indices are collected from last to first, so removing one block never shifts a block
        // still waiting to be removed. For example, 5 is removed before 3.
        for (int i = e.block; i >= s.block; --i)
            if (isTextBlock(content_.block(i)) && content_.block(i).type != QLatin1String("header")
                && content_.block(i).type != QLatin1String("footer"))
                remove.push_back(i);
        for (int i : remove)
            content_.removeBlocks(i, 1);
        // The table takes the first removed block's place. `min` keeps the index within the
        // shortened document.
        const int index = std::min(s.block, content_.blockCount());
        content_.insertBlock(index, canonicalBlock(b, index));
        // Rewrites the block's run text from the converted cells, so the block text reflects the
        // table's contents.
        storeTable(index, converted.table);
        range = TextRange(TextPosition{index, 0, 0, 0});
        // Passes on textToTable's own message alongside the success.
        r.message = converted.message;
        return r;
    }

    // --- pages, pictures, links -----------------------------------------------------------------
    if (command == QLatin1String("coverPage") || command == QLatin1String("blankPage")) {
        std::vector<Block> blocks;
        Block br;
        br.type = QStringLiteral("page-break");
        br.runs.push_back(nullRun());
        // A page break of kind "page" ends both inserted sequences' page, or starts the blank one.
        br.attrs = Json::object({{"kind", "page"}});
        if (command == QLatin1String("coverPage")) {
            Block cover = textBlock(QStringLiteral("cover-page"), QStringLiteral("Document title"), QStringLiteral("center"));
            cover.runs.front().bold = true;
            cover.runs.front().fontSize = 28;
            // Cover: a bold 28-point centred title, a centred subtitle, then a break, so the body
            // begins on the next page.
            blocks = {cover, textBlock(QStringLiteral("paragraph"), QStringLiteral("Subtitle"), QStringLiteral("center")), br};
        } else {
            // Blank page: a break, followed by an empty paragraph that becomes the blank page's
            // text.
            blocks = {br, emptyParagraph()};
        }
        // This refusal comes before deleteRange, so a caret in a cell leaves the selection
        // untouched.
        if (range.focus.inCell())
            return refuse(QStringLiteral("A page cannot be put inside a table."));
        TextPosition at = range.collapsed() ? range.focus : deleteRange(range);
        int index = at.block;
        if (command == QLatin1String("coverPage")) {
            // A cover page goes first in the body (after a header).
            index = 0;
            while (index < content_.blockCount() && content_.block(index).type == QLatin1String("header"))
                ++index;
        } else if (at.offset > 0 || !isTextBlock(content_.block(at.block))) {
            index = splitBlock(at).block;
        }
        for (size_t i = 0; i < blocks.size(); ++i)
            content_.insertBlock(index + int(i), canonicalBlock(blocks[i], index + int(i)));
        // The caret lands on the cover title, or for a blank page on the empty paragraph after the
        // break (index + 1).
        range = TextRange(TextPosition{command == QLatin1String("coverPage") ? index : index + 1, 0});
        return r;
    }
    if (command == QLatin1String("shapes")) {
        if (range.focus.inCell())
            return refuse(QStringLiteral("Place the cursor in a paragraph first."));
        // The placeholder takes the formatting at the caret and is inserted as ordinary text. Only
        // the caret position is adjusted afterwards.
        Run shape = formatAt(range.focus);
        shape.text = QStringLiteral("◯ Shape");
        insertText(range.collapsed() ? range.focus : deleteRange(range), shape.text, shape);
        // The inserted text starts at the caret, or at the start of the deleted selection. Its
        // length is added to that offset: "◯ Shape" is 7 UTF-16 units, so offset 4 becomes 11, and
        // clamp keeps the result inside the block.
        TextPosition after = range.collapsed() ? range.focus : range.start();
        after.offset += int(shape.text.size());
        range = TextRange(clamp(after));
        return r;
    }
    // The address must decode as a picture, and its bytes must fit the document's picture totals.
    // Both checks run before the cell check and before any change.
    if (command == QLatin1String("insertPicture")) {
        const QString src = text(args, "src");
        const PictureBytes decoded = decodePictureAddress(src);
        if (!decoded.ok)
            return refuse(QString::fromUtf8(kPictureTypeMessage));
        if (const QString problem = pictureTotalsProblem(content_, decoded.bytes); !problem.isEmpty())
            return refuse(problem);
        if (range.focus.inCell())
            return refuse(QStringLiteral("A picture cannot be put inside a table cell in this editor."));
        Block image;
        image.type = QStringLiteral("image");
        image.runs.push_back(nullRun());
        // The alt text defaults to "Inserted picture" and is cut to 200 characters. Width and
        // height default to 320 × 240 and are clamped to 1–6000.
        image.attrs = Json::object({{"src", src.toStdString()},
                                    {"alt", text(args, "alt", QStringLiteral("Inserted picture")).left(200).toStdString()},
                                    {"width", std::clamp(integer(args, "width", 320), 1, 6000)},
                                    {"height", std::clamp(integer(args, "height", 240), 1, 6000)},
                                    {"localAsset", false}});
        const auto index = placeBlocks({image}, true);
        if (!index)
            return refuse(QStringLiteral("A picture cannot be put here."));
        // When the picture is the last block, an empty paragraph is added after it so the caret,
        // placed at index + 1, has somewhere to go.
        if (*index + 1 >= content_.blockCount())
            content_.insertBlock(*index + 1, canonicalBlock(emptyParagraph(), *index + 1));
        range = TextRange(TextPosition{*index + 1, 0});
        // The success message is whatever the caller supplied under "message", or empty.
        r.message = text(args, "message");
        return r;
    }
    if (command == QLatin1String("hyperlink") || command == QLatin1String("crossReference")
        || command == QLatin1String("bookmark")) {
        // The caret must be in a text block or in a table cell. The cell case is handled
        // separately below.
        if (!isTextBlock(content_.block(range.focus.block)) && !range.focus.inCell())
            return refuse(QStringLiteral("Place the cursor in a paragraph first."));
        QString href, shown;
        std::optional<QString> mark;
        if (command == QLatin1String("hyperlink")) {
            href = text(args, "url").trimmed();
            static const QRegularExpression allowed(QStringLiteral("^(https?://|mailto:|#)\\S+"),
                                                    QRegularExpression::CaseInsensitiveOption);
            if (!allowed.match(href).hasMatch())
                return refuse(QStringLiteral("That link protocol is not allowed."));
            // Internal links are normalised. "#Intro" and "#bookmark-Intro" both become
            // "#bookmark-Intro", while "#my mark" is refused because cleaning would change the
            // name.
            if (href.startsWith(QLatin1Char('#'))) {
                QString name = href.mid(1);
                if (name.startsWith(QLatin1String("bookmark-")))
                    name = name.mid(9);
                if (name.isEmpty() || bookmarkName(name) != name)
                    return refuse(QStringLiteral("Link to a bookmark by its name: letters, digits, _ and - (at most 50)."));
                href = QStringLiteral("#bookmark-") + name;
            }
            // A final check after normalisation. When it fails, a length over 2048 chooses the
            // length message; anything else is reported as a disallowed protocol.
            if (!isSafeHyperlink(href))
                return refuse(href.size() > 2048 ? QStringLiteral("A link address can be at most 2048 characters.")
                                                 : QStringLiteral("That link protocol is not allowed."));
            // A hyperlink inserted at a caret displays its own address as its text.
            shown = href;
        } else {
            // Bookmark and cross-reference names are cleaned, not refused. Only a name that cleans
            // to nothing ends the command, and it still reports success.
            const QString name = bookmarkName(text(args, "name"));
            if (name.isEmpty())
                return r;   // an empty name does nothing
            if (command == QLatin1String("bookmark")) {
                mark = name;
                // A bookmark is shown as a single marker character carrying the bookmark. A
                // cross-reference inserts "See <name>" linked to that bookmark.
                shown = QStringLiteral("🔖");
            } else {
                href = QStringLiteral("#bookmark-") + name;
                shown = QStringLiteral("See ") + name;
            }
        }
        // A hyperlink over a selection outside a cell keeps the selected text and only sets the
        // link on its runs; nothing is deleted or inserted.
        if (command == QLatin1String("hyperlink") && !range.collapsed() && !range.focus.inCell()) {
            applyToRange(range, [&](Run& run) { run.href = href; });
            return r;
        }
        const TextPosition at = range.collapsed() ? range.focus : deleteRange(range);
        // Inside a cell no caret formatting is taken. Outside a cell, the caret's formatting is
        // reused with either the bookmark or the link added.
        Run format = at.inCell() ? nullRun() : formatAt(at);
        if (mark)
            format.bookmark = mark;
        else
            format.href = href;
        if (at.inCell()) {
            // Cell texts carry no links: the text goes in alone.
            const TextPosition next = insertText(at, shown, std::nullopt);
            range = TextRange(next);
            return r;
        }
        // insertText returns the position just after the inserted text, which becomes the
        // collapsed caret.
        const TextPosition next = insertText(at, shown, format);
        range = TextRange(next);
        // Clears any stored typing format, so it does not apply after the link or bookmark.
        typingFormat_.reset();
        return r;
    }

    // --- headers, footers and page numbers --------------------------------------------------------
    auto areaIndex = [&](const QString& area) {
        for (int i = 0; i < content_.blockCount(); ++i)
            if (content_.block(i).type == area)
                return i;
        return -1;
    };
    // Replaces the existing header or footer block in place. If there is none, a header is
    // inserted at index 0 and a footer at the end. Either way the editor marks that area as
    // active, puts the caret at the end of its text and clears any cell selection.
    auto replaceArea = [&](const QString& area, Block b) {
        b.type = area;
        int index = areaIndex(area);
        if (index >= 0) {
            content_.setBlock(index, canonicalBlock(b, index));
        } else {
            index = area == QLatin1String("header") ? 0 : content_.blockCount();
            content_.insertBlock(index, canonicalBlock(b, index));
        }
        headerFooter_ = area;
        range = TextRange(TextPosition{index, int(blockText(content_.block(index)).size())});
        selection_.cells = {};
        return index;
    };
    if (command == QLatin1String("header") || command == QLatin1String("footer")) {
        const auto design = galleryDesign(command, text(args, "design"));
        if (!design)
            return refuse(QStringLiteral("Choose a design from the gallery."));
        Block b;
        b.alignment = design->alignment;
        for (const GalleryPart& part : design->parts) {
            Run run = nullRun();
            // A field part shows page 1 in the "1" format and records
            // "page-number|top|<alignment>" or "page-number|bottom|<alignment>". A Banded footer,
            // for example, gets "page-number|bottom|center".
            run.text = part.field ? formatPageNumber(1, QStringLiteral("1")) : part.text;
            run.bold = part.bold;
            run.color = part.color;
            run.fontSize = part.size;
            if (part.field)
                run.field = QStringLiteral("page-number|") + (command == QLatin1String("header") ? "top|" : "bottom|")
                            + design->alignment;
            b.runs.push_back(run);
        }
        // The design's shading colours the whole block through its backgroundColor attribute.
        if (design->shading)
            b.attrs["backgroundColor"] = design->shading->toStdString();
        const int index = replaceArea(command, b);
        const QString content = blockText(content_.block(index));
        // Selects the first bracketed placeholder including its brackets. For "[Type here]\t…"
        // that is offsets 0 to 11. When there is no "[" the caret stays at the end of the text.
        const int open = int(content.indexOf(QLatin1Char('[')));
        const int close = int(content.indexOf(QLatin1Char(']'), open));
        if (open >= 0 && close > open)
            range = TextRange({index, open}, {index, close + 1});
        return r;
    }
    if (command == QLatin1String("removeHeader") || command == QLatin1String("removeFooter")) {
        const QString area = command == QLatin1String("removeHeader") ? QStringLiteral("header") : QStringLiteral("footer");
        const int index = areaIndex(area);
        if (index < 0)
            return refuse(area == QLatin1String("header") ? QStringLiteral("This document has no header.")
                                                          : QStringLiteral("This document has no footer."));
        // If the document would be left empty, an empty paragraph is added. The active area is
        // cleared only when it was the one removed, and the caret stays near the removed block's
        // index.
        content_.removeBlocks(index, 1);
        if (content_.blockCount() == 0)
            content_.appendBlock(canonicalBlock(emptyParagraph(), 0));
        if (headerFooter_ == area)
            headerFooter_.clear();
        range = TextRange(clamp(TextPosition{std::min(index, content_.blockCount() - 1), 0}));
        r.message = area == QLatin1String("header") ? QStringLiteral("Header removed.") : QStringLiteral("Footer removed.");
        return r;
    }
    if (command == QLatin1String("pageNumber")) {
        const QString position = text(args, "position");
        const auto design = pageNumberDesign(position, text(args, "design"));
        if (!design)
            return refuse(QStringLiteral("Choose a page number design."));
        // The start is raised to at least 1. The number is formatted with the requested format,
        // which defaults to "1".
        const QString number = formatPageNumber(std::max(1, integer(args, "start", 1)), text(args, "format", QStringLiteral("1")));
        Run run = nullRun();
        run.text = pageNumberText(design->style, number);
        // "current" inserts the number inline at the caret instead of replacing a header or
        // footer.
        if (position == QLatin1String("current")) {
            const TextPosition at = range.collapsed() ? range.focus : deleteRange(range);
            if (at.inCell() || !isTextBlock(content_.block(at.block)))
                return refuse(QStringLiteral("Place the cursor in a paragraph first."));
            const Block& here = content_.block(at.block);
            QString align = design->align;
            // The paragraph's own right or centre alignment overrides the design's alignment.
            if (here.alignment == QLatin1String("right") || here.alignment == QLatin1String("center"))
                align = here.alignment;
            // In a header or footer, tabs before the caret choose the alignment. With one tab, as
            // in "Title\t", it is centred; with two or more it is right-aligned.
            if (here.type == QLatin1String("header") || here.type == QLatin1String("footer")) {
                const QString before = blockText(here).left(at.offset);
                const int tabs = int(before.count(QLatin1Char('\t')));
                if (tabs >= 2)
                    align = QStringLiteral("right");
                else if (tabs == 1)
                    align = QStringLiteral("center");
            }
            Run format = formatAt(at);
            format.field = QStringLiteral("page-number|current|") + align;
            range = TextRange(insertText(at, run.text, format));
            typingFormat_.reset();
            return r;
        }
        // Any position other than "bottom", including "margins", replaces the header. The whole
        // header or footer becomes this single run. "margins" with "Vertical, Right" gives a
        // header run "Page <number>" with the field "page-number|top|right".
        run.field = QStringLiteral("page-number|") + (position == QLatin1String("bottom") ? "bottom|" : "top|") + design->align;
        Block b;
        b.alignment = design->align;
        b.runs.push_back(run);
        replaceArea(position == QLatin1String("bottom") ? QStringLiteral("footer") : QStringLiteral("header"), b);
        return r;
    }
    if (command == QLatin1String("removePageNumbers") || command == QLatin1String("pageNumberFormat")) {
        // Removing ignores the format argument. Reformatting checks that the format is known
        // before touching any block.
        const bool remove = command == QLatin1String("removePageNumbers");
        const QString format = text(args, "format", QStringLiteral("1"));
        const int start = std::max(1, integer(args, "start", 1));
        if (!remove && !pageNumberFormats().contains(format))
            return refuse(QStringLiteral("Choose a number format."));
        int count = 0;
        for (int i = 0; i < content_.blockCount(); ++i) {
            const Block& b = content_.block(i);
            if (!isTextBlock(b))
                continue;
            bool touched = false;
            std::vector<Run> runs;
            for (const Run& run : b.runs) {
                // Every run whose field begins with "page-number" is counted, whether it came from
                // the header, the footer or an inline number. All of them receive the same start
                // number.
                if (run.field && run.field->startsWith(QLatin1String("page-number"))) {
                    ++count;
                    touched = true;
                    if (remove)
                        continue;
                    Run changed = run;
                    // Keep the words of the design ("Page ", " | Page") and renumber.
                    static const QRegularExpression numberPart(QStringLiteral("(- \\d+ -|[0-9]+|[ivxlcdm]+|[IVXLCDM]+|[a-z]+|[A-Z]+)(?= \\| Page$| of 1$|$)"));
                    const QRegularExpressionMatch m = numberPart.match(run.text);
                    const QString shown = formatPageNumber(start, format);
                    changed.text = m.hasMatch() ? run.text.left(m.capturedStart(1)) + shown + run.text.mid(m.capturedEnd(1))
                                                : shown;
                    runs.push_back(changed);
                } else {
                    runs.push_back(run);
                }
            }
            if (!touched)
                continue;
            Block nb = b;
            // A block whose runs were all removed keeps one null run. Otherwise neighbouring runs
            // with equal formatting are joined.
            nb.runs = runs.empty() ? std::vector<Run>{nullRun()} : joinedRuns(runs);
            content_.setBlock(i, canonicalBlock(nb, i));
        }
        // Removing with no page numbers found is refused, and no block was changed in that case.
        // Reformatting with none found still reports success.
        if (remove) {
            if (count == 0)
                return refuse(QStringLiteral("This document has no page numbers."));
            r.message = count == 1 ? QStringLiteral("Removed 1 page number.")
                                   : QStringLiteral("Removed %1 page numbers.").arg(count);
            range = TextRange(clamp(range.focus));
        }
        return r;
    }

    // --- page layout ------------------------------------------------------------------------------
    PageLayout& page = content_.pageLayout;
    if (command == QLatin1String("pageSize")) {
        // A named paper size is applied when one is found. The orientation is passed on only when
        // the key is present; otherwise nullopt is passed.
        if (const PaperSize* paper = findPaper(text(args, "paper"))) {
            std::optional<bool> landscape;
            if (args.contains("orientation"))
                landscape = text(args, "orientation") == QLatin1String("landscape");
            applyPaperSize(page, *paper, landscape);
            return r;
        }
        const auto w = numberOf(args.value("width", Json(nullptr)));
        const auto h = numberOf(args.value("height", Json(nullptr)));
        // A custom size needs both numbers, each at least 1. Without an orientation argument, the
        // page keeps its current landscape or portrait shape.
        if (!w || !h || *w < 1 || *h < 1)
            return refuse(QStringLiteral("Width and height must be at least 1 cm."));
        applyCustomPaperSize(page, *w, *h,
                             args.contains("orientation") ? text(args, "orientation") == QLatin1String("landscape")
                                                          : pageShape(page).landscape);
        return r;
    }
    if (command == QLatin1String("orientation")) {
        const QString value = text(args, "value");
        if (value != QLatin1String("landscape") && value != QLatin1String("portrait"))
            return refuse(QStringLiteral("Choose Portrait or Landscape."));
        applyOrientation(page, value == QLatin1String("landscape"));
        return r;
    }
    if (command == QLatin1String("margins")) {
        // A margin preset keeps the page's current gutter and gutter position.
        if (const MarginPreset* preset = findMarginPreset(text(args, "preset"))) {
            applyMargins(page, preset->margins, pageGutter(page), page.gutterPosition.value_or(QStringLiteral("left")));
            return r;
        }
        PageMargins m = pageMargins(page);
        // Custom margins start from the current ones and replace only the sides given. `m` is a
        // copy, so a refusal partway through leaves the page unchanged.
        for (const auto& [key, side] : {std::pair{"top", &m.top}, {"right", &m.right}, {"bottom", &m.bottom}, {"left", &m.left}}) {
            const auto v = numberOf(args.value(key, Json(nullptr)));
            if (v && (*v < 0 || *v > 9.99))
                return refuse(QStringLiteral("Margins can be from 0 cm to 9.99 cm."));
            if (v)
                *side = *v;
        }
        // The gutter defaults to the current one, and "mirrored" defaults to false. Omitting
        // "mirrored" therefore turns mirroring off.
        const double gutter = numberOf(args.value("gutter", Json(pageGutter(page)))).value_or(0);
        if (gutter < 0 || gutter > 9.99)
            return refuse(QStringLiteral("The gutter can be from 0 cm to 9.99 cm."));
        applyMargins(page, m, gutter, text(args, "gutterPosition", page.gutterPosition.value_or(QStringLiteral("left"))),
                     flag(args, "mirrored"));
        return r;
    }
    if (command == QLatin1String("columns")) {
        // A missing count is passed as 0. applyColumns decides whether to accept it and returns
        // the reason when it does not.
        if (const QString problem = applyColumns(page, integer(args, "count", 0)); !problem.isEmpty())
            return refuse(problem);
        return r;
    }
    if (command == QLatin1String("watermark")) {
        if (flag(args, "remove")) {
            removeWatermark(page);
            return r;
        }
        // A named preset must match a gallery entry exactly; an unknown name is refused. Without a
        // preset, a custom watermark is built.
        if (const QString preset = text(args, "preset"); !preset.isEmpty()) {
            for (const WatermarkPreset& p : watermarkPresets())
                if (p.name == preset) {
                    applyWatermark(page, p.settings);
                    return r;
                }
            return refuse(QStringLiteral("Choose a watermark from the gallery."));
        }
        WatermarkSettings s;
        s.text = text(args, "text");
        s.font = text(args, "font", s.font);
        // Font, size and colour default to WatermarkSettings' own values. It is semitransparent
        // unless told otherwise, and diagonal unless the layout is "horizontal".
        s.size = text(args, "size", s.size);
        s.color = text(args, "color", s.color);
        s.semitransparent = flag(args, "semitransparent", true);
        s.diagonal = text(args, "layout", QStringLiteral("diagonal")) != QLatin1String("horizontal");
        applyWatermark(page, s);
        return r;
    }
    if (command == QLatin1String("pageColor")) {
        if (!applyPageColor(page, text(args, "color")))
            return refuse(QStringLiteral("Choose a colour."));
        return r;
    }
    if (command == QLatin1String("pageBorders")) {
        // {style, width (points), color, sides}: "none" (or no style) removes the page border.
        const QString style = text(args, "style", QStringLiteral("none"));
        if (style == QLatin1String("none")) {
            page.border.reset();
            return r;
        }
        static const QStringList styles{"solid", "dotted", "dashed", "double", "wave", "doubleWave"};
        // The width is in points and defaults to 0.5. The colour accepts six hex digits with or
        // without "#".
        const double points = numberOf(args.value("width", Json(0.5))).value_or(0.5);
        static const QRegularExpression hex(QStringLiteral("^#?([0-9A-Fa-f]{6})$"));
        const QRegularExpressionMatch colour = hex.match(text(args, "color", QStringLiteral("000000")));
        if (!styles.contains(style) || !colour.hasMatch() || points <= 0 || points > 31)
            return refuse(QStringLiteral("Choose a page border."));
        // Points are converted to pixels and rounded, with at least 1 pixel, or 3 for "double".
        // For example, 0.5 pt gives 1 px and 3 pt gives 4 px, while a 0.5 pt double border gives 3
        // px.
        const int pixels = std::max(style == QLatin1String("double") ? 3 : 1, int(std::lround(points * 4 / 3)));
        QStringList sides;
        // Only the four side names count, in a fixed order, so duplicates and unknown entries are
        // dropped. An empty or missing list means all four sides.
        if (const auto it = args.find("sides"); it != args.end() && it->is_array())
            for (const char* side : {"top", "right", "bottom", "left"})
                if (std::find(it->begin(), it->end(), Json(side)) != it->end())
                    sides += QString::fromLatin1(side);
        if (sides.isEmpty())
            sides = {"top", "right", "bottom", "left"};
        const QString hexColour = colour.captured(1).toUpper();
        QString line = QString::number(pixels) + QStringLiteral("px ") + style + QLatin1Char(' ');
        // All four sides are written as an rgb() colour, such as "1px solid rgb(255, 0, 0)". Fewer
        // sides keep the hex colour and a list, such as "1px dashed #FF0000 sides:top,bottom".
        if (sides.size() == 4) {
            line += QStringLiteral("rgb(%1, %2, %3)")
                        .arg(hexColour.mid(0, 2).toInt(nullptr, 16))
                        .arg(hexColour.mid(2, 2).toInt(nullptr, 16))
                        .arg(hexColour.mid(4, 2).toInt(nullptr, 16));
        } else {
            line += QLatin1Char('#') + hexColour + QStringLiteral(" sides:") + sides.join(QLatin1Char(','));
        }
        // The border is validated on a copy of the layout first, so a rejected border leaves the
        // page unchanged.
        PageLayout probe = page;
        probe.border = line;
        if (!validatePageLayout(pageLayoutToJson(probe)).ok)
            return refuse(QStringLiteral("Choose a page border."));
        page.border = line;
        return r;
    }
    if (command == QLatin1String("lineNumbers")) {
        const QString mode = text(args, "mode");
        const TextPosition s = range.start(), e = range.end();
        for (int i = 0; i < content_.blockCount(); ++i) {
            const Block& b = content_.block(i);
            // Only paragraphs and list items take these settings. Every other block is skipped.
            if (b.type != QLatin1String("paragraph") && b.type != QLatin1String("list-item"))
                continue;
            Block nb = b;
            if (mode == QLatin1String("none"))
                nb.attrs.erase("lineNumbers");
            else if (mode == QLatin1String("continuous"))
                nb.attrs["lineNumbers"] = true;
            else if (mode == QLatin1String("suppress")) {
                // "suppress" clears numbering only on blocks within the selection's block range.
                // The other modes apply to every eligible block.
                if (i < s.block || i > e.block)
                    continue;
                nb.attrs.erase("lineNumbers");
            } else if (mode == QLatin1String("hyphenationAuto"))
                nb.attrs["hyphens"] = "auto";
            else if (mode == QLatin1String("hyphenationNone"))
                nb.attrs.erase("hyphens");
            else
                return refuse(QStringLiteral("Choose None, Continuous or Suppress for Current Paragraph."));
            content_.setBlock(i, canonicalBlock(nb, i));
        }
        return r;
    }
    return std::nullopt;
}

} // namespace lekhora::word
