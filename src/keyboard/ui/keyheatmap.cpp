/*
 * Paints the keyboard layout as a heat map of mistakes, filling each key by its share of wrong
 * presses. The widget only stores rows, font families and per-key counts, and each setter asks for
 * a repaint. paintEvent passes them to paintHeatMap, which takes everything as arguments. It lays
 * the keys out in any rectangle with the same fifteen-unit row geometry as the on-screen keyboard.
 */
#include "keyboard/ui/keyheatmap.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lekhora::keyboard::ui {

namespace {

constexpr double kGap = 4;
constexpr double kPadding = 6;
constexpr double kRowUnits = 15;

} // namespace

KeyHeatMap::KeyHeatMap(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("keyHeatMap"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAccessibleName(QStringLiteral("Keyboard heat map of mistakes"));
}

void KeyHeatMap::setRows(const KeyboardRows* rows)
{
    rows_ = rows;
    update();
}

void KeyHeatMap::setFontFamilies(const QStringList& families)
{
    families_ = families;
    update();
}

void KeyHeatMap::setHeat(const QHash<QString, KeyHeat>& heat)
{
    heat_ = heat;
    update();
}

// A rate of 0.375 (3 wrong of 8 presses) gives t = 0.75, three quarters of the way from the cool
// colour to the hot one; any rate of 0.5 or more is fully hot.
QColor KeyHeatMap::heatColour(double rate)
{
    // Half the presses wrong is as red as it gets.
    const double t = std::clamp(rate * 2.0, 0.0, 1.0);
    const QColor cool(0xf0, 0xfd, 0xf4);
    const QColor hot(0xdc, 0x26, 0x26);
    return QColor::fromRgbF(float(cool.redF() + (hot.redF() - cool.redF()) * t),
                            float(cool.greenF() + (hot.greenF() - cool.greenF()) * t),
                            float(cool.blueF() + (hot.blueF() - cool.blueF()) * t));
}

void KeyHeatMap::paintHeatMap(QPainter& p, const QRectF& area, const KeyboardRows& rows,
                              const QHash<QString, KeyHeat>& heat, const QStringList& families)
{
    const double inner = area.width() - 2 * kPadding;
    const double unit = (inner - (kRowUnits - 1) * kGap) / kRowUnits;
    const int count = int(rows.size());
    // Keys are at most one unit tall and shrink to share the area's height between the rows, but
    // never below 12 px.
    const double keyHeight =
        std::max(12.0, std::min(unit, (area.height() - 2 * kPadding - (count - 1) * kGap) / std::max(1, count)));
    QFont main = p.font();
    if (!families.isEmpty())
        main.setFamilies(families);
    main.setPixelSize(std::max(9, int(keyHeight * 0.38)));
    QFont small = p.font();
    small.setPixelSize(std::max(8, int(keyHeight * 0.24)));
    double y = area.top() + kPadding;
    p.setRenderHint(QPainter::Antialiasing, true);
    for (const KeyboardRow& row : rows) {
        double units = 0;
        for (const KeyRecord& k : row)
            units += k.width;
        const double rowWidth = units * unit + (units - 1) * kGap;
        double x = area.left() + kPadding + std::max(0.0, (inner - rowWidth) / 2.0);
        for (const KeyRecord& k : row) {
            const double w = k.width * unit + (k.width - 1) * kGap;
            const QRectF r(x, y, w, keyHeight);
            // Counts are looked up by the record's `key`, so the two Shift keys have separate
            // entries, "Shift" and "Shift ".
            const auto it = heat.constFind(k.key);
            const bool pressed = it != heat.cend() && it->presses > 0;
            // Keys that were never pressed, or are missing from the map, get the neutral fill
            // instead of a heat colour.
            const double rate = pressed ? double(it->errors) / it->presses : 0;
            p.setPen(QPen(QColor(0xcb, 0xd5, 0xe1), 1));
            p.setBrush(pressed ? heatColour(rate) : QColor(0xf1, 0xf5, 0xf9));
            p.drawRoundedRect(r, 5, 5);
            // Above a rate of 0.3 the fill is dark enough for white text; for example, 3 wrong of
            // 8 shows "38%" in white.
            const bool dark = pressed && rate > 0.3;
            p.setPen(dark ? Qt::white : QColor(0x0f, 0x17, 0x2a));
            p.setFont(k.isCharacterKey() ? main : small);
            // Character keys show their unshifted character, and named keys their name without the
            // right Shift's trailing space.
            const QString face = k.isCharacterKey() ? (k.normal.isEmpty() ? k.key : k.normal) : k.key.trimmed();
            // Rates are printed only on character keys with enough presses. The key face then
            // moves up to leave the lower half for the percentage.
            const bool showRate = pressed && it->presses >= kMinPressesShown && k.isCharacterKey();
            p.drawText(showRate ? r.adjusted(0, 0, 0, -r.height() * 0.35) : r, Qt::AlignCenter, face);
            if (showRate) {
                p.setFont(small);
                p.drawText(r.adjusted(0, r.height() * 0.5, 0, 0), Qt::AlignCenter,
                           QString::number(int(std::lround(rate * 100))) + u'%');
            }
            x += w + kGap;
        }
        y += keyHeight + kGap;
    }
    // Antialiasing is switched off again after the keys, so the painter is left with it off for
    // anything drawn next.
    p.setRenderHint(QPainter::Antialiasing, false);
}

void KeyHeatMap::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Nothing at all is drawn until rows are set.
    if (rows_)
        paintHeatMap(p, rect(), *rows_, heat_, families_);
}

} // namespace lekhora::keyboard::ui
