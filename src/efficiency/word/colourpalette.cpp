/*
 * Builds the ribbon's colour tables once each, as function-local statics, computing the theme
 * tints and shades from ten base colours. A variant moves each RGB component toward 255 or toward
 * 0 by a fraction, and theme names join the base name and the variant label.
 */
#include "efficiency/word/colourpalette.h"

#include <algorithm>
#include <cmath>

namespace lekhora::word {

int shadeComponent(int component, double t)
{
    const double c = component;
    // For t ≥ 0 the component moves toward 255 by t, for t < 0 it is scaled down by |t|; e.g. 91
    // at t = 0.8 gives 91 + 164·0.8 = 222.2 → 222, and at t = −0.25 gives 68.25 → 68.
    const double v = t >= 0 ? c + (255 - c) * t : c * (1 + t);
    return std::clamp(int(std::lround(v)), 0, 255);
}

QString shadeHex(const QString& hex, double t)
{
    bool ok = false;
    const uint rgb = hex.toUInt(&ok, 16);
    // Anything that is not both parsed as hex and six characters long comes back upper-cased but
    // unshaded.
    if (!ok || hex.size() != 6)
        return hex.toUpper();
    QString out;
    // Components are taken red, green, blue from the high byte down, each written as two
    // zero-padded hex digits.
    for (int shift : {16, 8, 0})
        out += QStringLiteral("%1").arg(shadeComponent(int((rgb >> shift) & 0xFF), t), 2, 16, QLatin1Char('0'));
    return out.toUpper();
}

namespace {

struct Variant {
    const char* label;
    double t;   // > 0 lighter, < 0 darker
};

std::vector<NamedColour> buildTheme()
{
    // White only darkens and black only lightens, since shading them the other way leaves FFFFFF
    // and 000000 as they are; tan has its own darker steps and the seven other bases share one
    // set.
    const Variant forWhite[] = {{"Darker 5%", -0.05}, {"Darker 15%", -0.15}, {"Darker 25%", -0.25},
                                {"Darker 35%", -0.35}, {"Darker 50%", -0.5}};
    const Variant forBlack[] = {{"Lighter 50%", 0.5}, {"Lighter 35%", 0.35}, {"Lighter 25%", 0.25},
                                {"Lighter 15%", 0.15}, {"Lighter 5%", 0.05}};
    const Variant forTan[] = {{"Darker 10%", -0.1}, {"Darker 25%", -0.25}, {"Darker 50%", -0.5},
                              {"Darker 75%", -0.75}, {"Darker 90%", -0.9}};
    const Variant forOthers[] = {{"Lighter 80%", 0.8}, {"Lighter 60%", 0.6}, {"Lighter 40%", 0.4},
                                 {"Darker 25%", -0.25}, {"Darker 50%", -0.5}};
    struct Base {
        const char* name;
        const char* hex;
        const Variant* variants;
    };
    const Base bases[] = {{"White, Background 1", "FFFFFF", forWhite}, {"Black, Text 1", "000000", forBlack},
                          {"Tan, Background 2", "E7E6E6", forTan},     {"Blue-Gray, Text 2", "44546A", forOthers},
                          {"Blue, Accent 1", "5B9BD5", forOthers},     {"Orange, Accent 2", "ED7D31", forOthers},
                          {"Gray, Accent 3", "A5A5A5", forOthers},     {"Gold, Accent 4", "FFC000", forOthers},
                          {"Blue, Accent 5", "4472C4", forOthers},     {"Green, Accent 6", "70AD47", forOthers}};
    std::vector<NamedColour> out;
    // Each base is followed by its five variants, so ten bases give the 60 entries column by
    // column; every variants array has exactly the five entries the loop reads.
    for (const Base& b : bases) {
        const QString name = QString::fromUtf8(b.name);
        const QString hex = QString::fromLatin1(b.hex);
        out.push_back({name, hex});
        for (int i = 0; i < 5; ++i)
            out.push_back({name + QStringLiteral(", ") + QString::fromUtf8(b.variants[i].label),
                           shadeHex(hex, b.variants[i].t)});
    }
    return out;
}

std::vector<NamedColour> table(std::initializer_list<std::pair<const char*, const char*>> rows)
{
    std::vector<NamedColour> out;
    for (const auto& [name, hex] : rows)
        out.push_back({QString::fromUtf8(name), QString::fromLatin1(hex)});
    return out;
}

} // namespace

const std::vector<NamedColour>& themeColours()
{
    static const std::vector<NamedColour> colours = buildTheme();
    return colours;
}

const std::vector<NamedColour>& standardColours()
{
    static const std::vector<NamedColour> colours =
        table({{"Dark Red", "C00000"}, {"Red", "FF0000"}, {"Orange", "FFC000"}, {"Yellow", "FFFF00"},
               {"Light Green", "92D050"}, {"Green", "00B050"}, {"Light Blue", "00B0F0"}, {"Blue", "0070C0"},
               {"Dark Blue", "002060"}, {"Purple", "7030A0"}});
    return colours;
}

const std::vector<NamedColour>& highlightColours()
{
    static const std::vector<NamedColour> colours =
        table({{"Yellow", "FFFF00"}, {"Bright Green", "00FF00"}, {"Turquoise", "00FFFF"}, {"Pink", "FF00FF"},
               {"Blue", "0000FF"}, {"Red", "FF0000"}, {"Dark Blue", "000080"}, {"Teal", "008080"},
               {"Green", "008000"}, {"Violet", "800080"}, {"Dark Red", "800000"}, {"Dark Yellow", "808000"},
               {"Gray-50%", "808080"}, {"Gray-25%", "C0C0C0"}, {"Black", "000000"}});
    return colours;
}

} // namespace lekhora::word
