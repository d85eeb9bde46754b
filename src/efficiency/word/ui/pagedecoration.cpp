/*
 * Turns a page layout's text settings for background colour, border and watermark into a
 * PageDecoration, then paints it onto a sheet rectangle. pageDecoration parses each optional field
 * and drops invalid colours and borders. paintSheetUnder fills the background and draws the
 * watermark. paintSheetBorder draws the border either inset from the sheet edge or around the text
 * body and the header and footer bands. Sizes given in points become pixels at 96 per 72.
 */
#include "efficiency/word/ui/pagedecoration.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

#include <cmath>

namespace lekhora::word {

namespace {

// Converts points to pixels at 96 dpi, so 24pt becomes 32px.
constexpr double kPointsToPixels = 96.0 / 72.0;

// Accepts "rgb(r, g, b)" with each component capped at 255, or six hex digits with or without a
// leading '#'. Anything else yields an invalid QColor, which callers treat as no colour.
QColor colourText(const QString& text)
{
    static const QRegularExpression rgb(QStringLiteral("^rgb\\((\\d{1,3}), ?(\\d{1,3}), ?(\\d{1,3})\\)$"));
    if (const QRegularExpressionMatch m = rgb.match(text); m.hasMatch())
        return QColor(std::min(255, m.captured(1).toInt()), std::min(255, m.captured(2).toInt()),
                      std::min(255, m.captured(3).toInt()));
    static const QRegularExpression hex(QStringLiteral("^#?([0-9A-Fa-f]{6})$"));
    if (const QRegularExpressionMatch m = hex.match(text); m.hasMatch())
        return QColor(QLatin1Char('#') + m.captured(1));
    return {};
}

} // namespace

// Expects a width, a style and a colour, then optional space-separated options, for example "3px
// dashed #112233 measure:text gap:1,2,3,4 nohdr". It returns nullopt when that head fails to match
// or the colour is invalid.
std::optional<PageBorder> parsePageBorder(const QString& text)
{
    static const QRegularExpression line(QStringLiteral(
        "^(\\d{1,2})px (solid|dotted|dashed|double|wave|doubleWave) (#[0-9A-Fa-f]{6}|rgb\\(\\d{1,3}, ?\\d{1,3}, ?\\d{1,3}\\))(.*)$"));
    const QRegularExpressionMatch m = line.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    PageBorder b;
    // The pattern allows "0px", which is clamped up to 1.
    b.width = std::clamp(m.captured(1).toDouble(), 1.0, 40.0);
    b.style = m.captured(2);
    b.colour = colourText(m.captured(3));
    if (!b.colour.isValid())
        return std::nullopt;
    const QStringList options = m.captured(4).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    b.fromText = options.contains(QStringLiteral("measure:text"));
    // The default gap is 4pt (about 5.3px) when measured from the text, or 24pt (32px) when
    // measured from the sheet edge.
    const double gap = (b.fromText ? 4 : 24) * kPointsToPixels;
    b.gap = QMarginsF(gap, gap, gap, gap);
    for (const QString& option : options) {
        if (option.startsWith(QLatin1String("gap:"))) {
            const QStringList parts = option.mid(4).split(QLatin1Char(','));
            if (parts.size() == 4) {
                double v[4];
                bool ok = true;
                for (int i = 0; i < 4; ++i) {
                    bool good = false;
                    // Each part is clamped to 0–31pt before conversion. One non-numeric part sets
                    // ok to false, so the whole option is ignored and the default gap stays.
                    v[i] = std::clamp(parts[i].toDouble(&good), 0.0, 31.0) * kPointsToPixels;
                    ok = ok && good;
                }
                if (ok)
                    b.gap = QMarginsF(v[3], v[0], v[1], v[2]);   // written top, right, bottom, left
            }
        } else if (option == QLatin1String("nohdr")) {
            b.aroundHeader = false;
        } else if (option == QLatin1String("noftr")) {
            b.aroundFooter = false;
        } else if (option.startsWith(QLatin1String("sides:"))) {
            // An empty list such as "sides:" leaves b.sides unchanged.
            const QStringList sides = option.mid(6).split(QLatin1Char(','), Qt::SkipEmptyParts);
            if (!sides.isEmpty())
                b.sides = sides;
        }
    }
    return b;
}

PageDecoration pageDecoration(const PageLayout& layout)
{
    PageDecoration d;
    if (layout.backgroundColor)
        if (const QColor c = colourText(*layout.backgroundColor); c.isValid())
            d.background = c;
    if (layout.border)
        d.border = parsePageBorder(*layout.border);
    // The other watermark fields are read only when the watermark text is not blank. Text is cut
    // to 40 characters and the font name to 60.
    if (layout.watermark && !layout.watermark->trimmed().isEmpty()) {
        d.watermark = layout.watermark->left(40);
        if (layout.watermarkFont && !layout.watermarkFont->isEmpty())
            d.watermarkFont = layout.watermarkFont->left(60);
        // A non-numeric size parses to 0, which paintSheetUnder treats the same as auto and fits
        // to the sheet.
        if (layout.watermarkSize && *layout.watermarkSize != QLatin1String("auto"))
            d.watermarkPoints = std::clamp(layout.watermarkSize->toDouble(), 0.0, 999.0);
        if (layout.watermarkColor)
            if (const QColor c = colourText(*layout.watermarkColor); c.isValid())
                d.watermarkColour = c;
        // A missing setting means semitransparent and diagonal. Only exactly "false" or
        // "horizontal" turns these off.
        d.semitransparent = layout.watermarkSemitransparent.value_or(QStringLiteral("true")) != QLatin1String("false");
        d.diagonal = layout.watermarkLayout.value_or(QStringLiteral("diagonal")) != QLatin1String("horizontal");
    }
    return d;
}

void paintSheetUnder(QPainter& p, const QRectF& sheet, const PageDecoration& d)
{
    p.fillRect(sheet, d.background);
    if (d.watermark.isEmpty())
        return;
    p.save();
    QFont font(d.watermarkFont);
    // The text is fitted to 70% of the sheet diagonal, or to 80% of the width when horizontal.
    const double span = d.diagonal ? std::hypot(sheet.width(), sheet.height()) * 0.7 : sheet.width() * 0.8;
    double pixels = d.watermarkPoints * kPointsToPixels;
    // Measures the text at 100px and scales it to the span, clamped to 8–400px. For example, 500px
    // wide at 100px with a 700px span gives 140px.
    if (pixels <= 0) {
        font.setPixelSize(100);
        const double width = QFontMetricsF(font).horizontalAdvance(d.watermark);
        pixels = width > 0 ? std::clamp(100 * span / width, 8.0, 400.0) : 100;
    }
    font.setPixelSize(std::max(1, int(pixels)));
    p.setFont(font);
    QColor colour = d.watermarkColour;
    if (d.semitransparent)
        colour.setAlphaF(0.5);
    p.setPen(colour);
    p.translate(sheet.center());
    if (d.diagonal)
        p.rotate(-std::atan2(sheet.height(), sheet.width()) * 180 / M_PI);
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(d.watermark);
    // Shifts by half the width and places the baseline so that the midpoint between ascent and
    // descent sits on the centre.
    p.drawText(QPointF(-width / 2, (metrics.ascent() - metrics.descent()) / 2), d.watermark);
    p.restore();
}

void paintSheetBorder(QPainter& p, const QRectF& sheet, const QRectF& body, const QRectF& bands, const PageDecoration& d)
{
    if (!d.border)
        return;
    const PageBorder& b = *d.border;
    QRectF box;
    // Grows the body to cover the header and footer bands when those are enabled, then pushes the
    // gap outward. Otherwise the gap is taken inward from the sheet edge.
    if (b.fromText) {
        QRectF around = body;
        if (b.aroundHeader)
            around.setTop(std::min(around.top(), bands.top()));
        if (b.aroundFooter)
            around.setBottom(std::max(around.bottom(), bands.bottom()));
        box = around.marginsAdded(b.gap);
    } else {
        box = sheet.marginsRemoved(b.gap);
    }
    // Keeps the box at least 1px inside the sheet so no line is drawn past the edge.
    box = box.intersected(sheet.adjusted(1, 1, -1, -1));
    const auto drawSides = [&](const QRectF& r, double width) {
        QPen pen(b.colour, width);
        // Styles other than dotted and dashed, wave included, are drawn as solid lines.
        pen.setStyle(b.style == QLatin1String("dotted") ? Qt::DotLine
                     : b.style == QLatin1String("dashed") ? Qt::DashLine
                                                          : Qt::SolidLine);
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        if (b.sides.contains(QStringLiteral("top")))
            p.drawLine(r.topLeft(), r.topRight());
        if (b.sides.contains(QStringLiteral("right")))
            p.drawLine(r.topRight(), r.bottomRight());
        if (b.sides.contains(QStringLiteral("bottom")))
            p.drawLine(r.bottomLeft(), r.bottomRight());
        if (b.sides.contains(QStringLiteral("left")))
            p.drawLine(r.topLeft(), r.bottomLeft());
    };
    p.save();
    if (b.style == QLatin1String("double") || b.style == QLatin1String("doubleWave")) {
        // Double styles draw two lines, each a third of the width and at least 1px, with the inner
        // one inset by two line widths. For example, width 9 gives 3px lines inset 6px.
        const double line = std::max(1.0, b.width / 3);
        drawSides(box, line);
        drawSides(box.adjusted(2 * line, 2 * line, -2 * line, -2 * line), line);
    } else {
        drawSides(box, b.width);
    }
    p.restore();
}

} // namespace lekhora::word
