#pragma once

#include <QString>

#include <array>
#include <vector>

namespace lekhora::sheet {

// A named colour of the colour menus (six upper-case hexadecimal digits).
struct NamedColour {
    QString name;
    QString hex;
};

// The theme colour palette of the Fill Color, Font Color and Tab Color menus and the dialogs'
// colour pickers: 6 rows (the base colours, then five shades) of 11 columns.
const std::array<std::array<NamedColour, 11>, 6>& themePalette();
// The ten standard colours, in menu order.
const std::array<NamedColour, 10>& standardColours();

// A colour lightened (t > 0: x + (255 - x) * t) or darkened (t < 0: x * (1 + t)) per channel,
// rounded and clamped; "" for a text that is not six hexadecimal digits.
QString tintColour(const QString& hex, double t);

// The computed tints used by the table styles and the themed cell styles: one column per theme
// colour except "Red, Accent 2", its base colour and five tints by the column's factors.
struct TintColumn {
    QString name;
    QString base;
    std::array<double, 5> factors;
    std::array<QString, 5> rows;
};
const std::vector<TintColumn>& computedTints();
// The computed tint of a theme column by its first-row name ("Blue, Accent 1"): row 0 is the
// base colour, rows 1-5 the tints; "" when unknown.
QString computedTint(const QString& columnName, int row);

} // namespace lekhora::sheet
