/*
 * Turns the document's page layout into pixel geometry: the sheet size comes from the page shape,
 * the margins from a padding of one or four millimetre values, and a gutter widens either the top
 * or the left margin.
 */
#include "efficiency/word/ui/pagegeometry.h"

#include "efficiency/word/pagesetup.h"

#include <QRegularExpression>

#include <cmath>

namespace lekhora::word {

namespace {

// Drops the last two characters (the unit) and converts millimetres to pixels at 96 per inch, so
// "25.4mm" gives 96.
double millimetres(const QString& text) { return text.chopped(2).toDouble() * 96.0 / 25.4; }

} // namespace

PageGeometry pageGeometry(const PageLayout& layout)
{
    PageGeometry g;
    const PageShape shape = pageShape(layout);   // width and height, the paper known by both
    g.sheet = QSizeF(shape.width, shape.height);
    if (layout.padding) {
        const QStringList parts = layout.padding->split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Four values run top, right, bottom, left; any count other than four or one keeps the
        // default one-inch margins.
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
