/*
 * Builds the colour tables of the colour menus from one fixed table of eleven theme columns, each
 * holding a name, five shade labels and six hex values. themePalette turns that table into a 6×11
 * grid of named colours. computedTints instead derives each column's five rows with tintColour and
 * per-column factors, leaving out "Red, Accent 2". Each table is built once, on first call, in a
 * function-local static.
 */
#include "efficiency/sheet/sheetpalette.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace lekhora::sheet {

namespace {

struct PaletteColumn {
    const char* name;
    std::array<const char*, 5> shades;
    // values[0] is the base colour, and values[1…5] go with shades[0…4].
    std::array<const char*, 6> values;   // base, then the five shades
};

// The shade labels shared by the accent columns: three lighter, then two darker.
const std::array<const char*, 5> kLighterDarker = {"Lighter 80%", "Lighter 60%", "Lighter 40%", "Darker 25%", "Darker 50%"};

// Column order matters: computedTints picks the factors for the first three columns by their
// index.
const std::array<PaletteColumn, 11>& paletteColumns()
{
    static const std::array<PaletteColumn, 11> columns = {{
        {"White, Background 1", {"Darker 5%", "Darker 15%", "Darker 25%", "Darker 35%", "Darker 50%"},
         {"FFFFFF", "F2F2F2", "D8D8D8", "BFBFBF", "A5A5A5", "7F7F7F"}},
        {"Black, Text 1", {"Lighter 50%", "Lighter 35%", "Lighter 25%", "Lighter 15%", "Lighter 5%"},
         {"000000", "7F7F7F", "595959", "3F3F3F", "262626", "0C0C0C"}},
        {"Tan, Background 2", {"Darker 10%", "Darker 25%", "Darker 50%", "Darker 75%", "Darker 90%"},
         {"E7E6E6", "D0CECE", "AEABAB", "757070", "3A3838", "171616"}},
        {"Blue-Gray, Text 2", kLighterDarker, {"44546A", "D6DCE4", "ADB9CA", "8496B0", "323F4F", "222A35"}},
        {"Blue, Accent 1", kLighterDarker, {"5B9BD5", "DEEBF6", "BDD7EE", "9CC3E5", "2E75B5", "1E4E79"}},
        {"Red, Accent 2", kLighterDarker, {"C0504D", "F2DCDB", "E6B9B8", "D99694", "953735", "632523"}},
        {"Orange, Accent 2", kLighterDarker, {"ED7D31", "FBE5D5", "F7CBAC", "F4B183", "C55A11", "833C0B"}},
        {"Gray, Accent 3", kLighterDarker, {"A5A5A5", "EDEDED", "DBDBDB", "C9C9C9", "7B7B7B", "525252"}},
        {"Gold, Accent 4", kLighterDarker, {"FFC000", "FFF2CC", "FFE599", "FFD965", "BF9000", "7F6000"}},
        {"Blue, Accent 5", kLighterDarker, {"4472C4", "D9E2F3", "B4C6E7", "8EAADB", "2F5496", "1F3864"}},
        {"Green, Accent 6", kLighterDarker, {"70AD47", "E2EFD9", "C5E0B3", "A8D08D", "538135", "375623"}},
    }};
    return columns;
}

} // namespace

const std::array<std::array<NamedColour, 11>, 6>& themePalette()
{
    static const auto palette = [] {
        std::array<std::array<NamedColour, 11>, 6> rows;
        const auto& columns = paletteColumns();
        for (size_t c = 0; c < columns.size(); ++c) {
            const QString name = QString::fromUtf8(columns[c].name);
            // Row 0 carries the bare column name. Rows 1–5 add the shade label, e.g. "Blue, Accent
            // 1, Lighter 80%", with that column's table value.
            rows[0][c] = {name, QString::fromLatin1(columns[c].values[0])};
            for (size_t r = 1; r < 6; ++r)
                rows[r][c] = {name + QStringLiteral(", ") + QString::fromLatin1(columns[c].shades[r - 1]),
                              QString::fromLatin1(columns[c].values[r])};
        }
        return rows;
    }();
    return palette;
}

const std::array<NamedColour, 10>& standardColours()
{
    static const std::array<NamedColour, 10> colours = {{
        {QStringLiteral("Dark Red"), QStringLiteral("C00000")},
        {QStringLiteral("Red"), QStringLiteral("FF0000")},
        {QStringLiteral("Orange"), QStringLiteral("FFC000")},
        {QStringLiteral("Yellow"), QStringLiteral("FFFF00")},
        {QStringLiteral("Light Green"), QStringLiteral("92D050")},
        {QStringLiteral("Green"), QStringLiteral("00B050")},
        {QStringLiteral("Light Blue"), QStringLiteral("00B0F0")},
        {QStringLiteral("Blue"), QStringLiteral("0070C0")},
        {QStringLiteral("Dark Blue"), QStringLiteral("002060")},
        {QStringLiteral("Purple"), QStringLiteral("7030A0")},
    }};
    return colours;
}

QString tintColour(const QString& hex, double t)
{
    static const QRegularExpression re(QStringLiteral("^[0-9A-Fa-f]{6}$"));
    // Anything other than exactly six hex digits gives an empty string.
    if (!re.match(hex).hasMatch())
        return {};
    QString out;
    for (int i = 0; i < 3; ++i) {
        const double x = hex.mid(i * 2, 2).toInt(nullptr, 16);
        // Each channel moves toward 255 or toward 0. With t = 0.8, channel 5B (91) becomes 91 +
        // 164 × 0.8 = 222.2, rounded to DE. With t = -0.25 it becomes 91 × 0.75 = 68.25, rounded
        // to 44.
        const double y = t >= 0 ? x + (255 - x) * t : x * (1 + t);
        // The clamp keeps a channel within a byte when t lies outside −1…1. The two-digit
        // zero-padded field keeps the output at six digits.
        const int v = std::clamp(int(std::lround(y)), 0, 255);
        out += QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0'));
    }
    return out.toUpper();
}

const std::vector<TintColumn>& computedTints()
{
    static const std::vector<TintColumn> columns = [] {
        std::vector<TintColumn> out;
        const auto& columns = paletteColumns();
        for (size_t c = 0; c < columns.size(); ++c) {
            const QString name = QString::fromUtf8(columns[c].name);
            // This column is skipped, so the result has ten columns.
            if (name == QLatin1String("Red, Accent 2"))
                continue;
            TintColumn col;
            col.name = name;
            col.base = QString::fromLatin1(columns[c].values[0]);
            // The white, black and tan columns have their own factors. White at −0.05 gives 255 ×
            // 0.95 = 242.25, which is F2.
            if (c == 0)
                col.factors = {-0.05, -0.15, -0.25, -0.35, -0.5};
            else if (c == 1)
                col.factors = {0.5, 0.35, 0.25, 0.15, 0.05};
            else if (c == 2)
                col.factors = {-0.1, -0.25, -0.5, -0.75, -0.9};
            else
                col.factors = {0.8, 0.6, 0.4, -0.25, -0.5};
            // These rows are computed from the base colour, not copied from the fixed table, so
            // they can differ from the palette grid.
            for (size_t r = 0; r < 5; ++r)
                col.rows[r] = tintColour(col.base, col.factors[r]);
            out.push_back(col);
        }
        return out;
    }();
    return columns;
}

QString computedTint(const QString& columnName, int row)
{
    for (const TintColumn& c : computedTints())
        if (c.name == columnName)
            return row == 0 ? c.base : (row >= 1 && row <= 5 ? c.rows[size_t(row - 1)] : QString());
    return {};
}

} // namespace lekhora::sheet
