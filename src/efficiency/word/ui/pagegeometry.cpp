#include "efficiency/word/ui/pagegeometry.h"

#include <QRegularExpression>

#include <cmath>

namespace lekhora::word {

namespace {

double millimetres(const QString& text) { return text.chopped(2).toDouble() * 96.0 / 25.4; }

} // namespace

PageGeometry pageGeometry(const PageLayout& layout)
{
    PageGeometry g;
    if (layout.maxWidth) {
        static const QRegularExpression px(QStringLiteral("^(\\d+(?:\\.\\d+)?)px$"));
        const QRegularExpressionMatch m = px.match(*layout.maxWidth);
        if (m.hasMatch())
            g.sheet.setWidth(std::clamp(m.captured(1).toDouble(), 200.0, 3000.0));
    }
    const double width = g.sheet.width();
    double height = std::abs(width - 816) <= 6 ? width * 11 / 8.5 : width * 297 / 210;
    if (layout.aspectRatio) {
        const QStringList parts = layout.aspectRatio->split(QLatin1Char('/'));
        if (parts.size() == 2) {
            const double w = parts[0].trimmed().toDouble();
            const double h = parts[1].trimmed().toDouble();
            if (w > 0 && h > 0)
                height = width * h / w;
        }
    }
    g.sheet.setHeight(std::clamp(height, 200.0, 6000.0));
    if (layout.padding) {
        const QStringList parts = layout.padding->split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() == 4)
            g.margins = QMarginsF(millimetres(parts[3]), millimetres(parts[0]), millimetres(parts[1]),
                                  millimetres(parts[2]));
        else if (parts.size() == 1) {
            const double m = millimetres(parts[0]);
            g.margins = QMarginsF(m, m, m, m);
        }
    }
    if (layout.gutter) {
        const double gutter = millimetres(*layout.gutter);
        if (layout.gutterPosition == QStringLiteral("top"))
            g.margins.setTop(g.margins.top() + gutter);
        else
            g.margins.setLeft(g.margins.left() + gutter);
    }
    return g;
}

} // namespace lekhora::word
