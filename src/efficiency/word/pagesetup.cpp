/*
 * Reads and edits a PageLayout's text fields: page width as "Npx", shape as an aspect ratio "w /
 * h" in centimetres, margins and gutter in millimetres, plus column count, watermark and
 * background colour. pageShape works out width, height and orientation from maxWidth and
 * aspectRatio and matches them against the paper table. The apply functions write the fields back
 * in those same forms, so a later pageShape can read them. applyLayoutAction parses "name:value"
 * commands, sends each to one of these functions, and returns "" on success or a message for the
 * user.
 */
#include "efficiency/word/pagesetup.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace lekhora::word {

namespace {

// Upper limits for a margin or gutter and for a custom paper side, in centimetres.
constexpr double kMaxMarginCm = 9.99;
constexpr double kMaxPaperCm = 55.88;

// A number rounded to two decimals without trailing zeros ("21.59", "21", "29.7").
QString twoDecimals(double value)
{
    // 21.594 rounds to 21.59. 21 is printed as "21.00", and the loop chops it to "21", while 29.70
    // becomes "29.7".
    const double rounded = std::round(value * 100) / 100;
    QString s = QString::number(rounded, 'f', 2);
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
        s.chop(1);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

// 96 pixels per inch: 21 cm gives 793.7, which rounds to 794, the A4 width in the paper table.
int centimetresToPixels(double cm) { return int(std::lround(cm * 96 / 2.54)); }

std::optional<double> pixelsOf(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    // Only an unsigned decimal followed directly by "px" is read. Any other form falls back to the
    // default width in pageShape.
    static const QRegularExpression px(QStringLiteral("^(\\d+(?:\\.\\d+)?)px$"));
    const QRegularExpressionMatch m = px.match(*text);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toDouble();
}

// The two numbers of an aspect ratio "w / h" as written.
std::optional<std::pair<QString, QString>> ratioParts(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const QStringList parts = text->split(QLatin1Char('/'));
    if (parts.size() != 2)
        return std::nullopt;
    bool okW = false, okH = false;
    const double w = parts[0].trimmed().toDouble(&okW);
    const double h = parts[1].trimmed().toDouble(&okH);
    if (!okW || !okH || w <= 0 || h <= 0)
        return std::nullopt;
    // The trimmed texts are returned as written, so swapping them during an orientation change
    // keeps the user's numbers exactly.
    return std::make_pair(parts[0].trimmed(), parts[1].trimmed());
}

void setRatio(PageLayout& layout, double first, double second)
{
    layout.aspectRatio = twoDecimals(first) + QStringLiteral(" / ") + twoDecimals(second);
}

} // namespace

int PaperSize::heightPixels() const { return centimetresToPixels(heightCm); }

const std::vector<PaperSize>& paperSizes()
{
    // Each entry holds an id, a display name, width and height in cm, and the portrait width in
    // pixels. The height in pixels is computed by heightPixels().
    static const std::vector<PaperSize> sizes{
        {QStringLiteral("letter"), QStringLiteral("Letter"), 21.59, 27.94, 816},
        {QStringLiteral("legal"), QStringLiteral("Legal"), 21.59, 35.56, 816},
        {QStringLiteral("statement"), QStringLiteral("Statement"), 13.97, 21.59, 528},
        {QStringLiteral("executive"), QStringLiteral("Executive"), 18.41, 26.67, 696},
        {QStringLiteral("a4"), QStringLiteral("A4"), 21, 29.7, 794},
        {QStringLiteral("a5"), QStringLiteral("A5"), 14.8, 21, 559},
        {QStringLiteral("b5"), QStringLiteral("B5 (JIS)"), 18.2, 25.7, 688},
        {QStringLiteral("envelope10"), QStringLiteral("Envelope #10"), 10.48, 24.13, 396},
        {QStringLiteral("envelopedl"), QStringLiteral("Envelope DL"), 11, 22, 416},
        {QStringLiteral("envelopec5"), QStringLiteral("Envelope C5"), 16.2, 22.9, 612},
        {QStringLiteral("envelopec6"), QStringLiteral("Envelope C6"), 11.4, 16.2, 431},
        {QStringLiteral("envelopemonarch"), QStringLiteral("Envelope Monarch"), 9.84, 19.05, 372},
        {QStringLiteral("a3"), QStringLiteral("A3"), 29.7, 42, 1123},
        {QStringLiteral("b4"), QStringLiteral("B4 (JIS)"), 25.7, 36.4, 971},
    };
    return sizes;
}

const PaperSize* findPaper(const QString& id)
{
    for (const PaperSize& p : paperSizes())
        if (p.id == id)
            return &p;
    return nullptr;
}

PageShape pageShape(const PageLayout& layout)
{
    PageShape s;
    // With no readable width, A4's 794 px is used, and the width is clamped to 200–3000 px.
    s.width = std::clamp(pixelsOf(layout.maxWidth).value_or(794), 200.0, 3000.0);
    // The ratio is width over height, so height is the width times the second number over the
    // first.
    if (const auto ratio = ratioParts(layout.aspectRatio))
        s.height = s.width * ratio->second.toDouble() / ratio->first.toDouble();
    else   // no shape set: Letter's for a Letter-wide page, else A4's
        s.height = std::abs(s.width - 816) <= 6 ? s.width * 27.94 / 21.59 : s.width * 29.7 / 21;
    s.height = std::clamp(s.height, 200.0, 6000.0);
    for (const PaperSize& p : paperSizes()) {
        // Matches portrait paper within 1 px in width and 2 px in height. With the defaults, 794
        // px and an A4 ratio give a height of 1122.94, close to A4's 1123, so the result is "a4".
        if (std::abs(s.width - p.pixels) <= 1 && std::abs(s.height - p.heightPixels()) <= 2) {
            s.paper = p.id;
            return s;
        }
    }
    for (const PaperSize& p : paperSizes()) {
        // Then tries each paper turned sideways. 1123 px with "29.7 / 21" gives a height of
        // 794.04, which matches A4 landscape.
        if (std::abs(s.width - p.heightPixels()) <= 1 && std::abs(s.height - p.pixels) <= 2) {
            s.paper = p.id;
            s.landscape = true;
            return s;
        }
    }
    // An unknown size keeps an empty paper id and is landscape only when wider than tall.
    s.landscape = s.width > s.height;
    return s;
}

void applyPaperSize(PageLayout& layout, const PaperSize& paper, std::optional<bool> landscape)
{
    // Without an explicit orientation, the page keeps whatever orientation it has now.
    const bool land = landscape.value_or(pageShape(layout).landscape);
    if (land) {
        layout.maxWidth = QString::number(paper.heightPixels()) + QStringLiteral("px");
        // A4 landscape writes "1123px" and "29.7 / 21".
        setRatio(layout, paper.heightCm, paper.widthCm);
    } else {
        layout.maxWidth = QString::number(paper.pixels) + QStringLiteral("px");
        setRatio(layout, paper.widthCm, paper.heightCm);
    }
}

void applyCustomPaperSize(PageLayout& layout, double widthCm, double heightCm, bool landscape)
{
    // Each side is clamped to 1 cm up to the maximum before any swapping, so both orientations
    // share the same limits.
    widthCm = std::clamp(widthCm, 1.0, kMaxPaperCm);
    heightCm = std::clamp(heightCm, 1.0, kMaxPaperCm);
    const double across = landscape ? heightCm : widthCm;
    const double down = landscape ? widthCm : heightCm;
    layout.maxWidth = QString::number(centimetresToPixels(across)) + QStringLiteral("px");
    setRatio(layout, across, down);
}

void applyOrientation(PageLayout& layout, bool landscape)
{
    const PageShape shape = pageShape(layout);
    // Does nothing when the page already has the requested orientation, so calling it twice does
    // not flip the page back.
    if (shape.landscape == landscape)
        return;
    const PaperSize* paper = findPaper(shape.paper);
    // Fallback ratio used when there is no readable aspect ratio and the paper is A4 or unknown. A
    // known non-A4 paper uses its own centimetres instead.
    QString w = QStringLiteral("1"), h = QStringLiteral("1.414");
    if (const auto ratio = ratioParts(layout.aspectRatio)) {
        w = ratio->first;
        h = ratio->second;
    } else if (paper && paper->id != QLatin1String("a4")) {
        w = twoDecimals(paper->widthCm);
        h = twoDecimals(paper->heightCm);
    }
    // An unknown paper takes its new width from the old width times the ratio. A known paper takes
    // the exact pixel width from the table.
    long pixels = std::lround(shape.width * h.toDouble() / w.toDouble());
    if (paper)
        pixels = landscape ? paper->heightPixels() : paper->pixels;
    layout.maxWidth = QString::number(pixels) + QStringLiteral("px");
    // The two ratio numbers are swapped, so "21 / 29.7" becomes "29.7 / 21".
    layout.aspectRatio = h + QStringLiteral(" / ") + w;
}

const std::vector<MarginPreset>& marginPresets()
{
    // Margins are given in centimetres in the order top, right, bottom, left.
    static const std::vector<MarginPreset> presets{
        {QStringLiteral("normal"), QStringLiteral("Normal"), {2.54, 2.54, 2.54, 2.54}},
        {QStringLiteral("narrow"), QStringLiteral("Narrow"), {1.27, 1.27, 1.27, 1.27}},
        {QStringLiteral("moderate"), QStringLiteral("Moderate"), {2.54, 1.91, 2.54, 1.91}},
        {QStringLiteral("wide"), QStringLiteral("Wide"), {2.54, 5.08, 2.54, 5.08}},
        {QStringLiteral("mirrored"), QStringLiteral("Mirrored"), {2.54, 2.54, 2.54, 3.18}},
        {QStringLiteral("office2003"), QStringLiteral("Office 2003 Default"), {2.54, 3.18, 2.54, 3.18}},
    };
    return presets;
}

const MarginPreset* findMarginPreset(const QString& id)
{
    for (const MarginPreset& p : marginPresets())
        if (p.id == id)
            return &p;
    return nullptr;
}

const MarginPreset* matchingMarginPreset(const PageMargins& m)
{
    // The 0.006 cm tolerance covers the rounding to hundredths of a millimetre that marginsText
    // applies on the way out.
    auto near = [](double a, double b) { return std::abs(a - b) <= 0.006; };
    for (const MarginPreset& p : marginPresets())
        if (near(m.top, p.margins.top) && near(m.right, p.margins.right) && near(m.bottom, p.margins.bottom)
            && near(m.left, p.margins.left))
            return &p;
    return nullptr;
}

PageMargins pageMargins(const PageLayout& layout)
{
    PageMargins m;
    if (!layout.padding)
        return m;
    // "25.4mm" reads as 2.54 cm. A part without "mm" reads as 2 cm. Counts other than one or four
    // parts return the default margins.
    auto cm = [](const QString& part) { return part.endsWith(QLatin1String("mm")) ? part.chopped(2).toDouble() / 10 : 2.0; };
    const QStringList parts = layout.padding->split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() == 4)
        return {cm(parts[0]), cm(parts[1]), cm(parts[2]), cm(parts[3])};
    if (parts.size() == 1) {
        const double v = cm(parts[0]);
        return {v, v, v, v};
    }
    return m;
}

double pageGutter(const PageLayout& layout)
{
    // A missing gutter, or one not written in mm, counts as zero.
    if (!layout.gutter || !layout.gutter->endsWith(QLatin1String("mm")))
        return 0;
    return layout.gutter->chopped(2).toDouble() / 10;
}

QString marginsText(const PageMargins& m)
{
    // Each side is clamped to 0–9.99 cm and written in mm, so 2.54 and 1.91 give "25.4mm 19.1mm
    // 25.4mm 19.1mm".
    auto mm = [](double cm) -> QString { return twoDecimals(std::clamp(cm, 0.0, kMaxMarginCm) * 10) + QStringLiteral("mm"); };
    return mm(m.top) + QLatin1Char(' ') + mm(m.right) + QLatin1Char(' ') + mm(m.bottom) + QLatin1Char(' ') + mm(m.left);
}

void applyMargins(PageLayout& layout, const PageMargins& margins, double gutterCm, const QString& gutterPosition,
                  bool mirrored)
{
    layout.padding = marginsText(margins);
    const double gutter = std::clamp(gutterCm, 0.0, kMaxMarginCm);
    const QString mm = twoDecimals(gutter * 10);
    // A gutter that rounds to zero removes both gutter fields instead of writing "0mm".
    if (mm == QLatin1String("0")) {
        layout.gutter.reset();
        layout.gutterPosition.reset();
        return;
    }
    layout.gutter = mm + QStringLiteral("mm");
    // Mirrored margins always put the gutter on the left. Otherwise only an exact "top" keeps it
    // at the top, and any other text means left.
    layout.gutterPosition = mirrored || gutterPosition != QLatin1String("top") ? QStringLiteral("left")
                                                                                : QStringLiteral("top");
}

std::optional<double> parseLengthCm(const QString& text)
{
    // A number with an optional sign and an optional unit; the unit's case is ignored.
    static const QRegularExpression re(
        QStringLiteral("^\\s*([-+]?(?:\\d+(?:\\.\\d*)?|\\.\\d+))\\s*(cm|mm|in|\"|pt|pc)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const double v = m.captured(1).toDouble();
    const QString unit = m.captured(2).toLower();
    if (unit == QLatin1String("cm"))
        return v;
    if (unit == QLatin1String("mm"))
        return v / 10;
    if (unit == QLatin1String("pt"))
        return v * 2.54 / 72;
    // A pica is 12 points, so "1pc" is about 0.4233 cm.
    if (unit == QLatin1String("pc"))
        return v * 12 * 2.54 / 72;
    // A bare number counts as inches: "2" gives 5.08 cm.
    return v * 2.54;   // in, the inch mark or a bare number
}

QString applyColumns(PageLayout& layout, int count)
{
    // A value that is not a number reaches here as 0 and is refused by the range check.
    if (count < 1 || count > 6)
        return QStringLiteral("Choose from 1 to 6 columns.");
    layout.columnCount = QString::number(count);
    return {};
}

const std::vector<WatermarkPreset>& watermarkPresets()
{
    static const std::vector<WatermarkPreset> presets = [] {
        std::vector<WatermarkPreset> out;
        const std::vector<std::pair<QString, bool>> names{
            {QStringLiteral("CONFIDENTIAL 1"), true}, {QStringLiteral("CONFIDENTIAL 2"), false},
            {QStringLiteral("DO NOT COPY 1"), true},  {QStringLiteral("DO NOT COPY 2"), false},
            {QStringLiteral("DRAFT 1"), true},        {QStringLiteral("DRAFT 2"), false},
            {QStringLiteral("SAMPLE 1"), true},       {QStringLiteral("ASAP 1"), true},
            {QStringLiteral("URGENT 1"), true}};
        for (const auto& [name, diagonal] : names) {
            WatermarkPreset p;
            p.name = name;
            // The name without its last two characters becomes the text, so "DRAFT 1" shows
            // "DRAFT". In the table, "1" entries are diagonal and "2" entries horizontal.
            p.settings.text = name.chopped(2);
            p.settings.diagonal = diagonal;
            out.push_back(p);
        }
        return out;
    }();
    return presets;
}

void removeWatermark(PageLayout& layout)
{
    layout.watermark.reset();
    layout.watermarkFont.reset();
    layout.watermarkSize.reset();
    layout.watermarkColor.reset();
    layout.watermarkSemitransparent.reset();
    layout.watermarkLayout.reset();
}

void applyWatermark(PageLayout& layout, const WatermarkSettings& s)
{
    // Text is cut to 40 characters and trimmed again, so a cut that ends on spaces leaves none.
    // Text that is blank after trimming removes the whole watermark.
    const QString text = s.text.trimmed().left(40).trimmed();
    if (text.isEmpty()) {
        removeWatermark(layout);
        return;
    }
    static const QRegularExpression hex(QStringLiteral("^#?([0-9A-Fa-f]{6})$"));
    const QRegularExpressionMatch colour = hex.match(s.color);
    bool numeric = false;
    const int size = s.size.toInt(&numeric);
    layout.watermark = text;
    layout.watermarkFont = s.font.trimmed().isEmpty() ? QStringLiteral("Calibri") : s.font.trimmed().left(100);
    // Only a whole number from 1 to 1638 is kept as the size; anything else becomes "auto".
    layout.watermarkSize = numeric && size > 0 && size <= 1638 ? QString::number(size) : QStringLiteral("auto");
    // The colour is stored as six upper-case digits without "#". An invalid colour falls back to
    // the fixed default.
    layout.watermarkColor = colour.hasMatch() ? colour.captured(1).toUpper() : QStringLiteral("C0C0C0");
    layout.watermarkSemitransparent = s.semitransparent ? QStringLiteral("true") : QStringLiteral("false");
    layout.watermarkLayout = s.diagonal ? QStringLiteral("diagonal") : QStringLiteral("horizontal");
}

bool applyPageColor(PageLayout& layout, const QString& color)
{
    // An empty colour clears the background and still counts as success.
    if (color.isEmpty()) {
        layout.backgroundColor.reset();
        return true;
    }
    static const QRegularExpression hex(QStringLiteral("^#?([0-9A-Fa-f]{6})$"));
    const QRegularExpressionMatch m = hex.match(color);
    if (!m.hasMatch())
        return false;
    layout.backgroundColor = m.captured(1).toUpper();
    return true;
}

const QStringList& pageNumberFormats()
{
    static const QStringList f{"1", "dash", "a", "A", "i", "I"};
    return f;
}

QString formatPageNumber(int number, const QString& format)
{
    if (format == QLatin1String("dash"))
        return QStringLiteral("- ") + QString::number(number) + QStringLiteral(" -");
    if ((format == QLatin1String("a") || format == QLatin1String("A")) && number > 0) {
        QString letters;
        // Base 26 with no zero digit: 28 gives (27 % 26) = 'b', then n = 1 gives 'a', so the
        // result is "ab". Zero or a negative number falls through to plain digits.
        for (int n = number; n > 0; n = (n - 1) / 26)
            letters.prepend(QChar(QLatin1Char('a').unicode() + (n - 1) % 26));
        return format == QLatin1String("A") ? letters.toUpper() : letters;
    }
    if ((format == QLatin1String("i") || format == QLatin1String("I")) && number > 0 && number < 4000) {
        static const std::pair<int, const char*> numerals[]{{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"},
                                                             {100, "c"},  {90, "xc"},  {50, "l"},  {40, "xl"},
                                                             {10, "x"},   {9, "ix"},   {5, "v"},   {4, "iv"},
                                                             {1, "i"}};
        QString out;
        int n = number;
        // Greedy subtraction over the table: 14 gives "x" and then "iv". Numbers outside 1–3999
        // are written as plain digits.
        for (const auto& [value, text] : numerals)
            for (; n >= value; n -= value)
                out += QLatin1String(text);
        return format == QLatin1String("I") ? out.toUpper() : out;
    }
    return QString::number(number);
}

QString applyLayoutAction(PageLayout& layout, const QString& action)
{
    const int colon = action.indexOf(QLatin1Char(':'));
    // Without a colon, left(-1) returns the whole action as the name and the value stays empty.
    const QString name = action.left(colon);
    const QString value = colon < 0 ? QString() : action.mid(colon + 1);
    if (name == QLatin1String("size")) {
        if (value.startsWith(QLatin1String("custom:"))) {
            // "custom:21x29.7" gives 21 by 29.7 cm, and the current orientation decides which side
            // runs across.
            const QStringList wh = value.mid(7).split(QLatin1Char('x'));
            if (wh.size() != 2)
                return QStringLiteral("A custom size is WIDTHxHEIGHT in centimetres.");
            // Appending "cm" makes a bare number read as centimetres. A part that already has a
            // unit no longer matches the pattern and is refused.
            const auto w = parseLengthCm(wh[0] + QStringLiteral("cm"));
            const auto h = parseLengthCm(wh[1] + QStringLiteral("cm"));
            if (!w || !h || *w < 1 || *h < 1)
                return QStringLiteral("Width and height must be at least 1 cm.");
            applyCustomPaperSize(layout, *w, *h, pageShape(layout).landscape);
            return {};
        }
        const PaperSize* paper = findPaper(value);
        if (!paper)
            return QStringLiteral("Unknown paper size: ") + value;
        applyPaperSize(layout, *paper);
        return {};
    }
    if (name == QLatin1String("orientation")) {
        if (value != QLatin1String("landscape") && value != QLatin1String("portrait"))
            return QStringLiteral("Orientation is portrait or landscape.");
        applyOrientation(layout, value == QLatin1String("landscape"));
        return {};
    }
    if (name == QLatin1String("margins")) {
        if (const MarginPreset* preset = findMarginPreset(value)) {
            // A preset replaces only the four margins. The current gutter and its position are
            // kept.
            applyMargins(layout, preset->margins, pageGutter(layout), layout.gutterPosition.value_or(QStringLiteral("left")));
            return {};
        }
        const QStringList parts = value.split(QLatin1Char(','));
        if (parts.size() < 4 || parts.size() > 6)
            return QStringLiteral("Margins are a preset or top,right,bottom,left[,gutter[,left|top]] in centimetres.");
        double v[5] = {0, 0, 0, 0, 0};
        // At most five numbers are read: four margins and an optional gutter. With four parts, the
        // gutter stays 0 and applyMargins removes it.
        for (int i = 0; i < std::min<int>(5, int(parts.size())); ++i) {
            const auto cm = parseLengthCm(parts[i].trimmed() + QStringLiteral("cm"));
            // Negative values are refused here. Values above 9.99 cm are clamped later by
            // applyMargins.
            if (!cm || *cm < 0)
                return QStringLiteral("Enter a measurement from 0 cm to 9.99 cm.");
            v[i] = *cm;
        }
        applyMargins(layout, {v[0], v[1], v[2], v[3]}, v[4], parts.size() == 6 ? parts[5].trimmed() : QStringLiteral("left"));
        return {};
    }
    if (name == QLatin1String("columns"))
        return applyColumns(layout, value.toInt());
    if (name == QLatin1String("watermark")) {
        if (value == QLatin1String("none")) {
            removeWatermark(layout);
            return {};
        }
        if (value.startsWith(QLatin1String("custom:"))) {
            WatermarkSettings s;
            // The custom text is passed on as typed. Trimming, the length limit and the defaults
            // for the other settings are handled by applyWatermark.
            s.text = value.mid(7);
            applyWatermark(layout, s);
            return {};
        }
        for (const WatermarkPreset& p : watermarkPresets())
            if (p.name == value) {
                applyWatermark(layout, p.settings);
                return {};
            }
        return QStringLiteral("Unknown watermark: ") + value;
    }
    if (name == QLatin1String("pageColor"))
        return applyPageColor(layout, value == QLatin1String("none") ? QString() : value)
                   ? QString()
                   : QStringLiteral("A page colour is six hex digits.");
    return QStringLiteral("Unknown action: ") + action;
}

} // namespace lekhora::word
