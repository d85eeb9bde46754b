/*
 * Caches, per grid cell, how that cell is drawn: its text, font, colours, alignment, borders and
 * any conditional-format overlay. look builds an entry on first request and reuses it until the
 * entry is invalidated. Changing the zoom or the formula display marks every entry stale, as does
 * rebuilding conditional formats when any existed before or after. Fonts are shared by a key of
 * family, pixel size and style flags; fontStore_ owns them and fonts_ looks them up.
 */
#include "efficiency/sheet/ui/sheetcellcache.h"

#include "efficiency/sheet/sheeteditor.h"

#include <QFontMetrics>

#include <cmath>

namespace lekhora::sheet::ui {

void SheetCellCache::invalidateAll()
{
    for (CellLook& l : looks_)
        l.valid = false;
}

void SheetCellCache::setZoom(int percent)
{
    // Repeating the same zoom does nothing, so it does not force every cell to rebuild.
    if (percent == zoom_)
        return;
    zoom_ = percent;
    invalidateAll();
}

void SheetCellCache::setShowFormulas(bool on)
{
    if (on == showFormulas_)
        return;
    showFormulas_ = on;
    invalidateAll();
}

const QFont* SheetCellCache::font(const QString& family, double pixelSize, bool bold, bool italic, bool underline,
                                  bool strike)
{
    // Rounds to whole pixels, at least 1, so 14.6 and 15.4 both give the key "Calibri|15|…". The
    // QFont lives on the heap, so the pointer handed out is unaffected when fontStore_ grows.
    const int px = std::max(1, int(std::lround(pixelSize)));
    const QString key = family + u'|' + QString::number(px) + u'|' + QChar(u'0' + bold) + QChar(u'0' + italic)
        + QChar(u'0' + underline) + QChar(u'0' + strike);
    if (QFont* f = fonts_.value(key))
        return f;
    auto f = std::make_unique<QFont>(family);
    f->setPixelSize(px);
    f->setBold(bold);
    f->setItalic(italic);
    f->setUnderline(underline);
    f->setStrikeOut(strike);
    QFont* raw = f.get();
    fontStore_.push_back(std::move(f));
    fonts_.insert(key, raw);
    return raw;
}

void SheetCellCache::refreshConditionalFormats()
{
    // had is read before the rebuild. Looks are cleared if formats existed before or exist now;
    // with none before and none after, the cached looks stay.
    const bool had = !conditional_.empty();
    conditional_.rebuild(editor_.cells(), editor_.settings());
    if (had || !conditional_.empty())
        invalidateAll();
}

const CellLook& SheetCellCache::look(CellAddress a)
{
    // An invalid entry is rebuilt in place and returned by reference.
    CellLook& l = looks_[size_t(gridIndex(a))];
    if (!l.valid)
        build(a, l);
    return l;
}

namespace {

QColor hexColour(const std::optional<QString>& hex)
{
    if (!hex || hex->size() != 6)
        return {};
    return QColor(u'#' + *hex);
}

} // namespace

void SheetCellCache::build(CellAddress a, CellLook& l)
{
    // Resetting first means an empty cell gets a valid look with exists false, so it is not
    // rebuilt on every call.
    l = CellLook{};
    l.valid = true;
    const CellRecord* r = editor_.cells().find(a);
    if (!r)
        return;
    l.exists = true;
    const bool formulaShown = showFormulas_ && r->hasFormula();
    l.text = editor_.cellText(*r);
    l.isNumber = r->value.isNumber() && !formulaShown;
    // Points are converted at 4/3 pixels each and scaled by zoom: 11 pt at 100% is about 14.67 px,
    // which font() rounds to 15. Super- and subscript shrink this by a quarter.
    const double points = r->fontSize ? std::clamp(*r->fontSize, 1.0, 409.0) : 11.0;
    double px = points * 4 / 3 * zoom_ / 100;
    if (r->vertAlign)
        px *= 0.75;
    l.vertAlign = r->vertAlign == QLatin1String("superscript") ? 1 : r->vertAlign == QLatin1String("subscript") ? -1 : 0;
    const QString us = r->underlineStyle.value_or(QString());
    // Double and accounting underlines are drawn separately, so the font's own underline is
    // switched off for them below.
    l.doubleUnderline = r->underline && us.startsWith(QLatin1String("double"));
    l.accountingUnderline = r->underline && us.endsWith(QLatin1String("Accounting"));
    l.strike = r->strike.value_or(false);
    l.font = font(r->fontFamily && !r->fontFamily->isEmpty() ? *r->fontFamily : QStringLiteral("Calibri"), px, r->bold,
                  r->italic, r->underline && !l.doubleUnderline && !l.accountingUnderline, l.strike);
    l.textWidth = l.text.isEmpty() ? 0 : QFontMetrics(*l.font).horizontalAdvance(l.text);
    l.fill = hexColour(r->fillColor);
    // A missing or unreadable colour gives black ink, while a missing fill stays an invalid
    // QColor.
    l.ink = r->fontColor ? hexColour(r->fontColor) : QColor(Qt::black);
    if (!l.ink.isValid())
        l.ink = Qt::black;
    const bool textFormat = r->effectiveNumberFormat() == QLatin1String("Text");
    // An explicit alignment wins, and shown formulas go left. Otherwise numbers go right unless
    // the format is Text. The values are -1 left, 0 centre and 1 right.
    if (r->align == QLatin1String("center"))
        l.align = 0;
    else if (r->align == QLatin1String("right"))
        l.align = 1;
    else if (r->align == QLatin1String("left") || formulaShown)
        l.align = -1;
    else
        l.align = l.isNumber && !textFormat ? 1 : -1;
    // An unset or unknown vertical alignment means bottom (1).
    l.vAlign = r->vAlign == QLatin1String("top") ? -1 : r->vAlign == QLatin1String("middle") ? 0 : 1;
    l.wrap = r->wrap.value_or(false);
    // Shrink-to-fit is ignored while wrap is on.
    l.shrink = r->shrink.value_or(false) && !l.wrap;
    // Gives 4 px plus 9 px per level, capped at 15 levels and scaled by zoom: indent 2 at 100%
    // gives 22 px.
    l.indentPx = r->indent && *r->indent > 0 ? int((4 + 9 * std::min(15.0, *r->indent)) * zoom_ / 100) : 0;
    l.rotate = r->rotate.value_or(0);
    if (r->border && !r->border->isEmpty()) {
        l.borders = readBorderCode(*r->border);
        for (const auto& e : l.borders)
            l.hasBorders = l.hasBorders || e.has_value();
    }
    l.hasComment = r->comment && !r->comment->isEmpty();
    // Conditional results are applied last, so they override the cell's own fill and font colour.
    if (!conditional_.empty()) {
        const ConditionalLook c = conditional_.evaluate(a, r);
        if (c.fill)
            l.fill = hexColour(c.fill);
        if (c.fontColor)
            l.ink = hexColour(c.fontColor);
        l.conditionalBorder = c.border;
        if (c.barColor) {
            l.bar = hexColour(c.barColor);
            l.barFraction = c.barFraction;
        }
        l.icon = c.icon;
        l.trafficLights = c.iconSet == QLatin1String("trafficLights3");
    }
}

} // namespace lekhora::sheet::ui
