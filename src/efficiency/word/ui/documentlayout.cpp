/*
 * Lays out a document's blocks (paragraphs, list items, tables, images, breaks, and header and
 * footer bands) as Qt text layouts, stacks them on page sheets, and answers hit-testing, caret and
 * painting queries against that placement. update() recomputes page geometry, reuses per-block
 * layouts cached by block pointer, and then calls paginate(), which gives each block a sheet and a
 * top and records line splits or row shifts where content crosses a sheet's body end. Header and
 * footer blocks are placed once on sheet 0 and repainted on every visible sheet; when they contain
 * a page-number field they are laid out again for each sheet. Hit testing, caret geometry and
 * painting all read the same splits and rowShift values, so positions agree with what is drawn.
 * Every query method reads blocks_ and geometry_, so update() must run first.
 */
#include "efficiency/word/ui/documentlayout.h"

#include "efficiency/word/paragraphborder.h"

#include "efficiency/word/documentformat.h"
#include "efficiency/word/headerfooterparts.h"
#include "efficiency/word/measurement.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace lekhora::word {

using efficiency::jsonString;
using efficiency::numberOf;

namespace {

// Point size used when a run has none; 11pt becomes 11 * 96 / 72 ≈ 14.67 px.
constexpr double kDefaultPoints = 11;
// Inset in pixels on each side of a cell's text: a cell's wrap width loses 10 px and its row
// height gains 10 px.
constexpr double kCellPadding = 5;

// How a table cell is drawn: covered by a merged neighbour, its span, and its fill (the cell's own
// shading, else the table style's header, first-column and banded-row colours).
struct TableCellLook {
    bool covered = false;
    // tableCellLook clamps rowspan to 1..50 and colspan to 1..20, so a zero or negative span from
    // the data still counts as one cell.
    int rowspan = 1;
    int colspan = 1;
    QColor fill;
};

// Reads the cell's own cellFormats entry for the merged flag, the spans and a six-character hex
// shading. Only when that gives no valid fill does the table style pick a colour. Example: style
// "grid-4-accent-2" with headerRow on gives row 0 the orange accent; with bandedRows on, row 3
// gets light grey.
TableCellLook tableCellLook(const Json& attrs, int row, int column)
{
    TableCellLook look;
    const Json& formats = attrs.value("cellFormats", Json::array());
    // A row or column outside cellFormats leaves f null, so the defaults apply: not covered, spans
    // of 1, no fill.
    const Json* f = size_t(row) < formats.size() && size_t(column) < formats[size_t(row)].size()
                        ? &formats[size_t(row)][size_t(column)] : nullptr;
    if (f && f->is_object()) {
        look.covered = f->value("merged", Json(false)) == true;
        look.rowspan = std::clamp(int(numberOf(f->value("rowspan", Json(1))).value_or(1)), 1, 50);
        look.colspan = std::clamp(int(numberOf(f->value("colspan", Json(1))).value_or(1)), 1, 20);
        const QString shading = jsonString(f->value("shading", Json("")));
        // Shading must be exactly six characters with no '#'; "#FF0000" has seven and is ignored.
        if (shading.size() == 6)
            look.fill = QColor(QLatin1Char('#') + shading);
    }
    // An explicit cell shading always wins over the style's colours.
    if (look.fill.isValid())
        return look;
    const QString style = jsonString(attrs.value("tableStyle", Json("")));
    // Plain and grid styles, and a table with no style, get no fill at all.
    if (style.isEmpty() || style == QLatin1String("table-grid") || style.startsWith(QLatin1String("plain-1")))
        return look;
    // headerRow, firstColumn and bandedRows count as on when the attribute is absent.
    const bool header = attrs.value("headerRow", Json(true)) == true && row == 0;
    const bool firstColumn = attrs.value("firstColumn", Json(true)) == true && column == 0;
    // Rows count from 0, so banding falls on rows 1, 3, 5 and so on. Row 0, the header row, is
    // never banded.
    const bool banded = attrs.value("bandedRows", Json(true)) == true && row % 2 == 1;
    const bool dark = style.startsWith(QLatin1String("grid-4")) || style.startsWith(QLatin1String("grid-5"))
                      || style.startsWith(QLatin1String("list-4")) || style.startsWith(QLatin1String("list-3"));
    const QColor accent = style.endsWith(QLatin1String("accent-2")) ? QColor(0xED, 0x7D, 0x31) : QColor(0x44, 0x72, 0xC4);
    // Precedence: a dark style's header takes the accent colour; any other header, or a grid-5
    // first column, takes the pale blue; banding applies only after those. A banded grid-5
    // first-column cell therefore shows pale blue, not the banded blue.
    if (header && dark)
        look.fill = accent;
    else if (header || (firstColumn && style.startsWith(QLatin1String("grid-5"))))
        look.fill = QColor(0xD9, 0xE2, 0xF3);
    else if (banded)
        look.fill = style.startsWith(QLatin1String("grid-5")) ? QColor(0xB4, 0xC6, 0xE7) : QColor(0xF2, 0xF2, 0xF2);
    return look;
}
// Upper bound on the sheet index paginate will advance to; sheets_ is clamped to at most
// kMaxSheets + 1.
constexpr int kMaxSheets = 20000;

// 96 pixels per inch over 72 points per inch, so 12pt becomes 16 px.
double pointsToPixels(double pt) { return pt * 96.0 / 72.0; }

// A canonical "…pt" length in pixels.
double lengthPixels(const Json& attrs, const char* key)
{
    const auto it = attrs.find(key);
    if (it == attrs.end())
        return 0;
    const auto canonical = normaliseMeasurement(*it, MeasurementKind::Length);
    return canonical ? pointsToPixels(canonical->chopped(2).toDouble()) : 0;
}

// Accepts six hex digits with or without a leading '#', then falls back to Qt's colour-name
// parsing. It returns an invalid QColor when neither matches, so callers can choose their own
// default.
QColor colourOf(const QString& value)
{
    static const QRegularExpression hex(QStringLiteral("^#?([0-9A-Fa-f]{6})$"));
    const QRegularExpressionMatch m = hex.match(value);
    if (m.hasMatch())
        return QColor(QLatin1Char('#') + m.captured(1));
    QColor named = QColor::fromString(value);
    return named.isValid() ? named : QColor();
}

// Uses "Calibri" with a sans-serif style hint when no family is given. The pixel size is rounded
// and kept at least 1, so a zero or tiny size still yields a valid font.
QFont fontFor(const std::optional<QString>& family, double pixels, bool bold, bool italic)
{
    QFont font(family.value_or(QStringLiteral("Calibri")));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Any string other than center, right or justify, including an empty one, aligns left.
Qt::Alignment alignmentOf(const QString& a)
{
    if (a == QLatin1String("center"))
        return Qt::AlignHCenter;
    if (a == QLatin1String("right"))
        return Qt::AlignRight;
    if (a == QLatin1String("justify"))
        return Qt::AlignJustify;
    return Qt::AlignLeft;
}

// Builds a laid-out QTextLayout. Only the first line is offset by firstIndent, which is negative
// for a hanging indent; later lines start at 0. Each line's y advances by its height times
// lineHeight, so 20 px lines at 1.5 sit at y 0, 30 and 60.
std::shared_ptr<QTextLayout> makeLayout(const QString& text, const QFont& font,
                                        const QList<QTextLayout::FormatRange>& formats, Qt::Alignment alignment,
                                        double width, double firstIndent, double lineHeight,
                                        const QList<QTextOption::Tab>& tabs = {})
{
    auto layout = std::make_shared<QTextLayout>(text, font);
    layout->setFormats(formats);
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    if (!tabs.isEmpty())
        option.setTabs(tabs);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    double y = 0;
    for (int i = 0;; ++i) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        const double indent = i == 0 ? firstIndent : 0;
        // The 8 px floor keeps a usable wrap width when the indent is at least as large as the
        // available width.
        line.setLineWidth(std::max(8.0, width - indent));
        line.setPosition(QPointF(indent, y));
        y += line.height() * lineHeight;
    }
    layout->endLayout();
    return layout;
}

// Returns the bottom of the last line: its y plus its scaled height. Each pass overwrites h, so
// only the last line counts, and an empty layout gives 0. Three 20 px lines at 1.5 give 60 + 30 =
// 90.
double layoutHeight(const QTextLayout& layout, double lineHeight)
{
    double h = 0;
    for (int i = 0; i < layout.lineCount(); ++i)
        h = layout.lineAt(i).y() + layout.lineAt(i).height() * lineHeight;
    return h;
}

// Turns a list style and a 1-based item number into a marker. Alphabetic markers wrap every 26
// items, so item 27 in lower-alpha is "a.". Roman numerals are built greedily from the table: 14
// becomes "x" then "iv", and upper-roman gives "XIV.".
QString markerFor(const QString& style, int number)
{
    const int index = listStyles().indexOf(style);
    // Any style listed before "decimal" in listStyles(), and any style not listed at all, draws a
    // bullet; this depends on the order of listStyles().
    if (index < 0 || index < listStyles().indexOf(QStringLiteral("decimal")))
        return QStringLiteral("•");
    if (style.contains(QLatin1String("alpha")))
        return QString(QChar((style.startsWith(QLatin1String("upper")) ? 'A' : 'a') + (number - 1) % 26))
               + (style.endsWith(QLatin1String("paren")) ? QStringLiteral(")") : QStringLiteral("."));
    if (style.contains(QLatin1String("roman"))) {
        static const std::pair<int, const char*> numerals[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"},
                                                               {100, "c"},  {90, "xc"},  {50, "l"},  {40, "xl"},
                                                               {10, "x"},   {9, "ix"},   {5, "v"},   {4, "iv"},
                                                               {1, "i"}};
        QString text;
        int n = number;
        for (const auto& [value, letters] : numerals)
            while (n >= value) {
                text += QString::fromLatin1(letters);
                n -= value;
            }
        return (style.startsWith(QLatin1String("upper")) ? text.toUpper() : text) + QLatin1Char('.');
    }
    return QString::number(number) + (style.endsWith(QLatin1String("paren")) ? QStringLiteral(")") : QStringLiteral("."));
}

} // namespace

// Pixel size of a run's font, using kDefaultPoints when the run has no size.
double runPixelSize(const Run& run) { return pointsToPixels(run.fontSize.value_or(kDefaultPoints)); }

// Colour is resolved in steps: the run's colour, or black when it is missing or unparsable; emboss
// replaces it with grey; hidden text then fades to alpha 110. Outline text strokes the outline in
// that colour and fills white. href is applied last, so a link's foreground is always link blue
// and any hidden fade on the foreground is lost.
QTextCharFormat runFormat(const Run& run)
{
    QTextCharFormat f;
    f.setFont(fontFor(run.fontFamily, runPixelSize(run), run.bold, run.italic), QTextCharFormat::FontPropertiesAll);
    QColor colour = run.color ? colourOf(*run.color) : QColor(Qt::black);
    if (!colour.isValid())
        colour = Qt::black;
    if (run.emboss)
        colour = QColor(0x8a, 0x8a, 0x8a);
    if (run.hidden)
        colour.setAlpha(110);
    if (run.outline) {
        f.setTextOutline(QPen(colour, 0.8));
        f.setForeground(Qt::white);
    } else {
        f.setForeground(colour);
    }
    if (run.highlight)
        if (const QColor h = colourOf(*run.highlight); h.isValid())
            f.setBackground(h);
    // dotted, dot-dash, dot-dot-dash, dashed and wavy map to Qt underline styles; any other name
    // keeps a single underline.
    if (run.underline) {
        const QString style = run.underlineStyle.value_or(QStringLiteral("single"));
        QTextCharFormat::UnderlineStyle u = QTextCharFormat::SingleUnderline;
        if (style == QLatin1String("dotted") || style == QLatin1String("dot-dash") || style == QLatin1String("dot-dot-dash"))
            u = style == QLatin1String("dotted") ? QTextCharFormat::DotLine
                : style == QLatin1String("dot-dash") ? QTextCharFormat::DashDotLine
                                                     : QTextCharFormat::DashDotDotLine;
        else if (style == QLatin1String("dashed"))
            u = QTextCharFormat::DashUnderline;
        else if (style == QLatin1String("wavy"))
            u = QTextCharFormat::WaveUnderline;
        f.setUnderlineStyle(u);
        if (run.underlineColor)
            f.setUnderlineColor(colourOf(*run.underlineColor));
    } else if (run.hidden) {
        f.setUnderlineStyle(QTextCharFormat::DotLine);
    }
    // Double strike is drawn as a single strikeout.
    f.setFontStrikeOut(run.strike || run.doubleStrike);
    if (run.superscript)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (run.subscript)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (run.smallCaps)
        f.setFontCapitalization(QFont::SmallCaps);
    // allCaps is applied after smallCaps, so it wins when both are set.
    if (run.allCaps)
        f.setFontCapitalization(QFont::AllUppercase);
    // Letter spacing is given in points and applied as absolute pixels; zero leaves the font's
    // default spacing.
    if (run.charSpacing && *run.charSpacing != 0) {
        f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        f.setFontLetterSpacing(pointsToPixels(*run.charSpacing));
    }
    // charScale is a percentage passed to font stretch and clamped to 1..4000. 100 is skipped as
    // the normal width.
    if (run.charScale && *run.charScale != 100)
        f.setFontStretch(std::clamp(int(*run.charScale), 1, 4000));
    if (run.href)
        f.setForeground(QColor(0x05, 0x63, 0xc1));
    return f;
}

double LaidOutBlock::lineShift(int line) const
{
    double shift = 0;
    for (const auto& [first, extra] : splits)
        if (line >= first)
            shift = extra;
    return shift;
}

// height is the unshifted layout height, so adding the last line's or last row's shift places the
// bottom on the block's final sheet.
double LaidOutBlock::bottom() const
{
    if (text && text->lineCount() > 0) {
        const int last = text->lineCount() - 1;
        return top + lineShift(last) + height;
    }
    if (!rowShift.empty())
        return top + rowShift.back() + height;
    return top + height;
}

// Measures one block at contentWidth_ without placing it vertically; paginate sets top and sheet
// later. The result depends on geometry_ and contentWidth_, which update() sets before it calls
// this.
LaidOutBlock DocumentLayout::layoutBlock(const BlockPtr& source) const
{
    const Block& block = *source;
    LaidOutBlock b;
    b.source = source;
    // Header and footer blocks are placed separately by paginate and redrawn on every sheet by
    // paint.
    b.headerFooter = block.type == QLatin1String("header") || block.type == QLatin1String("footer");
    const double width = contentWidth_;
    b.left = geometry_.margins.left();
    b.width = width;

    if (block.type == QLatin1String("table")) {
        const Json& rows = block.attrs.value("rows", Json::array());
        const Json& formats = block.attrs.value("cellFormats", Json::array());
        // The widest row sets the column count, never below 1. All columns share one width, and
        // shorter rows leave space at their end.
        size_t columns = 1;
        for (const Json& row : rows)
            columns = std::max(columns, row.size());
        b.columnWidth = width / double(columns);
        // The first run supplies the base font for every cell, and each cell's format overrides
        // parts of it.
        const Run base = block.runs.empty() ? nullRun() : block.runs.front();
        for (size_t r = 0; r < rows.size(); ++r) {
            std::vector<std::shared_ptr<QTextLayout>> cells;
            double rowHeight = 0;
            for (size_t c = 0; c < rows[r].size(); ++c) {
                Run run = base;
                QString align = QStringLiteral("left");
                int span = 1;   // a cell spanning columns lays its text out over all of them
                // The span is clamped so it never runs past the last column: at c = 2 of 4 columns
                // it is at most 2.
                if (r < formats.size() && c < formats[r].size() && formats[r][c].is_object())
                    span = std::clamp(int(numberOf(formats[r][c].value("colspan", Json(1))).value_or(1)), 1,
                                      int(columns - c));
                // When a cell has a format object, bold, italic and underline are reset from it,
                // defaulting to false even if the base run had them. Size, family, colour and
                // highlight override only when present.
                if (r < formats.size() && c < formats[r].size() && formats[r][c].is_object()) {
                    const Json& f = formats[r][c];
                    run.bold = f.value("bold", Json(false)) == true;
                    run.italic = f.value("italic", Json(false)) == true;
                    run.underline = f.value("underline", Json(false)) == true;
                    if (f.contains("fontSize"))
                        run.fontSize = numberOf(f["fontSize"]);
                    if (f.contains("fontFamily"))
                        run.fontFamily = jsonString(f["fontFamily"]);
                    if (f.contains("color"))
                        run.color = jsonString(f["color"]);
                    if (f.contains("highlight"))
                        run.highlight = jsonString(f["highlight"]);
                    align = jsonString(f.value("align", Json("left")));
                }
                const QString text = jsonString(rows[r][c]);
                QTextLayout::FormatRange range{0, int(text.size()), runFormat(run)};
                auto cell = makeLayout(text, fontFor(run.fontFamily, runPixelSize(run), run.bold, run.italic), {range},
                                       alignmentOf(align), b.columnWidth * span - 2 * kCellPadding, 0, 1);
                rowHeight = std::max(rowHeight, layoutHeight(*cell, 1) + 2 * kCellPadding);
                cells.push_back(std::move(cell));
            }
            b.cells.push_back(std::move(cells));
            b.rowHeights.push_back(std::max(rowHeight, 20.0));
        }
        // One zero shift per row; paginate fills in real shifts when a table crosses sheets.
        b.rowShift.assign(b.rowHeights.size(), 0);
        for (double h : b.rowHeights)
            b.height += h;
        // Tables and images get a fixed 8 px of space after them.
        b.spaceAfter = 8;
        return b;
    }
    if (block.type == QLatin1String("image")) {
        const QString src = jsonString(block.attrs.value("src", Json("")));
        static const QRegularExpression data(QStringLiteral("^data:image/(png|jpeg|webp|gif);base64,"));
        // Only data URIs shorter than 750000 characters with one of the listed image types are
        // decoded. Any other source leaves b.image null and a placeholder is drawn.
        if (src.size() < 750000 && data.match(src).hasMatch()) {
            const QByteArray bytes = QByteArray::fromBase64(src.mid(src.indexOf(QLatin1Char(',')) + 1).toLatin1());
            b.image.loadFromData(bytes);
        }
        // Falls back to 160 × 120 when width or height are missing; a decoded image's own pixel
        // size replaces both.
        QSizeF size(numberOf(block.attrs.value("width", Json(160))).value_or(160),
                    numberOf(block.attrs.value("height", Json(120))).value_or(120));
        if (!b.image.isNull())
            size = b.image.size();
        // Fits the image inside a box at most min(320, width) wide and 320 tall, but never
        // enlarges it past its own size. An 800 × 400 image becomes 320 × 160, while a 100 × 50
        // image stays as it is.
        size.scale(QSizeF(std::min(320.0, width), 320).boundedTo(size), Qt::KeepAspectRatio);
        b.imageSize = size;
        b.height = size.height();
        b.spaceAfter = 8;
        return b;
    }
    // Every other non-text block type is a fixed 24 px tall.
    if (!isTextBlock(block)) {
        b.height = 24;   // a break: a dashed line across the text
        return b;
    }

    const Json& attrs = block.attrs;
    // Paragraph margins are in points and converted to pixels.
    double left = lengthPixels(attrs, "marginLeft");
    const double right = lengthPixels(attrs, "marginRight");
    b.spaceBefore = lengthPixels(attrs, "marginTop");
    b.spaceAfter = lengthPixels(attrs, "marginBottom");
    double lineHeight = 1;
    // lineHeight is a multiplier clamped to 0.5..10; a value that fails to normalise keeps 1.
    if (const auto lh = attrs.find("lineHeight"); lh != attrs.end())
        if (const auto n = normaliseMeasurement(*lh, MeasurementKind::LineHeight))
            lineHeight = std::clamp(n->toDouble(), 0.5, 10.0);
    double firstIndent = 0;
    const QString mode = jsonString(attrs.value("specialIndentMode", Json("")));
    // The special indent is read only in inches ("0.5in" gives 48 px); other units give 0. It is
    // clamped to half the width. A hanging indent shifts the whole paragraph right and pulls the
    // first line back by the same amount, so the first line starts at the original left.
    if (mode == QLatin1String("firstLine") || mode == QLatin1String("hanging")) {
        const QString amount = jsonString(attrs.value("specialIndentAmount", Json("")));
        const double inches = amount.endsWith(QLatin1String("in")) ? amount.chopped(2).toDouble() : 0;
        const double px = std::clamp(inches * 96, 0.0, width / 2);
        if (mode == QLatin1String("firstLine"))
            firstIndent = px;
        else {
            left += px;
            firstIndent = -px;
        }
    }
    if (block.type == QLatin1String("list-item"))
        left += 24 * std::max(1, jsonString(attrs.value("listLevel", Json("1"))).toInt());
    // The left indent is clamped so at least 24 px remain. The right margin is clamped the same
    // way, so the text width is never below 24 px.
    left = std::clamp(left, 0.0, width - 24);
    b.left = geometry_.margins.left() + left;
    b.width = std::max(24.0, width - left - std::clamp(right, 0.0, width - left - 24));

    QString text;
    QList<QTextLayout::FormatRange> formats;
    // Run texts are joined into one string, and each non-empty run gets a format range at its
    // running offset.
    for (const Run& run : block.runs) {
        if (!run.text.isEmpty())
            formats.append({int(text.size()), int(run.text.size()), runFormat(run)});
        text += run.text;
    }
    const Run first = block.runs.empty() ? nullRun() : block.runs.front();
    QList<QTextOption::Tab> tabs;
    // Header and footer text gets a centre tab at half width and a right tab at the full width, so
    // tab-separated parts fall left, centre and right.
    if (b.headerFooter)
        tabs = {QTextOption::Tab(b.width / 2, QTextOption::CenterTab), QTextOption::Tab(b.width, QTextOption::RightTab)};
    // The layout's base font comes from the first run; the per-run ranges override it.
    b.text = makeLayout(text, fontFor(first.fontFamily, runPixelSize(first), first.bold, first.italic), formats,
                        alignmentOf(block.alignment), b.width, firstIndent, lineHeight, tabs);
    b.height = layoutHeight(*b.text, lineHeight);
    return b;
}

// Order matters: geometry first, then cached or fresh block layouts, then pagination, and in web
// mode a final resize of the single sheet.
void DocumentLayout::update(const EditorContent& content)
{
    PageGeometry geometry = pageGeometry(content.pageLayout);
    // Web view: a single sheet at least 200 px wide and effectively unbounded in height, with 24
    // px margins.
    if (webWidth_ > 0) {
        geometry.sheet = QSizeF(std::max(200.0, webWidth_), 1e7);
        geometry.margins = QMarginsF(24, 24, 24, 24);
    }
    // Cached layouts bake in the content width and the left margin, so a change to either discards
    // the cache.
    if (geometry.sheet.width() != geometry_.sheet.width() || geometry.margins != geometry_.margins)
        cache_.clear();
    geometry_ = geometry;
    decoration_ = pageDecoration(content.pageLayout);
    contentWidth_ = geometry_.contentWidth();

    std::unordered_map<const Block*, LaidOutBlock> next;
    blocks_.clear();
    blocks_.reserve(content.blocks.size());
    header_ = footer_ = -1;
    pageBreaks_ = 0;
    for (size_t i = 0; i < content.blocks.size(); ++i) {
        const BlockPtr& source = content.blocks[i];
        auto found = cache_.find(source.get());
        // A cache hit needs the same Block address and a stored source that is still that same
        // shared pointer; otherwise the block is laid out again.
        LaidOutBlock b = found != cache_.end() && found->second.source == source ? found->second : layoutBlock(source);
        // Splits and row shifts from the last pagination are cleared because paginate rebuilds
        // them; left in place, they would offset lines twice.
        b.splits.clear();
        if (!b.rowShift.empty())
            std::fill(b.rowShift.begin(), b.rowShift.end(), 0.0);
        // next holds only the blocks present now, so layouts of removed blocks drop out when it
        // replaces cache_.
        next.emplace(source.get(), b);
        // Only the first header block and the first footer block become the bands.
        if (source->type == QLatin1String("header") && header_ < 0)
            header_ = int(i);
        else if (source->type == QLatin1String("footer") && footer_ < 0)
            footer_ = int(i);
        // Counted page breaks give pageCount a lower bound.
        if (source->type == QLatin1String("page-break"))
            ++pageBreaks_;
        blocks_.push_back(std::move(b));
    }
    cache_ = std::move(next);
    // Per-sheet band layouts may describe band blocks that have since changed.
    bandCache_.clear();
    paginate();
    if (webWidth_ > 0) {
        // One sheet as tall as its text.
        double bottom = geometry_.margins.top();
        for (const LaidOutBlock& b : blocks_)
            if (!b.headerFooter)
                bottom = std::max(bottom, b.bottom() + b.spaceAfter);
        geometry_.sheet.setHeight(bottom + geometry_.margins.bottom());
        for (LaidOutBlock& b : blocks_)
            if (b.headerFooter && b.source->type == QLatin1String("footer"))
                b.top = geometry_.sheet.height() - PageGeometry::kBandOffset - b.height;
        sheets_ = 1;
    }
}

// Lays out a copy of the block carrying other runs, leaving the shared block untouched. Setting
// source back to the original keeps identity checks such as bandForSheet's working.
LaidOutBlock DocumentLayout::layoutRuns(const BlockPtr& source, const std::vector<Run>& runs) const
{
    auto copy = std::make_shared<Block>(*source);
    copy->runs = runs;
    LaidOutBlock b = layoutBlock(copy);
    b.source = source;
    return b;
}

// On sheet 0, or for a band with no page-number field, the shared layout is used. Otherwise the
// key packs the band index into the upper 32 bits and the sheet into the lower ones: band 3, sheet
// 2 gives 3<<32 | 2. An entry is reused while its source still matches, and the cache is emptied
// wholesale once it exceeds 64 entries.
const LaidOutBlock& DocumentLayout::bandForSheet(int band, int sheet) const
{
    const LaidOutBlock& first = blocks_[size_t(band)];
    if (sheet == 0 || !hasPageNumberField(*first.source))
        return first;
    const qint64 key = qint64(band) << 32 | qint64(sheet);
    auto found = bandCache_.find(key);
    if (found == bandCache_.end() || found->second.source != first.source) {
        if (bandCache_.size() > 64)
            bandCache_.clear();
        LaidOutBlock b = layoutRuns(first.source, runsForSheet(first.source->runs, sheet));
        // The per-sheet copy keeps the sheet-0 top of the band; paint adds sheetTop for each
        // sheet.
        b.top = first.top;
        found = bandCache_.insert_or_assign(key, std::move(b)).first;
    }
    return found->second;
}

// The top margin, pushed down when the header band needs more: kBandOffset plus the header height
// plus a 6 px gap. The result is offset by the sheet's top.
double DocumentLayout::bodyTop(int sheet) const
{
    double top = geometry_.margins.top();
    if (header_ >= 0)
        top = std::max(top, PageGeometry::kBandOffset + blocks_[size_t(header_)].height + 6);
    return sheetTop(sheet) + top;
}

// Mirrors bodyTop for the footer. The result always lies at least 24 px below bodyTop, so the body
// area is never empty.
double DocumentLayout::bodyEnd(int sheet) const
{
    double end = geometry_.sheet.height() - geometry_.margins.bottom();
    if (footer_ >= 0)
        end = std::min(end, geometry_.sheet.height() - PageGeometry::kBandOffset - blocks_[size_t(footer_)].height - 6);
    return std::max(sheetTop(sheet) + end, bodyTop(sheet) + 24);
}

// At least one page more than the count of page breaks, even when pagination produced fewer
// sheets.
int DocumentLayout::pageCount() const { return std::max(sheets_, pageBreaks_ + 1); }

// Maps a y coordinate to a sheet by dividing by geometry_.step(), clamped to the existing sheets,
// so negative y gives sheet 0.
int DocumentLayout::sheetAt(double y) const
{
    return std::clamp(int(std::floor(y / geometry_.step())), 0, sheets_ - 1);
}

// Walks the body blocks with a y cursor. Text blocks that overflow are split between lines,
// keeping two lines on each side where possible. Tables shift the rows that cross the end onto the
// next sheet. Other blocks move whole when they fit on an empty sheet. A block taller than a whole
// body stays where it is and overflows.
void DocumentLayout::paginate()
{
    int sheet = 0;
    double y = bodyTop(0);
    // The body height is measured on sheet 0 and used to decide whether a block could fit on a
    // fresh sheet at all.
    const double bodyHeight = bodyEnd(0) - bodyTop(0);
    for (LaidOutBlock& b : blocks_) {
        if (b.headerFooter) {
            // Drawn again on every sheet; the first sheet's place is where the caret goes.
            b.sheet = 0;
            b.top = b.source->type == QLatin1String("header")
                        ? PageGeometry::kBandOffset
                        : geometry_.sheet.height() - PageGeometry::kBandOffset - b.height;
            continue;
        }
        y += b.spaceBefore;
        // When the space before a block alone reaches the body end, the block starts the next
        // sheet, and that spacing is not added again at the new top.
        if (y >= bodyEnd(sheet) && sheet < kMaxSheets) {
            ++sheet;
            y = bodyTop(sheet);
        }
        b.sheet = sheet;
        b.top = y;
        if (b.text && b.text->lineCount() > 0 && b.top + b.height > bodyEnd(sheet)) {
            const QTextLayout& tl = *b.text;
            const int lines = tl.lineCount();
            // Lines that do not fit move on, keeping two lines on each side of every split.
            while (sheet < kMaxSheets) {
                // Finds the first line whose bottom, with the current shifts, crosses the body end
                // by more than 0.5 px.
                int k = -1;
                for (int i = 0; i < lines; ++i) {
                    const QTextLine line = tl.lineAt(i);
                    const double bottom = b.top + line.y() + b.lineShift(i) + line.height();
                    if (bottom > bodyEnd(sheet) + 0.5) {
                        k = i;
                        break;
                    }
                }
                if (k < 0)
                    break;
                // The first line of the part on the current sheet: 0 before any split, otherwise
                // the line that started the last split.
                const int firstOnSheet = b.splits.empty() ? 0 : b.splits.back().first;
                if (k - firstOnSheet < 2 && b.splits.empty()) {
                    if (b.top > bodyTop(sheet) + 0.5 && b.height <= bodyHeight) {
                        ++sheet;
                        b.sheet = sheet;
                        b.top = bodyTop(sheet);
                        continue;
                    }
                    if (k == 0)
                        break;
                }
                if (lines - k < 2)
                    k = lines - 2;
                // Unless the block's first part already starts at the top of a sheet, at least one
                // line stays on the current part. If k still does not pass firstOnSheet, the loop
                // stops rather than record an empty part.
                if (k - firstOnSheet < 2 && !(b.splits.empty() && b.top <= bodyTop(sheet) + 0.5))
                    k = std::max(k, firstOnSheet + 1);
                if (k <= firstOnSheet)
                    break;
                ++sheet;
                // Lines from k onward are shifted so that line k starts at the next sheet's
                // bodyTop. With top 700, line k at y 300 and a next bodyTop of 1200, the extra
                // offset is 200.
                b.splits.emplace_back(k, bodyTop(sheet) - (b.top + tl.lineAt(k).y()));
            }
        } else if (!b.rowHeights.empty() && b.top + b.height > bodyEnd(sheet)) {
            // rowTop tracks each row's unshifted top, and shift is the offset applied to this row
            // and every later one until another break.
            double rowTop = b.top;
            double shift = 0;
            for (size_t r = 0; r < b.rowHeights.size(); ++r) {
                if (rowTop + shift + b.rowHeights[r] > bodyEnd(sheet) && sheet < kMaxSheets) {
                    if (r == 0 && b.top > bodyTop(sheet) + 0.5 && b.height <= bodyHeight) {
                        ++sheet;
                        b.sheet = sheet;
                        b.top = rowTop = bodyTop(sheet);
                        continue;
                    }
                    // A later row crossing the end starts the next sheet. With rowTop 980 and a
                    // next bodyTop of 1100, that row and the rows after it shift by 120.
                    if (r > 0) {
                        ++sheet;
                        shift = bodyTop(sheet) - rowTop;
                    }
                }
                b.rowShift[r] = shift;
                rowTop += b.rowHeights[r];
            }
        } else if (b.top + b.height > bodyEnd(sheet) && b.top > bodyTop(sheet) + 0.5 && b.height <= bodyHeight
                   && sheet < kMaxSheets) {
            // Images, breaks and tables that never reached the split branch move whole when they
            // overflow, are not at a sheet's top and fit in a body.
            ++sheet;
            b.sheet = sheet;
            b.top = bodyTop(sheet);
        }
        // y resumes after the block's last part. sheet never goes backwards and follows y when a
        // block ran past the body without being split, with y capped at the current sheet's bottom
        // edge before it is mapped to a sheet.
        y = b.bottom() + b.spaceAfter;
        sheet = std::max(sheet, sheetAt(std::min(y, sheetTop(sheet) + geometry_.sheet.height())));
    }
    // sheets_ counts sheets up to the last one used, between 1 and kMaxSheets + 1.
    sheets_ = std::clamp(sheet + 1, 1, kMaxSheets + 1);
}

// --- hit testing and caret ----------------------------------------------------------------------

TextPosition DocumentLayout::hitTest(const QPointF& point) const
{
    // Picks the nearest body block by vertical distance, measured from its space before to its
    // space after, and stops at the first block that contains the point. Ties favour the earlier
    // block, and with no body blocks it returns a default position.
    int best = -1;
    double bestDistance = 1e18;
    for (size_t i = 0; i < blocks_.size(); ++i) {
        const LaidOutBlock& b = blocks_[i];
        if (b.headerFooter)
            continue;
        const double top = b.top - b.spaceBefore;
        const double bottom = b.bottom() + b.spaceAfter;
        const double d = point.y() < top ? top - point.y() : point.y() > bottom ? point.y() - bottom : 0;
        if (d < bestDistance) {
            bestDistance = d;
            best = int(i);
        }
        if (d == 0)
            break;
    }
    if (best < 0)
        return {};
    return hitText(blocks_[size_t(best)], best, point);
}

QString DocumentLayout::bandAt(const QPointF& point) const
{
    // Returns "header" or "footer" when the point lies on a sheet above the body or below it, with
    // 2 px of slack; anything else, including points off the sheet, gives an empty string.
    const int sheet = sheetAt(point.y());
    const double y = point.y() - sheetTop(sheet);
    if (point.x() < 0 || point.x() > geometry_.sheet.width() || y < 0 || y > geometry_.sheet.height())
        return {};
    if (point.y() < bodyTop(sheet) - 2)
        return QStringLiteral("header");
    if (point.y() > bodyEnd(sheet) + 2)
        return QStringLiteral("footer");
    return {};
}

TextPosition DocumentLayout::hitTestBand(int block, const QPointF& point) const
{
    if (block < 0 || block >= int(blocks_.size()))
        return {};
    // Band blocks keep their sheet-0 positions, so the point is made relative to the top of its
    // own sheet.
    const int sheet = sheetAt(point.y());
    return hitText(blocks_[size_t(block)], block, QPointF(point.x(), point.y() - sheetTop(sheet)));
}

QRectF DocumentLayout::tableHandleRect(int block) const
{
    if (block < 0 || block >= int(blocks_.size()) || blocks_[size_t(block)].cells.empty())
        return {};
    const LaidOutBlock& b = blocks_[size_t(block)];
    // A 13 px square placed 16 px above and to the left of the table's top-left corner; an empty
    // rectangle for blocks that are not tables.
    return QRectF(b.left - 16, b.top - 16, 13, 13);
}

// Tries, in order, the whole-table handle, an 8 px strip above the top edge that selects a column,
// and a 12 px strip left of the rows that selects a row. The column count comes back from width /
// columnWidth, so 600 / 150 gives 4. With no match it returns a default-constructed handle.
DocumentLayout::TableHandle DocumentLayout::tableHandleAt(const QPointF& point) const
{
    TableHandle h;
    for (size_t i = 0; i < blocks_.size(); ++i) {
        const LaidOutBlock& b = blocks_[i];
        if (b.cells.empty() || point.y() < b.top - 18 || point.y() > b.bottom() + 2)
            continue;
        const int columns = b.columnWidth > 0 ? int(std::lround(b.width / b.columnWidth)) : 0;
        if (tableHandleRect(int(i)).adjusted(-2, -2, 2, 2).contains(point))
            return {int(i), TableHandle::Table, 0};
        // Just above the top edge: a column.
        if (point.y() >= b.top - 8 && point.y() < b.top && point.x() >= b.left && point.x() < b.left + b.width) {
            const int column = std::clamp(int((point.x() - b.left) / b.columnWidth), 0, std::max(0, columns - 1));
            return {int(i), TableHandle::Column, column};
        }
        // Just left of a row.
        if (point.x() >= b.left - 12 && point.x() < b.left && point.y() >= b.top) {
            double rowTop = b.top;
            for (size_t r = 0; r < b.rowHeights.size(); ++r) {
                const double top = rowTop + b.rowShift[r];
                if (point.y() >= top && point.y() < top + b.rowHeights[r])
                    return {int(i), TableHandle::Row, int(r)};
                rowTop += b.rowHeights[r];
            }
        }
    }
    return h;
}

// For text, takes the first line whose shifted bottom lies below the point, else the last line,
// and maps x to an offset relative to b.left. For tables, finds the row by shifted bottoms and the
// column from the uniform column width, ignoring spans, then the line inside that cell. For images
// and breaks, offset 1 means right of centre.
TextPosition DocumentLayout::hitText(const LaidOutBlock& b, int best, const QPointF& point) const
{
    TextPosition p{best, 0};
    if (b.text) {
        const QTextLayout& tl = *b.text;
        int line = tl.lineCount() - 1;
        for (int i = 0; i < tl.lineCount(); ++i) {
            const QTextLine l = tl.lineAt(i);
            if (point.y() < b.top + b.lineShift(i) + l.y() + l.height()) {
                line = i;
                break;
            }
        }
        // A layout with no lines leaves line at -1, so the offset stays 0.
        if (line >= 0)
            p.offset = tl.lineAt(line).xToCursor(point.x() - b.left);
        return p;
    }
    if (!b.cells.empty()) {
        double rowTop = b.top;
        size_t row = b.rowHeights.size() - 1;
        for (size_t r = 0; r < b.rowHeights.size(); ++r) {
            if (point.y() < rowTop + b.rowShift[r] + b.rowHeights[r]) {
                row = r;
                break;
            }
            rowTop += b.rowHeights[r];
        }
        // The row's drawn top: the heights of the rows above plus this row's own shift.
        double rowStart = b.top;
        for (size_t r = 0; r < row; ++r)
            rowStart += b.rowHeights[r];
        rowStart += b.rowShift[row];
        const auto& cells = b.cells[row];
        if (cells.empty())
            return p;
        const int column = std::clamp(int((point.x() - b.left) / b.columnWidth), 0, int(cells.size()) - 1);
        const QTextLayout& cell = *cells[size_t(column)];
        p.row = int(row);
        p.column = column;
        int line = cell.lineCount() - 1;
        for (int i = 0; i < cell.lineCount(); ++i)
            if (point.y() < rowStart + kCellPadding + cell.lineAt(i).y() + cell.lineAt(i).height()) {
                line = i;
                break;
            }
        if (line >= 0)
            p.offset = cell.lineAt(line).xToCursor(point.x() - b.left - column * b.columnWidth - kCellPadding);
        return p;
    }
    // Images and breaks have only two positions: 0 before the block and 1 after it.
    p.offset = point.x() > b.left + (b.imageSize.isValid() ? b.imageSize.width() : b.width) / 2 ? 1 : 0;
    return p;
}

// Returns a 1 px wide caret in layout coordinates; body blocks already include their sheet offset,
// and paint adds the offset for bands. The offset is clamped to the text length, and if no line
// holds it the caret goes on the last line.
QRectF DocumentLayout::caretRect(const TextPosition& pos) const
{
    if (pos.block < 0 || pos.block >= int(blocks_.size()))
        return {};
    const LaidOutBlock& b = blocks_[size_t(pos.block)];
    if (b.text && b.text->lineCount() > 0) {
        const QTextLine line = b.text->lineForTextPosition(std::min(pos.offset, int(b.text->text().size())));
        const QTextLine l = line.isValid() ? line : b.text->lineAt(b.text->lineCount() - 1);
        const double x = l.cursorToX(std::min(pos.offset, int(b.text->text().size())));
        return QRectF(b.left + x, b.top + b.lineShift(l.lineNumber()) + l.y(), 1, l.height());
    }
    if (pos.inCell() && size_t(pos.row) < b.cells.size() && size_t(pos.column) < b.cells[size_t(pos.row)].size()) {
        // The shift of this row is added once; the loop then adds the unshifted heights of the
        // rows above.
        double rowTop = b.top + b.rowShift[size_t(pos.row)];
        for (int r = 0; r < pos.row; ++r)
            rowTop += b.rowHeights[size_t(r)];
        const QTextLayout& cell = *b.cells[size_t(pos.row)][size_t(pos.column)];
        const QTextLine line = cell.lineForTextPosition(std::min(pos.offset, int(cell.text().size())));
        const QTextLine l = line.isValid() ? line : cell.lineAt(std::max(0, cell.lineCount() - 1));
        // A cell with no line gets a 16 px caret at its padded top-left.
        if (!l.isValid())
            return QRectF(b.left + pos.column * b.columnWidth + kCellPadding, rowTop + kCellPadding, 1, 16);
        return QRectF(b.left + pos.column * b.columnWidth + kCellPadding + l.cursorToX(pos.offset),
                      rowTop + kCellPadding + l.y(), 1, l.height());
    }
    // An image or break has its caret at the left edge, or at the right edge for offset 1, and is
    // at least 16 px tall.
    const double x = pos.offset > 0 ? b.left + (b.imageSize.isValid() ? b.imageSize.width() : b.width) : b.left;
    return QRectF(x, b.top, 1, std::max(16.0, b.height));
}

TextPosition DocumentLayout::lineMove(const TextPosition& from, int direction, double x) const
{
    const QRectF caret = caretRect(from);
    const double y = direction > 0 ? caret.bottom() + 2 : caret.top() - 2;
    // Inside a table, up or down goes to the same column in the adjacent row at offset 0. Past the
    // first or last row it leaves the table by hit testing 1 px inside the neighbouring block at
    // the given x.
    if (from.inCell()) {
        TextPosition p = from;
        const LaidOutBlock& b = blocks_[size_t(from.block)];
        const int row = from.row + direction;
        if (row >= 0 && row < int(b.cells.size()) && from.column < int(b.cells[size_t(row)].size())) {
            p.row = row;
            p.offset = 0;
            return p;
        }
        const int next = from.block + direction;
        if (next < 0 || next >= int(blocks_.size()))
            return from;
        return hitTest(QPointF(x, direction > 0 ? blocks_[size_t(next)].top + 1 : blocks_[size_t(next)].bottom() - 1));
    }
    const LaidOutBlock& b = blocks_[size_t(from.block)];
    // Within a paragraph it moves to the neighbouring line at the same x, using the line that
    // holds the current offset.
    if (b.text) {
        const QTextLine line = b.text->lineForTextPosition(std::min(from.offset, int(b.text->text().size())));
        const int target = (line.isValid() ? line.lineNumber() : 0) + direction;
        if (target >= 0 && target < b.text->lineCount())
            return {from.block, b.text->lineAt(target).xToCursor(x - b.left)};
    }
    // Header and footer blocks are skipped when moving between blocks.
    int next = from.block + direction;
    while (next >= 0 && next < int(blocks_.size()) && blocks_[size_t(next)].headerFooter)
        next += direction;
    if (next < 0 || next >= int(blocks_.size()))
        return direction > 0 ? lineEdge(from, true) : TextPosition{from.block, 0};
    const LaidOutBlock& n = blocks_[size_t(next)];
    if (n.text && n.text->lineCount() > 0) {
        const QTextLine l = n.text->lineAt(direction > 0 ? 0 : n.text->lineCount() - 1);
        return {next, l.xToCursor(x - n.left)};
    }
    Q_UNUSED(y);
    return {next, 0};
}

// The start is the line's first character. The end is after its last character, except that a
// wrapped line's trailing space is excluded, because an offset just past it belongs to the start
// of the next line. Cells and non-text blocks return the position unchanged.
TextPosition DocumentLayout::lineEdge(const TextPosition& from, bool end) const
{
    const LaidOutBlock& b = blocks_[size_t(from.block)];
    if (from.inCell() || !b.text)
        return from;
    const QTextLine line = b.text->lineForTextPosition(std::min(from.offset, int(b.text->text().size())));
    if (!line.isValid())
        return from;
    if (!end)
        return {from.block, line.textStart()};
    int offset = line.textStart() + line.textLength();
    const QString& text = b.text->text();
    if (line.lineNumber() + 1 < b.text->lineCount() && offset > line.textStart() && text.at(offset - 1).isSpace())
        --offset;
    return {from.block, offset};
}

// --- painting -----------------------------------------------------------------------------------

namespace {

// A paragraph's border around one page's part of it: the top line on the first part, the bottom
// line on the last, the sides on every part, so a border continues across a page split.
void paintParagraphBorder(QPainter& p, const Block& block, const QRectF& r, bool first, bool last)
{
    // The border must be a string attribute that parseBorder turns into at least one side;
    // otherwise nothing is drawn.
    const auto it = block.attrs.find("border");
    if (it == block.attrs.end() || !it->is_string())
        return;
    const ParagraphBorder border = parseBorder(jsonString(*it));
    if (border.sides.isEmpty())
        return;
    const BorderLine line = parseBorderLine(border.line);
    // A double border draws two 1 px lines, the second moved inward by gap: at least 2 px, and a 6
    // px width gives 4 px.
    const bool twin = line.style == QLatin1String("double");
    QPen pen(QColor(line.red, line.green, line.blue), twin ? 1.0 : double(line.width));
    pen.setStyle(line.style == QLatin1String("dotted")   ? Qt::DotLine
                 : line.style == QLatin1String("dashed") ? Qt::DashLine
                                                         : Qt::SolidLine);
    pen.setCapStyle(Qt::FlatCap);
    // The painter state is saved so the border pen does not carry over into later drawing.
    p.save();
    p.setPen(pen);
    const auto draw = [&](QPointF a, QPointF z, QPointF inward) {
        p.drawLine(a, z);
        if (twin)
            p.drawLine(a + inward, z + inward);
    };
    const double gap = std::max(2.0, line.width / 1.5);
    if (first && border.sides.contains(QStringLiteral("top")))
        draw(r.topLeft(), r.topRight(), {0, gap});
    if (last && border.sides.contains(QStringLiteral("bottom")))
        draw(r.bottomLeft(), r.bottomRight(), {0, -gap});
    if (border.sides.contains(QStringLiteral("left")))
        draw(r.topLeft(), r.bottomLeft(), {gap, 0});
    if (border.sides.contains(QStringLiteral("right")))
        draw(r.topRight(), r.bottomRight(), {-gap, 0});
    p.restore();
}

} // namespace

// sheetOffset moves bands, which store sheet-0 positions, onto later sheets; body blocks pass 0
// because their top is already absolute. Text blocks draw selection highlights, background, list
// marker, each page part, the pilcrow and the caret, in that order.
void DocumentLayout::paintBlock(QPainter& p, const LaidOutBlock& b, int index, double sheetOffset,
                                const PaintState& s, const QRectF& visible) const
{
    const Block& block = *b.source;
    const TextRange range = s.selection.range;
    const TextPosition start = range.start();
    const TextPosition end = range.end();
    const double top = b.top + sheetOffset;

    if (b.text) {
        QList<QTextLayout::FormatRange> selections;
        const auto addRange = [&](const TextRange& r) {
            const TextPosition a = r.start();
            const TextPosition z = r.end();
            // Ranges that start in a cell, miss this block or are collapsed are ignored. On blocks
            // before the range's last one, the range runs one past the text so the paragraph end
            // shows as selected, and every highlight is at least one character long.
            if (a.inCell() || index < a.block || index > z.block || r.collapsed())
                return;
            const int from = index == a.block ? a.offset : 0;
            const int to = index == z.block ? z.offset : int(b.text->text().size()) + 1;
            QTextCharFormat f;
            f.setBackground(QColor(0x9c, 0xc3, 0xf5));
            selections.append({from, std::max(1, to - from), f});
        };
        addRange(range);
        for (const TextRange& r : s.selection.findRanges)
            addRange(r);
        // Background shading of the paragraph.
        if (const auto bg = block.attrs.find("backgroundColor"); bg != block.attrs.end()) {
            // Accepts only the exact form "rgb(r, g, b)" with single spaces, and fills from the
            // block's top to bottom(), so a split paragraph is filled across its whole span.
            static const QRegularExpression rgb(QStringLiteral("^rgb\\((\\d+), (\\d+), (\\d+)\\)$"));
            const QRegularExpressionMatch m = rgb.match(jsonString(*bg));
            if (m.hasMatch())
                p.fillRect(QRectF(b.left, top, b.width, b.bottom() - b.top),
                           QColor(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()));
        }
        if (block.type == QLatin1String("list-item")) {
            // The number counts the consecutive list items just above with the same listStyle; any
            // other block or style restarts at 1. Three decimal items in a row read "1.", "2." and
            // "3.", whatever their levels.
            int number = 1;
            for (int i = index - 1; i >= 0 && blocks_[size_t(i)].source->type == QLatin1String("list-item")
                                    && blocks_[size_t(i)].source->attrs.value("listStyle", Json(""))
                                           == block.attrs.value("listStyle", Json(""));
                 --i)
                ++number;
            const QString marker = markerFor(jsonString(block.attrs.value("listStyle", Json("bullet"))), number);
            const Run first = block.runs.empty() ? nullRun() : block.runs.front();
            p.setFont(fontFor(first.fontFamily, runPixelSize(first), false, false));
            p.setPen(Qt::black);
            const double ascent = b.text->lineCount() ? b.text->lineAt(0).ascent() : 12;
            // The marker sits 20 px left of the text on the first line's baseline, or 12 px down
            // when there are no lines.
            p.drawText(QPointF(b.left - 20, top + ascent), marker);
        }
        const QTextLayout& tl = *b.text;
        // The parts start with the unshifted one, followed by one per split. Each part redraws the
        // same layout clipped to its own lines at its own shift, so every sheet shows only its
        // lines; the clip is wide so that only its vertical range limits what is drawn.
        std::vector<std::pair<int, double>> segments{{0, 0.0}};
        for (const auto& split : b.splits)
            segments.push_back(split);
        for (size_t sgi = 0; sgi < segments.size(); ++sgi) {
            const int from = segments[sgi].first;
            const int to = sgi + 1 < segments.size() ? segments[sgi + 1].first : tl.lineCount();
            if (from >= to || from >= tl.lineCount())
                continue;
            const double shift = segments[sgi].second;
            const double y0 = top + shift + tl.lineAt(from).y();
            const QTextLine last = tl.lineAt(to - 1);
            const double y1 = top + shift + last.y() + last.height() + 2;
            // Parts wholly outside the visible rectangle are skipped.
            if (y1 < visible.top() || y0 > visible.bottom())
                continue;
            p.save();
            p.setClipRect(QRectF(0, y0 - 1, geometry_.sheet.width() + 4000, y1 - y0 + 1));
            tl.draw(&p, QPointF(b.left, top + shift), selections);
            p.restore();
            // The top border goes only on the first part and the bottom border only on the part
            // holding the last line.
            paintParagraphBorder(p, block, QRectF(b.left - 4, y0 - 2, b.width + 8, y1 - y0 + 2), sgi == 0,
                                 to >= tl.lineCount());
        }
        if (s.formattingMarks) {
            // The pilcrow is drawn just after the last line's natural text width, using that
            // line's shift.
            const QTextLine last = tl.lineAt(tl.lineCount() - 1);
            p.setPen(QColor(0x3b, 0x82, 0xf6));
            p.setFont(QFont(QStringLiteral("Sans"), 9));
            p.drawText(QPointF(b.left + last.naturalTextWidth() + last.x() + 2,
                               top + b.lineShift(last.lineNumber()) + last.y() + last.ascent()),
                       QStringLiteral("¶"));
        }
        // The caret is drawn only for a collapsed selection outside a cell in this block;
        // sheetOffset is added because caretRect gives band positions on sheet 0.
        if (s.caretVisible && range.collapsed() && !range.focus.inCell() && range.focus.block == index) {
            const QRectF c = caretRect(range.focus);
            p.fillRect(QRectF(c.left(), c.top() + sheetOffset, 1.2, c.height()), Qt::black);
        }
        return;
    }
    if (!b.cells.empty()) {
        double rowTop = top;
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 0.8));
        for (size_t r = 0; r < b.cells.size(); ++r) {
            // Each row is drawn at its own shift. A rowspan cell's height sums the unshifted
            // heights of the rows it covers, without going past the last row.
            const double y = rowTop + b.rowShift[r];
            for (size_t c = 0; c < b.cells[r].size(); ++c) {
                const TableCellLook look = tableCellLook(block.attrs, int(r), int(c));
                // Cells covered by a merged neighbour are skipped, so the merged area is filled
                // and outlined once.
                if (look.covered)
                    continue;
                double height = 0;
                for (int k = 0; k < look.rowspan && r + size_t(k) < b.rowHeights.size(); ++k)
                    height += b.rowHeights[r + size_t(k)];
                const QRectF cellRect(b.left + double(c) * b.columnWidth, y, b.columnWidth * look.colspan, height);
                if (look.fill.isValid())
                    p.fillRect(cellRect, look.fill);
                const bool selected = s.selection.cells.block == index
                                      && std::any_of(s.selection.cells.cells.begin(), s.selection.cells.cells.end(),
                                                     [&](const CellRef& ref) {
                                                         return ref.row == int(r) && ref.column == int(c);
                                                     });
                if (selected)
                    p.fillRect(cellRect, QColor(0xc7, 0xdc, 0xf8));
                p.drawRect(cellRect);
                QList<QTextLayout::FormatRange> selections;
                // An in-cell text selection is highlighted only in the start cell, from the start
                // offset to the end offset.
                if (start.inCell() && start.block == index && start.row == int(r) && start.column == int(c)
                    && !range.collapsed()) {
                    QTextCharFormat f;
                    f.setBackground(QColor(0x9c, 0xc3, 0xf5));
                    selections.append({start.offset, end.offset - start.offset, f});
                }
                b.cells[r][c]->draw(&p, cellRect.topLeft() + QPointF(kCellPadding, kCellPadding), selections);
            }
            rowTop += b.rowHeights[r];
        }
        if (s.caretVisible && range.collapsed() && range.focus.inCell() && range.focus.block == index) {
            const QRectF c = caretRect(range.focus);
            p.fillRect(QRectF(c.left(), c.top() + sheetOffset, 1.2, c.height()), Qt::black);
        }
        // The table handle appears while the caret is in the table or its cells are selected.
        if ((range.focus.inCell() && range.focus.block == index) || s.selection.cells.block == index) {
            // "✥": select the whole table.
            const QRectF handle = tableHandleRect(index).translated(0, sheetOffset);
            p.fillRect(handle, Qt::white);
            p.setPen(QColor(0x40, 0x40, 0x40));
            p.drawRect(handle);
            QFont f(QStringLiteral("Sans"));
            f.setPixelSize(10);
            p.setFont(f);
            p.drawText(handle, Qt::AlignCenter, QStringLiteral("✥"));
        }
        return;
    }
    // A decoded image is drawn at its fitted size; otherwise a placeholder box shows the alt text,
    // or "Picture" when there is none.
    if (b.imageSize.isValid()) {
        const QRectF target(b.left, top, b.imageSize.width(), b.imageSize.height());
        if (!b.image.isNull())
            p.drawImage(target, b.image);
        else {
            p.fillRect(target, QColor(0xf1, 0xf5, 0xf9));
            p.setPen(QColor(0x94, 0xa3, 0xb8));
            p.drawRect(target);
            p.drawText(target, Qt::AlignCenter, jsonString(block.attrs.value("alt", Json("Picture"))));
        }
    } else {
        // A break is drawn as a dashed line at the middle of its 24 px height, labelled by its
        // type.
        p.setPen(QPen(QColor(0x64, 0x74, 0x8b), 1, Qt::DashLine));
        p.drawLine(QPointF(b.left, top + 12), QPointF(b.left + b.width, top + 12));
        p.setFont(QFont(QStringLiteral("Sans"), 8));
        p.drawText(QRectF(b.left, top, b.width, 24), Qt::AlignCenter,
                   block.type == QLatin1String("section-break") ? QStringLiteral(" Section Break ")
                                                                : QStringLiteral(" Page Break "));
    }
    // The whole block is highlighted when it lies strictly inside the selection, or the selection
    // starts at its offset 0, or ends at offset 1 or more, which is after an image or break.
    const bool selectedWhole = !range.collapsed() && index >= start.block && index <= end.block
                               && (index > start.block || start.offset == 0) && (index < end.block || end.offset >= 1);
    if (selectedWhole)
        p.fillRect(QRectF(b.left, top, b.imageSize.isValid() ? b.imageSize.width() : b.width, b.height),
                   QColor(0x9c, 0xc3, 0xf5, 120));
    // Caret for an image or break block, at the edge that caretRect picks.
    if (s.caretVisible && range.collapsed() && range.focus.block == index) {
        const QRectF c = caretRect(range.focus);
        p.fillRect(QRectF(c.left(), c.top() + sheetOffset, 1.2, c.height()), Qt::black);
    }
}

// Draws every sheet that overlaps the visible rectangle: shadow, under-text layers, border, both
// bands with per-sheet page numbers, and the band guides while a band is edited. Body blocks
// within 4 px of the visible range are drawn afterwards, so they sit on top of the sheet layers.
void DocumentLayout::paint(QPainter& p, const QRectF& visible, const PaintState& s) const
{
    const QSizeF sheet = geometry_.sheet;
    const int first = sheetAt(visible.top());
    const int last = sheetAt(visible.bottom());
    for (int i = first; i <= last; ++i) {
        const QRectF r(0, sheetTop(i), sheet.width(), sheet.height());
        if (s.shadow)
            p.fillRect(r.translated(3, 3), QColor(0, 0, 0, 40));
        // Layers under the text: page colour, watermark, page border.
        paintSheetUnder(p, r, decoration_);
        paintSheetBorder(p, r,
                         QRectF(geometry_.margins.left(), bodyTop(i), contentWidth_, bodyEnd(i) - bodyTop(i)),
                         QRectF(0, sheetTop(i) + PageGeometry::kBandOffset, sheet.width(),
                                sheet.height() - 2 * PageGeometry::kBandOffset),
                         decoration_);
        // Header and footer on every sheet, each page-number field showing its sheet's number;
        // faded while the body is edited, outlined while they are.
        for (int band : {header_, footer_}) {
            if (band < 0)
                continue;
            const LaidOutBlock& b = bandForSheet(band, i);
            const bool editing = s.editingArea == b.source->type;
            PaintState here = s;
            // Caret and selection show only in the band being edited, and only on the sheet where
            // the editing happens.
            if (!editing || i != s.bandSheet) {
                here.caretVisible = false;
                here.selection = {};
            }
            p.save();
            if (s.editingArea.isEmpty())
                p.setOpacity(0.55);
            paintBlock(p, b, band, sheetTop(i), here, visible);
            p.restore();
        }
        // While a band is edited, dashed guides are drawn 3 px outside the body edges, with
        // labelled tags just left of the left margin.
        if (!s.editingArea.isEmpty()) {
            p.save();
            p.setPen(QPen(QColor(0x2b, 0x57, 0x9a), 1, Qt::DashLine));
            p.setFont(QFont(QStringLiteral("Sans"), 8));
            const double headerLine = bodyTop(i) - 3;
            const double footerLine = bodyEnd(i) + 3;
            p.drawLine(QPointF(0, headerLine), QPointF(sheet.width(), headerLine));
            p.drawLine(QPointF(0, footerLine), QPointF(sheet.width(), footerLine));
            const QRectF headerTag(geometry_.margins.left() - 60, headerLine, 56, 16);
            const QRectF footerTag(geometry_.margins.left() - 60, footerLine - 16, 56, 16);
            p.fillRect(headerTag, QColor(0xdb, 0xe5, 0xf1));
            p.fillRect(footerTag, QColor(0xdb, 0xe5, 0xf1));
            p.drawText(headerTag, Qt::AlignCenter, QStringLiteral("Header"));
            p.drawText(footerTag, Qt::AlignCenter, QStringLiteral("Footer"));
            p.restore();
        }
    }
    // Body blocks are painted with no sheet offset, since their tops already include their sheet.
    for (size_t i = 0; i < blocks_.size(); ++i) {
        const LaidOutBlock& b = blocks_[i];
        if (b.headerFooter || b.bottom() < visible.top() - 4 || b.top > visible.bottom() + 4)
            continue;
        paintBlock(p, b, int(i), 0, s, visible);
    }
}

} // namespace lekhora::word
