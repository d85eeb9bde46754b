#pragma once

// The page's size and margins in pixels at 96 per inch, read from the document's page layout:
// width from `maxWidth` (A4, 794 px, by default), height from `aspectRatio` (else Letter's shape
// for a width within 6 px of 816, else A4's), margins from `padding` (one inch by default) with a
// gutter added to the left or top margin.

#include "efficiency/word/structureddocument.h"

#include <QMarginsF>
#include <QSizeF>

namespace lekhora::word {

struct PageGeometry {
    QSizeF sheet{794, 1123};
    QMarginsF margins{96, 96, 96, 96};
    static constexpr double kGap = 22;
    static constexpr double kBandOffset = 48;   // header below the top, footer above the bottom

    double step() const { return sheet.height() + kGap; }
    double contentWidth() const { return qMax(48.0, sheet.width() - margins.left() - margins.right()); }
};

PageGeometry pageGeometry(const PageLayout& layout);

} // namespace lekhora::word
