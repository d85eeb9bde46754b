/*
 * Turns a block's border string into a line and its sides, and a line into width, style and
 * colour. Every side list parseBorder returns follows sideOrder, and parseBorderLine keeps the
 * header defaults when the text does not fit.
 */
#include "efficiency/word/paragraphborder.h"

#include <QRegularExpression>

#include <algorithm>

namespace lekhora::word {

const QStringList& sideOrder()
{
    static const QStringList sides{"top", "right", "bottom", "left"};
    return sides;
}

ParagraphBorder parseBorder(const QString& text)
{
    ParagraphBorder b;
    const QString t = text.trimmed();
    if (t.isEmpty() || t == QLatin1String("none"))
        return b;
    if (t == QLatin1String("all") || t == QLatin1String("outside")) {
        b.sides = sideOrder();
        return b;
    }
    // Sides come out in sideOrder however they were listed, and repeats collapse: "left,top,top"
    // gives top, left.
    static const QRegularExpression keywords(QStringLiteral("^(top|right|bottom|left)(,(top|right|bottom|left))*$"));
    if (keywords.match(t).hasMatch()) {
        const QStringList listed = t.split(QLatin1Char(','));
        for (const QString& side : sideOrder())
            if (listed.contains(side))
                b.sides += side;
        return b;
    }
    const int at = t.indexOf(QLatin1String(" sides:"));
    if (at >= 0) {
        b.line = t.left(at);
        // The 7 skips " sides:"; entries that are not exactly a side name are dropped.
        const QStringList listed = t.mid(at + 7).split(QLatin1Char(','));
        for (const QString& side : sideOrder())
            if (listed.contains(side))
                b.sides += side;
        return b;
    }
    // Any other text is kept unchecked as the line for all four sides; parseBorderLine reads it
    // later or falls back to defaults.
    b.line = t;
    b.sides = sideOrder();
    return b;
}

BorderLine parseBorderLine(const QString& line)
{
    BorderLine out;
    static const QRegularExpression form(QStringLiteral(
        "^(\\d{1,2})px (solid|dotted|dashed|double) (?:#([0-9A-Fa-f]{6})|rgb\\((\\d{1,3}), ?(\\d{1,3}), ?(\\d{1,3})\\))$"));
    const QRegularExpressionMatch m = form.match(line.trimmed());
    if (!m.hasMatch())
        return out;
    // A width of 0px still draws as 1.
    out.width = std::max(1, m.captured(1).toInt());
    out.style = m.captured(2);
    if (m.capturedLength(3)) {
        const uint rgb = m.captured(3).toUInt(nullptr, 16);
        out.red = int(rgb >> 16) & 0xFF;
        out.green = int(rgb >> 8) & 0xFF;
        out.blue = int(rgb) & 0xFF;
    } else {
        // Each channel may have up to three digits and is capped, so "rgb(300, 0, 0)" gives red
        // 255.
        out.red = std::min(255, m.captured(4).toInt());
        out.green = std::min(255, m.captured(5).toInt());
        out.blue = std::min(255, m.captured(6).toInt());
    }
    return out;
}

} // namespace lekhora::word
