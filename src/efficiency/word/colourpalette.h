#pragma once

// The colour menus of the word-processor ribbon: the theme colours with their computed tints and
// shades, the standard colours and the highlight colours, each with its name and six hex digits.

#include <QString>

#include <vector>

namespace lekhora::word {

struct NamedColour {
    QString name;   // "Blue, Accent 1, Lighter 80%"
    QString hex;    // six capital hex digits, "DEEBF7"
};

// The 60 theme colours column by column: each of the ten base colours followed by its five
// variants (lighter by t: c + (255 − c)·t; darker by t: c·(1 − t); rounded).
const std::vector<NamedColour>& themeColours();
// The ten standard colours.
const std::vector<NamedColour>& standardColours();
// The fifteen highlight colours, in menu order (five columns).
const std::vector<NamedColour>& highlightColours();

// One component lightened (t > 0) or darkened (t < 0) by |t|, rounded.
int shadeComponent(int component, double t);
// A colour lightened or darkened as above.
QString shadeHex(const QString& hex, double t);

} // namespace lekhora::word
